#include "sysconfiguration.h"

#include <memory>
#include <mutex>

namespace kl {

namespace {
std::mutex g_configMutex;
std::unique_ptr<TSysConfiguration> g_sysConfiguration;
} // namespace

TSysConfiguration::TSysConfiguration()
{
    // Everything else starts zeroed: off, 0, empty, the first member.
    PasswordMinimumLength = 4;
    UseProjectAssignments = true;
}

TSysConfiguration *KLSysConfiguration()
{
    std::lock_guard lock(g_configMutex);
    return g_sysConfiguration.get();
}

void KLConfigInitialize()
{
    std::lock_guard lock(g_configMutex);
    if (!g_sysConfiguration)
        g_sysConfiguration = std::make_unique<TSysConfiguration>();
}

void KLConfigFinalize()
{
    std::unique_ptr<TSysConfiguration> sys;
    {
        std::lock_guard lock(g_configMutex);
        sys = std::move(g_sysConfiguration);
    }
}

} // namespace kl
