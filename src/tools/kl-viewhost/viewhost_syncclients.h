#pragma once
// The view "sync-clients" of kl-viewhost: the sync clients of the employees
// with their latest runs (--key: only the clients of that employee).

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateSyncClientsView(const TViewhostContext &context);

} // namespace kl::viewhost
