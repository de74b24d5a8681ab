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

namespace {

class UserProjectsTreeCommandsDb : public ProjectsAssignDb {
protected:
    QStringList lastnames(TqvKLTreeUserProjects &tree)
    {
        QStringList out;
        for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
            out << (tree.Row(tree.NodeKey(n)) ? tree.NodeText(n, 1) : u'[' + tree.NodeText(n, 0) + u']');
        return out;
    }
};

TEST_F(UserProjectsTreeCommandsDb, GroupingByProjectPutsTheRowsUnderTheirProject)
{
    addAssignment(kAssignE, kAssignS1);
    addAssignment(kAssignBrandt, kAssignM);
    addAssignment(kAssignE, kAssignP);
    TqvKLTreeUserProjects tree;
    tree.Initialize();
    ASSERT_TRUE(tree.Read());
    EXPECT_EQ(tree.Count(), 3);
    QString result;
    tree.ExecutePopupmenuCommand(pmcupGroupByProject, QString(), result, QString());
    EXPECT_EQ(tree.GroupBy, klgbupProject);
    EXPECT_EQ(lastnames(tree), (QStringList{QStringLiteral("[Neubau]"), QStringLiteral("Brandt"),
                                            QStringLiteral("[Rohbau]"), QStringLiteral("Muster"),
                                            QStringLiteral("[Vertrieb]"), QStringLiteral("Muster")}));
    EXPECT_EQ(tree.Count(), 3);
    EXPECT_TRUE(tree.CheckEnabled(pmcupCollapseAll));
    tree.ExecutePopupmenuCommand(pmcupGroupByNone, QString(), result, QString());
    EXPECT_EQ(tree.RootNodeCount(), 3);
}

TEST_F(UserProjectsTreeCommandsDb, AssigningChecksTheRightWhenItRuns)
{
    TqvKLTreeUserProjects tree;
    tree.Initialize();
    tree.FilterProject_Nr = kAssignS1;
    int asked = 0;
    tree.UserPicker = [&asked](QWidget *, QStringList &users) {
        ++asked;
        users = {kAssignE};
        return true;
    };
    ASSERT_TRUE(tree.Read());
    QString result;
    tree.ExecutePopupmenuCommand(pmcupNew, QString(), result, QString());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_EQ(liveAssignments(kAssignE), 2);   // S1 and its main project
    // without "Projekt zu Mitarbeiter zuweisen" nothing is asked or written
    signIn(kAssignBrandt, false);
    tree.ExecutePopupmenuCommand(pmcupNew, QString(), result, QString());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(allAssignments(), 2);
}

TEST_F(UserProjectsTreeCommandsDb, OpeningAnEmployeeHandsOverHisKey)
{
    addAssignment(kAssignE, kAssignS1);
    TqvKLTreeUserProjects tree;
    tree.Initialize();
    tree.FilterProject_Nr = kAssignS1;
    QString opened;
    tree.UserEditOpener = [&opened](QWidget *, const QString &user) {
        opened = user;
        return false;
    };
    ASSERT_TRUE(tree.Read());
    PVirtualNode node = tree.GetFirst();
    ASSERT_NE(node, nullptr);
    tree.SetFocusedNode(node);
    tree.SetSelected(node, true);
    EXPECT_TRUE(tree.CheckEnabled(pmcupEdit));
    EXPECT_TRUE(tree.CheckEnabled(pmcupDelete));
    QString result;
    tree.ExecutePopupmenuCommand(pmcupEdit, QString(), result, QString());
    EXPECT_TRUE(KLSameKey(opened, kAssignE));
    EXPECT_EQ(tree.SelectedUser_Nr().toUpper(), kAssignE.toUpper());
}

} // namespace

namespace {

class UserProjectsTreeChecksDb : public ProjectsAssignDb {};

TEST_F(UserProjectsTreeChecksDb, TickedRowsAreTheKeyListAndAnEmptyListShowsNobody)
{
    addAssignment(kAssignE, kAssignS1);
    addAssignment(kAssignBrandt, kAssignS1);
    TqvKLTreeUserProjects tree;
    tree.SetOption(klopCheckboxSupport, true);
    tree.Initialize();
    tree.FilterProject_Nr = kAssignS1;
    ASSERT_TRUE(tree.Read());
    ASSERT_EQ(tree.RootNodeCount(), 2);
    PVirtualNode first = tree.GetFirst();
    tree.SetCheckState(first, csCheckedNormal);
    ASSERT_EQ(tree.FilterGUIDS.size(), 1);
    EXPECT_EQ(tree.FocusedNode(), first);
    tree.SetCheckState(first, csCheckedNormal);
    EXPECT_EQ(tree.FilterGUIDS.size(), 1);   // once
    tree.SetCheckState(first, csUncheckedNormal);
    EXPECT_TRUE(tree.FilterGUIDS.isEmpty());

    tree.UseFilterGUIDS = true;
    ASSERT_TRUE(tree.Read());
    EXPECT_EQ(tree.RootNodeCount(), 0);
}

} // namespace
