// Copying and moving the selected tasks on every test server: eleven tasks
// moved to another priority are read again as a whole, ten one by one; a
// task of another worker is skipped without the right and named; the date
// a drop on a date group sets; a category dropped inside a user group also
// sets that worker; copies into a project and into the templates; a closed
// project refuses the move before anything changes.

#include "taskwrites_dbfixture.h"

#include "projecttotals.h"
#include "taskcopymove.h"

namespace kl::test {
namespace {

class TaskCopyMoveDb : public TaskWritesDbTest {
protected:
    void SetUp() override
    {
        TaskWritesDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so it has to be
        // asked for here; otherwise the steps below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // None of these rights covers the tasks of other workers, which the test with Bert's task
        // depends on. The broadcasts made up to here are dropped afterwards, so that a test sees
        // only its own.
        KLGrantRightsForTest({KLRightTodoCreate, KLRightTodoEdit, KLRightTodoTemplateCreate});
        broadcasts.clear();
    }

    // n tasks of the worker (Anna: the signed-in user) on "Alpha" (keys testKey(100 + i)).
    std::vector<TTodoRec> ownTasks(int n, const QString &worker = kTdAnna)
    {
        std::vector<TTodoRec> rows;
        for (int i = 0; i < n; ++i) {
            const QString subject = QStringLiteral("Aufgabe %1").arg(i + 1);
            // Each task exists twice under the same key: as a row in the database and as the
            // record that the copy and move code gets as its selection. Eleven tasks take the keys
            // 100 to 110, so tests use other numbers for everything else.
            addTask(testKey(100 + i), 100 + i, subject, worker, kTdAlpha, kTdNone, 2);
            TTodoRec r;
            r.Nodetype = nttdTodo;
            r.todo_nr = testKey(100 + i);
            r.subject = subject;
            r.user_nr = worker;
            r.project_nr = kTdAlpha;
            rows.push_back(r);
        }
        return rows;
    }
    // The pointers lead into rows, so the vector must outlive their use and must not grow after
    // this call; a push_back could move the records.
    static std::vector<const TTodoRec *> all(const std::vector<TTodoRec> &rows)
    {
        std::vector<const TTodoRec *> out;
        for (const TTodoRec &r : rows)
            out.push_back(&r);
        return out;
    }
    static QString testKey(int n) { return writesKey(n); }
    // Upper case here and on the expected side makes the comparison independent of the letter case
    // in which a server returns a key.
    QString taskText(const QString &todo_nr, const QString &column) { return taskColumn(todo_nr, column).toUpper(); }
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
    // klpriASAP is stored as 0 and klpriHigh as 2. The count runs over the whole table, so a
    // changed task outside the selection would show as well.
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from todo where priority = 0")), 11);
    EXPECT_TRUE(broadcasts.isEmpty()) << "the priority setter runs without broadcast";
}

TEST_F(TaskCopyMoveDb, TenTasksMovedToAnotherPriorityAreReadAgainOneByOne)
{
    // Ten is the last count without a window; each task then gets its own entry in rereads. The
    // selection ends on the last one, key 100 + 9 = 109.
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
    EXPECT_EQ(countOf(QStringLiteral("select count(*) from todo where priority = 2")), 10);
}

TEST_F(TaskCopyMoveDb, ATaskOfAnotherWorkerIsLeftWithoutTheRightAndNamed)
{
    std::vector<TTodoRec> rows = ownTasks(1);
    addTask(testKey(200), 200, QStringLiteral("Berts Aufgabe"), kTdBert, kTdAlpha, kTdNone, 2);
    TTodoRec uwe;
    uwe.Nodetype = nttdTodo;
    uwe.todo_nr = testKey(200);
    uwe.subject = QStringLiteral("Berts Aufgabe");
    uwe.user_nr = kTdBert;
    rows.push_back(uwe);
    // Created after the second row has been added, since adding may move the records the pointers
    // lead to. Anna's task is moved although Bert's is refused: the right is checked per task and
    // a refusal does not stop the walk.
    TKLTodoCopyMove copyMove(all(rows), KLCurrentTodoCopyMoveRights());
    const TKLTodoCopyMoveResult r = copyMove.MoveSelectedNodesToAnotherTodogroup(testKey(300));
    EXPECT_EQ(taskText(testKey(100), QStringLiteral("todogroup_nr")), testKey(300).toUpper());
    EXPECT_EQ(taskText(testKey(200), QStringLiteral("todogroup_nr")), kTdNone);
    EXPECT_EQ(r.refused, QStringList{QStringLiteral("Berts Aufgabe")});
    ASSERT_EQ(notifier->messages.size(), 1);
    EXPECT_TRUE(notifier->messages[0].text.contains(QStringLiteral("Berts Aufgabe")));
}

TEST_F(TaskCopyMoveDb, ADropOnADueDateGroupSetsTheDueDateAndAStartGroupTheStartDate)
{
    const std::vector<TTodoRec> rows = ownTasks(2);
    TKLTodoCopyMove copyMove(all(rows), KLCurrentTodoCopyMoveRights());
    TTodoRec group;
    group.Nodetype = nttdDate;
    // The group row carries two different dates, so a mix-up would show. The grouping decides
    // which is used: by due date, 14 March goes into tobedonetill; by start date, 12 March goes
    // into tobedonefrom.
    group.duedate = EncodeDate(2026, 3, 14);
    group.startdate = EncodeDate(2026, 3, 12);
    EXPECT_TRUE(KLTodoRunDropAction(copyMove, KLTodoDropActionFor(group, klgbtdDateDue), nullptr).result);
    EXPECT_EQ(taskDate(testKey(100), QStringLiteral("tobedonetill")), EncodeDate(2026, 3, 14));
    EXPECT_EQ(taskDate(testKey(101), QStringLiteral("tobedonetill")), EncodeDate(2026, 3, 14));
    EXPECT_TRUE(KLTodoRunDropAction(copyMove, KLTodoDropActionFor(group, klgbtdDateStart), nullptr).result);
    EXPECT_EQ(taskDate(testKey(100), QStringLiteral("tobedonefrom")), EncodeDate(2026, 3, 12));
}

TEST_F(TaskCopyMoveDb, ACategoryDroppedInsideAUserGroupAlsoSetsThatWorker)
{
    const std::vector<TTodoRec> rows = ownTasks(1);
    TKLTodoCopyMove copyMove(all(rows), KLCurrentTodoCopyMoveRights());
    TTodoRec user;
    user.Nodetype = nttdUser;
    user.user_nr = kTdBert;
    // Two columns are written, but the task stands once in rereads. The category key is required:
    // an empty one does not start the walk at all.
    const TKLTodoCopyMoveResult r = copyMove.MoveSelectedNodesToAnotherCategory(testKey(400), &user);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(taskText(testKey(100), QStringLiteral("todocategory_nr")), testKey(400).toUpper());
    EXPECT_EQ(taskText(testKey(100), QStringLiteral("user_nr")), kTdBert.toUpper());
    EXPECT_EQ(r.rereads, QStringList{testKey(100)});
    EXPECT_FALSE(copyMove.MoveSelectedNodesToAnotherCategory(QString(), nullptr).started);
}

TEST_F(TaskCopyMoveDb, CopiesGoIntoTheProjectAndIntoTheTemplatesOfThePackage)
{
    const std::vector<TTodoRec> rows = ownTasks(2);
    const QString B = testKey(2);
    projectIn(B, QStringLiteral("Neubau"), 0);
    TKLTodoCopyMove copyMove(all(rows), KLCurrentTodoCopyMoveRights());
    TKLTodoCopyMoveResult r = copyMove.CopySelectedNodesToAnotherProject(B, kTdBert);
    // created holds the keys of the new tasks, through which the copies are looked up; the source
    // under key 100 keeps its project.
    ASSERT_EQ(r.created.size(), 2);
    EXPECT_EQ(taskText(r.created[0], QStringLiteral("project_nr")), B.toUpper());
    EXPECT_EQ(taskText(r.created[0], QStringLiteral("user_nr")), kTdBert.toUpper());
    EXPECT_EQ(taskText(testKey(100), QStringLiteral("project_nr")), kTdAlpha.toUpper()) << "the source stays";
    r = copyMove.CopySelectedNodesToTemplates(testKey(500));
    ASSERT_EQ(r.created.size(), 2);
    EXPECT_EQ(taskText(r.created[1], QStringLiteral("istemplate")), QStringLiteral("1"));
    EXPECT_EQ(taskText(r.created[1], QStringLiteral("todogroup_nr")), testKey(500).toUpper());
}

TEST_F(TaskCopyMoveDb, TemplatesCopiedIntoAProjectAreAnnouncedAsNew)
{
    const std::vector<TTodoRec> rows = ownTasks(1);
    TKLTodoCopyMove copyMove(all(rows), KLCurrentTodoCopyMoveRights());
    // Emptied right before the copy, so the announcement must come from it. The last argument
    // false leaves out the question that is asked for a whole package.
    broadcasts.clear();
    const TKLTodoCopyMoveResult r = copyMove.CopySelectedTemplateNodesToProject(kTdAlpha, kTdBert, false);
    ASSERT_EQ(r.created.size(), 1);
    EXPECT_TRUE(broadcasts.contains(told(klitTodo, klicsNew, r.created[0])));
    EXPECT_EQ(taskText(r.created[0], QStringLiteral("user_nr")), kTdBert.toUpper());
}

TEST_F(TaskCopyMoveDb, AClosedProjectRefusesTheMoveBeforeAnythingChanges)
{
    const std::vector<TTodoRec> rows = ownTasks(1);
    const QString C = testKey(3);
    // The 3 makes this project a closed one, the 0 used for "Neubau" an open one. The same
    // copyMove object serves both moves, so a refusal must not leave it unusable.
    projectIn(C, QStringLiteral("Abgeschlossen"), 3);
    TKLTodoCopyMove copyMove(all(rows), KLCurrentTodoCopyMoveRights());
    EXPECT_FALSE(copyMove.MoveSelectedNodesToAnotherProject(C, QString()).result);
    EXPECT_EQ(taskText(testKey(100), QStringLiteral("project_nr")), kTdAlpha.toUpper());
    const QString B = testKey(2);
    projectIn(B, QStringLiteral("Neubau"), 0);
    const TKLTodoCopyMoveResult r = copyMove.MoveSelectedNodesToAnotherProject(B, kTdBert);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(taskText(testKey(100), QStringLiteral("project_nr")), B.toUpper());
    EXPECT_EQ(taskText(testKey(100), QStringLiteral("user_nr")), kTdBert.toUpper());
}

} // namespace
} // namespace kl::test
