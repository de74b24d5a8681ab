// The kldb command-line tool, run as a program: parameters with masked
// passwords, profiles written by the tool, statements with macros and escapes,
// rows and counts, error lines, and the files it may and may not touch.
#include "dbparams.h"
#include "kl_inifile.h"
#include "kldbtool_run.h"

#include "kl_testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kl::test::fileMode;
using kl::test::str;
using kl::test::ToolRun;

namespace {

// Runs the built program once per call and hands back its exit code, standard output and standard
// error, on which nearly all checks below rest. Nothing lives on between two calls but the files
// in the test's folder, so a test builds up its state by a series of runs, and their order
// matters. In these tests exit code 0 is success, 1 a command that failed or was refused, 2
// arguments that cannot be used, and 3 an INI profile that is missing or whose database file
// cannot be opened.
ToolRun kldb(const QStringList &args, const QByteArray &input = QByteArray())
{
    return kl::test::runKldb(args, input);
}

// Gives each test a folder of its own, which QTemporaryDir removes with its contents at the end,
// so tests can use the same file names without meeting each other's databases. path() only builds
// a name in that folder, while emptyFile() also makes the file; which of the two a test picks
// decides whether the tool finds a file there.
class KldbToolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    // An empty file: SQLite starts a new database in it (only create makes a file).
    QString emptyFile(const char *name) const
    {
        // Opening for writing alone also empties a file that is already there. The file is closed
        // when the function returns, before the tool is started on it.
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        return file.fileName();
    }
    // "kldb sql --sqlite DB STATEMENT"
    static ToolRun sql(const QString &db, const char *statement)
    {
        return kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), db, QString::fromUtf8(statement)});
    }

    kl::test::TestHome home;   // the tool's log and program INI stay in here
    QTemporaryDir dir;
};

} // namespace

TEST_F(KldbToolTest, SelectWithAnEscapePrintsHeaderAndRow)
{
    // SQLite has no function ucase, so the A in the result shows that the tool translated the
    // escape before the statement reached the engine.
    const ToolRun r = kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), emptyFile("x.db"),
                        QStringLiteral("select {fn ucase('a')} as u")});
    EXPECT_EQ(r.code, 0) << str(r.err);
    EXPECT_EQ(r.out, QStringLiteral("u\nA\n"));
}

TEST_F(KldbToolTest, CommandsPrintTheAffectedRowsAndRowsAreTabSeparated)
{
    const QString db = emptyFile("t.db");
    // The steps share one database and build on each other, so their order is fixed. The update
    // meets rows 2 and 3, hence "2", and puts n in place of C:\temp before the select prints
    // column c.
    struct Step {
        const char *sql;
        const char *out;
    } steps[] = {
        {"create table t (a int, b varchar(20), c varchar(20))", "0\n"},
        {"insert into t values (1, 'x', null), (2, 'tab\there', 'C:\\temp'), (3, 'z', '')", "3\n"},
        {"update t set c = 'n' where a > 1", "2\n"},
        {"select a, b, c from t where a < 3 order by a", "a\tb\tc\n1\tx\t\n2\ttab\\there\tn\n"},
        {"select count(*) as n from t where :today > {d 2000-01-01}", "n\n3\n"},
    };
    // In the select's output the null of row 1 is an empty cell after the last tab. The real tab
    // stored in row 2 comes out as a backslash and a t, so it cannot be taken for a column
    // separator. Row 3 is kept out by a < 3. In the last step today is later than the year 2000,
    // so all three rows count.
    for (const Step &s : steps) {
        const ToolRun r = kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), db, QString::fromUtf8(s.sql)});
        EXPECT_EQ(r.code, 0) << s.sql << ": " << str(r.err);
        EXPECT_EQ(r.out, QString::fromUtf8(s.out)) << s.sql;
    }
}

TEST_F(KldbToolTest, FailingStatementPrintsTheErrorLinesAndExitsNonZero)
{
    const ToolRun r = kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), emptyFile("e.db"), QStringLiteral("selec 1")});
    // A statement the engine rejects gives exit code 1, and standard output stays empty, without
    // even a header line.
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.isEmpty());
    const QStringList lines = r.err.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 5) << str(r.err);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("FEHLER: "))) << str(r.err);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("KOMMANDO: "))) << str(r.err);
    // The error block is closed by a rule of forty equals signs between two lines that hold a
    // single blank.
    EXPECT_TRUE(r.err.contains(QStringLiteral("\n \n") + QString(40, QLatin1Char('=')) + QStringLiteral("\n \n")))
        << str(r.err);
    // This is path(), not emptyFile(): the file made for the first run is used again. Here the
    // syntax is right and the table is missing, and the error has the same form.
    const ToolRun q = kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), path("e.db"),
                        QStringLiteral("select * from nothere")});
    EXPECT_EQ(q.code, 1);
    EXPECT_TRUE(q.err.startsWith(QStringLiteral("FEHLER: "))) << str(q.err);
}

TEST_F(KldbToolTest, ParamsFromAnIniProfileWithTheMaskedPassword)
{
    // The INI gets two profiles, number 0 for PostgreSQL and number 1 for SQLite. The PostgreSQL
    // one is only printed, so no server db1 has to exist for this test.
    const QString ini = path("Vantrel.ini");
    const QString pg = kl::KLDBParamsPostgreSQL(QStringLiteral("db1"), QStringLiteral("KL"), QStringLiteral("kluser"),
                                                QStringLiteral("geheim;1"), 5433, QStringLiteral("Server"), QString(), true);
    ASSERT_TRUE(kl::KLDBWriteProfile(ini, pg, 0, true, false, false, QStringLiteral("Server"), QString()));
    QString file = path("p.db");
    QFile(file).open(QIODevice::WriteOnly);   // a profile opens an existing file only
    const QString lite = kl::KLDBParamsSQLite(file, QString(), QString(), QStringLiteral("Lite"), QString(), true);
    ASSERT_TRUE(kl::KLDBWriteProfile(ini, lite, 1, false, false, false, QStringLiteral("Lite"), QString()));

    // Without --profile the tool takes profile 0 here, as the PG driver in the output shows.
    const ToolRun r = kldb({QStringLiteral("params"), QStringLiteral("--ini"), ini});
    EXPECT_EQ(r.code, 0) << str(r.err);
    EXPECT_TRUE(r.out.contains(QStringLiteral("DriverID=PG\n"))) << str(r.out);
    EXPECT_TRUE(r.out.contains(QStringLiteral("Server=db1\n"))) << str(r.out);
    // Only the first asterisk is asked for, so the test does not depend on the length of the mask.
    EXPECT_TRUE(r.out.contains(QStringLiteral("Password=*"))) << str(r.out);
    // The search is for the part before the semicolon: a mask that covered just the rest of the
    // password would fail here too.
    EXPECT_FALSE(r.out.contains(QStringLiteral("geheim"))) << str(r.out);

    // --profile 1 picks the SQLite profile, and the result 42 proves that a connection was made
    // with it.
    const ToolRun s = kldb({QStringLiteral("sql"), QStringLiteral("--ini"), ini, QStringLiteral("--profile"),
                        QStringLiteral("1"), QStringLiteral("select 6 * 7 as x")});
    EXPECT_EQ(s.code, 0) << str(s.err);
    EXPECT_EQ(s.out, QStringLiteral("x\n42\n"));
}

TEST_F(KldbToolTest, ConnectFailureHidesThePassword)
{
    // The folder "missing" is never made, so the database of this profile cannot be opened.
    const QString ini = path("Vantrel.ini");
    QString file = path("missing/none.db");
    const QString lite =
        kl::KLDBParamsSQLite(file, QStringLiteral("admin"), QStringLiteral("geheim"), QStringLiteral("Lite"), QString(), false);
    ASSERT_TRUE(kl::KLDBWriteProfile(ini, lite, 0, true, false, false, QStringLiteral("Lite"), QString()));
    const ToolRun r = kldb({QStringLiteral("sql"), QStringLiteral("--ini"), ini, QStringLiteral("select 1")});
    // A missing file behind an INI profile ends with 3, while the same named by --sqlite ends with
    // 1, as OnlyCreateMakesANewDatabaseFile expects.
    EXPECT_EQ(r.code, 3);
    // The message does list the connection data, so the check for the password below looks at a
    // text in which it could have appeared.
    EXPECT_TRUE(r.err.contains(QStringLiteral("Verbindungsdaten"))) << str(r.err);
    EXPECT_FALSE(r.err.contains(QStringLiteral("geheim"))) << str(r.err);
}

TEST_F(KldbToolTest, BadArgumentsAndMissingIni)
{
    // Code 2 stands for arguments that do not fit together, code 3 for an INI that is not there.
    // None of the files named here is ever made: a.ini with a bad profile number still gives 2, so
    // the arguments are judged before the INI is looked for.
    struct Case {
        QStringList args;
        int code;
    } cases[] = {
        {{}, 2},
        {{QStringLiteral("nothing")}, 2},
        {{QStringLiteral("sql"), QStringLiteral("--sqlite")}, 2},
        {{QStringLiteral("sql"), QStringLiteral("--sqlite"), path("a.db")}, 2},
        {{QStringLiteral("params"), QStringLiteral("--ini"), path("a.ini"), QStringLiteral("--sqlite"), path("a.db")}, 2},
        {{QStringLiteral("params"), QStringLiteral("--ini"), path("a.ini"), QStringLiteral("--profile"), QStringLiteral("x")}, 2},
        {{QStringLiteral("params"), QStringLiteral("--ini"), path("missing.ini")}, 3},
        {{QStringLiteral("params"), QStringLiteral("--ini"), path("missing.ini"), QStringLiteral("--profile"), QStringLiteral("4")}, 3},
    };
    for (const Case &c : cases) {
        const ToolRun r = kldb(c.args);
        EXPECT_EQ(r.code, c.code) << str(c.args.join(QLatin1Char(' '))) << ": " << str(r.err);
        // Standard output stays empty in these cases, so a caller that reads it gets no half
        // result.
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(KldbToolTest, CreateBuildsTheNewestLevelAndLevelPrintsIt)
{
    // Only a name, no file yet: create has to make the database file itself.
    const QString db = path("new.db");
    const ToolRun c = kldb({QStringLiteral("create"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(c.code, 0) << str(c.err) << str(c.out);
    // The progress is printed: the level in progress and its steps.
    EXPECT_TRUE(c.out.contains(QStringLiteral("In Bearbeitung: PL 82"))) << str(c.out);
    // The last step of the base level is named with its total, which shows that the progress
    // counts through to its end.
    EXPECT_TRUE(c.out.contains(QStringLiteral("PL 82: Schritt 35 / 35"))) << str(c.out);
    EXPECT_TRUE(c.out.contains(QStringLiteral("In Bearbeitung: PL 98"))) << str(c.out);
    EXPECT_TRUE(c.out.endsWith(QStringLiteral("Patchlevel 98\n"))) << str(c.out);

    const ToolRun l = kldb({QStringLiteral("level"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(l.code, 0) << str(l.err);
    EXPECT_EQ(l.out, QStringLiteral("98\n"));

    // Nothing left to do: upgrade succeeds and changes nothing; create refuses.
    const ToolRun u = kldb({QStringLiteral("upgrade"), QStringLiteral("--sqlite"), db});
    // Upgrading a database that is already at the newest level is a success, not an error.
    EXPECT_EQ(u.code, 0) << str(u.err);
    EXPECT_TRUE(u.out.endsWith(QStringLiteral("Patchlevel 98\n"))) << str(u.out);
    const ToolRun again = kldb({QStringLiteral("create"), QStringLiteral("--sqlite"), db});
    // A second create is refused before it can touch the schema, and its message points to the
    // command to use instead.
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("use upgrade"))) << str(again.err);
    const ToolRun rows = kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), db,
                               QStringLiteral("select newpatchlevel, successfull from patchlog order by newpatchlevel")});
    QString expected = QStringLiteral("newpatchlevel\tsuccessfull\n");
    // Levels 82 to 98 make 17 rows, one for each level, all marked successful. The log is read
    // after the upgrade and the refused create, so it also shows that neither of them added a row.
    for (int level = 82; level <= 98; ++level)
        expected += QStringLiteral("%1\t1\n").arg(level);
    EXPECT_EQ(rows.out, expected) << str(rows.err);
}

TEST_F(KldbToolTest, CreateWithAConflictingTableExitsNonZeroAndKeepsTheFailureOnRecord)
{
    const QString db = emptyFile("conflict.db");
    // An empty table users of another shape: the base schema's users cannot be created.
    ASSERT_EQ(sql(db, "create table users (user_nr varchar(38), shortcut varchar(20))").code, 0);
    // The file exists and has a table, but no table system, and so create starts its work instead
    // of pointing to upgrade.
    const ToolRun c = kldb({QStringLiteral("create"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(c.code, 1) << str(c.out);
    // The failure comes in the first level, 82, so the database has reached none and the message
    // names level 0.
    EXPECT_TRUE(c.err.contains(QStringLiteral("failed; patch level 0"))) << str(c.err);

    // level can answer 0 because the failed create left a readable table system behind; without
    // one the command ends with 1, as the next test shows.
    const ToolRun l = kldb({QStringLiteral("level"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(l.out, QStringLiteral("0\n")) << str(l.err);
    const ToolRun rows = kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), db,
                               QStringLiteral("select newpatchlevel, successfull, errors from patchlog")});
    // The row says that level 82 was tried and failed (successfull is 0). The comparison stops at
    // FEHLER, since the words after it depend on the driver.
    EXPECT_TRUE(rows.out.startsWith(QStringLiteral("newpatchlevel\tsuccessfull\terrors\n82\t0\tFEHLER"))) << str(rows.out);
}

TEST_F(KldbToolTest, LevelAndUpgradeWithoutSystemTableFail)
{
    // The file has to exist: with a missing one the commands would stop earlier, with the message
    // about no such database file.
    const QString db = emptyFile("empty.db");
    for (const char *command : {"level", "upgrade"}) {
        const ToolRun r = kldb({QString::fromUtf8(command), QStringLiteral("--sqlite"), db});
        EXPECT_EQ(r.code, 1) << command;
        EXPECT_TRUE(r.err.contains(QStringLiteral("no readable table system"))) << command << ": " << str(r.err);
    }
    // The surplus argument gives 2 although this database would give 1, so the arguments are
    // checked before the database is read.
    const ToolRun bad = kldb({QStringLiteral("level"), QStringLiteral("--sqlite"), db, QStringLiteral("extra")});
    EXPECT_EQ(bad.code, 2);
}

TEST_F(KldbToolTest, OnlyCreateMakesANewDatabaseFile)
{
    // One name serves all three commands. It must still be free after each of them, or the next
    // would start from a different state.
    const QString db = path("missing.db");
    for (const char *command : {"sql", "level", "upgrade"}) {
        QStringList args = {QString::fromUtf8(command), QStringLiteral("--sqlite"), db};
        // Without a statement sql would end with 2 for its arguments and never come to the missing
        // file.
        if (QByteArrayView(command) == "sql")
            args << QStringLiteral("select 1 as x");
        const ToolRun r = kldb(args);
        EXPECT_EQ(r.code, 1) << command << ": " << str(r.err);
        EXPECT_TRUE(r.out.isEmpty()) << command << ": " << str(r.out);
        EXPECT_TRUE(r.err.contains(QStringLiteral("no such database file: ") + db)) << command << ": " << str(r.err);
        // SQLite by itself makes a missing file when it opens one for writing, so the absence is
        // checked after each command and not just the error message.
        EXPECT_FALSE(QFileInfo::exists(db)) << command << " made the file";
    }
    // The same name now works with create, so the refusals above were due to the command and not
    // to the path.
    const ToolRun c = kldb({QStringLiteral("create"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(c.code, 0) << str(c.err);
    EXPECT_TRUE(QFileInfo(db).isFile());
}

TEST_F(KldbToolTest, AFileThatIsNoSQLiteDatabaseIsNamedAndLeftAlone)
{
    const QByteArray text = "Termine 2024\nnichts als Text, keine Datenbank\n";
    const QString notes = path("notes.txt");
    {
        // The inner block closes the file, so the whole text is on disk before the tool reads it.
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A folder in place of a file must give the same message as a file with foreign content.
    const QString folder = path("folder.db");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The same file reached through a profile of an INI.
    const QString ini = path("Vantrel.ini");
    QString viaIni = notes;
    ASSERT_TRUE(kl::KLDBWriteProfile(ini, kl::KLDBParamsSQLite(viaIni, QString(), QString(), QStringLiteral("Lite"),
                                                               QString(), false),
                                     0, true, false, false, QStringLiteral("Lite"), QString()));
    // With fromIni set the tool is given the INI, and file holds just the name that the message
    // must contain. These cases also end with 1, not with the 3 of a database that is missing.
    struct Case {
        const char *command;
        QString file;
        bool fromIni;
    } cases[] = {
        {"level", notes, false},   {"upgrade", notes, false}, {"sql", notes, false},
        {"create", notes, false},  {"level", folder, false},  {"create", folder, false},
        {"upgrade", notes, true},  {"create", notes, true},
    };
    for (const Case &c : cases) {
        QStringList args = {QString::fromUtf8(c.command)};
        args << (c.fromIni ? QStringList{QStringLiteral("--ini"), ini} : QStringList{QStringLiteral("--sqlite"), c.file});
        // The statement would write a table if it got through, which the comparison at the end of
        // the test would notice.
        if (QByteArrayView(c.command) == "sql")
            args << QStringLiteral("create table t (a int)");
        const ToolRun r = kldb(args);
        const std::string what = str(args.join(QLatin1Char(' ')));
        EXPECT_EQ(r.code, 1) << what << ": " << str(r.err);
        EXPECT_TRUE(r.err.contains(QStringLiteral("not an SQLite database: ") + c.file)) << what << ": " << str(r.err);
    }
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One comparison after all the runs covers each of them: a byte written by any command would
    // still be there.
    EXPECT_EQ(file.readAll(), text);
}

TEST_F(KldbToolTest, ADatabaseOfANewerProgramKeepsItsLevelAndIsNamedOnStandardError)
{
    const QString db = path("newer.db");
    ASSERT_EQ(kldb({QStringLiteral("create"), QStringLiteral("--sqlite"), db}).code, 0);
    // 99 is one above the newest level this program knows, which is all it takes to make the
    // database look like one of a newer program.
    ASSERT_EQ(sql(db, "update {id system} set patchlevel = 99").code, 0);
    // The newer program has its own holiday data (one default template fewer):
    // this one does not put its defaults back, nor change anything else.
    ASSERT_EQ(sql(db, "delete from holidaytemplates where holidaytemplate_nr = "
                      "(select min(holidaytemplate_nr) from holidaytemplates)")
                  .out,
              QStringLiteral("1\n"));
    // Gives the bytes of the database file, or nothing if it cannot be opened. Two failed reads
    // would compare equal, so the first result must not be empty.
    const auto contents = [&] {
        QFile file(db);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Read after both preparing statements, so any difference found later comes from the upgrade
    // alone.
    const QByteArray before = contents();
    ASSERT_FALSE(before.isEmpty());
    const QString warning = QStringLiteral("the database is at level 99, newer than this program (98)");
    const ToolRun u = kldb({QStringLiteral("upgrade"), QStringLiteral("--sqlite"), db});
    // A newer database is no failure: the exit code stays 0, and the warning goes to standard
    // error.
    EXPECT_EQ(u.code, 0) << str(u.err);
    EXPECT_TRUE(u.out.endsWith(QStringLiteral("Patchlevel 99\n"))) << str(u.out);
    EXPECT_TRUE(u.err.contains(warning)) << str(u.err);
    // This line appears when upgrade adds holiday data; without the level check the template
    // deleted above would be put back.
    EXPECT_FALSE(u.out.contains(QStringLiteral("Feiertagsdaten"))) << str(u.out);
    // The comparison is made inside EXPECT_TRUE so that a failure prints the short text and not
    // two whole database files.
    EXPECT_TRUE(contents() == before) << "the database file changed";
    const ToolRun l = kldb({QStringLiteral("level"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(l.code, 0) << str(l.err);
    // Standard output holds the bare number even with a warning, so a script can go on reading it.
    EXPECT_EQ(l.out, QStringLiteral("99\n"));
    EXPECT_TRUE(l.err.contains(warning)) << str(l.err);
    // At the newest level there is nothing to warn about.
    ASSERT_EQ(sql(db, "update {id system} set patchlevel = 97").code, 0);
    // From level 97 there is one level left to run, and the upgrade goes through it without a word
    // about a newer database.
    const ToolRun current = kldb({QStringLiteral("upgrade"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(current.code, 0) << str(current.err);
    EXPECT_FALSE(current.err.contains(QStringLiteral("newer than"))) << str(current.err);
}

TEST_F(KldbToolTest, MessageLinesBrokenWithCarriageReturnsReachTheConsoleAsLineBreaks)
{
    const QString db = path("rights.db");
    ASSERT_EQ(kldb({QStringLiteral("create"), QStringLiteral("--sqlite"), db}).code, 0);
    // One level to go, and a view in the way of the rights test's scratch
    // table: the driver's message (its lines broken with bare CRs) is printed.
    for (const char *statement : {"update {id system} set patchlevel = 94", "create view _temptable as select 1 as feld1"})
        ASSERT_EQ(sql(db, statement).code, 0) << statement;
    // The view holds the name _temptable, so a table of that name cannot be created and the
    // upgrade stops with an error.
    const ToolRun u = kldb({QStringLiteral("upgrade"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(u.code, 1) << str(u.out);
    // The message names the level it starts from and the goal, with an empty line where the text
    // has two breaks in a row.
    EXPECT_TRUE(u.err.contains(QStringLiteral("von Patchlevel 94 auf Patchlevel 98\n\naktualisiert werden.\n\n")))
        << str(u.err);
    // A bare carriage return would send the cursor of a terminal back to the start of the line,
    // and the next part would write over the text.
    EXPECT_FALSE(u.err.contains(QLatin1Char('\r'))) << str(u.err);
    EXPECT_FALSE(u.out.contains(QLatin1Char('\r'))) << str(u.out);

    // The parameter text (lines ended by CR LF) and a connect failure as well.
    const ToolRun p = kldb({QStringLiteral("params"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(p.code, 0) << str(p.err);
    // The line feeds on both sides pin each entry to a line of its own, with nothing left between
    // the value and the break.
    EXPECT_TRUE(p.out.contains(QStringLiteral("\nDriverID=SQLite\nDatabase=") + db + u'\n')) << str(p.out);
    EXPECT_FALSE(p.out.contains(QLatin1Char('\r'))) << str(p.out);
    const QString ini = path("Vantrel.ini");
    // The folder is missing, so this connection fails and the error text with the connection data
    // is printed.
    QString gone = path("gone/none.db");
    ASSERT_TRUE(kl::KLDBWriteProfile(ini, kl::KLDBParamsSQLite(gone, QString(), QString(), QStringLiteral("Lite"),
                                                               QString(), false),
                                     0, true, false, false, QStringLiteral("Lite"), QString()));
    const ToolRun c = kldb({QStringLiteral("level"), QStringLiteral("--ini"), ini});
    EXPECT_EQ(c.code, 3);
    EXPECT_TRUE(c.err.contains(QStringLiteral("\n\nVerbindungsdaten:\n"))) << str(c.err);
    EXPECT_FALSE(c.err.contains(QLatin1Char('\r'))) << str(c.err);
}

namespace {

// The arguments of "kldb profile" per server type and what the written profile
// reads back as.
struct ProfileCase {
    // Goes to --type and also names the case's folder, so the four INIs do not meet.
    const char *type;
    // Follows the arguments that all cases share; what is left out here, the tool has to fill in
    // or leave out.
    QStringList args;
    // Compared as whole lines. The first one must be the driver, since it is looked for again in
    // the output of params.
    QStringList lines;   // lines the profile's parameter text holds
    const char *absent;  // a line name it must not hold (nullptr: none)
};

} // namespace

TEST_F(KldbToolTest, ProfileWritesTheProfileAsTheProgramReadsItWithTheScrambledPassword)
{
    const QString lite = path("lite.db");
    const QByteArray password = "Ge;heim=1 \xc3\xa4";   // with an umlaut and the separators of the text
    // The cases also cover what the tool adds itself. Firebird is given neither server nor user
    // and gets localhost and sysdba; MariaDB is given no port and gets no Port line, but a
    // character set; SQLite must have no Server line.
    const ProfileCase cases[] = {
        {"sqlite", {QStringLiteral("--database"), lite}, {QStringLiteral("DriverID=SQLite"), QStringLiteral("Database=") + lite, QStringLiteral("OpenMode=ReadWrite")}, "Server"},
        {"postgresql",
         {QStringLiteral("--server"), QStringLiteral("db1"), QStringLiteral("--port"), QStringLiteral("5433"),
          QStringLiteral("--database"), QStringLiteral("kl"), QStringLiteral("--user"), QStringLiteral("vantrel")},
         {QStringLiteral("DriverID=PG"), QStringLiteral("Server=db1"), QStringLiteral("Port=5433"),
          QStringLiteral("Database=kl"), QStringLiteral("User_Name=vantrel")},
         nullptr},
        {"mariadb",
         {QStringLiteral("--server"), QStringLiteral("db2"), QStringLiteral("--database"), QStringLiteral("kl"),
          QStringLiteral("--user"), QStringLiteral("kluser")},
         {QStringLiteral("DriverID=MySQL"), QStringLiteral("Server=db2"), QStringLiteral("Database=kl"),
          QStringLiteral("User_Name=kluser"), QStringLiteral("CharacterSet=UTF8")},
         "Port"},
        {"firebird",
         {QStringLiteral("--database"), QStringLiteral("/srv/vantrel/kl.fdb"), QStringLiteral("--port"), QStringLiteral("3051")},
         {QStringLiteral("DriverID=FB"), QStringLiteral("Server=localhost"), QStringLiteral("Port=3051"),
          QStringLiteral("Database=/srv/vantrel/kl.fdb"), QStringLiteral("User_Name=sysdba")},
         nullptr},
    };
    for (const ProfileCase &c : cases) {
        // A new INI in a new folder.
        const QString ini = path(c.type) + QStringLiteral("/conf/klcardreader.ini");
        const ToolRun w = kldb(QStringList{QStringLiteral("profile"), QStringLiteral("--ini"), ini, QStringLiteral("--type"),
                                           QString::fromUtf8(c.type), QStringLiteral("--password-stdin")}
                                   + c.args,
                               password + '\n');
        ASSERT_EQ(w.code, 0) << c.type << ": " << str(w.err);
        // Readable and writable by the owner alone, because the INI holds a password that is
        // scrambled but can be turned back.
        EXPECT_EQ(fileMode(ini), 0600) << c.type;
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.type;
        const QByteArray bytes = file.readAll();
        // "heim" is plain ASCII from the middle of the password, so it would be found in clear
        // text whatever the encoding of the umlaut.
        EXPECT_FALSE(bytes.contains("heim")) << c.type << ": " << bytes.constData();
        // Shows that a password was stored at all; without this the check above would also pass if
        // the tool had dropped it.
        EXPECT_TRUE(bytes.contains("Password=")) << c.type << ": " << bytes.constData();

        // The program's reader gets the password back in clear.
        const QStringList lines = kl::KLDBParamLines(kl::KLDBReadProfileParams(ini, 0));
        // The full password comes back as one line: neither its semicolon nor its equals sign has
        // split it.
        EXPECT_TRUE(lines.contains(QStringLiteral("Password=") + QString::fromUtf8(password))) << c.type;
        for (const QString &line : c.lines)
            EXPECT_TRUE(lines.contains(line)) << c.type << ": " << str(line) << " in " << str(lines.join(u'|'));
        if (c.absent) {
            // The lines are joined again with CR LF, the form of the parameter text in which a
            // name is looked up.
            EXPECT_FALSE(kl::KLDBParamExists(lines.join(QStringLiteral("\r\n")), QString::fromUtf8(c.absent))) << c.type;
        }

        // params shows it back, masked.
        const ToolRun p = kldb({QStringLiteral("params"), QStringLiteral("--ini"), ini});
        EXPECT_EQ(p.code, 0) << c.type << ": " << str(p.err);
        EXPECT_TRUE(p.out.contains(c.lines.first() + u'\n')) << c.type << ": " << str(p.out);
        EXPECT_TRUE(p.out.contains(QStringLiteral("Password=*"))) << c.type << ": " << str(p.out);
        EXPECT_FALSE(p.out.contains(QStringLiteral("heim"))) << c.type << ": " << str(p.out);
    }
    // The SQLite profile names a file that does not exist yet: create makes it.
    const QString ini = path("sqlite") + QStringLiteral("/conf/klcardreader.ini");
    // level ends with 3 and leaves no file behind, so the create that follows still starts from
    // nothing.
    const ToolRun level = kldb({QStringLiteral("level"), QStringLiteral("--ini"), ini});
    EXPECT_EQ(level.code, 3) << str(level.err);
    EXPECT_FALSE(QFileInfo::exists(lite));
    const ToolRun create = kldb({QStringLiteral("create"), QStringLiteral("--ini"), ini});
    EXPECT_EQ(create.code, 0) << str(create.err);
    EXPECT_TRUE(create.out.endsWith(QStringLiteral("Patchlevel 98\n"))) << str(create.out);
}

TEST_F(KldbToolTest, ProfileKeepsTheOtherProfilesAndMakesAnExistingIniPrivate)
{
    const QString ini = path("Vantrel.ini");
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A section that has nothing to do with profiles; it must still be readable after all the
        // writing below.
        file.write("[General]\r\nLogging=1\r\n");
    }
    // These permissions are 0644, so the 0600 found after the first write shows that the tool
    // narrowed them on an existing file.
    ASSERT_TRUE(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                               QFileDevice::ReadOther));
    // Writes a PostgreSQL profile to the same INI; the callers add what differs.
    auto profile = [&](const QStringList &more) {
        return kldb(QStringList{QStringLiteral("profile"), QStringLiteral("--ini"), ini, QStringLiteral("--type"),
                                QStringLiteral("postgresql")} + more);
    };
    // There is no profile yet and no number is given, so this one becomes number 0.
    const ToolRun first = profile({QStringLiteral("--database"), QStringLiteral("first")});
    ASSERT_EQ(first.code, 0) << str(first.err);
    EXPECT_EQ(fileMode(ini), 0600);
    // With one profile present, 1 is the next new number and is accepted.
    const ToolRun second = profile({QStringLiteral("--profile"), QStringLiteral("1"), QStringLiteral("--database"),
                                    QStringLiteral("second"), QStringLiteral("--title"), QStringLiteral("Zweite")});
    ASSERT_EQ(second.code, 0) << str(second.err);
    // A number past the next new one could never be read: refused, nothing written.
    const QByteArray before = [&] {
        QFile file(ini);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // Profiles 0 and 1 exist, so 2 is the next new number. 3 would leave a gap, and the message
    // names the number that can be used.
    const ToolRun gap = profile({QStringLiteral("--profile"), QStringLiteral("3"), QStringLiteral("--database"),
                                 QStringLiteral("third")});
    EXPECT_EQ(gap.code, 2);
    EXPECT_TRUE(gap.err.contains(QStringLiteral("--profile 2"))) << str(gap.err);
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Byte for byte the same, so the refusal came before any write.
    EXPECT_EQ(file.readAll(), before);

    EXPECT_EQ(kl::KLDBGetProfileCount(ini), 2);
    EXPECT_EQ(kl::KLDBParamValue(kl::KLDBReadProfileParams(ini, 0), QStringLiteral("Database")), QStringLiteral("first"));
    EXPECT_EQ(kl::KLDBParamValue(kl::KLDBReadProfileParams(ini, 1), QStringLiteral("Database")), QStringLiteral("second"));
    // The foreign section has survived two profile writes.
    EXPECT_EQ(kl::TIniFile(ini).ReadString(QStringLiteral("General"), QStringLiteral("Logging"), QString()),
              QStringLiteral("1"));
    // The first profile is the default until another is written with --default.
    auto defaultDatabase = [&] {
        // The output of params is parameter text itself, so the program's own function can pick a
        // value out of it. With no --profile given, this is the database of the default profile.
        return kl::KLDBParamValue(kldb({QStringLiteral("params"), QStringLiteral("--ini"), ini}).out,
                                  QStringLiteral("Database"));
    };
    EXPECT_EQ(defaultDatabase(), QStringLiteral("first"));
    // Number 1 exists already, so this replaces it and makes it the default; the count does not
    // grow.
    ASSERT_EQ(profile({QStringLiteral("--profile"), QStringLiteral("1"), QStringLiteral("--database"),
                       QStringLiteral("second"), QStringLiteral("--default")})
                  .code,
              0);
    EXPECT_EQ(defaultDatabase(), QStringLiteral("second"));
    // Without --profile the default profile is the one replaced.
    ASSERT_EQ(profile({QStringLiteral("--database"), QStringLiteral("replaced")}).code, 0);
    EXPECT_EQ(defaultDatabase(), QStringLiteral("replaced"));
    // Profile 1 was the default by then and took the new database; profile 0 keeps its own.
    EXPECT_EQ(kl::KLDBParamValue(kl::KLDBReadProfileParams(ini, 0), QStringLiteral("Database")), QStringLiteral("first"));
}

TEST_F(KldbToolTest, ProfileWithWrongArgumentsIsAUsageErrorAndWritesNothing)
{
    // The folder does not exist either, and the file must still be missing after every case.
    const QString ini = path("none/klcardreader.ini");
    // The word INI in a list stands for the real path, which is not known until the test runs;
    // everything else is passed on as written.
    auto args = [&](std::initializer_list<const char *> more) {
        QStringList list;
        for (const char *a : more)
            list << (QByteArrayView(a) == "INI" ? ini : QString::fromUtf8(a));
        return list;
    };
    // Each list has one thing wrong: a type the tool does not write, a missing type or database,
    // --sqlite in place of an INI, a server for SQLite, a port that is 0 or no number, a surplus
    // argument, or a line break inside a value. Profile 1 is refused because a new INI starts with
    // 0. The last two give options of the profile command to other commands.
    const QStringList cases[] = {
        args({"profile", "--ini", "INI", "--type", "oracle", "--database", "kl"}),
        args({"profile", "--ini", "INI", "--type", "sqlserver", "--database", "kl"}),
        args({"profile", "--ini", "INI", "--database", "kl"}),
        args({"profile", "--ini", "INI", "--type", "postgresql"}),
        args({"profile", "--sqlite", "x.db", "--type", "sqlite", "--database", "x.db"}),
        args({"profile", "--ini", "INI", "--type", "sqlite", "--database", "x.db", "--server", "db1"}),
        args({"profile", "--ini", "INI", "--type", "postgresql", "--database", "kl", "--port", "0"}),
        args({"profile", "--ini", "INI", "--type", "postgresql", "--database", "kl", "--port", "x"}),
        args({"profile", "--ini", "INI", "--type", "postgresql", "--database", "kl", "extra"}),
        args({"profile", "--ini", "INI", "--type", "postgresql", "--database", "kl\ndrop"}),
        args({"profile", "--ini", "INI", "--type", "postgresql", "--database", "kl", "--profile", "1"}),
        args({"sql", "--ini", "INI", "--type", "postgresql", "select 1"}),
        args({"params", "--ini", "INI", "--password-stdin"}),
    };
    for (const QStringList &c : cases) {
        const ToolRun r = kldb(c);
        EXPECT_EQ(r.code, 2) << str(c.join(u' ')) << ": " << str(r.err);
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage:"))) << str(c.join(u' '));
        // Checked inside the loop, so a file made by one case is reported with that case's
        // arguments.
        EXPECT_FALSE(QFileInfo::exists(ini)) << str(c.join(u' '));
    }
    // A password the scrambler cannot keep (beyond Latin-1) is refused too.
    const ToolRun euro = kldb(args({"profile", "--ini", "INI", "--type", "postgresql", "--database", "kl", "--password-stdin"}),
                              QByteArray("Preis \xe2\x82\xac\n"));
    // The arguments are good here, so the password alone causes the refusal. The euro sign is
    // U+20AC, above the Latin-1 limit of U+00FF, while the umlaut of the earlier test, U+00E4,
    // fits.
    EXPECT_EQ(euro.code, 2) << str(euro.err);
    EXPECT_FALSE(QFileInfo::exists(ini));
}

// A database of the newest level whose holiday data predates the corrections: upgrade
// adds what is missing, and a second upgrade adds nothing.
TEST_F(KldbToolTest, UpgradeAddsTheCorrectedHolidaysOnce)
{
    const QString db = path("holidays.db");
    ASSERT_EQ(kldb({QStringLiteral("create"), QStringLiteral("--sqlite"), db}).code, 0);
    // The quotes are part of the string, because it is put into the SQL text as a literal.
    const QString reformation = QStringLiteral("'{A49D36F0-F938-489E-8B4A-EA8A422F0E36}'");
    const QString sh = QStringLiteral("'{DCCF7400-5139-47C8-9901-6D3C70ECA3D6}'");
    // The first placeholder takes the calendar and the second the template, the other way round
    // than in the delete below. Rows with storniert set are not counted.
    const QString shHolds = QStringLiteral("select count(*) as n from holidays where holidaycalendar_nr = %1 and "
                                           "holidaytemplate_nr = %2 and storniert is null")
                                .arg(sh, reformation);
    // Takes away one calendar entry and one template that is not the entry's own, so two separate
    // kinds of missing data have to be noticed.
    for (const QString &sql :
         {QStringLiteral("delete from holidays where holidaytemplate_nr = %1 and holidaycalendar_nr = %2").arg(reformation, sh),
          QStringLiteral("delete from holidaytemplates where holidaytemplate_nr = '{391CD996-9969-40FF-A223-7F523EEB1DB0}'")})
        ASSERT_EQ(kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), db, sql}).code, 0) << str(sql);
    // Makes sure the entry is really gone; otherwise the 1 after the upgrade would prove nothing.
    EXPECT_EQ(kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), db, shHolds}).out, QStringLiteral("n\n0\n"));

    // One template and Schleswig-Holstein's Reformation Day of the year.
    const ToolRun u = kldb({QStringLiteral("upgrade"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(u.code, 0) << str(u.err);
    // The 2 is the sum of one template and one holiday. The level is 98 before and after, so the
    // holiday data is completed even when no level is left to run.
    EXPECT_TRUE(u.out.endsWith(QStringLiteral("Feiertagsdaten ergänzt: 2\nPatchlevel 98\n"))) << str(u.out);
    EXPECT_EQ(kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), db, shHolds}).out, QStringLiteral("n\n1\n"));

    const ToolRun again = kldb({QStringLiteral("upgrade"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(again.code, 0) << str(again.err);
    // With nothing to add the line is left out altogether, not printed with a zero.
    EXPECT_FALSE(again.out.contains(QStringLiteral("Feiertagsdaten"))) << str(again.out);
}
