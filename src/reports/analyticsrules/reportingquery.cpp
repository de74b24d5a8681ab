/*
 * Builds the statement that reads time entries with their project, main project, client, user and
 * price columns, together with its bound parameters and the period used. KLBuildReportingSQL
 * writes SELECT, FROM, GROUP BY and ORDER BY first and then hands one TKLListSqlBuild from filter
 * to filter, so that text and values grow side by side. KLReportingIsDateBased and
 * KLReportingHasLocation decide about the optional columns, which must agree with the columns the
 * sort order names. Modules, user, default currency and today's date come in through a
 * TKLReportingSession, which KLCurrentReportingSession fills from the running program.
 */
#include "reportingquery.h"

#include "datefunc.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "listsqlbuild.h"
#include "rightsfilters.h"
#include "sortorder.h"
#include "sqlbuilders.h"
#include "states.h"
#include "sysconfiguration.h"
#include "timesbilling.h"
#include "timestampsquery.h"

#include <QTime>

namespace kl {

namespace {

// The configurable project states.
constexpr int kFirstCustomState = 100;
// Both bounds are inclusive, so the loop in KLReportingStatesCondition tests the ten values 100 to
// 109. The filter set is asked with a quint8, so a higher bound must not pass 255.
constexpr int kLastCustomState = 109;

// A key given in the settings or by a caller: set when it is neither empty nor the none key.
bool keySet(const QString &key)
{
    // Tells only that something was given, not that it can be read as a key. KLBuildReportingSQL
    // therefore still tests the text with KLIsGuidKeyText before binding it.
    return !IsGUIDEmpty(key.trimmed());
}

// Gives the ORDER BY columns that bring the rows of one group together, outermost group first.
// Each column named here must also stand in the GROUP BY of KLBuildReportingSQL, because a grouped
// statement cannot sort by a plain column it does not group by.
QString groupColumns(TqvKLTreeReportingGroupBy groupBy)
{
    // Names come before keys so that the order reads alphabetically, while the key behind each
    // name keeps two clients or projects of the same name apart. p.subprojectorder precedes
    // p.projectname, so the set order of sub-projects wins over their names.
    static const QString project = QStringLiteral("c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, "
                                                  "p.subprojectorder, p.projectname, p.project_nr");
    switch (groupBy) {
    case klgbrpNone: return QString();
    case klgbrpClient: return QStringLiteral("c.clientname, p.client_nr");
    // Unlike the project grouping this leaves out p.subprojectorder: below a main project the
    // sub-projects follow by name.
    case klgbrpMainProject:
        return QStringLiteral("c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.projectname, "
                              "p.project_nr");
    case klgbrpProject: return project;
    case klgbrpTodo: return project + QStringLiteral(", td.text, td.todo_nr");
    case klgbrpUser: return QStringLiteral("t.user_nr");
    // The year leads, so December 2023 sorts before January 2024. The {fn ...} form is the ODBC
    // escape for scalar functions. t.itemdate is grouped only for date-based evaluations, hence
    // this grouping has to be listed in KLReportingIsDateBased, as do the year and week ones.
    case klgbrpMonth: return QStringLiteral("{fn YEAR(t.itemdate)}, {fn MONTH(t.itemdate)}");
    case klgbrpYear: return QStringLiteral("{fn YEAR(t.itemdate)}");
    case klgbrpWeek: return QStringLiteral("{fn YEAR(t.itemdate)}, {fn WEEK(t.itemdate)}");
    case klgbrpCurrency: return QStringLiteral("c.currency_lcid");
    case klgbrpWorkgroup: return QStringLiteral("p.created_workgroup_nr");
    case klgbrpActivity: return QStringLiteral("t.activity_nr");
    case klgbrpPricegroup: return QStringLiteral("t.pricegroup_nr");
    case klgbrpIncharge: return QStringLiteral("p.user_nr");
    case klgbrpLocation: return QStringLiteral("t.location");
    case klgbrpWorkarea: return QStringLiteral("t.workarea_nr");
    case klgbrpWorkprocess: return QStringLiteral("t.workprocess_nr");
    default: break;
    }
    // The column number is the distance from klgbrpUserdef1 plus one: a value two above it gives
    // p.userdefined3. This needs the ten enum values to stay consecutive.
    if (groupBy >= klgbrpUserdef1 && groupBy <= klgbrpUserdef10)
        return QStringLiteral("p.userdefined%1").arg(int(groupBy) - int(klgbrpUserdef1) + 1);
    // An empty text, as for klgbrpNone, names no group column; p.projectname is then the only
    // column KLReportingSQLSortOrder passes on.
    return QString();
}

} // namespace

// ============================================================================
// Pieces both trees' statements share
// ============================================================================

QString KLReportingKeyListCondition(TKLListSqlBuild &b, const QString &column, const QString &list,
                                    const QString &prefix, const std::function<QString(const QString &key)> &extra)
{
    // Turns a list separated by semicolons into one bracketed OR chain with a bound value per key.
    // Tokens that are no key are skipped without using up a parameter number: "K1;x;K2", with K1
    // and K2 as valid keys, binds prefix0 and prefix1. If no token is a key the result is empty,
    // not a condition that matches nothing.
    QStringList items;
    for (const QString &token : list.split(u';', Qt::SkipEmptyParts)) {
        const QString key = token.trimmed();
        if (!KLIsGuidKeyText(key))
            continue;
        QString item = QStringLiteral(" (%1 = %2) ").arg(column, b.bind(prefix + QString::number(items.size()), key));
        // The extra text goes behind the closed bracket of its own key, so it has to bring its own
        // leading OR. The bracket around the whole list keeps it from reaching into the
        // neighbouring AND conditions.
        if (extra)
            item += extra(key);
        items << item;
    }
    return items.isEmpty() ? QString() : u'(' + items.join(QStringLiteral(" OR ")) + u')';
}

// Cuts off the milliseconds without rounding, so 23:59:59.900 becomes 23:59:59 and never the next
// day.
QDateTime KLReportingWholeSeconds(TDateTime value)
{
    QDateTime d = value.toQDateTime();
    const QTime t = d.time();
    d.setTime(QTime(t.hour(), t.minute(), t.second()));
    return d;
}

void KLReportingProjectnameCondition(TKLListSqlBuild &b, const QString &name, bool withMainProject,
                                     const QString &prefix)
{
    // Two patterns are made from the same input, since names are searched with KLLikeContains and
    // numbers with KLLikeExact. Each use gets its own parameter name, prefix1 to prefix4 with the
    // main project and prefix1 to prefix2 without it.
    const QString contains = KLTimestampsSearchPattern(name, true, false);
    const QString number = KLTimestampsSearchPattern(name, false, true);
    const auto p = [&](int n) -> QString { return prefix + QString::number(n); };
    if (withMainProject)
        b.where(QStringLiteral("(%1 or %2 or %3 or %4 ) ")
                    .arg(KLLikeContains(QStringLiteral("p.projectname"), b.bind(p(1), contains)),
                         KLLikeContains(QStringLiteral("pp.projectname"), b.bind(p(2), contains)),
                         KLLikeExact(QStringLiteral("p.projectnumber"), b.bind(p(3), number)),
                         KLLikeExact(QStringLiteral("pp.projectnumber"), b.bind(p(4), number))));
    else
        b.where(QStringLiteral("(%1 or %2 ) ")
                    .arg(KLLikeContains(QStringLiteral("p.projectname"), b.bind(p(1), contains)),
                         KLLikeExact(QStringLiteral("p.projectnumber"), b.bind(p(2), number))));
}

void KLReportingArchivedCondition(TKLListSqlBuild &b, bool archivedOnly, const TFilterProjectStates &states)
{
    // The archived state in the filter has the same effect as the option, even when other states
    // are selected beside it. The archived list looks at the project itself only, while the normal
    // list also drops projects whose main project is archived; the statement must therefore have
    // the alias pp.
    if (archivedOnly || states.contains(klpsFilterArchived))
        b.where(QStringLiteral("p.archived is not null "));
    else
        b.where(QStringLiteral("p.archived is null and pp.archived is null"));
}

void KLReportingStatesCondition(TKLListSqlBuild &b, const TFilterProjectStates &filterStatus, const QString &prefix)
{
    // No selection means no restriction. The same holds at the end when the selection contains
    // none of the states the two loops accept.
    if (filterStatus.empty())
        return;
    QStringList states;
    const auto add = [&](int state) {
        states << QStringLiteral(" (p.state = %1) ").arg(b.bind(prefix + QString::number(states.size()), state));
    };
    // A built-in state has to be both selected and active according to KLProjectstateIsActive; a
    // selected but inactive one is passed over. The configurable states below are taken by
    // selection alone.
    for (int state = klpsActive; state <= klpsReleased; ++state)
        if (filterStatus.contains(quint8(state)) && KLProjectstateIsActive(state))
            add(state);
    for (int state = kFirstCustomState; state <= kLastCustomState; ++state)
        if (filterStatus.contains(quint8(state)))
            add(state);
    if (!states.isEmpty())
        b.where(u'(' + states.join(QStringLiteral(" OR ")) + u')');
}

void KLReportingEntryStateCondition(TKLListSqlBuild &b, TqvKLTreeTimestampsFilterStatus state)
{
    // The accounted and not accounted cases also demand p.accountmode = 2, so entries of projects
    // with another mode appear in neither. A missing state counts as 0, and a state without a case
    // here adds no condition.
    switch (state) {
    case klfstsNotAccountable: b.where(QStringLiteral("t.state = 1")); break;
    case klfstsNotAccounted:
        // an entry on an invoice item or a project item is billed, whatever its state says
        b.where(QStringLiteral("(t.state = 0 or t.state is null) and %1 and p.accountmode = 2")
                    .arg(KLTimesUnlinkedCondition(QStringLiteral("t"))));
        break;
    case klfstsAccounted: b.where(QStringLiteral("t.state = 2 and p.accountmode = 2")); break;
    default: break;
    }
}

void KLReportingCurrencyCondition(TKLListSqlBuild &b, int currency, const TKLReportingSession &session,
                                  const QString &prefix)
{
    // Zero or a negative currency means that none was chosen. With the price table module active
    // the client's currency is not used as a filter at all.
    if (currency <= 0 || session.pricetablesModule)
        return;
    const QString value = b.bind(prefix + u'1', currency);
    // Clients without a currency count as having the default one: choosing the default finds them
    // too, choosing another currency does not.
    QString condition = currency == session.defaultCurrency
                            ? QStringLiteral("c.currency_lcid is null or c.currency_lcid = %1").arg(value)
                            : QStringLiteral("c.currency_lcid = %1").arg(value);
    // An entry also passes by the currency stored with it for the booking archive, even if its
    // client has a different one. The value is bound a second time under its own name.
    if (session.bookingArchiveModule)
        condition += QStringLiteral(" OR t.ba_currency_lcid_extern = %1").arg(b.bind(prefix + u'2', currency));
    b.where(condition);
}

TKLReportingSession KLCurrentReportingSession()
{
    TKLReportingSession s;
    s.builtInUser = KLIsAdminUser();
    s.securityLevel = KLCurrentUserSecuritylevel();
    s.singleUser = KLIsSingleUser();
    // Without a system configuration the module switches and the default currency keep the initial
    // values of TKLReportingSession.
    if (const TSysConfiguration *sys = KLSysConfiguration()) {
        s.pricetablesModule = sys->ModuleActivePricetables;
        s.bookingArchiveModule = sys->ModuleActiveBookingArchive;
        s.defaultCurrency = sys->currency_lcid;
    }
    s.today = Today();
    const TKLADConnection *main = KLDBMainConnection();
    // Falls back to the globally kept database type when there is no main connection, so the
    // statement can still be built in a fitting dialect.
    s.databaseType = main ? main->GetDatabasetype() : KLDBMainDatabasetype.load();
    return s;
}

// True when the sum-up mode or the grouping works with calendar dates. KLBuildReportingSQL then
// selects and groups by t.itemdate and t.tilltime as well. A new date grouping in groupColumns
// needs its entry here, or its ORDER BY would name a date that is not grouped.
bool KLReportingIsDateBased(const TKLReportingState &filter)
{
    switch (filter.SumUpMode) {
    case klsurpDailySum:
    case klsurpWeek:
    case klsurpMonth:
    case klsurpYear: return true;
    default: break;
    }
    return filter.GroupBy == klgbrpMonth || filter.GroupBy == klgbrpYear || filter.GroupBy == klgbrpWeek;
}

// Controls t.location in both the SELECT and the GROUP BY; grouping by location also sorts by that
// column.
bool KLReportingHasLocation(const TKLReportingState &filter)
{
    return filter.SumUpMode == klsurpLocation || filter.GroupBy == klgbrpLocation;
}

// Returns an empty text for anything that is no key. The result decides two things in
// KLBuildReportingSQL: whether one archive is filtered, and whether the period is applied.
QString KLReportingBookingArchiveKey(const TKLReportingState &filter)
{
    const QString key = filter.FilterBookingArchive_Nr.trimmed();
    return KLIsGuidKeyText(key) ? key : QString();
}

QString KLReportingSQLSortOrder(TqvKLTreeReportingGroupBy groupBy, Qt::SortOrder direction)
{
    return KLJoinSortOrder(groupColumns(groupBy), QStringLiteral("p.projectname"), direction);
}

TKLReportingStatement KLBuildReportingSQL(const TKLReportingState &filter, const TKLReportingSession &session,
                                          const QString &project_nr)
{
    // Both switches are read once and used for the SELECT and again for the GROUP BY, which keeps
    // the two column lists in step.
    const bool dateBased = KLReportingIsDateBased(filter);
    const bool withLocation = KLReportingHasLocation(filter);

    TKLListSqlBuild b;
    // s is only another name for b.sql. What is appended to s is therefore what the later calls on
    // b work on, and no copying back is needed.
    QString &s = b.sql;
    s = QStringLiteral(
        "SELECT p.project_Nr, p.client_nr, p.Parent_Project_Nr, p.color as project_color,p.Projectname, "
        "p.projectnumber, pp.projectname as mainprojectname,pp.projectnumber as mainprojectnumber, c.clientname, "
        "c.color as client_color, c.clientid,td.text as todosubject, td.todo_nr, td.todonumber,c.currency_lcid,"
        "c.pricetable_id_nr as client_pricetable_id_nr, p.pricetable_id_nr as project_pricetable_id_nr, "
        "pp.pricetable_id_nr as parentproject_pricetable_id_nr, t.pricegroup_nr, ");
    s += dateBased ? QStringLiteral("t.itemdate,t.fromtime,t.tilltime, ") : QStringLiteral("t.fromtime,");
    s += QStringLiteral("t.state as timestampstate, t.user_nr, t.times_nr, ");
    if (withLocation)
        s += QStringLiteral("t.location,");
    // Each plain column selected here must be repeated in the GROUP BY below; only the sum of the
    // minutes and the first and last date are aggregates. A column added to one list alone makes
    // databases with strict grouping refuse the statement.
    s += QStringLiteral(
        "p.projecttype_nr, pt.icon, pt.typename, "
        "p.created_workgroup_nr, "
        "p.user_nr as incharge_nr, "
        "p.accountmode, "
        "p.RoundMode, pp.RoundMode as RoundModeMP,"
        "p.GetPriceFrom as GetPriceFromP, "
        "p.BillingUnit as BillingUnitP, p.PricePerBillingUnit as PricePerBillingUnitP, p.FlatratePrice as "
        "FlatratePriceP,"
        "pp.GetPriceFrom as GetPriceFromMP, "
        "pp.BillingUnit as BillingUnitMP, pp.PricePerBillingUnit as PricePerBillingUnitMP, pp.FlatratePrice as "
        "FlatratePriceMP, "
        "p.userdefined1, p.userdefined2, p.userdefined3, p.userdefined4, p.userdefined5, "
        "p.userdefined6, p.userdefined7, p.userdefined8, p.userdefined9, p.userdefined10, "
        "u.persnr, u.BillingUnit as BillingUnitUser, u.PricePerBillingUnit as PricePerBillingUnitUser, "
        "u.PricePerBillingUnitInternal as PricePerBillingUnitInternalUser, "
        "t.bookingarchive_nr, t.ba_totalprice_extern, t.ba_totalprice_intern, t.ba_currency_lcid_extern, "
        "t.ba_priceperunit_intern, t.ba_priceperunit_extern, t.ba_billingunit_extern,t.ba_billingunit_intern, "
        "t.activity_nr, "
        "t.workarea_nr, t.workprocess_nr, "
        "SUM(t.MinutesNeeded) as TotalMinutesNeeded, MIN(t.itemdate) as daterange_from, MAX(t.itemdate) as "
        "daterange_till ");
    // The name expression differs by database type. The user columns passed in are all in the
    // GROUP BY, so the expression may stand beside the aggregates.
    s += u',' +
         KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"), QStringLiteral("u.title"),
                           QStringLiteral("u.nickname"), true, session.databaseType) +
         QStringLiteral(" as username ");
    // The tables are joined by equality in WHERE, so an entry appears only if its task, project,
    // main project, user, project type and client all exist. Cancelling is checked on the entry,
    // the project and its main project.
    s += QStringLiteral(" FROM times t, todo td, projects p, projects pp, users u, projecttypes pt, clients c "
                        " WHERE p.parent_project_nr = pp.project_nr "
                        " AND t.project_nr <> :emptyguid AND p.parent_project_nr <> :emptyguid "
                        " AND p.client_nr = c.client_nr "
                        " AND t.storniert is null and p.storniert IS null and pp.storniert IS null "
                        " AND t.project_nr = p.project_nr"
                        " AND t.user_nr = u.user_nr "
                        " AND t.todo_nr = td.todo_nr "
                        " AND p.projecttype_nr = pt.projecttype_nr ");

    // the master project with its sub-projects; a master that is no key reads nothing
    if (keySet(filter.MasterProject_Nr) && !filter.IgnoreMaster.contains(klimProject)) {
        // A master given as something other than a key must not widen the list to all projects, so
        // it gets a condition that is never true. With a valid key, both the project itself and
        // the projects directly below it match.
        const QString key = filter.MasterProject_Nr.trimmed();
        if (KLIsGuidKeyText(key))
            s += QStringLiteral(" AND (p.parent_project_nr = %1 or p.project_nr = %2) ")
                     .arg(b.bind(QStringLiteral("rp_mproject1"), key), b.bind(QStringLiteral("rp_mproject2"), key));
        else
            s += QStringLiteral(" AND (1 = 0) ");
    }

    // t.times_nr is among these columns, so entries with different times_nr are never merged into
    // one row; the summing up to groups is left to the reader of the rows.
    s += QStringLiteral(
        " GROUP BY p.client_nr, "
        " p.Parent_Project_Nr,p.project_nr,"
        " p.projectname,"
        " td.todo_nr,td.text,td.todonumber, "
        " p.created_workgroup_nr,"
        " p.PricePerBillingUnit, p.billingunit,p.FlatratePrice,"
        " p.GetPriceFrom,"
        " pp.PricePerBillingUnit, pp.billingunit,pp.FlatratePrice,"
        " pp.GetPriceFrom,"
        " u.PricePerBillingUnit, u.PricePerBillingUnitInternal, u.BillingUnit, "
        " p.accountmode, p.projectnumber,pp.projectname,pp.projectnumber, t.state,p.roundmode,pp.roundmode, "
        "t.user_nr,p.color,"
        " p.projecttype_nr, p.subprojectorder, pt.icon, pt.typename,"
        " p.userdefined1, p.userdefined2, p.userdefined3, p.userdefined4, p.userdefined5, "
        " p.userdefined6, p.userdefined7, p.userdefined8, p.userdefined9, p.userdefined10, "
        " c.clientname, c.color , c.clientid  ");
    s += dateBased ? QStringLiteral(",t.itemdate,t.fromtime,t.tilltime ") : QStringLiteral(",t.fromtime");
    s += QStringLiteral(",c.currency_lcid"
                        ",u.nickname,u.firstname,u.lastname,u.title,u.persnr"
                        ",t.activity_nr, t.times_nr "
                        ",t.workarea_nr, t.workprocess_nr "
                        ",p.user_nr "
                        ",c.pricetable_id_nr,p.pricetable_id_nr,pp.pricetable_id_nr ,t.pricegroup_nr "
                        ",t.bookingarchive_nr, t.ba_totalprice_extern, t.ba_totalprice_intern, "
                        "t.ba_currency_lcid_extern, t.ba_priceperunit_intern, t.ba_priceperunit_extern, "
                        "t.ba_billingunit_extern, t.ba_billingunit_intern ");
    if (withLocation)
        s += QStringLiteral(",t.location");
    // The sort order can be set before the filters because they are inserted behind WHERE and not
    // appended at the end.
    s = KLDBSetOrderBy(s, KLReportingSQLSortOrder(filter.GroupBy, filter.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder));

    // The filters follow, each put first behind WHERE.

    // 1 time-entry state, 2 billing mode, 3 booking archive
    KLReportingEntryStateCondition(b, filter.FilterTimestampState);
    b.accountModes(filter.FilterAccountMode);
    b.bookingArchive(filter.FilterBookingArchive);
    // Leaves out entries linked to an invoice or project item and those without an end time.
    if (session.openEntriesOnly)
        b.where(KLTimesUnlinkedCondition(QStringLiteral("t")) + QStringLiteral(" and t.tilltime is not null"));

    // 4 one booking archive
    const QString archive = KLReportingBookingArchiveKey(filter);
    if (!archive.isEmpty())
        b.where(QStringLiteral("t.BookingArchive_Nr = %1 ").arg(b.bind(QStringLiteral("rp_archive"), archive)));

    // 5 currency (not while prices come from price tables)
    KLReportingCurrencyCondition(b, filter.FilterCurrency, session, QStringLiteral("rp_currency"));

    // 6 search text
    if (!filter.FilterText.isEmpty()) {
        // If no condition comes back for the chosen search field, the search text restricts
        // nothing.
        if (const TKLWordCondition condition =
                KLProjectFieldWordCondition(filter.FilterSearchField, filter.FilterUserField, session.databaseType))
            KLListSearchCondition(b, filter.FilterText, QStringLiteral("rp_text"), condition);
    }

    // 7 users: entries of the none user always pass
    if (IsGUIDSet(filter.FilterUser_Nr.trimmed()) && !session.singleUser) {
        // Parameters are numbered by accepted keys, so skipped tokens leave no gap. When no key is
        // left, the user filter is dropped as a whole instead of showing only the entries of the
        // none user.
        QStringList users;
        for (const QString &token : filter.FilterUser_Nr.split(u';', Qt::SkipEmptyParts)) {
            const QString key = token.trimmed();
            if (KLIsGuidKeyText(key))
                users << QStringLiteral(" (t.user_nr = %1) ")
                             .arg(b.bind(QStringLiteral("rp_user") + QString::number(users.size()), key));
        }
        if (!users.isEmpty())
            b.where(QStringLiteral("(t.user_nr is null or t.user_nr = :emptyguid OR ") +
                    users.join(QStringLiteral(" OR ")) + u')');
    }

    // 8 master clients
    if (!filter.MasterClient_Nr.trimmed().isEmpty() && !filter.IgnoreMaster.contains(klimClient))
        b.where(KLReportingKeyListCondition(b, QStringLiteral("p.client_nr"), filter.MasterClient_Nr, QStringLiteral("rp_client")));

    // 9 the period, whole days by the start of the entry; a booking archive is read whole
    TKLReportingStatement out;
    // The free dates are set first as the starting range, and GetDateRangeFromFilterDate then
    // works on them with the session's date as today. The resulting days are returned with the
    // statement even when a booking archive keeps them out of the conditions.
    out.dateFrom = filter.FilterDateFrom;
    out.dateTill = filter.FilterDateTill;
    GetDateRangeFromFilterDate(filter.FilterDate, out.dateFrom, out.dateTill, session.today);
    out.dateFrom = DateOf(out.dateFrom);
    out.dateTill = DateOf(out.dateTill);
    if (archive.isEmpty()) {
        // Day number 0 marks an open side, so a period may have only a start or only an end. The
        // lower bound lies just before midnight, which lets the strict comparison include an entry
        // starting at 00:00:00 of the first day.
        if (DayNumberOf(out.dateFrom) != 0)
            b.where(QStringLiteral("t.fromtime > %1")
                        .arg(b.bind(QStringLiteral("rp_from"),
                                    KLReportingWholeSeconds(SubtractSixtiethSeconds(1, out.dateFrom)))));
        // Adding 1 moves to the following midnight: a period up to 5 March becomes t.fromtime < 6
        // March 00:00:00 and so covers the whole last day. Only the start counts; an entry running
        // past midnight belongs to the day it began.
        if (DayNumberOf(out.dateTill) != 0)
            b.where(QStringLiteral("t.fromtime < %1")
                        .arg(b.bind(QStringLiteral("rp_till"), KLReportingWholeSeconds(TDateTime(out.dateTill + 1)))));
    }

    // 10 project name: "*" stands for "%" in the numbers
    if (!filter.FilterProjectname.isEmpty())
        KLReportingProjectnameCondition(b, filter.FilterProjectname, true, QStringLiteral("rp_pname"));

    // 11 archived projects
    KLReportingArchivedCondition(b, filter.OptionsExt.contains(kloerpShowArchivedProjectsOnly), filter.FilterStatus);

    // 12 project states: the active built-in ones, then the configurable ones
    KLReportingStatesCondition(b, filter.FilterStatus, QStringLiteral("rp_state"));

    // 13 project types; the former none type also stands for projects without one
    if (!filter.FilterProjectType_Nr.trimmed().isEmpty())
        b.where(KLReportingKeyListCondition(b, QStringLiteral("p.projecttype_nr"), filter.FilterProjectType_Nr,
                                 QStringLiteral("rp_ptype"), [](const QString &key) {
                                     // The comparison ignores case because keys may be written in
                                     // either. Only the former none key gets the addition; other
                                     // types do not bring in projects without a type.
                                     return key.compare(QStringView(KLFormerProjecttypeNoneNr), Qt::CaseInsensitive) == 0
                                                ? QStringLiteral(" OR (p.projecttype_nr = :emptyguid) ")
                                                : QString();
                                 }));

    // 14 security levels (not for the built-in users)
    if (!session.builtInUser)
        b.securityLevels(session.securityLevel, QStringLiteral("rp_level"));

    // 15 what the user may see
    b.sql = AddRightsFilterToSQL(b.sql, filter.Visibilitymode == klvmNotInitialized ? klvmAll : filter.Visibilitymode,
                                 QStringLiteral("u"), QStringLiteral("p"), filter.MasterWorkgroup_Nr, false);

    // 16 one project
    if (!project_nr.isEmpty())
        b.oneKey(QStringLiteral("p.project_nr = %1 "), project_nr, QStringLiteral("rp_project"));

    // Text and parameters are taken together and last, since each filter above may still change
    // both; the placeholders in the one need the values in the other.
    out.sql = b.sql;
    out.params = b.params;
    return out;
}

} // namespace kl
