// Stamps read from worktimestamps on each server (span of whole days,
// cancelled rows skipped, seconds dropped, the signed-in user for an empty
// user, refusal of a key that is not a key) and the stamp change log.

#include "wtstamplist.h"

#include "dbexec.h"
#include "kl_clock.h"
#include "kl_testmaindb.h"
#include "wtmodels_testtables.h"
#include "kladquery.h"
#include "configuration.h"
#include "klcurrentuser.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

const QString kStampListUser = QStringLiteral("{5A000000-0000-4000-8000-000000000001}");
const QString kOther = QStringLiteral("{5A000000-0000-4000-8000-000000000002}");

// A time in March 2024, the month of the pinned clock, so that a test names just day and time of
// day.
TDateTime stampListAt(int day, int h, int m, int s = 0)
{
    return EncodeDateTime(2024, 3, day, h, m, s);
}

// Creates the two stamp tables, signs in kStampListUser and pins the clock before each test body
// runs.
class StampListDb : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here. Without the check the tables would be created with no usable
        // database.
        if (IsSkipped() || HasFatalFailure())
            return;
        createTable(QStringLiteral("worktimestamps"), WTStampTableColumns());
        createTable(QStringLiteral("worktimestampslog"), WTStampLogTableColumns());
        TKLCurrentUser user;
        user.userNr = kStampListUser;
        KLSetCurrentUser(user);
    }

    // Inserts a row directly, bypassing the booking code, and returns its key. The time goes in
    // with its seconds, which lets the tests see what the read does with them.
    QString stamp(const QString &user, TDateTime t, int type, int mode = 0, const QString &pair = QString(),
                  bool manual = false)
    {
        // The counter is padded to twelve digits to keep the key in GUID form: the first stamp
        // ends in 000000000001.
        const QString key = QStringLiteral("{5B000000-0000-4000-8000-%1}").arg(++counter, 12, 10, QLatin1Char('0'));
        exec(QStringLiteral("insert into worktimestamps (worktimestamp_nr, user_nr, stamptime, stamptype, stampmode, "
                            "ismanualentry, worktimestamp_pair_nr) values (?, ?, ?, ?, ?, ?, ?)"),
             {key, user, t.toQDateTime(), type, mode, manual ? 1 : 0, pair});
        return key;
    }

    // Declared before scopedClock, which is initialised from it; members are built in the order of
    // their declaration.
    std::shared_ptr<FixedClock> clock =
        std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 14), QTime(15, 0), QTimeZone::systemTimeZone()));
    ScopedClock scopedClock{clock};
    int counter = 0;
};

} // namespace

TEST_F(StampListDb, ReadsTheLiveStampsOfTheSpanCutToTheMinute)
{
    const QString pair = QStringLiteral("{5C000000-0000-4000-8000-000000000001}");
    stamp(kStampListUser, stampListAt(12, 7, 0), 0);                        // day before the span
    // 59 seconds past the minute, and the go is one second past 16:30. The raw distance is 509
    // minutes and 2 seconds, but with the seconds dropped on both sides it is 510.
    const QString come = stamp(kStampListUser, stampListAt(13, 8, 0, 59), 0, 0, pair, true);
    stamp(kStampListUser, stampListAt(13, 16, 30, 1), 1, 0, pair);
    const QString cancelled = stamp(kStampListUser, stampListAt(13, 17, 0), 0);
    // A time in storniert marks the row as cancelled. It stays in the table, so the read itself
    // has to leave it out.
    exec(QStringLiteral("update worktimestamps set storniert = ? where worktimestamp_nr = ?"),
         {stampListAt(13, 18, 0).toQDateTime(), cancelled});
    stamp(kOther, stampListAt(13, 9, 0), 0);                        // another employee
    stamp(kStampListUser, stampListAt(15, 9, 0), 0);                         // day after the span

    TWTWorktimestamps list;
    // The end is given as noon, yet the go of 16:30 must still be found: the span is widened to
    // whole days, and date_end keeps the bare date.
    ASSERT_TRUE(list.ReadFromDatabase(kStampListUser, EncodeDate(2024, 3, 13), stampListAt(13, 12, 0), false, false));
    ASSERT_EQ(list.Worktimestamps.size(), 2u);
    EXPECT_EQ(list.Worktimestamps[0]->worktimestamp_nr, come);
    EXPECT_DOUBLE_EQ(list.Worktimestamps[0]->stamptime, stampListAt(13, 8, 0));
    EXPECT_TRUE(list.Worktimestamps[0]->ismanualentry);
    EXPECT_DOUBLE_EQ(list.Worktimestamps[1]->stamptime, stampListAt(13, 16, 30));
    EXPECT_DOUBLE_EQ(list.date_end, EncodeDate(2024, 3, 13));
    ASSERT_EQ(list.WorktimestampPairs.size(), 1u);
    EXPECT_EQ(list.WorktimestampPairs[0]->minutes, 510);
    EXPECT_TRUE(list.WorktimestampPairs[0]->hasmanualentries);
    EXPECT_EQ(list.WorktimestampPairs[0]->worktimestamp_pair_nr, pair);
    EXPECT_EQ(list.TotalMinutes(), 510);

    // The month form and the reread see the same stamps of that span.
    ASSERT_TRUE(list.ReadFromDatabase(kStampListUser, 2024, 3, false));
    // The whole month adds the stamps of the 12th and the 15th to the two of the 13th. The
    // cancelled row and the other employee's row stay out.
    EXPECT_EQ(list.Worktimestamps.size(), 4u);
    // Takes no arguments, so it has to repeat the user and span of the last read.
    ASSERT_TRUE(list.RereadFromDatabase());
    EXPECT_EQ(list.Worktimestamps.size(), 4u);
}

TEST_F(StampListDb, EmptyUserIsTheSignedInUserAndABadKeyReadsNothing)
{
    stamp(kStampListUser, stampListAt(14, 8, 0), 0);
    TWTWorktimestamps list;
    // An empty user is replaced by the signed-in one, and user_nr then holds the key actually
    // used.
    ASSERT_TRUE(list.ReadFromDatabase(QString(), EncodeDate(2024, 3, 14), EncodeDate(2024, 3, 14), false, false));
    EXPECT_EQ(list.user_nr, kStampListUser);
    ASSERT_EQ(list.Worktimestamps.size(), 1u);
    // Today's open come runs to now.
    ASSERT_EQ(list.WorktimestampPairs.size(), 1u);
    EXPECT_TRUE(list.WorktimestampPairs[0]->iscurrenttimestamp);
    // From 08:00 to the pinned 15:00 is 420 minutes.
    EXPECT_EQ(list.TotalMinutes(), 420);

    // The user text is not a key, so the read returns false and leaves the earlier result in
    // place.
    EXPECT_FALSE(list.ReadFromDatabase(QStringLiteral("x' or '1'='1"), EncodeDate(2024, 3, 14),
                                       EncodeDate(2024, 3, 14), false, false));
    EXPECT_EQ(list.Worktimestamps.size(), 1u);   // unchanged
}

TEST_F(StampListDb, StampLogRecordsTheStampsValues)
{
    const QString key = stamp(kStampListUser, stampListAt(13, 8, 0), 1, 1, QString(), true);
    QString logKey;
    // The result says whether the entry was written, and logKey receives the key of the new log
    // row, used below to fetch it.
    ASSERT_TRUE(WriteWorktimestampLog(key, 2, logKey));
    ASSERT_FALSE(logKey.isEmpty());
    const auto q = KLDBOpenSQLParams(
        QStringLiteral("select * from worktimestampslog where worktimestampslog_nr = :k"),
        {{QStringLiteral("k"), logKey}});
    q->First();
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldByName(QStringLiteral("worktimestamp_nr")).AsString(), key);
    EXPECT_EQ(q->FieldByName(QStringLiteral("user_nr")).AsString(), kStampListUser);
    EXPECT_EQ(q->FieldByName(QStringLiteral("changemode")).AsInteger(), 2);
    EXPECT_EQ(q->FieldByName(QStringLiteral("stamptype")).AsInteger(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("stampmode")).AsInteger(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("ismanualentry")).AsInteger(), 1);
    // The creator is the signed-in user. Here that is also the owner of the stamp, so both columns
    // hold the same key.
    EXPECT_EQ(q->FieldByName(QStringLiteral("creator_nr")).AsString(), kStampListUser);
    // Times are fractions of a day, so 1e-8 allows just under one millisecond of rounding in the
    // database.
    EXPECT_NEAR(KLDBFieldAsDateTime(&q->FieldByName(QStringLiteral("stamptime"))), stampListAt(13, 8, 0), 1e-8);

    // Nothing for an empty, a malformed or an unknown key.
    for (const QString &bad : {QString(), QStringLiteral("x'); drop table worktimestamps; --"),
                               QStringLiteral("{5B000000-0000-4000-8000-999999999999}")})
        EXPECT_TRUE(WriteWorktimestampLog(bad, 0).isEmpty()) << bad.toStdString();
    // The one row is the entry written above; the three refused keys added none.
    EXPECT_EQ(KLDBOpenSQLValue(QStringLiteral("select count(*) from worktimestampslog"), TVariant(0)).toInt(), 1);
}


TEST_F(StampListDb, PairTextInHoursFollowsTheUsersDisplaySetting)
{
    // Two come and go pairs, one of work and, nested in it, one with mode 1, a break. The pairing
    // keeps the modes apart, so the work pair runs through from 08:00 to 16:30.
    stamp(kStampListUser, stampListAt(13, 8, 0), 0);
    stamp(kStampListUser, stampListAt(13, 12, 0), 0, 1);
    stamp(kStampListUser, stampListAt(13, 12, 30), 1, 1);
    stamp(kStampListUser, stampListAt(13, 16, 30), 1);
    ASSERT_NE(KLConfiguration(), nullptr);
    // The setting is read when the text is made, so the same list gives 8,500 h now and 510 min
    // after the switch, without another read.
    KLConfiguration()->WTDurationdisplaymode = wtddmDecimal;
    TWTWorktimestamps list;
    ASSERT_TRUE(list.ReadFromDatabase(kStampListUser, 2024, false));
    EXPECT_EQ(list.GeneratePairsText(false),
              QStringLiteral("  08:00 - 16:30 ( 8,500 h)\r\n  12:00 - 12:30 (Pause 0,500 h)"));
    KLConfiguration()->WTDurationdisplaymode = wtddmTime;
    EXPECT_EQ(list.GeneratePairsText(false),
              QStringLiteral("  08:00 - 16:30 ( 510 min)\r\n  12:00 - 12:30 (Pause 30 min)"));
}

TEST_F(StampListDb, StampsWithoutEmploymentAreFlaggedAndAReadDuringTheReadIsRefused)
{
    stamp(kStampListUser, stampListAt(13, 8, 0), 0);
    stamp(kStampListUser, stampListAt(13, 12, 0), 1);
    stamp(kStampListUser, stampListAt(14, 8, 0), 0);
    stamp(kStampListUser, stampListAt(14, 12, 0), 1);

    TWTWorktimestamps list;
    int nestedReads = 0;
    // Starts as true so that the false expected below can only come from the nested read having
    // run and been refused.
    bool nestedResult = true;
    TWTStampListHooks hooks;
    // Employed from 14 March on; the question also tries to read the list again.
    hooks.hasEmploymentAt = [&](const QString &user, TDateTime t) {
        EXPECT_EQ(user, kStampListUser);
        // Only the first question tries the nested read; the later ones just answer.
        if (nestedReads++ == 0) {
            EXPECT_TRUE(list.IsReading());
            nestedResult = list.ReadFromDatabase(kStampListUser, 2024, false);
        }
        return t >= EncodeDate(2024, 3, 14);
    };
    // set returns the hooks that were in force. They are put back before the first assertion,
    // because the lambda refers to locals of this test and a failed ASSERT would leave at once.
    const TWTStampListHooks previous = WTStampListHooks().set(hooks);
    const bool read = list.ReadFromDatabase(kStampListUser, 2024, 3, false);
    WTStampListHooks().set(previous);

    ASSERT_TRUE(read);
    EXPECT_FALSE(nestedResult);
    EXPECT_FALSE(list.IsReading());
    // One pair for each day. The 13th lies before the employment and is flagged, while the 14th,
    // its first day, is not.
    ASSERT_EQ(list.WorktimestampPairs.size(), 2u);
    EXPECT_TRUE(list.WorktimestampPairs[0]->hasnoemployment);
    EXPECT_FALSE(list.WorktimestampPairs[1]->hasnoemployment);
}
