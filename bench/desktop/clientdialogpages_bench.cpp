// The client dialog opened on its page "Rechnungen" for a client with 5,000
// invoices among 20,000 (SQLite): the dialog built and shown, the invoice
// list created on its page and read once the page is painted. Against it,
// in the same run, a bare QSqlQuery loop over the list's SELECT for that
// client ("x_bare": the opening as a multiple of the bare loop; there is no
// goal, the time is reported).
#include "clientdialog.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "invoicelisttree.h"
#include "kl_clientpagetrees.h"
#include "klcurrentuser.h"
#include "sysconfiguration.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own (the unity build compiles the benchmarks in batches).
namespace clientdialogpages_bench {

using namespace kl;

constexpr int kInvoices = 20000;
constexpr int kOfTheClient = 5000;
constexpr int kClients = 16;
const QDateTime kNow(QDate(2026, 6, 10), QTime(12, 0));

QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString contactKey(int n) { return bench::BenchNumberedKey(u'5', n); }
QString invoiceKey(int n) { return bench::BenchNumberedKey(u'9', n); }

bench::BenchFileDb g_db;
std::unique_ptr<QTemporaryDir> g_dir;
double g_bareSeconds = 0;

// Client 0 has the first 5,000 invoices, the others share the rest.
bool fillInvoices(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("clientPagesFill"), failure, [](QSqlQuery &q) {
        bool ok = q.prepare(QStringLiteral("insert into clients (client_nr, clientname, clientid, active, currency_lcid, "
                                           "securitylevel, billingunit, lastchange) values (?, ?, ?, 1, 1031, 0, 15, ?)"));
        for (int c = 0; ok && c < kClients; ++c) {
            q.addBindValue(clientKey(c));
            q.addBindValue(QStringLiteral("Kunde %1").arg(c));
            q.addBindValue(c + 1);
            q.addBindValue(kNow);
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into contacts (contact_nr, client_nr, name, active) "
                                            "values (?, ?, 'Name', 1)"));
        for (int c = 0; ok && c < kClients; ++c) {
            q.addBindValue(contactKey(c));
            q.addBindValue(clientKey(c));
            ok = q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("insert into invoices (invoice_nr, client_nr, contact_nr, invoicename, "
                                            "invoicenumber, invoicedate, date_due, total, vat, istemplate, "
                                            "currency_lcid, creator_nr) values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1031, ?)"));
        const QString user = QString::fromUtf16(KLAdminUserNr);
        for (int n = 0; ok && n < kInvoices; ++n) {
            const int client = n < kOfTheClient ? 0 : 1 + n % (kClients - 1);
            q.addBindValue(invoiceKey(n));
            q.addBindValue(clientKey(client));
            q.addBindValue(contactKey(client));
            q.addBindValue(QStringLiteral("Rechnung %1").arg(n));
            q.addBindValue(QStringLiteral("RE-%1").arg(n));
            q.addBindValue(kNow.addDays(-n % 700));
            q.addBindValue(kNow.addDays(14 - n % 700));
            q.addBindValue(100.0 + n % 997);
            q.addBindValue((100.0 + n % 997) * 0.19);
            q.addBindValue(user);
            ok = q.exec();
        }
        return ok;
    });
}

void setUp()
{
    bench::BenchSetUpSqliteFileDb(g_db, g_dir, QStringLiteral("clientpages.sqlite"), QStringLiteral("adcClientPages"),
                                  1, kNow, fillInvoices);
}

// The invoice module on and the invoice list registered, as the desktop has them.
struct PagesInstalled {
    PagesInstalled()
    {
        if (TSysConfiguration *sys = KLSysConfiguration())
            sys->ModuleActiveInvoice = true;
        KLInstallClientPageInvoices();
    }
    ScopedKLClientPageTrees saved;
};

// The dialog on "Rechnungen" until its list has read; the invoices listed.
int openOnInvoices()
{
    TfrmClientEdit form(nullptr);
    if (!form.LoadClient(clientKey(0)))
        return -1;
    form.SetRequestedPage(klcpInvoices);
    form.show();
    QElapsedTimer clock;
    clock.start();
    while (form.PageReadCount(klcpInvoices) == 0 && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    int listed = 0;
    if (auto *tree = qobject_cast<TqvKLTreeInvoices *>(form.PageList(klcpInvoices)))
        for (int n = 0; n < kOfTheClient; n += 997)
            listed += tree->FindByNr(invoiceKey(n)) ? 1 : 0;
    form.close();
    return listed == (kOfTheClient + 996) / 997 ? kOfTheClient : listed;
}

void BM_Baseline_InvoicesOfOneClientQSqlQuery(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db))
        return;
    bench::BenchMainOverride main(g_db.params, QStringLiteral("adcClientPages"));
    bench::BenchSignedIn signedin({.worktime = false});
    bench::BenchBareDb bare(QStringLiteral("clientPagesBare"), g_db.file);
    TqvKLTreeInvoices tree;
    tree.Initialize(0);
    tree.View.MasterClient_Nr = clientKey(0);
    const TKLInvoicesStatement statement = tree.Statement();
    g_bareSeconds = bench::BenchTimeRuns(state, kOfTheClient, [&](QString &error) {
        return bench::BenchBareSelectIntoRows(bare.db, statement.sql, statement.params, error);
    });
}
BENCHMARK(BM_Baseline_InvoicesOfOneClientQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ClientDialogOnRechnungenWith5000Invoices(benchmark::State &state)
{
    setUp();
    if (!bench::BenchDbReady(state, g_db))
        return;
    bench::BenchMainOverride main(g_db.params, QStringLiteral("adcClientPages"));
    bench::BenchSignedIn signedin({.worktime = false});
    const PagesInstalled pages;
    int listed = 0;
    const double seconds = bench::BenchTimeListReads(state, kOfTheClient, [&] { listed = openOnInvoices(); },
                                                     [&] { return listed; }, "invoice");
    bench::BenchSetXBare(state, seconds, g_bareSeconds);
}
BENCHMARK(BM_ClientDialogOnRechnungenWith5000Invoices)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace clientdialogpages_bench
