// Catalog items: the effective quantity of the unit "Prozent", the totals and
// profit of an item, and the sums of currency and category groups.

#include "catalogsums.h"

#include "kl_exceptions.h"
#include "quoteitems.h"

#include <gtest/gtest.h>

#include <limits>

namespace kl {
namespace {

// Checks how a catalog item's prices and quantity become totals and how those items add up in
// their groups. CatalogTestItem builds the input for the item tests, and the group test wraps the
// same items in tree nodes. Money is held as whole ten-thousandths, so totals are compared
// exactly, while quantities are doubles and are compared with a small tolerance. The last tests
// show that bad quantities, sums that are too large and wrong parents raise ERangeError instead of
// giving a wrong amount.
constexpr Currency kCatalogUnit = CurrencyScale; // 1.00 in currency units x 10,000

TCatalogItemValues CatalogTestItem(Currency payable, Currency accountable, double quantity, bool percent = false)
{
    TCatalogItemValues item;
    // The key is made from the two prices, so two items with equal prices get the same key. A test
    // that needs distinct keys must use distinct prices.
    item.catalogitem_nr = QStringLiteral("{%1-%2}").arg(payable).arg(accountable);
    item.itemunit_nr = percent ? QString::fromUtf16(KLQuoteItemUnitPercent) : QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    item.pricePayable = payable;
    item.priceAccountable = accountable;
    item.quantity = quantity;
    return item;
}

TEST(CatalogSums, ItemTotalsTable)
{
    struct Case {
        const char *name;
        TCatalogItemValues item;
        double effectiveQuantity;
        Currency totalPayable;
        Currency totalAccountable;
        // Expected sale price minus purchase price of one unit. The quantity plays no part in it.
        Currency profit;
    };
    // In the first row 50 percent becomes the factor 0.5, so the totals are 60 and 100, but the
    // profit stays 200 - 120 = 80. In the row of halves 3 × 0.5 = 1.5 and 5 × 0.5 = 2.5 both round
    // to 2, the even neighbour. A third of 10,000 is 3333.33 and is stored as 3333.
    const Case cases[] = {
        {"percent unit: 50 % of 200.00", CatalogTestItem(120 * kCatalogUnit, 200 * kCatalogUnit, 50, true), 0.5,
         60 * kCatalogUnit, 100 * kCatalogUnit, 80 * kCatalogUnit},
        {"2.5 units keep four decimals", CatalogTestItem(10 * kCatalogUnit, 199'900, 2.5), 2.5, 25 * kCatalogUnit,
         499'750, 99'900},
        {"halves to even: 0.0003 and 0.0005 halved", CatalogTestItem(3, 5, 0.5), 0.5, 2, 2, 2},
        {"loss: purchase above sale price", CatalogTestItem(100 * kCatalogUnit, 80 * kCatalogUnit, 1), 1,
         100 * kCatalogUnit, 80 * kCatalogUnit, -20 * kCatalogUnit},
        {"a third of a unit", CatalogTestItem(kCatalogUnit, kCatalogUnit, 1.0 / 3.0), 1.0 / 3.0, 3'333, 3'333, 0},
        {"percent unit, 12.5 %", CatalogTestItem(0, 80 * kCatalogUnit, 12.5, true), 0.125, 0, 10 * kCatalogUnit,
         80 * kCatalogUnit},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(CatalogItemEffectiveQuantity(c.item), c.effectiveQuantity) << c.name;
        const TCatalogItemTotals t = CatalogItemTotals(c.item);
        EXPECT_EQ(t.totalPayable, c.totalPayable) << c.name;
        EXPECT_EQ(t.totalAccountable, c.totalAccountable) << c.name;
        EXPECT_EQ(t.profit, c.profit) << c.name;
    }
}

TEST(CatalogSums, ThePercentUnitIsFoundWithoutRegardToCase)
{
    // Built with the ordinary unit and then switched, so a unit that was not recognised would
    // leave the quantity at 40 instead of 0.4.
    TCatalogItemValues item = CatalogTestItem(0, 0, 40);
    item.itemunit_nr = QString::fromUtf16(KLQuoteItemUnitPercent).toLower();
    EXPECT_DOUBLE_EQ(CatalogItemEffectiveQuantity(item), 0.4);
}

TEST(CatalogSums, BadQuantitiesAndAmountsRaiseRangeErrors)
{
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        const TCatalogItemValues item = CatalogTestItem(kCatalogUnit, kCatalogUnit, bad);
        EXPECT_THROW(CatalogItemEffectiveQuantity(item), ERangeError);
        EXPECT_THROW(CatalogItemTotals(item), ERangeError);
    }
    // A total beyond the range of money is refused, not cut.
    EXPECT_THROW(CatalogItemTotals(CatalogTestItem(0, std::numeric_limits<Currency>::max() / 4, 10)), ERangeError);
    // EXPECT_THROW does not look at the text of the error, so the call is caught by hand to check
    // that the message names the bad value.
    try {
        CatalogItemEffectiveQuantity(CatalogTestItem(0, 0, std::numeric_limits<double>::quiet_NaN()));
        FAIL() << "no error";
    } catch (const ERangeError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << e.message().toStdString();
    }
}

TEST(CatalogSums, GroupsSumUnitPricesQuantitiesAndCountsOfTheirItems)
{
    auto group = [](int parent) {
        TCatalogSumNode n;
        n.parent = parent;
        n.pricePayable = 999 * kCatalogUnit; // stale sums are reset
        n.totalcount = 7;
        return n;
    };
    auto item = [](int parent, Currency payable, Currency accountable, double quantity, bool percent = false) {
        TCatalogSumNode n;
        n.isItem = true;
        n.parent = parent;
        n.item = CatalogTestItem(payable, accountable, quantity, percent);
        return n;
    };
    // The parent is an index into this same list, and -1 means the top level. Inserting or moving
    // a node therefore shifts the indexes used by its children and by the expectations below.
    QList<TCatalogSumNode> nodes{
        group(-1),                                        // 0 currency €
        group(0),                                         // 1 category "Montage"
        item(1, 10 * kCatalogUnit, 15 * kCatalogUnit, 2), // 2
        item(1, 5 * kCatalogUnit, 8 * kCatalogUnit, 50, true), // 3 percent: quantity as stored
        group(0),                                         // 4 category "Material"
        item(4, 1 * kCatalogUnit, 2 * kCatalogUnit, 0.25),// 5
        item(0, 3 * kCatalogUnit, 4 * kCatalogUnit, 1),   // 6 no category: under the currency
        item(-1, 50 * kCatalogUnit, 60 * kCatalogUnit, 1),// 7 at the top level: in no group
        group(-1),                                        // 8 currency CHF
        item(8, 7 * kCatalogUnit, 9 * kCatalogUnit, 3),   // 9
    };
    const TCatalogSumNode itemBefore = nodes[2];
    CatalogRecalcGroupSum(nodes);

    struct Expect {
        int index;
        Currency payable;
        Currency accountable;
        double quantity;
        int count;
    };
    // Groups add up unit prices, not price times quantity. Node 0 gets 10 + 5 + 1 + 3 = 19 payable
    // and 2 + 50 + 0.25 + 1 = 53.25 as quantity, taking in the items of its categories. The count
    // of 4 covers items alone, not the two categories.
    const Expect expected[] = {
        {0, 19 * kCatalogUnit, 29 * kCatalogUnit, 53.25, 4},
        {1, 15 * kCatalogUnit, 23 * kCatalogUnit, 52, 2},
        {4, 1 * kCatalogUnit, 2 * kCatalogUnit, 0.25, 1},
        {8, 7 * kCatalogUnit, 9 * kCatalogUnit, 3, 1},
    };
    for (const Expect &e : expected) {
        EXPECT_EQ(nodes[e.index].pricePayable, e.payable) << e.index;
        EXPECT_EQ(nodes[e.index].priceAccountable, e.accountable) << e.index;
        EXPECT_DOUBLE_EQ(nodes[e.index].quantity, e.quantity) << e.index;
        EXPECT_EQ(nodes[e.index].totalcount, e.count) << e.index;
    }
    // Item nodes are input to the sums and must come out unchanged.
    EXPECT_EQ(nodes[2].totalcount, itemBefore.totalcount);
    EXPECT_EQ(nodes[2].item.priceAccountable, itemBefore.item.priceAccountable);

    // Recomputing gives the same sums, not doubled ones.
    CatalogRecalcGroupSum(nodes);
    EXPECT_EQ(nodes[0].totalcount, 4);
    EXPECT_EQ(nodes[0].priceAccountable, 29 * kCatalogUnit);
}

TEST(CatalogSums, GroupSumsBeyondTheRangeOfMoneyAndBrokenParentsAreRefused)
{
    // Half the largest amount, rounded up. One such price still fits, but two of them come to the
    // maximum plus one.
    const Currency huge = std::numeric_limits<Currency>::max() / 2 + 1;
    TCatalogSumNode g;
    TCatalogSumNode a;
    a.isItem = true;
    a.parent = 0;
    a.item = CatalogTestItem(huge, 0, 1);
    QList<TCatalogSumNode> nodes{g, a, a};
    EXPECT_THROW(CatalogRecalcGroupSum(nodes), ERangeError);

    // The small price keeps the sum well inside the range, so the wrong parent is all that can
    // raise the error.
    TCatalogSumNode orphan = a;
    orphan.item.pricePayable = kCatalogUnit;
    orphan.parent = 1; // an item is no group
    QList<TCatalogSumNode> broken{g, a, orphan};
    // The first item is made small as well. Overflow and a wrong parent raise the same exception
    // type, so a large price left here could hide a missing parent check.
    broken[1].item.pricePayable = kCatalogUnit;
    EXPECT_THROW(CatalogRecalcGroupSum(broken), ERangeError);
}

} // namespace
} // namespace kl
