#pragma once
// The built-in "simple" invoice report: the layout an invoice prints with when
// it has no template of its own. Sender (the own company of the settings) and
// recipient blocks, the header data of the invoice, the item columns by item
// kind, the sums as the stored totals state them in cents (with the discount
// and prepayment rows) and the VAT note, the page subtotals carried forward
// ("Übertrag"), the page footer with the company's bank and tax numbers, and
// on request the landscape appendix of the billed time entries. The layout's
// procedures are the engine's handlers (a template procedure of the same name
// replaces one); nothing is prepared or shown here.

#include "kl_reportengine.h"
#include "kl_reportmodel.h"

#include <QString>

namespace kl {

// Builds the layout into the engine's report (cleared first) and registers its
// handlers with the engine. With hasDiscount the two discount columns, with
// hasDownpaymentPrice the two down-payment columns are part of it. The
// variables the caller sets before preparing: `invoice_nr` (the invoice key;
// both queries read by it), `ContactAddress`, `currency_lcid`, `price` and the
// column switches `mem...Col_Visible`; the build sets them to defaults (every
// column on, the price and currency of the item and invoice).
void BuildInvoiceReport(report::TKLReportEngine &engine, bool hasDiscount, bool hasDownpaymentPrice);

// Adds (or refreshes) the landscape page "PageTimestamps": the time entries
// billed on the invoice's items, with date, start and end ("xx:xx" while
// employee names are anonymised), hours, project and comment, and "Gesamt:"
// with the hours of the billable entries. A key that is no GUID adds nothing.
void AddInvoiceTimeEntryPage(report::TKLReportEngine &engine, const QString &invoiceKey);

// Lays the item columns out again after columns were removed: the
// left-anchored ones from the left edge in their order, the right-anchored
// ones from the right edge, the text column over what remains, at least the
// width of 25 of its characters (the number columns, then the left ones,
// narrow first, never below what their header words and amounts need); the
// header row is as high as its highest header broken at its blanks.
void KLPackInvoiceItemColumns(report::TKLReport &report);

} // namespace kl
