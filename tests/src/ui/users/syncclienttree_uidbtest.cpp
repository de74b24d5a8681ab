// The sync-client tree on a database: Anna's client that never synchronised
// with its ten newest runs below it, the run stored with its end before its
// start shown in order, and the activation code shown only with the right
// to edit sync clients.
#include "../userrules/syncclient_dbfixture.h"

#include "syncclienttree.h"

#include <gtest/gtest.h>

namespace kl::test {

class SyncClientTreeDb : public SyncClientRulesDb {
protected:
    std::unique_ptr<TqvKLTreeSyncClients> tree()
    {
        auto t = std::make_unique<TqvKLTreeSyncClients>();
        t->OptionsExt = {kloescShowSyncRuns};
        t->Initialize(0);
        return t;
    }
};

TEST_F(SyncClientTreeDb, ClientsWithTheirTenNewestRuns)
{
    auto t = tree();
    ASSERT_TRUE(t->Read());
    const PSyncClientRec anna = t->FindByNr(kSyncClientAnna);
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(t->NodeText(anna->node, sccolLastSync), QStringLiteral("< Noch nie >"));
    EXPECT_EQ(t->NodeText(anna->node, sccolActivationCode), QStringLiteral("12345"));
    EXPECT_EQ(anna->totalcount, 10);
    PVirtualNode first = t->GetFirstChild(anna->node);
    ASSERT_NE(first, nullptr);
    const PSyncClientRec newest = TqvKLTreeSyncClients::Rec(first);
    EXPECT_EQ(newest->SyncRun_Nr.toUpper(), syncAnnaRun(12).toUpper());
    EXPECT_LT(newest->syncrun_TimeStart.days(), newest->syncrun_TimeEnd.days());
    EXPECT_TRUE(t->NodeText(first, sccolLastSync).startsWith(QStringLiteral("am 12.03.2026 09:00")));
    const PSyncClientRec max = t->FindByNr(kSyncClientMax);
    ASSERT_NE(max, nullptr);
    EXPECT_EQ(max->totalcount, 1);
}

TEST_F(SyncClientTreeDb, CodeColumnOnlyWithTheEditRight)
{
    KLGrantRightsForTest({kSyncClientRightView, kSyncClientRightVisibleAll});
    auto t = tree();
    ASSERT_TRUE(t->Read());
    const PSyncClientRec anna = t->FindByNr(kSyncClientAnna);
    ASSERT_NE(anna, nullptr);
    EXPECT_TRUE(anna->activationcode.isEmpty());
    EXPECT_TRUE(t->NodeText(anna->node, sccolActivationCode).isEmpty());
    EXPECT_FALSE(t->ColumnVisible(sccolActivationCode));
}

} // namespace kl::test
