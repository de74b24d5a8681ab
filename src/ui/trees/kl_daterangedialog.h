#pragma once
// The input dialog for a period: two date fields under their labels. It shows
// the caller's dates, replaces them only on OK (in the order entered, not
// checked) and answers true exactly then. A date outside the date field's
// range raises EJVCLException before the dialog shows.

#include "kl_datetime.h"

#include <QString>

class QWidget;

namespace kl::desktop {

// Date fields "edDate1" under the prompt ("lbDate1") and "edDate2" under the
// second label ("lbDate2"); client 250 x 100, sized to its content.
bool InputDateRangeDialog(QWidget *owner, const QString &caption, const QString &prompt,
                          const QString &secondLabel, TDateTime &first, TDateTime &second);

} // namespace kl::desktop
