// Output of a prepared report of 1,000 pages (24,000 rows, four text columns):
// our PDF output against QPdfWriter drawing the same strings at the same
// positions, and our RTF output against writing the same texts as bare RTF
// paragraphs. Peak RSS is reported with each. The preparation itself is the
// engine's benchmark.
#include "kl_benchapp.h"
#include "kl_reportoutput.h"
#include "kl_samplereports.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using namespace kl::report;

const TKLPreparedReport &thousandPages()
{
    static const TKLPreparedReport report = fixtures::KLSampleListReport(24000);
    return report;
}

void peakRss(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}

void BM_ReportPdf(benchmark::State &state)
{
    kl::bench::BenchApplication();
    QTemporaryDir dir;
    const TKLPreparedReport &report = thousandPages();
    TKLPdfExport pdf;
    pdf.fileName = dir.filePath(QStringLiteral("liste.pdf"));
    for (auto _ : state)
        benchmark::DoNotOptimize(KLReportExportPdf(report, pdf));
    state.counters["pages"] = double(report.pages.size());
    peakRss(state);
}

// The same strings at the same places with drawText, nothing else.
void BM_BarePdfWriter(benchmark::State &state)
{
    kl::bench::BenchApplication();
    QTemporaryDir dir;
    const TKLPreparedReport &report = thousandPages();
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("bare.pdf")));
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        painter.scale(1200 / 96.0, 1200 / 96.0);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(13);
        painter.setFont(font);
        for (qsizetype p = 0; p < report.pages.size(); ++p) {
            if (p > 0)
                writer.newPage();
            for (const TKLPreparedItem &item : report.pages[p].items)
                if (item.kind == TKLPreparedKind::Text)
                    painter.drawText(item.rect, Qt::AlignLeft | Qt::AlignVCenter, item.text);
        }
    }
    peakRss(state);
}

void BM_ReportRtf(benchmark::State &state)
{
    kl::bench::BenchApplication();
    const TKLPreparedReport &report = thousandPages();
    for (auto _ : state)
        benchmark::DoNotOptimize(KLReportToRtf(report));
    peakRss(state);
}

// The texts as RTF paragraphs, one per item, escaped by hand.
void BM_BareRtf(benchmark::State &state)
{
    const TKLPreparedReport &report = thousandPages();
    for (auto _ : state) {
        QByteArray rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n");
        for (const TKLPreparedPage &page : report.pages) {
            for (const TKLPreparedItem &item : page.items) {
                if (item.kind != TKLPreparedKind::Text)
                    continue;
                rtf += "\\pard ";
                for (const QChar c : item.text) {
                    if (c.unicode() < 128)
                        rtf += char(c.unicode());
                    else
                        rtf += "\\u" + QByteArray::number(qint16(c.unicode())) + '?';
                }
                rtf += "\\par\n";
            }
            rtf += "\\page\n";
        }
        rtf += '}';
        benchmark::DoNotOptimize(rtf);
    }
    peakRss(state);
}

} // namespace

BENCHMARK(BM_BarePdfWriter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_BareRtf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ReportRtf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
