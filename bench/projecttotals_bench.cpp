// The minute totals of all projects recomputed: RecalcAllProjectTotals over
// 1,000 main projects with 200,000 live entries against the least the same
// answer costs, one grouped SUM over the entries read to the end, on the same
// main connection in the same run; on SQLite (WAL journal, synchronous FULL)
// and, when the test servers' environment names them, PostgreSQL, MariaDB and
// Firebird. The counters give both per run, their ratio and the statements
// per project. Each run starts from totals that are all wrong (0).
#include "benchsupport.h"

#include "projecttotals.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace projecttotals_bench {

using namespace kl;

// KL_BENCH_TOTALS_PROJECTS gives another number of projects, each with 200
// entries, for comparisons that would take hours at 1,000 (a recalculation
// that reads all entries once per project).
const int kProjects = qEnvironmentVariableIsSet("KL_BENCH_TOTALS_PROJECTS")
                          ? qEnvironmentVariableIntValue("KL_BENCH_TOTALS_PROJECTS")
                          : 1000;
constexpr int kEntriesPerProject = 200;
constexpr int kUsers = 10;
constexpr int kRowsPerInsert = 500;

QString projectKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString entryKey(int n) { return bench::BenchNumberedKey(u'6', n); }

std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_sqlite;
bench::BenchDb g_pg;
bench::BenchDb g_mariadb;
bench::BenchDb g_firebird;

// The schema at the newest level, the projects (totals 0, so that the first
// run changes each) and their entries, written in a few large statements.
bool buildDatabase(TKLADConnection *main, QString &failure)
{
    if (!bench::BenchApplySchema(main, failure))
        return false;
    main->StartTransaction();
    try {
        for (int u = 1; u <= kUsers; ++u) {
            KLDBExecSQLParams(QStringLiteral("insert into users (user_nr, firstname, lastname) values (?, ?, ?)"),
                              {bench::BenchUserKey(u), QStringLiteral("Vorname %1").arg(u),
                               QStringLiteral("Nachname %1").arg(u)},
                              main);
        }
        for (int p = 1; p <= kProjects; ++p) {
            KLDBExecSQLParams(QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, "
                                             "accountmode, state, minutesneeded, lastchange) values (?, ?, ?, 2, 0, "
                                             "0, :utcnow)"),
                              {projectKey(p), projectKey(p), QStringLiteral("Projekt %1").arg(p)}, main);
        }
        const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
        const int entries = kProjects * kEntriesPerProject;
        const auto minutesOf = [](int e) { return 15 + e % 60; };
        if (main->GetDatabasetype() == kldbtFirebird) {
            // Firebird takes one row a statement: the same prepared insert each time.
            for (int e = 0; e < entries; ++e)
                KLDBExecSQLValues(QStringLiteral("insert into times (times_nr, project_nr, user_nr, todo_nr, "
                                                 "minutesneeded, itemdate) values (?, ?, ?, ?, ?, {dt 2025-06-02})"),
                                  {entryKey(e + 1), projectKey(e % kProjects + 1), bench::BenchUserKey(e % kUsers + 1),
                                   none, minutesOf(e)},
                                  true, nullptr, main);
        } else {
            for (int first = 0; first < entries; first += kRowsPerInsert) {
                QStringList rows;
                for (int e = first; e < first + kRowsPerInsert && e < entries; ++e) {
                    rows << QStringLiteral("('%1', '%2', '%3', '%4', %5, {dt 2025-06-02})")
                                .arg(entryKey(e + 1), projectKey(e % kProjects + 1),
                                     bench::BenchUserKey(e % kUsers + 1), none)
                                .arg(minutesOf(e));
                }
                KLDBExecSQLDirect(QStringLiteral("insert into times (times_nr, project_nr, user_nr, todo_nr, "
                                                 "minutesneeded, itemdate) values ") +
                                      rows.join(u','),
                                  main);
            }
        }
        main->Commit();
        bench::BenchAnalyze(main, QStringLiteral("times"));
        bench::BenchAnalyze(main, QStringLiteral("projects"));
    } catch (const std::exception &e) {
        if (main->InTransaction())
            main->Rollback();
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void setUpSqlite()
{
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>();
    bench::BenchSetUpSqliteOnce(g_sqlite, g_dir->filePath(QStringLiteral("totals.sqlite")), buildDatabase);
}

void setUpPg() { bench::BenchSetUpPgOnce(g_pg, QStringLiteral("totalsbench"), buildDatabase); }
#if KL_BENCH_TEST_SERVERS
void setUpMariaDb() { bench::BenchSetUpServerOnce(g_mariadb, test::TestServer::MariaDB, buildDatabase); }
void setUpFirebird() { bench::BenchSetUpServerOnce(g_firebird, test::TestServer::Firebird, buildDatabase); }
#endif

// Every project's total back to 0, so that each run finds them all wrong.
bool resetTotals(QString &failure)
{
    try {
        KLDBExecSQLDirect(QStringLiteral("update projects set minutesneeded = 0"), KLDBMainConnection());
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool recalcRun(QString &failure)
{
    const int changed = RecalcAllProjectTotals(nullptr, QString(), QString(), KLDBMainConnection());
    if (changed < 0) {
        failure = QStringLiteral("the recalculation failed");
        return false;
    }
    return true;
}

// The floor: every project's sum in one grouped statement, read to the end.
bool floorRun(QString &failure)
{
    try {
        auto q = KLDBOpenSQLParams(QStringLiteral("select project_nr, sum(minutesneeded) from times where storniert "
                                                  "is null and minutesneeded is not null group by project_nr"),
                                   {}, false, KLDBMainConnection());
        int rows = 0;
        for (q->First(); !q->Eof(); q->Next())
            ++rows;
        if (rows != kProjects) {
            failure = QStringLiteral("the grouped sum gave %1 projects").arg(rows);
            return false;
        }
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void recalcAll(benchmark::State &state, bench::BenchDb &db, void (*setUp)())
{
    setUp();
    if (!bench::BenchOpenReady(state, db))
        return;
    KLSysConfiguration()->UseProjectAssignments = true;
    bench::BenchPreparedAgainstFloor(state, "recalc", "project", kProjects, resetTotals, recalcRun, floorRun);
}

void BM_RecalcAllProjectTotals_SQLite(benchmark::State &state)
{
    recalcAll(state, g_sqlite, setUpSqlite);
}
BENCHMARK(BM_RecalcAllProjectTotals_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RecalcAllProjectTotals_PostgreSQL(benchmark::State &state)
{
    recalcAll(state, g_pg, setUpPg);
}
BENCHMARK(BM_RecalcAllProjectTotals_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

#if KL_BENCH_TEST_SERVERS
void BM_RecalcAllProjectTotals_MariaDB(benchmark::State &state)
{
    recalcAll(state, g_mariadb, setUpMariaDb);
}
BENCHMARK(BM_RecalcAllProjectTotals_MariaDB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RecalcAllProjectTotals_Firebird(benchmark::State &state)
{
    recalcAll(state, g_firebird, setUpFirebird);
}
BENCHMARK(BM_RecalcAllProjectTotals_Firebird)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
#endif

} // namespace projecttotals_bench
