#pragma once
// The enumerations of the stamp-pair list:
// groupings, columns, options and the commands (a command's number is the Tag
// of its toolbar button and menu items, and the key under which the user's
// toolbar configuration stores it). Also the rights the stamp views test.

#include "kl_datetime.h"
#include "enumset.h"
#include "treerecords_worktime.h"
#include "wtincludes.h"

#include <QString>

namespace kl {

// ---- rights
inline constexpr const char16_t *kWTRightCreate = u"{1D881497-5C5A-4273-B0AA-9E5A476DDBFD}";
inline constexpr const char16_t *kWTRightEdit = u"{2923CCF1-30C8-41E9-BE57-D47C1E75AD5B}";
inline constexpr const char16_t *kWTRightView = u"{9C73C4A0-F5A5-4D52-B00A-33F531F0EF39}";
inline constexpr const char16_t *kWTRightDelete = u"{512C066F-DEB5-47A6-8B5B-DC64F6C1721E}";
// "Arbeitszeit für anderen Mitarbeiter eintragen"
inline constexpr const char16_t *kWTRightEnterOthers = u"{93D25248-A19D-4364-B1E9-B047904BBFA6}";
// "Arbeitszeit anderer Mitarbeiter ändern"
inline constexpr const char16_t *kWTRightChangeOthers = u"{0511B7D0-7E5E-458C-A559-4362158332AF}";
// "Arbeitszeit anderer Mitarbeiter löschen"
inline constexpr const char16_t *kWTRightDeleteOthers = u"{1E050B82-D894-47C1-AB5E-C0DF221E7402}";
// "Daten exportieren"
inline constexpr const char16_t *kWTRightExport = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";
// "Mitarbeiter anzeigen"
inline constexpr const char16_t *kWTRightOpenUser = u"{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}";
// edit day totals
inline constexpr const char16_t *kWTRightEditDayTotals = u"{4062A840-D9D8-47AA-B542-FFBE3F343672}";
// edit employees
inline constexpr const char16_t *kWTRightEditUsers = u"{9B669BA4-AFD5-4ED9-A6D7-319C777D4D72}";

// The node kinds (TWTWorktimestampPairNodeType) and the node record
// (TWorktimestampPairRec) are the work-time tree records of the core.

enum TqvWTTreeWorktimestampPairsGroupBy : quint8 {
    wtgbwtspNone, wtgbwtspUser, wtgbwtspDay, wtgbwtspWeek, wtgbwtspMonth, wtgbwtspYear, wtgbwtspWorkplace
};
KL_DECLARE_ENUM_COUNT(TqvWTTreeWorktimestampPairsGroupBy, wtgbwtspWorkplace)

// Columns; the ordinal is the column's position in the header.
enum TqvWTTreeWorktimestampPairsColumn : quint8 {
    wtwtspDate, wtwtspFromTime, wtwtspTillTime, wtwtspDuration, wtwtspStampMode, wtwtspManualEntry,
    wtwtspUsername, wtwtspWorkplace, wtwtspComment, wtwtspStampDevice
};
KL_DECLARE_ENUM_COUNT(TqvWTTreeWorktimestampPairsColumn, wtwtspStampDevice)
using TqvWTTreeWorktimestampPairsColumns = TEnumSet<TqvWTTreeWorktimestampPairsColumn>;

enum TqvWTTreeWorktimestampPairsOptionExt : quint8 {
    wtoewtspShowFilterStatus, wtoewtspShowDateFilter, wtoewtspShowDateFilterUserdefined, wtoewtspShowGroupBy,
    wtoewtspShowButtonToday, wtoewtspDisplayTimesDecimal, wtoewtspShowOptions, wtoewtspEmptyWhenNoUserFilter
};
KL_DECLARE_ENUM_COUNT(TqvWTTreeWorktimestampPairsOptionExt, wtoewtspEmptyWhenNoUserFilter)
using TqvWTTreeWorktimestampPairsOptionsExt = TEnumSet<TqvWTTreeWorktimestampPairsOptionExt>;

enum TqvWTTreeWorktimestampPairsFilterStatus : quint8 { wtfswtspAll };

enum TqvWTTreeWorktimestampPairsPopupmenuCommand : quint8 {
    pmcwtspNew, pmcwtspNewBreak, pmcwtspFinalizeTimestamp, pmcwtspNewFromTime, pmcwtspNewTillTime, pmcwtspEdit,
    pmcwtspDelete, pmcwtspPrint, pmcwtspRefresh, pmcwtspCollapseAll, pmcwtspExpandAll, pmcwtspExportToExcel,
    pmcwtspOpenUser, pmcwtspSetWorkplace, pmcwtspRecalcDayTotal, pmcwtspGotoToday, pmcwtspFilterStatusOpenPopupmenu,
    pmcwtspOptionsOpenPopupmenu, pmcwtspOptionsDisplayTimesDecimalToggle, pmcwtspGroupByOpenPopupmenu,
    pmcwtspGroupByNone, pmcwtspGroupByDate, pmcwtspGroupByUser, pmcwtspGroupByWeek, pmcwtspGroupByMonth,
    pmcwtspGroupByYear, pmcwtspGroupByWorkplace, pmcwtspFilterDateOpenPopupmenu, pmcwtspFilterDateAll,
    pmcwtspFilterDateToday, pmcwtspFilterDateYesterday, pmcwtspFilterDateThisWeek, pmcwtspFilterDateLastWeek,
    pmcwtspFilterDateThisMonth, pmcwtspFilterDateLastMonth, pmcwtspFilterDateThisYear, pmcwtspFilterDateLastYear,
    pmcwtspFilterDateUserdefined
};
KL_DECLARE_ENUM_COUNT(TqvWTTreeWorktimestampPairsPopupmenuCommand, pmcwtspFilterDateUserdefined)
using TqvWTTreeWorktimestampPairsPopupmenuCommands = TEnumSet<TqvWTTreeWorktimestampPairsPopupmenuCommand>;

} // namespace kl
