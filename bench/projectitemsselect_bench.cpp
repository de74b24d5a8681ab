// The choice of open project items for an invoice: its statement over
// 50,000 open items of one main project and its sub-project (and 5,000
// items already billed, which it leaves out) read into the dialog's node
// records, against a bare QSqlQuery loop over the same SELECT into a vector,
// on the same connection in the same run ("ratio"; the goal is at most 2).
// On SQLite (WAL journal, synchronous FULL) and, when the test servers'
// environment names it, PostgreSQL.
#include "benchsupport.h"

#include "projectitemsselect.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

namespace projectitemsselect_bench {

using namespace kl;

// Open and billed items share one run of numbers. A correct read gives exactly kOpen rows, which
// expect() checks after each read on both sides.
constexpr int kOpen = 50000;
constexpr int kBilled = 5000;

QString itemKey(int n) { return bench::BenchNumberedKey(u'6', n); }
const QString kUser = QStringLiteral("{70000000-0000-4000-8000-000000000001}");
const QString kClient = QStringLiteral("{71000000-0000-4000-8000-000000000001}");
const QString kMain = QStringLiteral("{72000000-0000-4000-8000-000000000001}");
const QString kSub = QStringLiteral("{72000000-0000-4000-8000-000000000002}");
const QString kHours = QStringLiteral("{194A12FC-A93C-4F52-B550-D778ED9C02C8}");
// Fills both the catalogue item and the category of every generated item.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// Created by the first sqliteFile() call and kept for the whole process, so the database file
// outlives each benchmark. It is declared before the two BenchDb objects and is therefore
// destroyed after them.
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_sqlite, g_pg;

// Handed to the set-up helpers as a callback. On an error it returns false with the reason in
// failure. The schema is applied before the transaction starts, so the rollback covers just the
// rows.
bool build(TKLADConnection *main, QString &failure)
{
    if (!bench::BenchApplySchema(main, failure))
        return false;
    main->StartTransaction();
    try {
        KLDBExecSQLDirect(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active, loginmode, "
                                     "accessmode, securitylevel) values ('%1', 'ANNA', 'Anna', 'Albers', 1, 0, 0, 2)")
                          .arg(kUser), main);
        KLDBExecSQLDirect(QStringLiteral("insert into clients (client_nr, clientname, clientid, active, currency_lcid, "
                                     "securitylevel) values ('%1', 'Kunde A', 1, 1, 1031, 0)")
                          .arg(kClient), main);
        // The main project is its own parent, and the sub-project points to it too: both rows get
        // kMain as parent_project_nr.
        for (const QString &p : {kMain, kSub})
            KLDBExecSQLDirect(QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, projectname, "
                                         "state, accountmode, securitylevel) values ('%1', '%2', '%3', 'Projekt', 0, "
                                         "2, 0)")
                              .arg(p, kMain, kClient), main);
        bench::BenchInsertRows(main,
                   QStringLiteral("insert into projectitems (projectitem_nr, project_nr, user_nr, catalogitem_nr, "
                                  "itemdate, projectitemname, comment, accountable, quantity, price_accountable, "
                                  "price_payable, itemunit_nr, itemcategory_nr, currency_lcid, "
                                  "daterange_minutesneeded) values "),
                   kOpen + kBilled, [](int n) {
                       // For n = 3 the item goes to the sub-project, is dated 2026-05-04 and has
                       // quantity 4. Every third item is in the sub-project, so a filter on kMain
                       // reaches 50,000 rows only if it brings in the sub-project as well. The day
                       // is padded to two digits for the date literal and stays within 1 to 28.
                       return QStringLiteral("('%1', '%2', '%3', '%4', {d 2026-05-%5}, 'Leistung %6', 'Notiz %6', 1, "
                                             "%7, 100, 50, '%8', '%4', 1031, 0)")
                           .arg(itemKey(n), n % 3 == 0 ? kSub : kMain, kUser, kNone)
                           .arg(1 + n % 28, 2, 10, QChar(u'0'))
                           .arg(n)
                           .arg(1 + n % 7)
                           .arg(kHours);
                   });
        // the last items are on invoice lines already
        bench::BenchInsertRows(main,
                   QStringLiteral("insert into invoiceitems (invoiceitem_nr, invoice_nr, projectitem_nr, itemtext, "
                                  "quantity, price, orderpos) values "),
                   kBilled, [](int n) {
                       // The key kOpen + n ties line n to an item behind the open ones: n = 10
                       // bills item 50010. A smaller offset would bill items that expect() counts
                       // as open.
                       return QStringLiteral("('%1', '%2', '%3', 'Posten', 1, 100, 1)")
                           .arg(bench::BenchNumberedKey(u'5', n), kClient, itemKey(kOpen + n));
                   });
        // The rows are committed before the statistics are gathered on the two tables that were
        // filled in bulk.
        main->Commit();
        bench::BenchAnalyze(main, QStringLiteral("projectitems"));
        bench::BenchAnalyze(main, QStringLiteral("invoiceitems"));
    } catch (const std::exception &e) {
        // An exception from BenchAnalyze comes after the commit, when there is no transaction left
        // to roll back.
        if (main->InTransaction())
            main->Rollback();
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// Makes the temporary directory on the first call and afterwards only joins the name to its path.
QString sqliteFile(const char *name)
{
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>();
    return g_dir->filePath(QString::fromLatin1(name));
}

void setUpSqlite() { bench::BenchSetUpSqliteOnce(g_sqlite, sqliteFile("projectitemsselect.sqlite"), build); }
void setUpPg() { bench::BenchSetUpPgOnce(g_pg, QStringLiteral("projectitemsselectbench"), build); }

// A user of level 2 who sees every item.
TKLProjectItemsSession session()
{
    // Starts from the current session and overrides what decides visibility, so the result does
    // not hang on who is logged in. Fields not set here keep the values of the current session.
    TKLProjectItemsSession s = KLCurrentProjectItemsSession();
    s.userNr = kUser;
    s.builtInUser = false;
    s.securityLevel = 2;
    s.singleUser = false;
    s.workgroupModeActive = false;
    s.rightAll = true;
    return s;
}

// Turns a wrong row count into a failure, so that a fast but incomplete read never passes as a
// good time. A text already in failure is kept, since it names the real cause; the count is
// reported only when there is none.
bool expect(int rows, QString &failure)
{
    if (rows == kOpen)
        return true;
    if (failure.isEmpty())
        failure = QStringLiteral("read %1 rows instead of %2").arg(rows).arg(kOpen);
    return false;
}

void readAll(benchmark::State &state, bench::BenchDb &db, void (*setUp)())
{
    // Set-up runs here, ahead of BenchOpenReady and the measured part. When the database is not
    // ready, nothing is measured.
    setUp();
    if (!bench::BenchOpenReady(state, db))
        return;
    TKLProjectItemsSelectFilter filter;
    filter.project_nr = kMain;
    filter.visibilitymode = klvmAll;
    // Built once for the bare loop, which gets finished text and parameters. The list side builds
    // its statement anew in each run, so that cost counts towards the list alone. Both use the
    // same filter and session, which keeps the SELECT the same.
    const TKLProjectItemsStatement st = KLBuildProjectItemsSelectSQL(filter, session());
    bench::BenchAgainstFloor(
        state, "list", "item", kOpen,
        [&](QString &failure) {
            try {
                const std::vector<TProjectItemRec> rows =
                    KLReadProjectItemsSelect(KLBuildProjectItemsSelectSQL(filter, session()), false,
                                             KLDBMainConnection());
                // Keeps the compiler from dropping the records as unused.
                benchmark::DoNotOptimize(rows.data());
                return expect(int(rows.size()), failure);
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
                return false;
            }
        },
        [&](QString &failure) {
            const int rows = bench::BenchBareSelectIntoRows(KLDBMainConnection()->Database(), st.sql, st.params, failure);
            // A failed read is passed on as -1, which can never equal kOpen, and expect() then
            // leaves the text of the query error untouched.
            return expect(failure.isEmpty() ? rows : -1, failure);
        });
}

void BM_ProjectItemsSelect50000_SQLite(benchmark::State &state) { readAll(state, g_sqlite, setUpSqlite); }
BENCHMARK(BM_ProjectItemsSelect50000_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ProjectItemsSelect50000_PostgreSQL(benchmark::State &state) { readAll(state, g_pg, setUpPg); }
// Wall clock time is used because the PostgreSQL server works in a process of its own, whose time
// the CPU time of this one would miss. The count is fixed at three iterations instead of being
// left to the library.
BENCHMARK(BM_ProjectItemsSelect50000_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace projectitemsselect_bench
