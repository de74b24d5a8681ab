#include "sqlmacros.h"

#include "datefunc.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_hook.h"
#include "kladconnection.h"
#include "sqldayvalue.h"
#include "sqltextcache.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace kl {

KL_DEFINE_SLOT(KLSqlMainContextProviderHook)

namespace {

QString noneGuidLiteral()
{
    return u'\'' + kNoneGuid.toString() + u'\'';
}

QString keyLiteral(const QString &key)
{
    return key.isEmpty() ? noneGuidLiteral() : u'\'' + key + u'\'';
}

// `value` with at least `width` digits, zeros in front (as QString::arg with
// a field width and '0' writes it). Statements are built with dates in them
// at every booking, so the common case goes without a format string.
void appendPadded(QString &text, int value, int width)
{
    if (value < 0) {
        text += QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
        return;
    }
    char16_t digits[12];
    int n = 0;
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = n; i < width; ++i)
        text += u'0';
    while (n > 0)
        text += QChar(digits[--n]);
}

QString datePart(const TDateParts &d)
{
    QString text;
    text.reserve(10);
    appendPadded(text, d.year, 4);
    text += u'-';
    appendPadded(text, d.month, 2);
    text += u'-';
    appendPadded(text, d.day, 2);
    return text;
}

QString timePart(const TTimeParts &t, bool withMsec)
{
    QString text;
    text.reserve(12);
    appendPadded(text, t.hour, 2);
    text += u':';
    appendPadded(text, t.minute, 2);
    text += u':';
    appendPadded(text, t.second, 2);
    if (withMsec) {
        text += u'.';
        appendPadded(text, t.msec, 3);
    }
    return text;
}

// "yyyy-mm-dd hh:nn:ss.zzz" of the value.
QString timestampText(TDateTime value)
{
    checkDayValue(value);
    return datePart(DecodeDate(value)) + u' ' + timePart(DecodeTime(value), true);
}

// Monday 00:00 of the week (Monday to Sunday) that holds the day.
TDateTime mondayOf(TDateTime day)
{
    const int isoWeekday = (DayOfWeek(day) + 5) % 7 + 1;   // Monday 1 .. Sunday 7
    return DateOf(day) - (isoWeekday - 1);
}

// The macros in the order they are replaced. Only ":date" is case-sensitive.
enum TMacro {
    mDate, mNow, mUtcNow, mToday, mKlUserNr, mYesterday, mLastWeek, mLastMonth, mLastYear, mThisWeek,
    mThisMonth, mThisYearBegin, mThisYearEnd, mThisYear, mEmptyGuid, mKlSystemNr, mCount
};

constexpr QStringView kMacroNames[mCount] = {
    u":date", u":now", u":utcnow", u":today", u":kluser_nr", u":yesterday", u":lastweek", u":lastmonth",
    u":lastyear", u":thisweek", u":thismonth", u":thisyearbegin", u":thisyearend", u":thisyear",
    u":emptyguid", u":klsystem_nr",
};

// Computes each replacement once per expansion, on first use, so a text
// without period macros never reads the clock.
class TMacroValues {
public:
    explicit TMacroValues(const TKLSqlContext &context) : m_context(context) {}

    const QString &value(int macro)
    {
        if (!m_values[macro])
            m_values[macro] = compute(macro);
        return *m_values[macro];
    }

private:
    TDateTime today()
    {
        if (!m_today)
            m_today = DateOf(Today());
        return *m_today;
    }

    QString compute(int macro)
    {
        switch (macro) {
        case mDate:
        case mToday:
            return KLDBDateTimeToSQL(today());
        case mNow:
            return KLDBDateTimeToSQL(Now());
        case mUtcNow:
            return KLDBDateTimeToSQL(NowUtc());
        case mKlUserNr:
            return keyLiteral(m_context.userNr);
        case mYesterday:
            return KLDBDateTimeToSQL(today() - 1.0);
        case mLastWeek:
            return KLDBDateTimeToSQL(mondayOf(today() - 7.0));
        case mLastMonth: {
            const TDateParts d = DecodeDate(today());
            const int year = d.month == 1 ? d.year - 1 : d.year;
            const int month = d.month == 1 ? 12 : d.month - 1;
            return KLDBDateTimeToSQL(EncodeDate(year, month, std::min(d.day, DaysInAMonth(year, month))));
        }
        case mLastYear:
            return KLDBDateTimeToSQL(EncodeDate(DecodeDate(today()).year - 1, 1, 1));
        case mThisWeek:
            return KLDBDateTimeToSQL(mondayOf(today()));
        case mThisMonth: {
            const TDateParts d = DecodeDate(today());
            return KLDBDateTimeToSQL(EncodeDate(d.year, d.month, 1));
        }
        case mThisYearBegin:
        case mThisYear:
            return KLDBDateTimeToSQL(EncodeDate(DecodeDate(today()).year, 1, 1));
        case mThisYearEnd:
            return KLDBDateTimeToSQL(EncodeDate(DecodeDate(today()).year + 1, 1, 1));
        case mEmptyGuid:
            return noneGuidLiteral();
        case mKlSystemNr:
            return keyLiteral(m_context.systemNr);
        default:
            return QString();
        }
    }

    const TKLSqlContext &m_context;
    std::optional<TDateTime> m_today;
    std::optional<QString> m_values[mCount];
};

// The characters the scan stops at: a colon, or what may open a literal, a
// quoted name, a comment or a {s ...} escape.
constexpr auto kInteresting = [] {
    std::array<bool, 128> table{};
    for (char c : {':', '\'', '"', '`', '-', '/', '{'})
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

// The macro that starts at pos (first in table order); -1 when none.
int macroAt(const QString &sql, qsizetype pos)
{
    const QStringView rest = QStringView(sql).mid(pos);
    for (int m = 0; m < mCount; ++m) {
        const QStringView name = kMacroNames[m];
        if (rest.size() < name.size())
            continue;
        const Qt::CaseSensitivity cs = m == mDate ? Qt::CaseSensitive : Qt::CaseInsensitive;
        if (rest.left(name.size()).compare(name, cs) == 0)
            return m;
    }
    return -1;
}

// A macro of a text: where it starts and which it is.
struct TKLMacroPlace {
    qsizetype pos;
    int macro;
};
using TKLMacroPlaces = std::vector<TKLMacroPlace>;

// The texts whose macro places are kept (see sqltextcache.h).
constexpr std::size_t kMacroMemoSize = 512;

// The macros of the text in order. String literals, quoted identifiers,
// {s ...} escapes, comments and "::" casts hold none.
TKLMacroPlaces findMacros(const QString &sql)
{
    TKLMacroPlaces places;
    const qsizetype n = sql.size();
    const QChar *data = sql.constData();
    // A '{' behind the last '}' cannot open a {s ...} escape: no search for it.
    const qsizetype lastClose = sql.lastIndexOf(u'}');
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = data[i].unicode();
        // Most characters open nothing: one table look-up each.
        if (c >= 128 || !kInteresting[c]) {
            ++i;
            continue;
        }
        if (c == u':') {
            // "::" is a PostgreSQL cast ("x::date"), never a macro.
            const bool cast = (i > 0 && data[i - 1] == u':') || (i + 1 < n && data[i + 1] == u':');
            const int macro = cast ? -1 : macroAt(sql, i);
            if (macro >= 0) {
                places.push_back({i, macro});
                i += kMacroNames[macro].size();
                continue;
            }
            ++i;
            continue;
        }
        if (c != u'{' || i < lastClose) {
            if (const qsizetype skip = KLDBSqlProtectedLength(sql, i)) {
                i += skip;
                continue;
            }
        }
        ++i;
    }
    return places;
}

} // namespace

// ---- context

TKLSqlContextProvider KLDBSetMainSqlContextProvider(TKLSqlContextProvider provider)
{
    return KLSqlMainContextProviderHook().set(std::move(provider));
}

TKLSqlContext KLDBMainSqlContext()
{
    const TKLSqlContextProvider provider = KLSqlMainContextProviderHook().get();
    if (provider)
        return provider();
    TKLSqlContext context;
    context.databaseType = KLDBMainDatabasetype;
    return context;
}

// ---- numbers

QString KLDBFloatText(double value)
{
    if (!std::isfinite(value))
        throw EConvertError(QStringLiteral("Ungültige Zahl für SQL: %1").arg(value));
    if (value == 0.0)
        return QStringLiteral("0");
    // 15 significant digits, rounded once; the notation is decided on the rounded value.
    const QString e = QString::number(value, 'e', 14);   // [-]d.dddddddddddddde[+-]xx
    const bool negative = e.startsWith(u'-');
    const qsizetype ePos = e.indexOf(u'e');
    QString digits = e.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0));
    digits.remove(u'.');
    const int exponent = e.mid(ePos + 1).toInt();
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString text;
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            text = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
        } else if (digits.size() <= exponent + 1) {
            text = digits + QString(exponent + 1 - digits.size(), u'0');
        } else {
            text = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
        }
    } else {
        text = digits.left(1);
        if (digits.size() > 1)
            text += u'.' + digits.mid(1);
        text += u'E' + QString::number(exponent);
    }
    return negative ? u'-' + text : text;
}

QString KLDBFloatToSQL(double value)
{
    return QStringLiteral("{e ") + KLDBFloatText(value) + u'}';
}

QString KLDBCurrencyToSQL(Currency value)
{
    // Exact from the scaled integer: a double would drop digits beyond the fifteenth.
    const bool negative = value < 0;
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    const quint64 whole = magnitude / 10000;
    QString fraction = QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString text = QString::number(whole);
    if (!fraction.isEmpty())
        text += u'.' + fraction;
    if (negative && magnitude != 0)
        text.prepend(u'-');
    return QStringLiteral("{e ") + text + u'}';
}

// ---- dates

QString KLDBDateTimeToSQL(TDateTime value)
{
    checkDayValue(value);
    return QStringLiteral("{dt ") + datePart(DecodeDate(value)) + u' ' + timePart(DecodeTime(value), false) + u'}';
}

QString KLDBDateTimeToSQLForType(int, TDateTime value)
{
    return KLDBDateTimeToSQL(value);
}

QString KLDBDateTimeToSQLAdc(const TKLSqlContext &, TDateTime value)
{
    return KLDBDateTimeToSQL(value);
}

QString KLDBDateTimeToSQLAdc(const TKLADConnection *, TDateTime value)
{
    return KLDBDateTimeToSQL(value);
}

namespace {

// The value to the second, as a date-time to bind.
QVariant toTheSecond(TDateTime value)
{
    const TDateParts d = DecodeDate(value);
    const TTimeParts t = DecodeTime(value);
    return QVariant(QDateTime(QDate(d.year, d.month, d.day), QTime(t.hour, t.minute, t.second)));
}

} // namespace

QVariant KLDBNowValue()
{
    return toTheSecond(Now());
}

QVariant KLDBUtcNowValue()
{
    return toTheSecond(NowUtc());
}

QString KLDBDateToSQL(TDateTime value)
{
    checkDayValue(value);
    return QStringLiteral("{dt ") + datePart(DecodeDate(value)) + u'}';
}

QString KLDBDateToSQLForType(int, TDateTime value)
{
    return KLDBDateToSQL(value);
}

QString KLDBTimestampToSQLForType(int databaseType, TDateTime value)
{
    switch (databaseType) {
    case kldbtMSAccess:
        return KLDBFloatText(value.days());
    case kldbtMSSQL:
        return QStringLiteral("{ts '") + timestampText(value) + QStringLiteral("'}");
    case kldbtMySQL:
    case kldbtSQLite:
    case kldbtFirebird:
    case kldbtPostgreSQL:
        return u'\'' + timestampText(value) + u'\'';
    case kldbtOracle:
        // Oracle has no escape-free quoted form; its ANSI literal keeps the milliseconds.
        return QStringLiteral("TIMESTAMP '") + timestampText(value) + u'\'';
    default:
        return QString();
    }
}

QString KLDBTimestampToSQLAdc(const TKLSqlContext &context, TDateTime value)
{
    return KLDBTimestampToSQLForType(context.databaseType, value);
}

QString KLDBTimestampToSQLAdc(const TKLADConnection *connection, TDateTime value)
{
    return KLDBTimestampToSQLForType(connection ? connection->GetDatabasetype() : kldbtUnknown, value);
}

// ---- identifiers

QString KLDBQuoteIdentifierForType(const QString &name, int databaseType)
{
    if (databaseType == kldbtUnknown)
        databaseType = KLDBMainSqlContext().databaseType;
    if (databaseType == kldbtPostgreSQL)
        return name;
    return QStringLiteral("{id ") + name + u'}';
}

QString KLDBQuoteIdentifier(const QString &name, const TKLSqlContext *context)
{
    if (!context)
        return name;
    return KLDBQuoteIdentifierForType(name, context->databaseType);
}

QString KLDBQuoteIdentifier(const QString &name, const TKLADConnection *connection)
{
    if (!connection)
        return name;
    return KLDBQuoteIdentifierForType(name, connection->GetDatabasetype());
}

// ---- macros

QString KLDBExpandMacros(const QString &sql)
{
    if (!sql.contains(u':'))
        return sql;
    return KLDBExpandMacros(sql, KLDBMainSqlContext());
}

QString KLDBExpandMacros(const QString &sql, const TKLSqlContext &context)
{
    if (!sql.contains(u':'))
        return sql;
    // Where the macros stand depends on the text alone; their values on the
    // context and the clock, so they are computed on every expansion.
    static TKLSqlTextMemo<TKLMacroPlaces> memo(kMacroMemoSize);
    std::optional<TKLMacroPlaces> kept = memo.lookup(sql);
    if (!kept) {
        kept = findMacros(sql);
        memo.remember(sql, *kept);
    }
    if (kept->empty())
        return sql;
    TMacroValues values(context);
    QString out;
    out.reserve(sql.size() + 64);
    qsizetype copied = 0;   // sql[copied, place) is still to be copied
    for (const TKLMacroPlace &place : *kept) {
        out += QStringView(sql).mid(copied, place.pos - copied);
        out += values.value(place.macro);
        copied = place.pos + kMacroNames[place.macro].size();
    }
    out += QStringView(sql).mid(copied);
    return out;
}

QString KLDBPrepareSQL(const QString &sql, const TKLSqlContext &context)
{
    return KLDBSqlDialect(context.databaseType).expandEscapes(KLDBExpandMacros(sql, context));
}

} // namespace kl
