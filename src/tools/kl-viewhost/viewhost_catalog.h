#pragma once
// The catalog views of kl-viewhost: the catalog manager (view "catalog",
// with the list print as PDF) and the catalog item picker (dialog
// "catalog-select", several items by check boxes, --key preset).
#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateCatalogView(const TViewhostContext &context);
QWidget *OpenCatalogSelectDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
