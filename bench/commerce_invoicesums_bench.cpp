// The invoice list's group and footer sums over 20,000 invoice rows of 200
// client groups (every tenth client in Swiss francs, every twentieth row
// cancelled, a third paid, some due), against a plain loop adding the same
// stored totals of the same rows in the same run. The counter "per_row_ns" is
// the time of one invoice row.
#include "invoiceamounts.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kl;

constexpr int kInvoiceClients = 200;
constexpr int kInvoicesPerClient = 100; // 200 x 100 = 20,000 rows
const QDate kInvoiceBenchToday(2026, 6, 10);

std::vector<TInvoiceSumNode> buildInvoiceList()
{
    std::vector<TInvoiceSumNode> nodes;
    nodes.reserve(kInvoiceClients * (kInvoicesPerClient + 1) + 1);
    int n = 0;
    for (int c = 0; c < kInvoiceClients; ++c) {
        TInvoiceSumNode group;
        group.kind = TInvoiceSumNodeKind::Group;
        const int groupIndex = static_cast<int>(nodes.size());
        nodes.push_back(group);
        for (int i = 0; i < kInvoicesPerClient; ++i, ++n) {
            TInvoiceSumNode row;
            row.parent = groupIndex;
            row.currency_lcid = c % 10 == 9 ? 2055 : 1031;
            TInvoiceFigures &f = row.figures;
            f.total = 1000000 + (n % 997) * 137;
            f.vat = f.total * 19 / 100;
            f.discountpercentage = (n % 4) * 2.5;
            f.totalbeforediscount = n % 4 ? f.total + 5000 : 0;
            f.skontopercentage = n % 3 ? 2 : 0;
            f.payment_prepaid = n % 7 ? 0 : 200000;
            f.date_due = kInvoiceBenchToday.addDays(n % 30 - 15);
            if (n % 3 == 0) {
                f.date_payed = kInvoiceBenchToday.addDays(-3);
                f.payment_received = f.total + f.vat;
            }
            if (n % 20 == 19)
                f.date_canceled = kInvoiceBenchToday.addDays(-1);
            nodes.push_back(row);
        }
    }
    TInvoiceSumNode footer;
    footer.kind = TInvoiceSumNodeKind::Footer;
    nodes.push_back(footer);
    return nodes;
}

void BM_InvoiceListRecalcGroupSum(benchmark::State &state)
{
    std::vector<TInvoiceSumNode> nodes = buildInvoiceList();
    for (auto _ : state) {
        RecalcGroupSum(nodes, kInvoiceBenchToday);
        benchmark::DoNotOptimize(nodes.back().sums);
    }
    state.counters["per_row_ns"] = benchmark::Counter(double(kInvoiceClients * kInvoicesPerClient),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_InvoiceListRecalcGroupSum)->Unit(benchmark::kMillisecond);

// The floor: the stored totals and VAT of the same rows added into their
// groups and the footer, with no amounts, states or currencies worked out.
void BM_InvoiceListPlainLoop(benchmark::State &state)
{
    std::vector<TInvoiceSumNode> nodes = buildInvoiceList();
    for (auto _ : state) {
        Currency total = 0, vat = 0;
        for (TInvoiceSumNode &node : nodes) {
            if (node.kind != TInvoiceSumNodeKind::Invoice)
                continue;
            TInvoiceSums &group = nodes[static_cast<size_t>(node.parent)].sums;
            group.total += node.figures.total;
            group.vat += node.figures.vat;
            total += node.figures.total;
            vat += node.figures.vat;
        }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(vat);
    }
    state.counters["per_row_ns"] = benchmark::Counter(double(kInvoiceClients * kInvoicesPerClient),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_InvoiceListPlainLoop)->Unit(benchmark::kMillisecond);

} // namespace
