#include "keptblock.h"

#include "blockbytes.h"
#include "kl_clock.h"

#include <cstring>

namespace kl {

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
