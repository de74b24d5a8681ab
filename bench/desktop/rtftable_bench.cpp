// Our RTF reader on a comment that is one long two-column table (1,000, 4,000
// and 16,000 rows, about 60 bytes a row), against the same text without the
// table (the rows as paragraphs). The read must grow with the rows, not with
// their square: "us_per_row" stays about the same from one size to the next,
// and the fitted complexity is O(N).
#include "kl_rtf.h"

#include "kl_benchapp.h"

#include <benchmark/benchmark.h>

#include <QTextDocument>

#include <chrono>

namespace {

// `rows` rows "Zeile N | Änderung N" in a table, or the same texts as paragraphs.
QByteArray tableNote(int rows, bool asTable)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 Vor der Tabelle\\par\n";
    rtf.reserve(rows * 64 + 128);
    for (int r = 1; r <= rows; ++r) {
        const QByteArray n = QByteArray::number(r);
        if (asTable)
            rtf += "\\trowd\\cellx1500\\cellx4500\\pard\\intbl Zeile " + n + "\\cell \\'c4nderung " + n + "\\cell\\row\n";
        else
            rtf += "\\pard Zeile " + n + "\\tab \\'c4nderung " + n + "\\par\n";
    }
    rtf += "\\pard Nach der Tabelle\\par}";
    return rtf;
}

void readNote(benchmark::State &state, bool asTable, bool asText)
{
    kl::bench::BenchApplication();
    const int rows = int(state.range(0));
    const QByteArray rtf = tableNote(rows, asTable);
    const QString text = QString::fromLatin1(rtf);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTextDocument doc;
        const bool ok = asText ? kl::KLRtfRead(text, doc) : kl::KLRtfRead(rtf, doc);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok)
            state.SkipWithError("the note did not read completely");
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetComplexityN(rows);
    state.counters["bytes"] = double(rtf.size());
    if (state.iterations() > 0)
        state.counters["us_per_row"] = seconds * 1e6 / double(state.iterations()) / double(rows);
}

void BM_RtfBaselineRowsAsParagraphs(benchmark::State &state) { readNote(state, false, false); }
void BM_RtfReadTable(benchmark::State &state) { readNote(state, true, false); }
// The text-column path (KLRtfRead of a QString) reads the same table.
void BM_RtfReadTableFromText(benchmark::State &state) { readNote(state, true, true); }

} // namespace

BENCHMARK(BM_RtfBaselineRowsAsParagraphs)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Complexity(benchmark::oN);
BENCHMARK(BM_RtfReadTable)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Complexity(benchmark::oN);
BENCHMARK(BM_RtfReadTableFromText)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Complexity(benchmark::oN);
