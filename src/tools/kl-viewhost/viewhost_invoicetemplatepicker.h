#pragma once
// The dialog "invoice-template-picker" of kl-viewhost (the templates of the
// invoice list; --key preselects one).

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenInvoiceTemplatePickerDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
