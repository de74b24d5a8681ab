// The quote items list over a quote of 500 items (a heading and a subtotal
// every 20 rows, a comment on every tenth item, a quote discount of 10 %):
// a cell edit ("Menge" typed in place near the end: the parse, the
// recalculation and the repaint of the rows in view with the summary rows)
// against the bare recalculation of the items in the same run (goal: at most
// 2 × and below 10 ms), and opening the quote
// (reading its items into the list) against a bare QSqlQuery loop over the
// same SELECT of the same SQLite file ("x_bare" each).
#include "quoteitemstree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

namespace quoteitemstree_bench {

using namespace kl;

constexpr int kItems = 500;
const QDateTime kNow(QDate(2026, 6, 10), QTime(12, 0));
const QString kQuote = QStringLiteral("{95000000-0000-4000-8000-000000000001}");
const QString kHours = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");
const QString kServices = QStringLiteral("{17902FC4-782B-44D3-B6A7-63168DCD2029}");

QString itemKey(int n) { return bench::BenchNumberedKey(u'9', n); }

// State the four benchmarks share. The two baselines write the mean seconds and the two tree
// benchmarks read them as their divisor; each value stays 0 until its baseline has run.
struct QuoteDb {
    bench::BenchFileDb db;
    std::unique_ptr<QTemporaryDir> dir;
    double bareReadSeconds = 0;
    double bareRecalcSeconds = 0;
};
QuoteDb g_db;

// Fills only the quoteitems table. No row is written for the quote itself: the tree and the model
// get its key and its discount from the benchmarks. Total and vat go in as 0, so the stored rows
// carry no ready sums.
bool fillItems(QString &failure)
{
    return bench::BenchFillSqlite(g_db.db.file, QStringLiteral("quoteFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.prepare(QStringLiteral(
            "insert into quoteitems (quoteitem_nr, quote_nr, itemdate, itemtext, itemunit_nr, catalogitem_nr, "
            "itemcategory_nr, itemtype, discountpercentage, discountprice, catalogitemnumber, isproject, quantity, "
            "price, total, vat, vatpercentage, orderpos, comment, date_created, creator_nr, lastchange) values "
            "(?, ?, '2026-06-01 00:00:00', ?, ?, '{11111111-1111-1111-1111-111111111111}', ?, ?, ?, 0, 0, 0, ?, "
            "?, 0, 0, ?, ?, ?, '2026-06-01 00:00:00', '{11111111-1111-1111-1111-111111111111}', "
            "'2026-06-01 00:00:00')"));
        for (int i = 0; ok && i < kItems; ++i) {
            // Blocks of 20 rows: row 0 is a heading, rows 1 to 18 are items, row 19 is a subtotal,
            // and row 20 opens the next block. 500 rows give 25 headings, 25 subtotals and 450
            // items.
            const int kind = i % 20 == 0 ? kliiElementTitle : i % 20 == 19 ? kliiElementSubTotal : kliiElementInvoiceitem;
            q.addBindValue(itemKey(i));
            q.addBindValue(kQuote);
            q.addBindValue(kind == kliiElementTitle ? QStringLiteral("Abschnitt %1").arg(i / 20)
                                                    : QStringLiteral("Leistung %1").arg(i));
            q.addBindValue(kHours);
            q.addBindValue(kServices);
            q.addBindValue(kind);
            q.addBindValue(i % 5 == 0 ? 3.0 : 0.0);
            // Quantities run from 0.25 to 1.75 in quarters. Row 495, the one edited later, gets
            // 0.25 * (1 + 5) = 1.5 at a price of 12.5 + 15 = 27.5, with 7 % VAT and a 3 % discount
            // of its own.
            q.addBindValue(0.25 * (1 + i % 7));
            q.addBindValue(12.5 + i % 40);
            q.addBindValue(i % 3 == 0 ? 7.0 : 19.0);
            q.addBindValue(i + 1);
            // Rows 1, 11, 21 and so on; these never fall on a heading (0, 20) or a subtotal (19,
            // 39), so all 50 comments belong to ordinary items.
            q.addBindValue(i % 10 == 1 ? QStringLiteral("Hinweis %1").arg(i) : QString());
            ok = q.exec();
        }
        return ok;
    });
}

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db.db, g_db.dir, QStringLiteral("quoteitems.sqlite"),
                                  QStringLiteral("adcQuoteBench"), 1, kNow, fillItems);
}

// Used for the tree and for the bare model alike, so both calculate with the same rounding mode
// and default VAT and their times can be compared.
TKLQuoteItemsEnv env()
{
    TKLQuoteItemsEnv e;
    e.pricesVisible = true;
    e.mayEdit = true;
    e.defaultVAT = 19;
    e.roundMode = klivrmRoundItems;
    return e;
}

// Called before Read, which needs to know the quote. The discount must equal the one the
// recalculation baseline sets on its model, or the two would do different work. The fixed size
// settles how much of the list a repaint has to draw.
void configure(TqvKLTreeQuoteItems &tree)
{
    tree.SetEnv(env());
    tree.SetMasterQuote_Nr(kQuote);
    tree.SetDiscountPercentage(10);
    tree.resize(1100, 600);
}

void BM_Baseline_QuoteItemsSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db.db))
        return;
    bench::BenchMainOverride main(g_db.db.params, QStringLiteral("adcQuoteBench"));
    // A second connection to the same file under its own name, apart from the main one.
    bench::BenchBareDb bare(QStringLiteral("quoteBare"), g_db.db.file);
    g_db.bareReadSeconds = bench::BenchTimeRuns(state, kItems, [&](QString &error) {
        return bench::BenchBareSelectIntoRows(bare.db, KLQuoteItemsSelectSQL(), {{QStringLiteral("quote"), kQuote}},
                                              error);
    });
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_Baseline_QuoteItemsSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_QuoteItemsTreeOpen500Items(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db.db))
        return;
    bench::BenchMainOverride main(g_db.db.params, QStringLiteral("adcQuoteBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    // One tree serves all runs, so building and configuring it is not part of a read, and from the
    // second run on Read starts with a list that is already filled.
    TqvKLTreeQuoteItems tree;
    configure(tree);
    const double seconds = bench::BenchTimeListReads(
        state, kItems, [&] { tree.Read(); }, [&] { return tree.Count(); }, "quote item");
    bench::BenchSetXBare(state, seconds, g_db.bareReadSeconds);
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_QuoteItemsTreeOpen500Items)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Baseline_QuoteItemsRecalc500Items(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db.db))
        return;
    bench::BenchMainOverride main(g_db.db.params, QStringLiteral("adcQuoteBench"));
    TKLQuoteItemModel model(env());
    // Read once before the loop; the 19 repeats the defaultVAT of env().
    model.SetItems(KLReadQuoteItems(*main.connection(), kQuote, QString(), QString(), 19));
    model.SetDiscountPercentage(10);
    double seconds = 0;
    for (auto _ : state) {
        // The clock encloses the recalculation alone. TotalPrice is fetched after it and passed to
        // DoNotOptimize, so the result counts as used without adding to the measured seconds.
        const auto start = std::chrono::steady_clock::now();
        model.RecalcGroupSum(false);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(model.TotalPrice());
    }
    // Mean seconds per recalculation, the divisor for the cell edit; the check avoids dividing by
    // zero when no iteration ran.
    g_db.bareRecalcSeconds = state.iterations() > 0 ? seconds / double(state.iterations()) : 0;
}
BENCHMARK(BM_Baseline_QuoteItemsRecalc500Items)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_QuoteItemsTreeCellEdit500Items(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db.db))
        return;
    bench::BenchMainOverride main(g_db.db.params, QStringLiteral("adcQuoteBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeQuoteItems tree;
    configure(tree);
    tree.Read();
    // The tree must be visible, since repaint() draws nothing on a hidden widget and the edit
    // would be timed without its painting.
    tree.show();
    if (tree.Count() != kItems) {
        state.SkipWithError("the quote was not read");
        return;
    }
    // the quantity of an item near the end, typed alternately, with the
    // summary rows in view
    QModelIndex cell;
    // Looks for row 495 among the top-level nodes. 495 % 20 is 15, so it is an ordinary item, and
    // the subtotal of its block follows at row 499. The comparison ignores case because the hex
    // digits of a key may differ in it.
    for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNextSibling(n))
        if (TqvKLCustomTree::NodeKey(n).compare(itemKey(kItems - 5), Qt::CaseInsensitive) == 0)
            cell = tree.IndexOfNode(n, qicQuantity);
    if (!cell.isValid()) {
        state.SkipWithError("no item to edit");
        return;
    }
    tree.scrollToBottom();
    // The texts alternate 2,5 / 3 / 2,5, so no run types the value the cell already holds; the
    // first one differs from the stored 1.5 as well.
    const QString texts[] = {QStringLiteral("2,5"), QStringLiteral("3")};
    int k = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        tree.Model()->setData(cell, texts[k++ % 2], Qt::EditRole);
        // repaint() draws at once, whereas update() would only queue the painting and let it fall
        // outside the measured time.
        tree.viewport()->repaint();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The result of setData is not looked at inside the loop; a refusal shows here, through the
    // message the tree still holds after the last edit.
    if (!tree.InputMessage().isEmpty())
        state.SkipWithError("the typed quantity was refused");
    const double perEdit = state.iterations() > 0 ? seconds / double(state.iterations()) : 0;
    // In milliseconds, though the benchmark itself reports microseconds: 0.004 s per edit gives 4.
    state.counters["edit_ms"] = perEdit * 1000.0;
    bench::BenchSetXBare(state, perEdit, g_db.bareRecalcSeconds);
}
// Registered after the recalculation baseline, whose mean it divides by.
BENCHMARK(BM_QuoteItemsTreeCellEdit500Items)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace quoteitemstree_bench
