// Lookups by key and the lookup caches, seen through the recording driver
// standing in for the main connection: which keys reach the database at all
// (and bound, never in the text), the cache answers, the user cache's reload
// on a miss, and readers on other threads while the main thread reloads.

#include "lookups.h"

#include "cachereload.h"
#include "dbparams.h"
#include "kl_recordingconnection.h"
#include "kl_recordingdriver.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "kladconnection.h"
#include "klcurrentuser.h"
#include "klfuncs_startup.h"
#include "sysconfiguration.h"
#include "usercache.h"
#include "usernames.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

using namespace kl;

namespace {

// A well-formed key that the lookups treat as unset. It would pass a check of the form alone, so
// the tests try it apart from the malformed keys.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kKey = QStringLiteral("{7D3A9B2C-1E4F-4A6B-8C0D-2E3F4A5B6C7D}");
const QString kMax = QStringLiteral("{0B6F4E8C-7C2D-4E61-9E0A-2D3C4B5A6978}");
const QString kAnna = QStringLiteral("{9A8B7C6D-5E4F-4321-8765-0FEDCBA98765}");
const QString kNew = QStringLiteral("{5E1C9A7B-3D2F-4A6E-8B0C-1F2E3D4C5B6A}");

// Every lookup that reads the database, as a text result (numbers as text).
struct Lookup {
    // Printed in the failure messages, and used to pick out the two currency lookups that answer
    // differently for an invalid key.
    const char *name;
    std::function<QString(const QString &key)> call;
};

// Gives all these lookups one signature so that a test can run them in a loop. The invalid-key
// test and the bound-query test both go through this list, so an entry added here must run no
// statement for a malformed key, and exactly one, with the key bound, for a valid key.
QList<Lookup> databaseLookups()
{
    // Turns a number into text, so a numeric lookup that finds nothing shows up as "0", which the
    // tests accept beside the empty string. The lambdas capture it by value because the returned
    // list outlives this function.
    const auto num = [](int v) { return QString::number(v); };
    return {
        {"KLTodoGetClient_Nr", [](const QString &k) { return KLTodoGetClient_Nr(k); }},
        {"KLTodoGetProject_Nr", [](const QString &k) { return KLTodoGetProject_Nr(k); }},
        {"KLGetClientNrFromProject", [](const QString &k) { return KLGetClientNrFromProject(k); }},
        {"KLProjectGetParent_Nr", [](const QString &k) { return KLProjectGetParent_Nr(k); }},
        {"KLProjectGetProjectnumber", [](const QString &k) { return KLProjectGetProjectnumber(k); }},
        {"KLGetInvoicenumber", [](const QString &k) { return KLGetInvoicenumber(k); }},
        {"KLInvoiceitemGetInvoice_Nr", [](const QString &k) { return KLInvoiceitemGetInvoice_Nr(k); }},
        {"KLInvoiceGetClient_Nr", [](const QString &k) { return KLInvoiceGetClient_Nr(k); }},
        {"KLInvoiceGetProject_Nr", [](const QString &k) { return KLInvoiceGetProject_Nr(k); }},
        {"KLQuoteGetClient_Nr", [](const QString &k) { return KLQuoteGetClient_Nr(k); }},
        {"KLQuoteGetProject_Nr", [](const QString &k) { return KLQuoteGetProject_Nr(k); }},
        {"KLCountInvoiceTimes", [num](const QString &k) { return num(KLCountInvoiceTimes(k)); }},
        {"KLGetInvoiceOutputType", [num](const QString &k) { return num(KLGetInvoiceOutputType(k)); }},
        {"KLClientGetMainContact_Nr", [](const QString &k) { return KLClientGetMainContact_Nr(k); }},
        {"KLClientGetContactOfType_Nr", [](const QString &k) { return KLClientGetContactOfType_Nr(k, 2); }},
        {"KLContactGetClient_Nr", [](const QString &k) { return KLContactGetClient_Nr(k); }},
        {"KLGetProjectnumber", [](const QString &k) { return KLGetProjectnumber(k, true); }},
        {"KLGetNotecategoryName", [](const QString &k) { return KLGetNotecategoryName(k); }},
        {"KLGetNotecategoryColor", [num](const QString &k) { return num(int(KLGetNotecategoryColor(k))); }},
        {"KLProjectGetMainContact_Nr", [](const QString &k) { return KLProjectGetMainContact_Nr(k); }},
        {"KLGetClientCurrencyLcid", [num](const QString &k) { return num(KLGetClientCurrencyLcid(k)); }},
        {"KLGetProjectCurrencyLcid", [num](const QString &k) { return num(KLGetProjectCurrencyLcid(k)); }},
        {"KLGetInvoiceCurrencyLcid", [num](const QString &k) { return num(KLGetInvoiceCurrencyLcid(k)); }},
        {"KLGetQuoteCurrencyLcid", [num](const QString &k) { return num(KLGetQuoteCurrencyLcid(k)); }},
    };
}

// A recording connection made the main connection; the caches and settings exist.
class LookupsRecorded : public ::testing::Test {
protected:
    // The order matters: the caches and settings must exist before they are filled in, and the
    // driver factory must be in place before Open, which needs it to reach the recording driver.
    // The statements are cleared last, so a test counts only what it runs itself.
    void SetUp() override
    {
        KLFuncsInitialize();
        conn.SetName(QStringLiteral("adcRecording"));
        conn.SetParams(test::recordingConnectionParams(kldbtMySQL));
        // An empty handler, so that connecting runs no follow-up work of its own on the recording
        // driver.
        conn.AfterConnect = [](TKLADConnection &) {};
        // The lambda holds its own reference to the log, so every driver it makes writes to the
        // same log that the tests read. The int argument is ignored.
        conn.DriverFactoryForTests = [log = log](int) { return new test::TRecordingDriver(log); };
        conn.Open();
        // A failure here ends SetUp, but GoogleTest still calls TearDown. The pointer to the
        // previous connection is still null then, and TearDown copes with that by passing it on.
        ASSERT_TRUE(conn.Connected());
        previous = KLDBSetMainConnectionOverride(&conn);
        // The invalid-key test expects exactly this number back from the client and project
        // currency lookups.
        KLSysConfiguration()->currency_lcid = 1031;
        KLSysConfiguration()->ModuleActiveClients = true;
        KLSysConfiguration()->ModuleActivePricetables = true;
        log->clearStatements();
    }
    void TearDown() override
    {
        // The override has to go before the fixture does: conn is a member, and the main
        // connection would otherwise point to a destroyed object once the test ends.
        KLDBSetMainConnectionOverride(previous);
        conn.Close();
        // Some tests have already finalized in their body, so this can be the second call in a
        // row.
        KLFuncsFinalize();
    }

    // Sets the answer for the user cache's query. The values of each row must follow the column
    // order given here: key, first name, last name, title, nickname, persnr, active.
    void answerUsers(const QList<QVariantList> &rows)
    {
        log->answerRows(QStringLiteral("from users"),
                        {QStringLiteral("user_nr"), QStringLiteral("firstname"), QStringLiteral("lastname"),
                         QStringLiteral("title"), QStringLiteral("nickname"), QStringLiteral("persnr"),
                         QStringLiteral("active")},
                        rows);
    }
    // Counts the loads of the user cache by their recorded query text. The count runs from the
    // last clearStatements, so the tests compare it with a running total of 1, 2, 3 and so on.
    int userLoads() const
    {
        int n = 0;
        for (const QString &t : log->texts())
            n += t.contains(QStringLiteral("from users")) ? 1 : 0;
        return n;
    }

    test::TestHome home;
    std::shared_ptr<test::TRecordingLog> log = std::make_shared<test::TRecordingLog>();
    TKLADConnection conn;
    TKLADConnection *previous = nullptr;
    // Must stay above scopedNotifier, which is initialised from it; members are constructed in the
    // order of their declaration.
    std::shared_ptr<test::RecordingNotifier> notes = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notes};
    ScopedKLConfig config;
};

// Runs every lookup with every malformed key and then looks at the log: the key must be turned
// down before a statement is made, not by the database.
TEST_F(LookupsRecorded, InvalidKeysRunNoQuery)
{
    // Besides the empty key and plain rubbish, the list has a valid key with text in front, one
    // without its opening brace and one with text behind. A check that only searches for a key
    // somewhere in the string would let two of these through.
    const QStringList invalid = {QString(), QStringLiteral("{bad}"), QStringLiteral("x' or '1'='1"),
                                 QStringLiteral("abc;") + kKey, kKey.mid(1), kKey + QStringLiteral("'--")};
    for (const Lookup &l : databaseLookups()) {
        for (const QString &key : invalid) {
            const QString value = l.call(key);
            // An invalid key answers the empty value; the currency lookups
            // that start from the system currency keep it.
            const bool systemCurrency = QByteArray(l.name) == "KLGetClientCurrencyLcid"
                                        || QByteArray(l.name) == "KLGetProjectCurrencyLcid";
            if (systemCurrency)
                EXPECT_EQ(value, QStringLiteral("1031")) << l.name << " " << key.toStdString();
            else
                EXPECT_TRUE(value.isEmpty() || value == QStringLiteral("0")) << l.name << " " << key.toStdString();
        }
        // Checked once for each lookup, after all six keys. Clearing the log afterwards keeps a
        // failure of one lookup from being blamed on the next.
        EXPECT_TRUE(log->statements().isEmpty()) << l.name << ": " << log->texts().join(u'\n').toStdString();
        log->clearStatements();
    }
    // The lookups that need a set key do not ask for the none key either.
    EXPECT_EQ(KLClientGetMainContact_Nr(kNone), QString());
    // The none key is well formed, so these answers come from a rule of their own and not from the
    // format check.
    EXPECT_EQ(KLClientGetContactOfType_Nr(kNone, 1), QString());
    EXPECT_EQ(KLContactGetClient_Nr(kNone), QString());
    EXPECT_EQ(KLGetProjectnumber(kNone, true), QString());
    EXPECT_EQ(KLProjectGetMainContact_Nr(kNone), QString());
    // As with a malformed key, the system currency from SetUp stays.
    EXPECT_EQ(KLGetClientCurrencyLcid(kNone), 1031);
    EXPECT_EQ(KLGetUsernameCached(kNone), QString());
    EXPECT_TRUE(log->statements().isEmpty()) << log->texts().join(u'\n').toStdString();
    // These two answer from the caches and are therefore not in databaseLookups. A malformed key
    // must not count as a cache miss, because a miss in the user cache starts a reload.
    for (const QString &key : invalid) {
        EXPECT_EQ(KLGetUsernameCached(key), QString());
        EXPECT_EQ(KLGetWorkareaText(key, false), QString());
    }
    EXPECT_TRUE(log->statements().isEmpty()) << "an invalid key costs no reload of the user cache";
    EXPECT_TRUE(notes->messages.isEmpty());
}

// No rows are set up, so each query finds nothing. The client and project currency lookups must
// give "0" or the empty text here as well: the system currency is kept for an invalid or unset
// key, not for a valid key without a row.
TEST_F(LookupsRecorded, ValidKeyRunsOneBoundQueryAndAMissingRowGivesEmpty)
{
    for (const Lookup &l : databaseLookups()) {
        // Declared outside the macro, since EXPECT_NO_THROW puts its statement in a block of its
        // own.
        QString value;
        EXPECT_NO_THROW(value = l.call(kKey)) << l.name;
        EXPECT_TRUE(value.isEmpty() || value == QStringLiteral("0")) << l.name << ": " << value.toStdString();
        const QList<test::TRecordedStatement> run = log->statements();
        // Has to be an ASSERT, because the lines below call first(), which must not be called on
        // an empty list.
        ASSERT_EQ(run.size(), 1) << l.name << ": " << log->texts().join(u'\n').toStdString();
        // The two checks belong together: the key is missing from the SQL text and present among
        // the bound values.
        EXPECT_FALSE(run.first().sql.contains(kKey)) << l.name << ": " << run.first().sql.toStdString();
        EXPECT_TRUE(run.first().values.contains(kKey)) << l.name;
        log->clearStatements();
    }
    // The contact type is bound as well.
    KLClientGetContactOfType_Nr(kKey, 7);
    // The comparison covers the order too: the key is bound first, then the type.
    EXPECT_EQ(log->statements().first().values, (QVariantList{kKey, 7}));
    EXPECT_TRUE(notes->messages.isEmpty());
}

TEST_F(LookupsRecorded, DatabaseErrorShowsTheBoxAndRaises)
{
    // Makes the statement behind KLTodoGetProject_Nr fail. A missing row gives an empty value, but
    // a failed statement must do both: show one box and raise to the caller.
    log->failOn(QStringLiteral("from todo"), QSqlError::StatementError, QStringLiteral("1146"),
                QStringLiteral("Table 'kl.todo' doesn't exist"));
    EXPECT_ANY_THROW(KLTodoGetProject_Nr(kKey));
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages.first().caption, QStringLiteral("Datenbankfehler"));
}

TEST_F(LookupsRecorded, ActivityWorkareaAndWorkprocessCaches)
{
    // A fresh record has an empty key. With false the text functions give the placeholder for it,
    // with true an empty string.
    TKLActivityRec none;
    EXPECT_EQ(KLGetActivityText(none, false), QStringLiteral("< Ohne Tätigkeit >"));
    EXPECT_EQ(KLGetActivityText(none, true), QString());
    // The key decides, not the name: with the none key the record's own name is not shown.
    none.activity_nr = kNone;
    none.activityname = QStringLiteral("ignored");
    EXPECT_EQ(KLGetActivityText(none, false), QStringLiteral("< Ohne Tätigkeit >"));
    EXPECT_EQ(KLGetWorkareaRecText(TKLWorkareaRec{}, false), QStringLiteral("< Ohne Arbeitsbereich >"));
    EXPECT_EQ(KLGetWorkprocessRecText(TKLWorkprocessRec{}, false), QStringLiteral("< Ohne Arbeitsgang >"));

    // Puts the entries straight into the caches, so no load runs and the log stays empty for the
    // check at the end. The call returns true because SetUp has created the caches.
    ASSERT_TRUE(KLWriteLookupCaches([&](TKLCaches &c) {
        c.Activities.insert(kKey, TKLActivityRec{kKey, QStringLiteral("Beratung"), QStringLiteral("BE"), 0xFF, true});
        c.Workareas.insert(kKey, TKLWorkareaRec{kKey, QStringLiteral("Werkstatt"), QStringLiteral("WS"), 0, true});
        // The none key gets an entry of its own with the name "-". The checks below still expect
        // the placeholder, so the unset rule comes before the cached name.
        c.Workareas.insert(kNone, TKLWorkareaRec{kNone, QStringLiteral("-"), QString(), 0, true});
        c.Workprocesses.insert(kKey, TKLWorkprocessRec{kKey, QStringLiteral("Montage"), QString(), 0, false});
    }));
    TKLActivityRec activity;
    ASSERT_TRUE(KLGetActivity(kKey, activity));
    EXPECT_EQ(activity.activityname, QStringLiteral("Beratung"));
    EXPECT_EQ(activity.color, 0xFFu);
    EXPECT_EQ(KLGetActivityText(activity, true), QStringLiteral("Beratung"));

    // Filled beforehand so that a miss which cleared or overwrote the record would be noticed.
    TKLWorkareaRec unchanged;
    unchanged.workareaname = QStringLiteral("vorher");
    EXPECT_FALSE(KLGetWorkarea(kNew, unchanged));
    EXPECT_EQ(unchanged.workareaname, QStringLiteral("vorher")) << "a miss leaves the record";

    EXPECT_EQ(KLGetWorkareaText(kKey, false), QStringLiteral("Werkstatt"));
    EXPECT_EQ(KLGetWorkareaText(kNone, false), QStringLiteral("< Ohne Arbeitsbereich >"));
    EXPECT_EQ(KLGetWorkareaText(kNone, true), QString());
    // A key that is valid but not cached gives an empty text even with false; the placeholder is
    // kept for the none key.
    EXPECT_EQ(KLGetWorkareaText(kNew, false), QString()) << "not cached";
    EXPECT_EQ(KLGetWorkprocessText(kKey, true), QStringLiteral("Montage"));
    // The lookup by key gives an empty text for an empty key, while KLGetWorkprocessRecText gives
    // the placeholder for a record with an empty key.
    EXPECT_EQ(KLGetWorkprocessText(QString(), false), QString());
    EXPECT_TRUE(log->statements().isEmpty()) << "the caches answer without the database";
}

TEST_F(LookupsRecorded, WorkgroupnameCachedOnlyInWorkgroupMode)
{
    // The name is in the cache from the start, so each empty answer for this key before the
    // finalize comes from the mode and not from a miss.
    KLWriteLookupCaches([&](TKLCaches &c) { c.WorkgroupNames.insert(kKey, QStringLiteral("Technik")); });
    EXPECT_EQ(KLGetWorkgroupnameCached(kKey), QString()) << "workgroup mode off";
    KLSysConfiguration()->ModuleActiveWorkgroups = true;
    KLSysConfiguration()->WorkgroupMode = klwmMultiWorkgroup;
    EXPECT_EQ(KLGetWorkgroupnameCached(kKey), QStringLiteral("Technik"));
    EXPECT_EQ(KLGetWorkgroupnameCached(kNew), QString());
    EXPECT_EQ(KLGetWorkgroupnameCached(QString()), QString());
    // Single-user operation switches the names off although the module and the mode are still set.
    KLSetSingleUser(true);
    EXPECT_EQ(KLGetWorkgroupnameCached(kKey), QString());
    // Set back before the caches go. Otherwise the next empty answer would come from the
    // single-user switch and prove nothing about missing caches.
    KLSetSingleUser(false);
    KLFuncsFinalize();
    EXPECT_EQ(KLGetWorkgroupnameCached(kKey), QString()) << "no cache";
    // Without caches the callback must not run, as there is nothing to hand it, and the caller
    // learns of it through the false result.
    EXPECT_FALSE(KLWriteLookupCaches([](TKLCaches &) { ADD_FAILURE() << "called without caches"; }));
}

// Follows the load count through hit, miss and repeated miss. A hit adds nothing, a miss adds
// exactly one load, whether or not that load finds the user.
TEST_F(LookupsRecorded, UserCacheReloadsOnceForAMissingKey)
{
    // Max has a title and a persnr; Anna has a nickname and is inactive, so the two rows take
    // different paths through the name formatting.
    answerUsers({{kMax, QStringLiteral("Max"), QStringLiteral("Müller"), QStringLiteral("Dr."), QString(), 17, 1},
                 {kAnna, QStringLiteral("Anna"), QStringLiteral("Schmidt"), QString(), QStringLiteral("Anni"), 4, 0}});
    // The third argument adds the persnr in brackets. The next call has the last name first and
    // the first name cut to its initial.
    EXPECT_EQ(KLGetUsernameCached(kMax, false, true), QStringLiteral("Dr. Max Müller [17]"));
    EXPECT_EQ(userLoads(), 1) << "first use loads the cache";
    EXPECT_EQ(KLGetUsernameCached(kMax, true, false, true), QStringLiteral("Dr. Müller, M."));
    EXPECT_EQ(userLoads(), 1) << "a cached user costs no query";
    EXPECT_TRUE(KLIsUserCached(kMax));
    EXPECT_TRUE(KLIsUserActiveCached(kMax));

    // A user added later is found by one reload: the cache as loaded before
    // Anna's row existed.
    ASSERT_TRUE(KLWriteLookupCaches([](TKLCaches &c) { c.CachedUsers.remove(kAnna); }));
    // This check only looks into the cache and does not load: the count is 2 after the next call,
    // not 3.
    EXPECT_FALSE(KLIsUserCached(kAnna));
    // The nickname replaces the full name. Anna is found because the prepared answer still holds
    // her row.
    EXPECT_EQ(KLGetUsernameCached(kAnna), QStringLiteral("Anni"));
    EXPECT_EQ(userLoads(), 2);
    EXPECT_FALSE(KLIsUserActiveCached(kAnna));

    // A key without row: one reload per call, then empty.
    EXPECT_EQ(KLGetUsernameCached(kNew), QString());
    EXPECT_EQ(userLoads(), 3);

    TKLCachedUserRec rec;
    rec.firstname = QStringLiteral("vorher");
    EXPECT_FALSE(KLGetCachedUser(kNew, rec));
    EXPECT_EQ(rec.firstname, QStringLiteral("vorher"));
    EXPECT_FALSE(KLGetCachedUser(kNone, rec));
    EXPECT_TRUE(KLIsUserCached(kNone)) << "an unset key counts as cached";
    // An empty key counts as active too, just as an unset one counts as cached.
    EXPECT_TRUE(KLIsUserActiveCached(QString()));
    EXPECT_TRUE(notes->messages.isEmpty());
}

TEST_F(LookupsRecorded, FailedReloadKeepsTheCache)
{
    answerUsers({{kMax, QStringLiteral("Max"), QStringLiteral("Müller"), QString(), QString(), 0, 1}});
    ASSERT_TRUE(KLReadCachedUsers());
    // As a missing table does, every run fails: a kept statement that fails is
    // run once more afresh.
    log->failOn(QStringLiteral("from users"), QSqlError::StatementError, QStringLiteral("1146"),
                QStringLiteral("Table 'kl.users' doesn't exist"));
    // The failure takes precedence over the rows prepared earlier for the same query, so this
    // second read raises while the first one succeeded.
    EXPECT_ANY_THROW(KLReadCachedUsers());
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages.first().caption, QStringLiteral("Datenbankfehler"));
    // A reload that emptied the cache before reading would turn this into a miss, and the miss
    // into another failing query.
    EXPECT_EQ(KLGetUsernameCached(kMax), QStringLiteral("Max Müller")) << "the old contents stay";

    // The failure is still set up, so a query sent now would raise. The plain false result shows
    // that the missing cache is noticed first.
    KLFuncsFinalize();
    log->clearStatements();
    EXPECT_FALSE(KLReadCachedUsers()) << "no cache, nothing read";
    EXPECT_TRUE(log->statements().isEmpty());
}

// The card-reader service reads names on its own thread while the main thread
// reloads. A reader must always find every user: a miss would make it reload
// on a connection that belongs to the main thread, which raises.
TEST_F(LookupsRecorded, ReadersOnOtherThreadsDuringReloads)
{
    QList<QVariantList> rows;
    QStringList keys;
    for (int i = 0; i < 50; ++i) {
        // The number is padded with zeros to twelve digits, so 7 ends in 000000000007 and each key
        // is well formed.
        const QString key = QStringLiteral("{00000000-0000-4000-8000-%1}").arg(i, 12, 10, QChar(u'0'));
        keys << key;
        rows.append({key, QStringLiteral("Vorname%1").arg(i), QStringLiteral("Nachname%1").arg(i), QString(),
                     QString(), i, 1});
    }
    answerUsers(rows);
    // Has to come before the threads start, or a reader's first lookup would find an empty cache
    // and reload on its own thread.
    ASSERT_TRUE(KLReadCachedUsers());

    // The readers start together with the main thread and read until it has
    // reloaded kReloads times; before each reload it waits for a read since
    // the previous one, so reads and reloads interleave on any number of cores.
    constexpr int kReaders = 4;
    constexpr int kReloads = 200;
    // Counts the four readers and the main thread, so nobody passes before all five have arrived.
    std::latch started(kReaders + 1);
    std::atomic<int> reloads{0};
    std::atomic<int> reads{0};
    std::atomic<int> failures{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        // The counter r is captured by value because the loop changes it while the thread runs.
        // The other locals can be captured by reference, since all threads are joined before the
        // test ends.
        readers.emplace_back([&, r] {
            started.arrive_and_wait();
            try {
                for (int round = 0; reloads.load() < kReloads; ++round) {
                    // 7 and 50 have no common factor, so a reader gets round to all 50 keys.
                    // Reader 1 takes 1, 8, 15 and so on, and reaches 0 in round 7, as 49 + 1 is
                    // 50.
                    const int i = (round * 7 + r) % int(keys.size());
                    const QString expected = QStringLiteral("Vorname%1 Nachname%1 [%1]").arg(i);
                    // User 0 has persnr 0 and is left out of the text comparison; the check below
                    // still covers that key.
                    if (i > 0 && KLGetUsernameCached(keys.at(i), false, true) != expected)
                        ++failures;
                    if (!KLIsUserCached(keys.at(i)))
                        ++failures;
                    ++reads;
                }
            } catch (...) {
                // An exception that left the thread function would end the whole test program, so
                // it is counted as a failure instead.
                ++failures;
            }
        });
    }
    started.arrive_and_wait();
    int readsBefore = 0;
    for (int n = 0; n < kReloads && failures.load() == 0; ++n) {
        // The failure count is part of the condition because a reader that caught an exception
        // reads no more. If all of them had stopped, the read count would never move again.
        while (reads.load() == readsBefore && failures.load() == 0)
            std::this_thread::yield();
        readsBefore = reads.load();
        KLReadCachedUsers();
        ++reloads;
    }
    reloads = kReloads;   // lets the readers stop after a failure too
    for (std::thread &t : readers)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    // The main thread saw at least one new read before each of its 200 reloads.
    EXPECT_GE(reads.load(), kReloads);
    // 200 reloads and the first load make 201. One more would mean that a reader had missed a user
    // and loaded the cache itself.
    EXPECT_EQ(userLoads(), kReloads + 1) << "readers never reloaded";
}

TEST_F(LookupsRecorded, PatchlevelAbove93NeedsAConnectedMainConnection)
{
    // The comparison is strict: 94 is above, 93 is not.
    conn.FPatchlevel = 94;
    EXPECT_TRUE(KLIsPatchlevelAbove93());
    conn.FPatchlevel = 93;
    EXPECT_FALSE(KLIsPatchlevelAbove93());
    // Back to 94, so that the false answers below come from the connection's state and not from
    // the number.
    conn.FPatchlevel = 94;
    conn.Close();
    EXPECT_FALSE(KLIsPatchlevelAbove93()) << "closed";
    KLDBSetMainConnectionOverride(nullptr);
    EXPECT_FALSE(KLIsPatchlevelAbove93()) << "no main connection";
}

TEST_F(LookupsRecorded, CompanyAccountsComeFromTheSystemSettings)
{
    // The two accounts are set to different values, so a getter that read the wrong setting would
    // fail.
    KLSysConfiguration()->company_iban = QStringLiteral("DE02120300000000202051");
    KLSysConfiguration()->company_qriban = QStringLiteral("CH4431999123000889012");
    EXPECT_EQ(KLGetCompanyIBAN(), QStringLiteral("DE02120300000000202051"));
    EXPECT_EQ(KLGetCompanyQRIBAN(), QStringLiteral("CH4431999123000889012"));
}

} // namespace
