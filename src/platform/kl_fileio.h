#pragma once
// Plain descriptor writes shared by the file writers (INI saves, log lines,
// copies and downloads).

#include <QtGlobal>

namespace kl {

// Writes all `size` bytes, resuming after short writes and EINTR. False on a
// failure, with errno set (ENOSPC when the system accepted no byte).
bool WriteAllToFd(int fd, const char *data, qint64 size);

} // namespace kl
