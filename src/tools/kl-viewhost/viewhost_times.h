#pragma once
// The time-entry list in kl-viewhost: the tree with its toolbars, footer and
// pie (view times), and the list window of an invoice, project or client
// (view times-list, --key the invoice, project or client).

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateTimesView(const TViewhostContext &context);
TViewhostView CreateTimesListView(const TViewhostContext &context);

} // namespace kl::viewhost
