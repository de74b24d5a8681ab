// Patch level 97 on the test servers: the mail import's ledger `mailimports`,
// in a new database and in one upgraded from level 96; a repeated level keeps
// the table and its rows and adds only what is missing.

#include "schema_testkit.h"
#include "schemamodel_testkit.h"

using namespace kl;
using namespace kl::test;

namespace {

const QStringList kLedgerColumns = {
    QStringLiteral("mailimport_nr"), QStringLiteral("mailkey"),     QStringLiteral("mailsource"),
    QStringLiteral("mailfolder"),    QStringLiteral("targetkind"),  QStringLiteral("target_nr"),
    QStringLiteral("date_created"),  QStringLiteral("creator_nr"),  QStringLiteral("lastchange")};
const QStringList kLedgerIndexed = {QStringLiteral("mailkey"), QStringLiteral("target_nr")};

class PatchLevel97 : public SchemaDbTest {
protected:
    void SetUp() override
    {
        startFromTemplate(fullSchemaKey(), TemplateScope::Libraries);
        SchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(buildFullSchema());
    }

    TSchemaModel schema()
    {
        QString failure;
        TSchemaModel database = KLTestReadDatabaseSchema(db(), serverType(), &failure);
        EXPECT_TRUE(failure.isEmpty()) << str(failure);
        return database;
    }
    // The ledger with its columns in order, its key and one index per indexed column.
    void expectTheLedger()
    {
        const TSchemaModel database = schema();
        const TModelTable *ledger = database.table(QStringLiteral("mailimports"));
        ASSERT_NE(ledger, nullptr);
        QStringList columns;
        for (const TModelColumn &c : ledger->columns)
            columns << c.name;
        EXPECT_EQ(columns, kLedgerColumns);
        EXPECT_EQ(ledger->primaryKey, QStringList{QStringLiteral("mailimport_nr")});
        for (const QString &column : kLedgerIndexed) {
            int found = 0;
            for (const TModelIndex &i : database.indexes)
                found += i.table == u"mailimports" && i.columns == QStringList{column} ? 1 : 0;
            EXPECT_EQ(found, 1) << str(column);
        }
    }
    void backToLevel96(bool dropTable)
    {
        if (dropTable)
            exec(QStringLiteral("DROP TABLE mailimports"));
        exec(QStringLiteral("update {id system} set patchlevel = 96"));
        main->RereadPatchlevel();
    }
    bool upgrade()
    {
        TKLScopedPatchProgressSink scoped(&sink);
        return KLDBApplyPatchLevels(main, KLPatchUnattended);
    }
    int cleanLevel97Rows()
    {
        return count(QStringLiteral("select count(*) from patchlog where newpatchlevel = 97 and successfull = 1 and "
                                    "errors is null"));
    }
};

} // namespace

TEST_F(PatchLevel97, ANewDatabaseHasTheLedgerOfTheMailImport)
{
    EXPECT_EQ(level(), KLCurrentPatchlevel);
    EXPECT_EQ(cleanLevel97Rows(), 1);
    expectTheLedger();
    // A key of the full length and a source name with umlauts are kept as written.
    const QString key = QString(250, u'k');
    ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("insert into mailimports (mailimport_nr, mailkey, mailsource, "
                                                 "targetkind, target_nr) values (?, ?, ?, 1, ?)"),
                                  {QStringLiteral("{6A1B3C4D-0000-4000-8000-000000000001}"), key,
                                   QStringLiteral("Büro-Postfach"), QStringLiteral("{6A1B3C4D-0000-4000-8000-000000000002}")},
                                  main));
    EXPECT_EQ(value(QStringLiteral("select mailsource from mailimports where mailkey = '%1'").arg(key)).toString(),
              QStringLiteral("Büro-Postfach"));
}

TEST_F(PatchLevel97, AnUpgradeFromLevel96CreatesTheLedgerAndARepeatedLevelKeepsItsRows)
{
    backToLevel96(true);
    ASSERT_TRUE(upgrade()) << str(sink.errorTexts.join(u'\n'));
    EXPECT_EQ(level(), KLCurrentPatchlevel);
    EXPECT_EQ(cleanLevel97Rows(), 2);
    expectTheLedger();

    // The level once more, as after a run that stopped before raising it: the
    // table and its row stay.
    exec(QStringLiteral("insert into mailimports (mailimport_nr, mailkey, targetkind) values "
                        "('{6A1B3C4D-0000-4000-8000-000000000003}', 'abc@example.org', 0)"));
    backToLevel96(false);
    ASSERT_TRUE(upgrade()) << str(sink.errorTexts.join(u'\n'));
    EXPECT_EQ(level(), KLCurrentPatchlevel);
    EXPECT_EQ(cleanLevel97Rows(), 3);
    expectTheLedger();
    EXPECT_EQ(count(QStringLiteral("select count(*) from mailimports")), 1);
}
