// The invoice dialog's output side: printing and the exports, the item
// list's output commands, the included and open time entries, the payment
// reminder, the template designer, the attachment list with its preview and the clipboard
// watch. What is passed and what follows the result are the headless rules
// of invoiceoutput.h; here the dialog's controls are read and set.
#include "invoiceedit.h"

#include "invoiceattachmentspreview.h"
#include "invoiceitemadd.h"
#include "invoiceitemlisttree.h"
#include "invoiceitemopentimes.h"
#include "invoiceoutput.h"
#include "invoiceoutputclipboard.h"
#include "invoicereminderdialog.h"

#include "documentlisttree.h"
#include "einvoiceexport.h"
#include "kl_clock.h"
#include "kl_pickdate.h"
#include "kl_printtemplatecombo.h"
#include "klentities.h"
#include "reporttemplates.h"
#include "timestampslist.h"

#include <QApplication>
#include <QComboBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl {

namespace {

// The dialog keeps the watcher as a named child, so creation and lookup must use this same name.
const QString kClipboardWatcherName = QStringLiteral("ClipboardWatcher");
// The attachment list keeps its columns and views under its own key.
constexpr char16_t kInvoiceDocumentsTreeGuid[] = u"{63A40E6A-98B8-4B84-BCF3-DDB23EBAB76C}";

// An invalid date becomes 0: the command that shows the times passes two empty dates, and the list
// then gets 0 for both ends.
TDateTime dayOf(const QDate &date) { return date.isValid() ? TDateTime::fromQDate(date) : TDateTime(0); }

} // namespace

// Searches the whole child tree, because the splitter and not the dialog is the preview's parent.
TKLInvoiceAttachmentPreview *KLInvoiceEditAttachmentPreview(TfrmInvoiceEdit *dialog)
{
    return dialog ? dialog->findChild<TKLInvoiceAttachmentPreview *>(QStringLiteral("paAttachmentPreview")) : nullptr;
}

TKLInvoiceClipboardWatcher *KLInvoiceEditClipboardWatcher(TfrmInvoiceEdit *dialog)
{
    // A direct child is enough here: RegisterClipboardViewer creates the watcher with the dialog
    // as its parent.
    return dialog ? dialog->findChild<TKLInvoiceClipboardWatcher *>(kClipboardWatcherName, Qt::FindDirectChildrenOnly)
                  : nullptr;
}

// Collects the print state from the controls, runs the output and then applies the print date
// rule. The result is that of the output, whether or not a save follows it.
bool TfrmInvoiceEdit::PrintInvoice(bool preview, bool SendByEmail, bool PDFExport, bool SendToDatev, bool XRechnung)
{
    // Has to come before the state is read, so that the output starts from the invoice as it
    // stands after the question. A refusal ends here with the print date untouched.
    if (!AskSaveBeforeAction(KLInvoiceAskSaveBeforePreview()))
        return false;
    const TKLInvoiceData &r = Invoice().fields;
    TKLInvoiceDialogPrintState state;
    state.outputType = TKLInvoiceOutputType(r.invoiceoutputtype);
    state.templatename = cbTemplates->currentText();
    state.columnParams = vtvInvoiceItems->GenerateColumnParams();
    state.printTimestampList = vtvInvoiceItems->OptionsExt().contains(kloeiiPrintTimestamplist);
    state.hasDiscount = vtvInvoiceItems->HasDiscount();
    state.hasDownpaymentPrice = vtvInvoiceItems->HasDownpaymentPrice();
    const TKLInvoicePrintFlags flags{preview, SendByEmail, PDFExport, SendToDatev, XRechnung};
    const bool outcome = KLInvoiceDialogOutput(this, r.invoice_nr, state, flags);
    // One rule yields both the new print date and whether to save, from the outcome, the preview
    // flag, the date in the field and today.
    const TKLInvoicePrintDateStep step =
        KLInvoicePrintDateAfterOutput(outcome, preview, edPrintdate->Date(), Today());
    // The date goes into the field before the save below, which would otherwise run with the old
    // one.
    if (outcome)
        edPrintdate->setDate(step.printDate);
    if (step.save)
        btnSaveClick(nullptr);
    return outcome;
}

// Lists the times of this one invoice; the two empty strings leave project and task open.
void TfrmInvoiceEdit::ShowTimestamps(bool readonly, const QDate &datefrom, const QDate &datetill)
{
    if (!AskSaveBeforeAction(KLInvoiceAskSaveBeforeTimes()))
        return;
    const TKLInvoiceData &r = Invoice().fields;
    ShowTimestampsList(this, r.invoice_nr, r.client_nr, QString(), QString(), readonly, dayOf(datefrom),
                       dayOf(datetill), klfstsAll, klfbaAll);
}

// Translates a command of the item list into one of the dialog's own outputs; which one is decided
// by KLInvoiceItemCommandOutput.
void TfrmInvoiceEdit::vtvInvoiceItemsAfterExecuteCommand(int command, const QString &key)
{
    Q_UNUSED(key);
    // Taken from the combo box, not from the record. The comparison works because the box lists
    // its entries in the order of the output type values.
    const bool comboXRechnung = cbInvoiceOutputType->currentIndex() == int(kliotXRechnung);
    const TKLInvoiceItemCommandOutput out = KLInvoiceItemCommandOutput(command, comboXRechnung);
    const TKLInvoicePrintFlags &f = out.flags;
    switch (out.action) {
    case TKLInvoiceItemCommandAction::None: break;
    case TKLInvoiceItemCommandAction::ShowTimes: ShowTimestamps(true, QDate(), QDate()); break;
    case TKLInvoiceItemCommandAction::ShowOpenTimes: {
        const TInvoiceItemRec *row = vtvInvoiceItems->SelectedData();
        if (!row)
            break;
        // A copy, because the row points into the list's data, which is read again below while the
        // item's key is still needed for the rebuild.
        const TInvoiceItemRec selected = *row;
        ShowTimestampsList(this, QString(), Invoice().fields.client_nr, selected.daterange_project_nr,
                           selected.daterange_todo_nr, false, selected.daterange_from, selected.daterange_till,
                           klfstsNotAccounted, klfbaAll);
        // the preview of the open times again; the list's own lines stay
        readOpenTimes(vtvInvoiceItems->ItemModel());
        // Passing the item's key lets the rebuild refer to the row the command was given on.
        vtvInvoiceItems->RebuildNodes(selected.invoiceitem_nr);
        break;
    }
    case TKLInvoiceItemCommandAction::Print:
        PrintInvoice(f.preview, f.SendByEmail, f.PDFExport, f.SendToDatev, f.XRechnung);
        break;
    case TKLInvoiceItemCommandAction::ExportXRechnung: {
        // The order matters: the save question comes first, and KLInvoiceMayOutput is asked only
        // when that was answered with going on.
        if (!AskSaveBeforeAction(KLInvoiceAskSaveBeforePreview()) || !KLInvoiceMayOutput())
            break;
        QString fileName;
        ExportInvoiceXRechnung(this, Invoice().fields.invoice_nr, QString(), fileName, true, false);
        break;
    }
    }
}

void TfrmInvoiceEdit::btnSendInvoiceReminderClick()
{
    // The reminder editor gets just the invoice's key, so pending changes are settled before it
    // opens.
    if (!AskSaveBeforeAction(KLInvoiceAskSaveBeforeReminder()))
        return;
    QString reminder_nr;
    ShowInvoiceReminderEdit(this, reminder_nr, Invoice().fields.invoice_nr);
}

void TfrmInvoiceEdit::btnEditTemplateClick()
{
    // Keeps a second click from starting the designer again while the call runs.
    btnEditTemplate->setEnabled(false);
    EditReportTemplate(this, cbTemplates->currentText());
    btnEditTemplate->setEnabled(true);
}

// Refreshes the controls on a page change and reads the documents when the attachments page is the
// one shown, so they are read on each switch to it.
void TfrmInvoiceEdit::pcItemsActiveChange(int index)
{
    // Page changes made while the dialog is being filled, or before it has an invoice, must not
    // read anything.
    if (NoEvents() || !objInvoice)
        return;
    pcItems->update();
    UpdateControls();
    if (index == m_attachmentsIndex)
        ReadAttachments();
}

void TfrmInvoiceEdit::ClipboardChanged()
{
    if (TKLInvoiceClipboardWatcher *watcher = KLInvoiceEditClipboardWatcher(this))
        watcher->ClipboardChanged();
}

// Creates the watcher on the first call and uses it again later, so the callbacks are set once.
// The callbacks hold the dialog's pointer, which works because the watcher is its child and goes
// with it.
void TfrmInvoiceEdit::RegisterClipboardViewer()
{
    TKLInvoiceClipboardWatcher *watcher = KLInvoiceEditClipboardWatcher(this);
    if (!watcher) {
        watcher = new TKLInvoiceClipboardWatcher(this);
        watcher->setObjectName(kClipboardWatcherName);
        watcher->NoEvents = [this] { return NoEvents(); };
        watcher->OnItemsOffered = [this] {
            // Stored first, since the paste below takes the items from this member.
            OldClipboard = KLInvoiceEditClipboardWatcher(this)->OldClipboard();
            QApplication::setActiveWindow(this);
            raise();
            activateWindow();
            // the item list pastes the copied items, asking first
            TKLInvoiceItemListModel &model = vtvInvoiceItems->ItemModel();
            // The paste position is the top-level row above or at the focused node.
            TKLInvoiceItemWhere where;
            where.focused = vtvInvoiceItems->PosOf(vtvInvoiceItems->FocusedNode()).root;
            QString added;
            // Only when items were really added are the nodes rebuilt, with the key handed back in
            // added.
            if (AddInvoiceItemsFromClipboard(model, where, OldClipboard, added)) {
                vtvInvoiceItems->RebuildNodes(added);
                UpdateControls();
            }
        };
    }
    watcher->RegisterClipboardViewer();
    // Taken from the watcher and not set to true, because without a clipboard no connection comes
    // about.
    m_clipboardWatched = watcher->Registered();
}

// The watcher itself stays as a child, so a later registration just joins the signal again.
void TfrmInvoiceEdit::UnregisterClipboardViewer()
{
    if (TKLInvoiceClipboardWatcher *watcher = KLInvoiceEditClipboardWatcher(this))
        watcher->UnregisterClipboardViewer();
    m_clipboardWatched = false;
}

// Replaces the placeholders of the form by the real preview and document list. It must run before
// ReadAttachments, which does nothing while vtvDocuments is null.
void TfrmInvoiceEdit::BuildAttachmentsPage()
{
    // the picture view and the file preview panel in the preview's place
    auto *preview = new TKLInvoiceAttachmentPreview;
    preview->setObjectName(QStringLiteral("paAttachmentPreview"));
    const int at = spPreview->indexOf(paPreview);
    if (at >= 0) {
        // The splitter gives up the replaced widget without a parent, so it has to be deleted
        // here.
        QWidget *old = spPreview->replaceWidget(at, preview);
        delete old;
    } else {
        spPreview->addWidget(preview);
    }
    // The old pointer would refer to the deleted panel.
    paPreview = preview->FPreview;
    // the invoice's documents (their links to this invoice) in the list's place
    auto *layout = new QVBoxLayout(paDocuments);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *pane = KLCreateDocumentListPane(paDocuments);
    layout->addWidget(pane);
    vtvDocuments = KLDocumentListTreeOf(pane);
    vtvDocuments->setObjectName(QStringLiteral("Dokumente"));
    vtvDocuments->SetTreeGUID(QString::fromUtf16(kInvoiceDocumentsTreeGuid));
    vtvDocuments->View.MasterTablename = QStringLiteral("invoices");
    // Links a change in the list to vtvDocumentsSelectionChanged, which finds the preview by its
    // object name.
    vtvDocuments->PreviewDocumentSetter = [this](QWidget *, const QString &) { vtvDocumentsSelectionChanged(); };
    KLAttachDocumentPreview(vtvDocuments, spPreview, preview);
}

void TfrmInvoiceEdit::vtvDocumentsSelectionChanged()
{
    if (TKLInvoiceAttachmentPreview *preview = KLInvoiceEditAttachmentPreview(this))
        preview->SelectionChanged(vtvDocuments->SelectedData());
}

void TfrmInvoiceEdit::ReadAttachments()
{
    if (!vtvDocuments || !objInvoice)
        return;
    // Together with the table name set in BuildAttachmentsPage this limits the list to the current
    // invoice's documents.
    vtvDocuments->View.MasterObject_Nr = Invoice().fields.invoice_nr;
    // The selected key is handed over so that the same document can be selected after reading.
    vtvDocuments->Read(vtvDocuments->SelectedDocument_Nr());
}

} // namespace kl
