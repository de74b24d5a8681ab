#include "kladconnection.h"
#include "sqlitecasefunctions.h"

#include "klcurrentuser.h"

#include "dbcreaterights.h"
#include "dbexec.h"
#include "dbfactory.h"
#include "dbpatchlevel.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "sqldialect.h"
#include "sqlmacros.h"

#include "klfuncs_text.h"

#include "cmdline.h"
#include "internet.h"
#include "kl_sysutils.h"
#include "waiting.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlIndex>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QThread>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>

namespace kl {

namespace {

// Prepared statements a connection keeps: more than the distinct texts of a
// booking (some 15) and of the start-up reads together.
constexpr std::size_t kStatementCacheSize = 64;

// SELECT, INSERT, UPDATE or DELETE: a text that changes no table's columns.
bool isDataStatement(const QString &sql)
{
    static const QRegularExpression dml(QStringLiteral("^\\s*(select|insert|update|delete|with)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return dml.match(sql).hasMatch();
}
// The table of an insert of one row whose values are bound or plain
// literals ("insert into t (...) values (?, 'x', 1, null)", `count` values
// bound), case-folded; empty for any other statement.
QString heldInsertTable(const QString &sql, qsizetype count)
{
    static const QRegularExpression insert(
        QStringLiteral("^\\s*insert\\s+into\\s+\"?([a-z_][a-z0-9_$]*)\"?\\s*\\([^()?']*\\)\\s*values\\s*"
                       "\\(\\s*%1(?:\\s*,\\s*%1)*\\s*\\)\\s*$")
            .arg(QStringLiteral("(?:\\?|'[^'?]*'|null|-?[0-9]+(?:\\.[0-9]+)?)")),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = insert.match(sql);
    if (!m.hasMatch() || sql.count(u'?') != count)
        return QString();
    return m.captured(1).toCaseFolded();
}

constexpr int kFirstReconnectPauseMs = 1000;
constexpr int kMaxReconnectPauseMs = 60000;

std::atomic<int> g_connectionCounter{0};

QString hidePasswords(const QString &text)
{
    return KLHideConnectionPassword(text);
}

// The driver's message for the error: the server's text, else the driver's.
QString errorMessage(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text;
}

QString qtDriverFor(int type)
{
    switch (type) {
    case kldbtMSAccess:
    case kldbtMSSQL:
        return QStringLiteral("QODBC");
    case kldbtMySQL:
        return QStringLiteral("QMYSQL");
    case kldbtSQLite:
        return QStringLiteral("QSQLITE");
    case kldbtFirebird:
        return QStringLiteral("QIBASE");
    case kldbtPostgreSQL:
        return QStringLiteral("QPSQL");
    default:
        return QString();
    }
}

// A trivial statement that reaches the server.
QString pingSqlFor(int type)
{
    switch (type) {
    case kldbtFirebird:
        return QStringLiteral("select 1 from rdb$database");
    case kldbtOracle:
        return QStringLiteral("select 1 from dual");
    default:
        return QStringLiteral("select 1");
    }
}

// Quotes a value for an ODBC connection string when it holds a separator.
QString odbcValue(const QString &value)
{
    if (value.contains(QLatin1Char(';')) || value.contains(QLatin1Char('{')) || value.contains(QLatin1Char('}'))) {
        QString v = value;
        v.replace(QStringLiteral("}"), QStringLiteral("}}"));
        return QLatin1Char('{') + v + QLatin1Char('}');
    }
    return value;
}

bool paramIsTrue(const QString &value)
{
    const QString v = value.trimmed().toLower();
    return v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("1");
}

// Native codes of a possibly ';'-separated list (ODBC reports one per diagnostic record).
QStringList nativeCodes(const QSqlError &error)
{
    QStringList codes;
    for (const QString &part : error.nativeErrorCode().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        codes << part.trimmed();
    return codes;
}

// dlsym into a client library the Qt Sql plugin already loaded.
void *loadedSymbol(const char *library, const char *symbol)
{
    void *handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return nullptr;
    void *sym = dlsym(handle, symbol);
    dlclose(handle);
    return sym;
}

// One ODBC SQLGetInfo text of an open QODBC connection; empty on any failure.
QString odbcInfoText(const QSqlDatabase &db, unsigned short infoType)
{
    using SQLGetInfoFn = short (*)(void *, unsigned short, void *, short, short *);
    auto fn = reinterpret_cast<SQLGetInfoFn>(loadedSymbol("libodbc.so.2", "SQLGetInfo"));
    if (!fn)
        return QString();
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || (qstrcmp(h.typeName(), "SQLHANDLE") != 0 && qstrcmp(h.typeName(), "void*") != 0))
        return QString();
    void *handle = *static_cast<void *const *>(h.data());
    if (!handle)
        return QString();
    char buffer[512] = {};
    short length = 0;
    const short rc = fn(handle, infoType, buffer, sizeof(buffer) - 1, &length);
    if (rc != 0 && rc != 1)
        return QString();
    return QString::fromLocal8Bit(buffer).trimmed();
}

// Whether libpq reports the session of an open QPSQL connection as broken
// (PQstatus CONNECTION_BAD): a statement sent to a session the server ended
// fails without an SQLSTATE.
bool pgSessionBroken(const QSqlDatabase &db)
{
    using PQstatusFn = int (*)(const void *);
    auto fn = reinterpret_cast<PQstatusFn>(loadedSymbol("libpq.so.5", "PQstatus"));
    if (!fn || !db.driver())
        return false;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "PGconn*") != 0)
        return false;
    const void *conn = *static_cast<void *const *>(h.data());
    return conn && fn(conn) == 1;
}

constexpr unsigned short kSQL_DRIVER_NAME = 6;
constexpr unsigned short kSQL_DRIVER_VER = 7;

// The expected tables of CheckMissingIndexes.
const QStringList &expectedKeyTables()
{
    static const QStringList tables = {
        QStringLiteral("clients"), QStringLiteral("projects"), QStringLiteral("projectprogress"),
        QStringLiteral("userprojects"), QStringLiteral("todo"), QStringLiteral("history"),
        QStringLiteral("projectitems"), QStringLiteral("times"), QStringLiteral("notes"),
        QStringLiteral("notecategory"), QStringLiteral("invoices"), QStringLiteral("quotes"),
        QStringLiteral("invoiceitems"), QStringLiteral("quoteitems"), QStringLiteral("invoicereminders"),
        QStringLiteral("contacts"), QStringLiteral("projectstates"), QStringLiteral("taskstates"),
        QStringLiteral("documents"), QStringLiteral("reminders"), QStringLiteral("users"),
        QStringLiteral("workgroups"), QStringLiteral("usergroups"), QStringLiteral("userphotos"),
        QStringLiteral("usersettings"), QStringLiteral("workgroupusers"), QStringLiteral("workgroupprojects"),
        QStringLiteral("usergrouprights"), QStringLiteral("userusergroups"), QStringLiteral("catalogitems"),
        QStringLiteral("ctilog"), QStringLiteral("textphrases"), QStringLiteral("rights"),
        QStringLiteral("todocategory"), QStringLiteral("todogroups"), QStringLiteral("projecttypes"),
        QStringLiteral("clientselection"), QStringLiteral("clientcategory"), QStringLiteral("clientclientcategory"),
        QStringLiteral("itemcategory"), QStringLiteral("itemunits"), QStringLiteral("documentfolders"),
        QStringLiteral("documentprojects"), QStringLiteral("activities"), QStringLiteral("userfields"),
        QStringLiteral("pricetables"), QStringLiteral("pricegroups"), QStringLiteral("pricegrouprates"),
        QStringLiteral("pricetabledays"), QStringLiteral("bookingarchives"), QStringLiteral("applog"),
        QStringLiteral("applogapps"), QStringLiteral("apploggroups"), QStringLiteral("applogusers"),
        QStringLiteral("reportgroups"), QStringLiteral("reports"), QStringLiteral("reportreportgroups"),
        QStringLiteral("reportworkgroups"),
    };
    return tables;
}

// ---- the main connection

std::mutex g_mainMutex;
TKLADConnection *g_main = nullptr;
TKLADConnection *g_mainOverride = nullptr;   // owned by whoever set it

} // namespace

TKLADConnection::TKLADConnection()
    : MonotonicMs([] {
          return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count());
      }),
      m_cache(std::make_unique<TKLTextLru<std::unique_ptr<QSqlQuery>>>(kStatementCacheSize))
{
}

TKLADConnection::~TKLADConnection()
{
    closeHandle();
}

// ---- parameters

QString TKLADConnection::Params() const
{
    std::lock_guard lock(m_paramsMutex);
    return KLDBParamText(m_params);
}

void TKLADConnection::SetParams(const QString &text)
{
    std::lock_guard lock(m_paramsMutex);
    m_params = KLDBParamLines(text);
    m_type = KLDBGetDatabasetypeOfParams(text);
}

QString TKLADConnection::ParamValue(const QString &name) const
{
    std::lock_guard lock(m_paramsMutex);
    for (const QString &line : m_params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

void TKLADConnection::SetParamValue(const QString &name, const QString &value)
{
    std::lock_guard lock(m_paramsMutex);
    bool found = false;
    for (QString &line : m_params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            line = line.left(eq + 1) + value;
            found = true;
            break;
        }
    }
    if (!found)
        m_params << name + QLatin1Char('=') + value;
    m_type = KLDBGetDatabasetypeOfParams(KLDBParamText(m_params));
}

QString TKLADConnection::ParamsWithHiddenPasswords() const
{
    QStringList lines;
    {
        std::lock_guard lock(m_paramsMutex);
        lines = m_params;
    }
    // A whole line value is the password, whatever separators it holds.
    for (QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString name = line.left(eq).trimmed().toLower();
        if (name.endsWith(QLatin1String("password")) || name == QLatin1String("pwd"))
            line = line.left(eq + 1) + QString(line.size() - eq - 1, QLatin1Char('*'));
    }
    return hidePasswords(KLDBParamText(lines));
}

bool TKLADConnection::HasParams() const
{
    std::lock_guard lock(m_paramsMutex);
    return !m_params.isEmpty();
}

int TKLADConnection::GetDatabasetype() const
{
    std::lock_guard lock(m_paramsMutex);
    return m_type;
}

// ---- connecting

void TKLADConnection::checkThread() const
{
    if (m_open && m_thread && QThread::currentThread() != m_thread)
        throw Exception(QStringLiteral("Die Datenbankverbindung \"%1\" gehört einem anderen Thread.")
                            .arg(m_name.isEmpty() ? m_connName : m_name));
}

QSqlDatabase TKLADConnection::Database() const
{
    if (!m_open)
        throw Exception(QStringLiteral("Database not connected"));
    checkThread();
    return m_db;
}

void TKLADConnection::applyDriverOptions(QSqlDatabase &db, int type)
{
    const QString server = ParamValue(QStringLiteral("Server")).trimmed();
    const QString database = ParamValue(QStringLiteral("Database"));
    const QString user = ParamValue(QStringLiteral("User_Name"));
    const QString password = ParamValue(QStringLiteral("Password"));
    const int port = StrToIntDef(ParamValue(QStringLiteral("Port")), 0);
    const int loginTimeout = StrToIntDef(ParamValue(QStringLiteral("LoginTimeout")), 0);
    const int readTimeout = StrToIntDef(ParamValue(QStringLiteral("ReadTimeout")), 0);
    const int writeTimeout = StrToIntDef(ParamValue(QStringLiteral("WriteTimeout")), 0);
    QStringList options;
    // Host, port, database and login of the servers reached over the network.
    // No server (Firebird embedded): the path alone; otherwise Qt writes host/port:path.
    auto setServerLogin = [&] {
        if (!server.isEmpty())
            db.setHostName(server);
        if (port > 0)
            db.setPort(port);
        db.setDatabaseName(database);
        db.setUserName(user);
        db.setPassword(password);
    };

    switch (type) {
    case kldbtSQLite:
        db.setDatabaseName(database);
        options << QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000");
        break;
    case kldbtPostgreSQL: {
        setServerLogin();
        if (loginTimeout > 0)
            options << QStringLiteral("connect_timeout=%1").arg(loginTimeout);
        const QString app = ParamValue(QStringLiteral("ApplicationName"));
        if (!app.isEmpty() && !app.contains(QLatin1Char(' ')) && !app.contains(QLatin1Char(';')))
            options << QStringLiteral("application_name=%1").arg(app);
        break;
    }
    case kldbtMySQL: {
        setServerLogin();
        // Matched rows count as affected rows, as the suite expects of an UPDATE.
        options << QStringLiteral("CLIENT_FOUND_ROWS");
        if (paramIsTrue(ParamValue(QStringLiteral("Compress"))))
            options << QStringLiteral("CLIENT_COMPRESS");
        if (loginTimeout > 0)
            options << QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(loginTimeout);
        if (readTimeout > 0)
            options << QStringLiteral("MYSQL_OPT_READ_TIMEOUT=%1").arg(readTimeout);
        if (writeTimeout > 0)
            options << QStringLiteral("MYSQL_OPT_WRITE_TIMEOUT=%1").arg(writeTimeout);
        if (paramIsTrue(ParamValue(QStringLiteral("UseSSL")))) {
            const QString ca = ParamValue(QStringLiteral("SSL_ca"));
            const QString cert = ParamValue(QStringLiteral("SSL_cert"));
            const QString key = ParamValue(QStringLiteral("SSL_key"));
            if (!ca.isEmpty())
                options << QStringLiteral("SSL_CA=%1").arg(ca);
            if (!cert.isEmpty())
                options << QStringLiteral("SSL_CERT=%1").arg(cert);
            if (!key.isEmpty())
                options << QStringLiteral("SSL_KEY=%1").arg(key);
        }
        break;
    }
    case kldbtFirebird:
        setServerLogin();
        options << QStringLiteral("ISC_DPB_LC_CTYPE=UTF8");
        break;
    case kldbtMSSQL: {
        QString driver = ParamValue(QStringLiteral("ODBCDriver"));
        if (driver.isEmpty())
            driver = QStringLiteral("ODBC Driver 18 for SQL Server");
        QStringList parts;
        parts << QStringLiteral("DRIVER={%1}").arg(driver);
        QString srv = server;
        if (srv.startsWith(QLatin1String("TCP:"), Qt::CaseInsensitive))
            srv = QStringLiteral("tcp:") + srv.mid(4);
        else if (srv.startsWith(QLatin1String("NP:"), Qt::CaseInsensitive))
            srv = QStringLiteral("np:") + srv.mid(3);
        if (!srv.isEmpty())
            parts << QStringLiteral("SERVER=%1").arg(odbcValue(srv));
        if (!database.isEmpty())
            parts << QStringLiteral("DATABASE=%1").arg(odbcValue(database));
        if (paramIsTrue(ParamValue(QStringLiteral("OSAuthent"))))
            parts << QStringLiteral("Trusted_Connection=yes");
        else {
            if (!user.isEmpty())
                parts << QStringLiteral("UID=%1").arg(odbcValue(user));
            if (!password.isEmpty())
                parts << QStringLiteral("PWD=%1").arg(odbcValue(password));
        }
        const QString encrypt = ParamValue(QStringLiteral("Encrypt"));
        if (!encrypt.isEmpty())
            parts << QStringLiteral("Encrypt=%1").arg(paramIsTrue(encrypt) ? QStringLiteral("yes") : QStringLiteral("no"));
        if (paramIsTrue(ParamValue(QStringLiteral("MARS"))))
            parts << QStringLiteral("MARS_Connection=yes");
        const QString app = ParamValue(QStringLiteral("ApplicationName"));
        if (!app.isEmpty())
            parts << QStringLiteral("APP=%1").arg(odbcValue(QFileInfo(app).fileName()));
        const QString advanced = ParamValue(QStringLiteral("ODBCAdvanced"));
        if (!advanced.isEmpty())
            parts << advanced;
        db.setDatabaseName(parts.join(QLatin1Char(';')));
        if (loginTimeout > 0)
            options << QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(loginTimeout);
        break;
    }
    case kldbtMSAccess: {
        QString driver = ParamValue(QStringLiteral("ODBCDriver"));
        if (driver.isEmpty())
            driver = QStringLiteral("Microsoft Access Driver (*.mdb, *.accdb)");
        QStringList parts;
        parts << QStringLiteral("DRIVER={%1}").arg(driver) << QStringLiteral("DBQ=%1").arg(odbcValue(database));
        if (!user.isEmpty())
            parts << QStringLiteral("UID=%1").arg(odbcValue(user));
        if (!password.isEmpty())
            parts << QStringLiteral("PWD=%1").arg(odbcValue(password));
        db.setDatabaseName(parts.join(QLatin1Char(';')));
        break;
    }
    default:
        break;
    }
    db.setConnectOptions(options.join(QLatin1Char(';')));
}

void TKLADConnection::connectNow()
{
    const int type = GetDatabasetype();
    const QString driverId = ParamValue(QStringLiteral("DriverID"));
    const bool injected = bool(DriverFactoryForTests);
    if (type == kldbtOracle && !injected)
        throw EDBConnectError(QStringLiteral(
            "Oracle-Datenbanken sind in dieser Version nicht verfügbar: es ist kein Oracle-Treiber vorhanden."));
    const QString driver = qtDriverFor(type);
    if (driver.isEmpty() && !injected)
        throw EDBConnectError(
            QStringLiteral("Unbekannter Datenbanktyp (DriverID \"%1\"): keine Verbindung möglich.").arg(driverId));
    if (!injected && !QSqlDatabase::isDriverAvailable(driver))
        throw EDBConnectError(QStringLiteral("Der Datenbanktreiber %1 ist nicht installiert.").arg(driver));
    if (type == kldbtSQLite) {
        // "ReadWrite" opens an existing file only; the create modes make a new one.
        const QString file = ParamValue(QStringLiteral("Database"));
        const QString mode = ParamValue(QStringLiteral("OpenMode"));
        if (file.isEmpty())
            throw EDBConnectError(QStringLiteral("Keine SQLite-Datenbankdatei angegeben."));
        if (mode.compare(QLatin1String("ReadWrite"), Qt::CaseInsensitive) == 0 && file != QLatin1String(":memory:")
            && !QFileInfo::exists(file))
            throw EDBConnectError(QStringLiteral("unable to open database file: %1").arg(file));
    }

    closeHandle();
    m_connName = QStringLiteral("kladc_%1").arg(++g_connectionCounter);
    if (injected) {
        QSqlDriver *testDriver = DriverFactoryForTests(type);
        if (!testDriver) {
            m_connName.clear();
            throw EDBConnectError(QStringLiteral("Kein Datenbanktreiber für die Verbindung."));
        }
        m_db = QSqlDatabase::addDatabase(testDriver, m_connName);
    } else {
        if (type == kldbtFirebird)
            KLDBFilterDriverMessages();
        m_db = QSqlDatabase::addDatabase(driver, m_connName);
    }
    applyDriverOptions(m_db, type);
    if (!m_db.open()) {
        const QSqlError error = m_db.lastError();
        QString message = errorMessage(error);
        const QString password = ParamValue(QStringLiteral("Password"));
        if (password.size() >= 1 && message.contains(password))
            message.replace(password, QStringLiteral("******"));
        message = hidePasswords(message);
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connName);
        m_connName.clear();
        throw EDBConnectError(message, error.nativeErrorCode());
    }
    m_thread = QThread::currentThread();
    m_open = true;
    m_inTransaction = false;
    m_rollbackOnly = false;

    if (type == kldbtSQLite) {
        QSqlQuery pragma(m_db);
        const QString sync = ParamValue(QStringLiteral("Synchronous"));
        if (!sync.isEmpty() && sync.size() < 16 && sync.at(0).isLetter())
            pragma.exec(QStringLiteral("PRAGMA synchronous = %1").arg(sync));
        pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        KLSQLiteInstallCaseFunctions(m_db);
    }
}

void TKLADConnection::closeHandle()
{
    m_held.clear();
    if (m_cache)
        m_cache->clear();
    m_primaryIndexes.clear();
    m_tableColumns.clear();
    if (!m_connName.isEmpty()) {
        if (m_db.isValid())
            m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connName);
        m_connName.clear();
    }
    m_open = false;
    m_inTransaction = false;
    m_rollbackOnly = false;
    m_thread = nullptr;
}

void TKLADConnection::readSystemNr()
{
    m_systemNr.clear();
    try {
        QString sql = QStringLiteral("select system_nr from {id system} order by patchlevel desc");
        if (ExpandEscapes)
            sql = KLDBSqlDialect(GetDatabasetype()).expandEscapes(sql);
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (q.exec(sql) && q.next())
            m_systemNr = q.value(0).toString();
    } catch (...) {
        m_systemNr.clear();
    }
}

void TKLADConnection::DoConnect()
{
    InitializeEvents();
    const bool wasLost = ConnectionLost.load();
    connectNow();
    readSystemNr();
    m_reconnectPauseMs = 0;
    m_nextReconnectAt = 0;
    if (AfterConnect)
        AfterConnect(*this);
    if (wasLost) {
        WriteLog(QStringLiteral("Datenbankverbindung \"%1\" wiederhergestellt").arg(m_name));
        if (OnRestored)
            OnRestored(*this);
    }
}

void TKLADConnection::Open()
{
    if (!m_open)
        DoConnect();
}

void TKLADConnection::Close()
{
    closeHandle();
}

bool TKLADConnection::Connected() const
{
    return m_open;
}

void TKLADConnection::SetConnected(bool value)
{
    if (value)
        Open();
    else
        Close();
}

void TKLADConnection::InitializeEvents()
{
    if (!AfterConnect)
        AfterConnect = [](TKLADConnection &c) { KLDBAfterConnect(c); };
    if (!OnLost)
        OnLost = [](TKLADConnection &c) { KLDBConnectionLost(c); };
    if (!OnRestored)
        OnRestored = [](TKLADConnection &c) { KLDBConnectionRestored(c); };
}

bool TKLADConnection::CheckConnection()
{
    try {
        if (!m_open) {
            try {
                EnsureConnected();
            } catch (...) {
            }
            return Connected();
        }
        checkThread();
        QSqlQuery q(m_db);
        if (q.exec(pingSqlFor(GetDatabasetype())))
            return true;
        const QSqlError error = q.lastError();
        q.finish();
        if (IsConnectionLossError(GetDatabasetype(), error))
            MarkConnectionLost(errorMessage(error));
        return Connected();
    } catch (...) {
        return true;
    }
}

// ---- the headless reconnect policy

void TKLADConnection::MarkConnectionLost(const QString &message)
{
    WriteLog(QStringLiteral("Datenbankverbindung \"%1\" unterbrochen: %2").arg(m_name, hidePasswords(message)));
    ConnectionLost = true;
    closeHandle();
    if (OnLost)
        OnLost(*this);
}

void TKLADConnection::EnsureConnected()
{
    try {
        ensureConnectedNow();
    } catch (...) {
        ++m_errorCount;
        throw;
    }
}

void TKLADConnection::ensureConnectedNow()
{
    if (m_open) {
        checkThread();
        // A driver that found its session gone closes itself.
        if (m_db.isOpen())
            return;
        MarkConnectionLost(QStringLiteral("Die Verbindung wurde vom Datenbanktreiber geschlossen."));
    }
    if (ConnectionLost.load()) {
        const qint64 now = MonotonicMs();
        if (m_reconnectPauseMs > 0 && now < m_nextReconnectAt)
            throw Exception(QStringLiteral("Database not connected"));
        try {
            DoConnect();
        } catch (...) {
            m_reconnectPauseMs = m_reconnectPauseMs <= 0 ? kFirstReconnectPauseMs
                                                         : std::min(m_reconnectPauseMs * 2, kMaxReconnectPauseMs);
            m_nextReconnectAt = MonotonicMs() + m_reconnectPauseMs;
            throw;
        }
        return;
    }
    DoConnect();
}

// ---- transactions

void TKLADConnection::StartTransaction(TKLTransactionBegin begin)
{
    EnsureConnected();
    if (begin == TKLTransactionBegin::Write && GetDatabasetype() == kldbtSQLite) {
        // In place of the driver's BEGIN; its COMMIT and ROLLBACK end this one alike.
        const QString sql = QStringLiteral("BEGIN IMMEDIATE");
        QSqlQuery begun(m_db);
        if (!begun.exec(sql))
            throw MakeError(begun.lastError(), sql);
    } else if (!m_db.transaction()) {
        throw MakeError(m_db.lastError(), QString());
    }
    m_inTransaction = true;
    m_rollbackOnly = false;
}

void TKLADConnection::Commit()
{
    checkThread();
    if (!m_open)
        throw Exception(QStringLiteral("Database not connected"));
    if (m_rollbackOnly) {
        Rollback();
        throw Exception(QStringLiteral("Die Transaktion wurde zurückgenommen, weil ein Teil von ihr fehlschlug."));
    }
    if (!m_held.empty()) {
        try {
            SendHeldWrites();
        } catch (...) {
            // The failed statement has ended the transaction on the server.
            m_db.rollback();
            m_inTransaction = false;
            m_rollbackOnly = false;
            throw;
        }
    }
    const bool ok = m_db.commit();
    m_inTransaction = false;
    if (!ok)
        throw MakeError(m_db.lastError(), QString());
}

void TKLADConnection::Rollback()
{
    checkThread();
    if (!m_open)
        throw Exception(QStringLiteral("Database not connected"));
    m_held.clear();
    const bool ok = m_db.rollback();
    m_inTransaction = false;
    m_rollbackOnly = false;
    if (!ok)
        throw MakeError(m_db.lastError(), QString());
}

bool TKLADConnection::SupportsTransactions() const
{
    return m_open && m_db.driver() && m_db.driver()->hasFeature(QSqlDriver::Transactions);
}

// ---- statements

EDBEngineError TKLADConnection::MakeError(const QSqlError &error, const QString &sql) const
{
    ++m_errorCount;
    const int type = GetDatabasetype();
    bool lost = IsConnectionLossError(type, error);
    // The driver's own state: it closed itself, or libpq reports the session broken.
    if (!lost && m_open && QThread::currentThread() == m_thread)
        lost = !m_db.isOpen() || (type == kldbtPostgreSQL && pgSessionBroken(m_db));
    return EDBEngineError(errorMessage(error), sql, error.type(), error.nativeErrorCode(), lost);
}

bool TKLADConnection::IsConnectionLossError(int databasetype, const QSqlError &error)
{
    const QStringList codes = nativeCodes(error);
    if (databasetype == kldbtSQLite) {
        // Qt's SQLite driver reports every failed step as a connection error,
        // a duplicate key as well; only the file's own failures lose it:
        // I/O error, cannot open, not a database (primary result codes).
        for (const QString &code : codes) {
            bool ok = false;
            const int n = code.toInt(&ok);
            if (ok && ((n & 0xff) == 10 || (n & 0xff) == 14 || (n & 0xff) == 26))
                return true;
        }
        return false;
    }
    if (error.type() == QSqlError::ConnectionError)
        return true;
    for (const QString &code : codes) {
        switch (databasetype) {
        case kldbtMySQL: {
            // 2002/2003 cannot connect, 2006 gone away, 2013 lost during query,
            // 2055 lost at reading, 1927 connection killed (MariaDB).
            bool ok = false;
            const int n = code.toInt(&ok);
            if (ok && (n == 2002 || n == 2003 || n == 2006 || n == 2013 || n == 2055 || n == 1927))
                return true;
            break;
        }
        case kldbtFirebird: {
            // The driver reports the SQLCODE: -902 is the class of errors that end
            // the attachment (network, connection shutdown, database shut down).
            // ISC codes are recognised too: network read/write, lost or shut-down
            // attachment.
            bool ok = false;
            const qint64 n = code.toLongLong(&ok);
            if (ok && (n == -902 || n == 335544721 || n == 335544726 || n == 335544727 || n == 335544741
                       || n == 335544528 || n == 335545069 || n == 335544856))
                return true;
            break;
        }
        default:
            break;
        }
        // SQLSTATE: connection exception class 08; PostgreSQL's shutdown codes.
        if (code.size() == 5 && (code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01")
                                 || code == QLatin1String("57P02") || code == QLatin1String("57P03")))
            return true;
    }
    return false;
}

QVariant TKLADConnection::BindValue(const QVariant &value) const
{
    if (value.isNull())
        return value;
    const int type = GetDatabasetype();
    const int id = value.metaType().id();
    // The suite's date-times are wall-clock values: PostgreSQL's driver writes a
    // date-time in UTC, so it gets one whose UTC reading is the wall clock.
    if (type == kldbtPostgreSQL && id == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return QVariant(QDateTime(dt.date(), dt.time(), Qt::UTC));
    }
    // SQLite keeps date-times as text: write them as the dialect's literals do,
    // so that stored values and literals compare as equal and in order.
    if (type != kldbtSQLite)
        return value;
    if (id == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        return QVariant(dt.time().msec() != 0 ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                              : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    if (id == QMetaType::QDate)
        return QVariant(value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    return value;
}

bool TKLADConnection::holdsWrites() const
{
    return m_combineWrites && m_inTransaction && m_type == kldbtPostgreSQL;
}

bool TKLADConnection::namesHeldTable(const QString &sql) const
{
    const auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    for (const THeldWrite &h : m_held) {
        for (qsizetype at = sql.indexOf(h.table, 0, Qt::CaseInsensitive); at >= 0;
             at = sql.indexOf(h.table, at + 1, Qt::CaseInsensitive)) {
            const qsizetype end = at + h.table.size();
            if ((at == 0 || !isNameChar(sql[at - 1])) && (end >= sql.size() || !isNameChar(sql[end])))
                return true;
        }
    }
    return false;
}

void TKLADConnection::takeHeldWrites(QString &sql, QVariantList &values)
{
    std::vector<THeldWrite> held;
    held.swap(m_held);
    QString main = sql;
    QVariantList mainValues = values;
    if (main.isEmpty()) {
        main = held.back().sql;
        mainValues = held.back().values;
        held.pop_back();
    }
    QStringList parts;
    values.clear();
    for (size_t i = 0; i < held.size(); ++i) {
        parts << QStringLiteral("kl_w%1 as (%2)").arg(i + 1).arg(held[i].sql.trimmed());
        values += held[i].values;
    }
    values += mainValues;
    sql = parts.isEmpty() ? main : QStringLiteral("with ") + parts.join(QStringLiteral(", ")) + u' ' + main.trimmed();
}

void TKLADConnection::SendHeldWrites()
{
    if (m_held.empty())
        return;
    QString sql;
    QVariantList values;
    takeHeldWrites(sql, values);
    execNow(sql, values);
}

void TKLADConnection::SendHeldWritesFor(const QString &sql)
{
    if (namesHeldTable(sql))
        SendHeldWrites();
}

int TKLADConnection::ExecDirect(const QString &sql, const QVariantList &values)
{
    if (!m_open)
        throw Exception(QStringLiteral("Database not connected"));
    checkThread();
    if (holdsWrites() || !m_held.empty()) {
        if (holdsWrites() && !values.isEmpty() && isDataStatement(sql) && !namesHeldTable(sql)) {
            if (const QString table = heldInsertTable(sql, values.size()); !table.isEmpty()) {
                m_held.push_back({sql, values, table});
                return 1;
            }
            static const QRegularExpression write(QStringLiteral("^\\s*(insert|update|delete)\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
            if (!m_held.empty() && write.match(sql).hasMatch()) {
                QString combined = sql;
                QVariantList combinedValues = values;
                takeHeldWrites(combined, combinedValues);
                return execNow(combined, combinedValues);
            }
        }
        SendHeldWrites();
    }
    return execNow(sql, values);
}

int TKLADConnection::execNow(const QString &sql, const QVariantList &values)
{
    DropCachedStatementsFor(sql);
    if (KLDBTraceSQL)
        WriteLog(QStringLiteral("SQL [%1]: %2").arg(m_name, sql));
    NoteStatementSent(sql);
    if (!values.isEmpty() && KeepsStatements() && isDataStatement(sql)) {
        const QString key = StatementKey(sql, QString::number(values.size()));
        std::unique_ptr<QSqlQuery> kept = RunKeptStatement(key, sql, [&](QSqlQuery &statement) {
            for (const QVariant &v : values)
                statement.addBindValue(BindValue(v));
        });
        if (kept) {
            const int rows = kept->numRowsAffected();
            ReleaseCachedStatement(key, std::move(kept));
            return rows;
        }
    }
    QSqlQuery q(m_db);
    bool ok;
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &v : values)
                q.addBindValue(BindValue(v));
            ok = q.exec();
        }
    }
    if (!ok)
        throw MakeError(q.lastError(), sql);
    const int rows = q.numRowsAffected();
    return rows;
}

int TKLADConnection::ExecRepeated(const QString &sql, const QList<QVariantList> &rows, int *completed)
{
    if (completed)
        *completed = 0;
    if (rows.size() < 2) {
        const int affected = rows.isEmpty() ? 0 : ExecDirect(sql, rows.front());
        if (completed)
            *completed = int(rows.size());
        return affected;
    }
    if (!m_open)
        throw Exception(QStringLiteral("Database not connected"));
    checkThread();
    SendHeldWrites();
    const qsizetype width = rows.front().size();
    for (const QVariantList &values : rows)
        if (values.size() != width)
            throw Exception(QStringLiteral("ExecRepeated: every row must bind %1 values").arg(width));
    DropCachedStatementsFor(sql);
    if (KLDBTraceSQL)
        WriteLog(QStringLiteral("SQL [%1]: %2").arg(m_name, sql));
    const bool keep = width > 0 && KeepsStatements() && isDataStatement(sql);
    const QString key = StatementKey(sql, QString::number(width));
    std::unique_ptr<QSqlQuery> statement;
    bool fromCache = false;
    if (keep) {
        if (std::optional<std::unique_ptr<QSqlQuery>> kept = m_cache->take(key)) {
            statement = std::move(*kept);
            fromCache = true;
        }
    }
    const auto prepareNew = [&] {
        statement = std::make_unique<QSqlQuery>(m_db);
        statement->setForwardOnly(true);
        if (!statement->prepare(sql))
            throw MakeError(statement->lastError(), sql);
        ++m_statementCounts.prepared;
    };
    if (!statement)
        prepareNew();
    int total = 0;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        NoteStatementSent(sql);
        const auto run = [&] {
            for (qsizetype i = 0; i < width; ++i)
                statement->bindValue(int(i), BindValue(rows[r][i]));
            return statement->exec();
        };
        bool ok = run();
        // A kept statement may fail where a fresh one succeeds (another
        // program changed the table); inside a PostgreSQL transaction the
        // failure has ended the transaction already.
        if (!ok && fromCache && r == 0 && !(m_type == kldbtPostgreSQL && m_inTransaction) &&
            !IsConnectionLossError(m_type, statement->lastError())) {
            prepareNew();
            ok = run();
        } else if (r > 0 || fromCache) {
            ++m_statementCounts.reused;
        }
        if (!ok)
            throw MakeError(statement->lastError(), sql);
        total += std::max(0, statement->numRowsAffected());
        if (completed)
            *completed = int(r + 1);
    }
    if (keep)
        ReleaseCachedStatement(key, std::move(statement));
    return total;
}

QString TKLADConnection::StatementKey(const QString &sql, const QString &binding)
{
    return binding.isEmpty() ? sql : sql + QChar(0) + binding;
}

std::unique_ptr<QSqlQuery> TKLADConnection::AcquireCachedStatement(const QString &key, const QString &sql)
{
    if (!m_open)
        throw Exception(QStringLiteral("Database not connected"));
    checkThread();
    // Taken out while in use: a second user of the same text meanwhile prepares its own.
    if (std::optional<std::unique_ptr<QSqlQuery>> kept = m_cache->take(key)) {
        ++m_statementCounts.reused;
        return std::move(*kept);
    }
    const size_t hash = qHash(key);
    if (std::find(std::begin(m_seen), std::end(m_seen), hash) == std::end(m_seen)) {
        m_seen[m_seenNext] = hash;
        m_seenNext = (m_seenNext + 1) % int(std::size(m_seen));
        return nullptr;
    }
    auto statement = std::make_unique<QSqlQuery>(m_db);
    statement->setForwardOnly(true);
    if (!statement->prepare(sql))
        throw MakeError(statement->lastError(), sql);
    ++m_statementCounts.prepared;
    return statement;
}

bool TKLADConnection::KeepsStatements() const
{
    return m_type == kldbtSQLite || m_type == kldbtPostgreSQL || m_type == kldbtMySQL;
}

std::unique_ptr<QSqlQuery> TKLADConnection::RunKeptStatement(const QString &key, const QString &sql,
                                                             const std::function<void(QSqlQuery &)> &bind)
{
    const bool inPgTransaction = m_type == kldbtPostgreSQL && m_inTransaction;
    std::unique_ptr<QSqlQuery> statement;
    try {
        statement = AcquireCachedStatement(key, sql);
    } catch (const EDBEngineError &e) {
        if (e.isConnectionLoss() || inPgTransaction)
            throw;
        return nullptr;
    }
    if (!statement)
        return nullptr;
    bind(*statement);
    if (statement->exec())
        return statement;
    if (inPgTransaction || IsConnectionLossError(m_type, statement->lastError()))
        throw MakeError(statement->lastError(), sql);
    return nullptr;
}

void TKLADConnection::DropCachedStatementsFor(const QString &command)
{
    if ((!m_cache || m_cache->empty()) && m_primaryIndexes.isEmpty() && m_tableColumns.isEmpty())
        return;
    if (!isDataStatement(command)) {
        if (m_cache)
            m_cache->clear();
        m_primaryIndexes.clear();
        m_tableColumns.clear();
    }
}

QSqlIndex TKLADConnection::PrimaryIndex(const QString &table)
{
    if (!m_open)
        throw Exception(QStringLiteral("Database not connected"));
    checkThread();
    const auto kept = m_primaryIndexes.constFind(table);
    if (kept != m_primaryIndexes.constEnd())
        return *kept;
    const QSqlIndex index = m_db.primaryIndex(table);
    m_primaryIndexes.insert(table, index);
    return index;
}

bool TKLADConnection::KeptTableColumns(const QString &table, QSqlRecord &columns) const
{
    const auto kept = m_tableColumns.constFind(table.toCaseFolded());
    if (kept == m_tableColumns.constEnd())
        return false;
    columns = *kept;
    return true;
}

void TKLADConnection::KeepTableColumns(const QString &table, const QSqlRecord &columns)
{
    m_tableColumns.insert(table.toCaseFolded(), columns);
}

void TKLADConnection::ReleaseCachedStatement(const QString &key, std::unique_ptr<QSqlQuery> statement)
{
    if (!statement || !m_open || QThread::currentThread() != m_thread)
        return;
    statement->finish();
    m_cache->put(key, std::move(statement));
}

// ---- properties

int TKLADConnection::Patchlevel()
{
    if (FPatchlevel <= 0) {
        try {
            FPatchlevel = KLDBGetPatchlevel(this, 0);
        } catch (...) {
        }
    }
    return FPatchlevel;
}

void TKLADConnection::RereadPatchlevel()
{
    FPatchlevel = KLDBGetPatchlevel(this, 0);
    if (m_open && QThread::currentThread() == m_thread)
        readSystemNr();
}

TFDMSAccessDBVersion TKLADConnection::MSAccessVersion() const
{
    TKLADConnection *main = KLDBMainConnection();
    if (KLDBMainDatabasetype.load() != kldbtMSAccess || !main)
        return TFDMSAccessDBVersion::avDefault;
    // The ACE driver (Access 2007 and later) reports version 12 or above.
    const QString version = main->DriverVersion();
    bool ok = false;
    const int major = version.section(QLatin1Char('.'), 0, 0).toInt(&ok);
    return ok && major >= 12 ? TFDMSAccessDBVersion::avAccess2007 : TFDMSAccessDBVersion::avAccess2000;
}

QString TKLADConnection::MSAccessVersionString() const
{
    if (KLDBMainDatabasetype.load() != kldbtMSAccess)
        return QString();
    switch (MSAccessVersion()) {
    case TFDMSAccessDBVersion::avAccess2000:
        return QStringLiteral("Access 2000");
    case TFDMSAccessDBVersion::avAccess2003:
        return QStringLiteral("Access 2003");
    case TFDMSAccessDBVersion::avAccess2007:
        return QStringLiteral("Access 2007");
    default:
        return QString();
    }
}

QString TKLADConnection::DatabaseFilename() const
{
    return KLDBParamsDatabaseFilename(Params());
}

QString TKLADConnection::DriverDLLname() const
{
    if (!m_open)
        return QString();
    try {
        const int type = GetDatabasetype();
        if ((type == kldbtMSAccess || type == kldbtMSSQL) && QThread::currentThread() == m_thread)
            return odbcInfoText(m_db, kSQL_DRIVER_NAME).toLower();
        if (type == kldbtMySQL || type == kldbtPostgreSQL)
            return ParamValue(QStringLiteral("VendorLib"));
    } catch (...) {
    }
    return QString();
}

QString TKLADConnection::DriverVersion() const
{
    if (!m_open)
        return QString();
    try {
        const int type = GetDatabasetype();
        if ((type == kldbtMSAccess || type == kldbtMSSQL) && QThread::currentThread() == m_thread)
            return odbcInfoText(m_db, kSQL_DRIVER_VER).toLower();
    } catch (...) {
    }
    return QString();
}

TKLSqlContext TKLADConnection::SqlContext() const
{
    TKLSqlContext context;
    context.databaseType = GetDatabasetype();
    context.systemNr = m_systemNr;
    context.userNr = KLCurrentUserNr();
    context.patchLevel = FPatchlevel > 0 ? FPatchlevel : -1;
    return context;
}

// ---- settings and questions

bool TKLADConnection::ReadSettings(const QString &inifilename, bool Pooled)
{
    TKLADConnection *main = KLDBMainConnection();
    if (main && main != this && main->HasParams()) {
        SetParams(main->Params());
    } else {
        QString params = KLDBGetConnectionParams(inifilename, false, false, false, false, true, false, -1);
        if (Pooled && !params.isEmpty())
            params = KLDBSetParamValue(params, QStringLiteral("Pooled"), QStringLiteral("True"));
        SetParams(params);
    }
    return HasParams();
}

bool TKLADConnection::ShowEnvironmentReport(bool checkshiftkey)
{
    if (checkshiftkey && !IsShiftDown())
        return false;
    TKLADConnection *main = KLDBMainConnection();
    TKLADConnection *source = main ? main : this;
    QStringList lines;
    lines << QStringLiteral("================ Verbindungsdefinition ================");
    lines << source->ParamsWithHiddenPasswords().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    lines << QStringLiteral("================ Treiber ================");
    const int type = source->GetDatabasetype();
    lines << QStringLiteral("Servertyp = %1 (%2)").arg(type).arg(KLDBGetDatabasetypeCaption(type));
    lines << QStringLiteral("Qt-Treiber = %1").arg(qtDriverFor(type));
    lines << QStringLiteral("Verfügbare Treiber = %1").arg(QSqlDatabase::drivers().join(QStringLiteral(", ")));
    lines << QStringLiteral("================ Sitzung ================");
    lines << QStringLiteral("Verbunden = %1").arg(source->Connected() ? QStringLiteral("Ja") : QStringLiteral("Nein"));
    if (source->Connected() && QThread::currentThread() == source->m_thread) {
        QSqlQuery q(source->m_db);
        const QString versionSql = type == kldbtSQLite     ? QStringLiteral("select sqlite_version()")
                                   : type == kldbtFirebird ? QStringLiteral(
                                                                 "select rdb$get_context('SYSTEM','ENGINE_VERSION') from rdb$database")
                                                           : QStringLiteral("select version()");
        if (q.exec(versionSql) && q.next())
            lines << QStringLiteral("Serverversion = %1").arg(q.value(0).toString());
        lines << QStringLiteral("Patchlevel = %1").arg(source->FPatchlevel);
    }
    const QString fileName = MakeTempFileNameFor(QStringLiteral(".txt"), QStringLiteral("KLConnectionReport_"), false);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    file.write("\n");
    file.close();
    return QFileInfo::exists(fileName);
}

bool TKLADConnection::HasIndex(const QString &TableName)
{
    const QSqlDatabase db = Database();
    const QSqlIndex index = db.primaryIndex(TableName);
    return index.count() > 0;
}

bool TKLADConnection::CheckIndexes()
{
    const QSqlDatabase db = Database();
    const QStringList tables = db.tables(QSql::Tables) + db.tables(QSql::Views);
    for (const QString &table : tables) {
        if (!HasIndex(table))
            return false;
    }
    return true;
}

QStringList TKLADConnection::CheckMissingIndexes()
{
    const QSqlDatabase db = Database();
    const QStringList tables = db.tables(QSql::Tables) + db.tables(QSql::Views);
    QStringList missing;
    for (const QString &table : tables) {
        if (expectedKeyTables().contains(table.toLower()) && !HasIndex(table))
            missing << table;
    }
    return missing;
}

QString TKLADConnection::MSSQLGetDBUsername()
{
    if (GetDatabasetype() != kldbtMSSQL)
        return QString();
    return KLDBOpenSQLFieldValueNE(QStringLiteral("select user_name() as username"), QStringLiteral("username"),
                                   TVariant(QString()), this)
        .toString();
}

bool TKLADConnection::MSSQLIsDBOUser()
{
    if (GetDatabasetype() != kldbtMSSQL)
        return true;
    return MSSQLGetDBUsername().toLower() == QLatin1String("dbo");
}

bool TKLADConnection::GetMSSQLIsAzure()
{
    if (GetDatabasetype() != kldbtMSSQL)
        return false;
    return KLDBOpenSQLFieldValueNE(QStringLiteral("select ServerProperty('Edition') as edition"),
                                   QStringLiteral("edition"), TVariant(QString()), this)
        .toString()
        .contains(QLatin1String("Azure"));
}

namespace {

const QString kRolesSql = QStringLiteral(
    "SELECT r.name FROM sys.database_role_members AS m INNER JOIN sys.database_principals AS r ON "
    "m.role_principal_id = r.principal_id INNER JOIN sys.database_principals AS u ON u.principal_id = "
    "m.member_principal_id WHERE u.name = (SELECT login_name FROM sys.dm_exec_sessions WHERE session_id = @@SPID)");
const QString kRolesSqlCollate = QStringLiteral(
    "SELECT r.name FROM sys.database_role_members AS m INNER JOIN sys.database_principals AS r ON "
    "m.role_principal_id = r.principal_id INNER JOIN sys.database_principals AS u ON u.principal_id = "
    "m.member_principal_id WHERE u.name COLLATE Latin1_General_CI_AS = (SELECT login_name COLLATE "
    "Latin1_General_CI_AS FROM sys.dm_exec_sessions WHERE session_id = @@SPID)");

// The role names of the session's login; false when both statements fail.
bool readRoles(TKLADConnection *adc, QStringList &roles)
{
    for (const QString &sql : {kRolesSql, kRolesSqlCollate}) {
        try {
            std::unique_ptr<TKLADQuery> q(KLDBOpenSQLAdc(adc, sql, false));
            roles.clear();
            for (q->First(); !q->Eof(); q->Next())
                roles << q->FieldByName(QStringLiteral("name")).AsString();
            return true;
        } catch (const std::exception &) {
        }
    }
    return false;
}

} // namespace

bool TKLADConnection::MSSQLIsDBOwner()
{
    if (GetDatabasetype() != kldbtMSSQL)
        return true;
    QStringList roles;
    if (!readRoles(this, roles) || roles.isEmpty())
        return true;
    return roles.contains(QStringLiteral("db_owner"));
}

QString TKLADConnection::MSSQLGetRolesString()
{
    if (GetDatabasetype() != kldbtMSSQL)
        return QString();
    QStringList roles;
    if (!readRoles(this, roles))
        return QString();
    return roles.join(QStringLiteral(", "));
}

// ---- the main connection

TKLADConnection *KLDBMainConnection()
{
    std::lock_guard lock(g_mainMutex);
    return g_mainOverride ? g_mainOverride : g_main;
}

TKLADConnection *KLDBSetMainConnectionOverride(TKLADConnection *connection)
{
    std::lock_guard lock(g_mainMutex);
    TKLADConnection *previous = g_mainOverride;
    g_mainOverride = connection;
    return previous;
}

void KLFuncsDBCoreInitialize()
{
    {
        std::lock_guard lock(g_mainMutex);
        if (g_main)
            return;
        g_main = new TKLADConnection();
        g_main->SetName(QStringLiteral("adcMain"));
        g_main->InitializeEvents();
    }
    KLDBTraceSQL = HasSwitch(QStringLiteral("tracesql"));
    KLDBCreateMSSQLDriverLink();
    KLDBSetMainSqlContextProvider([]() {
        TKLADConnection *main = KLDBMainConnection();
        return main ? main->SqlContext() : TKLSqlContext{};
    });

    TKLDBConnectionParamsHooks hooks = KLDBConnectionParamsHooks();
    hooks.mainExists = [] { return KLDBMainConnection() != nullptr; };
    hooks.mainConnected = [] {
        TKLADConnection *main = KLDBMainConnection();
        return main && main->Connected();
    };
    hooks.mainParams = [] {
        TKLADConnection *main = KLDBMainConnection();
        return main ? main->Params() : QString();
    };
    hooks.mainLoadParams = [](const QString &params) {
        if (TKLADConnection *main = KLDBMainConnection()) {
            main->Close();
            main->SetParams(params);
        }
    };
    hooks.mainOpen = [](const QString &params) {
        TKLADConnection *main = KLDBMainConnection();
        if (!main)
            return false;
        main->Close();
        main->SetParams(params);
        main->SetParamValue(QStringLiteral("LoginTimeout"), QStringLiteral("10"));
        main->Open();
        return main->Connected();
    };
    hooks.mainReconnect = [](const QString &message) {
        // Headless: mark the main connection lost; the next use reconnects.
        if (TKLADConnection *main = KLDBMainConnection()) {
            main->SetReconnectActive(true);
            main->MarkConnectionLost(message);
        }
        return false;
    };
    KLDBSetConnectionParamsHooks(hooks);
}

void KLFuncsDBCoreFinalize()
{
    TKLADConnection *main = nullptr;
    {
        std::lock_guard lock(g_mainMutex);
        main = g_main;
        g_main = nullptr;
    }
    try {
        delete main;
    } catch (...) {
    }
    KLDBSetMainSqlContextProvider({});
    KLDBCloseConnectionDef(QString::fromUtf16(KLDBPooledConnectionDefName));
    KLDBFreeMSSQLDriverLink();
    KLDBReportLiveQueries();
}

// ---- driver messages

namespace {

std::mutex g_messageFilterMutex;
std::atomic<QtMessageHandler> g_handlerBelowFilter{nullptr};

void driverMessageFilter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (KLDBIsIdleDriverMessage(type, message))
        return;
    if (const QtMessageHandler below = g_handlerBelowFilter.load())
        below(type, context, message);
    else
        fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

bool KLDBIsIdleDriverMessage(QtMsgType type, const QString &message)
{
    return type == QtWarningMsg && message.startsWith(QLatin1String("numRowsAffected: Unknown statement type"));
}

void KLDBFilterDriverMessages()
{
    std::lock_guard lock(g_messageFilterMutex);
    const QtMessageHandler previous = qInstallMessageHandler(driverMessageFilter);
    if (previous != driverMessageFilter)
        g_handlerBelowFilter.store(previous);
}

} // namespace kl
