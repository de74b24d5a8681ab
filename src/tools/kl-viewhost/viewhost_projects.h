#pragma once
// The project tree in kl-viewhost (view projects): the tree with actions,
// its header and toolbars; its rows come once a reader is installed.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateProjectsView(const TViewhostContext &context);


} // namespace kl::viewhost
