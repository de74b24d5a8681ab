#pragma once
// Start and end of the process-wide work-time lists. Start-up creates them in
// one fixed order and shutdown frees them in the reverse order, because the
// later lists hold pointers into the earlier ones. The lists start empty and
// fill on first use or on a reload.

namespace kl {

// Creates gBreaktimerules, gOvertimeRules, gWorkmodelweeks and gWorkmodeldays,
// gCompanysites, gEmployments, gHolidayCalendars and gWorktimeTotals, then the lookup
// dictionaries (absence types, company sites, departments, workplaces), in
// this order, and last the desktop punch clock; lists that exist already are kept.
void WTRuleListsCreate();
// Frees them in the reverse order; lists that are missing are skipped.
void WTRuleListsFree();

// Creates the lists for the lifetime of the object (tests and tools that do
// not run the whole start-up).
class ScopedWTRuleLists {
public:
    ScopedWTRuleLists() { WTRuleListsCreate(); }
    ~ScopedWTRuleLists() { WTRuleListsFree(); }
    ScopedWTRuleLists(const ScopedWTRuleLists &) = delete;
    ScopedWTRuleLists &operator=(const ScopedWTRuleLists &) = delete;
};

} // namespace kl
