#pragma once
// The call log in kl-viewhost (view call-log): every call the signed-in user
// may see, grouped by client, with the pie of the group durations beside it;
// --print-pdf writes the printed list.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateCallLogView(const TViewhostContext &context);

} // namespace kl::viewhost
