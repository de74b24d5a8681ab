#pragma once
// Work-time value types shared by the whole suite: the one-byte enumerations of
// the work-time domain and the kinds of rows of the work-time trees.

#include "enumset.h"

namespace kl {

// ---- Work-time values ----

// Kind of employment: full time, part time.
enum TWTEmploymenttype : quint8 {
    wtemtFulltime, wtemtParttime
};
KL_DECLARE_ENUM_COUNT(TWTEmploymenttype, wtemtParttime)

// How a break-time rule acts: off, warn, add the missing break automatically.
enum TWTBreakrulemode : quint8 {
    wtbrmOff, wtbrmWarning, wtbrmAuto
};
KL_DECLARE_ENUM_COUNT(TWTBreakrulemode, wtbrmAuto)

// Month-end closing of work-time totals: off, manual, automatic.
enum TWTMonthEndClosingMode : quint8 {
    wtmecmOff, wtmecmManual, wtmecmAuto
};
KL_DECLARE_ENUM_COUNT(TWTMonthEndClosingMode, wtmecmAuto)

// Period after which overtime above the cut-off is cut: off, monthly, quarterly,
// half-yearly, yearly.
enum TWTCuthoursMode : quint8 {
    wtcmOff, wtcmMonthly, wtcmQuarterly, wtcm6month, wtcmAnually
};
KL_DECLARE_ENUM_COUNT(TWTCuthoursMode, wtcmAnually)

// How reaching the notify threshold of an overtime rule is shown: off, in red,
// hint to the employee, hint to the management.
enum TWTNotifyhoursMode : quint8 {
    wtnmOff, wtnmRed, wtnmUserhint, wtnmManagementHint
};
KL_DECLARE_ENUM_COUNT(TWTNotifyhoursMode, wtnmManagementHint)

// Approval state of a month of day totals: unknown, confirmed by the employee,
// approved by the supervisor, accounted, rejected.
enum TWTWorktimetotalApprovalstate : quint8 {
    wtwtasUnknown, wtwtasConfirmed, wtwtasApproved, wtwtasAccounted, wtwtasRejected
};
KL_DECLARE_ENUM_COUNT(TWTWorktimetotalApprovalstate, wtwtasRejected)

// Attendance derived from the last stamp: undetermined, present, away, on a break.
enum TWTPresencestate : quint8 {
    wtpsUnknown, wtpsPresent, wtpsAway, wtpsBreak
};
KL_DECLARE_ENUM_COUNT(TWTPresencestate, wtpsBreak)

// Warnings attached to a day total; a day total carries a set of them (TWTWarningTypes).
enum TWTWarningType : quint8 {
    wtwtCoreTimeStart, wtwtCoreTimeEnd, wtwtFrameTimeStart, wtwtFrameTimeEnd,
    wtwtBreakTimeStart, wtwtBreakTimeEnd, wtwtFlexTimeStart, wtwtFlexTimeEnd,
    wtwtWorksOnHoliday, wtwtNotAWorkDay, wtwtSickOnHoliday, wtwtBreakTimeToLow,
    wtwtBreakTimeMaximumDurationExeeded, wtwtSickWithoutDoctor, wtwtHoliday, wtwtNotStampedOut,
    wtwtNotStampedAtAll, wtwtMaximumworkHoursExceeded, wtwtBreakTimeBelowMinimumUnit,
    wtwtExtraChargeLate, wtwtExtraChargeHolidayWeekend, wtwtHasNoEmployment,
    wtwtWorksOnVacation, wtwtSickDoctorLater, wtwtHolidayHalfday
};
KL_DECLARE_ENUM_COUNT(TWTWarningType, wtwtHolidayHalfday)

// Direction of a work-time stamp: come, go.
enum TWTStampType : quint8 {
    wtstIn, wtstOut
};
KL_DECLARE_ENUM_COUNT(TWTStampType, wtstOut)

// Where a stamp was made: PC, web, terminal, manual entry.
enum TWTStampDevice : quint8 {
    wtsdPC, wtsdWeb, wtsdTerminal, wtsdManualEntry
};
KL_DECLARE_ENUM_COUNT(TWTStampDevice, wtsdManualEntry)

// Kind of a stamp: work time, pause, business errand. Stamps, stamp pairs, time
// ranges of day models, the punch clock and terminal stamps share these ordinals.
enum TWTStampMode : quint8 {
    wtsmWorktime, wtsmPause, wtsmDienstgang
};
KL_DECLARE_ENUM_COUNT(TWTStampMode, wtsmDienstgang)

// Shift of a day model: normal, morning, evening.
enum TWTShiftnumber : quint8 {
    wtsnNormal, wtsnMorning, wtsnEvening
};
KL_DECLARE_ENUM_COUNT(TWTShiftnumber, wtsnEvening)

// Day model of a week model: fixed, variable.
enum TWTDaymode : quint8 {
    wtdmFixed, wtdmVariable
};
KL_DECLARE_ENUM_COUNT(TWTDaymode, wtdmVariable)

// Break handling of a week model: off, flexible break, fixed breaks.
enum TWTBreakMode : quint8 {
    wtbmOff, wtbmFlexiBreak, wtbmFixBreak
};
KL_DECLARE_ENUM_COUNT(TWTBreakMode, wtbmFixBreak)

// Rounding of stamps in a week model: off, 3, 5, 10 or 15 minutes.
enum TWTRoundMode : quint8 {
    wtrmOff, wtrm3Min, wtrm5min, wtrm10min, wtrm15min
};
KL_DECLARE_ENUM_COUNT(TWTRoundMode, wtrm15min)

// Target hours counted per day or per month.
enum TWTHoursMode : quint8 {
    wthmDayTotal, wthmMonthTotal
};
KL_DECLARE_ENUM_COUNT(TWTHoursMode, wthmMonthTotal)

// Kind of overtime account: overtime, flexitime, short-time, annual and lifetime
// working time.
enum TWTOvertimeAccounttype : quint8 {
    wtotOvertime, wtotGleitzeit, wtotKonjunktur, wtotJahresarbeitszeit, wtotLebensarbeitszeit
};
KL_DECLARE_ENUM_COUNT(TWTOvertimeAccounttype, wtotLebensarbeitszeit)

// Unit of a vacation account: hours, days.
enum TWTVacationaccountType : quint8 {
    wtvaHours, wtvaDays
};
KL_DECLARE_ENUM_COUNT(TWTVacationaccountType, wtvaDays)

// Category of an absence type: none, vacation, sick, special leave, education,
// time compensation, short-time work.
enum TWTAbsencetypeCategory : quint8 {
    wtatcNone, wtatcVacation, wtatcSick, wtatcSpecialVacation, wtatcEducation,
    wtatcZeitausgleich, wtatcShortwork
};
KL_DECLARE_ENUM_COUNT(TWTAbsencetypeCategory, wtatcShortwork)

// Durations shown as time (h:mm) or as decimal hours.
enum TWTDurationDisplayMode : quint8 {
    wtddmTime, wtddmDecimal
};
KL_DECLARE_ENUM_COUNT(TWTDurationDisplayMode, wtddmDecimal)

// State of a vacation request: requested, approved, rejected, feedback required,
// cancelled, checked.
enum TWTVacationRequestApprovementstate : quint8 {
    wtasRequested, wtasApproved, wtasRejected, wtasFeedbackRequired, wtasCanceled, wtasChecked
};
KL_DECLARE_ENUM_COUNT(TWTVacationRequestApprovementstate, wtasChecked)

// Approval procedure for vacation requests: approve only, check then approve.
enum TWTVacationRequestApprovementtype : quint8 {
    wtvratApprove, wtvratCheckApprove
};
KL_DECLARE_ENUM_COUNT(TWTVacationRequestApprovementtype, wtvratCheckApprove)

// Week models of an employment: one standard model, alternating even and odd weeks.
enum TWTWorkmodelShiftmode : quint8 {
    wtwmsmStandard, wtwmsmAlternating
};
KL_DECLARE_ENUM_COUNT(TWTWorkmodelShiftmode, wtwmsmAlternating)

// Whose supervisors apply: those of the employment or those of the department.
enum TWTEmploymentSupervisormode : quint8 {
    wtemsmEmployment, wtemsmDepartment
};
KL_DECLARE_ENUM_COUNT(TWTEmploymentSupervisormode, wtemsmDepartment)

// ---- Kinds of rows of the work-time trees; the entity row is always 0 ----

// Row kinds of TWorktimestampPairRec (TqvWTTreeWorktimestampPairs).
enum TWTWorktimestampPairNodeType : quint8 {
    ntwtspWorktimestamp, ntwtspMasterGroup, ntwtspUser, ntwtspFooter, ntwtspWorkplace
};
KL_DECLARE_ENUM_COUNT(TWTWorktimestampPairNodeType, ntwtspWorkplace)

// Row kinds of TWorktimetotalRec (TqvWTTreeWorktimeTotals).
enum TWTWorktimetotalNodeType : quint8 {
    ntwttWorktimetotal, ntwttMasterGroup, ntwttUser, ntwttFooter, ntwttMonthtotalRequest
};
KL_DECLARE_ENUM_COUNT(TWTWorktimetotalNodeType, ntwttMonthtotalRequest)

// Row kinds of TAbsenceTeamRec (TqvWTTreeAbsencesTeam).
enum TWTAbsenceTeamNodeType : quint8 {
    ntabtAbsence, ntabtFooter, ntabtMonth
};
KL_DECLARE_ENUM_COUNT(TWTAbsenceTeamNodeType, ntabtMonth)

// Row kinds of TAbsenceRec (TqvWTTreeAbsencesList).
enum TWTAbsenceListNodeType : quint8 {
    ntablAbsence, ntablMasterGroup, ntablUser, ntablAbsencetype
};
KL_DECLARE_ENUM_COUNT(TWTAbsenceListNodeType, ntablAbsencetype)

// Row kinds of TWTAbsencetypeRec (TqvWTTreeAbsencetypes).
enum TWTAbsencetypeNodeType : quint8 {
    ntabtAbsencetype, ntabtMasterGroup, ntabtCategory
};
KL_DECLARE_ENUM_COUNT(TWTAbsencetypeNodeType, ntabtCategory)

// Row kinds of THolidayCalendarRec (TqvWTTreeHolidayCalendars).
enum TWTHolidayCalendarNodeType : quint8 {
    nthdcHolidayCalendar, nthdcHoliday, nthdcYear
};
KL_DECLARE_ENUM_COUNT(TWTHolidayCalendarNodeType, nthdcYear)

// Row kinds of TWorkmodelWeekRec (TqvWTTreeWorkmodelWeeks),
// TWorkmodelDayRec (TqvWTTreeWorkmodelDays).
enum TWTWorkmodelWeekNodeType : quint8 {
    ntwmwWeekmodel, ntwmwDaymodel
};
KL_DECLARE_ENUM_COUNT(TWTWorkmodelWeekNodeType, ntwmwDaymodel)

// Row kinds of TEmploymentRec (TqvWTTreeEmployments).
enum TWTEmploymentNodeType : quint8 {
    ntemEmployment, ntemUser, ntemCompanysite, ntemDepartment, ntemMainworkgroup
};
KL_DECLARE_ENUM_COUNT(TWTEmploymentNodeType, ntemMainworkgroup)

// Row kinds of TStampcardRec (TqvWTTreeStampcards).
// A single kind (always 0), still one byte in the record.
enum TWTStampcardNodeType : quint8 {
    ntscStampcard
};
KL_DECLARE_ENUM_COUNT(TWTStampcardNodeType, ntscStampcard)

// Row kinds of TBreaktimeRuleRec (TqvWTTreeBreaktimeRules).
// A single kind (always 0), still one byte in the record.
enum TWTBreaktimeRuleNodeType : quint8 {
    ntbtrBreaktimerule
};
KL_DECLARE_ENUM_COUNT(TWTBreaktimeRuleNodeType, ntbtrBreaktimerule)

// Row kinds of TOvertimeRuleRec (TqvWTTreeOvertimeRules).
// A single kind (always 0), still one byte in the record.
enum TWTOvertimeRuleNodeType : quint8 {
    ntotrOvertimerule
};
KL_DECLARE_ENUM_COUNT(TWTOvertimeRuleNodeType, ntotrOvertimerule)

// Row kinds of TOvertimeRec (TqvWTTreeOvertimes).
enum TWTOvertimeNodeType : quint8 {
    ntotOvertime, ntotUser, ntotAccount, ntotYear, ntotMasterGroup, ntotFooter
};
KL_DECLARE_ENUM_COUNT(TWTOvertimeNodeType, ntotFooter)

// Row kinds of TOvertimeaccountRec (TqvWTTreeOvertimeaccounts).
enum TWTOvertimeAccountNodeType : quint8 {
    ntotaOvertimeaccount, ntotaUser
};
KL_DECLARE_ENUM_COUNT(TWTOvertimeAccountNodeType, ntotaUser)

// Row kinds of TCompanysiteRec (TqvWTTreeCompanysites).
enum TWTCompanysiteNodeType : quint8 {
    ntcsCompanysite, ntcsMasterGroup
};
KL_DECLARE_ENUM_COUNT(TWTCompanysiteNodeType, ntcsMasterGroup)

// Row kinds of TDepartmentRec (TqvWTTreeDepartments).
enum TWTDepartmentNodeType : quint8 {
    ntdpDepartment, ntdpCompanysite, ntdpMasterGroup, ntdpUser
};
KL_DECLARE_ENUM_COUNT(TWTDepartmentNodeType, ntdpUser)

// Row kinds of TWorkplaceRec (TqvWTTreeWorkplaces).
enum TWTWorkplaceNodeType : quint8 {
    ntwpWorkplace, ntwpCompanysite, ntwpDepartment, ntwpMasterGroup
};
KL_DECLARE_ENUM_COUNT(TWTWorkplaceNodeType, ntwpMasterGroup)

// Row kinds of TVacationaccountRec (TqvWTTreeVacationaccounts).
enum TWTVacationAccountNodeType : quint8 {
    ntvaVacationaccount, ntvaUser
};
KL_DECLARE_ENUM_COUNT(TWTVacationAccountNodeType, ntvaUser)

// Row kinds of TVacationrequestRec (TqvWTTreeVacationRequests).
enum TWTVacationRequestNodeType : quint8 {
    ntvrVacationRequest, ntvrUser, ntvrCompanysite, ntvrDepartment, ntvrMainworkgroup,
    ntvrApprovementstate
};
KL_DECLARE_ENUM_COUNT(TWTVacationRequestNodeType, ntvrApprovementstate)

// Warnings of a day total; any combination of the 25 warnings at once, the
// empty set meaning no warning.
using TWTWarningTypes = TEnumSet<TWTWarningType>;

} // namespace kl
