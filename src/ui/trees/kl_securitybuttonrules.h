#pragma once
// The rules of the security-level button, apart from the widget: which levels
// its list offers the current user, what a chosen line means, its hint, and
// when a record's level locks the button. A user sees a record only when his
// own level is at least the record's, so the list ends at his own level.

#include <QString>
#include <QStringList>

namespace kl {

// The highest level the user may set: his own, 5 for an administrator.
int KLSecuritylevelBound(int userLevel, bool isAdmin);
// One line per level from 0 to the bound: text, level, enabled (0 for the
// level set), image index (the level) and ticked (1 for the level set).
QStringList KLSecuritylevelDropDownLines(int current, int userLevel, bool isAdmin);
// The level of a chosen line's value; 0 for a text that is no number.
int KLSecuritylevelFromValue(const QString &value);
// "Sicherheitsstufe: " and the level's text.
QString KLSecuritylevelHint(int level);
// True when a record of this level is above the user: the button is disabled.
bool KLSecuritylevelLocksButton(int level, int userLevel, bool isAdmin);

} // namespace kl
