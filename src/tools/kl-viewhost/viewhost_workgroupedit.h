#pragma once
// The dialog "workgroup-edit" of kl-viewhost: the workgroup dialog (--key:
// that workgroup, else a new one).

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenWorkgroupEditDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
