#pragma once
// The whole-day stamp entry: one employee's working period of a day with an
// optional break, entered as come and go stamps.

#include "kl_datetime.h"

#include <QString>

class QWidget;

namespace kl {

// Opens the whole-day entry for the employee and day (times, workplace and
// comment preset when given); true when something was saved, with the key of
// the last day total written.
bool ShowWorktimestampAddFull(QWidget *owner, QString &worktimetotal_nr, const QString &user_nr, TDateTime date,
                              TDateTime fromtime = 0, TDateTime tilltime = 0, const QString &workplace_nr = {},
                              const QString &comment = {});

} // namespace kl
