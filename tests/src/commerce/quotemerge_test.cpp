// Merging selected quote items: the question with the summed quantity, the
// warnings that refuse a merge and leave everything as it was, and the merged
// price of items with differing prices.

#include "quotemerge.h"

#include "currencies.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kl {
namespace {

// The items share this unit key, so the unit check passes unless a test changes one of them, as
// the "unit" refusal case does.
const QString kMergeHours = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");

// Items built here differ in key, price, quantity and day alone. VAT, unit and discount stay
// equal, so they can be merged until a test alters one field. Prices count ten-thousandths: 500000
// is 50.00.
TQuoteItemValues MergeTestItem(const QString &key, Currency price, double quantity, double day = 46000)
{
    TQuoteItemValues item;
    item.quoteitem_nr = key;
    item.itemtext = QStringLiteral("Posten ") + key;
    item.price = price;
    item.quantity = quantity;
    item.vatpercentage = 19;
    item.itemunit_nr = kMergeHours;
    item.itemunitname = QStringLiteral("Std.");
    item.itemdate = TDateTime(day);
    return item;
}

// Three items of 50.00 with the quantities 1, 2 and 0.5, and one not selected.
QList<TQuoteItemValues> MergeTestItems()
{
    // The days are out of order on purpose. {A} has the latest, 46003, and {B} the earliest,
    // 46001, so a merge that kept the first item's own date would be noticed.
    QList<TQuoteItemValues> items = {MergeTestItem(QStringLiteral("{A}"), 500000, 1, 46003),
                                     MergeTestItem(QStringLiteral("{X}"), 990000, 4),
                                     MergeTestItem(QStringLiteral("{B}"), 500000, 2, 46001),
                                     MergeTestItem(QStringLiteral("{C}"), 500000, 0.5, 46002)};
    // Two equal comments and a different one: the merged text must hold "Aufbau" once and then
    // "Abbau".
    items[0].comment = QStringLiteral("Aufbau");
    items[2].comment = QStringLiteral("Aufbau");
    items[3].comment = QStringLiteral("Abbau");
    return items;
}

// {a} is written in lower case while the item's key is {A}. The plan finds three items only if
// keys are compared without regard to case.
const QStringList kMergeSelection = {QStringLiteral("{a}"), QStringLiteral("{B}"), QStringLiteral("{C}")};

TEST(QuoteMergeSelectedItems, EqualPricesAddTheQuantities)
{
    QList<TQuoteItemValues> items = MergeTestItems();
    const TQuoteMergePlan plan = PlanMergeSelectedItems(items, kMergeSelection, 0);
    ASSERT_TRUE(plan.possible);
    EXPECT_TRUE(plan.warning.isEmpty());
    // 1 + 2 + 0.5 gives 3.5, shown with two decimals, a decimal comma and the items' unit name.
    EXPECT_EQ(plan.question,
              QStringLiteral("Wollen Sie wirklich die 3 gewählten Angebotsposten zu einem Posten mit Menge 3,50 Std. "
                             "zusammenfassen?"));
    EXPECT_FALSE(plan.pricesDiffer);

    ApplyMergeSelectedItems(items, plan);
    // The first selected item takes in the others. Those stay in the list with the deleted flag
    // set, so the indexes used below still point at the same items.
    EXPECT_FALSE(items[0].deleted);
    EXPECT_DOUBLE_EQ(items[0].quantity, 3.5);
    EXPECT_EQ(items[0].price, 500000);
    EXPECT_EQ(double(items[0].itemdate), 46001.0);
    EXPECT_EQ(items[0].comment, QStringLiteral("Aufbau\r\nAbbau"));
    EXPECT_TRUE(items[2].deleted);
    EXPECT_TRUE(items[3].deleted);
    EXPECT_FALSE(items[1].deleted);
    EXPECT_DOUBLE_EQ(items[1].quantity, 4);

    // The deleted items must not count here: their 2 and 0.5 units of 50.00 would add another
    // 125.00 to the 571.00 expected.
    const TQuoteSums sums = RecalcGroupSum(items, TQuoteSumOptions{true, klivrmRoundItems, 0}, true);
    EXPECT_EQ(sums.TotalPrice, 1750000 + 3960000); // 3.5 x 50.00 + 4 x 99.00
}

// One refusal: a change that makes the second selected item unfit for the merge, and the UTF-8
// warning it must cause. The function pointer accepts only lambdas without captures.
struct QuoteMergeRefusal {
    const char *name;
    void (*change)(TQuoteItemValues &second);
    const char *warning;
};

// GoogleTest finds this through the namespace of the type and prints the case name on failure
// instead of raw bytes.
void PrintTo(const QuoteMergeRefusal &c, std::ostream *os)
{
    *os << c.name;
}

class MergeRefusalTable : public ::testing::TestWithParam<QuoteMergeRefusal> {};

TEST_P(MergeRefusalTable, WarnsAndChangesNothing)
{
    const QuoteMergeRefusal c = GetParam();
    QList<TQuoteItemValues> items = MergeTestItems();
    // Index 2 is {B}, the second selected item; index 1 holds {X}, which is not in the selection.
    c.change(items[2]);
    const QList<TQuoteItemValues> before = items;
    const TQuoteMergePlan plan = PlanMergeSelectedItems(items, kMergeSelection, 0);
    EXPECT_FALSE(plan.possible);
    EXPECT_EQ(plan.warning, QString::fromUtf8(c.warning));
    EXPECT_TRUE(plan.question.isEmpty());
    // The refused plan is applied on purpose: it must do nothing, even when a caller skips the
    // check of possible.
    ApplyMergeSelectedItems(items, plan);
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].deleted, before[i].deleted) << i;
        EXPECT_EQ(items[i].quantity, before[i].quantity) << i;
        EXPECT_EQ(items[i].price, before[i].price) << i;
    }
}

// The two discount cases, amount and percentage, expect the same warning. In the last case the
// first item is ordinary and the second is a billing period.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeRefusalTable,
    ::testing::Values(
        QuoteMergeRefusal{"unit",
                     [](TQuoteItemValues &i) { i.itemunit_nr = QStringLiteral("{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}"); },
                     "Sie können nur Angebotsposten mit der selben Einheit zusammenfassen."},
        QuoteMergeRefusal{"vat", [](TQuoteItemValues &i) { i.vatpercentage = 7; },
                     "Sie können nur Angebotsposten mit dem selben Mehrwertsteuersatz zusammenfassen."},
        QuoteMergeRefusal{"discount_amount", [](TQuoteItemValues &i) { i.discountprice = 10000; },
                     "Sie können nur Angebotsposten mit dem selben Rabattsatz zusammenfassen."},
        QuoteMergeRefusal{"discount_percentage", [](TQuoteItemValues &i) { i.discountpercentage = 5; },
                     "Sie können nur Angebotsposten mit dem selben Rabattsatz zusammenfassen."},
        QuoteMergeRefusal{"billing_period_second",
                     [](TQuoteItemValues &i) { i.catalogitem_nr = QString::fromUtf16(KLQuoteBillingPeriodCatalogItem); },
                     "Sie können nur Angebotsposten die ebenfalls Abrechnungszeiträume sind zusammenfassen."}));

TEST(QuoteMergeSelectedItems, ABillingPeriodFirstRefusesAnOrdinaryItemAfterIt)
{
    QList<TQuoteItemValues> items = MergeTestItems();
    // With every item a billing period the merge is allowed, so the refusal below comes from the
    // one key that is cleared.
    for (TQuoteItemValues &i : items)
        i.catalogitem_nr = QString::fromUtf16(KLQuoteBillingPeriodCatalogItem);
    EXPECT_TRUE(PlanMergeSelectedItems(items, kMergeSelection, 0).possible);
    // Index 3 is {C}, the last of the selection, so the check has to reach past the second item.
    items[3].catalogitem_nr.clear();
    EXPECT_EQ(PlanMergeSelectedItems(items, kMergeSelection, 0).warning,
              QStringLiteral("Sie können nur Angebotsposten die ebenfalls Abrechnungszeiträume sind zusammenfassen."));
}

TEST(QuoteMergeSelectedItems, DifferingPricesGiveQuantityOneAndTheSumOfTheAmounts)
{
    QList<TQuoteItemValues> items = {MergeTestItem(QStringLiteral("{A}"), 500000, 2),
                                     MergeTestItem(QStringLiteral("{B}"), 600000, 1)};
    // 2 x 50.00 + 1 x 60.00 is 160.00. No single unit price fits both items, so the merged one
    // gets quantity 1 and the whole amount as its price.
    const TQuoteMergePlan plan = PlanMergeSelectedItems(items, {QStringLiteral("{A}"), QStringLiteral("{B}")}, 1031);
    ASSERT_TRUE(plan.possible);
    EXPECT_TRUE(plan.pricesDiffer);
    EXPECT_EQ(plan.question, QStringLiteral("Wollen Sie wirklich die 2 gewählten Angebotsposten zu einem Posten mit Preis ")
                                 + FormatCurrencyLCID(1031, 2, true, 1600000) + QStringLiteral(" zusammenfassen?"));
    // The expected question was built with the same formatter, so the amount is also checked as
    // literal text.
    EXPECT_TRUE(plan.question.contains(QStringLiteral("160,00")));
    ApplyMergeSelectedItems(items, plan);
    EXPECT_DOUBLE_EQ(items[0].quantity, 1);
    EXPECT_EQ(items[0].price, 1600000);
    EXPECT_TRUE(items[1].deleted);
    const TQuoteSums sums = RecalcGroupSum(items, TQuoteSumOptions{false, klivrmRoundTotal, 0}, false);
    EXPECT_EQ(sums.TotalPrice, 1600000); // the quote's net stays what it was
}

TEST(QuoteMergeSelectedItems, DiscountAmountsAreTakenIntoTheMergedPrice)
{
    QList<TQuoteItemValues> items = {MergeTestItem(QStringLiteral("{A}"), 500000, 2),
                                     MergeTestItem(QStringLiteral("{B}"), 600000, 1)};
    // The discount of 5.00 is per unit and comes off before multiplying: 2 x 45.00 + 1 x 55.00 =
    // 145.00.
    items[0].discountprice = items[1].discountprice = 50000;
    const Currency before = RecalcGroupSum(items, TQuoteSumOptions{}, false).TotalPrice;
    const TQuoteMergePlan plan = PlanMergeSelectedItems(items, {QStringLiteral("{A}"), QStringLiteral("{B}")}, 0);
    ApplyMergeSelectedItems(items, plan);
    EXPECT_EQ(items[0].price, 1450000); // 2 x 45.00 + 1 x 55.00
    // The discount is already inside the merged price. Left in place it would be taken off again,
    // giving 140.00.
    EXPECT_EQ(items[0].discountprice, 0);
    EXPECT_EQ(RecalcGroupSum(items, TQuoteSumOptions{}, false).TotalPrice, before);
}

TEST(QuoteMergeSelectedItems, FewerThanTwoLiveItemsAreNoMerge)
{
    QList<TQuoteItemValues> items = MergeTestItems();
    // Only {A} is left alive in the selection. That gives neither a warning nor a question, so
    // possible is the one sign that there is nothing to merge.
    items[2].deleted = true;
    items[3].deleted = true;
    const TQuoteMergePlan plan = PlanMergeSelectedItems(items, kMergeSelection, 0);
    EXPECT_FALSE(plan.possible);
    EXPECT_TRUE(plan.warning.isEmpty());
    EXPECT_TRUE(plan.question.isEmpty());
}

} // namespace
} // namespace kl
