// Work models on the real servers, filled by the default data: what the lists
// hold and how week models link to day models and rules, the weekday setter,
// the counts of day totals per model, and the answers by user and date
// through the user's employment.

#include "wtworkmodels.h"

#include "wtbreaktimerules.h"
#include "wtdefaultdata.h"
#include "wtemployments.h"
#include "wtmodels_testtables.h"
#include "wtovertimerules.h"
#include "wtrulelists.h"

#include "fileutil.h"
#include "guidtext.h"
#include "kl_testenv.h"
#include "kl_testmaindb.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "sqlmacros.h"
#include "sysinfo.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// A fresh set of work-model tables is built on the connected server, filled with the default rules
// and models, and read by the tests through the global lists. Changes are written with plain SQL,
// so a test calls ReadFromDatabase again before it looks at their effect in the lists. Questions
// by user and date run from the user's employment row to its week model and from there to the day
// model of the weekday. Two ways of counting weekdays meet here: the setter and the arrays start
// at 0 for Monday, the lookup by weekday at 1.
const QString kNone = QString::fromUtf16(kWTEmptyKey);
// Keys of the default data.
const QString kWeekModel40 = QStringLiteral("{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}");
const QString kWeek24 = QStringLiteral("{68204C7D-F5A8-4729-93D1-02A5DB647FDE}");
const QString kWeekMinijob = QStringLiteral("{FF2FEAFE-2CA9-4DE1-80D3-AB0D004C09F2}");
const QString kDay8 = QStringLiteral("{A9C4D009-0C15-4F0E-93D8-2637D55DE77E}");
const QString kDay6 = QStringLiteral("{A4EC8CCE-5A0C-4CFE-9FCF-7BAB6852BE2C}");
const QString kBreakGermany = QStringLiteral("{2AEDD884-7A28-423B-B654-59D8289B2404}");
const QString kOvertimeStandard = QStringLiteral("{5CA94272-97A3-4345-BF19-731339D1289E}");
const QString kUser = QStringLiteral("{0A000000-0000-0000-0000-00000000000A}");

// Wednesday 10 January 2024 and the Sunday after it.
const TDateTime kWednesday = EncodeDate(2024, 1, 10);
const TDateTime kSunday = EncodeDate(2024, 1, 14);

class WTWorkmodelsDb : public MainDbTest {
protected:
    void SetUp() override
    {
        // Replaced before the log reset and the database set-up, so that both already run with a
        // program path below this test's home.
        programPath = std::make_unique<ScopedProgramFilePath>(home.root() + QStringLiteral("/bin/wtmodels"));
        ResetCommonLog();
        MainDbTest::SetUp();
        // A skip or a fatal failure in the base class only returns from its own SetUp. Without
        // this check the table creation would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The column types depend on the server and its date type, so they are asked for through
        // the callback. The result lists the failures; an empty list means success.
        const QStringList failed =
            CreateWTModelTables(main, [this](const QString &t) { return WTModelColumnType(server(), dateTimeType(), t); });
        ASSERT_TRUE(failed.isEmpty()) << failed.join(u'\n').toStdString();
        // The rules come before the models because the default week models refer to them. The
        // counts are asserted since later expectations, such as five week models, rest on them.
        ASSERT_EQ(CreateDefaultBreaktimerules(main, false), 4);
        ASSERT_EQ(CreateDefaultOvertimerules(main, false), 2);
        ASSERT_EQ(CreateDefaultWorkmodels(main), 5);
        WTRuleListsCreate();
    }

    // GoogleTest calls this after a skipped or failed SetUp too, so each step has to cope with
    // lists that were not created.
    void TearDown() override
    {
        // The order reverses SetUp: the lists go while the database is still there, and the
        // program path is restored last, after the log reset that still uses it.
        WTRuleListsFree();
        MainDbTest::TearDown();
        ResetCommonLog();
        programPath.reset();
    }

    // Gives kUser an employment from 1 January 2020 with no end date and no holiday calendar. 10
    // January 2024 therefore finds the week model, 31 December 2019 does not.
    void employ(const QString &week)
    {
        // The date is put into the text as a server-specific literal through %1, while the keys
        // are bound to the question marks in their order.
        exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, holidaycalendar_nr, "
                            "workmodelweek_nr) values (?, ?, %1, ?, ?)")
                 .arg(KLDBDateTimeToSQL(EncodeDate(2020, 1, 1))),
             {NewGuidString(), kUser, kNone, week});
    }

    // Adds a day total that carries only its keys and the cancel mark. NULL in storniert means
    // live, a date means cancelled; no day is stored, as the counts do not ask for one.
    void addTotal(const QString &week, bool cancelled)
    {
        exec(QStringLiteral("insert into worktimetotals (worktimetotal_nr, user_nr, workmodelweek_nr, storniert) "
                            "values (?, ?, ?, %1)")
                 .arg(cancelled ? KLDBDateTimeToSQL(EncodeDate(2024, 1, 2)) : QStringLiteral("NULL")),
             {NewGuidString(), kUser, week});
    }

    TestHome home;
    // Held by pointer so that the replacement starts in SetUp and ends in TearDown, not with the
    // lifetime of the fixture object.
    std::unique_ptr<ScopedProgramFilePath> programPath;
};

} // namespace

TEST_F(WTWorkmodelsDb, ReadingLinksDayModelsAndRules)
{
    // This one call fills the day models as well, which is why gWorkmodeldays can be checked right
    // after it.
    ASSERT_TRUE(gWorkmodelweeks->ReadFromDatabase(main));
    // The none day model is inactive and not read; the 4-hour model is.
    EXPECT_EQ(gWorkmodeldays->count(), 4);
    EXPECT_EQ(gWorkmodeldays->FindDayByNr(kNone), nullptr);
    EXPECT_EQ(gWorkmodeldays->GetHoursDayByNr(kDay8), 8.0);
    // A key that is not found gives 0 hours, not an error.
    EXPECT_EQ(gWorkmodeldays->GetHoursDayByNr(kNone), 0.0);
    // Keys are compared without regard to case.
    EXPECT_TRUE(gWorkmodeldays->FindDayByNr(kDay8.toLower())->IsWorkday());
    // The none week model is never read.
    EXPECT_EQ(gWorkmodelweeks->count(), 5);

    // The pointer belongs to the list. Neither w nor w24 is used after the second read further
    // down.
    const TWTWorkmodelweek *w = gWorkmodelweeks->FindWorkmodelWeekByNr(kWeekModel40);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->weekmodelname, QStringLiteral("40 Stunden"));
    EXPECT_EQ(w->hoursmode, wthmDayTotal);
    // Weekdays count from 1 for Monday here, the array from 0. Wednesday is thus weekday 3 and
    // workmodelday[2].
    for (int weekday = 1; weekday <= 5; ++weekday) {
        ASSERT_NE(w->FindDayByDayOfWeek(weekday), nullptr);
        EXPECT_EQ(w->FindDayByDayOfWeek(weekday)->workmodelday_nr, kDay8);
    }
    EXPECT_EQ(w->FindDayByDayOfWeek(6), nullptr);
    EXPECT_EQ(w->FindDay(kSunday), nullptr);
    EXPECT_EQ(w->DaysPerWeek(), 5);
    // 40 hours over 5 days with a day model give 8.
    EXPECT_DOUBLE_EQ(w->VacationdayHours(), 8.0);
    ASSERT_NE(w->breaktimerule, nullptr);
    EXPECT_EQ(w->breaktimerule->breaktimerule_nr, kBreakGermany);
    ASSERT_NE(w->overtimerule, nullptr);
    EXPECT_EQ(w->overtimerule->overtimerule_nr, kOvertimeStandard);
    EXPECT_EQ(gWorkmodelweeks->FindDay(kWeekModel40, kWednesday), w->workmodelday[2]);

    const TWTWorkmodelweek *w24 = gWorkmodelweeks->FindWorkmodelWeekByNr(kWeek24);
    ASSERT_NE(w24, nullptr);
    EXPECT_EQ(w24->DaysPerWeek(), 4);
    EXPECT_DOUBLE_EQ(w24->HoursDay(), 6.0);
    EXPECT_EQ(gWorkmodelweeks->FindWorkmodelWeekByNr(kWeekMinijob)->hoursmode, wthmMonthTotal);

    // Inactive week models are read but never found; cancelled ones not read.
    exec(QStringLiteral("update workmodelweeks set active = 0 where workmodelweek_nr = ?"), {kWeek24});
    exec(QStringLiteral("update workmodelweeks set storniert = :now where workmodelweek_nr = ?"), {kWeekMinijob});
    ASSERT_TRUE(gWorkmodelweeks->ReadFromDatabase(main));
    // Five default models less the cancelled one. The inactive 24-hour model still counts although
    // the lookups below pass over it.
    EXPECT_EQ(gWorkmodelweeks->count(), 4);
    EXPECT_EQ(gWorkmodelweeks->FindWorkmodelWeekByNr(kWeek24), nullptr);
    EXPECT_EQ(gWorkmodelweeks->FindWorkmodelWeekByNr(kWeekMinijob), nullptr);
    TWTWorkmodelweek *found = nullptr;
    EXPECT_TRUE(FindWorkmodelWeek(kWeekModel40, found));
    EXPECT_EQ(found->workmodelweek_nr, kWeekModel40);
    EXPECT_FALSE(FindWorkmodelWeek(kWeek24, found));
    EXPECT_EQ(GetWorkmodelWeekName(kWeekModel40, true), QStringLiteral("40 Stunden"));
    // With the second argument true, a key that is not found gives this text in place of a name.
    EXPECT_EQ(GetWorkmodelWeekName(kWeek24, true), QStringLiteral("[unbekannt]"));
}

TEST_F(WTWorkmodelsDb, SetWorkmodelWeekDayWritesOneWeekday)
{
    // The day index runs from 0 for Monday to 6 for Sunday, so 5 is Saturday and 7 is refused
    // below. An empty day key is stored as kNone, but an empty week key is refused.
    EXPECT_TRUE(SetWorkmodelWeekDay(kWeekModel40, kDay6, 5));     // Saturday
    EXPECT_TRUE(SetWorkmodelWeekDay(kWeekModel40, QString(), 0));  // Monday: none
    EXPECT_FALSE(SetWorkmodelWeekDay(QString(), kDay6, 0));
    EXPECT_FALSE(SetWorkmodelWeekDay(QStringLiteral("x' or '1'='1"), kDay6, 0));
    EXPECT_FALSE(SetWorkmodelWeekDay(kWeekModel40, kDay6, 7));
    ASSERT_TRUE(gWorkmodelweeks->ReadFromDatabase(main));
    const TWTWorkmodelweek *w = gWorkmodelweeks->FindWorkmodelWeekByNr(kWeekModel40);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->workmodelday_nr[0], kNone);
    EXPECT_EQ(w->FindDayByDayOfWeek(1), nullptr);
    EXPECT_EQ(w->workmodelday_nr[5], kDay6);
    EXPECT_EQ(w->FindDayByDayOfWeek(6)->hoursday, 6.0);
    // Monday is gone and Saturday has come: 5 - 1 + 1 = 5.
    EXPECT_EQ(w->DaysPerWeek(), 5);
    // The other week models are untouched.
    EXPECT_EQ(gWorkmodelweeks->FindWorkmodelWeekByNr(kWeek24)->workmodelday_nr[0], kDay6);
}

TEST_F(WTWorkmodelsDb, CountsOfDayTotalsPerModel)
{
    addTotal(kWeekModel40, false);
    addTotal(kWeekModel40, false);
    addTotal(kWeekModel40, true);
    addTotal(kWeek24, false);
    // Three totals were added for this model; the cancelled one is left out.
    EXPECT_EQ(CountWorktimetotalsOfWeekModel(kWeekModel40), 2);
    EXPECT_EQ(CountWorktimetotalsOfWeekModel(kWeekMinijob), 0);
    EXPECT_EQ(CountWorktimetotalsOfWeekModel(QString()), 0);
    // A day total names only its week model, so the count goes through the week models that use
    // the day model: the 8-hour day is reached by the 40-hour week, the 6-hour day by the 24-hour
    // week.
    EXPECT_EQ(CountWorktimetotalsOfDayModel(kDay8), 2);
    EXPECT_EQ(CountWorktimetotalsOfDayModel(kDay6), 1);
    exec(QStringLiteral("update workmodelweeks set storniert = :now where workmodelweek_nr = ?"), {kWeek24});
    // The total itself is still live, but its week model is cancelled and no longer leads to the
    // day model.
    EXPECT_EQ(CountWorktimetotalsOfDayModel(kDay6), 0);
    EXPECT_EQ(CountWorktimetotalsOfDayModel(QStringLiteral("x' or '1'='1")), 0);
}

TEST_F(WTWorkmodelsDb, AnswersByUserAndDate)
{
    employ(kWeekModel40);
    ASSERT_TRUE(gWorkmodelweeks->ReadFromDatabase(main));
    ASSERT_NE(GetUserWorkmodelWeek(kUser, kWednesday), nullptr);
    EXPECT_EQ(GetUserWorkmodelWeek(kUser, kWednesday)->workmodelweek_nr, kWeekModel40);
    EXPECT_EQ(GetUserWorkmodelWeek(kUser, EncodeDate(2019, 12, 31)), nullptr);
    EXPECT_EQ(GetUserDaymodelShortcut(kUser, kWednesday), QStringLiteral("8h"));
    EXPECT_EQ(GetUserDaymodelShortcut(kUser, kSunday), QString());
    EXPECT_EQ(GetUserHoursMode(kUser, kWednesday), wthmDayTotal);
    EXPECT_TRUE(IsUserWorkday(kUser, kWednesday));
    EXPECT_FALSE(IsUserWorkday(kUser, kSunday));
    // In a day-total model a weekday with a day model is a fixed day, and so not a flexible one.
    EXPECT_TRUE(IsUserFixedDay(kUser, kWednesday));
    EXPECT_FALSE(IsUserFlexibleDay(kUser, kWednesday));
    EXPECT_FALSE(UserHasFixedBreaks(kUser, kWednesday));
    EXPECT_FALSE(UserCanWorkOnHolidays(kUser, kWednesday));
    EXPECT_EQ(gWorkmodelweeks->CheckTimeRange(kUser, kWednesday + EncodeTime(8, 0, 0), kWednesday + EncodeTime(16, 0, 0)),
              QString());

    // Core time 09:00-15:00 on the 8-hour day.
    exec(QStringLiteral("update workmodeldays set coretime_from = %1, coretime_till = %2, frametime_from = %3, "
                        "frametime_till = %4 where workmodelday_nr = ?")
             .arg(KLDBDateTimeToSQL(EncodeDate(1899, 12, 30) + EncodeTime(9, 0, 0)),
                  KLDBDateTimeToSQL(EncodeDate(1899, 12, 30) + EncodeTime(15, 0, 0)),
                  KLDBDateTimeToSQL(EncodeDate(1899, 12, 30) + EncodeTime(7, 0, 0)),
                  KLDBDateTimeToSQL(EncodeDate(1899, 12, 30) + EncodeTime(18, 0, 0))),
         {kDay8});
    // The times were stored on 30 December 1899, the zero day of TDateTime, so they come back as
    // bare times of day.
    ASSERT_TRUE(gWorkmodelweeks->ReadFromDatabase(main));
    // The lookups above have already used the employments. Emptying the list makes the next lookup
    // start from the row and the newly read models.
    gEmployments->Clear();
    // 09:30 is after the core start at 09:00 and 19:00 after the frame end at 18:00, so the marks
    // of the failed checks come back in one text, separated by commas.
    EXPECT_EQ(gWorkmodelweeks->CheckTimeRange(kUser, kWednesday + EncodeTime(9, 30, 0), kWednesday + EncodeTime(19, 0, 0)),
              QStringLiteral("KZ, RZ, GZ"));

    // A month model asks the weekday flags.
    exec(QStringLiteral("update employments set workmodelweek_nr = ?"), {kWeekMinijob});
    // The flags are numbered from 1 for Monday, so isfixedworkday3 is Wednesday.
    exec(QStringLiteral("update workmodelweeks set isfixedworkday3 = 1, breakmode = 2, canworkonholidays = 1 "
                        "where workmodelweek_nr = ?"),
         {kWeekMinijob});
    ASSERT_TRUE(gWorkmodelweeks->ReadFromDatabase(main));
    gEmployments->Clear();
    EXPECT_EQ(GetUserHoursMode(kUser, kWednesday), wthmMonthTotal);
    EXPECT_TRUE(IsUserWorkday(kUser, kWednesday));
    EXPECT_TRUE(IsUserFixedDay(kUser, kWednesday));
    EXPECT_FALSE(IsUserFlexibleDay(kUser, kWednesday));
    // Thursday carries no flag: in a month model that makes it no workday but a flexible day.
    EXPECT_FALSE(IsUserWorkday(kUser, kWednesday + 1));
    EXPECT_TRUE(IsUserFlexibleDay(kUser, kWednesday + 1));
    EXPECT_TRUE(UserHasFixedBreaks(kUser, kWednesday));
    EXPECT_TRUE(UserCanWorkOnHolidays(kUser, kWednesday));
    // The permission for holidays does not extend to vacation.
    EXPECT_FALSE(UserCanWorkOnVacation(kUser, kWednesday));
}
