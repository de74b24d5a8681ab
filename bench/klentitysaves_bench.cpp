// Time-entry saves: 1,000 new entries through TKLObjectTimestampDB::AddToDB
// (key, minutes, defaults, the row and the project's minute total in one
// transaction) against the least such a save costs, one INSERT of the entry's
// set columns plus one relative UPDATE of the project's total, each in
// autocommit, on the same main connection in the same run; on SQLite (WAL
// journal, synchronous FULL) and, when the test servers' environment names it,
// PostgreSQL. The counters give both per 1,000 entries, their ratio and the
// statements a save sends.
#include "benchsupport.h"

#include "guidtext.h"
#include "klcurrentuser.h"
#include "klentities.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace klentitysaves_bench {

using namespace kl;

constexpr int kEntries = 1000;

const QString kProject = QStringLiteral("{5B000000-0000-4000-8000-000000000001}");

struct SavesDb {
    bench::BenchDb db;
    int day = 0;   // each run books on a day of its own
};

std::unique_ptr<QTemporaryDir> g_dir;
SavesDb g_sqlite;
SavesDb g_pg;

void initializeProcess()
{
    bench::BenchInitializeProcess();
    // One relative update per save, as the floor: no user assignments.
    KLSysConfiguration()->UseProjectAssignments = false;
    TKLCurrentUser user;
    user.userNr = bench::BenchUserKey(1);
    KLSetCurrentUser(user);
}

// The schema at the newest level, one user and one main project.
bool buildDatabase(TKLADConnection *main, QString &failure)
{
    if (!bench::BenchBuildDatabase(main, 1, 0, 2025, 2025, 2025, failure))
        return false;
    if (!KLDBExecSQLValues(QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, "
                                          "accountmode, minutesneeded, lastchange) values (?, ?, 'Bench', 2, 0, "
                                          ":utcnow)"),
                           {kProject, kProject}, false, nullptr, main)) {
        failure = QStringLiteral("inserting the project failed");
        return false;
    }
    return true;
}

void setUpSqlite()
{
    if (g_sqlite.db.ready || !g_sqlite.db.failure.isEmpty())
        return;
    initializeProcess();
    g_dir = std::make_unique<QTemporaryDir>();
    g_sqlite.db.params = bench::BenchSqliteParams(g_dir->filePath(QStringLiteral("saves.sqlite")));
    try {
        TKLADConnection *main = bench::BenchOpenMain(g_sqlite.db.params);
        if (!bench::BenchUseWal(main, g_sqlite.db.failure))
            return;
        g_sqlite.db.ready = buildDatabase(main, g_sqlite.db.failure);
    } catch (const std::exception &e) {
        g_sqlite.db.failure = QString::fromUtf8(e.what());
    }
}

void setUpPg()
{
    if (g_pg.db.ready || !g_pg.db.failure.isEmpty())
        return;
    initializeProcess();
    if (!bench::BenchCreatePgDatabase(QStringLiteral("savesbench"), g_pg.db.params, g_pg.db.failure))
        return;
    // Registered after the drop, so it runs before it.
    std::atexit(bench::BenchCloseMain);
    try {
        g_pg.db.ready = buildDatabase(bench::BenchOpenMain(g_pg.db.params), g_pg.db.failure);
    } catch (const std::exception &e) {
        g_pg.db.failure = QString::fromUtf8(e.what());
    }
}

// The k-th entry of a run: 45 minutes on the run's day.
TDateTime entryStart(int day, int k)
{
    return EncodeDateTime(2025, 1, 1, 6, 0, 0) + double(day) + double(k % 600) / 1440.0;
}

bool saveRun(int day, QString &failure)
{
    for (int k = 0; k < kEntries; ++k) {
        TKLObjectTimestampDB entry(KLDBMainConnection());
        entry.fields.user_nr = bench::BenchUserKey(1);
        entry.fields.project_nr = kProject;
        entry.fields.FromTime = entryStart(day, k);
        entry.fields.TillTime = entry.fields.FromTime + 45.0 / 1440.0;
        entry.fields.comment = QStringLiteral("Eintrag %1").arg(k);
        if (entry.AddToDB().isEmpty()) {
            failure = QStringLiteral("entry %1 not saved").arg(k);
            return false;
        }
    }
    return true;
}

// The floor: the entry's set columns inserted and the total raised, in autocommit.
bool floorRun(int day, QString &failure)
{
    const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    const QString user = bench::BenchUserKey(1);
    for (int k = 0; k < kEntries; ++k) {
        const TDateTime from = entryStart(day, k);
        const TDateTime till = from + 45.0 / 1440.0;
        if (!KLDBExecSQLValues(
                QStringLiteral("insert into times (times_nr, itemdate, FromTime, TillTime, minutesneeded, "
                               "minutespause, comment, project_nr, user_nr, todo_nr, ctilog_nr, pricegroup_nr, "
                               "activity_nr, workarea_nr, workprocess_nr, creator_nr, lastchange, LastChangeBy_Nr) "
                               "values (?, ?, ?, ?, 45, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {NewGuidString(), DateOf(from).toQDateTime(), from.toQDateTime(), till.toQDateTime(),
                 QStringLiteral("Eintrag %1").arg(k), kProject, user, none, none, none, none, none, none, user,
                 NowUtc().toQDateTime(), user},
                false, nullptr, KLDBMainConnection())
            || !KLDBExecSQLValues(QStringLiteral("update projects set minutesneeded = minutesneeded + ? where "
                                                 "project_nr = ?"),
                                  {45, kProject}, false, nullptr, KLDBMainConnection())) {
            failure = QStringLiteral("floor entry %1 failed").arg(k);
            return false;
        }
    }
    return true;
}

// Each iteration saves one run of entries (timed), then, untimed, the floor;
// the counters give both per 1,000 entries and the ratio.
void saveEntries(benchmark::State &state, SavesDb &db, void (*setUp)())
{
    setUp();
    if (!bench::BenchOpenReady(state, db.db))
        return;
    bench::BenchAgainstFloor(
        state, "saves", "save", kEntries, [&](QString &failure) { return saveRun(++db.day, failure); },
        [&](QString &failure) { return floorRun(++db.day, failure); });
}

void BM_TimeEntrySaves_SQLite(benchmark::State &state)
{
    saveEntries(state, g_sqlite, setUpSqlite);
}
BENCHMARK(BM_TimeEntrySaves_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_TimeEntrySaves_PostgreSQL(benchmark::State &state)
{
    saveEntries(state, g_pg, setUpPg);
}
BENCHMARK(BM_TimeEntrySaves_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace klentitysaves_bench
