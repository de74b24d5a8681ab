#pragma once
// Named shared memory between local processes (POSIX shm objects): the service
// publishes its state and takes commands through such blocks. The blocks are
// not open to every account: the writer gives them a mode and a group, and a
// process refuses to trust a block that another user owns (someone could plant
// one under the expected name before the service starts).

#include <QString>
#include <QtGlobal>

#include <functional>

namespace kl {

enum class TKLSharedMemoryResult {
    Ok,
    NotFound,       // no object of that name
    ForeignOwner,   // the object belongs to another user and the caller asked for its own
    TooSmall,       // the object is smaller than asked for and could not be grown
    Failed,         // any other system error (see errorText())
};

using TKLSharedMemoryLog = std::function<void(const QString &line)>;

struct TKLSharedMemoryOptions {
    // Permissions of the object; set explicitly, so the umask cannot narrow them.
    quint32 mode = 0600;
    // Group of the object by name; empty: the process's own group. An unknown
    // group (or one the process may not give away to) is logged and the
    // process's own group stays.
    QString group;
    // Refuse an object owned by another user (with a log line naming it).
    bool requireOwnUser = true;
    // Receiver of the log lines (refusals, group problems); none: silent.
    TKLSharedMemoryLog log;
};

// One open object and its mapping. Not copyable; closes on destruction.
class TKLSharedMemory {
public:
    TKLSharedMemory() = default;
    ~TKLSharedMemory();
    TKLSharedMemory(const TKLSharedMemory &) = delete;
    TKLSharedMemory &operator=(const TKLSharedMemory &) = delete;

    // Opens the object read-write, creating it when it does not exist, and maps
    // `size` bytes. A new object gets the options' mode and group and is zero
    // filled; an existing one of our own gets them again and is grown when
    // smaller. created() tells which happened.
    TKLSharedMemoryResult createOrOpen(const QString &name, qsizetype size,
                                       const TKLSharedMemoryOptions &options);
    // Opens an existing object read-only and maps `size` bytes; the object must
    // be at least that large. Only options.requireOwnUser and options.log are used.
    TKLSharedMemoryResult openReadOnly(const QString &name, qsizetype size,
                                       const TKLSharedMemoryOptions &options);
    // Opens an existing object read-write and maps `size` bytes, for a process
    // that writes into another's block: nothing is created, and the owner,
    // group, mode and size stay as they are (the object must be at least that
    // large). Only options.requireOwnUser and options.log are used.
    TKLSharedMemoryResult openExisting(const QString &name, qsizetype size, const TKLSharedMemoryOptions &options);
    // Unmaps and closes; the object itself stays until unlinked.
    void close();

    bool isOpen() const { return m_data != nullptr; }
    bool isWritable() const { return m_writable; }
    bool created() const { return m_created; }
    QString name() const { return m_name; }
    qsizetype size() const { return m_size; }
    uchar *data() { return m_writable ? m_data : nullptr; }
    const uchar *constData() const { return m_data; }
    // False when the name was removed (or now names another object) since it
    // was opened; a writer then opens it again, so readers find its writes.
    bool stillNamed() const;
    // The reason of the last failure, for messages.
    QString errorText() const { return m_error; }

    // Removes the name; processes that have it open keep their mapping.
    static bool unlink(const QString &name);
    static bool exists(const QString &name);
    // The owner's user id and the permission bits of the named object; false when it does not exist.
    static bool ownerAndMode(const QString &name, quint32 &uid, quint32 &gid, quint32 &mode);
    // The system's name of the process's own group.
    static QString processGroupName();
    // The name of a user or group id; the number when it has none.
    static QString userNameOf(quint32 uid);
    static QString groupNameOf(quint32 gid);

private:
    TKLSharedMemoryResult fail(TKLSharedMemoryResult result, const QString &text);
    TKLSharedMemoryResult openWithoutCreating(const QString &name, qsizetype size,
                                              const TKLSharedMemoryOptions &options, bool writable);
    bool checkOwner(const TKLSharedMemoryOptions &options);
    void applyModeAndGroup(const TKLSharedMemoryOptions &options);

    QString m_name;
    int m_fd = -1;
    uchar *m_data = nullptr;
    qsizetype m_size = 0;
    bool m_writable = false;
    bool m_created = false;
    QString m_error;
};

} // namespace kl
