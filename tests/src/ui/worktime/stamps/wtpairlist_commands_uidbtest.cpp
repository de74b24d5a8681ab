// The stamp-pair list's commands on a read list, on each server: the
// dispatcher runs the rules again before it acts (delete on another
// employee's pair without the right cancels nothing), a cancelling host stops
// a command, deleting the selected pairs re-reads the list, and a read-only
// list builds no buttons that write.
#include "wtpairlist.h"
#include "wtstampsui.h"

#include "wtstamps_fixture.h"

#include "usernames.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>

namespace kl::test {

// Runs commands through the tree's dispatcher with the yes/no question answered in code. Each
// question's text lands in asked, so a test can tell a command that was refused before asking from
// one that went ahead. The stored stamps are then checked in the database with live, independently
// of what the list shows.
class WTPairListCommandsDb : public WTStampsDb {
protected:
    void SetUp() override
    {
        WTStampsDb::SetUp();
        // The base SetUp may have skipped or failed, and returning from it does not end this one.
        if (IsSkipped() || HasFatalFailure())
            return;
        loadRights();
        // The approver's come of Monday 09:00, stored as the card reader would.
        approverCome = storePair(kApprover, wtAt(3, 9, 9), TDateTime(0));
        // Starts from the current set of callbacks and replaces the yes/no question alone; the
        // others stay as they were.
        TWTStampsUi ui = WTStampsUi();
        // Agrees to every question, so a delete that gets this far is carried out.
        ui.askYesNo = [this](QWidget *, const QString &text, const QString &, const QString &, const QString &) {
            asked << text;
            return true;
        };
        port = std::make_unique<ScopedWTStampsUi>(ui);
        tree = std::make_unique<TqvWTTreeWorktimestampPairs>();
        tree->FilterDateFrom = tree->FilterDateTill = wtAt(3, 9);
    }
    void TearDown() override
    {
        // The tree is destroyed while the replaced callbacks are still installed; after that the
        // port is released, and the base fixture cleans up last.
        tree.reset();
        port.reset();
        WTStampsDb::TearDown();
    }

    // True when the stamp's row exists and has no cancellation mark. Deleting a pair cancels its
    // stamps, which makes this false.
    bool live(const QString &key)
    {
        return count(QStringLiteral("select count(*) from worktimestamps where worktimestamp_nr = '%1' and "
                                    "storniert is null")
                         .arg(key)) == 1;
    }
    // Returns the number of questions asked since the test began, not those of this command alone.
    // A second command that asks nothing would still return the earlier count.
    int run(int command)
    {
        QString result;
        tree->ExecutePopupmenuCommand(command, QString(), result, QString());
        return asked.size();
    }

    QString approverCome;
    std::unique_ptr<ScopedWTStampsUi> port;
    std::unique_ptr<TqvWTTreeWorktimestampPairs> tree;
    QStringList asked;
};

TEST_F(WTPairListCommandsDb, DispatcherRunsTheRulesAgainBeforeItDeletes)
{
    // Several employees are joined by a semicolon. E's three Monday pairs and the approver's one
    // make the four rows expected below.
    tree->MasterUser_Nr = kE + u';' + kApprover;
    ASSERT_TRUE(tree->Read());
    ASSERT_EQ(tree->Count(), 4);
    tree->SetSelectedWorktimestamp_Pair_Nr(approverCome);
    // Makes sure the approver's row was found and selected; with nothing selected, the delete
    // would do nothing for another reason.
    ASSERT_EQ(tree->SelectedWorktimestamp_Pair_Nr(), approverCome);
    EXPECT_FALSE(tree->CheckEnabled(pmcwtspDelete, QString()));
    // The command is sent although it is reported as disabled, as a shortcut or a stale menu might
    // do. The dispatcher has to refuse it by itself, before the question.
    EXPECT_EQ(run(pmcwtspDelete), 0) << "no question";
    EXPECT_TRUE(live(approverCome));

    // With the right the same command asks and cancels.
    loadRights({kWTRightDelete, kWTRightView, kWTRightDeleteOthers});
    // The list is not read again after the rights change, so the new right has to take effect on
    // the rows already loaded.
    tree->SetSelectedWorktimestamp_Pair_Nr(approverCome);
    EXPECT_TRUE(tree->CheckEnabled(pmcwtspDelete, QString()));
    EXPECT_EQ(run(pmcwtspDelete), 1);
    EXPECT_FALSE(live(approverCome));
}

TEST_F(WTPairListCommandsDb, CancellingHostStopsTheCommand)
{
    tree->MasterUser_Nr = kE;
    ASSERT_TRUE(tree->Read());
    const TWorktimestampPairRec *first = tree->FindByDate(wtAt(3, 9));
    ASSERT_NE(first, nullptr);
    // Copied out of the record, since the check after the command needs the key whatever happens
    // to the tree's rows.
    const QString come = first->worktimestamp_from_Nr;
    tree->SetSelectedWorktimestamp_Pair_Nr(first->worktimestamp_pair_nr);
    int before = 0, after = 0;
    // The host sets canceled through the reference. The hook must run before the question, which
    // is why the command below leaves asked empty.
    tree->OnBeforeExecuteCommand = [&](QObject *, int, QString &, bool &canceled) {
        ++before;
        canceled = true;
    };
    QObject::connect(tree.get(), &TqvKLCustomTree::OnAfterExecuteCommand, [&](int, const QString &) { ++after; });
    EXPECT_EQ(run(pmcwtspDelete), 0);
    EXPECT_EQ(before, 1);
    // A cancelled command does not announce itself as executed.
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(live(come));
}

TEST_F(WTPairListCommandsDb, DeletingTheSelectedPairsReadsTheListAgain)
{
    tree->MasterUser_Nr = kE;
    ASSERT_TRUE(tree->Read());
    ASSERT_EQ(tree->Count(), 3);
    // Holds copies of the keys, because the delete reads the list again and the records are gone
    // by the time they are checked.
    std::vector<QString> keys;
    for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
        if (const TWorktimestampPairRec *rec = TqvWTTreeWorktimestampPairs::Rec(n);
            rec && rec->Nodetype == ntwtspWorktimestamp) {
            // Selection adds up over the loop, and the focus moves along to the last pair.
            tree->SetSelected(n, true);
            tree->SetFocusedNode(n);
            keys.push_back(rec->worktimestamp_from_Nr);
        }
    ASSERT_EQ(tree->SelectedWorktimestampCount(), 3);
    // One question covers the whole selection; its text names the number of pairs.
    EXPECT_EQ(run(pmcwtspDelete), 1);
    EXPECT_EQ(asked.value(0), QStringLiteral("Wollen Sie die 3 Arbeitszeitstempel wirklich löschen?"));
    for (const QString &key : keys)
        EXPECT_FALSE(live(key));
    // The test does not call Read after the delete, so an empty list shows that the command did.
    EXPECT_EQ(tree->Count(), 0);
}

TEST_F(WTPairListCommandsDb, ReadOnlyListBuildsNoButtonsThatWrite)
{
    struct Case {
        bool readonly;
        int tag;
        bool present;
    };
    const Case cases[] = {
        {false, pmcwtspNew, true},   {false, pmcwtspDelete, true},  {false, pmcwtspNewBreak, true},
        {true, pmcwtspNew, false},   {true, pmcwtspNewBreak, false}, {true, pmcwtspEdit, false},
        {true, pmcwtspDelete, false}, {true, pmcwtspPrint, true},    {true, pmcwtspFilterDateOpenPopupmenu, true},
    };
    for (const Case &c : cases) {
        // Each case builds its own list and toolbar, because the buttons are chosen when the
        // toolbar is created.
        auto list = std::make_unique<TqvWTTreeWorktimestampPairs>();
        QToolBar toolbar;
        list->SetToolbar(&toolbar);
        // Has to come before CreateToolbar, which decides by this flag which buttons to build.
        list->SetReadOnly(c.readonly);
        list->MasterUser_Nr = kE;
        list->CreateToolbar();
        EXPECT_EQ(GetToolbuttonByTag(&toolbar, c.tag) != nullptr, c.present)
            << "read-only " << c.readonly << " tag " << c.tag;
        // Locals are destroyed in reverse order, so the toolbar would go before the list that
        // refers to it. Resetting the list here ends it while the toolbar still exists.
        list.reset();
    }
}

namespace {

// Collects the texts of the top level in menu order, without separators and hidden actions. The
// ampersand of a shortcut letter stays in the text.
QStringList menuTexts(QMenu &menu)
{
    QStringList texts;
    for (QAction *a : menu.actions())
        if (!a->isSeparator() && a->isVisible())
            texts << a->text();
    return texts;
}

} // namespace

TEST_F(WTPairListCommandsDb, WorkplaceMenuOverTheWorkplaceColumnOfAWorkPair)
{
    tree->MasterUser_Nr = kE;
    ASSERT_TRUE(tree->Read());
    const TWorktimestampPairRec *work = tree->FindByDate(wtAt(3, 9));
    ASSERT_NE(work, nullptr);
    const QString workpair = work->worktimestamp_pair_nr;
    QString pausepair;
    // Monday has a single pause, so it does not matter that a later match would overwrite an
    // earlier one.
    for (PVirtualNode n = tree->GetFirst(); n; n = tree->GetNext(n))
        if (const TWorktimestampPairRec *rec = TqvWTTreeWorktimestampPairs::Rec(n); rec && rec->stampmode == wtsmPause)
            pausepair = rec->worktimestamp_pair_nr;
    ASSERT_FALSE(pausepair.isEmpty());

    struct Case {
        QString pair;
        int column;
        bool workplaces;
    };
    const Case cases[] = {
        {workpair, wtwtspWorkplace, true},
        {pausepair, wtwtspWorkplace, false},
        {workpair, wtwtspComment, false},
    };
    for (const Case &c : cases) {
        // The menu depends on both the selected row and the column under the pointer, so both are
        // set before it is filled.
        tree->SetSelectedWorktimestamp_Pair_Nr(c.pair);
        tree->PopupmenuColumn = c.column;
        QMenu menu;
        tree->PopupmenuPopup(&menu);
        const QStringList texts = menuTexts(menu);
        // Asking for the first text by value yields an empty string when the menu has no entries,
        // so that case fails the comparison instead of crashing.
        EXPECT_EQ(texts.value(0) == QStringLiteral("< ohne >"), c.workplaces) << texts.join(u'|').toStdString();
        // The usual menu, recognised by its edit entry, and the workplace menu exclude each other.
        EXPECT_EQ(texts.contains(QStringLiteral("&Bearbeiten")), !c.workplaces) << texts.join(u'|').toStdString();
    }

    // "< ohne >" stores the empty key on the come stamp and names the row at once.
    const QString none = QString::fromUtf16(kWTEmptyKey);
    // The cases above left a row selected and perhaps focused. Both are cleared so that the
    // command applies to the work pair alone.
    tree->ClearSelection();
    tree->SetFocusedNode(nullptr);
    tree->SetSelectedWorktimestamp_Pair_Nr(workpair);
    ASSERT_EQ(tree->SelectedWorktimestampCount(), 1);
    QString result;
    tree->ExecutePopupmenuCommand(pmcwtspSetWorkplace, QString(), result, none);
    // Read from the row straight after the command, without a Read by the test.
    EXPECT_EQ(tree->SelectedData()->workplace_nr, none);
    EXPECT_EQ(tree->SelectedData()->workplacename, QStringLiteral("< ohne Arbeitsplatz >"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from worktimestamps where worktimestamp_nr = '%1' and "
                                   "workplace_nr = '%2'")
                        .arg(tree->SelectedData()->worktimestamp_from_Nr, none)),
              1);
}

TEST_F(WTPairListCommandsDb, GroupingAndDateFilterCommandsReadAgain)
{
    tree->MasterUser_Nr = kE;
    tree->SetFilterDate(klfdDateThisMonth);
    ASSERT_TRUE(tree->Read());
    int reads = 0;
    // Connected after the first Read, so the count starts at zero and covers the commands alone.
    QObject::connect(tree.get(), &TqvKLCustomTree::OnAfterRead, [&] { ++reads; });
    struct Case {
        int command;
        TqvWTTreeWorktimestampPairsGroupBy groupby;
        TqvKLTreeFilterDate filter;
    };
    // The cases build on each other: a grouping command must keep the filter, and a filter command
    // must keep the grouping left by the row before.
    const Case cases[] = {
        {pmcwtspGroupByDate, wtgbwtspDay, klfdDateThisMonth},
        {pmcwtspGroupByWorkplace, wtgbwtspWorkplace, klfdDateThisMonth},
        {pmcwtspGroupByNone, wtgbwtspNone, klfdDateThisMonth},
        {pmcwtspFilterDateLastWeek, wtgbwtspNone, klfdDateLastWeek},
        {pmcwtspFilterDateAll, wtgbwtspNone, klfdDateAll},
    };
    int expected = 0;
    for (const Case &c : cases) {
        run(c.command);
        ++expected;
        EXPECT_EQ(tree->GroupBy(), c.groupby) << c.command;
        EXPECT_EQ(tree->FilterDate(), c.filter) << c.command;
        // Exactly one read per command; a second, needless read would fail here as well.
        EXPECT_EQ(reads, expected) << c.command;
    }
    // This month grouped by day: the Monday is one group holding its three pairs.
    run(pmcwtspFilterDateThisMonth);
    run(pmcwtspGroupByDate);
    EXPECT_EQ(tree->CountByNodeType(ntwtspMasterGroup), 1);
    // Group rows are not part of Count: the tree holds one group and three pairs, and Count gives
    // 3.
    EXPECT_EQ(tree->Count(), 3);
}

TEST_F(WTPairListCommandsDb, CtrlPPrintsOnlyOnAWritableList)
{
    int printed = 0;
    // A print that goes on reaches the report options.
    tree->ReportOptionsOpener = [&](QWidget *, const QString &, TKLReportOptions &) {
        ++printed;
        // Answering no ends the print once it has been counted.
        return false;
    };
    tree->MasterUser_Nr = kE;
    ASSERT_TRUE(tree->Read());
    ASSERT_GT(tree->Count(), 0);
    // The counter runs across both turns: the read-only one must add nothing and the writable one
    // exactly one.
    for (bool readonly : {true, false}) {
        tree->SetReadOnly(readonly);
        // Press and release are both sent, as a keyboard would. The total of one also shows that a
        // single stroke does not print twice.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::ControlModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_P, Qt::ControlModifier);
        QCoreApplication::sendEvent(tree.get(), &press);
        QCoreApplication::sendEvent(tree.get(), &release);
    }
    EXPECT_EQ(printed, 1);
}

} // namespace kl::test
