#pragma once
// The date rules of holiday templates: fixed dates (recurring or a single
// occurrence) and the movable holidays computed from Easter for a year.

#include "kl_datetime.h"

namespace kl {

// Template types 0..2 carry a fixed date; 10..24 are movable (see
// GetMovableHolidayDate); any other type has no date.
inline constexpr int kHolidayTypeLastFixed = 2;

// The date of a movable holiday type in the year (Easter-based and the two
// Sunday rules); 0 for any other type and for a year outside 1..9999.
TDateTime GetMovableHolidayDate(int holidaytype, int year);

// The date of a fixed template in the year: a template stored with a year up
// to 1900 recurs (same day and month in `year`), a later year stands for that
// single occurrence and is returned unchanged. 0 when the day does not exist
// in `year` (29 February) or the year is outside 1..9999.
TDateTime GetFixedHolidayDate(TDateTime templateDate, int year);

// The date of a holiday of the template in the year: movable types through
// GetMovableHolidayDate, the others through GetFixedHolidayDate.
TDateTime GetHolidayDate(int holidaytype, TDateTime templateDate, int year);

} // namespace kl
