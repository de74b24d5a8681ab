// The workgroup list with its members, with its projects and with its project
// types: 200 workgroups of 5 members, 5 projects and 3 project types each,
// against bare QSqlQuery loops over the same two SELECTs (the child rows of
// every workgroup, then the workgroups) on the same SQLite file in the same
// run ("x_bare": the list's time per read as a multiple of the bare loops';
// the goal is at most 3).
#include "workgrouptree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"
#include "sqlmacros.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QSqlError>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace workgrouptree_bench {

using namespace kl;

// The fill's link rows derive from these numbers: 200 * 5 = 1000 memberships, 200 * 5 = 1000
// projects with one link each, and 200 * 3 = 600 project-type links.
constexpr int kWorkgroups = 200;
constexpr int kMembersEach = 5;
constexpr int kUsers = 400;
constexpr int kProjectsEach = 5;
constexpr int kTypesEach = 3;
constexpr int kTypes = 20;

// The bare loops' seconds by the kind of child rows (members, projects, types).
enum BenchChildKind { bckMembers, bckProjects, bckTypes };
// Indexed by BenchChildKind. runBare writes a kind's slot and runTree reads the same one, so a
// slot stays 0 until the baseline of its kind has run in this process.
double g_bareSeconds[3] = {0, 0, 0};
int g_workgroups = 0;   // the bench's workgroups and the database's live ones ("Standard")

const QString kConnection = QStringLiteral("adcWorkgroupsBench");
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchFileDb g_db;

// Other rows refer to a key by making the same call again, so no key is stored or looked up. Each
// table filled here passes its own character: 4 workgroups, 5 users, 6 memberships, A projects, B
// project links, C types, D type links.
QString workgroupKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString userKey(int n) { return bench::BenchNumberedKey(u'5', n); }

// ok chains the steps: the first statement that fails ends its loop, skips everything after it and
// becomes the result. Users, workgroups, projects and types go in before the link rows that name
// them.
bool fillWorkgroups(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("workgroupsFill"), failure, [&](QSqlQuery &q) {
        // Counted before the inserts below; afterwards the bench's own 200 workgroups would be
        // counted twice in g_workgroups.
        bool ok = q.exec(QStringLiteral("select count(*) from workgroups where storniert is null")) && q.next();
        g_workgroups = kWorkgroups + (ok ? q.value(0).toInt() : 0);
        ok = ok && q.prepare(QStringLiteral("insert into users (user_nr, firstname, lastname, persnr, active, "
                                            "loginmode) values (?, ?, ?, ?, 1, 0)"));
        for (int u = 0; ok && u < kUsers; ++u) {
            q.addBindValue(userKey(u));
            q.addBindValue(QStringLiteral("Vorname %1").arg(u));
            // Padded to three digits, enough for 0 to 399, so that sorting by last name as text
            // gives the numeric order.
            q.addBindValue(QStringLiteral("Nachname %1").arg(u, 3, 10, QChar(u'0')));
            q.addBindValue(u + 1);
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into workgroups (workgroup_nr, groupname, shortcut, costcenter, "
                                            "description, isdefault, incharge_nr) values (?, ?, ?, ?, ?, 0, ?)"));
        for (int g = 0; ok && g < kWorkgroups; ++g) {
            q.addBindValue(workgroupKey(g));
            q.addBindValue(QStringLiteral("Arbeitsgruppe %1").arg(g, 3, 10, QChar(u'0')));
            q.addBindValue(QStringLiteral("AG%1").arg(g));
            q.addBindValue(QString::number(4000 + g));
            q.addBindValue(QStringLiteral("Beschreibung %1").arg(g));
            q.addBindValue(userKey(g % kUsers));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into workgroupusers (workgroupuser_nr, workgroup_nr, user_nr, "
                                            "ismainworkgroup) values (?, ?, ?, 0)"));
        // Runs on across all workgroups, 0 to 999, because a membership key must not repeat from
        // one workgroup to the next.
        int n = 0;
        for (int g = 0; ok && g < kWorkgroups; ++g)
            for (int m = 0; ok && m < kMembersEach; ++m) {
                q.addBindValue(bench::BenchNumberedKey(u'6', n++));
                q.addBindValue(workgroupKey(g));
                // Hands out the users in consecutive fives and wraps at 400: workgroup 79 gets
                // users 395 to 399, workgroup 80 starts again at user 0, and workgroup 199 ends
                // with 195 to 199. Users 0 to 199 thus belong to three workgroups and the others
                // to two, and none is twice in the same one.
                q.addBindValue(userKey((g * kMembersEach + m) % kUsers));
                ok = q.exec();
            }
        // each workgroup's own projects, linked with it
        ok = ok && q.prepare(QStringLiteral("insert into projects (project_nr, parent_project_nr, projectname, "
                                            "projectnumber, created_workgroup_nr) values (?, ?, ?, ?, ?)"));
        for (int p = 0; ok && p < kWorkgroups * kProjectsEach; ++p) {
            const QString key = bench::BenchNumberedKey(u'A', p);
            q.addBindValue(key);
            // The same key is bound as project_nr and parent_project_nr, so each project names
            // itself as its parent and none hangs below another.
            q.addBindValue(key);
            q.addBindValue(QStringLiteral("Projekt %1").arg(p));
            q.addBindValue(QStringLiteral("P-%1").arg(p, 4, 10, QChar(u'0')));
            // Integer division gives five projects in a row to one workgroup: projects 5 to 9 go
            // to workgroup 1, project 999 to workgroup 199. The link rows below must use the same
            // division, or a project would be linked with a workgroup other than the one that
            // created it.
            q.addBindValue(workgroupKey(p / kProjectsEach));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into workgroupprojects (workgroupproject_nr, workgroup_nr, "
                                            "project_nr) values (?, ?, ?)"));
        for (int p = 0; ok && p < kWorkgroups * kProjectsEach; ++p) {
            q.addBindValue(bench::BenchNumberedKey(u'B', p));
            q.addBindValue(workgroupKey(p / kProjectsEach));
            q.addBindValue(bench::BenchNumberedKey(u'A', p));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into projecttypes (projecttype_nr, typename, icon, active) "
                                            "values (?, ?, ?, 1)"));
        for (int t = 0; ok && t < kTypes; ++t) {
            q.addBindValue(bench::BenchNumberedKey(u'C', t));
            q.addBindValue(QStringLiteral("Projekttyp %1").arg(t, 2, 10, QChar(u'0')));
            q.addBindValue(10 + t);
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into workgroupprojecttypes (workgroupprojecttype_nr, "
                                            "workgroup_nr, projecttype_nr) values (?, ?, ?)"));
        for (int n = 0; ok && n < kWorkgroups * kTypesEach; ++n) {
            q.addBindValue(bench::BenchNumberedKey(u'D', n));
            q.addBindValue(workgroupKey(n / kTypesEach));
            // The 20 types are shared in rotation: workgroup 6 has links 18, 19 and 20, hence
            // types 18, 19 and 0. Three consecutive numbers never meet modulo 20, so no workgroup
            // gets a type twice.
            q.addBindValue(bench::BenchNumberedKey(u'C', n % kTypes));
            ok = q.exec();
        }
        return ok;
    });
}

// Asked right after setUp; on false the runners return before they open a connection or time
// anything.
bool ready(benchmark::State &state) { return bench::BenchDbReady(state, g_db); }

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db, g_dir, QStringLiteral("workgroups.sqlite"), kConnection, 1,
                                  QDateTime(QDate(2026, 3, 10), QTime(7, 5)), fillWorkgroups);
}

// An administrator, without the project and work-time parts.
struct SignedIn : bench::BenchSignedIn {
    SignedIn() : BenchSignedIn({.user_nr = bench::BenchUserKey(1), .projecttime = false, .worktime = false}) {}
};

// Needs the main connection to be the bench's already, since the SQL is prepared with that
// connection's context. The parameters carry their names without the colon, which is added for
// binding.
void prepare(QSqlQuery &q, const TWorkgroupSQL &sql)
{
    // Has to be set before the query is executed; the rows are walked once from front to back, so
    // the result need not be kept for moving backwards.
    q.setForwardOnly(true);
    q.prepare(KLDBPrepareSQL(sql.sql, KLDBMainConnection()->SqlContext()));
    for (const auto &p : sql.params)
        q.bindValue(u':' + p.first, p.second);
}

// The child rows' SELECT and the columns a row keeps (the first column is
// the workgroup's key).
TWorkgroupSQL childSQL(BenchChildKind kind)
{
    switch (kind) {
    case bckProjects: return WorkgroupAllProjectsSQL();
    case bckTypes: return WorkgroupAllProjecttypesSQL(false);
    default: return WorkgroupAllMembersSQL(true);
    }
}
// In the order of BenchChildKind. The counts include the key in column 0, which becomes the hash
// key and not part of the row: members keep 5 values, projects 7, types 5.
constexpr int kChildColumns[3] = {6, 8, 6};

// The two SELECTs: the child rows of all workgroups, then the workgroups, each
// walking its child rows. Returns the workgroups read (kept out of line, so
// that an instruction count can name it).
[[gnu::noinline]] int bareRead(const QSqlDatabase &db, BenchChildKind kind, QString &errors)
{
    QSqlQuery m(db);
    // Reads the child rows of all workgroups with one statement and groups them in memory, instead
    // of running a further query for each workgroup.
    prepare(m, childSQL(kind));
    m.exec();
    QHash<QString, QList<QStringList>> members;
    while (m.next()) {
        QStringList row;
        for (int c = 1; c < kChildColumns[kind]; ++c)
            row << m.value(c).toString();
        // Upper case here and in the lookup below, so that keys differing only in case still meet;
        // changing one side alone would lose the children.
        members[m.value(0).toString().toUpper()] << row;
    }
    int n = 0;
    QSqlQuery q(db);
    TWorkgroupFilter f;
    prepare(q, WorkgroupListSQL(f));
    q.exec();
    while (q.next()) {
        for (int c = 0; c < 11; ++c) {
            QVariant value = q.value(c);
            benchmark::DoNotOptimize(value);
        }
        // value() gives an empty list for a workgroup without child rows, so the loop is simply
        // passed over and the workgroup still counts.
        for (const QStringList &member : members.value(q.value(0).toString().toUpper()))
            benchmark::DoNotOptimize(member.constData());
        ++n;
    }
    // The exec calls above are not tested on the spot: a failed query yields no rows, and its
    // message reaches the caller here beside the count.
    errors = q.lastError().text() + m.lastError().text();
    return n;
}

void runBare(benchmark::State &state, BenchChildKind kind)
{
    setUp();
    if (!ready(state))
        return;
    // Must come before bareRead, whose prepare asks for the main connection; the rows themselves
    // are read over the separate connection opened below.
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    bench::BenchBareDb bare(QStringLiteral("workgroupsBare"), g_db.file);
    g_bareSeconds[kind] = bench::BenchTimeRuns(
        state, g_workgroups, [&](QString &errors) { return bareRead(bare.db, kind, errors); }, "workgroup");
    // Counts the bench's 200 workgroups only, while the expected count g_workgroups also includes
    // those the database already had.
    state.SetItemsProcessed(state.iterations() * kWorkgroups);
}

// The list's read with the child rows of the option; "child_nodes" counts them.
void runTree(benchmark::State &state, BenchChildKind kind, TqvKLTreeWorkgroupsOptionExt option,
             TKLWorkgroupNodeType childType)
{
    setUp();
    if (!ready(state))
        return;
    bench::BenchMainOverride main(g_db.params, kConnection);
    SignedIn signedin;
    {
        TqvKLTreeWorkgroups tree;
        // A single option, so the list loads just the kind of child rows that the bare loops of
        // the same kind read.
        tree.OptionsExt = {option};
        tree.Initialize(0);
        int childNodes = 0;
        const double seconds = bench::BenchTimeListReads(
            state, g_workgroups, [&] { tree.Read(); },
            [&] {
                // Reset at each count; otherwise the nodes of repeated reads would add up in the
                // counter.
                childNodes = 0;
                for (PVirtualNode n = tree.GetFirst(); n; n = tree.GetNext(n))
                    childNodes += TqvKLTreeWorkgroups::Rec(n)->nodetype == childType;
                // The workgroups are the root nodes, so this number is the one to hold against
                // g_workgroups; the child nodes are left out of it.
                return tree.RootNodeCount();
            },
            "workgroup");
        state.counters["child_nodes"] = childNodes;
        bench::BenchSetXBare(state, seconds, g_bareSeconds[kind]);
    }
    state.SetItemsProcessed(state.iterations() * kWorkgroups);
}

// Registered ahead of its tree benchmark, as are the two baselines below: benchmarks run in the
// order of registration by default, and the tree's x_bare needs the time stored here.
void BM_Baseline_WorkgroupsSelectQSqlQuery(benchmark::State &state) { runBare(state, bckMembers); }
BENCHMARK(BM_Baseline_WorkgroupsSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WorkgroupTreeReadWithMembers(benchmark::State &state)
{
    // The three arguments belong together: the kind picks the bare time to divide by, the option
    // what the list loads, the node type what child_nodes counts. The fill gives 1000 member rows
    // here.
    runTree(state, bckMembers, kloewgShowUsers, ntwgUser);
}
BENCHMARK(BM_WorkgroupTreeReadWithMembers)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Baseline_WorkgroupProjectsSelectQSqlQuery(benchmark::State &state) { runBare(state, bckProjects); }
BENCHMARK(BM_Baseline_WorkgroupProjectsSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WorkgroupTreeReadWithProjects(benchmark::State &state)
{
    // Again 1000 child rows from the fill, but with the widest bare row, eight columns against
    // six.
    runTree(state, bckProjects, kloewgShowProjects, ntwgProject);
}
BENCHMARK(BM_WorkgroupTreeReadWithProjects)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Baseline_WorkgroupProjecttypesSelectQSqlQuery(benchmark::State &state) { runBare(state, bckTypes); }
BENCHMARK(BM_Baseline_WorkgroupProjecttypesSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_WorkgroupTreeReadWithProjecttypes(benchmark::State &state)
{
    // The smallest set of child rows, 600 from the fill, three for each of the bench's workgroups.
    runTree(state, bckTypes, kloewgShowProjecttypes, ntwgProjecttype);
}
BENCHMARK(BM_WorkgroupTreeReadWithProjecttypes)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace workgrouptree_bench
