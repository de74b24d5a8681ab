#include "sqltextcache.h"

namespace kl {

namespace {

std::atomic<bool> g_caching{true};
std::atomic<quint64> g_hits{0};
std::atomic<unsigned> g_generation{0};

} // namespace

bool KLDBSqlTextCaching()
{
    return g_caching.load(std::memory_order_relaxed);
}

bool KLDBSetSqlTextCaching(bool on)
{
    ++g_generation;
    return g_caching.exchange(on);
}

quint64 KLDBSqlTextCacheHits()
{
    return g_hits.load();
}

namespace detail {

void KLDBCountSqlTextCacheHit()
{
    g_hits.fetch_add(1, std::memory_order_relaxed);
}

unsigned KLDBSqlTextCacheGeneration()
{
    return g_generation.load(std::memory_order_relaxed);
}

} // namespace detail

} // namespace kl
