// The recalculation of an invoice's item list, which runs after every cell
// edit: 1,000 lines (a title and a subtotal every 25 lines, every tenth line
// a billing period, every seventh with a comment, some deleted, a "Prozent"
// line now and then, an open-time block of 20 lines on top, 10 % discount
// and a cash discount), 100 edits of a quantity each followed by the
// recalculation, against a plain loop adding the same stored totals. The
// counter "per_edit_s" is the time of one edit with its recalculation.
// Beside it: a typed quantity taken in place (the text read as a number,
// the line changed, the recalculation) followed by the VAT caption of the
// summary, whose smallest and largest rate walk all lines, and that caption
// alone.
#include "invoiceitemlist.h"
#include "invoiceitemlistcells.h"
#include "invoiceitemlistcellsedit.h"
#include "invoiceitemtotals.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kl;

constexpr int kInvoiceBenchLines = 1000;
constexpr int kInvoiceBenchEdits = 100;

TKLInvoiceItemListModel InvoiceBenchModel()
{
    TKLInvoiceItemsEnv env;
    TKLInvoiceItemListModel m(env);
    std::vector<TKLInvoiceItemLine> lines;
    TKLInvoiceItemLine open;
    open.rec.Nodetype = ntiiTimestampGrandTotal;
    for (int n = 0; n < 20; ++n) {
        TKLInvoiceItemLine t;
        t.rec.Nodetype = ntiiTimestampTotal;
        t.rec.total.value = 600000 + n * 100;
        t.rec.quantity = 1.5f;
        t.rec.vatpercentage = 19;
        t.rec.daterange_timestampstate = n % 9 == 0 ? kltssDontAccount : kltssAccountNormal;
        open.children.push_back(t);
    }
    lines.push_back(open);
    for (int n = 0; n < kInvoiceBenchLines; ++n) {
        TKLInvoiceItemLine l;
        TInvoiceItemRec &r = l.rec;
        r.Nodetype = ntiiInvoiceItem;
        r.invoiceitem_nr = QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(n, 8, 10, QLatin1Char('0'));
        r.downpaymentprice.value = -10000;
        r.downpaymentpercentage = -1;
        if (n % 25 == 0) {
            r.itemtype = kliiElementTitle;
            r.invoiceitemname = QStringLiteral("Abschnitt %1").arg(n / 25);
        } else if (n % 25 == 24) {
            r.itemtype = kliiElementSubTotal;
        } else {
            r.itemtype = kliiElementInvoiceitem;
            r.invoiceitemname = QStringLiteral("Posten %1").arg(n);
            r.pricesingle.value = 123450 + n * 70;
            r.discountprice.value = n % 4 == 0 ? 10000 : 0;
            r.quantity = 0.25f * float(1 + n % 7);
            r.vatpercentage = n % 3 == 0 ? 7 : 19;
            r.discountpercentage = n % 5 == 0 ? 3 : 0;
            r.nodedeleted = n % 50 == 7;
            if (n % 10 == 3) {
                r.catalogitem_nr = QString::fromUtf16(KLInvoiceItemBillingPeriodItem);
                r.daterange_minutesneeded = 95 + n;
            } else if (n % 11 == 0) {
                r.itemunit_nr = QString::fromUtf16(KLInvoiceItemUnitPercent);
            }
            if (n % 7 == 0) {
                r.nodecomment = QStringLiteral("Kommentar");
                TKLInvoiceItemLine c;
                c.rec.Nodetype = ntiiInvoiceItemComment;
                l.children.push_back(c);
            }
        }
        lines.push_back(std::move(l));
    }
    m.SetLines(std::move(lines));
    m.SetDiscountPercentage(10);
    m.SetSkontoPercentage(2);
    m.SetSkontoDays(10);
    return m;
}

void BM_InvoiceItemsRecalcGroupSumPerEdit(benchmark::State &state)
{
    TKLInvoiceItemListModel m = InvoiceBenchModel();
    for (auto _ : state) {
        for (int e = 0; e < kInvoiceBenchEdits; ++e) {
            TKLInvoiceItemLine &line = m.Lines()[size_t(2 + (e * 37) % kInvoiceBenchLines)];
            line.rec.quantity += 1;
            m.RecalcGroupSum(false);
        }
        benchmark::DoNotOptimize(m.TotalPriceWithDiscount());
    }
    state.counters["per_edit_s"] = benchmark::Counter(double(kInvoiceBenchEdits),
                                                       benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InvoiceItemsRecalcGroupSumPerEdit)->Unit(benchmark::kMillisecond);

// The same lines with their stored totals, summed by a bare loop per edit.
void BM_InvoiceItemsPlainTotalLoopPerEdit(benchmark::State &state)
{
    TKLInvoiceItemListModel m = InvoiceBenchModel();
    for (auto _ : state) {
        for (int e = 0; e < kInvoiceBenchEdits; ++e) {
            Currency net = 0;
            Currency vat = 0;
            for (const TKLInvoiceItemLine &line : m.Lines()) {
                if (!line.rec.nodedeleted && line.rec.Nodetype == ntiiInvoiceItem
                    && line.rec.itemtype == kliiElementInvoiceitem) {
                    net += line.rec.total.value;
                    vat += line.rec.vat.value;
                }
            }
            benchmark::DoNotOptimize(net);
            benchmark::DoNotOptimize(vat);
        }
    }
    state.counters["per_edit_s"] = benchmark::Counter(double(kInvoiceBenchEdits),
                                                       benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InvoiceItemsPlainTotalLoopPerEdit)->Unit(benchmark::kMillisecond);

// A typed quantity per edit through the in-place rules, then the VAT caption.
void BM_InvoiceItemsCellEditWithVATCaption(benchmark::State &state)
{
    TKLInvoiceItemListModel m = InvoiceBenchModel();
    const TKLInvoiceItemPos vatLine = m.FindByNodeType(ntiiTotalVAT);
    int n = 0;
    for (auto _ : state) {
        for (int e = 0; e < kInvoiceBenchEdits; ++e) {
            const TKLInvoiceItemPos pos{2 + (e * 37) % kInvoiceBenchLines, -1};
            KLInvoiceItemNewText(m, pos, kliiQuantity, QString::number(1 + (n++ % 9)) + QStringLiteral(",5"));
            benchmark::DoNotOptimize(KLInvoiceItemCellText(m, vatLine, kliiPricesingle));
        }
    }
    state.counters["per_edit_s"] = benchmark::Counter(double(kInvoiceBenchEdits),
                                                       benchmark::Counter::kIsIterationInvariantRate
                                                           | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InvoiceItemsCellEditWithVATCaption)->Unit(benchmark::kMillisecond);

// The VAT caption alone (the rate walk over 1,000 lines).
void BM_InvoiceItemsVATCaption(benchmark::State &state)
{
    TKLInvoiceItemListModel m = InvoiceBenchModel();
    const TKLInvoiceItemPos vatLine = m.FindByNodeType(ntiiTotalVAT);
    for (auto _ : state)
        benchmark::DoNotOptimize(KLInvoiceItemCellText(m, vatLine, kliiPricesingle));
}
BENCHMARK(BM_InvoiceItemsVATCaption)->Unit(benchmark::kMicrosecond);

} // namespace
