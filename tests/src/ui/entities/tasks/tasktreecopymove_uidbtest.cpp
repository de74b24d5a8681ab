// The task tree's copies, moves and drops on a test database (the task
// list's fixture, Anna signed in): eleven selected tasks moved to another
// priority are read again as a whole, ten one by one; tasks dropped on a
// priority group change only where the user may (the other one is named);
// a drop on a due-date group sets the due date, one on a group of creation
// dates changes nothing and keeps the selected task.

#include "../taskrules/taskwrites_dbfixture.h"

#include "tasktree.h"

#include <QMimeData>

namespace kl::test {
namespace {

// Counts the reads instead of running them.
class TCopyMoveTodoTree : public TqvKLTreeTodo {
public:
    // Reports success without touching the nodes, so the tree keeps what the test built and a rise
    // in reads means the whole list was asked for again.
    bool Read(const QString &Todo_Nr = QString()) override
    {
        ++reads;
        lastRead = Todo_Nr;
        return true;
    }
    // Takes the place of reading one task again: it notes the key and hands back the node already
    // in the tree. The tests compare singleReads with reads to tell the two ways of refreshing
    // apart.
    PVirtualNode AddTodoEntry(const QString &todo_nr, bool, bool, bool) override
    {
        singleReads << todo_nr;
        return FindTodoNode(todo_nr);
    }
    int reads = 0;
    QString lastRead;
    QStringList singleReads;
};

// The nodes are built by hand while the task rows lie in the database, and nothing but the task
// key links the two. A test that checks a column therefore needs a node whose key has a row.
class TodoTreeCopyMoveDb : public TaskWritesDbTest {
protected:
    void SetUp() override
    {
        TaskWritesDbTest::SetUp();
        // A skip or fatal failure in the base SetUp ends that function alone, so it has to be
        // asked for here before the tree is built.
        if (IsSkipped() || HasFatalFailure())
            return;
        KLGrantRightsForTest({KLRightTodoCreate, KLRightTodoEdit});
        tree = std::make_unique<TCopyMoveTodoTree>();
        // Counts how often a command asks for a progress window and returns null, so no window
        // opens during the test.
        tree->CopyMoveProgressFactory = [this]() -> std::unique_ptr<TKLProgressWindow> {
            ++progressWindows;
            return nullptr;
        };
    }
    void TearDown() override
    {
        // The tree goes first, while the things the base SetUp prepared are still there.
        tree.reset();
        TaskWritesDbTest::TearDown();
    }

    // Adds a node below the parent, or at the top level for null. A group has no task key, so its
    // groupby text (such as "p1") is passed instead. The record is copied so that it can point
    // back to its own node before it is stored there.
    PVirtualNode node(const TTodoRec &r, PVirtualNode parent = nullptr)
    {
        PVirtualNode n = tree->AddNodeTextsOnDemand(parent, r.todo_nr.isEmpty() ? r.groupby : r.todo_nr,
                                                    int(r.Nodetype));
        TTodoRec copy = r;
        copy.node = n;
        n->data = copy;
        return n;
    }
    // Creates the node alone and writes no row to the database; the project is the same for each
    // task made here.
    PVirtualNode taskNode(const QString &todo_nr, const QString &subject, const QString &worker,
                          PVirtualNode parent = nullptr)
    {
        TTodoRec r;
        r.Nodetype = nttdTodo;
        r.todo_nr = todo_nr;
        r.subject = subject;
        r.user_nr = worker;
        r.project_nr = kTdAlpha;
        return node(r, parent);
    }
    // Clears first, so the selection afterwards is exactly the given nodes and nothing left from
    // an earlier step.
    void select(const std::vector<PVirtualNode> &nodes)
    {
        tree->ClearSelection();
        for (PVirtualNode n : nodes)
            tree->SetSelected(n, true);
    }
    // The caller owns the result. Written as *dragged(...) in an argument, the temporary lives
    // until the whole DropTodos call is done.
    std::unique_ptr<QMimeData> dragged(const QStringList &keys) { return KLTodosMimeData({false, keys}); }

    std::unique_ptr<TCopyMoveTodoTree> tree;
    int progressWindows = 0;
};

// Eleven and ten lie on either side of the limit: eleven bring one progress window and one read of
// the list, ten bring no window and ten single reads.
TEST_F(TodoTreeCopyMoveDb, ElevenTasksMovedToAnotherPriorityReadTheListOnceTenReadEachTaskAgain)
{
    std::vector<PVirtualNode> nodes;
    for (int i = 0; i < 11; ++i) {
        const QString key = writesKey(100 + i);
        addTask(key, 100 + i, QStringLiteral("Aufgabe %1").arg(i), kTdAnna, kTdAlpha, kTdNone, 2);
        nodes.push_back(taskNode(key, QStringLiteral("Aufgabe %1").arg(i), kTdAnna));
    }
    select(nodes);
    EXPECT_TRUE(tree->MoveSelectedNodesToAnotherPriority(klpriHigh));
    EXPECT_EQ(progressWindows, 1);
    EXPECT_EQ(tree->reads, 1);
    EXPECT_TRUE(tree->singleReads.isEmpty());
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from todo where priority = 2")), 11);

    // The end of the range is exclusive, so this takes nodes 0 to 9 and leaves out the eleventh.
    select(std::vector<PVirtualNode>(nodes.begin(), nodes.begin() + 10));
    // The counters would otherwise carry over from the first move; singleReads needs no reset
    // because it was just found empty.
    tree->reads = 0;
    progressWindows = 0;
    EXPECT_TRUE(tree->MoveSelectedNodesToAnotherPriority(klpriLowest));
    EXPECT_EQ(progressWindows, 0);
    EXPECT_EQ(tree->reads, 0);
    EXPECT_EQ(tree->singleReads.size(), 10);
    EXPECT_FALSE(tree->NoEvents) << "the events are on again";
}

TEST_F(TodoTreeCopyMoveDb, TasksDroppedOnAPriorityGroupChangeOnlyWhereTheUserMayAndTheOtherIsNamed)
{
    TTodoRec high;
    high.Nodetype = nttdPriority;
    high.groupby = QStringLiteral("p1");
    // This value of the group's record is what the drop writes to the task; it is read back below
    // as "1".
    high.priority = klpriHighest;
    PVirtualNode group = node(high);
    PVirtualNode own = taskNode(kTdAngebot, QStringLiteral("Angebot schreiben"), kTdAnna);
    PVirtualNode berts = taskNode(kTdFuerBert, QStringLiteral("Für Bert"), kTdBert);
    select({own, berts});
    EXPECT_TRUE(tree->DropTodos(tree.get(), *dragged({kTdAngebot, kTdFuerBert}), group));
    EXPECT_EQ(taskColumn(kTdAngebot, QStringLiteral("priority")), QStringLiteral("1"));
    EXPECT_EQ(taskColumn(kTdFuerBert, QStringLiteral("priority")), QStringLiteral("3"));
    // Has to stop the test on failure, because the next line reads the first message.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.endsWith(QStringLiteral("Für Bert")));
    // The refused task is not read again, since nothing about it changed.
    EXPECT_EQ(tree->singleReads, QStringList{kTdAngebot});
}

// Both drops use the same node of type nttdDate, so the tree's grouping alone decides whether its
// date may be written.
TEST_F(TodoTreeCopyMoveDb, ADropOnADueDateGroupSetsTheDueDateAndOnACreationDateGroupChangesNothing)
{
    TTodoRec due;
    due.Nodetype = nttdDate;
    due.groupby = QStringLiteral("d1");
    due.duedate = EncodeDate(2026, 3, 20);
    PVirtualNode group = node(due);
    PVirtualNode task = taskNode(kTdOBrien, QStringLiteral("O'Brien anrufen"), kTdAnna, group);
    select({task});
    tree->SetFocusedNode(task);
    tree->SetGroupBy(klgbtdDateCreated);
    EXPECT_FALSE(tree->DropTodos(tree.get(), *dragged({kTdOBrien}), group));
    // The column helper gives this text for a column without a value, so the refused drop left the
    // due date empty.
    EXPECT_EQ(taskColumn(kTdOBrien, QStringLiteral("tobedonetill")), QStringLiteral("<null>"));
    EXPECT_EQ(tree->GetSelectedTodo_Nr(), kTdOBrien) << "the task stays selected";
    tree->SetGroupBy(klgbtdDateDue);
    EXPECT_TRUE(tree->DropTodos(tree.get(), *dragged({kTdOBrien}), group));
    EXPECT_EQ(taskDate(kTdOBrien, QStringLiteral("tobedonetill")), EncodeDate(2026, 3, 20));
}

TEST_F(TodoTreeCopyMoveDb, DataOfAnotherKindOrAReadOnlyTreeTakeNoDrop)
{
    TTodoRec user;
    user.Nodetype = nttdUser;
    user.groupby = QStringLiteral("u");
    user.user_nr = kTdBert;
    PVirtualNode group = node(user);
    PVirtualNode task = taskNode(kTdAngebot, QStringLiteral("Angebot schreiben"), kTdAnna);
    select({task});
    QMimeData text;
    // The text is a valid task key, which shows that the kind of data is refused and not its
    // content.
    text.setText(kTdAngebot);
    EXPECT_FALSE(tree->DropTodos(tree.get(), text, group));
    // Set after the first refusal, so that one cannot be due to the read-only state; this time the
    // data is of the right kind.
    tree->SetReadOnly(true);
    EXPECT_FALSE(tree->DropTodos(tree.get(), *dragged({kTdAngebot}), group));
    EXPECT_EQ(taskColumn(kTdAngebot, QStringLiteral("user_nr")).toUpper(), kTdAnna.toUpper());
}

} // namespace
} // namespace kl::test
