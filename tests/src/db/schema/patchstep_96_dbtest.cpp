// Patch level 96 on the test servers: the indexes posting invoice items reads
// through (the time entries of a project's period, the entries tied to an
// invoice item), in a new database and in one upgraded from level 95; an
// index that is there already and a repeated level change nothing.

#include "patchprimitives.h"
#include "schema_testkit.h"
#include "schemamodel_testkit.h"

using namespace kl;
using namespace kl::test;

namespace {

struct TLevel96IndexOn {
    const char *table;
    QStringList columns;
};

// What the level adds: the entries of a project's period, the entries tied
// to an invoice item.
const TLevel96IndexOn kLevel96Indexes[] = {
    {"times", {QStringLiteral("project_nr"), QStringLiteral("fromtime")}},
    {"times", {QStringLiteral("invoiceitem_nr")}},
};

class PatchLevel96 : public SchemaDbTest {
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
    static QList<TModelIndex> on(const QList<TModelIndex> &all, const TLevel96IndexOn &wanted)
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
        for (const TLevel96IndexOn &wanted : kLevel96Indexes)
            EXPECT_EQ(on(all, wanted).size(), 1) << wanted.table << " (" << str(wanted.columns.join(u',')) << ")";
    }

    // The database as level 95 left it: the level's indexes dropped, the
    // level and its patch-log row taken back.
    void backToLevel95()
    {
        const QList<TModelIndex> all = indexes();
        for (const TLevel96IndexOn &wanted : kLevel96Indexes)
            for (const TModelIndex &i : on(all, wanted))
                exec(serverType() == kldbtMySQL
                         ? QStringLiteral("DROP INDEX %1 ON %2").arg(i.name, i.table)
                         : QStringLiteral("DROP INDEX %1").arg(i.name));
        exec(QStringLiteral("update {id system} set patchlevel = 95"));
        exec(QStringLiteral("delete from patchlog where newpatchlevel = 96"));
        main->RereadPatchlevel();
    }

    bool upgrade()
    {
        TKLScopedPatchProgressSink scoped(&sink);
        return KLDBApplyPatchLevels(main, KLPatchUnattended);
    }
    // The level's patch-log rows that succeeded without an error line.
    int cleanLevel96Rows()
    {
        return count(QStringLiteral("select count(*) from patchlog where newpatchlevel = 96 and successfull = 1 and "
                                    "errors is null"));
    }
};

} // namespace

TEST_F(PatchLevel96, ANewDatabaseHasTheIndexesOfThePostingsTimeEntries)
{
    EXPECT_EQ(level(), KLCurrentPatchlevel);
    EXPECT_EQ(cleanLevel96Rows(), 1);
    expectTheLevelsIndexesOnce();
}

TEST_F(PatchLevel96, AnUpgradeFromLevel95AddsTheIndexesAndARepeatedLevelChangesNothing)
{
    backToLevel95();
    ASSERT_TRUE(upgrade()) << str(sink.errorTexts.join(u'\n'));
    EXPECT_EQ(level(), KLCurrentPatchlevel);
    EXPECT_EQ(cleanLevel96Rows(), 1);
    expectTheLevelsIndexesOnce();

    // The level once more, as after a run that stopped before raising it.
    exec(QStringLiteral("update {id system} set patchlevel = 95"));
    main->RereadPatchlevel();
    ASSERT_TRUE(upgrade()) << str(sink.errorTexts.join(u'\n'));
    EXPECT_EQ(level(), KLCurrentPatchlevel);
    EXPECT_EQ(cleanLevel96Rows(), 2);
    expectTheLevelsIndexesOnce();
}

// A database that has one of the indexes already (a level that stopped
// half-way) gets the others and no error.
TEST_F(PatchLevel96, AnIndexThatIsThereAlreadyIsNoError)
{
    backToLevel95();
    QStringList log;
    ASSERT_TRUE(PatchDBCreateIndex(main, QStringLiteral("times"), QStringLiteral("invoiceitem_nr"), &log))
        << str(log.join(u'\n'));
    ASSERT_TRUE(upgrade()) << str(sink.errorTexts.join(u'\n'));
    EXPECT_EQ(level(), KLCurrentPatchlevel);
    EXPECT_EQ(cleanLevel96Rows(), 1);
    expectTheLevelsIndexesOnce();
}
