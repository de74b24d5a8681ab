#pragma once
// The process-wide user cache (every live row of users, keyed by user_nr) and
// the lock that makes the lookup caches safe to read from several threads: the
// card-reader service reads names on its own thread while the desktop reloads.
//
// A reload reads the whole table first and then swaps the new contents in
// under the lock, so a reader sees either the old or the new cache, never a
// partly filled one.

#include "klfuncs_startup.h"

#include <QString>

#include <functional>

namespace kl {

class TKLADConnection;

// ---- access to the lookup caches (user, workgroup, activity, work-area,
// work-process, contact e-mail and report-template caches)

// Runs the reader with the caches under the shared lock; false (reader not
// called) while the caches do not exist. The reader must not call back into
// these routines.
bool KLReadLookupCaches(const std::function<void(const TKLCaches &caches)> &reader);
// Runs the writer with the caches under the exclusive lock; false (writer not
// called) while the caches do not exist. Writers only swap in contents read
// beforehand: no database work under the lock.
bool KLWriteLookupCaches(const std::function<void(TKLCaches &caches)> &writer);

// ---- the user cache

// Reloads the user cache from the live users of the connection (none: the main
// connection), in the order of firstname, lastname. False when the cache does
// not exist (nothing is read). Database errors show "Datenbankfehler" and reach
// the caller; the cache then keeps its old contents.
bool KLReadCachedUsers(TKLADConnection *adc = nullptr);

// Copies the cached record of the user into `user` and answers true when the
// cache exists, the key is set and the user is cached; otherwise `user` is
// left as it was and the answer is false.
bool KLGetCachedUser(const QString &userNr, TKLCachedUserRec &user);
// The cached active flag; true when there is no cache, the key is not set or
// the user is not cached.
bool KLIsUserActiveCached(const QString &userNr);
// Whether the user is cached; true when there is no cache or the key is not set.
bool KLIsUserCached(const QString &userNr);

} // namespace kl
