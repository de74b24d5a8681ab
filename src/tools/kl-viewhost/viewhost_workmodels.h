#pragma once
// The view "workmodels" of kl-viewhost: the week work models with their
// weekday rows above the day work models, as the configuration window's
// first page shows them; and the dialog "workmodelweek" (--key: the week
// model, else the first by name).

#include "viewhost_registry.h"

class QWidget;

namespace kl::viewhost {

TViewhostView CreateWorkmodelsView(const TViewhostContext &context);
QWidget *OpenWorkmodelWeekEdit(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
