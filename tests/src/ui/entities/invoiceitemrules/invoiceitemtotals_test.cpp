// The sums of the invoice item list: line amounts (item discount, "Prozent",
// billing-period hours, the down-payment rule), VAT per line and on the
// total, subtotal blocks, the open-time block, the summary lines and the
// invoice totals with discount, surcharge, prepayment and Swiss rounding.

#include "invoiceitemlist.h"
#include "invoiceitemtotals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kl::test::invoiceitemtotals {
namespace {

constexpr Currency cents(double value) { return Currency(std::llround(value * 10000)); }

// Makes a priced line for quantity × price. Totals and VAT are left for the model to compute.
TKLInvoiceItemLine item(double price, double quantity, double vat = 19,
                        const char16_t *unit = KLInvoiceItemUnitPieces, QString text = {})
{
    TKLInvoiceItemLine l;
    l.rec.Nodetype = ntiiInvoiceItem;
    l.rec.itemtype = kliiElementInvoiceitem;
    // Counts on over the whole run, so lines made in different tests have different keys as well.
    static int n = 0;
    l.rec.invoiceitem_nr = QStringLiteral("{AB000000-0000-4000-8000-%1}").arg(++n, 12, 10, QLatin1Char('0'));
    l.rec.invoiceitemname = text;
    l.rec.pricesingle.value = cents(price);
    l.rec.quantity = float(quantity);
    l.rec.vatpercentage = float(vat);
    l.rec.itemunit_nr = QString::fromUtf16(unit);
    // Both down-payment fields start out negative; LineAmounts overwrites the ones it needs.
    l.rec.downpaymentpercentage = -1;
    l.rec.downpaymentprice.value = -10000;
    return l;
}

// Makes a title, text or subtotal line without price or quantity. It has its own counter, and the
// different first block of the key keeps it apart from the lines made by item.
TKLInvoiceItemLine element(TKLInvoiceItemType type, const QString &text = {})
{
    TKLInvoiceItemLine l;
    l.rec.Nodetype = ntiiInvoiceItem;
    l.rec.itemtype = type;
    l.rec.invoiceitemname = text;
    static int n = 0;
    l.rec.invoiceitem_nr = QStringLiteral("{AC000000-0000-4000-8000-%1}").arg(++n, 12, 10, QLatin1Char('0'));
    return l;
}

// Sets 19 % as default VAT and the rounding mode before the lines go in, because SetLines already
// computes the sums. The tests read totals straight from the returned model.
TKLInvoiceItemListModel model(std::vector<TKLInvoiceItemLine> lines, TKLInvoiceRoundMode mode = klivrmRoundItems)
{
    TKLInvoiceItemsEnv env;
    env.defaultVAT = 19;
    env.roundMode = mode;
    TKLInvoiceItemListModel m(env);
    m.SetLines(std::move(lines));
    return m;
}

// Finds a summary line by its kind. If there is none, an empty record comes back, so a check for a
// text or an amount fails instead of reading through a null pointer. The reference points into the
// model and holds only until its lines change.
const TInvoiceItemRec &kind(const TKLInvoiceItemListModel &m, TKLInvoiceItemNodeType k)
{
    static const TInvoiceItemRec none;
    const TKLInvoiceItemLine *l = m.At(m.FindByNodeType(k));
    return l ? l->rec : none;
}

// 3 × 19.99 = 59.97, and 10 % of 59.97 is 5.997, rounded to 6.00, which makes 65.97 in sum.
std::vector<TKLInvoiceItemLine> worked()
{
    return {item(19.99, 3), item(59.97, 10, 19, KLInvoiceItemUnitPercent)};
}

// The worked example in both rounding modes, with and without discount.
TEST(InvoiceItemTotals, WorkedExampleInBothRoundingModesAndWithDiscount)
{
    struct Case {
        TKLInvoiceRoundMode mode;
        double discount;
        double footerVAT, totalPrice, totalVAT, discountPrice, withDiscount, gross;
    };
    // Rounded per line, the VAT is 11.39 + 1.14 = 12.53. On the total it is 65.97 × 0.19 =
    // 12.5343, which "Summe:" keeps with four decimals while the invoice total shows 12.53. With
    // 10 % discount, 65.97 − 6.60 = 59.37 plus 11.28 gives 70.65.
    const Case cases[] = {
        {klivrmRoundItems, 0, 12.53, 65.97, 12.53, 0, 65.97, 78.50},
        // with a discount the totals are whole cents too: 6.597 and 11.277 rounded
        {klivrmRoundItems, 10, 12.53, 65.97, 11.28, 6.60, 59.37, 70.65},
        {klivrmRoundTotal, 0, 12.5343, 65.97, 12.53, 0, 65.97, 78.50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " discount " << c.discount);
        TKLInvoiceItemListModel m = model(worked(), c.mode);
        m.SetDiscountPercentage(c.discount);
        EXPECT_EQ(m.Lines()[0].rec.total.value, cents(59.97));
        EXPECT_EQ(m.Lines()[1].rec.total.value, cents(6.00));
        // The VAT of single lines is checked just where it is rounded per line.
        if (c.mode == klivrmRoundItems) {
            EXPECT_EQ(m.Lines()[0].rec.vat.value, cents(11.39));
            EXPECT_EQ(m.Lines()[1].rec.vat.value, cents(1.14));
        }
        EXPECT_EQ(kind(m, ntiiFooter).nodetext, QStringLiteral("Summe:"));
        EXPECT_EQ(kind(m, ntiiFooter).total.value, cents(65.97));
        EXPECT_EQ(kind(m, ntiiFooter).vat.value, cents(c.footerVAT));
        EXPECT_EQ(m.TotalPrice(), cents(c.totalPrice));
        EXPECT_EQ(m.TotalVAT(), cents(c.totalVAT));
        EXPECT_EQ(m.TotalDiscountPrice(), cents(c.discountPrice));
        EXPECT_EQ(m.TotalPriceWithDiscount(), cents(c.withDiscount));
        // The sum of two doubles may miss the exact value by a tiny amount; cents rounds that away
        // before the comparison.
        EXPECT_EQ(m.TotalPriceWithDiscountAndVAT(), cents(c.withDiscount + c.totalVAT));
        EXPECT_EQ(kind(m, ntiiFooterTotal).nodetext, QStringLiteral("Gesamt:"));
        EXPECT_EQ(kind(m, ntiiFooterTotal).total.value, cents(c.gross));
        EXPECT_EQ(kind(m, ntiiTotalVAT).total.value, cents(c.totalVAT));
        // Rounding on the total: one rate, the default, and no VAT columns.
        EXPECT_EQ(m.ColumnVisible(kliiVAT), c.mode == klivrmRoundItems);
        EXPECT_EQ(m.ColumnVisible(kliiVATPercent), c.mode == klivrmRoundItems);
    }
}

// The summary lines state whole cents that add up as printed: 100.10 less 5 %
// is 100.10 − 5.01 = 95.09, the VAT 18.96 less 5 % 18.01, the total 113.10
// (reckoned at four decimals it read 95.095 + 18.012 = 113.11).
TEST(InvoiceItemTotals, TheSummaryLinesAddUpInCents)
{
    // The second line bears no VAT, so the tax is 99.79 × 0.19 = 18.9601, rounded to 18.96. The
    // discount of 5.005 falls on a half cent and must go up to 5.01.
    TKLInvoiceItemListModel m = model({item(99.79, 1, 19), item(0.31, 1, 0)});
    m.SetDiscountPercentage(5);
    EXPECT_EQ(m.TotalPrice(), cents(100.10));
    EXPECT_EQ(m.TotalDiscountPrice(), cents(5.01));
    EXPECT_EQ(m.TotalPriceWithDiscount(), cents(95.09));
    EXPECT_EQ(m.TotalVAT(), cents(18.01));
    EXPECT_EQ(kind(m, ntiiFooterTotal).total.value, cents(113.10));
    EXPECT_EQ(m.TotalPriceWithDiscountAndVAT(), cents(113.10));
    // with a prepayment the total is what remains to pay
    m.SetInvoicePaymentPrepaid(cents(13.10));
    // The prepayment comes off the price after discount, 95.09 − 13.10 = 81.99, and the VAT stays
    // at 18.01, so 100.00 remains.
    EXPECT_EQ(m.TotalPriceWithDiscount(), cents(81.99));
    EXPECT_EQ(kind(m, ntiiFooterTotal).total.value, cents(100.00));
}

// Line amounts: the unit "Prozent", billing-period hours, the down-payment
// rule by the visible column, the item discount.
TEST(InvoiceItemTotals, LineAmounts)
{
    struct Case {
        const char *name;
        TKLInvoiceItemLine line;
        TqvKLTreeInvoiceItemsColumn shownColumn; // a down-payment column shown, else kliiOrderpos
        double total, pricesum;
    };
    // The quantity is 0 on purpose: the hours must come from the minutes. 100 minutes are rounded
    // to 1.67 hours first, and 1.67 × 60 = 100.20, not 100.00.
    TKLInvoiceItemLine period = item(60, 0, 19, KLInvoiceItemUnitHours);
    period.rec.catalogitem_nr = QString::fromUtf16(KLInvoiceItemBillingPeriodItem);
    period.rec.daterange_minutesneeded = 100;
    TKLInvoiceItemLine dpPercent = item(1000, 1);
    dpPercent.rec.downpaymentpercentage = 30;
    // Has a percentage and an amount; with the amount column shown, 250.00 applies and not 30 % of
    // 1000.
    TKLInvoiceItemLine dpBoth = item(1000, 1);
    dpBoth.rec.downpaymentpercentage = 30;
    dpBoth.rec.downpaymentprice.value = cents(250);
    TKLInvoiceItemLine dpHundred = item(1000, 1);
    dpHundred.rec.downpaymentpercentage = 100;
    // The amount comes off first and the percentage after it: 10 − 2 = 8, less 10 % is 7.20, times
    // 3 is 21.60. The other order would give 21.00.
    TKLInvoiceItemLine discounted = item(10, 3);
    discounted.rec.discountprice.value = cents(2);
    discounted.rec.discountpercentage = 10;
    // The same down-payment line appears with its column shown and hidden. Hidden, the full
    // 1000.00 is billed, so column visibility changes the sums and not just the display.
    const Case cases[] = {
        {"percent unit", item(200, 5, 19, KLInvoiceItemUnitPercent), kliiOrderpos, 10.00, 10.00},
        {"billing period 100 min", period, kliiOrderpos, 100.20, 100.20},
        {"down payment 30 % shown", dpPercent, kliiDownpaymentPercentage, 300.00, 1000.00},
        {"down payment 30 % hidden", dpPercent, kliiOrderpos, 1000.00, 1000.00},
        {"down payment 100 %", dpHundred, kliiDownpaymentPercentage, 1000.00, 1000.00},
        {"down-payment amount wins", dpBoth, kliiDownpaymentPrice, 250.00, 1000.00},
        {"down-payment amount hidden", dpBoth, kliiOrderpos, 1000.00, 1000.00},
        {"discount amount and percentage", discounted, kliiOrderpos, 21.60, 21.60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLInvoiceItemsEnv env;
        TKLInvoiceItemListModel m(env);
        TqvKLTreeInvoiceItemsColumns cols = KLInvoiceItemsDefaultColumns();
        // The down-payment columns are first made available and then shown or hidden, before the
        // lines go in, so the sums are computed with the wanted columns.
        cols.include(kliiDownpaymentPrice);
        cols.include(kliiDownpaymentPercentage);
        m.SetColumnsAvailable(cols);
        m.SetColumnVisible(kliiDownpaymentPrice, c.shownColumn == kliiDownpaymentPrice);
        m.SetColumnVisible(kliiDownpaymentPercentage, c.shownColumn == kliiDownpaymentPercentage);
        m.SetLines({c.line});
        EXPECT_EQ(m.Lines()[0].rec.total.value, cents(c.total));
        // The price sum keeps the full amount of the line, 1000.00, where the total holds just the
        // down payment of 300.00.
        EXPECT_EQ(m.Lines()[0].rec.pricesum.value, cents(c.pricesum));
        EXPECT_EQ(m.TotalPrice(), cents(c.total));
    }
}

// Hours of a billing period: minutes ÷ 60 at the user's digits, halves to even.
TEST(InvoiceItemTotals, BillingHoursRoundHalvesToEven)
{
    struct Case { int minutes, digits; double hours; };
    // With 0 digits, 1.5 hours become 2 and 0.5 becomes 0. With one digit, 0.05 becomes 0.0, 0.15
    // becomes 0.2 and 0.75 becomes 0.8.
    const Case cases[] = {{100, 2, 1.67}, {90, 0, 2}, {30, 0, 0}, {3, 1, 0.0}, {9, 1, 0.2}, {45, 1, 0.8}, {0, 2, 0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(KLInvoiceItemBillingHours(c.minutes, c.digits), c.hours) << c.minutes << " / " << c.digits;
}

// Invoice discount or surcharge, prepayment, Swiss rounding.
TEST(InvoiceItemTotals, DiscountSurchargePrepaymentAndSwissRounding)
{
    struct Case {
        const char *name;
        double price, discount;
        Currency prepaid;
        TKLInvoiceOutputType output;
        double totalPrice, discountPrice, withDiscount;
    };
    // A surcharge is a negative discount: −10 % of 100.00 is −10.00, and taking that off gives
    // 110.00. A prepayment leaves the total price alone. Swiss output rounds to the nearest 0.05,
    // already in the total price: 100.02 goes to 100.00 and 100.03 to 100.05.
    const Case cases[] = {
        {"surcharge", 100.00, -10, 0, kliotPrint, 100.00, -10.00, 110.00},
        {"prepayment", 100.00, 0, cents(30), kliotPrint, 100.00, 0, 70.00},
        {"swiss down", 100.02, 0, 0, kliotSwissInvoice, 100.00, 0, 100.00},
        {"swiss up", 100.03, 0, 0, kliotSwissInvoice, 100.05, 0, 100.05},
        {"not swiss", 100.03, 0, 0, kliotPrint, 100.03, 0, 100.03},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A VAT rate of 0 lets the final total be compared directly with the price after discount.
        TKLInvoiceItemListModel m = model({item(c.price, 1, 0)});
        m.SetDiscountPercentage(c.discount);
        m.SetInvoicePaymentPrepaid(c.prepaid);
        m.Setinvoiceoutputtype(c.output);
        EXPECT_EQ(m.TotalPrice(), cents(c.totalPrice));
        EXPECT_EQ(m.TotalDiscountPrice(), cents(c.discountPrice));
        EXPECT_EQ(m.TotalPriceWithDiscount(), cents(c.withDiscount));
        EXPECT_EQ(kind(m, ntiiFooterTotal).total.value, cents(c.withDiscount));
    }
}

// The summary lines stand in their order; the cash-discount line comes and
// goes with its condition, the others stay once made.
TEST(InvoiceItemTotals, SummaryLinesOrderAndCashDiscountText)
{
    TKLInvoiceItemListModel m = model({item(100, 1)});
    m.SetDiscountPercentage(10);
    m.SetInvoicePaymentPrepaid(cents(5));
    m.SetSkontoPercentage(2);
    m.SetSkontoDays(10);
    std::vector<TKLInvoiceItemNodeType> kinds;
    for (const TKLInvoiceItemLine &l : m.Lines())
        kinds.push_back(l.rec.Nodetype);
    // Cash discount stands behind the final total, and the prepayment stands between the VAT and
    // that total.
    const std::vector<TKLInvoiceItemNodeType> expected{ntiiInvoiceItem, ntiiFooter, ntiiTotalDiscount,
                                                       ntiiTotalDiscountSum, ntiiTotalVAT, ntiiPrepaid,
                                                       ntiiFooterTotal, ntiiSkonto};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(kind(m, ntiiSkonto).nodetext, QStringLiteral("2% Skonto bei Zahlung innerhalb 10 Tagen."));
    EXPECT_EQ(kind(m, ntiiPrepaid).nodetext, QStringLiteral("Vorauszahlungen"));
    // Summary lines carry no image, which the index −1 expresses.
    for (const TKLInvoiceItemLine &l : m.Lines())
        if (l.rec.Nodetype != ntiiInvoiceItem)
            EXPECT_EQ(l.rec.nodeimageindex, -1);
    // A whole percentage is printed without decimals, a fractional one with two and a decimal
    // comma.
    m.SetSkontoPercentage(2.5);
    EXPECT_EQ(kind(m, ntiiSkonto).nodetext, QStringLiteral("2,50% Skonto bei Zahlung innerhalb 10 Tagen."));
    // Zero days removes the cash-discount line although its percentage is still 2.5, while the
    // discount line stays at 0 %. That makes one line fewer than before.
    m.SetSkontoDays(0);
    m.SetDiscountPercentage(0);
    EXPECT_EQ(m.CountByNodeType(ntiiSkonto), 0);
    EXPECT_EQ(m.CountByNodeType(ntiiTotalDiscount), 1);
    EXPECT_EQ(m.Lines().size(), expected.size() - 1);
    // Recalculating again adds nothing.
    m.RecalcGroupSum(true);
    EXPECT_EQ(m.Lines().size(), expected.size() - 1);
}

// Without "Preise sichtbar": no summary lines, totals keep their values,
// line amounts are still computed.
TEST(InvoiceItemTotals, WithoutPricesRightNoSummaryLines)
{
    TKLInvoiceItemListModel m = model({item(100, 1)});
    // Proves that 100 was computed while prices were visible, so the unchanged value at the end is
    // known to be the kept one.
    ASSERT_EQ(m.TotalPrice(), cents(100));
    TKLInvoiceItemsEnv env = m.Env();
    env.pricesVisible = false;
    // Cuts off the summary lines from the first calculation and leaves the item line, so a summary
    // line found later would have to be a new one.
    m.Lines().resize(1);
    m.Lines()[0].rec.quantity = 2;
    // Setting the environment computes again: the line goes to 2 × 100 = 200, while the invoice
    // total stays at the earlier 100.
    m.SetEnv(env);
    EXPECT_EQ(m.Lines().size(), 1u);
    EXPECT_EQ(m.Lines()[0].rec.total.value, cents(200));
    EXPECT_EQ(m.TotalPrice(), cents(100));
}

// Subtotal blocks: the lines since the last title or subtotal; an empty
// subtotal after a title takes its name; deleted lines count nowhere.
TEST(InvoiceItemTotals, SubtotalBlocks)
{
    TKLInvoiceItemLine gone = item(1000, 1);
    // Its price of 1000 would stand out at once in the subtotal or in the total.
    gone.rec.nodedeleted = true;
    TKLInvoiceItemListModel m = model({item(10, 1), element(kliiElementTitle, QStringLiteral("Montage")),
                                       item(20, 1), gone, item(30, 2), element(kliiElementSubTotal),
                                       element(kliiElementSubTotal), element(kliiElementText, QStringLiteral("Hinweis")),
                                       item(5, 1), element(kliiElementSubTotal, QStringLiteral("Rest"))});
    // Indices follow the list passed in, with the deleted line at 3, so the first subtotal is at
    // 5, the second at 6 and "Rest" at 9.
    const auto &l = m.Lines();
    EXPECT_EQ(l[5].rec.invoiceitemname, QStringLiteral("Summe Montage"));
    // The block starts at the title: 20 + 2 × 30 = 80. The 10 in front of the title is left out,
    // as is the deleted line.
    EXPECT_EQ(l[5].rec.total.value, cents(80));
    EXPECT_EQ(l[5].rec.vat.value, cents(3.80 + 11.40));
    // Nothing stands between the two subtotals, so the second sums to 0, but it still takes the
    // name from the title.
    EXPECT_EQ(l[6].rec.total.value, 0);
    EXPECT_EQ(l[6].rec.invoiceitemname, QStringLiteral("Summe Montage"));
    EXPECT_EQ(l[9].rec.total.value, cents(5));
    EXPECT_EQ(l[9].rec.invoiceitemname, QStringLiteral("Rest"));
    // 10 + 20 + 60 + 5 = 95: subtotals are not added to the total again.
    EXPECT_EQ(m.TotalPrice(), cents(95));
    // Positions: every live item line, the display number for priced ones.
    EXPECT_EQ(l[2].rec.orderpos_intern, 3);
    EXPECT_EQ(l[2].rec.orderpos_display, 2);
    // The title takes an internal position but no display number, which puts the two counts one
    // apart. The deleted line before this one takes neither.
    EXPECT_EQ(l[4].rec.orderpos_intern, 4);
    EXPECT_EQ(l[4].rec.orderpos_display, 3);
    // Ten lines went in and one is deleted; the summary lines added by the model are not counted.
    EXPECT_EQ(m.Count(), 9);
}

// The open-time block: its lines keep their amounts and add to the grand
// total and "Summe:", except the ones not to be accounted; a grand total
// whose quantity sums to 0 has no unit price.
TEST(InvoiceItemTotals, OpenTimeBlock)
{
    // Builds a line of open time with a fixed amount, so the total need not be worked out from a
    // price. Hours are stored as quantity and again as minutes.
    auto openTime = [](double total, double hours, TKLTimeStampState state) {
        TKLInvoiceItemLine l;
        l.rec.Nodetype = ntiiTimestampTotal;
        l.rec.total.value = cents(total);
        l.rec.quantity = float(hours);
        l.rec.vatpercentage = 19;
        l.rec.daterange_minutesneeded = int(hours * 60);
        l.rec.daterange_timestampstate = state;
        return l;
    };
    struct Case {
        std::vector<TKLInvoiceItemLine> times;
        double grand, sum, unitPrice;
        int count;
    };
    // The unit price is amount by hours: 150 / 2.5 = 60. The 999 not to be accounted drops out
    // with its hour and its count, as 120 / 3 would give 40. In the last row the hours are 0, so
    // the unit price is 0, but the line still counts.
    const Case cases[] = {
        {{openTime(120, 2, kltssAccountNormal), openTime(30, 0.5, kltssAccountNormal)}, 150, 160, 60, 2},
        {{openTime(120, 2, kltssAccountNormal), openTime(999, 1, kltssDontAccount)}, 120, 130, 60, 1},
        {{openTime(0, 0, kltssAccountNormal)}, 0, 10, 0, 1},
    };
    for (const Case &c : cases) {
        TKLInvoiceItemLine grand;
        grand.rec.Nodetype = ntiiTimestampGrandTotal;
        // An outdated amount that the calculation has to replace with the sum of the children.
        grand.rec.total.value = cents(4711);
        grand.children = c.times;
        TKLInvoiceItemListModel m = model({grand, item(10, 1)});
        const TInvoiceItemRec &g = m.Lines()[0].rec;
        EXPECT_EQ(g.total.value, cents(c.grand));
        EXPECT_EQ(g.pricesingle.value, cents(c.unitPrice));
        EXPECT_EQ(g.totalcount, c.count);
        // The item of 10 is added to the accounted time, which makes 160, 130 and 10.
        EXPECT_EQ(m.TotalPrice(), cents(c.sum));
    }
}

// The VAT rate functions over all item lines.
TEST(InvoiceItemTotals, VATRateFunctions)
{
    struct Case { std::vector<double> rates; double common, min, max; };
    // Lines with different rates have no common rate and give 0, as does an empty list. A rate of
    // 0 takes part in the minimum wherever it stands.
    const Case cases[] = {
        {{19, 19}, 19, 19, 19}, {{7, 19}, 0, 7, 19}, {{0, 19, 7}, 0, 7, 19}, {{}, 0, 0, 0}, {{19, 0}, 0, 0, 19},
    };
    for (const Case &c : cases) {
        std::vector<TKLInvoiceItemLine> lines;
        for (double r : c.rates)
            lines.push_back(item(1, 1, r));
        TKLInvoiceItemListModel m = model(lines);
        EXPECT_EQ(m.GetVATPercentageFromInvoiceitems(), c.common);
        EXPECT_EQ(m.GetVATPercentageMinFromInvoiceitems(), c.min);
        EXPECT_EQ(m.GetVATPercentageMaxFromInvoiceitems(), c.max);
    }
}

// The columns: the price columns without "Preise sichtbar", the VAT columns
// with rounding on the total; the print settings follow what is shown.
TEST(InvoiceItemTotals, ColumnsByRightsAndRoundingMode)
{
    TKLInvoiceItemsEnv env;
    env.pricesVisible = false;
    TKLInvoiceItemListModel m(env);
    TqvKLTreeInvoiceItemsColumns all = TqvKLTreeInvoiceItemsColumns::all();
    // Makes every column available, so those found hidden below are hidden by the missing price
    // right.
    m.SetColumnsAvailable(all);
    std::vector<int> hidden;
    for (int c = 0; c < KLInvoiceItemsColumnCount; ++c)
        if (!m.ColumnVisible(TqvKLTreeInvoiceItemsColumn(c)))
            hidden.push_back(c);
    // The numbers are positions in the column enumeration, so a column inserted in front of them
    // shifts this list.
    EXPECT_EQ(hidden, (std::vector<int>{7, 8, 9, 10, 11, 12, 14, 15}));
    // Both answers follow the columns shown: with the price columns hidden, neither a discount nor
    // a down payment is reported.
    EXPECT_FALSE(m.HasDiscount());
    EXPECT_FALSE(m.HasDownpaymentPrice());
    const QStringList params = m.GenerateColumnParams();
    ASSERT_EQ(params.size(), 14);
    EXPECT_EQ(params.first(), QStringLiteral("memItemDateCol_Visible=true"));
    EXPECT_EQ(params.at(9), QStringLiteral("memTotalPriceCol_Visible=false"));
    EXPECT_EQ(params.at(10), QStringLiteral("memVATPercentageCol_Visible=true"));
    env.pricesVisible = true;
    env.roundMode = klivrmRoundTotal;
    // Changes the right and the rounding mode together: the total column returns, while the VAT
    // percentage, visible until now, is hidden by rounding on the total.
    m.SetEnv(env);
    EXPECT_TRUE(m.ColumnVisible(kliiTotal));
    EXPECT_FALSE(m.ColumnVisible(kliiVATPercent));
    // The fourteen settings are joined by line breaks with none at the end, which leaves 13.
    EXPECT_EQ(m.GetPrintColumnSettingsAsString().count(u'\n'), 13);
}

} // namespace
} // namespace kl::test::invoiceitemtotals
