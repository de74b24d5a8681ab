/*
 * Recomputes the money of an invoice's line tree in one pass from top to bottom.
 * RecalcInvoiceItemSums first settles the summary lines, then a TSumWalk visits the lines in order
 * and feeds the current subtotal block, the parent line and "Summe:" together. The priced lines
 * gathered on the way go to CalcInvoiceTotals, whose results replace the running net of "Summe:"
 * and fill the VAT line and "Gesamt:". The walk keeps raw pointers into the line vectors, so no
 * line may be inserted, erased or sorted once it has begun.
 */
#include "invoiceitemtotals.h"

#include "commercemoney.h"
#include "currencies.h"
#include "invoiceamounts.h"
#include "quoteitems.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace kl {

namespace {

bool sameKey(const QString &a, const char16_t *b)
{
    return a.compare(QStringView(b), Qt::CaseInsensitive) == 0;
}

// Searches the root level only. The -1 for a missing kind can go straight to insertAt, which then
// appends.
int indexOfKind(const std::vector<TKLInvoiceItemLine> &lines, TKLInvoiceItemNodeType kind)
{
    for (int i = 0; i < int(lines.size()); ++i) {
        if (lines[size_t(i)].rec.Nodetype == kind)
            return i;
    }
    return -1;
}

TKLInvoiceItemLine summaryLine(TKLInvoiceItemNodeType kind, const QString &text = QString())
{
    TKLInvoiceItemLine line;
    line.rec.Nodetype = kind;
    line.rec.nodeimageindex = -1;
    line.rec.nodetext = text;
    return line;
}

void insertAt(std::vector<TKLInvoiceItemLine> &lines, int at, TKLInvoiceItemLine line)
{
    lines.insert(lines.begin() + (at < 0 ? int(lines.size()) : at), std::move(line));
}


// Creates the missing summary lines where they belong; lines whose condition
// ended stay (and show their current values), the cash-discount line goes.
void ensureSummaryLines(std::vector<TKLInvoiceItemLine> &lines, const TKLInvoiceItemTotalsOptions &o)
{
    // Summary lines kept from the last run start at zero, because the walk adds to "Summe:" and
    // would otherwise count on top of the old sum.
    for (TKLInvoiceItemLine &line : lines) {
        if (KLInvoiceItemIsSummaryKind(line.rec.Nodetype)) {
            line.rec.total = {};
            line.rec.vat = {};
        }
    }
    if (indexOfKind(lines, ntiiFooter) < 0)
        insertAt(lines, -1, summaryLine(ntiiFooter, u"Summe:"_s));
    // Tested against 0 and not for being positive, because a surcharge is a negative percentage
    // and needs its lines too.
    if (o.discountPercentage != 0 && indexOfKind(lines, ntiiTotalDiscount) < 0)
        insertAt(lines, -1, summaryLine(ntiiTotalDiscount));
    if (o.discountPercentage != 0 && indexOfKind(lines, ntiiTotalDiscountSum) < 0) {
        int at = indexOfKind(lines, ntiiTotalVAT);
        if (at < 0)
            at = indexOfKind(lines, ntiiFooterTotal);
        insertAt(lines, at, summaryLine(ntiiTotalDiscountSum));
    }
    if (o.showVAT && indexOfKind(lines, ntiiTotalVAT) < 0)
        insertAt(lines, indexOfKind(lines, ntiiFooterTotal), summaryLine(ntiiTotalVAT));
    // Without a VAT line the prepayment lands behind "Gesamt:" at first; the sort below moves it
    // ahead, rank 6 before 7.
    if (o.prepaid > 0 && indexOfKind(lines, ntiiPrepaid) < 0) {
        int after = indexOfKind(lines, ntiiTotalVAT);
        if (after < 0)
            after = indexOfKind(lines, ntiiFooterTotal);
        insertAt(lines, after < 0 ? -1 : after + 1, summaryLine(ntiiPrepaid, u"Vorauszahlungen"_s));
    }
    if (indexOfKind(lines, ntiiFooterTotal) < 0)
        insertAt(lines, -1, summaryLine(ntiiFooterTotal, u"Gesamt:"_s));
    // Looked up only after the insertions above, since each can shift the index. "Gesamt:" exists
    // by now, so a new cash-discount line goes directly behind it.
    const int skonto = indexOfKind(lines, ntiiSkonto);
    if (o.skontoPercentage > 0 && o.skontoDays > 0) {
        const QString text = KLInvoiceSkontoText(o.skontoPercentage, o.skontoDays);
        if (skonto >= 0)
            lines[size_t(skonto)].rec.nodetext = text;
        else
            insertAt(lines, indexOfKind(lines, ntiiFooterTotal) + 1, summaryLine(ntiiSkonto, text));
    } else if (skonto >= 0) {
        lines.erase(lines.begin() + skonto);
    }
    // The insertion points above are only approximate: a "Summe:" appended behind an existing
    // "Gesamt:" gets its place here. The sort must be stable, because the item lines share rank 1
    // and have to keep the user's order.
    const auto byRank = [](const TKLInvoiceItemLine &a, const TKLInvoiceItemLine &b) {
        return KLInvoiceItemLineRank(a.rec.Nodetype) < KLInvoiceItemLineRank(b.rec.Nodetype);
    };
    if (!std::is_sorted(lines.begin(), lines.end(), byRank))
        std::stable_sort(lines.begin(), lines.end(), byRank);
}

// The state of the walk over the lines.
struct TSumWalk {
    const TKLInvoiceItemTotalsOptions &o;
    // Null when the root level has no "Summe:" line; blocks, parents and the priced list are still
    // filled then.
    TInvoiceItemRec *footer = nullptr;
    // the priced lines "Summe:" counts, for the invoice totals
    std::vector<TInvoiceTotalsLine> priced;
    // Net and VAT since the last title or subtotal line.
    Currency blockTotal = 0;
    Currency blockVAT = 0;
    const TInvoiceItemRec *lastTitle = nullptr;

    // Must run before the children are visited: a group line then starts from zero and addToParent
    // builds its sums afresh.
    void clearNonPriced(TInvoiceItemRec &r) const
    {
        r.total = {};
        r.vat = {};
        r.quantity = 0;
        r.totalcount = 0;
        r.daterange_minutesneeded = 0;
        r.daterange_from = 0;
        r.daterange_till = 0;
    }

    // pricesum keeps the full amount while total becomes the part billed now: 1000.00 at 30 %
    // leaves pricesum 1000.00 and total 300.00. A fixed down-payment price wins over the
    // percentage. A price of -1 or less and a percentage of -1 or less mean none is set, whereas 0
    // is a real value and bills nothing.
    void lineAmount(TInvoiceItemRec &r) const
    {
        if (r.itemtype == kliiElementPartialPayment)
            return; // keeps the earlier invoice's stored amount and VAT, negated
        r.total.value = KLInvoiceItemLineAmount(r, o.timesDecimalDigits);
        r.pricesum = r.total;
        if (o.downpaymentPriceVisible && r.downpaymentprice.value > -CurrencyScale)
            r.total = r.downpaymentprice;
        else if (o.downpaymentPercentageVisible && r.downpaymentpercentage > -1 && r.downpaymentpercentage != 100)
            r.total.value = MoneyTimes(r.total.value, r.downpaymentpercentage / 100.0);
    }

    // Works on the total after the down-payment rule, so lineAmount has to come first. With
    // rounding per item the line's VAT is cut to cents at once: 10.03 at 19 % gives 1.9057, kept
    // as 1.91. With rounding of the total, the line's own rate is overwritten by the default rate.
    void lineVAT(TInvoiceItemRec &r) const
    {
        if (r.itemtype == kliiElementPartialPayment)
            return;
        if (o.roundMode == klivrmRoundTotal)
            r.vatpercentage = float(o.defaultVAT);
        const double rate = o.showVAT ? r.vatpercentage : 0.0;
        r.vat.value = MoneyTimes(r.total.value, rate / 100.0);
        if (o.roundMode == klivrmRoundItems)
            r.vat.value = RoundCurrency(2, r.vat.value);
    }

    // The unit price is worked out again after each child, so it is right once the last one is in:
    // children of 100.00 for 2 and 50.00 for 1 give 150.00 ÷ 3 = 50.00, less the parent's own
    // discount amount.
    void addToParent(TInvoiceItemRec &p, const TInvoiceItemRec &r) const
    {
        p.total.value = MoneyAdd(p.total.value, r.total.value);
        if (o.roundMode == klivrmRoundItems)
            p.vat.value = MoneyAdd(p.vat.value, r.vat.value);
        p.quantity += r.quantity;
        p.daterange_minutesneeded += r.daterange_minutesneeded;
        // A parent whose quantity sums to 0 has no unit price (shown empty).
        p.pricesingle.value = p.quantity != 0
            ? RoundCurrency(2, MoneyFromValue(MoneyToValue(p.total.value) / p.quantity
                                              - MoneyToValue(p.discountprice.value)))
            : 0;
        // A date of 0 means not set. It must not win as the earliest start, so the parent's 0 is
        // replaced by the first real date.
        if (r.daterange_from > 0 && (p.daterange_from == 0 || r.daterange_from < p.daterange_from))
            p.daterange_from = r.daterange_from;
        if (r.daterange_till > 0 && r.daterange_till > p.daterange_till)
            p.daterange_till = r.daterange_till;
        ++p.totalcount;
    }

    // A line is handed to its parent before its own children are visited, so sums reach one level
    // up and no further. Lines marked deleted enter no sum.
    void visit(TKLInvoiceItemLine &line, TInvoiceItemRec *parent)
    {
        TInvoiceItemRec &r = line.rec;
        const TKLInvoiceItemNodeType k = r.Nodetype;
        const bool item = k == ntiiInvoiceItem;
        const bool openTime = k == ntiiTimestampTotal;
        if (!item && !openTime && k != ntiiFooter && k != ntiiFooterTotal && k != ntiiTotalDiscount
            && k != ntiiTotalDiscountSum && k != ntiiTotalVAT)
            clearNonPriced(r);
        if ((item || openTime) && !r.nodedeleted)
            visitLine(r, item, parent);
        for (TKLInvoiceItemLine &child : line.children)
            visit(child, &r);
    }

    void visitLine(TInvoiceItemRec &r, bool item, TInvoiceItemRec *parent)
    {
        // The block is read here and zeroed just below, so this order matters: title, 100.00,
        // 50.00, subtotal shows 150.00, and the next subtotal counts from 0 again. The name is
        // filled only while empty, so a text once set stays even if the title changes.
        if (r.itemtype == kliiElementSubTotal) {
            r.total.value = blockTotal;
            r.vat.value = blockVAT;
            if (r.invoiceitemname.isEmpty() && lastTitle)
                r.invoiceitemname = u"Summe "_s + lastTitle->invoiceitemname;
        }
        if (r.itemtype == kliiElementTitle || r.itemtype == kliiElementSubTotal) {
            blockTotal = 0;
            blockVAT = 0;
            if (r.itemtype == kliiElementTitle)
                lastTitle = &r;
        }
        if (r.itemtype != kliiElementInvoiceitem && r.itemtype != kliiElementPartialPayment)
            return;
        // Open times marked as not to be billed count nowhere, neither in the block nor in the
        // parent.
        if (!item && r.daterange_timestampstate == kltssDontAccount)
            return;
        // Open-time lines keep the amount they came with; only their VAT is worked out here.
        if (item)
            lineAmount(r);
        lineVAT(r);
        blockTotal = MoneyAdd(blockTotal, r.total.value);
        blockVAT = MoneyAdd(blockVAT, r.vat.value);
        priced.push_back({r.total.value, r.vat.value, o.showVAT ? double(r.vatpercentage) : 0.0,
                          r.itemtype == kliiElementPartialPayment});
        if (footer) {
            footer->total.value = MoneyAdd(footer->total.value, r.total.value);
            if (o.roundMode == klivrmRoundItems) {
                footer->vat.value = MoneyAdd(footer->vat.value, r.vat.value);
            } else {
                // Outside rounding per item, the VAT is taken anew from the net summed so far, not
                // added up line by line, so fractions of a cent do not pile up.
                footer->vatpercentage = float(o.defaultVAT);
                footer->vat.value = MoneyTimes(footer->total.value, (o.showVAT ? o.defaultVAT : 0.0) / 100.0);
            }
        }
        if (parent)
            addToParent(*parent, r);
    }
};

TInvoiceItemRec *rootOfKind(std::vector<TKLInvoiceItemLine> &lines, TKLInvoiceItemNodeType kind)
{
    const int i = indexOfKind(lines, kind);
    return i < 0 ? nullptr : &lines[size_t(i)].rec;
}

} // namespace

// Integer arithmetic keeps exact halves exact, which a floating-point division could miss. With 0
// digits, 90 minutes are 1 remainder 30, a half on an odd 1, so 2; 150 minutes are 2 remainder 30
// and stay 2. With 2 digits, 50 minutes give 0.83.
double KLInvoiceItemBillingHours(int minutes, int timesDecimalDigits)
{
    const int digits = std::clamp(timesDecimalDigits, 0, 6);
    qint64 scale = 1;
    for (int i = 0; i < digits; ++i)
        scale *= 10;
    // minutes × scale ÷ 60 in whole units of the last digit, halves to even.
    const qint64 n = qint64(minutes) * scale;
    qint64 q = n / 60;
    qint64 rem = n % 60;
    // C++ division truncates toward zero, so a negative remainder is brought into 0 to 59 and the
    // quotient lowered: -90 minutes with 0 digits become -2 remainder 30 and stay -2.
    if (rem < 0) {
        rem += 60;
        --q;
    }
    if (rem * 2 > 60 || (rem * 2 == 60 && (q % 2) != 0))
        ++q;
    return double(q) / double(scale);
}

// A billing-period line ignores its stored quantity and bills the rounded hours: 90 minutes at
// 80.00 are 1.5 × 80.00 = 120.00.
Currency KLInvoiceItemLineAmount(const TInvoiceItemRec &rec, int timesDecimalDigits)
{
    const Currency net = MoneySub(rec.pricesingle.value, rec.discountprice.value);
    double quantity = rec.quantity;
    if (sameKey(rec.catalogitem_nr, KLInvoiceItemBillingPeriodItem))
        quantity = KLInvoiceItemBillingHours(rec.daterange_minutesneeded, timesDecimalDigits);
    else
        quantity = ItemEffectiveQuantity(rec.itemunit_nr, quantity);
    return ItemLineAmount(net, quantity, rec.discountpercentage);
}

// A percentage of 2 is printed as "2.00", turned into "2,00" and shortened to "2"; 2.5 stays
// "2,50".
QString KLInvoiceSkontoText(double percentage, int days)
{
    QString pct = QString::asprintf("%.2f", percentage).replace(u'.', u',');
    pct.remove(u",00"_s);
    return u"%1% Skonto bei Zahlung innerhalb %2 Tagen."_s.arg(pct).arg(days);
}

TKLInvoiceItemTotals RecalcInvoiceItemSums(std::vector<TKLInvoiceItemLine> &lines, const TKLInvoiceItemTotalsOptions &o)
{
    if (o.pricesVisible)
        ensureSummaryLines(lines, o);

    TSumWalk w{o, nullptr, {}, 0, 0, nullptr};
    // Taken only now, because creating or sorting summary lines would leave the pointer dangling.
    w.footer = rootOfKind(lines, ntiiFooter);
    for (TKLInvoiceItemLine &line : lines) {
        if (line.rec.Nodetype == ntiiInvoiceItem && line.rec.itemtype == kliiElementSubTotal) {
            line.rec.total = {};
            line.rec.vat = {};
            line.rec.totalcount = 0;
        }
    }
    for (TKLInvoiceItemLine &line : lines)
        w.visit(line, nullptr);

    TKLInvoiceItemTotals t;
    // computed stays false here, which tells the caller to keep its earlier totals; the amounts of
    // the single lines are already updated.
    if (!o.pricesVisible || !w.footer)
        return t;
    t.computed = true;
    // the invoice's totals in cents, as the print and the e-invoice state them
    TInvoiceTotalsTerms terms;
    terms.discountpercentage = o.discountPercentage;
    terms.prepaid = o.prepaid;
    terms.roundTotal = o.roundMode == klivrmRoundTotal;
    terms.defaultVat = o.showVAT ? o.defaultVAT : 0.0;
    terms.fiveCents = o.outputType == kliotSwissInvoice;
    const TInvoiceTotals totals = CalcInvoiceTotals(w.priced, terms);
    // Replaces the sum the walk built up, so that the list shows the same net as the invoice
    // totals.
    w.footer->total.value = totals.net;
    t.TotalPrice = totals.net;
    t.TotalVAT = totals.vat;
    t.TotalDiscountPrice = totals.discount;
    t.TotalPriceWithDiscount = MoneySub(totals.discounted(), totals.prepaid);
    if (TInvoiceItemRec *vat = rootOfKind(lines, ntiiTotalVAT))
        vat->total.value = t.TotalVAT;
    if (TInvoiceItemRec *gross = rootOfKind(lines, ntiiFooterTotal))
        gross->total.value = totals.due();
    return t;
}

// Kinds not named here share rank 1. A new summary kind needs its own rank, or the sort leaves it
// among the items.
int KLInvoiceItemLineRank(TKLInvoiceItemNodeType kind)
{
    switch (kind) {
    case ntiiTimestampGrandTotal: return 0;
    case ntiiFooter: return 2;
    case ntiiTotalDiscount: return 3;
    case ntiiTotalDiscountSum: return 4;
    case ntiiTotalVAT: return 5;
    case ntiiPrepaid: return 6;
    case ntiiFooterTotal: return 7;
    case ntiiSkonto: return 8;
    default: return 1;
    }
}

} // namespace kl
