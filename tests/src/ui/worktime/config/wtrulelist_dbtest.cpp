// The overtime-rule and break-time rule lists' statements on every test
// server: the live rules without the placeholder row, searched by name and
// short name (typed text stays text), the week models' uses of each rule, and
// a cancelled rule that the week model still names.
#include "wtrulelist_dbfixture.h"

#include "wtconfigshared.h"
#include "wtrulelistmodel.h"

namespace kl::test {

namespace {

using WTRuleListRulesDb = WTRuleListDb;

TEST_F(WTRuleListRulesDb, TheListsReadTheLiveRulesByNameAndFilterAndTheirUses)
{
    for (const TListKind &k : listKinds()) {
        SCOPED_TRACE(k.desc.table.toStdString());
        const auto read = [&](const QString &filter) {
            const TWTRuleListSQL sql = WTRuleListBuildSQL(k.desc, filter, QString(), Qt::AscendingOrder);
            EXPECT_TRUE(sql.valid);
            return keysRead(sql.sql, sql.params, k.desc.keyColumn);
        };
        const QStringList all = read(QString());
        for (const QString &key : {kRuleUsed, kRuleUnused, kRuleIdle})
            EXPECT_TRUE(all.contains(key.toUpper())) << key.toStdString();
        EXPECT_FALSE(all.contains(QString::fromUtf16(kWTEmptyKey).toUpper()));
        EXPECT_LT(all.indexOf(kRuleUsed.toUpper()), all.indexOf(kRuleUnused.toUpper())) << "by name";
        EXPECT_EQ(read(QStringLiteral("ag")), QStringList{kRuleUsed.toUpper()});
        EXPECT_EQ(read(QStringLiteral("' or 1=1 --")), QStringList());

        const QHash<QString, int> uses = WTReadRuleUses(k.desc.kind);
        EXPECT_GE(uses.value(kRuleUsed.toUpper()), 1);
        EXPECT_EQ(uses.value(kRuleUnused.toUpper()), 0);
    }
}

TEST_F(WTRuleListRulesDb, ACancelledRuleLeavesTheListAndTheWeekModelKeepsItsReference)
{
    for (const TListKind &k : listKinds()) {
        SCOPED_TRACE(k.desc.table.toStdString());
        ASSERT_TRUE(WTRuleCancel(k.desc, kRuleUsed));
        EXPECT_EQ(live(k.desc, kRuleUsed), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where %2 = '%3' and storniertvon_nr = '%4'")
                            .arg(k.desc.table, k.desc.keyColumn, kRuleUsed, kE)),
                  1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from workmodelweeks where workmodelweek_nr = '%1' and %2 = '%3'")
                            .arg(kWeek40, k.desc.keyColumn, kRuleUsed)),
                  1);
        const TWTRuleListSQL sql = WTRuleListBuildSQL(k.desc, QString(), QString(), Qt::AscendingOrder);
        EXPECT_FALSE(keysRead(sql.sql, sql.params, k.desc.keyColumn).contains(kRuleUsed.toUpper()));
        EXPECT_FALSE(WTRuleCancel(k.desc, QStringLiteral("x' or '1'='1")));
        EXPECT_EQ(live(k.desc, kRuleUnused), 1);
    }
}

} // namespace
} // namespace kl::test
