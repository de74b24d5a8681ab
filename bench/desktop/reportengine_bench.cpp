// A report of 1,000 pages built through the model and prepared by the
// engine (double pass, in one since the total page count shows only in
// texts): 24,000 rows of a bound data set in three text
// columns, page header, column header and page footer with
// "[Page#] / [TotalPages#]". Prepared and written to PDF against QPdfWriter
// drawing the prepared pages' strings at their places, and to RTF against
// the same texts as bare RTF paragraphs; prepare and output times, their
// ratio to the floor and the peak memory are counters.
#include "kl_benchapp.h"
#include "kl_reportbench.h"
#include "kl_reportengine.h"
#include "reportlistfixture.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kl::report;
using kl::TVariant;

constexpr int kReportRows = 24000;
constexpr double kCm = test::kOneCm;

// A memo of a 1 cm row, its text centred in the height.
TKLMemo *addMemo(TKLBand *band, const QString &name, const QString &text, double left, double width)
{
    TKLMemo *memo = test::addMemo(band, name, text, 0, kCm, left, width);
    memo->vAlign = TKLVAlign::Center;
    return memo;
}

// The list: A4, 1 cm bands, so 24 rows a page; columns 6 cm, 7 cm, 6 cm.
struct TBenchList {
    TKLReport report;
    std::shared_ptr<TKLBoundDataSet> rows;

    TBenchList()
    {
        report.name = QStringLiteral("Buchungsliste");
        report.doublePass = true;
        TKLPage *page = report.addPage(QStringLiteral("Page1"));
        page->SetPaper(KLPaperA4);
        const QStringList fields{QStringLiteral("nr"), QStringLiteral("kunde"), QStringLiteral("ort")};
        const QStringList heads{QStringLiteral("Nr."), QStringLiteral("Kunde"), QStringLiteral("Ort")};
        const double lefts[] = {0, 6 * kCm, 13 * kCm};
        const double widths[] = {6 * kCm, 7 * kCm, 6 * kCm};
        TKLBand *header = page->addBand(TKLBandType::PageHeader, QStringLiteral("PageHeader1"));
        header->height = kCm;
        addMemo(header, QStringLiteral("memTitle"), QStringLiteral("Buchungsliste"), 0, 12 * kCm)->font.bold = true;
        addMemo(header, QStringLiteral("memPageTop"), QStringLiteral("[Page#] / [TotalPages#]"), 13 * kCm, 6 * kCm)
            ->hAlign = TKLHAlign::Right;
        TKLBand *columns = page->addBand(TKLBandType::ColumnHeader, QStringLiteral("ColumnHeader1"));
        columns->height = kCm;
        TKLBand *data = page->addBand(TKLBandType::MasterData, QStringLiteral("MasterData"));
        data->height = kCm;
        data->dataSetName = QStringLiteral("sqlquery");
        for (int c = 0; c < 3; ++c) {
            addMemo(columns, QStringLiteral("memHead%1").arg(c + 1), heads[c], lefts[c], widths[c])->font.bold = true;
            addMemo(data, QStringLiteral("memCell%1").arg(c + 1), QStringLiteral("[<sqlquery.\"%1\">]").arg(fields[c]),
                    lefts[c], widths[c]);
        }
        TKLBand *footer = page->addBand(TKLBandType::PageFooter, QStringLiteral("PageFooter1"));
        footer->height = kCm;
        addMemo(footer, QStringLiteral("memPageBottom"), QStringLiteral("Seite [Page#] / [TotalPages#]"), 0, 19 * kCm)
            ->hAlign = TKLHAlign::Center;

        rows = std::make_shared<TKLBoundDataSet>(QStringLiteral("sqlquery"), fields);
        for (int i = 1; i <= kReportRows; ++i)
            rows->AppendRow({TVariant(QString::number(i)), TVariant(QStringLiteral("Kunde Müller %1").arg(i % 997)),
                             TVariant(QStringLiteral("Ort %1").arg(i % 89))});
    }
};

// Prepares the list afresh; the engine lives until the next run.
struct TBenchPreparer {
    TBenchList list;
    std::unique_ptr<TKLReportEngine> engine;

    const TKLPreparedReport *operator()(QString &failure)
    {
        engine.reset();
        engine = std::make_unique<TKLReportEngine>(list.report);
        engine->BindDataSet(list.rows);
        return engine->Prepare(&failure) ? &engine->Prepared() : nullptr;
    }
};

void BM_ReportEnginePdf(benchmark::State &state)
{
    kl::bench::BenchApplication();
    QTemporaryDir dir;
    TBenchPreparer preparer;
    kl::bench::BenchReportPdfAgainstFloor(state, true, preparer, dir.path());
}

void BM_ReportEngineRtf(benchmark::State &state)
{
    kl::bench::BenchApplication();
    TBenchPreparer preparer;
    kl::bench::BenchReportRtfAgainstFloor(state, true, preparer);
}

} // namespace

BENCHMARK(BM_ReportEnginePdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ReportEngineRtf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
