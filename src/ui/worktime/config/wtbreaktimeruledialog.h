#pragma once
// The break-time rule dialog: its two openers.

#include <QString>

class QWidget;

namespace kl {

// Opens the break-time rule of the key (view right; a key that is no GUID or no row
// opens nothing); true unless cancelled.
bool ShowBreaktimeruleEdit(QWidget *owner, const QString &key);
// Opens a new break-time rule (create right); its new key goes into `key`; true
// unless cancelled.
bool ShowBreaktimeruleNew(QWidget *owner, QString &key, const QString &name = QString());

} // namespace kl
