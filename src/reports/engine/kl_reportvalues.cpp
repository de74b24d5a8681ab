// Values of report expressions as text: the plain form a memo shows, display
// formats, and the run-time's Format with the pinned German settings.
#include "kl_reportexpr_p.h"

#include "kl_datetime.h"
#include "kl_exceptions.h"
#include "kl_sysutils.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace kl::report {

namespace {

// Dates are left out on purpose: callers that can work with a day count, such as asNumber and the
// DateTime case of KLFormatReportValue, test for TVarKind::Date themselves.
bool isNumeric(const TVariant &v)
{
    return v.isIntegerKind() || v.kind() == TVarKind::Single || v.kind() == TVarKind::Double
        || v.kind() == TVarKind::Currency;
}

// A value as a number for a numeric display format.
bool asNumber(const TVariant &v, TVariant &number)
{
    // A date passes as its day count; a text passes only when all of it reads as a number. On
    // false the caller has no number to show and must fall back or fail.
    if (isNumeric(v) || v.kind() == TVarKind::Date) {
        number = v;
        return true;
    }
    return v.isTextKind() && KLReportTextAsNumber(v, number);
}

QString formatError(const QString &directive)
{
    return QStringLiteral("Format \"%1\" ungültig oder nicht passend zum Argument").arg(directive);
}

// Scientific form of the run-time's "%e": one digit, the decimals, "E+000".
QString scientific(double value, int precision)
{
    // An absent precision arrives as -1 and lands here too, so plain %e shows 15 significant
    // digits.
    if (precision < 0 || precision > 18)
        precision = 15;
    // Precision counts all significant digits, while Qt's 'e' format counts only those after the
    // point, hence the minus one. 1234.5 with precision 3 gives "1.23e+03", which the lines below
    // rebuild as "1,23E+003" where the decimal separator is a comma.
    QString s = QString::number(value, 'e', qMax(precision - 1, 0));   // d.ddde+XX
    const qsizetype e = s.indexOf(u'e');
    QString mantissa = s.left(e);
    const int exponent = s.mid(e + 1).toInt();
    mantissa.replace(u'.', FormatSettings().DecimalSeparator);
    return mantissa + QStringLiteral("E%1%2").arg(QChar(exponent < 0 ? u'-' : u'+')).arg(qAbs(exponent), 3, 10, QLatin1Char('0'));
}

// General form of "%g": at most `precision` significant digits, no trailing zeros.
QString general(double value, int precision)
{
    if (precision <= 0 || precision > 15)
        precision = 15;
    // Rounding goes through text and back, so that FloatToStr sees a value already cut to the
    // wanted digits and adds no trailing zeros: 1234.5678 with precision 6 becomes 1234.57.
    const double rounded = QString::number(value, 'g', precision).toDouble();
    return FloatToStr(rounded);
}

} // namespace

// Keeps the smaller Integer kind where the value fits 32 bits: 2147483647 stays an Integer,
// 2147483648 becomes an Int64.
TVariant KLReportWholeNumber(qint64 value)
{
    return value >= INT_MIN && value <= INT_MAX ? TVariant::fromInteger(int(value)) : TVariant::fromInt64(value);
}

bool KLReportTextAsNumber(const TVariant &text, TVariant &number)
{
    // Whole numbers are tried first, so "12" becomes an integer kind and not a Double, which
    // matters to callers that ask for the kind. When neither reading succeeds, number is left
    // untouched.
    const QString t = Trim(text.toString());
    qint64 whole = 0;
    double d = 0;
    if (TryStrToInt64(t, whole))
        number = KLReportWholeNumber(whole);
    else if (TryStrToFloat(t, d))
        number = TVariant::fromDouble(d);
    else
        return false;
    return true;
}

QString KLReportValueText(const TVariant &value)
{
    if (value.kind() == TVarKind::Date) {
        // A date's whole part counts days and its fraction the time, so 0.5 shows as noon without
        // a date. Exactly 0 is not in this range and takes the general text below.
        const double days = value.toDouble();
        // A time without a date (the [Time] of a report) shows only the time.
        if (days > 0 && days < 1)
            return TimeToStr(TDateTime(days));
    }
    return value.toString();
}

// Goes by kind, not by what the value looks like: the text "0" or a date is not zero here, so
// hideZeros in KLEvaluateReportText leaves them visible.
bool KLReportIsZero(const TVariant &value)
{
    if (value.isIntegerKind())
        return value.toInt64() == 0;
    if (value.kind() == TVarKind::Currency)
        return value.toCurrency() == 0;
    if (value.kind() == TVarKind::Single || value.kind() == TVarKind::Double)
        return value.toDouble() == 0;
    return false;
}

// Copies plain characters and replaces each % directive by the next argument. The first directive
// that cannot be read or does not fit its argument ends the run with an empty result. *error is
// written only on failure, so a caller that tells the outcome by it must pass it in empty.
QString KLReportFormat(const QString &format, const QList<TVariant> &args, QString *error)
{
    QString out;
    int next = 0;
    qsizetype i = 0;
    auto fail = [&](const QString &message) {
        if (error)
            *error = message;
        return QString();
    };
    while (i < format.size()) {
        const QChar c = format[i];
        if (c != u'%') {
            out += c;
            ++i;
            continue;
        }
        const qsizetype start = i++;
        if (i < format.size() && format[i] == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        // %[index:][-][width][.precision]type
        auto readNumber = [&](int &n) {
            // A star takes the number from the argument list and uses that argument up: "%*d" with
            // 5 and 42 reads width 5, then prints 42 as "   42".
            if (i < format.size() && format[i] == u'*') {
                ++i;
                if (next >= args.size() || !args[next].isIntegerKind())
                    return false;
                n = args[next++].toInt();
                return true;
            }
            const qsizetype s = i;
            while (i < format.size() && format[i].isDigit())
                ++i;
            // No digits is not an error: n keeps what the caller put in, -1 for a missing index or
            // width and 0 for a precision after a bare point.
            if (s == i)
                return true;
            n = format.mid(s, i - s).toInt();
            return true;
        };
        int number = -1;
        bool left = false;
        if (i < format.size() && format[i] == u'-') {
            left = true;
            ++i;
        }
        if (!readNumber(number))
            return fail(formatError(format.mid(start, i - start)));
        // Only the colon shows that the number just read was an index and not a width. Later
        // directives count on from it: "%1:s %s" with a, b, c gives "b c".
        if (i < format.size() && format[i] == u':') {
            next = number;
            number = -1;
            ++i;
            if (i < format.size() && format[i] == u'-') {
                left = true;
                ++i;
            }
            if (!readNumber(number))
                return fail(formatError(format.mid(start, i - start)));
        }
        const int width = number;
        int precision = -1;
        if (i < format.size() && format[i] == u'.') {
            ++i;
            precision = 0;
            if (!readNumber(precision))
                return fail(formatError(format.mid(start, i - start)));
        }
        // A lone % at the end, as in "50%", fails the whole format; a literal percent sign has to
        // be written twice.
        if (i >= format.size())
            return fail(formatError(format.mid(start)));
        const QChar type = format[i].toLower();
        ++i;
        const QString directive = format.mid(start, i - start);
        // The lower bound matters as well: "%:d" has a colon but no index, which leaves next at
        // -1.
        if (next < 0 || next >= args.size())
            return fail(formatError(directive));
        const TVariant &arg = args[next++];
        QString text;
        if (type == u's') {
            text = KLReportValueText(arg);
            if (precision >= 0)
                text = text.left(precision);
        } else if (type == u'd' || type == u'u' || type == u'x') {
            // Whole numbers; an amount or float that is whole passes too.
            qint64 v = 0;
            // 3.0 passes and 3.5 fails. The bound of 9.2e18 lies just under the largest qint64, so
            // the cast below cannot overflow.
            if (arg.isIntegerKind())
                v = arg.toInt64();
            else if (isNumeric(arg) && std::floor(arg.toDouble()) == arg.toDouble() && std::abs(arg.toDouble()) < 9.2e18)
                v = qint64(arg.toDouble());
            else
                return fail(formatError(directive));
            QString digits = type == u'x' ? QString::number(v, 16).toUpper() : QString::number(qAbs(v));
            if (type == u'u' && v < 0)
                digits = QString::number(quint32(v));
            // For whole numbers the precision is a minimum count of digits. The sign is added
            // after the zeros, so -7 with "%.3d" gives "-007".
            if (precision > digits.size())
                digits = QString(precision - digits.size(), u'0') + digits;
            text = (v < 0 && type == u'd' ? QStringLiteral("-") : QString()) + digits;
        } else if (type == u'f' || type == u'n' || type == u'm' || type == u'e' || type == u'g') {
            TVariant number;
            if (!asNumber(arg, number) || arg.isEmpty())
                return fail(formatError(directive));
            // A missing precision is still -1 here, and each type picks its own default: two
            // decimals for f and n, the currency setting for m, while e and g fall back to 15
            // inside their helpers.
            const double v = number.toDouble();
            if (type == u'f')
                text = FormatFixed(v, precision < 0 ? 2 : precision);
            else if (type == u'n')
                text = FormatNumber(v, precision < 0 ? 2 : precision);
            else if (type == u'm')
                text = CurrToStrF(v, precision < 0 ? FormatSettings().CurrencyDecimals : precision);
            else if (type == u'e')
                text = scientific(v, precision);
            else
                text = general(v, precision);
        } else {
            return fail(formatError(directive));
        }
        // The width only pads; a longer text is never cut by it.
        if (width > text.size())
            text = left ? text + QString(width - text.size(), u' ') : QString(width - text.size(), u' ') + text;
        out += text;
    }
    return out;
}

// Joins literal parts and formatted expression values into text. An evaluation error empties text
// and returns false, so the collected totalPagesCuts have a meaning only after true.
bool KLEvaluateReportText(const QList<TKLTextPart> &parts, TKLExprContext &context, QString &text,
                          const TKLDisplayFormat &format, bool hideZeros, QString *error,
                          QList<qsizetype> *totalPagesCuts)
{
    text.clear();
    if (totalPagesCuts)
        totalPagesCuts->clear();
    for (const TKLTextPart &part : parts) {
        if (!part.isExpression || !part.expression) {
            text += part.text;
            continue;
        }
        // The total is not evaluated here; only its place is noted, for the caller to fill in.
        // After "Seite 1 von " the cut is 12. Cuts count in the text without any total inserted,
        // so with several of them, filling in from the last to the first keeps the earlier ones
        // valid. Without a list, the part is evaluated like any other.
        if (totalPagesCuts && part.totalPages) {
            totalPagesCuts->append(text.size());
            continue;
        }
        TVariant value;
        if (!part.expression->Evaluate(context, value, error)) {
            text.clear();
            return false;
        }
        // Only expression values can be hidden; a "0" in a literal part stays.
        if (!(hideZeros && KLReportIsZero(value)))
            text += context.FormattedValue(value, format);
    }
    return true;
}

// Falls back to the plain text of the value whenever kind and format do not go together, so a
// wrong format in a template still shows the value.
QString KLFormatReportValue(const TVariant &value, const TKLDisplayFormat &format)
{
    if (value.isEmpty())
        return QString();
    if (format.format.isEmpty() || format.kind == TKLDisplayFormatKind::Text)
        return KLReportValueText(value);
    try {
        switch (format.kind) {
        case TKLDisplayFormatKind::Numeric: {
            TVariant number;
            if (!asNumber(value, number))
                return KLReportValueText(value);
            if (format.format.contains(u'%')) {
                QString error;
                // Success is read from error and not from text, since an empty text alone would
                // not prove a failure.
                const QString text = KLReportFormat(format.format, {number}, &error);
                return error.isEmpty() ? text : KLReportValueText(value);
            }
            const double v = number.toDouble();
            return FormatFloat(format.format, v);
        }
        case TKLDisplayFormatKind::DateTime:
            if (value.isTextKind()) {
                TDateTime d;
                if (!TryStrToDateTime(value.toString(), d))
                    return value.toString();
                return FormatDateTime(format.format, d);
            }
            if (!isNumeric(value) && value.kind() != TVarKind::Date)
                return KLReportValueText(value);
            return FormatDateTime(format.format, value.toDateTime());
        case TKLDisplayFormatKind::Boolean: {
            // The word for true comes first: "Ja,Nein" shows "Ja" for true. With fewer than two
            // words the value is shown plainly.
            const QStringList words = format.format.split(u',');
            bool truth = false;
            if (value.isTextKind() || value.kind() == TVarKind::Boolean || isNumeric(value))
                truth = value.toBool();
            else
                return KLReportValueText(value);
            return words.size() >= 2 ? words[truth ? 0 : 1] : KLReportValueText(value);
        }
        case TKLDisplayFormatKind::Text: break;
        }
    } catch (const kl::Exception &) {
        // A value that does not fit its format is shown as it is.
    }
    return KLReportValueText(value);
}

QString TKLExprContext::FormattedValue(const TVariant &value, const TKLDisplayFormat &format)
{
    return KLFormatReportValue(value, format);
}

// The format string is not part of the key, because each format has its own table of texts in
// m_formats.
size_t qHash(const TKLShownValues::TKey &key, size_t seed)
{
    return qHashMulti(seed, key.formatKind, key.valueKind, key.bits);
}

QString TKLShownValues::Text(const TVariant &value, const TKLDisplayFormat &format)
{
    // Texts are mostly shown as they are, and each is a key of its own.
    if (value.isEmpty() || value.isTextKind())
        return KLFormatReportValue(value, format);
    // The value's kind belongs to the key since equal bits can mean different values: Integer 1
    // and Boolean true both have bits 1 but may show differently.
    TKey key{int(format.kind), value.kindCode(), 0};
    switch (value.kind()) {
    // -0.0 and 0.0 may show apart: floats are told apart by their bits.
    case TVarKind::Single:
    case TVarKind::Double:
    case TVarKind::Date: key.bits = std::bit_cast<quint64>(value.toDouble()); break;
    case TVarKind::Currency: key.bits = quint64(value.toCurrency()); break;
    case TVarKind::Boolean: key.bits = value.toBool() ? 1 : 0; break;
    default: key.bits = quint64(value.toInt64()); break;
    }
    auto table = std::find_if(m_formats.begin(), m_formats.end(),
                              [&](const TFormatTexts &f) { return f.format == format.format; });
    // Formats are searched one after another, so their number is kept small: at 64 all tables are
    // dropped and filled anew. The clear invalidates table, which the insert below sets again.
    if (table == m_formats.end()) {
        if (m_formats.size() >= 64)
            m_formats.clear();
        // Hours, minutes, seconds, milliseconds and separators; no "m",
        // which may be the month.
        const bool timeOfDay = !format.format.isEmpty()
                               && std::all_of(format.format.cbegin(), format.format.cend(), [](QChar c) {
                                      return QStringView(u"hHnNsSzZ:. -").contains(c);
                                  });
        table = m_formats.insert(m_formats.end(), TFormatTexts{format.format, {}, timeOfDay});
    }
    // Such a format shows nothing of the day, so the key keeps only the milliseconds since
    // midnight: 08:15 on any two days gives 29700000 and shares one text. The table's flag is
    // fixed by its format, so these keys never mix with full date bits of the same kind.
    if (table->timeOfDay && format.kind == TKLDisplayFormatKind::DateTime && value.kind() == TVarKind::Date)
        key.bits = quint64(MSecOfDay(value.toDateTime()));
    if (const auto known = table->texts.constFind(key); known != table->texts.cend())
        return *known;
    if (table->texts.size() >= 50000)
        table->texts.clear();
    return *table->texts.insert(key, KLFormatReportValue(value, format));
}

} // namespace kl::report
