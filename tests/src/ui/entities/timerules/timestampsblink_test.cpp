// Which row of the time-entry list blinks and when it is repainted: the row
// of the current user's running entry, found by its key, the one before it
// stopped, nothing without the user's blink setting.

#include "kl_qstringprint.h"
#include "timestamps_testrows.h"
#include "timestampsblink.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Entries 1 to 3 start at 08:00, 09:00 and 10:00 on the same day. They are grouped by project, so
// a row's index need not follow from its entry number and the tests look it up by key.
TKLTimestampsList blinkList()
{
    std::vector<TKLTimestampRow> rows;
    for (int n = 1; n <= 3; ++n) {
        TKLTimestampRow r = tsRow(n);
        r.FromTime = EncodeDateTime(2024, 3, 14, 7 + n, 0, 0);
        r.TillTime = EncodeDateTime(2024, 3, 14, 7 + n, 30, 0);
        rows.push_back(r);
    }
    // An end of 0 leaves entry 3 without an end, as a running entry has.
    rows.back().TillTime = 0;
    return tsListOf(rows, klgbtsProject);
}

TEST(TimestampBlinker, TheRowOfTheRunningEntryBlinksAndIsRepaintedOnEveryPoll)
{
    TKLTimestampsList list = blinkList();
    TKLTimestampBlinker blinker;
    const int running = list.nodes.findByNr(tsEntryKey(3));
    ASSERT_GE(running, 0);
    // The second poll must give the same answer as the first: the row is due for repainting again,
    // and since the entry has not changed, no row is reported as stopped.
    for (int poll = 0; poll < 2; ++poll) {
        const TKLTimestampBlinker::TCheck check = blinker.Check(list.nodes, true, tsEntryKey(3).toLower());
        EXPECT_TRUE(check.running);
        EXPECT_EQ(check.repaint, running);
        EXPECT_EQ(check.stopped, -1);
    }
    EXPECT_TRUE(list.nodes[running].nodeblinking);
    // Counts over all nodes, so that a flag on a group row or a second entry would show.
    int flagged = 0;
    for (const TKLTimestampNode &n : list.nodes.nodes)
        flagged += n.data.nodeblinking ? 1 : 0;
    EXPECT_EQ(flagged, 1);
}

TEST(TimestampBlinker, AnotherRunningEntryTakesOverAndTheOldRowIsRepaintedOnce)
{
    TKLTimestampsList list = blinkList();
    TKLTimestampBlinker blinker;
    blinker.Check(list.nodes, true, tsEntryKey(3));
    const int before = list.nodes.findByNr(tsEntryKey(3));
    const int after = list.nodes.findByNr(tsEntryKey(1));
    // Entry 1 has an end time and blinks all the same: the key passed in decides, not the row's
    // times. One call reports both the new row and the one to repaint without blinking.
    TKLTimestampBlinker::TCheck check = blinker.Check(list.nodes, true, tsEntryKey(1));
    EXPECT_EQ(check.repaint, after);
    EXPECT_EQ(check.stopped, before);
    EXPECT_FALSE(list.nodes[before].nodeblinking);
    EXPECT_TRUE(list.nodes[after].nodeblinking);
    // the running entry stopped: nothing blinks, the last row once more
    check = blinker.Check(list.nodes, true, QString());
    EXPECT_FALSE(check.running);
    EXPECT_EQ(check.repaint, -1);
    EXPECT_EQ(check.stopped, after);
    EXPECT_FALSE(list.nodes[after].nodeblinking);
    // The stopped row was handed out by the call before, so it is not reported a second time.
    EXPECT_EQ(blinker.Check(list.nodes, true, QString()).stopped, -1);
}

TEST(TimestampBlinker, NothingBlinksWithoutTheSettingOrWhenTheEntryIsNotListed)
{
    TKLTimestampsList list = blinkList();
    TKLTimestampBlinker blinker;
    // The key is in the list here, so only the switched-off setting keeps the row from blinking.
    const TKLTimestampBlinker::TCheck off = blinker.Check(list.nodes, false, tsEntryKey(3));
    EXPECT_FALSE(off.running);
    EXPECT_EQ(off.repaint, -1);
    EXPECT_FALSE(list.nodes[list.nodes.findByNr(tsEntryKey(3))].nodeblinking);
    // The reverse case: the setting is on, but the list holds only entries 1 to 3.
    const TKLTimestampBlinker::TCheck missing = blinker.Check(list.nodes, true, tsEntryKey(9));
    EXPECT_FALSE(missing.running);
    EXPECT_EQ(missing.repaint, -1);
    // a removed row no longer blinks
    blinker.Check(list.nodes, true, tsEntryKey(2));
    // The index is taken before the removal, while entry 2 is still the blinking row; the next
    // check must not rely on that remembered row.
    const int removed = list.nodes.findByNr(tsEntryKey(2));
    list.nodes.remove(removed);
    EXPECT_FALSE(blinker.Check(list.nodes, true, tsEntryKey(2)).running);
}

} // namespace
} // namespace kl::test
