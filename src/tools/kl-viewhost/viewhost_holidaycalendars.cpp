// The view "holidaycalendars" of kl-viewhost.
#include "viewhost_holidaycalendars.h"

#include "viewhost_treeform.h"
#include "viewhost_wtdialogs.h"

#include "wtholidaycalendarlist.h"

namespace kl::viewhost {

TViewhostView CreateHolidayCalendarsView(const TViewhostContext &context)
{
    // the work-time module (its rights) and the calendar names, before the list asks them
    LoadWorktimeLists();
    auto list = std::make_unique<TqvWTTreeHolidayCalendars>();
    return WorktimeListView(std::move(list), context);
}

} // namespace kl::viewhost
