// Typed lines and check digits, each against its plain baseline in the same run:
// ParseDateTimeFromText over 10,000 quick-entry lines against one precompiled
// expression match per line, and MOD 97 of 100,000 30-digit strings through
// TVLI against a digit-by-digit remainder loop.
#include "kl_clock.h"
#include "klvli.h"
#include "typedtext.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

#include <memory>

namespace {

const QStringList &typedLines()
{
    static const QStringList lines = [] {
        const QStringList samples{
            QStringLiteral("Angebot schreiben morgen um 14 Uhr"),
            QStringLiteral("Bericht diese Woche Freitag"),
            QStringLiteral("Kundentermin 31.12. 9:30"),
            QStringLiteral("Rückruf übermorgen"),
            QStringLiteral("Wartung in 2 Wochen"),
            QStringLiteral("Rechnung prüfen"),
            QStringLiteral("Besprechung um 8.15 Uhr"),
            QStringLiteral("Lieferung in 3 Tagen"),
        };
        QStringList out;
        for (int i = 0; i < 10'000; ++i)
            out << samples.at(i % samples.size()) + QStringLiteral(" #%1").arg(i);
        return out;
    }();
    return lines;
}

const QStringList &checkDigitStrings()
{
    static const QStringList numbers = [] {
        QStringList out;
        // A fixed start value gives the same 100,000 strings in every run, so timings stay
        // comparable. It must not be zero: the shifts and xors below would then yield zero for
        // ever.
        quint64 seed = 88172645463325252ull;
        for (int i = 0; i < 100'000; ++i) {
            QString digits;
            // Thirty digits do not fit into 64 bits, so the remainder cannot be had from one
            // built-in division. Leading zeros can occur.
            for (int k = 0; k < 30; ++k) {
                seed ^= seed << 13;
                seed ^= seed >> 7;
                seed ^= seed << 17;
                digits += QChar(u'0' + int(seed % 10));
            }
            out << digits;
        }
        return out;
    }();
    return numbers;
}

void BM_TypedLines_ParseDateTimeFromText(benchmark::State &state)
{
    // Words such as "morgen" depend on the current day. With the clock held at Friday, 13 March
    // 2026, 10:00 local time, each run resolves them alike.
    kl::ScopedClock clock(std::make_shared<kl::FixedClock>(QDateTime(QDate(2026, 3, 13), QTime(10, 0)).toUTC()));
    const QStringList &lines = typedLines();
    for (auto _ : state) {
        double sum = 0;
        for (const QString &line : lines) {
            // The parser gets a string of its own, so the shared list stays unchanged for the next
            // iteration whatever happens to the argument.
            QString text = line;
            sum += kl::ParseDateTimeFromText(text, true);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_TypedLines_ParseDateTimeFromText)->Unit(benchmark::kMillisecond);

void BM_Baseline_TypedLines_OneRegexMatch(benchmark::State &state)
{
    // With the Unicode option, umlauts count as word characters for \b. Only the first sample has
    // "morgen" as a whole word ("übermorgen" does not match), which makes 1,250 hits per pass.
    static const QRegularExpression re(QStringLiteral("\\bMorgen\\b"), QRegularExpression::CaseInsensitiveOption
                                                                           | QRegularExpression::UseUnicodePropertiesOption);
    const QStringList &lines = typedLines();
    for (auto _ : state) {
        int hits = 0;
        for (const QString &line : lines)
            hits += re.match(line).hasMatch() ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_Baseline_TypedLines_OneRegexMatch)->Unit(benchmark::kMillisecond);

void BM_Mod97_TVLI(benchmark::State &state)
{
    const QStringList &numbers = checkDigitStrings();
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QString &digits : numbers) {
            // The number is built from its text inside the timed loop, because the baseline also
            // starts from the characters.
            kl::TVLI v(digits);
            qint64 rest = 0;
            v.Divide(qint64(97), rest);
            sum += rest;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * numbers.size());
}
BENCHMARK(BM_Mod97_TVLI)->Unit(benchmark::kMillisecond);

void BM_Baseline_Mod97_DigitLoop(benchmark::State &state)
{
    const QStringList &numbers = checkDigitStrings();
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QString &digits : numbers) {
            // The remainder stays below 97, so the intermediate value is at most 96 * 10 + 9 = 969
            // and an int suffices. For "123" it goes 1, 12, then 123 % 97 = 26.
            int rest = 0;
            for (const QChar c : digits)
                rest = (rest * 10 + (c.unicode() - u'0')) % 97;
            sum += rest;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * numbers.size());
}
BENCHMARK(BM_Baseline_Mod97_DigitLoop)->Unit(benchmark::kMillisecond);

} // namespace
