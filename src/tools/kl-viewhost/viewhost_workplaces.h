#pragma once
// The view "workplaces" of kl-viewhost: the live workplaces grouped by
// department; the dialog "workplace" (--key: the workplace, else the first by
// name, else a new one).

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateWorkplacesView(const TViewhostContext &context);
QWidget *OpenWorkplaceDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
