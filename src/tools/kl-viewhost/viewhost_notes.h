#pragma once
// The notes list in kl-viewhost (view notes): the notes of a client, project
// or task (--key) grouped by day and category with every group open;
// --print-pdf writes the printed list.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateNotesView(const TViewhostContext &context);

} // namespace kl::viewhost
