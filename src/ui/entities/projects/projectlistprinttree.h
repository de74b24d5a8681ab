#pragma once
// The printed project list of a project tree: the options dialog (settings
// name "Projects"), the rows of the tree's statement narrowed to its
// selection or the key, their totals, the report of the visible columns and
// the print and output dialog, or, in the tree's e-mail mode, the list as a
// PDF file in the e-mail report dialog. The tree with actions prints
// through this; a host or test may answer the dialogs in their place.

#include "kl_reportengine.h"
#include "printoptions.h"
#include "reportoptions.h"

#include <QString>

#include <functional>

class QWidget;

namespace kl {

class TqvKLTreeProjects;

struct TKLProjectListPrintOpeners {
    // The options dialog (default ShowReportOptions).
    std::function<bool(QWidget *owner, const QString &reportname, TKLReportOptions &options)> options;
    // The print and output dialog (default ShowPrintDialog).
    std::function<bool(QWidget *owner, report::TKLReportEngine &engine, const TKLPrintOptions &options)> print;
    // The e-mail report dialog with the PDF file (default ShowEmailReport).
    std::function<bool(QWidget *owner, TKLPrintOptions &options)> email;
};

// Prints the list; the key, when set, narrows it to a project (with its
// subprojects) or a client. False when the options dialog is cancelled,
// nothing is to be printed (the toolkit's message), the report fails, or
// the dialog's answer is false. The preview flag is not used.
bool KLPrintProjectList(TqvKLTreeProjects &tree, const QString &key, bool preview,
                        const TKLProjectListPrintOpeners &openers = {});

} // namespace kl
