// The task tree's toolbars on the screen, the rows given by a reader of the
// test (the rights and the template count come from the database): the buttons
// made from the table on the main and the filter toolbar, "Start" and
// "Stopp" hidden while the start/stop column shows, the record-limit
// button's caption and picture, the grouping caption, and the plain New
// button while no template exists.

#include "../taskrules/taskbulk_testdb.h"

#include "kl_qstringprint.h"
#include "kl_toolbuttons.h"
#include "kl_widgettest.h"
#include "klcurrentuser.h"
#include "klrunningentry.h"
#include "kluserparams.h"
#include "qvmeminifile.h"
#include "taskenabling.h"
#include "tasktree.h"

#include <QCoreApplication>
#include <QEvent>
#include <QToolBar>

#include <gtest/gtest.h>

namespace kl::test::tasktreetoolbar {
namespace {

// The running entry's active task in the fixture below. The fixture's row reader delivers no rows,
// so no row of the tree carries this key.
const QString kBarRunning = QStringLiteral("{AB000000-0000-4000-8000-000000000001}");

// Builds a task tree with a main and a filter toolbar under one parent form. Rights, session,
// running entry and row source are in place before Initialize, so a test finds finished buttons at
// once. A test then changes the tree's state, calls DisplayStatus and looks at the same buttons
// again.
class TodoTreeToolbar : public TaskBulkDbTest {
protected:
    void SetUp() override
    {
        TaskBulkDbTest::SetUp();
        // The base may skip or fail. Then the tree and both toolbars stay null, and TearDown still
        // runs; it needs only the form, which exists from construction on.
        if (IsSkipped() || HasFatalFailure())
            return;
        grant({KLRightTodoCreate, KLRightTodoEdit, KLRightTodoView, KLRightDeleteTask,
                              KLRightTaskStart, KLRightTodoTaskPool});
        // KLRunningEntry hands out state shared beyond this fixture, which is why TearDown has to
        // clear it.
        KLRunningEntry().ActiveTodo_nr = kBarRunning;
        main = new QToolBar(form);
        filter = new QToolBar(form);
        tree = new TqvKLTreeTodo(form);
        // The tree asks this callback for its session, so the user is Anna whatever else the test
        // environment holds.
        tree->SessionProvider = [] {
            TKLTodoSession s;
            s.userNr = kTdAnna;
            s.builtInUser = true;
            return s;
        };
        // Returning true without touching the vector reports a successful read with zero rows, so
        // what the toolbars show does not depend on task rows.
        tree->RowsReader = [](const TKLTodoStatement &, std::vector<TKLTodoRow> &) { return true; };
        tree->SetVisibilitymode(klvmAll);
        tree->SetDisplayDataWithoutMaster(true);
        tree->SetToolbar(main);
        tree->SetToolbarFilter(filter);
        tree->Initialize(0);
    }
    void TearDown() override
    {
        KLClearRunningEntry();
        // Deleting the form deletes its children, the two toolbars and the tree. It comes before
        // the base's TearDown, so no tree is left while the database fixture is taken down, and
        // store and scoped, being members, still exist at this point.
        delete form;
        TaskBulkDbTest::TearDown();
    }

    // A missing button counts as not shown, so a false result proves hiding only where the button
    // is known to exist. isHidden is asked instead of isVisible because the form is mostly not on
    // the screen here, and isVisible would then be false for every button.
    bool shown(QToolBar *bar, int tag) const
    {
        const TToolbuttonExtended *b = GetToolbuttonByTag(bar, tag);
        return b && !b->isHidden();
    }

    TqvMemIniFile store;
    // Declared after store because it takes its address: members are destroyed in reverse order,
    // so the store outlives this scope object.
    ScopedKLUserParams scoped{&store};
    QWidget *form = new QWidget;
    QToolBar *main = nullptr;
    QToolBar *filter = nullptr;
    TqvKLTreeTodo *tree = nullptr;   // the form owns it
};

// The existence checks come first, since shown() would also return false for a button that was
// never made. The column is then switched both ways, so the buttons must come and go with it.
TEST_F(TodoTreeToolbar, TheButtonsSitOnTheirToolbarsAndStartAndStopHideWhileTheStartColumnShows)
{
    for (int tag : {pmctFilterRecordLimitOpenPopupMenu, pmctGroupByOpenPopupmenu, pmctFilterPriorityOpenPopupMenu})
        EXPECT_NE(GetToolbuttonByTag(filter, tag), nullptr) << tag;
    for (int tag : {pmctNew, pmctEdit, pmctDelete, pmctStartTodo, pmctStopTodo})
        EXPECT_NE(GetToolbuttonByTag(main, tag), nullptr) << tag;
    tree->SetColumnVisible(todocol::vtcActions, false);
    tree->DisplayStatus();
    EXPECT_TRUE(shown(main, pmctStartTodo));
    EXPECT_TRUE(shown(main, pmctStopTodo));
    EXPECT_TRUE(tree->CheckVisible(pmctStopTodo));
    tree->SetColumnVisible(todocol::vtcActions, true);
    tree->DisplayStatus();
    EXPECT_FALSE(shown(main, pmctStartTodo));
    EXPECT_FALSE(shown(main, pmctStopTodo));
    EXPECT_FALSE(tree->CheckVisible(pmctStartTodo));
}

TEST_F(TodoTreeToolbar, ARecordLimitOfHundredShowsItsCountAndPictureAndTheGroupingItsName)
{
    // The pointer is fetched once and read after both refreshes, so DisplayStatus has to update
    // the existing button and not replace it.
    const TToolbuttonExtended *limit = GetToolbuttonByTag(filter, pmctFilterRecordLimitOpenPopupMenu);
    ASSERT_NE(limit, nullptr);
    // A limit of 0 stands for no limit and gives the caption "< Alle >"; 100 below gives "Anzahl:
    // 100".
    tree->LimitRecordCount = 0;
    tree->View.GroupBy = klgbtdNone;
    tree->DisplayStatus();
    EXPECT_EQ(limit->text(), QStringLiteral("< Alle >"));
    EXPECT_EQ(limit->ImageIndex, 315);
    tree->LimitRecordCount = 100;
    tree->View.GroupBy = klgbtdProject;
    tree->DisplayStatus();
    EXPECT_EQ(limit->text(), QStringLiteral("Anzahl: 100"));
    EXPECT_EQ(limit->ImageIndex, 323);
    const TToolbuttonExtended *grouping = GetToolbuttonByTag(filter, pmctGroupByOpenPopupmenu);
    ASSERT_NE(grouping, nullptr);
    EXPECT_EQ(grouping->text(), QStringLiteral("G:Projekt"));
    EXPECT_EQ(grouping->ImageIndex, 106);
}

TEST_F(TodoTreeToolbar, WithoutTemplatesTheNewButtonIsAPlainNewButton)
{
    // the database holds no template
    EXPECT_FALSE(tree->CheckTemplatesExist());
    EXPECT_FALSE(tree->HasOptionExt(kloeUseNewFromTemplate));
    const TToolbuttonExtended *add = GetToolbuttonByTag(main, pmctNew);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QStringLiteral("Neu"));
    EXPECT_EQ(add->toolTip(), QStringLiteral("Neue Aufgabe anlegen"));
    EXPECT_EQ(add->menu(), nullptr);
    // once templates exist it is the "Neue Aufgabe" drop-down
    TqvKLTreeTodoOptionsExt options = tree->OptionsExt();
    options.include(kloeUseNewFromTemplate);
    // OptionsExt was copied into a local, so the added option reaches the tree only through this
    // call. No template is inserted: the option alone turns the button into a drop-down at the
    // next DisplayStatus.
    tree->SetOptionsExt(options);
    tree->DisplayStatus();
    EXPECT_EQ(add->text(), QStringLiteral("Neue Aufgabe"));
    EXPECT_NE(add->menu(), nullptr);
}

// The long hint is made when the pointer enters the button, not when the toolbar is built: the
// plain text is still there before the event. OnBeforeAdd counts how often the tree prepares a new
// task for it.
TEST_F(TodoTreeToolbar, ReachingTheNewButtonNamesWhatANewTaskWouldTake)
{
    int beforeAdd = 0;
    tree->OnBeforeAdd = [&beforeAdd](QObject *) { ++beforeAdd; };
    tree->AddEnvProvider = [] { return TKLTodoAddEnv(); };
    tree->View.MasterProject_Nr = kTdAlpha;
    TToolbuttonExtended *add = GetToolbuttonByTag(main, pmctNew);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->toolTip(), QStringLiteral("Neue Aufgabe anlegen"));
    QEvent enter(QEvent::Enter);
    // sendEvent delivers synchronously, so the counter and the tooltip can be checked on the next
    // lines without an event loop.
    QCoreApplication::sendEvent(add, &enter);
    EXPECT_EQ(beforeAdd, 1);
    EXPECT_TRUE(add->toolTip().startsWith(QStringLiteral("Aufgabe hinzufügen:"))) << add->toolTip().toStdString();
    EXPECT_TRUE(add->toolTip().contains(QStringLiteral("Alpha"))) << add->toolTip().toStdString();
    EXPECT_TRUE(add->toolTip().contains(QStringLiteral("Priorität: Normal"))) << add->toolTip().toStdString();
    // the template list keeps its plain hint
    tree->View.nt = false;
    tree->DisplayStatus();
    QCoreApplication::sendEvent(add, &enter);
    // The count stays at 1 after the second enter event: in this state the hint is fixed and no
    // new task is prepared for it.
    EXPECT_EQ(beforeAdd, 1);
    EXPECT_EQ(add->toolTip(), QStringLiteral("Neue Aufgabenvorlage"));
}

TEST_F(TodoTreeToolbar, TheFirstVisibleStatusColumnIsFixedAtFortyFourUngroupedAndSeventyFourGrouped)
{
    // Hides every column except status and subject, so that the status column can become the first
    // visible one whatever the default layout is.
    for (int c = 0; c < tree->ColumnCount(); ++c)
        tree->SetColumnVisible(c, c == todocol::vtcTaskstate || c == todocol::vtcSubject);
    tree->SetColumnPosition(todocol::vtcTaskstate, 0);
    // The two widths are expected of the status column in first place, so the test stops here if
    // the arrangement did not work.
    ASSERT_EQ(tree->FirstVisibleColumn(), int(todocol::vtcTaskstate));
    tree->View.GroupBy = klgbtdNone;
    tree->DisplayStatus();
    EXPECT_EQ(tree->ColumnWidth(todocol::vtcTaskstate), 44);
    tree->View.GroupBy = klgbtdUser;
    tree->DisplayStatus();
    EXPECT_EQ(tree->ColumnWidth(todocol::vtcTaskstate), 74);
}

TEST_F(TodoTreeToolbar, EveryDropDownOpensByMouseAndKey)
{
    // Opening menus by mouse and key needs widgets that are on the screen, so this test shows the
    // form, unlike the others.
    showStacked(form, {main, filter, tree}, QSize(1400, 600));
    expectViewsMenuOpensEveryWay(GetToolbuttonByTag(main, kKLTreeViewsButtonTag), "Aufgaben");
    expectEveryDropDownOpens({main, filter}, "Aufgaben", 4);
}

} // namespace
} // namespace kl::test::tasktreetoolbar
