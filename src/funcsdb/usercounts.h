#pragma once
// Small database questions several modules ask: how many users of a login mode
// exist, the SQL conditions for work-time and project-time access, two switches
// of the system row, and the typed-code confirmation before deleting.

#include <QString>

namespace kl {

class TKLADConnection;

// Live users of the login mode with a shortcut that is neither empty nor
// "KLADMIN", active or not; 0 on a database error. Connection none: the main one.
int KLCountUsersByLoginmode(int loginmode, TKLADConnection *adc = nullptr);
// KLCountUsersByLoginmode for desktop users (mode 0).
int KLCountDesktopUsers(TKLADConnection *adc = nullptr);
// KLCountUsersByLoginmode for desktop-and-web users (mode 4).
int KLCountDesktopWebUsers(TKLADConnection *adc = nullptr);
// Live, active users of the login mode except the shortcut "KLADMIN" (no
// shortcut counts); 0 on a database error.
int KLCountActiveUsersByLoginmode(int loginmode, TKLADConnection *adc = nullptr);
// KLCountActiveUsersByLoginmode for mode 0.
int KLCountActiveDesktopUsers(TKLADConnection *adc = nullptr);
// KLCountActiveUsersByLoginmode for mode 4.
int KLCountActiveDesktopWebUsers(TKLADConnection *adc = nullptr);

// "(a.accessmode = 2 or a.accessmode = 0)": users with work-time access; an
// empty alias leaves out the prefix. An alias that is no plain SQL name
// (letters, digits, "_") raises kl::EInvalidArgument.
QString KLAccessmodeCondition(const QString &tableAlias = QString());
// The same with 1 and 0: users with project-time access.
QString KLAccessmodeConditionProjecttime(const QString &tableAlias = QString());

// The system switch usepassword (0 when missing; a read error is shown).
int KLGetUsePassword(TKLADConnection *adc = nullptr);
// The system switch workgroupmode; always 0 on MS Access and SQLite.
int KLGetWorkgroupMode(TKLADConnection *adc = nullptr);

// True when the deletion of the named object may go on: at once while the
// system setting ProjectsDeleteAskForCode is off (or there are no system
// settings); otherwise only after the user typed the two-digit code shown,
// asked again after every wrong entry; false for cancel. `owner` is not used.
bool KLConfirmDeleteByCode(void *owner, const QString &name);

} // namespace kl
