// The project tree's selection without a database: what the focused node
// stands for, focusing a project, client or assignment by key (and when the
// change is told), and the masters that read the list again.

#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kluserparams.h"
#include "projectstree.h"
#include "qvmeminifile.h"

#include <gtest/gtest.h>

namespace kl::test::projectsselection {
namespace {

// Keys of one kind share their first block (7D users, 7C the client, 7B projects, 7E the
// assignment), so a failed comparison shows at once if a key of the wrong kind came back.
const QString kUser = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
const QString kGroupUser = QStringLiteral("{7D000000-0000-4000-8000-000000000002}");
const QString kClient = QStringLiteral("{7C000000-0000-4000-8000-000000000001}");
const QString kMain = QStringLiteral("{7B000000-0000-4000-8000-000000000001}");
const QString kSub = QStringLiteral("{7B000000-0000-4000-8000-000000000002}");
const QString kOther = QStringLiteral("{7B000000-0000-4000-8000-000000000003}");
const QString kAssignment = QStringLiteral("{7E000000-0000-4000-8000-000000000001}");

// The nodes are put in by hand with add() or AddNode and no list is read from a database. The
// tests then set the focus, a key or a master and look at what the tree answers from the records
// of the nodes, and at how often it told of a change.
class ProjectsTreeSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.EnvProvider = [] { return TKLProjectsEnv{}; };
        tree.SetVisibilitymode(klvmAll);
    }

    // Gives the node a complete record under the one client used here. A subproject gets kMain as
    // its parent, any other type its own key, so a subproject's parent key is right only below the
    // node of kMain.
    PVirtualNode add(PVirtualNode parent, TProjectNodeType type, const QString &project_nr,
                     const QString &name = QString())
    {
        TProjectRec rec;
        rec.Nodetype = type;
        rec.project_nr = project_nr;
        rec.parent_project_nr = type == ntSubProject ? kMain : project_nr;
        rec.client_nr = kClient;
        rec.clientname = QStringLiteral("Bau & Co");
        rec.clientid = 7;
        rec.projectname = name;
        PVirtualNode node = tree.AddNode(parent, project_nr);
        // The node is created with its key first and then gets the whole record, which tests may
        // still change through MutableRec.
        node->data = rec;
        return node;
    }

    // The times the tree told OnSelectionChanged from now on.
    int watchChanges()
    {
        // Counting starts with this call. The value returned is the count at that moment, so tests
        // read the member changes afterwards.
        QObject::connect(&tree, &TqvKLCustomTree::OnSelectionChanged, &tree, [this] { ++changes; });
        return changes;
    }

    // Declared before the tree, the counter outlives it and is still there if the tree signals
    // while it is destroyed.
    int changes = 0;
    ScopedCurrentUser user{kUser};
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    TqvKLTreeProjects tree;
};

TEST_F(ProjectsTreeSelection, TheFocusedNodeGivesProjectClientParentAndTexts)
{
    EXPECT_TRUE(tree.SelectedProject_Nr().isEmpty());
    // Without a focused node the project key is empty, but the client key is this fixed
    // placeholder and not an empty string.
    EXPECT_EQ(tree.SelectedClient_Nr(), QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
    PVirtualNode main = add(nullptr, ntMainProject, kMain, QStringLiteral("Umbau"));
    PVirtualNode sub = add(main, ntSubProject, kSub, QStringLiteral("Planung"));
    tree.SetFocusedNode(sub);
    EXPECT_EQ(tree.SelectedProject_Nr(), kSub);
    EXPECT_EQ(tree.SelectedParentProject_Nr(), kMain);
    EXPECT_EQ(tree.SelectedClient_Nr(), kClient);
    // The text is built from the client's id, its name and the name of the project in focus; the
    // main project "Umbau" does not appear.
    EXPECT_EQ(tree.SelectedObjecttext(), QStringLiteral("[7] Bau & Co » Planung"));
    // a user row without a key of its own stands for its project
    PVirtualNode user = add(sub, ntUser, QString());
    tree.MutableRec(user)->username = QStringLiteral("Anna Albers");
    tree.MutableRec(user)->userproject_nr = kAssignment;
    tree.SetFocusedNode(user);
    EXPECT_EQ(tree.SelectedProject_Nr(), kSub);
    EXPECT_EQ(tree.SelectedUserProject_Nr(), kAssignment);
    EXPECT_EQ(tree.SelectedObjecttext(), QStringLiteral("Anna Albers"));
    // the selected projects and subprojects, not the main project
    tree.SetSelected(main, true);
    tree.SetSelected(sub, true);
    EXPECT_EQ(tree.SelectedListProject_Nr(), kSub);
}

TEST_F(ProjectsTreeSelection, AProjectKeyFocusesItsOneNodeAndAnEmptyKeyTakesTheFocusAway)
{
    watchChanges();
    PVirtualNode main = add(nullptr, ntMainProject, kMain);
    add(nullptr, ntProject, kOther);
    // The second node with the same key makes kOther ambiguous for the call further down.
    add(nullptr, ntProject, kOther);
    tree.SetSelectedProject_Nr(kMain);
    EXPECT_EQ(tree.FocusedNode(), main);
    EXPECT_TRUE(tree.Selected(main));
    EXPECT_EQ(changes, 1);
    // a project shown twice is not chosen between
    tree.SetSelectedProject_Nr(kOther);
    EXPECT_EQ(tree.FocusedNode(), main);
    tree.SetSelectedProject_Nr(QString());
    EXPECT_EQ(tree.FocusedNode(), nullptr);
    EXPECT_EQ(tree.SelectedCount(), 0);
    // The first call told of one change; the ambiguous key and the empty key together bring two
    // more.
    EXPECT_EQ(changes, 3);
}

TEST_F(ProjectsTreeSelection, AClientKeyWhileAProjectIsSelectedIsKeptButLeavesTheFocus)
{
    watchChanges();
    // The client's node is made without add(), which would store a project key in the record and
    // use it as the key of the node.
    PVirtualNode client = tree.AddNode(nullptr, kClient);
    TProjectRec rec;
    rec.Nodetype = ntClient;
    rec.client_nr = kClient;
    client->data = rec;
    PVirtualNode main = add(client, ntMainProject, kMain);
    tree.SetSelectedProject_Nr(kMain);
    // Focusing the project has already been counted, so the counter starts again for the client
    // key alone.
    changes = 0;
    tree.SetSelectedClient_Nr(kClient);
    // The key is remembered although the focus stays on the project: the stored client and the
    // focused node are two separate things.
    EXPECT_EQ(tree.StoredSelectedClient_Nr(), kClient);
    EXPECT_EQ(tree.FocusedNode(), main);
    EXPECT_EQ(changes, 0);
    // with no project selected the client's node takes the focus
    tree.SetSelectedProject_Nr(QString());
    changes = 0;
    tree.SetSelectedClient_Nr(kClient);
    EXPECT_EQ(tree.FocusedNode(), client);
    EXPECT_EQ(changes, 1);
}

TEST_F(ProjectsTreeSelection, GroupedByUserTheGroupAboveAProjectGivesTheSelectedUser)
{
    tree.View.MasterUser_Nr = kUser;
    PVirtualNode group = tree.AddNode(nullptr, QStringLiteral("g"));
    TProjectRec rec;
    rec.Nodetype = ntMasterGroup;
    rec.user_nr = kGroupUser;
    group->data = rec;
    // The group stands two levels above the subproject, so finding its user means climbing past
    // the main project.
    PVirtualNode main = add(group, ntMainProject, kMain);
    PVirtualNode sub = add(main, ntSubProject, kSub);
    tree.SetFocusedNode(sub);
    // While the tree is not grouped by user, the user key in the group's record is ignored and the
    // master user is given.
    EXPECT_EQ(tree.SelectedUser_Nr(), kUser);
    tree.View.GroupBy = klgbprUser;
    EXPECT_EQ(tree.SelectedUser_Nr(), kGroupUser);
    tree.SetFocusedNode(group);
    EXPECT_EQ(tree.SelectedUser_Nr(), kGroupUser);
    // grouped by person in charge a group without one gives the master user
    tree.View.GroupBy = klgbprUserInCharge;
    // The group's record still holds kGroupUser in user_nr, but that field does not count as the
    // person in charge.
    EXPECT_EQ(tree.SelectedUser_Nr(), kUser);
}

TEST_F(ProjectsTreeSelection, AChangedMasterReadsTheListAgainOnlyWhenTheTreeIsToldTo)
{
    tree.SetMasterClient_Nr(kClient);
    EXPECT_EQ(tree.View.MasterClient_Nr, kClient);
    // No statement has been built, which is how the test sees that no read was tried.
    EXPECT_TRUE(tree.LastStatement().sql.isEmpty());
    tree.SetRereadOnMasterChanged(true);
    // The same client again is no change, so even with rereading switched on nothing is read. The
    // new parent project below is one, and leaves a statement behind.
    tree.SetMasterClient_Nr(kClient);
    EXPECT_TRUE(tree.LastStatement().sql.isEmpty());
    tree.SetMasterParentProject_Nr(kMain);
    EXPECT_FALSE(tree.LastStatement().sql.isEmpty());
}

} // namespace
} // namespace kl::test::projectsselection
