#pragma once
// The task tree in kl-viewhost (view tasks): every task the signed-in user may
// see, done ones too, grouped by project with the sum row; --key selects one
// (without it the list shows its end, the sum row).

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateTasksView(const TViewhostContext &context);

} // namespace kl::viewhost
