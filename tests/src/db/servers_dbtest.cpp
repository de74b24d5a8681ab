// The test servers themselves: each suite reaches the server it is registered
// for, gets a fresh database of its own, and values travel verbatim as bound
// parameters whatever characters they hold.
#include "db_testtext.h"
#include "kl_testdb.h"
#include "kl_testdbcontent.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <QTime>
#include <QVariant>

#include <memory>

#include <gtest/gtest.h>

using kl::test::DbTest;
using kl::test::TestDatabase;
using kl::test::str;
using kl::test::TestServer;

namespace {

// A statement that must succeed; its error text otherwise.
void exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << str(sql) << ": " << str(q.lastError().text());
}

class DbServerTest : public DbTest {};

TEST_F(DbServerTest, SuiteRunsOnTheServerItIsRegisteredFor)
{
    struct Case {
        TestServer server;
        const char *name;
        int code;
        const char *driver;
        const char *probe;
    };
    const Case cases[] = {
        {TestServer::SQLite, "sqlite", 3, "QSQLITE", "select 7"},
        {TestServer::PostgreSQL, "postgresql", 6, "QPSQL", "select 7"},
        {TestServer::MariaDB, "mariadb", 2, "QMYSQL", "select 7"},
        {TestServer::Firebird, "firebird", 5, "QIBASE", "select 7 from rdb$database"},
    };
    const QString wanted = qEnvironmentVariable("KL_TEST_DB", QStringLiteral("sqlite"));
    int matched = 0;
    for (const Case &c : cases) {
        if (wanted != QLatin1String(c.name))
            continue;
        ++matched;
        EXPECT_EQ(server(), c.server) << c.name;
        EXPECT_EQ(serverType(), c.code) << c.name;
        EXPECT_EQ(kl::test::serverTypeCode(c.server), c.code) << c.name;
        EXPECT_EQ(str(db().driverName()), c.driver) << c.name;
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(QLatin1String(c.probe))) << c.name << ": " << str(q.lastError().text());
        ASSERT_TRUE(q.next()) << c.name;
        EXPECT_EQ(q.value(0).toInt(), 7) << c.name;
    }
    EXPECT_EQ(matched, 1) << "KL_TEST_DB=" << str(wanted);
}

TEST_F(DbServerTest, AwkwardValuesRoundTripVerbatimAsBoundParameters)
{
    const QStringList values = {
        QStringLiteral("O'Brien"),
        QStringLiteral("''"),
        QStringLiteral("\"double\" quotes"),
        QStringLiteral("a;b; drop table kl_values;"),
        QStringLiteral("x -- comment"),
        QStringLiteral("/* block */"),
        QStringLiteral(":now"),
        QStringLiteral(":kluser_nr and :thisweek"),
        QStringLiteral("{fn ucase(x)}"),
        QStringLiteral("{d 2024-01-01} {ts '2024-01-01 00:00:00'}"),
        QStringLiteral("back\\slash"),
        QStringLiteral("\\'"),
        QStringLiteral("C:\\Temp\\"),
        QStringLiteral("Grüße ÄÖÜ äöü ß"),
        QStringLiteral("emoji 😀 and ✓"),
        QStringLiteral("100% _wild_"),
        QStringLiteral("? $1 @p"),
        QStringLiteral("line1\r\nline2\ttab"),
        QStringLiteral("trailing  "),
        QString(""),
    };
    exec(db(), QStringLiteral("create table kl_values (id integer not null primary key, txt varchar(200))"));
    {
        QSqlQuery insert(db());
        ASSERT_TRUE(insert.prepare(QStringLiteral("insert into kl_values (id, txt) values (?, ?)")))
            << str(insert.lastError().text());
        for (int i = 0; i < values.size(); ++i) {
            insert.addBindValue(i);
            insert.addBindValue(values[i]);
            ASSERT_TRUE(insert.exec()) << str(values[i]) << ": " << str(insert.lastError().text());
        }
    }
    QSqlQuery read(db());
    ASSERT_TRUE(read.exec(QStringLiteral("select id, txt from kl_values order by id"))) << str(read.lastError().text());
    int rows = 0;
    while (read.next()) {
        const int id = read.value(0).toInt();
        ASSERT_GE(id, 0);
        ASSERT_LT(id, values.size());
        EXPECT_FALSE(read.value(1).isNull()) << str(values[id]);
        EXPECT_EQ(str(read.value(1).toString()), str(values[id]));
        ++rows;
    }
    EXPECT_EQ(rows, values.size());

    // The value finds itself again as a bound search argument.
    QSqlQuery find(db());
    ASSERT_TRUE(find.prepare(QStringLiteral("select count(*) from kl_values where txt = ?")));
    for (const QString &v : {values[0], values[6], values[10], values[14]}) {
        find.addBindValue(v);
        ASSERT_TRUE(find.exec()) << str(v) << ": " << str(find.lastError().text());
        ASSERT_TRUE(find.next()) << str(v);
        EXPECT_EQ(find.value(0).toInt(), 1) << str(v);
    }
}

// MariaDB counts changed rows unless the connection asks for found rows; the
// tests' connections do, so every server reports the rows the UPDATE matched.
TEST_F(DbServerTest, UpdateReportsMatchedRowsEvenWhenNothingChanges)
{
    exec(db(), QStringLiteral("create table kl_rows (id integer not null primary key, grp integer, txt varchar(20))"));
    for (int i = 1; i <= 4; ++i)
        exec(db(), QStringLiteral("insert into kl_rows (id, grp, txt) values (%1, %2, 'same')").arg(i).arg(i <= 3 ? 1 : 2));
    QSqlQuery update(db());
    ASSERT_TRUE(update.prepare(QStringLiteral("update kl_rows set txt = ? where grp = ?")));
    update.addBindValue(QStringLiteral("same"));
    update.addBindValue(1);
    ASSERT_TRUE(update.exec()) << str(update.lastError().text());
    EXPECT_EQ(update.numRowsAffected(), 3);
}

TEST_F(DbServerTest, WrongPasswordIsRefusedWithoutShowingIt)
{
    if (server() == TestServer::SQLite)
        GTEST_SKIP() << "SQLite has no logins";
    const QString name = QStringLiteral("kl_wrong_password");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(params().driver, name);
        other.setHostName(params().host);
        other.setPort(params().port);
        other.setUserName(params().user);
        const QString wrong = params().password + QStringLiteral("Xy9");
        other.setPassword(wrong);
        other.setDatabaseName(params().database);
        other.setConnectOptions(params().connectOptions);
        EXPECT_FALSE(other.open());
        EXPECT_FALSE(other.lastError().text().isEmpty());
        EXPECT_FALSE(other.lastError().text().contains(wrong));
        EXPECT_FALSE(other.lastError().text().contains(params().password));
    }
    QSqlDatabase::removeDatabase(name);
}

// Each test database is new, empty and gone again after its drop.
TEST_F(DbServerTest, EveryDatabaseIsFreshAndDroppedAfterwards)
{
    exec(db(), QStringLiteral("create table kl_mine (id integer not null primary key)"));
    TestDatabase other(server());
    ASSERT_TRUE(other.isValid()) << str(other.error());
    EXPECT_NE(other.params().database, params().database);
    EXPECT_TRUE(other.params().database.contains(QLatin1String("kl_t_"))) << str(other.params().database);
    QString error;
    QSqlDatabase second = other.openConnection(&error);
    ASSERT_TRUE(second.isOpen()) << str(error);
    EXPECT_TRUE(second.tables().isEmpty()) << str(second.tables().join(u','));
    EXPECT_FALSE(db().tables().isEmpty());
    second = QSqlDatabase();

    const kl::test::TestDbParams gone = other.params();
    ASSERT_TRUE(other.drop(&error)) << str(error);
    if (server() == TestServer::SQLite || server() == TestServer::Firebird) {
        EXPECT_FALSE(QFileInfo::exists(gone.database)) << str(gone.database);
    } else {
        // The dropped name is no longer in the server's catalogue.
        QSqlQuery q(db());
        const QString sql = server() == TestServer::PostgreSQL
            ? QStringLiteral("select count(*) from pg_database where datname = ?")
            : QStringLiteral("select count(*) from information_schema.schemata where schema_name = ?");
        ASSERT_TRUE(q.prepare(sql));
        q.addBindValue(gone.database);
        ASSERT_TRUE(q.exec()) << str(q.lastError().text());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
}

TEST_F(DbServerTest, ADatabaseMadeFromAReadyTemplateStartsAsItsCopyAndLeavesNothingToBuild)
{
    if (!TestDatabase::templatesAvailable())
        GTEST_SKIP() << "no template folder (the servers' environment is not set)";
    // A key of its own per run, so that this test builds the template first.
    const QString key = QStringLiteral("DbServerTest ") + QUuid::createUuid().toString();
    {
        TestDatabase fresh(server(), key);
        ASSERT_TRUE(fresh.isValid()) << str(fresh.error());
        EXPECT_TRUE(fresh.madeFromTemplate().isEmpty()) << "no template of the key yet";
    }
    int builds = 0;
    const kl::test::TemplateSteps steps{[&] {
                                            ++builds;
                                            QSqlQuery q(db());
                                            return q.exec(QStringLiteral("create table kl_kept (id integer not null primary key)")) &&
                                                   q.exec(QStringLiteral("insert into kl_kept (id) values (7)"));
                                        },
                                        [&] { db().close(); }, [&] { return db().open(); }};
    bool copied = true;
    QString error;
    ASSERT_TRUE(kl::test::buildThroughTemplate(database(), key, steps, &copied, &error)) << str(error);
    EXPECT_FALSE(copied);
    EXPECT_EQ(builds, 1);

    TestDatabase copy(server(), key);
    ASSERT_TRUE(copy.isValid()) << str(copy.error());
    EXPECT_FALSE(copy.madeFromTemplate().isEmpty());
    EXPECT_NE(copy.params().database, params().database);
    {
        QSqlDatabase second = copy.openConnection(&error);
        ASSERT_TRUE(second.isOpen()) << str(error);
        QSqlQuery q(second);
        ASSERT_TRUE(q.exec(QStringLiteral("select id from kl_kept"))) << str(q.lastError().text());
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 7);
        // Its own copy: a change stays in it.
        ASSERT_TRUE(q.exec(QStringLiteral("delete from kl_kept")));
    }
    copy.closeConnections();
    const kl::test::TemplateSteps refused{[&] {
                                              ++builds;
                                              return false;
                                          },
                                          [&] { ADD_FAILURE() << "nothing to close"; },
                                          [&] {
                                              ADD_FAILURE() << "nothing to open again";
                                              return false;
                                          }};
    copied = false;
    ASSERT_TRUE(kl::test::buildThroughTemplate(copy, key, refused, &copied, &error)) << str(error);
    EXPECT_TRUE(copied);
    EXPECT_EQ(builds, 1);

    TestDatabase another(server(), key);
    ASSERT_TRUE(another.isValid()) << str(another.error());
    QSqlDatabase third = another.openConnection(&error);
    ASSERT_TRUE(third.isOpen()) << str(error);
    QSqlQuery q(third);
    ASSERT_TRUE(q.exec(QStringLiteral("select count(*) from kl_kept"))) << str(q.lastError().text());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1) << "the first copy's change reached the template";
}


// Copies of a template that a test wrote into are put back to the template's
// state and kept for the next test of the same template in the program.
class KeptDatabaseTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!TestDatabase::templatesAvailable())
            GTEST_SKIP() << "no template folder (the servers' environment is not set)";
        // A template of its own per test.
        key = QStringLiteral("KeptDatabaseTest ") + QUuid::createUuid().toString();
        const QString at = server() == TestServer::MariaDB  ? QStringLiteral("datetime")
                           : server() == TestServer::SQLite ? QStringLiteral("DATETIME")
                                                            : QStringLiteral("timestamp");
        const kl::test::TemplateSteps steps{
            [&] {
                QSqlQuery q(db());
                const bool made =
                    q.exec(QStringLiteral("create table kl_group (id varchar(38) not null primary key, name varchar(60))")) &&
                    // A table sorted after the one it points at: emptied first, that one is refused.
                    q.exec(QStringLiteral("create table kl_member (id varchar(38) not null primary key, group_id "
                                          "varchar(38) not null, amount numeric(12, 2), foreign key (group_id) "
                                          "references kl_group (id))")) &&
                    q.exec(QStringLiteral("create table kl_filled (id integer not null primary key, txt varchar(100), "
                                          "num numeric(15, 4), stamped %1, note varchar(20))")
                               .arg(at)) &&
                    (server() == TestServer::MariaDB || server() == TestServer::SQLite ||
                     q.exec(QStringLiteral("create sequence kl_counter")));
                if (!made) {
                    ADD_FAILURE() << str(q.lastError().text());
                    return false;
                }
                q.prepare(QStringLiteral("insert into kl_filled (id, txt, num, stamped, note) values (?, ?, ?, ?, ?)"));
                for (int i = 1; i <= 5; ++i) {
                    q.addBindValue(i);
                    q.addBindValue(QStringLiteral("Zeile %1 mit \"Anführung\" und 'Apostroph'").arg(i));
                    q.addBindValue(QStringLiteral("%1.2575").arg(i * 1000));
                    q.addBindValue(QDateTime(QDate(2026, 3, i), QTime(10, i, 7, 123 * i)));
                    q.addBindValue(i == 3 ? QVariant() : QVariant(QStringLiteral("x%1").arg(i)));
                    if (!q.exec()) {
                        ADD_FAILURE() << str(q.lastError().text());
                        return false;
                    }
                }
                return true;
            },
            [&] { db().close(); }, [&] { return db().open(); }};
        bool copied = true;
        QString error;
        ASSERT_TRUE(kl::test::buildThroughTemplate(database(), key, steps, &copied, &error)) << str(error);
    }

    std::unique_ptr<TestDatabase> take()
    {
        std::unique_ptr<TestDatabase> copy = TestDatabase::take(server(), key, kl::test::TemplateScope::Program);
        EXPECT_TRUE(copy->isValid()) << str(copy->error());
        EXPECT_FALSE(copy->madeFromTemplate().isEmpty());
        copy->releaseHold();
        return copy;
    }

    // Statements on a connection of `copy`'s own, closed again.
    void write(TestDatabase &copy, const QStringList &statements)
    {
        QString error;
        {
            QSqlDatabase c = copy.openConnection(&error);
            ASSERT_TRUE(c.isOpen()) << str(error);
            for (const QString &sql : statements) {
                QSqlQuery q(c);
                ASSERT_TRUE(q.exec(sql)) << str(sql) << ": " << str(q.lastError().text());
                // Firebird takes the next value of a sequence when the row is fetched.
                if (q.isSelect()) {
                    ASSERT_TRUE(q.next()) << str(sql);
                }
            }
        }
        copy.closeConnections();
    }

    QString key;
};

TEST_F(KeptDatabaseTest, ACopyWrittenIntoIsPutBackToItsTemplateAndKeptForTheNextTest)
{
    std::unique_ptr<TestDatabase> copy = take();
    ASSERT_TRUE(copy->isValid());
    write(*copy, {QStringLiteral("insert into kl_group (id, name) values ('g1', 'Erste')"),
                  QStringLiteral("insert into kl_group (id, name) values ('g2', 'Zweite')"),
                  QStringLiteral("insert into kl_member (id, group_id, amount) values ('m1', 'g1', 12.5)"),
                  QStringLiteral("update kl_filled set txt = 'geändert', num = 0 where id = 2"),
                  QStringLiteral("delete from kl_filled where id = 4"),
                  QStringLiteral("insert into kl_filled (id, txt) values (9, 'neu')")});
    QString why;
    if (server() == TestServer::SQLite) {
        EXPECT_FALSE(copy->resetToTemplate(&why)) << "an SQLite copy costs no server: it is made anew";
        return;
    }
    ASSERT_TRUE(copy->resetToTemplate(&why)) << str(why);

    TestDatabase fresh(server(), key);
    ASSERT_TRUE(fresh.isValid()) << str(fresh.error());
    const auto expected = kl::test::testDbContent(fresh);
    ASSERT_EQ(expected.size(), 3);
    EXPECT_EQ(expected.value(QStringLiteral("kl_filled")).rows, 5);
    kl::test::expectSameContent(kl::test::testDbContent(*copy), expected);

    const QString name = copy->params().database;
    QString error;
    ASSERT_TRUE(TestDatabase::putBack(std::move(copy), &error)) << str(error);
    std::unique_ptr<TestDatabase> next = take();
    if (TestDatabase::keepsCopies(server()))
        EXPECT_EQ(next->params().database, name) << "the next test gets the database put back";
    else
        EXPECT_NE(next->params().database, name) << "copies are not kept on this server";
    kl::test::expectSameContent(kl::test::testDbContent(*next), expected);
    // Written again and put back again: the rows' versions have moved on.
    write(*next, {QStringLiteral("update kl_filled set txt = 'wieder' where id = 1"),
                  QStringLiteral("insert into kl_group (id, name) values ('g3', 'Dritte')")});
    ASSERT_TRUE(next->resetToTemplate(&why)) << str(why);
    kl::test::expectSameContent(kl::test::testDbContent(*next), expected);
    EXPECT_TRUE(next->drop(&error)) << str(error);
}

TEST_F(KeptDatabaseTest, ACopyThatCannotBeShownToEqualItsTemplateIsNotKept)
{
    if (server() == TestServer::SQLite)
        GTEST_SKIP() << "SQLite copies are never kept";
    struct Case {
        const char *what;
        QStringList statements;
        bool sequences = false;   // on servers with sequences only
    };
    const QString seq = server() == TestServer::Firebird ? QStringLiteral("select next value for kl_counter from rdb$database")
                                                         : QStringLiteral("select nextval('kl_counter')");
    const Case cases[] = {
        {"a column added", {QStringLiteral("alter table kl_group add extra integer")}},
        {"a table added", {QStringLiteral("create table kl_more (id integer not null primary key)")}},
        {"an index added", {QStringLiteral("create index kl_group_name on kl_group (name)")}},
        {"a sequence moved on", {seq}, true},
    };
    for (const Case &c : cases) {
        if (c.sequences && server() == TestServer::MariaDB)
            continue;
        std::unique_ptr<TestDatabase> copy = take();
        ASSERT_TRUE(copy->isValid());
        write(*copy, c.statements);
        QString why;
        EXPECT_FALSE(copy->resetToTemplate(&why)) << c.what;
        EXPECT_FALSE(why.isEmpty()) << c.what;
        const QString name = copy->params().database;
        QString error;
        ASSERT_TRUE(TestDatabase::putBack(std::move(copy), &error)) << c.what << ": " << str(error);
        std::unique_ptr<TestDatabase> next = take();
        EXPECT_NE(next->params().database, name) << c.what << ": a new copy, the other one is dropped";
        EXPECT_TRUE(next->drop(&error)) << str(error);
    }
}

TEST_F(KeptDatabaseTest, ACopyAnotherSessionIsStillConnectedToIsNotKept)
{
    if (server() == TestServer::SQLite)
        GTEST_SKIP() << "SQLite copies are never kept";
    std::unique_ptr<TestDatabase> copy = take();
    ASSERT_TRUE(copy->isValid());
    const kl::test::TestDbParams p = copy->params();
    const QString name = QStringLiteral("kl_kept_other_session");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(p.driver, name);
        other.setDatabaseName(p.database);
        other.setHostName(p.host);
        other.setPort(p.port);
        other.setUserName(p.user);
        other.setPassword(p.password);
        other.setConnectOptions(p.connectOptions);
        ASSERT_TRUE(other.open()) << str(other.lastError().text());
        QString why;
        EXPECT_FALSE(copy->resetToTemplate(&why));
        EXPECT_TRUE(why.contains(QLatin1String("session"))) << str(why);
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
    QString error;
    EXPECT_TRUE(copy->drop(&error)) << str(error);
}

} // namespace
