#pragma once
// The dialogs "overtimerule" and "breaktimerule" of kl-viewhost: the rule
// dialogs (--key: the rule, else the first rule by name, else a new one).

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenOvertimeruleDialog(const TViewhostContext &context, QWidget *owner);
QWidget *OpenBreaktimeruleDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
