#pragma once
// What the invoice item list shows in its cells, without widgets: the text of
// each column for every kind of line, the small text beside it (units,
// currency symbol) and the look (bold titles, subtotals and sums).

#include "invoiceitemlist.h"

#include <QString>

#include <vector>

namespace kl {

class TKLADConnection;

// The currency symbol of the list's locale (0: the default locale).
QString KLInvoiceItemsCurrencySymbol(const TKLInvoiceItemListModel &model);

// The text of a cell of the line at `pos`; `firstVisibleColumn` is where
// titles, free texts and the cash-discount sentence stand.
QString KLInvoiceItemCellText(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos, int column,
                              int firstVisibleColumn = kliiItemtext);
// The small text drawn beside the cell text.
QString KLInvoiceItemStaticText(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos, int column);

// What is drawn before the text of a cell.
enum class TKLInvoiceItemCellMark : quint8 { None, SeparatorLine, PageBreakLine, TitleFill, SubtotalBox, FooterLines };

struct TKLInvoiceItemCellLook {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;     // marked for cancellation
    bool grey = false;
    bool navy = false;
    bool maroon = false;        // wins over grey and navy
    int extraPoints = 0;        // titles: one point larger
    bool spans = false;         // the text may run over the empty cells to its right
    TKLInvoiceItemCellMark mark = TKLInvoiceItemCellMark::None;
    bool markToCellEdge = false;  // the mark reaches the left edge of the cell (every column but the first)
    TKLNodeColor categoryBox = 0; // above 0: a small square in that colour (stored blue-green-red)
    bool hintMark = false;        // the corner mark of a cell with a hint
};
TKLInvoiceItemCellLook KLInvoiceItemCellLook(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos,
                                             int column);

// The tooltip of a cell, at most 1000 characters. On the down-payment
// columns of an item line of an invoice in a down-payment series it tells
// what the earlier invoices of the series billed for the same text (read
// with bound values; none: the main connection).
QString KLInvoiceItemHint(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos, int column,
                          TKLADConnection *adc = nullptr);

// The order of the root lines as shown when sorted by the column: the
// open-time grand total first, the summary lines last in their fixed order
// ("Summe:", discount, discounted sum, VAT, prepayment, "Gesamt:", cash
// discount) whatever the direction; the others by "Pos." (internal
// position), date or text (case-insensitive in the user's locale), other
// columns keep the list order. Children keep their place under their line.
bool KLInvoiceItemShownBefore(const TKLInvoiceItemListModel &model, int rootA, int rootB, int column, bool descending);
std::vector<int> KLInvoiceItemsShownOrder(const TKLInvoiceItemListModel &model, int column, bool descending);

// Focus may rest on item lines, open-time lines and comment lines.
bool KLInvoiceItemCanFocus(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos);

// The picture of a cell, only in the first visible column: group lines, the
// open-time grand total and the open-time lines show theirs from the
// program's icon list, the other lines theirs from the project icons when it
// is above 10; none elsewhere.
enum class TKLInvoiceItemImageList : quint8 { None, Gui, ProjectTree };
struct TKLInvoiceItemCellImage {
    TKLInvoiceItemImageList list = TKLInvoiceItemImageList::None;
    int index = -1;
    friend bool operator==(const TKLInvoiceItemCellImage &, const TKLInvoiceItemCellImage &) = default;
};
TKLInvoiceItemCellImage KLInvoiceItemCellImage(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos,
                                               int column, int firstVisibleColumn);

} // namespace kl
