#pragma once
// The dialog "project-item" of kl-viewhost: the project item dialog of the
// item --key, or a new ordinary item of the project --key.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenProjectItemDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
