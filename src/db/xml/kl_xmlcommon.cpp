// Messages, file text, names and date-times shared by the table export and import.
#include "kl_xmlcommon.h"
#include "kl_hook.h"
#include "kl_xmltable.h"

#include "kl_codepage.h"
#include "kl_notifier.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "schemacatalog.h"

#include <QMetaType>
#include <QRegularExpression>

namespace kl {

KL_DEFINE_SLOT(KLXMLProgressFactoryHook)

TKLXMLRecordingProgress::TKLXMLRecordingProgress(const TKLXMLProgressOptions &options)
    : options_(options), text_(options.text), text2_(options.text2), max_(options.max)
{
}

void KLXMLSetProgressFactory(TKLXMLProgressFactory factory)
{
    KLXMLProgressFactoryHook() = std::move(factory);
}

std::unique_ptr<TKLXMLProgress> KLXMLCreateProgress(const TKLXMLProgressOptions &options)
{
    if (KLXMLProgressFactoryHook()) {
        if (auto progress = KLXMLProgressFactoryHook()(options))
            return progress;
    }
    return std::make_unique<TKLXMLRecordingProgress>(options);
}

TKLXMLValueKind KLXMLKindOfType(int metaType)
{
    switch (metaType) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return TKLXMLValueKind::String;
    case QMetaType::QUuid:
        return TKLXMLValueKind::Guid;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return TKLXMLValueKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return TKLXMLValueKind::Decimal;
    case QMetaType::Bool:
        return TKLXMLValueKind::Boolean;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return TKLXMLValueKind::DateTime;
    case QMetaType::QByteArray:
        return TKLXMLValueKind::Blob;
    default:
        return TKLXMLValueKind::Unsupported;
    }
}

TKLXMLValueKind KLXMLKindOfDeclaredType(const QString &declaredType)
{
    const QString t = declaredType.trimmed().toLower();
    if (t.contains(u"date") || t.contains(u"time"))
        return TKLXMLValueKind::DateTime;
    if (t.contains(u"blob") || t.contains(u"image") || t.contains(u"binary") || t == u"bytea")
        return TKLXMLValueKind::Blob;
    if (t.contains(u"int"))
        return TKLXMLValueKind::Integer;
    if (t.contains(u"real") || t.contains(u"float") || t.contains(u"double") || t.contains(u"money")
        || t.contains(u"numeric") || t.contains(u"decimal"))
        return TKLXMLValueKind::Decimal;
    if (t.startsWith(u"bool"))
        return TKLXMLValueKind::Boolean;
    return TKLXMLValueKind::String;
}

QHash<QString, TKLXMLValueKind> KLXMLDeclaredKinds(const QString &table)
{
    QHash<QString, TKLXMLValueKind> kinds;
    TKLADConnection *adc = KLDBMainConnection();
    if (!adc || !KLXMLIsPlainName(table))
        return kinds;
    if (adc->GetDatabasetype() != kldbtSQLite) {
        // Firebird keeps memos as BLOBs like binary values: the schema tells the memos.
        if (const TKLSchemaTable *schema = KLDBFindBaseSchemaTable(table)) {
            for (const TKLSchemaColumn &column : schema->columns) {
                if (column.cls == TKLColumnClass::Memo)
                    kinds.insert(column.name.toLower(), TKLXMLValueKind::String);
            }
        }
        return kinds;
    }
    auto info = KLDBOpenSQL(QStringLiteral("pragma table_info(") + table + u')', true);
    for (info->First(); !info->Eof(); info->Next())
        kinds.insert(info->FieldByName(QStringLiteral("name")).AsString().toLower(),
                     KLXMLKindOfDeclaredType(info->FieldByName(QStringLiteral("type")).AsString()));
    return kinds;
}

bool KLXMLIsPlainName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (!(c == u'_' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

bool KLXMLIsWholeGuid(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(
        "^\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}$"));
    return text.size() == 38 && re.match(text).hasMatch();
}

QString KLXMLFormatISODateTime(TDateTime value)
{
    const TDateParts d = DecodeDate(value);
    const TTimeParts t = DecodeTime(value);
    return QStringLiteral("%1-%2-%3T%4:%5:%6+00:00")
        .arg(d.year, 4, 10, QLatin1Char('0'))
        .arg(d.month, 2, 10, QLatin1Char('0'))
        .arg(d.day, 2, 10, QLatin1Char('0'))
        .arg(t.hour, 2, 10, QLatin1Char('0'))
        .arg(t.minute, 2, 10, QLatin1Char('0'))
        .arg(t.second, 2, 10, QLatin1Char('0'));
}

bool KLXMLParseISODateTime(const QString &text, TDateTime &value)
{
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d{1,9}))?)?)?"
        "(?:Z|[+-]\\d{2}(?::?\\d{2})?)?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    TDateTime date, time;
    if (!TryEncodeDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), date))
        return false;
    const int msec = m.captured(7).isEmpty() ? 0 : QString(m.captured(7) + QStringLiteral("00")).left(3).toInt();
    if (!TryEncodeTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), msec, time))
        return false;
    value = CombineDateTime(date, time);
    return true;
}

QByteArray KLXMLEncodeFileText(const QString &text)
{
    bool complete = true;
    QByteArray bytes = EncodeWindows1252(text, &complete);
    if (complete)
        return bytes;
    // Only values can hold such characters: names are plain, so a reference is
    // always inside element text.
    QString escaped;
    escaped.reserve(text.size() + 64);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            escaped += c;
            continue;
        }
        char32_t code = c.unicode();
        qsizetype width = 1;
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            width = 2;
        }
        bool one = true;
        EncodeWindows1252(text.mid(i, width), &one);
        if (one)
            escaped += text.mid(i, width);
        else
            escaped += QStringLiteral("&#%1;").arg(quint32(code));
        i += width - 1;
    }
    return EncodeWindows1252(escaped);
}

QString KLXMLTableNameMessage(const QString &tableName)
{
    return QStringLiteral("\"%1\" ist kein gültiger Tabellenname: erlaubt sind nur Buchstaben, Ziffern und \"_\".")
        .arg(tableName);
}

} // namespace kl
