// The project tree: reading 10,000 projects with 3 assigned users each
// (30,000 rows of the assignment form, below 100 clients, user level and
// footer on) against a bare QSqlQuery loop over the same SELECT of the same
// SQLite file into a vector in the same run ("x_bare": the tree's time per
// read as a multiple of the bare loop's; the goal is at most 2, and the read
// stays under the five seconds of the slow-read notice); and the texts of a
// client row with 2,000 projects below it in the columns of the states (5),
// the persons in charge (8) and the contacts (36) against a leaf row
// ("x_leaf"; the goal is at most 5 once the texts are kept).
#include "projectstree.h"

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
namespace projectstree_bench {

using namespace kl;

constexpr int kProjects = 10000;
constexpr int kUsers = 3;
constexpr int kClients = 100;
// One row per assignment, 10,000 x 3 = 30,000. Both benchmarks expect this number, the bare loop
// as rows and the tree as user nodes.
constexpr int kRows = kProjects * kUsers;
const QDateTime kNow(QDate(2026, 3, 31), QTime(18, 0));
const QString kType = QStringLiteral("{5E000000-0000-4000-8000-000000000001}");

QString userKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString projectKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString assignmentKey(int n) { return bench::BenchNumberedKey(u'9', n); }

// State shared by the two reading benchmarks: the database file, the directory that holds it and
// the baseline's seconds per read. bareSeconds stays 0 until the baseline has run, so the baseline
// is registered before the tree's benchmark.
struct ProjectsDb {
    bench::BenchFileDb db;
    std::unique_ptr<QTemporaryDir> dir;
    double bareSeconds = 0;
};
ProjectsDb g_db;

// Users, project types and clients are written before the projects that name them, and the
// assignments last. The first failing statement turns ok false, which skips the remaining
// executions and is returned.
bool fillProjects(QString &failure)
{
    return bench::BenchFillSqlite(g_db.db.file, QStringLiteral("projectsFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.prepare(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, persnr, "
                                           "active, loginmode, accessmode, securitylevel, billingunit) "
                                           "values (?, ?, ?, ?, ?, 1, 0, 0, 0, 60)"));
        for (int u = 0; ok && u < kUsers; ++u) {
            q.addBindValue(userKey(u));
            q.addBindValue(QStringLiteral("U%1").arg(u));
            q.addBindValue(QStringLiteral("Vorname %1").arg(u));
            q.addBindValue(QStringLiteral("Nachname %1").arg(u));
            q.addBindValue(u + 1);
            ok = q.exec();
        }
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
                                            "projecttype_nr, user_nr, projectname, state, accountmode, timeaccount, "
                                            "minutesneeded, minutesestimated, billingunit, priceperbillingunit, "
                                            "getpricefrom, securitylevel) values (?, ?, ?, ?, ?, ?, ?, 2, 1, ?, 600, "
                                            "15, 25, 0, 0)"));
        for (int p = 0; ok && p < kProjects; ++p) {
            // Binding the same key as project and parent leaves the projects without subprojects,
            // so the tree's depth comes from clients, projects and users alone.
            q.addBindValue(projectKey(p));
            q.addBindValue(projectKey(p));
            q.addBindValue(clientKey(p % kClients));
            q.addBindValue(kType);
            q.addBindValue(userKey(p % kUsers));
            q.addBindValue(QStringLiteral("Projekt %1").arg(p, 5, 10, QChar(u'0')));
            // The remainders spread the values: project 705 belongs to client 5 and user 0, has
            // state 1 and 5 minutes needed.
            q.addBindValue(p % 4);
            q.addBindValue(p % 700);
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into userprojects (userproject_nr, project_nr, user_nr, shortcut, "
                                            "minutesneeded, minutesestimated, menuitem) values (?, ?, ?, 0, ?, 0, 0)"));
        // Quotient and remainder pair each project with each user exactly once: row 7 is project 2
        // with user 1. The three rows of a project are written one after the other.
        for (int n = 0; ok && n < kRows; ++n) {
            q.addBindValue(assignmentKey(n));
            q.addBindValue(projectKey(n / kUsers));
            q.addBindValue(userKey(n % kUsers));
            q.addBindValue(n % 100);
            ok = q.exec();
        }
        return ok;
    });
}

// Called at the start of both reading benchmarks, so that a filter may select either of them
// alone.
void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db.db, g_db.dir, QStringLiteral("projects.sqlite"),
                                  QStringLiteral("adcProjectsBench"), 1, kNow, fillProjects);
}

TKLProjectsSession session()
{
    // The signed-in user's session is the starting point, read at the moment the tree asks. The
    // three flags are then forced on, so the run doesn't depend on how they were set there;
    // useProjectAssignments has to match the node environment below.
    TKLProjectsSession s = KLCurrentProjectsSession();
    s.useProjectAssignments = true;
    s.allProjects = true;
    s.builtInUser = true;
    return s;
}

TKLProjectsNodeEnv nodeEnv()
{
    TKLProjectsNodeEnv env;
    env.userNr = QString::fromUtf16(KLAdminUserNr);
    env.useProjectAssignments = true;
    // User facts are made up from the key alone, without a query, so looking them up adds no
    // database time to a read. Every key counts as an existing, active user, and its name is the
    // first three characters of the key.
    env.user = [](const QString &userNr) {
        TKLProjectsUserFacts f;
        f.exists = true;
        f.name = f.shortName = userNr.left(3);
        f.active = true;
        f.billingunit = 60;
        return f;
    };
    return env;
}

// Below their clients, with the user level and the footer, every project of all users.
void configure(TqvKLTreeProjects &tree)
{
    tree.SessionProvider = session;
    tree.NodeEnvProvider = nodeEnv;
    // Replaces the notice with a function that does nothing, so a slow read is only measured; the
    // limit of five seconds is checked by the benchmark itself.
    tree.SlowReadNotice = [](const QString &) {};
    tree.SetDisplayDataWithoutMaster(true);
    tree.SetVisibilitymode(klvmAll);
    tree.Initialize(0);
    // Set after Initialize, so these options are the ones in force for the read whatever
    // Initialize puts there. The check of the root nodes relies on the footer, and the count of
    // user nodes on the user level.
    tree.View.OptionsExt = {klpoShowFooter, klpoShowUsers, klpoShowProjectsOfAllusers};
    tree.View.GroupBy = klgbprNone;
}

int countUserNodes(const TqvKLTreeProjects &tree)
{
    int n = 0;
    // Clients, projects and the footer are visited too but not counted. With one user node per
    // assignment the result equals the number of rows, 30,000, which makes it comparable with the
    // bare loop.
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (const TProjectRec *r = tree.Rec(node); r && r->Nodetype == ntUser)
            ++n;
    return n;
}

void BM_Baseline_ProjectsSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db.db))
        return;
    bench::BenchMainOverride main(g_db.db.params, QStringLiteral("adcProjectsBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    bench::BenchBareDb bare(QStringLiteral("projectsBare"), g_db.db.file);
    TqvKLTreeProjects tree;
    configure(tree);
    // Taken from a tree configured like the measured one and built before the timing, so both
    // benchmarks run the same SELECT and the baseline doesn't pay for composing it.
    const TKLProjectsStatement statement = tree.Statement();
    g_db.bareSeconds = bench::BenchTimeRuns(state, kRows, [&](QString &error) {
        // into a vector, as the tree's reader keeps its rows
        return bench::BenchBareSelectIntoRows(bare.db, statement.sql, statement.params, error);
    });
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Baseline_ProjectsSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProjectsTreeRead10000ProjectsWith3Users(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db.db))
        return;
    bench::BenchMainOverride main(g_db.db.params, QStringLiteral("adcProjectsBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeProjects tree;
    configure(tree);
    const double seconds =
        bench::BenchTimeListReads(state, kRows, [&] { tree.Read(); }, [&] { return countUserNodes(tree); }, "user node");
    // The root holds 100 clients and the footer, 101 nodes in all. The user nodes alone wouldn't
    // show whether the projects were grouped correctly, so roots and projects are checked as well.
    if (tree.RootNodeCount() != kClients + 1 || tree.ProjectsCount() != kProjects)
        state.SkipWithError("not the 10,000 projects below their 100 clients with the footer");
    // An absolute limit beside the relative one: on a slow machine the tree could stay within its
    // multiple of the bare loop and still take too long.
    if (seconds >= 5)
        state.SkipWithError("slower than the five seconds of the slow-read notice");
    // Uses the value left by the baseline in the same process, so it means something only if that
    // benchmark ran before this one.
    bench::BenchSetXBare(state, seconds, g_db.bareSeconds);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ProjectsTreeRead10000ProjectsWith3Users)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- a client row with 2,000 projects below it

struct ClientTree {
    // The tree owns its nodes; client and leaf only point into it. They stay usable as long as the
    // tree is neither rebuilt nor destroyed, which is why the three are kept together.
    std::unique_ptr<TqvKLTreeProjects> tree;
    PVirtualNode client = nullptr;
    PVirtualNode leaf = nullptr;
};

ClientTree &clientTree()
{
    // Built on the first call and then shared by the four row benchmarks, so the cost of building
    // never falls into a timed loop. Texts the tree has kept for one benchmark are therefore still
    // there for the next.
    static ClientTree t;
    if (t.tree)
        return t;
    // A widget needs the application object, so this comes before the tree is created.
    bench::BenchApplication();
    t.tree = std::make_unique<TqvKLTreeProjects>();
    t.tree->NodeEnvProvider = nodeEnv;
    t.tree->View.OptionsExt = {};
    std::vector<TKLProjectRow> rows;
    for (int p = 0; p < 2000; ++p) {
        TKLProjectRow r;
        r.project_nr = projectKey(p);
        r.parent_project_nr = r.project_nr;
        r.client_nr = clientKey(0);
        r.clientname = QStringLiteral("Kunde");
        r.projectname = QStringLiteral("Projekt %1").arg(p);
        // The remainders set how many different values the client row has to gather from its 2,000
        // projects: 7 states, 40 persons in charge and 60 contacts. Project 100, for instance, has
        // state 2, person 20 and contact 40.
        r.state = p % 7;
        r.incharge_nr = userKey(p % 40);
        // The two has_ flags mark the names as supplied with the row; this tree is filled from
        // memory and reads no database.
        r.has_incharge_names = true;
        r.firstname_incharge = QStringLiteral("Vorname");
        r.lastname_incharge = QStringLiteral("Name %1").arg(p % 40);
        r.maincontact_nr = bench::BenchNumberedKey(u'3', p % 60);
        r.has_contact = true;
        r.lastname_contact = QStringLiteral("Kontakt %1").arg(p % 60);
        rows.push_back(r);
    }
    t.tree->BuildNodes(rows, QString());
    // All rows name the same client, so the first node is taken as the client row and its last
    // child as the project to compare it with.
    t.client = t.tree->GetFirst();
    t.leaf = t.tree->GetLastChild(t.client);
    return t;
}

// The three texts of a row the way its cells ask for them.
int textsOf(TqvKLTreeProjects &tree, PVirtualNode node)
{
    // Adding up the lengths makes the result depend on all three texts, so none of the calls can
    // be left out, and a sum of 0 means that the row has no text at all.
    return int(tree.GetProjectStatesTextFromChildNotes(node).size() + tree.GetInChargeTextFromChildNotes(node).size()
               + tree.GetContactnamesTextFromChildNotes(node).size());
}

// Seconds per leaf row, left here for the client row's benchmark. While it is 0, that benchmark
// leaves out its x_leaf counter instead of dividing by zero.
double g_leafSeconds = 0;

void BM_Baseline_ProjectsLeafRowTexts(benchmark::State &state)
{
    ClientTree &t = clientTree();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(textsOf(*t.tree, t.leaf));
    // No iteration count is fixed, so the library may run this function several times with growing
    // counts; each run overwrites the value, and the last one stands. The lower bound of 1 avoids
    // a division by zero if no iteration was made.
    g_leafSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
                    / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_Baseline_ProjectsLeafRowTexts);

void BM_ProjectsClientRowTextsOf2000ProjectsKept(benchmark::State &state)
{
    ClientTree &t = clientTree();
    // This call does two jobs before the clock starts: it shows that the client row has texts, and
    // it lets the tree collect them once. The loop then measures repeated requests, not the first
    // pass over 2,000 projects.
    if (textsOf(*t.tree, t.client) == 0)
        state.SkipWithError("the client row has no texts");
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(textsOf(*t.tree, t.client));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
                           / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (g_leafSeconds > 0)
        state.counters["x_leaf"] = seconds / g_leafSeconds;
}
BENCHMARK(BM_ProjectsClientRowTextsOf2000ProjectsKept);

// The same through the model's data() of columns 5, 8 and 36 (the cells'
// texts of the tree; skipped while the tree has none).
int dataOf(TqvKLTreeProjects &tree, PVirtualNode node)
{
    int n = 0;
    for (int column : {int(vtcState), int(vtcInCharge), int(vtcContactname)})
        n += int(tree.Model()->data(tree.IndexOfNode(node, column), Qt::DisplayRole).toString().size());
    return n;
}

// Kept apart from g_leafSeconds because a request through the model also pays for the index and
// the QVariant; each client row is compared with a leaf row read the same way.
double g_leafDataSeconds = 0;

void BM_Baseline_ProjectsLeafRowData(benchmark::State &state)
{
    ClientTree &t = clientTree();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(dataOf(*t.tree, t.leaf));
    g_leafDataSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
                        / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_Baseline_ProjectsLeafRowData);

void BM_ProjectsClientRowDataOf2000Projects(benchmark::State &state)
{
    ClientTree &t = clientTree();
    // As with the direct texts, the first request is made outside the timing. If nothing is shown,
    // the benchmark ends here, since timing empty cells would give a meaninglessly good ratio.
    if (dataOf(*t.tree, t.client) == 0) {
        state.SkipWithError("the tree shows no texts in columns 5, 8 and 36");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(dataOf(*t.tree, t.client));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
                           / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    // The counter appears only if the leaf row's data was measured earlier in the same run.
    if (g_leafDataSeconds > 0)
        state.counters["x_leaf"] = seconds / g_leafDataSeconds;
}
BENCHMARK(BM_ProjectsClientRowDataOf2000Projects);

} // namespace projectstree_bench
