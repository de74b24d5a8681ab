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
#include "klrecords_projects.h"
#include "projecteditsection.h"

#include <QString>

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

class TfrmProjectEdit : public TfrmKLBase {
    Q_OBJECT
public:
    explicit TfrmProjectEdit(QWidget *owner);
    ~TfrmProjectEdit() override;

    // Page indexes of `pc`.
    enum Page {
        pgGeneral = 0, pgWorkgroups, pgUsers, pgBilling, pgNotes, pgDocuments, pgSubprojects, pgTodos,
        pgTimes, pgHistory, pgProjectItems, pgInvoices, pgQuotes, pgMore, pgCharts, pgOverview, pgCount
    };

    // The header label ("Neues Projekt", "Projekt", archived ...).
    QLabel *lbHeader = nullptr;
    QTabWidget *pc = nullptr;
    std::vector<QWidget *> pages;   // the pages of `pc` by index, also while hidden

    // General page: box "Zuordnung"
    QGroupBox *gbZuordnung = nullptr;
    QLabel *lbMessageNewSubProject = nullptr;
    QWidget *paClient = nullptr;
    TKLPickClient *cbClient = nullptr;
    QToolButton *btnClientEdit = nullptr;
    QToolButton *btnClientAdd = nullptr;
    QWidget *paParentProject = nullptr;
    TKLPickProject *cbMainproject = nullptr;
    QToolButton *btnMainProjectEdit = nullptr;
    QGroupBox *gbWorkgroup = nullptr;          // "Hauptarbeitsgruppe"
    TqvKLSQLComboBox *cbCreatedWorkgroup = nullptr;
    // Name and number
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
    QGroupBox *gbDescription = nullptr;
    TqvKLRichViewEdit *edRichViewText = nullptr;
    // Schedule
    TKLPickDate *edStartDate = nullptr;
    TKLPickDate *edEndDate = nullptr;
    QLineEdit *edDateStarted = nullptr;
    QLineEdit *edDateFinished = nullptr;
    TqvKLButtonReminder *btnReminderStart = nullptr;
    TqvKLButtonReminder *btnReminderEnd = nullptr;
    // Box "Status"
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
    QLabel *lbDays = nullptr;
    QToolButton *btnRecalcTotal = nullptr;
    QLabel *lbFortschrittSoll = nullptr;
    QLineEdit *edFortschrittSoll = nullptr;
    TqvProgressbar *pbFortschrittSoll = nullptr;
    QGroupBox *gbAutoProgress = nullptr;
    QComboBox *cbProgressmode = nullptr;
    // Options
    QGroupBox *gbOptions = nullptr;            // "Optionen"
    QCheckBox *chkbxZeitkonto = nullptr;
    QCheckBox *chkbxIdlePause = nullptr;
    QCheckBox *chkbxSubmenu = nullptr;
    QCheckBox *chkbxBlinking = nullptr;
    QCheckBox *chkbxIsInterrupt = nullptr;
    QCheckBox *chkbxIsTasksOnly = nullptr;
    QGroupBox *rgTeam = nullptr;               // "Bearbeitung durch"
    QRadioButton *rbTeamSingle = nullptr;
    QRadioButton *rbTeamTeam = nullptr;
    QLabel *lbSecuritylevel = nullptr;
    TqvKLButtonSecuritylevel *cbSecuritylevel = nullptr;
    TqvColorPickerButton *cbColor = nullptr;
    QWidget *paAutoCommentHistory = nullptr;
    QComboBox *cbHistoryAutoComment = nullptr;
    QToolButton *btnAutoTextHistoryEdit = nullptr;
    QWidget *paAutoCommentTimes = nullptr;
    QComboBox *cbTimesAutocomment = nullptr;
    QToolButton *btnAutoTextTimesEdit = nullptr;
    QLabel *lbWorkgroupMissing = nullptr;      // "Dem Projekt wurde noch keine Arbeitsgruppe zugeordnet!"
    // Buttons
    QPushButton *btnOk = nullptr;              // "&Speichern"
    QPushButton *btnSave = nullptr;
    QPushButton *btnStartProject = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnHelp = nullptr;

    // Sections of other pages (billing, persons in charge, further settings).
    std::vector<TKLProjectEditSection *> sections;

    TKLObjectProjectDB *objProject() const { return m_project.get(); }
    bool IsNew() const { return m_isNew; }
    bool IsReadOnly() const { return m_isReadOnly; }
    bool IsMainproject() const { return m_isMainproject; }
    bool IsMainProjectWithSubprojects() const { return m_isMainproject && m_subProjectCount > 0; }
    int SubProjectCount() const { return m_subProjectCount; }
    int GesamtMinuten() const { return m_gesamtMinuten; }
    int MinutesEstimatedTotal() const { return m_minutesEstimatedTotal; }
    int currency_lcid() const { return m_currencyLcid; }
    // What the sections see of the dialog's state.
    TKLProjectEditView View() const;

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
    bool EnsureSaved();
    bool IsUnsaved() const;
    // The project has a main workgroup assignment in table workgroupprojects.
    bool CheckWorkgroupAssigned();
    void WriteSettings();

    // Handlers of the general page (public for the tests).
    void cbClientSelectionChanged();
    void cbStateChange();
    void btnAutoIncNumberClick();
    void btnCalcEstimateFromTodosClick();
    void btnRecalcTotalClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
    std::unique_ptr<TKLObjectProjectDB> m_project;
    bool m_isNew = false;
    bool m_isReadOnly = false;
    bool m_isMainproject = false;
    bool m_shown = false;
    bool NoEvents = true;
    bool IsDisplayingData = false;
    int m_subProjectCount = 0;
    int m_gesamtMinuten = 0;
    int m_minutesEstimatedTotal = 0;
    int m_currencyLcid = -1;
    int m_loadedState = 0;

    void buildControls();
    void buildGeneralPage(QWidget *page);
    void buildStateList();
    void connectChanges();
    void readSettings();
    void applyGeneralStates();
    void updateCaption();
    void UpdateCurrency();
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
