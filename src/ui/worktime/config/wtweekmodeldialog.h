#pragma once
// The week work-model dialog (a day model per weekday, week or month hours,
// rules, break mode): its two openers.

#include <QString>

class QWidget;

namespace kl {

// Opens the week model of the key (view right; a key that is no GUID or no row
// opens nothing); true unless cancelled.
bool ShowWorkmodelWeekEdit(QWidget *owner, const QString &key);
// Opens a new week model (create right); its new key goes into `key`; true
// unless cancelled.
bool ShowWorkmodelWeekNew(QWidget *owner, QString &key);

} // namespace kl
