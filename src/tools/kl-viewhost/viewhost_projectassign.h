#pragma once
// The view "project-assign" of kl-viewhost: the projects with check boxes
// that assign them to the employee of --key.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateProjectAssignView(const TViewhostContext &context);

} // namespace kl::viewhost
