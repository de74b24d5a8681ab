#pragma once
// The dialog "wtconfig" of kl-viewhost: the work-time configuration window on
// the page of --page (without it: the page last used).

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenWTConfigDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
