/*
 * Turns the service's status into the fixed byte block, back again and into text, and keeps one
 * process-wide writer for it. One field table drives building, decoding and printing, so the three
 * agree on the layout. The free write, close and remove functions share the writer under one
 * mutex; service name and group sit behind a second one, which is taken while the first is held
 * and not the other way round. The writer leaves opening, stamping and copying to its kept block.
 */
#include "statusblock.h"

#include "blockbytes.h"
#include "kl_clock.h"
#include "kl_sysutils.h"
#include "klfuncs_log.h"

#include <mutex>

namespace kl {

using namespace blockbytes;

namespace {

// Guards both the group and the service name. Like them it is a function-local static, built on
// first use, so a call during another file's static initialisation works too.
std::mutex &settingsMutex()
{
    static std::mutex mutex;
    return mutex;
}
QString &groupSetting()
{
    static QString group;
    return group;
}
QString &serviceNameSetting()
{
    static QString name = QString::fromUtf16(KLDefaultServiceName);
    return name;
}

} // namespace

QString KLSharedMemoryName(const QString &base, const QString &serviceName)
{
    // An empty name counts as the default one, so both give the bare base. The name "a/b" with the
    // base "/X" gives "/X.a_b".
    if (serviceName.isEmpty() || serviceName == QStringView(KLDefaultServiceName))
        return base;
    QString suffix = serviceName;
    suffix.replace(u'/', u'_');
    return base + u'.' + suffix;
}

void KLSetSharedMemoryGroup(const QString &group)
{
    std::lock_guard lock(settingsMutex());
    // Blanks around the name are dropped, so a setting of blanks only counts as empty.
    groupSetting() = group.trimmed();
}

QString KLSharedMemoryGroup()
{
    std::lock_guard lock(settingsMutex());
    return groupSetting();
}

void KLSetSharedMemoryServiceName(const QString &serviceName)
{
    std::lock_guard lock(settingsMutex());
    serviceNameSetting() = serviceName;
}

QString KLSharedMemoryServiceName()
{
    std::lock_guard lock(settingsMutex());
    return serviceNameSetting();
}

TKLSharedMemoryOptions KLSharedMemoryWriterOptions(quint32 mode)
{
    TKLSharedMemoryOptions options;
    options.mode = mode;
    // The group is copied here: a later KLSetSharedMemoryGroup does not reach options already
    // handed out, which is why MMFWriteNotifyBlock compares the groups before each write.
    options.group = KLSharedMemoryGroup();
    options.requireOwnUser = true;
    options.log = [](const QString &line) { WriteLog(line); };
    return options;
}

const std::vector<TKLStatusField> &KLStatusBlockFields()
{
    using D = TKLStatusBlockData;
    // The order here is the order of the lines in KLStatusBlockText; the bytes depend on the
    // offsets alone. A field without a row would stay 0 in the block, keep its default when
    // decoded and be left out of the text.
    static const std::vector<TKLStatusField> fields = {
        {"DateTimeAssembled", KLStatusOfsDateTimeAssembled, 0, &D::DateTimeAssembled},
        {"DateTimeWritten", KLStatusOfsDateTimeWritten, 0, &D::DateTimeWritten},
        {"DateTimeLastCommand", KLStatusOfsDateTimeLastCommand, 0, &D::DateTimeLastCommand},
        {"DateTimeLastError", KLStatusOfsDateTimeLastError, 0, &D::DateTimeLastError},
        {"DateTimeLastCardRead", KLStatusOfsDateTimeLastCardRead, 0, &D::DateTimeLastCardRead},
        {"DateTimeLastCardNew", KLStatusOfsDateTimeLastCardNew, 0, &D::DateTimeLastCardNew},
        {"DateTimeStarted", KLStatusOfsDateTimeStarted, 0, &D::DateTimeStarted},
        {"DateTimeCounters", KLStatusOfsDateTimeCounters, 0, &D::DateTimeCounters},
        {"CardnumberLastread", KLStatusOfsCardnumberLastread, KLStatusMaxCardnumber, &D::CardnumberLastread},
        {"CardnumberLastNew", KLStatusOfsCardnumberLastNew, KLStatusMaxCardnumber, &D::CardnumberLastNew},
        {"IP", KLStatusOfsIP, KLStatusMaxIP, &D::IP},
        {"ExternalIP", KLStatusOfsExternalIP, KLStatusMaxIP, &D::ExternalIP},
        {"DefaultPort", KLStatusOfsDefaultPort, 0, &D::DefaultPort},
        {"PollingInterval", KLStatusOfsPollingInterval, 0, &D::PollingInterval},
        {"CommandCount", KLStatusOfsCommandCount, 0, &D::CommandCount},
        {"ErrorCount", KLStatusOfsErrorCount, 0, &D::ErrorCount},
        {"StampcardsReadCount", KLStatusOfsStampcardsReadCount, 0, &D::StampcardsReadCount},
        {"CardreaderCount", KLStatusOfsCardreaderCount, 0, &D::CardreaderCount},
        {"Cardreadertext", KLStatusOfsCardreadertext, KLStatusMaxText, &D::Cardreadertext},
        {"Abort", KLStatusOfsAbort, 0, &D::Abort},
        {"Progressmessage", KLStatusOfsProgressmessage, KLStatusMaxText, &D::Progressmessage},
        {"DateTimeProgressmessage", KLStatusOfsDateTimeProgressmessage, 0, &D::DateTimeProgressmessage},
        {"Progressvalue", KLStatusOfsProgressvalue, 0, &D::Progressvalue},
        {"ProgressMinvalue", KLStatusOfsProgressMinvalue, 0, &D::ProgressMinvalue},
        {"ProgressMaxvalue", KLStatusOfsProgressMaxvalue, 0, &D::ProgressMaxvalue},
        {"ProcessId", KLStatusOfsProcessId, 0, &D::ProcessId},
        {"Options", KLStatusOfsOptions, 0, &D::Options},
        {"ApplicationTitle", KLStatusOfsApplicationTitle, KLStatusMaxText, &D::ApplicationTitle},
        {"FileVersion", KLStatusOfsFileVersion, KLStatusMaxText, &D::FileVersion},
        {"ProgramPath", KLStatusOfsProgramPath, KLStatusMaxText, &D::ProgramPath},
        {"IniFileName", KLStatusOfsIniFileName, KLStatusMaxText, &D::IniFileName},
        {"ConnectionText", KLStatusOfsConnectionText, KLStatusMaxText, &D::ConnectionText},
        {"PatchlevelApplication", KLStatusOfsPatchlevelApplication, 0, &D::PatchlevelApplication},
        {"PatchlevelDatabase", KLStatusOfsPatchlevelDatabase, 0, &D::PatchlevelDatabase},
    };
    return fields;
}

namespace {

// Joins several lambdas into one callable, so std::visit picks the one whose parameter matches the
// member pointer held. A further type in the variant does not compile until each visit handles it.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

QByteArray KLBuildStatusBlock(const TKLStatusBlockData &data)
{
    // Zeroed first because the fields leave gaps: Progressmessage ends at 449 + 1 + 255 = 705 and
    // the next field starts at 712, so bytes 705 to 711 stay 0.
    QByteArray block(KLStatusBlockSize, '\0');
    for (const TKLStatusField &field : KLStatusBlockFields()) {
        std::visit(Overloaded{
                       [&](TDateTime TKLStatusBlockData::*m) { putDateTime(block, field.offset, data.*m); },
                       [&](qint32 TKLStatusBlockData::*m) { putInt32(block, field.offset, data.*m); },
                       [&](QString TKLStatusBlockData::*m) {
                           putShortString(block, field.offset, field.maxLength, data.*m);
                       },
                       [&](bool TKLStatusBlockData::*m) { block[field.offset] = (data.*m) ? 1 : 0; },
                   },
                   field.member);
    }
    return block;
}

bool KLDecodeStatusBlock(const QByteArray &block, TKLStatusBlockData &data)
{
    // This check covers all fixed offsets read below: the last field ends at 2280 + 4 = 2284. A
    // longer block passes and its surplus is ignored.
    if (block.size() < KLStatusBlockSize)
        return false;
    TKLStatusBlockData result;
    for (const TKLStatusField &field : KLStatusBlockFields()) {
        std::visit(Overloaded{
                       [&](TDateTime TKLStatusBlockData::*m) { result.*m = getDateTime(block, field.offset); },
                       [&](qint32 TKLStatusBlockData::*m) { result.*m = getInt32(block, field.offset); },
                       [&](QString TKLStatusBlockData::*m) {
                           result.*m = getShortString(block, field.offset, field.maxLength);
                       },
                       [&](bool TKLStatusBlockData::*m) { result.*m = block.at(field.offset) != 0; },
                   },
                   field.member);
    }
    data = result;
    return true;
}

QStringList KLStatusBlockText(const TKLStatusBlockData &data)
{
    QStringList lines;
    for (const TKLStatusField &field : KLStatusBlockFields()) {
        const QString value = std::visit(
            Overloaded{
                [&](TDateTime TKLStatusBlockData::*m) {
                    const TDateTime v = data.*m;
                    // Day 0 stands for no date; the key is still printed, so the list has one
                    // entry per field whatever the values.
                    return v.days() == 0.0 ? QString() : FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), v);
                },
                [&](qint32 TKLStatusBlockData::*m) { return QString::number(data.*m); },
                [&](QString TKLStatusBlockData::*m) { return data.*m; },
                [&](bool TKLStatusBlockData::*m) { return QString::number((data.*m) ? 1 : 0); },
            },
            field.member);
        lines << QString::fromLatin1(field.key) + QStringLiteral(": ") + value;
    }
    return lines;
}

// --- writer -----------------------------------------------------------------

TKLStatusBlockWriter::TKLStatusBlockWriter(const QString &name)
    : TKLStatusBlockWriter(name, KLSharedMemoryWriterOptions(KLStatusBlockMode))
{
}

TKLStatusBlockWriter::TKLStatusBlockWriter(const QString &name, const TKLSharedMemoryOptions &options)
    : m_block(name, KLStatusBlockSize, options)
{
    // A block another running copy of the service writes is not taken over.
    m_block.setWriterPidOffset(KLStatusOfsProcessId);
}

TKLStatusBlockWriter::~TKLStatusBlockWriter() = default;

bool TKLStatusBlockWriter::MMFWriteNotifyBlock(const QByteArray &block)
{
    // The stamps go into a copy, so the caller's bytes stay unchanged. On the write that creates
    // the object, the caller's own assembly time is kept.
    return m_block.write(block, KLStatusOfsDateTimeAssembled, KLStatusOfsDateTimeWritten);
}

void TKLStatusBlockWriter::MMFCloseNotifyBlock() { m_block.close(); }

// Returns false, without unlinking, when the block is not open or its name no longer leads to the
// object held.
bool TKLStatusBlockWriter::MMFRemoveNotifyBlock() { return m_block.remove(); }

bool KLReadStatusBlock(const QString &name, QByteArray &block, QString *error)
{
    TKLSharedMemoryOptions options;
    options.requireOwnUser = false;
    TKLSharedMemory memory;
    if (memory.openReadOnly(name, KLStatusBlockSize, options) != TKLSharedMemoryResult::Ok) {
        if (error)
            *error = memory.errorText();
        return false;
    }
    // Copies the bytes out, as the mapping must not be used once the local memory object is gone.
    block = QByteArray(reinterpret_cast<const char *>(memory.constData()), KLStatusBlockSize);
    return true;
}

// --- the process-wide writer ------------------------------------------------

namespace {

std::mutex &writerMutex()
{
    static std::mutex mutex;
    return mutex;
}
// Empty until the first MMFWriteNotifyBlock; close and remove do not create a writer. Use it only
// with writerMutex held.
std::unique_ptr<TKLStatusBlockWriter> &processWriter()
{
    static std::unique_ptr<TKLStatusBlockWriter> writer;
    return writer;
}

} // namespace

bool MMFWriteNotifyBlock(const QByteArray &block)
{
    // Held for the whole write, so MMFCloseNotifyBlock or MMFRemoveNotifyBlock on another thread
    // cannot drop the mapping during the copy.
    std::lock_guard lock(writerMutex());
    const QString name = KLSharedMemoryName(QString::fromUtf16(KLStatusBlockBaseName), KLSharedMemoryServiceName());
    auto &writer = processWriter();
    // A changed service name or group needs a new writer, since both are fixed when one is built;
    // otherwise the same writer keeps its object open from write to write.
    if (!writer || writer->name() != name || writer->group() != KLSharedMemoryGroup())
        writer = std::make_unique<TKLStatusBlockWriter>(name);
    return writer->MMFWriteNotifyBlock(block);
}

void MMFCloseNotifyBlock()
{
    std::lock_guard lock(writerMutex());
    if (auto &writer = processWriter())
        writer->MMFCloseNotifyBlock();
}

bool MMFRemoveNotifyBlock()
{
    std::lock_guard lock(writerMutex());
    auto &writer = processWriter();
    // False also when nothing was ever written, as no writer exists then.
    return writer && writer->MMFRemoveNotifyBlock();
}

} // namespace kl
