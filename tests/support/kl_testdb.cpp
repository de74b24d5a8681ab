// Test databases on the real servers started by scripts/db-servers.sh.
#include "kl_testdb.h"
#include "kl_sharedtestfile.h"
#include "kl_statementlogmarks.h"
#include "kl_testlocations.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QMutexLocker>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kl::test {

namespace {

const char *displayName(TestServer server)
{
    switch (server) {
    case TestServer::SQLite: return "SQLite";
    case TestServer::PostgreSQL: return "PostgreSQL";
    case TestServer::MariaDB: return "MariaDB";
    case TestServer::Firebird: return "Firebird";
    }
    return "?";
}

// Prefix of the servers' variables: KL_TEST_PG_HOST and so on.
QByteArray envPrefix(TestServer server)
{
    switch (server) {
    case TestServer::PostgreSQL: return "KL_TEST_PG_";
    case TestServer::MariaDB: return "KL_TEST_MARIADB_";
    case TestServer::Firebird: return "KL_TEST_FB_";
    case TestServer::SQLite: break;
    }
    return QByteArray();
}

QString driverOf(TestServer server)
{
    switch (server) {
    case TestServer::SQLite: return QStringLiteral("QSQLITE");
    case TestServer::PostgreSQL: return QStringLiteral("QPSQL");
    case TestServer::MariaDB: return QStringLiteral("QMYSQL");
    case TestServer::Firebird: return QStringLiteral("QIBASE");
    }
    return QString();
}

QString serverValue(TestServer server, const char *key)
{
    const QByteArray name = envPrefix(server) + QByteArray(key);
    return testServerValue(name.constData());
}

// The servers.env of this build tree, read once; also points unixODBC at the
// private driver list when the environment does not already.
QHash<QString, QString> readServersEnvFile()
{
    QHash<QString, QString> values;
    QFile file(buildPath("dbservers/servers.env"));
    if (!file.open(QIODevice::ReadOnly))
        return values;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(u'=');
        if (line.isEmpty() || line.startsWith(u'#') || eq <= 0)
            continue;
        QString value = line.mid(eq + 1);
        if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
            value = value.mid(1, value.size() - 2);
        values.insert(line.left(eq), value);
    }
    for (const char *name : {"ODBCSYSINI", "ODBCINI"}) {
        const QString value = values.value(QString::fromLatin1(name));
        if (!value.isEmpty() && !qEnvironmentVariableIsSet(name))
            qputenv(name, value.toLocal8Bit());
    }
    return values;
}

// Where throwaway test files go: the tmpfs that scripts/db-servers.sh keeps
// the server databases on (KL_DBSERVERS_TMPFS, default /dev/shm; empty: the
// temporary folder), so that the flush after each commit costs nothing.
QString memoryFolder()
{
    const QString root = qEnvironmentVariable("KL_DBSERVERS_TMPFS", QStringLiteral("/dev/shm"));
    const QFileInfo info(root);
    if (!root.isEmpty() && info.isDir() && info.isWritable())
        return root;
    return QDir::tempPath();
}

QString uniqueSuffix()
{
    return QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0');
}

QString uniqueConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("kltestdb_%1_%2").arg(++counter).arg(uniqueSuffix());
}

void applyParams(QSqlDatabase &db, const TestDbParams &p, const QString &database)
{
    db.setDatabaseName(database);
    if (p.server == TestServer::SQLite)
        return;
    db.setHostName(p.host);
    db.setPort(p.port);
    db.setUserName(p.user);
    db.setPassword(p.password);
    db.setConnectOptions(p.connectOptions);
}

QString where(const TestDbParams &p)
{
    return QStringLiteral("%1 at %2:%3 as %4").arg(QLatin1String(displayName(p.server)), p.host).arg(p.port).arg(p.user);
}

// The folder of the PostgreSQL server's local socket, where the test login
// is trusted (see scripts/db-servers.sh); empty when this process cannot reach it.
QString pgSocketFolder(const TestDbParams &p)
{
    static const QString folder = [&] {
        const QString dir = testServerValue("KL_TEST_PG_SOCKET");
        if (dir.isEmpty() || !QFileInfo(QDir(dir).filePath(QStringLiteral(".s.PGSQL.%1").arg(p.port))).exists())
            return QString();
        return dir;
    }();
    return folder;
}

// The maintenance connections to PostgreSQL of the calling thread, kept
// open for the next database the thread creates or drops: each new one costs
// the server a process. Left open at the end (the server ends them with the
// program).
QSqlDatabase keptPgAdminConnection(const TestDbParams &p, const QString &adminDatabase)
{
    thread_local QHash<QString, QString> kept;   // server and database -> connection name
    const QString key = QStringList{p.host, QString::number(p.port), p.user, adminDatabase}.join(u'\n');
    const auto found = kept.constFind(key);
    if (found != kept.constEnd()) {
        QSqlDatabase db = QSqlDatabase::database(*found, false);
        QSqlQuery alive(db);
        if (db.isOpen() && alive.exec(QStringLiteral("SELECT 1")))
            return db;
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(*found);
        kept.remove(key);
    }
    const QString name = uniqueConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(p.driver, name);
    applyParams(db, p, adminDatabase);
    if (!pgSocketFolder(p).isEmpty())
        db.setHostName(pgSocketFolder(p));
    if (db.open())
        kept.insert(key, name);
    return db;
}

// Runs `work` on a maintenance connection (server administration). On
// PostgreSQL it goes through the local socket when it can: the password
// exchange over TCP (SCRAM) costs more than the statements of a test's
// database creation.
bool withAdmin(const TestDbParams &p, const QString &adminDatabase,
               const std::function<bool(QSqlDatabase &, QString *)> &work, QString *error)
{
    if (p.server == TestServer::PostgreSQL) {
        QSqlDatabase db = keptPgAdminConnection(p, adminDatabase);
        if (!db.isOpen()) {
            *error = QStringLiteral("cannot connect to %1: %2").arg(where(p), db.lastError().text());
            const QString name = db.connectionName();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return false;
        }
        return work(db, error);
    }
    const QString name = uniqueConnectionName();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(p.driver, name);
        applyParams(db, p, adminDatabase);
        if (!db.open()) {
            *error = QStringLiteral("cannot connect to %1: %2").arg(where(p), db.lastError().text());
            ok = false;
        } else {
            ok = work(db, error);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool execAll(QSqlDatabase &db, const TestDbParams &p, const QStringList &statements, QString *error)
{
    for (const QString &sql : statements) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            *error = QStringLiteral("%1 on %2 failed: %3").arg(sql, where(p), q.lastError().text());
            return false;
        }
    }
    return true;
}

// Runs statements on a maintenance connection.
bool runAdmin(const TestDbParams &p, const QString &adminDatabase, const QStringList &statements,
              QString *error)
{
    return withAdmin(
        p, adminDatabase, [&](QSqlDatabase &db, QString *e) { return execAll(db, p, statements, e); }, error);
}

// A copy of `from` as the new database `name`, copied as files: the default
// (through the write-ahead log) costs the server more for the small test databases.
QString pgCreateStatement(const QString &name, const QString &from)
{
    return QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(name, from);
}

QString createMariaDbStatement(const QString &name)
{
    return QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(name);
}

// What a copy of a MariaDB database makes: each table as SHOW CREATE TABLE
// gives it, and which of the tables hold rows.
struct MariaDbCopyPlan {
    QStringList tables;
    QStringList creates;
    QStringList filled;
    QString shape;   // see mariaDbShape
};

// What a database is made of besides its rows: its tables with their
// columns, indexes, keys and checks, and any view, routine or trigger, as one
// text in which the database's own name does not appear.
bool mariaDbShape(QSqlDatabase &db, const QString &schema, QString *shape, QString *e)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT CONCAT_WS('|', 't', table_name, table_type, IFNULL(engine, '~'), IFNULL(table_collation, '~'),"
        "  IFNULL(create_options, '~'), IFNULL(auto_increment, '~')) FROM information_schema.tables WHERE table_schema = ?"
        " UNION ALL SELECT CONCAT_WS('|', 's', default_character_set_name, default_collation_name)"
        "  FROM information_schema.schemata WHERE schema_name = ?"
        " UNION ALL SELECT CONCAT_WS('|', 'c', table_name, column_name, ordinal_position, column_type, is_nullable,"
        "  IFNULL(column_default, '~'), column_key, extra, IFNULL(collation_name, '~'))"
        "  FROM information_schema.columns WHERE table_schema = ?"
        " UNION ALL SELECT CONCAT_WS('|', 'i', table_name, index_name, seq_in_index, column_name, non_unique,"
        "  IFNULL(sub_part, '~')) FROM information_schema.statistics WHERE table_schema = ?"
        " UNION ALL SELECT CONCAT_WS('|', 'k', table_name, constraint_name, column_name, ordinal_position,"
        "  IFNULL(referenced_table_name, '~'), IFNULL(referenced_column_name, '~'))"
        "  FROM information_schema.key_column_usage WHERE table_schema = ?"
        " UNION ALL SELECT CONCAT_WS('|', 'x', table_name, constraint_name, check_clause)"
        "  FROM information_schema.check_constraints WHERE constraint_schema = ?"
        " UNION ALL SELECT CONCAT_WS('|', 'r', routine_name) FROM information_schema.routines WHERE routine_schema = ?"
        " UNION ALL SELECT CONCAT_WS('|', 'g', trigger_name) FROM information_schema.triggers WHERE trigger_schema = ?"));
    for (int i = 0; i < 8; ++i)
        q.addBindValue(schema);
    if (!q.exec()) {
        *e = q.lastError().text();
        return false;
    }
    QStringList lines;
    while (q.next())
        lines << q.value(0).toString();
    lines.sort();
    *shape = lines.join(u'\n');
    return true;
}

// Reads the plan of `from`. A database with anything but tables (views,
// routines, triggers) has none.
bool readMariaDbCopyPlan(QSqlDatabase &db, const QString &from, MariaDbCopyPlan *plan, QString *e)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = ? AND table_type <> 'BASE TABLE')"
        " + (SELECT COUNT(*) FROM information_schema.routines WHERE routine_schema = ?)"
        " + (SELECT COUNT(*) FROM information_schema.triggers WHERE trigger_schema = ?)"));
    q.addBindValue(from);
    q.addBindValue(from);
    q.addBindValue(from);
    if (!q.exec() || !q.next() || q.value(0).toInt() != 0) {
        *e = QStringLiteral("%1 holds more than tables: not copied").arg(from);
        return false;
    }
    q.prepare(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = ? ORDER BY table_name"));
    q.addBindValue(from);
    if (!q.exec()) {
        *e = q.lastError().text();
        return false;
    }
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString();
    plan->tables = tables;
    if (!mariaDbShape(db, from, &plan->shape, e))
        return false;
    QStringList probes;
    for (const QString &table : tables) {
        QSqlQuery show(db);
        if (!show.exec(QStringLiteral("SHOW CREATE TABLE `%1`.`%2`").arg(from, table)) || !show.next()) {
            *e = show.lastError().text();
            return false;
        }
        plan->creates << show.value(1).toString();
        probes << QStringLiteral("SELECT %1, EXISTS(SELECT 1 FROM `%2`.`%3`)").arg(probes.size()).arg(from, table);
    }
    if (tables.isEmpty())
        return true;
    QSqlQuery filled(db);
    if (!filled.exec(probes.join(QStringLiteral(" UNION ALL ")))) {
        *e = filled.lastError().text();
        return false;
    }
    while (filled.next())
        if (filled.value(1).toInt() != 0)
            plan->filled << tables.value(filled.value(0).toInt());
    return true;
}

// MariaDB cannot copy a database: the new database `to` gets each table of
// `from` as SHOW CREATE TABLE gives it (columns, keys, indexes, foreign keys,
// counters) and then its rows, unchanged (a zero in a counter column stays
// zero). A database with anything but tables (views, routines, triggers) is
// not copied. A template never changes once made, so its plan is read once
// per process (`fromTemplate`); empty tables get no INSERT.
bool mariaDbPlan(QSqlDatabase &db, const QString &from, bool fromTemplate, MariaDbCopyPlan *plan, QString *e)
{
    static QMutex plansMutex;
    static QHash<QString, MariaDbCopyPlan> plans;
    QMutexLocker locker(&plansMutex);
    const auto known = fromTemplate ? plans.constFind(from) : plans.constEnd();
    if (known != plans.constEnd()) {
        *plan = *known;
        return true;
    }
    if (!readMariaDbCopyPlan(db, from, plan, e))
        return false;
    if (fromTemplate)
        plans.insert(from, *plan);
    return true;
}

bool copyMariaDb(const TestDbParams &p, const QString &from, const QString &to, QString *error,
                 bool fromTemplate = false)
{
    return withAdmin(
        p, QString(),
        [&](QSqlDatabase &db, QString *e) {
            MariaDbCopyPlan plan;
            if (!mariaDbPlan(db, from, fromTemplate, &plan, e))
                return false;
            QStringList statements{createMariaDbStatement(to), QStringLiteral("USE `%1`").arg(to),
                                   QStringLiteral("SET SESSION foreign_key_checks = 0"),
                                   QStringLiteral("SET SESSION sql_mode = 'NO_AUTO_VALUE_ON_ZERO'")};
            statements << plan.creates;
            for (const QString &table : plan.filled)
                statements << QStringLiteral("INSERT INTO `%1`.`%2` SELECT * FROM `%3`.`%2`").arg(to, table, from);
            return execAll(db, p, statements, e);
        },
        error);
}

// Creating a MariaDB copy costs the server a table definition per table and
// dropping it as much again: most of what a short test costs it. So a copy
// of a template that a test has finished with is kept for the process's next
// test of the same template, brought back to the template's rows: every
// table emptied and the template's rows written again. It is dropped instead
// when anything but its rows may differ from the template (a table, column,
// index or key added, changed or removed) or when a session other than the
// maintenance one is still on it.
struct MariaDbKept {
    TestDbParams params;
    QString database;
    QString from;
    QString files;   // see mariaDbFileShape
};

struct MariaDbKeptCopies {
    QMutex mutex;
    QList<MariaDbKept> copies;
};

MariaDbKeptCopies &mariaDbKeptCopies()
{
    static MariaDbKeptCopies kept;
    return kept;
}

bool mariaDbSessionsGone(QSqlDatabase &db, const QString &database)
{
    // A closed connection leaves the server's list a moment after the client
    // has let go of it.
    const QDeadlineTimer deadline(500);
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT COUNT(*) FROM information_schema.processlist WHERE db = ? AND id <> CONNECTION_ID()"));
    q.addBindValue(database);
    while (true) {
        if (!q.exec() || !q.next())
            return false;
        if (q.value(0).toInt() == 0)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2);
    }
}

// The files of a MariaDB database in the server's data folder, when this
// process may read it (KL_TEST_MARIADB_DATADIR): every file but the tables'
// data, with its inode, size and times. A change of a table's definition,
// index or key writes its definition file anew, a new table, view or
// trigger adds files; so an unchanged list tells that nothing but rows
// changed, without the information schema, which opens every table of the
// database (70 ms of the server's time a database). Empty when the folder
// cannot be read.
QString mariaDbFileShape(const QString &database)
{
    const QString root = testServerValue("KL_TEST_MARIADB_DATADIR");
    if (root.isEmpty())
        return QString();
    const QDir dir(QDir(root).filePath(database));
    QStringList lines;
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (f.suffix() == u"ibd")
            continue;
        struct stat st {};
        if (::stat(QFile::encodeName(f.filePath()).constData(), &st) != 0)
            return QString();
        lines << QStringLiteral("%1|%2|%3|%4.%5|%6.%7")
                     .arg(f.fileName())
                     .arg(qulonglong(st.st_ino))
                     .arg(qlonglong(st.st_size))
                     .arg(qlonglong(st.st_mtim.tv_sec))
                     .arg(qlonglong(st.st_mtim.tv_nsec))
                     .arg(qlonglong(st.st_ctim.tv_sec))
                     .arg(qlonglong(st.st_ctim.tv_nsec));
    }
    return lines.join(u'\n');
}

// Routines and events live in the server's own tables, not in the
// database's folder: none may have been made in it.
bool mariaDbHasNoRoutines(QSqlDatabase &db, const QString &database, QString *e)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT (SELECT COUNT(*) FROM information_schema.routines WHERE routine_schema = ?)"
                             " + (SELECT COUNT(*) FROM information_schema.events WHERE event_schema = ?)"));
    q.addBindValue(database);
    q.addBindValue(database);
    if (!q.exec() || !q.next()) {
        *e = q.lastError().text();
        return false;
    }
    return q.value(0).toInt() == 0;
}

// `files`: the copy's files (mariaDbFileShape) when it was handed out; empty:
// its shape is compared with the template's through the information schema.
bool restoreMariaDbCopy(const TestDbParams &p, const QString &from, const QString &files, QString *error)
{
    return withAdmin(
        p, QString(),
        [&](QSqlDatabase &db, QString *e) {
            MariaDbCopyPlan plan;
            if (!mariaDbSessionsGone(db, p.database) || !mariaDbPlan(db, from, true, &plan, e))
                return false;
            if (!files.isEmpty()) {
                if (mariaDbFileShape(p.database) != files || !mariaDbHasNoRoutines(db, p.database, e))
                    return false;
            } else {
                QString shape;
                if (!mariaDbShape(db, p.database, &shape, e) || shape != plan.shape)
                    return false;
            }
            QStringList statements{QStringLiteral("SET SESSION foreign_key_checks = 0"),
                                   QStringLiteral("SET SESSION sql_mode = 'NO_AUTO_VALUE_ON_ZERO'")};
            for (const QString &table : plan.tables)
                statements << QStringLiteral("DELETE FROM `%1`.`%2`").arg(p.database, table);
            for (const QString &table : plan.filled)
                statements << QStringLiteral("INSERT INTO `%1`.`%2` SELECT * FROM `%3`.`%2`").arg(p.database, table, from);
            return execAll(db, p, statements, e);
        },
        error);
}

// Keeps the finished copy `p.database` of `from` for the next test; false
// when it cannot be kept and is to be dropped.
bool keepMariaDbCopy(const TestDbParams &p, const QString &from, const QString &files)
{
    // KL_TEST_FRESH_COPIES=1: every test on a copy of its own (to tell
    // whether a test depends on what the test before it left)
    static const bool fresh = qEnvironmentVariable("KL_TEST_FRESH_COPIES") == u"1";
    if (fresh)
        return false;
    QString ignored;
    if (!restoreMariaDbCopy(p, from, files, &ignored))
        return false;
    MariaDbKeptCopies &kept = mariaDbKeptCopies();
    QMutexLocker locker(&kept.mutex);
    kept.copies.append({p, p.database, from, files});
    return true;
}

// A kept copy of `from` on the server of `p`, taken out of the keeping; no
// database when there is none.
MariaDbKept takeKeptMariaDbCopy(const TestDbParams &p, const QString &from)
{
    MariaDbKeptCopies &kept = mariaDbKeptCopies();
    QMutexLocker locker(&kept.mutex);
    for (qsizetype i = 0; i < kept.copies.size(); ++i) {
        const MariaDbKept &c = kept.copies[i];
        if (c.from == from && c.params.host == p.host && c.params.port == p.port && c.params.user == p.user)
            return kept.copies.takeAt(i);
    }
    return {};
}

// The kept copies go when the program's tests have ended.
class DropKeptMariaDbCopies : public ::testing::Environment {
public:
    void TearDown() override
    {
        MariaDbKeptCopies &kept = mariaDbKeptCopies();
        QList<MariaDbKept> copies;
        {
            QMutexLocker locker(&kept.mutex);
            copies.swap(kept.copies);
        }
        for (const MariaDbKept &c : copies) {
            QString error;
            if (!runAdmin(c.params, QString(), {QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(c.database)}, &error))
                qWarning("cannot drop %s: %s", qPrintable(c.database), qPrintable(error));
        }
    }
};

[[maybe_unused]] ::testing::Environment *const dropKeptMariaDbCopies =
    ::testing::AddGlobalTestEnvironment(new DropKeptMariaDbCopies);

QString quotedFb(const QString &text)
{
    QString copy = text;
    return u'\'' + copy.replace(u'\'', QLatin1String("''")) + u'\'';
}

QString fbTarget(const TestDbParams &p)
{
    return QStringLiteral("%1/%2:%3").arg(p.host).arg(p.port).arg(p.database);
}

// Runs one of Firebird's command-line tools (package firebird3.0-utils) with
// `input` on its standard input and the login in its environment
// (ISC_USER/ISC_PASSWORD), so that no password shows in the process list.
bool runFbTool(const QString &tool, const QStringList &args, const QString &input, const TestDbParams &p,
               QString *error)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        *error = QStringLiteral("%1 not found (package firebird3.0-utils)").arg(tool);
        return false;
    }
    QProcess proc;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), p.user);
    env.insert(QStringLiteral("ISC_PASSWORD"), p.password);
    proc.setProcessEnvironment(env);
    proc.setProcessChannelMode(QProcess::MergedChannels);
    proc.start(program, args);
    if (!proc.waitForStarted(10000)) {
        *error = QStringLiteral("%1 did not start: %2").arg(tool, proc.errorString());
        return false;
    }
    proc.write(input.toUtf8());
    proc.closeWriteChannel();
    if (!proc.waitForFinished(60000)) {
        proc.kill();
        proc.waitForFinished(5000);
        *error = QStringLiteral("%1 timed out").arg(tool);
        return false;
    }
    const QString out = QString::fromLocal8Bit(proc.readAll()).trimmed();
    if (proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0
        || out.contains(QLatin1String("Statement failed"))) {
        *error = QStringLiteral("%1 failed (exit %2): %3").arg(tool).arg(proc.exitCode()).arg(out);
        return false;
    }
    return true;
}

// Firebird creates and drops databases outside an attachment, which Qt's
// driver cannot do; isql-fb does it, reading the script from its standard input.
bool runIsql(const QString &script, const TestDbParams &p, QString *error)
{
    return runFbTool(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b")}, script, p, error);
}

// A Firebird database is one closed file while no one is attached to it, so a
// copy of a closed database (such as the empty template database that
// scripts/db-servers.sh made: owned by the test login, without forced writes)
// is a new database. The copy belongs to the owner of the folder it lands in
// (the server's user in the server's folder); false when this process may not
// arrange that (not root), and the caller creates the database instead.
bool copyFbFile(const QString &from, const QString &to)
{
    struct stat folder {};
    const QByteArray target = QFile::encodeName(to);
    if (::stat(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), &folder) != 0)
        return false;
    if (!QFile::copy(from, to))
        return false;
    if (::chown(target.constData(), folder.st_uid, folder.st_gid) != 0 || ::chmod(target.constData(), 0660) != 0) {
        QFile::remove(to);
        return false;
    }
    return true;
}

// The Firebird server holds an exclusive lock on a database file while it
// has the database open, that is while anyone is attached (and for a moment
// after the last one left). Waits up to 10 s for it to let go; false when it
// does not (a connection is still open).
bool fbFileReleased(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;   // gone already
    bool released = false;
    for (int i = 0; i < 1000 && !released; ++i) {
        released = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (!released)
            QThread::msleep(10);
    }
    ::close(fd);
    return released;
}

} // namespace

int serverTypeCode(TestServer server)
{
    switch (server) {
    case TestServer::SQLite: return 3;
    case TestServer::PostgreSQL: return 6;
    case TestServer::MariaDB: return 2;
    case TestServer::Firebird: return 5;
    }
    return 255;
}

QString serverName(TestServer server)
{
    switch (server) {
    case TestServer::SQLite: return QStringLiteral("sqlite");
    case TestServer::PostgreSQL: return QStringLiteral("postgresql");
    case TestServer::MariaDB: return QStringLiteral("mariadb");
    case TestServer::Firebird: return QStringLiteral("firebird");
    }
    return QString();
}

std::optional<TestServer> currentTestServer()
{
    const QString name = qEnvironmentVariable("KL_TEST_DB").trimmed().toLower();
    if (name.isEmpty())
        return TestServer::SQLite;
    for (TestServer s : {TestServer::SQLite, TestServer::PostgreSQL, TestServer::MariaDB, TestServer::Firebird})
        if (serverName(s) == name)
            return s;
    return std::nullopt;
}

QString testServerValue(const char *name)
{
    if (qEnvironmentVariableIsSet("KL_SERVERS_STARTED"))
        return qEnvironmentVariable(name);
    static const QHash<QString, QString> fromFile = readServersEnvFile();
    return fromFile.value(QString::fromLatin1(name));
}

ServerAvailability serverAvailability(TestServer server)
{
    const QString name = serverName(server);
    const QString driver = driverOf(server);
    if (server != TestServer::SQLite) {
        const QStringList skip = qEnvironmentVariable("KL_SKIP_SERVERS").toLower().split(u',', Qt::SkipEmptyParts);
        for (const QString &entry : skip)
            if (entry.trimmed() == name)
                return {ServerAvailability::Skipped,
                        QStringLiteral("%1 test skipped: KL_SKIP_SERVERS names %2").arg(QLatin1String(displayName(server)), name)};
        const QString started = testServerValue("KL_SERVERS_STARTED");
        if (!started.split(u',').contains(name))
            return {ServerAvailability::Missing,
                    QStringLiteral("The %1 test server is not running (KL_SERVERS_STARTED=\"%2\"). "
                                   "./test.sh starts it (scripts/db-servers.sh start <build>/dbservers by hand); "
                                   "to skip its tests on purpose set KL_SKIP_SERVERS=%3.")
                        .arg(QLatin1String(displayName(server)), started, name)};
        for (const char *key : {"HOST", "PORT", "USER", "PASSWORD"})
            if (serverValue(server, key).isEmpty())
                return {ServerAvailability::Missing,
                        QStringLiteral("%1 is not set although KL_SERVERS_STARTED names %2")
                            .arg(QString::fromLatin1(envPrefix(server) + QByteArray(key)), name)};
        if (server == TestServer::Firebird && serverValue(server, "DIR").isEmpty())
            return {ServerAvailability::Missing, QStringLiteral("KL_TEST_FB_DIR is not set although the Firebird server runs")};
    }
    if (!QSqlDatabase::isDriverAvailable(driver))
        return {ServerAvailability::Missing, QStringLiteral("Qt Sql driver %1 is not installed").arg(driver)};
    return {ServerAvailability::Available, QString()};
}

std::optional<QString> odbcConnectionString(const TestDbParams &p)
{
    QString driver;
    QString extra;
    if (p.server == TestServer::PostgreSQL) {
        driver = testServerValue("KL_TEST_ODBC_PG_DRIVER");
    } else if (p.server == TestServer::MariaDB) {
        driver = testServerValue("KL_TEST_ODBC_MARIADB_DRIVER");
        extra = QStringLiteral(";CHARSET=utf8mb4");
    }
    if (driver.isEmpty())
        return std::nullopt;
    // Braces keep ';' and '=' inside a value; no ';' at the end, which the
    // MariaDB driver refuses.
    return QStringLiteral("DRIVER={%1};SERVER=%2;PORT=%3;DATABASE=%4;UID=%5;PWD={%6}%7")
        .arg(driver, p.host)
        .arg(p.port)
        .arg(p.database, p.user, p.password, extra);
}

namespace {

QString templateFolder()
{
    return testServerValue("KL_TEST_TEMPLATE_DIR");
}

QString templateFile(const QString &name, const char *suffix)
{
    return QDir(templateFolder()).filePath(name + QLatin1String(suffix));
}

// The template of `key` on `server` for this test program (as built; a new
// build makes new templates) or, in the scope of the libraries, for every
// test program of the libraries' build (see the stamp in tests/CMakeLists.txt;
// without it the program's own).
QString templateName(TestServer server, const QString &key, TemplateScope scope = TemplateScope::Program)
{
    QString madeBy = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    QString prefix = QStringLiteral("kl_t_tpl_");
    if (scope == TemplateScope::Libraries) {
        const QString stamp = buildPath("generated/kl_libraries.stamp");
        if (QFileInfo::exists(stamp)) {
            madeBy = stamp;
            prefix = QStringLiteral("kl_t_lib_");
        }
    }
    const QString identity = QStringList{serverName(server), SharedTestFileBuildKey(madeBy), key}.join(u'\n');
    const QByteArray hash = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha1).toHex();
    return prefix + QString::fromLatin1(hash.left(20));
}


} // namespace

TestDatabase::TestDatabase(TestServer server, const QString &templateKey, TemplateScope scope)
{
    m_params.server = server;
    m_params.serverType = serverTypeCode(server);
    m_params.driver = driverOf(server);
    if (server != TestServer::SQLite) {
        m_params.host = serverValue(server, "HOST");
        m_params.port = serverValue(server, "PORT").toInt();
        m_params.user = serverValue(server, "USER");
        m_params.password = serverValue(server, "PASSWORD");
    }
    if (server == TestServer::Firebird)
        m_params.connectOptions = QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
    else if (server == TestServer::MariaDB)
        m_params.connectOptions = QStringLiteral("CLIENT_FOUND_ROWS=1");
    m_valid = (!templateKey.isEmpty() && createFromTemplate(templateKey, scope)) || create();
    if (!m_valid)
        m_dropped = true;   // nothing to drop
}

TestDatabase::~TestDatabase()
{
    if (!m_dropped)
        drop(nullptr);
}

// Names a new database (`name`: its name on the servers, its file for SQLite
// and Firebird); for SQLite it makes the folder it lives in.
bool TestDatabase::locate(const QString &name)
{
    switch (m_params.server) {
    case TestServer::SQLite:
        m_sqliteDir = std::make_unique<QTemporaryDir>(memoryFolder() + QStringLiteral("/kl_t_XXXXXX"));
        if (!m_sqliteDir->isValid()) {
            m_error = QStringLiteral("cannot create a temporary folder: ") + m_sqliteDir->errorString();
            return false;
        }
        m_params.database = m_sqliteDir->filePath(name + QStringLiteral(".sqlite"));
        return true;
    case TestServer::PostgreSQL:
    case TestServer::MariaDB:
        m_params.database = name;
        return true;
    case TestServer::Firebird:
        m_params.database = QDir(serverValue(TestServer::Firebird, "DIR")).filePath(name + QStringLiteral(".fdb"));
        return true;
    }
    return false;
}

// Makes this database, where none is, as a copy of the template `name`.
bool TestDatabase::copyTemplate(const QString &name, QString *error)
{
    switch (m_params.server) {
    case TestServer::SQLite:
    case TestServer::Firebird: {
        const QString source = templateFile(name, m_params.server == TestServer::SQLite ? ".sqlite" : ".fdb");
        const bool copied = m_params.server == TestServer::SQLite ? QFile::copy(source, m_params.database)
                                                                   : (m_fbCopied = copyFbFile(source, m_params.database));
        if (!copied)
            *error = QStringLiteral("cannot copy %1 to %2").arg(source, m_params.database);
        return copied;
    }
    case TestServer::PostgreSQL:
        return runAdmin(m_params, QStringLiteral("postgres"), {pgCreateStatement(m_params.database, name)}, error);
    case TestServer::MariaDB:
        if (m_mayTakeKeptCopy) {
            if (const MariaDbKept kept = takeKeptMariaDbCopy(m_params, name); !kept.database.isEmpty()) {
                m_params.database = kept.database;
                m_copyOf = name;
                m_mariaDbFiles = kept.files;
                return true;
            }
        }
        if (copyMariaDb(m_params, name, m_params.database, error, true)) {
            m_copyOf = name;
            m_mariaDbFiles = mariaDbFileShape(m_params.database);
            return true;
        }
        QString ignored;   // what the copy made so far goes
        runAdmin(m_params, QString(), {QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_params.database)}, &ignored);
        return false;
    }
    return false;
}

// A copy of the template of `templateKey` under a new name, when that
// template is there; false (and nothing made) when it is not or the copy failed.
bool TestDatabase::createFromTemplate(const QString &templateKey, TemplateScope scope)
{
    if (!templatesAvailable())
        return false;
    const QString name = templateName(m_params.server, templateKey, scope);
    if (!QFile::exists(templateFile(name, ".ready")))
        return false;
    QString ignored;   // on failure the test builds the database itself
    m_mayTakeKeptCopy = true;   // nobody knows this database's name yet
    const bool copied = locate(QStringLiteral("kl_t_") + uniqueSuffix()) && copyTemplate(name, &ignored);
    m_mayTakeKeptCopy = false;
    if (copied) {
        m_template = name;
        return true;
    }
    m_sqliteDir.reset();
    m_error.clear();
    return false;
}

bool TestDatabase::create()
{
    const QString name = QStringLiteral("kl_t_") + uniqueSuffix();
    if (!locate(name))
        return false;
    switch (m_params.server) {
    case TestServer::SQLite:
        // An empty file is an empty database: there before anyone connects,
        // as the servers' databases are.
        if (QFile file(m_params.database); !file.open(QIODevice::WriteOnly)) {
            m_error = QStringLiteral("cannot create %1: %2").arg(m_params.database, file.errorString());
            return false;
        }
        return true;
    case TestServer::PostgreSQL:
        return runAdmin(m_params, QStringLiteral("postgres"), {pgCreateStatement(name, QStringLiteral("template1"))},
                        &m_error);
    case TestServer::MariaDB:
        return runAdmin(m_params, QString(), {createMariaDbStatement(name)}, &m_error);
    case TestServer::Firebird: {
        const QString templatePath = serverValue(TestServer::Firebird, "TEMPLATE");
        if (!templatePath.isEmpty() && copyFbFile(templatePath, m_params.database)) {
            m_fbCopied = true;
            return true;
        }
        const QString script = QStringLiteral("create database %1 user %2 password %3 page_size 8192 default character set UTF8;\n")
                                   .arg(quotedFb(fbTarget(m_params)), quotedFb(m_params.user), quotedFb(m_params.password));
        if (!runIsql(script, m_params, &m_error)) {
            m_error = QStringLiteral("creating %1 on %2: %3").arg(m_params.database, where(m_params), m_error);
            return false;
        }
        // Throwaway test data: no flush per commit (Firebird flushes each one by
        // default, which makes a run of single-statement commits crawl).
        if (!runFbTool(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), fbTarget(m_params)},
                       QString(), m_params, &m_error)) {
            m_error = QStringLiteral("switching off forced writes of %1 on %2: %3")
                          .arg(m_params.database, where(m_params), m_error);
            return false;
        }
        return true;
    }
    }
    return false;
}

QSqlDatabase TestDatabase::openConnection(QString *error)
{
    const QString name = uniqueConnectionName();
    {
        QMutexLocker lock(&m_mutex);
        m_connections.insert(name, QThread::currentThread());
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(m_params.driver, name);
    applyParams(db, m_params, m_params.database);
    if (!db.open() && error)
        *error = QStringLiteral("cannot open %1 on %2: %3")
                     .arg(m_params.database,
                          m_params.server == TestServer::SQLite ? QStringLiteral("SQLite") : where(m_params),
                          db.lastError().text());
    return db;
}

void TestDatabase::closeConnections()
{
    QHash<QString, const void *> connections;
    {
        QMutexLocker lock(&m_mutex);
        connections.swap(m_connections);
    }
    for (auto it = connections.cbegin(); it != connections.cend(); ++it) {
        // Only the creating thread may use the handle; others closed theirs.
        if (it.value() == QThread::currentThread())
            QSqlDatabase::database(it.key(), false).close();
        QSqlDatabase::removeDatabase(it.key());
    }
}

bool TestDatabase::drop(QString *error)
{
    if (m_dropped)
        return true;
    m_dropped = true;
    closeConnections();
    QString message;
    bool ok = true;
    switch (m_params.server) {
    case TestServer::SQLite:
        m_sqliteDir.reset();
        break;
    case TestServer::PostgreSQL: {
        // FORCE ends the sessions the test login may signal; a session of
        // another role the test made (and has closed) may still be ending on
        // the server, and the drop is refused until it has gone.
        const QDeadlineTimer deadline(30000);
        while (!(ok = runAdmin(m_params, QStringLiteral("postgres"),
                               {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_params.database)},
                               &message)) &&
               !deadline.hasExpired())
            QThread::msleep(20);
        break;
    }
    case TestServer::MariaDB:
        if (!m_copyOf.isEmpty() && keepMariaDbCopy(m_params, m_copyOf, m_mariaDbFiles))
            break;
        // A session left in a transaction would block the drop for good.
        ok = runAdmin(m_params, QString(),
                      {QStringLiteral("SET SESSION lock_wait_timeout = 20"),
                       QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_params.database)},
                      &message);
        break;
    case TestServer::Firebird:
        ok = dropFirebird(&message);
        break;
    }
    if (!ok && error)
        *error = message;
    return ok;
}

// Dropping a copied Firebird database is removing its file once no one is
// attached; one the server created, the server drops.
bool TestDatabase::dropFirebird(QString *error)
{
    if (m_fbCopied) {
        bool ok = fbFileReleased(m_params.database);
        if (!ok)
            *error = QStringLiteral("dropping %1: a connection is still open").arg(m_params.database);
        if (!QFile::remove(m_params.database) && QFile::exists(m_params.database)) {
            *error = QStringLiteral("dropping %1: the file cannot be removed").arg(m_params.database);
            ok = false;
        }
        return ok;
    }
    if (runIsql(QStringLiteral("connect %1 user %2 password %3;\ndrop database;\n")
                    .arg(quotedFb(fbTarget(m_params)), quotedFb(m_params.user), quotedFb(m_params.password)),
                m_params, error))
        return true;
    *error = QStringLiteral("dropping %1: %2 (a connection still open?)").arg(m_params.database, *error);
    QFile::remove(m_params.database);
    return false;
}

bool TestDatabase::templatesAvailable()
{
    const QString folder = templateFolder();
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

bool TestDatabase::saveAsTemplate(const QString &name, QString *error)
{
    switch (m_params.server) {
    case TestServer::SQLite: {
        const QString target = templateFile(name, ".sqlite");
        QFile::remove(target);
        if (QFile::copy(m_params.database, target))
            return true;
        *error = QStringLiteral("cannot copy %1 to %2").arg(m_params.database, target);
        return false;
    }
    case TestServer::PostgreSQL:
        return runAdmin(m_params, QStringLiteral("postgres"),
                        {QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name),
                         pgCreateStatement(name, m_params.database)},
                        error);
    case TestServer::Firebird: {
        const QString target = templateFile(name, ".fdb");
        QFile::remove(target);
        if (!fbFileReleased(m_params.database)) {
            *error = QStringLiteral("%1 is still in use").arg(m_params.database);
            return false;
        }
        if (QFile::copy(m_params.database, target))
            return true;
        *error = QStringLiteral("cannot copy %1 to %2").arg(m_params.database, target);
        return false;
    }
    case TestServer::MariaDB:
        return runAdmin(m_params, QString(), {QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name)}, error) &&
               copyMariaDb(m_params, m_params.database, name, error);
    }
    return false;
}

bool TestDatabase::replaceWithTemplate(const QString &name, QString *error)
{
    bool dropped = false;
    switch (m_params.server) {
    case TestServer::SQLite:
        QFile::remove(m_params.database);
        dropped = true;
        break;
    case TestServer::PostgreSQL:
        dropped = runAdmin(m_params, QStringLiteral("postgres"),
                           {QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(m_params.database)}, error);
        break;
    case TestServer::Firebird:
        dropped = dropFirebird(error);
        break;
    case TestServer::MariaDB:
        dropped = runAdmin(m_params, QString(), {QStringLiteral("DROP DATABASE `%1`").arg(m_params.database)}, error);
        break;
    }
    if (!dropped)
        return false;
    if (copyTemplate(name, error))
        return true;
    if (m_params.server == TestServer::Firebird)
        m_dropped = true;   // nothing left to drop
    return false;
}

bool TestDatabase::replaceWithTemplateOf(const QString &key, TemplateScope scope, QString *error)
{
    if (!templatesAvailable()) {
        *error = QStringLiteral("no template folder (KL_TEST_TEMPLATE_DIR)");
        return false;
    }
    const QString name = templateName(m_params.server, key, scope);
    if (!QFile::exists(templateFile(name, ".ready"))) {
        *error = QStringLiteral("no template for \"%1\"").arg(key);
        return false;
    }
    return replaceWithTemplate(name, error);
}

void applyTestParams(QSqlDatabase &db, const TestDbParams &p)
{
    applyParams(db, p, p.database);
}

bool buildThroughTemplate(TestDatabase &database, const QString &key, const TemplateSteps &steps, bool *copied,
                          QString *error, TemplateScope scope)
{
    *copied = false;
    const TestServer server = database.params().server;
    // The statement log leaves what builds a template out of the test that
    // happened to build it first (see kl_statementlogmarks.h).
    const auto build = [&steps] {
        const StatementLogSection section("template");
        return steps.build();
    };
    if (!TestDatabase::templatesAvailable())
        return build();
    const QString name = templateName(server, key, scope);
    if (database.madeFromTemplate() == name) {
        *copied = true;
        return true;
    }
    TestFileLock lock(templateFile(name, ".lock"));
    if (!lock.held())
        return build();
    const QString ready = templateFile(name, ".ready");
    if (QFile::exists(ready)) {
        steps.disconnect();
        if (!database.replaceWithTemplate(name, error))
            return false;
        *copied = true;
        if (steps.reconnect())
            return true;
        *error = QStringLiteral("cannot connect to the copy of template %1").arg(name);
        return false;
    }
    if (!build())
        return false;
    steps.disconnect();
    QString saveError;
    if (database.saveAsTemplate(name, &saveError)) {
        QFile marker(ready);
        if (!marker.open(QIODevice::WriteOnly))
            qWarning("cannot mark template %s ready", qPrintable(name));
    } else {
        // Not the test's fault: the tests after it build for themselves.
        qWarning("cannot keep template %s: %s", qPrintable(name), qPrintable(saveError));
    }
    if (steps.reconnect())
        return true;
    *error = QStringLiteral("cannot connect again after keeping template %1").arg(name);
    return false;
}

void DbTest::SetUp()
{
    const std::optional<TestServer> server = currentTestServer();
    if (!server)
        FAIL() << "KL_TEST_DB=\"" << qEnvironmentVariable("KL_TEST_DB").toStdString()
               << "\" names no known server (sqlite, postgresql, mariadb, firebird)";
    const ServerAvailability availability = serverAvailability(*server);
    if (availability.kind == ServerAvailability::Skipped)
        GTEST_SKIP() << availability.message.toStdString();
    if (availability.kind == ServerAvailability::Missing)
        FAIL() << availability.message.toStdString();
    m_database = std::make_unique<TestDatabase>(*server, m_templateKey, m_templateScope);
    if (!m_database->isValid())
        FAIL() << "cannot create the test database: " << m_database->error().toStdString();
}

QSqlDatabase &DbTest::db()
{
    if (!m_dbWanted && m_database && m_database->isValid()) {
        m_dbWanted = true;
        QString error;
        m_db = m_database->openConnection(&error);
        if (!m_db.isOpen())
            ADD_FAILURE() << error.toStdString();
    }
    return m_db;
}

void DbTest::closeDb()
{
    if (m_db.isOpen())
        m_db.close();
}

bool DbTest::reopenDb()
{
    return !m_dbWanted || m_db.isOpen() || m_db.open();
}

void DbTest::TearDown()
{
    m_db = QSqlDatabase();
    if (!m_database)
        return;
    QString error;
    if (!m_database->drop(&error))
        ADD_FAILURE() << "dropping the test database failed: " << error.toStdString();
    m_database.reset();
}

} // namespace kl::test
