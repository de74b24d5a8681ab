/*
 * Loads the live users from the database into a process-wide hash and answers lookups by user key
 * from it. One shared mutex covers all access: lookups run a small lambda under the shared lock, a
 * reload takes the exclusive lock. KLReadCachedUsers first builds a complete local hash and
 * touches the cache only to hand that over. Each lookup starts from its fallback answer, which
 * stands when the lambda never runs or finds nothing.
 */
#include "usercache.h"

#include "guidkeys.h"
#include "kl_clock.h"
#include "kladquery.h"

#include <shared_mutex>

namespace kl {

namespace {

// A function-local static is built on first use, thread-safely, so the mutex exists however early
// the first caller comes.
std::shared_mutex &cachesMutex()
{
    static std::shared_mutex m;
    return m;
}

TKLField *field(TKLADQuery &q, const QString &name)
{
    return q.FindField(name);
}

// A missing column gives an empty text like an absent value, which lets one reload routine serve
// databases with and without the newer columns.
QString text(TKLADQuery &q, const QString &name)
{
    TKLField *f = field(q, name);
    return f ? f->AsString() : QString();
}

// A whole number of the column; 0 for NULL, a missing column or a non-number.
int whole(TKLADQuery &q, const QString &name)
{
    TKLField *f = field(q, name);
    if (!f || f->IsNull())
        return 0;
    bool ok = false;
    const int value = f->Value().toInt(&ok);
    return ok ? value : 0;
}

// Exactly 1 counts as set: -1, 2, NULL and a missing column all give false.
bool isOne(TKLADQuery &q, const QString &name)
{
    return whole(q, name) == 1;
}

Currency money(TKLADQuery &q, const QString &name)
{
    TKLField *f = field(q, name);
    return f && !f->IsNull() ? f->AsCurrency() : 0;
}

} // namespace

bool KLReadLookupCaches(const std::function<void(const TKLCaches &caches)> &reader)
{
    std::shared_lock lock(cachesMutex());
    // Looked up under the lock, and the reference is good only inside the callback; a reader that
    // keeps it would use it unprotected.
    const TKLCaches *caches = KLCachesIfExist();
    if (!caches)
        return false;
    reader(*caches);
    return true;
}

// std::shared_mutex is not recursive, so a writer that calls either access routine again on its
// own thread would lock itself out.
bool KLWriteLookupCaches(const std::function<void(TKLCaches &caches)> &writer)
{
    std::unique_lock lock(cachesMutex());
    TKLCaches *caches = KLCachesIfExist();
    if (!caches)
        return false;
    writer(*caches);
    return true;
}

bool KLReadCachedUsers(TKLADConnection *adc)
{
    // Spares the query when there is nothing to fill; KLWriteLookupCaches tests again under the
    // lock.
    if (!KLCachesIfExist())
        return false;
    // "select *": columns added by later patch levels (title, nickname,
    // pricegroup_nr) are read when the database has them.
    auto q = KLDBOpenSQL(QStringLiteral("select * from users where storniert is null order by firstname, lastname"),
                         true, adc);
    QHash<QString, TKLCachedUserRec> users;
    if (q->Active()) {
        // Taken once, so all records of one reload carry the same lastread.
        const TDateTime readAt = Now();
        for (; !q->Eof(); q->Next()) {
            TKLCachedUserRec u;
            u.user_nr = text(*q, QStringLiteral("user_nr"));
            u.firstname = text(*q, QStringLiteral("firstname"));
            u.lastname = text(*q, QStringLiteral("lastname"));
            u.loginname = text(*q, QStringLiteral("shortcut"));
            u.nickname = text(*q, QStringLiteral("nickname"));
            u.title = text(*q, QStringLiteral("title"));
            u.email = text(*q, QStringLiteral("email"));
            u.active = isOne(*q, QStringLiteral("active"));
            u.admin = isOne(*q, QStringLiteral("admin"));
            u.SecurityLevel = whole(*q, QStringLiteral("securitylevel"));
            u.persnr = whole(*q, QStringLiteral("persnr"));
            u.pricegroup_nr = text(*q, QStringLiteral("pricegroup_nr"));
            u.priceperunit = money(*q, QStringLiteral("priceperbillingunit"));
            u.priceperunitinternal = money(*q, QStringLiteral("priceperbillingunitinternal"));
            u.billingunit = whole(*q, QStringLiteral("billingunit"));
            u.lastread = readAt;
            users.insert(u.user_nr, u);
        }
    }
    // Moving the finished hash copies no records, which keeps the exclusive lock short.
    return KLWriteLookupCaches([&](TKLCaches &caches) { caches.CachedUsers = std::move(users); });
}

bool KLGetCachedUser(const QString &userNr, TKLCachedUserRec &user)
{
    if (!IsGUIDSet(userNr))
        return false;
    bool found = false;
    KLReadLookupCaches([&](const TKLCaches &caches) {
        const auto it = caches.CachedUsers.constFind(userNr);
        if (it != caches.CachedUsers.cend()) {
            // Copied while the lock is held, because a reload may destroy the cached record as
            // soon as it is released.
            user = *it;
            found = true;
        }
    });
    return found;
}

bool KLIsUserActiveCached(const QString &userNr)
{
    if (!IsGUIDSet(userNr))
        return true;
    bool active = true;
    KLReadLookupCaches([&](const TKLCaches &caches) {
        const auto it = caches.CachedUsers.constFind(userNr);
        if (it != caches.CachedUsers.cend())
            active = it->active;
    });
    return active;
}

bool KLIsUserCached(const QString &userNr)
{
    if (!IsGUIDSet(userNr))
        return true;
    // This fallback covers a missing cache only; with a cache, a set but unknown key gives false.
    bool cached = true;
    KLReadLookupCaches([&](const TKLCaches &caches) { cached = caches.CachedUsers.contains(userNr); });
    return cached;
}

} // namespace kl
