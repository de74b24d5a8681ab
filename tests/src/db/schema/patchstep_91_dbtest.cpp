// Patch level 91 on a database of level 82: the 23 work-time tables, the
// column changes of older tables, the none rows, the default work-time data,
// the patch log; nothing happens at level 91; a half-applied level runs again.

#include "baseschema.h"
#include "columntypes.h"
#include "dbexec.h"
#include "guidtext.h"
#include "kl_testmaindb.h"
#include "patchdriver.h"
#include "patchprimitives.h"
#include "patchsteps.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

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

class Patchlevel91 : public MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (server() == TestServer::Firebird)
            GTEST_SKIP() << "Firebird 3 limits identifiers to 31 bytes; the full schema needs longer ones";
        // A database at level 82: system with its row, patchlog, base schema.
        const quint8 type = quint8(serverType());
        exec(KLDBCreateTableSystemBuildSQL(type, QString()));
        exec(QStringLiteral("insert into {id system} (system_nr, patchlevel) values(?, 0)"), {NewGuidString()});
        KLDBSetColumnTypes(type);
        exec(KLDBCreateTablePatchlogSQL());
        TKLScopedPatchProgressSink scoped(&sink);
        ShowPatchlevelProgress(nullptr, true);
        QStringList errors;
        ASSERT_TRUE(KLDBCreateSchema(main, nullptr, &errors)) << errors.join(u'\n').toStdString();
        ClosePatchlevelProgress();
        ASSERT_EQ(level(), 82);
    }

    // Runs the step with an open recording progress.
    bool runStep(QStringList &errors, bool ignoreErrors = false)
    {
        TKLScopedPatchProgressSink scoped(&sink);
        ShowPatchlevelProgress(nullptr, false);
        const bool ok = KLDBPatchlevel91(main, nullptr, &errors, ignoreErrors);
        ClosePatchlevelProgress();
        return ok;
    }

    QVariant value(const QString &sql)
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
            return {};
        }
        return q.value(0);
    }

    int level() { return value(QStringLiteral("select max(patchlevel) from %1").arg(systemName())).toInt(); }

    QString systemName() const
    {
        return server() == TestServer::MariaDB ? QStringLiteral("`system`") : QStringLiteral("\"system\"");
    }

    QStringList tables()
    {
        QStringList names;
        for (const QString &t : db().tables())
            names << t.toLower();
        return names;
    }

    TKLRecordingPatchProgress sink;
};

} // namespace

TEST_F(Patchlevel91, Level82DatabaseGetsTheWorktimeModule)
{
    QStringList errors;
    ASSERT_TRUE(runStep(errors)) << errors.join(u'\n').toStdString();
    EXPECT_EQ(level(), 91);

    const QStringList names = tables();
    for (const QString &t : kWorktimeTables)
        EXPECT_TRUE(names.contains(t)) << t.toStdString();
    EXPECT_EQ(names.size(), 48 + 23);

    // The none rows: cancelled, empty names, inactive; the month request of the none user in January 1900.
    for (const auto &[table, key, name] :
         {std::tuple{"companysites", "companysite_nr", "sitename"}, std::tuple{"departments", "department_nr",
                                                                               "departmentname"},
          std::tuple{"workplaces", "workplace_nr", "workplacename"}}) {
        EXPECT_EQ(value(QStringLiteral("select count(*) from %1 where %2 = '%3' and storniert is not null and "
                                       "active = 0 and %4 = ''")
                            .arg(QString::fromUtf8(table), QString::fromUtf8(key), kNone, QString::fromUtf8(name)))
                      .toInt(),
                  1)
            << table;
    }
    const QString y = server() == TestServer::MariaDB ? QStringLiteral("`year`") : QStringLiteral("\"year\"");
    const QString m = server() == TestServer::MariaDB ? QStringLiteral("`month`") : QStringLiteral("\"month\"");
    EXPECT_EQ(value(QStringLiteral("select count(*) from monthtotalrequests where monthtotalrequest_nr = '%1' and "
                                   "user_nr = '%1' and %2 = 1900 and %3 = 1 and storniert is not null")
                        .arg(kNone, y, m))
                  .toInt(),
              1);

    // Default data.
    EXPECT_EQ(value(QStringLiteral("select count(*) from absencetypes")).toInt(), 29);
    EXPECT_EQ(value(QStringLiteral("select count(*) from breaktimerules")).toInt(), 4);
    EXPECT_EQ(value(QStringLiteral("select count(*) from overtimerules")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from holidaytemplates")).toInt(), 62);
    EXPECT_EQ(value(QStringLiteral("select count(*) from holidaycalendars")).toInt(), 22);
    EXPECT_GT(value(QStringLiteral("select count(*) from holidays")).toInt(), 200);
    EXPECT_EQ(value(QStringLiteral("select count(*) from companysites")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from workplaces")).toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("select count(*) from workmodelweeks")).toInt(), 5);

    // Defaults of the new tables and columns.
    exec(QStringLiteral("insert into worktimestamps (worktimestamp_nr, user_nr) values(?, ?)"),
         {NewGuidString(), kNone});
    EXPECT_EQ(value(QStringLiteral("select monthtotalrequest_nr from worktimestamps")).toString(), kNone);
    EXPECT_EQ(value(QStringLiteral("select stamptype from worktimestamps")).toInt(), 0);
    exec(QStringLiteral("insert into users (user_nr, shortcut) values(?, 'NEU')"), {NewGuidString()});
    EXPECT_EQ(value(QStringLiteral("select accessmode from users where shortcut = 'NEU'")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select hasworktime from users where shortcut = 'NEU'")).toInt(), 0);
    EXPECT_TRUE(PatchDBFieldExists(main, QStringLiteral("projectitems"), QStringLiteral("discountpercentage")));
    EXPECT_TRUE(PatchDBFieldExists(main, QStringLiteral("invoices"), QStringLiteral("referencenumber")));
    EXPECT_TRUE(PatchDBFieldExists(main, QStringLiteral("invoices"), QStringLiteral("date_datev_upload")));
    // history.system stays on SQLite only.
    EXPECT_EQ(PatchDBFieldExists(main, QStringLiteral("history"), QStringLiteral("{id system}")),
              server() == TestServer::SQLite);

    // The patch log row, and the progress: seven announced, nine made.
    EXPECT_EQ(value(QStringLiteral("select count(*) from patchlog where newpatchlevel = 91 and successfull = 1"))
                  .toInt(),
              1);
    const auto rec = sink.levelRecord(91);
    EXPECT_EQ(rec.announced, 7);
    EXPECT_EQ(rec.made + rec.overflow, 9);
}

TEST_F(Patchlevel91, NothingHappensAtLevel91)
{
    QStringList errors;
    ASSERT_TRUE(runStep(errors));
    const int logRows = value(QStringLiteral("select count(*) from patchlog")).toInt();
    exec(QStringLiteral("delete from absencetypes"));
    ASSERT_TRUE(runStep(errors));
    EXPECT_EQ(value(QStringLiteral("select count(*) from patchlog")).toInt(), logRows);
    EXPECT_EQ(value(QStringLiteral("select count(*) from absencetypes")).toInt(), 0);
}

TEST_F(Patchlevel91, HalfAppliedLevelRunsAgain)
{
    QStringList errors;
    ASSERT_TRUE(runStep(errors));
    // As if the level had failed after part of it took effect.
    exec(QStringLiteral("update {id system} set patchlevel = 90"));
    exec(QStringLiteral("drop table holidays"));
    exec(QStringLiteral("delete from workmodelweeks"));
    errors.clear();
    ASSERT_TRUE(runStep(errors)) << errors.join(u'\n').toStdString();
    EXPECT_EQ(level(), 91);
    EXPECT_TRUE(tables().contains(QStringLiteral("holidays")));
    EXPECT_GT(value(QStringLiteral("select count(*) from holidays")).toInt(), 200);
    EXPECT_EQ(value(QStringLiteral("select count(*) from workmodelweeks")).toInt(), 5);
    // Nothing written twice, no error lines from the tables that existed.
    EXPECT_EQ(value(QStringLiteral("select count(*) from absencetypes")).toInt(), 29);
    EXPECT_EQ(value(QStringLiteral("select count(*) from companysites")).toInt(), 2);
    EXPECT_TRUE(errors.filter(QStringLiteral("create table")).isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from patchlog where newpatchlevel = 91 and successfull = 1"))
                  .toInt(),
              2);
}

