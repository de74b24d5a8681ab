// The phone lookup of a caller among 100,000 contacts of 10,000 clients:
// FindContactByPhone against the least the same answer costs, the same select
// with an equality on an indexed column that holds the normalized number, on
// the same main connection in the same run; on SQLite (WAL journal,
// synchronous FULL) and, when the test servers' environment names it,
// PostgreSQL. The number looked for is the international form of the last
// contact's number, which only the stored forms hold. The counters give both
// per lookup in milliseconds and their ratio.
#include "benchphonecontacts.h"

#include "contactcti.h"
#include "textformat.h"
#include "phonelookup.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace commerce_phonelookup_bench {

using namespace kl;

constexpr int kContacts = bench::kPhoneContacts;
const QString kCountry = bench::kPhoneCountry;
const QString kArea = bench::kPhoneArea;

QString contactKey(int n) { return bench::BenchPhoneContactKey(n); }
QString phoneOf(int n) { return bench::BenchPhoneOf(n); }

std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_sqlite;
bench::BenchDb g_pg;

// The two tables with the columns the lookup reads, plus the indexed
// normalized number of the floor.
bool buildDatabase(TKLADConnection *main, QString &failure)
{
    try {
        KLDBExecSQLDirect(QStringLiteral("create table clients (client_nr varchar(38) not null primary key, "
                                         "storniert timestamp)"),
                          main);
        KLDBExecSQLDirect(QStringLiteral("create table contacts (contact_nr varchar(38) not null primary key, "
                                         "client_nr varchar(38), phone1 varchar(50), phone2 varchar(50), mobile "
                                         "varchar(50), cti_phone varchar(160), cti_active integer, storniert "
                                         "timestamp, phone_norm varchar(50))"),
                          main);
        bench::BenchFillPhoneContacts(main, true);
        KLDBExecSQLDirect(QStringLiteral("create index ix_contacts_phone_norm on contacts (phone_norm)"), main);
    } catch (const std::exception &e) {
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
    bench::BenchSetUpSqliteOnce(g_sqlite, g_dir->filePath(QStringLiteral("phonelookup.sqlite")), buildDatabase);
}

void setUpPg() { bench::BenchSetUpPgOnce(g_pg, QStringLiteral("phonelookupbench"), buildDatabase); }

void lookupAgainstFloor(benchmark::State &state, bench::BenchDb &db, void (*setUp)())
{
    setUp();
    if (!bench::BenchOpenReady(state, db))
        return;
    TKLADConnection *main = KLDBMainConnection();
    const QString national = NormalizePhoneNumber(phoneOf(kContacts), false);
    const QString international = PhoneToInternational(national, kCountry, kArea);
    const QString expected = contactKey(kContacts);
    double lookupMs = 0;
    double floorMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const QString found = FindContactByPhone(international, kCountry, kArea, main);
        lookupMs += bench::BenchElapsedMs(start);
        start = std::chrono::steady_clock::now();
        auto q = KLDBOpenSQLParams(QStringLiteral("select contact_nr from contacts, clients where contacts.storniert "
                                                  "is null and clients.storniert is null and contacts.client_nr = "
                                                  "clients.client_nr and cti_active = 1 and phone_norm = :ctfloor"),
                                   {{QStringLiteral("ctfloor"), national}}, false, main);
        const QString floorFound = q->Eof() ? QString() : q->Fields(0).AsString();
        floorMs += bench::BenchElapsedMs(start);
        if (found != expected || floorFound != expected) {
            state.SkipWithError("the lookup did not find the contact");
            return;
        }
    }
    const double runs = double(state.iterations());
    state.counters["lookup_ms"] = lookupMs / runs;
    state.counters["indexed_ms"] = floorMs / runs;
    state.counters["ratio"] = floorMs > 0 ? lookupMs / floorMs : 0;
}

void BM_FindContactByPhone_SQLite(benchmark::State &state) { lookupAgainstFloor(state, g_sqlite, setUpSqlite); }
BENCHMARK(BM_FindContactByPhone_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_FindContactByPhone_PostgreSQL(benchmark::State &state) { lookupAgainstFloor(state, g_pg, setUpPg); }
BENCHMARK(BM_FindContactByPhone_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace commerce_phonelookup_bench
