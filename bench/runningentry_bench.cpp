// Start-stop cycles of the running time entry: 200 cycles of StartTimestamp
// and StopTimestampNow (the row inserted, the user's keys written, the row
// closed only while it still runs, the project total raised in one
// transaction) against the least such a cycle costs, one INSERT of the running
// row plus one UPDATE closing it, in autocommit, on the same main connection
// in the same run, on PostgreSQL when the test servers' environment names it.
// The counters give both per 1,000 cycles, their ratio and the statements a
// cycle sends.
#include "benchsupport.h"

#include "guidtext.h"
#include "klcurrentuser.h"
#include "klrunningentry.h"
#include "runningentry.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <QTimeZone>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace runningentry_bench {

using namespace kl;

constexpr int kCycles = 200;

const QString kProject = QStringLiteral("{5C000000-0000-4000-8000-000000000001}");

struct CyclesDb {
    bench::BenchDb db;
    int day = 0;   // each run works on a day of its own
};

CyclesDb g_pg;
std::shared_ptr<FixedClock> g_clock;

void initializeProcess()
{
    bench::BenchInitializeProcess();
    KLSysConfiguration()->UseProjectAssignments = false;
    TKLCurrentUser user;
    user.userNr = bench::BenchUserKey(1);
    KLSetCurrentUser(user);
    KLSetProjecttimeAvailable(true);
    KLLoadUserRights({{QString::fromUtf16(KLRightProjectStart), 1}});
    g_clock = std::make_shared<FixedClock>(QDateTime(QDate(2025, 1, 1), QTime(6, 0), QTimeZone::systemTimeZone()));
    SetClock(g_clock);
}

// The schema, its default data and the benchmark's project.
bool buildDatabase(TKLADConnection *main, QString &failure)
{
    if (!bench::BenchBuildDatabase(main, 1, 0, 2025, 2025, 2025, failure))
        return false;
    if (KLDBExecSQLValues(QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, accountmode, "
                                         "timeaccount, state, minutesneeded, lastchange) values (?, ?, 'Bench', 1, 1, "
                                         "0, 0, :utcnow)"),
                          {kProject, kProject}, false, nullptr, main))
        return true;
    failure = QStringLiteral("inserting the project failed");
    return false;
}

void setUpPg()
{
    if (g_pg.db.ready || !g_pg.db.failure.isEmpty())
        return;
    initializeProcess();
    bench::BenchSetUpPgOnce(g_pg.db, QStringLiteral("runningbench"), buildDatabase);
}

// The k-th cycle of a run starts at 06:00 plus 3k minutes of the run's day
// and runs 2 minutes.
QDateTime cycleStart(int day, int k)
{
    return QDateTime(QDate(2025, 1, 1).addDays(day), QTime(6, 0), QTimeZone::systemTimeZone()).addSecs(180 * k);
}

bool cycleRun(int day, QString &failure)
{
    KLClearRunningEntry();
    for (int k = 0; k < kCycles; ++k) {
        g_clock->set(cycleStart(day, k));
        if (!StartTimestampSimple(nullptr, kProject, QString(), QString(), false, QString(), 0)) {
            failure = QStringLiteral("cycle %1 not started").arg(k);
            return false;
        }
        g_clock->set(cycleStart(day, k).addSecs(120));
        if (!StopTimestampNow(nullptr, QString(), true, false, QString(), false)) {
            failure = QStringLiteral("cycle %1 not stopped").arg(k);
            return false;
        }
    }
    return true;
}

bool floorRun(int day, QString &failure)
{
    const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    const QString user = bench::BenchUserKey(1);
    for (int k = 0; k < kCycles; ++k) {
        const QDateTime from = cycleStart(day, k);
        const QString key = NewGuidString();
        if (!KLDBExecSQLValues(QStringLiteral("insert into times (times_nr, fromtime, minutesneeded, project_nr, "
                                              "user_nr, itemdate, lastchange, manualentry, state, todo_nr, "
                                              "creator_nr, activity_nr, workarea_nr, workprocess_nr) values "
                                              "(?, ?, 0, ?, ?, ?, :utcnow, 0, 0, ?, ?, ?, ?, ?)"),
                               {key, from, kProject, user, QDateTime(from.date(), QTime(0, 0)), none, user, none,
                                none, none},
                               false, nullptr, KLDBMainConnection())
            || !KLDBExecSQLValues(QStringLiteral("update times set tilltime = ?, minutesneeded = 2, minutespause = 0, "
                                                 "lastchange = :utcnow where times_nr = ? and tilltime is null"),
                                  {from.addSecs(120), key}, false, nullptr, KLDBMainConnection())) {
            failure = QStringLiteral("floor cycle %1 failed").arg(k);
            return false;
        }
    }
    return true;
}

void BM_RunningEntryStartStop_PostgreSQL(benchmark::State &state)
{
    setUpPg();
    if (!bench::BenchOpenReady(state, g_pg.db))
        return;
    bench::BenchAgainstFloor(
        state, "cycles", "cycle", kCycles, [&](QString &failure) { return cycleRun(++g_pg.day, failure); },
        [&](QString &failure) { return floorRun(++g_pg.day, failure); });
}
BENCHMARK(BM_RunningEntryStartStop_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace runningentry_bench
