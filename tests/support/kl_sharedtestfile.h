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
    const int lock =
        ::open(QFile::encodeName(made + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        return QString();
    if (::flock(lock, LOCK_EX) != 0) {
        ::close(lock);
        return QString();
    }
    if (!QFileInfo::exists(made)) {
        // Made under another name and renamed, so that no process ever sees half of it.
        const QString building = made + QStringLiteral(".new");
        QDir(building).removeRecursively();
        QFile::remove(building);
        if (make(building)) {
            if (!sharedDir.rename(QFileInfo(building).fileName(), name)) {
                QDir(building).removeRecursively();
                QFile::remove(building);
            }
        } else {
            QDir(building).removeRecursively();
            QFile::remove(building);
        }
    }
    ::close(lock);   // releases the lock
    return QFileInfo::exists(made) ? made : QString();
}

// A short text that changes whenever the program at `path` is built anew, for
// the name of a shared file that program made.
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
