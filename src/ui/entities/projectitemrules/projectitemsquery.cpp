/*
 * Builds the SELECT of the project items list and derives from it the statement for the items'
 * invoice lines. A session with the user's rights, workgroup mode and today's date goes in beside
 * the filter, so the builder decides from these two instead of asking for the rights itself. The
 * ordered base statement comes first, and each filter or visibility rule then adds a condition to
 * one TKLListSqlBuild, which collects the SQL text and its bound values together. The invoice
 * statement reuses that text and its values, and finds its insertion point by the table fragment
 * that itemsSelect wrote.
 */
#include "projectitemsquery.h"

#include "datefunc.h"
#include "guidkeys.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "listsqlbuild.h"
#include "projectfilter.h"
#include "rights.h"
#include "rightsfilters.h"
#include "sortorder.h"
#include "sqlbuilders.h"
#include "sysconfiguration.h"
#include "workgroupmode.h"

namespace kl {

namespace {

// A master key is set: not empty and not the empty key.
bool itemsMasterSet(const QString &key)
{
    return !key.trimmed().isEmpty() && !IsGUIDEmpty(key.trimmed());
}

// The list holds at least one token that is a key.
bool holdsKeyToken(const QString &list)
{
    // Empty parts are dropped and blanks trimmed, so a text such as " ; ;" holds no key. One valid
    // key is enough; the tokens beside it may be anything.
    for (const QString &token : list.split(u';', Qt::SkipEmptyParts))
        if (KLIsGuidKeyText(token.trimmed()))
            return true;
    return false;
}

// The last table of the statement's FROM list (the invoice lines join after it).
const QString kItemsLastTable = QStringLiteral(" ,itemcategory ic ");
// This text and the next carry :emptyguid and :kluser_nr directly, without a bind call here,
// unlike the parameters whose names start with pi_.
const QString kNoEmployee = QStringLiteral("(pi.user_nr is null or pi.user_nr = :emptyguid)");
const QString kOwnItems = QStringLiteral("pi.user_nr = :kluser_nr");

// These columns must keep the rows of one group next to each other, because the nodes open a new
// group whenever the key changes. An interleaved order would show the same group several times.
QString itemsGroupPart(TqvKLTreeProjectItemsGroupBy groupBy)
{
    switch (groupBy) {
    case klgbpiNone: return QString();
    case klgbpiProject:
        // The names give the visible order and the keys behind them separate equal names: two
        // clients called alike would otherwise mix their projects. The main project comes before
        // the subproject order, so subprojects stay together under it.
        return QStringLiteral("c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, p.subprojectorder, "
                              "p.projectname, p.project_nr");
    case klgbpiUser: return QStringLiteral("pi.user_nr");
    // The year has to lead: with the month first, January 2024 would come before December 2023,
    // and January rows of different years would stand side by side.
    case klgbpiMonth: return QStringLiteral("{fn YEAR(pi.itemdate)}, {fn MONTH(pi.itemdate)}");
    case klgbpiClient: return QStringLiteral("c.clientname, p.client_nr");
    case klgbpiCurrency: return QStringLiteral("pi.currency_lcid");
    default: break;
    }
    // What is left can only be a grouping by user field. A number outside 1 to 5 gives an empty
    // part, which orders like no grouping.
    const int field = KLProjectItemsGroupByUserfield(groupBy);
    return field >= 1 && field <= 5 ? QStringLiteral("pi.userdefined%1").arg(field) : QString();
}

QString itemsSortField(int column)
{
    // The digit is calculated from the column id itself, so renumbering the vtcpiUserdefined ids
    // would change which database field is sorted by.
    if (column >= vtcpiUserdefined1 && column <= vtcpiUserdefined5)
        return QStringLiteral("pi.userdefined%1").arg(column - 15);
    switch (column) {
    case vtcpiProjectItemname: return QStringLiteral("pi.projectitemname");
    case vtcpiCatalogItemNumber: return QStringLiteral("ci.itemnumber");
    case vtcpiItemCategory: return QStringLiteral("ic.itemcategoryname");
    case vtcpiUsername: return QStringLiteral("u.lastname,u.firstname");
    case vtcpiLocation: return QStringLiteral("pi.location");
    case vtcpiPricePayable: return QStringLiteral("pi.price_payable");
    case vtcpiPriceAccountable: return QStringLiteral("pi.price_accountable");
    case vtcpiQuantity: return QStringLiteral("pi.quantity");
    case vtcpiVatPercentage: return QStringLiteral("pi.vatpercentage");
    // Columns without a case, such as the calculated totals, are ordered by the item date.
    default: return QStringLiteral("pi.itemdate");
    }
}

// The first part of the statement: the item with everything its row shows.
QString itemsSelect(int databaseType)
{
    // The row reader looks columns up by the names given here, such as itemunitname or
    // mainprojectname, so renaming an alias must be matched there. The tables are joined by plain
    // equality, so an item without a matching category or catalog item is not read. The table pp
    // is the main project, reached through parent_project_nr. kItemsLastTable has to stay directly
    // before the WHERE, because the invoice statement inserts its own tables behind it.
    return QStringLiteral(
               "SELECT pi.*,c.clientid, c.clientname,c.client_nr, p.projectname,p.parent_project_nr, p.state, "
               "pp.projectname as mainprojectname, c.color as client_color,p.color as project_color,"
               "pp.projectnumber as mainprojectnumber,p.projectnumber, pt.icon, iu.shortcut as itemunitname, "
               "ic.itemcategoryname, ic.color as itemcategorycolor,  ci.itemnumber as catalogitemnumber, "
               "c.currency_lcid as client_currency_lcid,pi.bookingarchive_nr, ")
           + KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"), QStringLiteral("u.title"),
                               QStringLiteral("u.nickname"), false, databaseType)
           + QStringLiteral(" as username "
                            " FROM projects p, projects pp, projecttypes pt, projectitems pi, itemunits iu, users u, "
                            "clients c "
                            " ,catalogitems ci ")
           + kItemsLastTable
           + QStringLiteral(" WHERE p.storniert is null and pp.storniert is null and pi.storniert is null "
                            "  and p.parent_project_nr = pp.project_nr "
                            "  and p.projecttype_nr = pt.projecttype_nr "
                            "  and p.project_nr = pi.project_nr "
                            "  and iu.itemunit_nr = pi.itemunit_nr "
                            "  and ic.itemcategory_nr = pi.itemcategory_nr "
                            "  and ci.catalogitem_nr = pi.catalogitem_nr "
                            "  and u.user_nr = pi.user_nr "
                            "  and c.client_nr = p.client_nr ");
}

// The project scope: the project keys of the list when the masters allow
// them, otherwise the master client and the master project.
void projectScope(TKLListSqlBuild &b, const TKLProjectItemsFilter &f, const TKLProjectItemsSession &s)
{
    const bool clientIgnored = f.IgnoreMaster.contains(klimClient);
    const bool projectIgnored = f.IgnoreMaster.contains(klimProject);
    // A project statement set by the program takes the place of the key list; the builder adds it
    // near its end.
    if (f.FilterProjectsSQL.isEmpty() && !f.FilterProjectGUIDS.isEmpty()) {
        const bool allowed = (f.MasterClient_Nr.isEmpty() && f.MasterProject_Nr.isEmpty()) || clientIgnored
                             || projectIgnored;
        // One entry that is no key rejects the whole list, and control goes on to the masters
        // below.
        bool allKeys = true;
        for (const QString &key : f.FilterProjectGUIDS)
            allKeys = allKeys && KLIsGuidKeyText(key.trimmed());
        // keyList stands last because it adds the condition itself: it must run only after the
        // other tests have passed. When it succeeds the masters are left out.
        if (allowed && allKeys
            && KLProjectFilterAllowed(int(f.FilterProjectGUIDS.size()), s.databaseType, s.maxFilterProjects)
            && b.keyList(QStringLiteral("p.project_nr"), f.FilterProjectGUIDS.join(u';'), QStringLiteral("pi_prj")))
            return;
    }
    if (itemsMasterSet(f.MasterClient_Nr) && !clientIgnored) {
        // The same key is bound under two names, one for each place in the condition. An empty
        // name means the master is no valid key, and then (1 = 0) makes the list empty instead of
        // showing the items of all clients.
        const QString k1 = b.bindKey(QStringLiteral("pi_client1"), f.MasterClient_Nr);
        const QString k2 = b.bindKey(QStringLiteral("pi_client2"), f.MasterClient_Nr);
        b.where(k1.isEmpty() ? QStringLiteral("(1 = 0)")
                             : QStringLiteral("((p.client_nr = %1) or (pp.client_nr = %2))").arg(k1, k2));
    }
    if (itemsMasterSet(f.MasterProject_Nr) && !projectIgnored) {
        const QString k1 = b.bindKey(QStringLiteral("pi_project1"), f.MasterProject_Nr);
        const QString k2 = b.bindKey(QStringLiteral("pi_project2"), f.MasterProject_Nr);
        // Matches the items of the master project itself and those of the projects directly below
        // it.
        b.where(k1.isEmpty() ? QStringLiteral("(1 = 0)")
                             : QStringLiteral("(p.project_nr = %1 or p.parent_project_nr = %2) ").arg(k1, k2));
    }
}

// Which employees' items the user sees.
void recordVisibility(TKLListSqlBuild &b, const TKLProjectItemsFilter &f, const TKLProjectItemsSession &s)
{
    const bool noUser = f.has(kloepiShowItemsWithNoUser);
    const TqvKLVisibilityMode mode = f.Visibilitymode;
    if (!s.workgroupModeActive) {
        // Without workgroup mode there are just two outcomes: any one of these rights lifts the
        // restriction unless the user asks for klvmOwn, otherwise the list is limited to the
        // user's own items.
        if (mode != klvmOwn && (s.rightAll || s.rightWorkgroup || s.rightInChargeOfProject || s.rightWorkgroupUsers))
            return;
        // With a single user there is nobody to separate the items from, so no condition is added.
        // The option for items without employee joins them to the own items by OR, since an item
        // without employee can never match the user's key.
        if (!s.singleUser)
            b.where(noUser ? kNoEmployee + QStringLiteral(" or (%1)").arg(kOwnItems) : kOwnItems);
        return;
    }
    const QString workgroup = f.MasterWorkgroup_Nr;
    // the condition, widened by the items without employee of the user's workgroup projects
    const auto widened = [&](const QString &condition) {
        // The condition stays as it is when the option is off or the session has no function for
        // the workgroup's projects.
        if (!noUser || !s.workgroupUsersProjects)
            return condition;
        // The user alias is left empty and only the project alias given, as the items to be added
        // have no employee to compare with. For a condition A and a project condition P the result
        // is (A) or ((no employee) and (P)).
        const QString projects = s.workgroupUsersProjects(QString(), QStringLiteral("pi"), s.userNr, workgroup,
                                                          s.rightWorkgroupUsersKey, s.rightWorkgroupProjectsKey);
        return QStringLiteral("(%1) or ((pi.user_nr is null or pi.user_nr = :emptyguid) and (%2))")
            .arg(condition, projects);
    };
    const auto addCondition = [&](const QString &condition) {
        // An empty condition must not reach widened, which would turn it into "() or (...)", and
        // that is no valid SQL.
        if (!condition.trimmed().isEmpty())
            b.where(widened(condition));
    };
    const bool multi = s.workgroupMode == klwmMultiWorkgroup;
    // In workgroup mode a visibility counts only together with a right that belongs to it. A mode
    // without its right passes through the tests below and ends at the user's own items.
    if (mode == klvmWorkgroup && (s.rightWorkgroup || s.rightWorkgroupUsers || s.rightWorkgroupProjects)) {
        // Several workgroups need the condition over users and projects from the session; with a
        // single workgroup the project's created_workgroup_nr is compared with the user's
        // workgroup.
        if (multi && s.workgroupUsersProjects)
            addCondition(s.workgroupUsersProjects(QStringLiteral("pi"), QStringLiteral("pi"), s.userNr, workgroup,
                                                  s.rightWorkgroupUsersKey, s.rightWorkgroupProjectsKey));
        else if (s.workgroupMode == klwmSingleworkgroup && itemsMasterSet(s.currentWorkgroup_Nr))
            b.oneKey(QStringLiteral("p.created_workgroup_nr = %1"), s.currentWorkgroup_Nr,
                     QStringLiteral("pi_wgsingle"));
        return;
    }
    if (multi && mode == klvmInChargeOfWorkgroup && (s.rightWorkgroupUsers || s.rightWorkgroupProjects)) {
        // Each alias is passed only when its right is held: a user with just the right for
        // workgroup users hands over "pi" and an empty project alias.
        if (s.workgroupLeader)
            addCondition(s.workgroupLeader(s.rightWorkgroupUsers ? QStringLiteral("pi") : QString(),
                                           s.rightWorkgroupProjects ? QStringLiteral("pi") : QString(), s.userNr,
                                           workgroup));
        return;
    }
    // klvmAll with its right needs no condition. The projects in charge leave without one too,
    // because the builder adds theirs right after this call; both places test the same mode and
    // right and must be changed together.
    if ((mode == klvmInChargeOfProject && s.rightInChargeOfProject) || (mode == klvmAll && s.rightAll))
        return;
    // The strictest case is the fallback: klvmAll without rightAll, for example, shows only the
    // user's own items, plus those without employee if the option is on.
    addCondition(kOwnItems);
}

// The employees of the filter, and the items without employee only with the option.
void employees(TKLListSqlBuild &b, const TKLProjectItemsFilter &f, const TKLProjectItemsSession &s)
{
    const bool noUser = f.has(kloepiShowItemsWithNoUser);
    // A filter text without any valid key counts as no employee filter, and a single-user
    // installation ignores the filter altogether.
    if (!s.singleUser && holdsKeyToken(f.FilterUser_Nr)) {
        // The condition is fetched as text with its values, not added through b.keyList, because
        // the items without employee have to be joined to it by OR. Two separate conditions would
        // exclude each other.
        const TKLSQLCondition keys = KLKeyListCondition(QStringLiteral("pi.user_nr"), f.FilterUser_Nr,
                                                        QStringLiteral("pi_user"));
        b.where(TKLSQLCondition{noUser ? kNoEmployee + QStringLiteral(" OR ") + keys.condition : keys.condition,
                                keys.params});
        return;
    }
    // With neither a filter nor the option, an item must name an employee; both null and the empty
    // key count as none.
    if (!noUser)
        b.where(QStringLiteral("(pi.user_nr is not null and pi.user_nr <> :emptyguid)"));
}

} // namespace

TKLProjectItemsSession KLCurrentProjectItemsSession()
{
    TKLProjectItemsSession s;
    s.userNr = KLCurrentUserNr();
    s.builtInUser = KLIsAdminUser();
    s.securityLevel = KLCurrentUserSecuritylevel();
    s.singleUser = KLIsSingleUser();
    const TSysConfiguration *sys = KLSysConfiguration();
    // Without a loaded configuration the workgroup mode counts as off.
    s.workgroupMode = sys ? sys->WorkgroupMode : klwmOff;
    s.workgroupModeActive = IsWorkgroupModeActive();
    s.currentWorkgroup_Nr = KLCurrentUser().mainWorkgroupNr;
    s.rightAllKey = QString::fromUtf16(projectitemrights::VisibleAll);
    s.rightWorkgroupKey = QString::fromUtf16(projectitemrights::VisibleWorkgroup);
    s.rightInChargeOfProjectKey = QString::fromUtf16(projectitemrights::VisibleInChargeOfProject);
    s.rightWorkgroupUsersKey = QString::fromUtf16(projectitemrights::VisibleInChargeOfWorkgroupUsers);
    s.rightWorkgroupProjectsKey = QString::fromUtf16(projectitemrights::VisibleInChargeOfWorkgroupProjects);
    // The flags are asked for with the keys stored just above, so the keys have to be set first.
    s.rightAll = KLHasRight(s.rightAllKey);
    s.rightWorkgroup = KLHasRight(s.rightWorkgroupKey);
    s.rightInChargeOfProject = KLHasRight(s.rightInChargeOfProjectKey);
    s.rightWorkgroupUsers = KLHasRight(s.rightWorkgroupUsersKey);
    s.rightWorkgroupProjects = KLHasRight(s.rightWorkgroupProjectsKey);
    // The rights filters are put behind function objects, so a session made by hand can supply
    // other conditions or leave them unset; the builder tests for unset ones before calling.
    s.workgroupUsersProjects = [](const QString &userAlias, const QString &projectAlias, const QString &userNr,
                                  const QString &workgroupNr, const QString &userRight, const QString &projectRight) {
        return GetWorkgroupFilterUsersProjects(userAlias, projectAlias, userNr, workgroupNr, userRight, projectRight);
    };
    s.workgroupLeader = [](const QString &userAlias, const QString &projectAlias, const QString &userNr,
                           const QString &workgroupNr) {
        return GetWorkgroupFilterUserProjects(userAlias, projectAlias, userNr, workgroupNr);
    };
    s.maxFilterProjects = KLMaxFilterProjects();
    s.today = Today();
    const TKLADConnection *main = KLDBMainConnection();
    // Without a main connection the globally stored database type is used, so a statement can
    // still be built.
    s.databaseType = main ? main->GetDatabasetype() : KLDBMainDatabasetype.load();
    return s;
}

QString KLProjectItemsSQLSortOrder(const TKLProjectItemsFilter &f)
{
    const Qt::SortOrder direction = f.SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
    QString group = itemsGroupPart(f.GroupBy);
    if (f.GroupByCategory) {
        // The comma is needed only after a grouping; with categories alone the list starts with
        // the category name.
        if (!group.isEmpty())
            group += u',';
        group += QStringLiteral("ic.itemcategoryname");
        // The direction has to be written here, because the sort column repeats
        // ic.itemcategoryname and KLJoinSortOrder keeps only the part that holds the other.
        // Grouped by client and sorted by category descending, the group part is "c.clientname,
        // p.client_nr,ic.itemcategoryname desc".
        if (f.SortColumn == vtcpiItemCategory)
            group += f.SortDescending ? QStringLiteral(" desc") : QStringLiteral(" asc");
    }
    return KLJoinSortOrder(group, itemsSortField(f.SortColumn), direction);
}

// The ORDER BY is already in the text when the conditions are added, so they must go through
// b.where or its relatives and cannot simply be appended. A new parameter needs a name of its own
// beside the pi_ names used here.
TKLProjectItemsStatement KLBuildProjectItemsSQL(const TKLProjectItemsFilter &f, const TKLProjectItemsSession &s,
                                                const QString &projectitem_nr)
{
    TKLProjectItemsStatement out;
    TKLListSqlBuild b;
    // 1, 2 the items with their rows, the order
    b.sql = KLDBSetOrderBy(itemsSelect(s.databaseType), KLProjectItemsSQLSortOrder(f));
    // 3 currency, 4 categories (tokens that are no keys are skipped)
    if (f.FilterCurrency > 0)
        b.where(QStringLiteral("pi.currency_lcid = %1").arg(b.bind(QStringLiteral("pi_currency"), f.FilterCurrency)));
    if (!f.FilterItemCategory_Nr.isEmpty())
        b.keyList(QStringLiteral("pi.itemcategory_nr"), f.FilterItemCategory_Nr, QStringLiteral("pi_cat"));
    // 5 the period in whole days, 6 the search text
    out.dateFrom = f.FilterDateFrom;
    out.dateTill = f.FilterDateTill;
    // The days of the filter are set before this call, which receives them together with the named
    // period and today. Cutting to whole days has to follow it, as the comparisons below count
    // from midnight.
    GetDateRangeFromFilterDate(f.FilterDate, out.dateFrom, out.dateTill, s.today);
    out.dateFrom = DateOf(out.dateFrom);
    out.dateTill = DateOf(out.dateTill);
    if (!f.FilterText.isEmpty())
        b.where(KLLikeContains(QStringLiteral("pi.projectitemname"),
                               b.bind(QStringLiteral("pi_text"), KLDBLikeContainsPattern(f.FilterText))));
    // 7 the days (a booking archive has none)
    if (f.FilterBookingArchive_Nr.isEmpty()) {
        // The limit is a moment just before midnight, compared with ">", so an item dated exactly
        // at midnight of the first day is included. A day number of 0 leaves this side open.
        if (DayNumberOf(out.dateFrom) > 0)
            b.where(QStringLiteral("pi.itemdate > %1")
                        .arg(b.bind(QStringLiteral("pi_from"),
                                    SubtractSixtiethSeconds(1, out.dateFrom).toQDateTime())));
        // Comparing with "<" against the next midnight takes in the whole last day: for 7 March
        // the limit is 8 March 0:00, and an item of 7 March 18:30 is read.
        if (DayNumberOf(out.dateTill) > 0)
            b.where(QStringLiteral("pi.itemdate < %1")
                        .arg(b.bind(QStringLiteral("pi_till"), TDateTime(out.dateTill + 1).toQDateTime())));
    }
    // 8 billing state
    const QString onInvoice = QStringLiteral("(select projectitem_nr from invoiceitems where storniert is null and "
                                             "projectitem_nr is not null)");
    switch (f.FilterStatus) {
    case klfspiOpen:
        // The subselect leaves out null keys because a single null in a NOT IN list makes the test
        // unknown for every item not found in it, and no open item would appear.
        b.where(QStringLiteral("(pi.date_accounted is null) and (pi.projectitem_nr not in %1) and pi.accountable <> 0")
                    .arg(onInvoice));
        break;
    case klfspiInvoiced:
        // The exact opposite of the open state among accountable items: an accounting date or a
        // live invoice line is enough.
        b.where(QStringLiteral("((pi.date_accounted is not null) or (pi.projectitem_nr in %1)) and pi.accountable <> 0")
                    .arg(onInvoice));
        break;
    case klfspiNotAccountable: b.where(QStringLiteral("pi.accountable = 0")); break;
    default: break;
    }
    // 9 booking archive
    if (f.FilterBookingArchive == klfbaOnlyWhenArchived)
        b.where(QStringLiteral("pi.bookingarchive_nr <> :emptyguid "));
    else if (f.FilterBookingArchive == klfbaOnlyWhenNotArchived)
        b.where(QStringLiteral("(pi.bookingarchive_nr = :emptyguid or pi.bookingarchive_nr is null)"));
    if (!f.FilterBookingArchive_Nr.isEmpty())
        b.oneKey(QStringLiteral("pi.BookingArchive_Nr = %1 "), f.FilterBookingArchive_Nr, QStringLiteral("pi_archive"));
    // 10 projects, 11 archived projects
    projectScope(b, f, s);
    if (f.has(kloepiShowArchivedProjectsOnly))
        b.where(QStringLiteral("p.archived is not null "));
    else
        b.where(QStringLiteral("p.archived is null and pp.archived is null"));
    // 12 security levels (not for the built-in users)
    if (!s.builtInUser)
        b.securityLevels(s.securityLevel, QStringLiteral("pi_level"));
    // 13 whose items, 14 the projects the user is in charge of, 15 the workgroup's projects
    recordVisibility(b, f, s);
    // This is the restriction that recordVisibility leaves out for this mode. Being in charge, or
    // second in charge, of the main project also opens the items of its subprojects.
    if (f.Visibilitymode == klvmInChargeOfProject && s.rightInChargeOfProject)
        b.where(QStringLiteral("p.user_nr = :kluser_nr or pp.user_nr = :kluser_nr or p.secondincharge_nr = :kluser_nr "
                               "or pp.secondincharge_nr = :kluser_nr"));
    if (itemsMasterSet(f.MasterWorkgroup_Nr))
        b.oneKey(QStringLiteral("exists (select project_nr from workgroupprojects where project_nr = p.project_nr and "
                                "workgroup_nr = %1 and storniert is null) "),
                 f.MasterWorkgroup_Nr, QStringLiteral("pi_workgroup"));
    // 16 employees, 17 one item, 18 the program's projects
    employees(b, f, s);
    if (!projectitem_nr.isEmpty())
        b.oneKey(QStringLiteral("pi.projectitem_nr = %1 "), projectitem_nr, QStringLiteral("pi_key"));
    // An IN list takes a single column and needs no order, so the order is removed and the
    // selected fields are replaced by p.project_nr. The given statement therefore has to use the
    // alias p for its projects.
    if (!f.FilterProjectsSQL.isEmpty())
        b.where(QStringLiteral("p.project_nr in (%1)")
                    .arg(KLDBSetSelectFields(KLDBSetOrderBy(f.FilterProjectsSQL, QString()),
                                             QStringLiteral("p.project_nr"))));
    out.sql = b.sql;
    out.params = b.params;
    return out;
}

TKLProjectItemsStatement KLBuildProjectItemsInvoicedSQL(const TKLProjectItemsStatement &reading)
{
    // The invoice lines join the tables of the reading statement under its
    // conditions: one flat join that every server plans like the reading
    // itself, whatever it knows of the tables' sizes.
    TKLProjectItemsStatement out = reading;
    // Only the selected fields and the order are exchanged; the tables and conditions of the
    // reading statement stay, and with them the parameters copied into out.
    QString sql = KLDBSetSelectFields(KLDBSetOrderBy(reading.sql, QString()),
                                      QStringLiteral("ii.projectitem_nr,ii.itemdate,i.invoicedate,i.invoice_nr"));
    const qsizetype from = sql.indexOf(kItemsLastTable);
    // A text without the fragment was not made by itemsSelect, and there would be no known place
    // for the tables.
    if (from < 0)
        throw Exception(QStringLiteral("not a statement of the project items list"));
    sql.insert(from + kItemsLastTable.size(), QStringLiteral(" ,invoiceitems ii, invoices i "));
    // An item with two live invoice lines gives two rows, and one without any gives none.
    out.sql = KLDBAddWhereCondition(sql, QStringLiteral("ii.projectitem_nr = pi.projectitem_nr and ii.storniert is "
                                                        "null and i.storniert is null and i.invoice_nr = "
                                                        "ii.invoice_nr"));
    return out;
}

} // namespace kl
