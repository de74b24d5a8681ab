#include "commandblock.h"
#include "kl_blocktestbytes.h"

#include "fileutil.h"
#include "kl_clock.h"
#include "kl_sharedmem.h"
#include "kl_testenv.h"
#include "klfuncs_log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace kl;
using namespace kl::test;

namespace {

class UniqueBlock {
public:
    UniqueBlock()
    {
        static std::atomic<int> counter{0};
        m_service = QStringLiteral("cmdtest-%1-%2").arg(getpid()).arg(++counter);
        TKLSharedMemory::unlink(name());
    }
    ~UniqueBlock() { TKLSharedMemory::unlink(name()); }
    QString service() const { return m_service; }
    QString name() const { return KLSharedMemoryName(QString::fromUtf16(KLCommandBlockBaseName), m_service); }

private:
    QString m_service;
};

// The raw bytes of the named block, as another process sees them.
QByteArray rawBlock(const QString &name)
{
    TKLSharedMemory memory;
    TKLSharedMemoryOptions options;
    options.requireOwnUser = false;
    if (memory.openReadOnly(name, KLCommandBlockSize, options) != TKLSharedMemoryResult::Ok)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(memory.constData()), KLCommandBlockSize);
}

// Puts raw bytes into the named block (creating it), as a monitoring tool would.
void putRaw(const QString &name, const QByteArray &bytes)
{
    TKLSharedMemory memory;
    TKLSharedMemoryOptions options;
    options.mode = 0660;
    ASSERT_EQ(memory.createOrOpen(name, KLCommandBlockSize, options), TKLSharedMemoryResult::Ok);
    std::memcpy(memory.data(), bytes.constData(), KLCommandBlockSize);
}

TKLCommandBlockData sampleData()
{
    TKLCommandBlockData d;
    d.DateTimeWritten = EncodeDateTime(2024, 12, 16, 8, 0, 1);
    d.DateTimeWriteBack = EncodeDateTime(2024, 12, 16, 8, 0, 2);
    d.DateTimeExecuted = EncodeDateTime(2024, 12, 15, 7, 30, 0);
    d.Carried = QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10");
    d.Command = 0x89;
    d.CommandCount = 12;
    d.Value1 = -5;
    d.Value2 = 70000;
    d.Text1 = QStringLiteral("Monitor");
    d.Text2 = QStringLiteral("Bemerkung ä");
    return d;
}

} // namespace

TEST(CommandBlock, EveryFieldAtItsOffset)
{
    const TKLCommandBlockData d = sampleData();
    const QByteArray block = KLBuildCommandBlock(d);
    ASSERT_EQ(block.size(), 568);
    struct Field {
        const char *what;
        int offset;
        QByteArray bytes;
    };
    const Field layout[] = {
        {"written", 0, leDouble(d.DateTimeWritten)},
        {"write-back", 8, leDouble(d.DateTimeWriteBack)},
        {"executed", 16, leDouble(d.DateTimeExecuted)},
        {"carried", 24, QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10")},
        {"command", 40, QByteArray::fromHex("89000000")},
        {"count", 44, leInt32(12)},
        {"value 48", 48, leInt32(-5)},
        {"value 52", 52, leInt32(70000)},
        {"text 56", 56, shortString("Monitor", 255)},
        {"text 312", 312, shortString("Bemerkung \xe4", 255)},
    };
    int covered = 0;
    for (const Field &f : layout) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(block.mid(f.offset, f.bytes.size()).toHex(), f.bytes.toHex());
        covered += f.bytes.size();
    }
    EXPECT_EQ(covered, 568);
    const int named[] = {KLCommandOfsDateTimeWritten, KLCommandOfsDateTimeWriteBack, KLCommandOfsDateTimeExecuted,
                         KLCommandOfsCarried,         KLCommandOfsCommand,           KLCommandOfsCommandCount,
                         KLCommandOfsValue1,          KLCommandOfsValue2,            KLCommandOfsText1,
                         KLCommandOfsText2};
    for (size_t i = 0; i < std::size(named); ++i)
        EXPECT_EQ(named[i], layout[i].offset) << layout[i].what;

    TKLCommandBlockData decoded;
    ASSERT_TRUE(KLDecodeCommandBlock(block, decoded));
    EXPECT_EQ(decoded, d);
    EXPECT_FALSE(KLDecodeCommandBlock(QByteArray(567, '\0'), decoded));
}

TEST(CommandBlock, ReadingAMissingBlockGivesTheZeroBlock)
{
    UniqueBlock id;
    TKLCommandBlock block(id.name());
    QByteArray bytes(10, 'x');
    EXPECT_FALSE(block.MMFReadCommandBlock(bytes));
    EXPECT_EQ(bytes, QByteArray(568, '\0'));
    EXPECT_FALSE(TKLSharedMemory::exists(id.name()));   // reading never creates it
}

TEST(CommandBlock, ReadingCopiesOnlyTheFields)
{
    UniqueBlock id;
    QByteArray raw = KLBuildCommandBlock(sampleData());
    // Noise where no field is, and behind the texts' characters.
    raw[41] = 'a';
    raw[42] = 'b';
    raw[43] = 'c';
    raw[56 + 1 + 7] = 'z';
    raw[567] = 'y';
    putRaw(id.name(), raw);

    TKLCommandBlock block(id.name());
    QByteArray bytes;
    ASSERT_TRUE(block.MMFReadCommandBlock(bytes));
    EXPECT_EQ(bytes, KLBuildCommandBlock(sampleData()));
}

TEST(CommandBlock, WriteBackStampsItsTimes)
{
    UniqueBlock id;
    auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2024, 12, 16), QTime(11, 0, 0), Qt::UTC));
    const ScopedClock scoped(clock);
    TKLCommandBlockData d = sampleData();
    TKLCommandBlock block(id.name());

    // The write that creates the block keeps offset 0 as given.
    ASSERT_TRUE(block.MMFWriteCommandBlock(KLBuildCommandBlock(d)));
    QByteArray raw = rawBlock(id.name());
    EXPECT_EQ(leDoubleAt(raw, 0), d.DateTimeWritten.days());
    EXPECT_EQ(leDoubleAt(raw, 8), Now().days());
    EXPECT_EQ(raw.mid(16), KLBuildCommandBlock(d).mid(16));

    clock->advanceMSecs(1000);
    ASSERT_TRUE(block.MMFWriteCommandBlock(KLBuildCommandBlock(d)));
    raw = rawBlock(id.name());
    EXPECT_EQ(leDoubleAt(raw, 0), Now().days());
    EXPECT_EQ(leDoubleAt(raw, 8), Now().days());

    quint32 uid = 0, gid = 0, mode = 0;
    ASSERT_TRUE(TKLSharedMemory::ownerAndMode(id.name(), uid, gid, mode));
    EXPECT_EQ(mode, 0660u);
    EXPECT_FALSE(block.MMFWriteCommandBlock(QByteArray(568 - 1, '\0')));
}

TEST(CommandBlock, ClearingKeepsEverythingButTheCommand)
{
    UniqueBlock id;
    putRaw(id.name(), KLBuildCommandBlock(sampleData()));
    TKLCommandBlock block(id.name());
    QByteArray bytes;
    ASSERT_TRUE(block.MMFReadCommandBlock(bytes));
    ASSERT_EQ(static_cast<uchar>(bytes.at(40)), 0x89);
    ASSERT_TRUE(block.MMFClearCommand(bytes));
    EXPECT_EQ(bytes.at(40), 0);
    TKLCommandBlockData after;
    ASSERT_TRUE(KLDecodeCommandBlock(rawBlock(id.name()), after));
    TKLCommandBlockData expected = sampleData();
    expected.Command = 0;
    expected.DateTimeWritten = after.DateTimeWritten;
    expected.DateTimeWriteBack = after.DateTimeWriteBack;
    EXPECT_EQ(after, expected);
}

TEST(CommandBlock, PostingNeedsTheServicesBlockAndChangesOnlyTheCommand)
{
    UniqueBlock id;
    TKLSharedMemoryOptions tool;
    tool.mode = 0600;   // never applied: the block is the service's
    tool.requireOwnUser = false;
    TKLCommandBlock poster(id.name(), tool);

    // No block: nothing is posted, and no block is made.
    EXPECT_FALSE(poster.PostCommand(klcrSetClock));
    EXPECT_FALSE(TKLSharedMemory::exists(id.name()));

    // The service makes it; posting leaves its owner, group and mode alone.
    TKLCommandBlock service(id.name());
    ASSERT_TRUE(service.MMFWriteCommandBlock(QByteArray(568, '\0')));
    quint32 uid = 0, gid = 0, mode = 0;
    ASSERT_TRUE(TKLSharedMemory::ownerAndMode(id.name(), uid, gid, mode));
    ASSERT_TRUE(poster.PostCommand(klcrSetClock));
    QByteArray expected = rawBlock(id.name());
    EXPECT_EQ(expected.at(40), 15);
    expected[40] = 0;
    EXPECT_EQ(expected.mid(16), QByteArray(568 - 16, '\0'));   // apart from the service's times
    quint32 uidAfter = 0, gidAfter = 0, modeAfter = 0;
    ASSERT_TRUE(TKLSharedMemory::ownerAndMode(id.name(), uidAfter, gidAfter, modeAfter));
    EXPECT_EQ(uidAfter, uid);
    EXPECT_EQ(gidAfter, gid);
    EXPECT_EQ(modeAfter, 0660u);

    TKLCommandBlockData d = sampleData();
    d.Command = 0;
    putRaw(id.name(), KLBuildCommandBlock(d));
    ASSERT_TRUE(poster.PostCommand(0x89));
    d.Command = 0x89;
    EXPECT_EQ(rawBlock(id.name()), KLBuildCommandBlock(d));

    // The service's read sees the posted command.
    QByteArray bytes;
    ASSERT_TRUE(service.MMFReadCommandBlock(bytes));
    EXPECT_EQ(static_cast<uchar>(bytes.at(40)), 0x89);
}

TEST(CommandBlock, ServiceRefusesABlockOfAnotherUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a block to another user needs root";
    test::TestHome home;
    ResetCommonLog();
    ClearRecentLogLines();
    UniqueBlock id;
    TKLCommandBlockData planted;
    planted.Command = klcrResetAll;
    putRaw(id.name(), KLBuildCommandBlock(planted));
    const int fd = shm_open(id.name().toLocal8Bit().constData(), O_RDWR, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchown(fd, 65534, 65534), 0);
    close(fd);

    TKLCommandBlock service(id.name());
    QByteArray bytes;
    EXPECT_FALSE(service.MMFReadCommandBlock(bytes));
    EXPECT_EQ(bytes, QByteArray(568, '\0'));   // no command from a stranger's block
    EXPECT_FALSE(service.MMFClearCommand(bytes));
    EXPECT_FALSE(service.MMFReadCommandBlock(bytes));
    QStringList refusals;
    for (const QString &line : RecentLogLines())
        if (line.contains(id.name()))
            refusals << line;
    // Read and write are refused with the same line, logged once.
    EXPECT_EQ(refusals.size(), 1) << RecentLogLines().join(u'\n').toStdString();
    EXPECT_EQ(static_cast<uchar>(rawBlock(id.name()).at(40)), klcrResetAll);
}

TEST(CommandBlock, ProcessWideBlockFollowsTheServiceName)
{
    UniqueBlock id;
    KLSetSharedMemoryServiceName(id.service());
    QByteArray bytes;
    EXPECT_FALSE(MMFReadCommandBlock(bytes));
    EXPECT_TRUE(MMFClearCommand(bytes));
    EXPECT_TRUE(MMFReadCommandBlock(bytes));
    MMFCloseCommandBlock();
    KLSetSharedMemoryServiceName(QString::fromUtf16(KLDefaultServiceName));
    EXPECT_EQ(rawBlock(id.name()).size(), 568);
}

TEST(CommandBlock, CommandNames)
{
    struct Case {
        int code;
        const char *name;
    };
    const Case cases[] = {{0, "klcrNone"},          {5, "klcrResetAll"},     {9, "klcrUploadUsers"},
                          {15, "klcrSetClock"},     {16, "klcrSwitchLogOn"}, {18, "klcrNetworkscan"}};
    for (const Case &c : cases) {
        EXPECT_EQ(KLWSCommandName(c.code), QLatin1String(c.name));
        EXPECT_EQ(KLWSCommandFromName(QString::fromLatin1(c.name).toUpper()), c.code);
    }
    EXPECT_TRUE(KLWSCommandName(19).isEmpty());
    EXPECT_EQ(KLWSCommandFromName(QStringLiteral("klcrFly")), -1);
}

TEST(CommandBlock, TextLines)
{
    const QStringList lines = KLCommandBlockText(sampleData());
    EXPECT_TRUE(lines.contains(QStringLiteral("Command: 137 (klcrUploadUsers)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("CommandCount: 12")));
    EXPECT_TRUE(lines.contains(QStringLiteral("DateTimeExecuted: 15.12.2024 07:30:00")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Text2: Bemerkung ä")));
}

TEST(CommandBlock, TakingClearsTheCommandAndAPostDuringTheRunSurvivesTheWriteBack)
{
    UniqueBlock id;
    auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2024, 12, 16), QTime(11, 0, 0), Qt::UTC));
    const ScopedClock scoped(clock);
    putRaw(id.name(), KLBuildCommandBlock(sampleData()));
    TKLCommandBlock service(id.name());
    TKLSharedMemoryOptions toolOptions;
    toolOptions.mode = KLCommandBlockMode;
    toolOptions.requireOwnUser = false;
    TKLCommandBlock tool(id.name(), toolOptions);

    QByteArray bytes;
    ASSERT_TRUE(service.MMFTakeCommand(bytes));
    EXPECT_EQ(bytes, KLBuildCommandBlock(sampleData()));   // the fields as a read gives them
    EXPECT_EQ(rawBlock(id.name()).at(40), 0);              // taken: gone from shared memory

    // While the service runs the command, the tool posts the next one and
    // changes one of its own fields.
    ASSERT_TRUE(tool.PostCommand(klcrSetClock));
    {
        TKLSharedMemory memory;
        ASSERT_EQ(memory.createOrOpen(id.name(), KLCommandBlockSize, toolOptions), TKLSharedMemoryResult::Ok);
        const QByteArray text = shortString("Neu", 255);
        std::memcpy(memory.data() + 56, text.constData(), static_cast<size_t>(text.size()));
    }

    clock->advanceMSecs(1000);
    TKLCommandBlockData done;
    ASSERT_TRUE(KLDecodeCommandBlock(bytes, done));
    done.Command = 0;
    done.CommandCount += 1;
    done.DateTimeExecuted = Now();
    done.Value1 = 99;   // not the service's field: never written back
    ASSERT_TRUE(service.MMFWriteBackCommandBlock(KLBuildCommandBlock(done)));

    TKLCommandBlockData after;
    ASSERT_TRUE(KLDecodeCommandBlock(rawBlock(id.name()), after));
    TKLCommandBlockData expected = sampleData();
    expected.Command = klcrSetClock;   // the posted command waits for the next take
    expected.CommandCount = 13;
    expected.DateTimeExecuted = Now();
    expected.DateTimeWritten = Now();
    expected.DateTimeWriteBack = Now();
    expected.Text1 = QStringLiteral("Neu");
    EXPECT_EQ(after, expected);

    ASSERT_TRUE(service.MMFTakeCommand(bytes));
    EXPECT_EQ(bytes.at(40), klcrSetClock);
    EXPECT_EQ(rawBlock(id.name()).at(40), 0);
}

TEST(CommandBlock, TheFirstTakeCreatesTheBlockWithoutACommand)
{
    UniqueBlock id;
    auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2024, 12, 16), QTime(11, 0, 0), Qt::UTC));
    const ScopedClock scoped(clock);
    TKLCommandBlock service(id.name());
    QByteArray bytes(3, 'x');
    ASSERT_TRUE(service.MMFTakeCommand(bytes));
    EXPECT_EQ(bytes, QByteArray(568, '\0'));
    quint32 uid = 0, gid = 0, mode = 0;
    ASSERT_TRUE(TKLSharedMemory::ownerAndMode(id.name(), uid, gid, mode));
    EXPECT_EQ(mode, 0660u);

    // The write-back after that take counts as the one that created the block.
    ASSERT_TRUE(service.MMFWriteBackCommandBlock(bytes));
    QByteArray raw = rawBlock(id.name());
    EXPECT_EQ(leDoubleAt(raw, 0), 0.0);
    EXPECT_EQ(leDoubleAt(raw, 8), Now().days());
    clock->advanceMSecs(1000);
    ASSERT_TRUE(service.MMFTakeCommand(bytes));
    ASSERT_TRUE(service.MMFWriteBackCommandBlock(bytes));
    raw = rawBlock(id.name());
    EXPECT_EQ(leDoubleAt(raw, 0), Now().days());
    EXPECT_EQ(leDoubleAt(raw, 8), Now().days());
    EXPECT_FALSE(service.MMFWriteBackCommandBlock(QByteArray(567, '\0')));
}
