#pragma once
// The view "task-print" of kl-viewhost: the print of the task --key in the
// report preview; with --print-pdf the print of KLPrintTodo written into the
// file instead of the print dialog. The dialog "pickerdialog-todotemplate":
// the task-template picker (--key presets the choice), packages allowed.

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateTaskPrintView(const TViewhostContext &context);
QWidget *OpenTodoTemplatePickerDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
