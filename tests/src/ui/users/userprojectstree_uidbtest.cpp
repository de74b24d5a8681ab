// The employees of a project as a list: the rows of the live assignments and
// the estimate and progress typed into their cells, the picker of "Mitarbeiter
// zuordnen" narrowed to the project's workgroups, the price groups of the
// cell's menu, the stored grouping and state filter, the broadcast of changed
// employees, dragging and printing.
#include "../../model/pricetables_testkit.h"
#include "../userrules/projectsassign_dbfixture.h"

#include "userprojectstree.h"

#include "kl_inputevents.h"
#include "kl_widgettest.h"
#include "kl_toolbuttons.h"
#include "kl_pickerdrop.h"
#include "kl_treesettings.h"
#include "printoptions.h"
#include "kluserparams.h"
#include "pricetables.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

class UserProjectsTreeDb : public ProjectsAssignDb {
protected:
    // Walks all nodes in tree order and compares the key as plain text, so it needs the spelling
    // that addAssignment returned. Gives nullptr when no node has the key, which callers must
    // check before they use the node.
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

    // The hook is called directly in place of typing into the cell, so it has to be set before the
    // first call.
    ASSERT_TRUE(tree.Model()->newTextHook);
    // 101 is the first whole number above the range. A refused value must leave three traces: the
    // message, the old text in the cell and the old value in the database.
    tree.Model()->newTextHook(node, klupEditProgress, QStringLiteral("101"));
    EXPECT_EQ(tree.InputMessage(), QStringLiteral("Sie müssen einen Prozentsatz zwischen 0 und 100% eingeben."));
    EXPECT_EQ(tree.NodeText(node, klupEditProgress), QStringLiteral("10%"));
    // Read back from the database too, because the cell alone would not show a value that was
    // refused on screen but written all the same.
    EXPECT_EQ(count(QStringLiteral("select progress from userprojects where userproject_nr = '%1'").arg(key)), 10);

    // 100 is the upper limit and still allowed. The accepted value also has to clear the message
    // left by the refused one before it.
    tree.Model()->newTextHook(node, klupEditProgress, QStringLiteral("100"));
    EXPECT_TRUE(tree.InputMessage().isEmpty());
    EXPECT_EQ(tree.NodeText(node, klupEditProgress), QStringLiteral("100%"));
    EXPECT_EQ(count(QStringLiteral("select progress from userprojects where userproject_nr = '%1'").arg(key)), 100);
    // only the estimate and the progress open an editor
    EXPECT_TRUE(tree.Model()->canEditHook(node, klupEditEstimate));
    EXPECT_FALSE(tree.Model()->canEditHook(node, 1));
    // Read-only wins over the rule for the columns: progress is one of the two columns with an
    // editor, and it is refused as well.
    tree.SetReadOnly(true);
    EXPECT_FALSE(tree.Model()->canEditHook(node, klupEditProgress));
}

} // namespace

namespace {

class UserProjectsTreeCommandsDb : public ProjectsAssignDb {
protected:
    // Lists the rows from top to bottom as one flat list. A group row has no assignment behind it,
    // so Row() gives null for its key and its caption from column 0 goes in brackets: "[Neubau]"
    // is a project, "Brandt" an employee below it.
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
    // No project filter is set, so the list reads the assignments of all three projects.
    TqvKLTreeUserProjects tree;
    tree.Initialize();
    ASSERT_TRUE(tree.Read());
    EXPECT_EQ(tree.Count(), 3);
    QString result;
    tree.ExecutePopupmenuCommand(pmcupGroupByProject, QString(), result, QString());
    EXPECT_EQ(tree.GroupBy, klgbupProject);
    // GetNext goes down into a group before it moves on to the next, so each project is followed
    // by its own employees. The projects come in alphabetical order, and Muster appears twice
    // because he is assigned to two of them.
    EXPECT_EQ(lastnames(tree), (QStringList{QStringLiteral("[Neubau]"), QStringLiteral("Brandt"),
                                            QStringLiteral("[Rohbau]"), QStringLiteral("Muster"),
                                            QStringLiteral("[Vertrieb]"), QStringLiteral("Muster")}));
    // Count() counts assignments and not nodes: six nodes are in the tree now, three of them group
    // rows, and the count stays 3.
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
    // Takes the place of the picker dialog. It counts its calls, chooses one employee and returns
    // true as if confirmed, so `asked` tells later whether the command got as far as asking.
    tree.UserPicker = [&asked](QWidget *, const TKLUserPickerOptions &, QStringList &users) {
        ++asked;
        users = {kAssignE};
        return true;
    };
    ASSERT_TRUE(tree.Read());
    QString result;
    tree.ExecutePopupmenuCommand(pmcupNew, QString(), result, QString());
    EXPECT_EQ(asked, 1);
    // The list shows one row because it is filtered to S1, although the command wrote two
    // assignments: the one to the main project is outside the filter.
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_EQ(liveAssignments(kAssignE), 2);   // S1 and its main project
    // without "Projekt zu Mitarbeiter zuweisen" nothing is asked or written
    signIn(kAssignBrandt, false);
    // The command is run directly and not through its menu entry, so a disabled entry cannot be
    // what stops it; the command has to check the right itself. The picker stays at one call and
    // the table at two rows.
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
    // Takes the place of the employee dialog and only keeps the key it is given.
    tree.UserEditOpener = [&opened](QWidget *, const QString &user) {
        opened = user;
        return false;
    };
    ASSERT_TRUE(tree.Read());
    PVirtualNode node = tree.GetFirst();
    ASSERT_NE(node, nullptr);
    // Opening and deleting work on a chosen row, so the only row is focused and selected before
    // the commands are checked.
    tree.SetFocusedNode(node);
    tree.SetSelected(node, true);
    EXPECT_TRUE(tree.CheckEnabled(pmcupEdit));
    EXPECT_TRUE(tree.CheckEnabled(pmcupDelete));
    QString result;
    tree.ExecutePopupmenuCommand(pmcupEdit, QString(), result, QString());
    // The key handed over is that of the employee, not that of the assignment the row stands for.
    // Keys are compared without regard to case, as their spelling may differ between the constant
    // and the database.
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
    // Set before Initialize(), so that the list is set up with its check boxes from the start.
    tree.SetOption(klopCheckboxSupport, true);
    tree.Initialize();
    tree.FilterProject_Nr = kAssignS1;
    ASSERT_TRUE(tree.Read());
    ASSERT_EQ(tree.RootNodeCount(), 2);
    PVirtualNode first = tree.GetFirst();
    // Ticking a row does two things: its key joins FilterGUIDS, and the row takes the focus.
    tree.SetCheckState(first, csCheckedNormal);
    ASSERT_EQ(tree.FilterGUIDS.size(), 1);
    EXPECT_EQ(tree.FocusedNode(), first);
    // Ticking a ticked row again must not add its key a second time; otherwise unticking it once
    // could leave a copy behind, and the list below would not be empty.
    tree.SetCheckState(first, csCheckedNormal);
    EXPECT_EQ(tree.FilterGUIDS.size(), 1);   // once
    tree.SetCheckState(first, csUncheckedNormal);
    EXPECT_TRUE(tree.FilterGUIDS.isEmpty());

    // Once UseFilterGUIDS is on, an empty list is a filter that nothing matches and not a missing
    // filter: two assignments exist, yet no row is read.
    tree.UseFilterGUIDS = true;
    ASSERT_TRUE(tree.Read());
    EXPECT_EQ(tree.RootNodeCount(), 0);
}

} // namespace

namespace {

// The list in a shown window with its toolbar, on the project S1.
class UserProjectsTreeWindowDb : public ProjectsAssignDb {
protected:
    // Only builds the window and sets what has to be known before Initialize(). Reading and
    // showing are left to start(), so a test can first add its assignments, openers and settings.
    void SetUp() override
    {
        ProjectsAssignDb::SetUp();
        // A skip or fatal failure in the base class does not end this method by itself; without
        // the return the list would be built without its database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The window owns the toolbar and the list as its Qt children. The two raw pointers are
        // therefore valid only as long as `window` is, and must not be deleted on their own.
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        toolbar = new QToolBar(window.get());
        layout->addWidget(toolbar);
        tree = new TqvKLTreeUserProjects(window.get());
        layout->addWidget(tree);
        tree->SetToolbar(toolbar);
        tree->SetOption(klopCreatePopupmenu, true);
        tree->FilterProject_Nr = kAssignS1;
        window->resize(900, 400);
    }
    void TearDown() override
    {
        // The window goes first, so the list is destroyed while the database it reads from is
        // still there.
        window.reset();
        ProjectsAssignDb::TearDown();
    }
    // Initialises the list (its stored settings), then `before` sets what the
    // test needs, then it reads and shows.
    void start(const std::function<void()> &before = {})
    {
        // Initialize() loads the stored settings and would overwrite a grouping set earlier, while
        // Read() already needs it. That is why `before` runs exactly between the two.
        tree->Initialize();
        if (before)
            before();
        ASSERT_TRUE(tree->Read());
        window->show();
        // Lets the show and layout events run, so that buttons and cells have their final places
        // before a test clicks at them.
        QApplication::processEvents();
    }
    // Finds a button by the command number in its Tag, such as pmcupNew, and not by its caption.
    // Gives nullptr if the toolbar has no such button.
    TToolbuttonExtended *button(int tag)
    {
        for (TToolbuttonExtended *b : KLToolbarButtons(toolbar))
            if (b->Tag == tag)
                return b;
        return nullptr;
    }
    // Finds the first row of an employee, in whichever project it is. Row() gives null for a group
    // row, which is skipped, so this also works while the list is grouped.
    PVirtualNode rowOf(const QString &user)
    {
        for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
            if (const TUserProjectsRow *r = tree->Row(tree->NodeKey(n)); r && KLSameKey(r->user_nr, user))
                return n;
        return nullptr;
    }
    // Runs a filter of the picker against the employees and gives their last names in order. The
    // condition may use the alias u. It is put in brackets so that an "or" inside it cannot get
    // round the check for withdrawn employees: "a or b" becomes "... is null and (a or b)". An
    // empty condition adds nothing.
    QStringList usersOf(const QString &condition)
    {
        QStringList users;
        const auto q = KLDBOpenSQL(QStringLiteral("select u.lastname from users u where u.storniert is null%1 "
                                                  "order by u.lastname")
                                       .arg(condition.isEmpty() ? QString() : QStringLiteral(" and (%1)").arg(condition)),
                                   false, main);
        for (q->First(); !q->Eof(); q->Next())
            users << q->Fields(0).AsString();
        return users;
    }

    std::unique_ptr<QWidget> window;
    QToolBar *toolbar = nullptr;
    TqvKLTreeUserProjects *tree = nullptr;
};

TEST_F(UserProjectsTreeWindowDb, AssigningOffersTheMembersOfTheProjectsWorkgroupsOnly)
{
    TSysConfiguration *config = KLSysConfiguration();
    ASSERT_NE(config, nullptr);
    config->ModuleActiveWorkgroups = true;
    config->WorkgroupMode = klwmMultiWorkgroup;
    // Brandt becomes a member of the workgroup and S1 one of its projects, while Muster gets no
    // membership. So there is one employee to offer and one to leave out.
    exec(QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr) values (?, ?, ?)"),
         {NewGuidString(), kAssignWg, kAssignBrandt});
    exec(QStringLiteral("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, project_nr) "
                        "values (?, ?, ?)"),
         {NewGuidString(), kAssignWg, kAssignS1});
    TKLUserPickerOptions offered;
    // Every call overwrites `offered`, so it holds the options of the latest click; the second
    // half of the test relies on that.
    tree->UserPicker = [&offered](QWidget *, const TKLUserPickerOptions &options, QStringList &users) {
        offered = options;
        users = {kAssignBrandt};
        return true;
    };
    start();
    TToolbuttonExtended *assign = button(pmcupNew);
    ASSERT_NE(assign, nullptr);
    ASSERT_TRUE(assign->isVisible() && assign->isEnabled());
    test::mouseClick(assign, assign->rect().center());
    EXPECT_EQ(offered.Title, QStringLiteral("Mitarbeiter zuordnen"));
    EXPECT_TRUE(offered.MultiSelect);
    // The filter is judged by the employees it finds and not by its text, so the SQL may be
    // written differently as long as it selects the same people.
    EXPECT_EQ(usersOf(offered.FilterSQL), QStringList{QStringLiteral("Brandt")});
    EXPECT_EQ(tree->Count(), 1);
    EXPECT_EQ(liveAssignments(kAssignBrandt), 2);   // S1 and its main project

    // with one workgroup per project: the employees whose main workgroup made it
    config->WorkgroupMode = klwmSingleworkgroup;
    // In this mode the membership table no longer decides. Brandt is still a member there but is
    // not offered any more, and Muster is offered because his main workgroup is the one stored in
    // the project.
    exec(QStringLiteral("update projects set created_workgroup_nr = ? where project_nr = ?"), {kAssignWg, kAssignS1});
    exec(QStringLiteral("update users set mainworkgroup_nr = ? where user_nr = ?"), {kAssignWg, kAssignE});
    test::mouseClick(assign, assign->rect().center());
    EXPECT_EQ(usersOf(offered.FilterSQL), QStringList{QStringLiteral("Muster")});
}

TEST_F(UserProjectsTreeWindowDb, ThePriceGroupCellOffersTheGroupsOfTheTableValidTodayAndSetsTheChosenOne)
{
    // The price table must be in the database before ReloadPricetables(), which reads the names of
    // the groups from there.
    const TPriceGroups groups = addPricetableOfMainProject();
    // the names of the groups come from the process-wide price tables
    ScopedProcessPricetables pricetables;
    ASSERT_TRUE(ReloadPricetables(main));
    const QString key = addAssignment(kAssignE, kAssignS1);
    start();
    // Done after start(), as the stored settings are loaded there. A hidden column has no cell
    // rectangle, and the clicks below would have no target.
    tree->SetColumnVisible(kUserProjectsPricegroupColumn, true);
    PVirtualNode row = rowOf(kAssignE);
    ASSERT_NE(row, nullptr);

    // the right click on the cell
    const QRect cell = tree->visualRect(tree->IndexOfNode(row, kUserProjectsPricegroupColumn));
    ASSERT_TRUE(cell.isValid());
    // The left click puts the focus on this cell first, because the menu depends on the focused
    // column as well as on the row.
    test::mouseClick(tree->viewport(), cell.center());
    ASSERT_EQ(tree->FocusedColumn(), kUserProjectsPricegroupColumn);
    // the cell of the focused row shows the arrow of its menu
    saveScreenshot(*window, QStringLiteral("userprojects_pricegroup_cell"));
    QContextMenuEvent context(QContextMenuEvent::Mouse, cell.center(), tree->viewport()->mapToGlobal(cell.center()));
    // sendEvent() returns only after the event has been handled, so the menu can be looked at in
    // the next line. That needs a menu that opens without waiting for a choice.
    QApplication::sendEvent(tree->viewport(), &context);
    QMenu *menu = tree->PopupMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    QStringList offered;
    QAction *choose = nullptr;
    // Separators and hidden entries are left out, so `offered` is what the user sees: the two
    // price groups and none of the list's other commands.
    for (QAction *a : menu->actions())
        if (!a->isSeparator() && a->isVisible()) {
            offered << a->text();
            if (a->text() == QStringLiteral("Montage"))
                choose = a;
        }
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Beratung"), QStringLiteral("Montage")}));
    ASSERT_NE(choose, nullptr);
    // The entry is clicked at its place in the menu, as a user would do it. The result is then
    // checked in the stored assignment and in the cell.
    test::mouseClick(menu, menu->actionGeometry(choose).center());
    const auto stored = KLDBOpenSQL(
        QStringLiteral("select pricegroup_nr from userprojects where userproject_nr = '%1'").arg(key), false, main);
    stored->First();
    EXPECT_TRUE(KLSameKey(stored->Fields(0).AsString(), groups.assembly));
    EXPECT_EQ(tree->NodeText(row, kUserProjectsPricegroupColumn), QStringLiteral("Montage"));
}

TEST_F(UserProjectsTreeWindowDb, TheGroupingAndTheStateFilterAreKeptForTheUser)
{
    addAssignment(kAssignE, kAssignS1);
    start();
    EXPECT_EQ(tree->FilterState, klfsupAll);   // nothing stored yet
    QString result;
    tree->ExecutePopupmenuCommand(pmcupGroupByProject, QString(), result, QString());
    ASSERT_EQ(tree->GroupBy, klgbupProject);
    // the new group row opens; closed, it stays closed for the next list
    PVirtualNode group = tree->GetFirst();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(tree->Expanded(group));
    tree->SetFocusedNode(group);
    tree->SetExpanded(group, false);
    // Reading again builds the rows anew, so the group row is fetched afresh with GetFirst() from
    // here on. The closed state has to survive this.
    ASSERT_TRUE(tree->Read());
    ASSERT_NE(tree->GetFirst(), nullptr);
    EXPECT_FALSE(tree->Expanded(tree->GetFirst()));
    // Opened again before the settings are written, so the second list is expected to show the
    // group open.
    tree->SetExpanded(tree->GetFirst(), true);
    tree->FilterState = klfsupInactive;
    // Writes the settings now; the second list can only find them if this comes before its
    // Initialize().
    tree->WriteUserparams(QString(), 0);

    TqvKLTreeUserProjects again;
    // A new list starts with the active ones only, and Initialize() replaces that by the stored
    // filter. With nothing stored it became klfsupAll, as seen at the start of this test.
    EXPECT_EQ(again.FilterState, klfsupActive);   // before the stored settings
    again.FilterProject_Nr = kAssignS1;
    again.Initialize();
    EXPECT_EQ(again.GroupBy, klgbupProject);
    EXPECT_EQ(again.FilterState, klfsupInactive);
    // The stored filter for inactive ones has been checked by now. It is lifted before reading, so
    // that the assignment and its group row are in the list whatever their state.
    again.FilterState = klfsupAll;
    ASSERT_TRUE(again.Read());
    ASSERT_NE(again.GetFirst(), nullptr);
    EXPECT_TRUE(again.Expanded(again.GetFirst()));
}

TEST_F(UserProjectsTreeWindowDb, AChangedEmployeeIsReadAgainOrRemovedWhileTheListIsShown)
{
    addAssignment(kAssignE, kAssignS1);
    const QString brandt = addAssignment(kAssignBrandt, kAssignS1);
    start();
    ASSERT_EQ(tree->Count(), 2);
    // Written past the list, which still shows "Muster" until ItemChanged() tells it to read the
    // row again.
    exec(QStringLiteral("update users set lastname = 'Muster-Lang' where user_nr = ?"), {kAssignE});
    TKLItemChangedState state = klicsUpdateAndSelect;
    tree->ItemChanged(klitUser, state, kAssignE, QString(), nullptr);
    PVirtualNode row = rowOf(kAssignE);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(tree->NodeText(row, 1), QStringLiteral("Muster-Lang"));
    EXPECT_TRUE(tree->Selected(row));

    // withdrawn elsewhere: a refresh finds no row and takes it away
    exec(QStringLiteral("update userprojects set storniert = ? where userproject_nr = ?"),
         {QDateTime(QDate(2026, 3, 10), QTime(7, 0)), brandt});
    state = klicsNone;
    tree->ItemChanged(klitUser, state, kAssignBrandt, QString(), nullptr);
    EXPECT_EQ(rowOf(kAssignBrandt), nullptr);
    EXPECT_EQ(tree->Count(), 1);
    // The message alone takes the row away. The assignment of Muster stays in the database, and
    // the check of the hidden list below depends on that.
    state = klicsDelete;
    tree->ItemChanged(klitUser, state, kAssignE, QString(), nullptr);
    EXPECT_EQ(tree->Count(), 0);

    // a hidden list hears nothing
    window->hide();
    // Were the list to follow this message while hidden, it would read the assignment of Muster
    // again and count 1; 0 shows that it did nothing.
    state = klicsRereadList;
    tree->ItemChanged(klitUser, state, QString(), QString(), nullptr);
    EXPECT_EQ(tree->Count(), 0);
}

TEST_F(UserProjectsTreeWindowDb, AssignmentRowsGoOntoEmployeePickersAndOnlyGroupRowsTakeADrop)
{
    addAssignment(kAssignE, kAssignS1);
    addAssignment(kAssignBrandt, kAssignM);
    // The two assignments belong to different projects, so the filter on S1 has to go or Brandt's
    // row would be missing.
    tree->FilterProject_Nr.clear();
    start([this] { tree->GroupBy = klgbupProject; });
    PVirtualNode group = tree->GetFirst();
    ASSERT_NE(group, nullptr);
    PVirtualNode row = rowOf(kAssignBrandt);
    ASSERT_NE(row, nullptr);
    // A group row stands for a project and has no employee to hand over, so it can neither be
    // dragged nor dropped on an employee picker.
    tree->SetFocusedNode(group);
    EXPECT_FALSE(tree->MayStartDrag());
    EXPECT_FALSE(KLPickerDropAccepts(*tree, klpdkUser));
    tree->SetFocusedNode(row);
    tree->SetSelected(row, true);
    EXPECT_TRUE(tree->MayStartDrag());
    // The row hands over the key of the employee and not that of the assignment. It is offered to
    // employee pickers only; a project picker refuses it.
    EXPECT_TRUE(KLPickerDropKey(*tree, klpdkUser).compare(kAssignBrandt, Qt::CaseInsensitive) == 0);
    EXPECT_FALSE(KLPickerDropAccepts(*tree, klpdkProject));

    // Two things decide about a drop: the source must be a list of this kind, and the target must
    // be a group row, which names the project to assign to. The last check has a fitting target
    // but a plain widget as its source.
    TqvKLTreeUserProjects other;
    EXPECT_TRUE(tree->AcceptsDrop(&other, group));
    EXPECT_FALSE(tree->AcceptsDrop(&other, row));
    QWidget stranger;
    EXPECT_FALSE(tree->AcceptsDrop(&stranger, group));
}

TEST_F(UserProjectsTreeWindowDb, CtrlPPrintsTheShownColumnsOfTheEmployees)
{
    addAssignment(kAssignE, kAssignS1);
    addAssignment(kAssignBrandt, kAssignS1);
    QString asked;
    // Both openers take the place of dialogs and return true, so the command runs on from the
    // report options to the print dialog.
    tree->ReportOptionsOpener = [&asked](QWidget *, const QString &reportname, TKLReportOptions &) {
        asked = reportname;
        return true;
    };
    QString printedTitle;
    int printedPages = 0;
    tree->PrintDialogOpener = [&](QWidget *, report::TKLReportEngine &engine, const TKLPrintOptions &options) {
        printedTitle = options.reporttitle;
        // The pages can be counted only once the report is prepared. A failed Prepare() gives -1,
        // which cannot be taken for an empty report.
        printedPages = engine.Prepare() ? engine.TotalPages() : -1;
        return true;
    };
    start([this] { tree->GroupBy = klgbupProject; });
    // The shortcut goes to the widget with the focus, so the list takes it before the key is sent.
    tree->setFocus();
    test::keyClick(tree, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(asked, QStringLiteral("UserProjects"));
    EXPECT_EQ(printedTitle, QStringLiteral("Mitarbeiter"));
    EXPECT_EQ(printedPages, 1);

    const TKLTreeListReport printed = tree->PrintList();
    QStringList captions;
    for (const TKLTreeReportColumn &c : printed.columns)
        captions << c.caption;
    // Only the first three captions are compared, so further columns after them do not matter
    // here.
    EXPECT_EQ(captions.mid(0, 3), (QStringList{QStringLiteral("Pers.Nr."), QStringLiteral("Nachname"),
                                               QStringLiteral("Vorname")}));
    ASSERT_TRUE(printed.rows);
    EXPECT_EQ(printed.rows->RecordCount(), 2) << "the group row is not printed";
}

} // namespace
