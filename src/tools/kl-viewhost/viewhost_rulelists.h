#pragma once
// The views "overtimerules" and "breaktimerules" of kl-viewhost: the live
// overtime rules and break-time rules with their in-use marks.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateOvertimeRulesView(const TViewhostContext &context);
TViewhostView CreateBreaktimeRulesView(const TViewhostContext &context);

} // namespace kl::viewhost
