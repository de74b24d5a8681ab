#pragma once
// The per-user view settings of a project items list: the keys it keeps in
// the section of its view, how a stored grouping or sum-up key out of range
// is read, and the date range that goes with a date-filter kind.

#include "projectitemtypes.h"

#include <QString>

namespace kl {

// A stored "GroupBy": above the last grouping it is the last (the fifth user
// field), below 0 none.
TqvKLTreeProjectItemsGroupBy KLProjectItemsGroupByStored(int stored);
// A stored "OpenTimesSumUpMode": above the last key it is the last, below 0 the first.
TqvKLTreeReportingSumUpMode KLProjectItemsSumUpModeStored(int stored);

// The date-filter kind set on the filter: a changed kind takes its range
// (counted from today of the clock); the user-defined kind keeps the range.
void KLSetProjectItemsFilterDate(TKLProjectItemsFilter &filter, TqvKLTreeFilterDate value);

// Reads the list's keys of the section into the filter; a missing key gives
// its default: "FilterBookingArchive", "FilterBookingArchive_Nr", "ChartMode",
// "ShowChartLegend", "ShowChart3D", "ShowClientNumbers", "ShowProjectNumbers",
// "FilterCurrency", "FilterText", "FilterShowAllProjects", "FilterStatus",
// "FilterDate", "FilterItemCategory_Nr", "GroupBy", "GroupByCategory",
// "ShowTimestamps", "OpenTimesSumUpMode", "OpenTimesSumUpByUser",
// "ShowItemsWithNoUser", and "FilterDateFrom" and "FilterDateTill" only for
// the user-defined date filter. The chart mode is read as it is stored; the
// tree's writer decides whether the chart may show.
void KLReadProjectItemsViewSettings(const QString &section, TKLProjectItemsFilter &filter);
// Writes the same keys from the filter; the date range only for the
// user-defined date filter, else 0 for both days.
void KLWriteProjectItemsViewSettings(const QString &section, const TKLProjectItemsFilter &filter);

// Whether a live item of the main connection is in a currency other than
// the company's (items without a currency do not count); false when the
// database cannot be asked. The currency filter is offered then.
bool KLProjectItemsForeignCurrencyExists(int companyCurrency);

} // namespace kl
