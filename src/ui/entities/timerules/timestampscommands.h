/*
 * Numbers the commands from 0 upwards and declares the set type over them. The dispatcher does
 * arithmetic on these numbers: it turns a group-by or date command into a table index and a state
 * command into the state to store. The order inside those runs is therefore as binding as the
 * numbers themselves.
 */
#pragma once
// The commands of the time-entry list, numbered as their menu items and
// toolbar buttons carry them (stored as one byte).

#include "enumset.h"

namespace kl {

// With quint8 as base there is room for 256 commands. A name inserted in the middle shifts the
// numbers after it, and with them what an already stored byte means.
enum TqvKLTreeTimestampsPopupmenuCommand : quint8 {
    pmctsNew, pmctsEdit, pmctsDelete, pmctsPrint, pmctsRefresh, pmctsGroupByUser, pmctsGroupByTicketnumber,
    // From pmctsGroupByNone to pmctsGroupByWorkprocess the order has to match kGroupByOfCommand,
    // entry by entry.
    pmctsGroupByNone, pmctsGroupByComment, pmctsGroupByProject, pmctsGroupByParentProject, pmctsGroupByDate,
    pmctsGroupByWeek, pmctsGroupByMonth, pmctsGroupByYear, pmctsGroupByTodo, pmctsGroupByLocation,
    pmctsGroupByActivity, pmctsGroupByPricegroup, pmctsGroupByProjecttype, pmctsGroupByInvoiceItem,
    pmctsGroupByProjectItem, pmctsGroupByClient, pmctsGroupByTimestampState, pmctsGroupByWorkarea,
    // The three pmctsSetState commands follow the states 0, 1 and 2; the state is the distance
    // from pmctsSetStateAccountNormal.
    pmctsGroupByWorkprocess, pmctsSetStateAccountNormal, pmctsSetStateDontAccount, pmctsSetStateIsAccounted,
    pmctsSetLocationDirect, pmctsSetLocation, pmctsSetPricegroup, pmctsSetActivity, pmctsFilterShowAll,
    // From pmctsFilterDateAll to pmctsFilterDateLastYear the order has to match
    // kFilterDateOfCommand.
    pmctsFilterNotAccounted, pmctsFilterAccounted, pmctsFilterNotToBeAccounted, pmctsFilterDateAll,
    pmctsFilterDateToday, pmctsFilterDateYesterday, pmctsFilterDateThisWeek, pmctsFilterDateLastWeek,
    pmctsFilterDateThisMonth, pmctsFilterDateLastMonth, pmctsFilterDateThisYear, pmctsFilterDateLastYear,
    pmctsFilterDateUserdefined, pmctsFilterDateUserdefinedDialog, pmctsFilterAccountmodeOpenPopupMenu,
    pmctsFilterAccountmode, pmctsFilterBookingArchiveOpenPopupMenu, pmctsFilterBookingArchive,
    pmctsFilterProjecttypeOpenPopupMenu, pmctsFilterProjecttype, pmctsFilterRecordLimitOpenPopupMenu,
    pmctsFilterSetRecordLimit, pmctsCollapseAll, pmctsExpandAll, pmctsReminderAdd, pmctsMarkFullEntryOn,
    pmctsMarkFullEntryOff, pmctsShowDateOnlyOn, pmctsShowDateOnlyOff, pmctsShowLocationOnMap,
    pmctsDuplicateWholeDay, pmctsDuplicate, pmctsStartProject, pmctsStartProjectRetroactively,
    pmctsStartProjectWithComment, pmctsStopProject, pmctsCancelTimestamp, pmctsMoveTimestamp, pmctsShortenTimestamp,
    pmctsTimestampSplit, pmctsTimestampJoin, pmctsTimestampEnd, pmctsShowChartTime, pmctsShowChartMoney,
    pmctsShowChartOff, pmctsShowChartLegendToogle, pmctsShowChart3DToogle, pmctsShowChartOpenPopupmenu,
    pmctsOptionsOpenPopupmenu, pmctsOptionsShowClientNumbersToggle, pmctsOptionsShowProjectNumbersToggle,
    pmctsOptionsShowPersNumbersToggle, pmctsOptionsDisplayTimesDecimalToggle, pmctsOptionsShowRowTotalToggle,
    pmctsOptionsShowCalendarToggle, pmctsOptionsShowTicketPanelToggle, pmctsMultilineOff, pmctsMultilineOn,
    pmctsGroupByOpenPopupmenu, pmctsFilterStatusOpenPopupmenu, pmctsFilterDateOpenPopupmenu,
    pmctsFilterVisibilityOpenPopupmenu, pmctsRoundModeNone, pmctsRoundModeTimestamp, pmctsRoundModeToggle,
    pmctsExportToExcel, pmctsInvoice, pmctsGroupByUserOn, pmctsGroupByUserOff, pmctsGroupByTicketnumberOn,
    pmctsGroupByTicketnumberOff, pmctsMoveToOtherUser, pmctsCopyToClipboard, pmctsEditProject, pmctsEditTodo,
    pmctsEditProjectitem, pmctsEditInvoiceitem, pmctsEditClient, pmctsEditUser
};
// Names the last enumerator; a command appended after pmctsEditUser has to take its place here.
KL_DECLARE_ENUM_COUNT(TqvKLTreeTimestampsPopupmenuCommand, pmctsEditUser)
using TqvKLTreeTimestampsPopupmenuCommands = TEnumSet<TqvKLTreeTimestampsPopupmenuCommand>;

} // namespace kl
