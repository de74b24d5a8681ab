/*
 * Creates databases on MS SQL Server, SQLite and Firebird, gives them their database users, and
 * sweeps SQLite files. A creation opens its own short-lived connection, connects to the new
 * database and hands it to KLDBApplyPatchLevels, whose answer becomes the result. KLDBCreateDBUser
 * checks the names, then picks the statement sequence for the server type. Statements holding a
 * password go through execSecret, the other user statements through exec. The generated passwords
 * are shared state: a mutex-guarded cache backed by the program INI. Exceptions caught in the
 * creation and user calls end as a message box and false.
 */
#include "dbcreate.h"

#include "dbexec.h"
#include "dbparams.h"
#include "dbserveradmin.h"
#include "guidtext.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kl_notifier.h"
#include "klfuncs_startup.h"
#include "patchdriver.h"
#include "scrambler.h"
#include "textformat.h"
#include "waitcursorscope.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>

#include <memory>

namespace kl {

namespace {

// Also the caption of both result boxes of KLDBCreateDBUser, whichever user is being created.
const QString kUserCaption = QStringLiteral("Zentralen SQL-Benutzer anlegen");
// The section and the key names locate stored passwords. If either is changed, the old entry is no
// longer found and a new password is generated, which does not match database users created
// earlier.
const QString kPasswordSection = QStringLiteral("Database");
// Fixed length, so a masked text does not tell how long the password is.
const QString kMasked = QStringLiteral("********");

// Guards the cache and also the whole read, generate and store sequence in passwordSetting.
QMutex g_passwordMutex;
QHash<QString, QString> g_passwords;   // kept for the run, also when the INI cannot be written

// A word of lower-case letters from the system's random source.
QString randomWord(int length)
{
    QString word;
    word.reserve(length);
    // The system generator is cryptographically secure, unlike a seeded one. bounded(26) yields 0
    // to 25, so 0 becomes "a" and 25 becomes "z".
    auto *rng = QRandomGenerator::system();
    for (int i = 0; i < length; ++i)
        word += QChar(u'a' + int(rng->bounded(26)));
    return word;
}

// The setting under the key: read (scrambled hex in the program INI), else
// generated once and stored. Never logged.
QString passwordSetting(const QString &key, int length)
{
    // Held until the value is in the cache. With a shorter lock two threads could both find the
    // setting missing and generate different passwords, one for the INI and another for a database
    // user.
    QMutexLocker lock(&g_passwordMutex);
    auto it = g_passwords.constFind(key);
    if (it != g_passwords.constEnd())
        return *it;
    QString value;
    try {
        const QString stored = KLReadProgramIni(kPasswordSection, key, QString()).toString();
        if (!stored.isEmpty())
            value = UnscrambleBytes(HexToText(stored), KLDBPasswordScrambleKey());
    } catch (const std::exception &) {
        // An entry that cannot be read or decoded counts as missing, so the next block generates a
        // new password and writes it over the old entry.
        value.clear();
    }
    // The length matters only here: a stored password of another length is returned as it is.
    if (value.isEmpty()) {
        value = randomWord(length);
        try {
            KLWriteProgramIni(kPasswordSection, key, TextToHex(ScrambleBytes(value, KLDBPasswordScrambleKey())));
        } catch (const std::exception &) {
            // kept for this run only
        }
    }
    // Inserted even if the write failed, so later calls in this run return the same password that
    // a user may already have been created with.
    g_passwords.insert(key, value);
    return value;
}

void showBox(const QString &caption, const QString &text, TMsgDlgType type = TMsgDlgType::mtError,
             const QString &icon = QString())
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = type;
    // Without an explicit icon, mtError gets the error icon and every other type the info icon.
    n.icon = icon.isEmpty() ? (type == TMsgDlgType::mtError ? QStringLiteral("icoError") : QStringLiteral("icoInfo"))
                            : icon;
    Notify(n);
}

bool askYesNo(const QString &caption, const QString &text, const QString &icon)
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = TMsgDlgType::mtConfirmation;
    n.icon = icon;
    n.buttons = {mrYes, mrNo};
    n.defaultResult = mrYes;
    // Only an explicit yes counts; any other result of the box is taken as no.
    return Notify(n) == mrYes;
}

// Exception carries its text as a QString, which is used directly. The what() bytes of other
// exceptions are decoded with the local 8-bit encoding.
QString createMessageOf(const std::exception &e)
{
    if (const auto *k = dynamic_cast<const Exception *>(&e))
        return k->message();
    return QString::fromLocal8Bit(e.what());
}

// SQL tracing off for the scope: statements holding a password are never logged.
struct NoTrace {
    // exchange reads the old setting and switches tracing off in one step. The destructor restores
    // that saved value rather than true, so an inner scope leaves tracing off until the outer one
    // ends, and a setting that was off stays off.
    bool saved = KLDBTraceSQL.exchange(false);
    ~NoTrace() { KLDBTraceSQL = saved; }
};

// Common start of the connections opened here. The caller owns the result, still unopened, and
// sets the parameters. The driver factory has to be in place before the connection opens, so it is
// assigned here.
std::unique_ptr<TKLADConnection> newConnection()
{
    auto connection = std::make_unique<TKLADConnection>();
    connection->SetName(QStringLiteral("adcCreate"));
    if (auto factory = KLDBCreateDriverFactoryForTests().get())
        connection->DriverFactoryForTests = std::move(factory);
    return connection;
}

// The frame of the file and Firebird databases: connect, then the driver.
bool connectAndPatch(void *owner, const QString &params)
{
    std::unique_ptr<TKLADConnection> connection;
    try {
        // Lives inside the try block, so it is destroyed before the handler runs and the error box
        // is not shown under this wait cursor. The connection is declared outside and still exists
        // in the handler.
        WaitCursorScope wait;
        connection = newConnection();
        // A refused connection returns false with no box from here; only exceptions reach the box
        // below.
        if (!KLDBConnect(params, connection.get()))
            return false;
        return KLDBApplyPatchLevels(connection.get(), {.owner = owner});
    } catch (const std::exception &e) {
        showBox(QStringLiteral("Fehler"), createMessageOf(e));
        return false;
    }
}

// Takes the path of the database file, not of the folder: for "/data/new/kl.sqlite" it makes
// "/data/new" with all missing parents. True also when the folder is already there.
bool createMissingFolder(const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    return QDir(folder).exists() || QDir().mkpath(folder);
}

// ---- statements that carry a password: never traced, never in a log list or box

// Runs the statement; on a database error shows the "Datenbankfehler" box (with
// the password masked) when asked. False after a database error.
bool execSecret(TKLADConnection *adc, const QString &sql, const QString &password, bool showError)
{
    // Must be set before the statement runs and stay until the function returns. Only
    // EDBEngineError is handled here; other exceptions pass on to the handler in KLDBCreateDBUser.
    NoTrace noTrace;
    try {
        KLDBExecSQLDirect(sql, adc);
        return true;
    } catch (const EDBEngineError &e) {
        if (showError) {
            QString message = e.message();
            QString text = sql;
            // The statement holds the password escaped; the message may echo either form.
            for (const QString &secret : {KLDBEscapeSqlLiteral(password), password}) {
                // Replacing an empty string would insert the mask between all characters of the
                // text. The escaped form comes first in the list for a reason: the password ab' is
                // written as ab'' in the statement, and masking the raw form first would leave a
                // stray quote behind.
                if (secret.isEmpty())
                    continue;
                message.replace(secret, kMasked);
                text.replace(secret, kMasked);
            }
            showBox(QStringLiteral("Datenbankfehler"), KLDBExecErrorBoxText(message, text));
        }
        return false;
    }
}

// For statements without a password only, since no masking or trace suppression happens here. With
// showError false a failure is merely returned, which the DROP statements below use.
bool exec(TKLADConnection *adc, const QString &sql, bool showError)
{
    return KLDBExecSQL(sql, showError, nullptr, adc);
}

// Works in two stages: a login at server level, then a user of that login inside the database. The
// names are put into the statements as they are, so the caller must have checked them with
// KLDBIsSafeIdentifier.
bool createMSSQLUser(TKLADConnection *adc, const QString &user, const QString &password, const QString &databaseName,
                     const TKLDBUserOptions &options)
{
    // The login is handled from master; the later USE switches the same connection to the target
    // database. A return in between leaves the connection in master.
    if (!exec(adc, QStringLiteral("USE [master]"), true))
        return false;
    QString version;
    try {
        auto q = KLDBOpenSQLAdc(adc, QStringLiteral("select @@version"), false);
        if (q && !q->Eof())
            version = q->FieldByName(QStringLiteral("column1")).AsString();
    } catch (const std::exception &) {
        version.clear();
    }
    // Removing the blanks makes the test independent of spacing: "Microsoft SQL Server  2000"
    // becomes "MicrosoftSQLServer2000" and matches. If the version could not be read, the text is
    // empty and the syntax of the newer servers is used.
    version.remove(QLatin1Char(' '));
    const bool sql2000 = version.contains(QLatin1String("SQLServer2000"));
    // The statements below fill all placeholders in a single arg call. Chained calls would also
    // replace a "%2" or "%3" that happens to occur in the password.
    const QString passwordLiteral = KLDBEscapeSqlLiteral(password);
    if (sql2000) {
        // Removes a login left from an earlier run. It fails when there is none, so the error is
        // neither shown nor checked.
        exec(adc, QStringLiteral("Exec SP_DropLogin '%1'").arg(user), false);
        if (!execSecret(adc,
                        QStringLiteral("Exec SP_AddLogin '%1','%2','%3'").arg(user, passwordLiteral, databaseName),
                        password, true))
            return false;
    } else {
        exec(adc, QStringLiteral("DROP LOGIN [%1]").arg(user), false);
        const bool created =
            options.windowsLogin
                ? exec(adc,
                       QStringLiteral("CREATE LOGIN [%1] FROM WINDOWS, DEFAULT_DATABASE=[%2]").arg(user, databaseName),
                       true)
                : execSecret(adc,
                             QStringLiteral("CREATE LOGIN [%1] WITH PASSWORD=N'%2', DEFAULT_DATABASE=[%3], "
                                            "CHECK_EXPIRATION=OFF, CHECK_POLICY=OFF")
                                 .arg(user, passwordLiteral, databaseName),
                             password, true);
        if (!created)
            return false;
    }
    // From here on the statements concern the database, and roles and grants apply to whichever
    // database is current. Without the switch they would change master.
    if (!exec(adc, QStringLiteral("USE [%1]").arg(databaseName), true))
        return false;
    // The schema goes first because SQL Server does not drop a user who still owns one. Both
    // statements fail harmlessly when nothing is left from an earlier run.
    exec(adc, QStringLiteral("DROP SCHEMA [%1]").arg(user), false);
    exec(adc, QStringLiteral("EXEC sp_dropuser '%1'").arg(user), false);
    if (!exec(adc, QStringLiteral("EXEC sp_adduser '%1','%1','db_owner'").arg(user), true))
        return false;
    // From here on a failed role or grant shows its box but does not change the result: once the
    // user exists, the function returns true.
    exec(adc, QStringLiteral("EXEC sp_addrolemember N'db_datareader', N'%1'").arg(user), true);
    exec(adc, QStringLiteral("EXEC sp_addrolemember N'db_datawriter', N'%1'").arg(user), true);
    if (options.mayChangeSchema)
        exec(adc, QStringLiteral("EXEC sp_addrolemember N'db_ddladmin', N'%1'").arg(user), true);
    // SQL Server 2000 stops here because it has no ALTER USER statement and no grants of single
    // rights on a whole database.
    if (sql2000) {
        if (options.mayChangeSchema)
            exec(adc, QStringLiteral("GRANT ALL TO [%1]").arg(user), true);
        return true;
    }
    // One statement per right, so a refused right does not take the others with it.
    for (const char *right : {"DELETE", "EXECUTE", "INSERT", "SELECT", "UPDATE", "REFERENCES"})
        exec(adc, QStringLiteral("GRANT %1 TO [%2]").arg(QLatin1String(right), user), true);
    if (options.mayChangeSchema) {
        exec(adc, QStringLiteral("GRANT ALTER TO [%1]").arg(user), true);
        exec(adc, QStringLiteral("GRANT ALL TO [%1]").arg(user), true);
    }
    // sp_adduser gives the user a schema of its own name as default. With dbo instead, unqualified
    // table names resolve to the tables in dbo.
    exec(adc, QStringLiteral("ALTER USER [%1] WITH DEFAULT_SCHEMA = dbo ").arg(user), true);
    return true;
}

// Tries to create the account in up to three ways, then grants the rights on all tables of the
// database. The update user gets the schema rights in an additional grant.
bool createMySQLUser(TKLADConnection *adc, void *owner, const QString &user, const QString &password,
                     const QString &databaseName, const TKLDBUserOptions &options)
{
    const QString passwordLiteral = KLDBEscapeSqlLiteral(password);
    // The second % is MySQL's wildcard for any host. arg() leaves it alone because no digit
    // follows it.
    const QString first = QStringLiteral("CREATE USER `%1`@`%` identified by '%2'").arg(user, passwordLiteral);
    // The first two attempts are silent. If the plain form and the one naming
    // mysql_native_password both fail, the plain form runs once more with its error box, so the
    // message shown belongs to the general statement.
    bool created = execSecret(adc, first, password, false);
    if (!created)
        created = execSecret(adc,
                             QStringLiteral("CREATE USER `%1`@`%` identified with mysql_native_password by '%2'")
                                 .arg(user, passwordLiteral),
                             password, false);
    if (!created)
        created = execSecret(adc, first, password, true);
    const QString grant =
        QStringLiteral("GRANT DELETE,EXECUTE,INSERT,SELECT,UPDATE ON `%1`.* TO `%2`@`%`").arg(databaseName, user);
    bool result = created && exec(adc, grant, true);
    // Also reached when no CREATE USER succeeded. For an account that already exists the grant can
    // still go through, and the result is then true.
    if (!result)
        result = exec(adc, grant, true);
    // Runs whatever the result so far, and its outcome does not enter the result.
    KLDBCheckMySQLPasswordLifetime(owner, adc);
    if (options.mayChangeSchema)
        result = result &&
                 exec(adc, QStringLiteral("GRANT ALTER,CREATE,DROP,INDEX ON `%1`.* TO `%2`@`%`").arg(databaseName, user),
                      true);
    return result;
}

// Unlike the MySQL sequence, a failed CREATE USER ends the work: no grant is tried without a newly
// created user.
bool createPostgreSQLUser(TKLADConnection *adc, const QString &user, const QString &password,
                          const QString &databaseName, const TKLDBUserOptions &options)
{
    bool result = execSecret(
        adc, QStringLiteral("CREATE USER \"%1\" WITH PASSWORD '%2' ").arg(user, KLDBEscapeSqlLiteral(password)),
        password, true);
    const QString grant = QStringLiteral("GRANT ALL PRIVILEGES ON DATABASE \"%1\" TO \"%2\"").arg(databaseName, user);
    if (result)
        result = exec(adc, grant, true);
    if (result && options.mayChangeSchema)
        result = exec(adc, grant, true);
    return result;
}

} // namespace

KL_DEFINE_SLOT(KLDBCreateDriverFactoryForTests)

QString KLDBStandardUserPassword()
{
    return passwordSetting(QStringLiteral("StandardUserPassword"), 10);
}

// The length is that of a newly generated password. Each of the three passwords has its own key
// and so its own cache and INI entry.
QString KLDBUpdateUserPassword()
{
    return passwordSetting(QStringLiteral("UpdateUserPassword"), 16);
}

QString KLDBMariaDBRootPassword()
{
    return passwordSetting(QStringLiteral("MariaDBRootPassword"), 16);
}

// The names are inserted into SQL text, so the ranges are plain ASCII on purpose: a general letter
// test would also accept umlauts. "kl_2024" and "2024" pass; "kl-2024", "Käufer" and the empty
// name do not. Length is not limited.
bool KLDBIsSafeIdentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_'))
            return false;
    }
    return true;
}

// Shows its own box, so a caller only has to stop when it returns false.
bool KLDBCheckSafeDatabaseName(const QString &databaseName)
{
    if (KLDBIsSafeIdentifier(databaseName))
        return true;
    showBox(QStringLiteral("Fehler"),
            QStringLiteral("Der Name der Datenbank \"%1\" darf nur Buchstaben, Ziffern und \"_\" enthalten.")
                .arg(databaseName));
    return false;
}

// O'Brien becomes O''Brien. The surrounding quotes are not added; they belong to the statement
// template.
QString KLDBEscapeSqlLiteral(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return escaped;
}

// Runs in two connections on one object: first to master, to create the files and a system table,
// then to the new database, to build the schema. The database users are offered only after the
// schema is complete.
bool KLDBCreateMSSQLDatabase(void *owner, const QString &databaseName, const QString &dataFolder,
                             const TKLMSSQLLogin &login)
{
    const QString &password = login.password;
    // Both connections differ only in the database name, so they are certain to use the same
    // login, encryption and protocol. The lambda refers to login and must not outlive this call.
    const auto paramsFor = [&login](const QString &database) {
        return KLDBParamsMSSQL(login.server, database, login.user, login.password, login.sqlLogin, login.encrypt,
                               login.mars, login.protocol, QString(), false, login.odbcDriver, QString());
    };
    if (!KLDBCheckSafeDatabaseName(databaseName))
        return false;
    bool result = false;
    std::unique_ptr<TKLADConnection> connection;
    try {
        WaitCursorScope wait;
        // The server process opens the files, so this helps only where the server sees the same
        // path. The result is not checked; an unusable folder shows up as an error of CREATE
        // DATABASE.
        QDir().mkpath(dataFolder);
        connection = newConnection();
        // The new database does not exist yet, so the connection needs one that does.
        connection->SetParams(paramsFor(QStringLiteral("master")));
        connection->SetCheckCreateRightsAfterConnect(false);
        connection->Open();
        const QString &n = databaseName;
        const QString folder = KLDBEscapeSqlLiteral(dataFolder);
        // With the name "shop" and the folder "D:\data" the files are "D:\data\shop_Data.MDF" and
        // "D:\data\shop_Log.LDF". The name is already checked; the folder is free text and
        // therefore escaped.
        KLDBExecSQLDirect(QStringLiteral("CREATE DATABASE [%1] ON  PRIMARY \r\n ( NAME = N'%1_Data', FILENAME = "
                                         "N'%2\\%1_Data.MDF' , SIZE = 5120KB , MAXSIZE = UNLIMITED, FILEGROWTH = "
                                         "10%)\r\n LOG ON \r\n ( NAME = N'%1_Log', FILENAME = N'%2\\%1_Log.LDF' , "
                                         "SIZE = 1024KB , MAXSIZE = UNLIMITED, FILEGROWTH = 10%) COLLATE "
                                         "Latin1_General_CI_AS")
                              .arg(n, folder),
                          connection.get());
        KLDBExecSQLDirect(QStringLiteral("ALTER DATABASE [%1] SET RECOVERY SIMPLE").arg(n), connection.get());
        KLDBExecSQLDirect(QStringLiteral("ALTER DATABASE [%1] SET AUTO_SHRINK ON").arg(n), connection.get());
        KLDBExecSQLDirect(QStringLiteral("CREATE TABLE [%1].[dbo].[system]([Patchlevel] [int] NULL ) ON [PRIMARY] ").arg(n),
                          connection.get());
        // The single row with level 0 marks the database as having no patches applied, the
        // starting point for KLDBApplyPatchLevels.
        KLDBExecSQLDirect(QStringLiteral("insert into [%1].[dbo].[system] (patchlevel) values(0)").arg(n),
                          connection.get());
        // New parameters need a new connection, so the one to master is closed first. If the
        // second connect is refused, the result stays false without a box from here.
        connection->Close();
        if (KLDBConnect(paramsFor(n), connection.get()))
            result = KLDBApplyPatchLevels(connection.get(), {.owner = owner});
        // The answers and the results of KLDBCreateDBUser do not change the result: the database
        // counts as created even if both users are declined or fail.
        if (result) {
            // The passwords are settings of this installation: the questions name
            // the users only, never the password.
            if (askYesNo(kUserCaption,
                         QStringLiteral("Wollen Sie einen gemeinsamen Benutzer für die zentrale SQL-Server-Anmeldung "
                                        "anlegen? (empfohlen)\r\rName: \"kluser\""),
                         QStringLiteral("icoUserAdd")))
                KLDBCreateDBUser(connection.get(), owner, QString::fromUtf16(KLDBStandardUserName),
                                 KLDBStandardUserPassword(), n);
            if (askYesNo(QStringLiteral("Administrativen SQL-Benutzer anlegen"),
                         QStringLiteral("Wollen Sie einen SQL-Benutzer mit erhöhten Rechten für das Einspielen von "
                                        "Programm-Updates anlegen? (empfohlen)\r\rName: \"klupdate\""),
                         QStringLiteral("icoUserInfo")))
                KLDBCreateDBUser(connection.get(), owner, QString::fromUtf16(KLDBUpdateUserName),
                                 KLDBUpdateUserPassword(), n, {.mayChangeSchema = true});
        }
    } catch (const std::exception &e) {
        // A driver message may repeat the connection parameters, so the login's password is masked
        // before the box is shown. An empty password is left out for the reason given in
        // execSecret.
        QString message = createMessageOf(e);
        if (!password.isEmpty())
            message.replace(password, kMasked);
        showBox(QStringLiteral("Fehler"), message);
        result = false;
    }
    return result;
}

// The only lasting effect is that the folder of the file exists afterwards.
bool KLDBCreateMSAccessDatabase(void *owner, const QString &databaseFile, const QString &user, int fileFormatVersion,
                                const QString &password)
{
    Q_UNUSED(owner);
    Q_UNUSED(user);
    Q_UNUSED(fileFormatVersion);
    Q_UNUSED(password);
    createMissingFolder(databaseFile);
    showBox(QStringLiteral("Fehler"),
            QStringLiteral("MS Access-Datenbanken können auf diesem System nicht angelegt werden."));
    return false;
}

bool KLDBCreateSQLiteDatabase(void *owner, const QString &databaseFile, const QString &user, const QString &password)
{
    if (!createMissingFolder(databaseFile)) {
        showBox(QStringLiteral("Fehler"),
                QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.").arg(QFileInfo(databaseFile).absolutePath()));
        return false;
    }
    // The parameters are built from a copy, so the caller's path stays unchanged.
    QString file = databaseFile;
    return connectAndPatch(owner, KLDBParamsSQLite(file, user, password, QString(), QString(), true));
}

// The path belongs to the Firebird server, so no local folder is prepared as it is for SQLite.
bool KLDBCreateFirebirdDatabase(void *owner, const QString &server, const QString &databaseFile, int port,
                                const QString &password, const QString &user)
{
    return connectAndPatch(owner, KLDBParamsFirebird(server, databaseFile, user, password, true, port, QString(),
                                                     QString(), false, true));
}

// Exceptions do not leave this function. A missing connection, an unsafe name or another server
// type runs no statement and shows just the general failure box; after a failed statement that box
// follows the one with the database error.
bool KLDBCreateDBUser(TKLADConnection *adc, void *owner, const QString &user, const QString &password,
                      const QString &databaseName, const TKLDBUserOptions &options)
{
    TKLADConnection *connection = KLDBConnectionOrMain(adc);
    bool result = false;
    // Names go into the statements as quoted identifiers: only plain names pass.
    if (connection && KLDBIsSafeIdentifier(user) && KLDBIsSafeIdentifier(databaseName)) {
        try {
            // The type comes from the connection itself, so the statements always suit the server
            // they run on.
            switch (connection->GetDatabasetype()) {
            case kldbtMSSQL:
                result = createMSSQLUser(connection, user, password, databaseName, options);
                break;
            case kldbtMySQL:
                result = createMySQLUser(connection, owner, user, password, databaseName, options);
                break;
            case kldbtPostgreSQL:
                result = createPostgreSQLUser(connection, user, password, databaseName, options);
                break;
            default:
                result = false;
                break;
            }
        } catch (const std::exception &e) {
            QString message = createMessageOf(e);
            if (!password.isEmpty())
                message.replace(password, kMasked);
            showBox(QStringLiteral("Datenbankfehler"), message);
            result = false;
        }
    }
    if (!result)
        showBox(kUserCaption, QStringLiteral("Es ist ein Fehler bei der Benutzererstellung aufgetreten."));
    else if (options.confirm)
        showBox(kUserCaption,
                QStringLiteral("Benutzer \"%1\" wurde für Datenbank \"%2\" angelegt.").arg(user, databaseName),
                TMsgDlgType::mtInformation, QStringLiteral("icoOK"));
    return result;
}

// Closes the main connection if it has this very file open, comparing without regard to case:
// "C:\Data\KL.mdb" matches "c:\data\kl.mdb". It is not reopened here, so the caller has to do
// that.
bool KLDBRepairCompactMSAccess(void *owner, const QString &databaseFile, const QString &destinationFile)
{
    Q_UNUSED(owner);
    Q_UNUSED(destinationFile);
    if (TKLADConnection *main = KLDBMainConnection()) {
        if (KLDBConnectionDatabaseFilename(main).toLower() == databaseFile.toLower())
            main->Close();
    }
    // A caller may have set a wait cursor; it is taken back before the box waits for the user.
    ResetWaitCursor();
    showBox(QStringLiteral("Fehler"),
            QStringLiteral("MS Access-Datenbanken können auf diesem System nicht repariert werden."));
    return false;
}

bool KLDBSweepSQLiteDatabase(void *owner, const QString &databaseFile)
{
    Q_UNUSED(owner);
    try {
        // Checked before connecting, so that a wrong path is reported with its name and no empty
        // database can appear in its place.
        if (!QFileInfo::exists(databaseFile))
            throw Exception(QStringLiteral("Datei \"%1\" nicht gefunden.").arg(databaseFile));
        auto connection = newConnection();
        QString file = databaseFile;
        connection->SetParams(KLDBParamsSQLite(file, QString(), QString(), QString(), QString(), false));
        connection->SetCheckCreateRightsAfterConnect(false);
        connection->Open();
        // VACUUM rewrites the whole file and cannot run inside a transaction, which the fresh
        // connection does not have. A lock held by another connection makes it fail, and that ends
        // in the error box.
        KLDBExecSQLDirect(QStringLiteral("VACUUM"), connection.get());
        connection->Close();
        return true;
    } catch (const std::exception &e) {
        ResetWaitCursor();
        showBox(QStringLiteral("Fehler"), createMessageOf(e));
        return false;
    }
}

// The single source of the version: "10.5.8" leads to the installer "mariadb-10.5.8-win32.msi" and
// the path "/additional/mariadb-10.5.8-win32.msi". A new version needs a change here only.
QString KLDBMariaDBVersion()
{
    return QStringLiteral("10.5.8");
}

QString KLDBMariaDBInstallerFileName()
{
    return QStringLiteral("mariadb-") + KLDBMariaDBVersion() + QStringLiteral("-win32.msi");
}

QString KLDBMariaDBDownloadPath()
{
    return QStringLiteral("/additional/") + KLDBMariaDBInstallerFileName();
}

// Judges by size alone: 5119 is refused, 5120 accepted, and a zero or negative size is refused
// too.
bool KLDBMariaDBDownloadAccepted(qint64 size)
{
    return size > 5119;
}

// Only shows the information box, whatever askFirst says. The constant false tells the caller that
// no server was installed.
bool KLDBInstallMariaDB(void *owner, bool askFirst)
{
    Q_UNUSED(owner);
    Q_UNUSED(askFirst);
    showBox(QStringLiteral("MariaDB-Installation"),
            QStringLiteral("Die Installation des MariaDB-Servers (v%1) ist nur unter Windows verfügbar. Bitte "
                           "installieren Sie den Server über die Paketverwaltung des Systems.")
                .arg(KLDBMariaDBVersion()),
            TMsgDlgType::mtInformation, QStringLiteral("icoUpdate"));
    return false;
}

} // namespace kl
