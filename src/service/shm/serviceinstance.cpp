/*
 * Works out where the lock file of a named service lies and which process holds it. The path
 * depends on the caller's environment and user, so a lookup that finds nobody in its own folder
 * also tries the installed unit's folder.
 */
#include "serviceinstance.h"

#include "kl_instancelock.h"

#include <QDir>

#include <unistd.h>

namespace kl {

QString KLServiceRuntimeFolderFor(const QString &runtimeDirectory, const QString &xdgRuntimeDir, bool root,
                                  const QString &tempFolder, uint uid)
{
    // systemd may name several folders, separated by ':'; the first is the unit's own.
    const QString unit = runtimeDirectory.section(u':', 0, 0);
    // An unset variable arrives as an empty string, which is not absolute, so it falls through
    // just like a relative path; "/run/a:/run/b" gives "/run/a".
    if (QDir::isAbsolutePath(unit))
        return QDir::cleanPath(unit);
    if (QDir::isAbsolutePath(xdgRuntimeDir))
        return QDir::cleanPath(xdgRuntimeDir + QStringLiteral("/vantrel"));
    if (root)
        return QString::fromLatin1(KLServiceUnitRuntimeFolder);
    return QDir::cleanPath(tempFolder + QStringLiteral("/vantrel-%1").arg(uid));
}

QString KLServiceRuntimeFolder()
{
    return KLServiceRuntimeFolderFor(qEnvironmentVariable("RUNTIME_DIRECTORY"), qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                     ::geteuid() == 0, QDir::tempPath(), uint(::geteuid()));
}

QString KLServiceLockFile(const QString &serviceName)
{
    return KLServiceRuntimeFolder() + u'/' + serviceName + QStringLiteral(".lock");
}

qint64 KLServiceInstanceHolder(const QString &serviceName)
{
    const QString own = KLServiceLockFile(serviceName);
    if (const qint64 pid = KLInstanceLockHolder(own))
        return pid;
    const QString unit = QString::fromLatin1(KLServiceUnitRuntimeFolder) + u'/' + serviceName + QStringLiteral(".lock");
    // When both paths are equal that file was already asked above, so 0 is final.
    return unit == own ? 0 : KLInstanceLockHolder(unit);
}

} // namespace kl
