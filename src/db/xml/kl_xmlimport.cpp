// Import of files in our XML format into the tables their table elements name.
#include "kl_xmltable.h"
#include "kl_xmlcommon.h"

#include "guidtext.h"
#include "kl_clock.h"
#include "kl_codepage.h"
#include "kl_exceptions.h"
#include "kl_notifier.h"
#include "kl_sysutils.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "scrambler.h"
#include "sqldialect.h"
#include "uencode64.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace kl {

namespace {

// One record of a table element: values and the names of their elements, in document order.
struct TRecord {
    QStringList values;
    // Runs parallel to values: entry i names the element whose text is values[i], so both lists
    // must change together. A name can occur more than once.
    QStringList names;
};

// The document element with its records. A "records" element without any text still yields an
// entry, with both lists empty.
struct TTableNode {
    QString name;
    QList<TRecord> records;
};

// What a file holds once read.
struct TXMLFile {
    QList<TTableNode> tables;
    // base64encoded of the last "settings" instruction; empty when there is none.
    QString base64Setting;
    // Separates a file that says nothing, where the caller's flag decides, from one whose
    // attribute is present but empty, which counts as false.
    bool hasBase64Setting = false;
};

// Where and why a file is not well-formed.
struct TParseError {
    qint64 line = 0;
    qint64 column = 0;
    // Stays empty when the parser's line number falls outside the text.
    QString sourceLine;
    QString reason;
};

// The text of the file's bytes: an 8-bit declaration reads as Windows-1252
// (which is what the export writes under "iso-8859-1"); anything else is
// left to the parser.
bool isEightBitDeclaration(const QByteArray &bytes)
{
    // [^>]* keeps the match inside the declaration itself, so an encoding named later in the
    // document does not count.
    static const QRegularExpression re(
        QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"'](iso-8859-1|iso8859-1|latin1|latin-1|windows-1252|cp1252)[\"']"),
        QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character, so the test works before the real encoding is
    // known. The declaration has to fit into the first 200 bytes.
    return re.match(QString::fromLatin1(bytes.left(200))).hasMatch();
}

// The name=value pairs of a processing instruction's text; quotes removed.
QString instructionValue(QStringView data, const QString &attribute)
{
    QString value;
    bool found = false;
    // No early exit: with a repeated attribute the last one wins. From version="1"
    // base64encoded="true" the second pair has its "=" at index 13, and what follows, without the
    // quotes, is true.
    for (const QString &pair : data.toString().split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        if (eq < 0 || pair.left(eq) != attribute)
            continue;
        value = pair.mid(eq + 1);
        value.remove(u'"');
        found = true;
    }
    // A null string covers "not found", which looks like an empty value to callers; they therefore
    // test for the attribute with a regular expression first.
    return found ? value : QString();
}

// Reads the whole file; false with the error when it is not well-formed.
bool readXML(const QString &text, const QByteArray &bytes, bool decoded, TXMLFile &file, TParseError &error)
{
    QXmlStreamReader xml;
    // Text that was decoded beforehand goes in as a QString; raw bytes leave the choice of
    // encoding to the parser. Only one of the two inputs is used for parsing.
    if (decoded)
        xml.addData(text);
    else
        xml.addData(bytes);
    // Number of open elements: 1 is the table element, 2 a "records" element, 3 and more the
    // columns. It is 0 before and after the document element.
    int depth = 0;
    TRecord record;
    // Text collected for the element that holds it (a record's values may nest).
    QList<QString> elementStack;
    // Gathers text across several parser events, because one run of text can arrive in pieces, for
    // instance around an entity reference.
    QString pendingText;
    // Closes the current run of text and books it under the innermost open element. Whitespace
    // alone adds nothing, so an empty column element leaves no entry and the import does not touch
    // that column. Text directly inside "records" (depth 2) is dropped. Example: X holding 1 and
    // then a child Y holding 2 gives values 1, 2 and names X, Y.
    auto flushText = [&]() {
        const QString trimmed = pendingText.trimmed();
        if (!trimmed.isEmpty() && depth >= 3 && !elementStack.isEmpty()) {
            record.values << trimmed;
            record.names << elementStack.constLast();
        }
        pendingText.clear();
    };
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::ProcessingInstruction:
            // Only instructions outside the document element count. A later one with the attribute
            // overwrites an earlier one.
            if (depth == 0 && xml.processingInstructionTarget() == u"settings") {
                const QString data = xml.processingInstructionData().toString();
                // Requires the start of the data or whitespace before the name, so a longer
                // attribute name that merely ends in base64encoded does not match.
                static const QRegularExpression attr(QStringLiteral("(?:^|\\s)base64encoded="));
                if (attr.match(data).hasMatch()) {
                    file.base64Setting = instructionValue(data, QStringLiteral("base64encoded"));
                    file.hasBase64Setting = true;
                }
            }
            break;
        case QXmlStreamReader::StartElement:
            // Must run before depth and stack change: the text read so far belongs to the parent,
            // not to the element that opens here.
            flushText();
            ++depth;
            if (depth == 1) {
                TTableNode table;
                table.name = xml.name().toString();
                file.tables << table;
            } else if (depth == 2 && xml.name() == u"records") {
                // A non-empty stack marks "inside a record". Other elements at depth 2 leave it
                // empty, and so their whole subtree is ignored.
                record = TRecord();
                elementStack.clear();
                elementStack << QStringLiteral("records");
            } else if (depth > 2 && !elementStack.isEmpty()) {
                elementStack << xml.name().toString();
            }
            break;
        case QXmlStreamReader::Characters:
            if (!xml.isCDATA() && !elementStack.isEmpty())
                pendingText += xml.text();
            break;
        case QXmlStreamReader::EntityReference:
            if (!elementStack.isEmpty())
                pendingText += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            // Again before the stack is popped, while the closing element is still the innermost
            // one and names the text.
            flushText();
            if (depth == 2 && !elementStack.isEmpty()) {
                // The record is complete only here. Clearing the stack stops text between two
                // records from being collected.
                file.tables.last().records << record;
                elementStack.clear();
            } else if (depth > 2 && !elementStack.isEmpty()) {
                elementStack.removeLast();
            }
            --depth;
            break;
        default:
            break;
        }
    }
    // The loop also ends on a parse error, so only this test separates a complete file from a
    // broken one. After an error, file may hold the part read so far and must not be used.
    if (!xml.hasError())
        return true;
    error.line = xml.lineNumber();
    error.column = xml.columnNumber();
    error.reason = xml.errorString();
    // For the message only: the bytes are read as UTF-8 here, whatever encoding the parser used.
    const QString source = decoded ? text : QString::fromUtf8(bytes);
    const QStringList lines = source.split(u'\n');
    // The parser counts lines from 1, the list from 0.
    if (error.line >= 1 && error.line <= lines.size())
        error.sourceLine = lines.at(error.line - 1).trimmed();
    return false;
}

// The columns of the table as the value rules see them, read once per run.
struct TImportContext {
    QHash<QString, QHash<QString, TKLXMLValueKind>> declaredKinds;   // SQLite: table -> column -> kind
};

// Returns a reference into the context's hash, so it must not be held across a call for another
// table, whose insert may move the entries. Callers pass the name in lower case, which keeps one
// entry per table.
const QHash<QString, TKLXMLValueKind> &declaredKinds(TImportContext &context, const QString &table)
{
    auto it = context.declaredKinds.find(table);
    if (it != context.declaredKinds.end())
        return it.value();
    return context.declaredKinds.insert(table, KLXMLDeclaredKinds(table)).value();
}

// Does not return, so callers need no branch after it. The exception arises before Post and
// outside the try block there: it leaves importRecord as an exception, not as -1.
[[noreturn]] void conversionError(const QString &value, const QString &column, const QString &what)
{
    throw EConvertError(QStringLiteral("\"%1\" ist kein gültiger %2 für das Feld \"%3\".").arg(value, what, column));
}

double decimalOf(const QString &value, const QString &column)
{
    double d = 0;
    // Two notations are accepted: first what TryStrToFloat reads, then the C locale with a decimal
    // point, such as 1.5.
    if (TryStrToFloat(value, d))
        return d;
    bool ok = false;
    d = QLocale::c().toDouble(value, &ok);
    if (!ok)
        conversionError(value, column, QStringLiteral("Zahlenwert"));
    return d;
}

// Converts one text by the column's kind and stores it in the field of a query already in edit or
// append mode. The base64 flag matters only for String columns; the other kinds have one fixed
// notation each.
void assignValue(TKLField &field, TKLXMLValueKind kind, const QString &value, bool base64)
{
    const QString column = field.FieldName();
    // Comes before any decoding and holds for every kind. An encoded text such as bnVsbA== is not
    // caught here and, with base64 on, is stored as the word null.
    if (value.compare(u"null", Qt::CaseInsensitive) == 0) {
        field.Clear();
        return;
    }
    const QString lower = column.toLower();
    switch (kind) {
    case TKLXMLValueKind::String:
        // The column name outranks the flag: filecontent is decoded even with base64 off, and
        // columns ending in _nr are taken as they stand even with it on.
        if (lower == u"filecontent") {
            field.SetAsString(QString::fromUtf8(Code64ToBytes(value)));
        } else if (lower.endsWith(u"_nr") || !base64) {
            field.SetAsString(value);
        } else {
            QByteArray bytes;
            if (!DecodeBase64Lines(value.toLatin1(), bytes))
                conversionError(value, column, QStringLiteral("Base64-Text"));
            field.SetAsString(QString::fromUtf8(bytes));
        }
        return;
    case TKLXMLValueKind::DateTime: {
        TDateTime dt;
        // IsDateTimeText has to agree before TryStrToDateTime may decide; everything else gets its
        // chance as an ISO date.
        if (!(IsDateTimeText(value) && TryStrToDateTime(value, dt)) && !KLXMLParseISODateTime(value, dt))
            conversionError(value, column, QStringLiteral("Datumswert"));
        field.SetAsDateTime(dt);
        return;
    }
    case TKLXMLValueKind::Blob:
        // Marks the field as binary before the bytes are stored.
        field.SetBinary(true);
        field.SetValue(Code64ToBytes(value));
        return;
    case TKLXMLValueKind::Integer: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        if (!ok)
            conversionError(value, column, QStringLiteral("ganzzahliger Wert"));
        field.SetValue(QVariant(n));
        return;
    }
    case TKLXMLValueKind::Decimal:
        field.SetAsFloat(decimalOf(value, column));
        return;
    case TKLXMLValueKind::Boolean:
        if (value.compare(u"true", Qt::CaseInsensitive) == 0 || value == u"1")
            field.SetValue(QVariant(true));
        else if (value.compare(u"false", Qt::CaseInsensitive) == 0 || value == u"0")
            field.SetValue(QVariant(false));
        else
            conversionError(value, column, QStringLiteral("Wahrheitswert"));
        return;
    case TKLXMLValueKind::Guid:
    case TKLXMLValueKind::Unsupported:
        field.SetAsString(value);
        return;
    }
}

// Finds the record by its key, then updates or inserts it. Returns 1, 0 or -1 as KLXMLImportRecord
// does; errors from opening the query or converting a value pass through as exceptions. When names
// contains the key column, values must have an entry at the same index.
int importRecord(TImportContext &context, const QString &tableName, const QStringList &values,
                 const QStringList &names, QString &errorText, bool compareLastChange, bool base64)
{
    const QString table = tableName.toLower();
    const QString keyColumn = KLXMLKeyColumnName(table);
    qsizetype keyIndex = -1;
    // Stops at the first match, so a repeated key element does not change which one is the key.
    for (qsizetype i = 0; i < names.size() && keyIndex < 0; ++i) {
        if (names.at(i).toUpper() == keyColumn)
            keyIndex = i;
    }
    // Without a named key column the first value serves as the key. A record without values gets
    // an empty key and goes on to the GUID check.
    QString fileKey = values.isEmpty() ? QString() : values.at(keyIndex >= 0 ? keyIndex : 0);
    QString key = fileKey;
    // A key that is already a GUID is never decoded, and a decoded one is taken only if it is a
    // GUID. fileKey keeps the file's spelling for the message.
    if (base64 && !KLXMLIsWholeGuid(key)) {
        const QString decoded = KLDecodeBase64(key);
        if (KLXMLIsWholeGuid(decoded))
            key = decoded;
    }
    // Has to precede the query: the table name, and the key column derived from it, are put into
    // the SQL text, where names cannot be bound as parameters. Only the key is bound.
    if (!KLXMLIsPlainName(table)) {
        KLXMLShowError(QStringLiteral("\"%1\" ist kein gültiger Tabellenname: erlaubt sind nur Buchstaben, Ziffern "
                                      "und \"_\".")
                           .arg(tableName),
                       QStringLiteral("Ungültiges Schlüsselfeld"));
        // errorText stays empty here and below, which tells the caller that the message was
        // already shown.
        return -1;
    }
    if (!KLXMLIsWholeGuid(key)) {
        KLXMLShowError(QStringLiteral("\"%1\" ist keine gültige GUID für Schlüsselfeld \"%2\" in Tabelle \"%3\".")
                           .arg(fileKey, keyColumn, table),
                       QStringLiteral("Ungültiges Schlüsselfeld"));
        return -1;
    }
    const QHash<QString, TKLXMLValueKind> &declared = declaredKinds(context, table);
    auto query = KLDBOpenSQLParams(QStringLiteral("select * from %1 where %2 = :xmlkey").arg(table, keyColumn),
                                   {{QStringLiteral("xmlkey"), key}}, true);
    query->UpdateTableName = table;
    if (!query->IsEmpty()) {
        if (compareLastChange) {
            if (TKLField *stored = query->FindField(QStringLiteral("LastChange"))) {
                // Stays 0 when the file gives no LastChange or one that does not parse, so such a
                // record normally loses against a stored time.
                TDateTime fileTime(0);
                for (qsizetype i = 0; i < names.size(); ++i) {
                    if (names.at(i).toUpper() == u"LASTCHANGE") {
                        if (!KLXMLParseISODateTime(values.at(i), fileTime))
                            fileTime = TDateTime(0);
                        break;
                    }
                }
                // Equal times count as not older: stored 10:00 against 10:00 in the file is
                // skipped, 10:01 in the file is written. A stored null, or a table without this
                // column, lets the file win.
                if (!stored->IsNull() && stored->AsDateTime() >= fileTime)
                    return 0;
            }
        }
        query->Edit();
    } else {
        query->Append();
        // This new GUID lasts only if the file does not name the key column; otherwise the loop
        // below replaces it with the file's key.
        if (TKLField *keyField = query->FindField(keyColumn))
            keyField->SetAsString(NewGuidString());
    }
    // Elements without a matching column are skipped, and columns the file does not mention keep
    // what the query holds. If a name occurs twice, the later value wins.
    for (qsizetype i = 0; i < names.size() && i < values.size(); ++i) {
        TKLField *field = query->FindField(names.at(i));
        if (!field)
            continue;
        TKLXMLValueKind kind = KLXMLKindOfType(field->DataType());
        const auto found = declared.constFind(field->FieldName().toLower());
        // The declared kind outranks the one derived from the query's field type.
        if (found != declared.constEnd())
            kind = found.value();
        // Stores the key as resolved above, since values.at(i) may still be its encoded form.
        if (i == keyIndex)
            field->SetAsString(key);
        else
            assignValue(*field, kind, values.at(i), base64);
    }
    try {
        query->Post();
    } catch (const std::exception &e) {
        // Drops the pending change; the record's values go into errorText so the user can see
        // which one failed.
        query->Cancel();
        errorText = QStringLiteral("Tabelle \"%1\".\r\rDatensatz konnte nicht geschrieben werden.\r\rFehler: %2\r\r%3")
                        .arg(table.toUpper(), QString::fromUtf8(e.what()), values.join(QStringLiteral("\r\n")));
        return -1;
    }
    return 1;
}

} // namespace

// Examples: projects gives PROJECT_NR, times gives TIMES_NR. Just one S is removed, so address
// gives ADDRES_NR.
QString KLXMLKeyColumnName(const QString &tableName)
{
    const QString table = tableName.toLower();
    QString stem = table.toUpper();
    if (table != u"times" && table != u"projectprogress" && stem.endsWith(u'S'))
        stem.chop(1);
    return stem + QStringLiteral("_NR");
}

void KLXMLGetSettingsValue(const QString &xmlText, const QString &instruction, const QString &attribute,
                           QString &value)
{
    // A parse error merely ends the loop; a value found before it stays in place.
    QXmlStreamReader xml(xmlText);
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (depth == 0 && xml.processingInstructionTarget() == instruction) {
                const QString data = xml.processingInstructionData().toString();
                // The attribute name is escaped because it comes from the caller and is meant
                // literally.
                const QRegularExpression attr(QStringLiteral("(?:^|\\s)") + QRegularExpression::escape(attribute)
                                              + u'=');
                if (attr.match(data).hasMatch())
                    value = instructionValue(data, attribute);
            }
            break;
        default:
            break;
        }
    }
}

int KLXMLImportRecord(const QString &tableName, const QStringList &values, const QStringList &names,
                      QString &errorText, bool compareLastChange, bool base64)
{
    // The context lives for this one call, so column kinds are looked up again each time; a whole
    // file shares one context instead.
    TImportContext context;
    return importRecord(context, tableName, values, names, errorText, compareLastChange, base64);
}

bool KLXMLImportFromFile(const QString &fileName, const TKLXMLImportRowCallback &rowCallback,
                         bool compareLastChange, bool base64)
{
    // Starts the dialog without a folder and discards the one chosen.
    QString folder;
    return KLXMLImportFromFileEx(fileName, folder, rowCallback, compareLastChange, base64);
}

bool KLXMLImportFromFileEx(const QString &fileName, QString &folder, const TKLXMLImportRowCallback &rowCallback,
                           bool compareLastChange, bool base64)
{
    QString path = fileName;
    // The dialog appears only if the given name is empty or does not exist. folder therefore
    // changes only when the user picked a file.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        TFileQuery query;
        query.kind = TFileQueryKind::OpenFile;
        query.caption = QStringLiteral("Bitte wählen Sie eine XML-Datei");
        query.filter = QStringLiteral("XML-Datei (*.xml)|*.xml");
        // Passes the start folder in; AskFileName puts the chosen name into the same variable.
        path = folder;
        if (!AskFileName(query, path) || path.isEmpty() || !QFileInfo(path).isFile())
            return false;
        folder = QFileInfo(path).absolutePath();
    }
    TKLXMLProgressOptions options;
    options.caption = QStringLiteral("XML-Import");
    options.icon = 7;
    options.text = QStringLiteral("Lese XML-Datei");
    options.text2 = QStringLiteral("Datei: ") + path;
    const std::unique_ptr<TKLXMLProgress> progress = KLXMLCreateProgress(options);
    progress->SetSubVisible(true);
    progress->ProcessMessages();

    const QString notLoaded =
        QStringLiteral("XML-Datei\r\n\r\n\"%1\"\r\n\r\nkonnte nicht geladen werden.").arg(QDir::toNativeSeparators(path));
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        KLXMLShowInfo(notLoaded + QStringLiteral("\r\n\r\n") + input.errorString(), QStringLiteral("Datenimport"));
        return false;
    }
    const QByteArray bytes = input.readAll();
    input.close();
    const bool decoded = isEightBitDeclaration(bytes);
    // Stays empty for other encodings, where readXML works on the bytes.
    const QString text = decoded ? DecodeWindows1252(bytes) : QString();
    TXMLFile file;
    TParseError error;
    if (!readXML(text, bytes, decoded, file, error)) {
        KLXMLShowInfo(notLoaded + QStringLiteral("\r\n\r\nError in: %1.%2\r\n\r\n%3: %4")
                                      .arg(error.line)
                                      .arg(error.column)
                                      .arg(error.sourceLine, error.reason),
                      QStringLiteral("Datenimport"));
        return false;
    }
    // The file's own setting beats the caller's flag: base64encoded="false" turns decoding off
    // even if base64 is true. Any value other than true counts as false.
    const bool useBase64 =
        file.hasBase64Setting ? file.base64Setting.compare(u"true", Qt::CaseInsensitive) == 0 : base64;
    progress->SetMax(int(file.tables.size()));

    TImportContext context;
    bool canceled = false;
    bool refused = false;
    for (TTableNode &table : file.tables) {
        progress->SetText2(QStringLiteral("Datei: ") + path);
        if (!KLXMLIsPlainName(table.name)) {
            KLXMLShowError(QStringLiteral("\"%1\" ist kein gültiger Tabellenname: erlaubt sind nur Buchstaben, "
                                          "Ziffern und \"_\". Die Tabelle wird nicht importiert.")
                               .arg(table.name),
                           QStringLiteral("Datenimport"));
            // Only this table is passed over and the loop goes on, but the function returns false
            // in the end.
            refused = true;
            progress->NextStep();
            continue;
        }
        const int count = int(table.records.size());
        progress->SetSubPosition(0);
        progress->SetSubMax(count);
        for (int r = 0; r < count && !canceled; ++r) {
            TRecord &record = table.records[r];
            progress->SetSubPosition(r + 1);
            progress->SetSubText(QStringLiteral("Tabelle: %1").arg(table.name.toUpper())
                                 + QStringLiteral(" (%1/%2)").arg(r + 1).arg(count));
            // The callback gets the lists themselves, so its changes reach importRecord.
            if (rowCallback && !rowCallback(table.name, record.values, record.names))
                continue;
            QString errorText;
            try {
                if (importRecord(context, table.name, record.values, record.names, errorText, compareLastChange,
                                 useBase64)
                    < 0) {
                    const QString question = QStringLiteral("Wollen Sie abbrechen?");
                    // The same for all failing records of one table on one day, and different for
                    // another table or day.
                    const QString key = QStringLiteral("{D276C868-5A11-4E6B-AF4A-0CF7FC485ED1}") + table.name
                                        + DateToStr(Now());
                    // An empty errorText means importRecord has already shown its message, so only
                    // the question remains.
                    if (KLXMLAskErrorYesNo(errorText.isEmpty() ? question : errorText + QStringLiteral("\r\r") + question,
                                           QStringLiteral("Datenimport"), key))
                        canceled = true;
                }
            } catch (const std::exception &e) {
                // Unlike a result of -1, an exception does not ask about cancelling; the run goes
                // on with the next record.
                KLXMLShowError(QString::fromUtf8(e.what()), QStringLiteral("Datenimport"));
            }
            // Releases the written record's strings early. The entry itself stays in the list, so
            // count and the index r remain valid.
            record = TRecord();
            progress->ProcessMessages();
            if (progress->Canceled())
                canceled = true;
        }
        progress->NextStep();
        progress->ProcessMessages();
        // Asks again after the table, which also catches a cancel when it had no records or the
        // callback skipped them.
        if (canceled || progress->Canceled()) {
            canceled = true;
            break;
        }
    }
    return !canceled && !refused;
}

} // namespace kl
