#pragma once
// The earlier invoices of a down-payment series on its final invoice: read
// from table invoices and shown as negative lines between the subtotals
// "Zwischensumme" and "Summe Abschlag". A line takes the earlier invoice's
// stored net total and VAT, negated, as they are: they are not discounted
// again nor recomputed at one rate.

#include "conversions.h"
#include "invoiceitemlist.h"
#include "kl_datetime.h"

#include <QList>
#include <QString>

namespace kl {

class TKLADConnection;

// One earlier invoice of the series.
struct TKLInvoicePartialPayment {
    QString invoice_nr;
    QString invoicenumber;
    TDateTime invoicedate;
    int predecessor_orderpos = 0;
    Currency total = 0;            // its total, negated
    Currency vat = 0;              // its VAT, negated
    double discountpercentage = 0;
    double vatpercentage = 0;
};

// The first invoice of the series (predecessor key) and every live invoice
// of the series at a lower position than `position`, dated on or before
// `invoicedate`, the invoice being edited (`invoice_nr`) excluded, by
// position (then date and number). False (and an empty list) without a predecessor GUID or when the
// statement fails.
bool ReadPartialPayments(TKLADConnection &adc, const QString &invoice_nr, const QString &predecessor_nr, int position,
                         TDateTime invoicedate, QList<TKLInvoicePartialPayment> &payments);

// "abzgl. %d. Abschlagszahlung ReNr.: %s"
QString KLPartialPaymentText(int position, const QString &invoicenumber);

// The line of the number (updated) or a new one after the root line `after`
// (by the position rule when -1). Recalculated with renumbering; its root index.
int AddPartialPaymentNodeItem(TKLInvoiceItemListModel &model, const TKLInvoicePartialPayment &payment, int after);

// Without IsFinalPartial the lines are removed; otherwise, unless the
// subtotal "Summe Abschlag" exists already, the payments are added after the
// subtotal "Zwischensumme" (added before "Summe:" when missing) and the
// subtotal "Summe Abschlag" after them. Nothing for an empty list.
void AddInvoiceitemsForPartialPayments(TKLInvoiceItemListModel &model, const QList<TKLInvoicePartialPayment> &payments);

// Removes the live partial-payment lines (the subtotals stay).
void ClearPartialPayments(TKLInvoiceItemListModel &model);

} // namespace kl
