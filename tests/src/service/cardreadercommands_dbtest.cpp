// The manager's commands end to end: commands posted into the command block
// (by kl-shmctl or another handle, as a monitoring tool does) and rows queued in
// `cardreadercommands` of a real database with the full schema, executed
// against simulated terminals on loopback. The operations are called directly
// (no thread timing); the clock is pinned.
#include "cardreader.h"
#include "kl_managertestenv.h"

#include "commandblock.h"
#include "dbparams.h"
#include "kl_clock.h"
#include "kl_inifile.h"
#include "kl_sharedmem.h"
#include "kl_shmctltestenv.h"
#include "kl_testdbparams.h"
#include "kl_testenv.h"
#include "kl_testmaindb.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "patchdriver.h"
#include "statusblock.h"
#include "sysinfo.h"
#include "terminalsim.h"
#include "wtentrylimits.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <unistd.h>

using namespace kl;
using kl::test::runShmctl;
using kl::test::ShmctlResult;
using namespace kl::termsim;
using kl::test::str;
using kl::test::TestServer;

namespace {

// Date-times read back from a server: equal to well below a second.
constexpr double kSecondish = 0.1 / 86400.0;
// Date-times are doubles counted in days, so 30 seconds are about 0.000347. A time more than this
// before `later` belongs to an earlier pass, because the passes compared with it lie 60 seconds
// apart.
constexpr double kHalfMinute = 30.0 / 86400.0;

// Key of the employee that SetUp stores with card number 0004711. That number is what the tests
// look for at the start of an uploaded employee list.
const QString kJuergen = QStringLiteral("{7C000000-0000-4000-8000-0000000000A1}");

// A moment in March 2024, to match the pinned clock that starts at at(15, 9, 0). Due and created
// times in the tests are to be read relative to that.
QDateTime at(int day, int h, int mi)
{
    return QDateTime(QDate(2024, 3, day), QTime(h, mi));
}

// Copies the bytes instead of casting the pointer, since an offset within a byte array need not be
// aligned for a double. The offset is not checked, so the block must have its full size;
// rawBlock() returns an empty array when it cannot open the memory.
double daysAt(const QByteArray &block, int offset)
{
    double days = 0;
    std::memcpy(&days, block.constData() + offset, sizeof days);   // little-endian machine
    return days;
}

// Same precondition as daysAt(): a full-size block.
qint32 intAt(const QByteArray &block, int offset)
{
    qint32 value = 0;
    std::memcpy(&value, block.constData() + offset, sizeof value);
    return value;
}

// One queued command as a row of `cardreadercommands`.
struct QueuedRow {
    QString key;
    // A variant and not an int, so that a test can store NULL or, on SQLite, a text such as "neun"
    // as the command number.
    QVariant commandnumber;
    QString parameter;
    QDateTime created;
    // A null variant is stored as NULL, which makes the row due at once.
    QVariant tobeexecuted;
    int failcounter = 0;
};

// What the service left in a row. A date of 0 stands for NULL, and a failcounter of -1 means the
// row was not found, because the rows queued here start at 0 or more.
struct RowState {
    TDateTime executed = 0;
    TDateTime success = 0;
    int failcounter = -1;
    QString errortext;
};

// Pads the number to twelve decimal digits, so rowKey(7) ends in "-000000000007}". Different
// numbers give different keys, which lets a test address its rows by number.
QString rowKey(int n)
{
    return QStringLiteral("{7E000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Fixture for one manager, one simulated terminal and a command block of its own. A test first
// queues its rows with queue(), then calls start(), and from then on may use rowState(), which
// reads through the manager's connection. Moving `clock` is what makes time pass; the operations
// themselves are called by the test.
class CommandsDbTest : public kl::test::ManagerDbTestBase {
protected:
    // Pins the time at 15.03.2024 09:00. The fixture keeps the pointer so that tests can move the
    // same clock with advanceMSecs().
    void beforeSchema() override
    {
        clock = std::make_shared<FixedClock>(at(15, 9, 0));
        pinClock(clock);
    }

    void SetUp() override
    {
        ManagerDbTestBase::SetUp();
        // A skip or a fatal failure in the base only ends the base's own SetUp, so it has to be
        // checked here. Without the return, the inserts below would run without a usable database.
        // `service` then stays empty, which TearDown relies on.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The card number is bound as text, which keeps its leading zeros; the uploaded list is
        // expected to start with exactly these seven characters.
        exec(QStringLiteral("insert into users (user_nr, firstname, lastname, active, cardnumber) values (?, ?, ?, ?, ?)"),
             {kJuergen, QStringLiteral("Jürgen"), QStringLiteral("Weiß"), 1, QStringLiteral("0004711")});
        // Employed since 1 March and without an end date, so the employment covers the pinned day.
        exec(QStringLiteral("insert into employments (employment_nr, user_nr, date_start) values (?, ?, ?)"),
             {QStringLiteral("{7D000000-0000-4000-8000-0000000000A1}"), kJuergen, at(1, 0, 0)});
        ASSERT_TRUE(programDir.isValid());
        // No terminal files beside this "program": uploads of files fail.
        programFile = std::make_unique<ScopedProgramFilePath>(programDir.filePath(QStringLiteral("klcmdtest")));
        // A service name of its own, so tests running side by side never share a block.
        static std::atomic<int> counter{0};
        // The process id separates test programs running at the same time, the counter separates
        // tests within one process: the first test of process 4242 gets "cmdsdbtest-4242-1".
        service = QStringLiteral("cmdsdbtest-%1-%2").arg(getpid()).arg(++counter);
        // The service name is process-wide state, so it has to be set before a manager opens its
        // block and put back in TearDown.
        KLSetSharedMemoryServiceName(service);
        // Process ids are reused, so a block of the same name may be left over from an earlier run
        // that was cut short. With it gone, the block starts fresh and tests can expect command
        // counts of 1 and 2.
        TKLSharedMemory::unlink(blockName());
    }

    // Undoes SetUp in reverse: the manager goes first because it uses the block, the terminal and
    // the database, then the block is closed and its name removed, and the base cleans up last.
    void TearDown() override
    {
        manager.reset();
        MMFCloseCommandBlock();
        // Empty when SetUp returned early; then there is neither a block to remove nor a name to
        // restore.
        if (!service.isEmpty()) {
            TKLSharedMemory::unlink(blockName());
            KLSetSharedMemoryServiceName(QString::fromUtf16(KLDefaultServiceName));
        }
        programFile.reset();
        ManagerDbTestBase::TearDown();
    }

    // Built from the fixture's own `service` and not from the process-wide name, so it still gives
    // the right block while that name is being changed.
    QString blockName() const { return KLSharedMemoryName(QString::fromUtf16(KLCommandBlockBaseName), service); }

    // The block as the monitoring tool sees it; empty when there is none.
    QByteArray rawBlock() const
    {
        // Opened anew on each call. The returned array is a copy of the bytes, so a snapshot taken
        // before a pass does not change with the shared memory and can be compared with a later
        // one.
        TKLSharedMemory memory;
        TKLSharedMemoryOptions options;
        options.requireOwnUser = false;
        if (memory.openReadOnly(blockName(), KLCommandBlockSize, options) != TKLSharedMemoryResult::Ok)
            return QByteArray();
        return QByteArray(reinterpret_cast<const char *>(memory.constData()), KLCommandBlockSize);
    }

    // Posts a command byte through a handle of its own, as the monitoring tool does.
    void post(quint8 command)
    {
        // The handle lives only for this call, so nothing is shared with the manager except the
        // memory itself. The assertion inside ends just this helper; the calling test goes on.
        TKLSharedMemoryOptions tool;
        tool.mode = KLCommandBlockMode;
        tool.requireOwnUser = false;
        TKLCommandBlock block(blockName(), tool);
        ASSERT_TRUE(block.PostCommand(command)) << str(block.errorText());
    }

    // Inserts the row with command type 0 and the all-zero reader key, so it names no particular
    // terminal. An empty parameter becomes NULL, while one of blanks is stored as it is. The
    // creation time comes from the row, because the order of execution depends on it. The executed
    // and success dates stay unset.
    void queue(const QueuedRow &row)
    {
        exec(QStringLiteral("insert into cardreadercommands (cardreadercommand_nr, cardreader_nr, commandtype, "
                            "commandnumber, commandparameter, date_tobeexecuted, failcounter, date_created) "
                            "values (?, ?, 0, ?, ?, ?, ?, ?)"),
             {row.key, QString::fromUtf16(kNoneKey), row.commandnumber,
              row.parameter.isEmpty() ? QVariant() : QVariant(row.parameter), row.tobeexecuted, row.failcounter,
              row.created});
    }
    static constexpr char16_t kNoneKey[] = u"{00000000-0000-0000-0000-000000000000}";

    // Needs start() to have run, since it reads through the manager's connection. A missing row is
    // reported as a test failure, and the default state is returned so that the caller's checks
    // can still run.
    RowState rowState(const QString &key)
    {
        RowState state;
        const auto q = KLDBOpenSQLParams(QStringLiteral("select date_executed, date_success, failcounter, errortext "
                                                        "from cardreadercommands where cardreadercommand_nr = :k"),
                                         {{QStringLiteral("k"), key}}, false, manager->Connection());
        q->First();
        if (q->Eof()) {
            ADD_FAILURE() << "no row " << str(key);
            return state;
        }
        // NULL is turned into 0, so "not executed" can be checked by comparing with TDateTime(0).
        state.executed = q->Fields(0).IsNull() ? TDateTime(0) : q->Fields(0).AsDateTime();
        state.success = q->Fields(1).IsNull() ? TDateTime(0) : q->Fields(1).AsDateTime();
        state.failcounter = q->Fields(2).AsInteger();
        state.errortext = q->Fields(3).AsString();
        return state;
    }

    // One simulated terminal on 127.0.0.1 and the manager with its Reader
    // section; switched on unless asked not to.
    TKLCardreader &start(bool switchOn = true)
    {
        TSimTerminalConfig config;
        config.serial = 3001;
        // The simulator hands out indexes, and the tests address the terminal as 0 throughout,
        // hence the check below.
        const int t = sim.addTerminal(config);
        EXPECT_EQ(t, 0);
        // The port is known only once the terminal has been added, so the ini file is written
        // after that and before the manager is made.
        writeIni(QStringLiteral("[General]\nLogging=1\n") +
                 readerSection(1, 1, QStringLiteral("127.0.0.1"), sim.port(t), QStringLiteral("readername=Leser 1\n")));
        stepAside();
        makeManager();
        // With `switchOn` false the manager exists but is inactive, which is the starting point of
        // the test for the paused service.
        if (switchOn) {
            manager->SetActive(true);
            EXPECT_TRUE(manager->Active());
        }
        return *manager;
    }

    // What terminal 0 holds as list `number`. In these tests 0 is the employee list and 2 the
    // stamp modes.
    QByteArray list(int number) const { return kl::test::loadedList(sim, 0, number); }

    std::shared_ptr<FixedClock> clock;
    // Declared before `programFile`, which points into it: members are destroyed in reverse order,
    // so the directory outlives the path.
    QTemporaryDir programDir;
    std::unique_ptr<ScopedProgramFilePath> programFile;
    QString service;
    // The manager is inherited and would be destroyed after this member. Resetting it in TearDown
    // makes sure that it lets go of its connection while the simulator still exists.
    TTerminalSimulator sim;
};

} // namespace

// ---------------------------------------------------------------- the command block

TEST_F(CommandsDbTest, CommandPostedWithShmctlUploadsTheEmployeeListOnce)
{
    TKLCardreader &m = start();
    m.CheckReaderCommands();   // the service's block exists from the first second
    // 0x89 is the high bit plus 9, the code of klcrUploadUsers. The log shows the raw byte, 137 in
    // decimal, while the dispatcher ignores the high bit.
    const ShmctlResult posted = runShmctl({QStringLiteral("command"), QStringLiteral("0x89"), QStringLiteral("-name"), service});
    ASSERT_EQ(posted.exitCode, 0) << str(posted.err);
    // Taken after the post and before the pass, so the increase by one checked below comes from
    // executing the command and not from posting it.
    const int countBefore = intAt(rawBlock(), KLCommandOfsCommandCount);

    m.CheckReaderCommands();
    ASSERT_TRUE(sim.waitFor(0, TSimEvent::ListsLoaded, 1, 5000));
    EXPECT_TRUE(list(0).startsWith(QByteArrayLiteral("0004711"))) << list(0).toHex().toStdString();
    QByteArray raw = rawBlock();
    ASSERT_EQ(raw.size(), KLCommandBlockSize);
    // A zero byte is what tells the tool that the command has been taken and the next one can be
    // posted.
    EXPECT_EQ(raw.at(KLCommandOfsCommand), 0);
    EXPECT_EQ(intAt(raw, KLCommandOfsCommandCount), countBefore + 1);
    // Exact comparison is possible here: the clock stands still and the double is copied through
    // the block bit by bit, without a database rounding it.
    EXPECT_EQ(daysAt(raw, KLCommandOfsDateTimeExecuted), Now().days());
    EXPECT_EQ(daysAt(raw, KLCommandOfsDateTimeWriteBack), Now().days());
    EXPECT_EQ(m.CommandCount(), 1);
    EXPECT_EQ(m.DateTimeLastCommand(), Now());
    EXPECT_TRUE(lines().contains(QStringLiteral("Executing command from shared memory: 137")));

    // A second later: nothing to do, the list is not sent again.
    clock->advanceMSecs(1000);
    m.CheckReaderCommands();
    raw = rawBlock();
    EXPECT_EQ(raw.at(KLCommandOfsCommand), 0);
    EXPECT_EQ(intAt(raw, KLCommandOfsCommandCount), countBefore + 1);
    // The write-back time moves on with each pass even when there was nothing to do, here to
    // 09:00:01. The execution time stays at 09:00:00, as the tool's output further down shows.
    EXPECT_EQ(daysAt(raw, KLCommandOfsDateTimeWriteBack), Now().days());
    EXPECT_EQ(sim.eventCount(0, TSimEvent::ListsLoaded), 1);

    // The tool reads back what the service wrote.
    const ShmctlResult shown = runShmctl({QStringLiteral("command-status"), QStringLiteral("-name"), service});
    ASSERT_EQ(shown.exitCode, 0) << str(shown.err);
    const QStringList out = shown.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(out.contains(QStringLiteral("Command: 0"))) << str(shown.out);
    EXPECT_TRUE(out.contains(QStringLiteral("CommandCount: %1").arg(countBefore + 1))) << str(shown.out);
    EXPECT_TRUE(out.contains(QStringLiteral("DateTimeExecuted: 15.03.2024 09:00:00"))) << str(shown.out);
}

// Each case posts one byte and compares block, manager and terminal before and after a single
// pass. Codes that are known but do nothing still count as commands, an unknown one also counts as
// an error, and a zero byte counts as nothing at all.
TEST_F(CommandsDbTest, CodesWithoutActionAreCountedAndTouchNoTerminal)
{
    struct Case {
        const char *what;
        quint8 byte;
        // Added to both the count in the block and the manager's own count.
        int counted;
        int errors;
        const char *line;   // a log line the command leaves; none: no error line
    };
    const Case cases[] = {
        {"klcrStop", klcrStop, 1, 0, nullptr},
        {"klcrAbort with the high bit", 0x88, 1, 0, nullptr},
        {"unknown code", 0x7F, 1, 1, "ERROR (command 127): Unknown command code 127"},
        {"no command", 0, 0, 0, nullptr},
    };
    TKLCardreader &m = start();
    m.CheckReaderCommands();   // the service's block exists from the first second
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Moving the clock gives each case a time of its own. Otherwise the zero byte could not be
        // told apart: its unchanged execution time would equal Now() as well.
        clock->advanceMSecs(1000);
        post(c.byte);
        // Taken after the post, so the differences that follow are the work of the pass alone.
        const QByteArray before = rawBlock();
        const int requests = sim.eventCount(0, TSimEvent::AnyRequest);
        const int errors = m.ErrorCount();
        const int commands = m.CommandCount();

        m.CheckReaderCommands();
        const QByteArray after = rawBlock();
        EXPECT_EQ(after.at(KLCommandOfsCommand), 0);
        EXPECT_EQ(intAt(after, KLCommandOfsCommandCount), intAt(before, KLCommandOfsCommandCount) + c.counted);
        EXPECT_EQ(daysAt(after, KLCommandOfsDateTimeExecuted),
                  c.counted ? Now().days() : daysAt(before, KLCommandOfsDateTimeExecuted));
        EXPECT_EQ(m.CommandCount(), commands + c.counted);
        EXPECT_EQ(m.ErrorCount(), errors + c.errors);
        // The number of requests stays the same, so the command did not reach the terminal.
        EXPECT_EQ(sim.eventCount(0, TSimEvent::AnyRequest), requests);
        const QStringList errorLines = lines().filter(QStringLiteral("ERROR (command"));
        if (c.line) {
            EXPECT_TRUE(errorLines.contains(QString::fromLatin1(c.line))) << str(errorLines.join(u'\n'));
        }
    }
    // The log runs on through the loop, so a single line at the end means that the cases without
    // an expected line left none.
    EXPECT_EQ(lines().filter(QStringLiteral("ERROR (command")).size(), 1);
}

// An inactive manager neither creates a block nor takes a command out of one that exists. The
// posted byte stays pending.
TEST_F(CommandsDbTest, SwitchedOffTheBlockIsNeitherReadNorWritten)
{
    TKLCardreader &m = start(false);
    ASSERT_FALSE(m.Active());
    m.CheckReaderCommands();
    EXPECT_FALSE(TKLSharedMemory::exists(blockName()));

    // The block of a service that ran and was then paused.
    m.SetActive(true);
    // This pass, made while active, is what creates the block that the later steps look at.
    m.CheckReaderCommands();
    m.SetActive(false);
    const int commands = m.CommandCount();
    post(0x89);
    const QByteArray before = rawBlock();
    m.CheckReaderCommands();
    // Compares the whole block: taking the command would have cleared its byte and raised its
    // count.
    EXPECT_EQ(rawBlock(), before);
    // The cast is needed because QByteArray holds plain char. Where char is signed, 0x89 would
    // read as -119 and not match.
    EXPECT_EQ(static_cast<quint8>(rawBlock().at(KLCommandOfsCommand)), 0x89);
    EXPECT_EQ(m.CommandCount(), commands);
    EXPECT_EQ(sim.eventCount(0, TSimEvent::ListsLoaded), 0);
}

// Covers the overlap of service and tool: the write-back after the first command must not clear a
// byte that was posted in the meantime. The second command has to survive the first pass and run
// in the next one.
TEST_F(CommandsDbTest, CommandPostedWhileOneRunsIsExecutedNext)
{
    TKLCardreader &m = start();
    m.CheckReaderCommands();   // the service's block exists from the first second
    post(0x89);
    // The tool posts the next command while the service is still executing
    // the first one (between its read and its write-back).
    managerLog.setOnLine([this](TKLCardreader *, const QString &line) {
        // The log line falls between reading the command and writing the block back, which makes
        // it the place to post the second one without relying on thread timing. The line for the
        // second command carries a different number, so the callback does not post again.
        if (line == QStringLiteral("Executing command from shared memory: 137"))
            post(klcrSetClock);
    });
    // Counted after start(), so clock settings made while switching on do not matter.
    const int clockSets = sim.clockSets(0);

    m.CheckReaderCommands();
    ASSERT_TRUE(sim.waitFor(0, TSimEvent::ListsLoaded, 1, 5000));
    QByteArray raw = rawBlock();
    EXPECT_EQ(raw.at(KLCommandOfsCommand), klcrSetClock);   // still there
    // One command has been executed although a second one was already waiting: a pass takes a
    // single command.
    EXPECT_EQ(intAt(raw, KLCommandOfsCommandCount), 1);
    EXPECT_EQ(sim.clockSets(0), clockSets);

    clock->advanceMSecs(1000);
    m.CheckReaderCommands();
    raw = rawBlock();
    EXPECT_EQ(raw.at(KLCommandOfsCommand), 0);
    EXPECT_EQ(intAt(raw, KLCommandOfsCommandCount), 2);
    EXPECT_EQ(sim.clockSets(0), clockSets + 1);
    EXPECT_EQ(m.CommandCount(), 2);
}

// The same upload as with the direct calls, but carried out by the manager's own thread. The test
// therefore waits for the terminal's event before looking at the block.
TEST_F(CommandsDbTest, TheCheckReaderThreadTakesAPostedCommandWithinASecond)
{
    // The thread's schedule runs on the real clock.
    scopedClock.reset();
    // Has to come before start(), so that the manager is made as that of a service; the check for
    // the thread follows from it.
    KLCardreaderSetIsServiceForTests(true);
    TKLCardreader &m = start();
    ASSERT_TRUE(m.HasCheckReaderThread());
    m.RunOnTerminalThread([&m] { m.CheckReaderCommands(); });   // the block of the first second
    const ShmctlResult posted = runShmctl({QStringLiteral("command"), QStringLiteral("0x89"), QStringLiteral("-name"), service});
    ASSERT_EQ(posted.exitCode, 0) << str(posted.err);

    ASSERT_TRUE(sim.waitFor(0, TSimEvent::ListsLoaded, 1, 10000)) << str(lines().join(u'\n'));
    // A job on the thread runs between passes: the pass that executed the
    // command has written the block back by then.
    m.RunOnTerminalThread([] {});
    // Read only after the empty job: the terminal reports the list as loaded while the pass may
    // still be about to write the block.
    const QByteArray raw = rawBlock();
    ASSERT_EQ(raw.size(), KLCommandBlockSize);
    EXPECT_EQ(raw.at(KLCommandOfsCommand), 0);
    EXPECT_EQ(intAt(raw, KLCommandOfsCommandCount), 1);
    EXPECT_EQ(m.CommandCount(), 1);
    EXPECT_TRUE(list(0).startsWith(QByteArrayLiteral("0004711")));
}

// ---------------------------------------------------------------- the dispatcher

TEST_F(CommandsDbTest, TheDispatcherReportsWhatReallyHappened)
{
    TKLCardreader &m = start();
    // `arrange` and `check` may be null and are then left out. `error` is the exact text the
    // dispatcher must return, empty on success.
    struct Case {
        const char *what;
        std::function<void()> arrange;
        quint8 command;
        bool ok;
        QString error;
        std::function<void()> check;
    };
    // The cases share one manager and one terminal and run in this order. A fault or flag set by
    // one is taken back in its `check`, except that the terminal stays gone after the kill; only a
    // code that needs no terminal follows. That code is 200, which is 128 + 72, and the message
    // names 72 because the high bit is dropped.
    const Case cases[] = {
        {"employee list", nullptr, klcrUploadUsers, true, QString(),
         [&] { EXPECT_TRUE(sim.waitFor(0, TSimEvent::ListsLoaded, 1, 5000)); }},
        {"the high bit is ignored", nullptr, 0x80 | klcrUploadStampmodes, true, QString(),
         [&] { EXPECT_EQ(list(2).size(), 69); }},
        {"reset errors", [&] { m.IncErrorCount(); }, klcrResetErrors, true, QString(),
         [&] { EXPECT_EQ(m.ErrorCount(), 0); }},
        {"firmware file missing", nullptr, klcrUploadFirmware, false, QStringLiteral("UpdateFirmware failed"),
         nullptr},
        {"setup file missing", nullptr, klcrUploadSetup, false, QStringLiteral("UpdateSetup failed"), nullptr},
        {"a scan already running", [&] { m.SetNetworkscanInProgress(true); }, klcrNetworkscan, false,
         QStringLiteral("NetworkscanForCardreaders failed: a scan is already running"),
         [&] { m.SetNetworkscanInProgress(false); }},
        {"terminal refuses the list", [&] { sim.injectFault(0, TSimFault::ErrorCode, 0, 0); }, klcrUploadStampmodes,
         false, QStringLiteral("WriteListStampmodes failed"), [&] { sim.injectFault(0, TSimFault::None); }},
        {"terminal gone on reconnect", [&] { sim.kill(0); }, klcrReconnect, false,
         QStringLiteral("ReconnectReader failed: not connected 127.0.0.1"), nullptr},
        {"unknown code", nullptr, 200, false, QStringLiteral("Unknown command code 72"), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.arrange)
            c.arrange();
        // A text no command produces, so an empty result shows that the dispatcher cleared it and
        // did not simply leave it alone.
        QString error = QStringLiteral("untouched");
        EXPECT_EQ(m.ExecuteReaderCommand(c.command, &error), c.ok);
        EXPECT_EQ(error, c.error);
        if (!c.ok) {
            // The failure must be the last thing logged, behind a prefix such as "ERROR (command
            // 72)". Comparing just the end leaves out the code and name in that prefix.
            EXPECT_TRUE(lines().last().endsWith(QStringLiteral("): ") + c.error)) << str(lines().last());
        }
        if (c.check)
            c.check();
    }
}

// ---------------------------------------------------------------- the handlers

TEST_F(CommandsDbTest, CodesWithoutAnEffectLeaveManagerAndTerminalsAlone)
{
    // Known codes for which the dispatcher reports success without doing anything. Neither
    // klcrStop nor klcrCloseDatabase may switch the manager off or close its connection, and
    // klcrAbort may not set the abort flag.
    const TKLWSCommand codes[] = {klcrNone, klcrOpenDatabase, klcrCloseDatabase, klcrStart, klcrStop, klcrAbort};
    TKLCardreader &m = start();
    // Raises both counters above zero, so a code that wrongly reset them would show.
    m.IncErrorCount();
    m.IncCommandCount();
    for (const TKLWSCommand code : codes) {
        SCOPED_TRACE(str(KLWSCommandName(code)));
        const int requests = sim.eventCount(0, TSimEvent::AnyRequest);
        const int errors = m.ErrorCount();
        const int commands = m.CommandCount();
        const bool logging = m.UseLogging();
        QString error = QStringLiteral("untouched");
        EXPECT_TRUE(m.ExecuteReaderCommand(code, &error));
        EXPECT_EQ(error, QString());
        EXPECT_EQ(sim.eventCount(0, TSimEvent::AnyRequest), requests);
        EXPECT_EQ(m.ErrorCount(), errors);
        EXPECT_EQ(m.CommandCount(), commands);
        EXPECT_EQ(m.UseLogging(), logging);
        EXPECT_TRUE(m.Active());
        EXPECT_FALSE(m.Abort());
        ASSERT_NE(m.Connection(), nullptr);
        EXPECT_TRUE(m.Connection()->Connected());
        EXPECT_TRUE(m.ReaderConfig(1)->isconnected);
    }
    EXPECT_TRUE(lines().filter(QStringLiteral("ERROR (command")).isEmpty()) << str(lines().join(u'\n'));
}

// Each case brings the manager or terminal into a state in which the effect can be seen, runs the
// command through the dispatcher and checks the result. The cases share one manager, so the order
// matters: the restart comes last because it leaves the terminal disconnected.
TEST_F(CommandsDbTest, EachHandlerDoesItsCommandsEffect)
{
    TKLCardreader &m = start();
    // Writes beside the pretended program file, where the manager looks for the terminal files.
    // Without them the setup and firmware commands fail.
    const auto file = [&](const QString &name, const QByteArray &content) {
        kl::test::writeFile(QDir(programDir.path()).filePath(name), content);
    };
    // Resetting shows nothing when the counters are zero already, so they are raised first. Two
    // different cards are used for the read and the new counters.
    const auto countersUp = [&] {
        m.IncErrorCount();
        m.IncCommandCount();
        m.IncStampcardsRead(QStringLiteral("0004711"));
        m.IncStampcardsNew(QStringLiteral("0000815"));
        ASSERT_GT(m.ErrorCount(), 0);
        ASSERT_GT(m.CommandCount(), 0);
    };
    const auto events = [&](TSimEvent event) { return sim.eventCount(0, event); };
    // Captured by reference, so `arrange` can store a count that `check` of the same case then
    // compares with.
    int before = 0;   // an event count taken by `arrange`
    struct Case {
        const char *what;
        TKLWSCommand command;
        std::function<void()> arrange;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"reset all", klcrResetAll, countersUp,
         [&] {
             EXPECT_EQ(m.ErrorCount(), 0);
             EXPECT_EQ(m.CommandCount(), 0);
             EXPECT_EQ(m.StampcardsReadCount(), 0);
             EXPECT_EQ(m.StampcardsNewCount(), 0);
             EXPECT_EQ(m.CardnumberLastread(), QString());
             EXPECT_EQ(m.CardnumberLastNew(), QString());
             EXPECT_EQ(m.DateTimeLastCommand(), TDateTime(0));
             EXPECT_EQ(m.DateTimeLastError(), TDateTime(0));
             EXPECT_EQ(m.DateTimeLastCardRead(), TDateTime(0));
             EXPECT_EQ(m.DateTimeLastCardNew(), TDateTime(0));
         }},
        {"reset errors", klcrResetErrors, countersUp,
         [&] {
             // The narrower resets must leave the other counters standing, which is why the checks
             // for values above zero matter as much as the one for zero.
             EXPECT_EQ(m.ErrorCount(), 0);
             EXPECT_GT(m.CommandCount(), 0);
             EXPECT_GT(m.StampcardsReadCount(), 0);
         }},
        {"reset commands", klcrResetCommands, countersUp,
         [&] {
             EXPECT_EQ(m.CommandCount(), 0);
             EXPECT_GT(m.ErrorCount(), 0);
             EXPECT_GT(m.StampcardsReadCount(), 0);
         }},
        {"employee list", klcrUploadUsers, [&] { before = events(TSimEvent::ListsLoaded); },
         [&] {
             EXPECT_EQ(events(TSimEvent::ListsLoaded), before + 1);
             EXPECT_TRUE(list(0).startsWith(QByteArrayLiteral("0004711"))) << list(0).toHex().toStdString();
         }},
        {"stamp modes", klcrUploadStampmodes, [&] { before = events(TSimEvent::ListsLoaded); },
         [&] {
             EXPECT_EQ(events(TSimEvent::ListsLoaded), before + 1);
             EXPECT_EQ(list(2).size(), 69);
         }},
        {"clock", klcrSetClock, [&] { before = sim.clockSets(0); },
         [&] { EXPECT_EQ(sim.clockSets(0), before + 1); }},
        {"logging on", klcrSwitchLogOn, [&] { m.SwitchLogOff(); }, [&] { EXPECT_TRUE(m.UseLogging()); }},
        {"logging off", klcrSwitchLogOff, [&] { m.SwitchLogOn(); }, [&] { EXPECT_FALSE(m.UseLogging()); }},
        {"setup", klcrUploadSetup,
         [&] {
             // All three files are put there before the upload. Their short contents differ, so a
             // mix-up at the terminal would be noticed.
             file(QStringLiteral("kl-setup.aes"), "setup");
             file(QStringLiteral("kl-logo.png"), "logo");
             file(QStringLiteral("kl-display.dfui"), "display");
         },
         [&] {
             // The setup file arrives at the terminal by a different way than the logo and the
             // display file, and the simulator keeps it in a separate map.
             EXPECT_EQ(sim.setupFiles(0).value(QStringLiteral("kl-setup.aes")), "setup");
             EXPECT_EQ(sim.files(0).value(QStringLiteral("kl-logo.png")), "logo");
             EXPECT_EQ(sim.files(0).value(QStringLiteral("kl-display.dfui")), "display");
         }},
        {"firmware", klcrUploadFirmware, [&] { file(QStringLiteral("kl-firmware.dfz"), "firmware"); },
         [&] { EXPECT_EQ(sim.files(0).value(QStringLiteral("kl-firmware.dfz")), "firmware"); }},
        {"reconnect", klcrReconnect, [&] { before = events(TSimEvent::Connected); },
         [&] {
             EXPECT_EQ(events(TSimEvent::Connected), before + 1);
             EXPECT_TRUE(m.ReaderConfig(1)->isconnected);
         }},
        {"restart", klcrRestartDevice, [&] { before = events(TSimEvent::Reset); },
         [&] {
             EXPECT_EQ(events(TSimEvent::Reset), before + 1);
             // A restart drops the channel, so the terminal counts as disconnected afterwards, and
             // the time of the restart is noted.
             EXPECT_FALSE(m.ReaderConfig(1)->isconnected);
             EXPECT_NE(m.ReaderConfig(1)->date_restarted, TDateTime(0));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Read after `arrange`, since that may itself raise the command count.
        const int commands = m.CommandCount();
        QString error = QStringLiteral("untouched");
        EXPECT_TRUE(m.ExecuteReaderCommand(c.command, &error)) << str(lines().join(u'\n'));
        EXPECT_EQ(error, QString());
        c.check();
        // Counting is the caller's: the handler leaves the command count alone.
        if (c.command != klcrResetAll && c.command != klcrResetCommands) {
            EXPECT_EQ(m.CommandCount(), commands);
        }
    }
    EXPECT_TRUE(lines().filter(QStringLiteral("ERROR (command")).isEmpty()) << str(lines().join(u'\n'));
}

// Checks the returned text, the full log line and whether the error counter moves. A refusal by
// the terminal and an unknown code count as errors; a terminal that is not connected, or none
// being active, is reported and logged but not counted by the dispatcher.
TEST_F(CommandsDbTest, FailuresAreReportedByTheRulesOfTheDispatcher)
{
    TKLCardreader &m = start();
    struct Case {
        const char *what;
        std::function<void()> arrange;
        quint8 command;
        QString error;
        int errorsCounted;   // by the command, as its log line
        QString line;        // the dispatcher's log line
    };
    // The cases build on each other. The second needs the terminal still connected and the first
    // one's fault used up, because its `arrange` expects a restart to succeed. The fourth has no
    // `arrange` and relies on the reader that the third switched off. The last posts 128 + 19, and
    // 19 is what gets reported.
    const Case cases[] = {
        {"restart refused", [&] { sim.injectFault(0, TSimFault::ErrorCode, 7, 1); }, klcrRestartDevice,
         QStringLiteral("RestartDevice failed: 0 terminal(s) not connected, 1 refused"), 1,
         QStringLiteral("ERROR (command 11 (klcrRestartDevice)): RestartDevice failed: 0 terminal(s) not connected, "
                        "1 refused")},
        // The restarted terminal has no channel until the poll reopens it.
        {"restart of a terminal without channel", [&] { ASSERT_TRUE(m.ExecuteReaderCommand(klcrRestartDevice)); },
         klcrRestartDevice, QStringLiteral("RestartDevice failed: 1 terminal(s) not connected, 0 refused"), 0,
         QStringLiteral("ERROR (command 11 (klcrRestartDevice)): RestartDevice failed: 1 terminal(s) not connected, "
                        "0 refused")},
        {"a list with no terminal active",
         [&] { m.ChangeReader(*m.ReaderConfig(1), [](TKLCardReaderConfig &rc) { rc.active = false; }); },
         klcrUploadUsers, QStringLiteral("WriteListUsers failed: no active terminal"), 0,
         QStringLiteral("ERROR (command 9 (klcrUploadUsers)): WriteListUsers failed: no active terminal")},
        {"the clock with no terminal active", nullptr, klcrSetClock,
         QStringLiteral("SetCorrectTimeAll failed: no active terminal"), 0,
         QStringLiteral("ERROR (command 15 (klcrSetClock)): SetCorrectTimeAll failed: no active terminal")},
        {"the first code without a command", nullptr, 0x80 | 19, QStringLiteral("Unknown command code 19"), 1,
         QStringLiteral("ERROR (command 19): Unknown command code 19")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.arrange)
            c.arrange();
        // Read after `arrange`, because that may run a command of its own.
        const int errors = m.ErrorCount();
        const int commands = m.CommandCount();
        QString error = QStringLiteral("untouched");
        EXPECT_FALSE(m.ExecuteReaderCommand(c.command, &error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(m.ErrorCount(), errors + c.errorsCounted);
        EXPECT_EQ(m.CommandCount(), commands);
        EXPECT_EQ(lines().last(), c.line);
    }
}

// ---------------------------------------------------------------- the database queue

TEST_F(CommandsDbTest, DueRowsRunNewestFirstAndFutureOnesWait)
{
    // The time is 15.03. 09:00. The order follows the creation time, newest first: row 2 (08:30),
    // row 1 (08:00), row 3 (07:00). Row 3 runs last although its due time of 08:55 is the latest,
    // so the due time decides whether a row runs but not when.
    const QueuedRow rows[] = {
        {rowKey(1), klcrStart, QString(), at(15, 8, 0), QVariant(), 0},
        {rowKey(2), klcrSwitchLogOn, QString(), at(15, 8, 30), QVariant(), 0},
        {rowKey(3), klcrNone, QString(), at(15, 7, 0), at(15, 8, 55), 0},      // due since 08:55
        {rowKey(4), klcrStop, QString(), at(15, 8, 45), at(16, 8, 0), 0},      // due tomorrow
        {rowKey(5), klcrStop, QString(), at(15, 8, 50), QVariant(), 0},        // already done
    };
    for (const QueuedRow &row : rows)
        queue(row);
    // queue() leaves the executed date empty, so the finished row is marked by a separate update.
    // Its 08:51 must still be there after the pass.
    exec(QStringLiteral("update cardreadercommands set date_executed = ?, date_success = ? where cardreadercommand_nr = ?"),
         {at(15, 8, 51), at(15, 8, 51), rowKey(5)});
    TKLCardreader &m = start();

    m.CheckReaderCommandsDatabase();
    const QStringList executed = lines().filter(QStringLiteral("Executing command from database: "));
    // Comparing the whole list checks the order and also that rows 4 and 5 were left out. The
    // numbers are the codes 16 (klcrSwitchLogOn), 3 (klcrStart) and 0 (klcrNone).
    EXPECT_EQ(executed, (QStringList{QStringLiteral("Executing command from database: 16"),
                                     QStringLiteral("Executing command from database: 3"),
                                     QStringLiteral("Executing command from database: 0")}));
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        const RowState s = rowState(rowKey(n));
        // Compared with a tolerance, because the time has passed through a database column that
        // may round it.
        EXPECT_NEAR(s.executed, Now(), kSecondish);
        EXPECT_NEAR(s.success, Now(), kSecondish);
        EXPECT_EQ(s.failcounter, 0);
        EXPECT_TRUE(s.errortext.isEmpty());
    }
    EXPECT_EQ(rowState(rowKey(4)).executed, TDateTime(0));
    EXPECT_NEAR(rowState(rowKey(5)).executed, EncodeDateTime(2024, 3, 15, 8, 51, 0), kSecondish);
    // The row with klcrNone counts here, unlike a zero byte in the command block, which means that
    // no command was posted.
    EXPECT_EQ(m.CommandCount(), 3);

    // The next day the waiting row is due; the done ones are not run again.
    const TDateTime firstRun = Now();
    clock->advanceMSecs(24 * 3600 * 1000);
    // It is now 16.03. 09:00, an hour past the due time of row 4. One more command is counted, so
    // just that row ran.
    m.CheckReaderCommandsDatabase();
    EXPECT_NEAR(rowState(rowKey(4)).success, Now(), kSecondish);
    EXPECT_NEAR(rowState(rowKey(1)).executed, firstRun, kSecondish);
    EXPECT_EQ(m.CommandCount(), 4);
}

// Mixes rows that are rejected, rows whose command fails and rows that succeed. A failure must
// raise the row's own counter and store its text without stopping the pass.
TEST_F(CommandsDbTest, FailingRowsKeepTheirReasonAndTheOthersStillRun)
{
    // 21 characters plus 150 make 171, so the message quoting them is longer than the 80
    // characters that are stored.
    const QString longParameter = QStringLiteral("Leser 1 und Leser 2, ") + QString(150, u'x');
    struct Case {
        QueuedRow row;
        bool ok;
        QString error;   // the stored text
    };
    // Number 265 is 256 + 9: cut down to a byte it would become 9 and upload the employee list, so
    // the range has to be checked first. A parameter of blanks, as in row 9, counts as none. Rows
    // 6 and 7 start with 2 and 5 failures to show the limit on repeats.
    QList<Case> cases = {
        {{rowKey(1), 127, QString(), at(15, 8, 1), QVariant(), 0}, false, QStringLiteral("Unknown command code 127")},
        {{rowKey(2), QVariant(), QString(), at(15, 8, 2), QVariant(), 0}, false, QStringLiteral("No command number")},
        {{rowKey(3), klcrUploadUsers, QStringLiteral("Leser 1"), at(15, 8, 3), QVariant(), 0}, false,
         QStringLiteral("Command 9 (klcrUploadUsers) takes no parameter: \"Leser 1\"")},
        {{rowKey(4), klcrUploadUsers, longParameter, at(15, 8, 4), QVariant(), 0}, false,
         QStringLiteral("Command 9 (klcrUploadUsers) takes no parameter: \"%1\"").arg(longParameter).left(80)},
        {{rowKey(5), 265, QString(), at(15, 8, 5), QVariant(), 0}, false, QStringLiteral("Command number out of range: 265")},
        {{rowKey(6), klcrUploadFirmware, QString(), at(15, 8, 6), QVariant(), 2}, false,
         QStringLiteral("UpdateFirmware failed")},
        {{rowKey(7), klcrUploadSetup, QString(), at(15, 8, 7), QVariant(), 5}, false, QStringLiteral("UpdateSetup failed")},
        {{rowKey(8), klcrUploadUsers, QString(), at(15, 8, 8), QVariant(), 0}, true, QString()},
        {{rowKey(9), klcrSetClock, QStringLiteral("   "), at(15, 8, 9), QVariant(), 1}, true, QString()},
    };
    // Only SQLite keeps a text in a number column.
    if (server() == TestServer::SQLite)
        cases.append({{rowKey(10), QStringLiteral("neun"), QString(), at(15, 8, 10), QVariant(), 0}, false,
                      QStringLiteral("Command number is not a number: \"neun\"")});
    // Queued before start(), through the fixture's own database access.
    for (const Case &c : cases)
        queue(c.row);
    TKLCardreader &m = start();
    const int errors = m.ErrorCount();

    m.CheckReaderCommandsDatabase();
    EXPECT_TRUE(sim.waitFor(0, TSimEvent::ListsLoaded, 1, 5000));
    int malformed = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(str(c.row.key));
        const RowState s = rowState(c.row.key);
        EXPECT_NEAR(s.executed, Now(), kSecondish);
        // A failed row gets an executed date but no success date, which rowState() returns as 0.
        EXPECT_NEAR(s.success, c.ok ? Now() : TDateTime(0), kSecondish);
        // Success leaves the failure counter as it was: row 9 keeps its 1.
        EXPECT_EQ(s.failcounter, c.row.failcounter + (c.ok ? 0 : 1));
        EXPECT_EQ(s.errortext, c.error);
        // Rows that cannot be executed at all are named with their key.
        const QString rejected = QStringLiteral("ERROR (command from database %1): ").arg(c.row.key) + c.error;
        for (const QString &line : lines())
            if (line.startsWith(rejected))
                ++malformed;
    }
    // These are rows 2 to 5, plus row 10 on SQLite. Rows 1, 6 and 7 also fail, but inside the
    // dispatcher, whose log line names the command and not the row's key.
    EXPECT_EQ(malformed, server() == TestServer::SQLite ? 5 : 4);
    EXPECT_GT(m.ErrorCount(), errors);

    // A minute later the failed rows are tried again, except the one that has
    // now failed six times.
    clock->advanceMSecs(60 * 1000);
    m.CheckReaderCommandsDatabase();
    const TDateTime later = Now();
    // From 2 to 3 in the first pass and to 4 in this one.
    EXPECT_EQ(rowState(rowKey(6)).failcounter, 4);
    EXPECT_NEAR(rowState(rowKey(6)).executed, later, kSecondish);
    // Went from 5 to 6 in the first pass and was not tried again, so its executed time stays a
    // minute back.
    EXPECT_EQ(rowState(rowKey(7)).failcounter, 6);
    EXPECT_LT(rowState(rowKey(7)).executed, later - kHalfMinute);
    // Row 8 succeeded in the first pass, and a finished row is not repeated.
    EXPECT_LT(rowState(rowKey(8)).executed, later - kHalfMinute);
}

TEST_F(CommandsDbTest, TheEmployeeListUploadQueuedByTheDesktopRunsOnceAndCanBeQueuedAgain)
{
    // Terminal 1 (the simulated one) is switched off in the database; 2 and 3 are active.
    const QString sql = QStringLiteral("insert into cardreaders (cardreader_nr, id, ip, serial, active) values (?, ?, ?, ?, ?)");
    // The readers are stored before the manager starts. With number 1 inactive, the queued row is
    // expected to carry the key of number 2, the active reader with the lowest id.
    exec(sql, {QStringLiteral("{7F000000-0000-4000-8000-000000000001}"), 1, QStringLiteral("127.0.0.1"), 3001, 0});
    const QString second = QStringLiteral("{7F000000-0000-4000-8000-000000000002}");
    exec(sql, {second, 2, QStringLiteral("10.0.0.2"), 3002, 1});
    exec(sql, {QStringLiteral("{7F000000-0000-4000-8000-000000000003}"), 3, QStringLiteral("10.0.0.3"), 3003, 1});
    TKLCardreader &m = start();

    // The first call inserts a row and returns true. The second finds that row still pending and
    // returns false, so repeated changes of employees do not pile up uploads.
    ASSERT_TRUE(QueueCardreaderUserListUpload(m.Connection(), 0));
    EXPECT_FALSE(QueueCardreaderUserListUpload(m.Connection(), 0));
    QString key;
    {
        // No filter on the query: the table must hold exactly one row, which the step to the end
        // further down confirms. The inner block also closes this query before the service works
        // on the same table.
        const auto q = KLDBOpenSQL(QStringLiteral("select cardreadercommand_nr, cardreader_nr, commandnumber, commandtype, "
                                                  "date_tobeexecuted from cardreadercommands"),
                                   false, m.Connection());
        q->First();
        ASSERT_FALSE(q->Eof());
        key = q->Fields(0).AsString();
        EXPECT_EQ(q->Fields(1).AsString(), second);
        // Code 9 is klcrUploadUsers, the same command that the tests above post as 0x89.
        EXPECT_EQ(q->Fields(2).AsInteger(), 9);
        EXPECT_EQ(q->Fields(3).AsInteger(), 0);
        // No due time, so the next pass over the queue takes it.
        EXPECT_TRUE(q->Fields(4).IsNull());
        q->Next();
        EXPECT_TRUE(q->Eof());
    }

    // The queue task of the service uploads the list to the terminal and marks the row.
    clock->advanceMSecs(60 * 1000);
    m.CheckReaderCommandsDatabase();
    ASSERT_TRUE(sim.waitFor(0, TSimEvent::ListsLoaded, 1, 5000));
    // The list reaches the simulated terminal although the row names reader 2, so the reader key
    // in the row does not limit the upload to that reader.
    EXPECT_TRUE(list(0).startsWith(QByteArrayLiteral("0004711"))) << list(0).toHex().toStdString();
    const RowState done = rowState(key);
    EXPECT_NEAR(done.executed, Now(), kSecondish);
    EXPECT_NEAR(done.success, Now(), kSecondish);

    // Executed, it is no longer pending: the next change of an employee queues a new row.
    EXPECT_TRUE(QueueCardreaderUserListUpload(m.Connection(), 0));
    // Counts pending uploads alone. The first row now has an executed date and drops out, which
    // leaves the newly queued one.
    const auto q = KLDBOpenSQL(QStringLiteral("select count(*) from cardreadercommands where commandnumber = 9 and "
                                              "date_executed is null"),
                               false, m.Connection());
    q->First();
    EXPECT_EQ(q->Fields(0).AsInteger(), 1);
}
