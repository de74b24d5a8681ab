#pragma once
// The quote dialog ("Angebot"): the head of one quote (client, recipient,
// project, number, subject, dates, state, probability, discount, VAT,
// currency, delivery terms, print template, lock), its items in the quote
// items list, the texts before and after the items and the user fields. The
// dialog draws and wires only: defaults, checks, state and lock rules,
// enabling and the save live in ../quoterules (quotedialogrules.h).

#include "kl_baseforms.h"
#include "kl_hook.h"
#include "quotecommands.h"
#include "quotedialogrules.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace kl {

class TKLContactPickerCombobox;
class TKLObjectQuoteDB;
class TKLPickClient;
class TKLPickDate;
class TKLPickProject;
class TqvKLButtonReminder;
class TqvKLCollapsePanel;
class TqvKLMRUComboBox;
class TqvKLCurrencyCombo;
class TqvKLLabelMessage;
class TqvKLPrintTemplateCombo;
class TqvKLRichViewEdit;
class TqvKLTreeQuoteItems;
class TqvKLUserdefinedFields;

// "Rechnung erzeugen": the invoice dialog for a new invoice made from the
// quote (in/out the invoice key, the client, the quote); true when saved.
// Empty until the invoice dialog is there: the button then only logs.
using TKLQuoteInvoiceOpener =
    std::function<bool(QWidget *owner, QString &invoice_nr, const QString &client_nr, const QString &quote_nr)>;
THookSlot<TKLQuoteInvoiceOpener> &KLQuoteInvoiceOpenerHook();

// The quote's own print: KLPrintQuoteReportHook (quotecommands.h).

class TfrmQuoteEdit : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmQuoteEdit(QWidget *owner);
    ~TfrmQuoteEdit() override;

    TKLObjectQuoteDB &Quote() const;

    // An existing quote (false when it cannot be read); a new one.
    bool LoadQuote(const QString &quote_nr);
    void InitNewQuote(const QString &quote_nr, const QString &client_nr, const QString &contact_nr,
                      const QString &project_nr);
    // Fills the quote's client, recipient and project where they are empty.
    void FillEmpty(const QString &client_nr, const QString &contact_nr, const QString &project_nr);
    // With the add-from-project flag: items from the project right after showing.
    void SetAddFromProject(bool on) { m_addFromProject = on; }

    // The save of the buttons: checks, number, quote and items; true when written.
    bool SaveQuote();
    // The dialog or its items differ from the stored quote.
    bool IsModified() const;
    void Displaystatus();
    // The convert buttons' work (also for the tests).
    void ConvertToInvoice();
    void ConvertToProject();
    // The three-way question before converting or printing; false: go back.
    bool AskSaveBeforeAction(const QString &text);

    // Head
    TKLPickClient *cbClient = nullptr;
    TKLPickProject *cbProject = nullptr;
    QToolButton *btnClientEdit = nullptr;
    QToolButton *btnProjectEdit = nullptr;
    TqvKLCollapsePanel *paZuordnung = nullptr;
    QLineEdit *edQuotename = nullptr;
    QLineEdit *edQuoteNumber = nullptr;
    TKLPickDate *edQuoteDate = nullptr;
    TKLContactPickerCombobox *cbRecepient = nullptr;
    QToolButton *btnEditContact = nullptr;
    TKLPickDate *edDueDate = nullptr;
    TqvKLButtonReminder *btnReminder = nullptr;
    TKLPickDate *edPrintdate = nullptr;
    TKLPickDate *edDateAccepted = nullptr;
    TqvKLMRUComboBox *cbDeliveryTerms = nullptr;
    QToolButton *btnEditTermsOfPayment = nullptr;
    QComboBox *cbState = nullptr;
    QSpinBox *edProbability = nullptr;
    QDoubleSpinBox *edDiscountpercentage = nullptr;
    QCheckBox *chkbxHasVAT = nullptr;
    TqvKLCurrencyCombo *cbCurrency = nullptr;
    TqvKLPrintTemplateCombo *cbTemplates = nullptr;
    QToolButton *btnEditTemplate = nullptr;
    QLabel *lbIsTemplate = nullptr;
    QToolButton *btnLock = nullptr;
    QToolButton *btnConvertToInvoice = nullptr;
    QToolButton *btnConvertToProject = nullptr;
    QCheckBox *chkbxPrintOnClose = nullptr;
    // Pages
    QTabWidget *pcItems = nullptr;
    TqvKLTreeQuoteItems *vtvQuoteItems = nullptr;
    TqvKLLabelMessage *lbMessage = nullptr;
    QWidget *paKeyHints = nullptr;
    QLabel *lbKeyHints = nullptr;
    TqvKLRichViewEdit *rvQuoteCommentBefore = nullptr;
    TqvKLRichViewEdit *rvQuoteComment = nullptr;
    TqvKLUserdefinedFields *Userdefs = nullptr;

    // What the last save answered (for the tests and the status).
    const TKLQuoteSaveResult &LastSave() const { return m_lastSave; }

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;
    bool SaveObject() override;
    void RefreshModifiedState() override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildControls();
    void writeSettings();
    void changed();
    void clientChanged();
    void projectChanged();
    void stateChosen();
    void vatToggled();
    void applyCurrency(int lcid);
    void setHeader(bool isNew);
    bool isTemplate() const;
    void PrintQuote(bool preview, bool pdf, bool email);

    bool m_noEvents = true;
    bool m_addFromProject = false;
    bool m_closing = false;
    QString m_proposedNumber;
    QString m_title;
    TKLQuoteSaveResult m_lastSave;
};

// Opens the dialog for an existing quote (key set) or a new one (key empty:
// the new key is returned); with addFromProject the items of the project are
// added right after showing. True when a modal dialog was closed with OK; a
// modeless one gives false at once.
bool ShowQuoteEdit(QWidget *owner, QString &quote_nr, const QString &client_nr = QString(), bool forceModal = false,
                   bool addFromProject = false, const QString &project_nr = QString());
bool ShowQuoteEditModal(QWidget *owner, QString &quote_nr);

// The dialog as ShowQuoteEdit prepares it, not shown (the view host and the
// tests show it themselves); null when the opener would end with false.
TfrmQuoteEdit *KLCreateQuoteEdit(QWidget *owner, QString &quote_nr, const QString &client_nr = QString(),
                                 bool addFromProject = false, const QString &project_nr = QString());

} // namespace kl
