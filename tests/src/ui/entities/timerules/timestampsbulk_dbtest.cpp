// The bulk changes of the time-entry list on every test server (the database
// of timestamps_testdb.h with the open project "Beta", the closed project
// "Zu" in state 2, a task on "Alpha", totals of 1000 minutes and Anna's
// rights to edit and delete her entries): moving, copying to another user,
// deleting and setting the location of the selected entries, with the
// questions answered by the notifier.

#include "timestamps_bulktestdb.h"

namespace kl::test {
namespace {

using TimestampsBulkDb = TimestampsBulkDbTest;

// ---- move

TEST_F(TimestampsBulkDb, MovingToAClosedProjectIsRefusedBeforeAnyEntry)
{
    auto bulk = bulkOf({entry(5), entry(2)});
    QStringList written;
    int seen = 0;   // the project's state is read on this connection
    // The observer sees each statement that runs on this connection. Anything that does not begin
    // with "select", in whatever case and after leading blanks, counts as a write, so a statement
    // such as an update or an insert lands in the list and is printed when the test fails.
    main->SetStatementObserver([&](const QString &sql) {
        ++seen;
        if (!sql.trimmed().startsWith(QStringLiteral("select"), Qt::CaseInsensitive))
            written << sql;
    });
    EXPECT_FALSE(bulk->MoveSelectedNodesToAnotherProject(kClosed, QString(), prmAllUsers));
    // The observer is taken off before the checks below run statements of their own on the
    // database. It also holds references to two locals of this test and must not be called once
    // they are gone.
    main->SetStatementObserver({});
    // Without this check an empty list of writes would prove nothing, since it is empty too when
    // no statement passes the observer at all.
    EXPECT_GT(seen, 0);
    EXPECT_TRUE(written.isEmpty()) << written.join(u'\n').toStdString();
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text,
              QStringLiteral("Sie können nur Zeiten auf Projekte buchen die noch nicht abgeschlossen sind."));
    EXPECT_EQ(projectOf(entry(5)), kAlpha);
    EXPECT_EQ(minutesOfProject(kAlpha), 1000);
    EXPECT_EQ(minutesOfProject(kClosed), 1000);
    EXPECT_TRUE(bulk->Result().changed.isEmpty());
}

// Moving one entry books its 45 minutes in three places: Alpha's total falls from 1000 to 955,
// Beta's rises to 1045, and the row in userprojects goes from 500 to 545. All three have to change
// together, or the totals no longer match the entries.
TEST_F(TimestampsBulkDb, MovingA45MinuteEntryTakesItsMinutesFromAlphaToBetaAndRereadsIt)
{
    auto bulk = bulkOf({entry(5)});
    ASSERT_TRUE(bulk->MoveSelectedNodesToAnotherProject(kBeta, QString(), prmAllUsers));
    EXPECT_EQ(projectOf(entry(5)), kBeta);
    EXPECT_EQ(minutesOfProject(kAlpha), 1000 - 45);
    EXPECT_EQ(minutesOfProject(kBeta), 1000 + 45);
    EXPECT_EQ(value(QStringLiteral("select minutesneeded from userprojects where userproject_nr = ?"),
                    {QStringLiteral("{79000000-0000-4000-8000-000000000003}")})
                  .toInt(),
              500 + 45);
    EXPECT_FALSE(bulk->Result().fullReread);
    // A single moved entry is read again on its own, so only its key is listed. The projects are
    // reported as source and target, because the totals of both have changed.
    EXPECT_EQ(bulk->Result().rereads, QStringList{entry(5)});
    EXPECT_EQ(bulk->Result().projects, (QStringList{kAlpha, kBeta}));
    EXPECT_FALSE(bulk->Result().progressShown);
    EXPECT_TRUE(notifier->messages.isEmpty()) << joinedTexts().toStdString();

    // read again, grouped by project, the entry stands under Beta
    readList();
    // findByNr gives a row in list.nodes, and a negative one fails the assertion below before it
    // could be used as an index. The row is looked up after the new read, since grouping by
    // project may put the entry elsewhere.
    const int row = list.nodes.findByNr(entry(5));
    ASSERT_GE(row, 0);
    EXPECT_EQ(list.nodes[row].project_nr.toUpper(), kBeta);
}

// The progress window depends on the number of selected entries: 10 run without it, 11 and 12 show
// it. Running both 10 and 11 pins the limit from both sides.
TEST_F(TimestampsBulkDb, TwelveEntriesShowTheProgressWindowTenDoNot)
{
    const QStringList keys = addEntries(12);
    for (const int count : {12, 10, 11}) {
        // The captions are collected across runs, so they are cleared for each count. Otherwise
        // the window of the run with 12 would still be there when the run with 10 expects none.
        progressSeen.clear();
        auto bulk = bulkOf(keys.mid(0, count));
        // The runs work on the same keys one after the other: 12 entries go to Beta, then the
        // first 10 to Beta again, then the first 11 to Alpha.
        const QString target = count == 10 ? kBeta : (count == 12 ? kBeta : kAlpha);
        ASSERT_TRUE(bulk->MoveSelectedNodesToAnotherProject(target, QString(), prmNone));
        EXPECT_EQ(bulk->Result().progressShown, count >= 11) << count;
        EXPECT_EQ(progressSeen, count >= 11 ? QStringList{QStringLiteral("Fortschritt")} : QStringList()) << count;
        // The whole list is read again for 10 entries too, so this limit is not the one of the
        // progress window.
        EXPECT_TRUE(bulk->Result().fullReread) << count;
    }
}

// Two different reasons hold an entry back here: entry 1 hangs on an invoice item, entry 4 has
// state 2. Entry 5 stands between them in the selection and still moves, so a refused entry does
// not end the run. Alpha therefore loses 45 minutes only.
TEST_F(TimestampsBulkDb, ABilledEntryAmongTheMovedStaysOnAlphaAndIsNamed)
{
    exec(QStringLiteral("update times set state = 2 where times_nr = ?"), {entry(4)});
    auto bulk = bulkOf({entry(1), entry(5), entry(4)});
    // The move answers true although two of the three entries stay. The result says that the run
    // took place, and what was left behind is told by the notice.
    ASSERT_TRUE(bulk->MoveSelectedNodesToAnotherProject(kBeta, QString(), prmAllUsers));
    EXPECT_EQ(projectOf(entry(5)), kBeta);
    EXPECT_EQ(projectOf(entry(1)), kAlpha);   // linked to an invoice item
    EXPECT_EQ(projectOf(entry(4)), kAlpha);   // billed
    EXPECT_EQ(minutesOfProject(kAlpha), 1000 - 45);
    // Both refused entries are gathered in one notice at the end instead of one notice each.
    ASSERT_EQ(notifier->messages.size(), 1) << joinedTexts().toStdString();
    const TNotification &info = notifier->messages[0];
    EXPECT_TRUE(info.text.startsWith(QStringLiteral("Bereits verrechnete Zeitstempel können nicht verschoben werden.")));
    EXPECT_TRUE(info.text.contains(QStringLiteral("Anruf bei O'Neil")));
    EXPECT_TRUE(info.text.contains(QStringLiteral("Februar")));
    EXPECT_EQ(info.caption, QStringLiteral("Zeitstempel verschieben"));
    EXPECT_EQ(info.icon, QStringLiteral("icoInfo"));
}

// The second total fails: the entry's update and the first total go back too.
class FailingSecondTotal : public TKLTimestampsBulk {
public:
    using TKLTimestampsBulk::TKLTimestampsBulk;

protected:
    // Moving an entry calls AddMinutes twice, once for each project. The counter is raised first:
    // call 1 gives 1 < 2 and goes to the base class, call 2 gives 2 < 2, which is false, and
    // returns without touching the database.
    bool AddMinutes(TKLADConnection *adc, const QString &p, const QString &t, const QString &u, int m) override
    {
        return ++calls < 2 && TKLTimestampsBulk::AddMinutes(adc, p, t, u, m);
    }
    // Counts over the life of the object and not per entry, so a test needs a fresh object, and
    // with more than one entry the later ones would fail as well.
    int calls = 0;
};

// The entry's update and its two totals belong to one step. When the second total is refused, the
// first one, which had been written, must be taken back as well, so Alpha stands at 1000 again and
// not at 955.
TEST_F(TimestampsBulkDb, AFailedTotalLeavesTheEntryAndBothTotalsAndNamesTheEntry)
{
    readList();
    // The constructor takes rows of list.nodes and not keys. That is why readList comes first and
    // each key is turned into its row here.
    FailingSecondTotal bulk(list.nodes, {list.nodes.findByNr(entry(5))}, list.nodes.findByNr(entry(5)));
    ASSERT_TRUE(bulk.MoveSelectedNodesToAnotherProject(kBeta, QString(), prmAllUsers));
    EXPECT_EQ(projectOf(entry(5)), kAlpha);
    EXPECT_EQ(minutesOfProject(kAlpha), 1000);
    EXPECT_EQ(minutesOfProject(kBeta), 1000);
    // The move itself still answers true. A caller learns from the empty list of changed keys and
    // from the notice that nothing was moved.
    EXPECT_TRUE(bulk.Result().changed.isEmpty());
    ASSERT_EQ(notifier->messages.size(), 1);
    // "50% fertig" is the comment of entry 5, by which the notice names it. The percent sign has
    // to arrive unchanged in the message.
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("50% fertig"))) << joinedTexts().toStdString();
}

// The first entry's step ends with a statement the server refuses (which on
// PostgreSQL spoils the transaction until it goes back to the savepoint).
class FailingStatementOnTheFirstEntry : public TKLTimestampsBulk {
public:
    using TKLTimestampsBulk::TKLTimestampsBulk;

protected:
    // The real move runs first, so there is written work to take back when the step fails
    // afterwards.
    bool MoveEntryInDB(TKLADConnection *adc, const TTimestampRec &rec, bool unlink, const QString &p,
                       const QString &t) override
    {
        const bool moved = TKLTimestampsBulk::MoveEntryInDB(adc, rec, unlink, p, t);
        // Only the first call adds the failing statement. It runs on the connection the move was
        // given, so that the error strikes the same transaction. If it ran on another connection,
        // the move would not be spoiled and the test would show nothing.
        return ++calls > 1 ? moved
                           : moved && KLModelExec(adc, QStringLiteral("update no_such_table set x = 1"), {});
    }
    int calls = 0;
};

// Entry 5 with 45 minutes fails and entry 4 with 30 minutes follows. Alpha ends at 970 and Beta at
// 1030. If the first step had stayed, Alpha would be at 925, and if the whole run had been taken
// back, it would be at 1000.
TEST_F(TimestampsBulkDb, AStatementFailingInOneEntrysStepTakesBackThatStepOnly)
{
    readList();
    FailingStatementOnTheFirstEntry bulk(list.nodes, {list.nodes.findByNr(entry(5)), list.nodes.findByNr(entry(4))},
                                         list.nodes.findByNr(entry(5)));
    ASSERT_TRUE(bulk.MoveSelectedNodesToAnotherProject(kBeta, QString(), prmAllUsers));
    EXPECT_EQ(projectOf(entry(5)), kAlpha);
    EXPECT_EQ(projectOf(entry(4)), kBeta);
    EXPECT_EQ(minutesOfProject(kAlpha), 1000 - 30);
    EXPECT_EQ(minutesOfProject(kBeta), 1000 + 30);
    EXPECT_EQ(bulk.Result().changed, QStringList{entry(4)});
    ASSERT_EQ(notifier->messages.size(), 1) << joinedTexts().toStdString();
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("50% fertig")));
}

// The task belongs to Alpha, so an entry linked to it cannot go to Beta as it is. The user is
// asked whether the link may be undone. No leaves entry and task alone, while yes moves the entry
// and takes its 45 minutes off the task, from 1000 to 955.
TEST_F(TimestampsBulkDb, AnEntryOfAnotherProjectsTaskMovesOnlyWhenTheLinkIsUndone)
{
    exec(QStringLiteral("update times set todo_nr = ? where times_nr = ?"), {kTask, entry(5)});
    struct Case {
        int answer;
        QString project;
        int task;
    };
    // The order of the cases matters: no comes first and leaves the entry linked on Alpha, which
    // is the state the yes case needs to start from.
    for (const Case &c : {Case{mrNo, kAlpha, 1000}, Case{mrYes, kBeta, 1000 - 45}}) {
        notifier->messages.clear();
        notifier->answers = {c.answer};
        auto bulk = bulkOf({entry(5)});
        ASSERT_TRUE(bulk->MoveSelectedNodesToAnotherProject(kBeta, QString(), prmNone));
        EXPECT_EQ(projectOf(entry(5)), c.project) << c.answer;
        EXPECT_EQ(minutesOfTask(), c.task) << c.answer;
        ASSERT_FALSE(notifier->messages.isEmpty());
        EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Aufgabenverknüpfung vorhanden"));
    }
    // An undone link is stored as the none key. The key is compared in capitals, so the letter
    // case in which a server returns it does not matter.
    EXPECT_EQ(value(QStringLiteral("select todo_nr from times where times_nr = ?"), {entry(5)}).toUpper(), kNone);
}

// An entry of another user stops the whole move, so entry 5 stays as well although it is Anna's
// own. Deleting behaves differently: there the foreign entry is passed over and the own one goes.
TEST_F(TimestampsBulkDb, AnotherUsersEntryWithoutTheRightEndsTheMoveBeforeAnyEntry)
{
    auto bulk = bulkOf({entry(6), entry(5)});
    ASSERT_TRUE(bulk->MoveSelectedNodesToAnotherProject(kBeta, QString(), prmNone));
    EXPECT_EQ(projectOf(entry(6)), kAlpha);
    EXPECT_EQ(projectOf(entry(5)), kAlpha);
    ASSERT_EQ(notifier->messages.size(), 1) << joinedTexts().toStdString();
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Rechtesystem"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoKeys"));
}

TEST_F(TimestampsBulkDb, AnEmptyTargetProjectLocationOrUserWritesNothing)
{
    auto bulk = bulkOf({entry(5), entry(2)});
    EXPECT_FALSE(bulk->MoveSelectedNodesToAnotherProject(QString(), QString(), prmAllUsers));
    // A text that is no key is refused in the same way as an empty one.
    EXPECT_FALSE(bulk->MoveSelectedNodesToAnotherProject(QStringLiteral("' or 1=1 --"), QString(), prmAllUsers));
    EXPECT_FALSE(bulk->MoveSelectedNodesToAnotherLocation(QString()));
    EXPECT_FALSE(bulk->CopySelectedNodesToAnotherUser(QString(), prmAllUsers));
    EXPECT_EQ(projectOf(entry(5)), kAlpha);
    // Bernd has one entry to begin with, so a count of 1 shows that no copy was made for him.
    EXPECT_EQ(entriesOf(kBernd), 1);
    EXPECT_TRUE(notifier->messages.isEmpty()) << joinedTexts().toStdString();
}

// The system's retroactive limits, put back after the test.
struct ScopedRanges {
    // The configuration is shared by the whole process and changed in place, which lets the code
    // under test see the limits at once. It must exist before such an object is made, because the
    // pointer is dereferenced here without a check.
    ScopedRanges(bool manual, quint32 manualDays, bool edit, quint32 editDays) : sc(*KLSysConfiguration())
    {
        // The old values have to be kept before the first assignment below. They are filled by
        // position, so their order must stay that of the fields in the unnamed struct.
        saved = {sc.ManualEntryRangeActive, sc.ManualEntryRange, sc.EditTimesRangeActive, sc.EditTimesRange};
        sc.ManualEntryRangeActive = manual;
        sc.ManualEntryRange = manualDays;
        sc.EditTimesRangeActive = edit;
        sc.EditTimesRange = editDays;
    }
    // Runs on each way out of the scope, also when a failed assertion returns from the test early.
    // The limits therefore do not leak into later tests.
    ~ScopedRanges()
    {
        sc.ManualEntryRangeActive = saved.manual;
        sc.ManualEntryRange = saved.manualDays;
        sc.EditTimesRangeActive = saved.edit;
        sc.EditTimesRange = saved.editDays;
    }
    TSysConfiguration &sc;
    struct {
        bool manual;
        quint32 manualDays;
        bool edit;
        quint32 editDays;
    } saved;
};

// Entry 4 is of 28.02., 15 days before today; entry 5 of 05.03., 9 days.
TEST_F(TimestampsBulkDb, EntriesBeyondTheRetroactiveLimitStayAndTheNarrowerRangeIsNamed)
{
    struct Case {
        bool manual;
        quint32 manualDays;
        bool edit;
        quint32 editDays;
        QStringList moved;
        QString message;
    };
    // With entries 9 and 15 days old, a limit of 10 or 12 days lets entry 5 through and holds
    // entry 4. When both limits are active the smaller one counts: 20 and 5 give 5, which stops
    // both entries. With neither active both move and nothing is said.
    const Case cases[] = {
        {true, 10, false, 0, {entry(5)}, QStringLiteral("Zeiten können nur 10 Tage rückwirkend bearbeitet werden.")},
        {true, 20, true, 5, {}, QStringLiteral("Zeiten können nur 5 Tage rückwirkend bearbeitet werden.")},
        {false, 0, true, 12, {entry(5)}, QStringLiteral("Zeiten können nur 12 Tage rückwirkend bearbeitet werden.")},
        {false, 0, false, 0, {entry(5), entry(4)}, QString()},
    };
    for (const Case &c : cases) {
        // Declared inside the loop, so the previous limits are back before the next case sets its
        // own.
        ScopedRanges ranges(c.manual, c.manualDays, c.edit, c.editDays);
        notifier->messages.clear();
        // Puts all entries back on Alpha, as the case before may have moved some to Beta. The
        // project totals are not reset, and this test does not look at them.
        exec(QStringLiteral("update times set project_nr = ?"), {kAlpha});
        auto bulk = bulkOf({entry(5), entry(4)});
        ASSERT_TRUE(bulk->MoveSelectedNodesToAnotherProject(kBeta, QString(), prmNone));
        EXPECT_EQ(bulk->Result().changed, c.moved) << c.manualDays << " " << c.editDays;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(notifier->messages.isEmpty()) << joinedTexts().toStdString();
        } else {
            ASSERT_FALSE(notifier->messages.isEmpty());
            EXPECT_EQ(notifier->messages.back().text, c.message);
            EXPECT_EQ(notifier->messages.back().caption, QStringLiteral("Bearbeitung gesperrt"));
        }
    }
}

// ---- copy

TEST_F(TimestampsBulkDb, CopyingSkipsTheEntriesOfTheTargetUserAndCopiesTheRest)
{
    // Copying entries to Bernd writes entries of another user, so the right to edit those of
    // others is granted first.
    grant({QString::fromUtf16(KLRightEditTimestampsOfOthers)});
    auto bulk = bulkOf({entry(6), entry(5)});
    ASSERT_TRUE(bulk->CopySelectedNodesToAnotherUser(kBernd, prmAllUsers));
    ASSERT_FALSE(notifier->messages.isEmpty());
    // The question counts the whole selection. It says 2 although entry 6 is Bernd's already and
    // is then left out, so only one copy is made.
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("2 Zeitstempel zu Mitarbeiter \"Bernd Bauer\" kopieren?"));
    ASSERT_EQ(bulk->Result().created.size(), 1);
    // Bernd's own entry and the copy of entry 5 make 2. A copy of entry 6 would make it 3.
    EXPECT_EQ(entriesOf(kBernd), 2);
    const QString copy = bulk->Result().created[0];
    EXPECT_EQ(value(QStringLiteral("select minutesneeded from times where times_nr = ?"), {copy}).toInt(), 45);
    EXPECT_EQ(value(QStringLiteral("select comment from times where times_nr = ?"), {copy}),
              QStringLiteral("50% fertig"));
    EXPECT_EQ(bulk->Result().rereads, QStringList{copy});
}

// Ten copies are the first number that leads to a read of the whole list. In that case no single
// keys are listed, so a caller follows either the flag or the list of keys.
TEST_F(TimestampsBulkDb, CopyingTenRereadsTheWholeListNineRereadNineEntries)
{
    grant({QString::fromUtf16(KLRightEditTimestampsOfOthers)});
    const QStringList keys = addEntries(10);
    for (const int count : {10, 9}) {
        auto bulk = bulkOf(keys.mid(0, count));
        ASSERT_TRUE(bulk->CopySelectedNodesToAnotherUser(kBernd, prmNone));
        EXPECT_EQ(bulk->Result().created.size(), count);
        EXPECT_EQ(bulk->Result().fullReread, count == 10);
        EXPECT_EQ(bulk->Result().rereads.size(), count == 10 ? 0 : 9);
    }
}

// The target is Anna herself, who has five entries, so a copy made in spite of the no would show
// as a sixth.
TEST_F(TimestampsBulkDb, CopyingIsAskedAndNoWritesNothing)
{
    notifier->answers = {mrNo};
    auto bulk = bulkOf({entry(5)});
    EXPECT_FALSE(bulk->CopySelectedNodesToAnotherUser(kAnna, prmNone));
    EXPECT_EQ(entriesOf(kAnna), 5);
}

// ---- delete

TEST_F(TimestampsBulkDb, DeletingThreeAsksThePluralQuestionAndNoDeletesNothing)
{
    // The argument true of DeleteSelected makes it ask first. The tests that pass false get no
    // question and go straight to the entries.
    notifier->answers = {mrNo};
    auto bulk = bulkOf({entry(5), entry(2), entry(4)});
    EXPECT_FALSE(bulk->DeleteSelected(true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 3 Zeitstempel wirklich löschen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeitstempel löschen"));
    EXPECT_TRUE(live(entry(5)));
    EXPECT_TRUE(live(entry(2)));
}

// The archived entry ends the command before the question: the refusal is the only message, and
// entry 5, which could have been deleted, stays too.
TEST_F(TimestampsBulkDb, ABookingArchivedFocusedEntryDeletesNothing)
{
    exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"), {kArchive, entry(2)});
    auto bulk = bulkOf({entry(2), entry(5)});
    EXPECT_FALSE(bulk->DeleteSelected(true));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Zeitstempel im Buchungsarchiv können nicht gelöscht werden."));
    EXPECT_TRUE(live(entry(5)));
    EXPECT_TRUE(live(entry(2)));
}

// An entry of another user is passed over without a message and does not spoil the result, which
// is true. Alpha loses the 45 minutes of entry 5 alone.
TEST_F(TimestampsBulkDb, WithoutTheRightToDeleteOthersOnlyTheOwnEntriesGo)
{
    auto bulk = bulkOf({entry(5), entry(6)});
    EXPECT_TRUE(bulk->DeleteSelected(false));
    EXPECT_FALSE(live(entry(5)));
    EXPECT_TRUE(live(entry(6)));
    EXPECT_TRUE(notifier->messages.isEmpty()) << joinedTexts().toStdString();
    EXPECT_EQ(minutesOfProject(kAlpha), 1000 - 45);
    EXPECT_EQ(bulk->Result().changed, QStringList{entry(5)});
}

// Billed entries, unlike those of other users, make the result false, even though entry 5 was
// cancelled. False therefore does not mean that nothing was deleted.
TEST_F(TimestampsBulkDb, BilledEntriesStayLiveTheOthersAreCancelledAndTheResultIsFalse)
{
    exec(QStringLiteral("update times set state = 2 where times_nr = ?"), {entry(4)});
    auto bulk = bulkOf({entry(5), entry(4), entry(1)});
    EXPECT_FALSE(bulk->DeleteSelected(false));
    EXPECT_FALSE(live(entry(5)));
    EXPECT_TRUE(live(entry(4)));
    EXPECT_TRUE(live(entry(1)));
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.startsWith(
        QStringLiteral("Bereits verrechnete Zeitstempel können nicht gelöscht werden.")));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Zeitstempel löschen"));
}

TEST_F(TimestampsBulkDb, ARunningEntryInTheSelectionStaysAndTheResultIsFalse)
{
    // An entry without an end counts as running, and its minutes are set to 0 to match.
    exec(QStringLiteral("update times set tilltime = null, minutesneeded = 0 where times_nr = ?"), {entry(2)});
    auto bulk = bulkOf({entry(5), entry(2)});
    EXPECT_FALSE(bulk->DeleteSelected(false));
    EXPECT_FALSE(live(entry(5)));
    EXPECT_TRUE(live(entry(2)));
}

// A failing cancel early in the selection is not hidden by a later success.
class FailingFirstDelete : public TKLTimestampsBulk {
public:
    using TKLTimestampsBulk::TKLTimestampsBulk;
    bool DeleteByNrInDB(const QString &t, const QString &p, int m, const QString &u, const QString &d) override
    {
        // The first call gives false without reaching the base class, so that entry stays live.
        // Each later call does the real cancelling.
        return ++calls > 1 && TKLTimestampsBulk::DeleteByNrInDB(t, p, m, u, d);
    }
    int calls = 0;
};

// The result has to be gathered over all entries. If only the last one counted, the success with
// entry 4 would hide the failure with entry 5.
TEST_F(TimestampsBulkDb, AFailedCancelMakesTheDeleteFalseEvenWhenTheLastSucceeds)
{
    readList();
    FailingFirstDelete bulk(list.nodes, {list.nodes.findByNr(entry(5)), list.nodes.findByNr(entry(4))},
                            list.nodes.findByNr(entry(5)));
    EXPECT_FALSE(bulk.DeleteSelected(false));
    EXPECT_TRUE(live(entry(5)));
    EXPECT_FALSE(live(entry(4)));
}

// ---- location

TEST_F(TimestampsBulkDb, ADropOnALocationSetsItAndAnArchivedEntryEndsTheRun)
{
    // The archived entry stands in the middle of the selection, so the test shows both sides of
    // the stop: entry 5 before it gets the location, entry 2 after it does not.
    exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"), {kArchive, entry(4)});
    auto bulk = bulkOf({entry(5), entry(4), entry(2)});
    ASSERT_TRUE(bulk->MoveSelectedNodesToAnotherLocation(QStringLiteral("Büro Nord")));
    EXPECT_EQ(value(QStringLiteral("select location from times where times_nr = ?"), {entry(5)}),
              QStringLiteral("Büro Nord"));
    EXPECT_TRUE(value(QStringLiteral("select location from times where times_nr = ?"), {entry(2)}).isEmpty());
    // The run answers true and asks for a new read of the whole list, although it ended early.
    EXPECT_TRUE(bulk->Result().fullReread);
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Buchungsarchiv"));
}

TEST_F(TimestampsBulkDb, TheLocationSetterSkipsOtherUsersAndArchivedEntries)
{
    exec(QStringLiteral("update times set bookingarchive_nr = ? where times_nr = ?"), {kArchive, entry(4)});
    auto bulk = bulkOf({entry(5), entry(4), entry(6)});
    // Unlike the drop above, the setter passes over the archived entry and goes on. It returns the
    // number of entries written, here only entry 5, as entry 6 is Bernd's.
    EXPECT_EQ(bulk->SetLocationOfSelected(QStringLiteral("Zuhause")), 1);
    // The setter also changes the node in memory, so the list shows the new value without being
    // read again.
    EXPECT_EQ(list.nodes[list.nodes.findByNr(entry(5))].location, QStringLiteral("Zuhause"));
    for (const QString &e : {entry(4), entry(6)})
        EXPECT_TRUE(value(QStringLiteral("select location from times where times_nr = ?"), {e}).isEmpty());
}

TEST_F(TimestampsBulkDb, ThePricegroupSetterChangesOnlyEntriesPricedByAPriceTable)
{
    const QString group = QStringLiteral("{78000000-0000-4000-8000-000000000002}");
    auto onAlpha = bulkOf({entry(5)});
    // The count 0 means that the entry was left alone, as a price group has no meaning while the
    // price comes from the project.
    EXPECT_EQ(onAlpha->SetPricegroupOfSelected(group), 0);   // priced from the project
    exec(QStringLiteral("update projects set getpricefrom = 4 where project_nr = ?"), {kAlpha});
    auto priced = bulkOf({entry(5), entry(6)});
    EXPECT_EQ(priced->SetPricegroupOfSelected(group), 1);     // Bernd's entry needs the right
    EXPECT_EQ(value(QStringLiteral("select pricegroup_nr from times where times_nr = ?"), {entry(5)}).toUpper(), group);
    EXPECT_NE(value(QStringLiteral("select pricegroup_nr from times where times_nr = ?"), {entry(6)}).toUpper(), group);
    EXPECT_EQ(list.nodes[list.nodes.findByNr(entry(5))].Pricegroup_nr, group);
}

TEST_F(TimestampsBulkDb, TheActivitySetterStoresTheNoneKeyForNoActivity)
{
    // A real activity is stored first, so that the second call has something to clear.
    auto bulk = bulkOf({entry(5), entry(2)});
    const QString activity = QStringLiteral("{78000000-0000-4000-8000-000000000001}");
    EXPECT_EQ(bulk->SetActivityOfSelected(activity), 2);
    EXPECT_EQ(value(QStringLiteral("select activity_nr from times where times_nr = ?"), {entry(2)}).toUpper(),
              activity);
    EXPECT_EQ(bulk->SetActivityOfSelected(QString()), 2);
    EXPECT_EQ(value(QStringLiteral("select activity_nr from times where times_nr = ?"), {entry(2)}).toUpper(),
              kNone);
}

} // namespace
} // namespace kl::test
