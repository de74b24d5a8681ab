// The project items tree's display share on the tree itself, without a
// database: rows become nodes below their groups through the tree, the cells
// show what the rules say (no prices without the right), the selected item
// is written and read back, the expanded rows come back after a new build,
// the sort keeps the footer last, Ctrl shortcuts pass on a read-only tree,
// and the item-changed broadcast finds an item.

#include "currencies.h"
#include "kl_inputevents.h"
#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kluserparams.h"
#include "projectitemstree.h"
#include "projectitemsums.h"
#include "qvmeminifile.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace kl::test::projectitemsdisplay {
namespace {

const QString kUser = QStringLiteral("{7D000000-0000-4000-8000-0000000000A1}");
const QString kEmptyKey = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
// The number is padded with zeros to twelve decimal digits, so project(2) ends in 000000000002.
// The same number gives the same key each time, which lets the tests compare a node's key with a
// freshly built one.
QString project(int n) { return QStringLiteral("{78000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }
QString item(int n) { return QStringLiteral("{79000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')); }

// Only the right to see prices varies between the tests; the rights to view, add, edit and delete
// items are granted throughout, so a disabled command is not due to one of them.
TKLProjectItemsEnv env(bool prices)
{
    TKLProjectItemsEnv e;
    e.pricesVisible = prices;
    e.itemNew = e.itemEdit = e.itemDelete = e.itemsView = true;
    return e;
}

// Builds an accountable item with a quantity of 2 and both prices set. Equal numbers for project
// and parent describe a main project, so row(1, 1, 1) lies directly in project 1, while row(2, 2,
// 1) lies in project 2 below project 1.
TKLProjectItemRow row(int n, int projectNr, int parentNr)
{
    TKLProjectItemRow r;
    r.projectitem_nr = item(n);
    r.projectitemname = QStringLiteral("Leistung %1").arg(n);
    r.project_nr = project(projectNr);
    r.parent_project_nr = project(parentNr);
    r.projectname = QStringLiteral("Projekt %1").arg(projectNr);
    r.user_nr = kUser;
    r.username = QStringLiteral("Anna Albers");
    r.itemcategory_nr = kEmptyKey;
    // The mark for a missing price depends on this: a test that sets only the sales price to 0
    // gets an accountable item without a price.
    r.accountable = true;
    r.quantity = 2;
    r.Price_Payable = 52000;
    r.Price_Accountable = 80000;
    return r;
}

// Each test calls init() first and then build(), since the grouping must be set before rows are
// added. Members are destroyed in reverse order, so the form and its tree go while the user
// parameters, their store and the current user still exist.
class ProjectItemsTreeDisplay : public ::testing::Test {
protected:
    ScopedCurrentUser user{kUser};
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
    QWidget form;
    // The form is the parent and deletes the tree, so the tests must not delete it themselves.
    TqvKLTreeProjectItems *tree = new TqvKLTreeProjectItems(&form);

    // The two providers answer from lambdas, so the rights and the currency question do not depend
    // on a session or a database. Grouping by category is switched off, which leaves groupBy as
    // the one source of group levels.
    void init(bool prices, TqvKLTreeProjectItemsGroupBy groupBy = klgbpiProject)
    {
        tree->EnvProvider = [prices] { return env(prices); };
        tree->ForeignCurrencyProvider = [](int) { return false; };
        tree->SetVisibilitymode(klvmAll);
        tree->Initialize(0);
        tree->SetGroupBy(groupBy);
        tree->SetGroupByCategory(false);
    }
    // The rows as a read builds them: one environment, the state handed on.
    std::vector<PVirtualNode> build(const std::vector<TKLProjectItemRow> &rows)
    {
        const TKLProjectItemsNodeEnv e = tree->NodeEnv();
        // The state lives across all rows of one build, so a later row can join a group that an
        // earlier one opened. A new build starts with a fresh state, because nodes from before a
        // Clear() must not be reused.
        TKLProjectItemsGroupState state;
        // The result runs parallel to the input: nodes[i] is the item node made from rows[i],
        // whatever group it was put under.
        std::vector<PVirtualNode> nodes;
        for (const TKLProjectItemRow &r : rows)
            nodes.push_back(tree->AddItemRow(r, e, state, false));
        return nodes;
    }
};

TEST_F(ProjectItemsTreeDisplay, RowsBecomeNodesBelowTheirProjectAndTheCellsFollowTheRightToSeePrices)
{
    init(false);
    // Row 2 puts project 2 below project 1. Row 3 names project 9 as its parent, for which no row
    // exists, so project 3 moves to the top and the root has two nodes instead of three.
    const std::vector<PVirtualNode> items = build({row(1, 1, 1), row(2, 2, 1), row(3, 3, 9)});
    ASSERT_EQ(tree->RootNodeCount(), 2);   // P1 with its sub-project, and project 3 of a main project not read
    const TProjectItemRec *p1 = tree->Rec(tree->GetFirstChild(nullptr));
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->Nodetype, ntpiProject);
    EXPECT_EQ(tree->Rec(tree->NodeParent(items[1]))->project_nr, project(2));
    // Two steps up from the second item: the item lies in project 2, and project 2 lies in project
    // 1, the first root node.
    EXPECT_EQ(tree->NodeParent(tree->NodeParent(items[1])), tree->GetFirstChild(nullptr));
    EXPECT_EQ(tree->Count(), 3);
    EXPECT_EQ(tree->NodeText(items[0], vtcpiProjectItemname), QStringLiteral("Leistung 1"));
    // A hidden price reads as one blank, not as an empty string, so a comparison with an empty
    // text would fail here.
    EXPECT_EQ(tree->NodeText(items[0], vtcpiPricePayable), QStringLiteral(" "));
    EXPECT_EQ(tree->NodeText(items[0], vtcpiTotalAccountable), QStringLiteral(" "));
}

TEST_F(ProjectItemsTreeDisplay, WithTheRightTheItemsShowTheirPricesAndTheUnpricedOneItsMark)
{
    init(true);
    TKLProjectItemRow unpriced = row(2, 1, 1);
    unpriced.Price_Accountable = 0;
    const std::vector<PVirtualNode> items = build({row(1, 1, 1), unpriced});
    // The expected amount comes from the formatting function itself, so the test does not fix the
    // layout of the currency text.
    EXPECT_EQ(tree->NodeText(items[0], vtcpiPricePayable), FormatCurrencyLCID(0, 2, true, 52000));
    EXPECT_EQ(tree->StaticText(items[1], vtcpiPriceAccountable), QStringLiteral("!"));
    EXPECT_EQ(tree->Hint(items[1]),
              QStringLiteral("Leistung ist verrechenbar, hat aber einen Preis von ") + FormatCurrencyLCID(0, 2, true, 0)
                  + QStringLiteral("."));
}

TEST_F(ProjectItemsTreeDisplay, TheSelectedItemIsWrittenAndReadBackAndAnUnknownKeyLeavesTheFocus)
{
    init(true);
    const std::vector<PVirtualNode> items = build({row(1, 1, 1), row(2, 1, 1), row(3, 2, 2)});
    int changes = 0;
    QObject::connect(tree, &TqvKLCustomTree::OnSelectionChanged, [&changes] { ++changes; });
    // Item 1 is selected before the key is set, to show that SetSelectedProjectItem_Nr adds to the
    // selection and does not replace it.
    tree->SetSelected(items[0], true);
    tree->SetSelectedProjectItem_Nr(item(3));
    EXPECT_EQ(tree->FocusedNode(), items[2]);
    EXPECT_EQ(tree->SelectedProjectItem_Nr(), item(3));
    EXPECT_EQ(tree->SelectedProject_Nr(), project(2));
    EXPECT_EQ(tree->SelectedObjecttext(), QStringLiteral("Leistung 3"));
    EXPECT_EQ(tree->SelectedProjectItemCount(), 2);   // the one selected before stays selected
    // The keys are joined with semicolons, without one at the end. Item 1 comes first both in the
    // tree and in the order of selecting, so this does not tell which of the two decides.
    EXPECT_EQ(tree->SelectedListProjectItem_Nr(), item(1) + QStringLiteral(";") + item(3));
    // Only the difference from here on is compared, because the number of signals from the earlier
    // selecting is not fixed by the test.
    const int before = changes;
    // The key ends in FF, which item() cannot produce because it writes decimal digits, so no row
    // can match it.
    tree->SetSelectedProjectItem_Nr(QStringLiteral("{79000000-0000-4000-8000-0000000000FF}"));
    EXPECT_EQ(tree->FocusedNode(), items[2]);
    EXPECT_EQ(changes, before + 1);   // the event fires all the same
}

TEST_F(ProjectItemsTreeDisplay, ExpandedGroupsComeBackAfterANewBuild)
{
    init(true, klgbpiUser);
    std::vector<TKLProjectItemRow> rows{row(1, 1, 1), row(2, 1, 1)};
    // The second row keeps the same user_nr and differs only in the name. The test relies on the
    // name alone being enough for a second group.
    rows[1].username = QStringLiteral("Bernd Bauer");
    build(rows);
    PVirtualNode anna = tree->GetFirstChild(nullptr);
    tree->SetExpanded(anna, true);
    QStringList sl;
    tree->SaveExpansionState(sl);
    // The state holds the group's caption and not a node pointer, which is why it can be applied
    // to nodes built later.
    EXPECT_TRUE(sl.contains(QStringLiteral("Anna Albers")));
    tree->Clear();
    build(rows);
    tree->RestoreExpansionState(sl);
    // The node must be fetched again, since the old pointer belongs to the tree before Clear().
    anna = tree->GetFirstChild(nullptr);
    EXPECT_TRUE(tree->Expanded(anna));
    // The group that was never opened has to stay closed; a restore that simply expands everything
    // would fail here.
    EXPECT_FALSE(tree->Expanded(tree->GetNextSibling(anna)));
}

TEST_F(ProjectItemsTreeDisplay, TheFooterStaysLastWhenSortedDescending)
{
    // Without grouping the items are root nodes, so the footer added under the null parent is
    // their sibling and takes part in the same sort.
    init(true, klgbpiNone);
    build({row(1, 1, 1), row(2, 1, 1)});
    TProjectItemRec footer;
    footer.Nodetype = ntpiFooter;
    footer.nodetext = QStringLiteral("Gesamt");
    tree->NodeStore().add(nullptr, footer);
    tree->Model()->sortNodes(vtcpiProjectItemname, Qt::DescendingOrder);
    EXPECT_EQ(tree->Rec(tree->GetLastChild(nullptr))->Nodetype, ntpiFooter);
    EXPECT_EQ(tree->Rec(tree->GetFirstChild(nullptr))->ProjectItem_Nr, item(2));
    // Compared by caption, "Gesamt" would come before "Leistung 1" in ascending order, so this
    // direction shows that the footer's place does not follow from its text.
    tree->Model()->sortNodes(vtcpiProjectItemname, Qt::AscendingOrder);
    EXPECT_EQ(tree->Rec(tree->GetLastChild(nullptr))->Nodetype, ntpiFooter);
}

TEST_F(ProjectItemsTreeDisplay, CtrlShortcutsRunTheirEnabledCommandAndPassOnAReadOnlyList)
{
    init(true);
    const std::vector<PVirtualNode> items = build({row(1, 1, 1)});
    // the commands work on the selected item
    tree->SetFocusedNode(items[0]);
    tree->SetSelected(items[0], true);
    QList<int> run;
    // The hook sees the command before it runs. Setting canceled keeps the test from really
    // duplicating, printing or opening a reminder.
    tree->OnBeforeExecuteCommand = [&run](QObject *, int command, QString &, bool &canceled) {
        run << command;
        canceled = true;   // only seen, not carried out
    };
    const auto press = [this](int key) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
        // A key event starts out accepted. Ignoring it first makes isAccepted() afterwards mean
        // that a receiver really took the key.
        release.ignore();
        QCoreApplication::sendEvent(tree, &release);
        return release.isAccepted();
    };
    const std::vector<std::pair<int, TqvKLTreeProjectItemsPopupmenuCommand>> keys{
        {Qt::Key_D, pmcpiDuplicate}, {Qt::Key_P, pmcpiPrint}, {Qt::Key_R, pmcpiReminderAdd}};
    QList<int> expected;
    for (const auto &[key, command] : keys) {
        // The expectation follows CheckEnabled: an enabled command takes the key and appears in
        // run, a disabled one lets the key pass and leaves no entry.
        EXPECT_EQ(press(key), tree->CheckEnabled(command)) << key;
        if (tree->CheckEnabled(command))
            expected << int(command);
    }
    ASSERT_FALSE(expected.isEmpty());   // the list offers at least one of them
    EXPECT_EQ(run, expected);

    run.clear();
    TqvKLTreeProjectItemsOptionsExt options = tree->OptionsExt();
    // Showing only archived projects is what makes the list read-only. The same keys must now stay
    // unaccepted, even though the item is still selected.
    options.include(kloepiShowArchivedProjectsOnly);
    tree->SetOptionsExt(options);
    EXPECT_TRUE(tree->ReadOnly());
    for (const auto &[key, command] : keys)
        EXPECT_FALSE(press(key)) << key;
    EXPECT_TRUE(run.isEmpty());
}

TEST_F(ProjectItemsTreeDisplay, ADoubleClickOnAnItemRowEditsItAndOnAGroupRowDoesNothing)
{
    init(true);
    const std::vector<PVirtualNode> items = build({row(1, 1, 1)});
    // Checked before selecting, so that the later true is known to come from the selected item.
    EXPECT_FALSE(tree->CheckEnabled(pmcpiEdit));   // no item selected yet
    tree->SetFocusedNode(items[0]);
    tree->SetSelected(items[0], true);
    ASSERT_TRUE(tree->CheckEnabled(pmcpiEdit));
    QList<int> run;
    tree->OnBeforeExecuteCommand = [&run](QObject *, int command, QString &, bool &canceled) {
        run << command;
        canceled = true;
    };
    form.resize(900, 400);
    tree->resize(900, 400);
    // The rectangles of the rows come from the view's layout, so the form gets a size and is
    // shown, and the group is expanded, before visualRect() is asked. An item in a closed group
    // has no rectangle to click.
    form.show();
    tree->SetExpanded(tree->GetFirstChild(nullptr), true);
    const QPoint group = tree->visualRect(tree->IndexOfNode(tree->GetFirstChild(nullptr), vtcpiQuantity)).center();
    sendMouse(tree->viewport(), QEvent::MouseButtonDblClick, group);
    EXPECT_TRUE(run.isEmpty());
    const QPoint cell = tree->visualRect(tree->IndexOfNode(items[0], vtcpiQuantity)).center();
    // Qt's item view treats a double click on a cell that was not pressed before as a plain press,
    // so press and release are sent first.
    sendMouse(tree->viewport(), QEvent::MouseButtonPress, cell);
    sendMouse(tree->viewport(), QEvent::MouseButtonRelease, cell);
    sendMouse(tree->viewport(), QEvent::MouseButtonDblClick, cell);
    EXPECT_EQ(run, QList<int>{int(pmcpiEdit)});
}

TEST_F(ProjectItemsTreeDisplay, TheBroadcastGoesToTheItemOfAShownList)
{
    init(true);
    const std::vector<PVirtualNode> items = build({row(1, 1, 1), row(2, 1, 1)});
    TKLItemChangedState state = klicsGoto;
    // Item 1 is selected beforehand, so that the count of 1 at the end proves the broadcast
    // replaced the selection. SetSelectedProjectItem_Nr would have left two items selected.
    tree->SetSelected(items[0], true);
    tree->ItemChanged(klitProjectItem, state, item(2), QString(), nullptr);
    // SetSelected does not move the focus, so there is still no focused node at this point unless
    // the broadcast set one.
    EXPECT_EQ(tree->FocusedNode(), nullptr);   // a hidden list does not react
    form.show();
    ASSERT_TRUE(tree->isVisible());
    tree->ItemChanged(klitProjectItem, state, item(2), QString(), nullptr);
    EXPECT_EQ(tree->FocusedNode(), items[1]);
    EXPECT_EQ(tree->SelectedProjectItemCount(), 1);   // the selection was cleared first
    EXPECT_EQ(state, klicsGoto);
}

} // namespace
} // namespace kl::test::projectitemsdisplay
