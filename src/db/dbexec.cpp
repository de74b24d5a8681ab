/*
 * Runs SQL statements on a connection, reports their failures, writes single fields with audit
 * stamps and reacts to connect and loss events. A statement without a result set goes through
 * finalText, then through runStatement in KLDBExecSQLCore, or through ExecRepeated when it is
 * prepared once for many rows. Around these raising functions, runReported turns an EDBEngineError
 * into log lines, a box and a false result; other exceptions pass through it. When the connection
 * is lost, the core marks it, asks KLDBOfferReconnect and runs the statement once more. A null
 * connection argument means the main connection. KLDBAfterConnect fills the server properties that
 * later code reads from the connection.
 */
#include "dbexec.h"

#include "klcurrentuser.h"

#include "dbcreaterights.h"
#include "dbserveradmin.h"
#include "kladquery.h"
#include "sqlbuilders.h"
#include "sqldialect.h"
#include "sqlmacros.h"

#include "datefunc.h"
#include "guidtext.h"
#include "kl_hook.h"
#include "kl_notifier.h"
#include "sysinfo.h"

#include <QFileInfo>
#include <QSqlIndex>

#include <mutex>

namespace kl {

KL_DEFINE_SLOT(KLDBReconnectHandlerHook)

namespace {


// Written to LastChangeBy_Nr when there is no current user, so the stamp holds a key instead of an
// empty text.
const QString kNoneKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// The failed statement as the log shows it.
QString formattedSql(const QString &sql)
{
    return KLDBFormatSQL(sql, true);
}

// The statement as the connection's server gets it: macros expanded, on MySQL
// every backslash doubled (it reads one in a literal as an escape; doubled, it
// is stored as written), escapes expanded where the connection asks for it.
QString finalText(TKLADConnection &connection, const QString &sql)
{
    const int type = connection.GetDatabasetype();
    // Macros go first, so a backslash that an expansion brings in is doubled as well: on MySQL
    // C:\a becomes C:\\a. The function must run once per statement, because a second pass would
    // double the backslashes again.
    QString text = KLDBExpandMacros(sql, connection.SqlContext());
    if (type == kldbtMySQL)
        text.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    if (connection.ExpandEscapes)
        text = KLDBSqlDialect(type).expandEscapes(text);
    return text;
}

// Connects when needed and runs the statement; the affected rows (never negative).
int runStatement(TKLADConnection &connection, const QString &text, const QVariantList &values)
{
    connection.EnsureConnected();
    const int rows = connection.ExecDirect(text, values);
    return rows < 0 ? 0 : rows;
}

// The run with the report of a database error; false after one.
bool runReported(const QString &sql, int &rowsAffected, bool showError, QStringList *log,
                 const std::function<void()> &run)
{
    // Catches EDBEngineError and nothing else. A failed connect or a programming error of another
    // type reaches the caller without log lines or box.
    try {
        run();
        return true;
    } catch (const EDBEngineError &e) {
        rowsAffected = 0;
        if (log)
            log->append(KLDBExecErrorLogLines(e.message(), e.sqlText().isEmpty() ? sql : e.sqlText()));
        // The log falls back to the statement as the caller wrote it when the exception carries no
        // SQL text. The box has no such fallback and then shows the message alone.
        if (showError) {
            TNotification n;
            n.caption = QStringLiteral("Datenbankfehler");
            n.text = KLDBExecErrorBoxText(e.message(), e.sqlText());
            n.type = TMsgDlgType::mtError;
            Notify(n);
        }
        return false;
    }
}

// KLDBExecSQLCore with the report of a database error; false after one.
bool execReported(const QString &sql, int &rowsAffected, bool showError, QStringList *log, TKLADConnection *adc,
                  const QVariantList &values = {})
{
    // The bool of the core is dropped, so true here means that no EDBEngineError was raised. A
    // missing connection does not show in this result; callers that must report it test for the
    // connection first.
    return runReported(sql, rowsAffected, showError, log,
                       [&] { KLDBExecSQLCore(sql, rowsAffected, adc, values); });
}

// Sets the column of the first matching row of the main connection and stamps
// the audit columns the selection holds.
bool updateField(const QString &table, const QString &column, const QString &whereCondition, const QVariant &value,
                 bool selectAll, bool withLastChange)
{
    TKLADConnection *main = KLDBMainConnection();
    if (!main)
        return false;
    QString sql;
    if (selectAll) {
        // This arg overload fills its places in one pass, so a %1 or %2 inside the condition stays
        // as it is. The condition is inserted as SQL text, so its literals must arrive already
        // quoted.
        sql = QStringLiteral("select * from %1 where %2").arg(table, whereCondition);
    } else {
        // The table's key columns come along, so that only the first row is written.
        main->EnsureConnected();
        // The key columns are asked from the server, which needs the open connection ensured just
        // before.
        const TKLSqlDialect &dialect = KLDBSqlDialect(main->GetDatabasetype());
        const QSqlIndex keys = main->PrimaryIndex(dialect.foldIdentifier(table));
        QString columns = column;
        if (withLastChange)
            columns += QStringLiteral(",LastChange");
        // A key column equal to the written column is skipped, whatever its letter case, so it is
        // not selected twice. Writing Name with LastChange in a table keyed by Nr selects
        // "Name,LastChange,Nr".
        for (int k = 0; k < keys.count(); ++k) {
            if (keys.fieldName(k).compare(column, Qt::CaseInsensitive) != 0)
                columns += QLatin1Char(',') + keys.fieldName(k);
        }
        sql = QStringLiteral("select %1 from %2 where %3").arg(columns, table, whereCondition);
    }
    std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(sql, true, main, false);
    // No matching row is an ordinary false, not an error, and nothing is inserted.
    if (q->IsEmpty())
        return false;
    q->UpdateTableName = table;
    q->First();
    q->Edit();
    q->FieldByName(column).SetValue(value);
    // FindField, unlike the FieldByName above, is used for columns that may be absent. With the
    // short column list LastChangeBy_Nr is normally not selected, so that stamp needs selectAll.
    if (TKLField *f = q->FindField(QStringLiteral("Lastchange")))
        f->SetAsDateTime(NowUtc());
    if (TKLField *f = q->FindField(QStringLiteral("LastChangeBy_Nr"))) {
        const QString user = KLCurrentUserNr();
        f->SetAsString(user.isEmpty() ? kNoneKey : user);
    }
    q->Post();
    return true;
}

} // namespace

// ---- the reconnect offer

TKLDBReconnectHandler KLDBSetReconnectHandler(TKLDBReconnectHandler handler)
{
    return KLDBReconnectHandlerHook().set(std::move(handler));
}

bool KLDBOfferReconnect(TKLADConnection &connection, const QString &message)
{
    // An installed handler decides alone: when it declines, the headless attempt below is not
    // made.
    if (TKLDBReconnectHandler handler = KLDBReconnectHandlerHook().get())
        return handler(connection, message);
    if (!connection.ReconnectActive())
        return false;
    // A failed reconnect becomes false, so that the core rethrows the error of the statement and
    // not that of the reconnect.
    try {
        connection.EnsureConnected();
    } catch (const std::exception &) {
        return false;
    }
    return connection.Connected();
}

// ---- the execute core

bool KLDBIsLockConflict(const std::exception &e)
{
    // Other exception types and lost connections are no lock conflict; a loss belongs to the
    // reconnect path, not to a plain new attempt.
    const auto *db = dynamic_cast<const EDBEngineError *>(&e);
    if (!db || db->isConnectionLoss())
        return false;
    const QString code = db->nativeCode().trimmed();
    bool numeric = false;
    // The low byte of an extended SQLite code is its primary code: 261 is 0x105, which gives 5
    // (busy), and 262 gives 6 (locked). PostgreSQL's 40001 also parses as a number, but its low
    // byte is 65, so it falls through to the text comparison below.
    const int n = code.toInt(&numeric);
    if (numeric) {
        // SQLite's busy and locked codes (with their extended forms), MySQL's
        // deadlock and lock wait time-out.
        if ((n & 0xff) == 5 || (n & 0xff) == 6 || n == 1213 || n == 1205)
            return true;
    }
    // PostgreSQL's SQLSTATEs for serialization failure, deadlock, lock not available.
    if (code == u"40001" || code == u"40P01" || code == u"55P03")
        return true;
    // Servers whose code is not listed, Firebird among them, are recognised by the wording. The
    // message is lowered first, so new phrases must be added in lower case.
    const QString text = db->message().toLower();
    return text.contains(u"deadlock") || text.contains(u"update conflict") || text.contains(u"lock conflict")
           || text.contains(u"could not serialize") || text.contains(u"database is locked");
}

bool KLDBExecSQLCore(const QString &sql, int &rowsAffected, TKLADConnection *adc, const QVariantList &values)
{
    // Cleared before anything can fail, so a caller that catches the exception does not read an
    // old count.
    rowsAffected = 0;
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return false;
    // Built once, outside the try, so the second run sends the identical text.
    const QString text = finalText(*connection, sql);
    try {
        rowsAffected = runStatement(*connection, text, values);
    } catch (const EDBEngineError &e) {
        if (!e.isConnectionLoss())
            throw;
        // The driver can report a loss while the connection still counts as open. Marking it makes
        // the reconnect below open a new session instead of taking the dead one for connected.
        if (connection->Connected())
            connection->MarkConnectionLost(e.message());
        if (!KLDBOfferReconnect(*connection, e.message()))
            throw;
        // This run is outside the try, so a second failure goes to the caller and there is no
        // endless loop of reconnects.
        rowsAffected = runStatement(*connection, text, values);
    }
    return connection->Connected();
}

QStringList KLDBExecErrorLogLines(const QString &message, const QString &sql)
{
    return {QString::fromUtf16(KLDBErrorHead) + QStringLiteral(": ") + message,
            QString::fromUtf16(KLDBCommandHead) + QStringLiteral(": ") + formattedSql(sql), QStringLiteral(" "),
            QString(40, QLatin1Char('=')), QStringLiteral(" ")};
}

QString KLDBExecErrorBoxText(const QString &message, const QString &sqlText)
{
    QString text = QString::fromUtf16(KLDBErrorHead) + QStringLiteral(": ") + message + QStringLiteral("\r\n\r\n");
    if (!sqlText.isEmpty())
        text += QString::fromUtf16(KLDBCommandHead) + QStringLiteral(": ") + formattedSql(sqlText);
    return text;
}

// ---- execute procedures

bool KLDBExecSQL(const QString &sql, bool showError, QStringList *log, TKLADConnection *adc)
{
    int rows = 0;
    return execReported(sql, rows, showError, log, adc);
}

bool KLDBExecSQLText(const QString &sql, bool showError, QStringList *log, TKLADConnection *adc)
{
    return KLDBExecSQL(sql, showError, log, adc);
}

bool KLDBExecSQLAdc(TKLADConnection *adc, const QString &sql, bool showError, QStringList *log)
{
    return KLDBExecSQL(sql, showError, log, adc);
}

bool KLDBExecSQLShowError(const QString &sql, TKLADConnection *adc)
{
    return KLDBExecSQL(sql, true, nullptr, adc);
}

bool KLDBExecSQLNoLog(const QString &sql, bool showError, TKLADConnection *adc)
{
    return KLDBExecSQL(sql, showError, nullptr, adc);
}

bool KLDBExecSQLWait(const QString &sql, bool showError, QStringList *log, TKLADConnection *adc)
{
    // The cursor calls are a stack, so the pop must happen on both ways out. The catch is needed
    // because failures other than EDBEngineError still raise through KLDBExecSQLAdc.
    PushWaitCursor();
    try {
        const bool result = KLDBExecSQLAdc(adc, sql, showError, log);
        PopWaitCursor();
        return result;
    } catch (...) {
        PopWaitCursor();
        throw;
    }
}

bool KLDBExecSQLWaitAdc(TKLADConnection *adc, const QString &sql, bool showError, QStringList *log)
{
    return KLDBExecSQLWait(sql, showError, log, adc);
}

bool KLDBExecSQLWaitShowError(const QString &sql, TKLADConnection *adc)
{
    return KLDBExecSQLWait(sql, true, nullptr, adc);
}

int KLDBExecSQLRows(const QString &sql, int &rowsAffected, bool showError, QStringList *log, TKLADConnection *adc)
{
    rowsAffected = 0;
    // Zero is returned for a database error as well as for a statement that met no row; a caller
    // that must tell them apart uses KLDBExecSQL or looks at the log.
    if (!execReported(sql, rowsAffected, showError, log, adc))
        return 0;
    return rowsAffected;
}

bool KLDBExecSQLDirect(const QString &sql, TKLADConnection *adc)
{
    int rows = 0;
    return KLDBExecSQLCore(sql, rows, adc);
}

bool KLDBExecSQLValues(const QString &sql, const QVariantList &values, bool showError, QStringList *log,
                       TKLADConnection *adc)
{
    // Tested here because execReported gives true when the core finds no connection.
    if (!KLDBConnectionOrMain(adc))
        return false;
    int rows = 0;
    return execReported(sql, rows, showError, log, adc, values);
}

bool KLDBExecSQLRepeatedParams(const QString &sql, const QList<QVariantList> &rows, TKLADConnection *adc)
{
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return false;
    const QString text = finalText(*connection, sql);
    connection->EnsureConnected();
    try {
        connection->ExecRepeated(text, rows);
    } catch (const EDBEngineError &e) {
        // Not run again after a reconnect: the rows before the loss may have
        // been written already. The next use reconnects.
        if (e.isConnectionLoss() && connection->Connected())
            connection->MarkConnectionLost(e.message());
        throw;
    }
    return connection->Connected();
}

int KLDBExecSQLRowsQuietly(const QString &sql, const QList<QVariantList> &rows, TKLADConnection *adc)
{
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    if (!connection)
        return 0;
    int written = 0;
    qsizetype from = 0;
    // With five rows of which the third fails, the first batch writes two and from becomes 2. That
    // row then runs alone and fails, from becomes 3, and the last two go as a new batch, which
    // returns 4.
    while (from < rows.size()) {
        // A single remaining row skips the batch and goes straight to the run below.
        if (rows.size() - from > 1) {
            const QList<QVariantList> rest = rows.mid(from);
            int done = 0;
            try {
                connection->EnsureConnected();
                connection->ExecRepeated(finalText(*connection, sql), rest, &done);
                return written + int(rest.size());
            } catch (const std::exception &) {
                // The rows before the failing one are written; that one goes
                // the way of a single row (a lost connection reconnects there).
                written += done;
                // Relies on done being the exact number of rows written before the failure: too
                // small a number would run rows twice, too large a one would skip some.
                from += done;
            }
        }
        // A database error counts as zero and the loop goes on; other exceptions end the whole
        // call, and the count so far is lost with them.
        written += KLDBExecSQLValues(sql, rows[from], false, nullptr, connection) ? 1 : 0;
        ++from;
    }
    return written;
}

bool KLDBExecSQLRepeated(const QString &sql, const QList<QVariantList> &rows, bool showError, QStringList *log,
                         TKLADConnection *adc)
{
    if (!KLDBConnectionOrMain(adc))
        return false;
    int rowsAffected = 0;
    // The log and box show the statement without its values, so the report does not tell which row
    // failed.
    return runReported(sql, rowsAffected, showError, log, [&] { KLDBExecSQLRepeatedParams(sql, rows, adc); });
}

bool KLDBExecSQLParams(const QString &sql, const QVariantList &values, TKLADConnection *adc)
{
    int rows = 0;
    return KLDBExecSQLCore(sql, rows, adc, values);
}

bool KLDBExecSQLWithParams(const QString &sql, const QVariantList &values, TKLADConnection *adc)
{
    return KLDBExecSQLParams(sql, values, adc);
}

bool KLDBExecSQLParamsAdc(TKLADConnection *adc, const QString &sql, const QVariantList &values)
{
    return KLDBExecSQLParams(sql, values, adc);
}

// ---- field updates

bool KLDBUpdateFieldString(const QString &table, const QString &column, const QString &whereCondition,
                           const QString &value, bool selectAll, bool withLastChange, bool raiseOnError)
{
    try {
        // Without raiseOnError a false can mean that no row matched, that there is no main
        // connection, or that the write failed.
        return updateField(table, column, whereCondition, QVariant(value), selectAll, withLastChange);
    } catch (...) {
        if (raiseOnError)
            throw;
        return false;
    }
}

bool KLDBUpdateFieldFloat(const QString &table, const QString &column, const QString &whereCondition, double value,
                          bool selectAll, bool withLastChange)
{
    return updateField(table, column, whereCondition, QVariant(value), selectAll, withLastChange);
}

bool KLDBUpdateFieldCurrency(const QString &table, const QString &column, const QString &whereCondition,
                             Currency value, bool selectAll, bool withLastChange)
{
    // Currency is a scaled number; both operands become double before the division so that the
    // decimals are kept.
    return updateField(table, column, whereCondition, QVariant(double(value) / double(CurrencyScale)), selectAll,
                       withLastChange);
}

bool KLDBUpdateFieldDateTime(const QString &table, const QString &column, const QString &whereCondition,
                             TDateTime value, bool selectAll, bool withLastChange)
{
    return updateField(table, column, whereCondition, QVariant(value.toQDateTime()), selectAll, withLastChange);
}

// ---- event handlers

void KLDBConnectionLost(TKLADConnection &connection)
{
    connection.ConnectionLost = true;
    if (connection.Connected())
        connection.Close();
}

void KLDBConnectionRestored(TKLADConnection &connection)
{
    connection.ConnectionLost = false;
}

void KLDBReconnectAttempt(TKLADConnection &connection)
{
    connection.Close();
    connection.Open();
    // The rows are of no interest: an open alone may succeed before the database answers, so the
    // read has to come through without raising.
    KLDBOpenSQLAdc(&connection, QStringLiteral("select * from {id system}"), false);
}

QStringList KLDBWebServerProgramNames()
{
    // Entries must be lower case without extension, since KLDBAfterConnect compares them with a
    // lowered base name.
    return {QStringLiteral("vantrelweb"), QStringLiteral("vantrelwebservice")};
}

void KLDBAfterConnect(TKLADConnection &connection)
{
    // The rights test runs its statements on this same connection, so the handler must be called
    // when it is already open. When the test is skipped, HasCreateRightsTable keeps its former
    // value.
    const QString program = QFileInfo(ProgramFilePath()).completeBaseName().toLower();
    // Connections keep their session between commands, so every connect tests.
    if (connection.FCheckCreateRightsAfterConnect && !KLDBWebServerProgramNames().contains(program))
        connection.HasCreateRightsTable =
            KLDBCheckCreateRights(&connection, TKLDBCreateRightsTest::crtTable, false, true);
    const int type = connection.GetDatabasetype();
    // The server queries are caught one by one, so a refused query leaves a neutral value (empty
    // version, flag false) and does not make the connect fail. Resetting also removes what an
    // earlier connect had stored.
    if (type == kldbtMySQL) {
        try {
            connection.FMySQLVersion = KLDBGetMySQLVersion(connection, false);
        } catch (const std::exception &) {
            connection.FMySQLVersion.clear();
        }
        try {
            connection.MySQLSqlModeONLY_FULL_GROUP_BY = KLDBMySQLOnlyFullGroupBy(connection);
        } catch (const std::exception &) {
            connection.MySQLSqlModeONLY_FULL_GROUP_BY = false;
        }
    }
    if (type == kldbtMSSQL) {
        try {
            connection.MSSQLIsAzure = connection.GetMSSQLIsAzure();
        } catch (const std::exception &) {
            connection.MSSQLIsAzure = false;
        }
    }
    // Comes last, so FirstConnect stays set when something above raises out of the handler.
    connection.FirstConnect = false;
}

} // namespace kl
