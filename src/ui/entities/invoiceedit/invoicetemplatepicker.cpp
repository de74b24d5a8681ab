// The invoice-template picker over the invoice list.
#include "invoicetemplatepicker.h"

#include "invoiceedit.h"
#include "invoicelisttree.h"

#include "clientstreeopeners.h"
#include "guidkeys.h"
#include "itemcopies.h"
#include "klfuncs_log.h"

#include "kl_searchpicker.h"

#include <QLabel>
#include <QPushButton>

namespace kl {

// Sets up the invoice list inside the common picker frame. The settings key and object name are
// set before SetUpTree takes the list over, which keeps its settings apart from those of the
// normal invoice list.
TFrmQVKLPickerInvoiceTemplate::TFrmQVKLPickerInvoiceTemplate(QWidget *owner)
    : TFrmQVKLPickerBase(owner, klpdInvoiceTemplate)
{
    resize(760, 444);   // seven columns
    m_okAndHelpKeys = true;
    lbSearch->setStyleSheet(QStringLiteral("font-weight: bold;"));

    // the template list with the picker's own settings key and object name
    vtvInvoices = new TqvKLTreeInvoices(paContainer);
    vtvInvoices->setObjectName(QStringLiteral("vtvInvoices"));
    vtvInvoices->SetTreeGUID(QString::fromUtf16(KLInvoiceTemplatePickerTreeGuid));
    vtvInvoices->SetObjectname(QString::fromUtf16(KLInvoiceTemplatePickerObjectName));
    vtvInvoices->SetColumnsAvailable(KLInvoiceTemplatePickerColumns());
    vtvInvoices->SetReadOnly(true);
    vtvInvoices->SetDisplayDataWithoutMaster(true);
    vtvInvoices->SetFilterTemplate(klftOnlytemplates);
    SetUpTree(vtvInvoices);

    // the search field's button searches
    edSearch->SetShowButton(true);
    // A click reads the list again, and BeforeRead then passes the current search text to the
    // filter.
    edSearch->OnButtonClick = [this](QObject *) { Reread(); };
}

TFrmQVKLPickerInvoiceTemplate::~TFrmQVKLPickerInvoiceTemplate() = default;

// Runs before the first read: it only fills in key, filter and search text, and FirstRead does the
// reading.
void TFrmQVKLPickerInvoiceTemplate::Preset(const TKLInvoiceTemplatePickerArgs &args)
{
    SetHeader(args.title, args.headerText);
    // Setting the key and the text would otherwise count as user input and could start a read too
    // early.
    NoEvents = true;
    if (!args.invoice_nr.isEmpty())
        vtvInvoices->SetSelectedInvoice_Nr(args.invoice_nr);
    vtvInvoices->SetFilterTemplate(klftOnlytemplates);
    if (!args.searchText.isEmpty())
        edSearch->SetSearchtext(args.searchText);
    NoEvents = false;
}

void TFrmQVKLPickerInvoiceTemplate::TakeResult(TKLInvoiceTemplatePickerArgs &args) const
{
    args.invoice_nr = vtvInvoices->SelectedInvoice_Nr();
}

TqvKLCustomTree *TFrmQVKLPickerInvoiceTemplate::Tree() const { return vtvInvoices; }

int TFrmQVKLPickerInvoiceTemplate::CountedRows() const { return vtvInvoices->Count(); }

// Judges the selected row itself, so a row that is not a usable template does not enable the
// choice.
bool TFrmQVKLPickerInvoiceTemplate::ChoiceMade() const
{
    return KLInvoiceTemplatePickerChoiceMade(vtvInvoices->SelectedData());
}

void TFrmQVKLPickerInvoiceTemplate::BeforeRead()
{
    // templates only, whatever the list's stored settings say
    KLApplyInvoiceTemplatePickerFilters(vtvInvoices->View, edSearch->Searchtext());
}

// Initializes the list, reads it and only then updates the count and the OK button, because both
// depend on the rows read.
void TFrmQVKLPickerInvoiceTemplate::FirstRead()
{
    vtvInvoices->Initialize(0);
    // Selection changes during the read are ignored; the one update below covers them.
    NoEvents = true;
    vtvInvoices->Read();
    NoEvents = false;
    UpdateCountAndOk();
    edSearch->setFocus();
}

// Wraps the plain parameters into the argument structure and writes the key back only after OK.
bool ShowInvoiceTemplatePicker(QWidget *owner, QString &invoice_nr, const QString &searchText, const QString &title,
                               const QString &headerText)
{
    TKLInvoiceTemplatePickerArgs args{owner, invoice_nr, searchText, title, headerText};
    if (!ShowInvoiceTemplatePicker(args))
        return false;
    invoice_nr = args.invoice_nr;
    return true;
}

bool ShowInvoiceTemplatePicker(TKLInvoiceTemplatePickerArgs &args)
{
    // Checked before the dialog is built, so no list is read while the module is off.
    if (!KLPickerInvoiceModuleActive(KLPickerOwnerForm(args.owner)))
        return false;
    return KLRunPickerDialog<TFrmQVKLPickerInvoiceTemplate>(KLPickerOwnerForm(args.owner), args);
}

// Three steps that each end the whole with false: picking, copying and opening the copy for the
// client.
bool KLNewInvoiceFromTemplateForClient(QWidget *owner, const QString &client_nr)
{
    QString picked;
    // An accepted dialog without a well-formed key counts as nothing picked.
    if (!ShowInvoiceTemplatePicker(owner, picked) || !KLIsGuidKeyText(picked))
        return false;
    QString copy = CopyInvoice(picked);
    if (copy.isEmpty()) {
        WriteLog(QStringLiteral("Rechnung aus Vorlage: die Vorlage %1 wurde nicht kopiert").arg(picked));
        return false;
    }
    return ShowInvoiceEdit(owner, copy, client_nr, QString(), false, false, QString(), false, true);
}

// Fills each hook only while it is empty, so calling it twice changes nothing.
void KLInstallInvoiceTemplatePicker()
{
    if (!KLInvoiceTemplatePickHook().get())
        KLInvoiceTemplatePickHook().set(
            [](QWidget *owner, QString &invoice_nr) { return ShowInvoiceTemplatePicker(owner, invoice_nr); });
    if (!KLClientInvoiceFromTemplateHook().get())
        KLClientInvoiceFromTemplateHook().set(
            [](QWidget *owner, const QString &client_nr) { return KLNewInvoiceFromTemplateForClient(owner, client_nr); });
}

} // namespace kl
