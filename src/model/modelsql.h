#pragma once
// The small statement helpers the business procedures share: statements and
// single-value reads with bound values and without an error box, the creator
// key of new rows, the key test of procedures with optional keys, and the wait
// cursor for a scope.

#include "kladquery.h"
#include "waitcursorscope.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <initializer_list>

namespace kl {

class TKLADConnection;

// Runs the statement with the values bound in order on the connection (none:
// the main connection); false after a database error, which shows no box.
bool KLModelExec(TKLADConnection *adc, const QString &sql, const QVariantList &values);
// As KLModelExec; the number of rows the statement changed, -1 after a
// database error.
int KLModelExecRows(TKLADConnection *adc, const QString &sql, const QVariantList &values);
// The first column of the first row as text; empty when there is no row or
// the read fails.
QString KLModelFirstValue(TKLADConnection *adc, const QString &sql, const TKLBoundValues &values);
// The first column of the first row as a number; `fallback` when there is no
// row, the value is null or the read fails.
qint64 KLModelFirstNumber(TKLADConnection *adc, const QString &sql, const TKLBoundValues &values,
                          qint64 fallback = 0);
// The first column of every row as text; empty when the read fails.
QStringList KLModelFirstColumn(TKLADConnection *adc, const QString &sql, const TKLBoundValues &values);

// An assignment row that is never deleted, only cancelled: with a found key
// the cancelled row is re-activated (reviveSql with reviveValues and then the
// key bound), else a new key is inserted (insertSql with the new key and then
// insertValues bound). The row's key, and whether the statement ran.
struct TKLRevivedRow {
    QString key;
    bool ran = false;
};
TKLRevivedRow KLModelReviveOrInsert(TKLADConnection *adc, const QString &foundKey, const QString &reviveSql,
                                    const QVariantList &reviveValues, const QString &insertSql,
                                    const QVariantList &insertValues);

// Runs `work` in one transaction on the main connection (joining one that is
// open already): committed when it returns true, rolled back when it returns
// false, raises or a statement failed while it ran (KLDBRunInTransaction).
// False also without a main connection. Ask before, never inside `work`.
bool KLModelInTransaction(const std::function<bool(TKLADConnection *)> &work);

// Runs `steps` in one transaction on the connection (none: the main one):
// committed when they return true, rolled back when they return false or a
// statement of theirs raises. A raised failure goes to the log behind
// `logText` and into the "Datenbankfehler" box once the transaction has
// ended (a step that returns false has told its own). True when committed.
bool KLModelWriteShowingError(TKLADConnection *adc, const QString &logText,
                              const std::function<bool(TKLADConnection &)> &steps);

// The signed-in user as the creator of a new row, or the none key when nobody
// is signed in (or the signed-in key is no GUID key).
QString KLModelCreatorNr();

// True when every text is either empty or a GUID key: the test in front of a
// procedure whose keys may be left empty.
bool KLModelKeysUsable(std::initializer_list<QString> keys);

// The wait cursor for the lifetime of the object (pushed once, popped once,
// also when an exception leaves the scope).
using KLModelWaitCursor = WaitCursorScope;

} // namespace kl
