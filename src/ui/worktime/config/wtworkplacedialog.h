#pragma once
// The workplace dialog: its openers. True when closed with OK (after saving);
// the opener of a new workplace hands back the new key even when cancelled.

#include <QString>

class QWidget;

namespace kl {

// The workplace of the key (view right; an empty key, a key that is no GUID or
// no row opens nothing).
bool ShowWorkplaceEdit(QWidget *owner, const QString &key);
// A new workplace of the site and department (create right; either key may be
// empty); its new key goes into `key`.
bool ShowWorkplaceNew(QWidget *owner, QString &key, const QString &companysite_nr, const QString &department_nr);

} // namespace kl
