#pragma once
// The view "absence-plan" of kl-viewhost: the team absence plan of every
// employed employee in the month view.

#include "viewhost_registry.h"

namespace kl::viewhost {

// --month YYYY-MM: the month shown (default March 2026, the month of the
// sample data); --key: the employee focused after the read.
TViewhostView CreateAbsencePlanView(const TViewhostContext &context);

} // namespace kl::viewhost
