// The task tree: reading 50,000 tasks grouped by project with category
// sub-groups (200 projects of 20 clients, six categories) against a bare
// QSqlQuery loop over the same SELECT of the same SQLite file into a vector
// in the same run ("x_bare": the tree's time per read as a multiple of the
// bare loop's; the goal is at most 2); and one task read again in a tree of
// 20,000 tasks (AddTodoEntry with its re-sort and sums; the goal is below
// 50 ms).
#include "tasktree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"
#include "sqlmacros.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace tasktree_bench {

using namespace kl;

constexpr int kTasks = 50000;
constexpr int kProjects = 200;
constexpr int kClients = 20;
constexpr int kSmallTree = 20000;
const QDateTime kNow(QDate(2026, 3, 10), QTime(10, 0));
const QString kType = QStringLiteral("{5E000000-0000-4000-8000-000000000002}");
const QStringList kCategories{
    QStringLiteral("{11111111-1111-1111-1111-111111111111}"), QStringLiteral("{52084A3F-EB70-4F76-B80C-F6EA584A15C3}"),
    QStringLiteral("{CF8787E0-1A06-4859-B730-87C26A9B938F}"), QStringLiteral("{BA9FC322-C4CE-4337-8240-69F247206B2B}"),
    QStringLiteral("{3D1BE912-F794-45EF-87AB-1C5449B7400C}"), QStringLiteral("{6828AA00-FE61-4913-9929-866DCF702FCB}")};

QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString projectKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString taskKey(int n) { return bench::BenchNumberedKey(u'A', n); }

struct TasksDb {
    bench::BenchFileDb db;
    std::unique_ptr<QTemporaryDir> dir;
    double bareSeconds = 0;
};
TasksDb g_tasks;

bool fillTasks(QString &failure)
{
    return bench::BenchFillSqlite(g_tasks.db.file, QStringLiteral("tasksFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon, active) values "
                                        "('%1', 'Typ', 0, 1)")
                             .arg(kType));
        ok = ok && q.prepare(QStringLiteral("insert into clients (client_nr, clientname, clientid, active, "
                                            "currency_lcid, securitylevel) values (?, ?, ?, 1, 1031, 0)"));
        for (int c = 0; ok && c < kClients; ++c) {
            q.addBindValue(clientKey(c));
            q.addBindValue(QStringLiteral("Kunde %1").arg(c, 3, 10, QChar(u'0')));
            q.addBindValue(c + 1);
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, "
                                            "projecttype_nr, projectname, state, accountmode, timeaccount, "
                                            "securitylevel, subprojectorder) values (?, ?, ?, ?, ?, 0, 2, 1, 0, 0)"));
        for (int p = 0; ok && p < kProjects; ++p) {
            q.addBindValue(projectKey(p));
            q.addBindValue(projectKey(p));
            q.addBindValue(clientKey(p % kClients));
            q.addBindValue(kType);
            q.addBindValue(QStringLiteral("Projekt %1").arg(p, 4, 10, QChar(u'0')));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral(
                       "insert into todo (todo_nr, todonumber, text, user_nr, creator_nr, incharge_nr, project_nr, "
                       "todocategory_nr, priority, taskstate, istemplate, minutesneeded, minutesestimated, "
                       "date_created, ToBeDoneTill, lastchange) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?)"));
        const QString user = QString::fromUtf16(KLAdminUserNr);
        for (int t = 0; ok && t < kTasks; ++t) {
            q.addBindValue(taskKey(t));
            q.addBindValue(t + 1);
            q.addBindValue(QStringLiteral("Aufgabe %1 der Liste").arg(t));
            q.addBindValue(user);
            q.addBindValue(user);
            q.addBindValue(user);
            // the first 20,000 tasks lie in the first client's projects
            const int other = t % kProjects;
            q.addBindValue(projectKey(t < kSmallTree ? (t % (kProjects / kClients)) * kClients
                                                     : (other % kClients == 0 ? other + 1 : other)));
            q.addBindValue(kCategories.at(t % kCategories.size()));
            q.addBindValue(t % 6);
            q.addBindValue(t % 90);
            q.addBindValue(t % 120);
            q.addBindValue(kNow.addSecs(-60 * t));
            q.addBindValue(kNow.addDays(t % 30 - 10));
            q.addBindValue(kNow);
            ok = q.exec();
        }
        return ok;
    });
}

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_tasks.db, g_tasks.dir, QStringLiteral("tasks.sqlite"),
                                  QStringLiteral("adcTasksBench"), 1, kNow, fillTasks);
}

TKLTodoSession session()
{
    TKLTodoSession s = KLCurrentTodoSession();
    s.builtInUser = true;
    s.taskPool = true;
    s.tasksOfOthers = true;
    return s;
}

// By project with category sub-groups, every task of every user, the minutes columns shown.
void configure(TqvKLTreeTodo &tree, const QString &masterClient = QString())
{
    tree.SessionProvider = session;
    tree.SlowReadNotice = [](const QString &) {};
    tree.SetDisplayDataWithoutMaster(true);
    tree.SetVisibilitymode(klvmAll);
    tree.Initialize(0);
    tree.View.GroupBy = klgbtdProject;
    tree.View.GroupByCategory = true;
    tree.View.FilterState = klfstdAll;
    tree.View.ShowPreviewHint = false;
    tree.View.MasterClient_Nr = masterClient;
    for (const QString &caption : {QStringLiteral("Betreff"), QStringLiteral("Benötigt"), QStringLiteral("Geschätzt")}) {
        bool there = false;
        for (int c = 0; c < tree.ColumnCount(); ++c)
            there = there || tree.ColumnCaption(c) == caption;
        if (!there)
            tree.AddColumn(caption, 80, 20, -1, true);
    }
}

int countTasks(const TqvKLTreeTodo &tree)
{
    return tree.Count();
}

void BM_Baseline_TasksSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_tasks.db))
        return;
    bench::BenchMainOverride main(g_tasks.db.params, QStringLiteral("adcTasksBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    bench::BenchBareDb bare(QStringLiteral("tasksBare"), g_tasks.db.file);
    TqvKLTreeTodo tree;
    configure(tree);
    const TKLTodoStatement statement = tree.Statement();
    g_tasks.bareSeconds = bench::BenchTimeRuns(state, kTasks, [&](QString &error) {
        // into a vector, as the tree's reader keeps its rows
        return bench::BenchBareSelectIntoRows(bare.db, statement.sql, statement.params, error);
    });
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_Baseline_TasksSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TasksTreeRead50000ByProjectAndCategory(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_tasks.db))
        return;
    bench::BenchMainOverride main(g_tasks.db.params, QStringLiteral("adcTasksBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeTodo tree;
    configure(tree);
    const double seconds = bench::BenchTimeListReads(
        state, kTasks, [&] { tree.Read(); }, [&] { return countTasks(tree); }, "task node");
    // 200 project groups and the footer at the top
    if (tree.RootNodeCount() != kProjects + 1)
        state.SkipWithError("not the 200 project groups with the footer");
    bench::BenchSetXBare(state, seconds, g_tasks.bareSeconds);
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_TasksTreeRead50000ByProjectAndCategory)->Unit(benchmark::kMillisecond)->Iterations(3);

// One task read again in a tree of the first client's 20,000 tasks, moved
// between two of its projects from run to run.
void BM_TasksAddTodoEntryIn20000Tasks(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_tasks.db))
        return;
    bench::BenchMainOverride main(g_tasks.db.params, QStringLiteral("adcTasksBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeTodo tree;
    configure(tree, clientKey(0));
    tree.Read();
    if (tree.Count() != kSmallTree) {
        state.SkipWithError("not the 20,000 tasks of the first client");
        return;
    }
    const QString key = taskKey(kSmallTree / 2);
    int run = 0;
    double seconds = 0;
    for (auto _ : state) {
        // untimed: the task changes its project in the database
        state.PauseTiming();
        KLDBExecSQLValues(QStringLiteral("update todo set project_nr = ? where todo_nr = ?"),
                          {projectKey((run++ % 2) * kClients), key});
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        PVirtualNode node = tree.AddTodoEntry(key);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!node)
            state.SkipWithError("the task was not read again");
    }
    if (tree.Count() != kSmallTree)
        state.SkipWithError("the tree lost or gained a task");
    if (state.iterations() > 0)
        state.counters["ms"] = 1000.0 * seconds / double(state.iterations());
}
BENCHMARK(BM_TasksAddTodoEntryIn20000Tasks)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace tasktree_bench
