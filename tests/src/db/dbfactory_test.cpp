// The connection factories on SQLite: where new connections take their
// parameters, the error box with hidden passwords, queries and commands on
// connections of their own, and one connection per thread.
#include "dbexec.h"
#include "db_testtext.h"
#include "dbfactory.h"

#include "kl_testenv.h"
#include "kl_testsupport.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace kl;
using kl::test::str;

namespace {

// The factories take their parameters from settings shared by the whole process. SetUp points
// these at a fresh SQLite file with two rows, and TearDown clears them so that no test inherits a
// source from another.
class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        params = QStringLiteral("DriverID=SQLite\r\nDatabase=%1\r\nOpenMode=CreateUTF16\r\n")
                     .arg(dir.filePath(QStringLiteral("f.sqlite")));
        KLDBSetConnectionParamsText(params);
        // Belongs to this function and is gone when SetUp returns, so it does not disturb the
        // connection counts in the tests.
        auto setup = KLDBCreateConnection();
        ASSERT_TRUE(KLDBExecSQLDirect(QStringLiteral("create table t (i int primary key, s varchar(20))"), setup.get()));
        ASSERT_TRUE(KLDBExecSQLDirect(QStringLiteral("insert into t values (1, 'a'), (2, 'b')"), setup.get()));
    }
    void TearDown() override
    {
        KLDBSetConnectionParamsText(QString());
        KLDBSetConnectionDefName(QString());
        // Only one test adds this definition, so closing a name that was never added must do no
        // harm.
        KLDBCloseConnectionDef(QString::fromUtf16(KLDBCardReaderConnectionDefName));
    }

    test::TestHome home;
    QTemporaryDir dir;
    QString params;
    std::shared_ptr<test::RecordingNotifier> notes = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notes};
};

} // namespace

TEST_F(FactoryTest, ParametersFromTheTextOrTheConnectionDefinition)
{
    auto byText = KLDBCreateConnection();
    ASSERT_TRUE(byText->Connected());
    EXPECT_EQ(byText->Params(), params);
    // The fixture never touches this switch: the factory itself hands out connections with the
    // check turned off.
    EXPECT_FALSE(byText->CheckCreateRightsAfterConnect());

    // The pooled service: the definition "KLCARDREADER", no INI read (none exists).
    KLDBSetConnectionParamsText(QString());
    // The last argument asks for pooling, which shows up below as the parameter Pooled=True.
    KLDBAddConnectionDef(QString::fromUtf16(KLDBCardReaderConnectionDefName), params, true);
    KLDBSetConnectionDefName(QStringLiteral("KLCARDREADER"));
    // The INI path leads nowhere, so a working connection proves that the definition was used.
    auto byDef = KLDBCreateConnection(false, home.root() + QStringLiteral("/none.ini"));
    ASSERT_TRUE(byDef->Connected());
    EXPECT_EQ(byDef->ParamValue(QStringLiteral("Pooled")), QStringLiteral("True"));
    EXPECT_EQ(KLDBOpenSQLValue(QStringLiteral("select count(*) from t"), TVariant(0), true, byDef.get()).toInt(), 2);
}

TEST_F(FactoryTest, WithoutAnySourceTheIniIsReadAndAnEmptyOneFails)
{
    KLDBSetConnectionParamsText(QString());
    // The parameter text is empty and no definition is named, which leaves the INI file. It does
    // not exist, and that must end in an exception, not in an unconnected object.
    EXPECT_THROW(KLDBCreateConnection(false, home.root() + QStringLiteral("/none.ini")), EDBConnectError);
}

TEST_F(FactoryTest, FailedConnectShowsTheParametersWithHiddenPasswords)
{
    // SQLite creates no directories, so a path below "missing" cannot be opened.
    KLDBSetConnectionParamsText(QStringLiteral("DriverID=SQLite\r\nDatabase=%1\r\nOpenMode=ReadWrite\r\nPassword=geheim\r\n")
                                    .arg(dir.filePath(QStringLiteral("missing/x.sqlite"))));
    // Qt keeps a list of named connections for the whole process. Comparing its size before and
    // after shows whether a failed attempt left an entry there.
    const int connections = QSqlDatabase::connectionNames().size();
    try {
        KLDBCreateConnection(true);
        ADD_FAILURE() << "no error";
    } catch (const EDBConnectError &e) {
        // The password must be absent from the exception as well as from the box, since callers
        // may log the message.
        EXPECT_FALSE(e.message().contains(QStringLiteral("geheim")));
    }
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections);
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].caption, QStringLiteral("Datenbankverbindung"));
    EXPECT_TRUE(notes->messages[0].text.startsWith(QStringLiteral("Meldung \""))) << str(notes->messages[0].text);
    EXPECT_TRUE(notes->messages[0].text.contains(QStringLiteral("\"\r\n\r\nVerbindungsdaten:\r\n")));
    EXPECT_TRUE(notes->messages[0].text.contains(QStringLiteral("Password=******")));
    EXPECT_FALSE(notes->messages[0].text.contains(QStringLiteral("geheim")));
    // Without the flag: no box, the exception all the same.
    EXPECT_THROW(KLDBCreateConnection(false), EDBConnectError);
    EXPECT_EQ(notes->messages.size(), 1);
}

TEST_F(FactoryTest, OpenSQLOwnConnection)
{
    const int connections = QSqlDatabase::connectionNames().size();
    {
        // The inner block destroys both queries before the count is taken; each has to take its
        // own connection with it.
        auto q = KLDBOpenSQLOwnConnection(QStringLiteral("select s from t order by i"));
        ASSERT_TRUE(q->Active());
        EXPECT_TRUE(q->OwnsConnection());
        EXPECT_EQ(q->RecordCount(), 2);
        // A statement the server rejects while the connection is up: a closed query.
        auto rejected = KLDBOpenSQLOwnConnection(QStringLiteral("select * from nothere"), true);
        // A rejected statement gives an inactive query and never a null pointer, so callers have
        // to test Active. No box appears although the flag is set.
        ASSERT_NE(rejected, nullptr);
        EXPECT_FALSE(rejected->Active());
        EXPECT_TRUE(notes->messages.isEmpty());
    }
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections);
    // On a given connection.
    auto adc = KLDBCreateConnection();
    // The query only borrows this connection. It is declared after the connection and therefore
    // destroyed first, as it must be.
    auto q = KLDBOpenSQLOwnConnection(QStringLiteral("select count(*) from t"), false, adc.get());
    EXPECT_FALSE(q->OwnsConnection());
    EXPECT_EQ(q->Fields(0).AsInteger(), 2);
    // No connection to be had: box with the flag, then the exception.
    KLDBSetConnectionParamsText(QStringLiteral("DriverID=Oracle\r\n"));
    // Unlike the rejected statement above, a failed connect shows the box and then throws.
    EXPECT_THROW(KLDBOpenSQLOwnConnection(QStringLiteral("select 1"), true), EDBConnectError);
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].caption, QStringLiteral("Datenbankfehler"));
}

TEST_F(FactoryTest, ExecSQLOwnConnectionLeavesNoConnectionBehind)
{
    const int connections = QSqlDatabase::connectionNames().size();
    EXPECT_TRUE(KLDBExecSQLOwnConnection(QStringLiteral("update t set s = 'c' where i = 1")));
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections);
    QStringList errors;
    // A failed statement answers false with the usual five log lines, and its connection must be
    // removed all the same.
    EXPECT_FALSE(KLDBExecSQLOwnConnection(QStringLiteral("update nothere set s = 1"), false, &errors));
    EXPECT_EQ(errors.size(), 5);
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections);
    KLDBSetConnectionParamsText(QStringLiteral("DriverID=Oracle\r\n"));
    EXPECT_THROW(KLDBExecSQLOwnConnection(QStringLiteral("update t set s = 'd'")), EDBConnectError);
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections);
}

TEST_F(FactoryTest, EachThreadGetsItsOwnConnection)
{
    constexpr int kThreads = 4;
    constexpr int kQueries = 50;
    // The threads only count; the expectations are checked once on the main thread, after all of
    // them have ended.
    std::atomic<int> ok{0};
    std::atomic<int> failures{0};
    QStringList names[kThreads];
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The index is copied because the loop changes it while the threads run. The rest is taken
        // by reference and lives until the joins below.
        threads.emplace_back([&, t] {
            try {
                // Has to happen inside the thread, because Qt allows a database connection to be
                // used only by the thread that created it.
                auto adc = KLDBCreateConnection();
                if (adc->OwnerThread() != QThread::currentThread())
                    ++failures;
                names[t] = QSqlDatabase::connectionNames();
                for (int i = 0; i < kQueries; ++i) {
                    // 1 + i % 2 switches between the keys 1 and 2, so the answers are 'a' and 'b'
                    // in turn, each one character long. A missing row would give the empty default
                    // and not be counted.
                    if (KLDBOpenSQLValue(QStringLiteral("select s from t where i = %1").arg(1 + i % 2),
                                         TVariant(QString()), false, adc.get())
                            .toString()
                            .size()
                        == 1)
                        ++ok;
                }
            } catch (...) {
                // An exception that leaves a thread function would end the whole program, so it is
                // turned into a counted failure.
                ++failures;
            }
        });
    }
    for (auto &th : threads)
        th.join();
    EXPECT_EQ(failures.load(), 0);
    // 4 threads with 50 queries each make 200 correct answers; one lost or wrong result shows up
    // here.
    EXPECT_EQ(ok.load(), kThreads * kQueries);
}
