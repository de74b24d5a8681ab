// Absence days and blocks on each server: setting, changing, clearing and
// cancelling a day with its log rows, the day totals' type and the
// recalculations it sets off; the vacation balance check (half days, next
// year unchecked, a replaced vacation day kept when the new one cannot be
// taken); blocks; the type cache filled from the default absence types and the
// questions answered from it. The clock is pinned to 14 March 2024.

#include "wtabsences.h"
#include "wtdefaultdata.h"

#include "dbexec.h"
#include "kl_clock.h"
#include "kl_testmaindb.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <QTimeZone>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// The user whose days and blocks the tests write. SetUp also makes this user the current one, so
// the same key is the owner of the data and the person making the change.
const QString kUser = QStringLiteral("{6A000000-0000-4000-8000-000000000001}");
// Not one of the default types: SetUp inserts it with category 2 and active 0, so the tests can
// tell what an inactive sick type still answers.
const QString kSick = QStringLiteral("{6B000000-0000-4000-8000-000000000001}");
// The key a day total carries while it has no absence type; it is a value of its own, different
// from an empty key.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kVacation = kWTAbsencetypeVacation.toString();
const QString kVacationHalf = kWTAbsencetypeVacationHalf.toString();

// Month comes first and the year last, because nearly every date lies in the pinned year: day(3,
// 20) is 20 March 2024, day(1, 8, 2025) is 8 January 2025. The value has no time part.
TDateTime day(int month, int d, int year = 2024)
{
    return EncodeDate(year, month, d);
}

// Gives each test fresh tables, the default absence types in the cache and hooks that record
// instead of calculating. A test calls the absence functions, then compares the rows in the
// database with what the hooks noted in recalculated and vacationRecalcs. The vacation balance is
// the plain number daysLeft: writing a day does not lower it, a test sets it before each call that
// depends on it.
class AbsencesDb : public MainDbTest {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in the base class ends only the base method, so it has to be
        // asked for here before the first table is created.
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("absencetypes"),
                    {QStringLiteral("absencetype_nr varchar(38) not null primary key"),
                     QStringLiteral("shortcut varchar(5)"), QStringLiteral("absencetypename varchar(40)"),
                     QStringLiteral("comment varchar(200)"), QStringLiteral("category int default 0"),
                     QStringLiteral("substituteneeded int default 0"), QStringLiteral("approvalneeded int default 0"),
                     QStringLiteral("halfday int default 0"), QStringLiteral("color int default 0"),
                     QStringLiteral("active int default 1"), QStringLiteral("date_created DT"),
                     QStringLiteral("creator_nr varchar(38)"), QStringLiteral("storniert DT"),
                     QStringLiteral("storniertvon_nr varchar(38)"), QStringLiteral("lastchange DT"),
                     QStringLiteral("lastchangeby_nr varchar(38)")});
        // A row with storniert null is a live absence; a cancelled one stays in the table with a
        // date there. absenceblock_nr, not the date, decides which block a day belongs to.
        createTable(QStringLiteral("absencedays"),
                    {QStringLiteral("absenceday_nr varchar(38) not null primary key"),
                     QStringLiteral("user_nr varchar(38)"), QStringLiteral("absenceblock_nr varchar(38)"),
                     QStringLiteral("absencetype_nr varchar(38)"), QStringLiteral("itemdate DT"),
                     QStringLiteral("hours float default 0"), QStringLiteral("daytime int default 0"),
                     QStringLiteral("date_created DT"), QStringLiteral("creator_nr varchar(38)"),
                     QStringLiteral("storniert DT"), QStringLiteral("storniertvon_nr varchar(38)"),
                     QStringLiteral("lastchange DT"), QStringLiteral("lastchangeby_nr varchar(38)")});
        // One row for each change of a day. The tests expect changemode 1 for setting, changing
        // and clearing through SetAbsenceDay, and 2 for DeleteAbsenceDay.
        createTable(QStringLiteral("absencedayslog"),
                    {QStringLiteral("absencedayslog_nr varchar(38) not null primary key"),
                     QStringLiteral("user_nr varchar(38)"), QStringLiteral("absenceday_nr varchar(38)"),
                     QStringLiteral("changemode int"), QStringLiteral("itemdate DT"),
                     QStringLiteral("hours float default 0"), QStringLiteral("daytime int default 0"),
                     QStringLiteral("date_created DT"), QStringLiteral("creator_nr varchar(38)")});
        // Blocks have no storniert column: deleting one removes its row, while a single day is
        // cancelled.
        createTable(QStringLiteral("absenceblocks"),
                    {QStringLiteral("absenceblock_nr varchar(38) not null primary key"),
                     QStringLiteral("user_nr varchar(38)"), QStringLiteral("absencetype_nr varchar(38)"),
                     QStringLiteral("date_from DT"), QStringLiteral("date_till DT"), QStringLiteral("lastchange DT"),
                     QStringLiteral("date_created DT"), QStringLiteral("creator_nr varchar(38)"),
                     QStringLiteral("halfday_begin int default 0")});
        // SetAbsenceDay also writes the type into the day's total, so this table is needed even
        // though the recalculation itself is replaced by a hook.
        createTable(QStringLiteral("worktimetotals"),
                    {QStringLiteral("worktimetotal_nr varchar(38) not null primary key"),
                     QStringLiteral("user_nr varchar(38)"), QStringLiteral("fromtime DT"),
                     QStringLiteral("absencetype_nr varchar(38)"), QStringLiteral("lastchange DT"),
                     QStringLiteral("lastchangeby_nr varchar(38)"), QStringLiteral("monthtotalrequest_nr varchar(38)"),
                     QStringLiteral("storniert DT")});
        // What the closed-day test of every write reads.
        createTable(QStringLiteral("monthtotalrequests"),
                    {QStringLiteral("monthtotalrequest_nr varchar(38) not null primary key"),
                     QStringLiteral("user_nr varchar(38)"), QStringLiteral("approvalstate int default 0"),
                     QStringLiteral("date_begin DT"), QStringLiteral("date_end DT"),
                     QStringLiteral("date_accounted DT"), QStringLiteral("storniert DT")});
        // At least ten default types have to be there before anything else makes sense; the tests
        // rely on the names and categories of several of them.
        ASSERT_GT(CreateDefaultAbsencetypes(main, false), 9);
        // Has to come before the cache is loaded below, otherwise the cache would not know kSick.
        exec(QStringLiteral("insert into absencetypes (absencetype_nr, absencetypename, shortcut, category, active) "
                             "values (?, ?, ?, ?, ?)"),
             {kSick, QStringLiteral("Krank (Test)"), QStringLiteral("KT"), 2, 0});
        TKLCurrentUser user;
        user.userNr = kUser;
        KLSetCurrentUser(user);
        // The cache is created first and then filled from the table, which by now holds the
        // default types and kSick.
        WTAbsencetypeCacheCreate();
        ASSERT_TRUE(ReloadAbsencetypeCache(main));
        // set hands back the hooks it replaces; they are kept so that TearDown can put them back.
        previousHooks = WTAbsenceHooks().set(recordingHooks());
    }

    void TearDown() override
    {
        // The recording hooks hold a pointer to this fixture, so they must be out of the global
        // place before the fixture is destroyed.
        WTAbsenceHooks().set(previousHooks);
        WTAbsencetypeCacheFree();
        MainDbTest::TearDown();
    }

    // The hooks read daysLeft and onRecalculate when they are called, not when they are built, so
    // a test can change both between two calls.
    TWTAbsenceHooks recordingHooks()
    {
        TWTAbsenceHooks h;
        h.recalculateWorktimetotal = [this](const QString &user, TDateTime d, bool) {
            // Noted before onRecalculate runs, so a call whose callback throws is recorded as
            // well.
            recalculated << qMakePair(user, double(d));
            if (onRecalculate)
                onRecalculate(d);
            return QStringLiteral("{6C000000-0000-4000-8000-000000000001}");
        };
        h.recalcVacationAccountOfYear = [this](const QString &user, int year) {
            vacationRecalcs << qMakePair(user, year);
            return true;
        };
        // Type 1 is an account kept in days, which sends the balance check to
        // hasEnoughVacationDays. The hook for hours is left unset.
        h.vacationAccountType = [](const QString &, int) { return 1; };
        // The small tolerance lets a request equal to the balance pass in spite of floating-point
        // rounding: 0.5 asked with 0.5 left is enough, with 0.4 left it is not.
        h.hasEnoughVacationDays = [this](const QString &, int, double days) { return days <= daysLeft + 1e-9; };
        h.vacationLeft = [this](const QString &, int) { return daysLeft; };
        return h;
    }

    // Returns the first value of the query as a number, so it serves for single columns such as
    // halfday_begin as well as for counts.
    int count(const QString &sql)
    {
        return KLDBOpenSQLValue(sql, TVariant(0)).toInt();
    }

    // Leaves cancelled rows out; a test that wants to know whether a row still exists counts the
    // table directly.
    int liveDays() { return count(QStringLiteral("select count(*) from absencedays where storniert is null")); }

    // Asks the module itself rather than the table. An empty result means the day is free.
    QString liveType(TDateTime d) { return GetAbsenceTypeAt(kUser, d); }

    // Enough for every test that is not about the balance.
    double daysLeft = 10;
    // User and date of each total recalculated, in the order of the calls. The date is kept as a
    // plain double, so a time part left in it would show.
    QList<QPair<QString, double>> recalculated;
    // What a test looks at (or does) when a day total is recalculated.
    std::function<void(TDateTime)> onRecalculate;
    // User and year of each vacation account recalculated, in the order of the calls; repeated
    // years are kept, so a test sees when a year is done twice.
    QList<QPair<QString, int>> vacationRecalcs;
    TWTAbsenceHooks previousHooks;
    // Pins the year to 2024, which makes days in 2025 "next year" for the balance check. It has to
    // stand before scopedClock, as members are initialised in the order of their declaration and
    // scopedClock takes this one.
    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 14), QTime(15, 0), QTimeZone::systemTimeZone()));
    ScopedClock scopedClock{clock};
};

} // namespace

// Asks the cache filled in SetUp; no absence day is written.
TEST_F(AbsencesDb, CacheAnswersTypeQuestions)
{
    EXPECT_EQ(GetAbsenceTypeName(kVacation), QStringLiteral("Urlaub"));
    // An empty key gets a text for display, while the none key with the second argument true gives
    // an empty name.
    EXPECT_EQ(GetAbsenceTypeName(QString()), QStringLiteral("< Keine >"));
    EXPECT_EQ(GetAbsenceTypeName(kNone, true), QString());
    EXPECT_TRUE(IsHalfdayAbsenceType(kVacationHalf));
    EXPECT_TRUE(AbsenceTypeIsHalfday(kVacationHalf));
    EXPECT_FALSE(IsHalfdayAbsenceType(kVacation));
    EXPECT_TRUE(IsVacationAbsenceType(kVacationHalf));
    EXPECT_TRUE(IsFullDayVacationAbsenceType(kVacation));
    EXPECT_FALSE(IsFullDayVacationAbsenceType(kVacationHalf));
    // kSick is inactive, yet the questions about its category are still answered with yes.
    EXPECT_TRUE(IsSickAbsenceType(kSick));
    EXPECT_TRUE(IsProtectedAbsenceType(kSick));
    // Sick and holiday types are protected, half holidays included; a day at the employee's
    // disposal is not.
    EXPECT_TRUE(IsProtectedAbsenceType(kWTAbsencetypeHolidayHalf.toString()));
    EXPECT_FALSE(IsProtectedAbsenceType(kWTAbsencetypeDayAtDisposal.toString()));
    EXPECT_TRUE(IsAnyHolidayAbsenceType(kWTAbsencetypeHolidayHalf.toString()));
    // The half holiday counts for IsAnyHolidayAbsenceType alone; this question means the whole
    // holiday.
    EXPECT_FALSE(IsHolidayAbsenceType(kWTAbsencetypeHolidayHalf.toString()));
    // Built-in keys compare exactly.
    EXPECT_FALSE(IsHolidayAbsenceType(kWTAbsencetypeHoliday.toString().toLower()));

    TWTAbsencetypeRec rec;
    ASSERT_TRUE(GetAbsenceTypeRec(kSick, false, rec));
    EXPECT_EQ(rec.shortcut, QStringLiteral("KT"));
    // With the second argument true an inactive type still returns true but leaves an empty
    // record, so a caller has to look at absencetype_nr and not just at the result. The record was
    // filled by the call before, which shows that it is really reset.
    ASSERT_TRUE(GetAbsenceTypeRec(kSick, true, rec));
    EXPECT_TRUE(rec.absencetype_nr.isEmpty());   // inactive: zeroed
    EXPECT_FALSE(GetAbsenceTypeRec(QString(), false, rec));

    struct Case {
        const char *name;
        TWTAbsencetypeCategory category;
    } cases[] = {
        {"KRANK", wtatcSick}, {"urlaub", wtatcVacation}, {"Kurzarbeit", wtatcShortwork}, {"Feiertag", wtatcNone}};
    // Names match regardless of case, and a name that is no category gives wtatcNone.
    for (const auto &c : cases)
        EXPECT_EQ(GetAbsenceCategoryByName(QString::fromUtf8(c.name)), c.category) << c.name;
    EXPECT_EQ(GetAbsenceCategoryName(4), QStringLiteral("Fortbildung"));
    // A number outside the known categories gives an empty name.
    EXPECT_EQ(GetAbsenceCategoryName(9), QString());
}

// Takes one day through its whole life and counts rows after each step; the counts build on each
// other, so the order of the steps matters.
TEST_F(AbsencesDb, SetChangeClearAndCancelADay)
{
    // The total starts at 06:00 (0.25 of a day), while the absence is set for the bare date: the
    // total has to be found by its day, not by an equal time.
    exec(QStringLiteral("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, absencetype_nr) "
                        "values (?, ?, ?, ?)"),
         {QStringLiteral("{6D000000-0000-4000-8000-000000000001}"), kUser, TDateTime(day(3, 20) + 0.25).toQDateTime(),
          kNone});

    const QString key = SetAbsenceDay(kUser, kSick, QString(), day(3, 20));
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(liveType(day(3, 20)), kSick);
    // The total written above with kNone now carries the sick type.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimetotals where absencetype_nr = '%1'").arg(kSick)), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from absencedayslog where changemode = 1")), 1);
    ASSERT_EQ(recalculated.size(), 1);
    EXPECT_EQ(recalculated[0].first, kUser);
    EXPECT_DOUBLE_EQ(recalculated[0].second, day(3, 20));
    // A sick day takes nothing from the vacation account, so no year is recalculated.
    EXPECT_TRUE(vacationRecalcs.isEmpty());

    // Changing keeps the row.
    EXPECT_EQ(SetAbsenceDay(kUser, kVacation, QString(), day(3, 20)), key);
    EXPECT_EQ(liveType(day(3, 20)), kVacation);
    EXPECT_EQ(vacationRecalcs.size(), 1);

    // Clearing cancels it and still logs mode 1.
    EXPECT_EQ(SetAbsenceDay(kUser, QString(), QString(), day(3, 20)), key);
    EXPECT_TRUE(liveType(day(3, 20)).isEmpty());
    // One row each for setting, changing and clearing.
    EXPECT_EQ(count(QStringLiteral("select count(*) from absencedayslog where changemode = 1")), 3);

    // Clearing a day without absence does nothing.
    EXPECT_TRUE(SetAbsenceDay(kUser, QString(), QString(), day(3, 21)).isEmpty());
    // The one row is the cancelled absence of 20 March; clearing kept it in the table.
    EXPECT_EQ(count(QStringLiteral("select count(*) from absencedays")), 1);

    // Deleting by key is the other way to cancel a day and is told apart from clearing by its
    // changemode 2.
    const QString second = SetAbsenceDay(kUser, kSick, QString(), day(3, 22));
    ASSERT_TRUE(DeleteAbsenceDay(second));
    EXPECT_EQ(liveDays(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from absencedayslog where changemode = 2")), 1);
    EXPECT_FALSE(DeleteAbsenceDay(QString()));
}

// Each call has one unusable argument: an empty user, a time without a date, or text that is not a
// key. The functions answer with an empty key, and neither rows nor recalculations may result.
TEST_F(AbsencesDb, BadInputWritesNothing)
{
    EXPECT_TRUE(SetAbsenceDay(QString(), kSick, QString(), day(3, 20)).isEmpty());
    // EncodeTime gives a value with day part zero, which is not accepted as a date.
    EXPECT_TRUE(SetAbsenceDay(kUser, kSick, QString(), EncodeTime(8, 0, 0)).isEmpty());
    EXPECT_TRUE(SetAbsenceDay(QStringLiteral("x' or '1'='1"), kSick, QString(), day(3, 20)).isEmpty());
    EXPECT_TRUE(
        SetAbsenceDay(kUser, QStringLiteral("'; delete from absencetypes; --"), QString(), day(3, 20)).isEmpty());
    EXPECT_TRUE(AddAbsenceBlock(QString(), kSick, QString(), false, day(3, 1), day(3, 2)).isEmpty());
    EXPECT_TRUE(GetAbsenceTypeAt(kUser, 0).isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from absencedays")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from absenceblocks")), 0);
    // The types are all still there after a type text that contains a statement of its own.
    EXPECT_GT(count(QStringLiteral("select count(*) from absencetypes")), 9);
    EXPECT_TRUE(recalculated.isEmpty());
}

TEST_F(AbsencesDb, VacationBalanceDecidesWhetherTheDayIsWritten)
{
    struct Case {
        double left;
        // A half day asks for 0.5, so 0.5 left is just enough and 0.4 is refused.
        bool written;
    } cases[] = {{0.5, true}, {0.4, false}};
    int d = 4;
    for (const auto &c : cases) {
        daysLeft = c.left;
        // Emptied for each case, so the check below sees what this call reported and nothing
        // older.
        notifier->messages.clear();
        // Each case takes a new day, 5 and then 6 April; on the same day the second case would be
        // a replacement with a credit.
        const QString key = SetAbsenceDay(kUser, kVacationHalf, QString(), day(4, ++d));
        EXPECT_EQ(!key.isEmpty(), c.written) << c.left;
        // A message appears exactly when the day is refused.
        EXPECT_EQ(notifier->messages.isEmpty(), c.written) << c.left;
        if (!c.written) {
            EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Keine Urlaubstage mehr"));
            EXPECT_TRUE(notifier->messages[0].text.startsWith(
                QStringLiteral("Sie haben nicht mehr genug freien Urlaub übrig um 0,5 zu nehmen.")));
        }
    }
    EXPECT_EQ(liveDays(), 1);

    // Next year is not checked against any account.
    daysLeft = 0;
    // The day is in 2025 while the clock stands in 2024, so it is written although nothing is
    // left.
    EXPECT_FALSE(SetAbsenceDay(kUser, kVacation, QString(), day(1, 8, 2025)).isEmpty());
}

// The hook does not know about the half day already taken, so the credit for it has to come from
// the code under test.
TEST_F(AbsencesDb, ReplacedVacationDayIsCreditedAndKeptWhenTheNewOneCannotBeTaken)
{
    daysLeft = 1;
    const QString half = SetAbsenceDay(kUser, kVacationHalf, QString(), day(5, 6));
    ASSERT_FALSE(half.isEmpty());

    // Nothing left: a full day in place of the half day needs 0.5 more.
    daysLeft = 0;
    EXPECT_TRUE(SetAbsenceDay(kUser, kVacation, QString(), day(5, 6)).isEmpty());
    // The refusal must leave the old half day live, not cancel it first and then fail.
    EXPECT_EQ(liveType(day(5, 6)), kVacationHalf);
    EXPECT_EQ(liveDays(), 1);

    // Half a day left: with the half day given back the full day fits; the
    // old row is cancelled and a new one written.
    daysLeft = 0.5;
    const QString full = SetAbsenceDay(kUser, kVacation, QString(), day(5, 6));
    ASSERT_FALSE(full.isEmpty());
    // Unlike the change from sick to vacation in SetChangeClearAndCancelADay, which keeps its key,
    // replacing a vacation day gives a new row.
    EXPECT_NE(full, half);
    EXPECT_EQ(liveType(day(5, 6)), kVacation);
    EXPECT_EQ(liveDays(), 1);
    EXPECT_TRUE(IsFullDayVacationAt(kUser, day(5, 6)));
}

TEST_F(AbsencesDb, BlocksAndTheirDays)
{
    // The fourth argument ends up in halfday_begin. The days are then set one by one with the
    // block's key.
    const QString block = AddAbsenceBlock(kUser, kSick, QString(), true, day(6, 3), day(6, 4));
    ASSERT_FALSE(block.isEmpty());
    EXPECT_EQ(
        count(QStringLiteral("select halfday_begin from absenceblocks where absenceblock_nr = '%1'").arg(block)), 1);
    ASSERT_FALSE(SetAbsenceDay(kUser, kSick, block, day(6, 3)).isEmpty());
    ASSERT_FALSE(SetAbsenceDay(kUser, kSick, block, day(6, 4)).isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from absencedays where absenceblock_nr = '%1'").arg(block)), 2);
    // Emptied so that what is counted below comes from the deletion.
    vacationRecalcs.clear();
    ASSERT_TRUE(DeleteAbsenceBlock(block));
    EXPECT_EQ(count(QStringLiteral("select count(*) from absenceblocks")), 0);
    // The days of a deleted block leave the table altogether; this count includes cancelled rows.
    EXPECT_EQ(count(QStringLiteral("select count(*) from absencedays")), 0);
    // Two days of the same year give one recalculation, and deleting the block asks for it even
    // though its days are sick days.
    ASSERT_EQ(vacationRecalcs.size(), 1);
    EXPECT_EQ(vacationRecalcs[0], qMakePair(kUser, 2024));
    EXPECT_FALSE(DeleteAbsenceDaysOfBlock(QString()));
}

TEST_F(AbsencesDb, DeletingADayGivesAVacationDayBackToTheAccountOfItsYear)
{
    const struct {
        QString type;
        TDateTime date;
        // The recalculations expected from the deletion: the year of the day itself, not of the
        // clock, and none for a sick day.
        QList<QPair<QString, int>> recalcs;
    } cases[] = {
        {kVacation, day(5, 6), {qMakePair(kUser, 2024)}},
        {kVacationHalf, day(1, 8, 2025), {qMakePair(kUser, 2025)}},
        {kSick, day(5, 7), {}},
    };
    for (const auto &c : cases) {
        const QString key = SetAbsenceDay(kUser, c.type, QString(), c.date);
        ASSERT_FALSE(key.isEmpty());
        // Setting a vacation day recalculates too, so the list is emptied before the deletion.
        vacationRecalcs.clear();
        ASSERT_TRUE(DeleteAbsenceDay(key));
        EXPECT_EQ(vacationRecalcs, c.recalcs) << c.type.toStdString();
        EXPECT_TRUE(liveType(c.date).isEmpty());
        // A day cancelled already is not cancelled again.
        EXPECT_FALSE(DeleteAbsenceDay(key));
    }
    // One row per case; the repeated attempts on cancelled days logged nothing.
    EXPECT_EQ(count(QStringLiteral("select count(*) from absencedayslog where changemode = 2")), 3);
    EXPECT_FALSE(DeleteAbsenceDay(QStringLiteral("x' or '1'='1")));
}

TEST_F(AbsencesDb, DeletingTheDaysOfABlockRecalculatesEveryYearTheyFellIn)
{
    // The block runs across the turn of the year, so its days belong to two accounts.
    const QString block = AddAbsenceBlock(kUser, kVacation, QString(), false, day(12, 30), day(1, 2, 2025));
    ASSERT_FALSE(block.isEmpty());
    for (const TDateTime d : {day(12, 30), day(1, 2, 2025)})
        ASSERT_FALSE(SetAbsenceDay(kUser, kVacation, block, d).isEmpty());
    ASSERT_FALSE(SetAbsenceDay(kUser, kVacationHalf, block, day(12, 31)).isEmpty());
    // Same user and year but no block key: it must stay out of the sums and survive the deletion.
    ASSERT_FALSE(SetAbsenceDay(kUser, kVacationHalf, QString(), day(12, 23)).isEmpty());
    // What the block takes of each year's account (the day outside it not counted).
    EXPECT_DOUBLE_EQ(GetAbsenceBlockVacationDays(block, kUser, 2024), 1.5);
    // In 2024 the block takes 1 for 30 December and 0.5 for the 31st, together 1.5; in 2025 it
    // takes 1 for 2 January.
    EXPECT_DOUBLE_EQ(GetAbsenceBlockVacationDays(block, kUser, 2025), 1.0);
    // Another user's key, and then a text that is no block key, both give zero.
    EXPECT_DOUBLE_EQ(GetAbsenceBlockVacationDays(block, kSick, 2024), 0.0);
    EXPECT_DOUBLE_EQ(GetAbsenceBlockVacationDays(QStringLiteral("x"), kUser, 2024), 0.0);
    vacationRecalcs.clear();
    ASSERT_TRUE(DeleteAbsenceDaysOfBlock(block));
    // The day left is 23 December, which has no block.
    EXPECT_EQ(liveDays(), 1);
    // Each year appears once, although two of the block's days fell in 2024.
    EXPECT_EQ(vacationRecalcs, (QList<QPair<QString, int>>{qMakePair(kUser, 2024), qMakePair(kUser, 2025)}));
}

TEST_F(AbsencesDb, DeletingTheDaysOfABlockRecalculatesTheirTotalsInItsTransaction)
{
    // "Krank" Wednesday to Friday, and a day of the block cancelled before.
    const QString block = AddAbsenceBlock(kUser, kSick, QString(), false, day(3, 6), day(3, 8));
    // 5 March lies before the block's dates but carries its key, so it belongs to the block all
    // the same.
    const QString cancelled = SetAbsenceDay(kUser, kSick, block, day(3, 5));
    ASSERT_FALSE(cancelled.isEmpty());
    for (const TDateTime d : {day(3, 6), day(3, 7), day(3, 8)})
        ASSERT_FALSE(SetAbsenceDay(kUser, kSick, block, d).isEmpty());
    // Cancelled directly in the table, without the log or a recalculation, to show that the
    // deletion passes over a day that is cancelled already.
    exec(QStringLiteral("update absencedays set storniert = ? where absenceday_nr = ?"),
         {day(3, 1).toQDateTime(), cancelled});
    recalculated.clear();
    QStringList seen;
    // Notes the state at the moment of each call: the day, whether a transaction is open, and
    // whether the day is already free. "6 in free" means 6 March was recalculated after its row
    // had gone and before the commit.
    onRecalculate = [&](TDateTime d) {
        seen << QStringLiteral("%1 %2 %3")
                    .arg(DecodeDate(d).day)
                    .arg(KLDBMainConnection()->InTransaction() ? QStringLiteral("in") : QStringLiteral("outside"))
                    .arg(liveType(d).isEmpty() ? QStringLiteral("free") : liveType(d));
    };
    ASSERT_TRUE(DeleteAbsenceDaysOfBlock(block));
    // Every live day the block held, recalculated once it is gone and before the commit.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("6 in free"), QStringLiteral("7 in free"),
                                 QStringLiteral("8 in free")}));
    EXPECT_EQ(liveDays(), 0);

    // A recalculation that fails takes the deletion back with it.
    const QString other = AddAbsenceBlock(kUser, kSick, QString(), false, day(3, 11), day(3, 12));
    for (const TDateTime d : {day(3, 11), day(3, 12)})
        ASSERT_FALSE(SetAbsenceDay(kUser, kSick, other, d).isEmpty());
    // The 11th goes through and the 12th throws, so the deletion is half done when it fails.
    onRecalculate = [&](TDateTime d) {
        if (DecodeDate(d).day == 12)
            throw std::runtime_error("refused");
    };
    // The exception does not reach the caller; it is reported as false.
    EXPECT_FALSE(DeleteAbsenceDaysOfBlock(other));
    // Both days are back, including the 11th, whose recalculation had succeeded.
    EXPECT_EQ(liveDays(), 2);
    EXPECT_EQ(liveType(day(3, 11)), kSick);
    // The callback captures by reference and is taken out once it has done its work.
    onRecalculate = nullptr;
    EXPECT_FALSE(DeleteAbsenceBlock(QStringLiteral("x' or '1'='1")));
}

TEST_F(AbsencesDb, WithoutHooksTheDayIsStillWritten)
{
    // Every hook is empty now. The result of set is not needed: previousHooks still holds what was
    // there before the fixture, and TearDown restores that.
    WTAbsenceHooks().set(TWTAbsenceHooks{});
    // Even a vacation day is written, as there is no account to ask.
    EXPECT_FALSE(SetAbsenceDay(kUser, kVacation, QString(), day(7, 1)).isEmpty());
    EXPECT_EQ(liveDays(), 1);
}
