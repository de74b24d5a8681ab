// Bulk changes of the task list on every server, through the model's task
// procedures: one selected task is announced and not read again, two are
// changed without a broadcast and read once, the done state records each
// task done now with the one comment asked, and a task of another worker is
// left as it was without the right to change others' tasks.

#include "taskbulk.h"
#include "taskbulk_testhost.h"

#include "taskbulk_testdb.h"
#include "taskops.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Runs the bulk functions on real rows: tasks are read from the table into a host or a selection,
// the run writes through the model's procedures, and the result is read back from the columns, the
// broadcasts and the notices. Rights are looked up by KLCurrentTaskBulkRights() when a run is
// called, so a grant has to come before it. Broadcasts, notices and the host's records add up over
// a test; a check of a whole list or a count covers every run made so far with it.
class TaskBulkDb : public TaskBulkDbTest {
protected:
    void SetUp() override
    {
        TaskBulkDbTest::SetUp();
        // A skip or fatal failure in the base class only returns from its own SetUp, so it has to
        // be asked for here before the setup goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        grant({KLRightTodoEdit});
    }
    // Each task is copied from its row at this moment; the host does not see what the run writes
    // later. The comment stays empty, as task() does not read it.
    TaskBulkTestHost hostOf(std::initializer_list<QString> keys)
    {
        TaskBulkTestHost host;
        for (const QString &key : keys)
            host.tasks.push_back(task(key));
        return host;
    }

    // Anna's tasks, and Bert's.
    const QString T1 = kTdAngebot, T2 = kTdBestellung, T3 = kTdOBrien, T4 = kTdFuerBert;
};

TEST_F(TaskBulkDb, OneTaskIsAnnouncedOnceAndNotReadAgain)
{
    TaskBulkTestHost host = hostOf({T1});
    TKLTaskBulkValue v;
    v.number = 4;
    EXPECT_TRUE(KLTaskBulkSetField(host, TKLTaskBulkField::Priority, v, KLCurrentTaskBulkRights()));
    EXPECT_EQ(taskNumber(T1, QStringLiteral("priority")), 4);
    // Compares the whole list, so a second message for the same change would fail as well as a
    // missing one.
    EXPECT_EQ(broadcasts, QStringList{told(klitTodo, klicsUpdateAndKeepSelection, T1)});
    EXPECT_EQ(host.reads, 0);
}

TEST_F(TaskBulkDb, TwoTasksChangeWithoutABroadcastAndTheListIsReadOnce)
{
    TaskBulkTestHost host = hostOf({T1, T2});
    TKLTaskBulkValue v;
    v.number = 2;
    EXPECT_TRUE(KLTaskBulkSetField(host, TKLTaskBulkField::Priority, v, KLCurrentTaskBulkRights()));
    EXPECT_EQ(taskNumber(T1, QStringLiteral("priority")), 2);
    EXPECT_EQ(taskNumber(T2, QStringLiteral("priority")), 2);
    EXPECT_TRUE(broadcasts.isEmpty()) << broadcasts.join(u' ').toStdString();
    EXPECT_EQ(host.reads, 1);
    EXPECT_FALSE(KLItemChangedSuspended());
    // a date reaches the nodes as well
    v.date = EncodeDateTime(2026, 3, 31, 0, 0, 0);
    EXPECT_TRUE(KLTaskBulkSetField(host, TKLTaskBulkField::DateDue, v, KLCurrentTaskBulkRights()));
    EXPECT_EQ(taskTime(T2, QStringLiteral("tobedonetill")), v.date.toQDateTime());
    // The priority run above left no node updates, so the two counted here are one for each task
    // of the date run.
    EXPECT_EQ(host.updates.size(), 2);
}

TEST_F(TaskBulkDb, DoneOnThreeTasksAsksOnceAndRecordsEachDoneNowWithTheComment)
{
    TaskBulkTestHost host = hostOf({T1, T2, T3});
    host.answer = QStringLiteral("abgenommen");
    EXPECT_TRUE(KLTaskBulkSetTaskstate(host, 6, KLCurrentTaskBulkRights()));
    EXPECT_EQ(host.asked.size(), 1);
    for (const QString &key : {T1, T2, T3}) {
        EXPECT_EQ(taskNumber(key, QStringLiteral("taskstate")), 6);
        // The test database's clock stands at 10.03.2026 10:00, so "now" is this exact moment in
        // the system time zone.
        EXPECT_EQ(taskTime(key, QStringLiteral("donedate")),
                  QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone::systemTimeZone()));
        EXPECT_EQ(taskText(key, QStringLiteral("taskstatecomment")), QStringLiteral("abgenommen"));
    }
    EXPECT_EQ(host.reads, 1);
    // state 2 asks nothing and keeps the comments
    EXPECT_TRUE(KLTaskBulkSetTaskstate(host, 2, KLCurrentTaskBulkRights()));
    // Still the one question from the state 6 run, as the same host keeps counting.
    EXPECT_EQ(host.asked.size(), 1);
    EXPECT_EQ(taskNumber(T2, QStringLiteral("taskstate")), 2);
    // For state 2 the run hands over an empty comment, and the procedure must not write it over
    // the stored text.
    EXPECT_EQ(taskText(T2, QStringLiteral("taskstatecomment")), QStringLiteral("abgenommen"));
}

TEST_F(TaskBulkDb, ATaskOfAnotherWorkerStaysWithoutTheRightToChangeOthersTasksAndIsNamed)
{
    // T4 has Bert as worker and as creator. Both matter: a task that Anna had created could be
    // changed by her even with Bert as its worker.
    TaskBulkTestHost host = hostOf({T1, T4});
    TKLTaskBulkValue v;
    v.number = 0;
    // A skipped task does not make the run fail: the result is true because T1 was changed.
    EXPECT_TRUE(KLTaskBulkSetField(host, TKLTaskBulkField::Priority, v, KLCurrentTaskBulkRights()));
    EXPECT_EQ(taskNumber(T1, QStringLiteral("priority")), 0);
    EXPECT_EQ(taskNumber(T4, QStringLiteral("priority")), 3);
    ASSERT_EQ(host.notices.size(), 1);
    EXPECT_TRUE(host.notices[0].endsWith(QStringLiteral("\r\n- Für Bert"))) << host.notices[0].toStdString();
    // with the right both change
    grant({KLRightTodoEdit, KLRightTodoEditOthers});
    // A new host, so the notice of the first run is not counted against the second.
    TaskBulkTestHost again = hostOf({T1, T4});
    EXPECT_TRUE(KLTaskBulkSetField(again, TKLTaskBulkField::Priority, v, KLCurrentTaskBulkRights()));
    EXPECT_EQ(taskNumber(T4, QStringLiteral("priority")), 0);
    EXPECT_TRUE(again.notices.isEmpty());
}

// ---- deleting

class TaskDeleteDb : public TaskBulkDb {
protected:
    // Deleting takes no host: the selection, the call that deletes one key and the receiver of the
    // notice are handed over singly. With ask false no question is put and the run starts at once.
    TKLTaskDeleteRun remove(std::initializer_list<QString> keys, bool ask = true)
    {
        std::vector<TKLTaskBulkTask> selected;
        for (const QString &key : keys)
            selected.push_back(task(key));
        return KLTaskBulkDelete(
            nullptr, selected, ask, false, KLCurrentTaskBulkRights(),
            [](const QString &key) { return DeleteTask(nullptr, key, true, false); },
            [this](const TNotification &n) { notices << n.text; });
    }
    QStringList notices;
};

TEST_F(TaskDeleteDb, TwoSelectedAreCancelledAfterOneQuestionAndEachIsAnnounced)
{
    grant({KLRightTodoEdit, KLRightDeleteTask});
    // The answer has to be there before the run, which asks through the notifier while it is
    // working.
    notifier->answers = {mrYes};
    const TKLTaskDeleteRun run = remove({T1, T2});
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die 2 Aufgaben wirklich löschen?"));
    EXPECT_EQ(notifier->messages[0].caption, QStringLiteral("Aufgabe löschen"));
    EXPECT_EQ(notifier->messages[0].icon, QStringLiteral("icoDelete"));
    EXPECT_TRUE(run.result);
    EXPECT_FALSE(run.cancelled);
    // A deleted task is known by its storniert column no longer being null. T3 was not selected
    // and has to stay null.
    EXPECT_TRUE(cancelled(T1));
    EXPECT_TRUE(cancelled(T2));
    EXPECT_FALSE(cancelled(T3));
    // Unlike a change of two tasks, a deletion of two is not muted. Only the presence of each
    // message is checked, so others may be heard beside them.
    for (const QString &key : {T1, T2})
        EXPECT_TRUE(broadcasts.contains(told(klitTodo, klicsDelete, key))) << broadcasts.join(u' ').toStdString();
}

TEST_F(TaskDeleteDb, NoLeavesTheTasksAndOneTaskIsAskedForByItsSubject)
{
    grant({KLRightTodoEdit, KLRightDeleteTask});
    notifier->answers = {mrNo};
    const TKLTaskDeleteRun run = remove({T1});
    EXPECT_TRUE(run.cancelled);
    EXPECT_FALSE(run.result);
    EXPECT_FALSE(cancelled(T1));
    ASSERT_EQ(notifier->messages.size(), 1);
    // A single task is named by its subject between blank lines, where several are given only as a
    // number.
    EXPECT_EQ(notifier->messages[0].text, QStringLiteral("Wollen Sie die Aufgabe\r\n\r\n\"Angebot schreiben\"\r\n\r\nwirklich löschen?"));
    EXPECT_TRUE(broadcasts.isEmpty());
}

TEST_F(TaskDeleteDb, AnotherWorkersTaskNeedsTheRightToDeleteOthersTasks)
{
    // The right to edit others' tasks is granted on purpose: it must not stand in for the right to
    // delete them.
    grant({KLRightTodoEdit, KLRightTodoEditOthers, KLRightDeleteTask});
    const TKLTaskDeleteRun run = remove({T1, T4}, false);
    EXPECT_TRUE(notifier->messages.isEmpty());
    // The run reports just the keys it deleted, not the whole selection.
    EXPECT_EQ(run.keys, QStringList{T1});
    EXPECT_TRUE(cancelled(T1));
    EXPECT_FALSE(cancelled(T4));
    EXPECT_EQ(notices, QStringList{QStringLiteral("Diese Aufgaben wurden nicht gelöscht, weil Ihnen das Recht dazu "
                                                  "fehlt:\r\n- Für Bert")});
    EXPECT_FALSE(broadcasts.contains(told(klitTodo, klicsDelete, T4)));
    grant({KLRightDeleteTask, KLRightTodoDeleteOthers});
    // The list belongs to the fixture and still holds the notice of the first run.
    notices.clear();
    EXPECT_TRUE(remove({T4}, false).result);
    EXPECT_TRUE(cancelled(T4));
    EXPECT_TRUE(notices.isEmpty());
}

} // namespace
} // namespace kl::test
