// The test servers themselves: each suite reaches the server it is registered
// for, gets a fresh database of its own, and values travel verbatim as bound
// parameters whatever characters they hold.
#include "db_testtext.h"
#include "kl_testdb.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

using kl::test::DbTest;
using kl::test::TestDatabase;
using kl::test::str;
using kl::test::TestServer;

namespace {

// A statement that must succeed; its error text otherwise.
void exec(QSqlDatabase &db, const QString &sql)
{
    // ASSERT_TRUE needs a function returning void, and its failure leaves only this helper: the
    // calling test goes on with its next statement.
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << str(sql) << ": " << str(q.lastError().text());
}

// Adds nothing to DbTest. It gives the tests below a suite name of their own, while db(),
// server(), params() and database() come from the base.
class DbServerTest : public DbTest {};

// Compares what the fixture says about its server with one row of a fixed table, chosen by the
// environment variable KL_TEST_DB.
TEST_F(DbServerTest, SuiteRunsOnTheServerItIsRegisteredFor)
{
    struct Case {
        TestServer server;
        const char *name;
        int code;
        const char *driver;
        const char *probe;
    };
    // The codes are written out as numbers, so a renumbering in serverTypeCode() fails here
    // instead of passing unnoticed. Firebird accepts no SELECT without FROM, hence its probe reads
    // rdb$database, a system table with exactly one row.
    const Case cases[] = {
        {TestServer::SQLite, "sqlite", 3, "QSQLITE", "select 7"},
        {TestServer::PostgreSQL, "postgresql", 6, "QPSQL", "select 7"},
        {TestServer::MariaDB, "mariadb", 2, "QMYSQL", "select 7"},
        {TestServer::Firebird, "firebird", 5, "QIBASE", "select 7 from rdb$database"},
    };
    // The default applies only when the variable is not set at all. A variable set to an empty
    // text stays empty and fits no row below.
    const QString wanted = qEnvironmentVariable("KL_TEST_DB", QStringLiteral("sqlite"));
    int matched = 0;
    for (const Case &c : cases) {
        if (wanted != QLatin1String(c.name))
            continue;
        ++matched;
        // The fixture's enum value, the fixture's number and the free function's number have to
        // agree; the driver name and the probe then show which database really answers.
        EXPECT_EQ(server(), c.server) << c.name;
        EXPECT_EQ(serverType(), c.code) << c.name;
        EXPECT_EQ(kl::test::serverTypeCode(c.server), c.code) << c.name;
        EXPECT_EQ(str(db().driverName()), c.driver) << c.name;
        QSqlQuery q(db());
        ASSERT_TRUE(q.exec(QLatin1String(c.probe))) << c.name << ": " << str(q.lastError().text());
        ASSERT_TRUE(q.next()) << c.name;
        EXPECT_EQ(q.value(0).toInt(), 7) << c.name;
    }
    // Without this count a name that fits no row would skip every check and pass. With
    // KL_TEST_DB=mysql, for example, matched stays 0 and the test fails, because the table spells
    // it mariadb.
    EXPECT_EQ(matched, 1) << "KL_TEST_DB=" << str(wanted);
}

// Writes each text through a placeholder, reads all of them back and compares them exactly, then
// uses some of them as search arguments.
TEST_F(DbServerTest, AwkwardValuesRoundTripVerbatimAsBoundParameters)
{
    // A text's position in this list is its id in the table, and the search at the end picks texts
    // by position, so a new text belongs at the end. The last entry is an empty but not null
    // QString: it is bound as an empty string, where QString() would be bound as NULL.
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
    // The table has the name that the fourth text wants to drop. If that text were ever run as
    // SQL, the inserts after it would fail.
    exec(db(), QStringLiteral("create table kl_values (id integer not null primary key, txt varchar(200))"));
    {
        // The block ends the insert query before the table is read.
        QSqlQuery insert(db());
        ASSERT_TRUE(insert.prepare(QStringLiteral("insert into kl_values (id, txt) values (?, ?)")))
            << str(insert.lastError().text());
        for (int i = 0; i < values.size(); ++i) {
            // addBindValue() fills the placeholders from left to right, and exec() sets the
            // position back to the first one. One prepare() therefore serves all the rows, as long
            // as each round binds id and text in this order.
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
        // The id is used as an index into the list, so its range is checked first; a failed ASSERT
        // leaves the test before values[id] is reached.
        ASSERT_GE(id, 0);
        ASSERT_LT(id, values.size());
        // A NULL read with toString() gives an empty text and would pass as equal to the empty
        // last entry, so NULL has to be ruled out separately.
        EXPECT_FALSE(read.value(1).isNull()) << str(values[id]);
        EXPECT_EQ(str(read.value(1).toString()), str(values[id]));
        ++rows;
    }
    // The loop checks only the rows that arrive; this notices those that are missing, including
    // the case of no row at all.
    EXPECT_EQ(rows, values.size());

    // The value finds itself again as a bound search argument.
    QSqlQuery find(db());
    ASSERT_TRUE(find.prepare(QStringLiteral("select count(*) from kl_values where txt = ?")));
    // These are O'Brien, :now, the text with a backslash and the one with an emoji. Each was
    // inserted once, so the count must be 1: 0 would mean that the argument arrived in another
    // form than the stored text.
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
    // Rows 1 to 3 get grp 1 and row 4 gets grp 2, all with the same text. For i = 3 the statement
    // ends in values (3, 1, 'same').
    for (int i = 1; i <= 4; ++i)
        exec(db(), QStringLiteral("insert into kl_rows (id, grp, txt) values (%1, %2, 'same')").arg(i).arg(i <= 3 ? 1 : 2));
    QSqlQuery update(db());
    ASSERT_TRUE(update.prepare(QStringLiteral("update kl_rows set txt = ? where grp = ?")));
    update.addBindValue(QStringLiteral("same"));
    update.addBindValue(1);
    ASSERT_TRUE(update.exec()) << str(update.lastError().text());
    // The new text equals the old one, so a count of changed rows would be 0 and a count of
    // matched rows is 3. A 4 would mean that the condition on grp was ignored.
    EXPECT_EQ(update.numRowsAffected(), 3);
}

// Opens a second connection that differs from the fixture's parameters in the password only, so
// that the refusal can come from nothing else.
TEST_F(DbServerTest, WrongPasswordIsRefusedWithoutShowingIt)
{
    if (server() == TestServer::SQLite)
        GTEST_SKIP() << "SQLite has no logins";
    const QString name = QStringLiteral("kl_wrong_password");
    {
        // The handle lives in a block of its own because Qt wants no QSqlDatabase object of a
        // connection left when removeDatabase() is called; otherwise it warns that the connection
        // is still in use.
        QSqlDatabase other = QSqlDatabase::addDatabase(params().driver, name);
        other.setHostName(params().host);
        other.setPort(params().port);
        other.setUserName(params().user);
        // The wrong password begins with the right one, so a message that quotes it shows both.
        const QString wrong = params().password + QStringLiteral("Xy9");
        other.setPassword(wrong);
        other.setDatabaseName(params().database);
        other.setConnectOptions(params().connectOptions);
        EXPECT_FALSE(other.open());
        EXPECT_FALSE(other.lastError().text().isEmpty());
        EXPECT_FALSE(other.lastError().text().contains(wrong));
        // Needs a login whose password is not empty, since contains() is true for an empty text.
        EXPECT_FALSE(other.lastError().text().contains(params().password));
    }
    QSqlDatabase::removeDatabase(name);
}

// Each test database is new, empty and gone again after its drop.
TEST_F(DbServerTest, EveryDatabaseIsFreshAndDroppedAfterwards)
{
    // Gives this test's database a table, so that the empty table list of the second database
    // below shows that the two are separate.
    exec(db(), QStringLiteral("create table kl_mine (id integer not null primary key)"));
    TestDatabase other(server());
    ASSERT_TRUE(other.isValid()) << str(other.error());
    EXPECT_NE(other.params().database, params().database);
    // Searched for anywhere in the text, because for the file-based servers the database is a path
    // and the marker stands further back in it.
    EXPECT_TRUE(other.params().database.contains(QLatin1String("kl_t_"))) << str(other.params().database);
    QString error;
    QSqlDatabase second = other.openConnection(&error);
    ASSERT_TRUE(second.isOpen()) << str(error);
    EXPECT_TRUE(second.tables().isEmpty()) << str(second.tables().join(u','));
    EXPECT_FALSE(db().tables().isEmpty());
    // Lets go of the connection's handle before the drop, so that this test holds no reference to
    // a database that is about to disappear.
    second = QSqlDatabase();

    // A copy taken before the drop, because the name is still needed afterwards to look for what
    // is left.
    const kl::test::TestDbParams gone = other.params();
    ASSERT_TRUE(other.drop(&error)) << str(error);
    // For these two the database is a file, so its absence on disk is the proof; the others are
    // asked through their catalogue.
    if (server() == TestServer::SQLite || server() == TestServer::Firebird) {
        EXPECT_FALSE(QFileInfo::exists(gone.database)) << str(gone.database);
    } else {
        // The dropped name is no longer in the server's catalogue.
        QSqlQuery q(db());
        // PostgreSQL lists its databases in pg_database. For MariaDB a database is a schema, so
        // information_schema has it. The question goes through the test's own connection, which
        // the drop does not touch.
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

// Follows one key through its life: no template yet, a build that creates it, a copy that needs no
// build, and a second copy that shows whether the first one altered the template.
TEST_F(DbServerTest, ADatabaseMadeFromAReadyTemplateStartsAsItsCopyAndLeavesNothingToBuild)
{
    if (!TestDatabase::templatesAvailable())
        GTEST_SKIP() << "no template folder (the servers' environment is not set)";
    // A key of its own per run, so that this test builds the template first.
    const QString key = QStringLiteral("DbServerTest ") + QUuid::createUuid().toString();
    {
        // A key without a template is no error: the database is valid, and madeFromTemplate() is
        // empty. The block ends this database before the template is built.
        TestDatabase fresh(server(), key);
        ASSERT_TRUE(fresh.isValid()) << str(fresh.error());
        EXPECT_TRUE(fresh.madeFromTemplate().isEmpty()) << "no template of the key yet";
    }
    // Counted by both sets of steps below, so the final value covers the two calls of
    // buildThroughTemplate() together.
    int builds = 0;
    // The steps are, in this order: build the contents, close the test's connection, open it
    // again. The && skips the insert when the table could not be created, and the step reports the
    // failure through its result.
    const kl::test::TemplateSteps steps{[&] {
                                            ++builds;
                                            QSqlQuery q(db());
                                            return q.exec(QStringLiteral("create table kl_kept (id integer not null primary key)")) &&
                                                   q.exec(QStringLiteral("insert into kl_kept (id) values (7)"));
                                        },
                                        [&] { db().close(); }, [&] { return db().open(); }};
    // Starts with the opposite of the expected answer, so that false below proves that the
    // function has set it. The second call does the same the other way round.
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
        // The block destroys the query first and then the connection handle, before
        // closeConnections() is called on the copy.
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
    // Steps for a database that already came from the template, where none of them may run. The
    // build step would raise builds to 2 and report failure, and the other two fail the test by
    // themselves.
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
    // The first copy deleted its only row, so 0 here would mean that the copies share their data
    // with the template.
    EXPECT_EQ(q.value(0).toInt(), 1) << "the first copy's change reached the template";
}

// A test's copy of a template that it has finished with may serve the next
// test of the template (MariaDB keeps it, see kl_testdb.cpp): the next test
// still gets the template's rows, and a copy whose tables changed is not kept.
TEST_F(DbServerTest, TheNextCopyOfATemplateHasItsRowsWhateverTheCopyBeforeItDid)
{
    if (!TestDatabase::templatesAvailable())
        GTEST_SKIP() << "no template folder (the servers' environment is not set)";
    // The random part gives each run a template that no earlier run has left behind.
    const QString key = QStringLiteral("DbServerTest kept ") + QUuid::createUuid().toString();
    const kl::test::TemplateSteps steps{[&] {
                                            QSqlQuery q(db());
                                            return q.exec(QStringLiteral("create table kl_kept (id integer not null primary key, "
                                                                         "name varchar(10))")) &&
                                                   q.exec(QStringLiteral("insert into kl_kept (id, name) values (7, 'sieben')"));
                                        },
                                        [&] { db().close(); }, [&] { return db().open(); }};
    bool copied = true;
    QString error;
    // Has to come before the first copy below, which is made from the template that this call
    // creates.
    ASSERT_TRUE(kl::test::buildThroughTemplate(database(), key, steps, &copied, &error)) << str(error);

    // Reads the whole table as one text per row, its columns joined by a slash: the row (7,
    // 'sieben') becomes 7/sieben. With select * an additional column shows as well; holding NULL
    // it would give 7/sieben/. EXPECT is used because a lambda that returns a value cannot contain
    // ASSERT.
    const auto rows = [&](TestDatabase &copy) {
        QString why;
        QSqlDatabase c = copy.openConnection(&why);
        EXPECT_TRUE(c.isOpen()) << str(why);
        QSqlQuery q(c);
        QStringList found;
        EXPECT_TRUE(q.exec(QStringLiteral("select * from kl_kept order by id"))) << str(q.lastError().text());
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            found << row.join(u'/');
        }
        return found;
    };
    // Runs the statements on a connection of the copy and stops at the first failure. That ends
    // only this lambda, not the test.
    const auto change = [&](TestDatabase &copy, const QStringList &statements) {
        QString why;
        QSqlDatabase c = copy.openConnection(&why);
        ASSERT_TRUE(c.isOpen()) << str(why);
        QSqlQuery q(c);
        for (const QString &sql : statements)
            ASSERT_TRUE(q.exec(sql)) << str(sql) << ": " << str(q.lastError().text());
    };
    // Only for PostgreSQL and MariaDB; callers leave out the file-based servers, which have
    // neither catalogue.
    const auto exists = [&](const QString &name) {
        QSqlQuery q(db());
        q.prepare(server() == TestServer::PostgreSQL
                      ? QStringLiteral("select count(*) from pg_database where datname = ?")
                      : QStringLiteral("select count(*) from information_schema.schemata where schema_name = ?"));
        q.addBindValue(name);
        EXPECT_TRUE(q.exec() && q.next()) << str(q.lastError().text());
        return q.value(0).toInt() > 0;
    };
    const bool keeps = server() == TestServer::MariaDB;

    // The names are kept outside the blocks because each copy ends with its block, and only
    // afterwards can its name be compared or looked up.
    QString first;
    {
        TestDatabase copy(server(), key);
        ASSERT_TRUE(copy.isValid()) << str(copy.error());
        first = copy.params().database;
        EXPECT_EQ(rows(copy), QStringList{QStringLiteral("7/sieben")});
        // Changes rows but not the table's structure: 7/sieben is replaced by 8/acht. The next
        // copy must show 7/sieben again, even where it reuses this very database.
        change(copy, {QStringLiteral("delete from kl_kept"),
                      QStringLiteral("insert into kl_kept (id, name) values (8, 'acht')")});
    }
    QString second;
    {
        TestDatabase copy(server(), key);
        ASSERT_TRUE(copy.isValid()) << str(copy.error());
        second = copy.params().database;
        // Compares two truth values: the names must be equal on MariaDB and must differ on every
        // other server.
        EXPECT_EQ(second == first, keeps) << "a finished copy serves again on MariaDB only";
        EXPECT_EQ(rows(copy), QStringList{QStringLiteral("7/sieben")});
        // A changed table: the copy is not kept.
        change(copy, {QStringLiteral("alter table kl_kept add extra integer")});
    }
    if (!second.isEmpty() && server() != TestServer::SQLite && server() != TestServer::Firebird) {
        EXPECT_FALSE(exists(second)) << str(second);
    }
    QString third;
    {
        TestDatabase copy(server(), key);
        ASSERT_TRUE(copy.isValid()) << str(copy.error());
        third = copy.params().database;
        EXPECT_NE(third, second);
        EXPECT_EQ(rows(copy), QStringList{QStringLiteral("7/sieben")}) << "no column of the copy before";
        // A session still on it: the copy is not kept either.
        QSqlDatabase other = QSqlDatabase::addDatabase(copy.params().driver, QStringLiteral("kl_kept_other"));
        kl::test::applyTestParams(other, copy.params());
        ASSERT_TRUE(other.open()) << str(other.lastError().text());
        // Called by hand so that it runs while the other session is still open; waiting for the
        // end of the block would close that session first.
        copy.drop();
        other.close();
        // The handle has to be released before removeDatabase(), as with every named connection.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("kl_kept_other"));
    }
    if (server() != TestServer::SQLite && server() != TestServer::Firebird) {
        EXPECT_FALSE(exists(third)) << str(third);
    }
    TestDatabase last(server(), key);
    ASSERT_TRUE(last.isValid()) << str(last.error());
    // The database that was dropped under an open session must not come back, and the template
    // still delivers its row.
    EXPECT_NE(last.params().database, third);
    EXPECT_EQ(rows(last), QStringList{QStringLiteral("7/sieben")});
}

} // namespace
