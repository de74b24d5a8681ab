#pragma once
// What a user can do with the call log, without widgets: the facts the
// commands are decided on (rights, options, masters, the focused node, the
// state of the list and of the telephone line), whether each command is
// enabled and may run, the toolbar held as a table with the visibility,
// captions and pictures of its buttons, the popup menu and the five
// drop-down menus held as data, and what the filter, grouping, chart and
// limit commands set.

#include "calllogtypes.h"
#include "chartoptions.h"
#include "kltreemenuitems.h"
#include "treerecords_clients.h"

#include <QString>

#include <optional>
#include <vector>

namespace kl {

struct TKLCallLogLook {
    // rights
    bool mayCreate = false, mayDelete = false, mayEdit = false, mayView = false;
    bool mayClientEdit = false, mayClientsView = false, mayProjectView = false, mayUsersView = false;
    bool mayAddTimestamp = false;
    bool rightsListEmpty = false;
    // the tree
    bool readOnly = false;
    bool disabledNew = false, disabledEdit = false, disabledDelete = false, disabledPrint = false;
    bool controlChainEnabled = true;
    bool showRefreshButton = false;
    bool clientsModule = true;
    bool toolbarShowsCaptions = true;
    bool hasStatement = false;
    int nodeCount = 0;
    bool rootHasChildren = false;
    bool someExpanded = false;
    bool chartAttached = false;
    bool commentColumnVisible = false;
    bool lineHasActiveCall = false;
    // the filter-bar buttons shown now (their menus then stay out of the popup menu)
    bool groupButtonShown = true, filterButtonShown = true, dateButtonShown = true;
    QString masterClient_Nr, masterProject_Nr, masterParentProject_Nr;
    TqvKLTreeCTILogGroupBy groupBy = klgbctiNone;
    TKLCTILogFilterState filterState = klclfsAll;
    TqvKLTreeFilterDate filterDate = klfdDateAll;
    int limitRecordCount = 0;
    TKLChartMode chartMode = klcmShowTimes;
    TqvKLChartOptions chartOptions{klctShowLegend, klctShow3D};
    TqvKLTreeCTILogOptionsExt optionsExt{TqvKLTreeCTILogOptionExt::kloeclShowDateFilter};
    // the focused node's record (calls and groups)
    std::optional<TCTILogRec> focused;
};

// The signed-in user's rights into the look.
void KLFillCallLogRights(TKLCallLogLook &look);

// Whether the command is enabled now.
bool KLCallLogCheckEnabled(TqvKLTreeCTILogPopupmenuCommand command, const TKLCallLogLook &look);
// Whether the command may run now: enabled, and a time entry from a call
// also needs "Zeitstempel nachtragen" on a writable tree.
bool KLCallLogMayRun(TqvKLTreeCTILogPopupmenuCommand command, const TKLCallLogLook &look);
// The commands a user may put on the toolbar.
TqvKLTreeCTILogPopupmenuCommands KLCallLogAvailableToolbarCommands(const TKLCallLogLook &look);
// Whether a new user sees the button (edit and refresh start hidden).
bool KLCallLogButtonShownByDefault(TqvKLTreeCTILogPopupmenuCommand command);

// One button of the toolbar table.
struct TKLCallLogToolbutton {
    bool filterBar = false;      // on the filter bar (else the main toolbar)
    bool separator = false;
    QString name;                // separators
    int tag = -1;
    QString caption;
    QString hint;
    int image = -1;
    bool dropDown = false;
    bool dropDownChecks = false;
};
// The buttons in the order they show, left to right.
std::vector<TKLCallLogToolbutton> KLCallLogToolbuttons(const TKLCallLogLook &look);
// Whether the button (or named separator) shows now.
bool KLCallLogButtonVisible(int tag, const TKLCallLogLook &look);
// The captions and pictures the status sets.
QString KLCallLogGroupButtonCaption(TqvKLTreeCTILogGroupBy groupBy);
QString KLCallLogLimitButtonCaption(int limitRecordCount);
int KLCallLogGroupButtonImage(TqvKLTreeCTILogGroupBy groupBy);
int KLCallLogFilterButtonImage(TKLCTILogFilterState state);
int KLCallLogDateButtonImage(TqvKLTreeFilterDate date);
int KLCallLogLimitButtonImage(int limitRecordCount);

// ---- menus

TKLTreeMenu KLCallLogPopupMenu(const TKLCallLogLook &look);
// The drop-down menu of the button with the tag (25, 26, 28, 33, 40).
TKLTreeMenu KLCallLogDropDownMenu(int tag, const TKLCallLogLook &look);

// ---- what the commands set

bool KLCallLogGroupByOfCommand(TqvKLTreeCTILogPopupmenuCommand command, TqvKLTreeCTILogGroupBy &groupBy);
bool KLCallLogFilterStateOfCommand(TqvKLTreeCTILogPopupmenuCommand command, TKLCTILogFilterState &state);
bool KLCallLogFilterDateOfCommand(TqvKLTreeCTILogPopupmenuCommand command, TqvKLTreeFilterDate &date);
// The limit of a record-limit item's data text ("-1" for every row; none: 0).
int KLCallLogLimitOfData(const QString &data);

} // namespace kl
