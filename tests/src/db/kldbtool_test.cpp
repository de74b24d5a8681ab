// The kldb command-line tool, run as a program: parameters with masked
// passwords, statements with macros and escapes, rows and counts, error lines.
#include "dbparams.h"
#include "kldb_tool_path.h"

#include "kl_testenv.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::string str(const QString &s)
{
    return s.toStdString();
}

struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

ToolRun kldb(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KLDB_TOOL_PATH), args);
    ToolRun r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("timeout");
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

class KldbToolTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    kl::test::TestHome home;   // the tool's log and program INI stay in here
    QTemporaryDir dir;
};

} // namespace

TEST_F(KldbToolTest, SelectWithAnEscapePrintsHeaderAndRow)
{
    const ToolRun r = kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), path("x.db"),
                        QStringLiteral("select {fn ucase('a')} as u")});
    EXPECT_EQ(r.code, 0) << str(r.err);
    EXPECT_EQ(r.out, QStringLiteral("u\nA\n"));
}

TEST_F(KldbToolTest, CommandsPrintTheAffectedRowsAndRowsAreTabSeparated)
{
    const QString db = path("t.db");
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
    for (const Step &s : steps) {
        const ToolRun r = kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), db, QString::fromUtf8(s.sql)});
        EXPECT_EQ(r.code, 0) << s.sql << ": " << str(r.err);
        EXPECT_EQ(r.out, QString::fromUtf8(s.out)) << s.sql;
    }
}

TEST_F(KldbToolTest, FailingStatementPrintsTheErrorLinesAndExitsNonZero)
{
    const ToolRun r = kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), path("e.db"), QStringLiteral("selec 1")});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.isEmpty());
    const QStringList lines = r.err.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 5) << str(r.err);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("FEHLER: "))) << str(r.err);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("KOMMANDO: "))) << str(r.err);
    EXPECT_TRUE(r.err.contains(QStringLiteral("\n \n") + QString(40, QLatin1Char('=')) + QStringLiteral("\n \n")))
        << str(r.err);
    const ToolRun q = kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), path("e.db"),
                        QStringLiteral("select * from nothere")});
    EXPECT_EQ(q.code, 1);
    EXPECT_TRUE(q.err.startsWith(QStringLiteral("FEHLER: "))) << str(q.err);
}

TEST_F(KldbToolTest, ParamsFromAnIniProfileWithTheMaskedPassword)
{
    const QString ini = path("Vantrel.ini");
    const QString pg = kl::KLDBParamsPostgreSQL(QStringLiteral("db1"), QStringLiteral("KL"), QStringLiteral("kluser"),
                                                QStringLiteral("geheim;1"), 5433, QStringLiteral("Server"), QString(), true);
    ASSERT_TRUE(kl::KLDBWriteProfile(ini, pg, 0, true, false, false, QStringLiteral("Server"), QString()));
    QString file = path("p.db");
    QFile(file).open(QIODevice::WriteOnly);   // a profile opens an existing file only
    const QString lite = kl::KLDBParamsSQLite(file, QString(), QString(), QStringLiteral("Lite"), QString(), true);
    ASSERT_TRUE(kl::KLDBWriteProfile(ini, lite, 1, false, false, false, QStringLiteral("Lite"), QString()));

    const ToolRun r = kldb({QStringLiteral("params"), QStringLiteral("--ini"), ini});
    EXPECT_EQ(r.code, 0) << str(r.err);
    EXPECT_TRUE(r.out.contains(QStringLiteral("DriverID=PG\r\n"))) << str(r.out);
    EXPECT_TRUE(r.out.contains(QStringLiteral("Server=db1\r\n"))) << str(r.out);
    EXPECT_TRUE(r.out.contains(QStringLiteral("Password=*"))) << str(r.out);
    EXPECT_FALSE(r.out.contains(QStringLiteral("geheim"))) << str(r.out);

    const ToolRun s = kldb({QStringLiteral("sql"), QStringLiteral("--ini"), ini, QStringLiteral("--profile"),
                        QStringLiteral("1"), QStringLiteral("select 6 * 7 as x")});
    EXPECT_EQ(s.code, 0) << str(s.err);
    EXPECT_EQ(s.out, QStringLiteral("x\n42\n"));
}

TEST_F(KldbToolTest, ConnectFailureHidesThePassword)
{
    const QString ini = path("Vantrel.ini");
    QString file = path("missing/none.db");
    const QString lite =
        kl::KLDBParamsSQLite(file, QStringLiteral("admin"), QStringLiteral("geheim"), QStringLiteral("Lite"), QString(), false);
    ASSERT_TRUE(kl::KLDBWriteProfile(ini, lite, 0, true, false, false, QStringLiteral("Lite"), QString()));
    const ToolRun r = kldb({QStringLiteral("sql"), QStringLiteral("--ini"), ini, QStringLiteral("select 1")});
    EXPECT_EQ(r.code, 3);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Verbindungsdaten"))) << str(r.err);
    EXPECT_FALSE(r.err.contains(QStringLiteral("geheim"))) << str(r.err);
}

TEST_F(KldbToolTest, BadArgumentsAndMissingIni)
{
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
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(KldbToolTest, CreateBuildsTheNewestLevelAndLevelPrintsIt)
{
    const QString db = path("new.db");
    const ToolRun c = kldb({QStringLiteral("create"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(c.code, 0) << str(c.err) << str(c.out);
    // The progress is printed: the level in progress and its steps.
    EXPECT_TRUE(c.out.contains(QStringLiteral("In Bearbeitung: PL 82"))) << str(c.out);
    EXPECT_TRUE(c.out.contains(QStringLiteral("PL 82: Schritt 35 / 35"))) << str(c.out);
    EXPECT_TRUE(c.out.contains(QStringLiteral("In Bearbeitung: PL 94"))) << str(c.out);
    EXPECT_TRUE(c.out.endsWith(QStringLiteral("Patchlevel 94\n"))) << str(c.out);

    const ToolRun l = kldb({QStringLiteral("level"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(l.code, 0) << str(l.err);
    EXPECT_EQ(l.out, QStringLiteral("94\n"));

    // Nothing left to do: upgrade succeeds and changes nothing; create refuses.
    const ToolRun u = kldb({QStringLiteral("upgrade"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(u.code, 0) << str(u.err);
    EXPECT_TRUE(u.out.endsWith(QStringLiteral("Patchlevel 94\n"))) << str(u.out);
    const ToolRun again = kldb({QStringLiteral("create"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("use upgrade"))) << str(again.err);
    const ToolRun rows = kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), db,
                               QStringLiteral("select newpatchlevel, successfull from patchlog order by newpatchlevel")});
    QString expected = QStringLiteral("newpatchlevel\tsuccessfull\n");
    for (int level = 82; level <= 94; ++level)
        expected += QStringLiteral("%1\t1\n").arg(level);
    EXPECT_EQ(rows.out, expected) << str(rows.err);
}

TEST_F(KldbToolTest, CreateWithAConflictingTableExitsNonZeroAndKeepsTheFailureOnRecord)
{
    const QString db = path("conflict.db");
    // An empty table users of another shape: the base schema's users cannot be created.
    ASSERT_EQ(kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), db,
                    QStringLiteral("create table users (user_nr varchar(38), shortcut varchar(20))")})
                  .code,
              0);
    const ToolRun c = kldb({QStringLiteral("create"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(c.code, 1) << str(c.out);
    EXPECT_TRUE(c.err.contains(QStringLiteral("failed; patch level 0"))) << str(c.err);

    const ToolRun l = kldb({QStringLiteral("level"), QStringLiteral("--sqlite"), db});
    EXPECT_EQ(l.out, QStringLiteral("0\n")) << str(l.err);
    const ToolRun rows = kldb({QStringLiteral("sql"), QStringLiteral("--sqlite"), db,
                               QStringLiteral("select newpatchlevel, successfull, errors from patchlog")});
    EXPECT_TRUE(rows.out.startsWith(QStringLiteral("newpatchlevel\tsuccessfull\terrors\n82\t0\tFEHLER"))) << str(rows.out);
}

TEST_F(KldbToolTest, LevelAndUpgradeWithoutSystemTableFail)
{
    const QString db = path("empty.db");
    for (const char *command : {"level", "upgrade"}) {
        const ToolRun r = kldb({QString::fromUtf8(command), QStringLiteral("--sqlite"), db});
        EXPECT_EQ(r.code, 1) << command;
        EXPECT_TRUE(r.err.contains(QStringLiteral("no readable table system"))) << command << ": " << str(r.err);
    }
    const ToolRun bad = kldb({QStringLiteral("level"), QStringLiteral("--sqlite"), db, QStringLiteral("extra")});
    EXPECT_EQ(bad.code, 2);
}
