// The signed-in user's values and the questions about user keys that need no
// database: built-in system users, the current user, the login-name key filter,
// the administrator's security level and the rights cache's lifetime.
#include "klcurrentuser.h"

#include "klfuncs_startup.h"
#include "kl_testenv.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// KLIsAdminUser accepts this key and the next one, and it does so whoever is signed in. kUserKey
// serves as the ordinary user for contrast.
const QString kAdminKey = QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}");
const QString kSystem2Key = QStringLiteral("{E31BD71F-E187-4C0D-8D6D-4D56C855049E}");
const QString kUserKey = QStringLiteral("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}");

// Only the key, the flag and the level vary between tests. The level is stored as given, even
// outside 0 to 5, so that the tests can see KLCurrentUserSecuritylevel limit it.
TKLCurrentUser user(const QString &key, bool admin = false, int level = 0)
{
    TKLCurrentUser u;
    u.userNr = key;
    u.displayName = QStringLiteral("Max Müller");
    u.firstName = QStringLiteral("Max");
    u.loginName = QStringLiteral("mmueller");
    u.isAdmin = admin;
    u.securityLevel = level;
    return u;
}

// Every test starts and ends with nobody signed in and no caches.
class CurrentUserTest : public ::testing::Test {
protected:
    // The signed-in user and the caches are global to the process, so leftovers of an earlier test
    // are removed first. KLFuncsFinalize therefore also has to work when nothing was initialised.
    void SetUp() override
    {
        KLFuncsFinalize();
        KLClearCurrentUser();
    }
    void TearDown() override
    {
        KLClearCurrentUser();
        KLFuncsFinalize();
    }
    // Both members are built before SetUp and destroyed after TearDown, so the test environment is
    // in place during the clean-up too.
    test::TestHome m_home;
    test::ScopedEnv m_dbConfig{"KLDBCONFIGPATH", std::nullopt};
};

// Keys are compared character by character: lower case or one trailing blank is enough to make a
// built-in key an ordinary one.
TEST_F(CurrentUserTest, AdminUserKeysAreExact)
{
    EXPECT_TRUE(KLIsAdminUser(kAdminKey));
    EXPECT_TRUE(KLIsAdminUser(kSystem2Key));
    EXPECT_FALSE(KLIsAdminUser(kAdminKey.toLower()));
    EXPECT_FALSE(KLIsAdminUser(kSystem2Key.toLower()));
    EXPECT_FALSE(KLIsAdminUser(kUserKey));
    EXPECT_FALSE(KLIsAdminUser(kAdminKey + QStringLiteral(" ")));
}

TEST_F(CurrentUserTest, EmptyKeyAsksForTheCurrentUser)
{
    EXPECT_FALSE(KLIsAdminUser()) << "nobody signed in";
    KLSetCurrentUser(user(kAdminKey, true));
    EXPECT_TRUE(KLIsAdminUser());
    EXPECT_TRUE(KLIsAdminUser(QString()));
    // The administrator flag is false here and the answer is still true, because the key alone
    // decides.
    KLSetCurrentUser(user(kSystem2Key));
    EXPECT_TRUE(KLIsAdminUser());
    // The administrator flag alone does not make a built-in system user.
    KLSetCurrentUser(user(kUserKey, true));
    EXPECT_FALSE(KLIsAdminUser());
}

TEST_F(CurrentUserTest, CurrentUserComparesExactly)
{
    EXPECT_TRUE(KLIsCurrentUser(QString())) << "nobody signed in: the empty key is the current user";
    EXPECT_FALSE(KLIsCurrentUser(kUserKey));
    KLSetCurrentUser(user(kUserKey));
    EXPECT_TRUE(KLIsCurrentUser(kUserKey));
    EXPECT_FALSE(KLIsCurrentUser(kUserKey.toLower()));
    // An empty key is compared literally here, so it does not match once someone is signed in.
    // KLIsAdminUser differs: there an empty key stands for the current user.
    EXPECT_FALSE(KLIsCurrentUser(QString()));
    KLClearCurrentUser();
    EXPECT_TRUE(KLIsCurrentUser(QString()));
}

// Letters and digits of any script pass, as the Cyrillic and Arabic cases show. Control codes are
// judged one by one: 1, 3, 8, 22 and 24 pass, while 0, 2, 9, 10, 13 and 27 do not, so a general
// control character test could not replace the filter. 0xD83D is half of a surrogate pair and is
// refused, since the filter sees one UTF-16 unit at a time.
TEST_F(CurrentUserTest, LoginCharFilter)
{
    struct Case {
        char16_t c;
        bool valid;
    };
    const Case cases[] = {
        {u'ä', true},  {u'7', true},  {u'@', true},  {u'_', true},   {u'Z', true},   {u'ß', true},
        {u'ж', true},  {u'٣', true},  {1, true},     {3, true},      {22, true},     {24, true},
        {8, true},     {u' ', true},  {u'+', true},  {u'-', true},   {u'.', true},   {u'/', true},
        {u'\\', true}, {u',', false}, {u'\'', false}, {13, false},   {u'"', false},  {0, false},
        {2, false},    {9, false},    {10, false},   {27, false},    {u';', false},  {u'#', false},
        {u'%', false}, {u'*', false}, {u'!', false}, {u'=', false},  {0xD83D, false},
    };
    // The code is printed as a number because several of the characters cannot be shown.
    for (const Case &c : cases)
        EXPECT_EQ(KLIsValidLoginChar(QChar(c.c)), c.valid) << "code " << int(c.c);
}

// The administrator flag overrides the stored level, so 2 reads as 5. For others the level is
// limited to 0 to 5: 9 reads as 5, -1 as 0 and 3 stays. With nobody signed in it is 0.
TEST_F(CurrentUserTest, SecurityLevelOfAdministratorIsFive)
{
    KLSetCurrentUser(user(kUserKey, true, 2));
    EXPECT_EQ(KLCurrentUserSecuritylevel(), 5);
    EXPECT_TRUE(KLCurrentUserIsAdmin());
    KLSetCurrentUser(user(kUserKey, false, 3));
    EXPECT_EQ(KLCurrentUserSecuritylevel(), 3);
    KLSetCurrentUser(user(kUserKey, false, 9));
    EXPECT_EQ(KLCurrentUserSecuritylevel(), 5);
    KLSetCurrentUser(user(kUserKey, false, -1));
    EXPECT_EQ(KLCurrentUserSecuritylevel(), 0);
    KLClearCurrentUser();
    EXPECT_EQ(KLCurrentUserSecuritylevel(), 0);
    EXPECT_FALSE(KLCurrentUserIsAdmin());
    EXPECT_TRUE(KLCurrentUserNr().isEmpty());
}

TEST_F(CurrentUserTest, RightsCacheExistsOnlyBetweenInitializeAndFinalize)
{
    const QString right = QStringLiteral("{5B3C1D2E-0F4A-4B6C-8D7E-9F0A1B2C3D4E}");
    // Before the caches exist nothing is loaded and loading does nothing.
    KLLoadUserRights({{right, 1}});
    EXPECT_FALSE(KLUserRightsLoaded());
    EXPECT_FALSE(KLUserRightsContains(right));

    KLFuncsInitialize();
    EXPECT_FALSE(KLUserRightsLoaded()) << "a fresh cache is not loaded";
    EXPECT_FALSE(KLUserRightsContains(right));

    // Loaded is a state of its own and not derived from the content, so a user without any rights
    // can be told from one whose rights were not read yet.
    KLLoadUserRights({});
    EXPECT_TRUE(KLUserRightsLoaded()) << "loaded, even with no rights";
    EXPECT_FALSE(KLUserRightsContains(right));

    KLLoadUserRights({{right, 1}});
    EXPECT_TRUE(KLUserRightsContains(right));
    EXPECT_FALSE(KLUserRightsContains(right.toLower()));
    EXPECT_EQ(KLUserRights().value(right), 1);

    // Clearing drops the content and the loaded state but keeps the cache itself, so the load
    // further down works without another KLFuncsInitialize.
    KLClearUserRights();
    EXPECT_FALSE(KLUserRightsLoaded());
    EXPECT_FALSE(KLUserRightsContains(right));

    // Log-out clears the cache as well.
    KLSetCurrentUser(user(kUserKey));
    KLLoadUserRights({{right, 1}});
    KLClearCurrentUser();
    EXPECT_FALSE(KLUserRightsLoaded());
    EXPECT_FALSE(KLUserRightsContains(right));

    // After the end the rights are gone, and the next start begins unloaded.
    KLLoadUserRights({{right, 1}});
    // The rights loaded just before give the finalize something to remove; a later initialize must
    // not bring them back.
    KLFuncsFinalize();
    EXPECT_FALSE(KLUserRightsLoaded());
    EXPECT_FALSE(KLUserRightsContains(right));
    KLFuncsInitialize();
    EXPECT_FALSE(KLUserRightsLoaded());
    EXPECT_FALSE(KLUserRightsContains(right));
}

} // namespace
