#pragma once
// The view "holidaycalendars" of kl-viewhost: the live holiday calendars with
// the holidays of the current year as check boxes (--key: the calendar to
// focus).

#include "viewhost_registry.h"

namespace kl::viewhost {

TViewhostView CreateHolidayCalendarsView(const TViewhostContext &context);

} // namespace kl::viewhost
