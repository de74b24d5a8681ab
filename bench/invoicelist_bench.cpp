// The invoice list: its statement over 100,000 invoices of 500 clients read
// into the list's records, grouped by client, with the group and footer sums
// (rows read, a record per row, the sums over the records), against a bare
// QSqlQuery loop over the same SELECT into a vector, on the same connection
// in the same run ("ratio"; the goal is at most 2). On SQLite (WAL journal,
// synchronous FULL) and, when the test servers' environment names it,
// PostgreSQL. One invoice read again in a list of 20,000 is measured with
// the tree (bench/desktop/invoicelisttree_bench.cpp).
#include "benchsupport.h"

#include "invoicelistnodes.h"
#include "invoicelistquery.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace invoicelist_bench {

using namespace kl;

constexpr int kInvoices = 100000;
constexpr int kClients = 500;

QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString contactKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString invoiceKey(int n) { return bench::BenchNumberedKey(u'9', n); }

std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_sqlite, g_pg;

// 500 clients with a contact each and 100,000 invoices spread over them: a
// fifth paid, every tenth cancelled, the rest open with due dates around
// June 2026.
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
                   QStringLiteral("insert into contacts (contact_nr, client_nr, name, firstname, email1, email2, "
                                  "salutation, imported, active) values "),
                   kClients, [](int n) {
                       return QStringLiteral("('%1', '%2', 'Name %3', 'Vorname', 'k%3@example.org', '', 1, 0, 1)")
                           .arg(contactKey(n), clientKey(n))
                           .arg(n);
                   });
        bench::BenchInsertRows(main,
                   QStringLiteral("insert into invoices (invoice_nr, client_nr, contact_nr, project_nr, invoicename, "
                                  "invoicenumber, invoicedate, date_due, date_payed, date_canceled, total, vat, "
                                  "payment_received, istemplate, currency_lcid, creator_nr, comment) values "),
                   kInvoices, [](int n) {
                       const int client = n % kClients;
                       const int day = 1 + n % 28;
                       const bool paid = n % 5 == 0;
                       const bool cancelled = n % 10 == 3;
                       const double total = 100.0 + (n % 997);
                       return QStringLiteral("('%1', '%2', '%3', '{00000000-0000-0000-0000-000000000000}', "
                                             "'Rechnung %4', 'RE-%4', {d 2026-05-%5}, {d 2026-06-%5}, %6, %7, "
                                             "%8, %9, %10, 0, 1031, '{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}', "
                                             "'Notiz %4')")
                           .arg(invoiceKey(n), clientKey(client), contactKey(client))
                           .arg(n)
                           .arg(day, 2, 10, QChar(u'0'))
                           .arg(paid ? QStringLiteral("{d 2026-06-%1}").arg(day, 2, 10, QChar(u'0')) : QStringLiteral("null"),
                                cancelled ? QStringLiteral("{d 2026-05-30}") : QStringLiteral("null"))
                           .arg(total, 0, 'f', 2)
                           .arg(total * 0.19, 0, 'f', 2)
                           .arg(paid ? total * 1.19 : 0.0, 0, 'f', 2);
                   });
        main->Commit();
        bench::BenchAnalyze(main, QStringLiteral("invoices"));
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

void setUpSqlite() { bench::BenchSetUpSqliteOnce(g_sqlite, sqliteFile("invoicelist.sqlite"), build); }
void setUpPg() { bench::BenchSetUpPgOnce(g_pg, QStringLiteral("invoicelistbench"), build); }

// A user of level 2 who sees every invoice.
TKLInvoicesSession session()
{
    TKLInvoicesSession s = KLCurrentInvoicesSession();
    s.builtInUser = false;
    s.securityLevel = 2;
    s.visibleAll = true;
    return s;
}

// The list's read: the statement opened, a record made of each row into its
// client group, the footer, the sums.
int listRead(const TKLInvoicesFilter &filter, const TKLInvoicesSession &s, QString &failure)
{
    try {
        const TKLInvoicesStatement st = KLBuildInvoicesSQL(filter, s);
        const auto q = KLDBOpenSQLForward(st.sql, st.params, false, KLDBMainConnection());
        q->First();
        std::vector<TKLInvoiceNodeStep> steps = KLInvoiceListSteps(*q, filter, TKLInvoiceNodeContext());
        KLInvoiceRecalcStepSums(steps, QDate(2026, 6, 10));
        int invoices = 0;
        for (const TKLInvoiceNodeStep &step : steps)
            invoices += step.rec.Nodetype == ntivInvoice ? 1 : 0;
        benchmark::DoNotOptimize(steps.data());
        return invoices;
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return -1;
    }
}

int bareRead(const TKLInvoicesStatement &st, QString &failure)
{
    const int rows = bench::BenchBareSelectIntoRows(KLDBMainConnection()->Database(), st.sql, st.params, failure);
    return failure.isEmpty() ? rows : -1;
}

// The invoices that are not cancelled.
constexpr int kListed = kInvoices - kInvoices / 10;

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
    const TKLInvoicesSession s = session();
    TKLInvoicesFilter filter;
    filter.GroupBy = klgbivClient;
    const TKLInvoicesStatement st = KLBuildInvoicesSQL(filter, s);
    bench::BenchAgainstFloor(
        state, "list", "invoice", kListed, [&](QString &failure) { return expect(listRead(filter, s, failure), failure); },
        [&](QString &failure) { return expect(bareRead(st, failure), failure); });
}

void BM_InvoiceListRead100000ByClient_SQLite(benchmark::State &state) { readAll(state, g_sqlite, setUpSqlite); }
BENCHMARK(BM_InvoiceListRead100000ByClient_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_InvoiceListRead100000ByClient_PostgreSQL(benchmark::State &state) { readAll(state, g_pg, setUpPg); }
BENCHMARK(BM_InvoiceListRead100000ByClient_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace invoicelist_bench
