// Employments and the employment check on each server, with the default work
// models, rules, organisation and holiday calendars as fixtures: the check's
// codes, the list's links and lookups, the validity in memory and in SQL, the
// row procedures, the organisation caches and the reloads.

#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtrulelists.h"
#include "wtworkmodels.h"
#include "wtdefaultdata.h"

#include "dbexec.h"
#include "dbfactory.h"
#include "kl_clock.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kl_notifier.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Week models of the default data.
const QString kCheck40Hours = QStringLiteral("{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}");
// A model with monthly hours: it has no fixed working days, so the tests use it as the counterpart
// to the per-day hours of kCheck40Hours.
const QString kCheckMinijob = QStringLiteral("{FF2FEAFE-2CA9-4DE1-80D3-AB0D004C09F2}");
const QString kExampleSite = QStringLiteral("{D34AD74C-6CD4-4DEB-BBA2-8BEDB4A4AD8D}");

// Users and employments.
const QString kUserBare = QStringLiteral("{0E000000-0000-4000-8000-000000000001}");
const QString kUserNoModel = QStringLiteral("{0E000000-0000-4000-8000-000000000002}");
const QString kUser40 = QStringLiteral("{0E000000-0000-4000-8000-000000000003}");
const QString kUserMini = QStringLiteral("{0E000000-0000-4000-8000-000000000004}");
// buildTables() gives this user no employment, so it serves for the "nothing valid" cases and as
// the target of a copy.
const QString kUserNone = QStringLiteral("{0E000000-0000-4000-8000-000000000005}");
// Employed from 01.01.2023 to 31.12.2023, that is, no longer on the fixed day of the clock.
const QString kUserEnded = QStringLiteral("{0E000000-0000-4000-8000-000000000006}");
const QString kEmpBare = QStringLiteral("{0F000000-0000-4000-8000-000000000001}");
const QString kEmpNoModel = QStringLiteral("{0F000000-0000-4000-8000-000000000002}");
const QString kEmp40 = QStringLiteral("{0F000000-0000-4000-8000-000000000003}");
const QString kEmpMini = QStringLiteral("{0F000000-0000-4000-8000-000000000004}");
const QString kEmpEnded = QStringLiteral("{0F000000-0000-4000-8000-000000000006}");

// Returns a whole day without a time; tests that need a time add a fraction, such as 0.9 for late
// on the same day.
TDateTime checkDay(int y, int m, int d)
{
    return EncodeDate(y, m, d);
}

// Every test starts with the same five employments and the clock at 12 June 2024. The rows come
// from buildTables(), while the lists in memory are created anew for each test and freed in
// TearDown(). Expected counts and codes in the tests rest on exactly these rows, so an employment
// added here changes them.
class WTEmploymentCheckDb : public MainDbTest {
protected:
    // The clock comes first, so that the key, the default rows and every "today" in the tests are
    // taken at the fixed time. The same key has to go to startFromTemplate() and
    // buildThroughTemplate(), since it names the prepared database for both.
    void SetUp() override
    {
        // Wednesday, 12 June 2024.
        clock = std::make_shared<FixedClock>(QDateTime(QDate(2024, 6, 12), QTime(10, 0), QTimeZone::systemTimeZone()));
        scopedClock = std::make_unique<ScopedClock>(clock);
        const QString key = QStringLiteral("WTEmploymentCheckDb ") + clockKey();
        startFromTemplate(key);
        MainDbTest::SetUp();
        // A skip or a failed ASSERT in the base class only leaves the base method. Without this
        // return the code below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set here and not in buildTables(), because the tests compare with it even if the tables
        // come from a template and the lambda is not called. It must precede the build, which
        // writes the key into the employments.
        calendar = WTDefaultHolidayCalendars().first().key;
        ASSERT_TRUE(buildThroughTemplate(key, [this] { return buildTables(); }));
        // The rule lists come before the employments, whose entries point to week models and
        // calendars in those lists.
        WTRuleListsCreate();
        WTEmploymentCachesCreate();
    }

    // GoogleTest also calls this after a skipped or failed SetUp(), so the two Free calls may run
    // without the Create calls before them. The order is the reverse of SetUp(): employments go
    // before the lists they point into.
    void TearDown() override
    {
        WTEmploymentCachesFree();
        WTRuleListsFree();
        scopedClock.reset();
        MainDbTest::TearDown();
    }

    // The tables, the default rows and the employments of this fixture.
    bool buildTables()
    {
        // The tables must exist before the default rows, and the week models before the
        // employments that name them.
        createTables();
        CreateDefaultBreaktimerules(main, false);
        CreateDefaultOvertimerules(main, false);
        CreateDefaultWorkmodels(main);
        CreateDefaultCompanysites(main, false);
        CreateDefaultDepartments(main, false);
        CreateDefaultWorkplaces(main, false);
        CreateDefaultHolidayTemplates(main);
        // The holiday tests ask for Whit Monday 2024, so the calendars need the holidays of that
        // year.
        CreateDefaultHolidayCalendars(main, 2024);
        // "Not set" is written as the empty key and not as null, which makes the reading code tell
        // this key from a real one.
        const QString none = QString::fromUtf16(kWTEmptyKey);
        // The five rows differ in one respect each: neither calendar nor model, no model, daily
        // hours, monthly hours, already ended. An end of 0 leaves the employment open.
        insertEmployment(kEmpBare, kUserBare, checkDay(2024, 1, 1), 0, none, none);
        insertEmployment(kEmpNoModel, kUserNoModel, checkDay(2024, 1, 1), 0, calendar, none);
        insertEmployment(kEmp40, kUser40, checkDay(2024, 1, 1), 0, calendar, kCheck40Hours);
        insertEmployment(kEmpMini, kUserMini, checkDay(2024, 1, 1), 0, calendar, kCheckMinijob);
        insertEmployment(kEmpEnded, kUserEnded, checkDay(2023, 1, 1), checkDay(2023, 12, 31), calendar, kCheck40Hours);
        // Only this user gets a name, so the tests that look for "Muster" in a message have to use
        // kUser40.
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active) values (?, ?, ?, 1)"),
             {kUser40, QStringLiteral("Erika"), QStringLiteral("Muster")});
        // HasFailure() reports any failure recorded in the running test, so a statement that
        // failed above through a test expectation makes the build count as failed.
        return !HasFailure();
    }

    // Creates a table from a short notation: " G" becomes varchar(38), the length of a GUID text
    // with braces, so "user_nr G primary key" turns into "user_nr varchar(38) primary key". The
    // text is split at comma and space, so no column definition may contain that pair itself.
    void table(const QString &name, const QString &columns)
    {
        // Every table gets these columns. A null in storniert marks a live row; the deletion test
        // counts by it.
        const QString audit =
            QStringLiteral(", date_created DT, creator_nr G, storniert DT, storniertvon_nr G, lastchange DT, "
                           "lastchangeby_nr G");
        QStringList cols = QString(columns + audit).split(QStringLiteral(", "));
        for (QString &c : cols)
            c.replace(QStringLiteral(" G"), QStringLiteral(" varchar(38)"));
        createTable(name, cols);
    }

    void createTables()
    {
        table(QStringLiteral("companysites"),
              QStringLiteral("companysite_nr G primary key, sitename varchar(100), holidaycalendar_nr G, active int"));
        table(QStringLiteral("departments"), QStringLiteral("department_nr G primary key, departmentname varchar(100), "
                                                            "companysite_nr G, active int"));
        table(QStringLiteral("workplaces"),
              QStringLiteral("workplace_nr G primary key, workplacename varchar(100), shortcut varchar(10), "
                             "companysite_nr G, department_nr G, active int"));
        table(QStringLiteral("breaktimerules"),
              QStringLiteral("breaktimerule_nr G primary key, breakrulename varchar(80), breakruleshortcut "
                             "varchar(10), maximumworkhoursday float, minimumbreakminutes int, minimumbreakmode int, "
                             "minimumbreakshowhint int, rule1_workhours float, rule1_breakminutes int, "
                             "rule2_workhours float, rule2_breakminutes int, rule3_workhours float, "
                             "rule3_breakminutes int, active int, breakrulemode int"));
        table(QStringLiteral("overtimerules"),
              QStringLiteral("overtimerule_nr G primary key, rulename varchar(80), ruleshortcut varchar(10), "
                             "compensatedhoursday float, compensatedhoursmonth float, cuthours float, cuthoursmode "
                             "int, notifyhours float, notifyhoursmode int, factor_saturday int, factor_sunday int, "
                             "factor_holiday int, factor_extracharge50 int, factor_extracharge100 int, "
                             "extracharge50_from DT, extracharge50_till DT, extracharge100_from DT, "
                             "extracharge100_till DT, active int"));
        // Each piece starts with a comma, so it can be appended to a finished column list. arg()
        // replaces every %1 in the text, so n = 2 yields fixedbreak2_from, fixedbreak2_till,
        // fixedbreak2_type and fixedbreak2_hours.
        QString breaks;
        for (int n = 1; n <= 3; ++n)
            breaks += QStringLiteral(", fixedbreak%1_from DT, fixedbreak%1_till DT, fixedbreak%1_type int, "
                                     "fixedbreak%1_hours float")
                          .arg(n);
        table(QStringLiteral("workmodeldays"),
              QStringLiteral("workmodelday_nr G primary key, daymodelname varchar(80), daymodelshortcut varchar(10), "
                             "active int, daymode int, hoursday float, shortworkhoursday float, flexibreakhours "
                             "float, coretime_from DT, coretime_till DT, frametime_from DT, frametime_till DT") +
                  breaks);
        // One pair of columns for each day of the week, for example isfixedworkday3 and
        // workmodelday3_nr.
        QString weekdays;
        for (int n = 1; n <= 7; ++n)
            weekdays += QStringLiteral(", isfixedworkday%1 int, workmodelday%1_nr G").arg(n);
        table(QStringLiteral("workmodelweeks"),
              QStringLiteral("workmodelweek_nr G primary key, weekmodelname varchar(80), weekmodelshortcut "
                             "varchar(10), hoursmode int, hoursweek float, hoursmonth float, flextimeactive int, "
                             "frametimeactive int, coretimeactive int, shortworkactive int, canworkonholidays int, "
                             "canworkonvacation int, breakmode int, roundmode int, vacationvalueactive int, "
                             "vacationvalue float, overtimerule_nr G, breaktimerule_nr G, active int, comment "
                             "varchar(200)") +
                  weekdays);
        table(QStringLiteral("holidaytemplates"),
              QStringLiteral("holidaytemplate_nr G primary key, holidayname varchar(40), date_holiday DT, halfday "
                             "int, holidaytype int, countrycode varchar(20)"));
        table(QStringLiteral("holidaycalendars"),
              QStringLiteral("holidaycalendar_nr G primary key, calendarname varchar(80), state varchar(40), "
                             "countrycode varchar(2), active int default 1"));
        table(QStringLiteral("holidays"), QStringLiteral("holiday_nr G primary key, holidaycalendar_nr G, "
                                                         "holidaytemplate_nr G, {id year} int"));
        // The key and the user suffice here: the deletion test only has to find a user's account
        // and see whether storniert was set.
        for (const char *accounts : {"overtimeaccounts", "vacationaccounts"})
            table(QString::fromLatin1(accounts), QStringLiteral("account_nr G primary key, user_nr G"));
        table(QStringLiteral("users"),
              QStringLiteral("user_nr G primary key, firstname varchar(40), lastname varchar(40), shortcut "
                             "varchar(20), nickname varchar(40), title varchar(20), persnr int, active int"));
        // vacationdaysentitlementfirstyear is longer than Firebird takes: it
        // is kept there under the shorter name its dialect gives it.
        table(QStringLiteral("employments"),
              QStringLiteral(
                  "employment_nr G primary key, user_nr G, date_start DT, date_end DT, employmenttype int, "
                  "positionname varchar(100), handicapped int, vacationdaysentitlement float, department_nr G, "
                  "companysite_nr G, supervisor_nr G, supervisor2_nr G, holidaycalendar_nr G, workmodelweek_nr G, "
                  "date_shortwork_start DT, date_shortwork_end DT, shortworkmodelweek_nr G, comment varchar(200), "
                  "supervisormode int, shiftmode int, evenworkmodelweek_nr G, oddworkmodelweek_nr G, "
                  "vacationdaysentitlementfirstyear float"));
    }

    // Turns 0 into a null that still carries the type QDateTime, so that the parameter is bound as
    // a date. Written as a date, 0 would be a real day in the past and the employment would no
    // longer be open.
    static QVariant dateValue(TDateTime d)
    {
        return d == 0 ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(d.toQDateTime());
    }

    // Organisation and short-work model get the empty key, and the three modes get 0. Columns that
    // are not named stay null, among them storniert, which makes the row live, and supervisor_nr,
    // on which the test of GetSupervisorNrOfUser() relies.
    void insertEmployment(const QString &nr, const QString &user, TDateTime start, TDateTime end,
                          const QString &calendarNr, const QString &week)
    {
        const QString none = QString::fromUtf16(kWTEmptyKey);
        exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, date_end, "
                            "holidaycalendar_nr, workmodelweek_nr, companysite_nr, department_nr, "
                            "shortworkmodelweek_nr, employmenttype, shiftmode, supervisormode) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
             {nr, user, dateValue(start), dateValue(end), calendarNr, week, none, none, none});
    }

    // Returns the first field of the first row. Without a row the result is an invalid QVariant,
    // which toInt() reads as 0 and toString() as an empty text.
    QVariant value(const QString &sql)
    {
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(sql, false, main);
        q->First();
        return q->Eof() ? QVariant() : q->Fields(0).Value();
    }

    std::shared_ptr<FixedClock> clock;
    // Held by pointer so that TearDown() can end the fixed time before the base class cleans up.
    std::unique_ptr<ScopedClock> scopedClock;
    // The key of the first default calendar, named by every employment of the fixture except
    // kEmpBare.
    QString calendar;
};

TEST_F(WTEmploymentCheckDb, CheckCodesFollowTheFirstGap)
{
    const TDateTime sunday = checkDay(2024, 6, 16);
    const TDateTime wednesday = checkDay(2024, 6, 12);
    struct Case {
        QString user;
        TDateTime date;
        int code;
    };
    // The codes as the rows show them: 0 no user, 1 may stamp, 3 no valid employment, 4 no week
    // model, 5 not a working day, 6 no holiday calendar. The check stops at the first gap, so
    // kUserBare gives 6 although its model is missing as well. 29.12.2023 is a Friday within the
    // ended employment and gives 1. The Sunday plus 0.75 is 18:00 on that Sunday and stays 5.
    const Case cases[] = {
        {QString(), wednesday, 0},
        {QString::fromUtf16(kWTEmptyKey), wednesday, 0},
        {kUserBare, wednesday, 6},     // neither calendar nor model: the calendar is tested first
        {kUserNoModel, wednesday, 4},
        {kUser40, wednesday, 1},
        {kUser40, sunday, 5},          // per-day hours, no Sunday day model
        {kUserMini, sunday, 1},        // monthly hours accept every day
        {kUserNone, wednesday, 3},
        {kUserEnded, wednesday, 3},
        {kUserEnded, checkDay(2023, 12, 29), 1},
        {kUser40, 0, 1},               // today, a Wednesday
        {kUser40, sunday + 0.75, 5},   // only the day counts
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckEmploymentForStamp(c.user, false, c.date), c.code)
            << c.user.toStdString() << " " << c.date.days();
    // With false as the second argument even the failing cases must stay silent.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(WTEmploymentCheckDb, CheckShowsItsMessageOnlyWhenAsked)
{
    // The same Sunday gives 5 in the silent test too: the switch adds the message and leaves the
    // code alone.
    EXPECT_EQ(CheckEmploymentForStamp(kUser40, true, checkDay(2024, 6, 16)), 5);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->texts().first().contains(QStringLiteral("ist kein Arbeitstag")));
    EXPECT_TRUE(notifier->texts().first().contains(QStringLiteral("16.06.2024")));
    EXPECT_TRUE(notifier->texts().first().contains(QStringLiteral("Muster")));
    // Code 1 has nothing to report, so the count stays at one even though messages are asked for.
    EXPECT_EQ(CheckEmploymentForStamp(kUser40, true, checkDay(2024, 6, 12)), 1);
    EXPECT_EQ(notifier->messages.size(), 1);
}

TEST_F(WTEmploymentCheckDb, ReadingLinksModelsAndCalendarsWithoutLookingUpUnsetCalendars)
{
    ASSERT_TRUE(ReloadEmployments());
    // The list holds all five rows, including the employment that ended in 2023; validity is
    // decided on lookup and not when reading.
    ASSERT_EQ(gEmployments->Count(), 5);
    const TWTEmployment *e40 = gEmployments->FindEmploymentByNr(kEmp40);
    ASSERT_NE(e40, nullptr);
    ASSERT_NE(e40->workmodelweek, nullptr);
    EXPECT_EQ(e40->workmodelweek->weekmodelname, QStringLiteral("40 Stunden"));
    ASSERT_NE(e40->holidaycalendar, nullptr);
    EXPECT_EQ(e40->holidaycalendar->holidaycalendar_nr, calendar);
    const TWTEmployment *bare = gEmployments->FindEmploymentByNr(kEmpBare);
    ASSERT_NE(bare, nullptr);
    // The empty key in both columns ends in null pointers, so code that follows these links has to
    // expect null even for an employment that was found.
    EXPECT_EQ(bare->holidaycalendar, nullptr);
    EXPECT_EQ(bare->workmodelweek, nullptr);
    // Only the calendar the employments name was read: the unset key did not
    // widen the list to all active calendars.
    EXPECT_EQ(gHolidayCalendars->Count(), 1);
}

// No ReloadEmployments() comes first: the lookups have to find the rows right after SetUp().
TEST_F(WTEmploymentCheckDb, ValidityInMemoryAndInSql)
{
    // In memory the end day is the last valid day; SQL lets the day after pass.
    EXPECT_EQ(gEmployments->FindEmploymentByUserNr(kUserEnded, checkDay(2023, 12, 31) + 0.9)->employment_nr, kEmpEnded);
    // The two ways disagree on exactly one day. The employment ends on 31.12.2023; on 01.01.2024
    // the list finds nothing while GetValidEmploymentNr() still returns it, and on 02.01.2024 both
    // find nothing.
    EXPECT_EQ(gEmployments->FindEmploymentByUserNr(kUserEnded, checkDay(2024, 1, 1)), nullptr);
    EXPECT_EQ(GetValidEmploymentNr(kUserEnded, checkDay(2024, 1, 1)), kEmpEnded);
    EXPECT_EQ(GetValidEmploymentNr(kUserEnded, checkDay(2024, 1, 2)), QString());
    EXPECT_EQ(GetValidEmploymentNr(kUserEnded, checkDay(2022, 12, 31)), QString());
    EXPECT_EQ(GetValidEmploymentNr(kUser40, checkDay(2024, 6, 12)), kEmp40);
    EXPECT_EQ(GetValidEmploymentNr(QString(), checkDay(2024, 6, 12)), QString());
    EXPECT_EQ(GetHolidaycalendarNrOfUser(kUser40, checkDay(2024, 6, 12)), calendar);
    // A text that is no key gives an empty result like an unknown user, without an error.
    EXPECT_EQ(GetHolidaycalendarNrOfUser(QStringLiteral("no key"), checkDay(2024, 6, 12)), QString());
    EXPECT_EQ(GetSupervisorNrOfUser(kUser40, checkDay(2024, 6, 12)), QString());
}

// Contrasts three users: daily hours, monthly hours and no employment. IsWorkday() and
// GetNumberOfWorkDaysInRange() treat a holiday differently, so one cannot be replaced by a loop
// over the other.
TEST_F(WTEmploymentCheckDb, WorkdaysHoursAndHolidaysOfTheUser)
{
    // Whit Monday 2024 is 20 May.
    const TDateTime whitMonday = checkDay(2024, 5, 20);
    EXPECT_TRUE(gEmployments->IsHolidayFullday(kUser40, whitMonday));
    EXPECT_FALSE(gEmployments->IsHolidayHalfday(kUser40, whitMonday));
    // Daily hours: the holiday branch only filters weekends.
    EXPECT_TRUE(gEmployments->IsWorkday(kUser40, whitMonday));
    // 19 May is a Sunday, so it is the weekday and not the holiday that rules it out.
    EXPECT_FALSE(gEmployments->IsWorkday(kUser40, checkDay(2024, 5, 19)));
    EXPECT_TRUE(gEmployments->IsWorkday(kUser40, checkDay(2024, 6, 12)));
    // Monthly hours: no weekday is flagged as a fixed working day.
    EXPECT_FALSE(gEmployments->IsWorkday(kUserMini, checkDay(2024, 6, 12)));
    EXPECT_FALSE(gEmployments->IsWorkday(kUserNone, checkDay(2024, 6, 12)));
    // 40 hours over five working days make 8 for a Wednesday; the Sunday has no day model and
    // gives 0.
    EXPECT_DOUBLE_EQ(gEmployments->HoursDay(kUser40, checkDay(2024, 6, 12)), 8.0);
    EXPECT_DOUBLE_EQ(gEmployments->HoursDay(kUser40, checkDay(2024, 6, 16)), 0.0);
    EXPECT_DOUBLE_EQ(gEmployments->HoursDay(kUserMini, checkDay(2024, 6, 12)), 0.0);
    // Monday 20 to Sunday 26 May has five weekdays. Whit Monday is taken off here, although
    // IsWorkday() accepts it, which leaves 4.
    EXPECT_FLOAT_EQ(gEmployments->GetNumberOfWorkDaysInRange(kUser40, whitMonday, checkDay(2024, 5, 26)), 4.0f);
    EXPECT_FLOAT_EQ(gEmployments->GetNumberOfWorkDaysInRange(kUser40, checkDay(2024, 6, 3), checkDay(2024, 6, 9)), 5.0f);
    // A range whose end lies before its start counts 0 and is not turned round.
    EXPECT_FLOAT_EQ(gEmployments->GetNumberOfWorkDaysInRange(kUser40, checkDay(2024, 6, 9), checkDay(2024, 6, 3)), 0.0f);
    // Compares pointers: both ways must lead to the same entry of the calendar list, not to an
    // equal copy.
    EXPECT_EQ(gEmployments->FindHolidaycalendarByUserNr(kUser40, checkDay(2024, 6, 12)),
              gEmployments->FindEmploymentByNr(kEmp40)->holidaycalendar);
    EXPECT_EQ(gEmployments->HasEmploymentGetText(kUser40, checkDay(2024, 6, 12)), QString());
    EXPECT_EQ(gEmployments->HasEmploymentGetText(kUserNone, checkDay(2024, 6, 12)),
              QStringLiteral("Der Mitarbeiter hat keine gültige Beschäftigung für den 12.06.2024."));
}

TEST_F(WTEmploymentCheckDb, OpenEmploymentsAreCountedAndClosed)
{
    EXPECT_EQ(CountOpenEmployments(kUser40, QString(), 0), 1);
    // The second argument names an employment to leave out. It is the user's only open one, so
    // nothing remains to count.
    EXPECT_EQ(CountOpenEmployments(kUser40, kEmp40, 0), 0);
    EXPECT_EQ(CountOpenEmployments(kUserEnded, QString(), 0), 0);
    EXPECT_EQ(CountOpenEmployments(QString(), QString(), 0), 0);
    // With the only open employment left out there is nothing to close, yet the result is true: it
    // reports that the call went through and not that a row changed. The count of 1 after it shows
    // this.
    EXPECT_TRUE(CloseOpenEmployments(kUser40, kEmp40, checkDay(2024, 12, 31)));
    EXPECT_EQ(CountOpenEmployments(kUser40, QString(), 0), 1);
    EXPECT_TRUE(CloseOpenEmployments(kUser40, QString(), checkDay(2024, 12, 31)));
    EXPECT_EQ(CountOpenEmployments(kUser40, QString(), 0), 0);
    // An empty user is refused, so the call can never end up closing the employments of everybody.
    EXPECT_FALSE(CloseOpenEmployments(QString(), QString(), checkDay(2024, 12, 31)));
    ASSERT_TRUE(ReloadEmployments());
    // Compares day numbers, so a time of day in the stored end would not matter.
    EXPECT_EQ(DayNumberOf(gEmployments->FindEmploymentByNr(kEmp40)->date_end), DayNumberOf(checkDay(2024, 12, 31)));
}

TEST_F(WTEmploymentCheckDb, CloseEmploymentOnlyClosesAnOpenRow)
{
    // This setting lives outside the fixture and outlasts the test object, so the last line sets
    // it back to the empty text.
    KLDBSetConnectionParamsText(suiteConnectionParams(params()));
    EXPECT_TRUE(CloseEmployment(kEmpMini, checkDay(2024, 6, 30)));
    // The row now has an end, so a second closing must fail and leave the first date alone; the
    // reload below still finds 30 June and not 31 July.
    EXPECT_FALSE(CloseEmployment(kEmpMini, checkDay(2024, 7, 31)));
    EXPECT_FALSE(CloseEmployment(QString(), checkDay(2024, 7, 31)));
    ASSERT_TRUE(ReloadEmployments());
    EXPECT_EQ(DayNumberOf(gEmployments->FindEmploymentByNr(kEmpMini)->date_end), DayNumberOf(checkDay(2024, 6, 30)));
    KLDBSetConnectionParamsText(QString());
}

TEST_F(WTEmploymentCheckDb, DeleteEmploymentAsksForTheActiveOneAndTheAccounts)
{
    // Counts only rows that are not cancelled, since deleting sets storniert and keeps the row.
    const QString live = QStringLiteral("employments where storniert is null and user_nr = '%1'");
    auto count = [&](const QString &what) { return value(QStringLiteral("select count(*) from ") + what).toInt(); };
    // Only an overtime account is created. With no vacation account present, the deletion below
    // has one account question to ask and not two.
    exec(QStringLiteral("insert into overtimeaccounts (account_nr, user_nr) values (?, ?)"),
         {QStringLiteral("{0A000000-0000-4000-8000-000000000001}"), kUser40});
    // The active employment: "no" keeps it.
    notifier->answers = {mrNo};
    EXPECT_FALSE(DeleteEmployment(kEmp40));
    EXPECT_EQ(count(live.arg(kUser40)), 1);
    // An ASSERT, because the next lines index into the list.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Aktive Beschäftigung löschen"));
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("Muster")));
    // "yes", then the user's last employment offers the overtime account only.
    notifier->answers = {mrYes, mrYes};
    // Uses up both answers in order: the first confirms deleting the active employment, the second
    // the overtime account. With the refused attempt that makes three messages, and index 2 is the
    // account question.
    EXPECT_TRUE(DeleteEmployment(kEmp40));
    EXPECT_EQ(count(live.arg(kUser40)), 0);
    ASSERT_EQ(notifier->messages.size(), 3);
    EXPECT_EQ(notifier->messages[2].caption, QStringLiteral("Überstundenkonto löschen"));
    EXPECT_EQ(count(QStringLiteral("overtimeaccounts where storniert is null")), 0);
    // An employment that is not active today is cancelled without a question.
    EXPECT_TRUE(DeleteEmployment(kEmpEnded));
    // This user has no account either, so being the last employment raises no question and the
    // count stays at three.
    EXPECT_EQ(count(live.arg(kUserEnded)), 0);
    EXPECT_EQ(notifier->messages.size(), 3);
    EXPECT_FALSE(DeleteEmployment(QStringLiteral("no key")));
}

TEST_F(WTEmploymentCheckDb, EnsureEmploymentOffersTheDialogToThoseWhoMayCreateOne)
{
    int dialogs = 0;
    const QString created = QStringLiteral("{0F000000-0000-4000-8000-000000000007}");
    // Stands in for the dialog. It hands out a key but writes no row, so kUserNone stays without
    // employment and can be used for the next call. For every other user it returns false, as if
    // the dialog had been cancelled.
    WTEmploymentDialogHook().set([&](const QString &user, QString &nr) {
        ++dialogs;
        nr = created;
        return user == kUserNone;
    });
    EXPECT_TRUE(EnsureEmploymentForUser(kUser40, true));
    EXPECT_TRUE(notifier->messages.isEmpty());
    // Without the right: the error, no dialog.
    EXPECT_FALSE(EnsureEmploymentForUser(kUserNone, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Keine Beschäftigung"));
    // Both modules on for a single user, restored however the test ends.
    struct Modules {
        // Member initialisers run before the constructor body, so both flags are saved before they
        // are switched on.
        bool worktime = KLWorktimeAvailable();
        bool projecttime = KLProjecttimeAvailable();
        Modules()
        {
            KLSetWorktimeAvailableFlag(true);
            KLSetProjecttimeAvailable(true);
        }
        // Runs even if an ASSERT leaves the test early. The hook holds references to the locals
        // dialogs and created; modules is declared after them and is destroyed first, so the hook
        // is cleared while they still exist.
        ~Modules()
        {
            KLSetWorktimeAvailableFlag(worktime);
            KLSetProjecttimeAvailable(projecttime);
            WTEmploymentDialogHook().set({});
        }
    } modules;
    // From here on the same call asks first, where before it went straight to the error.
    KLSetSingleUser(true);
    // "No" to the question: the error.
    notifier->answers = {mrNo};
    EXPECT_FALSE(EnsureEmploymentForUser(kUserNone, true));
    // One message from the call without the right, then the question and the error after "No".
    ASSERT_EQ(notifier->messages.size(), 3) << notifier->messages.last().caption.toStdString();
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Beschäftigung notwendig"));
    EXPECT_EQ(dialogs, 0);
    notifier->answers = {mrYes};
    EXPECT_TRUE(EnsureEmploymentForUser(kUserNone, true));
    EXPECT_FALSE(EnsureEmploymentForUser(kUserEnded, false));   // cancelled directly
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(notifier->messages.size(), 4);
    WTEmploymentDialogHook().set({});
    // Without a hook there is no dialog to open, and the answer is false.
    EXPECT_FALSE(EnsureEmploymentForUser(kUserNone, false));
}

TEST_F(WTEmploymentCheckDb, CopyEmploymentWritesANewRowForTheTarget)
{
    // The long column travels with the copy (Firebird keeps it under a shorter name).
    exec(QStringLiteral("update employments set vacationdaysentitlementfirstyear = ? where employment_nr = ?"),
         {12.5, kEmp40});
    // An open copy from the beginning of the same user's open employment is refused.
    EXPECT_EQ(CopyEmployment(kEmp40, kUser40, 0, 0), QString());
    // An empty source key and, in the next check, a well-formed key without a row both give an
    // empty result.
    EXPECT_EQ(CopyEmployment(QString(), kUserNone, checkDay(2024, 7, 1), 0), QString());
    EXPECT_EQ(CopyEmployment(QStringLiteral("{0F000000-0000-4000-8000-0000000000FF}"), kUserNone, checkDay(2024, 7, 1), 0),
              QString());
    // The last argument is the end of the new employment; 0 leaves it open, which the check of
    // date_end below confirms.
    const QString copy = CopyEmployment(kEmp40, kUserNone, checkDay(2024, 7, 1), 0);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, kEmp40);
    ASSERT_TRUE(ReloadEmployments());
    const TWTEmployment *e = gEmployments->FindEmploymentByNr(copy);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->user_nr, kUserNone);
    EXPECT_EQ(e->workmodelweek_nr, kCheck40Hours);
    EXPECT_EQ(e->holidaycalendar_nr, calendar);
    EXPECT_EQ(DayNumberOf(e->date_start), DayNumberOf(checkDay(2024, 7, 1)));
    EXPECT_EQ(e->date_end, 0);
    EXPECT_EQ(CheckEmploymentForStamp(kUserNone, false, checkDay(2024, 7, 3)), 1);
    // 28 June is a Friday, so the 3 comes from the start on 1 July and not from the weekday.
    EXPECT_EQ(CheckEmploymentForStamp(kUserNone, false, checkDay(2024, 6, 28)), 3);
    // The source row is unchanged.
    EXPECT_EQ(gEmployments->FindEmploymentByNr(kEmp40)->user_nr, kUser40);
    // Read by SQL under the long name. 12.5 has an exact binary form, so comparing for equality is
    // sound.
    EXPECT_EQ(value(QStringLiteral("select vacationdaysentitlementfirstyear from employments where employment_nr = '%1'")
                        .arg(copy))
                  .toDouble(),
              12.5);
}

TEST_F(WTEmploymentCheckDb, OrganisationCachesAndWorkplaceSearch)
{
    // The shortcut is set by the test itself, before the caches are read, so that the search below
    // has a known value.
    exec(QStringLiteral("update workplaces set shortcut = ? where workplacename = ?"),
         {QStringLiteral("B1"), QStringLiteral("Büro")});
    const QString office = value(QStringLiteral("select workplace_nr from workplaces where shortcut = 'B1'")).toString();
    ASSERT_FALSE(office.isEmpty());
    ASSERT_TRUE(ReloadOrganisationCaches());
    EXPECT_EQ(GetCompanysiteName(kExampleSite), QStringLiteral("Beispielfirma"));
    // Keys are found regardless of case, whereas the shortcut "b1" further down does not match
    // "B1". Spaces around a shortcut or a name are ignored.
    EXPECT_EQ(GetCompanysiteName(kExampleSite.toLower()), QStringLiteral("Beispielfirma"));
    EXPECT_EQ(GetCompanysiteName(QString::fromUtf16(kWTEmptyKey)), QString());
    EXPECT_EQ(GetWorkplaceName(office), QStringLiteral("Büro"));
    EXPECT_EQ(FindWorkplaceNrByShortcut(QStringLiteral("  B1 ")), office);
    EXPECT_EQ(FindWorkplaceNrByShortcut(QString()), QString());
    EXPECT_EQ(FindWorkplaceNrByShortcut(QStringLiteral("b1")), QString());
    EXPECT_EQ(FindWorkplaceNrByName(QStringLiteral(" Büro")), office);
    EXPECT_EQ(GetDepartmentName(QStringLiteral("{00000000-0000-4000-8000-00000000DEAD}")), QString());
    // After freeing, a reload reports false and a name lookup gives an empty text. TearDown()
    // frees the caches once more, so a second call has to do no harm.
    WTEmploymentCachesFree();
    EXPECT_FALSE(ReloadOrganisationCaches());
    EXPECT_EQ(GetCompanysiteName(kExampleSite), QString());
}

TEST_F(WTEmploymentCheckDb, ReloadOfTheRuleListsRelinksTheEmployments)
{
    // Fills the employments first, so that the following reload has existing links to renew.
    ASSERT_TRUE(ReloadEmployments());
    ASSERT_TRUE(ReloadWTRuleCaches(true, true));
    // All active calendars were read, and the employments point into the new lists.
    EXPECT_EQ(gHolidayCalendars->Count(), int(WTDefaultHolidayCalendars().size()));
    const TWTEmployment *e40 = gEmployments->FindEmploymentByNr(kEmp40);
    ASSERT_NE(e40, nullptr);
    // Compares pointers: a reload replaces the entries, and an employment that was not linked
    // again would point to freed ones. For the same reason the employment is fetched anew after
    // each later reload.
    EXPECT_EQ(e40->workmodelweek, gWorkmodelweeks->FindWorkmodelWeekByNr(kCheck40Hours));
    EXPECT_EQ(e40->holidaycalendar, gHolidayCalendars->FindCalendarByNr(calendar));
    ASSERT_TRUE(ReloadHolidayCalendars(true, false));
    // With these arguments the list shrinks to the one calendar that the employments name, and the
    // links have to follow into the smaller list.
    EXPECT_EQ(gHolidayCalendars->Count(), 1);
    EXPECT_EQ(gEmployments->FindEmploymentByNr(kEmp40)->holidaycalendar, gHolidayCalendars->FindCalendarByNr(calendar));
    ASSERT_TRUE(ReloadWorkmodelweeks(true));
    EXPECT_EQ(gEmployments->FindEmploymentByNr(kEmp40)->workmodelweek, gWorkmodelweeks->FindWorkmodelWeekByNr(kCheck40Hours));
    // Only the rule lists are gone while the employment caches still exist. Each reload must then
    // return false, including that of the employments, which needs the lists for its links.
    WTRuleListsFree();
    EXPECT_FALSE(ReloadWTRuleCaches(true));
    EXPECT_FALSE(ReloadEmployments());
    EXPECT_FALSE(ReloadBreaktimerules());
    EXPECT_FALSE(ReloadOvertimeRules());
}

} // namespace
