#pragma once
// The dialog "client" of kl-viewhost: the client dialog of the client --key,
// or a new client without a key.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenClientEditDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
