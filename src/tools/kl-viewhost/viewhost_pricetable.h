#pragma once
// The dialog "pricetable" of kl-viewhost: the price table dialog of the table
// --key, or a new table without a key; --page N opens page N of a stored table.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenPricetableDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
