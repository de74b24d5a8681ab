#pragma once
// What the invoice list's commands write and ask, without widgets: deleting
// invoices with everything that hangs on them, the questions before a delete
// and before a batch, printing, mailing and exporting one invoice by its
// output type, and the batch runs over the selected invoices.
//
// Every command checks its right when it runs and every key passes the GUID
// test before it reaches a statement. Questions go through the notifier
// before a transaction opens; database errors are shown after it has ended.

#include "invoicelisttypes.h"
#include "kl_hook.h"
#include "printoptions.h"
#include "treerecords_clients.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

class TKLADConnection;

// Remembered answers of the batch questions and of the time-entry list question.
inline constexpr char16_t kKLAskInvoicesEmail[] = u"{EAE05F18-1841-40F5-A223-B67919E36B5E}";
inline constexpr char16_t kKLAskInvoicesDatev[] = u"{232D19EC-69A9-45D3-AF1B-12D1A44C2254}";
inline constexpr char16_t kKLAskInvoicesPrint[] = u"{352DD465-19F8-41EA-89F1-812FD28097BD}";
inline constexpr char16_t kKLAskInvoiceTimestampList[] = u"{62AB1A78-6573-45FB-B499-6DA0B28D8FE1}";

// ---- deleting

// The question before deleting the selected invoices: for one its number,
// " - " and its name (the template wording and title for a template), for
// several the count.
struct TKLInvoiceQuestion {
    QString text;
    QString caption;
};
TKLInvoiceQuestion KLInvoiceDeleteQuestion(const QList<TInvoiceRec> &selected);

// Cancels the invoice in one transaction: the invoice row (storniert, the
// user who did it), its live items, the time entries its items booked (those
// in state 2 go back to 0, every one loses the item key), its own follow-up
// reminders, its live payment reminders and their follow-ups. Any failure
// rolls everything back and shows the database error; nothing is left half
// deleted. Needs the right "Rechnung löschen". True when it was committed.
bool KLInvoiceDeleteInDB(const QString &invoice_nr, TKLADConnection *adc = nullptr);

// Deletes the selected invoices in selection order, each on its own, after
// the question (with ask) was answered yes; every deleted one is announced
// (klitInvoice, klicsDelete). The keys that were deleted.
QStringList KLInvoiceDeleteSelected(void *owner, const QList<TInvoiceRec> &selected, bool ask);

// ---- printing, mailing and exporting one invoice

// How one invoice goes out.
struct TKLInvoiceOutputRequest {
    bool directPrint = false;
    bool xml = false;       // the XRechnung file, for an invoice of that output type
    bool datev = false;     // by e-mail to the DATEV upload address
    bool pdf = false;
    bool email = false;
    bool preview = false;
};

// The print columns of an invoice that names none: for the preview (with
// "memTotalPriceCol_Visible") and for every other output (with
// "memTotalSingleCol_Visible" at the end).
QStringList KLInvoicePreviewPrintColumns();
QStringList KLInvoiceOutputPrintColumns();

// The invoice print routine (print, preview, mail, PDF, ZUGFeRD, DATEV): the
// printing side installs it. Without one the wish is logged and false.
using TKLPrintOrExportInvoice =
    std::function<bool(void *owner, const QString &invoice_nr, const TKLInvoicePrintOptions &options)>;
THookSlot<TKLPrintOrExportInvoice> &KLPrintOrExportInvoiceHook();

// The print options of the print route for the invoice (the print columns
// are handed in, the record refers to them; a discount or down-payment
// column that the invoice's own print columns switch on brings the built-in
// layout's columns of it).
TKLInvoicePrintOptions KLInvoicePrintOptionsFor(const TInvoiceRec &invoice, const TKLInvoiceOutputRequest &request,
                                                QStringList *printColumns, bool printTimestampList);

// One invoice out: an XRechnung invoice with xml (neither pdf nor preview)
// is written as its XML file and mailed, sent to DATEV or opened; every
// other case goes to the print routine, asking first (but for a preview)
// whether the list of its time entries is printed too. With DATEV and success the upload time is set.
// Needs "Preise sichtbar" and "Rechnungen anzeigen" or "Rechnung drucken".
bool KLPrintOrExportInvoice(void *owner, const TInvoiceRec &invoice, const TKLInvoiceOutputRequest &request);

// Its steps, which the invoice dialog uses too:
// "Preise sichtbar" and "Rechnungen anzeigen" or "Rechnung drucken" are held;
bool KLInvoiceMayOutput();
// the XRechnung file is written instead of a report (an XRechnung invoice,
// xml, neither pdf nor preview);
bool KLInvoiceTakesXRechnungFile(TKLInvoiceOutputType outputType, const TKLInvoiceOutputRequest &request);
// the XRechnung file written (a file prompt only without email and datev),
// then mailed by the export (email), sent to the DATEV address and deleted
// once sent (datev, setting the upload time), or opened; true when a file
// was written (with datev: when it was sent);
bool KLInvoiceXRechnungFileOut(void *owner, const QString &invoice_nr, const TKLInvoiceOutputRequest &request);
// the print routine with the options; with SendToDATEV and success the
// upload time is set.
bool KLInvoiceReportOut(void *owner, const QString &invoice_nr, const TKLInvoicePrintOptions &options);

// Opens a written file with the shell; the desktop installs it (tests record it).
using TKLInvoiceFileOpener = std::function<void(const QString &fileName)>;
THookSlot<TKLInvoiceFileOpener> &KLInvoiceFileOpenerHook();

// ---- the batches over the selected invoices

// The question before a batch of n invoices (asked only for more than one).
enum class TKLInvoiceBatch { Print, Email, Datev };
TKLInvoiceQuestion KLInvoiceBatchQuestion(TKLInvoiceBatch batch, int count);

// Prints the selected invoices (directly when more than one), mails them
// (XRechnung invoices as their XML file) or sends them to DATEV (setting the
// upload time of each one sent). With more than one invoice the batch asks
// once first. Print and e-mail: true when every invoice went out; DATEV: the
// result of the last one.
bool KLInvoiceRunBatch(void *owner, TKLInvoiceBatch batch, const QList<TInvoiceRec> &selected);

} // namespace kl
