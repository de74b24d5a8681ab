#pragma once
// The types of the project list without widgets: the columns (as members of
// the offered set and as header positions), the groupings, options and filter
// enumerations, one record of every master, filter, grouping and display
// setting of a list, and the state of the tree that the command rules read.
// The view settings, the query, the commands and the menus all take these, so
// each of them is tested without a window. The visibility modes (klvm...), the
// base tree options (klop...) and the state numbers (klps..., with the filter
// entries klpsFilterAll and klpsFilterArchived) are the suite's, in
// klincludes.h; the chart options are the chart controls' (chartoptions.h).

#include "chartoptions.h"
#include "enumset.h"
#include "kl_datetime.h"
#include "klincludes.h"
#include "treerecords_projects.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kl {

// ---- columns

// The columns a list may offer, as members of ColumnsAvailable; the stored
// set is one 32-bit word, so the order is fixed.
enum TqvKLTreeProjectsColumn : quint8 {
    klpcProjectname, klpcQuickAccess, klpcProjectnumber, klpcProjecttype, klpcState, klpcProgress,
    klpcProgress_target, klpcPriority, klpcMinutesNeededTotal, klpcMinutesNeededUser, klpcMinutesEstimated,
    klpcStartDate, klpcEndDate, klpcFlatrate, klpcBillingUnit, klpcPricePerBillingUnit, klpcInCharge,
    klpcDescription, klpcStorniert, klpcAccountmode, klpcSubprojectOrder, klpcSecurityLevel,
    klpcEscalationstate, klpcCTIPhoneNumbers, klpcStorniertVon, klpcDateCreated, klpcContactname,
    klpcMainWorkgroup, klpcPricetable, klpcMinutesLeft, klpcActions
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeProjectsColumn, klpcActions)
using TqvKLTreeProjectsColumns = TEnumSet<TqvKLTreeProjectsColumn>;

// The ten user-field columns offered.
enum TqvKLTreeProjectsUserdefColumn : quint8 {
    klpcUserDefined1, klpcUserDefined2, klpcUserDefined3, klpcUserDefined4, klpcUserDefined5,
    klpcUserDefined6, klpcUserDefined7, klpcUserDefined8, klpcUserDefined9, klpcUserDefined10
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeProjectsUserdefColumn, klpcUserDefined10)
using TqvKLTreeProjectsUserdefColumns = TEnumSet<TqvKLTreeProjectsUserdefColumn>;

// The header's columns by position. The query's sort order, the commands and
// the menus address columns by these numbers, so they never change.
enum TqvKLTreeProjectsHeaderColumn : quint8 {
    vtcProjectname = 0,
    vtcSubprojectOrder = 1,
    vtcDescription = 2,
    vtcProjectnumber = 3,
    vtcProjecttype = 4,
    vtcState = 5,
    vtcQuickAccess = 6,
    vtcPriority = 7,
    vtcInCharge = 8,
    vtcStartDate = 9,
    vtcEndDate = 10,
    vtcFlatrate = 11,
    vtcPricePerBillingUnit = 12,
    vtcBillingUnit = 13,
    vtcProgress_actual = 14,
    vtcProgress_target = 15,
    vtcAccountmode = 16,
    vtcSecurityLevel = 17,
    vtcEscalationstate = 18,
    vtcMinutesNeededUser = 19,
    vtcMinutesNeededTotal = 20,
    vtcMinutesEstimated = 21,
    vtcCTIPhoneNumbers = 22,
    vtcStorniert = 23,
    vtcStorniertVon = 24,
    vtcDateCreated = 25,
    vtcUserdefined1 = 26,
    vtcUserdefined2 = 27,
    vtcUserdefined3 = 28,
    vtcUserdefined4 = 29,
    vtcUserdefined5 = 30,
    vtcUserdefined6 = 31,
    vtcUserdefined7 = 32,
    vtcUserdefined8 = 33,
    vtcUserdefined9 = 34,
    vtcUserdefined10 = 35,
    vtcContactname = 36,
    vtcMainworkgroup = 37,
    vtcPricetable = 38,
    vtcMinutesLeft = 39,
    vtcActions = 40
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeProjectsHeaderColumn, vtcActions)
using TqvKLTreeProjectsHeaderColumns = TEnumSet<TqvKLTreeProjectsHeaderColumn>;
inline constexpr int KLProjectsHeaderColumnCount = EnumCount<TqvKLTreeProjectsHeaderColumn>;
// The position of user-field column n (1..10).
constexpr TqvKLTreeProjectsHeaderColumn KLProjectsUserdefHeaderColumn(int n)
{
    return static_cast<TqvKLTreeProjectsHeaderColumn>(vtcUserdefined1 + n - 1);
}

// ---- grouping

// The groupings; the values are stored ("GroupBy"), so the order is fixed.
enum TqvKLTreeProjectsGroupBy : quint8 {
    klgbprNone, klgbprProjecttype, klgbprUserInCharge, klgbprUser, klgbprStatus, klgbprProgress,
    klgbprProgress_target, klgbprStartDate, klgbprEndDate, klgbprPriority, klgbprAccountmode,
    klgbprSecuritylevel, klgbprWorkgroup, klgbprEscalationstate, klgbprPricetable, klgbprUserdef1,
    klgbprUserdef2, klgbprUserdef3, klgbprUserdef4, klgbprUserdef5, klgbprUserdef6, klgbprUserdef7,
    klgbprUserdef8, klgbprUserdef9, klgbprUserdef10
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeProjectsGroupBy, klgbprUserdef10)
// The grouping by user field n (1..10).
constexpr TqvKLTreeProjectsGroupBy KLProjectsGroupByUserdef(int n)
{
    return static_cast<TqvKLTreeProjectsGroupBy>(klgbprUserdef1 + n - 1);
}

// ---- options and filters

// The options of a list (the stored set is 16 bits).
enum TqvKLTreeProjectsOptionExt : quint8 {
    klpoMainprojectsOnly, klpoShowFooter, klpoCanStartStopProject, klpoShowUsers, klpoShowProjectsOfAllusers,
    klpoShowArchivedProjectsOnly, klpoShowArchivedProjects, klpoShowStornierteProjectsOnly,
    klpoShowPopupmenuMainfilter, klpoStartStopViaProjectmanager, klpoShowClientsWithoutProjects,
    klpoShowOnlyProjectsToBeArchived, klpoShowActiveClientsOnly, klpoForceHideChart
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeProjectsOptionExt, klpoForceHideChart)
using TqvKLTreeProjectsOptionsExt = TEnumSet<TqvKLTreeProjectsOptionExt>;

// The filter buttons the toolbar shows.
enum TqvKLTreeProjectsShowFilter : quint8 {
    klsfAccountmode, klsfStatus, klsfPriority, klsfProjecttype, klsfLasttimestamp
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeProjectsShowFilter, klsfLasttimestamp)
using TqvKLTreeProjectsShowFilters = TEnumSet<TqvKLTreeProjectsShowFilter>;

// What a list is for: the plain list, assigning projects to a user, picking a project.
enum TqvKLDisplayMode : quint8 { kldmprDefault, kldmprAssignProjects, kldmprSelectProject };
KL_DECLARE_ENUM_COUNT(TqvKLDisplayMode, kldmprSelectProject)

// Team projects: all, none of them, only them.
enum TqvKLFilterTeam : quint8 { klftAll, klftNoTeam, klftTeamOnly };
KL_DECLARE_ENUM_COUNT(TqvKLFilterTeam, klftTeamOnly)

// Only projects with time entries since a day (stored as "FilterDateLastTimestampAfter").
enum TqvKLFilterLastTimestampAfter : quint8 {
    klftsAll, klftsToday, klftsYesterday, klftsThisWeek, klftsLastWeek, klftsThisMonth, klftsLastMonth,
    klftsThisYear, klftsLastYear, klftsUserdefined
};
KL_DECLARE_ENUM_COUNT(TqvKLFilterLastTimestampAfter, klftsUserdefined)

// Printing: the standard list or the status report by e-mail.
enum TqvKLTreeProjectsPrintMode : quint8 { klpmStandard, klpmEmailReport };
KL_DECLARE_ENUM_COUNT(TqvKLTreeProjectsPrintMode, klpmEmailReport)

// Check boxes: none, for the project manager, for assigning projects.
enum TqvKLCheckboxMode : quint8 { klcbmNone, klcbmProjectManager, klcbmAssignProjects };
KL_DECLARE_ENUM_COUNT(TqvKLCheckboxMode, klcbmAssignProjects)

// ---- one list's settings

// Everything that decides which projects a list reads, how it groups, sorts
// and shows them. The defaults are those of a new list.
struct TKLProjectsFilter {
    // ---- masters (keys; empty: none)
    QString MasterClient_Nr;
    QString MasterParentProject_Nr;
    QString MasterUser_Nr;
    QString MasterWorkgroup_Nr;

    // ---- filters
    QString FilterProjectType_Nr;      // ";" list of project-type keys; empty: all
    TqvKLFilterTeam FilterTeam = klftAll;
    QString FilterText;
    TFilterProjectStates FilterStatus; // empty or {10}: all states
    TKLPriorities FilterPriority;      // empty: all
    TFilterAccountmodes FilterAccountMode = klfamAll;
    QString FilterSQL;                 // an extra condition, added as it stands
    QList<QPair<QString, QVariant>> FilterSQLParams; // the values FilterSQL binds by name
    TqvKLFilterLastTimestampAfter FilterLastTimestampAfter = klftsAll;
    TDateTime FilterLastTimestampAfterDateFrom = 0;
    TDateTime FilterLastTimestampAfterDateTill = 0;
    TDateTime FilterDateNoTimestampAfter = 0; // above 0: only projects without entries since that day
    TqvKLTreeProjectsSearchfield FilterSearchField = klsfprProjectname;
    int FilterUserField = 0;           // 1..10 with klsfprUserdef
    int LimitRecordCount = 0;          // 0 or less: every row

    // ---- grouping, options and display
    TqvKLTreeProjectsGroupBy GroupBy = klgbprNone;
    TqvKLTreeProjectsOptionsExt OptionsExt{klpoShowFooter, klpoStartStopViaProjectmanager};
    TqvKLDisplayMode Displaymode = kldmprDefault;
    TqvKLTreeProjectsShowFilters ShowFilters = TqvKLTreeProjectsShowFilters::all();
    TqvKLVisibilityMode Visibilitymode = klvmAll;
    TKLChartMode ChartMode = klcmShowTimes;
    TqvKLChartOptions ChartOptions{klctShowLegend, klctShow3D};
    int SortColumn = -1;               // header position; -1: none
    bool SortDescending = false;       // the header's sort direction
    TqvKLTreeProjectsHeaderColumns VisibleColumns; // the header's visible columns

    bool has(TqvKLTreeProjectsOptionExt option) const { return OptionsExt.contains(option); }
    bool columnVisible(TqvKLTreeProjectsHeaderColumn column) const { return VisibleColumns.contains(column); }
};

// ---- what the command rules read

// The facts of one node of the list that the rules need.
struct TKLProjectsNodeFacts {
    bool exists = false;               // a node is there (focused, or named by the key)
    TProjectNodeType nodetype = ntProject;
    QString project_nr;
    QString parent_project_nr;
    QString client_nr;
    QString clientname;
    bool clientactive = false;
    QString projectname;
    QString projectnameoriginal;
    QString projectnumber;
    QString parentprojectnumber;
    QString user_nr;                   // user nodes: the assigned user
    QString username;
    QString userproject_nr;            // user nodes: the assignment
    QString incharge_nr;               // the person in charge
    int projectState = 0;
    bool timeaccount = false;
    bool teamproject = false;
    bool userCancelled = false;        // user nodes: the assignment is cancelled (storniertuser set)
    int subprojectorder = 0;

    bool isProject() const { return exists && (nodetype == ntProject || nodetype == ntSubProject || nodetype == ntMainProject); }
    bool isUser() const { return exists && nodetype == ntUser; }
    bool isClient() const { return exists && nodetype == ntClient; }
};

// The state of a list the rules decide on: its settings, the tree and the selection.
struct TKLProjectsTreeState {
    TKLProjectsFilter filter;          // masters, filters, grouping, options, sort column and direction

    // the tree
    bool readOnly = false;
    bool reading = false;              // the tree reads (every command disabled)
    bool controlChainEnabled = true;   // the tree and all its parents are enabled
    bool hasBeenRead = false;          // the tree has read a statement
    int nodeCount = 0;
    bool someExpanded = false;         // some node with children is expanded
    bool rootHasChildren = false;      // some root node has children
    bool chartAttached = false;
    bool startStopColumnHidden = true;
    bool CanEditMasterClient = true;
    bool CanEditMasterProject = true;
    bool CanEditMasterUser = true;
    TqvKLTreeOptions treeOptions;      // the base tree options (klopActionDisabled..., klopShowButtonRefresh)

    // the selection
    int selectedCount = 0;
    int selectedProjectCount = 0;
    TKLProjectsNodeFacts focused;
    bool focusedHasPrevious = false;   // a sibling before the focused node
    bool focusedHasNext = false;       // a sibling after the focused node
    int focusedParentChildCount = 0;   // children of the focused node's parent in the view

    bool has(TqvKLTreeProjectsOptionExt option) const { return filter.has(option); }
    bool has(TqvKLTreeOption option) const { return treeOptions.contains(option); }
};

// The rules' facts of a node record.
TKLProjectsNodeFacts KLProjectsNodeFactsOf(const TProjectRec &rec);

} // namespace kl
