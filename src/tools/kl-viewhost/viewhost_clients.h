#pragma once
// The client list in kl-viewhost (view clients): the list with its main and
// filter toolbars and its search field above it; --key selects a client.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateClientsView(const TViewhostContext &context);

} // namespace kl::viewhost
