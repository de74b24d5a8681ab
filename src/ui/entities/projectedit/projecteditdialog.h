#pragma once
// The project dialog ("Projekteigenschaften"): one project with its general
// page, the box "Status" and the pages that host everything belonging to the
// project (workgroups, persons, billing, notes, documents, subprojects, tasks,
// time entries, history, items, invoices, quotes, further settings, charts,
// overview). The dialog only draws and wires: the defaults of a new project,
// what loading reads, the save checks, the save and the field rules live in
// ../projecteditrules; the billing and further pages and the persons in charge
// are sections (projecteditsection.h); the list pages are TKLProjectEditPages.

#include "kl_baseforms.h"
#include "kl_datetime.h"
#include "kl_hook.h"
#include "klrecords_projects.h"
#include "projecteditdata.h"
#include "projecteditfieldrules.h"
#include "projecteditpages.h"
#include "projecteditsave.h"
#include "projecteditsavecheck.h"
#include "projecteditsection.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace kl {

class TKLObjectProjectDB;
class TKLProjectEditBilling;
class TKLProjectEditMore;
class TKLProjectEditPersons;
class TKLPickClient;
class TKLPickContact;
class TKLPickDate;
class TKLPickProject;
class TqvColorPickerButton;
class TqvKLButtonReminder;
class TqvKLButtonSecuritylevel;
class TqvKLEditDuration;
class TqvKLLabelMessage;
class TqvKLRichViewEdit;
class TqvKLSQLComboBox;
class TqvProgressbar;

// The client dialog the client buttons open: an empty key makes a new client
// and receives its key; true when it was saved. The buttons stay hidden while
// the slot is empty (the client views fill it).
using TKLProjectEditClientDialog = std::function<bool(QWidget *owner, QString &client_nr)>;
THookSlot<TKLProjectEditClientDialog> &KLProjectEditClientDialogHook();


class TfrmProjectEdit : public TfrmKLBase, public TKLProjectEditPageHost {
    Q_OBJECT
public:
    explicit TfrmProjectEdit(QWidget *owner);
    ~TfrmProjectEdit() override;

    // The header label ("Neues Projekt", "Projekt", archived ...).
    QLabel *lbHeader = nullptr;
    QTabWidget *pc = nullptr;
    // The pages of `pc` by index (0 "Allgemein" .. 15 "Übersicht").
    std::vector<QWidget *> pages;

    // General page: box "Zuordnung"
    TqvKLLabelMessage *lbMessageNewSubProject = nullptr;
    QGroupBox *gbZuordnung = nullptr;
    QWidget *paClient = nullptr;
    TKLPickClient *cbClient = nullptr;
    QToolButton *btnClientEdit = nullptr;
    QToolButton *btnClientAdd = nullptr;
    QWidget *paParentProject = nullptr;
    TKLPickProject *cbMainproject = nullptr;
    QToolButton *btnMainProjectEdit = nullptr;
    QGroupBox *gbWorkgroup = nullptr;          // "Hauptarbeitsgruppe"
    TqvKLSQLComboBox *cbCreatedWorkgroup = nullptr;
    // box "Projekt": number, name, type
    QGroupBox *gbProject = nullptr;
    QLineEdit *edProjectnumber = nullptr;
    QToolButton *btnAutoIncNumber = nullptr;
    QToolButton *btnShowBarcode = nullptr;
    QLineEdit *edProjectname = nullptr;
    QLabel *lbProjecttype = nullptr;
    TqvKLSQLComboBox *cbProjecttype = nullptr;
    QGroupBox *gbMainContact = nullptr;        // "Ansprechpartner"
    TKLPickContact *cbMaincontact = nullptr;
    QToolButton *btnEditContact = nullptr;
    QToolButton *btnContactAdd = nullptr;
    QGroupBox *gbDescription = nullptr;        // "Beschreibung"
    TqvKLRichViewEdit *edRichViewText = nullptr;
    // box "Zeitplanung"
    QGroupBox *gbSchedule = nullptr;
    TKLPickDate *edStartDate = nullptr;
    TKLPickDate *edEndDate = nullptr;
    QLineEdit *edDateStarted = nullptr;
    QLineEdit *edDateFinished = nullptr;
    TqvKLButtonReminder *btnReminderStart = nullptr;
    TqvKLButtonReminder *btnReminderEnd = nullptr;
    // box "Status"
    QGroupBox *gbStatus = nullptr;
    QComboBox *cbState = nullptr;
    QComboBox *cbPriority = nullptr;
    QComboBox *cbEscalationstate = nullptr;
    QToolButton *btnEscalationstateComment = nullptr;
    QSpinBox *edProgress = nullptr;
    TqvProgressbar *pbProgress = nullptr;
    QLabel *lbMinutesEstimated = nullptr;
    TqvKLEditDuration *edMinutesEstimated = nullptr;
    QToolButton *btnCalcEstimateFromTodos = nullptr;
    QLabel *lbMinutesNeeded = nullptr;
    QLineEdit *edMinutesNeeded = nullptr;
    QLabel *lbMinutesNeededDays = nullptr;
    QToolButton *btnRecalcTotal = nullptr;
    QLabel *lbFortschrittSoll = nullptr;
    QLineEdit *edFortschrittSoll = nullptr;
    TqvProgressbar *pbFortschrittSoll = nullptr;
    QGroupBox *gbAutoProgress = nullptr;       // "Automatische Fortschrittsabfrage"
    QComboBox *cbProgressmode = nullptr;
    // box "Optionen"
    QGroupBox *gbOptions = nullptr;
    QCheckBox *chkbxZeitkonto = nullptr;
    QCheckBox *chkbxIdlePause = nullptr;
    QCheckBox *chkbxSubmenu = nullptr;
    QCheckBox *chkbxBlinking = nullptr;
    QCheckBox *chkbxIsInterrupt = nullptr;
    QCheckBox *chkbxIsTasksOnly = nullptr;
    QGroupBox *rgTeam = nullptr;               // "Bearbeitung durch"
    QRadioButton *rbTeamSingle = nullptr;      // "Einzelner Mitarbeiter"
    QRadioButton *rbTeamTeam = nullptr;        // "Team"
    QLabel *lbSecuritylevel = nullptr;
    TqvKLButtonSecuritylevel *cbSecuritylevel = nullptr;
    QLabel *lbColor = nullptr;
    TqvColorPickerButton *cbColor = nullptr;
    // box "Automatische Kommentare"
    QGroupBox *gbAutoComment = nullptr;
    QWidget *paAutoCommentHistory = nullptr;
    QComboBox *cbHistoryAutoComment = nullptr;
    QToolButton *btnAutoTextHistoryEdit = nullptr;
    QWidget *paAutoCommentTimes = nullptr;
    QComboBox *cbTimesAutocomment = nullptr;
    QToolButton *btnAutoTextTimesEdit = nullptr;
    // page "Arbeitsgruppen": "Dem Projekt wurde noch keine Arbeitsgruppe zugeordnet!"
    TqvKLLabelMessage *lbWorkgroupMissing = nullptr;
    // Buttons
    QPushButton *btnHelp = nullptr;
    QPushButton *btnStartProject = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnOk = nullptr;              // "&Speichern"
    QPushButton *btnCancel = nullptr;

    // The sections of other pages: billing (page 3), persons in charge (page
    // 2), further settings (page 13); every one of them is in `sections`.
    TKLProjectEditBilling *Billing = nullptr;
    TKLProjectEditPersons *Persons = nullptr;
    TKLProjectEditMore *More = nullptr;
    std::vector<TKLProjectEditSection *> sections;
    // The list pages.
    TKLProjectEditPages *Pages() const { return m_pages.get(); }

    TKLObjectProjectDB *objProject() const { return m_project.get(); }
    const TKLProjectData &Fields() const;
    bool IsNew() const { return m_isNew; }
    int SubProjectCount() const { return m_subProjectCount; }
    int GesamtMinuten() const { return m_gesamtMinuten; }
    int MinutesEstimatedTotal() const { return m_minutesEstimatedTotal; }
    int currency_lcid() const { return m_currencyLcid; }
    // What the sections see of the dialog's state.
    TKLProjectEditView View() const;
    // The answer of the last refresh.
    const TKLProjectEditFieldStates &FieldStates() const { return m_states; }

    // A new project with the presets (the key given); always true.
    bool InitNewProject(const QString &project_nr, const QString &client_nr, const QString &parent_project_nr,
                        const QString &workgroup_nr);
    // Reads the project; false when it cannot be read.
    bool LoadProject(const QString &project_nr);
    void DisplayProject();
    // Copies the controls into the project; true when it has changed.
    bool ControlsToProject(bool withActualDates);
    void RefreshControls(bool withActualDates);
    // The project has changed against what was read last.
    bool HasChanged() const;
    // The save of the three save buttons (and Ctrl+S, Ctrl+Enter); `sender`
    // is the button. Nothing while the button is disabled.
    void btnOkClick(QObject *sender);
    // Saves when needed before an operation that needs the stored project;
    // true when the project is stored and unchanged.
    bool EnsureSaved() override;
    // The project's last change is 0 or later than the moment it was read.
    bool IsUnsaved() const;
    // A team project's main workgroup assignment exists (and the note of the
    // workgroups page follows).
    bool CheckWorkgroupAssigned();
    void WriteSettings();
    // What the last save did.
    TKLProjectEditSaveResult LastSaveResult;
    // Tests only: runs just before the save writes the project.
    std::function<void()> BeforeWriteForTests;
    // The page the dialog opens on (ShowProjectEdit's page index).
    void SetRequestedPage(int page) { m_requestedPage = page; }

    // ---- handlers of the general page (public: the tests run them)
    void cbClientSelectionChanged();
    void cbStateChange();
    void cbAutoCommentClick(QComboBox *combo);
    void btnClientAddClick();
    void btnClientEditClick();
    void btnContactAddClick();
    void btnEditContactClick();
    void btnMainProjectEditClick();
    void btnAutoIncNumberClick();
    void btnShowBarcodeClick();
    void btnRecalcTotalClick();
    void btnCalcEstimateFromTodosClick();
    void btnEscalationstateCommentClick();
    void btnAutoTextEditClick(bool history);
    void cbProjecttypeReopen();

    // ---- TKLProjectEditPageHost
    QString ProjectNr() const override;
    QString ClientNr() const override;
    QString MainProjectNr() const override;
    QString ProjectName() const override;
    bool IsMainproject() const override { return m_isMainproject; }
    bool IsMainProjectWithSubprojects() const override { return m_isMainproject && m_subProjectCount > 0; }
    bool IsNeverSaved() const override;
    int ProjectState() const override;
    bool IsReadOnly() const override { return m_isReadOnly; }
    bool IsArchived() const override;
    bool IsTeamProject() const override;
    bool NoEvents() const override { return m_noEvents; }
    bool IsOkEnabled() const override;
    void FocusProjectName() override;
    void RefreshControls() override { RefreshControls(false); }
    void SwitchTimeAccountOff() override;
    QWidget *ListArea(int page) override;
    void MainWorkgroupChosen(const QString &workgroup_nr) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QWidget *buildGeneralPage(QWidget *parent);
    QWidget *buildLeftColumn(QWidget *parent);
    QWidget *buildMiddleColumn(QWidget *parent);
    QWidget *buildRightColumn(QWidget *parent);
    void buildStateList();
    void connectChanges();
    void readSettingsAtCreation();
    void applyFieldStates();
    void setStateIndex(int state);
    int stateOfList() const;
    void showHeader();
    void readMainProjectRate();
    void recomputeActualDates();
    void UpdateCurrency();
    bool runSaveChecks(TKLProjectSaveSender sender);
    bool SaveProject();
    void showCheckFailure(const TKLProjectSaveCheckResult &result);
    QWidget *controlByName(const QString &name) const;
    TKLProjectEditFieldInput fieldInput() const;
    TKLProjectEditPageInput pageInput() const;
    void changed();

    std::unique_ptr<TKLObjectProjectDB> m_project;
    std::unique_ptr<TKLProjectEditPages> m_pages;
    TKLProjectEditRights m_rights;
    TKLProjectEditSettings m_settings;
    TKLProjectEditFieldStates m_states;
    QWidget *m_usersListArea = nullptr;
    QWidget *m_callLogArea = nullptr;
    bool m_isNew = false;
    bool m_isReadOnly = false;
    bool m_isMainproject = true;
    bool m_shown = false;
    bool m_noEvents = true;
    bool IsDisplayingData = false;
    bool m_clientPanelVisible = true;
    bool m_mainProjectIsTeam = false;
    bool m_clientOrParentChanged = false;
    int m_requestedPage = -1;
    int m_subProjectCount = 0;
    int m_gesamtMinuten = 0;
    int m_minutesEstimatedTotal = 0;
    int m_currencyLcid = -1;
    // the main project's rate (a subproject's read-only copy)
    int m_getPriceFromMP = 0;
    TKLCurrency m_priceMP;
    int m_billingUnitMP = 0;
    int m_fulltimestampModeMP = 0;
    int m_fulltimestampThresholdMP = 0;
    // when the project was read last (IsUnsaved)
    TDateTime m_readTime;
};

// Opens the project dialog. An empty key text starts a new project (client,
// main project and workgroup preset it), writes the new key back and always
// shows the dialog modally; page index -1 keeps the page restore, another
// index opens that page. False for the empty key, without the user's right
// ("Projekt anzeigen", or a create right for a new project), with a refused
// security level and for a project that cannot be read; true only when a
// modal dialog was closed by saving. A modeless dialog (the user setting
// UseModalDialogs off and modal not asked for) stays open and gives false.
bool ShowProjectEdit(QWidget *owner, QString &project_nr, const QString &client_nr,
                     const QString &parent_project_nr, const QString &workgroup_nr, bool center, int pageIndex,
                     bool modal);
// ShowProjectEdit without presets, not centred, always modal.
bool ShowProjectEditModal(QWidget *owner, QString &project_nr);
// ShowProjectEdit without presets, modal by the user's setting.
bool OpenProjectEdit(QWidget *owner, QString &project_nr);

// Makes the dialog the project tree's new/edit dialog and the time-entry
// dialog's project button, unless another one is set already.
void KLInstallProjectEditDialog();

} // namespace kl
