// Patch level 95 on the test servers: the indexes the day queries of the
// stamps and day totals and the subprojects' totals read through, in a new
// database and in one upgraded from level 94; an index that is there already
// and a repeated level change nothing.

#include "patchprimitives.h"
#include "schema_testkit.h"
#include "schemamodel_testkit.h"

using namespace kl;
using namespace kl::test;

namespace {

struct TIndexOn {
    const char *table;
    QStringList columns;
};

// What the level adds: the stamps of a user's days and of a stamp's pair, the
// day totals of a user's days, the subprojects of a project.
const TIndexOn kLevel95Indexes[] = {
    {"worktimestamps", {QStringLiteral("user_nr"), QStringLiteral("stamptime")}},
    {"worktimestamps", {QStringLiteral("user_nr"), QStringLiteral("worktimestamp_pair_nr")}},
    {"worktimetotals", {QStringLiteral("user_nr"), QStringLiteral("fromtime")}},
    {"projects", {QStringLiteral("parent_project_nr")}},
};

class PatchLevel95 : public SchemaDbTest {
protected:
    void SetUp() override
    {
        startFromTemplate(fullSchemaKey(), TemplateScope::Libraries);
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(buildFullSchema());
    }

    // The indexes of the database (read through the test's own connection).
    QList<TModelIndex> indexes()
    {
        QString failure;
        const TSchemaModel database = KLTestReadDatabaseSchema(db(), serverType(), &failure);
        EXPECT_TRUE(failure.isEmpty()) << str(failure);
        return database.indexes;
    }
    static QList<TModelIndex> on(const QList<TModelIndex> &all, const TIndexOn &wanted)
    {
        QList<TModelIndex> out;
        for (const TModelIndex &i : all)
            if (i.table == QLatin1String(wanted.table) && i.columns == wanted.columns)
                out << i;
        return out;
    }
    // Each index of the level stands once in the database.
    void expectTheLevelsIndexesOnce()
    {
        const QList<TModelIndex> all = indexes();
        for (const TIndexOn &wanted : kLevel95Indexes)
            EXPECT_EQ(on(all, wanted).size(), 1) << wanted.table << " (" << str(wanted.columns.join(u',')) << ")";
    }

    // The database as level 94 left it: the level's indexes dropped, the
    // level and its patch-log row taken back.
    void backToLevel94()
    {
        const QList<TModelIndex> all = indexes();
        for (const TIndexOn &wanted : kLevel95Indexes)
            for (const TModelIndex &i : on(all, wanted))
                exec(serverType() == kldbtMySQL
                         ? QStringLiteral("DROP INDEX %1 ON %2").arg(i.name, i.table)
                         : QStringLiteral("DROP INDEX %1").arg(i.name));
        exec(QStringLiteral("update {id system} set patchlevel = 94"));
        exec(QStringLiteral("delete from patchlog where newpatchlevel = 95"));
        main->RereadPatchlevel();
    }

    bool upgrade()
    {
        TKLScopedPatchProgressSink scoped(&sink);
        return KLDBApplyPatchLevels(main, KLPatchUnattended);
    }
    // The level's patch-log rows that succeeded without an error line.
    int cleanLevel95Rows()
    {
        return count(QStringLiteral("select count(*) from patchlog where newpatchlevel = 95 and successfull = 1 and "
                                    "errors is null"));
    }
};

} // namespace

TEST_F(PatchLevel95, ANewDatabaseHasTheIndexesOfTheDayQueriesAndOfTheSubprojects)
{
    EXPECT_EQ(level(), KLCurrentPatchlevel);
    EXPECT_EQ(cleanLevel95Rows(), 1);
    expectTheLevelsIndexesOnce();
}

// Rows in the tables are no obstacle; they stay as they were.
TEST_F(PatchLevel95, AnUpgradeFromLevel94AddsTheIndexesAndARepeatedLevelChangesNothing)
{
    backToLevel94();
    exec(QStringLiteral("insert into worktimestamps (worktimestamp_nr, user_nr, worktimestamp_pair_nr, stamptime, "
                        "stamptype) values ('{00000000-0000-4000-8000-0000000000A1}', "
                        "'{00000000-0000-4000-8000-0000000000B1}', '{00000000-0000-4000-8000-0000000000A1}', "
                        "{dt 2025-03-04 08:00:00}, 0)"));
    ASSERT_TRUE(upgrade()) << str(sink.errorTexts.join(u'\n'));
    EXPECT_EQ(level(), KLCurrentPatchlevel);
    EXPECT_EQ(cleanLevel95Rows(), 1);
    expectTheLevelsIndexesOnce();

    // The level once more, as after a run that stopped before raising it.
    exec(QStringLiteral("update {id system} set patchlevel = 94"));
    main->RereadPatchlevel();
    ASSERT_TRUE(upgrade()) << str(sink.errorTexts.join(u'\n'));
    EXPECT_EQ(level(), KLCurrentPatchlevel);
    EXPECT_EQ(cleanLevel95Rows(), 2);
    expectTheLevelsIndexesOnce();
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps where user_nr = "
                                   "'{00000000-0000-4000-8000-0000000000B1}'")),
              1);
}

// A database that has one of the indexes already (a level that stopped
// half-way) gets the others and no error.
TEST_F(PatchLevel95, AnIndexThatIsThereAlreadyIsNoError)
{
    backToLevel94();
    QStringList log;
    ASSERT_TRUE(PatchDBCreateIndex(main, QStringLiteral("worktimestamps"), QStringLiteral("user_nr,stamptime"), &log))
        << str(log.join(u'\n'));
    ASSERT_TRUE(upgrade()) << str(sink.errorTexts.join(u'\n'));
    EXPECT_EQ(level(), KLCurrentPatchlevel);
    EXPECT_EQ(cleanLevel95Rows(), 1);
    expectTheLevelsIndexesOnce();
}
