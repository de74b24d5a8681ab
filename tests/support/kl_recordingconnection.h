#pragma once
// Connection parameters of a server that a recording driver stands in for,
// so the suite's connection class believes it talks to that server type.

#include "kladconnection.h"

#include <QString>

namespace kl::test {

// The parameter text of a server of the type (0 MS Access .. 6 PostgreSQL).
inline QString recordingConnectionParams(int serverType)
{
    static const char *const ids[] = {"MSAcc", "MSSQL", "MySQL", "SQLite", "Oracle", "FB", "PG"};
    const int type = serverType >= 0 && serverType <= 6 ? serverType : 0;
    const QString params = QStringLiteral("DriverID=%1\r\n").arg(QLatin1String(ids[type]));
    if (type == kldbtMSAccess || type == kldbtSQLite)
        return params + QStringLiteral("Database=/nonexistent/kl.db\r\n");
    return params + QStringLiteral("Server=db1\r\nDatabase=KL\r\nUser_Name=kl\r\n");
}

} // namespace kl::test
