#pragma once
// The text of a report period for report headers and output file names.

#include "kl_datetime.h"
#include "reportoptions.h"

#include <QString>

namespace kl {

// The period text in the display mode: "01.03.2024 - 31.03.2024", "ab ...",
// "bis ...", "März 2024", "2024", "Donnerstag, 14. März 2024", "KW 10 / 2024"
// (ISO week with the year that week belongs to). An end on 31 December of the
// current year plus 100 counts as open; both ends open give "keine
// Einschränkung", or "" for file names or with emptyWhenOpen. For file names
// every ".", blank, "*", "?" and "&" is removed.
QString GetDateRangeDisplayText(bool forFileName, TKLFRDateRangeDisplayMode mode, bool emptyWhenOpen,
                                TDateTime start, TDateTime end);

} // namespace kl
