#pragma once
// Answers about the database servers around the program: usable drivers, MS SQL
// instances, the databases a server holds, acceptable database names, MySQL
// version, SQL mode and password expiry, missing primary keys, settings compression.

#include "kl_hook.h"
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kl {

class TKLADConnection;

// ---- drivers and MS SQL Server instances

// True when Qt Sql lists the driver of the server type (0..6) and can create it.
// Oracle (4) has no driver here; other codes answer false.
bool KLDBIsDriverAvailable(int databaseType);

// True when the registry value ParentInstance of HKEY_LOCAL_MACHINE
// "SOFTWARE\Microsoft\Microsoft SQL Server Local DB\Installed Versions\12.0"
// reads "MSSQL12E.LOCALDB".
bool KLDBIsLocalDB2014Installed();

// The network enumerator of MS SQL Server instances: the names of the sources it
// finds (SOURCES_TYPE 1, name not empty), or nothing when it is not available.
// None is installed here: the OLE DB enumerators do not exist on Linux.
using TKLMSSQLEnumerator = std::function<std::optional<QStringList>()>;
// Installs an enumerator (empty: none); returns the previous one.
TKLMSSQLEnumerator KLDBSetMSSQLEnumerator(TKLMSSQLEnumerator enumerator);
// The slot behind it.
THookSlot<TKLMSSQLEnumerator> &KLDBMSSQLEnumeratorHook();
// True when an enumerator is installed.
bool KLDBMSSQLEnumeratorAvailable();

// Appends the MS SQL Server instances: those of the network enumerator (after
// "(LOCALDB)\MSSQLLOCALDB" when that is installed), then those registered as
// installed on this computer (the registry's InstalledInstances), each once.
// Returns false when the network enumerator is not available (the registered
// instances are appended all the same). Never raises.
bool KLDBListMSSQLServers(QStringList &list);

// ---- databases of a server

// The catalog (database) names of the connected server: MS SQL, MySQL and
// PostgreSQL list their databases, SQLite its attached databases ("main" ...);
// MS Access, Firebird and Oracle have none. Failures reach the caller.
QStringList KLDBGetCatalogNames(TKLADConnection &connection);

// Fills the list (the connection dialog's combo box) with the databases of the
// MS SQL Server, "model", "tempdb" and "msdb" left out. A failed connect shows
// its message in the error box; the list stays empty. Never raises.
void KLDBFillMSSQLDatabaseList(QStringList &box, const QString &server, bool windowsLogin,
                               const QString &user, const QString &password);
// The same for a MySQL or MariaDB server, "information_schema" left out.
void KLDBFillMySQLDatabaseList(QStringList &box, const QString &server, const QString &user,
                               const QString &password, int port);
// The same for a PostgreSQL server: its databases except the templates and "postgres".
void KLDBFillPostgreSQLDatabaseList(QStringList &box, const QString &server, const QString &user,
                                    const QString &password, int port);

// True when the connected server holds a database of that name (letter case
// ignored); false when the connection is closed or the list cannot be read.
bool KLDBDatabaseExists(const QString &databaseName, TKLADConnection *connection);

// False for an empty name and for a name with "/", "\", ".", a blank, a double or
// a single quote; with the flag the reason is shown in an information box.
bool KLDBIsValidDatabaseName(const QString &databaseName, bool showMessage);

// ---- MySQL and MariaDB

// The version text as the server reports it, cleaned: each LF TAB pair becomes ";",
// the other LFs go; without `full` only the part before the first "-" stays.
QString KLDBCleanMySQLVersionText(const QString &serverText, bool full);
// The server's version ("select version()") cleaned as above; empty when the
// server answers nothing. A failure of the query reaches the caller.
QString KLDBGetMySQLVersion(TKLADConnection &connection, bool full);
// True when the connection's MySQL version (FMySQLVersion before the first "-")
// is at least `version`, compared by major, minor and third number.
bool KLDBMySQLVersionAtLeast(const QString &version, TKLADConnection *connection = nullptr);
// The server's global default password lifetime in days; -1 when it cannot be read.
int KLDBMySQLPasswordLifetime(TKLADConnection &connection);
// On a MySQL connection whose password lifetime is above 0: asks whether to
// switch expiry off and does so on Yes (headless: the default answer No).
void KLDBCheckMySQLPasswordLifetime(void *owner, TKLADConnection *connection = nullptr);
// The server's SQL mode; empty for other server types or on failure.
QString KLDBGetMySQLSqlMode(TKLADConnection &connection);
// True when the SQL mode contains "ONLY_FULL_GROUP_BY" (exact case).
bool KLDBMySQLOnlyFullGroupBy(TKLADConnection &connection);

// ---- checks of the main connection

// The support contact named in the missing-primary-key message (a setting).
QString KLDBSupportContact();
void KLDBSetSupportContact(const QString &contact);

// True when there is no main connection or all its expected tables have a
// primary key; otherwise shows the tables in the error box and answers false.
bool KLDBCheckPrimaryKeys();

// True when per-user settings are stored compressed: the main server type is not
// PostgreSQL, [General] "CompressSettings" of the program INI (default true) is
// true and the command-line switch "CompressSettings" is not "false".
bool KLDBCompressSettings();

} // namespace kl
