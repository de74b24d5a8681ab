#include "keptblock.h"

#include "blockbytes.h"
#include "kl_clock.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace kl {

namespace {

// The program name the kernel keeps for a process ("comm"); empty when it cannot be read.
QByteArray programNameOf(const QByteArray &process)
{
    QFile file(QString::fromLatin1(QByteArrayLiteral("/proc/") + process + QByteArrayLiteral("/comm")));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// Whether `pid` is another process running this program: a second copy
// whose block this one must leave alone. A process id given again to
// another program since its writer ended does not count.
bool anotherRunningCopy(qint32 pid)
{
    if (pid <= 0 || pid == qint32(::getpid()))
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    const QByteArray theirs = programNameOf(QByteArray::number(pid));
    // Not to be seen (another account's process under hidepid): taken for a copy.
    return theirs.isEmpty() || theirs == programNameOf(QByteArrayLiteral("self"));
}

} // namespace

TKLKeptBlock::TKLKeptBlock(const QString &name, int size, const TKLSharedMemoryOptions &options)
    : m_name(name), m_size(size), m_options(options)
{
    // The blocks are written every second: a refusal is worth one line, not one a second.
    m_options.log = [this, log = options.log](const QString &line) {
        if (line == m_lastProblem)
            return;
        m_lastProblem = line;
        if (log)
            log(line);
    };
}

bool TKLKeptBlock::open(bool *created)
{
    if (created)
        *created = false;
    if (m_memory.isOpen() && !m_memory.stillNamed())
        m_memory.close();
    if (!m_memory.isOpen()) {
        if (m_memory.createOrOpen(m_name, m_size, m_options) != TKLSharedMemoryResult::Ok) {
            m_error = m_memory.errorText();
            return false;
        }
        if (!m_memory.created() && m_writerPidOffset >= 0 && m_writerPidOffset + 4 <= m_size) {
            const QByteArray pidBytes(reinterpret_cast<const char *>(m_memory.data()) + m_writerPidOffset, 4);
            const qint32 writer = blockbytes::getInt32(pidBytes, 0);
            if (anotherRunningCopy(writer)) {
                m_memory.close();
                m_error = QStringLiteral("Shared memory \"%1\" refused: it is written by the running process %2")
                              .arg(m_name)
                              .arg(writer);
                if (m_options.log)
                    m_options.log(m_error);
                return false;
            }
        }
        if (created)
            *created = m_memory.created();
        m_lastProblem.clear();
    }
    return true;
}

bool TKLKeptBlock::write(const QByteArray &block, int ofsAssembled, int ofsWritten)
{
    if (block.size() != m_size)
        return false;
    bool created = false;
    if (!open(&created))
        return false;
    QByteArray copy = block;
    const TDateTime now = Now();
    if (!created)
        blockbytes::putDateTime(copy, ofsAssembled, now);
    blockbytes::putDateTime(copy, ofsWritten, now);
    std::memcpy(m_memory.data(), copy.constData(), size_t(m_size));
    m_error.clear();
    return true;
}

bool TKLKeptBlock::remove()
{
    const bool ours = m_memory.isOpen() && m_memory.stillNamed();
    if (ours)
        TKLSharedMemory::unlink(m_name);
    m_memory.close();
    return ours;
}

} // namespace kl
