#pragma once
// The edit dialog of one come/go pair.

#include "kl_datetime.h"

#include <QString>

class QWidget;

namespace kl {

// Opens the pair of the employee (come and go stamp keys, either may be
// empty) on its day; true when the dialog was not cancelled.
bool ShowWorktimestampEditPair(QWidget *owner, const QString &user_nr, const QString &come_nr, const QString &go_nr,
                               TDateTime date);

} // namespace kl
