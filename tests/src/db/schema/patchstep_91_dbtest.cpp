// Patch level 91 on a database of level 82: the 23 work-time tables, the
// column changes of older tables, the none rows, the default work-time data,
// the patch log; nothing happens at level 91; a half-applied level runs again.

#include "guidtext.h"
#include "patchprimitives.h"
#include "patchsteps.h"
#include "schema_testkit.h"
#include "sqldialect.h"

using namespace kl;
using namespace kl::test;

namespace {

// Runs the step function for level 91 against a level 82 database and checks what it leaves behind
// through direct SQL, table listings and the recorded progress. The fixture brings each test to
// level 82 first, and the tests then call the step through runStep, once or twice. The stored
// level decides whether a second call does any work, so one test leaves it at 91 and another sets
// it back to 90. The names in this list are lower case because they are compared with the lowered
// names from tables().
const QStringList kWorktimeTables = {
    QStringLiteral("worktimestampslog"), QStringLiteral("employments"),      QStringLiteral("companysites"),
    QStringLiteral("departments"),       QStringLiteral("workplaces"),       QStringLiteral("worktimestamps"),
    QStringLiteral("worktimetotals"),    QStringLiteral("monthtotalrequests"), QStringLiteral("overtimeaccounts"),
    QStringLiteral("overtimes"),         QStringLiteral("overtimerequests"), QStringLiteral("vacationaccounts"),
    QStringLiteral("vacationrequests"),  QStringLiteral("absenceblocks"),    QStringLiteral("absencedays"),
    QStringLiteral("absencetypes"),      QStringLiteral("holidaycalendars"), QStringLiteral("holidays"),
    QStringLiteral("holidaytemplates"),  QStringLiteral("workmodelweeks"),   QStringLiteral("workmodeldays"),
    QStringLiteral("overtimerules"),     QStringLiteral("breaktimerules"),
};

// Each test gets its own start at level 82, so a test may drop tables or delete rows without
// regard to the others.
class Patchlevel91 : public SchemaDbTest {
protected:
    // A database at level 82: system with its row, patchlog, base schema;
    // built by the first test of the program, copied for the others.
    void SetUp() override
    {
        startFromTemplate(baseSchemaLevel82Key());
        SchemaDbTest::SetUp();
        // A skip or a fatal assertion inside the base SetUp returns only from that function, so
        // the state has to be asked for here before going on. The same holds after
        // buildBaseSchemaLevel82.
        if (IsSkipped() || HasFatalFailure())
            return;
        buildBaseSchemaLevel82();
        if (HasFatalFailure())
            return;
        // The expected numbers below, such as 48 tables before the step, hold only for this
        // starting level.
        ASSERT_EQ(level(), 82);
    }

    // The stored level as committed.
    int level() { return rawValue(QStringLiteral("select max(patchlevel) from %1").arg(systemName())).toInt(); }

    QString systemName() const { return KLDBSqlDialect(serverType()).quoteIdentifier(QStringLiteral("system")); }

    QStringList tables()
    {
        QStringList names;
        // Lowering the names keeps the case-sensitive contains() independent of the case in which
        // a server reports them.
        for (const QString &t : db().tables())
            names << t.toLower();
        return names;
    }
};

} // namespace

TEST_F(Patchlevel91, Level82DatabaseGetsTheWorktimeModule)
{
    ASSERT_TRUE(runStep(KLDBPatchlevel91)) << str(errors.join(u'\n'));
    EXPECT_EQ(level(), 91);

    const QStringList names = tables();
    for (const QString &t : kWorktimeTables)
        EXPECT_TRUE(names.contains(t)) << t.toStdString();
    // The exact total of 71 also catches a surplus table, such as a leftover helper table, which
    // the name checks above would miss.
    EXPECT_EQ(names.size(), 48 + 23);

    // The none rows: cancelled, empty names, inactive; the month request of the none user in January 1900.
    for (const auto &[table, key, name] :
         {std::tuple{"companysites", "companysite_nr", "sitename"}, std::tuple{"departments", "department_nr",
                                                                               "departmentname"},
          std::tuple{"workplaces", "workplace_nr", "workplacename"}}) {
        // All conditions stand in one query, so a row that misses one of them counts as 0, and a
        // none row written twice counts as 2.
        EXPECT_EQ(rawValue(QStringLiteral("select count(*) from %1 where %2 = '%3' and storniert is not null and "
                                          "active = 0 and %4 = ''")
                               .arg(QString::fromUtf8(table), QString::fromUtf8(key), kNone, QString::fromUtf8(name)))
                      .toInt(),
                  1)
            << table;
    }
    const QString y = KLDBSqlDialect(serverType()).quoteIdentifier(QStringLiteral("year"));
    const QString m = KLDBSqlDialect(serverType()).quoteIdentifier(QStringLiteral("month"));
    // The key of the request and its user are both the none key, hence %1 twice; the quoted column
    // names fill %2 and %3.
    EXPECT_EQ(rawValue(QStringLiteral("select count(*) from monthtotalrequests where monthtotalrequest_nr = '%1' and "
                                      "user_nr = '%1' and %2 = 1900 and %3 = 1 and storniert is not null")
                           .arg(kNone, y, m))
                  .toInt(),
              1);

    // Default data.
    expectRawRowCounts({{"absencetypes", 29}, {"breaktimerules", 4}, {"overtimerules", 2}, {"holidaytemplates", 64},
                        {"holidaycalendars", 22}, {"companysites", 2}, {"workplaces", 3}, {"workmodelweeks", 5}});
    EXPECT_GT(rawValue(QStringLiteral("select count(*) from holidays")).toInt(), 200);

    // Defaults of the new tables and columns.
    exec(QStringLiteral("insert into worktimestamps (worktimestamp_nr, user_nr) values(?, ?)"),
         {NewGuidString(), kNone});
    // The insert named only the key and the user, so these values come from the column defaults.
    // The queries have no where clause and rely on that row being the only one in the table.
    EXPECT_EQ(rawValue(QStringLiteral("select monthtotalrequest_nr from worktimestamps")).toString(), kNone);
    EXPECT_EQ(rawValue(QStringLiteral("select stamptype from worktimestamps")).toInt(), 0);
    exec(QStringLiteral("insert into users (user_nr, shortcut) values(?, 'NEU')"), {NewGuidString()});
    EXPECT_EQ(rawValue(QStringLiteral("select accessmode from users where shortcut = 'NEU'")).toInt(), 1);
    EXPECT_EQ(rawValue(QStringLiteral("select hasworktime from users where shortcut = 'NEU'")).toInt(), 0);
    EXPECT_TRUE(PatchDBFieldExists(main, QStringLiteral("projectitems"), QStringLiteral("discountpercentage")));
    EXPECT_TRUE(PatchDBFieldExists(main, QStringLiteral("invoices"), QStringLiteral("referencenumber")));
    EXPECT_TRUE(PatchDBFieldExists(main, QStringLiteral("invoices"), QStringLiteral("date_datev_upload")));
    // history.system stays on SQLite only.
    EXPECT_EQ(PatchDBFieldExists(main, QStringLiteral("history"), QStringLiteral("{id system}")),
              server() == TestServer::SQLite);

    // The patch log row, and the progress: seven announced, nine made.
    EXPECT_EQ(rawValue(QStringLiteral("select count(*) from patchlog where newpatchlevel = 91 and successfull = 1"))
                  .toInt(),
              1);
    const auto rec = sink.levelRecord(91);
    EXPECT_EQ(rec.announced, 7);
    // Made and overflow are added up, so the check fixes the nine steps in total but not how the
    // sink splits them. Nine against seven announced is expected here.
    EXPECT_EQ(rec.made + rec.overflow, 9);
}

TEST_F(Patchlevel91, NothingHappensAtLevel91)
{
    ASSERT_TRUE(runStep(KLDBPatchlevel91));
    const int logRows = rawValue(QStringLiteral("select count(*) from patchlog")).toInt();
    // The emptied table is the probe: a step that did its work again would fill in the 29 default
    // rows, while a skipped one leaves 0.
    exec(QStringLiteral("delete from absencetypes"));
    ASSERT_TRUE(runStep(KLDBPatchlevel91));
    EXPECT_EQ(rawValue(QStringLiteral("select count(*) from patchlog")).toInt(), logRows);
    EXPECT_EQ(rawValue(QStringLiteral("select count(*) from absencetypes")).toInt(), 0);
}

// The level is applied in full, then partly undone, so the second run meets missing tables,
// emptied tables and untouched ones together.
TEST_F(Patchlevel91, HalfAppliedLevelRunsAgain)
{
    ASSERT_TRUE(runStep(KLDBPatchlevel91));
    // As if the level had failed after part of it took effect.
    exec(QStringLiteral("update {id system} set patchlevel = 90"));
    // A missing table has to be created and filled again.
    exec(QStringLiteral("drop table holidays"));
    // Here the table stays and only its rows go, so the step must fill it by looking at its
    // content, not only after creating it. The untouched absencetypes show the opposite case: they
    // must stay at 29 and not grow to 58.
    exec(QStringLiteral("delete from workmodelweeks"));
    ASSERT_TRUE(runStep(KLDBPatchlevel91)) << str(errors.join(u'\n'));
    EXPECT_EQ(level(), 91);
    EXPECT_TRUE(tables().contains(QStringLiteral("holidays")));
    EXPECT_GT(rawValue(QStringLiteral("select count(*) from holidays")).toInt(), 200);
    // Nothing written twice, no error lines from the tables that existed.
    expectRawRowCounts({{"workmodelweeks", 5}, {"absencetypes", 29}, {"companysites", 2}});
    EXPECT_TRUE(errors.filter(QStringLiteral("create table")).isEmpty()) << str(errors.join(u'\n'));
    // Setting the level back left the first run's log row in place, so the repeat brings the count
    // from 1 to 2.
    EXPECT_EQ(rawValue(QStringLiteral("select count(*) from patchlog where newpatchlevel = 91 and successfull = 1"))
                  .toInt(),
              2);
}

