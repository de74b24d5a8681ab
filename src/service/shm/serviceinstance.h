#pragma once
// One running service per name: the lock file the running copy holds and
// where it lies, shared by the service (which takes the lock at start) and
// kl-shmctl (which asks who holds it).

#include <QString>
#include <QtGlobal>

namespace kl {

// The folder of the installed unit's run-time files (RuntimeDirectory=vantrel).
inline constexpr char KLServiceUnitRuntimeFolder[] = "/run/vantrel";

// The folder of the service's run-time files, from the values given: the one
// systemd made for the unit (`runtimeDirectory`, RUNTIME_DIRECTORY, its first
// entry), else "vantrel" in the user's run-time folder (`xdgRuntimeDir`),
// else the unit's folder for root, else "vantrel-<uid>" in `tempFolder`.
// Relative values count as unset.
QString KLServiceRuntimeFolderFor(const QString &runtimeDirectory, const QString &xdgRuntimeDir, bool root,
                                  const QString &tempFolder, uint uid);
// The same for this process (its environment and user).
QString KLServiceRuntimeFolder();
// The lock file of the service of that name: "<name>.lock" in the run-time folder.
QString KLServiceLockFile(const QString &serviceName);
// The process that runs the service of that name (it holds the name's lock),
// looked for in this process's run-time folder and in the installed unit's;
// 0 when none runs.
qint64 KLServiceInstanceHolder(const QString &serviceName);

} // namespace kl
