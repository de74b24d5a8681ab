// Database creation, the built-in database users and the create-rights test on
// real servers; the MS SQL statements through the recording driver.

#include "dbcreate.h"
#include "dbcreaterights.h"
#include "dbexec.h"
#include "dbparams.h"
#include "kl_recordingdriver.h"
#include "kl_testdbparams.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "klfuncs_startup.h"
#include "schema_testbasics.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kl;
using namespace kl::test;

namespace {

// Runs the creation functions for databases and users and the create-rights check, and tests their
// results together with the boxes they raise. The fixture puts a recording notifier in place once
// the base class has connected, so messages collect in notes, which the tests read and clear
// between steps. A test chooses its servers by skipping on server(): roles, users and scratch
// databases need PostgreSQL or MariaDB, while parts that need no server run under SQLite alone.
// The SQL Server statements go to a recording driver that answers from prepared rows and errors.
// Roles and users belong to the whole server, so the tests drop them by statement at their end.
class DbCreateDb : public SuiteDbTest {
protected:
    void SetUp() override
    {
        SuiteDbTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for again before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        scoped = std::make_unique<ScopedNotifier>(notes);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: messages from the base teardown no longer go into
        // notes.
        scoped.reset();
        SuiteDbTest::TearDown();
    }
    // A connection to the test database as another login.
    std::unique_ptr<TKLADConnection> connectAs(const QString &user, const QString &password)
    {
        // Works on a copy and replaces just the login, so the second connection reaches the same
        // server and database as adc.
        TestDbParams p = params();
        p.user = user;
        p.password = password;
        auto c = std::make_unique<TKLADConnection>();
        c->SetParams(suiteConnectionParams(p));
        // The test itself decides when the rights are checked, so a login that lacks them can
        // still be connected here.
        c->SetCheckCreateRightsAfterConnect(false);
        c->Open();
        return c;
    }
    // Shared with the ScopedNotifier, so a test can read the messages while the notifier is in
    // place.
    std::shared_ptr<RecordingNotifier> notes = std::make_shared<RecordingNotifier>();
    std::unique_ptr<ScopedNotifier> scoped;
};

} // namespace

// The same check is asked of the owner, of a role that has nothing but LOGIN, and of the owner
// again after the revoke. The role could still get CREATE through PUBLIC, which is why that grant
// is taken away first.
TEST_F(DbCreateDb, CreateRightsTableTestOwnerTrueRoleWithoutCreateFalse)
{
    if (server() != TestServer::PostgreSQL)
        GTEST_SKIP() << "PostgreSQL roles";
    // The owner of the database may create tables in its schema.
    EXPECT_TRUE(KLDBCheckCreateRights(adc.get(), TKLDBCreateRightsTest::crtTable));
    // Roles are shared by all databases of a PostgreSQL server, so a constant name could meet the
    // role of another run.
    const QString role = uniqueName("klnocreate");
    // The test servers let the test login create roles (scripts/db-servers.sh).
    ASSERT_TRUE(KLDBExecSQLAdc(adc.get(), QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'pw1'").arg(role), false));
    // A login of its own without CREATE on the schema.
    KLDBExecSQLAdc(adc.get(), QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC"), false);
    {
        // The block ends the second session before the role it is logged in as is dropped.
        std::unique_ptr<TKLADConnection> other;
        ASSERT_NO_THROW(other = connectAs(role, QStringLiteral("pw1")));
        EXPECT_FALSE(KLDBCheckCreateRights(other.get(), TKLDBCreateRightsTest::crtTable));
        other->Close();
    }
    KLDBExecSQLAdc(adc.get(), QStringLiteral("DROP ROLE %1").arg(role), false);
    EXPECT_TRUE(KLDBCheckCreateRights(adc.get(), TKLDBCreateRightsTest::crtTable));
    // A missing right is an answer and not an error: the refused check raised no box either.
    EXPECT_TRUE(notes->messages.isEmpty());
}

TEST_F(DbCreateDb, CreateRightsDatabaseTestTakesANameOfItsOwnEachTimeAndLeavesNothing)
{
    if (server() != TestServer::PostgreSQL && server() != TestServer::MariaDB)
        GTEST_SKIP() << "scratch databases on PostgreSQL and MariaDB";
    // Two tests at once (two workstations, two administrators) must not meet
    // on one scratch database: each creates and drops one of its own.
    QStringList statements;
    // Collects the SQL text of what the two checks send, since the scratch names are not returned
    // to the caller.
    adc->SetStatementObserver([&statements](const QString &sql) { statements << sql; });
    EXPECT_TRUE(KLDBCheckCreateRights(adc.get(), TKLDBCreateRightsTest::crtDatabase));
    EXPECT_TRUE(KLDBCheckCreateRights(adc.get(), TKLDBCreateRightsTest::crtDatabase));
    // Detached before the queries further down, which would otherwise add to the list being
    // examined. The lambda also holds a reference to a local variable.
    adc->SetStatementObserver({});
    // Takes the name with or without the quotes of either server and captures it bare: CREATE
    // DATABASE "_tempdatabase_0a1b2c3d" gives _tempdatabase_0a1b2c3d. The end anchor means that a
    // statement with options after the name does not match.
    const QRegularExpression create(QStringLiteral("CREATE DATABASE [\"`]?(_tempdatabase_[0-9a-f]{8})[\"`]?$"));
    QStringList names;
    for (const QString &sql : statements) {
        const QRegularExpressionMatch m = create.match(sql);
        if (m.hasMatch())
            names << m.captured(1);
    }
    // Has to be an ASSERT, because names[0] and names[1] are read next.
    ASSERT_EQ(names.size(), 2) << statements.join(u'|').toStdString();
    EXPECT_NE(names[0], names[1]);
    for (const QString &name : names) {
        EXPECT_TRUE(std::any_of(statements.begin(), statements.end(), [&name](const QString &sql) {
            return sql.startsWith(QStringLiteral("DROP DATABASE")) && sql.contains(name);
        })) << name.toStdString();
        // A DROP that was sent does not prove that the database is gone, so the server's own
        // catalogue is asked as well.
        const QString sql = server() == TestServer::PostgreSQL
                                ? QStringLiteral("select count(*) from pg_database where datname = '%1'").arg(name)
                                : QStringLiteral("select count(*) from information_schema.schemata where schema_name = '%1'")
                                      .arg(name);
        EXPECT_EQ(KLDBOpenSQLValueAdc(adc.get(), sql, TVariant(0), false).toInt(), 0) << name.toStdString();
    }
}

TEST_F(DbCreateDb, CreateDBUserWithAQuoteInThePasswordCanLogIn)
{
    if (server() != TestServer::PostgreSQL && server() != TestServer::MariaDB)
        GTEST_SKIP() << "database users";
    const QString user = uniqueName("kltestuser");
    // The C++ literal stands for pa'ss\w:now. The quote has to be doubled in SQL, the backslash is
    // an escape character in MariaDB literals by default, and the colon could be taken for the
    // start of a named parameter.
    const QString password = QStringLiteral("pa'ss\\w:now");
    // Applies to PostgreSQL alone; there a login without the right to create roles can test
    // nothing but the failure path. No row counts as no right, through the default of false.
    if (server() == TestServer::PostgreSQL
        && !KLDBOpenSQLValueAdc(adc.get(), QStringLiteral("select rolcreaterole from pg_roles where rolname = current_user"),
                                TVariant(false), false).toBool()) {
        // The test login may not create users: the failure is reported without the password.
        EXPECT_FALSE(KLDBCreateDBUser(adc.get(), nullptr, user, password, params().database,
                                      {.confirm = true, .mayChangeSchema = true}));
        ASSERT_FALSE(notes->messages.isEmpty());
        // Both spellings are looked for, as a server error may quote the statement, in which the
        // quote is already doubled.
        for (const TNotification &n : notes->messages)
            EXPECT_FALSE(n.text.contains(QStringLiteral("pa'ss")) || n.text.contains(QStringLiteral("pa''ss")))
                << n.text.toStdString();
        EXPECT_EQ(notes->messages.last().text, QStringLiteral("Es ist ein Fehler bei der Benutzererstellung aufgetreten."));
        return;
    }
    const bool created = KLDBCreateDBUser(adc.get(), nullptr, user, password, params().database,
                                          {.confirm = true, .mayChangeSchema = true});
    ASSERT_TRUE(created) << (notes->messages.isEmpty() ? std::string() : notes->messages.last().text.toStdString());
    // With confirm set, success raises exactly one box, the one compared below.
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].text,
              QStringLiteral("Benutzer \"%1\" wurde für Datenbank \"%2\" angelegt.").arg(user, params().database));
    {
        // Logging in is the real proof that the password arrived unchanged; a wrongly escaped one
        // could still have created the user.
        std::unique_ptr<TKLADConnection> other;
        EXPECT_NO_THROW(other = connectAs(user, password));
        // EXPECT_NO_THROW lets the test go on after a failed login, and other is then still null.
        if (other)
            other->Close();
    }
    // Once more for the existing user: on MariaDB the grant still decides.
    notes->messages.clear();
    if (server() == TestServer::MariaDB) {
        EXPECT_TRUE(KLDBCreateDBUser(adc.get(), nullptr, user, password, params().database));
        for (const TNotification &n : notes->messages)
            EXPECT_FALSE(n.text.contains(password)) << n.text.toStdString();
        // A MariaDB account is a name and a host, here the host wildcard. The second % survives
        // arg(), which replaces only a % followed by a digit.
        KLDBExecSQLAdc(adc.get(), QStringLiteral("DROP USER `%1`@`%`").arg(user), false);
    } else {
        // PostgreSQL refuses to drop a role that still holds privileges on a database, so the
        // revoke has to come first.
        KLDBExecSQLAdc(adc.get(), QStringLiteral("REVOKE ALL PRIVILEGES ON DATABASE \"%1\" FROM \"%2\"").arg(params().database, user), false);
        KLDBExecSQLAdc(adc.get(), QStringLiteral("DROP ROLE \"%1\"").arg(user), false);
    }
}

TEST_F(DbCreateDb, CreateDBUserRefusesUnsafeNamesAndOtherServers)
{
    const QString before = QString::number(notes->messages.size());
    EXPECT_FALSE(KLDBCreateDBUser(adc.get(), nullptr, QStringLiteral("x\"; DROP TABLE t; --"), QStringLiteral("p"),
                                  params().database));
    // Here the user name is fine and the database name is not: a closing bracket would end a name
    // quoted in brackets.
    EXPECT_FALSE(KLDBCreateDBUser(adc.get(), nullptr, QStringLiteral("kluser"), QStringLiteral("p"),
                                  QStringLiteral("db]x")));
    // One box for each of the two refusals; the entries are indexed next, hence the ASSERT.
    ASSERT_EQ(notes->messages.size(), 2);
    EXPECT_EQ(notes->messages[0].text, QStringLiteral("Es ist ein Fehler bei der Benutzererstellung aufgetreten."));
    EXPECT_EQ(notes->messages[0].caption, QStringLiteral("Zentralen SQL-Benutzer anlegen"));
    // Both names are acceptable this time, so the refusal comes from the kind of server.
    if (server() == TestServer::SQLite || server() == TestServer::Firebird) {
        notes->messages.clear();
        EXPECT_FALSE(KLDBCreateDBUser(adc.get(), nullptr, QStringLiteral("kluser"), QStringLiteral("p"),
                                      QStringLiteral("kl")));
        EXPECT_EQ(notes->messages.size(), 1);
    }
}

// ---- server-independent parts, run once (on the SQLite registration)

TEST_F(DbCreateDb, SafeIdentifiersAndLiterals)
{
    if (server() != TestServer::SQLite)
        GTEST_SKIP();
    struct Case {
        const char *name;
        bool safe;
    };
    // Letters, digits and underscore pass. The refused ones are the empty name, a blank, the
    // quoting characters of the servers, a dot that would split the name in two, and a letter
    // outside ASCII.
    const Case cases[] = {{"kluser", true}, {"Zeit_2024", true}, {"", false}, {"a b", false}, {"a]b", false},
                          {"a'b", false},   {"a`b", false},      {"a\"b", false}, {"dbo.x", false}, {"ä", false}};
    for (const Case &c : cases)
        EXPECT_EQ(KLDBIsSafeIdentifier(QString::fromUtf8(c.name)), c.safe) << c.name;
    // A lone high surrogate is not valid UTF-16; even a very long run of them has to give a plain
    // false.
    EXPECT_FALSE(KLDBIsSafeIdentifier(QString(100000, QChar(0xD800))));
    // Each quote is doubled, also one that already stands beside another, so two become four. A
    // literal must therefore be escaped exactly once.
    EXPECT_EQ(KLDBEscapeSqlLiteral(QStringLiteral("it's '' x")), QStringLiteral("it''s '''' x"));
}

TEST_F(DbCreateDb, PasswordsAreGeneratedOnceAndStoredScrambled)
{
    if (server() != TestServer::SQLite)
        GTEST_SKIP();
    TestHome home;
    // The ini path is reset once the test home exists and again at the end, so that this test and
    // the later ones do not share a path.
    KLResetProgramIniFilename();
    const QString standard = KLDBStandardUserPassword();
    const QString update = KLDBUpdateUserPassword();
    EXPECT_EQ(standard.size(), 10);
    EXPECT_EQ(update.size(), 16);
    const QString both = standard + update;
    for (const QChar c : both)
        EXPECT_TRUE(c >= u'a' && c <= u'z') << standard.toStdString();
    // A second call has to return the stored password, not generate another one.
    EXPECT_EQ(KLDBStandardUserPassword(), standard);
    // The lengths differ, so comparing the whole strings would prove nothing; the first ten
    // letters are compared instead.
    EXPECT_NE(standard, update.left(10));
    QFile ini(KLProgramIniFilename());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly)) << KLProgramIniFilename().toStdString();
    const QString text = QString::fromUtf8(ini.readAll());
    // Shows that the entry was written at all; without it the two checks for the plain passwords
    // would also pass on an unrelated file.
    EXPECT_TRUE(text.contains(QStringLiteral("StandardUserPassword"))) << text.toStdString();
    EXPECT_FALSE(text.contains(standard));
    EXPECT_FALSE(text.contains(update));
    ini.close();
    KLResetProgramIniFilename();
}

TEST_F(DbCreateDb, MSSQLUserStatementsQuoteNamesAndEscapeThePassword)
{
    if (server() != TestServer::SQLite)
        GTEST_SKIP();
    auto log = std::make_shared<TRecordingLog>();
    TKLADConnection conn;
    conn.SetParams(QStringLiteral("DriverID=MSSQL\r\nServer=db1\r\nDatabase=Zeit\r\nUser_Name=kl\r\n"));
    conn.AfterConnect = [](TKLADConnection &) {};
    // The lambda keeps its own share of the log, so the log lives as long as the factory. The
    // driver is handed over as a bare pointer.
    conn.DriverFactoryForTests = [log](int) { return new TRecordingDriver(log); };
    // Has to be in place before Open, which runs against the recording driver and finds its
    // version answer here.
    log->answerRows(QStringLiteral("@@version"), {QStringLiteral("column1")},
                    {{QStringLiteral("Microsoft SQL Server 2019 (RTM)")}});
    conn.Open();
    // Drops what connecting sent, so that the list below holds the statements of the user creation
    // alone.
    log->clearStatements();
    const QString password = QStringLiteral("ab'c");
    // Plays a server on which the login does not exist yet: the DROP fails, and the creation has
    // to go on and return true.
    log->failOn(QStringLiteral("DROP LOGIN"), QSqlError::StatementError, QStringLiteral("15151"), QStringLiteral("no login"));
    EXPECT_TRUE(KLDBCreateDBUser(&conn, nullptr, QStringLiteral("klupdate"), password, QStringLiteral("Zeit"),
                                 {.mayChangeSchema = true}));
    const QStringList texts = log->texts();
    // Names stand in brackets and the password in an N'' literal with its quote doubled: ab'c
    // becomes ab''c.
    EXPECT_TRUE(texts.contains(QStringLiteral("CREATE LOGIN [klupdate] WITH PASSWORD=N'ab''c', DEFAULT_DATABASE=[Zeit], "
                                              "CHECK_EXPIRATION=OFF, CHECK_POLICY=OFF")))
        << texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("EXEC sp_addrolemember N'db_ddladmin', N'klupdate'")));
    // Compared in full, including the blank at the end, and has to be the last statement sent.
    EXPECT_EQ(texts.last(), QStringLiteral("ALTER USER [klupdate] WITH DEFAULT_SCHEMA = dbo "));
    // Without confirm a success stays silent, and so does the DROP LOGIN that failed on the way.
    EXPECT_TRUE(notes->messages.isEmpty());

    // A failing login creation: the box never shows the password.
    log->clearStatements();
    // The server's own error text repeats the password in its escaped form, so passing that text
    // on unchanged would show it.
    log->failOn(QStringLiteral("CREATE LOGIN"), QSqlError::StatementError, QStringLiteral("15025"),
                QStringLiteral("Login failed near 'ab''c'"));
    EXPECT_FALSE(KLDBCreateDBUser(&conn, nullptr, QStringLiteral("kluser"), password, QStringLiteral("Zeit")));
    ASSERT_FALSE(notes->messages.isEmpty());
    for (const TNotification &n : notes->messages) {
        // Two checks are needed, because ab'c does not occur inside ab''c.
        EXPECT_FALSE(n.text.contains(password)) << n.text.toStdString();
        EXPECT_FALSE(n.text.contains(QStringLiteral("ab''c"))) << n.text.toStdString();
    }
    conn.Close();
}

TEST_F(DbCreateDb, MSSQLDatabaseNameMustBeSafe)
{
    if (server() != TestServer::SQLite)
        GTEST_SKIP();
    TKLMSSQLLogin login;
    login.server = QStringLiteral("db1");
    login.user = QStringLiteral("sa");
    login.password = QStringLiteral("x");
    login.protocol = 1;
    // The bracket would end the quoted name and let the rest run as statements of its own. The
    // name is refused with a single box.
    EXPECT_FALSE(KLDBCreateMSSQLDatabase(nullptr, QStringLiteral("Zeit]; DROP DATABASE master; --"),
                                         QStringLiteral("D:\\Data"), login));
    EXPECT_EQ(notes->messages.size(), 1);
}

TEST_F(DbCreateDb, SQLiteDatabaseIsCreatedWithItsFolderAndSwept)
{
    if (server() != TestServer::SQLite)
        GTEST_SKIP();
    TestHome home;
    QTemporaryDir dir;
    // Neither sub nor folder exists yet, so the creation has to make both levels before SQLite can
    // open the file.
    const QString file = dir.path() + QStringLiteral("/sub/folder/kl.sqlite");
    EXPECT_TRUE(KLDBCreateSQLiteDatabase(nullptr, file));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(KLDBSweepSQLiteDatabase(nullptr, file));
    // Cleared so that the count below belongs to the failing sweep alone.
    notes->messages.clear();
    // SQLite by default creates a file that is missing when it opens it; the sweep has to report a
    // failure instead.
    EXPECT_FALSE(KLDBSweepSQLiteDatabase(nullptr, dir.path() + QStringLiteral("/missing.sqlite")));
    EXPECT_EQ(notes->messages.size(), 1);
}

TEST_F(DbCreateDb, WindowsOnlyServicesReportThatTheyAreMissing)
{
    if (server() != TestServer::SQLite)
        GTEST_SKIP();
    EXPECT_FALSE(KLDBInstallMariaDB(nullptr, true));
    EXPECT_FALSE(KLDBCreateMSAccessDatabase(nullptr, QStringLiteral("/nowhere/kl.mdb"), QString(), 0, QString()));
    EXPECT_FALSE(KLDBRepairCompactMSAccess(nullptr, QStringLiteral("/nowhere/kl.mdb")));
    // One box for each of the three calls.
    EXPECT_EQ(notes->messages.size(), 3);
    EXPECT_EQ(KLDBMariaDBDownloadPath(), QStringLiteral("/additional/mariadb-10.5.8-win32.msi"));
    // The two values sit on either side of the limit: 5120 is the smallest size accepted.
    EXPECT_FALSE(KLDBMariaDBDownloadAccepted(5119));
    EXPECT_TRUE(KLDBMariaDBDownloadAccepted(5120));
}
