// Values and item text of an invoice item that bills the time entries of a period.

#include "billingperiod.h"

#include "kl_exceptions.h"

#include <gtest/gtest.h>

#include <limits>

namespace kl {
namespace {

// Checks the amounts and the proposed text for an invoice item that bills a period. Each row of
// the parameter table becomes one named test, which fills the input, calculates once and compares
// all results. Separate tests cover a VAT rate that is not a number and the wording of the text.
struct BillingPeriodCase {
    const char *name;
    qint64 minutes;
    Currency netsum;
    int digits;
    double quantity;
    Currency price, vat;
};

// GoogleTest finds this by its name and prints the row's name in messages instead of its raw
// bytes.
void PrintTo(const BillingPeriodCase &c, std::ostream *os) { *os << c.name; }

class BillingPeriodTable : public ::testing::TestWithParam<BillingPeriodCase> {};

TEST_P(BillingPeriodTable, HoursPriceTotalAndVat)
{
    const BillingPeriodCase &c = GetParam();
    TBillingPeriodInput in;
    in.minutes = c.minutes;
    in.netsum = c.netsum;
    in.timesDecimalDigits = c.digits;
    in.defaultVatRate = 19;
    const TBillingPeriodValues v = CalcBillingPeriodValues(in);
    EXPECT_DOUBLE_EQ(v.quantity, c.quantity);
    EXPECT_EQ(v.price, c.price);
    EXPECT_EQ(v.total, c.netsum);
    EXPECT_EQ(v.vat, c.vat);
    EXPECT_DOUBLE_EQ(v.vatpercentage, 19);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BillingPeriodTable,
    ::testing::Values(BillingPeriodCase{"two_and_a_half_hours", 150, 2000000, 2, 2.5, 800000, 380000},
                      BillingPeriodCase{"no_minutes_price_is_net_sum", 0, 2000000, 2, 0, 2000000, 380000},
                      BillingPeriodCase{"price_in_cents", 100, 1000000, 2, 1.67, 598800, 190000},
                      BillingPeriodCase{"hours_round_to_zero", 1, 123456, 0, 0, 123456, 23500},
                      BillingPeriodCase{"whole_hours", 150, 2000000, 0, 3, 666700, 380000}),
    [](const ::testing::TestParamInfo<BillingPeriodCase> &i) { return std::string(i.param.name); });

TEST(BillingPeriodValues, NanVatRateRaisesRangeError)
{
    TBillingPeriodInput in;
    in.minutes = 60;
    in.netsum = 10000;
    in.defaultVatRate = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(CalcBillingPeriodValues(in), ERangeError);
}

TEST(BillingPeriodText, ProposedFromPeriodProjectEntriesTaskAndEmployee)
{
    const QDate may1(2026, 5, 1), may31(2026, 5, 31);
    struct Case {
        TBillingPeriodTextInput in;
        const char *expected;
    };
    // The parts appear as employee, period, project, task. Entry dates step in only when the
    // period has none, and need both ends; with nothing usable the fixed word remains.
    const Case cases[] = {
        {{may1, may31, QStringLiteral("Website"), {}, {}, {}, {}}, "01.05.2026 - 31.05.2026 | Website"},
        {{may1, may1, QStringLiteral("Website"), {}, {}, {}, {}}, "01.05.2026 | Website"},
        {{{}, may31, {}, {}, {}, {}, {}}, "31.05.2026 |"},
        {{{}, {}, QStringLiteral("Website"), {}, {}, {}, {}}, "Website"},
        {{{}, {}, {}, may1, may31, {}, {}}, "01.05.2026 - 31.05.2026"},
        {{{}, {}, {}, may1, {}, {}, {}}, "Abrechnungszeitraum"},
        {{may1, {}, QStringLiteral("Website"), {}, {}, QStringLiteral("Relaunch"), QStringLiteral("Meier, Jörg")},
         "Meier, Jörg | 01.05.2026 | Website | Relaunch"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProposeBillingPeriodText(c.in), QString::fromUtf8(c.expected));
}

} // namespace
} // namespace kl
