#pragma once
// The input dialogs on the kit's edits: a time of day and a duration. Each
// shows the caller's value, replaces it only on OK and answers true exactly
// then; Cancel, Esc and the close box change nothing.

#include "kl_datetime.h"
#include "kl_durationedit.h"

#include <QString>

class QWidget;

namespace kl::desktop {

// A time edit that shows zero as empty, with an info line when given. On OK
// the value keeps its date part and takes the entered time of day.
bool InputTimeDialog(QWidget *owner, const QString &caption, const QString &prompt, TDateTime &value,
                     const QString &info = QString());

// The hint of the duration entry in the duration dialog.
QString KLInputDurationHint();
// The info line of the duration dialog when the caller gives none.
QString KLInputDurationDefaultInfo();

// A duration combo ("edDuration") in the given modes; limits above 0 apply.
// With a time-control mode other than klstmNone a time edit ("edTime")
// follows the duration to its right. On OK the total minutes of the entry.
bool InputDurationDialog(QWidget *owner, const QString &caption, const QString &prompt, int &minutes,
                         int minimumMinutes, int maximumMinutes, TqvKLEditDurationDisplaymode displaymode,
                         TqvKLEditDurationListmode listmode, TqvKLEditDurationEntrymode entrymode,
                         const QString &info = QString(),
                         TqvKLEditDurationShowTimeMode timeControlMode = klstmNone);

} // namespace kl::desktop
