#pragma once
// Value types shared by the suite outside the work-time domain: one-byte
// enumerations, the kinds of rows of the suite's trees, the filter and option
// sets, the project- and task-state codes and the progress and tree events.

#include "wtincludes.h"

#include <QString>

#include <functional>

class QObject;

namespace kl {

// ---- Suite values, in declaration order ----

// Commands of the card-reader service, one per operation it can be told to run.
enum TKLWSCommand : quint8 {
    klcrNone, klcrOpenDatabase, klcrCloseDatabase, klcrStart, klcrStop, klcrResetAll,
    klcrResetErrors, klcrResetCommands, klcrAbort, klcrUploadUsers, klcrUploadStampmodes,
    klcrRestartDevice, klcrReconnect, klcrUploadSetup, klcrUploadFirmware, klcrSetClock,
    klcrSwitchLogOn, klcrSwitchLogOff, klcrNetworkscan
};
KL_DECLARE_ENUM_COUNT(TKLWSCommand, klcrNetworkscan)

// VAT rounding of invoices and quotes: per item, on the total.
enum TKLInvoiceRoundMode : quint8 {
    klivrmRoundItems, klivrmRoundTotal
};
KL_DECLARE_ENUM_COUNT(TKLInvoiceRoundMode, klivrmRoundTotal)

// Kind of invoice: standard, first partial, partial, final.
enum TKLInvoicetype : quint8 {
    klivtStandard, klivtFirstPartial, klivtPartial, klivtFinal
};
KL_DECLARE_ENUM_COUNT(TKLInvoicetype, klivtFinal)

// Which applications the application-usage log records: all, white list only,
// all not on the black list.
enum TKLApplogMode : quint8 {
    klalmAll, klalmWhitelistOnly, klalmNotOnBlacklist
};
KL_DECLARE_ENUM_COUNT(TKLApplogMode, klalmNotOnBlacklist)

// Required password complexity: none, low, medium, high.
enum TKLPasswordComplexity : quint8 {
    klpwcNone, klpwcLow, klpwcMedium, klpwcHigh
};
KL_DECLARE_ENUM_COUNT(TKLPasswordComplexity, klpwcHigh)

// Text encoding of the web server: none, standard, web-compatible.
enum TKLEncoding : quint8 {
    klemNone, klemStandard, klemWebcompatible
};
KL_DECLARE_ENUM_COUNT(TKLEncoding, klemWebcompatible)

// Output form of an invoice: print, Swiss QR invoice, GiroCode, XRechnung, ZUGFeRD.
enum TKLInvoiceOutputType : quint8 {
    kliotPrint, kliotSwissInvoice, kliotGiroCode, kliotXRechnung, kliotZugferd
};
KL_DECLARE_ENUM_COUNT(TKLInvoiceOutputType, kliotZugferd)

// XRechnung document kind: commercial invoice, partial invoice.
enum TKLXRechnungtype : quint8 {
    klxrtCommercialInvoice, klxrtPartialInvoice
};
KL_DECLARE_ENUM_COUNT(TKLXRechnungtype, klxrtPartialInvoice)

// XRechnung version: 1.2.2, 2.x, 3.x, ZUGFeRD.
enum TKLXRechnungversion : quint8 {
    klxv1_2_2, klxv2_x, klxv3_x, klxvZugferd
};
KL_DECLARE_ENUM_COUNT(TKLXRechnungversion, klxvZugferd)

// Storage of a document: database, database read-only, link, link on the server,
// hierarchic link on the server, database template, text.
enum TKLDocumentType : quint8 {
    dtDatabase, dtDatabaseReadOnly, dtLink, dtLinkServer, dtLinkServerHierarchic,
    dtDatabaseTemplate, dtText
};
KL_DECLARE_ENUM_COUNT(TKLDocumentType, dtText)

// Check-out state of a document: none, checked in, checked out.
enum TKLDocumentState : quint8 {
    dsNone, dsCheckedIn, dsCheckedOut
};
KL_DECLARE_ENUM_COUNT(TKLDocumentState, dsCheckedOut)

// Backup target: the user's documents folder, a folder, a U3 stick.
enum TBackupMode : quint8 {
    bmEigeneDateien, bmOrdner, bmU3Stick
};
KL_DECLARE_ENUM_COUNT(TBackupMode, bmU3Stick)

// Update kinds the update check reports: new features, bug fixes, beta versions.
enum TCheckUpdateFilter : quint8 {
    ufNewFeatures, ufBugfixes, ufBetaversions
};
KL_DECLARE_ENUM_COUNT(TCheckUpdateFilter, ufBetaversions)

// Where a user may log in: desktop only, no login, mobile only, web only, everywhere.
enum TKLLoginMode : quint8 {
    kllmDesktopOnly, kllmNoLogin, kllmMobileOnly, kllmWebOnly, kllmUniversal
};
KL_DECLARE_ENUM_COUNT(TKLLoginMode, kllmUniversal)

// Login procedure of the database login dialog: automatic, user name and password,
// user name only.
enum TKLLoginModeSystem : quint8 {
    kllmsAutomatic, kllmsUsernameAndPassword, kllmsUsernameOnly
};
KL_DECLARE_ENUM_COUNT(TKLLoginModeSystem, kllmsUsernameOnly)

// Workgroups: off, several workgroups per user, a single workgroup.
enum TKLWorkgroupMode : quint8 {
    klwmOff, klwmMultiWorkgroup, klwmSingleworkgroup
};
KL_DECLARE_ENUM_COUNT(TKLWorkgroupMode, klwmSingleworkgroup)

// Project types global or per workgroup.
enum TKLProjecttypeMode : quint8 {
    klptmGlobal, klptmWorkgroup
};
KL_DECLARE_ENUM_COUNT(TKLProjecttypeMode, klptmWorkgroup)

// Punch-clock window on top: no, always, always while no project runs.
enum TKLPunchClockOnTopMode : quint8 {
    klotmNo, klotmAlwaysOnTop, klotmAlwaysOnTopWhenNoProjectRunning
};
KL_DECLARE_ENUM_COUNT(TKLPunchClockOnTopMode, klotmAlwaysOnTopWhenNoProjectRunning)

// Group of a text phrase, one per kind of text it is offered in.
enum KLTextphraseGroupID : quint8 {
    kltpGeneral, kltpTodo, kltpHistory, kltpTimestamp, kltpProject, kltpNotes, kltpEmail,
    kltpProjectitems, kltpInvoice, kltpReminder, kltpInvoiceReminder, kltpQuote,
    kltpInvoiceItems, kltpQuoteItems, kltpInvoiceItemsComment, kltpQuoteItemsComment
};
KL_DECLARE_ENUM_COUNT(KLTextphraseGroupID, kltpQuoteItemsComment)

// Rounding of booked minutes for pricing. Six minutes was added last, so it has
// the highest ordinal (8) although it is not the coarsest step.
enum TKLRoundMinutesMode : quint8 {
    rmmOff, rmmBillingPeriod, rmm5min, rmm10min, rmm15min, rmm30min, rmm45min, rmm60min, rmm6min
};
KL_DECLARE_ENUM_COUNT(TKLRoundMinutesMode, rmm6min)

// Phase reported by a progress event: before the first item, while items are
// processed, at the end.
enum TqvKLReadProgress : quint8 {
    rpStart, rpProgress, rpFinished
};
KL_DECLARE_ENUM_COUNT(TqvKLReadProgress, rpFinished)

// Kind of a long tree operation reported by a progress event: read, delete, move.
enum TqvKLProgressType : quint8 {
    klptRead, klptDelete, klptMove
};
KL_DECLARE_ENUM_COUNT(TqvKLProgressType, klptMove)

// Priority of a task or project, highest first.
enum TKLPriority : quint8 {
    klpriASAP, klpriHighest, klpriHigh, klpriNormal, klpriLower, klpriLowest
};
KL_DECLARE_ENUM_COUNT(TKLPriority, klpriLowest)

// Escalation of a project: unknown, in plan, out of plan, critical, measures taken.
enum TKLEscalationstate : quint8 {
    klesUnknown, klesInPlan, klesOutOfPlan, klesCritically, klesMeasuresAreTaken
};
KL_DECLARE_ENUM_COUNT(TKLEscalationstate, klesMeasuresAreTaken)

// Billing mode of a project: none, internal only, internal and external.
enum TKLAccountMode : quint8 {
    klamNone, klamInternalOnly, klamInternalAndExternal
};
KL_DECLARE_ENUM_COUNT(TKLAccountMode, klamInternalAndExternal)

// Billing state of a time entry: account normally, do not account, accounted.
enum TKLTimeStampState : quint8 {
    kltssAccountNormal, kltssDontAccount, kltssIsAccounted
};
KL_DECLARE_ENUM_COUNT(TKLTimeStampState, kltssIsAccounted)

// Format of a task text: rich-text native format, RTF, plain text, HTML.
enum TqvKLTreeTodoTextFormat : quint8 {
    kltdtfRVF, kltdtfRTF, kltdtfText, kltdtfHtml
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeTodoTextFormat, kltdtfHtml)

// Kind of task: task, ticket, reminder, appointment.
enum TKLTodotype : quint8 {
    kltdtyTask, kltdtyTicket, kltdtyReminder, kltdtyAppointment
};
KL_DECLARE_ENUM_COUNT(TKLTodotype, kltdtyAppointment)

// Billing-mode filter of the time, project and reporting trees.
enum TFilterAccountmodes : quint8 {
    klfamAll, klfamNone, klfamInternalOnly, klfamInternalAndExternal,
    klfamInternalOnlyAndInternalExternal
};
KL_DECLARE_ENUM_COUNT(TFilterAccountmodes, klfamInternalOnlyAndInternalExternal)

// Booking-archive filter: all, only archived, only not archived.
enum TFilterBookingArchive : quint8 {
    klfbaAll, klfbaOnlyWhenArchived, klfbaOnlyWhenNotArchived
};
KL_DECLARE_ENUM_COUNT(TFilterBookingArchive, klfbaOnlyWhenNotArchived)

// Field searched in the contact trees.
enum TqvKLTreeContactsSearchfield : quint8 {
    klsfctClientname, klsfctContactname, klsfctStreet, klsfctCity, klsfctZip, klsfctState,
    klsfctCountry, klsfctPhone, klsfctEmail, klsfctUserdef, klsfctClientId
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeContactsSearchfield, klsfctClientId)

// Field searched in the project, time and reporting trees.
enum TqvKLTreeProjectsSearchfield : quint8 {
    klsfprClientname, klsfprProjectname, klsfprDescription, klsfprUserdef, klsfprProjectnumber,
    klsfprProjectnameAndNumber
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeProjectsSearchfield, klsfprProjectnameAndNumber)

// What the chart of a tree shows: times, money, nothing.
enum TKLChartMode : quint8 {
    klcmShowTimes, klcmShowMoney, klcmNone
};
KL_DECLARE_ENUM_COUNT(TKLChartMode, klcmNone)

// Owner of the notes shown: all, client, project, task.
enum TqvKLTreeNotesObject : quint8 {
    klobjAll, klobjClient, klobjProject, klobjTodo
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeNotesObject, klobjTodo)

// What an imported Outlook e-mail becomes: document, task.
enum TKLOutlookImportType : quint8 {
    klolitDocument, klolitTodo
};
KL_DECLARE_ENUM_COUNT(TKLOutlookImportType, klolitTodo)

// How an imported e-mail is assigned: to a chosen project, automatically to a
// client or a project, not at all.
enum TKLOutlookAssignMode : quint8 {
    klolamProject, klolamAutomaticClient, klolamAutomaticProject, klolamNone
};
KL_DECLARE_ENUM_COUNT(TKLOutlookAssignMode, klolamNone)

// Action of the quick start of a time entry.
enum TKLQuickStartAction : quint8 {
    klqsNone, klqsOpenMenu, klqsQueryProjectname, klqsMoveProjectToClient,
    klqsMoveTimestampToProject
};
KL_DECLARE_ENUM_COUNT(TKLQuickStartAction, klqsMoveTimestampToProject)

// What happens to a running project on stand-by or shut-down: nothing, pause, stop.
enum TKLStandByAction : quint8 {
    klsbaNothingm, klsbaPauseProject, klsbaStopProject
};
KL_DECLARE_ENUM_COUNT(TKLStandByAction, klsbaStopProject)

// Which project views are refreshed: none, the user's, all users'.
enum TKLProjectRefreshMode : quint8 {
    prmNone, prmUser, prmAllUsers
};
KL_DECLARE_ENUM_COUNT(TKLProjectRefreshMode, prmAllUsers)

// Where an automatic comment is placed: nowhere, at start, at stop.
enum TKLAutoCommentPos : quint8 {
    acpNone, acpStart, acpStop
};
KL_DECLARE_ENUM_COUNT(TKLAutoCommentPos, acpStop)

// Export target of a list: CSV, XML, Excel, clipboard.
enum TKLExportmode : quint8 {
    exCSV, exXML, exExcel, exClipboard
};
KL_DECLARE_ENUM_COUNT(TKLExportmode, exClipboard)

// Rounding applied in time trees: none, the time entry, the external price.
enum TKLRoundTimestampMode : quint8 {
    rtsmNone, rtsmTimestamp, rtsmPriceExtern
};
KL_DECLARE_ENUM_COUNT(TKLRoundTimestampMode, rtsmPriceExtern)

// Sum-up modes of the time-entry evaluation (its "SumUpMode"; the item lists'
// "OpenTimesSumUpMode"): the key by which entries become one row.
enum TqvKLTreeReportingSumUpMode : quint8 {
    klsurpClient, klsurpMainProject, klsurpProject, klsurpTodo, klsurpProjecttype, klsurpDailySum, klsurpWeek,
    klsurpMonth, klsurpYear, klsurpUser, klsurpAccountmode, klsurpTimestampstate, klsurpWorkgroup,
    klsurpActivity, klsurpPricegroup, klsurpLocation, klsurpWorkarea, klsurpWorkprocess
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeReportingSumUpMode, klsurpWorkprocess)

// When a history entry is asked for on starting and stopping a project.
enum TKLProjectHistoryMode : quint8 {
    hmNone, hmDialogOnStart, hmDialogOnStop, hmDialogOnStartStop, hmTextOnStart, hmTextOnStop,
    hmUser
};
KL_DECLARE_ENUM_COUNT(TKLProjectHistoryMode, hmUser)

// When the comment of a time entry is asked for on starting and stopping a project.
enum TKLProjectTimestampMode : quint8 {
    tmNone, tmDialogOnStart, tmDialogOnStop, tmDialogOnStartStop, tmTextOnStart, tmTextOnStop,
    tmUser
};
KL_DECLARE_ENUM_COUNT(TKLProjectTimestampMode, tmUser)

// Source of the price of a booking.
enum TKLGetPriceFromMode : quint8 {
    gpmProject, gpmMainProject, gpmUser, gpmBookingArchive, gpmPricetable,
    gpmPricetablePricePerDay
};
KL_DECLARE_ENUM_COUNT(TKLGetPriceFromMode, gpmPricetablePricePerDay)

// Which rows a list shows. klvmNotInitialized marks a visibility not set yet; it
// is not a way of filtering.
enum TqvKLVisibilityMode : quint8 {
    klvmOwn, klvmWorkgroup, klvmAll, klvmInChargeOfProject, klvmInChargeOfWorkgroup,
    klvmInChargeOfEmployee, klvmNotInitialized
};
KL_DECLARE_ENUM_COUNT(TqvKLVisibilityMode, klvmNotInitialized)

// The tags of the two toolbar buttons every list tree places: its view
// configurations and its record visibility; and of the help button a list
// may place (the base runs all three).
constexpr int kKLTreeViewsButtonTag = 200;
constexpr int kKLTreeVisibilityButtonTag = 300;
constexpr int kKLTreeHelpButtonTag = 304;

// The kinds of the buttons in a list tree's toolbar table.
enum class TKLTreeButtonKind : quint8 {
    Button,          // a plain button
    Check,           // a button that stays pressed
    DropDown,        // a button with a menu
    DropDownChecks,  // a menu whose items show check marks
    Separator,       // a named separator, shown when one of its tags is
};

// Masters an entity tree may ignore when it reads.
enum TqvKLTreeIgnoreMasterItem : quint8 { klimClient, klimProject, klimUser };
KL_DECLARE_ENUM_COUNT(TqvKLTreeIgnoreMasterItem, klimUser)
using TqvKLTreeIgnoreMaster = TEnumSet<TqvKLTreeIgnoreMasterItem>;

// State of a project item: planned, executed, expense only.
enum TqvKLProjectItemsState : quint8 {
    klisPlanned, klisExecuted, klisExpenseOnly
};
KL_DECLARE_ENUM_COUNT(TqvKLProjectItemsState, klisExpenseOnly)

// Kind of an invoice or quote line.
enum TKLInvoiceItemType : quint8 {
    kliiElementInvoiceitem, kliiElementSeperator, kliiElementTitle, kliiElementText,
    kliiElementSubTotal, kliiElementPageBreak, kliiElementPartialPayment
};
KL_DECLARE_ENUM_COUNT(TKLInvoiceItemType, kliiElementPartialPayment)

// Options of the data-bound tree base class; held as the set TqvKLTreeOptions.
enum TqvKLTreeOption : quint8 {
    klopCreateHeaderPopupmenu, klopCreatePopupmenu, klopCreatePopupmenuToolbarConfig,
    klopCreateToolbar, klopUseContextPopupmenu, klopActionDisabledNew, klopActionDisabledEdit,
    klopActionDisabledDelete, klopActionDisabledPrint, klopActionDisabledCollapse,
    klopDisableRefreshWithF5, klopActionDisabledExport, klopDisableEditOnKeyPress,
    klopCheckboxSupport, klopHotSupport, klopCreatePresetConfigs, klopAlternatingColors,
    klopAutoSizeSingleColumn, klopCanBlinkIcon, klopAllowEmptySelection, klopShowProgressCircle,
    klopShowButtonRefresh, klopShowButtonHelp, klopShowFilterVisibility,
    klopShowPopupMenuItemSearchField, klopRecurseCheckstate, klopDontSelectNodeAfterRead,
    klopCanNotToggleColumns
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeOption, klopCanNotToggleColumns)

// ---- Kinds of rows of the suite's trees; the entity row is always 0 ----

// Row kinds of TSyncClientRec (TqvKLTreeSyncClients).
enum TKLSyncClientNodeType : quint8 {
    ntscSyncClient, ntscUser, ntscSyncRun
};
KL_DECLARE_ENUM_COUNT(TKLSyncClientNodeType, ntscSyncRun)

// Row kinds of TUsergroupRec (TqvKLTreeUsergroups).
enum TKLUsergroupNodeType : quint8 {
    ntugUsergroup, ntugUser, ntugUserright, ntugRightsgroup
};
KL_DECLARE_ENUM_COUNT(TKLUsergroupNodeType, ntugRightsgroup)

// Row kinds of TWorkgroupRec (TqvKLTreeWorkgroups).
enum TKLWorkgroupNodeType : quint8 {
    ntwgWorkgroup, ntwgUser, ntwgProject, ntwgClient, ntwgAllWorkgroups, ntwgProjecttype
};
KL_DECLARE_ENUM_COUNT(TKLWorkgroupNodeType, ntwgProjecttype)

// Row kinds of TTextphraseRec (TqvKLTreeTextphrases).
enum TKLTextphraseNodeType : quint8 {
    nttpTextphrase, nttpGroup
};
KL_DECLARE_ENUM_COUNT(TKLTextphraseNodeType, nttpGroup)

// Row kinds of TTodoRec (TqvKLTreeTodo).
enum TKLTodoNodeType : quint8 {
    nttdTodo, nttdUser, nttdCreator, nttdProject, nttdDate, nttdPriority, nttdTaskstate,
    nttdTaskstateComment, nttdCategory, nttdFooter, nttdTodogroup, nttdClient, nttdIncharge,
    nttdMastergroup
};
KL_DECLARE_ENUM_COUNT(TKLTodoNodeType, nttdMastergroup)

// Row kinds of THistoryRec (TqvKLTreeHistory).
enum TKLHistoryNodeType : quint8 {
    nthHistory, nthUser, nthProjekt, nthDate
};
KL_DECLARE_ENUM_COUNT(TKLHistoryNodeType, nthDate)

// Row kinds of TTimestampRec (TqvKLTreeTimestampsBase).
enum TKLTimestampNodeType : quint8 {
    nttsTimestamp, nttsUser, nttsClient, nttsProjekt, nttsTeilprojekt, nttsDate,
    nttsTimestampTotal, nttsComment, nttsTodo, nttsLocation, nttsProjectItem, nttsInvoiceItem,
    nttsActivity, nttsPricegroup, nttsTimestampState, nttsProjecttype, nttsTicketnumber,
    nttsWorkarea, nttsWorkprocess
};
KL_DECLARE_ENUM_COUNT(TKLTimestampNodeType, nttsWorkprocess)

// Row kinds of TProjectItemRec (TqvKLTreeProjectItems).
enum TKLProjectItemNodeType : quint8 {
    ntpiProjectItem, ntpiMasterGroup, ntpiUser, ntpiClient, ntpiProject, ntpiCategory,
    ntpiTimestampTotal, ntpiTimestampGrandTotal, ntpiFooter, ntpiCurrency
};
KL_DECLARE_ENUM_COUNT(TKLProjectItemNodeType, ntpiCurrency)

// Row kinds of TCatalogItemRec (TqvKLTreeCatalogItems).
enum TKLCatalogItemNodeType : quint8 {
    ntciCatalogItem, ntciMasterGroup, ntciClient, ntciProject, ntciCategory, ntciCurrency
};
KL_DECLARE_ENUM_COUNT(TKLCatalogItemNodeType, ntciCurrency)

// Row kinds of TDocumentRec (TqvKLTreeDocuments).
enum TKLDocumentNodeType : quint8 {
    ntdDocumentFolder, ntdDocument, ntdClient, ntdSecuritylevel, ntdProject, ntdCreator, ntdTodo
};
KL_DECLARE_ENUM_COUNT(TKLDocumentNodeType, ntdTodo)

// Row kinds of TNoteRec (TqvKLTreeNotes).
enum TKLNoteNodeType : quint8 {
    ntnNote, ntnCreator, ntnContactname, ntnDate, ntnClient, ntnProject, ntnTodo, ntnCategory,
    ntnMonth
};
KL_DECLARE_ENUM_COUNT(TKLNoteNodeType, ntnMonth)

// Row kinds of TClientRec (TqvKLTreeClients).
enum TKLClientNodeType : quint8 {
    ntclClient, ntclMastergroup, ntclAllClients
};
KL_DECLARE_ENUM_COUNT(TKLClientNodeType, ntclAllClients)

// Row kinds of TCTILogRec (TqvKLTreeCTILog).
enum TKLCTILogNodeType : quint8 {
    ntctiCall, ntctiClient, ntctiUser, ntctiContact, ntctiMastergroup
};
KL_DECLARE_ENUM_COUNT(TKLCTILogNodeType, ntctiMastergroup)

// Row kinds of TPricetableDayRec (TqvKLTreePricetableDays).
// A single kind (always 0), still one byte in the record.
enum TKLPricetableDayNodeType : quint8 {
    ntptdDay
};
KL_DECLARE_ENUM_COUNT(TKLPricetableDayNodeType, ntptdDay)

// Row kinds of TPricegroupRateRec (TqvKLTreePricegroupRates).
// A single kind (always 0), still one byte in the record.
enum TKLPricegroupRateNodeType : quint8 {
    ntpgrPricegroupRate
};
KL_DECLARE_ENUM_COUNT(TKLPricegroupRateNodeType, ntpgrPricegroupRate)

// Row kinds of TInvoiceRec (TqvKLTreeInvoices).
enum TKLInvoiceNodeType : quint8 {
    ntivInvoice, ntivMastergroup, ntivFooter, ntivClient, ntivProject, ntivPredecessorInvoice,
    ntivTemplate
};
KL_DECLARE_ENUM_COUNT(TKLInvoiceNodeType, ntivTemplate)

// Row kinds of TQuoteRec (TqvKLTreeQuotes).
enum TKLQuoteNodeType : quint8 {
    ntqQuote, ntqMastergroup, ntqFooter, ntqClient, ntqProject, ntqTemplate
};
KL_DECLARE_ENUM_COUNT(TKLQuoteNodeType, ntqTemplate)

// Row kinds of TQuoteItemRec (TqvKLTreeQuoteItems).
enum TKLQuoteItemNodeType : quint8 {
    ntqiQuote, ntqiMastergroup, ntqiFooter, ntqiFooterTotal, ntqiClient, ntqiQuoteItem,
    ntqiCategory, ntqiTotalDiscount, ntqiTotalVAT, ntqiTotalDiscountSum, ntqiQuoteItemComment,
    ntqiSkonto
};
KL_DECLARE_ENUM_COUNT(TKLQuoteItemNodeType, ntqiSkonto)

// Row kinds of TInvoiceItemRec (TqvKLTreeInvoiceItems).
enum TKLInvoiceItemNodeType : quint8 {
    ntiiInvoice, ntiiMastergroup, ntiiFooter, ntiiFooterTotal, ntiiClient, ntiiInvoiceItem,
    ntiiCategory, ntiiTimestampGrandTotal, ntiiTimestampTotal, ntiiTotalDiscount, ntiiTotalVAT,
    ntiiTotalDiscountSum, ntiiInvoiceItemComment, ntiiSkonto, ntiiPrepaid, ntiiPartialPayment
};
KL_DECLARE_ENUM_COUNT(TKLInvoiceItemNodeType, ntiiPartialPayment)

// Row kinds of TProjectRec (TqvKLTreeProjects).
enum TProjectNodeType : quint8 {
    ntProject, ntSubProject, ntMainProject, ntUser, ntClient, ntProjectTotal, ntMasterGroup
};
KL_DECLARE_ENUM_COUNT(TProjectNodeType, ntMasterGroup)

// Row kinds of TContactRec (TqvKLTreeContactDetails).
enum TKLContactNodeType : quint8 {
    ntcClient, ntcContactType, ntcName, ntcAddress, ntcPhone, ntcFax, ntcEmail, ntcWeb, ntcInfo,
    ntcItem, ntcBirthday, ntcClientnameAddress, ntcMasterGroup
};
KL_DECLARE_ENUM_COUNT(TKLContactNodeType, ntcMasterGroup)

// Row kinds of TContactListRec (TqvKLTreeContactList).
enum TKLContactListNodeType : quint8 {
    ntctContact, ntctMasterGroup, ntctClient
};
KL_DECLARE_ENUM_COUNT(TKLContactListNodeType, ntctClient)

// Row kinds of TUserRec (TqvKLTreeUsers).
enum TKLUserNodeType : quint8 {
    ntuUser, ntuWorkgroup, ntuUsergroup, ntuMastergroup, ntuAllUsers
};
KL_DECLARE_ENUM_COUNT(TKLUserNodeType, ntuAllUsers)

// Row kinds of TUserProjectRec (TqvKLTreeUserProjects).
enum TKLUserProjectNodeType : quint8 {
    ntupUserProject, ntupProject
};
KL_DECLARE_ENUM_COUNT(TKLUserProjectNodeType, ntupProject)

// Row kinds of TReportItemRec (TqvKLTreeReporting).
enum TReportItemNodeType : quint8 {
    ntrpReportItem, ntrpFooter, ntrpMasterGroup, ntrpClient, ntrpProject, ntrpSubProject,
    ntrpMainProject, ntrpTodo, ntrpUser, ntrpProjecttype, ntrpCurrency, ntrpWorkgroup,
    ntrpActivity, ntrpPricegroup, ntrpIncharge, ntrpLocation, ntrpWorkarea, ntrpWorkprocess
};
KL_DECLARE_ENUM_COUNT(TReportItemNodeType, ntrpWorkprocess)

// Row kinds of TReportItemAnalyticsRec (TqvKLTreeReportingAnalytics).
enum TReportItemAnalyticsNodeType : quint8 {
    ntrpaReportItem, ntrpaFooter, ntrpaMasterGroup, ntrpaUser, ntrpaClient, ntrpaProject,
    ntrpaSubProject, ntrpaMainProject, ntrpaWorkgroup, ntrpaActivity, ntrpaPricegroup,
    ntrpaWorkarea, ntrpaWorkprocess
};
KL_DECLARE_ENUM_COUNT(TReportItemAnalyticsNodeType, ntrpaWorkprocess)

// ---- Project- and task-state codes ----
// One-byte state numbers. The built-in ones are below; further numbers are
// user-defined states read from the database (custom project states 100..109).

constexpr quint8 klpsActive = 0;
constexpr quint8 klpsPaused = 1;
constexpr quint8 klpsCancelled = 2;
constexpr quint8 klpsClosed = 3;
constexpr quint8 klpsInactive = 4;
constexpr quint8 klpsBilled = 5;
constexpr quint8 klpsReleased = 6;
// Entries of the project-state filter, not states of a project.
constexpr quint8 klpsFilterAll = 10;
constexpr quint8 klpsFilterArchived = 11;

constexpr quint8 kltskNotStarted = 0;
constexpr quint8 kltskInReview = 1;
constexpr quint8 kltskInProgress = 2;
constexpr quint8 kltskDeferred = 3;
constexpr quint8 kltskWaitingForFeedback = 4;
constexpr quint8 kltskRejected = 5;
constexpr quint8 kltskDone = 6;
constexpr quint8 kltskTesting = 7;
constexpr quint8 kltskTestFailed = 8;
constexpr quint8 kltskTestPassed = 9;
constexpr quint8 kltskProblem = 10;
constexpr quint8 kltskCanBeStarted = 11;
constexpr quint8 kltskRunning = 20;
// Entry of the task-state filter that shows all states, not a state of a task.
constexpr quint8 kltskFilterAll = 30;

// Highest state code the filter sets can hold, plus one.
constexpr int klStateCodeCount = 112;

// ---- Sets ----

// Priorities shown by the task and project trees; empty means all.
using TKLPriorities = TEnumSet<TKLPriority>;
// Project-state codes 0..111 shown by the project and reporting trees (14 bytes).
using TFilterProjectStates = TEnumSet<quint8, klStateCodeCount>;
// Task-state codes 0..111 shown by the task tree (14 bytes).
using TFilterTaskStates = TEnumSet<quint8, klStateCodeCount>;
// Options of the data-bound tree base class.
using TqvKLTreeOptions = TEnumSet<TqvKLTreeOption>;

// ---- Events ----
// A long operation reports rpStart before the first item, rpProgress with the
// running position out of maxcount per item and rpFinished at the end; a
// handler that sets abortreading ends it after the current item.

// Progress of reading rows.
using TOnReadProgressEvent = std::function<void(QObject *Sender, int position, int maxcount,
                                                bool &abortreading, TqvKLReadProgress state)>;
// Progress of a read, delete or move of tree rows.
using TOnProgressEvent =
    std::function<void(QObject *Sender, TqvKLProgressType progresstype, int position, int maxcount,
                       bool &abortreading, TqvKLReadProgress state)>;
// A tree asks its owner about a row: guid_nr is the row's key and may be
// replaced; reread tells the tree whether to read the row again.
using TKLTreeNotifyEvent = std::function<void(QObject *Sender, QString &guid_nr, bool &reread)>;

} // namespace kl
