// The invoice tree: reading 100,000 invoices of 500 clients grouped by
// client with the group and footer sums against a bare QSqlQuery loop over
// the same SELECT of the same SQLite file into a vector in the same run
// ("x_bare": the tree's time per read as a multiple of the bare loop's; the
// goal is at most 2); and one invoice read again in a list of one client's
// 20,000 invoices (AddInvoiceEntry with its re-sort and sums; the goal is
// below 50 ms).
#include "invoicelisttree.h"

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
namespace invoicelisttree_bench {

using namespace kl;

constexpr int kInvoices = 100000;
constexpr int kClients = 500;
constexpr int kSmallTree = 20000;
const QDateTime kNow(QDate(2026, 6, 10), QTime(12, 0));

QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString contactKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString invoiceKey(int n) { return bench::BenchNumberedKey(u'9', n); }

struct InvoicesDb {
    bench::BenchFileDb db;
    std::unique_ptr<QTemporaryDir> dir;
    double bareSeconds = 0;
};
InvoicesDb g_invoices;

// The first 20,000 invoices belong to client 0, the others spread over the
// other clients; a fifth paid, the rest open.
bool fillInvoices(QString &failure)
{
    return bench::BenchFillSqlite(g_invoices.db.file, QStringLiteral("invoicesFill"), failure, [&](QSqlQuery &q) {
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
                       "insert into invoices (invoice_nr, client_nr, contact_nr, project_nr, invoicename, "
                       "invoicenumber, invoicedate, date_due, date_payed, total, vat, payment_received, istemplate, "
                       "currency_lcid, creator_nr, comment) values (?, ?, ?, '{00000000-0000-0000-0000-000000000000}', "
                       "?, ?, ?, ?, ?, ?, ?, ?, 0, 1031, ?, ?)"));
        const QString user = QString::fromUtf16(KLAdminUserNr);
        for (int n = 0; ok && n < kInvoices; ++n) {
            const int client = n < kSmallTree ? 0 : 1 + n % (kClients - 1);
            const bool paid = n % 5 == 0;
            const double total = 100.0 + (n % 997);
            q.addBindValue(invoiceKey(n));
            q.addBindValue(clientKey(client));
            q.addBindValue(contactKey(client));
            q.addBindValue(QStringLiteral("Rechnung %1").arg(n));
            q.addBindValue(QStringLiteral("RE-%1").arg(n));
            q.addBindValue(kNow.addDays(-40 - n % 60));
            q.addBindValue(kNow.addDays(-20 + n % 30));
            q.addBindValue(paid ? QVariant(kNow.addDays(-5)) : QVariant(QMetaType(QMetaType::QDateTime)));
            q.addBindValue(total);
            q.addBindValue(total * 0.19);
            q.addBindValue(paid ? total * 1.19 : 0.0);
            q.addBindValue(user);
            q.addBindValue(QStringLiteral("Notiz %1").arg(n));
            ok = q.exec();
        }
        return ok;
    });
}

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_invoices.db, g_invoices.dir, QStringLiteral("invoices.sqlite"),
                                  QStringLiteral("adcInvoicesBench"), 1, kNow, fillInvoices);
}

TKLInvoicesSession session()
{
    TKLInvoicesSession s = KLCurrentInvoicesSession();
    s.builtInUser = true;
    s.visibleAll = true;
    return s;
}

// By client, every invoice (no templates), after the user's stored view.
void configure(TqvKLTreeInvoices &tree, const QString &masterClient = QString())
{
    tree.SessionProvider = session;
    tree.SetDisplayDataWithoutMaster(true);
    tree.SetVisibilitymode(klvmAll);
    tree.Initialize(0);
    tree.SetGroupBy(klgbivClient);
    tree.SetFilterTemplate(klftNoTemplates);
    tree.View.MasterClient_Nr = masterClient;
}

void BM_Baseline_InvoicesSelectQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_invoices.db))
        return;
    bench::BenchMainOverride main(g_invoices.db.params, QStringLiteral("adcInvoicesBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    bench::BenchBareDb bare(QStringLiteral("invoicesBare"), g_invoices.db.file);
    TqvKLTreeInvoices tree;
    configure(tree);
    const TKLInvoicesStatement statement = tree.Statement();
    g_invoices.bareSeconds = bench::BenchTimeRuns(state, kInvoices, [&](QString &error) {
        return bench::BenchBareSelectIntoRows(bare.db, statement.sql, statement.params, error);
    });
    state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(BM_Baseline_InvoicesSelectQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InvoicesTreeRead100000ByClientWithSums(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_invoices.db))
        return;
    bench::BenchMainOverride main(g_invoices.db.params, QStringLiteral("adcInvoicesBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeInvoices tree;
    configure(tree);
    const double seconds = bench::BenchTimeListReads(
        state, kInvoices, [&] { tree.Read(); }, [&] { return tree.Count(); }, "invoice node");
    // 500 client groups and the footer at the top
    if (tree.RootNodeCount() != kClients + 1)
        state.SkipWithError("not the 500 client groups with the footer");
    bench::BenchSetXBare(state, seconds, g_invoices.bareSeconds);
    state.SetItemsProcessed(state.iterations() * kInvoices);
}
BENCHMARK(BM_InvoicesTreeRead100000ByClientWithSums)->Unit(benchmark::kMillisecond)->Iterations(3);

// One invoice read again in the list of the first client's 20,000 invoices,
// its amount changed from run to run.
void BM_InvoicesAddInvoiceEntryIn20000Invoices(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_invoices.db))
        return;
    bench::BenchMainOverride main(g_invoices.db.params, QStringLiteral("adcInvoicesBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    TqvKLTreeInvoices tree;
    configure(tree, clientKey(0));
    tree.Read();
    if (tree.Count() != kSmallTree) {
        state.SkipWithError("not the 20,000 invoices of the first client");
        return;
    }
    const QString key = invoiceKey(kSmallTree / 2);
    int run = 0;
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KLDBExecSQLValues(QStringLiteral("update invoices set total = ? where invoice_nr = ?"),
                          {100.0 + (run++ % 2), key});
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        PVirtualNode node = tree.AddInvoiceEntry(key, true, false);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!node)
            state.SkipWithError("the invoice was not read again");
    }
    if (tree.Count() != kSmallTree)
        state.SkipWithError("the tree lost or gained an invoice");
    if (state.iterations() > 0)
        state.counters["ms"] = 1000.0 * seconds / double(state.iterations());
}
BENCHMARK(BM_InvoicesAddInvoiceEntryIn20000Invoices)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace invoicelisttree_bench
