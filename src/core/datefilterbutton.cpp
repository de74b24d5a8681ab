/*
 * Maps a date filter to a button picture number, with every unlisted value taking the default.
 */
#include "datefilterbutton.h"

namespace kl {

int KLFilterDateButtonImage(TqvKLTreeFilterDate filter)
{
    switch (filter) {
    case klfdDateAll: return 16;
    case klfdDateToday:
    case klfdDateThisWeek:
    case klfdDateThisMonth:
    case klfdDateThisYear: return 109;
    default: return 123;
    }
}

} // namespace kl
