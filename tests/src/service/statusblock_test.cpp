/*
 * Pins down the status block, a fixed 2288-byte record that is passed between processes through
 * named shared memory. The first group builds blocks from a known record and compares the raw
 * bytes, then decodes them back to the same record. The writer group sends such blocks through
 * shared memory and reads them back by name, checking the stamped times, ownership and takeover
 * from other processes. The last group fills an ini file, builds a manager from it and checks what
 * its state turns into. Shared memory names, the clock and the config directory are process-wide
 * or system-wide state, so helpers give each test its own and put them back afterwards.
 */
#include "statusblock.h"
#include "statusblockdata.h"
#include "kl_blocktestbytes.h"

#include "cardreader.h"
#include "fileutil.h"
#include "kl_clock.h"
#include "kl_sharedmem.h"
#include "kl_testenv.h"
#include "klfuncs_log.h"
#include "scrambler.h"
#include "textformat.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kl;
using namespace kl::test;

namespace {

// Month and year are fixed to December 2024, so day must lie in 1 to 31.
TDateTime at(int day, int hour, int minute, int second)
{
    return EncodeDateTime(2024, 12, day, hour, minute, second);
}

// No two dates here are equal, so two swapped time fields show up as a byte difference. The
// negative ErrorCount checks that the counter is stored as a signed value. The numbers and texts
// are repeated as literals in expectedLayout, so a change here needs the same change there.
TKLStatusBlockData sampleData()
{
    TKLStatusBlockData d;
    d.DateTimeAssembled = at(16, 10, 0, 1);
    d.DateTimeWritten = at(16, 10, 0, 2);
    d.DateTimeLastCommand = at(15, 9, 1, 3);
    d.DateTimeLastError = at(14, 8, 2, 4);
    d.DateTimeLastCardRead = at(13, 7, 3, 5);
    d.DateTimeLastCardNew = at(12, 6, 4, 6);
    d.DateTimeStarted = at(11, 5, 5, 7);
    d.DateTimeCounters = at(10, 4, 6, 8);
    d.CardnumberLastread = QStringLiteral("0004711");
    d.CardnumberLastNew = QStringLiteral("0008150");
    d.IP = QStringLiteral("192.168.10.20");
    d.ExternalIP = QStringLiteral("203.0.113.7");
    d.DefaultPort = 8000;
    d.PollingInterval = 3;
    d.CommandCount = 17;
    d.ErrorCount = -2;
    d.StampcardsReadCount = 123456;
    d.CardreaderCount = 4;
    d.Cardreadertext = QStringLiteral("10.0.0.1, *10.0.0.2*, [10.0.0.3]");
    d.Abort = true;
    d.Progressmessage = QStringLiteral("Scanne Netzwerk");
    d.DateTimeProgressmessage = at(9, 3, 7, 9);
    d.Progressvalue = 50;
    d.ProgressMinvalue = 1;
    d.ProgressMaxvalue = 254;
    d.ProcessId = 31337;
    d.Options = KLStatusOptionLogging;
    d.ApplicationTitle = QStringLiteral("KLCardreaderService (Lobby)");
    d.FileVersion = QStringLiteral("0.1.0.1");
    d.ProgramPath = QStringLiteral("/opt/vantrel/klcardreaderservice");
    d.IniFileName = QStringLiteral("/opt/vantrel/klcardreader.ini");
    d.ConnectionText = QStringLiteral("DriverID=PG, Server=db, Password=******");
    d.PatchlevelApplication = 94;
    d.PatchlevelDatabase = 93;
    return d;
}

// One stretch of the block: bytes holds the complete expected content from offset on, including
// the length byte and the zero padding of a text field.
struct ExpectedField {
    const char *what;
    int offset;
    QByteArray bytes;
};

// The layout of the block, field by field, with the sample's values.
std::vector<ExpectedField> expectedLayout(const TKLStatusBlockData &d)
{
    // A text field with maximum n takes n + 1 bytes, one for the length and n for the text: card
    // read starts at 64, so card new starts at 64 + 31 = 95 and ip at 95 + 31 = 126. The entries
    // must stay in the order of KLStatusBlockFields(), because NamedOffsetsMatchTheLayout compares
    // the two lists by index.
    return {
        {"assembled", 0, leDouble(d.DateTimeAssembled)},
        {"written", 8, leDouble(d.DateTimeWritten)},
        {"last command", 16, leDouble(d.DateTimeLastCommand)},
        {"last error", 24, leDouble(d.DateTimeLastError)},
        {"last card read", 32, leDouble(d.DateTimeLastCardRead)},
        {"last card new", 40, leDouble(d.DateTimeLastCardNew)},
        {"started", 48, leDouble(d.DateTimeStarted)},
        {"counters", 56, leDouble(d.DateTimeCounters)},
        {"card read", 64, shortString("0004711", 30)},
        {"card new", 95, shortString("0008150", 30)},
        {"ip", 126, shortString("192.168.10.20", 20)},
        {"external ip", 147, shortString("203.0.113.7", 20)},
        {"port", 168, leInt32(8000)},
        {"polling", 172, leInt32(3)},
        {"commands", 176, leInt32(17)},
        {"errors", 180, leInt32(-2)},
        {"cards read", 184, leInt32(123456)},
        {"terminals", 188, leInt32(4)},
        {"summary", 192, shortString("10.0.0.1, *10.0.0.2*, [10.0.0.3]", 255)},
        {"abort", 448, QByteArray(1, '\1')},
        {"progress text", 449, shortString("Scanne Netzwerk", 255)},
        {"progress time", 712, leDouble(d.DateTimeProgressmessage)},
        {"progress value", 720, leInt32(50)},
        {"progress min", 724, leInt32(1)},
        {"progress max", 728, leInt32(254)},
        {"pid", 732, leInt32(31337)},
        {"options", 736, leInt32(4)},
        {"title", 740, shortString("KLCardreaderService (Lobby)", 255)},
        {"version", 996, shortString("0.1.0.1", 255)},
        {"program", 1252, shortString("/opt/vantrel/klcardreaderservice", 255)},
        {"ini", 1764, shortString("/opt/vantrel/klcardreader.ini", 255)},
        {"connection", 2020, shortString("DriverID=PG, Server=db, Password=******", 255)},
        {"application level", 2276, leInt32(94)},
        {"database level", 2280, leInt32(93)},
    };
}

// A service name no other test process uses; its blocks are removed at the end.
class UniqueService {
public:
    // The process id keeps parallel test processes apart and the counter keeps objects within one
    // process apart. The unlink clears a block that an aborted earlier run with the same process
    // id may have left, so that the first write in a test really creates the block.
    UniqueService()
    {
        static std::atomic<int> counter{0};
        m_service = QStringLiteral("shmtest-%1-%2").arg(getpid()).arg(++counter);
        TKLSharedMemory::unlink(statusName());
    }
    // Shared memory names outlive the process that made them, so without this unlink each run
    // would leave blocks behind in the system.
    ~UniqueService() { TKLSharedMemory::unlink(statusName()); }
    QString service() const { return m_service; }
    // Builds the name with the same function the program uses, so writer and reader in a test meet
    // at the same block.
    QString statusName() const { return KLSharedMemoryName(QString::fromUtf16(KLStatusBlockBaseName), m_service); }

private:
    QString m_service;
};

// Opens the block by name, as a separate reader would, and not through the writer's own mapping.
// EXPECT is used because ASSERT can only stand in functions that return void; callers notice a bad
// result when they decode it.
QByteArray readBlock(const QString &name)
{
    QByteArray block;
    QString error;
    EXPECT_TRUE(KLReadStatusBlock(name, block, &error)) << error.toStdString();
    return block;
}

} // namespace

// Checks the bytes at each offset and also that nothing else in the block is set. The layout is
// shared with readers in other processes, so a moved field or stray data in a gap must fail here.
TEST(StatusBlock, EveryFieldAtItsOffset)
{
    const TKLStatusBlockData data = sampleData();
    const QByteArray block = KLBuildStatusBlock(data);
    ASSERT_EQ(block.size(), 2288);
    // Marks each byte that belongs to some field; what stays 0 afterwards is a gap.
    QByteArray covered(2288, '\0');
    for (const ExpectedField &field : expectedLayout(data)) {
        SCOPED_TRACE(field.what);
        // Hex makes a mismatch readable in the test output, since the fields hold binary numbers.
        EXPECT_EQ(block.mid(field.offset, field.bytes.size()).toHex(), field.bytes.toHex());
        for (int i = 0; i < field.bytes.size(); ++i)
            covered[field.offset + i] = 1;
    }
    // Everything outside the fields (705..711, 1508..1763, 2284..2287) is zero.
    for (int i = 0; i < block.size(); ++i) {
        if (!covered.at(i)) {
            EXPECT_EQ(block.at(i), 0) << "byte " << i;
        }
    }
    // The gaps are 705 to 711 (7 bytes), 1508 to 1763 (256) and 2284 to 2287 (4), 267 in all. The
    // count guards the expected table itself: a missing entry, or two that overlap, would change
    // it.
    EXPECT_EQ(std::count(covered.cbegin(), covered.cend(), 0), 7 + 256 + 4);
}

// Compares the program's own field table with the offsets written out above, entry by entry, so
// both must have the same length and order. The size check comes first because the loop indexes
// both lists.
TEST(StatusBlock, NamedOffsetsMatchTheLayout)
{
    const std::vector<ExpectedField> layout = expectedLayout(sampleData());
    const auto &fields = KLStatusBlockFields();
    ASSERT_EQ(fields.size(), layout.size());
    for (size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].offset, layout[i].offset) << fields[i].key;
}

// Each text field is overfilled on its own while the others keep their sample values, so a write
// past its end would show up in a neighbour.
TEST(StatusBlock, LongTextsAreCutAtTheirField)
{
    struct Case {
        const char *what;
        // A pointer to the member lets a single loop body fill a different text field in each
        // case.
        QString TKLStatusBlockData::*member;
        int offset;
        // The most characters the field can hold, without its length byte.
        int maxLength;
    };
    const Case cases[] = {
        {"card read", &TKLStatusBlockData::CardnumberLastread, 64, 30},
        {"card new", &TKLStatusBlockData::CardnumberLastNew, 95, 30},
        {"ip", &TKLStatusBlockData::IP, 126, 20},
        {"external ip", &TKLStatusBlockData::ExternalIP, 147, 20},
        {"summary", &TKLStatusBlockData::Cardreadertext, 192, 255},
        {"progress", &TKLStatusBlockData::Progressmessage, 449, 255},
        {"title", &TKLStatusBlockData::ApplicationTitle, 740, 255},
        {"version", &TKLStatusBlockData::FileVersion, 996, 255},
        {"program", &TKLStatusBlockData::ProgramPath, 1252, 255},
        {"ini", &TKLStatusBlockData::IniFileName, 1764, 255},
        {"connection", &TKLStatusBlockData::ConnectionText, 2020, 255},
    };
    // 400 characters exceed the largest field, 255. The running alphabet makes a shifted copy
    // visible, which a single repeated letter would not.
    QByteArray longText;
    for (int i = 0; i < 400; ++i)
        longText += char('A' + i % 26);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TKLStatusBlockData data = sampleData();
        const QByteArray before = KLBuildStatusBlock(data);
        data.*c.member = QString::fromLatin1(longText);
        const QByteArray block = KLBuildStatusBlock(data);
        ASSERT_EQ(block.size(), 2288);
        // The length byte must hold the cut length, not 400. The cast is needed because 255 read
        // as a signed char would be -1.
        EXPECT_EQ(static_cast<uchar>(block.at(c.offset)), c.maxLength);
        EXPECT_EQ(block.mid(c.offset + 1, c.maxLength), longText.left(c.maxLength));
        // Nothing beyond the field changed.
        EXPECT_EQ(block.mid(c.offset + 1 + c.maxLength), before.mid(c.offset + 1 + c.maxLength));
        // Bytes ahead of the length byte must be unchanged too.
        EXPECT_EQ(block.left(c.offset), before.left(c.offset));
    }
}

// The length byte sits at 64 and the 30 kept characters fill 65 to 94, right up to the next field
// at 95. Characters 31 to 40 are lost, so a decoder can only give back the first thirty.
TEST(StatusBlock, FortyCharacterCardNumberKeepsItsFirstThirty)
{
    TKLStatusBlockData data;
    const QString card = QStringLiteral("1234567890ABCDEFGHIJ1234567890abcdefghij");
    ASSERT_EQ(card.size(), 40);
    data.CardnumberLastread = card;
    const QByteArray block = KLBuildStatusBlock(data);
    EXPECT_EQ(block.at(64), 30);
    EXPECT_EQ(block.mid(65, 30), card.left(30).toLatin1());
    EXPECT_EQ(block.at(95), 0);   // the next field starts empty
    TKLStatusBlockData decoded;
    ASSERT_TRUE(KLDecodeStatusBlock(block, decoded));
    EXPECT_EQ(decoded.CardnumberLastread, card.left(30));
}

// The text has ten characters, and each takes one byte: length 0a, then fc for ü and 80 for €. In
// UTF-8 the same text would need 13 bytes, and in Latin-1 the euro sign has no code, so the
// comparison tells the encodings apart.
TEST(StatusBlock, TextsAreWindows1252)
{
    TKLStatusBlockData data;
    data.Progressmessage = QStringLiteral("Müller 5 €");
    const QByteArray block = KLBuildStatusBlock(data);
    EXPECT_EQ(block.mid(449, 11).toHex(), QByteArray("0a4dfc6c6c657220352080"));
    TKLStatusBlockData decoded;
    ASSERT_TRUE(KLDecodeStatusBlock(block, decoded));
    EXPECT_EQ(decoded.Progressmessage, data.Progressmessage);
}

// Every member must survive the round trip, since the whole records are compared. A block that is
// one byte short is refused, and the target record then keeps its earlier content instead of being
// partly filled.
TEST(StatusBlock, DecoderGivesBackWhatWasBuilt)
{
    const TKLStatusBlockData data = sampleData();
    TKLStatusBlockData decoded;
    ASSERT_TRUE(KLDecodeStatusBlock(KLBuildStatusBlock(data), decoded));
    EXPECT_EQ(decoded, data);
    TKLStatusBlockData untouched = sampleData();
    EXPECT_FALSE(KLDecodeStatusBlock(QByteArray(2287, '\0'), untouched));
    EXPECT_EQ(untouched, data);
}

// The length byte comes from memory that another process wrote, so it can exceed the field. A
// length of 200 in the IP field, which has room for 20, must be read as 20; otherwise the text
// would run on into the external IP at 147 and the fields after it.
TEST(StatusBlock, DecoderReadsAnOverlongLengthByteAsTheMaximum)
{
    QByteArray block = KLBuildStatusBlock(TKLStatusBlockData());
    block[126] = char(200);   // IP field holds at most 20
    // Fills exactly the field's text area, 127 to 146, so any character other than x in the result
    // would come from outside it.
    std::memset(block.data() + 127, 'x', 20);
    TKLStatusBlockData decoded;
    ASSERT_TRUE(KLDecodeStatusBlock(block, decoded));
    EXPECT_EQ(decoded.IP, QString(20, u'x'));
}

// One line per entry of the field table, in the form key, colon, value. The search compares whole
// lines, so extra text in a line would fail as well.
TEST(StatusBlock, TextLinesUseTheGermanDateForm)
{
    const TKLStatusBlockData data = sampleData();
    TKLStatusBlockData stopped = data;
    // A zero time means there is none, and it is shown as an empty value rather than as a date.
    stopped.DateTimeStarted = 0;
    const QStringList lines = KLStatusBlockText(data);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(KLStatusBlockFields().size()));
    EXPECT_TRUE(lines.contains(QStringLiteral("DateTimeStarted: 11.12.2024 05:05:07")));
    EXPECT_TRUE(lines.contains(QStringLiteral("CardnumberLastread: 0004711")));
    EXPECT_TRUE(lines.contains(QStringLiteral("ErrorCount: -2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Abort: 1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("PatchlevelApplication: 94")));
    EXPECT_TRUE(KLStatusBlockText(stopped).contains(QStringLiteral("DateTimeStarted: ")));
}

// The default service name and an empty one both give the bare base name. Any other service here
// is appended after a dot, and a slash in it becomes an underscore, because a shared memory name
// should have just its leading slash: a/b ends as .a_b.
TEST(StatusBlock, SharedMemoryNamePerService)
{
    struct Case {
        QString service;
        QString status;
        QString command;
    };
    const Case cases[] = {
        {QStringLiteral("KLCardreaderService"), QStringLiteral("/KLMMFNotifyCardreader"),
         QStringLiteral("/KLMMFCommandCardreader")},
        {QString(), QStringLiteral("/KLMMFNotifyCardreader"), QStringLiteral("/KLMMFCommandCardreader")},
        {QStringLiteral("Lobby"), QStringLiteral("/KLMMFNotifyCardreader.Lobby"),
         QStringLiteral("/KLMMFCommandCardreader.Lobby")},
        {QStringLiteral("a/b"), QStringLiteral("/KLMMFNotifyCardreader.a_b"),
         QStringLiteral("/KLMMFCommandCardreader.a_b")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KLSharedMemoryName(QString::fromUtf16(KLStatusBlockBaseName), c.service), c.status);
        EXPECT_EQ(KLSharedMemoryName(QString::fromUtf16(KLCommandBlockBaseName), c.service), c.command);
    }
}

// The writer replaces times in the block it is given, depending on whether this write created the
// shared memory. The three stages are creating it, writing again while it is open, and writing
// after a close.
TEST(StatusBlockWriter, StampsTheWriteTimes)
{
    UniqueService service;
    // The clock stands still until the test advances it, so stored times can be compared with
    // Now() for equality. The test keeps its own pointer to move the clock on while it is
    // installed.
    auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2024, 12, 16), QTime(10, 0, 0), Qt::UTC));
    const ScopedClock scoped(clock);
    TKLStatusBlockData data = sampleData();
    // A time that differs from the clock shows whether the writer kept the assembly time or
    // replaced it.
    data.DateTimeAssembled = at(1, 1, 1, 1);
    data.DateTimeWritten = 0;

    TKLStatusBlockWriter writer(service.statusName());
    // The write that creates the block keeps its assembly time.
    ASSERT_TRUE(writer.MMFWriteNotifyBlock(KLBuildStatusBlock(data)));
    const TDateTime first = Now();
    TKLStatusBlockData read;
    ASSERT_TRUE(KLDecodeStatusBlock(readBlock(service.statusName()), read));
    EXPECT_EQ(read.DateTimeAssembled, data.DateTimeAssembled);
    EXPECT_EQ(read.DateTimeWritten, first);
    // Apart from the write time, the whole record must arrive unchanged.
    TKLStatusBlockData expected = data;
    expected.DateTimeWritten = first;
    EXPECT_EQ(read, expected);

    // Later writes: both times are the time of writing.
    clock->advanceMSecs(1000);
    ASSERT_TRUE(writer.MMFWriteNotifyBlock(KLBuildStatusBlock(data)));
    ASSERT_TRUE(KLDecodeStatusBlock(readBlock(service.statusName()), read));
    EXPECT_EQ(read.DateTimeAssembled, Now());
    EXPECT_EQ(read.DateTimeWritten, Now());
    EXPECT_GT(read.DateTimeWritten, first);

    // After closing, the next write opens the existing block: not created, so offset 0 := now.
    writer.MMFCloseNotifyBlock();
    EXPECT_FALSE(writer.isOpen());
    clock->advanceMSecs(1000);
    ASSERT_TRUE(writer.MMFWriteNotifyBlock(KLBuildStatusBlock(data)));
    ASSERT_TRUE(KLDecodeStatusBlock(readBlock(service.statusName()), read));
    EXPECT_EQ(read.DateTimeAssembled, Now());

    quint32 uid = 0, gid = 0, mode = 0;
    ASSERT_TRUE(TKLSharedMemory::ownerAndMode(service.statusName(), uid, gid, mode));
    // Owner may read and write, the group may only read, and others have no access. Readers under
    // another user therefore need the group checked below.
    EXPECT_EQ(mode, 0640u);
    EXPECT_EQ(gid, getegid());

    // A block of the wrong size is refused, even though the writer is open and has just written.
    EXPECT_FALSE(writer.MMFWriteNotifyBlock(QByteArray(100, '\0')));
}

// Unlinking removes only the name; the writer's mapping stays valid, and writing into it would
// succeed without any reader seeing it. The read by name therefore gets the value 2 only if the
// writer noticed the removal and made a new block.
TEST(StatusBlockWriter, WritesAgainAfterTheBlockWasRemoved)
{
    UniqueService service;
    TKLStatusBlockWriter writer(service.statusName());
    TKLStatusBlockData data;
    data.ErrorCount = 1;
    ASSERT_TRUE(writer.MMFWriteNotifyBlock(KLBuildStatusBlock(data)));
    ASSERT_TRUE(TKLSharedMemory::unlink(service.statusName()));
    data.ErrorCount = 2;
    ASSERT_TRUE(writer.MMFWriteNotifyBlock(KLBuildStatusBlock(data)));
    TKLStatusBlockData read;
    ASSERT_TRUE(KLDecodeStatusBlock(readBlock(service.statusName()), read));
    EXPECT_EQ(read.ErrorCount, 2);
}

// The second attempt must be refused without another log line, because a writer that runs every
// second would otherwise fill the log.
TEST(StatusBlockWriter, RefusesABlockOfAnotherUserWithOneLogLine)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "giving a block to another user needs root";
    test::TestHome home;
    // Lines left by earlier tests must go first, as the test counts the lines it finds.
    ResetCommonLog();
    ClearRecentLogLines();
    UniqueService service;
    {
        TKLSharedMemory planted;
        TKLSharedMemoryOptions options;
        // Open permissions for everyone, so the refusal has to come from the owner check and not
        // from a failed open.
        options.mode = 0666;
        ASSERT_EQ(planted.createOrOpen(service.statusName(), KLStatusBlockSize, options), TKLSharedMemoryResult::Ok);
        // A descriptor of its own is needed to change the owner. The block keeps its name after
        // the descriptor and the mapping are gone.
        const int fd = shm_open(service.statusName().toLocal8Bit().constData(), O_RDWR, 0);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(fchown(fd, 65534, 65534), 0);
        close(fd);
    }
    TKLStatusBlockWriter writer(service.statusName());
    TKLStatusBlockData data;
    data.ErrorCount = 9;
    EXPECT_FALSE(writer.MMFWriteNotifyBlock(KLBuildStatusBlock(data)));
    EXPECT_FALSE(writer.MMFWriteNotifyBlock(KLBuildStatusBlock(data)));   // the next second
    QStringList refusals;
    for (const QString &line : RecentLogLines())
        if (line.contains(service.statusName()))
            refusals << line;
    ASSERT_EQ(refusals.size(), 1) << RecentLogLines().join(u'\n').toStdString();
    EXPECT_TRUE(refusals.first().contains(QStringLiteral("refused")));
    // The planted block was not written.
    TKLStatusBlockData read;
    ASSERT_TRUE(KLDecodeStatusBlock(readBlock(service.statusName()), read));
    // The planted block held 0 and the refused ones 9, so 0 shows that neither attempt reached the
    // memory.
    EXPECT_EQ(read.ErrorCount, 0);
}

// A status block as another process left it, written past any writer's checks.
bool plantStatusBlock(const QString &name, const TKLStatusBlockData &data)
{
    // The mapping ends when the function returns, but the name and content stay, as if the writing
    // process had gone away.
    TKLSharedMemory memory;
    if (memory.createOrOpen(name, KLStatusBlockSize, TKLSharedMemoryOptions()) != TKLSharedMemoryResult::Ok)
        return false;
    const QByteArray bytes = KLBuildStatusBlock(data);
    std::memcpy(memory.data(), bytes.constData(), size_t(bytes.size()));
    return true;
}

// A block whose process id names another running copy of this program is
// that copy's: it is not taken over. One whose writer has ended, or whose id
// now belongs to another program, is.
TEST(StatusBlockWriter, LeavesTheBlockOfAnotherRunningCopyAlone)
{
    test::TestHome home;
    ResetCommonLog();
    ClearRecentLogLines();
    // Another copy: a child of this process runs this program until told to end.
    int release[2];
    // The pipe holds the child until the test lets it go. Closing the write end is enough: the
    // child's read then returns at end of file.
    ASSERT_EQ(::pipe(release), 0);
    const pid_t copy = ::fork();
    ASSERT_GE(copy, 0);
    // The child must close its inherited write end, otherwise its own copy would keep the pipe
    // open and the read would never return. It leaves through _exit so that it runs none of the
    // test program's cleanup, such as removing the temporary home.
    if (copy == 0) {
        ::close(release[1]);
        char byte = 0;
        [[maybe_unused]] const ssize_t n = ::read(release[0], &byte, 1);
        _exit(0);
    }
    ::close(release[0]);
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        _exit(0);
    int status = 0;
    // Reaping the child makes its id free. Until then it would still be listed as a process, and
    // the case would not test an ended writer.
    ASSERT_EQ(::waitpid(ended, &status, 0), ended);

    const struct {
        const char *what;
        qint32 writer;
        bool takenOver;
    } cases[] = {
        {"another running copy", qint32(copy), false},
        {"this process", qint32(::getpid()), true},
        {"a process that has ended", qint32(ended), true},
        {"another program (the parent of the tests)", qint32(::getppid()), true},
        {"no process id", 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh name for each case, which also keeps the log search below to the lines of this
        // case.
        UniqueService service;
        TKLStatusBlockData planted;
        planted.ProcessId = c.writer;
        planted.ErrorCount = 7;
        ASSERT_TRUE(plantStatusBlock(service.statusName(), planted));
        TKLStatusBlockWriter writer(service.statusName());
        TKLStatusBlockData mine;
        mine.ProcessId = qint32(::getpid());
        mine.ErrorCount = 1;
        // Acceptance, the open state, the block's content and the log must all agree. When taken
        // over, the block holds this process id and the count 1; when refused, it still holds the
        // planted id and the count 7.
        EXPECT_EQ(writer.MMFWriteNotifyBlock(KLBuildStatusBlock(mine)), c.takenOver);
        EXPECT_EQ(writer.isOpen(), c.takenOver);
        TKLStatusBlockData read;
        ASSERT_TRUE(KLDecodeStatusBlock(readBlock(service.statusName()), read));
        EXPECT_EQ(read.ProcessId, c.takenOver ? qint32(::getpid()) : c.writer);
        EXPECT_EQ(read.ErrorCount, c.takenOver ? 1 : 7);
        const QStringList refusals = RecentLogLines().filter(service.statusName());
        EXPECT_EQ(refusals.size(), c.takenOver ? 0 : 1) << RecentLogLines().join(u'\n').toStdString();
        if (!c.takenOver) {
            EXPECT_TRUE(refusals.first().contains(QStringLiteral("is written by the running process %1").arg(copy)));
        }
    }

    // Once the other copy has ended, its block is taken over.
    UniqueService service;
    TKLStatusBlockData planted;
    planted.ProcessId = qint32(copy);
    ASSERT_TRUE(plantStatusBlock(service.statusName(), planted));
    TKLStatusBlockWriter writer(service.statusName());
    // The same writer is used before and after the child ends, which shows that a refusal is not
    // remembered: ownership is checked again on the next write.
    EXPECT_FALSE(writer.MMFWriteNotifyBlock(KLBuildStatusBlock(TKLStatusBlockData())));
    ::close(release[1]);
    // Waits until the child is really gone and reaped, since its id would otherwise still name a
    // process at the next write.
    ASSERT_EQ(::waitpid(copy, &status, 0), copy);
    EXPECT_TRUE(writer.MMFWriteNotifyBlock(KLBuildStatusBlock(TKLStatusBlockData())));
}

// The free functions share one writer, whose block name follows the service name set here. The
// block is closed before the default name is put back, so that later tests don't write through a
// mapping belonging to this one.
TEST(StatusBlockWriter, ProcessWideWriterFollowsTheServiceName)
{
    UniqueService service;
    KLSetSharedMemoryServiceName(service.service());
    TKLStatusBlockData data;
    data.CommandCount = 3;
    EXPECT_TRUE(MMFWriteNotifyBlock(KLBuildStatusBlock(data)));
    MMFCloseNotifyBlock();
    KLSetSharedMemoryServiceName(QString::fromUtf16(KLDefaultServiceName));
    TKLStatusBlockData read;
    ASSERT_TRUE(KLDecodeStatusBlock(readBlock(service.statusName()), read));
    EXPECT_EQ(read.CommandCount, 3);
}

// ---- what the manager publishes

class StatusBlockFromManager : public ::testing::Test {
protected:
    // The config directory is process-wide, so the earlier one is saved for TearDown. It must be
    // redirected before a test builds its manager.
    void SetUp() override
    {
        ASSERT_TRUE(configDir.isValid());
        KLCardreaderSetIsServiceForTests(false);
        savedConfigDir = KLCardreaderConfigDir();
        KLCardreaderSetConfigDir(configDir.path());
    }
    // Runs before the members are destroyed, so the config directory no longer points at configDir
    // when that folder is deleted.
    void TearDown() override
    {
        KLCardreaderSetConfigDir(savedConfigDir);
        KLCardreaderSetIsServiceForTests(std::nullopt);
    }
    // The file is closed, and so flushed, when the function returns; tests call it before they
    // build the manager that reads it. A failed ASSERT leaves only this helper, and the test goes
    // on.
    void writeIni(const QByteArray &text)
    {
        QFile file(QDir(configDir.path()).filePath(QStringLiteral("klcardreader.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    test::TestHome home;
    QTemporaryDir configDir;
    QString savedConfigDir;
};

// With no reader section, the summary field carries a fixed German text instead of staying empty.
// Port and interval come from the ini file, and Logging=1 appears as the option value 4, which
// falls back to 0 once logging is switched off.
TEST_F(StatusBlockFromManager, NoTerminalsAndTheApplicationLevel)
{
    writeIni("[General]\nPort=8123\nPollingInterval=7\nLogging=1\n");
    TKLCardreader manager;
    const QByteArray block = KLBuildStatusBlock(KLStatusBlockDataFrom(manager));
    EXPECT_EQ(block.mid(192, 256), shortString("< Keine Kartenleser konfiguriert >", 255));
    EXPECT_EQ(block.mid(2276, 4), leInt32(98));
    EXPECT_EQ(block.mid(168, 4), leInt32(8123));
    EXPECT_EQ(block.mid(172, 4), leInt32(7));
    EXPECT_EQ(block.mid(188, 4), leInt32(0));
    EXPECT_EQ(block.mid(736, 4), leInt32(4));
    EXPECT_EQ(block.mid(48, 8), leDouble(0));   // switched off
    TKLStatusBlockData data;
    ASSERT_TRUE(KLDecodeStatusBlock(block, data));
    EXPECT_EQ(data.IniFileName, manager.inifilename());
    // No connection was made or configured, so nothing is shown for it.
    EXPECT_TRUE(data.ConnectionText.isEmpty());

    manager.SwitchLogOff();
    EXPECT_EQ(KLBuildStatusBlock(KLStatusBlockDataFrom(manager)).mid(736, 4), leInt32(0));
}

// With the clock standing still, each stamp must equal 09:30:00 exactly. The card has 40
// characters, so the block keeps only the first 30, A to Z and 0123.
TEST_F(StatusBlockFromManager, CountersCardsAndTerminals)
{
    writeIni("[Reader1]\nid=1\nIP=127.0.0.1\n[Reader2]\nid=2\nIP=10.1.2.3\nactive=0\n");
    auto clock = std::make_shared<FixedClock>(QDateTime(QDate(2024, 12, 16), QTime(9, 30, 0), Qt::UTC));
    const ScopedClock scoped(clock);
    TKLCardreader manager;
    const QString card = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
    manager.IncStampcardsRead(card);
    manager.IncErrorCount();
    manager.IncCommandCount();
    manager.IncCommandCount();

    const TKLStatusBlockData data = KLStatusBlockDataFrom(manager);
    EXPECT_EQ(data.DateTimeAssembled, Now());
    EXPECT_EQ(data.DateTimeCounters, Now());
    const QByteArray block = KLBuildStatusBlock(data);
    EXPECT_EQ(block.at(64), 30);
    EXPECT_EQ(block.mid(65, 30), card.left(30).toLatin1());
    EXPECT_EQ(block.mid(32, 8), leDouble(Now()));
    EXPECT_EQ(block.mid(24, 8), leDouble(Now()));
    EXPECT_EQ(block.mid(176, 4), leInt32(2));
    EXPECT_EQ(block.mid(180, 4), leInt32(1));
    EXPECT_EQ(block.mid(184, 4), leInt32(1));
    // The second reader has active=0 but still counts as a terminal; the summary shows it in
    // square brackets.
    EXPECT_EQ(block.mid(188, 4), leInt32(2));
    EXPECT_EQ(block.mid(192, 256), shortString(manager.Cardreadertext().toLatin1(), 255));
    EXPECT_TRUE(manager.Cardreadertext().contains(QStringLiteral("[10.1.2.3]")));
}

// The status is readable by other processes, so the password must appear there only as asterisks.
// The ini file holds it scrambled and hex-encoded, and the test searches the whole block for the
// plain text, not just the connection field.
TEST_F(StatusBlockFromManager, ConnectionTextIsTheMaskedShownForm)
{
    const QString database = QDir(configDir.path()).filePath(QStringLiteral("kl.sqlite"));
    // Creates an empty file; the temporary object closes it again at once.
    QFile(database).open(QIODevice::WriteOnly);
    writeIni(QStringLiteral("[General]\r\nDatabasetype=3\r\nDatabase=%1\r\n[SQLite]\r\nPassword=%2\r\n")
                 .arg(database, TextToHex(ScrambleBytes(QStringLiteral("Geheim42"), kScrambleKeyDefault)))
                 .toUtf8());
    TKLCardreader manager;
    // The empty file holds no schema: whether switching on succeeds does not
    // matter here, only what the status shows of the parameters.
    try {
        manager.SetActive(true);
    } catch (const std::exception &) {
    }
    ASSERT_FALSE(manager.ConnectionShownText().isEmpty());
    const QByteArray block = KLBuildStatusBlock(KLStatusBlockDataFrom(manager));
    // The length byte at 2020 tells how much of the field is text. Without the cast, a length
    // above 127 would turn negative, and mid would then return everything to the end of the block.
    const QByteArray field = block.mid(2021, static_cast<uchar>(block.at(2020)));
    EXPECT_FALSE(field.isEmpty());
    EXPECT_FALSE(block.contains("Geheim42"));
    EXPECT_TRUE(field.contains("Password=********")) << field.toStdString();
    // The parameters must stand on one line, joined by a comma and a space instead of line breaks.
    EXPECT_FALSE(field.contains('\n'));
    EXPECT_TRUE(field.contains(", ")) << field.toStdString();
    EXPECT_EQ(QString::fromLatin1(field), manager.ConnectionShownText().left(255));
    // Switching on may have failed above, so the manager is switched off only if it is active.
    if (manager.Active())
        manager.SetActive(false);
}
