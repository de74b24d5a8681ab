/*
 * Turns a loaded report template into a finished document: it fills the report variables from the
 * document's values, adapts the item columns and sends the prepared report to one of five outputs.
 * An empty document key means a sample, so neutral texts replace recipient data and the recipient
 * check passes. Variables and memo changes have to be in place before KLDocumentPrepare, because
 * the PDF export works on the engine's prepared pages. KLDocumentOutput then wraps a single Run,
 * which picks the output and may offer to file the document afterwards. Email and filing share one
 * path: a temporary PDF that is deleted once it has been handed over.
 */
#include "kl_documentoutput.h"

#include "kl_frmreportdesigner.h"
#include "kl_reportdesigndocument.h"

#include "contacttexts.h"
#include "documentstore.h"
#include "guidtext.h"
#include "kl_frmprint.h"
#include "kl_notifier.h"
#include "projectstate.h"
#include "kl_reportpreview.h"
#include "kl_reporttools.h"
#include "kl_templatefolder.h"
#include "kluserparams.h"
#include "owncompany.h"
#include "paymentcodes.h"
#include "reporttemplates.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kl {

using namespace report;

namespace {

void outputError(QWidget *owner, const QString &text, const QString &caption)
{
    ShowMessageOwner(owner, text, caption, TMsgDlgType::mtError);
}

} // namespace

// ---- the report variables

QString KLDocumentSampleAddress()
{
    return QStringLiteral("Musterfirma GmbH\r\nHerr Max Mustermann\r\nMusterstraße 12\r\n12345 Musterstadt\r\n"
                          "Deutschland");
}

// Picks the first usable line: the configured one, then the company's. A configured line still
// equal to the default template text counts as not set. If both fail, a real document gets an
// empty line, while a sample shows the default with a hint where to change it, so the hint cannot
// end up on a document sent to a customer.
QString KLDocumentSenderLine(const QString &settingLine, const QString &companyLine, bool document)
{
    if (settingLine != KLDefaultTemplateAddressline() && !settingLine.trimmed().isEmpty())
        return settingLine;
    if (!companyLine.trimmed().isEmpty())
        return companyLine;
    if (document)
        return QString();
    return KLDefaultTemplateAddressline()
           + QStringLiteral(
               "    <- Diese Adresszeile können Sie in der Konfiguration in den Systemeinstellungen ändern ->");
}

// The parameter lines are applied first, so the names set further down win over a parameter of the
// same name.
void KLDocumentSetReportVariables(TKLReport &report, const QStringList &parameters, const QString &keyVariable,
                                  const TKLDocumentReportValues &values)
{
    for (const QString &line : parameters) {
        // Only the first equals sign separates: "filter=a=b" sets filter to "a=b". A line without
        // one sets an empty value, and a line with a blank name is skipped. The name is trimmed,
        // the value is kept as written.
        const qsizetype eq = line.indexOf(u'=');
        const QString name = (eq < 0 ? line : line.left(eq)).trimmed();
        if (!name.isEmpty())
            report.SetVariable(name, eq < 0 ? QString() : line.mid(eq + 1));
    }
    const bool document = !values.key.isEmpty();
    // The key is set only if the report already knows the variable; a template without it is left
    // as it is.
    if (!keyVariable.isEmpty() && report.FindVariable(keyVariable))
        report.SetVariable(keyVariable, document ? values.key : IdToGuidString(0));
    report.SetVariable(QStringLiteral("currency_lcid"), document ? QString::number(values.currencyLcid)
                                                                 : QStringLiteral("0"),
                       TKLVariableKind::Expression);
    // the address is printed as stored: a text variable, never an expression
    report.SetVariable(QStringLiteral("ContactAddress"), document ? values.contactAddress : KLDocumentSampleAddress());
    // A recipient without a salutation gets the general one, so a letter never starts with a blank
    // line here.
    QString salutation = document ? values.salutation : QStringLiteral("Sehr geehrter Herr Mustermann,");
    if (salutation.trimmed().isEmpty())
        salutation = QStringLiteral("Sehr geehrte Damen und Herren,");
    report.SetVariable(QStringLiteral("salutation"), salutation);
    const TEInvoiceCompany company = KLOwnCompany();
    report.SetVariable(QStringLiteral("addressline"),
                       KLDocumentSenderLine(values.addressLine, KLOwnCompanySenderLine(company), document));
    report.SetVariable(QStringLiteral("addressblock"), values.addressBlock);
    // simplified() folds line breaks and repeated blanks, which keeps a name stored over several
    // lines on one line.
    report.SetVariable(QStringLiteral("companyname"), company.name.simplified());
    QString bank;
    // The BIC is added only behind an IBAN; without an IBAN the variable is set to an empty text.
    if (!company.iban.trimmed().isEmpty()) {
        bank = QStringLiteral("IBAN ") + FormatIBAN(company.iban.trimmed());
        if (!company.bic.trimmed().isEmpty())
            bank += QStringLiteral(" · BIC ") + company.bic.trimmed();
    }
    report.SetVariable(QStringLiteral("companybank"), bank);
}

QString KLDocumentRecipientMissingText(const QString &what, const QString &missing)
{
    // Both texts go into one arg call, so a percent sign with a digit inside the first is not
    // taken for a placeholder of the second.
    return QStringLiteral("%1 kann nicht ausgegeben werden: Die Anschrift des Empfängers fehlt.\r\n\r\n%2\r\n\r\n"
                          "Bitte tragen Sie beim Kontakt oder beim Kunden eine Anschrift mit Straße und Ort ein.")
        .arg(what, missing.trimmed());
}

bool KLDocumentCheckRecipient(QWidget *owner, const TKLDocumentReportValues &values, const QString &what,
                              bool design)
{
    // The designer and samples pass without an address; only a real document with a blank one is
    // stopped and reported.
    if (design || values.key.isEmpty() || !values.contactAddress.trimmed().isEmpty())
        return true;
    outputError(owner, KLDocumentRecipientMissingText(what, values.recipientMissing),
                QString::fromUtf16(KLDocumentRecipientMissingCaption));
    return false;
}

// Returns true when the rules were put into the report and false when it already had them.
bool KLDocumentApplyQuantityRules(TKLReport &report, const QString &itemDataSet)
{
    // The variable doubles as the marker: a template that defines hidequantity keeps its own
    // rules, and a second call changes nothing.
    if (report.FindVariable(QStringLiteral("hidequantity")))
        return false;
    const QString &d = itemDataSet;
    report.SetVariable(QStringLiteral("hidequantity"),
                       QStringLiteral("IIF( (<%1.\"catalogitem_nr\"> = '{ED4165EA-F4D2-45C3-AA70-1CEB89EB6B47}') "
                                      ",true, false)")
                           .arg(d),
                       TKLVariableKind::Expression);
    // For a hidden quantity this prints '-' if daterange_hidehours is 1, otherwise the minutes as
    // hours: 90 minutes give 90/60 = 1.5, shown with two decimals and the item unit. Other items
    // print their plain quantity. The data set name is put in with replace on %1." because arg
    // would also hit the %1 in the number format '%1.2f' and destroy it.
    report.SetVariable(QStringLiteral("quantity"),
                       QStringLiteral("iif(<hidequantity>, iif(<%1.\"daterange_hidehours\"> = 1,'-', "
                                      "format('%1.2f',[<%1.\"daterange_minutesneeded\">/60])+ ' '+"
                                      "<%1.\"itemunit\">),format('%1.2f',[<%1.\"quantity\">]) + ' '+"
                                      "<%1.\"itemunit\">)")
                           .replace(QStringLiteral("%1.\""), d + QStringLiteral(".\"")),
                       TKLVariableKind::Expression);
    report.SetVariable(QStringLiteral("price"), QStringLiteral("iif(<hidequantity>, '-',VarToStr(<%1.\"price\">) )").arg(d),
                       TKLVariableKind::Expression);
    ReportSetMemoText(report, QStringLiteral("memQuantity"), QStringLiteral("[quantity]"));
    ReportSetMemoText(report, QStringLiteral("memPrice"), QStringLiteral("[price]"));
    // The memo now takes its text from the variable; a script handler left on it would still run
    // before printing and could change that text again.
    if (TKLReportObject *quantity = report.FindObject(QStringLiteral("memQuantity")))
        quantity->events.remove(QStringLiteral("OnBeforePrint"));
    return true;
}

// A negative discount is a surcharge: at -5 the label reads "Zuschlag 5%", since abs drops the
// sign. At zero or above the template's own labels stay.
void KLDocumentApplySurchargeLabels(TKLReport &report, const QString &masterDataSet, double discountPercentage)
{
    if (discountPercentage >= 0)
        return;
    ReportSetMemoText(report, QStringLiteral("memTotalDiscountLabel"),
                      QStringLiteral("Zuschlag [abs(<%1.\"discountpercentage\">)]%").arg(masterDataSet));
    ReportSetMemoText(report, QStringLiteral("memTotalWithoutDiscountLabel"),
                      QStringLiteral("Nettobetrag mit Zuschlag"));
}

void KLDocumentRemoveHiddenColumns(TKLReport &report, const QStringList &columns)
{
    for (const QString &column : columns)
        RemoveHiddenReportColumn(report, column);
}

// ---- the outputs

TKLDocumentOutputKind KLDocumentOutputOf(bool design, bool preview, bool email, bool pdfExport)
{
    // The order of the tests is the precedence: with preview and email both set, the preview wins.
    // No flag at all leads to the print dialog.
    if (design)
        return TKLDocumentOutputKind::Designer;
    if (preview)
        return TKLDocumentOutputKind::Preview;
    if (email)
        return TKLDocumentOutputKind::Email;
    if (pdfExport)
        return TKLDocumentOutputKind::PdfFile;
    return TKLDocumentOutputKind::PrintDialog;
}

// Filing is offered only after a successful email or print dialog, and only if both the caller's
// flag and the document module are on.
bool KLDocumentOffersFiling(TKLDocumentOutputKind kind, bool result, bool storeFlag, bool storeModuleOn)
{
    return result && storeFlag && storeModuleOn
           && (kind == TKLDocumentOutputKind::Email || kind == TKLDocumentOutputKind::PrintDialog);
}

bool TKLDocumentOutput::Run(TKLDocumentOutputKind kind, TKLReportDesignDocument &document, bool storeFlag)
{
    bool result = true;
    switch (kind) {
    case TKLDocumentOutputKind::Designer: result = Designer(document); break;
    case TKLDocumentOutputKind::Preview: result = Preview(); break;
    case TKLDocumentOutputKind::Email: result = Email(); break;
    // Run reports false for a PDF file whether or not it was written, so filing is not offered
    // either.
    case TKLDocumentOutputKind::PdfFile:
        PdfFile();
        result = false;
        break;
    case TKLDocumentOutputKind::PrintDialog: result = PrintDialog(); break;
    }
    // Without a loaded configuration the module counts as off.
    const TSysConfiguration *sys = KLSysConfiguration();
    if (KLDocumentOffersFiling(kind, result, storeFlag, sys && sys->ModuleActiveDMS))
        result = File(result);
    return result;
}

// Writes the prepared report to target and reports a failure to the user itself, so callers need
// no message of their own.
bool TKLDocumentOutput::ExportPdf(const QString &target)
{
    // The changes go into a local copy, so switching off the dialog and the opening of the file
    // does not alter the member's options.
    TKLPdfExport pdf = m_pdf;
    pdf.openAfterExport = false;
    pdf.showDialog = false;
    pdf.embeddedFonts = KLSysConfiguration() ? KLSysConfiguration()->template_PDFEmbeddedFonts : true;
    pdf.title = QFileInfo(target).fileName();
    pdf.subject = m_texts.title;
    const QString temp = GetTempDir();
    // With a finisher the PDF is first built under a "staged-" name in the temporary folder, and
    // target is replaced only after the finisher succeeded. The prefix keeps the two names apart
    // even when target lies in that folder too. Without a temporary folder the finisher works on
    // target directly.
    const bool staged = m_finisher && !temp.isEmpty();
    pdf.fileName = staged ? temp + QStringLiteral("staged-") + QFileInfo(target).fileName() : target;
    QString error;
    bool ok = KLReportExportPdf(m_engine.Prepared(), pdf, &error);
    if (ok && m_finisher)
        ok = m_finisher(pdf.fileName, &error);
    if (staged) {
        if (ok) {
            // QFile::rename does not overwrite an existing file, so the old target has to go
            // first.
            QFile::remove(target);
            ok = QFile::rename(pdf.fileName, target);
            if (!ok)
                error = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(target);
        }
        // After a successful rename nothing is left under this name; after a failure this clears
        // the half-finished file.
        QFile::remove(pdf.fileName);
    }
    // A reported success is not enough: the file must also exist.
    if (!ok || !QFileInfo::exists(target)) {
        outputError(m_owner, error.isEmpty() ? QStringLiteral("Die Datei \"%1\" wurde nicht erzeugt.").arg(target) : error,
                  QStringLiteral("PDF-Export"));
        return false;
    }
    return true;
}

QString TKLDocumentOutput::ExportTemporaryPdf()
{
    const QString temp = GetTempDir();
    if (temp.isEmpty())
        return QString();
    // The name is appended without a separator, so the folder text has to end with one.
    const QString target = temp + m_texts.fileName;
    if (ExportPdf(target))
        return target;
    // A failed export may leave a partial file behind.
    QFile::remove(target);
    return QString();
}

bool TKLDocumentOutput::Email()
{
    const QString pdf = ExportTemporaryPdf();
    if (pdf.isEmpty())
        return false;
    const bool sent = ShowEmailReportFor(nullptr, pdf, m_texts.emails, m_texts.title, QString(), true,
                                         m_texts.contactNr, m_texts.section);
    // The PDF is deleted whether it was sent or not, so the email call must be finished with it
    // when it returns.
    QFile::remove(pdf);
    return sent;
}

bool TKLDocumentOutput::PdfFile()
{
    const QString folder =
        KLReadUserParam(m_texts.section, QStringLiteral("PDFExportFolder"), GetMyDocumentsDir()).toString();
    TFileQuery query;
    query.kind = TFileQueryKind::SaveFile;
    query.caption = m_texts.pdfCaption;
    query.filter = QStringLiteral("PDF-Dateien (*.pdf)|*.pdf|Alle Dateien (*.*)|*.*");
    query.owner = m_owner;
    QString chosen = QDir(folder).filePath(m_texts.fileName);
    if (!AskFileName(query, chosen) || chosen.trimmed().isEmpty())
        return false;
    // The folder is remembered per section as soon as a name is chosen, even if the export then
    // fails; cancelling leaves the old one.
    KLWriteUserParam(m_texts.section, QStringLiteral("PDFExportFolder"), QFileInfo(chosen).absolutePath());
    return ExportPdf(chosen);
}

bool TKLDocumentOutput::Preview()
{
    QString error;
    if (!KLShowReportPreview(m_owner, m_engine, &error)) {
        outputError(m_owner, error, QStringLiteral("Vorschau"));
        return false;
    }
    return true;
}

bool TKLDocumentOutput::Designer(TKLReportDesignDocument &document)
{
    TfrmReportDesigner designer(m_owner, document);
    designer.exec();
    return true;
}

bool TKLDocumentOutput::PrintDialog()
{
    QString name = m_texts.fileName;
    // The dialog gets the name without its extension: "Angebot 7.PDF" becomes "Angebot 7".
    if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        name.chop(4);
    return ShowPrintDialogFor(m_owner, m_engine, m_texts.printTitle.isEmpty() ? m_texts.title : m_texts.printTitle,
                              name, m_texts.emails, m_texts.clientNr, m_texts.projectNr, m_texts.contactNr);
}

// Declining, or failing to create the PDF, hands back the result of the output before it. Once
// filing is tried, its own outcome counts: an empty document number makes the result false.
bool TKLDocumentOutput::File(bool result)
{
    if (!AskYesNoQuestion(m_owner, m_texts.filingQuestion, m_texts.filingCaption, TMsgDlgType::mtConfirmation,
                          QStringLiteral("icoQuestion"), mrYes, m_texts.filingKey))
        return result;
    const QString pdf = ExportTemporaryPdf();
    if (pdf.isEmpty())
        return result;
    const QString documentNr = AddDocumentFromFile(pdf, m_texts.title, m_texts.clientNr, m_texts.projectNr, QString(),
                                                   m_texts.documentFolder, QString(), dtDatabaseReadOnly);
    QFile::remove(pdf);
    return !documentNr.isEmpty();
}

// ---- one document print

bool KLDocumentLoadTemplate(QWidget *owner, TKLReportDesignDocument &document, const QString &file, bool design)
{
    LoadReportEngineLanguage();
    QString path = file;
    // The write check runs before loading and gets a local path, because it can offer a copy of
    // the template; Load then uses whatever path it leaves.
    if (design)
        ReportCheckTemplateWriteAccess(owner, path);
    QString error;
    if (!document.Load(path, &error)) {
        outputError(owner, error, QStringLiteral("Reportdruck"));
        return false;
    }
    return true;
}

bool KLDocumentPrepare(QWidget *owner, TKLReportEngine &engine, bool design)
{
    // The designer opens the template unprepared, so a report that cannot be prepared can still be
    // edited.
    if (design)
        return true;
    QString error;
    if (!engine.Prepare(&error)) {
        outputError(owner, error, QStringLiteral("Reportdruck"));
        return false;
    }
    return true;
}

bool KLDocumentOutput(QWidget *owner, TKLReportEngine &engine, TKLReportDesignDocument &document,
                      const TKLDocumentOutputTexts &texts, TKLDocumentOutputKind kind, bool storeFlag)
{
    TKLPdfExport pdf;
    if (const TKLReportModule *module = KLReportModule())
        pdf = module->pdfExport;
    ConfigurePDFExport(pdf);
    TKLDocumentOutput output(owner, engine, pdf, texts);
    const bool result = output.Run(kind, document, storeFlag);
    StorePDFExportOptions(pdf);
    return result;
}

TKLDocumentReportValues KLDocumentValues(const QString &key, int currencyLcid, const QString &contactNr,
                                         const QString &clientNr)
{
    TKLDocumentReportValues values;
    // Without a key no recipient is looked up and the fields keep their defaults;
    // KLDocumentSetReportVariables then uses the sample texts. The address line and block come
    // from the configuration in both cases.
    if (!key.isEmpty()) {
        values.key = key;
        values.currencyLcid = currencyLcid;
        const TKLLetterRecipient recipient = GetLetterRecipient(contactNr, clientNr);
        values.contactAddress = recipient.address;
        values.salutation = recipient.salutation;
        values.recipientMissing = recipient.missing;
    }
    const TSysConfiguration *sys = KLSysConfiguration();
    values.addressLine = sys ? sys->template_Addressline : QString();
    values.addressBlock = sys ? sys->template_AddressBlock : QString();
    return values;
}

} // namespace kl
