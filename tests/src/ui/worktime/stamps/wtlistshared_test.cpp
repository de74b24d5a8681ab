// The record-visibility rights of a work-time list, set as one record.
#include "wtlistshared.h"

#include "klcustomtree.h"
#include "kl_treevisibility.h"

#include <gtest/gtest.h>

namespace kl::test {

TEST(WTSetVisibilityRights, SetsAllSixRightsAndClearsTheOnesLeftEmpty)
{
    TqvKLCustomTree tree;
    const TKLVisibilityRights kinds[] = {KLVisibilityRightsOf(klotAbsences), KLVisibilityRightsOf(klotEmployments),
                                         KLVisibilityRightsOf(klotProject)};
    for (const TKLVisibilityRights &rights : kinds) {
        WTSetVisibilityRights(tree, rights);
        EXPECT_EQ(tree.VisibilityRights(), rights) << rights.all.toStdString();
    }
    // after the project kind, whose rights are all set, a list without the
    // project modes has none of them left
    WTSetVisibilityRights(tree, {.all = QStringLiteral("{00000000-0000-4000-8000-000000000001}"),
                                 .workgroup = QString(),
                                 .inChargeOfProject = QString(),
                                 .inChargeOfEmployee = QStringLiteral("{00000000-0000-4000-8000-000000000002}"),
                                 .inChargeOfWorkgroupUsers = QString(),
                                 .inChargeOfWorkgroupProjects = QString()});
    EXPECT_EQ(tree.VisibilityCheckRightAll, QStringLiteral("{00000000-0000-4000-8000-000000000001}"));
    EXPECT_EQ(tree.VisibilityCheckRightInChargeOfEmployee, QStringLiteral("{00000000-0000-4000-8000-000000000002}"));
    EXPECT_TRUE(tree.VisibilityCheckRightWorkgroup.isEmpty());
    EXPECT_TRUE(tree.VisibilityCheckRightInChargeOfProject.isEmpty());
    EXPECT_TRUE(tree.VisibilityCheckRightInChargeOfWorkgroupUsers.isEmpty());
    EXPECT_TRUE(tree.VisibilityCheckRightInChargeOfWorkgroupProjects.isEmpty());
}

} // namespace kl::test
