#pragma once
// The client dialog: one client with its name, number, colour and active
// flag on top and a page control below, whose pages "Allgemein" and "Zusatz"
// hold the base data; the other pages (contacts, notes, projects, ...) show
// the client's lists, which the other subsystems register under their page
// (kl_clientpagetrees.h). A page is reached through the page-change rule; its
// list is created and initialised when the page is first entered, and read
// 10 ms after each entry (so after the page was painted), on F5 and on every
// filter of the page's search group, each time with the client's key and the
// group's filters handed over first.
// The dialog only draws and wires: the proposal of a new client, the state of
// the controls, the checks and the save (categories and client in one
// transaction) live in ../clienteditrules/clientdialogrules.h, which pages are
// shown, the opening page and each list's masters and filters in
// ../clienteditrules/clientdialogpagerules.h.

#include "clientdialogpagerules.h"
#include "clientdialogrules.h"
#include "kl_baseforms.h"
#include "kl_hook.h"

#include <QString>

#include <array>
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
class QTimer;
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
class TKLPickDate;
class TKLPickProject;
class TKLPickUser;
class TKLSearchEdit;

// "Ansprechpartner hinzufügen": a new contact of the client; true with its key
// when it was saved. The button stays hidden while the slot is empty (the
// contact dialog fills it).
using TKLClientDialogContactAdd = std::function<bool(QWidget *owner, const QString &client_nr, QString &contact_nr)>;
THookSlot<TKLClientDialogContactAdd> &KLClientDialogContactAddHook();

// "Preisliste bearbeiten": the price table dialog for the table key (its
// version valid today; empty: a new table); true when it was saved. The
// button stays hidden while the slot is empty (the price-list views fill it).
using TKLClientDialogPricetableEdit = std::function<bool(QWidget *owner, const QString &pricetable_id_nr)>;
THookSlot<TKLClientDialogPricetableEdit> &KLClientDialogPricetableEditHook();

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
    QToolButton *btnPricetableEdit = nullptr;
    QToolButton *btnEditTermsOfPayment = nullptr;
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
    QLabel *lbCTIIncomingProject = nullptr;
    QLabel *lbCTIOutgoingProject = nullptr;
    TKLPickProject *cbCTIIncomingProject_Nr = nullptr;
    TKLPickProject *cbCTIOutgoingProject_Nr = nullptr;
    QPushButton *btnCTI_AddNewProjectIncoming = nullptr;
    QPushButton *btnCTI_AddNewProjectOutgoing = nullptr;
    QPushButton *btnCTIIncomingStartProject = nullptr;
    QPushButton *btnCTIOutgoingStartProject = nullptr;

    // ---- the pages' lists
    // Which pages are shown (set once as the dialog is built).
    const std::array<bool, klcpPageCount> &PagesVisible() const { return m_visible; }
    // The list of the page: nullptr until the page was first entered, and for
    // a page without a registered list.
    QWidget *PageList(int page) const;
    // The search group of a page (fields it lacks stay nullptr).
    struct TPageSearch {
        QWidget *panel = nullptr;
        TKLSearchEdit *search = nullptr;
        TKLPickDate *from = nullptr;
        TKLPickDate *till = nullptr;
        QComboBox *state = nullptr;
        QComboBox *project = nullptr; // the client's projects, "< Alle Projekte >" first
        TKLPickUser *user = nullptr;
    };
    const TPageSearch &PageSearch(int page) const { return m_search[std::size_t(qBound(0, page, int(klcpPageCount) - 1))]; }
    // How many times the page's list has read since the dialog opened.
    int PageReadCount(int page) const;
    // Reads the list of the active page with the client and the page's filters.
    void RefreshActivePage();

    bool LoadObject(const QString &key) override;
    bool SaveObject() override;
    void RefreshModifiedState() override;

    // The handlers of the form.
    void btnCategoryNewClick();
    void btnCategoryEditClick();
    void btnCategoryDeleteClick();
    void btnContactAddClick();
    void btnEditContactClick();
    void btnPricetableEditClick();
    // "Neues Telefonprojekt anlegen" and "Projekt jetzt starten" of a direction.
    void btnCTIAddNewProjectClick(bool incoming);
    void btnCTIStartProjectClick(bool incoming);
    void cbRelationStateChange();

Q_SIGNALS:
    // After the list of the page has read.
    void PageRead(int page);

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
    void buildListArea(int page, QWidget *pageWidget);
    void InitializePage(int page);
    void pcActiveChange(int page);
    void startShowTab();
    void fillProjectFilters();
    // The page and the two state lists kept for the user (on close and when freed).
    void WriteViewSettings();
    void followListFilter(int page, const TKLClientPageListFilter &filter);
    TKLClientPageFilterInput filterInput(int page) const;

    std::array<bool, klcpPageCount> m_visible{};
    std::array<TPageSearch, klcpPageCount> m_search{};
    std::array<QWidget *, klcpPageCount> m_listAreas{};
    std::array<QWidget *, klcpPageCount> m_lists{};
    std::array<int, klcpPageCount> m_reads{};
    QTimer *TimerShowTab = nullptr;
    int m_mirroring = 0; // the fields follow a list (no read meanwhile)
    bool m_firstFollow = false; // the list tells its kept period (its state stays the page's)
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
