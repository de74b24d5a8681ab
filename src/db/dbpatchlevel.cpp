#include "dbpatchlevel.h"

#include "kladquery.h"

namespace kl {

int KLDBGetPatchlevel(TKLADConnection *adc, int defaultValue)
{
    const TVariant value = KLDBOpenSQLFieldValue(
        QStringLiteral("select patchlevel from {id system} order by patchlevel desc"), QStringLiteral("patchlevel"),
        TVariant(defaultValue), false, adc);
    return value.toInt();
}

} // namespace kl
