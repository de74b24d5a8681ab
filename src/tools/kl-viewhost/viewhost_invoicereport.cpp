/*
 * Builds preview windows for invoices, quotes and the letters that go with them, each with a
 * callback that writes the document to a file. The letters and the invoice are first prepared by
 * their print code and then shown through preparedPreview; the plain quote layout is built here
 * and goes through previewOn. The preview works on an engine owned by another object, so that
 * object is held by shared_ptr in the callbacks for as long as they may need it. A document that
 * cannot be prepared gives a message on stderr and an empty view, so callers must check the view's
 * window.
 */
#include "viewhost_invoicereport.h"

#include "guidkeys.h"
#include "kl_invoiceprint.h"
#include "kl_invoicereport.h"
#include "lookups.h"
#include "kl_paymentcodesection.h"
#include "kl_quoteprint.h"
#include "kl_quotereport.h"
#include "kl_reminderprint.h"
#include "kl_reportoutput.h"
#include "kl_reportpreview.h"
#include "kl_reporttools.h"
#include "kladquery.h"
#include "quotecommands.h"
#include "viewhost_reportpreview.h"

#include <QStringList>
#include <QTextStream>

namespace kl::viewhost {

namespace {

// The recipient's address of the document: name, address lines, postcode and town.
QString contactAddress(const QString &table, const QString &keyColumn, const QString &key)
{
    // The left joins keep the document's row when its client or contact is missing. Table and
    // column names cannot be bound as parameters and go into the text by arg, so pass only fixed
    // names there; the key itself is bound.
    auto q = KLDBOpenSQLParams(QStringLiteral("select c.clientname, k.clientnameaddress, k.address1, k.address2, k.zip, "
                                              "k.city from %1 d left join clients c on c.client_nr = d.client_nr "
                                              "left join contacts k on k.contact_nr = d.contact_nr where d.%2 = :k")
                                   .arg(table, keyColumn),
                               {{QStringLiteral("k"), key}}, false);
    if (!q || q->IsEmpty())
        return QString();
    const auto text = [&q](int i) { return q->Fields(i).AsString().trimmed(); };
    // The contact's own name wins over the client's. With the contact name empty, client "Muster
    // AG", address1 "Hauptstr. 1", zip "8000" and city "Zürich" the result is three lines: Muster
    // AG, Hauptstr. 1, 8000 Zürich. Empty parts leave no blank line.
    QStringList lines{text(1).isEmpty() ? text(0) : text(1), text(2), text(3),
                      QString(text(4) + u' ' + text(5)).trimmed()};
    lines.removeAll(QString());
    return lines.join(u'\n');
}

TViewhostView previewOn(const TViewhostContext &context, const std::shared_ptr<TPreviewedReport> &held)
{
    TViewhostView view = ReportPreviewOf(context, held);
    // Points into view.window, which keeps ownership. When the window is empty or of another type,
    // the view goes back unchanged.
    auto *form = dynamic_cast<report::TfrmReportPreview *>(view.window.get());
    if (!form)
        return view;
    // The preview opens on page 1, so --page 3 takes two clicks, and 0 or 1 takes none.
    for (int page = 1; page < context.page; ++page)
        form->btnNextClick();
    // the prepared pages as the preview's export writes them, in the type of
    // the file's extension (PDF, RTF, ODT, xlsx, HTML or text)
    view.printPdf = [form](const QString &file, QString *error) {
        // The callback holds a plain pointer to the form, so it may only be called while the
        // view's window exists.
        return report::KLReportExportFile(form->report(), file, report::TKLPdfExport(), error);
    };
    return view;
}

// The preview of a report its print prepared, kept alive by `held` as long
// as the preview; the page of --page is shown.
TViewhostView preparedPreview(const TViewhostContext &context, report::TKLReportEngine &engine,
                              std::shared_ptr<void> held)
{
    QString error;
    std::unique_ptr<report::TfrmReportPreview> form = report::KLCreateReportPreview(nullptr, engine, &error);
    if (!form) {
        QTextStream(stderr) << QStringLiteral("kl-viewhost: the report cannot be prepared: ") << error << '\n';
        return {};
    }
    // The form's own callback is moved into a wrapper that also captures held. The engine's owner
    // thus lives as long as the form can prepare pages again, for example for another page layout.
    form->prepareForLayout = [held, prepare = std::move(form->prepareForLayout)](
                                 const QPageLayout &layout, report::TKLPreparedReport &pages) {
        return prepare(layout, pages);
    };
    if (context.size.isValid())
        form->resize(context.size);
    for (int page = 1; page < context.page; ++page)
        form->btnNextClick();
    TViewhostView view;
    view.window = std::move(form);
    return view;
}

// A letter prepared by its print, in the preview; --print-pdf writes it as
// its PDF export does.
TViewhostView letterView(const TViewhostContext &context, std::shared_ptr<TKLPreparedDocument> prepared)
{
    if (!prepared) {
        QTextStream(stderr) << QStringLiteral("kl-viewhost: the letter is not printed (see the message above)\n");
        return {};
    }
    TViewhostView view = preparedPreview(context, prepared->engine, prepared);
    // Only a view with a window gets the callback. It captures prepared itself, so engine and
    // texts stay valid for the export even if the preview is already gone.
    if (view.window)
        view.printPdf = [prepared](const QString &file, QString *) {
            report::TKLPdfExport pdf;
            report::ConfigurePDFExport(pdf);
            TKLDocumentOutput output(nullptr, prepared->engine, pdf, prepared->texts);
            return output.ExportPdf(file);
        };
    return view;
}

// Text that is not a GUID key becomes an empty key, so the print code receives either a
// well-formed key or none. Whether such a document exists is not checked here.
QString usableKey(const TViewhostContext &context)
{
    return KLIsGuidKeyText(context.key) ? context.key : QString();
}

} // namespace

TViewhostView CreateQuoteLetterView(const TViewhostContext &context)
{
    // Quote and order confirmation take the same path with the same default columns; only the
    // document kind differs.
    return letterView(context, PrepareQuoteReport(nullptr, TKLQuoteDocument::Quote, usableKey(context),
                                                  KLQuoteDefaultPrintColumns(), QString()));
}

TViewhostView CreateOrderConfirmationLetterView(const TViewhostContext &context)
{
    return letterView(context, PrepareQuoteReport(nullptr, TKLQuoteDocument::OrderConfirmation, usableKey(context),
                                                  KLQuoteDefaultPrintColumns(), QString()));
}

TViewhostView CreateReminderLetterView(const TViewhostContext &context)
{
    return letterView(context, PrepareInvoiceReminderReport(nullptr, usableKey(context), QString(), {}, QString()));
}

TViewhostView CreateInvoiceReportView(const TViewhostContext &context)
{
    // prepared as the print prepares it; a ZUGFeRD invoice's PDF carries its e-invoice
    const QString key = KLIsGuidKeyText(context.key) ? context.key : QString();
    // Shared because both the preview and the PDF callback need the print object, and either may
    // be the last to let go of it.
    auto print = std::make_shared<TKLInvoicePrint>(nullptr, key);
    TKLInvoicePrintOptions options;
    // The empty key is tested first, so the output type is looked up only for a well-formed key.
    options.IsZugferd = !key.isEmpty() && KLGetInvoiceOutputType(key) == kliotZugferd;
    // Has to succeed before the engine is passed to the preview, which shows what was prepared
    // here.
    if (!print->Prepare(options)) {
        QTextStream(stderr) << QStringLiteral("kl-viewhost: the invoice is not printed (see the message above)\n");
        return {};
    }
    TViewhostView view = preparedPreview(context, print->Engine(), print);
    if (view.window)
        view.printPdf = [print](const QString &file, QString *) { return print->WritePdf(file); };
    return view;
}

TViewhostView CreateQuoteReportView(const TViewhostContext &context)
{
    auto held = std::make_shared<TPreviewedReport>();
    BuildQuoteReport(held->engine);
    // The variables are set before previewOn creates the preview. Without a well-formed key they
    // stay unset, and the layout is still passed on to the preview.
    if (KLIsGuidKeyText(context.key)) {
        held->model.SetVariable(QStringLiteral("quote_nr"), context.key);
        held->model.SetVariable(QStringLiteral("ContactAddress"),
                                contactAddress(QStringLiteral("quotes"), QStringLiteral("quote_nr"), context.key));
    }
    return previewOn(context, held);
}

} // namespace kl::viewhost
