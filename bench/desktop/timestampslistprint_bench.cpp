// The printed time-entry list "Erfasste Zeiten": 10,000 entries of three
// employees over 200 days, grouped by day and by employee, from the print
// rows through the print model, the report, its prepared pages and the PDF
// file, against the same lines (every entry's cells, the group captions and
// the sum lines) drawn by QPainter straight onto a QPdfWriter without any
// layout, in the same run. "x_time" is the print as a multiple of the bare
// drawing (the goal is at most 3); "rss_mb" the growth of the resident memory
// over the print, "pages" and "bare_pages" the page counts of both files.
#include "timestampslistprintreport.h"

#include "timestampscells.h"

#include "kl_benchapp.h"
#include "kl_reportengine.h"
#include "kl_reportoutput.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

using namespace kl;
using namespace kl::report;

constexpr int kEntries = 10000;
constexpr int kDays = 200;

// The resident memory of the process in MB.
double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Entries of three employees, 50 a day, sorted by employee and day as the
// print data set orders them when grouped by employee and day.
std::vector<TKLTimestampsPrintRow> entries()
{
    const QString users[] = {QStringLiteral("Berger, Anna"), QStringLiteral("Huber, Max"), QStringLiteral("Vogt, Lena")};
    std::vector<TKLTimestampsPrintRow> rows;
    rows.reserve(kEntries);
    const int perUser = kEntries / 3 + 1;
    for (int u = 0; u < 3 && int(rows.size()) < kEntries; ++u)
        for (int i = 0; i < perUser && int(rows.size()) < kEntries; ++i) {
            TKLTimestampsPrintRow r;
            r.user_nr = QStringLiteral("{B1000000-0000-4000-8000-%1}").arg(u, 12, 10, QChar(u'0'));
            r.username = users[u];
            const int day = i * kDays / perUser;
            r.itemdate = TDateTime::fromQDate(QDate(2024, 1, 1).addDays(day));
            r.FromTime = r.itemdate + (8.0 + (i % 8)) / 24.0;
            r.TillTime = r.FromTime + 0.75 / 24.0;
            r.MinutesNeeded = 45;
            r.PriceExtern = Currency(75) * 10000;
            r.PriceIntern = Currency(40) * 10000;
            r.currency_lcid = 1031;
            r.clientname = QStringLiteral("Muster GmbH");
            r.projectname = QStringLiteral("Projekt %1").arg(i % 7);
            r.comment = QStringLiteral("Arbeit am Vorgang %1").arg(i);
            rows.push_back(std::move(r));
        }
    return rows;
}

const QList<TKLTimestampsShownColumn> kShown = {{kltciDate, QStringLiteral("Datum")},
                                                {kltciMinutes, QStringLiteral("Dauer")},
                                                {kltciPriceExtern, QStringLiteral("Preis")},
                                                {kltciProjectname, QStringLiteral("Projekt")},
                                                {kltciComment, QStringLiteral("Bemerkung")}};

// The same lines painted one below the other, a new page when one is full.
int drawBare(const TKLTimestampsPrintModel &m, const QString &file)
{
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setResolution(300);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    painter.setFont(font);
    const int lineHeight = painter.fontMetrics().height() + 6;
    const int bottom = painter.viewport().height() - lineHeight;
    int y = lineHeight;
    int pages = 1;
    const auto line = [&](const QString &text) {
        if (y > bottom) {
            writer.newPage();
            ++pages;
            y = lineHeight;
        }
        painter.drawText(0, y, text);
        y += lineHeight;
    };
    int lastGroup = -1, lastUser = -1;
    for (size_t i = 0; i < m.rows.size(); ++i) {
        if (m.userOfRow[i] != lastUser)
            line(m.userCaptions[m.userOfRow[i]]);
        if (m.groupOfRow[i] != lastGroup || m.userOfRow[i] != lastUser)
            line(m.groupCaptions[m.groupOfRow[i]]);
        lastUser = m.userOfRow[i];
        lastGroup = m.groupOfRow[i];
        line(m.cells[i].join(QStringLiteral("    ")));
        const bool groupEnds = i + 1 == m.rows.size() || m.groupOfRow[i + 1] != lastGroup;
        if (groupEnds)
            line(KLTimestampsPrintSumText(m.groupSums[size_t(lastGroup)], kltpsMinutes, m.settings));
    }
    line(KLTimestampsPrintSumText(m.total, kltpsMinutes, m.settings));
    return pages;
}

void BM_TimestampsListPrintToPdf(benchmark::State &state)
{
    bench::BenchApplication();
    const std::vector<TKLTimestampsPrintRow> rows = entries();
    TKLTimestampsPrintSettings settings;
    settings.groupBy = klgbtsDate;
    settings.groupByUser = true;
    settings.systemCurrency = 1031;
    TKLReportOptions options;
    options.reporttitle = QStringLiteral("Erfasste Zeiten");
    options.showheader = true;
    options.orientation = poLandscape;
    QTemporaryDir dir;
    for (auto _ : state) {
        const double rssBefore = residentMb();
        QElapsedTimer timer;
        timer.start();
        auto model = std::make_shared<const TKLTimestampsPrintModel>(KLTimestampsPrintModel(rows, kShown, settings));
        TKLReport report;
        TKLReportEngine engine(report);
        QString error;
        if (!KLBuildTimestampsListReport(engine, model, options, {}, &error) || !engine.Prepare(&error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        TKLPdfExport pdf;
        pdf.fileName = dir.filePath(QStringLiteral("times.pdf"));
        if (!KLReportExportPdf(engine.Prepared(), pdf, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        const double printMs = double(timer.nsecsElapsed()) / 1e6;
        const double rssAfter = residentMb();
        timer.restart();
        const int barePages = drawBare(*model, dir.filePath(QStringLiteral("bare.pdf")));
        const double bareMs = double(timer.nsecsElapsed()) / 1e6;
        state.counters["print_ms"] = printMs;
        state.counters["bare_ms"] = bareMs;
        state.counters["x_time"] = printMs / bareMs;
        state.counters["rss_mb"] = rssAfter - rssBefore;
        state.counters["pages"] = double(engine.Prepared().pages.size());
        state.counters["bare_pages"] = double(barePages);
    }
}

} // namespace

BENCHMARK(BM_TimestampsListPrintToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
