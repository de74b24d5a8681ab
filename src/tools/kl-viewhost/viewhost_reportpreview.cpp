// The report preview of kl-viewhost: reports built through the model,
// prepared by the engine and shown in the preview, whose page setup prepares
// them anew.
#include "viewhost_reportpreview.h"

#include "kl_reportpreview.h"
#include "kl_samplemodels.h"

#include <QTextStream>
#include <QWidget>

namespace kl::viewhost {

TViewhostView ReportPreviewOf(const TViewhostContext &context, const std::shared_ptr<TPreviewedReport> &held)
{
    QString error;
    std::unique_ptr<report::TfrmReportPreview> form = report::KLCreateReportPreview(nullptr, held->engine, &error);
    if (!form) {
        QTextStream(stderr) << QStringLiteral("kl-viewhost: the report cannot be prepared: ") << error << '\n';
        return {};
    }
    form->prepareForLayout = [held, prepare = std::move(form->prepareForLayout)](
                                 const QPageLayout &layout, report::TKLPreparedReport &prepared) {
        return prepare(layout, prepared);
    };
    if (context.size.isValid())
        form->resize(context.size);
    TViewhostView view;
    // --print-pdf: the pages as the preview's export writes them, in the type
    // of the file's extension (PDF, RTF, ODT, xlsx, HTML or text)
    view.printPdf = [shown = form.get()](const QString &file, QString *error) {
        return report::KLReportExportFile(shown->report(), file, report::TKLPdfExport(), error);
    };
    view.window = std::move(form);
    return view;
}

TViewhostView CreateReportPreviewView(const TViewhostContext &context)
{
    auto held = std::make_shared<TPreviewedReport>();
    report::fixtures::KLSampleListModel(held->model);
    held->engine.BindDataSet(report::fixtures::KLSampleListRows(50));
    return ReportPreviewOf(context, held);
}

TViewhostView CreateReportPreviewRichTextView(const TViewhostContext &context)
{
    auto held = std::make_shared<TPreviewedReport>();
    report::fixtures::KLSampleRichTextModel(held->model,
                                            QStringLiteral("Rechnung 2024-0815 Müller GmbH 1.230,00 EUR"));
    return ReportPreviewOf(context, held);
}

} // namespace kl::viewhost
