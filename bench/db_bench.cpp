// The database layer: a one-row primary-key SELECT through KLDBOpenSQLValue
// against a bare prepared QSqlQuery in the same run, on SQLite and (when the
// test servers' environment names it) PostgreSQL; and the macro expansion of a
// 10 KB statement against a plain scan of it for ':'.
#include "kladconnection.h"
#include "kladquery.h"
#include "sqlmacros.h"

#include <benchmark/benchmark.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <cstdlib>
#include <memory>
#include <unistd.h>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace db_bench {

// Ids run from 1 to this count. The varying keys wrap at it and the fixed key 500 lies inside it,
// so each select finds its row.
constexpr int kRows = 1000;

// One database reached through two connections: adc for the helper, and a Qt connection kept only
// by name because QSqlDatabase holds it in its own registry. Members are destroyed in reverse
// order, so adc goes before the directory holding the SQLite file. ready is set by openBare as the
// last setup step; until then the select benchmarks skip themselves.
struct Fixture {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<kl::TKLADConnection> adc;
    QString bareName;
    QString adminName;   // PostgreSQL: the connection that created the database
    QString database;
    bool ready = false;
};

// Shared by the benchmarks of one backend, which only read the rows, so one filling serves them
// all.
Fixture g_sqlite;
Fixture g_pg;

void fill(kl::TKLADConnection &adc)
{
    adc.ExecDirect(QStringLiteral("create table bench (id int not null primary key, name varchar(40))"));
    // One transaction around the inserts spares a commit for each of the 1,000 rows.
    adc.StartTransaction();
    for (int i = 1; i <= kRows; ++i)
        adc.ExecDirect(QStringLiteral("insert into bench (id, name) values (?, ?)"),
                       {i, QStringLiteral("Name %1").arg(i)});
    adc.Commit();
}

// Needs f.database set beforehand. SQLite passes an empty host and port 0, which leaves the port
// untouched.
void openBare(Fixture &f, const QString &driver, const QString &host, int port, const QString &user,
              const QString &password)
{
    f.bareName = QStringLiteral("bench_bare_%1").arg(driver);
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, f.bareName);
    db.setHostName(host);
    if (port > 0)
        db.setPort(port);
    db.setDatabaseName(f.database);
    db.setUserName(user);
    db.setPassword(password);
    f.ready = db.open();
}

void setUpSqlite(const benchmark::State &)
{
    // The library may call a setup function several times, also for one benchmark while it settles
    // the iteration count; without this test the table would be created twice.
    if (g_sqlite.ready)
        return;
    g_sqlite.dir = std::make_unique<QTemporaryDir>();
    g_sqlite.database = g_sqlite.dir->filePath(QStringLiteral("bench.sqlite"));
    g_sqlite.adc = std::make_unique<kl::TKLADConnection>();
    g_sqlite.adc->SetParams(QStringLiteral("DriverID=SQLite\r\nDatabase=%1\r\nOpenMode=CreateUTF16\r\n")
                                .arg(g_sqlite.database));
    g_sqlite.adc->SetCheckCreateRightsAfterConnect(false);
    g_sqlite.adc->Open();
    // The rows are committed before the bare connection opens the same file.
    fill(*g_sqlite.adc);
    openBare(g_sqlite, QStringLiteral("QSQLITE"), QString(), 0, QString(), QString());
}

// Drops the benchmark's PostgreSQL database when the program ends.
void dropPgDatabase()
{
    // PostgreSQL refuses to drop a database that still has sessions, so both connections to it are
    // closed first; the drop then runs over the admin connection, which is on another database.
    // The argument false keeps database() from opening a closed connection.
    g_pg.adc.reset();
    if (!g_pg.bareName.isEmpty())
        QSqlDatabase::database(g_pg.bareName, false).close();
    QSqlDatabase admin = QSqlDatabase::database(g_pg.adminName, false);
    if (admin.isOpen())
        QSqlQuery(admin).exec(QStringLiteral("drop database if exists ") + g_pg.database);
}

void setUpPg(const benchmark::State &)
{
    // Without a host in the environment ready stays false, and the PostgreSQL benchmarks report an
    // error instead of running.
    if (g_pg.ready || qEnvironmentVariableIsEmpty("KL_TEST_PG_HOST"))
        return;
    const QString host = qEnvironmentVariable("KL_TEST_PG_HOST");
    const int port = qEnvironmentVariableIntValue("KL_TEST_PG_PORT");
    const QString user = qEnvironmentVariable("KL_TEST_PG_USER");
    const QString password = qEnvironmentVariable("KL_TEST_PG_PASSWORD");
    // The process id keeps runs going on at the same time on one server apart.
    g_pg.database = QStringLiteral("kl_bench_%1").arg(getpid());
    g_pg.adminName = QStringLiteral("bench_pg_admin");
    {
        // The handle ends with this block, but the connection stays registered under adminName for
        // the drop at exit.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), g_pg.adminName);
        admin.setHostName(host);
        admin.setPort(port);
        admin.setDatabaseName(QStringLiteral("postgres"));
        admin.setUserName(user);
        admin.setPassword(password);
        if (!admin.open() || !QSqlQuery(admin).exec(QStringLiteral("create database ") + g_pg.database))
            return;
        // Registered only once the database exists, and before the remaining steps, so it is
        // dropped even if the bare connection fails to open. Handlers registered here run before
        // the older g_pg is destroyed.
        std::atexit(dropPgDatabase);
    }
    g_pg.adc = std::make_unique<kl::TKLADConnection>();
    // The last three values are replaced in a single call, so a percent sign in the user name or
    // password is not taken for a placeholder.
    g_pg.adc->SetParams(QStringLiteral("DriverID=PG\r\nServer=%1\r\nPort=%2\r\nDatabase=%3\r\nUser_Name=%4\r\nPassword=%5\r\n")
                            .arg(host)
                            .arg(port)
                            .arg(g_pg.database, user, password));
    g_pg.adc->SetCheckCreateRightsAfterConnect(false);
    g_pg.adc->Open();
    fill(*g_pg.adc);
    openBare(g_pg, QStringLiteral("QPSQL"), host, port, user, password);
}

// KLDBOpenSQLValue with the same text every time (as a caller reading one setting).
void selectHelper(benchmark::State &state, Fixture &f, bool varyKey)
{
    if (!f.ready) {
        state.SkipWithError("database not available");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        // With varyKey the ids go 1, 2, ... 1000 and back to 1 (i = 1000 gives 1 + 0), so
        // consecutive statements differ in text. Building that text is part of the measured time.
        const int id = varyKey ? 1 + (i++ % kRows) : 500;
        const kl::TVariant v = kl::KLDBOpenSQLValue(QStringLiteral("select name from bench where id = %1").arg(id),
                                                    kl::TVariant(QString()), false, f.adc.get());
        benchmark::DoNotOptimize(v);
    }
}

// The same row through a prepared QSqlQuery with a bound key.
void selectBare(benchmark::State &state, Fixture &f, bool varyKey)
{
    if (!f.ready) {
        state.SkipWithError("database not available");
        return;
    }
    QSqlQuery q(QSqlDatabase::database(f.bareName));
    // Must be set before the query runs; it spares the driver from caching rows for moving
    // backwards.
    q.setForwardOnly(true);
    // Prepared once outside the loop, so an iteration covers only binding, executing and fetching.
    q.prepare(QStringLiteral("select name from bench where id = ?"));
    int i = 0;
    for (auto _ : state) {
        q.bindValue(0, varyKey ? 1 + (i++ % kRows) : 500);
        q.exec();
        QString name;
        if (q.next())
            name = q.value(0).toString();
        // Releases the result but keeps the statement prepared for the next round.
        q.finish();
        benchmark::DoNotOptimize(name);
    }
}

void BM_SelectOneRow_Helper_SQLite(benchmark::State &s) { selectHelper(s, g_sqlite, false); }
void BM_SelectOneRow_HelperNewKeys_SQLite(benchmark::State &s) { selectHelper(s, g_sqlite, true); }
void BM_SelectOneRow_BarePrepared_SQLite(benchmark::State &s) { selectBare(s, g_sqlite, false); }
void BM_SelectOneRow_Helper_PostgreSQL(benchmark::State &s) { selectHelper(s, g_pg, false); }
void BM_SelectOneRow_HelperNewKeys_PostgreSQL(benchmark::State &s) { selectHelper(s, g_pg, true); }
void BM_SelectOneRow_BarePrepared_PostgreSQL(benchmark::State &s) { selectBare(s, g_pg, false); }

// Each registration names its setup, so a filtered run of a single benchmark still gets its
// database.
BENCHMARK(BM_SelectOneRow_Helper_SQLite)->Setup(setUpSqlite);
BENCHMARK(BM_SelectOneRow_HelperNewKeys_SQLite)->Setup(setUpSqlite);
BENCHMARK(BM_SelectOneRow_BarePrepared_SQLite)->Setup(setUpSqlite);
BENCHMARK(BM_SelectOneRow_Helper_PostgreSQL)->Setup(setUpPg);
BENCHMARK(BM_SelectOneRow_HelperNewKeys_PostgreSQL)->Setup(setUpPg);
BENCHMARK(BM_SelectOneRow_BarePrepared_PostgreSQL)->Setup(setUpPg);

// A 10 KB statement: a long select list with a macro every few hundred characters.
QString bigStatement()
{
    QString sql = QStringLiteral("select ");
    int n = 0;
    // Stops at the first length of 10,240 characters or more. Every 40th column is followed by a
    // macro, the first as w40; the trailing comma is closed by t.last.
    while (sql.size() < 10 * 1024) {
        sql += QStringLiteral("t.column_%1, ").arg(++n);
        if (n % 40 == 0)
            sql += QStringLiteral("case when t.d >= :thisweek then 1 else 0 end as w%1, ").arg(n);
    }
    sql += QStringLiteral("t.last from times t where t.user_nr = :kluser_nr and t.d < :now");
    return sql;
}

void BM_ExpandMacros_10KB(benchmark::State &state)
{
    const QString sql = bigStatement();
    kl::TKLSqlContext context;
    context.databaseType = kl::kldbtSQLite;
    for (auto _ : state) {
        QString out = kl::KLDBExpandMacros(sql, context);
        benchmark::DoNotOptimize(out);
    }
    // A QString character takes two bytes, hence the factor 2. The rate counts the input text, as
    // in the scan, so the two compare directly.
    state.SetBytesProcessed(state.iterations() * sql.size() * 2);
}

void BM_ScanForColon_10KB(benchmark::State &state)
{
    const QString sql = bigStatement();
    for (auto _ : state) {
        // Counting visits the whole text, where a search would stop at the first colon.
        const qsizetype colons = sql.count(QLatin1Char(':'));
        benchmark::DoNotOptimize(colons);
    }
    state.SetBytesProcessed(state.iterations() * sql.size() * 2);
}

BENCHMARK(BM_ExpandMacros_10KB);
BENCHMARK(BM_ScanForColon_10KB);

} // namespace db_bench
