// SQL text builders: WHERE conditions, ORDER BY and column lists by text search,
// concatenation, NULL replacement, the person-name expression and the formatter.
#include "sqlbuilders.h"

#include "sqldialect.h"
#include "sqlmacros.h"
#include "kl_qstringprint.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Restores the main connection's type and context provider after a test.
class MainTypeGuard {
public:
    // Setting an empty provider returns the one in force, which is kept for the destructor. While
    // the guard lives, the builders see the given type and no context provider.
    explicit MainTypeGuard(int type) : m_type(KLDBMainDatabasetype.load()), m_provider(KLDBSetMainSqlContextProvider({}))
    {
        KLDBMainDatabasetype = type;
    }
    // Runs at the end of the scope however the test leaves it, so a failed check cannot pass its
    // server type on to the next test.
    ~MainTypeGuard()
    {
        KLDBMainDatabasetype = m_type;
        KLDBSetMainSqlContextProvider(m_provider);
    }

private:
    int m_type;
    TKLSqlContextProvider m_provider;
};

// One row of a table-driven test. The argument is the condition, the sort order or the column
// list, depending on the builder under test.
struct TextCase {
    const char *sql;
    const char *argument;
    const char *expected;
};

} // namespace

// The condition goes in front of an existing one, or into a new WHERE before GROUP BY or ORDER BY,
// or else to the end. The brackets keep a condition containing OR together.
TEST(SqlBuilders, AddWhereCondition)
{
    // The spacing is part of the expectation. After an existing WHERE comes " (a = 1) AND " and
    // then the old rest with its own leading blank, which explains the two blanks after AND. A new
    // WHERE brings a blank in front only, so a text that starts with GROUP BY follows the bracket
    // directly.
    const TextCase cases[] = {
        {"select * from t", "a = 1", "select * from t WHERE (a = 1)"},
        {"select * from t where b = 2 order by c", "a = 1", "select * from t where (a = 1) AND  b = 2 order by c"},
        {"select x, count(*) from t group by x order by x", "a = 1",
         "select x, count(*) from t WHERE (a = 1) group by x order by x"},
        {"select * from t order by c", "a = 1", "select * from t WHERE (a = 1) order by c"},
        {"select * from t WHERE x = 1", "y = 2", "select * from t WHERE (y = 2) AND  x = 1"},
        // The search is textual: the first WHERE may stand in a sub-select.
        {"select * from t where n in (select n from u where k = 1)", "a = 1",
         "select * from t where (a = 1) AND  n in (select n from u where k = 1)"},
        {"select * from (select n from u where k = 1) x", "a = 1",
         "select * from (select n from u where (a = 1) AND  k = 1) x"},
        {"GROUP BY x", "a", " WHERE (a)GROUP BY x"},
        {"", "a = 1", " WHERE (a = 1)"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(KLDBAddWhereCondition(QString::fromUtf8(c.sql), QString::fromUtf8(c.argument)),
                  QString::fromUtf8(c.expected))
            << c.sql;
}

TEST(SqlBuilders, AddWhereConditionWithAnEmptyConditionChangesNothing)
{
    // A condition of blanks counts as empty; otherwise it would produce WHERE (   ), which no
    // server accepts.
    for (const QString &sql : {QStringLiteral("select * from t where b = 2"), QStringLiteral("select * from t"),
                               QString()}) {
        EXPECT_EQ(KLDBAddWhereCondition(sql, QString()), sql);
        EXPECT_EQ(KLDBAddWhereCondition(sql, QStringLiteral("   ")), sql);
    }
}

// Everything from ORDER BY onwards is cut off, then the new order is appended with a blank on
// either side.
TEST(SqlBuilders, SetOrderBy)
{
    // In the first row the cut leaves "select * from t " with its blank, and the appended " order
    // by b desc " adds another, hence two blanks. An empty order only cuts.
    const TextCase cases[] = {
        {"select * from t ORDER BY a", "b desc", "select * from t  order by b desc "},
        {"select * from t ORDER BY a", "", "select * from t "},
        {"select * from t", "b", "select * from t order by b "},
        // A clause after ORDER BY goes with it.
        {"select * from t order by a limit 5", "b", "select * from t  order by b "},
        {"", "", ""},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(KLDBSetOrderBy(QString::fromUtf8(c.sql), QString::fromUtf8(c.argument)),
                  QString::fromUtf8(c.expected))
            << c.sql;
}

// Replaces what stands between SELECT and the FROM after it, keeping the case of both words.
// DISTINCT belongs to the replaced part and is lost with it.
TEST(SqlBuilders, SetSelectFields)
{
    // The new list is put in with a blank on each side: "select " and " 2 " and "1" make "select
    // 2 1". A text without SELECT, or an empty list, comes back unchanged.
    const TextCase cases[] = {
        {"select a, b from t", "c", "select  c  from t"},
        {"SELECT DISTINCT a FROM t where x", "count(*)", "SELECT  count(*)  FROM t where x"},
        {"select a, b from t", "", "select a, b from t"},
        {"update t set a = 1", "c", "update t set a = 1"},
        // Without " FROM " nothing is removed.
        {"select 1", "2", "select  2 1"},
        // " FROM " before "SELECT ": nothing removed either.
        {"delete from t where n in (select n from u)", "k",
         "delete from t where n in (select  k n from u)"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(KLDBSetSelectFields(QString::fromUtf8(c.sql), QString::fromUtf8(c.argument)),
                  QString::fromUtf8(c.expected))
            << c.sql;
}

// Three forms exist: || for SQLite, Oracle and Firebird, + for the two Microsoft servers, and
// CONCAT() for MySQL and PostgreSQL.
TEST(SqlBuilders, ConcatPerServerType)
{
    const QStringList ab = {QStringLiteral("a"), QStringLiteral("b")};
    const QStringList abc = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    EXPECT_EQ(KLDBConcatSQL(ab, kldbtSQLite), QStringLiteral("a || b"));
    EXPECT_EQ(KLDBConcatSQL(ab, kldbtMySQL), QStringLiteral("CONCAT(a,b)"));
    EXPECT_EQ(KLDBConcatSQL(ab, kldbtMSSQL), QStringLiteral("a + b"));
    EXPECT_EQ(KLDBConcatSQL(abc, kldbtMSAccess), QStringLiteral("a + b + c"));
    EXPECT_EQ(KLDBConcatSQL(abc, kldbtPostgreSQL), QStringLiteral("CONCAT(a,b,c)"));
    EXPECT_EQ(KLDBConcatSQL(abc, kldbtOracle), QStringLiteral("a || b || c"));
    EXPECT_EQ(KLDBConcatSQL(abc, kldbtFirebird), QStringLiteral("a || b || c"));
    // A type number without a rule gives an empty text, not a guess at some operator.
    EXPECT_EQ(KLDBConcatSQL(ab, 7), QString());
    // One value: unchanged, except the CONCAT servers.
    EXPECT_EQ(KLDBConcatSQL({QStringLiteral("a")}, kldbtSQLite), QStringLiteral("a"));
    EXPECT_EQ(KLDBConcatSQL({QStringLiteral("a")}, kldbtMySQL), QStringLiteral("CONCAT(a)"));
    // No values give an empty text even on a CONCAT server, so no CONCAT() without arguments
    // arises.
    EXPECT_EQ(KLDBConcatSQL({}, kldbtMySQL), QString());
    // 255: the main connection's type.
    MainTypeGuard guard(kldbtMSSQL);
    EXPECT_EQ(KLDBConcatSQL(ab, kldbtUnknown), QStringLiteral("a + b"));
}

TEST(SqlBuilders, IfNullPutsTheDefaultBetweenQuotesAsItIs)
{
    // The braces are the escape syntax that the dialect expands later, so the result is not yet
    // SQL for a server. A null default becomes the empty literal ''.
    EXPECT_EQ(KLDBIfNullSQL(QStringLiteral("u.title"), QString()), QStringLiteral("{IFNULL(u.title, '')}"));
    EXPECT_EQ(KLDBIfNullSQL(QStringLiteral("x"), QStringLiteral("[unbekannt]")),
              QStringLiteral("{IFNULL(x, '[unbekannt]')}"));
    EXPECT_EQ(KLDBIfNullSQL(QStringLiteral("x"), QStringLiteral("it's")), QStringLiteral("{IFNULL(x, 'it's')}"));
}

TEST(SqlBuilders, PersonNameParts)
{
    {
        // The calls in this block pass no type and therefore take the main connection's, here
        // SQLite with ||.
        MainTypeGuard guard(kldbtSQLite);
        // With true as the last argument the first name shrinks to its initial and a dot, with
        // false it stays whole, followed by a blank. A missing last name becomes [unbekannt]. The
        // nickname u.nickname is given but has no effect on SQLite.
        EXPECT_EQ(KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"),
                                    QStringLiteral("u.title"), QStringLiteral("u.nickname"), true),
                  QStringLiteral("{IFNULL(u.title, '')} || ' ' || {IFNULL({LEFT(u.firstname,1)}, '')} || '. ' || "
                                 "{IFNULL(u.lastname, '[unbekannt]')}"));
        // Without a title its separating blank goes too, so the expression starts with the first
        // name.
        EXPECT_EQ(KLDBSQLPersonName(QStringLiteral("f"), QStringLiteral("l"), QString(), QString(), true),
                  QStringLiteral("{IFNULL({LEFT(f,1)}, '')} || '. ' || {IFNULL(l, '[unbekannt]')}"));
        EXPECT_EQ(KLDBSQLPersonName(QStringLiteral("f"), QStringLiteral("l"), QStringLiteral("t"), QString(), false),
                  QStringLiteral("{IFNULL(t, '')} || ' ' || {IFNULL(f, '')} || ' ' || {IFNULL(l, '[unbekannt]')}"));
        EXPECT_EQ(KLDBSQLPersonName(QStringLiteral("f"), QStringLiteral("l"), QString(), QString(), false),
                  QStringLiteral("{IFNULL(f, '')} || ' ' || {IFNULL(l, '[unbekannt]')}"));
    }
    {
        // A filled nickname wins on MS SQL Server and MS Access only.
        MainTypeGuard guard(kldbtMSSQL);
        // The condition is true when the nickname is empty or NULL and then yields first and last
        // name; otherwise n itself is the result.
        EXPECT_EQ(KLDBSQLPersonName(QStringLiteral("f"), QStringLiteral("l"), QString(), QStringLiteral("n"), false),
                  QStringLiteral("{fn IIF(({LENGTH({IFNULL(n,'')})} = 0) or (n is null),{IFNULL(f, '')} + ' ' + "
                                 "{IFNULL(l, '[unbekannt]')},n)}"));
    }
    // The guards of the blocks above have already restored the type, so this one starts from the
    // original state and holds to the end of the test.
    MainTypeGuard guard(kldbtPostgreSQL);
    EXPECT_EQ(KLDBSQLPersonName(QStringLiteral("f"), QStringLiteral("l"), QString(), QStringLiteral("n"), false),
              QStringLiteral("CONCAT({IFNULL(f, '')},' ',{IFNULL(l, '[unbekannt]')})"));
    // The explicit type of a connection overrides the main connection's.
    EXPECT_EQ(KLDBSQLPersonName(QStringLiteral("f"), QStringLiteral("l"), QString(), QString(), false, kldbtMSSQL),
              QStringLiteral("{IFNULL(f, '')} + ' ' + {IFNULL(l, '[unbekannt]')}"));
}

// Checks the builder together with the dialect: what one writes, the other must be able to expand
// for all seven server types.
TEST(SqlBuilders, PersonNameExpandsForEveryServer)
{
    // The builder's escapes all resolve: nothing of the escape syntax is left.
    for (int type : {kldbtMSAccess, kldbtMSSQL, kldbtMySQL, kldbtSQLite, kldbtOracle, kldbtFirebird, kldbtPostgreSQL}) {
        // The type is passed explicitly, so no guard is needed. All name parts are filled, which
        // brings in the nested escapes, such as LEFT inside IFNULL.
        const QString expr = KLDBSQLPersonName(QStringLiteral("u.firstname"), QStringLiteral("u.lastname"),
                                               QStringLiteral("u.title"), QStringLiteral("u.nickname"), true, type);
        const QString sql = KLDBSqlDialect(type).expandEscapes(expr);
        EXPECT_FALSE(sql.contains(u'{')) << type << ": " << sql.toStdString();
        // Shows that the expansion has kept the literal and has not merely removed the escape that
        // contained it.
        EXPECT_TRUE(sql.contains(QStringLiteral("'[unbekannt]'"))) << type;
    }
}

TEST(SqlBuilders, FormatSql)
{
    // Without line breaks only keywords and commas change; with them, as in the next check, each
    // clause after the first starts on a new line with \r\n.
    EXPECT_EQ(KLDBFormatSQL(QStringLiteral("select a,b from t where x=1"), false),
              QStringLiteral("SELECT a, b FROM t WHERE x=1"));
    EXPECT_EQ(KLDBFormatSQL(QStringLiteral("select a,b from t where x=1"), true),
              QStringLiteral("SELECT a, b\r\nFROM t\r\nWHERE x=1"));
    EXPECT_EQ(KLDBFormatSQL(QStringLiteral("Select a from t join u on t.x = u.x group by a order by a"), true),
              QStringLiteral("SELECT a\r\nFROM t\r\nJOIN u ON t.x = u.x\r\nGROUP BY a\r\nORDER BY a"));
    // Blanks: one pass, so three become two; commas get exactly one blank.
    EXPECT_EQ(KLDBFormatSQL(QStringLiteral("a   b ,c,  d"), false), QStringLiteral("a  b , c, d"));
    // Words that end in a keyword are rewritten too; the result is for reading.
    EXPECT_EQ(KLDBFormatSQL(QStringLiteral("select offset from t"), false), QStringLiteral("SELECT offSET FROM t"));
    // Quoted literals stay as written.
    EXPECT_EQ(KLDBFormatSQL(QStringLiteral("insert into t values('x and y')"), false),
              QStringLiteral("INSERT into t VALUES('x and y')"));
    EXPECT_EQ(KLDBFormatSQL(QString(), true), QString());
}

TEST(SqlBuilders, BadInputNeverCrashes)
{
    // Holds the code units 0 to 255, including the zero character, control characters and both
    // kinds of quotes, and then half of a surrogate pair, which is no valid character alone.
    QString binary;
    for (int i = 0; i < 256; ++i)
        binary += QChar(char16_t(i));
    binary += QChar(char16_t(0xD800));
    const QString emoji = QStringLiteral("select 😀 from t😀 where ß = 'ﬃ' order by 😀");
    for (const QString &input : {binary, emoji, QString(100000, u'w'), QStringLiteral("WHERE"), QStringLiteral("ORDER BY")}) {
        // The limits follow from what is inserted: a condition x adds at least "(x)", 3
        // characters, and an order x adds at most " order by x ", 12 characters.
        EXPECT_GE(KLDBAddWhereCondition(input, QStringLiteral("x")).size(), input.size() + 3);
        EXPECT_LE(KLDBSetOrderBy(input, QStringLiteral("x")).size(), input.size() + 12);
        // Only the emoji text has a column list; every other text stays as it is.
        const QString selected = input == emoji ? QStringLiteral("select  x  from t😀 where ß = 'ﬃ' order by 😀") : input;
        EXPECT_EQ(KLDBSetSelectFields(input, QStringLiteral("x")), selected);
        EXPECT_LE(KLDBFormatSQL(input, true).size(), input.size() * 2 + 2);
    }
    // Upper-casing that changes the length (ß → SS) must not shift positions.
    EXPECT_EQ(KLDBAddWhereCondition(QStringLiteral("select ß from t where a"), QStringLiteral("b")),
              QStringLiteral("select ß from t where (b) AND  a"));
}

TEST(LikeContainsPattern, MsSqlAlsoEscapesTheBracketAndAccessQuotesInBrackets)
{
    // All rows search for x[1]_%!. SQLite escapes _ , % and ! with a leading !, and SQL Server
    // also the opening bracket, which starts a character set there. Access puts the special
    // characters into brackets, leaves ! alone and needs no ESCAPE clause. The closing bracket is
    // never escaped.
    const struct {
        int databaseType;
        QString pattern;
        QString condition;
    } cases[] = {
        {kldbtSQLite, QStringLiteral("%x[1]!_!%!!%"), QStringLiteral("{ucase(c)} like {ucase(:p)} escape '!'")},
        {kldbtMSSQL, QStringLiteral("%x![1]!_!%!!%"), QStringLiteral("{ucase(c)} like {ucase(:p)} escape '!'")},
        {kldbtMSAccess, QStringLiteral("%x[[]1][_][%]!%"), QStringLiteral("{ucase(c)} like {ucase(:p)}")},
    };
    for (const auto &c : cases) {
        // Pattern and condition are checked for the same type because they belong together: a
        // pattern with ! works only with the condition that names ! as its escape character.
        EXPECT_EQ(KLDBLikeContainsPattern(QStringLiteral("x[1]_%!"), c.databaseType), c.pattern) << c.databaseType;
        EXPECT_EQ(KLDBLikeCondition(QStringLiteral("c"), QStringLiteral("p"), c.databaseType), c.condition);
    }
}

TEST(ServerCanHoldText, OnlyMySqlRefusesCharactersBeyondTheBasicPlane)
{
    // The ü lies within the basic plane, the emoji at U+1F600 beyond it and takes two UTF-16
    // units. The name without the emoji passes on MySQL, so the emoji alone causes the refusal.
    const QString emoji = QStringLiteral("M\u00fcller \U0001F600");
    for (const int type : {kldbtSQLite, kldbtPostgreSQL, kldbtFirebird, kldbtMSSQL})
        EXPECT_TRUE(KLDBServerCanHoldText(emoji, type)) << type;
    EXPECT_FALSE(KLDBServerCanHoldText(emoji, kldbtMySQL));
    EXPECT_TRUE(KLDBServerCanHoldText(QStringLiteral("M\u00fcller"), kldbtMySQL));
}

TEST(LikeContainsPattern, EscapesTheWildcardsAndTheEscapeCharacter)
{
    // Without a type the ! form is used. The ! in the text is doubled, so c!d becomes c!!d and is
    // not read as an escaped d.
    EXPECT_EQ(KLDBLikeContainsPattern(QStringLiteral("a%b_c!d")), QStringLiteral("%a!%b!_c!!d%"));
    // An empty search text gives a pattern that fits every value except NULL.
    EXPECT_EQ(KLDBLikeContainsPattern(QString()), QStringLiteral("%%"));
    // a longer text is searched for by its head, so that every server takes the pattern
    const QString head(KLDBLikeTextLimit, u'_');
    EXPECT_EQ(KLDBLikeContainsPattern(head + QStringLiteral("tail")),
              u'%' + QString(head).replace(QStringLiteral("_"), QStringLiteral("!_")) + u'%');
    // The parameter name is passed without its colon, which the function adds. Both sides are put
    // into upper case, so the search ignores case.
    EXPECT_EQ(KLDBLikeCondition(QStringLiteral("u.nickname"), QStringLiteral("s1")),
              QStringLiteral("{ucase(u.nickname)} like {ucase(:s1)} escape '!'"));
}
