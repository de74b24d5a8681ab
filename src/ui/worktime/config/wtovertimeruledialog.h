#pragma once
// The overtime-rule dialog: its two openers.

#include <QString>

class QWidget;

namespace kl {

// Opens the overtime rule of the key (view right; a key that is no GUID or no row
// opens nothing); true unless cancelled.
bool ShowOvertimeruleEdit(QWidget *owner, const QString &key);
// Opens a new overtime rule (create right); its new key goes into `key`; true
// unless cancelled.
bool ShowOvertimeruleNew(QWidget *owner, QString &key, const QString &name = QString());

} // namespace kl
