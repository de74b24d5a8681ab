// The list export against its floors in the same run: an xlsx sheet of
// 100,000 records x 20 columns (5 text, 5 whole-number, 5 currency and 5
// date-time columns) against a bare libxlsxwriter loop with one format per
// column writing the same values, and a CSV file of 1,000,000 records against
// a plain buffered writer of the same lines. Each benchmark reports the peak
// resident memory of its run (VmHWM after resetting it) as peak_rss_mb.
#include "kl_funcsexport.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace kl;

// Records made up from their number, so that no stored data weighs on the
// memory measured. Column c holds kind c / (columns / 4): text, whole
// number, amount, date-time.
class GeneratedRows : public TKLExportDataset {
public:
    // `columns` must be above 0, since kind() divides by it, and a multiple of 4 gives each kind
    // the same number of columns.
    GeneratedRows(int records, int columns) : m_records(records), m_columns(columns) {}
    int FieldCount() const override { return m_columns; }
    QString FieldName(int index) const override { return QStringLiteral("F%1").arg(index); }
    // Reverses FieldName: the leading letter is dropped and the rest read as a number. With 20
    // columns "F12" gives 12, while "F20" and "Fx" give -1.
    int FindField(const QString &name) const override
    {
        bool ok = false;
        const int i = name.mid(1).toInt(&ok);
        return ok && i >= 0 && i < m_columns ? i : -1;
    }
    int FieldDataType(int index) const override
    {
        // Indexed by kind(), so the order must stay in step with AsString, kTypes and the number
        // formats of the bare loop.
        static const int types[] = {QMetaType::QString, QMetaType::Int, QMetaType::Double, QMetaType::QDateTime};
        return types[kind(index)];
    }
    int RecordCount() const override { return m_records; }
    void First() override { m_row = 0; }
    void Next() override { ++m_row; }
    // With 0 records this is true at once, so a First/Eof/Next loop does not run its body.
    bool Eof() const override { return m_row >= m_records; }
    bool IsNull(int) const override { return false; }
    QString AsString(int index) const override
    {
        switch (kind(index)) {
        case 0: return text(index);
        case 1: return QString::number(AsInteger(index));
        case 2: return FloatToStr(AsFloat(index));
        default: return DateTimeToStr(AsDateTime(index));
        }
    }
    // The largest value in the CSV run is 999,999 * 7 + 7 = 7,000,000, well within an int.
    int AsInteger(int index) const override { return m_row * 7 + index; }
    // Repeats every 1,000 rows and moves in quarters, which a double holds exactly: row 3 in
    // column 10 gives 3.75 + 10 = 13.75.
    double AsFloat(int index) const override { return (m_row % 1000) * 1.25 + index; }
    Currency AsCurrency(int index) const override { return CurrencyFromDouble(AsFloat(index)); }
    // The whole part is the day and repeats after 700 rows; the fraction counts quarter hours, 96
    // to a day, so column 15 is 03:45.
    TDateTime AsDateTime(int index) const override { return TDateTime(45000 + m_row % 700 + index / 96.0); }

    // Integer division splits the columns into four equal blocks. With 20 columns, column 7 gives
    // 28 / 20 = 1, a whole number; with 8 columns, columns 2 and 3 are the whole numbers.
    int kind(int index) const { return index * 4 / m_columns; }
    // Row and column are both in the text, so no two cells hold the same string and a writer gains
    // nothing by sharing strings.
    QString text(int index) const { return QStringLiteral("Eintrag %1 in Spalte %2").arg(m_row).arg(index); }
    int row() const { return m_row; }

private:
    int m_records;
    int m_columns;
    int m_row = 0;
};

constexpr int kXlsxRecords = 100'000;
constexpr int kXlsxColumns = 20;
constexpr int kCsvRecords = 1'000'000;
constexpr int kCsvColumns = 8;

// Peak resident memory since the last reset, in MB; the reset makes the next
// reading cover only what follows it.
double peakRssMb()
{
    // Linux only. The line gives the value in kB after some blanks, which stod skips, stopping at
    // the unit: 204800 kB becomes 200. Where the file or the line is absent the result is 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}
void resetPeakRss()
{
    // Sets the peak back to what is resident now, not to zero, so memory still held from earlier
    // work stays in the next reading. The temporary stream closes at the end of the statement,
    // which flushes the write before the measured work begins.
    std::ofstream("/proc/self/clear_refs") << "5";
}

const TKLEXFieldtype kTypes[] = {klftString, klftInteger, klftCurrency, klftDatetime};

void BM_ExportXlsx_100kx20(benchmark::State &state)
{
    QTemporaryDir dir;
    ScopedNotifier quiet(std::make_shared<HeadlessNotifier>());
    GeneratedRows rows(kXlsxRecords, kXlsxColumns);
    double peak = 0;
    for (auto _ : state) {
        resetPeakRss();
        // Built anew in each pass, because the loop below adds all 20 columns every time.
        TKLExportOptions options;
        options.exportpath = dir.path();
        options.exportfilename = QStringLiteral("export.xlsx");
        for (int c = 0; c < kXlsxColumns; ++c)
            options.AddColumn(rows.FieldName(c), rows.FieldName(c), true, rows.kind(c) == 2, 12, kTypes[rows.kind(c)]);
        QString fileName;
        if (!ExportRowsWithOptions(nullptr, QStringLiteral("bench"), options, fileName, true, rows))
            state.SkipWithError("export failed");
        // The counter shows the highest peak of the passes, not their average.
        peak = std::max(peak, peakRssMb());
    }
    state.counters["peak_rss_mb"] = peak;
    // Counts cells here, 2,000,000 a pass, whereas the CSV benchmarks count records; the two rates
    // cannot be compared with each other.
    state.SetItemsProcessed(state.iterations() * kXlsxRecords * kXlsxColumns);
}
BENCHMARK(BM_ExportXlsx_100kx20)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: libxlsxwriter alone, the same values, one format per column.
void BM_BareXlsxLoop_100kx20(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray fileName = QFile::encodeName(QDir(dir.path()).filePath(QStringLiteral("bare.xlsx")));
    GeneratedRows rows(kXlsxRecords, kXlsxColumns);
    double peak = 0;
    for (auto _ : state) {
        resetPeakRss();
        lxw_workbook_options opts{};
        // In this mode libxlsxwriter keeps only the current row in memory and writes it out once a
        // later row begins. Cells must therefore be written row by row from the top; a
        // column-by-column loop would lose data.
        opts.constant_memory = LXW_TRUE;
        lxw_workbook *book = workbook_new_opt(fileName.constData(), &opts);
        lxw_worksheet *sheet = workbook_add_worksheet(book, "bench");
        // The formats belong to the workbook and are freed by workbook_close, so they have to be
        // created again in each pass.
        lxw_format *formats[kXlsxColumns];
        const char *numberFormats[] = {"@", "0", "#,##0.00", "dd.mm.yyyy hh:mm"};
        for (int c = 0; c < kXlsxColumns; ++c) {
            formats[c] = workbook_add_format(book);
            format_set_num_format(formats[c], numberFormats[rows.kind(c)]);
        }
        for (int c = 0; c < kXlsxColumns; ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), rows.FieldName(c).toUtf8().constData(), nullptr);
        // Runs one ahead of the dataset's row, because sheet row 0 holds the field names: record 0
        // goes to row 1 and the last record to row 100,000.
        lxw_row_t r = 1;
        for (rows.First(); !rows.Eof(); rows.Next(), ++r) {
            for (int c = 0; c < kXlsxColumns; ++c) {
                switch (rows.kind(c)) {
                case 0: worksheet_write_string(sheet, r, lxw_col_t(c), rows.text(c).toUtf8().constData(), formats[c]); break;
                case 1: worksheet_write_number(sheet, r, lxw_col_t(c), rows.AsInteger(c), formats[c]); break;
                case 2: worksheet_write_number(sheet, r, lxw_col_t(c), rows.AsFloat(c), formats[c]); break;
                // A sheet has no date type: the value goes in as a day number, and only the
                // column's format shows it as date and time.
                default: worksheet_write_number(sheet, r, lxw_col_t(c), rows.AsDateTime(c), formats[c]); break;
                }
            }
        }
        // Closing assembles the xlsx file and frees the book, so it belongs inside the timed part
        // and before the peak is read.
        if (workbook_close(book) != LXW_NO_ERROR)
            state.SkipWithError("close failed");
        peak = std::max(peak, peakRssMb());
    }
    state.counters["peak_rss_mb"] = peak;
    state.SetItemsProcessed(state.iterations() * kXlsxRecords * kXlsxColumns);
}
BENCHMARK(BM_BareXlsxLoop_100kx20)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExportCsv_1M(benchmark::State &state)
{
    QTemporaryDir dir;
    GeneratedRows rows(kCsvRecords, kCsvColumns);
    double peak = 0;
    for (auto _ : state) {
        resetPeakRss();
        // Starts each pass at row 0, wherever the pass before left the cursor.
        rows.First();
        QString fileName = QDir(dir.path()).filePath(QStringLiteral("export.csv"));
        if (!ExportRowsToCSV(nullptr, rows, QString(), fileName, QStringLiteral(";"), true, true, true))
            state.SkipWithError("export failed");
        peak = std::max(peak, peakRssMb());
    }
    state.counters["peak_rss_mb"] = peak;
    state.SetItemsProcessed(state.iterations() * kCsvRecords);
}
BENCHMARK(BM_ExportCsv_1M)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the same text forms joined by hand into a 64 KB buffer.
void BM_BufferedCsvWriter_1M(benchmark::State &state)
{
    QTemporaryDir dir;
    GeneratedRows rows(kCsvRecords, kCsvColumns);
    double peak = 0;
    for (auto _ : state) {
        resetPeakRss();
        QFile file(QDir(dir.path()).filePath(QStringLiteral("plain.csv")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            state.SkipWithError("open failed");
        QByteArray buffer;
        buffer.reserve(1 << 17);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            for (int c = 0; c < kCsvColumns; ++c) {
                if (c > 0)
                    buffer += ';';
                // Whole numbers go unquoted, everything else in quotes, so row 0 has 2;3 in the
                // middle between quoted fields. text() never yields a quote mark, so none has to
                // be doubled.
                const bool quoted = rows.kind(c) != 1;
                if (quoted)
                    buffer += '"';
                buffer += rows.AsString(c).toUtf8();
                if (quoted)
                    buffer += '"';
            }
            buffer += "\r\n";
            // Tested after a complete line, so a write can be somewhat larger than 65,536 bytes
            // but never ends inside a record.
            if (buffer.size() >= (1 << 16)) {
                file.write(buffer);
                buffer.clear();
            }
        }
        // Writes the rest that stayed below the threshold; without it the last lines would be
        // missing from the file.
        file.write(buffer);
        file.close();
        peak = std::max(peak, peakRssMb());
    }
    state.counters["peak_rss_mb"] = peak;
    state.SetItemsProcessed(state.iterations() * kCsvRecords);
}
BENCHMARK(BM_BufferedCsvWriter_1M)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
