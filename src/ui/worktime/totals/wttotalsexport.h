#pragma once
// The columns of the day totals' Excel export, without the window.

#include <QString>

namespace kl {

class TKLExportOptions;

// The export options of the day-totals list: title "Tagesumme", file name
// "Tagesummen", the saved settings of the tree and the columns "Datum" to
// "Arbeitszeitmodell" ("Mitarbeiter" only when `withUsername`). The hour
// columns, the absence, the notes and the work model get a footer sum; on the
// three text columns it comes to 0.
void WTTotalsExportOptions(TKLExportOptions &options, const QString &treeGUID, bool withUsername);

} // namespace kl
