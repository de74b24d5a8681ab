#pragma once
// Fixture helpers the schema tests share: a test database on every server, the
// table `system` at a level with the patch log, tables of the base schema, a new
// database of level 82, databases the driver brought to a level kept stage by
// stage, a step run with an open recording progress, and single values read
// back through the program's SQL layer or, past it, through the test's own
// connection (which sees only what is committed).

#include "baseschema.h"
#include "columntypes.h"
#include "dbexec.h"
#include "dbpatchlevel.h"
#include "kl_clock.h"
#include "kl_testfullschema.h"
#include "level74_testkit.h"
#include "kladquery.h"
#include "patchdriver.h"
#include "patchprimitives.h"
#include "schema_testbasics.h"
#include "schemacatalog.h"

#include <QDateTime>
#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kl::test {

// A patch step function.
using TKLStepFunction = bool (*)(TKLADConnection *, TKLPatchProgressSink *, QStringList *, bool);

// The moment the upgrades of the seeded level-74 database run at (see
// PatchStagesDbTest::buildSeededUpgradeStages): the tests that share them pin it.
inline QDateTime seededUpgradeMoment()
{
    return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
}

// Databases the patch driver brought to a level, kept as templates stage by
// stage: a later stage starts from the copy of the one before it and runs the
// driver only for the levels in between. The tests of one program that need
// the same database, or one further up the same way, then run the lower
// levels once per server start instead of once each.
class PatchStagesDbTest : public FullSchemaDbTest {
protected:
    // The driver's steps up to the level (the driver then takes it for the
    // newest); KLDBSetPatchStepsForTests({}) gives every step back.
    static void stepsUpTo(int level)
    {
        std::vector<TKLPatchStep> steps;
        for (const TKLPatchStep &step : KLDBPatchSteps())
            if (step.level <= level)
                steps.push_back(step);
        KLDBSetPatchStepsForTests(steps);
    }

    // A new database the driver created at the first of `stages` and then
    // upgraded to each later one in turn (unattended); what its runs show
    // stays out of the test's progress. Each stage is kept, the last one
    // too when `keepLast` (when no other test starts from it, it is not worth
    // a copy). A failure fails the test.
    void buildNewDatabaseStages(const QList<int> &stages, bool keepLast = true)
    {
        buildStages(QStringLiteral("new database"), stages, keepLast, [] { return true; });
    }

    // The level-74 database with one row in every table whose columns the
    // upgrade moves or converts (seedLevel74Rows), built once per program.
    void buildSeededLevel74()
    {
        ASSERT_TRUE(buildThroughTemplate(QStringLiteral("level 74 with rows"), [this] {
            const quint8 serverType = quint8(this->serverType());
            KLDBSetColumnTypes(serverType);
            buildLevel74Database([this](const QString &sql) { exec(sql); }, serverType);
            seedLevel74Rows([this](const QString &sql, const QVariantList &values) { exec(sql, values); });
            return !HasFailure();
        }));
    }
    // That database upgraded by the driver to each of `stages` in turn, kept
    // at each of them (the last one too when `keepLast`).
    void buildSeededUpgradeStages(const QList<int> &stages, bool keepLast = true)
    {
        buildStages(QStringLiteral("level 74 with rows"), stages, keepLast, [this] {
            buildSeededLevel74();
            return !HasFatalFailure();
        });
    }
    // The stages the seeded database is kept at on its way up to `level`: on
    // SQLite and PostgreSQL, where the kill sweep of the default rows starts
    // from the level before each level it kills, each of those below `level`;
    // elsewhere only `level` itself.
    QList<int> seededUpgradeStagesTo(int level) const
    {
        static const QList<int> sweepStarts = {81, 82, 84, 85, 86, 87, 88, 90, 91, 92, 93};
        QList<int> stages;
        if (server() == TestServer::SQLite || server() == TestServer::PostgreSQL)
            for (const int stage : sweepStarts)
                if (stage < level)
                    stages << stage;
        return stages << level;
    }

    // The template key of the database `start` brought to `stages`.
    static QString stagesKey(const QString &start, const QList<int> &stages)
    {
        QStringList levels;
        for (const int level : stages)
            levels << QString::number(level);
        return start + QStringLiteral(", driven to ") + levels.join(QStringLiteral(", ")) + QStringLiteral(", ") +
               clockKey();
    }

private:
    void buildStages(const QString &start, const QList<int> &stages, bool keepLast,
                     const std::function<bool()> &buildStart)
    {
        ASSERT_FALSE(stages.isEmpty());
        const QList<int> before = stages.first(stages.size() - 1);
        const int level = stages.last();
        const auto build = [&] {
            if (before.isEmpty()) {
                if (!buildStart())
                    return false;
            } else {
                buildStages(start, before, true, buildStart);
                if (HasFatalFailure())
                    return false;
            }
            TKLRecordingPatchProgress run;
            TKLScopedPatchProgressSink scoped(&run);
            stepsUpTo(level);
            const bool ok = KLDBApplyPatchLevels(main, KLPatchUnattended);
            KLDBSetPatchStepsForTests({});
            EXPECT_TRUE(ok) << "to level " << level << ": " << str(run.errorTexts.join(u'\n'))
                            << str(notifier->texts().join(u'\n'));
            EXPECT_EQ(KLDBGetPatchlevel(main, 0), level);
            return !HasFailure();
        };
        if (keepLast)
            ASSERT_TRUE(buildThroughTemplate(stagesKey(start, stages), build));
        else
            ASSERT_TRUE(build());
    }
};

class SchemaDbTest : public PatchStagesDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        type = quint8(serverType());
        KLDBSetColumnTypes(type);
    }
    void TearDown() override
    {
        ClosePatchlevelProgress();
        MainDbTest::TearDown();
    }

    // The table `system` (with its row at `level` unless negative), the column
    // types of this server and the patch log.
    void createSystemTable(int level = -1)
    {
        exec(KLDBCreateTableSystemBuildSQL(type, QString()));
        KLDBSetColumnTypes(type);
        if (level >= 0)
            exec(QStringLiteral("insert into {id system} (system_nr, patchlevel) values "
                                "('{AAAAAAAA-0000-0000-0000-000000000001}', %1)")
                     .arg(level));
        exec(KLDBCreateTablePatchlogSQL(type));
    }
    // A table as the base schema creates it.
    void baseTable(const QString &name)
    {
        const TKLSchemaTable *t = KLDBFindBaseSchemaTable(name);
        ASSERT_NE(t, nullptr) << str(name);
        exec(KLDBCreateTableBuildSQL(*t, type));
    }
    // The base schema on the system table, with the progress open as the
    // driver opens it for a new database.
    bool createBaseSchema(QStringList &log)
    {
        TKLScopedPatchProgressSink scoped(&sink);
        ShowPatchlevelProgress(nullptr, true);
        const bool ok = KLDBCreateSchema(main, nullptr, &log);
        ClosePatchlevelProgress();
        return ok;
    }
    // A new database of level 82: `system` with its row, the patch log and the
    // base schema, made with the progress open as the driver opens it for a
    // new database. It depends on nothing but the program and the clock, so
    // the first test of the program builds it and the others get a copy (a
    // fixture that starts from it names baseSchemaLevel82Key() before SetUp);
    // a failure fails the test.
    static QString baseSchemaLevel82Key() { return QStringLiteral("base schema at level 82, ") + clockKey(); }
    void buildBaseSchemaLevel82()
    {
        ASSERT_TRUE(buildThroughTemplate(baseSchemaLevel82Key(), [this] {
            createSystemTable(0);
            QStringList log;
            EXPECT_TRUE(createBaseSchema(log)) << str(log.join(u'\n'));
            return !HasFailure();
        }));
    }
    // A database at level 74 (see level74_testkit.h). It depends on nothing
    // but the program, so the first test of the program builds it and the
    // others get a copy; a failure fails the test.
    void buildLevel74()
    {
        ASSERT_TRUE(buildThroughTemplate(QStringLiteral("level 74"), [this] {
            buildLevel74Database([this](const QString &sql) { exec(sql); }, type);
            return !HasFailure();
        }));
    }
    // Every seeded value of level 74 (level74_testkit.h) reads back from the
    // column where level 94 keeps it, and a moved column is gone.
    void expectSeededValuesInTheirNewColumns()
    {
        for (const TSeededValue &v : seededLevel74Values()) {
            const QString table = QString::fromLatin1(v.table);
            const QString column = QString::fromLatin1(v.newColumn);
            SCOPED_TRACE(std::string(v.table) + "." + v.oldColumn + " -> " + v.newColumn);
            const QVariant expected = v.expected.isNull() ? v.value : v.expected;
            try {
                auto q = KLDBOpenSQLParams(QStringLiteral("select {id %1} from {id %2} where {id %3} = :seededkey")
                                               .arg(column.toLower(), table, seededKeyColumn(table)),
                                           {{QStringLiteral("seededkey"), seededKey(table)}}, false, main);
                ASSERT_FALSE(q->Eof()) << "the seeded row is gone";
                const TKLField &f = q->Fields(0);
                switch (v.cls) {
                case TKLColumnClass::Changetime:
                    EXPECT_EQ(f.AsDateTime().toQDateTime(), expected.toDateTime());
                    break;
                case TKLColumnClass::Int:
                    EXPECT_EQ(f.AsInteger(), expected.toInt());
                    break;
                case TKLColumnClass::Money:
                case TKLColumnClass::Float:
                    EXPECT_DOUBLE_EQ(f.AsFloat(), expected.toDouble());
                    break;
                default:
                    EXPECT_EQ(str(f.AsString()), str(expected.toString()));
                }
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
            }
            if (column.compare(QLatin1String(v.oldColumn), Qt::CaseInsensitive) != 0) {
                EXPECT_FALSE(PatchDBFieldExists(main, table, QString::fromLatin1(v.oldColumn)));
            }
        }
        // The user's settings text moved to a table of its own (level 89), and
        // the client's contact became its main contact (level 88).
        const QString user = seededKey(QStringLiteral("users"));
        EXPECT_EQ(count(QStringLiteral("select count(*) from usersettings where user_nr = '%1' and {id type} = 0").arg(user)),
                  1);
        EXPECT_FALSE(PatchDBFieldExists(main, QStringLiteral("users"), QStringLiteral("einstellungen")));
        EXPECT_EQ(str(value(QStringLiteral("select maincontact_nr from clients where client_nr = '%1'")
                                .arg(seededKey(QStringLiteral("clients"))))
                          .toString()),
                  str(seededKey(QStringLiteral("contacts"))));
    }

    // Runs a step with the progress open, as the driver does; its error lines in `errors`.
    bool runStep(TKLStepFunction step, bool ignoreErrors = false)
    {
        TKLScopedPatchProgressSink scoped(&sink);
        ShowPatchlevelProgress(nullptr, false);
        errors.clear();
        const bool ok = step(main, nullptr, &errors, ignoreErrors);
        ClosePatchlevelProgress();
        return ok;
    }

    // The first field of the first row through the program's SQL layer (macros
    // and escapes expanded); no row or a failure fails the test.
    QVariant value(const QString &sql)
    {
        try {
            auto q = KLDBOpenSQLAdc(main, sql, false);
            if (!q || q->Eof()) {
                ADD_FAILURE() << str(sql) << ": no row";
                return {};
            }
            return q->Fields(0).Value();
        } catch (const std::exception &e) {
            ADD_FAILURE() << str(sql) << ": " << e.what();
            return {};
        }
    }
    int count(const QString &sql) { return value(sql).toInt(); }
    int level() { return count(QStringLiteral("select patchlevel from {id system}")); }

    // The same through the test's own connection, past the program's SQL layer.
    QVariant rawValue(const QString &sql)
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next()) {
            ADD_FAILURE() << str(sql) << ": " << str(q.lastError().text());
            return {};
        }
        return q.value(0);
    }
    int rawCount(const QString &sql) { return rawValue(sql).toInt(); }
    // Each table holds that many rows (read through the test's own connection).
    void expectRawRowCounts(std::initializer_list<std::pair<const char *, int>> expected)
    {
        for (const auto &[table, rows] : expected)
            EXPECT_EQ(rawCount(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), rows) << table;
    }

    quint8 type = 0;
    TKLRecordingPatchProgress sink;
    QStringList errors;
};

} // namespace kl::test
