#pragma once
// The service's status block: 2288 bytes in shared memory, rewritten every
// second, read by local monitoring tools. The byte layout is fixed (monitors
// written for the Windows service read it unchanged): little-endian, date-times
// as day-based doubles, texts as one length byte followed by Windows-1252
// characters in a field of 1 + maximum bytes; every other byte is 0.

#include "kl_datetime.h"
#include "keptblock.h"
#include "kl_sharedmem.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <variant>
#include <vector>

namespace kl {

// Default service name; any other name gets its own pair of blocks.
inline constexpr char16_t KLDefaultServiceName[] = u"KLCardreaderService";
inline constexpr char16_t KLStatusBlockBaseName[] = u"/KLMMFNotifyCardreader";
inline constexpr char16_t KLCommandBlockBaseName[] = u"/KLMMFCommandCardreader";

// Modes of the blocks: the status block readable by the monitor group, the
// command block also writable by it.
inline constexpr quint32 KLStatusBlockMode = 0640;
inline constexpr quint32 KLCommandBlockMode = 0660;

// "/KLMMFNotifyCardreader" for the default service, "/KLMMFNotifyCardreader.Lobby"
// for the service "Lobby" (a '/' in the name becomes '_', the object name may
// hold no other slash).
QString KLSharedMemoryName(const QString &base, const QString &serviceName);

// The group the blocks are given (monitoring accounts are its members); empty:
// the service's own group. Process-wide; set from the settings at start.
void KLSetSharedMemoryGroup(const QString &group);
QString KLSharedMemoryGroup();

// The service name the process-wide blocks (the free MMF... functions) use.
void KLSetSharedMemoryServiceName(const QString &serviceName);
QString KLSharedMemoryServiceName();

// Options for a block this process writes: mode, the monitor group, refusing
// another user's object, refusals and group problems to the common log.
TKLSharedMemoryOptions KLSharedMemoryWriterOptions(quint32 mode);

inline constexpr int KLStatusBlockSize = 2288;
// Patch level of the application as the block reports it: the schema level
// of this system (KLCurrentPatchlevel, which the service holds it to).
inline constexpr int KLStatusPatchlevelApplication = 98;
// Bit of the options field that is set while logging is on.
inline constexpr int KLStatusOptionLogging = 4;

// Offsets of the fields.
inline constexpr int KLStatusOfsDateTimeAssembled = 0;
inline constexpr int KLStatusOfsDateTimeWritten = 8;
inline constexpr int KLStatusOfsDateTimeLastCommand = 16;
inline constexpr int KLStatusOfsDateTimeLastError = 24;
inline constexpr int KLStatusOfsDateTimeLastCardRead = 32;
inline constexpr int KLStatusOfsDateTimeLastCardNew = 40;
inline constexpr int KLStatusOfsDateTimeStarted = 48;
inline constexpr int KLStatusOfsDateTimeCounters = 56;
inline constexpr int KLStatusOfsCardnumberLastread = 64;
inline constexpr int KLStatusOfsCardnumberLastNew = 95;
inline constexpr int KLStatusOfsIP = 126;
inline constexpr int KLStatusOfsExternalIP = 147;
inline constexpr int KLStatusOfsDefaultPort = 168;
inline constexpr int KLStatusOfsPollingInterval = 172;
inline constexpr int KLStatusOfsCommandCount = 176;
inline constexpr int KLStatusOfsErrorCount = 180;
inline constexpr int KLStatusOfsStampcardsReadCount = 184;
inline constexpr int KLStatusOfsCardreaderCount = 188;
inline constexpr int KLStatusOfsCardreadertext = 192;
inline constexpr int KLStatusOfsAbort = 448;
inline constexpr int KLStatusOfsProgressmessage = 449;
inline constexpr int KLStatusOfsDateTimeProgressmessage = 712;
inline constexpr int KLStatusOfsProgressvalue = 720;
inline constexpr int KLStatusOfsProgressMinvalue = 724;
inline constexpr int KLStatusOfsProgressMaxvalue = 728;
inline constexpr int KLStatusOfsProcessId = 732;
inline constexpr int KLStatusOfsOptions = 736;
inline constexpr int KLStatusOfsApplicationTitle = 740;
inline constexpr int KLStatusOfsFileVersion = 996;
inline constexpr int KLStatusOfsProgramPath = 1252;
inline constexpr int KLStatusOfsIniFileName = 1764;
inline constexpr int KLStatusOfsConnectionText = 2020;
inline constexpr int KLStatusOfsPatchlevelApplication = 2276;
inline constexpr int KLStatusOfsPatchlevelDatabase = 2280;

// Maximum lengths of the texts.
inline constexpr int KLStatusMaxCardnumber = 30;
inline constexpr int KLStatusMaxIP = 20;
inline constexpr int KLStatusMaxText = 255;

// One field per row of the block's layout.
struct TKLStatusBlockData {
    TDateTime DateTimeAssembled;        // when the block was put together
    TDateTime DateTimeWritten;          // when it was copied into shared memory
    TDateTime DateTimeLastCommand;
    TDateTime DateTimeLastError;
    TDateTime DateTimeLastCardRead;
    TDateTime DateTimeLastCardNew;
    TDateTime DateTimeStarted;          // 0 while the manager is switched off
    TDateTime DateTimeCounters;         // when the counters were taken
    QString CardnumberLastread;         // up to 30
    QString CardnumberLastNew;          // up to 30
    QString IP;                         // up to 20
    QString ExternalIP;                 // up to 20
    qint32 DefaultPort = 0;
    qint32 PollingInterval = 0;
    qint32 CommandCount = 0;
    qint32 ErrorCount = 0;
    qint32 StampcardsReadCount = 0;
    qint32 CardreaderCount = 0;         // configured terminals
    QString Cardreadertext;             // terminal summary, up to 255
    bool Abort = false;
    QString Progressmessage;            // up to 255
    TDateTime DateTimeProgressmessage;
    qint32 Progressvalue = 0;
    qint32 ProgressMinvalue = 0;
    qint32 ProgressMaxvalue = 0;
    qint32 ProcessId = 0;
    qint32 Options = 0;                 // KLStatusOptionLogging while logging is on
    QString ApplicationTitle;           // up to 255
    QString FileVersion;                // "%d.%d.%d.%d", up to 255
    QString ProgramPath;                // up to 255
    QString IniFileName;                // up to 255
    QString ConnectionText;             // shown form (password hidden), up to 255
    qint32 PatchlevelApplication = KLStatusPatchlevelApplication;
    qint32 PatchlevelDatabase = 0;

    bool operator==(const TKLStatusBlockData &) const = default;
};

// The layout as data: name, offset, maximum length (texts) and the field.
struct TKLStatusField {
    const char *key;
    int offset;
    int maxLength;   // texts only; 0 otherwise
    std::variant<TDateTime TKLStatusBlockData::*, qint32 TKLStatusBlockData::*,
                 QString TKLStatusBlockData::*, bool TKLStatusBlockData::*>
        member;
};
const std::vector<TKLStatusField> &KLStatusBlockFields();

// The 2288 bytes of the block.
QByteArray KLBuildStatusBlock(const TKLStatusBlockData &data);
// The fields of a block; false (and `data` untouched) when it is shorter than 2288 bytes.
bool KLDecodeStatusBlock(const QByteArray &block, TKLStatusBlockData &data);
// The block as "key: value" lines, dates as "dd.mm.yyyy hh:nn:ss" (empty when 0).
QStringList KLStatusBlockText(const TKLStatusBlockData &data);

// Writes blocks into the named status block. The first write opens the
// object, or creates it, and keeps it until close(). A block whose process
// id names another running copy of the service is that copy's: the write
// fails and leaves it as it is.
class TKLStatusBlockWriter {
public:
    explicit TKLStatusBlockWriter(const QString &name);
    TKLStatusBlockWriter(const QString &name, const TKLSharedMemoryOptions &options);
    ~TKLStatusBlockWriter();

    QString name() const { return m_block.name(); }
    QString group() const { return m_block.group(); }
    bool isOpen() const { return m_block.isOpen(); }

    // Copies the block into shared memory; offset 8 := now, and offset 0 :=
    // now on every write that did not create the object. False when the object
    // cannot be opened or the block is not 2288 bytes; the previous contents stay.
    bool MMFWriteNotifyBlock(const QByteArray &block);
    // Forgets the kept object; the next write opens it again.
    void MMFCloseNotifyBlock();
    // Removes the block this writer keeps (see TKLKeptBlock::remove).
    bool MMFRemoveNotifyBlock();

private:
    TKLKeptBlock m_block;
};

// Reads the named status block (another process's, so its owner is not
// checked). False when it does not exist or is too small.
bool KLReadStatusBlock(const QString &name, QByteArray &block, QString *error = nullptr);

// The process-wide writer for the service named by KLSetSharedMemoryServiceName.
bool MMFWriteNotifyBlock(const QByteArray &block);
void MMFCloseNotifyBlock();
// Removes the status block the process-wide writer keeps: once the service
// has stopped, monitors find no block (one that has it open still reads the
// last state written).
bool MMFRemoveNotifyBlock();

} // namespace kl
