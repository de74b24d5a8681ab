// The SQL console of kl-viewhost.
#include "viewhost_sqlconsole.h"

#include "kl_sqlconsole.h"
#include "klcurrentuser.h"

namespace kl::viewhost {

QWidget *OpenSQLConsole(const TViewhostContext &, QWidget *owner)
{
    // The host's sign-in decides no module access; the console's rights
    // belong to the project-time side, as after a desktop log-in.
    const bool projecttime = KLProjecttimeAvailable();
    KLSetProjecttimeAvailable(true);
    ShowSQLConsole(owner, QStringLiteral("select user_nr, shortcut, firstname, lastname, email from users order by shortcut"),
                   false);
    KLSetProjecttimeAvailable(projecttime);
    return nullptr;
}

} // namespace kl::viewhost
