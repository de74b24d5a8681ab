#pragma once
// The history list in kl-viewhost (view history): the activity history of a
// client or project (--key) of every user, by day and project with every
// node open; --print-pdf writes the printed "Tätigkeitshistorie".

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateHistoryListView(const TViewhostContext &context);

} // namespace kl::viewhost
