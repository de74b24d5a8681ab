#include "invoiceamounts.h"

#include "commercemoney.h"
#include "currencies.h"
#include "kl_clock.h"
#include "kl_exceptions.h"

namespace kl {

namespace {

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

Currency InvoiceAmountDue(const TInvoiceFigures &f)
{
    const Currency base = InvoiceDiscountBase(f);
    const Currency discount = MoneyTimes(base, f.discountpercentage / 100.0);
    const Currency due = MoneySub(MoneyAdd(MoneySub(base, discount), f.vat), f.payment_prepaid);
    return RoundCurrency(2, due);
}

TInvoiceState InvoiceStateOf(const TInvoiceFigures &f, const QDate &today)
{
    TInvoiceState s;
    if (f.date_canceled.isValid()) {
        s.cancelled = true;
        return s;
    }
    s.paid = f.date_payed.isValid() && RoundCurrency(2, f.payment_received) >= InvoiceAmountDue(f);
    s.open = !s.paid;
    s.due = s.open && f.date_due.isValid() && f.date_due <= today;
    return s;
}

TInvoiceState InvoiceStateOf(const TInvoiceFigures &f) { return InvoiceStateOf(f, CurrentLocalDateTime().date()); }

void RecalcGroupSum(std::vector<TInvoiceSumNode> &nodes) { RecalcGroupSum(nodes, CurrentLocalDateTime().date()); }

void RecalcGroupSum(std::vector<TInvoiceSumNode> &nodes, const QDate &today)
{
    const int count = static_cast<int>(nodes.size());
    TInvoiceSumNode *footer = nullptr;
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

        if (row.parent >= 0) {
            if (row.parent >= count || row.parent == i)
                throw ERangeError(QStringLiteral("Ungültiger Elternknoten %1 der Rechnungszeile %2").arg(row.parent).arg(i));
            TInvoiceSumNode &parent = nodes[static_cast<size_t>(row.parent)];
            if (parent.kind == TInvoiceSumNodeKind::Group) {
                CheckSameCurrency(row.currency_lcid, parent.currency_lcid, parent.issamecurrency);
                AddInvoiceSums(parent.sums, row.figures, amounts);
                ++parent.sums.totalcount;
                if (InvoiceStateOf(row.figures, today).due)
                    ++parent.sums.duecount;
            }
        }
        if (footer) {
            footer->issamecurrency = listSame;
            if (listSame) {
                AddInvoiceSums(footer->sums, row.figures, amounts);
                footer->currency_lcid = listLocale;
            }
        }
    }
}

} // namespace kl
