#pragma once
// Money of the commercial views: amounts are `Currency` (four decimals). A
// product or quotient stored into an amount is rounded to four decimals with
// halves to even; rounding to cents stays `RoundCurrency(2, ...)`, halves away
// from zero.

#include "conversions.h"

namespace kl {

// The value (in currency units, e.g. 4.617 for 4,617 €) as an amount, rounded
// to four decimals with halves to even. A value whose fifth decimal is a half
// up to the binary representation of the double counts as a half (so 0.00125
// gives 0.0012 and 0.00135 gives 0.0014). ERangeError naming the value for NaN,
// infinity and values outside the range of `Currency`.
Currency MoneyFromValue(double value);

// The amount as a value in currency units (exact up to the precision of a double).
double MoneyToValue(Currency amount);

// amount × factor stored into an amount (halves to even). ERangeError as above.
Currency MoneyTimes(Currency amount, double factor);

// a + b and a - b of amounts; ERangeError naming both when the result leaves
// the range of `Currency`.
Currency MoneyAdd(Currency a, Currency b);
Currency MoneySub(Currency a, Currency b);

} // namespace kl
