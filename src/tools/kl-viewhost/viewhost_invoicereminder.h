#pragma once
// The dialog "invoice-reminder" of kl-viewhost: the payment reminder dialog of
// the reminder --key; an invoice's key gives a new reminder of that invoice,
// no key a new reminder without invoice.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenInvoiceReminderDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
