#include "kl_sharedmem.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kl {

namespace {

QByteArray nativeName(const QString &name) { return QFile::encodeName(name); }

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString userName(uid_t uid)
{
    std::vector<char> buffer(4096);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->pw_name);
    return QString::number(uid);
}

QString groupName(gid_t gid)
{
    std::vector<char> buffer(4096);
    group entry{};
    group *found = nullptr;
    if (getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QString::fromLocal8Bit(found->gr_name);
    return QString::number(gid);
}

bool groupId(const QString &name, gid_t &gid)
{
    std::vector<char> buffer(4096);
    group entry{};
    group *found = nullptr;
    const QByteArray native = name.toLocal8Bit();
    if (getgrnam_r(native.constData(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        gid = found->gr_gid;
        return true;
    }
    return false;
}

void logLine(const TKLSharedMemoryOptions &options, const QString &line)
{
    if (options.log)
        options.log(line);
}

// Logs and returns the line that refuses another user's object.
QString refusal(const TKLSharedMemoryOptions &options, const QString &name, uid_t owner)
{
    const QString line = QStringLiteral("Shared memory \"%1\" refused: it belongs to user %2 (uid %3), not to %4 (uid %5)")
                             .arg(name, userName(owner))
                             .arg(owner)
                             .arg(userName(geteuid()))
                             .arg(geteuid());
    logLine(options, line);
    return line;
}

// The object's status even when we may not open it (Linux keeps the objects in /dev/shm).
bool statByName(const QString &name, struct stat &st)
{
    const int fd = shm_open(nativeName(name).constData(), O_RDONLY, 0);
    if (fd >= 0) {
        const bool ok = fstat(fd, &st) == 0;
        ::close(fd);
        return ok;
    }
    return ::stat(QFile::encodeName(QStringLiteral("/dev/shm") + name).constData(), &st) == 0;
}

} // namespace

TKLSharedMemory::~TKLSharedMemory() { close(); }

TKLSharedMemoryResult TKLSharedMemory::fail(TKLSharedMemoryResult result, const QString &text)
{
    close();
    m_error = text;
    return result;
}

bool TKLSharedMemory::checkOwner(const TKLSharedMemoryOptions &options)
{
    struct stat st{};
    if (fstat(m_fd, &st) != 0)
        return false;
    if (!options.requireOwnUser || st.st_uid == geteuid())
        return true;
    m_error = refusal(options, m_name, st.st_uid);
    return false;
}

void TKLSharedMemory::applyModeAndGroup(const TKLSharedMemoryOptions &options)
{
    struct stat st{};
    if (fstat(m_fd, &st) != 0 || st.st_uid != geteuid())
        return;   // only the owner may change them
    gid_t wanted = getegid();
    if (!options.group.isEmpty() && !groupId(options.group, wanted)) {
        logLine(options, QStringLiteral("Shared memory \"%1\": group \"%2\" is unknown, the group stays %3")
                             .arg(m_name, options.group, groupName(getegid())));
        wanted = getegid();
    }
    if (st.st_gid != wanted && fchown(m_fd, static_cast<uid_t>(-1), wanted) != 0) {
        const int error = errno;
        logLine(options, QStringLiteral("Shared memory \"%1\": cannot give it to group \"%2\" (%3), the group stays %4")
                             .arg(m_name, groupName(wanted), systemError(error), groupName(st.st_gid)));
    }
    // The mode is set after the group, so a group-readable block never shows
    // the wrong group for an instant it would not otherwise have had.
    if ((st.st_mode & 07777) != (options.mode & 07777))
        fchmod(m_fd, static_cast<mode_t>(options.mode & 07777));
}

TKLSharedMemoryResult TKLSharedMemory::createOrOpen(const QString &name, qsizetype size,
                                                    const TKLSharedMemoryOptions &options)
{
    close();
    m_error.clear();
    m_name = name;
    if (size <= 0)
        return fail(TKLSharedMemoryResult::Failed, QStringLiteral("Shared memory \"%1\": no size").arg(name));
    const QByteArray native = nativeName(name);
    // Created first exclusively with no access at all, so nobody can open it
    // before its mode and group are right.
    for (int attempt = 0; attempt < 3 && m_fd < 0; ++attempt) {
        m_fd = shm_open(native.constData(), O_RDWR | O_CREAT | O_EXCL, 0600 & options.mode);
        if (m_fd >= 0) {
            m_created = true;
            break;
        }
        if (errno != EEXIST)
            return fail(TKLSharedMemoryResult::Failed,
                        QStringLiteral("Shared memory \"%1\": %2").arg(name, systemError(errno)));
        m_fd = shm_open(native.constData(), O_RDWR, 0);
        if (m_fd < 0 && errno == EACCES) {
            // Not ours to write: say whose it is when it belongs to someone else.
            const int error = errno;
            struct stat st{};
            if (options.requireOwnUser && statByName(name, st) && st.st_uid != geteuid())
                return fail(TKLSharedMemoryResult::ForeignOwner, refusal(options, name, st.st_uid));
            return fail(TKLSharedMemoryResult::Failed,
                        QStringLiteral("Shared memory \"%1\": %2").arg(name, systemError(error)));
        }
        if (m_fd < 0 && errno != ENOENT)   // ENOENT: removed in between, try again
            return fail(TKLSharedMemoryResult::Failed,
                        QStringLiteral("Shared memory \"%1\": %2").arg(name, systemError(errno)));
    }
    if (m_fd < 0)
        return fail(TKLSharedMemoryResult::Failed, QStringLiteral("Shared memory \"%1\": cannot be opened").arg(name));

    if (!m_created && !checkOwner(options)) {
        const QString reason = m_error;
        return fail(reason.isEmpty() ? TKLSharedMemoryResult::Failed : TKLSharedMemoryResult::ForeignOwner,
                    reason.isEmpty() ? QStringLiteral("Shared memory \"%1\": %2").arg(name, systemError(errno))
                                     : reason);
    }
    struct stat st{};
    if (fstat(m_fd, &st) != 0)
        return fail(TKLSharedMemoryResult::Failed, QStringLiteral("Shared memory \"%1\": %2").arg(name, systemError(errno)));
    if (st.st_size < size && ftruncate(m_fd, size) != 0) {
        const int error = errno;
        if (m_created)
            shm_unlink(native.constData());
        return fail(TKLSharedMemoryResult::TooSmall,
                    QStringLiteral("Shared memory \"%1\": cannot be sized to %2 bytes (%3)")
                        .arg(name)
                        .arg(size)
                        .arg(systemError(error)));
    }
    applyModeAndGroup(options);

    void *mapped = mmap(nullptr, static_cast<size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (mapped == MAP_FAILED)
        return fail(TKLSharedMemoryResult::Failed, QStringLiteral("Shared memory \"%1\": %2").arg(name, systemError(errno)));
    m_data = static_cast<uchar *>(mapped);
    m_size = size;
    m_writable = true;
    return TKLSharedMemoryResult::Ok;
}

TKLSharedMemoryResult TKLSharedMemory::openReadOnly(const QString &name, qsizetype size,
                                                    const TKLSharedMemoryOptions &options)
{
    return openWithoutCreating(name, size, options, false);
}

TKLSharedMemoryResult TKLSharedMemory::openExisting(const QString &name, qsizetype size,
                                                    const TKLSharedMemoryOptions &options)
{
    return openWithoutCreating(name, size, options, true);
}

TKLSharedMemoryResult TKLSharedMemory::openWithoutCreating(const QString &name, qsizetype size,
                                                           const TKLSharedMemoryOptions &options, bool writable)
{
    close();
    m_error.clear();
    m_name = name;
    if (size <= 0)
        return fail(TKLSharedMemoryResult::Failed, QStringLiteral("Shared memory \"%1\": no size").arg(name));
    const QByteArray native = nativeName(name);
    m_fd = shm_open(native.constData(), writable ? O_RDWR : O_RDONLY, 0);
    if (m_fd < 0) {
        const int error = errno;
        struct stat st{};
        if (error == EACCES && options.requireOwnUser && statByName(name, st) && st.st_uid != geteuid())
            return fail(TKLSharedMemoryResult::ForeignOwner, refusal(options, name, st.st_uid));
        return fail(error == ENOENT ? TKLSharedMemoryResult::NotFound : TKLSharedMemoryResult::Failed,
                    QStringLiteral("Shared memory \"%1\": %2").arg(name, systemError(error)));
    }
    if (!checkOwner(options)) {
        const QString reason = m_error;
        return fail(reason.isEmpty() ? TKLSharedMemoryResult::Failed : TKLSharedMemoryResult::ForeignOwner,
                    reason.isEmpty() ? QStringLiteral("Shared memory \"%1\": %2").arg(name, systemError(errno))
                                     : reason);
    }
    struct stat st{};
    if (fstat(m_fd, &st) != 0)
        return fail(TKLSharedMemoryResult::Failed, QStringLiteral("Shared memory \"%1\": %2").arg(name, systemError(errno)));
    // Reading a mapping beyond the object's end would fault; a block still
    // being set up by its creator is simply not there yet.
    if (st.st_size < size)
        return fail(TKLSharedMemoryResult::TooSmall,
                    QStringLiteral("Shared memory \"%1\": %2 bytes, %3 expected")
                        .arg(name)
                        .arg(static_cast<qint64>(st.st_size))
                        .arg(size));
    void *mapped = mmap(nullptr, static_cast<size_t>(size), writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED,
                        m_fd, 0);
    if (mapped == MAP_FAILED)
        return fail(TKLSharedMemoryResult::Failed, QStringLiteral("Shared memory \"%1\": %2").arg(name, systemError(errno)));
    m_data = static_cast<uchar *>(mapped);
    m_size = size;
    m_writable = writable;
    return TKLSharedMemoryResult::Ok;
}

void TKLSharedMemory::close()
{
    if (m_data)
        munmap(m_data, static_cast<size_t>(m_size));
    if (m_fd >= 0)
        ::close(m_fd);
    m_data = nullptr;
    m_fd = -1;
    m_size = 0;
    m_writable = false;
    m_created = false;
}

bool TKLSharedMemory::stillNamed() const
{
    if (m_fd < 0)
        return false;
    struct stat mine{};
    struct stat named{};
    if (fstat(m_fd, &mine) != 0 || !statByName(m_name, named))
        return false;
    return mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

bool TKLSharedMemory::unlink(const QString &name) { return shm_unlink(nativeName(name).constData()) == 0; }

bool TKLSharedMemory::exists(const QString &name)
{
    quint32 uid = 0, gid = 0, mode = 0;
    return ownerAndMode(name, uid, gid, mode);
}

bool TKLSharedMemory::ownerAndMode(const QString &name, quint32 &uid, quint32 &gid, quint32 &mode)
{
    struct stat st{};
    if (!statByName(name, st))
        return false;
    uid = st.st_uid;
    gid = st.st_gid;
    mode = st.st_mode & 07777;
    return true;
}

QString TKLSharedMemory::processGroupName() { return groupName(getegid()); }

QString TKLSharedMemory::userNameOf(quint32 uid) { return userName(static_cast<uid_t>(uid)); }

QString TKLSharedMemory::groupNameOf(quint32 gid) { return groupName(static_cast<gid_t>(gid)); }

} // namespace kl
