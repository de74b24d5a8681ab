#pragma once
// What the report benchmarks share: the floors the report output is measured
// against (QPdfWriter drawing the prepared pages' strings at their places,
// and the same texts written as bare RTF paragraphs), the peak memory of the
// process, and the counters of a run.
#include "kl_reportoutput.h"
#include "kl_reportprepared.h"
#include "kl_reporttext.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>

namespace kl::bench {

// Milliseconds since `since`.
inline double BenchMsSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Starts the peak resident memory afresh from what the process holds now
// (Linux keeps it per process; writing 5 to clear_refs resets it).
inline void BenchResetPeakRss()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The peak resident memory (VmHWM) in MB; 0 when it cannot be read.
inline double BenchPeakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// The text items' strings drawn with drawText at the place of their first
// line (gaps included), in their fonts, one PDF page per prepared page;
// nothing else (no layout, fills, frames or pictures).
inline bool BenchBarePdf(const report::TKLPreparedReport &prepared, const QString &fileName)
{
    constexpr int resolution = 1200;
    QPdfWriter writer(fileName);
    writer.setResolution(resolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.scale(resolution / 96.0, resolution / 96.0);
    std::optional<report::TKLReportFont> current;
    double ascent = 0;
    for (qsizetype p = 0; p < prepared.pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        for (const report::TKLPreparedItem &item : prepared.pages[p].items) {
            if (item.kind != report::TKLPreparedKind::Text)
                continue;
            if (!current || !(*current == item.font)) {
                const QFont font = report::KLReportQFont(item.font);
                painter.setFont(font);
                painter.setPen(item.font.color);
                ascent = QFontMetricsF(font).ascent();
                current = item.font;
            }
            painter.drawText(QPointF(item.rect.left() + item.gapX, item.rect.top() + item.gapY + ascent), item.text);
        }
    }
    return painter.end();
}

// The text items as RTF: the items of one line (same top, one after the
// other) a paragraph with tabs between them, a page break after each page.
inline QByteArray BenchBareRtf(const report::TKLPreparedReport &prepared)
{
    QByteArray rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n");
    const auto append = [&rtf](const QString &text) {
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u == u'\\' || u == u'{' || u == u'}')
                rtf += '\\';
            if (u < 128)
                rtf += char(u);
            else
                rtf += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    };
    for (const report::TKLPreparedPage &page : prepared.pages) {
        bool open = false;
        double top = 0;
        for (const report::TKLPreparedItem &item : page.items) {
            if (item.kind != report::TKLPreparedKind::Text)
                continue;
            if (open && qFuzzyCompare(item.rect.top(), top)) {
                rtf += "\\tab ";
            } else {
                if (open)
                    rtf += "\\par\n";
                rtf += "\\pard ";
                open = true;
                top = item.rect.top();
            }
            append(item.text);
        }
        if (open)
            rtf += "\\par\n";
        rtf += "\\page\n";
    }
    rtf += '}';
    return rtf;
}

// Times of the runs of one benchmark, summed.
struct TBenchReportTimes {
    double prepareMs = 0;
    double outputMs = 0;
    double floorMs = 0;
};

// The counters of a report benchmark per run: prepare_ms (when the run
// prepares), output_ms, floor_ms, ratio ((prepare + output) / floor),
// output_ratio (output / floor), pages and peak_rss_mb.
inline void BenchReportCounters(benchmark::State &state, const TBenchReportTimes &times, bool prepares,
                                qsizetype pages)
{
    const double runs = double(state.iterations());
    if (runs <= 0 || times.floorMs <= 0)
        return;
    if (prepares)
        state.counters["prepare_ms"] = times.prepareMs / runs;
    state.counters["output_ms"] = times.outputMs / runs;
    state.counters["floor_ms"] = times.floorMs / runs;
    state.counters["ratio"] = (times.prepareMs + times.outputMs) / times.floorMs;
    state.counters["output_ratio"] = times.outputMs / times.floorMs;
    state.counters["pages"] = double(pages);
    state.counters["peak_rss_mb"] = BenchPeakRssMb();
}

// Each run takes the prepared pages from `prepare` (timed when `prepares`;
// null with the failure text when it fails), writes them with `output`
// (timed) and then, untimed for the benchmark itself, with `floor`; both take
// the pages and the failure text and say whether they succeeded. The peak
// memory counts from the start of the benchmark.
template <typename Prepare, typename Output, typename Floor>
void BenchReportAgainstFloor(benchmark::State &state, bool prepares, Prepare &&prepare, Output &&output,
                             Floor &&floor)
{
    BenchResetPeakRss();
    TBenchReportTimes times;
    qsizetype pages = 0;
    QString failure;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const report::TKLPreparedReport *prepared = prepare(failure);
        if (prepares)
            times.prepareMs += BenchMsSince(start);
        if (!prepared) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
        start = std::chrono::steady_clock::now();
        const bool ok = output(*prepared, failure);
        times.outputMs += BenchMsSince(start);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        const bool floorOk = ok && floor(*prepared, failure);
        times.floorMs += BenchMsSince(start);
        state.ResumeTiming();
        if (!floorOk) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
        pages = prepared->pages.size();
    }
    BenchReportCounters(state, times, prepares, pages);
}

// The output to PDF against BenchBarePdf, the files in `dir`.
template <typename Prepare>
void BenchReportPdfAgainstFloor(benchmark::State &state, bool prepares, Prepare &&prepare, const QString &dir)
{
    report::TKLPdfExport pdf;
    pdf.fileName = dir + QStringLiteral("/bericht.pdf");
    BenchReportAgainstFloor(
        state, prepares, std::forward<Prepare>(prepare),
        [&pdf](const report::TKLPreparedReport &prepared, QString &failure) {
            return report::KLReportExportPdf(prepared, pdf, &failure);
        },
        [&dir](const report::TKLPreparedReport &prepared, QString &failure) {
            if (BenchBarePdf(prepared, dir + QStringLiteral("/bare.pdf")))
                return true;
            failure = QStringLiteral("QPdfWriter failed");
            return false;
        });
}

// The output to RTF against BenchBareRtf.
template <typename Prepare>
void BenchReportRtfAgainstFloor(benchmark::State &state, bool prepares, Prepare &&prepare)
{
    BenchReportAgainstFloor(
        state, prepares, std::forward<Prepare>(prepare),
        [](const report::TKLPreparedReport &prepared, QString &failure) {
            const QByteArray rtf = report::KLReportToRtf(prepared);
            benchmark::DoNotOptimize(rtf.data());
            if (!rtf.isEmpty())
                return true;
            failure = QStringLiteral("no RTF written");
            return false;
        },
        [](const report::TKLPreparedReport &prepared, QString &) {
            const QByteArray rtf = BenchBareRtf(prepared);
            benchmark::DoNotOptimize(rtf.data());
            return true;
        });
}

} // namespace kl::bench
