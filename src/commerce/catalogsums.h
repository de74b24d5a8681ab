#pragma once
// The amounts of the catalog items list ("Leistungsvorlagen"): the effective
// quantity of an item (the unit "Prozent" counts in hundredths), its totals
// and profit, and the sums of the currency and category groups. Prices are
// `Currency`, quantities `double` at full width.

#include "commercemoney.h"

#include <QList>
#include <QString>

namespace kl {

// One catalog item as the list holds it.
struct TCatalogItemValues {
    QString catalogitem_nr;
    QString itemunit_nr;
    Currency pricePayable = 0;      // purchase price of one unit ("EK")
    Currency priceAccountable = 0;  // sale price of one unit ("VK")
    bool accountable = true;
    double quantity = 0;
};

// The quantity, a hundredth of it for the unit "Prozent". ERangeError naming
// the quantity when it is NaN or infinite.
double CatalogItemEffectiveQuantity(const TCatalogItemValues &item);

// The totals of one item: effective quantity × purchase price and × sale
// price, each stored into money (four decimals, halves to even), and the
// profit of one unit (sale − purchase price).
struct TCatalogItemTotals {
    Currency totalPayable = 0;
    Currency totalAccountable = 0;
    Currency profit = 0;
};
TCatalogItemTotals CatalogItemTotals(const TCatalogItemValues &item);

// One node of the list in tree order: a group (currency or category) or an
// item, with the index of its parent node (-1 at the top level).
struct TCatalogSumNode {
    bool isItem = false;
    int parent = -1;
    TCatalogItemValues item;          // for items
    // The sums of a group (set by CatalogRecalcGroupSum; left alone on items):
    Currency pricePayable = 0;
    Currency priceAccountable = 0;
    double quantity = 0;
    int totalcount = 0;
};

// Resets every group's sums and adds each item's quantity, purchase and sale
// price and a count of 1 to its parent group and, when that group lies in a
// group too, to the grandparent. Unit prices are summed, not totals, and the
// quantities as stored. ERangeError when a sum leaves the range of money, or
// for a parent index that is not an earlier group of the list.
void CatalogRecalcGroupSum(QList<TCatalogSumNode> &nodes);

} // namespace kl
