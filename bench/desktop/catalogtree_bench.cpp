// The catalog items list: reading 100,000 items in four categories against a
// bare QSqlQuery loop over the same SELECT of the same SQLite file into a
// vector in the same run ("x_bare": the list's time per read as a multiple
// of the bare loop's; the goal is at most 2), once plain and once grouped by
// category with the group sums.
#include "catalogtree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace catalogtree_bench {

using namespace kl;

constexpr int kItems = 100000;
const QDateTime kNow(QDate(2024, 3, 14), QTime(10, 0));
const QString kHours = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");
const QString kPieces = QStringLiteral("{8D949B17-80BF-4C1D-93CC-628B13D9A76F}");
const QString kCategories[] = {
    QStringLiteral("{17902FC4-782B-44D3-B6A7-63168DCD2029}"),   // Dienstleistungen
    QStringLiteral("{0F98477D-B8F8-4471-8763-BFB975AB16EC}"),   // Materialien
    QStringLiteral("{1DE3D6FB-D2CD-43A7-9320-C2D7A56EAB1C}"),   // Produkte
    QStringLiteral("{9798A0AB-6860-4F5F-8B10-7BBAC4A1986B}"),   // Zeiten
};

QString itemKey(int n) { return bench::BenchNumberedKey(u'9', n); }

struct ItemsDb {
    bench::BenchFileDb db;
    std::unique_ptr<QTemporaryDir> dir;
    double bareSeconds = 0;
};
ItemsDb g_db;

bool fillItems(QString &failure)
{
    return bench::BenchFillSqlite(g_db.db.file, QStringLiteral("catalogFill"), failure, [&](QSqlQuery &q) {
        // the default items go, so that the list holds the benchmark's alone
        bool ok = q.exec(QStringLiteral("update catalogitems set storniert = '2024-01-01 00:00:00'"));
        ok = ok && q.prepare(QStringLiteral(
                       "insert into catalogitems (catalogitem_nr, itemname, itemnumber, comment, vatpercentage, "
                       "itemunit_nr, itemcategory_nr, accountable, active, price_payable, price_accountable, "
                       "quantity, currency_lcid) values (?, ?, ?, ?, 19, ?, ?, 1, ?, ?, ?, ?, 1031)"));
        for (int i = 0; ok && i < kItems; ++i) {
            q.addBindValue(itemKey(i));
            q.addBindValue(QStringLiteral("Leistung %1").arg(i, 6, 10, QChar(u'0')));
            q.addBindValue(i + 1);
            q.addBindValue(i % 10 == 0 ? QStringLiteral("Hinweis zu %1").arg(i) : QString());
            q.addBindValue(i % 2 ? kHours : kPieces);
            q.addBindValue(kCategories[i % 4]);
            q.addBindValue(i % 17 == 0 ? 0 : 1);
            q.addBindValue(40.25 + i % 50);
            q.addBindValue(95.5 + i % 70);
            q.addBindValue(1 + i % 4);
            ok = q.exec();
        }
        return ok;
    });
}

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db.db, g_db.dir, QStringLiteral("catalog.sqlite"),
                                  QStringLiteral("adcCatalogBench"), 1, kNow, fillItems);
}

void configure(TqvKLTreeCatalogItems &tree, bool byCategory)
{
    tree.SetDisplayDataWithoutMaster(true);
    tree.Initialize(0);
    tree.View.GroupByCategory = byCategory;
}

void BM_Baseline_CatalogSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db.db))
        return;
    bench::BenchMainOverride main(g_db.db.params, QStringLiteral("adcCatalogBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    bench::BenchBareDb bare(QStringLiteral("catalogBare"), g_db.db.file);
    TqvKLTreeCatalogItems tree;
    configure(tree, false);
    const TKLCatalogStatement statement = tree.Statement();
    g_db.bareSeconds = bench::BenchTimeRuns(state, kItems, [&](QString &error) {
        return bench::BenchBareSelectIntoRows(bare.db, statement.sql, statement.params, error);
    });
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_Baseline_CatalogSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

void readBench(benchmark::State &state, bool byCategory)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db.db))
        return;
    bench::BenchMainOverride main(g_db.db.params, QStringLiteral("adcCatalogBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeCatalogItems tree;
    configure(tree, byCategory);
    const double seconds = bench::BenchTimeListReads(
        state, kItems, [&] { tree.Read(); }, [&] { return tree.Count(); }, "catalog item");
    if (byCategory && tree.RootNodeCount() != 4)
        state.SkipWithError("not four category groups");
    bench::BenchSetXBare(state, seconds, g_db.bareSeconds);
    state.SetItemsProcessed(state.iterations() * kItems);
}

void BM_CatalogTreeRead100000Items(benchmark::State &state)
{
    readBench(state, false);
}
BENCHMARK(BM_CatalogTreeRead100000Items)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CatalogTreeRead100000ItemsByCategory(benchmark::State &state)
{
    readBench(state, true);
}
BENCHMARK(BM_CatalogTreeRead100000ItemsByCategory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace catalogtree_bench
