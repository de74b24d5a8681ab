// The XML table export and import of 100,000 time entries on PostgreSQL
// against the least the same data costs in the same run: the export against
// SELECT-and-iterate (every column of every row read as text), the import
// into the emptied table against one bulk INSERT of the same rows, and the
// key renewal of an export of 10,000 rows against reading and writing the
// same file. The counters give both per run and their ratio.
#include "benchsupport.h"
#include "kl_codepage.h"
#include "kl_xmltable.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace xmltable_bench {

using namespace kl;

// Both sides of the export and the import compare the row count with this number, so the fill in
// setUpPg and the restored table after the import must hold exactly this many rows.
constexpr int kRows = 100'000;
constexpr int kRenewRows = 10'000;
// Used to fill the table in 100 statements of 1,000 rows. The import's floor passes kRows as the
// batch size instead and so sends a single statement.
constexpr int kRowsPerInsert = 1000;

QString entryKey(int n)
{
    return bench::BenchNumberedKey(u'6', n);
}

std::unique_ptr<QTemporaryDir> g_dir;
bench::BenchDb g_pg;

// The rows as literal value lists, so the bulk INSERT is one statement of text.
QString rowsText(int from, int to)
{
    const QString none = QStringLiteral("'{11111111-1111-1111-1111-111111111111}'");
    QStringList rows;
    rows.reserve(to - from);
    for (int e = from; e < to; ++e) {
        // Each later arg call fills the lowest place still open: minutes, then entry number, then
        // state. Odd e give 16 to 74 minutes, even e give 0 down to -58. For e = 61 the row has
        // key number 62, 16 minutes, number 61 in the comment and state 1; e = 62 gives -2 minutes
        // and state 2. The comment's dash and ü lie outside ASCII but inside Windows-1252.
        rows << QStringLiteral("('%1', %2, %2, %2, %2, {ts '2025-06-02 08:00:00'}, {ts '2025-06-02 09:30:00'}, "
                               "{dt 2025-06-02}, %3, 'Eintrag Nr. %4 – Prüfung', %5)")
                    .arg(entryKey(e + 1), none)
                    .arg(e % 2 ? 15 + e % 60 : -(e % 60))
                    .arg(e)
                    .arg(e % 3);
    }
    return QStringLiteral("insert into times (times_nr, project_nr, user_nr, todo_nr, storniertvon_nr, fromtime, "
                          "tilltime, itemdate, minutesneeded, comment, state) values ")
           + rows.join(u',');
}

// Writes entries 0 to rows - 1 in half-open batches; std::min shortens the last one when rows is
// no multiple of perStatement. A false result and an exception both end the run with a reason in
// failure.
bool insertRows(int rows, int perStatement, QString &failure)
{
    try {
        for (int first = 0; first < rows; first += perStatement)
            if (!KLDBExecSQLDirect(rowsText(first, std::min(rows, first + perStatement)), KLDBMainConnection())) {
                failure = QStringLiteral("inserting the rows failed");
                return false;
            }
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool emptyTimes(QString &failure)
{
    try {
        KLDBMainConnection()->ExecDirect(QStringLiteral("delete from times"));
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

int timesCount()
{
    return KLDBOpenSQLValue(QStringLiteral("select count(*) from times"), TVariant(0)).toInt();
}

void setUpPg()
{
    // Each benchmark calls this first, and only the first call does the work. A recorded failure
    // also returns here, so a setup that failed is not tried again.
    if (g_pg.ready || !g_pg.failure.isEmpty())
        return;
    bench::BenchInitializeProcess();
    g_dir = std::make_unique<QTemporaryDir>();
    if (!bench::BenchCreatePgDatabase(QStringLiteral("xmlbench"), g_pg.params, g_pg.failure))
        return;
    // Registered after the globals exist, so at exit the handler runs before g_dir and g_pg are
    // destroyed.
    std::atexit(bench::BenchCloseMain);
    try {
        TKLADConnection *main = bench::BenchOpenMain(g_pg.params);
        // The schema has to be there before the rows; if it fails, the insert is skipped and ready
        // stays false.
        g_pg.ready = bench::BenchApplySchema(main, g_pg.failure) && insertRows(kRows, kRowsPerInsert, g_pg.failure);
    } catch (const std::exception &e) {
        g_pg.failure = QString::fromUtf8(e.what());
    }
}

QString exportFile(const QString &name)
{
    return g_dir->filePath(name);
}

bool exportTimes(const QString &sql, const QString &name, QString &failure)
{
    QString fileName = exportFile(name);
    if (KLXMLExportTableToFile(nullptr, QStringLiteral("times"), sql, fileName, false, {}, QString(), false, false,
                               true))
        return true;
    failure = QStringLiteral("the export failed");
    return false;
}

void BM_XmlExportTimesPg(benchmark::State &state)
{
    setUpPg();
    if (!bench::BenchOpenReady(state, g_pg))
        return;
    bench::BenchAgainstFloor(
        state, "export", "row", kRows,
        [](QString &failure) { return exportTimes(QString(), QStringLiteral("times.xml"), failure); },
        [](QString &failure) {
            // Reading every field as text makes the floor pay for fetching and converting the
            // whole row. The summed length goes to DoNotOptimize so that the compiler can't drop
            // the loop.
            auto q = KLDBOpenSQL(QStringLiteral("select * from times"), false);
            qsizetype chars = 0;
            int rows = 0;
            for (q->First(); !q->Eof(); q->Next(), ++rows) {
                for (int c = 0; c < q->FieldCount(); ++c)
                    chars += q->Fields(c).AsString().size();
            }
            benchmark::DoNotOptimize(chars);
            if (rows == kRows)
                return true;
            failure = QStringLiteral("the select gave %1 rows").arg(rows);
            return false;
        });
}

void BM_XmlImportTimesPg(benchmark::State &state)
{
    setUpPg();
    if (!bench::BenchOpenReady(state, g_pg))
        return;
    QString failure;
    // The file is written while the table is still full, before emptyTimes runs for the first
    // time.
    if (!exportTimes(QString(), QStringLiteral("import.xml"), failure)) {
        state.SkipWithError(failure.toStdString().c_str());
        return;
    }
    bench::BenchPreparedAgainstFloor(
        state, "import", "row", kRows, emptyTimes,
        [](QString &failure) {
            // The import's own result is not enough: the count must be exactly kRows, which also
            // depends on the table having been emptied before.
            if (KLXMLImportFromFile(exportFile(QStringLiteral("import.xml")), {}, false, true) && timesCount() == kRows)
                return true;
            failure = QStringLiteral("the import failed");
            return false;
        },
        [](QString &failure) { return insertRows(kRows, kRows, failure); });
    // Leaves the table as the other benchmarks expect it.
    if (emptyTimes(failure))
        insertRows(kRows, kRowsPerInsert, failure);
}

void BM_XmlRenewKeys10k(benchmark::State &state)
{
    setUpPg();
    if (!bench::BenchOpenReady(state, g_pg))
        return;
    QString failure;
    // The order by makes the limit pick the same 10,000 rows whenever the table holds the same
    // entries.
    if (!exportTimes(QStringLiteral("select * from times order by times_nr limit %1").arg(kRenewRows),
                     QStringLiteral("renew_source.xml"), failure)) {
        state.SkipWithError(failure.toStdString().c_str());
        return;
    }
    const QString source = exportFile(QStringLiteral("renew_source.xml"));
    const QString target = exportFile(QStringLiteral("renew.xml"));
    bench::BenchPreparedAgainstFloor(
        state, "renew", "row", kRenewRows,
        [&](QString &failure) {
            // QFile::copy refuses to overwrite an existing file, so the previous target must go
            // first. The result of remove is ignored because there is no target the first time.
            QFile::remove(target);
            if (QFile::copy(source, target))
                return true;
            failure = QStringLiteral("copying the export failed");
            return false;
        },
        [&](QString &failure) {
            // The renewal rewrites the target in place; the source stays untouched for the next
            // copy.
            if (XMLRenewGuidKeys(QStringLiteral("times"), target))
                return true;
            failure = QStringLiteral("the key renewal failed");
            return false;
        },
        [&](QString &failure) {
            // The floor reads, decodes, encodes and writes the same file without changing a key,
            // which leaves the renewal's own work as the difference.
            QFile in(target);
            if (!in.open(QIODevice::ReadOnly)) {
                failure = in.errorString();
                return false;
            }
            const QString text = DecodeWindows1252(in.readAll());
            // Closed before the same path is opened again for writing, which truncates it.
            in.close();
            QFile out(target);
            if (!out.open(QIODevice::WriteOnly) || out.write(EncodeWindows1252(text)) < 0) {
                failure = out.errorString();
                return false;
            }
            return true;
        });
}

// Real time is used because the database server works in another process, whose time the
// benchmark's CPU time would not include.
BENCHMARK(BM_XmlExportTimesPg)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_XmlImportTimesPg)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_XmlRenewKeys10k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace xmltable_bench
