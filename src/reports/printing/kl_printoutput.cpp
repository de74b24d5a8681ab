// The output of the print dialog by mode: printer, preview, PDF or RTF file,
// e-mail attachment and FTP upload.
#include "kl_printrules.h"

#include "kl_emailreport.h"

#include "kl_reportengine.h"
#include "kl_reportpreview.h"
#include "kl_reporttools.h"
#include "modelsql.h"
#include "qvinternetftp.h"
#include "sysconfiguration.h"

#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace kl {

namespace {

using report::TKLReportEngine;

// A report without a name is named after the output file; the company that
// owns the installation signs the footer where the report has room for it.
void nameAndSignReport(report::TKLReport &rep, const QString &outputFile)
{
    if (rep.name.trimmed().isEmpty())
        rep.name = QFileInfo(outputFile).fileName();
    const TSysConfiguration *sys = KLSysConfiguration();
    const QString company = sys ? sys->company_name.trimmed() : QString();
    if (company.isEmpty())
        return;
    report::ReportSetMemoText(rep, QStringLiteral("FooterLeft"), company);
    report::ReportSetMemoText(rep, QStringLiteral("lbFooterRight"), company);
}

// Shows the engine's report in the modal preview; false with *error when it
// cannot be prepared.
bool showPreview(QWidget *owner, TKLReportEngine &engine, QString *error)
{
    std::unique_ptr<report::TfrmReportPreview> preview;
    {
        KLModelWaitCursor busy;
        preview = report::KLCreateReportPreview(owner, engine, error);
    }
    if (!preview)
        return false;
    preview->exec();
    return true;
}

bool printReport(QWidget *owner, TKLReportEngine &engine, const TKLPrintRequest &request, TKLPrintResult &result)
{
    QPrinter printer;
    if (!request.printer.isEmpty())
        printer.setPrinterName(request.printer);
    if (request.printerAction == paPrintDialog) {
        QPrintDialog dialog(&printer, owner);
        if (dialog.exec() != QDialog::Accepted)
            return false;   // the user cancelled: no error
    }
    return report::KLReportPrint(printer, engine.Prepared(), 0, 0, &result.error);
}

// Writes the prepared report as PDF or RTF into the request's file; true
// only when the file is there afterwards.
bool exportFile(const TKLReportEngine &engine, const TKLPrintRequest &request, TKLPrintResult &result)
{
    const QString file = request.outputFile;
    if (file.trimmed().isEmpty()) {
        result.error = QStringLiteral("Es wurde kein Dateiname angegeben.");
        return false;
    }
    // An old file of that name must not pass for the new one.
    if (QFileInfo::exists(file) && !QFile::remove(file)) {
        result.error = QStringLiteral("Die Datei \"%1\" kann nicht überschrieben werden.").arg(file);
        return false;
    }
    bool written = false;
    if (request.rtf) {
        written = report::KLReportExportRtf(engine.Prepared(), file, &result.error);
    } else {
        report::TKLPdfExport pdf;
        if (const report::TKLReportModule *module = report::KLReportModule())
            pdf = module->pdfExport;
        report::ConfigurePDFExport(pdf);
        pdf.fileName = file;
        pdf.title = QFileInfo(file).fileName();
        pdf.subject = request.subject.isEmpty() ? request.title : request.subject;
        pdf.embeddedFonts = request.embedFonts;
        pdf.compressed = request.compressed;
        pdf.printOptimized = request.optimized;
        pdf.openAfterExport = false;
        pdf.showDialog = false;
        written = report::KLReportExportPdf(engine.Prepared(), pdf, &result.error);
    }
    if (!written || !QFileInfo::exists(file)) {
        if (result.error.isEmpty())
            result.error = QStringLiteral("Die Datei \"%1\" wurde nicht erzeugt.").arg(file);
        return false;
    }
    result.writtenFile = file;
    result.error.clear();
    return true;
}

bool uploadFile(const TKLPrintRequest &request, TKLPrintResult &result)
{
    const TQVFtpSettings ftp = ReadFtpSettings();
    const QString folder = KLPrintFtpFolder(ftp.HostDir, request.ftpFolder);
    if (QVFtpUploadFile(request.outputFile, folder, ftp.Host, ftp.Username, ftp.Password))
        return true;
    result.error = QStringLiteral("Die Datei \"%1\" konnte nicht auf den FTP-Server \"%2\" geladen werden.")
                       .arg(QFileInfo(request.outputFile).fileName(), ftp.Host);
    return false;
}

} // namespace

TKLPrintResult KLRunPrintOutput(QWidget *owner, TKLReportEngine &engine, const TKLPrintRequest &request)
{
    TKLPrintResult result;
    nameAndSignReport(engine.Report(), request.outputFile);

    // Without the report module nothing but the preview can take the report.
    if (!report::KLReportModule()) {
        showPreview(owner, engine, &result.error);
        return result;
    }
    if (request.mode == pmPrinter && request.printerAction == paPreview) {
        result.ok = showPreview(owner, engine, &result.error);
        return result;
    }

    {
        KLModelWaitCursor busy;
        if (!engine.Prepare(&result.error))
            return result;
    }

    switch (request.mode) {
    case pmPrinter:
        result.ok = printReport(owner, engine, request, result);
        break;
    case pmFile:
        result.ok = exportFile(engine, request, result);
        if (result.ok && request.showFile)
            ShowPdfFile(result.writtenFile);
        break;
    case pmEmail:
        if (exportFile(engine, request, result)) {
            result.ok = KLSendPrintOutputByEmail(owner, request, result.writtenFile);
            QFile::remove(result.writtenFile);
        }
        break;
    case pmFtp:
        if (exportFile(engine, request, result)) {
            result.ok = uploadFile(request, result);
            QFile::remove(result.writtenFile);
        }
        break;
    default:
        result.error = QStringLiteral("Unbekannte Ausgabeart %1").arg(request.mode);
        break;
    }
    return result;
}

} // namespace kl
