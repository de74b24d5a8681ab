#pragma once
// The invoice list in kl-viewhost (view invoices): the list of every client's
// invoices grouped by client with the group sums and the footer, its main and
// filter toolbars above it; --key selects an invoice.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateInvoicesView(const TViewhostContext &context);

} // namespace kl::viewhost
