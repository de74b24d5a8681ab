#pragma once
// The day and time rules of a price table: on the weekdays from start to end
// (inclusive; 1 Monday .. 7 Sunday, 0 holiday), between the from and the till
// time of day, prices are multiplied by a factor. A stored till time of 00:00
// means the end of the day; the rules hold it as 24:00 (one whole day).

#include "kl_datetime.h"

#include <QList>
#include <QString>

namespace kl {

// One rule as the list of a price table holds it.
struct TKLDayRule {
    QString pricetableday_nr;
    int weekday_start = 0;
    int weekday_end = 0;
    TDateTime date_fromtime;   // time of day
    TDateTime date_tilltime;   // time of day; 1.0 is 24:00
    double factor = 1;
    bool active = true;
    bool isoverlapping = false; // set by MarkOverlappingDayRules
};

// The till time a rule holds for a stored till time: its time of day, and
// 24:00 (1.0) for 00:00.
TDateTime DayRuleTillTimeFromStored(TDateTime stored);
// The till time to store: 00:00 for 24:00 (or later), else the time of day.
TDateTime DayRuleTillTimeToStored(TDateTime till);

// True when the two rules share at least one weekday and their time ranges
// intersect, each range taken from its from time to its till time less a
// sixtieth of a second (the till time itself belongs to the next range, so
// 08:00-12:00 and 12:00-14:00 do not overlap). Active or not does not matter.
bool IsOverlapping(const TKLDayRule &a, const TKLDayRule &b);

// Sets isoverlapping of every rule: true when it overlaps any other rule of
// the list (another row; two rows with the same non-empty key are one rule).
void MarkOverlappingDayRules(QList<TKLDayRule> &rules);

} // namespace kl
