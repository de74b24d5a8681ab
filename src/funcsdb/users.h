#pragma once
// Questions about the signed-in user that need the database (workgroup, project
// and supervisor duties, record security levels), one-value reads of a user row
// and the two password-reset commands of the user tree.

#include <QString>

namespace kl {

// Record kinds of KLCheckSecuritylevel.
enum TKLSecuritylevelKind : int {
    klslkClient = 0,
    klslkProject = 1,
    klslkTodo = 2,
    klslkNote = 3,
    klslkDocument = 4,
};

// The value an employee's password is reset to (a setting of the installation,
// default "lumbrick"). Only its hash is ever stored.
QString KLUserResetPassword();
void KLSetUserResetPassword(const QString &password);

// True when the current user leads a live workgroup (as deputy only while the
// deputyship is on and today lies in its date range); false on a database error.
bool KLIsWorkgroupInCharge();
// True when the current user is in charge or second in charge of a live project.
bool KLIsProjectInCharge();
// True when the current user supervises a live employment or, else, a live department.
bool KLIsSupervisor();
// True when the current user supervises a live vacation request.
bool KLIsVacationrequestSupervisor();

// True when the current user may open the record of that kind (0 client,
// 1 project, 2 task, 3 note, 4 document): administrators and an empty key at
// once; otherwise the user's level must reach the record's (no row: level 0).
// An unknown kind, an invalid key or a failed read deny. A denial with
// showMessage set is reported through the notifier. `owner` is not used.
bool KLCheckSecuritylevel(void *owner, int kind, const QString &key, bool showMessage);

// users.email of the user; empty for an invalid key or a missing row. A database
// error shows "Datenbankfehler" and raises.
QString KLGetUserEmail(const QString &userNr);
// users.loginmode of the user; 0 for an invalid key or a missing row. Errors as KLGetUserEmail.
int KLGetUserLoginmode(const QString &userNr);
// True when the user's login mode is "no login".
bool KLIsUserWithoutLogin(const QString &userNr);

// Resets an employee's password to KLUserResetPassword after asking, for the
// administrator only and never for a built-in system user; the user must change
// it at the next log-in and his web log-in lock is lifted. True when reset (also
// when the row was gone). A failing update raises. `owner` is not used.
bool KLResetUserPassword(void *owner, const QString &userNr);
// In developer mode: puts the SQL command that resets the built-in administrator's
// password to KLDBInitialAdminPassword on the clipboard and shows it; otherwise
// refuses with a message. Never changes the database; always false.
bool KLCreateAdminPasswordResetCommand(void *owner);
// Deletes the user's failed web log-ins (restapilog error codes 6 and above);
// false for an invalid key or after a database error (shown).
bool KLClearRestApiLoginErrors(const QString &userNr);

} // namespace kl
