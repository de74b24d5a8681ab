// ZUGFeRD invoices: the level of the e-invoice XML, and the post-step on a
// PDF/A-1b file of our report engine, read back with qpdf (check, JSON),
// poppler's pdfdetach, pdfinfo and pdftotext.
#include "kl_clock.h"
#include "kl_qstringprint.h"
#include "kl_reportoutput.h"
#include "kl_reporttools.h"
#include "kl_samplereports.h"
#include "kl_testlocations.h"
#include "kl_toolrun.h"
#include "kl_zugferd.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Reads a test file from the source tree. EXPECT is used because ASSERT cannot stand in a function
// that returns a value; if the file is missing, the failure is reported and the bytes are empty.
QByteArray fixture(const char *name)
{
    const QByteArray relative = QByteArray("/fixtures/zugferd/") + name;
    QFile file(test::testsSourcePath(relative.constData()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A cross-industry invoice reduced to its guideline, with the given prefixes
// (empty: the default namespace) and namespace URIs.
QByteArray ciiWith(const QString &guideline, const QString &rsmPrefix = QStringLiteral("rsm"),
                   const QString &ramPrefix = QStringLiteral("ram"),
                   const QString &rsmNs = QStringLiteral("urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100"),
                   const QString &ramNs = QStringLiteral(
                       "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100"))
{
    // An empty prefix gives the bare element name, which then belongs to the default namespace.
    const auto tag = [](const QString &prefix, const char *name) {
        return prefix.isEmpty() ? QString::fromLatin1(name) : QString(prefix + u':' + QLatin1String(name));
    };
    // The matching declaration: " xmlns='...'" without a prefix, " xmlns:ram='...'" with one.
    const auto ns = [](const QString &prefix, const QString &uri) {
        return prefix.isEmpty() ? QStringLiteral(" xmlns='%1'").arg(uri)
                                : QStringLiteral(" xmlns:%1='%2'").arg(prefix, uri);
    };
    // When both prefixes are equal the second declaration is left out, since the same attribute
    // twice in one tag would not be well-formed. The strings go in with a single arg call, so a
    // percent sign in one of them is not taken for a placeholder.
    QString xml = QStringLiteral("<?xml version='1.0' encoding='UTF-8'?>\n<%1%2%3><%4><%5><%6>%7</%6></%5></%4>"
                                 "<%8/></%1>")
                      .arg(tag(rsmPrefix, "CrossIndustryInvoice"),
                           ns(rsmPrefix, rsmNs), rsmPrefix == ramPrefix ? QString() : ns(ramPrefix, ramNs),
                           tag(rsmPrefix, "ExchangedDocumentContext"),
                           tag(ramPrefix, "GuidelineSpecifiedDocumentContextParameter"), tag(ramPrefix, "ID"),
                           guideline, tag(rsmPrefix, "ExchangedDocument"));
    return xml.toUtf8();
}

TEST(ZugferdLevel, TheGuidelineOfTheXmlNamesTheLevelItsTextAndTheFileName)
{
    struct Case {
        const char *guideline;
        TKLZugferdLevel level;
        const char *text;
        const char *fileName;
    };
    // The part after the last "#" tells the levels apart; the bare EN 16931 identifier is a level
    // of its own. Blanks and line breaks around it do not count. Both XRechnung versions give the
    // same level, and so does an empty guideline, which makes XRechnung the fallback. Only that
    // level changes the file name.
    const Case cases[] = {
        {"urn:factur-x.eu:1p0:minimum", TKLZugferdLevel::Minimum, "MINIMUM", "factur-x.xml"},
        {"urn:factur-x.eu:1p0:basicwl", TKLZugferdLevel::BasicWL, "BASIC WL", "factur-x.xml"},
        {"urn:cen.eu:en16931:2017#compliant#urn:factur-x.eu:1p0:basic", TKLZugferdLevel::Basic, "BASIC",
         "factur-x.xml"},
        {"urn:cen.eu:en16931:2017", TKLZugferdLevel::EN16931, "EN 16931", "factur-x.xml"},
        {"  urn:cen.eu:en16931:2017\n  ", TKLZugferdLevel::EN16931, "EN 16931", "factur-x.xml"},
        {"urn:cen.eu:en16931:2017#conformant#urn:factur-x.eu:1p0:extended", TKLZugferdLevel::Extended, "EXTENDED",
         "factur-x.xml"},
        {"urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0", TKLZugferdLevel::XRechnung,
         "XRECHNUNG", "xrechnung.xml"},
        {"urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_2.3", TKLZugferdLevel::XRechnung,
         "XRECHNUNG", "xrechnung.xml"},
        {"", TKLZugferdLevel::XRechnung, "XRECHNUNG", "xrechnung.xml"},
    };
    for (const Case &c : cases) {
        const TKLZugferdLevel level = KLDetectZugferdLevel(ciiWith(QString::fromUtf8(c.guideline)));
        EXPECT_EQ(level, c.level) << c.guideline;
        EXPECT_EQ(KLZugferdConformanceLevelText(level), QLatin1String(c.text)) << c.guideline;
        EXPECT_EQ(KLZugferdXmlFileName(level), QLatin1String(c.fileName)) << c.guideline;
    }
    // Whole invoices as well, not just the reduced ones built above.
    EXPECT_EQ(KLDetectZugferdLevel(fixture("en16931.xml")), TKLZugferdLevel::EN16931);
    EXPECT_EQ(KLDetectZugferdLevel(fixture("xrechnung-3.0.xml")), TKLZugferdLevel::XRechnung);
}

// A prefix is only a local abbreviation in XML, so the detection has to compare namespace URIs and
// the path of elements.
TEST(ZugferdLevel, NamespacesDecideNotPrefixes)
{
    const QString en = QStringLiteral("urn:cen.eu:en16931:2017");
    const QString other = QStringLiteral("urn:example:other");
    struct Case {
        const char *what;
        QByteArray xml;
        TKLZugferdLevel level;
    };
    // The first two cases change prefixes and must still be recognised. The others hold the EN
    // 16931 identifier in the wrong namespace, vocabulary or place, or are no readable XML; they
    // must fall back to XRechnung instead of finding the identifier by a text search.
    const Case cases[] = {
        {"other prefixes", ciiWith(en, QStringLiteral("inv"), QStringLiteral("a")), TKLZugferdLevel::EN16931},
        {"the root in the default namespace", ciiWith(en, QString(), QStringLiteral("ram")),
         TKLZugferdLevel::EN16931},
        {"the usual prefixes bound to other namespaces",
         ciiWith(en, QStringLiteral("rsm"), QStringLiteral("ram"), other, QStringLiteral("urn:example:ram")),
         TKLZugferdLevel::XRechnung},
        {"the guideline elements in the root's namespace",
         ciiWith(en, QStringLiteral("rsm"), QStringLiteral("rsm")), TKLZugferdLevel::XRechnung},
        {"a UBL invoice",
         "<Invoice xmlns='urn:oasis:names:specification:ubl:schema:xsd:Invoice-2'"
         " xmlns:cbc='urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2'>"
         "<cbc:CustomizationID>urn:cen.eu:en16931:2017</cbc:CustomizationID></Invoice>",
         TKLZugferdLevel::XRechnung},
        {"the identifier outside the guideline path",
         "<rsm:CrossIndustryInvoice xmlns:rsm='urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100'"
         " xmlns:ram='urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100'>"
         "<rsm:ExchangedDocumentContext><ram:BusinessProcessSpecifiedDocumentContextParameter>"
         "<ram:ID>urn:cen.eu:en16931:2017</ram:ID></ram:BusinessProcessSpecifiedDocumentContextParameter>"
         "</rsm:ExchangedDocumentContext></rsm:CrossIndustryInvoice>",
         TKLZugferdLevel::XRechnung},
        {"XML that does not parse", "<rsm:CrossIndustryInvoice xmlns:rsm='x'><unclosed>", TKLZugferdLevel::XRechnung},
        {"no XML at all", QByteArray(), TKLZugferdLevel::XRechnung},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLDetectZugferdLevel(c.xml), c.level) << c.what;
}

QString tool(const char *name)
{
    // Searches the PATH and gives an empty string if the program is not there, which SetUp uses to
    // skip.
    return QStandardPaths::findExecutable(QLatin1String(name));
}

// Gives the exit code and both outputs; callers check the code themselves where it matters.
test::ToolRun run(const char *program, const QStringList &args)
{
    return test::runTool(tool(program), args);
}

// The object of a qpdf JSON (version 2) dump: "obj:n 0 R" → its value or stream dictionary.
QJsonObject jsonObject(const QJsonObject &objects, const QJsonValue &reference)
{
    // References look like "12 0 R", and the dump files the object under "obj:12 0 R". A missing
    // key gives an empty object at each step, so a wrong reference ends in a failed comparison and
    // not in a crash.
    const QJsonObject entry = objects.value(QStringLiteral("obj:") + reference.toString()).toObject();
    // Stream objects have no "value"; their dictionary lies one level deeper, under "stream" and
    // "dict".
    if (entry.contains(QStringLiteral("stream")))
        return entry.value(QStringLiteral("stream")).toObject().value(QStringLiteral("dict")).toObject();
    return entry.value(QStringLiteral("value")).toObject();
}

// The trailer is the entry to the document: its /Root leads to the catalog and its /Info to the
// document information.
QJsonObject trailerOf(const QJsonObject &objects)
{
    return objects.value(QStringLiteral("trailer")).toObject().value(QStringLiteral("value")).toObject();
}

// The catalog's AF array, stated in place or as an object of its own.
QJsonArray afArray(const QJsonObject &objects)
{
    // The catalog is reached through the trailer, because its object number may differ from file
    // to file.
    const QJsonObject root = jsonObject(objects, trailerOf(objects).value(QStringLiteral("/Root")));
    QJsonValue af = root.value(QStringLiteral("/AF"));
    // The dump writes an indirect reference as a string, so a string here means the array is an
    // object of its own and has to be looked up.
    if (af.isString())
        af = objects.value(QStringLiteral("obj:") + af.toString()).toObject().value(QStringLiteral("value"));
    return af.toArray();
}

// The first part of the file's /ID, in lower-case hex.
QString firstId(const QByteArray &pdf)
{
    // Latin-1 turns each byte into one character, so binary parts of the PDF do no harm to the
    // search. Lower case makes the values comparable whichever way a writer spells hex digits.
    // Without a match the result is empty.
    static const QRegularExpression id(QStringLiteral("/ID\\s*\\[\\s*<([0-9A-Fa-f]+)>"));
    return id.match(QString::fromLatin1(pdf)).captured(1).toLower();
}

// Each test makes its PDFs in a temporary folder of its own, runs KLMakeZugferdPdf on one of them
// in place and reads the result with outside tools, so the writing code is not checked by itself.
class ZugferdPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests cannot judge a file without these programs, so a machine that lacks one skips
        // them instead of failing.
        for (const char *name : {"qpdf", "pdfdetach", "pdfinfo", "pdftotext"})
            if (tool(name).isEmpty())
                GTEST_SKIP() << name << " is not installed";
        ASSERT_TRUE(dir.isValid());
        // Files taken out of a PDF go into this subfolder, where they cannot overwrite an input of
        // the same name.
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("out"))));
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    // The invoice PDF as the report engine writes it for export (PDF/A-1b).
    QString enginePdf(const QString &name, int rows = 30, const QString &subject = QString())
    {
        report::TKLPdfExport pdf;
        // The general export settings come first, then the values of this file, so the settings
        // cannot overwrite them.
        report::ConfigurePDFExport(pdf);
        pdf.fileName = path(name);
        pdf.title = QStringLiteral("Rechnung 2024.001");
        pdf.subject = subject;
        QString error;
        // A failed export is reported here, and the path is returned all the same; the caller then
        // fails on the missing file.
        EXPECT_TRUE(report::KLReportExportPdf(report::fixtures::KLSampleListReport(rows), pdf, &error))
            << qPrintable(error);
        return pdf.fileName;
    }
    QString writeFile(const QString &name, const QByteArray &content)
    {
        // An existing file of that name is emptied first, which the loops use to start each case
        // afresh. The content is complete on disk when the function returns, because the QFile
        // closes as it goes out of scope.
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }
    QByteArray pngBytes()
    {
        QImage image(report::fixtures::KLSamplePicture(40, 30));
        QByteArray png;
        // The buffer writes straight into png, so no file is needed to get the encoded picture.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, "PNG"));
        return png;
    }
    QByteArray readAll(const QString &file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(file);
        return f.readAll();
    }
    // The qpdf JSON objects of the file.
    QJsonObject qpdfObjects(const QString &pdf)
    {
        // Limiting the dump to the "qpdf" key leaves out the summaries qpdf would add about pages,
        // outlines and the like.
        const test::ToolRun r = run("qpdf", {QStringLiteral("--json"), QStringLiteral("--json-key=qpdf"), pdf});
        EXPECT_EQ(r.code, 0) << qPrintable(r.err);
        const QJsonArray qpdf = QJsonDocument::fromJson(r.out.toUtf8()).object().value(QStringLiteral("qpdf")).toArray();
        // The "qpdf" value is an array of two: a header at index 0 and the map of objects at index
        // 1.
        return qpdf.at(1).toObject();
    }

    // Removes the folder with everything in it when the test object is destroyed.
    QTemporaryDir dir;
};

TEST_F(ZugferdPdf, TheInvoiceCarriesItsXmlAndDocumentsAsPdfA3bForEveryTool)
{
    // Fixes "now", so the modification dates can be compared exactly. In mid-March Berlin is still
    // on winter time, hence +01:00 in the expected texts.
    ScopedClock clock(std::make_shared<FixedClock>(
        QDateTime(QDate(2024, 3, 14), QTime(10, 30, 0), QTimeZone("Europe/Berlin"))));
    // 60 rows fill three pages, so the page count has something to show. The "&" in the subject
    // tests escaping, since it must be written differently in the XML metadata and in the document
    // information.
    const QString pdf = enginePdf(QStringLiteral("Rechnung_2024.001.pdf"), 60, QStringLiteral("Ihre Rechnung & Lieferschein"));
    // Taken before the file is rewritten; afterwards the original bytes are gone.
    const QString originalId = firstId(readAll(pdf));
    ASSERT_FALSE(originalId.isEmpty());
    const QByteArray xml = fixture("en16931.xml");
    const QString xmlFile = writeFile(QStringLiteral("export.xml"), xml);
    const QString linkedPdf = enginePdf(QStringLiteral("Lieferschein.pdf"), 3);
    const QByteArray png = pngBytes();
    // A picture stored without a telling name: its content names the type.
    const QString pngFile = writeFile(QStringLiteral("dokument_7"), png);

    // The values are the file, the name to show, the description, the relationship and the MIME
    // type. An empty type is found out from the file. The shown name with "ä" checks that names
    // outside ASCII survive.
    const QList<TKLZugferdAttachment> attachments = {
        {linkedPdf, QStringLiteral("Lieferschein.pdf"), QString(), QStringLiteral("Alternative"), QString()},
        {pngFile, QStringLiteral("Stundennachweis März.png"), QStringLiteral("Stundennachweis"),
         QStringLiteral("Alternative"), QString()},
    };
    QString error;
    // The PDF is input and output at once: on success it is replaced by the version with the
    // attachments.
    ASSERT_TRUE(KLMakeZugferdPdf(pdf, xmlFile, TKLZugferdLevel::EN16931, attachments, &error)) << qPrintable(error);

    // qpdf finds nothing wrong.
    const test::ToolRun check = run("qpdf", {QStringLiteral("--check"), pdf});
    EXPECT_EQ(check.code, 0) << qPrintable(check.out + check.err);
    EXPECT_TRUE(check.out.contains(QStringLiteral("No syntax or stream encoding errors found"))) << qPrintable(check.out);

    // pdfdetach lists the three files and hands back their bytes.
    const test::ToolRun list = run("pdfdetach", {QStringLiteral("-list"), pdf});
    EXPECT_TRUE(list.out.contains(QStringLiteral("3 embedded files"))) << qPrintable(list.out);
    // The line breaks around the pattern make sure that the whole name is compared and not just a
    // part of it.
    for (const char *name : {"factur-x.xml", "Lieferschein.pdf", "Stundennachweis März.png"})
        EXPECT_TRUE(list.out.contains(QRegularExpression(QStringLiteral("\\n\\d: %1\\n").arg(QString::fromUtf8(name)))))
            << qPrintable(list.out);
    const QString out = path(QStringLiteral("out"));
    // With -saveall the -o argument names a folder, which has to exist; SetUp made it.
    EXPECT_EQ(run("pdfdetach", {QStringLiteral("-saveall"), QStringLiteral("-o"), out, pdf}).code, 0);
    // Byte equality matters: the XML is the invoice, so it must not be reformatted or re-encoded
    // on the way.
    EXPECT_EQ(readAll(out + QStringLiteral("/factur-x.xml")), xml);
    EXPECT_EQ(readAll(out + QStringLiteral("/Stundennachweis März.png")), png);
    EXPECT_EQ(readAll(out + QStringLiteral("/Lieferschein.pdf")), readAll(linkedPdf));

    // The catalog's AF and the files' entries as qpdf reads them.
    const QJsonObject objects = qpdfObjects(pdf);
    const QJsonObject trailer = trailerOf(objects);
    const QJsonObject root = jsonObject(objects, trailer.value(QStringLiteral("/Root")));
    const QJsonArray af = afArray(objects);
    // The invoice XML comes first, then the attachments in the order they were passed. The loop
    // relies on this order and on the count, as it reads expected[i].
    ASSERT_EQ(af.size(), 3);
    struct Expected {
        const char *name;
        const char *mime;
        const char *description; // nullptr: none
        qsizetype size;
    };
    // In the dump a PDF name keeps its slash and a text string starts with "u:", which explains
    // the spelling here and in the comparisons.
    const Expected expected[] = {
        {"factur-x.xml", "/text/xml", "ZUGFeRD invoice", xml.size()},
        {"Lieferschein.pdf", "/application/pdf", nullptr, readAll(linkedPdf).size()},
        {"Stundennachweis März.png", "/image/png", "Stundennachweis", png.size()},
    };
    for (qsizetype i = 0; i < af.size(); ++i) {
        const QJsonObject entry = jsonObject(objects, af.at(i));
        const Expected &e = expected[i];
        EXPECT_EQ(entry.value(QStringLiteral("/Type")).toString(), QStringLiteral("/Filespec")) << e.name;
        EXPECT_EQ(entry.value(QStringLiteral("/AFRelationship")).toString(), QStringLiteral("/Alternative")) << e.name;
        EXPECT_EQ(entry.value(QStringLiteral("/UF")).toString(), QStringLiteral("u:") + QString::fromUtf8(e.name));
        EXPECT_TRUE(entry.contains(QStringLiteral("/F"))) << e.name;
        // Without a description the entry must be absent, not present and empty.
        if (e.description)
            EXPECT_EQ(entry.value(QStringLiteral("/Desc")).toString(), QStringLiteral("u:") + QLatin1String(e.description));
        else
            EXPECT_FALSE(entry.contains(QStringLiteral("/Desc"))) << e.name;
        // Two steps lead to the content: the file specification holds an /EF dictionary, and its
        // /F refers to the embedded stream.
        const QJsonObject ef = entry.value(QStringLiteral("/EF")).toObject();
        const QJsonObject stream = jsonObject(objects, ef.value(QStringLiteral("/F")));
        EXPECT_EQ(stream.value(QStringLiteral("/Type")).toString(), QStringLiteral("/EmbeddedFile")) << e.name;
        EXPECT_EQ(stream.value(QStringLiteral("/Subtype")).toString(), QLatin1String(e.mime)) << e.name;
        const QJsonObject params = stream.value(QStringLiteral("/Params")).toObject();
        // /Size is the length of the file as attached, not that of the compressed stream.
        EXPECT_EQ(params.value(QStringLiteral("/Size")).toInteger(), e.size) << e.name;
        EXPECT_TRUE(params.value(QStringLiteral("/ModDate")).toString().startsWith(QStringLiteral("u:D:"))) << e.name;
    }
    // The output intent of the engine's file stays.
    EXPECT_TRUE(root.contains(QStringLiteral("/OutputIntents")));
    // The embedded files are also listed by name under /Names, the list that viewers without
    // knowledge of /AF go by.
    EXPECT_TRUE(root.contains(QStringLiteral("/Names")));

    // PDF 1.7, the pages as they were, and the file's identity kept.
    const QString info = run("pdfinfo", {pdf}).out;
    // PDF/A-3 builds on PDF 1.7, while the PDF/A-1b input belongs to an older version, so the
    // header has to be raised.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral(R"(PDF version:\s+1\.7\n)")))) << qPrintable(info);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral(R"(Pages:\s+3\n)")))) << qPrintable(info);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral(R"(Title:\s+Rechnung 2024.001\n)")))) << qPrintable(info);
    // Reads from page 3 on and writes to standard output ("-"). The last row standing there shows
    // that the page contents came through.
    EXPECT_TRUE(run("pdftotext", {QStringLiteral("-f"), QStringLiteral("3"), pdf, QStringLiteral("-")})
                    .out.contains(report::fixtures::KLSampleRowText(60)));
    // The first part of /ID stays the same for the life of a document; only the second may change
    // with a new version.
    EXPECT_EQ(firstId(readAll(pdf)), originalId);

    // The metadata: PDF/A-3b with the Factur-X properties, dates as in the document information.
    const QString meta = run("pdfinfo", {QStringLiteral("-meta"), pdf}).out;
    // The input claimed part 1, which does not allow embedded files of this kind; the claim has to
    // become part 3.
    EXPECT_TRUE(meta.contains(QStringLiteral("<pdfaid:part>3</pdfaid:part>"))) << qPrintable(meta);
    EXPECT_TRUE(meta.contains(QStringLiteral("<pdfaid:conformance>B</pdfaid:conformance>")));
    EXPECT_TRUE(meta.contains(QStringLiteral("<fx:ConformanceLevel>EN 16931</fx:ConformanceLevel>")));
    EXPECT_TRUE(meta.contains(QStringLiteral("<fx:DocumentFileName>factur-x.xml</fx:DocumentFileName>")));
    EXPECT_TRUE(meta.contains(QStringLiteral("<fx:DocumentType>INVOICE</fx:DocumentType>")));
    EXPECT_TRUE(meta.contains(QStringLiteral("<fx:Version>1.0</fx:Version>")));
    // PDF/A accepts properties outside its predefined schemas only if the metadata describes them,
    // so the fx properties need this extension schema.
    EXPECT_TRUE(meta.contains(QStringLiteral("<pdfaSchema:namespaceURI>urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#"
                                             "</pdfaSchema:namespaceURI>")));
    EXPECT_TRUE(meta.contains(QStringLiteral("<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>Rechnung 2024.001"
                                             "</rdf:li></rdf:Alt></dc:title>")));
    // The fixed clock again, this time in the ISO form of XMP.
    EXPECT_TRUE(meta.contains(QStringLiteral("<xmp:ModifyDate>2024-03-14T10:30:00+01:00</xmp:ModifyDate>")))
        << qPrintable(meta);
    // Author and subject, which the engine writes into the metadata alone, now stand in both.
    EXPECT_TRUE(meta.contains(QStringLiteral("<dc:creator><rdf:Seq><rdf:li>Vantrel</rdf:li></rdf:Seq></dc:creator>")));
    EXPECT_TRUE(meta.contains(QStringLiteral("<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>Ihre Rechnung &amp; "
                                             "Lieferschein</rdf:li></rdf:Alt></dc:description>")))
        << qPrintable(meta);
    // PDF/A wants the document information and the metadata to agree, so the same values are now
    // looked up on the other side.
    const QJsonObject infoDict = jsonObject(objects, trailer.value(QStringLiteral("/Info")));
    EXPECT_EQ(infoDict.value(QStringLiteral("/Author")).toString(), QStringLiteral("u:Vantrel"));
    // The plain "&" here against "&amp;" in the metadata: escaping belongs to XML alone.
    EXPECT_EQ(infoDict.value(QStringLiteral("/Subject")).toString(), QStringLiteral("u:Ihre Rechnung & Lieferschein"));
    // The same moment as xmp:ModifyDate in PDF spelling: 2024-03-14T10:30:00+01:00 becomes
    // D:20240314103000+01'00'.
    EXPECT_EQ(infoDict.value(QStringLiteral("/ModDate")).toString(), QStringLiteral("u:D:20240314103000+01'00'"));
    // The creation date is taken from the file and rebuilt in XMP form from its eight parts: year
    // to second, the signed hours of the offset and its minutes. D:20240314103000+01'00' would
    // give 2024-03-14T10:30:00+01:00.
    const QRegularExpressionMatch created =
        QRegularExpression(QStringLiteral(R"(^u:D:(\d{4})(\d\d)(\d\d)(\d\d)(\d\d)(\d\d)([+-]\d\d)'(\d\d)')"))
            .match(infoDict.value(QStringLiteral("/CreationDate")).toString());
    ASSERT_TRUE(created.hasMatch()) << qPrintable(infoDict.value(QStringLiteral("/CreationDate")).toString());
    EXPECT_TRUE(meta.contains(QStringLiteral("<xmp:CreateDate>%1-%2-%3T%4:%5:%6%7:%8</xmp:CreateDate>")
                                  .arg(created.captured(1), created.captured(2), created.captured(3),
                                       created.captured(4), created.captured(5), created.captured(6),
                                       created.captured(7), created.captured(8))))
        << qPrintable(meta);
    // The packet stands uncompressed in the file.
    EXPECT_TRUE(readAll(pdf).contains("<pdfaid:part>3</pdfaid:part>"));
    // Nothing left behind beside the file, and nobody else may read the invoice.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("Rechnung")),
              QStringList{QStringLiteral("Rechnung_2024.001.pdf")});
    // The file was written anew, so its permissions are those given by KLMakeZugferdPdf and must
    // not open it to other users of the system.
    EXPECT_FALSE(QFile::permissions(pdf) & QFile::ReadOther);
}

TEST_F(ZugferdPdf, AnXRechnungIsEmbeddedAsXrechnungXmlWithItsLevel)
{
    const QString pdf = enginePdf(QStringLiteral("r.pdf"), 5);
    const QByteArray xml = fixture("xrechnung-3.0.xml");
    const QString xmlFile = writeFile(QStringLiteral("export.xml"), xml);
    QString error;
    // The level is detected from the same bytes that are embedded, so both functions are tested
    // together: detection decides the file name and the level in the metadata.
    ASSERT_TRUE(KLMakeZugferdPdf(pdf, xmlFile, KLDetectZugferdLevel(xml), {}, &error)) << qPrintable(error);

    const test::ToolRun list = run("pdfdetach", {QStringLiteral("-list"), pdf});
    // The listing starts with the count and the first name, so this also rules out a second copy
    // under factur-x.xml.
    EXPECT_TRUE(list.out.contains(QStringLiteral("1 embedded files\n1: xrechnung.xml\n"))) << qPrintable(list.out);
    const QString out = path(QStringLiteral("out/x.xml"));
    // With -save and a number, -o names the target file itself, unlike with -saveall.
    EXPECT_EQ(run("pdfdetach", {QStringLiteral("-save"), QStringLiteral("1"), QStringLiteral("-o"), out, pdf}).code, 0);
    EXPECT_EQ(readAll(out), xml);
    const QString meta = run("pdfinfo", {QStringLiteral("-meta"), pdf}).out;
    EXPECT_TRUE(meta.contains(QStringLiteral("<fx:ConformanceLevel>XRECHNUNG</fx:ConformanceLevel>"))) << qPrintable(meta);
    EXPECT_TRUE(meta.contains(QStringLiteral("<fx:DocumentFileName>xrechnung.xml</fx:DocumentFileName>")));
    EXPECT_EQ(run("qpdf", {QStringLiteral("--check"), pdf}).code, 0);
}

TEST_F(ZugferdPdf, TypesComeFromContentAndNameOrTheCallerAndRelationshipsAreKept)
{
    const QString pdf = enginePdf(QStringLiteral("r.pdf"), 5);
    const QString xmlFile = writeFile(QStringLiteral("export.xml"), fixture("en16931.xml"));
    const QByteArray png = pngBytes();
    struct Case {
        QString file;
        QString mimeGiven;
        QString relationship;
        const char *mime;
    };
    // The picture is recognised by its content in spite of the ending .bin, the text file as
    // text/plain. The .odt holds only the four bytes that begin any ZIP archive, so its type must
    // be the one the caller gives. The last case leaves the relationship empty, which has to
    // become "Alternative".
    const Case cases[] = {
        {writeFile(QStringLiteral("bild.bin"), png), QString(), QStringLiteral("Supplement"), "/image/png"},
        {writeFile(QStringLiteral("notiz.txt"), "Bitte bis Freitag zahlen.\n"), QString(), QStringLiteral("Data"),
         "/text/plain"},
        {writeFile(QStringLiteral("plan.odt"), "PK\x03\x04"), QStringLiteral("application/vnd.oasis.opendocument.text"),
         QStringLiteral("Source"), "/application/vnd.oasis.opendocument.text"},
        {writeFile(QStringLiteral("vertrag.pdf"), readAll(enginePdf(QStringLiteral("v.pdf"), 2))), QString(),
         QString(), "/application/pdf"},
    };
    QList<TKLZugferdAttachment> attachments;
    // Name and description stay empty, so the entries must take the names of the files, as the /UF
    // check below expects.
    for (const Case &c : cases)
        attachments.append({c.file, QString(), QString(), c.relationship, c.mimeGiven});
    QString error;
    ASSERT_TRUE(KLMakeZugferdPdf(pdf, xmlFile, TKLZugferdLevel::EN16931, attachments, &error)) << qPrintable(error);

    const QJsonObject objects = qpdfObjects(pdf);
    const QJsonArray af = afArray(objects);
    // Four attachments and the invoice XML.
    ASSERT_EQ(af.size(), 5);
    for (int i = 0; i < 4; ++i) {
        const Case &c = cases[i];
        // Index 0 is the invoice XML, so case i stands at i + 1.
        const QJsonObject entry = jsonObject(objects, af.at(i + 1));
        EXPECT_EQ(entry.value(QStringLiteral("/UF")).toString(), QStringLiteral("u:") + QFileInfo(c.file).fileName());
        EXPECT_EQ(entry.value(QStringLiteral("/AFRelationship")).toString(),
                  u'/' + (c.relationship.isEmpty() ? QStringLiteral("Alternative") : c.relationship));
        const QJsonObject stream =
            jsonObject(objects, entry.value(QStringLiteral("/EF")).toObject().value(QStringLiteral("/F")));
        EXPECT_EQ(stream.value(QStringLiteral("/Subtype")).toString(), QLatin1String(c.mime)) << qPrintable(c.file);
    }
    EXPECT_EQ(run("qpdf", {QStringLiteral("--check"), pdf}).code, 0);
}

TEST_F(ZugferdPdf, TheMetadataDatesFollowTheDocumentInformation)
{
    // Given in UTC on purpose: 09:05:07 has to appear as 10:05:07+01:00, the same moment with
    // another offset.
    ScopedClock clock(std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 14), QTime(9, 5, 7), Qt::UTC)));
    const QString xmlFile = writeFile(QStringLiteral("export.xml"), fixture("en16931.xml"));
    const QByteArray engine = readAll(enginePdf(QStringLiteral("engine.pdf"), 5));
    // The creation date of the document information, rewritten in place (same length, the offsets stay).
    const QRegularExpression creation(QStringLiteral(R"(/CreationDate\s*\((D:[^)]*)\))"));
    // The date is found in the raw bytes, which works because the engine writes the document
    // information uncompressed.
    const QRegularExpressionMatch written = creation.match(QString::fromLatin1(engine));
    ASSERT_TRUE(written.hasMatch());
    struct Case {
        const char *stored;
        const char *xmpCreated; // as the metadata shows it
        const char *infoCreated; // the document information afterwards
    };
    // Missing parts are filled up: "D:2023" becomes 1 January, midnight, with the offset +01:00,
    // and missing seconds become 00. An offset or Z that is given is kept. The document
    // information keeps the stored spelling, so only the metadata shows the completed date. A text
    // that is no date gives way to the current time in both places.
    const Case cases[] = {
        {"D:20231105143000+01'00'", "2023-11-05T14:30:00+01:00", "D:20231105143000+01'00'"},
        {"D:20230701120000Z", "2023-07-01T12:00:00Z", "D:20230701120000Z"},
        {"D:202311051430-05'00'", "2023-11-05T14:30:00-05:00", "D:202311051430-05'00'"},
        {"D:2023", "2023-01-01T00:00:00+01:00", "D:2023"},
        {"kein Datum", "2024-03-14T10:05:07+01:00", "D:20240314100507+01'00'"},
    };
    for (const Case &c : cases) {
        // A fresh copy each time, so no case sees the result of the one before.
        QByteArray pdfBytes = engine;
        const QByteArray replacement = "/CreationDate (" + QByteArray(c.stored) + ")";
        const qsizetype length = written.capturedLength(0);
        // A longer text would move everything behind it and break the offsets of the
        // cross-reference table. The longest replacement here has 39 characters; shorter ones are
        // filled up with blanks, "/CreationDate (D:2023)" with its 22 characters for instance by
        // 17.
        ASSERT_LE(replacement.size(), length);
        // Positions in the Latin-1 string are byte positions in the file, so the match can be used
        // directly on the bytes.
        pdfBytes.replace(written.capturedStart(0), length, QByteArray(replacement + QByteArray(length - replacement.size(), ' ')));
        const QString pdf = writeFile(QStringLiteral("r.pdf"), pdfBytes);
        QString error;
        ASSERT_TRUE(KLMakeZugferdPdf(pdf, xmlFile, TKLZugferdLevel::EN16931, {}, &error))
            << c.stored << ": " << qPrintable(error);
        const QString meta = run("pdfinfo", {QStringLiteral("-meta"), pdf}).out;
        EXPECT_TRUE(meta.contains(QStringLiteral("<xmp:CreateDate>%1</xmp:CreateDate>").arg(QLatin1String(c.xmpCreated))))
            << c.stored << "\n" << qPrintable(meta);
        EXPECT_TRUE(meta.contains(QStringLiteral("<xmp:ModifyDate>2024-03-14T10:05:07+01:00</xmp:ModifyDate>")));
        EXPECT_TRUE(meta.contains(QStringLiteral("<xmp:MetadataDate>2024-03-14T10:05:07+01:00</xmp:MetadataDate>")));
        const QJsonObject objects = qpdfObjects(pdf);
        const QJsonObject info = jsonObject(objects, trailerOf(objects).value(QStringLiteral("/Info")));
        EXPECT_EQ(info.value(QStringLiteral("/CreationDate")).toString(), QStringLiteral("u:") + QLatin1String(c.infoCreated));
        // The modification date comes from the clock in every case, whatever the creation date
        // looked like.
        EXPECT_EQ(info.value(QStringLiteral("/ModDate")).toString(), QStringLiteral("u:D:20240314100507+01'00'"));
    }
}

TEST_F(ZugferdPdf, ASecondRunReplacesTheFilesOfTheFirst)
{
    const QString pdf = enginePdf(QStringLiteral("r.pdf"), 5);
    const QString xmlFile = writeFile(QStringLiteral("export.xml"), fixture("en16931.xml"));
    const QString note = writeFile(QStringLiteral("notiz.txt"), "Anlage");
    QString error;
    // After this run the PDF holds two files, factur-x.xml and notiz.txt.
    ASSERT_TRUE(KLMakeZugferdPdf(pdf, xmlFile, TKLZugferdLevel::EN16931,
                                 {{note, {}, {}, QStringLiteral("Alternative"), {}}}, &error))
        << qPrintable(error);
    const QString xrechnung = writeFile(QStringLiteral("x.xml"), fixture("xrechnung-3.0.xml"));
    // The input is now the output of the first run. The new XML has another name and there is no
    // attachment, so neither old file would be replaced by name; both must be removed.
    ASSERT_TRUE(KLMakeZugferdPdf(pdf, xrechnung, TKLZugferdLevel::XRechnung, {}, &error)) << qPrintable(error);

    const test::ToolRun list = run("pdfdetach", {QStringLiteral("-list"), pdf});
    // Compared as a whole, so any leftover entry would show.
    EXPECT_EQ(list.out, QStringLiteral("1 embedded files\n1: xrechnung.xml\n"));
    // The /AF array is a second list beside the names and has to be cleared as well, or it would
    // still point to the old files.
    EXPECT_EQ(afArray(qpdfObjects(pdf)).size(), 1);
    EXPECT_EQ(run("qpdf", {QStringLiteral("--check"), pdf}).code, 0);
}

TEST_F(ZugferdPdf, AnEncryptedInputComesOutUnencrypted)
{
    const QString plain = enginePdf(QStringLiteral("plain.pdf"), 5);
    const QString pdf = path(QStringLiteral("r.pdf"));
    // After --encrypt come the user password, the owner password and the key length; "--" ends the
    // encryption options, and the input and output files follow.
    ASSERT_EQ(run("qpdf", {QStringLiteral("--encrypt"), QString(), QStringLiteral("besitzer"), QStringLiteral("128"),
                           QStringLiteral("--use-aes=y"), QStringLiteral("--"), plain, pdf})
                  .code,
              0);
    // Makes sure the input really is encrypted, otherwise the test would prove nothing. Revision 4
    // is the one qpdf uses for 128-bit AES.
    ASSERT_TRUE(run("qpdf", {QStringLiteral("--show-encryption"), pdf}).out.contains(QStringLiteral("R = 4")));
    const QString xmlFile = writeFile(QStringLiteral("export.xml"), fixture("en16931.xml"));
    QString error;
    ASSERT_TRUE(KLMakeZugferdPdf(pdf, xmlFile, TKLZugferdLevel::EN16931, {}, &error)) << qPrintable(error);
    // PDF/A forbids encryption, so the result must not carry over that of the input.
    EXPECT_EQ(run("qpdf", {QStringLiteral("--show-encryption"), pdf}).out.trimmed(),
              QStringLiteral("File is not encrypted"));
    EXPECT_TRUE(readAll(pdf).contains("<pdfaid:part>3</pdfaid:part>"));
    EXPECT_EQ(run("qpdf", {QStringLiteral("--check"), pdf}).code, 0);
}

TEST_F(ZugferdPdf, ASecondFileOfTheSameNameGetsItsOwnEntry)
{
    const QString pdf = enginePdf(QStringLiteral("r.pdf"), 5);
    const QString xmlFile = writeFile(QStringLiteral("export.xml"), fixture("en16931.xml"));
    const QString a = writeFile(QStringLiteral("a.txt"), "erste");
    const QString b = writeFile(QStringLiteral("b.txt"), "zweite");
    QString error;
    // The names under /Names are keys and must be unique. Two files shown as "Anlage.txt"
    // therefore need different keys, or the second would push out the first.
    ASSERT_TRUE(KLMakeZugferdPdf(pdf, xmlFile, TKLZugferdLevel::EN16931,
                                 {{a, QStringLiteral("Anlage.txt"), {}, QStringLiteral("Alternative"), {}},
                                  {b, QStringLiteral("Anlage.txt"), {}, QStringLiteral("Alternative"), {}}},
                                 &error))
        << qPrintable(error);
    const test::ToolRun list = run("pdfdetach", {QStringLiteral("-list"), pdf});
    EXPECT_TRUE(list.out.contains(QStringLiteral("3 embedded files"))) << qPrintable(list.out);
    // Both texts come back, each under its own entry.
    QSet<QByteArray> texts;
    // Captures the number of the entry, since the name alone cannot tell the two apart.
    const QRegularExpression entry(QStringLiteral(R"(\n(\d+): Anlage\.txt)"));
    for (const QRegularExpressionMatch &m : entry.globalMatch(list.out)) {
        // Each text goes to a file named after its entry number, so the second does not overwrite
        // the first.
        const QString out = path(QStringLiteral("out/") + m.captured(1));
        EXPECT_EQ(run("pdfdetach", {QStringLiteral("-save"), m.captured(1), QStringLiteral("-o"), out, pdf}).code, 0);
        texts.insert(readAll(out));
    }
    // A set, because the order of the entries is left open. If one text were lost or came back
    // twice, the set would have one element and the comparison would fail.
    EXPECT_EQ(texts, QSet<QByteArray>({"erste", "zweite"}));
}

TEST_F(ZugferdPdf, BadInputGivesAnErrorAndLeavesTheTargetAsItWas)
{
    const QString xmlFile = writeFile(QStringLiteral("export.xml"), fixture("en16931.xml"));
    const QByteArray good = readAll(enginePdf(QStringLiteral("good.pdf"), 5));
    // The first half lacks the end of the file, where a reader finds the position of the
    // cross-reference table.
    QByteArray truncated = good.left(good.size() / 2);
    QByteArray brokenXref = good;
    // Changes every "xref", the one inside "startxref" too. The length stays the same, so only the
    // keywords are broken. qpdf can often rebuild such a table; here the damage has to count as an
    // error instead of being repaired without a word.
    brokenXref.replace("xref", "xrex");
    struct Case {
        const char *what;
        QByteArray pdf;
        QString xml;
        QList<TKLZugferdAttachment> attachments;
        QString errorPart; // the error names this
    };
    // Not even its folder exists. The error has to give the full path, so that the user can tell
    // which document is meant.
    const QString missing = path(QStringLiteral("fehlt/lieferschein.pdf"));
    // The first three cases spoil the PDF itself. In the others it is good and the fault lies in
    // what is to be added, so the target has to survive a failure that comes after the PDF could
    // be read.
    const Case cases[] = {
        {"a truncated PDF", truncated, xmlFile, {}, QStringLiteral("damaged.pdf")},
        {"a PDF with a broken cross-reference table", brokenXref, xmlFile, {}, QStringLiteral("damaged.pdf")},
        {"no PDF at all", "Das ist keine PDF-Datei.", xmlFile, {}, QStringLiteral("damaged.pdf")},
        {"a missing XML", good, path(QStringLiteral("keine.xml")), {}, path(QStringLiteral("keine.xml"))},
        {"a missing attachment", good, xmlFile, {{missing, {}, {}, QStringLiteral("Alternative"), {}}}, missing},
        {"an unknown relationship", good, xmlFile, {{xmlFile, QStringLiteral("x.xml"), {}, QStringLiteral("Anhang"), {}}},
         QStringLiteral("Anhang")},
    };
    for (const Case &c : cases) {
        // The target has the same name in every case, also when the PDF is good, so the search for
        // leftovers below can use one filter.
        const QString pdf = writeFile(QStringLiteral("damaged.pdf"), c.pdf);
        QString error;
        EXPECT_FALSE(KLMakeZugferdPdf(pdf, c.xml, TKLZugferdLevel::EN16931, c.attachments, &error)) << c.what;
        EXPECT_TRUE(error.contains(c.errorPart)) << c.what << ": " << qPrintable(error);
        // Byte for byte as before: a failure must not leave a half-written invoice in place of the
        // old one.
        EXPECT_EQ(readAll(pdf), c.pdf) << c.what;
        // Hidden files are listed too, since a temporary file beside the target could have a name
        // that starts with a dot.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("damaged")),
                  QStringList{QStringLiteral("damaged.pdf")})
            << c.what << ": no temporary file left";
    }
    // libqpdf's own words reach the caller.
    const QString pdf = writeFile(QStringLiteral("damaged.pdf"), "Das ist keine PDF-Datei.");
    QString error;
    EXPECT_FALSE(KLMakeZugferdPdf(pdf, xmlFile, TKLZugferdLevel::EN16931, {}, &error));
    // Either wording will do, as long as the cause given by the library is in the message and not
    // just the name of the file.
    EXPECT_TRUE(error.contains(QStringLiteral("not a PDF file")) || error.contains(QStringLiteral("xref")))
        << qPrintable(error);
}

} // namespace
