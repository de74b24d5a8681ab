// The terminal manager against a real database at level 98 and simulated
// terminals on loopback: connecting and recording terminals, greeting them,
// setting their clocks, unreachable terminals, restarts, the schedule with
// real switching, and the service's check-reader thread.
#include "cardreader.h"
#include "kl_httpspage.h"
#include "kl_managertestenv.h"

#include "dbparams.h"
#include "dfcom.h"
#include "kl_clock.h"
#include "kl_inifile.h"
#include "kl_testdbparams.h"
#include "kl_testenv.h"
#include "kl_testmaindb.h"
#include "kladconnection.h"
#include "patchdriver.h"
#include "terminalsim.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <thread>

using namespace kl;
using namespace kl::termsim;
using kl::test::TestServer;
using kl::test::local;
using kl::test::SteppedClock;
using kl::test::str;

namespace {

class ManagerDbTest : public kl::test::ManagerDbTestBase {
protected:
    void SetUp() override
    {
        ManagerDbTestBase::SetUp();
        // A skip or a fatal failure in the base's SetUp returns from that function alone, so it
        // has to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        stepAside();
    }
};

// ---------------------------------------------------------------- connecting

TEST_F(ManagerDbTest, ConnectingRecordsTheTerminalSetsItsClockAndGreetsIt)
{
    // The clock stands still unless it is set, which lets the recorded times be compared with
    // Now() exactly.
    auto clock = std::make_shared<SteppedClock>(local(2024, 6, 3, 7, 45, 0));
    ScopedClock scoped(clock);
    TTerminalSimulator sim;
    TSimTerminalConfig first;
    // The simulator counts its terminals from 0, while the ids in the ini sections start at 1.
    const int t1 = sim.addTerminal(first);
    ASSERT_GE(t1, 0);
    const int port = sim.port(t1);
    writeIni(QStringLiteral("[General]\nLogging=1\n") + readerSection(1, 1, QStringLiteral("127.0.0.1"), port));

    TKLCardreader &m = makeManager();
    m.SetActive(true);
    ASSERT_TRUE(m.Active());
    // Switching on makes the manager's own connection the main one; the end of the first part
    // checks that the former one is put back.
    EXPECT_EQ(KLDBMainConnection(), m.Connection());
    EXPECT_EQ(m.PatchlevelDatabase(), 98);
    EXPECT_EQ(m.DateTimeStarted(), Now());

    const QStringList log = lines();
    const QString connected =
        QStringLiteral("Verbindung zu 127.0.0.1:%1 wurde hergestellt. Seriennummer: 1001. Firmware: V04.03.10").arg(port);
    EXPECT_EQ(log.count(connected), 1) << str(log.join(u'\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("== CONNECTING 1 CARDREADERS                            ")));
    EXPECT_TRUE(log.contains(QStringLiteral("127.0.0.1: ZEIT WURDE AKTUALISIERT AUF 03.06.2024 07:45:00")))
        << str(log.join(u'\n'));
    // The time zone depends on the machine, so any non-empty name will do. indexOf gives -1 when
    // no line matches, which has to be ruled out before the order of the two lines is compared.
    const int online = log.indexOf(QRegularExpression(QStringLiteral("^KLCardreader online \\(Port 8000\\) \\(Timezone \".+\"\\)$")));
    ASSERT_GE(online, 0) << str(log.join(u'\n'));
    EXPECT_GT(online, log.indexOf(connected));
    // The connection is shown masked and on one line.
    const QString shown = m.ConnectionShownText();
    EXPECT_FALSE(shown.contains(u'\n'));
    EXPECT_TRUE(log.contains(QStringLiteral("DATABASE - CONNECTED TO:\r\n") + shown));
    // An empty password has to be left out, because contains() is true for an empty string and the
    // checks would fail without anything being shown.
    if (!params().password.isEmpty()) {
        EXPECT_FALSE(log.join(u'\n').contains(params().password));
        EXPECT_FALSE(shown.contains(params().password));
    }

    // Greeted once, clock set once (to the time now), recorded once.
    const QList<TSimDisplayMessage> shownTexts = sim.displayMessages(t1);
    ASSERT_EQ(shownTexts.size(), 1);
    EXPECT_EQ(shownTexts[0].text, QStringLiteral("Verbunden 127.0.0.1:%1").arg(port));
    EXPECT_EQ(shownTexts[0].beepType, 0);
    EXPECT_EQ(shownTexts[0].duration, 4);
    EXPECT_EQ(sim.clockSets(t1), 1);
    ASSERT_EQ(sim.clockTimes(t1).size(), 1);
    EXPECT_EQ(sim.clockTimes(t1)[0], Now());
    EXPECT_EQ(cardreaderRows(),
              QStringList{QStringLiteral("1|127.0.0.1|%1|1001|V04.03.10|1|3000|0").arg(port)});

    const QList<TKLCardReaderConfig> configs = m.ReaderConfigsSnapshot();
    ASSERT_EQ(configs.size(), 1);
    EXPECT_TRUE(configs[0].isconnected);
    EXPECT_EQ(configs[0].Serialnumber, 1001);
    EXPECT_EQ(configs[0].firmwareversion, QStringLiteral("V04.03.10"));
    EXPECT_FALSE(configs[0].IsActivemode);
    // The terminal's active mode is asked for by the variable's name.
    EXPECT_EQ(sim.globVarKinds(t1), QList<int>{kDFComGlobVarByName});
    EXPECT_EQ(configs[0].date_connected, Now());
    EXPECT_EQ(m.Cardreadertext(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(m.ErrorCount(), 0);

    // ResetAll leaves the start time alone.
    m.IncCommandCount();
    m.ResetAll();
    EXPECT_EQ(m.DateTimeStarted(), Now());

    // Switched off: channels closed, the start time cleared.
    m.SetActive(false);
    EXPECT_FALSE(m.Active());
    // The simulator sees the closed channel in its own time, so the test waits for the event, up
    // to ten seconds, rather than reading a state at once.
    EXPECT_TRUE(sim.waitFor(t1, TSimEvent::Disconnected, 1, 10000));
    // The asterisks mark a terminal that is not connected.
    EXPECT_EQ(m.Cardreadertext(), QStringLiteral("*127.0.0.1*"));
    EXPECT_EQ(m.DateTimeStarted().days(), 0.0);
    EXPECT_TRUE(lines().contains(QStringLiteral("CLOSE CONNECTION FOR 1 CARDREADERS             ")));
    EXPECT_EQ(lines().filter(QStringLiteral("KLCardreader offline (Port 8000)")).size(), 1);
    // Kept for comparing the pointer alone: after the reset the connection is gone and must not be
    // used through it.
    TKLADConnection *own = m.Connection();
    manager.reset();
    EXPECT_NE(KLDBMainConnection(), own);
    EXPECT_EQ(KLDBMainConnection(), main);

    // A second terminal at the same address (another serial) adds no row.
    TSimTerminalConfig second;
    second.serial = 1002;
    const int t2 = sim.addTerminal(second);
    // Both sections have the same address and differ in port and serial number. The second
    // terminal is connected and gets its clock set all the same; what it doesn't get is a row.
    writeIni(readerSection(1, 1, QStringLiteral("127.0.0.1"), port)
             + readerSection(2, 2, QStringLiteral("127.0.0.1"), sim.port(t2)));
    TKLCardreader &again = makeManager();
    again.SetActive(true);
    EXPECT_EQ(sim.clockSets(t2), 1);
    EXPECT_EQ(cardreaderRows().size(), 1) << str(cardreaderRows().join(u'\n'));
    again.SetActive(false);
}

TEST_F(ManagerDbTest, RecordingATerminalFollowsItsRules)
{
    // No terminals in the ini, so the table starts out without rows from connecting. Switching on
    // is still needed for the database connection.
    writeIni(QString());
    TKLCardreader &m = makeManager();
    m.SetActive(true);
    // The cases build on one another, so their order matters: the refused ones collide with the
    // address or the serial number stored by the first.
    struct Case {
        const char *name;
        int id;
        QString ip;
        int serial;
        bool added;
        // storedId is 0 for refused cases and not looked at. With id 0 the number is chosen from
        // what is stored: by then that is 4 alone, as 5, 6 and 7 were refused, so 5 is given.
        int storedId;
    } cases[] = {
        {"new terminal", 4, QStringLiteral(" 10.1.1.4 "), 4004, true, 4},
        {"empty address", 5, QStringLiteral("  "), 4005, false, 0},
        {"same address", 6, QStringLiteral("10.1.1.4"), 4006, false, 0},
        {"same serial", 7, QStringLiteral("10.1.1.7"), 4004, false, 0},
        {"no id: the next free one", 0, QStringLiteral("10.1.1.8"), 4008, true, 5},
        {"quote in the firmware is a value", 9, QStringLiteral("10.1.1.9"), 4009, true, 9},
    };
    for (const Case &c : cases) {
        // The returned key is empty when nothing was added, and otherwise finds the new row.
        const QString key = m.AddCardreaderToDatabase(c.id, c.ip, 8000, c.serial, QStringLiteral("V1'x"));
        EXPECT_EQ(!key.isEmpty(), c.added) << c.name;
        if (c.added) {
            QSqlQuery q(db());
            q.prepare(QStringLiteral("select id, ip, firmwareversion from cardreaders where cardreader_nr = ?"));
            q.addBindValue(key);
            ASSERT_TRUE(q.exec() && q.next()) << c.name;
            EXPECT_EQ(q.value(0).toInt(), c.storedId) << c.name;
            // The address is stored trimmed, which is also why the later case without blanks
            // counts as the same address.
            EXPECT_EQ(q.value(1).toString(), c.ip.trimmed()) << c.name;
            EXPECT_EQ(q.value(2).toString(), QStringLiteral("V1'x")) << c.name;
        }
    }
    EXPECT_EQ(cardreaderRows().size(), 3);
    // A refused terminal is an ordinary outcome and not an error.
    EXPECT_EQ(m.ErrorCount(), 0);
    m.SetActive(false);
}

TEST_F(ManagerDbTest, UnreachableTerminalsAreLoggedNotCountedAndMarked)
{
    TTerminalSimulator sim;
    const std::set<int> silent = {2, 5, 9};   // terminal ids (1-based)
    QString sections;
    for (int id = 1; id <= 10; ++id) {
        TSimTerminalConfig c;
        // Each terminal gets its own loopback address, because a second one at the same address
        // would add no row and the count of seven would not come out.
        c.host = QStringLiteral("127.0.0.%1").arg(id);
        c.serial = 2000 + id;
        const int t = sim.addTerminal(c);
        ASSERT_GE(t, 0);
        if (silent.count(id))
            sim.setSilent(t, true);
        // The timeout is set for each terminal so that the three silent ones, which run into it,
        // don't hold up the test for long.
        sections += readerSection(id, id, c.host, sim.port(t), QStringLiteral("timeout=700\n"));
    }
    writeIni(sections);
    TKLCardreader &m = makeManager();
    m.SetActive(true);

    QStringList expectedText;
    int connectedCount = 0;
    for (int id = 1; id <= 10; ++id) {
        const QString ip = QStringLiteral("127.0.0.%1").arg(id);
        const QString failed = QStringLiteral("Es konnte keine Verbindung %1:%2 hergestellt werden. ").arg(ip).arg(sim.port(id - 1));
        // this-> is needed because the local variable hides the method of the same name, even in
        // its own initializer.
        const QStringList lines = this->lines().filter(failed);
        if (silent.count(id)) {
            ASSERT_EQ(lines.size(), 1) << id;
            // The last error is kept for each terminal id, so it can still be read after the whole
            // round, and the logged text has to be the one for this very code.
            const int code = DFCom().DFCGetLastError(id);
            EXPECT_GT(code, 0) << id;
            EXPECT_EQ(lines[0], failed + TKLCardreader::DFCGetErrorTextString(id, code));
            EXPECT_EQ(sim.displayMessages(id - 1).size(), 0) << id;
            // Built in the order of the ini sections, which the shown text must keep, connected or
            // not.
            expectedText << u'*' + ip + u'*';
        } else {
            EXPECT_TRUE(lines.isEmpty()) << id;
            EXPECT_EQ(sim.clockSets(id - 1), 1) << id;
            EXPECT_EQ(sim.displayMessages(id - 1).size(), 1) << id;
            ++connectedCount;
            expectedText << ip;
        }
    }
    EXPECT_EQ(connectedCount, 7);
    // Three failed connections and still no error counted: they show in the log and by their
    // asterisks.
    EXPECT_EQ(m.ErrorCount(), 0);
    EXPECT_EQ(cardreaderRows().size(), 7);
    EXPECT_EQ(m.Cardreadertext(), expectedText.join(QStringLiteral(", ")));
    m.SetActive(false);
}

TEST_F(ManagerDbTest, InactiveAndNonLanTerminalsAreNotOpenedButClosed)
{
    TTerminalSimulator sim;
    QString sections;
    // One extra setting for each terminal. The first three must each keep the terminal from being
    // opened; the fourth has none and is the counterpart that does connect.
    const char *extras[] = {"active=0\n", "commtype=1\n", "commtype=2\n", ""};
    for (int i = 0; i < 4; ++i) {
        TSimTerminalConfig c;
        c.serial = 3001 + i;
        const int t = sim.addTerminal(c);
        sections += readerSection(i + 1, i + 1, QStringLiteral("127.0.0.1"), sim.port(t), QString::fromUtf8(extras[i]));
    }
    writeIni(sections);
    TKLCardreader &m = makeManager();
    m.SetActive(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sim.connectionCount(i), 0) << i;
    EXPECT_EQ(sim.connectionCount(3), 1);
    // The inactive terminal is left out of the number, while the two with another commtype are
    // counted although they are not opened.
    EXPECT_TRUE(lines().contains(QStringLiteral("== CONNECTING 3 CARDREADERS                            ")));
    // Square brackets mark a terminal switched off in the ini, asterisks an active one without a
    // connection.
    EXPECT_EQ(m.Cardreadertext(), QStringLiteral("[127.0.0.1], *127.0.0.1*, *127.0.0.1*, 127.0.0.1"));
    m.SetActive(false);
    EXPECT_TRUE(sim.waitFor(3, TSimEvent::Disconnected, 1, 10000));
    for (const TKLCardReaderConfig &rc : m.ReaderConfigsSnapshot())
        EXPECT_FALSE(rc.isconnected) << rc.id;
}

// ---------------------------------------------------------------- restart

TEST_F(ManagerDbTest, RestartResetsTheTerminalWhichIsReopenedAfterwards)
{
    auto clock = std::make_shared<SteppedClock>(local(2024, 6, 3, 12, 0, 0));
    ScopedClock scoped(clock);
    TTerminalSimulator sim;
    TSimTerminalConfig c;
    // A short downtime, so that waiting for the terminal's return takes little time.
    c.resetDowntimeMs = 200;
    const int t = sim.addTerminal(c);
    writeIni(QStringLiteral("[General]\nLogging=1\n") + readerSection(1, 1, QStringLiteral("127.0.0.1"), sim.port(t)));
    TKLCardreader &m = makeManager();
    m.SetActive(true);
    ASSERT_EQ(m.Cardreadertext(), QStringLiteral("127.0.0.1"));

    // A restart the terminal refuses is counted and logged.
    sim.injectFault(t, TSimFault::ErrorCode, dfceRefused, 1);
    // The injected refusal holds for one request and is used up here; the second restart below
    // therefore gets through.
    m.RestartDevice();
    EXPECT_EQ(sim.resets(t), 0);
    EXPECT_EQ(m.ErrorCount(), 1);
    EXPECT_TRUE(lines().contains(QStringLiteral("ERROR (RESTARTING DEVICE): IP=127.0.0.1 - ")
                                 + TKLCardreader::DFCGetErrorTextString(1, dfceRefused)))
        << str(lines().join(u'\n'));
    // After a refused restart the terminal counts as connected still, since it never went down.
    EXPECT_EQ(m.Cardreadertext(), QStringLiteral("127.0.0.1"));

    m.RestartDevice();
    EXPECT_TRUE(sim.waitFor(t, TSimEvent::Reset, 1, 10000));
    EXPECT_EQ(sim.resets(t), 1);
    EXPECT_TRUE(lines().contains(QStringLiteral("RESTARTING DEVICE \"127.0.0.1\"")));
    // The heading is logged by each call, the refused one included, which makes two.
    EXPECT_EQ(lines().count(QStringLiteral("============= RESTART DEVICES ==============================")), 2);
    // The manager gives up the connection with the restart itself; nothing has been asked of the
    // terminal since.
    EXPECT_EQ(m.Cardreadertext(), QStringLiteral("*127.0.0.1*"));
    const TKLCardReaderConfig after = m.ReaderConfigsSnapshot().first();
    EXPECT_FALSE(after.isconnected);
    EXPECT_EQ(after.date_restarted, Now());

    // Back after its downtime: reconnecting opens it again.
    ASSERT_TRUE(sim.waitFor(t, TSimEvent::Restarted, 1, 10000));
    EXPECT_TRUE(m.ReconnectReader());
    EXPECT_EQ(m.Cardreadertext(), QStringLiteral("127.0.0.1"));
    // The first opening and the one after the restart. The terminal is known by now, so its row is
    // not added again.
    EXPECT_EQ(sim.connectionCount(t), 2);
    EXPECT_EQ(cardreaderRows().size(), 1);
    m.SetActive(false);
}

// ---------------------------------------------------------------- schedule with real switching

TEST_F(ManagerDbTest, MidnightPassSetsTheClocksBeforeThePoll)
{
    // Starts five seconds before midnight, so that the change of day falls within the passes.
    auto clock = std::make_shared<SteppedClock>(local(2024, 3, 4, 23, 59, 55));
    ScopedClock scoped(clock);
    TTerminalSimulator sim;
    const int t = sim.addTerminal({});
    writeIni(QStringLiteral("[general]\nautorestartcardreader=1\n")
             + readerSection(1, 1, QStringLiteral("127.0.0.1"), sim.port(t)));
    TKLCardreader &m = makeManager();
    m.SetActive(true);
    // Switching on has set the clock once already; the counts further down include this one.
    ASSERT_EQ(sim.clockSets(t), 1);
    QList<int> clockSetsSeenByPoll;
    // The handler stands in for the poll and notes how often the clock had been set when it ran. A
    // 2 proves that midnight's setting came first, a 1 would mean the poll overtook it.
    m.SetTaskHandler(TKLCardreaderTask::CheckReader, [&] { clockSetsSeenByPoll << sim.clockSets(t); });
    m.Schedule().Start(Now());

    QDateTime firstClockPass;
    // Eleven passes a second apart, from 23:59:56 to 00:00:06, the way the running loop would see
    // them.
    for (QDateTime at = local(2024, 3, 4, 23, 59, 56); at <= local(2024, 3, 5, 0, 0, 6); at = at.addSecs(1)) {
        clock->set(at);
        const int before = sim.clockSets(t);
        ASSERT_TRUE(m.CheckReaderPass(Now()));
        // Notes the first pass in which the count went up, so that a setting a second early or
        // late is told from one at midnight sharp.
        if (!firstClockPass.isValid() && sim.clockSets(t) > before)
            firstClockPass = at;
    }
    EXPECT_EQ(firstClockPass, local(2024, 3, 5, 0, 0, 0));
    // One more than at the start: the passes after midnight don't set the clock again.
    EXPECT_EQ(sim.clockSets(t), 2);
    // value(1) gives a default time when there is no second entry, so a missing setting fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(sim.clockTimes(t).value(1), EncodeDateTime(2024, 3, 5, 0, 0, 0));
    EXPECT_EQ(clockSetsSeenByPoll, QList<int>{2});   // the poll at 00:00:05 came after
    // The daily restart of the same pass came after the clocks.
    EXPECT_TRUE(sim.waitFor(t, TSimEvent::Reset, 1, 10000));
    EXPECT_EQ(sim.resets(t), 1);
    m.SetActive(false);
}

TEST_F(ManagerDbTest, DailyTaskMissedWhileSwitchedOffRunsOnTheFirstPassAfter)
{
    auto clock = std::make_shared<SteppedClock>(local(2024, 3, 4, 12, 0, 0));
    ScopedClock scoped(clock);
    writeIni(QString());
    TKLCardreader &m = makeManager();
    m.SetActive(true);
    QList<TDateTime> runs;
    m.SetTaskHandler(TKLCardreaderTask::WriteListUsers, [&] { runs << Now(); });
    // The schedule is planned from the time given, noon here, so the task at 03:00 falls on the
    // next day.
    m.Schedule().Start(Now());
    const QString task = KLCardreaderTaskName(TKLCardreaderTask::WriteListUsers);
    EXPECT_EQ(m.Schedule().DueTime(task), EncodeDateTime(2024, 3, 5, 3, 0, 0));

    // Moves the clock and runs one pass, giving back whether the loop should go on.
    auto passAt = [&](const QDateTime &at) {
        clock->set(at);
        return m.CheckReaderPass(Now());
    };
    passAt(local(2024, 3, 5, 1, 59, 59));
    clock->set(local(2024, 3, 5, 2, 0, 0));
    m.SetActive(false);
    // While switched off the passes still return true, so the loop stays alive, but the task due
    // at 03:00 is not run.
    for (const QDateTime &at : {local(2024, 3, 5, 3, 0, 0), local(2024, 3, 5, 3, 0, 1), local(2024, 3, 5, 3, 59, 59)})
        EXPECT_TRUE(passAt(at));
    EXPECT_TRUE(runs.isEmpty());
    clock->set(local(2024, 3, 5, 4, 0, 0));
    m.SetActive(true);
    passAt(local(2024, 3, 5, 4, 0, 1));
    // The missed task is made up for once, in the first pass after switching on, and carries the
    // time of that pass.
    EXPECT_EQ(runs, QList<TDateTime>{EncodeDateTime(2024, 3, 5, 4, 0, 1)});
    // The next run is planned for 03:00 again and not for 24 hours after the late one, so a delay
    // doesn't shift the following days.
    EXPECT_EQ(m.Schedule().DueTime(task), EncodeDateTime(2024, 3, 6, 3, 0, 0));
    passAt(local(2024, 3, 6, 2, 59, 59));
    passAt(local(2024, 3, 6, 3, 0, 0));
    // The late run and the punctual one; the pass at 02:59:59 must have added none.
    EXPECT_EQ(runs.size(), 2);
    EXPECT_EQ(runs.value(1), EncodeDateTime(2024, 3, 6, 3, 0, 0));

    // The abort flag ends the loop while switched on.
    m.SetAbort(true);
    EXPECT_FALSE(passAt(local(2024, 3, 6, 3, 0, 1)));
    m.SetAbort(false);
    m.SetActive(false);
}

// ---------------------------------------------------------------- the service's threads

// The page of the public address: answers with it, or holds the request unanswered.
std::optional<QByteArray> addressAnswer(bool answer)
{
    // No value makes the page hold the request open, which is how the unanswered lookup is brought
    // about.
    if (!answer)
        return std::nullopt;
    // The address stands inside a sentence, so the lookup has to pick it out of the page's text.
    return kl::test::httpAnswer("200 OK", "Your address: 192.0.2.44\n");
}

TEST_F(ManagerDbTest, TheServiceSwitchesOnItsCheckReaderThreadAndRunsTheSchedule)
{
    TTerminalSimulator sim;
    const int t = sim.addTerminal({});
    kl::test::HttpsPage page(addressAnswer(true));
    writeIni(QStringLiteral("[general]\nExternalIPUrl=%1\n").arg(page.url())
             + readerSection(1, 1, QStringLiteral("127.0.0.1"), sim.port(t)));
    // Set before the manager is made: the check-reader thread is there as soon as it has been
    // created, before switching on.
    KLCardreaderSetIsServiceForTests(true);
    TKLCardreader &m = makeManager();
    ASSERT_TRUE(m.HasCheckReaderThread());

    // The handler runs on the check-reader thread and the test reads on its own, so commandsThread
    // is touched under this mutex while both run.
    std::mutex mutex;
    std::condition_variable ran;
    QThread *commandsThread = nullptr;
    m.SetTaskHandler(TKLCardreaderTask::CheckReaderCommands, [&] {
        std::lock_guard lock(mutex);
        commandsThread = QThread::currentThread();
        ran.notify_all();
    });

    m.SetActive(true);   // posted to the check-reader thread and waited for
    ASSERT_TRUE(m.Active());
    ASSERT_NE(m.Connection(), nullptr);
    // Switching on opened the database connection on the check-reader thread, which then owns it,
    // and not on the thread that asked for it.
    EXPECT_NE(m.Connection()->OwnerThread(), QThread::currentThread());
    EXPECT_EQ(sim.clockSets(t), 1);
    {
        std::unique_lock lock(mutex);
        // The condition is tested before waiting, so a handler that ran before this point is not
        // missed.
        ASSERT_TRUE(ran.wait_for(lock, std::chrono::seconds(20), [&] { return commandsThread != nullptr; }));
        // Scheduled tasks run on the thread that owns the connection, so they can use it directly.
        EXPECT_EQ(commandsThread, m.Connection()->OwnerThread());
    }
    // The public address is looked up once after switching on.
    m.WaitForExternalIPLookup();
    EXPECT_EQ(m.ExternalIP(), QStringLiteral("192.0.2.44"));
    EXPECT_EQ(m.LastExternalIPCheckDate(), Today());

    m.SetActive(false);
    EXPECT_FALSE(m.Active());
    // Switching off forgets the address, so an old one isn't shown later.
    EXPECT_TRUE(m.ExternalIP().isEmpty());
    EXPECT_TRUE(sim.waitFor(t, TSimEvent::Disconnected, 1, 10000));
    // The handler refers to the mutex and the condition variable above, so the thread has to end
    // before they do.
    manager.reset();   // joins the thread
    EXPECT_EQ(KLDBMainConnection(), main);
}

TEST_F(ManagerDbTest, SwitchingOffEndsAnUnansweredAddressLookup)
{
    kl::test::HttpsPage page(addressAnswer(false));
    writeIni(QStringLiteral("[general]\nExternalIPUrl=%1\n").arg(page.url()));
    TKLCardreader &m = makeManager();
    m.SetActive(true);
    // Waits until the request has reached the page. Without this the manager might be switched off
    // before the lookup began, and there would be nothing to break off.
    ASSERT_TRUE(page.waitAsked(20000));
    m.SetActive(false);   // returns once the lookup thread has given up
    EXPECT_TRUE(m.ExternalIP().isEmpty());
    // A lookup that was broken off doesn't count as a check: the date stays at zero.
    EXPECT_EQ(m.LastExternalIPCheckDate().days(), 0.0);
}

} // namespace
