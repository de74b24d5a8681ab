/*
 * Computes invoice money in two ways: figures per list row from the stored amounts, and totals in
 * whole cents from priced lines or from a stored row. The state of an invoice rests on the amount
 * due from those stored totals, and the group sums combine the row figures with that state. Money
 * sums and products go through the Money helpers, while splitting cents works directly on the raw
 * integer, where 100 units are one cent.
 */
#include "invoiceamounts.h"

#include "commercemoney.h"
#include "currencies.h"
#include "kl_clock.h"
#include "kl_exceptions.h"

#include <algorithm>

namespace kl {

namespace {

// Discount and remaining amount come from the computed row, the rest from the stored figures. The
// counts are left to the caller.
void AddInvoiceSums(TInvoiceSums &to, const TInvoiceFigures &f, const TInvoiceAmounts &a)
{
    to.total = MoneyAdd(to.total, f.total);
    to.vat = MoneyAdd(to.vat, f.vat);
    to.discount = MoneyAdd(to.discount, a.discount);
    to.payment_received = MoneyAdd(to.payment_received, f.payment_received);
    to.payment_remaining = MoneyAdd(to.payment_remaining, a.payment_remaining);
    to.payment_prepaid = MoneyAdd(to.payment_prepaid, f.payment_prepaid);
}

} // namespace

Currency InvoiceDiscountBase(const TInvoiceFigures &f)
{
    return f.totalbeforediscount != 0 ? f.totalbeforediscount : f.total;
}

// The skonto applies to what the discount leaves: base 1000 with 10 % discount and 2 % skonto
// gives 100, then 18.00. The received amount is subtracted unrounded, so the remaining amount can
// carry fractions of a cent.
TInvoiceAmounts CalcInvoiceAmounts(const TInvoiceFigures &f)
{
    const Currency base = InvoiceDiscountBase(f);
    TInvoiceAmounts a;
    a.discount = MoneyTimes(base, f.discountpercentage / 100.0);
    a.skonto = RoundCurrency(2, MoneyTimes(MoneySub(base, a.discount), f.skontopercentage / 100.0));
    a.grandtotal = RoundCurrency(2, MoneyAdd(f.total, f.vat));
    a.payment_remaining = MoneySub(a.grandtotal, f.payment_received);
    return a;
}

namespace {

Currency Cents(Currency amount) { return RoundCurrency(2, amount); }

// Whole cents `total` split over parts in proportion to their exact shares:
// each part is its share in cents, and the cents the rounding lost or won go
// to the parts whose shares lie nearest the next cent, so the parts add up to
// the total and none is more than a cent from its share.
std::vector<Currency> SplitCents(Currency total, const std::vector<Currency> &shares)
{
    std::vector<Currency> parts(shares.size());
    Currency sum = 0;
    for (size_t i = 0; i < shares.size(); ++i) {
        parts[i] = Cents(shares[i]);
        sum = MoneyAdd(sum, parts[i]);
    }
    // Total and parts are both whole cents, so the division leaves no remainder and the loop below
    // reaches exactly 0. An empty list must return here, as the loop takes a modulus by its size.
    Currency missing = MoneySub(total, sum) / 100; // in cents; small
    if (missing == 0 || parts.empty())
        return parts;
    std::vector<size_t> order(parts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const Currency step = missing > 0 ? 100 : -100;
    // the parts whose rounding moved them furthest against the missing cents first
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Currency ra = shares[a] - parts[a];
        const Currency rb = shares[b] - parts[b];
        return step > 0 ? ra > rb : ra < rb;
    });
    for (size_t k = 0; missing != 0; k = (k + 1) % order.size()) {
        parts[order[k]] += step;
        missing -= step / 100;
    }
    return parts;
}

} // namespace

TInvoiceTotals CalcInvoiceTotals(const std::vector<TInvoiceTotalsLine> &lines, const TInvoiceTotalsTerms &terms)
{
    // a NaN or infinite rate fails in MoneyTimes, naming the value
    const double d = terms.discountpercentage;
    TInvoiceTotals t;
    std::vector<Currency> rawVat;
    for (const TInvoiceTotalsLine &line : lines) {
        // Rounding the total puts every line on the default rate, so at most two groups arise:
        // items and partial payments.
        const double rate = terms.roundTotal ? terms.defaultVat : line.rate;
        auto it = std::find_if(t.groups.begin(), t.groups.end(), [&](const TInvoiceTotalsGroup &g) {
            return g.rate == rate && g.partialPayment == line.partialPayment;
        });
        if (it == t.groups.end()) {
            TInvoiceTotalsGroup g;
            g.rate = rate;
            g.partialPayment = line.partialPayment;
            it = t.groups.insert(std::upper_bound(t.groups.begin(), t.groups.end(), g,
                                                  [](const TInvoiceTotalsGroup &a, const TInvoiceTotalsGroup &b) {
                                                      return a.rate != b.rate ? a.rate < b.rate
                                                                              : int(a.partialPayment) < int(b.partialPayment);
                                                  }),
                                 g);
            // rawVat runs parallel to the groups and must grow at the same index, or VAT would be
            // added to another rate.
            rawVat.insert(rawVat.begin() + (it - t.groups.begin()), 0);
        }
        // Rounding each line before adding keeps the sum equal to the printed lines: 1.0040 twice
        // gives 2.00, not 2.01.
        it->net = MoneyAdd(it->net, Cents(line.amount));
        Currency &raw = rawVat[size_t(it - t.groups.begin())];
        if (!terms.roundTotal)
            raw = MoneyAdd(raw, line.vat);
    }
    Currency net = 0, vatBefore = 0;
    std::vector<Currency> discountShares, vatShares;
    for (size_t i = 0; i < t.groups.size(); ++i) {
        TInvoiceTotalsGroup &g = t.groups[i];
        if (terms.roundTotal)
            rawVat[i] = MoneyTimes(g.net, terms.defaultVat / 100.0);
        net = MoneyAdd(net, g.net);
        vatBefore = MoneyAdd(vatBefore, rawVat[i]);
        discountShares.push_back(MoneyTimes(g.net, d / 100.0));
        // The discount lowers the VAT by the same percentage: at 10 %, 19.00 becomes 17.10. A
        // negative rate makes the factor exceed 1 and raises it.
        vatShares.push_back(MoneyTimes(rawVat[i], (100.0 - d) / 100.0));
    }
    // Discount and VAT are rounded once for the whole invoice and only then split. Two groups of
    // 10.04 at 10 % have shares of 1.004 each, but the invoice's discount is 2.01, so the first
    // group gets 1.01 and the second 1.00.
    const Currency discount = Cents(MoneyTimes(net, d / 100.0));
    const Currency vat = Cents(MoneyTimes(vatBefore, (100.0 - d) / 100.0));
    const std::vector<Currency> discounts = SplitCents(discount, discountShares);
    const std::vector<Currency> vats = SplitCents(vat, vatShares);
    for (size_t i = 0; i < t.groups.size(); ++i) {
        t.groups[i].discount = discounts[i];
        t.groups[i].vat = vats[i];
    }
    t.net = net;
    t.discount = discount;
    t.vat = vat;
    t.prepaid = Cents(terms.prepaid);
    if (terms.fiveCents) {
        // The due amount has to be taken before the three figures change. Net 10.02 and VAT 0.81
        // give 10.83; rounded to 10.00 and 0.80 they give 10.80, so the rounding is -0.03. Groups
        // and prepaid keep their exact cents.
        const Currency exact = t.due();
        t.net = RoundTo5Cents(t.net);
        t.discount = RoundTo5Cents(t.discount);
        t.vat = RoundTo5Cents(t.vat);
        t.rounding = MoneySub(t.due(), exact);
    }
    return t;
}

TInvoiceTotals InvoiceTotalsOf(const TInvoiceFigures &f)
{
    TInvoiceTotals t;
    t.vat = Cents(f.vat);
    t.prepaid = Cents(f.payment_prepaid);
    if (f.totalbeforediscount != 0) {
        t.net = Cents(f.totalbeforediscount);
        // The stored total already lacks the prepayment, so that is taken out of the difference:
        // net 1000, total 700 and prepaid 200 leave a discount of 100. The amount due is then
        // total plus VAT, without deducting the prepayment twice.
        t.discount = MoneySub(MoneySub(t.net, Cents(f.total)), t.prepaid);
    } else {
        t.net = Cents(f.total);
        t.discount = Cents(MoneyTimes(f.total, f.discountpercentage / 100.0));
    }
    return t;
}

Currency InvoiceAmountDue(const TInvoiceFigures &f) { return InvoiceTotalsOf(f).due(); }

TInvoiceState InvoiceStateOf(const TInvoiceFigures &f, const QDate &today)
{
    TInvoiceState s;
    if (f.date_canceled.isValid()) {
        s.cancelled = true;
        return s;
    }
    // Both conditions count: a payment date with only part of the money received leaves the
    // invoice open. Received money is compared in cents, so 99.9960 settles 100.00.
    s.paid = f.date_payed.isValid() && RoundCurrency(2, f.payment_received) >= InvoiceAmountDue(f);
    s.open = !s.paid;
    s.due = s.open && f.date_due.isValid() && f.date_due <= today;
    return s;
}

TInvoiceState InvoiceStateOf(const TInvoiceFigures &f) { return InvoiceStateOf(f, CurrentLocalDateTime().date()); }

// The date is read once, so a run across midnight judges all rows by the same day.
void RecalcGroupSum(std::vector<TInvoiceSumNode> &nodes) { RecalcGroupSum(nodes, CurrentLocalDateTime().date()); }

void RecalcGroupSum(std::vector<TInvoiceSumNode> &nodes, const QDate &today)
{
    const int count = static_cast<int>(nodes.size());
    TInvoiceSumNode *footer = nullptr;
    // Sums are cleared before any row is added, so repeated calls don't accumulate. A group's
    // currency_lcid is not reset; later footers are left untouched.
    for (TInvoiceSumNode &n : nodes) {
        if (n.kind == TInvoiceSumNodeKind::Invoice)
            continue;
        if (n.kind == TInvoiceSumNodeKind::Footer) {
            if (footer)
                continue; // only the first footer takes sums
            footer = &n;
        }
        n.sums = TInvoiceSums{};
        n.issamecurrency = true;
    }

    int listLocale = 0;
    bool listSame = true;
    for (int i = 0; i < count; ++i) {
        const TInvoiceSumNode &row = nodes[static_cast<size_t>(i)];
        if (row.kind != TInvoiceSumNodeKind::Invoice || row.figures.date_canceled.isValid())
            continue;
        const TInvoiceAmounts amounts = CalcInvoiceAmounts(row.figures);
        CheckSameCurrency(row.currency_lcid, listLocale, listSame);

        // A root-level invoice, or one whose parent is not a group, counts in the footer only.
        if (row.parent >= 0) {
            if (row.parent >= count || row.parent == i)
                throw ERangeError(QStringLiteral("Ungültiger Elternknoten %1 der Rechnungszeile %2").arg(row.parent).arg(i));
            TInvoiceSumNode &parent = nodes[static_cast<size_t>(row.parent)];
            if (parent.kind == TInvoiceSumNodeKind::Group) {
                // A foreign currency clears the group's flag, but its sums go on adding; readers
                // must check the flag before showing them.
                CheckSameCurrency(row.currency_lcid, parent.currency_lcid, parent.issamecurrency);
                AddInvoiceSums(parent.sums, row.figures, amounts);
                ++parent.sums.totalcount;
                if (InvoiceStateOf(row.figures, today).due)
                    ++parent.sums.duecount;
            }
        }
        if (footer) {
            footer->issamecurrency = listSame;
            // After the first foreign currency the footer's amounts stay at the rows added before
            // it. Its counts are never raised here.
            if (listSame) {
                AddInvoiceSums(footer->sums, row.figures, amounts);
                footer->currency_lcid = listLocale;
            }
        }
    }
}

} // namespace kl
