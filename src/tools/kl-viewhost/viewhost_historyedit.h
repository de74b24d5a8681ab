#pragma once
// The dialog "history-edit" of kl-viewhost: the history entry dialog of the
// entry --key (a project's key: a new entry of that project at the start of
// the project, the project fixed; none: a new entry without project).

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenHistoryEditDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
