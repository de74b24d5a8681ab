#pragma once
// The rules of the invoice-template picker that need no widget: the settings
// key, object name and columns of its list, the filters its list reads with and when
// "&Ok" may close it. Its fixed texts (header, search label, count line, help
// page) are those of its picker kind (kl_pickerdialogrules.h).

#include "invoicelisttypes.h"

#include "treerecords_clients.h"

#include <QString>
class QWidget;

namespace kl {

// The template list of the picker: its settings key and object name.
inline constexpr char16_t KLInvoiceTemplatePickerTreeGuid[] = u"{346EAA40-9F09-4C4E-A7D5-8FB56C1F7E57}";
inline constexpr char16_t KLInvoiceTemplatePickerObjectName[] = u"Rechnungsvorlagen";

// Subject, number, client, amounts and creation date.
TqvKLTreeInvoicesColumns KLInvoiceTemplatePickerColumns();

// What the opener is given and gives back.
struct TKLInvoiceTemplatePickerArgs {
    QWidget *owner = nullptr;
    QString invoice_nr;    // in: preset (selected when listed); out: the choice after OK
    QString searchText;
    QString title;         // empty: "Rechnungsvorlage wählen"
    QString headerText;    // empty: the default text
};

// The filters of the list before each read: templates only, every state,
// the search text as a part of the number when it is a number (whole or
// decimal), else as the text filter.
void KLApplyInvoiceTemplatePickerFilters(TKLInvoicesFilter &view, const QString &searchText);

// "&Ok" may close the picker: the focused node is an invoice with a key.
bool KLInvoiceTemplatePickerChoiceMade(const TInvoiceRec *focused);

} // namespace kl
