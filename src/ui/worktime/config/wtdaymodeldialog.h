#pragma once
// The day work-model dialog (target hours, day kind, frame and core time, flexible
// break, short-work hours): its two openers.

#include <QString>

class QWidget;

namespace kl {

// Opens the day model of the key (view right; a key that is no GUID or no row
// opens nothing); true unless cancelled.
bool ShowWorkmodelDayEdit(QWidget *owner, const QString &key);
// Opens a new day model (create right); its new key goes into `key`; true
// unless cancelled.
bool ShowWorkmodelDayNew(QWidget *owner, QString &key);

} // namespace kl
