// The project tree's actions on a test database (the database of
// projects_testdb.h, Anna signed in): the deletion of the selected projects,
// clients and assignments, values set on the selection, the drops of projects
// and users, and the state, archive and order set on the selection: what is
// asked, what is written and what the nodes show afterwards.

#include "projectstreeactions_dbfixture.h"

namespace kl::test {
namespace {

// ---- deleting

TEST_F(ProjectsTreeActionsDb, DeletingWithNothingSelectedAsksNothingAndWritesNothing)
{
    // Both rights are held, so the empty selection is the only thing left that can make
    // DeleteSelected return false. A missing right gives false as well and would hide what is
    // tested.
    KLGrantRightsForTest({r::ProjectDelete, r::DeleteOthers});
    addNode(nullptr, kAlphaBau, ntMainProject);
    EXPECT_FALSE(tree->DeleteSelected(true));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_FALSE(cancelled(kAlphaBau));
}

TEST_F(ProjectsTreeActionsDb, TwoSelectedAreDeletedAfterTheQuestionAndTheNextSiblingIsFocused)
{
    KLGrantRightsForTest({r::ProjectDelete, r::DeleteOthers});
    PVirtualNode alpha = addNode(nullptr, kAlphaBau, ntMainProject);
    // The subproject gets a node but is not selected. The question therefore counts 2 projects,
    // while three are cancelled: the main project, its subproject and O'Neil.
    addNode(alpha, kAlphaCo, ntSubProject);
    PVirtualNode oneil = addNode(nullptr, kONeil, ntProject);
    PVirtualNode beta = addNode(nullptr, kBeta, ntProject);
    select({alpha, oneil});
    // The answer must be in place before the call, because the question is asked inside
    // DeleteSelected.
    notifier->answers = {mrYes};
    EXPECT_TRUE(tree->DeleteSelected(true));
    // A fatal check, since the lines below index the list. With no message the access would be out
    // of range and end the whole test program instead of failing this one test.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 2 Projekte wirklich löschen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projekt löschen"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoDelete"));
    // the main project takes its subproject along
    EXPECT_TRUE(cancelled(kAlphaBau));
    EXPECT_TRUE(cancelled(kAlphaCo));
    EXPECT_TRUE(cancelled(kONeil));
    EXPECT_FALSE(cancelled(kBeta));
    // Four nodes were added and three go: the main project, its child and O'Neil. Beta is what
    // remains.
    EXPECT_EQ(tree->TotalCount(), 1);
    EXPECT_EQ(tree->FocusedNode(), beta);
    EXPECT_TRUE(tree->Selected(beta));
}

TEST_F(ProjectsTreeActionsDb, AnsweringNoOrLackingTheRightToDeleteLeavesTheProjectsAndTheirNodes)
{
    // Each case fails for one reason only. The first holds the right and answers no; the second
    // has a yes waiting, so only the missing right can stop the deletion.
    const struct {
        const char *name;
        bool right;
        int answer;
    } cases[] = {{"answered no", true, mrNo}, {"without Projekt löschen", false, mrYes}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The tree and the notifier live on through both passes. Without clearing, the second pass
        // would add its two nodes to those of the first and the count of 2 below would be 4.
        tree->Model()->clear();
        tree->ClearSelection();
        notifier->messages.clear();
        // KLGrantRightsForTest replaces the rights held before. If it added to them, the second
        // case would still own ProjectDelete from the first pass.
        if (c.right)
            KLGrantRightsForTest({r::ProjectDelete, r::DeleteOthers});
        else
            KLGrantRightsForTest({r::DeleteOthers});
        PVirtualNode alpha = addNode(nullptr, kAlphaBau, ntMainProject);
        PVirtualNode beta = addNode(nullptr, kBeta, ntProject);
        select({alpha, beta});
        notifier->answers = {c.answer};
        EXPECT_FALSE(tree->DeleteSelected(true));
        EXPECT_FALSE(cancelled(kAlphaBau));
        EXPECT_FALSE(cancelled(kBeta));
        EXPECT_EQ(tree->TotalCount(), 2);
    }
    // the command itself is not offered without the right
    PVirtualNode alpha = tree->FindByNr(kAlphaBau);
    // The tree still holds the nodes of the last case, and the rights are still those without
    // ProjectDelete. The command must stop at its rule, before a question is asked, which is why
    // the messages are cleared first.
    select({alpha});
    notifier->messages.clear();
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcprDelete));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

// Two different checks meet here. The command's rule decides once whether the command runs; after
// that each selected project is checked on its own, so a mixed selection is deleted in part.
TEST_F(ProjectsTreeActionsDb, AProjectOfAnotherPersonInChargeStaysWithoutTheRightAndIsNamed)
{
    KLGrantRightsForTest({r::ProjectDelete});
    PVirtualNode alpha = addNode(nullptr, kAlphaBau, ntMainProject);
    PVirtualNode oneil = addNode(nullptr, kONeil, ntProject);
    // the rule of the command looks at the focused node, Anna's own project
    select({alpha, oneil});
    notifier->answers = {mrYes};
    // True although one of the two projects was refused: one deletion is enough for success, and
    // the refusal is told by a message instead of the result.
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprDelete));
    EXPECT_TRUE(cancelled(kAlphaBau));
    EXPECT_FALSE(cancelled(kONeil));
    EXPECT_EQ(tree->FindByNr(kAlphaBau), nullptr);
    EXPECT_NE(tree->FindByNr(kONeil), nullptr);
    // The first message is the question, the second the list of what was left alone, so the order
    // of the two matters for the index below.
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Projekt löschen"));
    // The apostrophe and the braces of the name must arrive in the message unchanged. Lines in
    // these messages are parted by a carriage return alone.
    EXPECT_EQ(notifier->messages[1].text,
              QStringLiteral("Diese Projekte wurden nicht gelöscht:\r\r\"O'Neil {x}\" (Projekt eines anderen "
                             "Verantwortlichen)"));
}

TEST_F(ProjectsTreeActionsDb, OneProjectIsDeletedByItsKeyAfterTheQuestionWithItsName)
{
    KLGrantRightsForTest({r::ProjectDelete});
    // Only Beta gets a node. DeleteByNr looks the key up in the tree first, so a key without a
    // node ends there with false.
    addNode(nullptr, kBeta, ntProject);
    // no node, no question
    EXPECT_FALSE(tree->DeleteByNr(kONeil, true));
    EXPECT_TRUE(notifier->messages.isEmpty());
    notifier->answers = {mrYes};
    EXPECT_TRUE(tree->DeleteByNr(kBeta, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    // A single project is named in the question, where a selection of two is given as a count.
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie das Projekt \"Beta\" wirklich löschen?"));
    EXPECT_TRUE(cancelled(kBeta));
    EXPECT_EQ(tree->FindByNr(kBeta), nullptr);
    // a key that is no key cancels nothing
    EXPECT_FALSE(tree->DeleteByNrInDB(QStringLiteral("x' or '1'='1")));
    // The text passed above contains a quote and a condition that holds for every row. Were it
    // made part of the statement, projects nobody named would be cancelled too; Alpha Bau is such
    // a project and is read back for that reason.
    EXPECT_FALSE(cancelled(kAlphaBau));
}

TEST_F(ProjectsTreeActionsDb, TheMasterMainProjectIsNeverDeleted)
{
    KLGrantRightsForTest({r::ProjectDelete, r::DeleteOthers});
    // This setting makes Alpha Bau the main project of the view. It is spared although both rights
    // are held and the question is answered with yes.
    tree->View.MasterParentProject_Nr = kAlphaBau;
    PVirtualNode alpha = addNode(nullptr, kAlphaBau, ntMainProject);
    PVirtualNode co = addNode(alpha, kAlphaCo, ntSubProject);
    // Parent and child are both selected. The child must be deleted for its own sake, since the
    // parent that would otherwise take it along stays.
    select({alpha, co});
    notifier->answers = {mrYes};
    EXPECT_TRUE(tree->DeleteSelected(true));
    EXPECT_FALSE(cancelled(kAlphaBau));
    EXPECT_TRUE(cancelled(kAlphaCo));
    // The question comes first and the list of refused projects after it, so the last text is the
    // one that gives the reason.
    EXPECT_TRUE(notifier->texts().last().contains(QStringLiteral("\"Alpha Bau\" (das Hauptprojekt der Ansicht)")));
}

TEST_F(ProjectsTreeActionsDb, AUsersAssignmentIsTakenOffTheProjectAndItsNodeStaysShownAsRemoved)
{
    KLGrantRightsForTest({r::AssignUser});
    PVirtualNode alpha = addNode(nullptr, kAlphaBau, ntMainProject);
    // The node's key is that of the assignment, not of the user or the project. The same user can
    // be assigned to several projects, so only this key tells the rows apart.
    PVirtualNode anna = tree->AddNode(alpha, QStringLiteral("{7E000000-0000-4000-8000-000000000001}"));
    // The user row starts as a copy of its project's record and is then turned into a user by its
    // node type and user fields. It thus keeps the project's values, as a row below that project
    // needs them.
    TProjectRec user = *tree->Rec(alpha);
    user.Nodetype = ntUser;
    user.user_nr = kPrAnna;
    user.username = QStringLiteral("Anna Albers");
    user.userproject_nr = QStringLiteral("{7E000000-0000-4000-8000-000000000001}");
    anna->data = user;
    select({anna});
    notifier->answers = {mrYes};
    EXPECT_TRUE(tree->DeleteSelectedUsers(true));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie den Mitarbeiter \"Anna Albers\" wirklich aus dem Projekt entfernen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Mitarbeiter aus Projekt entfernen"));
    // The assignment is not erased: its row can still be read and carries the time of the removal
    // in storniert.
    const auto q = readBack(QStringLiteral("select storniert from userprojects where userproject_nr = :u"),
                                     {{QStringLiteral("u"), user.userproject_nr}});
    EXPECT_EQ(q->Fields(0).AsDateTime().toQDateTime(), localAt(2024, 3, 14, 10, 0));
    // The very same node must still be found under the assignment's key. That is the difference to
    // a deleted project, whose node leaves the tree.
    ASSERT_EQ(tree->FindByUserProjectNr(user.userproject_nr), anna);
    // The node carries the same moment as the database, 14 March 2024 at 10:00, so what is shown
    // agrees with what was written.
    EXPECT_EQ(tree->Rec(anna)->storniertuser.toQDateTime(), localAt(2024, 3, 14, 10, 0));
    // a key that is no key runs no statement
    EXPECT_FALSE(tree->DeleteUserProjectByNrInDB(QStringLiteral("x' or '1'='1")));
}

TEST_F(ProjectsTreeActionsDb, AClientIsDeletedWithItsProjectsAfterTheQuestionAndTheDeleteRight)
{
    // The client row is built by hand with nothing but its type, key and name. Both the node's key
    // and the record's client_nr are set, as the lookup by client and the deletion need the
    // client's key.
    PVirtualNode zeta = tree->AddNode(nullptr, kPrZeta);
    TProjectRec client;
    client.Nodetype = ntClient;
    client.client_nr = kPrZeta;
    client.clientname = QStringLiteral("Zeta GmbH");
    zeta->data = client;
    addNode(zeta, kBeta, ntProject);
    select({zeta});
    // the client's delete right is asked when the client is cancelled, too
    KLGrantRightsForTest({r::ProjectDelete});
    // Called directly, so neither the command's rule nor a question stands in front. A false here,
    // with Beta untouched, shows that the write itself asks for the right.
    EXPECT_FALSE(tree->DeleteClientByNrInDB(kPrZeta));
    EXPECT_FALSE(cancelled(kBeta));
    // ProjectDelete is gone with this call. ClientDelete alone must therefore be enough to cancel
    // the client's project along with the client.
    KLGrantRightsForTest({r::ClientDelete});
    notifier->answers = {mrYes};
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprDeleteClient));
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie den Kunden \"Zeta GmbH\" wirklich löschen?"));
    EXPECT_TRUE(cancelled(kBeta));
    EXPECT_EQ(tree->FindByClientNr(kPrZeta), nullptr);
    // Beta's node was a child of the client's node and goes with it, which leaves the tree empty.
    EXPECT_EQ(tree->TotalCount(), 0);
}

// The commands below write to the database and then change the records of the nodes in memory. The
// nodes are found by the project's key, so a project shown more than once stays the same in all
// its rows.
TEST_F(ProjectsTreeActionsDb, AValueSetOnTheSelectionReachesEveryNodeOfTheProjectWithoutARead)
{
    KLGrantRightsForTest({r::ProjectEdit});
    int footers = 0;
    tree->OnAfterRecalcGroupSum = [&footers] { ++footers; };
    // the main project shows twice, as when grouped by user
    PVirtualNode first = addNode(nullptr, kAlphaBau, ntMainProject);
    PVirtualNode second = addNode(nullptr, kAlphaBau, ntMainProject);
    PVirtualNode beta = addNode(nullptr, kBeta, ntProject);
    // Only the first of the two Alpha Bau nodes is selected. The checks look at the second one,
    // which can have the new value only if it was spread by key.
    select({first, beta});
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetPriority, QString(), QStringLiteral("4")));
    // The value arrives as text. "4" becomes klpriLower in the record and the integer 4 in the
    // column read back below.
    EXPECT_EQ(tree->Rec(second)->priority, klpriLower);
    EXPECT_EQ(tree->Rec(beta)->priority, klpriLower);
    const auto q = readBack(QStringLiteral("select priority from projects where project_nr = :p"),
                                     {{QStringLiteral("p"), kAlphaBau}});
    EXPECT_EQ(q->Fields(0).AsInteger(), 4);
    // the flat rate asked for: a main project takes it as its main-project rate too, and the sums follow
    notifier->amounts = {125000};
    // The amount that counts is the 125000 waiting in the notifier, not the "0" passed as data, as
    // the two checks on the flat rate show.
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetFlatrate, QString(), QStringLiteral("0")));
    EXPECT_EQ(tree->Rec(second)->FlatratePrice.value, 125000);
    EXPECT_EQ(tree->Rec(second)->FlatratePriceMP.value, 125000);
    // Beta is an ordinary project, so its main-project rate stays at 0 while Alpha Bau's takes the
    // amount.
    EXPECT_EQ(tree->Rec(beta)->FlatratePriceMP.value, 0);
    // One recalculation for both commands together, although three nodes were changed: the sums
    // are not worked out again node by node.
    EXPECT_EQ(footers, 1);
    // a value that is no key sets nothing
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcprSetProjecttype, QString(), QStringLiteral("kein Typ")));
    // the progress is told to the other lists, this one (the sender) has it already
    KLGrantRightsForTest({r::ProjectEdit, r::ProgressChange});
    QList<QPair<QString, const TKLItemChangedReceiver *>> told;
    // The receiver writes to a local list it holds by reference, so it must be unregistered before
    // the test returns. That is done straight after the command.
    KLSetOnItemChanged([&told](TKLItemType kind, const TKLItemChangedReceiver *sender, const QString &,
                               const QString &key, TKLItemChangedState &) {
        // Other kinds of items may be announced as well; they are left out so that the count below
        // is about projects only.
        if (kind == klitProject)
            told.append({key.toUpper(), sender});
    });
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetProgress, QString(), QStringLiteral("40")));
    KLClearOnItemChanged();
    EXPECT_EQ(tree->Rec(second)->progress, 40);
    // Three nodes show the two projects, but each project is told once. The keys come in the order
    // of the selection.
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0].first, kAlphaBau);
    EXPECT_EQ(told[1].first, kBeta);
    // The sender is passed along so that a list can recognise its own message and skip it.
    EXPECT_EQ(told[0].second, tree.get());
}

TEST_F(ProjectsTreeActionsDb, NewEditAndPrintWithoutTheirDialogsAreCancelledAndTheEventsHandleThem)
{
    KLGrantRightsForTest({r::ProjectNew, r::ProjectView, r::PrintList});
    PVirtualNode alpha = addNode(nullptr, kAlphaBau, ntMainProject);
    select({alpha});
    QString key;
    EXPECT_FALSE(tree->ExecuteActionNew(key));
    // An empty key means the focused project, as the check with the dialog hook further down
    // proves.
    EXPECT_FALSE(tree->ExecuteActionEdit(QString()));
    EXPECT_FALSE(tree->ExecuteActionPrint(kAlphaBau, QString()));
    // the project dialog opens for the focused project
    QString opened;
    // The hook hands back what was set before. It must be put back before the test ends, because
    // the function set here writes to a local string.
    const auto previous = KLProjectsDialogHook().set([&opened](QWidget *, QString &project_nr, const QString &) {
        opened = project_nr;
        // False stands for a dialog that was cancelled. ExecuteActionEdit passes that on, so the
        // call returns false although the dialog was reached.
        return false;
    });
    EXPECT_FALSE(tree->ExecuteActionEdit(QString()));
    EXPECT_EQ(opened, kAlphaBau);
    KLProjectsDialogHook().set(previous);
    // the event of new hands back the key of the project it made
    tree->OnActionNewClicked = [](QObject *, QString &guid_nr, bool &handled) {
        guid_nr = kBeta;
        // Setting handled is what turns the result into true. Without a project dialog the same
        // call returned false at the start of the test.
        handled = true;
    };
    EXPECT_TRUE(tree->ExecuteActionNew(key));
    EXPECT_EQ(key, kBeta);
    // without the right to create projects the event is not asked
    KLGrantRightsForTest({r::ProjectView});
    // The key still holds Beta's from the call before. It has to be emptied, or the last check
    // could not tell an old key from a new one.
    key.clear();
    EXPECT_FALSE(tree->ExecuteActionNew(key));
    EXPECT_TRUE(key.isEmpty());
}

// ---- drops

TEST_F(ProjectsTreeDropDb, ASubprojectDroppedOnEmptySpaceBecomesAMainProject)
{
    KLGrantRightsForTest({r::ProjectEdit});
    // The inner addNode makes the main project and hands its node on as the parent, so the
    // subproject starts one level down.
    PVirtualNode co = addNode(addNode(nullptr, kAlphaBau, ntMainProject), kAlphaCo, ntSubProject);
    select({co});
    QMimeData data;
    projectsDragged(data);
    // A null target stands for the empty space below the rows. A row is passed as its record
    // instead.
    ASSERT_TRUE(tree->DropAccepted(tree.get(), data, nullptr));
    EXPECT_TRUE(tree->Drop(tree.get(), data, nullptr, Qt::NoModifier));
    // A main project is stored as its own parent. The subproject has become one when its parent
    // key equals its own key.
    EXPECT_EQ(parentOf(kAlphaCo), kAlphaCo);
    // the list was read again: the moved project is selected
    ASSERT_NE(tree->FindByNr(kAlphaCo), nullptr);
    // Reading the list again builds new nodes, so the node kept in co may no longer be used here.
    // The project is looked up by its key.
    EXPECT_EQ(tree->FocusedNode(), tree->FindByNr(kAlphaCo));
    // without "Projekt bearbeiten" nothing is taken
    KLGrantRightsForTest({r::ProjectView});
    const TProjectRec main = *tree->Rec(tree->FindByNr(kAlphaBau));
    EXPECT_FALSE(tree->DropAccepted(tree.get(), data, nullptr));
    // Shift decides for moving without a question, so the false cannot come from a cancelled
    // question. Both DropAccepted and Drop ask for the right themselves.
    EXPECT_FALSE(tree->Drop(tree.get(), data, &main, Qt::ShiftModifier));
}

TEST_F(ProjectsTreeDropDb, AProjectDroppedWithCtrlIsCopiedUnderTheRowAndCancelLeavesEverything)
{
    KLGrantRightsForTest({r::ProjectEdit});
    PVirtualNode alpha = addNode(nullptr, kAlphaBau, ntMainProject);
    PVirtualNode oneil = addNode(nullptr, kONeil, ntProject);
    select({oneil});
    QMimeData data;
    projectsDragged(data);
    // neither key held: the question, cancelled
    EXPECT_FALSE(tree->Drop(tree.get(), data, tree->Rec(alpha), Qt::NoModifier));
    // No answer was prepared, and that counts as cancelling. The question must have come up
    // nevertheless, since no key decided between moving and copying.
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projekt verschieben/kopieren"));
    EXPECT_EQ(notifier->messages[0].buttonCaptions,
              (QStringList{QStringLiteral("Verschieben"), QStringLiteral("Kopieren"), QStringLiteral("Abbrechen")}));
    EXPECT_EQ(parentOf(kONeil), kONeil);
    // the copy keeps its client, so it is named a copy
    EXPECT_TRUE(tree->Drop(tree.get(), data, tree->Rec(alpha), Qt::ControlModifier));
    // The statement looks for the new name under the new parent and leaves out cancelled rows. A
    // count of 1 shows that the copy was made, and made once.
    const auto q = readBack(QStringLiteral("select count(*) from projects where parent_project_nr = :p and "
                                                    "projectname = :n and storniert is null"),
                                     {{QStringLiteral("p"), kAlphaBau}, {QStringLiteral("n"), QStringLiteral("O'Neil {x} - Kopie")}});
    EXPECT_EQ(q->Fields(0).AsInteger(), 1) << notifier->texts().join(u'|').toStdString();
    // The original is still its own parent, which tells the copy from a move.
    EXPECT_EQ(parentOf(kONeil), kONeil);
}

TEST_F(ProjectsTreeDropDb, UsersDroppedOnAProjectAreAssignedOnlyToATeamProject)
{
    KLGrantRightsForTest({r::AssignUser});
    PVirtualNode oneil = addNode(nullptr, kONeil, ntProject);
    const TKLProjectTreeLook look = tree->Look();
    // The drop is called without the tree here. The project is not a team project yet, so the
    // users are refused before anything is written.
    EXPECT_FALSE(KLProjectTreeDropUsers(nullptr, *tree->Rec(oneil), {kTreeActionsOther}, look));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Dieses Projekt ist kein Teamprojekt!"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zuweisung nicht möglich."));
    // Only the record of the node is changed, the database is not. The drop below succeeds, so the
    // check for a team project goes by the record handed in as the target.
    tree->MutableRec(oneil)->teamproject = true;
    // the selected user rows of a user list, dropped on the project's row
    TqvKLCustomTree users;
    users.setSelectionMode(QAbstractItemView::ExtendedSelection);
    users.AddColumn(QStringLiteral("Name"), 120, 10, -1, true);
    PVirtualNode otto = users.AddNode(nullptr, kTreeActionsOther);
    TUserRec user;
    user.nodetype = ntuUser;
    user.user_nr = kTreeActionsOther;
    otto->data = user;
    users.SetSelected(otto, true);
    ASSERT_EQ(users.SelectedCount(), 1);
    // This stays empty. Dropped users are taken from the selection of the source tree, not from
    // the dragged data, as projects are.
    QMimeData data;
    // Users need a project to be assigned to, so the empty space takes none, while it does take a
    // project.
    EXPECT_FALSE(tree->DropAccepted(&users, data, nullptr));
    ASSERT_TRUE(tree->DropAccepted(&users, data, tree->Rec(oneil)));
    EXPECT_TRUE(tree->Drop(&users, data, tree->Rec(oneil), Qt::NoModifier));
    const auto q = readBack(QStringLiteral("select count(*) from userprojects where project_nr = :p and "
                                                    "user_nr = :u and storniert is null"),
                                     {{QStringLiteral("p"), kONeil}, {QStringLiteral("u"), kTreeActionsOther}});
    EXPECT_EQ(q->Fields(0).AsInteger(), 1);
}

// ---- state and archive

TEST_F(ProjectsTreeStateDb, EachSelectedProjectIsAskedItsRuleWhenTheStateIsStored)
{
    // without "Projekt bearbeiten" the state right alone changes nothing
    KLGrantRightsForTest({r::StateChange});
    // Both nodes stay selected for the rest of the test; the second attempt works on the same two.
    select({co, drei});
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcprSetProjectState, QString(), QStringLiteral("1")));
    EXPECT_EQ(stateOf(kAlphaCo), 0);
    EXPECT_EQ(stateOf(kTreeActionsAlphaDrei), 0);
    ASSERT_EQ(notifier->messages.size(), 1);
    // One message covers the whole selection. It ends with the names of both projects, one to a
    // line.
    EXPECT_TRUE(notifier->messages[0].text.endsWith(QStringLiteral("\"Alpha Co Teil\"\r\"Alpha Drei\"")));
    // with both rights an archived project of the selection keeps its state, the other takes it
    KLGrantRightsForTest({r::ProjectEdit, r::StateChange});
    // The archive date is set in the node's record only. The state is still refused for this
    // project, so the rule looks at the record and not at the database.
    tree->MutableRec(drei)->archived = TDateTime::fromQDateTime(localAt(2024, 2, 1));
    notifier->messages.clear();
    // True because one of the two took the state.
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetProjectState, QString(), QStringLiteral("1")));
    EXPECT_EQ(stateOf(kAlphaCo), 1);
    EXPECT_EQ(stateOf(kTreeActionsAlphaDrei), 0);
}

TEST_F(ProjectsTreeStateDb, UnarchivingTwoSelectedAsksWithTheirCountAndTakesThemOutOfTheArchive)
{
    KLGrantRightsForTest({r::ProjectEdit, r::Archive});
    exec(QStringLiteral("update projects set archived = ? where project_nr = ? or project_nr = ?"),
         {localAt(2024, 2, 1), kAlphaCo, kTreeActionsAlphaDrei});
    // The nodes get the same date as the rows just written. Nothing is read again in this test, so
    // the records would otherwise show projects that are not archived.
    tree->MutableRec(co)->archived = TDateTime::fromQDateTime(localAt(2024, 2, 1));
    tree->MutableRec(drei)->archived = TDateTime::fromQDateTime(localAt(2024, 2, 1));
    select({co, drei});
    notifier->answers = {mrYes};
    // Empty data stands for taking the projects out of the archive, which the caption of the
    // question confirms.
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetArchived, QString(), QString()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie wirklich die Archivierung der 2 ausgewählten Projekte aufheben?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Archivierung aufheben"));
    const auto q = readBack(QStringLiteral("select count(*) from projects where archived is not null and "
                                                    "(project_nr = :a or project_nr = :b)"),
                                     {{QStringLiteral("a"), kAlphaCo}, {QStringLiteral("b"), kTreeActionsAlphaDrei}});
    EXPECT_EQ(q->Fields(0).AsInteger(), 0);
    // Not archived is zero days in the record and null in the column; both have to be reached.
    EXPECT_EQ(tree->Rec(co)->archived.days(), 0.0);
    // without the right to archive nothing is asked
    KLGrantRightsForTest({r::ProjectEdit});
    notifier->messages.clear();
    // The rule ends the command before the question. An empty message list proves that, where the
    // false alone could also be a refused question.
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcprSetArchived, QString(), QStringLiteral("45000")));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ProjectsTreeStateDb, ASubprojectMovedDownChangesPlacesWithItsNextSiblingInTheNodes)
{
    KLGrantRightsForTest({r::ProjectEdit});
    exec(QStringLiteral("update projects set subprojectorder = 2 where project_nr = ?"), {kAlphaCo});
    exec(QStringLiteral("update projects set subprojectorder = 3 where project_nr = ?"), {kTreeActionsAlphaDrei});
    // The order is set in the rows and in the records alike, 2 for the first and 3 for the second,
    // so that both sides start from the same places.
    tree->MutableRec(co)->subprojectorder = 2;
    tree->MutableRec(drei)->subprojectorder = 3;
    select({co});
    // The two siblings swap their numbers: 2 becomes 3 and 3 becomes 2. The others below the same
    // parent need no new number for that.
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprMoveDown));
    EXPECT_EQ(tree->Rec(co)->subprojectorder, 3);
    EXPECT_EQ(tree->Rec(drei)->subprojectorder, 2);
    const auto q = readBack(QStringLiteral("select subprojectorder from projects where project_nr = :p"),
                                     {{QStringLiteral("p"), kAlphaCo}});
    EXPECT_EQ(q->Fields(0).AsInteger(), 3);
}

} // namespace
} // namespace kl::test
