#pragma once
// The commands of the connection dialog without its widgets: testing a server,
// connecting the dialog's own connection, creating a new database with its
// database users, creating single users and compacting a database file. Each
// reports through the notifier as the dialog's message boxes do.

#include "dbconnectionrules.h"

#include <QString>

namespace kl {

class TKLADConnection;

// "Test" of the MS SQL, MySQL and PostgreSQL pages on a connection of its own:
// the result box with the server-rights line. A "/" in the server name becomes
// "\" (written back to the page). True when the server answered. The test
// connection's driver library goes to `driverLibrary` (empty when unknown).
bool KLDBTestServerPage(TKLDBConnectionPages &pages, void *owner = nullptr, QString *driverLibrary = nullptr);

// "Verbinden": connects the dialog's connection with the page's text, brings
// the database to the current level when `checkPatchlevel` is set (unless the
// program INI's [General] "DontApplyPatchlevels"), and shows the "Verbindung
// hergestellt" box with the rights line. True when the box was shown.
bool KLDBConnectPage(TKLADConnection &adc, const TKLDBConnectionPages &pages, const QString &title,
                     bool checkPatchlevel, void *owner = nullptr);

// "Neue Datenbank anlegen" of the selected page: SQLite (a name without
// extension is a folder holding "kl.sqlite"), MySQL and PostgreSQL (the name
// checked and whitelisted before any statement; the two database users offered,
// their passwords shown once), Firebird; MS Access has no creation here. Ends
// with "Verbinden" of the page. True when the new database is connected.
bool KLDBNewDatabaseFromPage(TKLADConnection &adc, TKLDBConnectionPages &pages, const QString &title,
                             void *owner = nullptr);

// "Benutzer anlegen", entry 1 (standard user), 2 (update user) or 3 (MS SQL
// Windows login), on the connected dialog connection. True when created.
bool KLDBAddUserFromPage(TKLADConnection &adc, const TKLDBConnectionPages &pages, int entry, void *owner = nullptr);

// "Komprimieren / Reparieren" of the SQLite (and MS Access) page.
bool KLDBCompressPageDatabase(TKLADConnection &adc, const TKLDBConnectionPages &pages, void *owner = nullptr);

// The text of the box after a created user set: the names with their
// generated passwords, to be noted by the administrator (never logged).
QString KLDBCreatedUsersText(const QString &databaseName, const QStringList &users, const QStringList &passwords);

// The address of a page of the online manual: the pages lie beside the
// manual's start page (KLManualURL). KLOpenManualPage opens it.
QString KLDBManualPageAddress(const QString &page);

} // namespace kl
