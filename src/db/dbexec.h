#pragma once
// Command execution: the execute core every INSERT, UPDATE, DELETE and DDL goes
// through (macros, MySQL backslashes, bound values, lost-connection handling),
// the execute procedures with their error log lines and "Datenbankfehler" box,
// the audit-stamping field updates, and the connection's event handlers.

#include "kl_hook.h"
#include "conversions.h"
#include "kl_datetime.h"
#include "kladconnection.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>

namespace kl {

// The translatable heads of the error log lines.
inline constexpr char16_t KLDBErrorHead[] = u"FEHLER";
inline constexpr char16_t KLDBCommandHead[] = u"KOMMANDO";

// ---- the reconnect offer

// Asked after a statement lost its connection (already marked lost and closed):
// true when the connection is back, and the statement then runs once more. The
// desktop installs its reconnect dialog here.
using TKLDBReconnectHandler = std::function<bool(TKLADConnection &connection, const QString &message)>;
// Installs the handler (empty: the headless one); returns the previous one.
TKLDBReconnectHandler KLDBSetReconnectHandler(TKLDBReconnectHandler handler);
// The slot behind it.
THookSlot<TKLDBReconnectHandler> &KLDBReconnectHandlerHook();
// The offer: the installed handler, else the headless policy: never a dialog;
// a connection whose reconnect switch is on is reconnected at once (subject to
// the reconnect pause) and true is returned when that worked; otherwise false,
// and the next use reconnects.
bool KLDBOfferReconnect(TKLADConnection &connection, const QString &message);
// One attempt of the reconnect dialog: closes the connection, opens it again
// and reads the system table, which tells that the database answers again.
// Throws what the open or the read throws.
void KLDBReconnectAttempt(TKLADConnection &connection);

// ---- the execute core

// Runs the statement on the connection (none: the main connection): macros
// expanded, escapes expanded, on MySQL every backslash doubled, the values bound
// in order. Connects when needed. Rows = the affected rows. True when the
// connection is still connected afterwards; false without connection. Failures
// raise (EDBEngineError for the statement, EDBConnectError, kl::Exception).
bool KLDBExecSQLCore(const QString &sql, int &rowsAffected, TKLADConnection *adc = nullptr,
                     const QVariantList &values = {});

// Whether the failure of a statement is a lock wait or serialization conflict
// with another connection (a busy SQLite file, a deadlock, Firebird's update
// conflict, a PostgreSQL serialization failure) that a new attempt may get past.
bool KLDBIsLockConflict(const std::exception &e);

// The five log lines of a failed statement: "FEHLER: message", "KOMMANDO: sql"
// (formatted with line breaks), " ", 40 "=", " ".
QStringList KLDBExecErrorLogLines(const QString &message, const QString &sql);
// The text of the "Datenbankfehler" box: "FEHLER: message" CR LF CR LF, then,
// when there is an SQL text, "KOMMANDO: sql" (formatted).
QString KLDBExecErrorBoxText(const QString &message, const QString &sqlText);

// ---- execute procedures: true on success, false after a database error (its
// lines appended to the log list, the box shown with showError); other failures
// raise.

bool KLDBExecSQL(const QString &sql, bool showError = true, QStringList *log = nullptr,
                 TKLADConnection *adc = nullptr);
bool KLDBExecSQLText(const QString &sql, bool showError = true, QStringList *log = nullptr,
                     TKLADConnection *adc = nullptr);
bool KLDBExecSQLAdc(TKLADConnection *adc, const QString &sql, bool showError = true, QStringList *log = nullptr);
bool KLDBExecSQLShowError(const QString &sql, TKLADConnection *adc = nullptr);
bool KLDBExecSQLNoLog(const QString &sql, bool showError = true, TKLADConnection *adc = nullptr);
// With the wait cursor for the duration.
bool KLDBExecSQLWait(const QString &sql, bool showError = true, QStringList *log = nullptr,
                     TKLADConnection *adc = nullptr);
bool KLDBExecSQLWaitAdc(TKLADConnection *adc, const QString &sql, bool showError = true,
                        QStringList *log = nullptr);
bool KLDBExecSQLWaitShowError(const QString &sql, TKLADConnection *adc = nullptr);
// As KLDBExecSQL; returns the number of affected rows (0 after a database error).
int KLDBExecSQLRows(const QString &sql, int &rowsAffected, bool showError = true, QStringList *log = nullptr,
                    TKLADConnection *adc = nullptr);
// As KLDBExecSQL with the values bound to the statement's parameters in order;
// false also without any connection.
bool KLDBExecSQLValues(const QString &sql, const QVariantList &values, bool showError = true,
                       QStringList *log = nullptr, TKLADConnection *adc = nullptr);
// One statement run once for each list of values (every list binding the same
// number), prepared once for all of them (TKLADConnection::ExecRepeated): for
// many rows of one insert. True when every run succeeded; false after a
// database error (reported as by KLDBExecSQLValues; the rows before it stay
// in the transaction, which the caller then rolls back) and without any
// connection. A lost connection is not reconnected for another go.
bool KLDBExecSQLRepeated(const QString &sql, const QList<QVariantList> &rows, bool showError = true,
                         QStringList *log = nullptr, TKLADConnection *adc = nullptr);
// The same; failures raise (EDBEngineError for the statement).
bool KLDBExecSQLRepeatedParams(const QString &sql, const QList<QVariantList> &rows, TKLADConnection *adc = nullptr);
// Rows of one statement each written if it can be, as KLDBExecSQLValues
// without a message writes one (a row that is there already fails quietly):
// prepared once for the rows up to a failing one, which then runs on its own
// that way, and so on for the rest. The number of rows written.
int KLDBExecSQLRowsQuietly(const QString &sql, const QList<QVariantList> &rows, TKLADConnection *adc = nullptr);
// The core without values; failures raise.
bool KLDBExecSQLDirect(const QString &sql, TKLADConnection *adc = nullptr);
// The core with the values bound to the statement's parameters in order; failures raise.
bool KLDBExecSQLParams(const QString &sql, const QVariantList &values, TKLADConnection *adc = nullptr);
bool KLDBExecSQLWithParams(const QString &sql, const QVariantList &values, TKLADConnection *adc = nullptr);
bool KLDBExecSQLParamsAdc(TKLADConnection *adc, const QString &sql, const QVariantList &values);

// ---- field updates with audit stamps (main connection)

// Sets the column of the first row matching the condition; stamps "LastChange"
// (UTC now) and "LastChangeBy_Nr" (the current user) when the selection has them
// (all columns with selectAll; LastChange with withLastChange). True when a row
// was changed. Failures of the write raise with raiseOnError, else give false.
bool KLDBUpdateFieldString(const QString &table, const QString &column, const QString &whereCondition,
                           const QString &value, bool selectAll = false, bool withLastChange = true,
                           bool raiseOnError = false);
// The same for a floating value, a currency and a date-time; failures raise.
bool KLDBUpdateFieldFloat(const QString &table, const QString &column, const QString &whereCondition, double value,
                          bool selectAll = false, bool withLastChange = true);
bool KLDBUpdateFieldCurrency(const QString &table, const QString &column, const QString &whereCondition,
                             Currency value, bool selectAll = false, bool withLastChange = true);
bool KLDBUpdateFieldDateTime(const QString &table, const QString &column, const QString &whereCondition,
                             TDateTime value, bool selectAll = false, bool withLastChange = true);

// ---- the connection's event handlers

// Lost: sets ConnectionLost and closes the connection; never a dialog here (the
// reconnect happens on the next use).
void KLDBConnectionLost(TKLADConnection &connection);
// Restored: clears ConnectionLost.
void KLDBConnectionRestored(TKLADConnection &connection);
// After connect: the create-rights test (first connect), MySQL version and SQL
// mode, MS SQL Azure flag; clears FirstConnect.
void KLDBAfterConnect(TKLADConnection &connection);

// File names (lower case, no extension) of the suite's web-server programs, for
// which the after-connect rights test is skipped.
QStringList KLDBWebServerProgramNames();

} // namespace kl
