#pragma once
// The built-in invoice and quote layouts in the report preview: the invoice
// (--key) with the payment section of its output type (Swiss QR bill or
// GiroCode), the quote (--key); --page opens that page, --print-pdf writes
// the prepared pages.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateInvoiceReportView(const TViewhostContext &context);
TViewhostView CreateQuoteReportView(const TViewhostContext &context);

} // namespace kl::viewhost
