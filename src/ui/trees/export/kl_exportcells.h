#pragma once
// What each cell of an exported list holds and how it looks: the number
// formats of the column types (the settings' German codes turned into the
// file format's codes), the value of a data cell with the coded and computed
// columns, and the small rules of sheet names, page headers and column letters.

#include "kl_exportoptions.h"

#include <QString>

namespace kl {

class TConfiguration;
class TKLExportDataset;

// The settings of the user that the export reads (colours as platform colour
// values, blue in the high byte), initialised with the settings' defaults.
struct TKLExportSettings {
    QString NumberFormatFloat = QStringLiteral("0,00");
    QString NumberFormatCurrency = QStringLiteral("€* #.##0,00;[Rot]€* -#.##0,00");
    QString NumberFormatDate = QStringLiteral("TTT * TT.MM.JJJJ");
    QString NumberFormatDatetime = QStringLiteral("TT.MM.JJJJ hh:mm");
    QString NumberFormatTime = QStringLiteral("hh:mm");
    QString NumberFormatHours = QStringLiteral("0,00 \"h\"");
    bool HeaderColor = true;
    quint32 HeaderColorValue = 0x0067CDCDu;        // the alternating colour darkened by 50
    quint32 AlternatingColorValue = 0x0099FFFFu;
    bool AutoFilter = true;
};
// The export's settings from the per-user settings object; without one
// (a program without signed-in user) the defaults.
TKLExportSettings KLExportSettings(const TConfiguration *config);

// The German format codes of the spreadsheet program in the file format's
// English codes ("TT.MM.JJJJ" gives "dd.MM.yyyy"); an empty text stays empty.
QString ConvertExcelNumberFormat(const QString &format);

enum class TKLExportAlign { Left, Right };

// The number format (already converted; "@" for text) and alignment of a
// column type's data cells.
struct TKLExportCellStyle {
    QString numberFormat;
    TKLExportAlign align = TKLExportAlign::Left;
};
TKLExportCellStyle ExportCellStyle(int fieldType, const TKLExportSettings &settings);

// The number format of an amount in the currency of `symbol`, from the
// (converted) format of the settings' currency: its euro signs become the
// symbol; a format without one gets the symbol after the number. The euro
// and an empty symbol keep the format.
QString ExportCurrencyFormat(const QString &format, const QString &symbol);
// The text of a footer whose rows are in several currencies.
inline constexpr char16_t KLExportDifferingCurrencies[] = u"Untersch.Währungen";

// The letters of a 0-based sheet column: 0 "A", 25 "Z", 26 "AA", 701 "ZZ", 702 "AAA".
QString ExcelColumnLetters(int column);

// Columns whose values the export computes for that list; they are exported
// even when the rows lack them.
bool IsCalculatedExportColumn(const QString &name, TKLEXExportObject exportobject);

// The most characters a cell's text keeps (the xlsx cell limit).
inline constexpr int KLExportMaxCellText = 32767;
// The text cut to at most `maxLength` UTF-16 units, never between the two
// halves of a surrogate pair.
QString CutExportText(const QString &text, int maxLength);

// A worksheet name the file format takes: []:*?/\ become "_", apostrophes at
// either end are dropped, the rest is cut to 31 characters; empty stays empty.
QString ExcelSheetName(const QString &name);

// The page header of a title: "&F" + title + " &D &U", with every "&" of the
// title doubled (so it prints as itself) and the title cut so that the whole
// stays within 255 characters; empty without title.
QString ExcelPageHeader(const QString &title);

// A data cell's content.
struct TKLExportCellValue {
    enum Kind { Empty, Number, Text };
    Kind kind = Empty;
    double number = 0;
    QString text;

    static TKLExportCellValue empty() { return {}; }
    static TKLExportCellValue ofNumber(double v) { return {Number, v, QString()}; }
    static TKLExportCellValue ofText(const QString &t) { return {Text, 0, t}; }
};

// The value of the column's cell in the dataset's current record (the
// column's field is `fieldIndex`, -1 for a computed column the rows lack).
// Raises kl::Exception naming a field the rows lack but the value needs.
TKLExportCellValue ExportCellValue(const TKLExportOptions &options, const TKLExportField &column,
                                   const TKLExportDataset &dataset, int fieldIndex);

// The footer sum of a column: its formula over the data rows and the result
// that formula gives, added up while the rows are written, so that the
// workbook stores both (a reader that does not calculate sees the sum).
// Numbers count, texts and empty cells do not. With a skip column the rows
// whose cell there reads the skip value (case ignored) are left out: a SUMIF.
class TKLExportFooterSum {
public:
    // 0-based sheet columns; skipColumn -1 for a plain SUM.
    TKLExportFooterSum(int column, int skipColumn, const QString &skipValue);
    // One data row: the column's cell and the skip column's cell.
    void Add(const TKLExportCellValue &cell, const TKLExportCellValue &skipCell);
    // The formula over the 1-based sheet rows: "=SUM(E2:E4)", or with a skip
    // column "=SUMIF(F2:F4,\"<>Pause\",E2:E4)" (the value's quotes doubled,
    // its wildcards * ? ~ taken literally).
    QString Formula(int firstRow, int lastRow) const;
    int SkipColumn() const { return m_skipColumn; }
    double Result() const { return m_result; }

private:
    bool skips(const TKLExportCellValue &skipCell) const;

    int m_column;
    int m_skipColumn;
    QString m_skipValue;
    double m_result = 0;
};

} // namespace kl
