#pragma once
// The invoice dialog ("Rechnung bearbeiten", "Neue Rechnung erstellen",
// "Rechnungsvorlage bearbeiten"): the head of one invoice or invoice template
// (client, project, recipient, number, dates, terms of payment, VAT switch,
// invoice type and down-payment chain, output type and e-invoice settings),
// its items in the invoice item list, the texts before and after the items,
// the user fields, the internal notes and the attachments. The dialog draws
// and wires only: the defaults, the terms of payment, the control state, the
// checks and the save live in ../invoiceeditrules (invoiceeditrules.h,
// invoiceterms.h).
//
// Printing, the exports, the payment reminder, the list of included time
// entries, the attachment preview and the clipboard watch are the dialog's
// output side (invoiceoutput*.cpp).

#include "kl_hook.h"

#include <QDate>
#include "kl_baseforms.h"
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;
class QWidget;

namespace kl {

class TKLContactPickerCombobox;
class TKLObjectInvoiceDB;
class TKLPickClient;
class TKLPickDate;
class TKLPickProject;
class TqvKLButtonReminder;
class TqvKLCollapsePanel;
class TqvKLCurrencyCombo;
class TqvKLFilePreview;
class TqvKLTreeDocuments;
class TqvKLLabelMessage;
class TqvKLMRUComboBox;
class TqvKLPrintTemplateCombo;
class TqvKLRichViewEdit;
class TqvKLTreeInvoiceItems;
class TqvKLUserdefinedFields;
class TqvWizardheader;

// What the opener is asked for besides the invoice key (in this order in the
// opener's parameter list).
struct TKLInvoiceEditOpen {
    QString client_nr;
    QString project_nr;
    bool FromProjectItems = false; // start by adding the open project items
    bool FromDateRange = false;    // start by adding a billing period
    QString quote_nr;              // make the new invoice from this quote
    bool NewDownPayment = false;   // a new first down-payment invoice
    bool Modal = false;
};

// The result of the dialog's last save (for the tests and the status).
struct TKLInvoiceSaveResult;

class TfrmInvoiceEdit : public TfrmKLBase {
    Q_OBJECT
public:
    explicit TfrmInvoiceEdit(QWidget *owner);
    ~TfrmInvoiceEdit() override;

    // The edited invoice (its record `fields`, the stored state
    // `fields_unmodified` and the e-invoice object `objErechnung`).
    TKLObjectInvoiceDB &Invoice() const;

    // Reads the invoice by key (empty: the current one again); false when it
    // cannot be read.
    bool LoadInvoice(const QString &invoice_nr);
    // The defaults of a new invoice.
    void InitNewInvoice(const QString &invoice_nr, const QString &client_nr, const QString &project_nr,
                        const QString &contact_nr, bool NewDownPayment);
    // Fills a new invoice from the quote (new key, the quote's head and live
    // items); the new key, empty when the quote cannot be read.
    QString LoadFromQuote(const QString &quote_nr, const QString &subject = QString());
    // The automatic filling after showing: 1 open project items, 2 a billing
    // period, 3 the source quote; 0 none.
    void SetAutoFill(int tag) { m_autoFillTag = tag; }
    int AutoFill() const { return m_autoFillTag; }
    void SetSourceQuote(const QString &quote_nr) { source_quote_nr = quote_nr; }
    // Fills the invoice's client, recipient and project where they are empty.
    void FillEmpty(const QString &client_nr, const QString &contact_nr, const QString &project_nr);
    // The e-invoice page is offered (off by default).
    bool ERechnungFieldsEnabled = false;
    // What the last save answered.
    const TKLInvoiceSaveResult &LastSave() const { return *m_lastSave; }

    // Invoice record to controls; with readItems the item list reads again.
    void DisplayInvoice(bool readItems);
    // Controls into the invoice record; true when it differs from the stored state.
    bool GatherInvoice();
    // The control state; Full also redoes the lock and the enabling of the
    // whole main panel and the button bar.
    void UpdateControls(bool Full = false);

    // The checks and the write; Silent asks no open-times question. False
    // when a check stopped it or a write failed (nothing written then).
    bool SaveInvoice(bool Silent);
    // The save of btnSave and btnOk (sender null: by code, silent). After a
    // successful save btnOk prints on close when asked and closes; btnSave
    // and code re-read the items. A failed save keeps the dialog open.
    void btnSaveClick(QObject *sender);
    // The three-way question before an action when something is modified;
    // false: go back (the action is abandoned).
    bool AskSaveBeforeAction(const QString &text);
    bool IsAnyModified() const;
    bool IsFinalPartial() const;

    // Handlers the tests drive as the controls do.
    void cbClientSelectionChanged();
    void cbProjectSelectionChanged();
    void cbPaymentTermsClick();
    void cbInvoicetypeChange();
    void cbInvoiceOutputTypeChange();
    void btnGetPrepaidClick();
    void btnMarkAsPayedClick();
    void btnLoadFromPredecessorClick();
    void btnReferencenumberCalcClick();
    void LoadPartialPayments();

    // ---- "Zuordnung"
    TqvKLCollapsePanel *paZuordnung = nullptr;
    TKLPickClient *cbClient = nullptr;
    TKLPickProject *cbProject = nullptr;
    QToolButton *btnClientEdit = nullptr;
    QToolButton *btnProjectEdit = nullptr;
    // ---- "Basisfelder"
    TqvKLCollapsePanel *paBasisfelder = nullptr;
    QLineEdit *edInvoiceNumber = nullptr;
    TKLPickDate *edInvoiceDate = nullptr;
    TKLPickDate *edPrintdate = nullptr;
    TqvKLMRUComboBox *cbPaymentTerms = nullptr;
    QToolButton *btnEditTermsOfPayment = nullptr;
    TKLPickDate *edDueDate = nullptr;
    TKLPickDate *edDatePayed = nullptr;
    TqvKLButtonReminder *btnReminder = nullptr;
    TKLPickDate *edInvoicePeriodStart = nullptr;
    TKLPickDate *edInvoicePeriodEnd = nullptr;
    QCheckBox *chkbxHasVAT = nullptr;
    QComboBox *cbInvoiceOutputType = nullptr;
    QWidget *paXRechnungType = nullptr;
    QComboBox *cbXRechnungType = nullptr;
    QWidget *paXRechnungVersion = nullptr;
    QComboBox *cbXRechnungVersion = nullptr;
    TKLContactPickerCombobox *cbRecepient = nullptr;
    QToolButton *btnEditContact = nullptr;
    QWidget *paInvoicetype = nullptr;
    QLabel *lbInvoicetype = nullptr;
    QComboBox *cbInvoicetype = nullptr;
    QWidget *paInvoicePredecessor = nullptr;
    QLabel *lbInvoicePredecessor = nullptr;
    QComboBox *cbInvoicePredecessor = nullptr;
    QToolButton *btnLoadFromPredecessor = nullptr;
    QWidget *paPredecessorOrderpos = nullptr;
    QLabel *lbPredecessorOrderpos = nullptr;
    QComboBox *cbPredecessor_orderpos = nullptr;
    // ---- "Zusatzfelder"
    TqvKLCollapsePanel *paZusatz = nullptr;
    QLineEdit *edInvoicename = nullptr;
    TqvKLPrintTemplateCombo *cbTemplates = nullptr;
    QToolButton *btnEditTemplate = nullptr; // output side: btnEditTemplateClick
    TqvKLCurrencyCombo *cbCurrency = nullptr;
    QLineEdit *edOrderNumber = nullptr;
    QSpinBox *edSkontoDays = nullptr;
    QDoubleSpinBox *edDiscountpercentage = nullptr;
    QDoubleSpinBox *edInvoicePaymentReceived = nullptr;
    QToolButton *btnMarkAsPayed = nullptr;
    QDoubleSpinBox *edSkontoPercentage = nullptr;
    QDoubleSpinBox *edInvoicePaymentPrepaid = nullptr;
    QToolButton *btnGetPrepaid = nullptr;
    QWidget *paReferencenumber = nullptr;
    QLineEdit *edReferencenumber = nullptr;
    QToolButton *btnReferencenumberCalc = nullptr;
    QWidget *paFrameContractnumber = nullptr;
    QLineEdit *edFrameContractnumber = nullptr;
    // ---- pages
    QTabWidget *pcItems = nullptr;
    QWidget *tsItems = nullptr;
    QToolBar *tbInvoiceItems = nullptr;
    TqvKLTreeInvoiceItems *vtvInvoiceItems = nullptr;
    TqvKLLabelMessage *lbMessage = nullptr;
    QWidget *paKeyHints = nullptr;
    TqvKLRichViewEdit *rvInvoiceCommentBefore = nullptr;
    QCheckBox *chkbxTextphraseBefore = nullptr;
    TqvKLRichViewEdit *rvInvoiceComment = nullptr;
    QCheckBox *chkbxTextphraseAfter = nullptr;
    QWidget *tsUserdefined = nullptr;
    TqvKLUserdefinedFields *Userdefs = nullptr;
    QWidget *tsNotes = nullptr;
    TqvKLRichViewEdit *rvComment = nullptr;
    // The attachments page "Anhänge": a splitter holding the document list's
    // place (left) and the preview panel (right); the output side puts the
    // list of the invoice's documents in and lets the preview follow it.
    QWidget *tsAttachments = nullptr;
    QSplitter *spPreview = nullptr;
    QWidget *paDocuments = nullptr;
    TqvKLFilePreview *paPreview = nullptr;
    TqvKLTreeDocuments *vtvDocuments = nullptr;
    QWidget *tsERechnung = nullptr;
    // ---- button bar
    TqvWizardheader *dialogheader = nullptr;
    QLabel *lbIsTemplate = nullptr;
    QToolButton *btnLock = nullptr;
    QPushButton *btnSendInvoiceReminder = nullptr; // output side: btnSendInvoiceReminderClick
    QCheckBox *chkbxPrintOnClose = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnHelp = nullptr;

    // ---- output side (invoiceoutput*.cpp)
    // Prints or exports the invoice (asking to save first); true when the
    // print or export reported success.
    bool PrintInvoice(bool preview, bool SendByEmail, bool PDFExport, bool SendToDatev, bool XRechnung);
    // The time-entry list of the invoice (asking to save first).
    void ShowTimestamps(bool readonly, const QDate &datefrom, const QDate &datetill);
    // The clipboard watch: from showing to the end of the dialog.
    void RegisterClipboardViewer();
    void UnregisterClipboardViewer();
    // The last clipboard text seen by the watch.
    QString OldClipboard;

Q_SIGNALS:
    // After a successful save (the key of the invoice).
    void InvoiceSaved(const QString &invoice_nr);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void done(int result) override;

    // ---- output side: one handler per action (invoiceoutput*.cpp)
    // A command of the item list was run (command number, key).
    virtual void vtvInvoiceItemsAfterExecuteCommand(int command, const QString &key);
    virtual void btnSendInvoiceReminderClick();
    virtual void btnEditTemplateClick();
    // The page control changed to the page of that index.
    virtual void pcItemsActiveChange(int index);
    // The clipboard changed (the watch's handler).
    virtual void ClipboardChanged();
    // Builds the attachments page's content (called once while building).
    virtual void BuildAttachmentsPage();
    // The focused document of the attachment list changed: to the preview.
    virtual void vtvDocumentsSelectionChanged();
    // The attachment list reads the invoice's documents.
    void ReadAttachments();

    // The dialog's state for the output side.
    bool NoEvents() const { return noevents; }
    bool IsDisplayingData() const { return m_displaying; }

private:
    void buildControls();
    void buildHeaderPanels(QWidget *main);
    void buildPages();
    void buildButtonBar(QWidget *bar);
    void wireControls();
    void edInvoiceNumberChange();
    void chkbxHasVATClick();
    void edDiscountpercentageChange();
    void edSkontoDaysChange();
    void edInvoicePaymentPrepaidChange();
    void btnLockClick();
    void btnCancelClick();
    void ReadPredecessorList(const QString &client_nr);
    void RebuildOrderposList();
    void applyCurrency(int lcid);
    void setHeader(const QString &title, const QString &text);
    void ReadDialogSettings();
    void WriteDialogSettings();
    // The three closing sections and the keys of their state.
    std::vector<std::pair<TqvKLCollapsePanel *, const char *>> collapseSettings() const;
    void AutoFillTimer();
    void vtvInvoiceItemsBeforeRead();
    bool isTemplate() const;
    bool ListHasPartialPayments() const;
    // the page "E-Rechnung" (invoiceediteinvoice.cpp)
    void buildERechnungPage();
    void displayERechnung();
    void gatherERechnung();
    void edEI_project_number_bt11Change();
    void btnErechnungGetFromKLInvoiceClick();
    std::vector<QWidget *> m_eInvoiceEdits;

    std::unique_ptr<TKLObjectInvoiceDB> objInvoice;
    std::unique_ptr<TKLInvoiceSaveResult> m_lastSave;
    QWidget *m_main = nullptr;
    int m_attachmentsIndex = -1;
    int m_eInvoiceIndex = -1;
    int m_currencyLcid = 0;
    QString m_proposedNumber;
    QString UnmodifiedData;
    bool FIsModified = false;
    bool m_displaying = false;
    bool noevents = true;
    bool HasFinalPartial = false;
    bool m_clipboardWatched = false;
    bool m_closing = false;
    int m_autoFillTag = 0;
    int m_loadedOrderpos = 1;
    int m_loadedInvoicetype = 0;
    QString source_quote_nr;
    QString m_title;
    QString m_titleText;
};

// The invoice dialog for an existing invoice (key set) or a new one (key
// empty: the new key is written back). True when a modal dialog was closed
// with OK; false otherwise (also for a dialog shown non-modally).
bool ShowInvoiceEdit(QWidget *owner, QString &invoice_nr, const QString &client_nr = QString(),
                     const QString &project_nr = QString(), bool FromProjectItems = false, bool FromDateRange = false,
                     const QString &quote_nr = QString(), bool NewDownPayment = false, bool Modal = false);
// An existing invoice, modal, nothing preset.
bool ShowInvoiceEditModal(QWidget *owner, QString &invoice_nr);

// The dialog as ShowInvoiceEdit prepares it, not shown (the view host and the
// tests show it themselves); null when the opener would end with false.
TfrmInvoiceEdit *KLCreateInvoiceEdit(QWidget *owner, QString &invoice_nr, const TKLInvoiceEditOpen &open);

// The opener the invoice list's commands take (TqvKLTreeInvoices::InvoiceEditOpener).
struct TKLInvoiceEditRequest;
std::function<bool(QWidget *, QString &, const TKLInvoiceEditRequest &)> KLInvoiceListEditOpener();

// Puts the dialog behind the openers of the invoice list, the quote list and
// dialog, the client list, the time-entry dialog and the payment reminder.
void KLInstallInvoiceEditDialog();

} // namespace kl
