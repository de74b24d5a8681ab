#pragma once
// Files that cost to make and are the same for every test process of one
// server start (a certificate authority, a database made by a tool): made once
// in the servers' template folder (KL_TEST_TEMPLATE_DIR, see
// scripts/db-servers.sh) and found there by the processes after the first.

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kl::test {

// An exclusive lock between the test processes on the file `path` (made when
// missing), held while the object lives.
class TestFileLock {
public:
    explicit TestFileLock(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~TestFileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);   // releases the lock
    }
    TestFileLock(const TestFileLock &) = delete;
    TestFileLock &operator=(const TestFileLock &) = delete;
    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};

// The path of the shared file or folder `name` in the template folder: the
// first caller makes it under a lock between the processes with `make`, which
// gets the path to write to and says whether it made it; the callers after it
// wait for that and find it made. An empty text when there is no template
// folder (a test program run without the servers) or `make` failed: the caller
// then makes its own. Nobody may change what the path holds.
inline QString SharedTestFile(const QString &name, const std::function<bool(const QString &path)> &make)
{
    const QString shared = qEnvironmentVariable("KL_TEST_TEMPLATE_DIR");
    if (shared.isEmpty() || !QFileInfo(shared).isDir())
        return QString();
    QDir sharedDir(shared);
    const QString made = sharedDir.filePath(name);
    const TestFileLock lock(made + QStringLiteral(".lock"));
    if (!lock.held())
        return QString();
    if (!QFileInfo::exists(made)) {
        // Made under another name and renamed, so that no process ever sees half of it.
        const QString building = made + QStringLiteral(".new");
        QDir(building).removeRecursively();
        QFile::remove(building);
        if (!make(building) || !sharedDir.rename(QFileInfo(building).fileName(), name)) {
            QDir(building).removeRecursively();
            QFile::remove(building);
        }
    }
    return QFileInfo::exists(made) ? made : QString();
}

// A short text that changes whenever the file at `path` (a program, a stamp of
// the build) is made anew, for the name of a shared file or template that
// depends on it.
inline QString SharedTestFileBuildKey(const QString &path)
{
    const QFileInfo program(path);
    const QString identity = QStringList{program.absoluteFilePath(),
                                         QString::number(program.lastModified().toMSecsSinceEpoch()),
                                         QString::number(program.size())}
                                 .join(u'\n');
    return QString::fromLatin1(QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

} // namespace kl::test
