/*
 * Decides what the commands of the day-total list may do and carries out the ones that change
 * data. Two pure checks on a TWTTotalsCommandState snapshot answer whether a command is shown and
 * whether it is enabled, and a third tests one row at a time and can supply the reason for a
 * refusal. The workflow counters, the absence menu, the view settings and the prompt texts are
 * likewise computed from their arguments. The acting functions ask through WTStampsUi() first
 * where a question is due, then write, and recalculate the day only after a successful absence
 * write. Month requests go through gWorktimeTotals, and nothing happens there while it is null.
 */
#include "wttotalscommands.h"

#include "wttotalslistshared.h"
#include "wtstampsui.h"

#include "guidkeys.h"
#include "kl_sysutils.h"
#include "usernames.h"
#include "wtabsences.h"
#include "wtdaytotals.h"
#include "wtvacationaccounts.h"
#include "wtworktimetotals.h"

#include <QDate>

#include <algorithm>

namespace kl {

namespace {

// A day value of zero stands for "no date", which is how the month request's workflow dates tell
// whether a step has happened.
bool isSet(TDateTime d) { return d.days() != 0; }

// Compares the whole text without regard to case, so the braces have to match as well.
bool keyIn(const QString &key, std::initializer_list<QStringView> keys)
{
    return std::any_of(keys.begin(), keys.end(),
                       [&](QStringView k) { return key.compare(k, Qt::CaseInsensitive) == 0; });
}

// Blank entries are dropped and the rest trimmed, so "A; ;B;" gives two keys. Duplicates stay and
// would be counted and processed twice.
QStringList splitKeys(const QString &list)
{
    QStringList out;
    for (const QString &k : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!k.trimmed().isEmpty())
            out << k.trimmed();
    return out;
}

// True for manual closing and for every other mode except off. Confirming, approving and rejecting
// need the narrower modeManual to be shown, accounting only this one.
bool modeOn(const TWTTotalsCommandState &s) { return s.closingMode != wtmecmOff; }
bool modeManual(const TWTTotalsCommandState &s) { return s.closingMode == wtmecmManual; }
bool viewWeekMonthYear(const TWTTotalsCommandState &s) { return s.viewMode != wtvmAll; }

constexpr QStringView kKrank = u"{D90A7B19-FD16-4941-8288-0D52EA1CA149}";
constexpr QStringView kUnknown = u"{FC823FBE-D2B1-4FEF-AC60-8F150A11760C}";
constexpr QStringView kTodesfall = u"{21C18076-BB3F-4D5F-9383-53165466D42D}";
constexpr QStringView kUmzug = u"{F47F226C-E252-4E88-9C41-0E3D1B6EB36A}";
constexpr QStringView kHochzeit = u"{16736561-3BFB-4099-A7CE-A55D8390BCE5}";
constexpr QStringView kGeburt = u"{32F250D4-8FC3-428E-806C-21C46468A274}";
// Stands for "no absence" in the menu and when a day is written. WTTotalsSetAbsence maps empty
// keys to it so that old and new values can be compared as text.
constexpr QStringView kNoneKey = u"{11111111-1111-1111-1111-111111111111}";

} // namespace

// A rejection date does not count here: a row that was only rejected stays open for changes, while
// any one of the other three dates locks it.
bool WTTotalsRowInWorkflow(const TWorktimetotalRec &row)
{
    return isSet(row.mtr_date_confirmedbyuser) || isSet(row.mtr_date_approvedbysupervisor) ||
           isSet(row.mtr_date_accounted);
}

// Absences on which stamps may still be added: none at all, vacation, time compensation, holiday
// and short-time work, each whole or half. Any other type on the focused row disables the
// new-entry commands.
bool WTTotalsStampCompatibleAbsence(const QString &absencetype_nr)
{
    return IsGUIDEmpty(absencetype_nr) ||
           keyIn(absencetype_nr, {kWTAbsencetypeVacation, kWTAbsencetypeVacationHalf, kWTAbsencetypeTimeCompensation,
                                  kWTAbsencetypeTimeCompensationHalf, kWTAbsencetypeHoliday,
                                  kWTAbsencetypeHolidayHalf, kWTAbsencetypeShortwork, kWTAbsencetypeShortworkHalf});
}

bool WTTotalsMasterIsCurrent(const TWTTotalsCommandState &s) { return KLSameSetKey(s.masterUser_nr, s.currentUser_nr); }

// Without focus the answer is false, whatever user the row data still names.
bool WTTotalsOwnRow(const TWTTotalsCommandState &s) { return s.hasFocus && KLSameSetKey(s.row.user_nr, s.currentUser_nr); }

// Answers only whether a command is shown; WTTotalsCheckEnabled decides separately whether it can
// be used, and the two rules differ for several commands. The hidden-button set applies to toolbar
// buttons only, so a menu passes false and still shows the command.
bool WTTotalsCheckVisible(const TWTTotalsCommandState &s, int command, bool toolbarButton)
{
    if (toolbarButton && s.hiddenButtons.count(command))
        return false;
    const TWorktimetotalRec &r = s.row;
    const bool own = WTTotalsOwnRow(s);
    switch (command) {
    case pmcwttNew:
    case pmcwttTimestampAddComes:
    case pmcwttNewBreak: return s.rightCreate && !s.disabledNew && !s.readOnly;
    // Asks for New as a toolbar button, so hiding New's button hides this command too, even when
    // the question comes from a menu.
    case pmcwttTimestampAddLeaves: return s.hasFocus && WTTotalsCheckVisible(s, pmcwttNew, true);
    case pmcwttEdit: return s.rightEdit && !s.disabledEdit && !s.readOnly;
    case pmcwttDelete: return s.rightDelete && s.rightDeleteTimes && !s.disabledDelete && !s.readOnly;
    case pmcwttPrint: return s.rightView && !s.disabledPrint;
    case pmcwttRefresh: return s.showButtonRefresh;
    case pmcwttCollapseAll:
    case pmcwttExpandAll: return s.rootNodesHaveChildren;
    case pmcwttExportToExcel: return s.rightExport && s.useExcel && !s.disabledExport;
    case pmcwttImportProjecttimes: return s.rightImport && !s.readOnly;
    case pmcwttViewModeOpenPopupmenu: return s.optionsExt.contains(wtoewttShowViewMode);
    case pmcwttSetIgnoreError: return s.hasFocus && HasWorktimetotalErrors(r.warnings);
    case pmcwttFillEmptyDays: return false;
    case pmcwttConfirmTimes:
        return modeManual(s) && (WTTotalsMasterIsCurrent(s) || own || s.admin) && s.rightConfirm && s.useWorkflow &&
               s.toConfirm > 0;
    case pmcwttApproveTimes: return modeManual(s) && s.rightApprove && s.useWorkflow && s.toApprove > 0;
    // An admin, or a user who may account their own times while no workflow is used, sees the
    // command even with nothing to account. The closing right alone needs the workflow and a count
    // above zero.
    case pmcwttAccountTimes:
        return modeOn(s) && ((s.userCanAccountOwn && !s.useWorkflow) || s.admin ||
                             (s.rightClose && s.useWorkflow && s.toAccount > 0));
    case pmcwttRejectTimes:
        return s.hasFocus && modeManual(s) && isSet(r.mtr_date_confirmedbyuser) && !isSet(r.mtr_date_accounted) &&
               (s.rightApprove || s.rightClose) && s.useWorkflow;
    // Own accounting can be taken back only without the workflow, on one's own row and if one
    // accounted it oneself. The closing or the reopen right lifts all of these conditions.
    case pmcwttDeleteMonthEndClosing:
        return s.hasFocus && isSet(r.mtr_date_accounted) && modeOn(s) &&
               ((s.userCanAccountOwn && !s.useWorkflow && own && KLSameSetKey(r.mtr_accountedby_nr, s.currentUser_nr)) ||
                s.rightClose || s.rightReopen);
    case pmcwttDeleteConfirmation:
        return s.hasFocus && isSet(r.mtr_date_confirmedbyuser) && !isSet(r.mtr_date_approvedbysupervisor) &&
               !isSet(r.mtr_date_accounted) && (own || s.admin) && modeOn(s) &&
               (KLSameSetKey(r.mtr_confirmedbyuser_nr, s.currentUser_nr) || s.admin) && s.rightConfirm && s.useWorkflow;
    // Where supervisors do not have to approve, the missing approval date is no obstacle, but the
    // approver key must still be the current user's unless the user is an admin.
    case pmcwttDeleteApprovement:
        return s.hasFocus && modeOn(s) && (isSet(r.mtr_date_approvedbysupervisor) || !s.supervisorHasToApprove) &&
               !isSet(r.mtr_date_accounted) &&
               (KLSameSetKey(r.mtr_approvedbysupervisor_nr, s.currentUser_nr) || s.admin) && s.rightApprove &&
               s.useWorkflow;
    case pmcwttWriteFixedBreaksToDatabase: return s.hasFocus && s.rowHasFixedBreaks && (s.rightEdit || s.admin);
    case pmcwttFilterStatusOpenPopupmenu: return s.optionsExt.contains(wtoewttShowFilterStatus);
    case pmcwttDateNext:
    case pmcwttDatePrevious: return s.viewMode != wtvmAll && s.optionsExt.contains(wtoewttShowViewMode);
    // Shown only for a date filter that has a start and covers more than one day. With both ends
    // on the same day the button is hidden.
    case pmcwttGotoToday:
        return s.optionsExt.contains(wtoewttShowButtonToday) && isSet(s.filterDateFrom) &&
               DayNumberOf(s.filterDateFrom) != DayNumberOf(s.filterDateTill);
    case pmcwttGroupByOpenPopupmenu: return s.optionsExt.contains(wtoewttShowGroupBy);
    case pmcwttFilterDateOpenPopupmenu: return s.optionsExt.contains(wtoewttShowDateFilter) && s.viewMode == wtvmAll;
    // Commands without a case are shown, so a new command that needs a right must get its own case
    // here.
    default: return true;
    }
}

namespace {

// Holds the rule for each command without the test of the tree itself, so that cases can call each
// other; WTTotalsCheckEnabled adds that test once.
bool enabledOwnRule(const TWTTotalsCommandState &s, int command)
{
    const TWorktimetotalRec &r = s.row;
    const bool own = WTTotalsOwnRow(s);
    const bool confirmed = isSet(r.mtr_date_confirmedbyuser);
    const bool approved = isSet(r.mtr_date_approvedbysupervisor);
    const bool accounted = isSet(r.mtr_date_accounted);
    switch (command) {
    case pmcwttNew:
    case pmcwttTimestampAddComes:
        // The row only blocks when it has the focus. With an empty list, a user with the create
        // right can still add an entry if the list shows that user or the right to enter for
        // others is held.
        return s.rightCreate && !s.disabledNew && !s.readOnly &&
               (s.rightEnterOthers || WTTotalsMasterIsCurrent(s) || own) &&
               !(s.hasFocus && (WTTotalsRowInWorkflow(r) || !WTTotalsStampCompatibleAbsence(r.absencetype_nr)));
    case pmcwttNewBreak:
    case pmcwttTimestampAddLeaves: return s.hasFocus && enabledOwnRule(s, pmcwttNew);
    // Two kinds of node can be opened: a single selected day that already has a stored key, or an
    // employee or month request node with a user key. The edit right is not asked here but in the
    // visibility rule, and viewing rights are enough for this part.
    case pmcwttEdit:
        return !s.disabledEdit && !s.readOnly &&
               ((s.rightView && s.hasFocus && WTTotalsIsDay(r) && !r.worktimetotal_nr.isEmpty() &&
                 s.selectedDays == 1) ||
                (s.rightViewUsers && s.hasFocus &&
                 (r.Nodetype == ntwttUser || r.Nodetype == ntwttMonthtotalRequest) && !r.user_nr.isEmpty()));
    // Several days may be selected, yet only the focused one is tested for the workflow here. The
    // remaining rows need WTTotalsRowAllowed, which tests each one and names the day it refuses.
    case pmcwttDelete:
        return s.rightDelete && s.rightDeleteTimes && !s.disabledDelete && s.selectedDays >= 1 && !s.readOnly &&
               (s.rightDeleteOthers || WTTotalsMasterIsCurrent(s) || own) &&
               !(s.hasFocus && WTTotalsRowInWorkflow(r));
    case pmcwttPrint: return s.rightView && s.wasRead && s.dayNodes >= 1;
    case pmcwttCollapseAll: return s.nodesExpanded;
    case pmcwttExpandAll: return s.totalNodes > 1 && s.rootNodesHaveChildren;
    case pmcwttExportToExcel: return s.dayNodes >= 1;
    case pmcwttImportProjecttimes: return s.rightImport && !s.readOnly;
    case pmcwttOpenUser: return s.hasFocus && !r.user_nr.isEmpty();
    case pmcwttFillEmptyDays: return s.hasFocus;
    // Confirming works only in the week and month views, whereas approving and accounting are also
    // possible in the year view.
    case pmcwttConfirmTimes:
        return s.toConfirm > 0 && s.rightConfirm && (s.viewMode == wtvmWeek || s.viewMode == wtvmMonth) &&
               (s.admin || WTTotalsMasterIsCurrent(s) || own);
    // A step that is not required counts as done: if employees need not confirm, an unconfirmed
    // month can be approved directly.
    case pmcwttApproveTimes:
        return s.toApprove > 0 && s.rightApprove && viewWeekMonthYear(s) && s.hasFocus &&
               (confirmed || !s.userHasToConfirm) && !approved && !accounted;
    case pmcwttAccountTimes: {
        if (s.toAccount <= 0 || !viewWeekMonthYear(s) || !s.hasFocus)
            return false;
        const bool ownAccount = s.userCanAccountOwn && !s.useWorkflow && own;
        if (!ownAccount && !s.admin && !s.rightClose)
            return false;
        // Without the workflow the confirmation and approval dates mean nothing, so rights and
        // counter decide alone. Days already accounted are left out of toAccount by
        // WTTotalsCountTimes.
        if (!s.useWorkflow)
            return true;
        // With the workflow each required step must be there. If confirming is not required but
        // approving is, a row without an approval date stays disabled even though nobody confirmed
        // it.
        return (confirmed || !s.userHasToConfirm) && (approved || !s.supervisorHasToApprove) && !accounted;
    }
    // Only a month still waiting for approval can be rejected, and only once, because an existing
    // rejection date disables the command.
    case pmcwttRejectTimes:
        return s.hasFocus && viewWeekMonthYear(s) && (confirmed || !s.userHasToConfirm) && !approved && !accounted &&
               !isSet(r.mtr_date_rejected) && (s.rightApprove || s.rightClose);
    case pmcwttDeleteMonthEndClosing:
        return s.hasFocus && accounted &&
               ((s.userCanAccountOwn && !s.useWorkflow && own && KLSameSetKey(r.mtr_accountedby_nr, s.currentUser_nr)) ||
                s.rightClose || s.rightReopen);
    // Being an admin replaces owning the row but not having confirmed it. An admin can therefore
    // see the command, by the visibility rule, and still find it disabled on a month that someone
    // else confirmed.
    case pmcwttDeleteConfirmation:
        return s.hasFocus && confirmed && !approved && !accounted && (s.admin || own) &&
               KLSameSetKey(r.mtr_confirmedbyuser_nr, s.currentUser_nr) && s.rightConfirm;
    case pmcwttDeleteApprovement:
        return s.hasFocus && (approved || !s.supervisorHasToApprove) && !accounted &&
               KLSameSetKey(r.mtr_approvedbysupervisor_nr, s.currentUser_nr) && s.rightApprove;
    // Enabled without focus too, because then no row can already be standing on today. Whole day
    // numbers are compared so that a time of day makes no difference.
    case pmcwttGotoToday: return !s.hasFocus || DayNumberOf(r.itemdate) != DayNumberOf(s.today);
    default: return true;
    }
}

} // namespace

bool WTTotalsCheckEnabled(const TWTTotalsCommandState &s, int command)
{
    return s.treeEnabled && enabledOwnRule(s, command);
}

// Meant for running a command over several rows, where the focus says nothing about the others.
// `reason` may be null and is written only on refusal. The right is tested before the lock, so a
// row that fails both reports the missing right.
bool WTTotalsRowAllowed(const TWTTotalsCommandState &s, int command, const TWorktimetotalRec &row, QString *reason)
{
    const bool own = KLSameSetKey(row.user_nr, s.currentUser_nr);
    bool others = true;
    bool lockMatters = true;
    switch (command) {
    case pmcwttNewBreak:
    case pmcwttTimestampAddComes:
    case pmcwttTimestampAddLeaves: others = own || WTTotalsMasterIsCurrent(s) || s.rightEnterOthers; break;
    case pmcwttDelete: others = own || WTTotalsMasterIsCurrent(s) || s.rightDeleteOthers; break;
    case pmcwttSetAbsencetype:
        // The master user plays no part here, unlike for stamps and deletion. Even on one's own
        // row a right to create or edit absences is needed.
        others = (own || s.rightChangeOthers) && (s.rightCreateAbsences || s.rightEditAbsences);
        break;
    case pmcwttSetIgnoreError:
    case pmcwttClearIgnoreError: others = s.rightIgnoreErrors; break;
    // Commands not listed are neither limited to certain users nor stopped by the workflow, so a
    // new command that changes days has to be added above.
    default: lockMatters = false; break;
    }
    if (!others) {
        if (reason)
            *reason = QStringLiteral("Keine Berechtigung für den %1 von \"%2\".")
                          .arg(DateToStr(row.itemdate), row.username);
        return false;
    }
    if (lockMatters && WTTotalsRowInWorkflow(row)) {
        if (reason)
            *reason = QStringLiteral("Der %1 von \"%2\" ist bereits Bestätigt, Genehmigt oder Abgerechnet.")
                          .arg(DateToStr(row.itemdate), row.username);
        return false;
    }
    return true;
}

// Counts days, not months; null entries and group nodes are skipped. One day can raise several
// counters: with neither confirming nor approving required, an untouched day of the current user
// adds one to all three. With both required, a confirmed but unapproved day adds only to
// toApprove, or also to toAccount if the workflow is off.
TWTTotalsCounters WTTotalsCountTimes(const std::vector<const TWorktimetotalRec *> &rows,
                                     const QString &currentUser_nr, bool admin, bool useWorkflow,
                                     bool userHasToConfirm, bool supervisorHasToApprove)
{
    TWTTotalsCounters c;
    for (const TWorktimetotalRec *r : rows) {
        if (!r || !WTTotalsIsDay(*r))
            continue;
        const bool confirmed = isSet(r->mtr_date_confirmedbyuser);
        const bool approved = isSet(r->mtr_date_approvedbysupervisor);
        const bool accounted = isSet(r->mtr_date_accounted);
        // A rejection date keeps the day out of this counter only; the other two ignore it.
        if ((admin || KLSameSetKey(r->user_nr, currentUser_nr)) && !confirmed && !approved && !accounted &&
            !isSet(r->mtr_date_rejected))
            ++c.toConfirm;
        if ((confirmed || !userHasToConfirm) && !approved)
            ++c.toApprove;
        if (!accounted &&
            (!useWorkflow || ((confirmed || !userHasToConfirm) && (approved || !supervisorHasToApprove))))
            ++c.toAccount;
    }
    return c;
}

// ---- the absence-type menu

std::vector<TWTAbsenceMenuItem> WTTotalsAbsenceMenu(const std::vector<const TWTAbsencetypeRec *> &types,
                                                    const QString &current)
{
    // The order is fixed: the "none" entry, the main types, the remaining types, the special
    // occasions and short-time work. The separators are added even when the section between them
    // is empty.
    std::vector<TWTAbsenceMenuItem> items;
    const auto separator = [&] {
        TWTAbsenceMenuItem sep;
        sep.separator = true;
        items.push_back(sep);
    };
    const auto add = [&](const TWTAbsencetypeRec &t) {
        TWTAbsenceMenuItem item;
        item.caption = t.absencetypename + QStringLiteral(" (%1)").arg(t.shortcut);
        item.absencetype_nr = t.absencetype_nr;
        item.icon = t.colorindex;
        item.checked = KLSameSetKey(t.absencetype_nr, current);
        items.push_back(item);
    };
    const auto usable = [](const TWTAbsencetypeRec *t) {
        return t && t->active && IsGUIDSet(t->absencetype_nr) && !t->absencetypename.isEmpty();
    };
    TWTAbsenceMenuItem none;
    none.caption = QStringLiteral("< Keine >");
    none.absencetype_nr = kNoneKey.toString();
    // An empty current key checks this entry, since an empty key would not match any type.
    none.checked = IsGUIDEmpty(current);
    items.push_back(none);
    separator();

    // This array sets the order of the main section, independent of the order in `types`. A type
    // that is missing or inactive simply leaves no entry.
    static const QStringView kMain[] = {kKrank,
                                        kWTAbsencetypeVacation,
                                        kWTAbsencetypeVacationHalf,
                                        kWTAbsencetypeTimeCompensation,
                                        kWTAbsencetypeTimeCompensationHalf,
                                        kWTAbsencetypeDayAtDisposal};
    for (QStringView key : kMain) {
        const auto it = std::find_if(types.begin(), types.end(), [&](const TWTAbsencetypeRec *t) {
            return t && t->active && t->absencetype_nr.compare(key, Qt::CaseInsensitive) == 0;
        });
        if (it != types.end())
            add(**it);
    }
    separator();
    const auto inGroup = [](const QString &key, std::initializer_list<QStringView> keys) { return keyIn(key, keys); };
    for (const TWTAbsencetypeRec *t : types) {
        if (!usable(t))
            continue;
        const QString &k = t->absencetype_nr;
        // Lists everything the other sections show, so that no type appears twice; a type added to
        // one of them must be added here too. Both holiday types and kUnknown are in no other
        // section, so this also keeps them out of the menu entirely.
        if (inGroup(k, {kKrank, kWTAbsencetypeVacation, kWTAbsencetypeVacationHalf, kWTAbsencetypeTimeCompensation,
                        kWTAbsencetypeTimeCompensationHalf, kWTAbsencetypeDayAtDisposal, kWTAbsencetypeHoliday,
                        kWTAbsencetypeHolidayHalf, kTodesfall, kUmzug, kHochzeit, kGeburt, kWTAbsencetypeShortwork,
                        kWTAbsencetypeShortworkHalf, kUnknown}))
            continue;
        add(*t);
    }
    separator();
    for (const TWTAbsencetypeRec *t : types)
        if (usable(t) && inGroup(t->absencetype_nr, {kTodesfall, kUmzug, kHochzeit, kGeburt}))
            add(*t);
    separator();
    for (const TWTAbsencetypeRec *t : types)
        if (usable(t) && inGroup(t->absencetype_nr, {kWTAbsencetypeShortwork, kWTAbsencetypeShortworkHalf}))
            add(*t);
    return items;
}

std::vector<TWTAbsenceMenuItem> WTTotalsAbsenceMenuFromCache(const QString &current)
{
    // The pointers refer to the records in the cache and are used only during this call. Without a
    // cache the list stays empty and the menu holds just the "none" entry and the four separators.
    std::vector<const TWTAbsencetypeRec *> types;
    if (gAbsencetypeCache)
        for (const auto &[key, rec] : *gAbsencetypeCache)
            types.push_back(&rec);
    return WTTotalsAbsenceMenu(types, current);
}

// ---- view settings

TqvWTTreeWorktimeTotalsGroupBy WTTotalsGroupByForViewMode(TqvWTTreeWorktimeTotalsViewMode mode,
                                                          TqvWTTreeWorktimeTotalsGroupBy stored,
                                                          const TqvWTTreeWorktimeTotalsOptionsExt &options)
{
    // While the user can pick the grouping, the stored choice applies unchanged. Otherwise the
    // user could not correct an unsuitable one, so it is adapted to the view below.
    if (options.contains(wtoewttShowGroupBy))
        return stored;
    // The long views need groups by month or month request. A stored week grouping therefore
    // becomes a month grouping in the year view.
    if (mode == wtvmAll || mode == wtvmYear)
        return stored == wtgbwttMonth || stored == wtgbwttMonthtotalRequest ? stored : wtgbwttMonth;
    // In the week and month views, groups by week, month or year are dropped, while others such as
    // the month request grouping are kept.
    return stored == wtgbwttWeek || stored == wtgbwttMonth || stored == wtgbwttYear ? wtgbwttNone : stored;
}

// Works on a copy, so the caller has to store the result. An unknown command returns the options
// as they came.
TqvWTTreeWorktimeTotalsOptionsExt WTTotalsToggleOption(TqvWTTreeWorktimeTotalsOptionsExt options, int command)
{
    const auto toggle = [&](TqvWTTreeWorktimeTotalsOptionExt o) {
        if (options.contains(o))
            options.exclude(o);
        else
            options.include(o);
    };
    // Keeps the two accounted filters from being on together: switching one on switches the other
    // off. Switching one off leaves the other alone, so both can be off.
    const auto exclusive = [&](TqvWTTreeWorktimeTotalsOptionExt o, TqvWTTreeWorktimeTotalsOptionExt other) {
        if (options.contains(o)) {
            options.exclude(o);
        } else {
            options.include(o);
            options.exclude(other);
        }
    };
    switch (command) {
    case pmcwttOptionsColorizeWarnings: toggle(wtoewttColorizeWarnings); break;
    case pmcwttOptionsColorizeErrors: toggle(wtoewttColorizeErrors); break;
    case pmcwttOptionsFilterBySupervisor: toggle(wtoewttFilterBySupervisor); break;
    case pmcwttOptionsDisplayTimesDecimalToggle: toggle(wtoewttDisplayTimesDecimal); break;
    case pmcwttOptionsFilterDontShowAccounted:
        exclusive(wtoewttFilterDontShowAccounted, wtoewttFilterOnlyShowAccounted);
        break;
    case pmcwttOptionsFilterOnlyShowAccounted:
        exclusive(wtoewttFilterOnlyShowAccounted, wtoewttFilterDontShowAccounted);
        break;
    default: break;
    }
    return options;
}

// ---- texts

QString WTTotalsMonthText(TDateTime date) { return FormatDateTime(QStringLiteral("mmmm yyyy"), date); }

QString WTTotalsWorkflowQuestion(int command, const QString &username, TDateTime date)
{
    QString pattern;
    switch (command) {
    case pmcwttRejectTimes: pattern = QStringLiteral("Zeiten für Mitarbeiter \"%1\" für %2 ablehnen?"); break;
    case pmcwttDeleteMonthEndClosing:
        pattern = QStringLiteral("Monatsabschluss für Mitarbeiter \"%1\" für %2 löschen?");
        break;
    case pmcwttDeleteConfirmation:
        pattern = QStringLiteral("Bestätigung für Mitarbeiter \"%1\" für %2 zurückziehen?");
        break;
    case pmcwttDeleteApprovement:
        pattern = QStringLiteral("Genehmigung für Mitarbeiter \"%1\" für %2 zurückziehen?");
        break;
    default: return QString();
    }
    // Both values go in with a single arg() call, so a "%2" inside an employee name is not taken
    // for a placeholder.
    return pattern.arg(username, WTTotalsMonthText(date));
}

QString WTTotalsWorkflowCaption(int command)
{
    switch (command) {
    case pmcwttRejectTimes: return QStringLiteral("Zeiten ablehnen");
    case pmcwttDeleteMonthEndClosing: return QStringLiteral("Monatsabschluss zurückziehen");
    case pmcwttDeleteConfirmation: return QStringLiteral("Bestätigung zurückziehen");
    case pmcwttDeleteApprovement: return QStringLiteral("Genehmigung zurückziehen");
    default: return QString();
    }
}

QString WTTotalsOverwriteAbsenceQuestion(TDateTime date, const QString &oldname, const QString &newname)
{
    return QStringLiteral("Für den %1 ist bereits die Abwesenheit \"%2\" gesetzt.\r\n\r\nWollen Sie diese wirklich "
                          "mit \"%3\" überschreiben?")
        .arg(DateToStr(date), oldname, newname);
}

QString WTTotalsEmployeeSuffix(const TWTTotalsCommandState &s)
{
    // masterUser_nr can hold several keys separated by semicolons. With the edit right, "A;B;C"
    // gives " (3 Mitarbeiter)"; without it the suffix stays empty, matching the recalculation,
    // which then handles only the user's own key.
    const int n = s.rightEdit ? int(splitKeys(s.masterUser_nr).size()) : 1;
    return n > 1 ? QStringLiteral(" (%1 Mitarbeiter)").arg(n) : QString();
}

// ---- recalculation

bool WTTotalsRecalcRange(int command, TDateTime date, TDateTime &from, TDateTime &till)
{
    // On false, for a missing date or an unknown command, `from` and `till` are left as they were.
    if (date.days() < 1)
        return false;
    const TDateParts d = DecodeDate(date);
    switch (command) {
    case pmcwttRecalcYear:
        from = EncodeDate(d.year, 1, 1);
        till = EncodeDate(d.year, 12, 31);
        return true;
    case pmcwttRecalcMonth:
        from = EncodeDate(d.year, d.month, 1);
        till = EncodeDate(d.year, d.month, DaysInAMonth(d.year, d.month));
        return true;
    case pmcwttRecalcWeek: {
        const TDateTime day = DateOf(date);
        // Takes the date back to Monday, with DayOfWeek counting from Sunday as 1: Monday gives (2
        // + 5) % 7 = 0 days, Sunday (1 + 5) % 7 = 6. DateOf above removes the time of day so that
        // the range starts on a whole day.
        from = TDateTime(day.days() - (DayOfWeek(day) + 5) % 7);
        till = TDateTime(from.days() + 6);
        return true;
    }
    case pmcwttRecalcDay:
        from = till = DateOf(date);
        return true;
    default: return false;
    }
}

TWTRecalcResult WTTotalsRecalculate(QWidget *owner, int command, const QString &users, TDateTime date,
                                    const QString &currentUser_nr, bool rightEdit, TDateTime today)
{
    TWTRecalcResult result;
    const QStringList keys = splitKeys(users);
    // Only a run over more than one employee asks first. Declining sets `cancelled`, which lets
    // the caller tell it from a run that found nothing to do.
    if (keys.size() > 1) {
        result.asked = true;
        if (!WTStampsUi().askYesNo(
                owner,
                QStringLiteral("Wollen Sie wirklich die Tagessummen für %1 Mitarbeiter neu berechnen?").arg(keys.size()),
                QStringLiteral("Tagessummen neu berechnen"), QString(),
                QStringLiteral("{DB85384F-6A0F-4937-8FB3-75B72A0C378D}"))) {
            result.cancelled = true;
            return result;
        }
    }
    TDateTime from, till;
    if (!WTTotalsRecalcRange(command, date, from, till))
        return result;
    // Taken from the requested range, not from the days really handled: a year run on 1 January
    // covers one day and still passes false.
    const bool oneDay = DayNumberOf(from) == DayNumberOf(till);
    for (const QString &user : keys) {
        // Without the edit right only the current user's own days are recalculated; other keys are
        // passed over without a message and not counted.
        if (!IsGUIDSet(user) || !(KLSameSetKey(user, currentUser_nr) || rightEdit))
            continue;
        for (qint64 day = DayNumberOf(from); day <= DayNumberOf(till); ++day) {
            const TDateTime d{double(day)};
            // Only the year run stops at today; month and week run to their last day even if it
            // lies ahead. With today on 10 March of a non-leap year, 31 + 28 + 10 = 69 days are
            // handled.
            if (command == pmcwttRecalcYear && day > DayNumberOf(today))
                break;
            RecalculateWorktimetotal(user, oneDay, d);
            ++result.days;
        }
        // Counted per key handled, even if the year loop stopped before its first day because the
        // year lies ahead.
        ++result.employees;
    }
    return result;
}

// ---- absences

TWTAbsenceResult WTTotalsSetAbsence(QWidget *owner, const std::vector<TWTAbsenceRowRef> &rows,
                                    const QString &absencetype_nr)
{
    TWTAbsenceResult result;
    const QString chosen = IsGUIDEmpty(absencetype_nr) ? kNoneKey.toString() : absencetype_nr;
    const auto vacation = [](const QString &k) {
        return keyIn(k, {kWTAbsencetypeVacation, kWTAbsencetypeVacationHalf});
    };
    bool vacationTouched = false;
    QString agreedOld;
    for (const TWTAbsenceRowRef &row : rows) {
        if (row.itemdate.days() < 1 || row.user_nr.isEmpty())
            continue;
        const QString old = IsGUIDEmpty(row.absencetype_nr) ? kNoneKey.toString() : row.absencetype_nr;
        // Days that already have the chosen absence are skipped without a write, and a whole
        // holiday is never overwritten, not even after a question.
        if (old.compare(chosen, Qt::CaseInsensitive) == 0 || keyIn(old, {kWTAbsencetypeHoliday}))
            continue;
        // Must look at the old value as well, since replacing a vacation day changes the account
        // too. The flag stays set for the rest of the rows, so every later changed row also
        // recalculates its account.
        if (vacation(chosen) || vacation(old))
            vacationTouched = true;
        // A yes covers the following rows with the same old absence until another type is agreed
        // to: A, A, B, A asks three times. A no is not remembered, so the next row of that type
        // asks again. A half holiday is replaced without a question.
        if (IsGUIDSet(old) && !keyIn(old, {kWTAbsencetypeHolidayHalf}) &&
            old.compare(agreedOld, Qt::CaseInsensitive) != 0) {
            if (!WTStampsUi().askYesNo(owner,
                                       WTTotalsOverwriteAbsenceQuestion(row.itemdate, GetAbsenceTypeName(old),
                                                                        GetAbsenceTypeName(chosen)),
                                       QStringLiteral("Abwesenheit überschreiben"), QString(),
                                       QStringLiteral("{095075F8-673C-41DD-B935-D626F23018BD}")))
                continue;
            agreedOld = old;
        }
        // An empty result counts as not written: nothing is recalculated for the day and it is
        // missing from the reported changes.
        if (SetAbsenceDay(row.user_nr, chosen, QString(), row.itemdate).isEmpty())
            continue;
        RecalculateWorktimetotal(row.user_nr, true, row.itemdate);
        // The account year comes from the row's own date, so a selection across the turn of the
        // year updates both years.
        if (vacationTouched)
            RecalcVacationAccountOfYear(row.user_nr, YearOf(row.itemdate));
        ++result.changed;
        result.changeddays << DateToStr(row.itemdate);
    }
    return result;
}

// ---- month workflow

bool WTTotalsRejectMonth(QWidget *owner, const QString &user_nr, TDateTime date)
{
    // False covers every way out without a rejection, including a declined question and a
    // cancelled memo, so a caller cannot tell these from a failed request.
    if (!gWorktimeTotals || user_nr.isEmpty() || date.days() < 1)
        return false;
    if (!WTStampsUi().askYesNo(owner, WTTotalsWorkflowQuestion(pmcwttRejectTimes, KLGetUsername(user_nr), date),
                               WTTotalsWorkflowCaption(pmcwttRejectTimes), QString(), QString()))
        return false;
    QString comment;
    // inputMemo is a hook that may be unset. As the reason is part of the request, no rejection is
    // sent without it.
    if (!WTStampsUi().inputMemo ||
        !WTStampsUi().inputMemo(owner, QStringLiteral("Ablehnungsgrund"), QStringLiteral("Kommentar"), comment, 350, 48))
        return false;
    // Only year and month are passed on, so any day of the month leads to the same request.
    const TDateParts d = DecodeDate(date);
    return gWorktimeTotals->MonthtotalRequestReject(user_nr, d.year, d.month, comment);
}

bool WTTotalsRevoke(QWidget *owner, int command, const TWorktimetotalRec &row)
{
    // The revocations are addressed by the request key, not by user and month, so a row without a
    // request ends here before any question is asked.
    if (!gWorktimeTotals || !IsGUIDSet(row.monthtotalrequest_nr))
        return false;
    if (!WTStampsUi().askYesNo(owner, WTTotalsWorkflowQuestion(command, KLGetUsername(row.user_nr), row.itemdate),
                               WTTotalsWorkflowCaption(command), QString(), QString()))
        return false;
    switch (command) {
    case pmcwttDeleteMonthEndClosing: return gWorktimeTotals->MonthEndClosingDelete(row.monthtotalrequest_nr);
    case pmcwttDeleteConfirmation:
        return gWorktimeTotals->MonthtotalRequestRevokeConfirmation(row.monthtotalrequest_nr);
    case pmcwttDeleteApprovement: return gWorktimeTotals->MonthtotalRequestRevokeApproval(row.monthtotalrequest_nr);
    // Only the three commands above revoke something. The prompt comes before this switch, so
    // callers should pass no other command, or the user is asked and nothing follows.
    default: return false;
    }
}

} // namespace kl
