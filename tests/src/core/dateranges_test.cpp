// The date filter of the lists (named ranges and back), durations and the
// table captions, with the clock pinned.
#include "dateranges.h"

#include "kl_clock.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <memory>

using namespace kl;

namespace {

// The value is a whole number of days without a time part, which lets the tests compare days() for
// exact equality.
TDateTime day(int y, int m, int d)
{
    return EncodeDate(y, m, d);
}

// Used only in failure messages, where a date reads better than a day count.
std::string text(TDateTime v)
{
    return v.toQDateTime().toString(Qt::ISODate).toStdString();
}

// Noon local time on the given day (the tests pin Europe/Berlin).
std::unique_ptr<ScopedClock> pinDay(int y, int m, int d)
{
    // The clock takes UTC, and noon keeps the date the same on both sides of the conversion: 12:00
    // in May is 10:00 UTC. The caller must hold the returned pointer, because the clock is pinned
    // only as long as the object lives.
    return std::make_unique<ScopedClock>(
        std::make_shared<FixedClock>(QDateTime(QDate(y, m, d), QTime(12, 0)).toUTC()));
}

TEST(DateRanges, RangesOfEveryNamedFilterOnAWednesdayInMay)
{
    const auto clock = pinDay(2024, 5, 15);   // Wednesday, second quarter
    // Both ends are whole days and belong to the range. Weeks run from Monday to Sunday. The "last
    // N days" filters start N days before today and include today, so the last 7 days on 15 May
    // begin on 8 May and cover eight dates.
    const struct {
        TqvKLTreeFilterDate filter;
        TDateTime from, till;
    } cases[] = {
        {klfdDateAll, 0.0, 0.0},
        {klfdDateToday, day(2024, 5, 15), day(2024, 5, 15)},
        {klfdDateYesterday, day(2024, 5, 14), day(2024, 5, 14)},
        {klfdDateThisWeek, day(2024, 5, 13), day(2024, 5, 19)},
        {klfdDateLastWeek, day(2024, 5, 6), day(2024, 5, 12)},
        {klfdDateThisMonth, day(2024, 5, 1), day(2024, 5, 31)},
        {klfdDateLastMonth, day(2024, 4, 1), day(2024, 4, 30)},
        {klfdDateThisQuarter, day(2024, 4, 1), day(2024, 6, 30)},
        {klfdDateLastQuarter, day(2024, 1, 1), day(2024, 3, 31)},
        {klfdDateLast3Days, day(2024, 5, 12), day(2024, 5, 15)},
        {klfdDateLast7Days, day(2024, 5, 8), day(2024, 5, 15)},
        {klfdDateLast14Days, day(2024, 5, 1), day(2024, 5, 15)},
        {klfdDateLast21Days, day(2024, 4, 24), day(2024, 5, 15)},
        {klfdDateLast30Days, day(2024, 4, 15), day(2024, 5, 15)},
        {klfdDateThisYear, day(2024, 1, 1), day(2024, 12, 31)},
        {klfdDateLastYear, day(2023, 1, 1), day(2023, 12, 31)},
    };
    for (const auto &c : cases) {
        // The start value 99 matches no expected result, so a range end that was not written would
        // show, also for klfdDateAll, which must set both ends to 0.
        TDateTime from = 99.0, till = 99.0;
        GetDateRangeFromFilterDate(c.filter, from, till);
        EXPECT_EQ(from.days(), c.from.days()) << int(c.filter) << " from " << text(from);
        EXPECT_EQ(till.days(), c.till.days()) << int(c.filter) << " till " << text(till);
    }
}

// For a range chosen by the user there is nothing to compute, so the arguments must come back as
// they went in; callers may pass their present range without saving it.
TEST(DateRanges, UserdefinedLeavesTheRangeAlone)
{
    const auto clock = pinDay(2024, 5, 15);
    TDateTime from = day(2020, 2, 3), till = day(2020, 3, 4);
    GetDateRangeFromFilterDate(klfdDateUserdefined, from, till);
    EXPECT_EQ(from.days(), day(2020, 2, 3).days());
    EXPECT_EQ(till.days(), day(2020, 3, 4).days());
}

TEST(DateRanges, PeriodsReachIntoThePreviousYearAtTheTurnOfTheYear)
{
    // On Thursday 1 January 2026 the current week began on Monday 29 December, so last week is 22
    // to 28 December. On 31 March the same day one month back does not exist, and the range must
    // still be the whole of February, 1 to 29.
    const struct {
        QDate today;
        TqvKLTreeFilterDate filter;
        TDateTime from, till;
    } cases[] = {
        {QDate(2026, 1, 10), klfdDateLastMonth, day(2025, 12, 1), day(2025, 12, 31)},
        {QDate(2026, 1, 31), klfdDateLastMonth, day(2025, 12, 1), day(2025, 12, 31)},
        {QDate(2026, 2, 14), klfdDateLastQuarter, day(2025, 10, 1), day(2025, 12, 31)},
        {QDate(2026, 1, 1), klfdDateLastWeek, day(2025, 12, 22), day(2025, 12, 28)},   // a Thursday
        {QDate(2024, 3, 31), klfdDateLastMonth, day(2024, 2, 1), day(2024, 2, 29)},    // leap February
        {QDate(2024, 3, 3), klfdDateThisWeek, day(2024, 2, 26), day(2024, 3, 3)},      // Sunday ends the week
    };
    for (const auto &c : cases) {
        // The clock is pinned anew for each case and released at the end of the pass, before the
        // next one is set.
        const auto clock = pinDay(c.today.year(), c.today.month(), c.today.day());
        TDateTime from, till;
        GetDateRangeFromFilterDate(c.filter, from, till);
        EXPECT_EQ(from.days(), c.from.days()) << c.today.toString(Qt::ISODate).toStdString() << " " << text(from);
        EXPECT_EQ(till.days(), c.till.days()) << c.today.toString(Qt::ISODate).toStdString() << " " << text(till);
    }
}

// Computing a range and recognising it must be inverse to each other. That holds on 15 May because
// no two named ranges coincide on that day.
TEST(DateRanges, RangeOfEveryNamedFilterIsRecognisedAgain)
{
    const auto clock = pinDay(2024, 5, 15);
    // The loop relies on the named filters having consecutive values that end just before
    // klfdDateUserdefined. klfdDateAll is not among them, as its empty range is recognised only
    // when allAllowed is true.
    for (int v = klfdDateToday; v < klfdDateUserdefined; ++v) {
        const auto filter = TqvKLTreeFilterDate(v);
        TDateTime from, till;
        GetDateRangeFromFilterDate(filter, from, till);
        EXPECT_EQ(GetFilterDateFromRange(klfdDateUserdefined, false, from, till), filter) << v;
    }
}

TEST(DateRanges, RecognisingARange)
{
    const auto clock = pinDay(2024, 5, 15);
    const TDateTime today = day(2024, 5, 15);
    // An empty range, 0 to 0, becomes klfdDateAll if that is allowed; otherwise the current filter
    // is kept. Any other range must match a named one at both ends: 13 to 18 May is one day short
    // of this week and counts as user-defined.
    const struct {
        TqvKLTreeFilterDate current;
        bool allAllowed;
        TDateTime from, till;
        TqvKLTreeFilterDate expected;
    } cases[] = {
        {klfdDateToday, false, today - 7.0, today, klfdDateLast7Days},
        {klfdDateToday, false, today, today - 7.0, klfdDateUserdefined},   // reversed: no named range
        {klfdDateThisWeek, true, 0.0, 0.0, klfdDateAll},
        {klfdDateThisWeek, false, 0.0, 0.0, klfdDateThisWeek},
        {klfdDateAll, false, 0.0, today + 1.0, klfdDateUserdefined},
        {klfdDateAll, false, today + 0.5, today + 0.5, klfdDateUserdefined},   // a time of day is no whole day
        {klfdDateAll, false, day(2024, 5, 13), day(2024, 5, 18), klfdDateUserdefined},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetFilterDateFromRange(c.current, c.allAllowed, c.from, c.till), c.expected)
            << text(c.from) << " .. " << text(c.till);
}

TEST(DateRanges, WhereTwoRangesCoincideTheEarlierTestWins)
{
    // On 31 January the last 30 days are exactly this month.
    const auto clock = pinDay(2024, 1, 31);
    // 31 January less 30 days is 1 January, so the range fits two filters. The month is tested
    // first, and changing the order of the tests would change the name shown to the user.
    TDateTime from, till;
    GetDateRangeFromFilterDate(klfdDateLast30Days, from, till);
    EXPECT_EQ(from.days(), day(2024, 1, 1).days());
    EXPECT_EQ(GetFilterDateFromRange(klfdDateAll, false, from, till), klfdDateThisMonth);
}

TEST(DateRanges, DurationInMinutes)
{
    // From 22:00 to 6:00 are 480 minutes, less a pause of 30 gives 450. Seconds are cut from both
    // times before subtracting, so 8:00:59 to 8:01:00 counts as a full minute and 8:00:00 to
    // 8:00:59 as none. Equal times are a duration of 0 and not of a whole day, and the result may
    // be negative.
    const struct {
        int pause;
        TDateTime start, end;
        int minutes;
    } cases[] = {
        {30, EncodeTime(22, 0, 0), EncodeTime(6, 0, 0), 450},                 // across midnight
        {0, EncodeTime(8, 0, 59), EncodeTime(8, 1, 0), 1},                    // seconds dropped first
        {0, EncodeTime(8, 0, 0), EncodeTime(8, 0, 59), 0},
        {0, EncodeDateTime(2024, 5, 15, 8, 0, 0), EncodeDateTime(2024, 5, 15, 16, 45, 30), 525},
        {60, EncodeTime(8, 0, 0), EncodeTime(8, 30, 0), -30},                 // a break longer than the time
        {15, EncodeTime(9, 0, 0), EncodeTime(9, 0, 0), -15},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetDurationMinutes(c.pause, c.start, c.end), c.minutes) << text(c.start) << " " << text(c.end);
}

// Unlike the minutes, an end before the start is not taken as the next day but gives 0. A span
// across midnight therefore needs full dates, as in the second check: 23:00 to 1:00 is 7200
// seconds.
TEST(DateRanges, DurationInSeconds)
{
    EXPECT_EQ(GetDurationSeconds(EncodeTime(8, 0, 0), EncodeTime(9, 1, 1)), 3661);
    EXPECT_EQ(GetDurationSeconds(EncodeDateTime(2024, 5, 15, 23, 0, 0), EncodeDateTime(2024, 5, 16, 1, 0, 0)), 7200);
    EXPECT_EQ(GetDurationSeconds(EncodeTime(9, 0, 0), EncodeTime(9, 0, 0)), 0);
    EXPECT_EQ(GetDurationSeconds(EncodeTime(9, 0, 0), EncodeTime(8, 0, 0)), 0);
}

// Table names are matched without regard to case. A name that is not known comes back in lower
// case for singular and plural alike, and an empty name stays empty.
TEST(DateRanges, TableCaptions)
{
    const struct {
        const char *table;
        bool singular;
        const char *caption;
    } cases[] = {
        {"Projects", false, "Projekte"},    {"projects", true, "Projekt"},
        {"TODO", true, "Aufgabe"},          {"times", false, "Zeitstempel"},
        {"users", true, "Mitarbeiter"},     {"clients", false, "Kunden"},
        {"history", false, "Historien"},    {"usergroups", true, "Rechtegruppe"},
        {"invoicereminders", false, "Zahlungserinnerungen"},
        {"vacationrequests", false, "Urlaubsanträge"},
        {"Unknown", true, "unknown"},       {"Unknown", false, "unknown"},
        {"", true, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetTableCaption(QString::fromUtf8(c.table), c.singular), QString::fromUtf8(c.caption)) << c.table;
}

} // namespace
