/*
 * Works out in one pass over the lines what merging them would give; the lines themselves stay
 * unchanged. Each line is first compared with the one before it, and a mismatch ends the run at
 * once with a warning. The first line becomes the target, the others are collected, and quantity,
 * minutes and amounts are summed over all of them. Price, final quantity and question are settled
 * after the loop, because they depend on whether two prices differed.
 */
#include "itemmerge.h"

#include "commercemoney.h"
#include "currencies.h"
#include "kl_sysutils.h"

namespace kl {

namespace {

// The warning that refuses merging `line` after `previous`, empty when they fit.
QString MergeMismatch(const TKLMergeLine &previous, const TKLMergeLine &line, const QString &noun)
{
    // The checks run in a fixed order, so a pair that differs in several ways reports the first
    // difference only.
    if (previous.billingPeriod != line.billingPeriod)
        return QStringLiteral("Sie können nur %1 die ebenfalls Abrechnungszeiträume sind zusammenfassen.").arg(noun);
    if (previous.itemunit_nr.compare(line.itemunit_nr, Qt::CaseInsensitive) != 0)
        return QStringLiteral("Sie können nur %1 mit der selben Einheit zusammenfassen.").arg(noun);
    if (previous.vatpercentage != line.vatpercentage)
        return QStringLiteral("Sie können nur %1 mit dem selben Mehrwertsteuersatz zusammenfassen.").arg(noun);
    if (previous.discountprice != line.discountprice || previous.discountpercentage != line.discountpercentage)
        return QStringLiteral("Sie können nur %1 mit dem selben Rabattsatz zusammenfassen.").arg(noun);
    return QString();
}

} // namespace

TKLMergePlan PlanItemMerge(const QList<TKLMergeLine> &lines, const TKLMergeOptions &options)
{
    TKLMergePlan plan;
    const TKLMergeLine *previous = nullptr;
    Currency netSum = 0;
    for (const TKLMergeLine &line : lines) {
        if (previous) {
            // Comparing neighbours is enough, as equality carries through to the first line. A
            // refused plan keeps the sums gathered so far, so its other fields must not be used
            // without looking at possible.
            plan.warning = MergeMismatch(*previous, line, options.itemsNoun);
            if (!plan.warning.isEmpty())
                return plan;
            if (previous->price != line.price)
                plan.pricesDiffer = true;
            plan.otherIndexes << line.index;
            // A date of 0 counts as no date: it never replaces a set one, and a target without a
            // date takes the next set one.
            if (line.itemdate != 0 && (plan.itemdate == 0 || line.itemdate < plan.itemdate))
                plan.itemdate = line.itemdate;
        } else {
            plan.targetIndex = line.index;
            plan.itemdate = line.itemdate;
        }
        plan.quantity += line.quantity;
        plan.minutes += line.minutes;
        plan.timeAmount = MoneyAdd(plan.timeAmount, line.total);
        netSum = MoneyAdd(netSum, MoneyTimes(MoneySub(line.price, line.discountprice), line.quantity));
        if (!line.comment.isEmpty() && line.comment != plan.comment)
            plan.comment = plan.comment.isEmpty() ? line.comment : plan.comment + QStringLiteral("\r\n") + line.comment;
        previous = &line;
    }
    // With no line or a single one, possible stays false and the warning empty.
    if (plan.otherIndexes.isEmpty())
        return plan;

    const TKLMergeLine &target = lines.first();
    const int count = static_cast<int>(plan.otherIndexes.size()) + 1;
    // The target's flag speaks for all lines here, since the mismatch check let no mixture
    // through.
    plan.periods = options.periodsByTime && target.billingPeriod;
    if (plan.periods) {
        plan.price = target.price;
        plan.discountprice = target.discountprice;
    } else if (plan.pricesDiffer) {
        // 2 at 10.00 and 3 at 5.00 without discount become 1 at 35.00. The discount amount is
        // already taken off in the sum, so keeping it would subtract it again.
        plan.price = netSum;
        plan.quantity = 1;
        plan.discountprice = 0;
        plan.question = QStringLiteral("Wollen Sie wirklich die %1 gewählten %2 zu einem Posten mit Preis %3 zusammenfassen?")
                            .arg(count)
                            .arg(options.itemsNoun, FormatCurrencyLCID(options.currencyLcid, 2, true, plan.price));
    } else {
        plan.price = target.price;
        plan.discountprice = target.discountprice;
        plan.question =
            QStringLiteral("Wollen Sie wirklich die %1 gewählten %2 zu einem Posten mit Menge %3 %4 zusammenfassen?")
                .arg(count)
                .arg(options.itemsNoun, FormatFixed(plan.quantity, 2), target.itemunitname);
    }
    plan.possible = true;
    return plan;
}

} // namespace kl
