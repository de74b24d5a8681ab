// Series numbers from prefix, counter and digits, and the next whole number
// over a list of project numbers.
#include "numberseries.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

struct SeriesCase {
    const char *prefix;
    qint64 counter;
    int digits;
    const char *expected;
};

TEST(NumberSeries, SeriesNumberIsPrefixAndZeroPaddedCounter)
{
    const SeriesCase cases[] = {
        {"RE-", 17, 4, "RE-0017"},
        {"RE-", 12345, 3, "RE-12345"},   // a longer counter is never cut
        {"AN", 5, 0, "AN5"},
        {"", 9, 2, "09"},
        {"R/", 0, 3, "R/000"},
        {"Ü-", 1000, 4, "Ü-1000"},
    };
    for (const SeriesCase &c : cases) {
        EXPECT_EQ(KLFormatSeriesNumber(QString::fromUtf8(c.prefix), c.counter, c.digits), QString::fromUtf8(c.expected))
            << c.prefix << " " << c.counter << " " << c.digits;
    }
}

struct WholeNumberCase {
    QStringList values;
    const char *expected;
};

TEST(NumberSeries, NextWholeNumberTakesTheNumericMaximumOfWholeNumbersOnly)
{
    const WholeNumberCase cases[] = {
        {{"7", "12", "A-3"}, "13"},
        {{"9", "10"}, "11"},                       // numeric, not text order
        {{"0099", "100"}, "101"},                  // leading zeros
        {{"A-3", "P-10", "12a", " 5", "5 ", "+5", "-", "", "1.5", "1e3"}, "1"},
        {{}, "1"},
        {{"-5", "-12"}, "-4"},
        {{"-1"}, "0"},
        {{"-0"}, "1"},
        {{"-3", "2"}, "3"},
        {{"999"}, "1000"},
        {{"123456789012345678901234"}, "123456789012345678901235"},   // beyond 64 bits
        {{"99999999999999999999", "5"}, "100000000000000000000"},
        {{"٣"}, "1"},                              // only the digits 0 to 9
    };
    for (const WholeNumberCase &c : cases)
        EXPECT_EQ(KLNextWholeNumberText(c.values), QString::fromUtf8(c.expected)) << c.values.join(u'|').toStdString();
}

} // namespace
