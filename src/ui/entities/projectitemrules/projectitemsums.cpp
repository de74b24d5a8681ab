#include "projectitemsums.h"

#include "guidkeys.h"
#include "pricetables.h"
#include "projectitemtypes.h"

namespace kl {

bool KLIsPercentItemUnit(const QString &itemunit_nr)
{
    static const QString percent = QString::fromUtf16(KLItemUnitPercent);
    return KLSameKey(itemunit_nr, percent);
}

bool KLIsBillingPeriodCatalogItem(const QString &catalogitem_nr)
{
    static const QString period = QString::fromUtf16(KLCatalogItemBillingPeriod);
    return KLSameKey(catalogitem_nr, period);
}

long double QuantityFactor(const TProjectItemRec &rec)
{
    const long double quantity = rec.quantity;
    return KLIsPercentItemUnit(rec.itemunit_nr) ? quantity / 100.0L : quantity;
}

Currency KLProjectItemTotal(const TProjectItemRec &rec, Currency price)
{
    return KLCurrencyTimes(price, QuantityFactor(rec));
}

} // namespace kl
