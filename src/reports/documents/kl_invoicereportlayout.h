#pragma once
// The layout shared by the built-in invoice and quote reports: what differs
// between the two documents, and the one builder of both.

#include "kl_reportengine.h"

#include <QString>

namespace kl {

enum class TKLDocumentLayoutKind { Invoice, Quote };

// Builds the invoice or the quote layout into the engine's report (cleared
// first) and registers its handlers.
void KLBuildDocumentLayout(report::TKLReportEngine &engine, TKLDocumentLayoutKind kind, bool hasDiscount,
                           bool hasDownpaymentPrice);

} // namespace kl
