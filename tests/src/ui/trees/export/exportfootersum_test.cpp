// A footer sum that leaves out the rows of one value in another column: the
// SUMIF formula and its result stored with it, as openpyxl reads them back;
// a plain SUM when that column is not exported.
#include "exporttestkit.h"

using namespace kl;
using namespace kl::test;

namespace {

// Each Add passes a value together with the value of the skip column in the same row. The formula
// and the stored result are produced separately, so both must apply the same skip rule.
TEST(ExportFooterSum, FormulaAndResultFollowTheSkipColumn)
{
    using V = TKLExportCellValue;
    struct Case {
        int skipColumn;
        QString skipValue;
        const char *formula;
        double result;
    };
    // The numbers are 4, 0.5 and 4, with Pause beside the 0.5: everything gives 8.5, without Pause
    // 8, and without the blank rows 0.5. In the literal case the quote is doubled for the formula
    // string, while *, ? and ~ get a leading ~ so that they lose their wildcard meaning; no row
    // matches, so 8.5 remains.
    const Case cases[] = {
        {-1, QString(), "=SUM(A2:A4)", 8.5},
        {1, QStringLiteral("Pause"), "=SUMIF(B2:B4,\"<>Pause\",A2:A4)", 8},
        {1, QStringLiteral("PAUSE"), "=SUMIF(B2:B4,\"<>PAUSE\",A2:A4)", 8},           // case ignored
        {1, QStringLiteral("a\"b*?~"), "=SUMIF(B2:B4,\"<>a\"\"b~*~?~~\",A2:A4)", 8.5},  // taken literally
        {1, QString(), "=SUMIF(B2:B4,\"<>\",A2:A4)", 0.5},                              // blank rows left out
    };
    for (const Case &c : cases) {
        TKLExportFooterSum sum(0, c.skipColumn, c.skipValue);
        sum.Add(V::ofNumber(4), V::empty());
        sum.Add(V::ofNumber(0.5), V::ofText(QStringLiteral("Pause")));
        sum.Add(V::ofNumber(4), V::empty());
        sum.Add(V::ofText(QStringLiteral("7")), V::empty());   // texts do not count
        // The row range comes from the caller, not from the number of Add calls: four were made,
        // yet the formula covers rows 2 to 4.
        EXPECT_EQ(sum.Formula(2, 4), QString::fromUtf8(c.formula)) << c.formula;
        EXPECT_DOUBLE_EQ(sum.Result(), c.result) << c.formula;
    }
}

TEST_F(ExportTest, TheSkippingSumIsWrittenWithItsResultAndFallsBackToSumWithoutItsColumn)
{
    struct Case {
        bool kindVisible;
        const char *formula;
        double result;
    };
    // If the kind column is hidden, there is no column B to refer to. The stored result must then
    // include the pause as well, or it would contradict the plain SUM.
    for (const Case c : {Case{true, "=SUMIF(B2:B4,\"<>Pause\",A2:A4)", 8}, Case{false, "=SUM(A2:A4)", 8.5}}) {
        TKLExportOptions options;
        options.exportpath = dir.path() + u'/';
        options.exportfilename = QStringLiteral("Summe");
        TKLExportField &hours = options.AddColumn(QStringLiteral("hours"), QStringLiteral("Dauer"), true, true, 5, klftFloat);
        // The skip column is given by name here and becomes a letter in the formula.
        hours.SumSkipColumn = QStringLiteral("kind");
        hours.SumSkipValue = QStringLiteral("Pause");
        options.AddColumn(QStringLiteral("kind"), QStringLiteral("Art"), c.kindVisible, false, 5, klftString);
        TKLExportRows rows;
        rows.AddField(QStringLiteral("hours"), QMetaType::Double);
        rows.AddField(QStringLiteral("kind"), QMetaType::QString);
        rows.AddRow({4.0, QString()});
        rows.AddRow({0.5, QStringLiteral("Pause")});
        rows.AddRow({4.0, QString()});
        QString fileName;
        ASSERT_TRUE(ExportRowsWithOptions(nullptr, QStringLiteral("summe"), options, fileName, true, rows));
        const QJsonObject book = readXlsx(fileName);
        // The header is row 1 and the three records are rows 2 to 4, so the footer lies in row 5.
        EXPECT_EQ(cell(book, "A5").value("value").toString(), QString::fromUtf8(c.formula));
        EXPECT_DOUBLE_EQ(cell(book, "A5").value("cached").toDouble(), c.result) << c.formula;
    }
}

} // namespace
