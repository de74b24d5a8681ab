#pragma once
// Who is signed in: the current user's values set at log-in, the installation's
// single-user switch, the log-in values of the rights check (log-in rights group,
// module access), the anonymous-names switch, the rights cache of the current
// user, and the questions about user keys that need no database.

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

namespace kl {

// Keys of the two built-in system users of the table users.
inline constexpr char16_t KLAdminUserNr[] = u"{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}";
inline constexpr char16_t KLSystemUser2Nr[] = u"{E31BD71F-E187-4C0D-8D6D-4D56C855049E}";
// The display name of the built-in administrator, always.
inline constexpr char16_t KLAdminDisplayName[] = u"KLADMIN";

// The values of the logged-in user.
struct TKLCurrentUser {
    QString userNr;        // users.user_nr; empty before log-in
    QString displayName;   // first and last name, long form, no title, no personnel number
    QString firstName;     // users.firstname
    QString loginName;     // users.loginname
    bool isAdmin = false;  // users.admin
    int securityLevel = 0; // users.securitylevel 0..5; 5 whenever isAdmin is set
    QString mainWorkgroupNr; // users.mainworkgroup_nr (the one workgroup in single-workgroup mode)
    QString defaultActivityNr; // users.activity_nr: the activity a started time entry gets when none is given
};

// A copy of the current user's values.
TKLCurrentUser KLCurrentUser();
// Sets the current user (log-in, or the user editing his own record). The
// security level is limited to 0..5 and is 5 for an administrator.
void KLSetCurrentUser(const TKLCurrentUser &user);
// Log-out: clears the user, the log-in values and the rights cache.
void KLClearCurrentUser();

QString KLCurrentUserNr();
QString KLCurrentUserDisplayName();
QString KLCurrentUserFirstName();
QString KLCurrentUserLoginName();
bool KLCurrentUserIsAdmin();
int KLCurrentUserSecuritylevel();

// ---- the installation

// True for a single-user installation (rights grant everything, no workgroups,
// no personnel numbers in names). Off unless the installation sets it.
bool KLIsSingleUser();
void KLSetSingleUser(bool on);

// While on, every user name except the current user's is shown anonymously.
bool KLHideUsernames();
void KLSetHideUsernames(bool on);

// ---- log-in values of the rights check

// The rights group chosen at log-in; empty (or the none key) when there was no choice.
QString KLLoginUsergroup();
void KLSetLoginUsergroup(const QString &usergroupNr);
// The project-time module is on and the user's access mode includes project time.
bool KLProjecttimeAvailable();
void KLSetProjecttimeAvailable(bool on);
// The work-time module is on and the user may use it (see KLSetWorktimeAvailable).
bool KLWorktimeAvailable();
void KLSetWorktimeAvailableFlag(bool on);
// The logged-in user has telephony (users.hascti) and the Outlook module
// (users.hasoutlook) switched on, and he has a live active sync client. Set by
// the module switches of the employee dialog (UserModuleRefreshSessionFlags
// reads all three from the database); off after log-out.
bool KLCurrentUserHasCTI();
void KLSetCurrentUserHasCTI(bool on);
bool KLCurrentUserHasOutlook();
void KLSetCurrentUserHasOutlook(bool on);
bool KLUserHasActiveSyncClient();
void KLSetUserHasActiveSyncClient(bool on);

// ---- the rights cache of the current user (KLUserRights of the caches)

// True once the log-in code has filled the rights cache (even with no rights);
// false while the caches do not exist. An unloaded cache grants nothing.
bool KLUserRightsLoaded();
// The key is in the rights cache (exact, case-sensitive); false while the
// caches do not exist or the cache is not loaded.
bool KLUserRightsContains(const QString &rightNr);
// Replaces the rights cache and marks it loaded; nothing while the caches do not exist.
void KLLoadUserRights(const QHash<QString, int> &rights);
// Empties the rights cache and marks it not loaded.
void KLClearUserRights();

// ---- user keys

// True when the key (empty: the current user's key) is one of the two built-in
// system users; exact, case-sensitive comparison.
bool KLIsAdminUser(const QString &userNr = QString());
// True when the key equals the current user's key (exact text comparison); an
// empty key is the current user while nobody is logged in.
bool KLIsCurrentUser(const QString &userNr);
// True when the character may be typed into a login-name field: Ctrl+A, Ctrl+C,
// Ctrl+V, Ctrl+X, letters and digits (any script), backspace, blank and + - . / @ \ _.
bool KLIsValidLoginChar(QChar c);

} // namespace kl
