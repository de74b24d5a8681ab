// The task list's nodes without a tree control: groups per grouping with the
// task pool's captions, sub-projects below their main project, category
// sub-groups, due counts, the footer and the group sums, a task read again
// moved or removed with its emptied groups, the defaults of a new task, the
// caption of the selection, the item-changed reaction and the slow-read notice.

#include "tasksnodes.h"

#include "kl_qstringprint.h"

#include <gtest/gtest.h>

namespace kl::test {
namespace {

// Marks "nobody" as a user and "no category" as a category. A row with this user belongs to the
// task pool, and a broadcast carrying this key is ignored.
const QString kNodesNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kNodesAnna = QStringLiteral("{96000000-0000-4000-8000-00000000000A}");
const QString kNodesMain = QStringLiteral("{98000000-0000-4000-8000-000000000001}");
const QString kNodesSub = QStringLiteral("{98000000-0000-4000-8000-000000000002}");
const QString kNodesOther = QStringLiteral("{98000000-0000-4000-8000-000000000003}");
const QString kNodesCatA = QStringLiteral("{99000000-0000-4000-8000-00000000000A}");

// Pads n with zeros to the twelve digits of the last block, so 5 ends in 000000000005. The same n
// gives the same key, which lets a test name a task again without keeping its row.
QString nodesTask(int n)
{
    return QStringLiteral("{9A000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Builds a row whose values follow from n, so that sums can be worked out by hand: task 4 has 40
// minutes needed and 80 estimated. A main project passes its own key as parent, a sub-project
// passes the key of its main project. Without the last two arguments the task has no category.
TKLTodoRow nodesRow(int n, const QString &user, const QString &project, const QString &parent,
                    const QString &category = kNodesNone, const QString &categoryname = QStringLiteral("< keine >"))
{
    TKLTodoRow r;
    r.todo_nr = nodesTask(n);
    r.todonumber = n;
    r.text = QStringLiteral("Aufgabe %1").arg(n);
    r.user_nr = user;
    r.project_nr = project;
    r.myparent_project_nr = parent;
    // A key other than the main and the sub-project is named "Beta". The main project's name below
    // is "Alpha" for all rows, so a group called "Beta" must have got its caption from
    // projectname.
    r.projectname = project == kNodesMain ? QStringLiteral("Alpha") : project == kNodesSub ? QStringLiteral("Alpha Teil")
                                                                                             : QStringLiteral("Beta");
    r.mainprojectname = QStringLiteral("Alpha");
    r.clientname = QStringLiteral("Bau & Co");
    r.todocategory_nr = category;
    r.categoryname = categoryname;
    r.minutesneeded = n * 10;
    r.minutesestimated = n * 20;
    return r;
}

// Fixes the user and the clock, so that due dates give the same counts on whatever day the tests
// run. The name lookup knows Anna alone and answers an empty string for others, which leaves the
// pool's captions to the code under test.
TKLTodoNodeEnv nodesEnv()
{
    TKLTodoNodeEnv env;
    env.userNr = kNodesAnna;
    env.userName = [](const QString &user) { return user == kNodesAnna ? QStringLiteral("Anna Albers") : QString(); };
    env.now = TDateTime::fromQDateTime(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    return env;
}

// Gives the default record when the node carries none, so a wrong node shows up as a failed
// comparison instead of a null dereference. The fallback is static because a reference to it is
// returned.
const TTodoRec &rec(PVirtualNode node)
{
    static const TTodoRec none;
    const TTodoRec *r = KLTodoRec(node);
    return r ? *r : none;
}

// at() checks the index and throws when the child is missing, which ends the test rather than
// reading past the children. The pointer is borrowed: the parent keeps the node, and it must not
// be used after the node is pruned.
PVirtualNode child(TVirtualNode *parent, int i)
{
    return parent->children.at(size_t(i)).get();
}

TEST(TasksNodes, GroupedByUserThePoolTaskIsInTheGeneralPoolAndNamesThePool)
{
    TKLTodoNodeTree store;
    TKLTodoFilter f;
    f.GroupBy = klgbtdUser;
    const TKLTodoNodeEnv env = nodesEnv();
    TKLTodoNodeBuilder b(store, f, env);
    b.AddItem(nodesRow(1, kNodesAnna, kNodesMain, kNodesMain));
    b.AddItem(nodesRow(2, kNodesAnna, kNodesMain, kNodesMain));
    // The row has no user, yet it gets a group of its own beside Anna's instead of landing in hers
    // or at the root.
    PVirtualNode pool = b.AddItem(nodesRow(3, kNodesNone, kNodesMain, kNodesMain));
    ASSERT_EQ(store.root()->childCount(), 2);
    const TTodoRec &anna = rec(child(store.root(), 0));
    EXPECT_EQ(anna.Nodetype, nttdUser);
    EXPECT_EQ(anna.groupbytext, QStringLiteral("Anna Albers"));
    EXPECT_EQ(anna.nodeimageindex, 28);
    EXPECT_EQ(child(store.root(), 0)->childCount(), 2);
    const TTodoRec &group = rec(child(store.root(), 1));
    EXPECT_EQ(group.groupbytext, QStringLiteral("Allgemeiner Aufgabenpool"));
    EXPECT_EQ(group.nodeimageindex, 100);
    EXPECT_EQ(rec(pool).username, QStringLiteral("< Aufgabenpool >"));
    EXPECT_EQ(rec(pool).nodeimageindex, 100);
    // The grouping value of the pool task is the none key itself, the same value that its row
    // carries as user.
    EXPECT_EQ(rec(pool).groupby, kNodesNone);
}

TEST(TasksNodes, SubProjectsNestBelowTheirMainProjectAndCategoriesBelowTheirGroup)
{
    TKLTodoNodeTree store;
    TKLTodoFilter f;
    f.GroupBy = klgbtdProject;
    f.GroupByCategory = true;
    const TKLTodoNodeEnv env = nodesEnv();
    TKLTodoNodeBuilder b(store, f, env);
    // Task 1 opens "Alpha" and "Eingang" below it, task 2 hangs directly in "Alpha", task 3 opens
    // the sub-project's group inside "Alpha", and task 4 opens "Beta". Four rows thus leave two
    // nodes at the root.
    b.AddItem(nodesRow(1, kNodesAnna, kNodesMain, kNodesMain, kNodesCatA, QStringLiteral("Eingang")));
    b.AddItem(nodesRow(2, kNodesAnna, kNodesMain, kNodesMain));
    b.AddItem(nodesRow(3, kNodesAnna, kNodesSub, kNodesMain, kNodesCatA, QStringLiteral("Eingang")));
    b.AddItem(nodesRow(4, kNodesAnna, kNodesOther, kNodesOther));
    ASSERT_EQ(store.root()->childCount(), 2);
    PVirtualNode alpha = child(store.root(), 0);
    EXPECT_EQ(rec(alpha).groupbytext, QStringLiteral("Alpha"));
    // the category node, the task without category, the sub-project's group
    ASSERT_EQ(alpha->childCount(), 3);
    EXPECT_EQ(rec(child(alpha, 0)).Nodetype, nttdCategory);
    EXPECT_EQ(rec(child(alpha, 0)).groupbytext, QStringLiteral("Eingang"));
    EXPECT_EQ(rec(child(alpha, 1)).todonumber, 2);
    PVirtualNode sub = child(alpha, 2);
    EXPECT_EQ(rec(sub).Nodetype, nttdProject);
    // The sub-project has a category node of its own: the path is sub-project, "Eingang", task 3.
    // The node of the same name directly below "Alpha" isn't shared.
    EXPECT_EQ(rec(child(child(sub, 0), 0)).todonumber, 3);
    EXPECT_EQ(rec(child(store.root(), 1)).groupbytext, QStringLiteral("Beta"));
}

TEST(TasksNodes, OpenTasksDueTodayAtMidnightOrEarlierCountAsDue)
{
    TKLTodoNodeTree store;
    TKLTodoFilter f;
    f.GroupBy = klgbtdUser;
    f.GroupByCategory = true;
    const TKLTodoNodeEnv env = nodesEnv();
    TKLTodoNodeBuilder b(store, f, env);
    // Day and full hour in March 2026. Hour 0 matters, as a due date at midnight is taken as a day
    // without a time.
    const auto at = [](int day, int hour) { return TDateTime::fromQDateTime(QDateTime(QDate(2026, 3, day), QTime(hour, 0))); };
    struct Due {
        TDateTime due;
        TDateTime done;
    };
    // Measured against the clock of nodesEnv, 10.03.2026 at 10:00. The first two entries count and
    // the other four don't, which gives the 2 expected below. A zero stands for a date that isn't
    // set.
    const Due tasks[] = {
        {at(10, 0), 0},          // today without a time: due
        {at(3, 14), 0},          // overdue: due
        {at(10, 15), 0},         // later today at a time: not yet
        {at(11, 0), 0},          // tomorrow
        {at(9, 0), at(9, 12)},   // done
        {0, 0},                  // no due date
    };
    int n = 0;
    for (const Due &t : tasks) {
        // n is raised before use, so the tasks are numbered from 1 in the order of the array: task
        // 1 is due today and task 2 is the overdue one. The steps below rely on that.
        TKLTodoRow r = nodesRow(++n, kNodesAnna, kNodesMain, kNodesMain, kNodesCatA, QStringLiteral("Eingang"));
        r.ToBeDoneTill = t.due;
        r.donedate = t.done;
        b.AddItem(r);
    }
    PVirtualNode group = child(store.root(), 0);
    // A due task counts at both levels above it, in the user's group and in the category node, so
    // both show 2 and not a share of it.
    EXPECT_EQ(rec(group).duecount, 2);
    EXPECT_EQ(rec(child(group, 0)).duecount, 2);
    // read again twice: counted once; done: not at all; gone: no more
    TKLTodoRow again = nodesRow(1, kNodesAnna, kNodesMain, kNodesMain, kNodesCatA, QStringLiteral("Eingang"));
    again.ToBeDoneTill = at(10, 0);
    // The builder here is a temporary and a new one is made for each step; what was counted before
    // must therefore be found in the tree. The second identical call proves that the old count is
    // taken off before the new one is added.
    TKLTodoNodeBuilder(store, f, env).AddTodoRow(again.todo_nr, &again);
    TKLTodoNodeBuilder(store, f, env).AddTodoRow(again.todo_nr, &again);
    EXPECT_EQ(rec(group).duecount, 2);
    // Done at nine, the task stays in the list but is no longer due, so 2 falls to 1 in the group
    // and in its category.
    again.donedate = at(10, 9);
    TKLTodoNodeBuilder(store, f, env).AddTodoRow(again.todo_nr, &again);
    EXPECT_EQ(rec(group).duecount, 1);
    EXPECT_EQ(rec(child(group, 0)).duecount, 1);
    // A null row means that the key reads no task any more. The overdue task leaves and takes the
    // last count with it. The group pointer is still good here, because the remaining tasks keep
    // the group in the tree.
    TKLTodoNodeBuilder(store, f, env).AddTodoRow(nodesTask(2), nullptr);
    EXPECT_EQ(rec(group).duecount, 0);
}

TEST(TasksNodes, TheFooterShowsOnlyWhileAMinutesColumnIsVisibleAndTheGroupsSumTheirTasks)
{
    TKLTodoNodeTree store;
    TKLTodoFilter f;
    f.GroupBy = klgbtdUser;
    const TKLTodoNodeEnv env = nodesEnv();
    TKLTodoNodeBuilder b(store, f, env);
    b.AddItem(nodesRow(1, kNodesAnna, kNodesMain, kNodesMain));
    b.AddItem(nodesRow(2, kNodesAnna, kNodesMain, kNodesMain));
    b.AddItem(nodesRow(4, kNodesNone, kNodesMain, kNodesMain));
    // The needed minutes are visible and the estimated ones hidden: one visible column is enough
    // for the footer, and the totals are made for both.
    TKLTodoSums columns{true, true, true, false};
    TKLTodoTotals totals = KLRecalcTodoGroupSums(store, columns);
    EXPECT_TRUE(totals.footer);
    // Tasks 1, 2 and 4 need 10 + 20 + 40 = 70 minutes and are estimated at 20 + 40 + 80 = 140.
    EXPECT_EQ(totals.minutesNeeded, 70);
    EXPECT_EQ(totals.minutesEstimated, 140);
    // Anna's group, the pool's group and the footer, which comes last. It is a node of the root
    // like the groups, so code that walks the root's children has to tell it apart by its node
    // type.
    ASSERT_EQ(store.root()->childCount(), 3);
    EXPECT_EQ(rec(child(store.root(), 2)).Nodetype, nttdFooter);
    // Tasks 1 and 2 alone: 10 + 20 = 30. The pool's task 4 goes to the other group.
    EXPECT_EQ(rec(child(store.root(), 0)).minutesneeded, 30);
    EXPECT_EQ(rec(child(store.root(), 0)).totalcount, 2);
    // again: the sums are not counted twice
    totals = KLRecalcTodoGroupSums(store, columns);
    EXPECT_EQ(totals.minutesNeeded, 70);
    EXPECT_EQ(rec(child(store.root(), 0)).totalcount, 2);
    // both hidden: the footer goes, the groups keep their sums
    columns.neededVisible = false;
    totals = KLRecalcTodoGroupSums(store, columns);
    EXPECT_FALSE(totals.footer);
    // The footer node is taken out of the tree again, not just left empty.
    EXPECT_EQ(store.root()->childCount(), 2);
    // The pool's group holds task 4 with 4 * 20 = 80 estimated minutes, kept although that column
    // isn't visible.
    EXPECT_EQ(rec(child(store.root(), 1)).minutesestimated, 80);
    // a tree without the minutes columns is left alone
    EXPECT_FALSE(KLRecalcTodoGroupSums(store, TKLTodoSums{false, true, false, true}).footer);
    EXPECT_EQ(store.root()->childCount(), 2);
}

TEST(TasksNodes, ATaskReadAgainMovesToItsNewGroupAndADeletedOnePrunesItsGroup)
{
    TKLTodoNodeTree store;
    TKLTodoFilter f;
    f.GroupBy = klgbtdProject;
    const TKLTodoNodeEnv env = nodesEnv();
    {
        // This builder ends with the block. The ones after it start on the finished tree and have
        // to find the nodes and groups that are already there.
        TKLTodoNodeBuilder b(store, f, env);
        b.AddItem(nodesRow(1, kNodesAnna, kNodesMain, kNodesMain));
        b.AddItem(nodesRow(2, kNodesAnna, kNodesMain, kNodesMain));
        b.AddItem(nodesRow(3, kNodesAnna, kNodesOther, kNodesOther));
    }
    // task 3 moved to the main project: its old group goes
    TKLTodoRow moved = nodesRow(3, kNodesAnna, kNodesMain, kNodesMain);
    TKLTodoNodeBuilder single(store, f, env);
    // The task is found by its key and put where its new row belongs. "Alpha" grows from two tasks
    // to three and "Beta", left without a task, is pruned, so one group remains. Use the returned
    // node afterwards, as a pointer kept from before the call need not hold.
    PVirtualNode node = single.AddTodoRow(moved.todo_nr, &moved);
    ASSERT_EQ(store.root()->childCount(), 1);
    EXPECT_EQ(node->parent, child(store.root(), 0));
    EXPECT_EQ(child(store.root(), 0)->childCount(), 3);
    // task 4 of a new project opens its group
    TKLTodoRow fresh = nodesRow(4, kNodesAnna, kNodesOther, kNodesOther);
    TKLTodoNodeBuilder again(store, f, env);
    // The key isn't in the tree yet, so the same call adds the task, and "Beta" is made anew for
    // it.
    again.AddTodoRow(fresh.todo_nr, &fresh);
    EXPECT_EQ(store.root()->childCount(), 2);
    // gone: removed with its group
    TKLTodoNodeBuilder gone(store, f, env);
    // With no row there is no node to hand back, hence the null. Callers have to check the result
    // before they use it.
    EXPECT_EQ(gone.AddTodoRow(fresh.todo_nr, nullptr), nullptr);
    EXPECT_EQ(store.root()->childCount(), 1);
    EXPECT_EQ(KLTodoFindByNr(store.root(), fresh.todo_nr), nullptr);
    // Counts the tasks and not the nodes: tasks 1, 2 and 3 are left, while the tree also holds the
    // group "Alpha".
    EXPECT_EQ(KLTodoCount(store.root()), 3);
}

TEST(TasksNodes, ANewTaskTakesTheFocusedGroupsValuesAndTheDefaultCategory)
{
    TKLTodoFilter f;
    f.MasterClient_Nr = QStringLiteral("{97000000-0000-4000-8000-000000000001}");
    f.FilterUser_Nr = kNodesAnna;
    TKLTodoAddEnv env;
    env.defaultCategory_nr = kNodesCatA;
    // Nothing is focused, so the client and the worker come from the filter, the category from the
    // environment, and the priority is the normal one.
    TKLTodoNewTask t = KLTodoDefaultsBeforeAdd(f, nullptr, nullptr, env);
    EXPECT_EQ(t.client_nr, f.MasterClient_Nr);
    EXPECT_EQ(t.user_nr, kNodesAnna);
    EXPECT_EQ(t.priority, klpriNormal);
    EXPECT_EQ(t.todocategory_nr, kNodesCatA);
    // a category node below a project group
    TTodoRec project;
    // The focused node is the category and its parent is the project. Both have a say: the project
    // and its client come from the parent, the category from the node itself.
    project.Nodetype = nttdProject;
    project.project_nr = kNodesSub;
    project.client_nr = QStringLiteral("{97000000-0000-4000-8000-000000000002}");
    TTodoRec category;
    category.Nodetype = nttdCategory;
    category.todocategory_nr = QStringLiteral("{99000000-0000-4000-8000-00000000000B}");
    // The groups win over the defaults, which the keys make visible: the client ends in 2 where
    // the filter's ends in 1, and the category ends in B where the default ends in A.
    t = KLTodoDefaultsBeforeAdd(f, &category, &project, env);
    EXPECT_EQ(t.project_nr, kNodesSub);
    EXPECT_EQ(t.client_nr, project.client_nr);
    EXPECT_EQ(t.todocategory_nr, category.todocategory_nr);
    // a priority group
    f.GroupBy = klgbtdPriority;
    TTodoRec priority;
    priority.Nodetype = nttdPriority;
    priority.priority = klpriHighest;
    EXPECT_EQ(KLTodoDefaultsBeforeAdd(f, &priority, nullptr, env).priority, klpriHighest);
}

TEST(TasksNodes, TheSelectionNamesATaskWithItsProject)
{
    TTodoRec r;
    r.Nodetype = nttdTodo;
    r.todo_nr = nodesTask(5);
    r.todonumber = 5;
    r.subject = QStringLiteral("Zaun streichen");
    r.projectname = QStringLiteral("Alpha");
    EXPECT_EQ(KLTodoObjecttext(r), QStringLiteral("[5] Zaun streichen (Alpha)"));
    // Number, subject and project are still in the record, so the node type alone decides that a
    // group is named by its own caption.
    r.Nodetype = nttdIncharge;
    r.inchargename = QStringLiteral("Bert Brandt");
    EXPECT_EQ(KLTodoObjecttext(r), QStringLiteral("Bert Brandt"));
    r.Nodetype = nttdDate;
    EXPECT_TRUE(KLTodoObjecttext(r).isEmpty());
}

TEST(TasksNodes, TheBroadcastOfATaskReadsItAgainUnlessHandledOrForTheNoneKey)
{
    using A = TKLTodoChangeAction;
    const QString key = nodesTask(1);
    // The first four fields are the broadcast, the last three the expected reaction. Of the
    // single-task updates, one selects the task and one keeps the selection, and the plain reread
    // clears it. A deleted project takes its tasks along, whereas a project merely read again
    // changes nothing here. With visible false even a valid key gives no action.
    const struct {
        TKLItemType type;
        TKLItemChangedState state;
        QString key;
        bool visible;
        A action;
        bool select;
        bool clear;
    } cases[] = {
        {klitTodo, klicsRereadItem, key, true, A::RefreshTask, false, true},
        {klitTodo, klicsUpdateAndSelect, key, true, A::RefreshTask, true, true},
        {klitTodo, klicsUpdateAndKeepSelection, key, true, A::RefreshTask, false, false},
        {klitTodo, klicsDelete, key, true, A::DeleteTask, false, false},
        {klitTodo, klicsRereadList, key, true, A::Reread, false, false},
        {klitTodo, klicsHandled, key, true, A::Nothing, false, false},
        {klitTodo, klicsRereadItem, kNodesNone, true, A::Nothing, false, false},
        {klitTodo, klicsRereadItem, key, false, A::Nothing, false, false},
        {klitProject, klicsDelete, kNodesMain, true, A::DeleteProjectTasks, false, false},
        {klitProject, klicsRereadItem, kNodesMain, true, A::Nothing, false, false},
        {klitProjectStarted, klicsNone, kNodesMain, true, A::DisplayStatus, false, false},
    };
    for (const auto &c : cases) {
        const TKLTodoChangeReaction r = KLTodoItemChangedReaction(c.type, c.state, c.key, true, c.visible);
        // Cast to int so that a failure prints numbers; a scoped enum has no stream output of its
        // own. The type and state behind it tell which row of the table failed.
        EXPECT_EQ(int(r.action), int(c.action)) << int(c.type) << " " << int(c.state);
        EXPECT_EQ(r.selectItem, c.select) << int(c.state);
        EXPECT_EQ(r.clearSelection, c.clear) << int(c.state);
    }
}

TEST(TasksNodes, ASlowReadNamesTheTasksTheDoneOnesAndTheFilters)
{
    TKLTodoSlowRead read;
    read.seconds = 7;
    read.treeVisible = true;
    read.taskCount = 5000;
    read.doneCount = 1200;
    read.visibility = klvmAll;
    // The notice is put together from the values above: the seconds, the 5000 tasks read, and the
    // 1200 done ones in the hint about the status filter. The hint to show just one's own tasks is
    // expected with the visibility set to all.
    const QString text = KLTodoSlowReadNotice(read);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Eine Zeitmessung hat ergeben, dass das Einlesen der 5000 Aufgaben "
                                               "vergleichsweise langsam war. (7 Sek.)\r\n\r\nUm die "
                                               "Anzeigegeschwindigkeit zu erhöhen können Sie z.B. \r\r- Den "
                                               "Datumsbereich einschränken. ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("- Die erledigten 1200 Aufgaben über den Filter \"Status\" ausblenden")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"Anzahl einzulesende Datensätze\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("nur die Ihnen zugeordneten Aufgaben anzeigen lassen.")));
    // Five seconds still pass without a notice, seven bring one. The limit lies between them and
    // isn't pinned more closely here.
    read.seconds = 5;
    EXPECT_TRUE(KLTodoSlowReadNotice(read).isEmpty());
    // Nine seconds would be slow enough, so it is the hidden tree that keeps the notice away.
    read.seconds = 9;
    read.treeVisible = false;
    EXPECT_TRUE(KLTodoSlowReadNotice(read).isEmpty());
    EXPECT_EQ(KLTodoSlowReadNoticeTitle(), QStringLiteral("Leistungsprüfung"));
}

} // namespace
} // namespace kl::test
