#pragma once
// The connection parameters of the command-line tools: "--sqlite PATH" or
// "--ini FILE [--profile N]", and the check that an SQLite file is one.

#include "dbparams.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

namespace kl::tools {

// The connection parameter text of --sqlite (an absolute file name) or of the
// INI's profile (negative: the default one); empty when there is none.
inline QString ToolConnectionParams(const QString &sqlite, const QString &ini, int profile, const QString &title)
{
    if (!sqlite.isEmpty()) {
        QString file = QFileInfo(sqlite).absoluteFilePath();
        return KLDBParamsSQLite(file, QString(), QString(), title, QString(), false);
    }
    if (!QFileInfo::exists(ini))
        return QString();
    return KLDBGetConnectionParams(ini, false, false, false, true, true, false, profile);
}

// Whether the existing file can be an SQLite database: an empty file (SQLite
// starts a new database in it) or one that begins with SQLite's header. A file
// that cannot be read is left to the driver, which names the cause.
inline bool MayBeSQLiteFile(const QFileInfo &info)
{
    if (info.isDir())
        return false;
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray head = file.read(16);
    return head.isEmpty() || head == QByteArray("SQLite format 3\0", 16);
}

} // namespace kl::tools
