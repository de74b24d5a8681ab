#include "klcustomtree.h"

#include "guidkeys.h"


#include <gtest/gtest.h>

using namespace kl;

namespace {

TEST(CustomTreeBase, StartsWithTheDefaultOptionsAndTheViewSettingsButton)
{
    TqvKLCustomTree tree;
    EXPECT_EQ(tree.Options().toUInt64(), 491551u);
    EXPECT_EQ(tree.Options(), KLDefaultTreeOptions());
    ASSERT_EQ(tree.VisibleButtons.size(), 1u);
    EXPECT_TRUE(tree.VisibleButtons.at(200));
    EXPECT_EQ(tree.Visibilitymode(), klvmNotInitialized);
    EXPECT_FALSE(tree.IsInitialized());
    EXPECT_FALSE(tree.IsReading);
    EXPECT_EQ(tree.VisibilityCheckRightAll, QStringLiteral("{A7668ECE-1613-4022-9A9C-0018AC108697}"));
    EXPECT_EQ(tree.VisibilityCheckRightWorkgroup, QStringLiteral("{725BEECE-DEFB-46E0-B765-1A60898389C9}"));
    EXPECT_TRUE(tree.VisibilityCheckRightInChargeOfProject.isEmpty());
    EXPECT_EQ(tree.treeClass(), TKLTreeClass::OtherTree);
}

TEST(CustomTreeBase, ASingleBlankTreeGuidStoresANewGuid)
{
    TqvKLCustomTree tree;
    tree.SetTreeGUID(QStringLiteral(" "));
    EXPECT_TRUE(KLIsGuidKeyText(tree.TreeGUID())) << tree.TreeGUID().toStdString();
    const QString first = tree.TreeGUID();
    tree.SetTreeGUID(QStringLiteral(" "));
    EXPECT_NE(tree.TreeGUID(), first);
    for (const QString &kept : {QStringLiteral("G"), QStringLiteral("  "), QString()}) {
        tree.SetTreeGUID(kept);
        EXPECT_EQ(tree.TreeGUID(), kept);
    }
}

} // namespace
