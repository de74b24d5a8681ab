// What the employee dialog's page rules read on every test server: the
// session's rights and whether the signed-in user has an active sync client
// (asked of syncclients only with the sync module on).
#include "userpagerules.h"

#include "syncclient_dbfixture.h"

#include "sysconfiguration.h"

namespace kl::test {

namespace {

class UserPageRulesDb : public SyncClientRulesDb {
protected:
    void signInAs(const QString &user_nr)
    {
        KLSetCurrentUser({user_nr, QStringLiteral("U"), QStringLiteral("U"), QStringLiteral("U"), false, 0, QString(),
                          QString()});
        KLGrantRightsForTest({kSyncClientRightView});
    }
};

TEST_F(UserPageRulesDb, TheSessionsActiveSyncClientIsAskedOnlyWithTheSyncModule)
{
    TSysConfiguration *cfg = KLSysConfiguration();
    ASSERT_NE(cfg, nullptr);
    const bool before = cfg->ModuleActiveSync;
    struct Back {
        TSysConfiguration *cfg;
        bool sync;
        ~Back() { cfg->ModuleActiveSync = sync; }
    } back{cfg, before};

    cfg->ModuleActiveSync = true;
    signInAs(kSyncAnna);   // her client is active
    TUserPagesEnv env = TUserPagesEnv::Current();
    EXPECT_TRUE(env.moduleSync);
    EXPECT_TRUE(env.sessionHasActiveSyncClient);
    EXPECT_TRUE(env.rightSyncView);
    EXPECT_FALSE(env.rightSyncEdit);
    EXPECT_FALSE(env.rightUsergroupsView);

    signInAs(kSyncMax);    // his client is switched off
    env = TUserPagesEnv::Current();
    EXPECT_FALSE(env.sessionHasActiveSyncClient);

    cfg->ModuleActiveSync = false;
    signInAs(kSyncAnna);
    env = TUserPagesEnv::Current();
    EXPECT_FALSE(env.sessionHasActiveSyncClient);
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();

    // the single-user sync page follows the flag
    cfg->ModuleActiveSync = true;
    env = TUserPagesEnv::Current();
    env.singleUser = true;
    TUserPagesState state;
    state.isSaved = true;
    EXPECT_TRUE(UserPagesVisibility(env, state).pages[upSync]);
    signInAs(kSyncMax);
    env = TUserPagesEnv::Current();
    env.singleUser = true;
    EXPECT_FALSE(UserPagesVisibility(env, state).pages[upSync]);
}

} // namespace

} // namespace kl::test
