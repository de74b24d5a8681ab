// Server types and connection parameters: the builders' texts, the parameter
// helpers, the profiles of an INI file, the one-time migration of the older
// sections and the start-up path without dialogs.
#include "dbparams.h"

#include "cmdline.h"
#include "guidtext.h"
#include "inivalues.h"
#include "kl_exceptions.h"
#include "kl_inifile.h"
#include "kladconnection.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "klfuncs_startup.h"
#include "scrambler.h"
#include "sysinfo.h"
#include "textformat.h"
#include "kl_qstringprint.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The lines joined as a parameter text: CR LF after each.
QString lines(std::initializer_list<const char *> list)
{
    // Each line gets CR LF, the last one too, so an expected text built here also checks the
    // closing break of a builder. Texts read from a profile end without a break; tests add their
    // last line, LoginTimeout=10, by plain concatenation.
    QString text;
    for (const char *line : list)
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    return text;
}

// The form in which a password stands in the INI: scrambled with the default key, then written as
// hex. It is computed with the library's own functions, so a test checks that both steps are
// taken, not which bytes come out of them.
QString hexScrambled(const QString &password)
{
    return TextToHex(ScrambleBytes(password, kScrambleKeyDefault));
}

// Every test runs in a fresh home with its own program folder and no program
// INI; the hooks, switches and the notifier are restored afterwards.
class DbParamsTest : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, not of this list. m_home has to
    // be declared before m_program, which takes its root, and m_notifier before m_scopedNotifier,
    // which is given the pointer.
    DbParamsTest()
        : m_program(m_home.root() + QStringLiteral("/prog/vantrel")),
          m_notifier(std::make_shared<test::RecordingNotifier>()),
          m_scopedNotifier(m_notifier)
    {
        QDir().mkpath(m_home.root() + QStringLiteral("/prog"));
        // Tests that create a Vantrel.ini in the program folder repeat this call right after
        // writing it, before they use a function that depends on the program INI.
        KLResetProgramIniFilename();
        // Setting empty hooks returns the ones in force until now. They are kept for the
        // destructor, and a test starts with no dialog, no termination and no main connection
        // hooked in.
        m_savedHooks = KLDBSetConnectionParamsHooks({});
        m_savedConfig = KLDBCurrentDBConfig.load();
        m_savedType = KLDBMainDatabasetype.load();
    }
    // Runs before the members are destroyed, and also after a failed ASSERT. The hooks set by a
    // test hold references to its local variables, so they have to be replaced here before another
    // test calls the library.
    ~DbParamsTest() override
    {
        KLDBSetConnectionParamsHooks(m_savedHooks);
        KLDBCurrentDBConfig = m_savedConfig;
        KLDBMainDatabasetype = m_savedType;
        // The trace switch and the driver link are not saved but set back to off and freed,
        // whatever the state before the test was. Tests can therefore turn them on without
        // cleaning up themselves.
        KLDBTraceSQL = false;
        KLDBFreeMSSQLDriverLink();
        KLResetProgramIniFilename();
    }

    // The parent folder of the program path: m_program names a file, prog/vantrel, that does not
    // exist until a test puts something there. Client libraries and Vantrel.ini are written beside
    // it.
    QString programFolder() const { return m_home.root() + QStringLiteral("/prog"); }
    // The INI passed explicitly to the functions under test. It is a different file from the
    // program INI, prog/Vantrel.ini, so a test can fill one of the two and leave the other absent.
    QString iniPath() const { return m_home.root() + QStringLiteral("/cfg/vantrel.ini"); }
    void writeIni(const QString &text) { test::writeFile(iniPath(), text.toUtf8()); }
    QString iniValue(const QString &section, const QString &key) const
    {
        return TIniFile(iniPath()).ReadString(section, key, QStringLiteral("<none>"));
    }

    // Declared first and so destroyed last: the paths used by the other members and by the tests
    // lie below its root.
    test::TestHome m_home;
    test::ScopedEnv m_dbConfigPath{"KLDBCONFIGPATH", std::nullopt};
    ScopedProgramFilePath m_program;
    std::shared_ptr<test::RecordingNotifier> m_notifier;
    ScopedNotifier m_scopedNotifier;
    TKLDBConnectionParamsHooks m_savedHooks;
    int m_savedConfig = -1;
    int m_savedType = kldbtUnknown;
};

} // namespace

// ---- builders

TEST_F(DbParamsTest, MySQLBuilderWritesTheLinesInOrder)
{
    // Port 3306 and the empty password, library and workplace leave no line at all, so the
    // expected text holds only what differs from the default or was given.
    const QString text = KLDBParamsMySQL(QStringLiteral("db1"), QStringLiteral("KL"), QStringLiteral("kluser"),
                                         QString(), 3306, true, false, true, QStringLiteral("MySQL"), QString(),
                                         QString(), false, true);
    EXPECT_EQ(text, lines({"ConnectionTitle=MySQL", "DriverID=MySQL", "Database=KL", "Server=db1", "User_Name=kluser",
                           "KeepConnection=1", "Compress=True", "CharacterSet=UTF8"}));

    // The same call with port 3307 adds exactly one line, and its place is fixed: after Server and
    // before User_Name.
    const QString port = KLDBParamsMySQL(QStringLiteral("db1"), QStringLiteral("KL"), QStringLiteral("kluser"),
                                         QString(), 3307, true, false, true, QStringLiteral("MySQL"), QString(),
                                         QString(), false, true);
    EXPECT_EQ(port, lines({"ConnectionTitle=MySQL", "DriverID=MySQL", "Database=KL", "Server=db1", "Port=3307",
                           "User_Name=kluser", "KeepConnection=1", "Compress=True", "CharacterSet=UTF8"}));

    // Server, user, password and port 3307 are all passed and yet none of them appears: the
    // embedded form drops everything that describes a remote server. The empty title leaves out
    // ConnectionTitle as well.
    const QString embedded = KLDBParamsMySQL(QStringLiteral("db1"), QStringLiteral("KL"), QStringLiteral("kluser"),
                                             QStringLiteral("pw"), 3307, false, true, false, QString(), QString(),
                                             QStringLiteral("Kasse 1"), true, false);
    EXPECT_EQ(embedded, lines({"DriverID=MySQL", "Database=KL", "UseSSL=yes", "SSL_ca=ca-cert.pem",
                               "SSL_cert=client-cert.pem", "SSL_key=client-key.pem", "LoginWorkplace=Kasse 1"}));
}

// The sources are added from the lowest rank to the highest: nothing, then files in the program
// folder, then the program INI, then the argument. Each expectation thus also proves that the new
// source wins over those still in place from the steps before.
TEST_F(DbParamsTest, MySQLClientLibraryComesFromTheArgumentTheProgramIniOrTheProgramFolder)
{
    // Keeps all arguments fixed and the library argument empty, so a changed result can come only
    // from the files written between the calls.
    auto vendorLib = [] {
        return KLDBParamValue(KLDBParamsMySQL(QStringLiteral("s"), QStringLiteral("KL"), QString(), QString(), 3306,
                                              false, false, false, QString(), QString(), QString(), false, false),
                              QStringLiteral("VendorLib"));
    };
    // An absent VendorLib line and an empty value look the same here, since the lookup of a
    // missing parameter gives an empty string.
    EXPECT_EQ(vendorLib(), QString());
    // The content "x" is no library; for the builder it is enough that a file of this name exists.
    // With both names present, libmysql8.dll is preferred to libmysql57.dll.
    test::writeFile(programFolder() + QStringLiteral("/libmysql57.dll"), "x");
    test::writeFile(programFolder() + QStringLiteral("/libmysql8.dll"), "x");
    EXPECT_EQ(vendorLib(), programFolder() + QStringLiteral("/libmysql8.dll"));
    test::writeFile(programFolder() + QStringLiteral("/Vantrel.ini"), "[DBConfigSettings]\r\nVendorLib=/opt/my.so\r\n");
    KLResetProgramIniFilename();
    EXPECT_EQ(vendorLib(), QStringLiteral("/opt/my.so"));
    EXPECT_EQ(KLDBParamValue(KLDBParamsMySQL(QStringLiteral("s"), QStringLiteral("KL"), QString(), QString(), 3306,
                                             false, false, false, QString(), QStringLiteral("/given.so"), QString(),
                                             false, false),
                             QStringLiteral("VendorLib")),
              QStringLiteral("/given.so"));
    // PostgreSQL takes the program INI's library after the common last lines.
    EXPECT_EQ(KLDBParamsPostgreSQL(QStringLiteral("pg"), QStringLiteral("KL"), QString(), QString(), 5432, QString(),
                                   QStringLiteral("W"), false),
              lines({"DriverID=PG", "Server=pg", "Database=KL", "ApplicationName=Vantrel", "LoginWorkplace=W",
                     "VendorLib=/opt/my.so"}));
}

TEST_F(DbParamsTest, SQLiteAndAccessBuilders)
{
    // Not const, because the builder takes the path by reference and may replace it, as the test
    // with the write-protected file shows. The folder "data" does not exist here, and the text is
    // still built with the path unchanged.
    QString file = m_home.root() + QStringLiteral("/data/kl.sqlite");
    const QString sqlite = KLDBParamsSQLite(file, QStringLiteral("Admin"), QString(), QStringLiteral("SQLite"),
                                            QString(), false);
    EXPECT_EQ(sqlite, lines({"ConnectionTitle=SQLite", "DriverID=SQLite", qPrintable("Database=" + file),
                             "User_Name=Admin", "OpenMode=ReadWrite", "LockingMode=Normal", "Synchronous=Normal",
                             "DateTimeFormat =Binary"}));
    // The blank keeps the line from naming the parameter.
    EXPECT_TRUE(sqlite.contains(QStringLiteral("\r\nDateTimeFormat =Binary\r\n")));
    EXPECT_FALSE(KLDBParamExists(sqlite, QStringLiteral("DateTimeFormat")));
    // An empty path is accepted too. The last argument, true, changes OpenMode from ReadWrite to
    // CreateUTF16, while the date format line stays the same.
    QString none;
    EXPECT_TRUE(KLDBParamsSQLite(none, QString(), QString(), QString(), QString(), true)
                    .contains(QStringLiteral("\r\nOpenMode=CreateUTF16\r\n")));
    EXPECT_TRUE(KLDBParamsSQLite(none, QString(), QString(), QString(), QString(), true)
                    .contains(QStringLiteral("DateTimeFormat =Binary")));

    // The workplace is written with its blanks, " Platz ". Trimming happens on reading, in
    // KLDBParamsLoginWorkplace, so a comparison of raw texts has to expect the blanks.
    QString mdb = QStringLiteral("/x/kl.mdb");
    EXPECT_EQ(KLDBParamsMSAccess(mdb, QStringLiteral("Admin"), QStringLiteral("pw"), QStringLiteral("U3"),
                                 QStringLiteral(" Platz ")),
              lines({"ConnectionTitle=U3", "DriverID=MSAcc", "Database=/x/kl.mdb", "User_Name=Admin", "Password=pw",
                     "LoginWorkplace= Platz "}));
    // With every argument empty only the driver remains. The driver line is the one the type
    // detection relies on, so it is written unconditionally.
    QString empty;
    EXPECT_EQ(KLDBParamsMSAccess(empty, QString(), QString(), QString(), QString()), lines({"DriverID=MSAcc"}));
}

TEST_F(DbParamsTest, MSSQLBuilder)
{
    // The application name is the full program path for this server type, unlike the fixed
    // "Vantrel" that the PostgreSQL and Firebird builders write, so the expected line has to be
    // put together at run time.
    const QString app = ProgramFilePath();
    // One call with protocol 1 and a login covers the order of the lines. The database name
    // appears twice, as Database and as MetaDefCatalog.
    const QString tcp = KLDBParamsMSSQL(QStringLiteral("srv"), QStringLiteral("KL"), QStringLiteral("sa"),
                                        QStringLiteral("pw"), true, false, true, 1, QStringLiteral("MS-SQL"), true,
                                        QString(), QString());
    EXPECT_EQ(tcp, lines({"ConnectionTitle=MS-SQL", "DriverID=MSSQL", "Server=TCP:srv", "Database=KL",
                          "MetaDefCatalog=KL", qPrintable("ApplicationName=" + app), "MetaCurSchema=dbo",
                          "Encrypt=No", "ODBCAdvanced=TrustServerCertificate=Yes", "MARS=Yes", "User_Name=sa",
                          "Password=pw", "KeepConnection=1"}));
    // The value itself contains an equals sign. The lookup has to split at the first one,
    // otherwise "TrustServerCertificate=Yes" would be cut short.
    EXPECT_EQ(KLDBParamValue(tcp, QStringLiteral("ODBCAdvanced")), QStringLiteral("TrustServerCertificate=Yes"));

    // Only protocols 1 and 2 put a prefix before the server name. Other numbers, here 0, 5 and -1,
    // leave "srv" as it is instead of failing.
    struct Case {
        int protocol;
        const char *server;
    } cases[] = {{0, "srv"}, {1, "TCP:srv"}, {2, "NP:srv"}, {5, "srv"}, {-1, "srv"}};
    // No user is passed in these calls, and the text asks for OSAuthent with no User_Name line.
    // The protocol number is printed on failure to tell the rounds apart.
    for (const Case &c : cases) {
        const QString text = KLDBParamsMSSQL(QStringLiteral("srv"), QStringLiteral("KL"), QString(), QString(), false,
                                             true, false, c.protocol, QString(), false, QString(), QString());
        EXPECT_EQ(KLDBParamValue(text, QStringLiteral("Server")), QString::fromLatin1(c.server)) << c.protocol;
        EXPECT_EQ(KLDBParamValue(text, QStringLiteral("OSAuthent")), QStringLiteral("Yes"));
        EXPECT_EQ(KLDBParamValue(text, QStringLiteral("Encrypt")), QStringLiteral("Yes"));
        EXPECT_FALSE(KLDBParamExists(text, QStringLiteral("User_Name")));
    }
}

// The driver link is state shared between calls: building a text reads whether the link exists and
// also changes the driver name stored in it. The order of the calls in this test is therefore part
// of what is tested.
TEST_F(DbParamsTest, MSSQLBuilderSetsTheSharedDriverLink)
{
    const QString driver = QStringLiteral("ODBC Driver 18 for SQL Server");
    // The calls differ only in the ODBC driver name, so the change between MSSQL and MSSQLODBC
    // comes from that name and from the link.
    auto build = [](const QString &odbc) {
        return KLDBParamsMSSQL(QStringLiteral("s"), QStringLiteral("KL"), QString(), QString(), false, false, false, 0,
                               QString(), false, odbc, QString());
    };
    // Without the link the ODBC driver name is not used.
    EXPECT_EQ(KLDBParamsDriverID(build(driver)), QStringLiteral("MSSQL"));
    // The link has to be created before the driver name has an effect. The fixture's destructor
    // frees it, even when an expectation fails.
    KLDBCreateMSSQLDriverLink();
    const QString odbc = build(driver);
    EXPECT_EQ(KLDBParamsDriverID(odbc), QStringLiteral("MSSQLODBC"));
    EXPECT_EQ(KLDBParamValue(odbc, QStringLiteral("ODBCDriver")), driver);
    // The driver ID has changed to MSSQLODBC, but the server type has not: code that branches on
    // the type treats both IDs as SQL Server.
    EXPECT_EQ(KLDBGetDatabasetypeOfParams(odbc), kldbtMSSQL);
    EXPECT_EQ(KLDBMSSQLDriverLinkODBCDriver(), driver);
    // A build without a driver name goes back to MSSQL and clears the name in the link. The
    // setting of the earlier call does not stick.
    EXPECT_EQ(KLDBParamsDriverID(build(QString())), QStringLiteral("MSSQL"));
    EXPECT_EQ(KLDBMSSQLDriverLinkODBCDriver(), QString());
}

TEST_F(DbParamsTest, FirebirdPostgreSQLAndOracleBuilders)
{
    // Port 3051 gets a line of its own after the server. Protocol=Local is written in this text,
    // which has a server, as well as in the next one, which has none.
    EXPECT_EQ(KLDBParamsFirebird(QStringLiteral("fb"), QStringLiteral("/db/kl.fdb"), QStringLiteral("sysdba"),
                                 QStringLiteral("m"), false, 3051, QStringLiteral("Firebird"), QString(), false, true),
              lines({"ConnectionTitle=Firebird", "DriverID=FB", "Database=/db/kl.fdb", "Server=fb", "Port=3051",
                     "User_Name=sysdba", "Password=m", "Protocol=Local", "OpenMode=OpenOrCreate", "CharacterSet=UTF8",
                     "ApplicationName=Vantrel"}));
    // In this form the server "fb" and the user "u" are passed but left out of the text. The
    // database is taken as given, here a bare file name.
    EXPECT_EQ(KLDBParamsFirebird(QStringLiteral("fb"), QStringLiteral("kl.fdb"), QStringLiteral("u"), QString(), true,
                                 3050, QString(), QString(), true, false),
              lines({"DriverID=FB", "Database=kl.fdb", "Protocol=Local", "CharacterSet=UTF8",
                     "ApplicationName=Vantrel"}));
    // Port 5433 is written, whereas the calls with 5432 in other tests produce no Port line.
    EXPECT_EQ(KLDBParamsPostgreSQL(QStringLiteral("pg"), QStringLiteral("KL"), QStringLiteral("kluser"),
                                   QStringLiteral("pw"), 5433, QStringLiteral("PostgreSQL"), QString(), true),
              lines({"ConnectionTitle=PostgreSQL", "DriverID=PG", "Server=pg", "Database=KL", "Port=5433",
                     "User_Name=kluser", "Password=pw", "CharacterSet=UTF8", "ApplicationName=Vantrel"}));
    KLDBTraceSQL = true;   // Oracle's builder has no common last lines
    EXPECT_EQ(KLDBParamsOracle(QStringLiteral("ora"), QStringLiteral("KL"), QStringLiteral("system"),
                               QStringLiteral("pw"), QStringLiteral("Oracle")),
              lines({"ConnectionTitle=Oracle", "DriverID=Oracle", "Server=ora", "Database=KL", "User_Name=system",
                     "Password=pw"}));
}

TEST_F(DbParamsTest, TraceSwitchAddsMonitorByBeforeTheWorkplace)
{
    // The switch is global. It affects the texts of the builders from here on until the fixture's
    // destructor turns it off again.
    KLDBTraceSQL = true;
    QString file = QStringLiteral("/x/kl.sqlite");
    // Comparing only the end of the text fixes the order that matters here: the builder's own last
    // line, then MonitorBy, then the workplace. The PostgreSQL call below has no workplace, so
    // MonitorBy comes last there.
    const QString sqlite = KLDBParamsSQLite(file, QString(), QString(), QString(), QStringLiteral("P1"), false);
    EXPECT_TRUE(sqlite.endsWith(QStringLiteral("DateTimeFormat =Binary\r\nMonitorBy=Remote\r\nLoginWorkplace=P1\r\n")));
    EXPECT_TRUE(KLDBParamsPostgreSQL(QStringLiteral("s"), QStringLiteral("KL"), QString(), QString(), 5432, QString(),
                                     QString(), false)
                    .endsWith(QStringLiteral("ApplicationName=Vantrel\r\nMonitorBy=Remote\r\n")));
}

// ---- parameter texts

TEST_F(DbParamsTest, DatabaseTypeOfParamsAndCaptions)
{
    // The types are written as plain numbers because these numbers are stored in INI files under
    // Databasetype; renumbering the constants would misread existing files. The cases also show
    // that upper and lower case do not matter, that a driver is found in a later line and after a
    // lone LF, and that "DriverID= PG" gives 255 because the blank belongs to the value.
    struct Case {
        const char *params;
        int type;
    } cases[] = {
        {"driverid=mssqlodbc", 1}, {"", 255},          {"DriverID=MSAcc", 0},   {"DriverID=MSSQL\r\n", 1},
        {"DriverID=mysql", 2},     {"DriverID=SQLite", 3}, {"DriverID=Oracle", 4}, {"DriverID=FB", 5},
        {"DriverID=PG", 6},        {"DriverID=xyz", 255}, {"Server=x\nDriverID=FB\n", 5}, {"DriverID= PG", 255},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLDBGetDatabasetypeOfParams(QString::fromUtf8(c.params)), c.type) << c.params;

    // The position in this table is the type number, for instance 3 for SQLite, so the order must
    // not be changed.
    const char *captions[] = {"MS-Access", "MS-SQL", "MySQL", "SQLite", "Oracle", "Firebird", "PostgreSQL"};
    for (int t = 0; t <= 6; ++t)
        EXPECT_EQ(KLDBGetDatabasetypeCaption(t), QString::fromLatin1(captions[t])) << t;
    // Numbers outside 0 to 6, including the unknown type 255 and negative ones, give a caption
    // rather than an access outside a table.
    for (int t : {7, 255, -1, 1000})
        EXPECT_EQ(KLDBGetDatabasetypeCaption(t), QStringLiteral("unknown")) << t;
}

TEST_F(DbParamsTest, ParameterLinesAndValues)
{
    // Mixes CR LF, a lone LF and a lone CR on purpose. All three end a line, and the final break
    // does not open a fifth, empty line, so the count is 4.
    const QString text = QStringLiteral("DriverID=PG\r\nserver=h\nPassword=a=b\rLoginWorkplace=  Halle 2  \r\n");
    EXPECT_EQ(KLDBParamLines(text).size(), 4);
    // The text has "server" and the question is for "SERVER": parameter names are compared without
    // regard to case.
    EXPECT_EQ(KLDBParamValue(text, QStringLiteral("SERVER")), QStringLiteral("h"));
    // Only the first equals sign separates name and value, so a password may contain further ones.
    EXPECT_EQ(KLDBParamValue(text, QStringLiteral("Password")), QStringLiteral("a=b"));
    EXPECT_EQ(KLDBParamValue(text, QStringLiteral("Port")), QString());
    // This helper trims the workplace. KLDBSetParamValue, checked further down, keeps the same
    // blanks when it writes the line back.
    EXPECT_EQ(KLDBParamsLoginWorkplace(text), QStringLiteral("Halle 2"));
    EXPECT_EQ(KLDBParamsDriverID(text), QStringLiteral("PG"));
    EXPECT_EQ(KLDBParamText({QStringLiteral("a=1"), QStringLiteral("b=2")}), QStringLiteral("a=1\r\nb=2\r\n"));
    // A replaced parameter keeps its place but takes the spelling of the name passed in, so
    // "server" becomes "Server". As a side effect, the whole text is rewritten with CR LF after
    // each line.
    EXPECT_EQ(KLDBSetParamValue(text, QStringLiteral("Server"), QStringLiteral("k")),
              QStringLiteral("DriverID=PG\r\nServer=k\r\nPassword=a=b\r\nLoginWorkplace=  Halle 2  \r\n"));
    // A name that is not yet present is appended at the end, and the line before it gets the break
    // it was lacking.
    EXPECT_EQ(KLDBSetParamValue(QStringLiteral("a=1"), QStringLiteral("Port"), QStringLiteral("7")),
              QStringLiteral("a=1\r\nPort=7\r\n"));
    // An empty value removes the line instead of leaving "a=" behind. The name "A" finds "a=1",
    // since case is ignored. Other tests use this to drop a parameter from an expected text.
    EXPECT_EQ(KLDBSetParamValue(QStringLiteral("a=1\r\nb=2"), QStringLiteral("A"), QString()),
              QStringLiteral("b=2\r\n"));
    EXPECT_TRUE(KLDBParamLines(QString()).isEmpty());
}

TEST_F(DbParamsTest, DatabaseFilenameByServerType)
{
    // What counts as the file name depends on the driver: for SQLite the path itself, for SQL
    // Server the server and database joined by a backslash with the TCP prefix kept, and for
    // PostgreSQL an empty string although both parts are given.
    EXPECT_EQ(KLDBParamsDatabaseFilename(lines({"DriverID=SQLite", "Database=/d/kl.sqlite"})),
              QStringLiteral("/d/kl.sqlite"));
    EXPECT_EQ(KLDBParamsDatabaseFilename(lines({"DriverID=MSSQL", "Server=TCP:s", "Database=KL"})),
              QStringLiteral("TCP:s\\KL"));
    EXPECT_EQ(KLDBParamsDatabaseFilename(lines({"DriverID=PG", "Server=s", "Database=KL"})), QString());
}

TEST_F(DbParamsTest, ConnectErrorTextHidesPasswordsAndAddsTheDriverHintOnlyForTheExactMessage)
{
    // Only the value of the password is replaced, by a fixed row of six asterisks. The line itself
    // stays, so the reader of the message can see that a password was set without learning its
    // length.
    const QString params = lines({"DriverID=MSSQL", "Server=s", "Password=geheim"});
    const QString text = KLDBConnectErrorText(QStringLiteral("login failed"), params);
    EXPECT_EQ(text, QStringLiteral("Meldung \"login failed\"\r\n\r\nVerbindungsdaten:\r\n") +
                        lines({"DriverID=MSSQL", "Server=s", "Password=******"}));
    EXPECT_FALSE(text.contains(QStringLiteral("geheim")));

    // The hint hangs on this exact wording. The driver manager's message has to be kept character
    // by character, including the prefixes in brackets.
    const QString odbc = QStringLiteral("[FireDAC][Phys][ODBC][Microsoft][ODBC Driver Manager] Data source name not "
                                        "found and no default driver specified.");
    const QString hint = QStringLiteral("Bitte stellen Sie sicher das die entsprechenden 64bit Treiber installiert sind.");
    // The test program is not a 32-bit image.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/proc/self/exe"), m_home.root() + QStringLiteral("/prog/vantrel")));
    // The fixture's program path, prog/vantrel, does not exist until the copy above puts the
    // running test binary there. QFile::copy does not overwrite an existing file, which is no
    // obstacle in a fresh home.
    EXPECT_TRUE(KLDBConnectErrorText(odbc, params).endsWith(QStringLiteral("\r\n\r\n") + hint));
    // The same message with "Fehler: " in front no longer gets the hint: the text is compared as a
    // whole and not searched.
    EXPECT_FALSE(KLDBConnectErrorText(QStringLiteral("Fehler: ") + odbc, params).contains(hint));
}

TEST_F(DbParamsTest, OleDbConnectionStrings)
{
    const QString mdb = m_home.root() + QStringLiteral("/x.mdb");
    // The Access file has to exist: before it is written the result is an empty string, afterwards
    // a full connection string. The content of the file plays no part in this.
    EXPECT_EQ(KLDBJetConnectionString(mdb, QStringLiteral("u"), QStringLiteral("p")), QString());
    test::writeFile(mdb, "x");
    EXPECT_EQ(KLDBJetConnectionString(mdb, QStringLiteral("u"), QStringLiteral("p")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + mdb +
                  QStringLiteral(";User ID=u;Persist Security Info=false;Jet OLEDB:Password=p;"));
    // An empty user and an empty password drop their parts completely, rather than leaving "User
    // ID=;" in the string.
    EXPECT_EQ(KLDBJetConnectionString(mdb, QString(), QString()),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + mdb +
                  QStringLiteral(";Persist Security Info=false;"));
    // The last argument chooses the kind of login. With false the user and password are written;
    // with true, in the next call, the same two are passed but left out, and Integrated
    // Security=SSPI takes their place.
    EXPECT_EQ(KLDBSQLOLEDBConnectionString(QStringLiteral("s"), QStringLiteral("KL"), QStringLiteral("sa"),
                                           QStringLiteral("pw"), false),
              QStringLiteral("Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=sa;Initial "
                             "Catalog=KL;Data Source=s"));
    EXPECT_EQ(KLDBSQLOLEDBConnectionString(QStringLiteral("s"), QStringLiteral("KL"), QStringLiteral("sa"),
                                           QStringLiteral("pw"), true),
              QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;Integrated Security=SSPI;Initial "
                             "Catalog=KL;Data Source=s"));
    // The data source name is made of "MySQL" and the database, so KL gives MySQLKL. The empty
    // password leaves no part in the string.
    EXPECT_EQ(KLDBMSDASQLConnectionString(QStringLiteral("s"), QStringLiteral("KL"), QStringLiteral("u"), QString()),
              QStringLiteral("Provider=MSDASQL;Data Source=MySQLKL;User ID=u;Option=16386;Database=KL;Server=s"));
}

TEST_F(DbParamsTest, WriteProtectedFolderOffersACopyAndEndsTheProgramOnRefusal)
{
    // /proc cannot be written, not even by root.
    int terminated = 0;
    TKLDBConnectionParamsHooks hooks;
    // The hook only counts, so the test program keeps running and the builder returns to its
    // caller. Code after the request to terminate therefore does run here.
    hooks.terminateApplication = [&] { ++terminated; };
    KLDBSetConnectionParamsHooks(hooks);
    QString file = QStringLiteral("/proc/version");
    // The refused offer has three effects that belong together: an empty parameter text, exactly
    // one request to end the program, and the caller's path left as it was.
    EXPECT_EQ(KLDBParamsSQLite(file, QString(), QString(), QString(), QString(), false), QString());
    EXPECT_EQ(terminated, 1);
    ASSERT_EQ(m_notifier->messages.size(), 1);
    EXPECT_EQ(m_notifier->messages.first().caption, QStringLiteral("Keine Schreibrechte vorhanden"));
    EXPECT_TRUE(m_notifier->messages.first().text.startsWith(
        QStringLiteral("Sie haben KEINE Schreibrechte für die Datenbankdatei\r\n\r\n\"/proc/version\"")));
    EXPECT_EQ(file, QStringLiteral("/proc/version"));

    // Yes: the copy in the documents folder is used.
    class Yes : public Notifier {
    public:
        // Answers yes to whatever is asked, where the recording notifier led to the refusal above.
        int notify(const TNotification &) override { return mrYes; }
    };
    // In force until the end of the test, in place of the fixture's notifier, so the next question
    // is not added to m_notifier's messages.
    ScopedNotifier yes(std::make_shared<Yes>());
    const QString text = KLDBParamsMSAccess(file, QString(), QString(), QString(), QString());
    // The path is an in-out parameter: after the copy it names the new file, and the text holds
    // that same path. A caller has to go on with the changed variable and not with the path it
    // passed at first.
    EXPECT_EQ(file, GetMyDocumentsDir() + QStringLiteral("/Vantrel/version"));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(KLDBParamValue(text, QStringLiteral("Database")), file);
    // Still 1 from the refusal before: accepting the copy does not end the program.
    EXPECT_EQ(terminated, 1);
}

// ---- profiles

TEST_F(DbParamsTest, ProfileRoundTripPerServerType)
{
    QString sqliteFile = m_home.root() + QStringLiteral("/d/kl.sqlite");
    QString mdbFile = QStringLiteral("/d/kl.mdb");
    // One text for each server type whose profile can be read back to a full text. The first
    // password has an umlaut and a semicolon, characters that could be damaged by encoding or by
    // INI syntax. Its server already carries the TCP prefix while the protocol is 0, so the prefix
    // has to survive as part of the name.
    const QString texts[] = {
        KLDBParamsMSSQL(QStringLiteral("TCP:srv"), QStringLiteral("KL"), QStringLiteral("sa"), QStringLiteral("päss;"),
                        true, true, false, 0, QStringLiteral("A"), false, QString(), QStringLiteral("W1")),
        KLDBParamsMySQL(QStringLiteral("db1"), QStringLiteral("KL"), QStringLiteral("kluser"), QStringLiteral("pw"),
                        3307, true, true, true, QStringLiteral("B"), QString(), QString(), false, true),
        KLDBParamsSQLite(sqliteFile, QStringLiteral("admin"), QString(), QStringLiteral("C"), QString(), false),
        KLDBParamsFirebird(QStringLiteral("fb"), QStringLiteral("/db/kl.fdb"), QStringLiteral("sysdba"),
                           QStringLiteral("masterkey"), true, 3050, QStringLiteral("D"), QString(), false, false),
        KLDBParamsPostgreSQL(QStringLiteral("pg"), QStringLiteral("KL"), QStringLiteral("kluser"), QStringLiteral("x"),
                             5433, QStringLiteral("E"), QString(), true),
        KLDBParamsMSAccess(mdbFile, QStringLiteral("admin"), QString(), QStringLiteral("F"), QString()),
    };
    // Runs on over both loops. Text i is written to profile 2i in plain form and to 2i+1 encoded,
    // so MySQL, the second text, is in DBConfig2 and DBConfig3.
    int n = 0;
    for (const QString &text : texts) {
        for (bool encode : {false, true}) {
            // The false after the number keeps this profile from becoming the default; the Oracle
            // call further down passes true there and then finds its own number under Default.
            ASSERT_TRUE(KLDBWriteProfile(iniPath(), text, n, false, encode, false,
                                         KLDBParamValue(text, QStringLiteral("ConnectionTitle")), QString()));
            // The expectation is derived from the written text, so a parameter lost in writing or
            // reading shows up as a difference.
            QString expected = text;
            // Workplaces are not written; the read text gets the login time-out.
            expected = KLDBSetParamValue(expected, QStringLiteral("LoginWorkplace"), QString());
            // The time-out is added without CR LF because the read text ends that way.
            EXPECT_EQ(KLDBReadProfileParams(iniPath(), n), expected + QStringLiteral("LoginTimeout=10"))
                << "profile " << n << " encoded " << encode;
            ++n;
        }
    }
    // Six texts with two forms each give 12 profiles, numbered 0 to 11. The count is found from
    // the file, not kept in a key of its own.
    EXPECT_EQ(KLDBGetProfileCount(iniPath()), n);
    // Passwords are stored scrambled as hex; encoded profiles keep the other texts as hex too.
    EXPECT_EQ(iniValue(QStringLiteral("DBConfig0"), QStringLiteral("Password")), hexScrambled(QStringLiteral("päss;")));
    // Profiles 0 and 1 hold the same text, first plain and then encoded. Only the encoded one has
    // the key Encrypted, and reading depends on it to know whether the texts are hex.
    EXPECT_EQ(iniValue(QStringLiteral("DBConfig0"), QStringLiteral("Servername")), QStringLiteral("TCP:srv"));
    EXPECT_EQ(iniValue(QStringLiteral("DBConfig1"), QStringLiteral("Servername")), TextToHex(QStringLiteral("TCP:srv")));
    EXPECT_EQ(iniValue(QStringLiteral("DBConfig1"), QStringLiteral("Encrypted")), QStringLiteral("1"));
    EXPECT_EQ(iniValue(QStringLiteral("DBConfig0"), QStringLiteral("Encrypted")), QStringLiteral("<none>"));
    EXPECT_EQ(iniValue(QStringLiteral("DBConfig2"), QStringLiteral("Characterset")), QStringLiteral("UTF8"));
    EXPECT_EQ(iniValue(QStringLiteral("DBConfigSettings"), QStringLiteral("Active")), QStringLiteral("1"));
    EXPECT_EQ(iniValue(QStringLiteral("DBConfigSettings"), QStringLiteral("Default")), QStringLiteral("<none>"));
    // Profile 1 is an encoded one, so the title has to be turned back from hex before it is
    // returned.
    EXPECT_EQ(KLDBProfileTitle(iniPath(), 1), QStringLiteral("A"));

    // Oracle: written without server and database, read back as the time-out alone.
    ASSERT_TRUE(KLDBWriteProfile(iniPath(),
                                 KLDBParamsOracle(QStringLiteral("o"), QStringLiteral("KL"), QStringLiteral("system"),
                                                  QStringLiteral("pw"), QString()),
                                 n, true, false, false, QString(), QString()));
    // n is 12 here, the first number after the twelve profiles written in the loop.
    const QString oracle = QStringLiteral("DBConfig%1").arg(n);
    EXPECT_EQ(iniValue(oracle, QStringLiteral("Databasetype")), QStringLiteral("4"));
    EXPECT_EQ(iniValue(oracle, QStringLiteral("Databasename")), QStringLiteral("<none>"));
    EXPECT_EQ(iniValue(oracle, QStringLiteral("Servername")), QStringLiteral("<none>"));
    EXPECT_EQ(iniValue(QStringLiteral("DBConfigSettings"), QStringLiteral("Default")), QString::number(n));
    // The type alone is kept for Oracle, so the written profile cannot be turned back into a
    // connection text.
    EXPECT_EQ(KLDBReadProfileParams(iniPath(), n), QStringLiteral("LoginTimeout=10"));
}

TEST_F(DbParamsTest, ReadProfileEndsWithTheLoginTimeoutWithoutALineBreak)
{
    // Four profiles with different gaps: a SQL Server one without a database name, an Oracle one,
    // one with the undefined type 9 and one with a description in place of the title. Only the
    // first has a password, filled in for %1.
    writeIni(QStringLiteral("[DBConfigSettings]\r\nActive=1\r\n"
                            "[DBConfig0]\r\nTitle=Firma\r\nDatabasetype=1\r\nServername=srv\r\nSecuritySQL=1\r\n"
                            "Username=sa\r\nPassword=%1\r\nLoginWorkplace=  Tor 3 \r\n"
                            "[DBConfig1]\r\nTitle=Ora\r\nDatabasetype=4\r\nServername=o\r\n"
                            "[DBConfig2]\r\nTitle=Neu\r\nDatabasetype=9\r\n"
                            "[DBConfig3]\r\nDescription=nur Beschreibung\r\nDatabasetype=3\r\n")
                 .arg(hexScrambled(QStringLiteral("geheim"))));
    const QString mssql = KLDBReadProfileParams(iniPath(), 0);
    // The workplace comes before the time-out and has lost its blanks: "  Tor 3 " in the file is
    // read as "Tor 3".
    EXPECT_TRUE(mssql.endsWith(QStringLiteral("KeepConnection=1\r\nLoginWorkplace=Tor 3\r\nLoginTimeout=10"))) << mssql.toStdString();
    EXPECT_EQ(KLDBParamValue(mssql, QStringLiteral("Password")), QStringLiteral("geheim"));
    // The profile names no database, and "KL" is filled in.
    EXPECT_EQ(KLDBParamValue(mssql, QStringLiteral("Database")), QStringLiteral("KL"));
    EXPECT_EQ(KLDBParamValue(mssql, QStringLiteral("ConnectionTitle")), QStringLiteral("Firma"));
    // Oracle and unknown types: only the time-out.
    EXPECT_EQ(KLDBReadProfileParams(iniPath(), 1), QStringLiteral("LoginTimeout=10"));
    // The text is not empty, although no connection can be made from it. Code that wants to know
    // whether a profile is usable has to look at the driver and not only for an empty text.
    EXPECT_EQ(KLDBReadProfileParams(iniPath(), 2), QStringLiteral("LoginTimeout=10"));
    // A description alone still counts; beyond the count and negative: empty.
    EXPECT_EQ(KLDBGetProfileCount(iniPath()), 4);
    // Without a title there is no ConnectionTitle line, so the text starts with the driver. The
    // missing file name leaves no Database line, and the missing user becomes "admin".
    EXPECT_TRUE(KLDBReadProfileParams(iniPath(), 3).startsWith(QStringLiteral("DriverID=SQLite\r\nUser_Name=admin")));
    // The profiles are numbered 0 to 3, so 4 is the first number outside. Here not even the
    // time-out is returned, which sets an absent profile apart from one of an unsupported type.
    EXPECT_EQ(KLDBReadProfileParams(iniPath(), 4), QString());
    EXPECT_EQ(KLDBReadProfileParams(iniPath(), -1), QString());
}

TEST_F(DbParamsTest, ProfileCountStopsAtTheFirstProfileWithoutTitleAndDescription)
{
    // DBConfig1 has a type but neither title nor description, so counting ends there with 1.
    // DBConfig2 is not reached although it has a title: a gap hides the profiles behind it.
    writeIni(QStringLiteral("[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=A\r\n[DBConfig1]\r\nDatabasetype=3\r\n"
                            "[DBConfig2]\r\nTitle=C\r\n"));
    EXPECT_EQ(KLDBGetProfileCount(iniPath()), 1);
    // With Active=0 the count is 0 even though profile 0 is complete. The switch is decisive, not
    // the presence of the sections.
    writeIni(QStringLiteral("[DBConfigSettings]\r\nActive=0\r\n[DBConfig0]\r\nTitle=A\r\n"));
    EXPECT_EQ(KLDBGetProfileCount(iniPath()), 0);
    EXPECT_EQ(KLDBGetProfileCount(m_home.root() + QStringLiteral("/missing.ini")), 0);
    // An empty parameter text is refused with false, even when it is to become the default
    // profile.
    EXPECT_FALSE(KLDBWriteProfile(iniPath(), QString(), 0, true, false, false, QString(), QString()));
}

// ---- the start-up path

TEST_F(DbParamsTest, OlderSectionsAreMigratedOnceIntoProfileZero)
{
    // The older form: the type and file name stand in the general sections, the login in a section
    // named after the server type. Type 2 leads to the MySQL section. LocalID has nothing to do
    // with the database and is there to show what must be kept.
    writeIni(QStringLiteral("[General]\r\nDatabasetype=2\r\nDatabase=x\r\nLocalID=7\r\n"
                            "[Allgemein]\r\nDatenbank=y\r\n"
                            "[MySQL-Server]\r\nservername=db1\r\ndatabasename=KL\r\nUsername=kluser\r\n"
                            "Password=%1\r\nCharacterSet=utf8\r\n")
                 .arg(hexScrambled(QStringLiteral("pw"))));
    // The last argument -1 asks for no particular profile. This first text is built from the older
    // sections, so it has the title "MySQL" and no time-out, while the next call reads the
    // migrated profile and returns both differently.
    const QString first = KLDBGetConnectionParams(iniPath(), false, false, false, true, true, false, -1);
    EXPECT_EQ(first, lines({"ConnectionTitle=MySQL", "DriverID=MySQL", "Database=KL", "Server=db1", "User_Name=kluser",
                            "Password=pw", "KeepConnection=1", "Compress=True", "CharacterSet=UTF8"}));
    EXPECT_EQ(iniValue(QStringLiteral("DBConfig0"), QStringLiteral("Title")), QStringLiteral("Standard Datenbank"));
    EXPECT_EQ(iniValue(QStringLiteral("DBConfigSettings"), QStringLiteral("Default")), QStringLiteral("0"));
    EXPECT_EQ(iniValue(QStringLiteral("DBConfigSettings"), QStringLiteral("Active")), QStringLiteral("1"));
    // The moved entries are deleted from both general sections, which is what makes the migration
    // happen once. Other keys there, such as LocalID, have to survive.
    EXPECT_EQ(iniValue(QStringLiteral("General"), QStringLiteral("Databasetype")), QStringLiteral("<none>"));
    EXPECT_EQ(iniValue(QStringLiteral("General"), QStringLiteral("Database")), QStringLiteral("<none>"));
    EXPECT_EQ(iniValue(QStringLiteral("Allgemein"), QStringLiteral("Datenbank")), QStringLiteral("<none>"));
    EXPECT_EQ(iniValue(QStringLiteral("General"), QStringLiteral("LocalID")), QStringLiteral("7"));
    // Headless: the connection dialog after the migration is only noted.
    ASSERT_EQ(m_notifier->messages.size(), 1);
    EXPECT_EQ(m_notifier->messages.first().caption, QStringLiteral("Datenbankverbindung"));

    // From now on the profile is read.
    const QString second = KLDBGetConnectionParams(iniPath(), false, false, false, true, true, false, -1);
    // Same connection as before, but now read from DBConfig0: the title is the one given by the
    // migration, and LoginTimeout=10 is added at the end without a break.
    EXPECT_EQ(second, lines({"ConnectionTitle=Standard Datenbank", "DriverID=MySQL", "Database=KL", "Server=db1",
                             "User_Name=kluser", "Password=pw", "KeepConnection=1", "Compress=True",
                             "CharacterSet=UTF8"}) +
                          QStringLiteral("LoginTimeout=10"));
    EXPECT_EQ(KLDBCurrentDBConfig.load(), 0);
}

TEST_F(DbParamsTest, OlderSectionsPerServerType)
{
    const QString sqlite = m_home.root() + QStringLiteral("/d/kl.sqlite");
    // The database file is created first, though empty, so that the SQLite case points to an
    // existing path.
    test::writeFile(sqlite, "");
    // Each INI gives only the minimum, so the expected texts also record what is filled in for
    // missing entries: database KL, and as user kluser for PostgreSQL and Firebird, system for
    // Oracle and Admin for SQLite. The PostgreSQL case has its type under Allgemein, the others
    // under General.
    struct Case {
        QString ini;
        QString expected;
    } cases[] = {
        {QStringLiteral("[General]\r\nDatabasetype=3\r\nDatabase=%1\r\n[SQLite]\r\nPassword=%2\r\n")
             .arg(sqlite, hexScrambled(QStringLiteral("s"))),
         lines({"ConnectionTitle=SQLite", "DriverID=SQLite", qPrintable("Database=" + sqlite), "User_Name=Admin",
                "Password=s", "OpenMode=ReadWrite", "LockingMode=Normal", "Synchronous=Normal",
                "DateTimeFormat =Binary"})},
        {QStringLiteral("[Allgemein]\r\nDatabasetype=6\r\n[PostgreSQL]\r\nservername=pg\r\n"),
         lines({"ConnectionTitle=PostgreSQL", "DriverID=PG", "Server=pg", "Database=KL", "User_Name=kluser",
                "CharacterSet=UTF8", "ApplicationName=Vantrel"})},
        {QStringLiteral("[General]\r\nDatabasetype=4\r\n[Oracle]\r\nservername=o\r\n"),
         lines({"ConnectionTitle=Oracle", "DriverID=Oracle", "Server=o", "Database=KL", "User_Name=system"})},
        {QStringLiteral("[General]\r\nDatabasetype=5\r\n[Firebird]\r\nservername=f\r\ndatabasename=/k.fdb\r\n"),
         lines({"ConnectionTitle=Firebird", "DriverID=FB", "Database=/k.fdb", "Server=f", "User_Name=kluser",
                "Protocol=Local", "CharacterSet=UTF8", "ApplicationName=Vantrel"})},
        // MS Access without a file anywhere, and an unknown type: empty, nothing migrated.
        {QStringLiteral("[General]\r\nDatabasetype=0\r\n"), QString()},
        {QStringLiteral("[General]\r\nDatabasetype=9\r\n"), QString()},
    };
    for (const Case &c : cases) {
        // Replaces the whole file, so no case sees the profile migrated by the one before.
        // Otherwise the last two would find Active=1 and would not be empty.
        writeIni(c.ini);
        EXPECT_EQ(KLDBGetConnectionParams(iniPath(), false, false, false, true, true, false, -1), c.expected)
            << c.ini.toStdString();
        // An empty result must also leave the INI without a profile; only a usable text is
        // migrated.
        EXPECT_EQ(iniValue(QStringLiteral("DBConfigSettings"), QStringLiteral("Active")),
                  c.expected.isEmpty() ? QStringLiteral("<none>") : QStringLiteral("1"))
            << c.ini.toStdString();
    }
}

TEST_F(DbParamsTest, MissingIniGivesEmptyParametersWithoutDialog)
{
    const QString missing = m_home.root() + QStringLiteral("/none/vantrel.ini");
    // Reading must not create the file or its folder; the check on the path below makes sure of
    // that.
    EXPECT_EQ(KLDBGetConnectionParams(missing, false, false, false, true, true, false, -1), QString());
    EXPECT_TRUE(m_notifier->messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));
    // Asked to show the dialog when empty: headless, it is only noted.
    EXPECT_EQ(KLDBGetConnectionParams(missing, false, false, false, true, false, true, -1), QString());
    // The first call left the list empty, so this single message comes from the second one, which
    // asked for the dialog.
    EXPECT_EQ(m_notifier->messages.size(), 1);
    // "/create" as the first argument: no dialog either.
    ScopedCommandLineArguments args({QStringLiteral("/create")});
    // The same arguments as in the call that gave a message. Only the command line differs, and
    // the number of messages stays at 1.
    EXPECT_EQ(KLDBGetConnectionParams(missing, false, false, false, true, false, true, -1), QString());
    EXPECT_EQ(m_notifier->messages.size(), 1);
}

TEST_F(DbParamsTest, DefaultOrNamedProfileAndTheAskRequest)
{
    // Two PostgreSQL profiles that differ in their server, "a" and "b", so the Server value tells
    // which one was read. The default is 1, and that profile also asks for the dialog.
    writeIni(QStringLiteral("[DBConfigSettings]\r\nActive=1\r\nDefault=1\r\n"
                            "[DBConfig0]\r\nTitle=Null\r\nDatabasetype=6\r\nServername=a\r\n"
                            "[DBConfig1]\r\nTitle=Eins\r\nDatabasetype=6\r\nServername=b\r\nAsk=1\r\n"));
    // Headless: no dialog, the request stays for a program that has one.
    QString text = KLDBGetConnectionParams(iniPath(), false, false, false, true, true, false, -1);
    EXPECT_EQ(KLDBParamValue(text, QStringLiteral("Server")), QStringLiteral("b"));
    EXPECT_EQ(KLDBCurrentDBConfig.load(), 1);
    EXPECT_EQ(iniValue(QStringLiteral("DBConfig1"), QStringLiteral("Ask")), QStringLiteral("1"));
    // An explicit number goes before the Default entry: 0 gives server "a" although the default is
    // 1. KLDBCurrentDBConfig follows the profile actually read.
    text = KLDBGetConnectionParams(iniPath(), false, false, false, true, true, false, 0);
    EXPECT_EQ(KLDBParamValue(text, QStringLiteral("Server")), QStringLiteral("a"));
    EXPECT_EQ(KLDBCurrentDBConfig.load(), 0);

    // With the desktop's dialog: shown once, confirmed, "Ask" back to 0.
    int shown = 0;
    TKLDBConnectionParamsHooks hooks;
    // Stands in for a desktop dialog. It checks the profile number and the reason passed to it,
    // and confirms without touching the text.
    hooks.showDBConnectionConfig = [&](QString &, int profile, const QString &, TKLDBDialogReason reason) {
        ++shown;
        EXPECT_EQ(profile, 1);
        EXPECT_EQ(reason, TKLDBDialogReason::AskProfile);
        return TKLDBDialogResult::Confirmed;
    };
    KLDBSetConnectionParamsHooks(hooks);
    // Two calls in a row: the first shows the dialog and sets Ask to 0 after the confirmation, so
    // the second finds nothing to ask and the counter stays at 1.
    KLDBGetConnectionParams(iniPath(), false, false, false, true, true, false, -1);
    KLDBGetConnectionParams(iniPath(), false, false, false, true, true, false, -1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(iniValue(QStringLiteral("DBConfig1"), QStringLiteral("Ask")), QStringLiteral("0"));

    // Cancelled: the program ends, the text is returned as it was.
    WriteIniValue(iniPath(), QStringLiteral("DBConfig1"), QStringLiteral("Ask"), TVariant(1));
    int terminated = 0;
    hooks.showDBConnectionConfig = [](QString &, int, const QString &, TKLDBDialogReason) {
        return TKLDBDialogResult::Cancelled;
    };
    hooks.terminateApplication = [&] { ++terminated; };
    // The local struct has changed since it was last handed over, so it is set again. Ask was put
    // back to 1 just before, otherwise this dialog would not be called.
    KLDBSetConnectionParamsHooks(hooks);
    text = KLDBGetConnectionParams(iniPath(), false, false, false, true, true, false, -1);
    EXPECT_EQ(terminated, 1);
    // terminateApplication only counts here, so the function returns, and its result is still the
    // text of profile 1.
    EXPECT_EQ(KLDBParamValue(text, QStringLiteral("Server")), QStringLiteral("b"));
}

TEST_F(DbParamsTest, MainConnectionTakesTheTextWhileNotConnected)
{
    writeIni(QStringLiteral("[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=T\r\nDatabasetype=3\r\n"
                            "Databasename=/d/kl.sqlite\r\n"));
    // Plays the parameters of the main connection: mainLoadParams writes it and mainParams reads
    // it. Together with the flag for the connected state, the hooks imitate a main connection
    // without opening a database.
    QString loaded;
    bool connected = false;
    TKLDBConnectionParamsHooks hooks;
    hooks.mainExists = [] { return true; };
    hooks.mainConnected = [&] { return connected; };
    hooks.mainParams = [&] { return loaded; };
    hooks.mainLoadParams = [&](const QString &p) { loaded = p; };
    KLDBSetConnectionParamsHooks(hooks);
    // Set to unknown so that the SQLite type found afterwards can only come from this call.
    KLDBMainDatabasetype = kldbtUnknown;
    const QString text = KLDBGetConnectionParams(iniPath(), false, false, false, true, true, false, -1);
    EXPECT_EQ(loaded, text);
    EXPECT_EQ(KLDBMainDatabasetype.load(), kldbtSQLite);
    connected = true;
    loaded = QStringLiteral("DriverID=PG\r\n");
    // The profile is still SQLite, but the connected main connection keeps its PostgreSQL text.
    // The main type follows the connection's own parameters and not the text just read.
    KLDBGetConnectionParams(iniPath(), false, false, false, true, true, false, -1);
    EXPECT_EQ(loaded, QStringLiteral("DriverID=PG\r\n"));   // connected: left alone
    EXPECT_EQ(KLDBMainDatabasetype.load(), kldbtPostgreSQL);
}

TEST_F(DbParamsTest, FailuresAreReportedWithHiddenPasswords)
{
    writeIni(QStringLiteral("[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=T\r\nDatabasetype=6\r\n"));
    // The profile above has no password. The masked line expected in the message therefore comes
    // from the main connection's parameters.
    const QString mainParams = lines({"DriverID=MySQL", "Server=s", "Password=geheim"});
    TKLDBConnectionParamsHooks hooks;
    hooks.mainExists = [] { return true; };
    hooks.mainParams = [&] { return mainParams; };
    // Throws while the text is being loaded. No hook for the connected state is set, and the load
    // is attempted all the same.
    hooks.mainLoadParams = [](const QString &) { throw Exception(QStringLiteral("Verbindung abgelehnt")); };
    KLDBSetConnectionParamsHooks(hooks);
    // The fourth flag is false here and true in the silent call further down; it decides whether
    // the failure is shown. The text of the profile is returned in spite of the failure.
    const QString text = KLDBGetConnectionParams(iniPath(), false, false, false, false, true, false, -1);
    EXPECT_EQ(KLDBParamsDriverID(text), QStringLiteral("PG"));
    ASSERT_EQ(m_notifier->messages.size(), 1);
    EXPECT_EQ(m_notifier->messages.first().caption, QStringLiteral("Fehler beim Verbinden zur Datenbank."));
    EXPECT_TRUE(m_notifier->messages.first().text.startsWith(QStringLiteral("Meldung \"Verbindung abgelehnt\"")));
    EXPECT_TRUE(m_notifier->messages.first().text.contains(QStringLiteral("Password=******")));
    EXPECT_FALSE(m_notifier->messages.first().text.contains(QStringLiteral("geheim")));

    // Silent: nothing shown.
    KLDBGetConnectionParams(iniPath(), false, false, false, true, true, false, -1);
    EXPECT_EQ(m_notifier->messages.size(), 1);

    // A MySQL client lost while connecting: the reconnect is offered; refused, the failure goes on.
    int offered = 0;
    // The message is the one a MySQL client gives when the connection breaks off at the start.
    // This wording leads to the reconnect, unlike the refusal above.
    hooks.mainLoadParams = [](const QString &) {
        throw Exception(QStringLiteral("Lost connection at 'waiting for initial communication packet'"));
    };
    // The comma expression counts the offer and then answers false, meaning that no reconnect took
    // place.
    hooks.mainReconnect = [&](const QString &) { return ++offered, false; };
    KLDBSetConnectionParamsHooks(hooks);
    // Also thrown in the silent call: silence suppresses the message of an ordinary failure, but a
    // lost connection that was not restored reaches the caller as an exception.
    EXPECT_THROW(KLDBGetConnectionParams(iniPath(), false, false, false, true, true, false, -1), Exception);
    EXPECT_EQ(offered, 1);
    // With the answer true the failure counts as settled. The same throwing load hook is still in
    // place, so the missing exception is due to the answer alone.
    hooks.mainReconnect = [&](const QString &) { return ++offered, true; };
    KLDBSetConnectionParamsHooks(hooks);
    EXPECT_NO_THROW(KLDBGetConnectionParams(iniPath(), false, false, false, true, true, false, -1));
    EXPECT_EQ(offered, 2);
}

TEST_F(DbParamsTest, ProgramIniIsTheDefault)
{
    test::writeFile(programFolder() + QStringLiteral("/Vantrel.ini"),
                    "[DBConfigSettings]\r\nActive=1\r\n[DBConfig0]\r\nTitle=P\r\nDatabasetype=6\r\nServername=h\r\n");
    KLResetProgramIniFilename();
    // An empty file name stands for the program INI, both when counting profiles and when reading
    // the parameters.
    EXPECT_EQ(KLDBGetProfileCount(QString()), 1);
    EXPECT_EQ(KLDBParamValue(KLDBGetConnectionParams(QString(), false, false, false, true, true, false, -1),
                             QStringLiteral("Server")),
              QStringLiteral("h"));
}

// ---- connections

TEST_F(DbParamsTest, ConnectAppliesTheProgramIniTimeOuts)
{
    // One entry, ReadWriteTimeOut, serves two parameters: 30 goes into ReadTimeout and
    // WriteTimeout. The 0 for the login time-out means that the parameter text is not touched.
    test::writeFile(programFolder() + QStringLiteral("/Vantrel.ini"),
                    "[Database]\r\nLoginTimeOut=0\r\nReadWriteTimeOut=30\r\n");
    KLResetProgramIniFilename();
    QString file = m_home.root() + QStringLiteral("/c/kl.sqlite");
    // SQLite creates a missing file but not a missing folder, so the folder has to be there before
    // the connection is opened.
    QDir().mkpath(m_home.root() + QStringLiteral("/c"));
    // The time-out of 7 seconds is put into the text beforehand, to tell "left alone" from
    // "replaced by the default" after connecting.
    const QString params =
        KLDBSetParamValue(KLDBParamsSQLite(file, QString(), QString(), QStringLiteral("T"), QStringLiteral("Pl 1"), true),
                          QStringLiteral("LoginTimeout"), QStringLiteral("7"));
    TKLADConnection conn;
    ASSERT_TRUE(KLDBConnect(params, &conn));
    EXPECT_TRUE(conn.Connected());
    EXPECT_EQ(conn.ParamValue(QStringLiteral("LoginTimeout")), QStringLiteral("7"));   // 0: left as it was
    EXPECT_EQ(conn.ParamValue(QStringLiteral("ReadTimeout")), QStringLiteral("30"));
    EXPECT_EQ(conn.ParamValue(QStringLiteral("WriteTimeout")), QStringLiteral("30"));
    EXPECT_EQ(KLDBGetDatabasetype(&conn), kldbtSQLite);
    EXPECT_EQ(KLDBConnectionDriverID(&conn), QStringLiteral("SQLite"));
    EXPECT_EQ(KLDBConnectionLoginWorkplace(&conn), QStringLiteral("Pl 1"));
    EXPECT_EQ(KLDBConnectionDatabaseFilename(&conn), file);
    // The helper accepts a null connection and gives an empty workplace.
    EXPECT_EQ(KLDBConnectionLoginWorkplace(nullptr), QString());
    conn.Close();

    // The defaults: login time-out 10, no read and write time-outs.
    test::writeFile(programFolder() + QStringLiteral("/Vantrel.ini"), "[General]\r\n");
    // A second connection with the same text, which still has LoginTimeout=7. With no entry in the
    // program INI the default 10 replaces it; so a missing entry acts differently from an entry of
    // 0.
    TKLADConnection second;
    // User and password passed separately are used for the connection, although the text itself
    // has neither.
    ASSERT_TRUE(KLDBConnect(params, &second, QStringLiteral("admin"), QStringLiteral("pw")));
    EXPECT_EQ(second.ParamValue(QStringLiteral("LoginTimeout")), QStringLiteral("10"));
    EXPECT_FALSE(KLDBParamExists(second.Params(), QStringLiteral("ReadTimeout")));
    EXPECT_EQ(second.Username(), QStringLiteral("admin"));
    EXPECT_EQ(second.Password(), QStringLiteral("pw"));
    second.Close();
    EXPECT_TRUE(m_notifier->messages.isEmpty());
}

TEST_F(DbParamsTest, ConnectFailureShowsTheErrorBoxWithHiddenPassword)
{
    // The folder is missing, so SQLite cannot open or create the file. The builder does not check
    // this, and the failure shows up only on connecting.
    QString file = m_home.root() + QStringLiteral("/no/such/folder/kl.sqlite");
    const QString params = KLDBParamsSQLite(file, QStringLiteral("u"), QStringLiteral("geheim"), QString(), QString(),
                                            false);
    TKLADConnection conn;
    EXPECT_FALSE(KLDBConnect(params, &conn));
    EXPECT_FALSE(conn.Connected());
    ASSERT_FALSE(m_notifier->messages.isEmpty());
    // Takes the last message rather than demanding exactly one, so others may come before it.
    const TNotification &box = m_notifier->messages.last();
    EXPECT_EQ(box.caption, QStringLiteral("Fehler beim Verbinden zur Datenbank."));
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Meldung \"")));
    EXPECT_TRUE(box.text.contains(QStringLiteral("Password=******")));
    EXPECT_FALSE(box.text.contains(QStringLiteral("geheim")));
}

TEST_F(DbParamsTest, WithoutAMainConnection)
{
    // The main connection belongs to the whole program and not to the fixture. Where one exists
    // the expectations below do not apply, and the test is skipped instead of failing.
    if (KLDBMainConnection())
        GTEST_SKIP() << "a main connection exists in this program";
    // Without a connection argument the main connection is meant. As there is none, the result is
    // false and no exception is thrown.
    EXPECT_FALSE(KLDBConnect(QStringLiteral("DriverID=SQLite\r\n")));
    EXPECT_EQ(KLDBGetDatabasetype(), kldbtUnknown);
    // With no main connection there is nothing for the driver check to object to, so it gives
    // true.
    EXPECT_TRUE(KLDBCheckMSSQLDriver());
}

TEST_F(DbParamsTest, ProfileComboItemsMarkTheActiveAndTheDefaultProfile)
{
    // DBConfig1 has only a description. It counts as a profile, so the ones after it are still
    // found, but it gets no entry in the list: four profiles give three items.
    test::writeFile(programFolder() + QStringLiteral("/Vantrel.ini"),
                    "[DBConfigSettings]\r\nActive=1\r\nDefault=2\r\n[DBConfig0]\r\nTitle=Null\r\n"
                    "[DBConfig1]\r\nDescription=ohne Titel\r\n[DBConfig2]\r\nTitle=Zwei\r\n"
                    "[DBConfig3]\r\nTitle=Drei\r\n");
    KLResetProgramIniFilename();
    // A start value that none of the expectations uses, so it shows when the function does not
    // write its result.
    int selected = -5;
    EXPECT_EQ(KLDBProfileComboItems(3, &selected),
              (QStringList{QStringLiteral("Null"), QStringLiteral("Zwei (Standard)"), QStringLiteral("Drei (Aktiv)")}));
    EXPECT_EQ(selected, 3);
    // "(Aktiv)" follows the number passed in, now 0, while "(Standard)" stays with the Default
    // entry of the INI.
    EXPECT_EQ(KLDBProfileComboItems(0, &selected),
              (QStringList{QStringLiteral("Null (Aktiv)"), QStringLiteral("Zwei (Standard)"), QStringLiteral("Drei")}));
    EXPECT_EQ(selected, 2);
    // Profile 0 has a title, but Active is missing, so no profiles are offered and the selection
    // is -1.
    test::writeFile(programFolder() + QStringLiteral("/Vantrel.ini"), "[DBConfig0]\r\nTitle=Null\r\n");
    EXPECT_TRUE(KLDBProfileComboItems(0, &selected).isEmpty());
    EXPECT_EQ(selected, -1);
}
