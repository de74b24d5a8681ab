// Invoice row amounts (discount, skonto, grand total, remaining), the computed
// invoice states, and the group and footer sums of the invoice list.

#include "invoiceamounts.h"

#include "kl_clock.h"
#include "kl_exceptions.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <limits>
#include <memory>

namespace kl {
namespace {

// Invoice figures and flat vectors of sum nodes are built by hand, run through CalcInvoiceAmounts,
// InvoiceStateOf and RecalcGroupSum, and compared with amounts worked out in advance. A node's
// parent is the index of its group in the same vector, -1 at the root, so the order of insertion
// fixes both the parent numbers and the running order. RecalcGroupSum writes its results into the
// nodes, which is why the sums are read after the call. This date is passed in as today, except in
// the last test, which sets the process clock to the same day instead.
const QDate kInvoiceToday(2026, 6, 10);
// The tests only compare these ids, so what matters is that the two differ from each other.
constexpr int kInvoiceEuro = 1031;
constexpr int kInvoiceDollar = 1033;

// Money is an integer count of ten-thousandths, so 12.4988 becomes 124988. The cast cuts toward
// zero; adding half a unit with the sign of the value first turns that into rounding to the
// nearest unit, also for negative amounts.
Currency InvMoney(double v) { return static_cast<Currency>(v * 10000.0 + (v < 0 ? -0.5 : 0.5)); }

TEST(InvoiceAmounts, DiscountAtFourDecimalsAndSkontoInCents)
{
    TInvoiceFigures f;
    f.total = InvMoney(99.99);
    f.vat = InvMoney(16.6257);
    f.payment_received = InvMoney(50.00);
    f.discountpercentage = 12.5;
    f.skontopercentage = 2;
    const TInvoiceAmounts a = CalcInvoiceAmounts(f);
    EXPECT_EQ(a.discount, InvMoney(12.4988)); // 12.49875, the tie to the even digit
    EXPECT_EQ(a.skonto, InvMoney(1.75));      // 2 % of 87.4912 = 1.749824
    // The discount is not taken off again here: 99.99 + 16.6257 = 116.6157, rounded to cents. The
    // remaining 66.62 starts from this rounded figure, less the 50.00 received.
    EXPECT_EQ(a.grandtotal, InvMoney(116.62)); // 116.6157 in cents
    EXPECT_EQ(a.payment_remaining, InvMoney(66.62));
}

TEST(InvoiceAmounts, RatesApplyToTheTotalBeforeDiscountWhenStored)
{
    TInvoiceFigures f;
    // With this field filled, it is the base for the discount rate, and total counts as already
    // reduced. The test above leaves it unset, and there the rate applies to total itself.
    f.totalbeforediscount = InvMoney(100.00);
    f.total = InvMoney(90.00); // stored net of the discount
    f.vat = InvMoney(17.10);
    f.discountpercentage = 10;
    f.skontopercentage = 3;
    const TInvoiceAmounts a = CalcInvoiceAmounts(f);
    EXPECT_EQ(InvoiceDiscountBase(f), InvMoney(100.00));
    EXPECT_EQ(a.discount, InvMoney(10.00));
    EXPECT_EQ(a.skonto, InvMoney(2.70)); // 3 % of 90.00, not of 81.00
    EXPECT_EQ(a.grandtotal, InvMoney(107.10));
    EXPECT_EQ(InvoiceAmountDue(f), InvMoney(107.10));
}

TEST(InvoiceAmounts, NanRateAndAmountsOutOfRangeRaiseRangeError)
{
    TInvoiceFigures f;
    f.total = InvMoney(100);
    f.discountpercentage = std::numeric_limits<double>::quiet_NaN();
    // EXPECT_THROW would check only the type; catching by hand also lets the message be checked
    // for the word NaN.
    try {
        CalcInvoiceAmounts(f);
        ADD_FAILURE() << "no error for a NaN rate";
    } catch (const ERangeError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NaN"))) << e.message().toStdString();
    }
    TInvoiceFigures big;
    // Both amounts fit on their own, but their sum lies 5 units past the largest Currency value,
    // so the addition must raise instead of wrapping around.
    big.total = std::numeric_limits<Currency>::max() - 5;
    big.vat = 10;
    EXPECT_THROW(CalcInvoiceAmounts(big), ERangeError);
}

struct InvoiceStateCase {
    // Also used as the suffix of the generated test name, so it must be unique and hold only
    // letters, digits and underscores.
    const char *name;
    double totalbeforediscount, total, vat, prepaid, discount, received;
    // Input: whether a payment date is set. The similarly named paid below is the expected result,
    // and the two differ when a dated payment is too small.
    bool payed;
    // A null date means no due date; such an invoice can be open but is not due.
    QDate due;
    bool paid, open, isDue;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name on failure instead
// of the raw bytes of the struct.
void PrintTo(const InvoiceStateCase &c, std::ostream *os) { *os << c.name; }

class InvoiceStateTable : public ::testing::TestWithParam<InvoiceStateCase> {};

// Paid needs both a payment date and the full amount. With 90 + 17.10 to pay, 107.10 is enough and
// 107.09 leaves the invoice open, while 119 received without a date also stays open. The due date
// counts from the day itself: 10 June is due, 11 June is not.
TEST_P(InvoiceStateTable, PaidWhenTheAmountDueAsPrintedIsReceived)
{
    const InvoiceStateCase c = GetParam();
    TInvoiceFigures f;
    f.totalbeforediscount = InvMoney(c.totalbeforediscount);
    f.total = InvMoney(c.total);
    f.vat = InvMoney(c.vat);
    f.payment_prepaid = InvMoney(c.prepaid);
    f.discountpercentage = c.discount;
    f.payment_received = InvMoney(c.received);
    if (c.payed)
        f.date_payed = QDate(2026, 6, 1);
    f.date_due = c.due;
    const TInvoiceState s = InvoiceStateOf(f, kInvoiceToday);
    EXPECT_FALSE(s.cancelled);
    EXPECT_EQ(s.paid, c.paid);
    EXPECT_EQ(s.open, c.open);
    EXPECT_EQ(s.due, c.isDue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvoiceStateTable,
    ::testing::Values(
        InvoiceStateCase{"net_received_vat_owed", 0, 100, 19, 0, 0, 100, true, {}, false, true, false},
        InvoiceStateCase{"gross_received", 0, 100, 19, 0, 0, 119, true, {}, true, false, false},
        InvoiceStateCase{"discount_from_total_before", 100, 90, 17.10, 0, 10, 107.10, true, {}, true, false, false},
        InvoiceStateCase{"discount_one_cent_short", 100, 90, 17.10, 0, 10, 107.09, true, {}, false, true, false},
        InvoiceStateCase{"prepaid_deducted", 100, 50, 19, 50, 0, 69, true, {}, true, false, false},
        InvoiceStateCase{"without_payment_date", 0, 100, 19, 0, 0, 119, false, {}, false, true, false},
        InvoiceStateCase{"open_due_today", 0, 100, 19, 0, 0, 0, false, QDate(2026, 6, 10), false, true, true},
        InvoiceStateCase{"open_due_tomorrow", 0, 100, 19, 0, 0, 0, false, QDate(2026, 6, 11), false, true, false},
        InvoiceStateCase{"paid_past_due", 0, 100, 19, 0, 0, 119, true, QDate(2026, 5, 1), true, false, false},
        InvoiceStateCase{"underpaid_past_due", 0, 100, 19, 0, 0, 100, true, QDate(2026, 5, 1), false, true, true}),
    [](const ::testing::TestParamInfo<InvoiceStateCase> &i) { return std::string(i.param.name); });

TEST(InvoiceState, CancelledIsNeitherOpenPaidNorDue)
{
    TInvoiceFigures f;
    f.total = InvMoney(100);
    // This date has passed and nothing was received, so without the cancellation the invoice would
    // be open and due.
    f.date_due = QDate(2026, 6, 1);
    f.date_canceled = QDate(2026, 6, 2);
    const TInvoiceState s = InvoiceStateOf(f, kInvoiceToday);
    EXPECT_TRUE(s.cancelled);
    EXPECT_FALSE(s.open || s.paid || s.due);
}

TInvoiceSumNode InvGroup(int parent = -1, int lcid = 0)
{
    TInvoiceSumNode n;
    n.kind = TInvoiceSumNodeKind::Group;
    n.parent = parent;
    n.currency_lcid = lcid;
    // stale values from an earlier pass must be cleared
    n.sums.total = InvMoney(999);
    n.sums.totalcount = 7;
    // Starts as false so that a true afterwards proves the pass has reset the flag.
    n.issamecurrency = false;
    return n;
}

// The kind stays at its default, which the sums treat as an invoice row. The dates are left null,
// so a test sets just those it needs.
TInvoiceSumNode InvRow(int parent, double total, double vat, double received, int lcid = kInvoiceEuro)
{
    TInvoiceSumNode n;
    n.parent = parent;
    n.currency_lcid = lcid;
    n.figures.total = InvMoney(total);
    n.figures.vat = InvMoney(vat);
    n.figures.payment_received = InvMoney(received);
    return n;
}

TInvoiceSumNode InvFooter()
{
    TInvoiceSumNode n;
    n.kind = TInvoiceSumNodeKind::Footer;
    // A leftover value: if the pass added to it instead of starting from zero, the VAT of 66.50 in
    // the next test would come out as 71.50.
    n.sums.vat = InvMoney(5);
    return n;
}

TEST(InvoiceGroupSum, ClientGroupSumsLiveRowsAndCountsTheDueOnes)
{
    std::vector<TInvoiceSumNode> nodes;
    nodes.push_back(InvGroup());                      // 0 client "Müller"
    nodes.push_back(InvRow(0, 100, 19, 0));           // 1 open, due today
    nodes.back().figures.date_due = kInvoiceToday;
    nodes.push_back(InvRow(0, 200, 38, 238));         // 2 paid, due date passed
    nodes.back().figures.date_payed = QDate(2026, 6, 5);
    nodes.back().figures.date_due = QDate(2026, 6, 1);
    nodes.back().figures.discountpercentage = 10;
    // 10 % of 222.2222 is 22.22222, kept as 22.2222 at four decimals. It is the only discount in
    // the group, so it reappears unchanged in the group sum.
    nodes.back().figures.totalbeforediscount = InvMoney(222.2222);
    nodes.push_back(InvRow(0, 1000, 190, 0));         // 3 cancelled
    nodes.back().figures.date_canceled = QDate(2026, 6, 3);
    nodes.back().figures.date_due = QDate(2026, 6, 1);
    nodes.push_back(InvRow(0, 50, 9.50, 10, kInvoiceEuro));  // 4 open, due tomorrow
    nodes.back().figures.date_due = QDate(2026, 6, 11);
    nodes.push_back(InvFooter());                     // 5
    RecalcGroupSum(nodes, kInvoiceToday);

    const TInvoiceSums &g = nodes[0].sums;
    EXPECT_EQ(g.total, InvMoney(350));
    EXPECT_EQ(g.vat, InvMoney(66.50));
    EXPECT_EQ(g.discount, InvMoney(22.2222));
    EXPECT_EQ(g.payment_received, InvMoney(248));
    // Row by row: 119 still open, 0 for the paid invoice, and 59.50 less the 10 received. The
    // cancelled 1190 is left out.
    EXPECT_EQ(g.payment_remaining, InvMoney(119 + 0 + 49.50));
    EXPECT_EQ(g.totalcount, 3);
    // Row 2 is past its due date but paid, row 3 is cancelled and row 4 is due tomorrow, which
    // leaves row 1.
    EXPECT_EQ(g.duecount, 1);
    EXPECT_TRUE(nodes[0].issamecurrency);
    EXPECT_EQ(nodes[0].currency_lcid, kInvoiceEuro);

    const TInvoiceSumNode &footer = nodes[5];
    EXPECT_EQ(footer.sums.total, InvMoney(350));
    EXPECT_EQ(footer.sums.vat, InvMoney(66.50));
    EXPECT_EQ(footer.sums.payment_remaining, g.payment_remaining);
    EXPECT_TRUE(footer.issamecurrency);
    EXPECT_EQ(footer.currency_lcid, kInvoiceEuro);
}

TEST(InvoiceGroupSum, OnlyACancelledRowLeavesGroupAndFooterAtZero)
{
    std::vector<TInvoiceSumNode> nodes{InvGroup(), InvRow(0, 100, 19, 0), InvFooter()};
    nodes[1].figures.date_canceled = QDate(2026, 6, 3);
    RecalcGroupSum(nodes, kInvoiceToday);
    EXPECT_EQ(nodes[0].sums.total, 0);
    EXPECT_EQ(nodes[0].sums.totalcount, 0);
    // The flag was false before the pass, so a group with no counted row ends up as having one
    // currency.
    EXPECT_TRUE(nodes[0].issamecurrency);
    EXPECT_EQ(nodes[2].sums.vat, 0);
    EXPECT_EQ(nodes[2].sums.total, 0);
}

TEST(InvoiceGroupSum, SecondCurrencyClearsTheFooterFlagAndStopsItsSums)
{
    std::vector<TInvoiceSumNode> nodes;
    nodes.push_back(InvGroup());                        // 0
    nodes.push_back(InvRow(0, 100, 19, 0, kInvoiceEuro));      // 1
    nodes.push_back(InvRow(0, 10, 1.90, 0, kInvoiceDollar));   // 2 second symbol
    nodes.push_back(InvGroup());                        // 3
    nodes.push_back(InvRow(3, 40, 7.60, 0, kInvoiceEuro));     // 4 after the switch
    nodes.push_back(InvFooter());                       // 5
    RecalcGroupSum(nodes, kInvoiceToday);

    EXPECT_FALSE(nodes[0].issamecurrency);
    EXPECT_EQ(nodes[0].sums.total, InvMoney(110)); // the group still adds both
    // Each group judges only its own rows, so the dollar row in the first group does not affect
    // this one.
    EXPECT_TRUE(nodes[3].issamecurrency);
    EXPECT_EQ(nodes[3].sums.total, InvMoney(40));
    EXPECT_FALSE(nodes[5].issamecurrency);
    // Once the currencies differ the footer stays stopped: the later 40 in the first currency is
    // not added either, so the result is 100 and not 140.
    EXPECT_EQ(nodes[5].sums.total, InvMoney(100)); // only what came before the second currency
    EXPECT_EQ(nodes[5].currency_lcid, kInvoiceEuro);
}

TEST(InvoiceGroupSum, SumsGoToTheDirectParentOnly)
{
    // client group above a base-invoice group, a root-level invoice, no footer
    std::vector<TInvoiceSumNode> nodes{InvGroup(), InvGroup(0), InvRow(1, 80, 15.20, 0), InvRow(-1, 5, 0.95, 0)};
    RecalcGroupSum(nodes, kInvoiceToday);
    // The 80 goes to the inner group at index 1 and is not passed up to its parent. The row with
    // parent -1 belongs to no group, and a list without a footer is accepted.
    EXPECT_EQ(nodes[0].sums.total, 0);
    EXPECT_EQ(nodes[0].sums.totalcount, 0);
    EXPECT_EQ(nodes[1].sums.total, InvMoney(80));
    EXPECT_EQ(nodes[1].sums.totalcount, 1);
}

TEST(InvoiceGroupSum, SumOutsideTheMoneyRangeAndBadParentRaise)
{
    std::vector<TInvoiceSumNode> nodes{InvGroup(), InvRow(0, 0, 0, 0), InvRow(0, 0, 0, 0)};
    // Each half fits, but the largest value is odd, so twice its rounded-down half plus one is
    // exactly one unit too many. The error therefore comes from the sum and not from a single row.
    nodes[1].figures.total = nodes[2].figures.total = std::numeric_limits<Currency>::max() / 2 + 1;
    EXPECT_THROW(RecalcGroupSum(nodes, kInvoiceToday), ERangeError);
    // Index 4 does not exist in a vector of one node; the pass must raise instead of writing
    // outside the vector.
    std::vector<TInvoiceSumNode> orphan{InvRow(4, 1, 0, 0)};
    EXPECT_THROW(RecalcGroupSum(orphan, kInvoiceToday), ERangeError);
}

TEST(InvoiceGroupSum, TodayComesFromTheProcessClock)
{
    // 10.06.2026 10:00 (tests run in Berlin time); an invoice due today is due, one due tomorrow not
    ScopedClock clock(std::make_shared<FixedClock>(QDateTime(QDate(2026, 6, 10), QTime(10, 0), QTimeZone::systemTimeZone())));
    std::vector<TInvoiceSumNode> nodes{InvGroup(), InvRow(0, 100, 19, 0), InvRow(0, 10, 1.9, 0)};
    nodes[1].figures.date_due = QDate(2026, 6, 10);
    nodes[2].figures.date_due = QDate(2026, 6, 11);
    // Called without a date, this takes today from the clock set above. That clock stays in force
    // until the end of the test, so the two state calls below see the same day.
    RecalcGroupSum(nodes);
    EXPECT_EQ(nodes[0].sums.duecount, 1);
    EXPECT_TRUE(InvoiceStateOf(nodes[1].figures).due);
    EXPECT_FALSE(InvoiceStateOf(nodes[2].figures).due);
}

} // namespace
} // namespace kl
