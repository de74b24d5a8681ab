#pragma once
// The dialog "user-edit" of kl-viewhost: the employee dialog (--key: that
// employee, else a new one).

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenUserEditDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
