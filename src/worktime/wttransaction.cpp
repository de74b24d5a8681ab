#include "wttransaction.h"

#include "dbexec.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "kltransaction.h"

#include <memory>

namespace kl {

bool WTRunInTransaction(const std::function<bool()> &work)
{
    TKLADConnection *adc = KLDBMainConnection();
    if (!adc)
        return false;
    std::unique_ptr<TKLTransaction> txn;
    try {
        txn = std::make_unique<TKLTransaction>(*adc);
    } catch (const std::exception &e) {
        KLDBShowDatabaseError(e);
        return false;
    }
    try {
        if (!work())
            return false;
    } catch (const std::exception &e) {
        // The database layer has shown its box for a failed statement; the
        // log keeps what ended the work.
        WriteLog(QStringLiteral("Arbeitszeit: Vorgang abgebrochen und zurückgenommen: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    try {
        txn->commit();
    } catch (const std::exception &e) {
        KLDBShowDatabaseError(e);
        return false;
    }
    return true;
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
