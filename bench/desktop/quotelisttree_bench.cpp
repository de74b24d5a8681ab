// The quote tree: opening the list of 100,000 quotes of 500 clients grouped
// by client with the group and footer sums against a bare QSqlQuery loop
// over the same SELECT of the same SQLite file into a vector in the same run
// ("x_bare": the tree's time per read as a multiple of the bare loop's; the
// goal is at most 2); and one quote read again in a list of one client's
// 20,000 quotes (AddQuoteEntry with its re-sort and sums; the goal is below
// 50 ms).
#include "quotelisttree.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "klcurrentuser.h"
#include "sqlmacros.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace quotelisttree_bench {

using namespace kl;

constexpr int kQuotes = 100000;
constexpr int kClients = 500;
constexpr int kSmallTree = 20000;
const QDateTime kNow(QDate(2026, 6, 10), QTime(12, 0));

QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString contactKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString quoteKey(int n) { return bench::BenchNumberedKey(u'8', n); }

struct QuotesDb {
    bench::BenchFileDb db;
    std::unique_ptr<QTemporaryDir> dir;
    double bareSeconds = 0;
};
QuotesDb g_quotes;

// The first 20,000 quotes belong to client 0, the others spread over the
// other clients, in the five states.
bool fillQuotes(QString &failure)
{
    return bench::BenchFillSqlite(g_quotes.db.file, QStringLiteral("quotesFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.prepare(QStringLiteral("insert into clients (client_nr, clientname, clientid, active, "
                                           "currency_lcid, securitylevel, color) values (?, ?, ?, 1, 1031, 0, 0)"));
        for (int c = 0; ok && c < kClients; ++c) {
            q.addBindValue(clientKey(c));
            q.addBindValue(QStringLiteral("Kunde %1").arg(c, 3, 10, QChar(u'0')));
            q.addBindValue(c + 1);
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into contacts (contact_nr, client_nr, name, firstname, email1, "
                                            "email2, salutation, imported, active) values (?, ?, 'Name', 'Vorname', "
                                            "'a@example.org', '', 1, 0, 1)"));
        for (int c = 0; ok && c < kClients; ++c) {
            q.addBindValue(contactKey(c));
            q.addBindValue(clientKey(c));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral(
                       "insert into quotes (quote_nr, client_nr, contact_nr, project_nr, quotename, quotenumber, "
                       "quotedate, state, total, vat, istemplate, isreadonly, currency_lcid, creator_nr, quotecomment) "
                       "values (?, ?, ?, '{11111111-1111-1111-1111-111111111111}', ?, ?, ?, ?, ?, ?, 0, 0, 1031, ?, ?)"));
        const QString user = QString::fromUtf16(KLAdminUserNr);
        for (int n = 0; ok && n < kQuotes; ++n) {
            const int client = n < kSmallTree ? 0 : 1 + n % (kClients - 1);
            const double total = 100.0 + (n % 997);
            q.addBindValue(quoteKey(n));
            q.addBindValue(clientKey(client));
            q.addBindValue(contactKey(client));
            q.addBindValue(QStringLiteral("Angebot %1").arg(n));
            q.addBindValue(QStringLiteral("AN-%1").arg(n));
            q.addBindValue(kNow.addDays(-40 - n % 60));
            q.addBindValue(n % 5);
            q.addBindValue(total);
            q.addBindValue(total * 0.19);
            q.addBindValue(user);
            q.addBindValue(QStringLiteral("Notiz %1").arg(n));
            ok = q.exec();
        }
        return ok;
    });
}

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_quotes.db, g_quotes.dir, QStringLiteral("quotes.sqlite"),
                                  QStringLiteral("adcQuotesBench"), 1, kNow, fillQuotes);
}

TKLQuotesSession session()
{
    TKLQuotesSession s = KLCurrentQuotesSession();
    s.builtInUser = true;
    s.visibleAll = true;
    return s;
}

// By client, every quote (no templates), after the user's stored view.
void configure(TqvKLTreeQuotes &tree, const QString &masterClient = QString())
{
    tree.SessionProvider = session;
    tree.SetDisplayDataWithoutMaster(true);
    tree.SetVisibilitymode(klvmAll);
    tree.Initialize(0);
    tree.SetGroupBy(klgbqClient);
    tree.SetFilterTemplate(klftNoTemplates);
    tree.View.MasterClient_Nr = masterClient;
}

void BM_Baseline_QuotesSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_quotes.db))
        return;
    bench::BenchMainOverride main(g_quotes.db.params, QStringLiteral("adcQuotesBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    bench::BenchBareDb bare(QStringLiteral("quotesBare"), g_quotes.db.file);
    TqvKLTreeQuotes tree;
    configure(tree);
    const TKLQuotesStatement statement = tree.Statement();
    g_quotes.bareSeconds = bench::BenchTimeRuns(state, kQuotes, [&](QString &error) {
        return bench::BenchBareSelectIntoRows(bare.db, statement.sql, statement.params, error);
    });
    state.SetItemsProcessed(state.iterations() * kQuotes);
}
BENCHMARK(BM_Baseline_QuotesSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QuotesTreeRead100000ByClientWithSums(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_quotes.db))
        return;
    bench::BenchMainOverride main(g_quotes.db.params, QStringLiteral("adcQuotesBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeQuotes tree;
    configure(tree);
    const double seconds = bench::BenchTimeListReads(
        state, kQuotes, [&] { tree.Read(); }, [&] { return tree.Count(); }, "quote node");
    // 500 client groups and the footer at the top
    if (tree.RootNodeCount() != kClients + 1)
        state.SkipWithError("not the 500 client groups with the footer");
    bench::BenchSetXBare(state, seconds, g_quotes.bareSeconds);
    state.SetItemsProcessed(state.iterations() * kQuotes);
}
BENCHMARK(BM_QuotesTreeRead100000ByClientWithSums)->Unit(benchmark::kMillisecond)->Iterations(3);

// One quote read again in the list of the first client's 20,000 quotes, its
// amount changed from run to run.
void BM_QuotesAddQuoteEntryIn20000Quotes(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_quotes.db))
        return;
    bench::BenchMainOverride main(g_quotes.db.params, QStringLiteral("adcQuotesBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeQuotes tree;
    configure(tree, clientKey(0));
    tree.Read();
    if (tree.Count() != kSmallTree) {
        state.SkipWithError("not the 20,000 quotes of the first client");
        return;
    }
    const QString key = quoteKey(kSmallTree / 2);
    int run = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KLDBExecSQLValues(QStringLiteral("update quotes set total = ? where quote_nr = ?"),
                          {100.0 + (run++ % 2), key});
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        PVirtualNode node = tree.AddQuoteEntry(key, true, false);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!node)
            state.SkipWithError("the quote was not read again");
    }
    if (tree.Count() != kSmallTree)
        state.SkipWithError("the tree lost or gained a quote");
    if (state.iterations() > 0)
        state.counters["ms"] = 1000.0 * seconds / double(state.iterations());
}
BENCHMARK(BM_QuotesAddQuoteEntryIn20000Quotes)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace quotelisttree_bench
