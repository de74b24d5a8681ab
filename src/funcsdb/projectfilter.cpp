/*
 * Decides whether a list of project keys is short enough for a statement, by the configured limit
 * or the server type's bound.
 */
#include "projectfilter.h"

#include "dbparams.h"
#include "kl_variant.h"
#include "klfuncs_startup.h"

namespace kl {

int KLMaxFilterProjects()
{
    return KLReadProgramIni(QStringLiteral("General"), QStringLiteral("maxfilterprojects"), TVariant(0)).toInt();
}

bool KLProjectFilterAllowed(int keyCount, int databaseType, int maxFilterProjects)
{
    if (keyCount <= 0)
        return false;
    // The limit only widens: with 50 set, 120 keys still pass on SQLite because 120 is below 900.
    if (maxFilterProjects > 0 && keyCount <= maxFilterProjects)
        return true;
    switch (databaseType) {
    case kldbtMySQL:
    case kldbtMSSQL:
        return keyCount < 100000;
    case kldbtMSAccess:
        return keyCount < 200;
    case kldbtSQLite:
        return keyCount < 900;
    default:
        return false;
    }
}

} // namespace kl
