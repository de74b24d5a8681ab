#pragma once
// The built-in rows of the table users (the administrator and the none user),
// single values of the newest system row, and the start-up status line.

#include "klcurrentuser.h"   // KLAdminUserNr
#include "kl_hook.h"
#include "kl_variant.h"

#include <QString>

#include <functional>

namespace kl {

class TKLADConnection;

// Key of the none user (the none key of every table).
inline constexpr char16_t KLNoneUserNr[] = u"{11111111-1111-1111-1111-111111111111}";
// Shortcut and last name of the administrator row.
inline constexpr char16_t KLAdminShortcut[] = u"KLADMIN";
inline constexpr char16_t KLAdminLastname[] = u"Administrator";

// The initial administrator password (a setting of the installation; default
// "kovelup", the administrator's reset value). Only its hash is ever stored.
QString KLDBInitialAdminPassword();
void KLDBSetInitialAdminPassword(const QString &password);

// Makes sure the administrator row exists: when it does not (a cancelled row
// counts as existing), every other live user with the shortcut "KLADMIN" is
// cancelled and the row is inserted with the hash of the initial password. True
// when the row was inserted now; false when it existed, or the cancelling update
// (then nothing is inserted) or the insert failed.
// No message box; never raises for a failing statement. `owner` is not used;
// a null connection means the main connection (none: false).
bool KLDBEnsureAdminUser(void *owner, TKLADConnection *connection);

// Makes sure the none user row exists (admin 0, active 0, cancelled now,
// lastchange now in UTC). True when it was appended now; false when it existed.
// A failing insert reaches the caller; a failing read shows the database error box
// and raises. A null connection means the main connection.
bool KLDBEnsureNoneUser(TKLADConnection *connection);

// "select {id column} from {id system}" and, with the flag, " order by patchlevel desc".
QString KLDBSystemValueSQL(const QString &columnName, bool newestFirst);

// The column's value of the system row with the highest patch level, typed like
// the default; the default when there is no row or the read fails (the failure
// is shown in the database error box). A null connection means the main one.
TVariant KLDBReadSystemValue(const QString &columnName, const TVariant &defaultValue,
                             TKLADConnection *connection = nullptr);

// Shows the text as the start-up status: hands it to the splash hook when the
// process has a splash window, and always writes "<program>: text" to the debug output.
void SplashShowStatus(const QString &text);
// The receiver of the status texts (the desktop's splash window); empty: none.
using TKLSplashStatusHook = std::function<void(const QString &text)>;
// Installs the receiver; returns the previous one.
TKLSplashStatusHook KLSetSplashStatusHook(TKLSplashStatusHook hook);
// The slot behind it.
THookSlot<TKLSplashStatusHook> &KLSplashStatusHook();

} // namespace kl
