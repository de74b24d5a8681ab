#pragma once
// The company-site and department dialogs: their openers. Each opener returns
// true when the dialog was closed with OK (after saving); the openers of a new
// object hand back the new key even when the user cancels.

#include <QString>

class QWidget;

namespace kl {

// The site of the key (view or edit right; an empty key, a key that is no GUID
// or no row opens nothing).
bool ShowCompanysiteEdit(QWidget *owner, const QString &key);
// A new site (create right); its new key goes into `key`.
bool ShowCompanysiteNew(QWidget *owner, QString &key);
// The department of the key (view or edit right).
bool ShowDepartmentEdit(QWidget *owner, const QString &key);
// A new department of the site (create right; the site key may be empty).
bool ShowDepartmentNew(QWidget *owner, QString &key, const QString &companysite_nr);

} // namespace kl
