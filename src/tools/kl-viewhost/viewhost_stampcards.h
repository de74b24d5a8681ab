#pragma once
// The view "stampcards" of kl-viewhost: the stamp cards, edited in their
// cells, with the import button.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateStampcardsView(const TViewhostContext &context);

} // namespace kl::viewhost
