#pragma once
// Changes of single time entries outside the running entry: adding a closed
// entry, cancelling one, copying one to another day or user, moving one to
// another project or task, changing its start or end, and setting its
// location, price group or activity. The minute totals of projects, user
// assignments and tasks follow the entries; open views hear of the change by
// the item-changed broadcast. Main connection. Keys that are not GUID text
// reach no statement (the operation gives false or an empty key).

#include "kl_datetime.h"

#include <QString>

namespace kl {

// The rights of the time-entry operations.
inline constexpr char16_t KLRightAddTimestamp[] = u"{CC4EDA02-CF0F-4AFF-9AAA-C9622CF5A187}";
inline constexpr char16_t KLRightDeleteTimestamp[] = u"{68EBCEC7-E92B-4BAF-9730-D43FBB64E437}";
// Changing the location of an entry, and splitting one.
inline constexpr char16_t KLRightEditTimestamp[] = u"{C0065FAC-336C-4BC3-B332-0142E7CA2825}";

// A closed entry of the user (empty: the signed-in user) on the project and
// task, dated by its start; on a project with account mode 0 it is not to be
// billed. Needs the add right. True when written (its minutes then count on
// project, task and assignment).
bool AddTimestamp(const QString &userNr, const QString &projectNr, const QString &todoNr, TDateTime fromTime,
                  TDateTime tillTime, int pauseMinutes, const QString &comment, const QString &activityNr,
                  bool broadcast = true);

// Cancels the live entry (needs the delete right) and takes its minutes off
// the totals: off the given project, task and user, or, without a project
// key, off those stored in the entry. Cancel and totals stand or fall
// together. True when the entry was cancelled and the totals adjusted; an
// entry cancelled already gives false and changes nothing.
bool DeleteTimestamp(const QString &timesNr, const QString &projectNr, const QString &todoNr,
                     const QString &userNr, int minutes, bool broadcast = true);

// A copy of the entry on the date (times of day kept) or for another user: a
// fresh, unarchived entry whose minutes count like a new one's. Refused
// (newTimesNr empty) when the entry cannot be read or its project takes no
// bookings. True when the copy was written; newTimesNr is its key.
bool CopyTimestampToDate(const QString &timesNr, QString &newTimesNr, TDateTime date);
bool CopyTimestampToUser(const QString &timesNr, const QString &userNr, QString &newTimesNr);

// Moves the entry to the project and, when given, the task; moved to another
// project without a task it loses its task. The entry's save books its
// minutes over. True once the entry was read.
bool MoveTimestamp(const QString &timesNr, const QString &projectNr, const QString &todoNr = QString());

// A new start (and day) or end; minutes derived anew and booked by the save.
// True when written.
bool SetTimestampFromTime(const QString &timesNr, TDateTime fromTime);
bool SetTimestampTillTime(const QString &timesNr, TDateTime tillTime);

// Needs the edit right. True when the row was updated.
bool SetTimestampLocation(const QString &timesNr, const QString &location, bool broadcast = true);
// Sets the reference where it differs (an empty key stores the none key).
// True when the statement ran.
bool SetTimestampPricegroup(const QString &timesNr, const QString &pricegroupNr, bool broadcast = true);
bool SetTimestampActivity(const QString &timesNr, const QString &activityNr, bool broadcast = true);

} // namespace kl
