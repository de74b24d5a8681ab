#include "catalogtypes.h"

#include "guidkeys.h"

namespace kl {

TqvKLTreeCatalogItemsColumns KLCatalogDefaultColumnsAvailable()
{
    TqvKLTreeCatalogItemsColumns all;
    for (int c = 0; c < EnumCount<TqvKLTreeCatalogItemsColumn>; ++c)
        all.include(TqvKLTreeCatalogItemsColumn(c));
    all.exclude(klciVatPercentage);
    return all;
}

TCatalogItemValues TKLCatalogNodeRec::values() const
{
    TCatalogItemValues v;
    v.catalogitem_nr = catalogitem_nr;
    v.itemunit_nr = itemunit_nr;
    v.pricePayable = pricePayable;
    v.priceAccountable = priceAccountable;
    v.accountable = accountable;
    v.quantity = quantity;
    return v;
}

bool KLCatalogIsNoneKey(const QString &key)
{
    return KLSameKey(key.trimmed(), QString::fromUtf16(catalogkeys::None));
}

bool KLCatalogIsBillingPeriod(const QString &key)
{
    return KLSameKey(key.trimmed(), QString::fromUtf16(catalogkeys::BillingPeriod));
}

bool KLCatalogIsSystemCategory(const QString &key)
{
    return KLSameKey(key.trimmed(), QString::fromUtf16(catalogkeys::SystemCategory));
}

bool KLCatalogIsPercentUnit(const QString &key)
{
    return KLSameKey(key.trimmed(), QString::fromUtf16(catalogkeys::PercentUnit));
}

bool KLCatalogIsBuiltInItem(const QString &key)
{
    const QString k = key.trimmed();
    for (const char16_t *builtIn :
         {catalogkeys::None, catalogkeys::BillingPeriod, catalogkeys::FlatRatePrice, catalogkeys::DayRate})
        if (KLSameKey(k, QString::fromUtf16(builtIn)))
            return true;
    return false;
}

} // namespace kl
