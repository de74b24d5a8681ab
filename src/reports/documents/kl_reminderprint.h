#pragma once
// Printing a payment reminder from its template (no built-in layout), filled
// with the reminder and its invoice, to the designer, the preview, an e-mail,
// a PDF file or the print dialog, with the PDF filed in the document store.
// The payment-reminder dialog reaches it through its print hook
// (KLInstallReminderPrint).

#include "kl_reportmodel.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace kl {

// One reminder out. templatename empty: the reminder's own template, else
// the setting invoicereminder_template, else "KL_REMINDER". False without a
// message when the template file exists nowhere. A key that is no GUID counts
// as empty: nothing is read. The result otherwise as PrintQuoteReport's.
bool PrintInvoiceReminderReport(QWidget *owner, const QString &invoicereminder_nr, bool preview, bool pdfExport,
                                const QString &templatepath, const QStringList *parameters, bool sendByEmail,
                                const QString &templatename, bool saveToDMS, bool design);

// The shipped reminder template "KL_REMINDER": letterhead, title, the
// invoice's data and the open amount.
void KLBuildShippedReminderTemplate(report::TKLReport &report);

// Makes it the print of the payment-reminder dialog. The desktop host and
// kl-viewhost call it once.
void KLInstallReminderPrint();

} // namespace kl
