// SQL dialects: the escapes of the system's SQL texts as each server's own SQL
// (golden texts for all seven server types and the fallback), paging, and the
// expanded texts run on a real SQLite database.
#include "sqldialect.h"

#include "kl_exceptions.h"
#include "kl_testdb.h"
#include "kl_qstringprint.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <array>

using namespace kl;

namespace {

// Column order of the golden tables.
constexpr std::array<int, 8> kTypes = {kldbtMSAccess, kldbtMSSQL,    kldbtMySQL,      kldbtSQLite,
                                       kldbtOracle,   kldbtFirebird, kldbtPostgreSQL, kldbtUnknown};

// One input and the text each server type should get for it. The expected texts are matched to the
// types by position alone, and a row with fewer than eight of them would still compile and leave
// null pointers, so each row has to be complete.
struct Golden {
    const char *input;
    std::array<const char *, 8> expected;   // in the order of kTypes
};

// Expands the input with each of the eight dialects and compares. The message names the type code
// and the input, since the failing row of a table could not be told from the line number.
void checkGolden(const Golden &g)
{
    for (size_t i = 0; i < kTypes.size(); ++i) {
        EXPECT_EQ(KLDBSqlDialect(kTypes[i]).expandEscapes(QString::fromUtf8(g.input)).toStdString(),
                  std::string(g.expected[i]))
            << "type " << kTypes[i] << ": " << g.input;
    }
}

} // namespace

TEST(SqlDialect, FactoryGivesOneDialectPerServerType)
{
    for (int type : kTypes)
        EXPECT_EQ(KLDBSqlDialect(type).databaseType(), type);
    // Codes that belong to no server give the fallback dialect, which reports kldbtUnknown and not
    // the code passed in.
    EXPECT_EQ(KLDBSqlDialect(7).databaseType(), kldbtUnknown);
    EXPECT_EQ(KLDBSqlDialect(-1).databaseType(), kldbtUnknown);
    EXPECT_EQ(KLDBSqlDialect(kldbtSQLite).qtDriverName(), QStringLiteral("QSQLITE"));
    EXPECT_EQ(KLDBSqlDialect(kldbtPostgreSQL).qtDriverName(), QStringLiteral("QPSQL"));
    EXPECT_EQ(KLDBSqlDialect(kldbtMySQL).qtDriverName(), QStringLiteral("QMYSQL"));
    EXPECT_EQ(KLDBSqlDialect(kldbtFirebird).qtDriverName(), QStringLiteral("QIBASE"));
    // SQL Server and Access share the ODBC driver, so the driver name does not identify the
    // dialect. Oracle has no driver name at all.
    EXPECT_EQ(KLDBSqlDialect(kldbtMSSQL).qtDriverName(), QStringLiteral("QODBC"));
    EXPECT_EQ(KLDBSqlDialect(kldbtMSAccess).qtDriverName(), QStringLiteral("QODBC"));
    EXPECT_TRUE(KLDBSqlDialect(kldbtOracle).qtDriverName().isEmpty());
}

// Escapes that stand for a value or a name. The input is the same for every server; the dialect
// picks the quoting, the prefix and the case.
TEST(SqlDialect, LiteralEscapes)
{
    // A {dt} without a time is filled up with midnight, and Access loses the milliseconds of {ts}.
    // Oracle has no type for a time alone, so {t} becomes TO_DATE there. {id} quotes each part
    // around a dot separately, so t.year gives [t].[year], and doubles a closing bracket inside
    // brackets. Oracle and Firebird names go to upper case and PostgreSQL names to lower case,
    // because a quoted name must match the case to which the server folded the unquoted one.
    const Golden cases[] = {
        {"{e 1.5}", {"1.5", "1.5", "1.5", "1.5", "1.5", "1.5", "1.5", "1.5"}},
        {"{e -1E-6}", {"-1E-6", "-1E-6", "-1E-6", "-1E-6", "-1E-6", "-1E-6", "-1E-6", "-1E-6"}},
        {"{d 2024-03-05}",
         {"#2024-03-05#", "{d '2024-03-05'}", "DATE '2024-03-05'", "'2024-03-05'", "DATE '2024-03-05'",
          "DATE '2024-03-05'", "DATE '2024-03-05'", "DATE '2024-03-05'"}},
        {"{dt 2024-03-05 14:07:09}",
         {"#2024-03-05 14:07:09#", "{ts '2024-03-05 14:07:09'}", "TIMESTAMP '2024-03-05 14:07:09'",
          "'2024-03-05 14:07:09'", "TIMESTAMP '2024-03-05 14:07:09'", "TIMESTAMP '2024-03-05 14:07:09'",
          "TIMESTAMP '2024-03-05 14:07:09'", "TIMESTAMP '2024-03-05 14:07:09'"}},
        {"{dt 2024-03-05}",
         {"#2024-03-05 00:00:00#", "{ts '2024-03-05 00:00:00'}", "TIMESTAMP '2024-03-05 00:00:00'",
          "'2024-03-05 00:00:00'", "TIMESTAMP '2024-03-05 00:00:00'", "TIMESTAMP '2024-03-05 00:00:00'",
          "TIMESTAMP '2024-03-05 00:00:00'", "TIMESTAMP '2024-03-05 00:00:00'"}},
        {"{ts '2024-03-05 14:07:09.005'}",
         {"#2024-03-05 14:07:09#", "{ts '2024-03-05 14:07:09.005'}", "TIMESTAMP '2024-03-05 14:07:09.005'",
          "'2024-03-05 14:07:09.005'", "TIMESTAMP '2024-03-05 14:07:09.005'",
          "TIMESTAMP '2024-03-05 14:07:09.005'", "TIMESTAMP '2024-03-05 14:07:09.005'",
          "TIMESTAMP '2024-03-05 14:07:09.005'"}},
        {"{t 14:07:09}",
         {"#14:07:09#", "{t '14:07:09'}", "TIME '14:07:09'", "'14:07:09'", "TO_DATE('14:07:09', 'HH24:MI:SS')",
          "TIME '14:07:09'", "TIME '14:07:09'", "TIME '14:07:09'"}},
        {"{s it's}", {"'it''s'", "'it''s'", "'it''s'", "'it''s'", "'it''s'", "'it''s'", "'it''s'", "'it''s'"}},
        {"{s/}", {"'/'", "'/'", "'/'", "'/'", "'/'", "'/'", "'/'", "'/'"}},
        {"{s %a{b%}", {"'%a{b%'", "'%a{b%'", "'%a{b%'", "'%a{b%'", "'%a{b%'", "'%a{b%'", "'%a{b%'", "'%a{b%'"}},
        {"{l true}", {"TRUE", "1", "1", "1", "1", "TRUE", "TRUE", "1"}},
        {"{id system}",
         {"[system]", "[system]", "`system`", "\"system\"", "\"SYSTEM\"", "\"SYSTEM\"", "\"system\"",
          "\"system\""}},
        {"{id Action}",
         {"[Action]", "[Action]", "`Action`", "\"Action\"", "\"ACTION\"", "\"ACTION\"", "\"action\"",
          "\"Action\""}},
        {"{id t.year}",
         {"[t].[year]", "[t].[year]", "`t`.`year`", "\"t\".\"year\"", "\"T\".\"YEAR\"", "\"T\".\"YEAR\"",
          "\"t\".\"year\"", "\"t\".\"year\""}},
        {"{id a]b}",
         {"[a]]b]", "[a]]b]", "`a]b`", "\"a]b\"", "\"A]B\"", "\"A]B\"", "\"a]b\"", "\"a]b\""}},
    };
    for (const Golden &g : cases)
        checkGolden(g);
}

// Function escapes work with or without the "fn" and in either case. The arguments are split at
// the outer commas and joined again with a comma and a blank, which is why {ROUND(x,2)} comes out
// as ROUND(x, 2) even where the function keeps its name.
TEST(SqlDialect, FunctionEscapes)
{
    // SQLite has no ISO week, so WEEK goes to the Thursday of the week and counts its days: for
    // 2024-12-30, three days back and on to the next Thursday is 2025-01-02, day 2 of the year,
    // and (2 - 1) / 7 + 1 is 1. PostgreSQL rounds to a number of places for NUMERIC only, hence
    // the cast in ROUND. A %d passes through, so a text may be expanded before it is formatted.
    // Access names the first IFNULL argument twice, so an expression there is written out twice.
    const Golden cases[] = {
        {"select {fn ucase('a')} as u",
         {"select UCASE('a') as u", "select UPPER('a') as u", "select UPPER('a') as u", "select UPPER('a') as u",
          "select UPPER('a') as u", "select UPPER('a') as u", "select UPPER('a') as u", "select UPPER('a') as u"}},
        {"{ucase({s %abc%})}",
         {"UCASE('%abc%')", "UPPER('%abc%')", "UPPER('%abc%')", "UPPER('%abc%')", "UPPER('%abc%')",
          "UPPER('%abc%')", "UPPER('%abc%')", "UPPER('%abc%')"}},
        {"{fn LCASE(x)}", {"LCASE(x)", "LOWER(x)", "LOWER(x)", "LOWER(x)", "LOWER(x)", "LOWER(x)", "LOWER(x)", "LOWER(x)"}},
        {"{IFNULL(u.title, '')}",
         {"IIF(u.title IS NULL, '', u.title)", "ISNULL(u.title, '')", "IFNULL(u.title, '')", "IFNULL(u.title, '')",
          "NVL(u.title, '')", "COALESCE(u.title, '')", "COALESCE(u.title, '')", "COALESCE(u.title, '')"}},
        {"{LEFT(u.firstname,1)}",
         {"LEFT(u.firstname, 1)", "LEFT(u.firstname, 1)", "LEFT(u.firstname, 1)", "SUBSTR(u.firstname, 1, 1)",
          "SUBSTR(u.firstname, 1, 1)", "LEFT(u.firstname, 1)", "LEFT(u.firstname, 1)",
          "SUBSTRING(u.firstname FROM 1 FOR 1)"}},
        {"{LENGTH(x)}",
         {"LEN(x)", "LEN(x)", "CHAR_LENGTH(x)", "LENGTH(x)", "LENGTH(x)", "CHAR_LENGTH(x)", "LENGTH(x)",
          "CHAR_LENGTH(x)"}},
        {"{CONCAT(a, b)}",
         {"(a + b)", "(a + b)", "CONCAT(a, b)", "(a || b)", "(a || b)", "(a || b)", "(a || b)", "(a || b)"}},
        {"{SUBSTRING(t.comment,1,%d)}",
         {"MID(t.comment, 1, %d)", "SUBSTRING(t.comment, 1, %d)", "SUBSTRING(t.comment, 1, %d)",
          "SUBSTR(t.comment, 1, %d)", "SUBSTR(t.comment, 1, %d)", "SUBSTRING(t.comment FROM 1 FOR %d)",
          "SUBSTR(t.comment, 1, %d)", "SUBSTRING(t.comment FROM 1 FOR %d)"}},
        {"{fn CONVERT(n.text,CHAR)}",
         {"CSTR(n.text)", "CONVERT(NVARCHAR(MAX), n.text)", "CAST(n.text AS CHAR)", "CAST(n.text AS TEXT)",
          "TO_CHAR(n.text)", "CAST(n.text AS VARCHAR(8191))", "CAST(n.text AS VARCHAR)",
          "CAST(n.text AS VARCHAR(8000))"}},
        {"{CONVERT(m, FLOAT)}",
         {"CDBL(m)", "CONVERT(FLOAT, m)", "CAST(m AS DOUBLE)", "CAST(m AS REAL)", "CAST(m AS FLOAT)",
          "CAST(m AS DOUBLE PRECISION)", "CAST(m AS DOUBLE PRECISION)", "CAST(m AS DOUBLE PRECISION)"}},
        {"{CONVERT(t.MinutesNeeded,DECIMAL)}",
         {"CCUR(t.MinutesNeeded)", "CONVERT(DECIMAL(18,4), t.MinutesNeeded)",
          "CAST(t.MinutesNeeded AS DECIMAL(18,4))", "CAST(t.MinutesNeeded AS REAL)",
          "CAST(t.MinutesNeeded AS NUMERIC(18,4))", "CAST(t.MinutesNeeded AS NUMERIC(18,4))",
          "CAST(t.MinutesNeeded AS NUMERIC(18,4))", "CAST(t.MinutesNeeded AS NUMERIC(18,4))"}},
        {"{fn YEAR(t.itemdate)}",
         {"YEAR(t.itemdate)", "YEAR(t.itemdate)", "YEAR(t.itemdate)", "CAST(STRFTIME('%Y', t.itemdate) AS INTEGER)",
          "EXTRACT(YEAR FROM t.itemdate)", "EXTRACT(YEAR FROM t.itemdate)",
          "CAST(EXTRACT(YEAR FROM t.itemdate) AS INTEGER)", "EXTRACT(YEAR FROM t.itemdate)"}},
        {"{DAYOFMONTH(d)}",
         {"DAY(d)", "DAY(d)", "DAYOFMONTH(d)", "CAST(STRFTIME('%d', d) AS INTEGER)", "EXTRACT(DAY FROM d)",
          "EXTRACT(DAY FROM d)", "CAST(EXTRACT(DAY FROM d) AS INTEGER)", "EXTRACT(DAY FROM d)"}},
        {"{HOUR(min(t.fromtime))}",
         {"HOUR(min(t.fromtime))", "DATEPART(hour, min(t.fromtime))", "HOUR(min(t.fromtime))",
          "CAST(STRFTIME('%H', min(t.fromtime)) AS INTEGER)", "TO_NUMBER(TO_CHAR(min(t.fromtime), 'HH24'))",
          "EXTRACT(HOUR FROM min(t.fromtime))", "CAST(EXTRACT(HOUR FROM min(t.fromtime)) AS INTEGER)",
          "EXTRACT(HOUR FROM min(t.fromtime))"}},
        {"{fn WEEK(d)}",
         {"DATEPART('ww', d, 2, 2)", "DATEPART(iso_week, d)", "WEEK(d, 3)",
          "((CAST(STRFTIME('%j', DATE(d, '-3 days', 'weekday 4')) AS INTEGER) - 1) / 7 + 1)",
          "TO_NUMBER(TO_CHAR(d, 'IW'))", "EXTRACT(WEEK FROM d)", "CAST(EXTRACT(WEEK FROM d) AS INTEGER)",
          "EXTRACT(WEEK FROM d)"}},
        {"{ROUND(x,2)}",
         {"ROUND(x, 2)", "ROUND(x, 2)", "ROUND(x, 2)", "ROUND(x, 2)", "ROUND(x, 2)", "ROUND(x, 2)",
          "ROUND(CAST(x AS NUMERIC), 2)", "ROUND(x, 2)"}},
        {"{fn IIF((x = 0) or (y is null),a,b)}",
         {"IIF((x = 0) or (y is null), a, b)", "CASE WHEN (x = 0) or (y is null) THEN a ELSE b END",
          "CASE WHEN (x = 0) or (y is null) THEN a ELSE b END", "CASE WHEN (x = 0) or (y is null) THEN a ELSE b END",
          "CASE WHEN (x = 0) or (y is null) THEN a ELSE b END", "CASE WHEN (x = 0) or (y is null) THEN a ELSE b END",
          "CASE WHEN (x = 0) or (y is null) THEN a ELSE b END",
          "CASE WHEN (x = 0) or (y is null) THEN a ELSE b END"}},
        {"{fn NOW()}",
         {"NOW()", "GETDATE()", "NOW()", "DATETIME('now', 'localtime')", "SYSDATE", "LOCALTIMESTAMP",
          "LOCALTIMESTAMP", "LOCALTIMESTAMP"}},
        {"{fn ABS(-1)}", {"ABS(-1)", "ABS(-1)", "ABS(-1)", "ABS(-1)", "ABS(-1)", "ABS(-1)", "ABS(-1)", "ABS(-1)"}},
    };
    for (const Golden &g : cases)
        checkGolden(g);
}

// An escape may hold others as arguments. The inner ones have to be expanded first, because the
// outer one puts its arguments into new places, as CONCAT does around a || or IIF in its CASE.
TEST(SqlDialect, NestedEscapesExpandFromInside)
{
    // Month and year of a date joined by a slash, with escapes nested up to five deep and spelled
    // both with and without "fn".
    const QString sql = QStringLiteral(
        "{CONVERT({CONCAT({CONCAT({CONVERT({MONTH(t.itemdate)}, CHAR)}, {s/})}, {fn CONVERT({YEAR(t.itemdate)}, "
        "CHAR)})},CHAR)}");
    // MySQL keeps CONCAT as a function, so the nesting of the input is still visible in the
    // result.
    EXPECT_EQ(KLDBSqlDialect(kldbtMySQL).expandEscapes(sql),
              QStringLiteral("CAST(CONCAT(CONCAT(CAST(MONTH(t.itemdate) AS CHAR), '/'), CAST(YEAR(t.itemdate) AS "
                             "CHAR)) AS CHAR)"));
    // Firebird turns each CONCAT into a || in its own parentheses. They keep the operator's
    // operands together when the result lands inside another expression, here inside the outer
    // CAST.
    EXPECT_EQ(KLDBSqlDialect(kldbtFirebird).expandEscapes(sql),
              QStringLiteral("CAST(((CAST(EXTRACT(MONTH FROM t.itemdate) AS VARCHAR(8191)) || '/') || "
                             "CAST(EXTRACT(YEAR FROM t.itemdate) AS VARCHAR(8191))) AS VARCHAR(8191))"));
    // The nickname form of the person-name builder.
    const QString nick = QStringLiteral("{fn IIF(({LENGTH({IFNULL(u.nickname,'')})} = 0) or (u.nickname is null),x,u.nickname)}");
    // The comma in the inner IFNULL must not count as one of IIF's separators: IIF has three
    // arguments here, and the condition with its own parentheses is the first of them.
    EXPECT_EQ(KLDBSqlDialect(kldbtMSSQL).expandEscapes(nick),
              QStringLiteral("CASE WHEN (LEN(ISNULL(u.nickname, '')) = 0) or (u.nickname is null) THEN x ELSE "
                             "u.nickname END"));
    // Access keeps IIF, and its IFNULL becomes a second IIF inside the condition, so u.nickname is
    // repeated there.
    EXPECT_EQ(KLDBSqlDialect(kldbtMSAccess).expandEscapes(nick),
              QStringLiteral("IIF((LEN(IIF(u.nickname IS NULL, '', u.nickname)) = 0) or (u.nickname is null), x, "
                             "u.nickname)"));
}

// TOP stays where the escape stands, right after SELECT or DISTINCT. The other forms belong at the
// end of the same SELECT, so the escape vanishes from its place and the clause is added further
// on.
TEST(SqlDialect, LimitEscapeGoesWhereEachServerWantsIt)
{
    // The end of a SELECT is found in four ways here: the end of the text, before a semicolon,
    // before the parenthesis that closes a sub-select, and before a trailing comment, where the
    // clause would otherwise be commented out. With two arguments the first is the rows to skip
    // and the second the rows to return. Access cannot skip, so {LIMIT(5, 10)} becomes TOP 15 and
    // the first five rows are still in the result.
    const Golden cases[] = {
        {"select {LIMIT(20)} n.note_nr from notes n order by n.date_created desc",
         {"select TOP 20 n.note_nr from notes n order by n.date_created desc",
          "select TOP 20 n.note_nr from notes n order by n.date_created desc",
          "select n.note_nr from notes n order by n.date_created desc LIMIT 20",
          "select n.note_nr from notes n order by n.date_created desc LIMIT 20",
          "select n.note_nr from notes n order by n.date_created desc FETCH FIRST 20 ROWS ONLY",
          "select n.note_nr from notes n order by n.date_created desc FETCH FIRST 20 ROWS ONLY",
          "select n.note_nr from notes n order by n.date_created desc LIMIT 20",
          "select n.note_nr from notes n order by n.date_created desc FETCH FIRST 20 ROWS ONLY"}},
        {"SELECT DISTINCT {limit(6)} p.a FROM p;",
         {"SELECT DISTINCT TOP 6 p.a FROM p;", "SELECT DISTINCT TOP 6 p.a FROM p;",
          "SELECT DISTINCT p.a FROM p LIMIT 6;", "SELECT DISTINCT p.a FROM p LIMIT 6;",
          "SELECT DISTINCT p.a FROM p FETCH FIRST 6 ROWS ONLY;", "SELECT DISTINCT p.a FROM p FETCH FIRST 6 ROWS ONLY;",
          "SELECT DISTINCT p.a FROM p LIMIT 6;", "SELECT DISTINCT p.a FROM p FETCH FIRST 6 ROWS ONLY;"}},
        {"select * from (select {limit(1)} a from t order by a) x where b = 1",
         {"select * from (select TOP 1 a from t order by a) x where b = 1",
          "select * from (select TOP 1 a from t order by a) x where b = 1",
          "select * from (select a from t order by a LIMIT 1) x where b = 1",
          "select * from (select a from t order by a LIMIT 1) x where b = 1",
          "select * from (select a from t order by a FETCH FIRST 1 ROWS ONLY) x where b = 1",
          "select * from (select a from t order by a FETCH FIRST 1 ROWS ONLY) x where b = 1",
          "select * from (select a from t order by a LIMIT 1) x where b = 1",
          "select * from (select a from t order by a FETCH FIRST 1 ROWS ONLY) x where b = 1"}},
        {"select {LIMIT(5, 10)} a from t order by a -- last",
         {"select TOP 15 a from t order by a -- last",
          "select a from t order by a OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY -- last",
          "select a from t order by a LIMIT 10 OFFSET 5 -- last", "select a from t order by a LIMIT 10 OFFSET 5 -- last",
          "select a from t order by a OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY -- last",
          "select a from t order by a OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY -- last",
          "select a from t order by a LIMIT 10 OFFSET 5 -- last",
          "select a from t order by a OFFSET 5 ROWS FETCH NEXT 10 ROWS ONLY -- last"}},
        // Not formatted yet: left as written.
        {"select {LIMIT(%d)} a from t",
         {"select {LIMIT(%d)} a from t", "select {LIMIT(%d)} a from t", "select {LIMIT(%d)} a from t",
          "select {LIMIT(%d)} a from t", "select {LIMIT(%d)} a from t", "select {LIMIT(%d)} a from t",
          "select {LIMIT(%d)} a from t", "select {LIMIT(%d)} a from t"}},
    };
    for (const Golden &g : cases)
        checkGolden(g);
}

TEST(SqlDialect, EscapesInsideLiteralsNamesAndCommentsStayUntouched)
{
    // Text that looks like an escape but is not one of ours has to come back exactly as written,
    // for one of three reasons: it stands in a literal, a quoted name or a comment; its braces do
    // not pair up or hold nothing known; or its content does not fit the kind, as a day missing
    // from the calendar or something other than a plain number.
    const char *untouched[] = {
        "select '{fn ucase(x)}', \"{id y}\" from t -- {id z}",
        "select '{s a}' /* {LIMIT(3)} */ from t",
        "select 'it''s {e 1}' from t",
        "select `{id a}` from t",
        "select '{' || x || '}' from t",
        "select {Projekt x} from t",   // no escape of ours
        "select {fn ucase(x) from t",   // unterminated
        "select {} from {",
        "{d 2024-02-30}",               // no such date
        "{e 1; drop table t}",          // not a number
        "{id }",
    };
    for (const char *sql : untouched) {
        // Which text is protected must not depend on the server, so each case goes through all
        // eight dialects and the input itself is the expected text.
        for (int type : kTypes)
            EXPECT_EQ(KLDBSqlDialect(type).expandEscapes(QString::fromUtf8(sql)), QString::fromUtf8(sql))
                << "type " << type << ": " << sql;
    }
}

// Firebird keeps names of at most 31 bytes and reserves a few words the schema
// uses as column names: its dialect writes those columns its own way wherever
// they stand as words of a statement; every other server gets them as written.
TEST(SqlDialect, FirebirdWritesLongAndReservedColumnNamesItsOwnWay)
{
    // Input and Firebird's text. The other servers have no expected text here, as the loop below
    // just checks that no Firebird spelling reaches them.
    struct Case {
        const char *input;
        const char *firebird;
    };
    // The long name is found in any case and after an alias such as "e.", and is written in lower
    // case in the replacement. The reserved word admin gets quotes and upper case, which is the
    // name Firebird stores for an unquoted column. Inside {id} the replacement comes first and the
    // quoting after it, so the short name ends up quoted.
    const Case cases[] = {
        {"select vacationdaysentitlementfirstyear from employments",
         "select vacationdaysentitlement1styear from employments"},
        {"update employments set VacationDaysEntitlementFirstYear = 1, e.vacationdaysentitlementfirstyear = 2",
         "update employments set vacationdaysentitlement1styear = 1, e.vacationdaysentitlement1styear = 2"},
        {"select {id vacationdaysentitlementfirstyear} from t", "select \"VACATIONDAYSENTITLEMENT1STYEAR\" from t"},
        {"create table users (user_nr VARCHAR(38), admin INTEGER default 0)",
         "create table users (user_nr VARCHAR(38), \"ADMIN\" INTEGER default 0)"},
        {"select parameter from userparameters where {fn ucase(admin)} = 1",
         "select \"PARAMETER\" from userparameters where UPPER(\"ADMIN\") = 1"},
        // Literals, quoted names, comments, parameters and longer words stay as they are.
        {"select 'vacationdaysentitlementfirstyear admin' from t -- admin",
         "select 'vacationdaysentitlementfirstyear admin' from t -- admin"},
        {"select \"admin\", administrator, admins, x_admin from t where a = :admin and b = :vacationdaysentitlementfirstyear",
         "select \"admin\", administrator, admins, x_admin from t where a = :admin and b = :vacationdaysentitlementfirstyear"},
    };
    for (const Case &c : cases) {
        const QString input = QString::fromUtf8(c.input);
        EXPECT_EQ(KLDBSqlDialect(kldbtFirebird).expandEscapes(input), QString::fromUtf8(c.firebird)) << c.input;
        for (int type : {kldbtPostgreSQL, kldbtMySQL, kldbtSQLite}) {
            const QString expanded = KLDBSqlDialect(type).expandEscapes(input);
            // The inputs spell admin in lower case and the long name without "1styear", so either
            // of these in the result could come only from Firebird's rules. That is why ADMIN is
            // compared with its case.
            EXPECT_FALSE(expanded.contains(QStringLiteral("1styear"), Qt::CaseInsensitive) ||
                         expanded.contains(QStringLiteral("ADMIN"), Qt::CaseSensitive))
                << "type " << type << ": " << expanded.toStdString();
        }
    }
    // The name alone goes through the same mapping as a statement, so code that reads a column by
    // its name can ask for the one Firebird has. Case does not matter for the match.
    EXPECT_EQ(KLDBSqlDialect(kldbtFirebird).columnName(QStringLiteral("VacationDaysEntitlementFirstYear")),
              QStringLiteral("vacationdaysentitlement1styear"));
    // The mapped name begins with this one, so a match by prefix would show up here.
    EXPECT_EQ(KLDBSqlDialect(kldbtFirebird).columnName(QStringLiteral("vacationdaysentitlement")),
              QStringLiteral("vacationdaysentitlement"));
    EXPECT_EQ(KLDBSqlDialect(kldbtPostgreSQL).columnName(QStringLiteral("vacationdaysentitlementfirstyear")),
              QStringLiteral("vacationdaysentitlementfirstyear"));
    // The long name has 32 characters, one more than Firebird takes; the replacement has 30.
    EXPECT_LE(KLDBSqlDialect(kldbtFirebird).columnName(QStringLiteral("vacationdaysentitlementfirstyear")).size(), 31);
}

// Index and constraint names: unchanged within the limit; a longer one is cut
// to the limit with a checksum of the whole name, the same every time.
TEST(SqlDialect, ObjectNamesOverTheLimitAreShortenedTheSameWayEachTime)
{
    const TKLSqlDialect &firebird = KLDBSqlDialect(kldbtFirebird);
    EXPECT_EQ(firebird.identifierLimit(), 31);
    // Exactly at the limit, which still counts as fitting: a comparison off by one would shorten
    // it.
    const QString fits = QStringLiteral("workgroupusersworkgroup_nrIndex");   // 31 bytes
    EXPECT_EQ(firebird.objectName(fits), fits);
    const QString a = QStringLiteral("clientclientcategoryclientcategory_nrIndex");
    // Differs from the name above in two letters that lie after the cut, so the kept beginnings
    // are equal and the checksum alone has to tell the two apart.
    const QString b = QStringLiteral("clientclientcategoryclientcategory_xxIndex");
    const QString shortA = firebird.objectName(a);
    // The limit is in bytes, so the size is taken from the UTF-8 form. The beginning keeps 22
    // characters and an underscore, which leaves 8 of the 31 for the checksum.
    EXPECT_EQ(shortA.toUtf8().size(), 31) << shortA.toStdString();
    EXPECT_TRUE(shortA.startsWith(QStringLiteral("clientclientcategorycl_"))) << shortA.toStdString();
    EXPECT_EQ(firebird.objectName(a), shortA);
    // The checksum ignores case. Were it otherwise, the same index spelled in another case would
    // get a second name and could not be found again to drop it.
    EXPECT_EQ(firebird.objectName(a.toUpper()).toLower(), shortA.toLower());
    EXPECT_NE(firebird.objectName(b), shortA);
    for (int type : {kldbtPostgreSQL, kldbtMySQL, kldbtSQLite, kldbtMSSQL}) {
        // A limit of 0 means that the dialect does not shorten, not that no character is allowed.
        EXPECT_EQ(KLDBSqlDialect(type).identifierLimit(), 0) << type;
        EXPECT_EQ(KLDBSqlDialect(type).objectName(a), a) << type;
    }
}

TEST(SqlDialect, ALockingReadPerServer)
{
    // Given in the order of kTypes. An empty text tells the caller that this server has no locking
    // read to run. SQL Server takes the lock as a hint after the table name and so before the
    // WHERE, while the others add a clause at the end.
    const std::array<const char *, 8> expected = {
        "",                                                                          // MS Access: the database lock
        "select user_nr from users with (updlock, rowlock) where user_nr = :u",     // MS SQL Server
        "select user_nr from users where user_nr = :u for update",                  // MySQL
        "",                                                                          // SQLite: the database lock
        "select user_nr from users where user_nr = :u for update",                  // Oracle
        "select user_nr from users where user_nr = :u with lock",                   // Firebird
        "select user_nr from users where user_nr = :u for update",                  // PostgreSQL
        "select user_nr from users where user_nr = :u for update",                  // others
    };
    for (size_t i = 0; i < kTypes.size(); ++i)
        EXPECT_EQ(KLDBSqlDialect(kTypes[i])
                      .lockingSelect(QStringLiteral("user_nr"), QStringLiteral("users"), QStringLiteral("user_nr = :u"))
                      .toStdString(),
                  std::string(expected[i]))
            << "type " << kTypes[i];
}

// One key's rows in a span: PostgreSQL writes the span as row comparisons
// (answered only by an index that leads with the key); the rows are the same.
TEST(SqlDialect, KeySpanPerServer)
{
    // The span is half open: the first time belongs to it and the second does not, so that spans
    // laid end to end count no row twice. The outer parentheses keep the conditions together
    // beside an OR.
    const char *plain = "select n from t where (wt.user_nr = :u and wt.fromtime >= %1 and wt.fromtime < %2)";
    // Fills in both times with one call of arg, so text from the first value is not searched for
    // the second placeholder.
    const auto with = [](const char *form, const char *from, const char *next) {
        return QString::fromUtf8(form).arg(QString::fromUtf8(from), QString::fromUtf8(next)).toStdString();
    };
    // The times are escapes themselves, so this also checks that they are expanded inside KEYSPAN
    // and that its arguments are still split correctly.
    const char *input = "select n from t where {KEYSPAN(wt.user_nr, :u, wt.fromtime, {dt 2024-03-02}, {dt 2024-03-03})}";
    const struct {
        int type;
        std::string expected;
    } cases[] = {
        {kldbtMSSQL, with(plain, "{ts '2024-03-02 00:00:00'}", "{ts '2024-03-03 00:00:00'}")},
        {kldbtMySQL, with(plain, "TIMESTAMP '2024-03-02 00:00:00'", "TIMESTAMP '2024-03-03 00:00:00'")},
        {kldbtSQLite, with(plain, "'2024-03-02 00:00:00'", "'2024-03-03 00:00:00'")},
        {kldbtFirebird, with(plain, "TIMESTAMP '2024-03-02 00:00:00'", "TIMESTAMP '2024-03-03 00:00:00'")},
        {kldbtPostgreSQL,
         with("select n from t where (wt.user_nr = :u and (wt.user_nr, wt.fromtime) >= (:u, %1) and "
              "(wt.user_nr, wt.fromtime) < (:u, %2))",
              "TIMESTAMP '2024-03-02 00:00:00'", "TIMESTAMP '2024-03-03 00:00:00'")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLDBSqlDialect(c.type).expandEscapes(QString::fromUtf8(input)).toStdString(), c.expected)
            << "type " << c.type;
}

// Paging works on a finished statement without an escape in it: the caller gives the rows to skip
// and the rows to return, and the dialect adds its clause.
TEST(SqlDialect, PagingPerServer)
{
    const QString sql = QStringLiteral("select a from t order by a");
    struct Case {
        int type;
        const char *expected;
        // Rows the caller has to pass over itself after running the statement. It is 0 where the
        // server does the skipping; Access can limit but not skip, so for 20 and 10 it reads 30
        // rows and reports 20 to pass over.
        int clientSkip;
    } cases[] = {
        {kldbtMSAccess, "select TOP 30 a from t order by a", 20},
        {kldbtMSSQL, "select a from t order by a OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY", 0},
        {kldbtMySQL, "select a from t order by a LIMIT 10 OFFSET 20", 0},
        {kldbtSQLite, "select a from t order by a LIMIT 10 OFFSET 20", 0},
        {kldbtOracle, "select a from t order by a OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY", 0},
        {kldbtFirebird, "select a from t order by a OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY", 0},
        {kldbtPostgreSQL, "select a from t order by a LIMIT 10 OFFSET 20", 0},
    };
    for (const Case &c : cases) {
        // Starts at -1, a value no case expects, to show that the function writes a result even
        // when it is 0.
        int clientSkip = -1;
        EXPECT_EQ(KLDBSqlDialect(c.type).pagedSql(sql, 20, 10, &clientSkip), QString::fromUtf8(c.expected)) << c.type;
        EXPECT_EQ(clientSkip, c.clientSkip) << c.type;
    }
    // Rows only, skip only, neither.
    EXPECT_EQ(KLDBSqlDialect(kldbtMSSQL).pagedSql(QStringLiteral("select distinct a from t"), 0, 10),
              QStringLiteral("select distinct TOP 10 a from t"));
    // SQL Server accepts OFFSET only after an ORDER BY. A statement without one gets ORDER BY
    // (SELECT NULL), which satisfies the syntax without choosing an order.
    EXPECT_EQ(KLDBSqlDialect(kldbtMSSQL).pagedSql(QStringLiteral("select a from t"), 5, 0),
              QStringLiteral("select a from t ORDER BY (SELECT NULL) OFFSET 5 ROWS"));
    // SQLite has no OFFSET without a LIMIT, and a negative limit there means no limit. The clause
    // goes before the semicolon, and a row count of -1 is treated as no limit, like 0.
    EXPECT_EQ(KLDBSqlDialect(kldbtSQLite).pagedSql(QStringLiteral("select a from t;"), 5, -1),
              QStringLiteral("select a from t LIMIT -1 OFFSET 5;"));
    // MySQL needs a LIMIT before OFFSET as well but takes no negative number, so the largest
    // unsigned 64-bit value stands for all rows.
    EXPECT_EQ(KLDBSqlDialect(kldbtMySQL).pagedSql(QStringLiteral("select a from t"), 5, 0),
              QStringLiteral("select a from t LIMIT 18446744073709551615 OFFSET 5"));
    // PostgreSQL takes OFFSET alone.
    EXPECT_EQ(KLDBSqlDialect(kldbtPostgreSQL).pagedSql(QStringLiteral("select a from t"), 5, 0),
              QStringLiteral("select a from t OFFSET 5"));
    EXPECT_EQ(KLDBSqlDialect(kldbtFirebird).pagedSql(QStringLiteral("select a from t"), 0, 3),
              QStringLiteral("select a from t FETCH FIRST 3 ROWS ONLY"));
    // With nothing to skip and no limit the statement must come back unchanged, which the server
    // tests below rely on when they run a text without paging.
    for (int type : kTypes)
        EXPECT_EQ(KLDBSqlDialect(type).pagedSql(sql, 0, 0), sql) << type;
    // An ORDER BY inside a sub-select or a literal does not count for MS SQL.
    EXPECT_EQ(KLDBSqlDialect(kldbtMSSQL).pagedSql(QStringLiteral("select (select x from y order by z) from t where n = 'order by'"), 1, 1),
              QStringLiteral("select (select x from y order by z) from t where n = 'order by' ORDER BY (SELECT NULL) "
                             "OFFSET 1 ROWS FETCH NEXT 1 ROWS ONLY"));
}

TEST(SqlDialect, LiteralsFromDayValues)
{
    // The last argument is 5 milliseconds, there to show which literals keep them.
    const TDateTime value = EncodeDateTime(2024, 3, 5, 14, 7, 9, 5);
    // The second argument asks for the milliseconds; without it, as in the SQLite line below, the
    // literal ends at the seconds.
    EXPECT_EQ(KLDBSqlDialect(kldbtPostgreSQL).dateTimeLiteral(value, true),
              QStringLiteral("TIMESTAMP '2024-03-05 14:07:09.005'"));
    EXPECT_EQ(KLDBSqlDialect(kldbtSQLite).dateTimeLiteral(value), QStringLiteral("'2024-03-05 14:07:09'"));
    EXPECT_EQ(KLDBSqlDialect(kldbtMSSQL).dateLiteral(value), QStringLiteral("{d '2024-03-05'}"));
    // Infinity is no day on the calendar. The conversion has to throw, because any text returned
    // here would go into a statement as a date.
    EXPECT_THROW(KLDBSqlDialect(kldbtSQLite).dateLiteral(std::numeric_limits<double>::infinity()), EConvertError);
    EXPECT_EQ(KLDBSqlDialect(kldbtSQLite).stringLiteral(QStringLiteral("O'Neil")), QStringLiteral("'O''Neil'"));
}

// The function tells how many characters from a position belong together as protected text, with 0
// for none. A scanner can add that length to its position and so pass over quotes and comments in
// one step.
TEST(SqlDialect, ProtectedLengthCoversLiteralsCommentsAndStringEscapes)
{
    // The positions below follow from this text: the literal starts at 2, the quoted name at 9 and
    // the line comment at 13. The {s} escape holds a single quote on purpose.
    const QString sql = QStringLiteral("a 'b''c' \"d\" -- e\nf /* g */ {s h'i} {sum(x)}");
    EXPECT_EQ(KLDBSqlProtectedLength(sql, 0), 0);
    // The doubled quote in the middle does not end the literal, which runs from position 2 to 7.
    EXPECT_EQ(KLDBSqlProtectedLength(sql, 2), 6);                      // 'b''c'
    EXPECT_EQ(KLDBSqlProtectedLength(sql, 9), 3);                      // "d"
    // Stops before the line feed, so the f on the next line is ordinary text again.
    EXPECT_EQ(KLDBSqlProtectedLength(sql, 13), 4);                     // -- e
    EXPECT_EQ(KLDBSqlProtectedLength(sql, sql.indexOf(u'/')), 7);      // /* g */
    // The quote inside counts as a character of the string. If it opened a literal, the rest of
    // the statement would be taken as quoted.
    EXPECT_EQ(KLDBSqlProtectedLength(sql, sql.indexOf(u'{')), 7);      // {s h'i}
    // This escape begins with an s too, but no blank follows it, so it is a function whose
    // argument must stay open to expansion.
    EXPECT_EQ(KLDBSqlProtectedLength(sql, sql.lastIndexOf(u'{')), 0);  // a function escape
    // Positions before the start and at the end are allowed and give 0, so a caller need not check
    // the range first.
    EXPECT_EQ(KLDBSqlProtectedLength(sql, -1), 0);
    EXPECT_EQ(KLDBSqlProtectedLength(sql, sql.size()), 0);
}

// Runs unusual texts through expansion and paging for every dialect. There is no exact result to
// compare; the test wants both calls to return, with a size in proportion to the input.
TEST(SqlDialect, BadInputNeverCrashes)
{
    QString binary;
    for (int i = 0; i < 256; ++i)
        binary += QChar(char16_t(i));
    // The first half of a surrogate pair without its second half, which is not valid UTF-16.
    binary += QChar(char16_t(0xDBFF));
    // A correct escape inside 5000 pairs of braces, which would go just as deep in an expansion
    // that calls itself for each pair.
    const QString deep = QString(5000, u'{') + QStringLiteral("fn ucase(x)") + QString(5000, u'}');
    // Nothing here is ever closed. Looking for the closing brace anew from each opening one would
    // read the rest of the text 50000 times.
    const QString braces = QString(50000, u'{') + QString(50000, u'(');
    // These characters take two code units each, so cutting by position could split one. All of
    // the escapes are valid, and the check after the loop wants the function escape expanded.
    const QString emoji = QStringLiteral("select {fn ucase('😀')}, {s 😀}, {id 😀} from t😀 {LIMIT(3)}");
    // String escapes that are opened 30000 times and not closed, followed by a SELECT for the
    // paging to find.
    const QString openStrings = QStringLiteral("{s x ").repeated(30000) + QStringLiteral("select ");
    for (int type : kTypes) {
        for (const QString &input : {binary, deep, braces, emoji, openStrings, QString(100000, u'x'), QString()}) {
            const QString out = KLDBSqlDialect(type).expandEscapes(input);
            // Bounds the growth at four times the input. The extra 64 leaves room for short and
            // empty inputs, where a factor alone would allow next to nothing.
            EXPECT_LE(out.size(), input.size() * 4 + 64) << type;
            const QString paged = KLDBSqlDialect(type).pagedSql(input, 5, 10);
            // Paging adds text but must not lose any, whatever the statement looks like.
            EXPECT_GE(paged.size(), input.size()) << type;
        }
        EXPECT_FALSE(KLDBSqlDialect(type).expandEscapes(emoji).contains(QStringLiteral("{fn")));
    }
}

// ---- the expanded texts on the real servers

namespace {

using test::ServerAvailability;
using test::TestServer;

// Gives each test its own database on the server named by the parameter, with a table t of 40 rows
// computed from their number. The tests pass their texts to exec, which expands them for that
// server, so one expected result holds for all of them.
class SqlDialectOnServer : public ::testing::TestWithParam<TestServer> {
protected:
    void SetUp() override
    {
        const ServerAvailability availability = test::serverAvailability(GetParam());
        // A server that is left out on purpose skips the test, while one that should be there and
        // is not fails it. Both macros return from SetUp, so nothing below runs without a server.
        if (availability.kind == ServerAvailability::Skipped)
            GTEST_SKIP() << availability.message.toStdString();
        if (availability.kind == ServerAvailability::Missing)
            FAIL() << availability.message.toStdString();
        m_database = std::make_unique<test::TestDatabase>(GetParam());
        ASSERT_TRUE(m_database->isValid()) << m_database->error().toStdString();
        QString error;
        m_db = m_database->openConnection(&error);
        ASSERT_TRUE(m_db.isOpen()) << error.toStdString();
        // Has to be set before the first exec, which picks the dialect by it; the CREATE TABLE
        // below already contains an escape.
        m_type = test::serverTypeCode(GetParam());
        // MySQL's TIMESTAMP is converted through the session's time zone, while DATETIME keeps the
        // value as written.
        const QString dateTime = m_type == kldbtMySQL ? QStringLiteral("datetime") : QStringLiteral("timestamp");
        // The column year is written as an escape because the bare word can clash with a keyword;
        // each server quotes it its own way.
        exec(QStringLiteral("create table t (n integer not null primary key, name varchar(40), d %1, {id year} "
                            "integer)")
                 .arg(dateTime));
        // Row i is named Name<i>, except that each fifth name is null. Its day in March is i % 28
        // + 1, its time 10:<i>:05 and its year 2000 + i. Row 3 is thus Name3 at 2024-03-04
        // 10:03:05 with the year 2003. From row 28 on the days start again, so rows 1 and 29 both
        // fall on 2 March. Many expected values below depend on this.
        for (int i = 1; i <= 40; ++i) {
            exec(QStringLiteral("insert into t (n, name, d, {id year}) values (%1, %2, {dt 2024-03-%3 10:%4:05}, %5)")
                     .arg(QString::number(i),
                          i % 5 == 0 ? QStringLiteral("null") : QStringLiteral("{s Name%1}").arg(i),
                          QStringLiteral("%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')),
                          QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QString::number(2000 + i)));
        }
    }
    void TearDown() override
    {
        // Qt wants no handle left on a connection when it is removed, so the handle is let go
        // before the database that opened it. After a skipped SetUp both are still empty and this
        // does nothing.
        m_db = QSqlDatabase();
        m_database.reset();
    }
    // Runs the expanded (and paged) text; the trimmed values of every row, columns joined by "|".
    QStringList exec(const QString &sql, int skip = 0, int rows = 0)
    {
        const TKLSqlDialect &d = KLDBSqlDialect(m_type);
        // The escapes go first, so that paging sees the server's final SQL. With the default 0 and
        // 0 the paging leaves the text as it is.
        const QString text = d.pagedSql(d.expandEscapes(sql), skip, rows);
        QSqlQuery q(m_db);
        // A failed statement is reported with its text and the server's error and then gives an
        // empty list, so the comparison in the test fails as well. An INSERT or CREATE also
        // returns an empty list, having no rows.
        EXPECT_TRUE(q.exec(text)) << text.toStdString() << ": " << q.lastError().text().toStdString();
        QStringList values;
        while (q.next()) {
            QStringList row;
            for (int c = 0; c < q.record().count(); ++c)
                row << q.value(c).toString().trimmed();
            values << row.join(u'|');
        }
        return values;
    }
    // Evaluates an expression on the single row n. The expression is put in before the number by a
    // second call of arg, so it must not contain a percent sign followed by a digit.
    QStringList one(const char *expression, int n = 1)
    {
        return exec(QStringLiteral("select %1 from t where n = %2").arg(QString::fromUtf8(expression)).arg(n));
    }

    std::unique_ptr<test::TestDatabase> m_database;
    QSqlDatabase m_db;
    // Replaced in SetUp by the code of the server under test.
    int m_type = kldbtSQLite;
};

// Builds the expected rows in the form exec returns them, read as UTF-8 like the SQL texts.
QStringList list(std::initializer_list<const char *> values)
{
    QStringList l;
    for (const char *v : values)
        l << QString::fromUtf8(v);
    return l;
}

} // namespace

TEST_P(SqlDialectOnServer, ExpandedEscapesRun)
{
    EXPECT_EQ(one("{fn ucase('a')} as u"), list({"A"}));
    // Row 5 is one of those with a null name, so the replacement has to appear.
    EXPECT_EQ(one("{IFNULL(name, '-')}", 5), list({"-"}));
    EXPECT_EQ(one("{CONCAT({CONCAT({LEFT(name,1)}, {s .})}, {fn LCASE(name)})}", 3), list({"N.name3"}));
    // Three characters but six bytes in UTF-8: a length function that counts bytes would give 6.
    EXPECT_EQ(one("{LENGTH({s äöü})}"), list({"3"}));
    EXPECT_EQ(one("{s it's}"), list({"it's"}));
    // Row 7 lies on 8 March at 10:07:05. The parts come back as numbers, so the minute is 7 and
    // not 07.
    EXPECT_EQ(one("{fn YEAR(d)}, {fn MONTH(d)}, {DAYOFMONTH(d)}, {HOUR(d)}, {MINUTE(d)}, {SECOND(d)}", 7),
              list({"2024|3|8|10|7|5"}));
    EXPECT_EQ(one("{CONCAT({fn CONVERT({YEAR(d)}, CHAR)}, {s x})}"), list({"2024x"}));
    // Without the conversion to FLOAT several servers would divide 7 by 3 as integers and give 2.
    EXPECT_EQ(one("{ROUND({CONVERT(n, FLOAT)} / 3, 2)}", 7), list({"2.33"}));
    EXPECT_EQ(one("{fn IIF(n > 1, 'big', 'small')}", 2), list({"big"}));
    // Positions count from 1, so three characters from the second of Name12 are "ame".
    EXPECT_EQ(one("{SUBSTRING(name,2,3)}", 12), list({"ame"}));
    EXPECT_EQ(one("{id year}", 4), list({"2004"}));
    // The rows 1 and 29, both on 2 March. The limits are written once as {dt} and once as {ts} to
    // show that the two forms compare alike.
    EXPECT_EQ(exec(QStringLiteral("select count(*) from t where d >= {dt 2024-03-02} and d < {ts '2024-03-03 00:00:00'}")),
              list({"2"}));
    // Row 7 is one second later than the limit and counts. Rows 7 to 27 lie on 8 to 28 March,
    // which makes 21, and rows 35 to 40 on 8 to 13 March add 6, together 27. The comparison of {l
    // true} with itself checks that the literal is accepted in a condition.
    EXPECT_EQ(exec(QStringLiteral("select count(*) from t where d > {dt 2024-03-08 10:07:04} and {l true} = {l true}")),
              list({"27"}));
}

TEST_P(SqlDialectOnServer, AKeySpanFindsTheKeysRowsOfTheSpanOnly)
{
    // Row 3 is Name3 on 4 March; row 31 on the same day is another key.
    const auto span = [&](const char *from, const char *next) {
        // Two arguments in one call of arg, so the name and the times reach the server as one
        // KEYSPAN with nested escapes.
        return exec(QStringLiteral("select n from t where {KEYSPAN(name, 'Name3', d, {dt %1}, {dt %2})} order by n")
                        .arg(QString::fromUtf8(from), QString::fromUtf8(next)));
    };
    EXPECT_EQ(span("2024-03-04", "2024-03-05"), list({"3"}));
    // The end is not part of the span: the row is on 4 March, and a span that stops at its
    // midnight does not find it.
    EXPECT_EQ(span("2024-03-01", "2024-03-04"), list({}));
    // Begins one second after the row's time, so the same day alone is not enough.
    EXPECT_EQ(span("2024-03-04 10:03:06", "2024-03-05"), list({}));
    // The shortest span that holds the row: it starts at exactly its time, which counts as inside.
    EXPECT_EQ(span("2024-03-04 10:03:05", "2024-03-04 10:03:06"), list({"3"}));
}

TEST_P(SqlDialectOnServer, IsoWeeks)
{
    // Dates at which ISO weeks differ from simple counting: 30 December 2024 already belongs to
    // week 1 of the next year, and 3 January 2021 still to week 53 of the year before. 10 and 11
    // March 2024 are a Sunday and a Monday, so the week has to change between them.
    const struct {
        const char *date;
        const char *week;
    } cases[] = {{"2024-12-30", "1"}, {"2021-01-03", "53"}, {"2024-03-10", "10"}, {"2024-03-11", "11"}, {"2026-01-01", "1"}};
    for (const auto &c : cases)
        EXPECT_EQ(exec(QStringLiteral("select {fn WEEK({d %1})} from t where n = 1").arg(QLatin1String(c.date))),
                  list({c.week}))
            << c.date;
}

TEST_P(SqlDialectOnServer, LimitAndPagingReturnTheRightRows)
{
    EXPECT_EQ(exec(QStringLiteral("select {LIMIT(3)} n from t order by n desc")), list({"40", "39", "38"}));
    // Here the limit belongs to the inner SELECT; the outer one sorts again, since the order of a
    // sub-select does not carry over.
    EXPECT_EQ(exec(QStringLiteral("select x.n from (select {limit(2)} n from t order by n) x order by x.n")),
              list({"1", "2"}));
    // Skipping 20 of the rows 1 to 40 and taking 10 gives 21 to 30. The order by n in each
    // statement makes the result definite.
    QStringList expected;
    for (int i = 21; i <= 30; ++i)
        expected << QString::number(i);
    EXPECT_EQ(exec(QStringLiteral("select n from t order by n"), 20, 10), expected);
    // A skip without a limit: of 40 rows the last two remain.
    EXPECT_EQ(exec(QStringLiteral("select n from t order by n"), 38, 0), list({"39", "40"}));
    EXPECT_EQ(exec(QStringLiteral("select n from t order by n"), 0, 2), list({"1", "2"}));
}

INSTANTIATE_TEST_SUITE_P(Servers, SqlDialectOnServer,
                         ::testing::Values(TestServer::SQLite, TestServer::PostgreSQL, TestServer::MariaDB,
                                           TestServer::Firebird),
                         [](const ::testing::TestParamInfo<TestServer> &info) {
                             // The server's name becomes part of the test's name, so it may hold
                             // only letters, digits and underscores, and must differ for each
                             // server.
                             return test::serverName(info.param).toStdString();
                         });

TEST(SqlDialect, OnlyFirebirdTypesTheTextParametersOfARead)
{
    // The parameter p also occurs where it must not be touched: inside a literal as ':p' and as
    // the beginning of :pnum. The parameter q has no entry in the list below and stays untyped.
    const QString sql = QStringLiteral("select a from t where x = :p and y like UPPER(:P2) and z = ':p' "
                                       "and w = :pnum and v = :q and u = :long");
    // Name and text length of each parameter. The name p2 matches :P2, so case does not count, and
    // the text keeps its own spelling. The lengths 8191 and 8192 lie on either side of the change
    // to a BLOB: at four bytes a character, 8191 is the most that fits into a Firebird VARCHAR.
    const QList<QPair<QString, qsizetype>> texts = {
        {QStringLiteral("p"), 38}, {QStringLiteral("p2"), 8191}, {QStringLiteral("long"), 8192}};
    EXPECT_EQ(KLDBSqlDialect(kldbtFirebird).typedTextParameters(sql, texts).toStdString(),
              "select a from t where x = CAST(:p AS VARCHAR(38)) and y like UPPER(CAST(:P2 AS VARCHAR(8191))) "
              "and z = ':p' and w = :pnum and v = :q and u = CAST(:long AS BLOB SUB_TYPE TEXT)");
    // Lengths are raised to fixed steps: 39 becomes 80 and 1025 becomes 4096, as 3 becomes 38
    // further down. Values of similar length therefore give the same statement text.
    EXPECT_EQ(KLDBSqlDialect(kldbtFirebird).typedTextParameters(QStringLiteral(":a :b"), {{QStringLiteral("a"), 39},
              {QStringLiteral("b"), 1025}}), QStringLiteral("CAST(:a AS VARCHAR(80)) CAST(:b AS VARCHAR(4096))"));
    // Only a colon that starts a name is a parameter: not one after a name,
    // a digit or another colon, nor a name that goes on.
    EXPECT_EQ(KLDBSqlDialect(kldbtFirebird)
                  .typedTextParameters(QStringLiteral("x::p, y:p, 1:p, (:p), :p_x, :p:"), {{QStringLiteral("p"), 3}}),
              QStringLiteral("x::p, y:p, 1:p, (CAST(:p AS VARCHAR(38))), :p_x, CAST(:p AS VARCHAR(38)):"));
    // The other dialects hand the text back unchanged even with the same list.
    for (const int type : {kldbtSQLite, kldbtPostgreSQL, kldbtMySQL, kldbtMSSQL})
        EXPECT_EQ(KLDBSqlDialect(type).typedTextParameters(sql, texts), sql) << type;
    // With no text parameters there is nothing to type, on Firebird either.
    EXPECT_EQ(KLDBSqlDialect(kldbtFirebird).typedTextParameters(sql, {}), sql);
}

TEST(SqlDialect, FirebirdTypesEveryKeyOfALongInList)
{
    // A read of many keys: each of its parameters typed once, the names that
    // begin like another (:k1, :k10, :k100) each by its own length.
    QStringList names;
    QList<QPair<QString, qsizetype>> texts;
    for (int i = 0; i < 2000; ++i) {
        names << QStringLiteral(":k%1").arg(i);
        // The one key with 39 characters gets the next step, VARCHAR(80). Were :k100 mistaken for
        // :k1 or :k10, it would show the wrong size.
        texts.append({QStringLiteral("k%1").arg(i), i == 100 ? 39 : 38});
    }
    const QString typed = KLDBSqlDialect(kldbtFirebird)
                              .typedTextParameters(QStringLiteral("select a from t where k in (%1)").arg(names.join(u',')), texts);
    // All 2000 keys but the longer one. A parameter typed twice or left out would change the
    // number.
    EXPECT_EQ(typed.count(QStringLiteral(" AS VARCHAR(38))")), 1999);
    EXPECT_TRUE(typed.contains(QStringLiteral("(CAST(:k0 AS VARCHAR(38)),CAST(:k1 AS VARCHAR(38)),")));
    // Also checks the neighbour after the longer key, which has to be back at its own 38.
    EXPECT_TRUE(typed.contains(QStringLiteral(",CAST(:k100 AS VARCHAR(80)),CAST(:k101 AS VARCHAR(38)),")));
    // The last parentheses close the type, the cast and the IN list, so the text after the final
    // parameter is still there.
    EXPECT_TRUE(typed.endsWith(QStringLiteral("CAST(:k1999 AS VARCHAR(38)))")));
}
