// Command execution on SQLite: the error log lines and the box, affected rows,
// bound values, the audit-stamping field updates, the patch level and the
// create-rights test.
#include "dbcreaterights.h"
#include "db_testtext.h"
#include "dbexec.h"
#include "klcurrentuser.h"
#include "dbpatchlevel.h"
#include "kladconnection.h"
#include "kladquery.h"
#include "klfuncs_startup.h"

#include "kl_clock.h"
#include "kl_testenv.h"
#include "kl_testsupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::str;

namespace {

// Each test starts from a fresh SQLite file in its own temporary directory, so nothing written in
// one test reaches the next. The expected numbers further down (three rows changed, four rows
// left) rest on the rows inserted in SetUp.
class ExecTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        KLFuncsDBCoreInitialize();
        main = KLDBMainConnection();
        ASSERT_NE(main, nullptr);
        main->SetParams(QStringLiteral("DriverID=SQLite\r\nDatabase=%1\r\nOpenMode=CreateUTF16\r\n")
                            .arg(dir.filePath(QStringLiteral("e.sqlite"))));
        // There is no Open call in SetUp: the first statement below connects by itself. The
        // parameters and this switch therefore have to be set before it.
        main->SetCheckCreateRightsAfterConnect(false);
        ASSERT_TRUE(KLDBExecSQLDirect(
            QStringLiteral("create table times (times_nr varchar(38) primary key, comment varchar(50), "
                           "hours float, amount numeric(12,4), start datetime, lastchange datetime, "
                           "lastchangeby_nr varchar(38))")));
        // Three rows with comment 'a' and one with 'b': RowsOfAnUpdate expects 3 from this, and
        // OddStatementTextsNeverCrash expects 4 rows at its end.
        ASSERT_TRUE(KLDBExecSQLDirect(QStringLiteral(
            "insert into times (times_nr, comment) values ('{1}', 'a'), ('{2}', 'a'), ('{3}', 'a'), ('{4}', 'b')")));
    }
    void TearDown() override
    {
        // The current user outlives a single test, and UpdateFieldStampsWhatTheSelectionHolds sets
        // one; without this line a later test would start with it.
        KLClearCurrentUser();
        // PlainFailuresReachTheCaller has already finalized once when it gets here, so a second
        // finalize in a row must be harmless.
        KLFuncsDBCoreFinalize();
    }
    // Reads one value as text. A NULL comes back as an empty string, and Qt compares a null and an
    // empty QString as equal, so an expectation of QString() means "NULL or empty".
    QString text(const QString &sql)
    {
        return KLDBOpenSQLValue(sql, TVariant(QString()), true).toString();
    }

    test::TestHome home;
    QTemporaryDir dir;
    // The fixture never deletes this pointer. It is fetched after the core is initialized, and no
    // test may use it after finalizing the core.
    TKLADConnection *main = nullptr;
    // Must stay above scopedNotifier, whose initializer takes this pointer: members are built in
    // declaration order. The boxes end up in its messages list, where the tests count them.
    std::shared_ptr<test::RecordingNotifier> notes = std::make_shared<test::RecordingNotifier>();
    ScopedNotifier scopedNotifier{notes};
};

} // namespace

TEST_F(ExecTest, SyntaxErrorAppendsTheFiveLinesAndAnswersFalse)
{
    // The list starts with one entry to show that the error lines are appended and the list is not
    // cleared: 1 + 5 = 6.
    QStringList log{QStringLiteral("before")};
    EXPECT_FALSE(KLDBExecSQL(QStringLiteral("updte times set comment = 'x'"), false, &log));
    ASSERT_EQ(log.size(), 6);
    EXPECT_EQ(log[0], QStringLiteral("before"));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("FEHLER: "))) << str(log[1]);
    EXPECT_TRUE(log[1].contains(QStringLiteral("syntax error"))) << str(log[1]);
    EXPECT_TRUE(log[2].startsWith(QStringLiteral("KOMMANDO: "))) << str(log[2]);
    EXPECT_TRUE(log[2].contains(QStringLiteral("updte"))) << str(log[2]);
    // The separator lines hold one blank each and are not empty, so a comparison with an empty
    // string would fail.
    EXPECT_EQ(log[3], QStringLiteral(" "));
    EXPECT_EQ(log[4], QString(40, QLatin1Char('=')));
    EXPECT_EQ(log[5], QStringLiteral(" "));
    // The flag was false, so the error goes to the log alone and no box appears.
    EXPECT_TRUE(notes->messages.isEmpty());
}

TEST_F(ExecTest, ErrorBoxWithTheFlag)
{
    // The log list is optional: with a null pointer the box is the only report.
    EXPECT_FALSE(KLDBExecSQL(QStringLiteral("delete from nothere"), true, nullptr));
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].caption, QStringLiteral("Datenbankfehler"));
    EXPECT_TRUE(notes->messages[0].text.startsWith(QStringLiteral("FEHLER: ")));
    EXPECT_TRUE(notes->messages[0].text.contains(QStringLiteral("\r\n\r\nKOMMANDO: ")));
    EXPECT_TRUE(notes->messages[0].text.contains(QStringLiteral("nothere")));
    // An error without SQL text: the message and an empty line, no KOMMANDO part.
    EXPECT_EQ(KLDBExecErrorBoxText(QStringLiteral("weg"), QString()), QStringLiteral("FEHLER: weg\r\n\r\n"));
    // The statement is laid out anew for the log: keywords in capitals, a blank after the comma,
    // and a CR LF before FROM and WHERE. The condition x=1 keeps its spelling.
    EXPECT_EQ(KLDBExecErrorLogLines(QStringLiteral("m"), QStringLiteral("select a,b from t where x=1")),
              (QStringList{QStringLiteral("FEHLER: m"), QStringLiteral("KOMMANDO: SELECT a, b\r\nFROM t\r\nWHERE x=1"),
                           QStringLiteral(" "), QString(40, QLatin1Char('=')), QStringLiteral(" ")}));
}

TEST_F(ExecTest, PlainFailuresReachTheCaller)
{
    main->Close();
    main->SetParams(QStringLiteral("DriverID=Oracle\r\nServer=x\r\n"));
    // Here the connect fails and not the statement. Such an error leaves the function as an
    // exception and is not turned into false, even without the box flag.
    EXPECT_THROW(KLDBExecSQL(QStringLiteral("delete from times"), false, nullptr), EDBConnectError);
    KLFuncsDBCoreFinalize();
    // Starts at 5 so that the 0 below proves the function writes the count on failure too.
    int rows = 5;
    // With the core finalized there is no main connection; the core function answers false and
    // throws nothing.
    EXPECT_FALSE(KLDBExecSQLCore(QStringLiteral("delete from times"), rows));
    EXPECT_EQ(rows, 0);
}

TEST_F(ExecTest, RowsOfAnUpdate)
{
    int rows = -1;
    // The count comes back twice, as the result and through the reference, and both must agree.
    EXPECT_EQ(KLDBExecSQLRows(QStringLiteral("update times set comment = 'c' where comment = 'a'"), rows, true, nullptr),
              3);
    EXPECT_EQ(rows, 3);
    // Matched rows count, also when the value does not change.
    EXPECT_EQ(KLDBExecSQLRows(QStringLiteral("update times set comment = 'c' where comment = 'c'"), rows, true, nullptr),
              3);
    QStringList log;
    // A failed statement answers 0, the same as an update that matches no row. Only the log, with
    // its five lines, tells the two apart.
    EXPECT_EQ(KLDBExecSQLRows(QStringLiteral("update nothere set a = 1"), rows, false, &log), 0);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(log.size(), 5);
}

TEST_F(ExecTest, BoundValuesAreStoredVerbatim)
{
    // Each value holds something that would be changed or misread if it were pasted into the SQL
    // text: quotes, a statement separator, a comment mark, colon names, an escape in braces,
    // backslashes, a placeholder, characters outside ASCII.
    const QStringList values = {
        QStringLiteral("O'Brien \"Bob\""), QStringLiteral("a; drop table times; --"),
        QStringLiteral("-- comment"),     QStringLiteral(":now :kluser_nr"),
        QStringLiteral("{fn ucase('x')}"), QStringLiteral("C:\\temp\\neu"),
        QStringLiteral("?"),              QStringLiteral("Grüße € 😀"),
    };
    int n = 10;
    for (const QString &v : values) {
        // The counter is raised before use, so the keys run from {v11} to {v18} for the eight
        // values and cannot collide with {1} to {4} from SetUp.
        const QString key = QStringLiteral("{v%1}").arg(++n);
        ASSERT_TRUE(KLDBExecSQLParams(QStringLiteral("insert into times (times_nr, comment) values (?, ?)"),
                                      {key, v}))
            << str(v);
        // Only the key, which is harmless, is placed in the text of the select. The value itself
        // is compared in C++, so no quoting can hide a difference.
        EXPECT_EQ(text(QStringLiteral("select comment from times where times_nr = '%1'").arg(key)), v) << str(v);
    }
    // The values follow the order of the names in the statement: the first goes to :c, the second
    // to :k. The stored text must stay {fn now()} and not become a time.
    EXPECT_TRUE(KLDBExecSQLWithParams(QStringLiteral("update times set comment = :c where times_nr = :k"),
                                      {QStringLiteral("{fn now()}"), QStringLiteral("{1}")}));
    EXPECT_EQ(text(QStringLiteral("select comment from times where times_nr = '{1}'")), QStringLiteral("{fn now()}"));
}

TEST_F(ExecTest, WaitCursorVariants)
{
    QStringList log;
    EXPECT_TRUE(KLDBExecSQLWait(QStringLiteral("update times set hours = 1"), true, &log));
    EXPECT_FALSE(KLDBExecSQLWaitAdc(main, QStringLiteral("update nothere set a = 1"), false, &log));
    // The successful call before it used the same list and added nothing; all five lines come from
    // the failed one.
    EXPECT_EQ(log.size(), 5);
    EXPECT_FALSE(KLDBExecSQLWaitShowError(QStringLiteral("update nothere set a = 1")));
    // One box in total: the Adc variant had its flag off, while the ShowError variant takes no
    // flag and shows the box by itself.
    EXPECT_EQ(notes->messages.size(), 1);
    EXPECT_TRUE(KLDBExecSQLNoLog(QStringLiteral("update times set hours = 2"), true));
    EXPECT_TRUE(KLDBExecSQLText(QStringLiteral("update times set hours = 3")));
    EXPECT_TRUE(KLDBExecSQLShowError(QStringLiteral("update times set hours = 4")));
    EXPECT_TRUE(KLDBExecSQLAdc(main, QStringLiteral("update times set hours = 5")));
    // Every variant writes a different number, so the 5 shows that the last one reached the table.
    // The earlier ones are judged by their result alone.
    EXPECT_EQ(KLDBOpenSQLValue(QStringLiteral("select max(hours) from times"), TVariant(0)).toInt(), 5);
}

TEST_F(ExecTest, UpdateFieldStringWithoutAMatchWritesNothing)
{
    // The last argument is true, which makes a database error throw (see
    // UpdateFieldStringFailure). A condition without a match is no such error: it answers false,
    // and no row is inserted.
    EXPECT_FALSE(KLDBUpdateFieldString(QStringLiteral("times"), QStringLiteral("comment"),
                                       QStringLiteral("times_nr = '{99}'"), QStringLiteral("x"), false, true, true));
    EXPECT_EQ(KLDBOpenSQLValue(QStringLiteral("select count(*) from times where comment = 'x'"), TVariant(0)).toInt(), 0);
}

TEST_F(ExecTest, UpdateFieldStampsWhatTheSelectionHolds)
{
    // The clock stands still until the end of the test, which makes the time stamp predictable:
    // 13:07:09 goes in and the same text is expected back.
    ScopedClock pin(std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 5), QTime(13, 7, 9), Qt::UTC)));
    TKLCurrentUser user;
    user.userNr = QStringLiteral("{USER}");
    KLSetCurrentUser(user);
    // Select-all: both audit columns are stamped; only the first matching row changes.
    ASSERT_TRUE(KLDBUpdateFieldString(QStringLiteral("times"), QStringLiteral("comment"),
                                      QStringLiteral("comment = 'a' order by times_nr"), QStringLiteral("neu"), true, false,
                                      true));
    EXPECT_EQ(text(QStringLiteral("select comment from times where times_nr = '{1}'")), QStringLiteral("neu"));
    EXPECT_EQ(text(QStringLiteral("select lastchange from times where times_nr = '{1}'")),
              QStringLiteral("2024-03-05 13:07:09"));
    EXPECT_EQ(text(QStringLiteral("select lastchangeby_nr from times where times_nr = '{1}'")), QStringLiteral("{USER}"));
    EXPECT_EQ(KLDBOpenSQLValue(QStringLiteral("select count(*) from times where comment = 'a'"), TVariant(0)).toInt(), 2);

    // Neither flag: only the column.
    ASSERT_TRUE(KLDBUpdateFieldString(QStringLiteral("times"), QStringLiteral("comment"), QStringLiteral("times_nr = '{4}'"),
                                      QStringLiteral("nur"), false, false, true));
    EXPECT_EQ(text(QStringLiteral("select comment from times where times_nr = '{4}'")), QStringLiteral("nur"));
    EXPECT_EQ(text(QStringLiteral("select lastchange from times where times_nr = '{4}'")), QString());
    EXPECT_EQ(text(QStringLiteral("select lastchangeby_nr from times where times_nr = '{4}'")), QString());

    // With LastChange only: the time stamp, not the user.
    ASSERT_TRUE(KLDBUpdateFieldFloat(QStringLiteral("times"), QStringLiteral("hours"), QStringLiteral("times_nr = '{2}'"),
                                     7.25, false, true));
    EXPECT_DOUBLE_EQ(KLDBOpenSQLValue(QStringLiteral("select hours from times where times_nr = '{2}'"),
                                      TVariant::fromSingle(0))
                         .toDouble(),
                     7.25);
    EXPECT_EQ(text(QStringLiteral("select lastchange from times where times_nr = '{2}'")),
              QStringLiteral("2024-03-05 13:07:09"));
    EXPECT_EQ(text(QStringLiteral("select lastchangeby_nr from times where times_nr = '{2}'")), QString());

    // The amount is compared as the integer 123456 on both sides, which shows a loss in any of its
    // digits.
    ASSERT_TRUE(KLDBUpdateFieldCurrency(QStringLiteral("times"), QStringLiteral("amount"),
                                        QStringLiteral("times_nr = '{3}'"), Currency(123456), false, false));
    EXPECT_EQ(KLDBOpenSQLValue(QStringLiteral("select amount from times where times_nr = '{3}'"),
                               TVariant::fromCurrencyInt(0))
                  .toCurrency(),
              123456);
    // The column has no date type of its own in SQLite, so the test reads the text: year first, a
    // blank before the time, no milliseconds.
    ASSERT_TRUE(KLDBUpdateFieldDateTime(QStringLiteral("times"), QStringLiteral("start"),
                                        QStringLiteral("times_nr = '{3}'"), EncodeDateTime(2024, 1, 2, 3, 4, 5, 0),
                                        false, false));
    EXPECT_EQ(text(QStringLiteral("select start from times where times_nr = '{3}'")), QStringLiteral("2024-01-02 03:04:05"));
}

TEST_F(ExecTest, UpdateFieldStringFailure)
{
    // The last argument chooses how a database error is reported: false gives the plain answer
    // false, true throws.
    EXPECT_FALSE(KLDBUpdateFieldString(QStringLiteral("nothere"), QStringLiteral("comment"), QStringLiteral("1 = 1"),
                                       QStringLiteral("x"), true, false, false));
    EXPECT_THROW(KLDBUpdateFieldString(QStringLiteral("nothere"), QStringLiteral("comment"), QStringLiteral("1 = 1"),
                                       QStringLiteral("x"), true, false, true),
                 EDBEngineError);
    // Called without any flags, the float variant throws; a caller that wants a plain false has to
    // say so.
    EXPECT_THROW(KLDBUpdateFieldFloat(QStringLiteral("nothere"), QStringLiteral("a"), QStringLiteral("1 = 1"), 1.0),
                 EDBEngineError);
}

TEST_F(ExecTest, ReconnectHandlerIsAskedOnlyForLostConnections)
{
    int asked = 0;
    // The lambda refers to the local counter, so the previous handler must be back in place before
    // this test ends. The expectations in between do not abort the test, so that line is reached
    // even when one fails.
    TKLDBReconnectHandler previous = KLDBSetReconnectHandler([&asked](TKLADConnection &, const QString &) {
        ++asked;
        return true;
    });
    // A missing table is an error of the statement on a working connection, so the handler must
    // not be called.
    EXPECT_FALSE(KLDBExecSQL(QStringLiteral("update nothere set a = 1"), false, nullptr));
    EXPECT_EQ(asked, 0);
    KLDBSetReconnectHandler(previous);
    // Headless: a connection whose switch is off is not reconnected at once.
    EXPECT_FALSE(KLDBOfferReconnect(*main, QStringLiteral("x")));
    main->Close();
    // With the switch on, the same call that was refused above opens the closed connection again
    // and answers true.
    main->SetReconnectActive(true);
    EXPECT_TRUE(KLDBOfferReconnect(*main, QStringLiteral("x")));
    EXPECT_TRUE(main->Connected());
}

TEST_F(ExecTest, Patchlevel)
{
    // The default of 3 does not cover a missing table: that throws. It serves only when the table
    // is there but yields no number.
    EXPECT_THROW(KLDBGetPatchlevel(nullptr, 3), EDBEngineError);
    ASSERT_TRUE(KLDBExecSQLDirect(QStringLiteral("create table system (system_nr varchar(38), patchlevel int)")));
    // A null connection stands for the main one: the table just created there is found, and being
    // empty it gives the default.
    EXPECT_EQ(KLDBGetPatchlevel(nullptr, 3), 3);
    ASSERT_TRUE(KLDBExecSQLDirect(QStringLiteral("insert into system values ('{A}', null)")));
    EXPECT_EQ(KLDBGetPatchlevel(main, 3), 3);   // NULL sorts first only on some servers; here the only row
    ASSERT_TRUE(KLDBExecSQLDirect(QStringLiteral("insert into system values ('{B}', 82), ('{C}', 94)")));
    // Of NULL, 82 and 94 the highest counts; the NULL row must not bring back the default.
    EXPECT_EQ(KLDBGetPatchlevel(main, 3), 94);
}

TEST_F(ExecTest, CreateRights)
{
    EXPECT_TRUE(KLDBCheckCreateRights(main, TKLDBCreateRightsTest::crtTable, false, true));
    // The kinds of test are flags and can be combined in one call.
    EXPECT_TRUE(KLDBCheckCreateRights(main, TKLDBCreateRightsTest::crtTable | TKLDBCreateRightsTest::crtColumn));
    // The check works by really creating a table, so it has to remove it again.
    EXPECT_FALSE(main->Database().tables().contains(QStringLiteral("_temptable")));
    // SQLite has no CREATE DATABASE.
    EXPECT_FALSE(KLDBCheckCreateRights(main, TKLDBCreateRightsTest::crtDatabase));
    // Portable mode answers true without touching the database.
    main->Close();
    main->SetParams(QStringLiteral("DriverID=Oracle\r\n"));
    KLPortableMode = true;
    EXPECT_TRUE(KLDBCheckCreateRights(main, TKLDBCreateRightsTest::crtDatabase));
    // The mode is global and has to be reset before the last check, which would otherwise answer
    // true without trying to connect.
    KLPortableMode = false;
    EXPECT_FALSE(main->Connected());
    // A connection that cannot be opened answers false here and does not throw, unlike in
    // KLDBExecSQL.
    EXPECT_FALSE(KLDBCheckCreateRights(main, TKLDBCreateRightsTest::crtTable));
}

TEST_F(ExecTest, AfterConnectFillsTheConnectionState)
{
    main->Close();
    // The flag, the switch and the close all come before Open, because the state checked below is
    // filled while connecting.
    main->FirstConnect = true;
    main->SetCheckCreateRightsAfterConnect(true);
    main->Open();
    EXPECT_FALSE(main->FirstConnect);
    EXPECT_TRUE(main->HasCreateRightsTable);
    EXPECT_TRUE(main->MySQLVersion().isEmpty());
}

TEST_F(ExecTest, OddStatementTextsNeverCrash)
{
    // Holds each character from 0 to 255, so a NUL stands right at the start and control
    // characters and quotes follow.
    QString binary;
    for (int c = 0; c < 256; ++c)
        binary += QChar(c);
    binary += QChar(0xD800);   // lone surrogates
    binary += QChar(0xDC00);
    const QString texts[] = {
        QString(),
        QStringLiteral("   "),
        QString(100000, QLatin1Char('x')),
        QStringLiteral("select '") + QString(100000, QLatin1Char(':')) + QStringLiteral("'"),
        binary,
        QStringLiteral("select '😀' as e"),
        QStringLiteral("{fn"),
        QStringLiteral("select {id"),
        QStringLiteral(":now:now:today"),
    };
    for (const QString &sql : texts) {
        QStringList log;
        // Starts at -1 so that the check for 0 or more shows that the count was written.
        int rows = -1;
        try {
            const bool ok = KLDBExecSQL(sql, false, &log);
            // There are only two valid outcomes: success with an untouched log, or failure with
            // exactly the five lines.
            EXPECT_TRUE(ok ? log.isEmpty() : log.size() == 5) << sql.size();
            // An exception in any of these calls skips the remaining ones for this text and goes
            // on with the next. Anything not derived from Exception still fails the test.
            KLDBExecSQLRows(sql, rows, false, nullptr);
            EXPECT_GE(rows, 0);
            KLDBOpenSqlCheckCount(sql, false);
            KLDBRecordExists(sql, false);
        } catch (const Exception &) {
            // a plain failure is a sane answer too
        }
    }
    EXPECT_TRUE(main->Connected());
    // None of the texts may have changed the data: the four rows from SetUp are still there.
    EXPECT_EQ(KLDBOpenSQLValue(QStringLiteral("select count(*) from times"), TVariant(0)).toInt(), 4);
}

TEST_F(ExecTest, FailedInsertOnSQLiteKeepsTheConnectionAndItsTransaction)
{
    // A duplicate key is a statement error, not a lost connection: the open
    // transaction must survive it, so a rollback still undoes earlier work.
    main->StartTransaction();
    ASSERT_TRUE(KLDBExecSQL(QStringLiteral("insert into times (times_nr, comment) values ('{9}', 'x')"), false));
    // The key {1} exists since SetUp, so the primary key rejects this row.
    EXPECT_FALSE(KLDBExecSQL(QStringLiteral("insert into times (times_nr, comment) values ('{1}', 'dup')"), false));
    EXPECT_TRUE(main->Connected());
    EXPECT_FALSE(main->ConnectionLost);
    // Has to stop the test on failure: without an open transaction the rollback below would prove
    // nothing.
    ASSERT_TRUE(main->InTransaction());
    main->Rollback();
    // The row was inserted successfully, so a count of 0 can only come from the rollback.
    EXPECT_EQ(text(QStringLiteral("select count(*) from times where times_nr = '{9}'")), QStringLiteral("0"));
}
