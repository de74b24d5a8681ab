// kl-shmctl end to end: the program against blocks of a service name of its own.

#include "commandblock.h"
#include "kl_sharedmem.h"
#include "kl_shmctltestenv.h"
#include "statusblock.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <atomic>
#include <unistd.h>

using namespace kl;
using kl::test::runShmctl;
using kl::test::ShmctlResult;

namespace {

// Its own service name per test, so tests running side by side never share a block.
class ShmctlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        service = QStringLiteral("shmctltest-%1-%2").arg(getpid()).arg(++counter);
        unlinkAll();
    }
    void TearDown() override { unlinkAll(); }
    void unlinkAll()
    {
        TKLSharedMemory::unlink(statusName());
        TKLSharedMemory::unlink(commandName());
    }
    QString statusName() const { return KLSharedMemoryName(QString::fromUtf16(KLStatusBlockBaseName), service); }
    QString commandName() const { return KLSharedMemoryName(QString::fromUtf16(KLCommandBlockBaseName), service); }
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
    data.DateTimeStarted = EncodeDateTime(2024, 12, 16, 10, 30, 0);
    data.CardnumberLastread = QStringLiteral("4711");
    data.Cardreadertext = QStringLiteral("< Keine Kartenleser konfiguriert >");
    data.ConnectionText = QStringLiteral("DriverID=SQLite, Password=****");
    data.ErrorCount = 3;
    TKLStatusBlockWriter writer(statusName());
    ASSERT_TRUE(writer.MMFWriteNotifyBlock(KLBuildStatusBlock(data)));

    for (const QStringList &nameArgs : {QStringList{QStringLiteral("-name"), service},
                                        QStringList{QStringLiteral("-name=") + service}}) {
        const ShmctlResult r = runShmctl(QStringList{QStringLiteral("status")} + nameArgs);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.size(), static_cast<qsizetype>(KLStatusBlockFields().size()));
        for (const char *expected : {"DateTimeStarted: 16.12.2024 10:30:00", "CardnumberLastread: 4711",
                                     "Cardreadertext: < Keine Kartenleser konfiguriert >",
                                     "ConnectionText: DriverID=SQLite, Password=****", "ErrorCount: 3",
                                     "DateTimeLastError: ", "PatchlevelApplication: 94"})
            EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected << "\n" << r.out.toStdString();
    }
}

TEST_F(ShmctlTest, NoBlockIsExitCodeOne)
{
    for (const char *verb : {"status", "command-status"}) {
        const ShmctlResult r = runShmctl({QString::fromLatin1(verb), QStringLiteral("-name"), service});
        EXPECT_EQ(r.exitCode, 1) << verb;
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_FALSE(r.err.isEmpty());
    }
    EXPECT_FALSE(TKLSharedMemory::exists(commandName()));
}

TEST_F(ShmctlTest, PostsCommands)
{
    struct Case {
        const char *argument;
        quint8 byte;
    };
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
    EXPECT_EQ(mode, 0660u);
}

TEST_F(ShmctlTest, ShowsTheCommandBlockTheServiceWroteBack)
{
    TKLCommandBlock serviceBlock(commandName());
    TKLCommandBlockData data;
    data.CommandCount = 7;
    data.DateTimeExecuted = EncodeDateTime(2024, 12, 16, 9, 15, 0);
    ASSERT_TRUE(serviceBlock.MMFWriteCommandBlock(KLBuildCommandBlock(data)));
    ASSERT_EQ(runShmctl({QStringLiteral("command"), QStringLiteral("0x89"), QStringLiteral("-name"), service})
                  .exitCode,
              0);

    const ShmctlResult r = runShmctl({QStringLiteral("command-status"), QStringLiteral("-name"), service});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("Command: 137 (klcrUploadUsers)"))) << r.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("CommandCount: 7"))) << r.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("DateTimeExecuted: 16.12.2024 09:15:00"))) << r.out.toStdString();
}

TEST_F(ShmctlTest, WrongArgumentsAreExitCodeTwo)
{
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
        EXPECT_TRUE(r.err.contains(QStringLiteral("Usage:"))) << args.join(u' ').toStdString();
    }
    EXPECT_FALSE(TKLSharedMemory::exists(commandName()));
    const ShmctlResult help = runShmctl({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("kl-shmctl status")));
}
