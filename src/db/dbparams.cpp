/*
 * Turns database settings into parameter texts, lists of "Name=Value" lines, and stores such texts
 * as numbered INI profiles. One builder per database kind writes the text; KLDBReadProfileParams
 * feeds the builders from a profile section and KLDBWriteProfile goes the other way.
 * KLDBGetConnectionParams is the start-up path that picks the source, and KLDBConnect puts a text
 * on a connection and opens it. Dialogs, program end and the main connection are reached through
 * hooks that may be unset. Shared state is three atomics, the hooks slot and the driver link,
 * which has its own mutex.
 */
#include "dbparams.h"

#include "cmdline.h"
#include "dbserveradmin.h"
#include "fileutil.h"
#include "guidtext.h"
#include "inivalues.h"
#include "internet.h"
#include "kl_exceptions.h"
#include "kl_hook.h"
#include "kl_inifile.h"
#include "kl_notifier.h"
#include "klfuncs_log.h"
#include "klfuncs_startup.h"
#include "klfuncs_text.h"
#include "kladconnection.h"
#include "tokens.h"
#include "waiting.h"
#include "scrambler.h"
#include "sysinfo.h"
#include "textformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <mutex>

namespace kl {

// Read while a text is built, so switching it later does not change texts that already exist.
std::atomic<bool> KLDBTraceSQL{false};
// Number of the profile in use; -1 until KLDBGetConnectionParams has taken a text from a profile.
std::atomic<int> KLDBCurrentDBConfig{-1};
// Type of the main connection, kept apart so that it can be read without touching the connection.
// Both KLDBGetConnectionParams and KLDBConnect set it.
std::atomic<int> KLDBMainDatabasetype{kldbtUnknown};

namespace {

// ---- the MS SQL driver link

struct TDriverLink {
    // Guards the two fields below; texts may be built on several threads.
    std::mutex mutex;
    bool exists = false;
    // ODBC driver name of the MS SQL text built last while the link existed; empty after a text
    // for the plain driver.
    QString odbcDriver;
};

TDriverLink &driverLink()
{
    // A local static is created on first use, and the language makes that creation safe between
    // threads, so no other static object can meet it unconstructed.
    static TDriverLink link;
    return link;
}

// ---- texts and files

const QString kCRLF = QStringLiteral("\r\n");

QString sectionOf(int profile)
{
    // Profiles are numbered from 0, so the first section is "DBConfig0".
    return QStringLiteral("DBConfig%1").arg(profile);
}

QString joinPath(const QString &folder, const QString &relative)
{
    // An unknown folder must not turn into a path at the root; the empty result is skipped by
    // firstExisting and fails the callers' file tests.
    if (folder.isEmpty())
        return QString();
    QString f = folder;
    // Trailing separators of both kinds go before one is added: "C:\Daten\" with "kl.mdb" becomes
    // "C:\Daten/kl.mdb". The size test keeps at least one character.
    while (f.size() > 1 && (f.endsWith(u'/') || f.endsWith(u'\\')))
        f.chop(1);
    return f + u'/' + relative;
}

QString programFolder()
{
    return QFileInfo(ProgramFilePath()).absolutePath();
}

QString firstExisting(const QStringList &candidates)
{
    // The order of the list is the priority. A folder with a matching name does not count, since
    // isFile is asked.
    for (const QString &c : candidates) {
        if (!c.isEmpty() && QFileInfo(c).isFile())
            return c;
    }
    return QString();
}

// The MySQL client library of the program folder, when one is there.
QString programFolderClientLibrary()
{
    // When several libraries lie in the folder the MariaDB one wins, then version 8, then 5.7.
    const QString folder = programFolder();
    return firstExisting({joinPath(folder, QStringLiteral("libmariadb.dll")),
                          joinPath(folder, QStringLiteral("libmysql8.dll")),
                          joinPath(folder, QStringLiteral("libmysql57.dll"))});
}

QString programIniVendorLib()
{
    // The entry is optional, so an unreadable INI counts as no entry and the builders carry on
    // with what else they have.
    try {
        return KLReadProgramIni(QStringLiteral("DBConfigSettings"), QStringLiteral("VendorLib"), QString()).toString();
    } catch (const std::exception &) {
        return QString();
    }
}

QString unscramblePassword(const QString &stored)
{
    // Undoes scramblePassword step by step in reverse: first the hex text, then the scrambling.
    // Both must use the same key, or stored passwords no longer read back.
    return UnscrambleBytes(HexToText(stored), KLDBPasswordScrambleKey());
}

QString scramblePassword(const QString &password)
{
    return TextToHex(ScrambleBytes(password, KLDBPasswordScrambleKey()));
}

bool isHexText(const QString &text)
{
    // Two digits make one byte, so an odd length cannot be hex. "4B4C" passes, "KL" fails on its
    // first letter, and an empty text passes.
    if (text.size() % 2 != 0)
        return false;
    for (QChar c : text) {
        // isxdigit is defined only for values of an unsigned char (and EOF). Characters from 128
        // up are replaced by 0, which is no hex digit, so "ü" is refused without an invalid call.
        if (!isxdigit(c.unicode() < 128 ? int(c.unicode()) : 0))
            return false;
    }
    return true;
}

// A value of an encrypted profile; a plain text (not hex) is taken as it is.
QString decoded(const QString &value, bool encrypted)
{
    return encrypted && isHexText(value) ? HexToText(value) : value;
}

// Builds the lines of one parameter text.
class TParamLines {
public:
    // Takes a finished line, for fixed settings such as "DriverID=PG".
    void add(const QString &line) { m_lines << line; }
    // Writes the line for an empty value too, giving "Name=". KLDBParamExists then finds the name,
    // unlike after addFilled.
    void add(const QString &name, const QString &value) { m_lines << name + u'=' + value; }
    // Only for a value that is not empty (titles, users, passwords, workplaces).
    void addFilled(const QString &name, const QString &value)
    {
        if (!value.isEmpty())
            add(name, value);
    }
    // "MonitorBy=Remote" while tracing and the workplace: the common last lines.
    void addCommonTail(const QString &workplace)
    {
        if (KLDBTraceSQL)
            add(QStringLiteral("MonitorBy=Remote"));
        // KLDBParamsLoginWorkplace reads this name back. An empty workplace leaves no line at all.
        addFilled(QStringLiteral("LoginWorkplace"), workplace);
    }
    QString text() const { return KLDBParamText(m_lines); }

private:
    // The order of adding is the order of the lines in the text.
    QStringList m_lines;
};

void showInfo(const QString &text, const QString &caption)
{
    TNotification n;
    n.caption = caption;
    n.text = text;
    n.type = TMsgDlgType::mtInformation;
    Notify(n);
}

// ---- hooks

} // namespace

// Stands between two unnamed namespaces, so what it defines belongs to kl itself.
// KLDBConnectionParamsHooks and KLDBSetConnectionParamsHooks give access to it.
KL_DEFINE_SLOT(KLDBConnectionParamsHooksSlot)

namespace {

void terminateApplication(const TKLDBConnectionParamsHooks &hooks)
{
    // Without the hook nothing happens, and with it the call may come back as well. Callers
    // therefore still have to return a sensible result of their own.
    if (hooks.terminateApplication)
        hooks.terminateApplication();
}

// The write-permission check of the file builders: false when the program is
// to end (the copy into the documents folder was refused).
bool checkWritePermission(QString &databaseFile)
{
    // A file that does not exist yet has nothing to copy, so it passes; that is also the case of a
    // database still to be created.
    if (databaseFile.isEmpty() || !QFileInfo(databaseFile).isFile())
        return true;
    // The folder is tested, not the file's own attributes. Databases of this kind need to put
    // files beside the database, for instance for locks.
    const QString folder = QFileInfo(databaseFile).absolutePath();
    if (!IsDirectoryReadOnly(folder))
        return true;
    const QString copyFolder = joinPath(GetMyDocumentsDir(), QStringLiteral("Vantrel"));
    TNotification n;
    n.caption = QStringLiteral("Keine Schreibrechte vorhanden");
    n.text = QStringLiteral("Sie haben KEINE Schreibrechte für die Datenbankdatei\r\n\r\n\"%1\"\r\n\r\n"
                            "Dies kommt i.d.R. durch eingeschränkte Benutzerrechte unter Windows Vista bzw. "
                            "Windows 7.\r\n\r\nWollen Sie stattdessen eine Kopie der Datenbank im Verzeichnis"
                            "\r\n\r\n\"%2\"\r\n\r\nanlegen und diese verwenden? (empfohlen)")
                 .arg(databaseFile, copyFolder);
    n.type = TMsgDlgType::mtWarning;
    n.buttons = {mrYes, mrNo};
    // Unattended, nothing is copied behind the user's back.
    n.defaultResult = mrNo;
    // A false answer makes the builder return an empty text. With the hook set the program is
    // asked to end as well.
    if (Notify(n) != mrYes) {
        terminateApplication(KLDBConnectionParamsHooks());
        return false;
    }
    QDir().mkpath(copyFolder);
    const QString copy = joinPath(copyFolder, QFileInfo(databaseFile).fileName());
    // An existing copy is used as it is and not overwritten, because it may hold data entered
    // since it was made.
    if (!QFileInfo::exists(copy))
        QFile::copy(databaseFile, copy);
    // The parameter is a reference: the builder goes on with the path of the copy and writes it
    // into its "Database" line. If there is no copy, the original path stays.
    if (QFileInfo::exists(copy))
        databaseFile = copy;
    return true;
}

// ---- the older sections

QString findAccessFile()
{
    const QString docs = GetMyDocumentsDir();
    const QString local = GetLocalAppDataDir();
    const QString roaming = GetAppDataDir();
    const QString prog = programFolder();
    // The documents folder comes first, so a copy made by checkWritePermission is found before the
    // write-protected original in the program folder. Where both names are listed for a folder,
    // "pt.mdb" goes before "kl.mdb".
    return firstExisting({
        joinPath(docs, QStringLiteral("Vantrel/pt.mdb")),
        joinPath(docs, QStringLiteral("Vantrel/kl.mdb")),
        joinPath(local, QStringLiteral("Vantrel/pt.mdb")),
        joinPath(local, QStringLiteral("Vantrel/kl.mdb")),
        joinPath(roaming, QStringLiteral("Vantrel/kl.mdb")),
        joinPath(prog, QStringLiteral("Datenbank/pt.mdb")),
        joinPath(prog, QStringLiteral("Datenbank/kl.mdb")),
        joinPath(prog, QStringLiteral("Database/kl.mdb")),
        joinPath(prog, QStringLiteral("pt.mdb")),
        joinPath(prog, QStringLiteral("kl.mdb")),
    });
}

QString findSQLiteFile()
{
    const QString prog = programFolder();
    // Same idea as for the Access file: the user's folders are searched before the program folder,
    // so a writable copy takes precedence.
    return firstExisting({
        joinPath(GetMyDocumentsDir(), QStringLiteral("Vantrel/kl.sqlite")),
        joinPath(GetLocalAppDataDir(), QStringLiteral("Vantrel/kl.sqlite")),
        joinPath(GetAppDataDir(), QStringLiteral("Vantrel/kl.sqlite")),
        joinPath(prog, QStringLiteral("Database/kl.sqlite")),
        joinPath(prog, QStringLiteral("kl.sqlite")),
    });
}

QString paramsFromOlderSections(const TIniFile &ini)
{
    const QString allgemein = QStringLiteral("Allgemein");
    const QString general = QStringLiteral("General");
    // The inner read is the default of the outer one: "General" wins, then "Allgemein", then 0.
    const int type = ini.ReadInteger(general, QStringLiteral("Databasetype"),
                                     ini.ReadInteger(allgemein, QStringLiteral("Databasetype"), 0));
    // Looks up the key "Database", then the German "Datenbank", and falls back to the file that
    // was searched for on disk.
    auto databaseFile = [&](const QString &searched) {
        return ini.ReadString(general, QStringLiteral("Database"),
                              ini.ReadString(allgemein, QStringLiteral("Datenbank"), searched));
    };
    auto str = [&](const char *section, const char *key, const QString &def) {
        return ini.ReadString(QLatin1String(section), QLatin1String(key), def);
    };
    auto flag = [&](const char *section, const char *key) {
        return ini.ReadBool(QLatin1String(section), QLatin1String(key), false);
    };
    // A missing password is read as an empty stored text and goes through the same decoding.
    auto password = [&](const char *section) { return unscramblePassword(str(section, "Password", QString())); };
    const QString computer = GetComputer();
    const QString kl = QStringLiteral("KL");

    switch (type) {
    case kldbtMSAccess: {
        // Not const, because the builder may replace the path with that of a writable copy. The
        // search has already run when the INI is asked, even if the INI names a file.
        QString file = databaseFile(findAccessFile());
        if (file.isEmpty())
            return QString();
        return KLDBParamsMSAccess(file, str("Access", "Username", QStringLiteral("Admin")), password("Access"),
                                  QStringLiteral("MS-Access"), QString());
    }
    case kldbtMSSQL:
        // The empty ODBC driver name makes the builder choose the plain "MSSQL" driver, whether or
        // not a driver link exists.
        return KLDBParamsMSSQL(str("SQL-Server", "servername", computer), str("SQL-Server", "databasename", kl),
                               str("SQL-Server", "Username", QStringLiteral("sa")), password("SQL-Server"),
                               flag("SQL-Server", "SecuritySQL"), flag("SQL-Server", "Encrypt"),
                               flag("SQL-Server", "MARS"),
                               ini.ReadInteger(QStringLiteral("SQL-Server"), QStringLiteral("Protocol"), 0),
                               QStringLiteral("MS-SQL"), false, QString(), QString());
    case kldbtMySQL: {
        const QString section = QStringLiteral("MySQL-Server");
        const bool utf8 = str("MySQL-Server", "CharacterSet", QString()).toUpper() == u"UTF8";
        // A missing key reads as -1 and counts as yes; only an explicit 0 switches the setting
        // off.
        const bool keep = ini.ReadInteger(section, QStringLiteral("KeepConnection"), -1) != 0;
        // The port is the default one, so the text gets no "Port" line.
        return KLDBParamsMySQL(str("MySQL-Server", "servername", computer), str("MySQL-Server", "databasename", kl),
                               str("MySQL-Server", "Username", QStringLiteral("kluser")), password("MySQL-Server"),
                               3306, keep, flag("MySQL-Server", "UseSSL"), utf8, QStringLiteral("MySQL"),
                               str("MySQL-Server", "VendorLib", programFolderClientLibrary()), QString(), false,
                               true);
    }
    case kldbtSQLite: {
        // Reads "General" alone; the German key is not consulted for SQLite.
        QString file = ini.ReadString(general, QStringLiteral("Database"), findSQLiteFile());
        if (file.isEmpty())
            return QString();
        return KLDBParamsSQLite(file, str("SQLite", "Username", QStringLiteral("Admin")), password("SQLite"),
                                QStringLiteral("SQLite"), QString(), false);
    }
    case kldbtOracle:
        return KLDBParamsOracle(str("Oracle", "servername", QString()), str("Oracle", "databasename", kl),
                                str("Oracle", "Username", QStringLiteral("system")), password("Oracle"),
                                QStringLiteral("Oracle"));
    case kldbtFirebird:
        return KLDBParamsFirebird(str("Firebird", "servername", computer), str("Firebird", "databasename", kl),
                                  str("Firebird", "Username", QStringLiteral("kluser")), password("Firebird"),
                                  flag("Firebird", "SecuritySQL"), 3050, QStringLiteral("Firebird"), QString(),
                                  false, false);
    case kldbtPostgreSQL:
        return KLDBParamsPostgreSQL(str("PostgreSQL", "servername", computer), str("PostgreSQL", "databasename", kl),
                                    str("PostgreSQL", "Username", QStringLiteral("kluser")), password("PostgreSQL"),
                                    5432, QStringLiteral("PostgreSQL"), QString(), true);
    default:
        // A type without a case gives an empty text. KLDBWriteProfile refuses that, so nothing is
        // migrated for it.
        return QString();
    }
}

// The desktop's connection dialog, or (headless) a note that it is not shown.
TKLDBDialogResult showConnectionDialog(const TKLDBConnectionParamsHooks &hooks, QString &params, int profile,
                                       const QString &iniFile, TKLDBDialogReason reason)
{
    // The dialog gets the text by reference and may change it. Without a dialog the text stays
    // untouched and NotShown tells the caller that nobody has answered.
    if (hooks.showDBConnectionConfig)
        return hooks.showDBConnectionConfig(params, profile, iniFile, reason);
    TNotification n;
    n.caption = QStringLiteral("Datenbankverbindung");
    n.text = QStringLiteral("Der Dialog für die Datenbankverbindung ist in diesem Programm nicht verfügbar (%1).")
                 .arg(iniFile);
    n.type = TMsgDlgType::mtInformation;
    Notify(n);
    return TKLDBDialogResult::NotShown;
}

QString resolvedIni(const QString &iniFile)
{
    // An explicit name wins over the two sources for the program INI. The result can still be
    // empty, which callers have to allow for.
    if (!iniFile.isEmpty())
        return iniFile;
    QString name = KLProgramIniFilename();
    if (name.isEmpty())
        name = KLGetProgramIniFilename();
    return name;
}

} // namespace

// ---- driver link and key

void KLDBCreateMSSQLDriverLink()
{
    TDriverLink &link = driverLink();
    std::lock_guard lock(link.mutex);
    // From now on KLDBParamsMSSQL may choose the ODBC driver, provided it is given a driver name.
    link.exists = true;
}

void KLDBFreeMSSQLDriverLink()
{
    TDriverLink &link = driverLink();
    std::lock_guard lock(link.mutex);
    link.exists = false;
    // Cleared together with the flag, so a link created later starts without the name of the old
    // one.
    link.odbcDriver.clear();
}

bool KLDBMSSQLDriverLinkExists()
{
    TDriverLink &link = driverLink();
    std::lock_guard lock(link.mutex);
    return link.exists;
}

QString KLDBMSSQLDriverLinkODBCDriver()
{
    TDriverLink &link = driverLink();
    std::lock_guard lock(link.mutex);
    // The copy is made while the lock is held; handing out a reference would let another thread
    // change the text under the reader.
    return link.odbcDriver;
}

quint16 KLDBPasswordScrambleKey()
{
    // Used for writing and for reading passwords. Changing it makes the passwords in existing INI
    // files unreadable.
    return kScrambleKeyDefault;
}

// ---- parameter texts

QStringList KLDBParamLines(const QString &params)
{
    // Splits at CRLF, a lone CR or a lone LF. For "A=1\r\nB=2" the CR at index 3 closes "A=1", the
    // LF is skipped, start becomes 5, and the rest "B=2" is added after the loop.
    QStringList lines;
    const qsizetype n = params.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = params.at(i);
        if (c == u'\r' || c == u'\n') {
            lines << params.mid(start, i - start);
            // Treats CRLF as one line end; otherwise an empty line would appear after each entry.
            if (c == u'\r' && i + 1 < n && params.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // A last line needs no line end. When the text does end with one, start equals n and no empty
    // entry is added.
    if (start < n)
        lines << params.mid(start);
    return lines;
}

QString KLDBParamText(const QStringList &lines)
{
    QString text;
    // The last line gets its CRLF too, so further lines can simply be appended. An empty list
    // gives an empty text.
    for (const QString &line : lines)
        text += line + kCRLF;
    return text;
}

namespace {

qsizetype indexOfName(const QStringList &lines, const QString &name)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const qsizetype eq = line.indexOf(u'=');
        // The name is what stands before the first "=", compared without case but including
        // blanks. Lines without "=" are passed over, and of several equal names the first one
        // counts.
        if (eq >= 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

QString KLDBParamValue(const QString &params, const QString &name)
{
    const QStringList lines = KLDBParamLines(params);
    const qsizetype i = indexOfName(lines, name);
    // Cuts at the first "=" only, so a value may contain more of them: "X=a=b" gives "a=b". A
    // missing name and an empty value look the same here; KLDBParamExists tells them apart.
    return i < 0 ? QString() : lines.at(i).mid(lines.at(i).indexOf(u'=') + 1);
}

bool KLDBParamExists(const QString &params, const QString &name)
{
    return indexOfName(KLDBParamLines(params), name) >= 0;
}

QString KLDBSetParamValue(const QString &params, const QString &name, const QString &value)
{
    // Works on a split copy and returns a new text, in which all line ends have become CRLF.
    QStringList lines = KLDBParamLines(params);
    const qsizetype i = indexOfName(lines, name);
    if (value.isEmpty()) {   // as a string list does: an empty value removes the line
        if (i >= 0)
            lines.removeAt(i);
    } else if (i >= 0) {
        // The line keeps its place but takes the caller's spelling of the name: setting "port" to
        // 3307 turns "Port=3306" into "port=3307".
        lines[i] = name + u'=' + value;
    } else {
        lines << name + u'=' + value;
    }
    return KLDBParamText(lines);
}

int KLDBGetDatabasetypeOfParams(const QString &params)
{
    const QString driver = KLDBParamsDriverID(params);
    // Compares whole IDs without case. A text without "DriverID" gives an empty driver, matches
    // nothing and ends as kldbtUnknown.
    auto is = [&](const char *id) { return driver.compare(QLatin1String(id), Qt::CaseInsensitive) == 0; };
    if (is("MSAcc"))
        return kldbtMSAccess;
    // Both IDs come from KLDBParamsMSSQL and mean the same database type; they differ only in the
    // driver used.
    if (is("MSSQL") || is("MSSQLODBC"))
        return kldbtMSSQL;
    if (is("MySQL"))
        return kldbtMySQL;
    if (is("SQLite"))
        return kldbtSQLite;
    if (is("Oracle"))
        return kldbtOracle;
    if (is("FB"))
        return kldbtFirebird;
    if (is("PG"))
        return kldbtPostgreSQL;
    return kldbtUnknown;
}

QString KLDBGetDatabasetypeCaption(int databaseType)
{
    switch (databaseType) {
    case kldbtMSAccess: return QStringLiteral("MS-Access");
    case kldbtMSSQL: return QStringLiteral("MS-SQL");
    case kldbtMySQL: return QStringLiteral("MySQL");
    case kldbtSQLite: return QStringLiteral("SQLite");
    case kldbtOracle: return QStringLiteral("Oracle");
    case kldbtFirebird: return QStringLiteral("Firebird");
    case kldbtPostgreSQL: return QStringLiteral("PostgreSQL");
    default: return QStringLiteral("unknown");
    }
}

QString KLDBParamsDriverID(const QString &params)
{
    return KLDBParamValue(params, QStringLiteral("DriverID"));
}

QString KLDBParamsLoginWorkplace(const QString &params)
{
    // Trimmed, so a workplace of blanks counts as none.
    return KLDBParamValue(params, QStringLiteral("LoginWorkplace")).trimmed();
}

QString KLDBParamsDatabaseFilename(const QString &params)
{
    // File databases give their path. MS SQL gives server and database joined, for example
    // "SRV1\KL", with any protocol prefix still on the server. The remaining types have no file
    // name here.
    switch (KLDBGetDatabasetypeOfParams(params)) {
    case kldbtMSAccess:
    case kldbtSQLite:
        return KLDBParamValue(params, QStringLiteral("Database"));
    case kldbtMSSQL:
        return KLDBParamValue(params, QStringLiteral("Server")) + u'\\'
               + KLDBParamValue(params, QStringLiteral("Database"));
    default:
        return QString();
    }
}

// ---- builders

QString KLDBParamsMSAccess(QString &databaseFile, const QString &user, const QString &password,
                           const QString &title, const QString &workplace)
{
    // Must come first, since it can change the path that is written below. An empty text tells the
    // caller that the user refused the copy.
    if (!checkWritePermission(databaseFile))
        return QString();
    TParamLines p;
    p.addFilled(QStringLiteral("ConnectionTitle"), title);
    p.add(QStringLiteral("DriverID=MSAcc"));
    // Without a path the line is left out altogether instead of standing there empty.
    p.addFilled(QStringLiteral("Database"), databaseFile);
    p.addFilled(QStringLiteral("User_Name"), user);
    p.addFilled(QStringLiteral("Password"), password);
    p.addCommonTail(workplace);
    return p.text();
}

QString KLDBParamsSQLite(QString &databaseFile, const QString &user, const QString &password,
                         const QString &title, const QString &workplace, bool create)
{
    // The same check as for Access: it may redirect the path to a copy, and a refusal ends in an
    // empty text.
    if (!checkWritePermission(databaseFile))
        return QString();
    TParamLines p;
    p.addFilled(QStringLiteral("ConnectionTitle"), title);
    p.add(QStringLiteral("DriverID=SQLite"));
    p.addFilled(QStringLiteral("Database"), databaseFile);
    p.addFilled(QStringLiteral("User_Name"), user);
    p.addFilled(QStringLiteral("Password"), password);
    // "create" decides whether the driver may make a new file; the profile and start-up paths pass
    // false and expect an existing one.
    p.add(QStringLiteral("OpenMode"), create ? QStringLiteral("CreateUTF16") : QStringLiteral("ReadWrite"));
    p.add(QStringLiteral("LockingMode=Normal"));
    p.add(QStringLiteral("Synchronous=Normal"));
    // The blank keeps the name from matching: the driver keeps its default
    // date-time storage, on which existing files rely.
    p.add(QStringLiteral("DateTimeFormat =Binary"));
    p.addCommonTail(workplace);
    return p.text();
}

QString KLDBParamsMSSQL(const QString &server, const QString &database, const QString &user,
                        const QString &password, bool sqlLogin, bool encrypt, bool mars, int protocol,
                        const QString &title, bool dboSchema, const QString &odbcDriver,
                        const QString &workplace)
{
    TParamLines p;
    p.addFilled(QStringLiteral("ConnectionTitle"), title);
    {
        // The block limits the lock to the choice of the driver, which reads and updates the
        // shared link. The rest of the text uses only parameters and needs no lock.
        TDriverLink &link = driverLink();
        std::lock_guard lock(link.mutex);
        // The ODBC driver needs both an existing link and a driver name. If either is missing, the
        // plain driver is used and the name is silently ignored.
        if (link.exists && !odbcDriver.isEmpty()) {
            p.add(QStringLiteral("DriverID=MSSQLODBC"));
            p.add(QStringLiteral("ODBCDriver"), odbcDriver);
            if (link.odbcDriver != odbcDriver)
                link.odbcDriver = odbcDriver;   // released and given the name
        } else {
            p.add(QStringLiteral("DriverID=MSSQL"));
            // The plain driver is in use now, so the link must not go on reporting an ODBC driver
            // name.
            if (link.exists && !link.odbcDriver.isEmpty())
                link.odbcDriver.clear();
        }
    }
    // Protocol 1 turns "SRV1" into "TCP:SRV1", 2 into "NP:SRV1", and other numbers add nothing.
    // KLDBWriteProfile stores the server with its prefix and without a protocol key, so reading it
    // back does not add the prefix twice.
    const QString prefix = protocol == 1 ? QStringLiteral("TCP:") : protocol == 2 ? QStringLiteral("NP:") : QString();
    p.add(QStringLiteral("Server"), prefix + server);
    p.add(QStringLiteral("Database"), database);
    p.add(QStringLiteral("MetaDefCatalog"), database);
    p.add(QStringLiteral("ApplicationName"), ProgramFilePath());
    if (dboSchema)
        p.add(QStringLiteral("MetaCurSchema=dbo"));
    p.add(encrypt ? QStringLiteral("Encrypt=Yes") : QStringLiteral("Encrypt=No"));
    p.add(QStringLiteral("ODBCAdvanced=TrustServerCertificate=Yes"));
    if (mars)
        p.add(QStringLiteral("MARS=Yes"));
    // Either a database login with user and password or the Windows login, never both.
    // KLDBWriteProfile recovers the choice from the "OSAuthent" line.
    if (sqlLogin) {
        p.addFilled(QStringLiteral("User_Name"), user);
        p.addFilled(QStringLiteral("Password"), password);
    } else {
        p.add(QStringLiteral("OSAuthent=Yes"));
    }
    p.add(QStringLiteral("KeepConnection=1"));
    p.addCommonTail(workplace);
    return p.text();
}

QString KLDBParamsMySQL(const QString &server, const QString &database, const QString &user,
                        const QString &password, int port, bool keepConnection, bool useSSL, bool utf8,
                        const QString &title, const QString &vendorLib, const QString &workplace,
                        bool embedded, bool compress)
{
    TParamLines p;
    p.addFilled(QStringLiteral("ConnectionTitle"), title);
    p.add(QStringLiteral("DriverID=MySQL"));
    p.add(QStringLiteral("Database"), database);
    // The embedded server runs inside the process: there is no host, port or login to name.
    if (!embedded) {
        p.add(QStringLiteral("Server"), server);
        // Only a port that differs from the default is written: 3307 gives "Port=3307", 3306 gives
        // no line.
        if (port != 3306)
            p.add(QStringLiteral("Port"), QString::number(port));
        p.addFilled(QStringLiteral("User_Name"), user);
        p.addFilled(QStringLiteral("Password"), password);
    }
    if (keepConnection)
        p.add(QStringLiteral("KeepConnection=1"));
    if (useSSL) {
        p.add(QStringLiteral("UseSSL=yes"));
        // The three certificate files have fixed names without a folder, so finding them is left
        // to the client library.
        p.add(QStringLiteral("SSL_ca=ca-cert.pem"));
        p.add(QStringLiteral("SSL_cert=client-cert.pem"));
        p.add(QStringLiteral("SSL_key=client-key.pem"));
    }
    if (compress)
        p.add(QStringLiteral("Compress=True"));
    if (utf8)
        p.add(QStringLiteral("CharacterSet=UTF8"));
    // The library is looked for in three places: the argument, then the entry in the program INI,
    // then the program folder. The first one that is not empty is taken.
    QString library = vendorLib;
    if (library.isEmpty())
        library = programIniVendorLib();
    if (library.isEmpty())
        library = programFolderClientLibrary();
    // If no library was found there is no line, and the driver's own search decides.
    p.addFilled(QStringLiteral("VendorLib"), library);
    p.addCommonTail(workplace);
    return p.text();
}

QString KLDBParamsFirebird(const QString &server, const QString &database, const QString &user,
                           const QString &password, bool, int port, const QString &title,
                           const QString &workplace, bool embedded, bool create)
{
    TParamLines p;
    p.addFilled(QStringLiteral("ConnectionTitle"), title);
    p.add(QStringLiteral("DriverID=FB"));
    p.add(QStringLiteral("Database"), database);
    // As with MySQL, embedded use drops server, port and login. The unnamed parameter has no
    // influence on the text.
    if (!embedded) {
        p.add(QStringLiteral("Server"), server);
        if (port != 3050)
            p.add(QStringLiteral("Port"), QString::number(port));
        p.addFilled(QStringLiteral("User_Name"), user);
        p.addFilled(QStringLiteral("Password"), password);
    }
    p.add(QStringLiteral("Protocol=Local"));
    if (create)
        p.add(QStringLiteral("OpenMode=OpenOrCreate"));
    p.add(QStringLiteral("CharacterSet=UTF8"));
    p.add(QStringLiteral("ApplicationName=Vantrel"));
    p.addCommonTail(workplace);
    return p.text();
}

QString KLDBParamsPostgreSQL(const QString &server, const QString &database, const QString &user,
                             const QString &password, int port, const QString &title,
                             const QString &workplace, bool utf8)
{
    TParamLines p;
    p.addFilled(QStringLiteral("ConnectionTitle"), title);
    p.add(QStringLiteral("DriverID=PG"));
    p.add(QStringLiteral("Server"), server);
    p.add(QStringLiteral("Database"), database);
    // 5432 is the PostgreSQL default and is left out, as in the other builders.
    if (port != 5432)
        p.add(QStringLiteral("Port"), QString::number(port));
    p.addFilled(QStringLiteral("User_Name"), user);
    p.addFilled(QStringLiteral("Password"), password);
    if (utf8)
        p.add(QStringLiteral("CharacterSet=UTF8"));
    p.add(QStringLiteral("ApplicationName=Vantrel"));
    p.addCommonTail(workplace);
    // Taken from the program INI alone; unlike for MySQL, the program folder is not searched. The
    // line follows the common tail, which does no harm because lines are found by name.
    p.addFilled(QStringLiteral("VendorLib"), programIniVendorLib());
    return p.text();
}

QString KLDBParamsOracle(const QString &server, const QString &database, const QString &user,
                         const QString &password, const QString &title)
{
    // This builder adds no common tail, so neither the trace line nor a workplace appears in an
    // Oracle text.
    TParamLines p;
    p.addFilled(QStringLiteral("ConnectionTitle"), title);
    p.add(QStringLiteral("DriverID=Oracle"));
    p.add(QStringLiteral("Server"), server);
    p.add(QStringLiteral("Database"), database);
    p.addFilled(QStringLiteral("User_Name"), user);
    p.addFilled(QStringLiteral("Password"), password);
    return p.text();
}

// ---- OLE DB strings

QString KLDBJetConnectionString(const QString &fileName, const QString &user, const QString &password)
{
    // The provider opens an existing file, so without one there is no usable string and the result
    // is empty.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return QString();
    QString s = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;").arg(fileName);
    if (!user.isEmpty())
        s += QStringLiteral("User ID=") + user + u';';
    // Prepared once because the two variants below put it in different places: at the end of the
    // short string, in the middle of the long one.
    const QString passwordPart = password.isEmpty() ? QString() : QStringLiteral("Jet OLEDB:Password=") + password + u';';
    // Newer Windows gets the short form and leaves the other Jet settings at the provider's
    // defaults; older Windows gets them spelled out.
    if (IsVistaOrLater())
        return s + QStringLiteral("Persist Security Info=false;") + passwordPart;
    s += QStringLiteral("Mode=Share Deny None;Extended Properties=\"\";");
    s += QStringLiteral("Persist Security Info=false;");
    s += QStringLiteral("Jet OLEDB:System database=\"\";");
    s += QStringLiteral("Jet OLEDB:Registry Path=\"\";");
    s += QStringLiteral("Jet OLEDB:Engine Type=5;");
    s += QStringLiteral("Jet OLEDB:Database Locking Mode=1;");
    s += QStringLiteral("Jet OLEDB:Global Partial Bulk Ops=2;");
    s += QStringLiteral("Jet OLEDB:Global Bulk Transactions=1;");
    s += QStringLiteral("Jet OLEDB:New Database Password=\"\";");
    s += passwordPart;
    s += QStringLiteral("Jet OLEDB:Create System Database=False;");
    s += QStringLiteral("Jet OLEDB:Encrypt Database=False;");
    s += QStringLiteral("Jet OLEDB:Don't Copy Locale on Compact=False;");
    s += QStringLiteral("Jet OLEDB:Compact Without Replica Repair=False;");
    s += QStringLiteral("Jet OLEDB:SFP=False");
    return s;
}

QString KLDBSQLOLEDBConnectionString(const QString &server, const QString &database, const QString &user,
                                     const QString &password, bool integratedSecurity)
{
    // With integrated security, server "SRV1" and database "KL" this yields
    // "Provider=SQLOLEDB.1;Persist Security Info=False;Integrated Security=SSPI;Initial
    // Catalog=KL;Data Source=SRV1". User and password are then ignored even if given.
    QString s = QStringLiteral("Provider=SQLOLEDB.1;");
    if (!integratedSecurity && !password.isEmpty())
        s += QStringLiteral("Password=") + password + u';';
    if (integratedSecurity)
        s += QStringLiteral("Persist Security Info=False;Integrated Security=SSPI;");
    else
        s += QStringLiteral("Persist Security Info=True;");
    if (!integratedSecurity && !user.isEmpty())
        s += QStringLiteral("User ID=") + user + u';';
    s += QStringLiteral("Initial Catalog=") + database + u';';
    s += QStringLiteral("Data Source=") + server;
    return s;
}

QString KLDBMSDASQLConnectionString(const QString &server, const QString &database, const QString &user,
                                    const QString &password)
{
    // MSDASQL is the OLE DB provider for ODBC, so "MySQLKL" names an ODBC data source that has to
    // be set up on the machine. Database and server are passed in addition.
    QString s = QStringLiteral("Provider=MSDASQL;Data Source=MySQLKL;");
    if (!user.isEmpty())
        s += QStringLiteral("User ID=") + user + u';';
    if (!password.isEmpty())
        s += QStringLiteral("Password=") + password + u';';
    s += QStringLiteral("Option=16386;");
    s += QStringLiteral("Database=") + database + u';';
    s += QStringLiteral("Server=") + server;
    return s;
}

// ---- profiles

int KLDBGetProfileCount(const QString &iniFile)
{
    const QString file = resolvedIni(iniFile);
    if (file.isEmpty())
        return 0;
    const TIniFile ini(ResolveFileNameNoCase(file));
    // While the switch is off no profile counts, even if sections exist. KLDBReadProfileParams
    // then refuses every number.
    if (!ini.ReadBool(QStringLiteral("DBConfigSettings"), QStringLiteral("Active"), false))
        return 0;
    int count = 0;
    // Counts without gaps: with DBConfig0, DBConfig1 and DBConfig3 the answer is 2, and the last
    // one stays out of reach until the gap is filled.
    for (int n = 0; ini.SectionExists(sectionOf(n)); ++n) {
        const QString section = sectionOf(n);
        // A section with neither title nor description also ends the count, and so hides all
        // sections after it.
        if (ini.ReadString(section, QStringLiteral("Title"), QString()).isEmpty()
            && ini.ReadString(section, QStringLiteral("Description"), QString()).isEmpty())
            break;
        ++count;
    }
    return count;
}

QString KLDBProfileTitle(const QString &iniFile, int profile)
{
    const QString file = resolvedIni(iniFile);
    // Unlike the count, this looks neither at the "Active" switch nor at gaps; a section that does
    // not exist simply has an empty title.
    if (file.isEmpty() || profile < 0)
        return QString();
    const TIniFile ini(ResolveFileNameNoCase(file));
    const QString section = sectionOf(profile);
    const bool encrypted = ini.ReadBool(section, QStringLiteral("Encrypted"), false);
    return decoded(ini.ReadString(section, QStringLiteral("Title"), QString()), encrypted);
}

QString KLDBReadProfileParams(const QString &iniFile, int profile)
{
    const QString file = resolvedIni(iniFile);
    // Valid numbers run from 0 to count - 1. A missing INI name needs no test of its own, because
    // its count is 0.
    if (profile < 0 || profile >= KLDBGetProfileCount(file))
        return QString();
    QString result;
    try {
        const TIniFile ini(ResolveFileNameNoCase(file));
        const QString section = sectionOf(profile);
        auto str = [&](const char *key, const QString &def = QString()) {
            return ini.ReadString(section, QLatin1String(key), def);
        };
        auto flag = [&](const char *key) { return ini.ReadBool(section, QLatin1String(key), false); };
        auto integer = [&](const char *key, int def) { return ini.ReadInteger(section, QLatin1String(key), def); };

        const int type = integer("Databasetype", 0);
        const bool encrypted = flag("Encrypted");
        const QString title = decoded(str("Title"), encrypted);
        const QString workplace = str("LoginWorkplace").trimmed();
        // Login name used when the section stores none; it depends on the type, which must
        // therefore be read first.
        QString defaultUser;
        switch (type) {
        case kldbtMSAccess:
        case kldbtSQLite: defaultUser = QStringLiteral("admin"); break;
        case kldbtMSSQL: defaultUser = QStringLiteral("sa"); break;
        case kldbtFirebird: defaultUser = QStringLiteral("sysdba"); break;
        default: defaultUser = QStringLiteral("kluser"); break;
        }
        const bool fileType = type == kldbtMSAccess || type == kldbtSQLite;
        // The default is plain text, so decoding is allowed only when the section really holds a
        // value. The database name below follows the same rule.
        const QString user = decoded(str("Username", defaultUser), encrypted && !str("Username").isEmpty());
        // Passwords have their own scrambling and do not depend on the "Encrypted" flag;
        // KLDBWriteProfile stores them the same way in both cases.
        const QString password = unscramblePassword(str("Password"));
        // A file database without an entry gets no path, while a server database gets the name
        // "KL". Not const, since the file builders may put in the path of a copy.
        QString database = decoded(str("Databasename", fileType ? QString() : QStringLiteral("KL")),
                                   encrypted && !str("Databasename").isEmpty());
        const QString server = decoded(str("Servername"), encrypted);
        const QString vendorLib = decoded(str("VendorLib"), encrypted);

        switch (type) {
        case kldbtMSAccess:
            result = KLDBParamsMSAccess(database, user, password, title, workplace);
            break;
        case kldbtMSSQL:
            result = KLDBParamsMSSQL(server, database, user, password, flag("SecuritySQL"), flag("Encrypt"),
                                     flag("Mars"), integer("Protocol", 0), title, false, str("ODBCDriver"),
                                     workplace);
            break;
        case kldbtMySQL:
            // The profile's own library wins, then the one in the program folder. The builder asks
            // the program INI only if both are empty.
            result = KLDBParamsMySQL(server, database, user, password, integer("Port", 3306),
                                     integer("KeepConnection", -1) != 0, flag("UseSSL"),
                                     str("Characterset").toUpper() == u"UTF8", title,
                                     vendorLib.isEmpty() ? programFolderClientLibrary() : vendorLib, workplace,
                                     false, true);
            break;
        case kldbtSQLite:
            result = KLDBParamsSQLite(database, user, password, title, workplace, false);
            break;
        case kldbtFirebird:
            result = KLDBParamsFirebird(server, database, user, password, flag("SecuritySQL"),
                                        integer("Port", 3050), title, workplace, flag("UseEmbedded"), false);
            break;
        case kldbtPostgreSQL:
            result = KLDBParamsPostgreSQL(server, database, user, password, integer("Port", 5432), title,
                                          workplace, true);
            break;
        default:   // Oracle and unknown types: no parameters from a profile
            break;
        }
        // The builders' texts end in CRLF, so this starts a line of its own; KLDBParamLines
        // accepts it without a line end. KLDBConnect can replace the 10 with the value from the
        // program INI.
        if (!result.contains(QStringLiteral("LoginTimeout")))
            result += QStringLiteral("LoginTimeout=10");
    } catch (const std::exception &e) {
        // The error goes no further than this box, and the caller receives the text that is still
        // empty.
        ShowErrorBox(QString::fromUtf8(e.what()));
    }
    return result;
}

bool KLDBWriteProfile(const QString &iniFile, const QString &params, int profile, bool makeDefault,
                      bool encode, bool mars, const QString &title, const QString &description)
{
    // Leaves the INI untouched. The migration relies on this when the older sections gave nothing.
    if (params.isEmpty())
        return false;
    const QString file = resolvedIni(iniFile);
    if (file.isEmpty() || profile < 0)
        return false;
    PushWaitCursor();
    // Its destructor takes the wait cursor back on each way out below, including the return from
    // the catch block.
    struct PopCursor {
        ~PopCursor() { PopWaitCursor(); }
    } popCursor;
    try {
        // On a first save the folder of the INI may not exist yet.
        QDir().mkpath(QFileInfo(file).absolutePath());
        TIniFile ini(ResolveFileNameNoCase(file));
        const QString allgemein = QStringLiteral("Allgemein");
        const QString general = QStringLiteral("General");
        // Keys of the older layout with a single database go, as the profile now holds these data.
        // The server sections with their logins are not touched.
        ini.DeleteKey(allgemein, QStringLiteral("Datenbank"));
        ini.DeleteKey(allgemein, QStringLiteral("ConnectionString"));
        ini.DeleteKey(general, QStringLiteral("Database"));
        ini.DeleteKey(general, QStringLiteral("ConnectionString"));
        ini.DeleteKey(general, QStringLiteral("Databasetype"));
        const QString section = sectionOf(profile);
        // Starting from an empty section keeps entries of a former database type from being mixed
        // with the new ones. It also removes "Ask", so the dialog is not requested again.
        ini.EraseSection(section);

        auto enc = [&](const QString &value) { return encode ? TextToHex(value) : value; };
        auto value = [&](const char *name) { return KLDBParamValue(params, QLatin1String(name)); };
        // Needed beside value(), which returns an empty text for a missing line too.
        auto has = [&](const char *name) { return KLDBParamExists(params, QLatin1String(name)); };
        // Accepts "yes" in any case and nothing else: "Encrypt=Yes" counts, "Encrypt=True" and a
        // missing line do not.
        auto isYes = [&](const char *name) { return value(name).compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0; };
        const int type = KLDBGetDatabasetypeOfParams(params);

        // A title is written in any case, because KLDBGetProfileCount stops at a section that has
        // neither title nor description.
        ini.WriteString(section, QStringLiteral("Title"),
                        enc(title.isEmpty() ? QStringLiteral("Standard Datenbank") : title));
        if (!description.isEmpty())
            ini.WriteString(section, QStringLiteral("Description"), enc(description));
        ini.WriteInteger(section, QStringLiteral("Databasetype"), type);
        // Without the key the reader takes the values as plain text, so it is needed only when
        // they were encoded.
        if (encode)
            ini.WriteBool(section, QStringLiteral("Encrypted"), true);
        if (mars)
            ini.WriteBool(section, QStringLiteral("MARS"), true);
        if (has("User_Name"))
            ini.WriteString(section, QStringLiteral("Username"), enc(value("User_Name")));
        // Scrambled and not passed through enc(), since the reader unscrambles passwords whatever
        // the "Encrypted" flag says.
        if (has("Password"))
            ini.WriteString(section, QStringLiteral("Password"), scramblePassword(value("Password")));
        // Oracle profiles carry no server or database: the reader builds nothing for them.
        if (type != kldbtOracle)
            ini.WriteString(section, QStringLiteral("Databasename"), enc(value("Database")));
        if (type == kldbtMSSQL || type == kldbtMySQL || type == kldbtFirebird || type == kldbtPostgreSQL)
            ini.WriteString(section, QStringLiteral("Servername"), enc(value("Server")));
        // The opposite of the Windows login: a text without "OSAuthent=Yes" is stored as a login
        // with user and password.
        if (type == kldbtMSSQL || type == kldbtFirebird)
            ini.WriteBool(section, QStringLiteral("SecuritySQL"), !isYes("OSAuthent"));
        if (type == kldbtMSSQL) {
            ini.WriteBool(section, QStringLiteral("Encrypt"), isYes("Encrypt"));
            // An empty name is stored as well and makes the builder choose the plain driver when
            // the profile is read.
            ini.WriteString(section, QStringLiteral("ODBCDriver"), value("ODBCDriver"));
        }
        // A text without "Port" uses the server's default port; the key then stays
        // absent and reads back as that default.
        if ((type == kldbtMySQL || type == kldbtFirebird || type == kldbtPostgreSQL) && has("Port"))
            ini.WriteString(section, QStringLiteral("Port"), value("Port"));
        if (type == kldbtMySQL) {
            ini.WriteBool(section, QStringLiteral("UseSSL"), isYes("UseSSL"));
            // Stored in capitals; the reader turns on UTF-8 only for the value "UTF8".
            if (has("CharacterSet"))
                ini.WriteString(section, QStringLiteral("Characterset"), value("CharacterSet").toUpper());
            else
                ini.DeleteKey(section, QStringLiteral("Characterset"));
            ini.WriteBool(section, QStringLiteral("KeepConnection"), value("KeepConnection") != u"0");
        }
        if (type == kldbtFirebird)
            ini.WriteBool(section, QStringLiteral("UseEmbedded"), isYes("UseEmbedded"));
        if (makeDefault)
            ini.WriteInteger(QStringLiteral("DBConfigSettings"), QStringLiteral("Default"), profile);
        // This switch makes KLDBGetConnectionParams use profiles instead of the older sections. It
        // comes last, so an exception further up does not switch to a profile that is only half
        // written.
        ini.WriteInteger(QStringLiteral("DBConfigSettings"), QStringLiteral("Active"), 1);
        return true;
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
        return false;
    }
}

// ---- hooks and the start-up path

TKLDBConnectionParamsHooks KLDBConnectionParamsHooks()
{
    return KLDBConnectionParamsHooksSlot().get();
}

TKLDBConnectionParamsHooks KLDBSetConnectionParamsHooks(TKLDBConnectionParamsHooks hooks)
{
    return KLDBConnectionParamsHooksSlot().set(std::move(hooks));
}

QString KLDBConnectErrorText(const QString &message, const QString &params)
{
    // The text ends up in boxes and in the log, so the password is hidden here. Both values go
    // into one arg call, which keeps a "%2" inside the message from being replaced.
    QString text = QStringLiteral("Meldung \"%1\"\r\n\r\nVerbindungsdaten:\r\n%2")
                       .arg(message, KLHideConnectionPassword(params));
    static const QString odbcGerman = QStringLiteral(
        "[FireDAC][Phys][ODBC][Microsoft][ODBC Driver Manager] Der Datenquellenname wurde nicht gefunden, und es "
        "wurde kein Standardtreiber angegeben");
    static const QString odbcEnglish = QStringLiteral(
        "[FireDAC][Phys][ODBC][Microsoft][ODBC Driver Manager] Data source name not found and no default driver "
        "specified.");
    // The whole message must equal one of the two texts; with anything added to it the hint is
    // left out. A 32-bit program does not get the hint, as it loads 32-bit drivers.
    if (!IsExe32Bit(ProgramFilePath()) && (message == odbcGerman || message == odbcEnglish))
        text += QStringLiteral("\r\n\r\nBitte stellen Sie sicher das die entsprechenden 64bit Treiber installiert sind.");
    return text;
}

QString KLDBGetConnectionParams(const QString &iniFile, bool, bool, bool, bool silent, bool noDialogWhenEmpty,
                                bool ctrlDialog, int profile)
{
    const QString ini = resolvedIni(iniFile);
    // One set of hooks serves the whole run, even if others are set meanwhile.
    const TKLDBConnectionParamsHooks hooks = KLDBConnectionParamsHooks();
    // A hook that is not set counts as "no main connection", and mainParams then gives an empty
    // text. This lets the code below run in programs without a main connection.
    auto mainExists = [&] { return hooks.mainExists && hooks.mainExists(); };
    auto mainParams = [&] { return mainExists() && hooks.mainParams ? hooks.mainParams() : QString(); };

    QString result;
    WriteLogIfEnabled(QStringLiteral("KLDBGetConnectionParams - %1").arg(QStringLiteral("START")), kllkOpen);
    try {
        if (KLU3Mode) {
            const TIniFile iniFileObj(ResolveFileNameNoCase(ini));
            const QString user = iniFileObj.ReadString(QStringLiteral("Access"), QStringLiteral("Username"),
                                                       QStringLiteral("Admin"));
            const QString password = unscramblePassword(
                iniFileObj.ReadString(QStringLiteral("Access"), QStringLiteral("Password"), QString()));
            // The data folder is searched before the folder on the device. If no file is found,
            // the result stays empty and the dialog rules below apply.
            QString file = firstExisting({joinPath(KLU3AppDataPath, QStringLiteral("Datenbank/pt.mdb")),
                                          joinPath(KLU3AppDataPath, QStringLiteral("Database/kl.mdb")),
                                          joinPath(KLU3DeviceExecPath, QStringLiteral("Datenbank/pt.mdb")),
                                          joinPath(KLU3DeviceExecPath, QStringLiteral("Database/kl.mdb"))});
            if (!file.isEmpty())
                result = KLDBParamsMSAccess(file, user, password, QStringLiteral("U3"), QString());
        } else if (KLPortableMode) {
            const TIniFile iniFileObj(ResolveFileNameNoCase(ini));
            const QString user = iniFileObj.ReadString(QStringLiteral("SQLite"), QStringLiteral("Username"),
                                                       QStringLiteral("Admin"));
            const QString password = unscramblePassword(
                iniFileObj.ReadString(QStringLiteral("SQLite"), QStringLiteral("Password"), QString()));
            QString file = joinPath(KLPortableDataPath, QStringLiteral("Database/kl.sqlite"));
            // The path is empty when the portable data folder is unknown, and the file must
            // already exist; it is not created here.
            if (!file.isEmpty() && QFileInfo(file).isFile())
                result = KLDBParamsSQLite(file, user, password, QStringLiteral("PortableApps"), QString(), false);
        } else {
            const TIniFile iniFileObj(ResolveFileNameNoCase(ini));
            const bool active = iniFileObj.ReadBool(QStringLiteral("DBConfigSettings"), QStringLiteral("Active"), false);
            // Migration needs an INI that really exists. On a first start without one the result
            // stays empty, and the dialog further down can take over.
            if (!active && !ini.isEmpty() && QFileInfo(ResolveFileNameNoCase(ini)).isFile()) {
                // The older per-server sections, migrated once into profile 0.
                result = paramsFromOlderSections(iniFileObj);
                // Writing profile 0 also sets "Active", so the next start takes the profile
                // branch. If writing fails, for instance for an empty text, the older sections are
                // tried again next time.
                if (KLDBWriteProfile(ini, result, 0, true, false, false, QString(), QString()))
                    showConnectionDialog(hooks, result, 0, ini, TKLDBDialogReason::AfterMigration);
            } else if (active) {
                // A negative number means the caller has no wish, so the stored default profile is
                // used, or 0 if there is none.
                if (profile < 0)
                    profile = iniFileObj.ReadInteger(QStringLiteral("DBConfigSettings"), QStringLiteral("Default"), 0);
                result = KLDBReadProfileParams(ini, profile);
                if (!result.isEmpty()) {
                    KLDBCurrentDBConfig = profile;
                    // A profile can ask to be shown to the user before its first use. The request
                    // is cleared only after a confirmation, so it survives a program without the
                    // dialog.
                    if (iniFileObj.ReadInteger(sectionOf(profile), QStringLiteral("Ask"), 0) == 1) {
                        switch (showConnectionDialog(hooks, result, profile, ini, TKLDBDialogReason::AskProfile)) {
                        case TKLDBDialogResult::Confirmed:
                            WriteIniValue(ini, sectionOf(profile), QStringLiteral("Ask"), TVariant(0));
                            break;
                        case TKLDBDialogResult::Cancelled:
                            terminateApplication(hooks);
                            return result;
                        case TKLDBDialogResult::NotShown:
                            break;   // headless: the request stays for a program with the dialog
                        }
                    }
                }
            }
        }

        // Only a main connection that is not open receives the text; exchanging the parameters of
        // an open one would make them disagree with its live link.
        if (mainExists() && !(hooks.mainConnected && hooks.mainConnected()) && hooks.mainLoadParams)
            hooks.mainLoadParams(result);

        const QStringList args = CommandLineArguments();
        // Only the first argument is examined, and it merely has to contain the switch. It
        // suppresses the dialog for an empty text.
        const bool createSwitch = !args.isEmpty() && args.first().contains(QStringLiteral("/create"));
        // The key is asked last, and only if the caller permits it and the program is in neither
        // U3 nor portable mode.
        const bool ctrlHeld = !KLU3Mode && !KLPortableMode && ctrlDialog && hooks.isCtrlOnlyDown
                              && hooks.isCtrlOnlyDown();
        // Ctrl opens the dialog even when a text was found. KLDBCreateConnection forbids both
        // reasons, so a connection made on a worker thread does not bring up this dialog.
        if (ctrlHeld || (result.isEmpty() && !createSwitch && !noDialogWhenEmpty)) {
            // Only a program with the dialog gives up the text it has for a new one.
            QString chosen;
            const TKLDBDialogResult answer = showConnectionDialog(
                hooks, chosen, 0, ini, ctrlHeld ? TKLDBDialogReason::CtrlKey : TKLDBDialogReason::EmptyParams);
            if (answer == TKLDBDialogResult::Confirmed) {
                result = chosen;
                // Saving is offered only after the main connection has opened with the new data,
                // so settings that do not work are not stored.
                if (hooks.mainOpen && hooks.mainOpen(result)) {
                    TNotification ask;
                    ask.caption = QStringLiteral("Datenbankverbindung geändert");
                    ask.text = QStringLiteral("Wollen Sie die Verbindungsdaten speichern?") + QStringLiteral("\r\r")
                               + QStringLiteral("(%1)").arg(ini);
                    ask.type = TMsgDlgType::mtConfirmation;
                    ask.buttons = {mrYes, mrNo};
                    ask.defaultResult = mrYes;
                    // Stores the parameters the main connection holds after opening, not the text
                    // from the dialog. If they cannot be saved, the program is asked to end.
                    if (Notify(ask) == mrYes
                        && !KLDBWriteProfile(ini, mainParams(), 0, true, false, false,
                                             QStringLiteral("Standard Datenbank"), QString())) {
                        terminateApplication(hooks);
                        return result;
                    }
                }
            } else if (answer == TKLDBDialogResult::Cancelled) {
                // After a cancel even a text found earlier is dropped, which matters when Ctrl
                // opened the dialog. NotShown, in contrast, leaves the text as it was.
                result.clear();
            }
        }
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        // The message is judged by the parameters of the main connection, because the opening that
        // can fail in this block is done by its hooks.
        const QString params = mainParams();
        WriteLogIfEnabled(QStringLiteral("EXCEPTION - %1").arg(KLDBConnectErrorText(message, params)));
        // MySQL reports this when the server accepts the link but does not start the handshake in
        // time. It is worth another try, so the reconnect hook gets a chance first.
        if (KLDBGetDatabasetypeOfParams(params) == kldbtMySQL
            && message.contains(QStringLiteral("waiting for initial communication packet"))) {
            if (!(hooks.mainReconnect && hooks.mainReconnect(message))) {
                // Closes the log entry opened at the start, because the exception skips the end of
                // the function. This is the one case that is raised even with "silent"; other
                // errors are logged and the function goes on.
                WriteLogIfEnabled(QStringLiteral("KLDBGetConnectionParams - %1").arg(QStringLiteral("END")), kllkClose);
                throw;
            }
        }
        if (!silent)
            showInfo(KLDBConnectErrorText(message, params), QStringLiteral("Fehler beim Verbinden zur Datenbank."));
    }
    const QString params = mainParams();
    // Without a main connection, or while it has no parameters, the type known so far is kept.
    if (mainExists() && !params.isEmpty())
        KLDBMainDatabasetype = KLDBGetDatabasetypeOfParams(params);
    WriteLogIfEnabled(QStringLiteral("KLDBGetConnectionParams - %1").arg(QStringLiteral("END")), kllkClose);
    return result;
}

// ---- profile selection

QStringList KLDBProfileComboItems(int active, int *selectedIndex)
{
    QStringList items;
    // Set before the early returns, so the caller sees -1 whenever the list comes back empty.
    if (selectedIndex)
        *selectedIndex = -1;
    const QString file = resolvedIni(QString());
    if (file.isEmpty())
        return items;
    const TIniFile ini(ResolveFileNameNoCase(file));
    const QString settings = QStringLiteral("DBConfigSettings");
    if (!ini.ReadBool(settings, QStringLiteral("Active"), false))
        return items;
    const int defaultProfile = ini.ReadInteger(settings, QStringLiteral("Default"), 0);
    // Walks the sections up to the first gap in the numbers and leaves out those without a title.
    for (int n = 0; ini.SectionExists(sectionOf(n)); ++n) {
        const QString title = KLDBProfileTitle(file, n);
        if (title.isEmpty())
            continue;
        QString item = title;
        // Both marks can meet on one entry, as in "Kasse (Aktiv) (Standard)".
        if (n == active)
            item += QStringLiteral(" (Aktiv)");
        if (n == defaultProfile)
            item += QStringLiteral(" (Standard)");
        items << item;
    }
    if (selectedIndex && !items.isEmpty())
        *selectedIndex = active > 0 ? active : defaultProfile;
    return items;
}

// ---- connections

int KLDBGetDatabasetype(const TKLADConnection *connection)
{
    // Null means the main connection. If that is missing too, the type is unknown.
    const TKLADConnection *c = connection ? connection : KLDBMainConnection();
    return c ? KLDBGetDatabasetypeOfParams(c->Params()) : kldbtUnknown;
}

QString KLDBConnectionDriverID(const TKLADConnection *connection)
{
    // Null gives an empty text here and in the two functions below; they do not fall back to the
    // main connection as KLDBGetDatabasetype does.
    return connection ? KLDBParamsDriverID(connection->Params()) : QString();
}

QString KLDBConnectionLoginWorkplace(const TKLADConnection *connection)
{
    return connection ? KLDBParamsLoginWorkplace(connection->Params()) : QString();
}

QString KLDBConnectionDatabaseFilename(const TKLADConnection *connection)
{
    return connection ? KLDBParamsDatabaseFilename(connection->Params()) : QString();
}

bool KLDBConnect(const QString &params, TKLADConnection *connection, const QString &user, const QString &password,
                 bool checkKeys)
{
    TKLADConnection *main = KLDBMainConnection();
    TKLADConnection *conn = connection ? connection : main;
    if (!conn)
        return false;
    // Holding Shift while connecting asks for the environment report, which is shown at the end of
    // this function.
    conn->SetShowEnvironmentReportWhenConnecting(IsShiftDown());
    PushWaitCursor();
    try {
        // Parameters belong to a closed connection, so the old link goes before the new text is
        // set.
        conn->Close();
        conn->SetParams(params);
        // Set after the text, so the program INI wins over a "LoginTimeout" that came with the
        // profile. The default is 10, and 0 or less leaves the text's own value.
        const int loginTimeout =
            KLReadProgramIni(QStringLiteral("Database"), QStringLiteral("LoginTimeOut"), TVariant(10)).toInt();
        if (loginTimeout > 0)
            conn->SetParamValue(QStringLiteral("LoginTimeout"), QString::number(loginTimeout));
        const int readWriteTimeout =
            KLReadProgramIni(QStringLiteral("Database"), QStringLiteral("ReadWriteTimeOut"), TVariant(0)).toInt();
        // One INI value serves for both directions. Its default of 0 writes no line and so leaves
        // the timeouts to the driver.
        if (readWriteTimeout > 0) {
            conn->SetParamValue(QStringLiteral("ReadTimeout"), QString::number(readWriteTimeout));
            conn->SetParamValue(QStringLiteral("WriteTimeout"), QString::number(readWriteTimeout));
        }
        // A given user replaces the login from the text, including the password, even when that is
        // empty. Without a user the password argument is ignored.
        if (!user.isEmpty()) {
            conn->SetUsername(user);
            conn->SetPassword(password);
        }
        // Recorded before opening, so the type is known during the connect and stays set if it
        // fails.
        if (conn == main)
            KLDBMainDatabasetype = conn->GetDatabasetype();
        conn->Open();
        if (checkKeys)
            KLDBCheckPrimaryKeys();
    } catch (const std::exception &e) {
        // A failure after the connect (the key check) leaves the connection as it is.
        if (!conn->Connected())
            showInfo(KLDBConnectErrorText(QString::fromUtf8(e.what()), conn->Params()),
                     QStringLiteral("Fehler beim Verbinden zur Datenbank."));
    }
    // Reached after success and after a caught error alike, since the catch block does not raise
    // again; this balances the push above.
    PopWaitCursor();
    if (conn->ShowEnvironmentReportWhenConnecting())
        conn->ShowEnvironmentReport(false);
    // Reports the state of the link and not whether an error occurred: a failed key check on an
    // open connection still gives true.
    return conn->Connected();
}

bool KLDBCheckMSSQLDriver()
{
    TKLADConnection *main = KLDBMainConnection();
    // Nothing to test without a main connection, with another database type, or when the check is
    // switched off on the command line.
    if (!main || main->GetDatabasetype() != kldbtMSSQL || HasSwitch(QStringLiteral("nodrivercheck")))
        return true;
    // Lowered once, because the names and patterns it is compared with are all in lower case.
    const QString library = main->DriverDLLname().toLower();
    // The Windows driver names, and Microsoft's and FreeTDS's ODBC drivers of this platform.
    // The old "sqlsrv32.dll" needs the server version, which is never known here.
    const bool accepted = MatchWildcard(library, QStringLiteral("msodbcsql??.dll"))
                          || library == u"sqlncli11.dll" || library == u"sqlncli10.dll" || library == u"sqlncli.dll"
                          || MatchWildcard(library, QStringLiteral("libmsodbcsql*"))
                          || MatchWildcard(library, QStringLiteral("libtdsodbc*"));
    if (accepted)
        return true;
    const QString text =
        QStringLiteral("Sie haben eine fehlende/veraltete Version der Microsoft SQL-Server Datenbanktreiber auf "
                       "Ihrem System.\r\n\r\nBenötigter Treiber: sqlncli.dll/sqlncli10.dll/sqlncli11.dll/"
                       "msodbcsqlxx.dll\r\n\r\nIhre Treiberversion: %1\r\n\r\nWas wollen Sie tun?")
            .arg(library);
    const TKLDBConnectionParamsHooks hooks = KLDBConnectionParamsHooks();
    // Answer 2 means to go on with the driver as it is. It is the preset, so a program without the
    // question hook shows the note and continues.
    int answer = 2;
    if (hooks.askMissingDriver) {
        answer = hooks.askMissingDriver(text);
    } else {
        TNotification n;
        n.caption = QStringLiteral("Fehlender/veralteter Datenbanktreiber");
        n.text = text;
        n.type = TMsgDlgType::mtWarning;
        Notify(n);
    }
    bool result = false;
    switch (answer) {
    case 0:
    case 1: {
        // Answers 0 and 1 both lead to a download; the flag tells the hook which of the two was
        // chosen. Without an address only the instructions appear.
        const QString url = hooks.driverDownloadUrl ? hooks.driverDownloadUrl(answer == 1) : QString();
        if (!url.isEmpty())
            ShellOpenUrl(url);
        showInfo(QStringLiteral("Bitte starten Sie nach dem Herunterladen das Installationsprogramm für die "
                                "Datenbanktreiber (%1)\r\n\r\nWICHTIG: Für eine korrekte Installation der Treiber "
                                "sind Adminrechte erforderlich.\r\n\r\nNach Abschluss der Treiberinstallation muss "
                                "das Programm neu gestartet werden.")
                     .arg(QStringLiteral("sqlncli.msi")),
                 QString());
        // A newly installed driver takes effect after a restart, so the program is asked to end
        // and the result stays false.
        terminateApplication(hooks);
        break;
    }
    case 2:
        result = true;
        break;
    default:
        terminateApplication(hooks);
        break;
    }
    // Runs for each answer, so the main connection is closed on return even when the result is
    // true; whoever goes on has to open it again.
    main->Close();
    return result;
}

} // namespace kl
