#pragma once
// The dialog "catalog-item" of kl-viewhost: the catalog item dialog of the
// item --key, or a new item without a key.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenCatalogItemDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
