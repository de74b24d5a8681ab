#pragma once
// Work time entered and corrected by hand: a whole working period with an
// optional break, a break inside stamped time, a changed stamp time, comment
// or workplace, and work periods and breaks taken over from the project time
// entries. Everything is built from single stamps through CreateWorktimestamp
// as manual entries that notify the open views; the day totals are
// recalculated once at the end. Also the presence and overlap questions the
// entry dialogs ask before they write.
//
// A chain of stamps is not one transaction: a stamp that cannot be written
// (the employment check refuses the day, a database failure) ends the chain
// with false, and the stamps written before it stay. A closed day is refused
// before the first stamp (with the closed-day message): nothing is written.

#include "kl_datetime.h"
#include "wtincludes.h"

#include <QString>

namespace kl {

// Times of day are taken from the time part of fromtime, tilltime, breakfrom
// and breaktill; the day comes from `date`.

// A period from fromtime to tilltime (0: open end; before fromtime: the next
// day) with an optional break (breakfrom and breaktill both not 0, the break
// starting before it ends and ending before the period does). A period across
// midnight is stored as two pairs, the first ending at 23:59:59 of its day.
// True when every stamp was written and the day totals came back.
bool InsertWorktimePeriod(const QString &user_nr, const QString &workplace_nr, TWTStampMode stampmode,
                          TDateTime date, TDateTime fromtime, TDateTime tilltime, TDateTime breakfrom,
                          TDateTime breaktill, TWTStampDevice stampdevice, const QString &comment);

// A break inside stamped time (breaktill before breakfrom: it ends on the next
// day): a go where the user is present at its start, the pause come and go,
// and a come where the user is present at its end. False, nothing written,
// when a break already lies in that range. True when the break was written
// and the day total of the date came back.
bool InsertBreakTimestamps(const QString &user_nr, TWTStampDevice stampdevice, bool ignorevirtual, TDateTime date,
                           TDateTime breakfrom, TDateTime breaktill);

// Moves the uncancelled stamp to the new time (a manual entry from then on),
// on a connection of its own; logs the change and recalculates the day of the
// stamp's new time. True when the row was changed; a stamp of a closed day, or
// one that would move into a closed day, stays where it is.
bool UpdateWorktimestampTime(const QString &worktimestamp_nr, bool notify, TDateTime stamptime);
// Set the comment (stored as given) or the workplace of the stamp, cancelled
// or not, unless its day is closed; no change log, no recalculation. True when
// the statement ran.
bool UpdateWorktimestampComment(const QString &worktimestamp_nr, const QString &comment, bool notify);
bool UpdateWorktimestampWorkplace(const QString &worktimestamp_nr, const QString &workplace_nr, bool notify);

// ---- questions of the entry dialogs (false when the stamps cannot be read)

// Whether the user is present in the range date+fromtime .. date+tilltime
// (ends included): `completely` over the whole range, else at any point.
bool IsUserPresentInTimerange(const QString &user_nr, bool completely, TDateTime date, TDateTime fromtime,
                              TDateTime tilltime);
// Whether the time lies inside one of the user's pairs of its day, leaving out
// the pair of the stamp to ignore.
bool IsUserPresentAtTime(const QString &user_nr, const QString &ignoreworktimestamp_nr, bool inclusive,
                         TDateTime stamptime, bool ignorevirtual);
// Whether a break of the user overlaps the range (read over the days from the
// break's start day to its end day).
bool BreakExistsInTimerange(const QString &user_nr, const QString &ignoreworktimestamp_nr, bool ignorevirtual,
                            TDateTime breakfrom, TDateTime breaktill);
// Whether the user (empty: the signed-in user) has an uncancelled stamp on one
// of the days.
bool HasWorktimestampsInRange(const QString &user_nr, TDateTime datefrom, TDateTime datetill);

// ---- taking over project time entries (right "Übernehmen der Arbeitszeiten
// aus den Projektzeiten"; user empty: the signed-in user)

// A period per day from the user's first to last project time entry, on days
// without stamps. The number of periods written.
int CreateWorktimestampsFromTimes(const QString &user_nr, TDateTime datefrom, TDateTime datetill);
// A break per time entry on the project the user starts when pausing (user
// setting ActionStartProjectOnPause), on days with stamps. The number of
// breaks written.
int CreateBreaksFromPauseTimes(const QString &user_nr, TDateTime datefrom, TDateTime datetill);

} // namespace kl
