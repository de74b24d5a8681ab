#pragma once
// The dialogs "project-items-select" and "date-range-item" of kl-viewhost:
// the choice of open project items of the project or client --key, and a
// new billing-period item of the project --key for March 2026 (the month of
// the demo entries). Neither stores an invoice item: the chosen keys, or the
// item's values with the number of time entries its link takes, go to stdout.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenProjectItemsSelectDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenDateRangeItemDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
