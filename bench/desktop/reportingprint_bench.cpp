// The printed evaluation of the time-entry tree ("Reportsummen") over 24,000
// report rows of 100 clients, grouped by client with all nine columns: the
// report built by the tree's builder (its group level, subtotals, totals and
// handlers), then prepared in its two passes with the handlers running at
// every group and row. The counters give the builder's time, the prepare
// time, the builder's share of both and the pages; the engine's own
// benchmark (reportengine_bench, 24,000 rows of a plain list) is the
// yardstick of the prepare time per row.
#include "reportingprint.h"
#include "reportingtree.h"

#include "conversions.h"
#include "kl_benchapp.h"
#include "kl_reportfunctionlibrary.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace reportingprint_bench {

using namespace kl;
using namespace kl::report;

constexpr int kRows = 24000;
constexpr int kClients = 100;

QString key(char16_t kind, int n)
{
    return QStringLiteral("{%1%2-0000-4000-8000-%3}")
        .arg(QChar(kind))
        .arg(n % 10000000, 7, 10, QLatin1Char('0'))
        .arg(n, 12, 10, QLatin1Char('0'));
}

// The rows of the evaluation as its data set, grouped by client.
std::shared_ptr<const TKLExportRows> benchRows(TqvKLTreeReporting &tree)
{
    for (int r = 0; r < kRows; ++r) {
        TReportItemRec rec;
        rec.Nodetype = ntrpReportItem;
        rec.reportItem_nr = key(u'9', r);
        rec.reportitemname = QStringLiteral("Projekt %1 (100,00 €/15min)").arg(r);
        rec.client_nr = key(u'4', r % kClients);
        rec.clientname = QStringLiteral("Kunde %1").arg(r % kClients, 3, 10, QLatin1Char('0'));
        rec.project_nr = rec.parent_project_nr = key(u'6', r);
        rec.projectname = QStringLiteral("Projekt %1").arg(r);
        rec.currency_lcid = 1031;
        rec.BillingUnit = rec.BillingUnitMin = rec.BillingUnitMax = 15;
        rec.PricePerBillingUnit = rec.PricePerBillingUnitMin = rec.PricePerBillingUnitMax = TKLCurrency{100 * CurrencyScale};
        rec.TotalMinutesNeeded = 30 + r % 90;
        rec.TotalPriceIntern = TKLCurrency{(20 + r % 50) * CurrencyScale};
        rec.TotalPriceExtern = TKLCurrency{(50 + r % 80) * CurrencyScale};
        tree.AddItem(rec);
    }
    return tree.CreateReportDataset();
}

TKLReportingPrintInput benchInput()
{
    static const TKLReportingPrintInput input = [] {
        TqvKLTreeReporting tree;
        TKLReportingPrintInput in;
        in.options.Initialize();
        in.options.reporttitle = QStringLiteral("Reportsummen");
        in.options.showheader = true;
        in.options.orientation = poLandscape;
        tree.View.GroupBy = klgbrpClient;
        in.rows = benchRows(tree);
        QList<TKLReportingHeaderColumn> header;
        for (const TKLReportingColumnDef &c : KLReportingColumns())
            header.append({c.member, QString::fromUtf8(c.caption), true});
        in.columns = KLReportingPrintColumns(header, true, 1031);
        in.group = KLReportingPrintGroupOf(klgbrpClient, TKLReportingPrintCaptionContext());
        return in;
    }();
    return input;
}

void BM_ReportingPrintBuildAndPrepare(benchmark::State &state)
{
    bench::BenchApplication();
    KLRegisterReportFunctions();
    const TKLReportingPrintInput input = benchInput();
    for (auto _ : state) {
        TKLReport report;
        TKLReportEngine engine(report);
        QString error;
        QElapsedTimer timer;
        timer.start();
        if (!KLBuildReportingReport(engine, input, &error)) {
            state.SkipWithError("the evaluation cannot be built");
            return;
        }
        const double buildMs = timer.nsecsElapsed() / 1e6;
        timer.restart();
        if (!engine.Prepare(&error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        const double prepareMs = timer.nsecsElapsed() / 1e6;
        state.counters["build_ms"] = buildMs;
        state.counters["prepare_ms"] = prepareMs;
        state.counters["builder_share_pct"] = 100.0 * buildMs / (buildMs + prepareMs);
        state.counters["prepare_us_per_row"] = 1000.0 * prepareMs / kRows;
        state.counters["pages"] = double(engine.Prepared().pages.size());
    }
}

} // namespace reportingprint_bench

BENCHMARK(reportingprint_bench::BM_ReportingPrintBuildAndPrepare)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
