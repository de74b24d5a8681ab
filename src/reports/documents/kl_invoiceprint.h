#pragma once
// Printing one invoice: its template (or the built-in layout) filled, then
// one output — the designer, an e-mail with the PDF, the hand-over of PDF and
// e-invoice XML to the DATEV address, the default printer, the preview, a PDF
// file or the print dialog — optionally as a ZUGFeRD PDF with the e-invoice
// XML and the invoice's linked documents embedded. After a successful output
// the invoice is marked printed and its PDF may be filed in the document
// store. The invoice list and the invoice dialog reach it through their
// print hook (KLInstallInvoicePrint).

#include "kl_hook.h"
#include "printoptions.h"

#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QWidget;

namespace kl {

// The print with the options' members; the result is PrintInvoiceReportEx's.
bool PrintInvoiceReport(QWidget *owner, const QString &invoice_nr, const TKLInvoicePrintOptions &options);

// One invoice out. An empty key is allowed (the default template in design
// mode): nothing is read then. A key that is no GUID reads nothing and gives
// false. The parameter list stays the caller's. True after the designer, the
// preview and a direct print; else the output's result; with filing, true
// exactly when the store returned a document key. False when the QR-IBAN
// guard stops the call, a template the caller named exists nowhere, the
// e-invoice XML of a ZUGFeRD print cannot be made or one of its linked
// documents cannot be read, and when an export fails or its prompt is
// cancelled; nothing is marked printed then.
bool PrintInvoiceReportEx(QWidget *owner, const QString &invoice_nr, bool preview, bool Edit, bool SaveToDMS,
                          const QString &templatename, bool SendByEmail, const QStringList *slParameters,
                          const QString &templatepath, bool PDFExport, bool PrintTimestampList, bool DirectPrint,
                          bool SendToDATEV, bool IsZugferd, bool HasDiscount, bool HasDownpaymentPrice);

// The printer of a direct print is the default printer; a host (or a test)
// may set it up first, say to print into a file.
using TKLInvoicePrinterSetup = std::function<void(QPrinter &printer)>;
THookSlot<TKLInvoicePrinterSetup> &KLInvoiceDirectPrinterHook();

// Makes PrintInvoiceReport the print of the invoice list and the invoice
// dialog. The desktop host and kl-viewhost call it once.
void KLInstallInvoicePrint();

} // namespace kl
