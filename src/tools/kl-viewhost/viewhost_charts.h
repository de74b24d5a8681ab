#pragma once
// The chart controls as kl-viewhost shows them, filled with sample values or
// from the database.

#include "viewhost_registry.h"

namespace kl::viewhost {

// The pie of a time-entry list in both looks (shaded with legend, flat),
// folded into "Weitere", beside the SQL-fed chart as bars and as an area.
TViewhostView CreateChartsView(const TViewhostContext &context);

// The three project charts read from the database for the project of --key
// (the first main project without one): hours per month of the project and
// its sub-projects, hours per employee and the progress history.
TViewhostView CreateProjectChartsView(const TViewhostContext &context);

} // namespace kl::viewhost
