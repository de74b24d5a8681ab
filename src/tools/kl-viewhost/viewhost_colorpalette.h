#pragma once
// The colour picker as kl-viewhost shows it, and the list and tree views with
// data items on a small form.

#include "viewhost_registry.h"

namespace kl::viewhost {

// The picker button beside its palette with the custom area unfolded, and a
// second palette with the system colours.
TViewhostView CreateColorPaletteView(const TViewhostContext &context);
// A list with sort arrow, coloured rows and check boxes beside a tree with
// three-state check boxes.
TViewhostView CreateDataListsView(const TViewhostContext &context);

} // namespace kl::viewhost
