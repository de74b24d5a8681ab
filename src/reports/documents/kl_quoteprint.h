#pragma once
// Printing a quote and its order confirmation: the template (or, for the
// quote, the built-in layout) filled with the quote, then one output — the
// designer, the preview, an e-mail with the PDF, a PDF file or the print
// dialog — and, after an e-mail or the print dialog, the PDF filed in the
// document store. The quote dialog and the quote list reach it through their
// print hooks (KLInstallQuotePrint).

#include "kl_documentoutput.h"
#include "kl_quoteprintrules.h"
#include "kl_reportmodel.h"

#include <QString>
#include <QStringList>

#include <memory>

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
// false), then its template (templatename empty: the setting
// orderconfirmation_template, as the quote's own template is the quote's;
// no built-in layout: an empty or simple choice is the shipped
// "KL_ORDERCONFIRMATION", a missing template gives its message and false),
// the texts of the order confirmation, and the outputs as for the quote.
bool PrintOrderConfirmationReport(QWidget *owner, const QString &quote_nr, bool preview, bool pdfExport,
                                  const QString &templatepath, const QStringList *parameters, bool sendByEmail,
                                  const QString &templatename, bool saveToDMS, bool design);

// The quote or its order confirmation filled and prepared as the print
// prepares it, the order confirmation without asking for its report options
// (its template: templatename, else the setting); null when there is no
// template, it does not prepare, or the document has no recipient (the
// message said so). Besides the variables every document has, the quote's
// sums as the quote dialog reckons them, as texts in its currency:
// quote_sum (net of the items), quote_discount (what the discount takes off,
// a surcharge adds), quote_sumwithdiscount, quote_vat and quote_grosstotal
// (what the client pays), and quote_hasdiscount.
std::unique_ptr<TKLPreparedDocument> PrepareQuoteReport(QWidget *owner, TKLQuoteDocument document,
                                                        const QString &quote_nr, const QStringList &parameters,
                                                        const QString &templatename);

// The shipped quote template "KL_QUOTE" and order-confirmation template
// "KL_ORDERCONFIRMATION": letterhead, the quote's date, number and client
// number, the title ("Angebot A-012"; "Auftragsbestätigung" with "zu Angebot
// A-012 vom ..."), salutation and opening text, the items (ordinary items
// numbered, with quantity and unit, unit price, discount and amount in the
// currency; headings and subtotals as such), the sums down to the gross
// total, the closing text and the delivery time.
void KLBuildShippedQuoteTemplate(report::TKLReport &report);
void KLBuildShippedOrderConfirmationTemplate(report::TKLReport &report);

// Makes the two prints those of the quote dialog and the quote list. The
// desktop host and kl-viewhost call it once.
void KLInstallQuotePrint();

} // namespace kl
