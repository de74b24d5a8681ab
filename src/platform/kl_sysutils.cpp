/*
 * Converts between text and whole numbers, floating numbers, dates and times, using the separators
 * and patterns of a TFormatSettings where one is passed. Floating output works on decimal digits:
 * decimalDigitsOf splits a double into digits and a point position, the rounding helpers change
 * these, and the formatters lay them out. Dates are written by formatInto, which calls itself for
 * nested formats, and read through a Scanner that scanDate and scanTime move forward. The Try
 * functions do the parsing; the throwing and defaulting ones wrap them. Typed dates with a short
 * or absent year depend on Today().
 */
#include "kl_sysutils.h"

#include "kl_clock.h"
#include "kl_exceptions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kl {

// ---------------------------------------------------------------- texts

QString Trim(const QString &s)
{
    qsizetype b = 0, e = s.size();
    // Everything up to code 32 counts as blank, so tabs, line ends and other control characters go
    // too, while a no-break space (U+00A0) stays.
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

QString TrimLeft(const QString &s)
{
    qsizetype b = 0;
    while (b < s.size() && s.at(b).unicode() <= 32)
        ++b;
    return s.mid(b);
}

QString TrimRight(const QString &s)
{
    qsizetype e = s.size();
    while (e > 0 && s.at(e - 1).unicode() <= 32)
        --e;
    return s.left(e);
}

// These two follow Unicode and may change the length ("ß" becomes "SS"), unlike UpperCase and
// LowerCase below, which touch the 26 ASCII letters only and leave "ä" as it is.
QString AnsiUpperCase(const QString &s) { return s.toUpper(); }
QString AnsiLowerCase(const QString &s) { return s.toLower(); }

QString UpperCase(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

QString LowerCase(const QString &s)
{
    QString r = s;
    for (QChar &c : r)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return r;
}

// ---------------------------------------------------------------- whole numbers

bool TryStrToInt64(const QString &s, qint64 &value)
{
    qsizetype i = 0;
    const qsizetype n = s.size();
    // Blanks are skipped in front only: " 12" is read, but "12 " fails in the digit loop.
    while (i < n && (s.at(i) == u' ' || s.at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (s.at(i) == u'-' || s.at(i) == u'+')) {
        negative = s.at(i) == u'-';
        ++i;
    }
    int base = 10;
    // The sign stands before the base prefix, so "-$1F" gives -31. A prefix without digits ("$",
    // "0x") leaves i at the end and is refused below.
    if (i < n && s.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && s.at(i) == u'0' && (s.at(i + 1) == u'x' || s.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return false;
    quint64 acc = 0;
    // The magnitude is collected unsigned. Negative numbers may go one further, because the
    // smallest qint64 is -9223372036854775808.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    for (; i < n; ++i) {
        const char16_t c = s.at(i).unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return false;
        // Tested before multiplying, so acc never passes the limit. With acc = 922337203685477580
        // and base 10, a positive number still takes the digit 7, but for 8 the right side drops
        // to ...579 and the text is refused.
        if (acc > (limit - quint64(digit)) / quint64(base))
            return false;
        acc = acc * quint64(base) + quint64(digit);
    }
    // The negation is done unsigned, where it wraps; negating a qint64 could not reach the
    // smallest value without overflow.
    value = negative ? qint64(0 - acc) : qint64(acc);
    return true;
}

bool TryStrToInt(const QString &s, int &value)
{
    qint64 v;
    // The caller's value is written on success only, which holds for the 64-bit function as well.
    if (!TryStrToInt64(s, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    value = int(v);
    return true;
}

int StrToIntDef(const QString &s, int defaultValue)
{
    int v;
    return TryStrToInt(s, v) ? v : defaultValue;
}

int StrToInt(const QString &s)
{
    int v;
    if (!TryStrToInt(s, v))
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert").arg(s));
    return v;
}

QString IntToHex(qint64 value, int digits)
{
    // The cast shows negative values in 64-bit two's complement, so -1 gives sixteen F whatever
    // `digits` says.
    QString r = QString::number(quint64(value), 16).toUpper();
    if (value < 0 && digits < 16)
        r = QString::number(quint64(value), 16).toUpper();
    // `digits` is a minimum width and nothing is cut off: 255 with 4 gives "00FF", with 1 it gives
    // "FF".
    while (r.size() < digits)
        r.prepend(u'0');
    return r;
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    // The result for anything that is no hex digit; callers have to test for it before using the
    // value as a digit.
    return -1;
}

// ---------------------------------------------------------------- floating numbers

bool TryStrToFloat(const QString &s, double &value, const TFormatSettings &fs)
{
    const QString t = Trim(s);
    if (t.isEmpty())
        return false;
    // The number is rebuilt in the plain form std::from_chars reads: always '.' as the point,
    // whatever the settings use, and no leading '+', which from_chars rejects.
    std::string ascii;
    ascii.reserve(size_t(t.size()));
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (t.at(i) == u'+' || t.at(i) == u'-') {
        if (t.at(i) == u'-')
            ascii += '-';
        ++i;
    }
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9') {
            ascii += char(c.unicode());
            digits = true;
        } else if (c == fs.DecimalSeparator && !point) {
            ascii += '.';
            point = true;
        } else {
            // The first other character ends the mantissa, a second decimal separator included.
            // Unless it starts an exponent, the i != n test below then refuses the text. Thousand
            // separators are therefore not accepted: with ',' as the decimal separator, "1.234,5"
            // fails at the point.
            break;
        }
    }
    // One digit on either side of the separator is enough, so ",5" passes and a lone "," does not.
    if (!digits)
        return false;
    if (i < n && (t.at(i) == u'e' || t.at(i) == u'E')) {
        ascii += 'e';
        ++i;
        if (i < n && (t.at(i) == u'+' || t.at(i) == u'-'))
            ascii += char(t.at(i++).unicode());
        bool expDigits = false;
        while (i < n && t.at(i) >= u'0' && t.at(i) <= u'9') {
            ascii += char(t.at(i++).unicode());
            expDigits = true;
        }
        if (!expDigits)
            return false;
    }
    if (i != n)
        return false;
    double v = 0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    // A value too large for a double, such as "1e999", is refused here instead of becoming
    // infinite.
    if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

double StrToFloat(const QString &s, const TFormatSettings &fs)
{
    double v;
    if (!TryStrToFloat(s, v, fs))
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(s));
    return v;
}

double StrToFloatDef(const QString &s, double defaultValue, const TFormatSettings &fs)
{
    double v;
    return TryStrToFloat(s, v, fs) ? v : defaultValue;
}

namespace {

// The decimal digits of |value|: digits without leading zeros and the number
// of digits in front of the decimal point (may be <= 0 or beyond the digits).
struct DecimalDigits {
    std::string digits;   // empty for zero
    // The place of the point counted from the first digit: 123.45 is "12345" with 3, 0.00123 is
    // "123" with -2, and 1200 is "12" with 4.
    int pointPos = 0;
    bool negative = false;
};

// Takes the shortest decimal text that reads back as the same double, so later rounding sees the
// digits a person would write: 1.005 yields "1005" and rounds to 1.01, although the stored binary
// value lies slightly below 1.005. The value must be finite, because the text of an infinity has
// no exponent to parse; the public formatters sort such values out first.
DecimalDigits decimalDigitsOf(double value)
{
    DecimalDigits d;
    d.negative = std::signbit(value) && value != 0;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string sci(buf, res.ptr);   // d.ddde[+-]xx, shortest round trip
    const auto e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    const int exponent = std::stoi(sci.substr(e + 1));
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    while (!mantissa.empty() && mantissa.back() == '0')
        mantissa.pop_back();
    // Stripping the zeros leaves nothing of a zero, which is returned without a sign.
    if (mantissa.empty() || mantissa == "0")
        return {{}, 0, false};
    d.digits = mantissa;
    // Scientific form has one digit in front of the point, hence the 1: 1.2345e+02 puts it after
    // the third digit.
    d.pointPos = exponent + 1;
    return d;
}

// Rounds to `keep` significant digits, halves away from zero.
void roundToDigits(DecimalDigits &d, int keep)
{
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    if (int(d.digits.size()) <= keep)
        return;
    // The first dropped digit alone decides; the ones behind it cannot change the outcome.
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        // Carries through trailing nines. Rounding 9.996 to three digits turns "999" into "000",
        // the inserted 1 makes it "1000", and the point moves one place right, which gives 10.
        while (i >= 0 && d.digits[size_t(i)] == '9') {
            d.digits[size_t(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        } else {
            ++d.digits[size_t(i)];
        }
    }
    // Rounding can leave new zeros at the end. They are dropped again, so the result may hold
    // fewer than `keep` digits and the code that lays it out has to pad.
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.pointPos = 0;
}

// Rounds to `decimals` digits behind the point.
DecimalDigits roundedFixed(double value, int decimals)
{
    DecimalDigits d = decimalDigitsOf(value);
    if (!d.digits.empty()) {
        // The count of significant digits that survive: 123.456 with 2 decimals keeps 3 + 2 = 5.
        // Small values give 0 or less.
        const int keep = d.pointPos + decimals;
        // The value is below a tenth of the last place shown and can only become zero.
        if (keep < 0) {
            d.digits.clear();
        } else if (keep == 0) {
            // Only the first digit decides: 0.5 rounds up to one unit of the last place.
            if (d.digits[0] >= '5') {
                // The digit becomes one unit of the last place, which lies one position higher:
                // 0.005 with 2 decimals goes from "5" at -2 to "1" at -1, that is 0.01.
                d.digits = "1";
                d.pointPos += 1;
            } else {
                d.digits.clear();
            }
        } else {
            roundToDigits(d, keep);
        }
    }
    // A value rounded away loses its sign too, so -0.001 with 2 decimals prints as 0.00 and not as
    // -0.00.
    if (d.digits.empty()) {
        d.pointPos = 0;
        d.negative = false;
    }
    return d;
}

// The integer and fraction digit strings of a rounded value.
void splitFixed(const DecimalDigits &d, int decimals, std::string &intPart, std::string &fracPart)
{
    intPart.clear();
    fracPart.clear();
    // Places beyond the stored digits are filled with '0'. For a value below 1 the loop does not
    // run and intPart stays empty; fixedText then puts in a "0", while formatSection leaves that
    // to the pattern.
    for (int i = 0; i < d.pointPos; ++i)
        intPart += i < int(d.digits.size()) ? d.digits[size_t(i)] : '0';
    for (int i = 0; i < decimals; ++i) {
        // Negative while still inside the zeros that follow the point, as in 0.01, where the first
        // place has index -1.
        const int idx = d.pointPos + i;
        fracPart += (idx >= 0 && idx < int(d.digits.size())) ? d.digits[size_t(idx)] : '0';
    }
}

QString groupThousands(const std::string &intPart, QChar separator)
{
    QString r;
    const int n = int(intPart.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes where the number of digits still to come is a multiple of three: for
        // "1234567" that is before the 2 and before the 5.
        if (i > 0 && (n - i) % 3 == 0)
            r += separator;
        r += QChar(intPart[size_t(i)]);
    }
    return r;
}

QString fixedText(double value, int decimals, const TFormatSettings &fs, bool thousands)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    // Out-of-range requests are not an error; they are pulled into 0 to 18 decimals.
    decimals = std::clamp(decimals, 0, 18);
    const DecimalDigits d = roundedFixed(value, decimals);
    std::string ip, fp;
    splitFixed(d, decimals, ip, fp);
    if (ip.empty())
        ip = "0";
    QString r = d.negative ? QStringLiteral("-") : QString();
    r += thousands ? groupThousands(ip, fs.ThousandSeparator) : QString::fromLatin1(ip);
    if (decimals > 0)
        r += fs.DecimalSeparator + QString::fromLatin1(fp);
    return r;
}

} // namespace

QString FormatFixed(double value, int decimals, const TFormatSettings &fs)
{
    return fixedText(value, decimals, fs, false);
}

QString FormatNumber(double value, int decimals, const TFormatSettings &fs)
{
    return fixedText(value, decimals, fs, true);
}

QString CurrToStrF(double value, int decimals, const TFormatSettings &fs)
{
    // The amount is formatted without a sign, since the patterns below decide where the minus or
    // the brackets go.
    const QString amount = FormatNumber(std::fabs(value), decimals, fs);
    const QString &symbol = fs.CurrencyString;
    auto positive = [&](int mode) -> QString {
        switch (mode) {
        case 0: return symbol + amount;
        case 1: return amount + symbol;
        case 2: return symbol + u' ' + amount;
        default: return amount + u' ' + symbol;
        }
    };
    // Comparing the texts catches negative amounts that round to zero: -0.004 with 2 decimals
    // takes the positive form and shows no minus.
    if (value >= 0 || FormatNumber(std::fabs(value), decimals, fs) == FormatNumber(0.0, decimals, fs))
        return positive(fs.CurrencyFormat);
    switch (fs.NegCurrFormat) {
    case 0: return u'(' + symbol + amount + u')';
    case 1: return u'-' + symbol + amount;
    case 2: return symbol + u'-' + amount;
    case 3: return symbol + amount + u'-';
    case 4: return u'(' + amount + symbol + u')';
    case 5: return u'-' + amount + symbol;
    case 6: return amount + u'-' + symbol;
    case 7: return amount + symbol + u'-';
    case 8: return u'-' + amount + u' ' + symbol;
    case 9: return u'-' + symbol + u' ' + amount;
    case 10: return amount + u' ' + symbol + u'-';
    case 11: return symbol + u' ' + amount + u'-';
    case 12: return symbol + u' ' + u'-' + amount;
    case 13: return amount + u'-' + u' ' + symbol;
    case 14: return u'(' + symbol + u' ' + amount + u')';
    case 15: return u'(' + amount + u' ' + symbol + u')';
    default: return u'-' + positive(fs.CurrencyFormat);
    }
}

QString FloatToStr(double value, const TFormatSettings &fs)
{
    if (!std::isfinite(value))
        return std::isnan(value) ? QStringLiteral("NAN") : (value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF"));
    DecimalDigits d = decimalDigitsOf(value);
    // Fifteen digits hide the noise of binary arithmetic: 0.1 + 0.2 is 0.30000000000000004 in full
    // and prints as 0.3.
    roundToDigits(d, 15);
    if (d.digits.empty())
        return QStringLiteral("0");
    QString r = d.negative ? QStringLiteral("-") : QString();
    const int nd = int(d.digits.size());
    // Plain notation covers 0.0001 up to just below 1E15. 0.0001 has the point position -3 and
    // stays plain, 0.00001 has -4 and becomes "1E-5", and 1e15 has 16 and becomes "1E15".
    if (d.pointPos > 15 || d.pointPos < -3) {
        r += QChar(d.digits[0]);
        if (nd > 1)
            r += fs.DecimalSeparator + QString::fromLatin1(d.digits.substr(1));
        r += u'E' + QString::number(d.pointPos - 1);
        return r;
    }
    if (d.pointPos <= 0) {
        r += u'0';
        r += fs.DecimalSeparator;
        r += QString(-d.pointPos, u'0');
        r += QString::fromLatin1(d.digits);
        return r;
    }
    for (int i = 0; i < d.pointPos; ++i)
        r += i < nd ? QChar(d.digits[size_t(i)]) : QChar(u'0');
    if (nd > d.pointPos)
        r += fs.DecimalSeparator + QString::fromLatin1(d.digits.substr(size_t(d.pointPos)));
    return r;
}

namespace {

// One section of a number pattern after parsing. Literal text in front of the first place collects
// in `prefix`, later text in `suffix`; the counts tell formatSection which zeros must be shown.
struct NumberSection {
    QString prefix, suffix;
    int intZeros = 0;      // '0' places in front of the point
    int minDecimals = 0;   // '0' places behind the point
    int maxDecimals = 0;   // all places behind the point
    bool thousands = false;
    bool hasPlaces = false;
    bool scientific = false;
    bool expSignAlways = false;
    int expDigits = 0;
};

QStringList splitSections(const QString &pattern)
{
    QStringList sections;
    QString cur;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            // A semicolon inside quotes does not split. The quote marks stay in the section
            // because parseSection still needs them to tell literal text from places.
            if (c == quote)
                quote = QChar();
            cur += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            cur += c;
        } else if (c == u';') {
            sections << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Added even when empty, so the result has at least one section and index 0 is valid for
    // FormatFloat.
    sections << cur;
    return sections;
}

// Reads a section from left to right. For #,##0.00" €" it finds thousands, one integer zero, two
// decimals that are both required, and the suffix " €". Once text follows the places, inSuffix is
// set and later '0', '#', '.' or ',' are plain text.
NumberSection parseSection(const QString &s)
{
    NumberSection sec;
    bool afterPoint = false, inSuffix = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        QString &literal = sec.hasPlaces ? sec.suffix : sec.prefix;
        if (c == u'"' || c == u'\'') {
            const qsizetype end = s.indexOf(c, i + 1);
            // An unclosed quote runs to the end of the section. Setting i to the closing mark lets
            // the loop's own ++i step over it.
            const qsizetype stop = end < 0 ? s.size() : end;
            literal += s.mid(i + 1, stop - i - 1);
            i = stop;
            if (sec.hasPlaces)
                inSuffix = true;
            continue;
        }
        if (!inSuffix && (c == u'0' || c == u'#')) {
            sec.hasPlaces = true;
            if (afterPoint) {
                ++sec.maxDecimals;
                // A '0' makes all decimals up to it required, '#' places before it included:
                // "0.#0" shows two decimals at least.
                if (c == u'0')
                    sec.minDecimals = sec.maxDecimals;
            } else if (c == u'0') {
                ++sec.intZeros;
            }
            continue;
        }
        if (!inSuffix && c == u'.' && !afterPoint) {
            afterPoint = true;
            sec.hasPlaces = true;
            continue;
        }
        if (!inSuffix && c == u',' && !afterPoint) {
            sec.thousands = true;
            continue;
        }
        // An E counts as an exponent only after a place and with a sign behind it; otherwise it is
        // ordinary text.
        if (!inSuffix && sec.hasPlaces && (c == u'E' || c == u'e') && i + 1 < s.size()
            && (s.at(i + 1) == u'+' || s.at(i + 1) == u'-')) {
            sec.scientific = true;
            sec.expSignAlways = s.at(i + 1) == u'+';
            i += 2;
            while (i < s.size() && s.at(i) == u'0') {
                ++sec.expDigits;
                ++i;
            }
            // The inner loop stops on the first character after the exponent zeros; stepping back
            // makes up for the ++i of the outer loop.
            --i;
            inSuffix = true;
            continue;
        }
        if (sec.hasPlaces)
            inSuffix = true;
        literal += c;
    }
    return sec;
}

QString formatSection(const NumberSection &sec, double magnitude, bool negativeSign, const TFormatSettings &fs)
{
    QString body;
    if (sec.scientific) {
        DecimalDigits d = decimalDigitsOf(magnitude);
        const int intPlaces = std::max(1, sec.intZeros);
        roundToDigits(d, intPlaces + sec.maxDecimals);
        // The exponent is what remains after the integer places are taken. 12345 under "0.00E+00"
        // is rounded to "123" with the point at 5, so the exponent is 5 - 1 = 4 and the text reads
        // 1.23E+04.
        int exponent = d.digits.empty() ? 0 : d.pointPos - intPlaces;
        std::string digits = d.digits;
        // Puts back the zeros that rounding stripped, so that both substr calls find all their
        // places.
        digits.resize(size_t(intPlaces + sec.maxDecimals), '0');
        body = QString::fromLatin1(digits.substr(0, size_t(intPlaces)));
        std::string frac = digits.substr(size_t(intPlaces));
        // Drops zeros that stand on '#' places only; places marked '0' stay.
        while (int(frac.size()) > sec.minDecimals && !frac.empty() && frac.back() == '0')
            frac.pop_back();
        if (!frac.empty())
            body += fs.DecimalSeparator + QString::fromLatin1(frac);
        QString exp = QString::number(std::abs(exponent));
        while (exp.size() < sec.expDigits)
            exp.prepend(u'0');
        body += u'E';
        if (exponent < 0)
            body += u'-';
        else if (sec.expSignAlways)
            body += u'+';
        body += exp;
    } else {
        const DecimalDigits d = roundedFixed(magnitude, sec.maxDecimals);
        std::string ip, fp;
        splitFixed(d, sec.maxDecimals, ip, fp);
        while (!ip.empty() && ip.front() == '0')
            ip.erase(ip.begin());
        // Without a '0' in front of the point nothing is filled in, so 0.5 under "#.##" begins
        // with the decimal separator and has no leading zero.
        while (int(ip.size()) < sec.intZeros)
            ip.insert(ip.begin(), '0');
        while (int(fp.size()) > sec.minDecimals && fp.back() == '0')
            fp.pop_back();
        body = sec.thousands ? groupThousands(ip, fs.ThousandSeparator) : QString::fromLatin1(ip);
        if (!fp.empty())
            body += fs.DecimalSeparator + QString::fromLatin1(fp);
        if (body.isEmpty() && !sec.hasPlaces)
            body.clear();
        // No minus in front of a value that was rounded to zero.
        negativeSign = negativeSign && !d.digits.empty();
    }
    // The sign goes in front of the literal prefix: -5 under "EUR "0 with the text quoted gives
    // "-EUR 5".
    return (negativeSign ? QStringLiteral("-") : QString()) + sec.prefix + body + sec.suffix;
}

} // namespace

QString FormatFloat(const QString &pattern, double value, const TFormatSettings &fs)
{
    if (!std::isfinite(value))
        return FloatToStr(value, fs);
    if (pattern.isEmpty())
        return FloatToStr(value, fs);
    const QStringList sections = splitSections(pattern);
    const bool negative = value < 0;
    int index = 0;
    // The sections stand for positive, negative and zero values in this order. An absent or empty
    // one falls back to the first.
    if (value == 0 && sections.size() >= 3 && !sections.at(2).isEmpty())
        index = 2;
    else if (negative && sections.size() >= 2 && !sections.at(1).isEmpty())
        index = 1;
    // With "0;(0)" the value -3 takes the second section, whose brackets become prefix and suffix,
    // and prints as "(3)".
    const NumberSection sec = parseSection(sections.at(index));
    // A section of its own for negative numbers carries its own sign.
    const bool sign = negative && index == 0;
    return formatSection(sec, std::fabs(value), sign, fs);
}

// ---------------------------------------------------------------- dates and times

namespace {

// The number with leading zeros up to the width, written straight into the
// text (dates are formatted for every cell of a list).
void appendNumber(QString &out, int value, int width)
{
    if (value < 0) {
        QString n = QString::number(value);
        while (n.size() < width)
            n.prepend(u'0');
        out += n;
        return;
    }
    char16_t digits[12];
    int count = 0;
    // Digits come out lowest first and are written in reverse below. The do loop runs at least
    // once, so 0 gives a digit; twelve places are enough for any int.
    do {
        digits[count++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = count; i < width; ++i)
        out += u'0';
    while (count > 0)
        out += QChar(digits[--count]);
}

bool startsWithNoCase(const QString &s, qsizetype pos, QStringView what)
{
    return QStringView(s).mid(pos, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// Does the format use a 12-hour clock marker?
bool hasAmPm(const QString &format)
{
    return format.contains(u"AM/PM", Qt::CaseInsensitive) || format.contains(u"A/P", Qt::CaseInsensitive)
           || format.contains(u"AMPM", Qt::CaseInsensitive);
}

void formatInto(QString &out, const QString &format, TDateTime value, const TFormatSettings &fs, int depth)
{
    // Formats can refer to others, and a ShortDateFormat that itself contains 'c' would call
    // itself without end. Levels 0 to 2 produce text, deeper ones nothing.
    if (depth > 2)
        return;
    const TDateParts dp = DecodeDate(value);
    const TTimeParts tp = DecodeTime(value);
    // Found out before the loop, because the marker may stand behind the hours it changes.
    const bool twelve = hasAmPm(format);
    bool lastWasHour = false;
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = format.at(i);
        const QChar up = c.toUpper();
        qsizetype run = 1;
        // A run of the same letter in either case forms one token, and its length selects the
        // form.
        while (i + run < n && format.at(i + run).toUpper() == up)
            ++run;
        if (c == u'"' || c == u'\'') {
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end;
            out += QStringView(format).mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        if (up == u'A') {
            const bool pm = tp.hour >= 12;
            // The longer marker is spelled out in the format, and the output copies its case:
            // "am/pm" prints "pm", "AM/PM" prints "PM". The AMPM form takes the texts from the
            // settings instead.
            if (startsWithNoCase(format, i, u"AM/PM")) {
                const QString am = format.mid(i, 2), pmText = format.mid(i + 3, 2);
                out += pm ? pmText : am;
                i += 5;
            } else if (startsWithNoCase(format, i, u"A/P")) {
                out += pm ? format.at(i + 2) : format.at(i);
                i += 3;
            } else if (startsWithNoCase(format, i, u"AMPM")) {
                out += pm ? fs.TimePMString : fs.TimeAMString;
                i += 4;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        bool hourToken = false;
        switch (up.unicode()) {
        case u'D':
            if (run == 1 || run == 2) {
                appendNumber(out, dp.day, int(run));
            } else if (run == 3) {
                out += fs.shortDayName(DayOfWeek(value));
            } else if (run == 4) {
                out += fs.longDayName(DayOfWeek(value));
            } else if (run == 5) {
                formatInto(out, fs.ShortDateFormat, value, fs, depth + 1);
            } else {
                formatInto(out, fs.LongDateFormat, value, fs, depth + 1);
            }
            break;
        case u'M':
            // In "dd.mm.yyyy hh:mm" the first mm is the month, because the last letter token
            // before it was a day, and the second is the minutes.
            if (lastWasHour && run <= 2) {
                appendNumber(out, tp.minute, int(run));
            } else if (run <= 2) {
                appendNumber(out, dp.month, int(run));
            } else if (run == 3) {
                out += fs.shortMonthName(dp.month);
            } else {
                out += fs.longMonthName(dp.month);
            }
            break;
        case u'Y':
            if (run <= 2)
                appendNumber(out, dp.year % 100, 2);
            else
                appendNumber(out, dp.year, 4);
            break;
        case u'H': {
            int h = tp.hour;
            if (twelve) {
                // On a 12-hour clock, midnight and noon both show 12, and 13 shows 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            appendNumber(out, h, run >= 2 ? 2 : 1);
            hourToken = true;
            break;
        }
        case u'N':
            appendNumber(out, tp.minute, run >= 2 ? 2 : 1);
            break;
        case u'S':
            appendNumber(out, tp.second, run >= 2 ? 2 : 1);
            break;
        case u'Z':
            appendNumber(out, tp.msec, run >= 3 ? 3 : 1);
            break;
        case u'T':
            formatInto(out, run >= 2 ? fs.LongTimeFormat : fs.ShortTimeFormat, value, fs, depth + 1);
            break;
        case u'C':
            formatInto(out, fs.ShortDateFormat, value, fs, depth + 1);
            // The general format leaves out the time at exactly midnight, so a pure date prints
            // without 00:00:00.
            if (MSecOfDay(value) != 0) {
                out += u' ';
                formatInto(out, fs.LongTimeFormat, value, fs, depth + 1);
            }
            break;
        // '/' and ':' are placeholders for the separators of the settings. Other punctuation is
        // copied unchanged by the default case.
        case u'/':
            for (qsizetype k = 0; k < run; ++k)
                out += fs.DateSeparator;
            break;
        case u':':
            for (qsizetype k = 0; k < run; ++k)
                out += fs.TimeSeparator;
            break;
        default:
            out += QStringView(format).mid(i, run);
            break;
        }
        // 'm' right after an hour means minutes; separators and blanks keep that link.
        if (hourToken)
            lastWasHour = true;
        else if (up == u'M' || up.isLetter())
            lastWasHour = false;
        i += run;
    }
}

// Scanner for typed dates and times.
struct Scanner {
    // A reference, so the text must outlive the scanner. `pos` moves forward only and is not put
    // back when a scan fails halfway; another attempt needs a new Scanner.
    const QString &s;
    qsizetype pos = 0;

    void skipBlanks()
    {
        while (pos < s.size() && s.at(pos) == u' ')
            ++pos;
    }
    bool atEnd()
    {
        skipBlanks();
        return pos >= s.size();
    }
    bool number(int &value, int &digits)
    {
        skipBlanks();
        value = 0;
        digits = 0;
        // Stops once the value has five significant digits, which keeps it far from overflow.
        // Digits left over make the next separator or end test fail. Leading zeros do count in
        // `digits`, which expandYear relies on.
        while (pos < s.size() && s.at(pos) >= u'0' && s.at(pos) <= u'9' && value < 10000) {
            value = value * 10 + (s.at(pos).unicode() - u'0');
            ++digits;
            ++pos;
        }
        return digits > 0;
    }
    bool character(QChar c)
    {
        skipBlanks();
        if (pos < s.size() && s.at(pos) == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool word(const QString &w)
    {
        skipBlanks();
        // An empty word would match anywhere, so it is refused.
        if (!w.isEmpty() && s.mid(pos, w.size()).compare(w, Qt::CaseInsensitive) == 0) {
            pos += w.size();
            return true;
        }
        return false;
    }
};

enum class DateOrder { DMY, MDY, YMD };

DateOrder dateOrderOf(const QString &shortDateFormat)
{
    // The first day, month or year letter settles the order: "dd.mm.yyyy" gives DMY. A format with
    // none of them is read as DMY.
    for (QChar c : shortDateFormat) {
        const QChar u = c.toUpper();
        if (u == u'D')
            return DateOrder::DMY;
        if (u == u'M')
            return DateOrder::MDY;
        if (u == u'Y')
            return DateOrder::YMD;
    }
    return DateOrder::DMY;
}

int expandYear(int year, int digits, const TFormatSettings &fs)
{
    // Only years typed with one or two digits are completed; "0025" stays the year 25.
    if (year > 99 || digits > 2)
        return year;
    const int currentYear = DecodeDate(Today()).year;
    // The completed year falls into the hundred years from centuryBase on. With 2025 as the
    // current year and a window of 50 the base is 1975: 80 becomes 1980, while 30 first becomes
    // 1930, lies below the base and moves to 2030. A window of 0 keeps the current century.
    const int centuryBase = currentYear - fs.TwoDigitYearCenturyWindow;
    year += centuryBase / 100 * 100;
    if (fs.TwoDigitYearCenturyWindow > 0 && year < centuryBase)
        year += 100;
    return year;
}

bool scanDate(Scanner &sc, TDateTime &result, const TFormatSettings &fs)
{
    int n1, n2, n3, l1, l2, l3 = 0;
    if (!sc.number(n1, l1) || !sc.character(fs.DateSeparator) || !sc.number(n2, l2))
        return false;
    const DateOrder order = dateOrderOf(fs.ShortDateFormat);
    int y, m, d;
    if (sc.character(fs.DateSeparator)) {
        if (!sc.number(n3, l3))
            return false;
        switch (order) {
        case DateOrder::DMY: d = n1; m = n2; y = expandYear(n3, l3, fs); break;
        case DateOrder::MDY: m = n1; d = n2; y = expandYear(n3, l3, fs); break;
        case DateOrder::YMD: y = expandYear(n1, l1, fs); m = n2; d = n3; break;
        }
    } else {
        // Two numbers mean day and month of the current year. A year-first format reads them as
        // month and day, like the MDY order.
        y = DecodeDate(Today()).year;
        if (order == DateOrder::DMY) {
            d = n1;
            m = n2;
        } else {
            m = n1;
            d = n2;
        }
    }
    // A trailing separator ("1.2.") is accepted.
    sc.character(fs.DateSeparator);
    // Day and month were not checked for range up to here; the outcome of TryEncodeDate decides.
    return TryEncodeDate(y, m, d, result);
}

bool scanTime(Scanner &sc, TDateTime &result, const TFormatSettings &fs)
{
    int h, m = 0, s = 0, ms = 0, l;
    // The hour alone is enough; minutes, seconds and milliseconds stay 0 unless their separator
    // follows.
    if (!sc.number(h, l))
        return false;
    if (sc.character(fs.TimeSeparator)) {
        if (!sc.number(m, l))
            return false;
        if (sc.character(fs.TimeSeparator)) {
            if (!sc.number(s, l))
                return false;
            if (sc.character(fs.DecimalSeparator) || sc.character(u'.')) {
                // The digits are taken as a count of milliseconds, not as a decimal fraction: ".5"
                // is 5 ms and ".500" is 500 ms.
                if (!sc.number(ms, l))
                    return false;
            }
        }
    }
    // -1 means no marker was typed, and the hour is then taken as 24-hour time.
    int pm = -1;
    if (sc.word(u"AM"_qs) || (!fs.TimeAMString.isEmpty() && sc.word(fs.TimeAMString)))
        pm = 0;
    else if (sc.word(u"PM"_qs) || (!fs.TimePMString.isEmpty() && sc.word(fs.TimePMString)))
        pm = 1;
    if (pm >= 0) {
        // With a marker the hour must be 1 to 12. Setting 12 to 0 first makes 12 AM hour 0 and,
        // after adding 12, 12 PM hour 12.
        if (h == 0 || h > 12)
            return false;
        if (h == 12)
            h = 0;
        if (pm == 1)
            h += 12;
    }
    return TryEncodeTime(h, m, s, ms, result);
}

} // namespace

QString FormatDateTime(const QString &format, TDateTime value, const TFormatSettings &fs)
{
    QString out;
    out.reserve(format.size() + 16);
    // An empty format stands for "c", so DateToStr with an empty ShortDateFormat also prints the
    // general form.
    formatInto(out, format.isEmpty() ? QStringLiteral("c") : format, value, fs, 0);
    return out;
}

QString DateToStr(TDateTime value, const TFormatSettings &fs) { return FormatDateTime(fs.ShortDateFormat, value, fs); }
QString TimeToStr(TDateTime value, const TFormatSettings &fs) { return FormatDateTime(fs.LongTimeFormat, value, fs); }
QString DateTimeToStr(TDateTime value, const TFormatSettings &fs) { return FormatDateTime(QStringLiteral("c"), value, fs); }

bool TryStrToDate(const QString &s, TDateTime &value, const TFormatSettings &fs)
{
    Scanner sc{s};
    TDateTime d;
    // Text left over after the date refuses the whole input, blanks excepted. The caller's value
    // stays untouched then.
    if (!scanDate(sc, d, fs) || !sc.atEnd())
        return false;
    value = d;
    return true;
}

bool TryStrToTime(const QString &s, TDateTime &value, const TFormatSettings &fs)
{
    Scanner sc{s};
    TDateTime t;
    if (!scanTime(sc, t, fs) || !sc.atEnd())
        return false;
    value = t;
    return true;
}

bool TryStrToDateTime(const QString &s, TDateTime &value, const TFormatSettings &fs)
{
    Scanner sc{s};
    TDateTime d, t;
    // A date alone is complete; otherwise the same scanner goes on to read the time right behind
    // it.
    if (scanDate(sc, d, fs)) {
        if (sc.atEnd()) {
            value = d;
            return true;
        }
        if (scanTime(sc, t, fs) && sc.atEnd()) {
            value = CombineDateTime(d, t);
            return true;
        }
    }
    // Reached when no date could be read or when the rest was no time. The text is then tried as a
    // bare time from its start, with a fresh scanner, since this one has already moved.
    return TryStrToTime(s, value, fs);
}

TDateTime StrToDate(const QString &s, const TFormatSettings &fs)
{
    TDateTime v;
    // Bad input leaves through EConvertError with the typed text in the message; callers who
    // expect such input can use the Try form.
    if (!TryStrToDate(s, v, fs))
        throw EConvertError(QStringLiteral("'%1' ist kein gültiges Datum").arg(s));
    return v;
}

TDateTime StrToTime(const QString &s, const TFormatSettings &fs)
{
    TDateTime v;
    if (!TryStrToTime(s, v, fs))
        throw EConvertError(QStringLiteral("'%1' ist keine gültige Zeit").arg(s));
    return v;
}

TDateTime StrToDateTime(const QString &s, const TFormatSettings &fs)
{
    TDateTime v;
    if (!TryStrToDateTime(s, v, fs))
        throw EConvertError(QStringLiteral("'%1' ist kein gültiges Datum und Uhrzeit").arg(s));
    return v;
}

} // namespace kl
