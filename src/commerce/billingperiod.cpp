/*
 * Derives an invoice item from summed time entries and proposes its text. The amounts flow from
 * minutes to rounded hours to single price, so the time digits setting also moves the price. The
 * text is built independently of the amounts, from dates and names.
 */
#include "billingperiod.h"

#include "commercemoney.h"
#include "kl_datetime.h"
#include "kl_sysutils.h"

#include <algorithm>

namespace kl {

namespace {

QString BillingPeriodDateText(const QDate &d) { return DateToStr(TDateTime::fromQDate(d)); }

} // namespace

TBillingPeriodValues CalcBillingPeriodValues(const TBillingPeriodInput &in)
{
    TBillingPeriodValues v;
    v.quantity = RoundToDecimals(std::clamp(in.timesDecimalDigits, 0, 9), static_cast<double>(in.minutes) / 60.0);
    // Taken over rather than computed as price × hours, since rounding separates the two: 50
    // minutes and a net sum of 100.00 give 0.83 hours and a price of 120.48, whose product is
    // 99.9984.
    v.total = in.netsum;
    if (in.minutes < 1 || v.quantity == 0.0)
        v.price = in.netsum;
    else
        v.price = RoundCurrency(2, MoneyFromValue(MoneyToValue(in.netsum) / v.quantity));
    v.vat = RoundCurrency(2, MoneyTimes(in.netsum, in.defaultVatRate / 100.0));
    v.vatpercentage = in.defaultVatRate;
    return v;
}

QString ProposeBillingPeriodText(const TBillingPeriodTextInput &in)
{
    QString text;
    if (!in.projectname.isEmpty() || in.from.isValid() || in.till.isValid()) {
        if (in.from.isValid()) {
            text = BillingPeriodDateText(in.from);
            if (in.till.isValid() && in.till != in.from)
                text += QStringLiteral(" - ") + BillingPeriodDateText(in.till);
        } else if (in.till.isValid()) {
            text = BillingPeriodDateText(in.till);
        }
        if (!text.isEmpty())
            text += QStringLiteral(" | ");
        text = QString(text + in.projectname).trimmed();
    } else if (in.firstEntry.isValid() && in.lastEntry.isValid()) {
        text = BillingPeriodDateText(in.firstEntry) + QStringLiteral(" - ") + BillingPeriodDateText(in.lastEntry);
    } else {
        text = QStringLiteral("Abrechnungszeitraum");
    }
    if (!in.tasktext.isEmpty())
        text += QStringLiteral(" | ") + in.tasktext;
    // Comes last so that the employee stands before everything, giving employee | period | project
    // | task.
    if (!in.employeetext.isEmpty())
        text = in.employeetext + QStringLiteral(" | ") + text;
    return text;
}

} // namespace kl
