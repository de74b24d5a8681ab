#pragma once
// Texts and tests the two stamp entry dialogs (pair edit and whole day) share.

#include "kl_datetime.h"
#include "wtstampvalidator.h"

#include <QString>
#include <Qt>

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

// The day a key steps to: Ctrl+Right the next day (+1), Ctrl+Left the
// previous one (-1); 0 for any other key and inside the comment editor,
// where the keys move the caret.
int WTEntryDayStepKey(int key, Qt::KeyboardModifiers modifiers, bool incomment);

} // namespace kl
