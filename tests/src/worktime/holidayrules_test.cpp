// Holiday dates: Easter-based and Sunday-based movable holidays over a table
// of years (including the earliest and latest Easter dates), the fixed-date
// rule of recurring and single templates, and the default holiday data.

#include "wtdefaultdata.h"
#include "wtholidayrules.h"

#include <QSet>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Checks the holiday date functions against tables of dates written out by hand, then uses the
// same functions to check the default templates and calendars. Movable holidays depend only on
// type and year, fixed ones on a template date and a year, and GetHolidayDate chooses between the
// two rules by type. A result of 0 days means that there is no such holiday, and this formatting
// helper shows it as "0" in failure messages.
std::string show(TDateTime d)
{
    if (d.days() == 0.0)
        return "0";
    const TDateParts p = DecodeDate(d);
    return std::to_string(p.day) + "." + std::to_string(p.month) + "." + std::to_string(p.year);
}

} // namespace

TEST(HolidayRules, EasterBasedTypesOverYears)
{
    // Easter is given as a date and not computed, so an error in the calculation cannot hide in
    // the expected value.
    struct Case {
        int year, easterMonth, easterDay;
    };
    // Earliest (22 March) and latest (25 April) Easter, the computus
    // exceptions (1954, 1981, 2049, 2076) and ordinary years.
    const Case cases[] = {
        {1818, 3, 22}, {1943, 4, 25}, {1954, 4, 18}, {1981, 4, 19}, {2000, 4, 23}, {2008, 3, 23},
        {2011, 4, 24}, {2019, 4, 21}, {2024, 3, 31}, {2025, 4, 20}, {2026, 4, 5},  {2038, 4, 25},
        {2049, 4, 18}, {2076, 4, 19}, {2285, 3, 22},
    };
    struct Offset {
        int type, days;
    };
    // Days counted from Easter Sunday, negative before it. For 2026 Easter is 5 April, so type 12
    // with 39 days falls on 14 May and type 14 with -2 days on 3 April. Types 18 and 24 are
    // missing because they do not follow Easter.
    const Offset offsets[] = {{10, 50}, {11, 60}, {12, 39}, {13, 1},  {14, -2}, {15, -46}, {16, 0},
                              {17, 49}, {19, -52}, {20, 38}, {21, -41}, {22, -39}, {23, -3}};
    for (const Case &c : cases) {
        const TDateTime easter = EncodeDate(c.year, c.easterMonth, c.easterDay);
        for (const Offset &o : offsets)
            EXPECT_EQ(GetMovableHolidayDate(o.type, c.year).days(), easter.days() + o.days)
                << "year " << c.year << " type " << o.type << ": "
                << show(GetMovableHolidayDate(o.type, c.year));
    }
}

TEST(HolidayRules, NamedDates)
{
    struct Case {
        int type, year, month, day;
    };
    // The years reach both ends of each range. 23 November 2022 is itself a Wednesday, so type 18
    // goes back a full week to the 16th, while in 2023 it falls on the 22nd. The third Sunday of
    // September lies between the 15th (2024, 2019) and the 21st (2025).
    const Case cases[] = {
        // 2026: Christi Himmelfahrt, Pfingstmontag, Fronleichnam.
        {12, 2026, 5, 14}, {10, 2026, 5, 25}, {11, 2026, 6, 4},
        // 2024 (Easter 31 March).
        {10, 2024, 5, 20}, {11, 2024, 5, 30}, {14, 2024, 3, 29},
        // Buß- und Bettag: the Wednesday before 23 November; 24 December on a Sunday (2023).
        {18, 2024, 11, 20}, {18, 2023, 11, 22}, {18, 2026, 11, 18}, {18, 2022, 11, 16},
        // Eidg. Buss- und Bettag: third Sunday of September; 1 September on a Sunday (2024).
        {24, 2024, 9, 15}, {24, 2026, 9, 20}, {24, 2025, 9, 21}, {24, 2019, 9, 15},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetMovableHolidayDate(c.type, c.year).days(), EncodeDate(c.year, c.month, c.day).days())
            << "type " << c.type << " year " << c.year << ": " << show(GetMovableHolidayDate(c.type, c.year));
}

TEST(HolidayRules, OtherTypesAndBadYearsGiveZero)
{
    // Types up to 9 have no movable date and 25 lies just past the last movable type, so all of
    // them must give 0.
    for (int type : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 25, 255, 1000000})
        EXPECT_EQ(GetMovableHolidayDate(type, 2026).days(), 0.0) << "type " << type;
    // Years from 1 to 9999 are valid. The smallest and largest int are included because year
    // arithmetic done before the range check could overflow.
    for (int year : {0, -1, -2026, 10000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        for (int type : {10, 11, 16, 18, 24})
            EXPECT_EQ(GetMovableHolidayDate(type, year).days(), 0.0) << "type " << type << " year " << year;
    // The outermost valid years still work.
    EXPECT_GT(GetMovableHolidayDate(16, 1).days(), -700000.0);
    EXPECT_EQ(DecodeDate(GetMovableHolidayDate(24, 9999)).year, 9999);
    // Type 15 lies 46 days before Easter. Even from the earliest Easter, 22 March, that leads back
    // only to 4 February, so the result stays inside year 1.
    EXPECT_EQ(DecodeDate(GetMovableHolidayDate(15, 1)).year, 1);
}

TEST(HolidayRules, FixedDateRule)
{
    struct Case {
        TDateTime templateDate;
        int year;
        double expected;
        const char *what;
    };
    // A template year of 1900 or earlier means the day recurs and takes the requested year. A
    // later year marks a single occurrence: the template of 8 May 2025 gives that same date even
    // when asked for 2026. 29 February is written with 1896 because 1900 was not a leap year. NaN,
    // infinity and huge values must end in 0 and not reach the calendar arithmetic.
    const Case cases[] = {
        {EncodeDate(1900, 12, 24), 2026, EncodeDate(2026, 12, 24), "recurring 24.12."},
        {EncodeDate(1900, 1, 1), 2020, EncodeDate(2020, 1, 1), "recurring 1.1."},
        {EncodeDate(1899, 12, 31), 2026, EncodeDate(2026, 12, 31), "year before 1900 recurs"},
        {EncodeDate(1900, 12, 24) + 0.5, 2026, EncodeDate(2026, 12, 24), "time part dropped"},
        {EncodeDate(2025, 5, 8), 2026, EncodeDate(2025, 5, 8), "single occurrence kept in its own year"},
        {EncodeDate(2025, 5, 8), 2025, EncodeDate(2025, 5, 8), "single occurrence in its year"},
        {EncodeDate(1896, 2, 29), 2026, 0.0, "29 February in a common year"},
        {EncodeDate(1896, 2, 29), 2028, EncodeDate(2028, 2, 29), "29 February in a leap year"},
        {EncodeDate(1900, 5, 1), 0, 0.0, "year 0"},
        {EncodeDate(1900, 5, 1), 10000, 0.0, "year 10000"},
        {std::numeric_limits<double>::quiet_NaN(), 2026, 0.0, "NaN"},
        {std::numeric_limits<double>::infinity(), 2026, 0.0, "infinity"},
        {1e300, 2026, 0.0, "far beyond the calendar"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetFixedHolidayDate(c.templateDate, c.year).days(), c.expected) << c.what;

    // The type decides which rule applies.
    EXPECT_EQ(GetHolidayDate(0, EncodeDate(1900, 5, 1), 2026).days(), EncodeDate(2026, 5, 1).days());
    EXPECT_EQ(GetHolidayDate(2, EncodeDate(1900, 12, 31), 2026).days(), EncodeDate(2026, 12, 31).days());
    // Type 12 is movable, so the template date of 0 is ignored and only the year counts.
    EXPECT_EQ(GetHolidayDate(12, TDateTime(0.0), 2026).days(), EncodeDate(2026, 5, 14).days());
    // Type 5 belongs to neither rule, so even a valid recurring date gives 0.
    EXPECT_EQ(GetHolidayDate(5, EncodeDate(1900, 5, 1), 2026).days(), 0.0);
}

TEST(HolidayRules, DefaultDataTables)
{
    const auto &types = WTDefaultAbsencetypes();
    ASSERT_EQ(types.size(), 29);
    EXPECT_EQ(types.first().key, QString::fromUtf16(kWTEmptyKey));
    EXPECT_EQ(types.first().color, 536870911);
    QSet<QString> keys;
    for (const auto &t : types)
        keys.insert(t.key);
    // A set drops repeated keys, so a size equal to the list's size proves that each key is
    // unique.
    EXPECT_EQ(keys.size(), 29);

    const auto &templates = WTDefaultHolidayTemplates();
    // Fatal on purpose, because the index 34 below is valid only if the list is long enough.
    ASSERT_EQ(templates.size(), 64);
    // "Vor Tag der Arbeit" is a half day on 30 April.
    const auto &beforeMayDay = templates[34];
    EXPECT_EQ(beforeMayDay.name, QStringLiteral("Vor Tag der Arbeit"));
    EXPECT_EQ(beforeMayDay.halfday, 1);
    EXPECT_EQ(GetHolidayDate(beforeMayDay.holidaytype, beforeMayDay.date, 2026).days(),
              EncodeDate(2026, 4, 30).days());
    for (const auto &t : templates) {
        EXPECT_LE(t.name.size(), 40) << t.name.toStdString();
        // Movable types are calculated for 2026, the others use their stored date; in either case
        // 0 would mean a template without a date.
        const double date = t.holidaytype > kHolidayTypeLastFixed ? GetMovableHolidayDate(t.holidaytype, 2026).days()
                                                                   : t.date.days();
        EXPECT_NE(date, 0.0) << t.name.toStdString();
    }

    const auto &calendars = WTDefaultHolidayCalendars();
    ASSERT_EQ(calendars.size(), 22);
    for (const auto &c : calendars) {
        const QList<int> numbers = WTDefaultCalendarTemplateNumbers(c);
        EXPECT_FALSE(numbers.isEmpty()) << c.name.toStdString();
        for (int n : numbers)
            EXPECT_TRUE(n >= 1 && n <= 64) << c.name.toStdString() << " " << n;
        // Compares the set with the list to show that no calendar names a template twice.
        EXPECT_EQ(QSet<int>(numbers.begin(), numbers.end()).size(), numbers.size()) << c.name.toStdString();
        // The German list and Reformation Day.
        if (c.name == u"Schleswig-Holstein") {
            // The list comparison includes the order: 7 comes after 9, and 28 stands at the end.
            EXPECT_EQ(numbers, (QList<int>{1, 2, 3, 4, 5, 6, 8, 9, 7, 28}));
        }
        // Templates added later are in the calendar's list too.
        for (int n : c.added)
            EXPECT_TRUE(numbers.contains(n)) << c.name.toStdString() << " " << n;
    }
    // Templates 10, 12, 13, 14, 15 and 26 belong to no default calendar.
    QSet<int> used;
    for (const auto &c : calendars)
        for (int n : WTDefaultCalendarTemplateNumbers(c))
            used.insert(n);
    for (int n : {10, 12, 13, 14, 15, 26})
        EXPECT_FALSE(used.contains(n)) << n;
    // Each number was checked to lie between 1 and 64 and six are known to be unused, so 58
    // distinct numbers prove that every other template belongs to at least one calendar.
    EXPECT_EQ(used.size(), 64 - 6);
}
