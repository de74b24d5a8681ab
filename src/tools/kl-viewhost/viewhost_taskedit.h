#pragma once
// The dialog "task-edit" of kl-viewhost: the task dialog of the task --key,
// or a new task without --key (a project --key presets the project of the
// new task); --page N opens page N (0 "Text" .. 5 "E-Mail").

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenTaskEditDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
