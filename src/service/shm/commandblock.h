#pragma once
// The service's command block: 568 bytes in shared memory through which a local
// monitoring tool hands the service one command at a time. The service takes
// the command byte every second (reading and clearing it in one step),
// executes it and writes back only its own fields; the fields it does not use
// stay as the tool left them.

#include "kl_datetime.h"
#include "klincludes.h"
#include "keptblock.h"
#include "kl_sharedmem.h"
#include "statusblock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace kl {

// The commands (TKLWSCommand, klincludes.h): the code is the member's position.
// Codes above klcrNetworkscan do nothing.

// "klcrSetClock" for 15; empty for codes without a member.
QString KLWSCommandName(int code);
// The code of a member name (any case); -1 when there is none.
int KLWSCommandFromName(const QString &name);

inline constexpr int KLCommandBlockSize = 568;

// Offsets of the fields.
inline constexpr int KLCommandOfsDateTimeWritten = 0;     // write-backs that did not create the block
inline constexpr int KLCommandOfsDateTimeWriteBack = 8;   // every write-back of the service
inline constexpr int KLCommandOfsDateTimeExecuted = 16;   // last non-zero command executed
inline constexpr int KLCommandOfsCarried = 24;            // 16 bytes carried through
inline constexpr int KLCommandCarriedSize = 16;
inline constexpr int KLCommandOfsCommand = 40;            // low seven bits: the code; 0 = none
inline constexpr int KLCommandOfsCommandCount = 44;       // commands executed from this block
inline constexpr int KLCommandOfsValue1 = 48;             // carried through
inline constexpr int KLCommandOfsValue2 = 52;             // carried through
inline constexpr int KLCommandOfsText1 = 56;              // carried through, up to 255
inline constexpr int KLCommandOfsText2 = 312;             // carried through, up to 255
inline constexpr int KLCommandMaxText = 255;

struct TKLCommandBlockData {
    TDateTime DateTimeWritten;
    TDateTime DateTimeWriteBack;
    TDateTime DateTimeExecuted;
    QByteArray Carried = QByteArray(KLCommandCarriedSize, '\0');
    quint8 Command = 0;
    qint32 CommandCount = 0;
    qint32 Value1 = 0;
    qint32 Value2 = 0;
    QString Text1;
    QString Text2;

    bool operator==(const TKLCommandBlockData &) const = default;
};

// The 568 bytes of the block (texts cut at 255 characters).
QByteArray KLBuildCommandBlock(const TKLCommandBlockData &data);
// The fields of a block; false (and `data` untouched) when it is shorter than 568 bytes.
bool KLDecodeCommandBlock(const QByteArray &block, TKLCommandBlockData &data);
// "key: value" lines; dates as "dd.mm.yyyy hh:nn:ss" (empty when 0).
QStringList KLCommandBlockText(const TKLCommandBlockData &data);

// One named command block. The service's instance refuses a block owned by
// another user; the monitoring tool's does not (it writes into the service's).
class TKLCommandBlock {
public:
    // The service's block: mode 0660, the monitor group, own user only, refusals logged.
    explicit TKLCommandBlock(const QString &name);
    TKLCommandBlock(const QString &name, const TKLSharedMemoryOptions &options);
    ~TKLCommandBlock();

    QString name() const { return m_block.name(); }
    QString group() const { return m_block.group(); }
    bool isOpen() const { return m_block.isOpen(); }

    // A 568-byte block with the fields copied from shared memory: bytes 0..39,
    // the command byte, the integers at 44, 48 and 52 and the two texts
    // (length byte and characters); everything else 0. When the block cannot
    // be opened the zero block stands in. True when it was read from shared memory.
    bool MMFReadCommandBlock(QByteArray &block);
    // Command byte := 0 and MMFWriteCommandBlock; the result of the write.
    bool MMFClearCommand(QByteArray &block);
    // Copies the 568 bytes into shared memory: the first write opens (or
    // creates) it and keeps it; offset 8 := now, and offset 0 := now on every
    // write that did not create it. False when it cannot be opened or the block
    // is not 568 bytes.
    bool MMFWriteCommandBlock(const QByteArray &block);
    // The service's read: the fields as MMFReadCommandBlock copies them, but
    // the command byte is taken from shared memory and cleared there in one
    // atomic step, so a command the tool posts from then on waits in the block
    // for the next take instead of being overwritten. Opens (or creates) the
    // block and keeps it, as a write does: a new block holds no command. False
    // (and the zero block) when the block cannot be opened.
    bool MMFTakeCommand(QByteArray &block);
    // The service's write-back: only the service's own fields go into shared
    // memory: the times at 0, 8 and 16 (0 and 8 stamped as MMFWriteCommandBlock
    // does), bytes 41 to 43 as 0 and the count at 44. The command byte and the
    // tool's fields stay as they are there. False when the block cannot be
    // opened or is not 568 bytes.
    bool MMFWriteBackCommandBlock(const QByteArray &block);
    // Puts a command byte into the service's block; the service's times and
    // counters stay. Only the service creates its block and gives it its
    // group: a block that is missing is not made here (false), and the owner,
    // group and mode of the one there are never changed.
    bool PostCommand(quint8 command);
    // Opens (or creates) the block and keeps it, as the first take or write
    // does; a block made here holds no command. False when it cannot be opened.
    bool open();
    // Forgets the kept block.
    void close();
    // Removes the block this process keeps (see TKLKeptBlock::remove).
    bool remove();

    QString errorText() const { return m_block.errorText(); }

private:
    TKLKeptBlock m_block;
    // The take created the block and no write-back has followed yet: that
    // write-back counts as the one that created it (offset 0 is not stamped).
    bool m_createdByTake = false;
};

// The process-wide command block of the service named by KLSetSharedMemoryServiceName.
bool MMFReadCommandBlock(QByteArray &block);
bool MMFClearCommand(QByteArray &block);
bool MMFWriteCommandBlock(const QByteArray &block);
bool MMFTakeCommand(QByteArray &block);
bool MMFWriteBackCommandBlock(const QByteArray &block);
// Makes the block (the service, when it starts) so commands can be posted at once.
bool MMFOpenCommandBlock();
void MMFCloseCommandBlock();
// Removes the command block the process keeps (the service, when it stops).
bool MMFRemoveCommandBlock();

} // namespace kl
