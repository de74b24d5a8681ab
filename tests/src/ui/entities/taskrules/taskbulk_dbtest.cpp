// Bulk changes of the task list on every server, through the model's task
// procedures: one selected task is announced and not read again, two are
// changed without a broadcast and read once, the done state records each
// task done now with the one comment asked, and a task of another worker is
// left as it was without the right to change others' tasks.

#include "taskbulk.h"
#include "taskbulk_testhost.h"

#include "../../../model/tasks_testkit.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

class TaskBulkDb : public TasksDbTest {
protected:
    void SetUp() override
    {
        TasksDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        clock->set(QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone::systemTimeZone()));
        grant({KLRightTodoEdit});
        TaskRow own;
        own.user = kUserS;
        own.subject = QStringLiteral("Eigene");
        addTaskRow(T1, own);
        own.subject = QStringLiteral("Zweite");
        addTaskRow(T2, own);
        own.subject = QStringLiteral("Dritte");
        addTaskRow(T3, own);
        TaskRow other;
        other.user = U2;
        other.creator = U1;
        other.subject = QStringLiteral("Veras Aufgabe");
        addTaskRow(T4, other);
    }

    TKLTaskBulkTask task(const QString &key)
    {
        return {key, taskText(key, QStringLiteral("user_nr")), taskText(key, QStringLiteral("creator_nr")),
                taskText(key, QStringLiteral("text")), QString()};
    }
    TaskBulkTestHost hostOf(std::initializer_list<QString> keys)
    {
        TaskBulkTestHost host;
        for (const QString &key : keys)
            host.tasks.push_back(task(key));
        return host;
    }

    const QString T1 = testKey(11), T2 = testKey(12), T3 = testKey(13), T4 = testKey(14);
};

TEST_F(TaskBulkDb, OneTaskIsAnnouncedOnceAndNotReadAgain)
{
    TaskBulkTestHost host = hostOf({T1});
    TKLTaskBulkValue v;
    v.number = 4;
    EXPECT_TRUE(KLTaskBulkSetField(host, TKLTaskBulkField::Priority, v, KLCurrentTaskBulkRights()));
    EXPECT_EQ(taskNumber(T1, QStringLiteral("priority")), 4);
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
        EXPECT_EQ(taskTime(key, QStringLiteral("donedate")),
                  QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone::systemTimeZone()));
        EXPECT_EQ(taskText(key, QStringLiteral("taskstatecomment")), QStringLiteral("abgenommen"));
    }
    EXPECT_EQ(host.reads, 1);
    // state 2 asks nothing and keeps the comments
    EXPECT_TRUE(KLTaskBulkSetTaskstate(host, 2, KLCurrentTaskBulkRights()));
    EXPECT_EQ(host.asked.size(), 1);
    EXPECT_EQ(taskNumber(T2, QStringLiteral("taskstate")), 2);
    EXPECT_EQ(taskText(T2, QStringLiteral("taskstatecomment")), QStringLiteral("abgenommen"));
}

TEST_F(TaskBulkDb, ATaskOfAnotherWorkerStaysWithoutTheRightToChangeOthersTasksAndIsNamed)
{
    TaskBulkTestHost host = hostOf({T1, T4});
    TKLTaskBulkValue v;
    v.number = 0;
    EXPECT_TRUE(KLTaskBulkSetField(host, TKLTaskBulkField::Priority, v, KLCurrentTaskBulkRights()));
    EXPECT_EQ(taskNumber(T1, QStringLiteral("priority")), 0);
    EXPECT_EQ(taskNumber(T4, QStringLiteral("priority")), 2);
    ASSERT_EQ(host.notices.size(), 1);
    EXPECT_TRUE(host.notices[0].endsWith(QStringLiteral("\r\n- Veras Aufgabe"))) << host.notices[0].toStdString();
    // with the right both change
    grant({KLRightTodoEdit, KLRightTodoEditOthers});
    TaskBulkTestHost again = hostOf({T1, T4});
    EXPECT_TRUE(KLTaskBulkSetField(again, TKLTaskBulkField::Priority, v, KLCurrentTaskBulkRights()));
    EXPECT_EQ(taskNumber(T4, QStringLiteral("priority")), 0);
    EXPECT_TRUE(again.notices.isEmpty());
}

} // namespace
} // namespace kl::test
