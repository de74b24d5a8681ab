// The day-totals list's face on each server: the header, the cell texts of
// the read rows in both display modes, the status filter that hides rows the
// footer still sums, the print data set of the selected or of all days and
// the user settings that come back with the next list.
// (The tests that make widgets: wttotalslist_display_uidbtest.cpp.)

#include "wttotalslist_display_dbfixture.h"

#include <gtest/gtest.h>

namespace kl::test {

TEST_F(WTTotalsDisplayDb, HintOfADayListsItsStampPairs)
{
    // E's stamped day 09.03.2026: 08:00-12:00, pause 12:00-12:30, 12:30-16:30
    TWorktimetotalRec day;
    day.Nodetype = ntwttWorktimetotal;
    day.user_nr = kE;
    day.itemdate = wttAt(2026, 3, 9);
    day.timestampcount = 4;
    const QString stamps = WTTotalsDayStampsText(day);
    EXPECT_TRUE(stamps.contains(QStringLiteral("08:00 - 12:00"))) << stamps.toStdString();
    EXPECT_TRUE(stamps.contains(QStringLiteral("12:30 - 16:30"))) << stamps.toStdString();
    TWTTotalsDisplayContext ctx;
    ctx.now = wttAt(2026, 3, 10, 10);
    EXPECT_TRUE(WTTotalsHint(day, wtwttComment, ctx, stamps).endsWith(stamps));
    // a day without stamps and a row without employee read nothing
    day.itemdate = wttAt(2026, 3, 5);
    EXPECT_FALSE(WTTotalsDayStampsText(day).contains(u':'));
    day.user_nr.clear();
    EXPECT_EQ(WTTotalsDayStampsText(day), QString());
}

} // namespace kl::test
