#pragma once
// The view "usergroups" of kl-viewhost: the rights groups with their rights
// by category, with check boxes.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateUsergroupsView(const TViewhostContext &context);

} // namespace kl::viewhost
