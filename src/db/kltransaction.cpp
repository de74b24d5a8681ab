#include "kltransaction.h"

#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "kl_notifier.h"

#include <memory>

namespace kl {

TKLTransaction::TKLTransaction(TKLADConnection &adc) : m_adc(adc)
{
    m_joined = adc.InTransaction();
    if (!m_joined)
        adc.StartTransaction();
}

TKLTransaction::~TKLTransaction()
{
    rollback();
}

bool TKLTransaction::active() const
{
    return !m_ended && m_adc.InTransaction();
}

void TKLTransaction::commit()
{
    if (m_ended)
        throw Exception(QStringLiteral("Die Transaktion ist bereits beendet."));
    m_ended = true;
    if (!m_joined)
        m_adc.Commit();
}

void TKLTransaction::rollback() noexcept
{
    if (m_ended)
        return;
    m_ended = true;
    // A connection that was lost or closed holds no transaction any more: the
    // server dropped it with the session.
    if (!m_adc.InTransaction())
        return;
    if (m_joined) {
        m_adc.SetRollbackOnly();
        return;
    }
    try {
        m_adc.Rollback();
    } catch (const std::exception &e) {
        try {
            WriteLog(QStringLiteral("Rollback der Transaktion auf \"%1\" fehlgeschlagen: %2")
                         .arg(m_adc.Name(), QString::fromUtf8(e.what())));
        } catch (...) {
        }
    }
}

bool KLDBRunInTransaction(TKLADConnection &adc, const std::function<bool()> &work, bool showErrors)
{
    // what the work reports waits for the commit or the rollback (declared
    // first, so that it ends after the transaction)
    ScopedHeldNotices held;
    std::unique_ptr<TKLTransaction> txn;
    try {
        txn = std::make_unique<TKLTransaction>(adc);
    } catch (const std::exception &e) {
        if (showErrors)
            KLDBShowDatabaseError(e);
        return false;
    }
    // A statement that failed inside the work fails all of it, also when the
    // part that ran it went on: PostgreSQL refuses the rest of such a
    // transaction anyway, the other servers would commit the rest without it.
    const quint64 errorsBefore = adc.ErrorCount();
    try {
        if (!work())
            return false;
        if (adc.ErrorCount() != errorsBefore) {
            WriteLog(QStringLiteral("Vorgang zurückgenommen: eine seiner Anweisungen schlug fehl"));
            return false;
        }
    } catch (const std::exception &e) {
        // A failed statement has shown its box where its caller asked for one;
        // the log keeps what ended the work.
        WriteLog(QStringLiteral("Vorgang abgebrochen und zurückgenommen: %1").arg(QString::fromUtf8(e.what())));
        return false;
    }
    try {
        txn->commit();
    } catch (const std::exception &e) {
        if (showErrors)
            KLDBShowDatabaseError(e);
        return false;
    }
    return true;
}

} // namespace kl
