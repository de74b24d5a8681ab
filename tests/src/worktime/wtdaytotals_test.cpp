// The warning flags of a day total: list text, captions, classes and icons.

#include "wtdaytotals.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(WTDayTotalFlags, ListTextRoundTrips)
{
    const TWTWarningTypes flags{wtwtCoreTimeStart, wtwtHoliday, wtwtExtraChargeLate, wtwtHolidayHalfday};
    EXPECT_EQ(FlagSetToList(flags), QStringLiteral("0;14;19;24"));
    EXPECT_EQ(FlagListToSet(FlagSetToList(flags)), flags);
    EXPECT_TRUE(FlagSetToList(TWTWarningTypes()).isEmpty());
}

TEST(WTDayTotalFlags, ListParsingSkipsNumbersOutsideTheSet)
{
    const TWTWarningTypes parsed = FlagListToSet(QStringLiteral("14;32;x;;40;-1;19"));
    EXPECT_EQ(parsed, (TWTWarningTypes{wtwtHoliday, wtwtExtraChargeLate}));
}

TEST(WTDayTotalFlags, ImageIndexFollowsTheWorstClass)
{
    struct Case {
        TWTWarningTypes flags;
        int image;
    };
    const Case cases[] = {
        {{wtwtSickWithoutDoctor, wtwtNotStampedOut}, kWTIconError},
        {{wtwtSickWithoutDoctor}, kWTIconInfo},
        {{wtwtHoliday}, -1},
        {{wtwtHoliday, wtwtWorksOnHoliday}, kWTIconWarning},
        {{}, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetWorktimetotalFlagsImageIndex(c.flags), c.image) << FlagSetToList(c.flags).toStdString();
}

TEST(WTDayTotalFlags, CaptionsAndClasses)
{
    EXPECT_EQ(GetWarningTypeText(wtwtHoliday), QStringLiteral("Feiertag"));
    EXPECT_EQ(GetWarningTypeText(wtwtHolidayHalfday), QStringLiteral("Feiertag ½"));
    EXPECT_TRUE(GetWarningTypeText(25).isEmpty());
    EXPECT_TRUE(GetWarningTypeText(-1).isEmpty());
    EXPECT_EQ(GetWorktimetotalFlagsText({wtwtExtraChargeLate, wtwtNotStampedOut}),
              QStringLiteral("Nicht ausgestempelt, Zuschlag Spätarbeit"));
    EXPECT_TRUE(IsErrorWarningType(wtwtMaximumworkHoursExceeded));
    EXPECT_TRUE(IsWarningWarningType(wtwtBreakTimeToLow));
    EXPECT_TRUE(IsInfoWarningType(wtwtExtraChargeHolidayWeekend));
    EXPECT_FALSE(IsErrorWarningType(wtwtHoliday) || IsWarningWarningType(wtwtHoliday) || IsInfoWarningType(wtwtHoliday));
    EXPECT_TRUE(HasWorktimetotalWarnings({wtwtHoliday, wtwtNotAWorkDay}));
    EXPECT_FALSE(HasWorktimetotalErrors({wtwtHoliday, wtwtNotAWorkDay}));
    EXPECT_TRUE(HasWorktimetotalInfos({wtwtSickDoctorLater}));
}
