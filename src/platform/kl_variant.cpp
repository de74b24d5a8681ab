/*
 * Keeps one value with a kind tag and converts it on request to a whole number, float, boolean,
 * text, date or scaled currency. The kind decides whether the integer, the float or the text field
 * carries the value; the other two keep their zero or empty default. Conversions branch on the
 * kind first and parse the text field only for text kinds. Floats become whole numbers through one
 * rounding helper with a range check, and a text that does not parse ends in one shared error.
 */
#include "kl_variant.h"

#include "kl_exceptions.h"
#include "kl_sysutils.h"

#include <cmath>
#include <limits>

namespace kl {

namespace {

QString kindName(TVarKind kind)
{
    switch (kind) {
    case TVarKind::Empty: return QStringLiteral("Empty");
    case TVarKind::SmallInt: return QStringLiteral("SmallInt");
    case TVarKind::Integer: return QStringLiteral("Integer");
    case TVarKind::Single: return QStringLiteral("Single");
    case TVarKind::Double: return QStringLiteral("Double");
    case TVarKind::Currency: return QStringLiteral("Currency");
    case TVarKind::Date: return QStringLiteral("Date");
    case TVarKind::OleStr: return QStringLiteral("OleStr");
    case TVarKind::Boolean: return QStringLiteral("Boolean");
    case TVarKind::ShortInt: return QStringLiteral("ShortInt");
    case TVarKind::Byte: return QStringLiteral("Byte");
    case TVarKind::Word: return QStringLiteral("Word");
    case TVarKind::LongWord: return QStringLiteral("LongWord");
    case TVarKind::Int64: return QStringLiteral("Int64");
    case TVarKind::String: return QStringLiteral("String");
    case TVarKind::UString: return QStringLiteral("UnicodeString");
    }
    // Reached only by a code that has no enumerator, which is then shown as its number.
    return QString::number(int(kind));
}

// Does not return, so a conversion may end with this call instead of a return value.
[[noreturn]] void castError(TVarKind from, const char *to)
{
    throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                            .arg(kindName(from), QString::fromLatin1(to)));
}

// Half to even, as the run-time rounds floats into whole numbers.
qint64 roundToInt64(double value)
{
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4.
    const double r = std::nearbyint(value);
    // Casting a double outside the 64-bit range is undefined, so this test must come before the
    // cast; it also stops NaN and infinity. The upper bound itself is excluded because it is 2 to
    // the power of 63, one more than the largest qint64.
    if (!std::isfinite(r) || r < -9223372036854775808.0 || r >= 9223372036854775808.0)
        throw ERangeError(QStringLiteral("Invalid variant operation: value out of range"));
    return qint64(r);
}

} // namespace

TVariant::TVariant(int value) : m_kind(TVarKind::Integer), m_int(value) {}
TVariant::TVariant(qint64 value) : m_kind(TVarKind::Int64), m_int(value) {}
TVariant::TVariant(double value) : m_kind(TVarKind::Double), m_double(value) {}
TVariant::TVariant(bool value) : m_kind(TVarKind::Boolean), m_int(value ? 1 : 0) {}
TVariant::TVariant(TDateTime value) : m_kind(TVarKind::Date), m_double(value.days()) {}
TVariant::TVariant(const QString &value) : m_kind(TVarKind::UString), m_text(value) {}
TVariant::TVariant(const char *value) : m_kind(TVarKind::UString), m_text(QString::fromUtf8(value)) {}

// The factories name the kind outright, so a Byte 5 and an Integer 5 stay different values
// although both use the same 64-bit field.
TVariant TVariant::fromSmallInt(qint16 value) { return {TVarKind::SmallInt, value, 0, {}}; }
TVariant TVariant::fromInteger(qint32 value) { return {TVarKind::Integer, value, 0, {}}; }
TVariant TVariant::fromSingle(float value) { return {TVarKind::Single, 0, double(value), {}}; }
TVariant TVariant::fromDouble(double value) { return {TVarKind::Double, 0, value, {}}; }
// 12.5 is stored as 125000; an amount whose scaled value leaves the 64-bit range raises
// ERangeError.
TVariant TVariant::fromCurrency(double amount) { return {TVarKind::Currency, roundToInt64(amount * 10000.0), 0, {}}; }
TVariant TVariant::fromCurrencyInt(qint64 scaled) { return {TVarKind::Currency, scaled, 0, {}}; }
TVariant TVariant::fromDateTime(TDateTime value) { return {TVarKind::Date, 0, value.days(), {}}; }
TVariant TVariant::fromOleStr(const QString &value) { return {TVarKind::OleStr, 0, 0, value}; }
TVariant TVariant::fromBoolean(bool value) { return {TVarKind::Boolean, value ? 1 : 0, 0, {}}; }
TVariant TVariant::fromShortInt(qint8 value) { return {TVarKind::ShortInt, value, 0, {}}; }
TVariant TVariant::fromByte(quint8 value) { return {TVarKind::Byte, value, 0, {}}; }
TVariant TVariant::fromWord(quint16 value) { return {TVarKind::Word, value, 0, {}}; }
TVariant TVariant::fromLongWord(quint32 value) { return {TVarKind::LongWord, qint64(value), 0, {}}; }
TVariant TVariant::fromInt64(qint64 value) { return {TVarKind::Int64, value, 0, {}}; }
TVariant TVariant::fromAnsiString(const QString &value) { return {TVarKind::String, 0, 0, value}; }
TVariant TVariant::fromUnicodeString(const QString &value) { return {TVarKind::UString, 0, 0, value}; }

bool TVariant::isIntegerKind() const noexcept
{
    switch (m_kind) {
    case TVarKind::SmallInt:
    case TVarKind::Integer:
    case TVarKind::ShortInt:
    case TVarKind::Byte:
    case TVarKind::Word:
    case TVarKind::LongWord:
    case TVarKind::Int64:
        return true;
    default:
        return false;
    }
}

bool TVariant::isTextKind() const noexcept
{
    return m_kind == TVarKind::OleStr || m_kind == TVarKind::String || m_kind == TVarKind::UString;
}

qint64 TVariant::toInt64() const
{
    if (isIntegerKind())
        return m_int;
    switch (m_kind) {
    case TVarKind::Empty: return 0;
    case TVarKind::Boolean: return m_int ? -1 : 0;
    case TVarKind::Single:
    case TVarKind::Double:
    case TVarKind::Date: return roundToInt64(m_double);
    case TVarKind::Currency: return roundToInt64(double(m_int) / 10000.0);
    default: break;
    }
    // Whole-number parsing goes first because a double is exact only up to 53 bits and would
    // change the last digits of large numbers. The float attempt then takes a text such as "2,5"
    // (comma as decimal separator), which rounds to 2.
    qint64 i = 0;
    if (TryStrToInt64(m_text, i))
        return i;
    double d = 0;
    if (TryStrToFloat(m_text, d))
        return roundToInt64(d);
    castError(m_kind, "Int64");
}

// 4294967297 gives 1 and 4294967295 gives -1; no range error arises from the narrowing itself.
int TVariant::toInt() const
{
    // Keeps the low 32 bits, as the run-time's cast from a wider whole number does.
    return int(quint32(quint64(toInt64())));
}

double TVariant::toDouble() const
{
    if (isIntegerKind())
        return double(m_int);
    switch (m_kind) {
    case TVarKind::Empty: return 0;
    case TVarKind::Boolean: return m_int ? -1 : 0;
    case TVarKind::Single:
    case TVarKind::Double:
    case TVarKind::Date: return m_double;
    case TVarKind::Currency: return double(m_int) / 10000.0;
    default: break;
    }
    double d = 0;
    if (TryStrToFloat(m_text, d))
        return d;
    castError(m_kind, "Double");
}

bool TVariant::toBool() const
{
    // Numbers, dates and currency are true when not zero; Empty converts to 0 and so is false.
    if (!isTextKind())
        return m_kind == TVarKind::Boolean ? m_int != 0 : toDouble() != 0;
    // The trimmed copy serves the two word comparisons only. Any other text must be a number: "0"
    // is false, "2" is true.
    const QString t = Trim(m_text);
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    double d = 0;
    if (TryStrToFloat(m_text, d))
        return d != 0;
    castError(m_kind, "Boolean");
}

// A Single of 0.1 is held as 0.100000001490116 in the double field; going through 7 digits and
// back gives 0.1 again before FloatToStr applies the regional separator.
QString TVariant::toString() const
{
    if (isIntegerKind())
        return QString::number(m_int);
    switch (m_kind) {
    case TVarKind::Empty: return QString();
    case TVarKind::Boolean: return m_int ? QStringLiteral("True") : QStringLiteral("False");
    // A single shows only the digits it holds (7 significant).
    case TVarKind::Single: return FloatToStr(QString::number(m_double, 'g', 7).toDouble());
    case TVarKind::Double: return FloatToStr(m_double);
    case TVarKind::Currency: return FloatToStr(double(m_int) / 10000.0);
    case TVarKind::Date: return DateTimeToStr(TDateTime(m_double));
    default: return m_text;
    }
}

TDateTime TVariant::toDateTime() const
{
    // Any other kind is taken as a count of days, so Empty gives day 0 and an Integer 2 gives day
    // 2.
    if (!isTextKind())
        return TDateTime(toDouble());
    TDateTime value;
    if (TryStrToDateTime(m_text, value))
        return value;
    castError(m_kind, "Date");
}

qint64 TVariant::toCurrency() const
{
    if (m_kind == TVarKind::Currency)
        return m_int;
    if (isIntegerKind()) {
        // Tested before multiplying, since signed overflow is undefined. The largest whole number
        // accepted is 922337203685477.
        if (m_int > std::numeric_limits<qint64>::max() / 10000 || m_int < std::numeric_limits<qint64>::min() / 10000)
            throw ERangeError(QStringLiteral("Invalid variant operation: value out of range"));
        return m_int * 10000;
    }
    // Text, float, date and boolean kinds scale through double: the text "12,5" gives 125000 with
    // a comma as decimal separator, and true gives -10000.
    return roundToInt64(toDouble() * 10000.0);
}

// No conversion takes place: Integer 1 and Int64 1 differ. All three fields can be compared for
// every kind because the unused ones hold their defaults. Two NaN values count as equal, so a
// stored NaN equals its own copy.
bool operator==(const TVariant &a, const TVariant &b)
{
    return a.m_kind == b.m_kind && a.m_int == b.m_int
           && (a.m_double == b.m_double || (std::isnan(a.m_double) && std::isnan(b.m_double)))
           && a.m_text == b.m_text;
}

} // namespace kl
