// The client import from a text file of 10,000 lines ("Name;Ort") into a
// table that already holds those 10,000 clients, each with one imported
// contact (every line matches by name: the client is changed, its contact
// cancelled and a new one written), against the same file into an empty
// table (every line adds a client and its contact). Each line is written in
// a transaction of its own either way. SQLite file (WAL) and, when the test
// servers' environment names it, PostgreSQL.
//
// The counters give the times per run and the ratio existing/empty (the goal
// is at most 3: the matching is a few hash look-ups per line, so the clients
// already there cost only their own writes).
#include "benchsupport.h"

#include "clientimport.h"
#include "clientimportshared.h"
#include "guidtext.h"
#include "klcurrentuser.h"
#include "klentity.h"
#include "kltransaction.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace clientimport_bench {

using namespace kl;

constexpr int kLines = 10000;

bench::BenchDb g_sqlite;
bench::BenchDb g_pg;
std::unique_ptr<QTemporaryDir> g_dir;

QString clientName(int n)
{
    return QStringLiteral("Kunde %1 GmbH").arg(n, 5, 10, QChar(u'0'));
}

TKLClientImportFile importFile()
{
    TKLClientImportFile file;
    file.read = true;
    file.lines << QStringLiteral("Name;Ort");
    for (int n = 1; n <= kLines; ++n)
        file.lines << QStringLiteral("%1;Ort %2").arg(clientName(n)).arg(n % 97);
    file.columns = {QStringLiteral("Name"), QStringLiteral("Ort")};
    return file;
}

TKLClientImportMapping mapping()
{
    TKLClientImportMapping m;
    m.column[klcifClientName] = 0;
    m.column[klcifCity] = 1;
    return m;
}

bool build(TKLADConnection *main, QString &failure)
{
    return bench::BenchApplySchema(main, failure);
}

// An empty client table, or the 10,000 clients with one imported contact each.
bool startWith(bool existing, QString &failure)
{
    try {
        TKLADConnection *main = KLDBMainConnection();
        TKLTransaction txn(*main);
        KLDBExecSQLDirect(QStringLiteral("delete from contacts"), main);
        KLDBExecSQLParams(QStringLiteral("delete from clients where client_nr <> ?"), {KLNoneKeyText()}, main);
        for (int n = 1; existing && n <= kLines; ++n) {
            const QString key = bench::BenchNumberedKey(u'C', n);
            KLDBExecSQLParams(QStringLiteral("insert into clients (client_nr, clientid, clientname, active) values "
                                             "(?, ?, ?, 1)"),
                              {key, n, clientName(n)}, main);
            KLDBExecSQLParams(QStringLiteral("insert into contacts (contact_nr, client_nr, name, city, imported, "
                                             "active) values (?, ?, ?, 'Alt', 1, 1)"),
                              {NewGuidString(), key, clientName(n)}, main);
        }
        txn.commit();
        bench::BenchAnalyze(main, QStringLiteral("clients"));
        bench::BenchAnalyze(main, QStringLiteral("contacts"));
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool runImport(bool existing, const TKLClientImportFile &file, QString &failure)
{
    const TKLClientImportResult r = KLImportClientsCsv(file, mapping(), {});
    const int expected = existing ? r.changed : r.added;
    if (r.ran && expected == kLines && r.failures.isEmpty())
        return true;
    failure = QStringLiteral("import: %1 new, %2 changed, %3 failed %4")
                  .arg(r.added)
                  .arg(r.changed)
                  .arg(r.failures.size())
                  .arg(r.failures.isEmpty() ? r.error : r.failures.first().text);
    return false;
}

void runBoth(benchmark::State &state, bench::BenchDb &db)
{
    if (!bench::BenchOpenReady(state, db))
        return;
    bench::BenchSignInAdministrator(bench::BenchUserKey(1),
                                    {{QString::fromUtf16(KLClientImportRightImport), 1},
                                     {QString::fromUtf16(KLClientImportRightCreate), 1},
                                     {QString::fromUtf16(KLClientImportRightEdit), 1}});
    const TKLClientImportFile file = importFile();
    double emptyMs = 0, existingMs = 0;
    QString failure;
    for (auto _ : state) {
        state.PauseTiming();
        bool ok = startWith(false, failure);
        auto start = std::chrono::steady_clock::now();
        ok = ok && runImport(false, file, failure);
        emptyMs += bench::BenchElapsedMs(start);
        ok = ok && startWith(true, failure);
        start = std::chrono::steady_clock::now();
        ok = ok && runImport(true, file, failure);
        existingMs += bench::BenchElapsedMs(start);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
    }
    const double runs = double(state.iterations());
    if (runs > 0 && emptyMs > 0) {
        state.counters["empty_ms"] = emptyMs / runs;
        state.counters["existing_ms"] = existingMs / runs;
        state.counters["existing_x_empty"] = existingMs / emptyMs;
    }
    state.SetItemsProcessed(state.iterations() * kLines * 2);
    KLClearCurrentUser();
}

void setUpSqlite()
{
    if (g_sqlite.ready || !g_sqlite.failure.isEmpty())
        return;
    bench::BenchInitializeProcess();
    g_dir = std::make_unique<QTemporaryDir>();
    QString params = bench::BenchSqliteParams(g_dir->filePath(QStringLiteral("clientimport.sqlite")));
    params.replace(QStringLiteral("Synchronous=Full"), QStringLiteral("Synchronous=Normal"));
    g_sqlite.params = params;
    try {
        TKLADConnection *main = bench::BenchOpenMain(params);
        std::atexit(bench::BenchCloseMain);
        g_sqlite.ready = bench::BenchUseWal(main, g_sqlite.failure) && build(main, g_sqlite.failure);
    } catch (const std::exception &e) {
        g_sqlite.failure = QString::fromUtf8(e.what());
    }
}

void BM_ClientCsvImport_SQLite(benchmark::State &state)
{
    setUpSqlite();
    runBoth(state, g_sqlite);
}
BENCHMARK(BM_ClientCsvImport_SQLite)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ClientCsvImport_PostgreSQL(benchmark::State &state)
{
    bench::BenchInitializeProcess();
    bench::BenchSetUpPgOnce(g_pg, QStringLiteral("clientimport"), &build);
    runBoth(state, g_pg);
}
BENCHMARK(BM_ClientCsvImport_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace clientimport_bench
