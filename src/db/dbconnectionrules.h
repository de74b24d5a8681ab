#pragma once
// The rules of the connection dialog without its widgets: the fields of the
// server pages with their defaults, reading a connection-parameter text into
// them and building it back, the enabled and colour states of the controls,
// the checks on confirmation, and the stored profile.

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// The fields of every server page of the connection dialog.
struct TKLDBConnectionPages {
    int databasetype = 0;   // the selected server type (0 MS Access ... 6 PostgreSQL)

    QString sqliteFile;
    QString sqliteUser;
    QString sqlitePassword;

    QString accessFile;
    QString accessUser = QStringLiteral("admin");
    QString accessPassword;
    int accessVersion = 1;   // 0 "< Standard >", 1 "MS-Access 2000", 2 "2003", 3 "2007"

    QString mssqlServer;
    QString mssqlDatabase = QStringLiteral("KL");
    bool mssqlSqlLogin = false;   // "SQL-Serveranmeldung verwenden" (else Windows security)
    QString mssqlUser = QStringLiteral("sa");
    QString mssqlPassword;
    bool mssqlEncrypt = false;
    bool mssqlMars = false;
    int mssqlProtocol = 0;       // 0 "< Standard >", 1 "TCP", 2 "Named Pipes"
    QString mssqlODBCDriver;     // empty: "< Auto >"

    QString mysqlServer = QStringLiteral("localhost");
    QString mysqlUser = QStringLiteral("root");
    QString mysqlPassword;
    QString mysqlPort = QStringLiteral("3306");
    QString mysqlDatabase = QStringLiteral("KL");
    bool mysqlKeepConnection = true;
    bool mysqlUTF8 = false;
    bool mysqlSSL = false;

    QString pgServer;
    QString pgUser = QStringLiteral("postgres");
    QString pgPassword;
    QString pgPort = QStringLiteral("5432");
    QString pgDatabase = QStringLiteral("KL");

    QString fbServer = QStringLiteral("localhost");
    QString fbDatabase = QStringLiteral("KL");
    bool fbSqlLogin = true;
    QString fbUser = QStringLiteral("sysdba");
    QString fbPassword;
    QString fbPort = QStringLiteral("3050");
    bool fbEmbedded = false;
};

// The page default port of a server type (3306, 5432, 3050; 0 for the others).
int KLDBDefaultPort(int databasetype);
// The port typed on a page: the number, or the default when it is not one.
int KLDBPagePort(const QString &text, int defaultPort);

// Fills the page of the text's server type from its lines and selects that type;
// false (and nothing changed) for Oracle and any driver without a page.
bool KLDBLoadConnectionPages(TKLDBConnectionPages &pages, const QString &params);

// The connection-parameter text of the selected page as "Ok" and "Verbinden"
// build it (ports that are not numbers become the default), with the title.
QString KLDBBuildPageParams(const TKLDBConnectionPages &pages, const QString &title);

// The text with the line "LoginTimeout=10" appended when it holds no "LoginTimeout".
QString KLDBAppendLoginTimeout(const QString &params);

// What "Ok" finds wrong before anything is written.
struct TKLDBConfirmProblem {
    bool refused = false;
    QString caption;
    QString text;
    QString icon;
};
// The check of "Ok" on the built text: a missing database (file) on MS Access,
// SQLite and PostgreSQL, or no server type at all.
TKLDBConfirmProblem KLDBCheckConfirmParams(const QString &params);

// Writes the confirmed text as profile n of the INI (through KLDBWriteProfile:
// password scrambled, [DBConfigSettings] "Active" 1, "Default" n with
// `makeDefault`); the file is left readable and writable by its owner only.
bool KLDBWriteDialogProfile(const QString &iniFile, const QString &params, int profile, bool makeDefault, bool mars,
                            const QString &title, const QString &description);

// ---- the states of the controls

struct TKLDBConnectionControls {
    int activePage = 0;          // the server type whose page is shown
    bool connectEnabled = false; // "Verbinden" of the active page
    bool compressEnabled = false;
    bool newDatabaseVisible = false;
    bool newDatabaseEnabled = false;
    bool addUserEnabled = false;
    bool addUserVisible = false;
    bool testEnabled = false;
    bool databaseNameValid = true;   // the database box of MS SQL, MySQL, PostgreSQL (red when false)
    bool titleMissing = false;       // required-field highlight of the title
    bool fileMissing = false;        // ... of the page's file edit (MS Access, SQLite)
    bool serverMissing = false;      // ... of the page's server (MS SQL, MySQL, PostgreSQL)
};

// The controls of the selected page. `fileExists` answers for the file edits;
// `checkPatchlevel` shows the new-database buttons; `connectionOpen` is the
// dialog connection's state.
TKLDBConnectionControls KLDBConnectionControls(const TKLDBConnectionPages &pages, const QString &title,
                                               bool checkPatchlevel, bool connectionOpen,
                                               const std::function<bool(const QString &)> &fileExists);

// True when a file name is acceptable for a new SQLite ("", ".sqlite", ".db" or
// no extension) or MS Access ("", ".mdb" or no extension) database.
bool KLDBNewFileNameAccepted(int databasetype, const QString &fileName);

// The SQLite file of a U3 or portable installation ("Database/kl.sqlite" in its
// data folder); empty for an ordinary installation.
QString KLDBPortableSQLiteFile();

// ---- server types offered

// The ODBC drivers for MS SQL Server installed here: the driver sections of
// unixODBC's odbcinst.ini (ODBCSYSINI, else /etc) whose name contains "SQL
// Server" (letter case ignored), in the file's order.
QStringList KLDBMSSQLODBCDrivers();
// Whether the dialog offers a server type: its Qt Sql driver can be created;
// MS SQL Server also needs an ODBC driver of the list above; MS Access has none here.
bool KLDBConnectionTypeAvailable(int databasetype);

} // namespace kl
