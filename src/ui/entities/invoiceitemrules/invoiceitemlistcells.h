#pragma once
// What the invoice item list shows in its cells, without widgets: the text of
// each column for every kind of line, the small text beside it (units,
// currency symbol) and the look (bold titles, subtotals and sums).

#include "invoiceitemlist.h"

#include <QString>

namespace kl {

// The currency symbol of the list's locale (0: the default locale).
QString KLInvoiceItemsCurrencySymbol(const TKLInvoiceItemListModel &model);

// The text of a cell of the line at `pos`; `firstVisibleColumn` is where
// titles, free texts and the cash-discount sentence stand.
QString KLInvoiceItemCellText(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos, int column,
                              int firstVisibleColumn = kliiItemtext);
// The small text drawn beside the cell text.
QString KLInvoiceItemStaticText(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos, int column);

struct TKLInvoiceItemCellLook {
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;     // marked for cancellation
    bool grey = false;          // separators, page breaks, not accounted open times
    bool spans = false;         // the text may run over the empty cells to its right
    bool footerLines = false;   // "Summe:": two lines on top
};
TKLInvoiceItemCellLook KLInvoiceItemCellLook(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos,
                                             int column);

} // namespace kl
