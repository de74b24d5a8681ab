#pragma once
// Invoice amounts and states of the invoice list: discount, skonto, grand total
// and remaining amount of a row, whether it is cancelled, open, paid or due, and
// the group and footer sums over the rows of the list.
//
// The list's nodes keep 32-bit figures for display; these functions work on
// their own value structs with the stored four-decimal amounts, and the list
// copies the results into its nodes.

#include "conversions.h"

#include <QDate>

#include <vector>

namespace kl {

// The stored figures of one invoice row.
struct TInvoiceFigures {
    Currency total = 0;               // net total as stored (after discount and prepayment)
    Currency totalbeforediscount = 0; // total before discount; 0 = not stored
    Currency vat = 0;
    Currency payment_received = 0;
    Currency payment_prepaid = 0;
    double discountpercentage = 0;
    double skontopercentage = 0;
    QDate date_payed;                 // null = not paid
    QDate date_due;                   // null = no due date
    QDate date_canceled;              // null = not cancelled
};

// The amounts the list shows for one row.
struct TInvoiceAmounts {
    Currency discount = 0;          // four decimals, halves to even
    Currency skonto = 0;            // cents
    Currency grandtotal = 0;        // total + VAT in cents
    Currency payment_remaining = 0; // grand total - received
};

// The total the discount and skonto rates apply to: `totalbeforediscount`
// when it is stored (not 0), else `total`. The stored `total` is already net
// of discount and prepayment, so applying the rates to it would discount twice.
Currency InvoiceDiscountBase(const TInvoiceFigures &f);

// Discount = base × (rate ÷ 100) at four decimals; skonto = (base − discount)
// × (rate ÷ 100) at four decimals, then in cents; grand total = total + VAT in
// cents; remaining = grand total − received. ERangeError naming the value for
// NaN or infinite rates and amounts outside the money range.
TInvoiceAmounts CalcInvoiceAmounts(const TInvoiceFigures &f);

// ---- the totals of one invoice, in cents
//
// One computation serves the invoice dialog's summary lines (and so the
// stored row), the printed invoice and the e-invoice: every figure is whole
// cents, and the printed rows add up exactly (net − discount = discounted net,
// discounted net + VAT = gross, gross − prepaid = amount due).

// One priced line as the totals count it: an item (or an open-time line of
// the dialog) or, on a final invoice, the partial payment that deducts an
// earlier invoice.
struct TInvoiceTotalsLine {
    Currency amount = 0;          // the line amount; counts in cents, as the line prints
    Currency vat = 0;             // the line's own VAT (rounding per item)
    double rate = 0;              // VAT rate in percent
    bool partialPayment = false;
};

struct TInvoiceTotalsTerms {
    double discountpercentage = 0; // negative: surcharge
    Currency prepaid = 0;
    bool roundTotal = false;       // one VAT amount from the net sum at defaultVat
    double defaultVat = 0;
    bool fiveCents = false;        // the Swiss QR invoice: amounts to 0.05
};

// The lines of one VAT rate (a final invoice's partial payments apart).
struct TInvoiceTotalsGroup {
    double rate = 0;
    bool partialPayment = false;
    Currency net = 0;      // the sum of its line amounts
    Currency discount = 0; // its share of the invoice discount (negative: surcharge)
    Currency vat = 0;      // its share of the VAT
    Currency taxable() const { return net - discount; }
};

struct TInvoiceTotals {
    // By rate, a rate's partial payments after its items; the shares add up
    // to the invoice's figures before the rounding to 0.05.
    std::vector<TInvoiceTotalsGroup> groups;
    Currency net = 0;      // "Nettobetrag": the line amounts in cents, summed
    Currency discount = 0; // net × rate in cents; negative: surcharge
    Currency vat = 0;
    Currency prepaid = 0;
    Currency rounding = 0; // the rounding to 0.05 of the amount due (else 0)
    Currency discounted() const { return net - discount; }
    Currency gross() const { return discounted() + vat; }
    Currency due() const { return gross() - prepaid; }
};

// The totals of the priced lines: each line amount in cents, summed by rate;
// the discount = net × rate in cents, shared over the rates; the VAT = the
// lines' VAT (or, rounding the total, net × default rate) less the discount
// share, in cents, shared over the rates (every share within a cent of its
// exact value). With fiveCents net, discount and VAT are rounded to 0.05.
// ERangeError for NaN or infinite rates and amounts outside the money range.
TInvoiceTotals CalcInvoiceTotals(const std::vector<TInvoiceTotalsLine> &lines, const TInvoiceTotalsTerms &terms);

// The totals as the stored invoice row holds them, in cents: net
// `totalbeforediscount`, discounted net `total` + prepaid, VAT, prepaid and
// the discount between them. A row without `totalbeforediscount` counts
// `total` as the net before the discount.
TInvoiceTotals InvoiceTotalsOf(const TInvoiceFigures &f);

// The amount due as the invoice prints it, in cents (InvoiceTotalsOf).
Currency InvoiceAmountDue(const TInvoiceFigures &f);

// The computed state of an invoice (no state is stored).
struct TInvoiceState {
    bool cancelled = false; // `date_canceled` set; then none of the others holds
    bool paid = false;      // `date_payed` set and received >= the amount due
    bool open = false;      // not cancelled and not paid
    bool due = false;       // open and `date_due` today or earlier
};

// The one place that decides cancelled, paid, open and due; `today` comes
// from the caller's clock.
TInvoiceState InvoiceStateOf(const TInvoiceFigures &f, const QDate &today);
// The same with today's date from the process clock.
TInvoiceState InvoiceStateOf(const TInvoiceFigures &f);

// One node of the invoice list for the group sums, in tree order (pre-order).
enum class TInvoiceSumNodeKind { Invoice, Group, Footer };

struct TInvoiceSums {
    Currency total = 0;
    Currency vat = 0;
    Currency discount = 0;
    Currency payment_received = 0;
    Currency payment_remaining = 0;
    Currency payment_prepaid = 0;
    int totalcount = 0;
    int duecount = 0;
};

struct TInvoiceSumNode {
    TInvoiceSumNodeKind kind = TInvoiceSumNodeKind::Invoice;
    int parent = -1;        // index of the parent node in the list; -1 = root level
    int currency_lcid = 0;  // an invoice's locale; a group's common locale (kept, then merged)
    TInvoiceFigures figures; // invoices only
    // Results on groups and the footer.
    TInvoiceSums sums;
    bool issamecurrency = true;
};

// Recomputes the sums and counts of every group and of the first footer:
// each live (not cancelled) invoice adds its total, VAT, discount, received,
// remaining and prepaid amounts to its direct parent group (with its count,
// and its due count when it is due), and to the footer while all invoices so
// far share one currency; the first other currency clears the footer's flag
// for good. A parent's own flag is cleared by an invoice of another currency.
// ERangeError when a sum leaves the money range or a parent index is invalid.
void RecalcGroupSum(std::vector<TInvoiceSumNode> &nodes, const QDate &today);
// The same with today's date from the process clock.
void RecalcGroupSum(std::vector<TInvoiceSumNode> &nodes);

} // namespace kl
