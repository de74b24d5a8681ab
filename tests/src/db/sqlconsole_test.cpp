// The SQL console's text work: cleaning keeps quoted literals and identifiers,
// the query decision looks outside quotes, the controls follow the text and
// the mode, and the standard queries and time texts are as the console shows them.

#include "sqlbuilders.h"
#include "sqlconsole.h"
#include "dbparams.h"

#include <gtest/gtest.h>

using namespace kl;

// Needs no server: the cleaning is a function from text to text. Outside quotes it upper-cases
// keywords, puts a blank after a comma and an empty line before each clause, so "a,b from t"
// becomes "a, b", the break, then "FROM t". Inside quotes of any kind the characters have to come
// through unchanged, as the console runs the cleaned text and a changed literal would be stored in
// the database.
TEST(SqlConsoleText, CleaningBreaksClausesAndKeepsQuotedPartsAsWritten)
{
    struct Case {
        const char *input;
        const char *expected;
    };
    const Case cases[] = {
        // The clause breaks and the formatter outside quotes.
        {"select a,b from t where x=1 order by a",
         "SELECT a, b\r\n\r\nFROM t\r\n\r\nWHERE x=1\r\n\r\nORDER BY a"},
        {"select * from t where k in (select k from u)",
         "SELECT *\r\n\r\nFROM t\r\n\r\nWHERE k in\r\n\r\n(SELECT k\r\n\r\nFROM u)"},
        // A literal with blanks, a keyword and a comma stays as typed.
        {"update clients set clientname = 'a  from  b,c' where k = 1",
         "UPDATE clients SET clientname = 'a  from  b,c'\r\n\r\nWHERE k = 1"},
        // Doubled quotes inside a literal and quoted identifiers.
        {"select 'it''s  from  x' as \"a  b,c\" from t", "SELECT 'it''s  from  x' AS \"a  b,c\"\r\n\r\nFROM t"},
        {"select `a  where` from [b  from]", "SELECT `a  where`\r\n\r\nFROM [b  from]"},
        // Leftovers of program source: the braced key's doubled quotes and the line-break constant.
        {"select * from t where k = ''{A-1}'''#$D' order by k", "SELECT *\r\n\r\nFROM t\r\n\r\nWHERE k = '{A-1}'\r\n\r\nORDER BY k"},
        // A real literal that happens to hold "''{" stays.
        {"select 'x''{y}''' from t", "SELECT 'x''{y}'''\r\n\r\nFROM t"},
        // An unterminated literal is left alone to its end.
        {"select 'a  from  b", "SELECT 'a  from  b"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KLDBSQLConsoleCleanText(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(SqlConsoleText, BackslashEscapesOnlyWhereTheServerHasThem)
{
    // In SQL this reads 'a\'  from  b'. With backslash escapes the second quote belongs to the
    // literal and "from" lies inside it, so it gets no break; without them the literal is just
    // 'a\' and the rest is open to formatting.
    const QString sql = QStringLiteral("select 'a\\'  from  b' from t");
    // MySQL: the backslash escapes the quote, so the literal runs to the second quote.
    EXPECT_EQ(KLDBSQLConsoleCleanText(sql, true), QStringLiteral("SELECT 'a\\'  from  b'\r\n\r\nFROM t"));
    // Elsewhere the backslash is a character and the literal ends at its quote.
    EXPECT_EQ(KLDBMapUnquoted(QStringLiteral("'a\\' x  y"), [](const QString &r) { return r.toUpper(); }),
              QStringLiteral("'a\\' X  Y"));
}

TEST(SqlConsoleText, FormatterLeavesLiteralsAndIdentifiersUntouched)
{
    // The formatter on its own puts one line break before WHERE, where the console's cleaning puts
    // two. The word "from", the "or" and the double blanks inside the quotes stay.
    EXPECT_EQ(KLDBFormatSQL(QStringLiteral("update t set a = 'x  from  y,z' , \"c  or  d\"=1 where b = 2"), true),
              QStringLiteral("UPDATE t SET a = 'x  from  y,z' , \"c  or  d\"=1\r\nWHERE b = 2"));
    // Each quoted part is replaced by a single blank, which together with the blanks around it
    // makes three. The words next to it can therefore not run together, and a keyword search in
    // the rest finds neither "select" nor "show".
    EXPECT_EQ(KLDBUnquotedText(QStringLiteral("a 'select' b \"show\" c")), QStringLiteral("a   b   c"));
}

TEST(SqlConsoleText, QueryDecision)
{
    // The two answers are independent: "show tables" is a query without a SELECT, and a DELETE
    // with a sub-select holds a SELECT without being a query.
    struct Case {
        const char *sql;
        bool query;
        bool holdsSelect;
    };
    // An UPDATE with a sub-select counts as a query although it writes, while a DELETE does not,
    // even with blanks before it. The console's run in read-only mode therefore refuses the DELETE
    // by its text but leaves the UPDATE to the read-only transaction.
    const Case cases[] = {
        {"select * from users", true, true},
        {"  Select 1", true, true},
        {"show tables", true, false},
        {"SHOW DATABASES", true, false},
        {"update users set shortcut = 'X'", false, false},
        {"UPDATE users SET shortcut = (SELECT 'X')", true, true},
        {"DELETE FROM t WHERE x IN (SELECT x FROM u)", false, true},
        {"  delete from t where x in (select 1)", false, true},
        // Words inside literals decide nothing.
        {"update t set a = 'select'", false, false},
        {"insert into t values ('show')", false, false},
        {"", false, false},
    };
    for (const Case &c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        EXPECT_EQ(KLDBSQLConsoleIsQuery(sql), c.query) << c.sql;
        EXPECT_EQ(KLDBSQLConsoleHoldsSelect(sql), c.holdsSelect) << c.sql;
    }
}

TEST(SqlConsoleText, ControlsFollowTextModeAndQueryState)
{
    struct Case {
        const char *name;
        TKLSQLConsoleState state;
        TKLSQLConsoleControls expected;
    };
    // Takes five booleans in a row, so their order matters: readOnly, mayImport, open, rows,
    // editing. A swapped pair would still compile and test a different state.
    const auto state = [](const char *text, bool readOnly, bool mayImport, bool open, bool rows, bool editing) {
        TKLSQLConsoleState s;
        s.text = QString::fromUtf8(text);
        s.readOnly = readOnly;
        s.mayImport = mayImport;
        s.queryOpen = open;
        s.queryHasRows = rows;
        s.editing = editing;
        return s;
    };
    //                                      execute export import add  remove post  cancel
    const Case cases[] = {
        {"empty text", state("", false, true, false, false, false), {false, false, true, false, false, false, false}},
        {"blank text", state(" \r\n\t", false, true, false, false, false), {false, false, true, false, false, false, false}},
        {"writable update", state("update t set a=1", false, true, false, false, false), {true, false, true, false, false, false, false}},
        {"read-only update", state("update t set a=1", true, false, false, false, false), {false, false, false, false, false, false, false}},
        {"read-only select", state("select 1", true, true, true, true, false), {true, true, false, false, false, false, false}},
        {"writable open, no rows", state("select 1", false, true, true, false, false), {true, true, true, true, false, false, false}},
        {"writable editing", state("select 1", false, true, true, true, true), {true, true, true, true, true, true, true}},
        {"writable without import right", state("select 1", false, false, true, true, false), {true, true, false, true, true, false, false}},
    };
    for (const Case &c : cases) {
        // Execute needs text that is not blank and, in read-only mode, a query. Import needs the
        // right and a writable mode: the read-only select has mayImport set and still gets false.
        // Add needs an open result, remove also a row in it, and post and cancel a running edit.
        const TKLSQLConsoleControls got = KLSQLConsoleControls(c.state);
        // Compared one by one so that a failure tells which control is wrong, along with the name
        // of the case.
        EXPECT_EQ(got.execute, c.expected.execute) << c.name;
        EXPECT_EQ(got.exportXml, c.expected.exportXml) << c.name;
        EXPECT_EQ(got.importXml, c.expected.importXml) << c.name;
        EXPECT_EQ(got.add, c.expected.add) << c.name;
        EXPECT_EQ(got.remove, c.expected.remove) << c.name;
        EXPECT_EQ(got.post, c.expected.post) << c.name;
        EXPECT_EQ(got.cancel, c.expected.cancel) << c.name;
    }
}

TEST(SqlConsoleText, ElapsedTimeText)
{
    // The form is minutes, two-digit seconds and three-digit milliseconds: 61005 is one minute,
    // one second and 5 ms, so (1:01.005). The case 659999 shows the last value before the eleventh
    // minute, and a negative time counts as zero.
    const std::pair<qint64, const char *> cases[] = {
        {0, "(0:00.000)"}, {48, "(0:00.048)"}, {61005, "(1:01.005)"}, {600000 + 59999, "(10:59.999)"}, {-5, "(0:00.000)"},
    };
    for (const auto &[ms, text] : cases)
        EXPECT_EQ(KLDBSQLConsoleElapsedText(ms), QString::fromUtf8(text)) << ms;
}

TEST(SqlConsoleText, StandardQueriesPerServerType)
{
    EXPECT_EQ(KLDBSQLConsoleTableNamesSQL(kldbtMySQL), QStringLiteral("SHOW TABLES"));
    EXPECT_EQ(KLDBSQLConsoleTableInfoSQL(kldbtMySQL), QStringLiteral("SHOW TABLES"));
    // The texts are compared to the letter, including the blank at the end here and the run of
    // blanks in the table information query below.
    EXPECT_EQ(KLDBSQLConsoleTableNamesSQL(kldbtSQLite), QStringLiteral("SELECT * FROM sqlite_master where type='table' "));
    EXPECT_EQ(KLDBSQLConsoleTableNamesSQL(kldbtMSSQL), QStringLiteral("SELECT * FROM sys.Tables"));
    EXPECT_TRUE(KLDBSQLConsoleTableInfoSQL(kldbtMSSQL).contains(QStringLiteral("s.schema_id            WHERE t.NAME")));
    // An unknown server type gives an empty text instead of another server's query.
    EXPECT_EQ(KLDBSQLConsoleTableNamesSQL(kldbtUnknown), QString());
    const auto queries = KLDBSQLConsoleStandardQueries();
    // Asserted, not just expected, because the at() calls below need these entries to exist. They
    // pick by position, so an entry added or moved in the list has to be followed here.
    ASSERT_EQ(queries.size(), 6);
    EXPECT_EQ(queries.at(3).sql, QStringLiteral("Select * from times"));
    // The doubled backslash is C++ escaping; the SQL text holds a single one between the quotes.
    EXPECT_TRUE(queries.at(5).sql.startsWith(QStringLiteral("SELECT (@@servername + '\\' + DB_NAME()+' ['"))) << queries.at(5).sql.toStdString();
    const auto macros = KLDBSQLConsoleMacroInserts();
    ASSERT_EQ(macros.size(), 10);
    EXPECT_EQ(macros.at(8).caption, QStringLiteral("Angemeldeter Mitarbeiter"));
    // Inserts a named placeholder and not a value.
    EXPECT_EQ(macros.at(8).sql, QStringLiteral(":kluser_nr"));
}
