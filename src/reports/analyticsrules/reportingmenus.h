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
#include "timestampsmenus.h"
#include "treerecords_projects.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace kl {

// The rights the toolbars, menus and commands ask for.
namespace reportingrights {
inline constexpr char16_t PricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}";    // Preise sichtbar
inline constexpr char16_t ProjectView[] = u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";      // Projekt anzeigen
inline constexpr char16_t TimesView[] = u"{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}";        // Zeitstempel anzeigen
inline constexpr char16_t ReportPrint[] = u"{860D9E51-AB62-4645-9143-F85780FE2761}";      // Auswertung drucken
inline constexpr char16_t ReportExport[] = u"{D196094B-6174-4D60-A298-2E65EFECFC51}";     // Auswertung exportieren
inline constexpr char16_t DataExport[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";       // Daten exportieren
inline constexpr char16_t InvoiceCreate[] = u"{F56D2CEC-E276-4D82-9220-5E126BED9863}";    // Rechnung anlegen
inline constexpr char16_t BookingArchiveView[] = u"{442A6524-A6CE-4B2D-B552-71E269142FAE}"; // Buchungsarchiv ansehen
inline constexpr char16_t TimesAdd[] = u"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}";         // Zeitstempel nachtragen
inline constexpr char16_t ClientsView[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";      // Kunden anzeigen
inline constexpr char16_t TasksView[] = u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}";        // Aufgaben ansehen
inline constexpr char16_t UsersView[] = u"{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}";        // Mitarbeiter anzeigen
inline constexpr char16_t ActivitiesView[] = u"{ABC06B2B-D45E-420B-9919-D3029262D38E}";   // Tätigkeit ansehen
inline constexpr char16_t PricegroupsView[] = u"{E84BD909-669E-4A9C-9B26-3638EFC531FC}";  // Preisliste/Preisgruppe ansehen
inline constexpr char16_t WorkareasView[] = u"{DD2C7928-2028-44C0-AA43-04E6F803DEAA}";    // Arbeitsbereich ansehen
} // namespace reportingrights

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
// The state of one tree and its surroundings when a menu opens or a command runs.
struct TKLReportingLook {
    TKLReportingTree tree = TKLReportingTree::Times;

    // ---- the user and the installation
    QSet<QString> rights;              // the rights the user holds
    bool rightsInUse = true;           // the rights table holds entries
    bool singleUser = false;
    TKLWorkgroupMode workgroupMode = klwmOff;
    bool clientsModule = false, tasksModule = false, invoiceModule = false, workareasModule = false;
    bool bookingArchiveModule = false, projectItemsModule = false, pricetablesModule = false;
    bool pricetablesActive = false;    // IsPricetablesActive
    bool useExcel = false;             // user setting UseExcel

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

    bool holds(const char16_t *right) const { return rights.contains(QString::fromUtf16(right)); }
    bool buttonShown(int tag) const { return hasMainToolbar && !hiddenButtons.contains(tag); }
};

// ---- commands offered and enabled

// The commands the tree offers (its toolbar buttons and their map of allowed tags).
QList<int> KLReportingAvailableCommands(const TKLReportingLook &look);
// Whether an entry or button with the command is enabled now, for the focused row.
bool KLReportingCheckEnabled(const TKLReportingLook &look, int command);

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
std::vector<TKLReportingToolbutton> KLReportingToolbuttons(const TKLReportingLook &look, int currencyImage);
// Whether the button with the tag shows now by the tree's rules (the user's
// own choice of buttons comes on top).
bool KLReportingButtonVisible(const TKLReportingLook &look, int tag);
// Whether a separator of the table shows now: always without tags, else while
// one of its buttons shows.
bool KLReportingSeparatorVisible(const TKLReportingLook &look, const TKLReportingToolbutton &separator);

// ---- the menus

// The drop-down menu of the button with the tag; empty for a tag without one.
TKLTreeMenu KLReportingDropDownMenu(const TKLReportingLook &look, int tag);
// The popup menu of the tree for the focused row.
TKLTreeMenu KLReportingPopupMenu(const TKLReportingLook &look, int currencyImage);

TKLTreeMenu KLReportingGroupByMenu(const TKLReportingLook &look);
TKLTreeMenu KLReportingSumUpMenu(const TKLReportingLook &look);
TKLTreeMenu KLReportingOptionsMenu(const TKLReportingLook &look);
TKLTreeMenu KLReportingChartMenu(const TKLReportingLook &look);
TKLTreeMenu KLReportingDateMenu(const TKLReportingLook &look);
TKLTreeMenu KLReportingCurrencyMenu(const TKLReportingLook &look);
TKLTreeMenu KLReportingStateMenu(const TKLReportingLook &look);
TKLTreeMenu KLReportingProjecttypeMenu(const TKLReportingLook &look);
TKLTreeMenu KLReportingAccountModeMenu(const TKLReportingLook &look);
TKLTreeMenu KLReportingTimestampStateMenu(const TKLReportingLook &look);
TKLTreeMenu KLReportingBookingArchiveMenu(const TKLReportingLook &look);

// ---- what a command does

// What the tree does after the look took a command's choice: the widget
// steps the rules cannot take (dialogs, export, print, expand, drop-down).
enum class TKLReportingStep : quint8 {
    None, New, Print, Export, CollapseAll, ExpandAll, DropDown,
    OpenClient, OpenProject, OpenUser, OpenTodo, OpenWorkgroup, InvoiceClient, InvoiceProject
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
TKLReportingEffect KLReportingApplyCommand(TKLReportingLook &look, int command, const QString &data);

// ---- reading the menus' rows (main connection; a failed read gives no rows)

// The currencies in use: of clients with a price table (clients module), of
// price tables (price-table module) and of booking-archived entries
// (booking-archive module); one per symbol, by symbol, the first locale wins.
std::vector<TKLReportingCurrency> KLReadReportingCurrencies(bool clientsModule, bool pricetablesModule,
                                                            bool bookingArchiveModule);

} // namespace kl
