// Patch level 98 on the test servers: every index of a new database's base
// schema and patch log made where a database lacks it (by table and columns,
// under the new database's name), an index on the same columns under another
// name kept without a second one, and the index of the employees' card
// numbers in new and upgraded databases; a repeated level changes nothing.

#include "patchprimitives.h"
#include "schema_testkit.h"
#include "schemamodel_testkit.h"
#include "sqldialect.h"

#include <QMap>

using namespace kl;
using namespace kl::test;

namespace {

struct TLevel98IndexOn {
    const char *table;
    QStringList columns;
};

// A table of cases the level makes on an upgraded database: from the base
// schema on tables of each kind of reader (none that a foreign key needs:
// MariaDB keeps those), the patch log's own, and the one it adds everywhere.
const TLevel98IndexOn kDroppedIndexes[] = {
    {"history", {QStringLiteral("itemdate")}},
    {"notes", {QStringLiteral("project_nr")}},
    {"documentprojects", {QStringLiteral("document_nr")}},
    {"todo", {QStringLiteral("itemdate")}},
    {"syncruns", {QStringLiteral("timestart")}},
    {"patchlog", {QStringLiteral("date_created")}},
    {"users", {QStringLiteral("cardnumber")}},
};
const TLevel98IndexOn kCardNumbers = {"users", {QStringLiteral("cardnumber")}};

class PatchLevel98 : public SchemaDbTest {
protected:
    void SetUp() override
    {
        startFromTemplate(fullSchemaKey(), TemplateScope::Libraries);
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(buildFullSchema());
    }

    QList<TModelIndex> indexes()
    {
        QString failure;
        const TSchemaModel database = KLTestReadDatabaseSchema(db(), serverType(), &failure);
        EXPECT_TRUE(failure.isEmpty()) << str(failure);
        return database.indexes;
    }
    static QList<TModelIndex> on(const QList<TModelIndex> &all, const TLevel98IndexOn &wanted)
    {
        QList<TModelIndex> out;
        for (const TModelIndex &i : all)
            if (i.table == QLatin1String(wanted.table) && i.columns == wanted.columns)
                out << i;
        return out;
    }
    // Every index as "table(columns)", each once, and how many stand on each.
    static QMap<QString, int> byColumns(const QList<TModelIndex> &all)
    {
        QMap<QString, int> out;
        for (const TModelIndex &i : all)
            ++out[i.table + u'(' + i.columns.join(u',') + u')'];
        return out;
    }
    void dropIndex(const TModelIndex &i)
    {
        exec(serverType() == kldbtMySQL ? QStringLiteral("DROP INDEX %1 ON %2").arg(i.name, i.table)
                                        : QStringLiteral("DROP INDEX %1").arg(i.name));
    }
    void backToLevel97()
    {
        exec(QStringLiteral("update {id system} set patchlevel = 97"));
        main->RereadPatchlevel();
    }
    bool upgrade()
    {
        TKLScopedPatchProgressSink scoped(&sink);
        return KLDBApplyPatchLevels(main, KLPatchUnattended);
    }
    int cleanLevel98Rows()
    {
        return count(QStringLiteral("select count(*) from patchlog where newpatchlevel = 98 and successfull = 1 and "
                                    "errors is null"));
    }
};

} // namespace

TEST_F(PatchLevel98, ANewDatabaseHasTheIndexOfTheCardNumbersAndNoIndexTwice)
{
    EXPECT_EQ(level(), 98);
    EXPECT_EQ(cleanLevel98Rows(), 1);
    const QList<TModelIndex> all = indexes();
    const QList<TModelIndex> cards = on(all, kCardNumbers);
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.first().name, KLDBSqlDialect(serverType()).objectName(QStringLiteral("userscardnumberIndex")).toLower());
    // The level found the base schema's indexes by their columns and made none again.
    const QMap<QString, int> counts = byColumns(all);
    for (auto it = counts.begin(); it != counts.end(); ++it)
        EXPECT_EQ(it.value(), 1) << str(it.key());
}

TEST_F(PatchLevel98, AnUpgradeMakesTheMissingIndexesUnderTheNewDatabasesNames)
{
    const QList<TModelIndex> before = indexes();
    for (const TLevel98IndexOn &wanted : kDroppedIndexes) {
        const QList<TModelIndex> found = on(before, wanted);
        ASSERT_EQ(found.size(), 1) << wanted.table;
        dropIndex(found.first());
    }
    backToLevel97();
    ASSERT_TRUE(upgrade()) << str(sink.errorTexts.join(u'\n'));
    EXPECT_EQ(level(), 98);
    EXPECT_EQ(cleanLevel98Rows(), 2);
    const QList<TModelIndex> after = indexes();
    for (const TLevel98IndexOn &wanted : kDroppedIndexes) {
        const QList<TModelIndex> made = on(after, wanted);
        ASSERT_EQ(made.size(), 1) << wanted.table;
        EXPECT_EQ(made.first().name, on(before, wanted).first().name) << wanted.table;
    }
    EXPECT_EQ(byColumns(after), byColumns(before));

    // The level once more, as after a run that stopped before raising it.
    backToLevel97();
    ASSERT_TRUE(upgrade()) << str(sink.errorTexts.join(u'\n'));
    EXPECT_EQ(cleanLevel98Rows(), 3);
    EXPECT_EQ(byColumns(indexes()), byColumns(before));
}

TEST_F(PatchLevel98, AnIndexOnTheSameColumnsUnderAnotherNameStaysAlone)
{
    // (The other index first: MariaDB drops no index a foreign key needs.)
    const TLevel98IndexOn history = {"history", {QStringLiteral("user_nr")}};
    const TModelIndex made = on(indexes(), history).first();
    exec(QStringLiteral("CREATE INDEX historyuserold ON history (user_nr)"));
    dropIndex(made);
    backToLevel97();
    ASSERT_TRUE(upgrade()) << str(sink.errorTexts.join(u'\n'));
    EXPECT_EQ(level(), 98);
    EXPECT_EQ(cleanLevel98Rows(), 2);
    const QList<TModelIndex> kept = on(indexes(), history);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().name, QStringLiteral("historyuserold"));
}
