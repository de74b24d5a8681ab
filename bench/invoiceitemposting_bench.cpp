// Posting the 200 lines of an invoice (50 of them billing periods of one day
// each, 100 time entries a day, 5,000 entries tied) over 100,000 time
// entries, against as many plain INSERTs of invoice items in one transaction
// on the same connection ("ratio"; the goal is at most 10). Each run starts
// from an invoice without rows and untied entries. On SQLite, PostgreSQL and,
// when the test servers' environment names them, MariaDB and Firebird.
#include "benchsupport.h"

#include "invoiceitemposting.h"
#include "kl_notifier.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <deque>
#include <memory>

namespace invoiceitemposting_bench {

using namespace kl;

// These four sizes bind build, lines and postRun together, so they change together. The entries
// fill kEntries / kEntriesPerDay = 1,000 days, the kPeriods billing lines claim the first 50 of
// those days, and 50 * 100 gives the 5,000 tied entries. kLines has to stay a multiple of
// kPeriods: with 210 lines the step would still be 4, 53 lines would become periods, and the check
// in postRun would fail.
constexpr int kEntries = 100000;
constexpr int kEntriesPerDay = 100;
constexpr int kLines = 200;
constexpr int kPeriods = 50;

const QString kClient = QStringLiteral("{71000000-0000-4000-8000-000000000001}");
const QString kMain = QStringLiteral("{72000000-0000-4000-8000-000000000001}");
// The entries are booked on this project while the billing lines name kMain, its parent, so a line
// is tied only if posting reaches the entries through the parent project.
const QString kSub = QStringLiteral("{72000000-0000-4000-8000-000000000002}");
const QString kInvoice = QStringLiteral("{73000000-0000-4000-8000-000000000001}");
QString entryKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString lineKey(int n) { return bench::BenchNumberedKey(u'5', n); }
// Day n (from 0) of the entries: 1,000 days from 01.01.2024.
TDateTime day(int n) { return TDateTime(45292 + n); }

// Declared before the databases and therefore destroyed after them, since statics go in reverse
// order; the directory and the SQLite file in it disappear with this object.
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_sqlite, g_pg, g_mariadb, g_firebird;

bool build(TKLADConnection *main, QString &failure)
{
    if (!bench::BenchApplySchema(main, failure))
        return false;
    // One transaction holds all the test data, so a failure halfway leaves no partial rows behind.
    // Rows that others refer to come first: user and client, then projects, then the invoice and
    // the entries.
    main->StartTransaction();
    try {
        KLDBExecSQLParams(QStringLiteral("insert into users (user_nr, firstname, lastname) values (?, 'Vorname', "
                                         "'Nachname')"),
                          {bench::BenchUserKey(1)}, main);
        KLDBExecSQLValues(QStringLiteral("insert into clients (client_nr, clientname, clientid, active, currency_lcid, "
                                         "securitylevel) values (?, 'Kunde A', 1, 1, 1031, 0)"),
                          {kClient}, true, nullptr, main);
        // kMain comes first and is its own parent, so the parent row exists by the time kSub
        // refers to it.
        for (const QString &p : {kMain, kSub})
            KLDBExecSQLValues(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, "
                                             "projectname, state, accountmode, securitylevel) values (?, ?, ?, "
                                             "'Projekt', 0, 2, 0)"),
                              {p, kMain, kClient}, true, nullptr, main);
        KLDBExecSQLValues(QStringLiteral("insert into invoices (invoice_nr, invoicedate, invoicename, client_nr) "
                                         "values (?, {dt 2026-06-01}, 'R-1', ?)"),
                          {kInvoice, kClient}, true, nullptr, main);
        const QString user = bench::BenchUserKey(1);
        const auto rowOf = [&](int e) {
            // Entries of a day start one minute apart from 08:00 and last a minute each, so they
            // never overlap. For e = 250 this gives day 2, 08:50 to 08:51, under entryKey(251).
            // The same moment serves as itemdate, which thus carries a time of day.
            const QDateTime from = day(e / kEntriesPerDay).toQDateTime().addSecs(8 * 3600 + (e % kEntriesPerDay) * 60);
            return QVariantList{entryKey(e + 1), kSub, user, from, from.addSecs(60), from};
        };
        const QString insert = QStringLiteral("insert into times (times_nr, project_nr, user_nr, fromtime, tilltime, "
                                              "itemdate, minutesneeded, state) values (?, ?, ?, ?, ?, ?, 1, 0)");
        QList<QVariantList> rows;
        for (int e = 0; e < kEntries; ++e)
            rows << rowOf(e);
        // A false result is turned into an exception so that it takes the same way out as a
        // database error: rollback, message, false.
        if (!KLDBExecSQLRepeated(insert, rows, true, nullptr, main))
            throw Exception(QStringLiteral("the time entries could not be written"));
        main->Commit();
        bench::BenchAnalyze(main, QStringLiteral("times"));
    } catch (const std::exception &e) {
        // An error after the commit arrives here with no transaction open, and then there is
        // nothing to roll back.
        if (main->InTransaction())
            main->Rollback();
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void setUpSqlite()
{
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>();
    bench::BenchSetUpSqliteOnce(g_sqlite, g_dir->filePath(QStringLiteral("posting.sqlite")), build);
}
void setUpPg() { bench::BenchSetUpPgOnce(g_pg, QStringLiteral("postingbench"), build); }
#if KL_BENCH_TEST_SERVERS
void setUpMariaDb() { bench::BenchSetUpServerOnce(g_mariadb, test::TestServer::MariaDB, build); }
void setUpFirebird() { bench::BenchSetUpServerOnce(g_firebird, test::TestServer::Firebird, build); }
#endif

// No rows on the invoice and every entry open again.
bool reset(QString &failure)
{
    try {
        TKLADConnection *main = KLDBMainConnection();
        KLDBExecSQLParams(QStringLiteral("delete from invoiceitems where invoice_nr = ?"), {kInvoice}, main);
        // The condition limits the update to the entries the last posting tied, 5,000 at most in a
        // normal run, instead of rewriting all 100,000.
        KLDBExecSQLParams(QStringLiteral("update times set invoiceitem_nr = null, state = 0 "
                                         "where invoiceitem_nr is not null"),
                          {}, main);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// The 200 lines: every fourth a billing period of one day.
std::deque<TInvoiceItemRec> lines()
{
    std::deque<TInvoiceItemRec> out;
    for (int n = 0; n < kLines; ++n) {
        TInvoiceItemRec &r = out.emplace_back();
        r.invoiceitem_nr = lineKey(n + 1);
        r.invoice_nr = kInvoice;
        r.Nodetype = ntiiInvoiceItem;
        r.invoiceitemname = QStringLiteral("Posten %1").arg(n + 1);
        r.itemdate = day(0);
        r.quantity = 1;
        r.pricesingle.value = 1000000;
        r.total.value = 1000000;
        r.vatpercentage = 19;
        r.orderpos_intern = n + 1;
        // The step is 200 / 50 = 4, so n = 0, 4, ... 196 become periods for days 0, 1, ... 49. No
        // two lines claim the same day, and each finds entries of its own to tie.
        if (n % (kLines / kPeriods) == 0) {
            r.catalogitem_nr = QString::fromUtf16(KLCatalogItemBillingPeriodKey);
            r.client_nr = kClient;
            r.daterange_project_nr = kMain;
            r.daterange_from = r.daterange_till = day(n / (kLines / kPeriods));
            // Matches what build wrote: 100 entries of one minute each on the day.
            r.daterange_minutesneeded = kEntriesPerDay;
        }
    }
    return out;
}

bool postRun(QString &failure)
{
    // The records are made anew for each run, so nothing posting may change in them reaches the
    // next one. p.lines holds plain pointers into this deque, which therefore has to stay alive
    // and unchanged in size until the posting returns.
    std::deque<TInvoiceItemRec> recs = lines();
    TKLInvoiceItemsPosting p;
    p.invoice_nr = kInvoice;
    p.user_nr = bench::BenchUserKey(1);
    for (TInvoiceItemRec &r : recs)
        p.lines << &r;
    const TKLInvoiceItemsPostResult result = PostInvoiceItemLines(*KLDBMainConnection(), p);
    // Counts are checked as well as ok, so a run that skipped work cannot pass as a fast one. Here
    // tied counts lines, not entries: 50 is expected, not 5,000.
    if (!result.ok || result.written != kLines || result.tied != kPeriods) {
        failure = QStringLiteral("posting wrote %1 rows and tied %2 lines").arg(result.written).arg(result.tied);
        return false;
    }
    return true;
}

// Writes the same 200 keys to the same invoice as postRun, which is why reset has to clear the
// rows between the two. It ties no entries and fills only six columns.
bool floorRun(QString &failure)
{
    try {
        TKLADConnection *main = KLDBMainConnection();
        QList<QVariantList> rows;
        for (int n = 0; n < kLines; ++n)
            rows << QVariantList{lineKey(n + 1), kInvoice, QStringLiteral("Posten %1").arg(n + 1), n + 1};
        main->StartTransaction();
        KLDBExecSQLRepeatedParams(QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, itemtext, "
                                                 "orderpos, quantity, price) values (?, ?, ?, ?, 1, 100)"),
                                  rows, main);
        main->Commit();
    } catch (const std::exception &e) {
        // The connection is fetched again because main belongs to the try block. The error may
        // also have come before the transaction began, hence the test.
        if (KLDBMainConnection()->InTransaction())
            KLDBMainConnection()->Rollback();
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// Answers every question with its default (the marking question: yes).
class DefaultAnswers : public Notifier {
public:
    int notify(const TNotification &message) override { return message.defaultResult; }
};

// The order matters: reset, postRun and floorRun take no connection but use the main one, so the
// database must be built and opened before they run. If it could not be opened, nothing is
// measured.
void post(benchmark::State &state, bench::BenchDb &db, void (*setUp)())
{
    setUp();
    if (!bench::BenchOpenReady(state, db))
        return;
    // Needs a name and the scope of the whole function: it has to be in place during every run
    // below, or a question from the posting would not get its default answer.
    ScopedNotifier answers(std::make_shared<DefaultAnswers>());
    bench::BenchPreparedAgainstFloor(state, "post", "line", kLines, reset, postRun, floorRun);
}

void BM_InvoiceItemPosting200_SQLite(benchmark::State &state) { post(state, g_sqlite, setUpSqlite); }
// Wall-clock time is used because waiting for the disk or a database server does not show in this
// process's CPU time. The fixed count keeps the library from choosing its own number of
// iterations.
BENCHMARK(BM_InvoiceItemPosting200_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_InvoiceItemPosting200_PostgreSQL(benchmark::State &state) { post(state, g_pg, setUpPg); }
BENCHMARK(BM_InvoiceItemPosting200_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

#if KL_BENCH_TEST_SERVERS
// The server variants are compiled only with KL_BENCH_TEST_SERVERS, like their setup functions
// above.
void BM_InvoiceItemPosting200_MariaDB(benchmark::State &state) { post(state, g_mariadb, setUpMariaDb); }
BENCHMARK(BM_InvoiceItemPosting200_MariaDB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_InvoiceItemPosting200_Firebird(benchmark::State &state) { post(state, g_firebird, setUpFirebird); }
BENCHMARK(BM_InvoiceItemPosting200_Firebird)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
#endif

} // namespace invoiceitemposting_bench
