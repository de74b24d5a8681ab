// The connected-call path of the telephony among 100,000 contacts of 10,000
// clients: the monitoring filter, the caller's lookup, the call-log row and
// the action of a known number (the connect), then the end of the call (the
// row closed), against the bare lookup SELECT that FindContactByPhone runs,
// on the same main connection in the same run; on SQLite (WAL journal,
// synchronous FULL) and, when the test servers' environment names it,
// PostgreSQL. The caller is the last contact in the international form of its
// number; the counters give both per call in milliseconds and their ratio.
#include "benchphonecontacts.h"

#include "configuration.h"
#include "klfuncscti.h"
#include "phonelookup.h"
#include "textformat.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace telephony_connectedcall_bench {

using namespace kl;

constexpr int kContacts = bench::kPhoneContacts;
const QString kCountry = bench::kPhoneCountry;
const QString kArea = bench::kPhoneArea;

QString contactKey(int n) { return bench::BenchPhoneContactKey(n); }
QString phoneOf(int n) { return bench::BenchPhoneOf(n); }

std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_sqlite;
bench::BenchDb g_pg;

// The tables with the columns the path reads and writes.
bool buildDatabase(TKLADConnection *main, QString &failure)
{
    try {
        KLDBExecSQLDirect(QStringLiteral("create table clients (client_nr varchar(38) not null primary key, "
                                         "storniert timestamp, cti_incoming_active integer, cti_incoming_project_nr "
                                         "varchar(38), cti_outgoing_active integer, cti_outgoing_project_nr "
                                         "varchar(38))"),
                          main);
        KLDBExecSQLDirect(QStringLiteral("create table contacts (contact_nr varchar(38) not null primary key, "
                                         "client_nr varchar(38), phone1 varchar(50), phone2 varchar(50), mobile "
                                         "varchar(50), cti_phone varchar(160), cti_active integer, storniert "
                                         "timestamp)"),
                          main);
        KLDBExecSQLDirect(QStringLiteral("create table projects (project_nr varchar(38) not null primary key, "
                                         "client_nr varchar(38), storniert timestamp, cti_phonenumber "
                                         "varchar(80))"),
                          main);
        KLDBExecSQLDirect(QStringLiteral("create table ctilog (ctilog_nr varchar(38) not null primary key, "
                                         "phonenumber varchar(80), phonenumber_user varchar(80), fromtime "
                                         "timestamp, tilltime timestamp, duration integer, client_nr varchar(38), "
                                         "contact_nr varchar(38), project_nr varchar(38), calltype integer, "
                                         "date_created timestamp, creator_nr varchar(38), lastchange timestamp)"),
                          main);
        bench::BenchFillPhoneContacts(main, false);
        KLDBExecSQLDirect(QStringLiteral("update clients set cti_incoming_active = 0, cti_outgoing_active = 0"), main);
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
    bench::BenchSetUpSqliteOnce(g_sqlite, g_dir->filePath(QStringLiteral("telephony.sqlite")), buildDatabase);
}

void setUpPg() { bench::BenchSetUpPgOnce(g_pg, QStringLiteral("telephonybench"), buildDatabase); }

void connectedCallAgainstLookup(benchmark::State &state, bench::BenchDb &db, void (*setUp)())
{
    setUp();
    if (!bench::BenchOpenReady(state, db))
        return;
    TKLADConnection *main = KLDBMainConnection();
    KLConfigurationCreate();
    TConfiguration *settings = KLConfiguration();
    settings->CTI_Incoming_Active = true;
    settings->CTI_Incoming_ShowInfo = false;
    settings->CTI_Incoming_PlaySound = false;
    settings->CTI_Incoming_AskBeforeAction = false;
    settings->CTI_Incoming_ActionNumberFound = klctiaGotoClient;
    KLClearCTIState();

    const QString international =
        PhoneToInternational(NormalizePhoneNumber(phoneOf(kContacts), false), kCountry, kArea);
    const QString expected = contactKey(kContacts);
    TelephonyCall call;
    call.id = 1;
    call.direction = tcdIncoming;
    call.state = tcsConnected;
    call.remoteAddress = international;
    call.calledAddress = QStringLiteral("+498214711");
    const QList<TPhoneLookupStatement> lookup =
        PhoneLookupStatements(international, CTIOwnCountryCode(), CTIOwnAreaCode(), main->GetDatabasetype());
    if (lookup.isEmpty()) {
        state.SkipWithError("no lookup statement");
        return;
    }
    double pathMs = 0;
    double selectMs = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!CTICallIsMonitored(call)) {
            state.SkipWithError("the call is not monitored");
            return;
        }
        CTIConnectAction(call);
        const QString row = KLCTIState().callLogNr;
        CTICallEndHandling(call);
        pathMs += bench::BenchElapsedMs(start);
        start = std::chrono::steady_clock::now();
        auto q = KLDBOpenSQLParams(lookup.first().sql, lookup.first().values, false, main);
        const QString found = q->Eof() ? QString() : q->Fields(0).AsString();
        selectMs += bench::BenchElapsedMs(start);
        if (found != expected || row.isEmpty() || !KLCTIState().callLogNr.isEmpty()) {
            state.SkipWithError("the call was not logged for the contact");
            return;
        }
    }
    const auto logged = KLDBOpenSQLParams(QStringLiteral("select count(*) from ctilog where contact_nr = :ctbc and "
                                                         "tilltime is not null"),
                                          {{QStringLiteral("ctbc"), expected}}, false, main);
    if (logged->Fields(0).AsInteger() < int(state.iterations()))
        state.SkipWithError("not every call was logged and closed");
    const double runs = double(state.iterations());
    state.counters["path_ms"] = pathMs / runs;
    state.counters["lookup_select_ms"] = selectMs / runs;
    state.counters["ratio"] = selectMs > 0 ? pathMs / selectMs : 0;
    KLClearCTIState();
    KLConfigurationFree();
}

void BM_ConnectedCall_SQLite(benchmark::State &state) { connectedCallAgainstLookup(state, g_sqlite, setUpSqlite); }
BENCHMARK(BM_ConnectedCall_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_ConnectedCall_PostgreSQL(benchmark::State &state) { connectedCallAgainstLookup(state, g_pg, setUpPg); }
BENCHMARK(BM_ConnectedCall_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

} // namespace telephony_connectedcall_bench
