// The sums of the project items list over 50,000 item nodes of 50 clients
// with 10 projects each, grouped by client and project with category nodes
// below them, the open-times block with 20 rows first and the footer last, in
// two currencies and three units. The counter "per_node_ns" is the time of one
// item node.
#include "projectitemnodestore.h"
#include "projectitemsums.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kl;

constexpr int kClients = 50;
constexpr int kProjectsPerClient = 10;
constexpr int kCategories = 4;
constexpr int kItemsPerCategory = 25;   // 50 x 10 x 4 x 25 = 50,000 items

// The kind is written as eight hex digits and the number as twelve decimal ones: benchKey(1, 42)
// gives {00000001-0000-4000-8000-000000000042}. Different kinds therefore never share a key.
QString benchKey(int kind, int n) { return QStringLiteral("{%1-0000-4000-8000-%2}").arg(kind, 8, 16, QLatin1Char('0')).arg(n, 12, 10, QLatin1Char('0')); }

// A heading node: it has a type and a text, while quantity, prices and currency keep their
// defaults.
TProjectItemRec groupRec(TKLProjectItemNodeType kind, const QString &text)
{
    TProjectItemRec r;
    r.Nodetype = kind;
    r.groupbytext = text;
    return r;
}

void buildList(TKLProjectItemNodeTree &tree)
{
    // Two built-in units and one generated key that stands for a unit of the user's own.
    const QString units[] = {QString::fromUtf16(KLItemUnitHours), QString::fromUtf16(KLItemUnitPercent), benchKey(3, 1)};
    TProjectItemRec grand = groupRec(ntpiTimestampGrandTotal, QStringLiteral("Noch nicht verbuchte Zeiten"));
    PVirtualNode block = tree.add(nullptr, grand);
    for (int i = 0; i < 20; ++i) {
        TProjectItemRec row;
        row.Nodetype = ntpiTimestampTotal;
        row.quantity = 1.5f;
        row.itemunit_nr = units[0];
        row.PricePayable.value = 300000;
        row.PriceAccountable.value = 900000;
        row.currency_lcid = 1031;
        row.accountable = true;
        tree.add(block, row);
    }
    // Runs on through all the loops and is never reset, so item keys stay unique from 0 to 49,999.
    // As 25 is not a multiple of 3, neighbouring categories start at different units: the second
    // one starts at n = 25, which is units[1].
    int n = 0;
    for (int c = 0; c < kClients; ++c) {
        PVirtualNode client = tree.add(nullptr, groupRec(ntpiClient, QStringLiteral("Kunde %1").arg(c)));
        for (int p = 0; p < kProjectsPerClient; ++p) {
            PVirtualNode project = tree.add(client, groupRec(ntpiProject, QStringLiteral("Projekt %1").arg(p)));
            for (int k = 0; k < kCategories; ++k) {
                PVirtualNode category = tree.add(project, groupRec(ntpiCategory, QStringLiteral("Kategorie %1").arg(k)));
                for (int i = 0; i < kItemsPerCategory; ++i, ++n) {
                    TProjectItemRec item;
                    item.Nodetype = ntpiProjectItem;
                    item.ProjectItem_Nr = benchKey(1, n);
                    // Quantities go from 0.25 to 1.75 in quarters, which a float holds exactly.
                    item.quantity = float(1 + n % 7) * 0.25f;
                    item.itemunit_nr = units[n % 3];
                    item.itemunitname = QStringLiteral("Std.");
                    item.PricePayable.value = 12345 + n % 100;
                    item.PriceAccountable.value = 23457 + n % 100;
                    // The currency depends on the client alone. Clients 9, 19, 29, 39 and 49 have
                    // 2055, so currencies differ between clients but never within one.
                    item.currency_lcid = c % 10 == 9 ? 2055 : 1031;
                    // Every fifth item, 10,000 in all, is not accountable.
                    item.accountable = n % 5 != 0;
                    tree.add(category, item);
                }
            }
        }
    }
    TProjectItemRec footer;
    footer.Nodetype = ntpiFooter;
    tree.add(nullptr, footer);
}

void BM_ProjectItemsRecalcGroupSum(benchmark::State &state)
{
    // Built once outside the timed loop, so just the summing is measured.
    TKLProjectItemNodeTree tree;
    buildList(tree);
    for (auto _ : state) {
        const TKLProjectItemTotals totals = KLProjectItemsRecalcGroupSum(*tree.root());
        benchmark::DoNotOptimize(totals);
    }
    // Only the 50,000 items are counted. The 2,550 client, project and category nodes, the block
    // with its 20 rows and the footer are in the tree too, so their cost is spread over the items.
    const int items = kClients * kProjectsPerClient * kCategories * kItemsPerCategory;
    // The rate flag gives items per second over all iterations, and kInvert turns that into
    // seconds per item. At 5 ms per iteration, 50,000 items make 10,000,000 per second, inverted
    // 0.0000001 s, which is 100 ns.
    state.counters["per_node_ns"] =
        benchmark::Counter(double(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ProjectItemsRecalcGroupSum)->Unit(benchmark::kMillisecond);

} // namespace
