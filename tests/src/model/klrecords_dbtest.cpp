// Every column the business records name exists in a new database of the
// current level, on every test server; the columns the schema lacks are listed
// here one by one, so that any further difference fails.
#include "klrecords_cases.h"

#include "columntypes.h"
#include "dbpatchlevel.h"
#include "kl_testfullschema.h"
#include "klobject.h"
#include "modelpatchhooks.h"
#include "patchdriver.h"
#include "sqldialect.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// The new database is the one every test program of this build starts from.
class KLRecordsSchemaTest : public test::FullSchemaDbTest {
protected:
    void SetUp() override
    {
        KLInstallModelPatchHooks();
        startFromTemplate(fullSchemaKey(), test::TemplateScope::Libraries);
        test::FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        KLDBSetColumnTypes(quint8(serverType()));
    }
};

// "table.column" of the columns a record names that a new database lacks, in
// the order of the records and their fields: none at the current level.
const QStringList kKnownMissing = {};

TEST_F(KLRecordsSchemaTest, EveryColumnOfEveryRecordExistsInANewDatabase)
{
    ASSERT_TRUE(buildFullSchema());
    ASSERT_EQ(KLDBGetPatchlevel(main, 0), 98);
    RttiClearColumnCache();
    const TKLSqlDialect &dialect = KLDBSqlDialect(main->GetDatabasetype());
    QStringList missing;
    int tables = 0;
    for (const test::RecordCase &c : test::recordCases()) {
        if (!c.tableName)
            continue;
        ++tables;
        const QString table = QLatin1String(c.tableName);
        const QStringList present = RttiTableColumns(table, main);
        ASSERT_FALSE(present.isEmpty()) << c.tableName;
        for (const TKLFieldDesc &f : *c.table) {
            if (IsLocalTimestampField(f.name))
                continue;
            if (!present.contains(dialect.columnName(f.columnName()).toLower()))
                missing << table + u'.' + f.columnName();
        }
    }
    EXPECT_EQ(tables, 22);
    EXPECT_EQ(missing.join(u'\n').toStdString(), kKnownMissing.join(u'\n').toStdString());
}

} // namespace
