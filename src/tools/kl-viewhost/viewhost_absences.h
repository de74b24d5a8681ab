#pragma once
// The view "absences" and the dialog "absence-edit" of kl-viewhost: the
// absence list of everyone, grouped by employee, and the absence dialog.

#include "viewhost_registry.h"

namespace kl::viewhost {

// --key: the list shows that employee's days only.
TViewhostView CreateAbsencesView(const TViewhostContext &context);
// --key: the block to open; else the first block by its first day; else a
// new absence of the signed-in user.
QWidget *OpenAbsenceEditDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
