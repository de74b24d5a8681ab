// Patch level 96: the indexes posting invoice items reads through. A billing
// period finds its time entries by project and start time, and a cancelled
// or merged invoice item finds the entries tied to it by its key; both read
// every time entry without an index.

#include "patchsteps.h"

#include "patchstepkit.h"

namespace kl {

namespace {

constexpr detail::TKLLevelIndex kLevel96Indexes[] = {
    {u"times", u"project_nr,fromtime"}, // the entries of a project's period
    {u"times", u"invoiceitem_nr"},      // the entries tied to an invoice item
};

} // namespace

bool KLDBPatchlevel96(TKLADConnection *connection, TKLPatchProgressSink *progress, QStringList *errors,
                      bool ignoreErrors)
{
    return detail::runIndexLevel(connection, progress, errors, ignoreErrors, 96, kLevel96Indexes);
}

} // namespace kl
