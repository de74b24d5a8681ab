/*
 * Turns selected quote items into neutral merge lines, lets PlanItemMerge decide on them, and
 * copies its answer into a quote plan. Planning changes nothing in the list;
 * ApplyMergeSelectedItems writes the result back later. The plan holds positions in the list, so
 * the list must not be reordered, or items inserted or removed, between the two calls.
 */
#include "quotemerge.h"

#include "itemmerge.h"

#include <QSet>

namespace kl {

namespace {

bool IsQuoteBillingPeriodItem(const TQuoteItemValues &item)
{
    return item.catalogitem_nr.compare(QStringView(KLQuoteBillingPeriodCatalogItem), Qt::CaseInsensitive) == 0;
}

} // namespace

TQuoteMergePlan PlanMergeSelectedItems(const QList<TQuoteItemValues> &items, const QStringList &selectedKeys,
                                       int currencyLcid)
{
    // Keys are upper-cased here and again at the lookup, so the case of a GUID's letters does not
    // matter and a key selected twice counts once.
    QSet<QString> selected;
    for (const QString &key : selectedKeys)
        selected.insert(key.toUpper());
    QList<TKLMergeLine> lines;
    for (int i = 0; i < items.size(); ++i) {
        const TQuoteItemValues &item = items[i];
        if (item.deleted || item.quoteitem_nr.isEmpty() || !selected.contains(item.quoteitem_nr.toUpper()))
            continue;
        TKLMergeLine line;
        line.index = i;
        line.billingPeriod = IsQuoteBillingPeriodItem(item);
        line.itemunit_nr = item.itemunit_nr;
        line.itemunitname = item.itemunitname;
        line.vatpercentage = item.vatpercentage;
        line.discountpercentage = item.discountpercentage;
        line.price = item.price;
        line.discountprice = item.discountprice;
        line.quantity = item.quantity;
        line.itemdate = item.itemdate;
        line.comment = item.comment;
        lines << line;
    }
    const TKLMergePlan merged =
        PlanItemMerge(lines, {QStringLiteral("Angebotsposten"), currencyLcid, false});
    TQuoteMergePlan plan;
    plan.possible = merged.possible;
    plan.warning = merged.warning;
    plan.question = merged.question;
    plan.targetIndex = merged.targetIndex;
    plan.otherIndexes = merged.otherIndexes;
    plan.pricesDiffer = merged.pricesDiffer;
    plan.quantity = merged.quantity;
    plan.price = merged.price;
    plan.discountprice = merged.discountprice;
    plan.itemdate = merged.itemdate;
    plan.comment = merged.comment;
    return plan;
}

void ApplyMergeSelectedItems(QList<TQuoteItemValues> &items, const TQuoteMergePlan &plan)
{
    // A refused plan leaves the list untouched, as does a target outside it.
    if (!plan.possible || plan.targetIndex < 0 || plan.targetIndex >= items.size())
        return;
    for (const int i : plan.otherIndexes) {
        if (i >= 0 && i < items.size())
            items[i].deleted = true;
    }
    TQuoteItemValues &target = items[plan.targetIndex];
    target.comment = plan.comment;
    target.itemdate = plan.itemdate;
    target.quantity = plan.quantity;
    target.price = plan.price;
    target.discountprice = plan.discountprice;
}

} // namespace kl
