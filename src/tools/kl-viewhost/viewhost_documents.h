#pragma once
// The document list in kl-viewhost (view documents): the documents of a
// client, project or task (--key), or without --key every document the user
// may see grouped by client, each under its filing category with every group
// open and the file preview beside the list; --print-pdf writes the printed
// list.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateDocumentsView(const TViewhostContext &context);

} // namespace kl::viewhost
