// The kldb tool on every test server, run as a program on a profile of the
// test database: create builds the newest level, with nothing but its progress
// and result on the terminal, and the database then holds the whole schema.
#include "dbparams.h"
#include "db_testtext.h"
#include "kldb_tool_path.h"

#include "kl_testdbparams.h"
#include "kl_testenv.h"
#include "kl_toolrun.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class KldbCreateDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(KLDBWriteProfile(ini(), suiteConnectionParams(params()), 0, true, false, false,
                                     QStringLiteral("Test"), QString()));
    }

    QString ini() const { return dir.filePath(QStringLiteral("kldb.ini")); }

    // The whole schema on a loaded machine's server: the test's own time limit (120 s) bounds it.
    static ToolRun kldb(const QStringList &args)
    {
        return runTool(KLDB_TOOL_PATH, args, QByteArray(), 115000);
    }

    TestHome home;   // the tool's log and program INI stay in here
    QTemporaryDir dir;
};

} // namespace

TEST_F(KldbCreateDbTest, CreateReachesTheNewestLevelWithNothingButProgressOnTheTerminal)
{
    const ToolRun c = kldb({QStringLiteral("create"), QStringLiteral("--ini"), ini()});
    EXPECT_EQ(c.code, 0) << str(c.err) << str(c.out.right(2000));
    EXPECT_TRUE(c.out.endsWith(QStringLiteral("Patchlevel 98\n"))) << str(c.out.right(2000));
    // No error lines and no driver chatter (Firebird's "numRowsAffected: Unknown
    // statement type" for each DDL statement) reach the user.
    EXPECT_TRUE(c.err.isEmpty()) << str(c.err.left(4000));

    const ToolRun l = kldb({QStringLiteral("level"), QStringLiteral("--ini"), ini()});
    EXPECT_EQ(l.out, QStringLiteral("98\n")) << str(l.err);
    const ToolRun rows = kldb({QStringLiteral("sql"), QStringLiteral("--ini"), ini(),
                               QStringLiteral("select count(*) from patchlog where successfull = 1")});
    EXPECT_EQ(rows.out.section(u'\n', 1, 1), QStringLiteral("17")) << str(rows.out) << str(rows.err);
    // The work-time tables are there, the long column of the employments under
    // the name its server keeps it by.
    const ToolRun employments =
        kldb({QStringLiteral("sql"), QStringLiteral("--ini"), ini(),
              QStringLiteral("select vacationdaysentitlementfirstyear, admin from employments, users "
                             "where employments.user_nr = users.user_nr")});
    EXPECT_EQ(employments.code, 0) << str(employments.err);
    EXPECT_EQ(employments.out.section(u'\n', 0, 0).toLower(),
              server() == TestServer::Firebird ? QStringLiteral("vacationdaysentitlement1styear\tadmin")
                                               : QStringLiteral("vacationdaysentitlementfirstyear\tadmin"))
        << str(employments.out);
}
