#include "dbconnectionrules.h"

#include "dbparams.h"
#include "dbserveradmin.h"
#include "klfuncs_startup.h"

#include <QFile>
#include <QFileInfo>

namespace kl {

namespace {

bool isYes(const QString &params, const char *name)
{
    return KLDBParamValue(params, QLatin1String(name)).toLower() == u"yes";
}

QString orDefault(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

bool filled(const QString &text)
{
    return !text.isEmpty();
}

} // namespace

int KLDBDefaultPort(int databasetype)
{
    switch (databasetype) {
    case kldbtMySQL:
        return 3306;
    case kldbtPostgreSQL:
        return 5432;
    case kldbtFirebird:
        return 3050;
    default:
        return 0;
    }
}

int KLDBPagePort(const QString &text, int defaultPort)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok ? port : defaultPort;
}

bool KLDBLoadConnectionPages(TKLDBConnectionPages &pages, const QString &params)
{
    const int type = KLDBGetDatabasetypeOfParams(params);
    auto value = [&params](const char *name) { return KLDBParamValue(params, QLatin1String(name)); };
    switch (type) {
    case kldbtSQLite:
        pages.sqliteFile = value("Database");
        if (pages.sqliteFile.isEmpty())
            pages.sqliteFile = KLDBPortableSQLiteFile();
        pages.sqliteUser = value("User_Name");
        pages.sqlitePassword = value("Password");
        break;
    case kldbtMSAccess:
        pages.accessFile = value("Database");
        pages.accessUser = value("User_Name");
        pages.accessPassword = value("Password");
        break;
    case kldbtMSSQL:
        pages.mssqlServer = value("Server");
        pages.mssqlDatabase = value("Database");
        pages.mssqlSqlLogin = !isYes(params, "OSAuthent");
        pages.mssqlUser = value("User_Name");
        pages.mssqlPassword = value("Password");
        pages.mssqlEncrypt = isYes(params, "Encrypt");
        pages.mssqlMars = isYes(params, "MARS");
        if (KLDBParamExists(params, QStringLiteral("Protocol")))
            pages.mssqlProtocol = KLDBPagePort(value("Protocol"), 0);
        pages.mssqlODBCDriver = value("ODBCDriver");
        break;
    case kldbtMySQL:
        pages.mysqlServer = value("Server");
        pages.mysqlUser = value("User_Name");
        pages.mysqlPassword = value("Password");
        pages.mysqlPort = orDefault(value("Port"), QStringLiteral("3306"));
        pages.mysqlDatabase = value("Database");
        pages.mysqlKeepConnection = value("KeepConnection") != u"0";
        pages.mysqlUTF8 = value("CharacterSet").toUpper() == u"UTF8";
        pages.mysqlSSL = isYes(params, "UseSSL");
        break;
    case kldbtPostgreSQL:
        pages.pgServer = value("Server");
        pages.pgUser = orDefault(value("User_Name"), QStringLiteral("postgres"));
        pages.pgPassword = value("Password");
        pages.pgPort = orDefault(value("Port"), QStringLiteral("5432"));
        pages.pgDatabase = orDefault(value("Database"), QStringLiteral("KL"));
        break;
    case kldbtFirebird:
        pages.fbServer = value("Server");
        pages.fbDatabase = value("Database");
        pages.fbSqlLogin = !isYes(params, "OSAuthent");
        pages.fbUser = value("User_Name");
        pages.fbPassword = value("Password");
        pages.fbPort = orDefault(value("Port"), QStringLiteral("3050"));
        pages.fbEmbedded = isYes(params, "Embedded");
        break;
    default:
        return false;
    }
    pages.databasetype = type;
    return true;
}

QString KLDBBuildPageParams(const TKLDBConnectionPages &p, const QString &title)
{
    switch (p.databasetype) {
    case kldbtMSAccess: {
        QString file = p.accessFile;
        return KLDBParamsMSAccess(file, p.accessUser, p.accessPassword, title, QString());
    }
    case kldbtSQLite: {
        QString file = p.sqliteFile;
        return KLDBParamsSQLite(file, p.sqliteUser, p.sqlitePassword, title, QString(), false);
    }
    case kldbtMSSQL:
        return KLDBParamsMSSQL(p.mssqlServer, p.mssqlDatabase, p.mssqlUser, p.mssqlPassword, p.mssqlSqlLogin,
                               p.mssqlEncrypt, p.mssqlMars, p.mssqlProtocol, title, false, p.mssqlODBCDriver,
                               QString());
    case kldbtMySQL:
        return KLDBParamsMySQL(p.mysqlServer, p.mysqlDatabase, p.mysqlUser, p.mysqlPassword,
                               KLDBPagePort(p.mysqlPort, 3306), p.mysqlKeepConnection, p.mysqlSSL, p.mysqlUTF8, title,
                               QString(), QString(), false, false);
    case kldbtFirebird:
        return KLDBParamsFirebird(p.fbServer, p.fbDatabase, p.fbUser, p.fbPassword, p.fbSqlLogin,
                                  KLDBPagePort(p.fbPort, 3050), title, QString(), p.fbEmbedded, false);
    case kldbtPostgreSQL:
        // As the profile reader builds it again: UTF-8 on.
        return KLDBParamsPostgreSQL(p.pgServer, p.pgDatabase, p.pgUser, p.pgPassword, KLDBPagePort(p.pgPort, 5432),
                                    title, QString(), true);
    default:
        return QString();
    }
}

QString KLDBAppendLoginTimeout(const QString &params)
{
    if (params.contains(QLatin1String("LoginTimeout")))
        return params;
    return params + QStringLiteral("LoginTimeout=10\r\n");
}

TKLDBConfirmProblem KLDBCheckConfirmParams(const QString &params)
{
    TKLDBConfirmProblem problem;
    if (params.trimmed().isEmpty()) {
        problem.refused = true;
        problem.caption = QStringLiteral("Datenbankverbindung");
        problem.text = QStringLiteral("Bitte stellen Sie erst eine Verbindung zur Datenbank her.");
        problem.icon = QStringLiteral("icoInfo");
        return problem;
    }
    const int type = KLDBGetDatabasetypeOfParams(params);
    if ((type == kldbtMSAccess || type == kldbtSQLite || type == kldbtPostgreSQL)
        && KLDBParamValue(params, QStringLiteral("Database")).isEmpty()) {
        problem.refused = true;
        problem.caption = QStringLiteral("Datenbank-Konfiguration unvollständig");
        problem.text = QStringLiteral("Sie haben noch keinen Datenbankdateinamen angegeben. Bitte tragen Sie diesen nach.");
        problem.icon = QStringLiteral("icoShield");
    }
    return problem;
}

bool KLDBWriteDialogProfile(const QString &iniFile, const QString &params, int profile, bool makeDefault, bool mars,
                            const QString &title, const QString &description)
{
    if (!KLDBWriteProfile(iniFile, params, profile, makeDefault, false, mars, title, description))
        return false;
    // The profile holds a password (scrambled, not encrypted): nobody else reads the file.
    QFile::setPermissions(iniFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

bool KLDBNewFileNameAccepted(int databasetype, const QString &fileName)
{
    if (fileName.isEmpty())
        return true;
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return true;
    if (databasetype == kldbtSQLite)
        return suffix == u"sqlite" || suffix == u"db";
    if (databasetype == kldbtMSAccess)
        return suffix == u"mdb";
    return false;
}

TKLDBConnectionControls KLDBConnectionControls(const TKLDBConnectionPages &p, const QString &title,
                                               bool checkPatchlevel, bool connectionOpen,
                                               const std::function<bool(const QString &)> &fileExists)
{
    TKLDBConnectionControls c;
    c.activePage = (p.databasetype >= 0 && p.databasetype <= 6 && p.databasetype != kldbtOracle) ? p.databasetype
                                                                                                 : kldbtMSAccess;
    c.newDatabaseVisible = checkPatchlevel;
    c.titleMissing = title.isEmpty();
    auto exists = [&fileExists](const QString &file) { return filled(file) && fileExists && fileExists(file); };
    // MySQL and PostgreSQL: server, port and database decide alike.
    auto serverPage = [&c, connectionOpen](const QString &server, const QString &port, const QString &database) {
        c.connectEnabled = filled(server) && filled(port);
        c.newDatabaseEnabled = c.connectEnabled && filled(database);
        c.addUserEnabled = filled(server) && filled(database) && connectionOpen;
        c.addUserVisible = true;
        c.testEnabled = filled(server);
        c.databaseNameValid = KLDBIsValidDatabaseName(database, false);
        c.serverMissing = server.isEmpty();
    };
    switch (c.activePage) {
    case kldbtMSAccess:
        c.connectEnabled = c.compressEnabled = exists(p.accessFile);
        c.newDatabaseEnabled = KLDBNewFileNameAccepted(kldbtMSAccess, p.accessFile);
        c.fileMissing = p.accessFile.isEmpty();
        break;
    case kldbtSQLite:
        c.connectEnabled = c.compressEnabled = exists(p.sqliteFile);
        c.newDatabaseEnabled = KLDBNewFileNameAccepted(kldbtSQLite, p.sqliteFile);
        c.fileMissing = p.sqliteFile.isEmpty();
        break;
    case kldbtMSSQL:
        c.connectEnabled = c.newDatabaseEnabled = filled(p.mssqlServer) && filled(p.mssqlDatabase);
        c.addUserEnabled = filled(p.mssqlServer) && connectionOpen;
        c.addUserVisible = p.mssqlSqlLogin;
        c.testEnabled = filled(p.mssqlServer);
        c.databaseNameValid = KLDBIsValidDatabaseName(p.mssqlDatabase, false);
        c.serverMissing = p.mssqlServer.isEmpty();
        break;
    case kldbtMySQL:
        serverPage(p.mysqlServer, p.mysqlPort, p.mysqlDatabase);
        break;
    case kldbtPostgreSQL:
        serverPage(p.pgServer, p.pgPort, p.pgDatabase);
        break;
    case kldbtFirebird:
        c.connectEnabled = filled(p.fbServer) && filled(p.fbDatabase);
        c.newDatabaseEnabled = c.connectEnabled && filled(p.fbPort);
        break;
    default:
        break;
    }
    return c;
}

QString KLDBPortableSQLiteFile()
{
    const QString folder = KLU3Mode ? KLU3AppDataPath : KLPortableMode ? KLPortableDataPath : QString();
    if (folder.isEmpty())
        return QString();
    QString base = folder;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + QStringLiteral("/Database/kl.sqlite");
}

QStringList KLDBMSSQLODBCDrivers()
{
    const QString folder = qEnvironmentVariableIsSet("ODBCSYSINI") ? qEnvironmentVariable("ODBCSYSINI")
                                                                   : QStringLiteral("/etc");
    QFile file(folder + QStringLiteral("/odbcinst.ini"));
    QStringList drivers;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return drivers;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (!line.startsWith(u'[') || !line.endsWith(u']'))
            continue;
        const QString name = line.mid(1, line.size() - 2).trimmed();
        if (name.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive))
            drivers << name;
    }
    return drivers;
}

bool KLDBConnectionTypeAvailable(int databasetype)
{
    switch (databasetype) {
    case kldbtMSAccess:
        return false;
    case kldbtMSSQL:
        return KLDBIsDriverAvailable(kldbtMSSQL) && !KLDBMSSQLODBCDrivers().isEmpty();
    default:
        return KLDBIsDriverAvailable(databasetype);
    }
}

} // namespace kl
