// The contact list: its statement over 100,000 contacts grouped by client,
// read into the list's records and groups, against a bare QSqlQuery loop over
// the same SELECT on the same connection in the same run ("ratio"; the goal is
// at most 2); the phone search over the same contacts against the same
// statement without the phone tests ("phone_ms", "name_ms", "extra_ms"); and
// the Excel export of 5,000 listed contacts on SQLite (their keys bound in IN
// lists of 500), which must write its workbook. On SQLite (WAL journal,
// synchronous FULL) and, when the test servers' environment names it,
// PostgreSQL.
#include "benchsupport.h"

#include "contactlistnodes.h"
#include "contactlistoutput.h"
#include "contactlistquery.h"
#include "kl_exportoptions.h"
#include "kl_funcsexport.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace contactlist_bench {

using namespace kl;

constexpr int kClients = 10000;
constexpr int kContacts = 100000;
constexpr int kExported = 5000;
const QString kCreator = QStringLiteral("{83B00000-0000-4000-8000-000000000001}");

QString clientKey(int n) { return bench::BenchNumberedKey(u'6', n); }
QString contactKey(int n) { return bench::BenchNumberedKey(u'7', n); }

std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_sqlite, g_pg;

// 10,000 clients with ten contacts each; contact n has the phone "0221 / n"
// and its dialling form in cti_phone; contacts 0 .. 4,999 are named "Export".
bool build(TKLADConnection *main, QString &failure)
{
    if (!bench::BenchApplySchema(main, failure))
        return false;
    main->StartTransaction();
    try {
        KLDBExecSQLDirect(QStringLiteral("insert into users (user_nr, shortcut, firstname, lastname, active) values "
                                         "('%1', 'BENCH', 'Bea', 'Bench', 1)")
                              .arg(kCreator),
                          main);
        bench::BenchInsertRows(main,
                   QStringLiteral("insert into clients (client_nr, clientname, clientid, active, currency_lcid, "
                                  "securitylevel) values "),
                   kClients, [](int n) {
                       return QStringLiteral("('%1', 'Kunde %2', %3, 1, 1031, 0)")
                           .arg(clientKey(n + 1), QString::number(n, 36).toUpper())
                           .arg(n + 1);
                   });
        bench::BenchInsertRows(main,
                   QStringLiteral("insert into contacts (contact_nr, client_nr, name, firstname, salutation, city, "
                                  "address1, zip, phone1, cti_phone, email1, creator_nr, imported, active) values "),
                   kContacts, [](int n) {
                       return QStringLiteral("('%1', '%2', '%3 %4', 'Vorname', 2, 'Köln', 'Hauptstr. %4', '50667', "
                                             "'0221 / %4', '|+49221%4|0221%4|', 'k%4@example.org', '%5', 0, 1)")
                           .arg(contactKey(n + 1), clientKey(n / 10 + 1),
                                n < kExported ? QStringLiteral("Export") : QStringLiteral("Name"), QString::number(n),
                                kCreator);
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

QString sqliteFile(const char *name)
{
    if (!g_dir)
        g_dir = std::make_unique<QTemporaryDir>();
    return g_dir->filePath(QString::fromLatin1(name));
}

void setUpSqlite() { bench::BenchSetUpSqliteOnce(g_sqlite, sqliteFile("contactlist.sqlite"), build); }
void setUpPg() { bench::BenchSetUpPgOnce(g_pg, QStringLiteral("contactlistbench"), build); }

TKLClientsSession session()
{
    TKLClientsSession s = KLCurrentClientsSession();
    s.builtInUser = false;
    s.securityLevel = 2;
    s.visibleAll = true;
    s.useProjectAssignments = false;
    s.countryCode = QStringLiteral("49");
    s.areaCode = QStringLiteral("221");
    return s;
}

// The list's read: the statement opened, the rows read into records, the groups built.
int listRead(const TKLContactListFilter &filter, const TKLClientsSession &s, QString &failure)
{
    try {
        const TKLContactListStatement st = KLBuildContactListSQL(filter, s);
        const auto q = KLDBOpenSQLForward(st.sql, st.params, false, KLDBMainConnection());
        q->First();
        const std::vector<TKLContactListBlock> blocks = KLContactListBlocks(KLReadContactListRows(*q), filter, {});
        int contacts = 0;
        for (const TKLContactListBlock &b : blocks)
            contacts += int(b.contacts.size());
        benchmark::DoNotOptimize(blocks.data());
        return contacts;
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return -1;
    }
}

bool expect(int rows, int expected, QString &failure)
{
    if (rows == expected)
        return true;
    if (failure.isEmpty())
        failure = QStringLiteral("read %1 rows instead of %2").arg(rows).arg(expected);
    return false;
}

void readGrouped(benchmark::State &state, bench::BenchDb &db, void (*setUp)())
{
    setUp();
    if (!bench::BenchOpenReady(state, db))
        return;
    const TKLClientsSession s = session();
    TKLContactListFilter filter;
    filter.GroupBy = klgbctClient;
    const TKLContactListStatement st = KLBuildContactListSQL(filter, s);
    bench::BenchAgainstFloor(
        state, "list", "contact", kContacts,
        [&](QString &failure) { return expect(listRead(filter, s, failure), kContacts, failure); },
        [&](QString &failure) {
            const int rows = bench::BenchBareSelectIntoRows(KLDBMainConnection()->Database(), st.sql, st.params,
                                                             failure);
            return expect(failure.isEmpty() ? rows : -1, kContacts, failure);
        });
}

void BM_ContactListReadGrouped100000_SQLite(benchmark::State &state) { readGrouped(state, g_sqlite, setUpSqlite); }
BENCHMARK(BM_ContactListReadGrouped100000_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ContactListReadGrouped100000_PostgreSQL(benchmark::State &state) { readGrouped(state, g_pg, setUpPg); }
BENCHMARK(BM_ContactListReadGrouped100000_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The phone search for one contact's number (its eight tests: three cleaned
// phone columns and five dialling forms in cti_phone) against the same
// statement with the one test of the name search finding the same contact:
// both scan every contact, so the difference is what the phone tests cost.
void phoneSearch(benchmark::State &state, bench::BenchDb &db, void (*setUp)())
{
    setUp();
    if (!bench::BenchOpenReady(state, db))
        return;
    const TKLClientsSession s = session();
    TKLContactListFilter phone;
    phone.FilterSearchField = klsfctPhone;
    phone.FilterText = QStringLiteral("022177777");
    TKLContactListFilter plain;
    plain.FilterText = QStringLiteral("Name 77777");
    double phoneMs = 0;
    double plainMs = 0;
    QString failure;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const int found = listRead(phone, s, failure);
        phoneMs += bench::BenchElapsedMs(start);
        start = std::chrono::steady_clock::now();
        const int all = listRead(plain, s, failure);
        plainMs += bench::BenchElapsedMs(start);
        if (!expect(found, 1, failure) || !expect(all, 1, failure)) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
    }
    if (state.iterations() > 0) {
        state.counters["phone_ms"] = phoneMs / double(state.iterations());
        state.counters["name_ms"] = plainMs / double(state.iterations());
        state.counters["extra_ms"] = (phoneMs - plainMs) / double(state.iterations());
    }
}

void BM_ContactListPhoneSearch100000_SQLite(benchmark::State &state) { phoneSearch(state, g_sqlite, setUpSqlite); }
BENCHMARK(BM_ContactListPhoneSearch100000_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ContactListPhoneSearch100000_PostgreSQL(benchmark::State &state) { phoneSearch(state, g_pg, setUpPg); }
BENCHMARK(BM_ContactListPhoneSearch100000_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The Excel export of the 5,000 contacts a search lists.
void BM_ContactListExport5000_SQLite(benchmark::State &state)
{
    setUpSqlite();
    if (!bench::BenchOpenReady(state, g_sqlite))
        return;
    TKLContactListFilter filter;
    filter.FilterText = QStringLiteral("Export");
    const TKLContactListStatement listed = KLBuildContactListSQL(filter, session());
    QTemporaryDir out;
    for (auto _ : state) {
        const QStringList keys = KLContactListKeysOfStatement(listed.sql, listed.params);
        const TKLContactListExportStatement st = KLContactListExportStatement(keys);
        TKLExportOptions options;
        KLContactListExcelOptions(options, QStringLiteral("{0B7E3C51-94D2-4A8F-B6E1-5C2D9A7F3E48}"), st.sql);
        options.exportpath = out.path() + u'/';
        const auto rows = KLDBOpenSQLParams(st.sql, st.params, false, KLDBMainConnection());
        QString file;
        const bool written = ExportDatasetWithOptions(nullptr, QStringLiteral("contacts"), options, file, true, rows.get());
        if (keys.size() != kExported || !written || QFileInfo(file).size() == 0) {
            state.SkipWithError(QStringLiteral("%1 keys, written %2").arg(keys.size()).arg(written).toStdString().c_str());
            break;
        }
        state.counters["keys"] = double(keys.size());
    }
}
BENCHMARK(BM_ContactListExport5000_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace contactlist_bench
