#pragma once
// The export options dialog as kl-viewhost shows it: the columns of a time
// list, two saved configurations of the signed-in user to load or delete.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenExportOptions(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
