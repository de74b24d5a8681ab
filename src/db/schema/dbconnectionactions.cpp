#include "dbconnectionactions.h"

#include "dbcreate.h"
#include "dbcreaterights.h"
#include "dbexec.h"
#include "dbparams.h"
#include "dbserveradmin.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "klfuncs_log.h"
#include "klfuncs_startup.h"
#include "klfuncs_text.h"
#include "patchdriver.h"
#include "waitcursorscope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kl {

namespace {

const QString kConnected = QStringLiteral("Verbindung hergestellt");
const QString kNotConnected = QStringLiteral("Verbindung nicht hergestellt");
// Answers of the task dialogs' own buttons (the i-th custom caption answers 100 + i).
constexpr int kFirstCommand = 100;

QString messageOf(const std::exception &e)
{
    if (const auto *k = dynamic_cast<const Exception *>(&e))
        return k->message();
    return QString::fromUtf8(e.what());
}

int notify(void *owner, const QString &caption, const QString &text, TMsgDlgType type, const QString &icon,
           QList<int> buttons = {mrOk}, int defaultResult = mrOk, const QStringList &captions = {})
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = type;
    n.icon = icon;
    n.buttons = std::move(buttons);
    n.buttonCaptions = captions;
    n.defaultResult = defaultResult;
    n.owner = owner;
    return Notify(n);
}

bool ask(void *owner, const QString &caption, const QString &text, const QString &icon)
{
    return notify(owner, caption, text, TMsgDlgType::mtConfirmation, icon, {mrYes, mrNo}, mrYes) == mrYes;
}

QString rightsLine(const char *purpose, bool present)
{
    return QStringLiteral("SQL-Server-Rechte für %1 sind%2 vorhanden.")
        .arg(QLatin1String(purpose), present ? QString() : QStringLiteral(" NICHT"));
}

// The server name with "/" turned into "\" (MS SQL instances are typed both ways).
QString backslashed(QString &server)
{
    server.replace(u'/', u'\\');
    return server;
}

// The text of a server test: the page's login, the database "postgres" for
// PostgreSQL (there is no server-wide login without a database).
QString testParams(const TKLDBConnectionPages &p)
{
    QStringList lines;
    switch (p.databasetype) {
    case kldbtMSSQL: {
        const QString prefix = p.mssqlProtocol == 1 ? QStringLiteral("TCP:")
                               : p.mssqlProtocol == 2 ? QStringLiteral("NP:")
                                                      : QString();
        if (p.mssqlODBCDriver.isEmpty())
            lines << QStringLiteral("DriverID=MSSQL");
        else
            lines << QStringLiteral("DriverID=MSSQLODBC") << QStringLiteral("ODBCDriver=") + p.mssqlODBCDriver;
        lines << QStringLiteral("Server=") + prefix + p.mssqlServer << QStringLiteral("MetaDefCatalog=master")
              << QStringLiteral("LoginTimeout=10");
        if (p.mssqlSqlLogin)
            lines << QStringLiteral("User_name=") + p.mssqlUser << QStringLiteral("Password=") + p.mssqlPassword;
        else
            lines << QStringLiteral("OSAuthent=Yes");
        lines << QStringLiteral("ODBCAdvanced=TrustServerCertificate=Yes");
        if (p.mssqlEncrypt)
            lines << QStringLiteral("Encrypt=Yes");
        if (p.mssqlMars)
            lines << QStringLiteral("MARS=Yes");
        break;
    }
    case kldbtMySQL:
        // A port that is not a number fails the test with the conversion message.
        lines << QStringLiteral("DriverID=MySQL") << QStringLiteral("Server=") + p.mysqlServer
              << QStringLiteral("Port=%1").arg(StrToInt(p.mysqlPort.trimmed()))
              << QStringLiteral("User_Name=") + p.mysqlUser << QStringLiteral("Password=") + p.mysqlPassword
              << QStringLiteral("LoginTimeout=60") << QStringLiteral("Compress=True");
        if (p.mysqlUTF8)
            lines << QStringLiteral("CharacterSet=UTF8");
        if (KLDBTraceSQL)
            lines << QStringLiteral("MonitorBy=Remote");
        if (p.mysqlSSL)
            lines << QStringLiteral("UseSSL=Yes") << QStringLiteral("SSL_ca=ca-cert.pem")
                  << QStringLiteral("SSL_cert=client-cert.pem") << QStringLiteral("SSL_key=client-key.pem");
        break;
    case kldbtPostgreSQL:
        lines << QStringLiteral("DriverID=PG") << QStringLiteral("Server=") + p.pgServer
              << QStringLiteral("Port=%1").arg(StrToInt(p.pgPort.trimmed()))
              << QStringLiteral("User_name=") + p.pgUser << QStringLiteral("Password=") + p.pgPassword
              << QStringLiteral("Database=postgres");
        break;
    default:
        break;
    }
    return KLDBParamText(lines);
}

const char *serverCaption(int type)
{
    switch (type) {
    case kldbtMSSQL:
        return "MS-SQL";
    case kldbtMySQL:
        return "MySQL";
    case kldbtFirebird:
        return "Firebird";
    default:
        return "PostgreSQL";
    }
}

// The server, database (or file) and password of the selected page.
struct TPageLogin {
    QString server;
    QString database;
    QString password;
};

TPageLogin pageLogin(const TKLDBConnectionPages &p)
{
    switch (p.databasetype) {
    case kldbtMSSQL:
        return {p.mssqlServer, p.mssqlDatabase, p.mssqlPassword};
    case kldbtMySQL:
        return {p.mysqlServer, p.mysqlDatabase, p.mysqlPassword};
    case kldbtFirebird:
        return {p.fbServer, p.fbDatabase, p.fbPassword};
    case kldbtPostgreSQL:
        return {p.pgServer, p.pgDatabase, p.pgPassword};
    case kldbtSQLite:
        return {QString(), p.sqliteFile, p.sqlitePassword};
    default:
        return {QString(), p.accessFile, p.accessPassword};
    }
}

QString withoutPassword(QString text, const QString &password)
{
    if (!password.isEmpty())
        text.replace(password, QStringLiteral("********"));
    return text;
}

QString driverLine(const QString &library)
{
    return library.isEmpty() ? QString() : QStringLiteral("\r\n\r\nTreiber: ") + library;
}

// A file size for the compaction report ("812 Bytes", "1,5 KB", "2,3 MB").
QString FormatByteSizeText(qint64 size)
{
    if (size < 1024)
        return QStringLiteral("%1 Bytes").arg(size);
    const bool mega = size >= 1024 * 1024;
    const double value = double(size) / (mega ? 1024.0 * 1024.0 : 1024.0);
    return QString::number(value, 'f', 1).replace(u'.', u',') + (mega ? QStringLiteral(" MB") : QStringLiteral(" KB"));
}

// ---- the steps of a new MySQL or PostgreSQL database

struct ServerCreation {
    const char *serverName;      // "MySQL" / "PostgreSQL"
    QString create;              // CREATE DATABASE with %1
    QString drop;                // DROP DATABASE with %1
};

ServerCreation creationOf(int type)
{
    if (type == kldbtMySQL)
        return {"MySQL", QStringLiteral("CREATE DATABASE `%1` DEFAULT CHARSET=`utf8mb3` COLLATE=`utf8_general_ci`"),
                QStringLiteral("DROP DATABASE `%1`")};
    return {"PostgreSQL", QStringLiteral("CREATE DATABASE \"%1\" ENCODING='UTF8'"), QStringLiteral("DROP DATABASE \"%1\"")};
}

// The login of the page without a database (PostgreSQL: "postgres").
QString serverLoginParams(const TKLDBConnectionPages &p)
{
    if (p.databasetype == kldbtMySQL)
        return KLDBParamsMySQL(p.mysqlServer, QString(), p.mysqlUser, p.mysqlPassword, KLDBPagePort(p.mysqlPort, 3306),
                               false, false, false, QString(), QString(), QString(), false, false);
    return KLDBParamsPostgreSQL(p.pgServer, QStringLiteral("postgres"), p.pgUser, p.pgPassword,
                                KLDBPagePort(p.pgPort, 5432), QString(), QString(), false);
}

// The page's text with the new database, without options.
QString databaseParams(const TKLDBConnectionPages &p, const QString &database)
{
    if (p.databasetype == kldbtMySQL)
        return KLDBParamsMySQL(p.mysqlServer, database, p.mysqlUser, p.mysqlPassword, KLDBPagePort(p.mysqlPort, 3306),
                               false, false, false, QString(), QString(), QString(), false, false);
    return KLDBParamsPostgreSQL(p.pgServer, database, p.pgUser, p.pgPassword, KLDBPagePort(p.pgPort, 5432), QString(),
                                QString(), true);
}

// Offers the two database users; their passwords are shown once when created.
void offerDatabaseUsers(TKLADConnection &adc, const QString &database, void *owner)
{
    QStringList users;
    QStringList passwords;
    const QString standard = QString::fromUtf16(KLDBStandardUserName);
    const QString update = QString::fromUtf16(KLDBUpdateUserName);
    bool goOn = true;
    if (ask(owner, QStringLiteral("Zentralen SQL-Benutzer anlegen"),
            QStringLiteral("Wollen Sie einen gemeinsamen Benutzer für die zentrale SQL-Server-Anmeldung anlegen? "
                           "(empfohlen)\r\rName: \"%1\"")
                .arg(standard),
            QStringLiteral("icoUserAdd"))) {
        const QString password = KLDBStandardUserPassword();
        goOn = KLDBCreateDBUser(&adc, owner, standard, password, database);
        if (goOn) {
            users << standard;
            passwords << password;
        }
    }
    if (goOn && ask(owner, QStringLiteral("Administrativen SQL-Benutzer anlegen"),
                    QStringLiteral("Wollen Sie einen SQL-Benutzer mit erhöhten Rechten für das Einspielen von "
                                   "Programm-Updates anlegen? (empfohlen)\r\rName: \"%1\"")
                        .arg(update),
                    QStringLiteral("icoUserInfo"))) {
        const QString password = KLDBUpdateUserPassword();
        if (KLDBCreateDBUser(&adc, owner, update, password, database, {.mayChangeSchema = true})) {
            users << update;
            passwords << password;
        }
    }
    if (users.isEmpty())
        return;
    TNotification n;
    n.caption = QStringLiteral("Datenbankbenutzer angelegt");
    n.text = KLDBCreatedUsersText(database, users, passwords);
    n.type = TMsgDlgType::mtInformation;
    n.icon = QStringLiteral("icoOK");
    n.owner = owner;
    n.secret = true;
    Notify(n);
}

bool newServerDatabase(TKLADConnection &adc, TKLDBConnectionPages &pages, const QString &title, void *owner)
{
    const int type = pages.databasetype;
    const QString name = pageLogin(pages).database;
    // The name goes into CREATE and DROP DATABASE as a quoted identifier: the
    // general check first, then only letters, digits and "_".
    if (!KLDBIsValidDatabaseName(name, true) || !KLDBCheckSafeDatabaseName(name))
        return false;
    const ServerCreation server = creationOf(type);
    if (!ask(owner, QStringLiteral("%1-Datenbank erstellen").arg(QLatin1String(server.serverName)),
             QStringLiteral("Wollen Sie jetzt die neue Datenbank\r\n\r\n\"%1\"\r\n\r\nauf dem %2-Server\r\n\r\n\"%3\""
                            "\r\n\r\nerzeugen?")
                 .arg(name, QLatin1String(server.serverName), pageLogin(pages).server),
             QStringLiteral("icoDBPatch")))
        return false;
    if (!KLDBConnect(serverLoginParams(pages), &adc))
        return false;
    if (!KLDBCheckCreateRights(&adc, TKLDBCreateRightsTest::crtDatabase, true, false)) {
        const int answer = notify(
            owner, QStringLiteral("Datenbank erstellen"),
            QStringLiteral("Sie haben nicht die notwendigen Datenbankzugangsrechte um die Datenbank zu erstellen.\r\r"
                           "Bitte melden Sie sich mit erhöhten Rechten am SQL-Server an."),
            TMsgDlgType::mtWarning, QStringLiteral("icoDBPatch"), {kFirstCommand, kFirstCommand + 1}, kFirstCommand + 1,
            {QStringLiteral("Weiterführende Informationen anzeigen"), QStringLiteral("Abbruch")});
        if (answer == kFirstCommand)
            KLOpenManualPage(QStringLiteral("kladmin_giveDBRights.htm"));
        return false;
    }
    bool create = true;
    if (KLDBDatabaseExists(name, &adc)) {
        const int answer = notify(
            owner, QStringLiteral("Datenbank besteht bereits"),
            QStringLiteral("Datenbank \"%1\" ist bereits auf dem %2-Server vorhanden.\r\rWie wollen Sie fortfahren?\r\r"
                           "Hier sollten Sie nur dann über eine bestehende Datenbank installieren wenn Sie keine "
                           "CREATE-Rechte für den Server haben. z.B. auf einem gehosteten Remote-Server.")
                .arg(name, QLatin1String(server.serverName)),
            TMsgDlgType::mtWarning, QStringLiteral("icoDelete"), {kFirstCommand, kFirstCommand + 1, kFirstCommand + 2},
            kFirstCommand + 2,
            {QStringLiteral("Bestehende Datenbank verwenden"), QStringLiteral("Bestehende Datenbank löschen"),
             QStringLiteral("&Abbrechen")});
        if (answer == kFirstCommand + 2)
            return false;
        if (answer == kFirstCommand)
            create = false;
        else if (answer == kFirstCommand + 1) {
            WaitCursorScope wait;
            adc.Open();
            KLDBExecSQL(server.drop.arg(name), true, nullptr, &adc);
        }
    }
    if (create) {
        WaitCursorScope wait;
        adc.Open();
        if (!KLDBExecSQL(server.create.arg(name), true, nullptr, &adc))
            return false;
    }
    if (!KLDBConnect(databaseParams(pages, name), &adc)
        || !KLDBApplyPatchLevels(&adc, {.owner = owner, .askFirst = false}))
        return false;
    offerDatabaseUsers(adc, name, owner);
    return KLDBConnectPage(adc, pages, title, true, owner);
}

bool newSQLiteDatabase(TKLADConnection &adc, TKLDBConnectionPages &pages, const QString &title, void *owner)
{
    QString file = pages.sqliteFile;
    if (file.isEmpty()) {
        TFileQuery query;
        query.kind = TFileQueryKind::SaveFile;
        query.caption = QStringLiteral("Neue SQLite-Datenbank anlegen");
        query.filter = QStringLiteral("Alle Dateien (*.*)|*.*|SQLite-Datenbank (*.sqlite)|*.sqlite");
        query.owner = owner;
        QString path = QDir::currentPath() + QStringLiteral("/kl.sqlite");
        if (!AskFileName(query, path) || path.isEmpty())
            return false;
        file = path;
    }
    // A name without extension is a folder.
    if (QFileInfo(file).suffix().isEmpty()) {
        while (file.endsWith(u'/'))
            file.chop(1);
        file += QStringLiteral("/kl.sqlite");
    }
    pages.sqliteFile = file;
    const QString caption = QStringLiteral("SQLite-Datenbank erstellen");
    if (!ask(owner, caption,
             QStringLiteral("Wollen Sie jetzt die neue SQLite-Datenbank\r\n\r\n\"%1\"\r\n\r\nerzeugen?").arg(file),
             QStringLiteral("icoDBPatch")))
        return false;
    if (QFileInfo::exists(file)) {
        if (notify(owner, QStringLiteral("Datenbank besteht bereits"),
                   QStringLiteral("Datenbank \"%1\" ist bereits vorhanden.\r\rWollen Sie die bestehende Datenbank "
                                  "löschen?")
                       .arg(file),
                   TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"), {mrYes, mrNo}, mrNo)
            != mrYes)
            return false;
        if (TKLADConnection *main = KLDBMainConnection();
            main && main != &adc && KLDBConnectionDatabaseFilename(main).compare(file, Qt::CaseInsensitive) == 0)
            main->Close();
        adc.Close();
        QFile::remove(file);
    }
    if (!KLDBCreateSQLiteDatabase(owner, file, pages.sqliteUser, pages.sqlitePassword)) {
        notify(nullptr, caption, QStringLiteral("Die Datenbank \"%1\" konnte nicht erstellt werden.").arg(file),
               TMsgDlgType::mtError, QStringLiteral("icoError"));
        return false;
    }
    QString params = file;
    if (!KLDBConnect(KLDBParamsSQLite(params, pages.sqliteUser, pages.sqlitePassword, title, QString(), false), &adc))
        return false;
    return KLDBConnectPage(adc, pages, title, true, owner);
}

bool newFirebirdDatabase(TKLADConnection &adc, TKLDBConnectionPages &pages, const QString &title, void *owner)
{
    if (!KLDBCreateFirebirdDatabase(owner, pages.fbServer, pages.fbDatabase, KLDBPagePort(pages.fbPort, 3050),
                                    pages.fbPassword, pages.fbUser))
        return false;
    if (!KLDBConnect(KLDBBuildPageParams(pages, title), &adc))
        return false;
    return KLDBConnectPage(adc, pages, title, true, owner);
}

bool newMSSQLDatabase(TKLADConnection &adc, TKLDBConnectionPages &pages, const QString &title, void *owner)
{
    const QString name = pages.mssqlDatabase;
    if (!KLDBIsValidDatabaseName(name, true) || !KLDBCheckSafeDatabaseName(name))
        return false;
    if (!ask(owner, QStringLiteral("MS-SQL-Datenbank erstellen"),
             QStringLiteral("Wollen Sie jetzt die neue Datenbank\r\n\r\n\"%1\"\r\n\r\nauf dem MS-SQL-Server\r\n\r\n\"%2\""
                            "\r\n\r\nerzeugen?")
                 .arg(name, pages.mssqlServer),
             QStringLiteral("icoDBPatch")))
        return false;
    const QString serverParams =
        KLDBParamsMSSQL(pages.mssqlServer, QString(), pages.mssqlUser, pages.mssqlPassword, pages.mssqlSqlLogin,
                        pages.mssqlEncrypt, pages.mssqlMars, pages.mssqlProtocol, QString(), false,
                        pages.mssqlODBCDriver, QString());
    QString folder;
    if (KLDBConnect(serverParams, &adc)) {
        if (KLDBDatabaseExists(name, &adc)) {
            if (notify(owner, QStringLiteral("Datenbank besteht bereits"),
                       QStringLiteral("Datenbank \"%1\" ist bereits auf dem MS-SQL-Server vorhanden.\r\rWie wollen Sie "
                                      "fortfahren?")
                           .arg(name),
                       TMsgDlgType::mtConfirmation, QStringLiteral("icoDelete"), {mrYes, mrNo}, mrNo)
                != mrYes)
                return false;
            WaitCursorScope wait;
            KLDBExecSQL(QStringLiteral("DROP DATABASE [%1]").arg(name), true, nullptr, &adc);
        }
        folder = KLDBOpenSQLValueAdc(&adc,
                                     QStringLiteral("SELECT filename FROM master..sysdatabases WHERE name LIKE 'master'"),
                                     TVariant(QString()), false)
                     .toString();
        folder = QFileInfo(folder.replace(u'\\', u'/')).path();
        while (folder.endsWith(u'/') && folder.size() > 1)
            folder.chop(1);
    }
    const TKLMSSQLLogin login{.server = pages.mssqlServer,
                              .user = pages.mssqlUser,
                              .password = pages.mssqlPassword,
                              .sqlLogin = pages.mssqlSqlLogin,
                              .encrypt = pages.mssqlEncrypt,
                              .mars = pages.mssqlMars,
                              .protocol = pages.mssqlProtocol,
                              .odbcDriver = pages.mssqlODBCDriver};
    if (!KLDBCreateMSSQLDatabase(owner, name, folder, login))
        return false;
    if (!KLDBConnect(KLDBBuildPageParams(pages, title), &adc))
        return false;
    return KLDBConnectPage(adc, pages, title, true, owner);
}

} // namespace

bool KLDBTestServerPage(TKLDBConnectionPages &pages, void *owner, QString *driverLibrary)
{
    const int type = pages.databasetype;
    QString *server = type == kldbtMSSQL   ? &pages.mssqlServer
                      : type == kldbtMySQL ? &pages.mysqlServer
                      : type == kldbtPostgreSQL ? &pages.pgServer
                                                : nullptr;
    if (!server)
        return false;
    backslashed(*server);
    const QString serverCaptionText = QLatin1String(serverCaption(type));
    const QString password = pageLogin(pages).password;
    WaitCursorScope wait;
    TKLADConnection connection;
    connection.SetName(QStringLiteral("adc%1Connection").arg(type == kldbtMSSQL ? QStringLiteral("MSSQL") : serverCaptionText));
    connection.SetCheckCreateRightsAfterConnect(false);
    try {
        connection.SetParams(testParams(pages));
        connection.Open();
        if (driverLibrary)
            *driverLibrary = connection.DriverDLLname();
    } catch (const std::exception &e) {
        notify(owner, kNotConnected,
               QStringLiteral("Verbindung zu %1-Server \"%2\" konnte nicht hergestellt werden.\r\n\r\n%3")
                   .arg(serverCaptionText, *server, withoutPassword(messageOf(e), password)),
               TMsgDlgType::mtError, QStringLiteral("icoError"));
        return false;
    }
    QString text = QStringLiteral("Verbindung zu %1-Server \"%2\" hergestellt.").arg(serverCaptionText, *server);
    try {
        if (type == kldbtMySQL) {
            KLDBCheckMySQLPasswordLifetime(owner, &connection);
            text += QStringLiteral("\r\rMySQL-Version: v") + KLDBGetMySQLVersion(connection, true);
        } else if (type == kldbtMSSQL) {
            text += driverLine(connection.DriverDLLname());
        }
    } catch (const std::exception &e) {
        WriteLog(QStringLiteral("Servertest: ") + withoutPassword(messageOf(e), password));
    }
    const bool rights = KLDBCheckCreateRights(&connection, TKLDBCreateRightsTest::crtDatabase, true, false);
    text += QStringLiteral("\r\r") + rightsLine("DB-Erstellung", rights);
    connection.Close();
    notify(owner, kConnected, text, TMsgDlgType::mtInformation, QStringLiteral("icoOK"));
    return true;
}

bool KLDBConnectPage(TKLADConnection &adc, const TKLDBConnectionPages &pages, const QString &title,
                     bool checkPatchlevel, void *owner)
{
    const QString params = KLDBBuildPageParams(pages, title);
    try {
        WaitCursorScope wait;
        adc.Close();
        const bool connected = KLDBConnect(params, &adc);
        if (pages.databasetype == kldbtMSSQL && !KLDBCheckMSSQLDriver())
            return false;
        if (connected && checkPatchlevel
            && !KLReadProgramIni(QStringLiteral("General"), QStringLiteral("DontApplyPatchlevels"), TVariant(false))
                    .toBool()
            && !KLDBApplyPatchLevels(&adc, {.owner = owner, .askFirst = true}))
            return false;
        if (!adc.Connected())
            return false;
        QString text;
        if (pages.databasetype == kldbtMSAccess || pages.databasetype == kldbtSQLite) {
            text = QStringLiteral("Verbindung zu Datenbank \"%1\" hergestellt.").arg(pageLogin(pages).database);
        } else {
            text = QStringLiteral("Verbindung zu %1-Server \"%2\\%3\" hergestellt.")
                       .arg(QLatin1String(serverCaption(pages.databasetype)), pageLogin(pages).server, pageLogin(pages).database);
            if (pages.databasetype == kldbtMSSQL)
                text += driverLine(adc.DriverDLLname());
            text += QStringLiteral("\r\r") +
                    rightsLine("DB-Update", KLDBCheckCreateRights(&adc, TKLDBCreateRightsTest::crtTable, true, false));
        }
        notify(owner, kConnected, text, TMsgDlgType::mtInformation, QStringLiteral("icoOK"));
        return true;
    } catch (const std::exception &e) {
        ResetWaitCursor();
        const QString message = messageOf(e);
        const QString text = pages.databasetype == kldbtMSAccess && !adc.Connected()
                                 ? KLDBConnectErrorText(message, params)
                                 : QStringLiteral("Fehler beim Verbinden zur Datenbank: \"%1\"\r\n\r\n")
                                           .arg(KLHideConnectionPassword(params)) +
                                       withoutPassword(message, pageLogin(pages).password);
        notify(owner, QStringLiteral("Verbindungsfehler"), text, TMsgDlgType::mtError, QStringLiteral("icoError"));
        return false;
    }
}

bool KLDBNewDatabaseFromPage(TKLADConnection &adc, TKLDBConnectionPages &pages, const QString &title, void *owner)
{
    try {
        switch (pages.databasetype) {
        case kldbtMySQL:
        case kldbtPostgreSQL:
            return newServerDatabase(adc, pages, title, owner);
        case kldbtSQLite:
            return newSQLiteDatabase(adc, pages, title, owner);
        case kldbtFirebird:
            return newFirebirdDatabase(adc, pages, title, owner);
        case kldbtMSSQL:
            return newMSSQLDatabase(adc, pages, title, owner);
        case kldbtMSAccess:
            return KLDBCreateMSAccessDatabase(owner, pages.accessFile, pages.accessUser, pages.accessVersion,
                                              pages.accessPassword);
        default:
            return false;
        }
    } catch (const std::exception &e) {
        ResetWaitCursor();
        notify(owner, QStringLiteral("Fehler"), withoutPassword(messageOf(e), pageLogin(pages).password),
               TMsgDlgType::mtError, QStringLiteral("icoError"));
        return false;
    }
}

bool KLDBAddUserFromPage(TKLADConnection &adc, const TKLDBConnectionPages &pages, int entry, void *owner)
{
    if (!adc.Connected()) {
        notify(owner, QStringLiteral("Datenbankverbindung nicht hergestellt"),
               QStringLiteral("Sie müssen sich erst mit der Datenbank verbinden."), TMsgDlgType::mtInformation,
               QStringLiteral("icoInfo"));
        return false;
    }
    const QString database = pageLogin(pages).database;
    if (entry == 3) {
        TTextQuery query{.caption = QStringLiteral("SQL-Benutzer für WINLOGON anlegen"),
                         .label = QStringLiteral("Domain\\Loginname"),
                         .owner = owner};
        QString login;
        if (!CurrentNotifier()->askText(query, login))
            return false;
        return KLDBCreateDBUser(&adc, owner, login, QString(), database, {.windowsLogin = true, .confirm = true});
    }
    const QString caption = QStringLiteral("Zentralen SQL-Benutzer anlegen");
    QString user = QString::fromUtf16(entry == 2 ? KLDBUpdateUserName : KLDBStandardUserName);
    QString password;
    if (!CurrentNotifier()->askText({.caption = caption, .label = QStringLiteral("Benutzername"), .owner = owner}, user)
        || !CurrentNotifier()->askText(
            {.caption = caption, .label = QStringLiteral("Passwort"), .password = true, .owner = owner}, password))
        return false;
    return KLDBCreateDBUser(&adc, owner, user, password, database, {.confirm = true, .mayChangeSchema = entry == 2});
}

bool KLDBCompressPageDatabase(TKLADConnection &adc, const TKLDBConnectionPages &pages, void *owner)
{
    const QString caption = QStringLiteral("Datenbank komprimieren");
    if (!ask(owner, caption, QStringLiteral("Wollen Sie die Datenbank jetzt reparieren und komprimieren?"),
             QStringLiteral("icoDBPatch")))
        return false;
    const bool sqlite = pages.databasetype == kldbtSQLite;
    const QString file = sqlite ? pages.sqliteFile : pages.accessFile;
    bool done = false;
    qint64 before = 0;
    {
        WaitCursorScope wait;
        before = QFileInfo(file).size();
        if (!sqlite) {
            adc.Close();
            if (TKLADConnection *main = KLDBMainConnection())
                main->Close();
        }
        done = sqlite ? KLDBSweepSQLiteDatabase(owner, file) : KLDBRepairCompactMSAccess(owner, file);
    }
    if (done)
        notify(owner, caption,
               QStringLiteral("Datenbank \"%1\" wurde repariert und komprimiert.\r\n\r\nAlte Größe der Datenbank %2"
                              "\r\nNeue Größe der Datenbank %3")
                   .arg(file, FormatByteSizeText(before), FormatByteSizeText(QFileInfo(file).size())),
               TMsgDlgType::mtInformation, QStringLiteral("icoOK"));
    ResetWaitCursor();
    return done;
}

QString KLDBCreatedUsersText(const QString &databaseName, const QStringList &users, const QStringList &passwords)
{
    QString text = QStringLiteral("Für die Datenbank \"%1\" wurden diese Datenbankbenutzer angelegt:\r").arg(databaseName);
    for (qsizetype i = 0; i < users.size() && i < passwords.size(); ++i)
        text += QStringLiteral("\rName: \"%1\"   Passwort: \"%2\"").arg(users[i], passwords[i]);
    text += QStringLiteral("\r\rBitte notieren Sie die Passwörter und bewahren Sie sie sicher auf. Sie werden nur "
                           "dieses eine Mal angezeigt.");
    return text;
}

QString KLDBManualPageAddress(const QString &page)
{
    QString base = KLManualURL;
    if (base.isEmpty() && KLStartupHooks().buildManualURL)
        base = KLStartupHooks().buildManualURL();
    // The manual's address names its start page; the pages lie beside it.
    const qsizetype slash = base.lastIndexOf(u'/');
    if (slash >= 0 && base.indexOf(u'.', slash) >= 0)
        base.truncate(slash);
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + u'/' + page;
}

} // namespace kl
