// The statements the database layer hands to MS SQL, Oracle and MS Access
// drivers, seen through a driver that records them instead of running them.

#include "kl_recordingconnection.h"
#include "dbexec.h"
#include "kl_clock.h"
#include "kl_recordingdriver.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"
#include "kladquery.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlIndex>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// GoogleTest builds a new fixture for each test, so answers and failures set on the log stay
// within one test. A test first calls connectAs, then teaches the log its answers, runs statements
// through conn and reads back what the driver was handed.
class RecordingServer : public ::testing::Test {
protected:
    // Connects the connection as a server of that type through the recording
    // driver; the statements of the connect itself are forgotten.
    void connectAs(int type)
    {
        conn.SetName(QStringLiteral("adcRecording"));
        conn.SetParams(kl::test::recordingConnectionParams(type));
        // The handler does nothing, so it adds no statements or side effects of its own to the
        // connect.
        conn.AfterConnect = [](TKLADConnection &) {};
        // The factory holds its own reference to the log and makes a new driver on each call. A
        // reconnect therefore gets a fresh driver that still writes to the same log and follows
        // the same answers.
        conn.DriverFactoryForTests = [log = log](int) { return new test::TRecordingDriver(log); };
        // Set before Open, so a question asked during the connect already finds it. The same id is
        // what :klsystem_nr turns into in the escapes test below.
        log->answerValue(QStringLiteral("select system_nr from"), QStringLiteral("{0A0A0A0A-0000-0000-0000-000000000001}"));
        conn.Open();
        ASSERT_TRUE(conn.Connected());
        log->clearStatements();
    }

    // Empty when nothing was recorded, since last() must not be called on an empty list; a
    // comparison then fails with a readable difference.
    QString lastText() const
    {
        const QStringList texts = log->texts();
        return texts.isEmpty() ? QString() : texts.last();
    }

    // The order of these members matters: scopedNotifier is built from notes and so must follow
    // it, and conn is destroyed before the fixture lets go of log.
    std::shared_ptr<test::TRecordingLog> log = std::make_shared<test::TRecordingLog>();
    TKLADConnection conn;
    std::shared_ptr<test::RecordingNotifier> notes = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notes};
};

// ---- MS SQL

TEST_F(RecordingServer, MsSqlQueryHelpersTurnEveryHashIntoAQuote)
{
    connectAs(kldbtMSSQL);
    // Matches all the selects below, so each gets the value "A" and the test can tell a statement
    // that ran from one that fell back to the empty default.
    log->answerValue(QStringLiteral(" from t"), QStringLiteral("A"));
    struct Case {
        const char *sql;
        const char *sent;
    };
    const Case cases[] = {
        {"select a from t where d = #2024-03-05#", "select a from t where d = '2024-03-05'"},
        {"select {fn ucase(x)} from t where d = #2024-03-05#", "select UPPER(x) from t where d = '2024-03-05'"},
        // Every "#" is touched, inside a literal too.
        {"select a from t where c = '#1'", "select a from t where c = ''1'"},
        {"select a from t", "select a from t"},
    };
    // Two things are checked per case: the answer comes back through the helper, and the text the
    // driver saw is the translated one.
    for (const Case &c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        EXPECT_EQ(KLDBOpenSQLValue(sql, TVariant(QString()), false, &conn).toString(), QStringLiteral("A")) << c.sql;
        EXPECT_EQ(lastText(), QString::fromUtf8(c.sent)) << c.sql;
    }
    // The execute core does not take "#" for a date delimiter.
    EXPECT_TRUE(KLDBExecSQL(QStringLiteral("update t set c = '#1'"), false, nullptr, &conn));
    // The same literal '#1' went out as ''1' through the query helper above; here it must arrive
    // untouched.
    EXPECT_EQ(lastText(), QStringLiteral("update t set c = '#1'"));
}

TEST_F(RecordingServer, MsSqlEscapesAndMacrosArriveAsServerText)
{
    // Sunday 10 March 2024, noon in Berlin.
    ScopedClock pin(std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 10), QTime(11, 0), Qt::UTC)));
    connectAs(kldbtMSSQL);
    struct Case {
        const char *sql;
        const char *sent;
    };
    // The week begins on Monday, so the pinned Sunday 10 March still belongs to the week of 4
    // March, which is what :thisweek gives. A row limit moves directly behind select as TOP, {id
    // ...} becomes a bracketed name, and macros or escapes inside a quoted literal stay as
    // written.
    const Case queries[] = {
        {"select {LIMIT(10)} a from t order by a", "select TOP 10 a from t order by a"},
        {"select {fn ucase(x)}, {IFNULL(u.title, '')} from {id system}",
         "select UPPER(x), ISNULL(u.title, '') from [system]"},
        {"select a from t where d >= :thisweek and d < {dt 2024-03-11}",
         "select a from t where d >= {ts '2024-03-04 00:00:00'} and d < {ts '2024-03-11 00:00:00'}"},
        {"select a from t where system_nr = :klsystem_nr",
         "select a from t where system_nr = '{0A0A0A0A-0000-0000-0000-000000000001}'"},
        {"select a from t where s = ':now {fn ucase(x)}'", "select a from t where s = ':now {fn ucase(x)}'"},
    };
    for (const Case &c : queries) {
        std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(QString::fromUtf8(c.sql), false, &conn);
        ASSERT_TRUE(q && q->Active()) << c.sql;
        EXPECT_EQ(lastText(), QString::fromUtf8(c.sent)) << c.sql;
        // ExecutedSQL must report the translated text that went to the driver, not the text the
        // caller passed in.
        EXPECT_EQ(q->ExecutedSQL(), QString::fromUtf8(c.sent)) << c.sql;
    }
    // :lastweek is the Monday seven days before :thisweek: 4 March 2024 less seven days is 26
    // February, as that February has 29 days. Commands go through the same translation as queries,
    // and {d ...} stays an escape but gains its quotes.
    const Case commands[] = {
        {"update t set d = :lastweek where {id year} = 1", "update t set d = {ts '2024-02-26 00:00:00'} where [year] = 1"},
        {"delete from {id t} where d < {d 2024-03-05}", "delete from [t] where d < {d '2024-03-05'}"},
    };
    for (const Case &c : commands) {
        EXPECT_TRUE(KLDBExecSQL(QString::fromUtf8(c.sql), false, nullptr, &conn)) << c.sql;
        EXPECT_EQ(lastText(), QString::fromUtf8(c.sent)) << c.sql;
    }
    // Paging on the server.
    TKLADQuery q(&conn);
    // The last two arguments are the rows to skip and the rows to fetch, so this asks for rows 21
    // to 30. On MS SQL, OFFSET and FETCH belong to the order by clause, hence the ordered select.
    EXPECT_TRUE(KLDBOpenQuery(&q, QStringLiteral("select a from t order by a"), 20, 10));
    EXPECT_EQ(lastText(), QStringLiteral("select a from t order by a OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY"));
}

TEST_F(RecordingServer, MsSqlChosenFailureWritesTheFiveLogLines)
{
    connectAs(kldbtMSSQL);
    // Given without a count, this failure keeps firing: it hits the first case, the statement with
    // the error box and the last update below.
    log->failOn(QStringLiteral("bad_table"), QSqlError::StatementError, QStringLiteral("208"),
                QStringLiteral("Invalid object name 'bad_table'."));
    log->failOnMatch(QRegularExpression(QStringLiteral("^insert into audit\\b")), QSqlError::StatementError,
                     QStringLiteral("2627"), QStringLiteral("Violation of PRIMARY KEY constraint"));
    log->answerAffected(QStringLiteral("update times"), 3);
    struct Case {
        const char *sql;
        const char *message;
        const char *sent;
    };
    const Case cases[] = {
        {"delete from bad_table where {id year} = 1", "Invalid object name 'bad_table'.", "[year]"},
        {"insert into audit (a) values (1)", "Violation of PRIMARY KEY constraint", "audit"},
    };
    for (const Case &c : cases) {
        // The list starts with one line to show that the log lines are appended to what the caller
        // already has: 1 + 5 = 6.
        QStringList lines{QStringLiteral("before")};
        EXPECT_FALSE(KLDBExecSQL(QString::fromUtf8(c.sql), false, &lines, &conn)) << c.sql;
        ASSERT_EQ(lines.size(), 6) << c.sql;
        EXPECT_EQ(lines[1], QStringLiteral("FEHLER: ") + QString::fromUtf8(c.message)) << c.sql;
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("KOMMANDO: "))) << c.sql;
        // The KOMMANDO line carries the translated statement, so {id year} is logged as [year].
        EXPECT_TRUE(lines[2].contains(QString::fromUtf8(c.sent))) << lines[2].toStdString();
        EXPECT_EQ(lines[3], QStringLiteral(" "));
        EXPECT_EQ(lines[4], QString(40, QLatin1Char('=')));
        EXPECT_EQ(lines[5], QStringLiteral(" "));
        // An ordinary statement error leaves the connection alone.
        EXPECT_TRUE(conn.Connected()) << c.sql;
        EXPECT_FALSE(conn.ConnectionLost.load()) << c.sql;
    }
    // Both failures ran with showError false, so no box may have appeared yet; the count of 1
    // further down relies on this.
    EXPECT_TRUE(notes->messages.isEmpty());
    // A regular expression anchored at the start does not match elsewhere.
    EXPECT_TRUE(KLDBExecSQL(QStringLiteral("select 1; insert into audit (a) values (1)"), false, nullptr, &conn));

    // With showError the "Datenbankfehler" box is shown once.
    EXPECT_FALSE(KLDBExecSQL(QStringLiteral("delete from bad_table"), true, nullptr, &conn));
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].caption, QStringLiteral("Datenbankfehler"));
    EXPECT_TRUE(notes->messages[0].text.startsWith(QStringLiteral("FEHLER: Invalid object name 'bad_table'.\r\n\r\n")));

    // The affected-row count reaches the caller; 0 after a failure.
    int rows = -1;
    // rows starts at -1, so the 3 can only come from the call. The failing update then has to
    // overwrite that 3 with 0 instead of leaving the old count behind.
    EXPECT_EQ(KLDBExecSQLRows(QStringLiteral("update times set c = 1"), rows, false, nullptr, &conn), 3);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(KLDBExecSQLRows(QStringLiteral("update bad_table set c = 1"), rows, false, nullptr, &conn), 0);
    EXPECT_EQ(rows, 0);
}

TEST_F(RecordingServer, MsSqlLostConnectionIsMarkedWithoutDialogAndReconnects)
{
    struct Case {
        const char *name;
        QSqlError::ErrorType type;
        const char *native;
        bool lost;
        bool throughQuery;
    };
    // A loss is recognised either by the error type alone, as in the first case with no native
    // code, or by an SQLSTATE of class 08 in the native text, even as one entry of a list such as
    // "10054;08001". 42000 is an ordinary error and must keep the connection.
    const Case cases[] = {
        {"connection error, query", QSqlError::ConnectionError, "", true, true},
        {"SQLSTATE 08S01, query", QSqlError::StatementError, "08S01", true, true},
        {"SQLSTATE 08S01, command", QSqlError::StatementError, "08S01", true, false},
        {"native list with 08001, command", QSqlError::UnknownError, "10054;08001", true, false},
        {"syntax error 42000, query", QSqlError::StatementError, "42000", false, true},
        {"syntax error 42000, command", QSqlError::StatementError, "42000", false, false},
    };
    connectAs(kldbtMSSQL);
    log->answerValue(QStringLiteral("select a from t"), 7);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(conn.Connected());
        // The log lives through all the cases, so the connects are counted from here and compared
        // as a difference at the end of the round.
        const int connects = log->connectCount();
        // "from t" occurs in both the select and the delete, so one rule serves both paths, and it
        // wins over the answer 7 set above. The final 1 lets it fail once only; otherwise the
        // statement that proves the reconnect would fail as well.
        log->failOn(QStringLiteral("from t"), c.type, QString::fromUtf8(c.native),
                    QStringLiteral("[Microsoft][ODBC Driver 18 for SQL Server]Communication link failure"), 1);
        // The two paths report differently: the query helper raises an error that carries the
        // statement and the loss flag, while the command returns false and writes its lines to the
        // list.
        if (c.throughQuery) {
            try {
                KLDBOpenSQLValue(QStringLiteral("select a from t"), TVariant(0), false, &conn);
                ADD_FAILURE() << "no error raised";
            } catch (const EDBEngineError &e) {
                EXPECT_EQ(e.isConnectionLoss(), c.lost);
                EXPECT_EQ(e.sqlText(), QStringLiteral("select a from t"));
            }
        } else {
            QStringList lines;
            EXPECT_FALSE(KLDBExecSQL(QStringLiteral("delete from t"), false, &lines, &conn));
            // Only the five log lines, as this list starts empty.
            EXPECT_EQ(lines.size(), 5);
        }
        EXPECT_EQ(conn.ConnectionLost.load(), c.lost);
        // After a loss the connection is already closed when the caller gets control back, not
        // merely marked.
        EXPECT_EQ(conn.Connected(), !c.lost);
        EXPECT_TRUE(notes->messages.isEmpty());
        // The statement after that reconnects (after a loss) and succeeds.
        EXPECT_EQ(KLDBOpenSQLValue(QStringLiteral("select a from t"), TVariant(0), false, &conn).toInt(), 7);
        EXPECT_TRUE(conn.Connected());
        EXPECT_FALSE(conn.ConnectionLost.load());
        // One more connect after a loss and none after a syntax error, so an ordinary error must
        // not cost a reconnect.
        EXPECT_EQ(log->connectCount(), connects + (c.lost ? 1 : 0));
    }
    EXPECT_TRUE(notes->messages.isEmpty());
}

TEST_F(RecordingServer, MsSqlBoundValuesArriveUnchanged)
{
    connectAs(kldbtMSSQL);
    // Nearly all of these hold something the SQL translation or a parser would react to in
    // statement text: quotes, separators, comments, a macro, an escape, date delimiters, a
    // backslash. As bound values they must pass through unchanged.
    const QString values[] = {
        QStringLiteral("O'Brien"), QStringLiteral("a;b"),       QStringLiteral("x -- y"),
        QStringLiteral(":now"),    QStringLiteral("{fn ucase(x)}"), QStringLiteral("#2024-03-05#"),
        QStringLiteral("C:\\temp"), QStringLiteral("'); drop table cards; --"), QString(),
    };
    for (const QString &v : values) {
        SCOPED_TRACE(v.toStdString());
        EXPECT_TRUE(KLDBExecSQLParams(QStringLiteral("insert into cards (nr, name) values (?, ?)"), {42, v}, &conn));
        // Kept as a copy, because the query further down adds its own statement to the log.
        const test::TRecordedStatement command = log->statements().last();
        EXPECT_EQ(command.sql, QStringLiteral("insert into cards (nr, name) values (?, ?)"));
        // Prepared means that the text keeps its placeholders and the values travel beside it, in
        // the order of the question marks.
        EXPECT_TRUE(command.prepared);
        ASSERT_EQ(command.values.size(), 2);
        EXPECT_EQ(command.values[0].toInt(), 42);
        EXPECT_EQ(command.values[1].toString(), v);

        // A named parameter of a query reaches the driver as its placeholder.
        TKLADQuery q(&conn);
        q.SetSQL(QStringLiteral("select nr from cards where name = :name"));
        q.SetParam(QStringLiteral("name"), v);
        q.Open();
        const test::TRecordedStatement query = log->statements().last();
        EXPECT_EQ(query.sql, QStringLiteral("select nr from cards where name = ?"));
        ASSERT_EQ(query.values.size(), 1);
        EXPECT_EQ(query.values[0].toString(), v);
    }
}

// ---- Oracle and MS Access

TEST(RecordingServerSeam, OracleWithoutDriverStillRefusesToConnect)
{
    // A connection of its own, outside the fixture, because here no driver factory is set for the
    // first attempt.
    TKLADConnection conn;
    conn.SetParams(kl::test::recordingConnectionParams(kldbtOracle));
    conn.AfterConnect = [](TKLADConnection &) {};
    EXPECT_THROW(conn.Open(), EDBConnectError);
    // The failed open leaves the object closed but usable, so the second attempt below can run on
    // it.
    EXPECT_FALSE(conn.Connected());
    // A factory that gives no driver is a connect error too.
    conn.DriverFactoryForTests = [](int) -> QSqlDriver * { return nullptr; };
    EXPECT_THROW(conn.Open(), EDBConnectError);
    EXPECT_FALSE(conn.Connected());
}

TEST_F(RecordingServer, OracleGetsItsPagingAndDateLiterals)
{
    connectAs(kldbtOracle);
    struct Case {
        const char *sql;
        int skip;
        int max;
        const char *sent;
    };
    // A skip and max of 0 mean no paging, so no OFFSET is added. {id t} becomes "T" in capitals
    // because Oracle stores unquoted names in upper case and compares quoted ones exactly. Date
    // escapes turn into DATE and TIMESTAMP literals.
    const Case cases[] = {
        {"select a from t order by a", 20, 10, "select a from t order by a OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY"},
        {"select a from {id t} where d = {d 2024-03-05}", 0, 0, "select a from \"T\" where d = DATE '2024-03-05'"},
        {"select a from t where d < {dt 2024-03-05 14:07:09}", 0, 0,
         "select a from t where d < TIMESTAMP '2024-03-05 14:07:09'"},
        // No "#" rewriting outside MS SQL.
        {"select a from t where c = '#1'", 0, 0, "select a from t where c = '#1'"},
    };
    for (const Case &c : cases) {
        TKLADQuery q(&conn);
        EXPECT_TRUE(KLDBOpenQuery(&q, QString::fromUtf8(c.sql), c.skip, c.max)) << c.sql;
        EXPECT_EQ(lastText(), QString::fromUtf8(c.sent)) << c.sql;
    }
}

TEST_F(RecordingServer, AccessPagesOnTheClient)
{
    connectAs(kldbtMSAccess);
    QList<QVariantList> rows;
    // The recording driver does not run the TOP clause, so the answer itself holds exactly the 30
    // rows a server would return for it.
    for (int i = 1; i <= 30; ++i)
        rows.append(QVariantList{i});
    log->answerRows(QStringLiteral("from t"), {QStringLiteral("a")}, rows);

    TKLADQuery q(&conn);
    ASSERT_TRUE(KLDBOpenQuery(&q, QStringLiteral("select a from t order by a"), 20, 10));
    // Only the upper bound goes to the server: 20 rows to skip plus 10 wanted makes TOP 30. The
    // first 20 are then dropped on the client.
    EXPECT_EQ(lastText(), QStringLiteral("select TOP 30 a from t order by a"));
    // The skipped rows do not count: the query holds 10 records, from value 21 on the first to 30
    // on the last.
    ASSERT_EQ(q.RecordCount(), 10);
    q.First();
    EXPECT_EQ(q.Fields(0).AsInteger(), 21);
    q.Last();
    EXPECT_EQ(q.Fields(0).AsInteger(), 30);

    // Access keeps its own date delimiters; the escape writes them.
    ASSERT_TRUE(KLDBOpenQuery(&q, QStringLiteral("select a from t where d = #2024-03-05# or d = {d 2024-03-06}")));
    // Called without skip and max, the same function adds no TOP.
    EXPECT_EQ(lastText(), QStringLiteral("select a from t where d = #2024-03-05# or d = #2024-03-06#"));
}

// A recording driver that counts the catalogue questions for a primary key
// and answers the key column "k".
class KeyCountingDriver : public test::TRecordingDriver {
public:
    KeyCountingDriver(std::shared_ptr<test::TRecordingLog> log, std::shared_ptr<int> asked)
        : TRecordingDriver(std::move(log)), m_asked(std::move(asked))
    {
    }
    // Stands in for the catalogue lookup, so each call that gets this far is one the connection
    // did not answer from its cache.
    QSqlIndex primaryIndex(const QString &table) const override
    {
        ++*m_asked;
        QSqlIndex index(table);
        index.append(QSqlField(QStringLiteral("k")));
        return index;
    }

private:
    // Shared with the test, which can read the count even after the connection has dropped its
    // driver. The pointer also lets the const primaryIndex raise the number.
    std::shared_ptr<int> m_asked;
};

TEST(PrimaryIndexCache, AskedOncePerTableUntilATableMayHaveChanged)
{
    test::TestHome home;
    auto log = std::make_shared<test::TRecordingLog>();
    auto asked = std::make_shared<int>(0);
    TKLADConnection conn;
    conn.SetName(QStringLiteral("adcRecording"));
    conn.SetParams(test::recordingConnectionParams(kldbtPostgreSQL));
    conn.AfterConnect = [](TKLADConnection &) {};
    conn.DriverFactoryForTests = [log, asked](int) { return new KeyCountingDriver(log, asked); };
    conn.Open();
    ASSERT_TRUE(conn.Connected());
    // Each step: the statement run first (none: nothing), the table asked
    // for, and the catalogue questions so far.
    struct Step {
        const char *statement;
        const char *table;
        int asked;
    };
    // Data statements and selects keep the cache. A create, alter or drop clears it for all
    // tables, not just the one it names: after "alter table t" the question for t makes 3, and the
    // one for u makes 4 although u was not altered.
    const Step steps[] = {
        {nullptr, "t", 1},
        {nullptr, "t", 1},
        {nullptr, "u", 2},
        {"update t set a = 1", "t", 2},
        {"insert into t (k) values (1)", "u", 2},
        {"delete from t", "t", 2},
        {"select 1", "t", 2},
        {"alter table t add b int", "t", 3},
        {nullptr, "u", 4},
        {"create index ti on t (b)", "t", 5},
        {"drop table u", "u", 6},
    };
    for (const Step &s : steps) {
        if (s.statement)
            conn.ExecDirect(QLatin1String(s.statement));
        const QSqlIndex index = conn.PrimaryIndex(QLatin1String(s.table));
        ASSERT_EQ(index.count(), 1);
        EXPECT_EQ(index.fieldName(0), QStringLiteral("k"));
        // The count is the total so far, not per step; an unchanged number means the answer came
        // from the cache, and the checks above show that it is still the right one.
        EXPECT_EQ(*asked, s.asked) << (s.statement ? s.statement : "") << " / " << s.table;
    }
    // A new connect asks again.
    conn.Close();
    // The factory makes a second driver with the same counter, so the count goes on from 6, and
    // the one question for t brings it to 7.
    conn.Open();
    conn.PrimaryIndex(QStringLiteral("t"));
    EXPECT_EQ(*asked, 7);
}

} // namespace
