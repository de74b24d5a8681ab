// Moving 1,000 time entries of the list from one project to another
// (MoveSelectedNodesToAnotherProject: the checks, and per entry its update
// and both project totals in a transaction of its own) against the same
// statements run bare in one transaction, on SQLite (WAL journal,
// synchronous FULL) in the same run. The counters give both per run, their
// ratio and the statements per entry. Each run starts with every entry on
// the first project.
#include "benchsupport.h"

#include "klcurrentuser.h"
#include "kltransaction.h"
#include "timestampsbulk.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace timestampsbulk_bench {

using namespace kl;

constexpr int kEntries = 1000;

QString projectKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString entryKey(int n) { return bench::BenchNumberedKey(u'6', n); }
const QString kNoneKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_sqlite;
TKLTimestampNodes g_nodes;

bool buildDatabase(TKLADConnection *main, QString &failure)
{
    if (!bench::BenchApplySchema(main, failure))
        return false;
    try {
        TKLTransaction txn(*main);
        bench::BenchAddUserAndTwoProjects(main, u'5');
        for (int e = 1; e <= kEntries; ++e)
            KLDBExecSQLParams(QStringLiteral("insert into times (times_nr, project_nr, user_nr, todo_nr, itemdate, "
                                             "fromtime, tilltime, minutesneeded, state) values (?, ?, ?, ?, "
                                             "{dt 2025-06-02}, {ts '2025-06-02 08:00:00'}, "
                                             "{ts '2025-06-02 09:00:00'}, 60, 0)"),
                              {entryKey(e), projectKey(1), bench::BenchUserKey(1), kNoneKey}, main);
        txn.commit();
        bench::BenchAnalyze(main, QStringLiteral("times"));
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void setUpSqlite()
{
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>();
    bench::BenchSetUpSqliteOnce(g_sqlite, g_dir->filePath(QStringLiteral("bulk.sqlite")), buildDatabase);
    if (!g_nodes.nodes.empty())
        return;
    // the list's nodes of the entries, as a read would give them
    for (int e = 1; e <= kEntries; ++e) {
        TTimestampRec r;
        r.times_nr = entryKey(e);
        r.user_nr = bench::BenchUserKey(1);
        r.project_nr = projectKey(1);
        r.todo_nr = kNoneKey;
        r.itemdate = EncodeDate(2025, 6, 2);
        r.FromTime = EncodeDateTime(2025, 6, 2, 8, 0, 0);
        r.TillTime = EncodeDateTime(2025, 6, 2, 9, 0, 0);
        r.MinutesNeeded = 60;
        r.bookingarchive_nr = kNoneKey;
        r.invoiceitem_nr = kNoneKey;
        g_nodes.add(-1, r);
    }
}

// Every entry back on the first project, in the database and in the nodes.
bool backToFirst(QString &failure)
{
    try {
        KLDBExecSQLParams(QStringLiteral("update times set project_nr = ?"), {projectKey(1)}, KLDBMainConnection());
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    for (TKLTimestampNode &n : g_nodes.nodes)
        n.data.project_nr = projectKey(1);
    return true;
}

bool moveRun(QString &failure)
{
    std::vector<int> all(kEntries);
    for (int i = 0; i < kEntries; ++i)
        all[size_t(i)] = i;
    TKLTimestampsBulk bulk(g_nodes, all, 0);
    if (!bulk.MoveSelectedNodesToAnotherProject(projectKey(2), QString(), prmNone)
        || bulk.Result().changed.size() != kEntries) {
        failure = QStringLiteral("%1 entries moved").arg(bulk.Result().changed.size());
        return false;
    }
    return true;
}

// The floor: the statements of the entry's update and both totals of every
// entry, bare in one transaction.
bool floorRun(QString &failure)
{
    TKLADConnection *main = KLDBMainConnection();
    try {
        TKLTransaction txn(*main, TKLTransactionBegin::Write);   // as the move begins its own
        for (int e = 1; e <= kEntries; ++e) {
            KLDBExecSQLParams(QStringLiteral("update times set project_nr = ?, LastChange = :utcnow , Todo_Nr = ? , "
                                             "LastChangeBy_Nr = :kluser_nr where times_nr = ? and storniert is null"),
                              {projectKey(2), kNoneKey, entryKey(e)}, main);
            for (int p = 1; p <= 2; ++p)
                KLDBExecSQLParams(QStringLiteral("update projects set minutesneeded = minutesneeded + ?, "
                                                 "LastChangeBy_Nr = :kluser_nr,LastChange = :utcnow where "
                                                 "project_nr = ? "),
                                  {p == 1 ? -60 : 60, projectKey(p)}, main);
        }
        txn.commit();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void BM_MoveThousandEntries_SQLite(benchmark::State &state)
{
    setUpSqlite();
    if (!bench::BenchOpenReady(state, g_sqlite))
        return;
    TKLCurrentUser user;
    user.userNr = bench::BenchUserKey(1);
    user.securityLevel = 2;
    KLSetCurrentUser(user);
    KLSysConfiguration()->UseProjectAssignments = false;
    KLSysConfiguration()->ManualEntryRangeActive = false;
    KLSysConfiguration()->EditTimesRangeActive = false;
    bench::BenchPreparedAgainstFloor(state, "move", "entry", kEntries, backToFirst, moveRun, floorRun);
}
BENCHMARK(BM_MoveThousandEntries_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace timestampsbulk_bench
