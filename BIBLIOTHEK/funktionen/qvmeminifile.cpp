#include "qvmeminifile.h"

#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "textformat.h"

namespace kl {

namespace {

void showError(const QString &text)
{
    TNotification n;
    n.caption = QStringLiteral("Fehler");
    n.text = text;
    n.type = TMsgDlgType::mtError;
    n.buttons = {mrOk};
    n.defaultResult = mrOk;
    Notify(n);
}

bool isUserParamFloatKind(TVarKind kind)
{
    return kind == TVarKind::Single || kind == TVarKind::Double || kind == TVarKind::Currency;
}

bool isTextKind(TVarKind kind) { return kind == TVarKind::String || kind == TVarKind::UString; }

} // namespace

TVariant TqvMemIniFile::ReadUserParam(const QString &section, const QString &key, const TVariant &defaultValue) const
{
    const TVarKind kind = defaultValue.kind();
    if (defaultValue.isIntegerKind())
        return TVariant::fromInteger(ReadInteger(section, key, defaultValue.toInt()));
    if (isUserParamFloatKind(kind))
        return TVariant::fromDouble(TextToFloatDef(ReadString(section, key, defaultValue.toString()), 0));
    if (kind == TVarKind::Date)
        return TVariant::fromDateTime(ReadDateTime(section, key, defaultValue.toDateTime()));
    if (kind == TVarKind::Boolean)
        return TVariant::fromBoolean(ReadBool(section, key, defaultValue.toBool()));
    if (isTextKind(kind)) {
        const QString text = ReadString(section, key, defaultValue.toString());
        return kind == TVarKind::String ? TVariant::fromAnsiString(text) : TVariant::fromUnicodeString(text);
    }
    showError(QStringLiteral("ReadUserParams: Feld \"%1\" - Datentyp %2 wird nicht unterstützt!").arg(key).arg(defaultValue.kindCode()));
    return defaultValue;
}

void TqvMemIniFile::WriteUserParam(const QString &section, const QString &key, const TVariant &value)
{
    DeleteKey(section, key);   // so that the key is written at the end of its section
    const TVarKind kind = value.kind();
    if (value.isIntegerKind())
        WriteInteger(section, key, value.toInt());
    else if (isUserParamFloatKind(kind))
        WriteString(section, key, value.toString());   // FloatToStr; a single with its 7 digits
    else if (kind == TVarKind::Date)
        WriteDateTime(section, key, value.toDateTime());
    else if (kind == TVarKind::Boolean)
        WriteBool(section, key, value.toBool());
    else if (isTextKind(kind))
        WriteString(section, key, value.toString());
    else
        showError(QStringLiteral("WriteUserParams: Feld \"%1\" - Datentyp %2 wird nicht unterstützt!").arg(key).arg(value.kindCode()));
}

void TqvMemIniFile::DeleteKeyUserParam(const QString &section, const QString &key) { DeleteKey(section, key); }

void TqvMemIniFile::ClearSectionUserParam(const QString &section) { EraseSection(section); }

void TqvMemIniFile::ReadSectionsUserParam(QStringList &list) const { ReadSections(list); }

void TqvMemIniFile::ReadSectionValuesListUserParam(const QString &section, QStringList &list, bool noDuplicates, int maxCount) const
{
    QStringList lines;
    ReadSectionValues(section, lines);
    list.clear();
    const qsizetype count = std::min<qsizetype>(lines.size(), std::max(maxCount, 0));
    for (qsizetype i = 0; i < count; ++i) {
        // The whole text after the first '=': a value may hold '=' itself.
        const QString &line = lines.at(i);
        const QString value = line.mid(line.indexOf(u'=') + 1);
        if (noDuplicates && list.contains(value, Qt::CaseInsensitive))
            continue;
        list << value;
    }
}

void TqvMemIniFile::WriteSectionValuesListUserParam(const QString &section, const QStringList &list, int maxCount)
{
    EraseSection(section);
    const qsizetype count = std::min<qsizetype>(list.size(), std::max(maxCount, 0));
    for (qsizetype i = 0; i < count; ++i)
        WriteUserParam(section, QString::number(i + 1), TVariant::fromUnicodeString(list.at(i)));
}

void TqvMemIniFile::AddSectionValuesListUserParam(const QString &section, const QString &text, int maxCount)
{
    QStringList list;
    ReadSectionValuesListUserParam(section, list, true, maxCount);
    if (list.contains(text, Qt::CaseInsensitive))
        return;
    list.prepend(text);
    WriteSectionValuesListUserParam(section, list, maxCount);
}

TVariant ReadUserParams(const QStringList *lines, const QString &section, const QString &key, const TVariant &defaultValue)
{
    if (!lines)
        return defaultValue;
    const TqvMemIniFile ini(lines->join(QStringLiteral("\r\n")));
    return ini.ReadUserParam(section, key, defaultValue);
}

} // namespace kl
