#pragma once
// The view "absencetypes" of kl-viewhost: the absence types grouped by
// category, every group open, with their colour squares.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateAbsencetypesView(const TViewhostContext &context);

} // namespace kl::viewhost
