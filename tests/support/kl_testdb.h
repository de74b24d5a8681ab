#pragma once
// Test databases on the real servers: which server a test program runs against
// (KL_TEST_DB, set once per registration by kl_add_db_test), a freshly created
// empty database per test, and open connections to it.

#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace kl::test {

// The server kinds every database test runs against.
enum class TestServer { SQLite, PostgreSQL, MariaDB, Firebird };

// The suite's server type code: 3 SQLite, 6 PostgreSQL, 2 MySQL/MariaDB, 5 Firebird.
int serverTypeCode(TestServer server);

// The name used in KL_TEST_DB, KL_SERVERS_STARTED and KL_SKIP_SERVERS
// ("sqlite", "postgresql", "mariadb", "firebird").
QString serverName(TestServer server);

// The server named by KL_TEST_DB; SQLite when the variable is unset (a test
// program run by hand), nothing when it names no known server.
std::optional<TestServer> currentTestServer();

// A value of the test-server environment: the process environment when the
// servers' variables are in it (./test.sh), otherwise the servers.env that
// scripts/db-servers.sh wrote into this build tree. Empty when unknown.
QString testServerValue(const char *name);

// Whether the tests may use a server: available, missing (its tests fail) or
// named in KL_SKIP_SERVERS (its tests are skipped). The message says why.
struct ServerAvailability {
    enum Kind { Available, Missing, Skipped };
    Kind kind = Missing;
    QString message;
};
ServerAvailability serverAvailability(TestServer server);

// How to reach one test database.
struct TestDbParams {
    TestServer server = TestServer::SQLite;
    int serverType = 3;       // see serverTypeCode
    QString driver;           // QSQLITE, QPSQL, QMYSQL, QIBASE
    QString host;             // empty for SQLite
    int port = 0;             // 0 for SQLite
    QString user;             // empty for SQLite
    QString password;         // empty for SQLite
    QString database;         // database name; SQLite and Firebird: the file path
    QString connectOptions;   // Qt driver options (Firebird UTF8, MariaDB found rows)
};

// A DSN-less ODBC connection string to the database through the PostgreSQL or
// MariaDB ODBC driver; nothing for the other servers or when no driver is set up.
// Sets the connection `db` to the database of `p`, as the suite's own
// connections are set; for a test that needs a connection of its own.
void applyTestParams(QSqlDatabase &db, const TestDbParams &p);

std::optional<QString> odbcConnectionString(const TestDbParams &params);

// Whose a template is: one test program's (the build of the program names
// it), or every test program's of one build of the libraries, for a state
// that only library code makes (such as a new database at the newest level).
enum class TemplateScope { Program, Libraries };

// A freshly created empty database under a unique name, dropped again by the
// destructor after every connection it opened has been closed.
class TestDatabase {
public:
    // Creates the database; on failure isValid() is false and error() says why.
    // With a `templateKey` whose template (see buildThroughTemplate) is there,
    // the database starts as a copy of it instead of empty.
    explicit TestDatabase(TestServer server, const QString &templateKey = QString(),
                          TemplateScope scope = TemplateScope::Program);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    const TestDbParams &params() const { return m_params; }

    // A new open connection under a unique name, for use in the calling
    // thread; on failure a closed handle and the reason in *error. A thread
    // other than the test's own closes its connections itself before it ends.
    QSqlDatabase openConnection(QString *error = nullptr);

    // Closes and removes every connection this object opened.
    void closeConnections();

    // Closes the connections and drops the database; false with the reason in
    // *error when the server refused. Called by the destructor when not yet done.
    bool drop(QString *error = nullptr);

    // Template databases: copies of a database that a test built, kept for as
    // long as the servers run. The folder is KL_TEST_TEMPLATE_DIR from the
    // servers' environment; without it there are no templates.
    static bool templatesAvailable();
    // Copies this database to the template `name`. No connection to it may be open.
    bool saveAsTemplate(const QString &name, QString *error);
    // Replaces this database, under its own name, by a copy of the template
    // `name`. No connection to it may be open.
    bool replaceWithTemplate(const QString &name, QString *error);
    // Replaces this database by a copy of the template that buildThroughTemplate
    // keeps for `key` (for a test that starts over from it several times); false,
    // with the reason, when there is no such template. No connection to it may be open.
    bool replaceWithTemplateOf(const QString &key, TemplateScope scope, QString *error);
    // The template this database was created as a copy of; empty when it started empty.
    QString madeFromTemplate() const { return m_template; }

private:
    bool locate(const QString &name);
    bool create();
    bool copyTemplate(const QString &name, QString *error);
    bool createFromTemplate(const QString &templateKey, TemplateScope scope);
    bool dropFirebird(QString *error);

    TestDbParams m_params;
    std::unique_ptr<QTemporaryDir> m_sqliteDir;
    QMutex m_mutex;
    QHash<QString, const void *> m_connections;   // name -> creating thread
    bool m_valid = false;
    bool m_dropped = false;
    bool m_fbCopied = false;   // Firebird: a copy of the template file
    bool m_mayTakeKeptCopy = false;   // MariaDB: a kept copy may serve (see copyTemplate)
    QString m_copyOf;   // MariaDB: the template this database is a copy of, rows aside
    QString m_mariaDbFiles;   // MariaDB: its files when handed out (see keepMariaDbCopy)
    QString m_template;
    QString m_error;
};

// The steps of buildThroughTemplate, run on the test's database.
struct TemplateSteps {
    std::function<bool()> build;        // brings the empty database to the state to keep
    std::function<void()> disconnect;   // closes every connection to the database
    std::function<bool()> reconnect;    // opens them again
};

// Brings a test's empty database to what `steps.build` makes of one, once per
// server start, test program (or build of the libraries, see TemplateScope)
// and `key` (what else the result depends on, such as the clock): the first test builds it and keeps a copy as a template, and
// the tests after it get a copy of that copy instead, each its own. Without
// templates (see TestDatabase::templatesAvailable) every test builds. A
// database created from the template of `key` already is left as it is. On a
// copy *copied is true. False, with the reason in *error, when a step failed.
bool buildThroughTemplate(TestDatabase &database, const QString &key, const TemplateSteps &steps, bool *copied,
                          QString *error, TemplateScope scope = TemplateScope::Program);

// Fixture: each test gets its own empty database on the server of the suite
// and a connection db() to it. A server that did not start fails the test,
// unless KL_SKIP_SERVERS names it; then the test is skipped.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Called before SetUp by a fixture that brings its database to a state
    // through buildThroughTemplate with `key`: once that template exists, the
    // test's database is created as its copy, and buildThroughTemplate then
    // has nothing left to do (no empty database made and replaced first).
    void startFromTemplate(const QString &key, TemplateScope scope = TemplateScope::Program)
    {
        m_templateKey = key;
        m_templateScope = scope;
    }

    TestServer server() const { return m_database->params().server; }
    // The suite's server type code (2, 3, 5, 6).
    int serverType() const { return m_database->params().serverType; }
    const TestDbParams &params() const { return m_database->params(); }
    // The connection of the test, opened at its first use (most tests that
    // work through the system's own connection never open it). When it cannot
    // be opened the test fails and the handle stays closed.
    QSqlDatabase &db();
    // Closes db() when it is open; reopenDb() opens it again when it was open
    // (false when that fails).
    void closeDb();
    bool reopenDb();
    // One more connection to the same database (for the calling thread).
    QSqlDatabase openConnection(QString *error = nullptr) { return m_database->openConnection(error); }
    TestDatabase &database() { return *m_database; }

private:
    std::unique_ptr<TestDatabase> m_database;
    QSqlDatabase m_db;
    bool m_dbWanted = false;   // db() was opened
    QString m_templateKey;
    TemplateScope m_templateScope = TemplateScope::Program;
};

} // namespace kl::test
