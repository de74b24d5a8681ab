// The 1,000-page list (24,000 rows in three columns) built as a tree builds
// it, through the list-report builder, then prepared (in one pass: the
// total page count shows only in the footer's text). The
// counters give the builder's time, the prepare time and the builder's share
// of both.
#include "kl_benchapp.h"
#include "kl_listreport.h"
#include "kl_reportengine.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

using namespace kl;
using namespace kl::report;

constexpr int kRows = 24000;

std::shared_ptr<TKLBoundDataSet> benchRows()
{
    auto rows = std::make_shared<TKLBoundDataSet>(
        QStringLiteral("sqlquery"), QStringList{QStringLiteral("nr"), QStringLiteral("kunde"), QStringLiteral("ort")});
    for (int r = 1; r <= kRows; ++r)
        rows->AppendRow({TVariant(r), TVariant(QStringLiteral("Kunde %1").arg(r % 97)),
                         TVariant(QStringLiteral("Ort %1").arg(r % 13))});
    return rows;
}

TKLTreeListReport benchList()
{
    TKLTreeListReport list;
    list.options.Initialize();
    list.options.reporttitle = QStringLiteral("Buchungsliste");
    list.rows = benchRows();
    list.columns = {{QStringLiteral("Nr."), 6, QStringLiteral("[sqlquery.\"nr\"]")},
                    {QStringLiteral("Kunde"), 7, QStringLiteral("[sqlquery.\"kunde\"]"), TKLHAlign::Left, {}, true},
                    {QStringLiteral("Ort"), 6, QStringLiteral("[sqlquery.\"ort\"]")}};
    return list;
}

void BM_ListReportBuildAndPrepare(benchmark::State &state)
{
    bench::BenchApplication();
    const TKLTreeListReport list = benchList();
    for (auto _ : state) {
        TKLReport report;
        TKLReportEngine engine(report);
        QString error;
        QElapsedTimer timer;
        timer.start();
        if (!KLBuildTreeListReport(engine, list, &error)) {
            state.SkipWithError("the list report cannot be built");
            return;
        }
        const double buildMs = timer.nsecsElapsed() / 1e6;
        timer.restart();
        if (!engine.Prepare(&error)) {
            state.SkipWithError("the list report cannot be prepared");
            return;
        }
        const double prepareMs = timer.nsecsElapsed() / 1e6;
        state.counters["build_ms"] = buildMs;
        state.counters["prepare_ms"] = prepareMs;
        state.counters["builder_share_pct"] = 100.0 * buildMs / (buildMs + prepareMs);
        state.counters["pages"] = double(engine.Prepared().pages.size());
    }
}

} // namespace

BENCHMARK(BM_ListReportBuildAndPrepare)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
