#pragma once
// The view "invoice-items" of kl-viewhost: the item list of the invoice
// --key with the invoice's discount, cash discount and VAT flag, its lines,
// subtotals and summary lines.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateInvoiceItemsView(const TViewhostContext &context);

} // namespace kl::viewhost
