// The dialog "workgroup-edit" of kl-viewhost.
#include "viewhost_workgroupedit.h"

#include "klcurrentuser.h"
#include "workgroupedit.h"

namespace kl::viewhost {

QWidget *OpenWorkgroupEditDialog(const TViewhostContext &context, QWidget *owner)
{
    // as after a log-in with the project-time module: the rights of the member list count
    KLSetProjecttimeAvailable(true);
    QString key = context.key;
    ShowWorkgroupEdit(owner, key, context.page);
    return nullptr;
}

} // namespace kl::viewhost
