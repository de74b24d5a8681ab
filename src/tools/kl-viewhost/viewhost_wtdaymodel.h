#pragma once
// The dialog "workmodelday" of kl-viewhost: the day work-model dialog.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenWorkmodelDayEdit(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
