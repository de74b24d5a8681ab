#pragma once
// The project items tree in kl-viewhost (view project-items): the items of
// the project (with its sub-projects) or of the client named by --key,
// grouped by project and category, with the open times and the footer, and
// the pie of the group sums beside them.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateProjectItemsView(const TViewhostContext &context);

} // namespace kl::viewhost
