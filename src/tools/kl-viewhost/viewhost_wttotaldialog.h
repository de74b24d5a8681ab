#pragma once
// The dialog "worktimetotal-edit" of kl-viewhost: the day-total dialog.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenWorktimetotalEdit(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
