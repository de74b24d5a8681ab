#pragma once
// A folder that even root cannot write to (CI runs as root, for whom
// permissions do not count): an empty folder mounted read-only onto itself
// for the lifetime of the object.

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>

namespace kl::test {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString &path) : m_path(path)
    {
        QDir().mkpath(path);
        const QByteArray p = QFile::encodeName(path);
        m_mounted = ::mount(p.constData(), p.constData(), nullptr, MS_BIND, nullptr) == 0;
        if (m_mounted
            && ::mount(nullptr, p.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::umount(p.constData());
            m_mounted = false;
        }
    }
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            ::umount(QFile::encodeName(m_path).constData());
    }
    // False where mounting is not allowed (the test then has nothing to show).
    bool mounted() const { return m_mounted; }

private:
    QString m_path;
    bool m_mounted = false;
};

} // namespace kl::test
