// Export of a table or a SELECT to our XML file format, optionally packed
// into a ZIP archive, and the renewal of the file's key GUIDs.
#include "kl_xmltable.h"
#include "kl_xmlcommon.h"

#include "guidtext.h"
#include "kl_codepage.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladquery.h"
#include "scrambler.h"
#include "sqlbuilders.h"
#include "uencode64.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zip.h>

namespace kl {

namespace {

// BLOB values of this size or more are left out of the file.
constexpr qsizetype kBlobLimit = 128 * 1024;

const QString kCrLf = QStringLiteral("\r\n");

// What the value rules need of a column, taken once per export.
struct TColumn {
    QString element;     // the element name: the column name in upper case
    QString name;        // the column name as the query gives it
    QString lower;
    TKLXMLValueKind kind = TKLXMLValueKind::String;
    bool keyLike = false;   // ends in "_nr": written in clear
};

TColumn columnOf(TKLField &field, const QHash<QString, TKLXMLValueKind> &declared)
{
    TColumn c;
    c.name = field.FieldName();
    c.element = c.name.toUpper();
    c.lower = c.name.toLower();
    c.kind = KLXMLKindOfType(field.DataType());
    if (c.kind == TKLXMLValueKind::String || c.kind == TKLXMLValueKind::Blob) {
        const auto found = declared.constFind(c.lower);
        if (found != declared.constEnd())
            c.kind = found.value();
    }
    c.keyLike = c.lower.endsWith(u"_nr");
    return c;
}

// The kind of a value: the column's kind, refined by what the value holds
// where the server reports the column only as text (SQLite).
TKLXMLValueKind valueKind(const TColumn &column, TKLField &field, const QVariant &value)
{
    if (column.kind != TKLXMLValueKind::String || value.isNull())
        return column.kind;
    // A memo kept as a BLOB (Firebird) stays text.
    const int held = value.metaType().id();
    if (held != QMetaType::QString && held != QMetaType::QByteArray)
        return KLXMLKindOfType(held);
    return field.IsDateTimeField() ? TKLXMLValueKind::DateTime : column.kind;
}

// The element text of a value; `supported` false when the type has no text.
QString valueText(const QString &table, const TColumn &column, TKLField &field, bool base64, bool &supported)
{
    supported = true;
    const QVariant value = field.Value();
    const bool isNull = !value.isValid() || value.isNull();
    switch (valueKind(column, field, value)) {
    case TKLXMLValueKind::String: {
        if (column.lower == u"datainfoext")
            return QStringLiteral("null");
        if (column.lower == u"filecontent")
            return isNull ? QString() : BytesToCode64(value.toByteArray());
        const QString text = value.toString();
        if (!isNull && text.isEmpty())
            return QStringLiteral("null");
        if (column.keyLike || !base64 || text.isEmpty())
            return text;
        return KLEncodeBase64(text);
    }
    case TKLXMLValueKind::Guid: {
        const QString text = value.toString();
        return !isNull && text.isEmpty() ? QStringLiteral("null") : text;
    }
    case TKLXMLValueKind::Integer:
        return isNull ? QStringLiteral("0") : QString::number(value.toLongLong());
    case TKLXMLValueKind::Decimal:
        return isNull || value.toDouble() == 0 ? QStringLiteral("0") : FloatToStr(value.toDouble());
    case TKLXMLValueKind::Boolean: {
        bool on = false;
        if (!isNull)
            on = value.metaType().id() == QMetaType::QString ? value.toString().compare(u"true", Qt::CaseInsensitive) == 0
                                                                     || value.toString() == u"1"
                                                               : value.toBool();
        return on ? QStringLiteral("True") : QStringLiteral("False");
    }
    case TKLXMLValueKind::DateTime:
        if (isNull)
            return QStringLiteral("null");
        return KLXMLFormatISODateTime(field.AsDateTime());
    case TKLXMLValueKind::Blob: {
        const QByteArray bytes = value.toByteArray();
        if (bytes.size() >= kBlobLimit) {
            ShowMessageOwner(nullptr, QStringLiteral("Fehler: BLOB-Felder werden im XML-Import/Export nur bis 128kb Größe "
                                         "unterstützt.\r\n\r\nFeld \"%1\" wird ignoriert.")
                                 .arg(table + u'.' + column.name),
                             QString(), TMsgDlgType::mtInformation);
            supported = false;
            return QString();
        }
        return BytesToCode64(bytes);
    }
    case TKLXMLValueKind::Unsupported:
        break;
    }
    ShowMessageOwner(nullptr, QStringLiteral("Fehler: Feldtyp wird nicht unterstützt #%1 / Feld: %2")
                      .arg(field.DataType())
                         .arg(column.name),
                     QString(), TMsgDlgType::mtInformation);
    supported = false;
    return QString();
}

// The name with the extension `ext` (".zip"); a name without any gets it too.
QString withExtension(const QString &fileName, const QString &ext)
{
    const QFileInfo info(fileName);
    if (info.suffix().isEmpty())
        return fileName + ext;
    return fileName.left(fileName.size() - info.suffix().size() - 1) + ext;
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                            .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

// The archive at zipName holding the file under its bare name, compressed with Deflate.
void packFile(const QString &xmlName, const QString &zipName)
{
    QFile::remove(zipName);
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(zipName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        throw Exception(QStringLiteral("Die Zip-Datei \"%1\" konnte nicht angelegt werden: %2")
                            .arg(QDir::toNativeSeparators(zipName), reason));
    }
    auto fail = [&](const QString &what) {
        const QString reason = QString::fromLocal8Bit(zip_strerror(archive));
        zip_discard(archive);
        QFile::remove(zipName);
        throw Exception(what + QStringLiteral(": ") + reason);
    };
    zip_source_t *source = zip_source_file(archive, QFile::encodeName(xmlName).constData(), 0, -1);
    if (!source)
        fail(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden").arg(QDir::toNativeSeparators(xmlName)));
    const QByteArray entry = QFileInfo(xmlName).fileName().toUtf8();
    const zip_int64_t index = zip_file_add(archive, entry.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        fail(QStringLiteral("Die Datei konnte nicht in das Archiv aufgenommen werden"));
    }
    if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0) != 0)
        fail(QStringLiteral("Die Kompression konnte nicht gewählt werden"));
    if (zip_close(archive) != 0)
        fail(QStringLiteral("Die Zip-Datei \"%1\" konnte nicht geschrieben werden").arg(QDir::toNativeSeparators(zipName)));
    // the archive is new (removed above) and as private as the file in it
    QFile::setPermissions(zipName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The keys of the table's records: the text of each record's key element.
// The table element is the document's root (or the root's child of that
// name); key elements are named by the import's key-column rule.
QStringList recordKeys(const QString &text, const QString &table)
{
    const QString keyColumn = KLXMLKeyColumnName(table);
    QStringList keys;
    QXmlStreamReader xml(text);
    int depth = 0;
    int tableDepth = -1;
    bool inKey = false;
    QString keyText;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QStringView name = xml.name();
            if (tableDepth < 0 && depth <= 2
                && (name.compare(table, Qt::CaseInsensitive) == 0
                    || name.compare(QString(table + u's'), Qt::CaseInsensitive) == 0))
                tableDepth = depth;
            else if (tableDepth > 0 && depth == tableDepth + 2 && name.compare(keyColumn, Qt::CaseInsensitive) == 0) {
                inKey = true;
                keyText.clear();
            }
            break;
        }
        case QXmlStreamReader::Characters:
            if (inKey)
                keyText += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            if (inKey && depth == tableDepth + 2) {
                inKey = false;
                if (!keyText.trimmed().isEmpty())
                    keys << keyText.trimmed();
            }
            if (depth == tableDepth)
                tableDepth = -2;   // the first table element only
            --depth;
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        throw Exception(xml.errorString());
    return keys;
}

} // namespace

QStringList XMLCreateHeaderList(const QString &rootName, bool base64)
{
    QStringList list;
    list << QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>");
    list << QStringLiteral("<?settings decimalpoint=\".\" date=\"%1\" time=\"%2\" base64encoded=\"%3\"?>")
                .arg(QStringLiteral("YYYYMMDD"), QStringLiteral("HHMMSS"),
                     base64 ? QStringLiteral("true") : QStringLiteral("false"));
    if (!rootName.isEmpty())
        list << u'<' + rootName + u'>';
    return list;
}

bool KLXMLExportTableToList(const QString &tableName, QStringList &list, const QString &sql,
                            const TKLXMLExportRowCallback &rowCallback, bool includeCancelled, bool base64,
                            const QList<QPair<QString, QVariant>> &params)
{
    QString table = tableName;
    if (table.startsWith(u'_')) {
        table.remove(0, 1);
        includeCancelled = true;
    }
    if (!KLXMLIsPlainName(table)) {
        ShowErrorBox(KLXMLTableNameMessage(tableName),
                       QStringLiteral("Fehler"));
        return false;
    }
    QString text = sql.trimmed().isEmpty() ? QStringLiteral("select * from ") + table : sql;
    if (!includeCancelled)
        text = KLDBAddWhereCondition(text, QStringLiteral("storniert is null"));
    std::unique_ptr<TKLADQuery> query;
    try {
        query = params.isEmpty() ? KLDBOpenSQL(text, true) : KLDBOpenSQLParams(text, params, true);
    } catch (const std::exception &) {
        return false;   // the query layer showed the database error
    }
    qint64 pass = 0;
    try {
        const QHash<QString, TKLXMLValueKind> declared = KLXMLDeclaredKinds(table);
        QString body;
        // Room for the usual row, so the text grows without being moved again and again.
        body.reserve(qsizetype(query->RecordCount()) * (query->FieldCount() + 1) * 48 + 64);
        QXmlStreamWriter xml(&body);
        xml.writeStartElement(table);
        const int columns = query->FieldCount();
        QList<TColumn> columnInfo;
        for (int c = 0; c < columns; ++c)
            columnInfo << columnOf(query->Fields(c), declared);
        for (query->First(); !query->Eof(); query->Next()) {
            xml.writeStartElement(QStringLiteral("records"));
            if (!rowCallback || rowCallback(table, *query, list)) {
                for (int c = 0; c < columns; ++c) {
                    ++pass;
                    bool supported = true;
                    const TColumn &column = columnInfo.at(c);
                    const QString value = valueText(table, column, query->Fields(c), base64, supported);
                    if (value.isEmpty())
                        xml.writeEmptyElement(column.element);
                    else
                        xml.writeTextElement(column.element, value);
                }
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
        if (xml.hasError())
            throw Exception(QStringLiteral("Das XML-Dokument konnte nicht erzeugt werden"));
        list << body;
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()) + QStringLiteral("\r\rDurchlauf: ") + QString::number(pass),
                       QStringLiteral("Fehler"));
        return false;
    }
    return true;
}

bool XMLSaveListToFile(const QStringList &list, const QString &fileName, bool zip, bool renewKeys,
                       const QString &tableName, TKLXMLProgress *progress)
{
    auto text2 = [progress](const QString &text) {
        if (progress) {
            progress->SetText2(text);
            progress->ProcessMessages();
        }
    };
    text2(QStringLiteral("Erzeuge XML-Datei auf Festplatte"));
    const QString xmlName = zip ? withExtension(fileName, QStringLiteral(".xml")) : fileName;
    try {
        // Line by line: the table's line is most of the file and is not copied again.
        QSaveFile file(xmlName);
        const bool replaces = QFileInfo::exists(xmlName);
        bool written = file.open(QIODevice::WriteOnly);
        // The rows are personal data: a new file is for its owner only (one
        // that replaces a file keeps that file's mode, as QSaveFile does).
        if (written && !replaces)
            written = file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        for (qsizetype i = 0; written && i < list.size(); ++i) {
            const QByteArray bytes = KLXMLEncodeFileText(list.at(i));
            written = file.write(bytes) == bytes.size() && file.write("\r\n", 2) == 2;
        }
        if (!written || !file.commit())
            throw Exception(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2")
                                .arg(QDir::toNativeSeparators(xmlName), file.errorString()));
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()), QStringLiteral("Fehler beim Datenexport"));
        return false;
    }
    // The keys are renewed in the XML text, before it is packed.
    if (renewKeys) {
        text2(QStringLiteral("Generiere neue GUIDS für XML-Datei"));
        XMLRenewGuidKeys(tableName, xmlName);
    }
    if (zip) {
        try {
            packFile(xmlName, fileName);
        } catch (const std::exception &e) {
            QFile::remove(xmlName);
            ShowErrorBox(QString::fromUtf8(e.what()), QStringLiteral("Fehler beim Datenexport"));
            return false;
        }
        QFile::remove(xmlName);
    }
    text2(QStringLiteral("Fertig"));
    return true;
}

bool XMLRenewGuidKeys(const QString &tableNames, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowErrorBox(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: %2")
                           .arg(QDir::toNativeSeparators(fileName), file.errorString()),
                       QStringLiteral("Neue Primärschlüssel erzeugen"));
        return false;
    }
    QString text = DecodeWindows1252(file.readAll());
    file.close();
    // Old key (upper case) -> new key; every table's keys in one map, so the
    // whole text is rewritten in one pass.
    QHash<QString, QString> renewed;
    QStringList otherKeys;
    try {
        for (const QString &token : tableNames.split(u';', Qt::SkipEmptyParts)) {
            QString table = token.trimmed();
            table.remove(u'"');
            if (table.isEmpty())
                continue;
            for (const QString &key : recordKeys(text, table)) {
                const QString upper = key.toUpper();
                if (renewed.contains(upper))
                    continue;
                renewed.insert(upper, NewGuidString());
                if (!KLXMLIsWholeGuid(key))
                    otherKeys << key;
            }
        }
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()), QStringLiteral("Neue Primärschlüssel erzeugen"));
        return false;
    }
    if (renewed.isEmpty())
        return true;
    // GUID keys: every "{" that opens a 38-character GUID text is looked up.
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (qsizetype i = text.indexOf(u'{'); i >= 0 && i + 38 <= text.size(); i = text.indexOf(u'{', i + 1)) {
        if (text.at(i + 37) != u'}')
            continue;
        const QString candidate = text.mid(i, 38).toUpper();
        const auto found = renewed.constFind(candidate);
        if (found == renewed.constEnd())
            continue;
        result += QStringView(text).mid(from, i - from);
        result += found.value();
        from = i + 38;
        i += 37;
    }
    result += QStringView(text).mid(from);
    for (const QString &key : otherKeys)
        result.replace(key, renewed.value(key.toUpper()), Qt::CaseInsensitive);
    try {
        writeFile(fileName, EncodeWindows1252(result));
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()), QStringLiteral("Neue Primärschlüssel erzeugen"));
        return false;
    }
    return true;
}

bool KLXMLExportTableToFile(void *owner, const QString &tableName, const QString &sql, QString &fileName,
                            bool askNewKeys, const TKLXMLExportRowCallback &rowCallback,
                            const QString &initialFolder, bool askFileName, bool zip, bool base64,
                            const QList<QPair<QString, QVariant>> &params)
{
    if (fileName.isEmpty())
        fileName = tableName.startsWith(u'_') ? tableName.mid(1) : tableName;
    const QString ext = zip ? QStringLiteral(".zip") : QStringLiteral(".xml");
    const QString filter = zip ? QStringLiteral("Zipdatei (*.zip)|*.zip") : QStringLiteral("XML-Datei (*.xml)|*.xml");
    if (zip)
        fileName = withExtension(fileName, ext);
    else if (QFileInfo(fileName).suffix().isEmpty())
        fileName += ext;
    if (askFileName) {
        TFileQuery query;
        query.kind = TFileQueryKind::SaveFile;
        query.caption = QStringLiteral("Bitte wählen Sie den Namen der Ausgabedatei für den Export");
        query.filter = filter;
        query.owner = owner;
        QString path = QFileInfo(fileName).isRelative() && !initialFolder.isEmpty()
                           ? QDir(initialFolder).filePath(fileName)
                           : fileName;
        if (!AskFileName(query, path) || path.isEmpty())
            return false;
        fileName = QFileInfo(path).suffix().isEmpty() ? path + ext : path;
    }
    bool renewKeys = false;
    if (askNewKeys)
        renewKeys = AskYesNo(nullptr, QStringLiteral("Wollen Sie eine neue eindeutige GUID-Struktur für die "
                                                     "Datensätze erzeugen?"),
                             QStringLiteral("Neue Primärschlüssel erzeugen"), QString());
    QStringList list = XMLCreateHeaderList(QString(), base64);
    std::unique_ptr<TKLXMLProgress> progress;
    if (owner) {
        TKLXMLProgressOptions options;
        options.caption = QStringLiteral("XML-Datenbank-Export");
        options.icon = 6;
        options.text = QStringLiteral("Schreibe XML-Datei");
        options.text2 = QStringLiteral("Lese Daten aus Tabellen");
        options.max = 1;
        options.owner = owner;
        progress = KLXMLCreateProgress(options);
        progress->ProcessMessages();
        progress->SetText2(QStringLiteral("Datei: ") + fileName + kCrLf + kCrLf + QStringLiteral("Tabelle: ")
                           + tableName.toUpper());
    }
    if (!KLXMLExportTableToList(tableName, list, sql, rowCallback, true, base64, params))
        return false;
    if (progress && progress->Canceled())
        return false;
    return XMLSaveListToFile(list, fileName, zip, renewKeys, tableName.startsWith(u'_') ? tableName.mid(1) : tableName,
                             progress.get());
}

} // namespace kl
