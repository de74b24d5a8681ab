#pragma once
// The output steps the document prints share (invoice, quote, order
// confirmation, payment reminder): the PDF written to a file, to the
// temporary folder or into an e-mail, the PDF file prompt with its remembered
// folder, the preview, the designer, the print and output dialog and the
// filing of the PDF in the document store. The report variables every
// document template reads (parameters, key, currency, addresses) and the rules
// of billing-period items, surcharges and optional columns are here as well,
// for any document data set.

#include "kl_reportdesigndocument.h"
#include "kl_reportengine.h"
#include "kl_reportmodel.h"
#include "kl_reportoutput.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace kl {


// ---- the report variables of a document

// The values a document report is filled with (empty or zero without a document).
struct TKLDocumentReportValues {
    QString key;                 // the document key; empty: no document
    int currencyLcid = 0;
    QString contactAddress;      // the recipient; a document without one is not printed
    QString addressLine;         // the setting Template_Addressline
    QString addressBlock;        // the setting Template_AddressBlock
    QString salutation;          // the recipient's letter salutation
    QString recipientMissing;    // without a recipient: who lacks an address
};
// The five-line sample recipient of a template shown without a document.
QString KLDocumentSampleAddress();
// The sender line above the window address: the setting Template_Addressline
// when the company has set its own; otherwise the own company's line from
// the company settings. Only a template shown without a document falls back
// to the sample line, with the hint where to change it; a document then has
// none, so no letter goes out under the sample sender.
QString KLDocumentSenderLine(const QString &settingLine, const QString &companyLine, bool document);
// The name=value lines as text variables; then keyVariable (only when the
// report declares it and the name is not empty; the empty key without a
// document), currency_lcid ("0" without a document), ContactAddress (as
// stored, a text variable; the sample only without a document), salutation,
// addressline (KLDocumentSenderLine with the company's line of the settings),
// addressblock, and the company's companyname and companybank ("IBAN ... ·
// BIC ...", empty without an IBAN).
void KLDocumentSetReportVariables(report::TKLReport &report, const QStringList &parameters,
                                  const QString &keyVariable, const TKLDocumentReportValues &values);
// A document is not printed to nobody: with a key but no recipient the
// message names what lacks an address ("<what> kann nicht ausgegeben
// werden ..."), false. True otherwise (always in design mode, which shows the
// template with the document's data as far as there are any).
bool KLDocumentCheckRecipient(QWidget *owner, const TKLDocumentReportValues &values, const QString &what,
                              bool design);
inline constexpr char16_t KLDocumentRecipientMissingCaption[] = u"Anschrift fehlt";
QString KLDocumentRecipientMissingText(const QString &what, const QString &missing);

// Unless the report defines hidequantity: hidequantity, quantity and price
// become the expressions of billing-period items over the item data set
// ("-" for the price and, with daterange_hidehours 1, for the quantity; else
// the range's hours with two decimals and the unit), memQuantity and
// memPrice show them and memQuantity loses its before-print handler. True
// when they were set.
bool KLDocumentApplyQuantityRules(report::TKLReport &report, const QString &itemDataSet);
// A negative discount is a surcharge: memTotalDiscountLabel reads
// "Zuschlag [abs(<master."discountpercentage">)]%" and
// memTotalWithoutDiscountLabel "Nettobetrag mit Zuschlag" (each when present).
void KLDocumentApplySurchargeLabels(report::TKLReport &report, const QString &masterDataSet,
                                    double discountPercentage);
// Removes each of the optional columns its variable does not switch on.
void KLDocumentRemoveHiddenColumns(report::TKLReport &report, const QStringList &columns);

// ---- the output of one prepared document

// What the outputs name.
struct TKLDocumentOutputTexts {
    QString title;          // the report title: e-mail subject, document title in the store
    QString printTitle;     // the print dialog's title; empty: the report title
    QString fileName;       // the PDF's file name with ".pdf"
    QString section;        // settings section of PDFExportFolder and the e-mail dialog
    QString pdfCaption = QStringLiteral("PDF-Export");
    QString emails;         // the recipients
    QString contactNr, clientNr, projectNr;
    // the filing question in full, its caption and remembered-answer key, and
    // the document folder the PDF is filed in
    QString filingQuestion, filingCaption, filingKey, documentFolder;
};

// A PDF just written to the staging file is finished there (for example made
// an e-invoice); false with *error when that failed.
using TKLPdfFinisher = std::function<bool(const QString &file, QString *error)>;

// The output of a quote, an order confirmation or a reminder: the first that
// applies of design, preview, e-mail, PDF file, else the print dialog.
enum class TKLDocumentOutputKind { Designer, Preview, Email, PdfFile, PrintDialog };
TKLDocumentOutputKind KLDocumentOutputOf(bool design, bool preview, bool email, bool pdfExport);
// Whether the filing question follows: after a sent e-mail or an accepted print
// dialog, with the store flag and the document-store module on.
bool KLDocumentOffersFiling(TKLDocumentOutputKind kind, bool result, bool storeFlag, bool storeModuleOn);

class TKLDocumentOutput {
public:
    TKLDocumentOutput(QWidget *owner, report::TKLReportEngine &engine, report::TKLPdfExport &pdf,
                      TKLDocumentOutputTexts texts)
        : m_owner(owner), m_engine(engine), m_pdf(pdf), m_texts(std::move(texts))
    {}
    const TKLDocumentOutputTexts &Texts() const { return m_texts; }
    // With a finisher the PDF is written into the temporary folder and
    // finished there first, so a failure leaves the target as it was.
    void SetFinisher(TKLPdfFinisher finisher) { m_finisher = std::move(finisher); }

    // Writes the prepared report as PDF to the target (silently: no dialog, not
    // opened afterwards); a failure is shown and gives false.
    bool ExportPdf(const QString &target);
    // The PDF under the file name in the temporary folder; empty when it failed.
    QString ExportTemporaryPdf();
    // The PDF in the e-mail dialog to the recipients; the temporary file goes afterwards.
    bool Email();
    // The PDF file prompt in the folder remembered in the section; the chosen
    // folder is remembered. False when cancelled or the export failed.
    bool PdfFile();
    bool Preview();
    // The designer over the document; it asks about changes when it closes.
    bool Designer(report::TKLReportDesignDocument &document);
    bool PrintDialog();
    // The filing offer after a successful output: the question, then the PDF
    // in the document store; true exactly when the store returned a key. A
    // declined question leaves the result as it was.
    bool File(bool result);
    // The output of the kind with its result (a PDF file: false, so nothing is
    // filed), then the filing when it is offered.
    bool Run(TKLDocumentOutputKind kind, report::TKLReportDesignDocument &document, bool storeFlag);

private:
    QWidget *m_owner;
    report::TKLReportEngine &m_engine;
    report::TKLPdfExport &m_pdf;
    TKLDocumentOutputTexts m_texts;
    TKLPdfFinisher m_finisher;
};

// ---- one document print from its template

// Loads the template file into the document (in design mode after the write
// check with its copy offer); a file that cannot be read is shown, false.
bool KLDocumentLoadTemplate(QWidget *owner, report::TKLReportDesignDocument &document, const QString &file,
                            bool design);
// Prepares the report unless in design mode; a failure is shown, false.
bool KLDocumentPrepare(QWidget *owner, report::TKLReportEngine &engine, bool design);
// Runs the output of the kind with the report module's PDF export options
// (read before, stored after).
bool KLDocumentOutput(QWidget *owner, report::TKLReportEngine &engine, report::TKLReportDesignDocument &document,
                      const TKLDocumentOutputTexts &texts, TKLDocumentOutputKind kind, bool storeFlag);
// The variables' values of a document with its contact, its client and the
// settings: the recipient is GetLetterRecipient's.
TKLDocumentReportValues KLDocumentValues(const QString &key, int currencyLcid, const QString &contactNr,
                                         const QString &clientNr);

// One document prepared as its print prepares it, for its output or to be
// shown elsewhere.
struct TKLPreparedDocument {
    report::TKLReportDesignDocument document;
    report::TKLReportEngine engine{document.Report()};
    TKLDocumentOutputTexts texts;
    bool storeFlag = false;     // the PDF may be filed after the output
};

} // namespace kl
