// PLACEHOLDER (skeleton): replaced by the validator.
#include "wtstampvalidator.h"

namespace kl {

TWTDayState ReadWTDayState(const QString &, TDateTime date)
{
    TWTDayState state;
    state.date = date;
    return state;
}
bool WTAbsenceAllowsStamps(const QString &, TDateTime, const QString &absencetype_nr)
{
    return absencetype_nr.isEmpty();
}
TWTStampVerdict CheckWTStamp(const TWTStampCheck &, const TWTDayState &) { return {}; }

} // namespace kl
