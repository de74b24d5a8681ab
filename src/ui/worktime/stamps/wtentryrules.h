#pragma once
// Texts and tests the two stamp entry dialogs (pair edit and whole day) share.

#include "kl_datetime.h"
#include "wtstampvalidator.h"

#include <QString>
#include <Qt>

namespace kl {

// What both stamp entry dialogs hold in their controls.
struct TWTEntryValues {
    QString user_nr;
    TDateTime date;
    TDateTime fromtime;
    TDateTime tilltime;
    QString workplace_nr;   // empty or the empty key: none
    QString comment;        // plain text, trailing line breaks and blanks removed
    bool addtextphrase = false;
};

// What the state refresh of both dialogs decides.
struct TWTEntryState {
    bool detailEnabled = true;
    bool userEnabled = true;
    bool editUserEnabled = false;
    QString errorText;       // shown exactly when not empty
    QString infoText;
    bool accounted = false;  // the fixed "already confirmed" line
    TDateTime workhours;     // the duration shown beside the times
    // Required-field colours: true is the window colour, false the warning one.
    bool userValid = true, dateValid = true, fromValid = true, tillValid = true, workplaceValid = true;
    bool okEnabled = false;
};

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
