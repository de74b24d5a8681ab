#pragma once
// A small tagged value for settings, user parameters and registry values: the
// kind of a default (or of a value to write) decides how it is stored and read.

#include "kl_datetime.h"

#include <QString>

namespace kl {

// Kind codes as the run-time's variant types number them (shown in messages).
enum class TVarKind : int {
    Empty = 0,
    SmallInt = 2,     // 16-bit signed
    Integer = 3,      // 32-bit signed
    Single = 4,
    Double = 5,
    Currency = 6,     // 64-bit integer, value x 10,000
    Date = 7,         // day-based date-time
    OleStr = 8,       // COM text
    Boolean = 11,
    ShortInt = 16,    // 8-bit signed
    Byte = 17,        // 8-bit unsigned
    Word = 18,        // 16-bit unsigned
    LongWord = 19,    // 32-bit unsigned
    Int64 = 20,
    String = 256,     // 8-bit text
    UString = 258,    // UTF-16 text
};

class TVariant {
public:
    // Empty (kind 0).
    TVariant() = default;
    TVariant(int value);                 // Integer
    TVariant(qint64 value);              // Int64
    TVariant(double value);              // Double
    TVariant(bool value);                // Boolean
    TVariant(TDateTime value);           // Date
    TVariant(const QString &value);      // UString
    TVariant(const char *value);         // UString (UTF-8); keeps literals away from bool

    static TVariant fromSmallInt(qint16 value);
    static TVariant fromInteger(qint32 value);
    static TVariant fromSingle(float value);
    static TVariant fromDouble(double value);
    // The amount rounded to four decimals (halves to even, as the run-time does).
    static TVariant fromCurrency(double amount);
    // The 64-bit currency integer (amount x 10,000) as it is.
    static TVariant fromCurrencyInt(qint64 scaled);
    static TVariant fromDateTime(TDateTime value);
    static TVariant fromOleStr(const QString &value);
    static TVariant fromBoolean(bool value);
    static TVariant fromShortInt(qint8 value);
    static TVariant fromByte(quint8 value);
    static TVariant fromWord(quint16 value);
    static TVariant fromLongWord(quint32 value);
    static TVariant fromInt64(qint64 value);
    static TVariant fromAnsiString(const QString &value);
    static TVariant fromUnicodeString(const QString &value);

    TVarKind kind() const noexcept { return m_kind; }
    int kindCode() const noexcept { return int(m_kind); }
    bool isEmpty() const noexcept { return m_kind == TVarKind::Empty; }
    bool isIntegerKind() const noexcept;   // codes 2, 3, 16..20
    bool isTextKind() const noexcept;      // codes 8, 256, 258

    // Conversions as the run-time's variant casts do them. Whole numbers keep
    // their low 32 bits; floats round half to even; true is -1; texts are
    // parsed with the regional settings. EConvertError for a text that does
    // not convert, ERangeError for a float outside the 64-bit range.
    int toInt() const;
    qint64 toInt64() const;
    double toDouble() const;
    bool toBool() const;
    // Numbers as decimal or FloatToStr text, dates as DateTimeToStr, booleans
    // as "True"/"False", empty as "".
    QString toString() const;
    TDateTime toDateTime() const;
    // The 64-bit currency integer (amount x 10,000).
    qint64 toCurrency() const;

    // Same kind and same stored value.
    friend bool operator==(const TVariant &a, const TVariant &b);

private:
    TVariant(TVarKind kind, qint64 i, double d, const QString &s) : m_kind(kind), m_int(i), m_double(d), m_text(s) {}

    TVarKind m_kind = TVarKind::Empty;
    qint64 m_int = 0;       // whole kinds, currency (scaled), boolean (0/1)
    double m_double = 0;    // single, double, date
    QString m_text;         // text kinds
};

} // namespace kl
