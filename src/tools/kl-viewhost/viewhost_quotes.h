#pragma once
// The view "quotes" of kl-viewhost (the quote list of every client, grouped
// by state, with the group sums and the footer) and the dialog
// "quote-template-picker" (the templates of the quote list).

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateQuotesView(const TViewhostContext &context);
QWidget *OpenQuoteTemplatePickerDialog(const TViewhostContext &context, QWidget *owner);

} // namespace kl::viewhost
