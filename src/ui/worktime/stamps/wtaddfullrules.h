#pragma once
// What the whole-day entry decides without its window: the state of its
// controls after every change, the standard times of the user and the save
// (questions first, then one transaction for all stamps).

#include "kl_datetime.h"
#include "wtentryrules.h"
#include "wtstampvalidator.h"

#include <QString>

class QWidget;

namespace kl {

// The per-user settings section of the standard times.
inline constexpr const char16_t *kWTAddFullDefaultsSection = u"frmWorktimestampAddFull_default";

// The controls: the day and four times of day (0: none).
struct TWTAddFullEntry : TWTEntryValues {
    TDateTime breakfrom;
    TDateTime breaktill;
};

struct TWTAddFullRights {
    bool edit = false;          // edit work time
    bool enterothers = false;   // enter work time for other employees
    bool editusers = false;     // edit employees
};
TWTAddFullRights ReadWTAddFullRights();

struct TWTStandardTimes {
    TDateTime fromtime, tilltime, breakfrom, breaktill;
};
TWTStandardTimes ReadWTStandardTimes();
void WriteWTStandardWorktime(TDateTime fromtime, TDateTime tilltime);
void WriteWTStandardBreak(TDateTime breakfrom, TDateTime breaktill);
// The fill button's hint.
QString WTStandardTimesHint(const TWTStandardTimes &times);

// The duration is (go - come) - (break end - break start).
struct TWTAddFullState : TWTEntryState {
    bool breakEnabled = true;   // false: fixed breaks, break times emptied
    bool breakFromValid = true, breakTillValid = true;
};

// The stamp times of the entry: come on the day; go, break start and end on
// the day or, when before the come, on the next day (0 stays 0).
TDateTime WTAddFullStampTime(const TWTAddFullEntry &entry, TDateTime timeofday);

TWTAddFullState RefreshWTAddFullState(const TWTAddFullEntry &entry, const TWTDayState &day,
                                      const TWTAddFullRights &rights, const QString &currentuser_nr);

// Future check and the two questions through the stamps' port, then all
// stamps and the day totals in one transaction; the day total's key of the
// date in `worktimetotal_nr`. False when refused, answered No or the write
// failed (rolled back, error shown).
bool SaveWTAddFull(QWidget *owner, const TWTAddFullEntry &entry, const TWTDayState &day,
                   QString &worktimetotal_nr);

} // namespace kl
