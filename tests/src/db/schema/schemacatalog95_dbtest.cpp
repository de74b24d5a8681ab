// Real databases at the newest level (98) on every test server against the catalogue of
// this server type (built from the DDL the patch driver issues for a new
// database): a new database, and one upgraded from level 74. Tables, columns,
// types as the server reports them, nullability, primary keys, indexes and
// foreign keys must agree; each difference is named with both values.

#include "dbparams.h"
#include "dbpatchlevel.h"
#include "kl_clock.h"
#include "kl_testlocations.h"
#include "kl_testenv.h"
#include "level74_testkit.h"
#include "patchdriver.h"
#include "schema_testkit.h"
#include "schemamodel_testkit.h"

using namespace kl;
using kl::test::str;

namespace {

class SchemaCatalog95Test : public kl::test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QString failure;
        catalogue = test::KLTestBuildNewDatabaseCatalogue(serverType(), nullptr, &failure);
        ASSERT_TRUE(failure.isEmpty()) << str(failure);
        KLDBSetColumnTypes(type);
    }

    // The differences between this database and the catalogue.
    QStringList differences()
    {
        QString failure;
        const test::TSchemaModel database = test::KLTestReadDatabaseSchema(db(), serverType(), &failure);
        EXPECT_TRUE(failure.isEmpty()) << str(failure);
        return test::KLTestCompareSchemas(catalogue, database, serverType());
    }

    test::TSchemaModel catalogue;
    kl::test::TestHome home;
};

} // namespace

// The new database every test program of this build starts from.
TEST_F(SchemaCatalog95Test, NewDatabaseMatchesTheCatalogue)
{
    TKLScopedPatchProgressSink scoped(&sink);
    ASSERT_TRUE(buildFullSchema());
    ASSERT_EQ(KLDBGetPatchlevel(main, 0), 98);
    EXPECT_EQ(catalogue.tables.size(), 118);
    const QStringList diff = differences();
    EXPECT_TRUE(diff.isEmpty()) << diff.size() << " differences:\n" << str(diff.join(u'\n'));
}

// A database upgraded from level 74 (with rows in the tables the upgrade
// changes) has every value in its new column and the schema of a new
// database, except where the upgrade
// steps leave it different on purpose: older columns and tables they keep,
// the indexes they name otherwise or do not make, the foreign keys they do
// not add, and on SQLite the type change of level 83 that it skips there.
// Those differences stand, one per line, in a reviewed file per server
// (golden/upgrade74_level98_differences_<server>.txt, KL_UPDATE_GOLDEN=1
// rewrites it); a new difference fails here, and so does one that went away
// until its line is removed.
TEST_F(SchemaCatalog95Test, DatabaseUpgradedFromLevel74DiffersOnlyByItsRecordedFaults)
{
    // At the moment of the kill sweep of the default rows: where that sweep
    // runs, the upgrade goes on from the database it keeps at level 93 (see
    // seededUpgradeStagesTo); the last part runs on the test's own database.
    const kl::ScopedClock clock(std::make_shared<FixedClock>(test::seededUpgradeMoment()));
    buildSeededUpgradeStages(seededUpgradeStagesTo(98), false);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(KLDBGetPatchlevel(main, 0), 98);
    QStringList diff = differences();
    diff.sort();
    test::KLTestExpectGolden(::kl::test::testsSourcePath("/src/db/schema/golden/upgrade74_level98_differences_%1.txt")
                                 .arg(test::serverName(server())),
                             diff.join(u'\n') + u'\n');
    expectSeededValuesInTheirNewColumns();
}

// The same upgraded database has every index of a new one by table and
// columns; beyond them it keeps only the indexes of the older program on
// columns a new database does not index.
TEST_F(SchemaCatalog95Test, DatabaseUpgradedFromLevel74HasTheIndexesOfANewOneByColumns)
{
    const kl::ScopedClock clock(std::make_shared<FixedClock>(test::seededUpgradeMoment()));
    buildSeededUpgradeStages(seededUpgradeStagesTo(98), false);
    ASSERT_FALSE(HasFatalFailure());
    QString failure;
    const test::TSchemaModel database = test::KLTestReadDatabaseSchema(db(), serverType(), &failure);
    ASSERT_TRUE(failure.isEmpty()) << str(failure);
    const auto byColumns = [](const test::TSchemaModel &model) {
        QSet<QString> out;
        for (const test::TModelIndex &i : model.indexes)
            out.insert(i.table + u'(' + i.columns.join(u',') + u')');
        return out;
    };
    const QSet<QString> upgraded = byColumns(database);
    const QSet<QString> fresh = byColumns(catalogue);
    QStringList missing = (fresh - upgraded).values();
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " missing:\n" << str(missing.join(u'\n'));
    QStringList older = (upgraded - fresh).values();
    older.sort();
    EXPECT_EQ(older, (QStringList{QStringLiteral("clients(billingunit)"), QStringLiteral("clients(priceperbillingunit)"),
                                  QStringLiteral("todo(todocategory_nr)"),
                                  QStringLiteral("users(priceperbillingunitinternal)")}));
}
