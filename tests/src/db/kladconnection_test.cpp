// The connection class on SQLite: defaults, parameters, events, connecting,
// the system row key, thread ownership, the headless reconnect pause, primary
// key checks and the questions that other server types answer by default.
#include "dbexec.h"
#include "db_testtext.h"
#include "dbpatchlevel.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "sqlmacros.h"

#include "fileutil.h"
#include "sysinfo.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

using namespace kl;
using kl::test::str;

namespace {

// Both markers are filled in one arg call, so a percent sign in the path is not taken for a
// marker. The default mode creates a missing file on open, while ReadWrite refuses to; the failure
// tests rely on that difference.
QString sqliteParams(const QString &file, const QString &openMode = QStringLiteral("CreateUTF16"))
{
    return QStringLiteral("ConnectionTitle=Test\r\nDriverID=SQLite\r\nDatabase=%1\r\nOpenMode=%2\r\n").arg(file, openMode);
}

// The fixture prepares parameters but does not open, so a test can still change events, the rights
// test or the parameters first and must call Open itself.
class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without its
        // directory.
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(QStringLiteral("kl.sqlite"));
        adc.SetName(QStringLiteral("test"));
        adc.SetParams(sqliteParams(file));
        // Switched off so that opening does no rights test with a table of its own. The class
        // default is on, and the test of that feature switches it back on before Open.
        adc.SetCheckCreateRightsAfterConnect(false);
    }
    // Runs on the raw Qt handle, so macros, caches and error handling of the connection class take
    // no part. The connection must be open, because Database() throws otherwise. A failing ASSERT
    // leaves only this helper, not the calling test.
    void exec(const QString &sql)
    {
        QSqlQuery q(adc.Database());
        ASSERT_TRUE(q.exec(sql)) << str(sql) << ": " << str(q.lastError().text());
    }

    test::TestHome home;
    QTemporaryDir dir;
    QString file;
    // Declared last and therefore destroyed first: the connection is gone before dir removes the
    // database file.
    TKLADConnection adc;
};

} // namespace

TEST(ConnectionDefaults, NewConnection)
{
    TKLADConnection c;
    EXPECT_FALSE(c.ReconnectActive());
    EXPECT_TRUE(c.CheckCreateRightsAfterConnect());
    EXPECT_EQ(c.CurrentDBConfigId, -1);
    EXPECT_EQ(c.FPatchlevel, 0);
    EXPECT_FALSE(c.ConnectionLost.load());
    // Stays true until an Open succeeds; ConnectsRunsAfterConnectAndClearsFirstConnect checks the
    // other side.
    EXPECT_TRUE(c.FirstConnect);
    EXPECT_FALSE(c.Connected());
    EXPECT_FALSE(c.HasParams());
    EXPECT_EQ(c.GetDatabasetype(), kldbtUnknown);
    EXPECT_FALSE(c.MSSQLIsAzure);
    EXPECT_FALSE(c.HasCreateRightsTable);
    EXPECT_EQ(c.ReconnectParentForm, nullptr);
    EXPECT_TRUE(c.ReconnectServerIP.isEmpty());
}

TEST(ConnectionParams, ValuesByNameWithoutCase)
{
    TKLADConnection c;
    // The tests of the parameter text never open the connection, so no server has to exist behind
    // these values.
    c.SetParams(QStringLiteral("DriverID=PG\r\nServer=db1\r\nUser_Name=kluser\r\nPassword=geheim\r\n"));
    EXPECT_EQ(c.GetDatabasetype(), kldbtPostgreSQL);
    // The text holds "Server" and the question is "server": names match without regard to case.
    EXPECT_EQ(c.ParamValue(QStringLiteral("server")), QStringLiteral("db1"));
    EXPECT_EQ(c.Username(), QStringLiteral("kluser"));
    EXPECT_EQ(c.Password(), QStringLiteral("geheim"));
    c.SetPassword(QStringLiteral("neu"));
    c.SetParamValue(QStringLiteral("PORT"), QStringLiteral("5433"));
    // A changed value stays in its place in the text, as Password does between User_Name and PORT,
    // while an unknown name is added at the end in the spelling given.
    EXPECT_EQ(c.Params(),
              QStringLiteral("DriverID=PG\r\nServer=db1\r\nUser_Name=kluser\r\nPassword=neu\r\nPORT=5433\r\n"));
    // The type follows the current text and is not kept from the first question: the same
    // connection answers PostgreSQL for PG and Firebird after this change.
    c.SetParamValue(QStringLiteral("driverid"), QStringLiteral("FB"));
    EXPECT_EQ(c.GetDatabasetype(), kldbtFirebird);
}

TEST(ConnectionEvents, InitializeEventsFillsOnlyEmptyEvents)
{
    TKLADConnection c;
    int own = 0;
    // Set before InitializeEvents, which must leave it alone. If it were replaced, the call
    // further down would not raise the counter and own would stay 0.
    c.AfterConnect = [&own](TKLADConnection &) { ++own; };
    c.InitializeEvents();
    // The handlers are called directly below, so a missing one has to end the test here.
    ASSERT_TRUE(c.AfterConnect);
    ASSERT_TRUE(c.OnLost);
    ASSERT_TRUE(c.OnRestored);
    c.AfterConnect(c);
    EXPECT_EQ(own, 1);
    // The installed lost handler marks the connection lost.
    c.OnLost(c);
    EXPECT_TRUE(c.ConnectionLost.load());
    // The restored handler clears the same flag that the lost handler set, so the pair leaves the
    // connection as it began.
    c.OnRestored(c);
    EXPECT_FALSE(c.ConnectionLost.load());
}

TEST_F(ConnectionTest, ConnectsRunsAfterConnectAndClearsFirstConnect)
{
    adc.Open();
    ASSERT_TRUE(adc.Connected());
    EXPECT_FALSE(adc.FirstConnect);
    // The owner is the thread that ran Open. The check that turns other threads away depends on
    // this value.
    EXPECT_EQ(adc.OwnerThread(), QThread::currentThread());
    EXPECT_TRUE(QFile::exists(file));
    adc.Close();
    EXPECT_FALSE(adc.Connected());
    // A closed connection raises instead of handing out a handle, so callers have to open before
    // they ask for it.
    EXPECT_THROW(adc.Database(), Exception);
}

TEST_F(ConnectionTest, AfterConnectRunsTheCreateRightsTestWhenSwitchedOn)
{
    // Must come before Open, since the test runs as part of connecting.
    adc.SetCheckCreateRightsAfterConnect(true);
    adc.Open();
    EXPECT_TRUE(adc.HasCreateRightsTable);
    // The probe table must not stay behind in the user's database, whatever the test of the rights
    // found.
    EXPECT_FALSE(adc.Database().tables().contains(QStringLiteral("_temptable")));
}

TEST_F(ConnectionTest, PatchlevelIsLoadedOnFirstReadAndRetriedWhileUnreadable)
{
    adc.Open();
    EXPECT_EQ(adc.Patchlevel(), 0);   // no table yet: failure swallowed
    exec(QStringLiteral("create table system (system_nr varchar(38) primary key, patchlevel int)"));
    exec(QStringLiteral("insert into system values ('{A}', 90), ('{B}', 94)"));
    // The rows hold 90 and 94 and the answer is 94. It also shows that the 0 from the failed read
    // was not kept as a result, or it would be returned again here.
    EXPECT_EQ(adc.Patchlevel(), 94);
    // This update goes past the connection class, which therefore cannot notice it and keeps
    // answering 94 until it is told to read again.
    exec(QStringLiteral("update system set patchlevel = 95 where system_nr = '{B}'"));
    EXPECT_EQ(adc.Patchlevel(), 94);   // cached
    // Drops the remembered value, so that the next question goes to the table and finds 95.
    adc.RereadPatchlevel();
    EXPECT_EQ(adc.Patchlevel(), 95);
}

TEST_F(ConnectionTest, SystemRowKeyIsReadOnConnectAndExpandsTheMacro)
{
    adc.Open();
    // A database without the system table can still be opened; the key is then simply empty.
    EXPECT_TRUE(adc.SystemNr().isEmpty());
    exec(QStringLiteral("create table system (system_nr varchar(38) primary key, patchlevel int, settings varchar(20))"));
    exec(QStringLiteral("insert into system values ('{OLD}', 80, 'alt'), ('{NEW}', 94, 'neu')"));
    // The key is read while connecting. Rows added afterwards become visible to SystemNr only
    // through a new Open.
    adc.Close();
    adc.Open();
    // Of the two rows, the one with patch level 94 supplies the key, not the one with 80.
    EXPECT_EQ(adc.SystemNr(), QStringLiteral("{NEW}"));
    EXPECT_EQ(adc.SqlContext().systemNr, QStringLiteral("{NEW}"));
    // The name :klsystem_nr stands in the SQL without any bound value. It is replaced from the SQL
    // context by the key {NEW}, so the row with 'neu' is found and not 'alt'.
    const TVariant v = KLDBOpenSQLValue(QStringLiteral("select settings from system where system_nr = :klsystem_nr"),
                                        TVariant(QString()), false, &adc);
    EXPECT_EQ(v.toString(), QStringLiteral("neu"));
}

TEST(ConnectionErrors, OracleAndUnknownTypesAreNotAvailable)
{
    struct Case {
        const char *params;
        const char *part;
    } cases[] = {
        {"DriverID=Oracle\r\nServer=x\r\nUser_Name=system\r\nPassword=geheim\r\n", "nicht verfügbar"},
        {"DriverID=Foo\r\nPassword=geheim\r\n", "Unbekannter Datenbanktyp"},
        {"", "Unbekannter Datenbanktyp"},
    };
    // No server is needed for these cases, because Open refuses the type before anything is
    // contacted. Each round uses a fresh connection, so no state passes from one case to the next.
    for (const Case &c : cases) {
        TKLADConnection adc;
        adc.SetParams(QString::fromUtf8(c.params));
        // Only EDBConnectError is expected. An exception of another type leaves the loop and fails
        // the test.
        try {
            adc.Open();
            ADD_FAILURE() << "no error for " << c.params;
        } catch (const EDBConnectError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.part))) << str(e.message());
            // The parameters contain the password, the message must not: error texts end up in
            // boxes and logs.
            EXPECT_FALSE(e.message().contains(QStringLiteral("geheim")));
        }
        EXPECT_FALSE(adc.Connected());
    }
}

TEST(ConnectionErrors, ReadWriteModeDoesNotCreateAMissingFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("missing.sqlite"));
    TKLADConnection adc;
    adc.SetParams(sqliteParams(file, QStringLiteral("ReadWrite")));
    EXPECT_THROW(adc.Open(), EDBConnectError);
    // The exception alone would not prove enough, since an open could fail after it had already
    // left an empty file behind.
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(ConnectionTest, AConnectionServesOnlyTheThreadThatConnectedIt)
{
    adc.Open();
    bool raised = false;
    // The exception is caught inside the thread, because one that leaves a thread function ends
    // the whole program. The result travels back through the flag.
    std::thread other([&] {
        try {
            adc.ExecDirect(QStringLiteral("select 1"));
        } catch (const Exception &e) {
            raised = e.message().contains(QStringLiteral("anderen Thread"));
        }
    });
    // The flag is a plain bool, so it may be read only after join, which orders the write before
    // the read.
    other.join();
    EXPECT_TRUE(raised);
    // Closed, it may be handed over: the other thread connects it anew.
    adc.Close();
    bool usable = false;
    std::thread next([&] {
        adc.Open();
        // Creating a table changes no rows, so any result that is not negative counts as success.
        usable = adc.ExecDirect(QStringLiteral("create table t (a int)")) >= 0;
        // Closed by the thread that opened it, so the fixture does not destroy a connection still
        // owned by a thread that has ended.
        adc.Close();
    });
    next.join();
    EXPECT_TRUE(usable);
}

TEST_F(ConnectionTest, LostConnectionReconnectsOnNextUseWithAPauseAfterFailures)
{
    qint64 now = 1000000;
    // The pause is measured with this function. Replacing it lets the test move time by changing
    // now, without waiting.
    adc.MonotonicMs = [&now] { return now; };
    int restored = 0;
    // An event set here takes the place of the default handler, so it has to call
    // KLDBConnectionRestored itself besides counting.
    adc.OnRestored = [&restored](TKLADConnection &c) {
        ++restored;
        KLDBConnectionRestored(c);
    };
    adc.Open();
    adc.MarkConnectionLost(QStringLiteral("test"));
    EXPECT_TRUE(adc.ConnectionLost.load());
    // Marking the loss also closes the connection, so that the next use has to connect again.
    EXPECT_FALSE(adc.Connected());

    // The first attempt after the loss is immediate and restores the connection.
    adc.EnsureConnected();
    EXPECT_TRUE(adc.Connected());
    EXPECT_FALSE(adc.ConnectionLost.load());
    EXPECT_EQ(restored, 1);

    // A reconnect that fails starts the pause: 1 s, then 2 s.
    adc.MarkConnectionLost(QStringLiteral("test"));
    // ReadWrite on a file that does not exist gives a reconnect that is sure to fail.
    adc.SetParams(sqliteParams(dir.filePath(QStringLiteral("gone.sqlite")), QStringLiteral("ReadWrite")));
    EXPECT_THROW(adc.EnsureConnected(), EDBConnectError);
    EXPECT_EQ(adc.ReconnectPauseMs(), 1000);
    // The clock has not moved since the failure, so 0 of 1000 ms have passed. The plain "not
    // connected" error shows that no attempt was made; EDBConnectError would mean that one was. It
    // is the derived type and must be caught first.
    try {
        adc.EnsureConnected();
        ADD_FAILURE() << "no error inside the pause";
    } catch (const EDBConnectError &) {
        ADD_FAILURE() << "a connect was tried inside the pause";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Database not connected"));
    }
    // Reaching the pause exactly is enough: at 1001000 the next attempt runs, fails too and
    // doubles the pause to 2000 ms.
    now += 1000;
    EXPECT_THROW(adc.EnsureConnected(), EDBConnectError);
    EXPECT_EQ(adc.ReconnectPauseMs(), 2000);

    // Back with reachable parameters after the pause: restored, pause reset.
    adc.SetParams(sqliteParams(file));
    // The pause counts from the latest failure at 1001000, so 1003000 is the first moment at which
    // an attempt is allowed again.
    now += 2000;
    adc.EnsureConnected();
    EXPECT_TRUE(adc.Connected());
    EXPECT_FALSE(adc.ConnectionLost.load());
    EXPECT_EQ(adc.ReconnectPauseMs(), 0);
    // Two successful reconnects make two calls. Neither the first Open nor the failed attempts
    // raise this event.
    EXPECT_EQ(restored, 2);
}

TEST_F(ConnectionTest, LossIsLoggedWithHiddenPasswords)
{
    adc.Open();
    // The reason is written to the log, so it carries a password pair here that must be masked on
    // the way.
    adc.MarkConnectionLost(QStringLiteral("Server=x;Password=geheim"));
    const QStringList lines = RecentLogLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().contains(QStringLiteral("unterbrochen"))) << str(lines.last());
    EXPECT_FALSE(lines.last().contains(QStringLiteral("geheim")));
}

TEST(ConnectionLossCodes, DriverTypeAndNativeCodesDecide)
{
    // In SQLite's extended codes the low byte is the primary code: 266 is 10 + 256 and counts as
    // code 10, while 2067 is 19 + 8 * 256 and counts as 19. A list such as "42000;08S01" is a loss
    // as soon as one of its codes is.
    struct Case {
        int type;
        QSqlError::ErrorType errorType;
        const char *native;
        bool lost;
    } cases[] = {
        // Qt's SQLite driver reports every failed step as a connection error:
        // only the file's own failures count (I/O, cannot open, not a database).
        {kldbtSQLite, QSqlError::ConnectionError, "", false},
        {kldbtSQLite, QSqlError::ConnectionError, "2067", false},   // unique constraint
        {kldbtSQLite, QSqlError::ConnectionError, "5", false},      // busy
        {kldbtSQLite, QSqlError::ConnectionError, "10", true},
        {kldbtSQLite, QSqlError::ConnectionError, "266", true},     // I/O error on read
        {kldbtSQLite, QSqlError::ConnectionError, "14", true},
        {kldbtSQLite, QSqlError::ConnectionError, "26", true},
        {kldbtSQLite, QSqlError::StatementError, "1", false},
        {kldbtMySQL, QSqlError::StatementError, "2006", true},
        {kldbtMySQL, QSqlError::StatementError, "2013", true},
        {kldbtMySQL, QSqlError::StatementError, "1064", false},
        {kldbtPostgreSQL, QSqlError::StatementError, "08006", true},
        {kldbtPostgreSQL, QSqlError::StatementError, "57P01", true},
        {kldbtPostgreSQL, QSqlError::StatementError, "42601", false},
        {kldbtMSSQL, QSqlError::StatementError, "08S01", true},
        {kldbtMSSQL, QSqlError::StatementError, "42000;08S01", true},
        {kldbtMSSQL, QSqlError::StatementError, "42000", false},
        {kldbtFirebird, QSqlError::StatementError, "335544721", true},
        {kldbtFirebird, QSqlError::StatementError, "335544634", false},
        {kldbtFirebird, QSqlError::StatementError, "-104", false},
    };
    for (const Case &c : cases) {
        // The text speaks of a network in every case, also where no loss is expected, so a
        // decision based on wording would fail these rows.
        const QSqlError error(QStringLiteral("driver"), QStringLiteral("network text ignored"), c.errorType,
                              QString::fromLatin1(c.native));
        EXPECT_EQ(TKLADConnection::IsConnectionLossError(c.type, error), c.lost)
            << "type " << c.type << " native " << c.native;
    }
}

TEST_F(ConnectionTest, PrimaryKeyChecks)
{
    adc.Open();
    exec(QStringLiteral("create table clients (client_nr varchar(38) primary key)"));
    exec(QStringLiteral("create table times (times_nr varchar(38))"));
    // The capital letter is deliberate: the expected table is recognised without regard to case,
    // but reported in the spelling the database uses.
    exec(QStringLiteral("create table Users (user_nr varchar(38))"));
    exec(QStringLiteral("create table scratch (a int)"));
    EXPECT_TRUE(adc.HasIndex(QStringLiteral("clients")));
    EXPECT_FALSE(adc.HasIndex(QStringLiteral("times")));
    // CheckIndexes looks at every table in the database, CheckMissingIndexes only at those on the
    // list of expected ones. Scratch tells the two apart.
    EXPECT_FALSE(adc.CheckIndexes());
    QStringList missing = adc.CheckMissingIndexes();
    // The order of the result is not promised, so it is sorted; upper case sorts before lower
    // case, which puts "Users" first.
    missing.sort();
    EXPECT_EQ(missing, (QStringList{QStringLiteral("Users"), QStringLiteral("times")}));

    exec(QStringLiteral("drop table times"));
    exec(QStringLiteral("drop table Users"));
    EXPECT_TRUE(adc.CheckMissingIndexes().isEmpty());   // "scratch" is not an expected table
    EXPECT_FALSE(adc.CheckIndexes());                    // ... but it has no key
    exec(QStringLiteral("drop table scratch"));
    // Only clients is left, and it has its key.
    EXPECT_TRUE(adc.CheckIndexes());
}

TEST_F(ConnectionTest, OtherServerTypesAnswerTheMSSQLQuestionsByDefault)
{
    adc.Open();
    // Both ownership questions answer yes on other servers, while the texts stay empty, so callers
    // can ask without testing the type first.
    EXPECT_TRUE(adc.MSSQLIsDBOwner());
    EXPECT_TRUE(adc.MSSQLIsDBOUser());
    EXPECT_TRUE(adc.MSSQLGetRolesString().isEmpty());
    EXPECT_TRUE(adc.MSSQLGetDBUsername().isEmpty());
    EXPECT_FALSE(adc.GetMSSQLIsAzure());
    EXPECT_TRUE(adc.DriverVersion().isEmpty());
    EXPECT_TRUE(adc.DriverDLLname().isEmpty());
    EXPECT_EQ(adc.DatabaseFilename(), file);
    EXPECT_EQ(adc.MSAccessVersion(), TFDMSAccessDBVersion::avDefault);
    EXPECT_TRUE(adc.MSAccessVersionString().isEmpty());
}

TEST_F(ConnectionTest, EnvironmentReport)
{
    // Shift is never held here.
    EXPECT_FALSE(adc.ShowEnvironmentReport(true));
    // SQLite needs no password; it is set so that the report has something to mask.
    adc.SetPassword(QStringLiteral("geheim"));
    adc.Open();
    ASSERT_TRUE(adc.ShowEnvironmentReport(false));
    const QDir temp(GetTempDir());
    // The file name has a varying part, so the report is looked up by its pattern.
    const QStringList reports =
        QDir(GetTempDir()).entryList({QStringLiteral("KLConnectionReport_*.txt")}, QDir::Files);
    ASSERT_FALSE(reports.isEmpty());
    const QString text = QString::fromUtf8(test::readFile(temp.filePath(reports.first())));
    EXPECT_TRUE(text.contains(QStringLiteral("DriverID=SQLite")));
    EXPECT_TRUE(text.contains(QStringLiteral("Password=******")));
    EXPECT_FALSE(text.contains(QStringLiteral("geheim")));
}

TEST(ConnectionSettings, ReadSettingsCopiesTheMainParametersWithoutPooling)
{
    // Creates the main connection that KLDBMainConnection returns. KLFuncsDBCoreFinalize removes
    // it again, so main must not be used after that call.
    KLFuncsDBCoreInitialize();
    TKLADConnection *main = KLDBMainConnection();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Name(), QStringLiteral("adcMain"));
    main->SetParams(QStringLiteral("DriverID=SQLite\r\nDatabase=/tmp/main.sqlite\r\n"));
    TKLADConnection own;
    // Without a file name the settings come from the main connection. Nothing is opened, so the
    // database file need not exist.
    EXPECT_TRUE(own.ReadSettings(QString(), true));
    EXPECT_EQ(own.Params(), main->Params());
    EXPECT_FALSE(own.Params().contains(QStringLiteral("Pooled")));
    KLFuncsDBCoreFinalize();
    EXPECT_EQ(KLDBMainConnection(), nullptr);
}

TEST(ConnectionSettings, ReadSettingsFromAMissingIniGivesNoParameters)
{
    test::TestHome home;
    // Makes sure that there is no main connection from which parameters could be taken instead of
    // the missing file.
    KLFuncsDBCoreFinalize();
    TKLADConnection own;
    EXPECT_FALSE(own.ReadSettings(home.root() + QStringLiteral("/missing.ini"), true));
    EXPECT_FALSE(own.HasParams());
}

TEST(QueryLeaks, ReportNamesTheLiveQueries)
{
    // The counter is shared by the whole process, so the test compares against its starting value
    // and not against zero.
    const int before = KLDBLiveQueryCount.load();
    {
        TKLADQuery a, b;
        EXPECT_EQ(KLDBLiveQueryCount.load(), before + 2);
        // The report names the total. Its exact text with "2" can be expected only if no other
        // query was alive before.
        if (before == 0) {
            EXPECT_EQ(KLDBLiveQueryReport(),
                      QStringLiteral("Meldung an den Entwickler\r\n\r\n2 TKLADQuery wurden noch nicht freigegeben."));
            KLDBReportLiveQueries();
            const QStringList lines = RecentLogLines();
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_TRUE(lines.last().contains(QStringLiteral("2 TKLADQuery wurden noch nicht freigegeben.")))
                << str(lines.last());
        }
    }
    EXPECT_EQ(KLDBLiveQueryCount.load(), before);
    if (before == 0) {
        // With nothing alive the report is empty and not a sentence with a zero, so callers can
        // test for isEmpty.
        EXPECT_TRUE(KLDBLiveQueryReport().isEmpty());
    }
}

// ---- driver messages

TEST(DriverMessages, OnlyTheFirebirdRowCountWarningIsIdle)
{
    // A message is idle only if it is a warning and its text begins with the whole phrase up to
    // the opening bracket. What follows the bracket does not matter, but a prefix in front of the
    // phrase, a shorter text or a critical message does.
    struct Case {
        QtMsgType type;
        const char *message;
        bool idle;
    };
    const Case cases[] = {
        {QtWarningMsg, "numRowsAffected: Unknown statement type ( 4 )", true},
        {QtWarningMsg, "numRowsAffected: Unknown statement type (", true},
        {QtCriticalMsg, "numRowsAffected: Unknown statement type ( 4 )", false},
        {QtWarningMsg, "QIBaseResult::prepare: Unable to prepare statement", false},
        {QtWarningMsg, "before numRowsAffected: Unknown statement type ( 4 )", false},
        {QtWarningMsg, "numRowsAffected", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLDBIsIdleDriverMessage(c.type, QString::fromUtf8(c.message)), c.idle) << c.message;
}

namespace {
// Qt takes a plain function pointer as message handler, which cannot capture anything, so the
// recorder needs a global list.
QStringList g_seenMessages;
void recordMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_seenMessages << message;
}
} // namespace

TEST(DriverMessages, TheFilterDropsTheIdleWarningAndHandsEveryOtherMessageOn)
{
    g_seenMessages.clear();
    // The recorder goes in first and so becomes the handler below the filter. The previous one is
    // kept to be put back at the end.
    const QtMessageHandler before = qInstallMessageHandler(recordMessage);
    KLDBFilterDriverMessages();
    KLDBFilterDriverMessages();   // already on top: still one filter over the handler below
    // The stream form of qWarning puts a space between its items, which gives "( 4 )" just as in
    // the recorded text below.
    qWarning() << "numRowsAffected: Unknown statement type (" << 4 << ")";
    qWarning("QIBaseResult: something else");
    qCritical() << "numRowsAffected: Unknown statement type (" << 4 << ")";
    // Put back before the check, so that the filter and the recorder are both out of the way for
    // later tests.
    qInstallMessageHandler(before);
    EXPECT_EQ(g_seenMessages, (QStringList{QStringLiteral("QIBaseResult: something else"),
                                           QStringLiteral("numRowsAffected: Unknown statement type ( 4 )")}));
}
