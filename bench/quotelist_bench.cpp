// The quote list: its statement over 100,000 quotes of 500 clients read
// into the list's records, grouped by client, with the group and footer sums
// (rows read, a record per row, the sums over the records), against a bare
// QSqlQuery loop over the same SELECT into a vector, on the same connection
// in the same run ("ratio"; the goal is at most 2). On SQLite (WAL journal,
// synchronous FULL) and, when the test servers' environment names it,
// PostgreSQL. The tree's own read is measured in
// bench/desktop/quotelisttree_bench.cpp.
#include "benchsupport.h"

#include "quotelistnodes.h"
#include "quotelistquery.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace quotelist_bench {

using namespace kl;

constexpr int kQuotes = 100000;
constexpr int kClients = 500;

QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString contactKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString quoteKey(int n) { return bench::BenchNumberedKey(u'8', n); }

std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_sqlite, g_pg;

// 500 clients with a contact each and 100,000 quotes spread over them in the
// five states, every tenth with a discount, one in a hundred a template.
bool build(TKLADConnection *main, QString &failure)
{
    if (!bench::BenchApplySchema(main, failure))
        return false;
    main->StartTransaction();
    try {
        bench::BenchInsertRows(main,
                   QStringLiteral("insert into clients (client_nr, clientname, clientid, active, currency_lcid, "
                                  "securitylevel, color) values "),
                   kClients, [](int n) {
                       return QStringLiteral("('%1', 'Kunde %2 GmbH', %3, 1, 1031, 0, 0)")
                           .arg(clientKey(n), QString::number(n, 36).toUpper())
                           .arg(n + 1);
                   });
        bench::BenchInsertRows(main,
                   QStringLiteral("insert into contacts (contact_nr, client_nr, name, firstname, salutation, "
                                  "imported, active) values "),
                   kClients, [](int n) {
                       return QStringLiteral("('%1', '%2', 'Name %3', 'Vorname', 1, 0, 1)")
                           .arg(contactKey(n), clientKey(n))
                           .arg(n);
                   });
        bench::BenchInsertRows(main,
                   QStringLiteral("insert into quotes (quote_nr, client_nr, contact_nr, project_nr, quotename, "
                                  "quotenumber, quotedate, state, total, vat, totalbeforediscount, "
                                  "discountpercentage, istemplate, isreadonly, currency_lcid, creator_nr, "
                                  "quotecomment) values "),
                   kQuotes, [](int n) {
                       const int client = n % kClients;
                       const int day = 1 + n % 28;
                       const bool discount = n % 10 == 0;
                       const double total = 100.0 + (n % 997);
                       return QStringLiteral("('%1', '%2', '%3', '{11111111-1111-1111-1111-111111111111}', "
                                             "'Angebot %4', 'AN-%4', {d 2026-05-%5}, %6, %7, %8, %9, %10, %11, 0, "
                                             "1031, '{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}', 'Notiz %4')")
                           .arg(quoteKey(n), clientKey(client), contactKey(client))
                           .arg(n)
                           .arg(day, 2, 10, QChar(u'0'))
                           .arg(n % 5)
                           .arg(total, 0, 'f', 2)
                           .arg(total * 0.19, 0, 'f', 2)
                           .arg(discount ? total / 0.9 : 0.0, 0, 'f', 2)
                           .arg(discount ? 10 : 0)
                           .arg(n % 100 == 7 ? 1 : 0);
                   });
        main->Commit();
        bench::BenchAnalyze(main, QStringLiteral("quotes"));
        bench::BenchAnalyze(main, QStringLiteral("clients"));
    } catch (const std::exception &e) {
        if (main->InTransaction())
            main->Rollback();
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

QString sqliteFile(const char *name)
{
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>();
    return g_dir->filePath(QString::fromLatin1(name));
}

void setUpSqlite() { bench::BenchSetUpSqliteOnce(g_sqlite, sqliteFile("quotelist.sqlite"), build); }
void setUpPg() { bench::BenchSetUpPgOnce(g_pg, QStringLiteral("quotelistbench"), build); }

// A user of level 2 who sees every quote.
TKLQuotesSession session()
{
    TKLQuotesSession s = KLCurrentQuotesSession();
    s.builtInUser = false;
    s.securityLevel = 2;
    s.visibleAll = true;
    return s;
}

// The list's read: the statement opened, a record made of each row into its
// client group, the footer, the sums.
int listRead(const TKLQuotesFilter &filter, const TKLQuotesSession &s, QString &failure)
{
    try {
        const TKLQuotesStatement st = KLBuildQuotesSQL(filter, s);
        const auto q = KLDBOpenSQLForward(st.sql, st.params, false, KLDBMainConnection());
        q->First();
        std::vector<TKLQuoteNodeStep> steps = KLQuoteListSteps(*q, filter, TKLQuoteNodeContext());
        KLQuoteRecalcStepSums(steps);
        int quotes = 0;
        for (const TKLQuoteNodeStep &step : steps)
            quotes += step.rec.Nodetype == ntqQuote ? 1 : 0;
        benchmark::DoNotOptimize(steps.data());
        return quotes;
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return -1;
    }
}

int bareRead(const TKLQuotesStatement &st, QString &failure)
{
    const int rows = bench::BenchBareSelectIntoRows(KLDBMainConnection()->Database(), st.sql, st.params, failure);
    return failure.isEmpty() ? rows : -1;
}

// The quotes that are not templates.
constexpr int kListed = kQuotes - kQuotes / 100;

bool expect(int rows, QString &failure)
{
    if (rows == kListed)
        return true;
    if (failure.isEmpty())
        failure = QStringLiteral("read %1 rows instead of %2").arg(rows).arg(kListed);
    return false;
}

void readAll(benchmark::State &state, bench::BenchDb &db, void (*setUp)())
{
    setUp();
    if (!bench::BenchOpenReady(state, db))
        return;
    const TKLQuotesSession s = session();
    TKLQuotesFilter filter;
    filter.GroupBy = klgbqClient;
    const TKLQuotesStatement st = KLBuildQuotesSQL(filter, s);
    bench::BenchAgainstFloor(
        state, "list", "quote", kListed, [&](QString &failure) { return expect(listRead(filter, s, failure), failure); },
        [&](QString &failure) { return expect(bareRead(st, failure), failure); });
}

void BM_QuoteListRead100000ByClient_SQLite(benchmark::State &state) { readAll(state, g_sqlite, setUpSqlite); }
BENCHMARK(BM_QuoteListRead100000ByClient_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_QuoteListRead100000ByClient_PostgreSQL(benchmark::State &state) { readAll(state, g_pg, setUpPg); }
BENCHMARK(BM_QuoteListRead100000ByClient_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace quotelist_bench
