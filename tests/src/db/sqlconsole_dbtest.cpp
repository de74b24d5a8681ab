// The SQL console's run on every server: read-only mode refuses writes (also
// a write hidden behind a sub-select, which its read-only transaction stops),
// a writable run stores literals exactly as typed, and the captions count
// rows and affected rows.

#include "dbexec.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "readonlytransaction.h"
#include "sqlconsole.h"
#include "kl_sqlconsoletables.h"
#include "kl_testdbparams.h"
#include "kl_testenv.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Runs each test on the connection the base class supplies as adc, with the console's tables
// filled and one query object that takes the results of the runs. The helpers exec, column and
// shortcuts go to the connection directly, so a check of the stored rows does not rest on what
// query currently holds.
class SqlConsoleRunDb : public SuiteDbTest {
protected:
    void SetUp() override
    {
        SuiteDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so its outcome has
        // to be asked for here; otherwise the lines below would work on a connection that may not
        // be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tests count on the rows made here: three users with the shortcut AB and three
        // clients named Alt.
        createConsoleTables(adc.get());
        query = std::make_unique<TKLADQuery>(adc.get());
    }
    void TearDown() override
    {
        // The query was built on the raw pointer held by adc, so it has to go before the base
        // class takes the connection down.
        query.reset();
        SuiteDbTest::TearDown();
    }
    void exec(const QString &sql) { KLDBExecSQLParamsAdc(adc.get(), sql, {}); }
    QStringList column(const QString &sql) { return consoleColumn(adc.get(), sql); }
    QStringList shortcuts() { return column(QStringLiteral("select shortcut from users order by users_nr")); }

    TestHome home;
    std::unique_ptr<TKLADQuery> query;
};

} // namespace

TEST_F(SqlConsoleRunDb, ReadOnlyModeChangesNoRow)
{
    struct Case {
        const char *sql;
        TKLSQLConsoleRun::Kind kind;
    };
    const Case cases[] = {
        {"update users set shortcut = 'X'", TKLSQLConsoleRun::Refused},
        {"DELETE FROM users WHERE users_nr IN (SELECT users_nr FROM users)", TKLSQLConsoleRun::Refused},
        // Counts as a query by its SELECT; the read-only transaction stops the write.
        {"UPDATE users SET shortcut = (SELECT 'X' FROM clients WHERE client_nr = users.users_nr)",
         TKLSQLConsoleRun::Failed},
    };
    for (const Case &c : cases) {
        // The last argument turns on read-only mode. All cases share one query object, so each
        // also shows that the refusal before it left nothing behind.
        const TKLSQLConsoleRun run = KLDBSQLConsoleRun(*query, QString::fromUtf8(c.sql), true);
        EXPECT_EQ(run.kind, c.kind) << c.sql << " / " << run.message.toStdString();
        if (c.kind == TKLSQLConsoleRun::Refused)
            EXPECT_EQ(run.message, QStringLiteral("Sie können nur SELECT-Statements ausführen.")) << c.sql;
        else if (KLDBReadOnlyRefusesWrites(adc->GetDatabasetype()))
            // The server's own refusal of the write, not the console's check afterwards.
            EXPECT_NE(run.message, QStringLiteral("Sie können nur SELECT-Statements ausführen.")) << c.sql;
        else
            EXPECT_FALSE(run.message.isEmpty()) << c.sql;
        // Refused or failed, the outcome is the same: no caption, no open result, no transaction
        // left over, and all three users still AB.
        EXPECT_TRUE(run.caption.isEmpty()) << c.sql;
        EXPECT_FALSE(query->Active()) << c.sql;
        EXPECT_FALSE(adc->InTransaction()) << c.sql;
        EXPECT_EQ(shortcuts(), QStringList(3, QStringLiteral("AB"))) << c.sql;
    }
}

TEST_F(SqlConsoleRunDb, ReadOnlySelectOpensAndLeavesTheConnectionWritable)
{
    const TKLSQLConsoleRun run = KLDBSQLConsoleRun(*query, QStringLiteral("select shortcut from users"), true);
    ASSERT_EQ(run.kind, TKLSQLConsoleRun::Opened) << run.message.toStdString();
    EXPECT_EQ(run.rows, 3);
    EXPECT_TRUE(query->Active());
    EXPECT_EQ(query->RecordCount(), 3);
    // The run's transaction is over although the result is still open, so the three rows can be
    // read without it.
    EXPECT_FALSE(adc->InTransaction());
    // The read-only switch ended with the run: the next writable run writes.
    const TKLSQLConsoleRun write = KLDBSQLConsoleRun(*query, QStringLiteral("update users set shortcut = 'CD'"), false);
    EXPECT_EQ(write.kind, TKLSQLConsoleRun::Executed) << write.message.toStdString();
    EXPECT_EQ(shortcuts(), QStringList(3, QStringLiteral("CD")));
}

TEST_F(SqlConsoleRunDb, WritableUpdateStoresTheLiteralExactly)
{
    const QString key = consoleRowKey(2);
    // The literal holds what cleaning changes outside quotes: double blanks, a clause keyword and
    // a comma without a blank after it. Any rewriting inside the quotes would show in the value
    // read back below.
    const TKLSQLConsoleRun run = KLDBSQLConsoleRun(
        *query, QStringLiteral("update clients set clientname = 'a  from  b,c' where client_nr = '%1'").arg(key), false);
    ASSERT_EQ(run.kind, TKLSQLConsoleRun::Executed) << run.message.toStdString();
    EXPECT_EQ(run.rows, 1);
    EXPECT_TRUE(run.caption.startsWith(QStringLiteral("Betroffene Datensätze: 1 ("))) << run.caption.toStdString();
    // The measured time differs from run to run, so the expected end of the caption is built from
    // the run's own elapsedMs.
    EXPECT_TRUE(run.caption.endsWith(KLDBSQLConsoleElapsedText(run.elapsedMs))) << run.caption.toStdString();
    EXPECT_EQ(column(QStringLiteral("select clientname from clients where client_nr = '%1'").arg(key)),
              QStringList{QStringLiteral("a  from  b,c")});
    // Two of the three clients keep the old name, which shows that the WHERE clause survived the
    // cleaning and hit one row.
    EXPECT_EQ(column(QStringLiteral("select clientname from clients where clientname = 'Alt'")).size(), 2);
}

TEST_F(SqlConsoleRunDb, QueryCaptionCountsTheRows)
{
    const TKLSQLConsoleRun run = KLDBSQLConsoleRun(*query, QStringLiteral("select * from clients"), false);
    ASSERT_EQ(run.kind, TKLSQLConsoleRun::Opened) << run.message.toStdString();
    EXPECT_TRUE(run.caption.startsWith(QStringLiteral("&Ergebnismenge (3) ("))) << run.caption.toStdString();
    // The run also hands back the statement as cleaned, here with the clause break before FROM.
    EXPECT_EQ(run.text, QStringLiteral("SELECT *\r\n\r\nFROM clients"));
}

TEST_F(SqlConsoleRunDb, FailedQueryLeavesTheQueryClosed)
{
    // A result is opened first so that the failing run has something to close; on a fresh query
    // the check for a closed query would pass without proving anything.
    ASSERT_EQ(KLDBSQLConsoleRun(*query, QStringLiteral("select * from users"), false).kind, TKLSQLConsoleRun::Opened);
    // Read-only mode puts this run in a transaction, which has to end on the error path too.
    const TKLSQLConsoleRun run = KLDBSQLConsoleRun(*query, QStringLiteral("select * from no_such_table"), true);
    EXPECT_EQ(run.kind, TKLSQLConsoleRun::Failed);
    EXPECT_FALSE(run.message.isEmpty());
    EXPECT_FALSE(query->Active());
    EXPECT_FALSE(adc->InTransaction());
}

TEST_F(SqlConsoleRunDb, TableNameQueryOfTheServerRuns)
{
    const int type = adc->GetDatabasetype();
    const TKLSQLConsoleRun run = KLDBSQLConsoleRun(*query, KLDBSQLConsoleTableNamesSQL(type), true);
    ASSERT_EQ(run.kind, TKLSQLConsoleRun::Opened) << run.message.toStdString();
    QStringList names;
    // In sqlite_master the first column is the object's type and the second its name, hence field
    // 1 there and field 0 elsewhere. Trimming and lower case even out catalogs that pad names or
    // store them in upper case.
    for (query->First(); !query->Eof(); query->Next())
        names << query->Fields(type == kldbtSQLite ? 1 : 0).AsString().trimmed().toLower();
    EXPECT_TRUE(names.contains(QStringLiteral("users"))) << names.join(u',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("clients"))) << names.join(u',').toStdString();
    const TKLSQLConsoleRun info = KLDBSQLConsoleRun(*query, KLDBSQLConsoleTableInfoSQL(type), true);
    EXPECT_EQ(info.kind, TKLSQLConsoleRun::Opened) << info.message.toStdString();
    // "show tables" is a query where the server has it.
    if (type == kldbtMySQL) {
        const TKLSQLConsoleRun show = KLDBSQLConsoleRun(*query, QStringLiteral("show tables"), true);
        EXPECT_EQ(show.kind, TKLSQLConsoleRun::Opened) << show.message.toStdString();
        // Exactly users and clients, so a further table in the fixture's database would change
        // this number.
        EXPECT_EQ(show.rows, 2);
    }
}

TEST_F(SqlConsoleRunDb, ReadOnlyRunRefusesInsideAnOpenTransaction)
{
    adc->StartTransaction();
    // The callback is empty, so the exception can only come from the helper itself, which finds
    // the transaction already open. The rollback then ends that transaction before TearDown.
    EXPECT_THROW(KLDBRunReadOnly(*adc, [] {}), Exception);
    adc->Rollback();
}

// The grid's delete: the current row goes from the table and from the result,
// found by the primary key or, without one, by all its values.
TEST_F(SqlConsoleRunDb, DeleteRemovesTheCurrentRowFromTableAndResult)
{
    exec(QStringLiteral("create table nokey (a int, b varchar(10))"));
    exec(QStringLiteral("insert into nokey (a, b) values (1, 'x')"));
    // This row is the one deleted below. A comparison written as b = NULL is not true for any row,
    // so the delete has to treat the null separately to find it.
    exec(QStringLiteral("insert into nokey (a, b) values (2, null)"));
    exec(QStringLiteral("insert into nokey (a, b) values (3, 'z')"));
    struct Case {
        const char *select;
        const char *count;
        int row;
        // First-column values expected after the delete, both in the open result and in the table
        // read anew.
        QStringList left;
    };
    const Case cases[] = {
        {"select client_nr from clients order by client_nr", "select client_nr from clients order by client_nr", 2,
         {consoleRowKey(1), consoleRowKey(3)}},
        // Without a key, and the row's NULL is matched as NULL.
        {"select a, b from nokey order by a", "select a from nokey order by a", 2, {QStringLiteral("1"), QStringLiteral("3")}},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(KLDBSQLConsoleRun(*query, QString::fromUtf8(c.select), false).kind, TKLSQLConsoleRun::Opened) << c.select;
        query->MoveTo(99);   // clamped to the last row
        // MoveTo and RecNo count rows from 1, while RowValue below counts from 0.
        EXPECT_EQ(query->RecNo(), 3);
        query->MoveTo(c.row);
        query->Delete();
        EXPECT_EQ(query->RecordCount(), 2) << c.select;
        EXPECT_EQ(query->RowValue(0, 0).toString(), c.left.at(0)) << c.select;
        EXPECT_EQ(query->RowValue(1, 0).toString(), c.left.at(1)) << c.select;
        // Two rows are left at indexes 0 and 1, so index 2 is past the end and gives an invalid
        // value instead of the deleted row's data.
        EXPECT_FALSE(query->RowValue(2, 0).isValid());
        // Read back through a separate statement, because a row dropped from the result alone
        // would pass the checks above.
        EXPECT_EQ(column(QString::fromUtf8(c.count)), c.left) << c.select;
    }
}
