// The rights-group tree on a database: rights mode with the fixed group's
// locked boxes, the refused tick on "Alle Rechte" put back, the right filter,
// the group boxes of the employee dialog's mode and the delete questions.
#include "usergroup_dbfixture.h"

#include "usergrouptree.h"
#include "usertree.h"

#include "kl_treecellshown.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace kl::test {

// Runs the rights-group tree against the fixture's database and compares what its nodes show with
// what the tables hold. A tree is created by rightsTree() for rights mode, or directly in the test
// for the membership and employee views; options come first, then Initialize(0), then Read.
// Changes go through SetCheckState, RunCommand, DeleteByNr or DropEmployees, the same tree is
// queried again, and row counts tell a refused change from a written one. The fixture's notifier
// collects the messages and supplies the queued answers.
class UsergroupTreeDb : public UsergroupDb {
protected:
    std::unique_ptr<TqvKLTreeUsergroups> rightsTree()
    {
        auto tree = std::make_unique<TqvKLTreeUsergroups>();
        // Each call yields a fresh value-initialised environment, so the tests in rights mode
        // share one module state.
        tree->ModuleEnv = [] { return TUsergroupModuleEnv{}; };
        tree->OptionsExt = {kloeugShowRights};
        tree->SetOption(klopCheckboxSupport, true);
        tree->Initialize(0);
        // Nothing has been read yet: the caller runs Read itself, which leaves room to set a
        // filter first, as the test with klfsugAssignedRightsOnly does.
        return tree;
    }

    // Walks the whole tree and counts the ticked boxes of one group. The nodetype test passes over
    // nodes that are not rights, and both checked states count, because a locked box of the fixed
    // group is csCheckedPressed and not csCheckedNormal.
    static int tickedRights(TqvKLTreeUsergroups &tree, const QString &group)
    {
        int n = 0;
        for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
            if (const PUsergroupRec rec = TqvKLTreeUsergroups::Rec(node);
                rec->nodetype == ntugUserright && rec->usergroup_nr == group &&
                (node->checkState == csCheckedNormal || node->checkState == csCheckedPressed))
                ++n;
        return n;
    }
};

TEST_F(UsergroupTreeDb, RightsModeShowsTheFixedGroupLockedAndTheAssignedRightsTicked)
{
    auto tree = rightsTree();
    ASSERT_TRUE(tree->Read());
    const PUsergroupRec vertrieb = tree->FindByNr(kVertrieb);
    ASSERT_NE(vertrieb, nullptr);
    EXPECT_EQ(tree->NodeText(vertrieb->node, ugcolType), QStringLiteral("Standard "));
    EXPECT_EQ(tickedRights(*tree, kVertrieb), 3);
    // The same 3 ticks are checked twice, once from the boxes and once from the total kept in the
    // group's record, so a total that drifts from the boxes is noticed.
    EXPECT_EQ(vertrieb->TotalCheckCount, 3);
    // totalcount includes the unticked rights as well, so it exceeds 3 here; under the
    // assigned-rights filter it is exactly 3.
    EXPECT_GT(vertrieb->totalcount, 3);
    EXPECT_EQ(tree->FindByNr(kTechnik)->TotalCheckCount, 0);

    const QString fixed = QString(kUsergroupAllRights);
    const PUsergroupRec all = tree->FindByNr(fixed);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(tree->NodeText(all->node, ugcolType), QStringLiteral("SYSTEM"));
    const PUsergroupRec anonymize = tree->FindByRight_Nr(fixed, QString(kRightAnonymizeUsers));
    ASSERT_NE(anonymize, nullptr);
    // The pressed states are the locked boxes. Within the fixed group the anonymisation right is
    // locked unticked, while an ordinary right such as the one below is locked ticked.
    EXPECT_EQ(anonymize->node->checkState, csUncheckedPressed);
    const PUsergroupRec export_ = tree->FindByRight_Nr(fixed, kVertriebRights[2]);
    ASSERT_NE(export_, nullptr);
    EXPECT_EQ(export_->node->checkState, csCheckedPressed);
}

// The rights fit the first column beside their check boxes under their
// group and category: "Konfiguration bearbeiten", its "ERWEITERT" and its
// "SYSTEM" are shown whole, as every other right of "Alle Rechte".
TEST_F(UsergroupTreeDb, TheFirstColumnShowsEveryRightWhole)
{
    auto tree = rightsTree();
    ASSERT_TRUE(tree->Read());
    const PUsergroupRec all = tree->FindByNr(QString(kUsergroupAllRights));
    ASSERT_NE(all, nullptr);
    tree->FullExpand(all->node);
    // Delivers the events still pending after reading and expanding, so the column width is
    // measured after any deferred layout.
    QCoreApplication::processEvents();
    int configuration = 0;
    // GetNext runs on into the following group, so the next sibling marks the end. It is null when
    // the group is the last one, and then the loop ends with the tree.
    const TVirtualNode *stop = tree->GetNextSibling(all->node);
    for (PVirtualNode node = tree->GetNext(all->node); node && node != stop; node = tree->GetNext(node)) {
        const PUsergroupRec rec = TqvKLTreeUsergroups::Rec(node);
        if (rec->nodetype != ntugUserright)
            continue;
        const QString caption = tree->NodeText(node, ugcolName);
        configuration += caption.startsWith(QStringLiteral("Konfiguration bearbeiten")) ? 1 : 0;
        QString why;
        EXPECT_TRUE(KLTextFitsCell(*tree, node, ugcolName, tree->ColumnWidth(ugcolName), tree->font(), QString(), 0,
                                   &why))
            << why.toStdString();
    }
    // Without this count the test would also pass if the loop met no right at all.
    EXPECT_EQ(configuration, 3);
}

TEST_F(UsergroupTreeDb, TickingARightOfAllRightsRestoresTheBoxShowsTheMessageAndWritesNothing)
{
    auto tree = rightsTree();
    ASSERT_TRUE(tree->Read());
    const QString fixed = QString(kUsergroupAllRights);
    const int rows = allRows(QStringLiteral("usergrouprights"));
    const PUsergroupRec right = tree->FindByRight_Nr(fixed, kVertriebRights[0]);
    ASSERT_NE(right, nullptr);
    tree->SetCheckState(right->node, csUncheckedNormal);
    // The refusal has to restore the locked state too: csCheckedNormal would show the tick but
    // lose the lock.
    EXPECT_EQ(right->node->checkState, csCheckedPressed);
    const PUsergroupRec anonymize = tree->FindByRight_Nr(fixed, QString(kRightAnonymizeUsers));
    tree->SetCheckState(anonymize->node, csCheckedNormal);
    EXPECT_EQ(anonymize->node->checkState, csUncheckedPressed);
    // One message for each refused tick, whichever way the box was changed.
    ASSERT_EQ(notifier->messages.size(), 2);
    for (const TNotification &m : notifier->messages)
        EXPECT_EQ(m.text, QStringLiteral("Sie können die Rechte der Gruppe \"Alle Rechte\" nicht verändern."));
    EXPECT_EQ(allRows(QStringLiteral("usergrouprights")), rows);
}

TEST_F(UsergroupTreeDb, TickingARightOfAnotherGroupWritesItAndRecounts)
{
    auto tree = rightsTree();
    ASSERT_TRUE(tree->Read());
    const PUsergroupRec right = tree->FindByRight_Nr(kTechnik, kCancelledRight);
    ASSERT_NE(right, nullptr);
    tree->SetCheckState(right->node, csCheckedNormal);
    EXPECT_EQ(liveRights(kTechnik), 1);
    // The record found before the tick is still in use here, so the change has to update it in
    // place and give it the key of the assignment.
    EXPECT_TRUE(KLIsGuidKeyText(right->usergroupright_nr));
    EXPECT_EQ(tree->FindByNr(kTechnik)->TotalCheckCount, 1);
    tree->SetCheckState(right->node, csUncheckedNormal);
    EXPECT_EQ(liveRights(kTechnik), 0);
}

TEST_F(UsergroupTreeDb, TheAssignedRightsFilterLeavesOutUntickedRightsAndEmptyGroups)
{
    auto tree = rightsTree();
    // Set before Read, so the first read already filters.
    tree->FilterState = klfsugAssignedRightsOnly;
    ASSERT_TRUE(tree->Read());
    // Technik has no ticked right, so the group itself is missing and the lookup gives null.
    EXPECT_EQ(tree->FindByNr(kTechnik), nullptr);
    const PUsergroupRec vertrieb = tree->FindByNr(kVertrieb);
    ASSERT_NE(vertrieb, nullptr);
    EXPECT_EQ(vertrieb->totalcount, 3);
    // the fixed group keeps its locked anonymisation right
    EXPECT_NE(tree->FindByRight_Nr(QString(kUsergroupAllRights), QString(kRightAnonymizeUsers)), nullptr);
}

TEST_F(UsergroupTreeDb, AGroupBoxWithoutTheRightToEditGroupsIsPutBackAndWritesNoMembership)
{
    signInEWith({QString(kUserRightEdit)});
    TqvKLTreeUsergroups tree;
    tree.SetOption(klopCheckboxSupport, true);
    // With a master employee and no rights mode, the boxes sit on the group nodes and stand for
    // this employee's memberships.
    tree.MasterUser_Nr = kMeier;
    tree.Initialize(0);
    ASSERT_TRUE(tree.Read());
    const PUsergroupRec technik = tree.FindByNr(kTechnik);
    ASSERT_NE(technik, nullptr);
    EXPECT_EQ(technik->node->checkState, csUncheckedNormal);
    EXPECT_EQ(tree.FindByNr(kVertrieb)->node->checkState, csCheckedNormal);
    const int rows = allRows(QStringLiteral("userusergroups"));
    tree.SetCheckState(technik->node, csCheckedNormal);
    // Unlike the fixed group's boxes, this one goes back to the normal state, not to a pressed
    // one.
    EXPECT_EQ(technik->node->checkState, csUncheckedNormal);
    EXPECT_EQ(allRows(QStringLiteral("userusergroups")), rows);
}

TEST_F(UsergroupTreeDb, AGroupBoxOfTheAdministratorWritesTheMembership)
{
    TqvKLTreeUsergroups tree;
    tree.SetOption(klopCheckboxSupport, true);
    tree.MasterUser_Nr = kMeier;
    tree.Initialize(0);
    ASSERT_TRUE(tree.Read());
    tree.SetCheckState(tree.FindByNr(kTechnik)->node, csCheckedNormal);
    EXPECT_EQ(liveMembers(kTechnik), 1);
    tree.SetCheckState(tree.FindByNr(kVertrieb)->node, csUncheckedNormal);
    // Vertrieb starts with 2 members, so 1 remains once Meier is taken out.
    EXPECT_EQ(liveMembers(kVertrieb), 1);
}

TEST_F(UsergroupTreeDb, CommandThirtyOneWithoutTheRightToEditGroupsWritesNothing)
{
    signInEWith({QString(kUserRightEdit), QString(kUsergroupRightView)});
    // Marks one right with a name of its own; if the command rewrote the rights, this name would
    // be gone.
    exec(QStringLiteral("update rights set rightname = 'alt' where right_nr = ?"), {kVertriebRights[2]});
    auto tree = rightsTree();
    ASSERT_TRUE(tree->Read());
    // The queued yes makes sure that the command is not stopped merely by a declined question.
    notifier->answers = {mrYes};
    tree->RunCommand(pmcugRecreateRights);
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from rights where rightname = 'alt'")), 1);
}

TEST_F(UsergroupTreeDb, DeletingAGroupWithMembersAndAnsweringNoKeepsItsNode)
{
    TqvKLTreeUsergroups tree;
    tree.OptionsExt = {kloeugShowUsers};
    tree.Initialize(0);
    ASSERT_TRUE(tree.Read());
    const PUsergroupRec vertrieb = tree.FindByNr(kVertrieb);
    ASSERT_NE(vertrieb, nullptr);
    EXPECT_EQ(vertrieb->totalcount, 2);
    // A group with members takes two answers: the yes passes the first question, the no to the
    // second stops the deletion. Technik has no members and needs a single yes.
    notifier->answers = {mrYes, mrNo};
    EXPECT_FALSE(tree.DeleteByNr(kVertrieb, true));
    EXPECT_NE(tree.FindByNr(kVertrieb), nullptr);
    EXPECT_TRUE(groupLive(kVertrieb));
    notifier->answers = {mrYes};
    ASSERT_TRUE(tree.DeleteByNr(kTechnik, true));
    EXPECT_EQ(tree.FindByNr(kTechnik), nullptr);
    EXPECT_FALSE(groupLive(kTechnik));
}

TEST_F(UsergroupTreeDb, DuplicatingTheFocusedGroupRereadsWithTheCopy)
{
    auto tree = rightsTree();
    ASSERT_TRUE(tree->Read(kVertrieb));
    // The command takes no group as argument and works on the focused one, so the focus set by
    // Read is a precondition.
    ASSERT_EQ(tree->SelectedUsergroup_Nr(), kVertrieb);
    tree->RunCommand(pmcugDuplicate);
    int copies = 0;
    // Visits only the top level, where the groups are; exactly one copy means that the reread left
    // no double.
    for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNextSibling(n))
        copies += tree->NodeText(n, ugcolName) == QStringLiteral("Kopie von Vertrieb");
    EXPECT_EQ(copies, 1);
}

TEST_F(UsergroupTreeDb, OnlyAGroupNodeAcceptsEmployeesDraggedFromTheEmployeeList)
{
    TqvKLTreeUsergroups tree;
    tree.OptionsExt = {kloeugShowUsers};
    tree.Initialize(0);
    ASSERT_TRUE(tree.Read());
    TqvKLTreeUsers employees;
    TqvKLTreeUsergroups otherGroups;
    PVirtualNode group = tree.FindByNr(kVertrieb)->node;
    PVirtualNode member = tree.GetFirstChild(group);
    ASSERT_NE(member, nullptr);
    EXPECT_TRUE(tree.AcceptsEmployeeDrop(&employees, group));
    EXPECT_FALSE(tree.AcceptsEmployeeDrop(&employees, member));
    EXPECT_FALSE(tree.AcceptsEmployeeDrop(&employees, nullptr));
    EXPECT_FALSE(tree.AcceptsEmployeeDrop(&otherGroups, group));

    // an active member gets no second row; the others join
    tree.DropEmployees(kMeier + u';' + kAnna, kTechnik);
    tree.DropEmployees(kMeier, kVertrieb);
    EXPECT_EQ(liveMembers(kTechnik), 2);
    // Counts rows without regard to their state, so a second row for Meier would give 3.
    EXPECT_EQ(count(QStringLiteral("select count(*) from userusergroups where usergroup_nr = '%1'").arg(kVertrieb)), 2);

    // The tree stays the same object, so the right must be checked when the drag arrives and not
    // just when the tree is read.
    signInEWith({QString(kUserRightEdit)});
    EXPECT_FALSE(tree.AcceptsEmployeeDrop(&employees, tree.FindByNr(kVertrieb)->node));   // the drop re-read the tree
}

} // namespace kl::test
