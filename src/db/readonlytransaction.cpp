#include "readonlytransaction.h"

#include "dbexec.h"
#include "dbparams.h"
#include "kl_exceptions.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kltransaction.h"

#include <optional>

namespace kl {

bool KLDBReadOnlyRefusesWrites(int databaseType)
{
    return databaseType == kldbtPostgreSQL || databaseType == kldbtMySQL || databaseType == kldbtSQLite;
}

namespace {

// SQLite: query_only refuses every write of the connection until it is set back.
class SQLiteQueryOnly {
public:
    explicit SQLiteQueryOnly(TKLADConnection &adc) : m_adc(adc)
    {
        m_was = KLDBOpenSQLValueAdc(&adc, QStringLiteral("PRAGMA query_only"), TVariant(0), false).toInt() != 0;
        KLDBExecSQLDirect(QStringLiteral("PRAGMA query_only = ON"), &adc);
    }
    ~SQLiteQueryOnly()
    {
        if (m_was)
            return;
        try {
            KLDBExecSQLDirect(QStringLiteral("PRAGMA query_only = OFF"), &m_adc);
        } catch (const std::exception &) {
            // The connection is gone; a new one starts without the switch.
        }
    }
    SQLiteQueryOnly(const SQLiteQueryOnly &) = delete;
    SQLiteQueryOnly &operator=(const SQLiteQueryOnly &) = delete;

private:
    TKLADConnection &m_adc;
    bool m_was = false;
};

} // namespace

void KLDBRunReadOnly(TKLADConnection &adc, const std::function<void()> &work)
{
    if (adc.InTransaction())
        throw Exception(QStringLiteral("Eine Abfrage im Nur-Lese-Modus ist in einer offenen Transaktion nicht möglich."));
    adc.EnsureConnected();
    const int type = adc.GetDatabasetype();
    std::optional<SQLiteQueryOnly> queryOnly;
    if (type == kldbtSQLite)
        queryOnly.emplace(adc);
    // MySQL sets the characteristic of the next transaction before it begins;
    // PostgreSQL sets it as the transaction's first statement.
    if (type == kldbtMySQL)
        KLDBExecSQLDirect(QStringLiteral("SET TRANSACTION READ ONLY"), &adc);
    TKLTransaction transaction(adc);
    if (type == kldbtPostgreSQL)
        KLDBExecSQLDirect(QStringLiteral("SET TRANSACTION READ ONLY"), &adc);
    work();
    transaction.rollback();
}

} // namespace kl
