#include "documentlistcommands.h"

#include "dbexec.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "klfuncs_log.h"
#include "kltransaction.h"

namespace kl {

bool KLDocumentRunKeyStatements(const QString &key, const QStringList &statements, const QString &failureLogText,
                                TKLADConnection *adc)
{
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return false;
    QString failure;
    const bool ok = KLDBRunInTransaction(*connection, [&] {
        try {
            for (const QString &statement : statements) {
                int rows = 0;
                KLDBExecSQLCore(statement, rows, connection, {key});
            }
            return true;
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
            return false;
        }
    }, true);
    if (!ok && !failure.isEmpty()) {
        // told once the transaction has ended
        WriteLog(failureLogText + QStringLiteral(": ") + failure);
        ShowErrorBox(KLDBExecErrorBoxText(failure, QString()), QStringLiteral("Datenbankfehler"));
    }
    return ok;
}

} // namespace kl
