// The program's PDF export defaults, the user's four PDF options and the
// report module of the desktop.
#include "kl_reporttools.h"

#include "configuration.h"

#include <memory>

namespace kl::report {

// Overwrites all but the file name, the title and showDialog, so a caller's own choices have to be
// set after this call.
void ConfigurePDFExport(TKLPdfExport &pdf)
{
    pdf.pictureQuality = 95;
    pdf.author = QStringLiteral("Vantrel");
    pdf.subject.clear();
    pdf.creator = QStringLiteral(" ");
    // QPdfWriter writes PDF/A-1b as its only PDF/A.
    pdf.pdfA = true;
    const TConfiguration *settings = KLConfiguration();
    // Without a settings object the four flags turn false, including the two that TKLPdfExport
    // starts as true.
    pdf.openAfterExport = settings && settings->OutputShowPDF;
    pdf.embeddedFonts = settings && settings->OutputPDFEmbeddedFonts;
    pdf.compressed = settings && settings->OutputPDFCompressed;
    pdf.printOptimized = settings && settings->OutputPDFOptimized;
}

// Takes back only the four flags ConfigurePDFExport reads; the other fields of pdf are not stored.
void StorePDFExportOptions(const TKLPdfExport &pdf)
{
    TConfiguration *settings = KLConfiguration();
    if (!settings)
        return;
    settings->OutputShowPDF = pdf.openAfterExport;
    settings->OutputPDFEmbeddedFonts = pdf.embeddedFonts;
    settings->OutputPDFCompressed = pdf.compressed;
    settings->OutputPDFOptimized = pdf.printOptimized;
}

namespace {

// The one owner of the module, built empty on first use.
std::unique_ptr<TKLReportModule> &moduleInstance()
{
    static std::unique_ptr<TKLReportModule> module;
    return module;
}

} // namespace

// Null before KLCreateReportModule and after KLFreeReportModule; the caller doesn't own the
// pointer.
TKLReportModule *KLReportModule()
{
    return moduleInstance().get();
}

void KLCreateReportModule()
{
    // A second call keeps the present module, so pointers already handed out stay valid.
    if (!moduleInstance())
        moduleInstance() = std::make_unique<TKLReportModule>();
}

void KLFreeReportModule()
{
    moduleInstance().reset();
}

} // namespace kl::report
