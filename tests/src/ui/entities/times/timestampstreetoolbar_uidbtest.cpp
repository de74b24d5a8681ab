// The time-entry tree's toolbars, its read on the worker thread, the sums of
// its selection and its chart pane on a test database (the database of
// timestamps_testdb.h).

#include "../timerules/timestamps_testdb.h"

#include "chartcontrols.h"
#include "kl_hintwindow.h"
#include "kl_toolbuttons.h"
#include "kl_widgettest.h"
#include "timestampstree.h"

#include <QToolBar>

namespace kl::test {
namespace {

using TimestampsTreeToolbarDb = TimestampsDbTest;

// A tree with its main and filter toolbar, as a form places it.
struct TreeWithToolbars {
    // The form is the Qt parent of the toolbars and the tree and deletes them, so the raw pointers
    // need no delete. It has to stay the first member: members are initialised in the order of
    // their declaration, and the others take its address.
    QWidget form;
    QToolBar *main = new QToolBar(&form);
    QToolBar *filter = new QToolBar(&form);
    TqvKLTreeTimestamps *tree = new TqvKLTreeTimestamps(&form);
    explicit TreeWithToolbars(const std::map<int, bool> &stored = {})
    {
        // The toolbars and the stored choice are in place before Initialize runs; the tests then
        // look at the buttons with no further call in between.
        tree->SetToolbar(main);
        tree->SetToolbarFilter(filter);
        tree->VisibleButtons = stored;
        tree->Initialize(0);
    }
    // A missing button counts as not shown, so false does not tell a hidden button from one that
    // was not created; a test that needs the difference also looks up the button itself.
    // ButtonVisible is asked because the form is not on screen, and QWidget::isVisible is false
    // for the children of a hidden window.
    bool shown(QToolBar *bar, int tag) const
    {
        TToolbuttonExtended *b = GetToolbuttonByTag(bar, tag);
        return b && b->ButtonVisible();
    }
};

TEST_F(TimestampsTreeToolbarDb, ANewUserSeesTheButtonsOfTheListWithEditHidden)
{
    TreeWithToolbars t;
    EXPECT_TRUE(t.tree->AvailableToolbarCommands().contains(pmctsNew));
    // operator[] gives false for a command without an entry too, so the button itself is checked
    // below as well.
    EXPECT_EQ(t.tree->VisibleButtons[pmctsEdit], false);
    EXPECT_EQ(t.tree->VisibleButtons[pmctsNew], true);
    ASSERT_NE(GetToolbuttonByTag(t.main, pmctsEdit), nullptr);
    EXPECT_FALSE(t.shown(t.main, pmctsEdit));
    for (int tag : {int(pmctsNew), int(pmctsDelete), int(pmctsPrint), int(pmctsCollapseAll), int(pmctsExpandAll)})
        EXPECT_TRUE(t.shown(t.main, tag)) << tag;
    for (int tag : {int(pmctsFilterDateOpenPopupmenu), int(pmctsFilterStatusOpenPopupmenu),
                    int(pmctsFilterRecordLimitOpenPopupMenu), int(pmctsFilterAccountmodeOpenPopupMenu),
                    int(pmctsFilterProjecttypeOpenPopupMenu), int(pmctsGroupByOpenPopupmenu)})
        EXPECT_TRUE(t.shown(t.filter, tag)) << tag;
    // no refresh button without the tree's option; no export without Excel
    EXPECT_EQ(GetToolbuttonByTag(t.main, pmctsRefresh), nullptr);
    EXPECT_FALSE(t.shown(t.main, pmctsExportToExcel));
    // no chart assigned: no chart button
    EXPECT_FALSE(t.shown(t.main, pmctsShowChartOpenPopupmenu));
    EXPECT_EQ(GetToolbuttonByTag(t.filter, pmctsFilterRecordLimitOpenPopupMenu)->text(), QStringLiteral("< Alle >"));
    EXPECT_EQ(GetToolbuttonByTag(t.filter, pmctsFilterStatusOpenPopupmenu)->text(), QStringLiteral("Zeitst.status"));
}

TEST_F(TimestampsTreeToolbarDb, TheUsersStoredButtonChoiceStays)
{
    // Delete has no entry in this map and still appears, so a stored map need not name each
    // command. An entry outweighs the default, which hides the edit button.
    TreeWithToolbars t({{pmctsEdit, true}, {pmctsNew, false}});
    EXPECT_TRUE(t.shown(t.main, pmctsEdit));
    EXPECT_FALSE(t.shown(t.main, pmctsNew));
    EXPECT_TRUE(t.shown(t.main, pmctsDelete));
}

TEST_F(TimestampsTreeToolbarDb, TheRulesOfTheCommandsDecideThroughTheirHook)
{
    // set returns the checks installed before, kept here to be put back. The first function
    // decides which buttons are enabled, the second which ones are visible: below, pmctsDelete is
    // disabled and pmctsCollapseAll is hidden.
    const auto saved = KLTimestampsCommandChecksHook().set(TKLTimestampsCommandChecks{
        [](const TqvKLTreeTimestamps &) -> TKLTimestampsCommandEnabled {
            return [](TqvKLTreeTimestampsPopupmenuCommand c, const QString &) { return c != pmctsDelete; };
        },
        [](const TqvKLTreeTimestamps &) -> TKLTimestampsCommandEnabled {
            return [](TqvKLTreeTimestampsPopupmenuCommand c, const QString &) { return c != pmctsCollapseAll; };
        }});
    TreeWithToolbars t;
    // Put back before the checks: the buttons keep the state they got while the tree was
    // initialised, and later tests find the former rules.
    KLTimestampsCommandChecksHook().set(saved);
    EXPECT_FALSE(GetToolbuttonByTag(t.main, pmctsDelete)->isEnabled());
    EXPECT_TRUE(GetToolbuttonByTag(t.main, pmctsNew)->isEnabled());
    EXPECT_FALSE(t.shown(t.main, pmctsCollapseAll));
    EXPECT_TRUE(t.shown(t.main, pmctsExpandAll));
}

TEST_F(TimestampsTreeToolbarDb, TheRoundButtonIsPressedInRoundModeAndFiltersShowTheirPictures)
{
    TreeWithToolbars t;
    t.tree->Filter().RoundMode = rtsmTimestamp;
    t.tree->Filter().FilterStatus = klfstsAccounted;
    t.tree->LimitRecordCount = 50;
    // The values above are just set; the buttons are expected to show them after this call.
    t.tree->DisplayStatus();
    EXPECT_TRUE(GetToolbuttonByTag(t.main, pmctsRoundModeToggle)->isChecked());
    EXPECT_EQ(GetToolbuttonByTag(t.filter, pmctsFilterStatusOpenPopupmenu)->ImageIndex, 124);
    EXPECT_EQ(GetToolbuttonByTag(t.filter, pmctsFilterRecordLimitOpenPopupMenu)->ImageIndex, 323);
    EXPECT_EQ(GetToolbuttonByTag(t.filter, pmctsFilterRecordLimitOpenPopupMenu)->text(), QStringLiteral("Anzahl: 50"));
}

TEST_F(TimestampsTreeToolbarDb, TheRowsAreReadWhileTheTreeIsDisabledAndTheProgressEnds)
{
    TqvKLTreeTimestamps tree;
    ASSERT_TRUE(tree.IsThread);
    std::vector<std::pair<TqvKLReadProgress, bool>> seen;
    int finishedWith = -1;
    tree.OnReadProgress = [&](QObject *, int position, int, bool &, TqvKLReadProgress state) {
        seen.emplace_back(state, tree.isEnabled());
        // At rpFinished the position carries the number of rows read, 3 on this database.
        if (state == rpFinished)
            finishedWith = position;
    };
    // Read returns after the worker is done, so the rows and the recorded progress can be checked
    // right behind it.
    ASSERT_TRUE(tree.Read());
    ASSERT_FALSE(seen.empty());
    // disabled from the start of the read until its rows are there
    EXPECT_EQ(seen.front(), std::make_pair(rpStart, false));
    // The end is reported while the tree is still disabled; it is enabled again by the time Read
    // returns.
    EXPECT_EQ(seen.back(), std::make_pair(rpFinished, false));
    for (const auto &[state, enabled] : seen)
        EXPECT_FALSE(enabled) << int(state);
    EXPECT_EQ(finishedWith, 3);
    EXPECT_TRUE(tree.isEnabled());
    EXPECT_EQ(tree.List().nodes.rowCount(), 3);
    EXPECT_FALSE(tree.IsReading);
}

// (each read tells its end once, also when it stopped)
TEST_F(TimestampsTreeToolbarDb, AReadStoppedAtItsStartLeavesAnEmptyListAndStillEnds)
{
    TqvKLTreeTimestamps tree;
    // abortreading is a reference through which the callback stops the read, here before a row is
    // in the list.
    tree.OnReadProgress = [](QObject *, int, int, bool &abortreading, TqvKLReadProgress state) {
        if (state == rpStart)
            abortreading = true;
    };
    int afterRead = 0;
    QObject::connect(&tree, &TqvKLCustomTree::OnAfterRead, &tree, [&afterRead] { ++afterRead; });
    // A stop asked for by the callback is no failure: Read returns true, OnAfterRead comes once
    // and no message appears.
    EXPECT_TRUE(tree.Read());
    EXPECT_EQ(tree.List().nodes.rowCount(), 0);
    EXPECT_EQ(afterRead, 1);
    EXPECT_TRUE(tree.isEnabled());
    EXPECT_TRUE(notifier->messages.isEmpty()) << notifier->texts().join(u'\n').toStdString();
}

TEST_F(TimestampsTreeToolbarDb, AFailingReadOnTheWorkerThreadShowsTheDatabaseErrorAndLeavesTheTreeEmpty)
{
    TqvKLTreeTimestamps tree;
    // The table does not exist, so the database rejects the statement when the tree reads.
    tree.Filter().FilterProjectsSQL = QStringLiteral("select p.project_nr from nosuchtable p");
    EXPECT_FALSE(tree.Read());
    EXPECT_EQ(tree.List().nodes.rowCount(), 0);
    // An ASSERT, because the next line needs a first message.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Datenbankfehler"));
}

TEST_F(TimestampsTreeToolbarDb, SelectingTwoRowsSumsThemAndShowsTheHintAndOneRowShowsNone)
{
    TqvKLTreeTimestamps tree;
    tree.resize(800, 400);
    tree.show();
    ASSERT_TRUE(tree.Read());
    // Drops a selection the read may have left; the count of 1 below depends on it.
    tree.ClearSelection();
    PVirtualNode one = tree.FindByNr(entry(1));
    PVirtualNode five = tree.FindByNr(entry(5));
    ASSERT_TRUE(one && five);
    tree.SetSelected(one, true);
    EXPECT_EQ(tree.SumSelected().count, 1);
    EXPECT_EQ(tree.SelectionHintWindow(), nullptr);
    tree.SetSelected(five, true);
    EXPECT_EQ(tree.SumSelected().count, 2);
    // The expected sum comes from the records of the two rows, so it does not depend on the
    // minutes in the test data.
    EXPECT_EQ(tree.SumSelected().MinutesNeeded, tree.Rec(one)->MinutesNeeded + tree.Rec(five)->MinutesNeeded);
    ASSERT_NE(tree.SelectionHintWindow(), nullptr);
    // Going back from two rows to one must also close a hint that is already open.
    tree.SetSelected(five, false);
    EXPECT_EQ(tree.SelectionHintWindow(), nullptr);
}

TEST_F(TimestampsTreeToolbarDb, AChartThatIsRemovedIsNoLongerFilled)
{
    TqvKLTreeTimestamps tree;
    auto *chart = new TqvKLChart3D();
    tree.SetChart(chart);
    tree.View.ChartMode = klcmShowTimes;
    // Nobody tells the tree through SetChart that the chart goes. It has to notice the deletion
    // itself, or Read and CalcChart below would work on a dangling pointer.
    delete chart;
    EXPECT_EQ(tree.Chart(), nullptr);
    EXPECT_TRUE(tree.Read());
    tree.CalcChart();
}

TEST_F(TimestampsTreeToolbarDb, ChangingAColumnBeforeTheTreeIsInitialisedWritesNothing)
{
    TqvKLTreeTimestamps tree;
    int status = 0;
    QObject::connect(&tree, &TqvKLCustomTree::OnDisplaystatus, &tree, [&status] { ++status; });
    tree.HeaderColumnChange(nullptr, kltciActions, true);
    EXPECT_EQ(status, 0);
    tree.Initialize(0);
    // Initialize may report a status of its own, so the count starts again and covers just the
    // column change.
    status = 0;
    tree.HeaderColumnChange(nullptr, kltciActions, true);
    EXPECT_GE(status, 1);
}

TEST_F(TimestampsTreeToolbarDb, TheListInAWindowOfItsOwnIsANewTimeEntryTreeOnItsParent)
{
    TqvKLTreeTimestamps tree;
    QWidget parent;
    // The copy belongs to the parent, which is declared after the tree and is therefore destroyed
    // first, taking the copy with it.
    TqvKLCustomTree *copy = tree.CreateNewTreeView(&parent);
    ASSERT_NE(dynamic_cast<TqvKLTreeTimestamps *>(copy), nullptr);
    EXPECT_EQ(copy->parentWidget(), &parent);
    EXPECT_EQ(copy->Objectname(), QStringLiteral("Zeitstempel"));
}

// The list as a window loads it (its stored buttons, the views button among
// them): every drop-down opens by a click on its arrow, "Ansicht" every way.
TEST_F(TimestampsTreeToolbarDb, EveryDropDownOpensByMouseAndKey)
{
    QWidget form;
    auto *main = new QToolBar(&form);
    auto *filter = new QToolBar(&form);
    auto *tree = new TqvKLTreeTimestamps(&form);
    tree->SetToolbar(main);
    tree->SetToolbarFilter(filter);
    tree->Loaded();
    // The width gives the toolbars room: a QToolBar moves buttons that do not fit behind its
    // extension button, where a click would not reach them directly.
    showStacked(&form, {main, filter, tree}, QSize(1400, 600));
    expectViewsMenuOpensEveryWay(GetToolbuttonByTag(main, kKLTreeViewsButtonTag), "Zeiten");
    expectEveryDropDownOpens({main, filter}, "Zeiten", 7);
}

} // namespace
} // namespace kl::test
