/*
 * Converts between amounts held as scaled integers and doubles. MoneyFromValue is the one place
 * that rounds and checks a double, and MoneyTimes passes its product through it. MoneyAdd and
 * MoneySub stay in integers, so their results are exact.
 */
#include "commercemoney.h"

#include "kl_exceptions.h"

#include <cfloat>
#include <cmath>

namespace kl {

namespace {

QString CommerceMoneyValueText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("+Inf") : QStringLiteral("-Inf");
    // Seventeen significant digits identify a double uniquely, so the message shows the exact
    // value refused.
    return QString::number(value, 'g', 17);
}

[[noreturn]] void ThrowCommerceMoneyRange(double value)
{
    throw ERangeError(
        QStringLiteral("Betrag %1 außerhalb des Wertebereichs").arg(CommerceMoneyValueText(value)));
}

} // namespace

Currency MoneyFromValue(double value)
{
    if (!std::isfinite(value))
        ThrowCommerceMoneyRange(value);
    const double scaled = value * static_cast<double>(CurrencyScale);
    // 2^63: the first scaled value outside qint64.
    constexpr double kLimit = 9223372036854775808.0;
    // Also catches a finite value that became infinite through the scaling.
    if (!(scaled < kLimit && scaled > -kLimit))
        ThrowCommerceMoneyRange(value);

    // Floor keeps the fraction from 0 up to 1 for negative values as well: -12.5 gives -13 and
    // 0.5, and the odd -13 moves up to -12.
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // A decimal half such as 1.23455 is not exact in binary: a fraction within a
    // few units of the last place of 0.5 is taken as the half it stands for.
    const double tolerance = std::max(1e-9, std::fabs(scaled) * 8 * DBL_EPSILON);
    // 1.23455 scales to about 12345.5; 12345 is odd, so the result is 12346, or 1.2346.
    double rounded;
    if (std::fabs(fraction - 0.5) <= tolerance)
        rounded = std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0;
    else
        rounded = fraction < 0.5 ? whole : whole + 1.0;
    if (!(rounded < kLimit && rounded >= -kLimit))
        ThrowCommerceMoneyRange(value);
    return static_cast<Currency>(rounded);
}

double MoneyToValue(Currency amount)
{
    return static_cast<double>(amount) / static_cast<double>(CurrencyScale);
}

Currency MoneyTimes(Currency amount, double factor)
{
    return MoneyFromValue(MoneyToValue(amount) * factor);
}

Currency MoneyAdd(Currency a, Currency b)
{
    Currency result = 0;
    // The builtin reports overflow instead of running into undefined signed arithmetic.
    if (__builtin_add_overflow(a, b, &result))
        throw ERangeError(QStringLiteral("Betrag %1 + %2 außerhalb des Wertebereichs")
                              .arg(CommerceMoneyValueText(MoneyToValue(a)), CommerceMoneyValueText(MoneyToValue(b))));
    return result;
}

Currency MoneySub(Currency a, Currency b)
{
    Currency result = 0;
    if (__builtin_sub_overflow(a, b, &result))
        throw ERangeError(QStringLiteral("Betrag %1 - %2 außerhalb des Wertebereichs")
                              .arg(CommerceMoneyValueText(MoneyToValue(a)), CommerceMoneyValueText(MoneyToValue(b))));
    return result;
}

} // namespace kl
