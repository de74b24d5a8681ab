// The dialog "workgroup-edit" of kl-viewhost.
#include "viewhost_workgroupedit.h"

#include "dbbuiltin.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"
#include "workgroupedit.h"

namespace kl::viewhost {

QWidget *OpenWorkgroupEditDialog(const TViewhostContext &context, QWidget *owner)
{
    // as after a log-in with the project-time module: the rights of the member list count
    KLSetProjecttimeAvailable(true);
    // the system settings decide the projects page (workgroup module and mode);
    // kl-viewhost signs in without the desktop's start-up, which reads them
    if (TSysConfiguration *sys = KLSysConfiguration()) {
        sys->ReadConfig(true);
        // the desktop keeps the workgroup mode off on SQLite; the demo shows
        // the mode its system row holds, so that the projects page can be seen
        const int mode =
            KLDBReadSystemValue(QStringLiteral("workgroupmode"), TVariant::fromInteger(0), KLDBMainConnection()).toInt();
        if (sys->WorkgroupMode == klwmOff && EnumInRange<TKLWorkgroupMode>(mode))
            sys->WorkgroupMode = TKLWorkgroupMode(mode);
    }
    QString key = context.key;
    ShowWorkgroupEdit(owner, key, context.page);
    return nullptr;
}

} // namespace kl::viewhost
