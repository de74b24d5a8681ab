#pragma once
// The invoice-template picker: one invoice template chosen from the invoice
// list restricted to templates, with a search text (a number: a part of the
// invoice number; any other text: the subject), the count line and OK,
// Cancel and Help. Its rules are the headless ones of
// invoicetemplatepickerrules.h; the frame (header, search field, buttons,
// keys, position) is that of the other picker dialogs.

#include "invoicetemplatepickerrules.h"
#include "kl_pickerdialogs.h"

namespace kl {

class TqvKLTreeInvoices;

class TFrmQVKLPickerInvoiceTemplate : public TFrmQVKLPickerBase {
public:
    explicit TFrmQVKLPickerInvoiceTemplate(QWidget *owner);
    ~TFrmQVKLPickerInvoiceTemplate() override;

    // Header, preset key and search text.
    void Preset(const TKLInvoiceTemplatePickerArgs &args);
    // The selected template's key after OK.
    void TakeResult(TKLInvoiceTemplatePickerArgs &args) const;

    TqvKLTreeInvoices *vtvInvoices = nullptr;

protected:
    TqvKLCustomTree *Tree() const override;
    // The templates listed (groups and the footer do not count).
    int CountedRows() const override;
    bool ChoiceMade() const override;
    void BeforeRead() override;
    void FirstRead() override;
};

// The opener: the owner (the active form when none is given), the template
// key (in: preselected; out: the choice), the search text, the title and the
// header text (each may be empty). With the invoice module off a message and
// false; else the dialog preset, read and run modally; true on OK with the
// chosen key written back. Cancel leaves the key as it was.
bool ShowInvoiceTemplatePicker(QWidget *owner, QString &invoice_nr, const QString &searchText = QString(),
                               const QString &title = QString(), const QString &headerText = QString());
bool ShowInvoiceTemplatePicker(TKLInvoiceTemplatePickerArgs &args);

// The client list's "Rechnung aus Vorlage": a template picked, copied into a
// new invoice and opened for the client in the invoice dialog (modal); false
// when nothing was picked or copied, else the dialog's answer.
bool KLNewInvoiceFromTemplateForClient(QWidget *owner, const QString &client_nr);

// Puts the picker behind the invoice list's "Neu aus Vorlage" and the client
// list's "Rechnung aus Vorlage" (slots left as they are when set).
void KLInstallInvoiceTemplatePicker();

} // namespace kl
