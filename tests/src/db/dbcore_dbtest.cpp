// The connection, query and execute layer on every server type (SQLite,
// PostgreSQL, MariaDB, Firebird): error log lines, affected rows, paging, values
// stored verbatim, backslashes, the system row key, row editing, a killed
// session and its reconnect, one connection per thread, and the ODBC path.
#include "dbexec.h"
#include "db_testtext.h"
#include "dbfactory.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "kltransaction.h"
#include "sqlbuilders.h"
#include "sqldialect.h"
#include "kl_testdb.h"

#include "kl_testenv.h"
#include "kl_testsupport.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

using namespace kl;
using kl::test::str;
using kl::test::TestServer;

namespace {

// The connection parameter text that reaches the test database.
QString paramsFor(const test::TestDbParams &p)
{
    QStringList lines;
    switch (p.server) {
    case TestServer::SQLite:
        lines << QStringLiteral("DriverID=SQLite") << QStringLiteral("Database=") + p.database
              << QStringLiteral("OpenMode=CreateUTF16");
        break;
    case TestServer::PostgreSQL:
        lines << QStringLiteral("DriverID=PG") << QStringLiteral("Server=") + p.host
              << QStringLiteral("Database=") + p.database << QStringLiteral("Port=%1").arg(p.port)
              << QStringLiteral("User_Name=") + p.user << QStringLiteral("Password=") + p.password
              << QStringLiteral("CharacterSet=UTF8") << QStringLiteral("ApplicationName=Vantrel");
        break;
    case TestServer::MariaDB:
        lines << QStringLiteral("DriverID=MySQL") << QStringLiteral("Database=") + p.database
              << QStringLiteral("Server=") + p.host << QStringLiteral("Port=%1").arg(p.port)
              << QStringLiteral("User_Name=") + p.user << QStringLiteral("Password=") + p.password
              << QStringLiteral("KeepConnection=1") << QStringLiteral("CharacterSet=UTF8");
        break;
    case TestServer::Firebird:
        lines << QStringLiteral("DriverID=FB") << QStringLiteral("Database=") + p.database
              << QStringLiteral("Server=") + p.host << QStringLiteral("Port=%1").arg(p.port)
              << QStringLiteral("User_Name=") + p.user << QStringLiteral("Password=") + p.password
              << QStringLiteral("Protocol=Local") << QStringLiteral("CharacterSet=UTF8");
        break;
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

class CoreDbTest : public test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        params = paramsFor(DbTest::params());
        adc = std::make_unique<TKLADConnection>();
        adc->SetName(QStringLiteral("test"));
        adc->SetParams(params);
        adc->SetCheckCreateRightsAfterConnect(false);
        adc->Open();
    }
    void TearDown() override
    {
        KLDBSetConnectionParamsText(QString());
        adc.reset();
        DbTest::TearDown();
    }
    void exec(const QString &sql)
    {
        ASSERT_TRUE(KLDBExecSQL(sql, false, &log, adc.get())) << str(sql) << "\n" << str(log.join(QLatin1Char('\n')));
    }
    QString text(const QString &sql) { return KLDBOpenSQLValue(sql, TVariant(QString()), false, adc.get()).toString(); }
    int number(const QString &sql) { return KLDBOpenSQLValue(sql, TVariant(0), false, adc.get()).toInt(); }
    // "select <expr>" as the server takes it (Firebird needs a table).
    QString selectOne(const QString &expr) const
    {
        return server() == TestServer::Firebird ? QStringLiteral("select %1 from rdb$database").arg(expr)
                                                : QStringLiteral("select %1").arg(expr);
    }

    test::TestHome home;
    QString params;
    std::unique_ptr<TKLADConnection> adc;
    QStringList log;
    std::shared_ptr<test::RecordingNotifier> notes = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notes};
};

} // namespace

TEST_F(CoreDbTest, SyntaxErrorAppendsTheFiveLogLinesAndAnswersFalse)
{
    QStringList lines;
    const quint64 errorsBefore = adc->ErrorCount();
    EXPECT_FALSE(KLDBExecSQL(QStringLiteral("updte nothing set a = 1"), false, &lines, adc.get()));
    // The swallowed error is still counted, so a caller can tell it from a refusal.
    EXPECT_EQ(adc->ErrorCount(), errorsBefore + 1);
    ASSERT_EQ(lines.size(), 5) << str(lines.join(QLatin1Char('\n')));
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("FEHLER: "))) << str(lines[0]);
    EXPECT_GT(lines[0].size(), 8);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("KOMMANDO: "))) << str(lines[1]);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("updte"), Qt::CaseInsensitive)) << str(lines[1]);
    EXPECT_EQ(lines[2], QStringLiteral(" "));
    EXPECT_EQ(lines[3], QString(40, QLatin1Char('=')));
    EXPECT_EQ(lines[4], QStringLiteral(" "));
    EXPECT_TRUE(notes->messages.isEmpty());
    // The connection stays usable.
    EXPECT_TRUE(adc->Connected());
    EXPECT_EQ(number(selectOne(QStringLiteral("1"))), 1);
    EXPECT_EQ(adc->ErrorCount(), errorsBefore + 1);
}

TEST_F(CoreDbTest, UpdateMatchingThreeRowsReturnsThree)
{
    exec(QStringLiteral("create table t (i int not null primary key, s varchar(10))"));
    exec(QStringLiteral("insert into t (i, s) values (1, 'a')"));
    exec(QStringLiteral("insert into t (i, s) values (2, 'a')"));
    exec(QStringLiteral("insert into t (i, s) values (3, 'a')"));
    exec(QStringLiteral("insert into t (i, s) values (4, 'b')"));
    int rows = -1;
    EXPECT_EQ(KLDBExecSQLRows(QStringLiteral("update t set s = 'c' where s = 'a'"), rows, false, &log, adc.get()), 3);
    EXPECT_EQ(rows, 3);
    // Matched rows count even when nothing changes (MariaDB connects with found rows).
    EXPECT_EQ(KLDBExecSQLRows(QStringLiteral("update t set s = 'c' where s = 'c'"), rows, false, &log, adc.get()), 3);
    EXPECT_EQ(KLDBExecSQLRows(QStringLiteral("delete from t where i > 3"), rows, false, &log, adc.get()), 1);
    EXPECT_TRUE(log.isEmpty()) << str(log.join(QLatin1Char('\n')));
}

// A "select *" run often enough to be kept as a prepared statement meets a
// table that gained a column (through either way of running a command): the
// next read sees the new column instead of failing or reading past the row.
TEST_F(CoreDbTest, KeptStatementFollowsAChangedTable)
{
    exec(QStringLiteral("create table w (i int not null primary key)"));
    exec(QStringLiteral("insert into w (i) values (1)"));
    const QString all = QStringLiteral("select * from w");
    const auto columns = [&] {
        TKLADQuery q(adc.get());
        EXPECT_TRUE(KLDBOpenQuery(&q, all));
        return q.FieldCount();
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(columns(), 1);
    exec(QStringLiteral("alter table w add j int"));
    EXPECT_EQ(columns(), 2);
    EXPECT_EQ(columns(), 2);
    TKLADQuery alter(adc.get());
    alter.SetSQL(QStringLiteral("alter table w add k int"));
    alter.ExecSQL();
    EXPECT_EQ(columns(), 3);
    EXPECT_EQ(number(QStringLiteral("select count(*) from w")), 1);
}

// A kept read run again sees what another connection has committed since its
// last run, outside a transaction and in the next transaction after a commit.
TEST_F(CoreDbTest, AKeptReadSeesWhatAnotherConnectionCommittedSinceItsLastRun)
{
    exec(QStringLiteral("create table kf (k varchar(38) not null primary key, n int)"));
    exec(QStringLiteral("insert into kf (k, n) values ('a', 0)"));
    TKLADConnection other;
    other.SetName(QStringLiteral("other"));
    other.SetParams(params);
    other.SetCheckCreateRightsAfterConnect(false);
    other.Open();
    const auto read = [&] {
        const auto q = KLDBOpenSQLParams(QStringLiteral("select n from kf where k = :kkey"),
                                         {{QStringLiteral("kkey"), QStringLiteral("a")}}, false, adc.get());
        q->First();
        return q->Eof() ? -1 : q->Fields(0).AsInteger();
    };
    int n = 0;
    for (const bool inTransaction : {false, true, false}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "autocommit");
        for (int round = 0; round < 3; ++round) {
            if (inTransaction)
                adc->StartTransaction();
            EXPECT_EQ(read(), n) << round;
            if (inTransaction)
                adc->Commit();
            ++n;
            ASSERT_TRUE(KLDBExecSQLValues(QStringLiteral("update kf set n = ? where k = ?"), {n, QStringLiteral("a")},
                                          false, &log, &other))
                << str(log.join(u'\n'));
        }
    }
    EXPECT_EQ(read(), n);
}

// Statements with bound values are kept prepared once they recur, inside a
// transaction too: each run binds its own values, and reads see the rows the
// same transaction wrote.
TEST_F(CoreDbTest, KeptStatementsTakeTheirValuesAfreshOnEachRun)
{
    exec(QStringLiteral("create table kv (k varchar(38) not null primary key, n int)"));
    const QString insert = QStringLiteral("insert into kv (k, n) values (?, ?)");
    const QString read = QStringLiteral("select n from kv where k = :kkey");
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "autocommit");
        exec(QStringLiteral("delete from kv"));
        if (inTransaction)
            adc->StartTransaction();
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(KLDBExecSQLValues(insert, {QStringLiteral("k%1").arg(i), 10 * i}, false, &log, adc.get()))
                << str(log.join(u'\n'));
        for (int i = 4; i >= 0; --i) {
            const auto q = KLDBOpenSQLParams(read, {{QStringLiteral("kkey"), QStringLiteral("k%1").arg(i)}}, false,
                                             adc.get());
            q->First();
            ASSERT_FALSE(q->Eof()) << i;
            EXPECT_EQ(q->Fields(0).AsInteger(), 10 * i);
        }
        int rows = 0;
        KLDBExecSQLCore(QStringLiteral("update kv set n = n + 1 where k <> ?"), rows, adc.get(), {QStringLiteral("k0")});
        EXPECT_EQ(rows, 4);
        KLDBExecSQLCore(QStringLiteral("update kv set n = n + 1 where k <> ?"), rows, adc.get(), {QStringLiteral("k1")});
        EXPECT_EQ(rows, 4);
        if (inTransaction)
            adc->Commit();
        EXPECT_EQ(number(QStringLiteral("select sum(n) from kv")), 10 * (0 + 1 + 2 + 3 + 4) + 8);
    }
}

// SQLite and PostgreSQL keep a text's prepared statement from its second run
// on and run it again for each later one; MariaDB and Firebird keep none.
// Texts that differ, or bind other names, never get each other's statement,
// and closing the connection (as a reconnect does) drops the kept ones.
// Inserts held back on PostgreSQL go with the next write as one statement or
// with the commit; a read of their table sends them first, a rollback drops
// them, and a held insert that fails fails the commit. Elsewhere each
// statement goes on its own, with the same rows in the end.
TEST_F(CoreDbTest, HeldInsertsGoWithTheNextWriteAndAReadOfTheirTableSeesThem)
{
    exec(QStringLiteral("create table hw_a (n int, t varchar(20))"));
    exec(QStringLiteral("create table hw_b (n int)"));
    exec(QStringLiteral("insert into hw_b (n) values (1)"));
    const QString insertA = QStringLiteral("insert into hw_a (n, t) values (?, ?)");
    const auto count = [&](const QString &table) {
        const auto q = KLDBOpenSQL(QStringLiteral("select count(*) from %1").arg(table), false, adc.get());
        q->First();
        return q->Fields(0).AsInteger();
    };
    QStringList sent;
    adc->SetStatementObserver([&](const QString &sql) { sent << sql.section(u' ', 0, 0).toLower(); });
    const bool pg = server() == TestServer::PostgreSQL;
    {
        TKLTransaction txn(*adc);
        adc->SetCombineWrites(true);
        EXPECT_EQ(adc->ExecDirect(insertA, {1, QStringLiteral("eins")}), 1);
        EXPECT_EQ(count(QStringLiteral("hw_b")), 1);   // another table: the insert stays held
        EXPECT_EQ(adc->HeldWriteCount(), pg ? 1u : 0u);
        EXPECT_EQ(adc->ExecDirect(QStringLiteral("update hw_b set n = ? where n = ?"), {2, 1}), 1);
        EXPECT_EQ(adc->HeldWriteCount(), 0u);
        EXPECT_EQ(adc->ExecDirect(insertA, {2, QStringLiteral("zwei")}), 1);
        EXPECT_EQ(count(QStringLiteral("hw_a")), 2);   // sent first
        EXPECT_EQ(adc->ExecDirect(insertA, {3, QStringLiteral("drei")}), 1);
        txn.commit();
        adc->SetCombineWrites(false);
    }
    EXPECT_EQ(sent, pg ? QStringList({QStringLiteral("select"), QStringLiteral("with"), QStringLiteral("insert"),
                                      QStringLiteral("select"), QStringLiteral("insert")})
                       : QStringList({QStringLiteral("insert"), QStringLiteral("select"), QStringLiteral("update"),
                                      QStringLiteral("insert"), QStringLiteral("select"), QStringLiteral("insert")}));
    adc->SetStatementObserver({});
    EXPECT_EQ(count(QStringLiteral("hw_a")), 3);
    EXPECT_EQ(number(QStringLiteral("select n from hw_b")), 2);
    EXPECT_EQ(text(QStringLiteral("select t from hw_a where n = 3")), QStringLiteral("drei"));
    {
        // Rolled back: nothing of it stays, held or sent.
        TKLTransaction txn(*adc);
        adc->SetCombineWrites(true);
        adc->ExecDirect(insertA, {4, QStringLiteral("vier")});
        txn.rollback();
        adc->SetCombineWrites(false);
    }
    EXPECT_EQ(adc->HeldWriteCount(), 0u);
    EXPECT_EQ(count(QStringLiteral("hw_a")), 3);
    {
        // A held insert that fails: the commit fails and the transaction has ended.
        TKLTransaction txn(*adc);
        adc->SetCombineWrites(true);
        bool failed = false;
        bool openAfterFailure = true;
        try {
            adc->ExecDirect(insertA, {5, QStringLiteral("fünf")});
            adc->ExecDirect(QStringLiteral("insert into hw_b (no_such_column) values (?)"), {6});
            txn.commit();
        } catch (const std::exception &) {
            failed = true;
            openAfterFailure = adc->InTransaction();
        }
        adc->SetCombineWrites(false);
        EXPECT_TRUE(failed);
        if (pg) {
            EXPECT_FALSE(openAfterFailure);   // the commit met the failure
        }
    }
    EXPECT_EQ(count(QStringLiteral("hw_a")), 3);
    EXPECT_EQ(count(QStringLiteral("hw_b")), 1);
}

TEST_F(CoreDbTest, KeptStatementsAreReusedPerTextAndDroppedOnClose)
{
    exec(QStringLiteral("create table ks (k varchar(38) not null primary key, n int, m int)"));
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("insert into ks (k, n, m) values ('k%1', %1, %2)").arg(i).arg(100 + i));
    // Firebird's driver would keep a kept read in the transaction of its first run.
    const bool keeps = server() != TestServer::Firebird;
    EXPECT_EQ(adc->KeepsStatements(), keeps);
    // Texts that differ in one column only, and the same text binding another name.
    const QString readN = QStringLiteral("select n from ks where k = :kkey");
    const QString readM = QStringLiteral("select m from ks where k = :kkey");
    const QString readMOther = QStringLiteral("select m from ks where k = :other");
    const auto read = [&](const QString &sql, const QString &name, int i) {
        const auto q = KLDBOpenSQLParams(sql, {{name, QStringLiteral("k%1").arg(i)}}, false, adc.get());
        q->First();
        return q->Eof() ? -1 : q->Fields(0).AsInteger();
    };
    const TKLADConnection::TStatementCounts before = adc->StatementCounts();
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(read(readN, QStringLiteral("kkey"), i), i) << round;
            EXPECT_EQ(read(readM, QStringLiteral("kkey"), i), 100 + i) << round;
            EXPECT_EQ(read(readMOther, QStringLiteral("other"), i), 100 + i) << round;
        }
    }
    const TKLADConnection::TStatementCounts after = adc->StatementCounts();
    // Three texts, twelve runs each: one plain run, one prepare, ten reuses.
    EXPECT_EQ(after.prepared - before.prepared, keeps ? 3u : 0u);
    EXPECT_EQ(after.reused - before.reused, keeps ? 30u : 0u);
    EXPECT_EQ(adc->CachedStatementCount() > 0, keeps);
    adc->Close();
    EXPECT_EQ(adc->CachedStatementCount(), 0u);
    adc->Open();
    // What the connection itself runs when it opens is prepared afresh too.
    const TKLADConnection::TStatementCounts opened = adc->StatementCounts();
    EXPECT_EQ(opened.reused, after.reused) << "a statement of the closed connection was run";
    EXPECT_EQ(read(readN, QStringLiteral("kkey"), 2), 2);
    const TKLADConnection::TStatementCounts reopened = adc->StatementCounts();
    EXPECT_EQ(reopened.reused, after.reused) << "a statement of the closed connection was run";
    EXPECT_EQ(reopened.prepared - opened.prepared, keeps ? 1u : 0u);
}

// A run that binds fewer values than the kept statement's earlier runs gets
// what a statement prepared afresh gives, never the earlier run's values.
TEST_F(CoreDbTest, KeptStatementsNeverPassOnTheValuesOfAnEarlierRun)
{
    exec(QStringLiteral("create table kl (k varchar(38) not null primary key, n int)"));
    exec(QStringLiteral("insert into kl (k, n) values ('a', 1)"));
    exec(QStringLiteral("insert into kl (k, n) values ('b', 2)"));
    const QString sql = QStringLiteral("select count(*) from kl where k = :first or k = :second");
    // The outcome of one run: the count, or "error".
    const auto run = [&](TKLADConnection *connection, const TKLBoundValues &values) -> std::string {
        try {
            const auto q = KLDBOpenSQLParams(sql, values, false, connection);
            q->First();
            return std::to_string(q->Fields(0).AsInteger());
        } catch (const std::exception &) {
            return "error";
        }
    };
    const TKLBoundValues both = {{QStringLiteral("first"), QStringLiteral("a")},
                                 {QStringLiteral("second"), QStringLiteral("b")}};
    const TKLBoundValues firstOnly = {{QStringLiteral("first"), QStringLiteral("a")}};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(run(adc.get(), both), "2");
    // The same runs on a connection that has kept nothing yet.
    TKLADConnection fresh;
    fresh.SetParams(params);
    fresh.SetCheckCreateRightsAfterConnect(false);
    fresh.Open();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(run(adc.get(), firstOnly), run(&fresh, firstOnly)) << "run " << i;
    EXPECT_EQ(run(adc.get(), both), "2");
}

// The primary key a row update is narrowed by is kept per table; a table
// created again with another key must not be written through the old one
// (rows sharing the old key column would all change).
TEST_F(CoreDbTest, KeptPrimaryKeyFollowsARecreatedTable)
{
    const QString table = KLDBSqlDialect(adc->GetDatabasetype()).foldIdentifier(QStringLiteral("pkeys"));
    const auto keyNames = [&] {
        const QSqlIndex index = adc->PrimaryIndex(table);
        QStringList names;
        for (int k = 0; k < index.count(); ++k)
            names << index.fieldName(k).toLower();
        return names;
    };
    const auto editNote = [&](const QString &where, const QString &note) {
        TKLADQuery q(adc.get());
        ASSERT_TRUE(KLDBOpenQuery(&q, QStringLiteral("select * from pkeys where ") + where));
        q.Edit();
        q.FieldByName(QStringLiteral("note")).SetAsString(note);
        q.Post();
    };
    struct Layout {
        const char *key;
        const char *rows[2];    // they share the other column's value
        const char *editWhere;  // the row edited
        const char *expected;   // notes by a then b after the edit
    };
    const Layout layouts[] = {
        {"a", {"1, 10", "2, 10"}, "a = 1", "y,x"},
        {"b", {"1, 10", "1, 20"}, "b = 10", "y,x"},
        {"a", {"1, 10", "2, 10"}, "a = 2", "x,y"},
    };
    bool created = false;
    for (const Layout &l : layouts) {
        if (created)
            exec(QStringLiteral("drop table pkeys"));
        exec(QStringLiteral("create table pkeys (a int not null, b int not null, note varchar(10), primary key (%1))")
                 .arg(QLatin1String(l.key)));
        created = true;
        for (const char *row : l.rows)
            exec(QStringLiteral("insert into pkeys (a, b, note) values (%1, 'x')").arg(QLatin1String(row)));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(keyNames(), QStringList{QLatin1String(l.key)}) << l.key;
        editNote(QLatin1String(l.editWhere), QStringLiteral("y"));
        QStringList notes;
        TKLADQuery all(adc.get());
        ASSERT_TRUE(KLDBOpenQuery(&all, QStringLiteral("select note from pkeys order by a, b")));
        for (all.First(); !all.Eof(); all.Next())
            notes << all.Fields(0).AsString();
        EXPECT_EQ(notes.join(u','), QLatin1String(l.expected)) << l.key << " " << l.editWhere;
    }
}

TEST_F(CoreDbTest, PagingSkipTwentyMaxTenGivesRowsTwentyOneToThirty)
{
    exec(QStringLiteral("create table n (i int not null primary key)"));
    QStringList inserts;
    for (int i = 45; i >= 1; --i)
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("insert into n (i) values (?)"), {i}, adc.get()));
    TKLADQuery q(adc.get());
    ASSERT_TRUE(KLDBOpenQuery(&q, QStringLiteral("select i from n order by i"), 20, 10));
    QList<int> got;
    for (q.First(); !q.Eof(); q.Next())
        got << q.Fields(0).AsInteger();
    QList<int> want;
    for (int i = 21; i <= 30; ++i)
        want << i;
    EXPECT_EQ(got, want);
    ASSERT_TRUE(KLDBOpenQuery(&q, QStringLiteral("select i from n order by i"), 0, 10));
    EXPECT_EQ(q.RecordCount(), 45);
    ASSERT_TRUE(KLDBOpenQuery(&q, QStringLiteral("select i from n order by i"), 40, 10));
    EXPECT_EQ(q.RecordCount(), 5);
}

TEST_F(CoreDbTest, AForwardReadKeepsEveryRowWhileOtherStatementsRunBesideIt)
{
    exec(QStringLiteral("create table n (i int not null primary key)"));
    for (int i = 45; i >= 1; --i)
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("insert into n (i) values (?)"), {i}, adc.get()));
    const auto q = KLDBOpenSQLForward(QStringLiteral("select i from n where i >= :low order by i"),
                                      {{QStringLiteral("low"), 1}}, false, adc.get());
    QList<int> got;
    for (; !q->Eof(); q->Next()) {
        got << q->Fields(0).AsInteger();
        EXPECT_EQ(q->RecordCount(), got.size()) << "the rows read so far";
        EXPECT_FALSE(q->AllRowsRead());
        if (got.size() == 10) {
            // what the lists do per row: look-ups, and a read of their own
            EXPECT_EQ(number(QStringLiteral("select count(*) from n")), 45);
            const auto inner = KLDBOpenSQLForward(QStringLiteral("select i from n where i > :low order by i"),
                                                  {{QStringLiteral("low"), 40}}, false, adc.get());
            int innerRows = 0;
            for (; !inner->Eof(); inner->Next())
                ++innerRows;
            EXPECT_EQ(innerRows, 5);
        }
    }
    QList<int> want;
    for (int i = 1; i <= 45; ++i)
        want << i;
    EXPECT_EQ(got, want);
    EXPECT_TRUE(q->AllRowsRead());
    EXPECT_EQ(q->RecordCount(), 45);
    EXPECT_THROW(q->Prior(), Exception) << "a forward read does not go back";

    TKLADQuery paged(adc.get());
    paged.Unidirectional = true;
    ASSERT_TRUE(KLDBOpenQuery(&paged, QStringLiteral("select i from n order by i"), 20, 10));
    got.clear();
    for (paged.First(); !paged.Eof(); paged.Next())
        got << paged.Fields(0).AsInteger();
    want.clear();
    for (int i = 21; i <= 30; ++i)
        want << i;
    EXPECT_EQ(got, want);

    const auto none = KLDBOpenSQLForward(QStringLiteral("select i from n where i > 99"), {}, false, adc.get());
    EXPECT_TRUE(none->Eof());
    EXPECT_TRUE(none->IsEmpty());
    EXPECT_TRUE(none->AllRowsRead());
}

TEST_F(CoreDbTest, BoundValuesAreStoredVerbatim)
{
    exec(QStringLiteral("create table cards (card_nr varchar(38) not null primary key, cardnumber varchar(100), "
                        "name varchar(200))"));
    struct Case {
        const char *card;
        const char *name;
    } cases[] = {
        {"0815'4711", "O'Brien \"Bob\""},
        {"12;34", "Meier; drop table cards; --"},
        {"-- 99", "-- Kommentar"},
        {":now", ":kluser_nr :klsystem_nr :thisweek"},
        {"{fn ucase('x')}", "{d 2024-03-05} {id cards} {e 1.5}"},
        {"C:\\temp\\neu", "back\\slash \\' \\\\"},
        {"?", "? :1 $1 %s"},
        {"äöü", "Grüße aus Köln – €"},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString key = QStringLiteral("{%1}").arg(++n);
        const QString card = QString::fromUtf8(c.card);
        const QString name = QString::fromUtf8(c.name);
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("insert into cards (card_nr, cardnumber, name) values (?, ?, ?)"),
                                      {key, card, name}, adc.get()))
            << c.card;
        TKLADQuery q(adc.get());
        q.SetSQL(QStringLiteral("select cardnumber, name from cards where card_nr = :k"));
        q.SetParam(QStringLiteral("k"), key);
        q.Open();
        ASSERT_EQ(q.RecordCount(), 1) << c.card;
        EXPECT_EQ(q.Fields(0).AsString(), card) << c.card;
        EXPECT_EQ(q.Fields(1).AsString(), name) << c.name;
        // Looked up by the value itself, bound again.
        TKLADQuery back(adc.get());
        back.SetSQL(QStringLiteral("select card_nr from cards where cardnumber = :c and name = :n"));
        back.SetParam(QStringLiteral("c"), card);
        back.SetParam(QStringLiteral("n"), name);
        back.Open();
        ASSERT_EQ(back.RecordCount(), 1) << c.card;
        EXPECT_EQ(back.Fields(0).AsString(), key);
    }
    EXPECT_EQ(number(QStringLiteral("select count(*) from cards")), int(std::size(cases)));
}

// The case-blind search ({ucase(column)} like {ucase(:text)}, the lists'
// search fields) folds umlauts and other letters beyond ASCII on every server,
// SQLite too; NULL stays NULL.
TEST_F(CoreDbTest, CaseBlindSearchFoldsEveryLetterOnEveryServer)
{
    exec(QStringLiteral("create table towns (town_nr integer not null primary key, name varchar(100))"));
    const QStringList names = {QStringLiteral("Köln"), QStringLiteral("KÖLNER Dom"), QStringLiteral("Łódź"),
                               QStringLiteral("Ærøskøbing"), QStringLiteral("Bonn")};
    for (qsizetype i = 0; i < names.size(); ++i)
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("insert into towns (town_nr, name) values (?, ?)"),
                                      {int(i + 1), names[i]}, adc.get()));
    exec(QStringLiteral("insert into towns (town_nr, name) values (9, null)"));
    const int type = adc->GetDatabasetype();
    const QString sql = QStringLiteral("select name from towns where ") +
                        KLDBLikeCondition(QStringLiteral("name"), QStringLiteral("text"), type) +
                        QStringLiteral(" order by town_nr");
    struct Row {
        QString typed;
        QStringList found;
    };
    const QList<Row> rows = {
        {QStringLiteral("KÖLN"), {names[0], names[1]}},
        {QStringLiteral("köln"), {names[0], names[1]}},
        {QStringLiteral("kÖlNeR"), {names[1]}},
        {QStringLiteral("łÓdŹ"), {names[2]}},
        {QStringLiteral("ÆRØ"), {names[3]}},
        {QStringLiteral("bonn"), {names[4]}},
        {QStringLiteral("Paris"), {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        auto q = KLDBOpenSQLParams(sql, {{QStringLiteral("text"), KLDBLikeContainsPattern(row.typed, type)}}, false,
                                   adc.get());
        ASSERT_TRUE(q);
        QStringList found;
        for (q->First(); !q->Eof(); q->Next())
            found << q->Fields(0).AsString();
        EXPECT_EQ(found, row.found);
    }
    EXPECT_EQ(number(QStringLiteral("select count(*) from towns where {ucase(name)} is null")), 1);
    EXPECT_EQ(text(QStringLiteral("select {lcase(name)} from towns where town_nr = 2")), QStringLiteral("kölner dom"));
}

TEST_F(CoreDbTest, BackslashInALiteralIsStoredAsWritten)
{
    exec(QStringLiteral("create table p (i int not null primary key, path varchar(100))"));
    exec(QStringLiteral("insert into p (i, path) values (1, 'C:\\temp\\neu')"));
    exec(QStringLiteral("update p set path = 'D:\\daten\\' where i = 1"));
    TKLADQuery q(adc.get());
    q.SetSQL(QStringLiteral("select path from p where i = :i"));
    q.SetParam(QStringLiteral("i"), 1);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("D:\\daten\\"));
    EXPECT_EQ(KLDBOpenSQLValue(QStringLiteral("select path from p where i = 1"), TVariant(QString()), false, adc.get())
                  .toString(),
              QStringLiteral("D:\\daten\\"));
}

TEST_F(CoreDbTest, SystemRowKeyExpandsTheMacro)
{
    exec(QStringLiteral("create table {id system} (system_nr varchar(38) not null primary key, patchlevel int, "
                        "settings varchar(20))"));
    exec(QStringLiteral("insert into {id system} (system_nr, patchlevel, settings) values ('{OLD}', 80, 'alt')"));
    exec(QStringLiteral("insert into {id system} (system_nr, patchlevel, settings) values ('{NEW}', 94, 'neu')"));
    adc->Close();
    adc->Open();
    EXPECT_EQ(adc->SystemNr(), QStringLiteral("{NEW}"));
    EXPECT_EQ(text(QStringLiteral("select settings from {id system} where system_nr = :klsystem_nr")),
              QStringLiteral("neu"));
    EXPECT_EQ(adc->Patchlevel(), 94);
}

TEST_F(CoreDbTest, RowEditingAndStampedFieldUpdates)
{
    exec(QStringLiteral("create table times (times_nr varchar(38) not null primary key, comment varchar(10), "
                        "lastchange timestamp, lastchangeby_nr varchar(38))"));
    exec(QStringLiteral("insert into times (times_nr, comment) values ('{1}', 'a')"));
    exec(QStringLiteral("insert into times (times_nr, comment) values ('{2}', 'a')"));
    TKLADQuery q(adc.get());
    ASSERT_TRUE(KLDBOpenQuery(&q, QStringLiteral("select * from times where times_nr = '{1}'")));
    q.Edit();
    TKLField *comment = q.FindField(QStringLiteral("comment"));
    ASSERT_NE(comment, nullptr);
    const QString longText = QStringLiteral("ABCDEFGHIJKLMNOP");
    KLDBSetFieldString(comment, longText);
    // SQLite reports no declared length; the servers cut at varchar(10).
    const QString stored = server() == TestServer::SQLite ? longText : longText.left(10);
    EXPECT_EQ(comment->AsString(), stored);
    q.FieldByName(QStringLiteral("lastchange")).SetAsDateTime(EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));
    q.Post();
    TKLADQuery r(adc.get());
    ASSERT_TRUE(KLDBOpenQuery(&r, QStringLiteral("select comment, lastchange from times where times_nr = '{1}'")));
    EXPECT_EQ(r.Fields(0).AsString(), stored);
    EXPECT_DOUBLE_EQ(double(r.Fields(1).AsDateTime()), double(EncodeDateTime(2024, 3, 5, 14, 7, 9, 0)));
    EXPECT_EQ(text(QStringLiteral("select comment from times where times_nr = '{2}'")), QStringLiteral("a"));
    q.Append();
    q.FieldByName(QStringLiteral("times_nr")).SetAsString(QStringLiteral("{3}"));
    q.FieldByName(QStringLiteral("comment")).SetAsString(QStringLiteral("neu"));
    q.Post();
    EXPECT_EQ(text(QStringLiteral("select comment from times where times_nr = '{3}'")), QStringLiteral("neu"));
}

TEST_F(CoreDbTest, ServerQuestions)
{
    EXPECT_TRUE(adc->MSSQLIsDBOwner());
    EXPECT_TRUE(adc->DriverVersion().isEmpty());
    EXPECT_TRUE(adc->HasIndex(QStringLiteral("nothere")) == false);
    exec(QStringLiteral("create table users (user_nr varchar(38) not null primary key)"));
    exec(QStringLiteral("create table times (times_nr varchar(38))"));
    EXPECT_TRUE(adc->HasIndex(QStringLiteral("users")));
    const QStringList missing = adc->CheckMissingIndexes();
    ASSERT_EQ(missing.size(), 1);
    EXPECT_EQ(missing[0].toLower(), QStringLiteral("times"));
    adc->Close();
    adc->SetCheckCreateRightsAfterConnect(true);
    adc->Open();
    EXPECT_TRUE(adc->HasCreateRightsTable);
    if (server() == TestServer::MariaDB) {
        EXPECT_FALSE(adc->MySQLVersion().isEmpty());
        EXPECT_FALSE(adc->MySQLVersion().contains(QLatin1Char('-')));
    }
}

TEST_F(CoreDbTest, KilledSessionIsMarkedLostAndTheNextUseReconnects)
{
    QString idSql;
    QString killSql;
    switch (server()) {
    case TestServer::PostgreSQL:
        idSql = QStringLiteral("select pg_backend_pid()");
        killSql = QStringLiteral("select pg_terminate_backend(%1)");
        break;
    case TestServer::MariaDB:
        idSql = QStringLiteral("select connection_id()");
        killSql = QStringLiteral("kill connection %1");
        break;
    case TestServer::Firebird:
        idSql = QStringLiteral("select current_connection from rdb$database");
        killSql = QStringLiteral("delete from mon$attachments where mon$attachment_id = %1");
        break;
    case TestServer::SQLite:
        GTEST_SKIP() << "SQLite has no server session to lose";
    }
    auto kill = [&] {
        const int id = number(idSql);
        ASSERT_GT(id, 0);
        QSqlQuery k(db());
        ASSERT_TRUE(k.exec(killSql.arg(id))) << str(k.lastError().text());
        k.finish();
        if (server() == TestServer::Firebird)
            db().commit();
        // Wait (bounded) until the server has ended the session.
        if (server() == TestServer::PostgreSQL) {
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 5000) {
                QSqlQuery w(db());
                if (w.exec(QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(id)) && w.next()
                    && w.value(0).toInt() == 0)
                    break;
                QThread::msleep(20);
            }
        }
    };

    kill();
    // The next query raises, the connection is marked lost and closed; no dialog.
    try {
        KLDBOpenSQL(selectOne(QStringLiteral("1")), false, adc.get());
        ADD_FAILURE() << "the query on the killed session did not raise";
    } catch (const EDBEngineError &e) {
        EXPECT_TRUE(e.isConnectionLoss()) << str(e.message()) << " native " << str(e.nativeCode());
    }
    EXPECT_TRUE(adc->ConnectionLost.load());
    EXPECT_FALSE(adc->Connected());
    EXPECT_TRUE(notes->messages.isEmpty());
    // The query after that reconnects and succeeds.
    EXPECT_EQ(number(selectOne(QStringLiteral("42"))), 42);
    EXPECT_FALSE(adc->ConnectionLost.load());
    EXPECT_TRUE(adc->Connected());

    // A command on a killed session: the five lines, false; the next one works.
    exec(QStringLiteral("create table k (i int)"));
    kill();
    QStringList lines;
    EXPECT_FALSE(KLDBExecSQL(QStringLiteral("insert into k (i) values (1)"), false, &lines, adc.get()));
    EXPECT_EQ(lines.size(), 5);
    EXPECT_TRUE(adc->ConnectionLost.load());
    exec(QStringLiteral("insert into k (i) values (2)"));
    EXPECT_EQ(number(QStringLiteral("select count(*) from k")), 1);

    // With the reconnect switch on (the service), the statement runs once more at once.
    adc->SetReconnectActive(true);
    kill();
    EXPECT_EQ(number(selectOne(QStringLiteral("7"))), 7);
    EXPECT_FALSE(adc->ConnectionLost.load());
    kill();
    exec(QStringLiteral("insert into k (i) values (3)"));
    EXPECT_EQ(number(QStringLiteral("select count(*) from k")), 2);
    EXPECT_TRUE(notes->messages.isEmpty());
}

TEST_F(CoreDbTest, AReconnectAttemptOpensAgainAndTellsByTheSystemTableThatTheDatabaseAnswers)
{
    // Without the system table the attempt fails with the read's error.
    EXPECT_ANY_THROW(KLDBReconnectAttempt(*adc));
    exec(QStringLiteral("create table {id system} (system_nr varchar(38))"));
    exec(QStringLiteral("insert into {id system} (system_nr) values ('a')"));
    adc->Close();
    EXPECT_NO_THROW(KLDBReconnectAttempt(*adc));
    EXPECT_TRUE(adc->Connected());
    EXPECT_EQ(text(QStringLiteral("select system_nr from {id system}")), QStringLiteral("a"));
    // An open connection is closed first and opened again.
    EXPECT_NO_THROW(KLDBReconnectAttempt(*adc));
    EXPECT_TRUE(adc->Connected());
}

TEST_F(CoreDbTest, TwoThreadsUseTheirOwnConnectionsAtTheSameTime)
{
    exec(QStringLiteral("create table tt (i int not null primary key, s varchar(10))"));
    exec(QStringLiteral("insert into tt (i, s) values (1, 'eins')"));
    exec(QStringLiteral("insert into tt (i, s) values (2, 'zwei')"));
    KLDBSetConnectionParamsText(params);
    constexpr int kQueries = 40;
    std::atomic<int> ok{0};
    std::atomic<int> failures{0};
    // Both are connected before either runs its queries.
    std::latch connected(2);
    QString names[2];
    auto worker = [&](int t) {
        std::unique_ptr<TKLADConnection> own;
        try {
            own = KLDBCreateConnection();
            names[t] = own->Database().connectionName();
            if (own->OwnerThread() != QThread::currentThread())
                ++failures;
        } catch (const std::exception &) {
            ++failures;
        }
        connected.arrive_and_wait();
        if (!own)
            return;
        try {
            for (int i = 0; i < kQueries; ++i) {
                const QString want = (i % 2) ? QStringLiteral("zwei") : QStringLiteral("eins");
                if (KLDBOpenSQLValue(QStringLiteral("select s from tt where i = %1").arg(1 + i % 2), TVariant(QString()),
                                     false, own.get())
                        .toString()
                    == want)
                    ++ok;
            }
        } catch (const std::exception &) {
            ++failures;
        }
    };
    std::thread a(worker, 0);
    std::thread b(worker, 1);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(ok.load(), 2 * kQueries);
    EXPECT_FALSE(names[0].isEmpty());
    EXPECT_NE(names[0], names[1]);
    EXPECT_NE(names[0], adc->Database().connectionName());
}

TEST_F(CoreDbTest, WrongPasswordGivesAnErrorThatHidesIt)
{
    if (server() == TestServer::SQLite)
        GTEST_SKIP() << "SQLite has no login";
    TKLADConnection wrong;
    const QString secret = QStringLiteral("Falsch;Geheim42");
    wrong.SetParams(params);
    wrong.SetPassword(secret);
    wrong.SetCheckCreateRightsAfterConnect(false);
    try {
        wrong.Open();
        ADD_FAILURE() << "connected with a wrong password";
    } catch (const EDBConnectError &e) {
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_FALSE(e.message().contains(QStringLiteral("Geheim42"))) << str(e.message());
    }
    KLDBSetConnectionParamsText(wrong.Params());
    EXPECT_THROW(KLDBCreateConnection(true), EDBConnectError);
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_TRUE(notes->messages[0].text.contains(QStringLiteral("Password=***"))) << str(notes->messages[0].text);
    EXPECT_FALSE(notes->messages[0].text.contains(QStringLiteral("Geheim42"))) << str(notes->messages[0].text);
}

TEST_F(CoreDbTest, OdbcPathAsMSSQLTypeReplacesHashes)
{
    const std::optional<QString> odbc = test::odbcConnectionString(DbTest::params());
    if (server() != TestServer::PostgreSQL && server() != TestServer::MariaDB)
        GTEST_SKIP() << "the ODBC path runs through the PostgreSQL and MariaDB ODBC drivers";
    ASSERT_TRUE(odbc.has_value()) << "no ODBC driver configured";
    const test::TestDbParams &p = DbTest::params();
    const QString driver = test::testServerValue(server() == TestServer::PostgreSQL ? "KL_TEST_ODBC_PG_DRIVER"
                                                                                    : "KL_TEST_ODBC_MARIADB_DRIVER");
    TKLADConnection c;
    c.SetParams(QStringLiteral("DriverID=MSSQLODBC\r\nODBCDriver=%1\r\nServer=%2\r\nDatabase=%3\r\nUser_Name=%4\r\n"
                               "Password=%5\r\nODBCAdvanced=PORT=%6\r\n")
                    .arg(driver, p.host, p.database, p.user, p.password)
                    .arg(p.port));
    c.SetCheckCreateRightsAfterConnect(false);
    ASSERT_NO_THROW(c.Open());
    EXPECT_EQ(c.GetDatabasetype(), kldbtMSSQL);
    // MS SQL texts have every "#" turned into "'" before they are opened.
    TKLADQuery q(&c);
    ASSERT_TRUE(KLDBOpenQuery(&q, QStringLiteral("select #2024-03-05# as d")));
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("2024-03-05"));
    EXPECT_FALSE(c.DriverDLLname().isEmpty());
    EXPECT_FALSE(c.DriverVersion().isEmpty());
}

// Every statement the query and execute cores send is counted once and shown
// to the connection's observer with its final text, whether it runs plainly,
// as a kept statement or through a query's ExecSQL; a failed one too.
TEST_F(CoreDbTest, EveryStatementSentIsCountedAndObservedOnce)
{
    exec(QStringLiteral("create table kc (k varchar(38) not null primary key, n int)"));
    QStringList observed;
    adc->SetStatementObserver([&](const QString &sql) { observed << sql; });
    const quint64 before = adc->StatementCounts().sent;
    const QString insert = QStringLiteral("insert into kc (k, n) values (?, ?)");
    const QString read = QStringLiteral("select n from kc where k = :kkey");
    for (int i = 0; i < 3; ++i) {   // a plain run, a prepare, a reuse
        ASSERT_TRUE(KLDBExecSQLValues(insert, {QStringLiteral("k%1").arg(i), i}, false, &log, adc.get()));
        const auto q = KLDBOpenSQLParams(read, {{QStringLiteral("kkey"), QStringLiteral("k%1").arg(i)}}, false,
                                         adc.get());
        q->First();
        EXPECT_EQ(q->Fields(0).AsInteger(), i);
    }
    TKLADQuery update(adc.get());
    update.SetSQL(QStringLiteral("update kc set n = n + 1"));
    EXPECT_EQ(update.ExecSQL(), 3);
    EXPECT_FALSE(KLDBExecSQL(QStringLiteral("insert into kc_missing (k) values ('x')"), false, &log, adc.get()));
    EXPECT_EQ(adc->StatementCounts().sent - before, 8u);
    // (Firebird types the text parameter of the read)
    const QString sentRead = KLDBSqlDialect(adc->GetDatabasetype()).typedTextParameters(read, {{QStringLiteral("kkey"), 2}});
    const QStringList expected{insert, sentRead, insert, sentRead, insert, sentRead, QStringLiteral("update kc set n = n + 1"),
                               QStringLiteral("insert into kc_missing (k) values ('x')")};
    EXPECT_EQ(observed, expected);
    adc->SetStatementObserver({});
    EXPECT_EQ(number(QStringLiteral("select count(*) from kc")), 3);
    EXPECT_EQ(observed.size(), expected.size());
}

// A statement run for many rows is prepared once and run once per row with
// that row's values, on every server, outside a transaction and inside one;
// the connections that keep statements keep it for the next call. A row that
// fails reports like any statement, and its transaction writes nothing.
TEST_F(CoreDbTest, RepeatedStatementIsPreparedOnceAndRunForEveryRow)
{
    exec(QStringLiteral("create table rp (k varchar(38) not null primary key, n int, s varchar(20), t varchar(10))"));
    // The literal's backslash shows that the text is made final as the execute core makes it.
    const QString insert = QStringLiteral("insert into rp (k, n, s, t) values (?, ?, ?, 'c:\\x')");
    const auto rowsFrom = [](int first, int count) {
        QList<QVariantList> rows;
        for (int i = first; i < first + count; ++i)
            rows.push_back({QStringLiteral("k%1").arg(i), i, i % 2 ? QVariant(QStringLiteral("ä'%1").arg(i))
                                                                   : QVariant(QMetaType(QMetaType::QString))});
        return rows;
    };
    const bool keeps = adc->KeepsStatements();
    QStringList observed;
    adc->SetStatementObserver([&](const QString &sql) { observed << sql; });
    const TKLADConnection::TStatementCounts before = adc->StatementCounts();
    ASSERT_TRUE(KLDBExecSQLRepeated(insert, rowsFrom(0, 5), false, &log, adc.get())) << str(log.join(u'\n'));
    const TKLADConnection::TStatementCounts once = adc->StatementCounts();
    EXPECT_EQ(once.prepared - before.prepared, 1u);
    EXPECT_EQ(once.reused - before.reused, 4u);
    EXPECT_EQ(once.sent - before.sent, 5u);
    EXPECT_EQ(observed.size(), 5);
    EXPECT_EQ(adc->CachedStatementCount() > 0, keeps);

    ASSERT_TRUE(KLDBRunInTransaction(*adc, [&] {
        return KLDBExecSQLRepeated(insert, rowsFrom(5, 3), false, &log, adc.get());
    })) << str(log.join(u'\n'));
    const TKLADConnection::TStatementCounts twice = adc->StatementCounts();
    EXPECT_EQ(twice.prepared - once.prepared, keeps ? 0u : 1u);
    EXPECT_EQ(twice.reused - once.reused, keeps ? 3u : 2u);
    adc->SetStatementObserver({});

    EXPECT_EQ(number(QStringLiteral("select count(*) from rp")), 8);
    EXPECT_EQ(number(QStringLiteral("select sum(n) from rp")), 0 + 1 + 2 + 3 + 4 + 5 + 6 + 7);
    EXPECT_EQ(number(QStringLiteral("select count(*) from rp where s is null")), 4);
    EXPECT_EQ(text(QStringLiteral("select s from rp where k = 'k7'")), QStringLiteral("ä'7"));
    EXPECT_EQ(text(QStringLiteral("select t from rp where k = 'k0'")), QStringLiteral("c:\\x"));

    // The third row's key is taken: the call fails with the statement's log
    // lines, and the transaction takes back the rows before it.
    QList<QVariantList> clash = rowsFrom(20, 4);
    clash[2][0] = QStringLiteral("k3");
    QStringList lines;
    const quint64 errorsBefore = adc->ErrorCount();
    EXPECT_FALSE(KLDBRunInTransaction(*adc, [&] {
        return KLDBExecSQLRepeated(insert, clash, false, &lines, adc.get());
    }));
    EXPECT_EQ(adc->ErrorCount(), errorsBefore + 1);
    ASSERT_EQ(lines.size(), 5) << str(lines.join(u'\n'));
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("FEHLER: "))) << str(lines[0]);
    EXPECT_TRUE(notes->messages.isEmpty());
    EXPECT_EQ(number(QStringLiteral("select count(*) from rp")), 8);
    // The connection goes on, and so does the statement.
    EXPECT_TRUE(KLDBExecSQLRepeated(insert, rowsFrom(30, 2), false, &log, adc.get())) << str(log.join(u'\n'));
    EXPECT_EQ(number(QStringLiteral("select count(*) from rp")), 10);
    EXPECT_TRUE(KLDBExecSQLRepeated(insert, {}, false, &log, adc.get()));
    EXPECT_THROW(KLDBExecSQLRepeated(insert, {{QStringLiteral("k40"), 40, QString()}, {QStringLiteral("k41"), 41}},
                                     false, &log, adc.get()),
                 Exception);
    EXPECT_EQ(number(QStringLiteral("select count(*) from rp")), 10);
}

// Rows each written if they can be: the ones that are there already fail
// quietly and the others are written, every one of them counted, with one
// prepare for each stretch between failing rows; outside a transaction on
// every server, inside one where a failed statement leaves the transaction
// usable (not PostgreSQL).
TEST_F(CoreDbTest, RowsWrittenQuietlySkipTheOnesThereAndCountTheOthers)
{
    exec(QStringLiteral("create table rq (k varchar(38) not null primary key, n int)"));
    const QString insert = QStringLiteral("insert into rq (k, n) values (?, ?)");
    QList<QVariantList> rows;
    for (int i = 0; i < 8; ++i)
        rows.push_back({QStringLiteral("k%1").arg(i), i});
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "autocommit");
        if (inTransaction && server() == TestServer::PostgreSQL)
            continue;
        exec(QStringLiteral("delete from rq"));
        // Rows 2, 3 and 7 are there already.
        for (const int i : {2, 3, 7})
            exec(QStringLiteral("insert into rq (k, n) values ('k%1', %1)").arg(i));
        const TKLADConnection::TStatementCounts before = adc->StatementCounts();
        int written = 0;
        if (inTransaction) {
            adc->StartTransaction();
            written = KLDBExecSQLRowsQuietly(insert, rows, adc.get());
            adc->Commit();
        } else {
            written = KLDBExecSQLRowsQuietly(insert, rows, adc.get());
        }
        EXPECT_EQ(written, 5);
        EXPECT_EQ(number(QStringLiteral("select count(*) from rq")), 8);
        EXPECT_EQ(number(QStringLiteral("select sum(n) from rq")), 28);
        // Rows 0-1 and 4-6 go in runs prepared once each: rows 1, 5 and 6
        // reuse their run's statement.
        EXPECT_GE(adc->StatementCounts().reused - before.reused, 3u);
    }
    EXPECT_EQ(KLDBExecSQLRowsQuietly(insert, {}, adc.get()), 0);
    EXPECT_EQ(KLDBExecSQLRowsQuietly(insert, {rows.front()}, adc.get()), 0);
}
