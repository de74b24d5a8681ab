// Patch level 95, the first level of this system's own: the indexes the day
// queries read through. The stamps and the day totals of one employee's day
// were found through the index on user_nr alone, which gets slower with every
// day of history; the subprojects of a project had no index at all, so the
// project totals read every project once per project.

#include "patchsteps.h"

#include "patchstepkit.h"

namespace kl {

namespace {

constexpr detail::TKLLevelIndex kLevel95Indexes[] = {
    {u"worktimestamps", u"user_nr,stamptime"},             // the stamps of a user's days
    {u"worktimestamps", u"user_nr,worktimestamp_pair_nr"}, // the other stamps of a stamp's pair
    {u"worktimetotals", u"user_nr,fromtime"},              // the day totals of a user's days
    {u"projects", u"parent_project_nr"},                   // the subprojects of a project
};

} // namespace

bool KLDBPatchlevel95(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors,
                      bool ignoreErrors)
{
    return detail::runIndexLevel(connection, progress, errors, ignoreErrors, 95, kLevel95Indexes);
}

} // namespace kl
