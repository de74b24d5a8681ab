// The recalculation of a quote's items, which runs after every cell edit, over
// 500 items (a heading and a subtotal every 20 items, some items deleted, a
// percent unit among them, a quote discount of 10 %), against a plain loop
// adding the same stored totals. The counter "per_item_ns" is the time of one
// item.
#include "quoteitems.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kl;

constexpr int kQuoteBenchItems = 500;

QList<TQuoteItemValues> QuoteBenchItems()
{
    QList<TQuoteItemValues> items;
    for (int n = 0; n < kQuoteBenchItems; ++n) {
        TQuoteItemValues item;
        item.quoteitem_nr = QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(n, 8, 10, QLatin1Char('0'));
        if (n % 20 == 0) {
            item.itemtype = kliiElementTitle;
            item.itemtext = QStringLiteral("Abschnitt %1").arg(n / 20);
        } else if (n % 20 == 19) {
            item.itemtype = kliiElementSubTotal;
        } else {
            item.itemtype = kliiElementInvoiceitem;
            item.price = 12345 + n * 7;
            item.discountprice = n % 4 == 0 ? 1000 : 0;
            item.quantity = 0.25 * (1 + n % 7);
            item.vatpercentage = n % 3 == 0 ? 7 : 19;
            item.discountpercentage = n % 5 == 0 ? 3 : 0;
            item.itemunit_nr = n % 11 == 0 ? QString::fromUtf16(KLQuoteItemUnitPercent) : QString();
            item.deleted = n % 50 == 7;
        }
        items << item;
    }
    return items;
}

void BM_QuoteItemsRecalcGroupSum(benchmark::State &state)
{
    QList<TQuoteItemValues> items = QuoteBenchItems();
    const TQuoteSumOptions options{true, klivrmRoundItems, 10};
    for (auto _ : state) {
        const TQuoteSums sums = RecalcGroupSum(items, options, true);
        benchmark::DoNotOptimize(sums);
    }
    state.counters["per_item_ns"] = benchmark::Counter(double(kQuoteBenchItems),
                                                       benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QuoteItemsRecalcGroupSum)->Unit(benchmark::kMicrosecond);

// The same items with their stored totals, summed by a bare loop.
void BM_QuoteItemsPlainTotalLoop(benchmark::State &state)
{
    QList<TQuoteItemValues> items = QuoteBenchItems();
    RecalcGroupSum(items, TQuoteSumOptions{true, klivrmRoundItems, 10}, true);
    for (auto _ : state) {
        Currency net = 0;
        Currency vat = 0;
        for (const TQuoteItemValues &item : items) {
            if (!item.deleted && item.itemtype == kliiElementInvoiceitem) {
                net += item.total;
                vat += item.vat;
            }
        }
        benchmark::DoNotOptimize(net);
        benchmark::DoNotOptimize(vat);
    }
    state.counters["per_item_ns"] = benchmark::Counter(double(kQuoteBenchItems),
                                                       benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
}
BENCHMARK(BM_QuoteItemsPlainTotalLoop)->Unit(benchmark::kMicrosecond);

} // namespace
