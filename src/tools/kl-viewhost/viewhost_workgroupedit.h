#pragma once
// The dialog "workgroup-edit" of kl-viewhost: the workgroup dialog (--key:
// that workgroup, else a new one).

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenWorkgroupEditDialog(const TViewhostContext &context, QWidget *owner);

// Reads the system settings as the desktop's start-up does, and takes the
// workgroup mode from the system row (which the desktop keeps off on SQLite)
// so that the pages it decides can be seen in the demo.
void ApplyDemoWorkgroupMode();

} // namespace kl::viewhost
