#pragma once
// Signs a user in for the workflow tests: the current user with both modules
// available and exactly the given rights in the rights cache (an
// administrator holds every right anyway). The caches must exist.

#include "klcurrentuser.h"

#include <QHash>
#include <QStringList>

namespace kl::test {

inline void WTTestSignIn(const QString &userNr, bool admin, const QStringList &rights = {})
{
    KLClearCurrentUser();
    TKLCurrentUser u;
    u.userNr = userNr;
    u.isAdmin = admin;
    KLSetCurrentUser(u);
    KLSetProjecttimeAvailable(true);
    KLSetWorktimeAvailableFlag(true);
    QHash<QString, int> cache;
    for (const QString &r : rights)
        cache.insert(r, 0);
    KLLoadUserRights(cache);
}

} // namespace kl::test
