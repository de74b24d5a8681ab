// The built-in invoice layout of an invoice with 500 items and a time-entry
// appendix of 5,000 entries: built, prepared (both queries and the appendix
// read from SQLite, double pass) and written as PDF, against the floor of the
// report output: QPdfWriter drawing the same prepared strings at their places,
// measured in the same run. The counter "x_floor" is the whole as a multiple
// of the floor (goal: 4 or less).
#include "kl_invoicereport.h"

#include "kl_benchapp.h"
#include "kl_benchmain.h"
#include "kl_reportbench.h"
#include "kl_reportfunctionlibrary.h"
#include "kl_reportoutput.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <memory>

// A namespace of its own: the unity build compiles the benchmarks in batches.
namespace invoicereport_bench {

using namespace kl;

// Together with kEntries this fixes the ratio of ten time entries per item, because entries are
// dealt out by n % kItems. The invoice's totals are computed from it as well.
constexpr int kItems = 500;
constexpr int kEntries = 5000;
const QDateTime kNow(QDate(2024, 3, 14), QTime(12, 0));

const QString kInvoice = bench::BenchNumberedKey(u'9', 1);
const QString kClient = bench::BenchNumberedKey(u'4', 1);
const QString kProject = bench::BenchNumberedKey(u'3', 1);
QString itemKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString entryKey(int n) { return bench::BenchNumberedKey(u'5', n); }

// Kept for the whole process: QTemporaryDir deletes its directory when destroyed, so dir has to
// live as long as the SQLite file in it is read.
struct InvoiceDb {
    bench::BenchFileDb db;
    std::unique_ptr<QTemporaryDir> dir;
};
InvoiceDb g_invoice;

// Each step runs only while ok holds, so the first failing statement ends the fill.
// BenchFillSqlite then leaves the transaction uncommitted and hands on the error text.
bool fillInvoice(QString &failure)
{
    return bench::BenchFillSqlite(g_invoice.db.file, QStringLiteral("invoiceReportFill"), failure, [&](QSqlQuery &q) {
        bool ok = q.exec(QStringLiteral("insert into clients (client_nr, clientname, clientid, active, currency_lcid, "
                                        "securitylevel, color) values ('%1', 'Kunde GmbH', 4711, 1, 1031, 0, 0)")
                             .arg(kClient));
        // The project is its own parent (%1 twice), which is how a main project is stored.
        ok = ok && q.exec(QStringLiteral("insert into projects (project_nr, client_nr, parent_project_nr, projectname, "
                                         "projectnumber, accountmode) values ('%1', '%2', '%1', 'Wartung', 'P-1', 1)")
                              .arg(kProject, kClient));
        // The three keys fill %1 to %3 in one call; the next arg replaces both %4 with 500 * 20 =
        // 10000 and the last one %5 with 500 * 3.8 = 1900. These match the sums of the item rows
        // below, so a change to an item's price or VAT must be made here too.
        ok = ok && q.exec(QStringLiteral("insert into invoices (invoice_nr, client_nr, project_nr, invoicenumber, "
                                         "currency_lcid, totalbeforediscount, discountpercentage, total, vat) values "
                                         "('%1', '%2', '%3', 'R-2024-0500', 1031, %4, 0, %4, %5)")
                              .arg(kInvoice, kClient, kProject)
                              .arg(kItems * 20.0)
                              .arg(kItems * 3.8));
        ok = ok && q.prepare(QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, orderpos, itemtype, "
                                            "itemtext, quantity, price, pricesum, total, vat, vatpercentage, comment) "
                                            "values (?, ?, ?, ?, ?, 1, 20, 20, 20, 3.8, 19, ?)"));
        for (int n = 0; ok && n < kItems; ++n) {
            q.addBindValue(itemKey(n));
            q.addBindValue(kInvoice);
            q.addBindValue(n + 1);
            // Ten items (n = 0, 50, ... 450) get type 2, but they carry the same amounts as the
            // others and count in the totals.
            q.addBindValue(n % 50 == 0 ? 2 : 0);
            q.addBindValue(QStringLiteral("Wartung der Anlage %1 mit Prüfung und Protokoll").arg(n));
            q.addBindValue(n % 10 == 0 ? QStringLiteral("vor Ort") : QString());
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into times (times_nr, project_nr, invoiceitem_nr, fromtime, "
                                            "tilltime, minutesneeded, comment) values (?, ?, ?, ?, ?, ?, ?)"));
        for (int n = 0; ok && n < kEntries; ++n) {
            // The hours are added to the noon of kNow: entry 0 starts on 14 January 2024 at 19:00,
            // entry 7 on 22 January at 02:00.
            const QDateTime from = kNow.addDays(-60 + n % 50).addSecs(3600 * (7 + n % 8));
            q.addBindValue(entryKey(n));
            q.addBindValue(kProject);
            // Item 3, for example, gets the entries 3, 503, ... 4503.
            q.addBindValue(itemKey(n % kItems));
            q.addBindValue(from);
            q.addBindValue(from.addSecs(45 * 60));
            q.addBindValue(45);
            q.addBindValue(QStringLiteral("Eintrag %1").arg(n));
            ok = q.exec();
        }
        return ok;
    });
}

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_invoice.db, g_invoice.dir, QStringLiteral("invoicereport.sqlite"),
                                  QStringLiteral("adcInvoiceReportBench"), 1, kNow, fillInvoice);
}

void BM_InvoiceReport500ItemsWith5000EntriesToPdf(benchmark::State &state)
{
    bench::BenchApplication();
    setUp();
    if (!bench::BenchDbReady(state, g_invoice.db))
        return;
    // Declared before the sign-in, so that on leaving the user is signed out while this connection
    // is still open.
    bench::BenchMainOverride main(g_invoice.db.params, QStringLiteral("adcInvoiceReportBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    report::KLRegisterReportFunctions();
    QTemporaryDir out;
    double ms = 0, floorMs = 0;
    int pages = 0;
    // Report and engine are made anew in each iteration, so building the layout counts towards the
    // measured time.
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        report::TKLReport report;
        report::TKLReportEngine engine(report);
        BuildInvoiceReport(engine, false, false);
        report.SetVariable(QStringLiteral("invoice_nr"), kInvoice);
        AddInvoiceTimeEntryPage(engine, kInvoice);
        QString error;
        report::TKLPdfExport pdf;
        pdf.fileName = out.filePath(QStringLiteral("rechnung.pdf"));
        // The export runs only after a successful Prepare, so error holds the message of whichever
        // step failed. Returning here also leaves out the counters.
        if (!engine.Prepare(&error) || !report::KLReportExportPdf(engine.Prepared(), pdf, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        ms += bench::BenchMsSince(start);
        pages = int(engine.Prepared().pages.size());
        // The floor is drawn from this iteration's prepared pages, hence inside the loop while the
        // engine still exists. Pausing keeps it out of the benchmark's own time; ms was already
        // taken above.
        state.PauseTiming();
        const auto floorStart = std::chrono::steady_clock::now();
        bench::BenchBarePdf(engine.Prepared(), out.filePath(QStringLiteral("floor.pdf")));
        floorMs += bench::BenchMsSince(floorStart);
        state.ResumeTiming();
    }
    if (state.iterations() > 0) {
        state.counters["ms"] = ms / double(state.iterations());
        state.counters["floor_ms"] = floorMs / double(state.iterations());
        // Both sums cover the same iterations, so their ratio equals that of the averages: 1200 ms
        // against 400 ms gives 3. A floor of zero yields 0 instead of a division by zero.
        state.counters["x_floor"] = floorMs > 0 ? ms / floorMs : 0;
        state.counters["pages"] = pages;
    }
}
BENCHMARK(BM_InvoiceReport500ItemsWith5000EntriesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace invoicereport_bench
