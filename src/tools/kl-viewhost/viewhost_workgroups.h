#pragma once
// The view "workgroups" of kl-viewhost: the workgroups with their members.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateWorkgroupsView(const TViewhostContext &context);

} // namespace kl::viewhost
