/*
 * Hands the database layer three desktop entry points, for patch progress, patch login and
 * reconnecting, and takes them back by setting null or empty values.
 */
#include "kl_dbdialogs.h"

#include "dbexec.h"
#include "kl_dblogin.h"
#include "kl_dbreconnect.h"
#include "kl_patchlevelprogress.h"
#include "patchdriver.h"

namespace kl {

void KLInstallDesktopDatabaseDialogs()
{
    KLSetPatchProgressSink(&KLDesktopPatchProgress());
    KLSetPatchLoginHook(&KLPatchRunLogin);
    KLDBSetReconnectHandler(&KLDBReconnectDialogHandler);
}

void KLUninstallDesktopDatabaseDialogs()
{
    KLSetPatchProgressSink(nullptr);
    KLSetPatchLoginHook({});
    KLDBSetReconnectHandler({});
}

} // namespace kl
