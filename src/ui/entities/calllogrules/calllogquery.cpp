/*
 * Builds the SELECT behind the call list and runs the small updates the list makes on single
 * calls. KLBuildCallLogSQL starts from a fixed join and hands one TKLListSqlBuild to the helpers
 * for search, visibility and masters; each adds its conditions there, so SQL text and bound values
 * grow together. User, rights and workgroup mode come in through the session record, which
 * KLCurrentCallLogSession fills. KLCallLogDateRange has to run before the build, and the
 * restriction to selected calls works on a finished statement. The updates at the end do not use
 * the builder.
 */
#include "calllogquery.h"

#include "contactcti.h"
#include "datefunc.h"
#include "dbexec.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "kltransaction.h"
#include "klcurrentuser.h"
#include "listsqlbuild.h"
#include "projectfilter.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sortorder.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "textformat.h"
#include "tokens.h"
#include "uservisibility.h"
#include "workgroupmode.h"

#include <QLoggingCategory>

namespace kl {

Q_LOGGING_CATEGORY(klCallLogQueryLog, "kl.calllog.query")

namespace {

// Sort columns that keep the rows of one group next to each other. The order of rows is what forms
// the groups, so a grouping added to the enum needs its columns here too.
QString groupOrder(TqvKLTreeCTILogGroupBy g)
{
    switch (g) {
    case klgbctiNone: return QString();
    case klgbctiUser: return QStringLiteral("u.firstname,u.lastname");
    // the key after the name keeps two of the same name apart (each row's
    // group must follow the rows of its own group)
    case klgbctiClient: return QStringLiteral("c.clientname,cti.client_nr");
    case klgbctiCalltype: return QStringLiteral("cti.calltype");
    // The main project's name leads, so the subprojects of one main project stand together before
    // their own names are compared.
    case klgbctiProject: return QStringLiteral("pp.projectname,p.projectname,cti.project_nr");
    case klgbctiContact: return QStringLiteral("ct.name,cti.contact_nr");
    }
    // Reached only by a value outside the enum, which then sorts as if ungrouped.
    return QString();
}

// The case numbers are the values of TqvKLTreeCTILogColumn, so a change in that enum's order must
// be repeated here. Any other number, such as -1, sorts by start time, as column 3 does.
QString columnOrder(int column)
{
    switch (column) {
    case 0: return QStringLiteral("cti.calltype");
    case 1: return QStringLiteral("cti.phonenumber");
    case 2: return QStringLiteral("cti.phonenumber_user");
    case 3: return QStringLiteral("cti.fromtime");
    case 4: return QStringLiteral("cti.tilltime");
    // Sorts by the span between the two times, not by the cti.duration column the SELECT also
    // reads.
    case 5: return QStringLiteral("(cti.tilltime-cti.fromtime)");
    case 6: return QStringLiteral("cti.comment");
    case 7: return QStringLiteral("c.clientname");
    case 8: return QStringLiteral("ct.name");
    case 9: return QStringLiteral("pp.projectname,p.projectname");
    case 10: return QStringLiteral("u.firstname,u.lastname");
    default: return QStringLiteral("cti.fromtime");
    }
}

QDateTime dayStart(TDateTime day) { return TDateTime(DateOf(day)).toQDateTime(); }

// The phone number and comment search: the dialable form and the four
// forms of the own codes against the number, the text as typed against the
// comment; every pattern bound.
void searchCondition(TKLListSqlBuild &b, const QString &text, const TKLCallLogSession &s)
{
    const int type = s.databaseType == kldbtUnknown ? KLDBGetDatabasetype() : s.databaseType;
    const QString dialable = NormalizePhoneNumber(text, false);
    int n = 0;
    // Each call takes the next parameter name (cl_s1, cl_s2 and so on), stores the pattern under
    // it and returns the bracketed condition that uses it. Calling it without using the result
    // would leave a value with no place in the text.
    const auto like = [&](const QString &column, const QString &value) {
        const QString name = QStringLiteral("cl_s%1").arg(++n);
        b.params.append({name, KLDBLikeContainsPattern(value, type)});
        return QStringLiteral("(%1)").arg(KLDBLikeCondition(column, name, type));
    };
    const QString number = QStringLiteral("cti.phonenumber");
    QStringList parts;
    // The comment pattern takes cl_s1. A text with a dialable form adds up to five number
    // patterns, cl_s2 to cl_s6; forms that come out alike are not merged, which changes nothing in
    // an or-joined condition.
    parts << like(KLMemoColumn(QStringLiteral("cti.comment"), type), text);
    // a text without digits has no dialable form: it would match every number
    if (!dialable.isEmpty())
        for (const QString &form : {dialable, PhoneToInternational(dialable, s.countryCode, s.areaCode),
                                    PhoneAddAreaCode(dialable, s.areaCode), PhoneStripAreaCode(dialable, s.areaCode),
                                    PhoneStripCountryCode(dialable, s.countryCode)})
            if (!form.isEmpty())
                parts << like(number, form);
    b.where(parts.join(QStringLiteral(" or ")));
}

// Works in two layers. The first picks a condition from the workgroup mode, the requested
// visibility mode and the rights; the second adds the project-in-charge and workgroup filters on
// top, whichever branch was taken before.
void visibility(TKLListSqlBuild &b, const TKLCallLogFilter &f, const TKLCallLogSession &s)
{
    // The condition functions get either a GUID or an empty text. The filter's own text is used
    // again at the end, where a value that is no GUID matches no row.
    const QString workgroup = KLIsGuidKeyText(f.FilterWorkgroup_Nr.trimmed()) ? f.FilterWorkgroup_Nr.trimmed() : QString();
    const QString leaderUsers = QString::fromUtf16(calllogrights::VisibleLeaderUsers);
    const QString leaderProjects = QString::fromUtf16(calllogrights::VisibleLeaderProjects);
    // The placeholder :kluser_nr stays in the SQL text; no value for it is added to b.params here.
    const QString own = QStringLiteral("cti.creator_nr = :kluser_nr");
    if (s.workgroupModeActive) {
        if (f.Visibilitymode == klvmWorkgroup && s.visibleWorkgroup) {
            if (s.workgroupMode == klwmMultiWorkgroup) {
                if (s.usersProjectsCondition) {
                    const QString c = s.usersProjectsCondition(QStringLiteral("u"), QStringLiteral("p"), s.userNr,
                                                               workgroup, leaderUsers, leaderProjects);
                    if (!c.trimmed().isEmpty())
                        b.where(c);
                }
            } else if (s.workgroupMode == klwmSingleworkgroup && KLIsGuidKeyText(s.userWorkgroup_Nr.trimmed())) {
                b.oneKey(QStringLiteral("p.created_workgroup_nr = %1"), s.userWorkgroup_Nr, QStringLiteral("cl_vwg"));
            }
        } else if (s.workgroupMode == klwmMultiWorkgroup && f.Visibilitymode == klvmInChargeOfWorkgroup
                   && (s.visibleLeaderUsers || s.visibleLeaderProjects)) {
            if (s.userProjectsCondition) {
                // The alias is left empty for the side the user has no right to: with
                // visibleLeaderUsers alone the call passes "u" and an empty project alias.
                const QString c = s.userProjectsCondition(s.visibleLeaderUsers ? QStringLiteral("u") : QString(),
                                                          s.visibleLeaderProjects ? QStringLiteral("p") : QString(),
                                                          s.userNr, workgroup);
                if (!c.trimmed().isEmpty())
                    b.where(c);
            }
        } else if (!((f.Visibilitymode == klvmInChargeOfProject && s.visibleInChargeOfProject)
                     || (f.Visibilitymode == klvmAll && s.visibleAll))) {
            // Reached for klvmOwn and for modes whose right or workgroup mode is missing: klvmAll
            // without visibleAll, for example, falls back to the user's own calls.
            // klvmInChargeOfProject with its right is let through because its condition follows
            // below.
            b.where(own);
        }
    } else {
        // Outside workgroup mode the right is not matched to the requested mode: one of these four
        // lifts the limit to own calls for every mode except klvmOwn.
        const bool anyRight = s.visibleAll || s.visibleWorkgroup || s.visibleInChargeOfProject || s.visibleLeaderUsers;
        if (!(f.Visibilitymode != klvmOwn && anyRight))
            b.where(own);
    }
    // Being in charge counts through the project or its main project, as first or as second
    // person. This applies with and without workgroup mode.
    if (f.Visibilitymode == klvmInChargeOfProject && s.visibleInChargeOfProject)
        b.where(QStringLiteral("p.user_nr = :kluser_nr or pp.user_nr = :kluser_nr or p.secondincharge_nr = :kluser_nr "
                               "or pp.secondincharge_nr = :kluser_nr"));
    // Narrows further to projects linked to the chosen workgroup by a link that is not cancelled;
    // it never replaces the visibility conditions above.
    if (!f.FilterWorkgroup_Nr.trimmed().isEmpty())
        b.oneKey(QStringLiteral("exists (select project_nr from workgroupprojects where project_nr = p.project_nr and "
                                "workgroup_nr = %1 and storniert is null) "),
                 f.FilterWorkgroup_Nr, QStringLiteral("cl_fwg"));
}

// A list of project keys and the masters exclude each other. The list is used only when no master
// narrows or the project master is ignored, and then the function returns before the masters are
// added.
void masters(TKLListSqlBuild &b, const TKLCallLogFilter &f, const TKLCallLogSession &s)
{
    const bool ignoreProject = f.IgnoreMaster.contains(klimProject);
    // The none key counts as not set, so a master holding it does not block the project list.
    const bool anyMaster = KLCallLogMasterSet(f.MasterClient_Nr) || KLCallLogMasterSet(f.MasterProject_Nr)
                           || KLCallLogMasterSet(f.MasterParentProject_Nr);
    if (!f.FilterProjectGUIDS.isEmpty() && (!anyMaster || ignoreProject)) {
        QStringList keys;
        for (const QString &k : f.FilterProjectGUIDS)
            if (KLIsGuidKeyText(k.trimmed()))
                keys << k.trimmed();
        // When no key passed the GUID test or the list is longer than allowed for this database,
        // control falls through to the masters.
        if (!keys.isEmpty() && KLProjectFilterAllowed(int(keys.size()), s.databaseType, s.maxFilterProjects)) {
            b.where(KLKeyListCondition(QStringLiteral("p.project_nr"), keys, QStringLiteral("cl_proj")));
            return;
        }
    }
    b.projectMasters(f.MasterClient_Nr, f.MasterProject_Nr, f.MasterParentProject_Nr, f.IgnoreMaster,
                     QStringLiteral("cl_"));
}

} // namespace

// Starts from the full set and takes two out, so a column added to the enum is visible by default.
TqvKLTreeCTILogColumns KLCallLogDefaultColumns()
{
    TqvKLTreeCTILogColumns c;
    for (int i = 0; i < KLCallLogColumnCount; ++i)
        c.include(TqvKLTreeCTILogColumn(i));
    c.exclude(klcolclPhonenumberUser);
    c.exclude(klcolclComment);
    return c;
}

// Spaces around the key and the case of its letters do not matter. Text that is no GUID still
// counts as set, and so narrows.
bool KLCallLogMasterSet(const QString &key)
{
    const QString k = key.trimmed();
    return !k.isEmpty() && k.compare(QString::fromUtf16(KLCallLogNoneKey), Qt::CaseInsensitive) != 0;
}

TKLCallLogSession KLCurrentCallLogSession()
{
    TKLCallLogSession s;
    s.userNr = KLCurrentUserNr();
    s.builtInUser = KLIsAdminUser();
    s.securityLevel = KLCurrentUserSecuritylevel();
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a system configuration the mode is klwmOff. Whether workgroup mode is active is
    // asked separately on the next line, and visibility() tests that flag first.
    s.workgroupMode = sys ? sys->WorkgroupMode : klwmOff;
    s.workgroupModeActive = IsWorkgroupModeActive();
    s.userWorkgroup_Nr = KLCurrentUser().mainWorkgroupNr;
    s.visibleAll = KLHasRight(QString::fromUtf16(calllogrights::VisibleAll));
    s.visibleWorkgroup = KLHasRight(QString::fromUtf16(calllogrights::VisibleWorkgroup));
    s.visibleInChargeOfProject = KLHasRight(QString::fromUtf16(calllogrights::VisibleInChargeOfProject));
    s.visibleLeaderUsers = KLHasRight(QString::fromUtf16(calllogrights::VisibleLeaderUsers));
    s.visibleLeaderProjects = KLHasRight(QString::fromUtf16(calllogrights::VisibleLeaderProjects));
    // Wrapped in functions, the workgroup conditions are worked out only when visibility() reaches
    // a branch that needs them.
    s.usersProjectsCondition = [](const QString &userAlias, const QString &projectAlias, const QString &userNr,
                                  const QString &workgroupNr, const QString &userRight, const QString &projectRight) {
        return GetWorkgroupFilterUsersProjects(userAlias, projectAlias, userNr, workgroupNr, userRight, projectRight);
    };
    s.userProjectsCondition = [](const QString &userAlias, const QString &projectAlias, const QString &userNr,
                                 const QString &workgroupNr) {
        return GetWorkgroupFilterUserProjects(userAlias, projectAlias, userNr, workgroupNr);
    };
    s.countryCode = GetOwnCountryCode();
    s.areaCode = GetOwnAreaCode();
    s.today = Today();
    const TKLADConnection *main = KLDBMainConnection();
    // Without a main connection the type comes from the stored global value. If that is
    // kldbtUnknown, searchCondition asks again.
    s.databaseType = main ? main->GetDatabasetype() : KLDBMainDatabasetype.load();
    s.maxFilterProjects = KLMaxFilterProjects();
    return s;
}

// Grouped by client and sorted by column 3, for example, this joins "c.clientname,cti.client_nr"
// with "cti.fromtime".
QString KLCallLogSQLSortOrder(const TKLCallLogFilter &f)
{
    return KLJoinSortOrder(groupOrder(f.GroupBy), columnOrder(f.SortColumn),
                           f.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void KLCallLogDateRange(TKLCallLogFilter &f, TDateTime today)
{
    if (f.FilterDate != klfdDateUserdefined)
        GetDateRangeFromFilterDate(f.FilterDate, f.FilterDateFrom, f.FilterDateTill, today);
    // Drops the time of day, so 45000.75 becomes 45000. A bound of 0 stays 0, which
    // KLBuildCallLogSQL reads as no bound.
    f.FilterDateFrom = TDateTime(DateOf(f.FilterDateFrom));
    f.FilterDateTill = TDateTime(DateOf(f.FilterDateTill));
}

TKLCallLogStatement KLBuildCallLogSQL(const TKLCallLogFilter &f, const TKLCallLogSession &s, const QString &ctilog_nr)
{
    TKLListSqlBuild b;
    const QString limit = f.LimitRecordCount > 0 ? QStringLiteral(" {limit(%1)} ").arg(f.LimitRecordCount) : QString();
    // The text already has its where clause, so later conditions only narrow it. Cancelled calls
    // and calls of cancelled employees are left out here. The joins are inner: a further table
    // joined this way would drop each call that finds no partner row.
    b.sql = QStringLiteral("select ") + limit
            + QStringLiteral(
                " cti.CTILog_Nr,cti.phonenumber_user,cti.phonenumber,cti.fromtime,cti.tilltime,cti.duration,"
                "cti.creator_nr,cti.comment,  u.firstname,u.lastname,u.persnr ,u.title,u.nickname ,cti.calltype,"
                "cti.client_nr,c.clientname,c.clientid,c.color as client_color ,cti.project_nr,p.projectname,"
                "p.projectnumber,p.color as project_color,p.parent_project_nr,pp.projectname as mainprojectname,"
                "pp.projectnumber as mainprojectnumber,cti.contact_nr,ct.firstname as contact_firstname,ct.name as "
                "contact_lastname, ct.salutation as contact_salutation,ct.title as contact_title,ct.description as "
                "contact_description  from ctilog cti, users u, clients c, contacts ct, projects p, projects pp  "
                "where u.user_nr = cti.creator_nr  and c.client_nr = cti.client_nr  and ct.contact_nr = "
                "cti.contact_nr  and p.project_nr = cti.project_nr  and p.parent_project_nr = pp.project_nr  and "
                "cti.storniert is null and u.storniert is null");
    // the employees: every key of the list, or-joined
    if (!f.FilterUser_Nr.trimmed().isEmpty()) {
        QStringList parts;
        // Counts only tokens that gave a key, so the names have no gaps: with "A;x;B", where x is
        // no GUID, A gets cl_user1 and B gets cl_user2.
        int n = 0;
        for (const QString &token : f.FilterUser_Nr.split(u';', Qt::SkipEmptyParts)) {
            const QString key = b.bindKey(QStringLiteral("cl_user%1").arg(n + 1), token);
            if (key.isEmpty())
                continue;
            ++n;
            parts << QStringLiteral("(cti.creator_nr = %1)").arg(key);
        }
        // a list without any key narrows to nothing instead of widening
        b.where(parts.isEmpty() ? QStringLiteral("1 = 0") : parts.join(QStringLiteral(" or ")));
    }
    if (!f.FilterText.isEmpty())
        searchCondition(b, f.FilterText, s);
    // In the normal view an archived main project hides the calls of its subprojects as well; the
    // archived view looks at the call's own project alone.
    b.where(f.OptionsExt.contains(TqvKLTreeCTILogOptionExt::kloeclShowArchivedProjectsOnly)
                ? QStringLiteral("p.archived is not null ")
                : QStringLiteral("p.archived is null and pp.archived is null"));
    // The comparison is strict, so the bound lies a sixtieth of a second before midnight. From 10
    // May on, a call starting at exactly 00:00 that day is still included.
    if (f.FilterDateFrom > 0)
        b.where(QStringLiteral("cti.fromtime > %1")
                    .arg(b.bind(QStringLiteral("cl_from"),
                                SubtractSixtiethSeconds(1, TDateTime(DateOf(f.FilterDateFrom))).toQDateTime())));
    // Tests the end of the call against the start of the following day. Up to 10 May means an end
    // before 11 May 00:00, so a call running past that midnight is not in the range.
    if (f.FilterDateTill > 0)
        b.where(QStringLiteral("cti.tilltime < %1")
                    .arg(b.bind(QStringLiteral("cl_till"), dayStart(TDateTime(DateOf(f.FilterDateTill) + 1)))));
    // klclfsAll adds no condition.
    if (f.FilterState == klclfsIncoming)
        b.where(QStringLiteral("cti.calltype = 0"));
    else if (f.FilterState == klclfsOutgoing)
        b.where(QStringLiteral("cti.calltype = 1"));
    if (!s.builtInUser)
        b.securityLevels(s.securityLevel, QStringLiteral("cl_level"));
    visibility(b, f, s);
    masters(b, f, s);
    if (!f.FilterProjectsSQL.isEmpty()) {
        // The query becomes a subquery of "in", which takes a single column, and some servers
        // reject an order by there; hence both are replaced. The query must name its projects
        // table p. Its text goes in as it stands, without bound values.
        const QString projects =
            KLDBSetSelectFields(KLDBSetOrderBy(f.FilterProjectsSQL, QString()), QStringLiteral("p.project_nr"));
        b.where(QStringLiteral("p.project_nr in (%1)").arg(projects));
    }
    if (!ctilog_nr.isEmpty())
        b.oneKey(QStringLiteral("cti.ctilog_nr = %1 "), ctilog_nr, QStringLiteral("cl_key"));
    // The order is set last, once all conditions are in the text.
    b.sql = KLDBSetOrderBy(b.sql, KLCallLogSQLSortOrder(f));
    return {b.sql, b.params};
}

TKLCallLogStatement KLCallLogRestrictToCalls(const TKLCallLogStatement &statement, const QStringList &ctilog_nrs)
{
    QStringList keys;
    for (const QString &k : ctilog_nrs)
        if (KLIsGuidKeyText(k.trimmed()))
            keys << k.trimmed();
    if (keys.isEmpty())
        return statement;
    TKLListSqlBuild b;
    b.sql = statement.sql;
    b.params = statement.params;
    // The condition goes through the builder because the statement already ends in its order by.
    // The prefix cl_sel is used nowhere else, so its names cannot clash with those copied from the
    // statement.
    b.where(KLKeyListCondition(QStringLiteral("cti.ctilog_nr"), keys, QStringLiteral("cl_sel")));
    return {b.sql, b.params};
}

bool KLCallLogDeleteInDB(const QString &ctilog_nr)
{
    QVariantList values;
    if (!KLBindKey(values, ctilog_nr, u"KLCallLogDeleteInDB", TKLKeyUse::MustBeSet))
        return false;
    // The row stays in the table and disappears from the list through the "cti.storniert is null"
    // of the SELECT. The same test here keeps the first cancellation time when a call is cancelled
    // twice.
    return KLDBExecSQLValues(QStringLiteral("update ctilog set storniert = :now, lastchange = :utcnow where storniert "
                                            "is null and ctilog_Nr = ?"),
                             values);
}

bool KLCallLogUpdateComment(const QString &ctilog_nr, const QString &comment)
{
    // The values follow the order of the question marks: the comment first, then the key that
    // KLBindKey appends.
    QVariantList values{FirstLineOf(comment)};
    if (!KLBindKey(values, ctilog_nr, u"KLCallLogUpdateComment", TKLKeyUse::MustBeSet))
        return false;
    return KLDBExecSQLValues(QStringLiteral("update ctilog set comment = ?, lastchange = :utcnow where ctilog_nr = ?"),
                             values);
}

QString KLCallLogClientOfProject(const QString &project_nr)
{
    TKLBoundValues values;
    if (!KLBindKey(values, QStringLiteral("pn"), project_nr, u"KLCallLogClientOfProject", TKLKeyUse::MustBeSet))
        return QString();
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select client_nr from projects where project_nr = :pn"), values);
        q->First();
        return q->Eof() ? QString() : q->FieldByName(QStringLiteral("client_nr")).AsString();
    } catch (const std::exception &e) {
        // A failed read looks like a project without a client. KLCallLogAssignProject, given that
        // empty text, leaves the call's client as it is.
        qCInfo(klCallLogQueryLog) << "client of the project not read:" << e.what();
        return QString();
    }
}

bool KLCallLogAssignProject(const QString &ctilog_nr, const QString &client_nr, const QString &project_nr)
{
    // Both keys are tested before anything is written, so a bad project key cannot leave the call
    // with only a new client.
    if (!KLKeyUsable(ctilog_nr, u"KLCallLogAssignProject", TKLKeyUse::MustBeSet)
        || !KLKeyUsable(project_nr, u"KLCallLogAssignProject", TKLKeyUse::MustBeSet))
        return false;
    const bool withClient = IsGUIDSet(client_nr) && KLKeyUsable(client_nr, u"KLCallLogAssignProject");
    TKLADConnection *main = KLDBMainConnection();
    if (!main)
        return false;
    try {
        // Both updates run on the connection that holds the transaction. The commit is reached
        // only if neither of them throws, so client and project change together.
        TKLTransaction transaction(*main);
        if (withClient)
            KLDBExecSQLParams(QStringLiteral("update ctilog set lastchange = :utcnow, client_nr = ? where ctilog_nr = ?"),
                              {client_nr, ctilog_nr}, main);
        KLDBExecSQLParams(QStringLiteral("update ctilog set lastchange = :utcnow, project_nr = ? where ctilog_nr = ?"),
                          {project_nr, ctilog_nr}, main);
        transaction.commit();
        return true;
    } catch (const std::exception &e) {
        KLDBShowDatabaseError(e);
        return false;
    }
}

} // namespace kl
