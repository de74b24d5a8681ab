#pragma once
// The client, contact and work-group pickers as kl-viewhost shows them: a
// small form with each picker twice, once empty (its placeholder and hint)
// and once holding a row: the --key, else the first live row by name.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateClientPickerView(const TViewhostContext &context);
TViewhostView CreateContactPickerView(const TViewhostContext &context);
TViewhostView CreateWorkgroupPickerView(const TViewhostContext &context);

} // namespace kl::viewhost
