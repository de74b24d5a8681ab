#include "userpagerules.h"

#include "kl_notifier.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "rights.h"
#include "smallservices.h"
#include "sysconfiguration.h"
#include "textformat.h"

#include <exception>

namespace kl {

namespace {

// The rights that decide pages, by their catalogue keys.
const QString kUserPagesRightUserNew = QStringLiteral("{8E71043A-90D4-441F-861F-88914BFCF9DC}");
const QString kUserPagesRightUsergroupsView = QStringLiteral("{FF499BC2-B0E7-4003-B1C4-4C7ADD863341}");
const QString kUserPagesRightWorkgroupsView = QStringLiteral("{A88A99FD-BA13-4564-8C94-32FA05838451}");
const QString kUserPagesRightAssignProjects = QStringLiteral("{51C5FE95-DDEE-4BA6-AD37-900AC81F00F8}");
const QString kUserPagesRightSyncView = QStringLiteral("{7662D77A-9983-409A-99CD-388B66C4B500}");
const QString kUserPagesRightSyncNew = QStringLiteral("{7D08152E-101A-4D73-B008-3DDD4DC89F58}");
const QString kUserPagesRightSyncEdit = QStringLiteral("{808886C6-9577-472A-A825-C9163E30AF00}");
const QString kUserPagesRightEmployments = QStringLiteral("{6E95D8DA-B810-400A-9051-8E265EF7A921}");
const QString kUserPagesRightDaytotals = QStringLiteral("{FD175C8C-19AA-4BB1-9CA4-DEEC841305F0}");
const QString kUserPagesRightOvertimeaccounts = QStringLiteral("{549021CA-C7BF-42BB-A879-5313CB3CCC0F}");
const QString kUserPagesRightVacationaccounts = QStringLiteral("{B99C468E-EB79-4890-9649-CC7C3083B5E8}");
const QString kUserPagesRightVacationrequests = QStringLiteral("{897B038D-6841-466E-9B3A-350C993336FB}");

// Login mode 1 is "no login": such an employee has no rights groups or modules.
constexpr int kUserPagesNoLogin = 1;

bool userPagesSeesRecord(const TUserPagesState &state, bool othersRight)
{
    return state.isOwnRecord || othersRight;
}

} // namespace

QString UserPageCaption(int page)
{
    static const std::array<const char16_t *, kUserPageCount> captions{
        u"Mitarbeiter", u"Arbeitsgruppen", u"Rechtegruppen", u"Erfasste Zeiten", u"Reports", u"Zusatzmodule",
        u"Synchronisation", u"Projekte", u"Arbeitszeiterfassung"};
    return page >= 0 && page < kUserPageCount ? QString::fromUtf16(captions[size_t(page)]) : QString();
}

QString UserWorktimePageCaption(int page)
{
    static const std::array<const char16_t *, kUserWorktimePageCount> captions{
        u"Arbeitszeiten", u"Beschäftigungen", u"Überstundenkonto", u"Urlaubskonto", u"Urlaubsanträge"};
    return page >= 0 && page < kUserWorktimePageCount ? QString::fromUtf16(captions[size_t(page)]) : QString();
}

QString UserStampsPageCaption(int page)
{
    return page == uspWorktimeTotals   ? QStringLiteral("Tagessummen")
           : page == uspWorktimestamps ? QStringLiteral("Zeitstempel")
                                       : QString();
}

TUserPagesEnv TUserPagesEnv::Current()
{
    TUserPagesEnv env;
    if (const TSysConfiguration *cfg = KLSysConfiguration()) {
        env.moduleSync = cfg->ModuleActiveSync;
        env.moduleReporting = cfg->ModuleActiveReporting;
        env.moduleCTI = cfg->ModuleActiveCTI;
        env.moduleOutlook = cfg->ModuleActiveOutlook;
        env.moduleWorktime = cfg->GetModuleActiveWorktimes();
        env.moduleProjecttime = cfg->GetModuleActiveProjecttimes();
        env.moduleWorkgroups = cfg->ModuleActiveWorkgroups;
        env.workgroupMode = cfg->WorkgroupMode;
        env.useProjectAssignments = cfg->UseProjectAssignments;
        env.vacationRequestsActive = cfg->WTVacationRequestActive;
    }
    env.singleUser = KLIsSingleUser();
    env.portable = KLPortableMode;
    env.sessionWorktime = KLWorktimeAvailable();
    env.rightUserNew = KLHasRight(kUserPagesRightUserNew);
    env.rightUsergroupsView = KLHasRight(kUserPagesRightUsergroupsView);
    env.rightWorkgroupsView = KLHasRight(kUserPagesRightWorkgroupsView);
    env.rightAssignProjects = KLHasRight(kUserPagesRightAssignProjects);
    env.rightSyncView = KLHasRight(kUserPagesRightSyncView);
    env.rightSyncNew = KLHasRight(kUserPagesRightSyncNew);
    env.rightSyncEdit = KLHasRight(kUserPagesRightSyncEdit);
    env.rightViewEmployments = KLHasRight(kUserPagesRightEmployments);
    env.rightViewDaytotals = KLHasRight(kUserPagesRightDaytotals);
    env.rightViewOvertimeaccounts = KLHasRight(kUserPagesRightOvertimeaccounts);
    env.rightViewVacationaccounts = KLHasRight(kUserPagesRightVacationaccounts);
    env.rightViewVacationrequests = KLHasRight(kUserPagesRightVacationrequests);
    env.othersEmployments = KLHasRightEmploymentsOfOthers();
    env.othersDaytotals = KLHasRightDaytotalsOfOthers();
    env.othersOvertimeaccounts = KLHasRightOvertimeaccountsOfOthers();
    env.othersAbsences = KLHasRightAbsencesOfOthers();
    env.othersVacationaccounts = KLHasRightVacationaccountsOfOthers();
    env.othersTimes = KLHasRightTimesOfOthers();
    // only the sync page asks, and only with its module
    env.sessionHasActiveSyncClient = env.moduleSync && HasActiveSyncClients(KLCurrentUserNr());
    return env;
}

bool UserPagesHasProjecttimeAccess(const TUserPagesEnv &env, int accessmode)
{
    return env.moduleProjecttime && (accessmode == 0 || accessmode == 1);
}

bool UserPagesHasWorktimeAccess(const TUserPagesEnv &env, int accessmode)
{
    return env.moduleWorktime && (accessmode == 0 || accessmode == 2);
}

TUserPagesVisibility UserPagesVisibility(const TUserPagesEnv &env, const TUserPagesState &state)
{
    TUserPagesVisibility v;
    const bool multiUser = !env.singleUser;
    const bool loginAllowed = state.loginmode != kUserPagesNoLogin;
    const bool userWorktime = UserPagesHasWorktimeAccess(env, state.accessmode);
    const bool userProjecttime = UserPagesHasProjecttimeAccess(env, state.accessmode);

    v.pages[upUser] = true;
    v.adminMessage = state.adminChecked;
    v.pages[upSync] = env.moduleSync && env.rightSyncView && env.sessionHasActiveSyncClient && env.singleUser;

    // the work-time tabs: module, the session's access, the view right, and
    // the own record or the right to see others'
    const bool worktimeSession = env.moduleWorktime && env.sessionWorktime;
    v.worktimePages[uwpEmployments] = worktimeSession && env.rightViewEmployments
                                      && userPagesSeesRecord(state, env.othersEmployments);
    v.worktimePages[uwpOvertimes] = worktimeSession && env.rightViewOvertimeaccounts
                                    && userPagesSeesRecord(state, env.othersOvertimeaccounts);
    v.worktimePages[uwpVacation] = worktimeSession && env.rightViewVacationaccounts
                                   && userPagesSeesRecord(state, env.othersAbsences);
    v.worktimeTotals = worktimeSession && env.rightViewDaytotals && userPagesSeesRecord(state, env.othersDaytotals);
    // the stamps stand beside the day totals of the same month
    v.worktimestamps = v.worktimeTotals;
    v.worktimePages[uwpWorktimes] = v.worktimeTotals;
    v.worktimePages[uwpVacationRequests] = worktimeSession && env.rightViewVacationrequests
                                           && env.vacationRequestsActive
                                           && userPagesSeesRecord(state, env.othersVacationaccounts);
    v.pages[upWorktime] = (v.worktimePages[uwpEmployments] || v.worktimePages[uwpOvertimes]
                           || v.worktimePages[uwpVacation] || v.worktimeTotals)
                          && userWorktime;

    v.pages[upWorkgroups] = multiUser && env.rightWorkgroupsView
                            && (!env.moduleWorkgroups || env.workgroupMode == klwmMultiWorkgroup);
    v.pages[upUsergroups] = multiUser && env.rightUsergroupsView && !env.portable && loginAllowed;
    v.pages[upModules] = (env.moduleSync || env.moduleReporting || env.moduleCTI || env.moduleOutlook
                          || env.moduleWorktime)
                         && !env.portable && loginAllowed && state.anyModuleBoxVisible;
    const bool times = userProjecttime && state.isSaved && userPagesSeesRecord(state, env.othersTimes);
    v.pages[upTimes] = times;
    v.pages[upReports] = times;
    v.pages[upProjects] = multiUser && env.rightAssignProjects && userProjecttime && env.useProjectAssignments;

    v.assignWorkgroupProjectsVisible = env.useProjectAssignments && env.moduleProjecttime;
    v.notifyWorkgroupVisible = env.useProjectAssignments;
    v.notifyWorkgroupEnabled = state.assignWorkgroupProjectsChecked && v.assignWorkgroupProjectsVisible;

    v.workgroupsPageEnabled = env.rightUserNew && env.rightWorkgroupsView;
    return v;
}

int UserPagesActivePage(const TUserPagesVisibility &visibility, int active)
{
    if (active < 0 || active >= kUserPageCount || !visibility.pages[size_t(active)])
        return upUser;
    return active;
}

TUserPageChange UserPageChangeDecision(const TUserPageChangeInput &in)
{
    // login modes 1 (no login) and 2 need no login name
    if (in.loginname.trimmed().isEmpty() && in.loginmode != 1 && in.loginmode != 2)
        return TUserPageChange::NeedLoginname;
    if (in.isNew && !in.targetIsUserPage)
        return TUserPageChange::AskSave;
    return TUserPageChange::Accept;
}

QString UserPageSaveQuestion()
{
    return QStringLiteral("Sie müssen den Mitarbeiter erst speichern bevor Sie weitere Zuweisungen vornehmen "
                          "können.\r\n\r\nWollen Sie die Änderungen nun speichern?");
}

bool UserPageChangeQuery(void *owner, const TUserPageChangeInput &in, const std::function<bool()> &save,
                         const std::function<void()> &focusLoginname)
{
    switch (UserPageChangeDecision(in)) {
    case TUserPageChange::Accept:
        return true;
    case TUserPageChange::NeedLoginname:
        ShowMessageOwner(owner, QStringLiteral("Bitte geben Sie erst einen Benutzernamen ein."),
                         QStringLiteral("Mitarbeiterverwaltung"), TMsgDlgType::mtInformation, QStringLiteral("icoInfo"));
        if (focusLoginname)
            focusLoginname();
        return false;
    case TUserPageChange::AskSave:
        break;
    }
    if (!AskYesNoQuestion(owner, UserPageSaveQuestion(), QStringLiteral("Änderungen speichern"),
                          TMsgDlgType::mtConfirmation, QStringLiteral("icoSave"), mrYes, kUserPageSaveDontAskKey))
        return false;
    if (!save)
        return false;
    try {
        return save();
    } catch (const std::exception &e) {
        ShowMessageOwner(owner, QString::fromUtf8(e.what()), QStringLiteral("Fehler"), TMsgDlgType::mtError);
        return false;
    }
}

TUserSheet UserSheetOfPage(int page)
{
    static const std::array<TUserSheet, kUserPageCount> sheets{
        TUserSheet::User, TUserSheet::Workgroups, TUserSheet::Usergroups, TUserSheet::Times, TUserSheet::Reports,
        TUserSheet::Modules, TUserSheet::Sync, TUserSheet::Projects, TUserSheet::Worktime};
    return page >= 0 && page < kUserPageCount ? sheets[size_t(page)] : TUserSheet::User;
}

TUserSheet UserSheetOfWorktimePage(int page)
{
    static const std::array<TUserSheet, kUserWorktimePageCount> sheets{
        TUserSheet::Worktimes, TUserSheet::Employments, TUserSheet::Overtimes, TUserSheet::Vacation,
        TUserSheet::VacationRequests};
    return page >= 0 && page < kUserWorktimePageCount ? sheets[size_t(page)] : TUserSheet::Worktimes;
}

QList<TUserPageList> UserPagesListsToInitialize(TUserSheet sheet)
{
    switch (sheet) {
    case TUserSheet::Workgroups: return {uplWorkgroups};
    case TUserSheet::Usergroups: return {uplUsergroups};
    case TUserSheet::Sync: return {uplSyncClients};
    case TUserSheet::Times: return {uplTimes};
    case TUserSheet::Projects: return {uplProjects};
    case TUserSheet::Employments: return {uplEmployments};
    // the month's day totals and stamps read together
    case TUserSheet::Worktimes:
    case TUserSheet::WorktimeTotals:
    case TUserSheet::Worktimestamps: return {uplWorktimeTotals, uplWorktimestamps};
    case TUserSheet::Overtimes: return {uplOvertimeaccounts};
    case TUserSheet::VacationRequests: return {uplVacationrequests};
    case TUserSheet::Vacation: return {uplVacationaccounts, uplAbsences};
    default: return {};
    }
}

TUserPageRead UserPagesRead(TUserSheet sheet, int activeWorktimePage, bool mayReadTimes)
{
    TUserPageRead r;
    switch (sheet) {
    case TUserSheet::Workgroups: r.lists = {uplWorkgroups}; break;
    case TUserSheet::Usergroups: r.lists = {uplUsergroups}; break;
    case TUserSheet::Sync: r.lists = {uplSyncClients}; break;
    case TUserSheet::Projects: r.lists = {uplProjects}; break;
    case TUserSheet::Reports: r.recalcReports = true; break;
    case TUserSheet::Times:
        if (mayReadTimes)
            r.lists = {uplTimes};
        else
            r.timesRefused = true;
        break;
    case TUserSheet::Worktime: return UserPagesRead(UserSheetOfWorktimePage(activeWorktimePage), 0, mayReadTimes);
    case TUserSheet::Employments: r.lists = {uplEmployments}; break;
    case TUserSheet::Worktimes:
    case TUserSheet::WorktimeTotals:
    case TUserSheet::Worktimestamps: r.lists = {uplWorktimestamps, uplWorktimeTotals}; break;
    case TUserSheet::Overtimes: r.lists = {uplOvertimeaccounts}; break;
    // the absences follow the account selection (UserPagesAbsencesBinding)
    case TUserSheet::Vacation: r.lists = {uplVacationaccounts, uplAbsences}; break;
    case TUserSheet::VacationRequests: r.lists = {uplVacationrequests}; break;
    default: break;
    }
    return r;
}

QString UserPagesTimesRefusedText()
{
    return QStringLiteral("Sie haben keine Berechtigung die Zeiten dieses Mitarbeiters zu sehen.");
}

TUserWorkgroupsBinding UserPagesWorkgroupsBinding(const QString &user_nr, bool assignVisible, bool assignChecked,
                                                  bool notifyVisible, bool notifyChecked)
{
    return {user_nr, assignVisible && assignChecked, notifyVisible && notifyChecked};
}

TUserMonth UserPagesCurrentMonth(const QDate &today)
{
    return {today.year(), today.month()};
}

TUserMonth UserPagesPreviousMonth(const TUserMonth &m)
{
    return m.month <= 1 ? TUserMonth{m.year - 1, 12} : TUserMonth{m.year, m.month - 1};
}

TUserMonth UserPagesNextMonth(const TUserMonth &m)
{
    return m.month >= 12 ? TUserMonth{m.year + 1, 1} : TUserMonth{m.year, m.month + 1};
}

int UserPagesMonthOfIndex(int index)
{
    return index >= 0 && index < 12 ? index + 1 : 1;
}

TUserWorktimeTotalsBinding UserPagesWorktimeTotalsBinding(const QString &user_nr, const QString &text, int year,
                                                          int monthIndex)
{
    return {user_nr, text, year, UserPagesMonthOfIndex(monthIndex)};
}

TUserWorktimestampsBinding UserPagesWorktimestampsBinding(const QString &user_nr, const QString &text, int year,
                                                          int monthIndex)
{
    const int month = UserPagesMonthOfIndex(monthIndex);
    return {user_nr, text, EncodeDate(year, month, 1), EncodeDate(year, month, DaysInAMonth(year, month))};
}

QString UserPagesVacationAbsencetypes()
{
    static const QStringList types{
        QStringLiteral("{3BA9E55A-04F6-41FC-9304-6EFBD6362904}"), QStringLiteral("{21C18076-BB3F-4D5F-9383-53165466D42D}"),
        QStringLiteral("{F47F226C-E252-4E88-9C41-0E3D1B6EB36A}"), QStringLiteral("{16736561-3BFB-4099-A7CE-A55D8390BCE5}"),
        QStringLiteral("{32F250D4-8FC3-428E-806C-21C46468A274}"), QStringLiteral("{5CBAF024-981B-4042-BED0-71FDAF0DE65A}"),
        QStringLiteral("{1F9C83B6-EFDB-4EB1-AE98-75DE08AAFE0C}"), QStringLiteral("{811B6F7B-0F61-46D5-BD37-0757B074158D}"),
        QStringLiteral("{D90A7B19-FD16-4941-8288-0D52EA1CA149}"), QStringLiteral("{3967974A-A165-4687-A517-2D0C69727973}"),
        QStringLiteral("{A4854694-42EF-40A6-AC19-E8B55CDD8917}"), QStringLiteral("{76450E68-266C-417D-A5FF-647B1569C136}"),
        QStringLiteral("{3A53D27B-E83C-48EA-A66C-9EC888B13695}")};
    return types.join(u';');
}

TUserAbsencesBinding UserPagesAbsencesBinding(const QString &user_nr, int selectedAccountYear, const QDate &today)
{
    TUserAbsencesBinding b;
    b.masterUser_nr = user_nr;
    b.filterYear = selectedAccountYear > 0 ? selectedAccountYear : today.year();
    b.filterAbsencetype_nr = UserPagesVacationAbsencetypes();
    b.caption = QStringLiteral("Genommene Urlaubstage") + QStringLiteral(" %1").arg(b.filterYear);
    return b;
}

QStringList UserReportViews()
{
    return {QStringLiteral("Monatsübersicht"), QStringLiteral("Übersicht Kommt/Geht")};
}

bool UserReportMonthVisible(int view)
{
    return view == 1;
}

QString UserReportFileName(const QString &title, const QString &displayName, int year, const QString &monthText)
{
    QString name;
    for (const QString &part : {title, displayName, QStringLiteral("%1-%2").arg(year).arg(monthText)})
        if (!part.isEmpty())
            name += part + u'_';
    return SafeFileName(StripTrailingChars(name, u'_'), false, true);
}

QString UserPagesNoRightsGroupText()
{
    return QStringLiteral("Sie müssen einen Mitarbeiter in mindestens eine Rechtegruppe aufnehmen oder ihm "
                          "Administratorrechte zuweisen um ihn im System verwenden zu können.");
}

} // namespace kl
