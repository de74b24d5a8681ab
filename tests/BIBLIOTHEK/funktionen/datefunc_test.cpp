/*
 * Regression tests for the date and time functions of datefunc.h, from calendar rules through
 * arithmetic and UTC conversion to the parsing of typed text. Most checks build their dates with
 * the small helpers below and compare through expectSame, which works to the millisecond, while
 * flags, counts and texts are compared directly. Results that depend on the current moment are
 * made repeatable by a ScopedClock holding a fixed UTC instant, and those that depend on AM/PM
 * texts by a ScopedFormatSettings. Both act for the rest of their block, so they have to be
 * created before the calls they influence. Local times in the expectations are those of Berlin,
 * and names and error messages are German.
 */
#include "datefunc.h"

#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_formatsettings.h"
#include "kl_sysutils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace kl;

namespace {

// Midnight at the start of the given day. A time part that survives a call which should drop it
// therefore shows up as a difference from this value.
TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }
TDateTime DT(int y, int m, int d, int h, int n, int s = 0, int ms = 0) { return EncodeDateTime(y, m, d, h, n, s, ms); }

// Used for failure messages only. In this format "mm" is the month and "nn" the minute.
QString show(TDateTime v) { return FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss.zzz"), v); }

// Same moment to the millisecond.
void expectSame(TDateTime actual, TDateTime expected, const QString &what)
{
    // A TDateTime is a floating-point count of days, so two ways of computing the same moment may
    // differ in the last bits. Rounding both sides to whole milliseconds hides that noise but
    // still catches an error of one millisecond.
    EXPECT_EQ(std::llround(actual.days() * MSecsPerDay), std::llround(expected.days() * MSecsPerDay))
        << qPrintable(what) << ": " << qPrintable(show(actual)) << " != " << qPrintable(show(expected));
}

// Takes the instant in UTC, not in local time: clockAt(2026, 3, 15, 11, 0) is 12:00 in Berlin, and
// in July the distance is two hours.
std::shared_ptr<FixedClock> clockAt(int y, int m, int d, int h, int n)
{
    return std::make_shared<FixedClock>(QDateTime(QDate(y, m, d), QTime(h, n), Qt::UTC));
}

} // namespace

// ------------------------------------------------------------------ calendar

TEST(DateFuncCalendar, EasterAndRepentanceDay)
{
    // The list includes both ends of the possible range: 22 March (1818 and 2285) is the earliest
    // date Easter can have, 25 April (1943 and 2038) the latest.
    const struct {
        int year, month, day;
    } easter[] = {{2024, 3, 31}, {2025, 4, 20}, {2038, 4, 25}, {2019, 4, 21}, {2000, 4, 23},
                  {1818, 3, 22}, {2285, 3, 22}, {1943, 4, 25}, {2026, 4, 5}};
    for (const auto &c : easter)
        expectSame(EasterSunday(c.year), D(c.year, c.month, c.day), QStringLiteral("Easter %1").arg(c.year));

    // The day lies eleven days before the first Sunday of Advent. In 2024 that Sunday is 1
    // December, which leads back to 20 November.
    expectSame(RepentanceDay(2024), D(2024, 11, 20), QStringLiteral("Bußtag 2024"));
    expectSame(RepentanceDay(2023), D(2023, 11, 22), QStringLiteral("Bußtag 2023"));
    // 24 December 2028 is a Sunday: it is the fourth Sunday of Advent itself.
    expectSame(RepentanceDay(2028), D(2028, 11, 22), QStringLiteral("Bußtag 2028"));
    // 51 consecutive years let 24 December fall on every weekday, so an error in finding the
    // Sunday of Advent would show as a day other than Wednesday.
    for (int y = 1990; y <= 2040; ++y)
        EXPECT_TRUE(IsWednesdayDate(RepentanceDay(y))) << y;
}

TEST(DateFuncCalendar, LeapYearsAndMonthLengths)
{
    // These four years cover the branches of the Gregorian rule: divisible by 4, by 400, by 100
    // but not 400, and not by 4.
    EXPECT_TRUE(YearIsLeap(2024));
    EXPECT_TRUE(YearIsLeap(2000));
    EXPECT_FALSE(YearIsLeap(1900));
    EXPECT_FALSE(YearIsLeap(2023));
    EXPECT_EQ(DaysInYearCount(2024), 366);
    EXPECT_EQ(DaysInYearCount(2100), 365);
    EXPECT_EQ(MonthDayCount(2024, 2), 29);
    EXPECT_EQ(MonthDayCount(2023, 2), 28);
    EXPECT_EQ(MonthDayCount(2023, 4), 30);
    EXPECT_EQ(MonthDayCount(2023, 12), 31);
}

TEST(DateFuncCalendar, IsoWeeks)
{
    // A week belongs to the year that contains its Thursday. 1 January 2021 is a Friday whose
    // Thursday is 31 December 2020, hence week 53; 29 December 2025 is a Monday whose Thursday is
    // 1 January 2026, hence week 1. The entry at 23:59 makes sure that the time of day does not
    // push a date into another week.
    const struct {
        TDateTime date;
        int week;
    } cases[] = {
        {D(2025, 12, 29), 1},  {D(2021, 1, 1), 53},  {D(2024, 12, 31), 1},  {D(2025, 12, 28), 52},
        {D(2010, 1, 3), 53},   {D(2010, 1, 4), 1},   {D(2026, 1, 1), 1},    {D(2020, 12, 31), 53},
        {D(2024, 6, 15), 24},  {DT(2025, 12, 29, 23, 59), 1}, {D(2027, 1, 3), 53}, {D(2027, 1, 4), 1},
    };
    for (const auto &c : cases) {
        // Both functions have to give the same number for each date.
        EXPECT_EQ(IsoWeekOfDate(c.date), c.week) << qPrintable(show(c.date));
        EXPECT_EQ(WeekNumberOfDate(c.date), c.week) << qPrintable(show(c.date));
    }
    // The result follows the week-based year of the date, not its calendar year. 1 January 2021
    // still belongs to week 53 of 2020, so the Monday returned is the one that opens 2020, 30
    // December 2019.
    expectSame(IsoWeekOneMonday(D(2021, 1, 1)), D(2019, 12, 30), QStringLiteral("week one of 2020"));
    expectSame(IsoWeekOneMonday(D(2026, 6, 15)), D(2025, 12, 29), QStringLiteral("week one of 2026"));
    expectSame(IsoWeekOneMonday(D(2021, 1, 4)), D(2021, 1, 4), QStringLiteral("week one of 2021"));

    // A year has 53 weeks if it starts on a Thursday, as 2015 and 2026 do, or if it is a leap year
    // starting on a Wednesday, as 2020 is. 2024 is a leap year too but starts on a Monday, so it
    // has 52.
    EXPECT_EQ(IsoWeeksInYear(2020), 53);
    EXPECT_EQ(IsoWeeksInYear(2026), 53);
    EXPECT_EQ(IsoWeeksInYear(2015), 53);
    EXPECT_EQ(IsoWeeksInYear(2024), 52);
    EXPECT_EQ(IsoWeeksInYear(2021), 52);
}

TEST(DateFuncCalendar, DateFromIsoWeek)
{
    // Arguments are week-based year, week and weekday with Monday as 1. The date returned may lie
    // in the neighbouring calendar year, as here and for week 53 of 2020.
    expectSame(DateFromIsoWeek(2026, 1, 1), D(2025, 12, 29), QStringLiteral("2026 W1 Mo"));
    expectSame(DateFromIsoWeek(2021, 1, 1), D(2021, 1, 4), QStringLiteral("2021 W1 Mo"));
    expectSame(DateFromIsoWeek(2020, 53, 7), D(2021, 1, 3), QStringLiteral("2020 W53 Su"));
    expectSame(DateFromIsoWeek(2024, 1, 1), D(2024, 1, 1), QStringLiteral("2024 W1 Mo"));
    expectSame(DateFromIsoWeek(2025, 1, 1), D(2024, 12, 30), QStringLiteral("2025 W1 Mo"));

    // Every day of several years maps back to itself from its week-based year, week and weekday.
    for (double day = D(2015, 1, 1); day <= D(2032, 12, 31); day += 1) {
        // Adding 4 minus the weekday moves to the Thursday of the same week. For Friday, 1 January
        // 2021, that is 4 - 5 = -1 day, so the year is 2020; passing the calendar year 2021 with
        // week 53 would name a different date.
        const int weekYear = YearOfDate(day + (4 - IsoDayOfWeek(day)));   // the year of its Thursday
        expectSame(DateFromIsoWeek(weekYear, IsoWeekOfDate(day), IsoDayOfWeek(day)), day, show(day));
        // Stops after the first failure, since one mistake could otherwise be reported for up to
        // 6575 days. A failure in the fixed cases above also ends the loop after its first day.
        if (HasFailure())
            break;
    }
}

TEST(DateFuncCalendar, DateFromDayOfYear)
{
    // Day 60 tells leap years from others: 31 + 29 = 60 makes it 29 February in 2024, while in
    // 2023 January and February have only 59 days and it becomes 1 March.
    expectSame(DateFromDayOfYear(2024, 1), D(2024, 1, 1), QStringLiteral("day 1"));
    expectSame(DateFromDayOfYear(2024, 60), D(2024, 2, 29), QStringLiteral("day 60 leap"));
    expectSame(DateFromDayOfYear(2023, 60), D(2023, 3, 1), QStringLiteral("day 60"));
    expectSame(DateFromDayOfYear(2024, 366), D(2024, 12, 31), QStringLiteral("day 366"));
    // Day numbers may run past either end of the year. Upwards they are accepted to the last day
    // of the following year, here 365 + 366 = 731; downwards 0 is 31 December of the year before
    // and -30 is 1 December.
    expectSame(DateFromDayOfYear(2023, 366), D(2024, 1, 1), QStringLiteral("next year"));
    expectSame(DateFromDayOfYear(2023, 365 + 366), D(2024, 12, 31), QStringLiteral("end of next year"));
    expectSame(DateFromDayOfYear(2024, 0), D(2023, 12, 31), QStringLiteral("day 0"));
    expectSame(DateFromDayOfYear(2024, -30), D(2023, 12, 1), QStringLiteral("day -30"));
    // One step beyond each accepted end: day 732 would be 1 January 2025, and day -31 would be 30
    // November 2023. Both raise an error instead of returning a date.
    EXPECT_THROW(DateFromDayOfYear(2023, 365 + 367), EConvertError);
    EXPECT_THROW(DateFromDayOfYear(2024, -31), EConvertError);
}

TEST(DateFuncCalendar, WeeksQuartersAndWorkingDays)
{
    // Sunday is the last day of its week, so 8 March goes back six days to 2 March and not forward
    // to the 9th. The time of day is dropped.
    expectSame(MondayOfWeek(DT(2026, 3, 8, 15, 0)), D(2026, 3, 2), QStringLiteral("Sunday"));
    expectSame(MondayOfWeek(DT(2026, 3, 2, 9, 0)), D(2026, 3, 2), QStringLiteral("Monday"));
    expectSame(FirstDayOfQuarter(DT(2024, 5, 15, 10, 0)), D(2024, 4, 1), QStringLiteral("Q2 first"));
    expectSame(LastDayOfQuarter(D(2024, 5, 15)), D(2024, 6, 30), QStringLiteral("Q2 last"));
    expectSame(LastDayOfQuarter(D(2024, 11, 2)), D(2024, 12, 31), QStringLiteral("Q4 last"));
    // Starting from the 31st checks that the day of the input does not influence which month end
    // is found.
    expectSame(LastDayOfQuarter(D(2024, 1, 31)), D(2024, 3, 31), QStringLiteral("Q1 last"));
    EXPECT_EQ(QuarterOfDate(D(2024, 1, 1)), 1);
    EXPECT_EQ(QuarterOfDate(D(2024, 6, 30)), 2);
    EXPECT_EQ(QuarterOfDate(D(2024, 7, 1)), 3);
    EXPECT_EQ(QuarterOfDate(D(2024, 12, 31)), 4);

    const TDateTime saturday = DT(2026, 3, 7, 14, 0), sunday = D(2026, 3, 8), friday = DT(2026, 3, 6, 8, 0);
    // The first argument chooses which days count as working days: 0 skips Saturday and Sunday, 1
    // skips only Sunday, 2 skips nothing. A day that already qualifies is returned itself, at
    // midnight.
    expectSame(NextWorkingDay(0, saturday), D(2026, 3, 9), QStringLiteral("kind 0 Saturday"));
    expectSame(NextWorkingDay(0, sunday), D(2026, 3, 9), QStringLiteral("kind 0 Sunday"));
    expectSame(NextWorkingDay(0, friday), D(2026, 3, 6), QStringLiteral("kind 0 Friday, time dropped"));
    expectSame(NextWorkingDay(1, saturday), D(2026, 3, 7), QStringLiteral("kind 1 Saturday"));
    expectSame(NextWorkingDay(1, sunday), D(2026, 3, 9), QStringLiteral("kind 1 Sunday"));
    expectSame(NextWorkingDay(2, sunday), D(2026, 3, 8), QStringLiteral("kind 2 Sunday"));
    // Unknown kinds behave like "every day".
    expectSame(NextWorkingDay(7, saturday), D(2026, 3, 7), QStringLiteral("kind 7"));
    expectSame(NextWorkingDay(-1, sunday), D(2026, 3, 8), QStringLiteral("kind -1"));
}

// ------------------------------------------------------------------ parts and tests

TEST(DateFuncParts, PartsAndWeekdays)
{
    const TDateTime v = DT(2026, 3, 4, 13, 45, 56, 789);   // a Wednesday
    EXPECT_EQ(YearOfDate(v), 2026);
    EXPECT_EQ(MonthOfDate(v), 3);
    EXPECT_EQ(DayOfMonthOf(v), 4);
    EXPECT_EQ(HourOfTime(v), 13);
    EXPECT_EQ(MinuteOfTime(v), 45);
    EXPECT_EQ(SecondOfTime(v), 56);

    // The order matters: the loops below rely on index 0 being Monday and index 6 being Sunday,
    // one less than the number IsoDayOfWeek returns.
    const std::function<bool(TDateTime)> tests[] = {IsMondayDate, IsTuesdayDate, IsWednesdayDate, IsThursdayDate,
                                                    IsFridayDate, IsSaturdayDate, IsSundayDate};
    for (int i = 0; i < 7; ++i) {
        const TDateTime day = D(2026, 3, 2 + i);   // Monday 2 March onwards
        EXPECT_EQ(IsoDayOfWeek(day), i + 1) << i;
        EXPECT_EQ(IsWeekendDay(day), i >= 5) << i;
        // Runs every predicate on every weekday, so that a predicate which is true on a second day
        // is noticed as well as one that misses its own.
        for (int j = 0; j < 7; ++j)
            EXPECT_EQ(tests[j](day), i == j) << "day " << i << " test " << j;
    }
}

TEST(DateFuncParts, GermanNames)
{
    const char *shortNames[] = {"Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa.", "So."};
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(ShortWeekdayName(i), QString::fromUtf8(shortNames[i - 1])) << i;
    // Both 0 and 8 give the holiday text. Numbers above 8 return the second argument, and -1
    // without such an argument gives an empty text.
    EXPECT_EQ(ShortWeekdayName(0), u"Feiertag");
    EXPECT_EQ(ShortWeekdayName(8), u"Feiertag");
    EXPECT_EQ(ShortWeekdayName(9, u"alt"_qs), u"alt");
    EXPECT_EQ(ShortWeekdayName(-1), QString());

    EXPECT_EQ(MonthName(1), u"Januar");
    EXPECT_EQ(MonthName(3), QString::fromUtf8("März"));
    EXPECT_EQ(MonthName(12), u"Dezember");
    // An unknown month number returns the second argument, or an empty text if none is passed.
    EXPECT_EQ(MonthName(13, u"alt"_qs), u"alt");
    EXPECT_EQ(MonthName(0), QString());
}

TEST(DateFuncParts, PeriodOverlap)
{
    const TDateTime a = D(2026, 3, 1), b = D(2026, 3, 10), c = D(2026, 3, 20), d = D(2026, 3, 31);
    // An end of 0 means that the period has no end. Taken as an ordinary date it would lie before
    // the start and the overlap would be missed.
    EXPECT_TRUE(PeriodsOverlap(a, 0, c, d));          // open end 1, start 1 before end 2
    EXPECT_TRUE(PeriodsOverlap(c, d, a, 0));          // open end 2
    EXPECT_FALSE(PeriodsOverlap(a, b, c, d));
    EXPECT_FALSE(PeriodsOverlap(c, d, a, b));
    EXPECT_TRUE(PeriodsOverlap(a, c, b, d));
    EXPECT_TRUE(PeriodsOverlap(a, d, b, c));          // containment
    EXPECT_TRUE(PeriodsOverlap(a, b, b, c));          // touching bounds overlap
    EXPECT_FALSE(PeriodsOverlap(c, 0, a, b));         // open period starting after the other ends

    // Here too a shared boundary day counts as overlap: 1 to 10 March and 10 to 20 March have the
    // 10th in common.
    EXPECT_TRUE(ClosedPeriodsOverlap(a, b, b, c));
    EXPECT_TRUE(ClosedPeriodsOverlap(a, d, b, c));
    EXPECT_FALSE(ClosedPeriodsOverlap(a, b, c, d));
    EXPECT_FALSE(ClosedPeriodsOverlap(c, d, a, b));
}

// ------------------------------------------------------------------ arithmetic

TEST(DateFuncArithmetic, MonthsClamped)
{
    // The count comes first, then the date. A day that the target month lacks becomes its last
    // day, so 31 January plus one month is 29 February in 2024 and does not spill into March.
    expectSame(AddMonthsClamped(1, D(2024, 1, 31)), D(2024, 2, 29), QStringLiteral("+1 from 31.1.2024"));
    expectSame(SubtractMonths(1, D(2023, 3, 31)), D(2023, 2, 28), QStringLiteral("-1 from 31.3.2023"));
    expectSame(AddMonthsClamped(13, DT(2023, 1, 31, 10, 0)), D(2024, 2, 29), QStringLiteral("+13, time dropped"));
    expectSame(AddMonthsClamped(0, DT(2024, 5, 5, 10, 0)), D(2024, 5, 5), QStringLiteral("+0"));
    expectSame(SubtractMonths(12, D(2024, 2, 29)), D(2023, 2, 28), QStringLiteral("-12 from leap day"));
    // Crosses more than one year: twelve months back is January 2023, two more is November 2022.
    expectSame(SubtractMonths(14, D(2024, 1, 15)), D(2022, 11, 15), QStringLiteral("-14"));
    // Negative counts go the other way.
    expectSame(AddMonthsClamped(-1, D(2024, 3, 31)), D(2024, 2, 29), QStringLiteral("+(-1)"));
    expectSame(SubtractMonths(-2, D(2023, 12, 31)), D(2024, 2, 29), QStringLiteral("-(-2)"));
    // 200,000 months are 16,666 years and 8 months, which would end in the year 18690. The
    // function has to raise an error rather than return such a date.
    EXPECT_THROW(AddMonthsClamped(200'000, D(2024, 1, 1)), EConvertError);
}

TEST(DateFuncArithmetic, SecondsAndMinutes)
{
    // The carry has to reach the date: 23:59:58 plus 3 seconds is 00:00:01 on the next day.
    expectSame(AddSecondsToTime(3, DT(2026, 3, 1, 23, 59, 58)), DT(2026, 3, 2, 0, 0, 1), QStringLiteral("over midnight"));
    expectSame(AddSecondsToTime(90'000, DT(2026, 3, 1, 10, 0)), DT(2026, 3, 2, 11, 0), QStringLiteral("25 hours"));
    expectSame(AddSecondsToTime(1, DT(2026, 3, 1, 10, 0, 0, 500)), DT(2026, 3, 1, 10, 0, 1, 500), QStringLiteral("ms kept"));
    expectSame(AddSecondsToTime(0, DT(2026, 3, 1, 10, 0)), DT(2026, 3, 1, 10, 0), QStringLiteral("zero"));
    // Negative counts go backwards and may cross midnight as well.
    expectSame(AddSecondsToTime(-5, DT(2026, 3, 2, 0, 0, 2)), DT(2026, 3, 1, 23, 59, 57), QStringLiteral("backwards"));
    expectSame(AddSecondsToTime(86'400 * 3, D(2026, 12, 30)), D(2027, 1, 2), QStringLiteral("three days"));

    expectSame(AddMinutesToTime(90, DT(2026, 3, 1, 23, 0)), DT(2026, 3, 2, 0, 30), QStringLiteral("add minutes"));
    expectSame(SubtractMinutesFromTime(90, DT(2026, 3, 2, 0, 30)), DT(2026, 3, 1, 23, 0), QStringLiteral("subtract minutes"));
    const TDateTime v = DT(2026, 3, 1, 12, 0);
    // 5,184,000 is 86,400 seconds times 60, so one unit is a sixtieth of a second expressed as a
    // fraction of a day.
    EXPECT_DOUBLE_EQ(SubtractSixtiethSeconds(1, v), v.days() - 1.0 / 5'184'000.0);
    EXPECT_LT(double(SubtractSixtiethSeconds(1, v)), double(v));
    // The date comes first here and the count second, the reverse of the functions above.
    expectSame(DateMinusDays(v, 3), DT(2026, 2, 26, 12, 0), QStringLiteral("minus days"));

    // The remainder is cut off, not rounded: 56.789 seconds would otherwise lift the minute to 35.
    expectSame(TruncToMinute(DT(2026, 3, 1, 12, 34, 56, 789)), DT(2026, 3, 1, 12, 34), QStringLiteral("trunc minute"));
    expectSame(TruncToSecond(DT(2026, 3, 1, 12, 34, 56, 789)), DT(2026, 3, 1, 12, 34, 56), QStringLiteral("trunc second"));
}

TEST(DateFuncArithmetic, DurationsInMinutesAndSeconds)
{
    // 1500 minutes are 1440 + 60, one day and one hour, and have to come back unchanged as whole
    // minutes.
    const TDateTime d = MinutesToDateTime(1'500);
    expectSame(d, 1.0 + EncodeTime(1, 0, 0).days(), QStringLiteral("1500 minutes"));
    EXPECT_EQ(DateTimeToMinutes(d), 1'500);
    EXPECT_EQ(MinutesToDateTime(0), 0.0);
    // A duration cannot be negative: values below zero give 0 in both directions.
    EXPECT_EQ(MinutesToDateTime(-5), 0.0);
    EXPECT_EQ(DateTimeToMinutes(0), 0);
    EXPECT_EQ(DateTimeToMinutes(-0.5), 0);
    EXPECT_EQ(DateTimeToMinutes(EncodeTime(0, 59, 59)), 59);   // seconds dropped
    // Unlike a duration within a day, this counts from day zero: the day number times 1440, plus
    // 62 minutes for 01:02.
    EXPECT_EQ(TotalMinutesOf(DT(2026, 3, 1, 1, 2)), qint64(D(2026, 3, 1).days()) * 1440 + 62);
    EXPECT_EQ(TotalMinutesOf(0), 0);
    EXPECT_EQ(DateTimeToSeconds(1.5 + EncodeTime(0, 0, 1).days()), 129'601);
    EXPECT_EQ(DateTimeToSeconds(-1), 0);
    // Converting a double that does not fit into an int is undefined in C++, so the function has
    // to limit huge values to the largest int and turn NaN into 0 before it converts.
    EXPECT_EQ(DateTimeToMinutes(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(DateTimeToMinutes(std::nan("")), 0);
}

// ------------------------------------------------------------------ UTC and time zone

TEST(DateFuncUtc, BerlinOffsets)
{
    // Berlin is one hour ahead of UTC in winter and two in summer, so noon becomes 11:00 or 10:00.
    expectSame(LocalTimeToUtc(DT(2026, 1, 15, 12, 0)), DT(2026, 1, 15, 11, 0), QStringLiteral("winter"));
    expectSame(LocalTimeToUtc(DT(2026, 7, 15, 12, 0)), DT(2026, 7, 15, 10, 0), QStringLiteral("summer"));
    expectSame(UtcToLocalTime(DT(2026, 1, 15, 11, 0)), DT(2026, 1, 15, 12, 0), QStringLiteral("winter back"));
    expectSame(UtcToLocalTime(DT(2026, 7, 15, 10, 0)), DT(2026, 7, 15, 12, 0), QStringLiteral("summer back"));
    // The offset of the moment converted counts, not the offset of today.
    {
        ScopedClock pin(clockAt(2026, 1, 15, 12, 0));
        expectSame(LocalTimeToUtc(DT(2026, 7, 15, 12, 0)), DT(2026, 7, 15, 10, 0), QStringLiteral("summer in winter"));
    }
    // Zero and negative values give exactly 0 and are not shifted by an offset.
    EXPECT_EQ(LocalTimeToUtc(0), 0.0);
    EXPECT_EQ(LocalTimeToUtc(-3), 0.0);
    EXPECT_EQ(UtcToLocalTime(0), 0.0);
    EXPECT_EQ(UtcToLocalTime(-3), 0.0);

    // Whole milliseconds.
    const TDateTime fine = DT(2026, 7, 15, 12, 0).days() + 0.4 / MSecsPerDay;
    // The input carries an extra 0.4 ms, which must be gone after the conversion. The small
    // tolerance is needed because multiplying days by milliseconds per day is itself inexact at
    // this size; a kept fraction would be off by about 0.4.
    const double ms = LocalTimeToUtc(fine).days() * MSecsPerDay;
    EXPECT_NEAR(ms, std::round(ms), 1e-3);
}

TEST(DateFuncUtc, ChangeOverHours)
{
    // 29.3.2026 02:00-03:00 does not exist: read with the offset before the change (+1).
    expectSame(LocalTimeToUtc(DT(2026, 3, 29, 2, 30)), DT(2026, 3, 29, 1, 30), QStringLiteral("spring gap"));
    // 01:59 and 03:00 local time are neighbouring minutes on this day, and the results 00:59 and
    // 01:00 UTC show it.
    expectSame(LocalTimeToUtc(DT(2026, 3, 29, 1, 59)), DT(2026, 3, 29, 0, 59), QStringLiteral("before gap"));
    expectSame(LocalTimeToUtc(DT(2026, 3, 29, 3, 0)), DT(2026, 3, 29, 1, 0), QStringLiteral("after gap"));
    // 25.10.2026 02:00-03:00 occurs twice: read as standard time (+1).
    expectSame(LocalTimeToUtc(DT(2026, 10, 25, 2, 30)), DT(2026, 10, 25, 1, 30), QStringLiteral("autumn repeat"));
    // Two different UTC moments give the same local time, 00:30 + 2 hours and 01:30 + 1 hour.
    // Converting 02:30 back yields 01:30, so the first pass does not survive a round trip through
    // local time.
    expectSame(UtcToLocalTime(DT(2026, 10, 25, 0, 30)), DT(2026, 10, 25, 2, 30), QStringLiteral("first pass"));
    expectSame(UtcToLocalTime(DT(2026, 10, 25, 1, 30)), DT(2026, 10, 25, 2, 30), QStringLiteral("second pass"));
}

TEST(DateFuncUtc, NowUtcAndZoneName)
{
    QString summerName, winterName;
    {
        ScopedClock pin(clockAt(2026, 7, 15, 10, 0));
        // Compares with Now() minus the summer offset; the next check compares with the pinned
        // instant, which also catches an error common to both functions.
        expectSame(NowUtc(), Now().days() - 2.0 / 24.0, QStringLiteral("NowUtc summer"));
        expectSame(NowUtc(), DT(2026, 7, 15, 10, 0), QStringLiteral("NowUtc summer absolute"));
        summerName = LocalTimeZoneName();
    }
    {
        ScopedClock pin(clockAt(2026, 1, 15, 10, 0));
        expectSame(NowUtc(), Now().days() - 1.0 / 24.0, QStringLiteral("NowUtc winter"));
        winterName = LocalTimeZoneName();
    }
    {
        // In the repeated autumn hour the instant is still exact.
        ScopedClock pin(clockAt(2026, 10, 25, 0, 30));
        // The local time is 02:30, which LocalTimeToUtc would read as standard time and turn into
        // 01:30. NowUtc therefore must not get its result by converting the local time back.
        expectSame(NowUtc(), DT(2026, 10, 25, 0, 30), QStringLiteral("NowUtc first pass"));
    }
    // Only requires that a name exists and that it differs between summer and winter; the wording
    // is left open.
    EXPECT_FALSE(summerName.isEmpty());
    EXPECT_FALSE(winterName.isEmpty());
    EXPECT_NE(summerName, winterName);
}

// ------------------------------------------------------------------ texts

TEST(DateFuncTexts, IsoTexts)
{
    const TDateTime v = DT(2024, 3, 1, 8, 5, 9);
    // The offset is only written behind the time and does not shift it, so 08:05:09 stays the same
    // in each text. Fractions of an hour are cut towards zero: -2.5 becomes -02:00 and 10.9
    // becomes +10:00.
    EXPECT_EQ(DateTimeToIsoText(v, 1), u"2024-03-01T08:05:09+01:00");
    EXPECT_EQ(DateTimeToIsoText(v, 0), u"2024-03-01T08:05:09+00:00");
    EXPECT_EQ(DateTimeToIsoText(v, -2.5), u"2024-03-01T08:05:09-02:00");
    EXPECT_EQ(DateTimeToIsoText(v, 10.9), u"2024-03-01T08:05:09+10:00");
    EXPECT_EQ(DateTimeToIsoText(D(812, 1, 2), 0), u"0812-01-02T00:00:00+00:00");

    // Starts with a value that none of the texts contains, so that a missing assignment would be
    // seen.
    int offset = 99;
    // Returns the clock time as written and reports the offset separately, without applying it.
    // That is why texts with +01:00 and -05:00 both give v.
    expectSame(IsoTextToDateTime(u"2024-03-01T08:05:09+01:00"_qs, offset), v, QStringLiteral("iso"));
    EXPECT_EQ(offset, 1);
    expectSame(IsoTextToDateTime(u"2024-03-01T08:05:09-05:00"_qs, offset), v, QStringLiteral("iso west"));
    EXPECT_EQ(offset, -5);
    expectSame(IsoTextToDateTime(u"2024-03-01T08.05.09+00:00"_qs, offset), v, QStringLiteral("dots"));
    EXPECT_EQ(offset, 0);
    expectSame(IsoTextToDateTime(DateTimeToIsoText(v, -3), offset), v, QStringLiteral("round trip"));
    EXPECT_EQ(offset, -3);
    // A text without a numeric offset sets the variable back to 0; it still held -3 from the call
    // before.
    expectSame(IsoTextToDateTime(u"2024-03-01T08:05:09Z"_qs, offset), v, QStringLiteral("no offset"));
    EXPECT_EQ(offset, 0);
    // No readable date and time: 0.
    EXPECT_EQ(IsoTextToDateTime(u"2024-13-01T08:05:09+01:00"_qs, offset), 0.0);
    // A date alone is not enough for this function, whereas IsoTextToDateTimeLocal below accepts
    // it as midnight.
    EXPECT_EQ(IsoTextToDateTime(u"2024-03-01"_qs, offset), 0.0);
    EXPECT_EQ(IsoTextToDateTime(u"2024-03-01T25:00:00"_qs, offset), 0.0);
    EXPECT_EQ(offset, 0);

    expectSame(IsoTextToDateTimeLocal(u"2024-03-01"_qs), D(2024, 3, 1), QStringLiteral("local date"));
    // The offset in the text is ignored, and the time is taken as written.
    expectSame(IsoTextToDateTimeLocal(u"2024-03-01T08:05:09+05:00"_qs), v, QStringLiteral("local date-time"));
    EXPECT_EQ(IsoTextToDateTimeLocal(u"01.03.2024"_qs), 0.0);
    // If a time part is present but unreadable, the whole result is 0; the valid date is not
    // returned by itself.
    EXPECT_EQ(IsoTextToDateTimeLocal(u"2024-03-01Txx:yy"_qs), 0.0);
}

TEST(DateFuncTexts, CompactAndFixedTexts)
{
    // The number of digits decides what is read: four or six are a time, eight or more start with
    // a date, and five or seven give 0. Unreadable minutes or seconds count as 0, so "08ab" is
    // 08:00.
    const struct {
        const char16_t *text;
        TDateTime expected;
    } compact[] = {
        {u"0805", EncodeTime(8, 5, 0)},
        {u"080509", EncodeTime(8, 5, 9)},
        {u"08:05", EncodeTime(8, 5, 0)},
        {u"08ab", EncodeTime(8, 0, 0)},
        {u"20240301", D(2024, 3, 1)},
        {u"2024-03-01", D(2024, 3, 1)},
        {u"2024-03-01 08:05:09", DT(2024, 3, 1, 8, 5, 9)},
        {u"20240301080509.123", DT(2024, 3, 1, 8, 5, 9, 123)},
        {u"202403010805xx", DT(2024, 3, 1, 8, 5, 0)},
        {u"12345", 0.0},
        {u"1234567", 0.0},
        {u"", 0.0},
    };
    for (const auto &c : compact)
        expectSame(ParseCompactDateTime(QString::fromUtf16(c.text)), c.expected, QString::fromUtf16(c.text));
    // Unreadable parts are forgiven in the time but not in the date. Readable numbers outside
    // their range fail too, as hour 25 and minute 75 show.
    EXPECT_THROW(ParseCompactDateTime(u"2024xx01"_qs), EConvertError);
    EXPECT_THROW(ParseCompactDateTime(u"20241301"_qs), EConvertError);
    EXPECT_THROW(ParseCompactDateTime(u"2575"_qs), EConvertError);
    try {
        ParseCompactDateTime(u"2024-02-30"_qs);
        ADD_FAILURE() << "no error for 30 February";
    } catch (const EConvertError &e) {
        // The message quotes the text as it was typed, dashes included.
        EXPECT_EQ(e.message(), u"'2024-02-30' ist kein gültiges Datum"_qs);
    }

    // Parts are found by their position, which is why a one-digit day needs its leading blank. An
    // hour without minutes after a date is ignored, so "01.03.2024 08" gives midnight.
    const struct {
        const char16_t *text;
        TDateTime expected;
    } fixed[] = {
        {u"08:05", EncodeTime(8, 5, 0)},
        {u"08:05:09", EncodeTime(8, 5, 9)},
        {u"08:xx:09", EncodeTime(8, 0, 9)},
        {u"01.03.2024", D(2024, 3, 1)},
        {u"01.03.2024 08", D(2024, 3, 1)},
        {u"01.03.2024 08:05", DT(2024, 3, 1, 8, 5)},
        {u"01.03.2024 08:05:09", DT(2024, 3, 1, 8, 5, 9)},
        {u" 1.03.2024", D(2024, 3, 1)},
        {u"123", 0.0},
        {u"", 0.0},
    };
    for (const auto &c : fixed)
        expectSame(ParseFixedDateTime(QString::fromUtf16(c.text)), c.expected, QString::fromUtf16(c.text));
    EXPECT_THROW(ParseFixedDateTime(u"xx.03.2024"_qs), EConvertError);
    EXPECT_THROW(ParseFixedDateTime(u"31.02.2024"_qs), EConvertError);
}

TEST(DateFuncTexts, MidnightAs24)
{
    // Midnight is shown as the end of a day, but the date is not moved back to the day before.
    EXPECT_EQ(TimeToText24(D(2026, 3, 1)), u"24:00:00");
    EXPECT_EQ(TimeToText24(DT(2026, 3, 1, 10, 30)), u"10:30:00");
    EXPECT_EQ(FormatDateTime24(u"hh:nn"_qs, D(2026, 3, 1)), u"24:00");
    EXPECT_EQ(FormatDateTime24(u"hh:nn"_qs, DT(2026, 3, 1, 0, 1)), u"00:01");
    // Everything before the first time separator is replaced, a date included.
    EXPECT_EQ(FormatDateTime24(u"dd.mm.yyyy hh:nn"_qs, D(2026, 3, 1)), u"24:00");
    // Without a time separator in the result there is nothing to replace, so midnight leaves a
    // plain date unchanged.
    EXPECT_EQ(FormatDateTime24(u"dd.mm.yyyy"_qs, D(2026, 3, 1)), u"01.03.2026");
}

TEST(DateFuncTexts, CompleteDateText)
{
    ScopedClock pin(clockAt(2026, 3, 15, 11, 0));   // 15 March 2026, 12:00 in Berlin
    // Missing or zero months and years are filled from the pinned date. Values that are too large
    // are lowered instead of refused: month 13 becomes 12, and day 31 becomes the last day of its
    // month.
    const struct {
        const char16_t *text;
        // Decides how short years are read. Without it 2000 is added, so 30 is 2030 and 130 is
        // 2130; with it years above 25 get 1900, so 30 is 1930, while 25 still becomes 2025.
        bool century;
        const char16_t *expected;
    } cases[] = {
        {u"5", false, u"05.03.2026"},
        {u"5.13", false, u"05.12.2026"},
        {u"1.2.30", true, u"01.02.1930"},
        {u"1.2.30", false, u"01.02.2030"},
        {u"1.2.25", true, u"01.02.2025"},
        {u"1.2.130", false, u"01.02.2130"},
        {u"1.2.130", true, u"01.02.2030"},       // three digits above 25 with the flag: 1900 + year
        {u"", false, u"15.03.2026"},
        {u"abc", false, u"15.03.2026"},
        {u"31.2", false, u"28.02.2026"},
        {u"31.4.24", false, u"30.04.2024"},
        {u"5.0.24", false, u"05.03.2026"},       // day with month 0: current month
        {u" 7 . 4 ", false, u"07.04.2026"},
        {u"5.3.2024", false, u"5.3.2024"},       // four-digit year: left as typed
        {u"01.03.2024xyz", false, u"01.03.2024"},
        {u"-5", false, u"-5"},
        {u"0.0.0", false, u"15.03.2026"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CompleteDateText(QString::fromUtf16(c.text), c.century), QString::fromUtf16(c.expected))
            << qPrintable(QString::fromUtf16(c.text)) << " century " << c.century;

    try {
        // Day 0 is an error once another part is given, although "0.0.0" in the table above counts
        // as no entry and gives the current date.
        CompleteDateText(u"0.5.24"_qs, false);
        ADD_FAILURE() << "no error for '0.5.24'";
    } catch (const EConvertError &e) {
        EXPECT_EQ(e.message(), u"'0.5.24' ist kein gültiges Datum"_qs);
    }
    EXPECT_THROW(CompleteDateText(u"0.0.24"_qs, true), EConvertError);
    EXPECT_THROW(CompleteDateText(u"1.-3.24"_qs, true), EConvertError);
}

TEST(DateFuncTexts, CompleteTimeText)
{
    // Each part is limited separately: with 24 not allowed, "25:70" becomes 23 and 59, while "24"
    // has no minutes and becomes 23:00.
    const struct {
        const char16_t *text;
        // If set, 24 is the highest hour, and it forces the minutes to 0: "25:70" gives 24:00, not
        // 24:59.
        bool allow24;
        const char16_t *expected;
    } cases[] = {
        {u"25:70", true, u"24:00"},
        {u"25:70", false, u"23:59"},
        {u"7", false, u"07:00"},
        {u"7:5", false, u"07:05"},
        {u"12:30", false, u"12:30"},
        {u"24", true, u"24:00"},
        {u"24", false, u"23:00"},
        {u"0", true, u"00:00"},
        {u"", false, u"00:00"},
        {u"abc", false, u"00:00"},
        {u"-5:30", false, u"00:30"},         // negative numbers count as 0
        {u"8:-3", true, u"08:00"},
        {u"12:30:45", false, u"12:30"},      // cut to the format's length
    };
    for (const auto &c : cases)
        EXPECT_EQ(CompleteTimeText(QString::fromUtf16(c.text), c.allow24), QString::fromUtf16(c.expected))
            << qPrintable(QString::fromUtf16(c.text)) << " allow24 " << c.allow24;

    TFormatSettings us = FormatSettings();
    us.TimeAMString = u"AM"_qs;
    us.TimePMString = u"PM"_qs;
    // Stays in force until the end of the test, so the 24-hour cases above have to run before it.
    ScopedFormatSettings twelve(us);
    // A time without AM or PM is taken as morning. "24" is first lowered to 23 and then shown as
    // 11:00 PM, even though the calls below allow 24.
    const struct {
        const char16_t *text;
        const char16_t *expected;
    } amPm[] = {
        {u"7pm", u"07:00 PM"},
        {u"7:30 pm", u"07:30 PM"},
        {u"9:15", u"09:15 AM"},
        {u"9:15am", u"09:15 AM"},
        {u"12:00 PM", u"12:00 PM"},
        {u"24", u"11:00 PM"},                // a 12-hour clock has no 24
    };
    for (const auto &c : amPm)
        EXPECT_EQ(CompleteTimeText(QString::fromUtf16(c.text), true), QString::fromUtf16(c.expected))
            << qPrintable(QString::fromUtf16(c.text));
    // Inserts the blank only where it is missing, and leaves the case of the letters alone.
    EXPECT_EQ(BlankBeforeAmPm(u"8PM"_qs), u"8 PM");
    EXPECT_EQ(BlankBeforeAmPm(u"8 pm"_qs), u"8 pm");
}

TEST(DateFuncTexts, CompleteDateTimeText)
{
    ScopedClock pin(clockAt(2026, 3, 15, 11, 0));
    EXPECT_EQ(CompleteDateTimeText(u"01.03.2026 08:30"_qs, false), u"01.03.2026 08:30");
    EXPECT_EQ(CompleteDateTimeText(u"01.03.2026 24:00"_qs, true), u"01.03.2026 24:00");
    // The blanks matter: they put the 7 at the twelfth character, where the time starts behind a
    // ten-character date and one blank.
    EXPECT_EQ(CompleteDateTimeText(u"1.3.26     7"_qs, false), u"01.03.2026 07:00");
    // The empty date is filled with the current day, but the empty time becomes 00:00 and not the
    // pinned 12:00.
    EXPECT_EQ(CompleteDateTimeText(u""_qs, false), u"15.03.2026 00:00");
}

TEST(DateFuncTexts, ClockKinds)
{
    EXPECT_TRUE(UsesTwentyFourHourClock());
    {
        ScopedClock pin(clockAt(2026, 3, 15, 11, 0));
        EXPECT_TRUE(TimeTextsLackAmPm());
    }

    TFormatSettings fs = FormatSettings();
    // Only the format changes at first. The designators follow in a second step, which shows that
    // a marker by itself does not make a 12-hour clock.
    fs.LongTimeFormat = u"h:nn:ss tt"_qs;
    {
        ScopedFormatSettings s(fs);   // marker, but no AM designator
        EXPECT_TRUE(UsesTwentyFourHourClock());
    }
    fs.TimeAMString = u"AM"_qs;
    fs.TimePMString = u"PM"_qs;
    {
        // No clock is pinned in this block, so the result must not depend on whether the test runs
        // before or after noon.
        ScopedFormatSettings s(fs);
        EXPECT_FALSE(UsesTwentyFourHourClock());
        EXPECT_FALSE(TimeTextsLackAmPm());
    }
    // The marker AM/PM stands for those letters themselves and not for the designators. At the
    // pinned 12:00 the text therefore contains "PM" and not "nachm.", and it still has to be
    // recognised.
    fs.LongTimeFormat = u"hh:nn:ss AM/PM"_qs;
    fs.TimeAMString = u"vorm."_qs;
    fs.TimePMString = u"nachm."_qs;
    {
        ScopedFormatSettings s(fs);
        ScopedClock pin(clockAt(2026, 3, 15, 11, 0));
        EXPECT_FALSE(UsesTwentyFourHourClock());
        EXPECT_FALSE(TimeTextsLackAmPm());   // the time text shows "PM"
    }
}

// ------------------------------------------------------------------ robustness

TEST(DateFuncFuzz, ParsersSurviveAnyText)
{
    // The completing functions fill gaps from the current date, so without a fixed clock a failure
    // might not be repeatable.
    ScopedClock pin(clockAt(2026, 3, 15, 11, 0));
    // Mixes numbers beyond the integer limits, hexadecimal notations, bare separators, very long
    // runs of one character and characters outside the basic plane. The last kind takes two code
    // units each, so cutting at a fixed position can split a pair.
    std::vector<QString> inputs = {
        QString(), u" "_qs, u"-"_qs, u"::::"_qs, u"...."_qs, u"0"_qs, u"$FFFFFFFF"_qs, u"0x7fffffff"_qs,
        u"99999999999999999999"_qs, u"-2147483648"_qs, u"00.00.0000 00:00:00"_qs, u"9999-12-31T23:59:59+99:99"_qs,
        u"0000-00-00T00:00:00-00:00"_qs, u"2024-03-01T"_qs, u"+1.+2.+3"_qs, u"1.1.1 1:1:1"_qs,
        QString(100'000, u'x'), QString(100'000, u'9'), QString(100'000, u'.'), QString(100'000, u':'),
        QString(100'000, u'-'), QString(100'000, u' '),
        QString::fromUtf8("😀"), QString::fromUtf8("2024-03-01T08:05:09😀"), QString::fromUtf8("😀😀.😀.😀😀😀😀"),
    };
    QString binary;
    // Every code unit from 0 to 255, including the zero character, which must not be treated as
    // the end of the text.
    for (int c = 0; c < 256; ++c)
        binary += QChar(char16_t(c));
    inputs.push_back(binary);
    // The last 30 characters of the repetition, codes 226 to 255, give a short text of non-ASCII
    // characters.
    inputs.push_back(QString(binary).repeated(4).right(30));
    QString surrogates;
    // Half of a surrogate pair on each side of a valid date: the text is not well-formed UTF-16,
    // and the date is shifted by one position.
    surrogates += QChar(char16_t(0xD800));
    surrogates += u"12.03.2024";
    surrogates += QChar(char16_t(0xDFFF));
    inputs.push_back(surrogates);
    inputs.push_back(QString(QChar(char16_t(0xDC00))).repeated(20));
    // Cuts the same text after each of its first 20 characters, so every length at which a parser
    // changes its reading is met, along with the lengths between.
    for (int len = 1; len <= 20; ++len)
        inputs.push_back(u"20240301080509.123456"_qs.left(len));

    int conversionErrors = 0;
    // Runs one call and sorts its outcome: EConvertError is a permitted answer and is counted,
    // another standard exception is a failure. If nothing is thrown, the check inside the call has
    // to hold.
    const auto guarded = [&](const QString &input, const char *name, const std::function<void()> &call) {
        try {
            call();
        } catch (const EConvertError &) {
            ++conversionErrors;
        } catch (const std::exception &e) {
            // Reports only the length, because some inputs have 100,000 characters.
            ADD_FAILURE() << name << " threw " << e.what() << " for input of length " << input.size();
        }
    };
    for (const QString &in : inputs) {
        guarded(in, "ParseCompactDateTime", [&] { EXPECT_TRUE(std::isfinite(ParseCompactDateTime(in).days())); });
        guarded(in, "ParseFixedDateTime", [&] { EXPECT_TRUE(std::isfinite(ParseFixedDateTime(in).days())); });
        guarded(in, "IsoTextToDateTime", [&] {
            int offset = 0;
            EXPECT_TRUE(std::isfinite(IsoTextToDateTime(in, offset).days()));
            // The offset has to stay within the hours of a day even for a text such as the one
            // ending in +99:99.
            EXPECT_LE(std::abs(offset), 23);
        });
        guarded(in, "IsoTextToDateTimeLocal", [&] { EXPECT_TRUE(std::isfinite(IsoTextToDateTimeLocal(in).days())); });
        // The limits are the lengths of the formats: 10 for dd.mm.yyyy, 5 for hh:nn, and 16 for
        // both with a blank between them. Long input that is returned as typed must be cut as
        // well.
        guarded(in, "CompleteDateText", [&] { EXPECT_LE(CompleteDateText(in, true).size(), 10); });
        guarded(in, "CompleteTimeText", [&] { EXPECT_LE(CompleteTimeText(in, true).size(), 5); });
        guarded(in, "CompleteDateTimeText", [&] { EXPECT_LE(CompleteDateTimeText(in, false).size(), 16); });
    }
    // Some of the inputs are impossible dates; they must fail as conversion errors only.
    EXPECT_GT(conversionErrors, 0);
}
