// Reading rows into the data-bound tree against a bare QSqlQuery loop over the
// same SELECT of the same SQLite file, for 10,000 and 100,000 rows. The tree's
// read is the whole cycle (progress events, Escape checkpoints, node records);
// the counter "bytes_per_node" is the heap the nodes of one read hold, and
// "x_bare" the tree's time per read as a multiple of the bare loop's in the
// same run (the goal: at most 2 plus a constant).
#include "klcustomtree.h"

#include "kl_benchapp.h"

#include "dbparams.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klcurrentuser.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <malloc.h>

#include <chrono>

#include <map>
#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace customtree_bench {

// The bare loop's mean seconds per read, by row count (the baseline runs first).
std::map<int, double> g_bareSeconds;

const QString kSelect = QStringLiteral("select item_nr, name, amount from items order by pos");

// Sums the time of the laps it is given (the reads alone, without clearing).
class ReadTimer {
public:
    class Lap {
    public:
        explicit Lap(ReadTimer &timer) : m_timer(timer), m_start(std::chrono::steady_clock::now()) {}
        ~Lap() { m_timer.m_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(); }

    private:
        ReadTimer &m_timer;
        std::chrono::steady_clock::time_point m_start;
    };
    double seconds() const { return m_seconds; }

private:
    double m_seconds = 0;
};

QApplication &app() { return kl::bench::BenchApplication(); }

// One SQLite file per row count, made once per run.
QString databaseWith(int rows)
{
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    if (const auto it = files.find(rows); it != files.end())
        return it->second;
    const QString file = dir.filePath(QStringLiteral("items%1.db").arg(rows));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchFill"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral(
            "create table items (item_nr varchar(38) primary key, pos integer, name varchar(50), amount integer)"));
        db.transaction();
        q.prepare(QStringLiteral("insert into items values (?, ?, ?, ?)"));
        for (int i = 1; i <= rows; ++i) {
            q.addBindValue(QStringLiteral("{00000000-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0')));
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("Posten %1").arg(i));
            q.addBindValue(i * 10);
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("benchFill"));
    files[rows] = file;
    return file;
}

class ItemsTree : public kl::TqvKLCustomTree {
public:
    bool Read(const QString &Guid_Nr) override { return RunReadCycle(Guid_Nr); }
    bool MasterKeySet() const override { return true; }
    QString BuildSQL() override { return kSelect; }
    void CreateHeader() override
    {
        TqvKLCustomTree::CreateHeader();
        AddColumn(QStringLiteral("Name"), 160, 10, -1, true);
        AddColumn(QStringLiteral("Betrag"), 80, 10, -1, true);
    }
    kl::PVirtualNode AddNodeFromQuery(kl::TKLADQuery &query) override
    {
        return AddNode(nullptr, query.Fields(0).AsString(), 0,
                       {query.Fields(1).AsString(), query.Fields(2).AsString()});
    }
};

void BM_Baseline_QSqlQueryLoop(benchmark::State &state)
{
    app();
    const int rows = int(state.range(0));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("benchBare"));
    db.setDatabaseName(databaseWith(rows));
    db.open();
    ReadTimer timer;
    for (auto _ : state) {
        ReadTimer::Lap lap(timer);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(kSelect);
        int n = 0;
        while (q.next()) {
            QString key = q.value(0).toString();
            QString name = q.value(1).toString();
            QString amount = q.value(2).toString();
            benchmark::DoNotOptimize(key);
            benchmark::DoNotOptimize(name);
            benchmark::DoNotOptimize(amount);
            ++n;
        }
        if (n != rows)
            state.SkipWithError("wrong row count");
    }
    g_bareSeconds[rows] = state.iterations() > 0 ? timer.seconds() / double(state.iterations()) : 0;
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("benchBare"));
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_Baseline_QSqlQueryLoop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_CustomTreeRead(benchmark::State &state)
{
    app();
    const int rows = int(state.range(0));
    kl::TKLADConnection conn;
    conn.SetName(QStringLiteral("adcBench"));
    conn.SetParams(kl::KLDBParamText({QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + databaseWith(rows)}));
    conn.SetCheckCreateRightsAfterConnect(false);
    conn.AfterConnect = [](kl::TKLADConnection &) {};
    conn.Open();
    kl::TKLADConnection *previous = kl::KLDBSetMainConnectionOverride(&conn);
    kl::TKLCurrentUser user;
    user.userNr = QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}");
    kl::KLSetCurrentUser(user);
    {
        ItemsTree tree;
        tree.Initialize(0);
        double bytesPerNode = 0;
        ReadTimer timer;
        for (auto _ : state) {
            tree.Clear();
            const size_t before = mallinfo2().uordblks;
            {
                ReadTimer::Lap lap(timer);
                tree.Read(QString());
            }
            const size_t after = mallinfo2().uordblks;
            if (tree.TotalCount() != rows)
                state.SkipWithError("wrong node count");
            bytesPerNode = double(after > before ? after - before : 0) / rows;
        }
        state.counters["bytes_per_node"] = bytesPerNode;
        if (const double bare = g_bareSeconds[rows]; bare > 0 && state.iterations() > 0)
            state.counters["x_bare"] = timer.seconds() / double(state.iterations()) / bare;
    }
    kl::KLClearCurrentUser();
    kl::KLDBSetMainConnectionOverride(previous);
    conn.Close();
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_CustomTreeRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace customtree_bench
