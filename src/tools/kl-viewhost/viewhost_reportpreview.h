#pragma once
// The report preview as kl-viewhost shows it, on reports built through the
// model and prepared by the engine: a list of 50 rows over three pages, and a
// page with rich text, a QR code and a picture.

#include "kl_reportengine.h"
#include "viewhost_registry.h"

#include <memory>

namespace kl::viewhost {

// A report and its engine, kept as long as the preview that shows them.
struct TPreviewedReport {
    report::TKLReport model;
    report::TKLReportEngine engine{model};
};
// The preview of a report built into `held` (nothing when it does not prepare).
TViewhostView ReportPreviewOf(const TViewhostContext &context, const std::shared_ptr<TPreviewedReport> &held);

// The preview of the 50-row list, on page 1.
TViewhostView CreateReportPreviewView(const TViewhostContext &context);
// The preview of the page with rich text and the QR code.
TViewhostView CreateReportPreviewRichTextView(const TViewhostContext &context);

} // namespace kl::viewhost
