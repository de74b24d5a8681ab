#pragma once
// The one validator of hand-made stamps: the pair dialog, the in-place
// correction of the list, the whole-day entry and the list's break, close and
// retro-stamp commands all ask it before they write. It tests, in the order
// the calling view reports them: employment, working day, absence, holiday,
// retroactive range, lock (a closed day, as the procedures judge it), order of
// come and go, future (later than now + 5 minutes), overlap with another pair
// of the day and the break rules; the verdict carries the caller's first
// refusal text. A refusal writes nothing.

#include "kl_datetime.h"

#include <QString>

namespace kl {

// Who asks: the texts and the order of the tests differ per view.
enum class TWTStampCaller : quint8 {
    EditPair,   // the pair edit dialog
    InPlace,    // a time cell of the list
    AddFull,    // the whole-day entry
    Command     // the list's break, close and retro-stamp commands
};

// What the day total of a user's day says (read once per shown day).
struct TWTDayState {
    TDateTime date;                 // the day these fields were read for (0: none)
    double actualhours = 0;
    QString absencetype_nr;         // empty: none
    bool closed = false;            // the day is closed (IsWorktimetotalDayClosed)
    bool locked() const { return closed; }
};
// Reads the user's live day total of the day (empty state when none) and
// whether the day is closed, with a total or without.
TWTDayState ReadWTDayState(const QString &user_nr, TDateTime date);

// Whether the day's recorded absence still allows stamps (half days, time off
// in lieu; a holiday or vacation when the week model allows work then).
bool WTAbsenceAllowsStamps(const QString &user_nr, TDateTime date, const QString &absencetype_nr);

// Which stamp of the pair is being set: both (dialogs), or the come or the go
// alone (a time cell of the list, closing an open pair, a retro stamp).
enum class TWTStampPart : quint8 { Pair, Come, Go };

// One stamp or pair to be written or changed.
struct TWTStampCheck {
    TWTStampCaller caller = TWTStampCaller::EditPair;
    TWTStampPart part = TWTStampPart::Pair;
    QString user_nr;
    TDateTime date;                 // the day of the pair (whole day)
    TDateTime fromtime;             // come: date and time (0: none)
    TDateTime tilltime;             // go: date and time (0: none)
    TDateTime breakfrom;            // whole-day entry: the break (0: none)
    TDateTime breaktill;
    QString ignore_from_nr;         // the stamps being changed (left out of the overlap test)
    QString ignore_till_nr;
    // The days the changed stamps were loaded on: they must lie in the allowed
    // range as well (0: new stamps).
    TDateTime loaded_from;
    TDateTime loaded_till;
    bool changesexisting = false;   // true: the time-edit range applies, else the manual-entry range
};

enum class TWTStampRefusal : quint8 {
    None, NoEmployment, NoWorkday, Absence, Holiday, Retroactive, Locked, Order, Future, Overlap, BreakTooShort,
    BreakOutside, BreakOrder, InvalidTime
};

struct TWTStampVerdict {
    TWTStampRefusal refusal = TWTStampRefusal::None;
    QString text;       // the first refusal text (empty when allowed)
    QString caption;    // the caption of a message box showing it ("Eingabeprüfung", "Überschneidung", ...)
    // A text the view shows although the entry is allowed (the whole-day
    // entry on a holiday the week model allows work on).
    QString notice;
    bool ok() const { return refusal == TWTStampRefusal::None; }
    // The pair dialog shows future and overlap only when saving; every other
    // refusal already keeps its OK button disabled.
    bool savetimeonly() const { return refusal == TWTStampRefusal::Future || refusal == TWTStampRefusal::Overlap; }
};

// "Montag, 09.03.2026": the weekday-date of the views' messages.
QString WTWeekdayDateText(TDateTime date);
// The fixed lines of the dialogs for a confirmed, approved or accounted day.
QString WTDayLockedText(TWTStampCaller caller);

// Runs the tests for the caller; the first refusal wins. The order per caller:
// - EditPair: employment, working day, absence, retroactive (the shown day by
//   the manual-entry limit, each loaded day by the time-edit limit), lock,
//   order (no text: the dialog colours the go time), future, overlap of the
//   come, then of the go;
// - InPlace (part Come or Go): retroactive (time-edit limit), lock, order,
//   future, overlap of the changed stamp;
// - AddFull: employment, working day, holiday, absence, break too short, break
//   outside the work time, future, retroactive (manual-entry limit), lock,
//   break order (no text: the dialog colours the break end);
// - Command: retroactive (manual-entry limit), lock, order of a go after its
//   come, future.
TWTStampVerdict CheckWTStamp(const TWTStampCheck &check, const TWTDayState &day);

} // namespace kl
