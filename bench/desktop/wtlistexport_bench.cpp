// The Excel export of the work-time lists: 10,000 stamp pairs (a third of
// them pauses, with the "Dauer" sum leaving them out) and 10,000 day totals,
// each from its print data set through the export framework with the list's
// export columns, against libxlsxwriter writing the same cells (values, one
// number format per column, the footer formulas with their results) from the
// same rows in the same run. "x_bare": the export's time as a multiple of the
// bare writer's (goal: at most 2).
#include "wtpairprint.h"
#include "wttotalsdisplay.h"
#include "wttotalsexport.h"

#include "kl_funcsexport.h"
#include "kl_notifier.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

// A namespace of its own, not an anonymous one: the unity build compiles the
// benchmarks in batches, and their helpers' names repeat from file to file.
namespace wtlistexport_bench {

using namespace kl;

// The size of both data sets and the "rows" counter of every run here; the footer formulas take
// their range from the row count of the data set instead.
constexpr int kRows = 10'000;

// Gives a GUID-shaped key, the prefix padded to 8 decimal digits and n to 12: key(3, 5) is
// {00000003-0000-4000-8000-000000000005}. The prefix keeps the kinds of keys apart, so equal n
// under different prefixes never collide.
QString key(int prefix, int n)
{
    return QStringLiteral("{%1-0000-4000-8000-%2}").arg(prefix, 8, 10, QChar(u'0')).arg(n, 12, 10, QChar(u'0'));
}

// 10,000 pairs of 3,334 days: 08:00-12:00, pause 12:00-12:30, 12:30-16:30.
std::unique_ptr<TKLExportRows> pairRows()
{
    // Filled on the first call and kept for the process, so the bare run and the export run read
    // identical records. The vector is never resized after that, so the addresses handed out below
    // stay valid.
    static std::vector<TWorktimestampPairRec> recs;
    if (recs.empty()) {
        recs.resize(kRows);
        const double hours[][2] = {{8, 12}, {12, 12.5}, {12.5, 16.5}};
        for (int i = 0; i < kRows; ++i) {
            TWorktimestampPairRec &r = recs[size_t(i)];
            const int k = i % 3;
            // Three rows share a day: i = 4 gives k = 1 and day 45293, so the pause from 12:00 to
            // 12:30 of the second day.
            const double day = 45292 + i / 3;
            r.Nodetype = ntwtspWorktimestamp;
            r.worktimestamp_pair_nr = r.worktimestamp_from_Nr = key(1, i);
            r.worktimestamp_till_Nr = key(2, i);
            r.itemdate = TDateTime(day);
            // Times are day numbers with a fraction, hence the division by 24, while the duration
            // below stays in hours (the pause is 0.5).
            r.fromtime = TDateTime(day + hours[k][0] / 24);
            r.tilltime = TDateTime(day + hours[k][1] / 24);
            r.duration = hours[k][1] - hours[k][0];
            r.stampmode = k == 1 ? wtsmPause : wtsmWorktime;
            r.stampmodename = k == 1 ? QStringLiteral("Pause") : QString();
            r.nodecomment = QStringLiteral("Eintrag %1").arg(i);
            r.user_nr = key(3, i % 70);
            r.username = QStringLiteral("Mitarbeiter %1").arg(i % 70);
            r.workplacename = QStringLiteral("Büro");
            r.ismanualentry = i % 7 == 0;
        }
    }
    std::vector<const TWorktimestampPairRec *> pairs;
    for (const TWorktimestampPairRec &r : recs)
        pairs.push_back(&r);
    return WTPairsPrintRows(pairs, true, QString());
}

// 10,000 day totals of 8 hours (7.5 on every fifth day, with a comment).
std::unique_ptr<TKLExportRows> dayRows()
{
    static std::vector<TWorktimetotalRec> recs;
    if (recs.empty()) {
        recs.resize(kRows);
        for (int i = 0; i < kRows; ++i) {
            TWorktimetotalRec &r = recs[size_t(i)];
            // 70 rows share a day and the employee below is i % 70, so an employee has at most one
            // total per day: i = 75 is employee 5 on day 45293.
            const double day = 45292 + i / 70;
            r.Nodetype = ntwttWorktimetotal;
            r.worktimetotal_nr = key(4, i);
            r.itemdate = TDateTime(day);
            r.fromtime = TDateTime(day + 8.0 / 24);
            r.tilltime = TDateTime(day + 16.5 / 24);
            r.actualhours = i % 5 == 0 ? 7.5 : 8;
            r.targethours = 8;
            r.overtimehours = r.actualhours - 8;
            r.breakhours = 0.5;
            r.nodecomment = i % 5 == 0 ? QStringLiteral("früher gegangen") : QString();
            r.user_nr = key(3, i % 70);
            r.username = QStringLiteral("Mitarbeiter %1").arg(i % 70);
            r.workmodelname = QStringLiteral("40 Stunden");
        }
    }
    std::vector<const TWorktimetotalRec *> days;
    for (const TWorktimetotalRec &r : recs)
        days.push_back(&r);
    TWTTotalsDisplayContext ctx;
    // The lookup yields an empty name for any key; the names are in the records themselves.
    ctx.username = [](const QString &) { return QString(); };
    return WTTotalsPrintRows(days, true, QString(), ctx);
}

// Mean seconds per round of the bare writer, slot 0 for the pairs and 1 for the day totals.
// runBare fills a slot and runExport divides by it; 0 means not measured.
double g_bareSeconds[2] = {0, 0};

// The floor: the options' columns written straight from the rows, each cell
// by its column type, the footer formulas with their results.
void writeBare(const QString &fileName, const TKLExportOptions &options, const TKLExportRows &rows)
{
    struct TColumn {
        int field;
        TKLEXFieldtype type;
        bool sum;
        int skip;   // the column whose "Pause" rows the sum leaves out; -1 none
        lxw_format *format;
        double result;
    };
    lxw_workbook_options opts{};
    // In this mode libxlsxwriter flushes a row once a later one is begun, so cells must be written
    // row by row downwards: the header, the data, then the footer.
    opts.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(fileName).constData(), &opts);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "worktimestamps");
    std::vector<TColumn> columns;
    std::vector<QByteArray> letters;
    // Runs until no column has the position, so pos is at once the sheet column and the index into
    // columns and letters.
    for (int pos = 0; const TKLExportField *f = options.GetColumnByOrder(pos); ++pos) {
        TColumn c{rows.FindField(f->FieldName), f->FieldType, f->SumUpInFooter, -1, workbook_add_format(book), 0};
        const char *format = f->FieldType == klftDate   ? "ddd dd.mm.yyyy"
                             : f->FieldType == klftTime ? "hh:mm"
                             : f->FieldType == klftFloat ? "0.00"
                                                         : "@";
        format_set_num_format(c.format, format);
        columns.push_back(c);
        letters.push_back(ExcelColumnLetters(pos).toLatin1());
        worksheet_set_column(sheet, lxw_col_t(pos), lxw_col_t(pos), f->ColumnWidth + 4, nullptr);
        worksheet_write_string(sheet, 0, lxw_col_t(pos), f->DisplayName.toUtf8().constData(), nullptr);
    }
    // A second pass, because the column to skip by may stand to the right of the one summed. If
    // its name isn't among the columns, skip stays -1 and the footer is a plain sum.
    for (size_t c = 0; c < columns.size(); ++c)
        if (const TKLExportField *f = options.GetColumnByOrder(int(c)); !f->SumSkipColumn.isEmpty())
            for (size_t s = 0; s < columns.size(); ++s)
                if (options.GetColumnByOrder(int(s))->FieldName == f->SumSkipColumn.toUpper())
                    columns[c].skip = int(s);
    const int n = rows.RecordCount();
    for (int r = 0; r < n; ++r) {
        for (size_t c = 0; c < columns.size(); ++c) {
            TColumn &col = columns[c];
            const QVariant v = rows.At(r, col.field);
            // Sheet rows count from 0 and row 0 holds the captions, so record r goes to r + 1,
            // which is row r + 2 in a formula.
            const lxw_row_t row = lxw_row_t(r + 1);
            switch (col.type) {
            case klftDate:
            case klftTime: {
                // A date cell drops the time of day, a time cell keeps the whole day number and
                // only its format hides the date.
                const double days = TDateTime::fromQDateTime(v.toDateTime()).days();
                worksheet_write_number(sheet, row, lxw_col_t(c), col.type == klftDate ? std::floor(days) : days,
                                       col.format);
                break;
            }
            case klftFloat:
            case klftBoolean: {
                const double value = col.type == klftBoolean ? (v.toInt() != 0 ? 1 : 0) : v.toDouble();
                worksheet_write_number(sheet, row, lxw_col_t(c), value, col.format);
                // libxlsxwriter doesn't calculate formulas, so the footer's result is summed up
                // here under the same condition as the SUMIF below. A day of 4 hours, 0.5 pause
                // and 4 hours adds 8.
                if (col.sum && (col.skip < 0 || rows.At(r, columns[size_t(col.skip)].field).toString() != u"Pause"))
                    col.result += value;
                break;
            }
            default: worksheet_write_string(sheet, row, lxw_col_t(c), v.toString().toUtf8().constData(), col.format);
            }
        }
    }
    for (size_t c = 0; c < columns.size(); ++c) {
        if (!columns[c].sum)
            continue;
        QByteArray formula;
        // For column H and 10,000 records this is H2:H10001; the formula itself goes to row 10002,
        // directly below the data.
        const QByteArray range = letters[c] + "2:" + letters[c] + QByteArray::number(n + 1);
        if (columns[c].skip >= 0) {
            const QByteArray &s = letters[size_t(columns[c].skip)];
            // With F as the column to skip by and H summed: =SUMIF(F2:F10001,"<>Pause",H2:H10001).
            // Rows with an empty F count, since empty differs from "Pause".
            formula = "=SUMIF(" + s + "2:" + s + QByteArray::number(n + 1) + ",\"<>Pause\"," + range + ")";
        } else
            formula = "=SUM(" + range + ")";
        // The result is stored beside the formula; without it the file would hold 0 until a
        // program recalculates it.
        worksheet_write_formula_num(sheet, lxw_row_t(n + 1), lxw_col_t(c), formula.constData(), columns[c].format,
                                    columns[c].result);
    }
    // Writes the file and frees the workbook with its sheet and formats, so the format pointers in
    // columns are dead afterwards.
    workbook_close(book);
}

using TOptionsOf = void (*)(TKLExportOptions &);
// These two bring the lists' option functions to the one signature that runBare and runExport
// take.
void pairOptions(TKLExportOptions &o) { WTPairsExportOptions(o, QString(), true); }
void dayOptions(TKLExportOptions &o) { WTTotalsExportOptions(o, QString(), true); }

// Rows and options are built before the loop, so only writeBare is timed, including the closing of
// the file. Each round overwrites the same file in the temporary directory.
void runBare(benchmark::State &state, int which, std::unique_ptr<TKLExportRows> (*rowsOf)(), TOptionsOf optionsOf)
{
    QTemporaryDir dir;
    const std::unique_ptr<TKLExportRows> rows = rowsOf();
    TKLExportOptions options;
    optionsOf(options);
    const QString fileName = QDir(dir.path()).filePath(QStringLiteral("bare.xlsx"));
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        writeBare(fileName, options, *rows);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_bareSeconds[which] = seconds / double(state.iterations());
    state.counters["rows"] = kRows;
}

// The rows are built before the loop as in runBare, but here the options are set up anew within
// the timed stretch of each round.
void runExport(benchmark::State &state, int which, std::unique_ptr<TKLExportRows> (*rowsOf)(), TOptionsOf optionsOf)
{
    QTemporaryDir dir;
    ScopedNotifier quiet(std::make_shared<HeadlessNotifier>());
    const std::unique_ptr<TKLExportRows> rows = rowsOf();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        TKLExportOptions options;
        optionsOf(options);
        options.exportpath = dir.path() + u'/';
        QString fileName;
        // SkipWithError marks the run as failed but doesn't leave the function; the rest of this
        // round still runs before the loop ends.
        if (!ExportRowsWithOptions(nullptr, QStringLiteral("worktimestamps"), options, fileName, true, *rows))
            state.SkipWithError("export failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["rows"] = kRows;
    // If a filter leaves out the bare benchmark, its slot is still 0 and the counter is omitted
    // rather than divided by zero.
    if (g_bareSeconds[which] > 0)
        state.counters["x_bare"] = seconds / double(state.iterations()) / g_bareSeconds[which];
}

// The index must be the same for a bare run and its export, and differ between the lists, or
// x_bare would compare different data.
void BM_WTPairsXlsxBare_10k(benchmark::State &state) { runBare(state, 0, pairRows, pairOptions); }
void BM_WTPairsXlsxExport_10k(benchmark::State &state) { runExport(state, 0, pairRows, pairOptions); }
void BM_WTTotalsXlsxBare_10k(benchmark::State &state) { runBare(state, 1, dayRows, dayOptions); }
void BM_WTTotalsXlsxExport_10k(benchmark::State &state) { runExport(state, 1, dayRows, dayOptions); }
// Each bare writer before its export, which reads its time.
BENCHMARK(BM_WTPairsXlsxBare_10k)->Unit(benchmark::kMillisecond)->Iterations(5);
// The fixed count makes both sides average over five files instead of a number the library picks
// from the run time.
BENCHMARK(BM_WTPairsXlsxExport_10k)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WTTotalsXlsxBare_10k)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WTTotalsXlsxExport_10k)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace wtlistexport_bench
