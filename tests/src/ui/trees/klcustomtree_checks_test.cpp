/*
 * Exercises the tree's check states, node deletion with refocusing, expansion of parents, the
 * polling timer, toolbar lookups and column totals by calling the tree directly and reading its
 * state back. Most cases start from one five-node shape, a parent with three children beside a
 * second top-level node, so the expected counts can be worked out from that shape. Each test owns
 * its tree, and nodes are passed around as handles that are good only while the tree still holds
 * them. The polling test calls the poll step by hand instead of waiting for the timer, and the
 * last test paints a tree and samples pixels of its check boxes.
 */
#include "klcustomtree.h"

#include "fakevisibilityuser.h"
#include "kl_widgettest.h"

#include <QApplication>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// A tree with one column whose CheckItems answers `running` and counts its calls.
class PolledTree : public TqvKLCustomTree {
public:
    PolledTree()
    {
        // Members are constructed before this body runs, so nobody already exists when its
        // environment is taken.
        SetVisibilityEnv(nobody.env());
        AddColumn(QStringLiteral("Name"), 100, 10, -1, true);
    }
    bool CheckItems() override
    {
        ++calls;
        return running;
    }
    test::FakeUser nobody;
    bool running = false;
    int calls = 0;
};

// parent P with children a, b, c; a second top-level node Q.
struct ChecksSmallTree {
    // The second argument of AddNode is the key that FindNode looks up later. Without cell texts,
    // as here, it is the only thing that identifies the node.
    ChecksSmallTree()
    {
        tree.AddColumn(QStringLiteral("Name"), 100, 10, -1, true);
        p = tree.AddNode(nullptr, QStringLiteral("P"));
        a = tree.AddNode(p, QStringLiteral("a"));
        b = tree.AddNode(p, QStringLiteral("b"));
        c = tree.AddNode(p, QStringLiteral("c"));
        q = tree.AddNode(nullptr, QStringLiteral("Q"));
    }
    TqvKLCustomTree tree;
    PVirtualNode p, a, b, c, q;
};

} // namespace

TEST(CustomTreeChecks, ParentStateFromItsChildren)
{
    ChecksSmallTree t;
    // Puts the states in place without OnAfterChecked firing.
    t.tree.NoCheckEvent = true;
    t.tree.SetCheckState(t.a, csCheckedPressed);
    t.tree.SetCheckState(t.b, csCheckedPressed);
    t.tree.SetCheckState(t.c, csCheckedNormal);
    // Two pressed children and one normal child give mixed although all three carry a tick. The
    // two counters split them the same way: pressed counts as checked and disabled (2), normal as
    // checked (1), with no overlap.
    EXPECT_EQ(t.tree.CheckChildCheckMarks(t.p, false), csMixedNormal);
    EXPECT_EQ(t.tree.CheckedDisabledNodesCount(t.p, false), 2);
    EXPECT_EQ(t.tree.CheckedNodesCount(t.p, false), 1);
    // Top level (nullptr): P and Q are unchecked; recursion adds the children.
    EXPECT_EQ(t.tree.UnCheckedNodesCount(nullptr, false), 2);
    // With recursion from the top, P and Q add nothing and a and b supply the 2.
    EXPECT_EQ(t.tree.CheckedDisabledNodesCount(nullptr, true), 2);

    for (PVirtualNode n : {t.a, t.b, t.c})
        t.tree.SetCheckState(n, csUncheckedNormal);
    EXPECT_EQ(t.tree.CheckChildCheckMarks(t.p, false), csUncheckedNormal);
    EXPECT_EQ(t.tree.CheckChildCheckMarksForCheckstate(t.p), csUncheckedNormal);
}

TEST(CustomTreeChecks, CheckingAParentSetsItsDescendantsWithTheOption)
{
    ChecksSmallTree t;
    // A node two levels below P shows that the option reaches all descendants and not just direct
    // children.
    PVirtualNode grandchild = t.tree.AddNode(t.a, QStringLiteral("a1"));
    int afterChecked = 0;
    QObject::connect(&t.tree, &TqvKLCustomTree::OnAfterChecked, [&] { ++afterChecked; });

    t.tree.SetCheckState(t.p, csCheckedNormal);
    // Without the option the change stays on P: its child is untouched and one signal is sent.
    EXPECT_EQ(t.tree.CheckState(t.a), csUncheckedNormal);
    EXPECT_EQ(afterChecked, 1);

    t.tree.SetOption(klopRecurseCheckstate, true);
    // P is still checked from the first step, so it is unchecked first; the next call is then a
    // real change that has something to pass down.
    t.tree.SetCheckState(t.p, csUncheckedNormal);
    t.tree.SetCheckState(t.p, csCheckedNormal);
    for (PVirtualNode n : {t.a, t.b, t.c, grandchild})
        EXPECT_EQ(t.tree.CheckState(n), csCheckedNormal) << t.tree.NodeKey(n).toStdString();

    // Remembered here because the recursive calls above have raised the counter by an amount this
    // test does not fix.
    const int before = afterChecked;
    t.tree.NoCheckEvent = true;
    t.tree.SetCheckState(t.p, csUncheckedNormal);
    // The option is still on, yet the child keeps its tick: NoCheckEvent holds back the handing
    // down as well as the signal.
    EXPECT_EQ(t.tree.CheckState(t.a), csCheckedNormal);
    EXPECT_EQ(afterChecked, before);
}

TEST(CustomTreeChecks, CheckAllTouchesCheckBoxNodesQuietly)
{
    ChecksSmallTree t;
    // P and c get no check type, so CheckAll has to pass them by; c is the one compared below.
    for (PVirtualNode n : {t.a, t.b, t.q})
        t.tree.SetCheckType(n, ctCheckBox);
    int afterChecked = 0;
    QObject::connect(&t.tree, &TqvKLCustomTree::OnAfterChecked, [&] { ++afterChecked; });
    t.tree.CheckAll();
    EXPECT_EQ(t.tree.CheckState(t.a), csCheckedNormal);
    EXPECT_EQ(t.tree.CheckState(t.q), csCheckedNormal);
    EXPECT_EQ(t.tree.CheckState(t.c), csUncheckedNormal);
    EXPECT_EQ(afterChecked, 0);
    // The flag must read false again after the call, or the tree would stay silent for later
    // changes.
    EXPECT_FALSE(t.tree.NoEvents);
    t.tree.UncheckAll();
    EXPECT_EQ(t.tree.CheckState(t.a), csUncheckedNormal);
    EXPECT_FALSE(t.tree.NoEvents);
}

TEST(CustomTreeChecks, DeletingAParentsLastChildRemovesTheParent)
{
    TqvKLCustomTree tree;
    tree.AddColumn(QStringLiteral("Name"), 100, 10, -1, true);
    // First stands before the parent, so when the parent goes there is no next sibling and the
    // focus has to fall back to it.
    PVirtualNode first = tree.AddNode(nullptr, QStringLiteral("First"));
    PVirtualNode parent = tree.AddNode(nullptr, QStringLiteral("Parent"));
    PVirtualNode only = tree.AddNode(parent, QStringLiteral("only"));
    tree.SetFocusedNode(only);
    tree.SetSelected(only, true);

    tree.DeleteNodeAndFocusNext(only, true);
    // Looked up by key, because the parent's handle must not be used once its node is gone. Of
    // three nodes one is left.
    EXPECT_EQ(tree.FindNode(QStringLiteral("Parent")), nullptr);
    EXPECT_EQ(tree.TotalCount(), 1);
    EXPECT_EQ(tree.FocusedNode(), first);
    EXPECT_TRUE(tree.Selected(first));
}

TEST(CustomTreeChecks, DeletingFocusesTheNextSibling)
{
    ChecksSmallTree t;
    t.tree.SetFocusedNode(t.a);
    t.tree.SetSelected(t.a, true);
    t.tree.DeleteNodeAndFocusNext(t.a, true);
    EXPECT_EQ(t.tree.FocusedNode(), t.b);
    EXPECT_TRUE(t.tree.Selected(t.b));
    // P still has b and c, so unlike in the test above the parent survives the deletion.
    EXPECT_EQ(t.tree.ChildCount(t.p), 2);

    // DeleteNodeFocusSibling takes the previous sibling at the end.
    t.tree.DeleteNodeFocusSibling(t.c);
    EXPECT_EQ(t.tree.FocusedNode(), t.b);
}

TEST(CustomTreeChecks, DeleteEmptyParentsStopsAtAParentWithChildren)
{
    ChecksSmallTree t;
    PVirtualNode empty = t.tree.AddNode(t.a, QStringLiteral("a1"));
    t.tree.DeleteNode(empty);
    // The walk starts at the node passed in: a is childless now and goes, then P still holds b and
    // c and ends the walk.
    t.tree.DeleteEmptyParents(t.a);
    EXPECT_EQ(t.tree.FindNode(QStringLiteral("a")), nullptr);
    EXPECT_EQ(t.tree.FindNode(QStringLiteral("P")), t.p);
    EXPECT_EQ(t.tree.ChildCount(t.p), 2);
    t.tree.DeleteEmptyParents(nullptr);
    EXPECT_EQ(t.tree.RootNodeCount(), 2);
}

TEST(CustomTreeChecks, ScrollingToTheFocusedNodeExpandsItsParents)
{
    ChecksSmallTree t;
    PVirtualNode deep = t.tree.AddNode(t.b, QStringLiteral("b1"));
    t.tree.SetFocusedNode(deep);
    t.tree.ScrollFocusedNodeIntoView(true);
    // Both ancestors of b1 have to open, and the node ends up selected although the test only gave
    // it the focus.
    EXPECT_TRUE(t.tree.Expanded(t.p));
    EXPECT_TRUE(t.tree.Expanded(t.b));
    EXPECT_TRUE(t.tree.Selected(deep));
}

TEST(CustomTreeChecks, PollingIntervalAndCalls)
{
    PolledTree tree;
    // Despite its name the poller is driven by a timer, and PollStep can be called directly, so
    // the test needs no waiting.
    TCheckItemsThread &poll = *tree.CheckItemsThread;
    EXPECT_EQ(poll.Timer().interval(), 1000);
    EXPECT_TRUE(poll.Timer().isActive());

    // Not initialised yet: CheckItems is not asked.
    tree.running = true;
    poll.PollStep();
    EXPECT_EQ(tree.calls, 0);

    tree.Initialize();
    poll.PollStep();
    EXPECT_EQ(tree.calls, 1);
    // A true answer shortens the interval from 1000 to 500, in the field and in the running timer;
    // a false answer restores 1000.
    EXPECT_EQ(poll.interval, 500);
    EXPECT_EQ(poll.Timer().interval(), 500);
    tree.running = false;
    poll.PollStep();
    EXPECT_EQ(poll.Timer().interval(), 1000);
    EXPECT_EQ(tree.calls, 2);

    // Without klopCanBlinkIcon it is never called and the interval stays.
    tree.SetOption(klopCanBlinkIcon, false);
    tree.running = true;
    poll.PollStep();
    EXPECT_EQ(tree.calls, 2);
    EXPECT_EQ(poll.Timer().interval(), 1000);

    // Stopped: the timer ends at once and steps do nothing.
    tree.SetOption(klopCanBlinkIcon, true);
    // The option is on again and running is still true, so a call count that stays at 2 is owed to
    // Stop alone.
    poll.Stop();
    EXPECT_FALSE(poll.Timer().isActive());
    poll.PollStep();
    EXPECT_EQ(tree.calls, 2);
}

TEST(CustomTreeChecks, ToolbarLookups)
{
    QWidget form;
    auto *host = new QWidget(&form);
    auto *main = new QToolBar(host);
    auto *filter = new QToolBar(host);
    // Declared after form, the tree is destroyed first and leaves its parent's child list, so form
    // does not delete it a second time.
    TqvKLCustomTree tree(&form);
    EXPECT_EQ(tree.GetToolbarFilter(false), nullptr);
    tree.SetToolbar(main);
    EXPECT_EQ(tree.GetToolbarFilter(false), main);
    tree.SetToolbarFilter(filter);
    EXPECT_EQ(tree.GetToolbarFilter(true), filter);
    // The form is never shown, and the lookup with true still returned the filter bar above; the
    // explicit hide is what makes it fall back to the main toolbar.
    filter->hide();
    EXPECT_EQ(tree.GetToolbarFilter(true), main);
    EXPECT_EQ(tree.GetToolbarFilter(false), filter);
    EXPECT_EQ(tree.GetToolbarViews(true), main);

    // The main toolbar sits two levels deep, in host inside form, and the result is form. A
    // toolbar directly on form gives the same, one without a parent gives null.
    EXPECT_EQ(tree.GetToolbarHostHandle(main), &form);
    QToolBar loose;
    EXPECT_EQ(tree.GetToolbarHostHandle(&loose), nullptr);
    QToolBar child(&form);
    EXPECT_EQ(tree.GetToolbarHostHandle(&child), &form);
    EXPECT_EQ(tree.GetToolbarHostHandle(nullptr), nullptr);
}

TEST(CustomTreeChecks, VisibleColumns)
{
    TqvKLCustomTree tree;
    tree.AddColumn(QStringLiteral("A"), 100, 10, -1, true);
    tree.AddColumn(QStringLiteral("B"), 80, 10, -1, false);
    tree.AddColumn(QStringLiteral("C"), 60, 10, -1, true);
    EXPECT_EQ(tree.VisibleColumnsCount(), 2);
    // Columns 0 and 2 make up the sum; the width of the hidden B must not enter it.
    EXPECT_EQ(tree.VisibleColumnsWidth(), tree.ColumnWidth(0) + tree.ColumnWidth(2));
}

TEST(CustomTreeChecks, MissingNodesDoNothing)
{
    ChecksSmallTree t;
    t.tree.ExpandParents(nullptr);
    t.tree.ExpandNodeAndParents(nullptr);
    t.tree.DeleteNodeAndFocusNext(nullptr, true);
    t.tree.DeleteNodeFocusSibling(nullptr);
    // No node has the focus here, so this call meets a missing node as well.
    t.tree.ScrollFocusedNodeIntoView(true);
    EXPECT_EQ(t.tree.TotalCount(), 5);
    EXPECT_EQ(t.tree.FocusedNode(), nullptr);
}

TEST(CustomTreeChecks, Screenshot)
{
    QWidget window;
    window.resize(300, 160);
    auto *layout = new QVBoxLayout(&window);
    auto *tree = new TqvKLCustomTree(&window);
    tree->setObjectName(QStringLiteral("tvChecks"));
    layout->addWidget(tree);
    tree->SetOption(klopCheckboxSupport, true);
    tree->Initialize();   // the header first, then the columns, as the trees do
    tree->AddColumn(QStringLiteral("Projekt"), 200, 10, -1, true);
    PVirtualNode parent = tree->AddNode(nullptr, QStringLiteral("P"), 0, {QStringLiteral("Website")});
    const struct {
        const char *text;
        TCheckState state;
    } rows[] = {{"Entwurf", csCheckedNormal}, {"Umsetzung", csUncheckedNormal}, {"Abnahme", csCheckedPressed}};
    tree->NoCheckEvent = true;
    for (const auto &r : rows) {
        PVirtualNode n = tree->AddNode(parent, QString::fromUtf8(r.text), 0, {QString::fromUtf8(r.text)});
        tree->SetCheckType(n, ctCheckBox);
        tree->SetCheckState(n, r.state);
    }
    tree->SetCheckType(parent, ctTriStateCheckBox);
    // The children are checked, unchecked and checked pressed, which makes the parent mixed.
    tree->SetCheckState(parent, tree->CheckChildCheckMarks(parent, false));
    EXPECT_EQ(tree->CheckState(parent), csMixedNormal);
    tree->DisplayStatus();
    tree->ExpandNodeAndParents(parent);
    window.show();
    // Lets the pending layout and paint work finish, so that the cell rectangles read below match
    // the picture.
    QApplication::processEvents();
    test::saveScreenshot(window, QStringLiteral("customtree_checks"));

    // A checked box is filled, an unchecked one stays empty (the base colour).
    const QImage shot = tree->viewport()->grab().toImage();
    const auto middleOfBox = [&](const char *text) {
        const PVirtualNode n = tree->FindNode(QString::fromUtf8(text));
        const QRect cell = tree->visualRect(tree->IndexOfNode(n));
        // CheckboxRect is given the cell moved to the origin, and its result is moved back by the
        // same offset. The picture was taken from the viewport, the widget visualRect measures in.
        return shot.pixelColor(TKLTreeDelegate::CheckboxRect(cell.translated(-cell.topLeft()))
                                   .translated(cell.topLeft())
                                   .center());
    };
    const QColor base = tree->palette().color(QPalette::Base);
    EXPECT_EQ(middleOfBox("Umsetzung"), base);
    EXPECT_NE(middleOfBox("Entwurf"), base);
    EXPECT_NE(middleOfBox("Abnahme"), base);
}
