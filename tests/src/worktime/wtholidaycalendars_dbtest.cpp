// Holiday calendars on the real servers, filled by the default data: the dates
// of movable holidays as read, the lookups (employments' calendars first, all
// after a miss, nothing read for an unset key), the generation of further
// years from every template the calendar holds, the calendar of a user through
// employment, site or department, and the recalculation of a month's holidays.

#include "wtholidaycalendars.h"

#include "wtdefaultdata.h"
#include "wtholidayrules.h"
#include "wtemployments.h"
#include "wtmodels_testtables.h"
#include "wtrulelists.h"

#include "fileutil.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_testenv.h"
#include "kl_testmaindb.h"
#include "klfuncs_log.h"
#include "kladquery.h"
#include "sqlmacros.h"
#include "sysinfo.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// The key that stands for no calendar, site, department or week model in the employments below.
// The lookups must treat it like an empty string.
const QString kCalendarsNone = QString::fromUtf16(kWTEmptyKey);
const QString kUserA = QStringLiteral("{0A000000-0000-0000-0000-00000000000A}");
const QString kUserB = QStringLiteral("{0B000000-0000-0000-0000-00000000000B}");
const QString kUserC = QStringLiteral("{0C000000-0000-0000-0000-00000000000C}");
const QString kSite = QStringLiteral("{5E000000-0000-0000-0000-0000000000E5}");
const QString kDepartment = QStringLiteral("{DE000000-0000-0000-0000-0000000000ED}");

// Sets up the model tables and the default holiday templates, but no calendars: each test creates
// those for the year it needs. Tests then add employments with employ(), call the functions under
// test and compare the global lists with the rows counted by countYear().
class WTHolidayCalendarsDb : public MainDbTest {
protected:
    // The order matters: program path and log first, then the database, then its tables, and the
    // rule lists last, since they read from those tables.
    void SetUp() override
    {
        programPath = std::make_unique<ScopedProgramFilePath>(home.root() + QStringLiteral("/bin/wtholidays"));
        ResetCommonLog();
        // The same key must go to startFromTemplate and buildThroughTemplate, as it names the
        // prepared database the tests of this class share. The clock's key is part of it, so a
        // different clock setting gets a template of its own.
        const QString key = QStringLiteral("WTHolidayCalendarsDb ") + clockKey();
        startFromTemplate(key);
        MainDbTest::SetUp();
        // The base may have skipped or failed the test. A return inside it does not leave this
        // method, so the state is asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(buildThroughTemplate(key, [this] {
            const QStringList failed = CreateWTModelTables(
                main, [this](const QString &t) { return WTModelColumnType(server(), dateTimeType(), t); });
            EXPECT_TRUE(failed.isEmpty()) << failed.join(u'\n').toStdString();
            // The EXPECT checks let the build run on after an error, so the lambda reports through
            // HasFailure() whether the result may be used.
            EXPECT_EQ(CreateDefaultHolidayTemplates(main), 64);
            return !HasFailure();
        }));
        WTRuleListsCreate();
    }

    // Undoes SetUp in reverse: the lists go while the database is still there, and the program
    // path is put back last, after the log has been reset.
    void TearDown() override
    {
        WTRuleListsFree();
        // The recalculation test installs a lambda that refers to its local variables, so it must
        // not outlive that test.
        WTHolidayCalendarHooks().set({});
        MainDbTest::TearDown();
        ResetCommonLog();
        programPath.reset();
    }

    // Finds the first default calendar that holds a holiday of the given type, so tests need not
    // name one. Without a match it records a failure and returns the first calendar, because a
    // reference has to refer to something.
    const TWTDefaultHolidayCalendar &calendarWithType(int holidaytype)
    {
        const QList<TWTDefaultHolidayTemplate> &templates = WTDefaultHolidayTemplates();
        for (const TWTDefaultHolidayCalendar &c : WTDefaultHolidayCalendars())
            for (int n : WTDefaultCalendarTemplateNumbers(c))
                if (templates[n - 1].holidaytype == holidaytype)
                    return c;
        ADD_FAILURE() << "no calendar with type " << holidaytype;
        return WTDefaultHolidayCalendars().front();
    }

    // Adds an employment from 1 January 2020 without an end date. Dates before that, such as those
    // in 2019, fall outside it. The start date is written into the SQL text, the other values are
    // bound.
    void employ(const QString &user, const QString &calendar, const QString &site = kCalendarsNone,
                const QString &department = kCalendarsNone)
    {
        exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, holidaycalendar_nr, "
                            "companysite_nr, department_nr, workmodelweek_nr) values (?, ?, %1, ?, ?, ?, ?)")
                 .arg(KLDBDateTimeToSQL(EncodeDate(2020, 1, 1))),
             {NewGuidString(), user, calendar, site, department, kCalendarsNone});
    }

    // Counts the calendar's live holiday rows straight from the table, independent of what the
    // lists have in memory. {id year} is the macro for the column named year.
    int countYear(const QString &calendar, int year)
    {
        return KLDBOpenSQLValueAdc(main,
                                   QStringLiteral("select count(*) from holidays where storniert is null and "
                                                  "holidaycalendar_nr = '%1' and {id year} = %2")
                                       .arg(calendar)
                                       .arg(year),
                                   TVariant(0))
            .toInt();
    }

    // Gives the key of a default calendar by its German name. An unknown name records a failure
    // and gives an empty key.
    static QString calendarKey(const QString &name)
    {
        for (const TWTDefaultHolidayCalendar &c : WTDefaultHolidayCalendars())
            if (c.name == name)
                return c.key;
        ADD_FAILURE() << "no default calendar " << name.toStdString();
        return {};
    }

    TestHome home;
    // Declared after home, so it is destroyed first and the path never outlives the directory it
    // points into.
    std::unique_ptr<ScopedProgramFilePath> programPath;
};

} // namespace

TEST_F(WTHolidayCalendarsDb, MovableHolidaysOf2024)
{
    ASSERT_EQ(CreateDefaultHolidayCalendars(main, 2024), 22);
    // With true all calendars are read. No employment exists here, so a read limited to the
    // employments' calendars would find none.
    ASSERT_TRUE(gHolidayCalendars->ReadFromDatabase(true, main));
    EXPECT_EQ(gHolidayCalendars->Count(), 22);
    struct Case {
        int type;
        TDateTime date;
    };
    // Easter Sunday of 2024 was 31 March. The first three dates follow from it: 50 days after is
    // 20 May, 60 days after is 30 May and 2 days before is 29 March. The other two do not depend
    // on Easter.
    const Case cases[] = {
        {10, EncodeDate(2024, 5, 20)},  {11, EncodeDate(2024, 5, 30)},  {14, EncodeDate(2024, 3, 29)},
        {18, EncodeDate(2024, 11, 20)}, {24, EncodeDate(2024, 9, 15)},
    };
    for (const Case &c : cases) {
        // Counts the matches, since a type that no calendar holds would otherwise pass the loop
        // without a single check.
        int seen = 0;
        for (const auto &cal : gHolidayCalendars->HolidayCalendars)
            for (const auto &h : cal->Days)
                if (h->holidaytype == c.type) {
                    ++seen;
                    EXPECT_EQ(h->year, 2024);
                    EXPECT_EQ(double(h->date_holiday), double(c.date)) << c.type << " " << cal->calendarname.toStdString();
                }
        EXPECT_GT(seen, 0) << c.type;
        // The calendar answers for the date, and not for the date with a time of day.
        const TWTHolidayCalendar *cal = gHolidayCalendars->FindCalendarByNr(calendarWithType(c.type).key);
        ASSERT_NE(cal, nullptr);
        ASSERT_NE(cal->FindDay(c.date), nullptr);
        EXPECT_EQ(cal->FindDay(c.date)->holidaytype, c.type);
        EXPECT_TRUE(cal->IsHoliday(c.date));
        EXPECT_EQ(cal->FindDay(c.date + EncodeTime(10, 0, 0)), nullptr);
        // 365 days on from each of these dates lies in 2025, for which no rows were created.
        EXPECT_EQ(cal->FindDay(c.date + 365), nullptr);
        // Holds because the calendars were created for 2024 alone, so every day in the list
        // belongs to that year.
        EXPECT_EQ(cal->CountDaysByYear(2024), int(cal->Days.size()));
        EXPECT_FALSE(cal->HasYear(2025));
    }
}

TEST_F(WTHolidayCalendarsDb, LookupReadsEmploymentCalendarsFirstAndAllAfterAMiss)
{
    ASSERT_EQ(CreateDefaultHolidayCalendars(main, 2024), 22);
    const QList<TWTDefaultHolidayCalendar> &cals = WTDefaultHolidayCalendars();
    // Only the first calendar is named by an employment, so the first, narrow read can be told
    // from the full one by the count: 1 against 22.
    employ(kUserA, cals[0].key);

    // An unset key is answered without reading anything.
    EXPECT_EQ(gHolidayCalendars->FindCalendarByNr(QString()), nullptr);
    EXPECT_EQ(gHolidayCalendars->FindCalendarByNr(kCalendarsNone), nullptr);
    // The count is still 0, which shows that neither call loaded the list.
    EXPECT_EQ(gHolidayCalendars->Count(), 0);

    const TWTHolidayCalendar *first = gHolidayCalendars->FindCalendarByNr(cals[0].key);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(gHolidayCalendars->Count(), 1);
    EXPECT_EQ(GetHolidayCalendarName(cals[0].key), cals[0].name);

    // A calendar that no employment names is found after the list widens; the
    // calendar object found before stays the same object.
    const TWTHolidayCalendar *other = gHolidayCalendars->FindCalendarByNr(cals[1].key.toLower());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->calendarname, cals[1].name);
    EXPECT_EQ(gHolidayCalendars->Count(), 22);
    // Employments hold pointers to these objects, so reading further calendars must not replace
    // the ones already in the list.
    EXPECT_EQ(gHolidayCalendars->FindCalendarByNr(cals[0].key), first);

    // A well-formed but unknown key stays unfound even with all calendars read, and its name is
    // then empty.
    EXPECT_EQ(gHolidayCalendars->FindCalendarByNr(QStringLiteral("{99999999-9999-9999-9999-999999999999}")), nullptr);
    EXPECT_EQ(GetHolidayCalendarName(QStringLiteral("{99999999-9999-9999-9999-999999999999}")), QString());

    // Inactive calendars are not found.
    exec(QStringLiteral("update holidaycalendars set active = 0 where holidaycalendar_nr = ?"), {cals[2].key});
    // Calendar 2 is already in memory as active, so the list must be emptied for the change to be
    // seen. The pointers taken above are not used after this.
    gHolidayCalendars->Clear();
    EXPECT_EQ(gHolidayCalendars->FindCalendarByNr(cals[2].key), nullptr);
}

// Checks which templates go into a new year: recurring ones each time, whatever year they were
// linked in, and single ones only in the year of their own date.
TEST_F(WTHolidayCalendarsDb, GeneratedYearsTakeEveryTemplateOfTheCalendar)
{
    const ScopedClock clock(std::make_shared<FixedClock>(QDateTime(QDate(2025, 3, 1), QTime(9, 0))));
    ASSERT_EQ(CreateDefaultHolidayCalendars(main, 2025), 22);
    const TWTDefaultHolidayCalendar &cal = WTDefaultHolidayCalendars().front();
    employ(kUserA, cal.key);
    // Taken before the three extra templates are linked, so the later counts can be written as
    // this number plus the extras.
    const int recurring = countYear(cal.key, 2025);
    ASSERT_GT(recurring, 0);

    // A single occurrence in 2025 and one in 2027, both linked in 2025 only,
    // and a recurring template stored with the year 1900.
    const QString single2025 = NewGuidString();
    const QString single2027 = NewGuidString();
    const QString christmasEve = NewGuidString();
    // The date goes into the SQL text in place of %1, the question marks are bound. The halfday
    // flag is set only for Christmas Eve.
    const QString tpl = QStringLiteral("insert into holidaytemplates (holidaytemplate_nr, holidayname, date_holiday, "
                                       "holidaytype, halfday) values (?, ?, %1, 0, ?)");
    exec(tpl.arg(KLDBDateTimeToSQL(EncodeDate(2025, 5, 8))), {single2025, QStringLiteral("Kriegsende"), 0});
    exec(tpl.arg(KLDBDateTimeToSQL(EncodeDate(2027, 10, 3))), {single2027, QStringLiteral("Jubiläum"), 0});
    exec(tpl.arg(KLDBDateTimeToSQL(EncodeDate(1900, 12, 24))), {christmasEve, QStringLiteral("Heiligabend"), 1});
    for (const QString &t : {single2025, single2027, christmasEve})
        exec(QStringLiteral("insert into holidays (holiday_nr, holidaycalendar_nr, holidaytemplate_nr, {id year}) "
                            "values (?, ?, ?, 2025)"),
             {NewGuidString(), cal.key, t});

    // The refusals come first, while only 2025 is held: a year before 2020, an unset key in both
    // forms, text that is no key, and a year that already exists.
    EXPECT_FALSE(GenerateHolidaysForYear(cal.key, 2019));
    EXPECT_FALSE(GenerateHolidaysForYear(QString(), 2026));
    EXPECT_FALSE(GenerateHolidaysForYear(kCalendarsNone, 2026));
    EXPECT_FALSE(GenerateHolidaysForYear(QStringLiteral("x' or '1'='1"), 2026));
    EXPECT_FALSE(GenerateHolidaysForYear(cal.key, 2025));    // exists already
    EXPECT_FALSE(HasHolidaysForYear(cal.key, 2019));

    // 2025 is held: the call adds 2026 and reloads the calendars with the
    // employments, whose calendar then holds the new year; the next call adds 2027.
    EnsureCalendarHolidays(cal.key, 2025);
    // One more than the baseline: Christmas Eve recurs, while the single days belong to 2025 and
    // 2027.
    EXPECT_EQ(countYear(cal.key, 2026), recurring + 1);
    EXPECT_EQ(countYear(cal.key, 2027), 0);
    // Reached through the employment and not through the calendar list, to show that the
    // employment's own pointer sees the new year.
    const TWTEmployment *e = gEmployments->FindEmploymentByUserNr(kUserA, EncodeDate(2025, 6, 1));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->holidaycalendar, nullptr);
    EXPECT_TRUE(e->holidaycalendar->HasYear(2026));
    EXPECT_FALSE(e->holidaycalendar->HasYear(2027));
    EnsureCalendarHolidays(cal.key, 2026);
    // Two more than the baseline: Christmas Eve and the single day of 3 October 2027. That day has
    // no row in 2026, so the templates must come from every year the calendar holds and not just
    // from the latest.
    EXPECT_EQ(countYear(cal.key, 2027), recurring + 2);
    // Both years held: nothing more.
    EnsureCalendarHolidays(cal.key, 2026);
    EXPECT_EQ(countYear(cal.key, 2028), 0);
    // Through the user's employment at a date of 2027: adds 2028.
    EnsureUserHolidaysForYear(kUserA, EncodeDate(2027, 2, 1));
    // Back to one extra, as both single days lie in other years.
    EXPECT_EQ(countYear(cal.key, 2028), recurring + 1);

    const TWTHolidayCalendar *c = gHolidayCalendars->FindCalendarByNr(cal.key);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsHoliday(EncodeDate(2025, 5, 8)));
    EXPECT_FALSE(c->IsHoliday(EncodeDate(2026, 5, 8)));
    EXPECT_TRUE(c->IsHoliday(EncodeDate(2027, 10, 3)));
    // 3 October may be a holiday of the calendar in its own right, so only the name decides.
    // FindDay runs only if the day is a holiday, so its result is not null there.
    EXPECT_FALSE(c->IsHoliday(EncodeDate(2026, 10, 3)) && c->FindDay(EncodeDate(2026, 10, 3))->holidayname ==
                                                             QStringLiteral("Jubiläum"));
    // The template's year 1900 only marks it as recurring; the day must appear in each generated
    // year and keep its half-day flag.
    for (int year : {2025, 2026, 2027}) {
        ASSERT_NE(c->FindDay(EncodeDate(year, 12, 24)), nullptr) << year;
        EXPECT_TRUE(c->IsHalfday(EncodeDate(year, 12, 24)));
    }

    // An earlier year (from 2020 on) is generated too.
    EXPECT_TRUE(GenerateHolidaysForYear(cal.key, 2022));
    EXPECT_EQ(countYear(cal.key, 2022), recurring + 1);
}

// The three users stand for the three ways to a calendar. A's employment names one, B's names only
// a site, and C's names only a department, whose site then supplies the calendar.
TEST_F(WTHolidayCalendarsDb, UserCalendarThroughEmploymentSiteOrDepartment)
{
    ASSERT_EQ(CreateDefaultHolidayCalendars(main, 2024), 22);
    const QList<TWTDefaultHolidayCalendar> &cals = WTDefaultHolidayCalendars();
    // The site gets the fourth calendar and user A the first, so a result shows which way it was
    // found.
    exec(QStringLiteral("insert into companysites (companysite_nr, sitename, holidaycalendar_nr) values (?, ?, ?)"),
         {kSite, QStringLiteral("Werk"), cals[3].key});
    exec(QStringLiteral("insert into departments (department_nr, departmentname, companysite_nr) values (?, ?, ?)"),
         {kDepartment, QStringLiteral("Montage"), kSite});
    employ(kUserA, cals[0].key);
    employ(kUserB, kCalendarsNone, kSite);
    employ(kUserC, kCalendarsNone, kCalendarsNone, kDepartment);
    const TDateTime date = EncodeDate(2024, 6, 1);
    EXPECT_EQ(GetUserHolidaycalendarNr(kUserA, date), cals[0].key);
    EXPECT_EQ(GetUserHolidaycalendarNr(kUserB, date), cals[3].key);
    EXPECT_EQ(GetUserHolidaycalendarNr(kUserC, date), cals[3].key);
    // In 2019 the employment had not begun. This, a user without an employment and an empty user
    // key all give an empty string, not an error.
    EXPECT_EQ(GetUserHolidaycalendarNr(kUserA, EncodeDate(2019, 6, 1)), QString());
    EXPECT_EQ(GetUserHolidaycalendarNr(QStringLiteral("{0D000000-0000-0000-0000-00000000000D}"), date), QString());
    EXPECT_EQ(GetUserHolidaycalendarNr(QString(), date), QString());
}

// First the questions about a single day, then the recalculation, which calls the installed hook
// for the month's holidays.
TEST_F(WTHolidayCalendarsDb, UserHolidaysAndTheMonthRecalculation)
{
    ASSERT_EQ(CreateDefaultHolidayCalendars(main, 2024), 22);
    const TWTDefaultHolidayCalendar &cal = calendarWithType(11);   // has Corpus Christi
    employ(kUserA, cal.key);
    const TDateTime corpusChristi = EncodeDate(2024, 5, 30);
    EXPECT_TRUE(IsUserHoliday(kUserA, corpusChristi));
    EXPECT_FALSE(GetUserHolidayName(kUserA, corpusChristi).isEmpty());
    EXPECT_FALSE(IsUserHolidayHalfday(kUserA, corpusChristi));
    EXPECT_FALSE(IsUserHoliday(kUserA, EncodeDate(2024, 5, 29)));
    // User B has no employment and so no calendar: no holiday, and an empty name.
    EXPECT_FALSE(IsUserHoliday(kUserB, corpusChristi));
    EXPECT_EQ(GetUserHolidayName(kUserB, corpusChristi), QString());

    // Without a recalculation nothing is recalculated.
    EXPECT_FALSE(RecalculateHolidayTotalsOfMonth(kUserA, 2024, 5));
    QList<TDateTime> days;
    // Records each day it is called for. Returning true reports the day as done.
    WTHolidayCalendarHooks().set({[&](const QString &user, TDateTime d) {
        EXPECT_EQ(user, kUserA);
        days << d;
        return true;
    }});
    EXPECT_TRUE(RecalculateHolidayTotalsOfMonth(kUserA, 2024, 5));
    const TWTHolidayCalendar *c = gHolidayCalendars->FindCalendarByNr(cal.key);
    ASSERT_NE(c, nullptr);
    // Built from the calendar itself, with 1 and 31 May both included. Sets compare which days
    // were called for, regardless of order and repetition.
    QSet<double> expected;
    for (const auto &h : c->Days)
        if (h->date_holiday >= EncodeDate(2024, 5, 1) && h->date_holiday <= EncodeDate(2024, 5, 31))
            expected.insert(h->date_holiday);
    QSet<double> got;
    for (TDateTime d : days)
        got.insert(d);
    EXPECT_TRUE(got.contains(double(corpusChristi)));
    EXPECT_EQ(got, expected);
    days.clear();
    // Each call fails for a different reason: a year before the employment began, a month outside
    // 1 to 12, and a user without an employment. The hook must not run for any of them.
    EXPECT_FALSE(RecalculateHolidayTotalsOfMonth(kUserA, 2019, 5));
    EXPECT_FALSE(RecalculateHolidayTotalsOfMonth(kUserA, 2024, 0));
    EXPECT_FALSE(RecalculateHolidayTotalsOfMonth(kUserB, 2024, 5));
    EXPECT_TRUE(days.isEmpty());
}

// The holidays the law changed, in every year from 2020 to 2040, whether the
// database was created before the changes took effect or after them.
TEST_F(WTHolidayCalendarsDb, CorrectedHolidaysHoldFromTheYearTheyTookEffect)
{
    // The expected span of years for one day in one calendar. The value 0 in also matches no year
    // that is tested, and from and till both 0 mean that the day is never a holiday.
    struct Case {
        const char *calendar;
        int month, day;       // 0, 0: Corpus Christi
        int from, till;       // the years it is a holiday
        int also = 0;         // and this single year
    };
    const Case cases[] = {
        {"Schleswig-Holstein", 10, 31, 2020, 2040},
        {"Thüringen", 10, 31, 2020, 2040},
        {"Mecklenburg-Vorpommern", 3, 8, 2023, 2040},
        {"Berlin", 3, 8, 2020, 2040},
        {"Berlin", 5, 8, 2020, 2020, 2025},
        {"Polen", 12, 24, 2025, 2040},
        {"Augsburg", 0, 0, 2020, 2040},
        {"Baden-Württemberg", 0, 0, 2020, 2040},
        {"Bayern (Katholisch)", 0, 0, 2020, 2040},
        {"Bayern (Evangelisch)", 0, 0, 2020, 2040},
        {"Sachsen", 0, 0, 2020, 2040},
        {"Thüringen", 0, 0, 2020, 2040},
        {"Niedersachsen", 3, 8, 0, 0},
        {"Niedersachsen", 10, 31, 2020, 2040},
    };
    // 2021 lies before the changes of 2023 and 2025, and 2026 after them. Both starting points
    // must lead to the same holidays.
    for (const int created : {2021, 2026}) {
        SCOPED_TRACE(created);
        // Removes the rows of the round before, since a year that is still held would not be
        // generated again.
        exec(QStringLiteral("delete from holidays"));
        ASSERT_EQ(CreateDefaultHolidayCalendars(main, created), 22);
        // A set, because some calendars appear in several cases. Generating the same year twice
        // would return false the second time and fail the check below.
        QSet<QString> calendars;
        for (const Case &c : cases)
            calendars.insert(calendarKey(QString::fromUtf8(c.calendar)));
        // One transaction for the many inserts, which SQLite would otherwise sync one by one.
        main->StartTransaction();
        for (const QString &key : calendars)
            for (int year = 2020; year <= 2040; ++year)
                if (year != created) {
                    EXPECT_TRUE(GenerateHolidaysForYear(key, year)) << year;
                }
        main->Commit();
        // The list may still hold the days of the previous round, so it is read anew before the
        // comparison.
        ASSERT_TRUE(gHolidayCalendars->ReadFromDatabase(true, main));
        for (const Case &c : cases) {
            const TWTHolidayCalendar *cal = gHolidayCalendars->FindCalendarByNr(calendarKey(QString::fromUtf8(c.calendar)));
            ASSERT_NE(cal, nullptr) << c.calendar;
            for (int year = 2020; year <= 2040; ++year) {
                // Corpus Christi moves with Easter, so its date is worked out for each year; the
                // other days have a fixed month and day.
                const TDateTime date = c.month == 0 ? GetMovableHolidayDate(11, year) : EncodeDate(year, c.month, c.day);
                // For 8 May in Berlin this gives true in 2020 and 2025 and false in the 19 other
                // years, so missing and surplus holidays both show.
                EXPECT_EQ(cal->IsHoliday(date), (year >= c.from && year <= c.till) || year == c.also)
                    << c.calendar << " " << c.day << "." << c.month << "." << year;
            }
        }
    }
}

// A year's holidays reach the server as one insert, prepared once and run for
// each holiday with its values bound: the same rows as one statement each.
TEST_F(WTHolidayCalendarsDb, AGeneratedYearPreparesItsInsertOnceForAllItsHolidays)
{
    ASSERT_EQ(CreateDefaultHolidayCalendars(main, 2025), 22);
    const QString nrw = calendarKey(QStringLiteral("Nordrhein-Westfalen"));
    const int held = countYear(nrw, 2025);
    // More than two rows are needed, or reusing the prepared statement could hardly be told from
    // preparing it each time.
    ASSERT_GT(held, 2);
    int inserts = 0;
    // Called for each statement run, so a prepared insert counts once for every row it writes.
    main->SetStatementObserver([&](const QString &sql) {
        if (sql.startsWith(QStringLiteral("insert"), Qt::CaseInsensitive))
            ++inserts;
    });
    // The counters run on for the whole connection, so only the difference around the call says
    // something about it.
    const TKLADConnection::TStatementCounts before = main->StatementCounts();
    EXPECT_TRUE(GenerateHolidaysForYear(nrw, 2026));
    const TKLADConnection::TStatementCounts after = main->StatementCounts();
    // Removed at once, so that the queries below are not observed and the reference to the local
    // counter ends here.
    main->SetStatementObserver({});

    EXPECT_EQ(countYear(nrw, 2026), held);
    EXPECT_EQ(inserts, held);
    // With 11 holidays this would be 1 prepared and 10 reused. Preparing the insert anew for each
    // row would give 11 and 0.
    EXPECT_EQ(after.prepared - before.prepared, 1u);
    EXPECT_EQ(after.reused - before.reused, quint64(held - 1));
    // The rows are those of the year before: every template once, each with a key of its own.
    const auto templatesOf = [&](int year) {
        QStringList keys;
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            QStringLiteral("select holidaytemplate_nr from holidays where storniert is null and "
                           "holidaycalendar_nr = :cal and {id year} = :year order by holidaytemplate_nr"),
            {{QStringLiteral("cal"), nrw}, {QStringLiteral("year"), year}}, false, main);
        for (q->First(); !q->Eof(); q->Next())
            keys << q->Fields(0).AsString().toUpper();
        return keys;
    };
    EXPECT_EQ(templatesOf(2026), templatesOf(2025));
    // The query needs no calendar condition, as no other calendar has rows for 2026 here. Fewer
    // distinct keys than rows would mean that a key was used twice.
    EXPECT_EQ(KLDBOpenSQLValueAdc(main,
                                  QStringLiteral("select count(distinct holiday_nr) from holidays where "
                                                 "{id year} = 2026"),
                                  TVariant(0))
                  .toInt(),
              held);
}

// A year is generated once for the life of the list, read into the calendar
// the employments point at, and generated again after a rollback took it away.
TEST_F(WTHolidayCalendarsDb, EnsuringAYearGeneratesItOnceAndAgainAfterARollback)
{
    const ScopedClock clock(std::make_shared<FixedClock>(QDateTime(QDate(2025, 3, 1), QTime(9, 0))));
    ASSERT_EQ(CreateDefaultHolidayCalendars(main, 2025), 22);
    const QString nrw = calendarKey(QStringLiteral("Nordrhein-Westfalen"));
    employ(kUserA, nrw);
    const int held = countYear(nrw, 2025);
    // Loads the employment and its calendar while only 2025 exists. The pointer is kept to see
    // whether the same object gains the new year.
    const TWTEmployment *e = gEmployments->FindEmploymentByUserNr(kUserA, EncodeDate(2026, 6, 1));
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->holidaycalendar, nullptr);
    const TDateTime newYear = EncodeDate(2026, 1, 1);
    EXPECT_FALSE(e->holidaycalendar->IsHoliday(newYear));

    main->StartTransaction();
    // Runs inside the open transaction, so the rows it adds disappear with the rollback below.
    EnsureEmploymentHolidaysOfDay(kUserA, EncodeDate(2026, 6, 1));
    EXPECT_EQ(countYear(nrw, 2026), held);
    EXPECT_TRUE(e->holidaycalendar->IsHoliday(newYear));   // the same calendar object, read again
    main->Rollback();
    EXPECT_EQ(countYear(nrw, 2026), 0);

    // True means that the year was generated by this call. A note that 2026 is done must not
    // survive the rollback, or the calendar would stay without that year.
    EXPECT_TRUE(EnsureCalendarYear(nrw, 2026));
    EXPECT_EQ(countYear(nrw, 2026), held);
    // Settled: rows removed behind its back are not looked for again ...
    exec(QStringLiteral("delete from holidays where {id year} = 2026"));
    // False and no rows: the year counts as done in the list's memory, and the table is not asked
    // again.
    EXPECT_FALSE(EnsureCalendarYear(nrw, 2026));
    EXPECT_EQ(countYear(nrw, 2026), 0);
    // ... until the list is made anew.
    WTRuleListsFree();
    WTRuleListsCreate();
    EXPECT_TRUE(EnsureCalendarYear(nrw, 2026));
    EXPECT_EQ(countYear(nrw, 2026), held);
    // A year before 2020 and the key for none are refused even by a fresh list.
    EXPECT_FALSE(EnsureCalendarYear(nrw, 2019));
    EXPECT_FALSE(EnsureCalendarYear(kCalendarsNone, 2026));
}

// The service's daily care: the coming year only in December, and only for
// calendars an employment names.
TEST_F(WTHolidayCalendarsDb, CalendarsInUseGetTheComingYearInDecember)
{
    // The clock stays at 30 November for the whole test. The December calls below still take
    // effect, so the date passed in decides and not the clock.
    const ScopedClock clock(std::make_shared<FixedClock>(QDateTime(QDate(2026, 11, 30), QTime(9, 0))));
    ASSERT_EQ(CreateDefaultHolidayCalendars(main, 2026), 22);
    const QString nrw = calendarKey(QStringLiteral("Nordrhein-Westfalen"));
    const QString berlin = calendarKey(QStringLiteral("Berlin"));
    employ(kUserA, nrw);
    EXPECT_EQ(EnsureHolidaysOfCalendarsInUse(EncodeDate(2026, 11, 30)), 0);
    EXPECT_EQ(countYear(nrw, 2027), 0);
    // The result is the number of calendars that were given a year. Only the one named by user A's
    // employment counts, so Berlin stays without 2027.
    EXPECT_EQ(EnsureHolidaysOfCalendarsInUse(EncodeDate(2026, 12, 1)), 1);
    EXPECT_EQ(countYear(nrw, 2027), countYear(nrw, 2026));
    EXPECT_EQ(countYear(berlin, 2027), 0);
    // The next day finds 2027 already there and reports 0, so the daily run may be repeated.
    EXPECT_EQ(EnsureHolidaysOfCalendarsInUse(EncodeDate(2026, 12, 2)), 0);
}
