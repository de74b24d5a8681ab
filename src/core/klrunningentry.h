#pragma once
// The process-wide values that mirror the signed-in user's running time entry
// for the views: which entry, project and task run, the last ones that ran,
// and the flags of the start and stop in progress. Only the running-entry
// procedures and the split of a running entry write them; they run on the
// main thread, so the values take no lock. All empty or false at start and
// after KLClearRunningEntry.

#include "kl_hook.h"

#include <QString>

#include <functional>

namespace kl {

struct TKLRunningEntry {
    QString ActiveProject_nr;
    QString ActiveTodo_nr;
    QString ActiveTimes_nr;   // the running `times` row
    QString ActiveParentProject_nr;
    QString LastActiveProject_nr;
    QString LastActiveTodo_nr;
    QString ActiveTodoText;
    bool QuickStartProjectRunning = false;
    bool ProjectStartInProgress = false;
    bool ProjectStopBusy = false;
    // The telephone call in progress, written by the telephony code: the
    // project of the call (a running entry on it is an interruption, after
    // which the project that ran before comes back) and the key of its
    // call-log row, which the stopped entry of the signed-in user takes over.
    // The stop clears the interruption project.
    QString InterruptProject_nr;
    QString CallCtilog_nr;
};

// The values themselves (main thread only).
TKLRunningEntry &KLRunningEntry();
// Back to the start values (sign-out, program end).
void KLClearRunningEntry();

// Stops the signed-in user's running entry now (owner: the calling form, none
// in headless code); true when it was stopped. The running-entry procedures
// install it; tests script it.
using TKLStopActiveTimestamp = std::function<bool(void *owner)>;
THookSlot<TKLStopActiveTimestamp> &KLStopActiveTimestampHook();
// The installed stop; without one nothing is stopped: logged, false.
bool StopActiveTimestamp(void *owner);

} // namespace kl
