#pragma once
// The task-state input dialog: a task state with its comment and, for the
// done state, its date on the date field. It shows the caller's values,
// replaces them only on OK and answers true exactly then; Cancel, Esc and the
// close box change nothing. A date outside the date field's range raises
// EJVCLException before the dialog shows.

#include "kl_datetime.h"
#include "kl_notifier.h"

#include <QString>

class QWidget;

namespace kl {

// ---- the task-state rules

// The done state, the only one with a date.
constexpr int KLTaskStateDoneState = 6;
// The date field shows only for the done state.
bool KLTaskStateDateVisible(int state);
// The date the dialog returns: the entered one for the done state, else 0.
TDateTime KLTaskStateDialogDate(int state, TDateTime entered);

namespace desktop {

// The state combo "cbTaskstate" under the state label, the date field
// "edDate" under "lbDate" (done state only; without a date it proposes
// today) and the comment combo "EditText" under the comment label, whose list
// is the state's own (section before its first "_" plus "_" plus the state).
// On OK the state, the comment (saved to its list) and the date for the done
// state, else 0.
bool InputTaskStateDialog(QWidget *owner, const QString &caption, const QString &stateLabel,
                          const QString &commentLabel, const QString &dateLabel, TDateTime &date, QString &comment,
                          int &state, const QString &section);

} // namespace desktop

// What the desktop notifier calls for a task-state question; installed by
// KLInstallDateInputDialogs (kl_dateinputdialogs.h).
bool DesktopInputTaskState(const TTaskStateQuery &query, int &state, QString &comment, TDateTime &date);

} // namespace kl
