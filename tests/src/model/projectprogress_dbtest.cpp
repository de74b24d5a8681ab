// The progress question of a project: its figures, the target colour and what
// OK and the skip write.
#include "projectprogress.h"

#include "projectprogress_testkit.h"
#include "timetexts.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::kNoneKey;
using kl::test::kUserS;
using kl::test::testKey;

namespace {

// Surrounds the two entries that count for today with three that must not, then checks the figures
// read from the project and what is written back. ReadData has to succeed first, because the
// getters and Confirm work on the project it loaded; ProjectProgressTarget and Close need no
// object. The base SetUp comes before the entries, as it creates P.
class ProjectProgressDbTest : public test::ProjectProgressTestBase {
protected:
    void SetUp() override
    {
        ProjectProgressTestBase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const TDateTime today = Today();
        addEntry(testKey(20), kUserS, P, kNoneKey, today + 8.0 / 24, today + 9.0 / 24, 0, 60);
        addEntry(testKey(21), kUserS, P, kNoneKey, today + 10.0 / 24, today + 10.5 / 24, 0, 30);
        addEntry(testKey(22), kUserS, P, kNoneKey, today - 1 + 8.0 / 24, today - 1 + 9.0 / 24, 0, 60);   // yesterday
        addEntry(testKey(23), testKey(5), P, kNoneKey, today + 8.0 / 24, today + 9.0 / 24, 0, 60);   // someone else
        addEntry(testKey(24), kUserS, P, kNoneKey, today + 11.0 / 24, today + 11.5 / 24, 0, 30, true);   // cancelled
    }
};

TEST_F(ProjectProgressDbTest, TheFiguresAndTheTargetColour)
{
    TKLProjectProgress q;
    ASSERT_TRUE(q.ReadData(P));
    // 60 + 30 minutes. Yesterday's entry, the other user's and the cancelled one would each raise
    // the sum if their filter were lost.
    EXPECT_EQ(q.MinutesNeededToday(), 90);
    // 200 booked of 240 estimated minutes are 83.3 percent, cut to 83.
    EXPECT_EQ(q.ProzentSoll(), 83);
    EXPECT_EQ(q.TargetText(), QStringLiteral("83%"));
    EXPECT_EQ(q.Project().fields.progress, 50);
    EXPECT_EQ(q.Project().fields.progressmode, 1);
    EXPECT_TRUE(q.BelowTarget(80));    // red
    // Reaching the target exactly is enough.
    EXPECT_FALSE(q.BelowTarget(83));   // green
    EXPECT_EQ(q.TodayText(), KLMinutesToDurationText(90));
    EXPECT_EQ(q.TotalText(), KLMinutesToTimeString(200) + QStringLiteral(" h (") + KLMinutesToDurationText(200) +
                                 u')');
    EXPECT_EQ(q.EstimatedText(), KLMinutesToTimeString(240).remove(QStringLiteral(":00")) + QStringLiteral(" h (") +
                                     KLMinutesToDurationText(240) + u')');
    EXPECT_EQ(q.ProjectTypeIconIndex(), 0);

    TKLProjectProgress missing;
    EXPECT_FALSE(missing.ReadData(testKey(2)));
    EXPECT_FALSE(missing.ReadData(kNoneKey));
    EXPECT_FALSE(missing.ReadData(QStringLiteral("x' or '1'='1")));
}

TEST_F(ProjectProgressDbTest, TheTargetIsTheTruncatedShareOfTheEstimate)
{
    struct Case {
        // 119 of 120 gives 99, not a rounded 100; an estimate of zero or less gives 0 instead of a
        // division, and booked time beyond the estimate goes above 100.
        int needed, estimated, target;
    } const cases[] = {{90, 120, 75}, {119, 120, 99}, {200, 240, 83}, {50, 0, 0}, {50, -10, 0}, {300, 240, 125}};
    for (const Case &c : cases)
        EXPECT_EQ(ProjectProgressTarget(c.needed, c.estimated), c.target) << c.needed << "/" << c.estimated;
}

TEST_F(ProjectProgressDbTest, OkWritesANewPercentageWithTheModeOnly)
{
    {
        TKLProjectProgress q;
        ASSERT_TRUE(q.ReadData(P));
        // The result is 0 whether or not anything is stored, so the row has to be read back.
        EXPECT_EQ(q.Confirm(50, 2), 0);   // same percentage: the mode alone is not kept
        EXPECT_EQ(progressRow(), QStringLiteral("50/1"));
    }
    TKLProjectProgress q;
    ASSERT_TRUE(q.ReadData(P));
    EXPECT_EQ(q.Confirm(80, 2), 0);
    EXPECT_EQ(progressRow(), QStringLiteral("80/2"));
}

TEST_F(ProjectProgressDbTest, EveryCloseSetsTheReminderFromTheBox)
{
    // The reminder starts as true, so each of the three calls has to flip it.
    for (bool tick : {true, false, true}) {
        TKLProjectProgress::Close(tick);
        EXPECT_EQ(KLConfiguration()->ProgressReminder, !tick);
    }
}

} // namespace
