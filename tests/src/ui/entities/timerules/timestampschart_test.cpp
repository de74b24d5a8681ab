// The values of the time-entry list's pie: which group nodes give a slice,
// hours or prices, and no slice of nothing.

#include "kl_qstringprint.h"
#include "timestamps_testrows.h"
#include "timestampschart.h"
#include "timestampsreader.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Gives 60 minutes on 13.03. and 7 + 30 on 14.03., or by user 67 and 30, in both cases 97 in all.
// The row of 13.03. comes first in the result, and the money test relies on that when it changes
// rows[0].
std::vector<TKLTimestampRow> twoUsersOnTwoDays()
{
    TKLTimestampRow a = tsRow(1), b = tsRow(2), c = tsRow(3);
    b.FromTime = EncodeDateTime(2024, 3, 13, 8, 0, 0);
    b.TillTime = EncodeDateTime(2024, 3, 13, 9, 0, 0);
    b.itemdate = EncodeDate(2024, 3, 13);
    b.MinutesNeeded = 60;
    c.user_nr = kTsUserB;
    c.firstname = QStringLiteral("Bernd");
    c.lastname = QStringLiteral("Bauer");
    c.MinutesNeeded = 30;
    return {b, a, c};
}

TEST(TimestampChart, WithTheUserLevelEachUserIsASliceOfHisHours)
{
    const TKLTimestampsList list = tsListOf(twoUsersOnTwoDays(), klgbtsDate, true);
    const auto values = KLTimestampChartValues(list.nodes, true, false, false);
    ASSERT_EQ(values.size(), 2u);
    // The day groups below the users give no slices. They hold the same minutes again, and with
    // them the sum would be twice as large.
    EXPECT_DOUBLE_EQ(values[0].value + values[1].value, 97 / 60.0);
}

// The two days give 60 and 37 minutes. The footer holds the sum of both, so a slice for it would
// count everything a second time.
TEST(TimestampChart, WithoutTheUserLevelEveryGroupButTheFooterIsASlice)
{
    const TKLTimestampsList list = tsListOf(twoUsersOnTwoDays(), klgbtsDate, false);
    const auto values = KLTimestampChartValues(list.nodes, false, false, false);
    ASSERT_EQ(values.size(), 2u);
    double sum = 0;
    for (const auto &v : values) {
        EXPECT_FALSE(v.caption.isEmpty());
        sum += v.value;
    }
    EXPECT_DOUBLE_EQ(sum, 97 / 60.0);
}

TEST(TimestampChart, MoneyTakesTheExternalPriceAndLeavesOutGroupsWithoutOne)
{
    std::vector<TKLTimestampRow> rows = twoUsersOnTwoDays();
    // Takes the external price away from 13.03., whose group then gives no slice at all instead of
    // one with the value 0.
    rows[0].accountmode = 1;   // internal only: no external price
    const TKLTimestampsList list = tsListOf(rows, klgbtsDate, false);
    const auto values = KLTimestampChartValues(list.nodes, false, false, true);
    ASSERT_EQ(values.size(), 1u);
    // 7 and 30 minutes at 100,00 per 15 minutes
    EXPECT_NEAR(values[0].value, 246.6667, 0.0001);
}

TEST(TimestampChart, AListWithoutGroupsGivesNoSlice)
{
    // The list still holds its three entries, but slices come from group nodes only.
    const TKLTimestampsList list = tsListOf(twoUsersOnTwoDays(), klgbtsNone, false);
    EXPECT_TRUE(KLTimestampChartValues(list.nodes, false, false, false).empty());
}

} // namespace
} // namespace kl::test
