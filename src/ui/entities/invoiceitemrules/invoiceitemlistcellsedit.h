#pragma once
// Editing the cells of the invoice item list in place, without widgets:
// which cell may be edited, which editor it gets, how a typed text changes
// the line (numbers in the user's format, dates, catalog numbers, categories
// and units looked up with bound values, the billing-period rules), and the
// copying of a catalog item into a line.

#include "invoiceitemlist.h"

#include <QString>

namespace kl {

class TKLADConnection;

// "\"%s\" ist kein gültiges Datum." and "Wert darf nicht unter 0 sein."
QString KLInvoiceItemInvalidDateMessage(const QString &text);
inline constexpr char16_t KLInvoiceItemNegativeMessage[] = u"Wert darf nicht unter 0 sein.";

// Whether the cell may be edited (OnEditing).
bool KLInvoiceItemCanEdit(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos, int column,
                          bool readOnly);

// The editor a cell gets. Titles, free texts and subtotals open their dialog.
enum class TKLInvoiceItemEditorKind : quint8 {
    None, ElementDialog, Date, CatalogButton, Text, CategoryCombo, UnitCombo, Number, Duration
};
struct TKLInvoiceItemEditor {
    TKLInvoiceItemEditorKind kind = TKLInvoiceItemEditorKind::None;
    int decimals = 2;       // number editors
    double value = 0;       // number editors: the starting value
    int minutes = 0;        // duration editors
    QString sql;            // combos: the statement, its key and text fields, the key selected
    QString keyField;
    QString textField;
    QString key;
};
TKLInvoiceItemEditor KLInvoiceItemEditorFor(const TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos,
                                            int column);

// "h:mm" or "h" as minutes; -1 when it is neither.
int KLInvoiceItemParseDuration(const QString &text);

// What a typed text did.
struct TKLInvoiceItemCellEdit {
    bool accepted = false;      // the line took the text (the model is modified)
    bool reopenEditor = false;  // refused: the model's InputMessage says why
    bool rowsChanged = false;   // a comment line came or went
};
// Takes the text into the cell (OnNewText): trailing line breaks removed,
// InputMessage cleared; refused texts leave the value and set InputMessage.
// The sums are recalculated without renumbering. The connection is needed
// for catalog numbers, categories and units (none: the main connection).
TKLInvoiceItemCellEdit KLInvoiceItemNewText(TKLInvoiceItemListModel &model, const TKLInvoiceItemPos &pos, int column,
                                            const QString &text, TKLADConnection *adc = nullptr);

// Copies the live catalog item into the item line at the root index: text,
// unit price, quantity (whole), amount, number, key, comment, unit (short
// name), category with colour. Modified, recalculated with renumbering;
// false when no live catalog item has the key.
bool ApplyCatalogItemToSelected(TKLInvoiceItemListModel &model, int root, const QString &catalogitem_nr,
                                TKLADConnection *adc = nullptr);

} // namespace kl
