#pragma once
// The item data set of the project items list: one row per listed (or
// selected) item with its texts, keys, prices and totals, as the printed list
// and the export read it. Built from the tree's nodes without a tree control:
// the tree hands in its root, its selected nodes and its grouping.
//
// Money is Currency (amount x 10,000); every product or quotient of money is
// rounded to four decimals, ties to even (KLCurrencyTimes). The quantity
// factor is the quantity, one hundredth of it in the percent unit.

#include "kl_exportdataset.h"
#include "projectitemtypes.h"
#include "treerecords_clients.h"
#include "virtualnode.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kl {

// One row of the data set with its values typed.
struct TKLProjectItemDatasetRow {
    QString projectitem_nr;
    QString projectitemname;
    QString itemcategoryname;
    qint64 itemcategorycolor = 0;
    QString itemcategory_nr;
    QString catalogitem_nr;
    int catalogitemnumber = 0;
    QString itemunit_nr;
    QString itemunitname;
    TDateTime itemdate = 0;
    QString comment;
    double quantity = 0;              // hours for a billing-period row
    int currency_lcid = 0;
    QString currencyname;
    QString client_nr;
    QString parent_project_nr;        // empty for items
    QString project_nr;
    QString user_nr;
    QString username;
    QString location;
    double vatpercentage = 0;
    Currency price_accountable = 0;
    Currency price_payable = 0;
    Currency TOTAL_PAYABLE = 0;
    Currency TOTAL_ACCOUNTABLE = 0;
    Currency TOTAL_PROFIT = 0;
    TDateTime DATERANGE_FROM = 0;
    TDateTime DATERANGE_TILL = 0;
    int DATERANGE_MINUTESNEEDED = 0;
    Currency DATERANGE_PRICEPERHOUR = 0;
    int PROJECTITEMSTATE = 0;
    int ACCOUNTABLE = 0;              // 1 when accountable
    TDateTime DATE_ACCOUNTED = 0;
    QString clientname;
    QString mainprojectname;          // only when it differs from projectname
    QString projectname;              // the composed project caption of the list
    QString projectnumber;
    QString mainprojectnumber;        // only together with mainprojectname
    int clientnumber = 0;
    int clientid = 0;
    QString bookingarchive_nr;        // only when the item carries one
    QString bookingarchivename;       // not filled
    qint64 client_color = 0;
    qint64 project_color = 0;
    std::array<QString, 5> userdefined;
};

// Whether the record is a billing-period item that bills minutes (the catalog
// item "Abrechnungszeitraum" and at least one minute).
bool KLProjectItemIsBillingPeriodRow(const TProjectItemRec &rec);

// The row of one item record: prices and totals by the quantity factor, a
// billing-period item by its hours. usernameOf names the first key of the
// employee filter for an item without an employee name (empty filter: not asked).
TKLProjectItemDatasetRow KLProjectItemDatasetRowOf(const TProjectItemRec &rec, const QString &filterUser_Nr = QString(),
                                                   const std::function<QString(const QString &)> &usernameOf = {});

// What the data set is built from.
struct TKLProjectItemsDatasetSource {
    const TVirtualNode *root = nullptr;
    std::vector<const TVirtualNode *> selected;   // the selected nodes, of any kind
    TqvKLTreeProjectItemsGroupBy groupBy = klgbpiProject;
    bool groupByCategory = false;
    QString filterUser_Nr;                        // the list's employee filter (";" list)
    // The display name of an employee key (default: KLGetUsername).
    std::function<QString(const QString &)> usernameOf;
};

// The item nodes the data set takes, in tree order: all of them when fewer
// than two nodes are selected, else the selected item nodes. Group, category,
// open-time and footer nodes never count as items.
std::vector<const TVirtualNode *> KLProjectItemsDatasetNodes(const TKLProjectItemsDatasetSource &source);

// The typed rows in the data set's order: without a grouping sorted by
// category name (with categories) or by item date, texts without regard to
// case, equal rows in tree order; with a grouping in tree order.
std::vector<TKLProjectItemDatasetRow> KLProjectItemsDatasetRows(const TKLProjectItemsDatasetSource &source);

// The name of the active order of the data set: "idxItemcategoryname" or
// "idxItemdate" without a grouping, else "idxProjectitem_nr" (the primary index,
// the rows in the order they were added).
QString KLProjectItemsDatasetIndexName(const TKLProjectItemsDatasetSource &source);

// The field names of the data set, in order.
QStringList KLProjectItemsDatasetFields();

// The rows as a data set (money as amounts, dates as date-times, 0 as none).
std::unique_ptr<TKLExportRows> KLProjectItemsDatasetOf(const std::vector<TKLProjectItemDatasetRow> &rows);

// CreateProjectItemsDataset: the data set of the list, owned by the caller.
std::unique_ptr<TKLExportRows> CreateProjectItemsDataset(const TKLProjectItemsDatasetSource &source);

} // namespace kl
