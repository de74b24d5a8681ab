#pragma once
// The session of the work-time list benchmarks: the administrator signed in
// (he sees and may change everyone's records), both modules on, the work-time
// lists and the absence types loaded; all of it undone at the end.

#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "wtabsences.h"
#include "wtemploymentcheck.h"
#include "wtrulelists.h"

namespace kl::bench {

struct BenchWorktimeSession {
    BenchWorktimeSession()
    {
        KLFuncsInitialize();
        TKLCurrentUser user;
        user.userNr = QString::fromUtf16(KLAdminUserNr);
        user.isAdmin = true;
        KLSetCurrentUser(user);
        KLSetProjecttimeAvailable(true);
        KLSetWorktimeAvailableFlag(true);
        WTRuleListsCreate();
        ReloadWTRuleCaches(true, true);
        ReloadAbsencetypeCache();
    }
    ~BenchWorktimeSession()
    {
        WTRuleListsFree();
        KLClearCurrentUser();
        KLFuncsFinalize();
    }
    BenchWorktimeSession(const BenchWorktimeSession &) = delete;
    BenchWorktimeSession &operator=(const BenchWorktimeSession &) = delete;
};

} // namespace kl::bench
