// The warning flags of a day total: list text, captions, classes and icons.

#include "wtdaytotals.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace kl;

TEST(WTDayTotalFlags, ListTextRoundTrips)
{
    const TWTWarningTypes flags{wtwtCoreTimeStart, wtwtHoliday, wtwtExtraChargeLate, wtwtHolidayHalfday};
    // Each type stands in the list as its number, 14 for wtwtHoliday and 24 for
    // wtwtHolidayHalfday, so a renumbered type would change the meaning of an existing list.
    EXPECT_EQ(FlagSetToList(flags), QStringLiteral("0;14;19;24"));
    EXPECT_EQ(FlagListToSet(FlagSetToList(flags)), flags);
    EXPECT_TRUE(FlagSetToList(TWTWarningTypes()).isEmpty());
}

TEST(WTDayTotalFlags, ListParsingSkipsNumbersOutsideTheSet)
{
    // Only 14 and 19 survive: 32, 40 and -1 lie outside the set, x is no number, and the empty
    // part between two semicolons is passed over without ending the parse.
    const TWTWarningTypes parsed = FlagListToSet(QStringLiteral("14;32;x;;40;-1;19"));
    EXPECT_EQ(parsed, (TWTWarningTypes{wtwtHoliday, wtwtExtraChargeLate}));
}

TEST(WTDayTotalFlags, ImageIndexOfTheLowestTypeThatIsNoInformation)
{
    struct Case {
        TWTWarningTypes flags;
        int image;
    };
    // The lowest type number decides, not the gravest class: wtwtCoreTimeStart (0) gives 198
    // although an error follows. Information types are passed over and yield 174 only when nothing
    // else is set, as does the empty set. A type without an icon does end the search, so
    // wtwtHoliday (14) hides a later error behind -1.
    const Case cases[] = {
        {{}, 174},
        {{wtwtSickWithoutDoctor}, 174},
        {{wtwtExtraChargeLate, wtwtSickDoctorLater}, 174},
        {{wtwtSickWithoutDoctor, wtwtNotStampedOut}, 200},
        {{wtwtCoreTimeStart, wtwtNotStampedOut}, 198},
        {{wtwtBreakTimeToLow, wtwtMaximumworkHoursExceeded}, 198},
        {{wtwtMaximumworkHoursExceeded, wtwtBreakTimeBelowMinimumUnit}, 200},
        {{wtwtHoliday}, -1},
        {{wtwtHoliday, wtwtNotStampedOut}, -1},
        {{wtwtSickWithoutDoctor, wtwtHolidayHalfday}, -1},
        {{wtwtHoliday, wtwtWorksOnHoliday}, 198},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetWorktimetotalFlagsImageIndex(c.flags), c.image) << FlagSetToList(c.flags).toStdString();
}

TEST(WTDayTotalFlags, ImageIndexOfEachTypeByItsClass)
{
    // Types 0 to 24 in order: warning 198, error 200, information 174, none -1.
    const int images[] = {198, 198, 198, 198, 198, 198, 198, 198, 198, 198, 198, 198, 198, 174, -1, 200, 200,
                          200, 198, 174, 174, 200, 198, 174, -1};
    for (int t = 0; t < int(std::size(images)); ++t)
        EXPECT_EQ(GetWarningTypeImageIndex(t), images[t]) << "type " << t;
    // One past the last type and a negative number give the same -1 as a type without an icon.
    EXPECT_EQ(GetWarningTypeImageIndex(25), -1);
    EXPECT_EQ(GetWarningTypeImageIndex(-1), -1);
}

TEST(WTDayTotalFlags, CaptionsAndClasses)
{
    EXPECT_EQ(GetWarningTypeText(wtwtHoliday), QStringLiteral("Feiertag"));
    EXPECT_EQ(GetWarningTypeText(wtwtHolidayHalfday), QStringLiteral("Feiertag ½"));
    EXPECT_TRUE(GetWarningTypeText(25).isEmpty());
    EXPECT_TRUE(GetWarningTypeText(-1).isEmpty());
    // The captions follow the type numbers, not the order in which the flags are passed.
    EXPECT_EQ(GetWorktimetotalFlagsText({wtwtExtraChargeLate, wtwtNotStampedOut}),
              QStringLiteral("Nicht ausgestempelt, Zuschlag Spätarbeit"));
    EXPECT_TRUE(IsErrorWarningType(wtwtMaximumworkHoursExceeded));
    EXPECT_TRUE(IsWarningWarningType(wtwtBreakTimeToLow));
    EXPECT_TRUE(IsInfoWarningType(wtwtExtraChargeHolidayWeekend));
    // wtwtHoliday is in none of the three classes, so the set in the next check counts as a
    // warning through wtwtNotAWorkDay alone.
    EXPECT_FALSE(IsErrorWarningType(wtwtHoliday) || IsWarningWarningType(wtwtHoliday) || IsInfoWarningType(wtwtHoliday));
    EXPECT_TRUE(HasWorktimetotalWarnings({wtwtHoliday, wtwtNotAWorkDay}));
    EXPECT_FALSE(HasWorktimetotalErrors({wtwtHoliday, wtwtNotAWorkDay}));
    EXPECT_TRUE(HasWorktimetotalInfos({wtwtSickDoctorLater}));
}
