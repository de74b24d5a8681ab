#pragma once
// The view "users" of kl-viewhost: the employee list with the administrator
// menu, grouped by workgroup.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateUsersView(const TViewhostContext &context);

} // namespace kl::viewhost
