// The project tree's deletion of the selected projects, the state and archive
// set on the selection and the export of the projects read, on every test
// server (the database of projects_testdb.h, Anna signed in): what is asked,
// what is written, what the nodes show afterwards and which projects the
// file holds.

#include "../projectrules/projects_testdb.h"
#include "../../trees/export/exporttestkit.h"

#include "kl_testrights.h"
#include "fileutil.h"
#include "kl_exportoptions.h"
#include "projectstree.h"
#include "projectstreeactions.h"
#include "projecttreedrops.h"

#include <QMimeData>
#include <QTemporaryDir>

namespace kl::test {
namespace {

namespace r = projecttreerights;

// Key of Otto, the second user that SetUp inserts. The tests need a person in charge other than
// Anna to tell apart the right to delete projects and the right to delete those of others.
const QString kOther = QStringLiteral("{76000000-0000-4000-8000-00000000000B}");
// The row for this key is inserted by ProjectsTreeStateDb::SetUp. addNode reads the row of its
// key, so in the other fixtures the key would need a row first.
const QString kAlphaDrei = prProject(8);

// The nodes are mostly placed by hand with addNode instead of being read, so a test decides which
// rows the tree shows and how they nest. The node's record and the database row are two separate
// copies. After a command the tests check both, the row through cancelled, stateOf or a query and
// the record through Rec.
class ProjectsTreeActionsDb : public ProjectsDbTest {
protected:
    void SetUp() override
    {
        ProjectsDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, not this one.
        // Without this check the statements below would run against a database that was not set
        // up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Anna is in charge of her projects, Otto of "O'Neil {x}"
        exec(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, "
                            "accessmode, securitylevel) values (?, 'OTTO', 'Otto', 'Ohm', 1, 0, 0, 1)"),
             {kOther});
        // The order matters: first every project goes to Anna, then the one exception to Otto. The
        // other way round, the statement without a condition would take Otto's project away again.
        exec(QStringLiteral("update projects set user_nr = ?"), {kPrAnna});
        exec(QStringLiteral("update projects set user_nr = ? where project_nr = ?"), {kOther, kONeil});
        tree = std::make_unique<TqvKLTreeProjects>();
        tree->SessionProvider = [this] { return anna(); };
        tree->EnvProvider = [] { return TKLProjectsEnv{}; };
        // the list reads without a master; its settings are read before a test changes them
        tree->SetDisplayDataWithoutMaster(true);
        tree->SetVisibilitymode(klvmAll);
        tree->Initialize(0);
    }

    void TearDown() override
    {
        // The tree goes first, because its session provider calls back into the fixture and the
        // base TearDown comes last. reset does nothing when SetUp returned early and no tree was
        // made. The rights and the project time switch are set through free functions and not held
        // in the fixture, so they are put back here for the next test.
        tree.reset();
        KLClearUserRights();
        KLSetProjecttimeAvailable(false);
        ProjectsDbTest::TearDown();
    }

    // A node of the project as the list shows it, read from its row.
    PVirtualNode addNode(PVirtualNode parent, const QString &project_nr, TProjectNodeType type)
    {
        // Just the six columns of the query and the node type are filled, and the other fields
        // keep their defaults. A test that depends on archived, subprojectorder, teamproject or a
        // user field has to set it itself with MutableRec, and also in the row if the command
        // reads it there.
        TProjectRec rec;
        rec.Nodetype = type;
        const auto q = KLDBOpenSQLParams(QStringLiteral("select project_nr, parent_project_nr, client_nr, projectname, "
                                                        "user_nr, state from projects where project_nr = :p"),
                                         {{QStringLiteral("p"), project_nr}}, false, main);
        // The expectation records a failure but does not stop, so a missing row still yields a
        // node. Insert the project before calling addNode for it.
        EXPECT_FALSE(q->Eof()) << project_nr.toStdString();
        rec.project_nr = q->Fields(0).AsString();
        rec.parent_project_nr = q->Fields(1).AsString();
        rec.client_nr = q->Fields(2).AsString();
        rec.projectname = q->Fields(3).AsString();
        rec.incharge_nr = q->Fields(4).AsString();
        rec.projectstate = quint8(q->Fields(5).AsInteger());
        PVirtualNode node = tree->AddNode(parent, project_nr);
        node->data = rec;
        return node;
    }

    // Replaces the whole selection and focuses the first node given. The order of the arguments
    // therefore counts, since the rule of a command may look at the focused node alone. The list
    // must not be empty, because its first element is read without a check.
    void select(std::initializer_list<PVirtualNode> nodes)
    {
        tree->ClearSelection();
        for (PVirtualNode node : nodes)
            tree->SetSelected(node, true);
        tree->SetFocusedNode(*nodes.begin());
    }

    // Deleting a project keeps its row and fills the column storniert. Null means the project is
    // live, any other value that it was cancelled.
    bool cancelled(const QString &project_nr)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select storniert from projects where project_nr = :p"),
                                         {{QStringLiteral("p"), project_nr}}, false, main);
        return !q->Fields(0).IsNull();
    }

    int stateOf(const QString &project_nr)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select state from projects where project_nr = :p"),
                                         {{QStringLiteral("p"), project_nr}}, false, main);
        return q->Fields(0).AsInteger();
    }

    // A null date becomes an invalid QDate, which equals no real date, so a comparison with an
    // expected day fails for a project that was never finished. The time of day is dropped: 13.03.
    // 16:00 gives 13.03.
    QDate finishedOf(const QString &project_nr)
    {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select datefinished from projects where project_nr = :p"),
                                         {{QStringLiteral("p"), project_nr}}, false, main);
        return q->Fields(0).IsNull() ? QDate() : q->Fields(0).AsDateTime().toQDateTime().date();
    }

    QStringList captionsOfMessages() const
    {
        QStringList captions;
        for (const TNotification &m : notifier->messages)
            captions << m.caption;
        return captions;
    }

    // Made in SetUp and released in TearDown. It stays empty when the base SetUp skips or fails.
    // The nodes belong to the tree, so the node pointers of a test are valid only while the tree
    // keeps those nodes.
    std::unique_ptr<TqvKLTreeProjects> tree;
};

// ---- deleting

TEST_F(ProjectsTreeActionsDb, DeletingWithNothingSelectedAsksNothingAndWritesNothing)
{
    // Both rights are granted so that the empty selection is the one reason left for the refusal.
    // The node added below is neither selected nor focused.
    KLGrantRightsForTest({r::ProjectDelete, r::DeleteOthers});
    addNode(nullptr, kAlphaBau, ntMainProject);
    EXPECT_FALSE(tree->DeleteSelected(true));
    EXPECT_TRUE(notifier->messages.isEmpty());
    EXPECT_FALSE(cancelled(kAlphaBau));
}

TEST_F(ProjectsTreeActionsDb, TwoSelectedAreDeletedAfterTheQuestionAndTheNextSiblingIsFocused)
{
    // The right for the projects of others is needed as well, because O'Neil {x} belongs to Otto
    // and would otherwise stay behind.
    KLGrantRightsForTest({r::ProjectDelete, r::DeleteOthers});
    PVirtualNode alpha = addNode(nullptr, kAlphaBau, ntMainProject);
    addNode(alpha, kAlphaCo, ntSubProject);
    PVirtualNode oneil = addNode(nullptr, kONeil, ntProject);
    PVirtualNode beta = addNode(nullptr, kBeta, ntProject);
    select({alpha, oneil});
    // Answers are queued before the call and taken by the question when it comes up. The question
    // counts the selected nodes, 2 here, although three rows are cancelled because the subproject
    // of Alpha Bau goes along unmentioned.
    notifier->answers = {mrYes};
    EXPECT_TRUE(tree->DeleteSelected(true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 2 Projekte wirklich löschen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projekt löschen"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoDelete"));
    // the main project takes its subproject along
    EXPECT_TRUE(cancelled(kAlphaBau));
    EXPECT_TRUE(cancelled(kAlphaCo));
    EXPECT_TRUE(cancelled(kONeil));
    EXPECT_FALSE(cancelled(kBeta));
    // Four nodes were added; Alpha Bau, its subproject and O'Neil {x} are gone, which leaves Beta.
    // The focus lands on Beta as the next sibling of the last deleted node, so the list is not
    // left without a current row.
    EXPECT_EQ(tree->TotalCount(), 1);
    EXPECT_EQ(tree->FocusedNode(), beta);
    EXPECT_TRUE(tree->Selected(beta));
}

TEST_F(ProjectsTreeActionsDb, AnsweringNoOrLackingTheRightToDeleteLeavesTheProjectsAndTheirNodes)
{
    // Each case has one reason to refuse. The first holds the right and answers no, the second
    // would answer yes but lacks the right, so a failure names the check that broke.
    const struct {
        const char *name;
        bool right;
        int answer;
    } cases[] = {{"answered no", true, mrNo}, {"without Projekt löschen", false, mrYes}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run on the same tree, so nodes, selection and messages of the first are
        // dropped. Otherwise the count of 2 below would include the old nodes. The rows need no
        // reset, because neither case may change them.
        tree->Model()->clear();
        tree->ClearSelection();
        notifier->messages.clear();
        // A grant replaces the earlier one instead of adding to it. The second case relies on
        // this: after the first case granted both rights, granting one alone takes the right to
        // delete away again.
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
    // The last case left both nodes in place and no right to delete, so the command is tried
    // without a new grant. No message may appear, not even the question, because the command is
    // refused before it starts.
    select({alpha});
    notifier->messages.clear();
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcprDelete));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ProjectsTreeActionsDb, AProjectOfAnotherPersonInChargeStaysWithoutTheRightAndIsNamed)
{
    // The right to delete is granted without the one for projects of others, so the two selected
    // projects differ only in their person in charge: Alpha Bau is Anna's, O'Neil {x} is Otto's.
    KLGrantRightsForTest({r::ProjectDelete});
    PVirtualNode alpha = addNode(nullptr, kAlphaBau, ntMainProject);
    PVirtualNode oneil = addNode(nullptr, kONeil, ntProject);
    // the rule of the command looks at the focused node, Anna's own project
    select({alpha, oneil});
    notifier->answers = {mrYes};
    // The command reports success as soon as a project was deleted, even though another was
    // refused. The refusal comes afterwards in a second message, so the caller must not read true
    // as everything deleted.
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprDelete));
    EXPECT_TRUE(cancelled(kAlphaBau));
    EXPECT_FALSE(cancelled(kONeil));
    EXPECT_EQ(tree->FindByNr(kAlphaBau), nullptr);
    EXPECT_NE(tree->FindByNr(kONeil), nullptr);
    ASSERT_EQ(notifier->messages.size(), 2);
    EXPECT_EQ(notifier->messages[1].caption, QStringLiteral("Projekt löschen"));
    EXPECT_EQ(notifier->messages[1].text,
              QStringLiteral("Diese Projekte wurden nicht gelöscht:\r\r\"O'Neil {x}\" (Projekt eines anderen "
                             "Verantwortlichen)"));
}

TEST_F(ProjectsTreeActionsDb, OneProjectIsDeletedByItsKeyAfterTheQuestionWithItsName)
{
    // Beta is in Anna's charge, so the plain right to delete is enough here.
    KLGrantRightsForTest({r::ProjectDelete});
    addNode(nullptr, kBeta, ntProject);
    // no node, no question
    EXPECT_FALSE(tree->DeleteByNr(kONeil, true));
    EXPECT_TRUE(notifier->messages.isEmpty());
    notifier->answers = {mrYes};
    EXPECT_TRUE(tree->DeleteByNr(kBeta, true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie das Projekt \"Beta\" wirklich löschen?"));
    EXPECT_TRUE(cancelled(kBeta));
    EXPECT_EQ(tree->FindByNr(kBeta), nullptr);
    // a key that is no key cancels nothing
    EXPECT_FALSE(tree->DeleteByNrInDB(QStringLiteral("x' or '1'='1")));
    // The quotes in the text would make a condition true for every row if it were joined into the
    // statement. Alpha Bau was not touched before, so it shows that no such statement ran.
    EXPECT_FALSE(cancelled(kAlphaBau));
}

TEST_F(ProjectsTreeActionsDb, TheMasterMainProjectIsNeverDeleted)
{
    KLGrantRightsForTest({r::ProjectDelete, r::DeleteOthers});
    // The view now shows the subprojects of Alpha Bau, which makes this project its master. Both
    // deletion rights are granted, so the refusal can come from this setting alone.
    tree->View.MasterParentProject_Nr = kAlphaBau;
    PVirtualNode alpha = addNode(nullptr, kAlphaBau, ntMainProject);
    PVirtualNode co = addNode(alpha, kAlphaCo, ntSubProject);
    select({alpha, co});
    notifier->answers = {mrYes};
    // True, because the subproject was selected itself and is cancelled on its own account,
    // although its main project stays. The last message then names the main project with the
    // reason in brackets.
    EXPECT_TRUE(tree->DeleteSelected(true));
    EXPECT_FALSE(cancelled(kAlphaBau));
    EXPECT_TRUE(cancelled(kAlphaCo));
    EXPECT_TRUE(notifier->texts().last().contains(QStringLiteral("\"Alpha Bau\" (das Hauptprojekt der Ansicht)")));
}

TEST_F(ProjectsTreeActionsDb, AUsersAssignmentIsTakenOffTheProjectAndItsNodeStaysShownAsRemoved)
{
    KLGrantRightsForTest({r::AssignUser});
    PVirtualNode alpha = addNode(nullptr, kAlphaBau, ntMainProject);
    // The node of an assignment is keyed by the assignment and not by the user, since the same
    // person can be assigned to several projects. The key must match the row queried below.
    PVirtualNode anna = tree->AddNode(alpha, QStringLiteral("{7E000000-0000-4000-8000-000000000001}"));
    // A user's node carries the fields of its project as well, so the record starts as a copy of
    // the parent's and is then turned into a user row. The node type must be changed, or the node
    // would still count as the main project.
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
    const auto q = KLDBOpenSQLParams(QStringLiteral("select storniert from userprojects where userproject_nr = :u"),
                                     {{QStringLiteral("u"), user.userproject_nr}}, false, main);
    // The assignment is kept and stamped with a cancel time, and the node's record receives the
    // same moment. The comparison with 14.03.2024 10:00 covers both sides, so row and list cannot
    // drift apart unnoticed.
    EXPECT_EQ(q->Fields(0).AsDateTime().toQDateTime(), localAt(2024, 3, 14, 10, 0));
    ASSERT_EQ(tree->FindByUserProjectNr(user.userproject_nr), anna);
    EXPECT_EQ(tree->Rec(anna)->storniertuser.toQDateTime(), localAt(2024, 3, 14, 10, 0));
    // a key that is no key runs no statement
    EXPECT_FALSE(tree->DeleteUserProjectByNrInDB(QStringLiteral("x' or '1'='1")));
}

TEST_F(ProjectsTreeActionsDb, AClientIsDeletedWithItsProjectsAfterTheQuestionAndTheDeleteRight)
{
    // The client's node is keyed by the client and has no project row, so addNode cannot build it
    // and the record is filled by hand. Beta is placed below it, as in a list grouped by client.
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
    // The right to delete projects does not stand in for the right to delete clients. The function
    // checks this itself, so calling it without the menu command does not get around the rule, and
    // the client's project stays live.
    EXPECT_FALSE(tree->DeleteClientByNrInDB(kPrZeta));
    EXPECT_FALSE(cancelled(kBeta));
    // This grant holds the client's delete right alone. Beta is cancelled nevertheless, because
    // the projects follow their client and are not asked for a right of their own.
    KLGrantRightsForTest({r::ClientDelete});
    notifier->answers = {mrYes};
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprDeleteClient));
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie den Kunden \"Zeta GmbH\" wirklich löschen?"));
    EXPECT_TRUE(cancelled(kBeta));
    EXPECT_EQ(tree->FindByClientNr(kPrZeta), nullptr);
    EXPECT_EQ(tree->TotalCount(), 0);
}

TEST_F(ProjectsTreeActionsDb, AValueSetOnTheSelectionReachesEveryNodeOfTheProjectWithoutARead)
{
    KLGrantRightsForTest({r::ProjectEdit});
    // Counts how often the group sums are worked out again. The counter is read once at the end of
    // the amount check and must be 1 by then: the priority leaves the sums alone, and the amount
    // causes one run for the whole selection, not one for each node.
    int footers = 0;
    tree->OnAfterRecalcGroupSum = [&footers] { ++footers; };
    // the main project shows twice, as when grouped by user
    PVirtualNode first = addNode(nullptr, kAlphaBau, ntMainProject);
    PVirtualNode second = addNode(nullptr, kAlphaBau, ntMainProject);
    PVirtualNode beta = addNode(nullptr, kBeta, ntProject);
    // The second node of Alpha Bau is left out of the selection on purpose. It can take the new
    // values only if the command looks for further nodes of the same project after writing the
    // row.
    select({first, beta});
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetPriority, QString(), QStringLiteral("4")));
    EXPECT_EQ(tree->Rec(second)->priority, klpriLower);
    EXPECT_EQ(tree->Rec(beta)->priority, klpriLower);
    const auto q = KLDBOpenSQLParams(QStringLiteral("select priority from projects where project_nr = :p"),
                                     {{QStringLiteral("p"), kAlphaBau}}, false, main);
    EXPECT_EQ(q->Fields(0).AsInteger(), 4);
    // the flat rate asked for: a main project takes it as its main-project rate too, and the sums follow
    notifier->amounts = {125000};
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetFlatrate, QString(), QStringLiteral("0")));
    EXPECT_EQ(tree->Rec(second)->FlatratePrice.value, 125000);
    EXPECT_EQ(tree->Rec(second)->FlatratePriceMP.value, 125000);
    // Beta was added as a plain project, not as a main project, so it takes the amount as its flat
    // rate while its main-project rate stays 0.
    EXPECT_EQ(tree->Rec(beta)->FlatratePriceMP.value, 0);
    EXPECT_EQ(footers, 1);
    // a value that is no key sets nothing
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcprSetProjecttype, QString(), QStringLiteral("kein Typ")));
    // the progress is told to the other lists, this one (the sender) has it already
    KLGrantRightsForTest({r::ProjectEdit, r::ProgressChange});
    // Keeps the key and the sender of each notice. The keys are put in upper case because the
    // constants they are compared with are written that way.
    QList<QPair<QString, const TKLItemChangedReceiver *>> told;
    KLSetOnItemChanged([&told](TKLItemType kind, const TKLItemChangedReceiver *sender, const QString &,
                               const QString &key, TKLItemChangedState &) {
        if (kind == klitProject)
            told.append({key.toUpper(), sender});
    });
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetProgress, QString(), QStringLiteral("40")));
    // The callback is set for the whole program and holds a reference to a local list. It is
    // removed right after the command and before the ASSERT below, which could leave the test
    // early and would leave the callback pointing at a list that no longer exists.
    KLClearOnItemChanged();
    EXPECT_EQ(tree->Rec(second)->progress, 40);
    // Two notices for the two projects, although three nodes show them. The sender is passed along
    // so that the list that made the change can recognise its own notice.
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0].first, kAlphaBau);
    EXPECT_EQ(told[1].first, kBeta);
    EXPECT_EQ(told[0].second, tree.get());
}

TEST_F(ProjectsTreeActionsDb, NewEditAndPrintWithoutTheirDialogsAreCancelledAndTheEventsHandleThem)
{
    KLGrantRightsForTest({r::ProjectNew, r::ProjectView, r::PrintList});
    PVirtualNode alpha = addNode(nullptr, kAlphaBau, ntMainProject);
    select({alpha});
    QString key;
    EXPECT_FALSE(tree->ExecuteActionNew(key));
    EXPECT_FALSE(tree->ExecuteActionEdit(QString()));
    EXPECT_FALSE(tree->ExecuteActionPrint(kAlphaBau, QString()));
    // the project dialog opens for the focused project
    QString opened;
    // The dialog hook is shared by the whole program, so the earlier one is kept and put back
    // below. The hook returns false as a cancelled dialog does, which is why the edit still fails
    // although the dialog was reached.
    const auto previous = KLProjectsDialogHook().set([&opened](QWidget *, QString &project_nr, const QString &) {
        opened = project_nr;
        return false;
    });
    EXPECT_FALSE(tree->ExecuteActionEdit(QString()));
    // The edit was called with an empty key, and the hook received the key of Alpha Bau: an empty
    // key stands for the focused project.
    EXPECT_EQ(opened, kAlphaBau);
    KLProjectsDialogHook().set(previous);
    // the event of new hands back the key of the project it made
    tree->OnActionNewClicked = [](QObject *, QString &guid_nr, bool &handled) {
        guid_nr = kBeta;
        handled = true;
    };
    EXPECT_TRUE(tree->ExecuteActionNew(key));
    EXPECT_EQ(key, kBeta);
    // without the right to create projects the event is not asked
    KLGrantRightsForTest({r::ProjectView});
    key.clear();
    // The handler from above is still installed and would set a key and report success. That the
    // key stays empty shows that the right is checked before the event is raised.
    EXPECT_FALSE(tree->ExecuteActionNew(key));
    EXPECT_TRUE(key.isEmpty());
}

// ---- drops

class ProjectsTreeDropDb : public ProjectsTreeActionsDb {
protected:
    // The data of projects dragged from a project tree.
    static void projectsDragged(QMimeData &data)
    {
        // The format marks the data as projects. The bytes name none, so the drop has to take its
        // projects from the selection of the tree that sends them; a test must call select before
        // Drop.
        data.setData(QString::fromLatin1(KLProjectsMimeType), QByteArray("keys"));
    }

    QString parentOf(const QString &project_nr)
    {
        // Returned in upper case to match the constants. A main project is stored as its own
        // parent, so for one the result equals the key passed in and not an empty text.
        const auto q = KLDBOpenSQLParams(QStringLiteral("select parent_project_nr from projects where project_nr = :p"),
                                         {{QStringLiteral("p"), project_nr}}, false, main);
        return q->Fields(0).AsString().toUpper();
    }
};

TEST_F(ProjectsTreeDropDb, ASubprojectDroppedOnEmptySpaceBecomesAMainProject)
{
    KLGrantRightsForTest({r::ProjectEdit});
    PVirtualNode co = addNode(addNode(nullptr, kAlphaBau, ntMainProject), kAlphaCo, ntSubProject);
    select({co});
    QMimeData data;
    projectsDragged(data);
    // A null target record means the empty space below the rows. For dragged projects that is a
    // valid target, for dragged users it is not.
    ASSERT_TRUE(tree->DropAccepted(tree.get(), data, nullptr));
    EXPECT_TRUE(tree->Drop(tree.get(), data, nullptr, Qt::NoModifier));
    EXPECT_EQ(parentOf(kAlphaCo), kAlphaCo);
    // the list was read again: the moved project is selected
    ASSERT_NE(tree->FindByNr(kAlphaCo), nullptr);
    // After the new read the node is looked up again by its key. The pointer co from before the
    // drop must not be used any more, since reading the list builds its nodes anew.
    EXPECT_EQ(tree->FocusedNode(), tree->FindByNr(kAlphaCo));
    // without "Projekt bearbeiten" nothing is taken
    KLGrantRightsForTest({r::ProjectView});
    // A copy of the record, not a pointer into the tree, so the target of the second drop does not
    // depend on the node.
    const TProjectRec main = *tree->Rec(tree->FindByNr(kAlphaBau));
    EXPECT_FALSE(tree->DropAccepted(tree.get(), data, nullptr));
    // Drop is called although DropAccepted said no, and with a key held that leaves out the
    // question. It must check the right itself, because nothing forces a caller to ask
    // DropAccepted first.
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
    // No answer was queued, so the question ends as cancelled. The project must still be its own
    // parent afterwards, which shows that nothing was written before the question.
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projekt verschieben/kopieren"));
    EXPECT_EQ(notifier->messages[0].buttonCaptions,
              (QStringList{QStringLiteral("Verschieben"), QStringLiteral("Kopieren"), QStringLiteral("Abbrechen")}));
    EXPECT_EQ(parentOf(kONeil), kONeil);
    // the copy keeps its client, so it is named a copy
    EXPECT_TRUE(tree->Drop(tree.get(), data, tree->Rec(alpha), Qt::ControlModifier));
    // Looks for a live row with the new name below Alpha Bau. The original is checked separately:
    // it keeps its parent, since a copy must not move the source.
    const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from projects where parent_project_nr = :p and "
                                                    "projectname = :n and storniert is null"),
                                     {{QStringLiteral("p"), kAlphaBau}, {QStringLiteral("n"), QStringLiteral("O'Neil {x} - Kopie")}},
                                     false, main);
    EXPECT_EQ(q->Fields(0).AsInteger(), 1) << notifier->texts().join(u'|').toStdString();
    EXPECT_EQ(parentOf(kONeil), kONeil);
}

TEST_F(ProjectsTreeDropDb, UsersDroppedOnAProjectAreAssignedOnlyToATeamProject)
{
    KLGrantRightsForTest({r::AssignUser});
    PVirtualNode oneil = addNode(nullptr, kONeil, ntProject);
    const TKLProjectTreeLook look = tree->Look();
    // addNode leaves teamproject at its default, so the assignment is refused with a notice.
    EXPECT_FALSE(KLProjectTreeDropUsers(nullptr, *tree->Rec(oneil), {kOther}, look));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Dieses Projekt ist kein Teamprojekt!"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zuweisung nicht möglich."));
    // Changed in the node's record and not in the database. The drop that follows succeeds, so the
    // decision rests on the record handed over and not on the stored project.
    tree->MutableRec(oneil)->teamproject = true;
    // the selected user rows of a user list, dropped on the project's row
    TqvKLCustomTree users;
    // The users come from the selection of the sending list, so it must allow selecting rows, and
    // Otto has to be selected before the drop. The mime data stays empty here; the sender decides
    // what is dropped.
    users.setSelectionMode(QAbstractItemView::ExtendedSelection);
    users.AddColumn(QStringLiteral("Name"), 120, 10, -1, true);
    PVirtualNode otto = users.AddNode(nullptr, kOther);
    TUserRec user;
    user.nodetype = ntuUser;
    user.user_nr = kOther;
    otto->data = user;
    users.SetSelected(otto, true);
    ASSERT_EQ(users.SelectedCount(), 1);
    QMimeData data;
    EXPECT_FALSE(tree->DropAccepted(&users, data, nullptr));
    ASSERT_TRUE(tree->DropAccepted(&users, data, tree->Rec(oneil)));
    EXPECT_TRUE(tree->Drop(&users, data, tree->Rec(oneil), Qt::NoModifier));
    const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from userprojects where project_nr = :p and "
                                                    "user_nr = :u and storniert is null"),
                                     {{QStringLiteral("p"), kONeil}, {QStringLiteral("u"), kOther}}, false, main);
    EXPECT_EQ(q->Fields(0).AsInteger(), 1);
}

// ---- state and archive

class ProjectsTreeStateDb : public ProjectsTreeActionsDb {
protected:
    void SetUp() override
    {
        ProjectsTreeActionsDb::SetUp();
        // The same check as in the base fixture, and needed again: when that one returned early
        // there is no tree, and the addNode calls below would use a null pointer.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The row must exist before addNode reads it further down. Alpha Co Teil is then set to
        // state 0, so both subprojects start from the same state and a change to 3 or 1 can be
        // told from the initial value.
        addProject(kAlphaDrei, kAlphaBau, kPrBau, QStringLiteral("Alpha Drei"), 0, 3, kPrTypeA, 0, 60, 2);
        exec(QStringLiteral("update projects set state = 0 where project_nr = ?"), {kAlphaCo});
        // Alpha Bau's entry ends on 12.03. 10:00; the subprojects' last live entries on 13.03. and 11.03.,
        // a later cancelled entry of Alpha Co Teil counts for nothing
        const QString entry = QStringLiteral(
            "insert into times (times_nr, user_nr, project_nr, itemdate, fromtime, tilltime, minutesneeded, "
            "minutespause, comment, state, manualentry, lastchange, storniert) values (?, ?, ?, ?, ?, ?, 60, 0, 'x', "
            "0, 0, :utcnow, ?)");
        // A default QVariant is bound as null, so the entries given it have no cancel time and
        // count as live.
        const QVariant live;
        exec(entry, {QStringLiteral("{7C000000-0000-4000-8000-000000000002}"), kPrAnna, kAlphaCo, localAt(2024, 3, 13),
                     localAt(2024, 3, 13, 15, 0), localAt(2024, 3, 13, 16, 0), live});
        // The cancelled entry ends on 14.03. at 09:00, later than the live one on 13.03. at 16:00.
        // If it were counted, Alpha Co Teil would finish a day too late and the test of the
        // closing date would show it.
        exec(entry, {QStringLiteral("{7C000000-0000-4000-8000-000000000003}"), kPrAnna, kAlphaCo, localAt(2024, 3, 14),
                     localAt(2024, 3, 14, 8, 0), localAt(2024, 3, 14, 9, 0), localAt(2024, 3, 14, 9, 30)});
        exec(entry, {QStringLiteral("{7C000000-0000-4000-8000-000000000004}"), kPrAnna, kAlphaDrei,
                     localAt(2024, 3, 11), localAt(2024, 3, 11, 8, 0), localAt(2024, 3, 11, 9, 0), live});
        alpha = addNode(nullptr, kAlphaBau, ntMainProject);
        co = addNode(alpha, kAlphaCo, ntSubProject);
        drei = addNode(alpha, kAlphaDrei, ntSubProject);
    }

    // The nodes of Alpha Bau and its two subprojects, owned by the tree. Their records were read
    // once in SetUp; a test that updates a row afterwards has to change the record too.
    PVirtualNode alpha = nullptr, co = nullptr, drei = nullptr;
};

TEST_F(ProjectsTreeStateDb, ClosingAMainProjectAnsweredYesClosesItsLiveSubprojectsWithTheirLastEntriesEnd)
{
    KLGrantRightsForTest({r::ProjectEdit, r::StateChange});
    select({alpha});
    notifier->answers = {mrYes};
    // The value is the new state as text. Only the main project is selected, so the subprojects
    // can be reached through the answer to the question alone.
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetProjectState, QString(), QStringLiteral("3")));
    ASSERT_FALSE(notifier->messages.isEmpty());
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Projektstatus setzen"));
    EXPECT_TRUE(notifier->messages[0].text.startsWith(
        QStringLiteral("Wollen Sie den Projektstatus der Unterprojekte ebenfalls auf\r\n\r\n\"")));
    for (const QString &p : {kAlphaBau, kAlphaCo, kAlphaDrei})
        EXPECT_EQ(stateOf(p), 3) << p.toStdString();
    // Each project takes the end of its own last live entry, not a common date and not today's.
    // Alpha Bau ends with its entry of 12.03., although a subproject was worked on until 13.03.
    EXPECT_EQ(finishedOf(kAlphaBau), QDate(2024, 3, 12));
    EXPECT_EQ(finishedOf(kAlphaCo), QDate(2024, 3, 13));
    EXPECT_EQ(finishedOf(kAlphaDrei), QDate(2024, 3, 11));
    // the nodes show it without a read
    EXPECT_EQ(tree->Rec(co)->projectstate, 3);
    // The record keeps the full moment, 11.03. at 09:00, where finishedOf compares just the day of
    // the row.
    EXPECT_EQ(tree->Rec(drei)->DateFinished.toQDateTime(), localAt(2024, 3, 11, 9, 0));
}

TEST_F(ProjectsTreeStateDb, ClosingAMainProjectAnsweredNoClosesOnlyTheMainProject)
{
    KLGrantRightsForTest({r::ProjectEdit, r::StateChange});
    select({alpha});
    // No refers to the subprojects and does not cancel the command: the main project is closed all
    // the same and the call returns true.
    notifier->answers = {mrNo};
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetProjectState, QString(), QStringLiteral("3")));
    EXPECT_EQ(stateOf(kAlphaBau), 3);
    EXPECT_EQ(stateOf(kAlphaCo), 0);
    EXPECT_EQ(stateOf(kAlphaDrei), 0);
    EXPECT_EQ(tree->Rec(alpha)->projectstate, 3);
    EXPECT_EQ(tree->Rec(co)->projectstate, 0);
}

TEST_F(ProjectsTreeStateDb, EachSelectedProjectIsAskedItsRuleWhenTheStateIsStored)
{
    // without "Projekt bearbeiten" the state right alone changes nothing
    KLGrantRightsForTest({r::StateChange});
    select({co, drei});
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcprSetProjectState, QString(), QStringLiteral("1")));
    EXPECT_EQ(stateOf(kAlphaCo), 0);
    EXPECT_EQ(stateOf(kAlphaDrei), 0);
    // Subprojects have no subprojects to ask about, so the single message is the notice. It lists
    // both names, because each project was refused for itself.
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.endsWith(QStringLiteral("\"Alpha Co Teil\"\r\"Alpha Drei\"")));
    // with both rights an archived project of the selection keeps its state, the other takes it
    KLGrantRightsForTest({r::ProjectEdit, r::StateChange});
    // The archive date is put into the record while the row stays unarchived. The project is
    // refused nonetheless, so the rule is judged by what the node holds.
    tree->MutableRec(drei)->archived = TDateTime::fromQDateTime(localAt(2024, 2, 1));
    notifier->messages.clear();
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetProjectState, QString(), QStringLiteral("1")));
    EXPECT_EQ(stateOf(kAlphaCo), 1);
    EXPECT_EQ(stateOf(kAlphaDrei), 0);
}

TEST_F(ProjectsTreeStateDb, UnarchivingTwoSelectedAsksWithTheirCountAndTakesThemOutOfTheArchive)
{
    KLGrantRightsForTest({r::ProjectEdit, r::Archive});
    // Row and record are both archived, because addNode does not read that column. With the row
    // alone the nodes would still look unarchived to the command.
    exec(QStringLiteral("update projects set archived = ? where project_nr = ? or project_nr = ?"),
         {localAt(2024, 2, 1), kAlphaCo, kAlphaDrei});
    tree->MutableRec(co)->archived = TDateTime::fromQDateTime(localAt(2024, 2, 1));
    tree->MutableRec(drei)->archived = TDateTime::fromQDateTime(localAt(2024, 2, 1));
    select({co, drei});
    notifier->answers = {mrYes};
    // An empty value lifts the archiving, while the call at the end of this test passes a number
    // to archive. The question names the 2 selected projects instead of a single title.
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetArchived, QString(), QString()));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Wollen Sie wirklich die Archivierung der 2 ausgewählten Projekte aufheben?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Archivierung aufheben"));
    const auto q = KLDBOpenSQLParams(QStringLiteral("select count(*) from projects where archived is not null and "
                                                    "(project_nr = :a or project_nr = :b)"),
                                     {{QStringLiteral("a"), kAlphaCo}, {QStringLiteral("b"), kAlphaDrei}}, false, main);
    EXPECT_EQ(q->Fields(0).AsInteger(), 0);
    // Zero days is how the record says not archived, the counterpart of the null in the row.
    EXPECT_EQ(tree->Rec(co)->archived.days(), 0.0);
    // without the right to archive nothing is asked
    KLGrantRightsForTest({r::ProjectEdit});
    notifier->messages.clear();
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcprSetArchived, QString(), QStringLiteral("45000")));
    EXPECT_TRUE(notifier->messages.isEmpty());
}

TEST_F(ProjectsTreeStateDb, ASubprojectMovedDownChangesPlacesWithItsNextSiblingInTheNodes)
{
    KLGrantRightsForTest({r::ProjectEdit});
    // The places go into the rows and into the records, since the command swaps values that the
    // nodes hold and then stores them. Moving down exchanges 2 and 3: Alpha Co Teil gets 3, Alpha
    // Drei gets 2.
    exec(QStringLiteral("update projects set subprojectorder = 2 where project_nr = ?"), {kAlphaCo});
    exec(QStringLiteral("update projects set subprojectorder = 3 where project_nr = ?"), {kAlphaDrei});
    tree->MutableRec(co)->subprojectorder = 2;
    tree->MutableRec(drei)->subprojectorder = 3;
    select({co});
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprMoveDown));
    EXPECT_EQ(tree->Rec(co)->subprojectorder, 3);
    EXPECT_EQ(tree->Rec(drei)->subprojectorder, 2);
    const auto q = KLDBOpenSQLParams(QStringLiteral("select subprojectorder from projects where project_nr = :p"),
                                     {{QStringLiteral("p"), kAlphaCo}}, false, main);
    EXPECT_EQ(q->Fields(0).AsInteger(), 3);
}

TEST_F(ProjectsTreeStateDb, AUserFieldIsAskedWithTheFocusedNodesTextAndStored)
{
    KLGrantRightsForTest({r::ProjectEdit});
    // The old text is set in the record alone and not in the row. That the input box starts with
    // it shows that the text comes from the focused node, without a query.
    tree->MutableRec(co)->userdef3 = QStringLiteral("Alt");
    select({co});
    notifier->textEntries = {QStringLiteral("Neu")};
    // The value selects the field: 3 means userdef3 in the record and userdefined3 in the table.
    // The new text itself comes from the queued entry.
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprSetUserdef, QString(), QStringLiteral("3")));
    EXPECT_EQ(notifier->startTexts, QStringList{QStringLiteral("Alt")});
    const auto q = KLDBOpenSQLParams(QStringLiteral("select userdefined3 from projects where project_nr = :p"),
                                     {{QStringLiteral("p"), kAlphaCo}}, false, main);
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("Neu"));
}

// ---- the export

class ProjectsTreeExportDb : public ProjectsTreeActionsDb {
protected:
    // The workbook's column of the caption, below its header, as texts (an empty cell as "").
    static QStringList column(const QJsonObject &book, const QString &caption)
    {
        const QJsonObject cells = book.value(QStringLiteral("cells")).toObject();
        QString letter;
        int rows = 0;
        // The cells are keyed by names such as A1. A name of two characters ending in 1 is a
        // header cell, so the search covers columns A to Z. The same pass finds the last row: B12
        // gives 12, while a name like AB7 gives 0 and does not count.
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            const QString name = it.key();
            if (name.size() == 2 && name.endsWith(u'1') && it.value().toObject().value("value").toString() == caption)
                letter = name.left(1);
            rows = std::max(rows, name.mid(1).toInt());
        }
        QStringList values;
        // An unknown caption gives an empty list, which differs from the column of a known caption
        // whose cells are empty.
        if (letter.isEmpty())
            return values;
        // A cell missing from the workbook becomes an empty text instead of being left out.
        // Columns of the same book therefore have the same length, and an index found in one can
        // be used in another.
        for (int row = 2; row <= rows; ++row)
            values << cells.value(letter + QString::number(row)).toObject().value("value").toString();
        return values;
    }

    // The Excel export with the project name and key columns only.
    QJsonObject exportExcel()
    {
        // Takes the place of the options dialog; returning true means it was confirmed. The
        // function captures the fixture and is stored in the tree, which TearDown releases while
        // the fixture still exists.
        tree->ExportOptionsOpener = [this](TKLExportOptions &options) {
            // The contact column is shown as well, for the test that reads the contact names.
            // Whatever else the options offer is hidden, so the header cells stay within the
            // single letters that column can find.
            for (auto &[name, field] : options.Columns)
                field->Visible = name == QLatin1String("PROJECTNAME") || name == QLatin1String("PROJECT_NR")
                                 || name == QLatin1String("CONTACTNAME");
            options.exportguids = true;
            // A footer would add a row below the projects, and column would return it as one more
            // value.
            options.showfooter = false;
            options.exportpath = dir.path() + u'/';
            return true;
        };
        QString fileName;
        EXPECT_TRUE(tree->ExportToFile(exExcel, fileName, false));
        return readXlsx(fileName);
    }

    // Removed with its files when the fixture is destroyed, so exported files have to be read
    // within the test.
    QTemporaryDir dir;
};

TEST_F(ProjectsTreeExportDb, TheCsvAndXmlExportsHoldTheProjectsRead)
{
    // One priority is let through, which leaves Alpha Bau in and keeps Beta and O'Neil {x} out.
    // The exports must follow this filter and not write the whole table.
    tree->View.FilterPriority.include(klpriHighest);
    ASSERT_TRUE(tree->Read());
    // One name for each export, taken in the order of the calls, so the CSV export has to stay
    // before the XML export.
    notifier->fileNames = {dir.filePath(QStringLiteral("projekte.csv")), dir.filePath(QStringLiteral("projekte.xml"))};
    QString csv;
    ASSERT_TRUE(tree->ExportToFile(exCSV, csv, false));
    const QString csvText = QString::fromUtf8(fileBytes(csv));
    EXPECT_TRUE(csvText.contains(QStringLiteral("\"Alpha Bau\""))) << csvText.toStdString();
    EXPECT_FALSE(csvText.contains(QStringLiteral("Beta")));
    QString xml;
    ASSERT_TRUE(tree->ExportToFile(exXML, xml, false));
    // Decoded as Latin-1, unlike the CSV text. The names looked for are plain ASCII, which reads
    // the same in both encodings.
    const QString xmlText = QString::fromLatin1(fileBytes(xml));
    EXPECT_TRUE(xmlText.contains(QStringLiteral("Alpha Bau")));
    EXPECT_FALSE(xmlText.contains(QStringLiteral("O'Neil")));
}

TEST_F(ProjectsTreeExportDb, TheExportCommandWritesTheWorkbookAndOpensIt)
{
    QStringList opened;
    // the program launcher records, and is put back however the test ends
    struct Launcher {
        // Declared after the list of opened files and therefore destroyed before it, so the
        // recording launcher cannot outlive the list it writes to, even if an ASSERT ends the test
        // early.
        TShellLauncher previous;
        ~Launcher() { SetShellLauncher(previous); }
    } launcher{SetShellLauncher([&opened](const QString &, const QStringList &arguments, const QString &) {
        opened << arguments;
        return true;
    })};
    ASSERT_TRUE(tree->Read());
    addNode(nullptr, kAlphaBau, ntMainProject);
    addNode(nullptr, kBeta, ntProject);
    tree->ExportOptionsOpener = [this](TKLExportOptions &options) {
        options.exportpath = dir.path() + u'/';
        return true;
    };
    EXPECT_TRUE(tree->ExecutePopupmenuCommand(pmcprExportToExcel));
    EXPECT_EQ(opened, QStringList{dir.filePath(QStringLiteral("Projekte.xlsx"))});
    // the options dialog cancelled: nothing is written or opened
    tree->ExportOptionsOpener = [](TKLExportOptions &) { return false; };
    EXPECT_FALSE(tree->ExecutePopupmenuCommand(pmcprExportToExcel));
    // The count is still 1 from the first export; the cancelled one added no file.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(ProjectsTreeExportDb, NothingIsExportedBeforeTheFirstRead)
{
    QString fileName;
    EXPECT_FALSE(tree->ExportToFile(exExcel, fileName, false));
    EXPECT_TRUE(fileName.isEmpty());
}

TEST_F(ProjectsTreeExportDb, TheExcelExportOfAGroupedFilteredTreeHoldsExactlyTheProjectsReadInClientAndNameOrder)
{
    tree->View.GroupBy = klgbprPriority;
    tree->View.FilterPriority.include(klpriASAP);
    tree->View.FilterPriority.include(klpriHighest);
    tree->View.FilterPriority.include(klpriNormal);
    ASSERT_TRUE(tree->Read());
    // read grouped by priority: O'Neil (0) first
    const QStringList read = keysOf(tree->StatementFilter(), anna());
    // Pins the order of the read, which starts with O'Neil {x}. The workbook is expected in
    // another order, so the checks below cannot pass by merely repeating the order of the list.
    ASSERT_EQ(read, (QStringList{kONeil, kAlphaBau, kAlphaCo}));
    const QJsonObject book = exportExcel();
    EXPECT_EQ(column(book, QStringLiteral("Projekt")),
              (QStringList{QStringLiteral("Alpha Bau"), QStringLiteral("Alpha Co Teil"), QStringLiteral("O'Neil {x}")}));
    QStringList keys = column(book, QStringLiteral("project_nr"));
    for (QString &k : keys)
        k = k.toUpper();
    // The keys are compared besides the names, so each row is tied to its project. Sorting by
    // client and name puts both Alpha projects before O'Neil {x}, whatever their priority.
    EXPECT_EQ(keys, (QStringList{kAlphaBau, kAlphaCo, kONeil}));
}

TEST_F(ProjectsTreeExportDb, FifteenHundredProjectsAreExportedAndNoneIsLostForWantOfAPersonOrContact)
{
    // Without the right to see contacts the contact name checked at the end could not be expected
    // in the workbook.
    KLGrantRightsForTest({KLRightContactsView});
    const QString contact = QStringLiteral("{7F000000-0000-4000-8000-000000000001}");
    exec(QStringLiteral("insert into contacts (contact_nr, client_nr, contacttype, firstname, name) values (?, ?, 4, "
                        "'Eva', 'Ernst')"),
         {contact, kPrBau});
    QList<QVariantList> rows;
    // The same key is given as project and as parent, which makes each row a main project. The
    // number is padded with zeros: 37 gives a key ending in 000000000037 and the name Serie 0037,
    // so the keys stay valid and distinct.
    for (int n = 0; n < 1500; ++n)
        rows << QVariantList{QStringLiteral("{7A000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')),
                             QStringLiteral("{7A000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0')), kPrZeta,
                             QStringLiteral("Serie %1").arg(n, 4, 10, QLatin1Char('0')), kPrTypeB};
    // The statement does not name user_nr, so these projects have no person in charge from the
    // start. A join that insists on a person would lose all 1500, not just Beta.
    ASSERT_TRUE(KLDBExecSQLRepeated(
        QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, state, priority, "
                       "projecttype_nr, minutesneeded, minutesestimated, subprojectorder, accountmode, timeaccount, "
                       "securitylevel, lastchange) values (?, ?, ?, ?, 0, 3, ?, 0, 0, 0, 2, 1, 0, :utcnow)"),
        rows, true, nullptr, main));
    // no person in charge and no contact; a contact key that names no row; a contact that is there
    exec(QStringLiteral("update projects set user_nr = null, maincontact_nr = null where project_nr = ?"), {kBeta});
    // This key matches no contact. The project must still be listed, with an empty contact, just
    // like one whose key is null.
    exec(QStringLiteral("update projects set maincontact_nr = ? where project_nr = ?"),
         {QStringLiteral("{7F000000-0000-4000-8000-0000000000FF}"), kAlphaCo});
    exec(QStringLiteral("update projects set maincontact_nr = ? where project_nr = ?"), {contact, kAlphaBau});
    tree->SetColumnVisible(vtcContactname, true);
    ASSERT_TRUE(tree->Read());
    // the list itself reads them all, contacts or none
    TKLProjectsSession session = anna();
    // Set on a copy of the session, so that the statement run for the comparison includes the
    // contacts as the tree's own read does.
    session.viewContacts = true;
    // 1500 inserted here and 4 that the database had before. The workbook must reach the same
    // 1504, so neither a limit on the rows nor a missing person or contact may drop one.
    EXPECT_EQ(keysOf(tree->StatementFilter(), session).size(), 1504);
    const QJsonObject book = exportExcel();
    const QStringList names = column(book, QStringLiteral("Projekt"));
    EXPECT_EQ(names.size(), 1504);
    EXPECT_TRUE(names.contains(QStringLiteral("Beta")));
    EXPECT_TRUE(names.contains(QStringLiteral("Alpha Co Teil")));
    EXPECT_TRUE(names.contains(QStringLiteral("Serie 1499")));
    const QStringList contacts = column(book, QStringLiteral("Ansprechpartner"));
    // The row is found by the project name and its index is used in the contact column. This works
    // because column fills gaps with empty texts; if the name were missing, value would return an
    // empty text and the comparison would fail.
    EXPECT_EQ(contacts.value(names.indexOf(QStringLiteral("Alpha Bau"))), QStringLiteral("Eva Ernst"));
}

} // namespace
} // namespace kl::test
