// The minute totals of all projects recomputed: RecalcAllProjectTotals over
// 1,000 main projects with 200,000 live entries (statement by statement: per
// project the total, the assignments and the tasks) against the least the
// same answer costs, one grouped SUM over the entries read to the end, on the
// same main connection in the same run; on SQLite (WAL journal, synchronous
// FULL) and, when the test servers' environment names it, PostgreSQL. The
// counters give both per run, their ratio and the statements per project.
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

constexpr int kProjects = 1000;
constexpr int kEntriesPerProject = 200;
constexpr int kUsers = 10;
constexpr int kRowsPerInsert = 500;

QString projectKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString entryKey(int n) { return bench::BenchNumberedKey(u'6', n); }

std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_sqlite;
bench::BenchDb g_pg;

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
        const QString none = QStringLiteral("'{11111111-1111-1111-1111-111111111111}'");
        const int entries = kProjects * kEntriesPerProject;
        for (int first = 0; first < entries; first += kRowsPerInsert) {
            QStringList rows;
            for (int e = first; e < first + kRowsPerInsert && e < entries; ++e) {
                rows << QStringLiteral("('%1', '%2', '%3', %4, %5, {dt 2025-06-02})")
                            .arg(entryKey(e + 1), projectKey(e % kProjects + 1),
                                 bench::BenchUserKey(e % kUsers + 1), none)
                            .arg(15 + e % 60);
            }
            KLDBExecSQLDirect(QStringLiteral("insert into times (times_nr, project_nr, user_nr, todo_nr, "
                                             "minutesneeded, itemdate) values ") +
                                  rows.join(u','),
                              main);
        }
        main->Commit();
        // The statistics a database in use has, so that the planner takes the indexes.
        main->ExecDirect(QStringLiteral("analyze times"));
        main->ExecDirect(QStringLiteral("analyze projects"));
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
    if (g_sqlite.ready || !g_sqlite.failure.isEmpty())
        return;
    bench::BenchInitializeProcess();
    g_dir = std::make_unique<QTemporaryDir>();
    g_sqlite.params = bench::BenchSqliteParams(g_dir->filePath(QStringLiteral("totals.sqlite")));
    try {
        TKLADConnection *main = bench::BenchOpenMain(g_sqlite.params);
        if (!bench::BenchUseWal(main, g_sqlite.failure))
            return;
        g_sqlite.ready = buildDatabase(main, g_sqlite.failure);
    } catch (const std::exception &e) {
        g_sqlite.failure = QString::fromUtf8(e.what());
    }
}

void setUpPg() { bench::BenchSetUpPgOnce(g_pg, QStringLiteral("totalsbench"), buildDatabase); }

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
    bench::BenchAgainstFloor(state, "recalc", "project", kProjects, recalcRun, floorRun);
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

} // namespace projecttotals_bench
