/*
 * Builds the two parameterised SELECT statements behind the analysis: one sums booked times, the
 * other reads project items. Both start from a fixed join, add a condition for each filter that is
 * set, and return text, parameters and the whole-day period together in a TKLReportingStatement;
 * neither runs a query. Rights, workgroup mode and settings come in through the session argument,
 * which KLCurrentReportingAnalyticsSession fills for the current user. Visibility is decided in
 * two places, by AddRightsFilterToSQL for the times and by anItemVisibility for the items, so a
 * change to who sees what concerns both.
 */
#include "analyticstreequery.h"

#include "datefunc.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "projectfilter.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sortorder.h"
#include "sqlbuilders.h"
#include "states.h"
#include "sysconfiguration.h"
#include "workgroupmode.h"

namespace kl {

namespace {

using Opt = TqvKLTreeReportingAnalysisOptionExt;

// The built-in rows the project-item statement leaves out: the catalog items
// of the billing period and of the project flat rate, the item categories
// "SYSTEM" and of the times.
constexpr char16_t kAnPeriodItem[] = u"{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}";
constexpr char16_t kAnFlatrateItem[] = u"{E54D1902-77EE-4194-A794-3EA2795810EC}";
constexpr char16_t kAnSystemCategory[] = u"{EE77ABA0-8BB7-4167-BC0A-4A40C84FCE4A}";
constexpr char16_t kAnTimesCategory[] = u"{9798A0AB-6860-4F5F-8B10-7BBAC4A1986B}";

// Tells only that a key is there, not that it is well formed. The master project filter therefore
// asks anIsKey as well, to tell "no filter" from "a filter that cannot match".
bool kAneySet(const QString &key)
{
    return !IsGUIDEmpty(key.trimmed());
}

// Whether the trimmed key passes the GUID test.
bool anIsKey(const QString &key)
{
    return KLIsGuidKeyText(key.trimmed());
}

// The date bounds of the projects: after the from-day's start (less a
// sixtieth of a second), before the start of the day after the till-day.
void anProjectDates(TKLListSqlBuild &b, const QString &column, const TKLReportingStatement &range,
                  const QString &prefix)
{
    // Day number 0 stands for an open end. The two ends are tested separately, so a period with
    // one date gets one condition and a period without dates gets none.
    if (DayNumberOf(range.dateFrom) != 0)
        b.where(QStringLiteral("p.%1 > %2").arg(column, b.bind(prefix + QStringLiteral("from"),
                                                               KLReportingWholeSeconds(SubtractSixtiethSeconds(
                                                                   1, range.dateFrom)))));
    // One day is added and the comparison is strict, so the last day counts in full: a till-day of
    // 31 March becomes "before 1 April 00:00" and a project dated 31 March 18:00 stays in.
    if (DayNumberOf(range.dateTill) != 0)
        b.where(QStringLiteral("p.%1 < %2").arg(column, b.bind(prefix + QStringLiteral("till"),
                                                               KLReportingWholeSeconds(
                                                                   TDateTime(range.dateTill + 1)))));
}

// The period of the date filter, cut to whole days.
TKLReportingStatement anRangeOf(const TKLReportingAnalyticsState &filter, const TKLReportingSession &session)
{
    TKLReportingStatement out;
    // The filter's own dates go in as starting values, and GetDateRangeFromFilterDate works on
    // them with the kind of period chosen. The current day comes from the session, not from the
    // clock, so the same session gives the same period.
    out.dateFrom = filter.FilterDateFrom;
    out.dateTill = filter.FilterDateTill;
    GetDateRangeFromFilterDate(filter.FilterDate, out.dateFrom, out.dateTill, session.today);
    // The time of day has to go before anProjectDates adds its day: a till-date of 31 March 15:00
    // would otherwise let in projects up to 1 April 15:00.
    out.dateFrom = DateOf(out.dateFrom);
    out.dateTill = DateOf(out.dateTill);
    return out;
}

void anSearchText(TKLListSqlBuild &b, const TKLReportingAnalyticsState &filter, int databaseType,
                const QString &prefix)
{
    if (filter.FilterText.isEmpty())
        return;
    // When the chosen search field yields no word condition, the text is ignored and the statement
    // is not narrowed by it.
    if (const TKLWordCondition condition =
            KLProjectFieldWordCondition(filter.FilterSearchField, filter.FilterUserField, databaseType))
        KLListSearchCondition(b, filter.FilterText, prefix, condition);
}

void anProjectTypes(TKLListSqlBuild &b, const TKLReportingAnalyticsState &filter, bool formerNoneType,
                  const QString &prefix)
{
    if (filter.FilterProjectType_Nr.trimmed().isEmpty())
        return;
    // The callback is asked about a key and may add an alternative to its test. For the former
    // "none" type it also admits projects whose type is the empty GUID. The times statement
    // switches this on, the item statement leaves it off. The comparison ignores case because a
    // GUID may be written in either.
    b.where(KLReportingKeyListCondition(b, QStringLiteral("p.projecttype_nr"), filter.FilterProjectType_Nr, prefix,
                                        [formerNoneType](const QString &key) {
                                            return formerNoneType && key.compare(QStringView(KLFormerProjecttypeNoneNr),
                                                                                 Qt::CaseInsensitive) == 0
                                                       ? QStringLiteral(" OR (p.projecttype_nr = :emptyguid) ")
                                                       : QString();
                                        }));
}

// The project-item rows the user may see by the visibility mode and rights.
void anItemVisibility(TKLListSqlBuild &b, const TKLReportingAnalyticsState &f, const TKLReportingAnalyticsSession &s)
{
    const TqvKLVisibilityMode mode = f.Visibilitymode;
    // In the two fall-back branches below, one of these four rights is enough to lift the limit to
    // own rows, unless the user chose klvmOwn. A user with none of them who asks for klvmAll still
    // gets own rows only.
    const bool anyRight = s.rightAll || s.rightWorkgroup || s.rightInChargeOfProject || s.rightLeaderUsers;
    // Own rows include those without a user. The %1 takes the name of a bound parameter, not the
    // key itself.
    const QString own = QStringLiteral("pi.user_nr is null or pi.user_nr = %1");
    if (s.workgroupModeActive) {
        // The workgroup mode decides how the workgroup is found: with several workgroups the
        // session's callback supplies a project condition, and items without a user are let in
        // beside it; with a single one the project must have been created in the user's main
        // workgroup.
        if (mode == klvmWorkgroup && s.rightWorkgroup) {
            if (s.workgroupMode == klwmMultiWorkgroup && s.workgroupProjects) {
                // The callback writes its condition for the alias it is given, so "p" has to stay
                // the name of the projects table in the statement's FROM part. The same holds for
                // "u" and "p" in the call for workgroup leaders.
                const QString projects = s.workgroupProjects(QStringLiteral("p"), s.userNr, f.MasterWorkgroup_Nr);
                if (!projects.trimmed().isEmpty())
                    b.where(QStringLiteral("pi.user_nr is null or (") + projects + u')');
            } else if (s.workgroupMode == klwmSingleworkgroup && kAneySet(s.mainWorkgroup_Nr)) {
                b.oneKey(QStringLiteral("p.created_workgroup_nr = %1"), s.mainWorkgroup_Nr,
                         QStringLiteral("rpa_piwg"));
            }
        } else if (s.workgroupMode == klwmMultiWorkgroup && mode == klvmInChargeOfWorkgroup && s.rightLeaderUsers) {
            if (s.workgroupUserProjects) {
                const QString leader = s.workgroupUserProjects(QStringLiteral("u"), QStringLiteral("p"), s.userNr,
                                                               f.MasterWorkgroup_Nr);
                if (!leader.trimmed().isEmpty())
                    b.where(leader);
            }
        } else if (!(mode != klvmOwn && anyRight)) {
            b.where(own.arg(b.bind(QStringLiteral("rpa_piown"), s.userNr)));
        }
    } else if (!(mode != klvmOwn && anyRight) && !s.singleUser) {
        // Without workgroups, items that carry the empty GUID as their user also count as
        // belonging to nobody and stay visible. A single-user installation gets no such condition.
        b.where(own.arg(b.bind(QStringLiteral("rpa_piown"), s.userNr)) + QStringLiteral(" or pi.user_nr = :emptyguid"));
    }
    // Stands outside the chain above, so it narrows the rows further instead of replacing a
    // condition. The user may be entered on the project itself or on its main project (pp), in
    // either of the two user columns.
    if (mode == klvmInChargeOfProject && s.rightInChargeOfProject)
        b.where(QStringLiteral("p.user_nr = :kluser_nr or pp.user_nr = :kluser_nr or p.secondincharge_nr = "
                               ":kluser_nr or pp.secondincharge_nr = :kluser_nr"));
}

} // namespace

TKLReportingAnalyticsSession KLCurrentReportingAnalyticsSession()
{
    TKLReportingAnalyticsSession s;
    // Assigning through a reference to the base class fills just the inherited part of the
    // session; the fields of the analysis follow one by one.
    static_cast<TKLReportingSession &>(s) = KLCurrentReportingSession();
    s.userNr = KLCurrentUserNr();
    // Without a configuration these three fields keep the defaults of the session type.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        s.projectItemsModule = sys->ModuleActiveProjectItems;
        s.useProjectAssignments = sys->UseProjectAssignments;
        s.workgroupMode = sys->WorkgroupMode;
    }
    s.workgroupModeActive = IsWorkgroupModeActive();
    s.mainWorkgroup_Nr = KLCurrentUser().mainWorkgroupNr;
    s.rightAll = KLHasRight(QString::fromUtf16(reportingrights::VisibleAll));
    s.rightWorkgroup = KLHasRight(QString::fromUtf16(reportingrights::VisibleWorkgroup));
    s.rightInChargeOfProject = KLHasRight(QString::fromUtf16(reportingrights::VisibleInChargeOfProject));
    s.rightLeaderUsers = KLHasRight(QString::fromUtf16(reportingrights::VisibleLeaderUsers));
    s.maxFilterProjects = KLMaxFilterProjects();
    // The workgroup filters are kept as callables because their text depends on the aliases and
    // the master workgroup, which are known only when a statement is built. anItemVisibility
    // checks that they are set before it calls them.
    s.workgroupProjects = [](const QString &alias, const QString &userNr, const QString &workgroupNr) {
        return GetWorkgroupFilterProjects(alias, userNr, workgroupNr);
    };
    s.workgroupUserProjects = [](const QString &userAlias, const QString &projectAlias, const QString &userNr,
                                 const QString &workgroupNr) {
        return GetWorkgroupFilterUserProjects(userAlias, projectAlias, userNr, workgroupNr);
    };
    return s;
}

QString KLReportingAnalyticsSQLSortOrder(Qt::SortOrder direction)
{
    // A name is followed by its key, so two clients or projects of the same name do not get their
    // rows interleaved. Within a main project the subproject order goes before the name. These
    // columns all appear in the GROUP BY list of the times statement too, which an ordering over
    // grouped rows needs.
    return KLJoinSortOrder(QString(),
                           QStringLiteral("c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, "
                                          "p.subprojectorder, p.projectname, p.project_nr"),
                           direction);
}

TKLReportingStatement KLBuildReportingAnalyticsSQL(const TKLReportingAnalyticsState &filter,
                                                   const TKLReportingAnalyticsSession &session,
                                                   const QString &project_nr)
{
    const bool tasks = filter.UseEstimateOfTasks();
    TKLListSqlBuild b;
    // A second name for b.sql, not a copy: what is appended to s and what b adds later end up in
    // the same text.
    QString &s = b.sql;
    // A result row is not a project's total. The grouping goes down to user, start time, entry
    // state, activity and price group, so a project is spread over many rows. The estimates and
    // flat rates repeat on them: a project estimated at 600 minutes with three rows delivers 600
    // three times, and adding them up would give 1800. Only the needed minutes are a sum.
    s = QStringLiteral(
        "SELECT SUM(t.MinutesNeeded) as TotalMinutesNeeded, MIN(t.itemdate) as daterange_from, MAX(t.itemdate) as "
        "daterange_till, p.project_Nr,p.client_nr,p.Parent_Project_Nr,p.color as project_color,p.Projectname, "
        "p.projectnumber, pp.projectname as mainprojectname,pp.projectnumber as mainprojectnumber, c.clientname, "
        "c.color as client_color, c.clientid,c.currency_lcid,p.userdefined1 as p_userdefined1, p.userdefined2 as "
        "p_userdefined2, p.userdefined3 as p_userdefined3, p.userdefined4 as p_userdefined4, p.userdefined5 as "
        "p_userdefined5, p.userdefined6 as p_userdefined6, p.userdefined7 as p_userdefined7, p.userdefined8 as "
        "p_userdefined8, p.userdefined9 as p_userdefined9, p.userdefined10 as p_userdefined10, ");
    if (tasks)
        s += QStringLiteral("td.MinutesEstimated as MinutesEstimatedTask, td.todo_nr, ");
    s += QStringLiteral(
        "p.accountmode, p.MinutesEstimated,"
        "p.RoundMode, pp.RoundMode as RoundModeMP,"
        "p.GetPriceFrom as GetPriceFromP, "
        "p.BillingUnit as BillingUnitP, p.PricePerBillingUnit as PricePerBillingUnitP, p.FlatratePrice as "
        "FlatratePriceP,"
        "pp.GetPriceFrom as GetPriceFromMP, "
        "pp.BillingUnit as BillingUnitMP, pp.PricePerBillingUnit as PricePerBillingUnitMP, pp.FlatratePrice as "
        "FlatratePriceMP, "
        "u.BillingUnit as BillingUnitUser, u.PricePerBillingUnit as PricePerBillingUnitUser, "
        "u.PricePerBillingUnitInternal as PricePerBillingUnitInternalUser, ");
    // The name is an SQL expression over four columns of u, which is why all four are in the GROUP
    // BY list.
    s += KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"), QStringLiteral("u.title"),
                           QStringLiteral("u.nickname"), true, session.databaseType) +
         QStringLiteral(" as username, ");
    s += QStringLiteral(
        "t.activity_nr, "
        "t.workarea_nr, t.workprocess_nr, "
        "c.pricetable_id_nr as client_pricetable_id_nr,p.pricetable_id_nr as project_pricetable_id_nr,"
        "pp.pricetable_id_nr as parentproject_pricetable_id_nr,t.pricegroup_nr, "
        "t.bookingarchive_nr, t.ba_totalprice_extern, t.ba_totalprice_intern, t.ba_currency_lcid_extern, "
        "t.ba_priceperunit_intern, t.ba_priceperunit_extern, t.ba_billingunit_extern, t.ba_billingunit_intern, "
        "t.state as timestampstate,t.user_nr,t.fromtime,"
        "p.projecttype_nr, pt.icon, pt.typename, "
        "p.created_workgroup_nr ");
    s += QStringLiteral(" FROM times t, projects p, projects pp, users u, projecttypes pt, clients c ");
    if (tasks)
        s += QStringLiteral(", todo td ");
    // cancelled entries, projects and main projects are left out alike
    s += QStringLiteral(" WHERE p.parent_project_nr = pp.project_nr "
                        " AND t.project_nr <> :emptyguid AND p.parent_project_nr <> :emptyguid "
                        " AND p.client_nr = c.client_nr "
                        " AND t.storniert is null AND p.storniert is null AND pp.storniert is null "
                        " AND t.project_nr = p.project_nr"
                        " AND t.user_nr = u.user_nr "
                        " AND p.projecttype_nr = pt.projecttype_nr "
                        " and p.accountmode > 0 ");
    if (tasks)
        s += QStringLiteral(" and t.todo_nr = td.todo_nr ");
    if (kAneySet(filter.MasterProject_Nr) && !filter.IgnoreMaster.contains(klimProject)) {
        const QString key = filter.MasterProject_Nr.trimmed();
        // The key matches the project itself or the main project above it, so choosing a main
        // project brings in its subprojects. The value is bound twice because the two places have
        // parameter names of their own. A key that is set but malformed gives a condition that is
        // never true, so the result is empty rather than unfiltered.
        if (anIsKey(key))
            s += QStringLiteral(" AND (p.parent_project_nr = %1 or p.project_nr = %2) ")
                     .arg(b.bind(QStringLiteral("rpa_mproject1"), key), b.bind(QStringLiteral("rpa_mproject2"), key));
        else
            s += QStringLiteral(" AND (1 = 0) ");
    }
    // Standard SQL wants each selected column that is not an aggregate listed here, so a column
    // added to the SELECT part has to be added here too. A further column can also split rows that
    // were one before.
    s += QStringLiteral(
        " GROUP BY p.client_nr, "
        " p.Parent_Project_Nr,p.project_nr,"
        " p.projectname,"
        " p.created_workgroup_nr,"
        " p.PricePerBillingUnit, p.billingunit,p.FlatratePrice,"
        " p.GetPriceFrom,"
        " pp.PricePerBillingUnit, pp.billingunit,pp.FlatratePrice,"
        " pp.GetPriceFrom,"
        " u.PricePerBillingUnit, u.PricePerBillingUnitInternal, u.BillingUnit, "
        " p.accountmode, p.projectnumber,pp.projectname,pp.projectnumber, t.state,p.roundmode,pp.roundmode, "
        "t.user_nr,p.color,p.MinutesEstimated,");
    if (tasks)
        s += QStringLiteral(" td.todo_nr, td.MinutesEstimated, ");
    s += QStringLiteral(
        " p.projecttype_nr, p.subprojectorder, pt.icon, pt.typename,"
        " p.userdefined1, p.userdefined2, p.userdefined3, p.userdefined4, p.userdefined5, "
        " p.userdefined6, p.userdefined7, p.userdefined8, p.userdefined9, p.userdefined10, "
        " c.clientname, c.color , c.clientid  "
        ",c.currency_lcid"
        ",u.nickname,u.firstname,u.lastname,u.title,t.fromtime"
        ",c.pricetable_id_nr,p.pricetable_id_nr,pp.pricetable_id_nr ,t.pricegroup_nr "
        ",t.activity_nr "
        ",t.workarea_nr, t.workprocess_nr "
        ",p.user_nr "
        ",t.bookingarchive_nr, t.ba_totalprice_extern, t.ba_totalprice_intern, t.ba_currency_lcid_extern, "
        "t.ba_priceperunit_intern, t.ba_priceperunit_extern, t.ba_billingunit_extern, t.ba_billingunit_intern ");
    // From here on the text ends in its grouping and ordering. Further filters have to go through
    // b or a helper that gets b; text appended to s would land behind the ORDER BY.
    s = KLDBSetOrderBy(s, KLReportingAnalyticsSQLSortOrder(filter.SortDescending ? Qt::DescendingOrder
                                                                                 : Qt::AscendingOrder));

    // 1 booking archive, 2 one booking archive
    b.bookingArchive(filter.FilterBookingArchive);
    const QString archive = filter.FilterBookingArchive_Nr.trimmed();
    const bool archiveSet = !archive.isEmpty();
    if (archiveSet)
        b.oneKey(QStringLiteral("t.BookingArchive_Nr = %1 "), archive, QStringLiteral("rpa_archive"));

    // 3 currency (with price tables it is tested row by row)
    KLReportingCurrencyCondition(b, filter.FilterCurrency, session, QStringLiteral("rpa_currency"));

    // 4 search text
    anSearchText(b, filter, session.databaseType, QStringLiteral("rpa_text"));

    // 5 users: entries without a user always stay in
    if (IsGUIDSet(filter.FilterUser_Nr.trimmed()) && !session.singleUser) {
        // The condition is wrapped only when the list yielded one. An empty result adds nothing,
        // as the OR would otherwise have no right-hand side.
        const QString users = KLReportingKeyListCondition(b, QStringLiteral("t.user_nr"), filter.FilterUser_Nr,
                                                          QStringLiteral("rpa_user"));
        if (!users.isEmpty())
            b.where(QStringLiteral("(t.user_nr is null or t.user_nr = :emptyguid OR ") + users + u')');
    }

    // 6 master clients
    if (!filter.MasterClient_Nr.trimmed().isEmpty() && !filter.IgnoreMaster.contains(klimClient))
        b.where(KLReportingKeyListCondition(b, QStringLiteral("p.client_nr"), filter.MasterClient_Nr,
                                            QStringLiteral("rpa_client")));

    // 7 the projects' creation or finishing day; a booking archive is read whole
    TKLReportingStatement out = anRangeOf(filter, session);
    // With one archive chosen the period is not tested, but out keeps its dates and they are
    // returned with the statement all the same.
    if (!archiveSet) {
        // One of the three states in the filter is enough to test the finishing day for the whole
        // statement; without them it is the creation day.
        const bool finished = filter.FilterStatus.contains(klpsClosed) || filter.FilterStatus.contains(klpsBilled) ||
                              filter.FilterStatus.contains(klpsReleased);
        anProjectDates(b, finished ? QStringLiteral("DateFinished") : QStringLiteral("date_created"), out,
                     QStringLiteral("rpa_"));
    }

    // 8 project name, 9 archived projects
    if (!filter.FilterProjectname.isEmpty())
        KLReportingProjectnameCondition(b, filter.FilterProjectname, true, QStringLiteral("rpa_pname"));
    KLReportingArchivedCondition(b, filter.has(Opt::kloerpShowArchivedProjectsOnly), filter.FilterStatus);

    // 10 billing mode, 11 entry state, 12 project states, 13 project types
    b.accountModes(filter.FilterAccountMode);
    KLReportingEntryStateCondition(b, filter.FilterTimestampState);
    KLReportingStatesCondition(b, filter.FilterStatus, QStringLiteral("rpa_state"));
    anProjectTypes(b, filter, true, QStringLiteral("rpa_ptype"));

    // 14 security levels, 15 what the user may see
    if (!session.builtInUser)
        b.securityLevels(session.securityLevel, QStringLiteral("rpa_level"));
    // An uninitialised mode is passed on as klvmAll. The call takes the text and returns a new
    // one, so b.sql is replaced while b.params stays as it was. The two aliases have to match the
    // FROM part above.
    b.sql = AddRightsFilterToSQL(b.sql, filter.Visibilitymode == klvmNotInitialized ? klvmAll : filter.Visibilitymode,
                                 QStringLiteral("u"), QStringLiteral("p"), filter.MasterWorkgroup_Nr, false);

    // 16 one project
    if (!project_nr.isEmpty())
        b.oneKey(QStringLiteral("p.project_nr = %1 "), project_nr, QStringLiteral("rpa_project"));

    // The date filters and the rights stay in force when a single project is asked for, so a
    // project they exclude gives no rows.
    out.sql = b.sql;
    out.params = b.params;
    return out;
}

TKLReportingStatement KLBuildReportingAnalyticsProjectItemsSQL(const TKLReportingAnalyticsState &filter,
                                                               const TKLReportingAnalyticsSession &session,
                                                               const QString &projectitem_nr)
{
    // Unlike the times statement this one neither groups nor sorts: a project item comes back as a
    // row of its own with all the columns of pi. The parameters bound here start with "rpai_", and
    // each filter has its own ending, since two values under one name in the same statement would
    // collide.
    TKLListSqlBuild b;
    b.sql = QStringLiteral(
        "SELECT pi.*,c.clientid, c.clientname,c.client_nr, p.projectname,p.parent_project_nr, p.state, "
        "pp.projectname as mainprojectname, c.color as client_color,p.color as project_color,pp.projectnumber as "
        "mainprojectnumber,p.projectnumber, pt.icon, iu.shortcut as itemunitname,ic.itemcategoryname,ic.color as "
        "itemcategorycolor,  p.GetPriceFrom as GetPriceFromP, p.BillingUnit as BillingUnitP, p.PricePerBillingUnit "
        "as PricePerBillingUnitP, p.FlatratePrice as FlatratePriceP,pp.GetPriceFrom as GetPriceFromMP, "
        "pp.BillingUnit as BillingUnitMP, pp.PricePerBillingUnit as PricePerBillingUnitMP, pp.FlatratePrice as "
        "FlatratePriceMP, p.userdefined1 as p_userdefined1, p.userdefined2 as p_userdefined2, p.userdefined3 as "
        "p_userdefined3, p.userdefined4 as p_userdefined4, p.userdefined5 as p_userdefined5, p.userdefined6 as "
        "p_userdefined6, p.userdefined7 as p_userdefined7, p.userdefined8 as p_userdefined8, p.userdefined9 as "
        "p_userdefined9, p.userdefined10 as p_userdefined10, ci.itemnumber as catalogitemnumber, p.accountmode, "
        "c.currency_lcid as client_currency_lcid, p.created_workgroup_nr, ");
    b.sql += KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"), QStringLiteral("u.title"),
                               QStringLiteral("u.nickname"), true, session.databaseType) +
             QStringLiteral(" as username ");
    b.sql += QStringLiteral(" FROM projects p, projects pp, projecttypes pt, projectitems pi, itemunits iu, users u, "
                            "clients c "
                            " ,catalogitems ci "
                            " ,itemcategory ic "
                            " WHERE p.storniert is null and pp.storniert is null and pi.storniert is null "
                            "  and p.parent_project_nr = pp.project_nr "
                            "  and p.projecttype_nr = pt.projecttype_nr "
                            "  and p.project_nr = pi.project_nr "
                            "  and iu.itemunit_nr = pi.itemunit_nr "
                            "  and ic.itemcategory_nr = pi.itemcategory_nr "
                            "  and ci.catalogitem_nr = pi.catalogitem_nr "
                            "  and u.user_nr = pi.user_nr "
                            "  and c.client_nr = p.client_nr ");

    // 1 the built-in rows
    b.where(QStringLiteral("pi.catalogitem_nr <> %1").arg(b.bind(QStringLiteral("rpai_ci1"), QString::fromUtf16(kAnPeriodItem))));
    // The four exclusions are separate conditions that must all hold, so an item drops out as soon
    // as its catalog item or its category is one of the built-in ones.
    b.where(QStringLiteral("pi.catalogitem_nr <> %1").arg(b.bind(QStringLiteral("rpai_ci2"), QString::fromUtf16(kAnFlatrateItem))));
    b.where(QStringLiteral("pi.itemcategory_nr <> %1").arg(b.bind(QStringLiteral("rpai_ic1"), QString::fromUtf16(kAnSystemCategory))));
    b.where(QStringLiteral("pi.itemcategory_nr <> %1").arg(b.bind(QStringLiteral("rpai_ic2"), QString::fromUtf16(kAnTimesCategory))));

    // 2 project name
    if (!filter.FilterProjectname.isEmpty())
        KLReportingProjectnameCondition(b, filter.FilterProjectname, false, QStringLiteral("rpai_pname"));

    // 3 booking archive, 4 one booking archive
    if (filter.FilterBookingArchive == klfbaOnlyWhenArchived)
        b.where(QStringLiteral("pi.bookingarchive_nr <> :emptyguid "));
    else if (filter.FilterBookingArchive == klfbaOnlyWhenNotArchived)
        b.where(QStringLiteral("(pi.bookingarchive_nr = :emptyguid or pi.bookingarchive_nr is null)"));
    // Trimmed once and used twice: a key made of blanks counts as no archive, so it neither adds a
    // condition here nor switches off the period below.
    const QString archive = filter.FilterBookingArchive_Nr.trimmed();
    if (!archive.isEmpty())
        b.oneKey(QStringLiteral("pi.BookingArchive_Nr = %1 "), archive, QStringLiteral("rpai_archive"));

    // 5 currency
    if (filter.FilterCurrency > 0)
        b.where(QStringLiteral("pi.currency_lcid = %1").arg(b.bind(QStringLiteral("rpai_currency"), filter.FilterCurrency)));

    // 6 the projects' creation day
    TKLReportingStatement out = anRangeOf(filter, session);
    // The creation day is tested whatever states are in the filter; the times statement changes to
    // the finishing day for finished projects. The two statements can therefore cover different
    // projects for the same period.
    if (archive.isEmpty())
        anProjectDates(b, QStringLiteral("date_created"), out, QStringLiteral("rpai_"));

    // 7 search text
    anSearchText(b, filter, session.databaseType, QStringLiteral("rpai_text"));

    // 8 the project list, else the masters
    const bool clientIgnored = filter.IgnoreMaster.contains(klimClient);
    const bool projectIgnored = filter.IgnoreMaster.contains(klimProject);
    // The list is taken when it is not empty, when no master is set or at least one kind of master
    // is ignored, and when its length is allowed for this database. With a master client set and
    // nothing ignored, a list of three projects is passed over and the client decides. An overlong
    // list with no master leaves the statement without a project condition, so items of projects
    // outside the list can come back.
    bool listed = false;
    if (!filter.FilterProjectGUIDS.isEmpty() &&
        ((filter.MasterProject_Nr.isEmpty() && filter.MasterClient_Nr.isEmpty()) || clientIgnored || projectIgnored) &&
        KLProjectFilterAllowed(int(filter.FilterProjectGUIDS.size()), session.databaseType, session.maxFilterProjects))
        listed = b.keyList(QStringLiteral("p.project_nr"), filter.FilterProjectGUIDS.join(u';'),
                           QStringLiteral("rpai_prj"));
    if (!listed) {
        if (IsGUIDSet(filter.MasterClient_Nr.trimmed()) && !clientIgnored) {
            QStringList items;
            // Malformed keys are skipped one by one. The client may stand on the project or on its
            // main project, hence two tests and two parameters for a key.
            for (const QString &token : filter.MasterClient_Nr.split(u';', Qt::SkipEmptyParts)) {
                if (!anIsKey(token))
                    continue;
                // Numbered by the conditions collected so far, not by the position in the list:
                // for a good, a bad and another good key the parameters are rpai_client0a, 0b, 1a
                // and 1b, without a gap.
                const QString n = QString::number(items.size());
                items << QStringLiteral(" ((p.client_nr = %1) or (pp.client_nr = %2)) ")
                             .arg(b.bind(QStringLiteral("rpai_client") + n + u'a', token.trimmed()),
                                  b.bind(QStringLiteral("rpai_client") + n + u'b', token.trimmed()));
            }
            // When no key was usable the filter matches nothing, instead of dropping out and
            // showing the items of all clients.
            b.where(items.isEmpty() ? QStringLiteral("(1 = 0)") : u'(' + items.join(QStringLiteral(" OR ")) + u')');
        }
        if (IsGUIDSet(filter.MasterProject_Nr.trimmed()) && !projectIgnored) {
            // An empty name back from bindKey means the key was not accepted. Both calls get the
            // same key, so testing the first result is enough for both.
            const QString k1 = b.bindKey(QStringLiteral("rpai_mproject1"), filter.MasterProject_Nr);
            const QString k2 = b.bindKey(QStringLiteral("rpai_mproject2"), filter.MasterProject_Nr);
            b.where(k1.isEmpty() ? QStringLiteral("(1 = 0)")
                                 : QStringLiteral("(p.project_nr = %1 or p.parent_project_nr = %2) ").arg(k1, k2));
        }
    }

    // 9 users (items without a user always stay in), with their assigned projects
    if (!filter.FilterUser_Nr.trimmed().isEmpty() && !session.singleUser) {
        const QString users = KLReportingKeyListCondition(b, QStringLiteral("pi.user_nr"), filter.FilterUser_Nr,
                                                          QStringLiteral("rpai_user"));
        if (!users.isEmpty()) {
            b.where(QStringLiteral("(pi.user_nr is null or pi.user_nr = :emptyguid OR ") + users + u')');
            // With assignments in use an item has to pass two tests: it belongs to a listed user
            // or to nobody, and its project is assigned to one of the listed users. An item
            // without a user in an unassigned project therefore drops out.
            if (session.useProjectAssignments) {
                // The inner SELECT gets a builder of its own so that its condition goes into its
                // own WHERE part and not into that of the outer statement.
                TKLListSqlBuild sub;
                sub.sql = QStringLiteral("select up.project_nr from userprojects up where up.storniert is null");
                sub.where(KLReportingKeyListCondition(sub, QStringLiteral("up.user_nr"), filter.FilterUser_Nr,
                                                      QStringLiteral("rpai_upuser")));
                b.where(QStringLiteral("pi.project_nr in (%1)").arg(sub.sql));
                // The inner text is now part of b, but its values are still in sub, so they have
                // to be taken over or the placeholders would have no value. This also requires the
                // prefix rpai_upuser to differ from the rpai_user of the outer list.
                b.params.append(sub.params);
            }
        }
    }

    // 10 archived projects, 11 billing mode, 12 project states, 13 project types
    KLReportingArchivedCondition(b, filter.has(Opt::kloerpShowArchivedProjectsOnly), filter.FilterStatus);
    b.accountModes(filter.FilterAccountMode);
    KLReportingStatesCondition(b, filter.FilterStatus, QStringLiteral("rpai_state"));
    // False leaves out the extra match on the empty type that the times statement makes for the
    // former "none" type.
    anProjectTypes(b, filter, false, QStringLiteral("rpai_ptype"));

    // 14 security levels, 15 visibility, 16 master workgroup
    if (!session.builtInUser)
        b.securityLevels(session.securityLevel, QStringLiteral("rpai_level"));
    anItemVisibility(b, filter, session);
    // The master workgroup is a condition of its own here, in addition to the visibility rules.
    // The times statement hands the same key to AddRightsFilterToSQL instead.
    if (IsGUIDSet(filter.MasterWorkgroup_Nr.trimmed()))
        b.oneKey(QStringLiteral("p.created_workgroup_nr = %1"), filter.MasterWorkgroup_Nr, QStringLiteral("rpai_mwg"));

    // 17 one project item
    if (!projectitem_nr.isEmpty())
        b.oneKey(QStringLiteral("pi.projectitem_nr = %1 "), projectitem_nr, QStringLiteral("rpai_item"));

    // out has held the period since anRangeOf; text and parameters are added last, when no more
    // conditions can follow.
    out.sql = b.sql;
    out.params = b.params;
    return out;
}

} // namespace kl
