#pragma once
// The view "departments" of kl-viewhost: the departments of all sites,
// grouped by site, with their current members.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateDepartmentsView(const TViewhostContext &context);

} // namespace kl::viewhost
