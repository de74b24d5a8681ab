#pragma once
// Creation of new databases per server type, the two built-in database users
// "kluser" and "klupdate" with their rights, and the upkeep of file databases.

#include "kl_hook.h"
#include <QString>

#include <functional>

class QSqlDriver;

namespace kl {

class TKLADConnection;

// The built-in database users.
inline constexpr char16_t KLDBStandardUserName[] = u"kluser";
inline constexpr char16_t KLDBUpdateUserName[] = u"klupdate";

// ---- the built-in passwords (settings of this installation)

// The standard user's password: read from the program INI (section "Database",
// scrambled); generated at random (10 lower-case letters) and stored on first use.
QString KLDBStandardUserPassword();
// The update user's password (16 lower-case letters when generated).
QString KLDBUpdateUserPassword();
// The root password a MariaDB server installation would get (16 letters when generated).
QString KLDBMariaDBRootPassword();

// True when the name may reach CREATE LOGIN/USER/DATABASE and DROP DATABASE:
// one or more of A-Z, a-z, 0-9 and "_".
bool KLDBIsSafeIdentifier(const QString &name);
// KLDBIsSafeIdentifier for a new database's name; when it fails, the error box
// says which characters a name may hold.
bool KLDBCheckSafeDatabaseName(const QString &databaseName);
// The text as the inside of a single-quoted SQL literal (quotes doubled).
QString KLDBEscapeSqlLiteral(const QString &text);

// ---- creation (each then runs the patch-level driver on the new database)

// How the creation reaches an MS SQL Server (the connection parameters of KLDBParamsMSSQL).
struct TKLMSSQLLogin {
    QString server;
    QString user;
    QString password;
    bool sqlLogin = true;   // a SQL Server login (false: the Windows account)
    bool encrypt = false;   // encrypted connection
    bool mars = false;      // multiple active result sets
    int protocol = 0;       // 0 none, 1 TCP, 2 named pipes
    QString odbcDriver;     // the ODBC driver's name; empty: the default one
};

// MS SQL Server: creates the database with its files in the data folder through
// "master", builds the schema, and offers the two database users. False after
// showing the failure (an unsafe database name is refused before anything runs).
bool KLDBCreateMSSQLDatabase(void *owner, const QString &databaseName, const QString &dataFolder,
                             const TKLMSSQLLogin &login);
// MS Access file through the MS Access service (none on this platform: the
// error box and false).
bool KLDBCreateMSAccessDatabase(void *owner, const QString &databaseFile, const QString &user, int fileFormatVersion,
                                const QString &password);
// SQLite file (connecting creates it; its folder is created when missing).
bool KLDBCreateSQLiteDatabase(void *owner, const QString &databaseFile, const QString &user = QString(),
                              const QString &password = QString());
// Firebird database in open-or-create mode.
bool KLDBCreateFirebirdDatabase(void *owner, const QString &server, const QString &databaseFile, int port,
                                const QString &password, const QString &user);

// How KLDBCreateDBUser creates a database user; the defaults make the standard
// user with a password login and no report of success.
struct TKLDBUserOptions {
    bool windowsLogin = false;      // MS SQL: a Windows login instead of one with a password
    bool confirm = false;           // report success in a message box
    bool mayChangeSchema = false;   // the update user's rights: also create, change and drop tables
};

// Creates the database user with its rights on the connection's server (MS SQL,
// MySQL/MariaDB, PostgreSQL; others: false). A failure shows "Es ist ein Fehler
// bei der Benutzererstellung aufgetreten."; with `confirm` success is reported.
// The password is never logged or shown.
bool KLDBCreateDBUser(TKLADConnection *adc, void *owner, const QString &user, const QString &password,
                      const QString &databaseName, const TKLDBUserOptions &options = {});

// ---- file databases

// Repairs and compacts an MS Access file (none on this platform: the error box and false).
bool KLDBRepairCompactMSAccess(void *owner, const QString &databaseFile, const QString &destinationFile = QString());
// Sweeps a SQLite file (unused pages given back); false after the error box.
bool KLDBSweepSQLiteDatabase(void *owner, const QString &databaseFile);

// ---- the MariaDB server assistant

// Server version, installer file name and download path of the assistant.
QString KLDBMariaDBVersion();
QString KLDBMariaDBInstallerFileName();
QString KLDBMariaDBDownloadPath();
// True when a downloaded installer of that size counts as complete (more than 5119 bytes).
bool KLDBMariaDBDownloadAccepted(qint64 size);
// Downloading and installing a database server is a Windows installer step: on
// this platform it shows that it is not available and answers false.
bool KLDBInstallMariaDB(void *owner, bool askFirst);

// Test seam, empty in the program: when set, the connections the creation
// procedures open take their Qt Sql driver from it.
TTestHookSlot<std::function<QSqlDriver *(int databasetype)>> &KLDBCreateDriverFactoryForTests();

} // namespace kl
