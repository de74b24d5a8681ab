// kl-shmctl end to end: the program against blocks of a service name of its own.

#include "commandblock.h"
#include "kl_sharedmem.h"
#include "kl_instancelock.h"
#include "kl_shmctltestenv.h"
#include "kl_testenv.h"
#include "serviceinstance.h"
#include "statusblock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <QProcess>

#include <atomic>
#include <fcntl.h>
#include <grp.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kl;
using kl::test::runShmctl;
using kl::test::ShmctlResult;

namespace {

// Its own service name per test, so tests running side by side never share a block.
class ShmctlTest : public ::testing::Test {
protected:
    // The process id separates test programs that run at once, the counter the tests within one:
    // in process 1234 the names are shmctltest-1234-1, shmctltest-1234-2 and so on. Blocks outlive
    // the process that made them, so an earlier run with the same id may have left some; they are
    // removed first.
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        service = QStringLiteral("shmctltest-%1-%2").arg(getpid()).arg(++counter);
        unlinkAll();
    }
    void TearDown() override { unlinkAll(); }
    // Called before and after each test, whether or not the test made either block.
    void unlinkAll()
    {
        TKLSharedMemory::unlink(statusName());
        TKLSharedMemory::unlink(commandName());
    }
    QString statusName() const { return KLSharedMemoryName(QString::fromUtf16(KLStatusBlockBaseName), service); }
    QString commandName() const { return KLSharedMemoryName(QString::fromUtf16(KLCommandBlockBaseName), service); }
    // Opens the block anew at each call and returns the command byte as it stands now. If the
    // block cannot be opened the result is 0xFF, which is also a valid command (255); the failed
    // expectation is what tells the two apart.
    quint8 commandByte()
    {
        TKLSharedMemoryOptions options;
        options.requireOwnUser = false;
        TKLSharedMemory memory;
        EXPECT_EQ(memory.openReadOnly(commandName(), KLCommandBlockSize, options), TKLSharedMemoryResult::Ok);
        return memory.isOpen() ? memory.constData()[KLCommandOfsCommand] : 0xFF;
    }

    QString service;
};

} // namespace

TEST_F(ShmctlTest, PrintsTheStatusBlock)
{
    TKLStatusBlockData data;
    // The status command ends with 0 only while the process named in the block runs, so the test
    // puts in its own id.
    data.ProcessId = qint32(getpid());   // a running process wrote it
    data.DateTimeStarted = EncodeDateTime(2024, 12, 16, 10, 30, 0);
    data.CardnumberLastread = QStringLiteral("4711");
    data.Cardreadertext = QStringLiteral("< Keine Kartenleser konfiguriert >");
    data.ConnectionText = QStringLiteral("DriverID=SQLite, Password=****");
    data.ErrorCount = 3;
    TKLStatusBlockWriter writer(statusName());
    ASSERT_TRUE(writer.MMFWriteNotifyBlock(KLBuildStatusBlock(data)));

    // Both ways of giving the name must lead to the same block and the same output.
    for (const QStringList &nameArgs : {QStringList{QStringLiteral("-name"), service},
                                        QStringList{QStringLiteral("-name=") + service}}) {
        const ShmctlResult r = runShmctl(QStringList{QStringLiteral("status")} + nameArgs);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        // One line per field, also for a field without a value.
        EXPECT_EQ(lines.size(), static_cast<qsizetype>(KLStatusBlockFields().size()));
        // The last two were not set above: a date without a value prints as the label and a blank,
        // and the application's patch level comes with the block.
        for (const char *expected : {"DateTimeStarted: 16.12.2024 10:30:00", "CardnumberLastread: 4711",
                                     "Cardreadertext: < Keine Kartenleser konfiguriert >",
                                     "ConnectionText: DriverID=SQLite, Password=****", "ErrorCount: 3",
                                     "DateTimeLastError: ", "PatchlevelApplication: 98"})
            EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << "\n" << r.out.toStdString();
    }
}

TEST_F(ShmctlTest, NoBlockIsExitCodeOne)
{
    // Only the service makes its blocks: posting a command does not either.
    for (const QStringList &args : {QStringList{QStringLiteral("status")}, QStringList{QStringLiteral("command-status")},
                                    QStringList{QStringLiteral("command"), QStringLiteral("15")}}) {
        // All three commands must fail in the same way: code 1, nothing on standard output and a
        // reason on the error channel.
        const ShmctlResult r = runShmctl(args + QStringList{QStringLiteral("-name"), service});
        EXPECT_EQ(r.exitCode, 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(r.err.isEmpty());
    }
    EXPECT_TRUE(runShmctl({QStringLiteral("status"), QStringLiteral("-name"), service})
                    .err.contains(QStringLiteral("the service %1 is not running").arg(service)));
    // Shows that posting 15 did not make the command block on its way to failing.
    EXPECT_FALSE(TKLSharedMemory::exists(commandName()));
    EXPECT_FALSE(TKLSharedMemory::exists(statusName()));
}

TEST_F(ShmctlTest, StatusSaysWhetherTheProcessThatWroteTheBlockStillRuns)
{
    // A process that has ended (its id is not given again while we wait for it).
    const pid_t ended = fork();
    // The child leaves through _exit, which skips the exit handlers and output buffers it
    // inherited from the test program.
    ASSERT_GE(ended, 0);
    if (ended == 0)
        _exit(0);
    const struct {
        const char *what;
        qint32 pid;
        int exitCode;
    } cases[] = {
        {"running", qint32(getpid()), 0},
        {"ended", qint32(ended), 1},
        {"no process id", 0, 1},
    };
    // Reaped only after the case ran, so the id stays unused.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TKLStatusBlockData data;
        data.ProcessId = c.pid;
        data.DateTimeStarted = EncodeDateTime(2024, 12, 16, 10, 30, 0);
        TKLStatusBlockWriter writer(statusName());
        ASSERT_TRUE(writer.MMFWriteNotifyBlock(KLBuildStatusBlock(data)));
        // An ended child keeps its process id until it is waited for. Reaping it here, just before
        // the tool runs, makes the process really gone for this case.
        if (c.pid == qint32(ended)) {
            int status = 0;
            ASSERT_EQ(waitpid(ended, &status, 0), ended);
        }
        const ShmctlResult r = runShmctl({QStringLiteral("status"), QStringLiteral("-name"), service});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        // The block is printed in all three cases; only the exit code and the message tell whether
        // the service runs.
        EXPECT_TRUE(r.out.contains(QStringLiteral("ProcessId: %1\n").arg(c.pid))) << r.out.toStdString();
        // Compares two truth values, so the message must be there with code 1 and must be missing
        // with code 0.
        EXPECT_EQ(r.err.contains(QStringLiteral("the service %1 is not running").arg(service)), c.exitCode == 1)
            << r.err.toStdString();
    }
}

// A copy that holds the name's lock runs, even before its first status block
// (its start waits for the database), and is not reported as not running.
TEST_F(ShmctlTest, StatusTellsARunningServiceWithoutItsBlockFromOneNotRunning)
{
    // Four states follow in turn: no lock and no block, a lock alone, a lock with an old block,
    // and the old block alone.
    test::TestHome home;   // the lock in a run-time folder of its own
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        _exit(0);
    int status = 0;
    // Reaped at once, so from here on the id stands for a process that no longer exists.
    ASSERT_EQ(waitpid(ended, &status, 0), ended);

    ShmctlResult r = runShmctl({QStringLiteral("status"), QStringLiteral("-name"), service});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("kl-shmctl: the service %1 is not running (no status block").arg(service)))
        << r.err.toStdString();

    TKLInstanceLock running;
    // The test takes the service's lock itself, so the tool must name the test's own process id as
    // the running service.
    ASSERT_EQ(running.acquire(KLServiceLockFile(service)), TKLInstanceLock::TResult::Acquired);
    r = runShmctl({QStringLiteral("status"), QStringLiteral("-name"), service});
    // Still 1 although the service runs, because there is no status to show. Only the message
    // separates this from a service that is not running.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("kl-shmctl: the service %1 is running (process %2) but has not written "
                                              "its status block %3 yet")
                                   .arg(service)
                                   .arg(getpid())
                                   .arg(statusName()));

    // The block a crashed copy left behind.
    TKLStatusBlockData data;
    // The block names the ended process while the lock is held by the test. The lock decides: the
    // service counts as running, and the message adds whose block it found.
    data.ProcessId = qint32(ended);
    TKLStatusBlockWriter writer(statusName());
    ASSERT_TRUE(writer.MMFWriteNotifyBlock(KLBuildStatusBlock(data)));
    r = runShmctl({QStringLiteral("status"), QStringLiteral("-name"), service});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("kl-shmctl: the service %1 is running (process %2) but has not written "
                                              "its status block %3 yet (the process %4 that wrote it has ended)")
                                   .arg(service)
                                   .arg(getpid())
                                   .arg(statusName())
                                   .arg(ended));

    // With the lock gone only the old block is left, so the answer turns to not running and names
    // the ended process as the reason.
    running.release();
    r = runShmctl({QStringLiteral("status"), QStringLiteral("-name"), service});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("the service %1 is not running (the process %2").arg(service).arg(ended)))
        << r.err.toStdString();
}

TEST_F(ShmctlTest, StatusWarnsAboutABlockThatIsNotTheServices)
{
    // Only root may give an object to another user.
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a block to another user needs root";
    TKLStatusBlockData data;
    data.ProcessId = qint32(getpid());   // the "service" is this process
    TKLStatusBlockWriter writer(statusName());
    ASSERT_TRUE(writer.MMFWriteNotifyBlock(KLBuildStatusBlock(data)));
    TKLCommandBlock serviceBlock(commandName());
    ASSERT_TRUE(serviceBlock.MMFWriteCommandBlock(QByteArray(KLCommandBlockSize, '\0')));

    // The run before the change of owner: both blocks belong to root, so there must be no warning.
    // Without it, the warning below could not be tied to the new owner.
    ShmctlResult r = runShmctl({QStringLiteral("status"), QStringLiteral("-name"), service});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    // Someone else's command block under the service's name.
    const int fd = shm_open(commandName().toLocal8Bit().constData(), O_RDWR, 0);
    ASSERT_GE(fd, 0);
    // Changes the owner through the open descriptor; the block keeps its name and content.
    ASSERT_EQ(fchown(fd, 65534, 65534), 0);
    close(fd);
    r = runShmctl({QStringLiteral("status"), QStringLiteral("-name"), service});
    // The warning does not change the result: the service's own process runs, so the code stays 0.
    EXPECT_EQ(r.exitCode, 0);
    // The user names are looked up the way the tool shows them, so the text fits whatever the
    // machine calls these ids.
    EXPECT_EQ(r.err.trimmed(),
              QStringLiteral("kl-shmctl: warning: the command block %1 belongs to user %2 (uid 65534), not to the "
                             "service's user %3 (uid 0): the service refuses it until it is removed")
                  .arg(commandName(), TKLSharedMemory::userNameOf(65534), TKLSharedMemory::userNameOf(0)));
}

TEST_F(ShmctlTest, ACommandOfRootLeavesTheBlockToTheMonitorGroup)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "posting as another user needs root";
    // The block is given to its group by name, so the id must have one on this machine.
    const group *monitors = getgrgid(65534);
    ASSERT_NE(monitors, nullptr) << "no group 65534";
    // The service (here: this root process) makes its block for the monitor group.
    TKLSharedMemoryOptions serviceOptions = KLSharedMemoryWriterOptions(KLCommandBlockMode);
    serviceOptions.group = QString::fromLocal8Bit(monitors->gr_name);
    TKLCommandBlock serviceBlock(commandName(), serviceOptions);
    ASSERT_TRUE(serviceBlock.MMFWriteCommandBlock(QByteArray(KLCommandBlockSize, '\0')));

    // Packs owner, group and mode into one text, the mode in octal, so a single comparison covers
    // all three. A block of root, group 65534 and mode 0660 gives "0 65534 660".
    const auto ownerGroupMode = [this] {
        quint32 uid = 0, gid = 0, mode = 0;
        EXPECT_TRUE(TKLSharedMemory::ownerAndMode(commandName(), uid, gid, mode));
        return QStringLiteral("%1 %2 %3").arg(uid).arg(gid).arg(mode, 0, 8);
    };
    const QString before = ownerGroupMode();
    EXPECT_EQ(before, QStringLiteral("0 65534 660"));

    // Root posts one command, then a member of the group posts the next.
    ShmctlResult r = runShmctl({QStringLiteral("command"), QStringLiteral("15"), QStringLiteral("-name"), service});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(commandByte(), 15);
    // Root could write a block of any owner or mode, so a post by root must not replace it or
    // change its group; the next poster relies on that group.
    EXPECT_EQ(ownerGroupMode(), before);

    // This user does not own the block and gets in only through the group's write permission.
    r = runShmctl({QStringLiteral("command"), QStringLiteral("klcrSwitchLogOn"), QStringLiteral("-name"), service},
                  uid_t(65534), gid_t(65534));
    if (!r.notRun.isEmpty())
        GTEST_SKIP() << r.notRun.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A different value from root's 15, so the byte proves that the second post arrived.
    EXPECT_EQ(commandByte(), 16);
    EXPECT_EQ(ownerGroupMode(), before);
}

// A program of a build below a folder that others cannot enter (a clone in
// a folder of mode 0700) still runs as another user: that user starts a copy
// made for it.
TEST_F(ShmctlTest, AProgramOthersCannotReachStillRunsAsAnotherUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "running as another user needs root";
    QTemporaryDir closed;
    ASSERT_TRUE(closed.isValid());
    // Only the owner may enter the folder, so the other user cannot reach the program by its path.
    ASSERT_TRUE(QFile::setPermissions(closed.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner));
    const QString program = closed.filePath(QStringLiteral("kl-shmctl"));
    ASSERT_TRUE(QFile::copy(KL_SHMCTL_PATH, program));
    // Calls runTool directly, because runShmctl is tied to the built program's path.
    const test::ToolRun r = test::runTool(program, {QStringLiteral("status"), QStringLiteral("-name"), service}, QByteArray(),
                                          30000, test::RunAs{uid_t(65534), gid_t(65534)});
    if (!r.notRun.isEmpty())
        GTEST_SKIP() << r.notRun.toStdString();
    // No block exists for this name, so "not running" with code 1 is the tool's own answer and
    // proves that it started as the other user.
    EXPECT_EQ(r.code, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("is not running"))) << r.err.toStdString();
}

TEST_F(ShmctlTest, PostsCommands)
{
    TKLCommandBlock serviceBlock(commandName());
    // The block has to exist before the first post, since posting does not make one.
    ASSERT_TRUE(serviceBlock.MMFWriteCommandBlock(QByteArray(KLCommandBlockSize, '\0')));
    struct Case {
        const char *argument;
        quint8 byte;
    };
    // Decimal, hexadecimal and a command's name, then both ends of the byte's range. The zero
    // comes after 255: the block starts out filled with zeros, so only a change back to 0 shows
    // that it was written.
    const Case cases[] = {{"15", 15}, {"0x89", 0x89}, {"klcrSwitchLogOn", 16}, {"255", 255}, {"0", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.argument);
        const ShmctlResult r = runShmctl(
            {QStringLiteral("command"), QString::fromLatin1(c.argument), QStringLiteral("-name"), service});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(commandByte(), c.byte);
    }
    quint32 uid = 0, gid = 0, mode = 0;
    ASSERT_TRUE(TKLSharedMemory::ownerAndMode(commandName(), uid, gid, mode));
    // After five posts the block still lets its owner and group read and write, and nobody else.
    EXPECT_EQ(mode, 0660u);
}

TEST_F(ShmctlTest, ShowsTheCommandBlockTheServiceWroteBack)
{
    TKLCommandBlock serviceBlock(commandName());
    TKLCommandBlockData data;
    // The count and the time stand for what the service wrote back. Posting a command afterwards
    // may change the command byte only, so both must come out again unchanged.
    data.CommandCount = 7;
    data.DateTimeExecuted = EncodeDateTime(2024, 12, 16, 9, 15, 0);
    ASSERT_TRUE(serviceBlock.MMFWriteCommandBlock(KLBuildCommandBlock(data)));
    ASSERT_EQ(runShmctl({QStringLiteral("command"), QStringLiteral("0x89"), QStringLiteral("-name"), service})
                  .exitCode,
              0);

    const ShmctlResult r = runShmctl({QStringLiteral("command-status"), QStringLiteral("-name"), service});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // 0x89 is 8 * 16 + 9 = 137; the tool prints the number in decimal with the command's name.
    EXPECT_TRUE(lines.contains(QStringLiteral("Command: 137 (klcrUploadUsers)"))) << r.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("CommandCount: 7"))) << r.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("DateTimeExecuted: 16.12.2024 09:15:00"))) << r.out.toStdString();
}

TEST_F(ShmctlTest, WrongArgumentsAreExitCodeTwo)
{
    // A missing or unknown command, a command without its value, 256 and -1 just outside the range
    // of one byte, an unknown command name, a word too many and a name switch without a name.
    const QStringList cases[] = {
        {},
        {QStringLiteral("bogus")},
        {QStringLiteral("command")},
        {QStringLiteral("command"), QStringLiteral("256")},
        {QStringLiteral("command"), QStringLiteral("-1")},
        {QStringLiteral("command"), QStringLiteral("klcrFly")},
        {QStringLiteral("status"), QStringLiteral("extra")},
        {QStringLiteral("status"), QStringLiteral("-name")},
    };
    for (const QStringList &args : cases) {
        const ShmctlResult r = runShmctl(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString();
        // The usage text goes to the error channel when arguments are wrong; when asked for, as
        // below, it goes to standard output with code 0.
        EXPECT_TRUE(r.err.contains(QStringLiteral("Usage:"))) << args.join(u' ').toStdString();
    }
    EXPECT_FALSE(TKLSharedMemory::exists(commandName()));
    const ShmctlResult help = runShmctl({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("kl-shmctl status")));
}
