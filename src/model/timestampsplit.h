#pragma once
// The time-entry procedures that talk to the user: splitting an entry at a
// point in time (the second part may go to another project), checking a new
// or changed entry against the user's other entries for overlaps, and ending
// the running entry of another user. Questions, messages and the date-time
// input go through the notifier (owner: the calling form, none in headless
// code). Main connection; keys that are not GUID text reach no statement.

#include "kl_datetime.h"
#include "kl_hook.h"

#include <QString>

#include <functional>

namespace kl {

// Splitting the entries of other users (beside the edit right, which splitting needs).
inline constexpr char16_t KLRightEditForeignTimestamps[] = u"{EC8B5999-0B3F-4977-A0D3-775F32B126EF}";
// Don't-ask-again keys of the questions.
inline constexpr char16_t KLAskOverlappingTimestamp[] = u"{9D2D3EA5-C7E1-4E8A-8B97-CDCA4ADAE60A}";
inline constexpr char16_t KLAskFinishForeignTimestamp[] = u"{78391BCA-B478-429D-A109-C9C530CE999D}";

// Splits the entry `minutes` after its start. The first part stays under the
// entry's key and keeps the pause; with a target project the rest becomes a
// new entry there (for a running entry a new running entry, which becomes the
// process's running entry), without one the rest is dropped. The minute
// totals follow; everything is written in one transaction. newTimesNr is the
// new entry's key, the entry's own key without a target project, or empty
// when refused: no split right, another user's entry without the right for
// those, or a point not strictly inside the entry (for a running entry: before
// now), each with its message. True when split.
bool SplitTimestamp(void *owner, const QString &timesNr, int minutes, const QString &targetProjectNr,
                    QString &newTimesNr);

// With the user setting AvoidOverlappingTimestamps (or checkAlways): whether the
// span fromTime..tillTime may be booked for the user. Another live, finished
// entry of the user (not the one being edited) overlaps when the new start plus
// one second lies before its end and the new end after its start; entries that
// only touch do not, running entries never do. An overlap asks the user, naming
// the first such entry; true for yes, for no overlap and with the check off.
// False for keys that are not GUID text.
bool CheckTimestampOverlap(void *owner, const QString &userNr, const QString &editedTimesNr, TDateTime fromTime,
                           TDateTime tillTime, bool checkAlways = false);

// The stop of a user's running entry: owner, end (in and out; 0 = now), user,
// no-follow-up, from-switch, comment, keep-end. True when the stop ran to its
// end. The running-entry procedures install it.
using TKLProjectStop = std::function<bool(void *owner, TDateTime &endTime, const QString &userNr, bool noFollowUp,
                                          bool fromSwitch, const QString &comment, bool keepEnd)>;
THookSlot<TKLProjectStop> &KLProjectStopHook();
// The installed stop; false when none is installed.
bool KLBLProjectStop(void *owner, TDateTime &endTime, const QString &userNr, bool noFollowUp, bool fromSwitch,
                     const QString &comment, bool keepEnd);

// Ends another user's running entry after a question and the input of the end
// (proposed: now; asked again while it lies before the start or the stop
// raises). The stop's result; false when the entry cannot be read, the user
// says no or cancels the input.
bool FinishForeignTimestamp(void *owner, const QString &timesNr);

} // namespace kl
