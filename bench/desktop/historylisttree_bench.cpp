// The history tree: reading the 10,000 entries of one project and all
// 100,000 entries into days, projects and entries against a bare QSqlQuery
// loop over the same SELECT of the same SQLite file into a vector in the same
// run ("x_bare": the tree's time per read as a multiple of the bare loop's;
// the goal is at most 2 plus a constant); and the export's SELECT of the
// project's 10,000 entries (the list's statement as a sub-select) against
// that statement alone.
#include "historylisttree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <map>
#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace historylisttree_bench {

using namespace kl;

constexpr int kEntries = 100000;
constexpr int kFirstProjectEntries = 10000;
constexpr int kProjects = 10;
constexpr int kUsers = 10;
constexpr int kDays = 400;
const QDateTime kNow(QDate(2024, 3, 14), QTime(12, 0));

QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString projectKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString userKey(int n) { return bench::BenchNumberedKey(u'2', n); }
QString entryKey(int n) { return bench::BenchNumberedKey(u'9', n); }

struct HistoryDb {
    bench::BenchFileDb db;
    std::unique_ptr<QTemporaryDir> dir;
    std::map<int, double> bareSeconds;
    double bareListSeconds = 0;
};
HistoryDb g_history;

// One client; the first project holds the first 10,000 entries, the others
// share the rest; every tenth entry is RTF.
bool fillHistory(QString &failure)
{
    return bench::BenchFillSqlite(g_history.db.file, QStringLiteral("historyFill"), failure, [&](QSqlQuery &q) {
        using bench::BenchInsertEach;
        return BenchInsertEach(q,
                               QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                              "loginmode, accessmode, securitylevel) values (?, ?, 'Vorname', ?, 1, "
                                              "0, 0, 0)"),
                               kUsers,
                               [](QSqlQuery &q, int u) {
                                   q.addBindValue(userKey(u));
                                   q.addBindValue(QStringLiteral("U%1").arg(u));
                                   q.addBindValue(QStringLiteral("Name %1").arg(u));
                               })
               && BenchInsertEach(q,
                                  QStringLiteral("insert into clients (client_nr, clientname, clientid, active, "
                                                 "currency_lcid, securitylevel, color) values (?, 'Kunde', 1, 1, 1031, "
                                                 "0, 0)"),
                                  1, [](QSqlQuery &q, int c) { q.addBindValue(clientKey(c)); })
               && BenchInsertEach(q,
                                  QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, "
                                                 "projectname, projectnumber, securitylevel, state, projecttype_nr) "
                                                 "values (?, ?, ?, ?, ?, 0, 0, "
                                                 "'{11111111-1111-1111-1111-111111111111}')"),
                                  kProjects,
                                  [](QSqlQuery &q, int p) {
                                      q.addBindValue(projectKey(p));
                                      q.addBindValue(projectKey(0));
                                      q.addBindValue(clientKey(0));
                                      q.addBindValue(QStringLiteral("Projekt %1").arg(p));
                                      q.addBindValue(QStringLiteral("P-%1").arg(p));
                                  })
               && BenchInsertEach(q,
                                  QStringLiteral("insert into history (history_nr, project_nr, user_nr, itemdate, "
                                                 "text, location) values (?, ?, ?, ?, ?, 'Büro')"),
                                  kEntries, [&](QSqlQuery &q, int n) {
                                      const int project = n < kFirstProjectEntries ? 0 : 1 + n % (kProjects - 1);
                                      q.addBindValue(entryKey(n));
                                      q.addBindValue(projectKey(project));
                                      q.addBindValue(userKey(n % kUsers));
                                      q.addBindValue(kNow.addSecs(-60LL * 17 * (n % (kDays * 80))));
                                      q.addBindValue(n % 10 == 0 ? QStringLiteral("{\\rtf1\\ansi Eintrag {\\b %1}\\par}").arg(n)
                                                                 : QStringLiteral("Eintrag %1 der Historie").arg(n));
                                  });
    });
}

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_history.db, g_history.dir, QStringLiteral("history.sqlite"),
                                  QStringLiteral("adcHistoryBench"), 1, kNow, fillHistory);
}

TKLHistoryListSession session()
{
    TKLHistoryListSession s = KLCurrentHistoryListSession();
    s.mayViewOthers = true;
    s.isAdmin = true;
    return s;
}

// The first project's entries (a sub-project of the main project 0 alone is
// the main project with all), or every entry of the client.
void configure(TqvKLTreeHistory &tree, int entries)
{
    tree.SessionProvider = session;
    tree.SetVisibilitymode(klvmAll);
    tree.Initialize(0);
    tree.View.MasterClient_Nr = entries == kEntries ? clientKey(0) : QString();
    tree.View.FilterProjectGUIDS = entries == kEntries ? QStringList() : QStringList{projectKey(0)};
    tree.SetDisplayDataWithoutMaster(true);
    tree.View.FilterState = klfshAll;
    tree.View.FilterDate = klfdDateAll;
    tree.View.FilterText.clear();
}

int entryNodes(const TqvKLTreeHistory &tree)
{
    int n = 0;
    for (PVirtualNode node = tree.GetFirst(); node; node = tree.GetNext(node))
        if (const THistoryRec *rec = TqvKLTreeHistory::Rec(node); rec && rec->nodetype == nthHistory)
            ++n;
    return n;
}

void BM_Baseline_HistorySelectQSqlQuery(benchmark::State &state)
{
    const int entries = int(state.range(0));
    setUp();
    if (!bench::BenchDbReady(state, g_history.db))
        return;
    bench::BenchMainOverride main(g_history.db.params, QStringLiteral("adcHistoryBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    bench::BenchBareDb bare(QStringLiteral("historyBare"), g_history.db.file);
    TqvKLTreeHistory tree;
    configure(tree, entries);
    const TKLHistoryListStatement statement = tree.Statement();
    g_history.bareSeconds[entries] = bench::BenchTimeRuns(state, entries, [&](QString &error) {
        return bench::BenchBareSelectIntoRows(bare.db, statement.sql, statement.params, error);
    });
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_Baseline_HistorySelectQSqlQuery)->Arg(kFirstProjectEntries)->Arg(kEntries)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HistoryListRead(benchmark::State &state)
{
    const int entries = int(state.range(0));
    setUp();
    if (!bench::BenchDbReady(state, g_history.db))
        return;
    bench::BenchMainOverride main(g_history.db.params, QStringLiteral("adcHistoryBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeHistory tree;
    configure(tree, entries);
    const double seconds = bench::BenchTimeListReads(
        state, entries, [&] { tree.Read(); }, [&] { return entryNodes(tree); }, "entry node");
    bench::BenchSetXBare(state, seconds, g_history.bareSeconds[entries]);
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_HistoryListRead)->Arg(kFirstProjectEntries)->Arg(kEntries)->Unit(benchmark::kMillisecond)->Iterations(3);

// The export's SELECT of the first project's entries (the list's statement
// as a sub-select) against the list's statement alone.
void BM_HistoryExportSelect(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_history.db))
        return;
    bench::BenchMainOverride main(g_history.db.params, QStringLiteral("adcHistoryBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    bench::BenchBareDb bare(QStringLiteral("historyExportBare"), g_history.db.file);
    TqvKLTreeHistory tree;
    configure(tree, kFirstProjectEntries);
    const TKLHistoryListStatement list = tree.Statement();
    const TKLHistoryListStatement exported = KLHistoryExportSQL(list, session());
    const bool baseline = state.range(0) == 0;
    const TKLHistoryListStatement &run = baseline ? list : exported;
    const double seconds = bench::BenchTimeRuns(state, kFirstProjectEntries, [&](QString &error) {
        return bench::BenchBareSelectIntoRows(bare.db, run.sql, run.params, error);
    });
    if (baseline)
        g_history.bareListSeconds = seconds;
    else
        bench::BenchSetXBare(state, seconds, g_history.bareListSeconds);
    state.SetItemsProcessed(state.iterations() * kFirstProjectEntries);
}
// 0: the list's SELECT alone, 1: the export's sub-select
BENCHMARK(BM_HistoryExportSelect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace historylisttree_bench
