// The list read of the entities: GetList of 20,000 time entries (the list
// columns of the live rows in the order of their day, each row an object of
// the list) against a bare QSqlQuery of the same statement on a connection of
// its own that fills plain structs with the same columns, in the same run, on
// SQLite (WAL) and, when the test servers' environment names it, PostgreSQL.
// The counter "ratio" is the list read's time over the bare read's.
#include "benchsupport.h"

#include "dbfactory.h"
#include "klentities.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace klentities_bench {

using namespace kl;

constexpr int kEntries = 20000;

struct ListDb {
    bench::BenchDb db;
    QString bareName;   // the bare read's own connection
};

std::unique_ptr<QTemporaryDir> g_dir;
ListDb g_sqlite;
ListDb g_pg;

QString entryKey(int n)
{
    return bench::BenchNumberedKey(u'5', n);
}

// The schema through the patch levels, then the time entries of 20 users on
// 50 projects, one in ten of them cancelled, in one transaction.
bool buildDatabase(TKLADConnection *main, QString &failure)
{
    try {
        if (!bench::BenchApplySchema(main, failure))
            return false;
        main->StartTransaction();
        // The rows the entries refer to (PostgreSQL checks the references).
        for (int p = 0; p < 50; ++p)
            KLDBExecSQLParams(QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname) "
                                             "values (?, ?, ?)"),
                              {bench::BenchNumberedKey(u'6', p), bench::BenchNumberedKey(u'6', p),
                               QStringLiteral("Projekt %1").arg(p)},
                              main);
        for (int u = 0; u < 20; ++u)
            KLDBExecSQLParams(QStringLiteral("insert into users (user_nr, firstname, lastname) values (?, 'V', ?)"),
                              {bench::BenchUserKey(u), QStringLiteral("N%1").arg(u)}, main);
        for (int t = 0; t < 200; ++t)
            KLDBExecSQLParams(QStringLiteral("insert into todo (todo_nr, project_nr) values (?, ?)"),
                              {bench::BenchNumberedKey(u'4', t), bench::BenchNumberedKey(u'6', t % 50)}, main);
        const QDateTime day(QDate(2025, 1, 2), QTime(8, 0));
        for (int i = 1; i <= kEntries + kEntries / 9; ++i) {
            const QDateTime from = day.addSecs(qint64(i) * 600);
            KLDBExecSQLParams(QStringLiteral("insert into times (times_nr, itemdate, FromTime, TillTime, minutesneeded, "
                                             "minutespause, state, manualentry, comment, project_nr, user_nr, todo_nr, "
                                             "storniert) values (?, ?, ?, ?, 90, 15, 0, 0, ?, ?, ?, ?, ?)"),
                              {entryKey(i), QDateTime(from.date(), QTime()), from, from.addSecs(105 * 60),
                               QStringLiteral("Besprechung %1").arg(i), bench::BenchNumberedKey(u'6', i % 50),
                               bench::BenchUserKey(i % 20), bench::BenchNumberedKey(u'4', (i % 50) + 50 * (i % 4)),
                               i % 10 == 0 ? QVariant(from) : QVariant(QMetaType::fromType<QDateTime>())},
                              main);
        }
        main->Commit();
        const int live = KLDBOpenSQLValueAdc(main, QStringLiteral("select count(*) from times where storniert is null"),
                                             TVariant(0))
                             .toInt();
        if (live != kEntries) {
            failure = QStringLiteral("%1 live entries instead of %2").arg(live).arg(kEntries);
            return false;
        }
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void setUp(ListDb &target, bool postgres)
{
    if (target.db.ready || !target.db.failure.isEmpty())
        return;
    bench::BenchInitializeProcess();
    SetClock(std::make_shared<FixedClock>(QDateTime(QDate(2025, 3, 10), QTime(12, 0))));
    QSqlDatabase bare;
    if (postgres) {
        if (!bench::BenchCreatePgDatabase(QStringLiteral("entitybench"), target.db.params, target.db.failure))
            return;
        std::atexit(bench::BenchCloseMain);
        target.bareName = QStringLiteral("bench_entities_pg");
        bare = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), target.bareName);
        bare.setHostName(qEnvironmentVariable("KL_TEST_PG_HOST"));
        bare.setPort(qEnvironmentVariableIntValue("KL_TEST_PG_PORT"));
        bare.setUserName(qEnvironmentVariable("KL_TEST_PG_USER"));
        bare.setPassword(qEnvironmentVariable("KL_TEST_PG_PASSWORD"));
        bare.setDatabaseName(QStringLiteral("kl_entitybench_%1").arg(getpid()));
    } else {
        if (!g_dir)
            g_dir = std::make_unique<QTemporaryDir>();
        const QString file = g_dir->filePath(QStringLiteral("entities.sqlite"));
        target.db.params = bench::BenchSqliteParams(file);
        target.bareName = QStringLiteral("bench_entities_sqlite");
        bare = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), target.bareName);
        bare.setDatabaseName(file);
    }
    try {
        TKLADConnection *main = bench::BenchOpenMain(target.db.params);
        if (!postgres && !bench::BenchUseWal(main, target.db.failure))
            return;
        target.db.ready = buildDatabase(main, target.db.failure);
    } catch (const std::exception &e) {
        target.db.failure = QString::fromUtf8(e.what());
    }
    if (target.db.ready && !bare.open()) {
        target.db.ready = false;
        target.db.failure = QStringLiteral("the bare connection did not open");
    }
}

// The list columns of a time entry as plain values.
struct BareEntry {
    QString times_nr;
    QDateTime itemdate;
    QDateTime FromTime;
    QDateTime TillTime;
    int minutesneeded = 0;
    int minutespause = 0;
    int state = 0;
    bool manualentry = false;
    QString comment;
    QString project_nr;
    QString user_nr;
    QString todo_nr;
};

int bareRead(const QString &connectionName, const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(connectionName));
    q.setForwardOnly(true);
    if (!q.exec(sql))
        return -1;
    std::vector<BareEntry> entries;
    entries.reserve(kEntries);
    while (q.next()) {
        BareEntry e;
        e.times_nr = q.value(0).toString();
        e.itemdate = q.value(1).toDateTime();
        e.FromTime = q.value(2).toDateTime();
        e.TillTime = q.value(3).toDateTime();
        e.minutesneeded = q.value(4).toInt();
        e.minutespause = q.value(5).toInt();
        e.state = q.value(6).toInt();
        e.manualentry = q.value(7).toInt() != 0;
        e.comment = q.value(8).toString();
        e.project_nr = q.value(9).toString();
        e.user_nr = q.value(10).toString();
        e.todo_nr = q.value(11).toString();
        entries.push_back(std::move(e));
    }
    return int(entries.size());
}

// Each iteration reads the list (timed), then, untimed, the bare read of the
// same statement.
void listEntries(benchmark::State &state, ListDb &target, bool postgres)
{
    setUp(target, postgres);
    if (!target.db.ready) {
        state.SkipWithError(target.db.failure.toStdString().c_str());
        return;
    }
    bench::BenchOpenMain(target.db.params);
    // The list reads on a connection of its own.
    KLDBSetConnectionParamsText(target.db.params);
    TKLObjectTimestampDB entries;
    const QString bareSql = KLDBSetOrderBy(entries.GetListSQL(), QStringLiteral("itemdate"));
    double listMs = 0;
    double bareMs = 0;
    for (auto _ : state) {
        TKLObjectList list;
        auto start = std::chrono::steady_clock::now();
        const int listed = entries.GetList(&list, QString());
        listMs += bench::BenchElapsedMs(start);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        const int read = bareRead(target.bareName, bareSql);
        bareMs += bench::BenchElapsedMs(start);
        list.Clear();
        state.ResumeTiming();
        if (listed != kEntries || read != kEntries) {
            state.SkipWithError("the reads did not find every live entry");
            break;
        }
    }
    const double runs = double(state.iterations());
    if (runs > 0 && bareMs > 0) {
        state.counters["list_ms"] = listMs / runs;
        state.counters["bare_ms"] = bareMs / runs;
        state.counters["ratio"] = listMs / bareMs;
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}

void BM_TimeEntryList_SQLite(benchmark::State &state)
{
    listEntries(state, g_sqlite, false);
}
BENCHMARK(BM_TimeEntryList_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TimeEntryList_PostgreSQL(benchmark::State &state)
{
    listEntries(state, g_pg, true);
}
BENCHMARK(BM_TimeEntryList_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace klentities_bench
