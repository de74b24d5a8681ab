// Linked only into the crash tests' build of the service: arms the fault
// points from the environment. KL_FAULT_POINT names the point, KL_FAULT_HIT
// the how-many-th pass through it kills the process (default 1). Each pass is
// appended to KL_FAULT_TRACE when set, so a test can tell where a run got to.
#include "cardreader.h"
#include "kl_faultpoint.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

std::atomic<int> g_hits{0};

void onFaultPoint(const char *point)
{
    if (const char *trace = std::getenv("KL_FAULT_TRACE")) {
        if (FILE *f = std::fopen(trace, "a")) {
            std::fprintf(f, "%s\n", point);
            std::fclose(f);
        }
    }
    const char *armed = std::getenv("KL_FAULT_POINT");
    if (!armed || std::strcmp(armed, point) != 0)
        return;
    const char *hitText = std::getenv("KL_FAULT_HIT");
    const int hit = hitText ? std::atoi(hitText) : 1;
    if (++g_hits >= (hit > 0 ? hit : 1))
        ::kill(::getpid(), SIGKILL);
}

const bool g_armed = [] {
    kl::KLSetFaultHandler(&onFaultPoint);
    // This build runs as the service under its own program name.
    kl::KLCardreaderSetIsServiceForTests(true);
    return true;
}();

} // namespace
