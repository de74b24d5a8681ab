/*
 * Converts the command block between its bytes and a struct, and passes it between the monitoring
 * tool and the service in shared memory. The tool stores a command byte with PostCommand; the
 * service swaps it for 0 with MMFTakeCommand and later returns its times and count with
 * MMFWriteBackCommandBlock. The take and the write-back share m_createdByTake, which tells the
 * first write-back that the block is new. The free functions at the end run these methods on one
 * process-wide object, under one mutex.
 */
#include "commandblock.h"

#include "blockbytes.h"
#include "kl_clock.h"
#include "kl_sysutils.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace kl {

using namespace blockbytes;

namespace {

// The index is the command code, so the order must follow TKLWSCommand exactly.
const char *const commandNames[] = {
    "klcrNone",          "klcrOpenDatabase",  "klcrCloseDatabase",    "klcrStart",          "klcrStop",
    "klcrResetAll",      "klcrResetErrors",   "klcrResetCommands",    "klcrAbort",          "klcrUploadUsers",
    "klcrUploadStampmodes", "klcrRestartDevice", "klcrReconnect",     "klcrUploadSetup",    "klcrUploadFirmware",
    "klcrSetClock",      "klcrSwitchLogOn",   "klcrSwitchLogOff",     "klcrNetworkscan",
};
constexpr int commandNameCount = int(sizeof commandNames / sizeof commandNames[0]);
// Catches a missing or surplus name, but not two names in the wrong order.
static_assert(commandNameCount == klcrNetworkscan + 1);

// The fields of a block other than the command byte; what lies between them stays 0.
void copyFields(const QByteArray &source, QByteArray &block)
{
    // Bytes 0 to 39 in one piece: the three times and the carried bytes. These copies are not
    // bounded, so both arrays must have the full block size.
    std::memcpy(block.data(), source.constData(), KLCommandOfsCommand);
    for (int offset : {KLCommandOfsCommandCount, KLCommandOfsValue1, KLCommandOfsValue2})
        putInt32(block, offset, getInt32(source, offset));
    for (int offset : {KLCommandOfsText1, KLCommandOfsText2}) {
        // Only the length byte and the characters it counts are copied, so leftovers of a longer
        // text stay behind. The largest length, 255, still fits: the second text then ends at 312
        // + 1 + 255 = 568, the end of the block.
        const int length = static_cast<uchar>(source.at(offset));
        std::memcpy(block.data() + offset, source.constData() + offset, static_cast<size_t>(1 + length));
    }
}

QString formatDate(TDateTime value)
{
    return value.days() == 0.0 ? QString() : FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), value);
}

} // namespace

QString KLWSCommandName(int code)
{
    return code >= 0 && code < commandNameCount ? QString::fromLatin1(commandNames[code]) : QString();
}

// Code 0 is a real member, klcrNone, so "not found" has to be -1.
int KLWSCommandFromName(const QString &name)
{
    for (int code = 0; code < commandNameCount; ++code)
        if (name.compare(QLatin1String(commandNames[code]), Qt::CaseInsensitive) == 0)
            return code;
    return -1;
}

// Starting from zeros keeps the gaps, such as bytes 41 to 43, at 0.
QByteArray KLBuildCommandBlock(const TKLCommandBlockData &data)
{
    QByteArray block(KLCommandBlockSize, '\0');
    putDateTime(block, KLCommandOfsDateTimeWritten, data.DateTimeWritten);
    putDateTime(block, KLCommandOfsDateTimeWriteBack, data.DateTimeWriteBack);
    putDateTime(block, KLCommandOfsDateTimeExecuted, data.DateTimeExecuted);
    // Longer data is cut to 16 bytes; shorter data leaves the rest of the field at 0.
    const QByteArray carried = data.Carried.left(KLCommandCarriedSize);
    std::memcpy(block.data() + KLCommandOfsCarried, carried.constData(), static_cast<size_t>(carried.size()));
    block[KLCommandOfsCommand] = static_cast<char>(data.Command);
    putInt32(block, KLCommandOfsCommandCount, data.CommandCount);
    putInt32(block, KLCommandOfsValue1, data.Value1);
    putInt32(block, KLCommandOfsValue2, data.Value2);
    putShortString(block, KLCommandOfsText1, KLCommandMaxText, data.Text1);
    putShortString(block, KLCommandOfsText2, KLCommandMaxText, data.Text2);
    return block;
}

// A longer block is accepted, and what follows the first 568 bytes is ignored.
bool KLDecodeCommandBlock(const QByteArray &block, TKLCommandBlockData &data)
{
    if (block.size() < KLCommandBlockSize)
        return false;
    TKLCommandBlockData result;
    result.DateTimeWritten = getDateTime(block, KLCommandOfsDateTimeWritten);
    result.DateTimeWriteBack = getDateTime(block, KLCommandOfsDateTimeWriteBack);
    result.DateTimeExecuted = getDateTime(block, KLCommandOfsDateTimeExecuted);
    result.Carried = block.mid(KLCommandOfsCarried, KLCommandCarriedSize);
    result.Command = static_cast<quint8>(block.at(KLCommandOfsCommand));
    result.CommandCount = getInt32(block, KLCommandOfsCommandCount);
    result.Value1 = getInt32(block, KLCommandOfsValue1);
    result.Value2 = getInt32(block, KLCommandOfsValue2);
    result.Text1 = getShortString(block, KLCommandOfsText1, KLCommandMaxText);
    result.Text2 = getShortString(block, KLCommandOfsText2, KLCommandMaxText);
    data = result;
    return true;
}

QStringList KLCommandBlockText(const TKLCommandBlockData &data)
{
    // The number shown is the whole byte, but the name comes from the low seven bits: 143 (0x8F)
    // gives code 15 and the text "143 (klcrSetClock)".
    const int code = data.Command & 0x7F;
    QString command = QString::number(data.Command);
    if (const QString name = KLWSCommandName(code); data.Command != 0 && !name.isEmpty())
        command += QStringLiteral(" (") + name + u')';
    return {
        QStringLiteral("DateTimeWritten: ") + formatDate(data.DateTimeWritten),
        QStringLiteral("DateTimeWriteBack: ") + formatDate(data.DateTimeWriteBack),
        QStringLiteral("DateTimeExecuted: ") + formatDate(data.DateTimeExecuted),
        QStringLiteral("Carried: ") + QString::fromLatin1(data.Carried.toHex(' ')),
        QStringLiteral("Command: ") + command,
        QStringLiteral("CommandCount: ") + QString::number(data.CommandCount),
        QStringLiteral("Value1: ") + QString::number(data.Value1),
        QStringLiteral("Value2: ") + QString::number(data.Value2),
        QStringLiteral("Text1: ") + data.Text1,
        QStringLiteral("Text2: ") + data.Text2,
    };
}

// --- one block ---------------------------------------------------------------

TKLCommandBlock::TKLCommandBlock(const QString &name)
    : TKLCommandBlock(name, KLSharedMemoryWriterOptions(KLCommandBlockMode))
{
}

TKLCommandBlock::TKLCommandBlock(const QString &name, const TKLSharedMemoryOptions &options)
    : m_block(name, KLCommandBlockSize, options)
{
}

TKLCommandBlock::~TKLCommandBlock() = default;

// Uses a read-only mapping of its own, so reading neither creates the block nor makes m_block keep
// it; m_block supplies the name and options and holds the error text.
bool TKLCommandBlock::MMFReadCommandBlock(QByteArray &block)
{
    block = QByteArray(KLCommandBlockSize, '\0');
    TKLSharedMemory memory;
    if (memory.openReadOnly(m_block.name(), KLCommandBlockSize, m_block.options()) != TKLSharedMemoryResult::Ok) {
        m_block.setErrorText(memory.errorText());
        return false;
    }
    // A private copy, made before the mapping is closed. copyFields then sees one fixed length
    // byte per text, even if the tool writes meanwhile.
    const QByteArray source(reinterpret_cast<const char *>(memory.constData()), KLCommandBlockSize);
    memory.close();
    copyFields(source, block);
    block[KLCommandOfsCommand] = source.at(KLCommandOfsCommand);
    m_block.setErrorText(QString());
    return true;
}

// Goes through open() rather than m_block.open(), so that a block created here is remembered for
// the next write-back.
bool TKLCommandBlock::MMFTakeCommand(QByteArray &block)
{
    block = QByteArray(KLCommandBlockSize, '\0');
    if (!open())
        return false;
    uchar *data = m_block.data();
    // Taken before the other fields are copied: whatever the tool posts after
    // this exchange stays in shared memory.
    const quint8 command = std::atomic_ref<uchar>(data[KLCommandOfsCommand]).exchange(0);
    copyFields(QByteArray(reinterpret_cast<const char *>(data), KLCommandBlockSize), block);
    // copyFields leaves the command byte out, so the value from the exchange is put in here.
    // Reading the byte again could return a newer command that is still waiting.
    block[KLCommandOfsCommand] = static_cast<char>(command);
    m_block.setErrorText(QString());
    return true;
}

bool TKLCommandBlock::MMFWriteBackCommandBlock(const QByteArray &block)
{
    if (block.size() != KLCommandBlockSize)
        return false;
    bool created = false;
    if (!m_block.open(&created))
        return false;
    // Example: the take creates the block, so the first write-back counts as the creating one and
    // does not stamp offset 0; the second one does. The flag is reset only after a successful
    // open, so a failed attempt does not lose it.
    created = created || m_createdByTake;
    m_createdByTake = false;
    // The first 24 bytes are the three times. The one at 16 comes from the caller; the other two
    // are stamped below with the same value of now.
    QByteArray own = block.left(KLCommandOfsCarried);
    const TDateTime now = Now();
    if (!created)
        putDateTime(own, KLCommandOfsDateTimeWritten, now);
    putDateTime(own, KLCommandOfsDateTimeWriteBack, now);
    uchar *data = m_block.data();
    std::memcpy(data, own.constData(), static_cast<size_t>(own.size()));
    // Clears 44 - 40 - 1 = 3 bytes, starting after the command byte. Byte 40 itself is skipped
    // because the tool may have posted a new command since the take.
    std::memset(data + KLCommandOfsCommand + 1, 0, KLCommandOfsCommandCount - KLCommandOfsCommand - 1);
    std::memcpy(data + KLCommandOfsCommandCount, block.constData() + KLCommandOfsCommandCount, 4);
    m_block.setErrorText(QString());
    return true;
}

// Writes the whole block, so the caller's copies of the other fields replace those in shared
// memory; a block of the wrong size is first replaced by zeros.
bool TKLCommandBlock::MMFClearCommand(QByteArray &block)
{
    if (block.size() != KLCommandBlockSize)
        block = QByteArray(KLCommandBlockSize, '\0');
    block[KLCommandOfsCommand] = 0;
    return MMFWriteCommandBlock(block);
}

bool TKLCommandBlock::MMFWriteCommandBlock(const QByteArray &block)
{
    return m_block.write(block, KLCommandOfsDateTimeWritten, KLCommandOfsDateTimeWriteBack);
}

// The block holds one command: if 9 is posted and then 15 before the service takes it, the take
// returns 15.
bool TKLCommandBlock::PostCommand(quint8 command)
{
    TKLSharedMemory memory;
    if (memory.openExisting(m_block.name(), KLCommandBlockSize, m_block.options()) != TKLSharedMemoryResult::Ok) {
        m_block.setErrorText(memory.errorText());
        return false;
    }
    // One store of the byte: the service takes it with an atomic exchange.
    std::atomic_ref<uchar>(memory.data()[KLCommandOfsCommand]).store(command);
    m_block.setErrorText(QString());
    return true;
}

bool TKLCommandBlock::open()
{
    bool created = false;
    if (!m_block.open(&created))
        return false;
    // Or-ed, because a later open finds the block already there and must not erase the note that
    // it was created here.
    m_createdByTake = m_createdByTake || created;
    return true;
}

void TKLCommandBlock::close() { m_block.close(); }

bool TKLCommandBlock::remove() { return m_block.remove(); }

// --- the process-wide block -------------------------------------------------

namespace {

// One mutex for all the wrappers below. It orders the threads of this process only; towards the
// tool's process the atomic command byte does that work.
std::mutex &blockMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Call it with blockMutex held and use the reference only under that lock, since another call may
// replace the object.
TKLCommandBlock &processBlock()
{
    static std::unique_ptr<TKLCommandBlock> block;
    const QString name = KLSharedMemoryName(QString::fromUtf16(KLCommandBlockBaseName), KLSharedMemoryServiceName());
    // Name and group are compared on each call, so a changed service name or group takes effect at
    // the next one, with a new object that has nothing open yet.
    if (!block || block->name() != name || block->group() != KLSharedMemoryGroup())
        block = std::make_unique<TKLCommandBlock>(name);
    return *block;
}

} // namespace

bool MMFReadCommandBlock(QByteArray &block)
{
    std::lock_guard lock(blockMutex());
    return processBlock().MMFReadCommandBlock(block);
}

bool MMFClearCommand(QByteArray &block)
{
    std::lock_guard lock(blockMutex());
    return processBlock().MMFClearCommand(block);
}

bool MMFWriteCommandBlock(const QByteArray &block)
{
    std::lock_guard lock(blockMutex());
    return processBlock().MMFWriteCommandBlock(block);
}

bool MMFTakeCommand(QByteArray &block)
{
    std::lock_guard lock(blockMutex());
    return processBlock().MMFTakeCommand(block);
}

bool MMFWriteBackCommandBlock(const QByteArray &block)
{
    std::lock_guard lock(blockMutex());
    return processBlock().MMFWriteBackCommandBlock(block);
}

bool MMFOpenCommandBlock()
{
    std::lock_guard lock(blockMutex());
    return processBlock().open();
}

void MMFCloseCommandBlock()
{
    std::lock_guard lock(blockMutex());
    processBlock().close();
}

// Acts on the object for the current name and group, so these must still be the ones the block was
// opened with.
bool MMFRemoveCommandBlock()
{
    std::lock_guard lock(blockMutex());
    return processBlock().remove();
}

} // namespace kl
