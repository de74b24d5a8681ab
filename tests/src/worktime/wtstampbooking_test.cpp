// The captions of the work-time enumerations and the time and duration texts.

#include "wtstampbooking.h"

#include "kl_datetime.h"

#include <gtest/gtest.h>

using namespace kl;

TEST(WTStampBookingTexts, DurationHoursForms)
{
    // Each row names the three flags, the digit limit, the hours and the expected text. The first
    // flag picks decimal hours over hours and minutes, so 7.5 reads 7,50 or 7:30.
    struct Case {
        bool decimal, fixedtwo, blankzero;
        int digits;
        double hours;
        const char *text;
    };
    // With the second flag two places are the minimum, so 7.0 stays 7,00 even at three digits.
    // Without it trailing zeros go but one place remains, giving 7,0. The blank-zero flag turns
    // 0.0 into a single space, not an empty text.
    const Case cases[] = {
        {true, true, false, 2, 7.5, "7,50"},   {true, false, false, 2, 7.5, "7,5"},
        {false, false, false, 2, 7.5, "7:30"}, {true, false, false, 3, 7.125, "7,125"},
        {true, true, false, 3, 7.0, "7,00"},   {true, false, false, 2, 7.0, "7,0"},
        {false, false, false, 2, -1.5, "-1:30"}, {true, true, true, 2, 0.0, " "},
        {false, false, false, 2, 0.0, "0:00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDurationHours(c.decimal, c.fixedtwo, c.blankzero, c.digits, c.hours),
                  QString::fromUtf8(c.text))
            << c.text;
}

TEST(WTStampBookingTexts, TimeAndDateTimeTexts)
{
    // Single-digit parts and 42 ms show the padding: 08:05:09.042, not 8:5:9.42.
    const TDateTime t = EncodeDateTime(2024, 6, 13, 8, 5, 9, 42);
    EXPECT_EQ(FormatTimeOfDay(false, false, t), QStringLiteral("08:05"));
    EXPECT_EQ(FormatTimeOfDay(true, false, t), QStringLiteral("08:05:09"));
    EXPECT_EQ(FormatTimeOfDay(true, true, t), QStringLiteral("08:05:09.042"));
    EXPECT_EQ(FormatDateTimeText(true, false, t), QStringLiteral("13.06.2024 08:05:09"));
}

TEST(WTStampBookingTexts, CaptionsByValue)
{
    // The function pointer lets one table drive getters that share the signature int to QString.
    // Values outside an enumeration, such as -1 or 5, must give an empty text.
    struct Case {
        QString (*get)(int);
        int value;
        const char *text;
    };
    const Case cases[] = {
        {GetStamptypeText, 0, "Kommt"},       {GetStamptypeText, 1, "Geht"},
        {GetStamptypeText, 2, ""},            {GetStampmodeText, 0, ""},
        {GetStampmodeText, 2, "Dienstgang"},  {GetStampdeviceText, 3, "Nachtrag"},
        {GetStampdeviceText, -1, ""},         {GetCuthoursModeText, 3, "Halbjahr"},
        {GetNotifyhoursModeText, 3, "Hinweis an Verwaltung"},
        {GetApprovalstateText, 1, "Bestätigt"}, {GetApprovalstateText, 5, ""},
        {GetOvertimeAccounttypeText, 0, "Überstunden"}, {GetVacationaccountTypeText, 1, "Tage"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.get(c.value), QString::fromUtf8(c.text)) << c.value << " " << c.text;
    // The flag only matters here for value 0: true gives a caption, false an empty text. The
    // unknown value 4 stays empty even with true.
    EXPECT_EQ(GetPresenceStateText(0, true), QStringLiteral("unbekannt"));
    EXPECT_EQ(GetPresenceStateText(0, false), QString());
    EXPECT_EQ(GetPresenceStateText(3, false), QStringLiteral("Pause"));
    EXPECT_EQ(GetPresenceStateText(4, true), QString());
}
