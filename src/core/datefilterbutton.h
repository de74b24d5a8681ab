#pragma once
// The picture of a list's date-filter button, shared by the lists that
// filter by period.

#include "dateranges.h"

namespace kl {

// 16 for all dates, 109 for the current day, week, month and year, 123 for
// the other periods.
int KLFilterDateButtonImage(TqvKLTreeFilterDate filter);

} // namespace kl
