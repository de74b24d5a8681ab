// MatchWildcard on its worst case (many stars, no match until the end) against
// a plain string compare of the same text as the baseline.
#include "tokens.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

const QString &worstText()
{
    static const QString text = QString(254, u'a') + u'c';   // 255 characters, never ends in 'b'
    return text;
}

void BM_Baseline_QStringCompare(benchmark::State &state)
{
    const QString &text = worstText();
    const QString other = QString(254, u'a') + u'b';
    for (auto _ : state)
        benchmark::DoNotOptimize(text == other);
}
BENCHMARK(BM_Baseline_QStringCompare);

void BM_MatchWildcard_WorstCase(benchmark::State &state)
{
    const QString &text = worstText();
    const QString pattern = QStringLiteral("*a*a*a*b");
    for (auto _ : state)
        benchmark::DoNotOptimize(kl::MatchWildcard(text, pattern));
}
BENCHMARK(BM_MatchWildcard_WorstCase);

void BM_MatchWildcard_FileMask(benchmark::State &state)
{
    const QString text = QStringLiteral("Rechnung_2024-03-01.pdf");
    const QString pattern = QStringLiteral("*.pdf");
    for (auto _ : state)
        benchmark::DoNotOptimize(kl::MatchWildcard(text, pattern));
}
BENCHMARK(BM_MatchWildcard_FileMask);

} // namespace
