#pragma once
// The task tree with its actions and drops in kl-viewhost (view tasks): every task the signed-in user may
// see, done ones too, grouped by project with the sum row; --key selects one
// (without it the list shows its end, the sum row).

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateTasksView(const TViewhostContext &context);
// The list of task templates (view task-templates): by task package with
// categories below, its fixed columns.
TViewhostView CreateTaskTemplatesView(const TViewhostContext &context);

} // namespace kl::viewhost
