#include "wtrulelists.h"

#include "wtabsences.h"
#include "wtbreaktimerules.h"
#include "wtcompanysites.h"
#include "wtdaytotals.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtovertimerules.h"
#include "wtworkmodels.h"

namespace kl {

void WTRuleListsCreate()
{
    WTBreaktimerulesCreate();
    WTOvertimeRulesCreate();
    WTWorkmodelsCreate();
    WTCompanysitesCreate();
    WTEmploymentsCreate();
    WTHolidayCalendarsCreate();
    // The lookup dictionaries of the stamping procedures: absence types, then
    // company sites, departments and workplaces.
    WTAbsencetypeCacheCreate();
    WTEmploymentCachesCreate();
    WTInstallRecalculationHooks();
}

void WTRuleListsFree()
{
    WTEmploymentCachesFree();
    WTAbsencetypeCacheFree();
    WTHolidayCalendarsFree();
    WTEmploymentsFree();
    WTCompanysitesFree();
    WTWorkmodelsFree();
    WTOvertimeRulesFree();
    WTBreaktimerulesFree();
}

} // namespace kl
