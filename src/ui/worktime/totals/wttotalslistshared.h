#pragma once
// What the parts of the day-totals list ask alike: whether a row is a day
// (rather than a group, an employee or the footer), and whether the user
// reads durations as decimal hours.

#include "configuration.h"
#include "treerecords_worktime.h"
#include "wtincludes.h"

namespace kl {

// A day row of the list: the only kind that holds a day total.
inline bool WTTotalsIsDay(const TWorktimetotalRec &rec)
{
    return rec.Nodetype == ntwttWorktimetotal;
}

// The user configuration shows durations as decimal hours; no configuration
// read yet means clock times.
inline bool WTTotalsDurationsDecimal()
{
    const TConfiguration *cfg = KLConfiguration();
    return cfg && cfg->WTDurationdisplaymode == wtddmDecimal;
}

} // namespace kl
