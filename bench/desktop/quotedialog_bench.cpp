// The quote dialog opened on a quote of 500 items (SQLite): the dialog built,
// the quote read, its items read into the list with their sums and the
// window shown, against a bare QSqlQuery fetch of the same 500 item rows in
// the same run ("x_bare": the opening as a multiple of the fetch).
#include "quotedialog.h"

#include "../benchsupport.h"
#include "kl_benchapp.h"
#include "kl_benchmain.h"

#include "quoteitemstree.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own (the unity build compiles the benchmarks in batches).
namespace quotedialog_bench {

using namespace kl;

// The fill inserts this many rows, and both benchmarks hand the same number to BenchTimeListReads
// next to the count they read, so the data and the expectation change together.
constexpr int kItems = 500;
const QDateTime kNow(QDate(2026, 6, 10), QTime(12, 0));
const QString kClient = QStringLiteral("{5E000000-0000-4000-8000-000000000001}");
const QString kContact = bench::BenchNumberedKey(u'5', 2);
const QString kQuote = bench::BenchNumberedKey(u'6', 1);

// Shared by both benchmarks: each calls setUpQuoteDb on it and then asks BenchDbReady before it
// touches the data.
bench::BenchFileDb g_db;
std::unique_ptr<QTemporaryDir> g_dir;
// Mean to compare with, written by the bare fetch and read by the dialog benchmark. It stays 0
// when the fetch has not run before, for example when a filter leaves it out.
double g_fetchSeconds = 0;

// Inserts parents before children: client, contact, quote, then its items. Every step is chained
// through ok, so after the first failure no later statement is prepared or executed, and the false
// result goes back to BenchFillSqlite.
bool fillQuote(QString &failure)
{
    return bench::BenchFillSqlite(g_db.file, QStringLiteral("quoteFill"), failure, [](QSqlQuery &q) {
        bool ok = bench::BenchInsertClientAndProjects(q, kClient, {});
        ok = ok && q.prepare(QStringLiteral("insert into contacts (contact_nr, client_nr, name, contacttype, "
                                            "imported, active) values (?, ?, 'Kunde', 1, 0, 1)"));
        q.addBindValue(kContact);
        q.addBindValue(kClient);
        ok = ok && q.exec();
        ok = ok && q.prepare(QStringLiteral(
                       "insert into quotes (quote_nr, quotenumber, quotename, client_nr, contact_nr, project_nr, "
                       "state, istemplate, isreadonly, hasvat, discountpercentage, currency_lcid, quotedate, "
                       "lastchange) values (?, 'A-500', 'Großes Angebot', ?, ?, "
                       "'{11111111-1111-1111-1111-111111111111}', 0, 0, 0, 1, 5, 1031, '2026-06-01 00:00:00', "
                       "'2026-06-01 08:00:00')"));
        q.addBindValue(kQuote);
        q.addBindValue(kClient);
        q.addBindValue(kContact);
        ok = ok && q.exec();
        ok = ok && q.prepare(QStringLiteral(
                       "insert into quoteitems (quoteitem_nr, quote_nr, itemtype, orderpos, itemtext, quantity, "
                       "price, total, vat, vatpercentage, discountpercentage, discountprice, itemunit_nr, "
                       "itemcategory_nr, catalogitem_nr, lastchange) values (?, ?, 0, ?, ?, ?, ?, ?, ?, 19, 0, 0, "
                       "'{8D949B17-80BF-4C1D-93CC-628B13D9A76F}', '{11111111-1111-1111-1111-111111111111}', "
                       "'{11111111-1111-1111-1111-111111111111}', '2026-06-01 08:00:00')"));
        // The statement is prepared once and executed per row; the values are bound by position,
        // so their order must follow the question marks of the insert.
        for (int n = 1; ok && n <= kItems; ++n) {
            // Quantities run from 1 to 7 and prices from 10 to 99. Row 500 gets 1 + 3 = 4 pieces
            // at 10 + 50 = 60, so its total is 240 and its VAT 45.60. The 0.19 below has to match
            // the 19 written as vatpercentage in the insert.
            const double quantity = 1 + n % 7;
            const double price = 10 + n % 90;
            q.addBindValue(bench::BenchNumberedKey(u'9', n));
            q.addBindValue(kQuote);
            q.addBindValue(n);
            q.addBindValue(QStringLiteral("Posten %1 mit etwas längerem Text").arg(n));
            q.addBindValue(quantity);
            q.addBindValue(price);
            q.addBindValue(quantity * price);
            q.addBindValue(quantity * price * 0.19);
            ok = q.exec();
        }
        return ok;
    });
}

void setUpQuoteDb()
{
    bench::BenchSetUpSqliteFileDb(g_db, g_dir, QStringLiteral("quotedialog.sqlite"), QStringLiteral("adcQuoteBench"), 1,
                                  kNow, [](QString &failure) { return fillQuote(failure); });
}

void BM_Baseline_FetchQuoteItemsBare(benchmark::State &state)
{
    setUpQuoteDb();
    if (!bench::BenchDbReady(state, g_db))
        return;
    bench::BenchMainOverride main(g_db.params, QStringLiteral("adcQuoteBench"));
    QSqlDatabase db = main.connection()->Database();
    int rows = 0;
    g_fetchSeconds = bench::BenchTimeListReads(
        state, kItems,
        [&] {
            // Reset in each run, so a failed query reports 0 rows and not the count of the run
            // before. Preparing the statement belongs to the run too, while no column value is
            // asked for in the loop.
            rows = 0;
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select * from quoteitems where quote_nr = ? and storniert is null order by orderpos"));
            q.addBindValue(kQuote);
            q.exec();
            while (q.next())
                ++rows;
        },
        [&] { return rows; }, "item");
}
// Benchmarks run in the order of their registration by default, so this one stands before the
// dialog's and leaves its time in g_fetchSeconds.
BENCHMARK(BM_Baseline_FetchQuoteItemsBare)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OpenQuoteDialogWith500Items(benchmark::State &state)
{
    setUpQuoteDb();
    if (!bench::BenchDbReady(state, g_db))
        return;
    bench::BenchMainOverride main(g_db.params, QStringLiteral("adcQuoteBench"));
    bench::BenchSignedIn signedin({.worktime = false});
    int rows = 0;
    const double seconds = bench::BenchTimeListReads(
        state, kItems,
        [&] {
            // A fresh copy for each run, so every opening starts from the same key whatever the
            // call does with its argument.
            QString key = kQuote;
            // The dialog is owned by the run: it is built here and destroyed when the lambda ends,
            // so no run finds a dialog left over from the one before.
            std::unique_ptr<TfrmQuoteEdit> form(KLCreateQuoteEdit(nullptr, key));
            if (!form)
                return;
            form->show();
            // show() leaves events pending; handling them here makes the first layout and painting
            // part of the opening.
            QCoreApplication::processEvents();
            // Has to be read while the form still exists, since the list goes with it.
            rows = form->vtvQuoteItems->Count();
        },
        [&] { return rows; }, "item");
    bench::BenchSetXBare(state, seconds, g_fetchSeconds);
}
BENCHMARK(BM_OpenQuoteDialogWith500Items)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace quotedialog_bench
