#pragma once
// The accumulated minutes of time entries on projects, tasks and user
// assignments, kept current by relative updates ("minutesneeded =
// minutesneeded + n"), so that bookings of several clients add up without
// reading the total first.

#include <QString>

namespace kl {

class TKLADConnection;

// The process-wide switch that leaves the LastChange stamp out of the minute
// updates of projects and tasks (for runs that must not mark every project as
// changed). Off at start; nothing in the business procedures sets it.
bool MinuteStampSwitch();
void SetMinuteStampSwitch(bool on);

// Adds the (possibly negative) minutes on the connection (none: the main
// connection): with the system setting UseProjectAssignments first to the
// user's live assignment to the project, and only when that statement ran on
// to the project; then, when the task key is set, to the task. True when the
// last statement run succeeded; false when a key is no GUID key (nothing runs),
// or the project is empty, or a statement failed.
bool AddMinutesNeeded(TKLADConnection *adc, const QString &projectNr, const QString &todoNr, int minutes,
                      const QString &userNr);

// The totals after a time entry changed by `minutes` (signed): with a set
// project the user's assignment (with UseProjectAssignments) and the project,
// then with a set task the task; a delta of 0 changes nothing. True when every
// statement that ran succeeded; the task is skipped (false) when the project
// failed. False without any statement when a key is neither empty nor GUID text.
// No connection: the main connection.
bool AddMinutesToTotals(const QString &projectNr, const QString &todoNr, const QString &userNr, int minutes,
                        TKLADConnection *adc = nullptr);
// Takes the minutes off the task; false for a task that is not set or not GUID
// text, for 0 minutes, or when the statement failed.
bool SubtractTaskMinutes(const QString &todoNr, int minutes, TKLADConnection *adc = nullptr);

} // namespace kl
