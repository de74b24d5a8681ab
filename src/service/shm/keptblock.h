#pragma once
// A shared-memory block the service keeps open while it runs and writes as a
// whole: the first write opens (or creates) the object; each write stamps the
// time of writing and, when it did not create the object, the time of
// assembly. Problems with the object reach the log once, not on every try.

#include "kl_sharedmem.h"

#include <QByteArray>
#include <QString>

namespace kl {

class TKLKeptBlock {
public:
    TKLKeptBlock(const QString &name, int size, const TKLSharedMemoryOptions &options);
    // The log filter refers to this object: it stays where it was made.
    TKLKeptBlock(const TKLKeptBlock &) = delete;
    TKLKeptBlock &operator=(const TKLKeptBlock &) = delete;

    QString name() const { return m_name; }
    QString group() const { return m_options.group; }
    bool isOpen() const { return m_memory.isOpen(); }
    const TKLSharedMemoryOptions &options() const { return m_options; }
    QString errorText() const { return m_error; }
    void setErrorText(const QString &text) { m_error = text; }

    // Copies the block into shared memory: the date-time at ofsWritten := now,
    // the one at ofsAssembled := now on a write that did not create the
    // object. False when the object cannot be opened or the block has the
    // wrong size; the previous contents stay.
    bool write(const QByteArray &block, int ofsAssembled, int ofsWritten);
    // Opens (or creates) the object and keeps it, as the first write does;
    // `created` tells whether this call made it. False when it cannot be
    // opened, or when it names its writer (see setWriterPidOffset) and that
    // writer is another running copy of this program: its block is not taken over.
    bool open(bool *created = nullptr);
    // The offset of the writer's process id in the block (-1: the block names none).
    void setWriterPidOffset(int offset) { m_writerPidOffset = offset; }
    // The kept mapping (m_size bytes); none while not open.
    uchar *data() { return m_memory.data(); }
    void close() { m_memory.close(); }
    // Removes the name of the object this process keeps open (never one it
    // does not hold, which may be another's) and closes it; false when it
    // held none.
    bool remove();

private:
    QString m_name;
    int m_size;
    TKLSharedMemoryOptions m_options;
    TKLSharedMemory m_memory;
    QString m_error;
    QString m_lastProblem;
    int m_writerPidOffset = -1;
};

} // namespace kl
