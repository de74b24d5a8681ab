// Employees and workgroups: the lists of other parts on their dialogs.

#include "kl_desktoplinks.h"

#include "projectsassigntree.h"

namespace kl {

void KLInstallDesktopUserLinks()
{
    // the projects of a workgroup on the workgroup dialog's "Projekte"
    KLInstallWorkgroupProjectsList();
}

} // namespace kl
