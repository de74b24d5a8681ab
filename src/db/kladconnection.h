#pragma once
// The one database connection class of the suite (TKLADConnection) over Qt Sql,
// the errors raised by the database layer, and the process-wide main connection.

#include "dbparams.h"
#include "kl_exceptions.h"
#include "kl_statementlog.h"
#include "kltransaction.h"
#include "sqltextcache.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QThread;
class QSqlQuery;
class QSqlDriver;

namespace kl {

struct TKLSqlContext;
struct TKLResultColumns;

// A failure reported by the server or the driver for a statement. Carries the
// SQL text the server received (may be empty when no statement was involved),
// the driver's error type and native code, and whether it means a lost connection.
class EDBEngineError : public Exception {
public:
    EDBEngineError(const QString &message, const QString &sqlText, QSqlError::ErrorType errorType,
                   const QString &nativeCode, bool connectionLoss)
        : Exception(message), m_sql(sqlText), m_type(errorType), m_native(nativeCode), m_lost(connectionLoss)
    {
    }
    const QString &sqlText() const noexcept { return m_sql; }
    QSqlError::ErrorType errorType() const noexcept { return m_type; }
    const QString &nativeCode() const noexcept { return m_native; }
    bool isConnectionLoss() const noexcept { return m_lost; }

private:
    QString m_sql;
    QSqlError::ErrorType m_type;
    QString m_native;
    bool m_lost;
};

// A connect that failed (server not reached, login refused, driver missing,
// server type not available). The message never holds a password.
class EDBConnectError : public Exception {
public:
    EDBConnectError(const QString &message, const QString &nativeCode = QString())
        : Exception(message), m_native(nativeCode)
    {
    }
    const QString &nativeCode() const noexcept { return m_native; }

private:
    QString m_native;
};

// MS Access file format of the main connection.
enum class TFDMSAccessDBVersion { avDefault, avAccess2000, avAccess2003, avAccess2007 };

class TKLADConnection {
public:
    using TConnectionEvent = std::function<void(TKLADConnection &)>;

    // New, unconnected connection: no parameters, reconnect switch off, the
    // rights test after connecting on, patch level not yet known.
    TKLADConnection();
    // Closes the connection and releases its Qt Sql handle.
    ~TKLADConnection();
    TKLADConnection(const TKLADConnection &) = delete;
    TKLADConnection &operator=(const TKLADConnection &) = delete;

    // ---- parameters (the connection-parameter text: "Name=Value" lines, CR LF)

    // The parameter text, each line ending in CR LF.
    QString Params() const;
    // Replaces the parameters (the connection stays as it is until the next connect).
    void SetParams(const QString &text);
    // Value of the named parameter (name without regard to case); empty when missing.
    QString ParamValue(const QString &name) const;
    // Sets the named parameter: replaces its line when present, else appends one.
    void SetParamValue(const QString &name, const QString &value);
    // The parameter text for messages and logs: every password value (names
    // ending in "password", and "pwd", also inside a value) masked by "*".
    QString ParamsWithHiddenPasswords() const;
    // True when the parameter list has at least one line.
    bool HasParams() const;
    // The component name ("adcMain" for the main connection).
    QString Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }

    // Server type code of the parameters' DriverID (255 when unknown).
    int GetDatabasetype() const;
    // Whether the escapes ({id}, {fn}, ...) of statements on this connection are
    // expanded (the resource option the factories switch off with "no macros").
    bool ExpandEscapes = true;

    // Test seam, empty in the program: when set, every connect takes its Qt Sql
    // driver from here (Qt Sql owns it afterwards) instead of the plugin of the
    // server type, and skips the checks for that plugin; the server type itself
    // (dialect, parameters, error codes) stays the parameters' one.
    std::function<QSqlDriver *(int databasetype)> DriverFactoryForTests;

    // ---- connecting

    // Installs the handlers (InitializeEvents), then connects. Raises
    // EDBConnectError when the connect fails; the connection stays closed.
    void DoConnect();
    // DoConnect unless already connected.
    void Open();
    // Closes the connection (nothing when closed). Any thread may close.
    void Close();
    // True while connected.
    bool Connected() const;
    // Open() for true, Close() for false.
    void SetConnected(bool value);
    // Installs KLDBAfterConnect, KLDBConnectionLost and KLDBConnectionRestored on
    // the events that have no handler yet.
    void InitializeEvents();
    // Whether the connection can be used: a cheap server round trip while
    // connected, a connect attempt while closed. Never raises: a failing check
    // answers true so that the following statement reports the real error.
    bool CheckConnection();

    // ---- the headless reconnect policy

    // Logs the loss, sets ConnectionLost, closes the connection and fires OnLost.
    // The next use reconnects (see EnsureConnected).
    void MarkConnectionLost(const QString &message);
    // Connects when closed. After a loss the first attempt is immediate; each
    // failed attempt doubles the pause before the next one (1 s up to 60 s).
    // Inside a pause it raises kl::Exception "Database not connected" without
    // trying; a failed attempt raises its EDBConnectError. A successful
    // reconnect fires OnRestored.
    void EnsureConnected();
    // Milliseconds the connection waits after the last failed reconnect (0: none).
    int ReconnectPauseMs() const { return m_reconnectPauseMs; }
    // Monotonic milliseconds used for the reconnect pause; tests replace it.
    std::function<qint64()> MonotonicMs;

    // ---- transactions (on the connection's own thread)

    // Multi-statement writes use TKLTransaction (kltransaction.h) rather than
    // these calls. `begin` as TKLTransaction describes it.
    void StartTransaction(TKLTransactionBegin begin = TKLTransactionBegin::Deferred);
    // Commits; raises the server's error when it fails. A transaction marked
    // rollback-only is rolled back instead and raises kl::Exception.
    void Commit();
    void Rollback();
    bool InTransaction() const { return m_inTransaction; }
    // Marks the open transaction so that Commit rolls it back (a part of it
    // failed); cleared when the transaction ends. Nothing outside one.
    void SetRollbackOnly() { m_rollbackOnly = m_inTransaction; }
    bool RollbackOnly() const { return m_rollbackOnly; }
    // Whether the driver supports transactions (false while closed).
    bool SupportsTransactions() const;

    // ---- writes sent together (PostgreSQL)

    // While switched on, inside a transaction on PostgreSQL, an insert of one
    // row ("insert into t (...) values (?, ...)", every value bound) is held
    // back on the connection and goes to the server with the next write as
    // one statement of data-modifying parts (WITH ... INSERT/UPDATE/DELETE),
    // or at the commit: a unit of work that writes several rows costs one
    // round trip for its writes instead of one for each. A statement that
    // names a table a held insert writes (and any statement but a read or a
    // write with values) sends the held ones first, on their own, so that it
    // sees their rows. A held insert's error is raised by the statement it
    // goes with or by the commit; the transaction has failed then as a
    // whole, as any failed statement ends a PostgreSQL transaction. A
    // rollback drops what is held. Elsewhere nothing is held.
    void SetCombineWrites(bool on) { m_combineWrites = on; }
    // Sends the held inserts now; nothing when none are held.
    void SendHeldWrites();
    // Sends the held inserts when the statement names a table one of them writes.
    void SendHeldWritesFor(const QString &sql);
    // How many inserts are held now.
    std::size_t HeldWriteCount() const { return m_held.size(); }

    // ---- properties of the system

    // Cached schema patch level; loaded on the first read (0 while unreadable).
    int Patchlevel();
    // Reloads the patch level (failures reach the caller) and the system row key.
    void RereadPatchlevel();
    QString MSAccessVersionString() const;
    TFDMSAccessDBVersion MSAccessVersion() const;
    QString MySQLVersion() const { return FMySQLVersion; }
    bool ReadSettingsFromIni() const { return FReadSettingsFromIni; }
    void SetReadSettingsFromIni(bool value) { FReadSettingsFromIni = value; }
    // The database file (MS Access, SQLite), "Server\Database" (MS SQL), else empty.
    QString DatabaseFilename() const;
    QString DriverDLLname() const;
    QString DriverVersion() const;
    bool ReconnectActive() const { return FReconnectActive; }
    void SetReconnectActive(bool value) { FReconnectActive = value; }
    QString Username() const { return ParamValue(QStringLiteral("User_Name")); }
    void SetUsername(const QString &value) { SetParamValue(QStringLiteral("User_Name"), value); }
    QString Password() const { return ParamValue(QStringLiteral("Password")); }
    void SetPassword(const QString &value) { SetParamValue(QStringLiteral("Password"), value); }
    bool ShowEnvironmentReportWhenConnecting() const { return FShowEnvironmentReportWhenConnecting; }
    void SetShowEnvironmentReportWhenConnecting(bool value) { FShowEnvironmentReportWhenConnecting = value; }
    bool CheckCreateRightsAfterConnect() const { return FCheckCreateRightsAfterConnect; }
    void SetCheckCreateRightsAfterConnect(bool value) { FCheckCreateRightsAfterConnect = value; }
    // Key (system_nr) of the database's system row, read when connecting; empty
    // when the table is missing or empty. The macro :klsystem_nr expands to it.
    QString SystemNr() const { return m_systemNr; }
    // The values the macro expansion takes from this connection.
    TKLSqlContext SqlContext() const;

    // ---- settings and questions about the server

    // Copies the main connection's parameters when it has any; otherwise reads
    // the connection parameters of the INI (default profile), with "Pooled=True"
    // appended when asked. True when the connection has parameters afterwards.
    bool ReadSettings(const QString &inifilename, bool Pooled);
    // Writes the connection report (driver, server, parameters with hidden
    // passwords) to a temporary file "KLConnectionReport_*.txt"; with
    // checkshiftkey it does nothing (no Shift key here) and answers false.
    bool ShowEnvironmentReport(bool checkshiftkey);
    // Whether every table of the database has primary-key fields.
    bool CheckIndexes();
    // The expected tables without primary key, under their server names; empty
    // when there are none.
    QStringList CheckMissingIndexes();
    // Whether the table has primary-key fields.
    bool HasIndex(const QString &TableName);
    QString MSSQLGetDBUsername();
    bool MSSQLIsDBOUser();
    bool MSSQLIsDBOwner();
    QString MSSQLGetRolesString();
    bool GetMSSQLIsAzure();

    // ---- events (FireDAC's after-connect, lost and restored)

    TConnectionEvent AfterConnect;
    TConnectionEvent OnLost;
    TConnectionEvent OnRestored;

    // ---- state of the reconnect logic and the after-connect handler

    bool FReadSettingsFromIni = false;
    bool FShowEnvironmentReportWhenConnecting = false;
    int FPatchlevel = 0;
    bool FCheckCreateRightsAfterConnect = true;
    QString FMySQLVersion;
    std::atomic<bool> ConnectionLost{false};   // read by other threads to skip database work
    bool FirstConnect = true;
    void *ReconnectParentForm = nullptr;
    QString ReconnectServerIP;
    bool FReconnectActive = false;
    int CurrentDBConfigId = -1;
    bool HasCreateRightsTable = false;
    bool MySQLSqlModeONLY_FULL_GROUP_BY = false;
    bool MSSQLIsAzure = false;

    // ---- Qt Sql access for the query and execute cores

    // The Qt Sql handle. Raises kl::Exception when the connection is closed or
    // is used from a thread other than the one that connected it: a connection
    // serves one thread at a time.
    QSqlDatabase Database() const;
    // The thread that connected the connection (none while closed).
    QThread *OwnerThread() const { return m_thread; }
    // Runs one statement (the final text: macros and escapes already expanded)
    // with the values bound in order; returns the affected row count (-1 when
    // the driver does not know it). Raises EDBEngineError.
    int ExecDirect(const QString &sql, const QVariantList &values = {});
    // Runs one statement (the final text) once for each list of values, every
    // list binding the same number of values in order, prepared once for all
    // of them: many rows of one insert cost the server one parse. Returns the
    // affected rows in all. Raises EDBEngineError at the first run that fails
    // (what the runs before it wrote stays in the transaction). A connection
    // that keeps statements keeps this one afterwards. `completed`, when
    // given, gets the number of lists run before the one that failed (all of
    // them when none did).
    int ExecRepeated(const QString &sql, const QList<QVariantList> &rows, int *completed = nullptr);
    // The value as it is bound on this server (SQLite: date-times as ISO text).
    QVariant BindValue(const QVariant &value) const;
    // How many database errors the connection has met so far: failed
    // statements and transaction calls, and uses that found no connection.
    // A caller that must not take a swallowed error for a refusal compares
    // it before and after its work.
    quint64 ErrorCount() const { return m_errorCount.load(); }
    // Turns a Qt Sql error of a statement into an EDBEngineError (and counts it).
    EDBEngineError MakeError(const QSqlError &error, const QString &sql) const;
    // Whether the error means the connection to the server is gone: the driver's
    // connection-error type, MySQL client codes 2006/2013 (and the connect codes),
    // SQLSTATE class 08 and PostgreSQL's shutdown codes, Firebird's network codes.
    static bool IsConnectionLossError(int databasetype, const QSqlError &error);

    // The key a prepared statement is kept under: the final text and what a
    // run binds (the parameter names, or the number of positional values), so
    // that a run that binds fewer values never meets those of an earlier one.
    static QString StatementKey(const QString &sql, const QString &binding);
    // A prepared statement for the key from the connection's cache (the 64
    // keys used last; the cache empties when the connection closes), prepared
    // now from `sql` when the key was seen recently; none at a key's first
    // sighting (the caller runs it plainly: a text used once is not worth a
    // PREPARE round trip). The statement leaves the cache until it is handed
    // back with ReleaseCachedStatement, so no one else gets it meanwhile.
    std::unique_ptr<QSqlQuery> AcquireCachedStatement(const QString &key, const QString &sql);
    void ReleaseCachedStatement(const QString &key, std::unique_ptr<QSqlQuery> statement);
    // How often the connection prepared a statement to keep (or to run for
    // several rows), how often it ran a prepared one again, and how many
    // statements of the query and execute cores it sent in all (kept or not),
    // since it was made.
    struct TStatementCounts {
        quint64 prepared = 0;
        quint64 reused = 0;
        quint64 sent = 0;
    };
    TStatementCounts StatementCounts() const { return m_statementCounts; }
    // Called with the final text of every statement the query and execute
    // cores send on this connection (none: nobody listens); for tests and
    // profiling of what a piece of work costs in statements.
    using TStatementObserver = std::function<void(const QString &sql)>;
    void SetStatementObserver(TStatementObserver observer) { m_observer = std::move(observer); }
    // Counts the statement as sent and hands it to the observer (the cores
    // call it once per statement, before it runs). `source` is the text before
    // the server's escapes, paging and parameter casts were applied, where the
    // core still has it: the test runs' statement log (kl_statementlog.h)
    // records that one, so that what it lists is the same for every server.
    void NoteStatementSent(const QString &sql, const QString &source = QString())
    {
        ++m_statementCounts.sent;
        if (m_observer)
            m_observer(sql);
        if (KLStatementLogActive())
            KLStatementLogStatement(source.isEmpty() ? sql : source);
    }
    // How many prepared statements the connection keeps now.
    std::size_t CachedStatementCount() const { return m_cache ? m_cache->size() : 0; }
    // The columns of a kept statement's result as the query that first read
    // it found them (none: not known), so that a query running the statement
    // again need not ask the driver; kept as long as the statement is, and
    // given up with it (a command that may change a table, the close).
    std::shared_ptr<const TKLResultColumns> KeptResultColumns(const QString &key);
    void KeepResultColumns(const QString &key, std::shared_ptr<const TKLResultColumns> columns);
    void ForgetResultColumns(const QString &key);
    // Whether the connection keeps prepared statements (SQLite and PostgreSQL):
    // a text run again then costs one round trip, where a statement with
    // bound values prepared afresh takes three on PostgreSQL (prepare,
    // execute, release).
    bool KeepsStatements() const;
    // Runs the text as a kept statement, `bind` setting its values: the
    // statement after a successful run (read it, then hand it back with
    // ReleaseCachedStatement); none when the caller is to run the text itself
    // (its first sighting, or a kept statement that failed where a fresh run
    // may still succeed, say after another program changed the table). A lost
    // connection raises; inside a PostgreSQL transaction every failure raises,
    // since it has ended the transaction.
    std::unique_ptr<QSqlQuery> RunKeptStatement(const QString &key, const QString &sql,
                                                const std::function<void(QSqlQuery &)> &bind);
    // Drops the kept statements when a command may change a table (anything
    // but SELECT, INSERT, UPDATE, DELETE): a kept "select *" would otherwise
    // meet a changed column list (PostgreSQL fails, Qt's SQLite result reads
    // past its row buffer).
    void DropCachedStatementsFor(const QString &command);
    // The table's primary key as the driver reports it (`table` as the server
    // folds it). Kept per table until a command that may change a table runs
    // (see DropCachedStatementsFor) or the connection closes: the driver asks
    // the server's catalogue on every call.
    QSqlIndex PrimaryIndex(const QString &table);
    // The columns of a table as a query of all its columns reported them
    // (names and types), kept the same way as the primary keys: until a
    // command that may change a table runs or the connection closes.
    // False when none are kept for the table (name without regard to case).
    bool KeptTableColumns(const QString &table, QSqlRecord &columns) const;
    void KeepTableColumns(const QString &table, const QSqlRecord &columns);
    // Forgets the kept columns of every table (after a change of the schema
    // that another connection or program made).
    void ForgetTableColumns() { m_tableColumns.clear(); }

private:
    struct THeldWrite {
        QString sql;
        QVariantList values;
        QString table;   // case-folded
    };
    // Whether inserts are held now (see SetCombineWrites).
    bool holdsWrites() const;
    // Whether the statement names a table a held insert writes.
    bool namesHeldTable(const QString &sql) const;
    // The held inserts and the statement (none: the last held one) as one text and its values.
    void takeHeldWrites(QString &sql, QVariantList &values);
    // ExecDirect without looking at what is held.
    int execNow(const QString &sql, const QVariantList &values);
    void connectNow();
    void closeHandle();
    void readSystemNr();
    void applyDriverOptions(QSqlDatabase &db, int type);
    void checkThread() const;
    void ensureConnectedNow();

    QString m_name;
    mutable std::mutex m_paramsMutex;   // parameters may be read by other threads
    QStringList m_params;   // "Name=Value" lines
    int m_type = kldbtUnknown;
    QString m_connName;     // unique Qt Sql connection name
    QSqlDatabase m_db;      // the handle while connected
    QThread *m_thread = nullptr;
    bool m_open = false;
    bool m_inTransaction = false;
    bool m_rollbackOnly = false;
    mutable std::atomic<quint64> m_errorCount{0};
    QString m_systemNr;
    qint64 m_nextReconnectAt = 0;
    int m_reconnectPauseMs = 0;
    std::unique_ptr<TKLTextLru<std::unique_ptr<QSqlQuery>>> m_cache;
    std::unique_ptr<TKLTextLru<std::shared_ptr<const TKLResultColumns>>> m_resultColumns;
    TStatementCounts m_statementCounts;
    TStatementObserver m_observer;
    bool m_combineWrites = false;
    std::vector<THeldWrite> m_held;
    QHash<QString, QSqlIndex> m_primaryIndexes;
    QHash<QString, QSqlRecord> m_tableColumns;   // case-folded table name -> columns
    size_t m_seen[64] = {};   // hashes of recently run texts (round robin)
    int m_seenNext = 0;
};

// ---- driver messages

// True for a message of a Qt SQL driver that tells the user nothing: Qt's
// Firebird driver warns "numRowsAffected: Unknown statement type (n)" for every
// statement other than select, insert, update and delete (DDL among them) whose
// affected rows are asked for, where the answer "none" is what we expect.
bool KLDBIsIdleDriverMessage(QtMsgType type, const QString &message);
// Puts a message filter on top of the Qt message handler in place, which drops
// the messages KLDBIsIdleDriverMessage names and hands every other one on to
// that handler. A connection to Firebird does this when it opens; a filter
// already on top stays as it is.
void KLDBFilterDriverMessages();

// ---- the process-wide main connection ("adcMain")

// The main connection; none before KLFuncsDBCoreInitialize and after KLFuncsDBCoreFinalize.
TKLADConnection *KLDBMainConnection();

// Makes a connection owned elsewhere the main connection (the card-reader
// service's own connection); nullptr gives the role back to "adcMain". The
// caller keeps ownership and clears the override before freeing its
// connection. Returns the previous override (nullptr when none).
TKLADConnection *KLDBSetMainConnectionOverride(TKLADConnection *connection);

// The connection to use for a helper call: the given one, else the main connection (may be none).
inline TKLADConnection *KLDBConnectionOrMain(TKLADConnection *adc)
{
    return adc ? adc : KLDBMainConnection();
}

// Start-up of the database layer: creates the main connection "adcMain" with its
// handlers installed. Idempotent.
void KLFuncsDBCoreInitialize();
// Shutdown of the database layer: frees the main connection and writes the
// leak report of undeleted queries to the common log. Idempotent.
void KLFuncsDBCoreFinalize();

} // namespace kl
