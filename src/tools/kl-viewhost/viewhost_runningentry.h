#pragma once
// The view "running-entry" of kl-viewhost: the signed-in user's running time
// entry with a project list and Start, Pause and Stop, and its status texts.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateRunningEntryView(const TViewhostContext &context);

} // namespace kl::viewhost
