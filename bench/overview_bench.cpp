// The overview page of one client: every section built, 13 queries and the
// lookups of its rows, over 300 clients with their contacts, projects,
// calls, notes, tasks, quotes and invoices, on SQLite (WAL journal,
// synchronous FULL) and, when the test servers' environment names it,
// PostgreSQL. Reported per build (the page is built again after every click
// on one of its links); no floor to compare with.
#include "benchsupport.h"

#include "klcurrentuser.h"
#include "overviewbuild.h"
#include "rights.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

namespace overview_bench {

using namespace kl;

// The tables filled from rows get 300 * 12 = 3,600 rows each, quotes and invoices 1,200 each, so
// the page of one client is picked out of many rows that are not its own.
constexpr int kClients = 300;
constexpr int kPerClient = 12; // projects, calls, notes, tasks; quotes and invoices a third of it

// Keys are computed from a row number, never read back, so a row can name another table's row
// before that one is inserted: a client names its main contact this way. Each table has its own
// prefix, 1 to 3 here and 4 to 8 through rowKey.
QString clientKey(int n) { return bench::BenchNumberedKey(u'1', n); }
QString contactKey(int n) { return bench::BenchNumberedKey(u'2', n); }
QString projectKey(int n) { return bench::BenchNumberedKey(u'3', n); }
QString rowKey(char16_t prefix, int n) { return bench::BenchNumberedKey(prefix, n); }
// Written wherever a row refers to nothing, such as the project of every second note.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");

// QTemporaryDir deletes its folder when destroyed, so it is kept at namespace scope to outlive the
// benchmark that fills the database.
std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_sqlite, g_pg;

// Creates the schema, then all rows in one go; both set-up functions hand it over as a callback,
// so SQLite and PostgreSQL hold the same data. Row n of projects, calls, notes and tasks belongs
// to client n / kPerClient, and the statements below must keep to that.
bool build(TKLADConnection *main, QString &failure)
{
    if (!bench::BenchApplySchema(main, failure))
        return false;
    const int rows = kClients * kPerClient;
    const bool filled = bench::BenchFillInTransaction(main, failure, [&] {
        KLDBExecSQLParams(QStringLiteral("insert into users (user_nr, firstname, lastname, active) values (?, "
                                         "'Vorname', 'Nachname', 1)"),
                          {bench::BenchUserKey(1)}, main);
        const QString user = bench::BenchUserKey(1);
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into clients (client_nr, clientname, clientid, active, "
                                              "currency_lcid, securitylevel, maincontact_nr, relationstate, "
                                              "relationcomment, userdefined1) values "),
                               kClients, [](int n) {
                                   // One arg() call replaces every occurrence of its placeholder,
                                   // so n + 1 fills both the name and the clientid: n = 150 gives
                                   // 'Kunde 151' and 151.
                                   return QStringLiteral("('%1', 'Kunde %2', %2, 1, 1031, 0, '%3', 2, 'gut', 'Nord')")
                                       .arg(clientKey(n))
                                       .arg(n + 1)
                                       .arg(contactKey(n));
                               });
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into contacts (contact_nr, client_nr, name, firstname, "
                                              "contacttype, address1, zip, city, phone1, email1, imported, active) "
                                              "values "),
                               kClients, [](int n) {
                                   return QStringLiteral("('%1', '%2', 'Name %3', 'Vorname', 4, 'Weg %3', '80331', "
                                                         "'München', '089 %3', 'k%3@example.org', 0, 1)")
                                       .arg(contactKey(n), clientKey(n))
                                       .arg(n);
                               });
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into projects (project_nr, parent_project_nr, client_nr, "
                                              "projectname, projecttype_nr, user_nr, secondincharge_nr, state, "
                                              "priority, minutesestimated, minutesneeded, lastchange) values "),
                               rows, [&](int n) {
                                   // The first project of each dozen is the main project and its
                                   // own parent; the others hang below it. For n = 1805 this is
                                   // 1805 - 5 = 1800, still a project of client 150. Inside this
                                   // lambda the name hides the connection called main.
                                   const int main = n - n % kPerClient;
                                   // %5 occurs twice, leaving both the project type and the second
                                   // in charge at kNone. Minutes needed run from 0 to 699 against
                                   // 600 estimated, so some projects exceed their estimate. The
                                   // hour is 10 to 19, which keeps it at two digits without
                                   // padding.
                                   return QStringLiteral("('%1', '%2', '%3', 'Projekt %4', '%5', '%6', '%5', 0, 3, "
                                                         "600, %7, {ts 2026-03-01 %8:00:00})")
                                       .arg(projectKey(n), projectKey(main), clientKey(n / kPerClient))
                                       .arg(n)
                                       .arg(kNone, user)
                                       .arg(n % 700)
                                       .arg(10 + n % 10);
                               });
        // Row n goes to project n, not to some project of the client: both divide to the same
        // client, so a call's or note's client_nr agrees with its project's. Row 1805 gets project
        // 1805, and both lead to client 150.
        const auto perClient = [](int n) { return projectKey(n); };
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into ctilog (ctilog_nr, phonenumber, fromtime, tilltime, "
                                              "duration, client_nr, contact_nr, project_nr, calltype, creator_nr, "
                                              "lastchange) values "),
                               rows, [&](int n) {
                                   return QStringLiteral("('%1', '089 1', {ts 2026-03-02 09:00:00}, {ts 2026-03-02 "
                                                         "09:05:00}, 5, '%2', '%3', '%4', %5, '%6', {ts 2026-03-02 "
                                                         "%7:00:00})")
                                       .arg(rowKey(u'4', n), clientKey(n / kPerClient),
                                            contactKey(n / kPerClient), perClient(n))
                                       .arg(n % 2)
                                       .arg(user)
                                       .arg(10 + n % 10);
                               });
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into notes (note_nr, client_nr, project_nr, todo_nr, "
                                              "creator_nr, notecategory_nr, subject, contactname, lastchange) "
                                              "values "),
                               rows, [&](int n) {
                                   // Notes with an odd n carry a project, those with an even n
                                   // only their client, so both kinds occur for each client.
                                   return QStringLiteral("('%1', '%2', '%3', '%4', '%5', '%4', 'Notiz %6', 'Name', "
                                                         "{ts 2026-03-03 %7:00:00})")
                                       .arg(rowKey(u'5', n), clientKey(n / kPerClient),
                                            n % 2 ? perClient(n) : kNone, kNone, user)
                                       .arg(n)
                                       .arg(10 + n % 10);
                               });
        bench::BenchInsertRows(main,
                               QStringLiteral("insert into todo (todo_nr, project_nr, user_nr, text, taskstate, "
                                              "minutesestimated, minutesneeded, lastchange) values "),
                               rows, [&](int n) {
                                   // The insert sets no client column: a task leads to its client
                                   // only through its project.
                                   return QStringLiteral("('%1', '%2', '%3', 'Aufgabe %4', 0, 60, 30, {ts 2026-03-04 "
                                                         "%5:00:00})")
                                       .arg(rowKey(u'6', n), perClient(n), user)
                                       .arg(n)
                                       .arg(10 + n % 10);
                               });
        // Both tables have the same shape apart from the names of their key and number columns, so
        // one statement serves them, with a key prefix for each.
        for (const auto &[table, prefix] : {std::pair{QStringLiteral("quotes"), u'7'},
                                            std::pair{QStringLiteral("invoices"), u'8'}}) {
            const bool quotes = table == QStringLiteral("quotes");
            bench::BenchInsertRows(main,
                                   QStringLiteral("insert into %1 (%2, %3, client_nr, project_nr, creator_nr, total, "
                                                  "lastchange) values ")
                                       .arg(table, quotes ? QStringLiteral("quote_nr") : QStringLiteral("invoice_nr"),
                                            quotes ? QStringLiteral("quotenumber") : QStringLiteral("invoicenumber")),
                                   rows / 3, [&, prefix](int n) {
                                       // Every third project gets one quote and one invoice, four
                                       // of each per client. The client is worked out from 3 * n,
                                       // multiplied before the division, to match the project: n =
                                       // 607 gives project 1821 and client 151, while 3 * (607 /
                                       // 12) would give 150.
                                       return QStringLiteral("('%1', 'N-%2', '%3', '%4', '%5', 100.5, {ts 2026-03-05 "
                                                             "%6:00:00})")
                                           .arg(rowKey(prefix, n))
                                           .arg(n)
                                           .arg(clientKey(3 * n / kPerClient), perClient(3 * n), user)
                                           .arg(10 + n % 10);
                                   });
        }
    });
    // Refreshes the planner's statistics once the rows are in, so that the queries are planned for
    // the filled tables.
    if (filled)
        for (const char *t : {"projects", "ctilog", "notes", "todo", "quotes", "invoices", "clients", "contacts"})
            bench::BenchAnalyze(main, QString::fromLatin1(t));
    return filled;
}

void setUpSqlite()
{
    bench::BenchSetUpSqliteOnce(g_sqlite, bench::BenchTemporaryFile(g_dir, "overview.sqlite"), build);
}
void setUpPg() { bench::BenchSetUpPgOnce(g_pg, QStringLiteral("overviewbench"), build); }

// Body of both benchmarks. Set-up, sign-in and configuration come before the loop, so only the
// page builds are timed.
void buildPage(benchmark::State &state, bench::BenchDb &db, void (*setUp)())
{
    setUp();
    if (!bench::BenchOpenReady(state, db))
        return;
    bench::BenchSignInAdministrator(bench::BenchUserKey(1), {});
    if (TSysConfiguration *sys = KLSysConfiguration())
        sys->ModuleActiveCTI = sys->ModuleActiveNotes = sys->ModuleActiveTodo = sys->ModuleActiveInvoice = true;
    const TKLConfigClientOverview config = KLOverviewAllSections(klvmAll);
    // Client 150 owns projects 1800 to 1811 and, in each of their tables, quotes and invoices 600
    // to 603.
    const QString client = clientKey(kClients / 2);
    qsizetype size = 0;
    for (auto _ : state) {
        try {
            const std::optional<QString> page = HtmlOverviewBuildPage(client, config);
            // A missing page counts as size 0, which the check after the loop turns into an error.
            // Only the last build's size is kept.
            size = page ? page->size() : 0;
        } catch (const std::exception &e) {
            // SkipWithError does not leave the loop by itself, hence the return.
            state.SkipWithError(e.what());
            return;
        }
    }
    // Keeps a page that came out nearly empty from being reported as a fast build.
    if (size < 10000)
        state.SkipWithError("the page lacks its sections");
    state.counters["page_chars"] = double(size);
}

void BM_ClientOverviewBuild_SQLite(benchmark::State &state) { buildPage(state, g_sqlite, setUpSqlite); }
// With a fixed iteration count the library makes no trial runs to find one.
BENCHMARK(BM_ClientOverviewBuild_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_ClientOverviewBuild_PostgreSQL(benchmark::State &state) { buildPage(state, g_pg, setUpPg); }
// Real time matters here: the server's work happens in another process and would not show in this
// one's CPU time.
BENCHMARK(BM_ClientOverviewBuild_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace overview_bench
