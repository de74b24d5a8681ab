// The connection dialog's rules without widgets: reading a parameter text into
// the pages, building it back, the "LoginTimeout" line, the checks of "Ok", the
// control states, and the stored profile.
#include "dbconnectionrules.h"

#include "dbparams.h"
#include "kl_inifile.h"
#include "kl_qstringprint.h"
#include "kl_testenv.h"
#include "klfuncs_startup.h"
#include "scrambler.h"
#include "textformat.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kl;

namespace {

// The lines as a parameter text (CR LF after each).
QString lines(const QStringList &list)
{
    // Lets the cases below list "Name=Value" entries and leave the line ends to KLDBParamText.
    return KLDBParamText(list);
}

} // namespace

TEST(DbConnectionRules, LoadingFillsThePageOfTheDriverWithItsFallbacks)
{
    // A case holds a parameter text, the page type it must select, and a check of that page's
    // fields.
    struct Case {
        const char *name;
        QString params;
        int type;
        std::function<void(const TKLDBConnectionPages &)> check;
    };
    const Case cases[] = {
        {"PostgreSQL server only", lines({"DriverID=PG", "Server=127.0.0.1"}), kldbtPostgreSQL,
         [](const TKLDBConnectionPages &p) {
             // Only the server is given, so database, user and port must come from the fallbacks
             // of the PostgreSQL page.
             EXPECT_EQ(p.pgServer, u"127.0.0.1");
             EXPECT_EQ(p.pgDatabase, u"KL");
             EXPECT_EQ(p.pgUser, u"postgres");
             EXPECT_EQ(p.pgPort, u"5432");
         }},
        {"PostgreSQL full", lines({"DriverID=pg", "Server=db", "Port=5433", "Database=zeit", "User_Name=anna", "Password=x"}),
         kldbtPostgreSQL,
         [](const TKLDBConnectionPages &p) {
             // The driver name is in small letters here and still selects PostgreSQL. The given
             // values win over the fallbacks, for example port 5433 over 5432.
             EXPECT_EQ(p.pgPort, u"5433");
             EXPECT_EQ(p.pgDatabase, u"zeit");
             EXPECT_EQ(p.pgUser, u"anna");
             EXPECT_EQ(p.pgPassword, u"x");
         }},
        {"MySQL without port and keep", lines({"DriverID=MySQL", "Server=db1", "KeepConnection=0", "CharacterSet=utf8"}),
         kldbtMySQL,
         [](const TKLDBConnectionPages &p) {
             // The missing port becomes 3306, but the missing database stays empty, unlike the
             // PostgreSQL page with its KL. KeepConnection=0 must switch the option off.
             EXPECT_EQ(p.mysqlPort, u"3306");
             EXPECT_FALSE(p.mysqlKeepConnection);
             EXPECT_TRUE(p.mysqlUTF8);
             EXPECT_TRUE(p.mysqlDatabase.isEmpty());
         }},
        {"MS SQL through ODBC", lines({"DriverID=MSSQLODBC", "Server=SRV\\INST", "OSAuthent=YES", "Protocol=2", "ODBCDriver=ODBC Driver 18 for SQL Server"}),
         kldbtMSSQL,
         [](const TKLDBConnectionPages &p) {
             // OSAuthent=YES means a Windows login, so the flag for the SQL login is off. The
             // Firebird cases write the value in small letters, so upper and lower case must both
             // be understood.
             EXPECT_FALSE(p.mssqlSqlLogin);
             EXPECT_EQ(p.mssqlProtocol, 2);
             EXPECT_EQ(p.mssqlODBCDriver, u"ODBC Driver 18 for SQL Server");
         }},
        {"Firebird SQL login", lines({"DriverID=FB", "Server=fb", "OSAuthent=no"}), kldbtFirebird,
         [](const TKLDBConnectionPages &p) {
             EXPECT_TRUE(p.fbSqlLogin);
             EXPECT_EQ(p.fbPort, u"3050");
         }},
        {"Firebird Windows security", lines({"DriverID=FB", "OSAuthent=yes"}), kldbtFirebird,
         [](const TKLDBConnectionPages &p) { EXPECT_FALSE(p.fbSqlLogin); }},
        {"SQLite file", lines({"DriverID=SQLite", "Database=/data/kl.sqlite"}), kldbtSQLite,
         [](const TKLDBConnectionPages &p) { EXPECT_EQ(p.sqliteFile, u"/data/kl.sqlite"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh pages for each case, so that no field filled by an earlier text can satisfy a
        // later check.
        TKLDBConnectionPages pages;
        ASSERT_TRUE(KLDBLoadConnectionPages(pages, c.params));
        EXPECT_EQ(pages.databasetype, c.type);
        c.check(pages);
    }
}

TEST(DbConnectionRules, DriversWithoutAPageChangeNothing)
{
    for (const QString &params : {lines({"DriverID=Oracle", "Server=ora"}), lines({"DriverID=ODBC"}), QString()}) {
        TKLDBConnectionPages pages;
        // A marker in a field that a load could overwrite. After the refused load it must still be
        // there, and the type must still be the MS Access one that fresh pages start with.
        pages.pgServer = QStringLiteral("kept");
        EXPECT_FALSE(KLDBLoadConnectionPages(pages, params)) << params.toStdString();
        EXPECT_EQ(pages.databasetype, kldbtMSAccess);
        EXPECT_EQ(pages.pgServer, u"kept");
    }
}

TEST(DbConnectionRules, LoginTimeoutIsAppendedOnlyWhenMissing)
{
    const QString without = lines({"DriverID=PG", "Server=127.0.0.1"});
    // The new line goes to the end, after the existing CR LF, and ends with CR LF itself.
    EXPECT_EQ(KLDBAppendLoginTimeout(without), without + QStringLiteral("LoginTimeout=10\r\n"));
    // The entry stands in the middle, at the start and at the end of the text, so the search for
    // it can't depend on its position. The value 30 is not replaced by 10.
    for (const QString &with : {lines({"DriverID=PG", "LoginTimeout=30", "Server=127.0.0.1"}),
                                lines({"LoginTimeout=30", "DriverID=PG"}), lines({"DriverID=PG", "LoginTimeout=30"})})
        EXPECT_EQ(KLDBAppendLoginTimeout(with), with);
    EXPECT_EQ(KLDBAppendLoginTimeout(QString()), QStringLiteral("LoginTimeout=10\r\n"));
}

TEST(DbConnectionRules, PortsThatAreNoNumbersBuildTheDefaultPort)
{
    struct Case {
        int type;
        const char *port;
        QString expectedPortLine;   // empty: no Port line (the default)
    };
    // A port text that is no number gives no Port line, so "abc" is not passed on to the driver.
    // Blanks around a number are dropped: " 5433 " becomes Port=5433.
    const Case cases[] = {
        {kldbtMySQL, "abc", QString()},
        {kldbtMySQL, "", QString()},
        {kldbtMySQL, "3307", QStringLiteral("Port=3307")},
        {kldbtPostgreSQL, "x5", QString()},
        {kldbtPostgreSQL, " 5433 ", QStringLiteral("Port=5433")},
        {kldbtFirebird, "-", QString()},
        {kldbtFirebird, "3051", QStringLiteral("Port=3051")},
    };
    for (const Case &c : cases) {
        TKLDBConnectionPages pages;
        pages.databasetype = c.type;
        // The three port fields get the same text, so the loop need not know which one belongs to
        // the case's type.
        pages.mysqlPort = pages.pgPort = pages.fbPort = QString::fromUtf8(c.port);
        pages.pgServer = QStringLiteral("db");
        const QStringList built = KLDBParamLines(KLDBBuildPageParams(pages, QStringLiteral("T")));
        // The pattern is anchored at the line start, so an entry that merely contains "Port="
        // further on is not counted.
        const QStringList ports = built.filter(QRegularExpression(QStringLiteral("^Port=")));
        if (c.expectedPortLine.isEmpty())
            EXPECT_TRUE(ports.isEmpty()) << c.type << " " << c.port << " " << ports.join(u",").toStdString();
        else
            EXPECT_EQ(ports, QStringList{c.expectedPortLine}) << c.type << " " << c.port;
        // Whatever the port text was, the built lines must still name the driver, or the type
        // could not be read back.
        EXPECT_EQ(KLDBGetDatabasetypeOfParams(built.join(QStringLiteral("\r\n"))), c.type);
    }
}

TEST(DbConnectionRules, BuiltTextReadsBackIntoTheSamePage)
{
    TKLDBConnectionPages pages;
    pages.databasetype = kldbtPostgreSQL;
    pages.pgServer = QStringLiteral("127.0.0.1");
    // Port, database and user differ from the fallbacks 5432, KL and postgres. If building lost
    // one of these lines, loading would fill in the fallback and the comparison would fail.
    pages.pgPort = QStringLiteral("5499");
    pages.pgDatabase = QStringLiteral("zeit");
    pages.pgUser = QStringLiteral("anna");
    // The blank inside the password must survive both building and loading.
    pages.pgPassword = QStringLiteral("geh eim");
    const QString params = KLDBBuildPageParams(pages, QStringLiteral("Büro"));
    EXPECT_EQ(KLDBParamValue(params, QStringLiteral("ConnectionTitle")), u"Büro");
    TKLDBConnectionPages again;
    ASSERT_TRUE(KLDBLoadConnectionPages(again, params));
    EXPECT_EQ(again.pgServer, pages.pgServer);
    EXPECT_EQ(again.pgPort, pages.pgPort);
    EXPECT_EQ(again.pgDatabase, pages.pgDatabase);
    EXPECT_EQ(again.pgUser, pages.pgUser);
    EXPECT_EQ(again.pgPassword, pages.pgPassword);
}

TEST(DbConnectionRules, ConfirmRefusesAMissingDatabaseOnFilesAndPostgreSQLOnly)
{
    struct Case {
        QString params;
        bool refused;
        const char *caption;
    };
    // PostgreSQL and the two file types are refused without a database, whether the entry is empty
    // or missing. MySQL and MS SQL pass without one. An empty text is a case of its own with
    // another caption.
    const Case cases[] = {
        {lines({"DriverID=PG", "Server=db", "Database="}), true, "Datenbank-Konfiguration unvollständig"},
        {lines({"DriverID=SQLite", "OpenMode=ReadWrite"}), true, "Datenbank-Konfiguration unvollständig"},
        {lines({"DriverID=MSAcc"}), true, "Datenbank-Konfiguration unvollständig"},
        {lines({"DriverID=MySQL", "Server=db", "Database="}), false, ""},
        {lines({"DriverID=MSSQL", "Server=db"}), false, ""},
        {lines({"DriverID=PG", "Server=db", "Database=KL"}), false, ""},
        {QString(), true, "Datenbankverbindung"},
    };
    for (const Case &c : cases) {
        const TKLDBConfirmProblem p = KLDBCheckConfirmParams(c.params);
        EXPECT_EQ(p.refused, c.refused) << c.params.toStdString();
        EXPECT_EQ(p.caption, QString::fromUtf8(c.caption)) << c.params.toStdString();
    }
    // The message speaks of a database file name for PostgreSQL too, as the wording is shared with
    // the file types.
    const TKLDBConfirmProblem missing = KLDBCheckConfirmParams(lines({"DriverID=PG", "Database="}));
    EXPECT_EQ(missing.text, u"Sie haben noch keinen Datenbankdateinamen angegeben. Bitte tragen Sie diesen nach.");
    EXPECT_EQ(missing.icon, u"icoShield");
    EXPECT_EQ(KLDBCheckConfirmParams(QString()).text, u"Bitte stellen Sie erst eine Verbindung zur Datenbank her.");
}

TEST(DbConnectionRules, ControlStatesFollowThePageFields)
{
    // Stands in for the file system: exactly these two paths exist, so the cases need no real
    // files and give the same result on every machine.
    const auto existing = [](const QString &file) { return file == u"/da/kl.sqlite" || file == u"/da/kl.mdb"; };
    struct Case {
        const char *name;
        std::function<void(TKLDBConnectionPages &)> fill;
        bool open;
        // The expected states, in the order of the values in each case. addUser and addUserVisible
        // are separate: with an open MS SQL Windows login the button is enabled but hidden, and
        // with a closed PostgreSQL connection it is visible but disabled.
        bool connect, newDb, addUser, addUserVisible, test, nameValid;
    };
    // For SQLite, connecting needs an existing file, while a new database needs a fitting
    // extension or none. So "/da/kl.mdb" can be connected but not created, and "/da/neu" the other
    // way round. "/da/kl.SQLITE" allows neither: the file does not exist, and the extension is
    // compared with its case. On the server pages an invalid name such as "k.l" is reported
    // through nameValid and leaves both buttons enabled; an empty one blocks the new database.
    const Case cases[] = {
        {"SQLite existing file", [](auto &p) { p.databasetype = kldbtSQLite; p.sqliteFile = "/da/kl.sqlite"; }, false,
         true, true, false, false, false, true},
        {"SQLite missing file", [](auto &p) { p.databasetype = kldbtSQLite; p.sqliteFile = "/da/neu"; }, false,
         false, true, false, false, false, true},
        {"SQLite wrong extension", [](auto &p) { p.databasetype = kldbtSQLite; p.sqliteFile = "/da/kl.mdb"; }, false,
         true, false, false, false, false, true},
        {"SQLite upper-case extension", [](auto &p) { p.databasetype = kldbtSQLite; p.sqliteFile = "/da/kl.SQLITE"; }, false,
         false, false, false, false, false, true},
        {"MS Access empty file", [](auto &p) { p.databasetype = kldbtMSAccess; p.accessFile.clear(); }, false,
         false, true, false, false, false, true},
        {"PostgreSQL closed", [](auto &p) { p.databasetype = kldbtPostgreSQL; p.pgServer = "db"; }, false,
         true, true, false, true, true, true},
        {"PostgreSQL open", [](auto &p) { p.databasetype = kldbtPostgreSQL; p.pgServer = "db"; }, true,
         true, true, true, true, true, true},
        {"PostgreSQL no port", [](auto &p) { p.databasetype = kldbtPostgreSQL; p.pgServer = "db"; p.pgPort.clear(); }, true,
         false, false, true, true, true, true},
        {"PostgreSQL name with a dot", [](auto &p) { p.databasetype = kldbtPostgreSQL; p.pgServer = "db"; p.pgDatabase = "k.l"; }, false,
         true, true, false, true, true, false},
        {"PostgreSQL no server", [](auto &p) { p.databasetype = kldbtPostgreSQL; }, true,
         false, false, false, true, false, true},
        {"MySQL name with a blank", [](auto &p) { p.databasetype = kldbtMySQL; p.mysqlDatabase = "k l"; }, true,
         true, true, true, true, true, false},
        {"MySQL empty name", [](auto &p) { p.databasetype = kldbtMySQL; p.mysqlDatabase.clear(); }, true,
         true, false, false, true, true, false},
        {"MS SQL Windows login", [](auto &p) { p.databasetype = kldbtMSSQL; p.mssqlServer = "SRV"; }, true,
         true, true, true, false, true, true},
        {"MS SQL SQL login", [](auto &p) { p.databasetype = kldbtMSSQL; p.mssqlServer = "SRV"; p.mssqlSqlLogin = true; }, false,
         true, true, false, true, true, true},
        {"Firebird defaults", [](auto &p) { p.databasetype = kldbtFirebird; }, false,
         true, true, false, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKLDBConnectionPages pages;
        c.fill(pages);
        // The fixed true asks for the new database button, which is why it must be visible in each
        // case; the call after the loop passes false and expects it hidden.
        const TKLDBConnectionControls s = KLDBConnectionControls(pages, QStringLiteral("T"), true, c.open, existing);
        EXPECT_EQ(s.activePage, pages.databasetype);
        EXPECT_EQ(s.connectEnabled, c.connect);
        EXPECT_EQ(s.newDatabaseEnabled, c.newDb);
        EXPECT_EQ(s.addUserEnabled, c.addUser);
        EXPECT_EQ(s.addUserVisible, c.addUserVisible);
        EXPECT_EQ(s.testEnabled, c.test);
        EXPECT_EQ(s.databaseNameValid, c.nameValid);
        EXPECT_TRUE(s.newDatabaseVisible);
    }
    // Untouched pages stand on MS Access. With no title and no existing file, both must be
    // reported as missing.
    TKLDBConnectionPages pages;
    const TKLDBConnectionControls hidden = KLDBConnectionControls(pages, QString(), false, false, existing);
    EXPECT_FALSE(hidden.newDatabaseVisible);
    EXPECT_TRUE(hidden.titleMissing);
    EXPECT_TRUE(hidden.fileMissing);
}

TEST(DbConnectionRules, ProfileIsWrittenWithTheScrambledPasswordForItsOwnerOnly)
{
    test::TestHome home;
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("kl.ini"));
    {
        // Two profiles; the file as another program may have left it: readable by all.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Profiles 0 and 1 exist already, with 1 active and 0 the default. The new profile is
        // written as number 2, and these entries show which settings the call changes.
        f.write("[DBConfigSettings]\r\nActive=1\r\nDefault=0\r\n[DBConfig0]\r\nTitle=Eins\r\nDatabasetype=3\r\n"
                "[DBConfig1]\r\nTitle=Zwei\r\nDatabasetype=3\r\n");
        f.close();
        // Starts from mode 0644, so that the 0600 expected at the end proves that writing the
        // profile took the read rights from group and others.
        QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ReadOther);
    }
    TKLDBConnectionPages pages;
    pages.databasetype = kldbtPostgreSQL;
    pages.pgServer = QStringLiteral("127.0.0.1");
    pages.pgPassword = QStringLiteral("Sehr-Geheim1");
    const QString params = KLDBBuildPageParams(pages, QStringLiteral("Büro"));
    // After this call Default must point to the new profile 2, while Active stays at 1.
    ASSERT_TRUE(KLDBWriteDialogProfile(ini, params, 2, true, false, QStringLiteral("Büro"), QString()));

    TIniFile file(ini);
    EXPECT_EQ(file.ReadInteger(QStringLiteral("DBConfig2"), QStringLiteral("Databasetype"), -1), 6);
    const QString stored = file.ReadString(QStringLiteral("DBConfig2"), QStringLiteral("Password"), QString());
    // Undoes the storing steps in reverse: the hex text becomes bytes again, then these are
    // unscrambled with the application's key.
    EXPECT_EQ(UnscrambleBytes(HexToText(stored), KLDBPasswordScrambleKey()), u"Sehr-Geheim1");
    EXPECT_EQ(file.ReadInteger(QStringLiteral("DBConfigSettings"), QStringLiteral("Default"), -1), 2);
    EXPECT_EQ(file.ReadInteger(QStringLiteral("DBConfigSettings"), QStringLiteral("Active"), -1), 1);
    QFile raw(ini);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // Searches the raw bytes of the whole file, so the plain password would be found under
    // whatever key or section it was written.
    EXPECT_FALSE(raw.readAll().contains("Sehr-Geheim1"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(ini).constData(), &st), 0);
    // The mask keeps the nine permission bits and drops the file type that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(DbConnectionRules, MSSQLDriversAreTheOdbcinstSectionsNamingSQLServer)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("odbcinst.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The section name decides, without regard to case. "FreeTDS sql server" counts, but "FreeTDS"
    // does not, although its description names the server. The expected list keeps the order of
    // the file.
    f.write("[PostgreSQL Unicode]\nDriver=psqlodbcw.so\n[ODBC Driver 18 for SQL Server]\nDriver=libmsodbcsql.so\n"
            "[FreeTDS]\nDescription=for sql server\n[FreeTDS sql server]\nDriver=libtdsodbc.so\n");
    f.close();
    // ODBCSYSINI names the directory in which odbcinst.ini is looked up, so the drivers installed
    // on the machine play no part.
    test::ScopedEnv env("ODBCSYSINI", dir.path());
    EXPECT_EQ(KLDBMSSQLODBCDrivers(),
              (QStringList{QStringLiteral("ODBC Driver 18 for SQL Server"), QStringLiteral("FreeTDS sql server")}));
    EXPECT_FALSE(KLDBConnectionTypeAvailable(kldbtMSAccess));
    EXPECT_FALSE(KLDBConnectionTypeAvailable(kldbtOracle));
    // Overrides the first setting while that one is still in scope; the two are undone in reverse
    // order. With no odbcinst.ini to read, the driver list is empty, and MS SQL is then no longer
    // offered as a connection type.
    test::ScopedEnv none("ODBCSYSINI", dir.filePath(QStringLiteral("missing")));
    EXPECT_TRUE(KLDBMSSQLODBCDrivers().isEmpty());
    EXPECT_FALSE(KLDBConnectionTypeAvailable(kldbtMSSQL));
}
