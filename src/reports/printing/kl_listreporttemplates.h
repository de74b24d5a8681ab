#pragma once
// The list templates the program brings along in its "Reports" folder:
// "KLBASE.klr" (grey) and "KLBASE_DESIGN_1.klr" (blue-grey). Both hold the
// styles colheader, coldata, alternaterowcolor, reportheader and reportsum,
// the variable "CompleteFrames", the title band "klreport" with the logo
// "imgLogo" and the page footer with date, pages and the right footer text.

#include "kl_reportmodel.h"

#include <QString>

namespace kl {

// The file name of design 0 ("KLBASE.klr") or n ("KLBASE_DESIGN_n.klr").
QString KLShippedListTemplateName(int design);
// Builds the template of the design (0 or 1) into the report.
void KLBuildShippedListTemplate(report::TKLReport &report, int design);

} // namespace kl
