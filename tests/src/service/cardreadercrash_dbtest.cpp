// No stamp lost, none booked twice, whatever fails: the service (a build whose
// fault points can be armed) is killed at each place of the booking road and
// at random places in a stream of 200 stamps from three simulated terminals,
// restarted, and every injected record must then be booked exactly once; and
// the database disappears in the middle of a batch (through a forwarder the
// test cuts), so that nothing may be acknowledged until it is back. A
// terminal that never stops sending holds up no other.
#include "cardreader.h"
#include "kl_managertestenv.h"
#include "statusblock.h"
#include "kl_servicetestenv.h"

#include "dbexec.h"
#include "dbparams.h"
#include "guidtext.h"
#include "kl_clock.h"
#include "kl_faultpoint.h"
#include "kl_inifile.h"
#include "kl_tcpproxy.h"
#include "kl_testdbparams.h"
#include "kl_testenv.h"
#include "kl_testmaindb.h"
#include "klcardreaderservice_faulty_path.h"
#include "klcardreaderservice_path.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "patchdriver.h"
#include "service_testtext.h"
#include "terminalsim.h"
#include "wtdefaultdata.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <unistd.h>

using namespace kl;
using namespace kl::termsim;
using kl::test::S;
using kl::test::TestServer;

namespace {

// One injected stamp and how it must end up in worktimestamps.
struct Stamp {
    QString user_nr;
    int terminal = 0;
    QDateTime time;
    int type = 0;   // 0 come, 1 go
};

class BookingCrashDbTest : public kl::test::ManagerDbTestBase {
protected:
    void SetUp() override
    {
        ManagerDbTestBase::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        calendar = WTDefaultHolidayCalendars().first().key;
        // The stamps are of the last working day before today: the 40-hour
        // week has no Saturday or Sunday, and the service refuses their stamps.
        day = QDate::currentDate().addDays(-1);
        while (day.dayOfWeek() > 5)
            day = day.addDays(-1);
        environment.insert(S("TZ"), S("Europe/Berlin"));
    }

    void TearDown() override
    {
        KLSetFaultHandler(nullptr);
        ManagerDbTestBase::TearDown();
        // A killed service never removes its shared-memory blocks.
        for (const char16_t *base : {KLStatusBlockBaseName, KLCommandBlockBaseName})
            ::shm_unlink(QFile::encodeName(KLSharedMemoryName(QString::fromUtf16(base), serviceName)).constData());
    }

    // An active employee with an open employment under "40 Stunden" since 1 January last year.
    QString addEmployee(int n)
    {
        const QString user = S("{C0DE0000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
        exec(S("insert into users (user_nr, lastname, firstname, active, accessmode) values (?, ?, ?, 1, 0)"),
             {user, S("Muster%1").arg(n), S("Erika")});
        addEmployment40Hours(NewGuidString(), user, QDateTime(QDate(day.year() - 1, 1, 1), QTime(0, 0)), calendar);
        return user;
    }

    int addTerminal(int serial)
    {
        TSimTerminalConfig config;
        config.serial = serial;
        const int t = sim.addTerminal(config);
        EXPECT_GE(t, 0);
        return t;
    }

    // The INI of the service: fast polls, the terminals, the test database (through `port` when given).
    void writeIni(int databasePort = 0)
    {
        QList<int> all;
        for (int t = 0; t < sim.terminalCount(); ++t)
            all << t;
        writeIniFile(iniPath(), all, databasePort);
    }

    // An INI with only the terminals given, at `file`.
    void writeIniFile(const QString &file, const QList<int> &terminals, int databasePort = 0)
    {
        QString text = S("[General]\nLogging=1\nPollingInterval=1\nFirstPollDelay=0\n");
        int n = 0;   // the sections are read from Reader1 on
        for (int t : terminals)
            text += readerSection(++n, t + 1, S("127.0.0.1"), sim.port(t), S("timeout=2000\n"));
        kl::test::writeFile(file, text.toUtf8());
        kl::test::TestDbParams p = params();
        if (databasePort > 0) {
            p.host = S("127.0.0.1");
            p.port = databasePort;
        }
        ASSERT_TRUE(KLDBWriteProfile(file, kl::test::suiteConnectionParams(p), 0, true, false, false,
                                     S("Test"), QString()));
    }

    static TSimRecord recordOf(const Stamp &s)
    {
        TSimRecord r;
        r.fields[S("user_nr")] = s.user_nr;
        r.fields[S("username")] = S("Erika");
        r.fields[S("cardnumber")] = s.user_nr.mid(25, 12);
        r.fields[S("stamptime")] = s.time.toString(S("yyyy-MM-dd hh:mm:ss"));
        r.fields[S("stamptype")] = QString::number(s.type);
        return r;
    }

    void inject(const Stamp &s)
    {
        injected.push_back(s);
        sim.injectRecord(s.terminal, recordOf(s));
    }

    int pendingTotal() const
    {
        int n = 0;
        for (int t = 0; t < sim.terminalCount(); ++t)
            n += int(sim.pendingRecords(t).size());
        return n;
    }

    std::unique_ptr<kl::test::ServiceProcess> startService(bool faulty, const QString &point = QString(), int hit = 1)
    {
        QProcessEnvironment env = environment;
        if (!point.isEmpty()) {
            env.insert(S("KL_FAULT_POINT"), point);
            env.insert(S("KL_FAULT_HIT"), QString::number(hit));
        }
        auto service = std::make_unique<kl::test::ServiceProcess>(
            faulty ? KL_CARDREADERSERVICE_FAULTY_PATH : KL_CARDREADERSERVICE_PATH,
            QStringList{S("-name"), serviceName, S("-configdir"), configDir.path()}, env);
        EXPECT_TRUE(service->started());
        return service;
    }

    // Runs the plain service until every record is acknowledged, then stops it.
    void drain()
    {
        auto service = startService(false);
        const QDeadlineTimer deadline(120000);
        while (pendingTotal() > 0 && !deadline.hasExpired() && service->running())
            service->waitForOutput(S("\n"), 200, 1 << 30);
        EXPECT_EQ(pendingTotal(), 0) << service->output().right(4000).toStdString();
        service->signal(SIGTERM);
        EXPECT_TRUE(service->finish(60000));
    }

    // Every injected stamp exactly once (come possibly one second later after
    // an automatic go), from the terminal, and nothing else.
    void expectBookedOnce()
    {
        std::map<QString, int> expected;
        for (const Stamp &s : injected)
            ++expected[s.user_nr];
        for (const auto &[user, count] : expected) {
            const std::unique_ptr<TKLADQuery> q = KLDBOpenSQLParams(
                S("select stamptime, stamptype, stampdevice from worktimestamps where user_nr = :u and "
                  "storniert is null order by stamptime"),
                {{S("u"), user}}, false, main);
            QList<std::pair<QDateTime, int>> rows;
            for (q->First(); !q->Eof(); q->Next()) {
                rows.append({q->Fields(0).AsDateTime().toQDateTime(), q->Fields(1).AsInteger()});
                EXPECT_EQ(q->Fields(2).AsInteger(), 2);
            }
            EXPECT_EQ(rows.size(), count) << user.toStdString();
            for (const Stamp &s : injected) {
                if (s.user_nr != user)
                    continue;
                int found = 0;
                for (const auto &[time, type] : rows)
                    if (type == s.type && s.time.secsTo(time) >= 0 && s.time.secsTo(time) <= 1)
                        ++found;
                EXPECT_EQ(found, 1) << user.toStdString() << " " << s.time.toString().toStdString() << " type "
                                    << s.type;
            }
        }
    }

    // The manager in this process, on the INI of the config folder, in place
    // of the process's main connection; its log lines go to `log`.
    void switchOnManagerHere(QStringList &log)
    {
        main->Close();
        manager = std::make_unique<TKLCardreader>();
        manager->SetOnLog([&log](TKLCardreader *, const QString &line) { log << line; });
        manager->SetActive(true);
    }

    void exec(const QString &sql, const QVariantList &values)
    {
        ASSERT_TRUE(KLDBExecSQLValues(sql, values, false, nullptr, main)) << sql.toStdString();
    }

    kl::test::ServiceHome home{{S("klcardreaderservice"), S("klcardreaderservice_faulty")}};
    QProcessEnvironment environment = home.environment();
    QString serviceName = S("CRASH%1").arg(::getpid());
    TTerminalSimulator sim;
    QString calendar;
    QDate day;
    QList<Stamp> injected;
};

QDateTime at(const QDate &day, int minuteOfDay, int second = 0)
{
    return QDateTime(day, QTime(minuteOfDay / 60, minuteOfDay % 60, second));
}

TEST_F(BookingCrashDbTest, KilledAtEachPlaceOfTheRoadEveryRecordIsBookedOnce)
{
    const int terminal = addTerminal(7001);
    writeIni();
    const QStringList points = {S("record-read"), S("stamp-inserted"), S("recalculation"), S("record-committed"),
                                S("record-acknowledged")};
    int n = 0;
    for (const QString &point : points) {
        SCOPED_TRACE(point.toStdString());
        const QString user = addEmployee(++n);
        // Come, go, and a come while present (automatic go, come a second later).
        inject({user, terminal, at(day, 8 * 60), 0});
        inject({user, terminal, at(day, 12 * 60), 1});
        inject({user, terminal, at(day, 12 * 60 + 30), 0});
        auto service = startService(true, point);
        ASSERT_TRUE(service->finish(120000)) << service->output().right(4000).toStdString();
        ASSERT_TRUE(service->crashed()) << service->output().right(4000).toStdString();
        drain();
    }
    expectBookedOnce();
}

TEST_F(BookingCrashDbTest, KilledAtRandomMomentsInAStreamOf200Stamps)
{
    const int terminals[] = {addTerminal(7101), addTerminal(7102), addTerminal(7103)};
    writeIni();
    // 20 employees, each on one terminal, with 5 come/go pairs each.
    for (int e = 0; e < 20; ++e) {
        const QString user = addEmployee(100 + e);
        for (int k = 0; k < 10; ++k)
            inject({user, terminals[e % 3], at(day, 6 * 60 + k * 50 + e), k % 2});
    }
    ASSERT_EQ(pendingTotal(), 200);
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    const QStringList points = {S("record-read"), S("stamp-inserted"), S("recalculation"), S("record-committed"),
                                S("record-acknowledged")};
    int kills = 0;
    for (int round = 0; round < 12 && pendingTotal() > 0; ++round) {
        const QString point = points[int(random.bounded(points.size()))];
        auto service = startService(true, point, 1 + int(random.bounded(20)));
        const QDeadlineTimer deadline(120000);
        while (service->running() && pendingTotal() > 0 && !deadline.hasExpired())
            service->waitForOutput(S("\n"), 200, 1 << 30);
        if (service->crashed())
            ++kills;
        service->kill();
    }
    EXPECT_GT(kills, 0);
    drain();
    expectBookedOnce();
}

// What the booking in this process runs when it has inserted its stamp and
// not committed it yet (see TwoBookersOfOneRecordBookItOnce).
std::function<void()> g_whileTheStampIsUncommitted;

// Two bookers of one record (two services that poll the same terminals or
// book into the same database): the second checks for the stamp while the
// first has inserted it and not committed yet. The first is this process's
// manager, held at that moment until the second, a service of its own,
// stands at the start of its record's transaction, or past its insert when
// nothing stops it. It must then wait for the first one's commit and find
// the stamp booked, on every server; the record is booked once.
TEST_F(BookingCrashDbTest, TwoBookersOfOneRecordBookItOnce)
{
    const int first = addTerminal(7301);
    const int second = addTerminal(7302);
    const QString user = addEmployee(300);
    writeIniFile(iniPath(), {first});
    QTemporaryDir secondConfig;
    ASSERT_TRUE(secondConfig.isValid());
    writeIniFile(secondConfig.filePath(S("klcardreader.ini")), {second});
    const QString trace = secondConfig.filePath(S("trace.txt"));

    // The second booker polls its terminal, empty so far.
    QProcessEnvironment env = environment;
    env.insert(S("KL_FAULT_TRACE"), trace);
    kl::test::ServiceProcess other(KL_CARDREADERSERVICE_FAULTY_PATH,
                                   {S("-name"), serviceName, S("-configdir"), secondConfig.path()}, env);
    ASSERT_TRUE(other.started());
    ASSERT_TRUE(other.waitForOutput(S("KLCardreaderService: Started successfully"), 120000))
        << other.output().right(4000).toStdString();

    QStringList log;
    switchOnManagerHere(log);
    ASSERT_TRUE(manager->Active());

    const Stamp come{user, first, at(day, 8 * 60), 0};
    inject(come);
    QString traced;
    bool secondStood = false;
    g_whileTheStampIsUncommitted = [&] {
        // The same record reaches the second booker now.
        sim.injectRecord(second, recordOf(come));
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() && other.running()) {
            traced = QString::fromUtf8(kl::test::readFile(trace));
            if (traced.contains(S("record-transaction")) || traced.contains(S("stamp-inserted"))) {
                secondStood = true;
                return;
            }
            other.waitForOutput(S("\n"), 50, 1 << 30);
        }
    };
    KLSetFaultHandler([](const char *point) {
        if (std::strcmp(point, "stamp-inserted") == 0 && g_whileTheStampIsUncommitted)
            std::exchange(g_whileTheStampIsUncommitted, nullptr)();
    });
    manager->CheckReader();
    KLSetFaultHandler(nullptr);
    g_whileTheStampIsUncommitted = nullptr;
    EXPECT_TRUE(secondStood) << traced.toStdString() << other.output().right(4000).toStdString();
    EXPECT_EQ(sim.acknowledgedRecords(first).size(), 1) << log.join(u'\n').right(4000).toStdString();
    manager->SetActive(false);
    manager.reset();

    const QDeadlineTimer deadline(120000);
    while (sim.acknowledgedRecords(second).isEmpty() && !deadline.hasExpired() && other.running())
        other.waitForOutput(S("\n"), 200, 1 << 30);
    EXPECT_EQ(sim.acknowledgedRecords(second).size(), 1) << other.output().right(4000).toStdString();
    ASSERT_TRUE(other.signal(SIGTERM));
    ASSERT_TRUE(other.finish(60000));
    const QString output = other.output();
    EXPECT_TRUE(output.contains(S("CheckReader: Datensatz bereits gebucht - Erika"))) << output.right(4000).toStdString();
    // Firebird's snapshot refuses the lock of a row the first changed after
    // the second began: that record comes back next poll.
    if (server() != TestServer::Firebird) {
        EXPECT_FALSE(output.contains(S("nicht gebucht"))) << output.right(4000).toStdString();
    }

    main->Open();
    injected = {come};
    expectBookedOnce();
}

// The database goes away after two records of a batch of five: the third is
// not acknowledged, neither is anything while the database stays away, and
// once it is back the rest is booked, each record once.
TEST_F(BookingCrashDbTest, DatabaseOutageInTheMiddleOfABatch)
{
    if (server() == TestServer::SQLite)
        GTEST_SKIP() << "an embedded database cannot go away";
    kl::test::TcpProxy proxy;
    ASSERT_TRUE(proxy.start(params().port));
    const int terminal = addTerminal(7201);
    writeIni(proxy.port());
    std::vector<QString> users;
    for (int i = 0; i < 5; ++i) {
        users.push_back(addEmployee(200 + i));
        inject({users.back(), terminal, at(day, 8 * 60 + i), 0});
    }
    QStringList log;
    switchOnManagerHere(log);
    ASSERT_TRUE(manager->Active());

    static std::atomic<int> acknowledged{0};
    static kl::test::TcpProxy *cut = nullptr;
    acknowledged = 0;
    cut = &proxy;
    KLSetFaultHandler([](const char *point) {
        if (std::strcmp(point, "record-acknowledged") == 0 && ++acknowledged == 2)
            cut->setDown(true);
    });
    const int errorsBefore = manager->ErrorCount();
    manager->CheckReader();
    EXPECT_EQ(sim.acknowledgedRecords(terminal).size(), 2);
    EXPECT_EQ(sim.pendingRecords(terminal).size(), 3);
    EXPECT_GT(manager->ErrorCount(), errorsBefore);
    // Still away: nothing is acknowledged.
    manager->CheckReader();
    EXPECT_EQ(sim.pendingRecords(terminal).size(), 3);

    KLSetFaultHandler(nullptr);
    proxy.setDown(false);
    const QDeadlineTimer deadline(60000);
    while (!sim.pendingRecords(terminal).isEmpty() && !deadline.hasExpired()) {
        manager->CheckReader();
        if (!sim.pendingRecords(terminal).isEmpty())
            QThread::msleep(100);   // the connection waits out its reconnect pause
    }
    EXPECT_TRUE(sim.pendingRecords(terminal).isEmpty()) << log.join(u'\n').right(4000).toStdString();
    manager->SetActive(false);
    manager.reset();

    main->Open();
    expectBookedOnce();
}

// A terminal that always has more records (a new card each) is read up to
// the bound of one poll; the good terminal behind it has its record
// acknowledged within two polls of the flooding one.
TEST_F(BookingCrashDbTest, AFloodingTerminalHoldsUpNoOther)
{
    const int flooding = addTerminal(7301);
    const int good = addTerminal(7302);
    writeIni();
    const QString user = addEmployee(300);
    TSimRecord junk;
    junk.fields[S("cardnumber")] = S("JUNK");
    sim.setFlood(flooding, TSimFlood{junk, true});
    auto service = startService(false);
    // The flood is under way: the flooding terminal has been read from.
    ASSERT_TRUE(sim.waitFor(flooding, TSimEvent::RecordAcknowledged, 1, 60000))
        << service->output().right(4000).toStdString();

    const int pollsBefore = sim.eventCount(flooding, TSimEvent::DataCollected);
    const QDateTime injectedAt = QDateTime::currentDateTime();
    inject({user, good, at(day, 8 * 60), 0});
    const bool acknowledged = sim.waitFor(good, TSimEvent::RecordAcknowledged, 1, 60000);
    const int pollsUntil = sim.eventCount(flooding, TSimEvent::DataCollected);
    ASSERT_TRUE(acknowledged) << "flood records read: " << sim.floodRecordsMade(flooding) << "\n"
                              << service->output().right(4000).toStdString();
    EXPECT_LE(pollsUntil, pollsBefore + 2) << "polls of the flooding terminal meanwhile; "
                                           << injectedAt.msecsTo(QDateTime::currentDateTime()) << " ms";
    service->signal(SIGTERM);
    EXPECT_TRUE(service->finish(60000));
    sim.setFlood(flooding, std::nullopt);
    expectBookedOnce();
    // Of the junk cards only the bound per poll were recorded.
    const int polls = sim.eventCount(flooding, TSimEvent::DataCollected);
    const auto q = KLDBOpenSQL(S("select count(*) from stampcards"), false, main);
    q->First();
    EXPECT_LE(q->Fields(0).AsInteger(), polls * kKLDefaultMaxNewCardsPerPoll);
}

} // namespace
