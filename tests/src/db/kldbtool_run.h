#pragma once
// Runs the built kldb program for the tool's tests.
#include "db_testtext.h"
#include "kl_toolrun.h"
#include "kldb_tool_path.h"

#include <QFile>

#include <sys/stat.h>

#include <string>

namespace kl::test {

inline ToolRun runKldb(const QStringList &args, const QByteArray &input = QByteArray())
{
    return runTool(KLDB_TOOL_PATH, args, input);
}

// The permission bits of a file; -1 when it does not exist.
inline int fileMode(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

} // namespace kl::test
