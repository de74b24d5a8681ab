/*
 * Holds the process's terminal library behind a mutex and creates the TCP one when none is set.
 * DFCom() returns a bare reference, so keep the replaced library alive while callers use it.
 */
#include "dfcom.h"

#include "dfcomtcp.h"

#include <mutex>

namespace kl {

namespace {

std::mutex g_libraryLock;
std::shared_ptr<TDFComLibrary> g_library;

} // namespace

TDFComLibrary &DFCom()
{
    std::lock_guard<std::mutex> guard(g_libraryLock);
    if (!g_library)
        g_library = std::make_shared<TDFComTcpLibrary>();
    return *g_library;
}

std::shared_ptr<TDFComLibrary> DFComSetLibrary(std::shared_ptr<TDFComLibrary> library)
{
    std::lock_guard<std::mutex> guard(g_libraryLock);
    std::shared_ptr<TDFComLibrary> previous = std::move(g_library);
    g_library = std::move(library);
    return previous;
}

} // namespace kl
