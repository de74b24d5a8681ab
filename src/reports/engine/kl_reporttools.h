#pragma once
// Small tools around reports: texts of named memos, the language file of the
// report engine, the PDF export defaults and the process's report module.

#include "kl_reportmodel.h"
#include "kl_reportoutput.h"

#include <QString>

namespace kl::report {

// Sets the text of the object of that name; false when there is none.
bool ReportSetMemoText(TKLReport &report, const QString &objectName, const QString &text);
// True when the object of that name exists and its text contains the text
// (both compared in upper case).
bool ReportMemoTextContains(const TKLReport &report, const QString &objectName, const QString &text);
// The language file the report engine would load for the program language
// ("frgerman.frc", "frspanish.frc", "frfrench.frc", else "frenglish.frc").
// Our engine has its texts built in: nothing is loaded.
QString LoadReportEngineLanguage();

// The program's defaults of a PDF export, with the four user options from
// the settings (`OutputShowPDF`, `OutputPDFEmbeddedFonts`,
// `OutputPDFCompressed`, `OutputPDFOptimized`).
void ConfigurePDFExport(TKLPdfExport &pdf);
// Copies those four options back into the user's settings.
void StorePDFExportOptions(const TKLPdfExport &pdf);

// The report module of the desktop: its PDF export object, shared by the
// print entry points. Created by the desktop host and kl-viewhost.
class TKLReportModule {
public:
    TKLPdfExport pdfExport;
};
// The module in force; null before KLCreateReportModule.
TKLReportModule *KLReportModule();
void KLCreateReportModule();
void KLFreeReportModule();

} // namespace kl::report
