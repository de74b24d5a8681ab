// The built-in user rows, values of the newest system row and the start-up
// status line, on every test server.
#include "dbbuiltin.h"
#include "db_testtext.h"

#include "dbexec.h"
#include "fileutil.h"
#include "kl_clock.h"
#include "kl_testdb.h"
#include "kl_testdbparams.h"
#include "kl_testsupport.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klpassword.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;
using kl::test::str;
using kl::test::TestServer;

namespace {

// The key of the row KLDBEnsureAdminUser has to write. The tests find the row by this key and not
// by its shortcut, since other rows also carry the shortcut KLADMIN.
const QString kAdminKey = QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}");
// The key of the row KLDBEnsureNoneUser has to append. The remaining three keys belong to rows the
// tests add themselves; they must differ from one another because user_nr is the primary key.
const QString kNoneKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kOtherKey = QStringLiteral("{0B6F4E8C-7C2D-4E61-9E0A-2D3C4B5A6978}");
const QString kCancelledKey = QStringLiteral("{5E1C9A7B-3D2F-4A6E-8B0C-1F2E3D4C5B6A}");
const QString kThirdKey = QStringLiteral("{9A8B7C6D-5E4F-4321-8765-0FEDCBA98765}");

// Each test: its own database with minimal users and system tables, a
// connection of the suite to it, a recording notifier, a pinned clock
// (Sunday 10 March 2024, 12:00 UTC = 13:00 in Berlin) and a debug-output sink.
class BuiltinTest : public kl::test::SuiteDbTest {
protected:
    void SetUp() override
    {
        // The base class comes first because it may skip the test or fail. In both cases the sink
        // below is not installed.
        SuiteDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The sink captures this, so it must be gone before the fixture object is destroyed.
        // TearDown puts back the sink returned here.
        previousSink = SetDebugOutSink([this](const QString &line) { debugLines << line; });
    }

    void TearDown() override
    {
        // Done before the base class tears down, so lines written during that step no longer land
        // in debugLines.
        SetDebugOutSink(previousSink);
        SuiteDbTest::TearDown();
    }

    QString dateTimeType() const
    {
        // The result goes straight into the create table texts as the type of lastchange and
        // storniert. PostgreSQL and Firebird share the default branch.
        switch (server()) {
        case TestServer::SQLite:
            return QStringLiteral("DATETIME");
        case TestServer::MariaDB:
            return QStringLiteral("datetime");
        default:
            return QStringLiteral("timestamp");
        }
    }

    // A statement through the suite's execute core; fails the test when it fails.
    void exec(const QString &sql, const QVariantList &values = {})
    {
        // An exception becomes a recorded failure with the statement's text, and the test runs on.
        // A failed set-up statement therefore shows up first, followed by the checks that depended
        // on it.
        try {
            KLDBExecSQLParamsAdc(adc.get(), sql, values);
        } catch (const std::exception &e) {
            ADD_FAILURE() << str(sql) << ": " << e.what();
        }
    }

    // Passing false leaves out the password column, which is how a test makes the insert of the
    // admin row fail while counting and cancelling still work.
    void createUsers(bool withPassword = true)
    {
        // The type fills %1 in two places, lastchange and storniert, and %2 takes the optional
        // column. With a password the text ends in "storniert datetime, {id password}
        // varchar(80))" on MariaDB.
        const QString dt = dateTimeType();
        exec(QStringLiteral("create table users (user_nr varchar(38) not null primary key, active integer, "
                            "{id admin} integer, lastchange %1, shortcut varchar(20), lastname varchar(50), "
                            "storniert %1%2)")
                 .arg(dt, withPassword ? QStringLiteral(", {id password} varchar(80)") : QString()));
    }

    // lastchange is not in the column list and stays NULL. A test can therefore tell a row the
    // code under test has stamped from one it left alone. A cancelled row gets a fixed date in
    // 2020, far from the pinned clock.
    void addUser(const QString &key, const QString &shortcut, bool cancelled)
    {
        exec(QStringLiteral("insert into users (user_nr, active, {id admin}, shortcut, lastname, storniert) "
                            "values (?, 1, 0, ?, ?, %1)")
                 .arg(cancelled ? QStringLiteral("{dt 2020-01-02 03:04:05}") : QStringLiteral("null")),
             {key, shortcut, QStringLiteral("Muster")});
    }

    void createSystem()
    {
        // patchlevel decides which row is the newest. serverip and usepassword give one text and
        // one integer column, so that reading can be checked against defaults of both kinds.
        exec(QStringLiteral("create table {id system} (system_nr varchar(38) not null primary key, "
                            "patchlevel integer, serverip varchar(50), usepassword integer)"));
    }

    // Opens a fresh query on each call, so a test sees the row as it is now and not as an earlier
    // query read it. A missing key gives an empty result, which is why tests check RecordCount
    // before they read fields.
    std::unique_ptr<TKLADQuery> userRow(const QString &key)
    {
        return KLDBOpenSQLAdc(adc.get(), QStringLiteral("select * from users where user_nr = '%1'").arg(key), false);
    }

    int userCount()
    {
        // The default of -1 can't be a row count, so an answer of 0 means that the count ran and
        // found an empty table.
        return KLDBOpenSQLValueAdc(adc.get(), QStringLiteral("select count(*) from users"), TVariant(-1), false)
            .toInt();
    }

    // No line that went to the user, the debug output or the log holds the text.
    void expectNowhere(const QString &secret)
    {
        // Each string contains the empty text, so an empty secret would make the loops below
        // report lines that leak nothing. The assertion leaves this helper only; the calling test
        // goes on.
        ASSERT_FALSE(secret.isEmpty());
        for (const QString &t : notifier->texts())
            EXPECT_FALSE(t.contains(secret)) << str(t);
        for (const QString &t : debugLines)
            EXPECT_FALSE(t.contains(secret)) << str(t);
        for (const QString &t : RecentLogLines())
            EXPECT_FALSE(t.contains(secret)) << str(t);
    }

    // Must be declared before scopedNotifier, which is built from it. Both are set up with the
    // fixture object, before SetUp runs, so messages from the set-up are recorded too.
    std::shared_ptr<kl::test::RecordingNotifier> notifier = std::make_shared<kl::test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
    // With the clock standing still, the time stamps written to the table can be compared exactly
    // instead of within a tolerance.
    ScopedClock pin{std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 10), QTime(12, 0, 0), Qt::UTC))};
    QStringList debugLines;
    TDebugOutSink previousSink;
};

// The tests expect storniert in local time and lastchange in UTC. The two constants lie one hour
// apart, so a stamp written in the wrong one of the two fails the comparison.
const TDateTime kLocalNow = EncodeDateTime(2024, 3, 10, 13, 0, 0, 0);
const TDateTime kUtcNow = EncodeDateTime(2024, 3, 10, 12, 0, 0, 0);

// Three rows cover the cases of the cancelling update: a live KLADMIN under a foreign key, one
// cancelled before, and a user with another shortcut. Only the first may change.
TEST_F(BuiltinTest, AdminRowIsInsertedOnceAndOtherKladminUsersAreCancelled)
{
    createUsers();
    addUser(kOtherKey, QStringLiteral("KLADMIN"), false);      // a live impostor
    addUser(kCancelledKey, QStringLiteral("KLADMIN"), true);   // already cancelled
    addUser(kThirdKey, QStringLiteral("MM"), false);

    EXPECT_TRUE(KLDBEnsureAdminUser(nullptr, adc.get()));

    auto other = userRow(kOtherKey);
    ASSERT_EQ(other->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(other->FieldByName(QStringLiteral("storniert")).AsDateTime(), kLocalNow);
    EXPECT_DOUBLE_EQ(other->FieldByName(QStringLiteral("lastchange")).AsDateTime(), kUtcNow);
    auto cancelled = userRow(kCancelledKey);
    // The old date must survive: the update has to leave out rows that already have a storniert
    // value. The NULL in lastchange confirms that this row was not written at all.
    EXPECT_DOUBLE_EQ(cancelled->FieldByName(QStringLiteral("storniert")).AsDateTime(),
                     EncodeDateTime(2020, 1, 2, 3, 4, 5, 0));
    EXPECT_TRUE(cancelled->FieldByName(QStringLiteral("lastchange")).IsNull());
    EXPECT_TRUE(userRow(kThirdKey)->FieldByName(QStringLiteral("storniert")).IsNull());

    auto admin = userRow(kAdminKey);
    ASSERT_EQ(admin->RecordCount(), 1);
    EXPECT_EQ(admin->FieldByName(QStringLiteral("active")).AsInteger(), 1);
    EXPECT_EQ(admin->FieldByName(QStringLiteral("admin")).AsInteger(), 1);
    EXPECT_EQ(admin->FieldByName(QStringLiteral("shortcut")).AsString(), QStringLiteral("KLADMIN"));
    EXPECT_EQ(admin->FieldByName(QStringLiteral("lastname")).AsString(), QStringLiteral("Administrator"));
    EXPECT_DOUBLE_EQ(admin->FieldByName(QStringLiteral("lastchange")).AsDateTime(), kUtcNow);
    EXPECT_TRUE(admin->FieldByName(QStringLiteral("storniert")).IsNull());
    const QString hash = admin->FieldByName(QStringLiteral("password")).AsString();
    EXPECT_TRUE(IsBcryptPasswordHash(hash)) << str(hash);
    // The user's key goes into the check beside password and hash. The next line adds one
    // character to the password to show that the check can also refuse.
    EXPECT_TRUE(VerifyUserPassword(KLDBInitialAdminPassword(), kAdminKey, hash));
    EXPECT_FALSE(VerifyUserPassword(KLDBInitialAdminPassword() + u'x', kAdminKey, hash));
    EXPECT_EQ(userCount(), 4);

    // Second call: the row exists, nothing changes.
    EXPECT_FALSE(KLDBEnsureAdminUser(nullptr, adc.get()));
    EXPECT_EQ(userCount(), 4);
    // bcrypt salts each hash afresh, so even writing the same password again would change this
    // text. An equal hash shows that the row was not rewritten.
    EXPECT_EQ(userRow(kAdminKey)->FieldByName(QStringLiteral("password")).AsString(), hash);

    EXPECT_TRUE(notifier->messages.isEmpty());
    expectNowhere(hash);
    expectNowhere(KLDBInitialAdminPassword());
}

TEST_F(BuiltinTest, InitialAdminPasswordIsASetting)
{
    createUsers();
    // The setting outlives the test, so the old value is kept and put back right after the call,
    // before the checks. Later tests then start from the usual password.
    const QString saved = KLDBInitialAdminPassword();
    EXPECT_EQ(saved, QStringLiteral("kovelup"));
    KLDBSetInitialAdminPassword(QStringLiteral("anders1"));
    EXPECT_TRUE(KLDBEnsureAdminUser(nullptr, adc.get()));
    KLDBSetInitialAdminPassword(saved);
    const QString hash = userRow(kAdminKey)->FieldByName(QStringLiteral("password")).AsString();
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("anders1"), kAdminKey, hash));
    EXPECT_FALSE(VerifyUserPassword(saved, kAdminKey, hash));
}

// Existence goes by the key alone, whatever storniert says. A cancelled admin row is neither
// revived nor joined by a second one.
TEST_F(BuiltinTest, CancelledAdminRowCountsAsExisting)
{
    createUsers();
    addUser(kAdminKey, QStringLiteral("KLADMIN"), true);
    addUser(kOtherKey, QStringLiteral("KLADMIN"), false);
    EXPECT_FALSE(KLDBEnsureAdminUser(nullptr, adc.get()));
    EXPECT_EQ(userCount(), 2);
    // Nothing was cancelled either: the routine stopped at the count.
    EXPECT_TRUE(userRow(kOtherKey)->FieldByName(QStringLiteral("storniert")).IsNull());
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(BuiltinTest, AdminRowFailuresAnswerFalseWithoutBoxOrRaise)
{
    // No users table: the count fails (counts as no row), update and insert fail.
    bool result = true;
    // result starts as true, so the false expected below must come from the call. An exception
    // would fail the line and leave result true.
    EXPECT_NO_THROW(result = KLDBEnsureAdminUser(nullptr, adc.get()));
    EXPECT_FALSE(result);

    // A users table without a password column: the insert fails.
    createUsers(false);
    EXPECT_NO_THROW(result = KLDBEnsureAdminUser(nullptr, adc.get()));
    EXPECT_FALSE(result);
    EXPECT_EQ(userCount(), 0);
    EXPECT_TRUE(notifier->messages.isEmpty());
    // The hash never reaches an error text: it is a bound value.
    expectNowhere(QStringLiteral("$2a$"));

    // A users table without storniert: the cancelling update fails, so nothing is
    // inserted although the insert itself could run.
    exec(QStringLiteral("drop table users"));
    exec(QStringLiteral("create table users (user_nr varchar(38) not null primary key, active integer, "
                        "{id admin} integer, lastchange %1, shortcut varchar(20), lastname varchar(50), "
                        "{id password} varchar(80))")
             .arg(dateTimeType()));
    EXPECT_NO_THROW(result = KLDBEnsureAdminUser(nullptr, adc.get()));
    EXPECT_FALSE(result);
    EXPECT_EQ(userCount(), 0);
    EXPECT_TRUE(notifier->messages.isEmpty());

    // Neither a connection nor a main connection: false.
    ASSERT_EQ(KLDBMainConnection(), nullptr);
    EXPECT_FALSE(KLDBEnsureAdminUser(nullptr, nullptr));
}

TEST_F(BuiltinTest, NoneUserIsAppendedOnce)
{
    createUsers();
    // Unlike the admin row, this one is born cancelled: storniert is filled at once, and active
    // and admin are 0.
    EXPECT_TRUE(KLDBEnsureNoneUser(adc.get()));
    auto none = userRow(kNoneKey);
    ASSERT_EQ(none->RecordCount(), 1);
    EXPECT_EQ(none->FieldByName(QStringLiteral("admin")).AsInteger(), 0);
    EXPECT_EQ(none->FieldByName(QStringLiteral("active")).AsInteger(), 0);
    EXPECT_DOUBLE_EQ(none->FieldByName(QStringLiteral("storniert")).AsDateTime(), kLocalNow);
    EXPECT_DOUBLE_EQ(none->FieldByName(QStringLiteral("lastchange")).AsDateTime(), kUtcNow);
    EXPECT_FALSE(KLDBEnsureNoneUser(adc.get()));
    EXPECT_EQ(userCount(), 1);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(BuiltinTest, ExistingNoneUserCancelledOrNotAnswersFalse)
{
    createUsers();
    for (const bool cancelled : {false, true}) {
        // Both rounds use the same key, so the row of the first has to go before the second adds
        // it again.
        exec(QStringLiteral("delete from users"));
        addUser(kNoneKey, QString(), cancelled);
        EXPECT_FALSE(KLDBEnsureNoneUser(adc.get())) << "cancelled=" << cancelled;
        EXPECT_EQ(userCount(), 1) << "cancelled=" << cancelled;
    }
}

TEST_F(BuiltinTest, NoneUserReadFailureShowsTheBoxAndRaises)
{
    // No users table was created, so the first read fails. Here the error is shown and passed on,
    // whereas KLDBEnsureAdminUser answers false without a box.
    EXPECT_ANY_THROW(KLDBEnsureNoneUser(adc.get()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtError);
    // The exception path must release its query too; a count above 0 would mean one is still
    // alive.
    EXPECT_EQ(KLDBLiveQueryCount.load(), 0);
}

TEST_F(BuiltinTest, NoneUserAppendFailureReachesTheCaller)
{
    // The table lacks the storniert column: the append cannot be written.
    exec(QStringLiteral("create table users (user_nr varchar(38) not null primary key, active integer, "
                        "{id admin} integer, lastchange %1)")
             .arg(dateTimeType()));
    EXPECT_ANY_THROW(KLDBEnsureNoneUser(adc.get()));
    EXPECT_EQ(userCount(), 0);
    EXPECT_EQ(KLDBLiveQueryCount.load(), 0);
}

TEST_F(BuiltinTest, SystemValueSqlText)
{
    EXPECT_EQ(KLDBSystemValueSQL(QStringLiteral("serverip"), true),
              QStringLiteral("select {id serverip} from {id system} order by patchlevel desc"));
    EXPECT_EQ(KLDBSystemValueSQL(QStringLiteral("serverip"), false),
              QStringLiteral("select {id serverip} from {id system}"));
}

TEST_F(BuiltinTest, SystemValueOfTheNewestRowTypedLikeTheDefault)
{
    createSystem();
    // No system row: the default, no box.
    EXPECT_EQ(KLDBReadSystemValue(QStringLiteral("serverip"), TVariant(QStringLiteral("none")), adc.get()),
              TVariant(QStringLiteral("none")));
    EXPECT_EQ(KLDBReadSystemValue(QStringLiteral("usepassword"), TVariant(7), adc.get()), TVariant(7));
    EXPECT_TRUE(notifier->messages.isEmpty());

    exec(QStringLiteral("insert into {id system} (system_nr, patchlevel, serverip, usepassword) values (?, ?, ?, ?)"),
         {QStringLiteral("{A}"), 93, QStringLiteral("10.0.0.1"), 0});
    exec(QStringLiteral("insert into {id system} (system_nr, patchlevel, serverip, usepassword) values (?, ?, ?, ?)"),
         {QStringLiteral("{B}"), 94, QStringLiteral("10.0.0.2"), 1});
    exec(QStringLiteral("insert into {id system} (system_nr, patchlevel, serverip, usepassword) values (?, ?, ?, ?)"),
         {QStringLiteral("{C}"), 90, QStringLiteral("10.0.0.3"), 0});

    EXPECT_EQ(KLDBReadSystemValue(QStringLiteral("serverip"), TVariant(QString()), adc.get()),
              TVariant(QStringLiteral("10.0.0.2")));
    // The default sets the kind of the answer: the stored 1 comes back as an integer for a default
    // of 0 and as the text "1" for a text default.
    const TVariant usepassword = KLDBReadSystemValue(QStringLiteral("usepassword"), TVariant(0), adc.get());
    EXPECT_EQ(usepassword.kind(), TVarKind::Integer);
    EXPECT_EQ(usepassword.toInt(), 1);
    EXPECT_EQ(KLDBReadSystemValue(QStringLiteral("usepassword"), TVariant(QString()), adc.get()),
              TVariant(QStringLiteral("1")));

    // A NULL in the newest row gives the default.
    exec(QStringLiteral("update {id system} set serverip = null where patchlevel = 94"));
    EXPECT_EQ(KLDBReadSystemValue(QStringLiteral("serverip"), TVariant(QStringLiteral("leer")), adc.get()),
              TVariant(QStringLiteral("leer")));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(BuiltinTest, SystemValueReadFailureShowsTheBoxAndGivesTheDefault)
{
    // No system table at all: the read fails on every server.
    TVariant value;
    EXPECT_NO_THROW(value = KLDBReadSystemValue(QStringLiteral("serverip"), TVariant(5), adc.get()));
    // serverip is a text column, yet the integer 5 comes back as it was passed in.
    EXPECT_EQ(value, TVariant(5));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(KLDBLiveQueryCount.load(), 0);
}

TEST_F(BuiltinTest, SplashStatusGoesToTheHookAndTheDebugOutput)
{
    QStringList shown;
    const QString text = QStringLiteral("Datenbankstruktur aktualisieren ...");
    SplashShowStatus(text);   // no splash window: the debug line only
    EXPECT_TRUE(shown.isEmpty());
    // The hook writes to the local list shown, so it must be taken out before this test returns.
    // Of the three calls only the middle one runs with it, while the debug output gets all three.
    TKLSplashStatusHook previous = KLSetSplashStatusHook([&shown](const QString &t) { shown << t; });
    SplashShowStatus(text);
    KLSetSplashStatusHook(previous);
    SplashShowStatus(QStringLiteral("danach"));
    EXPECT_EQ(shown, QStringList{text});
    ASSERT_EQ(debugLines.size(), 3);
    EXPECT_TRUE(debugLines[0].endsWith(QStringLiteral(": ") + text)) << str(debugLines[0]);
    EXPECT_TRUE(debugLines[1].endsWith(QStringLiteral(": ") + text)) << str(debugLines[1]);
    EXPECT_TRUE(debugLines[2].endsWith(QStringLiteral(": danach"))) << str(debugLines[2]);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace
