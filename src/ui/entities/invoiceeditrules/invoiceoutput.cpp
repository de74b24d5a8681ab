/*
 * Maps an item-list command to an action with print flags and carries those flags to one of two
 * outputs. KLInvoiceDialogOutput first checks that output is allowed, then turns the flags into a
 * request and sends it either to the XRechnung file or, with the options of
 * KLInvoiceDialogPrintOptions, to the report. The print-date rule works on the outcome of such an
 * output and only returns what to set and whether to save. The only state kept between calls is
 * the last text in the clipboard watch.
 */
#include "invoiceoutput.h"

#include "invoiceitemadd.h"

#include <QFileInfo>

namespace kl {

TKLInvoiceItemCommandOutput KLInvoiceItemCommandOutput(int command, bool comboShowsXRechnung)
{
    using A = TKLInvoiceItemCommandAction;
    // The mask drops every bit from 128 up, so 156 (128 + 28) prints just as 28 does. A number
    // without a case ends in the empty result, whose action is None.
    switch (command & 0x7F) {
    case 16: return {A::ShowTimes, {}};
    case 17: return {A::ShowOpenTimes, {}};
    case 28: return {A::Print, {}};
    case 29: return {A::Print, {.preview = true}};
    case 30: return {A::Print, {.SendByEmail = true, .XRechnung = comboShowsXRechnung}};
    case 31: return {A::Print, {.PDFExport = true}};
    case 32: return {A::ExportXRechnung, {}};
    case 33: return {A::Print, {.SendToDatev = true, .XRechnung = comboShowsXRechnung}};
    case 34: return {A::Print, {.PDFExport = true, .XRechnung = true}};
    default: break;
    }
    return {};
}

namespace {
QString askSave(const QString &what)
{
    return QStringLiteral("Um %1, müssen Sie erst die vorgenommenen Änderungen übernehmen.\r\n\r\n"
                          "Wollen Sie die Rechnung nun speichern?")
        .arg(what);
}
} // namespace

QString KLInvoiceAskSaveBeforePreview() { return askSave(QStringLiteral("die Rechnungsvorschau ansehen zu können")); }
QString KLInvoiceAskSaveBeforeTimes() { return askSave(QStringLiteral("die enthaltenen Zeitstempel ansehen zu können")); }
QString KLInvoiceAskSaveBeforeReminder()
{
    return askSave(QStringLiteral("eine Zahlungserinnerung versenden zu können"));
}

TKLInvoiceOutputRequest KLInvoiceOutputRequestOf(const TKLInvoicePrintFlags &flags)
{
    TKLInvoiceOutputRequest r;
    r.xml = flags.XRechnung;
    r.datev = flags.SendToDatev;
    r.pdf = flags.PDFExport;
    r.email = flags.SendByEmail;
    r.preview = flags.preview;
    return r;
}

TKLInvoicePrintOptions KLInvoiceDialogPrintOptions(const TKLInvoiceDialogPrintState &state,
                                                   const TKLInvoicePrintFlags &flags, QStringList *params)
{
    // the list's options of one invoice, with the dialog's template, output
    // type and parameters, never printed directly
    TInvoiceRec invoice;
    invoice.templatename = state.templatename;
    invoice.invoiceoutputtype = state.outputType;
    TKLInvoicePrintOptions o =
        KLInvoicePrintOptionsFor(invoice, KLInvoiceOutputRequestOf(flags), params, state.printTimestampList);
    // The record passed above is given only a template and an output type, so the two price flags
    // are put into the finished options here.
    o.HasDiscount = state.hasDiscount;
    o.HasDownpaymentPrice = state.hasDownpaymentPrice;
    return o;
}

bool KLInvoiceDialogOutput(void *owner, const QString &invoice_nr, const TKLInvoiceDialogPrintState &state,
                           const TKLInvoicePrintFlags &flags)
{
    if (!KLInvoiceMayOutput())
        return false;
    const TKLInvoiceOutputRequest request = KLInvoiceOutputRequestOf(flags);
    // The route is chosen before any options are built, because the file route needs neither
    // template nor parameters.
    if (KLInvoiceTakesXRechnungFile(state.outputType, request))
        return KLInvoiceXRechnungFileOut(owner, invoice_nr, request);
    // The options keep referring to this list, so it is a named local that lives until the report
    // call has returned; the state itself is const and stays unchanged.
    QStringList params = state.columnParams;
    return KLInvoiceReportOut(owner, invoice_nr, KLInvoiceDialogPrintOptions(state, flags, &params));
}

TKLInvoicePrintDateStep KLInvoicePrintDateAfterOutput(bool outcome, bool preview, TDateTime printDate,
                                                      TDateTime today)
{
    if (!outcome)
        return {printDate, false};
    // A print date of 0 means none yet: a preview turns 0 into today but leaves 45000 at 45000.
    if (preview)
        return {printDate == 0 ? today : printDate, false};
    return {today, true};
}

bool KLQRInvoiceCurrencyAllowed(const QString &currencyText)
{
    for (const char *name : {"EURO", "EUR", "CHF"})
        if (currencyText.contains(QLatin1String(name)))
            return true;
    return false;
}

bool TKLInvoiceClipboardWatch::Changed(const std::optional<QString> &text)
{
    if (!text || *text == m_old)
        return false;
    // The text is remembered before it is checked, so a text without valid items is examined once
    // and not again on each call while it stays in the clipboard.
    m_old = *text;
    return HasValidClipboardInvoiceItem(m_old);
}

bool KLInvoiceAttachmentIsPicture(const QString &fileName)
{
    static const QStringList pictures{QStringLiteral("PNG"),  QStringLiteral("JPG"),  QStringLiteral("BMP"),
                                      QStringLiteral("JPEG"), QStringLiteral("GIF"),  QStringLiteral("TIF"),
                                      QStringLiteral("TIFF"), QStringLiteral("EMF"),  QStringLiteral("WMF")};
    // Only the part after the last dot counts: "scan.2.jpg" gives "JPG". A name without a dot
    // gives an empty suffix, which is not in the list.
    return pictures.contains(QFileInfo(fileName).suffix().toUpper());
}

} // namespace kl
