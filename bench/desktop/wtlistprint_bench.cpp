// The prints of the work-time lists: 10,000 stamp pairs (grouped by day) and
// 10,000 day totals (grouped by month), each from the list's records through
// the print data set, the list report's layout, the preparation and
// the PDF file, against building the print data set alone in the same run.
// Building the print ("build_ms": the data set, the list report and its
// prepared pages, as the preview gets them) and writing it as PDF
// ("pdf_ms": painting the pages through QPdfWriter) are given apart:
// "x_build" is the building as a multiple of the data set (the goal is at
// most 10), "x_pdf" the PDF output, "x_dataset" the whole print; the "_cpu"
// figures are the same in the processor time of the thread, which a busy
// machine disturbs less.
#include "wtpairprint.h"
#include "wtpairreport.h"
#include "wttotalsdisplay.h"
#include "wttotalsreport.h"

#include "kl_benchapp.h"
#include "kl_exportdataset.h"
#include "kl_reportengine.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoutput.h"
#include "kl_reporttools.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

namespace {

using namespace kl;
using namespace kl::report;

constexpr int kPrintRows = 10000;
const QString kUser = QStringLiteral("{B1000000-0000-4000-8000-000000000001}");

void setUpReports()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    bench::BenchApplication();
    KLRegisterReportFunctions();
}

// Three pairs a day (the middle one a pause) from 02.01.2024 on.
std::vector<TWorktimestampPairRec> pairRecords()
{
    std::vector<TWorktimestampPairRec> recs(kPrintRows);
    const TDateTime first = TDateTime::fromQDate(QDate(2024, 1, 2));
    for (int i = 0; i < kPrintRows; ++i) {
        TWorktimestampPairRec &r = recs[size_t(i)];
        const int day = i / 3;
        const int k = i % 3;
        r.Nodetype = ntwtspWorktimestamp;
        r.worktimestamp_pair_nr = QStringLiteral("{C1000000-0000-4000-8000-%1}").arg(i, 12, 10, QChar(u'0'));
        r.itemdate = first + day;
        const double from[] = {8.0, 12.0, 12.5};
        const double till[] = {12.0, 12.5, 16.5};
        r.fromtime = r.itemdate + from[k] / 24.0;
        r.tilltime = r.itemdate + till[k] / 24.0;
        r.duration = till[k] - from[k];
        r.stampmode = k == 1 ? wtsmPause : wtsmWorktime;
        r.stampmodename = k == 1 ? QStringLiteral("Pause") : QStringLiteral("Arbeitszeit");
        r.user_nr = kUser;
        r.username = QStringLiteral("Erika Muster");
        r.workplacename = QStringLiteral("Lager");
        r.nodecomment = k == 2 ? QStringLiteral("Kundentermin %1").arg(day) : QString();
    }
    return recs;
}

// One day total a calendar day from 01.01.2000 on (about 27 years, 329 months).
std::vector<TWorktimetotalRec> dayRecords()
{
    std::vector<TWorktimetotalRec> recs(kPrintRows);
    const TDateTime first = TDateTime::fromQDate(QDate(2000, 1, 1));
    for (int i = 0; i < kPrintRows; ++i) {
        TWorktimetotalRec &r = recs[size_t(i)];
        r.Nodetype = ntwttWorktimetotal;
        r.worktimetotal_nr = QStringLiteral("{C2000000-0000-4000-8000-%1}").arg(i, 12, 10, QChar(u'0'));
        r.itemdate = first + i;
        r.fromtime = r.itemdate + 8.0 / 24.0;
        r.tilltime = r.itemdate + (16.0 + (i % 4) * 0.25) / 24.0;
        r.breakhours = 0.5;
        r.actualhours = 7.5 + (i % 4) * 0.25;
        r.targethours = 8;
        r.overtimehours = r.actualhours - r.targethours;
        r.user_nr = kUser;
        r.username = QStringLiteral("Max Beispiel");
        r.nodecomment = i % 7 == 0 ? QStringLiteral("Bemerkung %1").arg(i) : QString();
    }
    return recs;
}

template <class Rec>
std::vector<const Rec *> pointers(const std::vector<Rec> &recs)
{
    std::vector<const Rec *> out;
    out.reserve(recs.size());
    for (const Rec &r : recs)
        out.push_back(&r);
    return out;
}

// The processor time of this thread in ms: on a busy machine the wall time
// of a run also counts the time it waited for a processor.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// A stretch of the run in wall and processor time.
struct TStopwatch {
    QElapsedTimer wall;
    double cpuStart = 0;
    TStopwatch()
    {
        wall.start();
        cpuStart = threadCpuMs();
    }
    double wallMs() const { return double(wall.nsecsElapsed()) / 1e6; }
    double cpuMs() const { return threadCpuMs() - cpuStart; }
};

// What one print took, against its data set built alone.
struct TPrintTimes {
    double datasetMs = 0, datasetCpuMs = 0;
    double buildMs = 0, buildCpuMs = 0;       // data set, list report and prepared pages
    double prepareMs = 0;                     // of these: the preparation of the engine
    double pdfMs = 0, pdfCpuMs = 0;           // the prepared pages painted into the PDF file
    double pages = 0;
};

void report(benchmark::State &state, const TPrintTimes &t)
{
    state.counters["dataset_ms"] = t.datasetMs;
    state.counters["build_ms"] = t.buildMs;
    state.counters["prepare_ms"] = t.prepareMs;
    state.counters["pdf_ms"] = t.pdfMs;
    state.counters["print_ms"] = t.buildMs + t.pdfMs;
    state.counters["x_build"] = t.buildMs / t.datasetMs;
    state.counters["x_pdf"] = t.pdfMs / t.datasetMs;
    state.counters["x_dataset"] = (t.buildMs + t.pdfMs) / t.datasetMs;
    state.counters["dataset_cpu_ms"] = t.datasetCpuMs;
    state.counters["build_cpu_ms"] = t.buildCpuMs;
    state.counters["pdf_cpu_ms"] = t.pdfCpuMs;
    state.counters["x_build_cpu"] = t.buildCpuMs / t.datasetCpuMs;
    state.counters["x_pdf_cpu"] = t.pdfCpuMs / t.datasetCpuMs;
    state.counters["x_dataset_cpu"] = (t.buildCpuMs + t.pdfCpuMs) / t.datasetCpuMs;
    state.counters["pages"] = t.pages;
}

// Prepares the built report (the end of the building; one pass, since the
// total page count shows only in the page footer's text) and
// writes it as PDF; false with the cause in the state.
bool prepareToPdf(benchmark::State &state, TKLReportEngine &engine, const QString &file, const TStopwatch &build,
                  TPrintTimes &t)
{
    QString error;
    const TStopwatch prepare;
    const bool prepared = engine.Prepare(&error);
    t.prepareMs = prepare.wallMs();
    t.buildMs = build.wallMs();
    t.buildCpuMs = build.cpuMs();
    if (!prepared) {
        state.SkipWithError(QString(QStringLiteral("the report cannot be prepared: ") + error).toStdString().c_str());
        return false;
    }
    const TStopwatch output;
    TKLPdfExport pdf;
    pdf.fileName = file;
    if (!KLReportExportPdf(engine.Prepared(), pdf, &error)) {
        state.SkipWithError(QString(QStringLiteral("the PDF cannot be written: ") + error).toStdString().c_str());
        return false;
    }
    t.pdfMs = output.wallMs();
    t.pdfCpuMs = output.cpuMs();
    t.pages = double(engine.Prepared().pages.size());
    return true;
}

void BM_WTPairsPrintToPdf(benchmark::State &state)
{
    setUpReports();
    const std::vector<TWorktimestampPairRec> recs = pairRecords();
    const std::vector<const TWorktimestampPairRec *> ptrs = pointers(recs);
    TWTPairReportParams params;
    params.groupby = wtgbwtspDay;
    params.masterUsers = true;
    for (auto [column, caption] : {std::pair{wtwtspFromTime, "Von"}, std::pair{wtwtspTillTime, "Bis"},
                                   std::pair{wtwtspDuration, "Dauer"}, std::pair{wtwtspStampMode, "Modus"},
                                   std::pair{wtwtspWorkplace, "Arbeitsplatz"}, std::pair{wtwtspComment, "Kommentar"}})
        params.columns.append({column, QString::fromUtf8(caption)});
    TWTListPrintChoice choice;
    choice.options = WTListReportOptions({QStringLiteral("Worktimestamps"), QStringLiteral("Arbeitszeitstempel"),
                                          poPortrait, true, kUser, 0, 0});
    choice.employees = QStringLiteral("Erika Muster");
    QTemporaryDir dir;
    for (auto _ : state) {
        TPrintTimes t;
        {
            const TStopwatch dataset;
            const auto alone = WTPairsPrintRows(ptrs, false, QString());
            benchmark::DoNotOptimize(alone.get());
            t.datasetMs = dataset.wallMs();
            t.datasetCpuMs = dataset.cpuMs();
        }
        const TStopwatch build;
        const std::shared_ptr<const TKLExportRows> rows(WTPairsPrintRows(ptrs, false, QString()));
        TKLReport rep;
        TKLReportEngine engine(rep);
        QString error;
        if (!WTPairsBuildReport(engine, choice, rows, params, &error)) {
            state.SkipWithError(QString(QStringLiteral("the report cannot be built: ") + error).toStdString().c_str());
            return;
        }
        if (!prepareToPdf(state, engine, dir.filePath(QStringLiteral("pairs.pdf")), build, t))
            return;
        report(state, t);
    }
}

void BM_WTTotalsPrintToPdf(benchmark::State &state)
{
    setUpReports();
    const std::vector<TWorktimetotalRec> recs = dayRecords();
    const std::vector<const TWorktimetotalRec *> ptrs = pointers(recs);
    TWTTotalsDisplayContext ctx;
    ctx.decimal = true;
    ctx.username = [](const QString &) { return QString(); };
    TWTTotalsReportParams params;
    params.choice.options = WTListReportOptions({QStringLiteral("Worktimetotals"), QStringLiteral("Tagesummen"),
                                          poLandscape, true, kUser, 0, 0});
    params.groupby = wtgbwttMonth;
    params.decimal = true;
    params.hasMasterUsers = true;
    params.choice.employees = QStringLiteral("Max Beispiel");
    for (auto [column, caption] : {std::pair{wtwttDate, "Datum"}, std::pair{wtwttFromTime, "Beginn"},
                                   std::pair{wtwttTillTime, "Ende"}, std::pair{wtwttBreakhours, "Pause"},
                                   std::pair{wtwttTotalHours, "Ist"}, std::pair{wtwttTargetHours, "Soll"},
                                   std::pair{wtwttOvertimeHours, "+/-"}, std::pair{wtwttComment, "Kommentar"}})
        params.columns.append({column, QString::fromUtf8(caption)});
    QTemporaryDir dir;
    for (auto _ : state) {
        TPrintTimes t;
        {
            const TStopwatch dataset;
            const auto alone = WTTotalsPrintRows(ptrs, false, QString(), ctx);
            benchmark::DoNotOptimize(alone.get());
            t.datasetMs = dataset.wallMs();
            t.datasetCpuMs = dataset.cpuMs();
        }
        const TStopwatch build;
        const std::shared_ptr<const TKLExportRows> rows(WTTotalsPrintRows(ptrs, false, QString(), ctx));
        TKLReport rep;
        TKLReportEngine engine(rep);
        QString error;
        if (!WTTotalsBuildReport(engine, rows, params, &error)) {
            state.SkipWithError(QString(QStringLiteral("the report cannot be built: ") + error).toStdString().c_str());
            return;
        }
        if (!prepareToPdf(state, engine, dir.filePath(QStringLiteral("totals.pdf")), build, t))
            return;
        report(state, t);
    }
}

} // namespace

BENCHMARK(BM_WTPairsPrintToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_WTTotalsPrintToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
