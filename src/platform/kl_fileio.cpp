/*
 * Writes files through descriptors and replaces a file as a whole. The replacement resolves links,
 * checks the old file, fills a temporary file beside it, sets owner and mode, syncs, closes and
 * only then renames. A failure up to the rename removes the temporary file and returns its reason.
 */
#include "kl_fileio.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kl {

namespace {
QString fileIoErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

bool WriteAllToFd(int fd, const char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        // After a short write the loop goes on behind the accepted bytes: 4 of 10 written leaves 6
        // from data + 4.
        const ssize_t n = ::write(fd, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

bool TakeOverFileAttributes(int fd, const struct stat &model)
{
    struct stat own {};
    if (::fstat(fd, &own) != 0)
        return false;
    if ((own.st_uid != model.st_uid || own.st_gid != model.st_gid) && ::fchown(fd, model.st_uid, model.st_gid) != 0)
        return false;
    // After the owner: a change of owner may clear set-id bits.
    return ::fchmod(fd, model.st_mode & 07777) == 0;
}

QString ReplaceFileKeepingAttributes(const QString &fileName, const QByteArray &bytes, unsigned newFileMode)
{
    const QFileInfo info(fileName);
    QString target = fileName;
    // Renaming onto a link would replace the link itself. canonicalFilePath is empty for a missing
    // target, so a dangling link uses the name it stores.
    if (info.isSymLink())
        target = info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
    const QByteArray path = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(path.constData(), &old) == 0;
    if (exists) {
        if (!S_ISREG(old.st_mode))
            return QStringLiteral("not a regular file");
        // Tested apart from faccessat, which would let root write a read-only file.
        if ((old.st_mode & S_IWUSR) == 0)
            return QStringLiteral("the file is read-only");
        if (::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0)
            return fileIoErrorText(errno);
    }

    const QFileInfo targetInfo(target);
    // The same folder keeps the rename within one file system, where it is atomic.
    QByteArray temp = QFile::encodeName(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName())
                      + ".XXXXXX";
    // mkostemp puts the final name into temp, which rename and unlink use later, and creates the
    // file with mode 0600.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return fileIoErrorText(errno);
    QString failure;
    // The first failure ends the chain; fsync comes last so that bytes and attributes are on disk
    // before the new name points to them.
    if (!WriteAllToFd(fd, bytes.constData(), bytes.size()))
        failure = fileIoErrorText(errno);
    else if (!exists && ::fchmod(fd, newFileMode) != 0)
        failure = fileIoErrorText(errno);
    else if (exists && !TakeOverFileAttributes(fd, old))
        failure = QStringLiteral("the owner %2:%3 and mode %4 of the file cannot be kept (%1)")
                      .arg(fileIoErrorText(errno))   // first, before anything else may change errno
                      .arg(old.st_uid)
                      .arg(old.st_gid)
                      .arg(old.st_mode & 07777, 4, 8, QLatin1Char('0'));
    else if (::fsync(fd) != 0)
        failure = fileIoErrorText(errno);
    if (::close(fd) != 0 && failure.isEmpty())
        failure = fileIoErrorText(errno);
    if (failure.isEmpty() && ::rename(temp.constData(), path.constData()) != 0)
        failure = fileIoErrorText(errno);
    if (!failure.isEmpty()) {
        ::unlink(temp.constData());
        return failure;
    }
    // The new name reaches the disk with the folder.
    const int dir = ::open(QFile::encodeName(targetInfo.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file is already replaced here, so a failed folder sync is not reported.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return QString();
}

} // namespace kl
