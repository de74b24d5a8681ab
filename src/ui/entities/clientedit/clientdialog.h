#pragma once
// The client dialog: one client with its name, number, colour and active
// flag on top and a page control below, whose pages "Allgemein" and "Zusatz"
// hold the base data; the other pages (contacts, notes, projects, ...) are in
// place and reached through the page-change rule, their lists come later.
// The dialog only draws and wires: the proposal of a new client, the state of
// the controls, the checks and the save (categories and client in one
// transaction) live in ../clienteditrules/clientdialogrules.h.

#include "clientdialogrules.h"
#include "kl_baseforms.h"
#include "kl_hook.h"

#include <QString>

#include <functional>

class QCheckBox;
class QDateEdit;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QComboBox;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QPushButton;
class QWidget;

namespace kl {

class TKLContactPickerCombobox;
class TKLPricetablePickerCombobox;
class TKLWorkgroupPickerCombobox;
class TqvColorPickerButton;
class TqvKLButtonSecuritylevel;
class TqvKLCurrencyCombo;
class TqvKLMemo;
class TqvKLMRUComboBox;
class TqvKLUserdefinedFields;
class TKLObjectClientDB;

// "Ansprechpartner hinzufügen": a new contact of the client; true with its key
// when it was saved. The button stays hidden while the slot is empty (the
// contact dialog fills it).
using TKLClientDialogContactAdd = std::function<bool(QWidget *owner, const QString &client_nr, QString &contact_nr)>;
THookSlot<TKLClientDialogContactAdd> &KLClientDialogContactAddHook();

// The pages of the page control, in their order.
enum TKLClientDialogPage : int {
    klcpContacts = 0, klcpNotes, klcpProjects, klcpTodos, klcpTimes, klcpHistory, klcpDocuments,
    klcpProjectItems, klcpInvoices, klcpQuotes, klcpCTI, klcpGeneral, klcpAdditional, klcpOverview,
    klcpContingents, klcpPageCount
};

class TfrmClientEdit : public TfrmKLBaseDBObject {
    Q_OBJECT
public:
    explicit TfrmClientEdit(QWidget *owner);
    ~TfrmClientEdit() override;

    // The opener's steps: a new client under the key (a new GUID written into
    // an empty key), or the stored client (false when it cannot be read).
    void InitNewClient(QString &key);
    bool LoadClient(const QString &key);

    // The page to open on instead of the user's last one (-1: that one).
    void SetRequestedPage(int page) { m_requestedPage = page; }

    TKLObjectClientDB &Client() const;
    bool IsNew() const { return m_isNew; }
    bool ClientCategoriesHaveChanged() const { return m_categoriesChanged; }
    // What the last save did (its checks and its write).
    const TKLClientSaveOutcome &LastSave() const { return m_lastSave; }
    // The state the controls were given last.
    const TKLClientDialogStatus &Status() const { return m_status; }

    // top
    QLineEdit *edClientname = nullptr;
    QLineEdit *edClientid = nullptr;
    TqvColorPickerButton *cbColor = nullptr;
    QCheckBox *chkbxActive = nullptr;
    QTabWidget *pc = nullptr;
    QLabel *lbHint = nullptr;
    // Allgemein
    TqvKLMemo *memInfo = nullptr;
    QLineEdit *edKeywords = nullptr;
    QListWidget *lvClientCategories = nullptr;
    QToolButton *btnCategoryNew = nullptr;
    QToolButton *btnCategoryEdit = nullptr;
    QToolButton *btnCategoryDelete = nullptr;
    TKLWorkgroupPickerCombobox *cbCreatedWorkgroup = nullptr;
    TqvKLButtonSecuritylevel *cbSecuritylevel = nullptr;
    TqvKLUserdefinedFields *Userdefs = nullptr;
    // Zusatz
    QLineEdit *edVATId = nullptr;
    QLineEdit *edClientRef = nullptr;
    QCheckBox *chkbxHasVAT = nullptr;
    TqvKLMRUComboBox *cbPaymentTerms = nullptr;
    QDoubleSpinBox *edDiscountPercentage = nullptr;
    TqvKLCurrencyCombo *cbCurrency = nullptr;
    TKLPricetablePickerCombobox *cbPricetable = nullptr;
    QSpinBox *edAbrechnungseinheit = nullptr;
    QDoubleSpinBox *edPreisProEinheit = nullptr;
    QWidget *paPricePerUnit = nullptr;
    QLineEdit *edCreditorRef = nullptr;
    QComboBox *cbRelationState = nullptr;
    QDateEdit *edRelationStateDate = nullptr;
    TqvKLMemo *memRelationComment = nullptr;
    QLineEdit *edIBAN = nullptr;
    QLineEdit *edBIC = nullptr;
    QLineEdit *edLeitwegID = nullptr;
    // Kontakte, Telefonie
    TKLContactPickerCombobox *cbMaincontact = nullptr;
    QPushButton *btnContactAdd = nullptr;
    QPushButton *btnEditContact = nullptr;
    QCheckBox *chkbxCTIIncomingActive = nullptr;
    QCheckBox *chkbxCTIOutgoingActive = nullptr;

    bool LoadObject(const QString &key) override;
    bool SaveObject() override;
    void RefreshModifiedState() override;

    // The handlers of the form.
    void btnCategoryNewClick();
    void btnCategoryEditClick();
    void btnCategoryDeleteClick();
    void btnContactAddClick();
    void btnEditContactClick();
    void cbRelationStateChange();

protected:
    void DisplayData() override;
    void PrepareNewObject() override;
    bool ControlsToObject() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QWidget *buildGeneralPage();
    QWidget *buildAdditionalPage();
    QWidget *buildContactsPage();
    QWidget *buildCTIPage();
    void ReloadCategories();
    void fieldChanged();
    void setHeader();
    void focusControl(const QString &name);
    bool pageChangeAllowed(int index);

    QFormLayout *m_workgroupForm = nullptr;
    QWidget *m_workgroupGroup = nullptr;
    TKLClientSaveOutcome m_lastSave;
    TKLClientDialogStatus m_status;
    QString m_caption;
    int m_page = klcpGeneral;
    int m_currencyIndexShown = -1;
    int m_requestedPage = -1;
    bool m_isNew = false;
    bool m_noEvents = true;
    bool m_categoriesChanged = false;
    bool m_shown = false;
};

// Opens the client dialog. An empty key asks for a new client: a fresh key is
// written into `client_nr` before the dialog shows, and a new client is always
// edited modally. False without a message when the clients module is off or
// for the none key; with the rights message without "Kunden anzeigen"; with
// the security-level message for a client beyond the user's level; false when
// the key cannot be read. Modal (UseModalDialogs, a new client, or forceModal):
// true when closed after "&Speichern". Modeless: false at once, the window
// frees itself when closed.
bool ShowClientEdit(QWidget *owner, QString &client_nr, bool forceModal = false);
// ShowClientEdit with a copy of the key, not forced modal.
bool OpenClientEdit(QWidget *owner, const QString &client_nr);

} // namespace kl
