#pragma once
// Texts and tests the two stamp entry dialogs (pair edit and whole day) share.

#include "kl_datetime.h"
#include "wtstampvalidator.h"

#include <QString>

namespace kl {

// The day line under the user: the weekday-date, then target hours, flexible
// break and the hours already worked by the user's day model; without a day
// model " Kein Arbeitstag" when the day is no working day.
QString WTDayModelInfoText(const QString &user_nr, TDateTime date, double actualhours);

// The first refusals that belong on a dialog's error line (employment,
// working day, absence, holiday, breaks, future) and those that keep OK
// disabled.
bool WTRefusalOnErrorLine(TWTStampRefusal refusal);
bool WTRefusalBlocksOk(TWTStampRefusal refusal);

} // namespace kl
