// Server helpers: drivers, MS SQL instances, database lists and names, MySQL
// version, SQL mode and password expiry, primary-key check, settings compression.
#include "dbserveradmin.h"
#include "db_testtext.h"

#include "cmdline.h"
#include "dbexec.h"
#include "dbparams.h"
#include "guidtext.h"
#include "kl_registry.h"
#include "kl_testdb.h"
#include "kl_testdbparams.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_startup.h"
#include "sysinfo.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;
using kl::test::str;
using kl::test::TestServer;

namespace {

// Records every message and answers with a chosen button.
class AnsweringNotifier : public Notifier {
public:
    explicit AnsweringNotifier(int answer) : m_answer(answer) {}
    int notify(const TNotification &message) override
    {
        messages.append(message);
        return m_answer;
    }
    QList<TNotification> messages;

private:
    int m_answer;
};

class ServerAdminTest : public kl::test::SuiteDbTest {
protected:
    void exec(const QString &sql)
    {
        try {
            KLDBExecSQLDirect(sql, adc.get());
        } catch (const std::exception &e) {
            ADD_FAILURE() << str(sql) << ": " << e.what();
        }
    }

    bool isMySQL() const { return server() == TestServer::MariaDB; }

    std::shared_ptr<kl::test::RecordingNotifier> notifier = std::make_shared<kl::test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notifier};
};

// The same on one server kind only; the others skip before a database is made.
template <TestServer Only>
class OnServerTest : public ServerAdminTest {
protected:
    void SetUp() override
    {
        const std::optional<TestServer> s = kl::test::currentTestServer();
        if (s && *s != Only)
            GTEST_SKIP() << "runs on " << str(kl::test::serverName(Only)) << " only";
        ServerAdminTest::SetUp();
    }
};
using MariaDBAdminTest = OnServerTest<TestServer::MariaDB>;
using PostgreSQLAdminTest = OnServerTest<TestServer::PostgreSQL>;
using SQLiteAdminTest = OnServerTest<TestServer::SQLite>;

// ---- pure rules (run on every server registration; cheap)

TEST_F(ServerAdminTest, DatabaseNamesWithSeparatorsBlanksOrQuotesAreRefused)
{
    const struct {
        QString name;
        bool valid;
    } cases[] = {
        {QStringLiteral("time tracking"), false}, {QStringLiteral("zeit_2024"), true},
        {QString(), false},                       {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},          {QStringLiteral("kl.db"), false},
        {QStringLiteral("a\"b"), false},          {QStringLiteral("O'Brien"), false},
        {QStringLiteral("Zeiterfassung-Ä"), true}, {QStringLiteral("😀"), true},
        {QString(100000, u'x'), true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(KLDBIsValidDatabaseName(c.name, false), c.valid) << str(c.name.left(40));
    }
    EXPECT_TRUE(notifier->messages.isEmpty());

    EXPECT_TRUE(KLDBIsValidDatabaseName(QStringLiteral("zeit"), true));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_FALSE(KLDBIsValidDatabaseName(QStringLiteral("time tracking"), true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtInformation);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Der Name der Datenbank darf nicht die folgenden Zeichen enthalten.\r\r"
                             "\"/\", \"\\\", \".\" sowie einfache und doppelte Anführungszeichen"));
}

TEST_F(ServerAdminTest, VersionTextIsCutAtTheFirstDashUnlessFull)
{
    const struct {
        QString raw;
        bool full;
        QString expected;
    } cases[] = {
        {QStringLiteral("10.5.8-MariaDB-log"), false, QStringLiteral("10.5.8")},
        {QStringLiteral("10.5.8-MariaDB-log"), true, QStringLiteral("10.5.8-MariaDB-log")},
        {QStringLiteral("8.0.21"), false, QStringLiteral("8.0.21")},
        {QStringLiteral("5.7.1\n\tbuild\n"), true, QStringLiteral("5.7.1;build")},
        {QStringLiteral("5.7.1\n\tx-y"), false, QStringLiteral("5.7.1;x")},
        {QString(), false, QString()},
        {QStringLiteral("-"), false, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLDBCleanMySQLVersionText(c.raw, c.full), c.expected) << str(c.raw) << " full=" << c.full;
}

TEST_F(ServerAdminTest, MySQLVersionAtLeastComparesMajorMinorAndThird)
{
    TKLADConnection fake;
    const struct {
        QString server;
        QString wanted;
        bool atLeast;
    } cases[] = {
        {QStringLiteral("8.0.21"), QStringLiteral("5.7"), true},
        {QStringLiteral("8.0.21"), QStringLiteral("8.0.22"), false},
        {QStringLiteral("8.0.21"), QStringLiteral("8.0.21"), true},
        {QStringLiteral("8.0.21"), QStringLiteral("8.1"), false},
        {QStringLiteral("8.0.21"), QStringLiteral("8"), true},
        {QStringLiteral("10.5.8-MariaDB-log"), QStringLiteral("10.5.9"), false},
        {QStringLiteral("10.5.8-MariaDB-log"), QStringLiteral("10.4"), true},
        {QStringLiteral("5.7.44.9"), QStringLiteral("5.7.44.10"), true},   // no fourth number
        {QString(), QStringLiteral("5.7"), false},
        {QString(), QString(), true},
        {QStringLiteral("abc"), QStringLiteral("0.0.1"), false},
    };
    for (const auto &c : cases) {
        fake.FMySQLVersion = c.server;
        EXPECT_EQ(KLDBMySQLVersionAtLeast(c.wanted, &fake), c.atLeast) << str(c.server) << " >= " << str(c.wanted);
    }
    // Without a connection and without a main connection: no version.
    ASSERT_EQ(KLDBMainConnection(), nullptr);
    EXPECT_FALSE(KLDBMySQLVersionAtLeast(QStringLiteral("5.7")));
}

TEST_F(ServerAdminTest, CompressSettingsFollowsServerTypeIniAndSwitch)
{
    kl::test::TestHome home;
    kl::test::ScopedEnv configPath("KLDBCONFIGPATH", std::nullopt);
    KLResetProgramIniFilename();
    const int savedType = KLDBMainDatabasetype.load();
    struct Case {
        int type;
        std::optional<bool> ini;
        QStringList args;
        bool expected;
    };
    const Case cases[] = {
        {kldbtSQLite, std::nullopt, {}, true},
        {kldbtPostgreSQL, std::nullopt, {}, false},
        {kldbtPostgreSQL, true, {}, false},
        {kldbtMySQL, false, {}, false},
        {kldbtMySQL, true, {}, true},
        {kldbtMySQL, true, {QStringLiteral("-CompressSettings=FALSE")}, false},
        {kldbtMySQL, true, {QStringLiteral("-CompressSettings")}, true},
        {kldbtMySQL, true, {QStringLiteral("-CompressSettings=no")}, true},
        {kldbtUnknown, std::nullopt, {}, true},
    };
    for (const Case &c : cases) {
        KLDBMainDatabasetype = c.type;
        if (c.ini)
            KLWriteProgramIni(QStringLiteral("General"), QStringLiteral("CompressSettings"), TVariant(*c.ini));
        ScopedCommandLineArguments args(c.args);
        EXPECT_EQ(KLDBCompressSettings(), c.expected)
            << "type " << c.type << " ini " << (c.ini ? int(*c.ini) : -1) << " " << str(c.args.join(u' '));
    }
    KLDBMainDatabasetype = savedType;
    KLResetProgramIniFilename();
}

TEST_F(ServerAdminTest, DriversAreAvailableForTheServersThatHaveOne)
{
    EXPECT_TRUE(KLDBIsDriverAvailable(kldbtSQLite));
    EXPECT_TRUE(KLDBIsDriverAvailable(serverType()));
    EXPECT_FALSE(KLDBIsDriverAvailable(kldbtOracle));
    for (int type : {-1, 7, 255})
        EXPECT_FALSE(KLDBIsDriverAvailable(type)) << type;
}

TEST_F(ServerAdminTest, LocalDbAndInstalledInstancesComeFromTheRegistry)
{
    auto store = std::make_shared<MemoryRegistryStore>();
    ScopedRegistryStore scoped(store);
    const QString localDbKey =
        QStringLiteral("SOFTWARE\\Microsoft\\Microsoft SQL Server Local DB\\Installed Versions\\12.0");
    EXPECT_FALSE(KLDBIsLocalDB2014Installed());
    store->writeValue(HKEY_LOCAL_MACHINE, localDbKey, QStringLiteral("ParentInstance"),
                      TRegValue::fromString(QStringLiteral("MSSQL13E.LOCALDB")));
    EXPECT_FALSE(KLDBIsLocalDB2014Installed());
    store->writeValue(HKEY_LOCAL_MACHINE, localDbKey, QStringLiteral("ParentInstance"), TRegValue::fromDWord(1));
    EXPECT_FALSE(KLDBIsLocalDB2014Installed());
    store->writeValue(HKEY_LOCAL_MACHINE, localDbKey, QStringLiteral("ParentInstance"),
                      TRegValue::fromString(QStringLiteral("MSSQL12E.LOCALDB")));
    EXPECT_TRUE(KLDBIsLocalDB2014Installed());

    const QString computer = GetComputer();
    store->writeValue(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Microsoft SQL Server"),
                      QStringLiteral("InstalledInstances"),
                      TRegValue::fromMultiString({QStringLiteral("MSSQLSERVER"), QStringLiteral("SQLEXPRESS"),
                                                  QStringLiteral("mssqlserver")}));

    // No network enumerator on this platform: reported, registered ones listed once.
    ASSERT_FALSE(KLDBMSSQLEnumeratorAvailable());
    QStringList list{computer + QStringLiteral("\\SQLEXPRESS")};
    EXPECT_FALSE(KLDBListMSSQLServers(list));
    EXPECT_EQ(list, (QStringList{computer + QStringLiteral("\\SQLEXPRESS"), computer}));

    // An installed enumerator: LocalDB first, then its sources, then the registered ones.
    TKLMSSQLEnumerator previous = KLDBSetMSSQLEnumerator(
        [] { return std::optional<QStringList>(QStringList{QStringLiteral("SRV1\\INST"), QString()}); });
    list.clear();
    EXPECT_TRUE(KLDBListMSSQLServers(list));
    EXPECT_EQ(list, (QStringList{QStringLiteral("(LOCALDB)\\MSSQLLOCALDB"), QStringLiteral("SRV1\\INST"), computer,
                                 computer + QStringLiteral("\\SQLEXPRESS")}));
    // An enumerator that fails or finds no provider ends its step silently.
    KLDBSetMSSQLEnumerator([]() -> std::optional<QStringList> { throw kl::Exception(QStringLiteral("COM")); });
    list.clear();
    EXPECT_FALSE(KLDBListMSSQLServers(list));
    EXPECT_EQ(list.size(), 2);
    KLDBSetMSSQLEnumerator([] { return std::optional<QStringList>(); });
    list.clear();
    EXPECT_FALSE(KLDBListMSSQLServers(list));
    KLDBSetMSSQLEnumerator(previous);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// ---- on the server

TEST_F(ServerAdminTest, CatalogNamesAndDatabaseExists)
{
    const QStringList names = KLDBGetCatalogNames(*adc);
    QString own;
    switch (server()) {
    case TestServer::SQLite:
        own = QStringLiteral("MAIN");
        break;
    case TestServer::PostgreSQL:
    case TestServer::MariaDB:
        own = params().database.toUpper();
        break;
    case TestServer::Firebird:
        own = params().database;   // a file, no catalog: never listed
        break;
    }
    const bool listed = server() != TestServer::Firebird;
    EXPECT_EQ(names.contains(own, Qt::CaseInsensitive), listed) << str(names.join(u','));
    EXPECT_EQ(KLDBDatabaseExists(own, adc.get()), listed);
    EXPECT_FALSE(KLDBDatabaseExists(QStringLiteral("kl_no_such_database_4711"), adc.get()));
    EXPECT_FALSE(KLDBDatabaseExists(own, nullptr));
    EXPECT_EQ(WaitCursorLevel(), 0);
    adc->Close();
    EXPECT_FALSE(KLDBDatabaseExists(own, adc.get()));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(MariaDBAdminTest, MySQLDatabaseListLeavesOutInformationSchema)
{
    QStringList box{QStringLiteral("stale entry")};
    KLDBFillMySQLDatabaseList(box, params().host, params().user, params().password, params().port);
    EXPECT_TRUE(box.contains(QStringLiteral("mysql"))) << str(box.join(u','));
    EXPECT_TRUE(box.contains(params().database, Qt::CaseInsensitive)) << str(box.join(u','));
    EXPECT_FALSE(box.contains(QStringLiteral("information_schema"), Qt::CaseInsensitive));
    EXPECT_FALSE(box.contains(QStringLiteral("stale entry")));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(WaitCursorLevel(), 0);

    const QString wrong = QStringLiteral("Falsch-%1-Passwort").arg(params().port);
    KLDBFillMySQLDatabaseList(box, params().host, params().user, wrong, params().port);
    EXPECT_TRUE(box.isEmpty());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtError);
    EXPECT_FALSE(notifier->messages[0].text.isEmpty());
    EXPECT_FALSE(notifier->messages[0].text.contains(wrong)) << str(notifier->messages[0].text);
}

TEST_F(PostgreSQLAdminTest, PostgreSQLDatabaseListLeavesOutTemplatesAndPostgres)
{
    QStringList box{QStringLiteral("stale entry")};
    KLDBFillPostgreSQLDatabaseList(box, params().host, params().user, params().password, params().port);
    EXPECT_TRUE(box.contains(params().database)) << str(box.join(u','));
    EXPECT_FALSE(box.contains(QStringLiteral("postgres")));
    EXPECT_FALSE(box.contains(QStringLiteral("template0")));
    EXPECT_FALSE(box.contains(QStringLiteral("template1")));
    EXPECT_FALSE(box.contains(QStringLiteral("stale entry")));
    EXPECT_TRUE(notifier->messages.isEmpty());

    const QString wrong = QStringLiteral("Falsch-%1-Passwort").arg(params().port);
    KLDBFillPostgreSQLDatabaseList(box, params().host, params().user, wrong, params().port);
    EXPECT_TRUE(box.isEmpty());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtError);
    EXPECT_FALSE(notifier->messages[0].text.contains(wrong)) << str(notifier->messages[0].text);
}

// Server-independent: registered with SQLite only.
TEST_F(SQLiteAdminTest, MSSQLDatabaseListShowsAFailedConnect)
{
    // No MS SQL Server here: the connect fails, the box says why, nothing is listed.
    const QString password = QStringLiteral("Geheim-4711");
    QStringList box{QStringLiteral("stale entry")};
    KLDBFillMSSQLDatabaseList(box, QStringLiteral("127.0.0.1,1"), false, QStringLiteral("sa"), password);
    EXPECT_TRUE(box.isEmpty());
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].type, TMsgDlgType::mtError);
    EXPECT_EQ(notifier->messages[0].caption, QString());
    EXPECT_FALSE(notifier->messages[0].text.contains(password)) << str(notifier->messages[0].text);
    EXPECT_EQ(WaitCursorLevel(), 0);
}

TEST_F(MariaDBAdminTest, MySQLVersionFromTheServer)
{
    QSqlQuery q(db());
    ASSERT_TRUE(q.exec(QStringLiteral("select version()")) && q.next());
    const QString raw = q.value(0).toString();
    const QString shortText = KLDBGetMySQLVersion(*adc, false);
    EXPECT_EQ(KLDBGetMySQLVersion(*adc, true), raw);
    EXPECT_EQ(shortText, raw.section(u'-', 0, 0));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(shortText).hasMatch())
        << str(shortText);
    adc->FMySQLVersion = raw;
    EXPECT_TRUE(KLDBMySQLVersionAtLeast(QStringLiteral("5.7"), adc.get()));
    EXPECT_TRUE(KLDBMySQLVersionAtLeast(shortText, adc.get()));
    EXPECT_FALSE(KLDBMySQLVersionAtLeast(QStringLiteral("999.0"), adc.get()));
}

TEST_F(ServerAdminTest, MySQLSqlModeAndOnlyFullGroupBy)
{
    if (!isMySQL()) {
        EXPECT_EQ(KLDBGetMySQLSqlMode(*adc), QString());
        EXPECT_FALSE(KLDBMySQLOnlyFullGroupBy(*adc));
        EXPECT_EQ(KLDBMySQLPasswordLifetime(*adc), -1);
        EXPECT_TRUE(notifier->messages.isEmpty());
        return;
    }
    exec(QStringLiteral("set session sql_mode = 'ONLY_FULL_GROUP_BY,STRICT_TRANS_TABLES'"));
    EXPECT_EQ(KLDBGetMySQLSqlMode(*adc), QStringLiteral("ONLY_FULL_GROUP_BY,STRICT_TRANS_TABLES"));
    EXPECT_TRUE(KLDBMySQLOnlyFullGroupBy(*adc));
    exec(QStringLiteral("set session sql_mode = 'STRICT_TRANS_TABLES'"));
    EXPECT_FALSE(KLDBMySQLOnlyFullGroupBy(*adc));
    EXPECT_GE(KLDBMySQLPasswordLifetime(*adc), 0);
}

TEST_F(ServerAdminTest, PasswordExpiryIsSwitchedOffOnlyOnYes)
{
    if (!isMySQL()) {
        KLDBCheckMySQLPasswordLifetime(nullptr, adc.get());
        EXPECT_TRUE(notifier->messages.isEmpty());
        return;
    }
    const int saved = KLDBMySQLPasswordLifetime(*adc);
    ASSERT_GE(saved, 0);
    const QString title = QStringLiteral("MySQL-Server Passworteinstellung");

    // Lifetime 0: no question.
    exec(QStringLiteral("SET GLOBAL default_password_lifetime = 0"));
    KLDBCheckMySQLPasswordLifetime(nullptr, adc.get());
    EXPECT_TRUE(notifier->messages.isEmpty());

    exec(QStringLiteral("SET GLOBAL default_password_lifetime = 180"));
    {
        auto no = std::make_shared<AnsweringNotifier>(mrNo);
        ScopedNotifier scoped(no);
        KLDBCheckMySQLPasswordLifetime(nullptr, adc.get());
        ASSERT_EQ(no->messages.size(), 1);
        EXPECT_EQ(no->messages[0].caption, title);
        EXPECT_EQ(no->messages[0].type, TMsgDlgType::mtWarning);
        EXPECT_EQ(no->messages[0].text,
                  QStringLiteral("Die Einstellung zum Ablauf der Passwörter ist aktiv. Dies kann zukünftig zu "
                                 "Problemen beim Verbinden zur Datenbank führen.\r\n\r\n"
                                 "Wollen Sie diese Einstellung deaktivieren?"));
        EXPECT_EQ(no->messages[0].defaultResult, mrNo);
    }
    EXPECT_EQ(KLDBMySQLPasswordLifetime(*adc), 180);
    // The headless answer (the default) changes nothing either.
    KLDBCheckMySQLPasswordLifetime(nullptr, adc.get());
    EXPECT_EQ(KLDBMySQLPasswordLifetime(*adc), 180);
    {
        auto yes = std::make_shared<AnsweringNotifier>(mrYes);
        ScopedNotifier scoped(yes);
        KLDBCheckMySQLPasswordLifetime(nullptr, adc.get());
        ASSERT_EQ(yes->messages.size(), 2);
        EXPECT_EQ(yes->messages[1].caption, title);
        EXPECT_EQ(yes->messages[1].type, TMsgDlgType::mtInformation);
        EXPECT_EQ(yes->messages[1].text,
                  QStringLiteral("Die Einstellung zum Ablauf der Passwörter wurde auf dem MySQL-Server deaktiviert"));
    }
    EXPECT_EQ(KLDBMySQLPasswordLifetime(*adc), 0);
    exec(QStringLiteral("SET GLOBAL default_password_lifetime = %1").arg(saved));
}

TEST_F(ServerAdminTest, PrimaryKeyCheckOfTheMainConnection)
{
    ASSERT_EQ(KLDBMainConnection(), nullptr);
    EXPECT_TRUE(KLDBCheckPrimaryKeys());   // no main connection

    exec(QStringLiteral("create table users (user_nr varchar(38) not null primary key, lastname varchar(50))"));
    exec(QStringLiteral("create table clients (client_nr varchar(38) not null primary key, name varchar(50))"));
    exec(QStringLiteral("create table kl_other (x integer)"));   // not one of the expected tables
    adc->Close();

    KLFuncsDBCoreInitialize();
    TKLADConnection *main = KLDBMainConnection();
    ASSERT_NE(main, nullptr);
    main->SetParams(kl::test::suiteConnectionParams(params()));
    main->SetCheckCreateRightsAfterConnect(false);
    ASSERT_NO_THROW(main->Open());

    EXPECT_TRUE(KLDBCheckPrimaryKeys());
    EXPECT_TRUE(notifier->messages.isEmpty());

    KLDBExecSQLDirect(QStringLiteral("create table projects (project_nr varchar(38), name varchar(50))"), main);
    main->Close();
    main->Open();
    EXPECT_FALSE(KLDBCheckPrimaryKeys());
    ASSERT_EQ(notifier->messages.size(), 1);
    const TNotification &m = notifier->messages[0];
    EXPECT_EQ(m.caption, QStringLiteral("Problem mit der Datenbankstruktur"));
    EXPECT_EQ(m.type, TMsgDlgType::mtError);
    EXPECT_EQ(m.text, QStringLiteral("Die folgenden Tabellen haben keinen Primärschlüssel:\r\n\r\nPROJECTS\r\n\r\n"
                                     "Dies kann z.B. durch einen Rechnerabsturz entstehen.\r\n\r\n"
                                     "Bitte spielen Sie eine Datensicherung ein oder kontaktieren unseren "
                                     "Support unter ")
                          + KLDBSupportContact());
    KLFuncsDBCoreFinalize();
    EXPECT_EQ(KLDBMainConnection(), nullptr);
}

} // namespace
