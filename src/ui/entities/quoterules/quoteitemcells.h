#pragma once
// What each cell of the quote items list shows and how an edited cell is
// taken over: the cell and static texts of item, comment and summary rows,
// which cells may be edited, the parsing of typed numbers and the effect of a
// new text on the row (catalog number, category and unit looked up with bound
// parameters), and the copying of a catalog item into an item.

#include "quoteitemmodel.h"

#include <QString>

#include <optional>

namespace kl {

class TKLADConnection;

// A row of the list: an item, the comment row of an item, or a summary row.
enum class TKLQuoteRowKind : quint8 { Item, Comment, Summary };
struct TKLQuoteRowRef {
    TKLQuoteRowKind kind = TKLQuoteRowKind::Item;
    int index = -1;                                       // the item (items and comment rows)
    TKLQuoteSummaryRow summary = TKLQuoteSummaryRow::Footer;
};

// The text of a cell (" " for a cell that is to stay visibly empty) and the
// grey text drawn after it. `firstVisibleColumn` takes the text of elements.
QString QuoteItemCellText(const TKLQuoteItemModel &model, const TKLQuoteRowRef &row, int column,
                          int firstVisibleColumn = qicPos);
QString QuoteItemStaticText(const TKLQuoteItemModel &model, const TKLQuoteRowRef &row, int column);
// The currency symbol of the model's locale.
QString QuoteItemsCurrencySymbol(const TKLQuoteItemModel &model);
// The hint of a row (at most 1000 characters).
QString QuoteItemHint(const TKLQuoteItemModel &model, const TKLQuoteRowRef &row, int column);

// Whether a cell may be edited in place.
bool QuoteItemCanEdit(const TKLQuoteItemModel &model, const TKLQuoteRowRef &row, int column, bool readOnly);

// The start of the number editor of a cell: "Menge", "Preis", "Rabatt"
// (amount), "Rabatt%" and "MwSt.%" of a normal item open one with 2 decimals
// at the item's value; none for every other cell.
std::optional<double> QuoteItemNumberEditorValue(const TKLQuoteItemModel &model, const TKLQuoteRowRef &row,
                                                 int column);

// A typed number in the user's format ("2,5", "1.234,50", "-3"); nullopt
// when the text is no number or outside the money range.
std::optional<double> ParseQuoteItemNumber(const QString &text);
// "\"abc\" ist keine gültige Zahl."
QString QuoteItemInvalidNumberMessage(const QString &text);

// What a new cell text did.
struct TKLQuoteCellEdit {
    bool accepted = false;     // the row took the text (the model is modified)
    bool reopenEditor = false; // the text was refused: edit the same cell again
    bool rowsChanged = false;  // a comment row came or went
};
// Takes the edited text of a cell into the row: trailing line breaks and
// blanks removed, trimmed; numbers parsed (refused: the model's
// InputMessage), catalog numbers, categories and units looked up. The sums
// are recalculated (without renumbering).
TKLQuoteCellEdit QuoteItemNewText(TKLQuoteItemModel &model, TKLADConnection &adc, const TKLQuoteRowRef &row,
                                  int column, const QString &text);

// Copies the live catalog item into the item: text, price, quantity as
// stored, number, comment, unit (its short form) and category; the VAT rate
// stays. Modified and recalculated with renumbering in any case; true when
// the catalog item was found.
bool ApplyCatalogItem(TKLQuoteItemModel &model, TKLADConnection &adc, int index, const QString &catalogitem_nr);

// ---- how a cell is drawn

enum class TKLQuoteCellMark : quint8 { None, SeparatorLine, PageBreakLine, HeadingFill, SubtotalBand, FooterLines };
struct TKLQuoteCellLookFacts {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool grey = false;
    bool maroon = false;
    int extraPoints = 0;
    TKLQuoteCellMark mark = TKLQuoteCellMark::None;
    std::optional<quint32> categoryBox;   // the category colour (stored blue-green-red)
    bool commentMark = false;             // the small triangle of a comment
};
TKLQuoteCellLookFacts QuoteItemCellLook(const TKLQuoteItemModel &model, const TKLQuoteRowRef &row, int column);

} // namespace kl
