// Quote items: the net amount and VAT of an item in both round modes, the
// percent unit and project quantities, subtotals and running sums after
// headings, the quote's discount or surcharge, deleted items and positions.

#include "quoteitems.h"

#include "kl_exceptions.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kl {
namespace {


// Builds a normal item from amounts in ten-thousandths, so 100000 is 10.00. The discounts and the
// unit stay as the struct sets them until a test fills them in.
TQuoteItemValues QuoteTestItem(Currency price, double quantity, double vat = 19.0)
{
    TQuoteItemValues item;
    // The key is made of price and quantity, so two items that share both would also share their
    // key.
    item.quoteitem_nr = QStringLiteral("{%1}").arg(price + static_cast<Currency>(quantity * 1000));
    item.itemtype = kliiElementInvoiceitem;
    item.price = price;
    item.quantity = quantity;
    item.vatpercentage = vat;
    return item;
}

// Builds a heading or subtotal, which has a text but no price. Elements with equal text get equal
// keys, so the tests check them by their position in the list.
TQuoteItemValues QuoteTestElement(TKLInvoiceItemType type, const QString &text)
{
    TQuoteItemValues item;
    item.quoteitem_nr = QStringLiteral("{element %1}").arg(text);
    item.itemtype = type;
    item.itemtext = text;
    return item;
}

// One row of the table: the inputs of an item, then the net amount and VAT expected from them.
// Amounts are in ten-thousandths, percentages are plain numbers.
struct QuoteItemCase {
    const char *name;
    Currency price;
    Currency discountprice;
    double quantity;
    double discountpercentage;
    double vat;
    const char16_t *unit;
    bool showVAT;
    TKLInvoiceRoundMode mode;
    Currency total;
    Currency expectedVAT;
};

// GoogleTest finds this by the namespace of its argument and prints the name of a failing case
// instead of the raw bytes of the struct.
void PrintTo(const QuoteItemCase &c, std::ostream *os)
{
    *os << c.name;
}

class QuoteItemAmountsTable : public ::testing::TestWithParam<QuoteItemCase> {};

TEST_P(QuoteItemAmountsTable, NetAndVAT)
{
    const QuoteItemCase c = GetParam();
    TQuoteItemValues item = QuoteTestItem(c.price, c.quantity, c.vat);
    item.discountprice = c.discountprice;
    item.discountpercentage = c.discountpercentage;
    item.itemunit_nr = QString::fromUtf16(c.unit);
    const TQuoteItemAmounts a = QuoteItemAmounts(item, c.showVAT, c.mode);
    EXPECT_EQ(a.total, c.total);
    EXPECT_EQ(a.vat, c.expectedVAT);
}

// Any unit other than the percent unit will do here; with it the quantity multiplies the price as
// it is, while 50 in the percent unit means 0.5.
const char16_t kQuoteTestNoUnit[] = u"{11111111-1111-1111-1111-111111111111}";

// The first two rows differ in the round mode alone: rounding on the total keeps the VAT of 4.617,
// rounding the items makes it 4.62. In the project row the net amount is rounded first, so the VAT
// is 19 % of 66.67 = 12.6673. In the half-cent row 1.01 x 0.5 = 0.505 becomes 0.51, where rounding
// to even would give 0.50.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteItemAmountsTable,
    ::testing::Values(
        // 10.00 - 1.00 = 9.00 x 3 = 27.00, less 10 % = 24.30; VAT 19 % = 4.617
        QuoteItemCase{"discounts_round_total", 100000, 10000, 3, 10, 19, kQuoteTestNoUnit, true, klivrmRoundTotal, 243000, 46170},
        QuoteItemCase{"discounts_round_items", 100000, 10000, 3, 10, 19, kQuoteTestNoUnit, true, klivrmRoundItems, 243000, 46200},
        QuoteItemCase{"without_vat_option", 100000, 10000, 3, 10, 19, kQuoteTestNoUnit, false, klivrmRoundItems, 243000, 0},
        // the unit "Prozent": 50 % of 200.00
        QuoteItemCase{"percent_unit", 2000000, 0, 50, 0, 0, KLQuoteItemUnitPercent, true, klivrmRoundTotal, 1000000, 0},
        // 50 minutes at a billing unit of 60 minutes, 80.00 per unit: 66.666... in cents
        QuoteItemCase{"project_quantity", 800000, 0, 50.0 / 60.0, 0, 19, kQuoteTestNoUnit, true, klivrmRoundTotal, 666700, 126673},
        // the cents of (price - discount) x quantity round halves away from zero
        QuoteItemCase{"cents_half_away", 10100, 0, 0.5, 0, 0, kQuoteTestNoUnit, true, klivrmRoundTotal, 5100, 0},
        QuoteItemCase{"negative_quantity", 100000, 0, -2, 0, 19, kQuoteTestNoUnit, true, klivrmRoundItems, -200000, -38000}));

TEST(QuoteItemAmounts, AmountsOutsideTheRangeRaiseRangeError)
{
    // The price fits into 64 bits, but twice that amount does not, so the product has to be caught
    // instead of wrapping around.
    TQuoteItemValues item = QuoteTestItem(9'000'000'000'000'000'000, 2.0);
    EXPECT_THROW(QuoteItemAmounts(item, true, klivrmRoundTotal), ERangeError);
    // Set after the item is built, because the helper casts the quantity to an integer for the
    // key, and that cast is undefined for NaN.
    item.quantity = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(QuoteItemAmounts(item, true, klivrmRoundTotal), ERangeError);
}

TEST(QuoteProjectQuantity, MinutesDividedByTheBillingUnit)
{
    EXPECT_DOUBLE_EQ(QuoteProjectQuantity(50, 60), 50.0 / 60.0);
    EXPECT_DOUBLE_EQ(QuoteProjectQuantity(90, 15), 6.0);
    EXPECT_DOUBLE_EQ(QuoteProjectQuantity(90, 0), 1.5); // no billing unit: hours
    // Ties the quantity to the money: 80.00 x 0.8333... = 66.666..., rounded to two decimals
    // 66.67, the net amount of the project row above.
    EXPECT_EQ(RoundCurrency(2, MoneyTimes(800000, QuoteProjectQuantity(50, 60))), 666700);
}

TEST(QuoteItemEffectiveVATRate, MinusOneIsTheDefaultRate)
{
    EXPECT_DOUBLE_EQ(QuoteItemEffectiveVATRate(-1, 19), 19);
    EXPECT_DOUBLE_EQ(QuoteItemEffectiveVATRate(7, 19), 7);
    // Zero is a rate of its own, for items without VAT, and must not fall back to the default.
    EXPECT_DOUBLE_EQ(QuoteItemEffectiveVATRate(0, 19), 0);
}

// Heading "Montage", two items, a subtotal without text, a second heading with
// one item and a subtotal of its own, then a deleted item.
QList<TQuoteItemValues> QuoteTestSections()
{
    TQuoteItemValues first = QuoteTestItem(100000, 3);
    first.discountprice = 10000;
    first.discountpercentage = 10; // 24.30, VAT 4.617
    TQuoteItemValues deleted = QuoteTestItem(5000000, 1);
    // At 500.00 this item is far larger than the others, so a sum that took it in by mistake would
    // be plainly wrong.
    deleted.deleted = true;
    // The tests address these entries by index: subtotals at 3 and 7, the deleted item at 6. An
    // entry added in between would shift them.
    return {QuoteTestElement(kliiElementTitle, QStringLiteral("Montage")),
            first,
            QuoteTestItem(50000, 2, 7), // 10.00, VAT 0.70
            QuoteTestElement(kliiElementSubTotal, QString()),
            QuoteTestElement(kliiElementTitle, QStringLiteral("Material")),
            QuoteTestItem(25000, 1), // 2.50, VAT 0.475
            deleted,
            QuoteTestElement(kliiElementSubTotal, QStringLiteral("Zwischensumme"))};
}

TEST(QuoteRecalcGroupSum, SubtotalsShowTheRunningSumsSinceTheirHeading)
{
    QList<TQuoteItemValues> items = QuoteTestSections();
    // The options are the VAT switch, the round mode and the quote's discount in percent; the last
    // argument asks for new positions. The list is changed in place, so the subtotals are read
    // from it afterwards.
    const TQuoteSums sums = RecalcGroupSum(items, TQuoteSumOptions{true, klivrmRoundTotal, 0}, false);

    // A subtotal without a text gets one made of "Summe" and the last heading.
    EXPECT_EQ(items[3].itemtext, QStringLiteral("Summe Montage"));
    EXPECT_EQ(items[3].total, 243000 + 100000);
    EXPECT_EQ(items[3].vat, 46170 + 7000);
    EXPECT_EQ(items[7].itemtext, QStringLiteral("Zwischensumme")); // a text of its own stays
    // The second section shows 2.50 and not 36.80: the running sums start again after the first
    // subtotal and its following heading.
    EXPECT_EQ(items[7].total, 25000);
    EXPECT_EQ(items[7].vat, 4750);
    // the deleted item keeps what it had and adds nothing
    EXPECT_EQ(items[6].total, 0);
    // The footer adds the items, not the subtotals, which would count each amount twice.
    EXPECT_EQ(sums.footerTotal, 243000 + 100000 + 25000);
    EXPECT_EQ(sums.footerVAT, 46170 + 7000 + 4750);
    EXPECT_FALSE(sums.hasDiscountRows);
    EXPECT_TRUE(sums.hasVATRow);
}

TEST(QuoteRecalcGroupSum, ASubtotalAfterAnotherStartsFromZero)
{
    QList<TQuoteItemValues> items = {QuoteTestItem(100000, 1), QuoteTestElement(kliiElementSubTotal, QString()),
                                     QuoteTestElement(kliiElementSubTotal, QString()), QuoteTestItem(20000, 1),
                                     QuoteTestElement(kliiElementSubTotal, QString())};
    RecalcGroupSum(items, TQuoteSumOptions{false, klivrmRoundItems, 0}, false);
    EXPECT_EQ(items[1].total, 100000);
    EXPECT_TRUE(items[1].itemtext.isEmpty()); // no heading before it
    // The subtotal before it has already reset the running sum, even with no heading in between,
    // so nothing is left to show.
    EXPECT_EQ(items[2].total, 0);
    EXPECT_EQ(items[4].total, 20000);
    // The item carries 19 %, but the VAT option is off, so no VAT reaches the subtotal.
    EXPECT_EQ(items[4].vat, 0);
}

// One discount in percent, negative for a surcharge, and the quote sums expected from it.
struct QuoteDiscountCase {
    double discount;
    Currency totalVAT;
    Currency discountPrice;
    Currency withDiscount;
    Currency gross;
};

void PrintTo(const QuoteDiscountCase &c, std::ostream *os)
{
    *os << "discount " << c.discount;
}

class QuoteDiscountTable : public ::testing::TestWithParam<QuoteDiscountCase> {};

// Net 36.80 = 24.30 + 10.00 + 2.50, VAT 5.792 (round mode on the total).
TEST_P(QuoteDiscountTable, QuoteSums)
{
    const QuoteDiscountCase c = GetParam();
    QList<TQuoteItemValues> items = QuoteTestSections();
    const TQuoteSums sums = RecalcGroupSum(items, TQuoteSumOptions{true, klivrmRoundTotal, c.discount}, false);
    EXPECT_EQ(sums.TotalPrice, 368000);
    // The VAT is already lowered by the discount. Without a discount it is rounded to cents, so
    // 5.792 becomes 5.79; otherwise four decimals are kept.
    EXPECT_EQ(sums.TotalVAT, c.totalVAT);
    EXPECT_EQ(sums.TotalDiscountPrice, c.discountPrice);
    EXPECT_EQ(sums.TotalPriceWithDiscount, c.withDiscount);
    // Gross is net plus VAT minus discount: at 10 % that is 36.80 + 5.2128 - 3.68 = 38.3328. A
    // surcharge is a negative discount, so subtracting it raises the sum.
    EXPECT_EQ(sums.grossTotal, c.gross);
    EXPECT_EQ(sums.hasDiscountRows, c.discount != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteDiscountTable,
    ::testing::Values(
        // 0: the sums in cents (VAT 5.792 → 5.79)
        QuoteDiscountCase{0, 57900, 0, 368000, 368000 + 57900},
        // 10: four decimals: VAT 0.9 x 5.792 = 5.2128, discount 3.68
        QuoteDiscountCase{10, 52128, 36800, 331200, 368000 + 52128 - 36800},
        // -5: a surcharge: VAT 1.05 x 5.792 = 6.0816, discount -1.84, larger gross sum
        QuoteDiscountCase{-5, 60816, -18400, 386400, 368000 + 60816 + 18400},
        // 12.5: 0.875 x 5.792 = 5.068, 36.80 x 0.125 = 4.60
        QuoteDiscountCase{12.5, 50680, 46000, 322000, 368000 + 50680 - 46000}));

TEST(QuoteRecalcGroupSum, SurchargeQuoteSumsRoundHalvesToEven)
{
    // VAT 4.617 x 1.05 = 4.84785 → 4.8478; discount 24.30 x -0.05 = -1.215
    QList<TQuoteItemValues> items = {QuoteTestSections()[1]};
    const TQuoteSums sums = RecalcGroupSum(items, TQuoteSumOptions{true, klivrmRoundTotal, -5}, false);
    // 4.84785 lies exactly between two values of four decimals and goes to the even 4.8478;
    // rounding away from zero, as the item amounts do, would give 4.8479.
    EXPECT_EQ(sums.TotalVAT, 48478);
    EXPECT_EQ(sums.TotalDiscountPrice, -12150);
    EXPECT_EQ(sums.grossTotal, 243000 + 48478 + 12150);
}

TEST(QuoteRecalcGroupSum, RenumbersLiveItemsAndCountsNormalItemsOnly)
{
    QList<TQuoteItemValues> items = QuoteTestSections();
    // A value that no counting would reach here, so it shows whether the deleted item was left
    // untouched.
    items[6].orderpos_intern = 9999;
    RecalcGroupSum(items, TQuoteSumOptions{}, true);
    // Headings and subtotals take an internal position too; the deleted item is skipped without
    // leaving a gap, so the last subtotal gets 7.
    const int intern[] = {1, 2, 3, 4, 5, 6, 9999, 7};
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].orderpos_intern, intern[i]) << i;
    EXPECT_EQ(items[1].orderpos_display, 1);
    EXPECT_EQ(items[2].orderpos_display, 2);
    // The displayed number goes on across the second heading instead of starting again at 1.
    EXPECT_EQ(items[5].orderpos_display, 3);
    EXPECT_EQ(items[0].orderpos_display, 0);
    // Eight entries less the deleted one: this count includes headings and subtotals, unlike the
    // displayed numbers.
    EXPECT_EQ(QuoteItemCount(items), 7);
}

} // namespace
} // namespace kl
