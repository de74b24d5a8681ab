// The enabling rules of the time-entry list over a selection of 10,000 rows:
// the selection facts taken from the rows (one pass) and CheckEnabled for
// every command, as a menu or the toolbar asks them once it opens. The
// counter "per_command_ns" is the time of one command's check including its
// share of the pass over the selection.
#include "kl_datetime.h"
#include "timestampsenabling.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace kl;

constexpr int kSelected = 10000;

QString enablingBenchKey(int kind, int n)
{
    return QStringLiteral("{%1-0000-4000-8000-%2}").arg(kind, 8, 16, QLatin1Char('0')).arg(n, 12, 10, QLatin1Char('0'));
}

// Finished entries of one user on 50 projects; the last one runs.
const std::vector<TTimestampRec> &enablingBenchRows()
{
    static const std::vector<TTimestampRec> rows = [] {
        std::vector<TTimestampRec> out(kSelected);
        for (int i = 0; i < kSelected; ++i) {
            TTimestampRec &r = out[size_t(i)];
            r.nodetype = nttsTimestamp;
            r.times_nr = enablingBenchKey(1, i);
            r.user_nr = enablingBenchKey(2, 0);
            r.project_nr = enablingBenchKey(3, i % 50);
            r.FromTime = EncodeDateTime(2024, 3, 1 + i % 28, 8, 0, 0);
            r.TillTime = i + 1 == kSelected ? TDateTime(0) : EncodeDateTime(2024, 3, 1 + i % 28, 9, 0, 0);
        }
        return out;
    }();
    return rows;
}

void BM_CheckEnabledOfAllCommandsOverTenThousandSelectedRows(benchmark::State &state)
{
    const std::vector<TTimestampRec> &rows = enablingBenchRows();
    std::vector<const TTimestampRec *> selected;
    selected.reserve(rows.size());
    for (const TTimestampRec &r : rows)
        selected.push_back(&r);
    TKLTimestampsCommandContext context;
    context.hasSql = context.hasRows = true;
    context.currentUser_nr = enablingBenchKey(2, 0);
    TKLTimestampsRights &r = context.rights;
    r.addTimestamp = r.viewTimestamp = r.editTimestamp = r.deleteTimestamp = r.changeState = r.startProject = true;
    int enabled = 0;
    for (auto _ : state) {
        KLTimestampsSelectionFacts(context, selected, selected.front());
        for (int command = 0; command < EnumCount<TqvKLTreeTimestampsPopupmenuCommand>; ++command)
            enabled += KLTimestampsCheckEnabled(TqvKLTreeTimestampsPopupmenuCommand(command), QString(), context);
        benchmark::DoNotOptimize(enabled);
    }
    state.counters["per_command_ns"] =
        benchmark::Counter(double(EnumCount<TqvKLTreeTimestampsPopupmenuCommand>),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CheckEnabledOfAllCommandsOverTenThousandSelectedRows)->Unit(benchmark::kMicrosecond);

} // namespace
