#pragma once
// Business-term translation of reports: the texts of report pages in the
// words the installation uses for clients, projects, tasks and the rest.

#include "kl_reportmodel.h"

namespace kl {

// Translates every page; nothing without a report, while the translation is
// inactive or for a report whose Tag is 1.
void KLTranslateReportBusinessTerms(report::TKLReport *report);
// Translates the memo texts of one page outside its master-data bands (the
// visible ones, last to first, whose Tag is not 1); nothing for the data
// page, while the translation is inactive or for a page whose Tag is 1.
void KLTranslateReportPageBusinessTerms(const report::TKLReport &report, report::TKLPage &page);

} // namespace kl
