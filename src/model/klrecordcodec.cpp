#include "klrecordcodec.h"

#include "conversions.h"
#include "kl_codepage.h"
#include "kl_exceptions.h"
#include "kl_sysutils.h"
#include "scrambler.h"
#include "textformat.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>
#include <QTimeZone>

#include <cmath>

namespace kl {

namespace {

// Texts with characters beyond 8 bits cannot travel as Encode64 (it would cut
// them off); they go as the Code64 form of their UTF-8 bytes behind this
// mark, which lies outside the Code64 alphabet.
constexpr QChar kWideTextMark = QLatin1Char('~');

[[noreturn]] void throwUnsupportedCodecKind(TKLFieldKind kind)
{
    throw Exception(QStringLiteral("RttiSetValue: Type not supported: %1").arg(int(kind)));
}

QString replaceLineBreakEscapes(QString text)
{
    text.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
    return text;
}

bool hasWideCharacter(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 255)
            return true;
    }
    return false;
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void appendJsonString(QString &out, const QString &text)
{
    out += QLatin1Char('"');
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'"')
            out += QStringLiteral("\\\"");
        else if (u == u'\\')
            out += QStringLiteral("\\\\");
        else if (u < 32 || u > 127)
            out += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    out += QLatin1Char('"');
}

// ISO 8601 with "Z": the day-based value is taken as the UTC moment it names.
QString isoUtcText(double days)
{
    const QDateTime local = TDateTime(days).toQDateTime();
    const QDateTime utc(local.date(), local.time(), QTimeZone::utc());
    return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

double isoUtcDays(const QString &text)
{
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid())
        return 0.0;
    if (dt.timeSpec() != Qt::LocalTime || text.endsWith(QLatin1Char('Z'), Qt::CaseInsensitive))
        dt = dt.toUTC();
    const QDateTime wall(dt.date(), dt.time());
    return TDateTime::fromQDateTime(wall).days();
}

// The text of a JSON value as a reader of pair texts sees it.
QString jsonValueText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Double: {
        // Whole numbers keep all their digits ("5000000000", not "5e+09").
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
            return QString::number(qint64(d));
        return numberText(d);
    }
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null: return QStringLiteral("null");
    default: return QString();
    }
}

qint64 integerFromText(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

// A JSON number is taken as it is; a text is read with ',' or '.' as decimal point.
double floatFromJson(const QJsonValue &v)
{
    if (v.isDouble())
        return std::isfinite(v.toDouble()) ? v.toDouble() : 0.0;
    if (v.isString())
        return TextToFloatDef(v.toString(), 0.0);
    return 0.0;
}

QJsonValue findPair(const QJsonObject &json, const QString &name)
{
    const auto it = json.constFind(name);
    if (it != json.constEnd())
        return it.value();
    for (auto i = json.constBegin(); i != json.constEnd(); ++i) {
        if (i.key().compare(name, Qt::CaseInsensitive) == 0)
            return i.value();
    }
    return QJsonValue(QJsonValue::Undefined);
}

// One pair's value text of the object writer.
QString jsonPairValue(const TKLFieldDesc &field, const void *record, int mode)
{
    const QVariant v = field.get(record);
    switch (field.kind) {
    case TKLFieldKind::Integer:
    case TKLFieldKind::Enum:
        return QString::number(v.toInt());
    case TKLFieldKind::Int64:
        return QString::number(v.toLongLong());
    case TKLFieldKind::Boolean:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case TKLFieldKind::DateTime: {
        const double days = v.toDouble();
        if (mode == 1)
            return numberText(days);
        if (days == 0.0)
            return QStringLiteral("null");
        QString out;
        appendJsonString(out, isoUtcText(days));
        return out;
    }
    case TKLFieldKind::Float:
        return numberText(v.toDouble());
    case TKLFieldKind::Currency:
        return numberText(CurrencyToDouble(v.toLongLong()));
    case TKLFieldKind::String: {
        QString out;
        appendJsonString(out, EncodeFieldText(v.toString(), mode));
        return out;
    }
    case TKLFieldKind::Blob: {
        QString out;
        appendJsonString(out, v.toString());
        return out;
    }
    default:
        throwUnsupportedCodecKind(field.kind);
    }
}

} // namespace

// ---- text values

QString EncodeFieldText(const QString &text, int mode)
{
    switch (mode) {
    case 0:
        return text;
    case 2: {
        QByteArray b64 = text.toUtf8().toBase64();
        b64.replace('\r', QByteArray()).replace('\n', QByteArray());
        return QString::fromLatin1(b64);
    }
    default:
        if (hasWideCharacter(text))
            return kWideTextMark + BytesToCode64(text.toUtf8());
        return Encode64(text);
    }
}

QString DecodeFieldText(const QString &text, int mode)
{
    switch (mode) {
    case 0:
        return replaceLineBreakEscapes(text);
    case 2: {
        const auto decoded =
            QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        const bool valid = decoded && !hasWideCharacter(text);
        return replaceLineBreakEscapes(valid ? QString::fromUtf8(*decoded) : text);
    }
    default:
        if (text.startsWith(kWideTextMark))
            return QString::fromUtf8(Code64ToBytes(QStringView(text).mid(1)));
        return Decode64(text);
    }
}

QString EncodeAnsiFieldText(const QString &text, int mode)
{
    if (mode != 1)
        return EncodeFieldText(text, mode);
    // Each Windows-1252 byte becomes one 8-bit character of the Code64 input.
    return Encode64(QString::fromLatin1(EncodeWindows1252(text)));
}

QString DecodeAnsiFieldText(const QString &text, int mode)
{
    if (mode != 1)
        return DecodeFieldText(text, mode);
    return DecodeWindows1252(Decode64(text).toLatin1());
}

// ---- JSON

void RttiAddValueToJSON(const TKLFieldDesc &field, QJsonObject &json, const void *record, int mode)
{
    const QVariant v = field.get(record);
    switch (field.kind) {
    case TKLFieldKind::Integer:
    case TKLFieldKind::Enum:
        json.insert(field.name, v.toInt());
        break;
    case TKLFieldKind::Int64:
        json.insert(field.name, v.toLongLong());
        break;
    case TKLFieldKind::Boolean:
        json.insert(field.name, v.toBool() ? 1 : 0);
        break;
    case TKLFieldKind::DateTime:
        if (mode == 1)
            json.insert(field.name, v.toDouble());
        else if (v.toDouble() == 0.0)
            json.insert(field.name, QJsonValue(QJsonValue::Null));
        else
            json.insert(field.name, isoUtcText(v.toDouble()));
        break;
    case TKLFieldKind::Float:
        json.insert(field.name, v.toDouble());
        break;
    case TKLFieldKind::Currency:
        json.insert(field.name, CurrencyToDouble(v.toLongLong()));
        break;
    case TKLFieldKind::String:
        json.insert(field.name, EncodeFieldText(v.toString(), mode));
        break;
    case TKLFieldKind::Blob:
        json.insert(field.name, v.toString());
        break;
    default:
        throwUnsupportedCodecKind(field.kind);
    }
}

void RttiSetValueFromJSON(const QJsonObject &json, const TKLFieldDesc &field, void *record, int mode)
{
    const QJsonValue v = findPair(json, field.name);
    if (v.isUndefined())
        return;
    const QString text = jsonValueText(v);
    switch (field.kind) {
    case TKLFieldKind::Integer:
        field.set(record, QVariant(int(integerFromText(text))));
        break;
    case TKLFieldKind::Int64:
        field.set(record, QVariant(integerFromText(text)));
        break;
    case TKLFieldKind::Enum:
        field.set(record, QVariant(int(integerFromText(text))));
        break;
    case TKLFieldKind::Boolean:
        // A JSON true or false is taken as what it says; anything else is an ordinal.
        field.set(record, QVariant(v.isBool() ? v.toBool() : integerFromText(text) != 0));
        break;
    case TKLFieldKind::DateTime:
        if (mode != 1 && v.isNull())
            field.set(record, QVariant(0.0));
        else if (mode != 1 && v.isString())
            field.set(record, QVariant(isoUtcDays(v.toString())));
        else
            field.set(record, QVariant(floatFromJson(v)));
        break;
    case TKLFieldKind::Float:
        field.set(record, QVariant(floatFromJson(v)));
        break;
    case TKLFieldKind::Currency:
        field.set(record, QVariant(qint64(CurrencyFromDouble(floatFromJson(v)))));
        break;
    case TKLFieldKind::String:
        field.set(record, QVariant(v.isNull() ? QString() : DecodeFieldText(text, mode)));
        break;
    case TKLFieldKind::Blob:
        field.set(record, QVariant(v.isNull() ? QString() : text));
        break;
    default:
        throwUnsupportedCodecKind(field.kind);
    }
}

QString RttiFieldsToJSON(const TKLFieldTable &table, const void *record, int mode)
{
    // Written by hand: pairs in field order, everything outside 32..127 escaped.
    QString out = QStringLiteral("{");
    bool first = true;
    for (const TKLFieldDesc &field : table) {
        if (!first)
            out += QLatin1Char(',');
        first = false;
        appendJsonString(out, field.name);
        out += QLatin1Char(':');
        out += jsonPairValue(field, record, mode);
    }
    out += QLatin1Char('}');
    return out;
}

int RttiFieldsFromJSON(const QString &text, const TKLFieldTable &table, void *record, int mode)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || doc.isNull())
        return 5;
    if (!doc.isObject())
        throw Exception(QStringLiteral("Invalid class typecast"));
    const QJsonObject json = doc.object();
    for (const TKLFieldDesc &field : table)
        RttiSetValueFromJSON(json, field, record, mode);
    return 0;
}

// ---- HTTP parameters

QString KLHTTPParamValue(const QStringList &params, const QString &name, bool *found)
{
    for (const QString &line : params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            if (found)
                *found = true;
            return line.mid(eq + 1);
        }
    }
    if (found)
        *found = false;
    return QString();
}

void KLSetHTTPParamValue(QStringList &params, const QString &name, const QString &value)
{
    const QString line = name + QLatin1Char('=') + value;
    for (QString &entry : params) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        if (eq >= 0 && QStringView(entry).left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            entry = line;
            return;
        }
    }
    params << line;
}

void RttiFieldsToHTTPParams(const TKLFieldTable &table, const void *record, QStringList &params, int mode)
{
    for (const TKLFieldDesc &field : table) {
        const QVariant v = field.get(record);
        QString text;
        switch (field.kind) {
        case TKLFieldKind::Integer:
        case TKLFieldKind::Enum:
            text = QString::number(v.toInt());
            break;
        case TKLFieldKind::Int64:
            text = QString::number(v.toLongLong());
            break;
        case TKLFieldKind::Boolean:
            text = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            break;
        case TKLFieldKind::DateTime:
        case TKLFieldKind::Float:
            text = FloatToStr(v.toDouble());
            break;
        case TKLFieldKind::Currency:
            text = FloatToStr(CurrencyToDouble(v.toLongLong()));
            break;
        case TKLFieldKind::String:
        case TKLFieldKind::Blob:
            text = EncodeFieldText(v.toString(), mode);
            break;
        default:
            throwUnsupportedCodecKind(field.kind);
        }
        KLSetHTTPParamValue(params, field.name, text);
    }
}

bool RttiFieldsFromHTTPParams(const TKLFieldTable &table, void *record, const QStringList &params, int mode)
{
    bool any = false;
    for (const TKLFieldDesc &field : table) {
        bool found = false;
        const QString text = KLHTTPParamValue(params, field.name, &found);
        if (!found)
            continue;
        const QString t = text.trimmed();
        const bool isTrue = t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        const bool isFalse = t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
        switch (field.kind) {
        case TKLFieldKind::Integer:
            field.set(record, QVariant(int(integerFromText(t))));
            break;
        case TKLFieldKind::Int64:
            field.set(record, QVariant(integerFromText(t)));
            break;
        case TKLFieldKind::Boolean:
            field.set(record, QVariant(isTrue || (!isFalse && integerFromText(t) != 0)));
            break;
        case TKLFieldKind::Enum:
            field.set(record, QVariant(isTrue ? 1 : isFalse ? 0 : int(integerFromText(t))));
            break;
        case TKLFieldKind::DateTime:
        case TKLFieldKind::Float:
            field.set(record, QVariant(TextToFloatDef(t, 0.0)));
            break;
        case TKLFieldKind::Currency:
            field.set(record, QVariant(qint64(CurrencyFromDouble(TextToFloatDef(t, 0.0)))));
            break;
        case TKLFieldKind::String:
        case TKLFieldKind::Blob:
            field.set(record, QVariant(DecodeFieldText(text, mode)));
            break;
        default:
            throwUnsupportedCodecKind(field.kind);
        }
        any = true;
    }
    return any;
}

} // namespace kl
