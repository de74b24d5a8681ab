#pragma once
// Merging selected item lines of a quote or an invoice into the first of
// them: the checks that refuse a merge, the question asked before it and the
// merged values. The lists map their lines to TKLMergeLine and carry the
// plan out on their own rows.

#include "conversions.h"
#include "kl_datetime.h"

#include <QList>
#include <QString>

namespace kl {

// One selected, live item line, in display order.
struct TKLMergeLine {
    int index = -1;               // the caller's row
    bool billingPeriod = false;   // bills the time entries of a period
    QString itemunit_nr;
    QString itemunitname;
    double vatpercentage = 0;
    double discountpercentage = 0;
    Currency price = 0;           // per unit
    Currency discountprice = 0;   // discount amount per unit
    double quantity = 0;
    TDateTime itemdate;
    QString comment;
    Currency total = 0;           // net amount of a billing-period line
    int minutes = 0;              // of a billing-period line
};

// What merging the lines would do.
struct TKLMergePlan {
    bool possible = false;      // at least two lines and no warning
    QString warning;            // why the merge is refused (empty when possible or too few lines)
    QString question;           // asked before merging (the caller words it for billing periods)
    int targetIndex = -1;       // the first line's row
    QList<int> otherIndexes;    // rows marked deleted by the merge
    bool periods = false;       // billing-period lines merged by time
    bool pricesDiffer = false;
    double quantity = 0;        // of the target after the merge
    Currency price = 0;
    Currency discountprice = 0;
    int minutes = 0;            // periods: the summed minutes
    Currency timeAmount = 0;    // periods: the summed net amounts
    TDateTime itemdate;         // the earliest date of the lines
    QString comment;            // the differing comments, one per line
};

// How the list words and merges.
struct TKLMergeOptions {
    QString itemsNoun;          // "Angebotsposten", "Rechnungsposten"
    int currencyLcid = 0;
    bool periodsByTime = false; // billing-period lines add minutes and amounts
};

// Compares each line with the previous one: a billing-period line merges only
// with billing-period lines; unit, VAT rate, discount amount and discount
// percentage must agree. Billing periods merged by time add their minutes and
// net amounts. Otherwise, with equal prices the target takes the sum of the
// quantities; with differing prices quantity 1 and the price the sum of
// (price - discount amount) × quantity, with no discount amount.
TKLMergePlan PlanItemMerge(const QList<TKLMergeLine> &lines, const TKLMergeOptions &options);

} // namespace kl
