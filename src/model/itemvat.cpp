/*
 * Settles which VAT rate an item gets: a stored rate below 0 stands for the system default, and
 * three built-in templates take the default whatever they store.
 */
#include "itemvat.h"

#include "guidkeys.h"
#include "klentities.h"
#include "klentity.h"
#include "sysconfiguration.h"

namespace kl {

double KLSystemDefaultVat()
{
    const TSysConfiguration *sys = KLSysConfiguration();
    return sys ? sys->invoice_default_vat : 0.0;
}

double KLResolveVat(double stored, double defaultVat)
{
    // 0 is a real rate and stays: with a default of 19, -1 gives 19 and 0 gives 0.
    return stored < 0 ? defaultVat : stored;
}

bool KLCatalogTemplateTakesDefaultVat(const QString &catalogitem_nr)
{
    const QString key = catalogitem_nr.trimmed();
    return KLSameKey(key, KLNoneKeyText()) || KLSameKey(key, kKLBillingPeriodCatalogitemNr.toString())
           || KLSameKey(key, kKLFlatRateCatalogitemNr.toString());
}

double KLCatalogTemplateVat(const QString &catalogitem_nr, double stored, double defaultVat)
{
    return KLCatalogTemplateTakesDefaultVat(catalogitem_nr) ? defaultVat : KLResolveVat(stored, defaultVat);
}

} // namespace kl
