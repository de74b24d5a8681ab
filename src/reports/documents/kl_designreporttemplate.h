#pragma once
// The way into the template designer from the report options, the print
// dialog's header and the document prints: the right, the template looked up
// in the report folder (default "KLBASE.klr"), the write check with the copy
// offer, loading, one prepare, and the modal designer.

#include <QString>

namespace kl::report {

// Opens the template in the modal designer; true when it was opened. False
// without the right (the user is told), for a missing file (silently) and
// for a file that cannot be loaded (the user is told why, naming the file).
bool DesignReportTemplate(void *owner, const QString &templateName);

// Makes DesignReportTemplate the designer that EditReportTemplate and the
// print dialog reach. Called once at start-up.
void KLInstallReportDesigner();

} // namespace kl::report
