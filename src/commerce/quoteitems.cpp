/*
 * Computes quote amounts from the single item up to the quote's sums. RecalcGroupSum walks the
 * items in display order, has QuoteItemAmounts work out each live normal item, and feeds the
 * result into two sets of sums: running ones that headings and subtotals reset, and footer ones
 * that cover the whole quote. The quote discount is applied to the footer sums afterwards. Results
 * are written back into the items, so their order and deleted marks must be settled before the
 * call.
 */
#include "quoteitems.h"

#include "kl_sysutils.h"
#include "itemvat.h"

#include <cmath>

namespace kl {

double ItemEffectiveQuantity(const QString &itemunit_nr, double quantity)
{
    // A quantity of 50 in the percent unit counts as 0.5; the key is compared without regard to
    // case.
    return itemunit_nr.compare(QStringView(KLQuoteItemUnitPercent), Qt::CaseInsensitive) == 0 ? quantity / 100.0
                                                                                              : quantity;
}

Currency ItemLineAmount(Currency netUnitPrice, double quantity, double discountPercentage)
{
    const Currency net = RoundCurrency(2, MoneyTimes(netUnitPrice, quantity));
    // The net is whole cents, an even count of the fourth decimal, so taking the
    // rounded discount off gives the same as rounding the discounted net.
    return MoneySub(net, MoneyTimes(net, discountPercentage / 100.0));
}

TQuoteItemAmounts QuoteItemAmounts(const TQuoteItemValues &item, bool showVAT, TKLInvoiceRoundMode roundMode)
{
    TQuoteItemAmounts a;
    const double quantity = ItemEffectiveQuantity(item.itemunit_nr, item.quantity);
    a.total = ItemLineAmount(MoneySub(item.price, item.discountprice), quantity, item.discountpercentage);
    const double rate = showVAT ? item.vatpercentage : 0.0;
    a.vat = MoneyTimes(a.total, rate / 100.0);
    // Rounding here makes the footer VAT a sum of whole cents: 19 % of 0.55 enters as 0.10 instead
    // of 0.1045.
    if (roundMode == klivrmRoundItems)
        a.vat = RoundCurrency(2, a.vat);
    return a;
}

double QuoteProjectQuantity(double minutes, int billingUnit)
{
    // 90 minutes at a unit of 60 give 1.5; the substitute 60 also keeps a unit of 0 from dividing
    // by zero.
    return minutes / static_cast<double>(billingUnit < 1 ? 60 : billingUnit);
}

double QuoteItemEffectiveVATRate(double storedRate, double defaultRate)
{
    return KLResolveVat(storedRate, defaultRate);
}

TQuoteSums RecalcGroupSum(QList<TQuoteItemValues> &items, const TQuoteSumOptions &options, bool renumber)
{
    TQuoteSums sums;
    sums.hasDiscountRows = options.discountPercentage != 0;
    sums.hasVATRow = options.showVAT;

    // Deleted subtotals are cleared as well, since the main loop skips them and they would keep
    // old sums.
    for (TQuoteItemValues &item : items) {
        if (item.itemtype == kliiElementSubTotal) {
            item.total = 0;
            item.vat = 0;
        }
    }

    Currency runningNet = 0;
    Currency runningVAT = 0;
    // Points into the list, so the loop must not add or remove items.
    const TQuoteItemValues *lastHeading = nullptr;
    for (TQuoteItemValues &item : items) {
        if (item.deleted)
            continue;
        switch (item.itemtype) {
        case kliiElementSubTotal:
            item.total = runningNet;
            item.vat = runningVAT;
            // Only an empty text is filled; once set, it no longer follows a changed heading. The
            // heading stays remembered after a subtotal, so a second one below it gets the same
            // text.
            if (item.itemtext.isEmpty() && lastHeading)
                item.itemtext = QStringLiteral("Summe ") + lastHeading->itemtext;
            // Items of 10 and 20, a subtotal, an item of 5 and another subtotal show 30 and 5.
            runningNet = 0;
            runningVAT = 0;
            break;
        case kliiElementTitle:
            runningNet = 0;
            runningVAT = 0;
            lastHeading = &item;
            break;
        case kliiElementInvoiceitem: {
            const TQuoteItemAmounts a = QuoteItemAmounts(item, options.showVAT, options.roundMode);
            item.total = a.total;
            item.vat = a.vat;
            sums.footerTotal = MoneyAdd(sums.footerTotal, a.total);
            sums.footerVAT = MoneyAdd(sums.footerVAT, a.vat);
            runningNet = MoneyAdd(runningNet, a.total);
            runningVAT = MoneyAdd(runningVAT, a.vat);
            break;
        }
        // Other kinds neither add to the running sums nor reset them.
        default:
            break;
        }
    }

    const double d = options.discountPercentage;
    sums.TotalPrice = sums.footerTotal;
    // The discount lowers the VAT in proportion. Net 100.00, VAT 19.00 and 10 % discount give VAT
    // 17.10, discount 10.00 and gross 107.10. A negative percentage makes the discount negative,
    // so subtracting it below adds the surcharge.
    sums.TotalVAT = MoneyTimes(sums.footerVAT, (100.0 - d) / 100.0);
    sums.TotalDiscountPrice = MoneyTimes(sums.TotalPrice, d / 100.0);
    if (d == 0) {
        sums.TotalPrice = RoundCurrency(2, sums.TotalPrice);
        sums.TotalVAT = RoundCurrency(2, sums.TotalVAT);
        sums.TotalDiscountPrice = RoundCurrency(2, sums.TotalDiscountPrice);
    }
    sums.TotalPriceWithDiscount = MoneySub(sums.TotalPrice, sums.TotalDiscountPrice);
    sums.grossTotal = MoneySub(MoneyAdd(sums.TotalPrice, sums.TotalVAT), sums.TotalDiscountPrice);

    if (renumber)
        RenumberQuoteItems(items);
    return sums;
}

void RenumberQuoteItems(QList<TQuoteItemValues> &items)
{
    int intern = 0;
    int display = 0;
    for (TQuoteItemValues &item : items) {
        if (item.deleted)
            continue;
        // A heading followed by two normal items gets internal positions 1, 2, 3, while the items
        // display 1 and 2. Deleted rows keep their old numbers and leave no gap.
        item.orderpos_intern = ++intern;
        if (item.itemtype == kliiElementInvoiceitem)
            item.orderpos_display = ++display;
    }
}

int QuoteItemCount(const QList<TQuoteItemValues> &items)
{
    int count = 0;
    for (const TQuoteItemValues &item : items) {
        if (!item.quoteitem_nr.isEmpty() && !item.deleted)
            ++count;
    }
    return count;
}

std::optional<double> ParseItemNumber(const QString &text)
{
    // the largest magnitude an amount can hold
    constexpr double maxNumber = 922337203685477.0;
    double value = 0;
    int whole = 0;
    if (TryStrToFloat(text, value)) {
        // taken as typed
    } else if (TryStrToInt(text, whole)) {
        value = whole;
    } else {
        return std::nullopt;
    }
    // Infinity and NaN are refused along with numbers too large, before they can reach the
    // currency arithmetic.
    if (!std::isfinite(value) || std::fabs(value) > maxNumber)
        return std::nullopt;
    return value;
}

QString ItemInvalidNumberMessage(const QString &text)
{
    return QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(text);
}

} // namespace kl
