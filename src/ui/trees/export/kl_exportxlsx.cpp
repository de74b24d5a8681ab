// The xlsx export of a list: one worksheet written with libxlsxwriter in its
// constant-memory mode (rows are streamed in order: header, data, footer).

#include "kl_funcsexport.h"
#include "kl_hook.h"

#include "configuration.h"
#include "currencies.h"
#include "conversions.h"
#include "kl_exceptions.h"
#include "kl_exporttarget.h"
#include "kl_notifier.h"
#include "kladquery.h"
#include "internet.h"
#include "klfuncs_log.h"
#include "projecttotals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <map>
#include <vector>

namespace kl {

KL_DEFINE_SLOT(KLExportProgressFactoryHook)

namespace {

// An exported column: its field, its field's place in the rows (-1 for a
// computed column the rows lack) and its cell formats.
struct TPlannedColumn {
    const TKLExportField *field = nullptr;
    int fieldIndex = -1;
    lxw_format *data = nullptr;
    lxw_format *footer = nullptr;
    // An amount column in the rows' currencies: the rows' currency column,
    // the one currency of all its rows (empty: several or none) and whether
    // there are several; the column "Währung" added reads that column too.
    int currencyIndex = -1;
    QString currency;
    bool mixed = false;
    bool currencyName = false;
    std::map<QString, lxw_format *> currencyFormats;   // by currency symbol
};

// The column filter: the set in position order, key columns only with
// exportguids, columns the rows lack only when computed, visible ones only.
std::vector<TPlannedColumn> planColumns(const TKLExportOptions &options, const TKLExportDataset &rows)
{
    // The column at each position: the first one met in the set (as GetColumnByOrder).
    std::vector<const TKLExportField *> byPosition(options.Columns.size(), nullptr);
    for (const auto &[key, field] : options.Columns)
        if (field->ColumnPos >= 0 && size_t(field->ColumnPos) < byPosition.size() && !byPosition[size_t(field->ColumnPos)])
            byPosition[size_t(field->ColumnPos)] = field.get();
    std::vector<TPlannedColumn> planned;
    for (const TKLExportField *field : byPosition) {
        if (!field)
            continue;
        const QString name = field->FieldName.toUpper();
        if (!options.exportguids && name.endsWith(u"_NR"))
            continue;
        const int index = rows.FindField(name);
        if (index < 0 && !IsCalculatedExportColumn(name, options.exportobject))
            continue;
        if (field->Visible)
            planned.push_back({field, index});
    }
    return planned;
}

// The sheet column of the column a footer sum skips rows by; -1 when the sum
// skips none or that column is not exported.
int skipColumnOf(const std::vector<TPlannedColumn> &planned, const TKLExportField &field)
{
    if (field.SumSkipColumn.isEmpty())
        return -1;
    for (size_t c = 0; c < planned.size(); ++c)
        if (planned[c].field->FieldName.compare(field.SumSkipColumn, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

// The currency (its symbol) of the current row in the rows' column; empty
// without one, "-" for a row of several currencies.
QString rowCurrency(const TKLExportDataset &rows, int index)
{
    if (index < 0 || rows.IsNull(index))
        return QString();
    const int lcid = rows.AsInteger(index);
    return lcid < 0 ? QStringLiteral("-") : lcid == 0 ? QString() : GetCurrencySymbol(lcid);
}

// The amount columns in the rows' currencies: each one's currency column and
// whether its rows are in several currencies (a pass over the rows); where
// they are and no exported column names the currency, the column "Währung"
// goes before the first such amount column. The added column's field, which
// the plan points to, is returned.
std::unique_ptr<TKLExportField> planCurrencies(std::vector<TPlannedColumn> &planned, TKLExportDataset &rows)
{
    bool any = false;
    for (TPlannedColumn &c : planned)
        if (c.field->FieldType == klftCurrency && !c.field->CurrencyField.isEmpty()) {
            c.currencyIndex = rows.FindField(c.field->CurrencyField);
            any = any || c.currencyIndex >= 0;
        }
    if (!any)
        return nullptr;
    for (rows.First(); !rows.Eof(); rows.Next())
        for (TPlannedColumn &c : planned) {
            if (c.currencyIndex < 0 || c.mixed)
                continue;
            const QString currency = rowCurrency(rows, c.currencyIndex);
            if (currency == u"-" || (!currency.isEmpty() && !c.currency.isEmpty() && currency != c.currency)) {
                c.mixed = true;
                c.currency.clear();
            } else if (!currency.isEmpty())
                c.currency = currency;
        }
    const auto mixed = std::find_if(planned.begin(), planned.end(), [](const TPlannedColumn &c) { return c.mixed; });
    if (mixed == planned.end()
        || std::any_of(planned.begin(), planned.end(), [](const TPlannedColumn &c) { return c.field->ShowsCurrency; }))
        return nullptr;
    auto field = std::make_unique<TKLExportField>();
    field->FieldName = QStringLiteral("CURRENCY");
    field->DisplayName = QStringLiteral("Währung");
    field->FieldType = klftString;
    field->ColumnWidth = 6;
    field->ShowsCurrency = true;
    TPlannedColumn added;
    added.field = field.get();
    added.currencyIndex = mixed->currencyIndex;
    added.currencyName = true;
    planned.insert(mixed, std::move(added));
    return field;
}

lxw_color_t rgbOf(TColor color)
{
    return lxw_color_t(SwapRedBlue(ColorToRgb(color)) & 0xFFFFFFu);
}

// The workbook, freed without writing anything unless it was closed.
class TWorkbook {
public:
    explicit TWorkbook(const QString &fileName)
    {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        m_book = workbook_new_opt(QFile::encodeName(fileName).constData(), &options);
        if (!m_book)
            throw Exception(QStringLiteral("Die Arbeitsmappe \"%1\" kann nicht angelegt werden.").arg(fileName));
    }
    ~TWorkbook()
    {
        if (m_book)
            lxw_workbook_free(m_book);
    }
    TWorkbook(const TWorkbook &) = delete;
    TWorkbook &operator=(const TWorkbook &) = delete;

    lxw_workbook *get() const { return m_book; }
    // Writes the file; kl::Exception when that fails.
    void Close(const QString &fileName)
    {
        const lxw_error error = workbook_close(m_book);
        m_book = nullptr;
        if (error != LXW_NO_ERROR)
            throw Exception(QStringLiteral("Die Arbeitsmappe \"%1\" kann nicht gespeichert werden: %2")
                                .arg(fileName, QString::fromUtf8(lxw_strerror(error))));
    }

private:
    lxw_workbook *m_book = nullptr;
};

void check(lxw_error error, const char *what)
{
    if (error != LXW_NO_ERROR)
        throw Exception(QStringLiteral("Export: %1: %2").arg(QString::fromLatin1(what),
                                                             QString::fromUtf8(lxw_strerror(error))));
}

// The style of an amount column's cells in a currency (empty: the settings' one).
TKLExportCellStyle columnStyle(const TKLExportField &field, const TKLExportSettings &settings,
                               const QString &currency = QString())
{
    TKLExportCellStyle style = ExportCellStyle(field.FieldType, settings);
    if (field.FieldType == klftCurrency)
        style.numberFormat = ExportCurrencyFormat(style.numberFormat, currency);
    return style;
}

void applyStyle(lxw_format *format, const TKLExportCellStyle &style, int fontStyle)
{
    format_set_num_format(format, style.numberFormat.toUtf8().constData());
    format_set_align(format, style.align == TKLExportAlign::Right ? LXW_ALIGN_RIGHT : LXW_ALIGN_LEFT);
    switch (fontStyle) {
    case 1: format_set_bold(format); break;
    case 2: format_set_italic(format); break;
    case 3: format_set_underline(format, LXW_UNDERLINE_SINGLE); break;
    case 4: format_set_font_strikeout(format); break;
    default: break;
    }
}

// The header cells: left-aligned; with the header colour bold on a solid fill.
lxw_format *headerFormat(lxw_workbook *book, const TKLExportSettings &settings)
{
    lxw_format *format = workbook_add_format(book);
    format_set_align(format, LXW_ALIGN_LEFT);
    if (settings.HeaderColor) {
        format_set_bold(format);
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, rgbOf(ScaleColorBrightness(settings.HeaderColorValue, 0.8)));
    }
    return format;
}

// A footer cell looks like the cell above it, underlined: a data cell, or the
// header cell when there are no records.
lxw_format *footerFormat(lxw_workbook *book, const TKLExportField &field, const TKLExportSettings &settings,
                         bool aboveIsHeader, const QString &currency)
{
    lxw_format *format = workbook_add_format(book);
    if (aboveIsHeader) {
        format_set_align(format, LXW_ALIGN_LEFT);
        if (settings.HeaderColor) {
            format_set_bold(format);
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, rgbOf(RGBToColor(205, 205, 103)));
        }
    } else
        applyStyle(format, columnStyle(field, settings, currency), field.FontStyle);
    format_set_underline(format, LXW_UNDERLINE_SINGLE);
    return format;
}

void writeCell(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t col, const TKLExportCellValue &value,
               lxw_format *format)
{
    switch (value.kind) {
    case TKLExportCellValue::Number: check(worksheet_write_number(sheet, row, col, value.number, format), "Zahl"); break;
    case TKLExportCellValue::Text:
        // Texts stay texts, also when they start like a formula.
        check(worksheet_write_string(sheet, row, col, value.text.toUtf8().constData(), format), "Text");
        break;
    case TKLExportCellValue::Empty: check(worksheet_write_blank(sheet, row, col, format), "Zelle"); break;
    }
}

// A template of the program folder (or the options) is not read: every
// export starts a new workbook.
void noteIgnoredTemplate(const TKLExportOptions &options)
{
    QString name = options.templatefilename;
    if (name.isEmpty() && QCoreApplication::instance()) {
        const QDir folder(QCoreApplication::applicationDirPath());
        name = folder.filePath(QStringLiteral("kltemplate.xltm"));
        if (!QFileInfo::exists(name))
            name = folder.filePath(QStringLiteral("kltemplate.xlt"));
    }
    if (!name.isEmpty() && QFileInfo::exists(name))
        WriteLog(QStringLiteral("Export: Vorlage %1 wird nicht verwendet, die Arbeitsmappe wird neu angelegt").arg(name));
}

} // namespace

void SetExportProgressFactory(TKLExportProgressFactory factory)
{
    KLExportProgressFactoryHook() = std::move(factory);
}

std::unique_ptr<TKLProgressWindow> CreateExportProgress(void *owner)
{
    if (!owner || !KLExportProgressFactoryHook())
        return nullptr;
    return KLExportProgressFactoryHook()(owner);
}

int GetExcelVersionCode()
{
    return 6;
}

bool ExportRowsFit(bool showheader, bool showfooter, qint64 records)
{
    return records + (showheader ? 1 : 0) + (showfooter ? 1 : 0) <= KLExportMaxRows;
}

namespace {

// Settles the file name: the options' folder and name, else the user's
// choice (also when the folder is missing, as a desktop folder that was
// never made); the extension becomes ".xlsx". False (with the message unless
// silent) when the prompt was cancelled or the name is locked.
bool resolveTarget(void *Owner, const QString &Name, const TKLExportOptions &Options, QString &FileName, bool Silent)
{
    const bool folderExists = !Options.exportpath.isEmpty() && QFileInfo(Options.exportpath).isDir();
    FileName = folderExists && !Options.exportfilename.isEmpty()
                   ? JoinExportPath(Options.exportpath, Options.exportfilename)
                   : QString();
    if (FileName.isEmpty()) {
        const QString name = Options.exportfilename.isEmpty() ? Name : Options.exportfilename;
        QString proposal =
            JoinExportPath(folderExists ? Options.exportpath : KLExportDesktopFolder(),
                           ChangeExportFileExt(name, QStringLiteral(".xlsx")));
        const TFileQuery query{TFileQueryKind::SaveFile, QStringLiteral("Ausgabedatei festlegen"),
                               QStringLiteral("Microsoft Excel Datei (*.xlsx)|*.xlsx|Alle Dateien (*.*)|*.*"),
                               Owner};
        if (!AskFileName(query, proposal))
            return false;
        FileName = proposal;
        if (FileName.isEmpty())
            FileName = MakeTempFileName(QStringLiteral(".xlsx"), false);
    }
    // Only the name that is written is ever replaced.
    FileName = ChangeExportFileExt(FileName, QStringLiteral(".xlsx"));
    if (TKLExportTarget(FileName).Locked()) {
        ShowExportFileLocked(FileName, Silent);
        return false;
    }
    return true;
}

bool exportRows(void *Owner, const QString &Name, TKLExportOptions &Options, const QString &FileName, bool Silent,
                TKLExportDataset &Rows);

} // namespace

bool ExportDatasetWithOptions(void *Owner, const QString &Name, TKLExportOptions &Options, QString &FileName,
                              bool Silent, TKLADQuery *Dataset)
{
    if (!resolveTarget(Owner, Name, Options, FileName, Silent))
        return false;
    std::unique_ptr<TKLADQuery> own;
    if (!Dataset) {
        own = KLDBOpenSQL(Options.sqlselect, true);
        Dataset = own.get();
    }
    TKLExportQueryDataset rows(*Dataset);
    return exportRows(Owner, Name, Options, FileName, Silent, rows);
}

bool ExportRowsWithOptions(void *Owner, const QString &Name, TKLExportOptions &Options, QString &FileName,
                           bool Silent, TKLExportDataset &Rows)
{
    return resolveTarget(Owner, Name, Options, FileName, Silent)
           && exportRows(Owner, Name, Options, FileName, Silent, Rows);
}

namespace {

bool exportRows(void *Owner, const QString &Name, TKLExportOptions &Options, const QString &FileName, bool Silent,
                TKLExportDataset &Rows)
{
    TKLExportTarget target(FileName);
    std::vector<TPlannedColumn> planned = planColumns(Options, Rows);
    const std::unique_ptr<TKLExportField> currencyColumn = planCurrencies(planned, Rows);
    if (planned.size() > size_t(KLExportMaxColumns)) {
        if (!Silent)
            ShowErrorBox(QStringLiteral("Sie können nicht mehr als %1 Spalten in eine Exceltabelle exportieren.")
                             .arg(KLExportMaxColumns),
                         QStringLiteral("Zu viele Spalten"));
        return false;
    }
    const int recordCount = Rows.RecordCount();
    if (!ExportRowsFit(Options.showheader, Options.showfooter, recordCount)) {
        if (!Silent)
            ShowErrorBox(QStringLiteral("Sie können nur maximal %1 Datenzeilen in eine Exceltabelle ausgeben.\r\n\r\n"
                                        "Der Vorgang wird abgebrochen.")
                             .arg(KLExportMaxRows),
                         QStringLiteral("Zu viele Zeilen"));
        return false;
    }

    std::unique_ptr<TKLProgressWindow> progress = CreateExportProgress(Owner);
    if (progress) {
        progress->SetCaption(QStringLiteral("Export"));
        progress->SetText(QStringLiteral("Exportiere nach Excel"));
        progress->SetText2(QStringLiteral("Erstelle Excel-Datenblatt"));
        progress->SetMax(recordCount);
        progress->ProcessMessages();
    }
    noteIgnoredTemplate(Options);

    const TKLExportSettings settings = KLExportSettings(KLConfiguration());
    const int columnCount = int(planned.size());
    TWorkbook book(target.CreateTemporary());
    const QString sheetName = ExcelSheetName(Name);
    const QByteArray sheetNameUtf8 = sheetName.toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), sheetName.isEmpty() ? nullptr : sheetNameUtf8.constData());
    if (!sheet)
        throw Exception(QStringLiteral("Export: das Datenblatt \"%1\" kann nicht angelegt werden.").arg(sheetName));

    const lxw_row_t headerRow = 0;
    const lxw_row_t firstDataRow = Options.showheader ? 1 : 0;
    for (int c = 0; c < columnCount; ++c) {
        const TKLExportField &field = *planned[size_t(c)].field;
        planned[size_t(c)].data = workbook_add_format(book.get());
        applyStyle(planned[size_t(c)].data, columnStyle(field, settings, planned[size_t(c)].currency), field.FontStyle);
        planned[size_t(c)].footer = footerFormat(book.get(), field, settings, recordCount == 0 && Options.showheader,
                                                 planned[size_t(c)].currency);
        if (field.ColumnWidth > 0)
            check(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), field.ColumnWidth + 4, nullptr), "Breite");
    }

    // The streamed sheet takes ranges only before its rows: filter and row
    // colours are set up front, for the rows the records will take.
    const lxw_row_t plannedFooterRow = firstDataRow + lxw_row_t(recordCount);
    if (columnCount > 0) {
        if (Options.showheader && settings.AutoFilter)
            check(worksheet_autofilter(sheet, headerRow, 0, headerRow, lxw_col_t(columnCount - 1)), "Autofilter");
        if (Options.showalternaterowcolors) {
            lxw_format *even = workbook_add_format(book.get());
            format_set_pattern(even, LXW_PATTERN_SOLID);
            format_set_bg_color(even, rgbOf(ScaleColorBrightness(settings.AlternatingColorValue, 0.85)));
            lxw_format *odd = workbook_add_format(book.get());
            format_set_pattern(odd, LXW_PATTERN_NONE);
            char evenRule[] = "MOD(ROW(),2)=0";
            char oddRule[] = "MOD(ROW(),2)<>0";
            // Without footer a full sheet has no row after its data.
            const lxw_row_t lastColouredRow = qMin<lxw_row_t>(plannedFooterRow, KLExportMaxRows - 1);
            lxw_conditional_format rule{};
            rule.type = LXW_CONDITIONAL_TYPE_FORMULA;
            rule.value_string = evenRule;
            rule.format = even;
            check(worksheet_conditional_format_range(sheet, firstDataRow, 0, lastColouredRow,
                                                     lxw_col_t(columnCount - 1), &rule),
                  "Zeilenfarben");
            rule.value_string = oddRule;
            rule.format = odd;
            check(worksheet_conditional_format_range(sheet, firstDataRow, 0, lastColouredRow,
                                                     lxw_col_t(columnCount - 1), &rule),
                  "Zeilenfarben");
        }
    }

    if (Options.showheader) {
        lxw_format *format = headerFormat(book.get(), settings);
        for (int c = 0; c < columnCount; ++c)
            writeCell(sheet, headerRow, lxw_col_t(c),
                      TKLExportCellValue::ofText(CutExportText(planned[size_t(c)].field->DisplayName, KLExportMaxCellText)),
                      format);
    }

    // The footer's sums, added up while the rows are written.
    std::vector<TKLExportFooterSum> sums;
    std::vector<int> summed;   // the column of each sum
    // (amounts of several currencies are not added up)
    if (Options.showfooter)
        for (int c = 0; c < columnCount; ++c)
            if (planned[size_t(c)].field->SumUpInFooter && !planned[size_t(c)].mixed) {
                sums.emplace_back(c, skipColumnOf(planned, *planned[size_t(c)].field),
                                  planned[size_t(c)].field->SumSkipValue);
                summed.push_back(c);
            }
    auto cells = std::vector<TKLExportCellValue>(size_t(columnCount));

    lxw_row_t row = firstDataRow;
    int n = 0;
    for (Rows.First(); !Rows.Eof(); Rows.Next(), ++n, ++row) {
        if (progress) {
            progress->SetText2(QStringLiteral("Exportiere Daten in Datenblatt (%1 / %2)").arg(n + 1).arg(recordCount));
            progress->SetPosition(n + 1);
        }
        for (int c = 0; c < columnCount; ++c) {
            TPlannedColumn &column = planned[size_t(c)];
            lxw_format *format = column.data;
            if (column.currencyName) {
                const QString currency = rowCurrency(Rows, column.currencyIndex);
                cells[size_t(c)] = currency.isEmpty() || currency == u"-"
                                       ? TKLExportCellValue::empty()
                                       : TKLExportCellValue::ofText(currency);
            } else {
                cells[size_t(c)] = ExportCellValue(Options, *column.field, Rows, column.fieldIndex);
                // an amount of a sheet of several currencies in its row's one
                if (column.mixed) {
                    const QString currency = rowCurrency(Rows, column.currencyIndex);
                    lxw_format *&own = column.currencyFormats[currency];
                    if (!own) {
                        own = workbook_add_format(book.get());
                        applyStyle(own, columnStyle(*column.field, settings, currency), column.field->FontStyle);
                    }
                    format = own;
                }
            }
            writeCell(sheet, row, lxw_col_t(c), cells[size_t(c)], format);
        }
        for (size_t i = 0; i < sums.size(); ++i) {
            const int skip = sums[i].SkipColumn();
            sums[i].Add(cells[size_t(summed[i])], skip < 0 ? TKLExportCellValue::empty() : cells[size_t(skip)]);
        }
        if (progress) {
            progress->ProcessMessages();
            if (progress->Canceled())
                return false;   // the workbook and its temporary file go
        }
    }
    const lxw_row_t footerRow = row;

    if (columnCount > 0) {
        if (Options.showfooter) {
            size_t next = 0;
            for (int c = 0; c < columnCount; ++c) {
                const TPlannedColumn &column = planned[size_t(c)];
                if (next < summed.size() && summed[next] == c) {
                    const TKLExportFooterSum &sum = sums[next++];
                    const QString formula = sum.Formula(int(firstDataRow) + 1, int(footerRow));
                    check(worksheet_write_formula_num(sheet, footerRow, lxw_col_t(c), formula.toUtf8().constData(),
                                                      column.footer, sum.Result()),
                          "Summe");
                } else if (column.mixed && column.field->SumUpInFooter)
                    writeCell(sheet, footerRow, lxw_col_t(c),
                              TKLExportCellValue::ofText(QString::fromUtf16(KLExportDifferingCurrencies)), column.footer);
                else
                    writeCell(sheet, footerRow, lxw_col_t(c), TKLExportCellValue::empty(), column.footer);
            }
        }
    }

    const QString header = ExcelPageHeader(Options.exporttitle);
    if (!header.isEmpty())
        check(worksheet_set_header(sheet, header.toUtf8().constData()), "Kopfzeile");
    check(worksheet_set_footer(sheet, "Seite &P von &N"), "Fußzeile");

    book.Close(FileName);
    if (!target.Commit()) {
        ShowExportFileLocked(FileName, Silent);
        return false;
    }
    return true;
}

} // namespace

} // namespace kl
