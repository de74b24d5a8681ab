#pragma once
// The terms of payment of an invoice read as text: the cash-discount
// percentage and days and the due date they give. Any text gives an answer
// (never an error); every due date lies within 365 days after the invoice
// date.
//
// A text with a cash discount names it as digits directly followed by "%"
// ("2% Skonto bei Zahlung innerhalb 10 Tagen, 30 Tage netto"): the first
// "<n> Tag(e)(n)" is the cash-discount period, the second the net period. A
// text without one ("30 Tage netto", "Zahlbar sofort") gives its first
// number as the days until due.

#include "kl_datetime.h"

#include <QString>

namespace kl {

// The longest period a text gives, in days.
inline constexpr int KLTermsMaxDays = 365;

// The cash-discount percentage: the first number directly followed by "%"
// (decimal comma allowed); 0 when there is none.
double SkontoPercentFromTerms(const QString &terms);
// The days of the first "<n> Tag", "<n> Tage" or "<n> Tagen"; 0 when there is none.
int SkontoDaysFromTerms(const QString &terms);
// The days of the second such period (the net period); 0 when there is none.
int NetDueDateFromTerms(const QString &terms);
// The invoice date plus the first blank-separated word (text in double
// quotes is one word) that is a number, taken as whole days (0 for a number
// with decimals), at most 365; the invoice date itself when no word is one.
TDateTime DueDateFromTerms(TDateTime invoicedate, const QString &terms);

// What choosing terms of payment sets in the invoice.
struct TKLTermsApplied {
    double skontopercentage = 0.0;
    int skontodays = 0;
    TDateTime date_due;
};

// With a cash-discount percentage above 0: that percentage, its days and the
// invoice date plus the net period; otherwise no cash discount and the due
// date of DueDateFromTerms.
TKLTermsApplied KLApplyPaymentTerms(TDateTime invoicedate, const QString &terms);

} // namespace kl
