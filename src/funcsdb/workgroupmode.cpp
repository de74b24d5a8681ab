/*
 * Combines the system settings with the single-user check; without a settings object the answer is
 * false.
 */
#include "workgroupmode.h"

#include "klcurrentuser.h"
#include "sysconfiguration.h"

namespace kl {

bool IsWorkgroupModeActive()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys && sys->ModuleActiveWorkgroups && sys->WorkgroupMode != klwmOff && !KLIsSingleUser();
}

} // namespace kl
