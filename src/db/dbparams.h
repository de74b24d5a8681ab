#pragma once
// Server types and connection-parameter texts: the builders per server type, the
// profiles and older sections of the program INI they are read from and written to.

#include "kl_hook.h"
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

namespace kl {

class TKLADConnection;

// ---- server type codes (one byte; also the key of the SQL dialect)

inline constexpr int kldbtMSAccess = 0;
inline constexpr int kldbtMSSQL = 1;
inline constexpr int kldbtMySQL = 2;
inline constexpr int kldbtSQLite = 3;
inline constexpr int kldbtOracle = 4;
inline constexpr int kldbtFirebird = 5;
inline constexpr int kldbtPostgreSQL = 6;
inline constexpr int kldbtUnknown = 255;

// ---- process-wide values (written at start-up or from the main thread)

// Switch "tracesql": every builder but Oracle's adds "MonitorBy=Remote".
extern std::atomic<bool> KLDBTraceSQL;
// Number of the profile KLDBGetConnectionParams took last; -1 before.
extern std::atomic<int> KLDBCurrentDBConfig;
// Server type code of the main connection; 255 until it has parameters.
extern std::atomic<int> KLDBMainDatabasetype;

// The MS SQL driver link shared by every MS SQL connection of the process: it
// exists after the database layer's start-up and carries one ODBC driver name.
void KLDBCreateMSSQLDriverLink();
void KLDBFreeMSSQLDriverLink();
bool KLDBMSSQLDriverLinkExists();
QString KLDBMSSQLDriverLinkODBCDriver();

// The fixed key of the password scrambling in profiles and older sections.
quint16 KLDBPasswordScrambleKey();

// ---- connection-parameter texts (lines "name=value", CR LF after each)

// The value of the first line whose name equals `name` (case ignored); empty when none.
QString KLDBParamValue(const QString &params, const QString &name);
// True when a line of that name exists.
bool KLDBParamExists(const QString &params, const QString &name);
// The text with the line of that name replaced, or appended when missing.
QString KLDBSetParamValue(const QString &params, const QString &name, const QString &value);
// The lines of the text (CR LF, LF or CR separated), as a string list reads them.
QStringList KLDBParamLines(const QString &params);
// The lines joined as a string list writes them: each followed by CR LF.
QString KLDBParamText(const QStringList &lines);

// Server type code of the text's "DriverID" (255 for anything unknown or empty).
int KLDBGetDatabasetypeOfParams(const QString &params);
// Caption of a server type code; "unknown" outside 0..6.
QString KLDBGetDatabasetypeCaption(int databaseType);
// The text's "DriverID" value.
QString KLDBParamsDriverID(const QString &params);
// The text's "LoginWorkplace" value, trimmed.
QString KLDBParamsLoginWorkplace(const QString &params);
// MS Access and SQLite: "Database"; MS SQL: "Server" + "\" + "Database"; others: empty.
QString KLDBParamsDatabaseFilename(const QString &params);

// ---- builders (each returns the parameter text)

// MS Access file; an empty text when a write-protected folder's copy is refused.
QString KLDBParamsMSAccess(QString &databaseFile, const QString &user, const QString &password,
                           const QString &title, const QString &workplace);
// SQLite file; the create flag opens with "CreateUTF16".
QString KLDBParamsSQLite(QString &databaseFile, const QString &user, const QString &password,
                         const QString &title, const QString &workplace, bool create);
// MS SQL Server; protocol 0 none, 1 TCP, 2 named pipes.
QString KLDBParamsMSSQL(const QString &server, const QString &database, const QString &user,
                        const QString &password, bool sqlLogin, bool encrypt, bool mars, int protocol,
                        const QString &title, bool dboSchema, const QString &odbcDriver,
                        const QString &workplace);
// MySQL or MariaDB.
QString KLDBParamsMySQL(const QString &server, const QString &database, const QString &user,
                        const QString &password, int port, bool keepConnection, bool useSSL, bool utf8,
                        const QString &title, const QString &vendorLib, const QString &workplace,
                        bool embedded, bool compress);
// Firebird; the SQL-login flag has no effect.
QString KLDBParamsFirebird(const QString &server, const QString &database, const QString &user,
                           const QString &password, bool sqlLogin, int port, const QString &title,
                           const QString &workplace, bool embedded, bool create);
// PostgreSQL.
QString KLDBParamsPostgreSQL(const QString &server, const QString &database, const QString &user,
                             const QString &password, int port, const QString &title,
                             const QString &workplace, bool utf8);
// Oracle.
QString KLDBParamsOracle(const QString &server, const QString &database, const QString &user,
                         const QString &password, const QString &title);

// ---- OLE DB connection strings of the report side

// Jet provider string; empty when the file does not exist.
QString KLDBJetConnectionString(const QString &fileName, const QString &user, const QString &password);
QString KLDBSQLOLEDBConnectionString(const QString &server, const QString &database, const QString &user,
                                     const QString &password, bool integratedSecurity);
QString KLDBMSDASQLConnectionString(const QString &server, const QString &database, const QString &user,
                                    const QString &password);

// ---- profiles

// Number of profiles of the INI (empty name: the program INI); 0 unless profiles are active.
int KLDBGetProfileCount(const QString &iniFile);
// Parameter text of profile n; empty when there is no such profile.
QString KLDBReadProfileParams(const QString &iniFile, int profile);
// Writes the text as profile n; false for an empty text or when writing fails.
bool KLDBWriteProfile(const QString &iniFile, const QString &params, int profile, bool makeDefault,
                      bool encode, bool mars, const QString &title, const QString &description);
// Title of profile n ("Title", decoded when the profile is encrypted); empty when none.
QString KLDBProfileTitle(const QString &iniFile, int profile);

// ---- the start-up path

// What the desktop's connection dialog answered.
enum class TKLDBDialogResult { NotShown, Confirmed, Cancelled };

// Why the connection dialog is asked for (the desktop decides its looks).
enum class TKLDBDialogReason { AfterMigration, AskProfile, CtrlKey, EmptyParams };

// The pieces of KLDBGetConnectionParams that need the desktop or the connection
// class. Unset members give the headless answers noted at each.
struct TKLDBConnectionParamsHooks {
    // The connection dialog on `params` (set on confirmation). Unset: not shown.
    std::function<TKLDBDialogResult(QString &params, int profile, const QString &iniFile,
                                     TKLDBDialogReason reason)> showDBConnectionConfig;
    // Ctrl alone held at start. Unset: false.
    std::function<bool()> isCtrlOnlyDown;
    // Ends the program. Unset: nothing.
    std::function<void()> terminateApplication;
    // The main connection exists. Unset: false (then the main-connection steps are skipped).
    std::function<bool()> mainExists;
    // The main connection is connected.
    std::function<bool()> mainConnected;
    // The main connection's parameter text.
    std::function<QString()> mainParams;
    // Close the main connection, take the text as its parameters and its driver name from "DriverID".
    std::function<void(const QString &params)> mainLoadParams;
    // After a confirmed dialog: load the text as above with "LoginTimeout" 10 and
    // keep-connection unless "KeepConnection" is "0", open; true when connected.
    std::function<bool(const QString &params)> mainOpen;
    // A MySQL client lost the connection while connecting: mark the main
    // connection lost and offer the reconnect; true when it is back. Unset: false.
    std::function<bool(const QString &message)> mainReconnect;
    // The missing-driver question of KLDBCheckMSSQLDriver with the driver library:
    // 0 download 32 bit, 1 download 64 bit, 2 go on anyway, 3 end. Unset: the
    // text goes to the notifier and the answer is 2.
    std::function<int(const QString &text)> askMissingDriver;
    // Address of the MS SQL driver download ("sqlncli.msi"), 32 or 64 bit. Unset: none.
    std::function<QString(bool bits64)> driverDownloadUrl;

    static constexpr const char *kSlotMemberNames[] = {
        "showDBConnectionConfig", "isCtrlOnlyDown", "terminateApplication", "mainExists",
        "mainConnected",          "mainParams",     "mainLoadParams",       "mainOpen",
        "mainReconnect",          "askMissingDriver", "driverDownloadUrl"};
};

// The hooks in force (process-wide; set them at start-up).
TKLDBConnectionParamsHooks KLDBConnectionParamsHooks();
// Installs hooks; returns the previous ones.
TKLDBConnectionParamsHooks KLDBSetConnectionParamsHooks(TKLDBConnectionParamsHooks hooks);
// The slot behind it.
THookSlot<TKLDBConnectionParamsHooks> &KLDBConnectionParamsHooksSlot();

// The connection-parameter text from the INI (empty: the program INI): U3 and
// portable files, the older sections (migrated once into profile 0) or the
// profile (negative: the default one). Loads it into the main connection while
// that is not connected. The demo, connect-main and status flags are not used.
QString KLDBGetConnectionParams(const QString &iniFile, bool demo, bool connectMain, bool status,
                                bool silent, bool noDialogWhenEmpty, bool ctrlDialog, int profile);

// The text of the connect-error box: the message and the parameters with hidden passwords.
QString KLDBConnectErrorText(const QString &message, const QString &params);

// The items of the profile selection of the program INI: each titled profile,
// marked " (Aktiv)" for `active` and " (Standard)" for the default one; the
// index to select goes to *selectedIndex (`active` when above 0, else the default).
QStringList KLDBProfileComboItems(int active, int *selectedIndex = nullptr);

// ---- connections (nullptr: the main connection, where the operation says so)

// Server type code of the connection's parameters; 255 without a connection.
int KLDBGetDatabasetype(const TKLADConnection *connection = nullptr);
// "DriverID" of the connection's parameters.
QString KLDBConnectionDriverID(const TKLADConnection *connection);
// Trimmed "LoginWorkplace" of the connection's parameters; empty without a connection.
QString KLDBConnectionLoginWorkplace(const TKLADConnection *connection);
// KLDBParamsDatabaseFilename of the connection's parameters.
QString KLDBConnectionDatabaseFilename(const TKLADConnection *connection);
// Connects the connection (nullptr: the main one) with the text, the program
// INI's time-outs and, when given, the user and password; with `checkKeys` the
// primary keys are checked. A failure shows the connect-error box. True when
// connected afterwards; false without a connection.
bool KLDBConnect(const QString &params, TKLADConnection *connection = nullptr, const QString &user = QString(),
                 const QString &password = QString(), bool checkKeys = false);
// True when the program may go on: no MS SQL main connection, the switch
// "nodrivercheck", a current driver, or the user's choice to go on anyway.
bool KLDBCheckMSSQLDriver();

} // namespace kl
