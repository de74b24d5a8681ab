// The query class and the query helpers on SQLite: values of the first row
// typed by the default, yes-no questions, lists, paging, error boxes, field
// helpers and row editing.
#include "dbexec.h"
#include "db_testtext.h"
#include "kladconnection.h"
#include "kladquery.h"

#include "fileutil.h"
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

// Opens a connection and fills a table whose rows differ on purpose: {1} is complete with a
// numeric text in note, {2} has plain text, a date of bare digits and no salary, and {3} is
// inactive with null in note and born. Many expected counts below depend on exactly these three
// rows.
class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        adc.SetParams(QStringLiteral("DriverID=SQLite\r\nDatabase=%1\r\nOpenMode=CreateUTF16\r\n")
                          .arg(dir.filePath(QStringLiteral("q.sqlite"))));
        // Has to be set before Open, which would otherwise run the rights test.
        adc.SetCheckCreateRightsAfterConnect(false);
        adc.Open();
        exec(QStringLiteral("create table users (user_nr varchar(38) primary key, lastname varchar(10), "
                            "active int, note varchar(200), born datetime, salary numeric(10,2))"));
        exec(QStringLiteral("insert into users values ('{1}', 'Meier', 1, '42', '2024-03-05 14:30:00', 1234.5), "
                            "('{2}', 'Huber', 1, 'abc', '20240305143000', null), "
                            "('{3}', 'Kurz', 0, null, null, 7)"));
    }
    // Works on the raw handle, past the macros and error boxes under test. A failed statement is
    // reported, but only this helper is left and the test goes on.
    void exec(const QString &sql)
    {
        QSqlQuery q(adc.Database());
        ASSERT_TRUE(q.exec(sql)) << str(sql) << ": " << str(q.lastError().text());
    }

    test::TestHome home;
    QTemporaryDir dir;
    TKLADConnection adc;
    // Collects the error boxes instead of showing them, so tests can count them and read caption
    // and text.
    std::shared_ptr<test::RecordingNotifier> notes = std::make_shared<test::RecordingNotifier>();
    // Has to stay below notes, which it takes in its initializer: members are initialized in the
    // order of their declaration.
    ScopedNotifier scopedNotifier{notes};
};

} // namespace

TEST_F(QueryTest, ValueOfAnEmptyResultOrNullIsTheDefault)
{
    EXPECT_EQ(KLDBOpenSQLValue(QStringLiteral("select lastname from users where 1 = 0"), TVariant(QStringLiteral("x")),
                               true, &adc)
                  .toString(),
              QStringLiteral("x"));
    // A row is found here but its value is null, which counts like no row at all. The default
    // comes back with its own kind, integer -7.
    const TVariant v = KLDBOpenSQLValue(QStringLiteral("select note from users where user_nr = '{3}'"), TVariant(-7),
                                        true, &adc);
    EXPECT_EQ(v.kind(), TVarKind::Integer);
    EXPECT_EQ(v.toInt(), -7);
    // Neither an empty result nor a null is a failure, so there is no box although the flag asks
    // for one.
    EXPECT_TRUE(notes->messages.isEmpty());
}

TEST_F(QueryTest, FieldNameAfterASAndFallbackToTheFirstColumn)
{
    const QString sql = QStringLiteral("select u.user_nr, u.lastname AS name from users u where user_nr = '{1}'");
    // Only the part after AS is used for the lookup, so "u.lastname AS name" finds the column
    // called name.
    EXPECT_EQ(KLDBOpenSQLFieldValue(sql, QStringLiteral("u.lastname AS name"), TVariant(QString()), true, &adc).toString(),
              QStringLiteral("Meier"));
    // A name that no column has leads to the first column, here user_nr, and not to the default.
    EXPECT_EQ(KLDBOpenSQLFieldValue(sql, QStringLiteral("nothere"), TVariant(QString()), true, &adc).toString(),
              QStringLiteral("{1}"));
    // The Adc form differs only in taking the connection first; the name is again matched in any
    // case.
    EXPECT_EQ(KLDBOpenSQLFieldValueAdc(&adc, sql, QStringLiteral("NAME"), TVariant(QString()), true).toString(),
              QStringLiteral("Meier"));
}

TEST_F(QueryTest, ConversionByTheDefaultsKind)
{
    // An integer default on a text column holding 42 returns the integer 42.
    const TVariant i =
        KLDBOpenSQLValue(QStringLiteral("select note from users where user_nr = '{1}'"), TVariant(0), true, &adc);
    EXPECT_EQ(i.kind(), TVarKind::Integer);
    EXPECT_EQ(i.toInt(), 42);
    // A non-number text fails and the failure reaches the caller.
    EXPECT_THROW(KLDBOpenSQLValue(QStringLiteral("select note from users where user_nr = '{2}'"), TVariant(0), true,
                                  &adc),
                 EConvertError);
    // A date default on fourteen digits without separators.
    const TVariant d = KLDBOpenSQLValue(QStringLiteral("select born from users where user_nr = '{2}'"),
                                        TVariant(TDateTime(0)), true, &adc);
    EXPECT_EQ(d.kind(), TVarKind::Date);
    // Both sides are floating point day numbers, so they are compared with the tolerance of
    // EXPECT_DOUBLE_EQ.
    EXPECT_DOUBLE_EQ(double(d.toDateTime()), double(EncodeDateTime(2024, 3, 5, 14, 30, 0, 0)));
    // ... and on a date-time column's ISO text.
    const TVariant iso = KLDBOpenSQLValue(QStringLiteral("select born from users where user_nr = '{1}'"),
                                          TVariant::fromDouble(0), true, &adc);
    // The default is a plain double here, not a date, and the ISO text still ends up as the same
    // date-time.
    EXPECT_DOUBLE_EQ(double(iso.toDateTime()), double(EncodeDateTime(2024, 3, 5, 14, 30, 0, 0)));
    // Currency, single, boolean and text defaults.
    const TVariant c = KLDBOpenSQLValue(QStringLiteral("select salary from users where user_nr = '{1}'"),
                                        TVariant::fromCurrencyInt(0), true, &adc);
    EXPECT_EQ(c.kind(), TVarKind::Currency);
    // The raw currency value is an integer with four decimal places: 1234.5 * 10000 = 12345000.
    EXPECT_EQ(c.toCurrency(), 12345000);
    const TVariant s = KLDBOpenSQLValue(QStringLiteral("select salary from users where user_nr = '{3}'"),
                                        TVariant::fromSingle(0), true, &adc);
    // A single default is widened: the result is of kind double.
    EXPECT_EQ(s.kind(), TVarKind::Double);
    EXPECT_DOUBLE_EQ(s.toDouble(), 7.0);
    const TVariant b = KLDBOpenSQLValue(QStringLiteral("select active from users where user_nr = '{3}'"),
                                        TVariant(true), true, &adc);
    EXPECT_EQ(b.kind(), TVarKind::Boolean);
    // The default is true and the row holds 0, so false can only have come from the database.
    EXPECT_FALSE(b.toBool());
    const TVariant t = KLDBOpenSQLValue(QStringLiteral("select active from users where user_nr = '{1}'"),
                                        TVariant(QString()), true, &adc);
    EXPECT_EQ(t.toString(), QStringLiteral("1"));
    // The failed conversion above raised an exception but showed no box, although the flag was
    // set.
    EXPECT_TRUE(notes->messages.isEmpty());
}

TEST_F(QueryTest, UnsupportedDefaultKindShowsTheDeveloperBox)
{
    // An unsigned default is a kind that the function does not convert. It reports this in a box
    // and hands the default back instead of raising.
    const TVariant v = KLDBOpenSQLFieldValueNE(QStringLiteral("select active from users"), QString(),
                                               TVariant::fromLongWord(9), &adc);
    EXPECT_EQ(v.toInt(), 9);
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].caption, QStringLiteral("Datenbankfehler"));
    EXPECT_EQ(notes->messages[0].text, QStringLiteral("Nachricht für den Entwickler:\r\n\r\nDatentyp wird von "
                                                      "Funktion KLDBOpenSQLFieldValueNE nicht unterstützt"));
}

TEST_F(QueryTest, LookupFieldValueCountsWithAnzahl)
{
    // The field name "COUNT" is turned into a count of the matching rows; {1} and {2} are active,
    // which gives 2.
    EXPECT_EQ(KLDBLookupFieldValue(QStringLiteral("users"), QStringLiteral("COUNT"), QStringLiteral("active = 1"),
                                   TVariant(0), &adc)
                  .toInt(),
              2);
    // Written as "count(*)" it works as well. A condition left out means all rows, here 3.
    EXPECT_EQ(KLDBLookupFieldValue(QStringLiteral("users"), QStringLiteral("count(*)"), QString(), TVariant(0), &adc)
                  .toInt(),
              3);
    EXPECT_EQ(KLDBLookupFieldValue(QStringLiteral("users"), QStringLiteral("lastname"), QStringLiteral("user_nr = '{3}'"),
                                   TVariant(QString()), &adc)
                  .toString(),
              QStringLiteral("Kurz"));
}

TEST_F(QueryTest, CheckCountAndRecordExists)
{
    EXPECT_TRUE(KLDBOpenSqlCheckCount(QStringLiteral("select count(*) from users"), true, &adc));
    // The query does return a row, but the row holds 0. The answer follows the number in it, not
    // the presence of a row.
    EXPECT_FALSE(KLDBOpenSqlCheckCountAdc(&adc, QStringLiteral("select count(*) from users where 1 = 0"), true));
    // This one asks only whether a row came back; {3} is the one inactive user.
    EXPECT_TRUE(KLDBRecordExists(QStringLiteral("select * from users where active = 0"), true, &adc));
    EXPECT_FALSE(KLDBRecordExistsAdc(&adc, QStringLiteral("select * from users where active = 5"), true));
    EXPECT_TRUE(notes->messages.isEmpty());

    // A failure answers false; the box only with the flag.
    EXPECT_FALSE(KLDBOpenSqlCheckCount(QStringLiteral("select count(*) from nothere"), false, &adc));
    EXPECT_FALSE(KLDBRecordExists(QStringLiteral("select * from nothere"), false, &adc));
    EXPECT_TRUE(notes->messages.isEmpty());
    EXPECT_FALSE(KLDBOpenSqlCheckCount(QStringLiteral("select count(*) from nothere"), true, &adc));
    // Fatal, because the next lines read the first entry of the list.
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_TRUE(notes->messages[0].text.contains(QStringLiteral("no such table")));
    // The statement stands at the end of the box after an empty line, so the reader sees which
    // query failed.
    EXPECT_TRUE(notes->messages[0].text.endsWith(QStringLiteral("\r\n\r\nselect count(*) from nothere")))
        << str(notes->messages[0].text);
    EXPECT_FALSE(KLDBRecordExists(QStringLiteral("select * from nothere"), true, &adc));
    // The count goes from 1 to 2, so each failing call with the flag set shows exactly one box.
    ASSERT_EQ(notes->messages.size(), 2);
    EXPECT_EQ(notes->messages[1].caption, QStringLiteral("Datenbankfehler"));
}

TEST_F(QueryTest, CheckCountWithoutAColumnShowsTheDeveloperBoxEvenWithoutTheFlag)
{
    // The statement is valid and leaves the data as it is, but it returns no column. That is
    // treated as a mistake in the calling code, and therefore reported even though the flag is
    // false.
    const QString sql = QStringLiteral("update users set active = active");
    EXPECT_FALSE(KLDBOpenSqlCheckCount(sql, false, &adc));
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].text, QStringLiteral("Nachricht für den Entwickler:\r\n\r\nKLDBOpenSqlCheckCount: Es "
                                                      "wurde kein Zählerfeld gefunden.\r\n\r\n")
                                           + sql);
}

TEST_F(QueryTest, PagingSkipsAndLimits)
{
    exec(QStringLiteral("create table n (i int primary key)"));
    for (int i = 1; i <= 45; ++i)
        exec(QStringLiteral("insert into n values (%1)").arg(i));
    TKLADQuery q(&adc);
    // Skipping 20 of the 45 rows and taking at most 10 gives 21 to 30. The order by is needed,
    // since without it the database may return the rows in any order.
    ASSERT_TRUE(KLDBOpenQuery(&q, QStringLiteral("select i from n order by i"), 20, 10));
    // The count is that of the page read, not of the table.
    ASSERT_EQ(q.RecordCount(), 10);
    QList<int> got;
    for (q.First(); !q.Eof(); q.Next())
        got << q.Fields(0).AsInteger();
    QList<int> want;
    for (int i = 21; i <= 30; ++i)
        want << i;
    EXPECT_EQ(got, want);
    // With skip 0 the maximum is ignored.
    ASSERT_TRUE(KLDBOpenQuery(&q, QStringLiteral("select i from n order by i"), 0, 10));
    // All 45 rows arrive. Callers that want a first page cannot get it by passing 0 and a maximum.
    EXPECT_EQ(q.RecordCount(), 45);
}

TEST_F(QueryTest, FailedOpenShowsTheBoxFreesTheQueryAndRaises)
{
    // Taken before the call, to show that the query object created inside is freed when opening
    // fails.
    const int live = KLDBLiveQueryCount.load();
    try {
        // The box does not replace the exception: the caller still gets it after the box was
        // shown.
        KLDBOpenSQL(QStringLiteral("select * from nothere where d = {d 2024-03-05}"), true, &adc);
        ADD_FAILURE() << "no error";
    } catch (const EDBEngineError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("no such table")));
        // A missing table is a fault in the statement, so it must not set off the reconnect logic.
        EXPECT_FALSE(e.isConnectionLoss());
    }
    EXPECT_EQ(KLDBLiveQueryCount.load(), live);
    ASSERT_EQ(notes->messages.size(), 1);
    EXPECT_EQ(notes->messages[0].caption, QStringLiteral("Datenbankfehler"));
    // The box shows the text the server received: escapes expanded.
    EXPECT_TRUE(notes->messages[0].text.contains(QStringLiteral("\r\n\r\nselect * from nothere where d = '2024-03-05'")))
        << str(notes->messages[0].text);
    EXPECT_THROW(KLDBOpenSQL(QStringLiteral("select * from nothere"), false, &adc), EDBEngineError);
    // The count is still 1: without the flag the failure is raised but not shown.
    EXPECT_EQ(notes->messages.size(), 1);
}

TEST_F(QueryTest, MacrosAreExpandedInTheTextOnly)
{
    // The pinned day, 10 March 2024, is a Sunday. The week begins on Monday, so :thisweek gives 4
    // March at midnight and not the next day.
    ScopedClock pin(std::make_shared<FixedClock>(QDateTime(QDate(2024, 3, 10), QTime(12, 0), Qt::UTC)));
    std::unique_ptr<TKLADQuery> q =
        KLDBOpenSQL(QStringLiteral("select :thisweek as w, {fn ucase('a')} as u"), true, &adc);
    EXPECT_EQ(q->FieldByName(QStringLiteral("w")).AsString(), QStringLiteral("2024-03-04 00:00:00"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("u")).AsString(), QStringLiteral("A"));
    // A bound value stays as it is.
    TKLADQuery p(&adc);
    // The marker :v is no macro, so it survives the expansion and remains a parameter.
    p.SetSQL(QStringLiteral("select :v as v"));
    // Looks like macro text on purpose. User input that happens to contain :now has to reach the
    // database unchanged.
    p.SetParam(QStringLiteral("v"), QStringLiteral(":now {fn ucase('a')}"));
    p.Open();
    EXPECT_EQ(p.Fields(0).AsString(), QStringLiteral(":now {fn ucase('a')}"));
}

TEST_F(QueryTest, FillStringListWithASecondField)
{
    // KLDBFillStringList takes no connection and works on the main one, so this is created here
    // and pointed at the same file.
    KLFuncsDBCoreInitialize();
    TKLADConnection *main = KLDBMainConnection();
    main->SetParams(adc.Params());
    main->SetCheckCreateRightsAfterConnect(false);
    // Puts one CR LF and one lone CR into the note, so that both kinds of line break are covered.
    exec(QStringLiteral("update users set note = 'a' || char(13) || char(10) || 'b' || char(13) || 'c' where user_nr = '{1}'"));
    QStringList list{QStringLiteral("old")};
    EXPECT_EQ(KLDBFillStringList(QStringLiteral("lastname"), QStringLiteral("note"),
                                 QStringLiteral("select lastname, note from users order by user_nr"), list),
              3);
    // The old entry is gone, so the list is replaced and not extended. CR LF becomes a single
    // "/n", as does a lone CR, which keeps each entry on one line. A null in the second field
    // leaves the separator at the end, as in "Kurz;".
    EXPECT_EQ(list, (QStringList{QStringLiteral("Meier;a/nb/nc"), QStringLiteral("Huber;abc"), QStringLiteral("Kurz;")}));
    // Without a second field name no separator is added.
    EXPECT_EQ(KLDBFillStringList(QStringLiteral("lastname"), QString(),
                                 QStringLiteral("select lastname from users where active = 0"), list),
              1);
    EXPECT_EQ(list, QStringList{QStringLiteral("Kurz")});
    // Removes the main connection again, so that it does not carry over into other tests.
    KLFuncsDBCoreFinalize();
}

TEST_F(QueryTest, FieldHelpers)
{
    std::unique_ptr<TKLADQuery> q = KLDBOpenSQL(QStringLiteral("select * from users order by user_nr"), true, &adc);
    EXPECT_EQ(KLDBFieldAsStringDef(q.get(), QStringLiteral("LASTNAME"), QStringLiteral("-")), QStringLiteral("Meier"));
    // A missing column gives the default here, whereas FieldByName raises.
    EXPECT_EQ(KLDBFieldAsStringDef(q.get(), QStringLiteral("nothere"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(double(KLDBFieldAsDateTime(q->FindField(QStringLiteral("born")))),
                     double(EncodeDateTime(2024, 3, 5, 14, 30, 0, 0)));
    // A null field is accepted and gives 0, so the result of FindField can be passed on without a
    // check.
    EXPECT_DOUBLE_EQ(double(KLDBFieldAsDateTime(nullptr)), 0.0);
    // Moves on to {2}, whose last name serves as the text that is no date.
    q->Next();
    // A text that is no date-time: read as ISO text, which gives 0 here.
    EXPECT_DOUBLE_EQ(double(KLDBFieldAsDateTime(q->FindField(QStringLiteral("lastname")))), 0.0);
    KLDBSetBlobBinary(q->FindField(QStringLiteral("note")));
    EXPECT_TRUE(q->FindField(QStringLiteral("note"))->Binary());
    // A null field is ignored here too.
    KLDBSetBlobBinary(nullptr);
}

TEST_F(QueryTest, EditPostAndAppend)
{
    TKLADQuery q(&adc);
    ASSERT_TRUE(KLDBOpenQuery(&q, QStringLiteral("select * from users where user_nr = '{1}'")));
    q.Edit();
    KLDBSetFieldString(q.FindField(QStringLiteral("note")), QString());   // empty: NULL
    // The apostrophe would end a text literal that was put together without quoting, so the value
    // must arrive intact.
    KLDBSetFieldString(q.FindField(QStringLiteral("lastname")), QStringLiteral("Maier-O'Neill"));
    q.FieldByName(QStringLiteral("born")).SetAsDateTime(EncodeDateTime(2023, 12, 31, 23, 59, 58, 0));
    q.Post();
    // Read back through a separate query, so the value comes from the database and not from the
    // buffer of q.
    EXPECT_EQ(KLDBOpenSQLValue(QStringLiteral("select lastname from users where user_nr = '{1}'"), TVariant(QString()),
                               true, &adc)
                  .toString(),
              QStringLiteral("Maier-O'Neill"));
    // Two rows have a null note now: {3} from the start and {1} through the edit above.
    EXPECT_EQ(KLDBOpenSQLValue(QStringLiteral("select count(*) from users where note is null"), TVariant(0), true, &adc)
                  .toInt(),
              2);
    // Read with a text default, this shows the form in which the date-time is stored.
    EXPECT_EQ(KLDBOpenSQLValue(QStringLiteral("select born from users where user_nr = '{1}'"), TVariant(QString()),
                               true, &adc)
                  .toString(),
              QStringLiteral("2023-12-31 23:59:58"));

    q.Append();
    q.FieldByName(QStringLiteral("user_nr")).SetAsString(QStringLiteral("{4}"));
    q.FieldByName(QStringLiteral("lastname")).SetAsString(QStringLiteral("Neu"));
    q.Post();
    // The new row joins the open result at once, although {4} does not meet its where condition.
    // No reopening takes place.
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_TRUE(KLDBRecordExists(QStringLiteral("select * from users where user_nr = '{4}' and lastname = 'Neu'"),
                                 true, &adc));
    // Post has ended the append, and outside Edit or Append a field refuses new values.
    EXPECT_THROW(q.FieldByName(QStringLiteral("lastname")).SetAsString(QStringLiteral("x")), Exception);
}

TEST_F(QueryTest, SetFieldStringCutsToTheFieldSize)
{
    // SQLite reports no declared lengths; a sized text field keeps at most its size.
    TKLADQuery q(&adc);
    ASSERT_TRUE(KLDBOpenQuery(&q, QStringLiteral("select * from users where user_nr = '{2}'")));
    q.Edit();
    TKLField *f = q.FindField(QStringLiteral("lastname"));
    // A size of 0 means no known limit, so the expected text depends on it: with a size of 10,
    // "ABCDEFGHIJ" would remain.
    const int size = f->Size();
    KLDBSetFieldString(f, QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(f->AsString(), size > 0 ? QStringLiteral("ABCDEFGHIJKLMNOP").left(size) : QStringLiteral("ABCDEFGHIJKLMNOP"));
    // Cancel brings back the value read from the database, and the field pointer obtained before
    // stays usable.
    q.Cancel();
    EXPECT_EQ(f->AsString(), QStringLiteral("Huber"));
}

TEST_F(QueryTest, QueryOwningItsConnectionFreesIt)
{
    // Qt keeps a process-wide list of its connections by name. Counting them shows whether the
    // owned one is really removed and not just closed.
    const int connections = QSqlDatabase::connectionNames().size();
    {
        TKLADQuery q;
        auto own = std::make_unique<TKLADConnection>();
        own->SetParams(adc.Params());
        own->SetCheckCreateRightsAfterConnect(false);
        // Ownership moves into the query, so own is empty from here on and must not be used.
        q.SetOwnedConnection(std::move(own));
        EXPECT_TRUE(q.OwnsConnection());
        ASSERT_TRUE(KLDBOpenQuery(&q, QStringLiteral("select count(*) from users")));
        EXPECT_EQ(q.Fields(0).AsInteger(), 3);
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections + 1);
    }
    // The end of the block destroyed the query and with it the owned connection, so its name has
    // left Qt's list.
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections);
}

TEST_F(QueryTest, OpenWithoutConnectionIsFalse)
{
    // Without a main connection there is nothing for a query to fall back on.
    KLFuncsDBCoreFinalize();
    TKLADQuery q;
    // A missing connection, like a null query, is answered with false and not with an exception.
    EXPECT_FALSE(KLDBOpenQuery(&q, QStringLiteral("select 1")));
    EXPECT_FALSE(KLDBOpenQuery(nullptr, QStringLiteral("select 1")));
    EXPECT_EQ(KLDBQueryDatabasetype(&q), kldbtUnknown);
    // Even then an object is returned, just not an open one. Callers test Active() and not for
    // null.
    EXPECT_FALSE(KLDBOpenSQL(QStringLiteral("select 1"))->Active());
}

TEST_F(QueryTest, ConstructorWithItsOwnConnectionCopiesTheMainParameters)
{
    KLFuncsDBCoreInitialize();
    KLDBMainConnection()->SetParams(adc.Params());
    {
        // The argument true gives the query a connection of its own, filled with a copy of the
        // main parameters, so it does not share the main connection.
        TKLADQuery q(true);
        ASSERT_TRUE(q.OwnsConnection());
        ASSERT_NE(q.Connection(), KLDBMainConnection());
        EXPECT_EQ(q.Connection()->Params(), adc.Params());
        // Still possible at this point, because the constructor copies the parameters but does not
        // connect.
        q.Connection()->SetCheckCreateRightsAfterConnect(false);
        ASSERT_TRUE(KLDBOpenQuery(&q, QStringLiteral("select count(*) from users")));
        EXPECT_EQ(q.Fields(0).AsInteger(), 3);
    }
    TKLADQuery none(false);
    EXPECT_FALSE(none.OwnsConnection());
    // Without a connection of its own the query has nothing to load settings into, and the answer
    // is false.
    EXPECT_FALSE(none.ReadSettings(QString()));
    KLFuncsDBCoreFinalize();
}

TEST_F(QueryTest, CountModeAndFetchAllGiveTheTotalCount)
{
    // The modes may differ in how they count, but for a fully read result all of them must give
    // the same 3.
    for (TKLRecordCountMode mode : {TKLRecordCountMode::cmVisible, TKLRecordCountMode::cmFetched, TKLRecordCountMode::cmTotal}) {
        auto q = KLDBOpenSQLCountMode(QStringLiteral("select * from users"), true, &adc, mode);
        EXPECT_EQ(q->RecordCount(), 3);
        EXPECT_EQ(q->RecordCountMode, mode);
    }
    auto all = KLDBOpenSQL(QStringLiteral("select * from users"), true, &adc, true);
    EXPECT_TRUE(all->FetchAll);
    EXPECT_EQ(all->RecordCount(), 3);
    // The helper returns the query with its own macro step switched off.
    EXPECT_FALSE(all->MacroExpand);
    auto box = KLDBOpenSQLWithErrorBox(QStringLiteral("select * from users where active = 1"), &adc);
    EXPECT_EQ(box->RecordCount(), 2);
}

TEST_F(QueryTest, NavigationOverTheRows)
{
    auto q = KLDBOpenSQL(QStringLiteral("select user_nr from users order by user_nr"), true, &adc);
    EXPECT_TRUE(q->Bof());
    // Row numbers begin at 1.
    EXPECT_EQ(q->RecNo(), 1);
    q->Last();
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("{3}"));
    q->Next();
    EXPECT_TRUE(q->Eof());
    // Next on the last row set Eof but kept row 3 as the position, so one step back leads to 2 and
    // not to 3.
    q->Prior();
    EXPECT_EQ(q->RecNo(), 2);
    q->First();
    EXPECT_EQ(q->Fields(0).AsString(), QStringLiteral("{1}"));
    // The result has one column, so index 5 is out of range and raises instead of returning a null
    // field.
    EXPECT_THROW(q->Fields(5), ERangeError);
    EXPECT_THROW(q->FieldByName(QStringLiteral("nothere")), Exception);
    q->Close();
    EXPECT_FALSE(q->Active());
    // A closed query reports the end and has no fields, so a loop that runs until Eof stops at
    // once.
    EXPECT_TRUE(q->Eof());
    EXPECT_FALSE(q->FindField(QStringLiteral("user_nr")));
}

TEST_F(QueryTest, AFailureDuringAForwardReadRaisesInsteadOfEndingTheList)
{
    // the third row fails on the server while the first two were read
    const QString sql = QStringLiteral("select case when salary = 7 then abs(-9223372036854775807 - 1) else 1 end "
                                       "from users order by user_nr");
    // Row {1} gives 1. For {2} the salary is null, so the comparison is not true and it also gives
    // 1. For {3} abs gets the smallest 64-bit integer, whose positive value does not fit, and
    // SQLite raises an overflow. Opening succeeds because rows are fetched only as they are read.
    const auto q = KLDBOpenSQLForward(sql, {}, false, &adc);
    ASSERT_FALSE(q->Eof());
    q->Next();
    ASSERT_FALSE(q->Eof());
    // Ending quietly here would look like a complete list of two rows, and the caller would work
    // with partial data.
    EXPECT_THROW(q->Next(), EDBEngineError);
    // After the error the query still stands at the end, so a caller that catches it does not loop
    // forever.
    EXPECT_TRUE(q->Eof());
    EXPECT_THROW(q->Edit(), Exception) << "a forward read has no rows to edit";
}

TEST_F(QueryTest, DateTextsOfEveryIsoFormAreReadAsDateTimes)
{
    // An impossible day yields 0, while an impossible time loses only the time and keeps the day.
    // Fractions are cut to milliseconds, so ",123456789" gives 123 and ".5" gives 500; comma and
    // point are both accepted.
    const struct {
        const char *text;
        TDateTime expected;
    } cases[] = {
        {"2024-03-05", EncodeDateTime(2024, 3, 5, 0, 0, 0, 0)},
        {"2024-03-05 14:30", EncodeDateTime(2024, 3, 5, 14, 30, 0, 0)},
        {"2024-03-05T14:30:15", EncodeDateTime(2024, 3, 5, 14, 30, 15, 0)},
        {"2024-03-05 14:30:15.5", EncodeDateTime(2024, 3, 5, 14, 30, 15, 500)},
        {"2024-03-05 14:30:15,123456789", EncodeDateTime(2024, 3, 5, 14, 30, 15, 123)},
        {" 2024-03-05 08:00:00 ", EncodeDateTime(2024, 3, 5, 8, 0, 0, 0)},
        {"2024-02-30", TDateTime(0)},                                   // no such day
        {"2024-03-05 25:00", EncodeDateTime(2024, 3, 5, 0, 0, 0, 0)},   // no such time: the day
        {"05.03.2024 14:30", EncodeDateTime(2024, 3, 5, 14, 30, 0, 0)}, // the regional form
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // The text is bound as a value, so the column has no declared date type and the conversion
        // works on the text alone.
        const auto q = KLDBOpenSQLForward(QStringLiteral("select :t as d"), {{QStringLiteral("t"), QString::fromLatin1(c.text)}},
                                          false, &adc);
        EXPECT_DOUBLE_EQ(double(q->Fields(0).AsDateTime()), double(c.expected));
    }
    const auto bad = KLDBOpenSQL(QStringLiteral("select '2024-03-05x' as d"), false, &adc);
    // Text left over after the date raises an error, unlike the impossible day above, which reads
    // as 0.
    EXPECT_THROW(bad->Fields(0).AsDateTime(), EConvertError);
}

TEST_F(QueryTest, TraceSqlWritesEveryStatementToTheLog)
{
    // This switch is global, so it is turned off again right after the call and before the checks
    // that could leave the test.
    KLDBTraceSQL = true;
    KLDBOpenSQLValue(QStringLiteral("select count(*) from users where {fn ucase(lastname)} = 'KURZ'"), TVariant(0), true,
                     &adc);
    KLDBTraceSQL = false;
    const QStringList lines = RecentLogLines();
    ASSERT_FALSE(lines.isEmpty());
    // The log holds the statement as sent: the escape for ucase has already become UPPER.
    EXPECT_TRUE(lines.last().contains(QStringLiteral("select count(*) from users where UPPER(lastname) = 'KURZ'")))
        << str(lines.last());
}

// A column is found by its name in any case; of two columns of the same name
// (case aside) the first; a name no column has finds nothing, also after the
// query was closed or opened again on another text.
TEST_F(QueryTest, FindFieldTakesTheFirstColumnOfTheNameCaseAside)
{
    // Two aliases differ only in case and one contains a letter outside ASCII, which the lookup
    // must match in any case as well.
    const auto q = KLDBOpenSQL(QStringLiteral("select lastname as Name, active as NAME, note as \"Straße\", "
                                              "user_nr from users where user_nr = '{1}'"),
                               true, &adc);
    // "straße" is found but "STRASSE" is not: case is folded letter by letter, and ß is not
    // treated as ss. "lastname" finds nothing because the alias has replaced the column's own
    // name.
    const struct {
        const char *name;
        int column;   // -1: none
    } cases[] = {{"Name", 0}, {"name", 0}, {"NAME", 0}, {"straße", 2}, {"STRASSE", -1}, {"User_Nr", 3},
                 {"lastname", -1}, {"", -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TKLField *f = q->FindField(QString::fromUtf8(c.name));
        if (c.column < 0) {
            EXPECT_EQ(f, nullptr);
            continue;
        }
        ASSERT_NE(f, nullptr);
        // Compares addresses: the lookup returns the query's own field object, and "NAME" leads to
        // column 0, although column 1 is spelled exactly so.
        EXPECT_EQ(f, &q->Fields(c.column));
    }
    q->Close();
    // The lookup must not return a field of the closed result.
    EXPECT_EQ(q->FindField(QStringLiteral("name")), nullptr);
    q->SetSQL(QStringLiteral("select active from users where user_nr = '{1}'"));
    q->Open();
    // The new text has no such column. A lookup remembered from the first statement would wrongly
    // find one.
    EXPECT_EQ(q->FindField(QStringLiteral("name")), nullptr);
    ASSERT_NE(q->FindField(QStringLiteral("ACTIVE")), nullptr);
    EXPECT_EQ(q->FindField(QStringLiteral("ACTIVE"))->AsInteger(), 1);
}
