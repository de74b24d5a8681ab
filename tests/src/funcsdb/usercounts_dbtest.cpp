// User counts by login mode, the access-mode conditions inside real SQL and
// the two switches of the system row, on every test server.
#include "usercounts.h"

#include "funcsdb_testkeys.h"
#include "kl_testmaindb.h"
#include "kladquery.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Runs the count functions, the access-mode conditions and the system-row switches against small
// tables. Each test creates just the tables it needs, because a missing table is itself a tested
// case. The recorded messages then tell a silent zero from one that came with an error box.
class UsercountsDbTest : public test::MainDbTest {
protected:
    void createUsers()
    {
        // addUser inserts without a column list, so the order of these columns must match its
        // values.
        createTable(QStringLiteral("users"),
                    {QStringLiteral("user_nr varchar(38) not null primary key"), QStringLiteral("shortcut varchar(20)"),
                     QStringLiteral("loginmode integer"), QStringLiteral("active integer"),
                     QStringLiteral("accessmode integer"), QStringLiteral("storniert DT")});
    }
    // shortcut: a null QVariant for NULL.
    void addUser(const QString &key, const QVariant &shortcut, int loginmode, int active, bool cancelled = false,
                 int accessmode = 0)
    {
        // The last value is put into the SQL text and not bound: a cancelled user gives "values
        // (?, ?, ?, ?, ?, :now)", a live one ends in NULL. The five bound values stay the same in
        // both cases.
        exec(QStringLiteral("insert into users values (?, ?, ?, ?, ?, %1)")
                 .arg(cancelled ? QStringLiteral(":now") : QStringLiteral("NULL")),
             {key, shortcut, loginmode, active, accessmode});
    }
    void createSystem()
    {
        // Starts without rows so that a test can check the empty table first. The values inserted
        // later are in the order patchlevel, usepassword, workgroupmode.
        createTable(QStringLiteral("{id system}"), {QStringLiteral("patchlevel integer"),
                                                    QStringLiteral("usepassword integer"),
                                                    QStringLiteral("workgroupmode integer")});
    }
    bool anyDbError() const
    {
        // Looks for the caption of the database error box, so messages with another caption do not
        // count.
        for (const TNotification &m : notifier->messages) {
            if (m.caption == QStringLiteral("Datenbankfehler"))
                return true;
        }
        return false;
    }
};

using kl::test::key;

TEST_F(UsercountsDbTest, CountsLeaveOutAdministratorAndCountEmptyShortcutsOnlyWhenActive)
{
    createUsers();
    // A null value that still carries the string type. It stands for SQL NULL, while key(3) below
    // covers the empty string.
    const QVariant noShortcut(QMetaType::fromType<QString>());
    addUser(key(1), QStringLiteral("AB"), 0, 1);                      // counted by both
    addUser(key(2), noShortcut, 0, 1);                                // active count only
    addUser(key(3), QStringLiteral(""), 0, 1);                        // active count only
    addUser(key(4), QStringLiteral("KLADMIN"), 0, 1);                 // never
    addUser(key(5), QStringLiteral("CD"), 0, 0);                      // login-mode count only (inactive)
    addUser(key(6), QStringLiteral("EF"), 0, 1, true);                // cancelled: never
    addUser(key(7), QStringLiteral("GH"), 4, 1);                      // desktop and web
    addUser(key(8), QStringLiteral("KLADMIN"), 4, 1);                 // never
    addUser(key(9), noShortcut, 4, 0);                                // never (inactive, no shortcut)
    addUser(key(10), QStringLiteral("IJ"), 1, 1);                     // no login

    // Rows 1 and 5: login mode 0, not cancelled, with a shortcut other than KLADMIN. Row 5 counts
    // although it is inactive.
    EXPECT_EQ(KLCountDesktopUsers(), 2);
    EXPECT_EQ(KLCountUsersByLoginmode(0), 2);
    // Rows 1, 2 and 3: this count asks for active users and accepts a missing shortcut, so 5 drops
    // out and 2 and 3 come in.
    EXPECT_EQ(KLCountActiveDesktopUsers(), 3);
    EXPECT_EQ(KLCountActiveUsersByLoginmode(0), 3);
    // Of the three rows with login mode 4 just row 7 is left: 8 is the administrator, and 9 has
    // neither a shortcut nor the active flag.
    EXPECT_EQ(KLCountDesktopWebUsers(), 1);
    EXPECT_EQ(KLCountActiveDesktopWebUsers(), 1);
    EXPECT_EQ(KLCountUsersByLoginmode(1), 1);
    EXPECT_EQ(KLCountActiveUsersByLoginmode(1), 1);
    EXPECT_EQ(KLCountUsersByLoginmode(3), 0);
    // A mode that no row has, even a negative one, is no error but simply counts zero.
    EXPECT_EQ(KLCountActiveUsersByLoginmode(-7), 0);
    // The connection can be named.
    EXPECT_EQ(KLCountDesktopUsers(main), 2);
    EXPECT_EQ(KLCountActiveDesktopUsers(main), 3);
    EXPECT_EQ(KLCountDesktopWebUsers(main), 1);
    EXPECT_EQ(KLCountActiveDesktopWebUsers(main), 1);
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UsercountsDbTest, CountsAreZeroOnDatabaseErrorsWithoutMessage)
{
    // No users table.
    EXPECT_EQ(KLCountDesktopUsers(), 0);
    EXPECT_EQ(KLCountActiveDesktopUsers(), 0);
    EXPECT_EQ(KLCountUsersByLoginmode(4, main), 0);
    EXPECT_EQ(KLCountActiveUsersByLoginmode(4, main), 0);
    // Unlike the system-row switches tested below, the counts swallow the database error, so a
    // caller cannot tell it from a real zero.
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(UsercountsDbTest, AccessmodeConditionsSelectTheRightUsers)
{
    createUsers();
    addUser(key(1), QStringLiteral("A"), 0, 1, false, 0);
    addUser(key(2), QStringLiteral("B"), 0, 1, false, 1);
    addUser(key(3), QStringLiteral("C"), 0, 1, false, 2);
    // The fallback of -1 can never be a count, so a query that yields no value cannot pass for a
    // result.
    auto countWhere = [](const QString &condition) {
        return KLDBOpenSQLValue(QStringLiteral("select count(*) from users u where ") + condition,
                                TVariant::fromInteger(-1), false)
            .toInt();
    };
    EXPECT_EQ(KLAccessmodeCondition(QStringLiteral("u")), QStringLiteral("(u.accessmode = 2 or u.accessmode = 0)"));
    // Matches the users with access modes 0 and 2; the project-time condition below matches 0 and
    // 1.
    EXPECT_EQ(countWhere(KLAccessmodeCondition(QStringLiteral("u"))), 2);
    EXPECT_EQ(countWhere(KLAccessmodeCondition()), 2);
    EXPECT_EQ(countWhere(KLAccessmodeConditionProjecttime(QStringLiteral("u"))), 2);
    // Mode 0 alone meets both conditions. This also needs the brackets around each condition:
    // since "and" binds tighter than "or", the bare texts joined would select modes 0 and 2 and
    // count 2.
    EXPECT_EQ(countWhere(KLAccessmodeCondition() + QStringLiteral(" and ") + KLAccessmodeConditionProjecttime()), 1);
}

TEST_F(UsercountsDbTest, UsePasswordFromTheNewestSystemRow)
{
    createSystem();
    EXPECT_EQ(KLGetUsePassword(), 0) << "no row";
    // The higher patch level goes in first, so the expected 1 shows that the newest row is the one
    // with the highest patchlevel and not the last one inserted.
    exec(QStringLiteral("insert into {id system} values (20, 1, 2)"));
    exec(QStringLiteral("insert into {id system} values (10, 0, 0)"));
    EXPECT_EQ(KLGetUsePassword(), 1);
    EXPECT_EQ(KLGetUsePassword(main), 1);
    exec(QStringLiteral("insert into {id system} values (30, NULL, NULL)"));
    // The NULL counts as 0, with no fallback to the 1 in the row with patch level 20.
    EXPECT_EQ(KLGetUsePassword(), 0) << "NULL in the newest row";
    EXPECT_FALSE(anyDbError());
}

TEST_F(UsercountsDbTest, WorkgroupModeIsZeroOnSQLite)
{
    createSystem();
    EXPECT_EQ(KLGetWorkgroupMode(), 0) << "no row";
    exec(QStringLiteral("insert into {id system} values (10, 0, 0)"));
    exec(QStringLiteral("insert into {id system} values (20, 1, 2)"));
    // The same rows give 0 on SQLite and the 2 of the row with patch level 20 on the other
    // servers.
    const int expected = server() == test::TestServer::SQLite ? 0 : 2;
    EXPECT_EQ(KLGetWorkgroupMode(), expected);
    EXPECT_EQ(KLGetWorkgroupMode(main), expected);
    EXPECT_FALSE(anyDbError());
}

TEST_F(UsercountsDbTest, MissingSystemTableGivesZeroWithTheErrorBox)
{
    EXPECT_EQ(KLGetUsePassword(), 0);
    EXPECT_TRUE(anyDbError());
    // Drops the box of the first call, so that the check below sees only what KLGetWorkgroupMode
    // reports.
    notifier->messages.clear();
    // The result is 0 on each server; whether a box appeared tells if the table was queried at
    // all.
    EXPECT_EQ(KLGetWorkgroupMode(), 0);
    // SQLite never reads the switch.
    EXPECT_EQ(anyDbError(), server() != test::TestServer::SQLite);
}

} // namespace
