#pragma once
// The run's database as the main connection of a desktop benchmark, on a
// connection of its own that is closed again at the end of the scope (the
// process's main connection stays unused, so nothing of it is left for the
// application's exit).
#include "../benchsupport.h"
#include "kladconnection.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace kl::bench {

class BenchMainOverride {
public:
    BenchMainOverride(const QString &params, const QString &name)
    {
        m_conn.SetName(name);
        m_conn.SetParams(params);
        m_conn.SetCheckCreateRightsAfterConnect(false);
        m_conn.Open();
        m_previous = KLDBSetMainConnectionOverride(&m_conn);
    }
    ~BenchMainOverride()
    {
        m_conn.Close();
        KLDBSetMainConnectionOverride(m_previous);
    }
    BenchMainOverride(const BenchMainOverride &) = delete;
    BenchMainOverride &operator=(const BenchMainOverride &) = delete;
    TKLADConnection *connection() { return &m_conn; }

private:
    TKLADConnection m_conn;
    TKLADConnection *m_previous = nullptr;
};

// The database made, else the benchmark skipped for the reason.
inline bool BenchDbReady(benchmark::State &state, const BenchDb &db)
{
    if (!db.ready)
        state.SkipWithError(db.failure.toStdString().c_str());
    return db.ready;
}

} // namespace kl::bench
