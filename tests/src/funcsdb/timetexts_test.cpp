// Duration, task-date and date-filter texts under the user's display settings,
// with today pinned by the clock.

#include "timetexts.h"

#include "configuration.h"
#include "funcsdb_testtext.h"
#include "kl_clock.h"
#include "kl_testenv.h"
#include "klfuncs_startup.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <climits>
#include <memory>

namespace kl {
namespace {

using kl::test::str;

// Monday 14 December 2026, 10:00 in Berlin; a fresh per-user settings object.
class TimeTextsTest : public ::testing::Test {
protected:
    // The settings must exist before a test calls settings(), which dereferences them unchecked. A
    // failed ASSERT here is fatal, so the test body does not run.
    void SetUp() override
    {
        KLConfigurationCreate();
        ASSERT_NE(KLConfiguration(), nullptr);
        pinToday(QDate(2026, 12, 14));
    }
    // The settings are freed because TimeTextsWithoutSettings asserts that none exist.
    void TearDown() override
    {
        KLConfigurationFree();
        clock.reset();
    }

    // 9:00 UTC is 10:00 in Berlin in winter and 11:00 in summer, so the calendar day is the same
    // in both zones for each date used here.
    void pinToday(const QDate &date)
    {
        // Ends the old clock before the new one starts. Assignment alone would construct the new
        // one first and destroy the old one after it, so their lifetimes would overlap.
        clock.reset();
        clock = std::make_unique<ScopedClock>(
            std::make_shared<FixedClock>(QDateTime(date, QTime(9, 0), Qt::UTC)));
    }

    // Valid only between SetUp and TearDown, as the object is created and freed there.
    static TConfiguration &settings() { return *KLConfiguration(); }

    // Sets both values each time, so that no table row inherits the digits of the row before it.
    static void useDecimalHours(bool on, int digits = 2)
    {
        settings().TimesDecimal = on;
        settings().TimesDecimalDigits = digits;
    }

    // A TDateTime counts days, so adding an integer moves by whole days and stays at midnight.
    static TDateTime day(int offset) { return Today() + offset; }

    // As a member it is built before SetUp creates the settings and destroyed after TearDown has
    // freed them.
    test::TestHome home;
    std::unique_ptr<ScopedClock> clock;
};

TEST_F(TimeTextsTest, DurationTexts)
{
    struct Case {
        bool decimal;
        int digits;
        int minutes;
        bool shortUnits;
        bool withDays;
        const char *expected;
    };
    // Below 60 minutes the decimal form stays in minutes. Days appear only with withDays and from
    // 1440 minutes on: 2160 / 1440 is 1,50 Tage, but 1439 is still 23,98 Stunden. Long units drop
    // a fraction made only of zeros ("2 Stunden"), while short ones keep it ("2,00 h"). With 0
    // digits 1.5 hours round to 2. INT_MIN has no positive counterpart in int, so its sign cannot
    // be removed by plain negation: 2147483648 minutes are 35791394 hours and 8 minutes.
    const Case cases[] = {
        {true, 2, -90, false, false, "-1,50 Stunden"},
        {true, 2, 120, false, false, "2 Stunden"},
        {true, 2, 120, true, false, "2,00 h"},
        {true, 2, 45, true, false, "45 min."},
        {true, 2, 45, false, false, "45 Minuten"},
        {true, 2, -45, false, false, "-45 Minuten"},
        {true, 2, 2880, false, true, "2 Tage"},
        {true, 2, 2880, true, true, "2,00 d"},
        {true, 2, 2160, false, true, "1,50 Tage"},
        {true, 2, -2880, false, true, "-2 Tage"},
        {true, 2, 2880, false, false, "48 Stunden"},
        {true, 2, 1439, false, true, "23,98 Stunden"},
        {true, 1, 90, false, false, "1,5 Stunden"},
        {true, 3, 60, false, false, "1 Stunden"},
        {true, 0, 90, true, false, "2 h"},
        {false, 2, 125, false, false, "2:05 Stunden"},
        {false, 2, -125, true, false, "-2:05 h"},
        {false, 2, 2880, false, true, "2 Tage"},
        {false, 2, INT_MIN, true, false, "-35791394:08 h"},
    };
    for (const Case &c : cases) {
        useDecimalHours(c.decimal, c.digits);
        EXPECT_EQ(str(KLMinutesToDurationText(c.minutes, c.shortUnits, c.withDays)), c.expected)
            << c.minutes << " decimal " << c.decimal << " digits " << c.digits << " short " << c.shortUnits
            << " days " << c.withDays;
    }
}

TEST_F(TimeTextsTest, HoursAndMinutesTexts)
{
    // Decimal hours whatever TimesDecimal says; minutes whatever the size.
    useDecimalHours(false, 2);
    // With TimesDecimal off the result must still be decimal: -90 / 60 is -1,50. Unlike the
    // duration text, 30 minutes stay in hours as 0,50 h.
    EXPECT_EQ(str(KLMinutesToHoursText(-90)), "-1,50 Stunden");
    EXPECT_EQ(str(KLMinutesToHoursText(30, true)), "0,50 h");
    EXPECT_EQ(str(KLMinutesToHoursText(180)), "3 Stunden");
    // 2880 minutes are two full days, yet the unit stays minutes.
    EXPECT_EQ(str(KLMinutesToMinutesText(2880)), "2880 Minuten");
    EXPECT_EQ(str(KLMinutesToMinutesText(-5, true)), "-5 min.");
    EXPECT_EQ(str(KLMinutesToHourMinuteText(-90)), "-1:30");
    // 605 is 10 * 60 + 5, and the minutes are padded to two digits.
    EXPECT_EQ(str(KLMinutesToHourMinuteText(605)), "10:05");
}

TEST_F(TimeTextsTest, TimeStringsFollowTheDisplaySetting)
{
    struct Case {
        bool decimal;
        int digits;
        int minutes;
        bool cutZeros;
        int minDecimals;
        int maxDecimals;
        const char *userForm;
        const char *decimalForm;
    };
    // A limit of -1 leaves the number of decimals to the setting: 100 minutes with 3 digits are
    // 1,667. cutZeros affects the decimal form only, so 120 stays "2:00" but turns from "2,00"
    // into "2". With a minimum of 1, 90 minutes shrink from 1,50 to 1,5, yet a fraction of zeros
    // still goes entirely. When the minimum is above the maximum, as in the last row, the minimum
    // wins: 61 / 60 gives 1,02 and not 1,0.
    const Case cases[] = {
        {false, 2, 90, false, -1, -1, "1:30", "1,50"},
        {false, 2, -90, true, -1, -1, "-1:30", "-1,50"},
        {false, 2, 120, true, -1, -1, "2:00", "2"},
        {true, 2, 120, false, -1, -1, "2,00", "2,00"},
        {true, 2, 120, true, -1, -1, "2", "2"},
        {true, 3, 100, false, -1, -1, "1,667", "1,667"},
        {true, 2, 90, true, 1, -1, "1,5", "1,5"},
        {true, 2, 120, true, 1, 2, "2", "2"},
        // A zero right after the separator is no zero part when digits follow.
        {true, 2, 61, true, 1, 4, "1,0167", "1,0167"},
        {true, 2, 61, false, 2, 1, "1,02", "1,02"},
    };
    for (const Case &c : cases) {
        // The setting changes only the first of the two results; the second call must give the
        // decimal form in either mode.
        useDecimalHours(c.decimal, c.digits);
        EXPECT_EQ(str(KLMinutesToTimeString(c.minutes, c.cutZeros, c.minDecimals, c.maxDecimals)), c.userForm)
            << c.minutes << " decimal " << c.decimal;
        EXPECT_EQ(str(KLMinutesToTimeStringDecimal(c.minutes, c.cutZeros, c.minDecimals, c.maxDecimals)),
                  c.decimalForm)
            << c.minutes << " decimal " << c.decimal;
    }
}

TEST_F(TimeTextsTest, SecondsToMinSec)
{
    // The sign is written for zero and positive values too. It has to survive when the minutes are
    // zero, as in -30, where a sign taken from the minute part would be lost. Note the widths: 75
    // gives "+01:15" but -90 gives "-1:30".
    const std::pair<int, const char *> cases[] = {
        {75, "+01:15"}, {0, "+00:00"}, {-90, "-1:30"}, {-30, "-00:30"},
        {60, "+01:00"}, {-600, "-10:00"}, {-3599, "-59:59"},
    };
    for (const auto &[seconds, expected] : cases)
        EXPECT_EQ(str(KLSecondsToMinSec(seconds)), expected) << seconds;
}

TEST_F(TimeTextsTest, MinutesOfAValueAndSmallTimeHelpers)
{
    // Each whole day counts 1440 minutes, and 2:03 adds 123. Seconds are cut and not rounded, so
    // 59.999 seconds add nothing.
    EXPECT_EQ(KLTimeToMinutes(TDateTime(1) + EncodeTime(2, 3, 59, 999)), 1440 + 123);
    EXPECT_EQ(KLTimeToMinutes(EncodeTime(0, 0, 59)), 0);

    // The start carries seconds and milliseconds to tell the helpers apart: truncating removes the
    // 42.5 seconds, adding 30 minutes keeps them. Zero or negative minutes return the value
    // unchanged.
    const TDateTime start = EncodeDateTime(2026, 12, 14, 8, 3, 42, 500);
    EXPECT_EQ(double(KLTruncateSeconds(start)), double(EncodeDateTime(2026, 12, 14, 8, 3, 0)));
    EXPECT_EQ(double(KLAddMinutesIfPositive(30, start)), double(EncodeDateTime(2026, 12, 14, 8, 33, 42, 500)));
    EXPECT_EQ(double(KLAddMinutesIfPositive(0, start)), double(start));
    EXPECT_EQ(double(KLAddMinutesIfPositive(-5, start)), double(start));

    // KLTimeFormat is global and outlives the fixture, so it is put back at the end. The checks in
    // between are EXPECT, which do not leave the function on failure.
    const QString saved = KLTimeFormat;
    KLTimeFormat = QStringLiteral("hh:nn");
    EXPECT_EQ(str(KLTimeToText(start)), "08:03");
    // In this format nn is the minutes, and AM/PM turns hh into a 12-hour value, so 14:05 becomes
    // 02:05 PM.
    KLTimeFormat = QStringLiteral("hh:nn AM/PM");
    EXPECT_EQ(str(KLTimeToText(EncodeTime(14, 5, 0))), "02:05 PM");
    KLTimeFormat = saved;
}

TEST_F(TimeTextsTest, WeeksStartOnMondayOrSunday)
{
    // 1 January 2026 is a Thursday, so week 1 runs from Monday 29 December 2025 to Sunday 4
    // January and begins in the old year.
    settings().WeekStartsWithMonday = true;
    EXPECT_EQ(double(KLWeekStartDate(2026, 1)), double(EncodeDate(2025, 12, 29)));
    EXPECT_EQ(double(KLWeekEndDate(2026, 1)), double(EncodeDate(2026, 1, 4)));

    // With Sunday as first day the same week starts one day earlier, on 28 December, and ends on
    // Saturday 3 January.
    settings().WeekStartsWithMonday = false;
    const TDateTime start = KLWeekStartDate(2026, 1);
    EXPECT_EQ(double(start), double(EncodeDate(2025, 12, 28)));
    EXPECT_EQ(DayOfWeek(start), 1);   // Sunday
    const TDateTime end = KLWeekEndDate(2026, 1);
    EXPECT_EQ(double(end), double(start) + 6);
    EXPECT_EQ(DayOfWeek(end), 7);     // Saturday
}

TEST_F(TimeTextsTest, DuedateTexts)
{
    struct Case {
        bool plainDates;
        bool weekday;
        bool compact;
        bool withTime;
        int offset;           // days from today; INT_MIN: no date
        int hour, minute;     // time of day
        bool showDate;
        const char *expected;
    };
    // Relative form: yesterday, today and tomorrow are words, 2 to 14 days ahead are counted, day
    // 15 turns into a date, and older days read "seit" with the date. Midnight counts as no time,
    // so "Heute" stays bare even with withTime. Without showDate only the time is left, with its
    // leading blank. A missing date gives its own text whatever showDate says. Plain dates
    // override the compact form and drop the weekday.
    const Case cases[] = {
        {false, false, false, false, INT_MIN, 0, 0, true, "< Kein Enddatum >"},
        {false, false, false, true, INT_MIN, 0, 0, false, "< Kein Enddatum >"},
        {false, false, false, false, 0, 0, 0, true, "Heute"},
        {false, true, false, false, 0, 0, 0, true, "Heute Montag"},
        {false, false, false, false, 1, 0, 0, true, "Morgen"},
        {false, false, false, false, -1, 0, 0, true, "Gestern"},
        {false, true, false, false, -1, 0, 0, true, "Gestern Sonntag"},
        {false, false, false, false, 5, 0, 0, true, "in 5 Tagen"},
        {false, false, false, false, 14, 0, 0, true, "in 14 Tagen"},
        {false, false, false, false, 15, 0, 0, true, "29.12.2026"},
        {false, true, false, false, 15, 0, 0, true, "29.12.2026 Dienstag"},
        {false, false, false, false, -3, 0, 0, true, "seit 11.12.2026"},
        {false, false, true, false, -2, 0, 0, true, "-2T"},
        {false, false, true, false, 3, 0, 0, true, "3T"},
        {false, false, true, false, 0, 0, 0, true, "0T"},
        {false, false, false, true, 0, 14, 30, true, "Heute 14:30:00"},
        {false, false, false, true, 0, 0, 0, true, "Heute"},
        {false, false, false, false, 0, 14, 30, true, "Heute"},
        {false, false, false, true, 2, 14, 30, false, " 14:30:00"},
        {false, false, false, false, 2, 0, 0, false, ""},
        {true, false, false, false, -3, 0, 0, true, "seit 11.12.2026"},
        {true, true, true, false, 1, 0, 0, true, "15.12.2026"},
        {true, false, false, false, 0, 0, 0, true, "14.12.2026"},
    };
    for (const Case &c : cases) {
        settings().TodoDateformat = c.plainDates ? tddfTraditional : tddfRelativ;
        // 0.0 is the value for no date. INT_MIN must be caught before day() is called, or it would
        // be added to today. The time of day is the fraction of the TDateTime, so it can simply be
        // added.
        const TDateTime value = c.offset == INT_MIN ? 0.0 : double(day(c.offset)) + double(EncodeTime(c.hour, c.minute, 0));
        EXPECT_EQ(str(KLGetDuedateText(c.weekday, c.compact, c.withTime, value, c.showDate)), c.expected)
            << "offset " << c.offset << " plain " << c.plainDates << " weekday " << c.weekday << " compact "
            << c.compact << " time " << c.withTime << " show " << c.showDate;
    }
}

TEST_F(TimeTextsTest, StartdateTexts)
{
    struct Case {
        bool plainDates;
        bool weekday;
        bool shortForm;
        bool withTime;
        int offset;           // days from today; INT_MIN: no date
        int hour, minute;
        bool showDate;
        const char *expected;
    };
    // Only yesterday, today and tomorrow are words here; three days ahead is already a date. The
    // short form drops the year and cuts the weekday to two letters, but leaves the words alone.
    // Times come without seconds, unlike those of the due date, and plain dates keep both the
    // weekday and the short form.
    const Case cases[] = {
        {false, false, false, false, INT_MIN, 0, 0, true, "< Kein Startdatum >"},
        {false, false, false, false, 0, 0, 0, true, "Heute"},
        {false, true, false, false, 1, 0, 0, true, "Morgen Dienstag"},
        {false, false, true, false, -1, 0, 0, true, "Gestern"},
        {false, false, false, false, 3, 0, 0, true, "17.12.2026"},
        {false, true, false, false, 3, 0, 0, true, "17.12.2026 Donnerstag"},
        {false, false, true, false, 3, 0, 0, true, "17.12."},
        {false, true, true, false, 3, 0, 0, true, "17.12. Do"},
        {false, false, false, false, -20, 0, 0, true, "24.11.2026"},
        {false, false, false, true, 0, 8, 15, true, "Heute 08:15"},
        {false, false, false, true, 0, 8, 15, false, " 08:15"},
        {true, false, false, false, 0, 0, 0, true, "14.12.2026"},
        {true, true, true, false, 1, 0, 0, true, "15.12. Di"},
    };
    for (const Case &c : cases) {
        settings().TodoDateformat = c.plainDates ? tddfTraditional : tddfRelativ;
        const TDateTime value = c.offset == INT_MIN ? 0.0 : double(day(c.offset)) + double(EncodeTime(c.hour, c.minute, 0));
        EXPECT_EQ(str(KLGetStartdateText(c.weekday, c.shortForm, c.withTime, value, c.showDate)), c.expected)
            << "offset " << c.offset << " plain " << c.plainDates << " weekday " << c.weekday << " short "
            << c.shortForm << " time " << c.withTime << " show " << c.showDate;
    }
}

TEST_F(TimeTextsTest, FilterCaptions)
{
    struct Case {
        QDate today;
        TqvKLTreeFilterDate filter;
        const char *expected;
    };
    const QDate monday(2026, 12, 14);
    // The later rows cross a boundary. From February the last quarter is Q4 of the year before,
    // and from January the last month is December. 2 January 2026 lies in week 1, so the week
    // before is 52. On 31 March, going back a month must give February although it has no day 31.
    // The filters for the last 3 and 30 days have no caption.
    const Case cases[] = {
        {monday, klfdDateAll, "Alles"},
        {monday, klfdDateToday, "Heute: Mo. 14.12.2026"},
        {monday, klfdDateYesterday, "Gestern: So. 13.12.2026"},
        {monday, klfdDateThisWeek, "Diese Woche: KW 51"},
        {monday, klfdDateLastWeek, "Letzte Woche: KW 50"},
        {monday, klfdDateThisMonth, "Dieser Monat: Dezember"},
        {monday, klfdDateLastMonth, "Letzter Monat: November"},
        {monday, klfdDateThisQuarter, "Dieses Quartal: Q4/2026"},
        {monday, klfdDateLastQuarter, "Letztes Quartal: Q3/2026"},
        {monday, klfdDateThisYear, "Dieses Jahr: 2026"},
        {monday, klfdDateLastYear, "Letztes Jahr: 2025"},
        {monday, klfdDateLast3Days, ""},
        {monday, klfdDateLast30Days, ""},
        {QDate(2026, 2, 10), klfdDateLastQuarter, "Letztes Quartal: Q4/2025"},
        {QDate(2026, 1, 20), klfdDateLastMonth, "Letzter Monat: Dezember"},
        {QDate(2026, 1, 2), klfdDateThisWeek, "Diese Woche: KW 1"},
        {QDate(2026, 1, 2), klfdDateLastWeek, "Letzte Woche: KW 52"},
        {QDate(2026, 3, 31), klfdDateLastMonth, "Letzter Monat: Februar"},
    };
    for (const Case &c : cases) {
        // Replaces the day set in SetUp, since each row brings its own today.
        pinToday(c.today);
        EXPECT_EQ(str(KLGetFilterDateText(c.filter)), c.expected)
            << str(c.today.toString(Qt::ISODate)) << " filter " << int(c.filter);
    }
    // A number outside the filters listed above gives an empty text.
    EXPECT_EQ(str(KLGetFilterDateText(TqvKLTreeFilterDate(99))), "");
}

TEST_F(TimeTextsTest, UserDefinedFilterCaption)
{
    const TDateTime first = EncodeDate(2026, 3, 1);
    const TDateTime last = EncodeDate(2026, 3, 31);
    struct Case {
        TDateTime from, till;
        const char *expected;
    };
    // A bound of 0 is open: only a start gives "ab", only an end gives "bis", and neither gives
    // "Alles", the same text as for klfdDateAll. Equal bounds shrink to one date.
    const Case cases[] = {
        {first, last, "01.03.2026 - 31.03.2026"},
        {first, first, "01.03.2026"},
        {first, 0, "ab 01.03.2026"},
        {0, last, "bis 31.03.2026"},
        {0, 0, "Alles"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(str(KLGetFilterDateText(klfdDateUserdefined, c.from, c.till)), c.expected)
            << double(c.from) << " " << double(c.till);
}

TEST(TimeTextsWithoutSettings, DefaultsOfAnEmptySettingsText)
{
    // Needs a state without settings, so this is a plain TEST without the fixture that creates
    // them.
    ASSERT_EQ(KLConfiguration(), nullptr);
    // The defaults show in the results: hours and minutes instead of decimals, two digits (125 /
    // 60 is 2,08) and weeks starting on Monday.
    EXPECT_EQ(str(KLMinutesToDurationText(125)), "2:05 Stunden");
    EXPECT_EQ(str(KLMinutesToHoursText(125)), "2,08 Stunden");
    EXPECT_EQ(double(KLWeekStartDate(2026, 1)), double(EncodeDate(2025, 12, 29)));
}

} // namespace
} // namespace kl
