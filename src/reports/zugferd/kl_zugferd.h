#pragma once
// ZUGFeRD / Factur-X invoices: the post-step that turns the PDF/A-1b file of
// the report engine into a PDF/A-3b file with the e-invoice XML and further
// documents embedded, and the detection of the conformance level from the XML.
// Headless: Qt Core and libqpdf only.

#include <QByteArray>
#include <QList>
#include <QString>

namespace kl {

// The conformance levels, named by the guideline identifier of the XML.
enum class TKLZugferdLevel {
  Minimum,   // "urn:factur-x.eu:1p0:minimum"
  BasicWL,   // "urn:factur-x.eu:1p0:basicwl"
  Basic,     // "urn:cen.eu:en16931:2017#compliant#urn:factur-x.eu:1p0:basic"
  EN16931,   // "urn:cen.eu:en16931:2017"
  Extended,  // "urn:cen.eu:en16931:2017#conformant#urn:factur-x.eu:1p0:extended"
  XRechnung, // "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0" and everything else
};

// The level of an e-invoice XML: the root element CrossIndustryInvoice and its
// ExchangedDocumentContext / GuidelineSpecifiedDocumentContextParameter / ID
// (matched by namespace URI and local name, whatever the prefixes) holding one
// of the identifiers above; otherwise (another root, no or another
// identifier, XML that does not parse) XRechnung.
TKLZugferdLevel KLDetectZugferdLevel(const QByteArray &xml);

// The text of the level in the metadata (fx:ConformanceLevel): "MINIMUM",
// "BASIC WL", "BASIC", "EN 16931", "EXTENDED", "XRECHNUNG".
QString KLZugferdConformanceLevelText(TKLZugferdLevel level);

// The name of the embedded XML: "xrechnung.xml" at level XRechnung, else
// "factur-x.xml".
QString KLZugferdXmlFileName(TKLZugferdLevel level);

// A further document to embed.
struct TKLZugferdAttachment {
  QString path;                          // the file whose bytes are embedded
  QString fileName;                      // the name in the PDF (/F, /UF); empty: the file name of path
  QString title;                         // the description (/Desc); empty: none
  QString relationship = QStringLiteral("Alternative"); // /AFRelationship: Source, Data, Alternative, Supplement, Unspecified
  QString mimeType;                      // empty: found from content and name
};

// Rewrites pdfFile (a PDF/A-1b file of the report engine) as a PDF/A-3b
// ZUGFeRD invoice: the XML of xmlFile embedded under KLZugferdXmlFileName(level)
// with the description "ZUGFeRD invoice" and relationship Alternative, then
// each attachment in the given order; all of them in the EmbeddedFiles name
// tree and the catalog's AF array; the XMP metadata rewritten for PDF/A-3b
// with the Factur-X extension schema, its dates those of the document
// information (modified now). Files embedded by an earlier run are replaced.
// The new file is written (PDF 1.7) to a
// temporary file beside pdfFile and renamed over it, so on failure pdfFile is
// unchanged. False with *error set (when given) when a file cannot be read,
// the PDF is damaged (libqpdf's message) or the file cannot be written.
bool KLMakeZugferdPdf(const QString &pdfFile, const QString &xmlFile, TKLZugferdLevel level,
                      const QList<TKLZugferdAttachment> &attachments, QString *error = nullptr);

} // namespace kl
