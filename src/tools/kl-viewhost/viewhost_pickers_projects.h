#pragma once
// The project, task, task-template, invoice and catalog-item pickers as
// kl-viewhost shows them: one small form each against the database (see
// TDialogOpener for what they return). --key presets the picker; without it
// the picker shows the first row its typed sample search finds.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenPickerProjectForm(const TViewhostContext &context, QWidget *owner);
QWidget *OpenPickerTodoForm(const TViewhostContext &context, QWidget *owner);
QWidget *OpenPickerTodoTemplateForm(const TViewhostContext &context, QWidget *owner);
QWidget *OpenPickerInvoiceForm(const TViewhostContext &context, QWidget *owner);
QWidget *OpenPickerCatalogItemForm(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
