#include "kl_cursor.h"

namespace kl {

namespace {
// Cursor state belongs to the user-interface thread only; no lock.
std::shared_ptr<CursorHost> &hostSlot()
{
    static std::shared_ptr<CursorHost> host = std::make_shared<HeadlessCursorHost>();
    return host;
}
} // namespace

CursorHost &CurrentCursorHost() { return *hostSlot(); }

void SetCursorHost(std::shared_ptr<CursorHost> host)
{
    hostSlot() = host ? std::move(host) : std::make_shared<HeadlessCursorHost>();
}

} // namespace kl
