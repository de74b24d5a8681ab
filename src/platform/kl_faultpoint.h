#pragma once
// Named places where a crash would hurt most: on the booking road (a record
// read but not booked, a stamp written but not committed, committed but not
// acknowledged, ...) and in the schema upgrade (a column's values held only in
// its temporary copy, a patch-log row written but its level not yet raised).
// The shipped programs install no handler, so a fault point is one pointer
// test; the crash tests link a handler into their own build of the service
// that kills the process at the point they name, in-process tests install one
// that raises.

#include <atomic>

namespace kl {

using TKLFaultHandler = void (*)(const char *point);

namespace detail {
inline std::atomic<TKLFaultHandler> gFaultHandler{nullptr};
}

// Installs the handler (none removes it); returns the previous one.
inline TKLFaultHandler KLSetFaultHandler(TKLFaultHandler handler)
{
    return detail::gFaultHandler.exchange(handler);
}

// Passes the point to the handler, when one is installed.
inline void KLFaultPoint(const char *point)
{
    if (const TKLFaultHandler handler = detail::gFaultHandler.load(std::memory_order_relaxed))
        handler(point);
}

} // namespace kl
