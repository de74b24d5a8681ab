// Patch level 95, the first level of this system's own: the indexes the day
// queries read through. The stamps and the day totals of one employee's day
// were found through the index on user_nr alone, which gets slower with every
// day of history; the subprojects of a project had no index at all, so the
// project totals read every project once per project.

#include "patchsteps.h"

#include "patchstepkit.h"

namespace kl {

namespace {

struct TLevel95Index {
    const char16_t *table;
    const char16_t *columns;
};

constexpr TLevel95Index kLevel95Indexes[] = {
    {u"worktimestamps", u"user_nr,stamptime"},             // the stamps of a user's days
    {u"worktimestamps", u"user_nr,worktimestamp_pair_nr"}, // the other stamps of a stamp's pair
    {u"worktimetotals", u"user_nr,fromtime"},              // the day totals of a user's days
    {u"projects", u"parent_project_nr"},                   // the subprojects of a project
};

} // namespace

bool KLDBPatchlevel95(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors,
                      bool ignoreErrors)
{
    detail::TKLLevelFrame frame;
    frame.level = 95;
    frame.announced = 1;
    frame.ignoreErrors = ignoreErrors;
    // Indexes only: no rights, no rows. One that is there already (the level
    // ran before and stopped) is left as it is.
    return detail::runLevel(frame, connection, progress, errors,
                            [&](TKLADConnection *adc, int, TKLPatchStepFlag &flag) {
        for (const TLevel95Index &index : kLevel95Indexes)
            flag.run(TKLPatchMode::Counted, [&] {
                return detail::createIndexIfMissing(adc, QString::fromUtf16(index.table),
                                                    QString::fromUtf16(index.columns), errors);
            });
        PatchlevelProgressStep();
        KLDBWritePatchlog(adc, frame.level, flag.value(), errors);
    });
}

} // namespace kl
