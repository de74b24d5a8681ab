/*
 * Turns one invoice into a report and carries out the chosen output. PrintInvoiceReport passes its
 * options to PrintInvoiceReportEx, which makes a print object, runs Prepare and, if that succeeds,
 * Output. Prepare gathers the invoice data, template, variables, payment code and e-invoice XML
 * into the shared state behind d, and Output picks one way out from the option flags. The outputs
 * read that state and refuse to run until Prepare has got to its end. Temporary XML and attachment
 * files live as long as the print object, and its destructor deletes them.
 */
#include "kl_invoiceprint.h"

#include "kl_documentoutput.h"
#include "kl_invoiceprintrules.h"
#include "kl_invoicereport.h"
#include "kl_invoicetemplateupgrade.h"
#include "kl_paymentcodesection.h"
#include "kl_reportdesigndocument.h"
#include "kl_zugferd.h"

#include "contacttexts.h"
#include "datefunc.h"
#include "kl_clock.h"
#include "documentstore.h"
#include "einvoiceexport.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "invoicecommands.h"
#include "kl_frmprint.h"
#include "kl_notifier.h"
#include "kl_reportengine.h"
#include "kl_reportfile.h"
#include "kl_reportoutput.h"
#include "kl_reportpreview.h"
#include "kl_reporttools.h"
#include "kl_templatefolder.h"
#include "kladquery.h"
#include "klfuncs_log.h"
#include "kluserparams.h"
#include "lookups.h"
#include "numberseries.h"
#include "projectstate.h"
#include "sysconfiguration.h"
#include "sysinfo.h"
#include "waitcursorscope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QWidget>

namespace kl {

using namespace report;

namespace {

// The invoice's own values that the print reads.
struct TInvoiceRow {
    QString templatename;
    QString contactNr;
    double discountPercentage = 0;
    QString invoiceNumber;
};

TInvoiceRow readInvoice(const QString &key)
{
    // A failed query and an unknown key both give the default row: empty texts and a discount of
    // 0. The caller gets no sign of which it was, so code that uses the row must cope with empty
    // values.
    TInvoiceRow row;
    auto q = KLDBOpenSQLParams(QStringLiteral("select templatename, contact_nr, discountpercentage, invoicenumber "
                                              "from invoices where invoice_nr = :k"),
                               {{QStringLiteral("k"), key}});
    if (!q || q->IsEmpty())
        return row;
    row.templatename = q->FieldByName(QStringLiteral("templatename")).AsString();
    row.contactNr = q->FieldByName(QStringLiteral("contact_nr")).AsString();
    row.discountPercentage = q->FieldByName(QStringLiteral("discountpercentage")).AsFloat();
    row.invoiceNumber = q->FieldByName(QStringLiteral("invoicenumber")).AsString();
    return row;
}

void showError(QWidget *owner, const QString &text, const QString &caption)
{
    ShowMessageOwner(owner, text, caption, TMsgDlgType::mtError);
}

// The e-invoice XML of the invoice in the temporary folder; empty when none was written.
QString exportXml(void *owner, const QString &key)
{
    QString xml;
    ExportInvoiceXRechnung(owner, key, QString(), xml, false, false);
    // Both tests are needed: the export may leave the path empty, or name a file that isn't there,
    // and either counts as no XML.
    return !xml.isEmpty() && QFileInfo::exists(xml) ? xml : QString();
}

// Deletes the file when one is named.
void removeFile(const QString &file)
{
    if (!file.isEmpty())
        QFile::remove(file);
}

} // namespace

// What Prepare works out and the outputs read. The members are initialised in the order they are
// declared.
struct TKLInvoicePrint::TState {
    TKLReportDesignDocument document;
    // Built over the report inside document, so document must stay declared before it. The other
    // way round, the engine would get a reference into an object not yet constructed.
    TKLReportEngine engine{document.Report()};
    TKLInvoicePrintOptions options;
    QStringList parameters;
    TKLPdfExport pdf;
    TInvoiceRow row;
    // True when a key was given and IsGUIDSet accepts it. Steps that concern a real invoice, such
    // as recipient check, payment code, printed mark and filing, ask this flag and not merely
    // whether the key has text.
    bool keySet = false;
    // Set as the last step of Prepare, so a print that stopped halfway keeps it false and gives no
    // output.
    bool prepared = false;
    // Decides the payment code: 1 adds the Swiss QR bill, 2 the GiroCode, other values none. It
    // also selects the caption of the PDF export.
    int outputType = 0;
    QString title, fileName, emails, clientNr, projectNr;
    // ZUGFeRD
    bool zugferd = false;
    // Path of the temporary XML of a ZUGFeRD print, empty otherwise. This object owns the file,
    // whereas an XML made in outputDatev is deleted there.
    QString xml;
    TKLZugferdLevel level = TKLZugferdLevel::XRechnung;
    QList<TKLInvoiceAttachment> attachments;
};

// Trimming makes a key of blanks count as no key. The key's form is not checked here but at the
// start of Prepare.
TKLInvoicePrint::TKLInvoicePrint(QWidget *owner, const QString &invoice_nr)
    : m_owner(owner), m_key(invoice_nr.trimmed()), d(std::make_unique<TState>())
{
}

TKLInvoicePrint::~TKLInvoicePrint()
{
    // Runs before d itself is destroyed, so the paths are still there. It also covers a Prepare
    // that failed after the XML or some attachments had been written.
    removeFile(d->xml);
    KLInvoiceRemoveTemporaryAttachments(d->attachments);
}

TKLReportEngine &TKLInvoicePrint::Engine() { return d->engine; }

bool TKLInvoicePrint::Prepare(const TKLInvoicePrintOptions &options)
{
    // The caller's parameter list is copied and the stored pointer cleared, so the options kept
    // for Output hold no pointer to a list that may be gone by then.
    d->options = options;
    d->parameters = options.slParameters ? *options.slParameters : QStringList();
    d->options.slParameters = nullptr;
    const TKLInvoicePrintOptions &o = d->options;
    const bool edit = o.Edit;
    // An empty key passes, and the template is then used without an invoice. A text that isn't a
    // key is refused with a log entry and no message box.
    if (!m_key.isEmpty() && !KLIsGuidKeyText(m_key)) {
        WriteLog(QStringLiteral("PrintInvoiceReport: kein gültiger Schlüssel"));
        return false;
    }
    const bool hasKey = !m_key.isEmpty();
    d->keySet = hasKey && IsGUIDSet(m_key);
    const TSysConfiguration *sys = KLSysConfiguration();

    // the QR-IBAN guard before anything is prepared
    if (hasKey) {
        d->outputType = KLGetInvoiceOutputType(m_key);
        if (KLInvoiceQRIBANMissing(d->outputType, edit, KLGetCompanyQRIBAN())) {
            showError(m_owner, QString::fromUtf16(KLInvoiceQRIBANMissingText),
                      QString::fromUtf16(KLInvoiceQRIBANMissingCaption));
            return false;
        }
        d->row = readInvoice(m_key);
    }
    WaitCursorScope busy;

    // the template, or the layout built in code
    const TKLInvoiceTemplateChoice choice = KLInvoiceChooseTemplate(
        o.templatename, d->row.templatename, sys ? sys->invoice_template : QString(), o.templatepath);
    switch (choice.kind) {
    case TKLInvoiceTemplateChoice::NotFound:
        showError(m_owner, KLInvoiceTemplateNotFoundText(choice.file),
                  QString::fromUtf16(KLInvoiceTemplateNotFoundCaption));
        return false;
    case TKLInvoiceTemplateChoice::BuiltIn:
        // The language is loaded before the layout is built or a template file is read, in both
        // branches.
        LoadReportEngineLanguage();
        BuildInvoiceReport(d->engine, o.HasDiscount, o.HasDownpaymentPrice);
        break;
    case TKLInvoiceTemplateChoice::File: {
        LoadReportEngineLanguage();
        QString templateFile = choice.file;
        if (edit)
            ReportCheckTemplateWriteAccess(m_owner, templateFile);
        QString error;
        if (!d->document.Load(templateFile, &error)) {
            showError(m_owner, error, QString::fromUtf16(KLInvoiceTemplateNotFoundCaption));
            return false;
        }
        // Needs the loaded report, so it follows Load. The upgraded layout is what the variables
        // and rules below work on.
        UpgradeInvoiceTemplate(m_owner, d->engine, templateFile);
        break;
    }
    }
    TKLReport &report = d->document.Report();
    // Set after the switch, so it holds for the built-in layout and a loaded template alike and
    // replaces a value read from the file.
    report.printIfEmpty = true;

    // the report variables
    TKLInvoiceReportValues values;
    if (hasKey) {
        values.invoiceKey = m_key;
        values.currencyLcid = KLGetInvoiceCurrencyLcid(m_key);
        const TKLLetterRecipient recipient = GetLetterRecipient(d->row.contactNr, KLInvoiceGetClient_Nr(m_key));
        values.contactAddress = recipient.address;
        // a real invoice never goes to nobody
        if (d->keySet && !edit && recipient.address.isEmpty()) {
            showError(m_owner, KLDocumentRecipientMissingText(QStringLiteral("Die Rechnung"), recipient.missing),
                      QString::fromUtf16(KLDocumentRecipientMissingCaption));
            return false;
        }
    }
    values.addressLine = sys ? sys->template_Addressline : QString();
    values.addressBlock = sys ? sys->template_AddressBlock : QString();
    KLInvoiceSetReportVariables(report, d->parameters, values);
    // the note a reverse-charge or export invoice prints beside its 0 %, in the built-in layout
    if (choice.kind == TKLInvoiceTemplateChoice::BuiltIn)
        report.SetVariable(QStringLiteral("vatnote"), d->keySet ? ReadEInvoiceVatNote(m_key) : QString());

    // quantities, labels, columns and the payment code
    KLInvoiceApplyQuantityRules(report);
    if (d->keySet)
        KLInvoiceApplySurchargeLabels(report, d->row.discountPercentage);
    // In Edit the designer works on this same document and saves it to the template file. Columns
    // removed here would then be gone from the template for every later invoice, so they stay in
    // while editing.
    if (!edit) {
        KLInvoiceRemoveHiddenColumns(report);
        if (choice.kind == TKLInvoiceTemplateChoice::BuiltIn)
            KLPackInvoiceItemColumns(report);
    }
    if (d->keySet && !edit) {
        // Type 1 tries the Swiss QR bill, type 2 the GiroCode; type 0, for example, adds nothing
        // and counts as printable. A false result ends the print without a further message from
        // here.
        const bool printable = d->outputType == 1   ? ReportAddSwissQRBill(report, m_key)
                               : d->outputType == 2 ? ReportAddGiroCode(report, m_key)
                                                    : true;
        if (!printable)
            return false;
    }
    // The extra page has to be added before the engine prepares the pages below, otherwise it
    // would not be among those that are printed or exported.
    if (o.PrintTimestampList && d->keySet && !edit)
        AddInvoiceTimeEntryPage(d->engine, m_key);
    // Layout changes must be finished by now, since the outputs use the pages prepared here. In
    // Edit no pages are prepared, which is why WritePdf refuses that mode.
    if (!edit) {
        QString error;
        if (!d->engine.Prepare(&error)) {
            showError(m_owner, error, QString::fromUtf16(KLInvoiceTemplateNotFoundCaption));
            return false;
        }
    }

    // who and what the output names
    if (d->keySet) {
        d->clientNr = KLInvoiceGetClient_Nr(m_key);
        d->projectNr = KLInvoiceGetProject_Nr(m_key);
        d->emails = GetContactEmails(d->row.contactNr);
    }
    d->title = KLInvoiceReportTitle(d->row.invoiceNumber, d->keySet);
    d->fileName = KLInvoicePdfFileName(d->keySet ? d->row.invoiceNumber : QString());
    // The module's export settings come first, then ConfigurePDFExport works on them. The PDF/A
    // switch of a ZUGFeRD print follows further down, so neither step can reset it.
    if (const TKLReportModule *module = KLReportModule())
        d->pdf = module->pdfExport;
    ConfigurePDFExport(d->pdf);

    // the e-invoice and the documents it carries, before any output
    if (o.IsZugferd && !edit) {
        d->xml = exportXml(nullptr, m_key);
        if (d->xml.isEmpty())
            return false;
        QFile xml(d->xml);
        // The level is read from the XML itself. If the file can't be opened, XRechnung is assumed
        // and the print goes on.
        d->level = xml.open(QIODevice::ReadOnly) ? KLDetectZugferdLevel(xml.readAll()) : TKLZugferdLevel::XRechnung;
        QString error;
        // The list is filled directly in the state, so the destructor cleans up its files even
        // when this call fails.
        if (!KLInvoiceCollectAttachments(m_key, d->attachments, &error)) {
            showError(m_owner, error, QStringLiteral("ZUGFeRD"));
            return false;
        }
        // Set only once XML, level and attachments are there, because output() adds the finishing
        // step that uses all three when it sees this flag.
        d->zugferd = true;
        d->pdf.pdfA = true;
    }
    d->prepared = true;
    return true;
}

bool TKLInvoicePrint::Output()
{
    if (!d->prepared)
        return false;
    const TKLInvoicePrintOptions &o = d->options;
    bool result = true;
    // Several flags may be set at once; KLInvoiceOutputOf reduces them to a single output, so
    // exactly one case runs.
    switch (KLInvoiceOutputOf(o.Edit, o.SendByEmail, o.SendToDATEV, o.DirectPrint, o.preview, o.PDFExport)) {
    case TKLInvoiceOutput::Designer: result = outputDesigner(); break;
    case TKLInvoiceOutput::Email: result = outputEmail(); break;
    case TKLInvoiceOutput::Datev: result = outputDatev(); break;
    case TKLInvoiceOutput::DirectPrint: result = outputDirectPrint(); break;
    case TKLInvoiceOutput::Preview: result = outputPreview(); break;
    case TKLInvoiceOutput::PdfFile: result = outputPdfFile(); break;
    case TKLInvoiceOutput::PrintDialog: result = output().PrintDialog(); break;
    }
    const TSysConfiguration *sys = KLSysConfiguration();
    // The invoice is marked as printed after a successful output of whatever kind except in Edit,
    // so a preview or PDF file that reports success counts too.
    if (result && !o.Edit && d->keySet)
        KLInvoiceSetPrinted(m_key, Now());
    // Filing comes after the printed mark and is skipped when the output failed. Its result
    // replaces that of the output, while the mark already set stays.
    if (result && !o.Edit && o.SaveToDMS && sys && sys->ModuleActiveDMS && d->keySet)
        result = file(result);
    // Reached after a failed output as well, so the PDF options are kept in either case.
    StorePDFExportOptions(d->pdf);
    return result;
}

bool TKLInvoicePrint::WritePdf(const QString &file)
{
    // Writes the PDF and nothing else: no printed mark, no filing and no stored options, unlike
    // Output. Without prepared pages it returns false.
    return d->prepared && !d->options.Edit && exportPdf(file);
}

// The shared outputs over this print: its texts, and a ZUGFeRD invoice
// finished in the temporary folder, so a failure leaves the target as it was.
TKLDocumentOutput TKLInvoicePrint::output()
{
    // Built anew for each call from the state, so it must not be used before Prepare has filled in
    // title, file name and addresses.
    TKLDocumentOutputTexts texts;
    texts.title = d->title;
    texts.fileName = d->fileName;
    texts.section = QString::fromUtf16(KLInvoiceSettingsSection);
    texts.pdfCaption = KLInvoicePdfExportCaption(d->outputType);
    texts.emails = d->emails;
    texts.contactNr = d->row.contactNr;
    texts.clientNr = d->clientNr;
    texts.projectNr = d->projectNr;
    texts.filingQuestion = KLInvoiceFilingQuestion(d->title);
    texts.filingCaption = QString::fromUtf16(KLInvoiceFilingCaption);
    texts.filingKey = QString::fromUtf16(KLInvoiceFilingKey);
    texts.documentFolder = QString::fromUtf16(KLInvoiceDocumentFolder);
    TKLDocumentOutput out(m_owner, d->engine, d->pdf, texts);
    // The finisher holds a pointer to this print and reads its XML and attachments later, when a
    // PDF is written. The returned object must therefore not outlive the print; the callers here
    // use it within one statement.
    if (d->zugferd)
        out.SetFinisher([this](const QString &file, QString *error) {
            QList<TKLZugferdAttachment> files;
            for (const TKLInvoiceAttachment &a : d->attachments)
                files << TKLZugferdAttachment{a.file, a.title, QString(), QStringLiteral("Alternative"), a.mimeType};
            return KLMakeZugferdPdf(file, d->xml, d->level, files, error);
        });
    return out;
}

bool TKLInvoicePrint::exportPdf(const QString &target)
{
    return output().ExportPdf(target);
}

QString TKLInvoicePrint::exportTemporaryPdf()
{
    // An empty path means failure. Otherwise the file belongs to the caller, who has to delete it,
    // as outputDatev does.
    return output().ExportTemporaryPdf();
}

bool TKLInvoicePrint::outputEmail()
{
    return output().Email();
}

bool TKLInvoicePrint::outputDatev()
{
    const QString pdf = exportTemporaryPdf();
    if (pdf.isEmpty())
        return false;
    // a ZUGFeRD print's XML stays for the filing and goes with the call; one made here at once
    const bool own = d->xml.isEmpty();
    const QString xml = own ? exportXml(m_owner, m_key) : d->xml;
    // The paths are joined with a semicolon, for example "a.pdf;a.xml". If no XML could be made,
    // the PDF goes alone and the sending isn't stopped.
    const QString files = xml.isEmpty() ? pdf : pdf + u';' + xml;
    const TSysConfiguration *sys = KLSysConfiguration();
    const bool sent = ShowEmailReportFor(nullptr, files, sys ? sys->company_datev_email : QString(),
                                         KLInvoiceBaseFileName(d->row.invoiceNumber), QString(), false, QString(),
                                         QString::fromUtf16(KLInvoiceDatevSettingsSection));
    // The files go whether or not the sending succeeded, so ShowEmailReportFor must be done with
    // them when it returns. The XML is deleted only if it was made here; that of a ZUGFeRD print
    // is still needed for filing.
    QFile::remove(pdf);
    if (own)
        removeFile(xml);
    return sent;
}

bool TKLInvoicePrint::outputDirectPrint()
{
    QPrinter printer;
    // The hook may be empty, and the printer then keeps Qt's default settings. A setup function
    // has to run before printing starts to have an effect.
    if (const TKLInvoicePrinterSetup setup = KLInvoiceDirectPrinterHook().get())
        setup(printer);
    QString error;
    // Prints the pages Prepare has already laid out, with no new run of the report.
    if (!KLReportPrint(printer, d->engine.Prepared(), 0, 0, &error)) {
        showError(m_owner, error, QStringLiteral("Drucken"));
        return false;
    }
    return true;
}

bool TKLInvoicePrint::outputPreview()
{
    return output().Preview();
}

bool TKLInvoicePrint::outputPdfFile()
{
    return output().PdfFile();
}

bool TKLInvoicePrint::outputDesigner()
{
    // the designer asks about the changes when it closes and saves to the template file
    return output().Designer(d->document);
}

// The filing offer after a successful output; the result it leaves.
bool TKLInvoicePrint::file(bool result)
{
    return output().File(result);
}

bool PrintInvoiceReport(QWidget *owner, const QString &invoice_nr, const TKLInvoicePrintOptions &options)
{
    const TKLInvoicePrintOptions o = options;
    // Each option is handed over singly. A new option field needs a parameter in
    // PrintInvoiceReportEx and an assignment there too, or it falls back to its default on the
    // way.
    return PrintInvoiceReportEx(owner, invoice_nr, o.preview, o.Edit, o.SaveToDMS, o.templatename, o.SendByEmail,
                                o.slParameters, o.templatepath, o.PDFExport, o.PrintTimestampList, o.DirectPrint,
                                o.SendToDATEV, o.IsZugferd, o.HasDiscount, o.HasDownpaymentPrice);
}

bool PrintInvoiceReportEx(QWidget *owner, const QString &invoice_nr, bool preview, bool Edit, bool SaveToDMS,
                          const QString &templatename, bool SendByEmail, const QStringList *slParameters,
                          const QString &templatepath, bool PDFExport, bool PrintTimestampList, bool DirectPrint,
                          bool SendToDATEV, bool IsZugferd, bool HasDiscount, bool HasDownpaymentPrice)
{
    TKLInvoicePrintOptions o;
    o.preview = preview;
    o.Edit = Edit;
    o.SaveToDMS = SaveToDMS;
    o.templatename = templatename;
    o.SendByEmail = SendByEmail;
    // The cast only fits the type of the option field. Prepare copies the list and clears its
    // pointer, so the caller's list is not changed.
    o.slParameters = const_cast<QStringList *>(slParameters);
    o.templatepath = templatepath;
    o.PDFExport = PDFExport;
    o.PrintTimestampList = PrintTimestampList;
    o.DirectPrint = DirectPrint;
    o.SendToDATEV = SendToDATEV;
    o.IsZugferd = IsZugferd;
    o.HasDiscount = HasDiscount;
    o.HasDownpaymentPrice = HasDownpaymentPrice;
    TKLInvoicePrint print(owner, invoice_nr);
    // Output runs only if Prepare succeeded. The print object ends with this function, which
    // removes its temporary files in both cases.
    return print.Prepare(o) && print.Output();
}

KL_DEFINE_SLOT(KLInvoiceDirectPrinterHook)

void KLInstallInvoicePrint()
{
    // The owner arrives as an untyped pointer and the cast checks nothing, so callers of the hook
    // must pass a QWidget pointer or null.
    KLPrintOrExportInvoiceHook().set([](void *owner, const QString &invoice_nr, const TKLInvoicePrintOptions &options) {
        return PrintInvoiceReport(static_cast<QWidget *>(owner), invoice_nr, options);
    });
}

} // namespace kl
