#pragma once
// Printing a payment reminder from its template (no built-in layout), filled
// with the reminder and its invoice, to the designer, the preview, an e-mail,
// a PDF file or the print dialog, with the PDF filed in the document store.
// The payment-reminder dialog reaches it through its print hook
// (KLInstallReminderPrint).

#include "kl_documentoutput.h"
#include "kl_reportmodel.h"

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace kl {

// One reminder out. templatename empty: the reminder's own template, else
// the setting invoicereminder_template, else "KL_REMINDER". False without a
// message when the template file exists nowhere; false with a message when
// the invoice's contact and client have no postal address. A key that is no
// GUID counts as empty: nothing is read. The result otherwise as
// PrintQuoteReport's.
bool PrintInvoiceReminderReport(QWidget *owner, const QString &invoicereminder_nr, bool preview, bool pdfExport,
                                const QString &templatepath, const QStringList *parameters, bool sendByEmail,
                                const QString &templatename, bool saveToDMS, bool design);

// The reminder filled and prepared as PrintInvoiceReminderReport prints it
// (in design mode loaded, not prepared); null when there is no template, it
// does not prepare, or the letter has no recipient (the message said so).
// Besides the variables every document has, the letter gets its figures as
// texts in the invoice's currency: reminder_invoicetotal,
// reminder_paymentreceived, reminder_paymentleft (the reminder dialog's
// "Offener Betrag"), reminder_fee and reminder_amountdue (what is left with
// the fee); reminder_date_due (the reminder's own due date), reminder_date
// (its print date, else today).
std::unique_ptr<TKLPreparedDocument> PrepareInvoiceReminderReport(QWidget *owner, const QString &invoicereminder_nr,
                                                                  const QString &templatepath,
                                                                  const QStringList &parameters,
                                                                  const QString &templatename, bool design = false);

// The shipped reminder template "KL_REMINDER": the letterhead with sender
// line and recipient, title, salutation, the invoice's figures with the
// payments received, the fee and the open amount, the reminder's due date
// and the bank.
void KLBuildShippedReminderTemplate(report::TKLReport &report);

// Makes it the print of the payment-reminder dialog. The desktop host and
// kl-viewhost call it once.
void KLInstallReminderPrint();

} // namespace kl
