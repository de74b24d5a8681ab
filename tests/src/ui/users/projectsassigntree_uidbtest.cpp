// The project assignment list on a database: a click on a subproject stores
// it with its main project, the marks of a read, and the count label.
#include "../userrules/projectsassign_dbfixture.h"

#include "projectsassigntree.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class ProjectsAssignTreeDb : public ProjectsAssignDb {
protected:
    PVirtualNode nodeOf(TqvKLTreeProjectsAssign &tree, const QString &project)
    {
        for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
            if (const TProjectRec *r = tree.Rec(n); r && KLSameKey(r->project_nr, project)
                                                    && r->Nodetype != ntClient)
                return n;
        return nullptr;
    }
};

TEST_F(ProjectsAssignTreeDb, CheckingASubprojectStoresItAndItsMainProject)
{
    TqvKLTreeProjectsAssign tree;
    tree.SetVisibilitymode(klvmAll);
    tree.Initialize(0);
    tree.AssignMode = klamUser;
    tree.FilterUser_Nr = kAssignE;
    QLabel count;
    tree.LabelProjectcount = &count;
    ASSERT_TRUE(tree.Read());
    PVirtualNode s1 = nodeOf(tree, kAssignS1);
    PVirtualNode m = nodeOf(tree, kAssignM);
    PVirtualNode p = nodeOf(tree, kAssignP);
    ASSERT_TRUE(s1 && m && p);
    // P is led by another and no team project: a disabled mark
    EXPECT_EQ(tree.CheckState(p), csUncheckedPressed);
    EXPECT_EQ(count.text(), QStringLiteral("Anzahl Projekte: 4 / Zugeordnete Projekte: 0"));

    tree.SetCheckState(s1, csCheckedNormal);
    EXPECT_EQ(liveAssignments(kAssignE), 2);
    // the main project is marked with it (mixed or checked, as its children
    // in the list give it)
    EXPECT_NE(tree.CheckState(m), csUncheckedNormal);
    EXPECT_EQ(tree.CheckState(s1), csCheckedNormal);
    EXPECT_EQ(count.text(), QStringLiteral("Anzahl Projekte: 4 / Zugeordnete Projekte: 2"));

    // a new read shows what is stored
    ASSERT_TRUE(tree.Read());
    EXPECT_EQ(tree.CheckState(nodeOf(tree, kAssignS1)), csCheckedNormal);
    m = nodeOf(tree, kAssignM);
    ASSERT_NE(m, nullptr);
    EXPECT_NE(tree.CheckState(m), csUncheckedNormal);
    EXPECT_EQ(tree.CheckState(nodeOf(tree, kAssignS2)), csUncheckedNormal);
}

} // namespace
