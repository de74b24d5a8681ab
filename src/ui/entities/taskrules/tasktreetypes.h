#pragma once
// The types of the task list without widgets: the groupings, the predefined
// state filters, the task-pool filter, the search fields, the options, the
// commands with their numbers, the columns (as members of the offered set
// and as header positions), one record of every master, filter, grouping and
// display setting of a list (what the statement is built from) and the view
// settings a user keeps per list. The query, the groups, the settings, the
// enabling and the menus all take these, so each is tested without a window.
//
// The node kinds (nttd...), the priorities (klpri...), the text formats and
// task types, the visibility modes (klvm...) and the base tree options
// (klop...) are the suite's, in klincludes.h; the chart options are the chart
// controls' (chartoptions.h).

#include "chartoptions.h"
#include "enumset.h"
#include "kl_datetime.h"
#include "klincludes.h"
#include "treerecords_projects.h"

#include <QString>
#include <QStringList>

namespace kl {

// ---- rights the task list asks for (keys of the rights catalogue). "Aufgaben
// löschen" is KLRightDeleteTask (taskops.h), "Aufgaben starten"
// KLRightTaskStart (runningentry.h).
inline constexpr char16_t KLRightTodoCreate[] = u"{60A5D410-F7BA-45B9-92F8-344FCA6B6F11}";        // "Aufgaben anlegen"
inline constexpr char16_t KLRightTodoEdit[] = u"{A4567FFD-A97F-45D0-BECC-D43F41DA884F}";          // "Aufgaben bearbeiten"
inline constexpr char16_t KLRightTodoView[] = u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}";          // "Aufgaben ansehen"
inline constexpr char16_t KLRightTodoEditOthers[] = u"{F6A37531-4358-47B8-A39D-5016D23046C8}";    // "Aufgaben anderer Mitarbeiter bearbeiten"
inline constexpr char16_t KLRightTodoDeleteOthers[] = u"{2B0A3D2E-C8D3-4779-87E4-97DED5D02907}";  // "Aufgaben anderer Mitarbeiter löschen"
inline constexpr char16_t KLRightTodoTemplateCreate[] = u"{72A0733D-18DB-4B80-8751-796C6CEC2360}"; // "Aufgabenvorlage anlegen"
inline constexpr char16_t KLRightTodoTemplateEdit[] = u"{95F3F31C-8C05-4EA6-9A2E-F7ED5BD4E063}";   // "Aufgabenvorlage bearbeiten"
inline constexpr char16_t KLRightTodoTemplateDelete[] = u"{1F46ACBC-C965-49E5-BD69-8DD504923B6E}"; // "Aufgabenvorlage löschen"
inline constexpr char16_t KLRightTodoTaskPool[] = u"{052B2DB3-1DF5-46E9-B0A4-433D40F6A1A9}";      // "Aufgaben im allgemeinen Aufgabenpool sehen"
inline constexpr char16_t KLRightTodoReminder[] = u"{ADFE6B6D-580F-4163-9205-0553000B2920}";      // "Erinnerung anlegen"
inline constexpr char16_t KLRightTodoClientView[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";    // "Kunden anzeigen"
inline constexpr char16_t KLRightTodoProjectView[] = u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";   // "Projekt anzeigen"
inline constexpr char16_t KLRightTodoTimestampsView[] = u"{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}"; // "Zeitstempel anzeigen"
inline constexpr char16_t KLRightTodoDataExport[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";     // "Daten exportieren"
inline constexpr char16_t KLRightTodoEstimatesView[] = u"{E4481336-5FDE-4E8C-A639-63B3DB66643F}";  // "Projektzeitschätzungen sehen"
inline constexpr char16_t KLRightTodoDurationsVisible[] = u"{C4745CB9-2539-4847-BDB0-518F444C3A2E}"; // "Zeitsummen (Dauer) sichtbar"
// Which records of other users the list shows (the base's visibility rights).
inline constexpr char16_t KLRightTodoVisibleAll[] = u"{FF458781-83B3-48EB-9E93-B6057BE6A808}";
inline constexpr char16_t KLRightTodoVisibleWorkgroup[] = u"{BAFA82ED-4258-4C37-98C3-DB6AE3ED77B3}";
inline constexpr char16_t KLRightTodoVisibleInChargeOfProject[] = u"{CF9D0FC8-2AB6-40F1-806D-2EE29AF2C02D}";
inline constexpr char16_t KLRightTodoVisibleLeaderOfUsers[] = u"{6EF89218-D098-47B6-8271-E4C0ADCC9F53}";
inline constexpr char16_t KLRightTodoVisibleLeaderOfProjects[] = u"{95DEC90E-D490-43FF-885A-68C0E677E6B4}";

// ---- groupings

// The groupings; the values are stored ("GroupBy"), so the order is fixed.
enum TqvKLTreeTodoGroupBy : quint8 {
    klgbtdNone, klgbtdUser, klgbtdProject, klgbtdClient, klgbtdDateCreated, klgbtdDateStart, klgbtdDateDue,
    klgbtdDateDone, klgbtdPriority, klgbtdCreator, klgbtdIncharge, klgbtdTaskstate, klgbtdCategory,
    klgbtdTodoGroup, klgbtdTaskstateComment, klgbtdTodotype, klgbtdUserdef1, klgbtdUserdef2, klgbtdUserdef3,
    klgbtdUserdef4, klgbtdUserdef5
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeTodoGroupBy, klgbtdUserdef5)
// The grouping by user field n (1..5).
constexpr TqvKLTreeTodoGroupBy KLTodoGroupByUserdef(int n)
{
    return static_cast<TqvKLTreeTodoGroupBy>(klgbtdUserdef1 + n - 1);
}

// ---- filters

// The predefined filters by state and dates; stored ("FilterState").
enum TqvKLTreeTodoFilterState : quint8 {
    klfstdAll, klfstdDone, klfstdOpen, klfstdDueToday, klfstdUnread, klfstdStarted, klfstdDoneThisWeek,
    klfstdDoneYesterday, klfstdDoneToday, klfstdDone7Days, klfstdDueThisWeek, klfstdDueTomorow, klfstdDue7Days,
    klfstdToBeDoneToday, klfstdToBeDoneThisWeek, klfstdToBeDoneTomorow, klfstdToBeDone7Days, klfstdCreatedToday,
    klfstdCreatedThisWeek, klfstdCreatedLast7Days, klfstdTesting, klfstdTestOk, klfstdTestFailed, klfstdProblem,
    klfstdReady
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeTodoFilterState, klfstdReady)

// Tasks of the task pool (worker: the none key): hidden, only them, mixed
// with the user's own. Stored ("FilterTaskpool").
enum TklFilterTaskPool : quint8 { klftpOff, klftpOnly, klftpMixed };
KL_DECLARE_ENUM_COUNT(TklFilterTaskPool, klftpMixed)

// The fields a search text looks in.
enum TqvKLTreeTodoSearchfield : quint8 { kltdsfSubject, kltdsfNumber, kltdsfText, kltdsfTaskstateComment };
KL_DECLARE_ENUM_COUNT(TqvKLTreeTodoSearchfield, kltdsfTaskstateComment)
using TqvKLTreeTodoSearchfields = TEnumSet<TqvKLTreeTodoSearchfield>;

// The filters a search text switches off (the read honours category and priority).
enum TqvKLTreeTodoFindTextIgnoreFilter : quint8 { kligfDate, kligfTaskstate, kligfCategory, kligfPriority };
KL_DECLARE_ENUM_COUNT(TqvKLTreeTodoFindTextIgnoreFilter, kligfPriority)
using TqvKLTreeTodoFindTextIgnoreFilters = TEnumSet<TqvKLTreeTodoFindTextIgnoreFilter>;

// The date column the general date range (FilterDateFrom, FilterDateTill) applies to.
enum TqvKLTreeTodoFilterDatefield : quint8 { klfdfCreated, klfdfStarts, klfdfDue, klfdfDone, klfdfModified };
KL_DECLARE_ENUM_COUNT(TqvKLTreeTodoFilterDatefield, klfdfModified)

// ---- options

// The extended options of a list.
enum TqvKLTreeTodoOptionExt : quint8 {
    kloeDisableProjectStart,
    kloeDisableTodoStart,        // no starting of tasks from this list
    kloeShowArchivedProjectsOnly,
    kloeMultiLine,               // the subject column wraps
    kloeShowTemplatesOnly,       // the list of task templates
    kloeUseNewFromTemplate       // templates exist (kept up to date by the toolbar)
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeTodoOptionExt, kloeUseNewFromTemplate)
using TqvKLTreeTodoOptionsExt = TEnumSet<TqvKLTreeTodoOptionExt>;

// ---- columns

// The columns a list may offer, as members of ColumnsAvailable (bit numbers;
// the order is fixed).
enum TqvKLTreeTodoColumn : quint8 {
    kltcCategory, kltcTodoNumber, kltcDoneDate, kltcDueDate, kltcStartDate, kltcDate, kltcUser, kltcCreator,
    kltcTaskstate, kltcTaskstateComment, kltcProgress, kltcPriority, kltcSubject, kltcMinutesEstimated,
    kltcMinutesNeeded, kltcText, kltcProjectname, kltcTodoGroup, kltcLastChange, kltcMinutesLeft, kltcNoteCount,
    kltcAttachmentCount, kltcUserDefined1, kltcUserDefined2, kltcUserDefined3, kltcUserDefined4, kltcUserDefined5,
    kltcTextformat, kltcInCharge, kltcTodotype, kltcActions
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeTodoColumn, kltcActions)
using TqvKLTreeTodoColumns = TEnumSet<TqvKLTreeTodoColumn>;

// The header's columns by position: the sort column, the popup menu's column
// and the saved views address columns by these numbers, so they never
// change. Five of them (15..19) sit at another number than their bit in
// TqvKLTreeTodoColumn. The names live in their own namespace because other
// lists of the suite number their header columns with the same names; write
// todocol::vtcSubject (no using-directive: the unity build would make the
// names ambiguous).
namespace todocol {
enum TqvKLTreeTodoHeaderColumn : quint8 {
    vtcCategory = 0,
    vtcTodoNumber = 1,
    vtcDateDone = 2,
    vtcDateDue = 3,
    vtcDateStart = 4,
    vtcDateCreated = 5,
    vtcUser = 6,
    vtcCreator = 7,
    vtcTaskstate = 8,
    vtcTaskstateComment = 9,
    vtcProgress = 10,
    vtcPriority = 11,
    vtcSubject = 12,
    vtcMinutesEstimated = 13,
    vtcMinutesNeeded = 14,
    vtcMinutesLeft = 15,
    vtcText = 16,
    vtcProject = 17,
    vtcTodoGroup = 18,
    vtcLastChange = 19,
    vtcNoteCount = 20,
    vtcAttachmentCount = 21,
    vtcUserdefined1 = 22,
    vtcUserdefined2 = 23,
    vtcUserdefined3 = 24,
    vtcUserdefined4 = 25,
    vtcUserdefined5 = 26,
    vtcTextformat = 27,
    vtcInCharge = 28,
    vtcTodotype = 29,
    vtcActions = 30
};
} // namespace todocol
using todocol::TqvKLTreeTodoHeaderColumn;
KL_DECLARE_ENUM_COUNT(TqvKLTreeTodoHeaderColumn, todocol::vtcActions)
using TqvKLTreeTodoHeaderColumns = TEnumSet<TqvKLTreeTodoHeaderColumn>;
inline constexpr int KLTodoHeaderColumnCount = EnumCount<TqvKLTreeTodoHeaderColumn>;
// The header position of user-field column n (1..5).
constexpr TqvKLTreeTodoHeaderColumn KLTodoUserdefHeaderColumn(int n)
{
    return static_cast<TqvKLTreeTodoHeaderColumn>(todocol::vtcUserdefined1 + n - 1);
}
// The header position of a column of the offered set, and back.
TqvKLTreeTodoHeaderColumn KLTodoHeaderColumnOf(TqvKLTreeTodoColumn column);
TqvKLTreeTodoColumn KLTodoColumnOfHeader(TqvKLTreeTodoHeaderColumn column);

// ---- commands

// The commands of the task list, numbered as their menu items and toolbar
// buttons carry them (the ordinal is the tag).
enum TqvKLTreeTodoPopupmenuCommand : quint8 {
    pmctNewOpenPopupmenu = 0, pmctNewFromtemplate = 1, pmctNew = 2, pmctEdit = 3, pmctDelete = 4, pmctPrint = 5,
    pmctMarkAsDone = 6, pmctMarkAsUnread = 7, pmctMarkAsRead = 8, pmctMarkActiveTodoAsDone = 9, pmctRefresh = 10,
    pmctTimeAdd = 11, pmctPrintTodo = 12, pmctSetPriority = 13, pmctSetProgress = 14, pmctSetCategory = 15,
    pmctSetMinutesEstimated = 16, pmctSetTodoGroup = 17, pmctSetUser = 18, pmctSetUserSelf = 19,
    pmctSetIncharge = 20, pmctFilterTaskPoolToggle = 21, pmctFilterTaskPoolOnly = 22, pmctFilterTaskPoolOff = 23,
    pmctFilterTaskPoolMixed = 24, pmctSetDateDone = 25, pmctSetDateDue = 26, pmctSetDateStart = 27,
    pmctSetTaskstateComment = 28, pmctSetTaskstateCommentDirect = 29, pmctSetTaskstate = 30,
    pmctViewAttachment = 31, pmctViewNote = 32, pmctNewNote = 33, pmctAddAttachement = 34,
    pmctShowChartTime = 35, pmctShowChartOff = 36, pmctShowChartLegendToogle = 37, pmctShowChart3DToogle = 38,
    pmctShowChartOpenPopupmenu = 39, pmctFilterOpenPopupmenu = 40, pmctFilterShowAll = 41,
    pmctFilterNotDone = 42, pmctFilterUnread = 43, pmctFilterStarted = 44, pmctFilterReady = 45,
    pmctFilterDone = 46, pmctFilterDone7Days = 47, pmctFilterDoneToday = 48, pmctFilterDoneYesterday = 49,
    pmctFilterDueToday = 50, pmctFilterDueThisWeek = 51, pmctFilterDueTomorow = 52, pmctFilterDue7Days = 53,
    pmctFilterToBeDoneToday = 54, pmctFilterToBeDoneThisWeek = 55, pmctFilterToBeDoneTomorow = 56,
    pmctFilterToBeDone7Days = 57, pmctFilterCreatedToday = 58, pmctFilterCreatedThisWeek = 59,
    pmctFilterCreatedLast7Days = 60, pmctFilterCategory = 61, pmctFilterPriority = 62, pmctFilterTesting = 63,
    pmctFilterTestOk = 64, pmctFilterTestFailed = 65, pmctFilterProblem = 66, pmctFilterTaskstate = 67,
    pmctFilterInchargeToggle = 68, pmctFilterRecordLimitOpenPopupMenu = 69, pmctFilterSetRecordLimit = 70,
    pmctSendTasksToOutlook = 71, pmctImportTasksFromOutlook = 72, pmctImportEmailsFromOutlook = 73,
    pmctSendToTicketsystem = 74, pmctCollapseAll = 75, pmctExpandAll = 76, pmctReminderAdd = 77,
    pmctDuplicate = 78, pmctSendEmail = 79, pmctGroupByOpenPopupmenu = 80, pmctGroupByNone = 81,
    pmctGroupByUser = 82, pmctGroupByProject = 83, pmctGroupByClient = 84, pmctGroupByDateCreated = 85,
    pmctGroupByDateDue = 86, pmctGroupByDateDone = 87, pmctGroupByPriority = 88, pmctGroupByDateStart = 89,
    pmctGroupByCreator = 90, pmctGroupByTaskstate = 91, pmctGroupByTodoGroup = 92,
    pmctGroupByTaskstateComment = 93, pmctGroupByIncharge = 94, pmctGroupByCategoryOn = 95,
    pmctGroupByCategoryOff = 96, pmctGroupByUserDef = 97, pmctEditClient = 98, pmctEditProject = 99,
    pmctEditTodoGroup = 100, pmctDeleteTodoGroup = 101, pmctAddTodoGroup = 102, pmctExportToExcel = 103,
    pmctPackTodosToTodoGroup = 104, pmctStatusNotStarted = 105, pmctStatusChecking = 106,
    pmctStatusInProgress = 107, pmctStatusPaused = 108, pmctStatusWaiting = 109, pmctStatusDeclined = 110,
    pmctStatusDone = 111, pmctStatusTesting = 112, pmctStatusTestFailed = 113, pmctStatusTestOk = 114,
    pmctStatusProblem = 115, pmctStatusReady = 116, pmctStatusUserDef1 = 117, pmctStatusUserDef2 = 118,
    pmctStatusUserDef3 = 119, pmctStatusUserDef4 = 120, pmctStatusUserDef5 = 121,
    pmctFilterCategoryOpenPopupMenu = 122, pmctFilterPriorityOpenPopupMenu = 123,
    pmctFilterTaskstateOpenPopupMenu = 124, pmctFilterTaskPoolOpenPopupMenu = 125, pmctStartTodo = 126,
    pmctStartTodoOpenPopupMenu = 127, pmctStartTodoRetroactively = 128, pmctStartTodoWithComment = 129,
    pmctStopTodo = 130, pmctCancelTimestamp = 131, pmctMoveTimestamp = 132, pmctShortenTimestamp = 133,
    pmctSplittTimestamp = 134, pmctPreviewOn = 135, pmctPreviewOff = 136, pmctPreviewSwitch = 137,
    pmctMultilineOff = 138, pmctMultilineOn = 139, pmctNewTemplate = 140
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeTodoPopupmenuCommand, pmctNewTemplate)
using TqvKLTreeTodoPopupmenuCommands = TEnumSet<TqvKLTreeTodoPopupmenuCommand>;

// The status command of a task state (0..11, 100..104; any other state gives
// pmctStatusNotStarted), and the state of a status command (any other
// command gives state 0).
TqvKLTreeTodoPopupmenuCommand TaskstateToStatusCommand(int taskstate);
int StatusCommandToTaskstate(TqvKLTreeTodoPopupmenuCommand command);

// ---- one list's settings

// Everything that decides which tasks a list reads, how it groups, sorts and
// shows them: the masters and filter properties of the tree, its grouping,
// options and the header's state as the statement needs it. The defaults
// are those of a new list.
struct TKLTodoFilter {
    // ---- masters (keys; empty: none)
    QString MasterClient_Nr;
    QString MasterProject_Nr;
    QString MasterParentProject_Nr;
    TqvKLTreeIgnoreMaster IgnoreMaster;   // the read honours klimClient and klimProject

    // ---- filters
    QString FilterText;                   // the search text
    TqvKLTreeTodoSearchfields Searchfields = TqvKLTreeTodoSearchfields::all();
    TqvKLTreeTodoFindTextIgnoreFilters FilterIgnore{kligfCategory, kligfPriority};
    TqvKLTreeTodoFilterState FilterState = klfstdOpen;
    TFilterTaskStates FilterStatus;       // empty, or holding 30: every state
    TKLPriorities FilterPriority;         // empty: every priority
    QString FilterCategory_Nr;            // ";"-separated category keys; empty: all
    QString FilterTodoGroup_Nr;           // ";"-separated task-package keys (template list)
    QString FilterUser_Nr;                // ";"-separated worker keys
    QString FilterWorkgroup_Nr;
    QStringList FilterProjectGUIDS;       // project keys
    QString FilterProjectsSQL;            // a statement selecting projects
    TklFilterTaskPool FilterTaskPool = klftpOff;
    bool FilterShowAllProjects = false;
    bool FilterShowIncharge = false;      // also the tasks the user is in charge of
    TDateTime FilterDateCreatedFrom = 0;
    TDateTime FilterDateCreatedTill = 0;
    TDateTime FilterDateDueFrom = 0;
    TDateTime FilterDateDueTill = 0;
    TDateTime FilterDateStartFrom = 0;
    TDateTime FilterDateStartTill = 0;
    TDateTime FilterDateDoneFrom = 0;
    TDateTime FilterDateDoneTill = 0;
    TqvKLTreeTodoFilterDatefield FilterDatefield = klfdfCreated;
    TDateTime FilterDateFrom = 0;
    TDateTime FilterDateTill = 0;
    int LimitRecordCount = 0;             // 0 or less: every row

    // ---- grouping, options and display
    TqvKLTreeTodoGroupBy GroupBy = klgbtdNone;
    bool GroupByCategory = false;
    TqvKLTreeTodoOptionsExt OptionsExt{kloeMultiLine};
    bool nt = true;                       // the task list; false: the template list
    TqvKLVisibilityMode Visibilitymode = klvmAll;
    bool ShowPreviewHint = false;
    bool PreviewControlAttached = false;  // a preview control shows the focused task
    bool UserfieldsDefined = false;       // the list of user-field captions is not empty
    int SortColumn = -1;                  // header position; -1: none
    bool SortDescending = false;          // the header's sort direction
    TqvKLTreeTodoHeaderColumns VisibleColumns; // the header's visible columns

    bool has(TqvKLTreeTodoOptionExt option) const { return OptionsExt.contains(option); }
    bool columnVisible(TqvKLTreeTodoHeaderColumn column) const { return VisibleColumns.contains(column); }
    bool templateList() const { return !nt; }
    // FilterTaskPoolOnly: the task-pool filter is not off.
    bool filterTaskPoolOnly() const { return FilterTaskPool != klftpOff; }
};

// ---- the view settings a user keeps per list

// The keys a list stores in its section of the user settings besides the
// base's ("TreeOptions_" + the tree's key, "_" + the configuration when one
// other than 0 is active). The defaults are those of a missing key.
struct TKLTodoViewSettings {
    TKLChartMode ChartMode = klcmNone;                           // "ChartMode"
    TqvKLChartOptions ChartOptions{klctShowLegend, klctShow3D};  // "ShowChartLegend", "ShowChart3D"
    int FilterRecordLimit = 0;                                   // "FilterRecordLimit" (0: all)
    TqvKLTreeTodoGroupBy GroupBy = klgbtdNone;                   // "GroupBy"
    QString FilterText;                                          // "FilterText"
    bool FilterShowAllProjects = false;                          // "FilterShowAllProjects"
    bool FilterShowIncharge = false;                             // "FilterShowIncharge"
    TqvKLTreeTodoFilterState FilterState = klfstdOpen;           // "FilterState"
    QString FilterCategory_Nr;                                   // "FilterCategory_Nr"
    bool GroupByCategory = false;                                // "GroupByCategory"
    TklFilterTaskPool FilterTaskPool = klftpOff;                 // "FilterTaskpool"
    bool ShowPreviewHint = true;                                 // "ShowPreviewHint" (false in the template list)
    TKLPriorities FilterPriority;                                // "FilterPriority" (bit set)
    TFilterTaskStates FilterStatus;                              // "FilterStatus" (bit set)
};

} // namespace kl
