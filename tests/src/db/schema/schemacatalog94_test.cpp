// The catalogue of a new database at the newest level (94): built from the DDL
// the patch driver issues for a new database on each server type, kept with
// that DDL as reviewed golden files (KL_UPDATE_GOLDEN=1 rewrites them).

#include "dbparams.h"
#include "kl_testpaths.h"
#include "patchdriver.h"
#include "schemamodel_testkit.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

QString goldenDir()
{
    return QStringLiteral(KL_TESTS_SOURCE_DIR "/src/db/schema/golden");
}

struct Built {
    TSchemaModel catalogue;
    QStringList ddl;
    QString failure;
};

// Each server type's catalogue, built once.
const Built &built(int type)
{
    static Built all[7];
    static bool done[7] = {};
    if (!done[type]) {
        all[type].catalogue = KLTestBuildNewDatabaseCatalogue(type, &all[type].ddl, &all[type].failure);
        done[type] = true;
    }
    return all[type];
}

std::string str(const QString &s)
{
    return s.toStdString();
}

} // namespace

// Every server type's run for a new database reaches level 94, and the model
// understood each DDL statement it issued.
TEST(SchemaCatalog94, EveryServerTypeBuildsANewDatabaseToTheNewestLevel)
{
    for (int type = 0; type <= 6; ++type) {
        const Built &b = built(type);
        EXPECT_TRUE(b.failure.isEmpty()) << str(b.failure);
        EXPECT_EQ(b.catalogue.patchlevel, KLNewestKnownPatchlevel) << "type " << type;
        EXPECT_TRUE(b.catalogue.unparsed.isEmpty()) << "type " << type << ": " << str(b.catalogue.unparsed.join(u'\n'));
        // 117 tables, `system` and `patchlog` among them.
        EXPECT_EQ(b.catalogue.tables.size(), 117) << "type " << type;
        EXPECT_NE(b.catalogue.table(QStringLiteral("system")), nullptr) << "type " << type;
        EXPECT_NE(b.catalogue.table(QStringLiteral("patchlog")), nullptr) << "type " << type;
    }
}

// The DDL a new level-94 database receives and the catalogue built from it,
// per server type, equal the reviewed golden files.
TEST(SchemaCatalog94, DdlAndCatalogueOfEveryServerTypeMatchGoldenFiles)
{
    for (int type = 0; type <= 6; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        const Built &b = built(type);
        KLTestExpectGolden(goldenDir() + QStringLiteral("/newdb_level94_type%1.sql").arg(type), KLTestDdlText(b.ddl));
        KLTestExpectGolden(goldenDir() + QStringLiteral("/catalogue_level94_type%1.txt").arg(type),
                           b.catalogue.text());
    }
}

// The server types share one schema: the same tables, columns, keys and
// indexes, except where a server is known to differ. SQLite cannot drop a
// column (the columns later levels drop stay) and, like MS Access, gets no
// foreign keys; Firebird takes no name over 31 bytes.
TEST(SchemaCatalog94, ServerTypesDifferOnlyWhereAServerCannotFollow)
{
    auto columnsOf = [](const TSchemaModel &m) {
        QSet<QString> out;
        for (const TModelTable &t : m.tables)
            for (const TModelColumn &c : t.columns)
                out.insert(t.name + u'.' + c.name);
        return out;
    };
    auto indexesOf = [](const TSchemaModel &m) {
        QSet<QString> out;
        for (const TModelIndex &i : m.indexes)
            out.insert(i.table + u'(' + i.columns.join(u',') + u')');
        return out;
    };
    auto keysOf = [](const TSchemaModel &m) {
        QSet<QString> out;
        for (const TModelTable &t : m.tables)
            out.insert(t.name + u':' + t.primaryKey.join(u','));
        return out;
    };
    const QSet<QString> droppedColumns = {
        "history.system",           "system.userfields",          "system.userfields_contacts",
        "system.userfields_invoices", "system.userfields_projects", "system.userfields_quotes",
        "users.photo",              "users.settings"};
    const TSchemaModel &reference = built(kldbtPostgreSQL).catalogue;
    ASSERT_EQ(reference.foreignKeys.size(), 17);
    for (int type = 0; type <= 6; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        const TSchemaModel &m = built(type).catalogue;
        QSet<QString> expected = columnsOf(reference);
        if (type == kldbtSQLite)
            expected += droppedColumns;
        if (type == kldbtFirebird) {
            expected.remove(QStringLiteral("employments.vacationdaysentitlementfirstyear"));
            expected.insert(QStringLiteral("employments.vacationdaysentitlement1styear"));
        }
        const QSet<QString> columns = columnsOf(m);
        EXPECT_EQ(QStringList((columns - expected).values()), QStringList()) << "only here";
        EXPECT_EQ(QStringList((expected - columns).values()), QStringList()) << "missing here";
        EXPECT_EQ(indexesOf(m), indexesOf(reference));
        EXPECT_EQ(keysOf(m), keysOf(reference));
        const bool hasForeignKeys = type != kldbtSQLite && type != kldbtMSAccess;
        EXPECT_EQ(m.foreignKeys.size(), hasForeignKeys ? 17 : 0);
    }
}
