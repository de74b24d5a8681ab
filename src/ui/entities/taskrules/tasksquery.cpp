/*
 * Turns a task list's filter and the session's rights into one SQL select with its bound values.
 * KLCurrentTodoSession takes a snapshot of user, rights, workgroup mode, database and clock;
 * KLBuildTodoSQL then reads that snapshot and the filter and adds conditions step by step to a
 * shared TKLListSqlBuild, which carries the sql text and the params together. The helpers in the
 * unnamed namespace each add one kind of condition, and the conditions narrow each other. The
 * order from KLTodoSQLSortOrder puts the grouping first, because the node builder compares each
 * row with the previous one.
 */
#include "tasksquery.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "listsqlbuild.h"
#include "projectfilter.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sortorder.h"
#include "sqlbuilders.h"
#include "states.h"
#include "sysconfiguration.h"
#include "uservisibility.h"
#include "workgroupmode.h"

namespace kl {

namespace {

// The length of a state comment as a group key and as a sort column.
constexpr int kTodoCommentKeyLength = 80;

// Only the first 80 characters take part in the order, so two comments that differ later rank as
// equal and the next sort column decides between them. Grouping and sorting by the comment share
// this expression, which keeps the two in step.
QString todoCommentOrder()
{
    return QStringLiteral("{SUBSTRING(t.taskstatecomment,1,%1)}").arg(kTodoCommentKeyLength);
}

// A master key counts as set only when it is neither blank nor the empty GUID, since both forms
// stand for no selection. The key is trimmed first, so padded keys are judged the same way.
bool todoMasterSet(const QString &key)
{
    return !key.trimmed().isEmpty() && !IsGUIDEmpty(key.trimmed());
}

// Drops the time of day, so a filter value picked with a time still compares from midnight.
QDateTime todoDay(TDateTime day)
{
    return TDateTime(DateOf(day)).toQDateTime();
}

// The group part of the order by the grouping.
QString todoGroupOrder(const TKLTodoFilter &f)
{
    const bool projectSorted = f.SortColumn == todocol::vtcProject;
    switch (f.GroupBy) {
    case klgbtdUser: return QStringLiteral("t.user_nr");
    case klgbtdProject:
        // Client, parent project, subproject order and project come in this sequence so that
        // subprojects of one parent arrive together. The key columns next to the names keep two
        // clients or projects of the same name apart; without them their rows could mix and the
        // nodes would be split.
        return QStringLiteral("c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.subprojectorder, "
                              "p.projectname, t.project_nr, ")
               + (projectSorted ? QStringLiteral("t.text, ") : QString()) + QStringLiteral("t.user_nr");
    case klgbtdClient: return QStringLiteral("c.clientname, c.client_nr, t.user_nr");
    case klgbtdDateCreated: return QStringLiteral("t.date_created");
    case klgbtdDateStart: return QStringLiteral("t.ToBeDoneFrom");
    case klgbtdDateDue: return QStringLiteral("t.ToBeDoneTill");
    case klgbtdDateDone: return QStringLiteral("t.donedate");
    case klgbtdPriority: return QStringLiteral("t.priority");
    case klgbtdCreator: return QStringLiteral("t.creator_nr");
    case klgbtdIncharge: return QStringLiteral("t.incharge_nr");
    case klgbtdTaskstate: return QStringLiteral("t.taskstate");
    // The alias tg exists in the statement only for template lists, so for other lists the
    // grouping must contribute no column.
    case klgbtdTodoGroup: return f.templateList() ? QStringLiteral("tg.groupname") : QString();
    case klgbtdTaskstateComment: return todoCommentOrder();
    case klgbtdUserdef1:
    case klgbtdUserdef2:
    case klgbtdUserdef3:
    case klgbtdUserdef4:
    // Relies on the five enumerators being consecutive: klgbtdUserdef3 lies 2 above
    // klgbtdUserdef1, and 2 + 1 gives t.userdefined3.
    case klgbtdUserdef5: return QStringLiteral("t.userdefined%1").arg(int(f.GroupBy) - int(klgbtdUserdef1) + 1);
    default: return QString();
    }
}

// The sort part by the header's sort column.
QString todoSortOrder(const TKLTodoFilter &f)
{
    // declarations, not a using-directive: in the unity build the project
    // list's header names of the same spelling are visible here too
    using todocol::vtcUserdefined1;
    using todocol::vtcUserdefined5;
    using todocol::vtcCategory;
    using todocol::vtcTodoNumber;
    using todocol::vtcDateDone;
    using todocol::vtcDateDue;
    using todocol::vtcDateStart;
    using todocol::vtcDateCreated;
    using todocol::vtcUser;
    using todocol::vtcCreator;
    using todocol::vtcTaskstate;
    using todocol::vtcTaskstateComment;
    using todocol::vtcProgress;
    using todocol::vtcPriority;
    using todocol::vtcSubject;
    using todocol::vtcMinutesEstimated;
    using todocol::vtcMinutesNeeded;
    using todocol::vtcMinutesLeft;
    using todocol::vtcProject;
    using todocol::vtcTodoGroup;
    using todocol::vtcTextformat;
    using todocol::vtcInCharge;
    // These two groupings already order by client and worker, and project grouping by project as
    // well. The worker and project columns therefore return nothing below, which avoids naming a
    // column twice in the order by; some databases reject that.
    const bool byProjectOrClient = f.GroupBy == klgbtdProject || f.GroupBy == klgbtdClient;
    // The user-defined columns are tested as a range before the switch, so they must stay
    // consecutive and in order. The column two after vtcUserdefined1 gives t.userdefined3.
    if (f.SortColumn >= vtcUserdefined1 && f.SortColumn <= vtcUserdefined5)
        return QStringLiteral("t.userdefined%1").arg(f.SortColumn - int(vtcUserdefined1) + 1);
    switch (f.SortColumn) {
    case vtcCategory: return QStringLiteral("tdc.categoryname");
    case vtcTodoNumber: return QStringLiteral("t.todonumber");
    case vtcDateDone: return QStringLiteral("t.donedate");
    case vtcDateDue: return QStringLiteral("t.ToBeDoneTill");
    case vtcDateStart: return QStringLiteral("t.ToBeDoneFrom");
    case vtcDateCreated: return QStringLiteral("t.date_created");
    case vtcUser: return byProjectOrClient ? QString() : QStringLiteral("t.user_nr");
    case vtcCreator: return QStringLiteral("t.creator_nr");
    case vtcTaskstate: return QStringLiteral("t.taskstate");
    case vtcTaskstateComment: return todoCommentOrder();
    case vtcProgress: return QStringLiteral("t.progress");
    case vtcPriority: return QStringLiteral("t.priority");
    case vtcSubject: return QStringLiteral("t.text");
    case vtcMinutesEstimated: return QStringLiteral("t.minutesestimated");
    case vtcMinutesNeeded: return QStringLiteral("t.minutesneeded");
    case vtcMinutesLeft: return QStringLiteral("(t.minutesestimated-t.minutesneeded)");
    case vtcProject:
        return byProjectOrClient ? QString() : QStringLiteral("c.clientname, pp.projectname, p.projectname, t.text");
    case vtcTodoGroup: return f.templateList() ? QStringLiteral("tg.groupname") : QString();
    case vtcTextformat: return QStringLiteral("t.textformat");
    case vtcInCharge: return QStringLiteral("t.incharge_nr");
    // A sort column without a case of its own falls back to the creation date, so the list still
    // has a defined order.
    default: return QStringLiteral("t.date_created");
    }
}

Qt::SortOrder todoDirection(const TKLTodoFilter &f)
{
    return f.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
}

// The search: the task number alone, or the OR of the chosen columns.
void todoSearch(TKLListSqlBuild &b, const TKLTodoFilter &f, const TKLTodoSession &s)
{
    const QString &text = f.FilterText;
    if (text.isEmpty())
        return;
    // Zero means the text is no task number, and then the number terms below are left out.
    const int number = KLTodoSearchNumber(text);
    // When only the number field is searched, the exact comparison is the whole search: "42" finds
    // task 42 and no text is scanned. Template lists go on to the general part, because there the
    // package name is searched in addition.
    if (number > 0 && f.Searchfields == TqvKLTreeTodoSearchfields{kltdsfNumber} && !f.templateList()) {
        b.where(QStringLiteral("(t.todonumber = %1)").arg(number));
        return;
    }
    const QString pattern = KLDBLikeContainsPattern(text);
    QStringList terms;
    int bound = 0;
    // Each searched column gets a parameter name of its own, td_text1, td_text2 and so on,
    // although all hold the same pattern. The counter rises with each call, so names are given
    // only to the columns really used. With subject and text chosen, the subject has td_text1 and
    // the text td_text2.
    const auto like = [&](const QString &column) -> QString {
        const QString name = QStringLiteral("td_text%1").arg(++bound);
        b.params.append({name, pattern});
        return u'(' + KLDBLikeCondition(column, name) + u')';
    };
    if (number > 0 && f.Searchfields.contains(kltdsfNumber))
        terms << QStringLiteral("(t.todonumber = %1)").arg(number);
    if (f.Searchfields.contains(kltdsfSubject))
        terms << like(QStringLiteral("t.text"));
    if (f.Searchfields.contains(kltdsfText))
        terms << like(KLMemoColumn(QStringLiteral("t.comment"), s.databaseType));
    if (f.Searchfields.contains(kltdsfTaskstateComment))
        terms << like(KLMemoColumn(QStringLiteral("t.taskstatecomment"), s.databaseType));
    // The package name is searched in template lists whatever fields were chosen; elsewhere tg is
    // not part of the statement.
    if (f.templateList())
        terms << like(QStringLiteral("tg.groupname"));
    if (!terms.isEmpty())
        b.where(terms.join(QStringLiteral(" or ")));
}

// One date bound: "column >= day" or "column < day after and not null".
void todoDateFrom(TKLListSqlBuild &b, const QString &column, TDateTime day, const QString &name)
{
    // A day of 0 means the bound is not set and adds no condition. Nothing is bound in that case
    // either, so the params match the placeholders in the text.
    if (day > 0)
        b.where(QStringLiteral("%1 >= %2 ").arg(column, b.bind(name, todoDay(day))));
}

// The end day is included in full by comparing with midnight of the following day: a bound of the
// 15th becomes "before the 16th, 00:00", and a task stamped on the 15th at 23:30 still passes.
// Comparing with the 15th itself would lose everything after its first moment.
void todoDateTill(TKLListSqlBuild &b, const QString &column, TDateTime day, const QString &name)
{
    if (day > 0)
        b.where(QStringLiteral("%1 < %2 and %1 is not null")
                    .arg(column, b.bind(name, todoDay(TDateTime(DateOf(day) + 1)))));
}

// Up to five ranges can apply at once and all must hold: one each for created, due, start and
// done, and one on the column chosen in FilterDatefield. Every bound has a parameter name of its
// own, so the chosen range can fall on a column that is already limited without one value
// replacing the other.
void todoDateRanges(TKLListSqlBuild &b, const TKLTodoFilter &f)
{
    todoDateFrom(b, QStringLiteral("t.date_created"), f.FilterDateCreatedFrom, QStringLiteral("td_cfrom"));
    todoDateTill(b, QStringLiteral("t.date_created"), f.FilterDateCreatedTill, QStringLiteral("td_ctill"));
    todoDateFrom(b, QStringLiteral("t.ToBeDoneTill"), f.FilterDateDueFrom, QStringLiteral("td_dfrom"));
    todoDateTill(b, QStringLiteral("t.ToBeDoneTill"), f.FilterDateDueTill, QStringLiteral("td_dtill"));
    todoDateFrom(b, QStringLiteral("t.ToBeDoneFrom"), f.FilterDateStartFrom, QStringLiteral("td_sfrom"));
    todoDateTill(b, QStringLiteral("t.ToBeDoneFrom"), f.FilterDateStartTill, QStringLiteral("td_still"));
    todoDateFrom(b, QStringLiteral("t.donedate"), f.FilterDateDoneFrom, QStringLiteral("td_efrom"));
    todoDateTill(b, QStringLiteral("t.donedate"), f.FilterDateDoneTill, QStringLiteral("td_etill"));
    QString column;
    switch (f.FilterDatefield) {
    case klfdfCreated: column = QStringLiteral("t.date_created"); break;
    case klfdfStarts: column = QStringLiteral("t.ToBeDoneFrom"); break;
    case klfdfDue: column = QStringLiteral("t.ToBeDoneTill"); break;
    case klfdfDone: column = QStringLiteral("t.donedate"); break;
    case klfdfModified: column = QStringLiteral("t.lastchange"); break;
    }
    // A date field that matches none of the cases leaves the column empty, and the general range
    // is then skipped.
    if (!column.isEmpty()) {
        todoDateFrom(b, column, f.FilterDateFrom, QStringLiteral("td_ffrom"));
        todoDateTill(b, column, f.FilterDateTill, QStringLiteral("td_ftill"));
    }
}

// Project list, else the masters.
void todoMasters(TKLListSqlBuild &b, const TKLTodoFilter &f, const TKLTodoSession &s)
{
    const bool ignoreProject = f.IgnoreMaster.contains(klimProject);
    // A project statement in FilterProjectsSQL takes precedence over the key list; KLBuildTodoSQL
    // adds it as its last condition, and here only the masters are applied.
    if (f.FilterProjectsSQL.isEmpty() && !f.FilterProjectGUIDS.isEmpty()) {
        const bool projectMaster = todoMasterSet(f.MasterParentProject_Nr) || todoMasterSet(f.MasterProject_Nr);
        // The list may replace the masters only where it does not override a selection that
        // counts. With a master project, or with only a master client, it needs klimProject in
        // IgnoreMaster; with neither it is free to apply. If it is not permitted, the masters
        // below filter instead.
        const bool permitted = projectMaster ? ignoreProject : (f.MasterClient_Nr.isEmpty() || ignoreProject);
        QStringList keys;
        // Entries that are not GUID keys are dropped. If none is left, the list counts as absent
        // and the masters apply, rather than an empty key list being written.
        for (const QString &k : f.FilterProjectGUIDS)
            if (KLIsGuidKeyText(k.trimmed()))
                keys << k.trimmed();
        // The number of keys is checked against the database type and the configured maximum. A
        // list that is too long is not shortened; the masters take its place.
        if (permitted && !keys.isEmpty()
            && KLProjectFilterAllowed(int(keys.size()), s.databaseType, s.maxFilterProjects)) {
            b.where(KLKeyListCondition(QStringLiteral("p.project_nr"), keys, QStringLiteral("td_proj")));
            return;
        }
    }
    b.projectMasters(f.MasterClient_Nr, f.MasterProject_Nr, f.MasterParentProject_Nr, f.IgnoreMaster,
                     QStringLiteral("td_"));
}

// Whose tasks the user sees.
void todoVisibility(TKLListSqlBuild &b, const TKLTodoFilter &f, const TKLTodoSession &s)
{
    // True for the mixed pool as well as for the pool alone, despite the name.
    const bool poolOnly = f.FilterTaskPool != klftpOff;
    const QString filterUser = f.FilterUser_Nr.trimmed();
    const bool oneFilterUser = KLIsGuidKeyText(filterUser);
    const QString worker =
        (oneFilterUser && !f.templateList() && s.tasksOfOthers) ? filterUser : s.userNr.trimmed();
    const auto ownWorker = [&](const QString &pattern, const QString &name) {
        b.oneKey(pattern, worker, name);
    };
    const QString workgroup = f.FilterWorkgroup_Nr.trimmed();
    if (s.workgroupModeActive) {
        // the tasks of the pool of the user's workgroups are added when he may see the pool
        const auto wrapped = [&](const QString &inner) {
            // Without the right to the task pool, the condition stays as it is and adds no pool
            // tasks.
            if (!s.taskPool || !s.usersProjectsCondition)
                return inner;
            // The user alias is empty and the project alias is t, so the pool condition is tested
            // on the task itself.
            const QString pool = s.usersProjectsCondition(QString(), QStringLiteral("t"), s.userNr, workgroup,
                                                          s.leaderUsersRight, s.leaderProjectsRight);
            // Both texts go into one arg call on purpose: it replaces the two places at once, so a
            // percent sign inside the first text is not taken for a place of the second. The
            // parentheses keep an "or" within either part from reaching beyond it.
            return QStringLiteral("(%1) or ((t.user_nr is null or t.user_nr = :emptyguid) and (%2))").arg(inner, pool);
        };
        // Exactly one of the three branches applies. Workgroup visibility and responsibility for a
        // workgroup need their rights; when the right is absent, the mode drops to the last branch
        // and shows the user's own tasks. The modes klvmAll and klvmInChargeOfProject get no
        // worker condition here, and neither do template lists.
        if (s.workgroupMode == klwmMultiWorkgroup) {
            if (f.Visibilitymode == klvmWorkgroup && s.workgroupVisibility && s.usersProjectsCondition) {
                b.where(wrapped(s.usersProjectsCondition(poolOnly ? QString() : QStringLiteral("t"),
                                                         QStringLiteral("p"), s.userNr, workgroup,
                                                         s.leaderUsersRight, s.leaderProjectsRight)));
            } else if (f.Visibilitymode == klvmInChargeOfWorkgroup && (s.leaderUsers || s.leaderProjects)) {
                if (s.userProjectsCondition) {
                    const QString c = s.userProjectsCondition(s.leaderUsers ? QStringLiteral("t") : QString(),
                                                              s.leaderProjects ? QStringLiteral("p") : QString(),
                                                              s.userNr, workgroup);
                    if (!c.trimmed().isEmpty())
                        b.where(wrapped(c));
                }
            } else if (f.Visibilitymode != klvmAll && f.Visibilitymode != klvmInChargeOfProject
                       && !f.templateList() && !(f.FilterTaskPool == klftpOnly && s.taskPool)) {
                // the user's own tasks (with the pool of his workgroups when he
                // may see it); only the pool alone needs no worker condition,
                // a mixed pool keeps the other users' tasks out
                const QString key = b.bindKey(QStringLiteral("td_vuser"), worker);
                // A key that cannot be bound turns into a condition that is false for every row,
                // so a missing user yields no own tasks instead of everyone's. The pool part is
                // still added around it for users who may see the pool.
                b.where(wrapped(key.isEmpty() ? QStringLiteral("1 = 0") : QStringLiteral("t.user_nr = %1").arg(key)));
            }
        } else if (s.workgroupMode == klwmSingleworkgroup && f.Visibilitymode != klvmAll
                   && todoMasterSet(s.userWorkgroup_Nr)) {
            // Template lists skip the workgroup condition but still take the restriction to own
            // tasks below.
            if (!f.templateList()) {
                const QString key = b.bindKey(QStringLiteral("td_vwg"), s.userWorkgroup_Nr);
                // Projects whose workgroup is the empty GUID belong to no workgroup and stay
                // visible to all of them. If the key cannot be bound, no row passes.
                b.where(key.isEmpty() ? QStringLiteral("(1 = 0)")
                                      : QStringLiteral(" p.created_workgroup_nr = %1 or p.created_workgroup_nr = "
                                                       ":emptyguid")
                                            .arg(key));
            }
            // Here a user's own tasks include those he is responsible for, unlike in the
            // multi-workgroup mode, where only the worker counts.
            if (f.Visibilitymode == klvmOwn)
                b.where(QStringLiteral("t.user_nr = :kluser_nr or t.incharge_nr = :kluser_nr"));
        }
    } else if (!s.singleUser) {
        // Outside workgroup mode the worker condition applies when only own tasks are wanted or
        // one user is filtered. The pool alone is exempt, because a pool task has no worker to
        // compare with and the condition would empty the list.
        if ((f.Visibilitymode == klvmOwn || oneFilterUser) && !(f.FilterTaskPool == klftpOnly && s.taskPool)) {
            if (f.FilterTaskPool == klftpMixed)
                ownWorker(QStringLiteral("(t.user_nr = :emptyguid or t.user_nr = %1)"), QStringLiteral("td_vuser"));
            else
                ownWorker(QStringLiteral("t.user_nr = %1"), QStringLiteral("td_vuser"));
        }
    }
    // Comes on top of the conditions above. Being first or second person in charge of the parent
    // project is enough to see the tasks of its subprojects.
    if (f.Visibilitymode == klvmInChargeOfProject && s.projectLeadVisibility)
        b.where(QStringLiteral("p.user_nr = :kluser_nr or pp.user_nr = :kluser_nr or p.secondincharge_nr = :kluser_nr "
                               "or pp.secondincharge_nr = :kluser_nr"));
    // the workgroup chosen in the list
    if (!workgroup.isEmpty() && s.workgroupModeActive) {
        // The multi mode looks for a link in workgroupprojects that is not cancelled, while the
        // single mode compares the workgroup the project was created in. The chosen workgroup
        // narrows the visibility above and does not replace it.
        if (s.workgroupMode == klwmMultiWorkgroup)
            b.oneKey(QStringLiteral("exists (select project_nr from workgroupprojects where project_nr = p.project_nr "
                                    "and workgroup_nr = %1 and storniert is null) "),
                     workgroup, QStringLiteral("td_fwg"));
        else if (s.workgroupMode == klwmSingleworkgroup)
            b.oneKey(QStringLiteral(" p.created_workgroup_nr = %1 "), workgroup, QStringLiteral("td_fwg"));
    }
}

// The workers: the pool and the chosen users.
void todoWorkers(TKLListSqlBuild &b, const TKLTodoFilter &f, const TKLTodoSession &s)
{
    // The list of chosen users is ignored when it is blank, when there is only a single user, and
    // when the pool alone is shown. Only the pool decides then: with the right, the pool alone
    // keeps just tasks without a worker and the mixed pool needs no condition; without the right,
    // or with the pool off, tasks without a worker are excluded.
    if (f.FilterUser_Nr.trimmed().isEmpty() || s.singleUser || f.FilterTaskPool == klftpOnly) {
        if (f.FilterTaskPool != klftpOff && s.taskPool) {
            if (f.FilterTaskPool == klftpOnly)
                b.where(QStringLiteral("(t.user_nr is null or t.user_nr = :emptyguid)"));
        } else {
            b.where(QStringLiteral("(t.user_nr is not null and t.user_nr <> :emptyguid)"));
        }
        return;
    }
    // The parenthesis opened here is closed only after the loop. Because the text begins with a
    // complete term, every later one can be appended with a leading "or".
    QString condition = QStringLiteral("(t.user_nr is null ");
    if (f.FilterTaskPool == klftpMixed && s.taskPool)
        condition += QStringLiteral(" or t.user_nr = :emptyguid");
    int n = 0;
    for (const QString &token : f.FilterUser_Nr.split(u';', Qt::SkipEmptyParts)) {
        // The counter rises only for keys that could be bound, so the names stay without gaps: if
        // the second of three entries is unusable, the third becomes td_user2.
        const QString key = b.bindKey(QStringLiteral("td_user%1").arg(n + 1), token);
        if (key.isEmpty())
            continue;
        ++n;
        condition += QStringLiteral(" OR  (t.user_nr = %1) ").arg(key);
    }
    b.where(condition + u')');
}

} // namespace

// Returns the positive whole number the text consists of, otherwise 0. " 42 " gives 42, while
// "42a", "-5", "0" and a number too large for an int all give 0, so callers need to test only for
// greater than zero.
int KLTodoSearchNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n > 0 ? n : 0;
}

// The statement builder asks no global state for rights or time; it works from this snapshot, so a
// session can also be filled by hand. The right names are passed in by the caller because they are
// used twice: tested here for the flags, and kept as text for the workgroup conditions.
TKLTodoSession KLCurrentTodoSession(const QString &workgroupRight, const QString &projectLeadRight,
                                    const QString &leaderUsersRight, const QString &leaderProjectsRight)
{
    TKLTodoSession s;
    s.userNr = KLCurrentUserNr();
    s.builtInUser = KLIsAdminUser();
    s.securityLevel = KLCurrentUserSecuritylevel();
    s.singleUser = KLIsSingleUser();
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a system configuration the workgroup mode counts as off.
    s.workgroupMode = sys ? sys->WorkgroupMode : klwmOff;
    s.workgroupModeActive = IsWorkgroupModeActive();
    s.userWorkgroup_Nr = KLCurrentUser().mainWorkgroupNr;
    // An empty right name counts as not held and is not looked up.
    const auto holds = [](const QString &right) { return !right.isEmpty() && KLHasRight(right); };
    s.taskPool = holds(QString::fromUtf16(KLRightTodoTaskPool));
    s.tasksOfOthers = KLHasRightTasksOfOthers();
    s.workgroupVisibility = holds(workgroupRight);
    s.projectLeadVisibility = holds(projectLeadRight);
    s.leaderUsersRight = leaderUsersRight;
    s.leaderProjectsRight = leaderProjectsRight;
    s.leaderUsers = holds(leaderUsersRight);
    s.leaderProjects = holds(leaderProjectsRight);
    s.stateActive = [](int state) { return KLTaskstateIsActive(state); };
    s.usersProjectsCondition = [](const QString &userAlias, const QString &projectAlias, const QString &userNr,
                                  const QString &workgroupNr, const QString &userRight, const QString &projectRight) {
        return GetWorkgroupFilterUsersProjects(userAlias, projectAlias, userNr, workgroupNr, userRight, projectRight);
    };
    s.userProjectsCondition = [](const QString &userAlias, const QString &projectAlias, const QString &userNr,
                                 const QString &workgroupNr) {
        return GetWorkgroupFilterUserProjects(userAlias, projectAlias, userNr, workgroupNr);
    };
    // The clock is read once, so all bounds of one statement refer to the same moment even around
    // midnight.
    s.now = Now();
    const TKLADConnection *main = KLDBMainConnection();
    // Without a main connection the type last recorded for the main database is used, so the memo
    // columns and the project limit can still be decided.
    s.databaseType = main ? main->GetDatabasetype() : KLDBMainDatabasetype.load();
    s.maxFilterProjects = KLMaxFilterProjects();
    return s;
}

// Returns the condition and appends its values to params; an empty result means no restriction.
// The caller must add both to the statement together, since the text refers to the values by name.
QString KLTodoFilterStateCondition(TqvKLTreeTodoFilterState state, TDateTime now, TKLBoundValues &params)
{
    const QDate today = TDateTime(DateOf(now)).toQDate();
    // dayOfWeek counts Monday as 1 and Sunday as 7. On a Thursday 1 - 4 goes back three days, on a
    // Sunday 1 - 7 goes back six, so a Sunday belongs to the week that began before it.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const QString name = QStringLiteral("td_state");
    // Binds under one fixed name, which works because each state calls this at most once; the
    // state with a second bound adds td_state2 itself.
    const auto at = [&](const QDateTime &value) -> QString {
        params.append({name, value});
        return u':' + name;
    };
    const auto day = [&](const QDate &d) -> QString { return at(QDateTime(d, QTime(0, 0))); };
    // The due bound is exclusive and the start bound below inclusive, so the same span needs
    // different offsets. With today the 10th, due within 7 days compares with before the 17th, and
    // start within 7 days with up to midnight of the 16th. The due filters have no lower bound and
    // therefore also show overdue tasks.
    const QString due = QStringLiteral("t.donedate is null and t.ToBeDoneTill is not null and t.ToBeDoneTill < %1 ");
    const QString start = QStringLiteral("t.donedate is null and t.ToBeDoneFrom is not null and t.ToBeDoneFrom <= %1 ");
    const QString done = QStringLiteral("t.donedate is not null and t.donedate >= %1 ");
    const QString created = QStringLiteral("t.donedate is null and t.date_created >= %1 ");
    // A finished task drops out of these filters even if its taskstate still holds the number.
    const QString stateIs = QStringLiteral("t.donedate is null and t.taskstate = %1");
    switch (state) {
    case klfstdAll: return QString();
    case klfstdDone: return QStringLiteral("t.donedate is not null ");
    case klfstdOpen: return QStringLiteral("t.donedate is null ");
    case klfstdDueToday:
        return QStringLiteral("t.donedate is null and t.ToBeDoneTill is not null and t.ToBeDoneTill <= %1 ")
            .arg(at(now.toQDateTime()));
    case klfstdUnread: return QStringLiteral("t.readdate is null and t.donedate is null ");
    case klfstdStarted: return QStringLiteral("t.donedate is null and t.taskstate > 0");
    case klfstdDoneThisWeek: return done.arg(day(monday.addDays(-7)));
    case klfstdDoneYesterday: {
        // done yesterday: from yesterday's midnight up to today's
        params.append({QStringLiteral("td_state2"), QDateTime(today, QTime(0, 0))});
        return done.arg(day(today.addDays(-1))) + QStringLiteral("and t.donedate < :td_state2 ");
    }
    case klfstdDoneToday: return done.arg(day(today));
    case klfstdDone7Days: return done.arg(day(today.addDays(-7)));
    case klfstdDueThisWeek: return due.arg(day(monday.addDays(7)));
    // The bound is the day after tomorrow: with today the 10th, everything due before the 12th
    // passes, so all of the 11th is included.
    case klfstdDueTomorow: return due.arg(day(today.addDays(2)));
    case klfstdDue7Days: return due.arg(day(today.addDays(7)));
    case klfstdToBeDoneToday: return start.arg(at(now.toQDateTime()));
    case klfstdToBeDoneThisWeek: return start.arg(day(monday.addDays(6)));
    case klfstdToBeDoneTomorow: return start.arg(day(today.addDays(1)));
    case klfstdToBeDone7Days: return start.arg(day(today.addDays(6)));
    case klfstdCreatedToday: return created.arg(day(today));
    case klfstdCreatedThisWeek: return created.arg(day(monday));
    case klfstdCreatedLast7Days: return created.arg(day(today.addDays(-7)));
    case klfstdTesting: return stateIs.arg(7);
    case klfstdTestOk: return stateIs.arg(9);
    case klfstdTestFailed: return stateIs.arg(8);
    case klfstdProblem: return stateIs.arg(10);
    case klfstdReady: return stateIs.arg(11);
    }
    return QString();
}

QString KLTodoSQLSortOrder(const TKLTodoFilter &f)
{
    // The group columns must come first, then the category, then the header's column. The node
    // builder opens a new node when the key changes, so rows of one group that are not adjacent
    // would break its grouping.
    QString group = todoGroupOrder(f);
    if (f.GroupByCategory) {
        if (!group.isEmpty())
            group += u',';
        group += QStringLiteral("tdc.categoryname");
        // For sort column 0 the header's direction applies to the category itself. Grouped by user
        // and descending, the group part becomes "t.user_nr,tdc.categoryname desc".
        if (f.SortColumn == 0)
            group += f.SortDescending ? QStringLiteral(" desc") : QStringLiteral(" asc");
    }
    return KLJoinSortOrder(group, todoSortOrder(f), todoDirection(f));
}

// The comment can be long, so it is selected only if its column is visible or the preview hint
// needs it. A reader of the rows must expect the column to be absent.
bool KLTodoReadsComment(const TKLTodoFilter &f)
{
    return f.columnVisible(todocol::vtcText) || (f.ShowPreviewHint && !f.PreviewControlAttached);
}

TKLTodoStatement KLBuildTodoSQL(const TKLTodoFilter &f, const TKLTodoSession &s, const QString &todo_nr)
{
    // Decides in several places together whether the package table is selected, joined and
    // searched. The parts must agree, because any use of tg without the join makes the statement
    // invalid.
    const bool tpl = f.templateList();
    // 1 .. 3 the columns and the tables
    const QString limit = f.LimitRecordCount > 0 ? QStringLiteral(" {limit(%1)} ").arg(f.LimitRecordCount) : QString();
    TKLListSqlBuild b;
    // All tables are inner-joined: a task appears only if its project, the project's parent,
    // client, project type and category all have rows. The optional pieces bring their own commas,
    // so moving one means checking the commas around it. The order by is set before the conditions
    // are added, so the calls of where below work on a statement that already has one.
    b.sql = QStringLiteral("select ") + limit
            + QStringLiteral(" t.todo_nr, t.date_created ,t.text, t.creator_nr, t.user_nr, t.incharge_nr, t.priority, "
                             "t.ToBeDoneFrom, t.ToBeDoneTill,t.project_nr, t.lastchange, ")
            + (KLTodoReadsComment(f) ? QStringLiteral("t.comment, ") : QString())
            + (tpl ? QStringLiteral("t.todogroup_nr,tg.groupname as todogroupname,") : QString())
            + QStringLiteral(" t.textformat,  t.notecount,t.attachmentcount, t.donedate, t.readdate, "
                             "t.minutesneeded,t.minutesestimated, t.todonumber, t.progress ,t.taskstate, "
                             "t.taskstatecomment, t.dependsontodo_nr,t.todocategory_nr, c.color as client_color,"
                             "p.color as project_color,c.client_nr, c.clientid, c.clientname, p.projectname, "
                             "p.projectnumber, pp.projectname as mainprojectname, pp.projectnumber as "
                             "mainprojectnumber,  pt.icon, p.parent_project_nr as myparent_project_nr, "
                             "tdc.categoryname, tdc.color as categorycolor ")
            + (f.UserfieldsDefined
                   ? QStringLiteral(", t.userdefined1,t.userdefined2,t.userdefined3,t.userdefined4,t.userdefined5 ")
                   : QString())
            + QStringLiteral(" from todo t, projects p, projects pp, clients c, projecttypes pt, todocategory tdc ")
            + (tpl ? QStringLiteral(",todogroups tg ") : QString())
            + QStringLiteral(" where t.storniert is null  and p.projecttype_nr = pt.projecttype_nr  and "
                             "t.todocategory_nr = tdc.todocategory_nr ")
            + (tpl ? QStringLiteral(" and t.todogroup_nr = tg.todogroup_nr and tg.storniert is null ") : QString())
            + QStringLiteral(" and t.project_nr = p.project_nr and p.parent_project_nr = pp.project_nr and "
                             "p.client_nr = c.client_nr");
    // 4 the order
    b.sql = KLDBSetOrderBy(b.sql, KLTodoSQLSortOrder(f));
    // 5, 6 the search
    todoSearch(b, f, s);
    // A running search relaxes other filters: categories and priorities give way only if
    // FilterIgnore names them, whereas task packages and task states are left out of every search.
    const bool searching = !f.FilterText.isEmpty();
    // 7 categories, 8 task packages
    if (!f.FilterCategory_Nr.isEmpty() && (!searching || !f.FilterIgnore.contains(kligfCategory)))
        b.keyList(QStringLiteral("t.todocategory_nr"), f.FilterCategory_Nr, QStringLiteral("td_cat"));
    if (tpl && !searching && !f.FilterTodoGroup_Nr.isEmpty())
        b.keyList(QStringLiteral("tg.TodoGroup_Nr"), f.FilterTodoGroup_Nr, QStringLiteral("td_pkg"));
    // 9 priorities
    if (!f.FilterPriority.empty() && (!searching || !f.FilterIgnore.contains(kligfPriority))) {
        QStringList parts;
        for (TKLPriority p : f.FilterPriority.members())
            parts << QStringLiteral(" (t.priority = %1) ").arg(int(p));
        b.where(u'(' + parts.join(QStringLiteral(" OR ")) + u')');
    }
    // 10 task states: the built-in ones only while in use
    // (30 stands for every state)
    if (!f.FilterStatus.empty() && !f.FilterStatus.contains(quint8(30)) && !searching && f.FilterState == klfstdAll) {
        QStringList parts;
        // Built-in states run from 0 to 11 and count only while active; a session without the
        // stateActive function treats all of them as active. The states 100 to 104 below are taken
        // without that question.
        for (int state = 0; state <= 11; ++state)
            if (f.FilterStatus.contains(quint8(state)) && (!s.stateActive || s.stateActive(state)))
                parts << QStringLiteral(" (t.taskstate = %1) ").arg(state);
        for (int state = 100; state <= 104; ++state)
            if (f.FilterStatus.contains(quint8(state)))
                parts << QStringLiteral(" (t.taskstate = %1) ").arg(state);
        if (!parts.isEmpty())
            b.where(u'(' + parts.join(QStringLiteral(" OR ")) + u')');
    }
    // 11, 12 dates, 13 the state filter
    todoDateRanges(b, f);
    {
        TKLBoundValues values;
        // The values are collected apart and joined to the statement's params only along with
        // their condition.
        const QString condition = KLTodoFilterStateCondition(f.FilterState, s.now, values);
        if (!condition.isEmpty()) {
            b.where(condition);
            b.params += values;
        }
    }
    // 14 the project list or the masters
    todoMasters(b, f, s);
    // 15 archive and templates
    if (f.OptionsExt.contains(kloeShowArchivedProjectsOnly))
        b.where(QStringLiteral("p.archived is not null "));
    else
        b.where(QStringLiteral("p.archived is null and pp.archived is null"));
    b.where(f.OptionsExt.contains(kloeShowTemplatesOnly) ? QStringLiteral("t.istemplate = 1")
                                                         : QStringLiteral("t.istemplate <> 1"));
    // 16 the tasks the user is responsible for
    if (f.FilterShowIncharge)
        b.where(QStringLiteral("t.incharge_nr = :kluser_nr"));
    // 17 security levels (not for the built-in users)
    if (!s.builtInUser)
        b.securityLevels(s.securityLevel, QStringLiteral("td_level"));
    // 18, 19 visibility and the workgroup, 20 the workers
    todoVisibility(b, f, s);
    todoWorkers(b, f, s);
    // 21 one task
    if (!todo_nr.isEmpty())
        b.oneKey(QStringLiteral("t.todo_nr = %1 "), todo_nr, QStringLiteral("td_key"));
    // 22 the projects of the program's own statement
    if (!f.FilterProjectsSQL.isEmpty()) {
        // The foreign statement becomes a subselect: its order is removed, which some databases do
        // not accept there, and its columns are replaced by the one key that "in" compares. It
        // must know its projects under the alias p, and no values are added to the params for it.
        const QString projects =
            KLDBSetSelectFields(KLDBSetOrderBy(f.FilterProjectsSQL, QString()), QStringLiteral("p.project_nr"));
        b.where(QStringLiteral("p.project_nr in (%1)").arg(projects));
    }
    return {b.sql, b.params};
}

} // namespace kl
