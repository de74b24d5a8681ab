#pragma once
// Printing a quote and its order confirmation: the template (or, for the
// quote, the built-in layout) filled with the quote, then one output — the
// designer, the preview, an e-mail with the PDF, a PDF file or the print
// dialog — and, after an e-mail or the print dialog, the PDF filed in the
// document store. The quote dialog and the quote list reach it through their
// print hooks (KLInstallQuotePrint).

#include "kl_reportmodel.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace kl {

// One quote out. templatepath empty: the report folder; templatename empty:
// the quote's own template, else the setting quote_template. "einfach" and
// "simple" print with the built-in layout; a name whose file exists nowhere
// gives the message "Report nicht gefunden." and false. A key that is no
// GUID counts as empty: nothing is read. True after the designer, the preview,
// a sent e-mail or an accepted print dialog (with filing: true exactly when
// the store returned a document key); false after a PDF file.
bool PrintQuoteReport(QWidget *owner, const QString &quote_nr, bool preview, bool pdfExport,
                      const QString &templatepath, const QStringList *parameters, bool sendByEmail,
                      const QString &templatename, bool saveToDMS, bool design);

// The order confirmation of the quote: the report options first (cancel:
// false), then its template (templatename empty: the quote's own, else the
// setting orderconfirmation_template; no built-in layout: a missing template
// gives its message and false), the texts of the order confirmation, and the
// outputs as for the quote.
bool PrintOrderConfirmationReport(QWidget *owner, const QString &quote_nr, bool preview, bool pdfExport,
                                  const QString &templatepath, const QStringList *parameters, bool sendByEmail,
                                  const QString &templatename, bool saveToDMS, bool design);

// The shipped order-confirmation template "KL_QUOTE": title, date, address,
// the texts before and after, the items and the totals with their labels.
void KLBuildShippedOrderConfirmationTemplate(report::TKLReport &report);

// Makes the two prints those of the quote dialog and the quote list. The
// desktop host and kl-viewhost call it once.
void KLInstallQuotePrint();

} // namespace kl
