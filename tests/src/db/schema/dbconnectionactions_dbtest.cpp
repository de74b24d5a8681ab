// The connection dialog's commands on the real servers: the server test with
// its rights line, "Verbinden", and new databases with their users, answered
// by a notifier that picks its answers by the box's caption.
#include "dbconnectionactions.h"
#include "kl_desktop.h"

#include "dbexec.h"
#include "dbparams.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kl_notifier.h"
#include "kl_qstringprint.h"
#include "kl_testdbparams.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "dbcreate.h"
#include "patchdriver.h"
#include "schema_testbasics.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Records every box and answers by its caption (else the box's default).
class CaptionNotifier : public RecordingNotifier {
public:
    // The box is recorded before it is answered, so messages also holds those that got their
    // default. Answers are used up from the front: with {mrYes} the first box of that caption gets
    // mrYes and a second one its own default.
    int notify(const TNotification &message) override
    {
        messages.append(message);
        const auto it = byCaption.find(message.caption);
        if (it == byCaption.end() || it->isEmpty())
            return message.defaultResult;
        return it->takeFirst();
    }
    // Searches from the newest box backwards and gives nullptr if the caption never came up. The
    // pointer leads into messages, so it must not be used after the list is cleared or another box
    // is recorded.
    const TNotification *last(const QString &caption) const
    {
        for (qsizetype i = messages.size() - 1; i >= 0; --i)
            if (messages[i].caption == caption)
                return &messages[i];
        return nullptr;
    }
    // Every box as "caption: text", for failure messages.
    std::string dump() const
    {
        QStringList lines;
        for (const TNotification &n : messages)
            lines << n.caption + QStringLiteral(": ") + n.text;
        return lines.join(u'\n').toStdString();
    }
    // Answers waiting per caption. Clearing messages leaves them alone, so an unused answer stays
    // until it is taken or the list is assigned anew.
    QHash<QString, QList<int>> byCaption;
};

const QString kConnected = QStringLiteral("Verbindung hergestellt");
const QString kNotConnected = QStringLiteral("Verbindung nicht hergestellt");

class DbConnectionActionsDb : public SuiteDbTest {
protected:
    void SetUp() override
    {
        SuiteDbTest::SetUp();
        // Without a usable server the rest is left out. TearDown still runs after a skip and then
        // finds an empty cleanup list.
        if (IsSkipped() || HasFatalFailure())
            return;
        scoped = std::make_unique<ScopedNotifier>(notes);
        dialogConnection.SetName(QStringLiteral("adc_local"));
        dialogConnection.SetCheckCreateRightsAfterConnect(false);
        // Only statements of dialogConnection are recorded here. What the tests run through adc,
        // such as their own CREATE DATABASE, does not show up in statements and cannot disturb the
        // counts.
        dialogConnection.SetStatementObserver([this](const QString &sql) { statements << sql; });
    }
    void TearDown() override
    {
        // The connection has to be closed before the cleanup, because PostgreSQL refuses to drop a
        // database that still has a session in it.
        dialogConnection.Close();
        // Runs in the order in which the tests added the statements, and the results are ignored,
        // so one failing statement does not keep the following ones from running.
        for (const QString &sql : cleanup)
            KLDBExecSQLAdc(adc.get(), sql, false);
        scoped.reset();
        SuiteDbTest::TearDown();
    }
    bool serverPage() const { return server() == TestServer::PostgreSQL || server() == TestServer::MariaDB; }
    // The page of the test server with the test login.
    TKLDBConnectionPages page(const QString &user = QString(), const QString &password = QString()) const
    {
        TKLDBConnectionPages p;
        const TestDbParams &d = params();
        const QString u = user.isEmpty() ? d.user : user;
        const QString pw = user.isEmpty() ? d.password : password;
        // Everything but PostgreSQL gets the MySQL page, SQLite too, so tests that use this helper
        // check serverPage() first.
        if (server() == TestServer::PostgreSQL) {
            p.databasetype = kldbtPostgreSQL;
            p.pgServer = d.host;
            p.pgPort = QString::number(d.port);
            p.pgUser = u;
            p.pgPassword = pw;
            p.pgDatabase = d.database;
        } else {
            p.databasetype = kldbtMySQL;
            p.mysqlServer = d.host;
            p.mysqlPort = QString::number(d.port);
            p.mysqlUser = u;
            p.mysqlPassword = pw;
            p.mysqlDatabase = d.database;
        }
        return p;
    }
    // MariaDB is addressed as "MySQL" in the captions and texts of the boxes, and the expected
    // strings are built from this name.
    QString serverCaption() const
    {
        return server() == TestServer::PostgreSQL ? QStringLiteral("PostgreSQL") : QStringLiteral("MySQL");
    }
    // A login of its own that may not create databases; dropped after the test.
    QString loginWithoutCreate(const QString &password)
    {
        const QString role = uniqueName("klnocreate");
        // PostgreSQL is told NOCREATEDB outright. A new MySQL or MariaDB user has no privileges
        // until they are granted, so there the plain CREATE USER is enough.
        if (server() == TestServer::PostgreSQL) {
            EXPECT_TRUE(KLDBExecSQLAdc(adc.get(),
                                       QStringLiteral("CREATE ROLE %1 LOGIN NOCREATEDB PASSWORD '%2'").arg(role, password),
                                       false));
            cleanup << QStringLiteral("DROP ROLE %1").arg(role);
        } else {
            // The host pattern % stays as it is, because arg() replaces only a percent sign
            // followed by a number. The two-argument form fills both places in one pass, so a "%1"
            // inside a value would not be replaced again.
            EXPECT_TRUE(KLDBExecSQLAdc(adc.get(),
                                       QStringLiteral("CREATE USER `%1`@`%` IDENTIFIED BY '%2'").arg(role, password),
                                       false));
            cleanup << QStringLiteral("DROP USER `%1`@`%`").arg(role);
        }
        return role;
    }
    void dropDatabaseAfterwards(const QString &name)
    {
        // IF EXISTS lets a test register the name before the database is created, so it is also
        // removed when the test stops halfway, and nothing is missed if it never came into being.
        cleanup << (server() == TestServer::PostgreSQL ? QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(name)
                                                       : QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
    }
    bool databaseExists(const QString &name)
    {
        // Asked through adc in the server's catalog, so the answer does not depend on
        // dialogConnection being open or on which database it uses.
        const QString sql = server() == TestServer::PostgreSQL
                                ? QStringLiteral("select count(*) from pg_database where datname = '%1'").arg(name)
                                : QStringLiteral("select count(*) from information_schema.schemata where schema_name = '%1'")
                                      .arg(name);
        return KLDBOpenSQLValueAdc(adc.get(), sql, TVariant(0), false).toInt() > 0;
    }
    QStringList createDatabaseStatements() const
    {
        QStringList found;
        // Statements naming a _tempdatabase are left out, so the tests count only attempts to
        // create the database the user asked for.
        for (const QString &sql : statements)
            if (sql.contains(QLatin1String("CREATE DATABASE"), Qt::CaseInsensitive) && !sql.contains(QLatin1String("_tempdatabase")))
                found << sql;
        return found;
    }

    std::shared_ptr<CaptionNotifier> notes = std::make_shared<CaptionNotifier>();
    // Held by pointer so that the notifier is installed only after the base SetUp and removed
    // before the base TearDown.
    std::unique_ptr<ScopedNotifier> scoped;
    TKLADConnection dialogConnection;
    // Filled by the observer set in SetUp. Being declared after dialogConnection, the list is
    // destroyed before it, so the connection is closed in TearDown while the list still exists.
    QStringList statements;
    QStringList cleanup;
    TestHome home;   // the program INI with the generated passwords stays in here
};

} // namespace

TEST_F(DbConnectionActionsDb, ServerTestReportsTheConnectionAndTheCreateRights)
{
    if (!serverPage())
        GTEST_SKIP() << "server pages of PostgreSQL and MariaDB";
    // The upper limit of bounded() is exclusive, so the password lies between pw100000x and
    // pw999998x.
    const QString password = QStringLiteral("pw%1x").arg(QRandomGenerator::global()->bounded(100000, 999999));
    const QString role = loginWithoutCreate(password);
    struct Case {
        QString user;
        QString password;
        bool rights;
    };
    // The first case logs in as the role without rights and expects " NICHT" in the rights line.
    // The second leaves the user empty, so page() fills in the test login, which must be allowed
    // to create databases.
    const Case cases[] = {{role, password, false}, {QString(), QString(), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        notes->messages.clear();
        TKLDBConnectionPages p = page(c.user, c.password);
        EXPECT_TRUE(KLDBTestServerPage(p));
        // Has to be an ASSERT, because the next line reads element 0. The list was cleared for
        // this case, so exactly one box may have come from this call.
        ASSERT_EQ(notes->messages.size(), 1);
        const TNotification &n = notes->messages[0];
        EXPECT_EQ(n.caption, kConnected);
        EXPECT_EQ(n.icon, u"icoOK");
        const QString head = QStringLiteral("Verbindung zu %1-Server \"%2\" hergestellt.").arg(serverCaption(), params().host);
        const QString rightsLine = QStringLiteral("SQL-Server-Rechte für DB-Erstellung sind%1 vorhanden.")
                                       .arg(c.rights ? QString() : QStringLiteral(" NICHT"));
        // For PostgreSQL the whole text is known. For MySQL a version line stands between the two
        // parts and differs by server, so only the beginning and the end are compared.
        if (server() == TestServer::PostgreSQL) {
            EXPECT_EQ(n.text, head + QStringLiteral("\r\r") + rightsLine);
        } else {
            EXPECT_TRUE(n.text.startsWith(head + QStringLiteral("\r\rMySQL-Version: v"))) << n.text.toStdString();
            EXPECT_TRUE(n.text.endsWith(QStringLiteral("\r\r") + rightsLine)) << n.text.toStdString();
        }
    }
}

TEST_F(DbConnectionActionsDb, ServerTestFailuresShowTheDriverTextWithoutThePassword)
{
    if (!serverPage())
        GTEST_SKIP() << "server pages of PostgreSQL and MariaDB";
    struct Case {
        const char *name;
        QString password;
        QString port;
        QString expectedDetail;   // empty: any driver text
    };
    // The first case lets the server refuse the login, and its wording varies, so any text will
    // do. In the second the port text "abc" cannot be converted to a number, and the message is
    // known exactly.
    const Case cases[] = {
        {"wrong password", QStringLiteral("Falsch-%1").arg(QRandomGenerator::global()->bounded(100000, 999999)),
         QString::number(params().port), QString()},
        {"port not a number", params().password, QStringLiteral("abc"),
         QStringLiteral("'abc' ist kein gültiger ganzzahliger Wert")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        notes->messages.clear();
        TKLDBConnectionPages p = page(params().user, c.password);
        // Both ports are set so that the case works for either server; only the one belonging to
        // databasetype matters.
        p.mysqlPort = p.pgPort = c.port;
        EXPECT_FALSE(KLDBTestServerPage(p));
        ASSERT_EQ(notes->messages.size(), 1);
        const TNotification &n = notes->messages[0];
        EXPECT_EQ(n.caption, kNotConnected);
        const QString head = QStringLiteral("Verbindung zu %1-Server \"%2\" konnte nicht hergestellt werden.\r\n\r\n")
                                 .arg(serverCaption(), params().host);
        // The detail is cut off by the length of the head, which makes sense only if the text
        // really begins with it, so the test stops here otherwise.
        ASSERT_TRUE(n.text.startsWith(head)) << n.text.toStdString();
        const QString detail = n.text.mid(head.size());
        if (c.expectedDetail.isEmpty())
            EXPECT_FALSE(detail.trimmed().isEmpty());
        else
            EXPECT_EQ(detail, c.expectedDetail);
        // Every text contains the empty string, so a test login without a password would fail this
        // check for no reason.
        if (!c.password.isEmpty()) {
            EXPECT_FALSE(n.text.contains(c.password)) << n.text.toStdString();
        }
    }
}

TEST_F(DbConnectionActionsDb, NewServerDatabaseReachesTheNewestLevelAndConnects)
{
    if (!serverPage())
        GTEST_SKIP() << "new databases on PostgreSQL and MariaDB";
    const QString name = uniqueName("kl_neu");
    dropDatabaseAfterwards(name);
    TKLDBConnectionPages p = page();
    if (server() == TestServer::PostgreSQL)
        p.pgDatabase = name;
    else
        p.mysqlDatabase = name;
    // Creation is confirmed and both user questions are declined, so the run ends with a database
    // but without any new login or password box.
    notes->byCaption[serverCaption() + QStringLiteral("-Datenbank erstellen")] = {mrYes};
    notes->byCaption[QStringLiteral("Zentralen SQL-Benutzer anlegen")] = {mrNo};
    notes->byCaption[QStringLiteral("Administrativen SQL-Benutzer anlegen")] = {mrNo};
    TKLRecordingPatchProgress progress;
    {
        // The sink ends with this block while progress lives on, so its titles can still be
        // examined afterwards.
        TKLScopedPatchProgressSink sink(&progress);
        ASSERT_TRUE(KLDBNewDatabaseFromPage(dialogConnection, p, QStringLiteral("Neu"))) << notes->dump();
    }
    EXPECT_TRUE(progress.creating);
    EXPECT_TRUE(progress.titles.contains(QStringLiteral("Erstellung Datenbank (Patchlevel 98)"))) << progress.titles.join(u'|').toStdString();
    // The queries below run on this connection, so the test cannot go on without it.
    ASSERT_TRUE(dialogConnection.Connected());
    EXPECT_EQ(KLDBOpenSQLValueAdc(&dialogConnection, QStringLiteral("select patchlevel from {id system}"), TVariant(0), false)
                  .toInt(),
              98);
    EXPECT_EQ(KLDBOpenSQLValueAdc(&dialogConnection, QStringLiteral("select count(*) from patchlog"), TVariant(0), false)
                  .toInt(),
              17);
    if (server() == TestServer::PostgreSQL) {
        // pg_database is shared by all databases of the server, so adc can ask for the new one's
        // encoding without connecting to it.
        EXPECT_EQ(KLDBOpenSQLValueAdc(adc.get(),
                                      QStringLiteral("select pg_encoding_to_char(encoding) from pg_database where datname = '%1'")
                                          .arg(name),
                                      TVariant(QString()), false)
                      .toString(),
                  u"UTF8");
    }
    ASSERT_FALSE(notes->messages.isEmpty());
    // The report about the connection must be the very last box, after the creation and the user
    // questions. It names host and database together as host\name.
    const TNotification &result = notes->messages.last();
    EXPECT_EQ(result.caption, kConnected);
    EXPECT_EQ(result.text, QStringLiteral("Verbindung zu %1-Server \"%2\\%3\" hergestellt.\r\rSQL-Server-Rechte für "
                                          "DB-Update sind vorhanden.")
                               .arg(serverCaption(), params().host, name));
    // Both user questions were asked and declined: no password box.
    EXPECT_NE(notes->last(QStringLiteral("Administrativen SQL-Benutzer anlegen")), nullptr);
    EXPECT_EQ(notes->last(QStringLiteral("Datenbankbenutzer angelegt")), nullptr);
    EXPECT_EQ(createDatabaseStatements().size(), 1) << createDatabaseStatements().join(u'|').toStdString();
}

TEST_F(DbConnectionActionsDb, CreatedUsersArePresentedOnceWithTheirPasswordsAndCanLogIn)
{
    if (!serverPage())
        GTEST_SKIP() << "database users on PostgreSQL and MariaDB";
    const QString name = uniqueName("kl_usr");
    TKLDBConnectionPages p = page();
    if (server() == TestServer::PostgreSQL)
        p.pgDatabase = name;
    else
        p.mysqlDatabase = name;
    // Order matters on PostgreSQL: a role cannot be dropped while it still has privileges on a
    // database, so these are revoked first. The names kluser and klupdate are fixed, not unique
    // per test, so they must not be left behind on the server.
    if (server() == TestServer::PostgreSQL) {
        cleanup << QStringLiteral("REVOKE ALL PRIVILEGES ON DATABASE \"%1\" FROM kluser, klupdate").arg(name)
                << QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(name) << QStringLiteral("DROP ROLE kluser")
                << QStringLiteral("DROP ROLE klupdate");
    } else {
        dropDatabaseAfterwards(name);
        cleanup << QStringLiteral("DROP USER `kluser`@`%`") << QStringLiteral("DROP USER `klupdate`@`%`");
    }
    // No answers are given for the two user questions, so they get their defaults, with which both
    // users are created.
    notes->byCaption[serverCaption() + QStringLiteral("-Datenbank erstellen")] = {mrYes};
    TKLRecordingPatchProgress progress;
    TKLScopedPatchProgressSink sink(&progress);
    ASSERT_TRUE(KLDBNewDatabaseFromPage(dialogConnection, p, QStringLiteral("Neu"))) << notes->dump();
    dialogConnection.Close();

    // Read only after the creation, so that these are the passwords the new users were given. The
    // box, the files and the logins are all checked against them.
    const QString standard = KLDBStandardUserPassword();
    const QString update = KLDBUpdateUserPassword();
    const TNotification *shown = notes->last(QStringLiteral("Datenbankbenutzer angelegt"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->secret);
    EXPECT_EQ(shown->text, KLDBCreatedUsersText(name, {QStringLiteral("kluser"), QStringLiteral("klupdate")}, {standard, update}));
    EXPECT_TRUE(shown->text.contains(QStringLiteral("Name: \"kluser\"   Passwort: \"%1\"").arg(standard)));
    int showing = 0;
    // The condition counts as 1 whether a box shows one password or both, so a sum of 1 means that
    // a single box disclosed them.
    for (const TNotification &n : notes->messages)
        showing += n.text.contains(standard) || n.text.contains(update);
    EXPECT_EQ(showing, 1);
    // No file of the test home holds them in clear.
    for (QDirIterator it(home.root(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString file = it.next();
        QFile f(file);
        // A file that cannot be read ends the test instead of being passed over as if it had been
        // searched.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_FALSE(bytes.contains(standard.toUtf8()) || bytes.contains(update.toUtf8())) << file.toStdString();
    }
    // Both users log in to the new database with the passwords shown.
    for (const auto &[user, password] : {std::pair{QStringLiteral("kluser"), standard}, std::pair{QStringLiteral("klupdate"), update}}) {
        TKLDBConnectionPages login = page(user, password);
        if (server() == TestServer::PostgreSQL)
            login.pgDatabase = name;
        else
            login.mysqlDatabase = name;
        // A separate connection for each user, so that Open() has to log in with that user's own
        // name and password.
        TKLADConnection c;
        c.SetCheckCreateRightsAfterConnect(false);
        c.SetParams(KLDBBuildPageParams(login, QString()));
        EXPECT_NO_THROW(c.Open()) << user.toStdString();
        c.Close();
    }
}

TEST_F(DbConnectionActionsDb, WithoutCreateRightsNoDatabaseIsCreatedAndTheManualIsOffered)
{
    if (!serverPage())
        GTEST_SKIP() << "database rights on PostgreSQL and MariaDB";
    const QString password = QStringLiteral("pw%1y").arg(QRandomGenerator::global()->bounded(100000, 999999));
    const QString role = loginWithoutCreate(password);
    const QString name = uniqueName("kl_none");
    // Nothing should be created here, but if the refusal ever fails, the database is still removed
    // afterwards.
    dropDatabaseAfterwards(name);
    TKLDBConnectionPages p = page(role, password);
    p.mysqlDatabase = p.pgDatabase = name;
    notes->byCaption[serverCaption() + QStringLiteral("-Datenbank erstellen")] = {mrYes};
    // Picks the first of the two buttons listed below, the one that leads to the manual page.
    notes->byCaption[QStringLiteral("Datenbank erstellen")] = {100};
    // The host is shared with the scope below and outlives it, so the address it was asked to open
    // can be read after the call.
    const auto host = std::make_shared<HeadlessDesktopHost>();
    // Starts as true, so the false expected below must come from the call.
    bool created = true;
    {
        const ScopedDesktopHost scopedHost(host);
        created = KLDBNewDatabaseFromPage(dialogConnection, p, QStringLiteral("Neu"));
    }
    EXPECT_FALSE(created);
    const TNotification *refusal = notes->last(QStringLiteral("Datenbank erstellen"));
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal->text, u"Sie haben nicht die notwendigen Datenbankzugangsrechte um die Datenbank zu erstellen.\r\r"
                             "Bitte melden Sie sich mit erhöhten Rechten am SQL-Server an.");
    EXPECT_EQ(refusal->buttonCaptions,
              (QStringList{QStringLiteral("Weiterführende Informationen anzeigen"), QStringLiteral("Abbruch")}));
    EXPECT_TRUE(host->lastOpenedUrl().endsWith(QStringLiteral("/kladmin_giveDBRights.htm")))
        << host->lastOpenedUrl().toStdString();
    // Two separate proofs: no CREATE DATABASE was sent through the dialog's connection, and the
    // server's catalog does not know the name either.
    EXPECT_TRUE(createDatabaseStatements().isEmpty()) << createDatabaseStatements().join(u'|').toStdString();
    EXPECT_FALSE(databaseExists(name));
}

TEST_F(DbConnectionActionsDb, UnacceptableDatabaseNamesAreRefusedBeforeAnyStatement)
{
    struct Case {
        const char *name;
        bool generalCheck;   // refused by the general name check (else by the whitelist)
    };
    // The flag tells which of two refusals must appear. "kl.x" has to give the text beginning with
    // "Der Name der Datenbank darf nicht", while "kl-x" has to be refused with a different one.
    const Case cases[] = {{"kl`x", false}, {"kl]x", false}, {"kl;x", false}, {"kl-x", false}, {"kl/x", true},
                          {"kl.x", true},  {"kl x", true},  {"kl'x", true},  {"kl\"x", true}, {"", true}};
    // Both server types are tried whatever server the test runs on, SQLite included, because the
    // refusal comes before a connection is opened.
    for (const int type : {kldbtPostgreSQL, kldbtMySQL}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(type));
            notes->messages.clear();
            TKLDBConnectionPages p;
            p.databasetype = type;
            p.pgServer = p.mysqlServer = QStringLiteral("127.0.0.1");
            p.pgDatabase = p.mysqlDatabase = QString::fromUtf8(c.name);
            EXPECT_FALSE(KLDBNewDatabaseFromPage(dialogConnection, p, QString()));
            ASSERT_EQ(notes->messages.size(), 1);
            EXPECT_EQ(notes->messages[0].text.startsWith(QStringLiteral("Der Name der Datenbank darf nicht")),
                      c.generalCheck)
                << notes->messages[0].text.toStdString();
            EXPECT_FALSE(dialogConnection.Connected());
        }
    }
    // The list is not cleared between the passes, so this one check covers all 20 combinations of
    // ten names and two types.
    EXPECT_TRUE(statements.isEmpty()) << statements.join(u'|').toStdString();
}

TEST_F(DbConnectionActionsDb, NewSQLiteDatabaseInAFolderGetsKlSqlite)
{
    if (server() != TestServer::SQLite)
        GTEST_SKIP() << "SQLite files";
    QTemporaryDir dir;
    // Only the path is put together here; the folder does not exist yet and has to be made along
    // with the database.
    const QString folder = dir.filePath(QStringLiteral("neu"));
    TKLDBConnectionPages p;
    p.databasetype = kldbtSQLite;
    p.sqliteFile = folder;
    notes->byCaption[QStringLiteral("SQLite-Datenbank erstellen")] = {mrYes};
    TKLRecordingPatchProgress progress;
    TKLScopedPatchProgressSink sink(&progress);
    ASSERT_TRUE(KLDBNewDatabaseFromPage(dialogConnection, p, QStringLiteral("Neu"))) << notes->dump();
    const QString file = folder + QStringLiteral("/kl.sqlite");
    // The page itself is changed: the folder given becomes the full path of the file, and the
    // first question already shows that path.
    EXPECT_EQ(p.sqliteFile, file);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(notes->messages.first().text,
              QStringLiteral("Wollen Sie jetzt die neue SQLite-Datenbank\r\n\r\n\"%1\"\r\n\r\nerzeugen?").arg(file));
    EXPECT_EQ(notes->messages.last().text, QStringLiteral("Verbindung zu Datenbank \"%1\" hergestellt.").arg(file));
    EXPECT_EQ(KLDBOpenSQLValueAdc(&dialogConnection, QStringLiteral("select patchlevel from system"), TVariant(0), false)
                  .toInt(),
              98);
    // Closed before the size is taken, so that the second attempt meets a file that this
    // connection no longer has open.
    dialogConnection.Close();

    // Again on the existing file: declining the deletion keeps it as it is.
    const qint64 size = QFileInfo(file).size();
    notes->messages.clear();
    // The first run used up its answer, so the confirmation has to be given again. The mrNo then
    // declines the deletion, and the call ends with false after exactly two boxes.
    notes->byCaption[QStringLiteral("SQLite-Datenbank erstellen")] = {mrYes};
    notes->byCaption[QStringLiteral("Datenbank besteht bereits")] = {mrNo};
    TKLDBConnectionPages again = p;
    EXPECT_FALSE(KLDBNewDatabaseFromPage(dialogConnection, again, QStringLiteral("Neu")));
    ASSERT_EQ(notes->messages.size(), 2);
    EXPECT_EQ(notes->messages[1].text,
              QStringLiteral("Datenbank \"%1\" ist bereits vorhanden.\r\rWollen Sie die bestehende Datenbank löschen?").arg(file));
    // A new QFileInfo is needed because an existing one may return the size it has cached.
    EXPECT_EQ(QFileInfo(file).size(), size);
}

TEST_F(DbConnectionActionsDb, ExistingDatabaseIsUsedOrDroppedAsAnswered)
{
    if (!serverPage())
        GTEST_SKIP() << "new databases on PostgreSQL and MariaDB";
    struct Case {
        const char *name;
        int answer;            // of the task dialog "Datenbank besteht bereits"
        bool created;          // the database is created (again)
        bool result;
    };
    // With 100 the existing database is used and no CREATE DATABASE is sent, with 101 it is
    // dropped and created once more, and with 102 the call gives up and returns false.
    const Case cases[] = {{"use", 100, false, true}, {"drop", 101, true, true}, {"cancel", 102, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = uniqueName("kl_da");
        dropDatabaseAfterwards(name);
        // Made through adc and left empty. The statement therefore does not count in
        // createDatabaseStatements(), which must see only what the dialog's command does.
        ASSERT_TRUE(KLDBExecSQLAdc(adc.get(),
                                   server() == TestServer::PostgreSQL ? QStringLiteral("CREATE DATABASE \"%1\"").arg(name)
                                                                      : QStringLiteral("CREATE DATABASE `%1`").arg(name),
                                   false));
        TKLDBConnectionPages p = page();
        p.mysqlDatabase = p.pgDatabase = name;
        notes->messages.clear();
        statements.clear();
        // Assigning replaces the whole list, so an answer left unused by one case cannot slip into
        // the next.
        notes->byCaption[serverCaption() + QStringLiteral("-Datenbank erstellen")] = {mrYes};
        notes->byCaption[QStringLiteral("Datenbank besteht bereits")] = {c.answer};
        notes->byCaption[QStringLiteral("Zentralen SQL-Benutzer anlegen")] = {mrNo};
        notes->byCaption[QStringLiteral("Administrativen SQL-Benutzer anlegen")] = {mrNo};
        TKLRecordingPatchProgress progress;
        TKLScopedPatchProgressSink sink(&progress);
        EXPECT_EQ(KLDBNewDatabaseFromPage(dialogConnection, p, QStringLiteral("Neu")), c.result);
        const TNotification *asked = notes->last(QStringLiteral("Datenbank besteht bereits"));
        ASSERT_NE(asked, nullptr);
        EXPECT_TRUE(asked->text.startsWith(QStringLiteral("Datenbank \"%1\" ist bereits auf dem %2-Server vorhanden.")
                                               .arg(name, serverCaption())))
            << asked->text.toStdString();
        EXPECT_EQ(createDatabaseStatements().size(), c.created ? 1 : 0) << createDatabaseStatements().join(u'|').toStdString();
        // Also holds for "use", where the database began empty: using it includes bringing it up
        // to patch level 98.
        if (c.result) {
            EXPECT_EQ(KLDBOpenSQLValueAdc(&dialogConnection, QStringLiteral("select patchlevel from {id system}"),
                                          TVariant(0), false)
                          .toInt(),
                      98);
        }
        // The next case starts with a closed connection, and no session remains in this database
        // when it is dropped at the end.
        dialogConnection.Close();
        // True for all three answers: the database was kept, created again, or left untouched
        // after the cancel.
        EXPECT_TRUE(databaseExists(name));
    }
}
