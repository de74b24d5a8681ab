// Tasks copied, saved as templates, cancelled with what hangs on them and
// given to another user, on every test server.
#include "taskops.h"

#include "configuration.h"
#include "tasks_testkit.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::juneAt;
using kl::test::kNoneKey;
using kl::test::kUserS;
using kl::test::str;
using kl::test::testKey;

namespace {

class TaskOpsDbTest : public test::TasksDbTest {
protected:
    void SetUp() override
    {
        TasksDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addUser(U1, QStringLiteral("Uwe"), QStringLiteral("Uhrig"));
        addUser(U2, QStringLiteral("Vera"), QStringLiteral("Vogt"));
        addProject(A, QStringLiteral("Altbau"), 0);
        addProject(B, QStringLiteral("Neubau"), 0);
    }

    // The task T of U1 on A, numbered 7 beside task 12, with counters and minutes.
    void sourceTask()
    {
        TaskRow t;
        t.project = A;
        t.user = U1;
        t.creator = U2;
        t.subject = QStringLiteral("Dach decken");
        t.number = 7;
        t.minutes = 90;
        t.notes = 1;
        t.attachments = 1;
        t.state = 2;
        addTaskRow(T, t);
        t.subject = QStringLiteral("Andere");
        t.number = 12;
        addTaskRow(T2, t);
        addNote(testKey(40), T);
        addEntry(testKey(41), U1, A, T, juneAt(2, 8, 0), juneAt(2, 9, 30), 0, 90);
    }
    int rowsOfTask(const QString &table, const QString &task)
    {
        return count(QStringLiteral("select count(*) from %1 where todo_nr = :k").arg(table), {{"k", task}});
    }

    const QString A = testKey(1), B = testKey(2), T = testKey(3), T2 = testKey(4), U1 = testKey(5),
                  U2 = testKey(6), G = testKey(7);
};

TEST_F(TaskOpsDbTest, ACopyStartsFreshOnTheTargetAndTakesNoNotesOrEntries)
{
    sourceTask();
    QString outKey = QStringLiteral("stale");
    const QString copy = CopyTask(T, B, U2, &outKey);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, T);
    EXPECT_EQ(outKey, copy);
    EXPECT_EQ(taskText(copy, QStringLiteral("project_nr")), B);
    EXPECT_EQ(taskText(copy, QStringLiteral("user_nr")), U2);
    EXPECT_EQ(taskText(copy, QStringLiteral("creator_nr")), kUserS);
    EXPECT_EQ(taskTime(copy, QStringLiteral("date_created")), now.toQDateTime());
    EXPECT_EQ(taskNumber(copy, QStringLiteral("todonumber")), 13) << "numbered anew";
    EXPECT_EQ(taskNumber(copy, QStringLiteral("minutesneeded")), 0);
    EXPECT_EQ(taskNumber(copy, QStringLiteral("notecount")), 0);
    EXPECT_EQ(taskNumber(copy, QStringLiteral("istemplate")), 0);
    EXPECT_EQ(taskText(copy, QStringLiteral("storniert")), QStringLiteral("<null>"));
    // The rest is the source's.
    EXPECT_EQ(taskText(copy, QStringLiteral("text")), QStringLiteral("Dach decken"));
    EXPECT_EQ(taskNumber(copy, QStringLiteral("priority")), 2);
    EXPECT_EQ(taskNumber(copy, QStringLiteral("taskstate")), 2);
    EXPECT_EQ(rowsOfTask(QStringLiteral("notes"), copy), 0);
    EXPECT_EQ(rowsOfTask(QStringLiteral("times"), copy), 0);
    // The source is untouched.
    EXPECT_EQ(taskText(T, QStringLiteral("project_nr")), A);
    EXPECT_EQ(taskNumber(T, QStringLiteral("todonumber")), 7);
}

TEST_F(TaskOpsDbTest, ACopyWithoutTargetsKeepsProjectAndUserUnlessSingleUser)
{
    sourceTask();
    const QString copy = CopyTask(T);
    EXPECT_EQ(taskText(copy, QStringLiteral("project_nr")), A);
    EXPECT_EQ(taskText(copy, QStringLiteral("user_nr")), U1);

    KLSetSingleUser(true);
    const QString single = CopyTask(T);
    EXPECT_EQ(taskText(single, QStringLiteral("user_nr")), kUserS);
    EXPECT_EQ(taskText(single, QStringLiteral("project_nr")), A);
}

TEST_F(TaskOpsDbTest, ACopyOfATemplateIsATask)
{
    TaskRow t;
    t.project = kNoneKey;
    t.user = U1;
    t.isTemplate = true;
    t.group = G;
    addTaskRow(T, t);
    const QString copy = CopyTask(T, B);
    EXPECT_EQ(taskNumber(copy, QStringLiteral("istemplate")), 0);
    EXPECT_EQ(taskNumber(copy, QStringLiteral("todonumber")), 1);
    EXPECT_EQ(taskText(copy, QStringLiteral("project_nr")), B);
}

TEST_F(TaskOpsDbTest, SavingAsTemplateCopiesATaskButRewritesATemplate)
{
    sourceTask();
    QString templateNr;
    const QString made = SaveTaskAsTemplate(T, G, &templateNr);
    ASSERT_FALSE(made.isEmpty());
    EXPECT_NE(made, T);
    EXPECT_EQ(templateNr, made);
    EXPECT_EQ(taskNumber(made, QStringLiteral("istemplate")), 1);
    EXPECT_EQ(taskText(made, QStringLiteral("todogroup_nr")), G);
    EXPECT_EQ(taskText(made, QStringLiteral("text")), QStringLiteral("Dach decken"));
    EXPECT_EQ(taskNumber(made, QStringLiteral("attachmentcount")), 0) << "no documents go along";
    EXPECT_EQ(taskNumber(T, QStringLiteral("istemplate")), 0);

    // Saving the template again keeps its key: still one template row.
    const int before = rowCount(QStringLiteral("todo"));
    EXPECT_EQ(SaveTaskAsTemplate(made, QString()), made);
    EXPECT_EQ(rowCount(QStringLiteral("todo")), before);
    EXPECT_EQ(taskText(made, QStringLiteral("todogroup_nr")), G) << "no group given: the group stays";
}

TEST_F(TaskOpsDbTest, NothingIsCopiedFromAMissingTaskOrForUnusableKeys)
{
    sourceTask();
    const int before = rowCount(QStringLiteral("todo"));
    QString outKey = QStringLiteral("stale");
    EXPECT_TRUE(CopyTask(testKey(99), B, QString(), &outKey).isEmpty());
    EXPECT_TRUE(outKey.isEmpty());
    EXPECT_TRUE(SaveTaskAsTemplate(testKey(99)).isEmpty());
    const QString bad = QStringLiteral("x' or '1'='1");
    EXPECT_TRUE(sentStatements([&] {
                    EXPECT_TRUE(CopyTask(bad).isEmpty());
                    EXPECT_TRUE(CopyTask(QString()).isEmpty());
                    EXPECT_TRUE(CopyTask(kNoneKey).isEmpty());
                    EXPECT_TRUE(CopyTask(T, bad).isEmpty());
                    EXPECT_TRUE(CopyTask(T, B, bad).isEmpty());
                    EXPECT_TRUE(SaveTaskAsTemplate(T, bad).isEmpty());
                }).isEmpty());
    EXPECT_EQ(rowCount(QStringLiteral("todo")), before);
}

} // namespace
