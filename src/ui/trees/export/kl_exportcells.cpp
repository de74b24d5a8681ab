/*
 * Turns column types, settings and dataset records into what a spreadsheet cell shows and holds.
 * ExportCellStyle picks a format from the settings and passes it through ConvertExcelNumberFormat,
 * while ExportCellValue reads the current record and leaves stepping through the rows to its
 * caller. The two depend on each other: percentages are divided by 100 and booleans reduced to 1
 * or 0 because the formats expect that. TKLExportFooterSum takes the finished cell values row by
 * row and builds a matching formula, using ExcelColumnLetters for its ranges. The remaining
 * functions shape texts, sheet names and page headers to fit their length limits.
 */
#include "kl_exportcells.h"

#include "configuration.h"
#include "enumcaptions.h"
#include "kl_exportdataset.h"
#include "textformat.h"

#include <cmath>

namespace kl {

TKLExportSettings KLExportSettings(const TConfiguration *config)
{
    if (!config)
        return {};
    TKLExportSettings s;
    s.NumberFormatFloat = config->ExportExcelNumberFormatFloat;
    s.NumberFormatCurrency = config->ExportExcelNumberFormatCurrency;
    s.NumberFormatDate = config->ExportExcelNumberFormatDate;
    s.NumberFormatDatetime = config->ExportExcelNumberFormatDatetime;
    s.NumberFormatTime = config->ExportExcelNumberFormatTime;
    s.NumberFormatHours = config->ExportExcelNumberFormatHours;
    s.HeaderColor = config->ExportExcelHeaderColor;
    s.HeaderColorValue = config->ExportExcelHeaderColorValue;
    s.AlternatingColorValue = config->ExportExcelAlternatingColorValue;
    s.AutoFilter = config->ExportExcelAutoFilter;
    return s;
}

QString ConvertExcelNumberFormat(const QString &format)
{
    if (format.isEmpty())
        return format;
    // The steps run in this order, each on the result of the one before, so longer codes must
    // precede the shorter ones they contain. With TT first, "TTT" would end as "ddT"; with "0,00"
    // first, "#.##0,00" would become "#.##0.00" and miss its thousands step.
    static const std::pair<const char16_t *, const char16_t *> steps[] = {
        {u"#.##0,00;[Rot]-#.##0,00", u"#,##0.00;[Rot]-#,##0.00"},
        {u"#.##0,00", u"#,##0.00"},
        {u"TTTT", u"dddd"},
        {u"TTT", u"ddd"},
        {u"TT", u"dd"},
        {u"JJJJ", u"yyyy"},
        {u"JJ", u"yy"},
        {u"Rot", u"red"},
        {u"0,00 \"h\"", u"0.00 \"h\""},
        {u"0,00", u"0.00"},
        {u"0,??", u"0.??"},
    };
    QString result = format;
    // Matching is case-sensitive, so "hh:mm" and formats already in English codes, such as
    // "dd.MM.yyyy", pass through unchanged.
    for (const auto &[from, to] : steps)
        result.replace(QString::fromUtf16(from), QString::fromUtf16(to), Qt::CaseSensitive);
    return result;
}

QString ExportCurrencyFormat(const QString &format, const QString &symbol)
{
    if (symbol.isEmpty() || symbol == u"€" || format.isEmpty() || format == u"@")
        return format;
    // The symbol goes in as a quoted literal, since bare letters would be read as format codes,
    // such as the H of "CHF" as hours.
    QString quoted = symbol;
    quoted.replace(u'"', QStringLiteral("\"\""));
    quoted = u'"' + quoted + u'"';
    // Every euro sign is replaced, so the positive and the negative section both change: "€*
    // 0.00;[red]€* -0.00" with CHF gives "\"CHF\"* 0.00;[red]\"CHF\"* -0.00".
    if (format.contains(u'€')) {
        QString out = format;
        return out.replace(u'€', quoted);
    }
    // The sections between semicolons apply separately, so each needs its own symbol: "0.00;-0.00"
    // becomes "0.00 \"CHF\";-0.00 \"CHF\"". An empty section stays empty, because it displays
    // nothing and a symbol would make it visible.
    QStringList sections = format.split(u';');
    for (QString &section : sections)
        if (!section.isEmpty())
            section += u' ' + quoted;
    return sections.join(u';');
}

TKLExportCellStyle ExportCellStyle(int fieldType, const TKLExportSettings &s)
{
    using A = TKLExportAlign;
    TKLExportCellStyle style;
    switch (fieldType) {
    case klftInteger: style = {QStringLiteral("0"), A::Right}; break;
    case klftFloat: style = {s.NumberFormatFloat, A::Right}; break;
    case klftCurrency: style = {s.NumberFormatCurrency, A::Left}; break;
    case klftDate: style = {s.NumberFormatDate, A::Left}; break;
    case klftDatetime: style = {s.NumberFormatDatetime, A::Left}; break;
    case klftTime: style = {s.NumberFormatTime, A::Left}; break;
    case klftHoursDecimal: style = {s.NumberFormatHours, A::Right}; break;
    // The first section applies only to exactly 1, which is why ExportCellValue turns each
    // non-zero value into 1.
    case klftBoolean: style = {QStringLiteral("[=1]\"Ja\";\"Nein\""), A::Left}; break;
    // The percent sign makes the spreadsheet multiply by 100, so ExportCellValue stores 19 percent
    // as 0.19.
    case klftPercentage: style = {QStringLiteral("0.00\\ %"), A::Right}; break;
    case klftHours: style = {QStringLiteral("@"), A::Right}; break;
    default: break;   // text kinds
    }
    style.numberFormat = ConvertExcelNumberFormat(style.numberFormat);
    // Reached by the text kinds and also by a type whose format in the settings is blank; such a
    // column loses its right alignment too.
    if (style.numberFormat.isEmpty())
        style = {QStringLiteral("@"), A::Left};
    return style;
}

QString ExcelColumnLetters(int column)
{
    QString letters;
    // There is no zero digit in column letters, hence the n - 1 in both places. Column 27 starts
    // with n = 28: 27 % 26 = 1 gives "B", then n = 27 / 26 = 1 gives "A", so the result is "AB". A
    // column of -1 gives an empty text.
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

bool IsCalculatedExportColumn(const QString &name, TKLEXExportObject exportobject)
{
    // Case is ignored here, whereas ExportCellValue compares FieldName as it stands with
    // upper-case names.
    const QString upper = name.toUpper();
    switch (exportobject) {
    case kleoProjects:
        return upper == u"MINUTESNEEDED" || upper == u"PRICE" || upper == u"PRICEPERBILLINGUNIT"
               || upper == u"BILLINGUNIT";
    case kleoProjectitems:
        return upper == u"TOTAL" || upper == u"TOTAL_PAYABLE" || upper == u"TOTAL_ACCOUNTABLE";
    case kleoReporttotals:
        return upper == u"TOTALMINUTESNEEDED" || upper == u"TOTALPRICEEXTERN" || upper == u"TOTALPRICEINTERN";
    default:
        return false;
    }
}

QString CutExportText(const QString &text, int maxLength)
{
    if (text.size() <= maxLength)
        return text;
    // A negative limit counts as 0 and gives an empty text. If the last unit kept would be the
    // first half of a pair, the cut moves one back: limit 3 on two letters followed by an emoji
    // keeps just the two letters.
    int length = qMax(0, maxLength);
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

QString ExcelSheetName(const QString &name)
{
    QString result = name;
    // Characters are swapped one for one, so the length is unchanged until the apostrophes go:
    // "'Q1/Q2'" becomes "Q1_Q2".
    for (QChar &c : result)
        if (QStringView(u"[]:*?/\\").contains(c))
            c = u'_';
    while (result.startsWith(u'\''))
        result.remove(0, 1);
    while (result.endsWith(u'\''))
        result.chop(1);
    return CutExportText(result, 31);
}

QString ExcelPageHeader(const QString &title)
{
    if (title.isEmpty())
        return QString();
    const QString head = QStringLiteral("&F");
    const QString tail = QStringLiteral(" &D &U");
    // The fixed parts take 2 and 6 characters, which leaves 247 for the escaped title; a doubled
    // "&" counts as two of them.
    const int room = 255 - int(head.size() + tail.size());
    QString escaped;
    for (qsizetype i = 0; i < title.size(); ++i) {
        // A piece is added whole or not at all, so the cut can split neither "&&" nor a surrogate
        // pair. Half an "&&" would join with the tail and be read as a code.
        QString piece = title.at(i) == u'&' ? QStringLiteral("&&") : QString(title.at(i));
        if (title.at(i).isHighSurrogate() && i + 1 < title.size())
            piece += title.at(++i);
        if (escaped.size() + piece.size() > room)
            break;
        escaped += piece;
    }
    return head + escaped + tail;
}

namespace {

// Compared with itemunit_nr as exact text, so case and braces count. A match scales the price by
// 0.01.
const QString kPercentUnitNr = QStringLiteral("{4D1A1185-E04F-4DE6-91DF-D4644B6A7ACA}");

TKLExportCellValue numberOrEmpty(double value, bool hideZeroes)
{
    return value == 0 && hideZeroes ? TKLExportCellValue::empty() : TKLExportCellValue::ofNumber(value);
}

double currencyValue(Currency value)
{
    return double(value) / double(CurrencyScale);
}

// TOTAL_ACCOUNTABLE, TOTAL_PAYABLE or TOTAL of a project item, in ten-thousandths.
Currency projectItemTotal(const QString &column, const TKLExportDataset &row)
{
    // All four fields are read before the column is looked at, so the rows need each of them
    // whichever total is asked for. Quantity 2.5 with prices of 100000 and 40000 gives 250000,
    // 100000 and, for TOTAL, 150000, which is 15.00.
    const long double q = row.AsFloat(row.FieldIndex(QStringLiteral("quantity")));
    const long double a = row.AsCurrency(row.FieldIndex(QStringLiteral("price_accountable")));
    const long double p = row.AsCurrency(row.FieldIndex(QStringLiteral("price_payable")));
    const long double f = row.AsString(row.FieldIndex(QStringLiteral("itemunit_nr"))) == kPercentUnitNr ? 0.01L : 1.0L;
    long double total = 0;
    if (column == u"TOTAL_ACCOUNTABLE")
        total = q * a * f;
    else if (column == u"TOTAL_PAYABLE")
        total = q * p * f;
    else
        total = q * a * f - q * p * f;
    // Rounding happens once, at the end and with halves away from zero, so TOTAL rounds the
    // difference rather than two rounded parts.
    return Currency(std::llround(total));
}

// The text of a coded column; false when the column is not one.
bool codedText(const TKLExportOptions &options, const QString &column, const TKLExportDataset &row, int index,
               QString &text)
{
    // Only the default branch of ExportCellValue asks here, so a coded column declared with a
    // numeric type is exported as its number.
    if (options.exportobject == kleoClients) {
        if (column == u"SALUTATION") {
            text = KLGetSalutationText(row.AsInteger(row.FieldIndex(QStringLiteral("salutation"))));
            return true;
        }
        if (column == u"CONTACTTYPE") {
            text = KLGetContacttypeText(row.AsInteger(index));
            return true;
        }
    }
    if (options.exportobject == kleoTimes || options.exportobject == kleoReporttotals) {
        if (column == u"ACCOUNTMODE") {
            text = KLGetAccountmodetextInt(row.AsInteger(index));
            return true;
        }
        if (column == u"TIMESTAMPSTATE") {
            text = KLGetTimestampStateText(quint8(row.AsInteger(index)));
            return true;
        }
    }
    return false;
}

} // namespace

// FieldType selects the branch, and the name then decides whether a value is computed or read.
// Computed branches don't call field(), which lets them work with a fieldIndex of -1.
TKLExportCellValue ExportCellValue(const TKLExportOptions &options, const TKLExportField &column,
                                   const TKLExportDataset &row, int fieldIndex)
{
    using V = TKLExportCellValue;
    const QString &name = column.FieldName;
    const bool projects = options.exportobject == kleoProjects;
    // The field of the column; a computed column the rows lack raises here
    // only when its value has to be read after all.
    auto field = [&]() { return fieldIndex >= 0 ? fieldIndex : row.FieldIndex(name); };
    auto minutes = [&]() {
        return projects && name == u"MINUTESNEEDED" ? options.CalcMinutesNeeded(row) : row.AsInteger(field());
    };

    switch (column.FieldType) {
    case klftInteger:
    case klftPercentage: {
        double value = 0;
        // The billing unit arrives as a scaled currency amount even though the column is not a
        // currency one, so it is unscaled first.
        if (projects && name == u"BILLINGUNIT")
            value = currencyValue(options.CalcBillingUnit(row));
        else if (column.FieldType == klftPercentage) {
            // Floating fields are read as such to keep their fraction: 7.5 percent becomes 0.075.
            const int i = field();
            const int type = row.FieldDataType(i);
            value = (type == QMetaType::Double || type == QMetaType::Float) ? row.AsFloat(i) / 100.0
                                                                          : row.AsInteger(i) / 100.0;
        } else
            value = row.AsInteger(field());
        return numberOrEmpty(value, column.HideZeroes);
    }
    case klftBoolean:
        return V::ofNumber(row.AsInteger(field()) != 0 ? 1 : 0);
    case klftHoursDecimal:
        return numberOrEmpty(minutes() / 60.0, column.HideZeroes);
    case klftHours: {
        // This is a text cell, unlike the decimal hours above, so TKLExportFooterSum does not
        // count it.
        const QString text = MinutesToHoursText(minutes(), false);
        return text == u"0:00" && column.HideZeroes ? V::empty() : V::ofText(text);
    }
    case klftFloat:
        // HideZeroes is not consulted for floats; a zero is written as 0.
        return V::ofNumber(row.AsFloat(field()));
    case klftCurrency: {
        Currency value = 0;
        if (projects && name == u"PRICE")
            value = options.CalcPriceExtern(row);
        else if (projects && name == u"PRICEPERBILLINGUNIT")
            value = options.CalcPricePerBillingUnit(row);
        else if (options.exportobject == kleoProjectitems
                 && (name == u"TOTAL" || name == u"TOTAL_PAYABLE" || name == u"TOTAL_ACCOUNTABLE"))
            value = projectItemTotal(name, row);
        else
            value = row.AsCurrency(field());
        return numberOrEmpty(currencyValue(value), column.HideZeroes);
    }
    case klftDate: {
        // Dropping the fraction removes the time of day: 45000.75 is stored as 45000. A value of
        // zero or less leaves the cell empty.
        const double days = double(row.AsDateTime(field()));
        return days <= 0 ? V::empty() : V::ofNumber(std::floor(days));
    }
    case klftDatetime:
    case klftTime: {
        const double days = double(row.AsDateTime(field()));
        // A pure time such as 0.5 for noon passes this test, but midnight without a date is 0 and
        // leaves the cell empty.
        if (days <= 0)
            return V::empty();
        const double whole = std::floor(days);
        return V::ofNumber(days - whole == 0 ? whole : days);
    }
    default: {
        // The field is resolved before the coded columns are tried, so a text column the rows lack
        // raises here.
        const int i = field();
        QString text;
        if (!codedText(options, name, row, i, text))
            text = row.AsString(i);
        // Line breaks are shortened before the cut so that the limit counts the characters that
        // are really stored.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return V::ofText(CutExportText(text, KLExportMaxCellText));
    }
    }
}

TKLExportFooterSum::TKLExportFooterSum(int column, int skipColumn, const QString &skipValue)
    : m_column(column), m_skipColumn(skipColumn), m_skipValue(skipValue)
{
}

bool TKLExportFooterSum::skips(const TKLExportCellValue &skipCell) const
{
    if (m_skipColumn < 0)
        return false;
    // Mirrors the criterion of the SUMIF so that the stored result agrees with the formula. A
    // number matches only when the whole skip value parses with a decimal point, and an empty cell
    // only when the skip value is empty.
    switch (skipCell.kind) {
    case TKLExportCellValue::Text: return skipCell.text.compare(m_skipValue, Qt::CaseInsensitive) == 0;
    case TKLExportCellValue::Empty: return m_skipValue.isEmpty();
    case TKLExportCellValue::Number: {
        bool ok = false;
        const double value = m_skipValue.toDouble(&ok);
        return ok && value == skipCell.number;
    }
    }
    return false;
}

void TKLExportFooterSum::Add(const TKLExportCellValue &cell, const TKLExportCellValue &skipCell)
{
    // The skip cell must come from the same row as the cell, as the SUMIF pairs its two ranges row
    // by row.
    if (cell.kind == TKLExportCellValue::Number && !skips(skipCell))
        m_result += cell.number;
}

QString TKLExportFooterSum::Formula(int firstRow, int lastRow) const
{
    // Columns are 0-based but rows 1-based: column 4 with rows 2 to 4 gives "E2:E4".
    const auto range = [&](int column) {
        const QString letters = ExcelColumnLetters(column);
        return QStringLiteral("%1%2:%1%3").arg(letters).arg(firstRow).arg(lastRow);
    };
    if (m_skipColumn < 0)
        return QStringLiteral("=SUM(%1)").arg(range(m_column));
    QString criterion = m_skipValue;
    // The tilde has to be escaped first; otherwise the tildes put before * and ? would be doubled
    // as well, turning "a*" into "a~~*".
    criterion.replace(u'~', QStringLiteral("~~")).replace(u'*', QStringLiteral("~*")).replace(u'?', QStringLiteral("~?"));
    criterion.replace(u'"', QStringLiteral("\"\""));
    // The three texts are filled in by one arg() call, so a "%3" inside the skip value is not
    // taken for a placeholder.
    return QStringLiteral("=SUMIF(%1,\"<>%2\",%3)").arg(range(m_skipColumn), criterion, range(m_column));
}

} // namespace kl
