#pragma once
// The enumerations of the day-totals list: groupings, view modes, columns,
// options, status filters and the commands (a command's number is the Tag of
// its toolbar button and menu items, and the key under which the user's
// toolbar configuration stores it). Also the rights the list tests.

#include "enumset.h"
#include "kl_datetime.h"
#include "treerecords_worktime.h"
#include "wtabsences.h"
#include "wtincludes.h"
#include "wtpairrecords.h"
#include "wtworkflowrights.h"

#include <QString>

namespace kl {

// ---- rights (the stamp rights of wtpairrecords.h and the workflow rights of
// wtworkflowrights.h serve as well)
// see the day totals
inline constexpr const char16_t *kWTRightViewDayTotals = u"{FD175C8C-19AA-4BB1-9CA4-DEEC841305F0}";
// delete day totals
inline constexpr const char16_t *kWTRightDeleteDayTotals = u"{7621755C-EEDA-4B51-9745-DA06031E2DAA}";
// take work times over from project times
inline constexpr const char16_t *kWTRightImportProjecttimes = u"{F0215D04-05BA-499E-9D3F-283B75BDFB46}";
// edit absences
inline constexpr const char16_t *kWTRightEditAbsences = u"{4A292C09-4298-45E4-BBB2-906D06E08F94}";
// create absences
// The visibility rights of the list: all, workgroup, in charge of workgroup
// users, in charge of employee.
inline constexpr const char16_t *kWTRightDayTotalsAll = u"{DBE4AB2A-0D95-49B5-9E53-766E8900080F}";
inline constexpr const char16_t *kWTRightDayTotalsWorkgroup = u"{FDFA68BA-53B2-4334-A79B-3576026C77B3}";
inline constexpr const char16_t *kWTRightDayTotalsWorkgroupUsers = u"{9DC33D56-A0A8-4DFE-9145-D40E70B3121C}";
inline constexpr const char16_t *kWTRightDayTotalsEmployee = u"{07D7396D-22F1-4AC5-A8B2-6104FFB4C541}";

// The node kinds (TWTWorktimetotalNodeType) and the node record
// (TWorktimetotalRec) are the work-time tree records of the core.

enum TqvWTTreeWorktimeTotalsGroupBy : quint8 {
    wtgbwttNone, wtgbwttUser, wtgbwttWeek, wtgbwttMonth, wtgbwttYear, wtgbwttMonthtotalRequest, wtgbwttWorkgroup
};
KL_DECLARE_ENUM_COUNT(TqvWTTreeWorktimeTotalsGroupBy, wtgbwttWorkgroup)

enum TqvWTTreeWorktimeTotalsViewMode : quint8 { wtvmAll, wtvmWeek, wtvmMonth, wtvmYear };
KL_DECLARE_ENUM_COUNT(TqvWTTreeWorktimeTotalsViewMode, wtvmYear)

enum TqvWTTreeWorktimeTotalsFilterStatus : quint8 {
    wtfswttAll, wtfswttHints, wtfswttWarnings, wtfswttErrors, wtfswttHintsWarningsErrors
};
KL_DECLARE_ENUM_COUNT(TqvWTTreeWorktimeTotalsFilterStatus, wtfswttHintsWarningsErrors)

// Columns; the ordinal is the column's position in the header.
enum TqvWTTreeWorktimeTotalsColumn : quint8 {
    wtwttWeekday, wtwttDate, wtwttFromTime, wtwttTillTime, wtwttBreakhours, wtwttTotalHours, wtwttTargetHours,
    wtwttOvertimeHours, wtwttSurchargeHours, wtwttVacationHours, wtwttSickHours, wtwttShortworkHours,
    wtwttAbsenceType, wtwttWarningTags, wtwttComment, wtwttUsername, wtwttWorkmodel, wtwttApprovalstate,
    wtwttConfirmedBy, wtwttApprovedBy, wtwttAccountedBy
};
KL_DECLARE_ENUM_COUNT(TqvWTTreeWorktimeTotalsColumn, wtwttAccountedBy)
using TqvWTTreeWorktimeTotalsColumns = TEnumSet<TqvWTTreeWorktimeTotalsColumn>;

enum TqvWTTreeWorktimeTotalsOptionExt : quint8 {
    wtoewttShowGroupBy, wtoewttShowDateFilter, wtoewttShowDateFilterUserdefined, wtoewttShowViewMode,
    wtoewttShowFilterStatus, wtoewttDisplayTimesDecimal, wtoewttShowButtonToday, wtoewttFilterBySupervisor,
    wtoewttFilterDontShowAccounted, wtoewttFilterOnlyShowAccounted, wtoewttColorizeWarnings, wtoewttColorizeErrors,
    wtoewttEmptyWhenNoUserFilter
};
KL_DECLARE_ENUM_COUNT(TqvWTTreeWorktimeTotalsOptionExt, wtoewttEmptyWhenNoUserFilter)
using TqvWTTreeWorktimeTotalsOptionsExt = TEnumSet<TqvWTTreeWorktimeTotalsOptionExt>;

enum TqvWTTreeWorktimeTotalsPopupmenuCommand : quint8 {
    pmcwttNew, pmcwttNewBreak, pmcwttEdit, pmcwttDelete, pmcwttPrint, pmcwttRefresh, pmcwttCollapseAll,
    pmcwttExpandAll, pmcwttExportToExcel, pmcwttImportProjecttimes, pmcwttOpenUser, pmcwttRecalcYear,
    pmcwttRecalcMonth, pmcwttRecalcWeek, pmcwttRecalcDay, pmcwttSetAbsencetypeOpenPopupmenu, pmcwttSetAbsencetype,
    pmcwttViewModeOpenPopupmenu, pmcwttSetViewmode, pmcwttSetIgnoreError, pmcwttClearIgnoreError,
    pmcwttFillEmptyDays, pmcwttConfirmTimes, pmcwttApproveTimes, pmcwttAccountTimes, pmcwttRejectTimes,
    pmcwttDeleteMonthEndClosing, pmcwttDeleteConfirmation, pmcwttDeleteApprovement, pmcwttTimestampFinish,
    pmcwttTimestampAddComes, pmcwttTimestampAddLeaves, pmcwttWriteFixedBreaksToDatabase,
    pmcwttFilterStatusOpenPopupmenu, pmcwttFilterStatusShowAll, pmcwttFilterStatusShowWarnings,
    pmcwttFilterStatusShowErrors, pmcwttFilterStatusShowHints, pmcwttFilterStatusShowHintsWarningsErrors,
    pmcwttOptionsOpenPopupmenu, pmcwttOptionsColorizeWarnings, pmcwttOptionsColorizeErrors,
    pmcwttOptionsFilterBySupervisor, pmcwttOptionsFilterDontShowAccounted, pmcwttOptionsFilterOnlyShowAccounted,
    pmcwttOptionsDisplayTimesDecimalToggle, pmcwttDateNext, pmcwttDatePrevious, pmcwttGotoToday,
    pmcwttGroupByOpenPopupmenu, pmcwttGroupByNone, pmcwttGroupByUser, pmcwttGroupByMonth, pmcwttGroupByWeek,
    pmcwttGroupByYear, pmcwttGroupByMonthtotalRequest, pmcwttGroupByWorkgroup, pmcwttFilterDateOpenPopupmenu,
    pmcwttFilterDateAll, pmcwttFilterDateToday, pmcwttFilterDateYesterday, pmcwttFilterDateThisWeek,
    pmcwttFilterDateLastWeek, pmcwttFilterDateThisMonth, pmcwttFilterDateLastMonth, pmcwttFilterDateThisYear,
    pmcwttFilterDateLastYear, pmcwttFilterDateUserdefined
};
KL_DECLARE_ENUM_COUNT(TqvWTTreeWorktimeTotalsPopupmenuCommand, pmcwttFilterDateUserdefined)
using TqvWTTreeWorktimeTotalsPopupmenuCommands = TEnumSet<TqvWTTreeWorktimeTotalsPopupmenuCommand>;
static_assert(pmcwttFilterDateUserdefined == 67);
static_assert(pmcwttFilterStatusShowAll == 34);

} // namespace kl
