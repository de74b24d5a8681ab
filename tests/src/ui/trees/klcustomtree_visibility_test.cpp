/*
 * Checks how TqvKLCustomTree picks, accepts and reports its visibility mode, and how it builds its
 * sort, header and project-filter texts. Most visibility tests hand the tree a FakeUser through
 * SetVisibilityEnv, so plain fields set in the test decide the answers. The last test sets no
 * environment and steers the shared system configuration and the single-user flag instead. The
 * project-filter test depends on which ini file the program has found, so it resets that name
 * before each step that relies on it.
 */
#include "klcustomtree.h"

#include "fakevisibilityuser.h"
#include "kl_testenv.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "sysconfiguration.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::FakeUser;

namespace {

// A tree whose rules ask the given user.
struct TreeFor {
    // The rules ask the user when they are called, so the FakeUser must be declared before the
    // TreeFor and outlive it.
    explicit TreeFor(const FakeUser &user) { tree.SetVisibilityEnv(user.env()); }
    TqvKLCustomTree tree;
};

} // namespace

TEST(CustomTreeVisibility, DefaultModeOfTheTree)
{
    FakeUser single;
    single.singleUser = true;
    FakeUser leader;
    leader.leadsWorkgroup = true;
    leader.workgroupMode = true;
    FakeUser nobody;

    EXPECT_EQ(TqvKLCustomTree().VisibilityRights(), KLDefaultTreeVisibilityRights());
    EXPECT_EQ(TreeFor(single).tree.GetDefaultVisibilitymode(), klvmAll);
    EXPECT_EQ(TreeFor(leader).tree.GetDefaultVisibilitymode(), klvmInChargeOfWorkgroup);
    EXPECT_EQ(TreeFor(nobody).tree.GetDefaultVisibilitymode(), klvmOwn);

    // The same user got klvmOwn above; with no right named for klvmAll, none is required and he
    // gets klvmAll.
    TreeFor emptyAll(nobody);
    emptyAll.tree.VisibilityCheckRightAll.clear();
    EXPECT_EQ(emptyAll.tree.GetDefaultVisibilitymode(), klvmAll);

    // Initialize decides the mode once.
    TreeFor initialized(leader);
    initialized.tree.Initialize();
    EXPECT_EQ(initialized.tree.Visibilitymode(), klvmInChargeOfWorkgroup);
}

TEST(CustomTreeVisibility, WritingTheModeTellsOnlyAboutChanges)
{
    FakeUser noWorkgroups;
    TreeFor t(noWorkgroups);
    int changes = 0;
    QObject::connect(&t.tree, &TqvKLCustomTree::OnVisibilityChanged, [&] { ++changes; });

    // Without work groups the request falls back to klvmAll. The count stays 0 because the signal
    // follows the resulting mode, not the requested one.
    t.tree.SetVisibilitymode(klvmWorkgroup);
    EXPECT_EQ(t.tree.Visibilitymode(), klvmAll);
    EXPECT_EQ(changes, 0);

    t.tree.SetVisibilitymode(klvmOwn);
    EXPECT_EQ(t.tree.Visibilitymode(), klvmOwn);
    EXPECT_EQ(changes, 1);
    t.tree.SetVisibilitymode(klvmOwn);
    EXPECT_EQ(changes, 1);
}

TEST(CustomTreeVisibility, FilterButtonFollowsTheOptionAndTheRights)
{
    FakeUser holder;
    TreeFor t(holder);
    // The name of the right is read from the tree, so the tree has to exist before the user can be
    // given it.
    holder.rights = {t.tree.VisibilityCheckRightWorkgroup};
    EXPECT_FALSE(t.tree.IsVisibilityFilterButtonVisible());
    t.tree.SetOption(klopShowFilterVisibility, true);
    EXPECT_TRUE(t.tree.IsVisibilityFilterButtonVisible());
    holder.rights.clear();
    EXPECT_FALSE(t.tree.IsVisibilityFilterButtonVisible());
}

TEST(CustomTreeVisibility, SortOrderAndFilterText)
{
    // u.lastname already stands in the list, so it is not added a second time; the expected text
    // ends in a blank.
    EXPECT_EQ(TqvKLCustomTree::JoinSortOrder(QStringLiteral("u.lastname"), QStringLiteral("u.lastname, u.firstname"),
                                             Qt::DescendingOrder),
              QStringLiteral("u.lastname, u.firstname desc "));

    FakeUser user;
    TKLVisibilityEnv env = user.env();
    env.currentUserName = [] { return QStringLiteral("Max Muster"); };
    // Ignores the key, so the test covers how the header is put together, not the project lookup.
    env.projectName = [](const QString &) { return QStringLiteral("Website"); };
    TqvKLCustomTree tree;
    tree.SetVisibilityEnv(env);
    tree.SetVisibilitymode(klvmOwn);
    EXPECT_EQ(tree.BuildFilterStringForHeader(false, {}, {}, {}, {}, {}, false), QStringLiteral("[Max Muster]"));
    const QString project = QStringLiteral("{5A5A0000-0000-4000-8000-0000000000A1}");
    EXPECT_EQ(tree.BuildFilterStringForHeader(false, {}, project, {}, {}, {}, false),
              QStringLiteral("Website [Max Muster]"));
}

TEST(CustomTreeVisibility, ProjectFilterTakesTheLimitOfTheProgramIni)
{
    test::TestHome home;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    test::ScopedEnv configPath("KLDBCONFIGPATH", dir.path());
    QStringList keys;
    // Pads the number to eight digits, so 7 gives {00000007-0000-4000-8000-000000000000} and all
    // 150 keys differ.
    for (int i = 1; i <= 150; ++i)
        keys.append(QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(i, 8, 10, QLatin1Char('0')));
    TqvKLCustomTree tree;
    const QString sql = QStringLiteral("select p.project_nr from projects p");

    // No connection (no server type that allows 150 keys) and no limit.
    KLResetProgramIniFilename();
    QString text = sql;
    // A refused filter leaves the text as it was, which lets the accepted call below start from
    // the same statement.
    EXPECT_FALSE(tree.AddProjectFilterToSQL(text, keys, true));
    EXPECT_EQ(text, sql);

    QFile ini(dir.filePath(QStringLiteral("Vantrel.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\r\nmaxfilterprojects=500\r\n");
    ini.close();
    // The ini file did not exist at the first lookup; without this reset the new limit of 500
    // could go unnoticed.
    KLResetProgramIniFilename();
    EXPECT_TRUE(tree.AddProjectFilterToSQL(text, keys, true));
    EXPECT_EQ(text.count(QStringLiteral("(p.project_nr = '")), 150);
    EXPECT_EQ(text.count(QStringLiteral(" OR ")), 149);
    // The directory is deleted at the end of the test, so later tests must not keep a name inside
    // it.
    KLResetProgramIniFilename();
}

// The tree asking the installation and the system settings themselves.
TEST(CustomTreeVisibility, SignedInUserAnswersComeFromTheInstallationAndTheSystemSettings)
{
    ScopedKLConfig config;
    TSysConfiguration *sys = KLSysConfiguration();
    ASSERT_NE(sys, nullptr);

    TqvKLCustomTree tree;
    tree.SetOption(klopShowFilterVisibility, true);
    sys->WorkgroupMode = klwmOff;
    tree.SetVisibilitymode(klvmWorkgroup);
    EXPECT_EQ(tree.Visibilitymode(), klvmAll);
    // The same write is now accepted, so the tree asks the system settings at each write.
    sys->WorkgroupMode = klwmMultiWorkgroup;
    tree.SetVisibilitymode(klvmWorkgroup);
    EXPECT_EQ(tree.Visibilitymode(), klvmWorkgroup);

    // The flag outlives the test, so the destructor clears it however the test ends.
    struct SingleUser {
        SingleUser() { KLSetSingleUser(true); }
        ~SingleUser() { KLSetSingleUser(false); }
    } singleUser;
    EXPECT_EQ(tree.GetDefaultVisibilitymode(), klvmAll);
    EXPECT_FALSE(tree.IsVisibilityFilterButtonVisible());
    tree.SetVisibilitymode(klvmOwn);
    EXPECT_EQ(tree.Visibilitymode(), klvmAll);
}
