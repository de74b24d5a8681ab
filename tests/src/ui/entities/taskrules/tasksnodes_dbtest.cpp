// The task list's nodes from the rows of its statement on every test server
// (the database of tasks_testdb.h): the running task counts the minutes of
// its running entry, the names come from the user cache, the rows read by
// project make the groups of both projects.

#include "tasks_testdb.h"

#include "klrunningentry.h"
#include "usernames.h"
#include "usercache.h"

namespace kl::test {
namespace {

using TasksNodesDb = TaskListDbTest;

TEST_F(TasksNodesDb, TheRunningTaskCountsTheMinutesOfItsRunningEntry)
{
    const QString times = QStringLiteral("{8C000000-0000-4000-8000-000000000001}");
    exec(QStringLiteral("insert into times (times_nr, user_nr, project_nr, todo_nr, itemdate, fromtime, "
                        "minutesneeded, minutespause, comment, state, manualentry, lastchange) "
                        "values (?, ?, ?, ?, ?, ?, 0, 5, 'x', 0, 0, :utcnow)"),
         {times, kTdAnna, kTdAlpha, kTdAngebot, localAt(2026, 3, 10), localAt(2026, 3, 10, 9, 0)});
    KLRunningEntry().ActiveTimes_nr = times;
    KLRunningEntry().ActiveTodo_nr = kTdAngebot;
    const TKLTodoNodeEnv env = KLCurrentTodoNodeEnv();
    KLClearRunningEntry();
    EXPECT_EQ(TDateTime(env.runningStart).toQDateTime(), localAt(2026, 3, 10, 9, 0));
    EXPECT_EQ(env.runningPauseMinutes, 5);
    TKLTodoRow row;
    row.todo_nr = kTdAngebot;
    row.minutesneeded = 420;
    // 60 minutes since nine less the break of 5
    EXPECT_EQ(KLTodoTaskRec(row, TKLTodoFilter(), env).minutesneeded, 420 + 55);
    row.todo_nr = kTdOBrien;
    EXPECT_EQ(KLTodoTaskRec(row, TKLTodoFilter(), env).minutesneeded, 420);
}

TEST_F(TasksNodesDb, RowsReadByProjectMakeTheGroupsWithTheNamesOfTheUserCache)
{
    ASSERT_TRUE(KLReadCachedUsers(main));
    TKLTodoFilter f = everyTask();
    f.GroupBy = klgbtdProject;
    f.FilterTaskPool = klftpMixed;
    const TKLTodoStatement st = KLBuildTodoSQL(f, anna());
    const auto q = KLDBOpenSQLParams(st.sql, st.params, false, main);
    q->First();
    const std::vector<TKLTodoRow> rows = KLReadTodoRows(*q);
    ASSERT_EQ(rows.size(), 7u);
    TKLTodoNodeTree store;
    const TKLTodoNodeEnv env = KLCurrentTodoNodeEnv();
    TKLTodoNodeBuilder builder(store, f, env);
    for (const TKLTodoRow &r : rows)
        builder.AddItem(r);
    // "Alpha" with "Alpha Teil" nested below it
    ASSERT_EQ(store.root()->childCount(), 1);
    PVirtualNode alpha = store.root()->children.front().get();
    EXPECT_EQ(KLTodoRec(alpha)->groupbytext, QStringLiteral("Alpha"));
    EXPECT_EQ(KLTodoRec(alpha)->nodeimageindex, 7);
    PVirtualNode pool = KLTodoFindByNr(store.root(), kTdPool);
    ASSERT_TRUE(pool);
    EXPECT_EQ(KLTodoRec(pool->parent)->groupbytext, QStringLiteral("Alpha Teil"));
    EXPECT_EQ(pool->parent->parent, alpha);
    EXPECT_EQ(KLTodoRec(pool)->username, QStringLiteral("< Aufgabenpool >"));
    const TTodoRec *bert = KLTodoRec(KLTodoFindByNr(store.root(), kTdFuerBert));
    ASSERT_TRUE(bert);
    EXPECT_FALSE(bert->username.isEmpty());
    EXPECT_EQ(bert->username, KLGetUsernameCached(kTdBert));
    EXPECT_EQ(bert->creatorname, KLGetUsernameCached(kTdAnna));
    EXPECT_EQ(bert->inchargename, QStringLiteral(" "));
}

} // namespace
} // namespace kl::test
