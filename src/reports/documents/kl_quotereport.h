#pragma once
// The built-in "simple" quote report: the invoice layout adapted to quotes
// (title "Angebot" with the quote number, delivery time instead of the
// invoice's dates, the wide indent of the item block, the discount columns
// always present). Only ordinary items are numbered and summed; every other
// kind, partial payments included, is styled as a special item.

#include "kl_reportengine.h"

namespace kl {

// Builds the layout into the engine's report (cleared first) and registers its
// handlers; the flag has no effect (the discount columns are always there).
// The caller sets `quote_nr`, `ContactAddress`, `currency_lcid`, `price` and
// the column switches before preparing.
void BuildQuoteReport(report::TKLReportEngine &engine, bool unused = false);

} // namespace kl
