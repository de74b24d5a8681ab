/*
 * Computes amounts for single catalog items and sums for the groups above them. The group sums are
 * rebuilt from the items alone, in one pass that relies on parents standing before their children
 * in the list. An ERangeError midway leaves the groups partly summed.
 */
#include "catalogsums.h"

#include "kl_exceptions.h"
#include "quoteitems.h"

#include <cmath>

namespace kl {

double CatalogItemEffectiveQuantity(const TCatalogItemValues &item)
{
    if (!std::isfinite(item.quantity))
        throw ERangeError(QStringLiteral("Menge %1 außerhalb des Wertebereichs").arg(item.quantity));
    return ItemEffectiveQuantity(item.itemunit_nr, item.quantity);
}

TCatalogItemTotals CatalogItemTotals(const TCatalogItemValues &item)
{
    const double quantity = CatalogItemEffectiveQuantity(item);
    TCatalogItemTotals totals;
    totals.totalPayable = MoneyTimes(item.pricePayable, quantity);
    totals.totalAccountable = MoneyTimes(item.priceAccountable, quantity);
    totals.profit = MoneySub(item.priceAccountable, item.pricePayable);
    return totals;
}

namespace {

// The group a node adds to: its parent, checked to be an earlier group.
int CatalogSumGroupOf(const QList<TCatalogSumNode> &nodes, qsizetype index, int parent)
{
    if (parent < 0)
        return -1;
    // Comparing with the index first keeps the access to the parent within the list, and also
    // rules out cycles.
    if (parent >= index || nodes[parent].isItem)
        throw ERangeError(QStringLiteral("Übergeordneter Knoten %1 von Knoten %2 ist keine Gruppe davor")
                              .arg(parent)
                              .arg(index));
    return parent;
}

void CatalogSumAddTo(TCatalogSumNode &group, const TCatalogItemValues &item)
{
    if (!std::isfinite(item.quantity))
        throw ERangeError(QStringLiteral("Menge %1 außerhalb des Wertebereichs").arg(item.quantity));
    group.pricePayable = MoneyAdd(group.pricePayable, item.pricePayable);
    group.priceAccountable = MoneyAdd(group.priceAccountable, item.priceAccountable);
    group.quantity += item.quantity;
    ++group.totalcount;
}

} // namespace

void CatalogRecalcGroupSum(QList<TCatalogSumNode> &nodes)
{
    for (TCatalogSumNode &node : nodes) {
        if (node.isItem)
            continue;
        node.pricePayable = 0;
        node.priceAccountable = 0;
        node.quantity = 0;
        node.totalcount = 0;
    }
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        // Runs for groups too, so a group with a bad parent throws even when no item lies below
        // it.
        const int parent = CatalogSumGroupOf(nodes, i, nodes[i].parent);
        if (!nodes[i].isItem || parent < 0)
            continue;
        CatalogSumAddTo(nodes[parent], nodes[i].item);
        // Items go to the grandparent directly and group sums are never passed upwards, so nothing
        // counts twice. Sums reach two levels: an item three groups deep leaves the outermost one
        // unchanged.
        const int grandparent = CatalogSumGroupOf(nodes, parent, nodes[parent].parent);
        if (grandparent >= 0)
            CatalogSumAddTo(nodes[grandparent], nodes[i].item);
    }
}

} // namespace kl
