#pragma once
// The types of the project items list without widgets: the columns (as
// members of the offered set and as header positions), the options,
// groupings, the billing-state filter, the keys by which the open times are
// summed, the commands of menus and toolbar, the rights and the built-in keys
// of the default data the list recognises, and one record of every master,
// filter, grouping and display setting of a list with the facts of the
// installation and the user the rules decide on. The view settings, the
// query, the nodes, the cells and the commands all take these, so each of
// them is tested without a window. The node kinds (ntpi...) and the node
// record are the suite's (klincludes.h, treerecords_clients.h).

#include "chartoptions.h"
#include "dateranges.h"
#include "hostedlistbinding.h"
#include "enumset.h"
#include "kl_datetime.h"
#include "klincludes.h"
#include "treerecords_clients.h"

#include <QString>
#include <QStringList>

namespace kl {

// ---- columns

// The columns a list may offer, as members of ColumnsAvailable; the stored
// set is one 32-bit word, so the order is fixed.
enum TqvKLTreeProjectItemsColumn : quint8 {
    klpiProjectItemname, klpiCatalogItemNumber, klpiProjectItemType, klpiDate, klpiDateAccounted,
    klpiPricePayable, klpiPriceAccountable, klpiQuantity, klpiTotalPayable, klpiTotal, klpiTotalAccountable,
    klpiUsername, klpiLocation, klpiProjectname, klpiItemCategory, klpiVatPercentage, klpiUserDefined1,
    klpiUserDefined2, klpiUserDefined3, klpiUserDefined4, klpiUserDefined5, klpiComment
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeProjectItemsColumn, klpiComment)
using TqvKLTreeProjectItemsColumns = TEnumSet<TqvKLTreeProjectItemsColumn>;
static_assert(EnumCount<TqvKLTreeProjectItemsColumn> == 22);

// The header's columns by position. The sort order of the query, the cells,
// the commands and the printing address columns by these numbers, so they
// never change.
enum TqvKLTreeProjectItemsHeaderColumn : quint8 {
    vtcpiProjectItemname = 0,
    vtcpiCatalogItemNumber = 1,
    vtcpiProjectItemType = 2,
    vtcpiProjectname = 3,
    vtcpiItemCategory = 4,
    vtcpiItemdate = 5,
    vtcpiDateAccounted = 6,
    vtcpiUsername = 7,
    vtcpiLocation = 8,
    vtcpiPricePayable = 9,
    vtcpiPriceAccountable = 10,
    vtcpiQuantity = 11,
    vtcpiTotalPayable = 12,
    vtcpiTotalAccountable = 13,
    vtcpiTotal = 14,
    vtcpiVatPercentage = 15,
    vtcpiUserdefined1 = 16,
    vtcpiUserdefined2 = 17,
    vtcpiUserdefined3 = 18,
    vtcpiUserdefined4 = 19,
    vtcpiUserdefined5 = 20,
    vtcpiComment = 21
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeProjectItemsHeaderColumn, vtcpiComment)
using TqvKLTreeProjectItemsHeaderColumns = TEnumSet<TqvKLTreeProjectItemsHeaderColumn>;
inline constexpr int KLProjectItemsHeaderColumnCount = EnumCount<TqvKLTreeProjectItemsHeaderColumn>;

// The header position of user field n (1..5).
constexpr TqvKLTreeProjectItemsHeaderColumn KLProjectItemsUserdefHeaderColumn(int n)
{
    return static_cast<TqvKLTreeProjectItemsHeaderColumn>(vtcpiUserdefined1 + n - 1);
}

// The header position of a member of the offered set.
constexpr TqvKLTreeProjectItemsHeaderColumn KLProjectItemsHeaderColumnOf(TqvKLTreeProjectItemsColumn column)
{
    switch (column) {
    case klpiProjectItemname: return vtcpiProjectItemname;
    case klpiCatalogItemNumber: return vtcpiCatalogItemNumber;
    case klpiProjectItemType: return vtcpiProjectItemType;
    case klpiDate: return vtcpiItemdate;
    case klpiDateAccounted: return vtcpiDateAccounted;
    case klpiPricePayable: return vtcpiPricePayable;
    case klpiPriceAccountable: return vtcpiPriceAccountable;
    case klpiQuantity: return vtcpiQuantity;
    case klpiTotalPayable: return vtcpiTotalPayable;
    case klpiTotal: return vtcpiTotal;
    case klpiTotalAccountable: return vtcpiTotalAccountable;
    case klpiUsername: return vtcpiUsername;
    case klpiLocation: return vtcpiLocation;
    case klpiProjectname: return vtcpiProjectname;
    case klpiItemCategory: return vtcpiItemCategory;
    case klpiVatPercentage: return vtcpiVatPercentage;
    case klpiUserDefined1: return vtcpiUserdefined1;
    case klpiUserDefined2: return vtcpiUserdefined2;
    case klpiUserDefined3: return vtcpiUserdefined3;
    case klpiUserDefined4: return vtcpiUserdefined4;
    case klpiUserDefined5: return vtcpiUserdefined5;
    case klpiComment: return vtcpiComment;
    }
    return vtcpiProjectItemname;
}

// The member of the offered set behind a header position.
constexpr TqvKLTreeProjectItemsColumn KLProjectItemsColumnAt(TqvKLTreeProjectItemsHeaderColumn position)
{
    for (int c = 0; c < EnumCount<TqvKLTreeProjectItemsColumn>; ++c)
        if (KLProjectItemsHeaderColumnOf(TqvKLTreeProjectItemsColumn(c)) == position)
            return TqvKLTreeProjectItemsColumn(c);
    return klpiProjectItemname;
}

// The money columns, shown only with "Preise sichtbar".
inline constexpr TqvKLTreeProjectItemsHeaderColumns KLProjectItemsMoneyColumns{
    vtcpiPricePayable, vtcpiPriceAccountable, vtcpiTotalPayable, vtcpiTotalAccountable, vtcpiTotal};

// The stored default of ColumnsAvailable (the first eleven members).
inline constexpr quint32 KLProjectItemsColumnsStoredDefault = 2047;

// ---- options

// The options of a list (the stored set is 16 bits).
enum TqvKLTreeProjectItemsOptionExt : quint8 {
    kloepiShowFilterStatus, kloepiShowTimestamps, kloepiShowArchivedProjectsOnly,
    kloepiShowDateFilterUserdefined, kloepiUseFilterCurrency, kloepiShowDateFilter,
    kloepiShowFilterBookingArchive, kloepiShowItemsWithNoUser, kloepiShowButtonTimestamps,
    kloepiShowClientNumbers, kloepiShowProjectNumbers
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeProjectItemsOptionExt, kloepiShowProjectNumbers)
using TqvKLTreeProjectItemsOptionsExt = TEnumSet<TqvKLTreeProjectItemsOptionExt>;

// The stored default of OptionsExt: the status filter, the date filter and
// the open-times buttons.
inline constexpr quint16 KLProjectItemsOptionsStoredDefault = 289;

// ---- grouping

// The groupings; the values are stored ("GroupBy"), so the order is fixed.
enum TqvKLTreeProjectItemsGroupBy : quint8 {
    klgbpiNone, klgbpiProject, klgbpiUser, klgbpiMonth, klgbpiClient, klgbpiCurrency, klgbpiUserdef1,
    klgbpiUserdef2, klgbpiUserdef3, klgbpiUserdef4, klgbpiUserdef5
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeProjectItemsGroupBy, klgbpiUserdef5)

// The grouping by user field n (1..5), and the field of a grouping (0: none).
constexpr TqvKLTreeProjectItemsGroupBy KLProjectItemsGroupByUserdef(int n)
{
    return static_cast<TqvKLTreeProjectItemsGroupBy>(klgbpiUserdef1 + n - 1);
}
constexpr int KLProjectItemsGroupByUserfield(TqvKLTreeProjectItemsGroupBy groupBy)
{
    return groupBy >= klgbpiUserdef1 ? int(groupBy) - int(klgbpiCurrency) : 0;
}

// ---- the billing-state filter

// All; open (neither accounted nor on an invoice, and accountable); invoiced
// (accounted or on an invoice, and accountable); not accountable.
enum TqvKLTreeProjectItemsFilterStatus : quint8 {
    klfspiAll, klfspiOpen, klfspiInvoiced, klfspiNotAccountable
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeProjectItemsFilterStatus, klfspiNotAccountable)

// The keys by which the open times are summed are the time-entry evaluation's
// sum-up modes (TqvKLTreeReportingSumUpMode, klincludes.h).

// ---- commands

// The commands of the list, numbered as their menu items and toolbar buttons
// carry them (the ordinal is the tag; a set of them spans 72 bits).
enum TqvKLTreeProjectItemsPopupmenuCommand : quint8 {
    pmcpiNewOpenPopupmenu, pmcpiNew, pmcpiNewFromCatalog, pmcpiNewFromDateRange, pmcpiNewFromOpenTimes,
    pmcpiEdit, pmcpiDelete, pmcpiPrint, pmcpiRefresh, pmcpiCollapseAll,
    pmcpiExpandAll, pmcpiReminderAdd, pmcpiInvoice, pmcpiDuplicate, pmcpiMerge,
    pmcpiShowIncludedTimesOpenTimes, pmcpiMarkAsAccounted, pmcpiMarkAsNotAccounted, pmcpiExportToExcel,
    pmcpiShowTimesToggle,
    pmcpiSetOpenTimesSumUpMode, pmcpiToggleOpenTimesSumUpByUser, pmcpiOpenTimesSumUpModePopupmenu,
    pmcpiOpenCLient, pmcpiOpenProject, pmcpiOpenUser, pmcpiShowChartTime, pmcpiShowChartMoney, pmcpiShowChartOff,
    pmcpiShowChartLegendToogle,
    pmcpiShowChart3DToogle, pmcpiShowChartOpenPopupmenu, pmcpiOptionsOpenPopupmenu,
    pmcpiOptionsShowItemsWithNoUserToggle, pmcpiOptionsShowClientNumbersToggle,
    pmcpiOptionsShowProjectNumbersToggle, pmcpiGroupByCategoryOn, pmcpiGroupByCategoryOff,
    pmcpiCategoryOpenPopupMenu, pmcpiFilterCategory,
    pmcpiGroupByOpenPopupmenu, pmcpiGroupByNone, pmcpiGroupByProject, pmcpiGroupByCategory, pmcpiGroupByDate,
    pmcpiGroupByUser, pmcpiGroupByMonth, pmcpiGroupByClient, pmcpiGroupByCurrency, pmcpiGroupByUserDef,
    pmcpiFilterDateOpenPopupmenu, pmcpiFilterDateAll, pmcpiFilterDateToday, pmcpiFilterDateYesterday,
    pmcpiFilterDateThisWeek, pmcpiFilterDateLastWeek, pmcpiFilterDateThisMonth, pmcpiFilterDateLastMonth,
    pmcpiFilterDateThisYear, pmcpiFilterDateLastYear,
    pmcpiFilterDateUserdefined, pmcpiFilterBookingArchiveOpenPopupMenu, pmcpiFilterBookingArchive,
    pmcpiFilterCurrencyOpenPopupmenu, pmcpiFilterCurrency, pmcpiFilterStatusOpenPopupmenu,
    pmcpiFilterStatusShowAll, pmcpiFilterStatusOpen, pmcpiFilterStatusInvoiced, pmcpiFilterStatusNotAccountable
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeProjectItemsPopupmenuCommand, pmcpiFilterStatusNotAccountable)
static_assert(EnumCount<TqvKLTreeProjectItemsPopupmenuCommand> == 70);
static_assert(pmcpiExpandAll == 10 && pmcpiSetOpenTimesSumUpMode == 20 && pmcpiShowChart3DToogle == 30
              && pmcpiGroupByOpenPopupmenu == 40 && pmcpiFilterDateOpenPopupmenu == 50
              && pmcpiFilterDateUserdefined == 60);
// The set spans 72 bits; the ordinals 70 and 71 never occur.
using TqvKLTreeProjectItemsPopupmenuCommands = TEnumSet<TqvKLTreeProjectItemsPopupmenuCommand, 72>;
static_assert(TqvKLTreeProjectItemsPopupmenuCommands::ByteCount == 9);

// The toolbar's buttons of the tree base (klincludes.h) and the help button.
inline constexpr int kProjectItemsViewsButtonTag = kKLTreeViewsButtonTag;
inline constexpr int kProjectItemsVisibilityButtonTag = kKLTreeVisibilityButtonTag;
inline constexpr int kProjectItemsHelpButtonTag = 304;

// ---- rights

// The rights the list checks (keys of the rights catalogue).
namespace projectitemrights {
inline constexpr char16_t ItemNew[] = u"{8EE421EE-4802-4445-A4BF-BA4AD059E068}";        // Projektleistung anlegen
inline constexpr char16_t ItemEdit[] = u"{7129F5DD-7EC1-413C-9DC9-DF0931B70AEF}";       // Projektleistung bearbeiten
inline constexpr char16_t ItemDelete[] = u"{4524B3F9-7BFF-4561-BA16-77F889E7A2D4}";     // Projektleistung löschen
inline constexpr char16_t ItemsView[] = u"{6F4CDD8E-3620-445A-8F89-E5582A75B693}";      // Projektleistungen anzeigen
inline constexpr char16_t OthersEdit[] = u"{3BE16B0A-50A6-4934-B7EE-26FB74746452}";     // Leistungen anderer Mitarbeiter ändern
inline constexpr char16_t OthersDelete[] = u"{64E2BF7D-5FA9-47F9-9A47-A51A07EC0C22}";   // Leistungen anderer Mitarbeiter löschen
inline constexpr char16_t PricesVisible[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}";  // Preise sichtbar
inline constexpr char16_t InvoiceNew[] = u"{F56D2CEC-E276-4D82-9220-5E126BED9863}";     // Rechnung anlegen
inline constexpr char16_t DataExport[] = u"{5C12D380-E4BA-4354-8DB3-C527E5FD8308}";     // Daten exportieren
inline constexpr char16_t TimestampsView[] = u"{D05DD8A7-E73B-45F4-AE0D-598EB8E72A5E}"; // Zeitstempel anzeigen
inline constexpr char16_t ClientsView[] = u"{8E8B55ED-2E21-4C03-923D-ADF737765737}";    // Kunden anzeigen
inline constexpr char16_t ProjectView[] = u"{2DCD7453-58BA-4440-83E8-3CA08B366BBE}";    // Projekt anzeigen
inline constexpr char16_t UsersView[] = u"{68EBD255-2ED0-470B-BB2E-AA52AF2237EB}";      // Mitarbeiter anzeigen
inline constexpr char16_t ReminderNew[] = u"{ADFE6B6D-580F-4163-9205-0553000B2920}";    // Erinnerung anlegen
inline constexpr char16_t TodosView[] = u"{E5573A42-083E-4E4E-9ACA-2C1F97982384}";      // Aufgaben ansehen
inline constexpr char16_t ActivitiesView[] = u"{ABC06B2B-D45E-420B-9919-D3029262D38E}"; // Tätigkeit ansehen
inline constexpr char16_t PricetablesView[] = u"{E84BD909-669E-4A9C-9B26-3638EFC531FC}"; // Preisliste/Preisgruppe ansehen
inline constexpr char16_t BookingArchiveView[] = u"{442A6524-A6CE-4B2D-B552-71E269142FAE}"; // Buchungsarchiv ansehen

// The record visibility of the list: all items of the company, those of the
// assigned workgroups, of the projects in one's charge, of one's workgroup
// members and of one's workgroup projects across workgroups.
inline constexpr char16_t VisibleAll[] = u"{50969E0C-304E-42B1-B635-7643D6DD6F9F}";
inline constexpr char16_t VisibleWorkgroup[] = u"{2D23FECF-1345-4F3F-9921-D66C5CF60220}";
inline constexpr char16_t VisibleInChargeOfProject[] = u"{B42D400D-6B7E-43B3-B488-7CFBE65EE5D8}";
inline constexpr char16_t VisibleInChargeOfWorkgroupUsers[] = u"{0E0FE194-04F6-4A7D-BDE9-33703B3FF5A9}";
inline constexpr char16_t VisibleInChargeOfWorkgroupProjects[] = u"{6FAF8738-B309-454B-BE1C-039F4EEA467C}";
} // namespace projectitemrights

// ---- keys of the default data

// No client, employee, catalog item or category.
inline constexpr char16_t KLProjectItemsEmptyKey[] = u"{11111111-1111-1111-1111-111111111111}";
// The catalog item "Abrechnungszeitraum": its item bills the minutes of a
// date range held in daterange_minutesneeded.
inline constexpr char16_t KLCatalogItemBillingPeriod[] = u"{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}";
// The item units "Stunden" and "Prozent" (a quantity in percent counts one
// hundredth in every total).
inline constexpr char16_t KLItemUnitHours[] = u"{194A12FC-A93C-4F52-B550-D778ED9C02C8}";
inline constexpr char16_t KLItemUnitPercent[] = u"{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}";
// The item category "Zeiten" of items posted from time entries.
inline constexpr char16_t KLItemCategoryTimes[] = u"{9798A0AB-6860-4F5F-8B10-7BBAC4A1986B}";

// ---- one list's settings

// Everything that decides which items a list reads, how it groups, sums and
// shows them. The defaults are those of a new list.
struct TKLProjectItemsFilter {
    // ---- masters (keys; empty: none)
    QString MasterClient_Nr;
    QString MasterProject_Nr;
    QString MasterWorkgroup_Nr;
    TqvKLTreeIgnoreMaster IgnoreMaster;
    bool DisplayDataWithoutMaster = false; // the tree base's flag, as the read decides on it

    // ---- filters
    QString FilterText;                    // searched inside the item name
    TqvKLTreeFilterDate FilterDate = klfdDateAll;
    TDateTime FilterDateFrom = 0;          // first day of the range in force
    TDateTime FilterDateTill = 0;          // last day of the range in force
    QString FilterUser_Nr;                 // one key or keys joined by ";"
    QString FilterItemCategory_Nr;         // category keys joined by ";"
    TqvKLTreeProjectItemsFilterStatus FilterStatus = klfspiAll;
    QStringList FilterProjectGUIDS;        // project keys to restrict to
    bool FilterShowAllProjects = false;    // kept with the view settings only
    int FilterCurrency = 0;                // a locale id; 0: all currencies
    QString FilterProjectsSQL;             // SQL whose projects restrict the list
    TFilterBookingArchive FilterBookingArchive = klfbaAll;
    QString FilterBookingArchive_Nr;       // only the items of this booking archive

    // ---- grouping, options, open times and the chart
    TqvKLTreeProjectItemsGroupBy GroupBy = klgbpiProject;
    bool GroupByCategory = true;
    TqvKLTreeProjectItemsOptionsExt OptionsExt{kloepiShowFilterStatus, kloepiShowDateFilter,
                                               kloepiShowFilterBookingArchive, kloepiShowItemsWithNoUser,
                                               kloepiShowButtonTimestamps};
    TqvKLTreeReportingSumUpMode OpenTimesSumUpMode = klsurpProject;
    bool OpenTimesSumUpByUser = false;
    TKLChartMode ChartMode = klcmShowTimes;
    TqvKLChartOptions ChartOptions{klctShowLegend, klctShow3D};
    TqvKLVisibilityMode Visibilitymode = klvmAll;

    // ---- the header
    int SortColumn = -1;                   // header position; -1: none
    bool SortDescending = false;           // the header's sort direction

    bool has(TqvKLTreeProjectItemsOptionExt option) const { return OptionsExt.contains(option); }
};

// What the list depends on beyond its settings: the installation, the
// modules, the company settings and the user's rights.
struct TKLProjectItemsEnv {
    bool singleUser = false;
    bool anonymousNames = false;      // employee names are hidden
    bool invoiceModule = false;
    bool clientModule = false;
    bool reminderModule = false;
    bool bookingArchiveModule = false;
    bool todoModule = false;
    bool useExcel = false;            // the user's setting UseExcel
    int companyCurrency = 0;          // a locale id
    // rights
    bool pricesVisible = false;       // "Preise sichtbar"
    bool itemNew = false;             // "Projektleistung anlegen"
    bool itemEdit = false;            // "Projektleistung bearbeiten"
    bool itemDelete = false;          // "Projektleistung löschen"
    bool itemsView = false;           // "Projektleistungen anzeigen"
    bool othersEdit = false;          // "Leistungen anderer Mitarbeiter ändern"
    bool othersDelete = false;        // "Leistungen anderer Mitarbeiter löschen"
    bool invoiceNew = false;          // "Rechnung anlegen"
    bool dataExport = false;          // "Daten exportieren"
    bool timestampsView = false;      // "Zeitstempel anzeigen"
    bool clientsView = false;         // "Kunden anzeigen"
    bool projectView = false;         // "Projekt anzeigen"
    bool usersView = false;           // "Mitarbeiter anzeigen"
    bool reminderNew = false;         // "Erinnerung anlegen"
    bool bookingArchiveView = false;  // "Buchungsarchiv ansehen"
    // one line per item user field ("_" first: the field is not in use)
    QStringList userfieldCaptions;
};

// The signed-in user's, with the item user fields as loaded.
TKLProjectItemsEnv KLCurrentProjectItemsEnv();

// The masters and filters a hosting dialog hands the list: user, state (cut
// to the four states), text, the range with the period kind that is its (no
// days: all), master client and project.
void KLBindHostedItemsFilter(TKLProjectItemsFilter &filter, const TKLHostedListBinding &binding);

// The state of a list the toolbar and the command rules decide on.
struct TKLProjectItemsTreeState {
    TKLProjectItemsFilter filter;
    bool readOnly = false;            // the base flag or kloepiShowArchivedProjectsOnly
    bool reading = false;
    bool chartAttached = false;
    bool hasOpenTimes = false;        // an open-times block is in the tree
    bool rootHasChildren = false;
    int nodeCount = 0;
    int itemCount = 0;
    int selectedItemCount = 0;
    TqvKLTreeOptions treeOptions;     // the base tree options (klopActionDisabled..., klopShowButton...)

    bool has(TqvKLTreeProjectItemsOptionExt option) const { return filter.has(option); }
    bool has(TqvKLTreeOption option) const { return treeOptions.contains(option); }
};

} // namespace kl
