// The call log: reading 100,000 calls of 500 clients and 20 employees
// grouped by client with the group sums against a bare QSqlQuery loop over
// the same SELECT of the same SQLite file into a vector in the same run
// ("x_bare": the tree's time per read as a multiple of the bare loop's; the
// goal is at most 2).
#include "calllogtree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace calllogtree_bench {

using namespace kl;

// A multiple of kClients, so each client gets the same number of calls: 200.
constexpr int kCalls = 100000;
constexpr int kClients = 500;
constexpr int kUsers = 20;
// A fixed clock: the calls are dated back from it, so the data does not depend on the day of the
// run.
const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0));

QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString contactKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString projectKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString userKey(int n) { return bench::BenchNumberedKey(u'2', n); }
QString callKey(int n) { return bench::BenchNumberedKey(u'9', n); }

struct CallsDb {
    bench::BenchFileDb db;
    std::unique_ptr<QTemporaryDir> dir;
    // Written by the baseline and read by the tree benchmark; it stays 0 if a filter leaves the
    // baseline out.
    double bareSeconds = 0;
};
CallsDb g_calls;

// Every client with a contact and a project; the calls spread over them and
// the employees, every tenth without project, one in a hundred still running.
bool fillCalls(QString &failure)
{
    // ok runs through all steps: the first failed prepare or exec ends its loop and skips the
    // statements after it, and the lambda returns false.
    return bench::BenchFillSqlite(g_calls.db.file, QStringLiteral("callsFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.prepare(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, "
                                           "loginmode, accessmode, securitylevel) values (?, ?, 'Vorname', ?, 1, 0, "
                                           "0, 0)"));
        for (int u = 0; ok && u < kUsers; ++u) {
            q.addBindValue(userKey(u));
            q.addBindValue(QStringLiteral("U%1").arg(u));
            q.addBindValue(QStringLiteral("Name %1").arg(u));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into clients (client_nr, clientname, clientid, active, "
                                            "currency_lcid, securitylevel, color) values (?, ?, ?, 1, 1031, 0, 0)"));
        for (int c = 0; ok && c < kClients; ++c) {
            q.addBindValue(clientKey(c));
            q.addBindValue(QStringLiteral("Kunde %1").arg(c, 3, 10, QChar(u'0')));
            q.addBindValue(c + 1);
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into contacts (contact_nr, client_nr, name, firstname, salutation, "
                                            "imported, active) values (?, ?, 'Name', 'Vorname', 2, 0, 1)"));
        for (int c = 0; ok && c < kClients; ++c) {
            q.addBindValue(contactKey(c));
            q.addBindValue(clientKey(c));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, "
                                            "projectname, securitylevel, state) values (?, ?, ?, ?, 0, 0)"));
        for (int c = 0; ok && c < kClients; ++c) {
            q.addBindValue(projectKey(c));
            // The same key twice: each project is its own parent.
            q.addBindValue(projectKey(c));
            q.addBindValue(clientKey(c));
            q.addBindValue(QStringLiteral("Projekt %1").arg(c));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral(
                       "insert into ctilog (ctilog_nr, phonenumber, phonenumber_user, fromtime, tilltime, duration, "
                       "client_nr, contact_nr, project_nr, calltype, creator_nr, comment) values (?, ?, '4711', ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?)"));
        // Written as the project of calls that have none, in place of a null.
        const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
        for (int n = 0; ok && n < kCalls; ++n) {
            // 500 is a multiple of 10, 20 and 100, so what depends on n by these steps is fixed
            // per client. Calls without project fall on the 50 clients whose number ends in 0, and
            // running calls on clients 0, 100, 200, 300 and 400, with all 200 calls of each.
            const int client = n % kClients;
            // One call per minute going back, the newest five minutes before kNow. With its 180
            // seconds a finished call ends at least two minutes before the clock. The LL makes the
            // product 64 bits wide.
            const QDateTime from = kNow.addSecs(-60LL * (n + 5));
            const bool running = n % 100 == 0;
            q.addBindValue(callKey(n));
            q.addBindValue(QStringLiteral("0821%1").arg(n));
            q.addBindValue(from);
            // A running call gets a null end time of type QDateTime and duration 0; the others get
            // 3, the minutes of the 180 seconds.
            q.addBindValue(running ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(from.addSecs(180)));
            q.addBindValue(running ? 0 : 3);
            q.addBindValue(clientKey(client));
            q.addBindValue(contactKey(client));
            q.addBindValue(n % 10 == 0 ? none : projectKey(client));
            q.addBindValue(n % 2);
            q.addBindValue(userKey(n % kUsers));
            q.addBindValue(QStringLiteral("Anruf %1").arg(n));
            ok = q.exec();
        }
        return ok;
    });
}

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_calls.db, g_calls.dir, QStringLiteral("calls.sqlite"),
                                  QStringLiteral("adcCallsBench"), 1, kNow, fillCalls);
}

// Starts from the current session and widens it, so that the rights of the signed-in user do not
// reduce the calls read; the benchmarks count on all 100,000.
TKLCallLogSession session()
{
    TKLCallLogSession s = KLCurrentCallLogSession();
    s.builtInUser = true;
    s.visibleAll = true;
    return s;
}

// Shared by both benchmarks, so the statement timed bare is the one the tree reads.
void configure(TqvKLTreeCTILog &tree)
{
    tree.SessionProvider = session;
    tree.SetVisibilitymode(klvmAll);
    tree.Initialize(0);
    tree.SetGroupBy(klgbctiClient);
    // Neither a record limit nor a date filter may cut the result, or the expected counts below
    // would not be met.
    tree.LimitRecordCount = 0;
    tree.View.FilterDate = klfdDateAll;
}

void BM_Baseline_CallsSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_calls.db))
        return;
    bench::BenchMainOverride main(g_calls.db.params, QStringLiteral("adcCallsBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    bench::BenchBareDb bare(QStringLiteral("callsBare"), g_calls.db.file);
    // Only asked for its statement here, not read. Declared after main and signedin, it is
    // destroyed before they end.
    TqvKLTreeCTILog tree;
    configure(tree);
    const TKLCallLogStatement statement = tree.Statement();
    // Kept for the tree benchmark, which divides by it; this one therefore has to be registered
    // first.
    g_calls.bareSeconds = bench::BenchTimeRuns(state, kCalls, [&](QString &error) {
        return bench::BenchBareSelectIntoRows(bare.db, statement.sql, statement.params, error);
    });
    state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_Baseline_CallsSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CallLogRead100000ByClientWithSums(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_calls.db))
        return;
    bench::BenchMainOverride main(g_calls.db.params, QStringLiteral("adcCallsBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeCTILog tree;
    configure(tree);
    // Count includes the group nodes, which are the root nodes: 100,500 nodes less 500 groups
    // leave the 100,000 calls to compare with kCalls.
    const double seconds = bench::BenchTimeListReads(
        state, kCalls, [&] { tree.Read(); }, [&] { return tree.Count() - tree.RootNodeCount(); }, "call node");
    // The count above would also fit a tree with other groups, so the grouping is checked by
    // itself: each client has calls and must appear once.
    if (tree.RootNodeCount() != kClients)
        state.SkipWithError("not the 500 client groups");
    bench::BenchSetXBare(state, seconds, g_calls.bareSeconds);
    state.SetItemsProcessed(state.iterations() * kCalls);
}
// Registered after the baseline, since benchmarks run in the order of registration by default and
// the ratio needs the bare time of the same run.
BENCHMARK(BM_CallLogRead100000ByClientWithSums)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace calllogtree_bench
