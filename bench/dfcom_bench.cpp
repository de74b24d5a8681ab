// Opening terminal channels when some terminals do not answer: ten terminals,
// three of them silent, opened together with DFCComOpenIVMany, against one
// silent terminal opened alone with DFCComOpenIV. Overlapping connects make
// the first take about one time-out, as the second does, instead of three.
// Time-out 200 ms; wall time (the work is waiting, not computing).
#include "dfcomtcp.h"
#include "terminalsim.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kTimeoutMs = 200;
constexpr int kTerminals = 10;

struct Terminals {
    kl::termsim::TTerminalSimulator sim;
    std::vector<kl::TDFComOpenRequest> many;
    kl::TDFComOpenRequest lone;

    Terminals()
    {
        for (int i = 0; i < kTerminals; ++i) {
            kl::termsim::TSimTerminalConfig config;
            config.serial = 1000 + i;
            const int t = sim.addTerminal(config);
            sim.setSilent(t, i == 2 || i == 5 || i == 9);
            many.push_back({i + 1, 254, 3, QStringLiteral("127.0.0.1"), sim.port(t), kTimeoutMs});
        }
        const int silent = sim.addTerminal({});
        sim.setSilent(silent, true);
        lone = {kTerminals + 1, 254, 3, QStringLiteral("127.0.0.1"), sim.port(silent), kTimeoutMs};
    }
};

Terminals &terminals()
{
    static Terminals t;
    return t;
}

void BM_OpenManyTenWithThreeSilent(benchmark::State &state)
{
    Terminals &t = terminals();
    kl::TDFComTcpLibrary lib;
    int opened = 0;
    for (auto _ : state) {
        const std::vector<int> results = lib.DFCComOpenIVMany(t.many);
        opened = 0;
        for (int r : results)
            opened += r == 1;
        state.PauseTiming();
        for (const kl::TDFComOpenRequest &r : t.many)
            lib.DFCComClose(r.channel);
        state.ResumeTiming();
    }
    if (opened != kTerminals - 3)
        state.SkipWithError("the reachable terminals did not all open");
    state.counters["opened"] = opened;
}
BENCHMARK(BM_OpenManyTenWithThreeSilent)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_OpenOneSilentAlone(benchmark::State &state)
{
    Terminals &t = terminals();
    kl::TDFComTcpLibrary lib;
    for (auto _ : state) {
        const int r = lib.DFCComOpenIV(t.lone.channel, t.lone.address, t.lone.mode, t.lone.host, t.lone.port,
                                       t.lone.timeoutMs);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_OpenOneSilentAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
