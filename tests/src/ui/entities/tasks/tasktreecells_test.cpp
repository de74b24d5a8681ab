// The task tree's cells without a database: the texts its model shows, the
// "Status" sort with state-0 tasks and the footer last both ways, the done
// box (refused for a user neither worker nor creator, for a task of a closed
// project, put back after a cancelled dialog, a done task leaving a list of
// open tasks with its emptied group), the keys that start a task, the quick
// menu of a cell click and the saved expansion.

#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kl_testsupport.h"
#include "kl_treecellshown.h"
#include "tasktree.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <any>

namespace kl::test {
namespace {

namespace tc = ::kl::todocol;

// Drives the tree through hand-made nodes and replaced callbacks, so no read and no database takes
// part. The fixture's fields are the outside world: the callbacks look at them on each call, and a
// test changes rights, project state or the running task between two steps. What the tree does in
// return is collected in dialogs and ran, or read back from the nodes. The tests that depend on
// the user set one with ScopedCurrentUser before they act.
const QString kCellAnna = QStringLiteral("{7E000000-0000-4000-8000-0000000000A1}");
const QString kCellBert = QStringLiteral("{7E000000-0000-4000-8000-0000000000B1}");
const QString kCellCarl = QStringLiteral("{7E000000-0000-4000-8000-0000000000C1}");
const QString kCellProject = QStringLiteral("{7E000000-0000-4000-8000-000000000001}");

// Pads n with zeros to twelve decimal digits, so cellTask(1) ends in 000000000001 before the
// closing brace.
QString cellTask(int n) { return QStringLiteral("{7F000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

class TodoTreeCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The edit right is held from the start; a test that needs a refusal takes it away or
        // replaces it.
        rights = {QString::fromUtf16(KLRightTodoEdit)};
        tree = std::make_unique<TqvKLTreeTodo>();
        tree->RightCheck = [this](const QString &right) { return rights.contains(right); };
        tree->ProjectStateOf = [this](const QString &) { return projectState; };
        tree->RunningTodo = [this] { return running; };
        tree->RunningPaused = [] { return false; };
        // The date is filled in even when dialogAnswer is false, so only the return value tells
        // the tree that the dialog was cancelled.
        tree->DoneDialog = [this](const QString &todo_nr, TDateTime &date, const QString &) {
            dialogs << todo_nr;
            date = EncodeDateTime(2026, 3, 10, 10, 0, 0);
            return dialogAnswer;
        };
        tree->CellCommandEnabled = [this](TqvKLTreeTodoPopupmenuCommand command, const QString &) {
            return enabled.contains(int(command));
        };
        tree->CellCommandRun = [this](TqvKLTreeTodoPopupmenuCommand command, const QString &data) {
            // Characters 35 and 36 of a braced key are its last two digits, so starting
            // cellTask(1) is noted as the command number followed by 01.
            ran << QStringLiteral("%1 %2").arg(int(command)).arg(data.mid(35, 2));
        };
    }
    void TearDown() override
    {
        tree.reset();
    }

    // Adds a group at the top level. The record is copied into the node's data, so its pointer
    // back to the node has to be set before that copy.
    PVirtualNode group(TKLTodoNodeType type, const QString &groupby, const QString &text)
    {
        TTodoRec r;
        r.Nodetype = type;
        r.groupby = groupby;
        r.groupbytext = text;
        r.username = text;
        PVirtualNode n = tree->AddNodeTextsOnDemand(nullptr, groupby, int(type));
        r.node = n;
        n->data = r;
        return n;
    }
    // Adds a task whose worker is Anna unless told otherwise and whose creator is Bert, which
    // leaves Carl as neither. Without a parent the task stands at the top level.
    PVirtualNode task(int n, quint8 state, PVirtualNode parent = nullptr, const QString &worker = kCellAnna)
    {
        TTodoRec r;
        r.Nodetype = nttdTodo;
        r.todo_nr = cellTask(n);
        r.subject = QStringLiteral("Aufgabe %1").arg(n);
        r.TaskState = state;
        r.user_nr = worker;
        r.creator_nr = kCellBert;
        r.project_nr = kCellProject;
        r.priority = klpriNormal;
        r.Readdate = EncodeDate(2026, 3, 1);
        PVirtualNode node = tree->AddNodeTextsOnDemand(parent, r.todo_nr, int(nttdTodo));
        r.node = node;
        node->data = r;
        // Gives the node the box that the tick tests set and read back.
        tree->SetCheckType(node, ctCheckBox);
        return node;
    }
    // The record has no subject; the model shows such a cell as a single blank, by which the sort
    // test recognises the footer.
    PVirtualNode footer()
    {
        TTodoRec r;
        r.Nodetype = nttdFooter;
        PVirtualNode n = tree->AddNodeTextsOnDemand(nullptr, QStringLiteral("footer"), int(nttdFooter));
        r.node = n;
        n->data = r;
        return n;
    }
    // Walks the siblings of the top level in their present order, so the result shows a sort
    // directly; tasks inside groups are not listed.
    QStringList topLevelSubjects()
    {
        QStringList out;
        for (PVirtualNode n = tree->GetFirstChild(nullptr); n; n = tree->GetNextSibling(n))
            out << tree->Model()->cellText(n, tc::vtcSubject);
        return out;
    }
    // Sends the press and then the release of a key, as a keyboard would. Both are delivered
    // before the method returns, so the effect can be checked at once.
    void release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(tree.get(), &press);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(tree.get(), &up);
    }

    std::unique_ptr<TqvKLTreeTodo> tree;
    int projectState = 0;
    QString running;
    bool dialogAnswer = true;
    QStringList dialogs;
    QSet<int> enabled;
    QSet<QString> rights;
    QStringList ran;
};

TEST_F(TodoTreeCells, TheModelShowsTheRecordsTextsAndSortsStatusWithStateZeroAndTheFooterLast)
{
    ScopedCurrentUser anna(kCellAnna);
    task(1, 0);
    task(2, 4);
    // The footer is added between the tasks, so it reaches the end only if the sort moves it
    // there.
    footer();
    task(3, 1);
    task(4, 0);
    EXPECT_EQ(tree->Model()->cellText(tree->FindTodoNode(cellTask(2)), tc::vtcTaskstate),
              QStringLiteral("Warte auf Rückmeldung"));
    EXPECT_EQ(tree->Model()->cellText(tree->FindTodoNode(cellTask(1)), tc::vtcDateDue), QStringLiteral(" "));
    tree->Model()->sortNodes(tc::vtcTaskstate, Qt::AscendingOrder);
    // State 1 comes before state 4, then the two tasks of state 0, then the footer. A plain sort
    // by number would put the zeros first.
    EXPECT_EQ(topLevelSubjects(), (QStringList{"Aufgabe 3", "Aufgabe 2", "Aufgabe 1", "Aufgabe 4", " "}));
    tree->Model()->sortNodes(tc::vtcTaskstate, Qt::DescendingOrder);
    const QStringList down = topLevelSubjects();
    // Only the tasks with a state change places, 4 now before 1. The two tasks of state 0 stay
    // behind them, and their order among themselves is left open.
    EXPECT_EQ(down.mid(0, 2), (QStringList{"Aufgabe 2", "Aufgabe 3"}));
    EXPECT_EQ(down.last(), QStringLiteral(" ")) << "the footer";
    EXPECT_TRUE(down.mid(2, 2).contains(QStringLiteral("Aufgabe 1")));
}

// A task's category stands right of its colour square, and the width its
// column is fitted to gives the square room of its own beside the whole
// text: in the first column under two groups (the task templates) and in a
// column of its own.
TEST_F(TodoTreeCells, TheCategoryFitsItsColumnBesideItsColourSquare)
{
    // Builds a fresh tree with one task under two groups and returns the fitted width of the
    // category column. The node handed out through shown belongs to that tree and is valid only
    // until the next call, which replaces the tree.
    const auto fitted = [this](int position, quint32 color, PVirtualNode *shown) {
        // a tree of its own: the widths of an earlier fitting stay
        SetUp();
        tree->resize(1000, 400);
        tree->Initialize(0);
        tree->SetColumnVisible(tc::vtcCategory, true);
        tree->SetColumnPosition(tc::vtcCategory, position);
        PVirtualNode package = group(nttdTodogroup, QStringLiteral("p"), QStringLiteral("Projektstart"));
        // Added by hand because group() always puts its node at the top level, and this one
        // belongs under the package.
        PVirtualNode category = tree->AddNodeTextsOnDemand(package, QStringLiteral("c"), int(nttdCategory));
        TTodoRec g;
        g.Nodetype = nttdCategory;
        g.groupbytext = QStringLiteral("Büro");
        g.node = category;
        category->data = g;
        PVirtualNode node = task(1, 0, category);
        // The cast of the address gives a pointer to the record inside the node, so the changes
        // below reach the tree; a cast by value would change a copy.
        TTodoRec &rec = *std::any_cast<TTodoRec>(&node->data);
        rec.todocategory_nr = QStringLiteral("{7D000000-0000-4000-8000-000000000001}");
        rec.categoryname = QStringLiteral("Erledigen im Büro und beim Kunden");
        rec.categorycolor = color;
        tree->FullExpand();
        tree->FitColumnWidths();
        if (shown)
            *shown = node;
        return tree->ColumnWidth(tc::vtcCategory);
    };
    for (const int position : {0, 3}) {
        // Colour 0 gives the width without a square. The text is the same in both runs, so the
        // difference is the room made for the square alone.
        const int plain = fitted(position, 0, nullptr);
        PVirtualNode node = nullptr;
        const int squared = fitted(position, 0x00FFFF, &node);
        EXPECT_GE(squared - plain, KLTodoColorSquareRoom) << position;
        QString why;
        EXPECT_TRUE(KLCellTextShownWhole(*tree, node, tc::vtcCategory, &why)) << position << ": " << why.toStdString();
    }
}

TEST_F(TodoTreeCells, ATickByAUserNeitherWorkerNorCreatorSpringsBackAndWritesNothing)
{
    ScopedCurrentUser carl(kCellCarl);
    PVirtualNode n = task(1, 2);
    // The edit right is held and the project is open, so the user is the only reason left for the
    // refusal.
    tree->SetCheckState(n, csCheckedNormal);
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(tree->CheckState(n), csUncheckedNormal);
}

TEST_F(TodoTreeCells, ATickWithoutTheEditRightOrOnAClosedProjectSpringsBack)
{
    ScopedCurrentUser anna(kCellAnna);
    PVirtualNode n = task(1, 2);
    projectState = 3;
    tree->SetCheckState(n, csCheckedNormal);
    EXPECT_EQ(tree->CheckState(n), csUncheckedNormal);
    // The project is opened again, so that the second refusal can come only from the missing edit
    // right.
    projectState = 0;
    // The right to edit the tasks of others does not stand in for the plain edit right, even for
    // Anna, who is the worker.
    rights = {QString::fromUtf16(KLRightTodoEditOthers)};
    tree->SetCheckState(n, csCheckedNormal);
    EXPECT_EQ(tree->CheckState(n), csUncheckedNormal);
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(TodoTreeCells, TheWorkersTickMarksTheTaskDoneAndAnOpenListDropsItWithItsEmptiedGroup)
{
    ScopedCurrentUser anna(kCellAnna);
    tree->SetFilterState(klfstdOpen);
    PVirtualNode g = group(nttdUser, QStringLiteral("u1"), QStringLiteral("Anna"));
    PVirtualNode n = task(1, 2, g);
    // A second task at the top level: the root count goes from two, group and task, to one once
    // the group is gone.
    task(2, 2);
    tree->SetCheckState(n, csCheckedNormal);
    EXPECT_EQ(dialogs, QStringList{cellTask(1)});
    EXPECT_EQ(tree->FindTodoNode(cellTask(1)), nullptr);
    EXPECT_EQ(tree->RootNodeCount(), 1) << "the group left empty is gone";
}

TEST_F(TodoTreeCells, UnderTheListOfAllTasksTheDoneTaskStaysWithItsDateAndACancelledDialogPutsTheBoxBack)
{
    ScopedCurrentUser anna(kCellAnna);
    tree->SetFilterState(klfstdAll);
    PVirtualNode n = task(1, 2);
    tree->SetCheckState(n, csCheckedNormal);
    // The same node is expected, not merely one with the same key, so the task must not be rebuilt
    // when it is done.
    ASSERT_EQ(tree->FindTodoNode(cellTask(1)), n);
    EXPECT_EQ(tree->Rec(n)->donedate, EncodeDateTime(2026, 3, 10, 10, 0, 0));
    PVirtualNode other = task(2, 2);
    dialogAnswer = false;
    tree->SetCheckState(other, csCheckedNormal);
    EXPECT_EQ(tree->CheckState(other), csUncheckedNormal);
}

TEST_F(TodoTreeCells, ADeclinedReopeningPutsTheTickBack)
{
    ScopedCurrentUser anna(kCellAnna);
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifier);
    notifier->answers = {mrNo};
    PVirtualNode n = task(1, 6);
    // Brings the box to its ticked starting state. Exactly one message is expected in the whole
    // test, so this step must not raise a question.
    tree->SetCheckStateQuietly(n, csCheckedNormal);
    tree->SetCheckState(n, csUncheckedNormal);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Aufgabe wiedereröffnen"));
    EXPECT_EQ(tree->CheckState(n), csCheckedNormal);
}

TEST_F(TodoTreeCells, SpaceStartsTheFocusedTaskAndStopsTheRunningOne)
{
    ScopedCurrentUser anna(kCellAnna);
    PVirtualNode n = task(1, 2);
    tree->SetFocusedNode(n);
    // Both commands are enabled, so the choice between them depends on the running task alone.
    enabled = {int(pmctStartTodo), int(pmctStopTodo)};
    release(Qt::Key_Space);
    running = cellTask(1);
    release(Qt::Key_Space);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("%1 01").arg(int(pmctStartTodo)),
                                QStringLiteral("%1 01").arg(int(pmctStopTodo))}));
    // The task still counts as running here, so the key would ask for the stop command, which is
    // now refused.
    enabled.clear();
    ran.clear();
    release(Qt::Key_Space);
    EXPECT_TRUE(ran.isEmpty()) << "a command that is not enabled does not run";
}

TEST_F(TodoTreeCells, AClickOnTheStatusCellFillsTheQuickMenuOnlyWhenChangesAreAllowed)
{
    ScopedCurrentUser anna(kCellAnna);
    PVirtualNode n = task(1, 2);
    tree->SetColumnVisible(tc::vtcTaskstate, true);
    tree->resize(1200, 400);
    // The cell's rectangle is taken from the laid out view, so the column is made visible and the
    // tree sized and shown first.
    tree->show();
    enabled = {int(pmctSetTaskstate)};
    QList<TKLTodoClickMenu> filled;
    tree->FillCellQuickMenu = [&filled](QMenu *, TKLTodoClickMenu kind, const TTodoRec &) { filled << kind; };
    const QRect cell = tree->visualRect(tree->IndexOfNode(n, tc::vtcTaskstate));
    ASSERT_TRUE(cell.isValid());
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(cell.center()), tree->viewport()->mapToGlobal(QPointF(cell.center())),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // An item view receives its mouse events on the viewport, and the cell's rectangle is in
    // viewport coordinates too.
    QApplication::sendEvent(tree->viewport(), &click);
    EXPECT_EQ(filled, QList<TKLTodoClickMenu>{TKLTodoClickMenu::Taskstate});
    // The command stays enabled and only the right is gone, so the count staying at one is due to
    // the right.
    rights.clear();
    QMouseEvent again(QEvent::MouseButtonPress, QPointF(cell.center()), tree->viewport()->mapToGlobal(QPointF(cell.center())),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &again);
    EXPECT_EQ(filled.size(), 1) << "without the edit right no quick menu";
}

TEST_F(TodoTreeCells, TheExpansionIsSavedByGroupingKeyAndRestored)
{
    PVirtualNode a = group(nttdUser, QStringLiteral("ua"), QStringLiteral("Anna"));
    PVirtualNode b = group(nttdUser, QStringLiteral("ub"), QStringLiteral("Bert"));
    // Each group gets a task, because a group without children has nothing to expand.
    task(1, 0, a);
    task(2, 0, b);
    tree->SetExpanded(a, true);
    tree->SetExpanded(b, false);
    QStringList saved;
    tree->SaveExpansionState(saved);
    EXPECT_EQ(saved, QStringList{QStringLiteral("ua")});
    tree->SetExpanded(a, false);
    // The list names the other group, not the one just saved, so the result can come only from the
    // keys passed in: ub opens and ua stays closed.
    tree->RestoreExpansionState({QStringLiteral("ub")});
    EXPECT_FALSE(tree->Expanded(a));
    EXPECT_TRUE(tree->Expanded(b));
}

} // namespace
} // namespace kl::test
