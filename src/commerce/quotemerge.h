#pragma once
// Merging the selected quote items into the first of them: the checks that
// refuse a merge, the question asked before it and the merged values.

#include "quoteitems.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {

// Caption of the warnings and the question; don't-ask-again key of the question.
inline constexpr char16_t KLQuoteMergeCaption[] = u"Angebotsposten zusammenfassen";
inline constexpr char16_t KLQuoteMergeQuestionKey[] = u"{7A577A1A-DBF9-4705-A4E2-2D4C5F8EEDA2}";

// What merging the selected items would do.
struct TQuoteMergePlan {
    bool possible = false;      // at least two live items and no warning
    QString warning;            // why the merge is refused (empty when possible or too few items)
    QString question;           // asked before merging
    int targetIndex = -1;       // the first selected item, in display order
    QList<int> otherIndexes;    // marked deleted by the merge
    bool pricesDiffer = false;
    double quantity = 0;        // of the target after the merge
    Currency price = 0;
    Currency discountprice = 0;
    TDateTime itemdate;         // the earliest date of the items
    QString comment;            // the differing comments, one per line
};

// Walks the items whose key is in `selectedKeys`, not marked deleted, in
// display order, comparing each with the previous one. A billing-period item
// merges only with billing-period items; unit, VAT rate, discount amount and
// discount percentage must agree. With equal prices the target takes the sum
// of the quantities; with differing prices quantity 1 and the price the sum of
// (price - discount amount) × quantity, with no discount amount. The question
// formats the price in the currency of `currencyLcid`.
TQuoteMergePlan PlanMergeSelectedItems(const QList<TQuoteItemValues> &items, const QStringList &selectedKeys,
                                       int currencyLcid);

// Carries out a possible plan: the other items are marked deleted (they stay
// in the list until the items are posted), the target takes the merged values.
// The caller recalculates the sums afterwards.
void ApplyMergeSelectedItems(QList<TQuoteItemValues> &items, const TQuoteMergePlan &plan);

} // namespace kl
