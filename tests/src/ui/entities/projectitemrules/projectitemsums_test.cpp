// The sums of the project items list over plain nodes: the quantity factor,
// the percent unit, the currencies and units of groups and footer, open-time
// rows counted with their totals, the rounding of each product and the chart's
// values.

#include "projectitemnodestore.h"
#include "projectitemsums.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// Units are compared by key, so the constants are turned into the QString form that the records
// hold.
const QString kHours = QString::fromUtf16(KLItemUnitHours);
const QString kPercent = QString::fromUtf16(KLItemUnitPercent);
const QString kPieces = QStringLiteral("{5A000000-0000-4000-8000-000000000001}");

// Leaves the sums, the unit and the currency at their defaults; KLProjectItemsRecalcGroupSum fills
// them from the rows below.
TProjectItemRec group(TKLProjectItemNodeType kind, const QString &text)
{
    TProjectItemRec r;
    r.Nodetype = kind;
    r.groupbytext = text;
    return r;
}

// Prices are whole numbers in ten-thousandths, so 1000000 is 100.00. For a plain item they are
// prices per unit, to be multiplied by the quantity. Unless told otherwise, a row is in hours, has
// currency 1031 and is accountable.
TProjectItemRec item(double quantity, Currency purchase, Currency sales, const QString &unit = kHours,
                     int currency = 1031, bool accountable = true)
{
    TProjectItemRec r;
    r.Nodetype = ntpiProjectItem;
    // The record keeps a float. The quantities in these tests, such as 2.5 or 0.25, are exact in
    // binary, so the narrowing does not disturb the comparisons.
    r.quantity = float(quantity);
    r.PricePayable.value = purchase;
    r.PriceAccountable.value = sales;
    r.itemunit_nr = unit;
    // The name has to go with the key, because a group whose rows share a unit shows this name.
    r.itemunitname = unit == kPercent ? QStringLiteral("%") : unit == kHours ? QStringLiteral("Std.") : QStringLiteral("Stk.");
    r.currency_lcid = currency;
    r.accountable = accountable;
    return r;
}

// Added at the top level behind the groups. The recalculation writes the grand totals into it as
// well as returning them.
TProjectItemRec footer()
{
    TProjectItemRec r;
    r.Nodetype = ntpiFooter;
    r.nodetext = QStringLiteral("Gesamt:");
    return r;
}

// Refers to the record inside the tree, so a read after the recalculation shows the new sums. The
// node must carry a record, as the pointer is dereferenced directly.
const TProjectItemRec &rec(PVirtualNode node)
{
    return *KLProjectItemRecOf(node);
}

// Sets two factors side by side: one by quantity, and one for group sums that also knows whether
// the row's prices are totals already.
TEST(ProjectItemQuantityFactor, TheQuantityOrAHundredthOfItInThePercentUnit)
{
    EXPECT_EQ(KLProjectItemQuantityFactor(nullptr), 0);
    const TProjectItemRec hours = item(3, 0, 0);
    EXPECT_EQ(KLProjectItemQuantityFactor(&hours), 3);
    const TProjectItemRec percent = item(50, 0, 0, kPercent);
    // 50 percent counts as 50 / 100 = 0.5.
    EXPECT_EQ(KLProjectItemQuantityFactor(&percent), 0.5L);
    TProjectItemRec openTime = item(2.5, 0, 0);
    openTime.Nodetype = ntpiTimestampTotal;
    EXPECT_EQ(KLProjectItemQuantityFactor(&openTime), 2.5L) << "its unit prices come from its totals";
    EXPECT_EQ(KLProjectItemGroupSumFactor(openTime), 1) << "its prices are totals already";
    openTime.itemunit_nr = kPercent;
    // The percent unit still counts for a row of totals: 2.5 / 100 = 0.025, and not 1. The literal
    // is a long double, so the division has to be done in that precision where it is wider than
    // double.
    EXPECT_EQ(KLProjectItemGroupSumFactor(openTime), 0.025L);
    // For an ordinary item the two factors agree.
    EXPECT_EQ(KLProjectItemGroupSumFactor(hours), 3);
}

// The factor is 50 / 100 = 0.5, so the sales price adds 0.5 x 2000000 = 1000000 and the purchase
// price 0.5 x 1000000 = 500000.
TEST(ProjectItemsRecalcGroupSum, AnItemInThePercentUnitAddsAHundredthOfItsQuantityTimesItsPrice)
{
    TKLProjectItemNodeTree tree;
    PVirtualNode g = tree.add(nullptr, group(ntpiProject, QStringLiteral("P")));
    tree.add(g, item(50, 1000000, 2000000, kPercent));   // 50 % of 100,00 and 200,00
    PVirtualNode f = tree.add(nullptr, footer());
    const TKLProjectItemTotals totals = KLProjectItemsRecalcGroupSum(*tree.root());
    EXPECT_EQ(rec(g).PriceAccountable.value, 1000000);
    EXPECT_EQ(rec(g).PricePayable.value, 500000);
    EXPECT_EQ(rec(f).PriceAccountable.value, 1000000);
    EXPECT_EQ(totals.FTotalPriceAccountable, 1000000);
    EXPECT_EQ(totals.FTotalPricePayable, 500000);
    // The hundredth applies to the money only; the group's quantity stays at the 50 that was
    // entered.
    EXPECT_EQ(rec(g).quantity, 50.0f);
    EXPECT_EQ(rec(g).itemunitname, QStringLiteral("%"));
    EXPECT_EQ(rec(g).totalcount, 1);
}

// Whether currencies are mixed is decided for each group and once more for the whole list, so one
// mixed list can hold groups with valid sums.
TEST(ProjectItemsRecalcGroupSum, TwoCurrenciesZeroTheTotalsWhileAGroupOfOneCurrencyKeepsItsSums)
{
    TKLProjectItemNodeTree tree;
    PVirtualNode euro = tree.add(nullptr, group(ntpiCurrency, QStringLiteral("EUR")));
    tree.add(euro, item(2, 100000, 300000, kHours, 1031));
    tree.add(euro, item(1, 100000, 300000, kHours, 1031));
    PVirtualNode franc = tree.add(nullptr, group(ntpiCurrency, QStringLiteral("CHF")));
    tree.add(franc, item(1, 50000, 70000, kHours, 2055));
    // Mixes the currencies inside one group, while the two groups before it are uniform and differ
    // only from each other.
    PVirtualNode mixed = tree.add(nullptr, group(ntpiProject, QStringLiteral("beide")));
    tree.add(mixed, item(1, 0, 10000, kHours, 1031));
    tree.add(mixed, item(1, 0, 10000, kHours, 2055));
    PVirtualNode f = tree.add(nullptr, footer());
    const TKLProjectItemTotals totals = KLProjectItemsRecalcGroupSum(*tree.root());
    EXPECT_FALSE(totals.IsSameCurrency);
    EXPECT_FALSE(rec(f).IsSameCurrency);
    // Amounts of different currencies can't be added, so the totals are zero and not a partial
    // sum.
    EXPECT_EQ(totals.FTotalPricePayable, 0);
    EXPECT_EQ(totals.FTotalPriceAccountable, 0);
    EXPECT_TRUE(rec(euro).IsSameCurrency);
    // 2 x 300000 + 1 x 300000 = 900000; the purchase side gives 3 x 100000 = 300000.
    EXPECT_EQ(rec(euro).PriceAccountable.value, 900000);
    EXPECT_EQ(rec(euro).PricePayable.value, 300000);
    EXPECT_EQ(rec(euro).currency_lcid, 1031);
    EXPECT_EQ(rec(franc).PriceAccountable.value, 70000);
    EXPECT_FALSE(rec(mixed).IsSameCurrency);
}

// The group above the row's group sums the rows too: rows of two currencies
// there make its sums mixed, as in the row's own group.
TEST(ProjectItemsRecalcGroupSum, TwoCurrenciesBelowTheGroupAboveMakeItsSumsMixed)
{
    // Each category holds a single currency, so the conflict between 1031 and 2057 appears only at
    // the project that sums both.
    TKLProjectItemNodeTree tree;
    PVirtualNode project = tree.add(nullptr, group(ntpiProject, QStringLiteral("P")));
    PVirtualNode work = tree.add(project, group(ntpiCategory, QStringLiteral("Arbeit")));
    tree.add(work, item(1, 0, 10000, kHours, 1031));
    PVirtualNode travel = tree.add(project, group(ntpiCategory, QStringLiteral("Reise")));
    tree.add(travel, item(1, 0, 20000, kHours, 2057));
    // The counterpart: two rows of the same currency leave the upper group uniform, with 2 x 10000
    // = 20000.
    PVirtualNode single = tree.add(nullptr, group(ntpiProject, QStringLiteral("Q")));
    PVirtualNode again = tree.add(single, group(ntpiCategory, QStringLiteral("Arbeit")));
    tree.add(again, item(1, 0, 10000, kHours, 2057));
    tree.add(again, item(1, 0, 10000, kHours, 2057));
    // There is no footer in this tree; the group sums do not depend on one.
    KLProjectItemsRecalcGroupSum(*tree.root());
    EXPECT_TRUE(rec(work).IsSameCurrency);
    EXPECT_TRUE(rec(travel).IsSameCurrency);
    // The group keeps the first row's currency even when mixed, so currency_lcid says something
    // about the sum only while IsSameCurrency is true.
    EXPECT_EQ(rec(project).currency_lcid, 1031);
    EXPECT_FALSE(rec(project).IsSameCurrency);
    EXPECT_TRUE(rec(single).IsSameCurrency);
    EXPECT_EQ(rec(single).currency_lcid, 2057);
    EXPECT_EQ(rec(single).PriceAccountable.value, 20000);
}

TEST(ProjectItemsRecalcGroupSum, OneCurrencyGivesTheFooterItAndTheTotals)
{
    TKLProjectItemNodeTree tree;
    PVirtualNode g = tree.add(nullptr, group(ntpiProject, QStringLiteral("P")));
    tree.add(g, item(2, 100000, 300000, kHours, 1031));
    tree.add(g, item(1, 100000, 300000, kHours, 0));   // no currency takes no part
    PVirtualNode f = tree.add(nullptr, footer());
    const TKLProjectItemTotals totals = KLProjectItemsRecalcGroupSum(*tree.root());
    EXPECT_TRUE(totals.IsSameCurrency);
    EXPECT_EQ(rec(f).currency_lcid, 1031);
    // The row without a currency is left out of the currency comparison only. Its money and
    // quantity still count: 2 x 300000 + 300000 = 900000, and 2 + 1 = 3.
    EXPECT_EQ(totals.FTotalPriceAccountable, 900000);
    EXPECT_EQ(totals.FTotalPricePayable, 300000);
    EXPECT_FALSE(totals.DontShowQuantityInFooter);
    EXPECT_EQ(rec(f).quantity, 3.0f);
}

// Once units differ, the quantity and unit name of that group are given up for good, and one such
// group is enough to take the quantity from the footer too.
TEST(ProjectItemsRecalcGroupSum, RowsOfDifferentUnitsLeaveTheGroupWithoutQuantityAndTheFooterWithoutIt)
{
    TKLProjectItemNodeTree tree;
    PVirtualNode g = tree.add(nullptr, group(ntpiProject, QStringLiteral("P")));
    tree.add(g, item(2, 0, 100000, kHours));
    tree.add(g, item(5, 0, 100000, kPieces));
    tree.add(g, item(4, 0, 100000, kHours));   // the first unit again: still mixed
    // A uniform group in the same list keeps its quantity, 1.5 + 2 = 3.5, so the loss stays with
    // the mixed group and the footer.
    PVirtualNode same = tree.add(nullptr, group(ntpiProject, QStringLiteral("Q")));
    tree.add(same, item(1.5, 0, 0, kHours));
    tree.add(same, item(2, 0, 0, kHours));
    PVirtualNode f = tree.add(nullptr, footer());
    const TKLProjectItemTotals totals = KLProjectItemsRecalcGroupSum(*tree.root());
    EXPECT_EQ(rec(g).quantity, 0.0f);
    EXPECT_TRUE(rec(g).itemunitname.isEmpty());
    // (2 + 5 + 4) x 100000 = 1100000: different units do not stop the money from being summed.
    EXPECT_EQ(rec(g).PriceAccountable.value, 1100000) << "the money still adds up";
    EXPECT_EQ(rec(g).totalcount, 3);
    EXPECT_EQ(rec(same).quantity, 3.5f);
    EXPECT_EQ(rec(same).itemunitname, QStringLiteral("Std."));
    EXPECT_TRUE(totals.DontShowQuantityInFooter);
    EXPECT_EQ(rec(f).quantity, 0.0f);
}

// The item lies three groups deep. Its category and the project above it receive the amount, but
// the client on top does not.
TEST(ProjectItemsRecalcGroupSum, ARowAddsToItsGroupAndTheGroupAboveButNotFurther)
{
    TKLProjectItemNodeTree tree;
    PVirtualNode client = tree.add(nullptr, group(ntpiClient, QStringLiteral("K")));
    PVirtualNode project = tree.add(client, group(ntpiProject, QStringLiteral("P")));
    PVirtualNode category = tree.add(project, group(ntpiCategory, QStringLiteral("C")));
    tree.add(category, item(1, 10000, 20000));
    tree.add(nullptr, footer());
    // stale sums of an earlier pass are reset first
    KLProjectItemRecOf(client)->PriceAccountable.value = 999;
    KLProjectItemsRecalcGroupSum(*tree.root());
    EXPECT_EQ(rec(category).PriceAccountable.value, 20000);
    EXPECT_EQ(rec(project).PriceAccountable.value, 20000);
    // Zero shows two things: the old 999 was cleared although no row adds to this group, and the
    // item's 20000 did not climb this far.
    EXPECT_EQ(rec(client).PriceAccountable.value, 0);
    EXPECT_EQ(rec(project).totalcount, 1);
}

// The purchase price adds 2 x 10000 = 20000, while the sales side, 2 x 50000, is left out
// altogether.
TEST(ProjectItemsRecalcGroupSum, ANotAccountableItemAddsOnlyItsPurchasePrice)
{
    TKLProjectItemNodeTree tree;
    PVirtualNode g = tree.add(nullptr, group(ntpiProject, QStringLiteral("P")));
    tree.add(g, item(2, 10000, 50000, kHours, 1031, false));
    KLProjectItemsRecalcGroupSum(*tree.root());
    EXPECT_EQ(rec(g).PriceAccountable.value, 0);
    EXPECT_EQ(rec(g).PricePayable.value, 20000);
}

// Rounding happens for each row before the addition. With 0.5 x 5 = 2.5, each row gives 2 and the
// group 4; adding first would give 5, and rounding halves up would give 6.
TEST(ProjectItemsRecalcGroupSum, EachProductIsRoundedToFourDecimalsTiesToEven)
{
    struct Case {
        // Needs a value that is exact in binary, such as 0.5 or 0.25; otherwise the product would
        // lie beside the half and there would be no tie to test.
        double quantity;
        Currency price;   // x 10,000
        Currency expected;
    };
    const Case cases[] = {
        {0.5, 3, 2},     // 1.5 -> 2
        {0.5, 5, 2},     // 2.5 -> 2
        {0.5, 7, 4},     // 3.5 -> 4
        {1.5, 1, 2},     // 1.5 -> 2
        {0.25, 10, 2},   // 2.5 -> 2
    };
    for (const Case &c : cases) {
        TKLProjectItemNodeTree tree;
        PVirtualNode g = tree.add(nullptr, group(ntpiProject, QStringLiteral("P")));
        // two rows, so a sum of unrounded products would differ
        tree.add(g, item(c.quantity, c.price, c.price));
        tree.add(g, item(c.quantity, c.price, c.price));
        KLProjectItemsRecalcGroupSum(*tree.root());
        EXPECT_EQ(rec(g).PriceAccountable.value, 2 * c.expected) << c.quantity << " x " << c.price;
    }
}

// Rows of open times carry finished totals, so their factor is 1 and the quantity is not applied
// again.
TEST(ProjectItemsRecalcGroupSum, OpenTimeRowsCountWithTheirTotalsAndTheGrandTotalSumsThem)
{
    TKLProjectItemNodeTree tree;
    TProjectItemRec grandRec = group(ntpiTimestampGrandTotal, QString());
    grandRec.currency_lcid = -1;
    PVirtualNode grand = tree.add(nullptr, grandRec);
    TProjectItemRec a = item(1.5, 450000, 900000);   // totals of 90 minutes
    a.Nodetype = ntpiTimestampTotal;
    a.daterange_minutesneeded = 90;
    TProjectItemRec b = item(0.5, 150000, 300000);
    b.Nodetype = ntpiTimestampTotal;
    b.daterange_minutesneeded = 30;
    tree.add(grand, a);
    tree.add(grand, b);
    PVirtualNode g = tree.add(nullptr, group(ntpiProject, QStringLiteral("P")));
    tree.add(g, item(2, 10000, 20000));
    PVirtualNode f = tree.add(nullptr, footer());
    const TKLProjectItemTotals totals = KLProjectItemsRecalcGroupSum(*tree.root());
    // 900000 + 300000 = 1200000. Multiplied by the hours once more, the rows would give 1350000 +
    // 150000 = 1500000.
    EXPECT_EQ(rec(grand).PriceAccountable.value, 1200000);
    EXPECT_EQ(rec(grand).PricePayable.value, 600000);
    EXPECT_EQ(rec(grand).quantity, 2.0f);
    EXPECT_EQ(rec(grand).daterange_minutesneeded, 120);
    EXPECT_EQ(rec(grand).totalcount, 2);
    // Open times and items end up in one total: 1200000 + 2 x 20000 = 1240000.
    EXPECT_EQ(rec(f).PriceAccountable.value, 1240000);
    EXPECT_EQ(totals.FTotalPriceAccountable, 1240000);
}

// The flag selects what is charted: the top groups, or the categories even when they lie below a
// project.
TEST(ProjectItemsChartValues, GroupSumsAboveZeroOrTheCategoriesInTheirColourWhenTheyAreTheOnlyGrouping)
{
    TKLProjectItemNodeTree tree;
    PVirtualNode p = tree.add(nullptr, group(ntpiProject, QStringLiteral("Alpha")));
    TProjectItemRec catRec = group(ntpiCategory, QStringLiteral("Material"));
    catRec.categorycolor = 0x123456;
    // Sits under the project, so the item's amount reaches both nodes and each mode has one value
    // to report.
    PVirtualNode c = tree.add(p, catRec);
    tree.add(c, item(1, 0, 125000));
    // Its sum is zero, so it must be missing from the chart.
    PVirtualNode empty = tree.add(nullptr, group(ntpiUser, QStringLiteral("leer")));
    tree.add(empty, item(1, 0, 0));
    tree.add(nullptr, footer());
    // Has to run first, because the chart values are taken from the sums it leaves in the group
    // nodes.
    KLProjectItemsRecalcGroupSum(*tree.root());

    const auto groups = KLProjectItemChartValues(*tree.root(), false);
    // Only Alpha is left: the empty group falls out, and the footer is not a group although it
    // holds a sum. The check is fatal because the lines below read the first entry.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].caption, QStringLiteral("Alpha"));
    // The chart gets the amount in whole currency units: 125000 / 10000 = 12.5.
    EXPECT_DOUBLE_EQ(groups[0].value, 12.5);
    EXPECT_EQ(groups[0].color, TKLNodeColor(0));

    const auto categories = KLProjectItemChartValues(*tree.root(), true);
    ASSERT_EQ(categories.size(), 1u);
    EXPECT_EQ(categories[0].caption, QStringLiteral("Material"));
    // In this mode the colour comes from the category's record, whereas the project above was
    // given 0.
    EXPECT_EQ(categories[0].color, TKLNodeColor(0x123456));
}

} // namespace
} // namespace kl
