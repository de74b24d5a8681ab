/*
 * Creates and frees the process-wide work-time lists, caches and the punch clock in a fixed order,
 * and connects the stamp list and the absences to them. WTRuleListsCreate builds the lists,
 * installs the hooks and creates the punch clock last; WTRuleListsFree goes through the same
 * objects in exact reverse. A new list needs its place in both functions, after what it points
 * into when created and before it when freed.
 */
#include "wtrulelists.h"

#include "wtabsences.h"
#include "wtbreaktimerules.h"
#include "wtcompanysites.h"
#include "wtdaytotals.h"
#include "wtemploymentcheck.h"
#include "wtemployments.h"
#include "wtholidaycalendars.h"
#include "wtmanualentry.h"
#include "wtovertimerules.h"
#include "wtpunchclock.h"
#include "wtstamplist.h"
#include "wtvacationaccounts.h"
#include "wtworkmodels.h"
#include "wtworktimetotals.h"

namespace kl {

namespace {

// The stamp list and the absences learn employments, models, calendars and
// vacation accounts through hook slots, so that they build without those
// lists; once the lists exist, the slots point at them, and the virtual
// breaks of the list are written by the manual entry's break insertion.
void installListHooks()
{
    // Works on a copy of the present hooks and sets it back as a whole, so slots not assigned here
    // keep what they held.
    TWTStampListHooks stamps = WTStampListHooks().get();
    stamps.hasEmploymentAt = [](const QString &user_nr, TDateTime at) {
        return gEmployments && gEmployments->HasEmployment(user_nr, at);
    };
    stamps.userHasFixedBreaks = [](const QString &user_nr) { return UserHasFixedBreaks(user_nr, 0); };
    // No value means that the user has no week model, or the model no day, for this date; that
    // differs from a day model whose breaks are zero.
    stamps.dayModelAt = [](const QString &user_nr, TDateTime itemdate) -> std::optional<TWTStampListDayModel> {
        const TWTWorkmodelweek *week = GetUserWorkmodelWeek(user_nr, itemdate);
        const TWTWorkmodelday *day = week ? week->FindDay(itemdate) : nullptr;
        if (!day)
            return std::nullopt;
        TWTStampListDayModel model;
        // The break mode belongs to the week, the break hours and times to the day; fixed breaks 1
        // to 3 land at indexes 0 to 2.
        model.breakmode = week->breakmode;
        model.flexibreakhours = day->flexibreakhours;
        model.fixedbreak_from[0] = day->fixedbreak1_from;
        model.fixedbreak_till[0] = day->fixedbreak1_till;
        model.fixedbreak_from[1] = day->fixedbreak2_from;
        model.fixedbreak_till[1] = day->fixedbreak2_till;
        model.fixedbreak_from[2] = day->fixedbreak3_from;
        model.fixedbreak_till[2] = day->fixedbreak3_till;
        return model;
    };
    stamps.insertBreakTimestamps = [](const QString &user_nr, TWTStampDevice device, bool ignorevirtual,
                                      TDateTime itemdate, TDateTime fromtime, TDateTime tilltime) {
        return InsertBreakTimestamps(user_nr, device, ignorevirtual, itemdate, fromtime, tilltime);
    };
    WTStampListHooks().set(stamps);

    TWTAbsenceHooks absences = WTAbsenceHooks().get();
    absences.recalcVacationAccountOfYear = [](const QString &user_nr, int year) {
        return RecalcVacationAccountOfYear(user_nr, year);
    };
    absences.ensureHolidaysOfYear = [](const QString &user_nr, TDateTime itemdate) {
        EnsureUserHolidaysForYear(user_nr, itemdate);
    };
    absences.vacationAccountType = [](const QString &user_nr, int year) {
        return GetVacationAccountType(user_nr, year);
    };
    absences.hasEnoughVacationDays = [](const QString &user_nr, int year, double days) {
        return HasEnoughVacationDays(user_nr, year, false, days);
    };
    absences.hasEnoughVacationHours = [](const QString &user_nr, int year, double hours) {
        return HasEnoughVacationHours(user_nr, year, false, hours);
    };
    absences.vacationLeft = [](const QString &user_nr, int year) { return GetVacationLeft(user_nr, year, false); };
    // Without an employments list the day counts 0 hours, and the full-day holiday test below
    // answers no.
    absences.hoursPerDay = [](const QString &user_nr, TDateTime itemdate) {
        return gEmployments ? gEmployments->HoursDay(user_nr, itemdate) : 0.0;
    };
    absences.isHolidayFullday = [](const QString &user_nr, TDateTime itemdate) {
        return gEmployments && gEmployments->IsHolidayFullday(user_nr, itemdate);
    };
    WTAbsenceHooks().set(absences);
}

} // namespace

void WTRuleListsCreate()
{
    // Rules come before the work models, because week models hold plain pointers into
    // gOvertimeRules.
    WTBreaktimerulesCreate();
    WTOvertimeRulesCreate();
    WTWorkmodelsCreate();
    WTCompanysitesCreate();
    WTEmploymentsCreate();
    WTHolidayCalendarsCreate();
    WTWorktimeTotalsCreate();
    // The lookup dictionaries of the stamping procedures: absence types, then
    // company sites, departments and workplaces.
    WTAbsencetypeCacheCreate();
    WTEmploymentCachesCreate();
    // Hooks follow once the lists and caches exist, and before the punch clock, whose stamping
    // relies on them.
    WTInstallRecalculationHooks();
    installListHooks();
    WTPunchClockCreate();
}

void WTRuleListsFree()
{
    // The punch clock goes first, as it asks the models, calendars and rules that are freed below.
    WTPunchClockFree();
    WTEmploymentCachesFree();
    WTAbsencetypeCacheFree();
    WTWorktimeTotalsFree();
    WTHolidayCalendarsFree();
    WTEmploymentsFree();
    WTCompanysitesFree();
    // Has to stay ahead of WTOvertimeRulesFree, or the week models would for a moment point at
    // deleted rules.
    WTWorkmodelsFree();
    WTOvertimeRulesFree();
    WTBreaktimerulesFree();
}

} // namespace kl
