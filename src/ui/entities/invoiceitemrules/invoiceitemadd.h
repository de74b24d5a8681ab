#pragma once
// Adding invoice items without widgets: the clipboard text of invoice items
// (one item a line: date TAB description TAB quantity TAB price TAB unit),
// read with the pinned regional settings, and the texts around pasting.

#include "conversions.h"
#include "invoiceitemlist.h"
#include "kl_datetime.h"

#include <QList>
#include <QString>

namespace kl {

class TKLADConnection;

// The units the clipboard's unit field names.
inline constexpr char16_t KLClipboardUnitHours[] = u"{194A12FC-A93C-4F52-B550-D778ED9C02C8}";
inline constexpr char16_t KLClipboardUnitPieces[] = u"{8D949B17-80BF-4C1D-93CC-628B13D9A76F}";
// Don't-ask-again key of the paste question.
inline constexpr char16_t KLClipboardPasteQuestionKey[] = u"{208CCB48-3AFA-40A2-8D81-25A53B5799CF}";

// One line of the clipboard text.
struct TKLClipboardInvoiceItem {
    bool valid = false;       // a date, a description and a quantity that convert
    TDateTime itemdate;
    QString text;
    double quantity = 1;
    Currency price = 0;       // 0 when the field is empty
    QString itemunit_nr;      // "h", "Stunden", "Std": hours; "Stück", "Anzahl", "Stk": pieces; else the none key
    QString itemunitname;     // "Stunden", "Stück" or empty
};

// The line's fields: the date keeps only digits and the date separator, the
// quantity and the price only digits, "-" and the decimal separator. A
// quantity or price that is left but does not convert (a lone "-") makes the
// line invalid.
TKLClipboardInvoiceItem ParseClipboardInvoiceItem(const QString &line);
bool IsValidClipboardInvoiceItem(const QString &line);
// The lines of the text (CR LF, LF also accepted), each parsed.
QList<TKLClipboardInvoiceItem> ParseClipboardInvoiceItems(const QString &text);
// The valid lines in clipboard order.
QList<TKLClipboardInvoiceItem> ValidClipboardInvoiceItems(const QString &text);
bool HasValidClipboardInvoiceItem(const QString &text);
int CountClipboardInvoiceItems(const QString &text);

// "Es wurden keine gültigen Rechnungsposten in der Zwischenablage gefunden. ..."
QString KLClipboardNoItemsMessage();
// "Wollen Sie %d Rechnungsposten aus der Zwischenablage einfügen?"
QString KLClipboardPasteQuestion(int count);
inline constexpr char16_t KLClipboardPasteCaption[] = u"Einfügen aus Zwischenablage";

// ---- lines added to the list (in memory; the list is marked modified)

// Where a new line goes: an explicit line to insert after wins, then one to
// insert before; else directly after the focused root line (the tree passes
// the parent of a focused comment line), a title directly before it; with
// nothing focused before "Summe:" (at the end when there is none).
struct TKLInvoiceItemWhere {
    int focused = -1;
    int after = -1;
    int before = -1;
};
// The root index the new line takes.
int KLInvoiceItemInsertIndex(const TKLInvoiceItemListModel &model, TKLInvoiceItemType itemtype,
                             const TKLInvoiceItemWhere &where);

// A priced line with the key (empty: a new one), text, comment (a comment
// line under it), VAT rate (-1 or less: the default rate), quantity, unit
// price and date (day 0: today); unit, catalog item and category are none.
// Recalculated with renumbering; the root index of the new line.
int AddEmptyNodeItem(TKLInvoiceItemListModel &model, const TKLInvoiceItemWhere &where, const QString &key,
                     const QString &text, const QString &comment, double vatpercentage, double quantity,
                     Currency price, TDateTime itemdate);
// The names the line shows for its keys, read for a line that was not read
// with them: the unit's name, the category's name and colour and the catalog
// item's name (none: the main connection).
void KLInvoiceItemReadNames(TInvoiceItemRec &rec, TKLADConnection *adc = nullptr);
// A line of any item type with the masters' keys; a free text is multi-line.
int AddElementNodeItem(TKLInvoiceItemListModel &model, const TKLInvoiceItemWhere &where, TKLInvoiceItemType itemtype,
                       const QString &key, const QString &comment, const QString &text);
// Sets, replaces or (empty text) removes the comment line of an item.
void SetItemComment(TKLInvoiceItemListModel &model, int root, const QString &text);

// One line per live catalog item of the keys (";"-separated, in their
// order; keys without a row add nothing): text, VAT rate, quantity, price,
// number, comment (with its comment line), unit and category. Recalculated
// with renumbering and modified when any was added; the key of the last line.
bool AddInvoiceItemsFromCatalog(TKLInvoiceItemListModel &model, TKLADConnection &adc, const TKLInvoiceItemWhere &where,
                                const QString &catalogitem_nrs, QString &key);
// One line per project item of the keys: text, comment, price, quantity,
// date, unit, catalog item and category, its project and period. A
// billing-period item's price is the amount of the whole period: it becomes
// the line's total and the price per hour of its minutes. Its time entries
// are tied when the line is posted (not before: a list closed unsaved leaves
// them as they were). Recalculated with renumbering, modified.
bool AddInvoiceItemsFromProjectItems(TKLInvoiceItemListModel &model, TKLADConnection &adc,
                                     const TKLInvoiceItemWhere &where, const QString &projectitem_nrs, QString &key);

// Pastes the valid lines of the clipboard text after asking; none valid:
// the error message and false. The key of the last line added.
bool AddInvoiceItemsFromClipboard(TKLInvoiceItemListModel &model, const TKLInvoiceItemWhere &where,
                                  const QString &clipboardText, QString &key);

} // namespace kl
