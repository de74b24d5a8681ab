#pragma once
// The view "user-projects" of kl-viewhost: the employees of the project of
// --key with their estimates and progress.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateUserProjectsView(const TViewhostContext &context);

} // namespace kl::viewhost
