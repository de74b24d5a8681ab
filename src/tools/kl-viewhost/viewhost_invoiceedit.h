#pragma once
// The dialog "invoice-edit" of kl-viewhost: the invoice dialog of the invoice
// --key, or a new invoice for the first live client without a key.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenInvoiceEditDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
