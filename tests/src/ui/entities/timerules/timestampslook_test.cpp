// The look of the time-entry list's cells: the order in which the marks of a
// row win, groups and footer, and the backgrounds of running and billed rows.

#include "kl_qstringprint.h"
#include "timestamps_testrows.h"
#include "timestampslook.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// A finished entry of one hour that carries no mark. Tests copy it and set one thing, so that a
// changed look can be traced to that field.
TTimestampRec lookRow()
{
    TTimestampRec r;
    r.nodetype = nttsTimestamp;
    r.FromTime = EncodeDateTime(2024, 3, 14, 8, 0, 0);
    r.TillTime = EncodeDateTime(2024, 3, 14, 9, 0, 0);
    r.MinutesNeeded = 60;
    r.Accountmode = klamInternalAndExternal;
    return r;
}

TEST(TimestampCellLook, LaterMarksOfARowWinOverEarlierOnes)
{
    // The next rows are copies of one another: the cancelled row is still archived, and the one
    // not to bill is also cancelled and archived. Only with the marks piled up can a case show
    // which one wins.
    TTimestampRec archived = lookRow();
    archived.bookingarchive_nr = kTsArchive;
    TTimestampRec cancelled = archived;
    cancelled.storniert = EncodeDateTime(2024, 3, 14, 12, 0, 0);
    TTimestampRec dontAccount = cancelled;
    dontAccount.timestampstate = kltssDontAccount;
    // From the 14th to the 16th is two calendar days and turns the date red. The copy below ends
    // on the 15th, one day later, and stays plain, so work past midnight is not flagged.
    TTimestampRec twoDays = lookRow();
    twoDays.TillTime = EncodeDateTime(2024, 3, 16, 1, 0, 0);
    twoDays.MinutesNeeded = 660;
    TTimestampRec overMidnight = twoDays;
    overMidnight.TillTime = EncodeDateTime(2024, 3, 15, 2, 0, 0);
    TTimestampRec negative = lookRow();
    negative.MinutesNeeded = -5;
    // A later mark replaces the colour but not the rest: the row not to bill turns gray and keeps
    // the strike-out of its cancellation. Selection changes the cancelled colour from silver to
    // gray. The running entry is bold in both columns tried but gets a colour just in the hours.
    const struct {
        const char *name;
        TTimestampRec row;
        int column;
        bool active;
        bool selected;
        bool bold, strike, hasColor;
        TColor color;
    } cases[] = {
        {"plain", lookRow(), kltciComment, false, false, false, false, false, 0},
        {"archived", archived, kltciComment, false, false, false, false, true, KLTimestampNavy},
        {"cancelled over archived", cancelled, kltciComment, false, false, false, true, true, KLTimestampSilver},
        {"cancelled, selected", cancelled, kltciComment, false, true, false, true, true, KLTimestampGray},
        {"not to bill over cancelled", dontAccount, kltciComment, false, false, false, true, true, KLTimestampGray},
        {"own running entry", lookRow(), kltciComment, true, false, true, false, false, 0},
        {"own running entry, hours", lookRow(), kltciMinutes, true, false, true, false, true, KLTimestampGray},
        {"ends two days later", twoDays, kltciDate, false, false, false, false, true, KLTimestampRed},
        {"ends the next day", overMidnight, kltciDate, false, false, false, false, false, 0},
        {"negative hours", negative, kltciMinutes, false, false, false, false, true, KLTimestampRed},
    };
    for (const auto &c : cases) {
        const TKLTimestampCellLook look = KLTimestampCellLook(c.row, c.column, c.active, c.selected);
        EXPECT_EQ(look.bold, c.bold) << c.name;
        EXPECT_EQ(look.strikeOut, c.strike) << c.name;
        EXPECT_EQ(look.hasColor, c.hasColor) << c.name;
        // Without a colour the 0 in the table is a filler, so the colour is left unchecked.
        if (c.hasColor) {
            EXPECT_EQ(look.color, c.color) << c.name;
        }
    }
}

TEST(TimestampCellLook, GroupsAreBoldNavyAndTheFooterBoldGray)
{
    // The node type is enough for groups and footer; no times or states are needed.
    TTimestampRec group;
    group.nodetype = nttsProjekt;
    TTimestampRec footer;
    footer.nodetype = nttsTimestampTotal;
    const TKLTimestampCellLook g = KLTimestampCellLook(group, kltciDate, false, false);
    const TKLTimestampCellLook f = KLTimestampCellLook(footer, kltciDate, false, false);
    EXPECT_TRUE(g.bold);
    EXPECT_EQ(g.color, KLTimestampNavy);
    EXPECT_TRUE(f.bold);
    EXPECT_EQ(f.color, KLTimestampGray);
}

TEST(TimestampRowBackground, RunningRowsAreBlueAndBilledOnesGreen)
{
    TTimestampRec running = lookRow();
    // An end time of zero is what makes an entry running.
    running.TillTime = 0;
    TTimestampRec billedRunning = running;
    billedRunning.timestampstate = kltssIsAccounted;
    TTimestampRec cancelledRunning = running;
    cancelledRunning.storniert = EncodeDateTime(2024, 3, 14, 12, 0, 0);
    EXPECT_EQ(KLTimestampRowBackground(running), TKLTimestampRowBackground::Running);
    // The billed state wins over running, although the end is still zero.
    EXPECT_EQ(KLTimestampRowBackground(billedRunning), TKLTimestampRowBackground::Accounted);
    // Cancelling takes the running background away and puts no other in its place.
    EXPECT_EQ(KLTimestampRowBackground(cancelledRunning), TKLTimestampRowBackground::None);
    EXPECT_EQ(KLTimestampRowBackground(lookRow()), TKLTimestampRowBackground::None);
}

} // namespace
} // namespace kl::test
