#pragma once
// The sums of the project items list without a tree control: the quantity
// factor of a row, the sums of every group node, of the open-times block and
// of the footer, the list's totals taken from the footer, and the values the
// chart pane shows. Rows are the item nodes and the open-time rows; their
// records TProjectItemRec sit in the nodes' data.
//
// Money is Currency (amount x 10,000); every product of a price and a factor
// is rounded to four decimals, ties to even (KLCurrencyTimes).

#include "conversions.h"
#include "projectitemtypes.h"
#include "treerecords_clients.h"
#include "virtualnode.h"

#include <QString>

#include <vector>

namespace kl {

// The record of a node of the list (nullptr for none or a node without one).
TProjectItemRec *KLProjectItemRecOf(PVirtualNode node);
const TProjectItemRec *KLProjectItemRecOf(const TVirtualNode *node);

// Whether the record's unit is the percent unit: its quantity counts one hundredth.
bool KLProjectItemIsPercentUnit(const TProjectItemRec &rec);
// The quantity that turns the record's unit prices into totals: the quantity,
// a hundredth of it in the percent unit; 0 without a record.
long double KLProjectItemQuantityFactor(const TProjectItemRec *rec);
// The factor a row adds its prices to the group sums with: that of
// KLProjectItemQuantityFactor, but 1 for an open-time row outside the percent
// unit, whose prices are totals already.
long double KLProjectItemGroupSumFactor(const TProjectItemRec &rec);

// What the tree keeps of the footer after the sums.
struct TKLProjectItemTotals {
    bool hasFooter = false;
    bool IsSameCurrency = true;        // all rows' positive currencies are one
    int currency_lcid = 0;             // that currency (0 when mixed or none)
    Currency FTotalPricePayable = 0;   // 0 when the currencies are mixed
    Currency FTotalPriceAccountable = 0;
    bool DontShowQuantityInFooter = false;   // the rows differ in unit
};

// Recomputes the sums of every group node, of the open-times grand total and
// of the footer below the root in one pass in tree order: a row adds to its
// parent, its grandparent and the footer. A node whose rows differ in unit
// keeps quantity and minutes 0 and no unit name.
TKLProjectItemTotals KLProjectItemsRecalcGroupSum(TVirtualNode &root);

// One value of the chart pane: a group's sales sum.
struct TKLProjectItemChartValue {
    double value = 0;
    QString caption;
    TKLNodeColor color = 0;   // 0: the palette's
    int currency = 0;         // the LCID of the amount, -1 a sum over several currencies
};

// The values in tree order, only the group sums above 0: with categories as
// the only grouping (categoryOnly) the category nodes in their colour, else
// the master-group, user, client, project and currency nodes.
std::vector<TKLProjectItemChartValue> KLProjectItemChartValues(const TVirtualNode &root, bool categoryOnly);

} // namespace kl
