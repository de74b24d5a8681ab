#pragma once
// Plain descriptor writes shared by the file writers (INI saves, log lines,
// copies and downloads), and the one way a file holding personal data is
// written anew: whole, through a temporary file beside it, keeping its owner,
// group and mode.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct stat;

namespace kl {

// Writes all `size` bytes, resuming after short writes and EINTR. False on a
// failure, with errno set (ENOSPC when the system accepted no byte).
bool WriteAllToFd(int fd, const char *data, qint64 size);

// Gives a file we created the owner, group and mode of the file it stands in
// for. False when the owner or group cannot be kept (only root may give a file
// away), with errno set.
bool TakeOverFileAttributes(int fd, const struct stat &model);

// Replaces the file with the bytes through a temporary file in its folder that
// takes over the file's owner, group and mode (a new file: `newFileMode`)
// before it is renamed onto the file, so a reader sees the old bytes or the
// new ones, never a part. A link is followed (the file it names is replaced).
// A file that is read-only for its owner or not writable for this process is
// refused, as is anything but a regular file. Empty on success, else why the
// file was left as it was.
QString ReplaceFileKeepingAttributes(const QString &fileName, const QByteArray &bytes, unsigned newFileMode);

} // namespace kl
