#pragma once
// The pages of the employee dialog without widgets: which pages and tabs are
// shown for the installation, the session and the edited employee, which
// page the dialog falls back to, the question when the page is changed, the
// lists each page sets up and reads, the values each hosted list is bound to
// before it reads, the month steps of the work-time page and the names of the
// reports page. The dialog (src/ui/users/useredit_pages.cpp) only applies them.

#include "kl_datetime.h"
#include "klincludes.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace kl {

// ---- the pages

// The pages of the main page control, in tab order.
enum TUserPage : int {
    upUser,          // "Mitarbeiter"
    upWorkgroups,    // "Arbeitsgruppen"
    upUsergroups,    // "Rechtegruppen"
    upTimes,         // "Erfasste Zeiten"
    upReports,       // "Reports"
    upModules,       // "Zusatzmodule"
    upSync,          // "Synchronisation"
    upProjects,      // "Projekte"
    upWorktime,      // "Arbeitszeiterfassung"
};
inline constexpr int kUserPageCount = 9;

// The pages of the nested work-time page control, in tab order.
enum TUserWorktimePage : int {
    uwpWorktimes,          // "Arbeitszeiten" (day totals and stamps of a month)
    uwpEmployments,        // "Beschäftigungen"
    uwpOvertimes,          // "Überstundenkonto"
    uwpVacation,           // "Urlaubskonto"
    uwpVacationRequests,   // "Urlaubsanträge"
};
inline constexpr int kUserWorktimePageCount = 5;

// The two tabs inside "Arbeitszeiten".
enum TUserStampsPage : int { uspWorktimeTotals, uspWorktimestamps };

// The captions of the pages, in tab order.
QString UserPageCaption(int page);
QString UserWorktimePageCaption(int page);
QString UserStampsPageCaption(int page);

// ---- visibility and enabling

// What the installation and the signed-in session offer.
struct TUserPagesEnv {
    // modules
    bool moduleSync = false;
    bool moduleReporting = false;
    bool moduleCTI = false;
    bool moduleOutlook = false;
    bool moduleWorktime = false;
    bool moduleProjecttime = false;
    bool moduleWorkgroups = false;
    TKLWorkgroupMode workgroupMode = klwmOff;
    bool singleUser = false;
    bool portable = false;              // either portable installation mode
    bool useProjectAssignments = false;
    bool vacationRequestsActive = false;    // WTVacationRequestActive
    // the session
    bool sessionWorktime = false;           // the signed-in user has work-time access
    bool sessionHasActiveSyncClient = false;
    bool rightUserNew = false;              // "Mitarbeiter anlegen"
    bool rightUsergroupsView = false;       // "Rechtegruppen anzeigen"
    bool rightWorkgroupsView = false;       // "Arbeitsgruppen anzeigen"
    bool rightAssignProjects = false;       // "Projekt zu Mitarbeiter zuweisen"
    bool rightSyncView = false;             // "Synchronisationskonten ansehen"
    bool rightSyncNew = false;              // "Synchronisationskonto anlegen"
    bool rightSyncEdit = false;             // "Synchronisationskonto bearbeiten"
    bool rightViewEmployments = false;
    bool rightViewDaytotals = false;
    bool rightViewOvertimeaccounts = false;
    bool rightViewVacationaccounts = false;
    bool rightViewVacationrequests = false;
    // the rights to see other users' data
    bool othersEmployments = false;
    bool othersDaytotals = false;
    bool othersOvertimeaccounts = false;
    bool othersAbsences = false;
    bool othersVacationaccounts = false;
    bool othersTimes = false;

    // The settings, modules, rights and session flags in force (asks the
    // database whether the signed-in user has an active sync client).
    static TUserPagesEnv Current();
};

// What the dialog shows of the edited employee.
struct TUserPagesState {
    bool isOwnRecord = false;     // the edited employee is the signed-in one
    bool isSaved = false;         // lastchange above 0
    int accessmode = -1;          // the access-mode combo
    int loginmode = 0;            // the login-mode combo (-1 none)
    bool adminChecked = false;
    bool assignWorkgroupProjectsChecked = false;
    bool anyModuleBoxVisible = false;   // one of the four boxes of "Zusatzmodule" (UserModuleBoxStates)
};

struct TUserPagesVisibility {
    std::array<bool, kUserPageCount> pages{};
    std::array<bool, kUserWorktimePageCount> worktimePages{};
    bool worktimeTotals = false;        // the tab "Tagessummen"
    bool worktimestamps = false;        // the tab "Zeitstempel"
    bool adminMessage = false;          // "Dieser Mitarbeiter hat bereits Administratorrechte, ..."
    bool assignWorkgroupProjectsVisible = false;
    bool notifyWorkgroupVisible = false;
    bool notifyWorkgroupEnabled = false;
    // page enabling
    bool workgroupsPageEnabled = false;
};

// The edited user's project-time / work-time access with his access mode.
bool UserPagesHasProjecttimeAccess(const TUserPagesEnv &env, int accessmode);
bool UserPagesHasWorktimeAccess(const TUserPagesEnv &env, int accessmode);

// The pages, tabs, messages and boxes shown for the employee.
TUserPagesVisibility UserPagesVisibility(const TUserPagesEnv &env, const TUserPagesState &state);

// The active page once the visibility is applied: the page itself while its
// tab is shown, else the first page.
int UserPagesActivePage(const TUserPagesVisibility &visibility, int active);

// ---- changing the page

enum class TUserPageChange : quint8 {
    Accept,          // the page may be entered
    NeedLoginname,   // "Bitte geben Sie erst einen Benutzernamen ein."
    AskSave,         // a new user: the save question decides
};

struct TUserPageChangeInput {
    QString loginname;      // as typed
    int loginmode = 0;      // the login-mode combo
    bool isNew = false;     // lastchange is 0
    bool targetIsUserPage = false;   // the page "Mitarbeiter" is asked for
};

TUserPageChange UserPageChangeDecision(const TUserPageChangeInput &in);

// The question of a new user. Keys and texts are the system's.
inline constexpr QLatin1StringView kUserPageSaveDontAskKey{"{DCDAD7AC-8314-45C1-904F-8FCDBF990DE8}"};
QString UserPageSaveQuestion();

// The page-change query: the login-name information, or the save question
// for a new user whose answer "Ja" runs save (its result decides; an
// exception it raises is shown as an error and refuses). focusLoginname runs
// when the login name is missing. True when the page may be entered.
bool UserPageChangeQuery(void *owner, const TUserPageChangeInput &in, const std::function<bool()> &save,
                         const std::function<void()> &focusLoginname = {});

// ---- the lists of the pages

enum TUserPageList : int {
    uplWorkgroups, uplUsergroups, uplTimes, uplSyncClients, uplProjects, uplEmployments, uplWorktimeTotals,
    uplWorktimestamps, uplOvertimeaccounts, uplVacationaccounts, uplAbsences, uplVacationrequests
};

// A sheet of any of the three page controls.
enum class TUserSheet : quint8 {
    User, Workgroups, Usergroups, Times, Reports, Modules, Sync, Projects, Worktime,
    Worktimes, Employments, Overtimes, Vacation, VacationRequests, WorktimeTotals, Worktimestamps
};
TUserSheet UserSheetOfPage(int page);
TUserSheet UserSheetOfWorktimePage(int page);

// The lists that entering the sheet sets up (each once).
QList<TUserPageList> UserPagesListsToInitialize(TUserSheet sheet);

// What showing the sheet reads.
struct TUserPageRead {
    QList<TUserPageList> lists;     // in this order
    bool recalcReports = false;
    bool timesRefused = false;      // "Sie haben keine Berechtigung die Zeiten ..."
};
// activeWorktimePage: the active page of the work-time page control (for
// "Arbeitszeiterfassung"); mayReadTimes: the session holds the right to see
// others' times or it is the own record.
TUserPageRead UserPagesRead(TUserSheet sheet, int activeWorktimePage, bool mayReadTimes);
QString UserPagesTimesRefusedText();

// ---- binding the lists to the employee

struct TUserWorkgroupsBinding {
    QString masterUser_nr;
    bool assignWorkgroupProjectsToNewUsers = false;
    bool notifyUsers = false;
};
TUserWorkgroupsBinding UserPagesWorkgroupsBinding(const QString &user_nr, bool assignVisible, bool assignChecked,
                                                  bool notifyVisible, bool notifyChecked);

// ---- the month of "Arbeitszeiten"

struct TUserMonth {
    int year = 0;
    int month = 1;   // 1..12
    friend bool operator==(const TUserMonth &, const TUserMonth &) = default;
};
inline constexpr int kUserWorktimeYearMin = 2020;
inline constexpr int kUserWorktimeYearMax = 2100;

TUserMonth UserPagesCurrentMonth(const QDate &today);
TUserMonth UserPagesPreviousMonth(const TUserMonth &m);
TUserMonth UserPagesNextMonth(const TUserMonth &m);
// The month of the combo: its index + 1, or January without a selection.
int UserPagesMonthOfIndex(int index);

struct TUserWorktimeTotalsBinding {
    QString masterUser_nr;
    QString filterText;
    int year = 0;
    int month = 1;
};
TUserWorktimeTotalsBinding UserPagesWorktimeTotalsBinding(const QString &user_nr, const QString &text, int year,
                                                          int monthIndex);

struct TUserWorktimestampsBinding {
    QString masterUser_nr;
    QString filterText;
    TDateTime from = 0;   // first day of the month
    TDateTime till = 0;   // its last day
};
TUserWorktimestampsBinding UserPagesWorktimestampsBinding(const QString &user_nr, const QString &text, int year,
                                                          int monthIndex);

// ---- the vacation days taken

// The built-in absence types listed under "Genommene Urlaubstage", joined by ";".
QString UserPagesVacationAbsencetypes();

struct TUserAbsencesBinding {
    QString masterUser_nr;
    int filterYear = 0;
    QString filterAbsencetype_nr;
    QString caption;     // "Genommene Urlaubstage 2026"
};
// selectedAccountYear: the year of the selected vacation account, 0 for none.
TUserAbsencesBinding UserPagesAbsencesBinding(const QString &user_nr, int selectedAccountYear, const QDate &today);

// ---- the reports page

// The views of "&Ansicht:" in their order.
QStringList UserReportViews();
// The month panel shows for the come-and-go view only.
bool UserReportMonthVisible(int view);
// The export file name: title, display name and "year-month", each joined
// by "_", without trailing "_" and blanks, with the characters file names
// may not hold replaced.
QString UserReportFileName(const QString &title, const QString &displayName, int year, const QString &monthText);

// ---- the rights-group step of the save

QString UserPagesNoRightsGroupText();

} // namespace kl
