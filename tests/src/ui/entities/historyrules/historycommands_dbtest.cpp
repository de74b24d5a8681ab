// The writes of the history list's commands on every test server (the
// fixture of historylist_testdb.h): moving entries to another project or day
// (another user's entry only with the right, an unassigned user's refused
// with the assignment test, nothing without "Historie bearbeiten" or on a
// read-only list), a refused write that leaves its entry while the others go
// on, cancelling an entry, keys that are no GUID, and new entries from
// dropped tasks and time entries.

#include "historycommands.h"

#include "historylist_testdb.h"

#include "guidkeys.h"
#include "kl_refusingtrigger.h"
#include "sysconfiguration.h"
#include "taskcopymove.h"
#include "timestampsdragdrop.h"

#include <QMimeData>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kl::test {
namespace {

// Runs the history commands against real tables and checks both what they report and what the rows
// hold afterwards. A test takes the rights from dora(), changes single flags, calls the command
// and reads the result back through row() or dropped(). The system configuration is shared state:
// SetUp switches project assignments off and TearDown puts the saved value back, so a test may
// switch them on for itself. Refused writes come from a database trigger that a test switches on
// before the command and off again at its end.
const QString kTaskDone = hlKey(6, 1);      // "Abnahme", done 13.03.2024 16:00
const QString kTaskOpen = hlKey(6, 2);      // "Planung", created 11.03.2024 07:30
const QString kTaskBlank = hlKey(6, 3);     // no subject
const QString kTimesWartung = hlKey(7, 1);  // "Wartung" from 12.03.2024 08:15
const QString kTimesBlank = hlKey(7, 2);    // no comment

class HistoryCommandsDb : public HistoryListDbTest {
protected:
    void SetUp() override
    {
        HistoryListDbTest::SetUp();
        // A skip or a fatal failure in the base part does not end this method by itself, so it has
        // to return before it touches the configuration.
        if (IsSkipped() || HasFatalFailure())
            return;
        savedAssignments = KLSysConfiguration()->UseProjectAssignments;
        KLSysConfiguration()->UseProjectAssignments = false;
    }
    void TearDown() override
    {
        // gtest calls TearDown even after a SetUp that skipped or failed, so the configuration may
        // be absent here and is tested before the write.
        if (KLSysConfiguration())
            KLSysConfiguration()->UseProjectAssignments = savedAssignments;
        HistoryListDbTest::TearDown();
    }

    // Dora with every history right but for others' entries.
    static TKLHistoryLook dora()
    {
        // mayEditOthers is left at its default. The tests that need it set it on their own copy,
        // which is why this returns a fresh value on each call.
        TKLHistoryLook l;
        l.mayCreate = l.mayEdit = l.mayDelete = l.mayView = true;
        l.currentUser_Nr = kHlDora;
        return l;
    }
    // An entry's row as "project dd.mm.yyyy hh:mm" (+ " storniert").
    QString row(int n)
    {
        const StatementLogSection section("fixture");
        auto q = KLDBOpenSQLParams(u"select project_nr, itemdate, storniert from history where history_nr = :k"_s,
                                   {{u"k"_s, kHlEntry(n)}}, false, main);
        q->First();
        // Keys become project names by KLSameKey, not by comparing strings. A key outside the
        // three projects is returned as it is, so a wrong project shows up readable in the failure
        // message.
        const auto name = [](const QString &key) {
            for (const auto &[k, text] : std::initializer_list<std::pair<QString, const char *>>{
                     {kHlMontage, "Montage"}, {kHlService, "Service"}, {kHlTresor, "Tresor"}})
                if (KLSameKey(key, k))
                    return QString::fromLatin1(text);
            return key;
        };
        QString text = name(q->Fields(0).AsString()) + u' '
                       + q->Fields(1).AsDateTime().toQDateTime().toString(u"dd.MM.yyyy HH:mm"_s);
        // A cancelled entry stays in the table. Any value in storniert marks it, so the test is
        // for null and not for a particular value: entry 3 reads "Montage 12.03.2024 10:00" before
        // and "Montage 12.03.2024 10:00 storniert" after.
        if (!q->Fields(2).IsNull())
            text += u" storniert"_s;
        return text;
    }
    // The assertions in here leave this helper but not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on without the trigger in place.
    void refuseWrites(const TRefusingTrigger &trigger, bool on)
    {
        const QString error = SetRefusingTrigger(db(), server(), trigger, on);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // The connection is closed and opened again after each change of the trigger, so the
        // commands that follow run on a newly opened one.
        main->Close();
        ASSERT_NO_THROW(main->Open());
    }
    // The entries made from drops: "text|dd.mm.yyyy hh:mm|user|project|task|time entry" by text.
    QStringList dropped()
    {
        const StatementLogSection section("fixture");
        // The fixture's own entries carry neither a task nor a time entry, so this condition
        // leaves just the dropped ones. Sorting by text makes the order independent of the order
        // of insertion.
        auto q = KLDBOpenSQLParams(u"select text, itemdate, user_nr, project_nr, todo_nr, times_nr, creator_nr "
                                   "from history where todo_nr is not null or times_nr is not null order by text"_s,
                                   {}, false, main);
        QStringList out;
        for (q->First(); !q->Eof(); q->Next()) {
            const auto who = [](const QString &key) {
                return KLSameKey(key, kHlDora) ? u"Dora"_s : KLSameKey(key, kHlEmil) ? u"Emil"_s : key;
            };
            // An empty key becomes "-". An entry made from a task thus reads "...|Abnahme|-|Dora",
            // with the task filled, the time entry empty and the creator as seventh and last part.
            const auto what = [](const QString &key) {
                for (const auto &[k, text] : std::initializer_list<std::pair<QString, const char *>>{
                         {kHlMontage, "Montage"}, {kHlService, "Service"}, {kTaskDone, "Abnahme"},
                         {kTaskOpen, "Planung"}, {kTimesWartung, "Wartung"}})
                    if (KLSameKey(key, k))
                        return QString::fromLatin1(text);
                return key.isEmpty() ? u"-"_s : key;
            };
            out << QStringList{q->Fields(0).AsString(),
                               q->Fields(1).AsDateTime().toQDateTime().toString(u"dd.MM.yyyy HH:mm"_s),
                               who(q->Fields(2).AsString()), what(q->Fields(3).AsString()),
                               what(q->Fields(4).AsString()), what(q->Fields(5).AsString()),
                               who(q->Fields(6).AsString())}
                       .join(u'|');
        }
        return out;
    }
    void addDragSources()
    {
        const QString task = u"insert into todo (todo_nr, project_nr, user_nr, text, donedate, date_created, "
                             "itemdate, todonumber, lastchange) values (?, ?, ?, ?, ?, ?, ?, ?, :utcnow)"_s;
        // The done date differs from the creation date and the item date (13.03. 16:00 against
        // 01.03. 09:00), so the entry's date tells which of them was taken.
        exec(task, {kTaskDone, kHlMontage, kHlEmil, u"Abnahme"_s, localAt(2024, 3, 13, 16, 0),
                    localAt(2024, 3, 1, 9, 0), localAt(2024, 3, 1, 9, 0), 1});
        // An open task has a null done date. The null carries the date type so that the parameter
        // is still bound as a date. Its entry is expected at 11.03. 07:30, the value of both other
        // dates.
        exec(task, {kTaskOpen, kHlService, kHlDora, u"Planung"_s, QVariant(QMetaType(QMetaType::QDateTime)),
                    localAt(2024, 3, 11, 7, 30), localAt(2024, 3, 11, 7, 30), 2});
        // The subject is two blanks and not an empty string, so a plain test for emptiness would
        // let this task through.
        exec(task, {kTaskBlank, kHlService, kHlDora, u"  "_s, QVariant(QMetaType(QMetaType::QDateTime)),
                    localAt(2024, 3, 11, 7, 30), localAt(2024, 3, 11, 7, 30), 3});
        const QString times = u"insert into times (times_nr, project_nr, user_nr, fromtime, tilltime, comment, "
                              "lastchange) values (?, ?, ?, ?, ?, ?, :utcnow)"_s;
        // Start and end differ, 08:15 and 09:00, so that the entry's time shows it comes from the
        // start.
        exec(times, {kTimesWartung, kHlService, kHlEmil, localAt(2024, 3, 12, 8, 15), localAt(2024, 3, 12, 9, 0),
                     u"Wartung"_s});
        exec(times, {kTimesBlank, kHlService, kHlEmil, localAt(2024, 3, 12, 10, 0), localAt(2024, 3, 12, 11, 0),
                     QVariant(QMetaType(QMetaType::QString))});
    }

    bool savedAssignments = false;
};

// The owner travels with the key and is not looked up here, so the pairs given must match the
// owners in the fixture's rows for the ownership test to mean anything.
std::vector<TKLHistoryMoveEntry> entries(std::initializer_list<std::pair<int, QString>> list)
{
    std::vector<TKLHistoryMoveEntry> out;
    for (const auto &[n, user] : list)
        out.push_back({kHlEntry(n), user});
    return out;
}

// Two moves run over the same selection. Emil's entry stands between Dora's two, so entry 3 is
// reached only if skipping one entry does not end the loop.
TEST_F(HistoryCommandsDb, MovesTakeOwnEntriesAndOthersOnlyWithTheRight)
{
    const TKLHistoryMove toService{TKLHistoryMoveKind::Project, kHlService, 0};
    const TKLHistoryMove toFourteenth{TKLHistoryMoveKind::Date, QString(),
                                      TDateTime::fromQDateTime(localAt(2024, 3, 14, 0, 0))};
    // H1 and H3 are Dora's, H4 Emil's
    const auto selection = entries({{1, kHlDora}, {4, kHlEmil}, {3, kHlDora}});

    TKLHistoryMoveResult r = KLHistoryExecuteMove(dora(), toService, selection);
    EXPECT_TRUE(r.ran);
    EXPECT_EQ(r.moved, (QStringList{kHlEntry(1), kHlEntry(3)}));
    EXPECT_EQ(r.skippedOthers, 1);
    // A move to a project leaves date and time alone: entry 1 keeps 12.03. 08:15 and changes from
    // Montage to Service.
    EXPECT_EQ((QStringList{row(1), row(3), row(4)}),
              (QStringList{u"Service 12.03.2024 08:15"_s, u"Service 12.03.2024 10:00"_s,
                           u"Montage 13.03.2024 09:00"_s}));

    TKLHistoryLook others = dora();
    others.mayEditOthers = true;
    r = KLHistoryExecuteMove(others, toFourteenth, selection);
    EXPECT_EQ(r.moved.size(), 3);
    // A move to a day replaces the time as well, so 08:15, 10:00 and 09:00 all become 00:00 of the
    // 14th. Entries 1 and 3 still show Service from the first move.
    EXPECT_EQ((QStringList{row(1), row(3), row(4)}),
              (QStringList{u"Service 14.03.2024 00:00"_s, u"Service 14.03.2024 00:00"_s,
                           u"Montage 14.03.2024 00:00"_s}));
}

TEST_F(HistoryCommandsDb, MovesWithoutTheEditRightOrOnAReadOnlyListChangeNothing)
{
    // Each case blocks the move for one reason alone: the second keeps the edit right, so the
    // read-only flag has to be enough.
    const struct {
        const char *what;
        bool mayEdit, readOnly;
    } cases[] = {{"without Historie bearbeiten", false, false}, {"on a read-only list", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TKLHistoryLook l = dora();
        l.mayEdit = c.mayEdit;
        l.mayCreate = false;
        l.readOnly = c.readOnly;
        const TKLHistoryMoveResult r =
            KLHistoryExecuteMove(l, {TKLHistoryMoveKind::Project, kHlService, 0}, entries({{1, kHlDora}}));
        // ran stays false when the move is turned down as a whole, which differs from a move that
        // ran and skipped its entries.
        EXPECT_FALSE(r.ran);
        EXPECT_TRUE(r.moved.isEmpty());
        EXPECT_EQ(row(1), u"Montage 12.03.2024 08:15"_s);
    }
}

TEST_F(HistoryCommandsDb, WithProjectAssignmentsAnUnassignedUsersEntryStays)
{
    KLSysConfiguration()->UseProjectAssignments = true;
    // Dora alone is assigned to Service, which makes Emil the unassigned user of this test.
    exec(u"insert into userprojects (userproject_nr, project_nr, user_nr, lastchange) values (?, ?, ?, :utcnow)"_s,
         {hlKey(8, 1), kHlService, kHlDora});
    TKLHistoryLook l = dora();
    // Without this right Emil's entry would be skipped as another user's, and the assignment test
    // would never be reached for it.
    l.mayEditOthers = true;
    const TKLHistoryMoveResult r = KLHistoryExecuteMove(l, {TKLHistoryMoveKind::Project, kHlService, 0},
                                                        entries({{1, kHlDora}, {4, kHlEmil}}));
    EXPECT_EQ(r.moved, QStringList{kHlEntry(1)});
    EXPECT_EQ(r.notAssigned, 1);
    EXPECT_EQ(row(4), u"Montage 13.03.2024 09:00"_s);
    // the assignment test is not made for a move to another day
    EXPECT_EQ(KLHistoryExecuteMove(l, {TKLHistoryMoveKind::Date, QString(),
                                       TDateTime::fromQDateTime(localAt(2024, 3, 12, 8, 15))},
                                   entries({{4, kHlEmil}}))
                  .moved.size(),
              1);
}

TEST_F(HistoryCommandsDb, ARefusedWriteLeavesItsEntryAndTheOthersGoOn)
{
    // The condition names one entry, so updates of other rows still pass. Entry 3 is placed
    // between 1 and 7 below to show that the loop goes on after the error.
    const TRefusingTrigger refuse{u"kl_refuse_history3"_s, u"history"_s, u"update"_s,
                                  u"new.history_nr = '%1'"_s.arg(kHlEntry(3))};
    ASSERT_NO_FATAL_FAILURE(refuseWrites(refuse, true));
    const TKLHistoryMoveResult r = KLHistoryExecuteMove(dora(), {TKLHistoryMoveKind::Project, kHlService, 0},
                                                        entries({{1, kHlDora}, {3, kHlDora}, {7, kHlDora}}), {}, false);
    EXPECT_EQ(r.moved, (QStringList{kHlEntry(1), kHlEntry(7)}));
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(row(3), u"Montage 12.03.2024 10:00"_s);
    // Cancelling is an update of the row and not a delete, so the same trigger refuses it too, and
    // the entry stays uncancelled.
    EXPECT_FALSE(KLHistoryDeleteInDB(kHlEntry(3), false));
    EXPECT_EQ(row(3), u"Montage 12.03.2024 10:00"_s);
    // TearDown does not remove the trigger, so the test does it here.
    ASSERT_NO_FATAL_FAILURE(refuseWrites(refuse, false));
}

TEST_F(HistoryCommandsDb, DeletingCancelsTheEntryAndKeysThatAreNoGuidWriteNothing)
{
    EXPECT_TRUE(KLHistoryDeleteInDB(kHlEntry(3)));
    EXPECT_EQ(row(3), u"Montage 12.03.2024 10:00 storniert"_s);
    EXPECT_EQ(row(1), u"Montage 12.03.2024 08:15"_s);
    // Pasted into a statement between quotes, this text would make the condition true for each
    // row. The rows of the fixture would then change, which the last check on entry 1 would show.
    const QString bad = u"x' or '1'='1"_s;
    EXPECT_FALSE(KLHistoryDeleteInDB(bad));
    EXPECT_TRUE(KLHistoryExecuteMove(dora(), {TKLHistoryMoveKind::Project, bad, 0}, entries({{1, kHlDora}})).moved.isEmpty());
    // A bad entry key counts as a failed entry, while the bad project key one line above is
    // checked by the empty list of moved entries.
    EXPECT_EQ(KLHistoryExecuteMove(dora(), {TKLHistoryMoveKind::Project, kHlService, 0}, {{bad, kHlDora}}).failed, 1);
    // Project assignments are switched off in this fixture, and a key that is no GUID is still not
    // accepted as assigned.
    EXPECT_FALSE(KLHistoryUserAssignedToProject(bad, kHlDora));
    EXPECT_EQ(row(1), u"Montage 12.03.2024 08:15"_s);
}

TEST_F(HistoryCommandsDb, DroppedTasksAndTimeEntriesBecomeEntries)
{
    addDragSources();
    const auto taskData = KLTodosMimeData({false, {kTaskDone, kTaskOpen, kTaskBlank}});
    const QStringList fromTasks = KLHistoryAddFromDrop(dora(), KLHistoryDropOf(taskData.get()));
    EXPECT_EQ(fromTasks.size(), 2);   // the task without a subject gives none
    const auto timesData = KLTimestampsMimeData({kTimesWartung, kTimesBlank});
    EXPECT_EQ(KLHistoryAddFromDrop(dora(), KLHistoryDropOf(timesData.get())).size(), 1);
    // The entry belongs to the user of the task or time entry, while the creator is the user who
    // dropped it. Abnahme therefore names Emil as user and Dora as creator.
    EXPECT_EQ(dropped(), (QStringList{u"Abnahme|13.03.2024 16:00|Emil|Montage|Abnahme|-|Dora"_s,
                                      u"Planung|11.03.2024 07:30|Dora|Service|Planung|-|Dora"_s,
                                      u"Wartung|12.03.2024 08:15|Emil|Service|-|Wartung|Dora"_s}));
}

TEST_F(HistoryCommandsDb, DropsAddNothingWithoutTheRightOnAReadOnlyListOrFromElsewhere)
{
    addDragSources();
    const auto timesData = KLTimestampsMimeData({kTimesWartung});
    TKLHistoryLook readOnly = dora();
    readOnly.readOnly = true;
    EXPECT_TRUE(KLHistoryAddFromDrop(readOnly, KLHistoryDropOf(timesData.get())).isEmpty());
    TKLHistoryLook viewer = dora();
    viewer.mayCreate = false;
    EXPECT_TRUE(KLHistoryAddFromDrop(viewer, KLHistoryDropOf(timesData.get())).isEmpty());
    // The text is a valid time entry key, but as plain text. The format of the data decides, not
    // its content.
    QMimeData text;
    text.setText(kTimesWartung);
    EXPECT_TRUE(KLHistoryAddFromDrop(dora(), KLHistoryDropOf(&text)).isEmpty());
    // One check covers the three attempts above, since a row left by any of them would show here.
    EXPECT_TRUE(dropped().isEmpty());
}

// A drop is all or nothing, unlike a move, which keeps the entries that went through before and
// after a refused one.
TEST_F(HistoryCommandsDb, AFailedDropLeavesNoRow)
{
    addDragSources();
    // The trigger tests the task key of the new row, so the insert for Abnahme passes and the one
    // for Planung fails.
    const TRefusingTrigger refuse{u"kl_refuse_history_drop"_s, u"history"_s, u"insert"_s,
                                  u"new.todo_nr = '%1'"_s.arg(kTaskOpen)};
    ASSERT_NO_FATAL_FAILURE(refuseWrites(refuse, true));
    // "Abnahme" goes in first, "Planung" is refused: neither stays
    const auto tasks = KLTodosMimeData({false, {kTaskDone, kTaskOpen}});
    EXPECT_TRUE(KLHistoryAddFromDrop(dora(), KLHistoryDropOf(tasks.get())).isEmpty());
    EXPECT_TRUE(dropped().isEmpty());
    ASSERT_NO_FATAL_FAILURE(refuseWrites(refuse, false));
}

} // namespace
} // namespace kl::test
