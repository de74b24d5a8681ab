#pragma once
// The evaluation "Summierungen" in kl-viewhost (view reporting): the
// time-entry evaluation of the booking-archive dialog with its main and
// filter toolbars and the filter line, over the signed-in user's settings,
// grouped by client with every group open; --menu opens its popup menu over
// the first entry.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateReportingView(const TViewhostContext &context);
// The project analysis "Gewinn/Verlust" (view reporting-analytics) alike:
// every column, grouped by client, every group open, the chart off.
TViewhostView CreateReportingAnalyticsView(const TViewhostContext &context);

} // namespace kl::viewhost
