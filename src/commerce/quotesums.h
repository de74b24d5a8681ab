#pragma once
// Group and footer sums of the quote list: net total, VAT and discount amount
// of the quotes under each group, their number and the number still offered,
// and the footer's sums while the list keeps to one currency.

#include "conversions.h"

#include <vector>

namespace kl {

enum class TQuoteSumNodeKind { Quote, Group, Footer };

// The discount amount of a quote: what its stored total before discount
// exceeds its total (`total` is kept after the discount); with no total
// before discount stored (0) the rate of the total, × rate ÷ 100 at four
// decimals with halves to even. ERangeError naming the value for a NaN or
// infinite rate, or when the difference leaves the money range.
Currency QuoteDiscountAmount(Currency total, Currency totalbeforediscount, double discountpercentage);

struct TQuoteSumNode {
    TQuoteSumNodeKind kind = TQuoteSumNodeKind::Quote;
    int parent = -1;       // index of the parent node; -1 = root level
    int currency_lcid = 0; // a quote's locale; a group's common locale (kept, then merged)
    // Quotes: stored figures.
    Currency quoteTotal = 0;
    Currency quoteTotalBeforeDiscount = 0;
    Currency quoteVat = 0;
    double discountpercentage = 0;
    int state = 0;          // 0 "Angeboten" counts in `duecount`
    bool cancelled = false; // a cancelled quote counts nowhere
    // Results: a quote's discount amount; a group's and the footer's sums.
    Currency total = 0;
    Currency vat = 0;
    Currency discount = 0;
    int totalcount = 0;
    int duecount = 0;
    bool issamecurrency = true;
};

// Recomputes every quote's discount amount and the sums of every group and of
// the first footer. Sums go to the direct parent only; the footer adds while
// all quotes so far share one currency. ERangeError when a sum leaves the
// money range or a parent index is invalid.
void RecalcGroupSum(std::vector<TQuoteSumNode> &nodes);

} // namespace kl
