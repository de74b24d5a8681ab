// Output of a prepared report of 1,000 pages (24,000 rows, four text columns)
// built by hand: our PDF output against QPdfWriter drawing the same strings
// at the same positions, and our RTF output against writing the same texts
// as bare RTF paragraphs. The engine's benchmark (reportengine_bench)
// prepares its pages through the model.
#include "kl_benchapp.h"
#include "kl_reportbench.h"
#include "kl_samplereports.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace kl::report;

const TKLPreparedReport *thousandPages(QString &)
{
    static const TKLPreparedReport report = fixtures::KLSampleListReport(24000);
    return &report;
}

void BM_ReportOutputPdf(benchmark::State &state)
{
    kl::bench::BenchApplication();
    QTemporaryDir dir;
    kl::bench::BenchReportPdfAgainstFloor(state, false, thousandPages, dir.path());
}

void BM_ReportOutputRtf(benchmark::State &state)
{
    kl::bench::BenchApplication();
    kl::bench::BenchReportRtfAgainstFloor(state, false, thousandPages);
}

} // namespace

BENCHMARK(BM_ReportOutputPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ReportOutputRtf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
