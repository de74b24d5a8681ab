#pragma once
// The amounts of an invoice's items: each priced line's amount and VAT (with
// the item discount, billing-period hours and the down-payment rule), the
// subtotal blocks, the sums of the open-time block, the summary lines and the
// invoice totals. TKLInvoiceItemListModel::RecalcGroupSum runs them over its
// lines; nothing is summed anywhere else.

#include "invoiceitemlist.h"

#include <QString>

#include <vector>

namespace kl {

// What the recalculation depends on besides the lines.
struct TKLInvoiceItemTotalsOptions {
    bool pricesVisible = true;                // summary lines and totals only with "Preise sichtbar"
    bool showVAT = true;                      // kloeiiShowVAT; without it every rate counts as 0
    TKLInvoiceRoundMode roundMode = klivrmRoundItems;
    double defaultVAT = 19;                   // invoice_default_vat
    int timesDecimalDigits = 2;               // decimals of billing-period hours
    double discountPercentage = 0;            // negative: surcharge
    double skontoPercentage = 0;
    int skontoDays = 0;
    Currency prepaid = 0;                     // InvoicePaymentPrepaid
    TKLInvoiceOutputType outputType = kliotPrint;
    bool downpaymentPriceVisible = false;     // column "Abschlag €"
    bool downpaymentPercentageVisible = false; // column "Abschlag %"
};

// The results kept by the list.
struct TKLInvoiceItemTotals {
    Currency TotalPrice = 0;
    Currency TotalVAT = 0;
    Currency TotalDiscountPrice = 0;
    Currency TotalPriceWithDiscount = 0;
    bool computed = false;                    // false without "Preise sichtbar": keep the previous values
};

// The fixed place of a line kind at root level: 0 the open-time grand total,
// 1 any other line, then "Summe:", discount, discounted sum, VAT,
// prepayment, "Gesamt:" and the cash-discount line (2 to 8).
int KLInvoiceItemLineRank(TKLInvoiceItemNodeType kind);

// The hours of a billing-period line: minutes ÷ 60 rounded to the digits,
// halves to even.
double KLInvoiceItemBillingHours(int minutes, int timesDecimalDigits);

// Amount of one item line before the down-payment rule (`pricesum`):
// (price − discount amount) × quantity in cents (hours for a billing-period
// line, hundredths for the unit "Prozent"), less the item discount percentage.
Currency KLInvoiceItemLineAmount(const TInvoiceItemRec &rec, int timesDecimalDigits);

// The cash-discount sentence: "2% Skonto bei Zahlung innerhalb 10 Tagen."
// (the percentage with two decimals in German form, ",00" dropped).
QString KLInvoiceSkontoText(double percentage, int days);

// Recomputes every line of the tree and the summary lines (created, kept or
// removed as the options ask) and returns the totals.
TKLInvoiceItemTotals RecalcInvoiceItemSums(std::vector<TKLInvoiceItemLine> &lines, const TKLInvoiceItemTotalsOptions &options);

} // namespace kl
