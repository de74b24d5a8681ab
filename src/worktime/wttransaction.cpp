/*
 * Runs work and single statements on the main connection; since a database error comes back as -1
 * and not as an exception, work must turn it into false to get a rollback.
 */
#include "wttransaction.h"

#include "dbexec.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kltransaction.h"

namespace kl {

bool WTRunInTransaction(const std::function<bool()> &work)
{
    TKLADConnection *adc = KLDBMainConnection();
    return adc && KLDBRunInTransaction(*adc, work, true);
}

int WTExecRows(const QString &sql, const QVariantList &values)
{
    int rows = 0;
    try {
        if (!KLDBExecSQLCore(sql, rows, nullptr, values))
            return -1;
    } catch (const EDBEngineError &e) {
        KLDBShowDatabaseError(e);
        return -1;
    }
    return rows;
}

} // namespace kl
