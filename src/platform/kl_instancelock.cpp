#include "kl_instancelock.h"

#include "kl_fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace kl {

namespace {

QString lockSystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool sameLockFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The process id written at the start of the file; 0 when there is none.
qint64 pidWrittenIn(const QByteArray &path)
{
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool ok = false;
    const qint64 pid = file.read(32).trimmed().toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

bool lockHolderAlive(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// Looks the file up in /proc/locks. False when the table cannot be read;
// otherwise `found` tells whether a flock is held on the file and `pid` who
// holds it (0 when the table names nobody).
bool findInLockTable(const struct stat &file, bool &found, qint64 &pid)
{
    found = false;
    pid = 0;
    FILE *table = std::fopen("/proc/locks", "re");
    if (!table)
        return false;
    char line[512];
    while (std::fgets(line, sizeof line, table)) {
        // "12: FLOCK  ADVISORY  WRITE 4711 00:1a:123456 0 EOF"; a waiter's line has "->" after the number.
        char kind[16] = {}, mode[16] = {}, access[16] = {};
        long long holder = 0;
        unsigned int major = 0, minor = 0;
        unsigned long long inode = 0;
        const char *rest = std::strchr(line, ':');
        if (!rest || std::strstr(line, "->"))
            continue;
        if (std::sscanf(rest + 1, "%15s %15s %15s %lld %x:%x:%llu", kind, mode, access, &holder, &major, &minor,
                        &inode) != 7)
            continue;
        if (std::strcmp(kind, "FLOCK") != 0 || inode != quint64(file.st_ino) || major != ::major(file.st_dev)
            || minor != ::minor(file.st_dev))
            continue;
        found = true;
        pid = holder > 0 ? holder : 0;
        break;
    }
    std::fclose(table);
    return true;
}

// The holder of the lock file at `path`: the process the lock table names,
// else the one whose id the file holds while it lives. The kernel's lock
// table is read in pieces while other processes take and drop locks, so a
// reading can miss a line: when the caller knows the lock is held
// (`knownHeld`), a file missing from the table is named by the id written in
// it; otherwise the table is read a few times before the lock counts as free.
qint64 lockHolder(const QString &path, bool knownHeld)
{
    const QByteArray file = QFile::encodeName(path);
    struct stat st {};
    if (::stat(file.constData(), &st) != 0)
        return 0;
    for (int reading = 0; reading < (knownHeld ? 1 : 3); ++reading) {
        bool found = false;
        qint64 pid = 0;
        if (!findInLockTable(st, found, pid))
            break;   // no table: the written id decides
        if (found && pid > 0)
            return pid;
        if (found)
            break;
        if (!knownHeld && reading == 2)
            return 0;
    }
    const qint64 written = pidWrittenIn(file);
    return lockHolderAlive(written) ? written : 0;
}

} // namespace

TKLInstanceLock::~TKLInstanceLock()
{
    release();
}

TKLInstanceLock::TResult TKLInstanceLock::acquire(const QString &path)
{
    release();
    m_path = path;
    m_holderPid = 0;
    m_error.clear();
    const QByteArray file = QFile::encodeName(path);
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        if (!QDir().mkpath(folder)) {
            m_error = QStringLiteral("Ordner %1 kann nicht angelegt werden").arg(folder);
            return TResult::Failed;
        }
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther);
    }
    // A holder that ends removes its file; a few rounds find the one that is there.
    for (int round = 0; round < 100; ++round) {
        bool writable = true;
        int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno == EACCES) {
            // Another account's file: a lock needs no write access.
            writable = false;
            fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        }
        if (fd < 0) {
            m_error = lockSystemError(errno);
            return TResult::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EINTR)
                continue;
            if (error == EWOULDBLOCK) {
                m_holderPid = lockHolder(path, true);
                return TResult::Held;
            }
            m_error = lockSystemError(error);
            return TResult::Failed;
        }
        struct stat locked {}, named {};
        if (::fstat(fd, &locked) != 0 || ::stat(file.constData(), &named) != 0 || !sameLockFile(locked, named)) {
            ::close(fd);   // removed by its holder meanwhile: take the file that is there now
            continue;
        }
        if (writable) {
            const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
            if (::ftruncate(fd, 0) == 0)
                WriteAllToFd(fd, pid.constData(), pid.size());
        }
        m_fd = fd;
        return TResult::Acquired;
    }
    m_error = QStringLiteral("die Sperrdatei wird immer wieder entfernt");
    return TResult::Failed;
}

void TKLInstanceLock::release()
{
    if (m_fd < 0)
        return;
    // Removed while it is still held, and only when the name is still ours:
    // whoever opened it meanwhile finds it gone and makes a new one.
    const QByteArray file = QFile::encodeName(m_path);
    struct stat locked {}, named {};
    if (::fstat(m_fd, &locked) == 0 && ::stat(file.constData(), &named) == 0 && sameLockFile(locked, named))
        ::unlink(file.constData());
    ::close(m_fd);
    m_fd = -1;
}


qint64 KLInstanceLockHolder(const QString &path)
{
    return lockHolder(path, false);
}

} // namespace kl
