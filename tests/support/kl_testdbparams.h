#pragma once
// The suite's connection-parameter text for the fixture's test database, for
// tests that connect through the suite's own connection class.

#include "dbparams.h"
#include "kl_testdb.h"

#include <QStringList>

namespace kl::test {

inline QString suiteConnectionParams(const TestDbParams &p)
{
    QStringList lines;
    switch (p.server) {
    case TestServer::SQLite:
        lines << QStringLiteral("DriverID=SQLite") << QStringLiteral("Database=") + p.database;
        return KLDBParamText(lines);
    case TestServer::PostgreSQL:
        lines << QStringLiteral("DriverID=PG");
        break;
    case TestServer::MariaDB:
        lines << QStringLiteral("DriverID=MySQL");
        break;
    case TestServer::Firebird:
        lines << QStringLiteral("DriverID=FB");
        break;
    }
    lines << QStringLiteral("Server=") + p.host << QStringLiteral("Port=%1").arg(p.port)
          << QStringLiteral("Database=") + p.database << QStringLiteral("User_Name=") + p.user
          << QStringLiteral("Password=") + p.password;
    return KLDBParamText(lines);
}

} // namespace kl::test
