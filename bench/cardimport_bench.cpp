// The stamp-card import of 5,000 lines, each with an employee of its own
// (5,000 active employees with personnel numbers 1 to 5,000), on an SQLite
// file (WAL) and, when the test servers' environment names it, on
// PostgreSQL. In the same run, from the same empty start:
//
// - "import": WTImportCards, one transaction with a savepoint per line;
// - "autocommit": the same writes (the card's INSERT, the employee's UPDATE)
//   one by one, each committed on its own;
// - "bare": a bare prepared INSERT of the 5,000 cards in one transaction;
// - "bare_same": the import's two writes per line (the card's INSERT, the
//   employee's UPDATE), both prepared once, in one transaction without
//   savepoints: what the import costs beyond its own statements.
//
// The counters give the times per run and the ratios import/bare (the goal is
// at most 2), import/bare_same and autocommit/import.
#include "benchsupport.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "klcurrentuser.h"
#include "kltransaction.h"
#include "rights.h"
#include "sqlmacros.h"
#include "wtcardimport.h"

#include <benchmark/benchmark.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace cardimport_bench {

using namespace kl;

constexpr int kLines = 5000;

const QString kCreateRight = QStringLiteral("{BB5C7B2D-9BB2-420F-8269-7644DB8450CA}");

bench::BenchDb g_sqlite;
bench::BenchDb g_pg;
std::unique_ptr<QTemporaryDir> g_dir;

QString cardNumber(int n)
{
    return QStringLiteral("CARD%1").arg(n, 5, 10, QChar(u'0'));
}

std::vector<TWTCardLine> cardLines()
{
    QStringList lines{QStringLiteral("ID;Nummer;Name;Persnr")};
    for (int n = 1; n <= kLines; ++n)
        lines << QStringLiteral("%1;%2;Karte %1;%1").arg(n).arg(cardNumber(n));
    return WTParseCardLines(lines);
}

bool build(TKLADConnection *main, QString &failure)
{
    try {
        if (!bench::BenchApplySchema(main, failure))
            return false;
        TKLTransaction txn(*main);
        for (int n = 1; n <= kLines; ++n)
            KLDBExecSQLParams(QStringLiteral("insert into users (user_nr, firstname, lastname, persnr, active) "
                                             "values (?, ?, ?, ?, 1)"),
                              {bench::BenchUserKey(n), QStringLiteral("Vorname %1").arg(n),
                               QStringLiteral("Nachname %1").arg(n), n},
                              main);
        txn.commit();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

void setUpSqlite()
{
    if (g_sqlite.ready || !g_sqlite.failure.isEmpty())
        return;
    bench::BenchInitializeProcess();
    g_dir = std::make_unique<QTemporaryDir>();
    QString params = bench::BenchSqliteParams(g_dir->filePath(QStringLiteral("cards.sqlite")));
    params.replace(QStringLiteral("Synchronous=Full"), QStringLiteral("Synchronous=Normal"));
    g_sqlite.params = params;
    try {
        TKLADConnection *main = bench::BenchOpenMain(params);
        // registered after Qt's connection registry exists, so it runs before that is torn down
        std::atexit(bench::BenchCloseMain);
        g_sqlite.ready = bench::BenchUseWal(main, g_sqlite.failure) && build(main, g_sqlite.failure);
    } catch (const std::exception &e) {
        g_sqlite.failure = QString::fromUtf8(e.what());
    }
}

void setUpPg()
{
    bench::BenchInitializeProcess();
    bench::BenchSetUpPgOnce(g_pg, QStringLiteral("cardimport"), &build);
}

// Every card gone and no employee with a number: the start of each run.
bool emptyCards(QString &failure)
{
    try {
        TKLADConnection *main = KLDBMainConnection();
        KLDBExecSQLDirect(QStringLiteral("delete from stampcards"), main);
        KLDBExecSQLDirect(QStringLiteral("update users set cardnumber = null"), main);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool runImport(const std::vector<TWTCardLine> &lines, QString &failure)
{
    const TWTCardImportResult r = WTImportCards(lines);
    if (r.ran && r.cardsCreated == kLines && r.employeesAssigned == kLines)
        return true;
    failure = QStringLiteral("import: %1 cards, %2 employees %3")
                  .arg(r.cardsCreated)
                  .arg(r.employeesAssigned)
                  .arg(r.error);
    return false;
}

// The import's writes, each statement committed on its own.
bool runAutocommit(const std::vector<TWTCardLine> &lines, QString &failure)
{
    try {
        TKLADConnection *main = KLDBMainConnection();
        for (const TWTCardLine &line : lines) {
            if (line.header)
                continue;
            KLDBExecSQLParams(QStringLiteral("insert into stampcards (stampcard_nr, cardnumber, stampcardname, cardid, "
                                             "active) values (?, ?, ?, ?, 1)"),
                              {NewGuidString(), line.cardnumber, line.cardname, line.cardid}, main);
            KLDBExecSQLParams(QStringLiteral("update users set cardnumber = ?, lastchange = :utcnow where user_nr = ?"),
                              {line.cardnumber, bench::BenchUserKey(line.persnr)}, main);
        }
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// A bare prepared INSERT of the cards in one transaction.
bool runBare(const std::vector<TWTCardLine> &lines, QString &failure)
{
    TKLADConnection *main = KLDBMainConnection();
    QSqlDatabase db = main->Database();
    if (!db.transaction()) {
        failure = db.lastError().text();
        return false;
    }
    QSqlQuery q(db);
    bool ok = q.prepare(QStringLiteral("insert into stampcards (stampcard_nr, cardnumber, stampcardname, cardid, active) "
                                       "values (?, ?, ?, ?, 1)"));
    for (const TWTCardLine &line : lines) {
        if (!ok)
            break;
        if (line.header)
            continue;
        q.addBindValue(NewGuidString());
        q.addBindValue(line.cardnumber);
        q.addBindValue(line.cardname);
        q.addBindValue(line.cardid);
        ok = q.exec();
    }
    if (!ok) {
        failure = q.lastError().text();
        db.rollback();
        return false;
    }
    q.finish();
    if (db.commit())
        return true;
    failure = QStringLiteral("bare: ") + db.lastError().text();
    return false;
}

// The import's writes, prepared once, in one transaction without savepoints.
bool runBareSameWrites(const std::vector<TWTCardLine> &lines, QString &failure)
{
    TKLADConnection *main = KLDBMainConnection();
    QSqlDatabase db = main->Database();
    if (!db.transaction()) {
        failure = QStringLiteral("bare_same: ") + db.lastError().text();
        return false;
    }
    QSqlQuery insert(db);
    QSqlQuery update(db);
    bool ok = insert.prepare(QStringLiteral("insert into stampcards (stampcard_nr, cardnumber, stampcardname, cardid, "
                                            "active) values (?, ?, ?, ?, 1)")) &&
              update.prepare(KLDBPrepareSQL(
                  QStringLiteral("update users set cardnumber = ?, lastchange = :utcnow where user_nr = ?"),
                  main->SqlContext()));
    QSqlQuery *failed = ok ? nullptr : (insert.lastError().isValid() ? &insert : &update);
    for (const TWTCardLine &line : lines) {
        if (failed)
            break;
        if (line.header)
            continue;
        insert.addBindValue(NewGuidString());
        insert.addBindValue(line.cardnumber);
        insert.addBindValue(line.cardname);
        insert.addBindValue(line.cardid);
        if (!insert.exec()) {
            failed = &insert;
            break;
        }
        update.addBindValue(line.cardnumber);
        update.addBindValue(bench::BenchUserKey(line.persnr));
        if (!update.exec())
            failed = &update;
    }
    if (failed) {
        failure = QStringLiteral("bare_same: ") + failed->lastError().text();
        db.rollback();
        return false;
    }
    insert.finish();
    update.finish();
    if (db.commit())
        return true;
    failure = QStringLiteral("bare_same: ") + db.lastError().text();
    return false;
}

void runAll(benchmark::State &state, bench::BenchDb &db)
{
    if (!bench::BenchOpenReady(state, db))
        return;
    TKLCurrentUser user;
    user.userNr = bench::BenchUserKey(1);
    user.isAdmin = true;
    KLSetCurrentUser(user);
    KLSetProjecttimeAvailable(true);
    KLSetWorktimeAvailableFlag(true);
    KLLoadUserRights({{kCreateRight, 1}});
    const std::vector<TWTCardLine> lines = cardLines();
    const auto ms = [](std::chrono::steady_clock::time_point since) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
    };
    double importMs = 0, autocommitMs = 0, bareMs = 0, bareSameMs = 0;
    QString failure;
    for (auto _ : state) {
        state.PauseTiming();
        bool ok = emptyCards(failure);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        ok = ok && runImport(lines, failure);
        importMs += ms(start);
        state.PauseTiming();
        ok = ok && emptyCards(failure);
        start = std::chrono::steady_clock::now();
        ok = ok && runAutocommit(lines, failure);
        autocommitMs += ms(start);
        ok = ok && emptyCards(failure);
        start = std::chrono::steady_clock::now();
        ok = ok && runBare(lines, failure);
        bareMs += ms(start);
        ok = ok && emptyCards(failure);
        start = std::chrono::steady_clock::now();
        ok = ok && runBareSameWrites(lines, failure);
        bareSameMs += ms(start);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(failure.toStdString().c_str());
            break;
        }
    }
    const double runs = double(state.iterations());
    if (runs > 0 && bareMs > 0 && importMs > 0) {
        state.counters["import_ms"] = importMs / runs;
        state.counters["autocommit_ms"] = autocommitMs / runs;
        state.counters["bare_ms"] = bareMs / runs;
        state.counters["bare_same_ms"] = bareSameMs / runs;
        state.counters["import_x_bare"] = importMs / bareMs;
        if (bareSameMs > 0)
            state.counters["import_x_bare_same"] = importMs / bareSameMs;
        state.counters["autocommit_x_import"] = autocommitMs / importMs;
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    KLClearCurrentUser();
}

void BM_CardImport_SQLite(benchmark::State &state)
{
    setUpSqlite();
    runAll(state, g_sqlite);
}
BENCHMARK(BM_CardImport_SQLite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CardImport_PostgreSQL(benchmark::State &state)
{
    setUpPg();
    runAll(state, g_pg);
}
BENCHMARK(BM_CardImport_PostgreSQL)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace cardimport_bench
