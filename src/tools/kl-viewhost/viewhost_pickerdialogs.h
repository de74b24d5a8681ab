#pragma once
// The picker dialogs of work groups, contacts, tasks and invoices as
// kl-viewhost opens them: through their openers, on the stand-in trees over the
// database's tables. --key presets the dialog's row.

#include "viewhost_registry.h"

namespace kl::viewhost {

// Start-up: the four openers in their slots and the stand-in trees as the
// picker-tree factories.
void InstallViewhostPickerDialogs();

QWidget *OpenWorkgroupPickerDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenContactPickerDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenTodoPickerDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenInvoicePickerDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
