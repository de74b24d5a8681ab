// The day-total recalculation on each server, with the default work models,
// holiday calendars and absence types as fixtures and the clock pinned: the
// late extra charge, holidays, the break rule, an open come, a closed day and
// the hooks through which absences and calendars reach the recalculation.

#include "wtdaytotals.h"
#include "wtabsences.h"
#include "wtbreaktimerules.h"
#include "wtstampbooking.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtmodels_testtables.h"
#include "wtrulelists.h"
#include "wtstamplist.h"
#include "wtvacationaccounts.h"
#include "wtworkmodels.h"

#include "dbexec.h"
#include "dbparams.h"
#include "fileutil.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "sqlmacros.h"
#include "klcurrentuser.h"

#include <QTimeZone>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Key of the default week model that the fixture's employment points at. It has to match a row
// written by CreateDefaultWorkmodels, because buildTables only updates that row to hang the
// fixture's own rules under it.
const QString kDayTotals40Hours = QStringLiteral("{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}");
const QString kDayTotalsUser = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
const QString kEmployment = QStringLiteral("{7E000000-0000-4000-8000-000000000001}");
// The fixture's break rule: 30 minutes from 6 hours of work and 45 minutes from 9 hours. It is
// inserted with mode 2, and tests that need another breakrulemode update the row and reload the
// caches.
const QString kBreakRule = QStringLiteral("{7F000000-0000-4000-8000-000000000001}");
// The fixture's overtime rule: 25 % extra charge between 20:00 and 06:00 and no compensated
// overtime. Tests about compensation raise compensatedhoursday to 0.5 themselves.
const QString kOvertimeRule = QStringLiteral("{7F000000-0000-4000-8000-000000000002}");
const QString kRequest = QStringLiteral("{7C000000-0000-4000-8000-000000000001}");

// The year is fixed at 2024, which the pinned clock and the default holiday calendars of the
// fixture share. Without a time the result is midnight: dayTotalsAt(6, 11) is the start of 11 June
// 2024, dayTotalsAt(6, 11, 8, 0) is 08:00 on it.
TDateTime dayTotalsAt(int m, int d, int h = 0, int min = 0)
{
    return EncodeDateTime(2024, m, d, h, min, 0);
}

QVariant dt(TDateTime d)
{
    // A date of 0 means "no time" and is bound as a null that still carries the date-time type.
    // Whatever equals 0 is therefore written as null, never as the zero date.
    return d == 0 ? QVariant(QMetaType::fromType<QDateTime>()) : QVariant(d.toQDateTime());
}

// One stored day total as total() reads it back. Without a row, found stays false and the other
// fields keep their zeros and empty strings, so an expected 0 proves a stored row only together
// with found or with a field that has to be positive.
struct TotalRow {
    bool found = false;
    QString key;
    double actual = 0, target = 0, overtime = 0, breakhours = 0, surcharge = 0, vacation = 0;
    double sick = 0, shortwork = 0;
    TDateTime fromtime, tilltime;
    QString absencetype, warningtags, comment, workmodelweek;
    int pairs = 0;
    bool hasmanual = false;
};

// Fixture for tests that write stamps by SQL, run the recalculation and read the stored row back.
// The work rules live in global lists loaded from the tables, so a test that changes a rule row
// has to call ReloadWTRuleCaches before the recalculation can see the change.
class WTDayTotalsDb : public MainDbTest {
protected:
    void SetUp() override
    {
        // Thursday, 13 June 2024, 10:00.
        clock = std::make_shared<FixedClock>(QDateTime(QDate(2024, 6, 13), QTime(10, 0), QTimeZone::systemTimeZone()));
        // The clock is pinned before anything else, because the template key below takes in
        // clockKey() and the default rows and stamps are written under this time. "Today" is 13
        // June 2024 for the tests that do not move the clock.
        scopedClock = std::make_unique<ScopedClock>(clock);
        const QString key = QStringLiteral("WTDayTotalsDb ") + clockKey();
        // The template is named before the base class sets up the database, and the same key is
        // used again in buildThroughTemplate. The two calls have to agree on it.
        startFromTemplate(key);
        MainDbTest::SetUp();
        // A fatal failure or a skip inside MainDbTest::SetUp only leaves that function, not this
        // one. Without this check the code below would go on to build tables without a usable
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Set here and not in buildTables, so that the member has its value whether or not the
        // callback runs. buildTables writes this key into the employment, and weekdayHoliday looks
        // the calendar up by it.
        calendar = WTDefaultHolidayCalendars().first().key;
        ASSERT_TRUE(buildThroughTemplate(key, [this] { return buildTables(); }));
        // The signed-in user is the employee too. The recalculation enters this user as creator
        // and last changer, which the test on creator and last changer relies on.
        TKLCurrentUser user;
        user.userNr = kDayTotalsUser;
        KLSetCurrentUser(user);
        // The lists have to exist before they can be filled, and they are filled only after the
        // rows are in place. The absence type cache is loaded as well, since GetAbsenceTypeName is
        // expected to answer from the default types.
        WTRuleListsCreate();
        ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
        ASSERT_TRUE(ReloadAbsencetypeCache(main));
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp was skipped or failed, so this is also reached
        // without WTRuleListsCreate having run. The lists and the pinned clock go before the base
        // class closes its part, the reverse of the order in SetUp.
        WTRuleListsFree();
        scopedClock.reset();
        MainDbTest::TearDown();
    }

    // The tables, the default rows and the rules of this fixture.
    bool buildTables()
    {
        // The lambda translates each column type into the one the server under test uses, so one
        // table list serves all servers. The returned list names what failed, and an empty list
        // means success.
        const QStringList failed = CreateWTModelTables(
            main, [this](const QString &t) { return WTModelColumnType(server(), dateTimeType(), t); });
        EXPECT_TRUE(failed.isEmpty()) << failed.join(u'\n').toStdString();
        // Has to come after the model tables, because it drops the worktimetotals they bring
        // along, and before the default rows, because it creates the absencetypes table that
        // CreateDefaultAbsencetypes fills.
        createOwnTables();
        // The creators return how many rows they wrote. A count of 0 would leave the tests without
        // models, calendars or absence types, so each has to be positive.
        EXPECT_GT(CreateDefaultBreaktimerules(main, false), 0);
        EXPECT_GT(CreateDefaultOvertimerules(main, false), 0);
        EXPECT_GT(CreateDefaultWorkmodels(main), 0);
        EXPECT_GT(CreateDefaultHolidayTemplates(main), 0);
        EXPECT_GT(CreateDefaultHolidayCalendars(main, 2024), 0);
        EXPECT_GT(CreateDefaultAbsencetypes(main, false), 0);

        // Rules of our own under the default week model, so the numbers are known here.
        exec(QStringLiteral("insert into breaktimerules (breaktimerule_nr, breakrulename, maximumworkhoursday, "
                            "minimumbreakminutes, rule1_workhours, rule1_breakminutes, rule2_workhours, "
                            "rule2_breakminutes, breakrulemode, active) values (?, 'Test', 10, 0, 6, 30, 9, 45, 2, 1)"),
             {kBreakRule});
        // The window from 20:00 to 06:00 runs across midnight, with its start later than its end.
        // Both are pure times without a date. With compensatedhoursday at 0, overtime is kept in
        // full unless a test changes it.
        exec(QStringLiteral("insert into overtimerules (overtimerule_nr, rulename, compensatedhoursday, "
                            "factor_extracharge50, extracharge50_from, extracharge50_till, active) "
                            "values (?, 'Test', 0, 25, ?, ?, 1)"),
             {kOvertimeRule, dt(EncodeTime(20, 0, 0)), dt(EncodeTime(6, 0, 0))});
        // Replaces the default rules of the week model with the two above. The day models and
        // their target hours stay those of the default data.
        exec(QStringLiteral("update workmodelweeks set breaktimerule_nr = ?, overtimerule_nr = ? where "
                            "workmodelweek_nr = ?"),
             {kBreakRule, kOvertimeRule, kDayTotals40Hours});
        const QString none = kNoneGuid.toString();
        // The employment starts on 1 January 2024 and has no end, so it also covers the tests that
        // move to 2025, while 31 December 2023 lies just before it. The short-work model is set to
        // the "none" key.
        exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, holidaycalendar_nr, "
                            "workmodelweek_nr, shortworkmodelweek_nr, employmenttype, shiftmode, supervisormode) "
                            "values (?, ?, ?, ?, ?, ?, 0, 0, 0)"),
             {kEmployment, kDayTotalsUser, dt(dayTotalsAt(1, 1)), calendar, kDayTotals40Hours, none});
        // HasFailure also counts the EXPECT checks above, which do not stop the function.
        // Returning false lets the ASSERT in SetUp end the test before it runs on half-built data.
        return !HasFailure();
    }

    // Creates the tables that the day total reads and writes beyond the work models. They have to
    // offer the columns that the code under test names in its statements, so a new column there
    // needs one here as well.
    void createOwnTables()
    {
        const QString g = QStringLiteral(" varchar(38)");
        // The column type for hours differs between servers, so it is asked for by server and put
        // into the column lists below.
        const QString f = QStringLiteral(" ") + WTModelColumnType(server(), dateTimeType(), QStringLiteral("float"));
        // The model tables already contain a worktimetotals. It is dropped so that it can be
        // created again with the column list given here.
        exec(QStringLiteral("drop table worktimetotals"));
        createTable(QStringLiteral("worktimetotals"),
                    {QStringLiteral("worktimetotal_nr varchar(38) not null primary key"), "user_nr" + g,
                     QStringLiteral("fromtime DT"), QStringLiteral("tilltime DT"), "actualhours" + f,
                     "targethours" + f, "overtimehours" + f, "breakhours" + f, "shortworkhours" + f,
                     "vacationhours" + f, "sickhours" + f, "surchargehours" + f, QStringLiteral("timestampcount int"),
                     QStringLiteral("hasmanualentries int"), "absencetype_nr" + g, "workmodelweek_nr" + g,
                     QStringLiteral("comment varchar(2000)"), QStringLiteral("warningtags varchar(200)"),
                     QStringLiteral("date_ignore_errors DT"), "ignoredby_nr" + g, "monthtotalrequest_nr" + g,
                     "overtime_nr" + g, QStringLiteral("date_created DT"), "creator_nr" + g,
                     QStringLiteral("storniert DT"), "storniertvon_nr" + g, QStringLiteral("lastchange DT"),
                     "lastchangeby_nr" + g});
        createTable(QStringLiteral("worktimestamps"), WTStampTableColumns());
        createTable(QStringLiteral("worktimestampslog"), WTStampLogTableColumns());
        createTable(QStringLiteral("users"),
                    {QStringLiteral("user_nr varchar(38) not null primary key"), QStringLiteral("firstname varchar(40)"),
                     QStringLiteral("lastname varchar(40)"), QStringLiteral("title varchar(20)"),
                     QStringLiteral("nickname varchar(40)"), QStringLiteral("persnr varchar(20)"),
                     QStringLiteral("accessmode int default 0"), QStringLiteral("active int default 1"),
                     QStringLiteral("storniert DT")});
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname) values (?, 'Erika', 'Muster')"), {kDayTotalsUser});
        createTable(QStringLiteral("absencetypes"),
                    {QStringLiteral("absencetype_nr varchar(38) not null primary key"),
                     QStringLiteral("shortcut varchar(5)"), QStringLiteral("absencetypename varchar(40)"),
                     QStringLiteral("comment varchar(200)"), QStringLiteral("category int default 0"),
                     QStringLiteral("substituteneeded int default 0"), QStringLiteral("approvalneeded int default 0"),
                     QStringLiteral("halfday int default 0"), QStringLiteral("color int default 0"),
                     QStringLiteral("active int default 1"), QStringLiteral("date_created DT"), "creator_nr" + g,
                     QStringLiteral("storniert DT"), "storniertvon_nr" + g, QStringLiteral("lastchange DT"),
                     "lastchangeby_nr" + g});
        createTable(QStringLiteral("absencedays"),
                    {QStringLiteral("absenceday_nr varchar(38) not null primary key"), "user_nr" + g,
                     "absenceblock_nr" + g, "absencetype_nr" + g, QStringLiteral("itemdate DT"),
                     "hours" + f, QStringLiteral("daytime int default 0"), QStringLiteral("date_created DT"),
                     "creator_nr" + g, QStringLiteral("storniert DT"), "storniertvon_nr" + g,
                     QStringLiteral("lastchange DT"), "lastchangeby_nr" + g});
        // A day counts as closed through a row in this table that its day total refers to by
        // monthtotalrequest_nr. ClosedDayIsNotRecalculated sets up exactly that pair of rows.
        createTable(QStringLiteral("monthtotalrequests"),
                    {QStringLiteral("monthtotalrequest_nr varchar(38) not null primary key"), "user_nr" + g,
                     QStringLiteral("approvalstate int default 0"), QStringLiteral("date_begin DT"),
                     QStringLiteral("date_end DT"), QStringLiteral("date_accounted DT"),
                     QStringLiteral("storniert DT")});
    }

    // A come/go pair; a go of 0 leaves the come open.
    void stampPair(TDateTime come, TDateTime go, TWTStampMode mode = wtsmWorktime)
    {
        // Come and go are two rows joined by a common pair key, with stamptype 0 for the come and
        // 1 for the go. They are written by plain SQL, not through CreateWorktimestamp, so a test
        // has to start the recalculation itself.
        const QString pair = NewGuidString();
        const QString sql = QStringLiteral("insert into worktimestamps (worktimestamp_nr, user_nr, stamptime, "
                                           "stamptype, stampmode, worktimestamp_pair_nr) values (?, ?, ?, ?, ?, ?)");
        exec(sql, {NewGuidString(), kDayTotalsUser, dt(come), 0, int(mode), pair});
        if (go != 0)
            exec(sql, {NewGuidString(), kDayTotalsUser, dt(go), 1, int(mode), pair});
    }

    // Reads the day's total that is not cancelled. The row's fromtime holds the time of the first
    // come, so the day is searched as a half-open range from midnight to the next midnight and not
    // by equality. Only the first row is read; tests that need exactly one use
    // CountWorktimetotals.
    TotalRow total(TDateTime day)
    {
        TotalRow r;
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
            QStringLiteral("select * from worktimetotals where user_nr = :ukey and storniert is null and fromtime >= "
                           "%1 and fromtime < %2")
                .arg(KLDBDateToSQL(day), KLDBDateToSQL(day.days() + 1)),
            {{QStringLiteral("ukey"), kDayTotalsUser}}, false, main);
        q->First();
        // No row: the caller gets the defaults with found still false.
        if (q->Eof())
            return r;
        r.found = true;
        auto num = [&](const char *c) { return q->FieldByName(QLatin1String(c)).Value().toDouble(); };
        r.key = q->FieldByName(QStringLiteral("worktimetotal_nr")).AsString();
        r.actual = num("actualhours");
        r.target = num("targethours");
        r.overtime = num("overtimehours");
        r.breakhours = num("breakhours");
        r.surcharge = num("surchargehours");
        r.vacation = num("vacationhours");
        r.sick = num("sickhours");
        r.shortwork = num("shortworkhours");
        r.fromtime = q->FieldByName(QStringLiteral("fromtime")).AsDateTime();
        r.tilltime = q->FieldByName(QStringLiteral("tilltime")).AsDateTime();
        r.hasmanual = num("hasmanualentries") != 0;
        r.workmodelweek = q->FieldByName(QStringLiteral("workmodelweek_nr")).AsString();
        r.comment = q->FieldByName(QStringLiteral("comment")).AsString();
        r.pairs = int(num("timestampcount"));
        r.absencetype = q->FieldByName(QStringLiteral("absencetype_nr")).AsString();
        r.warningtags = q->FieldByName(QStringLiteral("warningtags")).AsString();
        return r;
    }

    // A whole holiday of the employment's calendar on a working day of 2024.
    TDateTime weekdayHoliday()
    {
        // A return of 0 means that the calendar or a fitting day was not found. Callers assert
        // against 0 first, since 0 is not a day they could recalculate.
        TWTHolidayCalendar *c = gHolidayCalendars->FindCalendarByNr(calendar);
        if (!c)
            return 0;
        // Walks from 2 January to 30 December and returns the first hit. Weekends are left out
        // because a day without target hours would show no difference between a holiday and a free
        // day, and half holidays because they would keep part of the target.
        for (TDateTime d = EncodeDate(2024, 1, 2); d < EncodeDate(2024, 12, 31); d = d.days() + 1)
            if (WTIsoDayOfWeek(d) <= 5 && c->IsHoliday(d) && !c->IsHalfday(d))
                return d;
        return 0;
    }

    // Kept as a shared pointer beside the scoped one, so that a test can move the time later with
    // set or advanceMSecs while ScopedClock keeps the clock in place.
    std::shared_ptr<FixedClock> clock;
    std::unique_ptr<ScopedClock> scopedClock;
    QString calendar;
};

// 20:00 to 23:30 lies wholly in the window from 20:00 to 06:00: 210 minutes at 25 % are 52.5,
// stored as 52 minutes. The check multiplies the hours by 60 and rounds with lround, which takes
// halves away from zero, so a stored 52.5 would show as 53 and fail.
TEST_F(WTDayTotalsDb, LateWorkGetsTheExtraChargeOfItsWindow)
{
    const TDateTime day = EncodeDate(2024, 6, 12);
    stampPair(dayTotalsAt(6, 12, 20, 0), dayTotalsAt(6, 12, 23, 30));
    QString key;
    // This overload also hands the key of the written row out through its third argument. The
    // check on r.key below makes sure that it is the row found for the day.
    ASSERT_FALSE(RecalculateWorktimetotal(kDayTotalsUser, false, key, day).isEmpty());
    const TotalRow r = total(day);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.key, key);
    EXPECT_EQ(std::lround(r.surcharge * 60), 52);   // 25 % of 210 minutes, the half to the even minute
    EXPECT_TRUE(FlagListToSet(r.warningtags).contains(wtwtExtraChargeLate)) << r.warningtags.toStdString();
    EXPECT_NEAR(r.actual, 3.5, 1e-4);
    // The surcharge is added to the overtime and not to the worked hours. With a target of 8 hours
    // this is 3.5 - 8 + 52/60, about -3.63 hours.
    EXPECT_NEAR(r.overtime, r.actual - r.target + r.surcharge, 1e-4);
    EXPECT_EQ(r.pairs, 1);
}

// A holiday on a weekday takes the target away and is entered as an absence type of its own. The
// warning text is compared as a whole, so a second flag beside the expected one would fail here,
// unlike in the tests that only look for one flag in the set.
TEST_F(WTDayTotalsDb, HolidayWithoutStampsIsStoredAsHoliday)
{
    const TDateTime day = weekdayHoliday();
    ASSERT_NE(day, 0);
    ASSERT_FALSE(RecalculateWorktimetotal(kDayTotalsUser, false, day).isEmpty());
    const TotalRow r = total(day);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.target, 0);
    EXPECT_EQ(r.absencetype, kWTAbsencetypeHoliday.toString());
    EXPECT_EQ(GetAbsenceTypeName(r.absencetype), QStringLiteral("Feiertag"));
    EXPECT_EQ(r.warningtags, QStringLiteral("14"));
}

// 08:00-12:00 and 12:20-16:00 give 240 + 220 = 460 minutes, about 7.67 hours, with a gap of 20
// minutes. That lies between the rule's steps of 6 and 9 hours, so 30 minutes are due. In
// automatic mode 430 minutes remain and 0.5 hours are booked as break; in warning mode all 460
// count and the flag is set instead.
TEST_F(WTDayTotalsDb, BreakRuleByItsMode)
{
    // Gaps up to the required break do not interrupt the span: 460 minutes in one stretch.
    struct Case {
        int mode;
        bool deducted;
    };
    const Case cases[] = {{int(wtbrmAuto), true}, {int(wtbrmWarning), false}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // Each case takes a day of its own, 10 and then 11 June, so the stamps and the stored
        // total of the first case cannot mix with the second.
        const TDateTime day = EncodeDate(2024, 6, 10 + n++);
        exec(QStringLiteral("update breaktimerules set breakrulemode = ? where breaktimerule_nr = ?"), {c.mode, kBreakRule});
        // The mode was changed in the table only. Without the reload the recalculation would still
        // work with the mode of the cached rule.
        ASSERT_TRUE(ReloadWTRuleCaches(true, false, main));
        stampPair(day.days() + EncodeTime(8, 0, 0).days(), day.days() + EncodeTime(12, 0, 0).days());
        stampPair(day.days() + EncodeTime(12, 20, 0).days(), day.days() + EncodeTime(16, 0, 0).days());
        ASSERT_FALSE(RecalculateWorktimetotal(kDayTotalsUser, false, day).isEmpty());
        const TotalRow r = total(day);
        // Looked up after the reload and within the loop, since a reload may replace the objects
        // in the list and leave an earlier pointer behind.
        const TWTBreaktimeRule *rule = gBreaktimerules->FindByNr(kBreakRule);
        ASSERT_NE(rule, nullptr);
        const int required = rule->GetBreakDurationMinutesByHours(460 / 60.0);
        // Guards the test itself: if the rule asked for no more than the 20 minutes already taken
        // as a gap, neither a deduction nor a warning would be due and the two modes could not be
        // told apart.
        ASSERT_GT(required, 20);
        if (c.deducted) {
            EXPECT_NEAR(r.actual, (460 - required) / 60.0, 1e-4);
            EXPECT_NEAR(r.breakhours, required / 60.0, 1e-4);
            EXPECT_FALSE(FlagListToSet(r.warningtags).contains(wtwtBreakTimeToLow));
        } else {
            EXPECT_NEAR(r.actual, 460 / 60.0, 1e-4);
            EXPECT_NEAR(r.breakhours, 0, 1e-6);
            EXPECT_TRUE(FlagListToSet(r.warningtags).contains(wtwtBreakTimeToLow)) << r.warningtags.toStdString();
        }
    }
}

// A come without a go has no length, so it adds no hours, but the day keeps its target. The
// positive target also proves that a row was stored. The flag is expected because 11 June is over
// for a clock that stands at 13 June.
TEST_F(WTDayTotalsDb, OpenComeCountsNothingAndIsFlaggedLater)
{
    const TDateTime day = EncodeDate(2024, 6, 11);
    stampPair(dayTotalsAt(6, 11, 8, 0), 0);
    ASSERT_FALSE(RecalculateWorktimetotal(kDayTotalsUser, false, day).isEmpty());
    const TotalRow r = total(day);
    EXPECT_EQ(r.actual, 0);
    EXPECT_GT(r.target, 0);
    EXPECT_TRUE(FlagListToSet(r.warningtags).contains(wtwtNotStampedOut)) << r.warningtags.toStdString();

    // Today's open come: still no minutes, and not yet a missing go.
    const TDateTime today = EncodeDate(2024, 6, 13);
    stampPair(dayTotalsAt(6, 13, 8, 0), 0);
    ASSERT_FALSE(RecalculateWorktimetotal(kDayTotalsUser, false, today).isEmpty());
    EXPECT_EQ(total(today).actual, 0);
}

// The stored 1.25 hours deliberately differ from the 8 hours stamped afterwards, so an overwritten
// row would show at once. The refusal is reported as an empty key. The last check shows that the
// closing holds for the day whose total refers to the request, not for the whole employee.
TEST_F(WTDayTotalsDb, ClosedDayIsNotRecalculated)
{
    const TDateTime day = EncodeDate(2024, 6, 11);
    // State 2 together with the reference from the day total below is what
    // IsWorktimetotalDayClosed answers to here.
    exec(QStringLiteral("insert into monthtotalrequests (monthtotalrequest_nr, user_nr, approvalstate) values (?, ?, 2)"),
         {kRequest, kDayTotalsUser});
    const QString stored = NewGuidString();
    exec(QStringLiteral("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, actualhours, "
                        "monthtotalrequest_nr) values (?, ?, ?, 1.25, ?)"),
         {stored, kDayTotalsUser, dt(day), kRequest});
    stampPair(dayTotalsAt(6, 11, 8, 0), dayTotalsAt(6, 11, 16, 0));
    EXPECT_TRUE(IsWorktimetotalDayClosed(kDayTotalsUser, day));
    EXPECT_TRUE(RecalculateWorktimetotal(kDayTotalsUser, false, day).isEmpty());
    const TotalRow r = total(day);
    EXPECT_EQ(r.key, stored);
    EXPECT_NEAR(r.actual, 1.25, 1e-6);
    EXPECT_FALSE(IsWorktimetotalDayClosed(kDayTotalsUser, EncodeDate(2024, 6, 10)));
}

// An empty user, a day of 0 and a text that is not a key are each refused with an empty result.
// The count then covers the year from 1 January, with 0 as the end for an open range, and shows
// that no row was left behind.
TEST_F(WTDayTotalsDb, BadInputStoresNothing)
{
    EXPECT_TRUE(RecalculateWorktimetotal(QString(), false, EncodeDate(2024, 6, 11)).isEmpty());
    EXPECT_TRUE(RecalculateWorktimetotal(kDayTotalsUser, false, 0).isEmpty());
    EXPECT_TRUE(RecalculateWorktimetotal(QStringLiteral("x'; drop table worktimetotals; --"), false,
                                         EncodeDate(2024, 6, 11))
                    .isEmpty());
    EXPECT_EQ(CountWorktimetotals(kDayTotalsUser, EncodeDate(2024, 1, 1), 0), 0);
}

// The first run stores 4 hours. After a second pair of 2 hours the same key has to come back with
// 6 hours and two pairs, and the count of 1 shows that no second row was added. Month totals and
// other rows refer to a total by its key, so the key has to stay stable.
TEST_F(WTDayTotalsDb, RowsAreUpdatedInPlaceAndCounted)
{
    const TDateTime day = EncodeDate(2024, 6, 11);
    stampPair(dayTotalsAt(6, 11, 8, 0), dayTotalsAt(6, 11, 12, 0));
    const QString first = RecalculateWorktimetotal(kDayTotalsUser, false, day);
    ASSERT_FALSE(first.isEmpty());
    stampPair(dayTotalsAt(6, 11, 13, 0), dayTotalsAt(6, 11, 15, 0));
    EXPECT_EQ(RecalculateWorktimetotal(kDayTotalsUser, false, day), first);
    EXPECT_NEAR(total(day).actual, 6.0, 1e-4);
    EXPECT_EQ(total(day).pairs, 2);
    EXPECT_EQ(CountWorktimetotals(kDayTotalsUser, day, day), 1);
    // Works on the key of the first run, which is still valid because the row was updated in
    // place.
    EXPECT_TRUE(IgnoreWorktimetotalErrors(first));
    EXPECT_TRUE(UnignoreWorktimetotalErrors(first));
}

// A stored day total is recalculated in its own row: the new figures replace
// the stale ones, the signed-in user becomes its last changer, and its creator
// is kept, or is the signed-in user too where the row has none (written by
// another program or an import).
TEST_F(WTDayTotalsDb, ARecalculatedRowKeepsItsCreatorAndTakesTheUserAsLastChanger)
{
    // Stands for another user as creator. There is no row for this key in the users table; it only
    // has to differ from the signed-in user.
    const QString other = QStringLiteral("{7D000000-0000-4000-8000-000000000002}");
    struct Case {
        const char *name;
        TDateTime day;
        QString creator;      // stored before
        bool staleWarnings;   // the stored warnings are not the recalculated ones
        QString creatorAfter;
    };
    // The first case stores warnings that differ from the new ones, the second stores exactly the
    // new ones. So the row has to be rewritten, and its last changer set, also when only the
    // figures have changed.
    const Case cases[] = {
        {"without creator and last changer", EncodeDate(2024, 6, 11), QString(), true, kDayTotalsUser},
        {"by another user", EncodeDate(2024, 6, 12), other, false, other},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The day of the month goes back into dayTotalsAt, so the stamps fall on the day of the
        // case.
        const int d = c.day.toQDate().day();
        stampPair(dayTotalsAt(6, d, 8, 0), dayTotalsAt(6, d, 12, 0));
        // The expected flags are worked out from the stamps before the stale row is inserted. They
        // serve twice: as the stored warnings of the second case and as the expected result of
        // both.
        TWTDayCalcInput in;
        ASSERT_TRUE(ReadWorktimetotalInput(kDayTotalsUser, c.day, in));
        const TWTDayCalcResult calc = CalculateWorktimetotal(in);
        const QString warnings =
            c.staleWarnings ? QString::number(int(wtwtNotStampedAtAll)) : FlagSetToList(calc.flags);
        const QString stored = NewGuidString();
        // An empty creator is bound as a null of type string, which is the state "written without
        // a creator", and not as an empty text.
        const QVariant by = c.creator.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(c.creator);
        // The row holds 0 hours and 0 pairs although 4 hours in one pair are stamped, so it is
        // stale in both cases. The "none" key as monthtotalrequest_nr marks the day as not closed;
        // otherwise the recalculation would leave it alone.
        exec(QStringLiteral("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, actualhours, "
                            "timestampcount, hasmanualentries, absencetype_nr, workmodelweek_nr, warningtags, "
                            "monthtotalrequest_nr, creator_nr, lastchangeby_nr) values (?, ?, ?, 0, 0, 0, ?, ?, ?, ?, "
                            "?, ?)"),
             {stored, kDayTotalsUser, dt(c.day), kNoneGuid.toString(), kDayTotals40Hours, warnings,
              kNoneGuid.toString(), by, by});
        EXPECT_EQ(RecalculateWorktimetotal(kDayTotalsUser, false, c.day), stored);
        const TotalRow r = total(c.day);
        EXPECT_EQ(r.key, stored);
        EXPECT_NEAR(r.actual, 4.0, 1e-4);
        EXPECT_EQ(r.pairs, 1);
        EXPECT_EQ(r.warningtags, FlagSetToList(calc.flags));
        EXPECT_EQ(CountWorktimetotals(kDayTotalsUser, c.day, c.day), 1);
        // Creator and last changer are not part of TotalRow, so they are read here by the key of
        // the row.
        const std::unique_ptr<TKLADQuery> q =
            KLDBOpenSQLParams(QStringLiteral("select creator_nr, lastchangeby_nr, lastchange from worktimetotals "
                                             "where worktimetotal_nr = :tkey"),
                              {{QStringLiteral("tkey"), stored}}, false, main);
        q->First();
        ASSERT_FALSE(q->Eof());
        EXPECT_EQ(q->FieldByName(QStringLiteral("creator_nr")).AsString(), c.creatorAfter);
        EXPECT_EQ(q->FieldByName(QStringLiteral("lastchangeby_nr")).AsString(), kDayTotalsUser);
        EXPECT_FALSE(q->FieldByName(QStringLiteral("lastchange")).IsNull());
    }
}

// The pair on 10 June is the control: after the cancel, two stamps have to remain in the whole
// table and none on 11 June. Cancelling marks rows through storniert and does not delete them,
// which is why the counts ask for that column.
TEST_F(WTDayTotalsDb, CancellingATotalCancelsTheStampsOfItsDay)
{
    const TDateTime day = EncodeDate(2024, 6, 11);
    stampPair(dayTotalsAt(6, 11, 8, 0), dayTotalsAt(6, 11, 12, 0));
    stampPair(dayTotalsAt(6, 10, 8, 0), dayTotalsAt(6, 10, 12, 0));
    const QString key = RecalculateWorktimetotal(kDayTotalsUser, false, day);
    ASSERT_FALSE(key.isEmpty());
    ASSERT_TRUE(CancelWorktimetotal(key));
    // Runs a statement that yields a single number and returns its first field. The statements
    // have their values already written in.
    auto count = [this](const QString &sql) {
        const std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(sql, false, main);
        q->First();
        return q->Fields(0).AsInteger();
    };
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimetotals where storniert is not null and "
                                   "worktimetotal_nr = '%1'").arg(key)), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps where storniert is null and stamptime >= %1 "
                                   "and stamptime < %2").arg(KLDBDateToSQL(day), KLDBDateToSQL(day.days() + 1))), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps where storniert is null")), 2);
    // The stamps' cancels recalculated the day: its new row has no worked time left.
    const TotalRow r = total(day);
    // Both outcomes are accepted: no row, or a new one. total() skips cancelled rows, so a row
    // found here cannot be the cancelled one; it has to carry another key and 0 hours.
    if (r.found) {
        EXPECT_NE(r.key, key);
        EXPECT_EQ(r.actual, 0);
    }
    EXPECT_FALSE(CancelWorktimetotal(QStringLiteral("no key")));
}

TEST_F(WTDayTotalsDb, HooksReachTheRecalculation)
{
    const TDateTime day = EncodeDate(2024, 6, 11);
    stampPair(dayTotalsAt(6, 11, 8, 0), dayTotalsAt(6, 11, 12, 0));
    // Absences and holiday calendars call the recalculation through these function objects. They
    // are checked before use, because calling an empty one would throw. The absence hook returns
    // the key of the row, the holiday hook only whether it worked.
    const auto absence = WTAbsenceHooks().get().recalculateWorktimetotal;
    const auto holiday = WTHolidayCalendarHooks().get().recalculateWorktimetotal;
    ASSERT_TRUE(absence && holiday);
    const QString key = absence(kDayTotalsUser, day, false);
    EXPECT_FALSE(key.isEmpty());
    EXPECT_EQ(total(day).key, key);
    EXPECT_TRUE(holiday(kDayTotalsUser, day));
    // Both hooks ran for the same day, and a single row shows that they write to the same total.
    EXPECT_EQ(CountWorktimetotals(kDayTotalsUser, day, day), 1);
}

TEST_F(WTDayTotalsDb, StampListHooksAnswerFromTheLoadedLists)
{
    // The stamp list asks its questions through these functions, and the answers come from the
    // lists in memory. The test therefore first checks the default state, then changes the tables
    // and reloads before it asks again.
    const TWTStampListHooks hooks = WTStampListHooks().get();
    ASSERT_TRUE(hooks.hasEmploymentAt && hooks.userHasFixedBreaks && hooks.dayModelAt);
    EXPECT_TRUE(hooks.hasEmploymentAt(kDayTotalsUser, dayTotalsAt(6, 12, 9, 0)));
    // The day before the employment starts, so the start date is respected. The next line asks for
    // a user without an employment at all.
    EXPECT_FALSE(hooks.hasEmploymentAt(kDayTotalsUser, EncodeDateTime(2023, 12, 31, 9, 0, 0)));
    EXPECT_FALSE(hooks.hasEmploymentAt(QStringLiteral("{7D000000-0000-4000-8000-0000000000FF}"), dayTotalsAt(6, 12)));
    EXPECT_FALSE(hooks.userHasFixedBreaks(kDayTotalsUser));
    // Sunday has no day model under "40 Stunden".
    EXPECT_FALSE(hooks.dayModelAt(kDayTotalsUser, dayTotalsAt(6, 16)).has_value());

    // Fixed breaks in the week model, a break 12:00-12:30 in Wednesday's day model.
    const TWTWorkmodelday *wednesday = GetUserWorkmodelDay(kDayTotalsUser, dayTotalsAt(6, 12));
    // Points into the loaded lists. Only its key is needed, and it is read before the reload
    // further down, after which the pointer may no longer be valid.
    ASSERT_NE(wednesday, nullptr);
    // Two settings have to come together: the week model switches to fixed breaks, and the day
    // model holds the times. The lists show neither before the reload.
    exec(QStringLiteral("update workmodelweeks set breakmode = ? where workmodelweek_nr = ?"),
         {int(wtbmFixBreak), kDayTotals40Hours});
    exec(QStringLiteral("update workmodeldays set fixedbreak1_from = ?, fixedbreak1_till = ? where workmodelday_nr = ?"),
         {dt(EncodeTime(12, 0, 0)), dt(EncodeTime(12, 30, 0)), wednesday->workmodelday_nr});
    ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));

    EXPECT_TRUE(hooks.userHasFixedBreaks(kDayTotalsUser));
    const std::optional<TWTStampListDayModel> model = hooks.dayModelAt(kDayTotalsUser, dayTotalsAt(6, 12));
    ASSERT_TRUE(model.has_value());
    EXPECT_EQ(model->breakmode, wtbmFixBreak);
    // In this format "nn" stands for the minutes. The first break sits at index 0 of the arrays,
    // and the second, never set, stays at 0.
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn"), model->fixedbreak_from[0]), QStringLiteral("12:00"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:nn"), model->fixedbreak_till[0]), QStringLiteral("12:30"));
    EXPECT_EQ(model->fixedbreak_from[1].days(), 0);
}

TEST_F(WTDayTotalsDb, PollReloadReadsOnlyWhatChanged)
{
    // Forgets what an earlier check remembered, so that the next call starts from a known state
    // and loads the single employment of the fixture.
    ResetEmploymentsChangeCheck();
    ASSERT_TRUE(ReloadEmploymentsWhenChanged(main));
    ASSERT_EQ(gEmployments->Count(), 1);
    // Searches the list anew on every call, because a reload may replace the employment objects.
    // -1 stands for "no employment found" and cannot be mistaken for the 17 that is written below.
    const auto entitlement = [] {
        const TWTEmployment *e = gEmployments->FindEmploymentByUserNr(kDayTotalsUser, EncodeDate(2024, 6, 12));
        return e ? e->vacationdaysentitlement : -1.0f;
    };
    const float before = entitlement();

    // A change that leaves count and times alone is not seen by the cheap check ...
    exec(QStringLiteral("update employments set vacationdaysentitlement = 17 where employment_nr = ?"), {kEmployment});
    ASSERT_TRUE(ReloadEmploymentsWhenChanged(main));
    EXPECT_EQ(entitlement(), before);
    // ... until the periodic full read.
    clock->advanceMSecs(kWTFullReloadSeconds * 1000);
    ASSERT_TRUE(ReloadEmploymentsWhenChanged(main));
    EXPECT_EQ(entitlement(), 17.0f);

    // A new employment row is seen at the next call.
    const QString other = QStringLiteral("{7D000000-0000-4000-8000-000000000002}");
    // The six question marks take the six listed values; :now and :utcnow are filled in by the SQL
    // macros. The change times are written here on purpose, since the check looks at the count and
    // the times.
    exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, holidaycalendar_nr, "
                        "workmodelweek_nr, shortworkmodelweek_nr, employmenttype, shiftmode, supervisormode, "
                        "date_created, lastchange) values (?, ?, ?, ?, ?, ?, 0, 0, 0, :now, :utcnow)"),
         {QStringLiteral("{7E000000-0000-4000-8000-000000000002}"), other, dt(dayTotalsAt(1, 1)), calendar, kDayTotals40Hours,
          kNoneGuid.toString()});
    // Only one second passes, not the interval of the full read, so the new row has to be noticed
    // by the cheap check.
    clock->advanceMSecs(1000);
    ASSERT_TRUE(ReloadEmploymentsWhenChanged(main));
    EXPECT_EQ(gEmployments->Count(), 2);

    // A changed week model is read again, and the employments point at the new copy.
    exec(QStringLiteral("update workmodelweeks set breakmode = ?, lastchange = :utcnow where workmodelweek_nr = ?"),
         {int(wtbmFixBreak), kDayTotals40Hours});
    // The clock does not move before this call, so the new lastchange of the week model alone has
    // to trigger the reading.
    ASSERT_TRUE(ReloadEmploymentsWhenChanged(main));
    // The last check compares addresses, not contents: the week reached through the employment has
    // to be the very object in gWorkmodelweeks. An employment that kept its old pointer would work
    // with a week that is no longer in the list.
    const TWTWorkmodelweek *week = GetUserWorkmodelWeek(kDayTotalsUser, dayTotalsAt(6, 12));
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(week->breakmode, wtbmFixBreak);
    EXPECT_EQ(week, gWorkmodelweeks->FindWorkmodelWeekByNr(kDayTotals40Hours));
}

// Every key of the work-time statements reaches the server as a bound value:
// with the statement trace on, no statement text holds the employee's key or
// the key of a stamp, total, absence day or block, while each operation still
// does its work. (The signed-in user is another one, whose key the macros
// write.)
TEST_F(WTDayTotalsDb, KeysReachTheServerOnlyAsBoundValues)
{
    // The absence log and the vacation accounts come with the work-model tables.
    const QString g = QStringLiteral(" varchar(38)");
    createTable(QStringLiteral("absenceblocks"),
                {QStringLiteral("absenceblock_nr varchar(38) not null primary key"), "user_nr" + g,
                 "absencetype_nr" + g, QStringLiteral("date_from DT"), QStringLiteral("date_till DT"),
                 QStringLiteral("lastchange DT"), QStringLiteral("date_created DT"), "creator_nr" + g,
                 QStringLiteral("halfday_begin int default 0")});
    // The virtual breaks go through the users by their shortcut.
    exec(QStringLiteral("alter table users add shortcut varchar(20)"));
    // The absence log and the vacation accounts come from the shared catalogue.
    TKLCurrentUser admin;
    admin.userNr = QStringLiteral("{7D000000-0000-4000-8000-0000000000AD}");
    KLSetCurrentUser(admin);

    const TDateTime day = EncodeDate(2024, 6, 11);
    const QString trip = kWTAbsencetypeDienstreise.toString();
    // Collects the keys to look for. It starts with the employee's key, and the steps add each key
    // they create. A step's statements are examined after it has run, so the statement that
    // inserts a new row is already checked for that row's own key.
    QStringList keys{kDayTotalsUser};
    // Filled by earlier steps and used by later ones through the captures by reference. The order
    // of the steps is therefore part of the test: the cancels at the end need the go and the total
    // from the beginning.
    QString come, go, totalKey, absenceDay, block;
    // Each step runs one operation and returns whether it did its work, so a statement that binds
    // its key but finds nothing fails as well. The absences lie on 10 and 12 June, away from the
    // stamps of 11 June, so they do not disturb the checks on that day's total.
    const struct {
        const char *what;
        std::function<bool()> run;
    } steps[] = {
        {"come", [&] { come = CreateWorktimestamp(kDayTotalsUser, wtstIn, QString(), dayTotalsAt(6, 11, 8, 0), wtsmWorktime,
                                                  wtsdTerminal, QString(), false, false, false, true);
                       keys << come;
                       return !come.isEmpty(); }},
        {"go", [&] { go = CreateWorktimestamp(kDayTotalsUser, wtstOut, QString(), dayTotalsAt(6, 11, 16, 0), wtsmWorktime,
                                              wtsdTerminal, QString(), false, false, false, true);
                     keys << go;
                     return !go.isEmpty(); }},
        {"state", [&] { return GetLastTimestampState(kDayTotalsUser, dayTotalsAt(6, 11, 17, 0)) == wtpsAway; }},
        {"duplicate", [&] { return FindDuplicateTimestamp(kDayTotalsUser, wtstOut, dayTotalsAt(6, 11, 16, 0)); }},
        {"stamp list", [&] {
             TWTWorktimestamps list(kDayTotalsUser);
             return list.ReadFromDatabase(kDayTotalsUser, day, day, false, true) && list.WorktimestampPairs.size() == 1;
         }},
        {"recalculation", [&] { totalKey = RecalculateWorktimetotal(kDayTotalsUser, false, day);
                                keys << totalKey;
                                return !totalKey.isEmpty() && total(day).pairs == 1; }},
        {"find total", [&] { QString found;
                             return FindWorktimetotalNr(kDayTotalsUser, found, day) == totalKey; }},
        {"closed day", [&] { return !IsWorktimetotalDayClosed(kDayTotalsUser, day); }},
        {"count", [&] { return CountWorktimetotals(kDayTotalsUser, day, day) == 1; }},
        {"ignore errors", [&] { return IgnoreWorktimetotalErrors(totalKey) && UnignoreWorktimetotalErrors(totalKey); }},
        {"absence day", [&] { absenceDay = SetAbsenceDay(kDayTotalsUser, trip, QString(), EncodeDate(2024, 6, 12));
                              keys << absenceDay;
                              return !absenceDay.isEmpty(); }},
        {"absence type", [&] { return GetAbsenceTypeAt(kDayTotalsUser, EncodeDate(2024, 6, 12)) == trip; }},
        {"absence recalculation", [&] { return RecalcDayTotalOfAbsenceDay(absenceDay); }},
        {"absence cancel", [&] { return DeleteAbsenceDay(absenceDay) &&
                                        GetAbsenceTypeAt(kDayTotalsUser, EncodeDate(2024, 6, 12)).isEmpty(); }},
        {"block", [&] { block = AddAbsenceBlock(kDayTotalsUser, trip, QString(), false, EncodeDate(2024, 6, 10),
                                                EncodeDate(2024, 6, 10));
                        keys << block;
                        return !block.isEmpty() && !SetAbsenceDay(kDayTotalsUser, trip, block, EncodeDate(2024, 6, 10)).isEmpty(); }},
        {"block delete", [&] { return DeleteAbsenceBlock(block) &&
                                      GetAbsenceTypeAt(kDayTotalsUser, EncodeDate(2024, 6, 10)).isEmpty(); }},
        {"virtual breaks", [&] { return WriteVirtualBreaksForUsers(kDayTotalsUser, day, day); }},
        {"stamp cancel", [&] { return CancelWorktimestamp(go, false); }},
        {"total cancel", [&] { return CancelWorktimetotal(totalKey); }},
    };
    // Switches the statement trace on for the rest of the test. The destructor switches the global
    // flag off again however the test is left, so later tests do not run with it.
    struct Trace {
        Trace() { KLDBTraceSQL = true; }
        ~Trace() { KLDBTraceSQL = false; }
    } trace;
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        // Empties the log before each step, so that the lines collected afterwards belong to this
        // step and a failure names the right one.
        ClearRecentLogLines();
        const bool done = step.run();
        const QStringList statements = RecentLogLines().filter(QStringLiteral("SQL ["));
        EXPECT_TRUE(done);
        // Without this check a step that logged nothing would pass, since the loop below would
        // have no statement to examine.
        EXPECT_FALSE(statements.isEmpty());
        // Keys are compared without regard to case, as a server or a helper may write a GUID in
        // the other case. Empty keys are skipped because every text contains the empty string, and
        // a step that failed to create its row would otherwise raise a false report for each
        // statement.
        for (const QString &statement : statements)
            for (const QString &key : keys)
                EXPECT_FALSE(!key.isEmpty() && statement.contains(key, Qt::CaseInsensitive))
                    << statement.toStdString();
    }
}

TEST_F(WTDayTotalsDb, UserRangeRecalculatesEveryDayUpToToday)
{
    // Only 10 June has stamps. The rows of the other days come from their target hours alone, and
    // the range asked for reaches a week beyond the pinned 13 June to show where it is cut.
    stampPair(dayTotalsAt(6, 10, 8, 0), dayTotalsAt(6, 10, 12, 0));
    EXPECT_TRUE(RecalculateWorktimetotalsOfUser(kDayTotalsUser, EncodeDate(2024, 6, 10), EncodeDate(2024, 6, 20)));
    // Working days 10 to 13 June each get a row (targets), none after today.
    EXPECT_EQ(CountWorktimetotals(kDayTotalsUser, EncodeDate(2024, 6, 10), 0), 4);
}


TEST_F(WTDayTotalsDb, AllUsersAreRecalculatedOverTheRange)
{
    // The fixture has one employment, so "all users" is this one employee here: three rows for 10
    // to 12 June, of which only the 11th has worked hours.
    stampPair(dayTotalsAt(6, 11, 8, 0), dayTotalsAt(6, 11, 12, 0));
    EXPECT_TRUE(RecalculateAllWorktimetotals(false, EncodeDate(2024, 6, 10), EncodeDate(2024, 6, 12)));
    EXPECT_EQ(CountWorktimetotals(kDayTotalsUser, EncodeDate(2024, 6, 10), EncodeDate(2024, 6, 12)), 3);
    EXPECT_NEAR(total(EncodeDate(2024, 6, 11)).actual, 4.0, 1e-4);
}

// A vacation day, whole or half, on a whole holiday credits nothing and takes
// nothing (also with nothing left); on a working day it takes its day.
TEST_F(WTDayTotalsDb, VacationOnAWholeHolidayCreditsAndTakesNothing)
{
    // Moves today to Monday, 2 June 2025, so that the cases lie in the year of the account created
    // below.
    clock->set(QDateTime(QDate(2025, 6, 2), QTime(10, 0), QTimeZone::systemTimeZone()));
    QString nrw;
    // Corpus Christi is a holiday only in some of the German states, so the employment is moved to
    // the calendar of one that has it. The fixture's own calendar is simply the first in the
    // default list.
    for (const TWTDefaultHolidayCalendar &c : WTDefaultHolidayCalendars())
        if (c.name == u"Nordrhein-Westfalen")
            nrw = c.key;
    exec(QStringLiteral("update employments set holidaycalendar_nr = ? where employment_nr = ?"), {nrw, kEmployment});
    ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
    // A days account of 2025 with one day.
    ASSERT_FALSE(CreateVacationAccount(kDayTotalsUser, 2025, 1, 1, 1, 0).isEmpty());

    const QString whole = kWTAbsencetypeVacation.toString();
    const QString half = kWTAbsencetypeVacationHalf.toString();
    struct Case {
        const char *what;
        QString type;
        TDateTime day;
        bool written;
        double actual, target, vacation, daysLeft;
    };
    // The order matters, as all cases draw on the same account with one day. The two holidays
    // leave it at 1, the Tuesday takes it to 0, and the last two run with nothing left: the
    // holiday is still accepted because it costs nothing, while the ordinary Monday is refused.
    const Case cases[] = {
        {"Urlaub on Whit Monday", whole, EncodeDate(2025, 6, 9), true, 0, 0, 0, 1},
        {"Urlaub ½ on Corpus Christi", half, EncodeDate(2025, 6, 19), true, 0, 0, 0, 1},
        {"Urlaub on a Tuesday", whole, EncodeDate(2025, 6, 10), true, 8, 8, 8, 0},
        {"Urlaub on German Unity Day, nothing left", whole, EncodeDate(2025, 10, 3), true, 0, 0, 0, 0},
        {"Urlaub on a Monday, nothing left", whole, EncodeDate(2025, 10, 6), false, 0, 8, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // An empty key means that the absence was refused. The two sides are compared as booleans,
        // so a case fails both when a day is wrongly written and when it is wrongly refused.
        EXPECT_EQ(SetAbsenceDay(kDayTotalsUser, c.type, QString(), c.day).isEmpty(), !c.written);
        // A refused absence stores no day total of its own to look at, so the figures are compared
        // only for the written ones. The days left are checked in either case.
        if (c.written) {
            const TotalRow r = total(c.day);
            ASSERT_TRUE(r.found);
            EXPECT_EQ(r.absencetype, c.type);
            EXPECT_NEAR(r.actual, c.actual, 1e-4);
            EXPECT_NEAR(r.target, c.target, 1e-4);
            EXPECT_NEAR(r.overtime, c.actual - c.target, 1e-4);
            EXPECT_NEAR(r.vacation, c.vacation, 1e-4);
        }
        EXPECT_DOUBLE_EQ(GetVacationDaysLeft(kDayTotalsUser, 2025, false), c.daysLeft);
    }
    // Over all five cases exactly one day was taken, the Tuesday.
    EXPECT_DOUBLE_EQ(GetVacationDaysTaken(kDayTotalsUser, 2025), 1.0);
}

// The comment on compensated overtime writes its numbers the German way.
TEST_F(WTDayTotalsDb, CompensatedOvertimeCommentUsesTheDecimalComma)
{
    // 07:00 to 16:15 are 9.25 hours, 1.25 above the target of 8. Half an hour is compensated, so
    // 0.75 remain. In automatic mode the break rule would deduct time at this length and change
    // these numbers, hence the switch to warning below.
    exec(QStringLiteral("update overtimerules set compensatedhoursday = 0.5 where overtimerule_nr = ?"), {kOvertimeRule});
    // The break rule only warns, so the worked hours stay as stamped.
    exec(QStringLiteral("update breaktimerules set breakrulemode = ? where breaktimerule_nr = ?"),
         {int(wtbrmWarning), kBreakRule});
    ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
    const TDateTime day = EncodeDate(2024, 6, 11);
    stampPair(dayTotalsAt(6, 11, 7, 0), dayTotalsAt(6, 11, 16, 15));   // 9.25 hours against 8
    ASSERT_FALSE(RecalculateWorktimetotal(kDayTotalsUser, false, day).isEmpty());
    const TotalRow r = total(day);
    EXPECT_NEAR(r.overtime, 0.75, 1e-4);
    EXPECT_EQ(r.comment, QStringLiteral("0,50 Überstunden am Tag sind laut Überstundenregelung bereits abgegolten. "
                                        "1,25h abzüglich maximal 0,50h, verbleiben 0,75h."));
}

// The recalculation stores what the arithmetic gives for the input it reads:
// a day with a break and late work whose overtime is partly compensated, an
// absence, a holiday with work and an open come.
TEST_F(WTDayTotalsDb, TheStoredRowIsWhatTheArithmeticGives)
{
    // Gives the first day a compensated part, so that the stored comment is compared with a text
    // that is not empty.
    exec(QStringLiteral("update overtimerules set compensatedhoursday = 0.5 where overtimerule_nr = ?"), {kOvertimeRule});
    ASSERT_TRUE(ReloadWTRuleCaches(true, true, main));
    const TDateTime holiday = weekdayHoliday();
    ASSERT_NE(holiday, 0);
    const TDateTime days[] = {EncodeDate(2024, 6, 10), EncodeDate(2024, 6, 11), EncodeDate(2024, 6, 12), holiday};
    // The first day holds 300 + 220 + 90 = 610 worked minutes with a recorded pause of 20 minutes.
    // Even with a longer break deducted it stays above 8 hours, and the 90 minutes from 20:00 earn
    // the extra charge.
    stampPair(dayTotalsAt(6, 10, 7, 0), dayTotalsAt(6, 10, 12, 0));
    stampPair(dayTotalsAt(6, 10, 12, 0), dayTotalsAt(6, 10, 12, 20), wtsmPause);
    stampPair(dayTotalsAt(6, 10, 12, 20), dayTotalsAt(6, 10, 16, 0));
    stampPair(dayTotalsAt(6, 10, 20, 0), dayTotalsAt(6, 10, 21, 30));
    // The sick day has no stamps, and the row is inserted directly without SetAbsenceDay, so
    // nothing is recalculated before the loop does it.
    exec(QStringLiteral("insert into absencedays (absenceday_nr, user_nr, absencetype_nr, itemdate) values (?, ?, ?, ?)"),
         {NewGuidString(), kDayTotalsUser, kWTAbsencetypeSickWithoutDoctor.toString(), dt(days[1])});
    stampPair(dayTotalsAt(6, 12, 8, 0), 0);
    // Two hours of work on the holiday. The date and the time of day are added as day counts,
    // since the holiday is only known at run time.
    stampPair(holiday.days() + EncodeTime(9, 0, 0).days(), holiday.days() + EncodeTime(11, 0, 0).days());

    for (const TDateTime day : days) {
        SCOPED_TRACE(day.toQDate().toString(Qt::ISODate).toStdString());
        QString key;
        ASSERT_FALSE(RecalculateWorktimetotal(kDayTotalsUser, false, key, day).isEmpty());
        TWTDayCalcInput in;
        // Reads the same input again after the row was stored and calculates it anew. The
        // comparison holds because the stamps and rules do not change between the two runs.
        ASSERT_TRUE(ReadWorktimetotalInput(kDayTotalsUser, day, in));
        const TWTDayCalcResult c = CalculateWorktimetotal(in);
        ASSERT_TRUE(c.store);
        const TotalRow r = total(day);
        ASSERT_TRUE(r.found);
        EXPECT_EQ(r.key, key);
        EXPECT_NEAR(r.actual, c.actualhours, 1e-6);
        EXPECT_NEAR(r.target, c.targethours, 1e-6);
        EXPECT_NEAR(r.overtime, c.overtimehours, 1e-6);
        EXPECT_NEAR(r.breakhours, c.breakhours, 1e-6);
        EXPECT_NEAR(r.surcharge, c.surchargehours, 1e-6);
        EXPECT_NEAR(r.vacation, c.vacationhours, 1e-6);
        EXPECT_NEAR(r.sick, c.sickhours, 1e-6);
        EXPECT_NEAR(r.shortwork, c.shortworkhours, 1e-6);
        EXPECT_EQ(r.warningtags, FlagSetToList(c.flags));
        // The calculation leaves the type empty on a day without an absence, while the table holds
        // the "none" key for it. The two forms have to be treated as equal here.
        EXPECT_EQ(r.absencetype, c.absencetype_nr.isEmpty() ? kNoneGuid.toString() : c.absencetype_nr);
        EXPECT_EQ(r.workmodelweek, c.workmodelweek_nr);
        EXPECT_EQ(r.comment, c.comment);
        EXPECT_EQ(r.pairs, c.pairs);
        EXPECT_EQ(r.hasmanual, c.hasmanualentries);
        // The row starts at the first come's time of day on the day.
        EXPECT_NEAR(r.fromtime, day + TimeOf(c.firstcome), 1.0 / 86400);
        // Dates count in days, so 1/86400 is a tolerance of one second, which allows for servers
        // that store times less finely than the calculation holds them.
        EXPECT_NEAR(r.tilltime, c.lastgo, 1.0 / 86400);
    }
    // The days differ where the test means them to.
    EXPECT_FALSE(total(days[0]).comment.isEmpty());
    // The comparisons above would also pass if all days were plain ones. These checks make sure
    // that compensation, surcharge, sickness, the open come and the holiday were really among the
    // cases.
    EXPECT_GT(total(days[0]).surcharge, 0);
    EXPECT_EQ(total(days[1]).absencetype, kWTAbsencetypeSickWithoutDoctor.toString());
    EXPECT_TRUE(FlagListToSet(total(days[2]).warningtags).contains(wtwtNotStampedOut));
    EXPECT_TRUE(FlagListToSet(total(holiday).warningtags).contains(wtwtHoliday));
}

// The day total's input from the stamps a booking handed on is the input it
// reads from the database: the same pairs in the same order, open and
// closed, pauses, a day across midnight and a cancelled stamp.
TEST_F(WTDayTotalsDb, StampsHandedOnGiveTheInputTheReadGives)
{
    const TDateTime days[] = {EncodeDate(2024, 6, 10), EncodeDate(2024, 6, 11), EncodeDate(2024, 6, 12)};
    stampPair(dayTotalsAt(6, 10, 7, 0), dayTotalsAt(6, 10, 12, 0));
    stampPair(dayTotalsAt(6, 10, 12, 0), dayTotalsAt(6, 10, 12, 20), wtsmPause);
    stampPair(dayTotalsAt(6, 10, 12, 20), dayTotalsAt(6, 10, 16, 0));
    stampPair(dayTotalsAt(6, 10, 16, 0), 0);   // a come at the time of a go
    // The shift from 22:00 to 06:00 touches both 11 and 12 June, so both ways of reading have to
    // assign it to the same day and cut or keep it alike.
    stampPair(dayTotalsAt(6, 11, 22, 0), dayTotalsAt(6, 12, 6, 0));
    stampPair(dayTotalsAt(6, 12, 8, 0), 0);
    // A cancelled go that is also marked as manual. If one of the two ways took it in, the pairs
    // or hasmanualentries of 12 June would differ.
    exec(QStringLiteral("insert into worktimestamps (worktimestamp_nr, user_nr, stamptime, stamptype, stampmode, "
                        "worktimestamp_pair_nr, storniert, ismanualentry) values (?, ?, ?, 1, 0, ?, ?, 1)"),
         {NewGuidString(), kDayTotalsUser, dt(dayTotalsAt(6, 12, 9, 0)), NewGuidString(), dt(dayTotalsAt(6, 12, 9, 5))});
    // The time 12:20 on 10 June belongs to two rows, the go of the pause and the come that
    // follows, and both become manual entries.
    exec(QStringLiteral("update worktimestamps set ismanualentry = 1 where stamptime = ?"), {dt(dayTotalsAt(6, 10, 12, 20))});

    // Writes each pair as one line of text with its times, mode and flags. Comparing the lists
    // then covers order and content together, and a failure prints the pair that differs.
    const auto pairsOf = [](const TWTDayCalcInput &in) {
        QStringList pairs;
        for (const auto &p : in.pairs)
            pairs << QStringLiteral("%1-%2 %3 %4%5%6%7")
                         .arg(p.fromtime.toQDateTime().toString(Qt::ISODate), p.tilltime.toQDateTime().toString(Qt::ISODate))
                         .arg(int(p.stampmode))
                         .arg(p.isvirtual_from)
                         .arg(p.isvirtual_till)
                         .arg(p.iscurrenttimestamp)
                         .arg(p.tillendsday);
        return pairs;
    };
    for (const TDateTime day : days) {
        SCOPED_TRACE(day.toQDate().toString(Qt::ISODate).toStdString());
        TWTDayCalcInput read;
        ASSERT_TRUE(ReadWorktimetotalInput(kDayTotalsUser, day, read));
        TWTKnownDayStamps known;
        // Loads the stamps of one day, starting at the given day, in the form in which a booking
        // hands them on.
        ASSERT_TRUE(ReadKnownDayStamps(kDayTotalsUser, day, 1, known));
        TWTDayCalcInput handed;
        ASSERT_TRUE(ReadWorktimetotalInput(kDayTotalsUser, day, handed, &known));
        // Two empty lists would also be equal, so at least one pair is required on each of the
        // days.
        EXPECT_FALSE(read.pairs.empty());
        EXPECT_EQ(pairsOf(handed), pairsOf(read));
        EXPECT_EQ(handed.hasmanualentries, read.hasmanualentries);
        EXPECT_EQ(handed.absence.absencetype_nr, read.absence.absencetype_nr);
        const TWTDayCalcResult a = CalculateWorktimetotal(read);
        const TWTDayCalcResult b = CalculateWorktimetotal(handed);
        EXPECT_NEAR(a.actualhours, b.actualhours, 1e-9);
        EXPECT_NEAR(a.breakhours, b.breakhours, 1e-9);
        EXPECT_EQ(FlagSetToList(a.flags), FlagSetToList(b.flags));

        // Stamps of another day or user are not taken for the day's.
        TWTKnownDayStamps other = known;
        // With the first day moved on by one, the stamps no longer cover the day asked for. The
        // reading has to notice this and take the pairs from the database, which gives the same
        // list as without any stamps handed on.
        other.firstDay = TDateTime(day.days() + 1);
        TWTDayCalcInput fallback;
        ASSERT_TRUE(ReadWorktimetotalInput(kDayTotalsUser, day, fallback, &other));
        EXPECT_EQ(pairsOf(fallback), pairsOf(read));
    }
    // Covers 10 and 11 June as a half-open range: noon on 11 June lies within it, midnight at the
    // start of 12 June does not. The user has to match as well, even on a covered day.
    TWTKnownDayStamps twoDays;
    twoDays.user_nr = kDayTotalsUser;
    twoDays.firstDay = days[0];
    twoDays.days = 2;
    EXPECT_TRUE(twoDays.Covers(kDayTotalsUser, days[1].days() + 0.5));
    EXPECT_FALSE(twoDays.Covers(kDayTotalsUser, days[2]));
    EXPECT_FALSE(twoDays.Covers(NewGuidString(), days[0]));
}

} // namespace
