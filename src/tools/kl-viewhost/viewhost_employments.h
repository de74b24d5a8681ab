#pragma once
// The view "employments" and the dialog "employment-edit" of kl-viewhost:
// every employment the user may see, grouped by department, and the
// employment dialog (--key: the employment, else the one that started first,
// else a new one of the signed-in user).

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateEmploymentsView(const TViewhostContext &context);
QWidget *OpenEmploymentDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
