#pragma once
// One running copy of a program per name: an exclusive flock on a lock file,
// held for the life of the process. The kernel drops the lock when the
// process ends in any way (a crash and SIGKILL included), so a lock file left
// behind never keeps the next copy from starting. The holder writes its
// process id into the file for people who look; who holds the lock is read
// from the kernel's lock table, not from that text.

#include <QString>
#include <QtGlobal>

namespace kl {

class TKLInstanceLock {
public:
    enum class TResult {
        Acquired,   // this object holds the lock now
        Held,       // another process holds it (holderPid() names it when known)
        Failed,     // the lock file could not be made or locked (errorText())
    };

    TKLInstanceLock() = default;
    // Releases the lock (see release()).
    ~TKLInstanceLock();
    TKLInstanceLock(const TKLInstanceLock &) = delete;
    TKLInstanceLock &operator=(const TKLInstanceLock &) = delete;

    // Takes the lock of `path` without waiting, creating the file (mode 0644)
    // and its folder (0755) when missing. A file that another holder removes
    // meanwhile is made again, so two callers never both hold "the" lock.
    TResult acquire(const QString &path);
    // Removes the lock file while still holding it and closes it. Nothing
    // when not held.
    void release();

    bool held() const { return m_fd >= 0; }
    QString path() const { return m_path; }
    // After Held: the process that holds the lock; 0 when it cannot be told.
    qint64 holderPid() const { return m_holderPid; }
    // After Failed: why.
    QString errorText() const { return m_error; }

private:
    QString m_path;
    int m_fd = -1;
    qint64 m_holderPid = 0;
    QString m_error;
};

// The process that holds a flock on the file at `path`; 0 when the file does
// not exist or nobody holds it. Read from the kernel's lock table
// (/proc/locks); where the table names no process (another pid namespace) or
// cannot be read, the process id written in the file stands in, as long as
// that process lives.
qint64 KLInstanceLockHolder(const QString &path);

} // namespace kl
