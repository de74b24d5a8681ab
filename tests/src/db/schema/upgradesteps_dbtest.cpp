// The upgrade of an old database from level 74 to the newest level on every test server: a
// level-74 database is built from the tables of a new one with the older column
// names and without what the upgrade adds, upgraded through the driver, and
// checked; a failing level stays on record and a re-run completes it.
#include "patchsteps.h"

#include "dbpatchlevel.h"
#include "kl_faultstop.h"
#include "kl_testenv.h"
#include "klfuncs_startup.h"
#include "kladconnection.h"
#include "patchprimitives.h"
#include "level74_testkit.h"
#include "schema_testkit.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

using namespace kl;
using kl::test::kNone;
using kl::test::str;
using kl::test::TestServer;
using kl::test::kCreatedLater;

namespace {

class UpgradeStepsTest : public kl::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        kl::test::SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        scopedSink = std::make_unique<TKLScopedPatchProgressSink>(&sink);
    }
    void TearDown() override
    {
        KLDBSetPatchStepsForTests({});
        ClosePatchlevelProgress();
        scopedSink.reset();
        kl::test::SchemaDbTest::TearDown();
    }

    TVariant value(const QString &sql, const TVariant &def = TVariant(-1))
    {
        try {
            return KLDBOpenSQLValueAdc(main, sql, def, false);
        } catch (const std::exception &e) {
            ADD_FAILURE() << str(sql) << ": " << e.what();
            return def;
        }
    }
    int count(const QString &sql) { return value(sql).toInt(); }

    void createTableFrom(const TKLSchemaTable &t)
    {
        exec(KLDBCreateTableBuildSQL(t, serverType()));
    }

    // Rows whose fate the upgrade decides.
    void fillLevel74(const QString &vatid)
    {
        exec(QStringLiteral("insert into clients (client_nr, clientname, vatid) values (?, ?, ?)"),
             {QStringLiteral("{C0000000-0000-0000-0000-000000000001}"), QStringLiteral("Kunde"), vatid});
        exec(QStringLiteral("insert into projects (project_nr, projectname, Auftragnummer, NichtVerrechenbar) "
                            "values (?, ?, ?, ?)"),
             {QStringLiteral("{B0000000-0000-0000-0000-000000000001}"), QStringLiteral("Frei"),
              QStringLiteral("A-17"), 1});
        exec(QStringLiteral("insert into projects (project_nr, projectname, NichtVerrechenbar) values (?, ?, ?)"),
             {QStringLiteral("{B0000000-0000-0000-0000-000000000002}"), QStringLiteral("Bezahlt"), 0});
        exec(QStringLiteral("insert into history (history_nr, user_nr) values (?, ?)"),
             {QStringLiteral("{D0000000-0000-0000-0000-000000000001}"),
              QStringLiteral("{E0000000-0000-0000-0000-000000000001}")});
        // One task and one document already carry a number (added by hand
        // before the upgrade): the numbering goes on from there.
        exec(QStringLiteral("alter table todo add todonumber %1").arg(KLDBColumnTypes().intType));
        exec(QStringLiteral("alter table documents add documentnumber %1").arg(KLDBColumnTypes().intType));
        const auto todo = [&](int n, const QString &extra, const QString &values) {
            exec(QStringLiteral("insert into todo (todo_nr%1) values ('{F0000000-0000-0000-0000-00000000000%2}'%3)")
                     .arg(extra)
                     .arg(n)
                     .arg(values));
        };
        todo(1, QStringLiteral(", todonumber"), QStringLiteral(", 5"));
        todo(2, QString(), QString());
        todo(3, QString(), QString());
        todo(4, QStringLiteral(", donedate"), QStringLiteral(", :utcnow"));
        todo(5, QStringLiteral(", storniert"), QStringLiteral(", :utcnow"));
        exec(QStringLiteral("insert into documents (document_nr, filename) values ('{90000000-0000-0000-0000-000000000001}', 'a')"));
        exec(QStringLiteral("insert into documents (document_nr, filename, storniert) values "
                            "('{90000000-0000-0000-0000-000000000002}', 'b', :utcnow)"));
    }

    // The lines the console progress prints (kldb's) while `run` runs.
    static QStringList consoleLines(const std::function<void()> &run)
    {
        QStringList lines;
        TKLHeadlessPatchProgress console([&](const QString &line) { lines << line; });
        TKLScopedPatchProgressSink scoped(&console);
        run();
        return lines;
    }
    // The console of a run from level `from` that reached `reached` and, with
    // `failedNext`, then failed at the next level: each level is named once,
    // in order, and reported done once, after it is done; a failed level is
    // not.
    static void expectEachLevelOnceInOrder(const QStringList &lines, int from, int reached, bool failedNext)
    {
        static const QRegularExpression named(QStringLiteral("^In Bearbeitung: PL (\\d+)$"));
        static const QRegularExpression done(QStringLiteral("^Patchlevel (\\d+) abgeschlossen$"));
        QList<int> namedLevels, doneLevels;
        QHash<int, qsizetype> namedAt, doneAt;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (const auto m = named.match(lines[i]); m.hasMatch()) {
                namedLevels << m.captured(1).toInt();
                namedAt.insert(m.captured(1).toInt(), i);
            } else if (const auto d = done.match(lines[i]); d.hasMatch()) {
                doneLevels << d.captured(1).toInt();
                doneAt.insert(d.captured(1).toInt(), i);
            }
        }
        QList<int> expectedDone;
        for (int level = from + 1; level <= reached; ++level)
            expectedDone << level;
        QList<int> expectedNamed = expectedDone;
        if (failedNext)
            expectedNamed << reached + 1;
        EXPECT_EQ(namedLevels, expectedNamed) << str(lines.join(u'\n'));
        EXPECT_EQ(doneLevels, expectedDone) << str(lines.join(u'\n'));
        for (int level : expectedDone) {
            EXPECT_GT(doneAt.value(level), namedAt.value(level)) << level;
            if (namedAt.contains(level + 1)) {
                EXPECT_LT(doneAt.value(level), namedAt.value(level + 1)) << level;
            }
        }
        if (failedNext) {
            EXPECT_TRUE(lines.contains(QStringLiteral("Fehler beim Ausführen von Patchlevel %1").arg(reached + 1)))
                << str(lines.join(u'\n'));
        }
    }

    bool fieldExists(const QString &table, const QString &col) { return PatchDBFieldExists(main, table, col); }
    bool tableExists(const QString &table) { return PatchDBTableExists(main, table); }

    kl::test::TestHome home;
    std::unique_ptr<TKLScopedPatchProgressSink> scopedSink;
};

TEST_F(UpgradeStepsTest, Level74DatabaseUpgradesToTheNewestLevelKeepingItsRows)
{
    buildLevel74();
    fillLevel74(QStringLiteral("DE123456789"));
    const int target = KLNewestKnownPatchlevel;

    const QStringList console = consoleLines([&] {
        EXPECT_TRUE(KLDBApplyPatchLevels(main, KLPatchUnattended))
            << str(value(QStringLiteral("select errors from patchlog where successfull = 0"), TVariant(QString())).toString());
    });
    EXPECT_EQ(KLDBGetPatchlevel(main, 0), target);
    expectEachLevelOnceInOrder(console, 74, target, false);
    EXPECT_EQ(console.count(QStringLiteral("Durchführung System-Update (von Patchlevel 74 auf %1)").arg(target)), 1)
        << str(console.join(u'\n'));
    for (int level = 75; level <= target; ++level)
        EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog where newpatchlevel = %1 and successfull = 1")
                            .arg(level)),
                  1)
            << "level " << level;
    const int logRows = target - 74;
    EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog")), logRows);

    // The tables of levels 76, 79 and 82, and the columns of 77, 80 and 82.
    for (const QString &t : kCreatedLater)
        EXPECT_TRUE(tableExists(t)) << str(t);
    const char *added[][2] = {{"clients", "userdefined10"}, {"clients", "hasvat"},   {"todo", "todotype"},
                              {"system", "DBLanguageID"},   {"system", "logbookmode"}, {"invoices", "invoicereminder_nr"},
                              {"invoiceitems", "daterange_hidehours"}, {"projectitems", "itemunit_nr"},
                              {"documents", "documentfolder_nr"}};
    for (const auto &a : added)
        EXPECT_TRUE(fieldExists(QString::fromLatin1(a[0]), QString::fromLatin1(a[1]))) << a[0] << "." << a[1];
    EXPECT_EQ(count(QStringLiteral("select count(*) from projects where project_nr = '%1'").arg(kNone)), 1);
    EXPECT_GT(count(QStringLiteral("select count(*) from todocategory")), 0);
    EXPECT_GT(count(QStringLiteral("select count(*) from itemunits")), 0);
    EXPECT_GT(count(QStringLiteral("select count(*) from rights")), 400);
    EXPECT_EQ(count(QStringLiteral("select DBLanguageID from {id system}")), 7);

    // Numbering: open tasks from the highest number + 1; done and cancelled ones stay without.
    EXPECT_EQ(count(QStringLiteral("select todonumber from todo where todo_nr = '{F0000000-0000-0000-0000-000000000001}'")), 5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where todonumber in (6, 7)")), 2);
    // (level 85 adds the none task, which has no number either)
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where todonumber is null and todo_nr <> '%1'").arg(kNone)),
              2);
    EXPECT_EQ(count(QStringLiteral("select documentnumber from documents where filename = 'a'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from documents where documentnumber is null")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where taskstate = 6 and progress = 100")), 1);

    // Renamed with their values, moved and dropped columns gone.
    EXPECT_EQ(value(QStringLiteral("select projectnumber from projects where projectname = 'Frei'"), TVariant(QString()))
                  .toString(),
              QStringLiteral("A-17"));
    EXPECT_FALSE(fieldExists(QStringLiteral("projects"), QStringLiteral("Auftragnummer")));
    EXPECT_FALSE(fieldExists(QStringLiteral("projects"), QStringLiteral("notaccountable")));
    EXPECT_FALSE(fieldExists(QStringLiteral("history"), QStringLiteral("Minuten")));
    EXPECT_FALSE(fieldExists(QStringLiteral("clients"), QStringLiteral("vatid_")));
    EXPECT_TRUE(fieldExists(QStringLiteral("users"), QStringLiteral("accountingfactor")));
    EXPECT_EQ(count(QStringLiteral("select accountmode from projects where projectname = 'Frei'")), 0);
    EXPECT_EQ(count(QStringLiteral("select accountmode from projects where projectname = 'Bezahlt'")), 2);
    EXPECT_EQ(value(QStringLiteral("select vatid from clients"), TVariant(QString())).toString(),
              QStringLiteral("DE123456789"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from history where creator_nr = user_nr")), 1);
    EXPECT_EQ(count(QStringLiteral("select billingunit from clients")), 60);

    // A second run changes nothing.
    EXPECT_TRUE(KLDBApplyPatchLevels(main, KLPatchUnattended));
    EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog")), logRows);
}

// A VAT ID longer than the 18 characters level 77 leaves the column stops the
// upgrade at level 76 on every server, before anything is cut or moved: the
// message names the table, the column, the limit and the client's key. Once
// the value is shortened, the run goes on from level 77.
TEST_F(UpgradeStepsTest, FailedTypeChangeKeepsLevel76AndReRunReachesTheNewestLevel)
{
    buildLevel74();
    // 30 characters do not fit the new varchar(18).
    const QString tooLong = QStringLiteral("DE12345678901234567890123456789");
    fillLevel74(tooLong);

    EXPECT_FALSE(KLDBApplyPatchLevels(main, KLPatchUnattended));
    EXPECT_EQ(KLDBGetPatchlevel(main, 0), 76);
    EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog where newpatchlevel = 77 and successfull = 0")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog where newpatchlevel > 77")), 0);
    const QString errors =
        value(QStringLiteral("select errors from patchlog where newpatchlevel = 77"), TVariant(QString())).toString();
    EXPECT_TRUE(errors.contains(QStringLiteral("FEHLER"))) << str(errors);
    EXPECT_TRUE(errors.contains(QStringLiteral("vatid"), Qt::CaseInsensitive)) << str(errors);
    EXPECT_TRUE(errors.contains(QStringLiteral(
        "FEHLER: Die Spalte \"vatid\" der Tabelle \"clients\" nimmt künftig höchstens 18 Zeichen auf. Länger ist der "
        "Wert in der Zeile mit client_nr {C0000000-0000-0000-0000-000000000001}. Bitte kürzen Sie ihn und führen Sie "
        "das Update erneut aus; gekürzt wurde nichts.")))
        << str(errors);
    // The run's error window showed the same lines.
    EXPECT_TRUE(sink.errorTexts.join(u'\n').contains(QStringLiteral("nimmt künftig höchstens 18 Zeichen auf")))
        << str(sink.errorTexts.join(u'\n'));
    // The client's value is still there, whole, in the column itself.
    EXPECT_EQ(count(QStringLiteral("select count(*) from clients where vatid = '%1'").arg(tooLong)), 1);
    EXPECT_FALSE(fieldExists(QStringLiteral("clients"), QStringLiteral("vatid_")));

    // The cause removed, the run goes on from level 77.
    exec(QStringLiteral("update clients set vatid = 'DE1'"));
    EXPECT_TRUE(KLDBApplyPatchLevels(main, KLPatchUnattended));
    EXPECT_EQ(KLDBGetPatchlevel(main, 0), 98);
    EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog where newpatchlevel = 77 and successfull = 1")), 1);
    EXPECT_EQ(value(QStringLiteral("select vatid from clients"), TVariant(QString())).toString(), QStringLiteral("DE1"));
    EXPECT_FALSE(fieldExists(QStringLiteral("clients"), QStringLiteral("vatid_")));
    EXPECT_TRUE(fieldExists(QStringLiteral("clients"), QStringLiteral("userdefined10")));
}

TEST_F(UpgradeStepsTest, StopBetweenPatchlogRowAndLevelNeverLeavesALevelWithoutItsRow)
{
    kl::test::ScopedEnv configPath("KLDBCONFIGPATH", std::nullopt);
    KLResetProgramIniFilename();
    buildLevel74();
    fillLevel74(QStringLiteral("DE123456789"));
    const int target = KLNewestKnownPatchlevel;

    // Each run stops between the row of a level and its raise. With
    // transactions both are undone together; without, the row came first, so
    // the level is recorded but not raised, and the next run runs it again.
    struct Case {
        int level;
        bool transactions;
        int rowsAfterStop;
    };
    // The console names each level once and reports the stopped one failed.
    const Case cases[] = {{78, true, 0}, {80, false, 1}, {83, true, 0}, {85, false, 1}};
    int from = 74;
    for (const Case &c : cases) {
        if (c.level > target)
            continue;
        SCOPED_TRACE("stopped at level " + std::to_string(c.level) + (c.transactions ? " with" : " without") +
                     " transactions");
        KLWriteProgramIni(QStringLiteral("Database"), QStringLiteral("UseTransactionsOnUpgrade"), TVariant(c.transactions));
        const QStringList console = consoleLines([&] {
            kl::test::TKLFaultStop stop("patchlog-written " + std::to_string(c.level));
            EXPECT_FALSE(KLDBApplyPatchLevels(main, KLPatchUnattended));
            EXPECT_TRUE(stop.reached());
        });
        expectEachLevelOnceInOrder(console, from, c.level - 1, true);
        from = c.level - 1;
        EXPECT_EQ(KLDBGetPatchlevel(main, 0), c.level - 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog where newpatchlevel = %1").arg(c.level)),
                  c.rowsAfterStop);
        EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog where newpatchlevel > %1").arg(c.level)), 0);
    }

    // The last run completes every level; each raised level has its row, a
    // level that was recorded without its raise has two.
    KLWriteProgramIni(QStringLiteral("Database"), QStringLiteral("UseTransactionsOnUpgrade"), TVariant(true));
    EXPECT_TRUE(KLDBApplyPatchLevels(main, KLPatchUnattended))
        << str(value(QStringLiteral("select errors from patchlog where successfull = 0"), TVariant(QString())).toString());
    EXPECT_EQ(KLDBGetPatchlevel(main, 0), target);
    for (int level = 75; level <= target; ++level) {
        int rows = 1;
        for (const Case &c : cases)
            if (c.level == level)
                rows += c.rowsAfterStop;
        EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog where newpatchlevel = %1 and successfull = 1")
                            .arg(level)),
                  rows)
            << "level " << level;
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog where successfull = 0")), 0);
    KLResetProgramIniFilename();
}

TEST_F(UpgradeStepsTest, StepsAtOrPastTheirLevelsDoNothing)
{
    exec(KLDBCreateTableSystemBuildSQL(quint8(serverType()), QString()));
    exec(QStringLiteral("insert into {id system} (system_nr, patchlevel) values "
                        "('{AAAAAAAA-0000-0000-0000-000000000001}', 82)"));
    exec(KLDBCreateTablePatchlogSQL(serverType()));
    ShowPatchlevelProgress(nullptr, false);
    QStringList errors;
    EXPECT_TRUE(KLDBUpgradeTo76(main, nullptr, &errors, false));
    EXPECT_TRUE(KLDBUpgradeTo81(main, nullptr, &errors, false));
    EXPECT_TRUE(KLDBUpgradeTo82(main, nullptr, &errors, false));
    EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog")), 0);
    EXPECT_TRUE(errors.isEmpty());
    // Without any progress the driver's test answers no as well.
    ClosePatchlevelProgress();
    exec(QStringLiteral("update {id system} set patchlevel = 74"));
    EXPECT_TRUE(KLDBUpgradeTo76(main, nullptr, &errors, false));
    EXPECT_EQ(KLDBGetPatchlevel(main, 0), 74);
}


} // namespace
