#pragma once
// The two reporting trees without widgets: the time-entry evaluation
// ("Summierungen", TqvKLTreeReporting) and the project analysis
// ("Gewinn/Verlust", TqvKLTreeReportingAnalytics). Their groupings, sum-up
// modes, extended options, columns and commands with the numbers that are
// stored and used as menu tags; the rights and module switches they ask for;
// one record per tree of every filter, master, grouping and display setting
// that the statement, the commands and the per-user settings read and change;
// the texts that describe the active filters, the grouping and the sum-up.
//
// The shared filter types (date filter, account modes, booking archive,
// project-state sets, rounding and chart modes, search fields, ignored
// masters) are the suite's, in klincludes.h and dateranges.h; the time-entry
// state filter is the time-entry lists' (timestampsfilter.h); the node records
// and their kinds are in treerecords_projects.h.

#include "chartoptions.h"
#include "dateranges.h"
#include "enumset.h"
#include "kl_datetime.h"
#include "kl_variant.h"
#include "klincludes.h"
#include "timestampsfilter.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// ---- the tree GUIDs of the two tabs of the booking-archive dialog
inline constexpr char16_t KLReportingTreeGUID[] = u"{A10B9C39-4389-493C-9BD6-7A54D574316D}";          // "Summierungen"
inline constexpr char16_t KLReportingAnalyticsTreeGUID[] = u"{153287B2-1947-4CA6-A61C-65F32BD329E4}"; // "Gewinn/Verlust"

// ---- rights the trees ask for (keys of the rights catalogue)
namespace reportingrights {
inline constexpr char16_t PricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}";     // "Preise sichtbar"
inline constexpr char16_t EstimatesVisible[] = u"{E4481336-5FDE-4E8C-A639-63B3DB66643F}";  // "Projektzeitschätzungen sehen"
inline constexpr char16_t ProjectItemsView[] = u"{6F4CDD8E-3620-445A-8F89-E5582A75B693}";  // "Projektleistungen anzeigen"
inline constexpr char16_t ProjectView[] = u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";       // "Projekt anzeigen"
inline constexpr char16_t TimestampsView[] = u"{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}";    // "Zeitstempel anzeigen"
inline constexpr char16_t ReportPrint[] = u"{860D9E51-AB62-4645-9143-F85780FE2761}";       // "Auswertung drucken"
inline constexpr char16_t ReportExport[] = u"{D196094B-6174-4D60-A298-2E65EFECFC51}";      // "Auswertung exportieren"
inline constexpr char16_t DataExport[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";        // "Daten exportieren"
inline constexpr char16_t InvoiceNew[] = u"{F56D2CEC-E276-4D82-9220-5E126BED9863}";        // "Rechnung anlegen"
inline constexpr char16_t BookingArchiveView[] = u"{442A6524-A6CE-4B2D-B552-71E269142FAE}"; // "Buchungsarchiv ansehen"
inline constexpr char16_t TimestampAdd[] = u"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}";      // "Zeitstempel nachtragen"
inline constexpr char16_t ClientsView[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";       // "Kunden anzeigen"
inline constexpr char16_t TodosView[] = u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}";         // "Aufgaben ansehen"
inline constexpr char16_t UsersView[] = u"{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}";         // "Mitarbeiter anzeigen"
inline constexpr char16_t ActivitiesView[] = u"{ABC06B2B-D45E-420B-9919-D3029262D38E}";    // "Tätigkeit ansehen"
inline constexpr char16_t PricegroupsView[] = u"{E84BD909-669E-4A9C-9B26-3638EFC531FC}";   // "Preisliste/Preisgruppe ansehen"
inline constexpr char16_t WorkareasView[] = u"{DD2C7928-2028-44C0-AA43-04E6F803DEAA}";     // "Arbeitsbereich ansehen"
// Whose entries the trees show (the base's record-visibility rights): all of
// the company, those of the assigned workgroups, those as project leader and
// those of the workgroup members as workgroup leader.
inline constexpr char16_t VisibleAll[] = u"{2B9A3674-79DB-4292-8AB6-E76B36D0FF5B}";
inline constexpr char16_t VisibleWorkgroup[] = u"{1DB4BDCD-AD9A-4736-9F10-390AD11443B9}";
inline constexpr char16_t VisibleInChargeOfProject[] = u"{530BA599-4406-4B51-9CBB-F9B3BEAEC79E}";
inline constexpr char16_t VisibleLeaderUsers[] = u"{67EC9708-9AFC-4851-B348-FE2F0A55D85F}";
} // namespace reportingrights

// What the trees ask of the user and the installation: the rights held (keys
// above), the module switches and configuration settings. Filled once per
// header, menu or command from the session (KLReportingLookFromSession);
// tests set it by hand.
struct TKLReportingLook {
    QSet<QString> rights;
    bool moduleClients = false;
    bool moduleInvoice = false;
    bool moduleBookingArchive = false;
    bool moduleProjectItems = false;
    bool modulePricetables = false;
    bool moduleTodo = false;
    bool moduleWorkgroups = false;
    bool moduleWorkareas = false;
    bool useExcel = false;
    bool singleUser = false;
    // The rights table holds entries: rights are in use at all.
    bool rightsInUse = true;

    bool holds(const char16_t *right) const { return rights.contains(QString::fromUtf16(right)); }
};
// The signed-in user's rights, the system configuration's modules and the
// configuration's settings.
TKLReportingLook KLReportingLookFromSession();

// ---- groupings and sum-up modes (the ordinals are stored)

// Group-by of the time-entry tree ("GroupBy"); 17..26 are the ten project
// user fields.
enum TqvKLTreeReportingGroupBy : quint8 {
    klgbrpNone, klgbrpClient, klgbrpMainProject, klgbrpProject, klgbrpTodo, klgbrpUser, klgbrpMonth, klgbrpYear,
    klgbrpWeek, klgbrpCurrency, klgbrpWorkgroup, klgbrpActivity, klgbrpPricegroup, klgbrpIncharge, klgbrpLocation,
    klgbrpWorkarea, klgbrpWorkprocess, klgbrpUserdef1, klgbrpUserdef2, klgbrpUserdef3, klgbrpUserdef4,
    klgbrpUserdef5, klgbrpUserdef6, klgbrpUserdef7, klgbrpUserdef8, klgbrpUserdef9, klgbrpUserdef10
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeReportingGroupBy, klgbrpUserdef10)

// Sum-up modes of the time-entry tree ("SumUpMode"): TqvKLTreeReportingSumUpMode,
// klsurpClient .. klsurpWorkprocess, in klincludes.h (the open-times
// evaluations of the item lists use it too).

// Group-by of the project tree ("GroupBy"); 9..18 are the ten project user fields.
enum TqvKLTreeReportingAnalysisGroupBy : quint8 {
    klgbrpaNone, klgbrpaClient, klgbrpaProject, klgbrpaMainProject, klgbrpaActivity, klgbrpaPricegroup,
    klgbrpaWorkgroup, klgbrpaWorkarea, klgbrpaWorkprocess, klgbrpaUserdef1, klgbrpaUserdef2, klgbrpaUserdef3,
    klgbrpaUserdef4, klgbrpaUserdef5, klgbrpaUserdef6, klgbrpaUserdef7, klgbrpaUserdef8, klgbrpaUserdef9,
    klgbrpaUserdef10
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeReportingAnalysisGroupBy, klgbrpaUserdef10)

// Sum-up modes of the project tree ("SumUpMode"); the workgroup mode is offered
// by no menu and has no caption.
enum TqvKLTreeReportingAnalysisSumUpMode : quint8 {
    klrpasuClient, klrpasuMainProject, klrpasuProject, klrpasuWorkgroup, klrpasuWorkarea, klrpasuWorkprocess
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeReportingAnalysisSumUpMode, klrpasuWorkprocess)

// ---- extended options (the ordinal is the bit)

// Options of the time-entry tree.
enum TqvKLTreeReportingOptionExt : quint8 {
    kloerpShowFooter, kloerpShowClientNumbers, kloerpShowProjectNumbers, kloerpSeperateItemsPerBillingUnit,
    kloerpDisplayTimesDecimal, kloerpShowDateFilterUserdefined, kloerpShowFilterCurrency, kloerpShowFilterStatus,
    kloerpShowFilterProjecttype, kloerpShowFilterAccountMode, kloerpShowFilterDate, kloerpShowFilterTimestampState,
    kloerpShowArchivedProjectsOnly, kloerpShowFilterBookingArchive, kloerpShowColorsGroupBy, kloerpShowColorsSumBy,
    kloerpEmptyWhenNoUserFilter
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeReportingOptionExt, kloerpEmptyWhenNoUserFilter)
using TqvKLTreeReportingOptionsExt = TEnumSet<TqvKLTreeReportingOptionExt>;

// Options of the project tree: the meanings of the time-entry tree's, in
// another order (scoped: the names are shared).
enum class TqvKLTreeReportingAnalysisOptionExt : quint8 {
    kloerpShowFooter, kloerpOptionShowClientNumbers, kloerpOptionShowProjectNumbers,
    kloerpOptionDisplayTimesDecimal, kloerpOptionUseEstimateOfTask, kloerpShowFilterStatus,
    kloerpShowFilterProjecttype, kloerpShowFilterCurrency, kloerpShowFilterAccountMode,
    kloerpShowDateFilterUserdefined, kloerpShowFilterDate, kloerpShowFilterTimestampState,
    kloerpShowArchivedProjectsOnly, kloerpShowFilterBookingArchive, kloerpShowColorsGroupBy, kloerpShowColorsSumBy,
    kloerpEmptyWhenNoUserFilter
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeReportingAnalysisOptionExt, TqvKLTreeReportingAnalysisOptionExt::kloerpEmptyWhenNoUserFilter)
using TqvKLTreeReportingAnalysisOptionsExt = TEnumSet<TqvKLTreeReportingAnalysisOptionExt>;

// ---- columns (the member is the stored bit; the header position is another)

enum TqvKLTreeReportingColumn : quint8 {
    klrpReportItemname, klrpMinutesNeeded, klrpPercentage, klrpCurrency, klrpBillingUnit, klrpPricePerBillingUnit,
    klrpAccountmode, klrpTotalIntern, klrpTotalExtern
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeReportingColumn, klrpTotalExtern)
using TqvKLTreeReportingColumns = TEnumSet<TqvKLTreeReportingColumn>;

enum TqvKLTreeReportingAnalysisColumn : quint8 {
    klrpaReportitemname, klrpaMinutesNeeded, klrpaMinutesEstimated, klrpaTotalPriceEstimated, klrpaTotalPriceFlatrate,
    klrpaTotalPriceProjectItems, klrpaTotalPriceProfit, klrpaTotalIntern, klrpaTotalExtern, klrpaProgress,
    klrpaProfitPercentage
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeReportingAnalysisColumn, klrpaProfitPercentage)
using TqvKLTreeReportingAnalysisColumns = TEnumSet<TqvKLTreeReportingAnalysisColumn>;

// One column of a header: caption, member, widths at 96 DPI (max -1: open),
// alignment, and the rights it needs beside being in ColumnsAvailable.
struct TKLReportingColumnDef {
    const char *caption;   // UTF-8
    int member;
    int width;
    int minWidth;
    int maxWidth;
    Qt::Alignment alignment;
    bool needsPrices;
    bool needsEstimates;
    bool needsProjectItems;  // the right "Projektleistungen anzeigen" and the project-items module
};
// The columns in header order (the index is the header column).
inline constexpr int KLReportingColumnCount = EnumCount<TqvKLTreeReportingColumn>;
inline constexpr int KLReportingAnalyticsColumnCount = EnumCount<TqvKLTreeReportingAnalysisColumn>;
const TKLReportingColumnDef (&KLReportingColumns())[KLReportingColumnCount];
const TKLReportingColumnDef (&KLReportingAnalyticsColumns())[KLReportingAnalyticsColumnCount];
// The header column of a member (-1 for none).
int KLReportingColumnIndex(TqvKLTreeReportingColumn member);
int KLReportingAnalyticsColumnIndex(TqvKLTreeReportingAnalysisColumn member);
// Whether the user may see the column (rights and modules only).
bool KLReportingColumnAllowed(const TKLReportingColumnDef &column, const TKLReportingLook &look);
// ColumnsAvailable after a settings read: the columns the user may not see removed.
TqvKLTreeReportingColumns KLReportingColumnsAllowed(const TqvKLTreeReportingColumns &available,
                                                    const TKLReportingLook &look);
TqvKLTreeReportingAnalysisColumns KLReportingAnalyticsColumnsAllowed(const TqvKLTreeReportingAnalysisColumns &available,
                                                                     const TKLReportingLook &look);
// What the column chooser does with a header column: 0 list it, 1 list it
// disabled (the name column), 2 leave it out (TAddPopupItemType's ordinals).
int KLReportingColumnChooserItem(int column, const TKLReportingLook &look);
int KLReportingAnalyticsColumnChooserItem(int column, const TKLReportingLook &look);

// ---- commands (the ordinal is the Tag of menu entries and tool buttons)

enum TqvKLTreeReportingPopupmenuCommand : quint8 {
    pmcrpNewTimestamp, pmcrpPrint, pmcrpRefresh, pmcrpCollapseAll, pmcrpExpandAll, pmcrpInvoice, pmcrpExportToExcel,
    pmcrpShowChartOpenPopupMenu, pmcrpShowChartOff, pmcrpShowChartTime, pmcrpShowChartMoney,
    pmcrpShowChartLegendToogle, pmcrpShowChart3DToogle, pmcrpRoundModeNone, pmcrpRoundModeTimestamp,
    pmcrpRoundModeMoney, pmcrpRoundModeToggle, pmcrpOpenClient, pmcrpOpenProject, pmcrpOpenUser, pmcrpOpenTodo,
    pmcrpOpenWorkgroup, pmcrpInvoiceClient, pmcrpInvoiceProject, pmcrpGroupByProjecttypeOn,
    pmcrpGroupByProjecttypeOff, pmcrpGroupByOpenPopupmenu, pmcrpGroupByNone, pmcrpGroupByProject,
    pmcrpGroupByProjecttype, pmcrpGroupByDate, pmcrpGroupByUser, pmcrpGroupByWeek, pmcrpGroupByMonth,
    pmcrpGroupByYear, pmcrpGroupByClient, pmcrpGroupByCurrency, pmcrpGroupByTodo, pmcrpGroupByWorkgroup,
    pmcrpGroupByMainProject, pmcrpGroupByActivity, pmcrpGroupByLocation, pmcrpGroupByPricegroup,
    pmcrpGroupByUserdef, pmcrpGroupByWorkarea, pmcrpGroupByWorkprocess, pmcrpGroupByInCharge,
    pmcrpOptionsOpenPopupmenu, pmcrpOptionsShowClientNumbersToggle, pmcrpOptionsShowProjectNumbersToggle,
    pmcrpOptionsSeperateItemsPerBillingUnitToggle, pmcrpOptionsDisplayTimesDecimalToggle,
    pmcrpOptionsShowColorsGroupBy, pmcrpOptionsShowColorsSumBy, pmcrpSumUpOpenPopupmenu, pmcrpSumUpTimestamp,
    pmcrpSumUpProjecttype, pmcrpSumUpUser, pmcrpSumUpClient, pmcrpSumUpMainProject, pmcrpSumUpProject,
    pmcrpSumUpTodo, pmcrpSumUpWeek, pmcrpSumUpDailySum, pmcrpSumUpMonth, pmcrpSumUpYear, pmcrpSumUpAccountmode,
    pmcrpSumUpTimestampState, pmcrpSumUpWorkgroup, pmcrpSumUpActivity, pmcrpSumUpPricegroup, pmcrpSumUpLocation,
    pmcrpSumUpWorkarea, pmcrpSumUpWorkprocess, pmcrpFilterDateOpenPopupmenu, pmcrpFilterDateAll,
    pmcrpFilterDateToday, pmcrpFilterDateYesterday, pmcrpFilterDateThisWeek, pmcrpFilterDateLastWeek,
    pmcrpFilterDateThisMonth, pmcrpFilterDateLastMonth, pmcrpFilterDateThisYear, pmcrpFilterDateLastYear,
    pmcrpFilterDateUserdefined, pmcrpFilterCurrencyOpenPopupmenu, pmcrpFilterCurrency,
    pmcrpFilterStatusOpenPopupmenu, pmcrpFilterProjectstate, pmcrpFilterProjecttypeOpenPopupMenu,
    pmcrpFilterProjecttype, pmcrpFilterAccountmodeOpenPopupMenu, pmcrpFilterAccountmode,
    pmcrpFilterTimestampStateOpenPopupMenu, pmcrpFilterTimestampState, pmcrpFilterBookingArchiveOpenPopupMenu,
    pmcrpFilterBookingArchive
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeReportingPopupmenuCommand, pmcrpFilterBookingArchive)
using TqvKLTreeReportingPopupmenuCommands = TEnumSet<TqvKLTreeReportingPopupmenuCommand>;

enum TqvKLTreeReportingAnalysisPopupmenuCommand : quint8 {
    pmcrpaNewTimestamp, pmcrpaPrint, pmcrpaRefresh, pmcrpaCollapseAll, pmcrpaExpandAll, pmcrpaInvoice,
    pmcrpaExportToExcel, pmcrpaShowChartOpenPopupMenu, pmcrpaShowChartOff, pmcrpaShowChartTime,
    pmcrpaShowChartMoney, pmcrpaShowChartLegendToogle, pmcrpaShowChart3DToogle, pmcrpaRoundModeNone,
    pmcrpaRoundModeTimestamp, pmcrpaRoundModeMoney, pmcrpaRoundModeToggle, pmcrpaOpenClient, pmcrpaOpenProject,
    pmcrpaOpenUser, pmcrpaGroupByOpenPopupmenu, pmcrpaGroupByNone, pmcrpaGroupByClient, pmcrpaGroupByProject,
    pmcrpaGroupByMainProject, pmcrpaGroupByWorkgroup, pmcrpaGroupByActivity, pmcrpaGroupByPricegroup,
    pmcrpaGroupByUserdef, pmcrpaGroupByWorkarea, pmcrpaGroupByWorkprocess, pmcrpaOptionsOpenPopupmenu,
    pmcrpaOptionsShowClientNumbersToggle, pmcrpaOptionsShowProjectNumbersToggle,
    pmcrpaOptionsDisplayTimesDecimalToggle, pmcrpaOptionsSetUseEstimateOfTask, pmcrpaOptionsShowColorsGroupBy,
    pmcrpaOptionsShowColorsSumBy, pmcrpaSumUpOpenPopupmenu, pmcrpaSumUpClient, pmcrpaSumUpMainProject,
    pmcrpaSumUpProject, pmcrpaSumUpWorkarea, pmcrpaSumUpWorkprocess, pmcrpaInvoiceClient, pmcrpaInvoiceProject,
    pmcrpaFilterDateOpenPopupmenu, pmcrpaFilterDateAll, pmcrpaFilterDateToday, pmcrpaFilterDateYesterday,
    pmcrpaFilterDateThisWeek, pmcrpaFilterDateLastWeek, pmcrpaFilterDateThisMonth, pmcrpaFilterDateLastMonth,
    pmcrpaFilterDateThisQuarter, pmcrpaFilterDateLastQuarter, pmcrpaFilterDateThisYear, pmcrpaFilterDateLastYear,
    pmcrpaFilterDateUserdefined, pmcrpaFilterStatusOpenPopupmenu, pmcrpaFilterProjectstate,
    pmcrpaFilterCurrencyOpenPopupmenu, pmcrpaFilterCurrency, pmcrpaFilterProjecttypeOpenPopupMenu,
    pmcrpaFilterProjecttype, pmcrpaFilterAccountmodeOpenPopupMenu, pmcrpaFilterAccountmode,
    pmcrpaFilterTimestampStateOpenPopupMenu, pmcrpaFilterTimestampState, pmcrpaFilterBookingArchiveOpenPopupMenu,
    pmcrpaFilterBookingArchive
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeReportingAnalysisPopupmenuCommand, pmcrpaFilterBookingArchive)
using TqvKLTreeReportingAnalysisPopupmenuCommands = TEnumSet<TqvKLTreeReportingAnalysisPopupmenuCommand>;

// ---- the state the statement, the commands and the settings share

// The filters, masters and display settings both trees have. The statement
// reads them as they are when it is built; the commands change them.
struct TKLReportingFilter {
    // ---- masters (keys)
    QString MasterClient_Nr;
    QString MasterProject_Nr;
    QString MasterWorkgroup_Nr;
    TqvKLTreeIgnoreMaster IgnoreMaster;

    // ---- filters
    QStringList FilterProjectGUIDS;
    QString FilterProjectname;                      // per-user "FilterText"
    TqvKLTreeFilterDate FilterDate = klfdDateAll;   // change it through KLReportingSetFilterDate
    TDateTime FilterDateFrom = 0;
    TDateTime FilterDateTill = 0;
    QString FilterUser_Nr;                          // ";" list of user keys
    TFilterProjectStates FilterStatus;              // empty: no state filter
    TFilterAccountmodes FilterAccountMode = klfamAll;
    bool FilterShowAllProjects = false;
    int FilterCurrency = 0;                         // locale id, 0 or less: every currency
    QString FilterProjectType_Nr;                   // ";" list of project-type keys, empty: all
    TqvKLTreeTimestampsFilterStatus FilterTimestampState = klfstsAll;
    TFilterBookingArchive FilterBookingArchive = klfbaAll;
    QString FilterBookingArchive_Nr;                // one booking archive's key
    QString FilterText;                             // the search text
    TqvKLTreeProjectsSearchfield FilterSearchField = klsfprClientname;
    int FilterUserField = 0;

    // ---- display
    TKLRoundTimestampMode RoundMode = rtsmNone;
    TKLChartMode ChartMode = klcmShowTimes;
    TqvKLChartOptions ChartOptions{klctShowLegend, klctShow3D};

    // ---- the framework's, copied in by the tree when the statement is built
    TqvKLVisibilityMode Visibilitymode = klvmAll;
    int SortColumn = 0;
    bool SortDescending = false;
};

// The time-entry tree's state; the defaults are its constructor's.
struct TKLReportingState : TKLReportingFilter {
    using GroupByType = TqvKLTreeReportingGroupBy;
    using SumUpModeType = TqvKLTreeReportingSumUpMode;
    using OptionsType = TqvKLTreeReportingOptionsExt;
    using ColumnsType = TqvKLTreeReportingColumns;
    TKLReportingState();
    TqvKLTreeReportingGroupBy GroupBy = klgbrpProject;
    TqvKLTreeReportingSumUpMode SumUpMode = klsurpProject;
    bool GroupByProjecttype = false;
    bool SumUpByUser = false;
    TqvKLTreeReportingOptionsExt OptionsExt;        // bits 0..10 and 13
    TqvKLTreeReportingColumns ColumnsAvailable;     // all nine (511)

    bool has(TqvKLTreeReportingOptionExt option) const { return OptionsExt.contains(option); }
};

// The project tree's state; the defaults are its constructor's.
struct TKLReportingAnalyticsState : TKLReportingFilter {
    using GroupByType = TqvKLTreeReportingAnalysisGroupBy;
    using SumUpModeType = TqvKLTreeReportingAnalysisSumUpMode;
    using OptionsType = TqvKLTreeReportingAnalysisOptionsExt;
    using ColumnsType = TqvKLTreeReportingAnalysisColumns;
    TKLReportingAnalyticsState();
    TqvKLTreeReportingAnalysisGroupBy GroupBy = klgbrpaMainProject;
    TqvKLTreeReportingAnalysisSumUpMode SumUpMode = klrpasuProject;
    TqvKLTreeReportingAnalysisOptionsExt OptionsExt;    // bits 0..8
    TqvKLTreeReportingAnalysisColumns ColumnsAvailable; // members 0..8

    bool has(TqvKLTreeReportingAnalysisOptionExt option) const { return OptionsExt.contains(option); }
    bool UseEstimateOfTasks() const { return has(TqvKLTreeReportingAnalysisOptionExt::kloerpOptionUseEstimateOfTask); }
};

// The writer of FilterDate: a changed value is stored and the range set from
// it (GetDateRangeFromFilterDate with `today`, which keeps the range for the
// free range).
void KLReportingSetFilterDate(TKLReportingFilter &filter, TqvKLTreeFilterDate value, TDateTime today);
void KLReportingSetFilterDate(TKLReportingFilter &filter, TqvKLTreeFilterDate value);
// HasFilter: a project-name filter, a state filter or a date filter is set.
bool KLReportingHasFilter(const TKLReportingFilter &filter);

// ---- per-user settings ("TreeOptions_" + tree GUID [+ "_" + view number])

// Reads a key with its default / writes a key. The tree binds them to its
// section of the user parameters; tests to a map.
using TKLReportingSettingReader = std::function<TVariant(const QString &key, const TVariant &defaultValue)>;
using TKLReportingSettingWriter = std::function<void(const QString &key, const TVariant &value)>;

// "FilterStatus": bits 0..5 the states 0..5, bit 6 state 11, bit 7 state 6,
// bits 8..17 the states 100..109; other states are not stored.
quint32 KLReportingEncodeFilterStatus(const TFilterProjectStates &states);
TFilterProjectStates KLReportingDecodeFilterStatus(qint64 stored);

// Reads the tree's keys in their order over the state (a key that is missing
// or holds no number gives its default; "GroupBy" above the last member is
// the last; the date filter goes through its writer with `today` before the
// free range is read). The rights on the columns are applied by the caller
// (KLReportingColumnsAllowed).
void KLReportingReadSettings(const TKLReportingSettingReader &read, TKLReportingState &state, TDateTime today);
void KLReportingAnalyticsReadSettings(const TKLReportingSettingReader &read, TKLReportingAnalyticsState &state,
                                      TDateTime today);
// Writes the tree's keys in their order: enumerations as integers, options as
// booleans, the state set packed, the range only for the free range, else 0.
void KLReportingWriteSettings(const TKLReportingSettingWriter &write, const TKLReportingState &state);
void KLReportingAnalyticsWriteSettings(const TKLReportingSettingWriter &write, const TKLReportingAnalyticsState &state);

// ---- texts

// The captions (through the business-term translation); user-field groupings
// take the project user field's caption from the caption list
// (KLReadUserfieldsProjects' lines).
QString KLReportingGroupByText(TqvKLTreeReportingGroupBy groupBy, const QStringList &userfieldCaptions);
QString KLReportingSumupModeText(TqvKLTreeReportingSumUpMode mode);
QString KLReportingAnalyticsGroupByText(TqvKLTreeReportingAnalysisGroupBy groupBy, const QStringList &userfieldCaptions);
QString KLReportingAnalyticsSumupModeText(TqvKLTreeReportingAnalysisSumUpMode mode);

// The captions of the states in ascending number, joined by ",".
QString KLReportingFilterStatusText(const TFilterProjectStates &states);
// Empty for klfamAll, else the mode's caption.
QString KLReportingFilterAccountmodeText(TFilterAccountmodes mode);
// Empty for klfstsAll, else "Nicht zu verrechnen", "Noch nicht verrechnet", "Bereits verrechnet".
QString KLReportingFilterTimestampStateText(TqvKLTreeTimestampsFilterStatus state);
// Empty for 0 or less, else the locale's currency symbol.
QString KLReportingFilterCurrencyText(int lcid);
// The time-entry tree's date text: empty while an archive key is set, else
// the date filter's text with the range.
QString KLReportingFilterDateText(const TKLReportingFilter &filter);
// The project tree's: with kloerpShowFilterDate the same text after
// "Erfassungsende: " (state 3, 5 or 6 in the state filter) or "Projekt
// erstellt: "; without, the range of the entries read ("min - max" as short
// dates, empty while max is 0).
QString KLReportingAnalyticsFilterDateText(const TKLReportingAnalyticsState &state, TDateTime minTimestamp,
                                           TDateTime maxTimestamp);

// The names FilterTextSimple shows, looked up by the tree (tests give their own).
struct TKLReportingNames {
    std::function<QString(const QString &project_nr)> projectText;    // with its number
    std::function<QString(const QString &client_nr)> clientName;
    std::function<QString(const QString &workgroup_nr)> workgroupName;
    std::function<QString(const QString &user_nrs)> userNames;
    std::function<QString()> userWorkgroupsText;                     // the current user's workgroups
    bool singleUser = false;
    QString currencyText;                                            // FilterCurrencyText
};
// The one-line description of the filters: the master part (time-entry
// tree in " [..]", project tree plain), the user part, then the date, state,
// account-mode, time-entry state and currency texts in " [..]"; trimmed.
QString KLReportingFilterTextSimple(const TKLReportingFilter &filter, bool projectTree, const QString &dateText,
                                    const TKLReportingNames &names);

} // namespace kl
