// The user cache on every test server: what a reload reads from users, the
// names built from it, and the reload for a user added after the last load.

#include "usercache.h"

#include "kl_clock.h"
#include "kl_testmaindb.h"
#include "klfuncs_startup.h"
#include "usernames.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace usercache_dbtest {

// SetUp inserts rows for kMax, kAnna and kGone, while kLater gets its row in the middle of the
// second test. kGroup has no row of its own: it fills the price group and the main workgroup of
// kMax.
const QString kMax = QStringLiteral("{0B6F4E8C-7C2D-4E61-9E0A-2D3C4B5A6978}");
const QString kAnna = QStringLiteral("{9A8B7C6D-5E4F-4321-8765-0FEDCBA98765}");
const QString kGone = QStringLiteral("{44D5E6F7-0819-42A3-B4C5-D6E7F8091A2B}");
const QString kLater = QStringLiteral("{55E6F708-192A-43B4-C5D6-E7F8091A2B3C}");
const QString kGroup = QStringLiteral("{11A2B3C4-D5E6-4F70-8192-A3B4C5D6E7F8}");

// Gives each test a users table with three rows, one complete, one mostly NULL and one cancelled,
// under a stopped clock. The tests fill the cache themselves, either with KLReadCachedUsers or
// through the first name lookup.
class UserCacheDbTest : public test::MainDbTest {
protected:
    void SetUp() override
    {
        MainDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function. Without this check
        // the code below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // With the time standing still, the lastread stamp of a load can later be compared with
        // Now() for equality.
        clock = std::make_unique<ScopedClock>(
            std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC)));
        KLFuncsInitialize();
        createTable(QStringLiteral("users"),
                    {"user_nr varchar(38)", "firstname varchar(50)", "lastname varchar(50)", "shortcut varchar(50)",
                     "nickname varchar(40)", "title varchar(20)", "email varchar(128)", "active integer",
                     "{id admin} integer", "securitylevel integer", "persnr integer", "pricegroup_nr varchar(38)",
                     "mainworkgroup_nr varchar(38)", "priceperbillingunit decimal(18,4)",
                     "priceperbillingunitinternal decimal(18,4)", "billingunit integer", "storniert DT"});
        // The sixteen values of each exec must follow this column order. storniert is left out, so
        // the rows start uncancelled with NULL there.
        const QString insert = QStringLiteral(
            "insert into users (user_nr, firstname, lastname, shortcut, nickname, title, email, active, {id admin}, "
            "securitylevel, persnr, pricegroup_nr, mainworkgroup_nr, priceperbillingunit, "
            "priceperbillingunitinternal, billingunit) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        exec(insert, {kMax, QStringLiteral("Max"), QStringLiteral("Müller"), QStringLiteral("mm"), QVariant(),
                      QStringLiteral("Dr."), QStringLiteral("mm@example.org"), 1, 1, 5, 17, kGroup, kGroup,
                      85.5, 42.1234, 15});
        // Not active but not cancelled either, so this user belongs in the cache. The NULLs show
        // what the cache makes of missing numbers and flags.
        exec(insert, {kAnna, QStringLiteral("Anna"), QStringLiteral("Schmidt"), QStringLiteral("as"),
                      QStringLiteral("Anni"), QVariant(), QVariant(), 0, QVariant(), QVariant(), 4, QVariant(),
                      QVariant(), QVariant(), QVariant(), QVariant()});
        // Active is 1 here, so nothing but the storniert date set below can keep this user out of
        // the cache.
        exec(insert, {kGone, QStringLiteral("Alt"), QStringLiteral("Ausgeschieden"), QStringLiteral("aa"),
                      QVariant(), QVariant(), QVariant(), 1, 0, 0, 9, QVariant(), QVariant(), 0, 0, 60});
        exec(QStringLiteral("update users set storniert = ? where user_nr = ?"),
             {QDateTime(QDate(2023, 12, 31), QTime(0, 0)), kGone});
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after SetUp returned early, so clock may still be null
        // here; resetting an empty unique_ptr does nothing.
        KLFuncsFinalize();
        clock.reset();
        MainDbTest::TearDown();
    }

    // Held by pointer so that it can start after the base SetUp and end before the base TearDown.
    std::unique_ptr<ScopedClock> clock;
};

TEST_F(UserCacheDbTest, ReloadReadsTheLiveUsers)
{
    ASSERT_TRUE(KLReadCachedUsers());
    TKLCachedUserRec max;
    ASSERT_TRUE(KLGetCachedUser(kMax, max));
    EXPECT_EQ(max.user_nr, kMax);
    EXPECT_EQ(max.firstname, QStringLiteral("Max"));
    EXPECT_EQ(max.lastname, QStringLiteral("Müller"));
    EXPECT_EQ(max.loginname, QStringLiteral("mm")) << "from shortcut";
    EXPECT_EQ(max.nickname, QString());
    EXPECT_EQ(max.title, QStringLiteral("Dr."));
    EXPECT_EQ(max.email, QStringLiteral("mm@example.org"));
    EXPECT_TRUE(max.active);
    EXPECT_TRUE(max.admin);
    EXPECT_EQ(max.SecurityLevel, 5);
    EXPECT_EQ(max.persnr, 17);
    EXPECT_EQ(max.pricegroup_nr, kGroup);
    // The row does hold kGroup in mainworkgroup_nr, so the empty text shows that the column is
    // skipped and not merely NULL.
    EXPECT_EQ(max.MainWorkgroup_Nr, QString()) << "not read into the cache";
    EXPECT_EQ(max.priceperunit, CurrencyFromDouble(85.5));
    // Uses all four decimals of decimal(18,4), so a price rounded to cents would fail here.
    EXPECT_EQ(max.priceperunitinternal, CurrencyFromDouble(42.1234));
    EXPECT_EQ(max.billingunit, 15);
    EXPECT_DOUBLE_EQ(max.lastread, Now());

    TKLCachedUserRec anna;
    ASSERT_TRUE(KLGetCachedUser(kAnna, anna));
    EXPECT_FALSE(anna.active);
    EXPECT_FALSE(anna.admin) << "NULL is not 1";
    EXPECT_EQ(anna.priceperunit, 0);
    // Being cached and being active are separate answers: the record was found above, yet the user
    // does not count as active.
    EXPECT_FALSE(KLIsUserActiveCached(kAnna));
    EXPECT_FALSE(KLIsUserCached(kGone)) << "cancelled users are not cached";
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UserCacheDbTest, NamesFromTheCacheAndAUserAddedLater)
{
    // No explicit load comes first, so this lookup has to fill the cache itself.
    EXPECT_EQ(KLGetUsernameCached(kMax), QStringLiteral("Dr. Max Müller"));
    EXPECT_EQ(KLGetUsernameCached(kMax, false, true), QStringLiteral("Dr. Max Müller [17]"));
    // The nickname replaces the whole name, so the flag for short first names has no effect on it.
    EXPECT_EQ(KLGetUsernameCached(kAnna, true), QStringLiteral("Anni"));
    EXPECT_EQ(KLGetUsernameCached(kGone), QString()) << "not a live user";

    // Added after the load: found by the reload of the miss.
    exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active) values (?, ?, ?, ?)"),
         {kLater, QStringLiteral("Lena"), QStringLiteral("Neu"), 1});
    // This query only looks and does not reload. It has to come before the name lookup, whose miss
    // brings the new row into the cache.
    EXPECT_FALSE(KLIsUserCached(kLater));
    EXPECT_EQ(KLGetUsernameCached(kLater, false, false, true), QStringLiteral("Neu, Lena"));
    EXPECT_TRUE(KLIsUserCached(kLater));

    // A change shows after the next reload only.
    exec(QStringLiteral("update users set nickname = ? where user_nr = ?"), {QStringLiteral("Maxi"), kMax});
    // A hit is answered from the cache without reading the table, so the nickname just written
    // stays unseen.
    EXPECT_EQ(KLGetUsernameCached(kMax), QStringLiteral("Dr. Max Müller"));
    ASSERT_TRUE(KLReadCachedUsers(main));
    // Once loaded, the nickname wins over title, first name and last name.
    EXPECT_EQ(KLGetUsernameCached(kMax), QStringLiteral("Maxi"));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

} // namespace usercache_dbtest
