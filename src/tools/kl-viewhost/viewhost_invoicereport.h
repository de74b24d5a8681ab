#pragma once
// The built-in invoice and quote layouts in the report preview: the invoice
// (--key) with the payment section of its output type (Swiss QR bill or
// GiroCode), the quote (--key); --page opens that page, --print-pdf writes
// the prepared pages. The letters as their prints prepare them from their
// templates: the quote and its order confirmation (--key the quote) and the
// payment reminder (--key the reminder); --print-pdf writes the PDF as their
// PDF export does.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateInvoiceReportView(const TViewhostContext &context);
TViewhostView CreateQuoteReportView(const TViewhostContext &context);
TViewhostView CreateQuoteLetterView(const TViewhostContext &context);
TViewhostView CreateOrderConfirmationLetterView(const TViewhostContext &context);
TViewhostView CreateReminderLetterView(const TViewhostContext &context);

} // namespace kl::viewhost
