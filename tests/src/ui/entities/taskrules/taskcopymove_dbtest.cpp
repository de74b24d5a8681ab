// Copying and moving the selected tasks on every test server: eleven tasks
// moved to another priority are read again as a whole, ten one by one; a
// task of another worker is skipped without the right and named; the date
// a drop on a date group sets; a category dropped inside a user group also
// sets that worker; copies into a project and into the templates; a closed
// project refuses the move before anything changes.

#include "../../../model/tasks_testkit.h"

#include "kl_testsupport.h"
#include "projecttotals.h"
#include "taskcopymove.h"
#include "tasktreetypes.h"

namespace kl::test {
namespace {

class TaskCopyMoveDb : public TasksDbTest {
protected:
    void SetUp() override
    {
        TasksDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        notices = std::make_shared<RecordingNotifier>();
        scopedNotices = std::make_unique<ScopedNotifier>(notices);
        grant({KLRightTodoCreate, KLRightTodoEdit, KLRightTodoTemplateCreate});
    }
    void TearDown() override
    {
        scopedNotices.reset();
        TasksDbTest::TearDown();
    }

    // n tasks of the signed-in user S on project A (keys testKey(100 + i)).
    std::vector<TTodoRec> ownTasks(int n, const QString &worker = kUserS)
    {
        std::vector<TTodoRec> rows;
        for (int i = 0; i < n; ++i) {
            TaskRow row;
            row.user = worker;
            row.subject = QStringLiteral("Aufgabe %1").arg(i + 1);
            addTaskRow(testKey(100 + i), row);
            TTodoRec r;
            r.Nodetype = nttdTodo;
            r.todo_nr = testKey(100 + i);
            r.subject = row.subject;
            r.user_nr = worker;
            r.project_nr = A;
            rows.push_back(r);
        }
        return rows;
    }
    static std::vector<const TTodoRec *> all(const std::vector<TTodoRec> &rows)
    {
        std::vector<const TTodoRec *> out;
        for (const TTodoRec &r : rows)
            out.push_back(&r);
        return out;
    }

    std::shared_ptr<RecordingNotifier> notices;
    std::unique_ptr<ScopedNotifier> scopedNotices;
};

TEST_F(TaskCopyMoveDb, ElevenTasksMovedToAnotherPriorityAreReadAgainAsAWhole)
{
    const std::vector<TTodoRec> rows = ownTasks(11);
    TKLTodoCopyMove copyMove(all(rows), KLCurrentTodoCopyMoveRights());
    int windows = 0;
    copyMove.ProgressFactory = [&windows]() -> std::unique_ptr<TKLProgressWindow> {
        ++windows;
        return std::make_unique<TKLHeadlessProgressWindow>();
    };
    const TKLTodoCopyMoveResult r = copyMove.MoveSelectedNodesToAnotherPriority(klpriASAP);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(r.fullReread);
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where priority = 0")), 11);
    EXPECT_TRUE(broadcasts.isEmpty()) << "the priority setter runs without broadcast";
}

TEST_F(TaskCopyMoveDb, TenTasksMovedToAnotherPriorityAreReadAgainOneByOne)
{
    const std::vector<TTodoRec> rows = ownTasks(10);
    TKLTodoCopyMove copyMove(all(rows), KLCurrentTodoCopyMoveRights());
    int windows = 0;
    copyMove.ProgressFactory = [&windows]() -> std::unique_ptr<TKLProgressWindow> {
        ++windows;
        return std::make_unique<TKLHeadlessProgressWindow>();
    };
    const TKLTodoCopyMoveResult r = copyMove.MoveSelectedNodesToAnotherPriority(klpriHigh);
    EXPECT_EQ(windows, 0);
    EXPECT_FALSE(r.fullReread);
    EXPECT_EQ(r.rereads.size(), 10);
    EXPECT_EQ(r.select_nr, testKey(109));
    EXPECT_EQ(count(QStringLiteral("select count(*) from todo where priority = 2")), 10);
}

TEST_F(TaskCopyMoveDb, ATaskOfAnotherWorkerIsLeftWithoutTheRightAndNamed)
{
    std::vector<TTodoRec> rows = ownTasks(1);
    TaskRow row;
    row.user = U1;
    row.subject = QStringLiteral("Uwes Aufgabe");
    addTaskRow(testKey(200), row);
    TTodoRec uwe;
    uwe.Nodetype = nttdTodo;
    uwe.todo_nr = testKey(200);
    uwe.subject = row.subject;
    uwe.user_nr = U1;
    rows.push_back(uwe);
    TKLTodoCopyMove copyMove(all(rows), KLCurrentTodoCopyMoveRights());
    const TKLTodoCopyMoveResult r = copyMove.MoveSelectedNodesToAnotherTodogroup(testKey(300));
    EXPECT_EQ(taskText(testKey(100), QStringLiteral("todogroup_nr")), testKey(300));
    EXPECT_EQ(taskText(testKey(200), QStringLiteral("todogroup_nr")), kNoneKey);
    EXPECT_EQ(r.refused, QStringList{QStringLiteral("Uwes Aufgabe")});
    ASSERT_EQ(notices->messages.size(), 1);
    EXPECT_TRUE(notices->messages[0].text.contains(QStringLiteral("Uwes Aufgabe")));
}

TEST_F(TaskCopyMoveDb, ADropOnADueDateGroupSetsTheDueDateAndAStartGroupTheStartDate)
{
    const std::vector<TTodoRec> rows = ownTasks(2);
    TKLTodoCopyMove copyMove(all(rows), KLCurrentTodoCopyMoveRights());
    TTodoRec group;
    group.Nodetype = nttdDate;
    group.duedate = EncodeDate(2025, 3, 14);
    group.startdate = EncodeDate(2025, 3, 12);
    EXPECT_TRUE(KLTodoRunDropAction(copyMove, KLTodoDropActionFor(group, klgbtdDateDue), nullptr).result);
    EXPECT_EQ(taskTime(testKey(100), QStringLiteral("tobedonetill")), EncodeDate(2025, 3, 14).toQDateTime());
    EXPECT_EQ(taskTime(testKey(101), QStringLiteral("tobedonetill")), EncodeDate(2025, 3, 14).toQDateTime());
    EXPECT_TRUE(KLTodoRunDropAction(copyMove, KLTodoDropActionFor(group, klgbtdDateStart), nullptr).result);
    EXPECT_EQ(taskTime(testKey(100), QStringLiteral("tobedonefrom")), EncodeDate(2025, 3, 12).toQDateTime());
}

TEST_F(TaskCopyMoveDb, ACategoryDroppedInsideAUserGroupAlsoSetsThatWorker)
{
    const std::vector<TTodoRec> rows = ownTasks(1);
    TKLTodoCopyMove copyMove(all(rows), KLCurrentTodoCopyMoveRights());
    TTodoRec user;
    user.Nodetype = nttdUser;
    user.user_nr = U2;
    const TKLTodoCopyMoveResult r = copyMove.MoveSelectedNodesToAnotherCategory(testKey(400), &user);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(taskText(testKey(100), QStringLiteral("todocategory_nr")), testKey(400));
    EXPECT_EQ(taskText(testKey(100), QStringLiteral("user_nr")), U2);
    EXPECT_EQ(r.rereads, QStringList{testKey(100)});
    EXPECT_FALSE(copyMove.MoveSelectedNodesToAnotherCategory(QString(), nullptr).started);
}

TEST_F(TaskCopyMoveDb, CopiesGoIntoTheProjectAndIntoTheTemplatesOfThePackage)
{
    const std::vector<TTodoRec> rows = ownTasks(2);
    const QString B = testKey(2);
    addProject(B, QStringLiteral("Neubau"), 0);
    TKLTodoCopyMove copyMove(all(rows), KLCurrentTodoCopyMoveRights());
    TKLTodoCopyMoveResult r = copyMove.CopySelectedNodesToAnotherProject(B, U1);
    ASSERT_EQ(r.created.size(), 2);
    EXPECT_EQ(taskText(r.created[0], QStringLiteral("project_nr")), B);
    EXPECT_EQ(taskText(r.created[0], QStringLiteral("user_nr")), U1);
    EXPECT_EQ(taskText(testKey(100), QStringLiteral("project_nr")), A) << "the source stays";
    r = copyMove.CopySelectedNodesToTemplates(testKey(500));
    ASSERT_EQ(r.created.size(), 2);
    EXPECT_EQ(taskNumber(r.created[1], QStringLiteral("istemplate")), 1);
    EXPECT_EQ(taskText(r.created[1], QStringLiteral("todogroup_nr")), testKey(500));
}

TEST_F(TaskCopyMoveDb, TemplatesCopiedIntoAProjectAreAnnouncedAsNew)
{
    const std::vector<TTodoRec> rows = ownTasks(1);
    TKLTodoCopyMove copyMove(all(rows), KLCurrentTodoCopyMoveRights());
    broadcasts.clear();
    const TKLTodoCopyMoveResult r = copyMove.CopySelectedTemplateNodesToProject(A, U2, false);
    ASSERT_EQ(r.created.size(), 1);
    EXPECT_TRUE(broadcasts.contains(told(klitTodo, klicsNew, r.created[0])));
    EXPECT_EQ(taskText(r.created[0], QStringLiteral("user_nr")), U2);
}

TEST_F(TaskCopyMoveDb, AClosedProjectRefusesTheMoveBeforeAnythingChanges)
{
    const std::vector<TTodoRec> rows = ownTasks(1);
    const QString C = testKey(3);
    addProject(C, QStringLiteral("Abgeschlossen"), 0, 3);
    TKLTodoCopyMove copyMove(all(rows), KLCurrentTodoCopyMoveRights());
    EXPECT_FALSE(copyMove.MoveSelectedNodesToAnotherProject(C, QString()).result);
    EXPECT_EQ(taskText(testKey(100), QStringLiteral("project_nr")), A);
    const QString B = testKey(2);
    addProject(B, QStringLiteral("Neubau"), 0);
    const TKLTodoCopyMoveResult r = copyMove.MoveSelectedNodesToAnotherProject(B, U1);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(taskText(testKey(100), QStringLiteral("project_nr")), B);
    EXPECT_EQ(taskText(testKey(100), QStringLiteral("user_nr")), U1);
}

} // namespace
} // namespace kl::test
