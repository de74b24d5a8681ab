// The SELECT of the history list and of its export, with their bound values.
#include "historylistquery.h"

#include "datefunc.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "listsqlbuild.h"
#include "projectfilter.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "workgroupmode.h"

namespace kl {

namespace {

// Shared by the list and the export, which both rely on its aliases. The text ends inside the
// where clause, so further conditions must be joined with "and". The joins are inner ones: an
// entry drops out when its user, project, project type or client is not found, or when
// parent_project_nr matches no project.
const QString &fromAndJoins()
{
    static const QString s = QStringLiteral(
        " from history h, projects p, projects pp, projecttypes pt, clients c, users u "
        "where h.user_nr = u.user_nr and pt.projecttype_nr = p.projecttype_nr and "
        "p.parent_project_nr = pp.project_nr and h.project_nr = p.project_nr and p.client_nr = c.client_nr and "
        "p.storniert is null");
    return s;
}

QString personName(int type)
{
    return KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"), QStringLiteral("u.title"),
                             QStringLiteral("u.nickname"), false, type);
}

QDateTime dayStart(TDateTime day) { return TDateTime(DateOf(day)).toQDateTime(); }

// The wish to see all users and the right to do so must come together; if either is missing,
// entryConditions keeps to the user's own entries.
bool mayFilterByOthers(const TKLHistoryListFilter &f, const TKLHistoryListSession &s)
{
    return s.mayViewOthers && f.FilterState == klfshAll;
}

// Whose entries, the date range, the text and the workgroup's users.
void entryConditions(TKLListSqlBuild &b, const TKLHistoryListFilter &f, const TKLHistoryListSession &s, int type)
{
    b.where(QStringLiteral("h.storniert is null"));
    if (mayFilterByOthers(f, s)) {
        // When the filter text yields no key list, an impossible condition is added. Adding none
        // would widen the list to the entries of all users.
        if (!f.FilterUser_Nr.trimmed().isEmpty() && !b.keyList(QStringLiteral("h.user_nr"), f.FilterUser_Nr,
                                                               QStringLiteral("hl_user")))
            b.where(QStringLiteral("1 = 0"));
    } else {
        // No bind call goes with :kluser_nr, unlike the values named hl_...; the same placeholder
        // is used again in visibility.
        b.where(QStringLiteral("h.user_nr = :kluser_nr"));
    }
    // A limit of 0 leaves that end of the range open.
    if (f.FilterDateFrom > 0)
        b.where(QStringLiteral("h.itemdate >= %1").arg(b.bind(QStringLiteral("hl_from"), dayStart(f.FilterDateFrom))));
    // The end is the start of the following day, so the last day counts in full: a till date of
    // 45001 gives < 45002, and an entry at 45001.99 is included.
    if (f.FilterDateTill > 0)
        b.where(QStringLiteral("h.itemdate < %1")
                    .arg(b.bind(QStringLiteral("hl_till"), dayStart(TDateTime(DateOf(f.FilterDateTill) + 1)))));
    if (!f.FilterText.isEmpty()) {
        // The search text travels as a bound value. The condition below must name the same
        // parameter and use the same database type, as the pattern is built for that type.
        b.params.append({QStringLiteral("hl_text"), KLDBLikeContainsPattern(f.FilterText, type)});
        b.where(KLDBLikeCondition(KLMemoColumn(QStringLiteral("h.text"), type), QStringLiteral("hl_text"), type));
    }
    // This half asks that the entry's user belongs to the workgroup; KLBuildHistoryListSQL adds
    // the other half for the project, so both must belong to it.
    if (!f.FilterWorkgroup_Nr.trimmed().isEmpty())
        b.oneKey(QStringLiteral("exists (select wu.user_nr from workgroupusers wu where wu.user_nr = h.user_nr and "
                                "wu.workgroup_nr = %1 and wu.storniert is null)"),
                 f.FilterWorkgroup_Nr, QStringLiteral("hl_wguser"));
}

void masters(TKLListSqlBuild &b, const TKLHistoryListFilter &f, const TKLHistoryListSession &s)
{
    const QString client = KLHistoryFirstToken(f.MasterClient_Nr);
    const QString project = KLHistoryFirstToken(f.MasterProject_Nr);
    // With FilterProjectsSQL set, the chosen keys are left aside and the builder adds that
    // statement as a subselect; the masters below still apply.
    if (f.FilterProjectsSQL.isEmpty()) {
        // Chosen projects may replace the masters if no master is set or if the project master is
        // to be ignored. The return further down then skips both master conditions.
        const bool mayFilter =
            (!KLHistoryKeySet(project) && !KLHistoryKeySet(client)) || f.IgnoreMaster.contains(klimProject);
        QStringList keys;
        // Text that is not a well-formed key is left out; if nothing remains, the masters decide.
        for (const QString &k : f.FilterProjectGUIDS)
            if (KLIsGuidKeyText(k.trimmed()))
                keys << k.trimmed();
        if (mayFilter && !keys.isEmpty()
            && KLProjectFilterAllowed(int(keys.size()), s.databaseType, s.maxFilterProjects)) {
            b.where(KLKeyListCondition(QStringLiteral("p.project_nr"), keys, QStringLiteral("hl_proj")));
            return;
        }
    }
    // The client matches through the project itself or through its parent project.
    if (KLHistoryKeySet(client) && !f.IgnoreMaster.contains(klimClient)) {
        // The value is bound twice under two names, so that each placeholder occurs once in the
        // condition.
        const QString k1 = b.bindKey(QStringLiteral("hl_mclient1"), client);
        const QString k2 = b.bindKey(QStringLiteral("hl_mclient2"), client);
        // A master is set here, but its text gave no key: the list is then empty instead of
        // unfiltered.
        b.where(k1.isEmpty() ? QStringLiteral("1 = 0")
                             : QStringLiteral("(p.client_nr = %1) or (pp.client_nr = %2)").arg(k1, k2));
    }
    if (KLHistoryKeySet(project) && !f.IgnoreMaster.contains(klimProject)) {
        const QString k1 = b.bindKey(QStringLiteral("hl_mproject1"), project);
        const QString k2 = b.bindKey(QStringLiteral("hl_mproject2"), project);
        // A master project brings in the projects directly below it. The condition has an "or" at
        // its top level and must be joined as a bracketed whole.
        b.where(k1.isEmpty() ? QStringLiteral("1 = 0")
                             : QStringLiteral("p.project_nr = %1 or p.parent_project_nr = %2").arg(k1, k2));
    }
}

// Narrows the list by visibility mode, workgroup mode and rights. It comes on top of
// entryConditions, so nothing here can bring back an entry excluded there.
void visibility(TKLListSqlBuild &b, const TKLHistoryListFilter &f, const TKLHistoryListSession &s)
{
    const QString own = QStringLiteral("h.user_nr = :kluser_nr");
    // the rights filters write the workgroup into their text: only a key
    const QString workgroup =
        KLIsGuidKeyText(f.FilterWorkgroup_Nr.trimmed()) ? f.FilterWorkgroup_Nr.trimmed() : QString();
    if (s.workgroupModeActive) {
        if (f.Visibilitymode == klvmWorkgroup && s.visibleWorkgroup) {
            if (s.workgroupMode == klwmMultiWorkgroup) {
                const QString c = s.usersProjectsCondition
                                      ? s.usersProjectsCondition(QStringLiteral("h"), QStringLiteral("p"), s.userNr,
                                                                 workgroup)
                                      : QString();
                // An empty text, or a session without the callback, adds no condition at this
                // place; those of entryConditions remain in force.
                if (!c.trimmed().isEmpty())
                    b.where(c);
            } else if (s.workgroupMode == klwmSingleworkgroup && !s.userWorkgroup_Nr.isEmpty()) {
                b.oneKey(QStringLiteral("p.created_workgroup_nr = %1"), s.userWorkgroup_Nr, QStringLiteral("hl_owngroup"));
            }
        } else if (s.workgroupMode == klwmMultiWorkgroup && f.Visibilitymode == klvmInChargeOfWorkgroup
                   && (s.visibleLeaderUsers || s.visibleLeaderProjects)) {
            // The alias of users or projects is passed only with the matching leader right; the
            // other side goes in as an empty text.
            const QString c = s.userProjectsCondition
                                  ? s.userProjectsCondition(s.visibleLeaderUsers ? QStringLiteral("h") : QString(),
                                                            s.visibleLeaderProjects ? QStringLiteral("p") : QString(),
                                                            s.userNr, workgroup)
                                  : QString();
            if (!c.trimmed().isEmpty())
                b.where(c);
        } else if (!((f.Visibilitymode == klvmInChargeOfProject && s.visibleInChargeOfProject)
                     || (f.Visibilitymode == klvmAll && s.visibleAll))) {
            // Reached when the chosen mode lacks its right or has no branch of its own. The list
            // then keeps to own entries unless the user may view others and the filter is not
            // klfshOwn.
            if (!s.mayViewOthers || f.FilterState == klfshOwn)
                b.where(own);
        }
    } else if (f.FilterState == klfshOwn || (f.Visibilitymode == klvmOwn && !s.mayViewOthers)) {
        // Without workgroups, klvmOwn does not narrow the list for a user who may view others and
        // has chosen klfshAll.
        b.where(own);
    }
    // Stands outside the branches above, so it holds with and without workgroup mode. Being second
    // in charge, or in charge of the parent project, is enough.
    if (f.Visibilitymode == klvmInChargeOfProject && s.visibleInChargeOfProject)
        b.where(QStringLiteral("p.user_nr = :kluser_nr or pp.user_nr = :kluser_nr or p.secondincharge_nr = :kluser_nr "
                               "or pp.secondincharge_nr = :kluser_nr"));
}

} // namespace

TKLHistoryListSession KLCurrentHistoryListSession()
{
    namespace r = historyrights;
    // A snapshot of user, rights and database for the builders below; a right changed later takes
    // effect with the next session.
    TKLHistoryListSession s;
    s.userNr = KLCurrentUserNr();
    s.singleUser = KLIsSingleUser();
    s.isAdmin = KLIsAdminUser();
    s.securityLevel = KLCurrentUserSecuritylevel();
    s.mayViewOthers = KLHasRight(QString::fromUtf16(r::ViewOthers)) || KLHasRightEntriesOfOthers();
    // Without a system configuration, workgroups count as off and the clients module as active.
    const TSysConfiguration *sys = KLSysConfiguration();
    s.workgroupMode = sys ? sys->WorkgroupMode : klwmOff;
    s.workgroupModeActive = IsWorkgroupModeActive();
    s.userWorkgroup_Nr = KLCurrentUser().mainWorkgroupNr;
    s.visibleAll = KLHasRight(QString::fromUtf16(r::VisibleAll));
    s.visibleWorkgroup = KLHasRight(QString::fromUtf16(r::VisibleWorkgroup));
    s.visibleInChargeOfProject = KLHasRight(QString::fromUtf16(r::VisibleInChargeOfProject));
    s.visibleLeaderUsers = KLHasRight(QString::fromUtf16(r::VisibleLeaderUsers));
    s.visibleLeaderProjects = KLHasRight(QString::fromUtf16(r::VisibleLeaderProjects));
    s.usersProjectsCondition = [](const QString &userAlias, const QString &projectAlias, const QString &userNr,
                                  const QString &workgroupNr) {
        return GetWorkgroupFilterUsersProjects(userAlias, projectAlias, userNr, workgroupNr,
                                               QString::fromUtf16(historyrights::VisibleLeaderUsers),
                                               QString::fromUtf16(historyrights::VisibleLeaderProjects));
    };
    s.userProjectsCondition = [](const QString &userAlias, const QString &projectAlias, const QString &userNr,
                                 const QString &workgroupNr) {
        return GetWorkgroupFilterUserProjects(userAlias, projectAlias, userNr, workgroupNr);
    };
    s.clientsModule = sys ? sys->ModuleActiveClients : true;
    s.today = Today();
    const TKLADConnection *main = KLDBMainConnection();
    // Without a main connection the remembered type is used; if that is unknown, the builders ask
    // KLDBGetDatabasetype themselves.
    s.databaseType = main ? main->GetDatabasetype() : KLDBMainDatabasetype.load();
    s.maxFilterProjects = KLMaxFilterProjects();
    return s;
}

void KLHistoryListDateRange(TKLHistoryListFilter &f, TDateTime today)
{
    // Has to run before KLBuildHistoryListSQL, which reads the two limits and not FilterDate. A
    // user-defined range is kept; another choice overwrites both limits, counted from today.
    if (f.FilterDate != klfdDateUserdefined)
        GetDateRangeFromFilterDate(f.FilterDate, f.FilterDateFrom, f.FilterDateTill, today);
    f.FilterDateFrom = TDateTime(DateOf(f.FilterDateFrom));
    f.FilterDateTill = TDateTime(DateOf(f.FilterDateTill));
}

TKLHistoryListStatement KLBuildHistoryListSQL(const TKLHistoryListFilter &f, const TKLHistoryListSession &s,
                                              const QString &history_nr)
{
    const int type = s.databaseType == kldbtUnknown ? KLDBGetDatabasetype() : s.databaseType;
    TKLListSqlBuild b;
    // The column names are those TKLHistoryListRowReader looks up; a name changed here alone would
    // leave its field empty in the rows.
    b.sql = QStringLiteral("select h.*, p.projectname, pp.projectname as mainprojectname, p.projectnumber, "
                           "pp.projectnumber as mainprojectnumber, c.clientid, pt.icon, p.client_nr, c.clientname, ")
            + personName(type) + QStringLiteral(" as username") + fromAndJoins();
    // The conditions need the where clause already in b.sql, and the order by has to come last.
    entryConditions(b, f, s, type);
    masters(b, f, s);
    b.where(f.OptionsExt.contains(klhtShowArchivedProjectsOnly) ? QStringLiteral("p.archived is not null")
                                                                  : QStringLiteral("p.archived is null"));
    if (!s.isAdmin)
        b.securityLevels(s.securityLevel, QStringLiteral("hl_sec"));
    visibility(b, f, s);
    if (!f.FilterWorkgroup_Nr.trimmed().isEmpty())
        b.oneKey(QStringLiteral("exists (select wp.project_nr from workgroupprojects wp where wp.project_nr = "
                                "p.project_nr and wp.workgroup_nr = %1 and wp.storniert is null)"),
                 f.FilterWorkgroup_Nr, QStringLiteral("hl_wgproj"));
    // The key is added to the other conditions and does not replace them, so an entry hidden by
    // the filter gives no row.
    if (!history_nr.isEmpty())
        b.oneKey(QStringLiteral("h.history_nr = %1"), history_nr, QStringLiteral("hl_key"));
    if (!f.FilterProjectsSQL.isEmpty()) {
        // A subselect used with "in" may return one column, so the select list is reduced to the
        // key; its order has no meaning there and is removed.
        const QString projects =
            KLDBSetSelectFields(KLDBSetOrderBy(f.FilterProjectsSQL, QString()), QStringLiteral("p.project_nr"));
        b.where(QStringLiteral("p.project_nr in (%1)").arg(projects));
    }
    // KLHistoryListAddRow compares neighbouring rows, so the date must lead. The project columns
    // keep entries of one project together when their times are equal.
    b.sql = KLDBSetOrderBy(b.sql, (f.SortDescending ? QStringLiteral("h.itemdate desc") : QStringLiteral("h.itemdate asc"))
                                      + QStringLiteral(", p.parent_project_nr, h.project_nr"));
    return {b.sql, b.params};
}

bool KLHistoryListMasterKeySet(const TKLHistoryListFilter &f)
{
    // IgnoreMaster is not consulted: a master key counts as set even when the list is told to
    // ignore it.
    return KLIsGuidKeyText(KLHistoryFirstToken(f.MasterClient_Nr))
           || KLIsGuidKeyText(KLHistoryFirstToken(f.MasterProject_Nr));
}

TKLHistoryListStatement KLHistoryExportSQL(const TKLHistoryListStatement &list, const TKLHistoryListSession &s)
{
    const int type = s.databaseType == kldbtUnknown ? KLDBGetDatabasetype() : s.databaseType;
    QString sql = QStringLiteral("select h.*, ");
    // The module decides about the columns only; the join to clients stays in either case.
    if (s.clientsModule)
        sql += QStringLiteral("c.clientid as clientnumber, c.clientname, c.client_nr, ");
    sql += QStringLiteral("p.projectname, p.parent_project_nr, pp.projectname as mainprojectname, "
                          "pp.projectnumber as mainprojectnumber, p.projectnumber, ")
           + personName(type) + QStringLiteral(" as username") + fromAndJoins();
    // An empty list statement still gives a valid select with all its columns, but without rows.
    if (list.sql.trimmed().isEmpty())
        return {sql + QStringLiteral(" and 1 = 0"), {}};
    // The list statement itself, reduced to its history keys, picks the entries, so the export
    // follows the list's filters without building them again.
    const QString keys = KLDBSetSelectFields(KLDBSetOrderBy(list.sql, QString()), QStringLiteral("h.history_nr"));
    sql += QStringLiteral(" and h.history_nr in (%1)").arg(keys);
    // The list's placeholders are still in the subselect, so its values must go along. The export
    // sorts ascending even when the list runs descending.
    return {KLDBSetOrderBy(sql, QStringLiteral("h.itemdate asc, p.parent_project_nr, h.project_nr")), list.params};
}

} // namespace kl
