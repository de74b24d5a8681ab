#pragma once
// The employee dialog: the master data of one row of users above a page
// control that hosts the lists of the same employee. The rules of every
// control, the checks and the save live in usereditrules.h; the form shows
// their results and hands them the controls' values.

#include "usereditrules.h"
#include "userpagerules.h"
#include "useredit_pages.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPoint;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QPlainTextEdit;
class QToolBar;
class QVBoxLayout;

namespace kl {

class TKLActivityPickerCombobox;
class TqvKLMRUComboBox;
class TKLPricegroupPickerCombobox;
class TKLWorkgroupPickerCombobox;
class TKLSearchEdit;
class TKLProjectAssignFilterPanel;
class TqvKLTreeWorkgroups;
class TqvKLTreeUsergroups;
class TqvKLTreeSyncClients;
class TqvKLTreeProjectsAssign;
class TqvWTTreeWorktimeTotals;
class TqvWTTreeWorktimestampPairs;
class TqvWTTreeEmployments;
class TqvWTTreeOvertimeaccounts;
class TqvWTTreeVacationaccounts;
class TqvWTTreeAbsencesTeam;
class TqvWTTreeVacationRequests;

class TFrmUserEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUserEdit(QWidget *owner);
    ~TFrmUserEdit() override;

    // Reads the user; false when there is no such row.
    bool LoadUser(const QString &user_nr);
    // A new user with the key, preset login name and main workgroup.
    void NewUser(const QString &user_nr, const QString &loginname, const QString &workgroup_nr);
    // Shows the object in the controls.
    void DisplayData();
    // Applies the control states of the rules.
    void UpdateControls();
    // The controls as the rules read them.
    TUserEditInput ControlsToInput() const;
    // Checks and saves; true when saved.
    bool SaveUser();
    // Stores the dialog's per-user settings (the network check of new login names).
    void WriteSettings();

    // The directory lookup of the network check of a new login name (none: no check);
    // the directory source's account lookup unless replaced.
    std::function<bool(const QString &loginname)> lookupAccount;

    TKLObjectUserDB &User() { return *objUser; }

    // ---- the master-data controls
    QTabWidget *pcUser = nullptr;
    QWidget *tsMasterdata = nullptr;
    QLabel *imgPhoto = nullptr;
    QFrame *paUsername = nullptr;
    QLineEdit *edLoginname = nullptr;
    QToolButton *btnGetUsers = nullptr;
    QCheckBox *chkbxAdmin = nullptr;
    QFrame *paPassword = nullptr;
    QLabel *lbPW1 = nullptr;
    QLabel *lbPW2 = nullptr;
    QLineEdit *edPW1 = nullptr;
    QLineEdit *edPW2 = nullptr;
    QCheckBox *chkbxChangePW = nullptr;
    QLineEdit *edFirstname = nullptr;
    QLineEdit *edLastname = nullptr;
    QLabel *lbPersnr = nullptr;
    QLineEdit *edPersnr = nullptr;
    QLineEdit *edNickname = nullptr;
    TqvKLMRUComboBox *cbTitle = nullptr;
    QCheckBox *chkbxActive = nullptr;
    QGroupBox *gbWeiteres = nullptr;
    QLineEdit *edEmail = nullptr;
    QLabel *lbCostCenter = nullptr;
    QLineEdit *edCostCenter = nullptr;
    TqvKLMRUComboBox *cbEmailReports = nullptr;
    QToolButton *btnAddUser2 = nullptr;
    QLabel *lbMainWorkgroup = nullptr;
    TKLWorkgroupPickerCombobox *cbMainWorkgroup = nullptr;
    QLabel *lbStampcard = nullptr;
    QComboBox *cbStampcard = nullptr;
    QToolButton *btnEditStampcards = nullptr;
    QCheckBox *chkbxKLAPIEnabled = nullptr;
    QFrame *paPricegroup = nullptr;
    TKLPricegroupPickerCombobox *cbPricegroup = nullptr;
    QFrame *paActivity = nullptr;
    TKLActivityPickerCombobox *cbActivity = nullptr;
    QFrame *paSecuritylevel = nullptr;
    QLabel *lbSecuritylevel = nullptr;
    QComboBox *cbSecuritylevel = nullptr;
    QComboBox *cbLoginmode = nullptr;
    QComboBox *cbAccessmode = nullptr;
    QGroupBox *gbArbeitsstunden = nullptr;
    QDoubleSpinBox *edWorkingHoursDay = nullptr;
    QDoubleSpinBox *edWorkingHoursDayPlan = nullptr;
    QSpinBox *edDaysPerWeek = nullptr;
    QGroupBox *gbAbrechnung = nullptr;
    QLabel *lbStundensatzIntern = nullptr;
    QDoubleSpinBox *edStundensatzIntern = nullptr;
    QLabel *lbStundensatzExtern = nullptr;
    QDoubleSpinBox *edStundensatzExtern = nullptr;
    QSpinBox *edAbrechnungseinheit = nullptr;
    QPushButton *btnHelp = nullptr;
    QPushButton *btnReset = nullptr;
    QMenu *pmReset = nullptr;
    QPushButton *btnDeleteCurrentTimestamp = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    // ---- the page "Zusatzmodule" (useredit_modules.cpp)
    QCheckBox *chkbxCTIAktiv = nullptr;
    QCheckBox *chkbxOutlookAktiv = nullptr;
    QCheckBox *chkbxReportingAktiv = nullptr;
    QCheckBox *chkbxSyncAktiv = nullptr;
    QGroupBox *gbSyncConfig = nullptr;
    QPlainTextEdit *memSyncInfo = nullptr;
    // The content of the modules page; the caller puts it on its page.
    QWidget *buildModulesPage();
    // Visibility, enabling and checked state of the four module boxes from the
    // user object, the modules and the session; fills the sync memo.
    void displayModules();
    // True while one of the four module boxes is shown (the page is worth showing).
    bool anyModuleBoxVisible() const;
    // Fills the sync memo with the user's live active sync client (cleared without one).
    void DisplaySyncInfo(const QString &user_nr);

    // ---- the photo menu (useredit_photo.cpp)
    QMenu *pmPhoto = nullptr;
    QAction *miPhotoLoad = nullptr;
    QAction *miPhotoCrop = nullptr;
    QAction *miPhotoDelete = nullptr;
    QAction *miPhotoSaveAs = nullptr;
    QAction *miPhotoToClipboard = nullptr;
    // Builds pmPhoto with its items on imgPhoto.
    void buildPhotoMenu();
    // Opens the menu at the global position; refused without "Mitarbeiter bearbeiten".
    bool popupPhotoMenu(const QPoint &globalPos);
    // Enables the items from the shown photo.
    void pmPhotoPopup();
    void miPhotoLoadClick();
    void miPhotoCropClick();
    void miPhotoDeleteClick();
    void miPhotoSaveAsClick();
    void miPhotoToClipboardClick();
    // The load step after the file was chosen: read, 400 pixels wide, JPEG of
    // quality 80, shown, then the crop step. False (stored photo kept) when the
    // file cannot be read.
    bool LoadPhotoFromFile(const QString &fileName);
    // The crop step; the picture crop dialog unless replaced.
    std::function<bool(QWidget *owner, QImage &picture)> cropPicture;
    // The photo shown (the save writes it).
    const QImage &Photo() const { return m_photo; }
    bool HasPhoto() const { return bHasPhoto; }

    bool NoEvents = true;
    bool IsDisplayingData = false;
    bool miCheckNetworkUser = true;

    // ---- the pages below the master data (useredit_pages.cpp)
    QWidget *tsUser = nullptr;            // page 0, the scrolling frame of tsMasterdata
    QWidget *tsWorkgroups = nullptr;
    QWidget *tsUsergroups = nullptr;
    QWidget *tsTimes = nullptr;
    QWidget *tsReports = nullptr;
    QWidget *tsModules = nullptr;
    QWidget *tsSync = nullptr;
    QWidget *tsProjects = nullptr;
    QWidget *tsWorktime = nullptr;
    QTabWidget *pcWorktime = nullptr;
    QWidget *tsWorktimes = nullptr;
    QWidget *tsEmployments = nullptr;
    QWidget *tsOvertimes = nullptr;
    QWidget *tsVacation = nullptr;
    QWidget *tsVacationRequests = nullptr;
    QTabWidget *pcWorktimestamps = nullptr;
    QWidget *tsWorktimeTotals = nullptr;
    QWidget *tsWorktimestamps = nullptr;

    QToolBar *tbWorkgroups = nullptr;
    TqvKLTreeWorkgroups *vtvWorkgroups = nullptr;
    QCheckBox *chkbxAssignWorkgroupProjectsToUser = nullptr;
    QCheckBox *chkbxNotifyUsersWorkgroup = nullptr;
    QToolBar *tbUsergroups = nullptr;
    TqvKLTreeUsergroups *vtvUsergroups = nullptr;
    QLabel *lbMessageUserIsAdmin = nullptr;
    QPlainTextEdit *memAssignedRights = nullptr;
    QWidget *vtvTimes = nullptr;          // the time-entry list of the hook, none while it is empty
    std::function<void(const QString &user_nr)> readTimes;
    QWidget *paReports = nullptr;         // the report view of the hook, none while it is empty
    std::function<void(const TKLUserReportRequest &request)> buildReport;
    QComboBox *cbReports = nullptr;
    QSpinBox *edReportFilterYear = nullptr;
    QComboBox *cbReportFilterMonth = nullptr;
    QWidget *paReportFilterMonth = nullptr;
    TqvKLTreeSyncClients *vtvSyncClients = nullptr;
    QVBoxLayout *layProjectsFilter = nullptr;   // where the filter panel of the projects page goes
    TKLProjectAssignFilterPanel *paProjectsFilter = nullptr;
    TqvKLTreeProjectsAssign *vtvUserProjects = nullptr;
    QLabel *lbProjectCount = nullptr;
    QCheckBox *chkbxNotifyUsers = nullptr;
    QComboBox *cbMonthWorktimeTotals = nullptr;
    QSpinBox *edYearWorktimeTotals = nullptr;
    QPushButton *btnCurrentMonthWorktimeTotals = nullptr;
    QPushButton *btnMonthPrevWorktimeTotals = nullptr;
    QPushButton *btnMonthNextWorktimeTotals = nullptr;
    QToolBar *tbWorktimeTotals = nullptr;
    TKLSearchEdit *edFindTextWorktimeTotals = nullptr;
    TqvWTTreeWorktimeTotals *vtvWorktimeTotals = nullptr;
    QToolBar *tbWorktimestamps = nullptr;
    TKLSearchEdit *edFilterTextWorktimestamps = nullptr;
    TqvWTTreeWorktimestampPairs *vtvWorktimestamps = nullptr;
    QToolBar *tbEmployments = nullptr;
    TqvWTTreeEmployments *vtvEmployments = nullptr;
    QToolBar *tbOvertimes = nullptr;
    TqvWTTreeOvertimeaccounts *vtvOvertimeAccounts = nullptr;
    QToolBar *tbVacation = nullptr;
    TqvWTTreeVacationaccounts *vtvVacationAccounts = nullptr;
    QGroupBox *gbAbsences = nullptr;
    TqvWTTreeAbsencesTeam *vtvAbsences = nullptr;
    QToolBar *tbVacationrequests = nullptr;
    TqvWTTreeVacationRequests *vtvVacationrequests = nullptr;

    // The page-change query of pc and pcWorktime: true when the page may be
    // entered (then its lists are set up).
    bool pcActiveChangeQuery(QTabWidget *control, int index);
    // The page was entered: its lists read.
    void pcActiveChange(int index);
    void pcWorktimeActiveChange(int index);
    // Sets up the lists of the sheet once.
    void InitializePage(QWidget *sheet);
    // Reads the lists of the sheet of pc / of pcWorktime.
    void ReadPage(QWidget *sheet);
    void ReadWorktimePage(QWidget *sheet);
    // The page of pc a saved user opens on (ignored while hidden).
    void SetRequestedPage(int index) { m_requestedPage = index; }
    // The month of "Arbeitszeiten": the current, one back, one forward.
    void btnCurrentMonthWorktimeTotalsClick();
    void btnMonthPrevWorktimeTotalsClick();
    void btnMonthNextWorktimeTotalsClick();

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void fillStampcards();
    void focusField(TUserEditField field);
    void okClicked(bool close);
    void changed();
    void getUsersClicked();
    void addUser2Clicked();
    void editStampcardsClicked();
    void stampcardExit();
    void deleteTimestampClicked();
    void chkbxCTIAktivClick();
    void chkbxOutlookAktivClick();
    void chkbxReportingAktivClick();
    void chkbxSyncAktivClick();
    void showPhoto();
    int comboValue(const QComboBox *combo) const;
    void setComboValue(QComboBox *combo, int value);
    // ---- the pages (useredit_pages.cpp)
    void buildPages();
    void buildWorkgroupsPage();
    void buildUsergroupsPage();
    void buildTimesPage();
    void buildReportsPage();
    void buildSyncPage();
    void buildProjectsPage();
    void buildWorktimePage();
    void updatePages();
    void showPagesAfterLoad();
    void writePageSettings();
    void pageChanging(QTabWidget *control, int index);
    void bindList(int list);
    void readList(int list);
    void setWorktimeMonth(int year, int month);
    void worktimeMonthChanged();
    void readAssignedRights();
    void RecalcReports();
    TUserEditCheck rightsGroupCheck();
    TUserPagesEnv m_pagesEnv;
    TUserPagesVisibility m_pages;
    int m_pcPage = 0;
    int m_worktimePage = 0;
    bool m_switchingPage = false;
    int m_requestedPage = -1;
    bool m_projectsFilterRead = false;   // the filter panel holds the stored settings

    std::unique_ptr<TKLObjectUserDB> objUser;
    TUserEditSession m_session;
    QString sCurrentPassword;
    QString m_loadedMainworkgroup;
    QString m_loadedCardnumber;
    QImage m_photo;
    bool bHasPhoto = false;
    bool bPhotoChanged = false;
    QString sPhotofilename;
    bool bHasActiveTimestamp = false;
    QString m_cardHint;
    TUserEditInput m_shown;   // the controls as DisplayData filled them
    QString m_domain;   // the joined domain; empty outside one
};

} // namespace kl
