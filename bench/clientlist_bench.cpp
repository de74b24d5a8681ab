// The client list: its statement over 100,000 clients read into the list's
// records (rows read, then a record per row as the tree hangs them) against
// a bare QSqlQuery loop over the same SELECT into a vector, on the same
// connection in the same run ("ratio"; the goal is at most 2); and the name
// search (client name, reference and the contacts' name line) over 50,000
// clients with 100,000 contacts ("search_ms"; the goal is at most 1,000 ms).
// On SQLite (WAL journal, synchronous FULL) and, when the test servers'
// environment names it, PostgreSQL.
#include "benchsupport.h"

#include "clientsnodes.h"
#include "clientsquery.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace clientlist_bench {

using namespace kl;

constexpr int kListClients = 100000;
constexpr int kSearchClients = 50000;
constexpr int kContactsPerClient = 2;

QString clientKey(int n) { return bench::BenchNumberedKey(u'4', n); }
QString contactKey(int n) { return bench::BenchNumberedKey(u'5', n); }

std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_listSqlite, g_listPg, g_searchSqlite, g_searchPg;

// The schema and `clients` clients named "Kunde n" with numbers, comments
// and user fields, with `contactsPerClient` contacts each.
bool build(TKLADConnection *main, int clients, int contactsPerClient, QString &failure)
{
    if (!bench::BenchApplySchema(main, failure))
        return false;
    main->StartTransaction();
    try {
        bench::BenchInsertRows(main,
                   QStringLiteral("insert into clients (client_nr, clientname, clientid, info, active, currency_lcid, "
                                  "securitylevel, relationstate, userdefined1, date_created) values "),
                   clients, [](int n) {
                       return QStringLiteral("('%1', 'Kunde %2 GmbH', %3, 'Kommentar %3', 1, 1031, %4, %5, 'Feld "
                                             "%6', {dt 2025-06-02})")
                           .arg(clientKey(n + 1), QString::number(n, 36).toUpper())
                           .arg(n + 1)
                           .arg(n % 3)
                           .arg(n % 7)
                           .arg(n % 50);
                   });
        if (contactsPerClient > 0)
            bench::BenchInsertRows(main,
                       QStringLiteral("insert into contacts (contact_nr, client_nr, name, firstname, clientnameaddress, "
                                      "salutation, imported, active) values "),
                       clients * contactsPerClient, [&](int n) {
                           const int client = n / contactsPerClient + 1;
                           return QStringLiteral("('%1', '%2', 'Name %3', 'Vorname', 'Kunde %4 GmbH', 1, 0, 1)")
                               .arg(contactKey(n + 1), clientKey(client), QString::number(n))
                               .arg(QString::number(client - 1, 36).toUpper());
                       });
        main->Commit();
        bench::BenchAnalyze(main, QStringLiteral("clients"));
        bench::BenchAnalyze(main, QStringLiteral("contacts"));
    } catch (const std::exception &e) {
        if (main->InTransaction())
            main->Rollback();
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool buildList(TKLADConnection *main, QString &failure) { return build(main, kListClients, 0, failure); }
bool buildSearch(TKLADConnection *main, QString &failure)
{
    return build(main, kSearchClients, kContactsPerClient, failure);
}

QString sqliteFile(const char *name)
{
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>();
    return g_dir->filePath(QString::fromLatin1(name));
}

void setUpListSqlite() { bench::BenchSetUpSqliteOnce(g_listSqlite, sqliteFile("clientlist.sqlite"), buildList); }
void setUpListPg() { bench::BenchSetUpPgOnce(g_listPg, QStringLiteral("clientlistbench"), buildList); }
void setUpSearchSqlite()
{
    bench::BenchSetUpSqliteOnce(g_searchSqlite, sqliteFile("clientsearch.sqlite"), buildSearch);
}
void setUpSearchPg() { bench::BenchSetUpPgOnce(g_searchPg, QStringLiteral("clientsearchbench"), buildSearch); }

// A user of level 2 who sees every client.
TKLClientsSession session()
{
    TKLClientsSession s = KLCurrentClientsSession();
    s.builtInUser = false;
    s.securityLevel = 2;
    s.visibleAll = true;
    s.useProjectAssignments = false;
    return s;
}

// The list's read: the statement opened, its rows read, a record made of each.
int listRead(const TKLClientsFilter &filter, const TKLClientsSession &s, QString &failure)
{
    try {
        const TKLClientsStatement st = KLBuildClientsSQL(filter, s);
        const auto q = KLDBOpenSQLForward(st.sql, st.params, false, KLDBMainConnection());
        const std::vector<TKLClientRow> rows = KLReadClientRows(*q);
        const std::vector<TKLClientNodeStep> steps =
            KLClientNodeSteps(rows, filter, KLClientsEffectiveGroupBy(filter.GroupBy, s), TKLClientNodeContext());
        benchmark::DoNotOptimize(steps.data());
        return int(steps.size());
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return -1;
    }
}

// The floor: the same SELECT through a bare QSqlQuery on the same connection.
int bareRead(const TKLClientsStatement &st, QString &failure)
{
    const int rows = bench::BenchBareSelectIntoRows(KLDBMainConnection()->Database(), st.sql, st.params, failure);
    return failure.isEmpty() ? rows : -1;
}

bool expect(int rows, int expected, QString &failure)
{
    if (rows == expected)
        return true;
    if (failure.isEmpty())
        failure = QStringLiteral("read %1 rows instead of %2").arg(rows).arg(expected);
    return false;
}

void readAll(benchmark::State &state, bench::BenchDb &db, void (*setUp)())
{
    setUp();
    if (!bench::BenchOpenReady(state, db))
        return;
    const TKLClientsSession s = session();
    TKLClientsFilter filter;
    filter.VisibleColumns = {klclClientId, klclClientname, klclComment, klclSecuritylevel, klclDateCreated,
                             klclUserDefined1};
    const TKLClientsStatement st = KLBuildClientsSQL(filter, s);
    bench::BenchAgainstFloor(
        state, "list", "client", kListClients,
        [&](QString &failure) { return expect(listRead(filter, s, failure), kListClients, failure); },
        [&](QString &failure) { return expect(bareRead(st, failure), kListClients, failure); });
}

void BM_ClientListRead100000_SQLite(benchmark::State &state) { readAll(state, g_listSqlite, setUpListSqlite); }
BENCHMARK(BM_ClientListRead100000_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ClientListRead100000_PostgreSQL(benchmark::State &state) { readAll(state, g_listPg, setUpListPg); }
BENCHMARK(BM_ClientListRead100000_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A name that one client carries (client 3,640 by its number in base 36) and its
// contacts name too; the list reads exactly that client.
void nameSearch(benchmark::State &state, bench::BenchDb &db, void (*setUp)())
{
    setUp();
    if (!bench::BenchOpenReady(state, db))
        return;
    const TKLClientsSession s = session();
    TKLClientsFilter filter;
    filter.FilterText = QStringLiteral("kunde %1 gmbh").arg(QString::number(3639, 36));
    double ms = 0;
    QString failure;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int rows = listRead(filter, s, failure);
        ms += bench::BenchElapsedMs(start);
        if (!expect(rows, 1, failure)) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
    }
    if (state.iterations() > 0)
        state.counters["search_ms"] = ms / double(state.iterations());
}

void BM_ClientNameSearch50000Clients100000Contacts_SQLite(benchmark::State &state)
{
    nameSearch(state, g_searchSqlite, setUpSearchSqlite);
}
BENCHMARK(BM_ClientNameSearch50000Clients100000Contacts_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ClientNameSearch50000Clients100000Contacts_PostgreSQL(benchmark::State &state)
{
    nameSearch(state, g_searchPg, setUpSearchPg);
}
BENCHMARK(BM_ClientNameSearch50000Clients100000Contacts_PostgreSQL)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace clientlist_bench
