// Vacation and overtime accounts on each server, with the clock pinned to
// 10 March 2026: the balance texts and reads, days and hours taken, the
// recalculation, opening a year from the previous account and the
// employment's values, the year-change question, and the overtime account's
// creation, bookings, balance and the sums of not yet closed overtime.

#include "wtovertimeaccounts.h"
#include "wtvacationaccounts.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtabsences.h"
#include "wtrulelists.h"
#include "wtworkmodels.h"

#include "kl_clock.h"
#include "kl_testmaindb.h"
#include "guidkeys.h"
#include "kladquery.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

const QString kAccountsUser = QStringLiteral("{0AB10000-0000-0000-0000-000000000001}");
// A second user, used for accounts kept in hours and for rows that must not be counted for
// kAccountsUser.
const QString kOther = QStringLiteral("{0AB10000-0000-0000-0000-000000000002}");
const QString kFullday = QString::fromUtf16(kWTAbsencetypeVacationFullday);
const QString kHalfday = QString::fromUtf16(kWTAbsencetypeVacationHalfday);
// Any key that is not a vacation type will do; this fixture has no table of absence types.
const QString kAccountsSick = QStringLiteral("{C0FFEE00-0000-0000-0000-000000000001}");
// The month request of a total that belongs to none. Some tests also use it as a user who has no
// account.
const QString kAccountsNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Local time, as no time zone is given. The hour defaults to midnight, so accountsAt(2026, 2, 5)
// is the start of that day.
QDateTime accountsAt(int y, int m, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi));
}

// Creates the six account tables and pins the clock, then leaves the data to each test. The insert
// helpers write rows directly and do not calculate anything, so a test can store a balance that
// does not add up and see whether the module reads it or works it out anew. column and count then
// read the result from the database.
class WTAccountsDb : public MainDbTest {
protected:
    void SetUp() override
    {
        // A skipped or failed base set-up returns here normally, so the state is checked before
        // tables are created.
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString g = QStringLiteral(" varchar(38)");
        const QString f = QStringLiteral(" double precision");
        const QString i = QStringLiteral(" integer");
        // Added to every table after the marks are replaced, which is why the types are written
        // out in full. storniert null means the row is live.
        const QString audit = QStringLiteral(", date_created DT, creator_nr varchar(38), storniert DT, "
                                             "storniertvon_nr varchar(38), lastchange DT, lastchangeby_nr varchar(38)");
        auto table = [&](const QString &name, QString columns) {
            columns.replace(QStringLiteral(" G"), g).replace(QStringLiteral(" F"), f).replace(QStringLiteral(" I"), i);
            // Columns are cut apart at comma and space; a definition containing that pair itself,
            // such as a type with two arguments, would be torn in two.
            createTable(name, QString(columns + audit).split(QStringLiteral(", ")));
        };
        // The year column is written as {id year} here and again in insertAccount; the two have to
        // agree.
        table(QStringLiteral("vacationaccounts"),
              QStringLiteral("vacationaccount_nr G primary key, user_nr G, {id year} I, date_begin DT, date_end DT, "
                             "date_closed DT, daysentitlement F default 0, dayslastyear F default 0, "
                             "hoursentitlement F default 0, hourslastyear F default 0, daystaken F default 0, "
                             "hourstaken F default 0, daysleft F default 0, hoursleft F default 0, accounttype I"));
        table(QStringLiteral("absencedays"),
              QStringLiteral("absenceday_nr G primary key, user_nr G, absencetype_nr G, itemdate DT, "
                             "hours F default 0"));
        table(QStringLiteral("worktimetotals"),
              QStringLiteral("worktimetotal_nr G primary key, user_nr G, fromtime DT, tilltime DT, "
                             "vacationhours F default 0, overtimehours F default 0, monthtotalrequest_nr G"));
        // The three dates mark how far a month has come: confirmed, approved, accounted. A null
        // date means that step has not happened.
        table(QStringLiteral("monthtotalrequests"),
              QStringLiteral("monthtotalrequest_nr G primary key, user_nr G, date_confirmedbyuser DT, "
                             "date_approvedbysupervisor DT, date_accounted DT"));
        table(QStringLiteral("overtimeaccounts"),
              QStringLiteral("overtimeaccount_nr G primary key, user_nr G, accounttype I default 0, "
                             "totalhours F default 0, date_lastbooked DT, date_closed DT"));
        // The comment is a long text, for which the servers have different types, so memoType
        // supplies it.
        table(QStringLiteral("overtimes"),
              QStringLiteral("overtime_nr G primary key, overtimeaccount_nr G, totalhours F default 0, "
                             "date_begin DT, date_end DT, comment ") +
                  memoType());
        // 10 March 2026, 10:00 local time, handed over as UTC. The open overtime test relies on
        // this being "today".
        clock = std::make_shared<FixedClock>(accountsAt(2026, 3, 10, 10, 0).toUTC());
        scopedClock = std::make_unique<ScopedClock>(clock);
    }

    void TearDown() override
    {
        // Ends the pinned clock before the base class cleans up. After a skipped set-up the
        // pointer is empty and reset does nothing.
        scopedClock.reset();
        MainDbTest::TearDown();
    }

    // MariaDB and Firebird name their long text type differently from the remaining servers, which
    // take text.
    QString memoType() const
    {
        switch (server()) {
        case TestServer::MariaDB: return QStringLiteral("longtext");
        case TestServer::Firebird: return QStringLiteral("blob sub_type text");
        default: return QStringLiteral("text");
        }
    }

    // Type 1 is an account in days, type 0 one in hours. The values left are stored as given, so
    // 30 days of entitlement with 12.5 left needs no absence rows to explain it. Returns the new
    // account's key.
    QString insertAccount(const QString &user, int year, int type, double daysentitlement, double dayslastyear,
                          double daysleft, double hoursentitlement = 0, double hoursleft = 0)
    {
        // The counter is padded with zeros to the twelve digits of the last group, so the key
        // keeps its form: the first one ends in 000000000001.
        const QString key = QStringLiteral("{7A000000-0000-0000-0000-%1}").arg(++counter, 12, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into vacationaccounts (vacationaccount_nr, user_nr, {id year}, accounttype, "
                            "daysentitlement, dayslastyear, daysleft, hoursentitlement, hoursleft) values "
                            "(?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {key, user, year, type, daysentitlement, dayslastyear, daysleft, hoursentitlement, hoursleft});
        return key;
    }

    // A cancelled absence gets a date in storniert; a live one gets a null that still carries the
    // date type for the binding.
    void insertAbsence(const QString &user, const QString &type, const QDateTime &day, bool cancelled = false)
    {
        const QString key = QStringLiteral("{AD000000-0000-0000-0000-%1}").arg(++counter, 12, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into absencedays (absenceday_nr, user_nr, absencetype_nr, itemdate, storniert) "
                            "values (?, ?, ?, ?, ?)"),
             {key, user, type, day, cancelled ? QVariant(accountsAt(2026, 3, 1)) : QVariant(QMetaType(QMetaType::QDateTime))});
    }

    // One day total from the given moment to 86399 seconds later, which is 23:59:59 for a start at
    // midnight. Without a request it points to kAccountsNone, for which no request row exists.
    void insertTotal(const QString &user, const QDateTime &day, double vacationhours, double overtimehours = 0,
                     const QString &request = kAccountsNone, bool cancelled = false)
    {
        const QString key = QStringLiteral("{D0000000-0000-0000-0000-%1}").arg(++counter, 12, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, tilltime, vacationhours, "
                            "overtimehours, monthtotalrequest_nr, storniert) values (?, ?, ?, ?, ?, ?, ?, ?)"),
             {key, user, day, day.addSecs(86399), vacationhours, overtimehours, request,
              cancelled ? QVariant(accountsAt(2026, 3, 1)) : QVariant(QMetaType(QMetaType::QDateTime))});
    }

    // The named column of the account row as a number.
    double column(const QString &key, const QString &name)
    {
        // The column name goes into the text because a name cannot be a parameter; the key is
        // bound.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from vacationaccounts where vacationaccount_nr = :k").arg(name),
            {{QStringLiteral("k"), key}});
        q->First();
        // -999 tells a row that was not found from a balance of zero.
        return q->Eof() ? -999.0 : q->Fields(0).AsFloat();
    }

    int count(const QString &sql)
    {
        const auto q = KLDBOpenSQL(sql);
        q->First();
        return q->Fields(0).AsInteger();
    }

    std::shared_ptr<FixedClock> clock;
    // A pointer, so that the pinned clock starts in SetUp and can be ended in TearDown before the
    // base class is done.
    std::unique_ptr<ScopedClock> scopedClock;
    // Shared by the insert helpers. It starts at zero in each test, as every test gets its own
    // fixture object.
    int counter = 0;
};

// One account in days and one in hours; the unit of the texts follows the account's type.
TEST_F(WTAccountsDb, BalanceTextReadsTheAccountOfTheYear)
{
    insertAccount(kAccountsUser, 2026, 1, 30, 0, 12.5);
    insertAccount(kOther, 2026, 0, 0, 0, 0, 240, 37.6);

    EXPECT_EQ(GetVacationLeftText(kAccountsUser, 2026, false), QStringLiteral("12,5 Tage"));
    // With the last argument true the year's entitlement is added to what is left: 12.5 + 30 =
    // 42.5 days, and below 37.6 + 240 = 277.6 hours.
    EXPECT_EQ(GetVacationLeftText(kAccountsUser, 2026, true), QStringLiteral("42,5 Tage"));
    EXPECT_EQ(GetVacationLeftText(kOther, 2026, false), QStringLiteral("37,6 Stunden"));
    EXPECT_DOUBLE_EQ(GetVacationLeft(kAccountsUser, 2026, false), 12.5);
    EXPECT_DOUBLE_EQ(GetVacationLeft(kOther, 2026, true), 277.6);
    EXPECT_DOUBLE_EQ(GetVacationDaysEntitlement(kAccountsUser, 2026), 30.0);
    EXPECT_DOUBLE_EQ(GetVacationHoursEntitlement(kOther, 2026), 240.0);
    // Asking for exactly what is left is enough.
    EXPECT_TRUE(HasEnoughVacationDays(kAccountsUser, 2026, false, 12.5));
    EXPECT_FALSE(HasEnoughVacationDays(kAccountsUser, 2026, false, 13));
    EXPECT_TRUE(HasEnoughVacationHours(kOther, 2026, false, 37.6));
    EXPECT_FALSE(HasEnoughVacationHours(kOther, 2026, false, 38));
    // The value is the caller's; the account supplies the unit alone.
    EXPECT_EQ(FormatVacationValue(kAccountsUser, 2026, 3), QStringLiteral("3,0 Tage"));
    EXPECT_EQ(FormatVacationValue(kOther, 2026, 3), QStringLiteral("3,0 Stunden"));
    EXPECT_TRUE(HasVacationAccount(kAccountsUser, 2026));
    EXPECT_FALSE(HasClosedVacationAccount(kAccountsUser, 2026));
}

TEST_F(WTAccountsDb, WithoutAccountTheBalanceIsZeroHours)
{
    // Neither row may be used: this one belongs to the year before, the next is cancelled.
    insertAccount(kAccountsUser, 2025, 1, 30, 0, 12.5);
    const QString cancelled = insertAccount(kAccountsUser, 2026, 1, 30, 0, 12.5);
    exec(QStringLiteral("update vacationaccounts set storniert = ? where vacationaccount_nr = ?"),
         {accountsAt(2026, 1, 2), cancelled});

    EXPECT_EQ(GetVacationLeftText(kAccountsUser, 2026, false), QStringLiteral("0,0 Stunden"));
    // Without an account the type reported is 1, days, although the texts are in hours.
    EXPECT_EQ(GetVacationAccountType(kAccountsUser, 2026), 1);
    EXPECT_EQ(GetVacationLeft(kAccountsUser, 2026, true), 0.0);
    EXPECT_EQ(FormatVacationValue(kAccountsUser, 2026, 1.5), QStringLiteral("1,5 Stunden"));
    EXPECT_FALSE(HasVacationAccount(kAccountsUser, 2026));
    EXPECT_TRUE(GetVacationAccountNr(kAccountsUser, EncodeDate(2026, 6, 1)).isEmpty());
    // There is no row to write to, so the recalculation reports failure.
    EXPECT_FALSE(RecalcVacationAccountOfYear(kAccountsUser, 2026));
}

TEST_F(WTAccountsDb, AnUnknownAccountTypeGivesNoText)
{
    // 7 is neither days nor hours. The texts come back empty and the balance is zero in spite of
    // the 12.5 stored.
    insertAccount(kAccountsUser, 2026, 7, 30, 0, 12.5);
    EXPECT_TRUE(GetVacationLeftText(kAccountsUser, 2026, false).isEmpty());
    EXPECT_TRUE(FormatVacationValue(kAccountsUser, 2026, 1).isEmpty());
    EXPECT_EQ(GetVacationLeft(kAccountsUser, 2026, false), 0.0);
}

TEST_F(WTAccountsDb, YearsBeforeTheFirstAccountYearAreNotFound)
{
    // The row exists and is even closed, but 2019 lies before the first year the module accepts,
    // so the questions below answer no.
    const QString old = insertAccount(kAccountsUser, 2019, 1, 30, 0, 30);
    exec(QStringLiteral("update vacationaccounts set date_closed = ? where vacationaccount_nr = ?"),
         {accountsAt(2020, 1, 1), old});
    EXPECT_FALSE(HasVacationAccount(kAccountsUser, 2019));
    EXPECT_FALSE(HasClosedVacationAccount(kAccountsUser, 2019));
    // Creation is refused for the same reason, and the count shows that nothing was written.
    EXPECT_TRUE(CreateVacationAccountFor(kAccountsUser, 2019, 1, 30, 30, 0, nullptr).isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from vacationaccounts")), 1);
}

// Rows that count stand next to rows that fail in one respect each: cancelled, another year,
// another type, another user. Afterwards the recalculation writes the sums into the account.
TEST_F(WTAccountsDb, TakenCountsTheVacationTypesOfTheYearAndRecalcWritesLeft)
{
    for (int d : {5, 6, 9})
        insertAbsence(kAccountsUser, kFullday, accountsAt(2026, 2, d));
    insertAbsence(kAccountsUser, kHalfday, accountsAt(2026, 2, 10));
    // At noon on the last day of the year, so it would be lost if the range ended at the start of
    // 31 December.
    insertAbsence(kAccountsUser, kHalfday, accountsAt(2026, 12, 31, 12));
    insertAbsence(kAccountsUser, kFullday, accountsAt(2026, 2, 11), true);   // cancelled
    insertAbsence(kAccountsUser, kFullday, accountsAt(2027, 1, 1));          // next year
    insertAbsence(kAccountsUser, kFullday, accountsAt(2025, 12, 31));        // year before
    insertAbsence(kAccountsUser, kAccountsSick, accountsAt(2026, 2, 12));
    insertAbsence(kOther, kFullday, accountsAt(2026, 2, 12));
    insertTotal(kAccountsUser, accountsAt(2026, 2, 5), 8);
    insertTotal(kAccountsUser, accountsAt(2026, 2, 10), 4.12345);
    // Negative vacation hours are not set off against the others: the sum below is 8 + 4.12345,
    // without the -2.
    insertTotal(kAccountsUser, accountsAt(2026, 2, 11), -2);
    insertTotal(kAccountsUser, accountsAt(2026, 2, 12), 8, 0, kAccountsNone, true);
    insertTotal(kAccountsUser, accountsAt(2027, 1, 1), 8);

    // Three full days and two half days make 4.
    EXPECT_DOUBLE_EQ(GetVacationDaysTaken(kAccountsUser, 2026), 4.0);
    EXPECT_NEAR(GetVacationHoursTaken(kAccountsUser, 2026), 12.12345, 1e-9);
    EXPECT_EQ(GetVacationHoursTaken(kAccountsUser, 2024), 0.0);

    // The balances are stored as zero, so the figures below can come only from the recalculation.
    const QString key = insertAccount(kAccountsUser, 2026, 1, 30, 4.5, 0, 240, 0);
    exec(QStringLiteral("update vacationaccounts set hourslastyear = 10 where vacationaccount_nr = ?"), {key});
    ASSERT_TRUE(RecalcVacationAccountOfYear(kAccountsUser, 2026));
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("daystaken")), 4.0);
    // Carry-over plus entitlement less days taken: 4.5 + 30 - 4 = 30.5.
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("daysleft")), 30.5);
    // Stored with four decimals: 12.12345 becomes 12.1235.
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("hourstaken")), 12.1235);
    // 10 + 240 - 12.1235 = 237.8765, reckoned with the rounded hours.
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("hoursleft")), 237.8765);
    EXPECT_EQ(GetVacationLeftText(kAccountsUser, 2026, false), QStringLiteral("30,5 Tage"));
}

TEST_F(WTAccountsDb, OpeningAYearCarriesThePreviousAccountOverAndClosesIt)
{
    // Entitled to 4.5 days and 36 hours with nothing taken, but stored with zero left. The
    // carry-over of 4.5 and 36 expected below is therefore worked out, not copied from the stored
    // balance.
    const QString previous = insertAccount(kAccountsUser, 2025, 1, 4.5, 0, 0, 36, 0);
    // Two days of the new year were taken before its account exists; opening the year has to count
    // them.
    insertAbsence(kAccountsUser, kFullday, accountsAt(2026, 1, 5));
    insertAbsence(kAccountsUser, kFullday, accountsAt(2026, 1, 6));
    TWTVacationEmploymentValues employment;
    employment.vacationdaysentitlement = 30;
    employment.date_start = EncodeDate(2018, 4, 1);
    employment.hasWeekmodel = true;
    employment.vacationdayHours = 7.5;

    // The type given is replaced by the previous account's.
    const QString key = CreateVacationAccountFor(kAccountsUser, 2026, 0, 0, 0, 0, &employment);
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(GetVacationAccountNr(kAccountsUser, EncodeDate(2026, 7, 1)), key);
    // Type 0 was passed, but the previous account is kept in days and decides.
    EXPECT_EQ(GetVacationAccountType(kAccountsUser, 2026), 1);
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("daysentitlement")), 30.0);
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("dayslastyear")), 4.5);
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("daystaken")), 2.0);
    // 4.5 carried over + 30 - 2 taken = 32.5.
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("daysleft")), 32.5);
    // 30 days of 7.5 hours each.
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("hoursentitlement")), 225.0);
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("hourslastyear")), 36.0);
    // 36 + 225 = 261. Nothing is taken off, since hours taken come from the day totals and there
    // are none here.
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("hoursleft")), 261.0);
    EXPECT_TRUE(HasClosedVacationAccount(kAccountsUser, 2025));
    EXPECT_FALSE(HasClosedVacationAccount(kAccountsUser, 2026));
    // Opening 2026 closed the account of 2025 and no other.
    EXPECT_EQ(count(QStringLiteral("select count(*) from vacationaccounts where date_closed is not null")), 1);
    EXPECT_NE(column(previous, QStringLiteral("daysleft")), -999.0);

    // Opening again rewrites the same account.
    EXPECT_EQ(CreateVacationAccountFor(kAccountsUser, 2026, 1, 0, 0, 0, &employment), key);
    // One row for 2025 and one for 2026; the second opening added none.
    EXPECT_EQ(count(QStringLiteral("select count(*) from vacationaccounts")), 2);
}

TEST_F(WTAccountsDb, AFirstYearTakesTheProRatedDaysAsEntitlement)
{
    struct Case {
        QString user;
        TDateTime start;
        double expected;
    };
    // The entitlement goes by months: from 1 July six of twelve remain, so 30 * 6 / 12 = 15.
    // Someone employed since 2021 gets all 30.
    const Case cases[] = {
        {kAccountsUser, EncodeDate(2026, 7, 1), 15.0},    // starts mid-year
        {kOther, EncodeDate(2021, 7, 1), 30.0},   // employed before the year
    };
    for (const Case &c : cases) {
        TWTVacationEmploymentValues employment;
        employment.vacationdaysentitlement = 30;
        employment.date_start = c.start;
        const QString key = CreateVacationAccountFor(c.user, 2026, 1, 0, 0, 0, &employment);
        ASSERT_FALSE(key.isEmpty());
        EXPECT_DOUBLE_EQ(column(key, QStringLiteral("daysentitlement")), c.expected);
        EXPECT_DOUBLE_EQ(column(key, QStringLiteral("daysleft")), c.expected);
        // The employment here sets no hours per vacation day, and 8 are used.
        EXPECT_DOUBLE_EQ(column(key, QStringLiteral("hoursentitlement")), c.expected * 8);
        // A later recalculation keeps the pro-rated days.
        ASSERT_TRUE(RecalcVacationAccount(key));
        EXPECT_DOUBLE_EQ(column(key, QStringLiteral("daysleft")), c.expected);
    }
}

TEST_F(WTAccountsDb, WithoutEmploymentAndValuesTheCarryOverIsDropped)
{
    // No entitlement, no employment and a carry-over of 3: the account is created, but all its
    // values are zero.
    const QString key = CreateVacationAccountFor(kAccountsUser, 2026, 1, 0, 0, 3, nullptr);
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(column(key, QStringLiteral("daysentitlement")), 0.0);
    EXPECT_EQ(column(key, QStringLiteral("dayslastyear")), 0.0);
    EXPECT_EQ(column(key, QStringLiteral("daysleft")), 0.0);

    // Given values are taken as they are: days left = carry-over + entitlement.
    const QString given = CreateVacationAccountFor(kOther, 2026, 1, 28, 1, 2, nullptr);
    // The fourth argument becomes the entitlement and the last one the carry-over. The fifth, 1,
    // shows in none of the values checked here.
    EXPECT_DOUBLE_EQ(column(given, QStringLiteral("daysentitlement")), 28.0);
    EXPECT_DOUBLE_EQ(column(given, QStringLiteral("dayslastyear")), 2.0);
    EXPECT_DOUBLE_EQ(column(given, QStringLiteral("daysleft")), 30.0);
    // 28 days at 8 hours, as no employment gives another value.
    EXPECT_DOUBLE_EQ(column(given, QStringLiteral("hoursentitlement")), 224.0);
}

// The notifier has no answer prepared, which has to count as a no.
TEST_F(WTAccountsDb, YearChangeAskedWithoutAnAnswerChangesNothing)
{
    insertAccount(kAccountsUser, 2025, 1, 30, 0, 3);
    // The year passed is the one to open; the question names the year before it as the one to
    // close.
    EXPECT_TRUE(AskCloseVacationYear(nullptr, kAccountsUser, 2026, 1, 0, 0, 0).isEmpty());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Urlaubskonto Jahreswechsel"));
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Urlaubskonto für Jahr 2025 abschließen und für Jahr 2026 eröffnen?"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from vacationaccounts")), 1);
    // The account of 2025 stays open, and no second row has been written.
    EXPECT_FALSE(HasClosedVacationAccount(kAccountsUser, 2025));
}

// The employments list held in memory (a filled list is not read again).
TEST_F(WTAccountsDb, OpeningAYearTakesTheEmploymentOfTheProcessWideList)
{
    WTEmploymentsCreate();
    // Frees the global list when the test ends, also when an ASSERT leaves it early.
    struct Free {
        ~Free() { WTEmploymentsFree(); }
    } freeList;
    TWTWorkmodelweek week;
    // A vacation day is worth 7.5 hours, which replaces the usual 8 in the entitlement in hours.
    week.vacationvalueactive = true;
    week.vacationvalue = 7.5;
    // Adds an employment straight to the global list. An end of TDateTime(0.0) means it is still
    // running.
    auto employ = [&](const QString &user, TDateTime start, TDateTime end, float days) {
        auto e = std::make_unique<TWTEmployment>();
        e->user_nr = user;
        e->date_start = start;
        e->date_end = end;
        e->vacationdaysentitlement = days;
        e->workmodelweek = &week;
        gEmployments->employments.push_back(std::move(e));
    };
    const QString third = QStringLiteral("{0AB10000-0000-0000-0000-000000000003}");
    // A mid-year starter: no employment on 1 January, the first one overlapping the year counts.
    employ(kAccountsUser, EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), 24);
    // Starting on 10 May, the month of May counts in full: eight months, 30 * 8 / 12 = 20 days.
    // The ended employment of 2024 with its 24 days plays no part.
    employ(kAccountsUser, EncodeDate(2026, 5, 10), TDateTime(0.0), 30);
    // Employed on 1 January, with last year's account.
    employ(kOther, EncodeDate(2020, 1, 1), TDateTime(0.0), 28);
    // Entitled to 2 days with none taken, so 2 days are carried into 2026.
    insertAccount(kOther, 2025, 1, 2, 0, 2);
    // Employed only after the year: as without employment.
    employ(third, EncodeDate(2027, 2, 1), TDateTime(0.0), 30);

    const QString first = CreateVacationAccount(kAccountsUser, 2026, 1, 0, 0, 0);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_DOUBLE_EQ(column(first, QStringLiteral("daysentitlement")), 20.0);
    EXPECT_DOUBLE_EQ(column(first, QStringLiteral("daysleft")), 20.0);
    // 20 days of 7.5 hours.
    EXPECT_DOUBLE_EQ(column(first, QStringLiteral("hoursentitlement")), 150.0);

    // Closes and opens without asking first; the one message checked below reports the result.
    const QString key = CloseVacationYear(nullptr, kOther, 2026, 1, 0, 0, 0);
    ASSERT_FALSE(key.isEmpty());
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("daysentitlement")), 28.0);
    // 2 carried over + 28 = 30, the same figure the message shows.
    EXPECT_DOUBLE_EQ(column(key, QStringLiteral("daysleft")), 30.0);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Urlaubsabschluss 2025"));
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Urlaub für 2026: 30,0 Tage"));
    EXPECT_TRUE(HasClosedVacationAccount(kOther, 2025));

    // With no employment touching 2026 the carry-over of 4 is dropped, as in
    // WithoutEmploymentAndValuesTheCarryOverIsDropped.
    const QString none = CreateVacationAccount(third, 2026, 1, 0, 0, 4);
    ASSERT_FALSE(none.isEmpty());
    EXPECT_EQ(column(none, QStringLiteral("daysentitlement")), 0.0);
    EXPECT_EQ(column(none, QStringLiteral("dayslastyear")), 0.0);
}

// The days taken depend on the holiday calendar of the user's employment, so the test builds a
// list with one employment and a calendar of two holidays.
TEST_F(WTAccountsDb, AFullVacationDayOnAWholeHolidayUsesNoVacationDay)
{
    WTEmploymentsCreate();
    struct Free {
        ~Free() { WTEmploymentsFree(); }
    } freeList;
    TWTWorkmodelweek week;
    TWTHolidayCalendar calendar;
    // The calendar keeps the year next to the date; it is taken from the date so that the two
    // agree.
    auto holiday = [&](TDateTime day, bool halfday) {
        auto h = std::make_unique<TWTHoliday>();
        h->year = DecodeDate(day).year;
        h->date_holiday = day;
        h->halfday = halfday;
        calendar.Days.push_back(std::move(h));
    };
    holiday(EncodeDate(2026, 4, 3), false);
    // A half holiday leaves part of the day to be worked, so a full vacation day on it still
    // counts as one.
    holiday(EncodeDate(2026, 12, 24), true);
    auto e = std::make_unique<TWTEmployment>();
    e->user_nr = kAccountsUser;
    e->date_start = EncodeDate(2020, 1, 1);
    e->workmodelweek = &week;
    e->holidaycalendar = &calendar;
    gEmployments->employments.push_back(std::move(e));

    insertAbsence(kAccountsUser, kFullday, accountsAt(2026, 4, 2));
    insertAbsence(kAccountsUser, kFullday, accountsAt(2026, 4, 3));     // whole holiday
    insertAbsence(kAccountsUser, kFullday, accountsAt(2026, 12, 24));   // half holiday: counts
    insertAbsence(kAccountsUser, kHalfday, accountsAt(2026, 4, 7));
    // 1 for 2 April, 0 for the whole holiday on the 3rd, 1 for 24 December and 0.5 for 7 April
    // make 2.5.
    EXPECT_DOUBLE_EQ(GetVacationDaysTaken(kAccountsUser, 2026), 2.5);
}

// Calls the hooks the absence code uses, this time the real ones, and compares them with accounts
// in the database.
TEST_F(WTAccountsDb, AbsenceHooksReadTheVacationAccounts)
{
    ScopedWTRuleLists lists;
    // One employment in the list, so nothing is read on demand: 7.5 hours on Mondays.
    TWTWorkmodelday monday;
    monday.hoursday = 7.5;
    TWTWorkmodelweek week;
    // Index 0 is Monday. The other days have no model and give zero hours.
    week.workmodelday[0] = &monday;
    auto e = std::make_unique<TWTEmployment>();
    e->user_nr = kAccountsUser;
    e->date_start = EncodeDate(2020, 1, 1);
    e->workmodelweek = &week;
    gEmployments->employments.push_back(std::move(e));
    const TWTAbsenceHooks hooks = WTAbsenceHooks().get();
    // Checked one by one because the absence code also works with empty hooks: an unset one would
    // go unnoticed and the balance would simply not be tested.
    ASSERT_TRUE(hooks.vacationAccountType && hooks.vacationLeft && hooks.hasEnoughVacationDays &&
                hooks.hasEnoughVacationHours && hooks.recalcVacationAccountOfYear && hooks.hoursPerDay &&
                hooks.ensureHolidaysOfYear);
    const QString days = insertAccount(kAccountsUser, 2026, 1, 30, 0, 1.5);
    insertAccount(kOther, 2026, 0, 0, 0, 0, 160, 12);

    struct Case {
        QString user;
        int type;
        double left;
        double asked;
        bool enough;
    };
    // For each kind of account, one request equal to the balance and one that is half a unit above
    // it.
    const Case cases[] = {
        {kAccountsUser, 1, 1.5, 1.5, true},
        {kAccountsUser, 1, 1.5, 2.0, false},
        {kOther, 0, 12, 12, true},
        {kOther, 0, 12, 12.5, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user.toStdString() + " " + std::to_string(c.asked));
        EXPECT_EQ(hooks.vacationAccountType(c.user, 2026), c.type);
        EXPECT_DOUBLE_EQ(hooks.vacationLeft(c.user, 2026), c.left);
        // The type decides which of the two questions fits, just as a caller of the hooks has to
        // choose.
        const bool enough = c.type == 1 ? hooks.hasEnoughVacationDays(c.user, 2026, c.asked)
                                        : hooks.hasEnoughVacationHours(c.user, 2026, c.asked);
        EXPECT_EQ(enough, c.enough);
    }
    // No account: a days account with nothing left.
    EXPECT_EQ(hooks.vacationAccountType(kAccountsNone, 2026), 1);
    // An unknown user is treated as having a days account that is empty, so even half a day is
    // refused.
    EXPECT_FALSE(hooks.hasEnoughVacationDays(kAccountsNone, 2026, 0.5));

    // 9 March 2026 is a Monday and the 10th a Tuesday. 11 March 2019 is a Monday again, so the
    // zero there comes from the start of the employment.
    EXPECT_DOUBLE_EQ(hooks.hoursPerDay(kAccountsUser, EncodeDate(2026, 3, 9)), 7.5);
    EXPECT_DOUBLE_EQ(hooks.hoursPerDay(kAccountsUser, EncodeDate(2026, 3, 10)), 0.0);
    EXPECT_DOUBLE_EQ(hooks.hoursPerDay(kAccountsUser, EncodeDate(2019, 3, 11)), 0.0);   // before the employment

    // The recalculation writes what the absence days took.
    insertAbsence(kAccountsUser, kFullday, accountsAt(2026, 3, 2));
    EXPECT_TRUE(hooks.recalcVacationAccountOfYear(kAccountsUser, 2026));
    EXPECT_DOUBLE_EQ(column(days, QStringLiteral("daystaken")), 1.0);
    // There is no account for 2025, so there is nothing to recalculate.
    EXPECT_FALSE(hooks.recalcVacationAccountOfYear(kAccountsUser, 2025));
}

// Reading a balance does not need an account: the hours are zero, and the search returns false
// with the key left empty.
TEST_F(WTAccountsDb, NoOvertimeAccountGivesZeroHours)
{
    EXPECT_EQ(GetOvertimeAccountHours(kAccountsUser, wtotOvertime), 0.0f);
    QString nr;
    EXPECT_FALSE(GetOvertimeAccountNr(kAccountsUser, wtotOvertime, nr));
    EXPECT_TRUE(nr.isEmpty());
}

TEST_F(WTAccountsDb, OneLiveOvertimeAccountPerUserAndType)
{
    // Filled beforehand, to show that a successful creation replaces the text and a refused one
    // leaves it alone.
    QString nr = QStringLiteral("before");
    ASSERT_TRUE(CreateOvertimeAccount(kAccountsUser, wtotOvertime, nr));
    EXPECT_TRUE(KLIsGuidKeyText(nr));
    QString again = QStringLiteral("before");
    // The user already has a live account of this type, so no second one is created.
    EXPECT_FALSE(CreateOvertimeAccount(kAccountsUser, wtotOvertime, again));
    EXPECT_EQ(again, QStringLiteral("before"));
    QString flexi;
    // The limit is per type; an account of another type is allowed.
    ASSERT_TRUE(CreateOvertimeAccount(kAccountsUser, wtotGleitzeit, flexi));
    EXPECT_NE(flexi, nr);

    QString found;
    EXPECT_TRUE(GetOvertimeAccountNr(kAccountsUser, wtotOvertime, found));
    EXPECT_EQ(found, nr);
    // The account passed in is left out of the search. With nr there is no other of the type, with
    // flexi the answer is yes because nr is found.
    EXPECT_FALSE(OtherOvertimeAccountExists(kAccountsUser, wtotOvertime, nr));
    EXPECT_TRUE(OtherOvertimeAccountExists(kAccountsUser, wtotOvertime, flexi));
    EXPECT_FALSE(OtherOvertimeAccountExists(kAccountsUser, wtotKonjunktur, flexi));
    EXPECT_FALSE(OtherOvertimeAccountExists(kAccountsNone, wtotOvertime, QString()));
    EXPECT_EQ(count(QStringLiteral("select count(*) from overtimeaccounts")), 2);

    // A second live account of the type, as an old import may have left it,
    // is found whichever of the two is asked about.
    const QString twin = QStringLiteral("{0AB20000-0000-0000-0000-000000000009}");
    // Written directly, since CreateOvertimeAccount would refuse it. Type 0 is wtotOvertime.
    exec(QStringLiteral("insert into overtimeaccounts (overtimeaccount_nr, user_nr, accounttype) values (?, ?, 0)"),
         {twin, kAccountsUser});
    EXPECT_TRUE(OtherOvertimeAccountExists(kAccountsUser, wtotOvertime, nr));
    EXPECT_TRUE(OtherOvertimeAccountExists(kAccountsUser, wtotOvertime, twin));
}

TEST_F(WTAccountsDb, BookingsRaiseTheBalanceAndRecalculationSumsTheLiveOnes)
{
    QString account;
    ASSERT_TRUE(CreateOvertimeAccount(kAccountsUser, wtotOvertime, account));
    QString booking;
    // A booking of zero hours is refused unless the third argument allows it; the same call with
    // true goes through below.
    EXPECT_TRUE(BookOvertime(account, QString(), false, booking, 0, EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31))
                    .isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from overtimes")), 0);
    EXPECT_FALSE(BookOvertime(account, QString(), true, booking, 0, EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31))
                     .isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from overtimes")), 1);

    QString plus;
    // The dash and the umlaut show that the comment comes back unchanged from each server's long
    // text type.
    const QString key = BookOvertime(account, QStringLiteral("Januar – Überstunden"), false, plus, 5,
                                     EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 31));
    ASSERT_FALSE(key.isEmpty());
    // The key is returned and also handed out through the parameter.
    EXPECT_EQ(plus, key);
    QString minus;
    ASSERT_FALSE(BookOvertime(account, QString(), false, minus, -2, EncodeDate(2026, 2, 1), EncodeDate(2026, 2, 28))
                     .isEmpty());
    // 0 + 5 - 2 = 3: every booking changes the stored balance at once, and negative hours lower
    // it.
    EXPECT_FLOAT_EQ(GetOvertimeAccountHours(kAccountsUser, wtotOvertime), 3.0f);
    EXPECT_EQ(GetOvertimeAccountHours(kAccountsUser, wtotGleitzeit), 0.0f);
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select comment from overtimes where overtime_nr = :k"),
                                         {{QStringLiteral("k"), key}});
        q->First();
        EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Januar – Überstunden"));
    }

    // A balance out of line is brought back by the recalculation; cancelled bookings do not count.
    exec(QStringLiteral("update overtimeaccounts set totalhours = 99 where overtimeaccount_nr = ?"), {account});
    // Cancelling in the table leaves the account's balance as it was; the recalculation has to
    // notice it.
    exec(QStringLiteral("update overtimes set storniert = ? where overtime_nr = ?"), {accountsAt(2026, 3, 1), minus});
    ASSERT_TRUE(RecalculateOvertimeAccount(account));
    // Summed from the live bookings, 0 + 5, without regard to the 99 stored before or the
    // cancelled -2.
    EXPECT_FLOAT_EQ(GetOvertimeAccountHours(kAccountsUser, wtotOvertime), 5.0f);
}

// Three month requests at different stages, each with overtime attached through the day totals.
TEST_F(WTAccountsDb, OpenOvertimeSumsFollowTheMonthRequestState)
{
    // The first request has no dates, the second is confirmed by the user, the third is confirmed,
    // approved and accounted.
    const QString open = QStringLiteral("{3E000000-0000-0000-0000-000000000001}");
    const QString confirmed = QStringLiteral("{3E000000-0000-0000-0000-000000000002}");
    const QString accounted = QStringLiteral("{3E000000-0000-0000-0000-000000000003}");
    exec(QStringLiteral("insert into monthtotalrequests (monthtotalrequest_nr, user_nr) values (?, ?)"), {open, kAccountsUser});
    exec(QStringLiteral("insert into monthtotalrequests (monthtotalrequest_nr, user_nr, date_confirmedbyuser) "
                        "values (?, ?, ?)"),
         {confirmed, kAccountsUser, accountsAt(2026, 2, 2)});
    exec(QStringLiteral("insert into monthtotalrequests (monthtotalrequest_nr, user_nr, date_confirmedbyuser, "
                        "date_approvedbysupervisor, date_accounted) values (?, ?, ?, ?, ?)"),
         {accounted, kAccountsUser, accountsAt(2026, 1, 2), accountsAt(2026, 1, 3), accountsAt(2026, 1, 4)});
    // The amounts are chosen so that a row counted by mistake can be recognised from the sum.
    insertTotal(kAccountsUser, accountsAt(2026, 2, 3), 0, 1.5, open);
    insertTotal(kAccountsUser, accountsAt(2026, 1, 20), 0, 2.0, confirmed);
    insertTotal(kAccountsUser, accountsAt(2025, 12, 1), 0, 4.0, accounted);
    // The clock stands on 10 March, and the current day is not part of the sums.
    insertTotal(kAccountsUser, accountsAt(2026, 3, 10), 0, 8.0, open);          // today: not yet
    insertTotal(kAccountsUser, accountsAt(2026, 2, 4), 0, 16.0, open, true);    // cancelled
    insertTotal(kOther, accountsAt(2026, 2, 4), 0, 32.0, open);

    struct Case {
        int year, month;
        float unaccounted, unconfirmed, unapproved;
    };
    // Unaccounted is 1.5 + 2.0 = 3.5 over all months. The 1.5 is unconfirmed; the 2.0 is confirmed
    // and waits for approval. A month not yet confirmed does not count as unapproved, and the 4.0
    // already accounted appears nowhere.
    const Case cases[] = {
        {0, 0, 3.5f, 1.5f, 2.0f},
        {2026, 2, 1.5f, 1.5f, 0.0f},
        {2026, 1, 2.0f, 0.0f, 2.0f},
        {2025, 12, 0.0f, 0.0f, 0.0f},
        {2026, 0, 3.5f, 1.5f, 2.0f},   // month 0: all
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "/" << c.month);
        EXPECT_FLOAT_EQ(GetUnaccountedOvertimeHours(kAccountsUser, c.year, c.month), c.unaccounted);
        EXPECT_FLOAT_EQ(GetUnconfirmedOvertimeHours(kAccountsUser, c.year, c.month), c.unconfirmed);
        EXPECT_FLOAT_EQ(GetUnapprovedOvertimeHours(kAccountsUser, c.year, c.month), c.unapproved);
    }
}


} // namespace
