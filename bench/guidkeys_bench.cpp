// IsGUIDSet and IsGUIDEmpty on a set key, the none key and the empty text,
// against a bare QString compare with a constant key as the baseline.
#include "guidkeys.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

const QString &setKey()
{
    static const QString key = QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}");
    return key;
}

const QString &noneKey()
{
    static const QString key = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    return key;
}

const QString &emptyKey()
{
    static const QString key;
    return key;
}

void BM_Baseline_GuidKeyCompare(benchmark::State &state)
{
    const QString constant = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    const QString key = noneKey();   // equal text, separate data: a full compare
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(key == constant);
    }
}
BENCHMARK(BM_Baseline_GuidKeyCompare);

template <bool (*Test)(const QString &) noexcept, const QString &(*Key)()>
void BM_KeyTest(benchmark::State &state)
{
    const QString key = Key();
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(Test(key));
    }
}
BENCHMARK(BM_KeyTest<kl::IsGUIDSet, setKey>)->Name("BM_IsGUIDSet/set");
BENCHMARK(BM_KeyTest<kl::IsGUIDSet, noneKey>)->Name("BM_IsGUIDSet/none");
BENCHMARK(BM_KeyTest<kl::IsGUIDSet, emptyKey>)->Name("BM_IsGUIDSet/empty");
BENCHMARK(BM_KeyTest<kl::IsGUIDEmpty, setKey>)->Name("BM_IsGUIDEmpty/set");
BENCHMARK(BM_KeyTest<kl::IsGUIDEmpty, noneKey>)->Name("BM_IsGUIDEmpty/none");
BENCHMARK(BM_KeyTest<kl::IsGUIDEmpty, emptyKey>)->Name("BM_IsGUIDEmpty/empty");

} // namespace
