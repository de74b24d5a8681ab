#pragma once
// The toolbars, drop-down menus and popup menus of both reporting trees
// ("Summierungen" over time entries, "Gewinn/Verlust" over projects) held as
// data, without widgets: the commands a tree offers, the buttons of its main
// and filter toolbars, every menu with its entries, command numbers, data,
// checks, radio groups and pictures, which entry is enabled and visible for
// the user's rights, the installation's modules and the tree's state, and
// what each command does to the filters, grouping, sum-up, options, chart
// and rounding. The trees copy their state into a look, ask these rules and
// copy the choices back.

#include "kltreemenuitems.h"

#include "klincludes.h"
#include "reportingoptions.h"
#include "timestampsmenus.h"
#include "treerecords_projects.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kl {

// Which of the two trees: they share the menus, with their own command numbers.
enum class TKLReportingTree : quint8 { Times, Projects };

// What a command is about, the same in both trees; the number a tree gives
// it is KLReportingCommandNumber. "value" below is the group-by, sum-up or
// date filter a command chooses.
enum class TKLReportingAction : quint8 {
    None,
    NewTimestamp, Print, Refresh, CollapseAll, ExpandAll, Invoice, ExportToExcel,
    ChartDropDown, ChartOff, ChartTime, ChartMoney, ChartLegendToggle, Chart3DToggle,
    RoundNone, RoundTimestamp, RoundMoney, RoundToggle,
    OpenClient, OpenProject, OpenUser, OpenTodo, OpenWorkgroup, InvoiceClient, InvoiceProject,
    GroupByProjecttypeOn, GroupByProjecttypeOff,
    GroupByDropDown, GroupBy,                  // value: the tree's group-by ordinal (user field: from the data)
    OptionsDropDown, OptionClientNumbers, OptionProjectNumbers, OptionSeparateItems, OptionDecimal,
    OptionEstimateOfTask, OptionColorsGroupBy, OptionColorsSumBy,
    SumUpDropDown, SumUp,                      // value: the tree's sum-up ordinal
    DateDropDown, Date,                        // value: the TqvKLTreeFilterDate ordinal
    CurrencyDropDown, Currency,
    StateDropDown, State,
    ProjecttypeDropDown, Projecttype,
    AccountModeDropDown, AccountMode,
    TimestampStateDropDown, TimestampState,
    BookingArchiveDropDown, BookingArchive,
    NoEffect                                   // a command with no effect of its own
};

struct TKLReportingCommandMeaning {
    TKLReportingAction action = TKLReportingAction::None;
    int value = -1;
};
// What the tree's command number means; None for a number the tree does not have.
TKLReportingCommandMeaning KLReportingCommandMeaning(TKLReportingTree tree, int command);
// The tree's number of the action (with its value); -1 when the tree has none.
int KLReportingCommandNumber(TKLReportingTree tree, TKLReportingAction action, int value = -1);
// The number of commands of the tree's enumeration.
int KLReportingCommandCount(TKLReportingTree tree);
// The tags of the drop-down buttons (chart, group-by, options, sum-up, date,
// currency, state, project type, account mode, time-entry state, archive).
QList<int> KLReportingDropDownTags(TKLReportingTree tree);

// The row a menu is opened on, from either tree's node record.
enum class TKLReportingRowKind : quint8 { ReportItem, Footer, Client, Project, MainProject, Todo, User, Other };
struct TKLReportingRow {
    TKLReportingRowKind kind = TKLReportingRowKind::Other;
    QString reportItem_nr, project_nr, parent_project_nr, client_nr, user_nr, todo_nr, created_workgroup_nr;
};
TKLReportingRow KLReportingRowOf(const TReportItemRec &rec);
TKLReportingRow KLReportingRowOf(const TReportItemAnalyticsRec &rec);

// The currencies the currency menu lists (the project types and booking
// archives are those of the time-entry list's menus).
struct TKLReportingCurrency {
    QString symbol;
    int lcid = 0;
};
// The state of one tree and its surroundings when a menu opens or a command
// runs: the session's rights and modules (the base) and what the tree is.
struct TKLReportingMenuLook : TKLReportingLook {
    TKLReportingTree tree = TKLReportingTree::Times;

    // ---- the installation beside the modules
    TKLWorkgroupMode workgroupMode = klwmOff;
    bool pricetablesActive = false;    // IsPricetablesActive

    // ---- the tree
    bool readOnly = false;
    bool controlChainEnabled = true;   // the tree and all its parents are enabled
    bool disabledNew = false, disabledPrint = false, disabledExport = false, disabledEdit = false;
    bool displayDataWithoutMaster = true;
    bool showButtonHelp = false, showButtonRefresh = false;
    bool hasMainToolbar = true;
    bool toolbarShowsCaptions = true;
    bool viewsToolbarIsMain = false;   // the saved-views button sits on the main toolbar
    bool filterToolbarIsMain = false;  // no filter toolbar of its own, or it is hidden
    QSet<int> hiddenButtons;           // tags of the buttons hidden now (by rule or by the user)
    bool chartAssigned = false;
    bool hasBeenRead = false;          // a read has run
    int nodeCount = 0;
    int reportItemCount = 0;           // report-item rows
    bool rootHasChildren = false;      // a top-level row has children
    bool anyExpanded = false;
    QString masterClient_Nr, masterProject_Nr;

    // ---- what the commands change
    int groupBy = 0;                   // the tree's group-by ordinal
    int sumUpMode = 2;                 // the tree's sum-up ordinal
    bool groupByProjecttype = false;
    bool showClientNumbers = true, showProjectNumbers = true, separateItems = true, displayDecimal = true;
    bool useEstimateOfTask = false, colorsGroupBy = true, colorsSumBy = true;
    bool showDateFilterUserdefined = true, showFilterDate = true, showFilterTimestampState = true;
    bool showFilterBookingArchive = true;
    bool showFilterCurrency = true, showFilterStatus = true, showFilterProjecttype = true;
    bool showFilterAccountMode = true;
    TqvKLTreeFilterDate filterDate = klfdDateAll;
    int filterCurrency = 0;
    TFilterProjectStates filterStatus;
    QString filterProjectType_Nr;
    TFilterAccountmodes filterAccountMode = klfamAll;
    int filterTimestampState = 0;      // TqvKLTreeTimestampsFilterStatus
    TFilterBookingArchive filterBookingArchive = klfbaAll;
    QString filterBookingArchive_Nr;
    TKLRoundTimestampMode roundMode = rtsmNone;
    TKLChartMode chartMode = klcmShowTimes;
    bool chartLegend = true, chart3D = true;

    // ---- the focused row
    std::optional<TKLReportingRow> focused;

    // ---- what the lists offer (unset: nothing)
    QStringList userfieldCaptions;     // the ten project user-field captions as stored (KLGetUserfieldCaptionEx)
    std::function<std::vector<TKLReportingCurrency>()> currencies;
    std::function<std::vector<TKLMenuProjecttype>()> projecttypes;
    std::function<std::vector<TKLMenuBookingArchive>()> bookingArchives;

    bool buttonShown(int tag) const { return hasMainToolbar && !hiddenButtons.contains(tag); }
};

// ---- commands offered and enabled

// The commands the tree offers (its toolbar buttons and their map of allowed tags).
QList<int> KLReportingAvailableCommands(const TKLReportingMenuLook &look);
// Whether an entry or button with the command is enabled now, for the focused row.
bool KLReportingCheckEnabled(const TKLReportingMenuLook &look, int command);

// ---- the toolbars

struct TKLReportingToolbutton {
    bool filterBar = false;            // on the filter toolbar (the main one when there is none)
    TKLTreeButtonKind kind = TKLTreeButtonKind::Button;
    int tag = -1;                      // 200, 300, 304: the framework's views, visibility and help buttons
    QString caption;                   // a separator's name
    QString hint;
    int image = -1;
    QList<int> shownWith;              // a separator: shown while one of these buttons shows (empty: always)
};
// The buttons of both toolbars in the order they are created; the currency
// button's picture is `currencyImage`.
std::vector<TKLReportingToolbutton> KLReportingToolbuttons(const TKLReportingMenuLook &look, int currencyImage);
// Whether the button with the tag shows now by the tree's rules (the user's
// own choice of buttons comes on top).
bool KLReportingButtonVisible(const TKLReportingMenuLook &look, int tag);
// Whether a separator of the table shows now: always without tags, else while
// one of its buttons shows.
bool KLReportingSeparatorVisible(const TKLReportingMenuLook &look, const TKLReportingToolbutton &separator);

// ---- the menus

// The drop-down menu of the button with the tag; empty for a tag without one.
TKLTreeMenu KLReportingDropDownMenu(const TKLReportingMenuLook &look, int tag);
// The popup menu of the tree for the focused row.
TKLTreeMenu KLReportingPopupMenu(const TKLReportingMenuLook &look, int currencyImage);

TKLTreeMenu KLReportingGroupByMenu(const TKLReportingMenuLook &look);
TKLTreeMenu KLReportingSumUpMenu(const TKLReportingMenuLook &look);
TKLTreeMenu KLReportingOptionsMenu(const TKLReportingMenuLook &look);
TKLTreeMenu KLReportingChartMenu(const TKLReportingMenuLook &look);
TKLTreeMenu KLReportingDateMenu(const TKLReportingMenuLook &look);
TKLTreeMenu KLReportingCurrencyMenu(const TKLReportingMenuLook &look);
TKLTreeMenu KLReportingStateMenu(const TKLReportingMenuLook &look);
TKLTreeMenu KLReportingProjecttypeMenu(const TKLReportingMenuLook &look);
TKLTreeMenu KLReportingAccountModeMenu(const TKLReportingMenuLook &look);
TKLTreeMenu KLReportingTimestampStateMenu(const TKLReportingMenuLook &look);
TKLTreeMenu KLReportingBookingArchiveMenu(const TKLReportingMenuLook &look);

// ---- what a command does

// What the tree does after the look took a command's choice: the widget
// steps the rules cannot take (dialogs, export, print, expand, drop-down).
enum class TKLReportingStep : quint8 {
    None, New, Print, Export, CollapseAll, ExpandAll, DropDown,
    OpenClient, OpenProject, OpenUser, OpenTodo, OpenWorkgroup, InvoiceClient, InvoiceProject,
    // "Freie Eingabe": the range asked; taken (with the re-read) only on OK
    DateRange
};
struct TKLReportingEffect {
    TKLReportingStep step = TKLReportingStep::None;
    int dropDownTag = -1;              // DropDown: the button whose menu opens
    bool dropDownOnMain = false;       // on the main toolbar (chart, options), else the filter toolbar
    QString key;                       // the dialogs: the key they open
    QString project_nr;                // InvoiceProject: the project beside the client key
    bool reread = false;
    bool filterDateChanged = false;    // fire OnFilterDateChanged before the re-read
    bool displayStatus = false;
    bool calcChart = false;
};
// Applies the command with the entry's data to the look's choices and says
// what else the tree does. The focused row of the look is the one the
// command runs on.
TKLReportingEffect KLReportingApplyCommand(TKLReportingMenuLook &look, int command, const QString &data);

// Which open command Edit runs on the focused row (client, project, task or
// employee by the row's kind or the sum-up mode); None for any other row.
TKLReportingAction KLReportingEditAction(const TKLReportingMenuLook &look);

// ---- between a tree's state and the look

// The tree's choices into the look (tree kind, grouping, sum-up, options,
// filters, rounding, chart) and the look's choices back into the state; a
// changed date filter goes through the filter's writer, so its range follows.
void KLReportingTakeChoices(TKLReportingMenuLook &look, const TKLReportingState &state);
void KLReportingTakeChoices(TKLReportingMenuLook &look, const TKLReportingAnalyticsState &state);
void KLReportingGiveChoices(const TKLReportingMenuLook &look, TKLReportingState &state);
void KLReportingGiveChoices(const TKLReportingMenuLook &look, TKLReportingAnalyticsState &state);

// ---- reading the menus' rows (main connection; a failed read gives no rows)

// The currencies in use: of clients with a price table (clients module), of
// price tables (price-table module) and of booking-archived entries
// (booking-archive module); one per symbol, by symbol, the first locale wins.
std::vector<TKLReportingCurrency> KLReadReportingCurrencies(bool clientsModule, bool pricetablesModule,
                                                            bool bookingArchiveModule);

} // namespace kl
