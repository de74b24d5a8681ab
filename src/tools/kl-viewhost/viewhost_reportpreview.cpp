// The report preview of kl-viewhost.
#include "viewhost_reportpreview.h"

#include "kl_reportpreview.h"
#include "kl_reporttools.h"
#include "kl_samplereports.h"

#include <QWidget>

namespace kl::viewhost {

namespace {

TViewhostView previewOf(const TViewhostContext &context, report::TKLPreparedReport prepared)
{
    // The desktop host creates the report module; so does this host.
    report::KLCreateReportModule();
    report::ConfigurePDFExport(report::KLReportModule()->pdfExport);
    auto form = std::make_unique<report::TfrmReportPreview>(nullptr, std::move(prepared));
    if (context.size.isValid())
        form->resize(context.size);
    TViewhostView view;
    view.window = std::move(form);
    return view;
}

} // namespace

TViewhostView CreateReportPreviewView(const TViewhostContext &context)
{
    return previewOf(context, report::fixtures::KLSampleListReport(50));
}

TViewhostView CreateReportPreviewRichTextView(const TViewhostContext &context)
{
    return previewOf(context, report::fixtures::KLSampleRichTextReport(
                                  QStringLiteral("Rechnung 2024-0815 Müller GmbH 1.230,00 EUR")));
}

} // namespace kl::viewhost
