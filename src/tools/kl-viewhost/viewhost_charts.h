#pragma once
// The chart controls as kl-viewhost shows them, filled with sample values.

#include "viewhost_registry.h"

namespace kl::viewhost {

// The pie of a time-entry list in both looks (shaded with legend, flat),
// folded into "Weitere", beside the SQL-fed chart as bars and as an area.
TViewhostView CreateChartsView(const TViewhostContext &context);

} // namespace kl::viewhost
