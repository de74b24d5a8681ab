#pragma once
// The view "worktimetotals" of kl-viewhost: the day totals of the employee of
// --key (else the signed-in user) for the month of --month (else this month),
// grouped by month request.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateWorktimetotalsView(const TViewhostContext &context);

} // namespace kl::viewhost
