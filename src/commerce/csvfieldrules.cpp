// The field rules of the client import from delimited text files.

#include "csvfieldrules.h"

#include <QStringList>

namespace kl {

namespace {

// A whole number in the text, or none.
std::optional<int> csvRuleNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

// A field cut out of a line: its text, and whether it stood in quotes.
struct TCsvCut {
    QString value;
    bool quoted = false;
};

// Fields end at the separator and at NUL, CR and LF, as tokens do.
bool csvFieldEnds(QChar c, QChar separator)
{
    return c == separator || c == QChar(0) || c == u'\n' || c == u'\r';
}

// The 0-based field `index` of the text. A field whose first character
// (after blanks, unless the blank separates) is a double or a single quote,
// and whose matching closing quote is followed by the separator or the end,
// is quoted: the separators inside belong to its text, the enclosing quotes
// go and the quote doubled inside stands for one. Any other field runs to the
// next separator as it stands (an apostrophe that opens a name, as in
// "'s-Hertogenbosch", takes no following field with it). Empty when the line
// has fewer fields.
TCsvCut csvCut(const QString &text, int index, QChar separator)
{
    const qsizetype len = text.size();
    const bool blankSeparates = separator == u' ';
    qsizetype start = 0;
    for (int k = 0;; ++k) {
        qsizetype i = start;
        if (!blankSeparates)
            while (i < len && text.at(i) == u' ')
                ++i;
        TCsvCut quoted;
        qsizetype end = -1;
        if (i < len && (text.at(i) == u'"' || text.at(i) == u'\'')) {
            const QChar quote = text.at(i);
            for (qsizetype j = i + 1; j < len; ++j) {
                if (text.at(j) != quote) {
                    quoted.value += text.at(j);
                    continue;
                }
                if (j + 1 < len && text.at(j + 1) == quote) {
                    quoted.value += quote;
                    ++j;
                    continue;
                }
                qsizetype after = j + 1;
                if (!blankSeparates)
                    while (after < len && text.at(after) == u' ')
                        ++after;
                if (after >= len || csvFieldEnds(text.at(after), separator)) {
                    quoted.quoted = true;
                    end = after;
                }
                break;
            }
        }
        if (!quoted.quoted) {
            end = start;
            while (end < len && !csvFieldEnds(text.at(end), separator))
                ++end;
        }
        if (k == index)
            return quoted.quoted ? quoted : TCsvCut{text.mid(start, end - start), false};
        if (end >= len)
            return {};
        start = end + 1;
    }
}

} // namespace

QString CsvImportCutField(const QString &line, int column, QChar separator)
{
    if (column < 0)
        return QString();
    const TCsvCut cut = csvCut(line, column, separator);
    QString value = cut.value;
    if (!cut.quoted) {
        value.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        value.replace(QStringLiteral("''"), QStringLiteral("'"));
    }
    return value.trimmed();
}

QString ApplyCsvFieldFunction(const QString &value, const QString &function)
{
    const QStringList parts = function.split(u';');
    if (parts.size() != 3)
        return value;
    const auto kind = csvRuleNumber(parts.at(0));
    const auto first = csvRuleNumber(parts.at(1));
    const auto second = csvRuleNumber(parts.at(2));
    if (!kind || !first || !second)
        return value;
    if (*kind == 1) {
        if (*first < 1 || *second < 0)
            return value;
        return value.mid(*first - 1, *second);
    }
    if (*kind == 2) {
        if (*first < 1 || *second < 1 || *second > 255)
            return value;
        return csvCut(value, *first - 1, QChar(char16_t(*second))).value;
    }
    return value;
}

QString CsvFieldFunctionText(int function, int first, int second)
{
    return QStringLiteral("%1;%2;%3").arg(function).arg(first).arg(second);
}

int CsvImportSalutation(const QString &text)
{
    const QString upper = text.trimmed().toUpper();
    if (upper == u"FIRMA")
        return 1;
    if (upper == u"HERR" || upper == u"HERRN")
        return 2;
    if (upper == u"FRAU")
        return 3;
    return 0;
}

std::optional<int> CsvImportClientNumber(const QString &text)
{
    return csvRuleNumber(text);
}

} // namespace kl
