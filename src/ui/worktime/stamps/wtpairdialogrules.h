#pragma once
// What the pair edit dialog decides without its window: the state of its
// controls after every change (error and info line, colours, OK) and the
// save of the two stamps of a pair.

#include "kl_datetime.h"
#include "wtrecords.h"
#include "wtentryrules.h"
#include "wtstampvalidator.h"

#include <QString>

class QWidget;

namespace kl {

// The rights the dialog tests, read once per refresh.
struct TWTEditPairRights {
    bool edit = false;          // edit work time
    bool changeothers = false;  // change other employees' work time
    bool editusers = false;     // edit employees
};
TWTEditPairRights ReadWTEditPairRights();

// The two stamps as they were read (a stamp that could not be read stays
// empty: no key).
struct TWTEditPairLoaded {
    TWTWorktimestampData come;
    TWTWorktimestampData go;
};
// Reads the come stamp and, when its key is set, the go stamp.
TWTEditPairLoaded LoadWTEditPair(const QString &come_nr, const QString &go_nr);

// The controls: the day, come and go as times of day (go 0: none).
struct TWTEditPairEntry : TWTEntryValues {};

// The fixed line disables date, times and workplace (`accounted`); the
// duration is go minus come, 0 without go.
struct TWTEditPairState : TWTEntryState {};

// The state refresh for the entry, the loaded stamps and the day total read
// for the entry's day.
TWTEditPairState RefreshWTEditPairState(const TWTEditPairEntry &entry, const TWTEditPairLoaded &loaded,
                                        const TWTDayState &day, const TWTEditPairRights &rights,
                                        const QString &currentuser_nr);

// The stamp times the entry gives: come on the day, go on the day (the next
// day when it lies before the come).
TDateTime WTEditPairComeTime(const TWTEditPairEntry &entry);
TDateTime WTEditPairGoTime(const TWTEditPairEntry &entry);

// Checks (overlap, future: an information box through the stamps' question
// port) and writes both stamps in one transaction: a changed time becomes a
// manual entry with a log row of kind 1 after the write, a go time without go
// stamp creates the go stamp. A failure rolls back and shows the error. On
// success the day total is recalculated and announced, `loaded` takes the new
// state and `worktimetotal_nr` the day total's key.
bool SaveWTEditPair(QWidget *owner, const TWTEditPairEntry &entry, TWTEditPairLoaded &loaded,
                    QString &worktimetotal_nr);

} // namespace kl
