#pragma once
// The suite's connection-parameter text for the fixture's test database, for
// tests that connect through the suite's own connection class, and a fixture
// that opens such a connection to the fresh test database.

#include "dbparams.h"
#include "kladconnection.h"
#include "kl_testdb.h"

#include <QStringList>

#include <memory>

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

// A fresh database per test and `adc`, the suite's connection to it (the
// create-rights check after connecting is off).
class SuiteDbTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        adc = std::make_unique<TKLADConnection>();
        adc->SetParams(suiteConnectionParams(params()));
        adc->SetCheckCreateRightsAfterConnect(false);
        ASSERT_NO_THROW(adc->Open());
    }

    void TearDown() override
    {
        if (adc)
            adc->Close();
        adc.reset();
        DbTest::TearDown();
    }

    std::unique_ptr<TKLADConnection> adc;
};

} // namespace kl::test
