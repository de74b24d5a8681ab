// The two parts of a split and who may split, without a database.

#include "timestampsplitrules.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// Checks the arithmetic of RecalcSplit and the rules for who may split, with plain values as
// input. Most split tests start from morning(), change the fields of one mode and compare the two
// parts, their pauses and okEnabled. RecalcSplit gets its clock through the now field, so running
// entries can be tested with fixed times. hm reduces a time to hours and minutes, which keeps the
// expected values short but leaves the date out of the comparison. The rights tests call
// KLSplitRefusal and KLSplitShowsBillingBoxes directly with flags.
QString hm(TDateTime value) { return value.toQDateTime().toString(QStringLiteral("hh:mm")); }

// The entry 08:00 to 12:00 on 14.03.2024 with 30 minutes pause.
TKLSplitInput morning()
{
    // The entry spans 240 minutes, of which 210 remain after the pause. now lies an hour after the
    // end, so a calculation that took the clock instead of a given till would end at 13:00 and
    // show up in the tests.
    TKLSplitInput in;
    in.from = EncodeDateTime(2024, 3, 14, 8, 0, 0);
    in.till = EncodeDateTime(2024, 3, 14, 12, 0, 0);
    in.pause = 30;
    in.now = EncodeDateTime(2024, 3, 14, 13, 0, 0);
    return in;
}

// One line of the split table. Just the field belonging to the mode counts; the others carry
// fillers, such as a duration of 60 in the percentage rows. point is the expected end of part 1
// and start of part 2.
struct SplitCase {
    const char *name;
    int mode;
    int splitMinute;
    int duration;
    bool fromEnd;
    int percentage;
    int pauseMode;
    const char *point;
    int pause1, minutes1, pause2, minutes2;
    bool ok;
};

class TimestampSplitParts : public ::testing::TestWithParam<SplitCase> {};

// In each case the parts have to add up to the whole: pauses to 30 and minutes to 210. A change
// that rounds both parts independently can break this by a minute.
TEST_P(TimestampSplitParts, ThePartsMeetAtTheSplitPointAndShareThePause)
{
    const SplitCase &c = GetParam();
    TKLSplitInput in = morning();
    in.mode = c.mode;
    in.splitMinuteOfDay = c.splitMinute;
    in.durationMinutes = c.duration;
    in.durationFromEnd = c.fromEnd;
    in.percentage = c.percentage;
    in.pauseMode = c.pauseMode;
    const TKLSplitResult r = RecalcSplit(in);
    EXPECT_EQ(r.storedMinutes, 210);
    EXPECT_EQ(hm(r.part1.from), QStringLiteral("08:00"));
    EXPECT_EQ(hm(r.part1.till), QString::fromUtf8(c.point));
    EXPECT_EQ(hm(r.part2.from), QString::fromUtf8(c.point));
    EXPECT_EQ(hm(r.part2.till), QStringLiteral("12:00"));
    EXPECT_EQ(r.part1.pause, c.pause1);
    EXPECT_EQ(r.part1.minutes, c.minutes1);
    EXPECT_EQ(r.part2.pause, c.pause2);
    EXPECT_EQ(r.part2.minutes, c.minutes2);
    EXPECT_EQ(r.okEnabled, c.ok);
}

// A shared pause is split by length. At 33 percent, 79 of 240 minutes lead to 09:19; 30 * 79 / 240
// = 9.9 gives 10 minutes of pause, the other part gets 20, leaving 69 and 141. The one-hour rows
// hit exact halves: 22.5 becomes 22 and 7.5 becomes 8 for part 1, as rounding halves to even does,
// and part 2 takes the rest.
INSTANTIATE_TEST_SUITE_P(
    Modes, TimestampSplitParts,
    ::testing::Values(
        SplitCase{"AtTenShared", klsmTime, 600, 60, false, 50, klspShared, "10:00", 15, 105, 15, 105, true},
        SplitCase{"AtTenPauseFirst", klsmTime, 600, 60, false, 50, klspFirst, "10:00", 30, 90, 0, 120, true},
        SplitCase{"AtTenPauseSecond", klsmTime, 600, 60, false, 50, klspSecond, "10:00", 0, 120, 30, 90, true},
        SplitCase{"FiftyPercent", klsmPercentage, 0, 60, false, 50, klspShared, "10:00", 15, 105, 15, 105, true},
        SplitCase{"ThirtyThreePercent", klsmPercentage, 0, 60, false, 33, klspShared, "09:19", 10, 69, 20, 141,
                  true},
        SplitCase{"OneHourFromTheEnd", klsmDuration, 0, 60, true, 50, klspShared, "11:00", 22, 158, 8, 52, true},
        SplitCase{"OneHourFromTheStart", klsmDuration, 0, 60, false, 50, klspShared, "09:00", 8, 52, 22, 158,
                  true}),
    [](const auto &info) { return std::string(info.param.name); });

// No mode is set here, so the test relies on a new TKLSplitInput splitting by time of day.
TEST(TimestampSplitInput, ASplitTimeAfterTheEndIsTintedAndKeepsOkOff)
{
    TKLSplitInput in = morning();
    in.splitMinuteOfDay = 13 * 60;
    const TKLSplitResult r = RecalcSplit(in);
    EXPECT_FALSE(r.timeValid);
    EXPECT_FALSE(r.okEnabled);
}

// timeValid alone is not enough to enable OK: the moved time passes that check, and the refusal
// has to come from the times of part 1.
TEST(TimestampSplitInput, ASplitTimeBeforeTheStartMovesPastMidnightAndKeepsOkOff)
{
    TKLSplitInput in = morning();
    in.splitMinuteOfDay = 7 * 60;   // moves to 07:00 of the next day
    const TKLSplitResult r = RecalcSplit(in);
    EXPECT_TRUE(r.timeValid);
    EXPECT_FALSE(r.part1TimesValid);   // part 1 passes midnight
    EXPECT_GT(r.part2.minutes, 0);     // counted as the next day: both parts would count minutes
    EXPECT_FALSE(r.okEnabled);
}

// -1 stands for no time entered, since 0 is a real minute of the day, midnight.
TEST(TimestampSplitInput, AnEmptySplitTimeIsInvalid)
{
    TKLSplitInput in = morning();
    in.splitMinuteOfDay = -1;
    const TKLSplitResult r = RecalcSplit(in);
    EXPECT_FALSE(r.timeValid);
    EXPECT_FALSE(r.okEnabled);
}

TEST(TimestampSplitInput, InvalidDurationsAndPercentagesKeepOkOff)
{
    struct Case {
        int mode, duration, percentage;
        bool ok;
    };
    // The longest duration allowed is the 210 minutes left after the pause, not the span of 240,
    // so 211 is refused. Percentages run from 1 to 99, because 0 or 100 would leave one part
    // empty.
    for (const Case &c : {Case{klsmDuration, 210, 50, true}, Case{klsmDuration, 211, 50, false},
                          Case{klsmDuration, 209, 50, true}, Case{klsmDuration, 0, 50, false},
                          Case{klsmPercentage, 60, 100, false}, Case{klsmPercentage, 60, 0, false},
                          Case{klsmPercentage, 60, 99, true}}) {
        TKLSplitInput in = morning();
        in.mode = c.mode;
        in.durationMinutes = c.duration;
        in.percentage = c.percentage;
        // The pause goes to the first part because at 99 percent the second is little more than
        // two minutes long and could not hold any large share of it.
        in.pauseMode = klspFirst;
        EXPECT_EQ(RecalcSplit(in).okEnabled, c.ok) << c.mode << " " << c.duration << " " << c.percentage;
    }
}

// till stays unset, which marks the entry as running, and now takes its place as the end. With the
// pause assigned to part 1, part 2 is the plain span from 10:00 to 11:30, 90 minutes.
TEST(TimestampSplitInput, ARunningEntryEndsNow)
{
    TKLSplitInput in;
    in.from = EncodeDateTime(2024, 3, 14, 8, 0, 0);
    in.now = EncodeDateTime(2024, 3, 14, 11, 30, 0);
    in.splitMinuteOfDay = 10 * 60;
    in.pauseMode = klspFirst;
    const TKLSplitResult r = RecalcSplit(in);
    EXPECT_EQ(hm(r.part1.till), QStringLiteral("10:00"));
    EXPECT_EQ(hm(r.part2.till), QStringLiteral("11:30"));
    EXPECT_EQ(r.part2.minutes, 90);
    EXPECT_TRUE(r.okEnabled);
    // a minute later the preview follows the clock
    in.now = EncodeDateTime(2024, 3, 14, 11, 31, 0);
    EXPECT_EQ(RecalcSplit(in).part2.minutes, 91);
}

// The three flags are the edit right, the right to foreign entries and whether the entry is the
// user's own. The edit right comes first: without it neither of the others helps. With it, one of
// the other two is enough. An archived entry is refused even when all three are true.
TEST(TimestampSplitRights, OnlyTheEditRightTheOwnerOrTheForeignRightSplitAndNeverAnArchivedEntry)
{
    TKLSplitEntry e;
    e.bookingarchive_nr = QStringLiteral("{11111111-1111-1111-1111-111111111111}");   // the empty key
    EXPECT_FALSE(KLSplitRefusal(e, true, false, true).refused());
    EXPECT_EQ(KLSplitRefusal(e, true, false, false).text, QStringLiteral("Sie können nur eigene Zeitstempel splitten."));
    EXPECT_FALSE(KLSplitRefusal(e, true, true, false).refused());
    EXPECT_EQ(KLSplitRefusal(e, false, true, true).text,
              QStringLiteral("Sie haben nicht das Recht Zeitstempel zu bearbeiten."));
    e.bookingarchive_nr = QStringLiteral("{76000000-0000-4000-8000-000000000001}");
    EXPECT_EQ(KLSplitRefusal(e, true, true, true).text,
              QStringLiteral("Dieser Datensatz wurde bereits in einem Buchungsarchiv festgeschrieben und kann nicht "
                             "mehr geändert werden."));
}

// Both conditions have to hold: states 0 and 1 show the boxes, state 2 hides them despite the
// right, and a missing right hides them even in state 0.
TEST(TimestampSplitRights, TheBillingBoxesShowForOpenStatesWithTheRightOnly)
{
    EXPECT_TRUE(KLSplitShowsBillingBoxes(0, true));
    EXPECT_TRUE(KLSplitShowsBillingBoxes(1, true));
    EXPECT_FALSE(KLSplitShowsBillingBoxes(2, true));
    EXPECT_FALSE(KLSplitShowsBillingBoxes(0, false));
}

} // namespace
} // namespace kl
