#pragma once
// The input dialogs for two values of one kind: here the time range, and the
// layout every range dialog shares (the date range is built on it beside the
// date field). Each shows the caller's values, replaces them only on OK and
// answers true exactly then; the values come back in the order entered.

#include "kl_datetime.h"

#include <QString>

class QWidget;

namespace kl {

class TFrmKLBaseInputDialog;

// The layout of a range dialog: the prompt ("lb<kind>1") above the first entry,
// the second label ("lb<kind>2") above the second, then the button row; the
// dialog sizes itself to its content, at least 250 wide, and the first entry
// takes the focus with its text selected.
void KLLayOutRangeDialog(TFrmKLBaseInputDialog *dialog, const QString &kind, const QString &prompt,
                         QWidget *first, const QString &secondLabel, QWidget *second);

namespace desktop {

// Two time edits ("edTime1", "edTime2") showing the time of day of each value;
// on OK the two times of day, without a date part.
bool InputTimeRangeDialog(QWidget *owner, const QString &caption, const QString &prompt,
                          const QString &secondLabel, TDateTime &first, TDateTime &second);

} // namespace desktop

} // namespace kl
