#pragma once
// The catalog items list ("Leistungsvorlagen") without widgets: the built-in
// keys it knows, its rights, columns, commands, filters and grouping, and the
// record of one node (an item, a currency group or a category group).

#include "catalogsums.h"
#include "enumset.h"

#include <QList>
#include <QString>

namespace kl {

namespace catalogkeys {
// the empty key: also the built-in item "Freie Leistung", no category and no unit
inline constexpr char16_t None[] = u"{11111111-1111-1111-1111-111111111111}";
inline constexpr char16_t BillingPeriod[] = u"{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}";
inline constexpr char16_t FlatRatePrice[] = u"{E54D1902-77EE-4194-A794-3EA2795810EC}";
inline constexpr char16_t DayRate[] = u"{DEF3E035-482C-4034-96F0-DE760BCCAC6D}";
inline constexpr char16_t SystemCategory[] = u"{EE77ABA0-8BB7-4167-BC0A-4A40C84FCE4A}";
inline constexpr char16_t PercentUnit[] = u"{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}";
} // namespace catalogkeys

namespace catalogrights {
inline constexpr char16_t Create[] = u"{6BB9538C-5631-48D5-A85B-E62340345F74}";   // "Leistungsvorlage erstellen"
inline constexpr char16_t Edit[] = u"{91E604EF-9766-453D-BD8B-1B091ED9961A}";     // "Leistungsvorlage bearbeiten"
inline constexpr char16_t Delete[] = u"{3BC43A39-9083-4158-B64C-FB15127702BC}";   // "Leistungsvorlage löschen"
inline constexpr char16_t View[] = u"{330114F9-51D4-4BBB-98DC-113F6DCEC7D8}";     // "Leistungsvorlagen anzeigen"
inline constexpr char16_t Prices[] = u"{084168FD-9BE3-4138-B8CF-E8C984B9F658}";   // "Preise sichtbar"
} // namespace catalogrights

enum TqvKLTreeCatalogItemsFilterStatus : quint8 { klfsciAll, klfsciActiveOnly, klfsciInactiveOnly };
KL_DECLARE_ENUM_COUNT(TqvKLTreeCatalogItemsFilterStatus, klfsciInactiveOnly)

enum TqvKLTreeCatalogItemsGroupBy : quint8 { klgbciNone, klgbciProject, klgbciCatalogItemCategory, klgbciCurrency };
KL_DECLARE_ENUM_COUNT(TqvKLTreeCatalogItemsGroupBy, klgbciCurrency)

enum TqvKLTreeCatalogItemsOptionExt : quint8 { kloeciShowSystemRecords, kloeciDoubleClickToEdit };
KL_DECLARE_ENUM_COUNT(TqvKLTreeCatalogItemsOptionExt, kloeciDoubleClickToEdit)
using TqvKLTreeCatalogItemsOptionsExt = TEnumSet<TqvKLTreeCatalogItemsOptionExt>;

// The columns a host may switch on (ColumnsAvailable).
enum TqvKLTreeCatalogItemsColumn : quint8 {
    klciItemnumber, klciActive, klciCatalogItemname, klciPricePayable, klciPriceAccountable, klciComment,
    klciQuantity, klciTotalPayable, klciTotalAccountable, klciTotal, klciItemCategory, klciVatPercentage
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeCatalogItemsColumn, klciVatPercentage)
using TqvKLTreeCatalogItemsColumns = TEnumSet<TqvKLTreeCatalogItemsColumn>;

// The header's columns in their order.
enum TKLCatalogHeaderColumn : quint8 {
    vtcciItemnumber, vtcciItemname, vtcciActive, vtcciCategory, vtcciComment, vtcciPricePayable,
    vtcciPriceAccountable, vtcciQuantity, vtcciTotalPayable, vtcciTotalAccountable, vtcciProfit, vtcciVat
};
inline constexpr int KLCatalogHeaderColumnCount = 12;

// The commands, in their order (toolbar tags and menu commands).
enum TqvKLTreeCatalogItemsPopupmenuCommand : quint8 {
    pmcciNew, pmcciEdit, pmcciDelete, pmcciPrint, pmcciCollapseAll, pmcciExpandAll, pmcciDuplicate,
    pmcciCheckAll, pmcciUncheckAll, pmcciFilterStatusShowAll, pmcciFilterStatusActiveOnly,
    pmcciFilterStatusInactiveOnly, pmcciFilterCurrencyOpenPopupMenu, pmcciFilterCurrency, pmcciGroupByCategoryOn,
    pmcciGroupByCategoryOff, pmcciCategoryOpenPopupMenu, pmcciFilterCategory, pmcciGroupByOpenPopupmenu,
    pmcciGroupByNone, pmcciGroupByProject, pmcciGroupByCategory, pmcciGroupByCurrency
};
KL_DECLARE_ENUM_COUNT(TqvKLTreeCatalogItemsPopupmenuCommand, pmcciGroupByCurrency)
using TqvKLTreeCatalogItemsPopupmenuCommands = TEnumSet<TqvKLTreeCatalogItemsPopupmenuCommand>;

// What the statement and the grouping read.
struct TKLCatalogItemsFilter {
    QString FilterText;
    QString FilterItemCategory_Nr;   // ";"-separated category keys
    TqvKLTreeCatalogItemsFilterStatus FilterStatus = klfsciAll;
    int FilterCurrency = 0;          // LCID, 0: all
    TqvKLTreeCatalogItemsGroupBy GroupBy = klgbciNone;
    bool GroupByCategory = false;
    TqvKLTreeCatalogItemsOptionsExt OptionsExt;
    int SortColumn = -1;             // header column, -1: none
    bool SortDescending = false;
};

// The columns that start visible: all but the VAT column.
TqvKLTreeCatalogItemsColumns KLCatalogDefaultColumnsAvailable();

// One column of the header as the list builds it.
struct TKLCatalogHeaderColumnDef {
    int column = 0;            // TKLCatalogHeaderColumn
    QString caption;
    int width = 0, minWidth = 0, maxWidth = -1;  // at 96 DPI; -1: the default maximum
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool visible = false;      // starts visible
    bool mayShow = true;       // offered in the column chooser (not the price columns without the right)
};
// The twelve columns in header order: visible by ColumnsAvailable, the five
// price columns only with the right "Preise sichtbar".
QList<TKLCatalogHeaderColumnDef> KLCatalogHeaderColumns(const TqvKLTreeCatalogItemsColumns &available,
                                                        bool pricesVisible);
// Whether the header column is one of the five price columns.
bool KLCatalogIsPriceColumn(int column);

// The node kinds this list makes.
enum class TKLCatalogNodeKind : quint8 { Item, Category, Currency };

// The record of one node of the list.
struct TKLCatalogNodeRec {
    TKLCatalogNodeKind kind = TKLCatalogNodeKind::Item;
    QString catalogitem_nr;
    QString itemname;          // node text of an item
    QString comment;
    int itemnumber = 0;
    bool active = true;
    QString itemunit_nr;
    QString itemunit;          // the unit's short name
    QString itemcategory_nr;
    QString itemcategoryname;
    qint64 categorycolor = 0;
    Currency pricePayable = 0;
    Currency priceAccountable = 0;
    bool accountable = true;
    double quantity = 0;
    int currency_lcid = 0;
    double vatpercentage = 0;  // as shown (see KLCatalogShownVat)
    // groups: the caption and the sums of RecalcGroupSum
    QString groupbytext;
    int totalcount = 0;

    TCatalogItemValues values() const;
};

// Key tests of the built-in rows (case-blind).
bool KLCatalogIsNoneKey(const QString &key);
bool KLCatalogIsBillingPeriod(const QString &key);
bool KLCatalogIsSystemCategory(const QString &key);
bool KLCatalogIsPercentUnit(const QString &key);
// "Freie Leistung", the billing period, the project flat-rate price or the day rate.
bool KLCatalogIsBuiltInItem(const QString &key);

} // namespace kl
