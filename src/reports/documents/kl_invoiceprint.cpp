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
    return !xml.isEmpty() && QFileInfo::exists(xml) ? xml : QString();
}

// Deletes the file when one is named.
void removeFile(const QString &file)
{
    if (!file.isEmpty())
        QFile::remove(file);
}

// One call of the invoice print.
class TInvoicePrint {
public:
    TInvoicePrint(QWidget *owner, const QString &key) : m_owner(owner), m_key(key), m_engine(m_document.Report()) {}
    ~TInvoicePrint()
    {
        removeFile(m_xml);
        KLInvoiceRemoveTemporaryAttachments(m_attachments);
    }

    bool Run(bool preview, bool edit, bool saveToDMS, const QString &templatename, bool email,
             const QStringList *parameters, const QString &templatepath, bool pdfExport, bool timestampList,
             bool directPrint, bool datev, bool zugferd, bool hasDiscount, bool hasDownpaymentPrice);

private:
    bool finishZugferd(const QString &file, QString *error);
    bool outputDatev(TKLDocumentOutput &output);
    bool outputDirectPrint();

    QWidget *m_owner;
    QString m_key;
    bool m_keySet = false;
    int m_outputType = 0;
    TKLReportDesignDocument m_document;
    TKLReportEngine m_engine;
    TKLPdfExport m_pdf;
    TInvoiceRow m_row;
    QString m_title, m_fileName, m_emails, m_clientNr, m_projectNr;
    // ZUGFeRD
    bool m_zugferd = false;
    QString m_xml;
    TKLZugferdLevel m_level = TKLZugferdLevel::XRechnung;
    QList<TKLInvoiceAttachment> m_attachments;
};

bool TInvoicePrint::Run(bool preview, bool edit, bool saveToDMS, const QString &templatename, bool email,
                        const QStringList *parameters, const QString &templatepath, bool pdfExport,
                        bool timestampList, bool directPrint, bool datev, bool zugferd, bool hasDiscount,
                        bool hasDownpaymentPrice)
{
    const bool hasKey = !m_key.isEmpty();
    m_keySet = hasKey && IsGUIDSet(m_key);
    const TSysConfiguration *sys = KLSysConfiguration();

    // the QR-IBAN guard before anything is prepared
    if (hasKey) {
        m_outputType = KLGetInvoiceOutputType(m_key);
        if (KLInvoiceQRIBANMissing(m_outputType, edit, KLGetCompanyQRIBAN())) {
            showError(m_owner, QString::fromUtf16(KLInvoiceQRIBANMissingText),
                      QString::fromUtf16(KLInvoiceQRIBANMissingCaption));
            return false;
        }
        m_row = readInvoice(m_key);
    }
    WaitCursorScope busy;

    // the template, or the layout built in code
    const TKLInvoiceTemplateChoice choice = KLInvoiceChooseTemplate(
        templatename, m_row.templatename, sys ? sys->invoice_template : QString(), templatepath);
    QString templateFile;
    switch (choice.kind) {
    case TKLInvoiceTemplateChoice::NotFound:
        showError(m_owner, KLInvoiceTemplateNotFoundText(choice.file),
                  QString::fromUtf16(KLInvoiceTemplateNotFoundCaption));
        return false;
    case TKLInvoiceTemplateChoice::BuiltIn:
        LoadReportEngineLanguage();
        BuildInvoiceReport(m_engine, hasDiscount, hasDownpaymentPrice);
        break;
    case TKLInvoiceTemplateChoice::File: {
        LoadReportEngineLanguage();
        templateFile = choice.file;
        if (edit)
            ReportCheckTemplateWriteAccess(m_owner, templateFile);
        QString error;
        if (!m_document.Load(templateFile, &error)) {
            showError(m_owner, error, QString::fromUtf16(KLInvoiceTemplateNotFoundCaption));
            return false;
        }
        UpgradeInvoiceTemplate(m_owner, m_engine, templateFile);
        break;
    }
    }
    TKLReport &report = m_document.Report();
    report.printIfEmpty = true;

    // the report variables
    TKLInvoiceReportValues values;
    if (hasKey) {
        values.invoiceKey = m_key;
        values.currencyLcid = KLGetInvoiceCurrencyLcid(m_key);
        values.contactAddress = GetContactAddress(m_row.contactNr, QStringLiteral("\r\n"), false, true);
    }
    values.addressLine = sys ? sys->template_Addressline : QString();
    values.addressBlock = sys ? sys->template_AddressBlock : QString();
    KLInvoiceSetReportVariables(report, parameters ? *parameters : QStringList(), values);

    // quantities, labels, columns and the payment code
    KLInvoiceApplyQuantityRules(report);
    if (m_keySet)
        KLInvoiceApplySurchargeLabels(report, m_row.discountPercentage);
    if (!edit) {
        KLInvoiceRemoveHiddenColumns(report);
        if (choice.kind == TKLInvoiceTemplateChoice::BuiltIn)
            KLPackInvoiceItemColumns(report);
    }
    if (m_keySet && !edit) {
        const bool printable = m_outputType == 1   ? ReportAddSwissQRBill(report, m_key)
                               : m_outputType == 2 ? ReportAddGiroCode(report, m_key)
                                                   : true;
        if (!printable)
            return false;
    }
    if (timestampList && m_keySet && !edit)
        AddInvoiceTimeEntryPage(m_engine, m_key);
    if (!edit) {
        QString error;
        if (!m_engine.Prepare(&error)) {
            showError(m_owner, error, QString::fromUtf16(KLInvoiceTemplateNotFoundCaption));
            return false;
        }
    }

    // who and what the output names
    if (m_keySet) {
        m_clientNr = KLInvoiceGetClient_Nr(m_key);
        m_projectNr = KLInvoiceGetProject_Nr(m_key);
        m_emails = GetContactEmails(m_row.contactNr);
    }
    m_title = KLInvoiceReportTitle(m_row.invoiceNumber, m_keySet);
    m_fileName = KLInvoicePdfFileName(m_keySet ? m_row.invoiceNumber : QString());
    if (const TKLReportModule *module = KLReportModule())
        m_pdf = module->pdfExport;
    ConfigurePDFExport(m_pdf);

    // the e-invoice and the documents it carries, before any output
    if (zugferd && !edit) {
        m_xml = exportXml(nullptr, m_key);
        if (m_xml.isEmpty())
            return false;
        QFile xml(m_xml);
        m_level = xml.open(QIODevice::ReadOnly) ? KLDetectZugferdLevel(xml.readAll()) : TKLZugferdLevel::XRechnung;
        QString error;
        if (!KLInvoiceCollectAttachments(m_key, m_attachments, &error)) {
            showError(m_owner, error, QStringLiteral("ZUGFeRD"));
            return false;
        }
        m_zugferd = true;
        m_pdf.pdfA = true;
    }

    TKLDocumentOutputTexts texts;
    texts.title = m_title;
    texts.fileName = m_fileName;
    texts.section = QString::fromUtf16(KLInvoiceSettingsSection);
    texts.pdfCaption = KLInvoicePdfExportCaption(m_outputType);
    texts.emails = m_emails;
    texts.contactNr = m_row.contactNr;
    texts.clientNr = m_clientNr;
    texts.projectNr = m_projectNr;
    texts.filingQuestion = KLInvoiceFilingQuestion(m_title);
    texts.filingCaption = QString::fromUtf16(KLInvoiceFilingCaption);
    texts.filingKey = QString::fromUtf16(KLInvoiceFilingKey);
    texts.documentFolder = QString::fromUtf16(KLInvoiceDocumentFolder);
    TKLDocumentOutput output(m_owner, m_engine, m_pdf, texts);
    if (m_zugferd)
        output.SetFinisher([this](const QString &file, QString *error) { return finishZugferd(file, error); });

    bool result = true;
    switch (KLInvoiceOutputOf(edit, email, datev, directPrint, preview, pdfExport)) {
    case TKLInvoiceOutput::Designer: result = output.Designer(m_document); break;
    case TKLInvoiceOutput::Email: result = output.Email(); break;
    case TKLInvoiceOutput::Datev: result = outputDatev(output); break;
    case TKLInvoiceOutput::DirectPrint: result = outputDirectPrint(); break;
    case TKLInvoiceOutput::Preview: result = output.Preview(); break;
    case TKLInvoiceOutput::PdfFile: result = output.PdfFile(); break;
    case TKLInvoiceOutput::PrintDialog: result = output.PrintDialog(); break;
    }

    if (result && !edit && m_keySet)
        KLInvoiceSetPrinted(m_key, Now());
    if (result && !edit && saveToDMS && sys && sys->ModuleActiveDMS && m_keySet)
        result = output.File(result);
    StorePDFExportOptions(m_pdf);
    return result;
}

// Makes the PDF just written a ZUGFeRD invoice with its XML and documents.
bool TInvoicePrint::finishZugferd(const QString &file, QString *error)
{
    QList<TKLZugferdAttachment> files;
    for (const TKLInvoiceAttachment &a : m_attachments)
        files << TKLZugferdAttachment{a.file, a.title, QString(), QStringLiteral("Alternative"), a.mimeType};
    return KLMakeZugferdPdf(file, m_xml, m_level, files, error);
}

bool TInvoicePrint::outputDatev(TKLDocumentOutput &output)
{
    const QString pdf = output.ExportTemporaryPdf();
    if (pdf.isEmpty())
        return false;
    // the XML of a ZUGFeRD print is deleted with the call; this one at once
    const QString xml = exportXml(m_owner, m_key);
    const QString files = xml.isEmpty() ? pdf : pdf + u';' + xml;
    const TSysConfiguration *sys = KLSysConfiguration();
    const bool sent = ShowEmailReportFor(nullptr, files, sys ? sys->company_datev_email : QString(),
                                         KLInvoiceBaseFileName(m_row.invoiceNumber), QString(), false, QString(),
                                         QString::fromUtf16(KLInvoiceDatevSettingsSection));
    QFile::remove(pdf);
    removeFile(xml);
    return sent;
}

bool TInvoicePrint::outputDirectPrint()
{
    QPrinter printer;
    if (const TKLInvoicePrinterSetup setup = KLInvoiceDirectPrinterHook().get())
        setup(printer);
    QString error;
    if (!KLReportPrint(printer, m_engine.Prepared(), 0, 0, &error)) {
        showError(m_owner, error, QStringLiteral("Drucken"));
        return false;
    }
    return true;
}

} // namespace

bool PrintInvoiceReport(QWidget *owner, const QString &invoice_nr, const TKLInvoicePrintOptions &options)
{
    const TKLInvoicePrintOptions o = options;
    return PrintInvoiceReportEx(owner, invoice_nr, o.preview, o.Edit, o.SaveToDMS, o.templatename, o.SendByEmail,
                                o.slParameters, o.templatepath, o.PDFExport, o.PrintTimestampList, o.DirectPrint,
                                o.SendToDATEV, o.IsZugferd, o.HasDiscount, o.HasDownpaymentPrice);
}

bool PrintInvoiceReportEx(QWidget *owner, const QString &invoice_nr, bool preview, bool Edit, bool SaveToDMS,
                          const QString &templatename, bool SendByEmail, const QStringList *slParameters,
                          const QString &templatepath, bool PDFExport, bool PrintTimestampList, bool DirectPrint,
                          bool SendToDATEV, bool IsZugferd, bool HasDiscount, bool HasDownpaymentPrice)
{
    const QString key = invoice_nr.trimmed();
    if (!key.isEmpty() && !KLIsGuidKeyText(key)) {
        WriteLog(QStringLiteral("PrintInvoiceReport: kein gültiger Schlüssel"));
        return false;
    }
    TInvoicePrint print(owner, key);
    return print.Run(preview, Edit, SaveToDMS, templatename, SendByEmail, slParameters, templatepath, PDFExport,
                     PrintTimestampList, DirectPrint, SendToDATEV, IsZugferd, HasDiscount, HasDownpaymentPrice);
}

THookSlot<TKLInvoicePrinterSetup> &KLInvoiceDirectPrinterHook()
{
    static THookSlot<TKLInvoicePrinterSetup> slot;
    return slot;
}

void KLInstallInvoicePrint()
{
    KLPrintOrExportInvoiceHook().set([](void *owner, const QString &invoice_nr, const TKLInvoicePrintOptions &options) {
        return PrintInvoiceReport(static_cast<QWidget *>(owner), invoice_nr, options);
    });
}

} // namespace kl
