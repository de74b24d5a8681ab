/*
 * Converts a day rule's till time between its stored form and the form held in memory, and flags
 * the rules of a list that collide in weekday and time.
 */
#include "dayrules.h"

#include "datefunc.h"

namespace kl {

TDateTime DayRuleTillTimeFromStored(TDateTime stored)
{
    const TDateTime time = TimeOf(stored);
    return MSecOfDay(time) == 0 ? TDateTime(1.0) : time;
}

TDateTime DayRuleTillTimeToStored(TDateTime till)
{
    if (till.days() >= 1.0)
        return TDateTime(0.0);
    return TimeOf(till);
}

bool IsOverlapping(const TKLDayRule &a, const TKLDayRule &b)
{
    // Both weekday ends count: 1 to 5 and 5 to 7 share day 5.
    const bool sharesWeekday = a.weekday_start <= b.weekday_end && b.weekday_start <= a.weekday_end;
    if (!sharesWeekday)
        return false;
    const double lastOfA = SubtractSixtiethSeconds(1, a.date_tilltime);
    const double lastOfB = SubtractSixtiethSeconds(1, b.date_tilltime);
    return a.date_fromtime.days() <= lastOfB && b.date_fromtime.days() <= lastOfA;
}

void MarkOverlappingDayRules(QList<TKLDayRule> &rules)
{
    for (qsizetype i = 0; i < rules.size(); ++i) {
        bool overlapping = false;
        for (qsizetype j = 0; j < rules.size() && !overlapping; ++j) {
            if (i == j)
                continue;
            // A row without a key is still compared with the others, since two empty keys do not
            // prove that they are the same rule.
            if (!rules[i].pricetableday_nr.isEmpty()
                && rules[i].pricetableday_nr.compare(rules[j].pricetableday_nr, Qt::CaseInsensitive) == 0)
                continue;
            overlapping = IsOverlapping(rules[i], rules[j]);
        }
        rules[i].isoverlapping = overlapping;
    }
}

} // namespace kl
