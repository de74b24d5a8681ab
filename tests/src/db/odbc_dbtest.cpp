// The ODBC path for real: Qt's QODBC driver through unixODBC with the
// PostgreSQL and MariaDB ODBC drivers, against the running test servers.
#include "db_testtext.h"
#include "kl_testdb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

using kl::test::str;
using kl::test::TestServer;

namespace {

// Only the servers with an ODBC driver here take part; the others skip
// before a database is created for them.
class OdbcTest : public kl::test::DbTest {
protected:
    void SetUp() override
    {
        const std::optional<TestServer> s = kl::test::currentTestServer();
        if (s && *s != TestServer::PostgreSQL && *s != TestServer::MariaDB)
            GTEST_SKIP() << "ODBC is exercised through the PostgreSQL and MariaDB ODBC drivers only";
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            FAIL() << "Qt Sql driver QODBC is not installed (libqt6sql6-odbc)";
        DbTest::SetUp();
    }

    // Opens QODBC with the connection text (and login, when given), runs the
    // check, closes again.
    void withOdbc(const QString &connection, const std::function<void(QSqlDatabase &)> &check,
                  const QString &user = QString(), const QString &password = QString())
    {
        const QString name = QStringLiteral("kl_odbc_test");
        {
            QSqlDatabase odbc = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
            odbc.setDatabaseName(connection);
            odbc.setUserName(user);
            odbc.setPassword(password);
            if (odbc.open())
                check(odbc);
            else
                ADD_FAILURE() << "QODBC open failed: " << str(odbc.lastError().text());
            odbc.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};

TEST_F(OdbcTest, SelectsThroughTheDriverByNameAndThroughTheDsn)
{
    const std::optional<QString> byDriver = kl::test::odbcConnectionString(params());
    ASSERT_TRUE(byDriver.has_value()) << "no ODBC driver configured for " << str(kl::test::serverName(server()))
                                      << " (ODBCSYSINI=" << str(kl::test::testServerValue("ODBCSYSINI")) << ")";
    const auto selectOne = [](QSqlDatabase &odbc) {
        QSqlQuery q(odbc);
        ASSERT_TRUE(q.exec(QStringLiteral("select 1"))) << str(q.lastError().text());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    };
    {
        SCOPED_TRACE("DSN-less connection string");
        withOdbc(*byDriver, selectOne);
    }
    {
        // The DSN of the private odbc.ini names host, port and driver; Qt puts
        // "DSN=" in front and the login behind.
        SCOPED_TRACE("DSN of the private odbc.ini");
        const QString dsn = server() == TestServer::PostgreSQL ? QStringLiteral("kl_postgresql")
                                                               : QStringLiteral("kl_mariadb");
        withOdbc(dsn + QStringLiteral(";DATABASE=") + params().database, selectOne, params().user, params().password);
    }
}

TEST_F(OdbcTest, UnicodeValueRoundTripsAsBoundParameter)
{
    const std::optional<QString> connection = kl::test::odbcConnectionString(params());
    ASSERT_TRUE(connection.has_value());
    const QString value = QStringLiteral("Grüße 'x'; -- :now {fn ucase(x)} \\ 😀");
    withOdbc(*connection, [&](QSqlDatabase &odbc) {
        QSqlQuery q(odbc);
        ASSERT_TRUE(q.exec(QStringLiteral("create table kl_odbc (id integer not null primary key, txt varchar(100))")))
            << str(q.lastError().text());
        ASSERT_TRUE(q.prepare(QStringLiteral("insert into kl_odbc (id, txt) values (?, ?)")));
        q.addBindValue(1);
        q.addBindValue(value);
        ASSERT_TRUE(q.exec()) << str(q.lastError().text());
        ASSERT_TRUE(q.exec(QStringLiteral("select txt from kl_odbc where id = 1"))) << str(q.lastError().text());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(str(q.value(0).toString()), str(value));
    });
}

} // namespace
