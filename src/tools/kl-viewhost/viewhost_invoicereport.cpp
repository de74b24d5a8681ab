#include "viewhost_invoicereport.h"

#include "guidkeys.h"
#include "kl_invoicereport.h"
#include "kl_paymentcodesection.h"
#include "kl_quotereport.h"
#include "kl_reportoutput.h"
#include "kl_reportpreview.h"
#include "kladquery.h"
#include "viewhost_reportpreview.h"

#include <QStringList>
#include <QTextStream>

namespace kl::viewhost {

namespace {

// The recipient's address of the document: name, address lines, postcode and town.
QString contactAddress(const QString &table, const QString &keyColumn, const QString &key)
{
    auto q = KLDBOpenSQLParams(QStringLiteral("select c.clientname, k.clientnameaddress, k.address1, k.address2, k.zip, "
                                              "k.city from %1 d left join clients c on c.client_nr = d.client_nr "
                                              "left join contacts k on k.contact_nr = d.contact_nr where d.%2 = :k")
                                   .arg(table, keyColumn),
                               {{QStringLiteral("k"), key}}, false);
    if (!q || q->IsEmpty())
        return QString();
    const auto text = [&q](int i) { return q->Fields(i).AsString().trimmed(); };
    QStringList lines{text(1).isEmpty() ? text(0) : text(1), text(2), text(3),
                      QString(text(4) + u' ' + text(5)).trimmed()};
    lines.removeAll(QString());
    return lines.join(u'\n');
}

TViewhostView previewOn(const TViewhostContext &context, const std::shared_ptr<TPreviewedReport> &held)
{
    TViewhostView view = ReportPreviewOf(context, held);
    auto *form = dynamic_cast<report::TfrmReportPreview *>(view.window.get());
    if (!form)
        return view;
    for (int page = 1; page < context.page; ++page)
        form->btnNextClick();
    view.printPdf = [form](const QString &file, QString *error) {
        report::TKLPdfExport pdf;
        pdf.fileName = file;
        return report::KLReportExportPdf(form->report(), pdf, error);
    };
    return view;
}

} // namespace

TViewhostView CreateInvoiceReportView(const TViewhostContext &context)
{
    auto held = std::make_shared<TPreviewedReport>();
    BuildInvoiceReport(held->engine, false, false);
    if (!KLIsGuidKeyText(context.key))
        return previewOn(context, held);
    held->model.SetVariable(QStringLiteral("invoice_nr"), context.key);
    held->model.SetVariable(QStringLiteral("ContactAddress"),
                            contactAddress(QStringLiteral("invoices"), QStringLiteral("invoice_nr"), context.key));
    auto q = KLDBOpenSQLParams(QStringLiteral("select invoiceoutputtype from invoices where invoice_nr = :k"),
                               {{QStringLiteral("k"), context.key}}, false);
    const int outputType = q && !q->IsEmpty() ? q->Fields(0).AsInteger() : 0;
    const bool printable = outputType == 1   ? ReportAddSwissQRBill(held->model, context.key)
                           : outputType == 2 ? ReportAddGiroCode(held->model, context.key)
                                             : true;
    if (!printable) {
        QTextStream(stderr) << QStringLiteral("kl-viewhost: the invoice is not printed (see the message above)\n");
        return {};
    }
    return previewOn(context, held);
}

TViewhostView CreateQuoteReportView(const TViewhostContext &context)
{
    auto held = std::make_shared<TPreviewedReport>();
    BuildQuoteReport(held->engine);
    if (KLIsGuidKeyText(context.key)) {
        held->model.SetVariable(QStringLiteral("quote_nr"), context.key);
        held->model.SetVariable(QStringLiteral("ContactAddress"),
                                contactAddress(QStringLiteral("quotes"), QStringLiteral("quote_nr"), context.key));
    }
    return previewOn(context, held);
}

} // namespace kl::viewhost
