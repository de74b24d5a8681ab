#pragma once
// The built-in administrator signed in for a desktop benchmark (he sees every
// record), both modules available; with the work-time lists the rule lists
// and caches the work-time views read are loaded. Everything is undone at the
// end of the scope.
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "wtabsences.h"
#include "wtemploymentcheck.h"
#include "wtrulelists.h"

namespace kl::bench {

class BenchAdminSignedIn {
public:
    explicit BenchAdminSignedIn(bool worktimeLists) : m_lists(worktimeLists)
    {
        KLFuncsInitialize();
        TKLCurrentUser user;
        user.userNr = QString::fromUtf16(KLAdminUserNr);
        user.isAdmin = true;
        KLSetCurrentUser(user);
        KLSetProjecttimeAvailable(true);
        KLSetWorktimeAvailableFlag(true);
        if (m_lists) {
            WTRuleListsCreate();
            ReloadWTRuleCaches(true, true);
            ReloadAbsencetypeCache();
        }
    }
    ~BenchAdminSignedIn()
    {
        if (m_lists)
            WTRuleListsFree();
        KLClearCurrentUser();
        KLFuncsFinalize();
    }
    BenchAdminSignedIn(const BenchAdminSignedIn &) = delete;
    BenchAdminSignedIn &operator=(const BenchAdminSignedIn &) = delete;

private:
    bool m_lists;
};

} // namespace kl::bench
