/*
 * Keeps the values of the signed-in session in one process-wide struct behind a read-write lock,
 * and the user's rights in the shared caches object, which that lock does not cover. Getters copy
 * a value out under the read lock and setters store one under the write lock, so no reference to
 * the struct reaches a caller. Log-out resets the user and his log-in values in one locked step
 * and then empties the rights cache. The questions about user keys build on these getters and hold
 * no state of their own.
 */
#include "klcurrentuser.h"

#include "klfuncs_startup.h"

#include <QReadWriteLock>

namespace kl {

namespace {

// Written at log-in on the main thread; read by every thread (SQL macros of
// the service's worker threads), hence the lock.
struct SessionState {
    QReadWriteLock lock;
    TKLCurrentUser user;
    bool singleUser = false;
    bool hideUsernames = false;
    QString loginUsergroup;
    bool projecttimeAvailable = false;
    bool worktimeAvailable = false;
    bool hasCTI = false;
    bool hasOutlook = false;
    bool hasActiveSyncClient = false;
};

SessionState &state()
{
    // Built on first use; the language makes this initialisation thread-safe, so the first calls
    // may come from several threads at once.
    static SessionState s;
    return s;
}

template <typename T, typename Member>
T readValue(Member member)
{
    SessionState &s = state();
    QReadLocker lock(&s.lock);
    // The returned copy is made before the lock is released, so the caller can use it without
    // locking.
    return s.*member;
}

template <typename Member, typename T>
void writeValue(Member member, const T &value)
{
    SessionState &s = state();
    QWriteLocker lock(&s.lock);
    s.*member = value;
}

} // namespace

TKLCurrentUser KLCurrentUser()
{
    return readValue<TKLCurrentUser>(&SessionState::user);
}

void KLSetCurrentUser(const TKLCurrentUser &user)
{
    TKLCurrentUser u = user;
    // The administrator test comes first: an administrator passed with level 0 gets 5, while for
    // others 9 becomes 5 and -1 becomes 0.
    u.securityLevel = u.isAdmin ? 5 : qBound(0, u.securityLevel, 5);
    writeValue(&SessionState::user, u);
}

void KLClearCurrentUser()
{
    {
        // One lock spans the whole reset, so no reader finds the old user beside cleared log-in
        // values. singleUser and hideUsernames are left alone, since they outlast a log-out.
        SessionState &s = state();
        QWriteLocker lock(&s.lock);
        s.user = TKLCurrentUser();
        s.loginUsergroup.clear();
        s.projecttimeAvailable = false;
        s.worktimeAvailable = false;
        s.hasCTI = false;
        s.hasOutlook = false;
        s.hasActiveSyncClient = false;
    }
    KLClearUserRights();
}

// Each of these getters copies the whole user record under its own lock, so two calls in a row may
// straddle a log-in. Take KLCurrentUser() once when several values must belong together.
QString KLCurrentUserNr() { return KLCurrentUser().userNr; }
QString KLCurrentUserDisplayName() { return KLCurrentUser().displayName; }
QString KLCurrentUserFirstName() { return KLCurrentUser().firstName; }
QString KLCurrentUserLoginName() { return KLCurrentUser().loginName; }
bool KLCurrentUserIsAdmin() { return KLCurrentUser().isAdmin; }
int KLCurrentUserSecuritylevel() { return KLCurrentUser().securityLevel; }

bool KLIsSingleUser() { return readValue<bool>(&SessionState::singleUser); }
void KLSetSingleUser(bool on) { writeValue(&SessionState::singleUser, on); }

bool KLHideUsernames() { return readValue<bool>(&SessionState::hideUsernames); }
void KLSetHideUsernames(bool on) { writeValue(&SessionState::hideUsernames, on); }

QString KLLoginUsergroup() { return readValue<QString>(&SessionState::loginUsergroup); }
void KLSetLoginUsergroup(const QString &usergroupNr) { writeValue(&SessionState::loginUsergroup, usergroupNr); }

bool KLProjecttimeAvailable() { return readValue<bool>(&SessionState::projecttimeAvailable); }
void KLSetProjecttimeAvailable(bool on) { writeValue(&SessionState::projecttimeAvailable, on); }

bool KLWorktimeAvailable() { return readValue<bool>(&SessionState::worktimeAvailable); }
void KLSetWorktimeAvailableFlag(bool on) { writeValue(&SessionState::worktimeAvailable, on); }

bool KLCurrentUserHasCTI() { return readValue<bool>(&SessionState::hasCTI); }
void KLSetCurrentUserHasCTI(bool on) { writeValue(&SessionState::hasCTI, on); }
bool KLCurrentUserHasOutlook() { return readValue<bool>(&SessionState::hasOutlook); }
void KLSetCurrentUserHasOutlook(bool on) { writeValue(&SessionState::hasOutlook, on); }
bool KLUserHasActiveSyncClient() { return readValue<bool>(&SessionState::hasActiveSyncClient); }
void KLSetUserHasActiveSyncClient(bool on) { writeValue(&SessionState::hasActiveSyncClient, on); }

// ---- rights cache

bool KLUserRightsLoaded()
{
    TKLCaches *caches = KLCachesIfExist();
    return caches && caches->UserRightsLoaded;
}

bool KLUserRightsContains(const QString &rightNr)
{
    TKLCaches *caches = KLCachesIfExist();
    return caches && caches->UserRightsLoaded && caches->UserRights.contains(rightNr);
}

void KLLoadUserRights(const QHash<QString, int> &rights)
{
    if (TKLCaches *caches = KLCachesIfExist()) {
        caches->UserRights = rights;
        caches->UserRightsLoaded = true;
    }
}

void KLClearUserRights()
{
    if (TKLCaches *caches = KLCachesIfExist()) {
        caches->UserRights.clear();
        caches->UserRightsLoaded = false;
    }
}

// ---- user keys

bool KLIsAdminUser(const QString &userNr)
{
    // Before log-in the current key is empty as well, so the call without a key then answers
    // false.
    const QString key = userNr.isEmpty() ? KLCurrentUserNr() : userNr;
    return key == QStringView(KLAdminUserNr) || key == QStringView(KLSystemUser2Nr);
}

bool KLIsCurrentUser(const QString &userNr)
{
    return userNr == KLCurrentUserNr();
}

bool KLIsValidLoginChar(QChar c)
{
    switch (c.unicode()) {
    case 1: case 3: case 22: case 24:   // Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X
        return true;
    default:
        break;
    }
    if (c.isLetterOrNumber())
        return true;
    switch (c.unicode()) {
    case 8: case u' ': case u'+': case u'-': case u'.': case u'/': case u'@': case u'\\': case u'_':
        return true;
    default:
        return false;
    }
}

} // namespace kl
