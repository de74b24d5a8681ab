/*
 * Adds the prices, quantities and minutes of the rows to the nodes above them and to the footer,
 * and reads the finished sums back as chart values. The sums are written into the records in the
 * nodes, so KLProjectItemsRecalcGroupSum has to run before KLProjectItemChartValues, and again
 * after a row changes. Both walk the tree parents first, which lets a single pass clear a group
 * and then fill it.
 */
#include "projectitemsums.h"

#include "guidkeys.h"
#include "pricetables.h"
#include "projectitemnodestore.h"

#include <unordered_set>

#include <algorithm>

namespace kl {

TProjectItemRec *KLProjectItemRecOf(PVirtualNode node)
{
    // The pointer form of any_cast gives nullptr instead of throwing when the node holds another
    // type, so callers must test the result.
    return node ? std::any_cast<TProjectItemRec>(&node->data) : nullptr;
}

const TProjectItemRec *KLProjectItemRecOf(const TVirtualNode *node)
{
    return node ? std::any_cast<TProjectItemRec>(&node->data) : nullptr;
}

bool KLProjectItemIsPercentUnit(const TProjectItemRec &rec)
{
    static const QString percent = QString::fromUtf16(KLItemUnitPercent);
    return KLSameKey(rec.itemunit_nr, percent);
}

// A quantity of 50 gives the factor 0.5 in the percent unit and 50 in any other.
long double KLProjectItemQuantityFactor(const TProjectItemRec *rec)
{
    if (!rec)
        return 0;
    const long double quantity = rec->quantity;
    return KLProjectItemIsPercentUnit(*rec) ? quantity / 100.0L : quantity;
}

// An open-time row with quantity 3 and a price of 240 adds 240, not 720.
long double KLProjectItemGroupSumFactor(const TProjectItemRec &rec)
{
    if (rec.Nodetype == ntpiTimestampTotal && !KLProjectItemIsPercentUnit(rec))
        return 1;
    return KLProjectItemQuantityFactor(&rec);
}

namespace {

bool isRow(const TProjectItemRec &rec)
{
    return rec.Nodetype == ntpiProjectItem || rec.Nodetype == ntpiTimestampTotal;
}

void resetSums(TProjectItemRec &rec)
{
    rec.quantity = 0;
    rec.PricePayable = {};
    rec.PriceAccountable = {};
    rec.daterange_minutesneeded = 0;
    rec.itemunit_nr.clear();
    rec.itemunitname.clear();
    rec.IsSameCurrency = true;
}

// Adds the row to one summing node. A node whose rows differ in unit is
// remembered as mixed for the rest of the pass: its quantity stays 0 even when
// a later row has its first unit again. True when the units differ.
// The row's share of the sums: its prices times its factor, each rounded once.
struct RowShare {
    Currency sales = 0;
    Currency purchase = 0;
};

bool addRow(TProjectItemRec &to, const TProjectItemRec &row, const RowShare &share,
            std::unordered_set<const TProjectItemRec *> &mixedUnits)
{
    if (to.itemunit_nr.isEmpty() && !mixedUnits.contains(&to)) {
        to.itemunit_nr = row.itemunit_nr;
        to.itemunitname = row.itemunitname;
        to.catalogitem_nr = row.catalogitem_nr;
    }
    // Prices are added before the units are compared, so a node with mixed units loses its
    // quantity but keeps its money sums.
    to.PriceAccountable.value += share.sales;
    to.PricePayable.value += share.purchase;
    // Rows of 2 hours, 1 piece and 3 hours end at quantity 0: the third matches the node's unit
    // again, and only the set still knows of the second.
    const bool differs = mixedUnits.contains(&to) || !KLSameKey(to.itemunit_nr, row.itemunit_nr);
    if (differs) {
        mixedUnits.insert(&to);
        to.quantity = 0;
        to.daterange_minutesneeded = 0;
        to.itemunitname.clear();
        to.catalogitem_nr.clear();
    } else {
        to.quantity += row.quantity;
        to.daterange_minutesneeded += row.daterange_minutesneeded;
    }
    return differs;
}

template <typename Visit>
void forEachInTreeOrder(TVirtualNode &node, const Visit &visit)
{
    for (const auto &child : node.children) {
        visit(*child);
        forEachInTreeOrder(*child, visit);
    }
}

} // namespace

TKLProjectItemTotals KLProjectItemsRecalcGroupSum(TVirtualNode &root)
{
    TKLProjectItemTotals totals;
    // The footer is cleared up front and skipped in the walk; clearing it at its turn would wipe
    // what earlier rows had added.
    TProjectItemRec *footer = KLProjectItemRecOf(KLFindProjectItemNodeByType(root, ntpiFooter));
    if (footer) {
        resetSums(*footer);
        footer->catalogitem_nr.clear();
    }
    // Keyed by the address of the record, so no node may be added, removed or given a new record
    // during the pass.
    std::unordered_set<const TProjectItemRec *> mixedUnits;
    int firstCurrency = 0;
    bool mixedCurrencies = false;
    // The root does not count as a parent, which ends the climb for rows near the top.
    const auto parentRec = [&root](TVirtualNode &node) -> TProjectItemRec * {
        return node.parent && node.parent != &root ? KLProjectItemRecOf(node.parent) : nullptr;
    };
    forEachInTreeOrder(root, [&](TVirtualNode &node) {
        TProjectItemRec *rec = KLProjectItemRecOf(&node);
        if (!rec || rec == footer)
            return;
        if (!isRow(*rec)) {
            // parents come before their rows in tree order
            resetSums(*rec);
            rec->totalcount = 0;
            return;
        }
        // Rows without a positive currency are left out of the comparison: 1031, 0, 1031 is still
        // one currency.
        if (rec->currency_lcid > 0) {
            if (firstCurrency == 0)
                firstCurrency = rec->currency_lcid;
            else if (rec->currency_lcid != firstCurrency)
                mixedCurrencies = true;
        }
        const long double factor = KLProjectItemGroupSumFactor(*rec);
        // A row that is not accountable adds nothing to sales, but its purchase price counts.
        // Rounding happens once here, and the same share goes to every level: 125000 (12.50) times
        // 0.5 adds 62500 to parent, grandparent and footer alike.
        const RowShare share{rec->accountable ? KLCurrencyTimes(rec->PriceAccountable.value, factor) : 0,
                             KLCurrencyTimes(rec->PricePayable.value, factor)};
        // A group takes the first currency of its rows; rows of another
        // currency make its sums mixed (not one amount of that currency).
        const auto takeCurrency = [rec](TProjectItemRec &group) {
            if (group.currency_lcid <= 0 && rec->currency_lcid > 0)
                group.currency_lcid = rec->currency_lcid;
            else if (group.currency_lcid > 0 && rec->currency_lcid > 0 && group.currency_lcid != rec->currency_lcid)
                group.IsSameCurrency = false;
        };
        if (TProjectItemRec *parent = parentRec(node)) {
            takeCurrency(*parent);
            addRow(*parent, *rec, share, mixedUnits);
            ++parent->totalcount;
            // The climb ends here: a node above the grandparent gets nothing from this row.
            if (TProjectItemRec *grandparent = parentRec(*node.parent)) {
                takeCurrency(*grandparent);
                addRow(*grandparent, *rec, share, mixedUnits);
                ++grandparent->totalcount;
            }
        }
        if (footer && addRow(*footer, *rec, share, mixedUnits))
            totals.DontShowQuantityInFooter = true;
    });
    // Without a footer the totals keep their defaults, so hasFooter must be read first. With mixed
    // currencies the two price totals stay 0, although the footer record holds its added figures.
    if (footer) {
        totals.hasFooter = true;
        footer->IsSameCurrency = !mixedCurrencies;
        totals.IsSameCurrency = !mixedCurrencies;
        if (!mixedCurrencies) {
            footer->currency_lcid = firstCurrency;
            totals.currency_lcid = firstCurrency;
            totals.FTotalPricePayable = footer->PricePayable.value;
            totals.FTotalPriceAccountable = footer->PriceAccountable.value;
        }
    }
    return totals;
}

std::vector<TKLProjectItemChartValue> KLProjectItemChartValues(const TVirtualNode &root, bool categoryOnly)
{
    std::vector<TKLProjectItemChartValue> values;
    // The shared walk takes a non-const node; the visitor below just reads, so the caller's tree
    // stays unchanged.
    auto &mutableRoot = const_cast<TVirtualNode &>(root);
    forEachInTreeOrder(mutableRoot, [&](TVirtualNode &node) {
        const TProjectItemRec *rec = KLProjectItemRecOf(&node);
        if (!rec || rec->PriceAccountable.value <= 0)
            return;
        const TKLProjectItemNodeType kind = rec->Nodetype;
        const bool group = kind == ntpiMasterGroup || kind == ntpiUser || kind == ntpiClient || kind == ntpiProject
                           || kind == ntpiCurrency;
        if (categoryOnly ? kind != ntpiCategory : !group)
            return;
        // A group with mixed currencies gets -1, and a missing or negative currency becomes 0, so
        // -1 keeps its one meaning.
        values.push_back({CurrencyToDouble(rec->PriceAccountable.value), rec->groupbytext,
                          categoryOnly ? rec->categorycolor : TKLNodeColor(0),
                          rec->IsSameCurrency ? std::max(0, int(rec->currency_lcid)) : -1});
    });
    return values;
}

} // namespace kl
