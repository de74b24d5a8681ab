#pragma once
// The payment reminder dialog ("Zahlungserinnerung"): one reminder of an
// invoice with level, fee, due and print dates, template and comment, the
// invoice's figures beside it, the follow-up reminder and the outputs of the
// reminder letter. The dialog only draws and wires: the proposal, the state of
// the controls, the save and the questions live in
// ../invoicerules/invoicereminderedit.h.

#include "invoicereminderedit.h"
#include "kl_baseforms.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QToolButton;

namespace kl {

class TKLPickClient;
class TqvKLLabelCurrency;
class TKLPickDate;
class TKLPickInvoice;
class TqvKLButtonReminder;
class TqvKLMemo;
class TqvKLPrintTemplateCombo;

class TfrmInvoiceReminderEdit : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmInvoiceReminderEdit(QWidget *owner);
    ~TfrmInvoiceReminderEdit() override;

    TKLPickClient *cbClient = nullptr;               // the invoice's client, disabled
    QToolButton *btnClientEdit = nullptr;            // "Kunde öffnen"
    TKLPickInvoice *cbInvoice = nullptr;
    QToolButton *btnEditInvoice = nullptr;           // "Rechnung öffnen"
    TqvKLPrintTemplateCombo *cbTemplates = nullptr;  // "&Vorlage"
    QToolButton *btnEditTemplate = nullptr;          // "Rechnungsvorlage bearbeiten"
    QLineEdit *edInvoiceTotal = nullptr;             // "Rechnungsbetrag"
    QLineEdit *edInvoicePaymentReceived = nullptr;   // "Bezahlt"
    QLineEdit *edInvoicePaymentLeft = nullptr;       // "Offener Betrag"
    QLineEdit *edInvoiceDueDate = nullptr;           // "Rech. war fällig am"
    QComboBox *cbReminderlevel = nullptr;            // "Mahnstufe"
    QLineEdit *edReminderfee = nullptr;              // "Mahngebühr"
    TKLPickDate *edDueDate = nullptr;                // "Erinnerung wird fällig am"
    TKLPickDate *edDateSent = nullptr;               // "Erinnerung gesendet am"
    TqvKLButtonReminder *btnReminder = nullptr;
    QSplitter *spComment = nullptr;                  // drags the comment box's height
    QGroupBox *gbComment = nullptr;                  // "Kommentar"
    TqvKLMemo *memInvoiceComment = nullptr;
    QCheckBox *chkbxAddTextphrase = nullptr;         // " Als Textbaustein aufnehmen"
    QPushButton *btnPreview = nullptr;               // "Vorschau der Zahlungserinnerung"
    QPushButton *btnPDFExport = nullptr;             // "PDF-Export"
    QCheckBox *chkbxPrintOnClose = nullptr;          // "Erinnerung senden beim Schließen"

    TKLObjectInvoiceReminderDB &Reminder() { return *static_cast<TKLObjectInvoiceReminderDB *>(Object()); }
    const TKLInvoiceReminderEditState &State() const { return m_state; }
    const TKLInvoiceReminderSaveResult &LastSave() const { return m_lastSave; }
    TKLInvoiceReminderEditValues Values() const;

    // The opener's steps: the stored reminder (false when it cannot be read)
    // or a new one under the key for the invoice.
    bool LoadReminder(const QString &invoicereminder_nr);
    void NewReminder(const QString &invoicereminder_nr, const QString &invoice_nr);
    // The error when the template list stayed empty; true when it was shown.
    bool ReportMissingTemplates();

    bool SaveObject() override;
    void RefreshModifiedState() override;
    // "&Speichern" and the save-only button: saves; "&Speichern" then prints
    // when "Erinnerung senden beim Schließen" is ticked and closes.
    void SaveClicked(QObject *sender);
    // The reminder letter's output; true when output happened.
    bool PrintInvoiceReminder(TKLInvoiceReminderOutput output);

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void invoiceChanged();
    void levelChanged(int level);
    void feeEdited();
    void setCurrencyLcid(int lcid);
    void setHeader(bool isNew);

    TKLInvoiceReminderEditState m_state;
    TKLInvoiceReminderSaveResult m_lastSave;
    TKLInvoiceReminderInvoice m_invoice;
    QList<TqvKLLabelCurrency *> m_currencyLabels;
    int m_commentHeight = 150;   // the user's height of the comment box
    bool m_commentPlaced = false;
    Currency m_fee = 0;
    int m_currencyLcid = 0;
    bool m_isNew = false;
    bool m_noEvents = true;
    bool m_closing = false;
};

// Opens the payment reminder dialog modally for the reminder of the key, or
// with an empty key for a new reminder of the invoice: a fresh key is written
// into `invoicereminder_nr` before the dialog shows. False at once without
// "Preise sichtbar", and when the reminder cannot be read; true when closed by
// "&Speichern".
bool ShowInvoiceReminderEdit(QWidget *owner, QString &invoicereminder_nr, const QString &invoice_nr);

} // namespace kl
