#pragma once
// What the invoice dialog does when it prints or exports its invoice, shows
// the time entries it covers, starts a payment reminder or watches the
// clipboard, without widgets: the flags each item-list command asks for,
// the options the print routine gets, the route (report or XRechnung file),
// the print date afterwards, the QR-invoice currency check, the clipboard
// rule and which attachments show as pictures.

#include "invoicecommands.h"
#include "printoptions.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kl {

// The flags of one print or export.
struct TKLInvoicePrintFlags {
    bool preview = false;
    bool SendByEmail = false;
    bool PDFExport = false;
    bool SendToDatev = false;
    bool XRechnung = false;
    bool operator==(const TKLInvoicePrintFlags &) const = default;
};

// What the dialog adds to an item-list command.
enum class TKLInvoiceItemCommandAction : quint8 {
    None,               // nothing of the dialog's
    ShowTimes,          // the included time entries, read-only, no range
    ShowOpenTimes,      // the open time entries of the selected billing-period line
    Print,              // PrintInvoice with the flags
    ExportXRechnung     // the XRechnung file with a file prompt, no e-mail
};
struct TKLInvoiceItemCommandOutput {
    TKLInvoiceItemCommandAction action = TKLInvoiceItemCommandAction::None;
    TKLInvoicePrintFlags flags;
    bool operator==(const TKLInvoiceItemCommandOutput &) const = default;
};
// The dialog's part of an executed item-list command (only the low 7 bits of
// the number count): 16 included times, 17 open times, 28 print, 29 preview,
// 30 e-mail, 31 PDF, 32 XRechnung file, 33 DATEV, 34 ZUGFeRD. E-mail and
// DATEV go as XRechnung when the output type combo shows XRechnung.
TKLInvoiceItemCommandOutput KLInvoiceItemCommandOutput(int command, bool comboShowsXRechnung);

// The questions before an action on a modified invoice.
QString KLInvoiceAskSaveBeforePreview();
QString KLInvoiceAskSaveBeforeTimes();
QString KLInvoiceAskSaveBeforeReminder();

// What the dialog knows for the print routine.
struct TKLInvoiceDialogPrintState {
    TKLInvoiceOutputType outputType = kliotPrint;   // the stored output type
    QString templatename;                          // the print-template combo's text
    QStringList columnParams;                      // the item list's column parameters
    bool printTimestampList = false;               // the item list's option
    bool hasDiscount = false;
    bool hasDownpaymentPrice = false;
};

// The options record of a print: preview and the flags as given, not edited,
// filed in the document store, the template and parameters of the dialog,
// no template path, ZUGFeRD for a ZUGFeRD invoice, not printed directly.
// The record refers to `params`, which must outlive it.
TKLInvoicePrintOptions KLInvoiceDialogPrintOptions(const TKLInvoiceDialogPrintState &state,
                                                   const TKLInvoicePrintFlags &flags, QStringList *params);

// The request of the list's output routes for the flags.
TKLInvoiceOutputRequest KLInvoiceOutputRequestOf(const TKLInvoicePrintFlags &flags);

// The print or export itself: the XRechnung file for an XRechnung invoice
// with XRechnung (neither PDF nor preview), else the print routine with the
// options; the DATEV upload time is set when it went to DATEV. Needs the
// output rights and a GUID key; true on success.
bool KLInvoiceDialogOutput(void *owner, const QString &invoice_nr, const TKLInvoiceDialogPrintState &state,
                           const TKLInvoicePrintFlags &flags);

// The print date after the output: on success without preview it becomes
// today and the invoice is saved silently; with preview it becomes today
// only when it was empty, and nothing is saved; a failure changes nothing.
struct TKLInvoicePrintDateStep {
    TDateTime printDate = 0;
    bool save = false;
    bool operator==(const TKLInvoicePrintDateStep &) const = default;
};
TKLInvoicePrintDateStep KLInvoicePrintDateAfterOutput(bool outcome, bool preview, TDateTime printDate,
                                                      TDateTime today);

// A QR invoice needs a currency whose text holds "EURO", "EUR" or "CHF".
bool KLQRInvoiceCurrencyAllowed(const QString &currencyText);
inline constexpr char16_t KLQRInvoiceCurrencyMessage[] = u"QR-Rechnung nur möglich wenn Währung in EURO oder CHF!";

// The clipboard as the dialog watches it: a text read (none: it could not be
// read, which counts as no change) that differs from the last one seen
// becomes the last one; it is offered for pasting when it holds valid
// invoice items.
class TKLInvoiceClipboardWatch {
public:
    // True when the text is new and holds valid invoice items.
    bool Changed(const std::optional<QString> &text);
    QString OldClipboard() const { return m_old; }

private:
    QString m_old;
};

// Pictures (PNG, JPG, BMP, JPEG, GIF, TIF, TIFF, EMF, WMF; the extension in
// any case) show in the picture view, every other file in the preview panel.
bool KLInvoiceAttachmentIsPicture(const QString &fileName);

} // namespace kl
