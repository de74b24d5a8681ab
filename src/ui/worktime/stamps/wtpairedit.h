#pragma once
// The in-place correction of the stamp-pair list without the widget: which
// cells of a pair may be edited, what a new cell text means (refused with a
// message, ignored, or a time or comment to write) and the write itself. The
// list's edit cycle calls these and only shows the outcome.

#include "treerecords_worktime.h"

#include <QString>

#include <functional>

namespace kl {

// Who edits, and on which list.
struct TWTPairEditEnv {
    bool readonly = false;
    bool editright = false;           // "edit work time"
    bool changeothersright = false;   // "change work time of other employees"
    QString currentuser_nr;
    TDateTime today;                  // whole day
    // Whether the employee's day total of the day is closed (belongs to a
    // month request whose approval state is above 0).
    std::function<bool(const QString &user_nr, TDateTime day)> dayclosed;
};
// The signed-in user's rights, today by the clock, closed days from the database.
TWTPairEditEnv WTPairEditEnvOfSignedInUser(bool readonly);

// Whether the cell (column position) of the node record may be edited: only
// the come time (1), the go time (2) and the comment (8) of a pair.
bool WTPairCellEditable(const TWorktimestampPairRec *rec, int column, const TWTPairEditEnv &env);

// The time-of-day text of a cell ("hh:nn" or "hh:nn:ss", blanks around
// allowed); false for anything else.
bool WTParseCellTime(const QString &text, TDateTime &timeofday);

// What a new cell text comes to.
enum class TWTPairEditAction : quint8 {
    Unchanged,   // nothing to do: the editor closes, the list is not read again
    Invalid,     // no time: the message is shown and the editor opens again
    Refused,     // a check refused: the message is shown, the old value stays
    WriteTime,   // write `value` to the come or go stamp
    WriteComment // write `comment` to both stamps
};
struct TWTPairEditStep {
    TWTPairEditAction action = TWTPairEditAction::Unchanged;
    QString message;
    TDateTime value;
    QString comment;
};

// The text's trailing line breaks and blanks are removed first. Runs the time
// steps (parse, unchanged, retroactive range, order, future, overlap) for the
// come (1) and go (2) columns, the comparison for the comment (8).
TWTPairEditStep WTPairEditText(const TWorktimestampPairRec &rec, int column, const QString &text);

// Writes the step to the database: a time moves the stamp (a manual entry from
// then on), or, for a pair without go stamp, creates the go as a manual entry;
// then the node's time is set, the day total recalculated and announced. A
// comment goes to both stamps and the node. False when the write failed (the
// node keeps its value).
bool WTPairEditWrite(TWorktimestampPairRec &rec, int column, const TWTPairEditStep &step);

} // namespace kl
