// The task tree's deletion and lookups on the list's database (SQLite), the
// rows given by a reader of the test: two selected tasks deleted after the
// one question, both cancelled and announced, their nodes gone and the next
// task focused; the finders and counters over the nodes.

#include "../taskrules/taskbulk_testdb.h"

#include "kl_qstringprint.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "taskops.h"
#include "tasktree.h"

#include <gtest/gtest.h>

namespace kl::test::tasktreebulk {
namespace {

// Checks the tree's bulk deletion and its node lookups on two sides at once, the nodes in memory
// and the tasks in the database. The rows come from the list held by the fixture, so nodes and
// stored tasks are linked by their keys alone. SetUp wires the tree and reads once; each test then
// changes the tree and looks a key up again, in the tree through node() and in storage through
// cancelled().
TKLTodoRow bulkTreeRow(const QString &key, int number, const QString &subject, const QString &project_nr)
{
    TKLTodoRow r;
    r.todo_nr = key;
    r.todonumber = number;
    r.text = subject;
    r.user_nr = kTdAnna;
    r.creator_nr = kTdAnna;
    r.project_nr = project_nr;
    r.myparent_project_nr = kTdAlpha;
    r.projectname = QStringLiteral("Alpha");
    r.clientname = QStringLiteral("Bau & Co");
    r.todocategory_nr = kTdNone;
    return r;
}

class TodoTreeBulk : public TaskBulkDbTest {
protected:
    void SetUp() override
    {
        TaskBulkDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before the tree is built.
        if (IsSkipped() || HasFatalFailure())
            return;
        grant({KLRightTodoEdit, KLRightTodoView, KLRightDeleteTask});
        tree = std::make_unique<TqvKLTreeTodo>();
        tree->SessionProvider = [this] { return anna(); };
        // The statement is ignored and the list is copied on each read, so a row's project and
        // text are exactly those given below.
        tree->RowsReader = [this](const TKLTodoStatement &, std::vector<TKLTodoRow> &rows) {
            rows = listed;
            return true;
        };
        tree->SetVisibilitymode(klvmAll);
        tree->SetDisplayDataWithoutMaster(true);
        tree->Initialize(0);
        tree->View.FilterState = klfstdAll;
        tree->View.GroupBy = klgbtdNone;
        ASSERT_TRUE(tree->Read());
    }
    void TearDown() override
    {
        // The tree's callbacks capture this fixture, so the tree goes before the base takes its
        // part down.
        tree.reset();
        TaskBulkDbTest::TearDown();
    }

    // Gives null for a key without a record, which the tests use as proof that a node is gone.
    PVirtualNode node(const QString &key) const
    {
        const TTodoRec *rec = tree->FindByNr(key);
        return rec ? rec->node : nullptr;
    }

    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    // The third task has another project_nr under the same parent project. Removing the nodes of
    // kTdAlpha therefore takes two of three and leaves this one.
    std::vector<TKLTodoRow> listed{bulkTreeRow(kTdAngebot, 42, QStringLiteral("Angebot schreiben"), kTdAlpha),
                                   bulkTreeRow(kTdBestellung, 7, QStringLiteral("Bestellung 42 prüfen"), kTdAlpha),
                                   bulkTreeRow(kTdOBrien, 8, QStringLiteral("O'Brien anrufen"), kTdAlphaTeil)};
    std::unique_ptr<TqvKLTreeTodo> tree;
};

TEST_F(TodoTreeBulk, TwoSelectedTasksAreDeletedAfterOneQuestionAndTheNextTaskIsFocused)
{
    ASSERT_EQ(tree->CountByNodeType(nttdTodo), 3);
    // the two first tasks in the order shown; the third is the next one
    std::vector<PVirtualNode> shown;
    for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
        if (tree->Rec(n)->Nodetype == nttdTodo)
            shown.push_back(n);
    ASSERT_EQ(shown.size(), 3u);
    // The keys are copied out now, because the deletion takes the nodes and their records with it.
    const QString first = tree->Rec(shown[0])->todo_nr, second = tree->Rec(shown[1])->todo_nr;
    const QString next = tree->Rec(shown[2])->todo_nr;
    tree->ClearSelection();
    tree->SetFocusedNode(shown[0]);
    tree->SetSelected(shown[0], true);
    tree->SetSelected(shown[1], true);
    ASSERT_EQ(tree->SelectedTodosCount(), 2);
    // Emptied so that the count below covers only the question asked by this deletion.
    notifier->messages.clear();
    notifier->answers = {mrYes};
    EXPECT_TRUE(tree->DeleteSelected(true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 2 Aufgaben wirklich löschen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Aufgabe löschen"));
    for (const QString &key : {first, second}) {
        EXPECT_TRUE(cancelled(key)) << key.toStdString();
        EXPECT_TRUE(broadcasts.contains(told(klitTodo, klicsDelete, key))) << broadcasts.join(u' ').toStdString();
        EXPECT_EQ(node(key), nullptr);
    }
    EXPECT_FALSE(cancelled(next));
    ASSERT_NE(tree->Rec(tree->FocusedNode()), nullptr);
    EXPECT_EQ(tree->Rec(tree->FocusedNode())->todo_nr, next);
    EXPECT_TRUE(tree->Selected(tree->FocusedNode()));
}

TEST_F(TodoTreeBulk, NoKeepsEveryTaskAndItsNode)
{
    tree->ClearSelection();
    tree->SetFocusedNode(node(kTdAngebot));
    tree->SetSelected(node(kTdAngebot), true);
    notifier->answers = {mrNo};
    EXPECT_FALSE(tree->DeleteSelected(true));
    EXPECT_FALSE(cancelled(kTdAngebot));
    EXPECT_NE(node(kTdAngebot), nullptr);
}

TEST_F(TodoTreeBulk, TheFindersAndCountersLookAtTheNodes)
{
    EXPECT_EQ(tree->FindByNr(QString()), nullptr);
    // A key in lower case finds the same record, so the lookup does not depend on case.
    ASSERT_NE(tree->FindByNr(kTdOBrien.toLower()), nullptr);
    EXPECT_EQ(tree->FindByNr(kTdOBrien.toLower())->subject, QStringLiteral("O'Brien anrufen"));
    EXPECT_EQ(tree->FindByTodogroupNr(kTdNone), nullptr);
    EXPECT_EQ(tree->CountItemsDone(), 0);
    // Written straight into the node's record; the counter goes from 0 to 1 without another read.
    tree->FindByNr(kTdOBrien)->donedate = EncodeDateTime(2026, 3, 9, 15, 0, 0);
    EXPECT_EQ(tree->CountItemsDone(), 1);
    EXPECT_NE(tree->FindByNodeType(nttdTodo), nullptr);
    // the project's tasks leave the view, nothing is deleted
    EXPECT_TRUE(tree->DeleteNodeByProjectNr(kTdAlpha));
    EXPECT_EQ(tree->CountByNodeType(nttdTodo), 1);
    EXPECT_NE(node(kTdOBrien), nullptr);
    EXPECT_FALSE(cancelled(kTdAngebot));
    // The same call now finds no node of that project and reports false.
    EXPECT_FALSE(tree->DeleteNodeByProjectNr(kTdAlpha));
    EXPECT_TRUE(tree->DeleteNodeByNr(kTdOBrien));
    EXPECT_FALSE(tree->DeleteNodeByNr(kTdOBrien));
}

} // namespace
} // namespace kl::test::tasktreebulk
