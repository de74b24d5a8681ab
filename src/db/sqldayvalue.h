#pragma once
// The date and date-time literals of the SQL texts take day values of the
// years 1 to 9999 only: the range the day-based value can express as a
// calendar date. The dialects and the SQL macros check alike.

#include "kl_datetime.h"
#include "kl_exceptions.h"

#include <QString>

#include <cmath>

namespace kl {

inline void checkDayValue(TDateTime value)
{
    if (!std::isfinite(value.days()) || value.days() < -693593.0 || value.days() >= 2958466.0)
        throw EConvertError(QStringLiteral("Ungültiger Datumswert für SQL: %1").arg(value.days()));
}

} // namespace kl
