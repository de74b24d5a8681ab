// The caches keyed by SQL text: the bounded least-recently-used map, and the
// process-wide memos of the macro places and escape expansions, which must
// give every text exactly as the expansion without them does.
#include "sqlmacros.h"
#include "sqltextcache.h"

#include "kl_clock.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kl;

namespace {

// Switches the memos as asked for the test's time; the previous setting afterwards.
class CachingSwitch {
public:
    explicit CachingSwitch(bool on) : m_previous(KLDBSetSqlTextCaching(on)) {}
    ~CachingSwitch() { KLDBSetSqlTextCaching(m_previous); }
    CachingSwitch(const CachingSwitch &) = delete;
    CachingSwitch &operator=(const CachingSwitch &) = delete;

private:
    bool m_previous;
};

// Pins the clock at a UTC time of 10 March 2024.
std::shared_ptr<FixedClock> cacheClockAt(int h, int n, int s)
{
    return std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 10), QTime(h, n, s), Qt::UTC));
}

} // namespace

TEST(SqlTextLru, KeepsTheMostRecentlyUsedWithinItsCapacity)
{
    TKLTextLru<int> lru(3);
    lru.put(QStringLiteral("a"), 1);
    lru.put(QStringLiteral("b"), 2);
    lru.put(QStringLiteral("c"), 3);
    ASSERT_NE(lru.find(QStringLiteral("a")), nullptr);   // "a" is now the newest
    lru.put(QStringLiteral("d"), 4);                    // "b" goes
    EXPECT_EQ(lru.size(), 3u);
    EXPECT_EQ(lru.find(QStringLiteral("b")), nullptr);
    EXPECT_EQ(*lru.find(QStringLiteral("a")), 1);
    lru.put(QStringLiteral("c"), 30);   // replaces, keeps the size
    EXPECT_EQ(lru.size(), 3u);
    EXPECT_EQ(*lru.find(QStringLiteral("c")), 30);
    // A taken value leaves the cache.
    EXPECT_EQ(lru.take(QStringLiteral("c")), std::optional<int>(30));
    EXPECT_EQ(lru.take(QStringLiteral("c")), std::nullopt);
    EXPECT_EQ(lru.size(), 2u);
    lru.clear();
    EXPECT_TRUE(lru.empty());
    TKLTextLru<int> none(0);
    none.put(QStringLiteral("a"), 1);
    EXPECT_TRUE(none.empty());
}

// Every text on every server type: the expansion answered by the memos (the
// second time) is the one made without them, and a text with macros takes
// their values afresh on each expansion (the clock moves, the user changes).
TEST(SqlTextMemo, GivesEachTextAsTheExpansionWithoutItPerServerType)
{
    const char *texts[] = {
        "select * from users where user_nr = :ukey and storniert is null",
        "insert into t (a, b, c) values (?, ?, :now)",
        "update t set lastchange = :utcnow, by_nr = :kluser_nr where t_nr = ? and x <> :emptyguid",
        "select * from t where d >= :today and d < :thisyearend and s = ':now' -- :now\n and k = :klsystem_nr",
        "select x::date, :date, :DATE, :Now from t /* :today */ where {s it's :now} <> \"col:now\"",
        "select {fn LEFT(name, 3)}, {id order}, {l true} from {id users} where d = {dt 2024-01-02 08:00:00}",
        "select {LIMIT(5, 10)} a from (select b from c {LIMIT(2)}) d where e = {d 2024-01-02}",
        "select admin, parameter, vacationdaysentitlementfirstyear from users where {fn UCASE(admin)} = 'A'",
        "select :nowhere, :lastweek, :lastmonth, :lastyear, :thisweek, :thismonth, :thisyearbegin, :yesterday",
        "select a from t where b = :thisyear and c = { and d = :now",
        "select 1",
        "",
    };
    const int types[] = {kldbtMSAccess, kldbtMSSQL,      kldbtMySQL, kldbtSQLite,
                         kldbtOracle,   kldbtFirebird,   kldbtPostgreSQL, kldbtUnknown};
    TKLSqlContext anna{0, QStringLiteral("{0A000000-0000-4000-8000-000000000001}"),
                       QStringLiteral("{0B000000-0000-4000-8000-000000000001}"), 94};
    TKLSqlContext bert = anna;
    bert.userNr = QStringLiteral("{0A000000-0000-4000-8000-000000000002}");
    for (const int type : types) {
        anna.databaseType = bert.databaseType = type;
        for (const char *raw : texts) {
            const QString sql = QString::fromUtf8(raw);
            SCOPED_TRACE(testing::Message() << "type " << type << ": " << raw);
            for (const auto &clock : {cacheClockAt(8, 0, 0), cacheClockAt(8, 0, 1)}) {
                ScopedClock pin(clock);
                for (const TKLSqlContext *context : {&anna, &bert}) {
                    QString afresh;
                    {
                        CachingSwitch off(false);
                        afresh = KLDBPrepareSQL(sql, *context);
                    }
                    CachingSwitch on(true);
                    EXPECT_EQ(KLDBPrepareSQL(sql, *context).toStdString(), afresh.toStdString());
                    const quint64 hits = KLDBSqlTextCacheHits();
                    EXPECT_EQ(KLDBPrepareSQL(sql, *context).toStdString(), afresh.toStdString());
                    EXPECT_GT(KLDBSqlTextCacheHits(), hits) << "not answered from the memo";
                }
            }
        }
    }
}
