/*
 * Gives each command of the project tree a fixed number and a set type that holds any selection of
 * them. No enumerator has an explicit value, so its position in the list is its number. The count
 * is taken from the last enumerator, and the set's size follows from the count. Two compile-time
 * checks hold both to the expected values, and the two toolbar tags come from the tree base.
 */
#pragma once
// The commands of the project tree, numbered as their menu items and toolbar
// buttons carry them (the ordinal is the tag; a set of them is 17 bytes).

#include "enumset.h"
#include "klincludes.h"

namespace kl {

// Numbers run from 0 for pmcprNew to 131 for pmcprNewOpenPopupMenu, well within a quint8.
// Inserting or moving an entry renumbers everything behind it, and with it the tags and the bits
// of a set.
enum TqvKLTreeProjectsPopupmenuCommand : quint8 {
    pmcprNew, pmcprEdit, pmcprDelete, pmcprPrint, pmcprExportToExcel, pmcprPrintProject, pmcprPrintClient,
    pmcprRefresh, pmcprNewProjectItem, pmcprNewProjectItemFromCatalog, pmcprManualEntry, pmcprNewNote,
    pmcprNewDocument, pmcprNewTodo, pmcprNewHistory, pmcprAssignUser, pmcprAssignClient, pmcprInvoiceProject,
    pmcprClientWriteInvoice, pmcprQuoteProject, pmcprEditClient, pmcprEditUser, pmcprDeleteClient, pmcprDeleteUser,
    pmcprUnDeleteUser, pmcprCollapseAll, pmcprExpandAll, pmcprReminderAdd, pmcprStartProjectOpenPopupMenu,
    pmcprStartProject, pmcprQuickstartProject, pmcprStartProjectRetroactively, pmcprStartProjectWithComment,
    pmcprStopProject, pmcprCancelTimestamp, pmcprMoveTimestamp, pmcprShortenTimestamp, pmcprSplittTimestamp,
    pmcprSetHotKeyShortcut, pmcprMoveUp, pmcprMoveDown, pmcprSetProjectState, pmcprSetProjectStateRunning,
    pmcprSetProjectStatePaused, pmcprSetProjectStateCancled, pmcprSetProjectStateFinished,
    pmcprSetProjectStateInactive, pmcprSetProjectStateAccounted, pmcprSetProjectStateToBeAccounted,
    pmcprSetProjectStateNotStarted, pmcprSetProjectStateUserDef1, pmcprSetProjectStateUserDef2,
    // The ten user-defined states follow one another without a gap, so number n lies n - 1 after
    // the first; keep them together.
    pmcprSetProjectStateUserDef3, pmcprSetProjectStateUserDef4, pmcprSetProjectStateUserDef5,
    pmcprSetProjectStateUserDef6, pmcprSetProjectStateUserDef7, pmcprSetProjectStateUserDef8,
    pmcprSetProjectStateUserDef9, pmcprSetProjectStateUserDef10, pmcprSetComment, pmcprSetProgress,
    pmcprSetStartDate, pmcprSetEndDate, pmcprSetMinutesEstimatedFromTodos, pmcprSetMinutesEstimated,
    pmcprSetProjecttype, pmcprSetUserInCharge, pmcprSetPricePerBillingUnit, pmcprSetBillingUnit, pmcprSetFlatrate,
    pmcprSetPriority, pmcprSetProjectnumber, pmcprSetProjectnumberToMP, pmcprSetArchived, pmcprSetSubprojectOrder,
    pmcprSetAccountmode, pmcprSetSubprojectOrderAlphabetical, pmcprSetColor, pmcprSetEscalationState,
    pmcprSetSecurityLevel, pmcprSetMaincontact, pmcprSetMainWorkgroup, pmcprSetPricetable, pmcprSetPricegroup,
    pmcprSetUserdef, pmcprProjectDuplicate, pmcprRecalcMinutesNeeded, pmcprSendStatusReportByEmail, pmcprSendEmail,
    pmcprMasterUserSetFromSelected, pmcprMasterClientSetFromSelected, pmcprMasterParentProjectSetFromSelected,
    pmcprFilterRecordLimitOpenPopupMenu, pmcprFilterSetRecordLimit, pmcprShowChartTime, pmcprShowChartOff,
    pmcprShowChartLegendToogle, pmcprShowChart3DToogle, pmcprShowChartOpenPopupmenu, pmcprFilterStatusOpenPopupmenu,
    pmcprFilterProjecttype, pmcprFilterProjectstate, pmcprFilterPriority, pmcprFilterAccountmode,
    pmcprFilterPriorityOpenPopupMenu, pmcprFilterProjecttypeOpenPopupMenu, pmcprFilterAccountmodeOpenPopupMenu,
    pmcprFilterSecuritylevel, pmcprFilterLastTimestampOpenPopupMenu, pmcprFilterLastTimestamp, pmcprGroupByNone,
    pmcprGroupByClientAndParentProject, pmcprGroupByProjecttype, pmcprGroupByUserInCharge, pmcprGroupByUser,
    pmcprGroupByStatus, pmcprGroupByProgress, pmcprGroupByProgressTarget, pmcprGroupByStartDate, pmcprGroupByEndDate,
    pmcprGroupByPriority, pmcprGroupByAccountmode, pmcprGroupBySecuritylevel, pmcprGroupByWorkgroup,
    pmcprGroupByEscalationstate, pmcprGroupByPricetable, pmcprGroupByUserdef, pmcprGroupByOpenPopupmenu,
    pmcprNewMainProject, pmcprNewSubProject, pmcprNewOpenPopupMenu
};
// Names the last enumerator. A command appended behind it must be named here instead, or it is
// left out of the count.
KL_DECLARE_ENUM_COUNT(TqvKLTreeProjectsPopupmenuCommand, pmcprNewOpenPopupMenu)
using TqvKLTreeProjectsPopupmenuCommands = TEnumSet<TqvKLTreeProjectsPopupmenuCommand>;

// Stops the build when the count changes. Two entries that swap places leave it at 132 and pass
// unnoticed.
static_assert(EnumCount<TqvKLTreeProjectsPopupmenuCommand> == 132);
// One bit per command: 16 bytes hold 128, and the remaining 4 need a seventeenth. Up to 136
// commands would fit the same size.
static_assert(TqvKLTreeProjectsPopupmenuCommands::ByteCount == 17);

// The toolbar's two buttons of the tree base (klincludes.h).
inline constexpr int kProjectsViewsButtonTag = kKLTreeViewsButtonTag;
// As aliases, both tags follow any change made in the base.
inline constexpr int kProjectsVisibilityButtonTag = kKLTreeVisibilityButtonTag;

} // namespace kl
