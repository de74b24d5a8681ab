// The employees of a project as a list: the rows of the live assignments and
// the estimate and progress typed into their cells.
#include "../userrules/projectsassign_dbfixture.h"

#include "userprojectstree.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class UserProjectsTreeDb : public ProjectsAssignDb {
protected:
    PVirtualNode nodeOf(TqvKLTreeUserProjects &tree, const QString &key)
    {
        for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
            if (tree.NodeKey(n) == key)
                return n;
        return nullptr;
    }
};

TEST_F(UserProjectsTreeDb, TypedValuesAreCheckedBeforeTheyAreWritten)
{
    const QString key = addAssignment(kAssignE, kAssignS1);
    TqvKLTreeUserProjects tree;
    tree.Initialize();
    tree.FilterProject_Nr = kAssignS1;
    ASSERT_TRUE(tree.Read());
    ASSERT_EQ(tree.TotalCount(), 1);
    PVirtualNode node = nodeOf(tree, key);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(tree.NodeText(node, 1), QStringLiteral("Muster"));
    EXPECT_EQ(tree.NodeText(node, klupEditProgress), QStringLiteral("10%"));

    ASSERT_TRUE(tree.Model()->newTextHook);
    tree.Model()->newTextHook(node, klupEditProgress, QStringLiteral("101"));
    EXPECT_EQ(tree.InputMessage(), QStringLiteral("Sie müssen einen Prozentsatz zwischen 0 und 100% eingeben."));
    EXPECT_EQ(tree.NodeText(node, klupEditProgress), QStringLiteral("10%"));
    EXPECT_EQ(count(QStringLiteral("select progress from userprojects where userproject_nr = '%1'").arg(key)), 10);

    tree.Model()->newTextHook(node, klupEditProgress, QStringLiteral("100"));
    EXPECT_TRUE(tree.InputMessage().isEmpty());
    EXPECT_EQ(tree.NodeText(node, klupEditProgress), QStringLiteral("100%"));
    EXPECT_EQ(count(QStringLiteral("select progress from userprojects where userproject_nr = '%1'").arg(key)), 100);
    // only the estimate and the progress open an editor
    EXPECT_TRUE(tree.Model()->canEditHook(node, klupEditEstimate));
    EXPECT_FALSE(tree.Model()->canEditHook(node, 1));
    tree.SetReadOnly(true);
    EXPECT_FALSE(tree.Model()->canEditHook(node, klupEditProgress));
}

} // namespace
