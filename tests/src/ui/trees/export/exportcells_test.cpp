// The cell rules of the export: number formats, column letters, the computed
// and coded columns, the values of each column type, the text cut, sheet
// names and page headers, and the column set.
#include "exporttestkit.h"

#include <QDateTime>

using namespace kl;
using namespace kl::test;

namespace {

// Feeds literal texts and small in-memory row sets to the rules of the export and compares the
// resulting formats, names and cell values; no workbook is written. The value tests share one
// path: the options get a list kind and a column, the row set gets its fields and then its rows,
// First() moves to a row, and ExportCellValue works on the current one. The list kind in
// exportobject decides which column names are coded or computed, so one column can give different
// values in different lists.
TEST(ExportNumberFormat, GermanCodesBecomeTheFileFormatsCodes)
{
    const TKLExportSettings defaults = KLExportSettings(nullptr);
    struct Case {
        QString german, converted;
    };
    // The first six German patterns come from the defaults, so a changed default shows up here
    // too. Point and comma swap their roles in numbers and must not be replaced one after the
    // other: "#.##0,00" would become "#,##0,00" and then "#.##0.00". The points of a date stay, as
    // in "TT.MM.JJ" to "dd.MM.yy", and so does quoted text like "h".
    const Case cases[] = {
        {defaults.NumberFormatCurrency, QStringLiteral("€* #,##0.00;[red]€* -#,##0.00")},
        {defaults.NumberFormatDate, QStringLiteral("ddd * dd.MM.yyyy")},
        {defaults.NumberFormatDatetime, QStringLiteral("dd.MM.yyyy hh:mm")},
        {defaults.NumberFormatFloat, QStringLiteral("0.00")},
        {defaults.NumberFormatHours, QStringLiteral("0.00 \"h\"")},
        {defaults.NumberFormatTime, QStringLiteral("hh:mm")},
        {QStringLiteral("JJJJ-MM-TT"), QStringLiteral("yyyy-MM-dd")},
        {QStringLiteral("TTTT, TT.MM.JJ"), QStringLiteral("dddd, dd.MM.yy")},
        {QStringLiteral("#.##0,00;[Rot]-#.##0,00"), QStringLiteral("#,##0.00;[red]-#,##0.00")},
        {QStringLiteral("0,??"), QStringLiteral("0.??")},
        {QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConvertExcelNumberFormat(c.german), c.converted) << c.german.toStdString();
}

TEST(ExportNumberFormat, EachColumnTypeHasItsFormatAndAlignment)
{
    TKLExportSettings settings = KLExportSettings(nullptr);
    using A = TKLExportAlign;
    struct Case {
        // An int rather than the enum, so that the bare 12 can be tried as well; it gets the text
        // format and left alignment, as klftString does.
        int type;
        QString format;
        A align;
    };
    // Hours have the text format because they are written as texts like "2:05", and align right
    // all the same. In the currency format the asterisk repeats the blank after it to fill the
    // cell, which pushes the amount to the right edge although the alignment is left. The percent
    // sign makes a spreadsheet multiply by 100, so the cell has to hold 0.19 for 19 %.
    const Case cases[] = {
        {klftAuto, QStringLiteral("@"), A::Left},
        {klftString, QStringLiteral("@"), A::Left},
        {klftInteger, QStringLiteral("0"), A::Right},
        {klftFloat, QStringLiteral("0.00"), A::Right},
        {klftCurrency, QStringLiteral("€* #,##0.00;[red]€* -#,##0.00"), A::Left},
        {klftDate, QStringLiteral("ddd * dd.MM.yyyy"), A::Left},
        {klftBoolean, QStringLiteral("[=1]\"Ja\";\"Nein\""), A::Left},
        {klftPercentage, QStringLiteral("0.00\\ %"), A::Right},
        {klftHours, QStringLiteral("@"), A::Right},
        {12, QStringLiteral("@"), A::Left},
    };
    for (const Case &c : cases) {
        const TKLExportCellStyle style = ExportCellStyle(c.type, settings);
        EXPECT_EQ(style.numberFormat, c.format) << c.type;
        EXPECT_EQ(style.align, c.align) << c.type;
    }
    // A float setting left empty makes float cells text cells.
    settings.NumberFormatFloat.clear();
    EXPECT_EQ(ExportCellStyle(klftFloat, settings).numberFormat, QStringLiteral("@"));
    EXPECT_EQ(ExportCellStyle(klftFloat, settings).align, A::Left);
}

// An amount in another currency than the settings' euro: its symbol in the
// euro's place, quoted; a format without a euro sign gets the symbol after
// the number; the euro, no symbol and text keep the format.
TEST(ExportNumberFormat, AnAmountInAnotherCurrencyShowsItsSymbol)
{
    const QString euro = QStringLiteral("€* #,##0.00;[red]€* -#,##0.00");
    // The euro format has two sections, split by the semicolon, for positive and negative amounts,
    // and the symbol has to go into both. The quotes keep letters such as those of CHF from being
    // read as format codes.
    const struct {
        QString format;
        QString symbol;
        QString expected;
    } cases[] = {
        {euro, QStringLiteral("£"), QStringLiteral("\"£\"* #,##0.00;[red]\"£\"* -#,##0.00")},
        {euro, QStringLiteral("CHF"), QStringLiteral("\"CHF\"* #,##0.00;[red]\"CHF\"* -#,##0.00")},
        {euro, QStringLiteral("€"), euro},
        {euro, QString(), euro},
        {QStringLiteral("#,##0.00;-#,##0.00"), QStringLiteral("£"), QStringLiteral("#,##0.00 \"£\";-#,##0.00 \"£\"")},
        {QStringLiteral("@"), QStringLiteral("£"), QStringLiteral("@")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExportCurrencyFormat(c.format, c.symbol), c.expected) << c.format.toStdString() << " " << c.symbol.toStdString();
}

TEST(ExportColumns, LettersCountLikeTheSheetsColumns)
{
    // Columns count from 0, and the letters have no zero digit, so this is not plain base 26:
    // after the 26 single letters, 26 gives "AA", and after 676 pairs, 26 + 676 = 702 gives "AAA".
    // 16383 is the last column of an xlsx sheet.
    const std::pair<int, const char *> cases[] = {{0, "A"},   {25, "Z"},    {26, "AA"},   {51, "AZ"},
                                                  {52, "BA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"}};
    for (const auto &[column, letters] : cases)
        EXPECT_EQ(ExcelColumnLetters(column), QString::fromLatin1(letters)) << column;
}

TEST(ExportColumns, ComputedColumnsBelongToTheirList)
{
    // Names match in any case, but only within their list: PRICE is computed for projects and not
    // for times.
    EXPECT_TRUE(IsCalculatedExportColumn(QStringLiteral("price"), kleoProjects));
    EXPECT_TRUE(IsCalculatedExportColumn(QStringLiteral("BillingUnit"), kleoProjects));
    EXPECT_FALSE(IsCalculatedExportColumn(QStringLiteral("PRICE"), kleoTimes));
    EXPECT_TRUE(IsCalculatedExportColumn(QStringLiteral("total_payable"), kleoProjectitems));
    EXPECT_TRUE(IsCalculatedExportColumn(QStringLiteral("TOTALPRICEINTERN"), kleoReporttotals));
    EXPECT_FALSE(IsCalculatedExportColumn(QStringLiteral("TOTAL"), kleoProjects));
}

TEST(ExportColumns, AddColumnNumbersThePositionsAndReplacesASameNamedColumn)
{
    TKLExportOptions options;
    EXPECT_TRUE(options.showheader && options.showfooter && options.showalternaterowcolors);
    EXPECT_FALSE(options.exportguids);
    const TKLExportField &date =
        options.AddColumn(QStringLiteral("date_created"), QStringLiteral("Erstellungsdatum"), true, false, 10, klftDate);
    EXPECT_EQ(date.FieldName, QStringLiteral("DATE_CREATED"));
    EXPECT_TRUE(date.HideZeroes);
    options.AddColumn(QStringLiteral("name"), QStringLiteral("Name"), true, false, 10, klftString);
    // Names are stored in capitals, so this is NAME once more and replaces the column before it.
    // It still takes the next position, 2, which leaves two columns at positions 0 and 2.
    options.AddColumn(QStringLiteral("Name"), QStringLiteral("Name 2"), true, true, 10, klftString);
    EXPECT_EQ(options.Columns.size(), 2u);
    EXPECT_EQ(options.GetColumnByOrder(0)->FieldName, QStringLiteral("DATE_CREATED"));
    EXPECT_EQ(options.GetColumnByOrder(1), nullptr);   // the replaced column's place stays free
    EXPECT_EQ(options.GetColumnByOrder(2)->DisplayName, QStringLiteral("Name 2"));
    EXPECT_EQ(KLEXFieldtypeText(klftHours), QStringLiteral("Stunden"));
    EXPECT_EQ(KLEXFieldtypeText(klftBoolean), QStringLiteral("Ja/Nein"));
}

// One row, one column of the type: the cell value.
TKLExportCellValue valueOf(TKLEXFieldtype type, int metaType, const QVariant &value, bool hideZeroes = true,
                           TKLEXExportObject object = kleoTimes)
{
    TKLExportOptions options;
    options.exportobject = object;
    TKLExportField &column = options.AddColumn(QStringLiteral("f"), QStringLiteral("F"), true, false, 0, type);
    // column refers to the entry inside options, so the change counts for the call below;
    // AddColumn itself starts with hiding switched on.
    column.HideZeroes = hideZeroes;
    TKLExportRows rows;
    // The fields are declared before the row, whose values follow their order, and First() has to
    // make the row current before a value is read.
    rows.AddField(QStringLiteral("f"), metaType);
    rows.AddRow({value});
    rows.First();
    return ExportCellValue(options, column, rows, 0);
}

TEST(ExportCellValues, EachTypeConvertsItsValue)
{
    using V = TKLExportCellValue;
    struct Case {
        const char *what;
        TKLEXFieldtype type;
        int metaType;
        QVariant value;
        bool hideZeroes;
        V::Kind kind;
        // Compared for each kind, so a text or empty cell must leave the number at 0, just as a
        // number must leave the text empty.
        double number;
        QString text;
    };
    // Spreadsheets count days from 30 December 1899, which makes 1 March 2024 day 45352. The time
    // is a fraction of a day: 08:30 adds 8.5 / 24.
    const QDateTime midnight(QDate(2024, 3, 1), QTime(0, 0));
    const QDateTime morning(QDate(2024, 3, 1), QTime(8, 30));
    // Hours come in as minutes: 125 is 2 * 60 + 5, so "2:05". For -30 the hour part is 0 and
    // cannot carry the sign, which has to be written separately. Hiding zeroes empties hours,
    // currency and integer cells, while a float 0 and a "no" stay numbers. klftDate drops the time
    // that klftDatetime keeps. A text starting with "=" stays a text cell, so it is shown and not
    // calculated.
    const Case cases[] = {
        {"hours", klftHours, QMetaType::Int, 125, true, V::Text, 0, QStringLiteral("2:05")},
        {"negative hours", klftHours, QMetaType::Int, -30, true, V::Text, 0, QStringLiteral("-0:30")},
        {"no hours hidden", klftHours, QMetaType::Int, 0, true, V::Empty, 0, QString()},
        {"no hours shown", klftHours, QMetaType::Int, 0, false, V::Text, 0, QStringLiteral("0:00")},
        {"decimal hours", klftHoursDecimal, QMetaType::Int, 90, true, V::Number, 1.5, QString()},
        {"currency zero hidden", klftCurrency, QMetaType::Double, 0.0, true, V::Empty, 0, QString()},
        {"currency zero shown", klftCurrency, QMetaType::Double, 0.0, false, V::Number, 0, QString()},
        {"currency", klftCurrency, QMetaType::Double, 12.3456, true, V::Number, 12.3456, QString()},
        {"percentage of an integer", klftPercentage, QMetaType::Int, 19, true, V::Number, 0.19, QString()},
        {"percentage of a float", klftPercentage, QMetaType::Double, 7.5, true, V::Number, 0.075, QString()},
        {"integer zero hidden", klftInteger, QMetaType::Int, 0, true, V::Empty, 0, QString()},
        {"float zero stays", klftFloat, QMetaType::Double, 0.0, true, V::Number, 0, QString()},
        {"yes", klftBoolean, QMetaType::Bool, true, true, V::Number, 1, QString()},
        {"no", klftBoolean, QMetaType::Bool, false, true, V::Number, 0, QString()},
        {"date-time at midnight", klftDatetime, QMetaType::QDateTime, midnight, true, V::Number, 45352, QString()},
        {"date-time with time", klftDatetime, QMetaType::QDateTime, morning, true, V::Number, 45352 + 8.5 / 24, QString()},
        {"date of a date-time", klftDate, QMetaType::QDateTime, morning, true, V::Number, 45352, QString()},
        {"no date", klftDatetime, QMetaType::QDateTime, QVariant(), true, V::Empty, 0, QString()},
        {"text with CR LF", klftString, QMetaType::QString, QStringLiteral("a\r\nb"), true, V::Text, 0, QStringLiteral("a\nb")},
        {"text like a formula", klftAuto, QMetaType::QString, QStringLiteral("=1+1"), true, V::Text, 0, QStringLiteral("=1+1")},
    };
    for (const Case &c : cases) {
        const V v = valueOf(c.type, c.metaType, c.value, c.hideZeroes);
        EXPECT_EQ(v.kind, c.kind) << c.what;
        // A tolerance is needed because values like 8.5 / 24 and 0.075 have no exact binary form.
        EXPECT_NEAR(v.number, c.number, 1e-9) << c.what;
        EXPECT_EQ(v.text, c.text) << c.what;
    }
}

TEST(ExportCellValues, CodedColumnsShowTheirTexts)
{
    TKLExportOptions options;
    options.exportobject = kleoTimes;
    TKLExportField &mode = options.AddColumn(QStringLiteral("accountmode"), QStringLiteral("V"), true, false, 0, klftAuto);
    TKLExportRows rows;
    rows.AddField(QStringLiteral("accountmode"), QMetaType::Int);
    rows.AddRow({2});
    rows.First();
    EXPECT_EQ(ExportCellValue(options, mode, rows, 0).text, QStringLiteral("Verrechnen"));
    // Column and current row stay as they are, so the text is decided from the list kind at each
    // call and not fixed when the column is added.
    options.exportobject = kleoUsers;   // only time lists and report totals code it
    EXPECT_EQ(ExportCellValue(options, mode, rows, 0).text, QStringLiteral("2"));
}

TEST(ExportCellValues, ProjectItemTotalsCountPerCentUnitsAsHundredths)
{
    TKLExportOptions options;
    options.exportobject = kleoProjectitems;
    TKLExportRows rows;
    rows.AddField(QStringLiteral("quantity"), QMetaType::Double);
    rows.AddField(QStringLiteral("price_accountable"), QMetaType::Double);
    rows.AddField(QStringLiteral("price_payable"), QMetaType::Double);
    rows.AddField(QStringLiteral("itemunit_nr"), QMetaType::QString);
    // The unit of this row counts in hundredths: 50 * 200 / 100 = 100 accountable and 50 * 120 /
    // 100 = 60 payable, with the difference of 40 as total. The next row has another unit and
    // multiplies plainly: 400, 240 and 160.
    rows.AddRow({50.0, 200.0, 120.0, QStringLiteral("{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}")});
    rows.AddRow({2.0, 200.0, 120.0, QStringLiteral("{00000000-0000-0000-0000-000000000001}")});
    const std::pair<const char *, std::pair<double, double>> cases[] = {
        {"total_accountable", {100, 400}}, {"total_payable", {60, 240}}, {"total", {40, 160}}};
    for (const auto &[name, expected] : cases) {
        const TKLExportField &column =
            options.AddColumn(QString::fromLatin1(name), QStringLiteral("S"), true, true, 0, klftCurrency);
        // Each column starts again at the first row, because the round before ended on the second.
        rows.First();
        // The totals are not fields of the row set, so -1 is passed as the index; the value is
        // worked out from the other fields of the current row.
        EXPECT_DOUBLE_EQ(ExportCellValue(options, column, rows, -1).number, expected.first) << name;
        rows.Next();
        EXPECT_DOUBLE_EQ(ExportCellValue(options, column, rows, -1).number, expected.second) << name;
    }
}

TEST(ExportCellValues, AProjectListWithoutPriceSourceExportsNoPrice)
{
    TKLExportOptions options;
    options.exportobject = kleoProjects;
    // price is used again after more AddColumn calls, and so is perUnit further down. The
    // references AddColumn returns must therefore stay valid while the column set grows.
    const TKLExportField &price = options.AddColumn(QStringLiteral("price"), QStringLiteral("P"), true, false, 0, klftCurrency);
    TKLExportRows rows;
    rows.AddField(QStringLiteral("accountmode"), QMetaType::Int);
    rows.AddField(QStringLiteral("minutesneeded"), QMetaType::Int);
    rows.AddRow({2, 90});
    rows.First();
    // Without the rate fields the result is an empty cell, not an amount of 0, although there are
    // minutes to charge.
    EXPECT_EQ(ExportCellValue(options, price, rows, -1).kind, TKLExportCellValue::Empty);
    const TKLExportField &perUnit =
        options.AddColumn(QStringLiteral("pricePerBillingUnit"), QStringLiteral("PE"), true, false, 0, klftCurrency);
    EXPECT_EQ(ExportCellValue(options, perUnit, rows, -1).kind, TKLExportCellValue::Empty);

    // With the project's own rate: 90 minutes at 60 per hour, rounded up to half hours.
    rows = TKLExportRows();
    for (const char *name : {"accountmode", "roundmode", "GetPriceFromP", "BillingUnitP", "PricePerBillingUnitP",
                             "minutesneeded"})
        rows.AddField(QString::fromLatin1(name), QMetaType::Int);
    // The 80 minutes are rounded up to 90, three units of 30 minutes; at 30 per unit the price is
    // 90.
    rows.AddRow({2, 1, 0, 30, 30, 80});
    rows.First();
    EXPECT_DOUBLE_EQ(ExportCellValue(options, price, rows, -1).number, 90.0);
    const TKLExportField &minutes =
        options.AddColumn(QStringLiteral("minutesneeded"), QStringLiteral("M"), true, false, 0, klftHoursDecimal);
    // Index 5 is minutesneeded, the sixth field added. The rounding applies here too: 90 / 60 =
    // 1.5, where the bare 80 minutes would give 1.33.
    EXPECT_DOUBLE_EQ(ExportCellValue(options, minutes, rows, 5).number, 1.5);
    const TKLExportField &unit = options.AddColumn(QStringLiteral("billingunit"), QStringLiteral("E"), true, false, 0, klftInteger);
    EXPECT_DOUBLE_EQ(ExportCellValue(options, unit, rows, -1).number, 30.0);
    EXPECT_DOUBLE_EQ(ExportCellValue(options, perUnit, rows, -1).number, 30.0);
}

TEST(ExportTexts, LongTextsAreCutToTheCellLimitNeverInsideASurrogatePair)
{
    // This character lies outside the 16-bit range and takes two UTF-16 units, so a cut by length
    // could keep just half of it.
    const QString pair = QString::fromUtf16(u"\U0001F600");
    ASSERT_EQ(pair.size(), 2);
    // Exactly as long as the limit, so nothing may be cut.
    const QString exact = QString(KLExportMaxCellText - 1, u'a') + u'b';
    EXPECT_EQ(CutExportText(exact, KLExportMaxCellText), exact);
    // The limit falls between the two halves of the pair. The whole pair goes, and the result is
    // one unit shorter than the limit.
    const QString straddling = QString(KLExportMaxCellText - 1, u'a') + pair + u'z';
    EXPECT_EQ(CutExportText(straddling, KLExportMaxCellText), QString(KLExportMaxCellText - 1, u'a'));
    // Here the pair ends right at the limit and stays; only the "z" is dropped.
    const QString fitting = QString(KLExportMaxCellText - 2, u'a') + pair + u'z';
    EXPECT_EQ(CutExportText(fitting, KLExportMaxCellText), QString(KLExportMaxCellText - 2, u'a') + pair);

    // Shows that ExportCellValue makes the cut itself, so its callers get a text that already
    // fits.
    const TKLExportCellValue cell =
        valueOf(klftString, QMetaType::QString, QString(40000, u'x'));
    EXPECT_EQ(cell.text.size(), KLExportMaxCellText);
}

TEST(ExportTexts, SheetNamesAndPageHeadersStayWithinTheFormatsRules)
{
    // Each of the seven characters not allowed in a sheet name becomes an underscore. Apostrophes
    // are forbidden only at the ends, and the length stops at 31.
    EXPECT_EQ(ExcelSheetName(QStringLiteral("a[b]c:d*e?f/g\\h")), QStringLiteral("a_b_c_d_e_f_g_h"));
    EXPECT_EQ(ExcelSheetName(QStringLiteral("'Zitat'")), QStringLiteral("Zitat"));
    EXPECT_EQ(ExcelSheetName(QString(40, u'n')).size(), 31);
    EXPECT_EQ(ExcelPageHeader(QString()), QString());
    EXPECT_EQ(ExcelPageHeader(QStringLiteral("Zeiten")), QStringLiteral("&FZeiten &D &U"));
    // A single "&" starts a code in a page header, so one in the text has to be doubled to be
    // printed.
    EXPECT_EQ(ExcelPageHeader(QStringLiteral("A & B")), QStringLiteral("&FA && B &D &U"));
    // A doubled "&" is never split by the cut.
    const QString header = ExcelPageHeader(QString(246, u'x') + u'&');
    EXPECT_EQ(header, QStringLiteral("&F") + QString(246, u'x') + QStringLiteral(" &D &U"));
}

} // namespace
