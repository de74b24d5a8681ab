// The column type classes per server type and the statement of the table `system`.

#include "columntypes.h"
#include "dbparams.h"
#include "fileutil.h"
#include "kl_testenv.h"
#include "klfuncs_log.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Restores the main connection's server type after a test changes it.
struct ScopedMainType {
    // exchange sets the new type and hands back the former one in a single step, which the
    // destructor then restores, also when a failed assertion leaves the test early.
    explicit ScopedMainType(int type) : saved(KLDBMainDatabasetype.exchange(type)) {}
    ~ScopedMainType() { KLDBMainDatabasetype = saved; }
    int saved;
};

// One server type with the type names expected for it. The rows below are filled by position, so
// the order of these members decides which string lands where; a member inserted in the middle
// shifts the rest.
struct TypeRow {
    int type;
    const char *guid, *changetime, *datetime, *intType, *smallint, *floatType, *money, *varchar, *memo, *blob;
};

// The strings are compared with their case, so "varchar(38)" and "VARCHAR(38)" are different
// expectations. Codes 9 and 7 expect the same names.
const TypeRow kRows[] = {
    {0, "uniqueidentifier", "DATETIME", "DATETIME", "INTEGER", "INTEGER", "FLOAT", "MONEY", "VARCHAR", "TEXT", "IMAGE"},
    {1, "uniqueidentifier", "DATETIME", "DATETIME2(3)", "INTEGER", "INTEGER", "FLOAT", "MONEY", "NVARCHAR",
     "NVARCHAR(MAX)", "VARBINARY(MAX)"},
    {2, "varchar(38)", "DATETIME", "DATETIME(6)", "INT(10)", "INT(10)", "DOUBLE", "DOUBLE", "NVARCHAR",
     "LONGTEXT CHARSET utf8", "LONGBLOB"},
    {3, "UNIQUEIDENTIFIER", "DATETIME", "DATETIME", "INTEGER", "SMALLINT", "REAL", "MONEY", "NVARCHAR", "NTEXT",
     "LONGBLOB"},
    {4, "varchar(38)", "DATE", "DATE", "NUMBER(19)", "NUMBER(19)", "NUMBER", "NUMBER(19,4)", "VARCHAR2", "CLOB", "IMAGE"},
    {5, "VARCHAR(38)", "TIMESTAMP", "TIMESTAMP", "INTEGER", "INTEGER", "FLOAT", "FLOAT", "VARCHAR", "BLOB", "BLOB"},
    {6, "varchar(38)", "TIMESTAMP", "TIMESTAMP", "INT", "INT", "double precision", "numeric", "VARCHAR", "TEXT",
     "BYTEA"},
    {9, "varchar(38)", "DATETIME", "DATETIME", "INTEGER", "INTEGER", "DECIMAL(19,4)", "DECIMAL(19,4)", "VARCHAR",
     "LONGTEXT", "IMAGE"},
    {7, "varchar(38)", "DATETIME", "DATETIME", "INTEGER", "INTEGER", "DECIMAL(19,4)", "DECIMAL(19,4)", "VARCHAR",
     "LONGTEXT", "IMAGE"},
};

// The trace adds the server type to each failure message below; without it a failure inside the
// loop over all rows would not tell which row it belongs to.
void expectRow(const TKLColumnTypes &t, const TypeRow &r)
{
    SCOPED_TRACE(::testing::Message() << "server type " << r.type);
    EXPECT_EQ(t.guid, QLatin1String(r.guid));
    EXPECT_EQ(t.changetime, QLatin1String(r.changetime));
    EXPECT_EQ(t.datetime, QLatin1String(r.datetime));
    EXPECT_EQ(t.intType, QLatin1String(r.intType));
    EXPECT_EQ(t.smallint, QLatin1String(r.smallint));
    EXPECT_EQ(t.floatType, QLatin1String(r.floatType));
    EXPECT_EQ(t.money, QLatin1String(r.money));
    EXPECT_EQ(t.varchar, QLatin1String(r.varchar));
    EXPECT_EQ(t.memo, QLatin1String(r.memo));
    EXPECT_EQ(t.blob, QLatin1String(r.blob));
}

} // namespace

TEST(ColumnTypes, EveryServerTypeGetsItsColumnOfTheTable)
{
    for (const TypeRow &r : kRows) {
        // Both ways to the names are held against the same row: the setter that changes the
        // current values, and the function that returns a set for a type. The setter's last values
        // stay behind, so a later test has to set the type it needs.
        KLDBSetColumnTypes(quint8(r.type));
        expectRow(KLDBColumnTypes(), r);
        expectRow(KLDBColumnTypesFor(quint8(r.type)), r);
    }
}

TEST(ColumnTypes, Code255TakesTheMainConnectionsServerType)
{
    // The guard comes before the setter because 255 is resolved from the main connection's type. A
    // second guard follows below; they are destroyed in reverse order, so that one puts PostgreSQL
    // back and this one then restores the type from before the test.
    ScopedMainType pg(kldbtPostgreSQL);
    KLDBSetColumnTypes(255);
    EXPECT_EQ(KLDBColumnTypes().guid, QStringLiteral("varchar(38)"));
    EXPECT_EQ(KLDBColumnTypes().changetime, QStringLiteral("TIMESTAMP"));
    EXPECT_EQ(KLDBColumnTypes().money, QStringLiteral("numeric"));
    // Without a main connection (255 again) the generic column applies.
    ScopedMainType none(kldbtUnknown);
    KLDBSetColumnTypes(255);
    EXPECT_EQ(KLDBColumnTypes().money, QStringLiteral("DECIMAL(19,4)"));
}

TEST(ColumnTypes, SmallintDiffersFromIntOnSQLiteAlone)
{
    for (int type : {0, 1, 2, 3, 4, 5, 6, 9}) {
        const TKLColumnTypes t = KLDBColumnTypesFor(quint8(type));
        // Compares two truth values: for SQLite, SMALLINT against INTEGER gives true on both
        // sides; for code 2 the two names are both INT(10), giving false on both sides.
        EXPECT_EQ(t.smallint != t.intType, type == kldbtSQLite) << "server type " << type;
    }
    EXPECT_EQ(KLDBColumnTypesFor(3).smallint, QStringLiteral("SMALLINT"));
    EXPECT_EQ(KLDBColumnTypesFor(3).intType, QStringLiteral("INTEGER"));
    EXPECT_EQ(KLDBColumnTypesFor(2).smallint, QStringLiteral("INT(10)"));
    EXPECT_EQ(KLDBColumnTypesFor(2).intType, QStringLiteral("INT(10)"));
}

TEST(ColumnTypes, TypeNameAppendsTheVarcharLengthWithoutBlank)
{
    // With a length of 80 the name becomes "NVARCHAR(80)". Left out, the length adds nothing at
    // all, so the result is the bare "NVARCHAR" and not "NVARCHAR(0)".
    const TKLColumnTypes t = KLDBColumnTypesFor(1);
    EXPECT_EQ(t.typeName(TKLColumnClass::Varchar, 80), QStringLiteral("NVARCHAR(80)"));
    EXPECT_EQ(t.typeName(TKLColumnClass::Guid), QStringLiteral("uniqueidentifier"));
    EXPECT_EQ(t.typeName(TKLColumnClass::Blob), QStringLiteral("VARBINARY(MAX)"));
    EXPECT_EQ(t.typeName(TKLColumnClass::Varchar), QStringLiteral("NVARCHAR"));
}

TEST(ColumnTypes, ForDoesNotTouchTheCurrentValues)
{
    // The two types are chosen to differ in the checked value: SQLite has "UNIQUEIDENTIFIER" and
    // Oracle "varchar(38)", so a change to the current values would be seen.
    KLDBSetColumnTypes(kldbtSQLite);
    (void)KLDBColumnTypesFor(kldbtOracle);
    EXPECT_EQ(KLDBColumnTypes().guid, QStringLiteral("UNIQUEIDENTIFIER"));
}

TEST(ColumnTypes, SystemTableStatementForMSSQL)
{
    test::TestHome home;
    // Starts from another type on purpose. SQLite spells the GUID type in capitals and MSSQL in
    // small letters, so the check after the build can tell that the builder switched the current
    // values.
    KLDBSetColumnTypes(kldbtSQLite);
    const QString sql = KLDBCreateTableSystemBuildSQL(kldbtMSSQL, QString());
    // The whole text is compared, including the two blanks after patchlevel and the {id system}
    // placeholder, which the builder leaves unresolved.
    EXPECT_EQ(sql,
              QStringLiteral(
                  "create table {id system} ( system_nr uniqueidentifier PRIMARY KEY, database_nr uniqueidentifier, "
                  "patchlevel  INTEGER default 0, usepassword INTEGER default 0, isdemodb INTEGER default 0, settings "
                  "NVARCHAR(MAX), serverip NVARCHAR(40), lastchange DATETIME, lastbackup DATETIME, datainfoext "
                  "VARBINARY(MAX), userfields NVARCHAR(MAX), invoice_next_number INTEGER default 1, DBLanguageID "
                  "INTEGER, logbookmode INTEGER default 1, messagingactive INTEGER default 0, messaginginterval INTEGER "
                  "default 5)"));
    EXPECT_TRUE(sql.contains(QStringLiteral("system_nr uniqueidentifier PRIMARY KEY")));
    EXPECT_TRUE(sql.contains(QStringLiteral("patchlevel  INTEGER default 0")));
    EXPECT_TRUE(sql.contains(QStringLiteral("serverip NVARCHAR(40)")));
    EXPECT_TRUE(sql.contains(QStringLiteral("datainfoext VARBINARY(MAX)")));
    EXPECT_TRUE(sql.endsWith(QLatin1Char(')')));
    // The builder sets the classes itself.
    EXPECT_EQ(KLDBColumnTypes().guid, QStringLiteral("uniqueidentifier"));
    // Fatal, because calling last() on an empty list in the next check is not allowed.
    ASSERT_FALSE(RecentLogLines().isEmpty());
    EXPECT_TRUE(RecentLogLines().last().endsWith(QStringLiteral("KLDBCreateTableSystemBuildSQL: adt = 1.")))
        << RecentLogLines().last().toStdString();
}

TEST(ColumnTypes, SystemTableStatementPrefixAndOutForm)
{
    test::TestHome home;
    QString sql;
    // This form delivers the statement through its third argument; the last check compares it with
    // the returned one. The prefix goes inside the braces, so "kl_" gives {id kl_system} and not
    // kl_{id system}.
    KLDBCreateTableSystemBuildSQL(kldbtPostgreSQL, QStringLiteral("kl_"), sql);
    EXPECT_TRUE(sql.startsWith(QStringLiteral("create table {id kl_system} ( system_nr varchar(38) PRIMARY KEY, ")));
    EXPECT_TRUE(sql.contains(QStringLiteral("settings TEXT, serverip VARCHAR(40), lastchange TIMESTAMP")));
    EXPECT_TRUE(sql.contains(QStringLiteral("datainfoext BYTEA")));
    EXPECT_EQ(sql, KLDBCreateTableSystemBuildSQL(kldbtPostgreSQL, QStringLiteral("kl_")));
}
