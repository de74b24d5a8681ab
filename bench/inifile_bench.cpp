// The per-user settings store with 5,000 keys: 100,000 typed reads and
// 100,000 typed writes per iteration, against a QHash of the same keys as
// the baseline; plus parsing and writing out the whole text.
#include "qvmeminifile.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <QString>
#include <QStringList>

namespace {

// The step of 7 shares no factor with 5,000, so 100,000 operations visit every key exactly 20
// times. A key count divisible by 7 would leave most keys untouched.
constexpr int KeyCount = 5'000;
constexpr int Operations = 100'000;

const QStringList &keys()
{
    // Built once on first use, which keeps the formatting of the key names out of the timed loops.
    static const QStringList k = [] {
        QStringList list;
        for (int i = 0; i < KeyCount; ++i)
            list << QStringLiteral("Key%1").arg(i);
        return list;
    }();
    return k;
}

QString filledText()
{
    kl::TqvMemIniFile ini;
    // Key 123 gets the value 123 in Section3; each of the ten sections holds 500 keys.
    for (int i = 0; i < KeyCount; ++i)
        ini.WriteString(QStringLiteral("Section%1").arg(i % 10), keys().at(i), QString::number(i));
    return ini.text();
}

// Key i lives in section i % 10; steps of 7 visit keys in a scattered order.
void BM_Baseline_QHash_ReadWrite(benchmark::State &state)
{
    QHash<QString, QHash<QString, QString>> store;
    // Names are stored in lower case, since the loops below lower both parts before each lookup; a
    // mixed-case entry would never be found.
    for (int i = 0; i < KeyCount; ++i)
        store[QStringLiteral("section%1").arg(i % 10)][keys().at(i).toLower()] = QString::number(i);
    QStringList sections;
    for (int s = 0; s < 10; ++s)
        sections << QStringLiteral("Section%1").arg(s);
    for (auto _ : state) {
        // Needs 64 bits: from the second iteration on the reads see the numbers written before,
        // and their sum is 9,749,950,000. Handing it to DoNotOptimize keeps the reads from being
        // dropped.
        qint64 sum = 0;
        for (int n = 0; n < Operations; ++n) {
            const int i = (n * 7) % KeyCount;
            // Case-insensitive lookup as the store does it.
            sum += store.value(sections.at(i % 10).toLower()).value(keys().at(i).toLower()).toInt();
        }
        // Every key already exists, so the writes replace values and the store keeps its size from
        // one iteration to the next.
        for (int n = 0; n < Operations; ++n) {
            const int i = (n * 7) % KeyCount;
            store[sections.at(i % 10).toLower()][keys().at(i).toLower()] = QString::number(n);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 2 * Operations);
}
BENCHMARK(BM_Baseline_QHash_ReadWrite)->Unit(benchmark::kMillisecond);

void BM_TqvMemIniFile_ReadWriteUserParam(benchmark::State &state)
{
    // Parsed once outside the timing. The writes carry over, so later iterations read the values
    // left by the one before.
    kl::TqvMemIniFile ini(filledText());
    QStringList sections;
    for (int s = 0; s < 10; ++s)
        sections << QStringLiteral("Section%1").arg(s);
    const kl::TVariant def(0);
    for (auto _ : state) {
        qint64 sum = 0;
        for (int n = 0; n < Operations; ++n) {
            const int i = (n * 7) % KeyCount;
            // The default 0 is only a fallback; filledText has put each key into the section asked
            // for here.
            sum += ini.ReadUserParam(sections.at(i % 10), keys().at(i), def).toInt();
        }
        for (int n = 0; n < Operations; ++n) {
            const int i = (n * 7) % KeyCount;
            ini.WriteUserParam(sections.at(i % 10), keys().at(i), kl::TVariant(n));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 2 * Operations);
}
BENCHMARK(BM_TqvMemIniFile_ReadWriteUserParam)->Unit(benchmark::kMillisecond);

void BM_TqvMemIniFile_TextRoundTrip(benchmark::State &state)
{
    const QString text = filledText();
    for (auto _ : state) {
        kl::TqvMemIniFile ini(text);
        benchmark::DoNotOptimize(ini.text());
    }
    // size() counts UTF-16 units of two bytes, so the product is the text's size in memory,
    // counted once per round trip.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_TqvMemIniFile_TextRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace
