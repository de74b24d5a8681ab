// The project assignment list in assign mode: 5,000 team projects below 50
// clients, 2,500 of them assigned to the employee, read with their marks,
// against a bare QSqlQuery loop over the same two SELECTs (the list's
// projects into a vector, the employee's assigned project keys) on the same
// SQLite file in the same run ("x_bare": the list's time per read as a
// multiple of the bare loops'; the goal is at most 3).
#include "projectsassigntree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"
#include "sqlmacros.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QSet>
#include <QSqlError>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace projectsassign_bench {

using namespace kl;

// The number has to stay even: every second project is assigned, and both benchmarks expect
// exactly kProjects / 2 assignments. With 5,001 projects the fill would write 2,501 of them
// against an expected 2,500.
constexpr int kProjects = 5000;
constexpr int kClients = 50;
const QDateTime kNow(QDate(2026, 3, 10), QTime(7, 5));
const QString kType = QStringLiteral("{5E000000-0000-4000-8000-000000000002}");
const QString kConnection = QStringLiteral("adcProjectsAssignBench");

// Each kind of record passes a digit of its own, so that a project and a client with the same
// number get different keys. The fill, the tree's filter and the bare loop all take the employee's
// key from here and must agree on it.
QString employeeKey() { return bench::BenchNumberedKey(u'5', 1); }
QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString projectKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString assignmentKey(int n) { return bench::BenchNumberedKey(u'9', n); }

// QTemporaryDir deletes its directory when it is destroyed. Held at namespace level, it keeps the
// database file available to both benchmarks.
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchFileDb g_db;
// Seconds per bare read, written by the baseline and read by the tree's benchmark. The baseline
// therefore has to be registered first; if a filter leaves it out, the value is still 0.
double g_bareSeconds = 0;

// The ok flag carries through all steps: once a statement fails, the later prepares, loops and
// executions are skipped and false is returned.
bool fillAssignProjects(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("projectsAssignFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.prepare(QStringLiteral("insert into users (user_nr, firstname, lastname, persnr, active, "
                                           "loginmode) values (?, 'Erika', 'Muster', 1, 1, 0)"));
        q.addBindValue(employeeKey());
        ok = ok && q.exec();
        ok = ok && q.exec(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon, active) values "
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
                                            "projecttype_nr, projectname, state, teamproject, accountmode, "
                                            "timeaccount, billingunit, securitylevel) values (?, ?, ?, ?, ?, 0, 1, "
                                            "2, 1, 15, 0)"));
        for (int p = 0; ok && p < kProjects; ++p) {
            // The project's own key is bound twice, as project and as parent, which makes each
            // project a main project with nothing below it. Client p % 50 then gets 100 projects.
            q.addBindValue(projectKey(p));
            q.addBindValue(projectKey(p));
            q.addBindValue(clientKey(p % kClients));
            q.addBindValue(kType);
            q.addBindValue(QStringLiteral("Projekt %1").arg(p, 5, 10, QChar(u'0')));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into userprojects (userproject_nr, project_nr, user_nr) "
                                            "values (?, ?, ?)"));
        // Only even numbers are assigned, 0 to 4,998, which makes 2,500 rows. Assigned and
        // unassigned projects alternate, so marks have to be set throughout the list and not in
        // one block.
        for (int p = 0; ok && p < kProjects; p += 2) {
            q.addBindValue(assignmentKey(p));
            q.addBindValue(projectKey(p));
            q.addBindValue(employeeKey());
            ok = q.exec();
        }
        return ok;
    });
}

// Both benchmarks call this first, so that either can be run without the other.
void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db, g_dir, QStringLiteral("projectsassign.sqlite"), kConnection, 1, kNow,
                                  fillAssignProjects);
}

TKLProjectsSession assignSession()
{
    // The session is taken when the tree asks for it, not when the tree is configured; only the
    // two flags below are then forced on in the copy.
    TKLProjectsSession s = KLCurrentProjectsSession();
    s.allProjects = true;
    s.builtInUser = true;
    return s;
}

void configure(TqvKLTreeProjectsAssign &tree)
{
    // Both benchmarks configure their tree through this function, so the statement timed bare is
    // built under the same settings as the one the tree reads with.
    tree.SessionProvider = assignSession;
    // The empty function keeps a slow read from raising a notice in the middle of the measurement.
    tree.SlowReadNotice = [](const QString &) {};
    tree.SetVisibilitymode(klvmAll);
    tree.Initialize(0);
    tree.AssignMode = klamUser;
    tree.FilterUser_Nr = employeeKey();
    tree.FilterMode = klpafmAll;
}

int countProjectNodes(const TqvKLTreeProjectsAssign &tree)
{
    int n = 0;
    // The walk visits nodes of all levels, so the client rows have to be left out by type. Both
    // project types count, as a project that is its own parent may appear as a main project; nodes
    // without a record are passed over.
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (const TProjectRec *r = tree.Rec(node); r && (r->Nodetype == ntProject || r->Nodetype == ntMainProject))
            ++n;
    return n;
}

// The list's projects into a vector, then the employee's assigned keys into a
// set (kept out of line, so that an instruction count can name it).
[[gnu::noinline]] int bareAssignRead(const QSqlDatabase &db, const TKLProjectsStatement &statement, QString &error)
{
    const int rows = bench::BenchBareSelectIntoRows(db, statement.sql, statement.params, error);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Cancelled assignments are excluded here, and the upper-casing below makes keys that differ
    // only in case count as one.
    q.prepare(QStringLiteral("select project_nr from userprojects where user_nr = ? and storniert is null"));
    q.addBindValue(employeeKey());
    q.exec();
    QSet<QString> assigned;
    while (q.next())
        assigned.insert(q.value(0).toString().toUpper());
    benchmark::DoNotOptimize(assigned);
    // The text is appended, so a message left by the first SELECT is not overwritten.
    error += q.lastError().text();
    // The row count is handed on only if exactly 2,500 different keys were found. Any other number
    // gives -1, which can't be mistaken for the 5,000 rows expected, so an incomplete second
    // SELECT doesn't pass as a fast one.
    return assigned.size() == kProjects / 2 ? rows : -1;
}

void BM_Baseline_ProjectsAssignSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db))
        return;
    // The override and the sign-in last until the function ends. The tree is declared after them
    // and so is destroyed while both are still in force.
    bench::BenchMainOverride main(g_db.params, kConnection);
    bench::BenchSignedIn signedin({.worktime = false});
    bench::BenchBareDb bare(QStringLiteral("projectsAssignBare"), g_db.file);
    TqvKLTreeProjectsAssign tree;
    configure(tree);
    // The statement is built once, before the timing, so that the baseline holds the cost of the
    // two SELECTs and not that of composing the SQL.
    const TKLProjectsStatement statement = tree.Statement();
    g_bareSeconds = bench::BenchTimeRuns(
        state, kProjects, [&](QString &error) { return bareAssignRead(bare.db, statement, error); }, "project");
    state.SetItemsProcessed(state.iterations() * kProjects);
}
BENCHMARK(BM_Baseline_ProjectsAssignSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProjectsAssignRead5000ProjectsWithMarks(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeProjectsAssign tree;
    configure(tree);
    const double seconds = bench::BenchTimeListReads(
        state, kProjects, [&] { tree.Read(); }, [&] { return countProjectNodes(tree); }, "project");
    // The marks are checked apart from the number of nodes: a read could show all 5,000 projects
    // and still mark the wrong number of them, and its time would then say nothing about the
    // marking.
    state.counters["checked"] = tree.CountCheckedProjects();
    if (tree.CountCheckedProjects() != kProjects / 2)
        state.SkipWithError("not the 2,500 assigned projects marked");
    bench::BenchSetXBare(state, seconds, g_bareSeconds);
    state.SetItemsProcessed(state.iterations() * kProjects);
}
BENCHMARK(BM_ProjectsAssignRead5000ProjectsWithMarks)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace projectsassign_bench
