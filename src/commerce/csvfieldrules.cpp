// The field rules of the client import from delimited text files.

#include "csvfieldrules.h"

#include "tokens.h"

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

} // namespace

QString CsvImportCutField(const QString &line, int column, QChar separator)
{
    if (column < 0)
        return QString();
    QString value = GetTokenEx(column + 1, line, separator, QChar(u'"')).trimmed();
    if (value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\''))
        value = value.mid(1, value.size() - 2);
    value.replace(QStringLiteral("\"\""), QStringLiteral("\""));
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
        return GetTokenEx(*first, value, QChar(char16_t(*second)), QChar(u'"'));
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
