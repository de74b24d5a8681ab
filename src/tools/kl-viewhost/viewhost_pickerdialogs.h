#pragma once
// The picker dialogs of work groups, contacts, tasks and invoices as
// kl-viewhost opens them: through their openers, on the trees the desktop
// install gives them. --key presets the dialog's row.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenWorkgroupPickerDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenContactPickerDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenTodoPickerDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenInvoicePickerDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
