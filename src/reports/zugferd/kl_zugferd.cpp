// The ZUGFeRD post-step with libqpdf and the level detection of the XML.
#include "kl_zugferd.h"

#include "kl_clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace kl {

namespace {

// The namespaces of the cross-industry invoice (UN/CEFACT CII D16B).
constexpr char kCiiRsm[] = "urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100";
constexpr char kCiiRam[] = "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100";

// The metadata schema of the Factur-X / ZUGFeRD invoice properties.
constexpr char kFacturXNs[] = "urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#";

struct TKLLevelRow {
    const char *guideline;
    TKLZugferdLevel level;
    const char *text;
};

constexpr TKLLevelRow kLevels[] = {
    {"urn:factur-x.eu:1p0:minimum", TKLZugferdLevel::Minimum, "MINIMUM"},
    {"urn:factur-x.eu:1p0:basicwl", TKLZugferdLevel::BasicWL, "BASIC WL"},
    {"urn:cen.eu:en16931:2017#compliant#urn:factur-x.eu:1p0:basic", TKLZugferdLevel::Basic, "BASIC"},
    {"urn:cen.eu:en16931:2017", TKLZugferdLevel::EN16931, "EN 16931"},
    {"urn:cen.eu:en16931:2017#conformant#urn:factur-x.eu:1p0:extended", TKLZugferdLevel::Extended, "EXTENDED"},
    {"urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0", TKLZugferdLevel::XRechnung,
     "XRECHNUNG"},
};

// The guideline identifier of a cross-industry invoice; empty for any other XML.
QString guidelineId(const QByteArray &xml)
{
    const QString rsm = QString::fromLatin1(kCiiRsm);
    const QString ram = QString::fromLatin1(kCiiRam);
    // The path below the root, element by element: namespace and local name.
    const std::pair<QString, QString> path[] = {
        {rsm, QStringLiteral("ExchangedDocumentContext")},
        {ram, QStringLiteral("GuidelineSpecifiedDocumentContextParameter")},
        {ram, QStringLiteral("ID")},
    };
    constexpr int pathLength = int(std::size(path));
    QXmlStreamReader reader(xml);
    if (!reader.readNextStartElement())
        return {};
    if (reader.namespaceUri() != rsm || reader.name() != u"CrossIndustryInvoice")
        return {};
    // depth: the elements open below the root; matched: how many of them follow the path.
    int depth = 0;
    int matched = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (matched == depth && depth < pathLength && reader.namespaceUri() == path[depth].first
                && reader.name() == path[depth].second) {
                ++matched;
                if (matched == pathLength) {
                    const QString id = reader.readElementText(QXmlStreamReader::SkipChildElements);
                    return reader.hasError() ? QString() : id.trimmed();
                }
            }
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            if (matched == depth)
                --matched;
            --depth;
            break;
        default:
            break;
        }
    }
    return {};
}

const TKLLevelRow &levelRow(TKLZugferdLevel level)
{
    for (const TKLLevelRow &row : kLevels)
        if (row.level == level)
            return row;
    return kLevels[std::size(kLevels) - 1];
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The offset from UTC of a moment: "Z", or sign, hours, separator, minutes and the end mark.
QString zoneText(const QDateTime &moment, char separator, const char *end)
{
    const int offset = moment.offsetFromUtc();
    if (offset == 0)
        return QStringLiteral("Z");
    return QString::asprintf("%c%02d%c%02d%s", offset < 0 ? '-' : '+', std::abs(offset) / 3600, separator,
                             (std::abs(offset) / 60) % 60, end);
}

// A PDF date string: "D:20240314120000+01'00'".
std::string pdfDate(const QDateTime &moment)
{
    return utf8(QStringLiteral("D:") + moment.toString(QStringLiteral("yyyyMMddHHmmss")) + zoneText(moment, '\'', "'"));
}

// The moment of a PDF date string; invalid when it does not parse.
QDateTime fromPdfDate(const std::string &date)
{
    QString text = QString::fromStdString(date).trimmed();
    if (text.startsWith(u"D:"))
        text = text.mid(2);
    // yyyy[MM[dd[HH[mm[ss]]]]], the parts left out at their least.
    qsizetype digits = 0;
    while (digits < text.size() && digits < 14 && text.at(digits).isDigit())
        ++digits;
    if (digits < 4 || digits % 2 != 0)
        return {};
    const QString full = text.left(digits) + QStringLiteral("0101000000").right(14 - digits);
    QDateTime moment = QDateTime::fromString(full, QStringLiteral("yyyyMMddHHmmss"));
    if (!moment.isValid())
        return {};
    const QString zone = text.mid(digits);
    if (zone.startsWith(u'Z')) {
        moment.setOffsetFromUtc(0);
    } else if (zone.startsWith(u'+') || zone.startsWith(u'-')) {
        const int hours = zone.mid(1, 2).toInt();
        const int minutes = zone.mid(4, 2).toInt();
        const int offset = (hours * 3600 + minutes * 60) * (zone.startsWith(u'-') ? -1 : 1);
        moment.setOffsetFromUtc(offset);
    }
    return moment;
}

// An XMP date: "2024-03-14T12:00:00+01:00".
QString xmpDate(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + zoneText(moment, ':', "");
}

QString infoText(QPDFObjectHandle info, const char *key)
{
    if (!info.isDictionary())
        return {};
    QPDFObjectHandle value = info.getKey(key);
    return value.isString() ? QString::fromStdString(value.getUTF8Value()) : QString();
}

// The values of an XMP property: the items of its rdf:Seq, rdf:Bag or rdf:Alt,
// or its text; empty when the packet does not have it.
QStringList xmpValues(const QByteArray &xmp, const QString &ns, const QString &name)
{
    static const QString rdf = QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#");
    QXmlStreamReader reader(xmp);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.namespaceUri() != ns
            || reader.name() != name)
            continue;
        QStringList values;
        QString text;
        int depth = 1;
        while (depth > 0 && !reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                if (reader.namespaceUri() == rdf && reader.name() == u"li") {
                    values.append(reader.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
                    break;
                }
                ++depth;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::Characters:
                if (depth == 1)
                    text += reader.text();
                break;
            default:
                break;
            }
        }
        if (reader.hasError())
            return {};
        if (values.isEmpty() && !text.trimmed().isEmpty())
            values.append(text.trimmed());
        return values;
    }
    return {};
}

// Author, subject and keywords that only the old XMP packet holds (the PDF
// writer puts them there alone) go into the document information, so that
// the new packet, made from it, keeps them.
void completeInfoFromXmp(QPDFObjectHandle root, QPDFObjectHandle info)
{
    QPDFObjectHandle metadata = root.getKey("/Metadata");
    if (!metadata.isStream())
        return;
    const std::shared_ptr<Buffer> data = metadata.getStreamData(qpdf_dl_generalized);
    const QByteArray xmp(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize()));
    const QString dc = QStringLiteral("http://purl.org/dc/elements/1.1/");
    const QString pdfNs = QStringLiteral("http://ns.adobe.com/pdf/1.3/");
    const struct {
        const char *key;
        QStringList values;
    } entries[] = {
        {"/Author", xmpValues(xmp, dc, QStringLiteral("creator"))},
        {"/Subject", xmpValues(xmp, dc, QStringLiteral("description"))},
        {"/Keywords", xmpValues(xmp, pdfNs, QStringLiteral("Keywords"))},
    };
    for (const auto &entry : entries) {
        const QString value = entry.values.isEmpty() ? QString() : entry.values.first();
        if (!info.hasKey(entry.key) && !value.isEmpty())
            info.replaceKey(entry.key, QPDFObjectHandle::newUnicodeString(utf8(value)));
    }
}

QString xmlText(const QString &text)
{
    return text.toHtmlEscaped();
}

// The XMP packet of the ZUGFeRD file, made from the document information so
// that both say the same.
QByteArray zugferdXmp(QPDFObjectHandle info, const QString &xmlName, TKLZugferdLevel level)
{
    const QString title = infoText(info, "/Title");
    const QString author = infoText(info, "/Author");
    const QString subject = infoText(info, "/Subject");
    const QString keywords = infoText(info, "/Keywords");
    const QString creator = infoText(info, "/Creator");
    const QString producer = infoText(info, "/Producer");
    const QString created = xmpDate(fromPdfDate(utf8(infoText(info, "/CreationDate"))));
    const QString modified = xmpDate(fromPdfDate(utf8(infoText(info, "/ModDate"))));

    QString xmp = QStringLiteral("<?xpacket begin='\uFEFF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                                 "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                                 "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                                 "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>\n"
                                 "<dc:format>application/pdf</dc:format>\n");
    xmp += QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n")
               .arg(xmlText(title));
    if (!author.isEmpty())
        xmp += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
                   .arg(xmlText(author));
    if (!subject.isEmpty())
        xmp += QStringLiteral(
                   "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:description>\n")
                   .arg(xmlText(subject));
    xmp += QStringLiteral("</rdf:Description>\n"
                          "<rdf:Description rdf:about='' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>\n"
                          "<pdf:Producer>%1</pdf:Producer>\n")
               .arg(xmlText(producer));
    if (!keywords.isEmpty())
        xmp += QStringLiteral("<pdf:Keywords>%1</pdf:Keywords>\n").arg(xmlText(keywords));
    xmp += QStringLiteral("</rdf:Description>\n"
                          "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
                          "<xmp:CreatorTool>%1</xmp:CreatorTool>\n"
                          "<xmp:CreateDate>%2</xmp:CreateDate>\n"
                          "<xmp:ModifyDate>%3</xmp:ModifyDate>\n"
                          "<xmp:MetadataDate>%3</xmp:MetadataDate>\n"
                          "</rdf:Description>\n"
                          "<rdf:Description rdf:about='' xmlns:pdfaid='http://www.aiim.org/pdfa/ns/id/'>\n"
                          "<pdfaid:part>3</pdfaid:part>\n"
                          "<pdfaid:conformance>B</pdfaid:conformance>\n"
                          "</rdf:Description>\n")
               .arg(xmlText(creator), created, modified);
    // The extension schema declares the invoice properties to a PDF/A reader.
    const auto property = [](const char *name, const char *description) {
        return QStringLiteral("<rdf:li rdf:parseType='Resource'>\n"
                              "<pdfaProperty:name>%1</pdfaProperty:name>\n"
                              "<pdfaProperty:valueType>Text</pdfaProperty:valueType>\n"
                              "<pdfaProperty:category>external</pdfaProperty:category>\n"
                              "<pdfaProperty:description>%2</pdfaProperty:description>\n"
                              "</rdf:li>\n")
            .arg(QLatin1String(name), QLatin1String(description));
    };
    xmp += QStringLiteral("<rdf:Description rdf:about=''"
                          " xmlns:pdfaExtension='http://www.aiim.org/pdfa/ns/extension/'"
                          " xmlns:pdfaSchema='http://www.aiim.org/pdfa/ns/schema#'"
                          " xmlns:pdfaProperty='http://www.aiim.org/pdfa/ns/property#'>\n"
                          "<pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType='Resource'>\n"
                          "<pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>\n"
                          "<pdfaSchema:namespaceURI>%1</pdfaSchema:namespaceURI>\n"
                          "<pdfaSchema:prefix>fx</pdfaSchema:prefix>\n"
                          "<pdfaSchema:property><rdf:Seq>\n")
               .arg(QLatin1String(kFacturXNs));
    xmp += property("DocumentFileName", "name of the embedded XML invoice file");
    xmp += property("DocumentType", "INVOICE");
    xmp += property("Version", "The actual version of the Factur-X XML schema");
    xmp += property("ConformanceLevel", "The conformance level of the embedded Factur-X data");
    xmp += QStringLiteral("</rdf:Seq></pdfaSchema:property>\n"
                          "</rdf:li></rdf:Bag></pdfaExtension:schemas>\n"
                          "</rdf:Description>\n"
                          "<rdf:Description rdf:about='' xmlns:fx='%1'>\n"
                          "<fx:DocumentType>INVOICE</fx:DocumentType>\n"
                          "<fx:DocumentFileName>%2</fx:DocumentFileName>\n"
                          "<fx:Version>1.0</fx:Version>\n"
                          "<fx:ConformanceLevel>%3</fx:ConformanceLevel>\n"
                          "</rdf:Description>\n"
                          "</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>\n")
               .arg(QLatin1String(kFacturXNs), xmlText(xmlName), KLZugferdConformanceLevelText(level));
    return xmp.toUtf8();
}

// The name in /F: printable ASCII, everything else an underscore (/UF holds the real name).
std::string compatName(const QString &name)
{
    std::string result;
    for (const QChar c : name)
        result += c.unicode() >= 0x20 && c.unicode() < 0x7F ? char(c.unicode()) : '_';
    return result;
}

struct TKLEmbedded {
    QString key;          // name-tree key, unique in the file
    QString fileName;     // /F and /UF
    QString description;  // /Desc, empty: none
    QString relationship; // /AFRelationship
    QString mimeType;     // the stream's /Subtype
    QByteArray content;
    QDateTime modified;
};

QPDFObjectHandle addEmbedded(QPDF &pdf, const TKLEmbedded &file)
{
    QPDFEFStreamObjectHelper stream = QPDFEFStreamObjectHelper::createEFStream(
        pdf, std::string(file.content.constData(), size_t(file.content.size())));
    stream.setSubtype(utf8(file.mimeType));
    stream.setModDate(pdfDate(file.modified));
    QPDFFileSpecObjectHelper entry = QPDFFileSpecObjectHelper::createFileSpec(pdf, utf8(file.fileName), stream);
    entry.setFilename(utf8(file.fileName), compatName(file.fileName));
    if (!file.description.isEmpty())
        entry.setDescription(utf8(file.description));
    QPDFObjectHandle handle = entry.getObjectHandle();
    handle.replaceKey("/AFRelationship", QPDFObjectHandle::newName("/" + compatName(file.relationship)));
    QPDFEmbeddedFileDocumentHelper(pdf).replaceEmbeddedFile(utf8(file.key), entry);
    return handle;
}

bool readFile(const QString &path, QByteArray *content, QDateTime *modified, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, file.errorString());
        return false;
    }
    *content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, file.errorString());
        return false;
    }
    *modified = QFileInfo(path).lastModified();
    return true;
}

const QSet<QString> &relationships()
{
    static const QSet<QString> names = {QStringLiteral("Source"), QStringLiteral("Data"),
                                        QStringLiteral("Alternative"), QStringLiteral("Supplement"),
                                        QStringLiteral("Unspecified")};
    return names;
}

// The files to embed, read completely before the PDF is touched.
bool collectFiles(const QString &xmlFile, TKLZugferdLevel level, const QList<TKLZugferdAttachment> &attachments,
                  QList<TKLEmbedded> *files, QString *error)
{
    TKLEmbedded xml;
    xml.fileName = KLZugferdXmlFileName(level);
    xml.description = QStringLiteral("ZUGFeRD invoice");
    xml.relationship = QStringLiteral("Alternative");
    // The media type the Factur-X standard fixes for the invoice XML.
    xml.mimeType = QStringLiteral("text/xml");
    if (!readFile(xmlFile, &xml.content, &xml.modified, error))
        return false;
    files->append(xml);

    const QMimeDatabase mimeTypes;
    for (const TKLZugferdAttachment &attachment : attachments) {
        TKLEmbedded file;
        file.fileName = attachment.fileName.isEmpty() ? QFileInfo(attachment.path).fileName() : attachment.fileName;
        file.description = attachment.title;
        file.relationship = attachment.relationship.isEmpty() ? QStringLiteral("Alternative") : attachment.relationship;
        if (!relationships().contains(file.relationship)) {
            *error = QStringLiteral("Die Beziehung \"%1\" der Anlage \"%2\" ist unbekannt.")
                         .arg(file.relationship, file.fileName);
            return false;
        }
        if (!readFile(attachment.path, &file.content, &file.modified, error))
            return false;
        file.mimeType = attachment.mimeType.isEmpty()
                            ? mimeTypes.mimeTypeForFileNameAndData(attachment.path, file.content).name()
                            : attachment.mimeType;
        files->append(file);
    }
    // Unique name-tree keys: a repeated name gets " (2)", " (3)", ...
    QSet<QString> keys;
    for (TKLEmbedded &file : *files) {
        QString key = file.fileName;
        for (int n = 2; keys.contains(key); ++n)
            key = QStringLiteral("%1 (%2)").arg(file.fileName).arg(n);
        keys.insert(key);
        file.key = key;
    }
    return true;
}

std::string warningsText(QPDF &pdf)
{
    std::string text;
    for (const QPDFExc &warning : pdf.getWarnings()) {
        if (!text.empty())
            text += "; ";
        text += warning.what();
    }
    return text;
}

} // namespace

TKLZugferdLevel KLDetectZugferdLevel(const QByteArray &xml)
{
    const QString id = guidelineId(xml);
    for (const TKLLevelRow &row : kLevels)
        if (id == QLatin1String(row.guideline))
            return row.level;
    return TKLZugferdLevel::XRechnung;
}

QString KLZugferdConformanceLevelText(TKLZugferdLevel level)
{
    return QString::fromLatin1(levelRow(level).text);
}

QString KLZugferdXmlFileName(TKLZugferdLevel level)
{
    return level == TKLZugferdLevel::XRechnung ? QStringLiteral("xrechnung.xml") : QStringLiteral("factur-x.xml");
}

bool KLMakeZugferdPdf(const QString &pdfFile, const QString &xmlFile, TKLZugferdLevel level,
                      const QList<TKLZugferdAttachment> &attachments, QString *error)
{
    QString message;
    const auto fail = [&](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    QList<TKLEmbedded> files;
    if (!collectFiles(xmlFile, level, attachments, &files, &message))
        return fail(message);

    const QFileInfo target(pdfFile);
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temporary.open())
        return fail(QStringLiteral("Die temporäre Datei für \"%1\" kann nicht angelegt werden: %2")
                        .arg(pdfFile, temporary.errorString()));
    temporary.close();

    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // A damaged file is refused rather than repaired behind the user's back.
        pdf.setAttemptRecovery(false);
        pdf.processFile(QFile::encodeName(pdfFile).constData());

        QPDFObjectHandle trailer = pdf.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        if (!info.isDictionary()) {
            info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        completeInfoFromXmp(pdf.getRoot(), info);
        const std::string now = pdfDate(CurrentLocalDateTime());
        if (!fromPdfDate(utf8(infoText(info, "/CreationDate"))).isValid())
            info.replaceKey("/CreationDate", QPDFObjectHandle::newString(now));
        info.replaceKey("/ModDate", QPDFObjectHandle::newString(now));

        // The files of an earlier run give way to this run's (a PDF/A-1b file has none).
        QPDFObjectHandle root = pdf.getRoot();
        QPDFObjectHandle names = root.getKey("/Names");
        if (names.isDictionary())
            names.removeKey("/EmbeddedFiles");
        root.removeKey("/AF");
        QPDFObjectHandle af = QPDFObjectHandle::newArray();
        for (const TKLEmbedded &file : files)
            af.appendItem(addEmbedded(pdf, file));
        root.replaceKey("/AF", pdf.makeIndirectObject(af));

        const QByteArray xmp = zugferdXmp(info, files.first().fileName, level);
        QPDFObjectHandle metadata = QPDFObjectHandle::newStream(&pdf, std::string(xmp.constData(), size_t(xmp.size())));
        metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
        metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
        root.replaceKey("/Metadata", metadata);

        QPDFWriter writer(pdf, QFile::encodeName(temporary.fileName()).constData());
        writer.forcePDFVersion("1.7");
        // PDF/A allows no encryption.
        writer.setPreserveEncryption(false);
        writer.setSuppressOriginalObjectIDs(true);
        writer.write();
        if (pdf.anyWarnings())
            return fail(QStringLiteral("Die PDF-Datei \"%1\" ist beschädigt: %2")
                            .arg(pdfFile, QString::fromStdString(warningsText(pdf))));
    } catch (const std::exception &e) {
        return fail(QStringLiteral("Die PDF-Datei \"%1\" kann nicht zur ZUGFeRD-Rechnung werden: %2")
                        .arg(pdfFile, QString::fromStdString(e.what())));
    }

    // The new file takes the place of the old one at once.
    QFile::setPermissions(temporary.fileName(),
                          QFile::permissions(pdfFile) & ~(QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(pdfFile).constData()) != 0)
        return fail(QStringLiteral("Die PDF-Datei \"%1\" kann nicht ersetzt werden: %2")
                        .arg(pdfFile, QString::fromLocal8Bit(std::strerror(errno))));
    temporary.setAutoRemove(false);
    return true;
}

} // namespace kl
