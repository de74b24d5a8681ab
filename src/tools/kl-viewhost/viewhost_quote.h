#pragma once
// The dialog "quote" of kl-viewhost: the quote dialog of the quote --key, or
// a new quote for the first live client without a key.

#include "viewhost_registry.h"

namespace kl::viewhost {

QWidget *OpenQuoteDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
