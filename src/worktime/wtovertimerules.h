#pragma once
// Overtime rules: how overtime is compensated and limited (hours per day and
// month, the cut at period end, a notification threshold) and the surcharges
// for Saturdays, Sundays, holidays and the two extra-charge windows of the day.
// All rules are kept in one process-wide list, gOvertimeRules, which week work
// models point into.

#include "kl_datetime.h"
#include "wtincludes.h"

#include <QString>

#include <memory>
#include <vector>

namespace kl {

class TKLADConnection;

// One row of table overtimerules.
class TWTOvertimeRule {
public:
    TWTOvertimeRule() = default;

    QString overtimerule_nr;
    QString rulename;
    QString ruleshortcut;
    bool active = false;
    double compensatedhoursday = 0;
    double compensatedhoursmonth = 0;
    double cuthours = 0;
    TWTCuthoursMode cuthoursmode = wtcmOff;
    double notifyhours = 0;
    TWTNotifyhoursMode notifyhoursmode = wtnmOff;
    int factor_saturday = 0;
    int factor_sunday = 0;
    int factor_holiday = 0;
    int factor_extracharge50 = 0;
    int factor_extracharge100 = 0;
    // Only the time of day counts; a from time of 0 leaves the window unset.
    TDateTime extracharge50_from;
    TDateTime extracharge50_till;
    TDateTime extracharge100_from;
    TDateTime extracharge100_till;
};

// All live rules (active or not), in the order of their names.
class TWTOvertimeRules {
public:
    TWTOvertimeRules() = default;
    TWTOvertimeRules(const TWTOvertimeRules &) = delete;
    TWTOvertimeRules &operator=(const TWTOvertimeRules &) = delete;

    // Replaces the list with the uncancelled rows of overtimerules on the
    // connection (none: the main connection). Reading errors propagate; the
    // list is then empty. True when read.
    bool ReadFromDatabase(TKLADConnection *adc = nullptr);

    // The first rule with the key, active or not; the list is read from the
    // main connection first when it is empty. Nothing when no rule has the key.
    TWTOvertimeRule *FindByNr(const QString &overtimerule_nr);

    void Clear() { overtimerules.clear(); }
    int Count() const { return int(overtimerules.size()); }

    // Owning; week models keep plain pointers into it until the next read.
    std::vector<std::unique_ptr<TWTOvertimeRule>> overtimerules;
};

// The process-wide list; none outside WTOvertimeRulesCreate / WTOvertimeRulesFree.
extern TWTOvertimeRules *gOvertimeRules;

// Creates gOvertimeRules (empty; a second call does nothing).
void WTOvertimeRulesCreate();
// Frees gOvertimeRules and sets it to none.
void WTOvertimeRulesFree();

} // namespace kl
