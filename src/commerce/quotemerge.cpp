#include "quotemerge.h"

#include "currencies.h"
#include "kl_sysutils.h"

#include <QSet>

namespace kl {

namespace {

bool IsQuoteBillingPeriodItem(const TQuoteItemValues &item)
{
    return item.catalogitem_nr.compare(QStringView(KLQuoteBillingPeriodCatalogItem), Qt::CaseInsensitive) == 0;
}

// The warning that refuses merging `item` after `previous`, empty when they fit.
QString QuoteMergeMismatch(const TQuoteItemValues &previous, const TQuoteItemValues &item)
{
    if (IsQuoteBillingPeriodItem(previous) != IsQuoteBillingPeriodItem(item))
        return QStringLiteral("Sie können nur Angebotsposten die ebenfalls Abrechnungszeiträume sind zusammenfassen.");
    if (previous.itemunit_nr.compare(item.itemunit_nr, Qt::CaseInsensitive) != 0)
        return QStringLiteral("Sie können nur Angebotsposten mit der selben Einheit zusammenfassen.");
    if (previous.vatpercentage != item.vatpercentage)
        return QStringLiteral("Sie können nur Angebotsposten mit dem selben Mehrwertsteuersatz zusammenfassen.");
    if (previous.discountprice != item.discountprice || previous.discountpercentage != item.discountpercentage)
        return QStringLiteral("Sie können nur Angebotsposten mit dem selben Rabattsatz zusammenfassen.");
    return QString();
}

} // namespace

TQuoteMergePlan PlanMergeSelectedItems(const QList<TQuoteItemValues> &items, const QStringList &selectedKeys,
                                       int currencyLcid)
{
    TQuoteMergePlan plan;
    QSet<QString> selected;
    for (const QString &key : selectedKeys)
        selected.insert(key.toUpper());

    const TQuoteItemValues *previous = nullptr;
    Currency netSum = 0;
    for (int i = 0; i < items.size(); ++i) {
        const TQuoteItemValues &item = items[i];
        if (item.deleted || item.quoteitem_nr.isEmpty() || !selected.contains(item.quoteitem_nr.toUpper()))
            continue;
        if (previous) {
            plan.warning = QuoteMergeMismatch(*previous, item);
            if (!plan.warning.isEmpty())
                return plan;
            if (previous->price != item.price)
                plan.pricesDiffer = true;
            plan.otherIndexes << i;
            if (item.itemdate != 0 && (plan.itemdate == 0 || item.itemdate < plan.itemdate))
                plan.itemdate = item.itemdate;
        } else {
            plan.targetIndex = i;
            plan.itemdate = item.itemdate;
        }
        plan.quantity += item.quantity;
        netSum = MoneyAdd(netSum, MoneyTimes(MoneySub(item.price, item.discountprice), item.quantity));
        if (!item.comment.isEmpty() && item.comment != plan.comment)
            plan.comment = plan.comment.isEmpty() ? item.comment : plan.comment + QStringLiteral("\r\n") + item.comment;
        previous = &item;
    }
    if (plan.otherIndexes.isEmpty())
        return plan;

    const TQuoteItemValues &target = items[plan.targetIndex];
    const int count = static_cast<int>(plan.otherIndexes.size()) + 1;
    if (plan.pricesDiffer) {
        plan.price = netSum;
        plan.quantity = 1;
        plan.discountprice = 0;
        plan.question =
            QStringLiteral("Wollen Sie wirklich die %1 gewählten Angebotsposten zu einem Posten mit Preis %2 zusammenfassen?")
                .arg(count)
                .arg(FormatCurrencyLCID(currencyLcid, 2, true, plan.price));
    } else {
        plan.price = target.price;
        plan.discountprice = target.discountprice;
        plan.question = QStringLiteral(
                            "Wollen Sie wirklich die %1 gewählten Angebotsposten zu einem Posten mit Menge %2 %3 zusammenfassen?")
                            .arg(count)
                            .arg(FormatFixed(plan.quantity, 2), target.itemunitname);
    }
    plan.possible = true;
    return plan;
}

void ApplyMergeSelectedItems(QList<TQuoteItemValues> &items, const TQuoteMergePlan &plan)
{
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
