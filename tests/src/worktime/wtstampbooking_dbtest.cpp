// Booking and cancelling stamps on each server, with the default work models
// and holiday calendars as fixtures and the day-total recalculation recorded
// through its hook: pairing, the same-minute cancel, the late record, the
// attendance state and the duplicate check as of the stamp's own time, the
// closed day, and bad input that writes nothing.

#include "wtstampbooking.h"
#include "wtabsences.h"
#include "wtdaytotals.h"
#include "wtdefaultdata.h"
#include "wtemploymentcheck.h"
#include "wtmodels_testtables.h"
#include "wtrulelists.h"

#include "configuration.h"
#include "dbexec.h"
#include "kl_clock.h"
#include "kl_testmaindb.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"
#include "kltransaction.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// The week model of the fixture's employment. The default work models are created before the row
// that refers to it is inserted.
const QString k40Hours = QStringLiteral("{DB74F1CA-A4AA-4DB9-BFC6-1E4969BD1702}");
const QString kUser = QStringLiteral("{6A000000-0000-4000-8000-000000000001}");
// This user gets no row in employments, which is what makes a booking for it fail in
// BadInputWritesNothing.
const QString kUserNoEmployment = QStringLiteral("{6A000000-0000-4000-8000-000000000002}");
// Logged in by SetUp, so this key is expected wherever a stamp records who acted: creator_nr,
// lastchangeby_nr and storniertvon_nr.
const QString kAdmin = QStringLiteral("{6A000000-0000-4000-8000-000000000009}");
const QString kEmployment = QStringLiteral("{6B000000-0000-4000-8000-000000000001}");
// The stored form of "no key". An unpaired stamp and a stamp without a workplace hold this text,
// not NULL, so the tests compare with it instead of asking isNull().
const QString kEmpty = QString::fromUtf16(kWTEmptyKey);

// Thursday, 13 June 2024 is today; Wednesday the 12th yesterday.
TDateTime today(int h, int m, int s = 0)
{
    return EncodeDateTime(2024, 6, 13, h, m, s);
}
TDateTime yesterday(int h, int m, int s = 0)
{
    return EncodeDateTime(2024, 6, 12, h, m, s);
}

// One entry for each call of either recalculation hook, in the order of the calls. Tests clear the
// list to count only what follows.
struct RecalcCall {
    QString user;
    TDateTime day;
    // -1 marks a call of the plain hook, which gets no stamps; 0 would mean that an empty set of
    // stamps was handed on.
    int handedOn = -1;   // the stamps the booking handed on; -1 none
};

// Each test starts with the default rows, one employee with an employment, an administrator logged
// in and the clock standing at 09:00 on 13 June 2024. No day total is really computed: both hooks
// only record that they were called, so the tests can check which day was to be recalculated, and
// how often.
class WTStampBookingDb : public MainDbTest {
protected:
    void SetUp() override
    {
        // The date must stay the one that today() uses. The time matters as well:
        // GetLastTimestampState without a time answers as of 09:00, so stamps meant to count there
        // have to lie before it.
        clock = std::make_shared<FixedClock>(QDateTime(QDate(2024, 6, 13), QTime(9, 0), QTimeZone::systemTimeZone()));
        scopedClock = std::make_unique<ScopedClock>(clock);
        const QString key = QStringLiteral("WTStampBookingDb ") + clockKey();
        startFromTemplate(key);
        MainDbTest::SetUp();
        // A base set-up that skipped or failed leaves nothing to build on. TearDown still runs
        // after this return, which is why savedHooks is optional.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(buildThroughTemplate(key, [this] { return buildTables(); }));
        TKLCurrentUser admin;
        admin.userNr = kAdmin;
        KLSetCurrentUser(admin);
        WTRuleListsCreate();
        WTEmploymentCachesCreate();
        // The recorder replaces whatever recalculation is installed.
        TWTAbsenceHooks hooks = WTAbsenceHooks().get();
        // Kept before the two members are replaced, so that TearDown can put back what was
        // installed before the test.
        savedHooks = hooks;
        // The lambda holds a pointer to this fixture while the hooks are process-wide. It must be
        // uninstalled before the fixture is destroyed, or a later recalculation would write into a
        // dead object.
        hooks.recalculateWorktimetotal = [this](const QString &user, TDateTime day, bool) {
            recalcs.push_back({user, day});
            return QString();
        };
        // Called when the booking already holds the day's stamps. Their number is recorded, so a
        // test can tell this way of recalculating from the plain one.
        hooks.recalculateWorktimetotalFromStamps = [this](const QString &user, TDateTime day, bool,
                                                          const TWTKnownDayStamps &stamps) {
            recalcs.push_back({user, day, int(stamps.stamps.size())});
            return QString();
        };
        WTAbsenceHooks().set(hooks);
    }

    // The tables and the default rows of this fixture, with one employee.
    bool buildTables()
    {
        const QStringList failed = CreateWTModelTables(
            main, [this](const QString &t) { return WTModelColumnType(server(), dateTimeType(), t); });
        EXPECT_TRUE(failed.isEmpty()) << failed.join(u'\n').toStdString();
        // The table made with the model tables gives way to one that has monthtotalrequest_nr, the
        // column through which a day is tied to a month request and so becomes closed.
        exec(QStringLiteral("drop table worktimetotals"));
        createTable(QStringLiteral("worktimetotals"),
                    {QStringLiteral("worktimetotal_nr varchar(38) not null primary key"),
                     QStringLiteral("user_nr varchar(38)"), QStringLiteral("fromtime DT"),
                     QStringLiteral("monthtotalrequest_nr varchar(38)"), QStringLiteral("storniert DT")});
        createTable(QStringLiteral("monthtotalrequests"),
                    {QStringLiteral("monthtotalrequest_nr varchar(38) not null primary key"),
                     QStringLiteral("user_nr varchar(38)"), QStringLiteral("approvalstate int"),
                     QStringLiteral("date_begin DT"), QStringLiteral("date_end DT"),
                     QStringLiteral("date_accounted DT"), QStringLiteral("storniert DT")});
        createTable(QStringLiteral("users"),
                    {QStringLiteral("user_nr varchar(38) not null primary key"), QStringLiteral("firstname varchar(40)"),
                     QStringLiteral("lastname varchar(40)"), QStringLiteral("shortcut varchar(20)"),
                     QStringLiteral("nickname varchar(40)"), QStringLiteral("title varchar(20)"),
                     QStringLiteral("persnr int"), QStringLiteral("active int")});
        createTable(QStringLiteral("worktimestamps"), WTStampTableColumns());
        createTable(QStringLiteral("worktimestampslog"), WTStampLogTableColumns());
        CreateDefaultBreaktimerules(main, false);
        CreateDefaultOvertimerules(main, false);
        CreateDefaultWorkmodels(main);
        CreateDefaultHolidayTemplates(main);
        // The year has to cover the fixed clock's date; moving the clock to another year means
        // changing it here too.
        CreateDefaultHolidayCalendars(main, 2024);
        const QString calendar = WTDefaultHolidayCalendars().first().key;
        // The employment starts on 1 January 2024 and is given no end, so today and yesterday both
        // lie inside it. Site, department and short-work model are stored as the empty key.
        exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start, holidaycalendar_nr, "
                            "workmodelweek_nr, companysite_nr, department_nr, shortworkmodelweek_nr, employmenttype, "
                            "shiftmode, supervisormode) values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)"),
             {kEmployment, kUser, EncodeDate(2024, 1, 1).toQDateTime(), calendar, k40Hours, kEmpty, kEmpty, kEmpty});
        // The last name is needed later: the message of a refused cancel is checked for it.
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active) values (?, ?, ?, 1)"),
             {kUser, QStringLiteral("Erika"), QStringLiteral("Muster")});
        return !HasFailure();
    }

    void TearDown() override
    {
        // Empty when SetUp returned early; there is nothing to put back then, and setting default
        // hooks would wipe out the installed ones.
        if (savedHooks)
            WTAbsenceHooks().set(*savedHooks);
        KLSetCurrentUser(TKLCurrentUser());
        WTEmploymentCachesFree();
        WTRuleListsFree();
        scopedClock.reset();
        MainDbTest::TearDown();
    }

    // Books for kUser at the terminal, without workplace or comment and not as a manual entry. The
    // result is the new stamp's key. It is empty when no row was added, which covers both a
    // refused booking and a go that cancelled its come.
    QString book(TWTStampType type, TDateTime t, TWTStampMode mode = wtsmWorktime, const QString &pair = QString())
    {
        return CreateWorktimestamp(kUser, type, QString(), t, mode, wtsdTerminal, QString(), false, false, false,
                                   true, pair);
    }

    // A stored row, written past the booking (as an older program or import would).
    QString storeRow(TDateTime t, int type, int mode = 0, const QString &pair = QString())
    {
        // The counter is padded to twelve digits to fill the last group of the key: 1 becomes
        // 000000000001.
        const QString key = QStringLiteral("{6C000000-0000-4000-8000-%1}").arg(++counter, 12, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into worktimestamps (worktimestamp_nr, user_nr, stamptime, stamptype, stampmode, "
                            "worktimestamp_pair_nr) values (?, ?, ?, ?, ?, ?)"),
             {key, kUser, t.toQDateTime(), type, mode, pair});
        return key;
    }

    // The column name is put into the SQL text because a name cannot be bound as a parameter, so
    // pass literals only. A missing row gives an invalid QVariant, which answers isNull() with
    // true just as a NULL column does; assert first that the key is not empty.
    QVariant column(const QString &key, const QString &name)
    {
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select %1 from worktimestamps where worktimestamp_nr = :skey").arg(name),
            {{QStringLiteral("skey"), key}});
        q->First();
        return q->Eof() ? QVariant() : q->Fields(0).Value();
    }

    // Meant for select count(*), which gives exactly one row even on an empty table; hence no test
    // for the end of the data.
    int count(const QString &sql)
    {
        const auto q = KLDBOpenSQL(sql, false, main);
        q->First();
        return q->Fields(0).AsInteger();
    }

    // The day is compared exactly, so a hook call that passed a time of day along with the date
    // would not match.
    bool recalculated(TDateTime day) const
    {
        for (const RecalcCall &c : recalcs)
            if (c.user == kUser && c.day.days() == day.days())
                return true;
        return false;
    }

    // Kept by the fixture so that a test can move the time while it runs, as
    // TheLogRepeatsTheStoredStamp does.
    std::shared_ptr<FixedClock> clock;
    std::unique_ptr<ScopedClock> scopedClock;
    std::optional<TWTAbsenceHooks> savedHooks;
    std::vector<RecalcCall> recalcs;
    // Never set back within a test, so keys stay unique even after the rows were deleted.
    int counter = 0;
};

} // namespace

TEST_F(WTStampBookingDb, ComeAndGoShareThePairKeyAndAreLogged)
{
    const QString come = book(wtstIn, today(8, 0));
    ASSERT_FALSE(come.isEmpty());
    // A come opens a pair with its own key; the go that follows takes this key over.
    EXPECT_EQ(column(come, QStringLiteral("worktimestamp_pair_nr")).toString(), come);
    EXPECT_EQ(column(come, QStringLiteral("workplace_nr")).toString(), kEmpty);
    EXPECT_EQ(column(come, QStringLiteral("stampdevice")).toInt(), int(wtsdTerminal));
    EXPECT_EQ(column(come, QStringLiteral("creator_nr")).toString(), kAdmin);
    EXPECT_EQ(column(come, QStringLiteral("user_nr")).toString(), kUser);

    // The 700 milliseconds are there to be cut off: a given time is stored to the second, here as
    // 16:30:00.
    const QString go = book(wtstOut, EncodeDateTime(2024, 6, 13, 16, 30, 0, 700));
    ASSERT_FALSE(go.isEmpty());
    EXPECT_EQ(column(go, QStringLiteral("stamptime")).toDateTime(), today(16, 30).toQDateTime());
    EXPECT_EQ(column(go, QStringLiteral("worktimestamp_pair_nr")).toString(), come);
    EXPECT_TRUE(recalculated(EncodeDate(2024, 6, 13)));
    // A changemode of 0 marks the log line of a new stamp; a cancel writes 2.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestampslog where changemode = 0")), 2);

    // A second go without a come in between stays unpaired.
    const QString again = book(wtstOut, today(16, 35));
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(column(again, QStringLiteral("worktimestamp_pair_nr")).toString(), kEmpty);
    EXPECT_EQ(column(go, QStringLiteral("worktimestamp_pair_nr")).toString(), come);
}

// Each booking's log line repeats the stamp as stored: time, type, mode,
// manual flag and user, whether the time was given (to the second) or taken
// from the clock with its milliseconds.
TEST_F(WTStampBookingDb, TheLogRepeatsTheStoredStamp)
{
    struct Case {
        TWTStampType type;
        TDateTime time;   // 0: now
        TWTStampMode mode;
        bool manual;
    };
    // The times rise from case to case, with the third taken from the clock at 10:15:20.345. The
    // second carries 480 milliseconds, so a log line written from the time as given, and not as
    // stored, would differ from the row.
    const Case cases[] = {
        {wtstIn, today(7, 0), wtsmWorktime, false},
        {wtstOut, EncodeDateTime(2024, 6, 13, 9, 30, 15, 480), wtsmWorktime, true},
        {wtstIn, TDateTime(0), wtsmPause, false},
        {wtstOut, today(11, 0), wtsmPause, true},
    };
    clock->set(QDateTime(QDate(2024, 6, 13), QTime(10, 15, 20, 345), QTimeZone::systemTimeZone()));
    int booked = 0;
    for (const Case &c : cases) {
        // Called directly because book() has no parameter for the manual flag.
        const QString key = CreateWorktimestamp(kUser, c.type, QString(), c.time, c.mode, wtsdTerminal, QString(),
                                                false, c.manual, false, true);
        ASSERT_FALSE(key.isEmpty()) << booked;
        ++booked;
        // Log line and stamp are read in one row, so both times have passed through the same
        // server's date type. Comparing one of them with the time in the test would also measure
        // that type's rounding.
        const auto q = KLDBOpenSQLParams(
            QStringLiteral("select l.stamptime, s.stamptime, l.stamptype, l.stampmode, l.ismanualentry, l.user_nr "
                           "from worktimestampslog l inner join worktimestamps s on s.worktimestamp_nr = "
                           "l.worktimestamp_nr where l.worktimestamp_nr = :skey and l.changemode = 0"),
            {{QStringLiteral("skey"), key}});
        q->First();
        ASSERT_FALSE(q->Eof()) << booked;
        EXPECT_EQ(KLDBFieldAsDateTime(&q->Fields(0)).toQDateTime(), KLDBFieldAsDateTime(&q->Fields(1)).toQDateTime())
            << booked;
        EXPECT_EQ(q->Fields(2).AsInteger(), int(c.type)) << booked;
        EXPECT_EQ(q->Fields(3).AsInteger(), int(c.mode)) << booked;
        EXPECT_EQ(q->Fields(4).AsInteger(), c.manual ? 1 : 0) << booked;
        EXPECT_EQ(q->Fields(5).AsString(), kUser) << booked;
    }
    // Counted without a filter on changemode: four bookings leave four lines and nothing besides.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestampslog")), booked);
}

TEST_F(WTStampBookingDb, AGoBetweenComeAndItsGoTakesOverThePair)
{
    const QString come = book(wtstIn, today(8, 0));
    const QString go = book(wtstOut, today(12, 0));
    // The new go lies between the come at 08:00 and its go at 12:00. It is the nearer one and gets
    // the come's key, and the 12:00 go is set back to the empty key, so no pair ever has two goes.
    const QString earlier = book(wtstOut, today(11, 0));
    ASSERT_FALSE(earlier.isEmpty());
    EXPECT_EQ(column(earlier, QStringLiteral("worktimestamp_pair_nr")).toString(), come);
    EXPECT_EQ(column(go, QStringLiteral("worktimestamp_pair_nr")).toString(), kEmpty);
}

TEST_F(WTStampBookingDb, PairKeyOfOlderRowsAndGivenPairKeys)
{
    // A come without pair key: the go takes the come's own key.
    const QString old = storeRow(today(7, 0), 0, 0, QString());
    const QString go = book(wtstOut, today(7, 30));
    EXPECT_EQ(column(go, QStringLiteral("worktimestamp_pair_nr")).toString(), old);

    // A given pair key is used as it is, even in the come's minute.
    const QString pair = QStringLiteral("{6D000000-0000-4000-8000-000000000001}");
    const QString come = book(wtstIn, today(8, 0), wtsmWorktime, pair);
    // Without the pair key this go, 30 seconds after its come, would fall into the come's minute
    // and cancel it instead of being stored. The given key takes the place of the search for a
    // partner.
    const QString given = book(wtstOut, today(8, 0, 30), wtsmWorktime, pair);
    ASSERT_FALSE(given.isEmpty());
    EXPECT_EQ(column(given, QStringLiteral("worktimestamp_pair_nr")).toString(), pair);
    EXPECT_TRUE(column(come, QStringLiteral("storniert")).isNull());
}

// The calendar minute decides, not the distance: 08:00:10 and 08:00:50 are 40 seconds apart but
// share the minute 08:00. The go is not stored; the come is marked as cancelled and its row stays.
TEST_F(WTStampBookingDb, GoInTheMinuteOfItsComeCancelsTheCome)
{
    const QString come = book(wtstIn, today(8, 0, 10));
    ASSERT_FALSE(come.isEmpty());
    // Drops the entry made by the come, so that the count below shows a single recalculation for
    // the cancel.
    recalcs.clear();
    EXPECT_TRUE(book(wtstOut, today(8, 0, 50)).isEmpty());
    EXPECT_FALSE(column(come, QStringLiteral("storniert")).isNull());
    EXPECT_EQ(column(come, QStringLiteral("storniertvon_nr")).toString(), kAdmin);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestampslog where changemode = 2")), 1);
    ASSERT_EQ(recalcs.size(), 1u);
    EXPECT_TRUE(recalculated(EncodeDate(2024, 6, 13)));
    // The cancelled come no longer counts, and no other stamp is there to give a state.
    EXPECT_EQ(GetLastTimestampState(kUser), quint8(wtpsUnknown));
}

TEST_F(WTStampBookingDb, LateGoIsPairedWithItsOwnDaysCome)
{
    const QString come = storeRow(yesterday(8, 0), 0, 0, QString());
    // Gives the stored come its own key as pair key, as a booking would have done. storeRow makes
    // up the key itself, so it can only be set afterwards.
    exec(QStringLiteral("update worktimestamps set worktimestamp_pair_nr = ? where worktimestamp_nr = ?"),
         {come, come});
    // Today has a come of its own; the late go must not see it.
    book(wtstIn, today(8, 30));
    recalcs.clear();
    const QString go = book(wtstOut, yesterday(17, 0));
    ASSERT_FALSE(go.isEmpty());
    EXPECT_EQ(column(go, QStringLiteral("worktimestamp_pair_nr")).toString(), come);
    // Only the stamp's own day is recalculated; the day on which it was booked is left alone.
    ASSERT_EQ(recalcs.size(), 1u);
    EXPECT_TRUE(recalculated(EncodeDate(2024, 6, 12)));
    // The state is the one as of the given time: away at yesterday's go, present at noon between
    // come and go. Without a time it is read at the clock's 09:00, where today's come of 08:30
    // counts.
    EXPECT_EQ(GetLastTimestampState(kUser, yesterday(17, 0)), quint8(wtpsAway));
    EXPECT_EQ(GetLastTimestampState(kUser, yesterday(12, 0)), quint8(wtpsPresent));
    EXPECT_EQ(GetLastTimestampState(kUser), quint8(wtpsPresent));
}

// A booking that hands the day's stamps on pairs from them as from the
// database, keeps them what a read of the day would give, and has the day
// total computed from them.
TEST_F(WTStampBookingDb, StampsHandedOnStayWhatAReadOfTheDayGives)
{
    storeRow(yesterday(22, 0), 0, 0, QString());   // another day: not among them
    TWTKnownDayStamps known;
    // The day has no stamps yet, and the read still succeeds: an empty day is a valid start, not a
    // failure.
    ASSERT_TRUE(ReadKnownDayStamps(kUser, today(0, 0), 1, known));
    // The bookings share one set of stamps through the last argument. Each has to bring it up to
    // date, since the next one finds its partner in it.
    const auto bookKnown = [&](TWTStampType type, TDateTime t) {
        return CreateWorktimestamp(kUser, type, QString(), t, wtsmWorktime, wtsdTerminal, QString(), false, false,
                                   false, true, QString(), &known);
    };
    const QString come = bookKnown(wtstIn, today(8, 0));
    const QString go = bookKnown(wtstOut, today(12, 0));
    const QString earlier = bookKnown(wtstOut, today(11, 0));   // takes the pair over
    const QString again = bookKnown(wtstIn, today(12, 30));
    EXPECT_TRUE(bookKnown(wtstOut, today(12, 30, 40)).isEmpty());   // same minute: the come is cancelled
    ASSERT_FALSE(come.isEmpty() || go.isEmpty() || earlier.isEmpty() || again.isEmpty());
    EXPECT_EQ(column(earlier, QStringLiteral("worktimestamp_pair_nr")).toString(), come);
    EXPECT_EQ(column(go, QStringLiteral("worktimestamp_pair_nr")).toString(), kEmpty);
    EXPECT_FALSE(column(again, QStringLiteral("storniert")).isNull());

    TWTKnownDayStamps read;
    ASSERT_TRUE(ReadKnownDayStamps(kUser, today(0, 0), 1, read));
    // Turns the stamps into sorted lines of text, so two sets compare equal whatever order they
    // are held in, and a difference shows as readable rows.
    const auto rows = [](const TWTKnownDayStamps &k) {
        QStringList r;
        for (const TWTDayStamp &s : k.stamps)
            r << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(s.worktimestamp_nr, s.worktimestamp_pair_nr,
                          s.stamptime.toQDateTime().toString(QStringLiteral("hh:mm:ss")))
                     .arg(s.stamptype)
                     .arg(s.stampmode)
                     .arg(s.cancelled)
                     .arg(s.creator_nr);
        r.sort();
        return r;
    };
    EXPECT_EQ(rows(known), rows(read));
    // Come, both goes and the second come. The cancelled one stays in the set with its flag, and
    // the go that cancelled it never became a row.
    EXPECT_EQ(rows(read).size(), 4);
    // Each day total from the stamps handed on: 1, 2, 3 and 4 of them.
    std::vector<int> handedOn;
    // The stored row of yesterday called no hook, so the entries are exactly those of the five
    // bookings.
    for (const RecalcCall &c : recalcs)
        handedOn.push_back(c.handedOn);
    EXPECT_EQ(handedOn, (std::vector<int>{1, 2, 3, 4, -1})) << "the cancel recalculates as it always does";
}

TEST_F(WTStampBookingDb, AttendanceStateFollowsTheNewestStampOfTheDay)
{
    struct Case {
        int type;
        int mode;
        quint8 state;
    };
    // The mode decides together with the type: a come on a pause means break, a go from a pause
    // means away, and stamps of wtsmDienstgang give no known state in either direction.
    const Case cases[] = {
        {wtstIn, wtsmWorktime, wtpsPresent}, {wtstOut, wtsmWorktime, wtpsAway}, {wtstIn, wtsmPause, wtpsBreak},
        {wtstOut, wtsmPause, wtpsAway},      {wtstIn, wtsmDienstgang, wtpsUnknown},
        {wtstOut, wtsmDienstgang, wtpsUnknown},
    };
    int minute = 0;
    for (const Case &c : cases) {
        // Each case is the newest stamp so far; a later stamp is not yet made.
        const TDateTime t = today(7, ++minute);
        storeRow(t, c.type, c.mode);
        // 08:59 is already past for the clock but later than t, so counting it would mean that the
        // reference time was ignored.
        storeRow(today(8, 59), wtstIn, wtsmWorktime);   // after the reference time
        EXPECT_EQ(GetLastTimestampState(kUser, t), c.state) << c.type << " " << c.mode;
        // Takes away just the 08:59 row; the cases all lie before 08:00.
        exec(QStringLiteral("delete from worktimestamps where stamptime > ?"), {today(8, 0).toQDateTime()});
    }
    // Yesterday's open come does not count today; an empty user has no state.
    exec(QStringLiteral("delete from worktimestamps"));
    storeRow(yesterday(8, 0), wtstIn);
    // Five minutes past midnight the look back ends at the start of the day and does not reach
    // yesterday's come.
    EXPECT_EQ(GetLastTimestampState(kUser, today(0, 5)), quint8(wtpsUnknown));
    EXPECT_EQ(GetLastTimestampState(QString()), quint8(wtpsUnknown));
}

TEST_F(WTStampBookingDb, DuplicateIsTheSameTypeInTheSameMinute)
{
    struct Case {
        TDateTime stored;
        int type;
        bool cancelled;
        bool found;
    };
    // All are checked against a come at 10:15:59. The stamp at 10:15:00 is 59 seconds away and
    // counts as a duplicate; 10:16:00 is one second away and does not, because it is in another
    // minute. A go, or a cancelled come, in the same minute is none either.
    const Case cases[] = {
        {today(10, 15, 0), wtstIn, false, true},
        {today(10, 16, 0), wtstIn, false, false},
        {today(10, 14, 59), wtstIn, false, false},
        {today(10, 15, 30), wtstOut, false, false},
        {today(10, 15, 30), wtstIn, true, false},
    };
    for (const Case &c : cases) {
        const QString key = storeRow(c.stored, c.type);
        if (c.cancelled)
            exec(QStringLiteral("update worktimestamps set storniert = ? where worktimestamp_nr = ?"),
                 {today(10, 20).toQDateTime(), key});
        EXPECT_EQ(FindDuplicateTimestamp(kUser, wtstIn, today(10, 15, 59)), c.found) << counter;
        // Each case must see its own row alone. The counter goes on rising and so names the case
        // in a failure message.
        exec(QStringLiteral("delete from worktimestamps"));
    }
}

TEST_F(WTStampBookingDb, AClosedDayTakesNoStampAndRefusesTheCancel)
{
    const QString request = QStringLiteral("{6E000000-0000-4000-8000-000000000001}");
    // The request is given no dates: what closes the day is the day total below, which names this
    // request.
    exec(QStringLiteral("insert into monthtotalrequests (monthtotalrequest_nr, user_nr, approvalstate) "
                        "values (?, ?, 1)"),
         {request, kUser});
    exec(QStringLiteral("insert into worktimetotals (worktimetotal_nr, user_nr, fromtime, monthtotalrequest_nr) "
                        "values (?, ?, ?, ?)"),
         {QStringLiteral("{6E000000-0000-4000-8000-000000000002}"), kUser, yesterday(8, 0).toQDateTime(), request});
    // Asked for midnight while the total begins at 08:00, so it is found by its day. Asserted
    // because the rest of the test means nothing on an open day.
    ASSERT_TRUE(IsWorktimetotalDayClosed(kUser, yesterday(0, 0)));
    EXPECT_FALSE(IsWorktimetotalDayClosed(kUser, today(0, 0)));

    // A booking on the closed day writes nothing (the terminal's road: no message).
    EXPECT_TRUE(book(wtstIn, yesterday(8, 0)).isEmpty());
    EXPECT_EQ(KLDBOpenSQLValue(QStringLiteral("select count(*) from worktimestamps"), TVariant(-1)).toInt(), 0);
    EXPECT_TRUE(notifier->messages.isEmpty());

    // A stamp the day held before it was closed is not cancelled.
    const QString come = storeRow(yesterday(8, 0), wtstIn);
    EXPECT_FALSE(CancelWorktimestamp(come, true));
    EXPECT_TRUE(column(come, QStringLiteral("storniert")).isNull());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Löschen nicht möglich"));
    // The message names the day of the stamp, not today.
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("12.06.2024")));
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("Muster")));

    // An open day: cancelled once; the second cancel changes nothing.
    const QString other = book(wtstIn, today(8, 0));
    EXPECT_TRUE(CancelWorktimestamp(other, false));
    const QVariant first = column(other, QStringLiteral("storniert"));
    // The stamp is already cancelled, so the second call reports false and the time of the first
    // cancel stays.
    EXPECT_FALSE(CancelWorktimestamp(other, false));
    EXPECT_EQ(column(other, QStringLiteral("storniert")), first);
}

TEST_F(WTStampBookingDb, BadInputWritesNothing)
{
    // Nobody is logged in, so the empty user key below has no session user that could stand in for
    // it.
    KLSetCurrentUser(TKLCurrentUser());
    EXPECT_TRUE(CreateWorktimestamp(QString(), wtstIn, QString(), today(8, 0), wtsmWorktime, wtsdTerminal, QString(),
                                    false, false, false, true)
                    .isEmpty());
    EXPECT_TRUE(CreateWorktimestamp(QStringLiteral("x' or '1'='1"), wtstIn, QString(), today(8, 0), wtsmWorktime,
                                    wtsdTerminal, QString(), false, false, false, true)
                    .isEmpty());
    // 08:00 without a date is a third of a day, not 0; only 0 stands for now, so this must be
    // refused rather than booked on some early date.
    EXPECT_TRUE(book(wtstIn, EncodeTime(8, 0, 0)).isEmpty());    // a bare time of day
    EXPECT_TRUE(CreateWorktimestamp(kUserNoEmployment, wtstIn, QString(), today(8, 0), wtsmWorktime, wtsdTerminal,
                                    QString(), false, false, false, true)
                    .isEmpty());
    // The user and the time are good here; a workplace that is no key is enough to refuse the
    // booking.
    EXPECT_TRUE(CreateWorktimestamp(kUser, wtstIn, QStringLiteral("no key"), today(8, 0), wtsmWorktime,
                                    wtsdTerminal, QString(), false, false, false, true)
                    .isEmpty());
    EXPECT_FALSE(FindDuplicateTimestamp(QString(), wtstIn, today(8, 0)));
    EXPECT_FALSE(FindDuplicateTimestamp(kUser, wtstIn, EncodeTime(8, 0, 0)));
    // A malformed key gives the unknown state, the same answer as for a day without stamps, and no
    // exception.
    EXPECT_EQ(GetLastTimestampState(QStringLiteral("{bad"), today(8, 0)), quint8(wtpsUnknown));
    EXPECT_FALSE(CancelWorktimestamp(QString(), false));
    EXPECT_FALSE(CancelWorktimestamp(QStringLiteral("x'; delete from worktimestamps; --"), false));
    // One count at the end covers all the calls above, so none of them may be expected to store a
    // row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps")), 0);
    EXPECT_TRUE(recalcs.empty());
}

TEST_F(WTStampBookingDb, DurationFollowsTheUsersDisplaySetting)
{
    TConfiguration *cfg = KLConfiguration();
    ASSERT_NE(cfg, nullptr);
    // The configuration is shared by the process, so its values are put back at the end. The
    // checks in between are expectations, which let the test run on to those lines when one fails.
    const auto savedMode = cfg->WTDurationdisplaymode;
    const int savedDigits = cfg->WTDurationdisplayDigits;
    cfg->WTDurationdisplaymode = wtddmDecimal;
    cfg->WTDurationdisplayDigits = 2;
    // The digits are an upper limit: with 2 allowed, 7.5 is shown as 7,5 and not as 7,50.
    EXPECT_EQ(FormatDuration(7.5), QStringLiteral("7,5"));
    cfg->WTDurationdisplaymode = wtddmTime;
    EXPECT_EQ(FormatDuration(7.5), QStringLiteral("7:30"));
    cfg->WTDurationdisplaymode = savedMode;
    cfg->WTDurationdisplayDigits = savedDigits;
}

// One read of the day gives the booking every answer: the day's stamps with
// the cancelled ones, oldest first, and over them the same attendance state
// and duplicate answer as the questions that read for themselves.
TEST_F(WTStampBookingDb, OneReadOfTheDayAnswersLikeTheSingleQuestions)
{
    storeRow(yesterday(23, 59, 59), wtstIn);
    storeRow(today(8, 0), wtstIn);
    storeRow(today(12, 0, 30), wtstIn, wtsmPause);
    const QString cancelled = storeRow(today(12, 30), wtstOut, wtsmPause);
    exec(QStringLiteral("update worktimestamps set storniert = ? where worktimestamp_nr = ?"),
         {today(12, 31).toQDateTime(), cancelled});
    storeRow(today(12, 45), wtstOut, wtsmPause);
    storeRow(today(16, 0), wtstOut);
    storeRow(today(16, 0), wtstIn);   // at the same time the come counts as the newer
    // Selected by time, which is enough because only one stamp lies at 08:00.
    exec(QStringLiteral("update worktimestamps set stampdevice = ? where stamptime = ?"),
         {int(wtsdTerminal), today(8, 0).toQDateTime()});

    TWTDayStamps stamps;
    // Any time of the day will do: asked for 10:00, the read still begins at midnight and includes
    // the stamp of 08:00.
    ASSERT_TRUE(ReadDayStamps(kUser, today(10, 0), 1, stamps));
    // 08:00, 12:00:30, the cancelled 12:30, 12:45 and two at 16:00; yesterday's stamp, one second
    // before midnight, is left out.
    ASSERT_EQ(stamps.size(), 6u);
    for (size_t i = 1; i < stamps.size(); ++i)
        EXPECT_LE(stamps[i - 1].stamptime.days(), stamps[i].stamptime.days()) << i;
    EXPECT_EQ(stamps.front().stamptime.toQDateTime(), today(8, 0).toQDateTime());
    EXPECT_EQ(stamps.front().stampdevice, int(wtsdTerminal));
    int cancelledSeen = 0;
    for (const TWTDayStamp &s : stamps)
        cancelledSeen += s.cancelled ? 1 : 0;
    EXPECT_EQ(cancelledSeen, 1);

    // The times lie before, on and after the stamps. 12:35 follows the cancelled go of 12:30, so
    // the state there must still come from the pause begun at 12:00:30.
    const TDateTime references[] = {today(0, 0),   today(7, 59, 59), today(8, 0),     today(8, 0, 30),
                                    today(12, 0, 30), today(12, 35),  today(12, 45),  today(15, 59, 59),
                                    today(16, 0),  today(23, 59, 59)};
    for (const TDateTime t : references) {
        EXPECT_EQ(LastTimestampStateOf(stamps, t), GetLastTimestampState(kUser, t)) << t.toQDateTime().toString(Qt::ISODate).toStdString();
        for (const TWTStampType type : {wtstIn, wtstOut})
            EXPECT_EQ(HasDuplicateTimestamp(stamps, type, t), FindDuplicateTimestamp(kUser, type, t))
                << t.toQDateTime().toString(Qt::ISODate).toStdString() << " " << int(type);
    }
    // The loop only shows that both ways agree; these two lines pin down the answers themselves.
    EXPECT_EQ(LastTimestampStateOf(stamps, today(16, 0)), quint8(wtpsPresent));
    EXPECT_TRUE(HasDuplicateTimestamp(stamps, wtstIn, today(8, 0, 59)));

    // Two days reach into the next one; a key that is no GUID reads nothing.
    storeRow(EncodeDateTime(2024, 6, 14, 0, 0, 1, 0), wtstIn);
    // From noon of the 12th two days cover the 12th and the 13th: yesterday's stamp and today's
    // six make seven. The stamp one second into the 14th is outside.
    ASSERT_TRUE(ReadDayStamps(kUser, yesterday(12, 0), 2, stamps));
    EXPECT_EQ(stamps.size(), 7u);
    EXPECT_EQ(stamps.front().stamptime.toQDateTime(), yesterday(23, 59, 59).toQDateTime());
    EXPECT_FALSE(ReadDayStamps(QStringLiteral("{6A000000' or '1'='1}"), today(10, 0), 1, stamps));
    // A refused read also empties the list, so the seven stamps of the read before cannot be taken
    // for its result.
    EXPECT_TRUE(stamps.empty());
}

// A stamp without a comment and one with a comment (quotes and all) store
// the same time, keys and numbers; only the comment differs.
TEST_F(WTStampBookingDb, StampsWithAndWithoutCommentStoreTheSameRow)
{
    // The quote, the %1 and the question mark each have a meaning in SQL text, in QString::arg or
    // as a placeholder; the comment must come back with all of them unchanged.
    const QString comment = QStringLiteral("Arzt 'Dr. Müller' %1 ?");
    const QString plain = CreateWorktimestamp(kUser, wtstIn, QString(), today(8, 0, 15), wtsmWorktime, wtsdTerminal,
                                              QString(), false, false, false, false);
    // Booked on the day before at the same time of day, so the two comes do not meet on one day.
    const QString noted = CreateWorktimestamp(kUser, wtstIn, QString(), yesterday(8, 0, 15), wtsmWorktime,
                                              wtsdTerminal, comment, false, true, false, false);
    ASSERT_FALSE(plain.isEmpty());
    ASSERT_FALSE(noted.isEmpty());
    EXPECT_EQ(column(plain, QStringLiteral("stamptime")).toDateTime(), today(8, 0, 15).toQDateTime());
    EXPECT_EQ(column(noted, QStringLiteral("stamptime")).toDateTime(), yesterday(8, 0, 15).toQDateTime());
    // No comment is stored as NULL, not as an empty text.
    EXPECT_TRUE(column(plain, QStringLiteral("comment")).isNull());
    EXPECT_EQ(column(noted, QStringLiteral("comment")).toString(), comment);
    EXPECT_EQ(column(plain, QStringLiteral("ismanualentry")).toInt(), 0);
    EXPECT_EQ(column(noted, QStringLiteral("ismanualentry")).toInt(), 1);
    for (const QString &key : {plain, noted}) {
        // Both are comes, so each carries its own key as pair key.
        EXPECT_EQ(column(key, QStringLiteral("worktimestamp_pair_nr")).toString(), key);
        EXPECT_EQ(column(key, QStringLiteral("workplace_nr")).toString(), kEmpty);
        EXPECT_EQ(column(key, QStringLiteral("creator_nr")).toString(), kAdmin);
        EXPECT_EQ(column(key, QStringLiteral("lastchangeby_nr")).toString(), kAdmin);
        EXPECT_EQ(column(key, QStringLiteral("stampdevice")).toInt(), int(wtsdTerminal));
        EXPECT_FALSE(column(key, QStringLiteral("date_created")).isNull());
    }
}

// A booking is stored whole or not at all: when the day total's recalculation
// fails after the stamp's row was written, neither the row nor its log row
// stays behind, and the failure reaches the caller.
TEST_F(WTStampBookingDb, ARecalculationThatFailsTakesTheStampBackWithIt)
{
    const QString come = book(wtstIn, today(8, 0));
    ASSERT_FALSE(come.isEmpty());
    // Starts from the hooks in place and changes only the plain one, the one a booking without
    // handed-on stamps calls. TearDown puts the saved hooks back over it.
    TWTAbsenceHooks hooks = WTAbsenceHooks().get();
    hooks.recalculateWorktimetotal = [](const QString &, TDateTime, bool) -> QString {
        throw Exception(QStringLiteral("recalculation failed"));
    };
    WTAbsenceHooks().set(hooks);
    EXPECT_THROW(book(wtstOut, today(16, 30)), Exception);
    // By the time the exception reaches the caller the transaction must be gone, or the counts
    // below would still run inside it.
    EXPECT_FALSE(main->InTransaction());
    // The one row and the one log line are those of the come, which was stored whole before the
    // failing hook was set.
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestampslog")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps where stamptype = 1")), 0);
}

// Inside a transaction of the caller's (the card-reader service books each
// record in one) the booking joins it: nothing is committed before the caller
// commits, and the caller's rollback takes the stamp back.
TEST_F(WTStampBookingDb, ABookingJoinsTheTransactionItIsCalledIn)
{
    {
        // Not committed on purpose: leaving the block destroys the transaction and rolls it back,
        // and the stamp must go with it.
        TKLTransaction outer(*main);
        ASSERT_FALSE(book(wtstIn, today(8, 0)).isEmpty());
        // Had the booking committed on its own, the transaction would be over here; had it failed
        // inside, it would be marked for rollback only.
        EXPECT_TRUE(main->InTransaction());
        EXPECT_FALSE(main->RollbackOnly());
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestampslog")), 0);
    TKLTransaction outer(*main);
    // The same come at the same time is booked again without being in the way of itself, since the
    // first one was rolled back.
    const QString come = book(wtstIn, today(8, 0));
    ASSERT_FALSE(come.isEmpty());
    outer.commit();
    EXPECT_EQ(column(come, QStringLiteral("worktimestamp_pair_nr")).toString(), come);
}
