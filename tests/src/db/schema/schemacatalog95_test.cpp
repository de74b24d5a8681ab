// The catalogue of a new database at the newest level (98): built from the DDL
// the patch driver issues for a new database on each server type, kept with
// that DDL as reviewed golden files (KL_UPDATE_GOLDEN=1 rewrites them).

#include "dbparams.h"
#include "kl_testlocations.h"
#include "patchdriver.h"
#include "schema_testbasics.h"
#include "schemamodel_testkit.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;
using namespace Qt::StringLiterals;

namespace {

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

} // namespace

// Every server type's run for a new database reaches level 95, and the model
// understood each DDL statement it issued.
TEST(SchemaCatalog95, EveryServerTypeBuildsANewDatabaseToTheNewestLevel)
{
    for (int type = 0; type <= 6; ++type) {
        const Built &b = built(type);
        EXPECT_TRUE(b.failure.isEmpty()) << str(b.failure);
        EXPECT_EQ(b.catalogue.patchlevel, KLNewestKnownPatchlevel) << "type " << type;
        EXPECT_TRUE(b.catalogue.unparsed.isEmpty()) << "type " << type << ": " << str(b.catalogue.unparsed.join(u'\n'));
        // 118 tables, `system` and `patchlog` among them.
        EXPECT_EQ(b.catalogue.tables.size(), 118) << "type " << type;
        EXPECT_NE(b.catalogue.table(QStringLiteral("system")), nullptr) << "type " << type;
        EXPECT_NE(b.catalogue.table(QStringLiteral("patchlog")), nullptr) << "type " << type;
    }
}

// The DDL a new level-95 database receives and the catalogue built from it,
// per server type, equal the reviewed golden files.
TEST(SchemaCatalog95, DdlAndCatalogueOfEveryServerTypeMatchGoldenFiles)
{
    for (int type = 0; type <= 6; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        const Built &b = built(type);
        KLTestExpectGolden(schemaGoldenDir() + QStringLiteral("/newdb_level98_type%1.sql").arg(type), KLTestDdlText(b.ddl));
        KLTestExpectGolden(schemaGoldenDir() + QStringLiteral("/catalogue_level98_type%1.txt").arg(type),
                           b.catalogue.text());
    }
}

// The server types share one schema: the same tables, columns, keys and
// indexes, except where a server is known to differ. SQLite keeps
// `history`.`system`, which level 91 drops everywhere else, and, like MS
// Access, gets no foreign keys; Firebird takes no name over 31 bytes.
TEST(SchemaCatalog95, ServerTypesDifferOnlyWhereAServerCannotFollow)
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
    const QSet<QString> droppedColumns = {"history.system"};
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

// The comparison names the table (and column or index) and both values of
// each difference; the declared types are compared in the form the server
// reports them.
TEST(SchemaCatalog95, ComparisonNamesWhereAndBothValues)
{
    TSchemaModel catalogue;
    ASSERT_TRUE(catalogue.apply(QStringLiteral("create table t (t_nr varchar(38) PRIMARY KEY, name VARCHAR(80) NULL, "
                                               "n INT(10) default 0, gone INT)")));
    ASSERT_TRUE(catalogue.apply(QStringLiteral("CREATE INDEX tnameIndex ON `t` (name)")));
    ASSERT_TRUE(catalogue.apply(QStringLiteral("create table u (u_nr varchar(38) PRIMARY KEY, t_nr varchar(38))")));
    ASSERT_TRUE(catalogue.apply(QStringLiteral("ALTER TABLE u ADD FOREIGN KEY (t_nr) REFERENCES t(t_nr)")));
    EXPECT_TRUE(catalogue.unparsed.isEmpty());
    QString refusal;
    EXPECT_FALSE(catalogue.apply(QStringLiteral("ALTER TABLE t ADD name VARCHAR(10)"), &refusal));
    EXPECT_EQ(refusal, QStringLiteral("column t.name exists"));

    TSchemaModel database;
    database.tables = {TModelTable{u"t"_s,
                                   {{u"t_nr"_s, u"varchar(38)"_s, true, {}},
                                    {u"name"_s, u"varchar(60)"_s, false, {}},
                                    {u"n"_s, u"int"_s, true, {}},
                                    {u"extra"_s, u"int"_s, false, {}}},
                                   {u"t_nr"_s}},
                       TModelTable{u"u"_s, {{u"u_nr"_s, u"varchar(38)"_s, true, {}}, {u"t_nr"_s, u"varchar(38)"_s, false, {}}},
                                   {}}};
    database.indexes = {{u"tnameindex"_s, u"t"_s, {u"n"_s}}, {u"t_nr"_s, u"u"_s, {u"t_nr"_s}}};
    database.foreignKeys = {{u"u"_s, u"t_nr"_s, u"t"_s, u"t_nr"_s}};
    const QStringList diff = KLTestCompareSchemas(catalogue, database, kldbtMySQL);
    // MariaDB's own index for the foreign key and the display width of int are no differences.
    // (The reader hands the database's types over in the reported form already.)
    EXPECT_EQ(str(diff.join(u'\n')), str(QStringList{
                        u"column t.name: type: catalogue \"varchar(80)\" (declared \"VARCHAR(80)\"), database \"varchar(60)\""_s,
                        u"column t.n: nullability: catalogue null, database not null"_s,
                        u"column t.gone: in the catalogue (INT), missing in the database"_s,
                        u"column t.extra: in the database (int), not in the catalogue"_s,
                        u"table u: primary key: catalogue (u_nr), database (none)"_s,
                        u"index tnameindex: catalogue on t (name), database on t (n)"_s}
                                              .join(u'\n')));
    // The declared types in the server's own words.
    const struct {
        const char *declared;
        int type;
        const char *reported;
    } types[] = {{"varchar(38)", kldbtPostgreSQL, "character varying(38)"},
                 {"TIMESTAMP", kldbtPostgreSQL, "timestamp without time zone"},
                 {"double precision", kldbtPostgreSQL, "double precision"},
                 {"INT", kldbtPostgreSQL, "integer"},
                 {"LONGTEXT CHARSET utf8", kldbtMySQL, "longtext"},
                 {"NVARCHAR(80)", kldbtMySQL, "varchar(80)"},
                 {"INT(10)", kldbtMySQL, "int"},
                 {"DATETIME(6)", kldbtMySQL, "datetime(6)"},
                 {"BLOB", kldbtFirebird, "BLOB"},
                 {"varchar(38)", kldbtFirebird, "VARCHAR(38)"},
                 {"NVARCHAR(80)", kldbtSQLite, "NVARCHAR(80)"}};
    for (const auto &t : types)
        EXPECT_EQ(KLTestTypeAsReported(QString::fromLatin1(t.declared), t.type), QString::fromLatin1(t.reported))
            << t.declared << " on type " << t.type;
}
