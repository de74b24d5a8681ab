// Statement helpers of the business procedures.

#include "modelsql.h"

#include "dbexec.h"
#include "kltransaction.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "klcurrentuser.h"
#include "klfuncs_log.h"
#include "kl_notifier.h"

namespace kl {

bool KLModelExec(TKLADConnection *adc, const QString &sql, const QVariantList &values)
{
    return KLDBExecSQLValues(sql, values, false, nullptr, adc);
}

// Keeps "ran but matched no row" (0) apart from "failed" (-1). A failure can arrive as a false
// return or as an exception; both end as -1, so callers test for a negative number.
int KLModelExecRows(TKLADConnection *adc, const QString &sql, const QVariantList &values)
{
    try {
        int rows = 0;
        if (!KLDBExecSQLCore(sql, rows, adc, values))
            return -1;
        return rows;
    } catch (const std::exception &) {
        return -1;
    }
}

QString KLModelFirstValue(TKLADConnection *adc, const QString &sql, const TKLBoundValues &values)
{
    try {
        auto q = KLDBOpenSQLParams(sql, values, false, adc);
        return !q || q->IsEmpty() ? QString() : q->Fields(0).AsString();
    } catch (const std::exception &) {
        return QString();
    }
}

qint64 KLModelFirstNumber(TKLADConnection *adc, const QString &sql, const TKLBoundValues &values, qint64 fallback)
{
    try {
        auto q = KLDBOpenSQLParams(sql, values, false, adc);
        // The null test is needed besides the empty test: an aggregate such as sum() over no rows
        // still returns one row, holding null.
        if (!q || q->IsEmpty() || q->Fields(0).IsNull())
            return fallback;
        return q->Fields(0).AsLargeInt();
    } catch (const std::exception &) {
        return fallback;
    }
}

QStringList KLModelFirstColumn(TKLADConnection *adc, const QString &sql, const TKLBoundValues &values)
{
    QStringList result;
    try {
        auto q = KLDBOpenSQLParams(sql, values, false, adc);
        if (!q)
            return result;
        for (q->First(); !q->Eof(); q->Next())
            result << q->Fields(0).AsString();
    } catch (const std::exception &) {
        // Drops what was collected so far: if reading fails at the third row, the caller gets an
        // empty list and not two values that look complete.
        result.clear();
    }
    return result;
}

// The key's place differs between the two statements. Revive values {a, b} are bound as a, b, key,
// so the key's "?" must be the last one; the insert binds the new key first. The returned key is
// filled even when the statement failed, so check `ran` before using it.
TKLRevivedRow KLModelReviveOrInsert(TKLADConnection *adc, const QString &foundKey, const QString &reviveSql,
                                    const QVariantList &reviveValues, const QString &insertSql,
                                    const QVariantList &insertValues)
{
    TKLRevivedRow row;
    if (!foundKey.isEmpty()) {
        row.key = foundKey;
        row.ran = KLModelExec(adc, reviveSql, QVariantList(reviveValues) << foundKey);
    } else {
        row.key = NewGuidString();
        row.ran = KLModelExec(adc, insertSql, QVariantList{row.key} + insertValues);
    }
    return row;
}

// `work` receives the connection that holds the transaction and must run its statements on it; on
// another connection they would not be part of the rollback.
bool KLModelInTransaction(const std::function<bool(TKLADConnection *)> &work)
{
    TKLADConnection *connection = KLDBConnectionOrMain(nullptr);
    return connection && KLDBRunInTransaction(*connection, [&] { return work(connection); });
}

bool KLModelWriteShowingError(TKLADConnection *adc, const QString &logText,
                              const std::function<bool(TKLADConnection &)> &steps)
{
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return false;
    QString failure;
    const bool ok = KLDBRunInTransaction(*connection, [&] {
        // Caught inside the transaction's function so that the text survives in `failure`, while
        // the false return makes the transaction roll back.
        try {
            return steps(*connection);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
            return false;
        }
    }, true);
    // An empty `failure` means that no exception text was caught, so nothing is shown here.
    // Waiting for the end of the transaction keeps it from staying open while the box waits for
    // the user.
    if (!ok && !failure.isEmpty()) {
        // told once the transaction has ended
        WriteLog(QStringLiteral("%1: %2").arg(logText, failure));
        ShowErrorBox(KLDBExecErrorBoxText(failure, QString()), QStringLiteral("Datenbankfehler"));
    }
    return ok;
}

QString KLModelCreatorNr()
{
    const QString user = KLCurrentUserNr();
    // Keeps an empty or malformed key out of the creator column of new rows.
    return KLIsGuidKeyText(user) ? user : kNoneGuid.toString();
}

// An empty key passes, so the procedure behind this test still has to ask IsGUIDSet before it uses
// an optional key.
bool KLModelKeysUsable(std::initializer_list<QString> keys)
{
    for (const QString &key : keys) {
        if (!key.isEmpty() && !KLIsGuidKeyText(key))
            return false;
    }
    return true;
}

} // namespace kl
