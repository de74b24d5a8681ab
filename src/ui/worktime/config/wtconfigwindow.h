#pragma once
// TfrmWTConfig ("Konfiguration Arbeitszeiterfassung"): the one window of the
// work-time master data and the work-time system settings. Nine pages host
// the lists (which save their own changes at once), the tenth edits section
// "ConfigWT" of the system settings; "&Speichern" stores that page and has
// the work-time rule caches reread. What it decides without widgets is in
// wtconfigwindowrules.h.

#include "kl_hook.h"
#include "kl_baseforms.h"
#include "wtconfigwindowrules.h"

#include <QList>
#include <QTimer>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace kl {

class TKLPickUser;
class TQVProgressCircle;
class TqvKLCustomTree;
class TqvKLLabelMessage;
class TqvWTTreeAbsencetypes;
class TqvWTTreeBreaktimeRules;
class TqvWTTreeCompanysites;
class TqvWTTreeDepartments;
class TqvWTTreeHolidayCalendars;
class TqvWTTreeOvertimeRules;
class TqvWTTreeStampcards;
class TqvWTTreeWorkmodelDays;
class TqvWTTreeWorkmodelWeeks;
class TqvWTTreeWorkplaces;

class TfrmWTConfig : public TfrmKLBase {
    Q_OBJECT
public:
    explicit TfrmWTConfig(QWidget *owner);
    ~TfrmWTConfig() override;

    // The page asked for by the opener; -1: the page active at the last close.
    int activepageindex = -1;
    bool Initialized = false;   // the system settings are in the controls
    bool HasLoaded = false;     // the startup ran; a page change reads lists from then on
    bool IsLoading = false;
    bool noevents = false;      // set when the window closes

    // ---- controls
    QTabWidget *pcSystem = nullptr;
    QFrame *paLoading = nullptr;
    TQVProgressCircle *pcLoading = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnHelp = nullptr;

    TqvWTTreeWorkmodelWeeks *vtvWorkmodels = nullptr;
    QFrame *paDaymodels = nullptr;
    QToolButton *btnDaymodelsCollapse = nullptr;
    QSplitter *spDaymodels = nullptr;
    TqvWTTreeWorkmodelDays *vtvWorkmodelsDay = nullptr;
    TqvKLLabelMessage *lbMessageHolidays = nullptr;
    TqvWTTreeHolidayCalendars *vtvHolidays = nullptr;
    TqvWTTreeBreaktimeRules *vtvBreaktimerules = nullptr;
    TqvWTTreeOvertimeRules *vtvOvertimerules = nullptr;
    TqvWTTreeAbsencetypes *vtvAbsencetypes = nullptr;
    TqvWTTreeCompanysites *vtvCompanysites = nullptr;
    TqvWTTreeDepartments *vtvDepartments = nullptr;
    TqvWTTreeWorkplaces *vtvWorkplaces = nullptr;
    TqvWTTreeStampcards *vtvStampcards = nullptr;

    // the settings page
    QFrame *fpSystem = nullptr;
    QRadioButton *rbManualEntryRestrict = nullptr, *rbManualEntryFree = nullptr;
    QFrame *paManualEntryDays = nullptr;
    QSpinBox *seManualEntryDays = nullptr;
    QRadioButton *rbEditTimesRestrict = nullptr, *rbEditTimesFree = nullptr;
    QFrame *paEditTimesDays = nullptr;
    QSpinBox *seEditTimesDays = nullptr;
    QRadioButton *rbMonthClosingOff = nullptr, *rbMonthClosingManual = nullptr, *rbMonthClosingAuto = nullptr;
    QToolButton *btnMonthClosingHelp = nullptr;
    QFrame *paMonthClosingOptions = nullptr;
    QCheckBox *chkbxAccountOnlyWhenNoErrors = nullptr, *chkbxUserCanAccountOwnTimes = nullptr,
              *chkbxUseApprovementWorkflow = nullptr;
    QFrame *paApprovementOptions = nullptr;
    QCheckBox *chkbxUserHasToConfirmTimes = nullptr, *chkbxSupervisorHasToApproveTimes = nullptr;
    QRadioButton *rbVacationRequestOff = nullptr, *rbVacationRequestOn = nullptr;
    QCheckBox *chkbxNotifySendEmail = nullptr, *chkbxNotifyDepartment = nullptr, *chkbxNotifyWorkgroup = nullptr;
    QFrame *paVacationRequestNotify = nullptr;
    TKLPickUser *edVacationRequestNotify = nullptr;
    QCheckBox *chkbxFinalApproval = nullptr;
    QFrame *paFinalApprover = nullptr;
    TKLPickUser *edFinalApprover = nullptr;
    QRadioButton *rbVacationAccountHours = nullptr, *rbVacationAccountDays = nullptr;

    // ---- what the window does
    // The slow part after the first paint: size, view settings, tabs by the
    // rights, the settings into page 9, the start page and its lists.
    void Startup();
    // Reads the lists of the page (page 0: week models, then day models).
    void ReadPageLists(int page);
    void UpdateControlStates();
    // The settings page's controls and back.
    TWTSystemSettingsPage PageValues() const;
    void SetPageValues(const TWTSystemSettingsPage &page);
    // "&Speichern": closes with OK unless the settings could not be stored.
    void btnOkClick();
    void btnCancelClick();
    // The help topic of the active page, shown by "Hilfe" and F1.
    QString ActiveHelpTopic() const;
    void btnHelpClick();
    // The absence-type list changed something (the cache is read again).
    bool AbsencetypesModified() const;
    // The day-model panel.
    bool DaymodelsCollapsed() const;
    void SetDaymodelsCollapsed(bool collapsed);
    // The pages whose lists were read, in order.
    const QList<int> &PagesRead() const { return m_pagesRead; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildListPages();
    void buildSystemPage(QWidget *page);
    void WriteViewSettings();
    void pcSystemActiveChange(int index);
    void vtvHolidaysAfterRead();
    void placeLoadingPanel();

    QTimer StartupTimer;
    QList<int> m_pagesRead;
    bool m_started = false;
    bool m_viewSettingsWritten = false;
    // the week model and weekday to select once the week models are read
    QString m_pendingWeek;
    int m_pendingWeekDay = -1;
};

// Runs the window: modal by default; tests answer in its place.
using TWTConfigWindowRunner = std::function<int(TfrmWTConfig &form)>;
TTestHookSlot<TWTConfigWindowRunner> &WTConfigWindowRunner();
class ScopedWTConfigWindowRunner {
public:
    explicit ScopedWTConfigWindowRunner(TWTConfigWindowRunner runner) : m_saved(WTConfigWindowRunner().get())
    {
        WTConfigWindowRunner().set(std::move(runner));
    }
    ~ScopedWTConfigWindowRunner() { WTConfigWindowRunner().set(m_saved); }
    ScopedWTConfigWindowRunner(const ScopedWTConfigWindowRunner &) = delete;
    ScopedWTConfigWindowRunner &operator=(const ScopedWTConfigWindowRunner &) = delete;

private:
    TWTConfigWindowRunner m_saved;
};

// Opens the window on the page (-1: the page last used) and returns true when
// it was closed with "&Speichern". Without the right to edit the
// configuration it opens nothing and returns false. Without an owner the
// application's active window owns it.
bool ShowWTConfig(QWidget *owner, int page);

} // namespace kl
