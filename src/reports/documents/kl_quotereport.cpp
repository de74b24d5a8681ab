/*
 * Builds the simple quote by calling the shared document layout with its quote kind; the flag is
 * ignored.
 */
#include "kl_quotereport.h"

#include "kl_invoicereportlayout.h"

namespace kl {

void BuildQuoteReport(report::TKLReportEngine &engine, bool)
{
    KLBuildDocumentLayout(engine, TKLDocumentLayoutKind::Quote, true, false);
}

} // namespace kl
