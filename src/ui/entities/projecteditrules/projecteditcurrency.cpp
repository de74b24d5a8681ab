// What the choice of the project's currency looks up.

#include "projecteditcurrency.h"

#include "guidkeys.h"
#include "lookups.h"
#include "pricetables.h"

namespace kl {

TKLProjectCurrencyInput KLProjectEditCurrencyInput(const TKLProjectData &rec, const QString &parentPricelist_id_nr,
                                                   const TKLProjectEditSettings &settings, TKLADConnection *adc)
{
    TKLProjectCurrencyInput in;
    in.getpricefrom = rec.getpricefrom;
    const bool fromPricelist = rec.getpricefrom == gpmPricetable;
    in.hasOwnPricelist = IsGUIDSet(rec.pricetable_id_nr);
    // When the project bills from another source, the lcid keeps its default although
    // hasOwnPricelist may be true. The flag tells only that a list is set, not that its currency
    // was read.
    if (fromPricelist && in.hasOwnPricelist)
        in.ownPricelistLcid = GetPricetableCurrency(rec.pricetable_id_nr);
    in.hasParentPricelist = IsGUIDSet(parentPricelist_id_nr);
    // The inherited list is read even if the project has its own; which of the two counts is left
    // to KLProjectCurrencyLcid.
    if (fromPricelist && in.hasParentPricelist)
        in.parentPricelistLcid = GetPricetableCurrency(parentPricelist_id_nr);
    in.hasClient = IsGUIDSet(rec.client_nr);
    if (in.hasClient)
        in.clientLcid = KLGetClientCurrencyLcid(rec.client_nr, adc);
    in.currencyformatSetting = settings.currencyformatSetting;
    in.userCurrencyLcid = settings.userCurrencyLcid;
    return in;
}

int KLProjectEditCurrencyLcid(const TKLProjectData &rec, const QString &parentPricelist_id_nr,
                              const TKLProjectEditSettings &settings, TKLADConnection *adc)
{
    // Gathers the input anew on each call, including the client lookup when a client is set, so
    // nothing is remembered between two edits.
    return KLProjectCurrencyLcid(KLProjectEditCurrencyInput(rec, parentPricelist_id_nr, settings, adc));
}

} // namespace kl
