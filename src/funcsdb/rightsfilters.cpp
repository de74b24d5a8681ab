/*
 * Builds SQL text that limits a query to the records the current user may see under the workgroup
 * mode, the rights cache and the administrator shortcut. The small helpers in the unnamed
 * namespace produce literals and sub-selects, the public filters assemble them into conditions for
 * an alias of the caller's query, and AddRightsFilterToSQL picks the right condition for a list of
 * time entries. Workgroup mode, current user and rights are read afresh on each call, so a
 * condition reflects the state at the moment it was built. Keys enter the text through keySql and
 * aliases through checkName, while placeholders such as :emptyguid, :date and :kluser_nr stay in
 * the text for whatever runs the statement.
 */
#include "rightsfilters.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "kl_exceptions.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "rights.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "workgroupmode.h"

#include <QStringList>

namespace kl {

namespace {

// Filters hand this out when they do not restrict. GetWorkgroupFilterUsersProjects puts it in
// brackets next to an AND, so the text has to be a complete condition by itself.
QString noRestriction()
{
    return QString::fromUtf16(KLNoRestriction);
}

// A key as SQL literal. Only GUID key texts are written into SQL; anything
// else becomes NULL, which no comparison matches.
QString keySql(const QString &key)
{
    // The key goes between the quotes without any escaping, so the GUID check has to come first.
    if (KLIsGuidKeyText(key))
        return u'\'' + key + u'\'';
    return QStringLiteral("NULL");
}

// Accepts ASCII letters, digits and the underscore: "wgu" passes, "a.b" and "größe" do not. An
// empty name passes too, because the filters read an empty alias as "leave this part out".
bool isPlainSqlName(const QString &name)
{
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
            return false;
    return true;
}

// Aliases and columns go into the text as they are, so they must be names.
void checkName(const QString &name)
{
    // The filters call this before their early returns, so a bad alias raises even when the result
    // would have been no restriction.
    if (!isPlainSqlName(name))
        throw EInvalidArgument(QStringLiteral("Ungültiger Name in einer SQL-Bedingung: \"%1\"").arg(name));
}

QString userOrCurrent(const QString &userNr)
{
    return userNr.isEmpty() ? KLCurrentUserNr() : userNr;
}

// Without loaded system settings the mode counts as off.
TKLWorkgroupMode workgroupMode()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys ? sys->WorkgroupMode : klwmOff;
}

bool isZeroKey(const QString &key)
{
    return key == kZeroGuid;
}

// " workgroup_nr = '<key>' AND " for a given workgroup, else nothing.
QString workgroupPart(const QString &workgroupNr, const QString &column = QStringLiteral("workgroup_nr"))
{
    // The part ends in AND, so another condition must follow it directly. A workgroup key that is
    // set but invalid becomes "= NULL" and the sub-select finds nothing, instead of the workgroup
    // test being dropped.
    if (workgroupNr.isEmpty())
        return QString();
    return u' ' + column + QStringLiteral(" = ") + keySql(workgroupNr) + QStringLiteral(" AND ");
}

// " and wgu.workgroup_nr = '<key>'" for a given workgroup, else nothing.
QString andWorkgroup(const QString &workgroupNr, const QString &column = QStringLiteral("wgu.workgroup_nr"))
{
    // The counterpart to workgroupPart: it begins with "and", so it belongs behind an existing
    // condition and may end the clause.
    if (workgroupNr.isEmpty())
        return QString();
    return QStringLiteral(" and ") + column + QStringLiteral(" = ") + keySql(workgroupNr);
}

// The workgroups the current user leads: what every leader condition starts from.
QString ledWorkgroups()
{
    // This takes no user parameter, which is why the leader filters built on it leave their userNr
    // argument unused.
    return GetWorkgroupsInChargeSQL(KLCurrentUserNr());
}

// Members of the led workgroups.
QString usersOfLedWorkgroups(const QString &workgroupNr)
{
    // A given workgroup is tested in addition to the led ones, so it can only narrow the result:
    // the key of a workgroup the user does not lead yields no members.
    return QStringLiteral("(SELECT DISTINCT user_nr FROM workgroupusers WHERE storniert IS null AND ")
           + workgroupPart(workgroupNr) + QStringLiteral(" workgroup_nr in ") + ledWorkgroups() + u')';
}

// Projects of the led workgroups.
QString projectsOfLedWorkgroups(const QString &workgroupNr)
{
    return QStringLiteral("(SELECT DISTINCT project_nr FROM workgroupprojects WHERE storniert IS null AND ")
           + workgroupPart(workgroupNr) + QStringLiteral(" workgroup_nr in ") + ledWorkgroups() + u')';
}

// <alias>.<column> among the assignments of members of the led workgroups.
QString assignedMembersCondition(const QString &alias, const QString &column, const QString &workgroupNr)
{
    // The same column name is used outside and inside, so it must exist in userprojects as well as
    // under the alias. With "t" and "user_nr" this gives "t.user_nr in (SELECT DISTINCT user_nr
    // FROM userprojects ...)"; with "project_nr" the same members lead to their projects instead.
    return alias + u'.' + column + QStringLiteral(" in (SELECT DISTINCT ") + column
           + QStringLiteral(" FROM userprojects WHERE project_nr <> :emptyguid AND storniert IS null AND user_nr in ")
           + usersOfLedWorkgroups(workgroupNr) + u')';
}

// <alias>.<column> among the assignments to projects of the led workgroups.
QString assignedProjectsCondition(const QString &alias, const QString &column, const QString &workgroupNr)
{
    // Mirrors assignedMembersCondition: here the projects select the assignments, so the
    // :emptyguid test moves to user_nr.
    return alias + u'.' + column + QStringLiteral(" in (SELECT DISTINCT ") + column
           + QStringLiteral(" FROM userprojects WHERE user_nr <> :emptyguid AND storniert IS null AND project_nr in ")
           + projectsOfLedWorkgroups(workgroupNr) + u')';
}

// An empty side is dropped rather than written as empty brackets, which would be invalid SQL. Two
// empty sides give an empty string, and callers have to expect that. Both texts are filled in by a
// single arg call, so a percent sign in the first is not taken for a placeholder.
QString eitherOf(const QString &a, const QString &b)
{
    if (!a.isEmpty() && !b.isEmpty())
        return QStringLiteral("((%1) or (%2))").arg(a, b);
    return a.isEmpty() ? b : a;
}

// The active users of the current user's main workgroup (the rule of every
// mode but multi-workgroup).
QString mainWorkgroupUsersExists(const QString &alias, const QString &workgroupNr)
{
    // The main workgroup is that of the signed-in user. If workgroupNr is another workgroup,
    // mainworkgroup_nr would have to equal two different keys and no user matches; the same
    // happens when the main workgroup key is not a valid GUID text.
    return QStringLiteral("exists (select user_nr from users  where storniert is null and active = 1 and ") + alias
           + QStringLiteral(".user_nr = user_nr and ") + QStringLiteral("mainworkgroup_nr = ")
           + keySql(KLCurrentUser().mainWorkgroupNr) + u' '
           + andWorkgroup(workgroupNr, QStringLiteral("mainworkgroup_nr")) + u')';
}

// Any one of these rights opens the times of other users when AddRightsFilterToSQL works without
// workgroups. The list is built on the first call and shared afterwards.
const QStringList &timeRights()
{
    static const QStringList rights{
        QString::fromUtf16(KLRightAllTimes), QString::fromUtf16(KLRightWorkgroupTimes),
        QString::fromUtf16(KLRightProjectLeaderTimes), QString::fromUtf16(KLRightLeaderEmployeeTimes),
        QString::fromUtf16(KLRightLeaderProjectTimes)};
    return rights;
}

bool hasRight(const char16_t *right)
{
    return KLHasRight(QString::fromUtf16(right));
}

} // namespace

// ---- module tests

bool IsPricetablesActive()
{
    // The module switch and the right are both needed; missing system settings count as switched
    // off.
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys && sys->ModuleActivePricetables && hasRight(KLRightViewPricetables);
}

// Returns an empty string without a main connection or when no live workgroup is marked as
// default, so callers must be ready for an empty key.
QString GetDefaultWorkgroupNr()
{
    if (!KLDBMainConnection())
        return QString();
    auto q =
        KLDBOpenSQL(QStringLiteral("select workgroup_nr from workgroups where storniert is null and isdefault = 1 "));
    if (!q->Active() || q->Eof())
        return QString();
    return q->Fields(0).AsString();
}

// ---- sub-selects

QString GetWorkgroupsInChargeSQL(const QString &userNr)
{
    // The user counts as leader through incharge_nr, or as active deputy while :date lies within
    // the deputy period. Both ends are inclusive and a null end is open: with day 10 to day 20,
    // day 20 still matches and day 21 does not. The result carries its own brackets, so it can
    // directly follow "in".
    const QString user = keySql(userOrCurrent(userNr));
    return QStringLiteral("( ")
        + QStringLiteral("SELECT DISTINCT workgroup_nr FROM workgroups WHERE storniert IS null AND  (  incharge_nr = ")
        + user + QStringLiteral(" OR   (secondincharge_nr = ") + user
        + QStringLiteral(" AND secondinchargeactive = 1 AND    (    (date_secondinchargeactive_FROM <= :date OR "
                         "date_secondinchargeactive_FROM IS null) AND     (date_secondinchargeactive_till >= :date "
                         "OR date_secondinchargeactive_till IS null)   )  ) )")
        + QStringLiteral(" )  ");
}

QString GetWorkgroupsOfLedProjectsSQL(const QString &userNr)
{
    // Goes from the projects whose user_nr is this user to their workgroups. A cancelled row in
    // any of the three tables breaks the link.
    return QStringLiteral("(select distinct wg.workgroup_nr from workgroups wg,workgroupprojects wgp,projects p where "
                          "wg.workgroup_nr = wgp.workgroup_nr and p.project_nr = wgp.project_nr and wg.storniert is "
                          "null and wgp.storniert is null and p.storniert is null and p.user_nr = ")
           + keySql(userOrCurrent(userNr)) + u')';
}

QString GetWorkgroupsOfAssignedProjectsSQL(const QString &userNr)
{
    // Here the link is an assignment in userprojects, not the user_nr of the project itself.
    return QStringLiteral(
               "(select distinct wg.workgroup_nr from workgroups wg,workgroupprojects wgp,userprojects up "
               "where wg.workgroup_nr = wgp.workgroup_nr and up.project_nr = wgp.project_nr and wg.storniert "
               "is null and wgp.storniert is null and up.storniert is null and up.user_nr = ")
        + keySql(userOrCurrent(userNr)) + u')';
}

// ---- conditions

QString GetWorkgroupFilterUserProjects(const QString &userAlias, const QString &projectAlias,
                                       const QString & /*userNr: the led workgroups are the current user's*/,
                                       const QString &workgroupNr)
{
    checkName(userAlias);
    checkName(projectAlias);
    // Leading workgroups matters in multi-workgroup mode alone; in the other modes, and for
    // administrators, this filter adds no limit.
    if (!IsWorkgroupModeActive() || KLIsAdminUser() || workgroupMode() != klwmMultiWorkgroup)
        return noRestriction();
    // An empty alias switches its half off. AddRightsFilterToSQL and
    // GetWorkgroupFilterUsersProjects use this to leave out the half for which the user lacks the
    // right.
    const QString users =
        userAlias.isEmpty() ? QString() : assignedMembersCondition(userAlias, QStringLiteral("user_nr"), workgroupNr);
    const QString projects = projectAlias.isEmpty()
                                 ? QString()
                                 : assignedProjectsCondition(projectAlias, QStringLiteral("project_nr"), workgroupNr);
    return eitherOf(users, projects);
}

QString GetWorkgroupFilterLeaderByRights(const QString &alias, const QString &column, const QString & /*userNr*/,
                                         const QString &workgroupNr)
{
    checkName(alias);
    checkName(column);
    if (!IsWorkgroupModeActive() || alias.isEmpty() || KLIsAdminUser() || workgroupMode() != klwmMultiWorkgroup)
        return noRestriction();
    // Each half needs its own right: one for the members of led workgroups, one for the people and
    // projects assigned to led projects. With neither right the result is an empty string, not the
    // text of noRestriction.
    const QString users = hasRight(KLRightLeaderEmployeeProjects)
                              ? assignedMembersCondition(alias, column, workgroupNr)
                              : QString();
    const QString projects = hasRight(KLRightLeaderProjectEmployees)
                                 ? assignedProjectsCondition(alias, column, workgroupNr)
                                 : QString();
    return eitherOf(users, projects);
}

QString GetWorkgroupFilterLeaderUsers(const QString &alias, const QString & /*userNr*/, const QString &workgroupNr)
{
    checkName(alias);
    // There is no administrator shortcut and no rights test here, so administrators are held to
    // the workgroups they lead as well.
    if (!IsWorkgroupModeActive() || alias.isEmpty() || workgroupMode() != klwmMultiWorkgroup)
        return noRestriction();
    return QStringLiteral("((%1) or (%2))")
        .arg(assignedMembersCondition(alias, QStringLiteral("user_nr"), workgroupNr),
             assignedProjectsCondition(alias, QStringLiteral("user_nr"), workgroupNr));
}

QString GetWorkgroupFilterLeaderClients(const QString &alias, const QString & /*userNr*/, const QString &workgroupNr)
{
    checkName(alias);
    if (!IsWorkgroupModeActive() || alias.isEmpty() || KLIsAdminUser() || workgroupMode() != klwmMultiWorkgroup)
        return noRestriction();
    // The assignments hold no client, so both halves go through projects to reach client_nr; that
    // is why assignedMembersCondition and assignedProjectsCondition are not used.
    const QString members =
        alias + QStringLiteral(".client_nr in (SELECT DISTINCT p.client_nr FROM userprojects up,projects p WHERE "
                               "up.project_nr = p.project_nr and up.project_nr <> :emptyguid AND up.storniert IS null "
                               "AND up.user_nr in ")
        + usersOfLedWorkgroups(workgroupNr) + u')';
    const QString projects =
        alias + QStringLiteral(".client_nr in (SELECT DISTINCT p.client_nr FROM userprojects up,projects p WHERE "
                               "up.project_nr = p.project_nr and up.user_nr <> :emptyguid AND up.storniert IS null AND "
                               "up.project_nr in ")
        + projectsOfLedWorkgroups(workgroupNr) + u')';
    return QStringLiteral("((%1) or (%2))").arg(members, projects);
}

QString GetWorkgroupFilterMainWorkgroupUsers(const QString &alias, const QString & /*userNr*/,
                                             const QString &workgroupNr)
{
    checkName(alias);
    if (!IsWorkgroupModeActive() || alias.isEmpty())
        return noRestriction();
    // Ends in AND when set, and in both modes a condition on wgu.workgroup_nr follows it.
    const QString wg = workgroupPart(workgroupNr, QStringLiteral("wgu.workgroup_nr"));
    switch (workgroupMode()) {
    case klwmMultiWorkgroup:
        return alias + QStringLiteral(".user_nr in ")
               + QStringLiteral("(SELECT DISTINCT wgu.user_nr FROM workgroupusers wgu WHERE wgu.storniert IS null AND ")
               + wg + QStringLiteral(" wgu.workgroup_nr in ") + ledWorkgroups() + u')';
    // In this mode a membership counts only if it is for the user's main workgroup, so the alias
    // must stand for a table with a mainworkgroup_nr column.
    case klwmSingleworkgroup:
        return alias + QStringLiteral(".user_nr in ")
               + QStringLiteral("(SELECT DISTINCT wgu.user_nr FROM workgroupusers wgu WHERE wgu.storniert IS null AND ")
               + alias + QStringLiteral(".mainworkgroup_nr = wgu.workgroup_nr AND") + wg
               + QStringLiteral(" wgu.workgroup_nr in ") + ledWorkgroups() + u')';
    case klwmOff:
        break;
    }
    return noRestriction();
}

QString GetWorkgroupFilterUsersExists(const QString &alias, const QString &userNr, const QString &workgroupNr)
{
    checkName(alias);
    if (!IsWorkgroupModeActive() || alias.isEmpty() || KLIsAdminUser())
        return noRestriction();
    // Outside multi-workgroup mode the main workgroup of the signed-in user decides and userNr has
    // no effect.
    if (workgroupMode() != klwmMultiWorkgroup)
        return mainWorkgroupUsersExists(alias, workgroupNr);
    // Matches people who share a live workgroup with the given user. If A is in workgroups 1 and
    // 2, B in 2 and C in 3, the filter for A finds B but not C; with workgroupNr set to 1, B drops
    // out too, because the shared membership must then be in workgroup 1.
    return QStringLiteral("exists (select user_nr from workgroupusers wgu  where wgu.storniert is null and ") + alias
           + QStringLiteral(".user_nr = wgu.user_nr and ")
           + QStringLiteral("exists (select workgroup_nr from workgroupusers where workgroup_nr = wgu.workgroup_nr and "
                            "storniert is null and workgroupusers.user_nr = ")
           + keySql(userOrCurrent(userNr)) + u' ' + andWorkgroup(workgroupNr) + QStringLiteral("))");
}

QString GetWorkgroupFilterWorkgroupUsers(const QString &alias, const QString &workgroupNr)
{
    checkName(alias);
    // The zero key stands for no restriction here. An empty key does not: it goes on and asks for
    // membership in some workgroup.
    if (!IsWorkgroupModeActive() || alias.isEmpty() || isZeroKey(workgroupNr))
        return noRestriction();
    if (workgroupMode() != klwmMultiWorkgroup)
        return mainWorkgroupUsersExists(alias, workgroupNr);
    // Unlike GetWorkgroupFilterUsersExists, the inner test names no user, so the signed-in user
    // need not belong to the workgroup.
    return QStringLiteral("exists (select user_nr from workgroupusers wgu  where wgu.storniert is null and ") + alias
           + QStringLiteral(".user_nr = wgu.user_nr and ")
           + QStringLiteral("exists (select workgroup_nr from workgroupusers where workgroup_nr = wgu.workgroup_nr and "
                            "storniert is null ")
           + andWorkgroup(workgroupNr) + QStringLiteral("))");
}

QString GetWorkgroupFilterProjects(const QString &alias, const QString &userNr, const QString &workgroupNr)
{
    checkName(alias);
    if (!IsWorkgroupModeActive() || alias.isEmpty() || KLIsAdminUser())
        return noRestriction();
    // A project matches when it is linked to a workgroup the user belongs to. Membership is read
    // from workgroupusers in both workgroup modes, not from the main workgroup.
    return QStringLiteral("exists(select project_nr from workgroupprojects wgp, workgroupusers wgu where ") + alias
        + QStringLiteral(".project_nr = project_nr and ") + QStringLiteral("wgp.workgroup_nr = wgu.workgroup_nr and ")
        + QStringLiteral(" wgu.storniert is null and wgp.storniert is null and ") + QStringLiteral(" wgu.user_nr = ")
        + keySql(userOrCurrent(userNr)) + u' ' + andWorkgroup(workgroupNr) + u')';
}

QString GetWorkgroupFilterClients(const QString &alias, const QString &userNr, const QString &workgroupNr)
{
    checkName(alias);
    if (!IsWorkgroupModeActive() || alias.isEmpty() || KLIsAdminUser())
        return noRestriction();
    // Used twice below: for the memberships that lead to projects and, in multi-workgroup mode,
    // for those that lead to the creating workgroup.
    const QString user = keySql(userOrCurrent(userNr));
    QString created;
    switch (workgroupMode()) {
    case klwmSingleworkgroup:
        created = QStringLiteral(" (c.created_workgroup_nr = ") + keySql(KLCurrentUser().mainWorkgroupNr)
                  + QStringLiteral(") ");
        break;
    case klwmMultiWorkgroup:
        created = QStringLiteral(" (exists (select wgu.user_nr from workgroupusers wgu where wgu.storniert is null "
                                 "and wgu.user_nr = ")
                  + user + QStringLiteral(" and wgu.workgroup_nr = c.created_workgroup_nr)) ");
        break;
    case klwmOff:
        break;
    }
    // A client is visible through a project in one of the user's workgroups, or because it was
    // created in such a workgroup. The second way keeps a new client without projects visible to
    // the workgroup that entered it. A given workgroupNr narrows the project way alone.
    return QStringLiteral("(exists  (select wgp.project_nr from workgroupprojects wgp, workgroupusers wgu, projects "
                          "myp where ")
        + alias + QStringLiteral(".client_nr = myp.client_nr and ")
        + QStringLiteral(" myp.project_nr = wgp.project_nr and ")
        + QStringLiteral(" wgp.workgroup_nr = wgu.workgroup_nr and ")
        + QStringLiteral(" wgu.storniert is null and wgp.storniert is null and ") + QStringLiteral(" wgu.user_nr = ")
        + user + u' ' + andWorkgroup(workgroupNr) + u')' + QStringLiteral(" or ") + created + u')';
}

QString GetWorkgroupFilterUsersProjects(const QString &userAlias, const QString &projectAlias, const QString &userNr,
                                        const QString &workgroupNr, const QString &userRight,
                                        const QString &projectRight)
{
    // Both the user and the project have to be visible for a row to pass this basic rule; the
    // leader rule below can add rows but takes none away.
    const QString base = QStringLiteral("(%1) AND (%2)")
                             .arg(GetWorkgroupFilterUsersExists(userAlias, userNr, workgroupNr),
                                  GetWorkgroupFilterProjects(projectAlias, userNr, workgroupNr));
    // KLHasRight accepts a ";" list, so either parameter may name several rights of which one is
    // enough.
    const bool userGranted = KLHasRight(userRight);
    const bool projectGranted = KLHasRight(projectRight);
    QString leader;
    if (userGranted || projectGranted)
        leader = GetWorkgroupFilterUserProjects(userGranted ? userAlias : QString(),
                                                projectGranted ? projectAlias : QString(), userNr, workgroupNr);
    // Without either right there is no leader part, and an empty text behind OR would break the
    // statement. The OR stands unbracketed at the top level, so a caller that sets this beside an
    // AND has to bracket it.
    if (!leader.isEmpty())
        return QStringLiteral("(%1) OR (%2)").arg(base, leader);
    return QStringLiteral("(%1)").arg(base);
}

// Unlike the filters, this runs a query and returns user keys joined by ";". An empty result can
// mean no workgroup mode, no connection, an unusable key or simply no users; the caller cannot
// tell these apart.
QString GetWorkgroupUserList(const QString &workgroupNr, bool onlyEmployed)
{
    if (!IsWorkgroupModeActive() || !KLDBMainConnection())
        return QString();
    // The zero key means the same as an empty one here: no particular workgroup.
    const QString workgroup = isZeroKey(workgroupNr) ? QString() : workgroupNr;
    if (!workgroup.isEmpty() && !KLIsGuidKeyText(workgroup))
        return QString();

    // Keys are bound as parameters in this method, so each optional condition must add its value
    // together with its placeholder.
    TKLBoundValues values;
    QString sql;
    if (workgroupMode() == klwmMultiWorkgroup) {
        // One row per live membership, without DISTINCT: when no workgroup is given, a user in two
        // workgroups appears twice in the list.
        sql = QStringLiteral("select user_nr from workgroupusers wgu  where wgu.storniert is null and exists (select "
                             "workgroup_nr from workgroupusers where workgroup_nr = wgu.workgroup_nr and storniert is "
                             "null ");
        if (!workgroup.isEmpty()) {
            sql += QStringLiteral(" and wgu.workgroup_nr = :p_workgroup");
            values.append({QStringLiteral("p_workgroup"), workgroup});
        }
        // Closes the exists sub-select, so it has to come after the optional workgroup condition,
        // which sits inside it.
        sql += u')';
    } else {
        const QString mainWorkgroup = KLCurrentUser().mainWorkgroupNr;
        // Without a usable main workgroup there is nobody to list, and the query is not run.
        if (!KLIsGuidKeyText(mainWorkgroup))
            return QString();
        sql = QStringLiteral("select user_nr from users  where storniert is null and active = 1 and mainworkgroup_nr = "
                             ":p_mainworkgroup ");
        values.append({QStringLiteral("p_mainworkgroup"), mainWorkgroup});
        // As both conditions test mainworkgroup_nr, a workgroup other than the user's own main
        // workgroup gives an empty list.
        if (!workgroup.isEmpty()) {
            sql += QStringLiteral(" and mainworkgroup_nr = :p_workgroup");
            values.append({QStringLiteral("p_workgroup"), workgroup});
        }
    }
    // A live employment record is enough; its period is not looked at. The text fits behind both
    // statements above because each already has a where clause and selects user_nr.
    if (onlyEmployed)
        sql += QStringLiteral(" and user_nr in (select em.user_nr from employments em where em.storniert is null) ");

    auto q = KLDBOpenSQLParams(sql, values);
    QStringList users;
    for (q->First(); !q->Eof(); q->Next())
        users << q->Fields(0).AsString();
    return users.join(u';');
}

QString GetProjecttypesSQL(const QString &workgroupNr)
{
    const TSysConfiguration *sys = KLSysConfiguration();
    // The workgroup's own selection of types needs workgroups switched on, a real workgroup key
    // and the matching project type mode. If one of these is missing, the general list of active
    // types is used.
    if (sys && sys->WorkgroupMode != klwmOff && IsGUIDSet(workgroupNr) && !isZeroKey(workgroupNr)
        && sys->ProjecttypeMode == klptmWorkgroup) {
        return QStringLiteral("SELECT pt.*, wg.groupname, wg.workgroup_nr, ptw.workgroupprojecttype_nr  FROM "
                              "projecttypes pt, workgroupprojecttypes ptw, workgroups wg  WHERE pt.storniert is null "
                              "and ptw.storniert is null and pt.projecttype_nr <> :emptyguid and pt.projecttype_nr <> ")
               + keySql(QString::fromUtf16(KLFormerProjecttypeNoneNr))
               + QStringLiteral(" and  pt.projecttype_nr = ptw.projecttype_nr and  wg.workgroup_nr = ptw.workgroup_nr  "
                                "and pt.active <> 0  and ptw.workgroup_nr = ")
               + keySql(workgroupNr) + QStringLiteral("  ORDER by pt.typename");
    }
    // This result has three columns, while the workgroup variant returns the whole projecttypes
    // row plus groupname and workgroup_nr. Code that handles both may rely on projecttype_nr, icon
    // and typename, and should read them by name because the positions can differ.
    return QStringLiteral(
        "SELECT projecttype_nr,icon,typename FROM projecttypes where storniert is null and active <> 0 "
        "ORDER by typename");
}

// ---- time-entry lists

QString AddRightsFilterToSQL(const QString &sql, TqvKLVisibilityMode mode, const QString &userAlias,
                             const QString &projectAlias, const QString &workgroupNr, bool ignoreWorkgroups)
{
    checkName(userAlias);
    checkName(projectAlias);
    const QString current = KLCurrentUserNr();
    // The time entries must carry the alias t in the given statement; it is fixed here, unlike the
    // user and project aliases. With an invalid user key the comparison is against NULL and no
    // entry is shown.
    const QString own = QStringLiteral("t.user_nr = ") + keySql(current);
    const TKLWorkgroupMode wgMode = workgroupMode();
    QString result = sql;

    // Without workgroups there are two outcomes: own entries, or no limit at this point. A single
    // right out of timeRights is enough for the second, whichever it is, unless the mode asks for
    // own entries.
    if (!IsWorkgroupModeActive() || ignoreWorkgroups) {
        if (mode == klvmOwn || !KLHasAnyRight(timeRights()))
            result = KLDBAddWhereCondition(result, own);
    } else if (mode == klvmWorkgroup && hasRight(KLRightWorkgroupTimes)) {
        if (wgMode == klwmMultiWorkgroup) {
            // Shows entries whose user and project both share a workgroup with the current user,
            // widened by the leader rule for each of the two leader rights he holds.
            result = KLDBAddWhereCondition(
                result, GetWorkgroupFilterUsersProjects(userAlias, projectAlias, current, workgroupNr,
                                                        QString::fromUtf16(KLRightLeaderEmployeeTimes),
                                                        QString::fromUtf16(KLRightLeaderProjectTimes)));
        } else if (wgMode == klwmSingleworkgroup) {
            const QString mainWorkgroup = KLCurrentUser().mainWorkgroupNr;
            if (IsGUIDSet(mainWorkgroup))
                result = KLDBAddWhereCondition(
                    result, projectAlias + QStringLiteral(".created_workgroup_nr = ") + keySql(mainWorkgroup));
        }
    } else {
        // Takes the remaining modes, and also klvmWorkgroup when the workgroup right is missing.
        // In that last case none of the exceptions below applies, so the user is left with his own
        // entries.
        const bool leaderEmployees = hasRight(KLRightLeaderEmployeeTimes);
        const bool leaderProjects = hasRight(KLRightLeaderProjectTimes);
        if (wgMode == klwmMultiWorkgroup && mode == klvmInChargeOfWorkgroup && (leaderEmployees || leaderProjects)) {
            // The right held decides which half is passed on: with the employee right alone the
            // project alias stays empty and led projects play no part.
            result = KLDBAddWhereCondition(result,
                                           GetWorkgroupFilterUserProjects(leaderEmployees ? userAlias : QString(),
                                                                          leaderProjects ? projectAlias : QString(),
                                                                          current, workgroupNr));
        } else if (!(mode == klvmInChargeOfProject && hasRight(KLRightProjectLeaderTimes))
                   && !(mode == klvmAll && hasRight(KLRightAllTimes))) {
            // The fallback to own entries. It is skipped for project leaders, whose condition is
            // added further down, and for klvmAll with the right to all times, which needs no
            // condition here.
            result = KLDBAddWhereCondition(result, own);
        }
    }

    // Stands outside the branches above so that it also applies when workgroups are off or
    // ignored.
    if (mode == klvmInChargeOfProject && hasRight(KLRightProjectLeaderTimes)) {
        // The macro names the signed-in user; a broken key matches nobody.
        const QString me = KLIsGuidKeyText(current) ? QStringLiteral(":kluser_nr") : QStringLiteral("NULL");
        // Leader or deputy of the project or of pp qualifies, so the statement must contain a
        // table with the alias pp that has user_nr and secondincharge_nr. The user placeholder %2
        // is filled in at all four places by the one arg call.
        result = KLDBAddWhereCondition(result, QStringLiteral("%1.user_nr = %2 or pp.user_nr = %2 or "
                                                              "%1.secondincharge_nr = %2 or pp.secondincharge_nr = %2")
                                                   .arg(projectAlias, me));
    }
    // Applied in every mode on top of the condition chosen above, own entries included. It goes by
    // the workgroup that created the project, not by the workgroups the project is linked to.
    if (IsGUIDSet(workgroupNr))
        result = KLDBAddWhereCondition(result,
                                       projectAlias + QStringLiteral(".created_workgroup_nr = ") + keySql(workgroupNr));
    return result;
}

} // namespace kl
