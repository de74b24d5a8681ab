// The project picker dialog on SQLite, over the database of
// projects_testdb.h: with time accounts only a project that is none can be
// focused but not chosen (neither "&Ok", Enter nor a double click), restoring
// lists the deleted projects only, newest deletion first, the count line, a
// preset client without the client filter option keeps the list to that
// client, the opener's condition narrows the list, "Neu" asks for the project
// dialog and the choice comes back through the opener.

#include "../projectrules/projects_testdb.h"

#include "kl_pickclient.h"
#include "kl_pickerdialogrules.h"
#include "kl_pickuser.h"
#include "kl_toolbarvisibility.h"
#include "kl_treecellshown.h"
#include "kl_wizardheader.h"
#include "klitemchanged.h"
#include "kluserparams.h"
#include "projectpicker.h"
#include "projectstree.h"
#include "qvmeminifile.h"
#include "sysconfiguration.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace kl::test {
namespace {

// Opens the project picker on rows of a test database, acts on it as a user would and checks what
// it lists, stores and hands back. The fixture first stores a state filter that lets every state
// through, because the dialog starts from the stored filters; a test that wants another filter
// stores it before the dialog is opened. open() sets the providers, presets the arguments and then
// prepares the dialog, after which listed() and nodeOf() read its tree and focus(), pressEnter()
// and doubleClick() act on it. Changes to the rows also have to come before open().
class ProjectPickerDb : public ProjectsDbTest {
protected:
    void SetUp() override
    {
        ProjectsDbTest::SetUp();
        // A skip or fatal failure in the base returns from the base's SetUp alone, so it is asked
        // for here before the settings are written.
        if (IsSkipped() || HasFatalFailure())
            return;
        // every state, unless a test chooses one
        KLWriteProjectPickerSettings({QString(), klpsFilterAll, false});
    }
    void TearDown() override
    {
        // A callback set by a test may hold references to locals of that test, which are gone by
        // now, so it is removed before the base tears down.
        KLClearOnItemChanged();
        ProjectsDbTest::TearDown();
    }

    // A multi-user installation with the clients module, a user who may see
    // clients and create projects.
    static TKLProjectPickerFacts facts(const TKLProjectPickerArgs &args)
    {
        TKLProjectPickerFacts f;
        f.options = args.displayOptions;
        f.user_nr = args.user_nr;
        f.client_nr = args.client_nr;
        f.currentUser_nr = kPrAnna;
        f.multiUser = true;
        f.clientsModule = true;
        f.mayShowClients = true;
        f.mayCreateProjects = true;
        return f;
    }

    // A dialog for Anna, preset and read as the opener does it.
    std::unique_ptr<TFrmQVKLPickerProject> open(const TKLProjectPickerArgs &args)
    {
        auto d = std::make_unique<TFrmQVKLPickerProject>(nullptr);
        d->vtvProjects->SessionProvider = [this] { return anna(); };
        d->vtvProjects->EnvProvider = [] { return TKLProjectsEnv{}; };
        // The lambda holds its own copy of the arguments, so a test may pass a temporary to open()
        // or change its args afterwards for a second dialog.
        d->FactsProvider = [args] { return facts(args); };
        d->Preset(args);
        d->tbVisibility->SetVisibilityMode(klvmAll);
        // Comes last because the tests look at the rows straight after open(): providers, preset
        // and visibility have to be in place by then.
        d->Prepare();
        return d;
    }

    // The projects listed, in the order of the tree.
    static QStringList listed(const TFrmQVKLPickerProject &d)
    {
        // Nodes without a record and records that are not projects are left out. The keys are put
        // in upper case, so that the case in which the database returns them does not matter in a
        // comparison.
        QStringList keys;
        for (PVirtualNode n = d.vtvProjects->GetFirst(); n; n = d.vtvProjects->GetNext(n))
            if (const TProjectRec *rec = d.vtvProjects->Rec(n); rec && KLProjectsNodeFactsOf(*rec).isProject())
                keys << rec->project_nr.toUpper();
        return keys;
    }

    // Walks the tree from its first node and returns nullptr if the project is not listed, so
    // callers assert the result before using it. Only the row's key is put in upper case:
    // project_nr has to be passed in upper case or nothing is found.
    static PVirtualNode nodeOf(const TFrmQVKLPickerProject &d, const QString &project_nr)
    {
        for (PVirtualNode n = d.vtvProjects->GetFirst(); n; n = d.vtvProjects->GetNext(n))
            if (const TProjectRec *rec = d.vtvProjects->Rec(n);
                rec && KLProjectsNodeFactsOf(*rec).isProject() && rec->project_nr.toUpper() == project_nr)
                return n;
        return nullptr;
    }

    // Leaves the node as both the focused and the one selected node. Its parents are expanded
    // first, so that it does not stay inside a collapsed branch, and the old selection is cleared
    // so that it does not add to the new one. The node must not be null.
    static void focus(TFrmQVKLPickerProject &d, PVirtualNode node)
    {
        d.vtvProjects->ExpandParents(node);
        d.vtvProjects->ClearSelection();
        d.vtvProjects->SetFocusedNode(node);
        d.vtvProjects->SetSelected(node, true);
    }

    // The key goes to the tree, not to the dialog or its button. sendEvent delivers it before
    // returning, so the caller can check the dialog's result at once.
    static void pressEnter(TFrmQVKLPickerProject &d)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(d.vtvProjects, &press);
    }

    // Needs a dialog that is already sized and shown, because the point clicked is the centre of
    // the row's rectangle on screen. If there is no such rectangle the assertion leaves this
    // helper only; the test itself goes on with its next line.
    static void doubleClick(TFrmQVKLPickerProject &d, PVirtualNode node)
    {
        const QRect rect = d.vtvProjects->visualRect(d.vtvProjects->IndexOfNode(node));
        ASSERT_TRUE(rect.isValid());
        const QPointF at = rect.center();
        QMouseEvent click(QEvent::MouseButtonDblClick, at, d.vtvProjects->viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // An item view takes mouse events on its viewport, and visualRect is in the viewport's
        // coordinates too, so the point needs no conversion.
        QApplication::sendEvent(d.vtvProjects->viewport(), &click);
    }

    // Declared before the scope object that points to it: members are destroyed in reverse order,
    // so the store is still there when the scope ends.
    TqvMemIniFile store;
    ScopedKLUserParams scoped{&store};
};

TEST_F(ProjectPickerDb, WithTimeAccountsOnlyAProjectThatIsNoneIsFocusedButNeitherOkEnterNorADoubleClickChoosesIt)
{
    // Beta stays in the list without the flag, which is why the refusal has to be tested on a
    // focused row and not by its absence.
    exec(QStringLiteral("update projects set timeaccount = 0 where project_nr = ?"), {kBeta});
    TKLProjectPickerArgs args;
    args.displayOptions = {dopFilterByClient, dopAllowTimeAccountsOnly};
    const auto d = open(args);
    d->resize(600, 500);
    d->show();
    PVirtualNode beta = nodeOf(*d, kBeta);
    ASSERT_NE(beta, nullptr);
    focus(*d, beta);
    EXPECT_EQ(d->vtvProjects->TreeState().focused.project_nr.toUpper(), kBeta);
    EXPECT_FALSE(d->btnOk->isEnabled());
    // click() does nothing on a disabled button. Enter and the double click reach the tree
    // instead, so the disabled button does not prove that they are refused as well.
    d->btnOk->click();
    pressEnter(*d);
    doubleClick(*d, beta);
    // Rejected is also the result of a dialog nobody has closed yet, so the visibility below is
    // what tells a refused choice from a dialog that was closed.
    EXPECT_EQ(d->result(), int(QDialog::Rejected));
    EXPECT_TRUE(d->isVisible());

    // a time account is chosen by Enter
    PVirtualNode bau = nodeOf(*d, kAlphaBau);
    ASSERT_NE(bau, nullptr);
    focus(*d, bau);
    EXPECT_TRUE(d->btnOk->isEnabled());
    pressEnter(*d);
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
    // Starts empty, so the project number checked below can only come from the dialog.
    TKLProjectPickerArgs result;
    d->TakeResult(result);
    EXPECT_EQ(result.project_nr.toUpper(), kAlphaBau);
}

TEST_F(ProjectPickerDb, ADoubleClickChoosesATimeAccount)
{
    TKLProjectPickerArgs args;
    args.displayOptions = {dopAllowTimeAccountsOnly};
    const auto d = open(args);
    d->resize(600, 500);
    d->show();
    PVirtualNode bau = nodeOf(*d, kAlphaBau);
    ASSERT_NE(bau, nullptr);
    // The double click is sent without the mouse press that would normally select the row, so the
    // row is focused and selected here.
    focus(*d, bau);
    doubleClick(*d, bau);
    EXPECT_EQ(d->result(), int(QDialog::Accepted));
}

TEST_F(ProjectPickerDb, RestoringListsTheDeletedProjectsOnlyNewestDeletionFirstAndOffersNoNew)
{
    // Beta is deleted on 10 March 2024 and expected first, so the deletion that kGeloescht already
    // has in the test database must be the older one.
    exec(QStringLiteral("update projects set storniert = ?, storniertvon_nr = ? where project_nr = ?"),
         {localAt(2024, 3, 10), kPrAnna, kBeta});
    TKLProjectPickerArgs args;
    args.displayOptions = {dopShowStornierteProjectsOnly};
    const auto d = open(args);
    EXPECT_EQ(listed(*d), (QStringList{kBeta, kGeloescht}));
    EXPECT_EQ(d->vtvProjects->TreeGUID(), QStringLiteral("{B1047F5A-FC7B-433F-9C67-D14679E2251A}"));
    EXPECT_EQ(d->vtvProjects->SortColumn(), int(vtcStorniert));
    EXPECT_EQ(d->vtvProjects->SortDirection(), Qt::DescendingOrder);
    EXPECT_FALSE(d->Controls().newAllowed);
    // The dialog has not been shown yet, so isVisible() would be false for every button.
    // isHidden() is true only for one that was hidden itself.
    EXPECT_TRUE(d->btnNew->isHidden());
    EXPECT_EQ(d->dialogheader->Titel(), QStringLiteral("Gelöschtes Projekt wiederherstellen"));
    // Its two more columns fit the window: none is cut at the right.
    d->show();
    // Lets pending layout and resize events run, so that the widths compared next are the final
    // ones.
    QCoreApplication::processEvents();
    EXPECT_LE(d->vtvProjects->header()->length(), d->vtvProjects->viewport()->width());
}

// Restoring lists the deleted projects of every state, whatever state filter
// the picker stored (which it keeps as it is), and shows who deleted them in
// full, however long the name: read with the rows or from the program's user
// names.
TEST_F(ProjectPickerDb, RestoringListsEveryDeletedProjectAndWhoDeletedItInFull)
{
    const QString longName = QStringLiteral("{9A200000-0000-4000-8000-000000000009}");
    exec(QStringLiteral("insert into users (user_nr, firstname, lastname, shortcut, active) values "
                        "(?, 'Maximiliane-Theodora', 'von Hohenzollern-Sigmaringen', 'MVH', 1)"),
         {longName});
    exec(QStringLiteral("update projects set storniert = ?, storniertvon_nr = ? where project_nr = ?"),
         {localAt(2024, 3, 10), longName, kBeta});
    // This filter would drop Beta, which is in state 5, since it asks for state 0. Both deleted
    // projects being listed therefore shows that the stored filter is not applied.
    KLWriteProjectPickerSettings({kPrTypeB, 0, true});
    const QString expected = QStringLiteral("Maximiliane-Theodora von Hohenzollern-Sigmaringen");
    for (const bool cached : {true, false}) {
        {
            TKLProjectPickerArgs args;
            args.displayOptions = {dopShowStornierteProjectsOnly};
            // Built by hand instead of with open(), because the session has to carry the cache
            // flag before Prepare() runs.
            auto d = std::make_unique<TFrmQVKLPickerProject>(nullptr);
            d->vtvProjects->SessionProvider = [this, cached] {
                TKLProjectsSession s = anna();
                s.useUsernameCache = cached;
                return s;
            };
            d->vtvProjects->EnvProvider = [] { return TKLProjectsEnv{}; };
            d->FactsProvider = [args] { return facts(args); };
            d->Preset(args);
            d->tbVisibility->SetVisibilityMode(klvmAll);
            d->Prepare();
            // an active and a closed project (state 5)
            EXPECT_EQ(listed(*d), (QStringList{kBeta, kGeloescht})) << cached;
            EXPECT_EQ(d->cbFilterStatus->currentData().toInt(), int(klpsFilterAll));
            const PVirtualNode beta = nodeOf(*d, kBeta);
            ASSERT_NE(beta, nullptr);
            EXPECT_EQ(d->vtvProjects->IndexOfNode(beta, vtcStorniertVon).data().toString(), expected) << cached;
            d->show();
            QCoreApplication::processEvents();
            // The model returns the full name even when the column is too narrow to paint it, so
            // the painted text is checked apart from the data.
            EXPECT_TRUE(KLCellTextShownWhole(*d->vtvProjects, beta, vtcStorniertVon)) << cached;
            EXPECT_LE(d->vtvProjects->header()->length(), d->vtvProjects->viewport()->width()) << cached;
        }
        // Read after the inner block, when the dialog is destroyed, so that anything it stores on
        // closing is covered too. The second round starts from the same stored filter.
        EXPECT_EQ(KLReadProjectPickerSettings(), (TKLProjectPickerSettings{kPrTypeB, 0, true}));
    }
}

TEST_F(ProjectPickerDb, TheCountLineReadsTheProjectsFound)
{
    TKLProjectPickerArgs args;
    args.client_nr = kPrBau;
    args.displayOptions = {dopFilterByClient};
    const auto d = open(args);
    EXPECT_EQ(listed(*d), (QStringList{kAlphaBau, kAlphaCo, kONeil}));
    EXPECT_EQ(d->lbCount->text(), QStringLiteral("Gefundene Projekte: 3"));
    // isVisibleTo asks whether the label would be seen if the dialog were shown, which it is not
    // in this test.
    EXPECT_TRUE(d->lbCount->isVisibleTo(d.get()));
    EXPECT_TRUE(d->cbFilterClient->isEnabled());
}

TEST_F(ProjectPickerDb, APresetClientWithoutTheClientFilterOptionShowsTheFilterDisabledAndKeepsTheListToIt)
{
    TKLProjectPickerArgs args;
    args.client_nr = kPrZeta;
    const auto d = open(args);
    EXPECT_TRUE(d->cbFilterClient->isVisibleTo(d.get()));
    EXPECT_FALSE(d->cbFilterClient->isEnabled());
    EXPECT_FALSE(d->lbFilterClient->isEnabled());
    EXPECT_EQ(d->cbFilterClient->client_nr().toUpper(), kPrZeta);
    // Without a client the list has four projects, as the next test shows, so Beta alone means
    // that the disabled filter still narrows it.
    EXPECT_EQ(listed(*d), QStringList{kBeta});
}

TEST_F(ProjectPickerDb, TheOpenersConditionNarrowsTheList)
{
    TKLProjectPickerArgs args;
    args.displayOptions = {dopFilterByClient};
    const auto all = open(args);
    EXPECT_EQ(listed(*all), (QStringList{kAlphaBau, kAlphaCo, kONeil, kBeta}));
    // The condition goes into the list's statement as SQL, where p is the alias of the projects
    // table. Of the four projects above only Alpha Bau is in state 0, so the count line goes to 1.
    args.filterSQL = QStringLiteral("p.state = 0");
    const auto active = open(args);
    EXPECT_EQ(listed(*active), QStringList{kAlphaBau});
    EXPECT_EQ(active->lbCount->text(), QStringLiteral("Gefundene Projekte: 1"));
}

TEST_F(ProjectPickerDb, TheStoredStateFilterNarrowsTheListAndIsStoredAgain)
{
    KLWriteProjectPickerSettings({QString(), 5, false});
    {
        const auto d = open(TKLProjectPickerArgs{});
        EXPECT_EQ(listed(*d), QStringList{kBeta});
        d->cbFilterStatus->setCurrentIndex(d->cbFilterStatus->findData(104));
        // setCurrentIndex does not emit activated, which Qt sends for a user's choice, so the
        // signal is emitted by hand to make the dialog read the list again.
        Q_EMIT d->cbFilterStatus->activated(d->cbFilterStatus->currentIndex());
        EXPECT_EQ(listed(*d), QStringList{kONeil});
    }
    // The dialog is gone at this point, so the state read here is the one it left behind: 104 in
    // place of the 5 stored at the start.
    EXPECT_EQ(KLReadProjectPickerSettings().state, 104);
    EXPECT_EQ(KLPickerDialogSection(klpdProject), KLProjectPickerSection());
}

TEST_F(ProjectPickerDb, ADialogThatNeverShowedItsFiltersLeavesTheStoredOnes)
{
    KLWriteProjectPickerSettings({kPrTypeB, 5, true});
    {
        TFrmQVKLPickerProject d(nullptr);
        // Prepare() is left out, so the filter controls were never filled. Destroying the dialog
        // at the end of the block must not write their empty values over the stored ones.
        d.Preset(TKLProjectPickerArgs{});
    }
    EXPECT_EQ(KLReadProjectPickerSettings(), (TKLProjectPickerSettings{kPrTypeB, 5, true}));
}

TEST_F(ProjectPickerDb, NewAsksForTheProjectDialogWithTheClientFiltersClient)
{
    struct Request {
        TKLItemType type;
        TKLItemChangedState state;
        QString key;
        QString data;
    };
    QList<Request> requests;
    KLSetOnItemChanged([&](TKLItemType type, const TKLItemChangedReceiver *, const QString &data,
                           const QString &key, TKLItemChangedState &state) { requests.append({type, state, key, data}); });
    TKLProjectPickerArgs args;
    args.client_nr = kPrBau;
    args.displayOptions = {dopFilterByClient};
    const auto d = open(args);
    ASSERT_NE(d->btnNew, nullptr);
    d->btnNew->click();
    // Fatal, because the lines below index the first request.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].type, klitProject);
    EXPECT_EQ(requests[0].state, klicsOpenDialogNew);
    EXPECT_TRUE(requests[0].key.isEmpty());
    EXPECT_EQ(requests[0].data.toUpper(), kPrBau);
}

TEST_F(ProjectPickerDb, TheOpenerReturnsTheChosenProjectTheUserFilterAndTheClientUnchanged)
{
    // KLPickerDialogs() gives access to a shared registration that the next line changes, so a
    // copy is kept to put back.
    const TKLPickerDialogs saved = KLPickerDialogs();
    KLRegisterProjectPicker();
    TKLProjectPickerArgs args;
    args.client_nr = kPrBau;
    args.user_nr = kPrAnna;
    args.project_nr = kAlphaBau;
    args.displayOptions = {dopFilterByClient};
    // the dialog, once it runs modally, is closed with "&Ok" on its preset
    // project (its read may handle events before it is modal)
    bool sawPreset = false;
    const QDeadlineTimer deadline(30000);
    QTimer closer;
    closer.setInterval(10);
    // ShowProjectPicker blocks until the dialog closes, so the test acts on it from a timer that
    // fires inside the modal loop. The cast gives null as long as no modal project picker is
    // active, and the timer then tries again after 10 ms.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *d = dynamic_cast<TFrmQVKLPickerProject *>(QApplication::activeModalWidget());
        if (!d) {
            // After 30 seconds all open dialogs are rejected, so a picker that never becomes modal
            // ends in a failed check instead of a hanging test.
            if (deadline.hasExpired()) {
                closer.stop();
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *dialog = dynamic_cast<QDialog *>(w))
                        dialog->reject();
            }
            return;
        }
        // Stopped before the click, so that it does not fire again while the dialog is closing.
        closer.stop();
        sawPreset = d->vtvProjects->TreeState().focused.project_nr.toUpper() == kAlphaBau;
        d->btnOk->click();
        // Still visible means "&Ok" refused the choice. Rejecting ends the modal loop, and the
        // test then fails on chosen.
        if (d->isVisible())
            d->reject();
    });
    closer.start();
    const bool chosen = ShowProjectPicker(args);
    // Put back before the checks, since a failed ASSERT would leave the test early and keep the
    // registration for later tests.
    KLPickerDialogs() = saved;
    EXPECT_TRUE(sawPreset);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(args.project_nr.toUpper(), kAlphaBau);
    EXPECT_EQ(args.user_nr.toUpper(), kPrAnna);
    // Compared without toUpper(), unlike the keys above: the client has to come back exactly as it
    // was passed in.
    EXPECT_EQ(args.client_nr, kPrBau);
}

} // namespace
} // namespace kl::test
