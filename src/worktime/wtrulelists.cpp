#include "wtrulelists.h"

#include "wtbreaktimerules.h"
#include "wtcompanysites.h"
#include "wtovertimerules.h"

namespace kl {

void WTRuleListsCreate()
{
    WTBreaktimerulesCreate();
    WTOvertimeRulesCreate();
    // The week and day models come here.
    WTCompanysitesCreate();
}

void WTRuleListsFree()
{
    WTCompanysitesFree();
    WTOvertimeRulesFree();
    WTBreaktimerulesFree();
}

} // namespace kl
