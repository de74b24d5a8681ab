#pragma once
// The time entries of the built-in user "SYSTEM" (those whose user is the
// empty key) moved to a real employee: after the information and the pick of
// the employee, one statement gives every such live entry the employee, the
// change time and the changing user, in one transaction; afterwards the
// totals of the projects touched, with their employees' assignment totals,
// are computed again.

#include <QString>
#include <QStringList>

namespace kl {

class TKLADConnection;

// The live entries of the built-in user (none: the main connection).
int KLCountSystemTimestamps(TKLADConnection *adc = nullptr);

// The information shown before the employee is picked.
QString KLSystemTimestampsMoveText(int count);

// What the move came to.
struct TKLSystemTimestampsMove {
    bool moved = false;
    int count = 0;          // the entries counted before asking
    QString user_nr;        // the employee picked
    QStringList projects;   // the projects whose totals were computed again
};

// Moves the built-in user's entries: needs "Zeitstempel bearbeiten" and
// "Zeitstempel anderer Mitarbeiter ändern" (asked in that order) and a list
// that is not read-only; with no entries nothing is shown. The information
// comes first, then the employee picker (of the notifier); a cancel or a
// picked key that is no GUID key moves nothing. A failing statement rolls
// everything back and shows the database error. moved is true when the
// entries now belong to the employee.
TKLSystemTimestampsMove KLMoveSystemTimestampsToUser(void *owner, bool readOnly);

} // namespace kl
