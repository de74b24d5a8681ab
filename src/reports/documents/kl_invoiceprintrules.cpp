/*
 * Decides the texts, file names, template, output and attachments of one invoice print without
 * opening a window, so that these choices stand apart from the printing itself. The template
 * choice works on names and the file system, and the report functions pass the invoice's data set
 * names on to the shared document functions. Collecting attachments reads the linked documents
 * from the database and may write temporary files; whoever receives a successful list hands it to
 * KLInvoiceRemoveTemporaryAttachments once the output is done.
 */
#include "kl_invoiceprintrules.h"

#include "kl_documentoutput.h"

#include "cachereload.h"
#include "documentopen.h"
#include "guidkeys.h"
#include "guidtext.h"
#include "kl_printrules.h"
#include "kl_reporttools.h"
#include "kl_templatefolder.h"
#include "kladquery.h"
#include "klfuncs_text.h"
#include "reporttemplates.h"
#include "sysconfiguration.h"
#include "sysinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace kl {

using namespace report;

namespace {

// Used both to set the extension and to measure how much KLInvoiceBaseFileName cuts off, so the
// two cannot drift apart.
const QString kPdf = QStringLiteral(".pdf");

QString withTrailingSlash(QString folder)
{
    // An empty folder stays empty; a slash alone would turn it into the root directory.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The template folder of a call: the given one, else the report folder.
QString templateFolder(const QString &folder)
{
    return withTrailingSlash(folder.isEmpty() ? GetReportPath() : folder);
}

} // namespace

QString KLInvoiceReportTitle(const QString &invoiceNumber, bool keySet)
{
    return keySet ? QStringLiteral("Rechnung ") + invoiceNumber : QString();
}

QString KLInvoicePdfFileName(const QString &invoiceNumber)
{
    return KLPrintSetExtension(QStringLiteral("Rechnung_") + KLMakeValidFilename(invoiceNumber), kPdf);
}

QString KLInvoiceBaseFileName(const QString &invoiceNumber)
{
    // The cut relies on KLInvoicePdfFileName ending in the extension: "Rechnung_2024.001.pdf"
    // loses its last four characters and keeps the point in the number.
    QString name = KLInvoicePdfFileName(invoiceNumber);
    name.chop(kPdf.size());
    return name;
}

QString KLInvoicePdfExportCaption(int outputType)
{
    return outputType == 4 ? QStringLiteral("ZUGFeRD-Export") : QStringLiteral("PDF-Export");
}

bool KLInvoiceQRIBANMissing(int outputType, bool designMode, const QString &companyQRIBAN)
{
    // A QR-IBAN made of blanks alone counts as not entered.
    return !designMode && outputType == 1 && companyQRIBAN.trimmed().isEmpty();
}

QString KLInvoiceTemplateNotFoundText(const QString &path)
{
    return QStringLiteral("Report nicht gefunden.\r\n\r\n") + path;
}

QString KLInvoiceTemplateSaveQuestion(const QString &fileName)
{
    return QStringLiteral("Der Report\r\n\r\n\"%1\"\r\n\r\nwurde geändert.\r\n\r\nWollen Sie die Änderungen speichern?")
        .arg(fileName);
}

QString KLInvoiceFilingQuestion(const QString &reportTitle)
{
    return QStringLiteral("Wollen Sie die Rechnung als PDF-Dokument\r\n\r\n\"%1\"\r\n\r\nin der Dokumentenverwaltung "
                          "ablegen?")
        .arg(reportTitle);
}

TKLInvoiceTemplateChoice KLInvoiceChooseTemplate(const QString &callerName, const QString &invoiceTemplate,
                                                 const QString &defaultTemplate, const QString &folder)
{
    const QString dir = templateFolder(folder);
    QString name = callerName.trimmed();
    if (name.isEmpty()) {
        // This branch never ends in NotFound: a template the user did not name for this call falls
        // back quietly to the built-in layout, since an empty result has the kind BuiltIn.
        name = invoiceTemplate.trimmed().isEmpty() ? defaultTemplate.trimmed() : invoiceTemplate.trimmed();
        // the invoice's own template must lie in the template folder itself
        const QString own = dir + QFileInfo(KLReportTemplateFileName(name)).fileName();
        if (name.isEmpty() || !QFileInfo::exists(own))
            return {};
    }
    if (KLIsSimpleTemplateName(name))
        return {};
    const QString file = ReportFindTemplate(name, QString(), dir);
    // The message path is built from the bare file name, so directories inside the caller's name
    // do not show up in it.
    if (file.isEmpty())
        return {TKLInvoiceTemplateChoice::NotFound, dir + QFileInfo(KLReportTemplateFileName(name)).fileName()};
    return {TKLInvoiceTemplateChoice::File, file};
}

QString KLInvoiceSampleAddress()
{
    return KLDocumentSampleAddress();
}

void KLInvoiceSetReportVariables(TKLReport &report, const QStringList &parameters,
                                 const TKLInvoiceReportValues &values)
{
    // The values are passed by position: key, currency, contact address, address line, address
    // block. Swapping two of the texts would still compile and print them in each other's place.
    KLDocumentSetReportVariables(report, parameters, QStringLiteral("invoice_nr"),
                                 {values.invoiceKey, values.currencyLcid, values.contactAddress, values.addressLine,
                                  values.addressBlock});
}

bool KLInvoiceApplyQuantityRules(TKLReport &report)
{
    // The name must match the item data set of the built-in layout, which TLayout::items() puts
    // together as "sql" + "Invoice" + "Items".
    return KLDocumentApplyQuantityRules(report, QStringLiteral("sqlInvoiceItems"));
}

void KLInvoiceApplySurchargeLabels(TKLReport &report, double discountPercentage)
{
    KLDocumentApplySurchargeLabels(report, QStringLiteral("sqlInvoice"), discountPercentage);
}

const QStringList &KLInvoiceOptionalColumns()
{
    static const QStringList columns{
        QStringLiteral("ItemDate"),   QStringLiteral("ItemPos"),        QStringLiteral("CatalogNumber"),
        QStringLiteral("Discount"),   QStringLiteral("DiscountPrice"),  QStringLiteral("Quantity"),
        QStringLiteral("Price"),      QStringLiteral("PriceSum"),       QStringLiteral("VATPercentage"),
        QStringLiteral("VATPrice")};
    return columns;
}

void KLInvoiceRemoveHiddenColumns(TKLReport &report)
{
    KLDocumentRemoveHiddenColumns(report, KLInvoiceOptionalColumns());
}

TKLInvoiceOutput KLInvoiceOutputOf(bool edit, bool email, bool datev, bool directPrint, bool preview,
                                   bool pdfExport)
{
    // Several flags may be set at once and the order of the tests settles it: e-mail together with
    // PDF export gives Email.
    if (edit)
        return TKLInvoiceOutput::Designer;
    if (email)
        return TKLInvoiceOutput::Email;
    if (datev)
        return TKLInvoiceOutput::Datev;
    if (directPrint)
        return TKLInvoiceOutput::DirectPrint;
    if (preview)
        return TKLInvoiceOutput::Preview;
    if (pdfExport)
        return TKLInvoiceOutput::PdfFile;
    return TKLInvoiceOutput::PrintDialog;
}

bool KLInvoiceCollectAttachments(const QString &invoiceKey, QList<TKLInvoiceAttachment> &attachments,
                                 QString *error)
{
    attachments.clear();
    if (!KLIsGuidKeyText(invoiceKey))
        return true;
    auto q = KLDBOpenSQLParams(
        QStringLiteral("select d.filename, d.title, dl.object_nr, d.document_nr, d.type from documents d, "
                       "documentlinks dl where dl.object_nr = :k and d.storniert is null and dl.storniert is null "
                       "and d.document_nr = dl.document_nr"),
        {{QStringLiteral("k"), invoiceKey}});
    const QString temp = GetTempDir();
    const QMimeDatabase mimes;
    for (; q && !q->Eof(); q->Next()) {
        TKLInvoiceAttachment a;
        const QString stored = q->FieldByName(QStringLiteral("filename")).AsString();
        a.documentNr = q->FieldByName(QStringLiteral("document_nr")).AsString();
        a.title = q->FieldByName(QStringLiteral("title")).AsString().trimmed();
        const int type = q->FieldByName(QStringLiteral("type")).AsInteger();
        if (a.title.isEmpty())
            a.title = QFileInfo(stored).fileName();
        const bool content = type == dtDatabase || type == dtDatabaseReadOnly || type == dtDatabaseTemplate;
        // Without a temporary folder, stored content gets no file; the empty path then takes the
        // failure branch below.
        if (content && !temp.isEmpty()) {
            // one file per document: two stored documents may share a name
            QString id = a.documentNr;
            id.remove(u'{').remove(u'}');
            a.file = SaveDocumentToFile(a.documentNr, temp + id + u'_' + QFileInfo(stored).fileName(), false,
                                        nullptr);
            // Set only for a file written here, because the flag permits deletion; a linked
            // document is the user's own file.
            a.temporary = !a.file.isEmpty();
        } else if (!content) {
            a.file = stored;
        }
        // Opening the file now reports an unreadable document before any output starts, and the
        // open handle then serves the type detection.
        QFile probe(a.file);
        if (a.file.isEmpty() || !probe.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("Das Dokument \"%1\" kann nicht gelesen werden:\r\n\r\n%2")
                             .arg(a.title, QDir::toNativeSeparators(a.file.isEmpty() ? stored : a.file));
            // The current attachment is not in the list yet, so its temporary file has to be
            // deleted separately.
            KLInvoiceRemoveTemporaryAttachments(attachments);
            if (a.temporary)
                QFile::remove(a.file);
            attachments.clear();
            return false;
        }
        // The stored name is used rather than the path on disk, and the file's bytes are looked at
        // as well.
        a.mimeType = mimes.mimeTypeForFileNameAndData(stored, &probe).name();
        attachments << a;
    }
    return true;
}

void KLInvoiceRemoveTemporaryAttachments(const QList<TKLInvoiceAttachment> &attachments)
{
    for (const TKLInvoiceAttachment &a : attachments)
        if (a.temporary)
            QFile::remove(a.file);
}

} // namespace kl
