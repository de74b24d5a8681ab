#pragma once
// The input dialogs on the date field: a date, and a date with a time of day.
// Each shows the caller's value, replaces it only on OK and answers true
// exactly then; Cancel, Esc and the close box change nothing. A value outside
// the date field's range raises EJVCLException before the dialog shows.

#include "kl_datetime.h"

#include <QString>

class QWidget;

namespace kl::desktop {

// A date field ("edDate") under the prompt; client 200 x 100 with the button panel.
bool InputDateDialog(QWidget *owner, const QString &caption, const QString &prompt, TDateTime &date);

// A date field ("edDate") with the date part and a time edit ("edTime") with
// the time of day, an info line when given; on OK the date plus the time.
bool InputDateTimeDialog(QWidget *owner, const QString &caption, const QString &prompt, TDateTime &value,
                         const QString &info = QString());

} // namespace kl::desktop

namespace kl {

// Makes the date-time question of the desktop notifier use the date-time
// dialog (the query's label above the fields, its prompt as the info line;
// a date-only query the date dialog with the label as its prompt)
// and its task-state question the task-state dialog (kl_taskstatedialog.h).
// Desktop programs call it at start beside InstallDesktopNotifier.
void KLInstallDateInputDialogs();

} // namespace kl
