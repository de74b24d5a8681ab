// Batches write the progress position once per item, mostly with the value it
// already has: 1,000,000 unchanged Position writes on a shown progress window
// against a bare loop that compares and stores a plain field.
#include "kl_benchapp.h"
#include "kl_progress.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWrites = 1'000'000;

// What an unchanged write must at least cost: a compare against the stored value.
struct BarePosition {
    qint64 stored = 0;
    void set(qint64 value)
    {
        if (value != stored)
            stored = value;
    }
};

void BM_Baseline_BareLoop_1M(benchmark::State &state)
{
    BarePosition position;
    position.set(500);
    for (auto _ : state) {
        for (int i = 0; i < kWrites; ++i) {
            qint64 value = 500;
            benchmark::DoNotOptimize(value);
            position.set(value);
        }
        benchmark::DoNotOptimize(position.stored);
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_Baseline_BareLoop_1M)->Unit(benchmark::kMillisecond);

void BM_UnchangedPosition_1M(benchmark::State &state)
{
    kl::bench::BenchApplication();
    kl::TQVKLProgress progress;
    progress.DelayBeforeClose = 0;
    progress.SetMax(1000);
    progress.Show(false);
    progress.SetPosition(500);
    for (auto _ : state) {
        for (int i = 0; i < kWrites; ++i) {
            qint64 value = 500;
            benchmark::DoNotOptimize(value);
            progress.SetPosition(value);
        }
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
    progress.Close();
}
BENCHMARK(BM_UnchangedPosition_1M)->Unit(benchmark::kMillisecond);

} // namespace
