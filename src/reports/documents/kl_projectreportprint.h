#pragma once
// Printing a user's own report template against the selection of the
// projects tree. A template announces the filters it understands by
// declaring report variables of their names (user_nr, client_nr,
// parent_project_nr, project_nr, year, month, week, date_start, ...); only
// declared ones are filled, except projectstatus, which is always there. Its
// variable MustFill lists the filters that must not be empty.
//
// Key, number and date-text variables are report expressions ('...');
// date_start and date_end are texts of the form "{d yyyy-mm-dd}". A
// template's query reaches them as bound parameters (a parameter names the
// variable), never as text spliced into its SQL; a "{d ...}" text binds as
// that day. Keys pass the GUID test: a key that is no GUID counts as none.
//
// Everything but the output runs without windows: finding the file, loading
// it with the style file, the variables and the MustFill check.

#include "kl_datetime.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace kl::report {
class TKLReport;
}

namespace kl {

// What PrintProjectReport returns.
enum TKLProjectReportResult : int {
    prrPrinted = 0,            // printed, or the print dialog confirmed
    prrCancelled = 1,          // the print dialog was cancelled
    prrTemplateMissing = 2,
    prrClientMissing = 3,
    prrMainProjectMissing = 4,
    prrProjectMissing = 5,
    prrUserMissing = 6,
};

// The selection a template is printed for.
struct TKLProjectReportCall {
    QString templateFile;          // path or name of the template
    bool showPrintDialog = true;   // false: straight to the current printer
    QString user_nr;
    QString client_nr;
    QString parent_project_nr;
    QString project_nr;
    TDateTime referenceDate = 1.0;   // start of the range; exactly 1.0: today
    TDateTime endDate = 0;           // end of the range; 0 or below: none
    int donestate = 0;
    int projectstatus = 0;
};

// The template file: the given path; else the report folder with the file's
// name; else the program's copy of that name. Empty when none exists;
// *lookedUp then holds the report folder's path that was tried.
QString KLProjectReportTemplateFile(const QString &templateFile, QString *lookedUp = nullptr);

// The style file of the report folder: "Styles/klbase.kls", else
// "klbase.kls". Empty when neither exists.
QString KLProjectReportStyleFile();

// The filter names the template's MustFill lists (its value without the
// enclosing single quotes, split at ";", blanks trimmed); empty when the
// template declares none.
QStringList KLProjectReportMustFill(const report::TKLReport &report);

// The key as the template sees it: a GUID key as it is, anything else
// (empty, the none key, no GUID at all) the empty GUID.
QString KLProjectReportKey(const QString &key);

// Fills the variables of the loaded template for the call (reference date
// 1.0 already made today by the caller or not: it is made today here). A
// declared key that is empty while MustFill names it stops: the user is told
// ("Pflichteingabe") and its code (3 to 6) comes back; otherwise prrPrinted.
int KLProjectReportSetVariables(report::TKLReport &report, const TKLProjectReportCall &call);

// Finds and loads the template, its style file and variables. prrPrinted
// when the report is ready to print; prrTemplateMissing after telling the
// user; the MustFill codes as above. A template that does not load is told
// with the loader's error and gives prrTemplateMissing too. *file names the
// loaded template.
int KLProjectReportLoad(report::TKLReport &report, const TKLProjectReportCall &call, QString *file = nullptr);

// The title and file name the print dialog gets: the report's own name, else
// the template's file name without its extension.
QString KLProjectReportTitle(const report::TKLReport &report, const QString &templateFile);

// Loads and prints the template for the call: through the print and output
// dialog, or, without it, straight on the current printer.
int PrintProjectReport(QWidget *owner, const TKLProjectReportCall &call);
int PrintProjectReport(QWidget *owner, const QString &templateFile, bool showPrintDialog, const QString &user_nr,
                       const QString &client_nr, const QString &parent_project_nr, const QString &project_nr,
                       TDateTime referenceDate, TDateTime endDate, int donestate, int projectstatus);

// Makes PrintProjectReport the printer of KLProjectReportPrintHook. Called
// once at start-up.
void KLInstallProjectReportPrint();

} // namespace kl
