// The project tree's face without a database: rows made from their records
// show the rules' texts and looks, a sort in either direction keeps the
// footer last, and a name edited in place reaches the store, which keeps the
// old name when it refuses.

#include "kl_qstringprint.h"
#include "kl_scopedcurrentuser.h"
#include "kl_testsupport.h"
#include "kl_toolbuttons.h"
#include "kluserparams.h"
#include "projectstree.h"
#include "qvmeminifile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolBar>

#include <gtest/gtest.h>

namespace kl::test::projectstreedisplay {
namespace {

// Puts hand-made records into a real project tree and reads the result back through the model, the
// delegate and synthetic key and mouse events. The fixture answers the tree's questions with
// lambdas that look at its own members, so a test can change a service or the taken name after
// set-up and the next question gets the new answer. What the tree wants stored or announced ends
// up in two string lists that the tests compare. A row has to receive its record before any of its
// cells is asked for, and the tests that aim at a cell or open an editor size and show the tree
// first.
const QString kUser = QStringLiteral("{7D000000-0000-4000-8000-0000000000D1}");
const QString kClient = QStringLiteral("{77000000-0000-4000-8000-0000000000D1}");
const QString kMain = QStringLiteral("{78000000-0000-4000-8000-0000000000D1}");
const QString kSub = QStringLiteral("{78000000-0000-4000-8000-0000000000D2}");
const QString kOther = QStringLiteral("{78000000-0000-4000-8000-0000000000D3}");

class ProjectsTreeDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree = std::make_unique<TqvKLTreeProjects>();
        // The providers and the visibility are set before Initialize, so whatever it asks for is
        // already answered by the fixture.
        tree->EnvProvider = [] { return TKLProjectsEnv{}; };
        tree->SetVisibilitymode(klvmAll);
        // the user may edit projects and clients
        tree->LookProvider = [](const TqvKLTreeProjects &t) {
            // Starts from the look that belongs to the tree's state at the moment of the call and
            // replaces just the held rights, so a state a test switches later still counts.
            TKLProjectTreeLook look = KLCurrentProjectTreeLook(t.TreeState());
            look.rights.held = {QString::fromUtf16(projecttreerights::ProjectEdit).toUpper(),
                                QString::fromUtf16(projecttreerights::ClientEdit).toUpper()};
            return look;
        };
        // Hands out a reference to the member and not a copy, which is why a service replaced in
        // the middle of a test takes effect without setting the provider again.
        tree->RenameServicesProvider = [this]() -> const TKLProjectsRenameServices & { return services; };
        // Compares the name alone; the other three arguments play no part, so a name is taken or
        // free for each row alike.
        services.nameTaken = [this](const QString &name, const QString &, const QString &, const QString &) {
            return name == taken;
        };
        // Notes the key, a blank and the name as one string and reports success. A refusal
        // therefore has to come from nameTaken or hasRight, before this is reached.
        services.storeProjectName = [this](const QString &key, const QString &name) {
            writes << key + u' ' + name;
            return true;
        };
        // Client names go into the same list as project names, so an empty list means that neither
        // kind was stored.
        services.storeClientName = services.storeProjectName;
        // This answer is separate from the rights held in the look above: a test can withdraw one
        // and leave the other standing.
        services.hasRight = [](const QString &) { return true; };
        // Keeps the key of each announced change and drops its type and state.
        services.itemChanged = [this](TKLItemType, TKLItemChangedState, const QString &key,
                                      const TKLItemChangedReceiver *) { told << key; };
        tree->Initialize(0);
    }

    // Creates the row under the parent, or at the top level for nullptr, and then gives it a copy
    // of the record that points back to the new node. Because it is a copy, fields have to be
    // filled in before the call; later changes to the caller's record do not reach the row. The
    // node's key is project_nr, so client, user and footer rows get an empty one here.
    PVirtualNode add(PVirtualNode parent, const TProjectRec &rec)
    {
        PVirtualNode node = tree->AddNodeTextsOnDemand(parent, rec.project_nr);
        TProjectRec r = rec;
        r.node = node;
        node->data = r;
        return node;
    }
    // Fills the current and the original name alike, as for a project that has not been renamed. A
    // plain or main project is passed its own number as parent, a subproject the number of its
    // main project.
    static TProjectRec project(TProjectNodeType type, const QString &key, const QString &parent, const QString &name)
    {
        TProjectRec r;
        r.Nodetype = type;
        r.project_nr = key;
        r.parent_project_nr = parent;
        r.client_nr = kClient;
        r.projectname = name;
        r.projectnameoriginal = name;
        r.accountmode = klamInternalAndExternal;
        r.Timeaccount = true;
        return r;
    }
    // Goes through the model index and the display role, the way a view fetches its texts, so the
    // test sees what would be painted.
    QString text(const TVirtualNode *node, int column) const
    {
        return tree->IndexOfNode(node, column).data(Qt::DisplayRole).toString();
    }
    // Asks the tree's own delegate. If the tree had a delegate of another type, the caller would
    // get a default look and fail on the comparison instead of crashing on a null pointer.
    TKLCellLook look(const TVirtualNode *node, int column) const
    {
        auto *delegate = dynamic_cast<TKLTreeDelegate *>(tree->itemDelegate());
        return delegate ? delegate->CellLook(tree->IndexOfNode(node, column), false) : TKLCellLook{};
    }

    // Declared ahead of the tree, as are the two members below: members are destroyed in reverse
    // order, so the current user and the parameters outlast the tree.
    ScopedCurrentUser user{kUser};
    TqvMemIniFile store;
    // Holds the address of store, so store has to be declared before it.
    ScopedKLUserParams scoped{&store};
    std::unique_ptr<TqvKLTreeProjects> tree;
    TKLProjectsRenameServices services;
    // The one name that nameTaken reports as in use.
    QString taken;
    QStringList writes, told;
};

TEST_F(ProjectsTreeDisplay, RowsShowTheSubprojectNumbersAndTheRangeInSilver)
{
    TProjectRec main = project(ntMainProject, kMain, kMain, QStringLiteral("Umbau"));
    // The range is set on the main record only, and before add copies it.
    main.SubProjectOrder_min = 2;
    main.SubProjectOrder_max = 5;
    PVirtualNode m = add(nullptr, main);
    TProjectRec sub = project(ntSubProject, kSub, kMain, QStringLiteral("Planung"));
    sub.subprojectorder = 3;
    PVirtualNode s = add(m, sub);
    // Numbers count from the lowest order in the range, not from the stored value: order 3 with a
    // minimum of 2 gives 3 - 2 + 1 = 2. The main row shows the whole range in the same way, from 1
    // to 5 - 2 + 1 = 4.
    EXPECT_EQ(text(s, vtcSubprojectOrder), QStringLiteral("2"));
    EXPECT_EQ(text(m, vtcSubprojectOrder), QStringLiteral("1..4"));
    EXPECT_EQ(look(m, vtcSubprojectOrder).color, QColor(192, 192, 192));
    // An invalid colour means the look sets none, so the silver belongs to the range and not to
    // the column.
    EXPECT_FALSE(look(s, vtcSubprojectOrder).color.isValid());
    EXPECT_EQ(look(m, vtcMinutesNeededTotal).color, QColor(128, 128, 128)) << "a main project's sums";
}

TEST_F(ProjectsTreeDisplay, SortingEitherWayKeepsTheFooterLast)
{
    add(nullptr, project(ntProject, kSub, kSub, QStringLiteral("Beta")));
    TProjectRec footer;
    footer.Nodetype = ntProjectTotal;
    // Added between the two projects on purpose: a footer added last could pass the ascending
    // check without any rule for it.
    PVirtualNode f = add(nullptr, footer);
    add(nullptr, project(ntProject, kOther, kOther, QStringLiteral("Alpha")));
    for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        tree->Model()->sortNodes(vtcProjectname, order);
        const TVirtualNode *root = tree->Model()->root();
        // Has to stop the test on a failure, since front and back below need a list that is not
        // empty.
        ASSERT_EQ(root->childCount(), 3);
        // Compares node pointers, so the sort must move the existing nodes and not build new ones.
        // Beta, footer, Alpha becomes Alpha, Beta, footer and then Beta, Alpha, footer.
        EXPECT_EQ(root->children.back().get(), f) << int(order);
        EXPECT_EQ(text(root->children.front().get(), vtcProjectname),
                  order == Qt::AscendingOrder ? QStringLiteral("Alpha") : QStringLiteral("Beta"));
    }
    // The record was given no name; the text follows from the node type.
    EXPECT_EQ(text(f, vtcProjectname), QStringLiteral("Gesamt:"));
}

TEST_F(ProjectsTreeDisplay, OnlyTheNameOfAProjectOpensForEditingAndATakenNameKeepsTheOldOne)
{
    PVirtualNode p = add(nullptr, project(ntProject, kSub, kSub, QStringLiteral("Planung")));
    TProjectRec user;
    user.Nodetype = ntUser;
    user.username = QStringLiteral("Bert");
    PVirtualNode u = add(p, user);
    tree->SetFocusedNode(p);
    TKLTreeModel *model = tree->Model();
    // Both the column and the node type decide: the name of the project opens, its number does
    // not, and neither does the name column of the user row below it.
    EXPECT_TRUE(model->flags(tree->IndexOfNode(p, vtcProjectname)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(tree->IndexOfNode(p, vtcProjectnumber)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(tree->IndexOfNode(u, vtcProjectname)) & Qt::ItemIsEditable);

    taken = QStringLiteral("Alpha Bau");
    // A refused name still returns true from setData. The refusal shows in the other checks:
    // nothing is written, the cell keeps its old text, and the row is announced as changed all the
    // same.
    EXPECT_TRUE(model->setData(tree->IndexOfNode(p, vtcProjectname), QStringLiteral("Alpha Bau")));
    EXPECT_TRUE(writes.isEmpty());
    EXPECT_EQ(text(p, vtcProjectname), QStringLiteral("Planung"));
    EXPECT_EQ(told, QStringList{kSub});

    // Only the first line of a pasted text counts: the line break and what follows are cut before
    // the name is stored and shown. The taken name is still set but differs from this one, so the
    // store is reached.
    EXPECT_TRUE(model->setData(tree->IndexOfNode(p, vtcProjectname), QStringLiteral("Ausführung\nmehr")));
    EXPECT_EQ(writes, QStringList{kSub + QStringLiteral(" Ausführung")});
    EXPECT_EQ(text(p, vtcProjectname), QStringLiteral("Ausführung"));
}

TEST_F(ProjectsTreeDisplay, WithoutTheRightToEditTheNameDoesNotOpen)
{
    PVirtualNode p = add(nullptr, project(ntProject, kSub, kSub, QStringLiteral("Planung")));
    tree->SetFocusedNode(p);
    // The look still holds the right to edit projects, so the answer no can only come from this
    // service. It is replaced after the row has the focus, which shows that flags asks again on
    // each call.
    services.hasRight = [](const QString &) { return false; };
    EXPECT_FALSE(tree->Model()->flags(tree->IndexOfNode(p, vtcProjectname)) & Qt::ItemIsEditable);
}

TEST_F(ProjectsTreeDisplay, F2OpensTheEditorOnTheFocusedRowsStoredNameWithoutTheClientsNumber)
{
    TProjectRec client;
    client.Nodetype = ntClient;
    client.client_nr = kClient;
    client.clientname = QStringLiteral("Bau & Co");
    // The cell appends this number in brackets. The editor must open on the bare name, or
    // committing it unchanged would make the number part of the name.
    client.clientid = 7;
    client.clientactive = true;
    PVirtualNode c = add(nullptr, client);
    EXPECT_EQ(text(c, vtcProjectname), QStringLiteral("Bau & Co [7]"));
    tree->resize(600, 300);
    tree->show();
    tree->SetFocusedNode(c);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.get(), &f2);
    // Qt makes an item editor a child of the viewport, and sendEvent returns only after the key is
    // handled, so the editor can be looked for at once.
    auto *editor = tree->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr) << "no editor opened";
    EXPECT_EQ(editor->text(), QStringLiteral("Bau & Co"));
}

// F2, the new name typed, Return: the name is stored once, and the same Return
// opens no project dialog that would write the old name back.
TEST_F(ProjectsTreeDisplay, F2TheNewNameAndReturnStoreTheNameAndOpenNoDialog)
{
    PVirtualNode p = add(nullptr, project(ntProject, kSub, kSub, QStringLiteral("Webshop Relaunch")));
    // the user may open projects as well
    tree->LookProvider = [](const TqvKLTreeProjects &t) {
        TKLProjectTreeLook look = KLCurrentProjectTreeLook(t.TreeState());
        look.rights.held = {QString::fromUtf16(projecttreerights::ProjectEdit).toUpper(),
                            QString::fromUtf16(projecttreerights::ProjectView).toUpper(),
                            QString::fromUtf16(projecttreerights::ClientEdit).toUpper()};
        return look;
    };
    QStringList opened;
    tree->OnActionEditClicked = [&](QObject *, QString &key, bool &handled) {
        // Notes the project that would be opened and reports the action as handled, so no dialog
        // comes up during the test.
        opened << key;
        handled = true;
    };
    tree->resize(600, 300);
    tree->show();
    // QApplication::focusWidget needs an active window. The events are processed before setFocus
    // so that the activation has a chance to arrive first.
    tree->activateWindow();
    QCoreApplication::processEvents();
    tree->setFocus();
    tree->SetFocusedNode(p);
    // Sends each key to whichever widget has the focus at that moment: the tree for F2, the editor
    // for the text. The release goes to the same widget as the press, even if the press moved the
    // focus. A failed ASSERT leaves just this lambda, not the test.
    const auto typeIntoTheFocus = [](int key, const QString &text = {}) {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &release);
    };
    typeIntoTheFocus(Qt::Key_F2);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no editor opened";
    // Moves the cursor to the end without a selection. Typing over a selected name would replace
    // it instead of adding to it.
    editor->end(false);
    typeIntoTheFocus(Qt::Key_Space, QStringLiteral(" "));
    typeIntoTheFocus(Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(editor->text(), QStringLiteral("Webshop Relaunch 2"));
    typeIntoTheFocus(Qt::Key_Return, QStringLiteral("\r"));
    QCoreApplication::processEvents();   // the editor's commit comes after its key
    // One entry means one store: a second commit from the same Return, or from the editor losing
    // the focus, would add another.
    EXPECT_EQ(writes, QStringList{kSub + QStringLiteral(" Webshop Relaunch 2")});
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u' ').toStdString();
    EXPECT_EQ(tree->Rec(p)->projectname, QStringLiteral("Webshop Relaunch 2"));
    // Return on the list itself opens the project, as ever
    typeIntoTheFocus(Qt::Key_Return, QStringLiteral("\r"));
    // The list holds a single key, so this Return opened the project and the earlier one, typed in
    // the editor, did not.
    EXPECT_EQ(opened, QStringList{kSub});
}

TEST_F(ProjectsTreeDisplay, F2OpensNoEditorWhenTheEditCommandIsSwitchedOff)
{
    PVirtualNode p = add(nullptr, project(ntProject, kSub, kSub, QStringLiteral("Planung")));
    tree->SetOption(klopActionDisabledEdit, true);
    tree->resize(600, 300);
    tree->show();
    tree->SetFocusedNode(p);
    // the cell itself may be edited, the command's rule says no when the editor would open
    EXPECT_TRUE(tree->Model()->flags(tree->IndexOfNode(p, vtcProjectname)) & Qt::ItemIsEditable);
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.get(), &f2);
    EXPECT_EQ(tree->viewport()->findChild<QLineEdit *>(), nullptr);
}

TEST_F(ProjectsTreeDisplay, SortingAGroupedListByTheStateTellsOnceThatTheGroupsStepAside)
{
    auto recording = std::make_shared<RecordingNotifier>();
    ScopedNotifier scopedNotifier(recording);
    tree->HeaderClick(vtcState);
    EXPECT_TRUE(recording->messages.isEmpty()) << "not grouped";
    tree->SetGroupBy(klgbprStatus);
    // Takes the sort away from the state column, so the click that follows comes from another
    // column, as it would for a user who changes the sorting.
    tree->HeaderClick(vtcProjectname);
    EXPECT_TRUE(recording->messages.isEmpty()) << "sorted by the name";
    tree->HeaderClick(vtcState);
    // Stops the test unless there is exactly one message, because the lines below read the first
    // element.
    ASSERT_EQ(recording->messages.size(), 1);
    EXPECT_EQ(recording->messages[0].caption, QStringLiteral("Programmhinweis"));
    EXPECT_EQ(recording->messages[0].dontAskAgainKey, QStringLiteral("{2547ECBD-D3F7-47D8-8E1A-7F79BCC63342}"));
    // The message is a notice, not a refusal: the state becomes the sort column anyway.
    EXPECT_EQ(tree->SortColumn(), int(vtcState));
}

TEST_F(ProjectsTreeDisplay, CtrlUAndCtrlOMoveTheFocusedProjectAndADoubleClickOnAClientEditsIt)
{
    QList<int> reached;
    // Notes each command before it runs and cancels it, so the test sees which command a key or a
    // click leads to without moving or editing anything.
    tree->OnBeforeExecuteCommand = [&reached](QObject *, int command, QString &, bool &canceled) {
        reached << command;
        canceled = true;
    };
    TProjectRec client;
    client.Nodetype = ntClient;
    client.client_nr = kClient;
    client.clientname = QStringLiteral("Bau & Co");
    PVirtualNode c = add(nullptr, client);
    add(c, project(ntProject, kMain, kMain, QStringLiteral("Abriss")));
    // the middle one of three: it may move either way
    PVirtualNode p = add(c, project(ntProject, kSub, kSub, QStringLiteral("Planung")));
    add(c, project(ntProject, kOther, kOther, QStringLiteral("Zaun")));
    tree->resize(600, 300);
    tree->show();
    // The focused project lies under the client, so the client is opened before the focus goes
    // there.
    tree->SetExpanded(c, true);
    tree->SetFocusedNode(p);
    for (const Qt::Key key : {Qt::Key_U, Qt::Key_O}) {
        // The shortcut is sent as a key release without a press; the tree acts on the release.
        QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(tree.get(), &release);
    }
    EXPECT_EQ(reached, (QList<int>{pmcprMoveDown, pmcprMoveUp}));
    reached.clear();
    // visualRect answers in viewport coordinates, so the mouse events below go to the viewport and
    // not to the tree.
    const QPoint onClient = tree->visualRect(tree->IndexOfNode(c, vtcProjectname)).center();
    // Qt's item views take a double click on a cell that was not pressed before as a mere press,
    // so the press has to come first.
    QMouseEvent press(QEvent::MouseButtonPress, onClient, tree->viewport()->mapToGlobal(onClient), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &press);
    QMouseEvent twice(QEvent::MouseButtonDblClick, onClient, tree->viewport()->mapToGlobal(onClient), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &twice);
    EXPECT_EQ(reached, QList<int>{pmcprEditClient});
    // a press below the rows leaves nothing selected
    const QPoint below(20, tree->viewport()->height() - 5);
    QMouseEvent empty(QEvent::MouseButtonPress, below, tree->viewport()->mapToGlobal(below), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &empty);
    EXPECT_EQ(tree->FocusedNode(), nullptr);
    EXPECT_TRUE(tree->SelectedNodes().empty());
}

TEST_F(ProjectsTreeDisplay, TheStartStopColumnOffersTheStartMenuOrTheStopMenuOfTheRunningProject)
{
    TProjectRec running = project(ntProject, kSub, kSub, QStringLiteral("Planung"));
    PVirtualNode r = add(nullptr, running);
    PVirtualNode s = add(nullptr, project(ntProject, kOther, kOther, QStringLiteral("Zaun")));
    TProjectRec closed = project(ntProject, kMain, kMain, QStringLiteral("Alt"));
    closed.projectstate = klpsClosed;
    PVirtualNode c = add(nullptr, closed);
    // The running project is known by its number alone: the first row's record carries no mark of
    // its own, it matches because its number is the one returned here.
    tree->RunningProjectProvider = [] { return kSub; };
    // Finds the first entry a user would see, passing over separators and hidden actions; a menu
    // without one gives an empty string.
    const auto firstCaption = [](QMenu *menu) {
        for (const QAction *a : menu->actions())
            if (!a->isSeparator() && a->isVisible())
                return a->text();
        return QString();
    };
    QMenu *menu = tree->StartStopMenu(s);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(firstCaption(menu), QStringLiteral("Projekt starten"));
    menu = tree->StartStopMenu(r);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(firstCaption(menu), QStringLiteral("Projekt stoppen"));
    EXPECT_EQ(tree->StartStopMenu(c), nullptr) << "a closed project is not started";
    tree->SetReadOnly(true);
    // The same row offered a menu a moment ago, so the read-only switch alone takes it away.
    EXPECT_EQ(tree->StartStopMenu(s), nullptr) << "nor in a read-only list";
}

TEST_F(ProjectsTreeDisplay, TheGroupingButtonNamesTheGroupingAndTheFirstColumnKeepsEightyPixels)
{
    QWidget form;
    auto *main = new QToolBar(&form);
    auto *filter = new QToolBar(&form);
    // Uses a tree of its own because this one needs a form and toolbars. It is declared after the
    // form, so an ASSERT that leaves early deletes the tree first, and Qt takes a deleted child
    // out of its parent.
    auto t = std::make_unique<TqvKLTreeProjects>(&form);
    t->EnvProvider = [] { return TKLProjectsEnv{}; };
    t->SetVisibilitymode(klvmAll);
    t->SetToolbar(main);
    t->SetToolbarFilter(filter);
    t->Initialize(0);
    const auto button = [filter](int tag) { return GetToolbuttonByTag(filter, tag); };
    ASSERT_NE(button(pmcprGroupByOpenPopupmenu), nullptr);
    EXPECT_EQ(button(pmcprGroupByOpenPopupmenu)->text(), QStringLiteral("Gruppierung"));
    t->SetGroupBy(klgbprStatus);
    // Asks for less than the floor: of the requested 30 pixels at least 80 must come out.
    t->SetColumnWidth(vtcProjectname, 30);
    t->DisplayStatus();
    // Once a grouping is set, the caption changes from the general word to a short prefix with the
    // grouping's name.
    EXPECT_EQ(button(pmcprGroupByOpenPopupmenu)->text(), QStringLiteral("G:Status"));
    EXPECT_EQ(button(pmcprGroupByOpenPopupmenu)->ImageIndex, 106);
    EXPECT_GE(t->ColumnWidth(vtcProjectname), 80);
    t.release(); // the form owns it
}

TEST_F(ProjectsTreeDisplay, TheRowUnderTheMouseShowsTheHotStartPictureAndTheHand)
{
    PVirtualNode a = add(nullptr, project(ntProject, kSub, kSub, QStringLiteral("Planung")));
    PVirtualNode b = add(nullptr, project(ntProject, kOther, kOther, QStringLiteral("Zaun")));
    // A hidden column has no rectangle, so without this there would be no point for the mouse to
    // aim at.
    tree->SetColumnVisible(vtcActions, true);
    tree->resize(600, 300);
    tree->show();
    const QPoint over = tree->visualRect(tree->IndexOfNode(b, vtcActions)).center();
    QMouseEvent move(QEvent::MouseMove, over, tree->viewport()->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &move);
    EXPECT_EQ(tree->CellImage(b, vtcActions), (TKLProjectsImage{TKLProjectsImageList::Gui, 329}));
    // The row without the mouse keeps the normal picture, so the hot one belongs to a single row
    // and not to the whole column.
    EXPECT_EQ(tree->CellImage(a, vtcActions), (TKLProjectsImage{TKLProjectsImageList::Gui, 14}));
    EXPECT_EQ(tree->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(ProjectsTreeDisplay, FocusingAnotherRowShowsTheStatusAtOnceButNotWhileEventsAreOff)
{
    PVirtualNode a = add(nullptr, project(ntProject, kMain, kMain, QStringLiteral("Abriss")));
    PVirtualNode b = add(nullptr, project(ntProject, kSub, kSub, QStringLiteral("Planung")));
    int shown = 0;
    QObject::connect(tree.get(), &TqvKLCustomTree::OnDisplaystatus, [&shown] { ++shown; });
    tree->SetFocusedNode(a);
    // No events are processed between the focus change and the check, so a status that was queued
    // or put on a timer would still count 0 here.
    EXPECT_EQ(shown, 1);
    tree->SetFocusedNode(b);
    EXPECT_EQ(shown, 2);
    tree->NoEvents = true;
    tree->SetFocusedNode(a);
    // The focus does move back to the first row, but with events off the count stays at 2.
    EXPECT_EQ(shown, 2);
}

} // namespace
} // namespace kl::test::projectstreedisplay
