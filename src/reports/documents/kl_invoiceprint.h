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
#include <memory>

class QPrinter;
class QWidget;

namespace kl {

namespace report {
class TKLReportEngine;
}

// One invoice print in its two halves: Prepare fills and prepares the
// report (and, for a ZUGFeRD print, makes the e-invoice XML and reads the
// linked documents), Output produces the output the options ask for, marks
// the invoice printed and offers filing. Views that only show the invoice
// prepare it and take its engine. Temporary files go with the object.
class TKLDocumentOutput;

class TKLInvoicePrint {
public:
    TKLInvoicePrint(QWidget *owner, const QString &invoice_nr);
    ~TKLInvoicePrint();
    TKLInvoicePrint(const TKLInvoicePrint &) = delete;
    TKLInvoicePrint &operator=(const TKLInvoicePrint &) = delete;

    // False when the print stops before any output (the user has been told
    // why, but for a key that is no GUID).
    bool Prepare(const TKLInvoicePrintOptions &options);
    // The output's result as PrintInvoiceReportEx gives it.
    bool Output();
    report::TKLReportEngine &Engine();
    // Writes the prepared invoice as its PDF export would (a ZUGFeRD PDF
    // when prepared so) into the file, without prompt and without marking it.
    bool WritePdf(const QString &file);

private:
    TKLDocumentOutput output();
    bool exportPdf(const QString &target);
    QString exportTemporaryPdf();
    bool outputEmail();
    bool outputDatev();
    bool outputDirectPrint();
    bool outputPreview();
    bool outputPdfFile();
    bool outputDesigner();
    bool file(bool result);

    QWidget *m_owner;
    QString m_key;
    struct TState;
    std::unique_ptr<TState> d;
};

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
TTestHookSlot<TKLInvoicePrinterSetup> &KLInvoiceDirectPrinterHook();

// Makes PrintInvoiceReport the print of the invoice list and the invoice
// dialog. The desktop host and kl-viewhost call it once.
void KLInstallInvoicePrint();

} // namespace kl
