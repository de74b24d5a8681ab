/*
 * Computes the sums of the quote list in two passes over one flat vector, where each node names
 * its parent by index. The first pass gives quotes their own figures and zeroes groups and the
 * first footer; the second adds each live quote to its group and to the footer. Because the passes
 * are separate, a group may stand before or after its quotes.
 */
#include "quotesums.h"

#include "commercemoney.h"
#include "currencies.h"
#include "kl_exceptions.h"

namespace kl {

Currency QuoteDiscountAmount(Currency total, Currency totalbeforediscount, double discountpercentage)
{
    // Example: 100 before discount and a total of 90 give 10; with 0 stored before discount, a
    // total of 90 at 10 % gives 9.
    if (totalbeforediscount != 0)
        return MoneySub(totalbeforediscount, total);
    return MoneyTimes(total, discountpercentage / 100.0);
}

void RecalcGroupSum(std::vector<TQuoteSumNode> &nodes)
{
    const int count = static_cast<int>(nodes.size());
    TQuoteSumNode *footer = nullptr;
    for (TQuoteSumNode &n : nodes) {
        if (n.kind == TQuoteSumNodeKind::Quote) {
            n.total = n.quoteTotal;
            n.vat = n.quoteVat;
            n.discount = QuoteDiscountAmount(n.quoteTotal, n.quoteTotalBeforeDiscount, n.discountpercentage);
            continue;
        }
        if (n.kind == TQuoteSumNodeKind::Footer) {
            // A further footer is skipped before the reset, so it keeps the values it came with.
            if (footer)
                continue;
            footer = &n;
        }
        n.total = n.vat = n.discount = 0;
        n.totalcount = n.duecount = 0;
        n.issamecurrency = true;
    }

    int listLocale = 0;
    bool listSame = true;
    for (int i = 0; i < count; ++i) {
        const TQuoteSumNode &q = nodes[static_cast<size_t>(i)];
        // A cancelled quote still got its own figures in the first pass; it only adds to no sum.
        if (q.kind != TQuoteSumNodeKind::Quote || q.cancelled)
            continue;
        CheckSameCurrency(q.currency_lcid, listLocale, listSame);
        if (q.parent >= 0) {
            // Checked before the index is used. The exception leaves the sums of the earlier
            // quotes in the nodes.
            if (q.parent >= count || q.parent == i)
                throw ERangeError(QStringLiteral("Ungültiger Elternknoten %1 der Angebotszeile %2").arg(q.parent).arg(i));
            TQuoteSumNode &p = nodes[static_cast<size_t>(q.parent)];
            if (p.kind == TQuoteSumNodeKind::Group) {
                CheckSameCurrency(q.currency_lcid, p.currency_lcid, p.issamecurrency);
                p.total = MoneyAdd(p.total, q.total);
                p.vat = MoneyAdd(p.vat, q.vat);
                p.discount = MoneyAdd(p.discount, q.discount);
                ++p.totalcount;
                if (q.state == 0)
                    ++p.duecount;
            }
        }
        if (footer) {
            // Quotes of 100 and 50 in one currency, then 20 in another, leave the footer at 150
            // with issamecurrency false, so its sums cover the whole list only while that flag is
            // true.
            footer->issamecurrency = listSame;
            if (listSame) {
                footer->total = MoneyAdd(footer->total, q.total);
                footer->vat = MoneyAdd(footer->vat, q.vat);
                footer->discount = MoneyAdd(footer->discount, q.discount);
                footer->currency_lcid = listLocale;
            }
        }
    }
}

} // namespace kl
