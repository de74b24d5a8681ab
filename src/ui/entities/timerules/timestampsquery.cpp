/*
 * Turns the filter of a time entry list into one SELECT with its bound parameters.
 * KLCurrentTimestampsSession gathers the user, rights, module and database settings, and the
 * builders take these from that snapshot. KLBuildTimestampsSQL first settles the effective
 * grouping, which decides columns, joins and sort order, and then adds the conditions one after
 * another to a shared builder holding text and parameters. The result also carries the period that
 * was applied. The remaining functions report whether a filter is set, give the default columns
 * and copy the values of a hosting view into the filter.
 */
#include "timestampsquery.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "klcurrentuser.h"
#include "kladconnection.h"
#include "listsqlbuild.h"
#include "klfuncs_startup.h"
#include "projectfilter.h"
#include "rights.h"
#include "rightsfilters.h"
#include "smallservices.h"
#include "sqlbuilders.h"
#include "sqlmacros.h"
#include "sysconfiguration.h"
#include "timesbilling.h"
#include "uservisibility.h"

namespace kl {

namespace {

// Tells the choices whose dates are worked out from today from those that keep the dates typed
// into the filter. klfdDateAll belongs to the first kind, so typed dates go through
// GetDateRangeFromFilterDate for it as well.
bool isNamedPeriod(TqvKLTreeFilterDate filter)
{
    switch (filter) {
    case klfdDateAll:
    case klfdDateToday:
    case klfdDateYesterday:
    case klfdDateThisWeek:
    case klfdDateLastWeek:
    case klfdDateThisMonth:
    case klfdDateLastMonth:
    case klfdDateThisYear:
    case klfdDateLastYear: return true;
    default: return false;
    }
}

} // namespace

TKLTimestampsSession KLCurrentTimestampsSession()
{
    TKLTimestampsSession s;
    s.userNr = KLCurrentUserNr();
    s.builtInUser = KLIsAdminUser();
    s.securityLevel = KLCurrentUserSecuritylevel();
    s.seesOthersTimes = KLHasRightTimesOfOthers();
    s.singleUser = KLIsSingleUser();
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a loaded configuration the module counts as inactive, which turns off grouping by
    // work area and work process.
    s.workareasModule = sys && sys->ModuleActiveWorkareas;
    // The day is fixed once in the session, so named periods are worked out from the same date for
    // as long as the snapshot is used.
    s.today = Today();
    const TKLADConnection *main = KLDBMainConnection();
    // Without a main connection the type comes from the global setting, so a statement can still
    // be built for the right database.
    s.databaseType = main ? main->GetDatabasetype() : KLDBMainDatabasetype.load();
    s.maxFilterProjects = KLMaxFilterProjects();
    return s;
}

// The grouping that is really used. Sort order and joins both go through this function; reading
// filter.GroupBy directly could sort by a key the list does not group by.
TqvKLTreeTimestampsGroupBy KLTimestampsGroupBy(const TKLTimestampsFilter &filter,
                                               const TKLTimestampsSession &session)
{
    if ((filter.GroupBy == klgbtsWorkarea || filter.GroupBy == klgbtsWorkprocess) && !session.workareasModule)
        return klgbtsNone;
    return filter.GroupBy;
}

// Grouping by user needs a possible second user: no user filter at all or a list of at least two
// keys. "A;B" splits into two and qualifies, "A" alone does not.
bool KLTimestampsCanGroupByUser(const TKLTimestampsFilter &filter, const TKLTimestampsSession &session)
{
    return filter.GroupByUser && !session.singleUser &&
           (filter.FilterUser_Nr.isEmpty() || filter.FilterUser_Nr.split(u';').size() >= 2);
}

// This looks at the wish GroupByUser, not at whether it can be met. With both wishes set and a
// single user in the filter, neither grouping applies.
bool KLTimestampsCanGroupByTicketnumber(const TKLTimestampsFilter &filter)
{
    return filter.GroupByTicketnumber && !filter.GroupByUser;
}

// Builds the sort from the outside in: user or ticket number, then the group key, then the start
// time. Rows of one group must come together, since a group opens whenever its key changes.
QString KLTimestampsSQLSortOrder(const TKLTimestampsFilter &filter, const TKLTimestampsSession &session)
{
    QString order;
    switch (KLTimestampsGroupBy(filter, session)) {
    // Names come first for a readable order, and each is followed by its key so that two clients
    // or projects of the same name do not mix their rows.
    case klgbtsProject:
        order = QStringLiteral("c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.projectname, "
                               "t.project_nr");
        break;
    case klgbtsParentProject: order = QStringLiteral("c.clientname, p.client_nr, pp.projectname, p.parent_project_nr"); break;
    // Only the first 80 characters count, so comments that differ later than that are ordered
    // among each other by start time.
    case klgbtsComment: order = QStringLiteral("{SUBSTRING(t.comment,1,80)}"); break;
    // Access sorts by the column itself, the other databases by the alias from the select list.
    // The key follows to keep tasks with equal subjects apart.
    case klgbtsTodo:
        order = KLDBQuoteIdentifierForType(session.databaseType == kldbtMSAccess ? QStringLiteral("td.Text")
                                                                                 : QStringLiteral("todosubject"),
                                           session.databaseType) +
                QStringLiteral(", t.todo_nr");
        break;
    case klgbtsLocation: order = QStringLiteral("t.location"); break;
    case klgbtsInvoiceitem: order = QStringLiteral("t.invoiceitem_nr"); break;
    case klgbtsProjectitem: order = QStringLiteral("t.projectitem_nr"); break;
    case klgbtsClient: order = QStringLiteral("c.clientname, p.client_nr"); break;
    case klgbtsActivity: order = QStringLiteral("t.activity_nr"); break;
    case klgbtsPricegroup: order = QStringLiteral("t.pricegroup_nr"); break;
    case klgbtsTimestampState: order = QStringLiteral("t.state"); break;
    case klgbtsProjecttype: order = QStringLiteral("pt.typename"); break;
    // The groups open on every change of the key, so the rows come by key.
    case klgbtsWorkarea: order = QStringLiteral("t.workarea_nr"); break;
    case klgbtsWorkprocess: order = QStringLiteral("t.workprocess_nr"); break;
    default: order = QStringLiteral("t.FromTime"); break;
    }
    // User and ticket number exclude each other as the outer group, and the user wins.
    if (KLTimestampsCanGroupByUser(filter, session))
        order = QStringLiteral("u.shortcut, t.user_nr, ") + order;
    else if (KLTimestampsCanGroupByTicketnumber(filter))
        order = QStringLiteral("t.ticketnumber, ") + order;
    // Without a grouping the start time is already the sort key and must not be named twice.
    if (!order.contains(QStringLiteral("t.FromTime")))
        order += QStringLiteral(", t.FromTime");
    // In SQL a direction belongs to one sort term only, here the last one, the start time.
    // "t.location, t.FromTime desc" therefore keeps the places ascending and puts the newest entry
    // first within each.
    return order + (filter.SortDescending ? QStringLiteral(" desc") : QStringLiteral(" asc"));
}

QString KLTimestampsSearchPattern(const QString &word, bool contains, bool starIsWildcard)
{
    QString pattern;
    // Room for the worst case, in which each character is doubled and a "%" stands at both ends.
    pattern.reserve(std::min(word.size(), KLDBLikeTextLimit) * 2 + 2);
    if (contains)
        pattern += u'%';
    // The word is cut before escaping, so the limit counts typed characters and an escape pair is
    // never torn apart. The pattern itself can become longer than the limit.
    for (const QChar c : QStringView(word).left(KLDBLikeTextLimit)) {
        // A star becomes "%%", which matches the same as a single "%": "a*b" with contains set
        // gives "%a%%b%". The escape character is doubled to stand for itself, while "%" and "_"
        // pass through as wildcards.
        if (c == u'*' && starIsWildcard)
            pattern += QStringLiteral("%%");
        else if (c == KLDBLikeEscapeChar)
            pattern += QString(2, KLDBLikeEscapeChar);
        else
            pattern += c;
    }
    if (contains)
        pattern += u'%';
    return pattern;
}

// Conditions are joined to the statement in the numbered order below, and an empty filter field
// adds none. An empty times_nr gives the whole list; otherwise the one entry must still pass the
// other conditions.
TKLTimestampsStatement KLBuildTimestampsSQL(const TKLTimestampsFilter &filter, const TKLTimestampsSession &session,
                                            const QString &times_nr)
{
    const TqvKLTreeTimestampsGroupBy groupBy = KLTimestampsGroupBy(filter, session);
    // The tables of project items and invoices are joined only when the list groups by them. These
    // are inner joins, so in such a grouping an entry without a matching item does not appear.
    const bool withProjectItem = groupBy == klgbtsProjectitem;
    const bool withInvoiceItem = groupBy == klgbtsInvoiceitem;
    // With this flag the list holds archived projects only. Without it they are hidden, unless a
    // booking archive is chosen or FilterBookingArchive differs from klfbaAll.
    const bool withArchived = filter.has(kltsShowArchivedProjectsOnly);

    TKLListSqlBuild b;
    QString &s = b.sql;
    s = QStringLiteral("SELECT ");
    // Zero or a negative count means no limit.
    if (filter.LimitRecordCount >= 1)
        s += QStringLiteral(" {limit(%1)} ").arg(filter.LimitRecordCount);
    s += QStringLiteral(
        "t.FromTime, t.TillTime, t.MinutesNeeded, t.MinutesPause, t.manualentry, t.Storniert, t.Project_nr, "
        "p.Parent_Project_nr, t.state, "
        " t.TillTimeBeforeRounding,t.fulltimestampmode, t.todo_nr, "
        " t.User_nr, t.times_nr, t.comment, t.itemdate, t.lastchange, t.lastchangeby_nr, t.location, "
        "t.invoiceitem_nr,t.projectitem_nr,"
        "c.currency_lcid,"
        "t.activity_nr, "
        "t.workarea_nr, t.workprocess_nr, "
        "t.timezonebias, t.timezonename, "
        "t.ticketnumber, "
        "c.pricetable_id_nr as client_pricetable_id_nr,p.pricetable_id_nr as project_pricetable_id_nr,"
        "pp.pricetable_id_nr as parentproject_pricetable_id_nr,t.pricegroup_nr, "
        "t.bookingarchive_nr, "
        "t.ba_totalprice_extern, t.ba_totalprice_intern, t.ba_currency_lcid_extern, t.ba_priceperunit_intern, "
        "t.ba_priceperunit_extern, t.ba_billingunit_extern, t.ba_billingunit_intern,");
    if (withProjectItem)
        s += QStringLiteral("pi.projectitemname,");
    if (withInvoiceItem)
        s += QStringLiteral("ii.invoice_nr,ii.itemtext as invoiceitemtext,ii.itemdate as invoiceitemdate,"
                            "i.invoicename,i.invoicedate,i.invoicenumber,");
    // Columns of the parent project (pp) need aliases, because the project (p) delivers columns of
    // the same names and the reader could not tell them apart.
    s += QStringLiteral(
        " p.ProjectName,pp.ProjectName as mainprojectname, pt.icon, pt.typename as projecttypename, "
        "pt.projecttype_nr, "
        " u.firstname,u.lastname,u.persnr, u.nickname,u.title,"
        " p.projectnumber, pp.projectnumber as mainprojectnumber, c.clientid, c.clientname, c.client_nr, "
        " p.color as project_color, c.color as client_color, "
        " u.PricePerBillingUnitInternal as PricePerBillingUnitInternalUser, u.PricePerBillingUnit as "
        "PricePerBillingUnitUser, u.BillingUnit as BillingUnitUser,   "
        " p.PricePerBillingUnit as PricePerBillingUnit, p.BillingUnit as BillingUnit,  "
        " pp.PricePerBillingUnit as PricePerBillingUnitMP, pp.BillingUnit as BillingUnitMP, "
        " p.state as projectstate, p.accountmode, p.GetPriceFrom, pp.GetPriceFrom as GetPriceFromMP,"
        "p.Flatrateprice,pp.flatrateprice as FlatratepriceMP ");
    if (withArchived)
        s += QStringLiteral(",p.archived ");
    s += QStringLiteral(",td.Text as todosubject,td.todonumber  "
                        " FROM times t, users u, projects p, projects pp, projecttypes pt, clients c "
                        ",todo td");
    if (withProjectItem)
        s += QStringLiteral(",projectitems pi");
    if (withInvoiceItem)
        s += QStringLiteral(",invoiceitems ii, invoices i");
    s += QStringLiteral(" WHERE t.user_nr = u.user_nr "
                        " AND t.todo_nr = td.todo_nr ");
    if (withProjectItem)
        s += QStringLiteral(" AND t.projectitem_nr = pi.projectitem_nr ");
    if (withInvoiceItem)
        s += QStringLiteral(" AND t.invoiceitem_nr = ii.invoiceitem_nr and ii.invoice_nr = i.invoice_nr ");
    // Project type, client and parent project must exist as well. Cancelled entries and entries of
    // cancelled projects are left out here for good; no filter brings them back.
    s += QStringLiteral(" AND p.projecttype_nr = pt.projecttype_nr "
                        " AND p.client_nr = c.client_nr "
                        " AND t.project_nr = p.project_nr and p.parent_project_nr = pp.project_nr and t.storniert is "
                        "null and p.storniert is null");
    // The sort order is set before the filters, so conditions added later have to be placed ahead
    // of the ORDER BY and cannot simply be appended to the text.
    s = KLDBSetOrderBy(s, KLTimestampsSQLSortOrder(filter, session));

    // On no invoice item and no project item (those of the invoice item edited
    // again count as free): an entry on either is billed, whatever its state.
    QString unlinked;
    // Built on first use and then kept. Both the billing state and FilterOnlyUnlinked may ask for
    // it, and a second build would bind ts_owninvoiceitem again.
    const auto unlinkedCondition = [&]() -> QString {
        if (unlinked.isEmpty()) {
            TKLTimesOwnItem own;
            own.invoiceItem = b.bindKey(QStringLiteral("ts_owninvoiceitem"), filter.FilterOwnInvoiceitem_Nr);
            unlinked = KLTimesUnlinkedCondition(QStringLiteral("t"), own);
        }
        return unlinked;
    };

    // 1 billing state, 2 account mode, 3 booking archive
    switch (filter.FilterStatus) {
    // The alternatives are passed without brackets, so grouping them against the other conditions
    // is left to b.where.
    case klfstsNotAccountable: b.where(QStringLiteral("t.state = 1 or p.accountmode = 0")); break;
    case klfstsNotAccounted:
        // A null state counts as open, like 0. Only projects with account mode 2 are considered,
        // both here and for the accounted entries.
        b.where(QStringLiteral("(t.state = 0 or t.state is null) and %1 and p.accountmode = 2").arg(unlinkedCondition()));
        break;
    case klfstsAccounted: b.where(QStringLiteral("t.state = 2 and p.accountmode = 2")); break;
    default: break;
    }
    b.accountModes(filter.FilterAccountMode);
    b.bookingArchive(filter.FilterBookingArchive);

    // 4 project types; the former none type also stands for projects without a type
    if (!filter.FilterProjecttype_Nr.isEmpty()) {
        const QString extra = KLListHoldsKey(filter.FilterProjecttype_Nr, QStringView(KLFormerProjecttypeNoneNr))
                                  ? QStringLiteral(" or p.projecttype_nr = :emptyguid")
                                  : QString();
        b.keyList(QStringLiteral("p.projecttype_nr"), filter.FilterProjecttype_Nr, QStringLiteral("ts_ptype"), extra);
    }

    // 5 the project-key list, else the masters
    bool projectListAdded = false;
    if (filter.FilterProjectsSQL.isEmpty()) {
        // A project or parent project as master takes precedence over a client master in deciding
        // whether the key list may be used.
        const bool projectMaster = !filter.MasterProject_Nr.isEmpty() || !filter.MasterParent_Project_Nr.isEmpty();
        const bool ignoreProject = filter.IgnoreMaster.contains(klimProject);
        // The key list may replace the masters only where no client or project master is set, or
        // where klimProject is ignored. Ignoring klimClient alone is not enough.
        const bool permitted = projectMaster ? ignoreProject : (filter.MasterClient_Nr.isEmpty() || ignoreProject);
        QStringList keys;
        // Texts that are not GUID keys are dropped before counting, so they do not use up the
        // permitted number of projects.
        for (const QString &k : filter.FilterProjectGUIDS)
            if (KLIsGuidKeyText(k.trimmed()))
                keys << k.trimmed();
        // Too many keys for the database or the configured maximum leave the flag false, and the
        // masters below narrow the list instead.
        if (permitted && KLProjectFilterAllowed(int(keys.size()), session.databaseType, session.maxFilterProjects)) {
            b.where(KLKeyListCondition(QStringLiteral("p.project_nr"), keys, QStringLiteral("ts_proj")));
            projectListAdded = true;
        }
    }
    // This branch also runs when FilterProjectsSQL is set. The masters then apply in addition to
    // the sub-select added at the end.
    if (!projectListAdded) {
        if (!filter.MasterClient_Nr.isEmpty() && !IsGUIDEmpty(filter.MasterClient_Nr) &&
            !filter.IgnoreMaster.contains(klimClient))
            b.keyList(QStringLiteral("p.client_nr"), filter.MasterClient_Nr, QStringLiteral("ts_client"));
        if (!filter.MasterParent_Project_Nr.isEmpty() && !filter.IgnoreMaster.contains(klimProject))
            b.oneKey(QStringLiteral("p.parent_project_nr = %1 "), filter.MasterParent_Project_Nr,
                     QStringLiteral("ts_mparent"));
        // A project as master brings its own entries and those of its direct sub-projects. The key
        // is bound twice, under one name for each place it is used. A key that is not GUID text
        // gives an empty list, not an unfiltered one.
        if (!filter.MasterProject_Nr.isEmpty() && !filter.IgnoreMaster.contains(klimProject)) {
            const QString k = filter.MasterProject_Nr.trimmed();
            if (KLIsGuidKeyText(k))
                b.where(QStringLiteral("p.parent_project_nr = %1 or p.project_nr = %2 ")
                            .arg(b.bind(QStringLiteral("ts_mproject1"), k), b.bind(QStringLiteral("ts_mproject2"), k)));
            else
                b.where(QStringLiteral("(1 = 0)"));
        }
    }

    // 6 security levels (not for the built-in users)
    if (!session.builtInUser)
        b.securityLevels(session.securityLevel, QStringLiteral("ts_level"));

    // 7 comment, 8 free text
    const QString entryComment = KLMemoColumn(QStringLiteral("t.comment"), session.databaseType);
    KLListSearchCondition(b, filter.FilterComment, QStringLiteral("ts_comment"), [&entryComment](const auto &bindWord) {
        return KLLikeContains(entryComment, bindWord(true));
    });
    if (!filter.FilterText.isEmpty()) {
        // The search field may yield no condition; the text then does not narrow the list.
        if (const TKLWordCondition condition =
                KLProjectFieldWordCondition(filter.FilterSearchField, filter.FilterUserField, session.databaseType))
            KLListSearchCondition(b, filter.FilterText, QStringLiteral("ts_text"), condition);
    }

    // 9 what the user may see
    b.sql = AddRightsFilterToSQL(b.sql, filter.Visibilitymode, QStringLiteral("u"), QStringLiteral("p"),
                                 filter.MasterWorkgroup_Nr, !filter.FilterInvoice_Nr.isEmpty());

    // 10 users
    if (filter.FilterInvoice_Nr.isEmpty() && session.seesOthersTimes && !filter.FilterUser_Nr.isEmpty())
        b.keyList(QStringLiteral("t.user_nr"), filter.FilterUser_Nr, QStringLiteral("ts_user"));

    // 11, 12 the period: whole days by the start of the entry
    TKLTimestampsStatement out;
    // The dates are copied to the result before being changed, so the caller learns the period in
    // force while its filter stays as it was.
    out.dateFrom = filter.FilterDateFrom;
    out.dateTill = filter.FilterDateTill;
    // A named period replaces the typed dates.
    if (isNamedPeriod(filter.FilterDate))
        GetDateRangeFromFilterDate(filter.FilterDate, out.dateFrom, out.dateTill, session.today);
    // Entries of a chosen booking archive are listed whatever their date; the dates are still
    // reported in the result.
    if (filter.FilterBookingArchive_Nr.isEmpty()) {
        // A day number of 0 or less means no limit on this side, so the period can be open at
        // either end.
        if (DayNumberOf(out.dateFrom) > 0)
            b.where(QStringLiteral("t.FromTime >= %1")
                        .arg(b.bind(QStringLiteral("ts_from"), DateOf(out.dateFrom).toQDateTime())));
        // The last day is included by asking for less than the following midnight. For the 3rd to
        // the 5th the limit is the 6th at 00:00, so an entry begun on the 5th at 23:50 counts. One
        // begun on the 2nd and ended on the 3rd does not, as only the start is tested.
        if (DayNumberOf(out.dateTill) > 0)
            b.where(QStringLiteral("t.FromTime < %1")
                        .arg(b.bind(QStringLiteral("ts_till"), TDateTime(DateOf(out.dateTill) + 1).toQDateTime())));
    }

    // 13 project name (the text as typed: only "%" and "_" are wildcards)
    if (!filter.FilterProjectname.isEmpty()) {
        // The star is passed on as an ordinary character here.
        const QString pattern = KLTimestampsSearchPattern(filter.FilterProjectname, true, false);
        b.where(KLLikeContains(QStringLiteral("p.ProjectName"), b.bind(QStringLiteral("ts_pname"), pattern)));
    }

    // 14 .. 19 single keys
    if (!filter.MasterWorkgroup_Nr.isEmpty())
        b.oneKey(QStringLiteral("exists (select user_nr from workgroupusers where user_nr = t.user_nr and "
                                "workgroup_nr = %1 and storniert is null) "),
                 filter.MasterWorkgroup_Nr, QStringLiteral("ts_workgroup"));
    if (!filter.MasterTodo_Nr.isEmpty())
        b.oneKey(QStringLiteral("t.todo_nr = %1 "), filter.MasterTodo_Nr, QStringLiteral("ts_todo"));
    if (!filter.FilterBookingArchive_Nr.isEmpty())
        b.oneKey(QStringLiteral("t.bookingarchive_Nr = %1 "), filter.FilterBookingArchive_Nr,
                 QStringLiteral("ts_archive"));
    if (!filter.FilterWorkarea_Nr.isEmpty())
        b.oneKey(QStringLiteral("t.workarea_nr = %1 "), filter.FilterWorkarea_Nr, QStringLiteral("ts_workarea"));
    if (!filter.FilterInvoice_Nr.isEmpty())
        b.oneKey(KLTimesOfInvoiceCondition(QStringLiteral("t"), QStringLiteral("%1")), filter.FilterInvoice_Nr,
                 QStringLiteral("ts_invoice"));
    if (!filter.FilterProjectitem_Nr.isEmpty())
        b.oneKey(QStringLiteral("t.projectitem_nr = %1 "), filter.FilterProjectitem_Nr,
                 QStringLiteral("ts_projectitem"));
    // If the billing state has asked for it already, the same text is used again with the
    // parameter already bound.
    if (filter.FilterOnlyUnlinked)
        b.where(unlinkedCondition());

    // 20 archived projects
    if (withArchived)
        b.where(QStringLiteral("p.archived is not null "));
    else if (filter.FilterBookingArchive_Nr.isEmpty() && filter.FilterBookingArchive == klfbaAll)
        b.where(QStringLiteral("p.archived is null "));

    // 21 one entry, 22 the projects of a SELECT
    if (!times_nr.isEmpty())
        b.oneKey(QStringLiteral("t.times_nr = %1 "), times_nr, QStringLiteral("ts_times"));
    if (!filter.FilterProjectsSQL.isEmpty()) {
        // The sort order is removed and the select list replaced, because a sub-select for "in"
        // must deliver exactly one column. The given SELECT has to call its projects table p. It
        // goes in as text and brings no parameters of its own.
        const QString projects =
            KLDBSetSelectFields(KLDBSetOrderBy(filter.FilterProjectsSQL, QString()), QStringLiteral("p.project_nr"));
        b.where(QStringLiteral("p.project_nr in (%1)").arg(projects));
    }

    out.sql = b.sql;
    // Text and parameters are taken together at the very end, as each step above may have added to
    // both.
    out.params = b.params;
    return out;
}

// Counts only free text, typed dates, project type, billing state and named period. Masters,
// FilterComment and the user filter do not make the list count as filtered.
bool KLTimestampsHasFilter(const TKLTimestampsFilter &filter)
{
    return !filter.FilterText.isEmpty() || DayNumberOf(filter.FilterDateFrom) > 0 ||
           DayNumberOf(filter.FilterDateTill) > 0 || !filter.FilterProjecttype_Nr.isEmpty() ||
           filter.FilterStatus != klfstsAll || filter.FilterDate != klfdDateAll;
}

TqvKLTreeTimestampsColumns KLDefaultTimestampsColumns(bool singleUser)
{
    TqvKLTreeTimestampsColumns columns{kltsFrom,        kltsMinutes,   kltsMinutesPause,       kltsNachtrag,
                                       kltsComment,     kltsProjectname, kltsPriceExtern,      kltsPricePerUnitExtern,
                                       kltsBillingUnit, kltsActivity,  kltsPricegroupname,     kltsActions};
    // With a single user the name would be the same in each row.
    if (!singleUser)
        columns.include(kltsUsername);
    return columns;
}

// Each of these fields is overwritten, also with an empty value, so a master or search text from
// an earlier binding does not linger. Fields not named here keep their values.
void KLBindHostedTimesFilter(TKLTimestampsFilter &f, const TKLHostedListBinding &b)
{
    f.MasterClient_Nr = b.MasterClient_Nr;
    f.MasterProject_Nr = b.MasterProject_Nr;
    f.MasterParent_Project_Nr = b.MasterParentProject_Nr;
    // The search text of the host looks in the comment of the entry only; FilterText stays as it
    // is.
    f.FilterComment = b.SearchText;
    f.FilterDateFrom = b.DateFrom;
    f.FilterDateTill = b.DateTill;
    // The period choice must follow the new dates. KLBuildTimestampsSQL lets a named period
    // replace the dates, so one left over from before would override the range of the host.
    f.FilterDate = GetFilterDateFromRange(f.FilterDate, true, b.DateFrom, b.DateTill);
    f.FilterUser_Nr = b.FilterUser_Nr;
}

} // namespace kl
