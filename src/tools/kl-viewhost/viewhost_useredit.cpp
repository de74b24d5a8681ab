// The dialog "user-edit" of kl-viewhost.
#include "viewhost_useredit.h"

#include "usereditentry.h"
#include "sysconfiguration.h"
#include "viewhost_wtdialogs.h"

namespace kl::viewhost {

QWidget *OpenUserEditDialog(const TViewhostContext &context, QWidget *owner)
{
    // the modules (and with them the rights of the employee views), as the desktop has them
    LoadWorktimeLists();
    // reading the settings switches both modules on; the host does not read them
    if (TSysConfiguration *cfg = KLSysConfiguration()) {
        cfg->SetModuleActiveWorktimes(true);
        cfg->SetModuleActiveProjecttimes(true);
        // SQLite keeps no workgroup mode, so the module switch only decides
        // the workgroup page: shown as with the module off
        if (cfg->WorkgroupMode == klwmOff)
            cfg->ModuleActiveWorkgroups = false;
    }
    ShowUserEditOnPage(owner, context.key, context.page);
    return nullptr;
}

} // namespace kl::viewhost
