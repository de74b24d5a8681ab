// Reading SQLite rows into the data-bound tree against a bare QSqlQuery loop
// over the same SELECT, both in the same run: 10,000 and 100,000 rows of five
// columns. The tree's run reports its time as a multiple of the bare loop's
// ("x_bare"; the goal is at most 2 plus a constant) and the heap bytes each
// node holds ("bytes_per_node", from the allocator's count before and after a
// read). Run: build/bench/kl_bench_desktop --benchmark_filter=Read
#include "dbparams.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klcustomtree.h"
#include "klfuncs_startup.h"
#include "sysconfiguration.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <chrono>
#include <map>
#include <malloc.h>

namespace {

constexpr int kMaxRows = 100000;

QString selectOf(int rows)
{
    return QStringLiteral("select row_nr, name, code, amount, note from benchrows where seq <= %1 order by seq")
        .arg(rows);
}

// The process for the trees (an application object, offscreen), the SQLite
// file with kMaxRows rows, the main connection on it and a signed-in user.
struct Fixture {
    Fixture()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kl_bench_desktop";
        static char *argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
        file = dir.filePath(QStringLiteral("treeread.sqlite"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
            db.setDatabaseName(file);
            db.open();
            QSqlQuery q(db);
            q.exec(QStringLiteral("create table benchrows (seq integer primary key, row_nr varchar(38), "
                                  "name varchar(50), code varchar(20), amount integer, note varchar(80))"));
            db.transaction();
            q.prepare(QStringLiteral("insert into benchrows values (?, ?, ?, ?, ?, ?)"));
            for (int i = 1; i <= kMaxRows; ++i) {
                q.addBindValue(i);
                q.addBindValue(QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(i, 8, 16, QLatin1Char('0')));
                q.addBindValue(QStringLiteral("Mitarbeiter Nummer %1").arg(i));
                q.addBindValue(QStringLiteral("K%1").arg(i % 977));
                q.addBindValue(i * 7 % 10000);
                q.addBindValue(QStringLiteral("Bemerkung zur Zeile %1").arg(i));
                q.exec();
            }
            db.commit();
        }
        kl::KLFuncsInitialize();
        kl::KLConfigInitialize();
        kl::KLFuncsDBCoreInitialize();
        QString path = file;
        kl::TKLADConnection *main = kl::KLDBMainConnection();
        main->SetParams(kl::KLDBParamsSQLite(path, QString(), QString(), QStringLiteral("bench"), QString(), false));
        main->SetCheckCreateRightsAfterConnect(false);
        main->Open();
        kl::TKLCurrentUser user;
        user.userNr = QStringLiteral("{5A5A0000-0000-4000-8000-000000000001}");
        kl::KLSetCurrentUser(user);
    }
    std::unique_ptr<QApplication> app;
    QTemporaryDir dir;
    QString file;
    // The bare loop's mean time per read by row count (filled by its benchmark).
    std::map<int, double> bareSeconds;
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// A tree over the rows: the base's read cycle with its own SELECT; every
// column of a row becomes a column text, the first its key.
class BenchTree : public kl::TqvKLCustomTree {
public:
    int rows = 0;
    bool Read(const QString &key = QString()) override { return RunReadCycle(key); }
    QString BuildSQL() override { return selectOf(rows); }
};

// The bare loop: the same SELECT, every value fetched as text.
void BM_Read_BareQSqlQuery(benchmark::State &state)
{
    Fixture &f = fixture();
    const int rows = int(state.range(0));
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bare"));
    double seconds = 0;
    qint64 reads = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(selectOf(rows));
        qint64 chars = 0;
        while (q.next())
            for (int c = 0; c < 5; ++c)
                chars += q.value(c).toString().size();
        benchmark::DoNotOptimize(chars);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++reads;
    }
    f.bareSeconds[rows] = seconds / double(reads);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_Read_BareQSqlQuery)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Read_Tree(benchmark::State &state)
{
    Fixture &f = fixture();
    BenchTree tree;
    tree.rows = int(state.range(0));
    tree.SetDisplayDataWithoutMaster(true);
    tree.Initialize(0);
    tree.Read();   // warm: columns, caches

    // The heap a read leaves in the tree, per node.
    tree.Clear();
    const size_t before = mallinfo2().uordblks;
    tree.Read();
    const size_t after = mallinfo2().uordblks;
    const int nodes = tree.TotalCount();

    double seconds = 0;
    qint64 reads = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tree.Read();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++reads;
    }
    state.SetItemsProcessed(state.iterations() * tree.rows);
    state.counters["nodes"] = nodes;
    state.counters["bytes_per_node"] = nodes > 0 ? double(after > before ? after - before : 0) / nodes : 0;
    if (const auto bare = f.bareSeconds.find(tree.rows); bare != f.bareSeconds.end() && bare->second > 0)
        state.counters["x_bare"] = seconds / double(reads) / bare->second;
    if (nodes != tree.rows)
        state.SkipWithError("the tree did not read every row");
}
BENCHMARK(BM_Read_Tree)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
