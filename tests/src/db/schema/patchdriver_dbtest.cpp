// The patch-level driver on every test server: the system and patchlog tables,
// the refusal of old databases, the step frame with its transactions and patch
// log, failures that stay on record, and a new database built to level 82.
#include "patchdriver.h"

#include "baseschema.h"
#include "columntypes.h"
#include "dbexec.h"
#include "dbpatchlevel.h"
#include "kl_faultstop.h"
#include "kl_recordingdriver.h"
#include "kl_testenv.h"
#include "kl_testmaindb.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "patchprimitives.h"
#include "rightscatalog.h"
#include "schema_testbasics.h"
#include "schema_testkit.h"

#include <QSqlDatabase>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::kNone;
using kl::test::str;
using kl::test::TestServer;

namespace {

class PatchDriverTest : public kl::test::PatchStagesDbTest {
protected:
    void SetUp() override
    {
        kl::test::PatchStagesDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        scopedSink = std::make_unique<TKLScopedPatchProgressSink>(&sink);
    }
    void TearDown() override
    {
        KLDBSetPatchStepsForTests({});
        ClosePatchlevelProgress();
        scopedSink.reset();
        kl::test::PatchStagesDbTest::TearDown();
    }

    int count(const QString &sql)
    {
        try {
            return KLDBOpenSQLValueAdc(main, sql, TVariant(-1), false).toInt();
        } catch (const std::exception &e) {
            ADD_FAILURE() << str(sql) << ": " << e.what();
            return -1;
        }
    }

    // The system table and its row at the level, as an older database has them.
    void makeSystemAt(int level)
    {
        exec(KLDBCreateTableSystemBuildSQL(quint8(serverType()), QString()));
        exec(QStringLiteral("insert into {id system} (system_nr, patchlevel) values ('{AAAAAAAA-0000-0000-0000-000000000001}', %1)")
                 .arg(level));
    }

    bool tableExists(const QString &name)
    {
        for (const QString &t : main->Database().tables(QSql::Tables))
            if (t.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    kl::test::TestHome home;   // the program INI of the settings stays in here
    TKLRecordingPatchProgress sink;
    std::unique_ptr<TKLScopedPatchProgressSink> scopedSink;
};

// A step of `level` that creates the table `table` (joined), then an index on
// it (gated), and records itself, framed like every patch step.
TKLPatchStep createTableStep(int level, const QString &table, TKLPatchStep::TRunsOn runsOn, int *runs)
{
    TKLPatchStep s;
    s.name = QStringLiteral("TestStep%1").arg(level);
    s.level = level;
    s.runsOn = runsOn;
    s.run = [=](TKLADConnection *adc, TKLPatchProgressSink *pw, QStringList *errors, bool ignore) {
        if (!KLDBNeedsPatchlevel(adc, pw, level))
            return true;
        ++*runs;
        TKLPatchStepFlag flag(ignore);
        PatchlevelBegin(adc, level, 2, errors);
        flag.run(TKLPatchMode::Joined, [&] {
            return KLDBExecSQLAdc(adc, QStringLiteral("create table %1 (%1_nr %2 PRIMARY KEY, name %3(20))")
                                           .arg(table, KLDBColumnTypes().guid, KLDBColumnTypes().varchar),
                                  false, errors);
        });
        PatchlevelProgressStep();
        flag.run(TKLPatchMode::Gated,
                 [&] { return KLDBExecSQLAdc(adc, QStringLiteral("create index %1nameIndex on %1 (name)").arg(table), false, errors); });
        PatchlevelProgressStep();
        KLDBWritePatchlog(adc, level, flag.value(), errors);
        PatchlevelEnd(adc, level, flag.value(), errors);
        return flag.value();
    };
    return s;
}

} // namespace

// ---- operation modes (no server needed; cheap enough to run on each)

TEST(PatchModes, EveryModeFollowsItsRule)
{
    struct Case {
        TKLPatchMode mode;
        bool flagBefore;
        bool ignore;
        bool result;
        bool runs;
        bool flagAfter;
    };
    using M = TKLPatchMode;
    const Case cases[] = {
        {M::Free, false, false, true, true, false},        {M::Free, true, false, false, true, true},
        {M::Joined, true, false, false, true, false},      {M::Joined, false, false, true, true, false},
        {M::Joined, true, false, true, true, true},        {M::Gated, false, true, true, false, false},
        {M::Gated, true, false, false, true, false},       {M::Gated, true, false, true, true, true},
        {M::Guarded, false, false, true, false, false},    {M::Guarded, false, true, true, true, true},
        {M::Guarded, true, false, false, true, false},     {M::Counted, false, false, true, true, false},
        {M::Counted, false, true, true, true, true},       {M::Counted, true, false, false, true, false},
        {M::GuardedJoined, false, false, true, false, false}, {M::GuardedJoined, false, true, true, true, false},
        {M::GuardedJoined, true, true, true, true, true},  {M::GuardedFree, false, false, false, false, false},
        {M::GuardedFree, false, true, false, true, false}, {M::GuardedFree, true, false, false, true, true},
    };
    int i = 0;
    for (const Case &c : cases) {
        TKLPatchStepFlag flag(c.ignore);
        flag.set(c.flagBefore);
        bool ran = false;
        flag.run(c.mode, [&] {
            ran = true;
            return c.result;
        });
        EXPECT_EQ(ran, c.runs) << "case " << i;
        EXPECT_EQ(flag.value(), c.flagAfter) << "case " << i;
        EXPECT_EQ(flag.CanContinue(), c.flagAfter || c.ignore) << "case " << i;
        ++i;
    }
}

TEST(PatchModes, WithoutIgnoreOneFailureFailsTheStepWithIgnoreOnlyTheLastCounts)
{
    // Without the ignore flag: a failure skips the guarded rest, counted still runs.
    TKLPatchStepFlag strict(false);
    int ran = 0;
    strict.run(TKLPatchMode::Guarded, [] { return false; });
    strict.run(TKLPatchMode::Guarded, [&] { return ++ran, true; });
    strict.run(TKLPatchMode::Counted, [&] { return ++ran, true; });
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(strict.value());
    // With it: a failure in the first operation is forgotten by a later guarded one.
    TKLPatchStepFlag lenient(true);
    lenient.run(TKLPatchMode::Guarded, [] { return false; });
    lenient.run(TKLPatchMode::Guarded, [] { return true; });
    lenient.run(TKLPatchMode::Counted, [] { return true; });
    EXPECT_TRUE(lenient.value());
}

// ---- the frame through the recording driver (MS SQL Server: no transaction)

TEST(PatchFrameRecording, FailedCreateTableLandsInThePatchlogRowAndTheLevelStays)
{
    auto notes = std::make_shared<kl::test::RecordingNotifier>();
    ScopedNotifier scopedNotifier(notes);
    auto log = std::make_shared<kl::test::TRecordingLog>();
    TKLADConnection conn;
    conn.SetName(QStringLiteral("adcRecording"));
    conn.SetParams(QStringLiteral("DriverID=MSSQL\r\nServer=db1\r\nDatabase=KL\r\nUser_Name=kl\r\n"));
    conn.AfterConnect = [](TKLADConnection &) {};
    conn.DriverFactoryForTests = [log](int) { return new kl::test::TRecordingDriver(log); };
    log->answerValue(QStringLiteral("select system_nr from"), QStringLiteral("{0A0A0A0A-0000-0000-0000-000000000001}"));
    log->answerValue(QStringLiteral("select patchlevel from"), 84);
    log->answerRows(QStringLiteral("from patchlog where 1 = 2"),
                    {QStringLiteral("patchlog_nr"), QStringLiteral("date_created"), QStringLiteral("username"),
                     QStringLiteral("oldpatchlevel"), QStringLiteral("newpatchlevel"), QStringLiteral("appname"),
                     QStringLiteral("appversion"), QStringLiteral("successfull"), QStringLiteral("errors")},
                    {});
    log->failOn(QStringLiteral("create table t85"), QSqlError::StatementError, QStringLiteral("2714"),
                QStringLiteral("There is already an object named 't85' in the database."));
    conn.Open();
    ASSERT_TRUE(conn.Connected());
    log->clearStatements();
    KLDBSetColumnTypes(1);

    TKLRecordingPatchProgress sink;
    TKLScopedPatchProgressSink scoped(&sink);
    ShowPatchlevelProgress(nullptr, false);
    QStringList errors{QStringLiteral("left over from an earlier level")};
    TKLPatchStepFlag flag(false);
    PatchlevelBegin(&conn, 85, 2, &errors);
    EXPECT_TRUE(errors.isEmpty());   // each level shows its own errors only
    EXPECT_FALSE(conn.InTransaction());
    flag.run(TKLPatchMode::Joined,
             [&] { return KLDBExecSQLAdc(&conn, QStringLiteral("create table t85 (a int)"), false, &errors); });
    flag.run(TKLPatchMode::Gated,
             [&] { return KLDBExecSQLAdc(&conn, QStringLiteral("create index t85aIndex on t85 (a)"), false, &errors); });
    EXPECT_FALSE(flag.value());
    KLDBWritePatchlog(&conn, 85, flag.value(), &errors);
    PatchlevelEnd(&conn, 85, flag.value(), &errors);
    ClosePatchlevelProgress();

    const QStringList texts = log->texts();
    for (const QString &t : texts) {
        EXPECT_FALSE(t.contains(QStringLiteral("set patchlevel"))) << str(t);   // level not raised
        EXPECT_FALSE(t.contains(QStringLiteral("create index"))) << str(t);     // gated: skipped
    }
    const kl::test::TRecordedStatement row = log->lastContaining(QStringLiteral("patchlog"));
    ASSERT_TRUE(row.sql.startsWith(QStringLiteral("INSERT"), Qt::CaseInsensitive)) << str(texts.join(u'\n'));
    bool hasErrors = false, hasZero = false;
    for (const QVariant &v : row.values) {
        hasErrors |= v.toString().startsWith(QStringLiteral("FEHLER")) &&
                     v.toString().contains(QStringLiteral("create table t85"), Qt::CaseInsensitive);
        hasZero |= v.toString() == QStringLiteral("0");
    }
    EXPECT_TRUE(hasErrors);
    EXPECT_TRUE(hasZero);   // successfull 0
    ASSERT_EQ(sink.errorCaptions.size(), 1);
    EXPECT_EQ(sink.errorCaptions[0], QStringLiteral("Fehler beim Durchführen von Patchlevel 85."));
    EXPECT_TRUE(sink.errorTexts[0].contains(QStringLiteral("create table t85"), Qt::CaseInsensitive));
    EXPECT_TRUE(sink.texts.contains(QStringLiteral("Fehler beim Ausführen von Patchlevel 85 [red]")))
        << str(sink.texts.join(u'|'));
    const auto rec = sink.levelRecord(85);
    EXPECT_EQ(rec.announced, 2);
}

// ---- the driver on the real servers

TEST_F(PatchDriverTest, Level60IsRefusedWithTheMessageAndFalse)
{
    makeSystemAt(60);
    EXPECT_FALSE(KLDBApplyPatchLevels(main));
    ASSERT_FALSE(notifier->messages.isEmpty());
    const TNotification &m = notifier->messages.last();
    EXPECT_EQ(m.text, QStringLiteral("Diese Datenbank ist auf Patchlevel 60. Das Update auf Patchlevel 98 (V5.x) ist "
                                     "jedoch erst ab Patchlevel 74 (V2.x) möglich."));
    EXPECT_EQ(m.caption, QStringLiteral("Kein Datenbankupdate möglich"));
    EXPECT_EQ(KLDBGetPatchlevel(main, 0), 60);
    EXPECT_EQ(sink.openCount, 0);   // no progress, nothing run
    EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog")), 0);
}

TEST_F(PatchDriverTest, AnsweringNoToTheQuestionChangesNothing)
{
    makeSystemAt(80);
    notifier->answers = {mrNo};
    EXPECT_FALSE(KLDBApplyPatchLevels(main));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_TRUE(notifier->messages.last().text.contains(QStringLiteral("Wollen Sie die Datenbankaktualisierung nun durchführen?")));
    EXPECT_TRUE(notifier->messages.last().text.contains(QStringLiteral("von Patchlevel 80 auf Patchlevel 98")));
    EXPECT_EQ(sink.openCount, 0);
    EXPECT_EQ(KLDBGetPatchlevel(main, 0), 80);
}

TEST_F(PatchDriverTest, MissingSystemWithForeignUsersIsNotCreated)
{
    createTable(QStringLiteral("users"), {QStringLiteral("user_nr varchar(38)"), QStringLiteral("shortcut varchar(20)")});
    exec(QStringLiteral("insert into users (user_nr, shortcut) values ('{B0000000-0000-0000-0000-000000000001}', 'MUELLER')"));
    EXPECT_FALSE(KLDBApplyPatchLevels(main));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages.last().text,
              QStringLiteral("Datenbank: Systemtabelle (SYSTEM) kann nicht geöffnet werden.\r\n\r\nDas Programm wird beendet."));
    EXPECT_EQ(notifier->messages.last().caption, QStringLiteral("Systemmeldung"));
    EXPECT_FALSE(tableExists(QStringLiteral("system")));
}

TEST_F(PatchDriverTest, UnreadableSystemTableIsNeverDroppedOrReplaced)
{
    // A table system without the patch level column: present, but unreadable.
    exec(QStringLiteral("create table {id system} (odd_nr varchar(38))"));
    exec(QStringLiteral("insert into {id system} (odd_nr) values ('keep me')"));
    EXPECT_FALSE(KLDBApplyPatchLevels(main));
    EXPECT_EQ(KLDBOpenSQLValueAdc(main, QStringLiteral("select odd_nr from {id system}"), TVariant(QString()), false)
                  .toString(),
              QStringLiteral("keep me"));
}

TEST_F(PatchDriverTest, FailedLevelStaysOnRecordAndStopsTheRun)
{
    // A new database whose first level meets a conflicting object; the next
    // level must not run past it.
    exec(QStringLiteral("create table conflict82 (x int)"));
    int runs82 = 0, runs83 = 0;
    KLDBSetPatchStepsForTests({createTableStep(82, QStringLiteral("conflict82"), TKLPatchStep::TRunsOn::NewDatabase, &runs82),
                               createTableStep(83, QStringLiteral("fresh83"), TKLPatchStep::TRunsOn::All, &runs83)});
    EXPECT_FALSE(KLDBApplyPatchLevels(main));
    EXPECT_EQ(runs82, 1);
    EXPECT_EQ(runs83, 0);
    EXPECT_FALSE(tableExists(QStringLiteral("fresh83")));
    EXPECT_EQ(KLDBGetPatchlevel(main, -1), 0);
    EXPECT_FALSE(main->InTransaction());

    // The row of the failed level survives the rollback (SQLite).
    auto q = KLDBOpenSQLAdc(main, QStringLiteral("select newpatchlevel, oldpatchlevel, successfull, errors from patchlog"), false);
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("newpatchlevel")).AsInteger(), 82);
    EXPECT_EQ(q->FieldByName(QStringLiteral("oldpatchlevel")).AsInteger(), 0);
    EXPECT_EQ(q->FieldByName(QStringLiteral("successfull")).AsInteger(), 0);
    const QString errors = q->FieldByName(QStringLiteral("errors")).AsString();
    EXPECT_TRUE(errors.startsWith(QStringLiteral("FEHLER"))) << str(errors);
    EXPECT_TRUE(errors.contains(QStringLiteral("create table conflict82"), Qt::CaseInsensitive)) << str(errors);

    // The failure was shown, with the rollback note where a transaction ran.
    ASSERT_EQ(sink.errorCaptions.size(), 1);
    // Only SQLite runs a level in a transaction: Firebird makes new tables usable
    // only after their commit, so it patches statement by statement.
    const bool transactional = server() == TestServer::SQLite;
    EXPECT_EQ(sink.errorCaptions[0], QStringLiteral("Fehler beim Durchführen von Patchlevel 82.") +
                                         (transactional ? QStringLiteral(" Alle Änderungen werden zurückgenommen.")
                                                        : QString()));
    EXPECT_TRUE(sink.texts.last().startsWith(QStringLiteral("Die Datenbank konnte nicht vollständig erstellt werden.")))
        << str(sink.texts.join(u'|'));
}

TEST_F(PatchDriverTest, SuccessfulLevelsRaiseTheLevelOneByOne)
{
    int runs82 = 0, runs83 = 0;
    KLDBSetPatchStepsForTests({createTableStep(82, QStringLiteral("first82"), TKLPatchStep::TRunsOn::NewDatabase, &runs82),
                               createTableStep(83, QStringLiteral("second83"), TKLPatchStep::TRunsOn::All, &runs83)});
    // The stub schema has no users: the built-in rows afterwards need the table.
    createTable(QStringLiteral("users"),
                {QStringLiteral("user_nr varchar(38)"), QStringLiteral("lastname varchar(50)"), QStringLiteral("firstname varchar(50)"),
                 QStringLiteral("shortcut varchar(50)"), QStringLiteral("{id password} varchar(80)"), QStringLiteral("admin int"),
                 QStringLiteral("active int"), QStringLiteral("storniert DT"), QStringLiteral("lastchange DT")});
    KLDBApplyPatchLevels(main);
    EXPECT_EQ(runs82, 1);
    EXPECT_EQ(runs83, 1);
    EXPECT_EQ(KLDBGetPatchlevel(main, 0), 83);
    EXPECT_TRUE(tableExists(QStringLiteral("second83")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog where successfull = 1")), 2);
    EXPECT_TRUE(sink.creating);
}

TEST_F(PatchDriverTest, NewDatabaseReachesTheTargetLevelWithItsRowsRightsAndProgress)
{
    // The driver with the steps up to the target level: 82 is the base schema
    // alone, 94 the levels the system was built from, 95 every step. The
    // catalogue writes "Urlaubsantrag prüfen" only while the main connection
    // is above 93: not during a run (step 94 sees 93, level 95 writes no
    // rights), but on its first rewrite at level 94. Above 94 that rewrite
    // also writes the seven rights of that condition.
    struct Case {
        int target;
        int patchlogRows;
        int tables;
        int rightsAfterRewrite;
        int vacationCheckAfterRewrite;
    };
    const Case cases[] = {{82, 1, 48, 406, 0}, {94, 13, 117, 407, 1}, {95, 14, 117, 414, 1}, {96, 15, 117, 414, 1}, {97, 16, 118, 414, 1},
                          {98, 17, 118, 414, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE("target level " + std::to_string(c.target));
        // Each case on a new empty database.
        kl::test::TestDatabase fresh(server());
        ASSERT_TRUE(fresh.isValid()) << str(fresh.error());
        struct CloseFirst {
            TKLADConnection *adc;
            ~CloseFirst() { adc->Close(); }   // before the database goes
        } closeFirst{main};
        main->Close();
        main->SetParams(kl::test::suiteConnectionParams(fresh.params()));
        ASSERT_NO_THROW(main->Open());
        KLDBSetPatchStepsForTests({});
        std::vector<TKLPatchStep> steps;
        for (const TKLPatchStep &step : KLDBPatchSteps())
            if (step.level <= c.target)
                steps.push_back(step);
        KLDBSetPatchStepsForTests(steps);
        EXPECT_EQ(KLDBTargetPatchlevel(), c.target);
        TKLRecordingPatchProgress run;
        TKLScopedPatchProgressSink scopedRun(&run);
        ASSERT_TRUE(KLDBApplyPatchLevels(main))
            << str(notifier->texts().join(u'\n')) << str(run.errorTexts.join(u'\n'));
        // Creating a database repairs no holiday data (an upgrade does, see below).
        EXPECT_EQ(KLDBLastHolidayDataRepair(), 0);

        EXPECT_EQ(KLDBGetPatchlevel(main, 0), c.target);
        EXPECT_EQ(count(QStringLiteral("select count(*) from {id system}")), 1);
        EXPECT_EQ(count(QStringLiteral("select DBLanguageID from {id system}")), 7);
        // The base schema is level 82; every later level has its own row.
        EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog")), c.patchlogRows);
        EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog where successfull = 1 "
                                       "and newpatchlevel between 82 and %1")
                            .arg(c.target)),
                  c.patchlogRows);
        EXPECT_EQ(count(QStringLiteral("select count(distinct newpatchlevel) from patchlog")), c.patchlogRows);
        EXPECT_EQ(main->Database().tables(QSql::Tables).size(), c.tables) << str(main->Database().tables().join(u','));

        struct NoneRow {
            const char *table;
            const char *key;
            bool cancelled;
        } noneRows[] = {{"users", "user_nr", true},
                        {"clients", "client_nr", true},
                        {"projects", "project_nr", true},
                        {"todo", "todo_nr", true},
                        {"projecttypes", "projecttype_nr", false}};
        for (const NoneRow &r : noneRows) {
            const QString where =
                QStringLiteral(" from %1 where %2 = '%3'").arg(QString::fromUtf8(r.table), QString::fromUtf8(r.key), kNone);
            EXPECT_EQ(count(QStringLiteral("select count(*)") + where), 1) << r.table;
            EXPECT_EQ(count(QStringLiteral("select count(*)") + where + QStringLiteral(" and storniert is not null")),
                      r.cancelled ? 1 : 0)
                << r.table;
        }
        EXPECT_EQ(KLDBOpenSQLValueAdc(main, QStringLiteral("select typename from projecttypes where projecttype_nr = '%1'").arg(kNone),
                                      TVariant(QString()), false)
                      .toString(),
                  QStringLiteral("< kein >"));

        const auto rec = run.levelRecord(82);
        EXPECT_EQ(rec.announced, KLDBCreateSchemaProgressSteps);
        EXPECT_EQ(rec.announced, 35);
        EXPECT_EQ(rec.made, 35);
        EXPECT_EQ(rec.overflow, 0);
        EXPECT_TRUE(run.creating);
        EXPECT_TRUE(run.errorCaptions.isEmpty()) << str(run.errorTexts.join(u'\n'));
        EXPECT_TRUE(run.texts.contains(QStringLiteral("Die Datenbank (PL %1) wurde erfolgreich erstellt. [green]").arg(c.target)))
            << str(run.texts.join(u'|'));

        // 414 rights less the seven above level 94 and "Urlaubsantrag prüfen".
        const QString rights = QStringLiteral("select count(*) from rights");
        const QString vacationCheck =
            QStringLiteral("select count(*) from rights where right_nr = '{59477359-6CB3-4E3D-B9E7-70A7F7D74014}'");
        EXPECT_EQ(count(rights), 406);
        EXPECT_EQ(count(vacationCheck), 0);

        // Nothing left to do: no progress, no patchlog row, true.
        TKLRecordingPatchProgress second;
        TKLScopedPatchProgressSink scopedSecond(&second);
        EXPECT_TRUE(KLDBApplyPatchLevels(main));
        EXPECT_EQ(second.openCount, 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog")), c.patchlogRows);

        // The next rewrite of the catalogue sees the level the run reached.
        ASSERT_TRUE(KLUpdateAllUserrights(main));
        EXPECT_EQ(count(rights), c.rightsAfterRewrite);
        EXPECT_EQ(count(vacationCheck), c.vacationCheckAfterRewrite);
    }
}

TEST_F(PatchDriverTest, TypeChangeStoppedAtLevel87KeepsEveryProjectNameAndTheReRunReachesTheNewestLevel)
{
    if (server() == TestServer::SQLite)
        GTEST_SKIP() << "SQLite rebuilds a table in one go: no type change stops half-way";
    // A new database of level 86 (kept on the way to the one level 94's test
    // starts from) with projects.
    buildNewDatabaseStages({86});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(KLDBGetPatchlevel(main, 0), 86);
    const QStringList names{QStringLiteral("Umbau Halle 3"), QStringLiteral("Wartung Brücke"), QString(80, u'Z')};
    for (qsizetype i = 0; i < names.size(); ++i)
        exec(QStringLiteral("insert into projects (project_nr, projectname) values (?, ?)"),
             {QStringLiteral("{B0000000-0000-0000-0000-00000000000%1}").arg(i + 1), names[i]});
    const QString namesSql = QStringLiteral("select projectname from projects where project_nr like '{B0000000-%' "
                                            "order by project_nr");
    const auto storedNames = [&] {
        QStringList out;
        auto q = KLDBOpenSQLAdc(main, namesSql, false);
        for (; q && !q->Eof(); q->Next())
            out << q->Fields(0).AsString();
        return out;
    };

    // Level 87 stops right after dropping projects.projectname: the names are
    // held only by the copy, and the level is not reached.
    {
        kl::test::TKLFaultStop stop("change-field-type-dropped projects.projectname");
        EXPECT_FALSE(KLDBApplyPatchLevels(main, KLPatchUnattended));
        EXPECT_TRUE(stop.reached());
    }
    EXPECT_EQ(KLDBGetPatchlevel(main, 0), 86);
    EXPECT_FALSE(PatchDBFieldExists(main, QStringLiteral("projects"), QStringLiteral("projectname")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog where newpatchlevel = 87")), 0);

    // The re-run brings the names back and reaches the newest level.
    ASSERT_TRUE(KLDBApplyPatchLevels(main, KLPatchUnattended))
        << str(notifier->texts().join(u'\n')) << str(sink.errorTexts.join(u'\n'));
    EXPECT_EQ(KLDBGetPatchlevel(main, 0), 98);
    EXPECT_EQ(storedNames(), names);
    EXPECT_FALSE(PatchDBFieldExists(main, QStringLiteral("projects"), QStringLiteral("projectname_")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from patchlog where newpatchlevel = 87 and successfull = 1")), 1);
    // The column has its new size.
    const QString longName(200, u'L');
    exec(QStringLiteral("update projects set projectname = ? where project_nr = '{B0000000-0000-0000-0000-000000000001}'"),
         {longName});
    EXPECT_EQ(storedNames().value(0), longName);
}

TEST_F(PatchDriverTest, ConflictingTableFailsTheBaseSchema)
{
    // An empty table users of another shape: its CREATE TABLE fails.
    createTable(QStringLiteral("users"), {QStringLiteral("user_nr varchar(38)"), QStringLiteral("shortcut varchar(20)")});
    EXPECT_FALSE(KLDBApplyPatchLevels(main));
    EXPECT_EQ(KLDBGetPatchlevel(main, -1), 0);
    auto q = KLDBOpenSQLAdc(main, QStringLiteral("select newpatchlevel, successfull, errors from patchlog"), false);
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("newpatchlevel")).AsInteger(), 82);
    EXPECT_EQ(q->FieldByName(QStringLiteral("successfull")).AsInteger(), 0);
    EXPECT_TRUE(q->FieldByName(QStringLiteral("errors")).AsString().contains(QStringLiteral("create table users"),
                                                                            Qt::CaseInsensitive));
}

// An upgrade ends with the corrections of the default holiday data, also when
// no level is left to run (creating a database repairs nothing: see
// NewDatabaseReachesTheTargetLevelWithItsRowsRightsAndProgress), and a repair
// that fails fails the upgrade and says why.
TEST_F(PatchDriverTest, AnUpgradeEndsWithTheHolidayDataRepair)
{
    // The new database every test program starts from (its creation is the
    // run of the case above with every step).
    ASSERT_TRUE(buildFullSchema());
    ASSERT_EQ(KLDBGetPatchlevel(main, 0), 98);

    // Schleswig-Holstein without Reformation Day, and one template less.
    const QString reformation = QStringLiteral("{A49D36F0-F938-489E-8B4A-EA8A422F0E36}");
    const QString sh = QStringLiteral("{DCCF7400-5139-47C8-9901-6D3C70ECA3D6}");
    const QString shHolds = QStringLiteral("select count(*) from holidays where holidaycalendar_nr = '%1' and "
                                           "holidaytemplate_nr = '%2' and storniert is null")
                                .arg(sh, reformation);
    exec(QStringLiteral("delete from holidays where holidaytemplate_nr = ? and holidaycalendar_nr = ?"), {reformation, sh});
    exec(QStringLiteral("delete from holidaytemplates where holidaytemplate_nr = '{391CD996-9969-40FF-A223-7F523EEB1DB0}'"));
    ASSERT_EQ(count(shHolds), 0);

    ASSERT_TRUE(KLDBApplyPatchLevels(main, KLPatchUnattended)) << str(notifier->texts().join(u'\n'));
    EXPECT_EQ(KLDBLastHolidayDataRepair(), 2);
    EXPECT_EQ(count(shHolds), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from holidaytemplates")), 64);

    ASSERT_TRUE(KLDBApplyPatchLevels(main, KLPatchUnattended));
    EXPECT_EQ(KLDBLastHolidayDataRepair(), 0);

    exec(QStringLiteral("drop table holidays"));
    EXPECT_FALSE(KLDBApplyPatchLevels(main, KLPatchUnattended));
    EXPECT_TRUE(notifier->texts().join(u'\n').contains(QStringLiteral("Die Feiertagsdaten konnten nicht ergänzt werden")))
        << str(notifier->texts().join(u'\n'));
}
