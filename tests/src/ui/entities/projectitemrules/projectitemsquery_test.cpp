// The project items list's statement as text and values: the sort order of
// groupings and columns, the days of a period as bound values, the search
// text bound (never in the text), the record visibility of every workgroup
// mode, the project keys against the masters, the program's project SQL and
// the invoice lines joined on the tables and conditions of the reading
// statement.

#include "datefunc.h"
#include "kl_qstringprint.h"
#include "kl_testsupport.h"
#include "projectitemsquery.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// These keys need no rows behind them, as the tests below compare the text and bound values of a
// statement and do not open it. They must have the form of a key, because lists with other tokens
// are not written.
const QString kUser = QStringLiteral("{8A000000-0000-4000-8000-000000000001}");
const QString kProject = QStringLiteral("{8A000000-0000-4000-8000-0000000000B1}");
const QString kOther = QStringLiteral("{8A000000-0000-4000-8000-0000000000B2}");
const QString kWorkgroup = QStringLiteral("{8A000000-0000-4000-8000-0000000000C1}");
// An item counts as without employee when the field is null or holds the empty key; both forms
// must stay in the condition.
const QString kNoEmployee = QStringLiteral("(pi.user_nr is null or pi.user_nr = :emptyguid)");

// A user who is not built in, on SQLite, with no visibility right; the
// workgroup conditions name their aliases so a test sees which was asked.
TKLProjectItemsSession session()
{
    TKLProjectItemsSession s;
    s.userNr = kUser;
    s.securityLevel = 2;
    s.databaseType = kldbtSQLite;
    // Named periods are worked out from this day, so "this month" is March 2024 whatever day the
    // tests run on.
    s.today = EncodeDate(2024, 3, 14);
    // An alias left empty means that this side is not asked: "WG[|pi]" is a condition on the
    // project alone, "WG[pi|pi]" one on user and project. The remaining arguments are ignored, so
    // the tests say nothing about them.
    s.workgroupUsersProjects = [](const QString &userAlias, const QString &projectAlias, const QString &,
                                  const QString &, const QString &, const QString &) {
        return QStringLiteral("WG[%1|%2]").arg(userAlias, projectAlias);
    };
    s.workgroupLeader = [](const QString &userAlias, const QString &projectAlias, const QString &, const QString &) {
        return QStringLiteral("LEAD[%1|%2]").arg(userAlias, projectAlias);
    };
    return s;
}

// One project master, the all mode and no option for items without employee, so a condition on
// pi.user_nr in the statement comes from the session's rights or from what the test sets itself.
TKLProjectItemsFilter plainList()
{
    TKLProjectItemsFilter f;
    f.MasterProject_Nr = kProject;
    f.OptionsExt = {};
    f.Visibilitymode = klvmAll;
    return f;
}

QVariant paramValue(const TKLProjectItemsStatement &st, const QString &name)
{
    // Gives the first value bound under the name. A name that is not bound gives an invalid
    // QVariant, which turns into an invalid date, an empty text or 0 and so fails the comparisons
    // below.
    for (const auto &p : st.params)
        if (p.first == name)
            return p.second;
    return QVariant();
}

TEST(ProjectItemsQuery, TheSortOrderJoinsGroupingCategoryAndSortColumn)
{
    // Keys follow the names they belong to, so two clients or main projects of the same name are
    // not mixed into one group. The parent comes before the sub-project order, which keeps a main
    // project and its sub-projects together.
    const QString project = QStringLiteral("c.clientname, p.client_nr, pp.projectname, p.parent_project_nr, "
                                           "p.subprojectorder, p.projectname, p.project_nr");
    // The text is compared exactly, including the blank after the direction. That blank is missing
    // where the category is the sort column: the category is then written once, with the
    // direction, and not a second time as a sort column. Year stands before month, so December
    // 2023 comes before January 2024. Column -1 shows that a value that is no column falls back to
    // the item's date.
    const struct {
        TqvKLTreeProjectItemsGroupBy groupBy;
        bool byCategory;
        int column;
        bool descending;
        QString order;
    } cases[] = {
        {klgbpiNone, false, vtcpiProjectItemname, false, QStringLiteral("pi.projectitemname asc ")},
        {klgbpiProject, true, vtcpiItemdate, false, project + QStringLiteral(",ic.itemcategoryname,pi.itemdate asc ")},
        // sorted by the category: its direction stays with the grouping's category
        {klgbpiNone, true, vtcpiItemCategory, true, QStringLiteral("ic.itemcategoryname desc")},
        {klgbpiUser, true, vtcpiItemCategory, false, QStringLiteral("pi.user_nr,ic.itemcategoryname asc")},
        {klgbpiUser, true, vtcpiQuantity, true, QStringLiteral("pi.user_nr,ic.itemcategoryname,pi.quantity desc ")},
        {klgbpiMonth, false, vtcpiUsername, true,
         QStringLiteral("{fn YEAR(pi.itemdate)}, {fn MONTH(pi.itemdate)},u.lastname,u.firstname desc ")},
        {klgbpiClient, false, vtcpiPricePayable, false, QStringLiteral("c.clientname, p.client_nr,pi.price_payable asc ")},
        {klgbpiCurrency, false, -1, false, QStringLiteral("pi.currency_lcid,pi.itemdate asc ")},
        {KLProjectItemsGroupByUserdef(3), false, vtcpiUserdefined2, false,
         QStringLiteral("pi.userdefined3,pi.userdefined2 asc ")},
        {klgbpiNone, false, vtcpiVatPercentage, false, QStringLiteral("pi.vatpercentage asc ")},
        {klgbpiNone, false, vtcpiCatalogItemNumber, false, QStringLiteral("ci.itemnumber asc ")},
        {klgbpiNone, false, vtcpiLocation, false, QStringLiteral("pi.location asc ")},
        {klgbpiNone, false, vtcpiPriceAccountable, false, QStringLiteral("pi.price_accountable asc ")},
        // every other column sorts by the day
        {klgbpiNone, false, vtcpiTotalAccountable, false, QStringLiteral("pi.itemdate asc ")},
    };
    for (const auto &c : cases) {
        // The order depends on the filter alone; neither a master nor a session is needed here.
        TKLProjectItemsFilter f;
        f.GroupBy = c.groupBy;
        f.GroupByCategory = c.byCategory;
        f.SortColumn = c.column;
        f.SortDescending = c.descending;
        EXPECT_EQ(KLProjectItemsSQLSortOrder(f), c.order) << int(c.groupBy) << ' ' << c.column;
    }
}

// Both comparisons are strict, so the bound values lie just outside the period. For March 2024 the
// lower one is a fraction of a second before 1 March 00:00, that is still on 29 February, and an
// item at exactly 00:00 is read. The upper one is 1 April 00:00, which keeps all of 31 March in.
// The reported dateFrom and dateTill stay the 1st and the 31st.
TEST(ProjectItemsQuery, ThisMonthBindsTheDayBeforeTheFirstAndTheDayAfterTheLast)
{
    TKLProjectItemsFilter f = plainList();
    f.FilterDate = klfdDateThisMonth;
    const TKLProjectItemsStatement st = KLBuildProjectItemsSQL(f, session());
    const TDateTime first = EncodeDate(2024, 3, 1);
    EXPECT_EQ(st.dateFrom, first);
    EXPECT_EQ(st.dateTill, EncodeDate(2024, 3, 31));
    EXPECT_TRUE(st.sql.contains(QStringLiteral("(pi.itemdate > :pi_from)"))) << st.sql.toStdString();
    EXPECT_TRUE(st.sql.contains(QStringLiteral("(pi.itemdate < :pi_till)"))) << st.sql.toStdString();
    EXPECT_EQ(paramValue(st, QStringLiteral("pi_from")).toDateTime(),
              SubtractSixtiethSeconds(1, first).toQDateTime());
    EXPECT_EQ(paramValue(st, QStringLiteral("pi_till")).toDateTime(),
              QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    // a free range keeps its days, cut to whole days; a booking archive has no period
    f.FilterDate = klfdDateUserdefined;
    // The fractions are times of day: 3 February 12:00 and 5 February 18:00. Cut to whole days the
    // range starts at 3 February 00:00 and is bound up to 6 February 00:00, so an item on the 3rd
    // at 08:00 or on the 5th at 22:00 is still in.
    f.FilterDateFrom = EncodeDate(2024, 2, 3) + 0.5;
    f.FilterDateTill = EncodeDate(2024, 2, 5) + 0.75;
    const TKLProjectItemsStatement free = KLBuildProjectItemsSQL(f, session());
    EXPECT_EQ(free.dateFrom, EncodeDate(2024, 2, 3));
    EXPECT_EQ(free.dateTill, EncodeDate(2024, 2, 5));
    EXPECT_EQ(paramValue(free, QStringLiteral("pi_till")).toDateTime(), QDateTime(QDate(2024, 2, 6), QTime(0, 0)));
    // What matters is that a key is set, so the workgroup's key does as well as one of an archive.
    // The free range from above is still in the filter and must not reach the statement.
    f.FilterBookingArchive_Nr = kWorkgroup;
    EXPECT_FALSE(KLBuildProjectItemsSQL(f, session()).sql.contains(QStringLiteral("pi.itemdate >")));
}

TEST(ProjectItemsQuery, TheSearchTextAndTheCurrencyAreBoundValues)
{
    TKLProjectItemsFilter f = plainList();
    f.FilterText = QStringLiteral("O'Neil");
    f.FilterCurrency = 2057;
    const TKLProjectItemsStatement st = KLBuildProjectItemsSQL(f, session());
    // Searching for "Neil" without the apostrophe would also find a copy of the text in which the
    // apostrophe was doubled.
    EXPECT_FALSE(st.sql.contains(QStringLiteral("Neil"))) << st.sql.toStdString();
    EXPECT_TRUE(st.sql.contains(QStringLiteral("{ucase(pi.projectitemname)} like {ucase(:pi_text)}"))) << st.sql.toStdString();
    // The percent signs for the search inside the name are part of the bound value, and the
    // apostrophe goes in as typed. Both sides of the like are put through ucase, which makes the
    // search ignore case.
    EXPECT_EQ(paramValue(st, QStringLiteral("pi_text")).toString(), QStringLiteral("%O'Neil%"));
    EXPECT_TRUE(st.sql.contains(QStringLiteral("(pi.currency_lcid = :pi_currency)"))) << st.sql.toStdString();
    EXPECT_EQ(paramValue(st, QStringLiteral("pi_currency")).toInt(), 2057);
}

TEST(ProjectItemsQuery, TheRecordVisibilityFollowsRightsModeAndWorkgroups)
{
    // The restriction to the user's own items; rows without any restriction check that this text
    // is absent.
    const QString own = QStringLiteral("pi.user_nr = :kluser_nr");
    // The rows are filled by position and most columns are plain bools, so a value in the wrong
    // place still compiles. Without workgroups the all right and the workgroup right each lift the
    // restriction. With workgroups the mode picks the condition: the all mode needs rightAll, and
    // rightWorkgroup alone falls back to the own items. For items without employee there is no
    // user to ask about, so the workgroup is checked on the project alone, as "WG[|pi]".
    const struct {
        const char *name;
        bool workgroups;
        TKLWorkgroupMode wgMode;
        TqvKLVisibilityMode mode;
        bool singleUser;
        bool noUser;
        // The session's rights in the order in which the loop below assigns them; singleUser and
        // noUser come before them.
        bool all, workgroup, inCharge, wgUsers, wgProjects;
        QString expected;      // empty: no visibility condition at all
    } cases[] = {
        {"no right", false, klwmOff, klvmAll, false, false, false, false, false, false, false, u'(' + own + u')'},
        {"no right, no employee", false, klwmOff, klvmAll, false, true, false, false, false, false, false,
         u'(' + kNoEmployee + QStringLiteral(" or (") + own + QStringLiteral("))")},
        {"single user", false, klwmOff, klvmAll, true, false, false, false, false, false, false, QString()},
        {"all right", false, klwmOff, klvmAll, false, false, true, false, false, false, false, QString()},
        {"workgroup right", false, klwmOff, klvmWorkgroup, false, false, false, true, false, false, false, QString()},
        {"own mode", false, klwmOff, klvmOwn, false, false, true, false, false, false, false, u'(' + own + u')'},
        {"multi workgroup", true, klwmMultiWorkgroup, klvmWorkgroup, false, false, false, true, false, false, false,
         QStringLiteral("(WG[pi|pi])")},
        {"multi workgroup, no employee", true, klwmMultiWorkgroup, klvmWorkgroup, false, true, false, false, false,
         true, false,
         QStringLiteral("((WG[pi|pi]) or ((pi.user_nr is null or pi.user_nr = :emptyguid) and (WG[|pi])))")},
        {"single workgroup", true, klwmSingleworkgroup, klvmWorkgroup, false, false, false, true, false, false, false,
         QStringLiteral("(p.created_workgroup_nr = :pi_wgsingle)")},
        {"leader of the users", true, klwmMultiWorkgroup, klvmInChargeOfWorkgroup, false, false, false, false, false,
         true, false, QStringLiteral("(LEAD[pi|])")},
        {"leader of both", true, klwmMultiWorkgroup, klvmInChargeOfWorkgroup, false, false, false, false, false, true,
         true, QStringLiteral("(LEAD[pi|pi])")},
        {"workgroups, all mode with its right", true, klwmMultiWorkgroup, klvmAll, false, false, true, false, false,
         false, false, QString()},
        {"workgroups, all mode without its right", true, klwmMultiWorkgroup, klvmAll, false, false, false, true,
         false, false, false, u'(' + own + u')'},
    };
    for (const auto &c : cases) {
        TKLProjectItemsFilter f = plainList();
        f.Visibilitymode = c.mode;
        if (c.noUser)
            f.OptionsExt = {kloepiShowItemsWithNoUser};
        // A new session for each row, so rights set by one row do not reach the next.
        TKLProjectItemsSession s = session();
        s.workgroupModeActive = c.workgroups;
        s.workgroupMode = c.wgMode;
        s.currentWorkgroup_Nr = kWorkgroup;
        s.singleUser = c.singleUser;
        s.rightAll = c.all;
        s.rightWorkgroup = c.workgroup;
        s.rightInChargeOfProject = c.inCharge;
        s.rightWorkgroupUsers = c.wgUsers;
        s.rightWorkgroupProjects = c.wgProjects;
        const QString sql = KLBuildProjectItemsSQL(f, s).sql;
        // An empty expectation means that neither the own condition nor one of the two markers
        // from session() may appear. Otherwise the expected text is searched as a part of the
        // statement, brackets included, since other conditions stand around it.
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(sql.contains(own) || sql.contains(QStringLiteral("WG[")) || sql.contains(QStringLiteral("LEAD[")))
                << c.name << ": " << sql.toStdString();
        } else {
            EXPECT_TRUE(sql.contains(c.expected)) << c.name << ": " << sql.toStdString();
        }
    }
}

// The person in charge and the second one are both asked, on the project and on its main project,
// so the leader of a main project also sees the items of its sub-projects. The user's own items
// are not added: an item of his in a project that someone else leads is not read in this mode.
TEST(ProjectItemsQuery, TheProjectInChargeModeReadsTheProjectsTheUserLeads)
{
    TKLProjectItemsFilter f = plainList();
    f.Visibilitymode = klvmInChargeOfProject;
    TKLProjectItemsSession s = session();
    s.rightInChargeOfProject = true;
    const QString sql = KLBuildProjectItemsSQL(f, s).sql;
    EXPECT_TRUE(sql.contains(QStringLiteral("(p.user_nr = :kluser_nr or pp.user_nr = :kluser_nr or "
                                            "p.secondincharge_nr = :kluser_nr or pp.secondincharge_nr = :kluser_nr)")))
        << sql.toStdString();
    EXPECT_FALSE(sql.contains(QStringLiteral("pi.user_nr = :kluser_nr"))) << sql.toStdString();
}

TEST(ProjectItemsQuery, ProjectKeysReplaceTheMastersOnlyWhenTheMastersAllowThem)
{
    // Each key of the list gets its own numbered parameter, here two for two keys.
    const QString keys = QStringLiteral("p.project_nr in (:pi_prj0, :pi_prj1)");
    // The master's key is compared with the project and with its parent, which brings the
    // sub-projects, and it is bound once for each place.
    const QString master = QStringLiteral("(p.project_nr = :pi_project1 or p.parent_project_nr = :pi_project2)");
    // With a project master that is not ignored the key list is left out. Ignoring the client is
    // enough to let the list replace the project master. One bad token drops the whole list, even
    // though kProject beside it is a key, unlike the category and employee lists, which skip
    // single tokens. The master then applies again, so the result is the master's projects and not
    // every project.
    const struct {
        QString masterProject;
        TqvKLTreeIgnoreMaster ignored;
        QStringList projects;
        bool keysRead;
    } cases[] = {
        {QString(), {}, {kProject, kOther}, true},
        {kProject, {}, {kProject, kOther}, false},
        {kProject, {klimClient}, {kProject, kOther}, true},
        // a list with a token that is no key is not written at all
        {kProject, {klimClient}, {kProject, QStringLiteral("') or 1=1 --")}, false},
    };
    for (const auto &c : cases) {
        TKLProjectItemsFilter f = plainList();
        f.MasterProject_Nr = c.masterProject;
        f.IgnoreMaster = c.ignored;
        f.FilterProjectGUIDS = c.projects;
        const QString sql = KLBuildProjectItemsSQL(f, session()).sql;
        EXPECT_EQ(sql.contains(keys), c.keysRead) << sql.toStdString();
        // In these rows the master condition is expected exactly when a master is set and the key
        // list was not written; both together or neither would read the wrong projects.
        EXPECT_EQ(sql.contains(master), !c.keysRead && !c.masterProject.isEmpty()) << sql.toStdString();
        EXPECT_FALSE(sql.contains(QStringLiteral("1=1"))) << sql.toStdString();
    }
    // the program's own project SQL is read as its keys, without its order
    TKLProjectItemsFilter f = plainList();
    f.FilterProjectGUIDS = {kOther};
    // A sub-query behind "in" may give one column only, so the select list becomes p.project_nr;
    // the order goes because some servers refuse one in a sub-query. The rest of the text, with
    // its tables and condition, is kept.
    f.FilterProjectsSQL = QStringLiteral("select p.*, c.clientname from projects p, clients c where p.state = 1 "
                                         "order by p.projectname");
    const QString sql = KLBuildProjectItemsSQL(f, session()).sql;
    EXPECT_TRUE(sql.contains(QStringLiteral("(p.project_nr in (select  p.project_nr  from projects p, clients c where "
                                            "p.state = 1 ))")))
        << sql.toStdString();
    // The sub-query narrows the master's projects and does not replace them. The key in
    // FilterProjectGUIDS stays unread, as in the row above where the master is not ignored.
    EXPECT_TRUE(sql.contains(master)) << sql.toStdString();
    EXPECT_FALSE(sql.contains(QStringLiteral(":pi_prj0"))) << sql.toStdString();
}

TEST(ProjectItemsQuery, TheInvoiceLinesJoinTheTablesAndConditionsOfTheReadingStatement)
{
    // The search text gives the reading statement a bound value and the grouping gives it a longer
    // order; the first must reach the invoice statement, the second must not.
    TKLProjectItemsFilter f = plainList();
    f.FilterText = QStringLiteral("Dach");
    f.GroupBy = klgbpiProject;
    const TKLProjectItemsStatement reading = KLBuildProjectItemsSQL(f, session());
    const TKLProjectItemsStatement lines = KLBuildProjectItemsInvoicedSQL(reading);
    EXPECT_TRUE(lines.sql.startsWith(QStringLiteral("SELECT  ii.projectitem_nr,ii.itemdate,i.invoicedate,i.invoice_nr  "
                                                    "FROM projects p")))
        << lines.sql.toStdString();
    // The invoice tables are appended to the reading's own table list with commas, so the link to
    // the items has to stand in the where part. Without it each item would be paired with each
    // invoice line.
    EXPECT_TRUE(lines.sql.contains(QStringLiteral(" ,itemcategory ic  ,invoiceitems ii, invoices i  WHERE ")))
        << lines.sql.toStdString();
    // Both the line and its invoice must be uncancelled: a cancelled invoice drops its lines even
    // where these carry no mark of their own.
    EXPECT_TRUE(lines.sql.contains(QStringLiteral("(ii.projectitem_nr = pi.projectitem_nr and ii.storniert is null and "
                                                  "i.storniert is null and i.invoice_nr = ii.invoice_nr)")))
        << lines.sql.toStdString();
    // every condition of the reading stays, with its values; no list of keys, no order
    EXPECT_TRUE(lines.sql.contains(QStringLiteral("{ucase(pi.projectitemname)} like {ucase(:pi_text)}")))
        << lines.sql.toStdString();
    EXPECT_TRUE(lines.sql.contains(QStringLiteral("(p.project_nr = :pi_project1 or p.parent_project_nr = :pi_project2)")))
        << lines.sql.toStdString();
    EXPECT_FALSE(lines.sql.contains(QStringLiteral("order by"), Qt::CaseInsensitive)) << lines.sql.toStdString();
    EXPECT_FALSE(lines.sql.contains(QStringLiteral("ProjectItem_nr = '"), Qt::CaseInsensitive)) << lines.sql.toStdString();
    // The values are the same list in the same order. An extra condition with a bound value on the
    // invoice side would break this, and the callers open the statement with just these values.
    EXPECT_EQ(lines.params, reading.params);
}

} // namespace
} // namespace kl::test
