// Products stored into money: four decimals, halves to even, and a range error
// naming the value for NaN, infinity and amounts outside the currency range.

#include "commercemoney.h"

#include "kl_exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace kl {
namespace {

// Checks the conversion of floating-point values into money with four decimals, held as an integer
// count of ten-thousandths. A parameterized table covers the rounding, and plain tests cover
// refused values, the edge of the range and the product of an amount and a factor.
struct MoneyRoundCase {
    double value;
    Currency expected;
};

// GoogleTest finds this through the namespace of the type, so it has to stay next to
// MoneyRoundCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const MoneyRoundCase &c, std::ostream *os)
{
    *os << c.value << " -> " << c.expected;
}

class MoneyFromValueTable : public ::testing::TestWithParam<MoneyRoundCase> {};

TEST_P(MoneyFromValueTable, RoundsToFourDecimalsHalvesToEven)
{
    const MoneyRoundCase c = GetParam();
    EXPECT_EQ(MoneyFromValue(c.value), c.expected) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Cases, MoneyFromValueTable,
                         ::testing::Values(MoneyRoundCase{0.0, 0}, MoneyRoundCase{4.617, 46170},
                                           MoneyRoundCase{24.3, 243000},
                                           // halves go to the even neighbour
                                           MoneyRoundCase{0.00125, 12}, MoneyRoundCase{0.00135, 14},
                                           MoneyRoundCase{1.23445, 12344}, MoneyRoundCase{1.23455, 12346},
                                           MoneyRoundCase{-0.00125, -12}, MoneyRoundCase{-0.00135, -14},
                                           MoneyRoundCase{2.5e-5, 0}, MoneyRoundCase{7.5e-5, 1},
                                           // not a half: the nearer neighbour
                                           MoneyRoundCase{0.000149, 1}, MoneyRoundCase{0.000151, 2},
                                           MoneyRoundCase{-0.000151, -2}, MoneyRoundCase{66.666666, 666667},
                                           MoneyRoundCase{12.49875, 124988}, MoneyRoundCase{99.99 * 0.125, 124988}));

TEST(MoneyFromValue, NanInfinityAndOutOfRangeRaiseRangeErrorNamingTheValue)
{
    struct MoneyBadInput {
        double value;
        const char *shown;
    };
    // The text is matched with its case and sign. 1e15 is refused because it would need 1e19
    // ten-thousandths, more than a signed 64-bit integer holds, and the message must show it in
    // plain digits.
    const MoneyBadInput cases[] = {{std::numeric_limits<double>::quiet_NaN(), "NaN"},
                         {std::numeric_limits<double>::infinity(), "+Inf"},
                         {-std::numeric_limits<double>::infinity(), "-Inf"},
                         {1e15, "1000000000000000"},
                         {-1e15, "-1000000000000000"}};
    for (const MoneyBadInput &b : cases) {
        try {
            MoneyFromValue(b.value);
            // Records the failure and goes on, so the remaining values are still tried.
            ADD_FAILURE() << "no error for " << b.shown;
        } catch (const ERangeError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(b.shown))) << e.message().toStdString();
        }
    }
}

TEST(MoneyFromValue, LargestAmountsInsideTheRangeConvert)
{
    // 9e18 ten-thousandths lies just below the signed 64-bit limit of about 9.22e18, and a double
    // holds this number exactly.
    EXPECT_EQ(MoneyFromValue(900'000'000'000'000.0), Currency(9'000'000'000'000'000'000));
    EXPECT_EQ(MoneyFromValue(-900'000'000'000'000.0), -Currency(9'000'000'000'000'000'000));
}

TEST(MoneyTimes, ProductOfAnAmountAndAFactor)
{
    // Amounts go in as ten-thousandths: 243000 × 0.19 = 46170, which is 4.6170.
    EXPECT_EQ(MoneyTimes(243000, 0.19), 46170);          // 24.30 × 19 %
    EXPECT_EQ(MoneyTimes(999900, 0.125), 124988);        // 12.49875 → even 12.4988
    EXPECT_EQ(MoneyTimes(800000, 50.0 / 60.0), 666667);  // 80.00 × 50/60
    EXPECT_THROW(MoneyTimes(100000, std::nan("")), ERangeError);
    EXPECT_DOUBLE_EQ(MoneyToValue(46170), 4.617);
}

} // namespace
} // namespace kl
