// The printed list of project items without the report engine: the options
// and their switches, the header texts of a client or a master project, the
// file name, which tree columns print, the printed totals of a row (the
// percent unit, the billing period, a row that is not accountable) and the
// groups and categories with their captions and sums: a footer is the sum
// of its rows.

#include "projectitemprint.h"

#include <gtest/gtest.h>

namespace kl::test::projectitemprint {
namespace {

// Feeds hand-made rows, filters and tree columns to the functions that prepare the printed list
// and checks the plain values they return, so neither a database nor a printer is involved. Names
// come from fake lookups that are passed in as functions. The steps build on one another: options
// give the choice, the choice goes into header and layout, and layout, columns and rows give the
// print model with its groups, cells and sums. Amounts are integers in ten-thousandths, so 1000000
// is 100,00.
const QString kPercent = QString::fromUtf16(KLItemUnitPercent);
// Stands for "no user" and "no category" in the rows below; the captions beginning with "< ohne"
// depend on it being recognised.
const QString kEmpty = QString::fromUtf16(KLProjectItemsEmptyKey);
const QString kC = QStringLiteral("{87000000-0000-4000-8000-0000000000C0}");
const QString kP = QStringLiteral("{88000000-0000-4000-8000-0000000000C1}");

// Builds a row without user and category in one fixed currency. Tests overwrite the fields they
// are about, so a new default here can shift the expected groups and captions of several tests.
// The two prices are per unit and not yet multiplied by the quantity.
TKLProjectItemDatasetRow row(double quantity, Currency purchase, Currency sales, bool accountable = true)
{
    TKLProjectItemDatasetRow r;
    r.quantity = quantity;
    r.price_payable = purchase;
    r.price_accountable = sales;
    r.ACCOUNTABLE = accountable ? 1 : 0;
    r.currency_lcid = 1031;
    r.itemcategory_nr = kEmpty;
    r.user_nr = kEmpty;
    return r;
}

// Client and project lookups know one key each and return an empty text for others, so a wrong key
// shows up as a missing name. The user and archive lookups answer to any key: with them a test
// proves that the name was asked for, not for which key.
TKLProjectItemsPrintLookups fakeLookups()
{
    TKLProjectItemsPrintLookups l;
    l.clientName = [](const QString &nr, bool withNumber) {
        return nr == kC ? (withNumber ? QStringLiteral("C [7]") : QStringLiteral("C")) : QString();
    };
    l.projectCaption = [](const QString &nr) { return nr == kP ? QStringLiteral("P") : QString(); };
    // The three project lookups give the same text, so these tests cannot tell which of them the
    // header used.
    l.projectName = l.projectCaption;
    l.mainProjectName = l.projectCaption;
    // Leads from the project to its client, which the header needs when the filter names a project
    // but no client.
    l.clientOfProject = [](const QString &nr) { return nr == kP ? kC : QString(); };
    l.projectNumber = [](const QString &nr) { return nr == kP ? QStringLiteral("P-1") : QString(); };
    l.userName = [](const QString &) { return QStringLiteral("Anna Albers"); };
    l.bookingArchiveText = [](const QString &) { return QStringLiteral("Archiv 1"); };
    return l;
}

TEST(ProjectItemsReportOptions, TheFourSwitchesAndWhenTwoOfThemAreNotOffered)
{
    TKLProjectItemsPrintSetup setup;
    setup.printTemplate = QStringLiteral("Standard");
    setup.clientModule = true;
    setup.groupBy = klgbpiProject;
    TKLReportOptions o = KLProjectItemsReportOptions(setup);
    EXPECT_EQ(o.reporttitle, QStringLiteral("Projektleistungen"));
    EXPECT_EQ(o.templatename, QStringLiteral("Standard"));
    EXPECT_TRUE(o.showheader);
    EXPECT_EQ(o.orientation, poLandscape);
    EXPECT_TRUE(o.canchangefontsize);
    // The switches are known by their position. One that is not offered keeps its place with an
    // empty caption, and the others do not move up.
    EXPECT_EQ(o.arrOptionalParameter[0], QStringLiteral("Kundennummern anzeigen"));
    EXPECT_EQ(o.arrOptionalParameter[1], QStringLiteral("Projektnummern anzeigen"));
    EXPECT_EQ(o.arrOptionalParameter[2], QStringLiteral("Neue Seite pro Gruppe anfangen"));
    EXPECT_EQ(o.arrOptionalParameter[3], QStringLiteral("Kunden-/Projektfarben drucken"));
    TKLProjectItemsPrintChoice c = KLProjectItemsPrintChoiceOf(o);
    EXPECT_TRUE(c.clientNumbers && c.projectNumbers && c.printColors);
    // A new page per group is the one switch that starts off; the other three start on.
    EXPECT_FALSE(c.newPagePerGroup);

    // Without the client module the switch for client numbers goes, and without grouping the one
    // for new pages, since there is no group to start a page for.
    setup.clientModule = false;
    setup.groupBy = klgbpiNone;
    o = KLProjectItemsReportOptions(setup);
    EXPECT_TRUE(o.arrOptionalParameter[0].isEmpty());
    EXPECT_TRUE(o.arrOptionalParameter[2].isEmpty());
    o.arrOptionalParameterValue[1] = TVariant(false);
    // The value is set although the caption is empty, to prove that reading the choice looks at
    // the caption as well and does not trust the value alone.
    o.arrOptionalParameterValue[2] = TVariant(true);   // not offered: no new page
    c = KLProjectItemsPrintChoiceOf(o);
    EXPECT_FALSE(c.projectNumbers);
    EXPECT_FALSE(c.newPagePerGroup);
}

TEST(ProjectItemsReportHeader, AMasterProjectGivesItsClientProjectAndNumberAClientOnlyItsName)
{
    TKLProjectItemsFilter f;
    f.MasterProject_Nr = kP;
    TKLProjectItemsPrintChoice choice;
    // The filter names no client here; it is found through the project. Client numbers are on by
    // default, hence "C [7]".
    TKLProjectItemsReportHeader h = KLProjectItemsReportHeaderOf(f, choice, fakeLookups());
    EXPECT_EQ(h.client, QStringLiteral("C [7]"));
    // The plain name stays without a number whatever the choice. The group captions compare
    // against it to leave out a client that the header already shows.
    EXPECT_EQ(h.clientPlain, QStringLiteral("C"));
    EXPECT_EQ(h.client_nr, kC);
    EXPECT_EQ(h.project, QStringLiteral("P"));
    EXPECT_EQ(h.projectNumber, QStringLiteral("P-1"));
    EXPECT_TRUE(h.employee.isEmpty());

    // the project ignored: the master client, without ids as chosen; the employee filter
    f.IgnoreMaster = {klimProject};
    f.MasterClient_Nr = kC;
    f.FilterUser_Nr = QStringLiteral("{86000000-0000-4000-8000-00000000000A}");
    choice.clientNumbers = false;
    h = KLProjectItemsReportHeaderOf(f, choice, fakeLookups());
    EXPECT_EQ(h.client, QStringLiteral("C"));
    EXPECT_TRUE(h.project.isEmpty());
    EXPECT_EQ(h.employee, QStringLiteral("Anna Albers"));
    EXPECT_TRUE(h.withDateRange);

    // a booking archive instead of the range
    f.FilterBookingArchive_Nr = QStringLiteral("{8B000000-0000-4000-8000-000000000001}");
    // FilterUser_Nr is also still set; ignoring the user has to suppress the employee all the
    // same.
    f.IgnoreMaster = {klimProject, klimClient, klimUser};
    h = KLProjectItemsReportHeaderOf(f, choice, fakeLookups());
    EXPECT_TRUE(h.client.isEmpty());
    EXPECT_TRUE(h.employee.isEmpty());
    EXPECT_EQ(h.bookingArchive, QStringLiteral("Archiv 1"));
    // The flag is what keeps the range out of the file name as well, see the last case of the next
    // test.
    EXPECT_FALSE(h.withDateRange);
}

TEST(ProjectItemsReportFileName, ClientProjectEmployeeAndRangeJoinedByUnderscores)
{
    // Characters such as dots, blanks, "&", "*" and "?" are dropped from the range, while the
    // hyphen stays: "01.03.2024 - 31.03.2024" becomes "01032024-31032024". An empty part leaves no
    // underscore behind, so client and project without a range give "C_P".
    struct Case {
        QString client, project, employee, range;
        bool withRange;
        QString expected;
    } cases[] = {
        {QStringLiteral("C"), QStringLiteral("P"), QString(), QStringLiteral("01.03.2024 - 31.03.2024"), true,
         QStringLiteral("C_P_01032024-31032024")},
        {QStringLiteral("C"), QStringLiteral("P"), QString(), QString(), true, QStringLiteral("C_P")},
        {QString(), QString(), QStringLiteral("Anna"), QStringLiteral("ab 01.03.2024"), true,
         QStringLiteral("Anna_ab01032024")},
        {QStringLiteral("C"), QString(), QString(), QStringLiteral("A&B*?"), true, QStringLiteral("C_AB")},
        {QStringLiteral("C"), QString(), QString(), QStringLiteral("01.03.2024"), false, QStringLiteral("C")},
    };
    for (const Case &c : cases) {
        TKLProjectItemsReportHeader h;
        h.client = c.client;
        h.project = c.project;
        h.employee = c.employee;
        // With the flag off, the range is ignored even if a text for it is passed.
        h.withDateRange = c.withRange;
        EXPECT_EQ(KLProjectItemsReportFileName(h, c.range), c.expected) << c.expected.toStdString();
    }
}

TEST(ProjectItemsReportColumns, TheVisibleColumnsInTheTreesOrderLessThoseTheGroupingShows)
{
    // The kind is marked visible and still never prints, while the location is missing because it
    // is switched off in the tree. That gives one case for each of the two reasons.
    const QList<TKLProjectItemsTreeColumn> tree{
        {vtcpiQuantity, QStringLiteral("Menge"), true},
        {vtcpiProjectItemname, QStringLiteral("Leistung"), true},
        {vtcpiProjectItemType, QStringLiteral("Art"), true},
        {vtcpiProjectname, QStringLiteral("Projektname"), true},
        {vtcpiUsername, QStringLiteral("Mitarbeiter"), true},
        {vtcpiItemCategory, QStringLiteral("Kategorie"), true},
        {vtcpiLocation, QStringLiteral("Ort"), false},
        {vtcpiUserdefined5, QStringLiteral("Feld fünf"), true},
    };
    // Joins the captions in print order, so one comparison covers both the choice and the sequence
    // of the columns.
    const auto captions = [&tree](TqvKLTreeProjectItemsGroupBy groupBy, bool byCategory, const QString &user) {
        TKLProjectItemsPrintLayout l;
        l.groupBy = groupBy;
        l.groupByCategory = byCategory;
        l.filterUser_Nr = user;
        QStringList out;
        for (const TKLProjectItemsReportColumn &c : KLProjectItemsReportColumns(tree, l))
            out << c.caption;
        return out.join(u',');
    };
    EXPECT_EQ(captions(klgbpiNone, false, QString()),
              QStringLiteral("Menge,Leistung,Projektname,Mitarbeiter,Kategorie,Feld fünf"));
    EXPECT_EQ(captions(klgbpiProject, false, QString()), QStringLiteral("Menge,Leistung,Mitarbeiter,Kategorie,Feld fünf"));
    EXPECT_EQ(captions(klgbpiUser, true, QString()), QStringLiteral("Menge,Leistung,Projektname,Feld fünf"));
    // Grouping by month hides no column here. The employee goes because the list is filtered to
    // one user, whose name would be the same in each row.
    EXPECT_EQ(captions(klgbpiMonth, false, QStringLiteral("{A}")),
              QStringLiteral("Menge,Leistung,Projektname,Kategorie,Feld fünf"));
    TKLProjectItemsPrintLayout l;
    const QList<TKLProjectItemsReportColumn> cols = KLProjectItemsReportColumns(tree, l);
    EXPECT_TRUE(cols[0].rightAligned);
    EXPECT_EQ(cols[0].name, QStringLiteral("memQuantity"));
    EXPECT_TRUE(cols[1].mayFill);
    // Quantity alone needs no footer sums; the model test further down has the profit column and
    // expects totals.
    EXPECT_FALSE(KLProjectItemsReportHasTotals(cols));
}

TEST(ProjectItemPrintTotals, EachRowPrintsItsTotalsByQuantityPercentAndAccountable)
{
    struct Case {
        const char *name;
        TKLProjectItemDatasetRow row;
        Currency payable, accountable, profit;
    };
    // Fifty percent of a unit price: 50 x 1000000 / 100 = 500000. Without the division by a
    // hundred the row would print a hundred times too much.
    TKLProjectItemDatasetRow percent = row(50, 1000000, 2000000);
    percent.itemunit_nr = kPercent;
    TKLProjectItemDatasetRow period = row(2.5, 200000, 900000);   // hours and the hourly price
    const Case cases[] = {
        {"ordinary", row(2, 400000, 1000000), 800000, 2000000, 1200000},
        {"percent unit: a hundredth", percent, 500000, 1000000, 500000},
        {"not accountable: no sales, no sales in the profit", row(1, 300000, 1000000, false), 300000, 0, -300000},
        {"billing period: unit prices times its hours", period, 500000, 2250000, 1750000},
        {"rounded to four decimals, ties to even", row(0.5, 5, 15), 2, 8, 6},
    };
    // In the last case 0.5 x 5 = 2.5 goes to 2 and 0.5 x 15 = 7.5 goes to 8. The profit is taken
    // from the rounded totals, 8 - 2 = 6, and not from the exact difference of 5, so the printed
    // cells of a row add up.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TKLProjectItemPrintTotals t = KLProjectItemPrintTotalsOf(c.row);
        EXPECT_EQ(t.payable, c.payable);
        EXPECT_EQ(t.accountable, c.accountable);
        EXPECT_EQ(t.profit, c.profit);
    }
}

TEST(ProjectItemsPrintModel, GroupsAndCategoriesStartWhereTheirKeyChangesAndAFooterIsTheSumOfItsRows)
{
    std::vector<TKLProjectItemDatasetRow> rows;
    // Adds a row of quantity 1 with a purchase price of 10,00, so its profit is the sales price
    // less 100000. An empty user or category gets the empty key.
    const auto add = [&rows](const QString &user, const QString &name, const QString &category, Currency sales,
                             bool accountable) {
        TKLProjectItemDatasetRow r = row(1, 100000, sales, accountable);
        r.user_nr = user.isEmpty() ? kEmpty : QStringLiteral("{%1}").arg(user);
        r.username = user;
        r.itemcategory_nr = category.isEmpty() ? kEmpty : QStringLiteral("{C-%1}").arg(category);
        r.itemcategoryname = category;
        r.projectitemname = name;
        rows.push_back(r);
    };
    // The rows come in the order of their groups, as a new group begins where the key differs from
    // that of the row before.
    add(QStringLiteral("Anna"), QStringLiteral("a1"), QStringLiteral("K"), 1000000, true);
    // Not accountable: its sales count as 0, which leaves a profit of -100000.
    add(QStringLiteral("Anna"), QStringLiteral("a2"), QStringLiteral("K"), 1000000, false);
    add(QStringLiteral("Anna"), QStringLiteral("a3"), QString(), 500000, true);
    add(QString(), QStringLiteral("n1"), QStringLiteral("K"), 200000, true);
    const QList<TKLProjectItemsReportColumn> columns = KLProjectItemsReportColumns(
        {{vtcpiProjectItemname, QStringLiteral("Leistung"), true}, {vtcpiTotal, QStringLiteral("Gewinn"), true}}, {});
    TKLProjectItemsPrintLayout layout;
    layout.groupBy = klgbpiUser;
    layout.groupByCategory = true;
    const TKLProjectItemsPrintModel m = KLProjectItemsPrintModelOf(rows, columns, layout, {}, {});
    ASSERT_EQ(m.groups.size(), 2u);
    EXPECT_EQ(m.groups[0].caption, QStringLiteral("Anna"));
    EXPECT_EQ(m.groups[1].caption, QStringLiteral("< ohne Mitarbeiter >"));
    // Maps each row to the index of its group; the fourth row has no user and so opens group 1.
    EXPECT_EQ(m.groupOfRow, (std::vector<int>{0, 0, 0, 1}));
    ASSERT_EQ(m.categoryGroups.size(), 3u) << "the category K starts again in the next group";
    EXPECT_EQ(m.categoryGroups[1].caption, QStringLiteral("< ohne Kategorie >"));
    // Category indexes run on across the groups. The last row has category K like the first, but
    // gets index 2 because its user group is a new one.
    EXPECT_EQ(m.categoryOfRow, (std::vector<int>{0, 0, 1, 2}));
    // Anna's profit: 90 + (-10) + 40 = 120, the non-accountable sales left out
    EXPECT_EQ(m.groups[0].sums.totals.profit, 1200000);
    // 1000000 + 0 + 500000: the purchase price of the second row counts in its group, its sales do
    // not.
    EXPECT_EQ(m.groups[0].sums.totals.accountable, 1500000);
    // Covers the first two rows only: 900000 - 100000 = 800000.
    EXPECT_EQ(m.categoryGroups[0].sums.totals.profit, 800000);
    // Anna's 1200000 and the 100000 of the row without a user; the grand total has to agree with
    // the sum of the groups.
    EXPECT_EQ(m.total.totals.profit, 1300000);
    EXPECT_EQ(m.total.totals.payable, 400000);
    // the row's printed cells
    EXPECT_EQ(m.cells[1], (QStringList{QStringLiteral("a2"), KLProjectItemsPrintMoney(-100000, 1031)}));
    EXPECT_TRUE(m.hasTotals);
    EXPECT_TRUE(m.total.sameCurrency);
}

TEST(ProjectItemsPrintModel, RowsOfTwoCurrenciesInAGroupMakeItsSumsMixed)
{
    std::vector<TKLProjectItemDatasetRow> rows{row(1, 0, 100000), row(1, 0, 100000), row(1, 0, 100000)};
    // Rows 0 and 1 share project A but differ in currency, while row 2 is alone in project B.
    rows[1].currency_lcid = 2057;
    rows[2].project_nr = QStringLiteral("{B}");
    rows[0].project_nr = rows[1].project_nr = QStringLiteral("{A}");
    TKLProjectItemsPrintLayout layout;
    layout.groupBy = klgbpiProject;
    // No columns are passed, so the currency check has to work from the rows and not from what is
    // printed.
    const TKLProjectItemsPrintModel m = KLProjectItemsPrintModelOf(rows, {}, layout, {}, {});
    ASSERT_EQ(m.groups.size(), 2u);
    EXPECT_FALSE(m.groups[0].sums.sameCurrency);
    EXPECT_TRUE(m.groups[1].sums.sameCurrency);
    // One mixed group is enough to make the grand total mixed, although the other group has a
    // single currency.
    EXPECT_FALSE(m.total.sameCurrency);
}

TEST(ProjectItemsPrintGroupCaption, ByEachGrouping)
{
    TKLProjectItemDatasetRow r = row(1, 0, 0);
    r.clientname = QStringLiteral("C");
    r.client_nr = kC;
    r.clientid = 7;
    r.project_nr = kP;
    r.projectname = QStringLiteral("C » P");
    r.mainprojectname = QStringLiteral("P");
    r.projectnumber = QStringLiteral("P-1");
    // TDateTime counts days from 30.12.1899, and day 45352 falls in March, which the month caption
    // shows.
    r.itemdate = TDateTime(45352);   // 01.03.2024
    r.currency_lcid = 0;
    // The array starts at 0 and the groupings at 1, so index 1 is read by klgbpiUserdef2. The
    // third field stays empty and gives "< ohne Inhalt >".
    r.userdefined[1] = QStringLiteral("rot");
    TKLProjectItemsReportHeader header;
    const auto name = [](const QString &) { return QStringLiteral("P"); };
    // Captures by reference, so the change made to the header further down takes effect in the
    // last call.
    const auto caption = [&](TqvKLTreeProjectItemsGroupBy groupBy, bool numbers) {
        TKLProjectItemsPrintLayout l;
        l.groupBy = groupBy;
        l.choice.clientNumbers = l.choice.projectNumbers = numbers;
        return KLProjectItemsPrintGroupCaption(r, l, header, name);
    };
    EXPECT_EQ(caption(klgbpiProject, false), QStringLiteral("C » P"));
    // In a project caption the numbers stand before their names, in a client caption behind: "[7]
    // C" here, "C [7]" in the next line.
    EXPECT_EQ(caption(klgbpiProject, true), QStringLiteral("[7] C » [P-1] P"));
    EXPECT_EQ(caption(klgbpiClient, true), QStringLiteral("C [7]"));
    EXPECT_EQ(caption(klgbpiUser, false), QStringLiteral("< ohne Mitarbeiter >"));
    EXPECT_EQ(caption(klgbpiMonth, false), QStringLiteral("März 2024"));
    EXPECT_EQ(caption(klgbpiCurrency, false), QStringLiteral("< Ohne Währung >"));
    EXPECT_EQ(caption(klgbpiUserdef2, false), QStringLiteral("rot"));
    EXPECT_EQ(caption(klgbpiUserdef3, false), QStringLiteral("< ohne Inhalt >"));
    // Now the header names the row's client, so repeating it in the project captions would tell
    // the reader nothing new.
    header.clientPlain = QStringLiteral("C");
    EXPECT_EQ(caption(klgbpiProject, false), QStringLiteral("P")) << "the header's client is left out";
}

} // namespace
} // namespace kl::test::projectitemprint
