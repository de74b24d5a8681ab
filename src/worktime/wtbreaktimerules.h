#pragma once
// Break-time rules: how long the break must be after a stretch of work (up to
// three tiers, as working-time law has them), the daily maximum of work and the
// minimum break. All rules are kept in one process-wide list, gBreaktimerules,
// which week work models point into and the day totals ask for the required break.

#include "enumset.h"
#include "wtincludes.h"

#include <QString>

#include <memory>
#include <vector>

namespace kl {

class TKLADConnection;

// How a minimum break that was not taken is treated: not at all, as work time,
// as break time.
enum TWTMinimumbreakMode : quint8 {
    wtmbmAbsent, wtmbmWorktime, wtmbmBreaktime
};
KL_DECLARE_ENUM_COUNT(TWTMinimumbreakMode, wtmbmBreaktime)

// One row of table breaktimerules. A tier whose hours are 0 is off.
class TWTBreaktimeRule {
public:
    TWTBreaktimeRule() = default;

    QString breaktimerule_nr;
    QString breakrulename;
    QString breakruleshortcut;
    bool active = false;
    double maximumworkhoursday = 0;
    int minimumbreakminutes = 0;
    TWTMinimumbreakMode minimumbreakmode = wtmbmBreaktime;
    bool minimumbreakshowhint = false;
    double rule1_workhours = 0;
    int rule1_breakminutes = 0;
    double rule2_workhours = 0;
    int rule2_breakminutes = 0;
    double rule3_workhours = 0;
    int rule3_breakminutes = 0;
    TWTBreakrulemode breakrulemode = wtbrmAuto;

    // The break in whole minutes that `hours` of uninterrupted work require:
    // the highest tier whose threshold is exceeded by at least one minute
    // (exactly the threshold requires nothing of that tier); 0 when none.
    int GetBreakDurationMinutesByHours(double hours) const;

    // The break in hours that counts for a day: the tier break required by the
    // longest uninterrupted span, or the break already taken when that is
    // longer. `hours` is accepted for the callers' sake and not used.
    double CalculateBreakHours(double hours, double breakhours, double LongestUninterruptedRangeHours) const;
};

// All live rules (active or not), in the order of their names.
class TWTBreaktimerules {
public:
    TWTBreaktimerules() = default;
    TWTBreaktimerules(const TWTBreaktimerules &) = delete;
    TWTBreaktimerules &operator=(const TWTBreaktimerules &) = delete;

    // Replaces the list with the uncancelled rows of breaktimerules on the
    // connection (none: the main connection). Reading errors propagate; the
    // list is then empty. True when read.
    bool ReadFromDatabase(TKLADConnection *adc = nullptr);

    // The first rule with the key, active or not; the list is read from the
    // main connection first when it is empty. Nothing when no rule has the key.
    TWTBreaktimeRule *FindByNr(const QString &breaktimerule_nr);

    void Clear() { breaktimerules.clear(); }
    int Count() const { return int(breaktimerules.size()); }

    // Owning; week models keep plain pointers into it until the next read.
    std::vector<std::unique_ptr<TWTBreaktimeRule>> breaktimerules;
};

// The process-wide list; none outside WTBreaktimerulesCreate / WTBreaktimerulesFree.
extern TWTBreaktimerules *gBreaktimerules;

// Creates gBreaktimerules (empty; a second call does nothing).
void WTBreaktimerulesCreate();
// Frees gBreaktimerules and sets it to none.
void WTBreaktimerulesFree();

} // namespace kl
