// What the time-entry list paints beside the texts: the pictures of rows,
// groups and the start/stop column, the tints, the markers of contiguous and
// overlapping entries, the corner mark, the column-menu arrow and the height
// of multi-line rows.

#include "kl_qstringprint.h"
#include "timestamps_testrows.h"
#include "timestampsmarks.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// The key comes from the start time, 8:00 giving 800 and 10:01 giving 1001, so rows with different
// starts have different keys. All rows share the user, project and day, and a test overrides what
// it needs to differ.
TTimestampRec markRow(int fromHour, int fromMinute, int tillHour, int tillMinute)
{
    TTimestampRec r;
    r.nodetype = nttsTimestamp;
    r.times_nr = tsEntryKey(fromHour * 100 + fromMinute);
    r.user_nr = kTsUserA;
    r.project_nr = kTsProject;
    r.todo_nr = kTsNone;
    r.nodeimageindex = 42;
    r.FromTime = EncodeDateTime(2024, 3, 14, fromHour, fromMinute, 0);
    r.TillTime = EncodeDateTime(2024, 3, 14, tillHour, tillMinute, 0);
    return r;
}

// Shortens the expected pictures that come from the Gui list; those of the project tree are
// written out.
TKLTimestampImage gui(int index) { return {TKLTimestampImageList::Gui, index}; }

TEST(TimestampCellImage, TheRunningEntryBlinksWithTheTickCountAndOnlyWithTheSettingAndItsFlag)
{
    TTimestampRec running = markRow(8, 0, 0, 0);
    // Hour 0 passed above still gives a real date at midnight. The end has to be set to zero for
    // the row to count as running.
    running.TillTime = 0;
    running.nodeblinking = true;
    TKLTimestampRunningFacts active;
    active.activeEntry = true;
    // The picture follows the number of whole half seconds: 1500 / 500 = 3 is odd and gives 175,
    // 1000 / 500 = 2 is even and gives 14, and 1499 still gives 2. A pause has its own pair, 176
    // and 95. If the setting or the flag of the row is off, the tick 1500 leaves the steady
    // picture 14.
    const struct {
        const char *name;
        bool setting, blinking, paused;
        qint64 tick;
        TKLTimestampImage image;
    } cases[] = {
        {"odd half second", true, true, false, 1500, gui(175)},
        {"even half second", true, true, false, 1000, gui(14)},
        {"just before the change", true, true, false, 1499, gui(14)},
        {"paused, odd", true, true, true, 500, gui(176)},
        {"paused, even", true, true, true, 0, gui(95)},
        {"blink setting off", false, true, false, 1500, gui(14)},
        {"row not flagged", true, false, false, 1500, gui(14)},
    };
    for (const auto &c : cases) {
        // Copied for each case, since the blink flag belongs to the row while the other switches
        // are in the facts.
        TTimestampRec row = running;
        row.nodeblinking = c.blinking;
        TKLTimestampImageFacts facts;
        facts.blinkSetting = c.setting;
        facts.paused = c.paused;
        facts.tickCount = c.tick;
        EXPECT_EQ(KLTimestampCellImage(row, kltciDate, facts, active), c.image) << c.name;
    }
}

TEST(TimestampCellImage, OtherRowsAndGroupsShowTheirOwnPictureInTheFirstVisibleColumnOnly)
{
    TKLTimestampImageFacts facts;
    // The picture moves with the first visible column, so hiding the date must not lose it. The
    // same row asked for the date column gives an empty image.
    facts.firstVisibleColumn = kltciMinutes;
    facts.blinkSetting = true;
    facts.tickCount = 500;
    TTimestampRec finished = markRow(8, 0, 9, 0);
    TKLTimestampRunningFacts active;
    active.activeEntry = true;
    // a finished row is never the blinking one, even with the running key
    EXPECT_EQ(KLTimestampCellImage(finished, kltciMinutes, facts, active),
              (TKLTimestampImage{TKLTimestampImageList::ProjectTree, 42}));
    EXPECT_EQ(KLTimestampCellImage(finished, kltciDate, facts, active), TKLTimestampImage{});
    TTimestampRec user;
    user.nodetype = nttsUser;
    user.nodeimageindex = 11;
    // User groups take their index from the Gui list, project groups from the project tree. The
    // same number means a different picture in each, so list and index have to be compared
    // together.
    EXPECT_EQ(KLTimestampCellImage(user, kltciMinutes, facts, {}), gui(11));
    TTimestampRec project;
    project.nodetype = nttsProjekt;
    project.nodeimageindex = 30;
    EXPECT_EQ(KLTimestampCellImage(project, kltciMinutes, facts, {}),
              (TKLTimestampImage{TKLTimestampImageList::ProjectTree, 30}));
    // Index 10 on a project group yields no picture at all, unlike the 30 before it.
    project.nodeimageindex = 10;
    EXPECT_EQ(KLTimestampCellImage(project, kltciMinutes, facts, {}), TKLTimestampImage{});
}

TEST(TimestampCellImage, TheStartStopColumnOfAnOwnRowShowsStopOnTheRunningProjectAndStartWhereBookingIsAllowed)
{
    TTimestampRec own = markRow(8, 0, 9, 0);
    // Differs from `own` just in the task, which decides whether the running project or the
    // running task is looked at.
    TTimestampRec withTask = own;
    withTask.todo_nr = kTsTask;
    // A row with a task needs that task to be running for the stop picture 327; the running
    // project alone leaves it at 14. The mouse changes 327 to 59, and while paused 176 to 95.
    // Where nothing runs, booking must be allowed: then 14 is shown, 328 when selected and 329
    // under the mouse. A closed project stays empty even when hot and selected.
    const struct {
        const char *name;
        TTimestampRec row;
        bool runningProject, runningTask, canBook, paused, hot, selected;
        TKLTimestampImage image;
    } cases[] = {
        {"running project, no task", own, true, false, true, false, false, false, gui(327)},
        {"running project under the mouse", own, true, false, true, false, true, false, gui(59)},
        {"running project paused", own, true, false, true, true, false, false, gui(176)},
        {"paused under the mouse", own, true, false, true, true, true, false, gui(95)},
        {"running project but a task of its own", withTask, true, false, true, false, false, false, gui(14)},
        {"running task", withTask, false, true, true, false, false, false, gui(327)},
        {"may be started, selected", own, false, false, true, false, false, true, gui(328)},
        {"may be started, not selected", own, false, false, true, false, false, false, gui(14)},
        {"may be started, under the mouse", own, false, false, true, false, true, false, gui(329)},
        {"closed project", own, false, false, false, false, true, true, TKLTimestampImage{}},
    };
    for (const auto &c : cases) {
        TKLTimestampImageFacts facts;
        // In lower case on purpose: the row must be recognised as the user's own whatever the case
        // of the key.
        facts.userNr = kTsUserA.toLower();
        facts.paused = c.paused;
        facts.hot = c.hot;
        facts.selected = c.selected;
        // Filled by position: active entry, running project, running task, may book. A new field
        // in between would shift these values without an error from bool to bool.
        TKLTimestampRunningFacts running{false, c.runningProject, c.runningTask, c.canBook};
        EXPECT_EQ(KLTimestampCellImage(c.row, kltciActions, facts, running), c.image) << c.name;
    }
    // The facts passed here would show the stop picture on an own row. The different user alone
    // empties the cell.
    TKLTimestampImageFacts other;
    other.userNr = kTsUserB;
    EXPECT_EQ(KLTimestampCellImage(own, kltciActions, other, {false, true, false, true}), TKLTimestampImage{})
        << "another user's row";
}

TEST(TimestampTint, GroupsOfActivitiesClientsAndProjectsAndTheActivityCellAreTintedWithASetColour)
{
    TTimestampRec client;
    client.nodetype = nttsClient;
    client.client_nr = kTsClient;
    client.client_color = 0x3366CC;
    // A group is tinted in whichever column is asked for, here one that has nothing to do with the
    // client.
    EXPECT_EQ(KLTimestampTint(client, kltciUsername), std::optional<TColor>(0x3366CC));
    // These three values count as no colour set, so a client whose colour is plain black or white
    // gets no tint.
    for (TKLNodeColor none : {0, 0xFFFFFF, 0x1FFFFFFF}) {
        TTimestampRec c = client;
        c.client_color = none;
        EXPECT_EQ(KLTimestampTint(c, kltciDate), std::nullopt) << none;
    }
    // A valid colour without a client key is ignored, as the group then stands for entries without
    // a client.
    TTimestampRec noKey = client;
    noKey.client_nr = kTsNone;
    EXPECT_EQ(KLTimestampTint(noKey, kltciDate), std::nullopt);
    TTimestampRec project;
    // A subproject group reads the same project key and colour fields as a project.
    project.nodetype = nttsTeilprojekt;
    project.project_nr = kTsSubProject;
    project.project_color = 0x00AA00;
    EXPECT_EQ(KLTimestampTint(project, kltciDate), std::optional<TColor>(0x00AA00));
    // In an entry row the activity colour stays within the activity cell, so the comment beside it
    // has none.
    TTimestampRec row = markRow(8, 0, 9, 0);
    row.Activity_nr = kTsProject;
    row.Activitycolor = 0x112233;
    EXPECT_EQ(KLTimestampTint(row, kltciActivity), std::optional<TColor>(0x112233));
    EXPECT_EQ(KLTimestampTint(row, kltciComment), std::nullopt);
    // The same data with the node type of a group tints the comment column as well.
    TTimestampRec activity = row;
    activity.nodetype = nttsActivity;
    EXPECT_EQ(KLTimestampTint(activity, kltciComment), std::optional<TColor>(0x112233));
}

TEST(TimestampMarker, ContiguousEntriesOfOneUserGetGreenEndsFacingEachOther)
{
    // The three entries touch at 10:00 and at 11:00. In the calls below, the second argument is
    // the row shown above, the third the row below, then come descending order and the whole-cell
    // option; nullptr stands for no neighbour.
    const TTimestampRec first = markRow(8, 0, 10, 0);
    const TTimestampRec second = markRow(10, 0, 11, 0);
    const TTimestampRec third = markRow(11, 0, 12, 0);
    // ascending: the first above the second
    TKLTimestampMarker top = KLTimestampMarkerOf(first, nullptr, &second, false, false);
    // The kind speaks of time, while top and bottom speak of the screen. The later neighbour is
    // below in ascending order, so the bottom end is green and the top stays white.
    EXPECT_EQ(top.kind, TKLTimestampMarkerKind::JoinedLater);
    EXPECT_EQ(top.top, KLTimestampMarkerWhite);
    EXPECT_EQ(top.bottom, KLTimestampJoinColor);
    TKLTimestampMarker bottom = KLTimestampMarkerOf(second, &first, nullptr, false, false);
    EXPECT_EQ(bottom.kind, TKLTimestampMarkerKind::JoinedEarlier);
    EXPECT_EQ(bottom.top, KLTimestampJoinColor);
    EXPECT_EQ(bottom.bottom, KLTimestampMarkerWhite);
    TKLTimestampMarker middle = KLTimestampMarkerOf(second, &first, &third, false, false);
    EXPECT_EQ(middle.kind, TKLTimestampMarkerKind::JoinedBoth);
    EXPECT_EQ(middle.top, KLTimestampJoinColor);
    EXPECT_EQ(middle.bottom, KLTimestampJoinColor);
    // descending: the later entry is shown above, its green end at the bottom
    TKLTimestampMarker later = KLTimestampMarkerOf(second, nullptr, &first, true, false);
    // Turning the order round keeps the kind, as the neighbour still ends when this entry starts.
    // It changes the end: the earlier entry is now below, so the bottom is green.
    EXPECT_EQ(later.kind, TKLTimestampMarkerKind::JoinedEarlier);
    EXPECT_EQ(later.bottom, KLTimestampJoinColor);
    TKLTimestampMarker earlier = KLTimestampMarkerOf(first, &second, nullptr, true, false);
    EXPECT_EQ(earlier.kind, TKLTimestampMarkerKind::JoinedLater);
    EXPECT_EQ(earlier.top, KLTimestampJoinColor);
    // another user's entry never joins
    TTimestampRec foreign = second;
    foreign.user_nr = kTsUserB;
    EXPECT_EQ(KLTimestampMarkerOf(first, nullptr, &foreign, false, false).kind, TKLTimestampMarkerKind::None);
    // a gap of a minute does not join
    const TTimestampRec later2 = markRow(10, 1, 11, 0);
    // 10:00 and 10:01 differ, so the end and the start must be the same minute to join.
    EXPECT_EQ(KLTimestampMarkerOf(first, nullptr, &later2, false, false).kind, TKLTimestampMarkerKind::None);
}

TEST(TimestampMarker, OverlappingEntriesGetTheRedStripeOrTheLightOrangeWholeCell)
{
    // The first entry runs until 10:30 and the second starts at 10:00, an overlap of 30 minutes
    // that is marked on both rows, whether the neighbour is above or below.
    const TTimestampRec first = markRow(8, 0, 10, 30);
    const TTimestampRec second = markRow(10, 0, 11, 0);
    TKLTimestampMarker stripe = KLTimestampMarkerOf(second, &first, nullptr, false, false);
    EXPECT_EQ(stripe.kind, TKLTimestampMarkerKind::Overlap);
    EXPECT_EQ(stripe.top, KLTimestampOverlapColor);
    EXPECT_TRUE(stripe.bottomScaled);
    // The last argument selects the whole-cell form, which has its own colour and keeps the kind
    // Overlap.
    TKLTimestampMarker full = KLTimestampMarkerOf(first, nullptr, &second, false, true);
    EXPECT_EQ(full.kind, TKLTimestampMarkerKind::Overlap);
    EXPECT_EQ(full.top, KLTimestampOverlapFullColor);
    // The whole-cell form is painted in the comment column too, although the date is named as the
    // marker's column. The stripe needs the two columns to be the same.
    EXPECT_TRUE(KLTimestampMarkerInColumn(kltciComment, kltciDate, true));
    EXPECT_FALSE(KLTimestampMarkerInColumn(kltciComment, kltciDate, false));
    EXPECT_TRUE(KLTimestampMarkerInColumn(kltciMinutes, kltciMinutes, false));
    // entries that only touch do not overlap; a running entry overlaps nothing
    const TTimestampRec touching = markRow(10, 30, 11, 0);
    EXPECT_NE(KLTimestampMarkerOf(touching, &first, nullptr, false, false).kind, TKLTimestampMarkerKind::Overlap);
    // 9:00 lies within the first entry, which would be an overlap if there were an end. With the
    // end at zero there is no span to compare.
    TTimestampRec running = markRow(9, 0, 0, 0);
    running.TillTime = 0;
    EXPECT_NE(KLTimestampMarkerOf(running, &first, nullptr, false, false).kind, TKLTimestampMarkerKind::Overlap);
}

TEST(TimestampCornerMark, SitsInTheFirstColumnForHiddenCommentsOtherChangersAndRoundingElseOnTheComment)
{
    TTimestampRec plain = markRow(8, 0, 9, 0);
    TTimestampRec commented = plain;
    commented.nodecomment = QStringLiteral("Anruf");
    TTimestampRec changed = plain;
    changed.LastChangeBy_Nr = kTsUserB;
    TTimestampRec changedByOwner = plain;
    // The owner's key in other letter case is still the owner, so no mark appears for the user's
    // own change.
    changedByOwner.LastChangeBy_Nr = kTsUserA.toLower();
    TTimestampRec rounded = plain;
    // Stands for an entry with a rounding mode set, which is marked even though it has no comment
    // and no other changer.
    rounded.fulltimestampmode = TKLRoundMinutesMode(1);
    // The column -1 means no mark. A comment is marked in its own column while that is visible;
    // when hidden, the mark moves to the first column, here the minutes, where changes by others
    // and rounding are marked as well.
    const struct {
        const char *name;
        TTimestampRec row;
        bool commentVisible;
        int column;
    } cases[] = {
        {"nothing to mark", plain, true, -1},
        {"comment shown", commented, true, kltciComment},
        {"comment hidden", commented, false, kltciMinutes},
        {"changed by another user", changed, true, kltciMinutes},
        {"changed by its own user", changedByOwner, true, -1},
        {"rounded", rounded, true, kltciMinutes},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLTimestampCornerMarkColumn(c.row, kltciMinutes, c.commentVisible), c.column) << c.name;
}

TEST(TimestampSideArrow, OnlyTheFocusedWritableUnarchivedRowShowsItInItsMenuColumns)
{
    TTimestampRec row = markRow(8, 0, 9, 0);
    // These four columns need no more than focus and a writable row that is not archived.
    for (int column : {kltciTimestampState, kltciComment, kltciLocation, kltciActivity})
        EXPECT_TRUE(KLTimestampShowsSideArrow(row, column, true, false)) << column;
    // The price group has its menu just for a price taken from the price table, which is what
    // `priced` sets further down.
    EXPECT_FALSE(KLTimestampShowsSideArrow(row, kltciPricegroupname, true, false));
    EXPECT_FALSE(KLTimestampShowsSideArrow(row, kltciUsername, true, false));
    EXPECT_FALSE(KLTimestampShowsSideArrow(row, kltciComment, false, false)) << "not focused";
    EXPECT_FALSE(KLTimestampShowsSideArrow(row, kltciComment, true, true)) << "read-only";
    TTimestampRec priced = row;
    priced.GetPriceFrom = gpmPricetable;
    EXPECT_TRUE(KLTimestampShowsSideArrow(priced, kltciPricegroupname, true, false));
    TTimestampRec archived = row;
    // Archiving has the same effect as read-only, although the list itself is focused and writable
    // here.
    archived.bookingarchive_nr = kTsArchive;
    EXPECT_FALSE(KLTimestampShowsSideArrow(archived, kltciComment, true, false));
}

TEST(TimestampRowHeight, MultiLineRowsTakeTheirCommentsHeightGroupsTwentyTwoOthersTheDefault)
{
    const TTimestampRec row = markRow(8, 0, 9, 0);
    // Groups and footer carry nothing but their type, as the height does not look at other data
    // for them.
    TTimestampRec group;
    group.nodetype = nttsDate;
    TTimestampRec footer;
    footer.nodetype = nttsTimestampTotal;
    // The height is the measured text plus 5, and at least 17: 45 gives 50, 15 gives 20, 12 gives
    // 17, and 0 would give 5 and is raised to 17. Mark, visible comment column and option must all
    // be on, or else the default applies. Groups, the footer and a missing node take 22 whatever
    // was measured.
    const struct {
        const char *name;
        const TTimestampRec *node;
        bool marked, commentVisible, option;
        int measured, height;
    } cases[] = {
        {"three lines", &row, true, true, true, 45, 50},
        {"one line", &row, true, true, true, 15, 20},
        {"measured too small", &row, true, true, true, 12, 17},
        {"nothing measured", &row, true, true, true, 0, 17},
        {"option off", &row, true, true, false, 45, 21},
        {"comment column hidden", &row, true, false, true, 45, 21},
        {"row not marked", &row, false, true, true, 45, 21},
        {"group", &group, true, true, true, 45, 22},
        {"footer", &footer, true, true, true, 45, 22},
        {"no data", nullptr, true, true, true, 45, 22},
    };
    // The 21 at the end is the default row height. It differs from 17 and 22 on purpose of the
    // check, so each result shows which rule was used.
    for (const auto &c : cases)
        EXPECT_EQ(KLTimestampRowHeight(c.node, c.marked, c.commentVisible, c.option, c.measured, 21), c.height)
            << c.name;
}

} // namespace
} // namespace kl::test
