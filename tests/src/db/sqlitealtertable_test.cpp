// The CREATE TABLE text of SQLite's rebuild of a table: the column changed in
// its place or left out, everything else of the text as it was, and the
// changes SQLite itself would refuse refused with the reason.
#include "sqlitealtertable.h"

#include "db_testtext.h"

#include <gtest/gtest.h>

using namespace kl;
using kl::test::str;

namespace {

struct RebuildCase {
    const char *what;
    const char *createSql;
    const char *column;
    const char *definition;   // nullptr: the column is dropped
    const char *rebuilt;      // nullptr: refused
    const char *columns;      // the columns of the result, or the reason of the refusal
};

// The column is found without regard to case: "Amount" hits amount, and the result keeps the old
// spelling. A new definition replaces the old one, yet an existing PRIMARY KEY survives:
// UNIQUEIDENTIFIER for t_nr yields "t_nr UNIQUEIDENTIFIER PRIMARY KEY". Splitting at every comma
// would break NUMERIC(10,2) and the default 'a, b'.
const RebuildCase kCases[] = {
    {"a new type, in its place",
     "CREATE TABLE t (t_nr UNIQUEIDENTIFIER PRIMARY KEY, amount INTEGER, note NVARCHAR(20) DEFAULT 'a, b')", "Amount",
     "REAL NULL DEFAULT 0",
     "CREATE TABLE \"n\" (t_nr UNIQUEIDENTIFIER PRIMARY KEY, amount REAL NULL DEFAULT 0, note NVARCHAR(20) DEFAULT 'a, b')",
     "t_nr,amount,note"},
    {"the key keeps its key",
     "CREATE TABLE t (t_nr NVARCHAR(38) PRIMARY KEY, x INTEGER)", "t_nr", "UNIQUEIDENTIFIER",
     "CREATE TABLE \"n\" (t_nr UNIQUEIDENTIFIER PRIMARY KEY, x INTEGER)", "t_nr,x"},
    {"a drop; brackets and quotes inside a definition are no separators",
     "CREATE TABLE \"t\"(a NUMERIC(10,2), \"b c\" TEXT CHECK (length(\"b c\") < 5), d TEXT)", "d", nullptr,
     "CREATE TABLE \"n\" (a NUMERIC(10,2), \"b c\" TEXT CHECK (length(\"b c\") < 5))", "a,b c"},
    {"a quoted name that SQLite wrote after a rename",
     "CREATE TABLE users (user_nr UNIQUEIDENTIFIER PRIMARY KEY, \"password\" NVARCHAR(80), x INT)", "PASSWORD",
     nullptr, "CREATE TABLE \"n\" (user_nr UNIQUEIDENTIFIER PRIMARY KEY, x INT)", "user_nr,x"},
    {"what follows the column list stays",
     "CREATE TABLE t (a INT, b INT, PRIMARY KEY (a)) WITHOUT ROWID", "b", "TEXT",
     "CREATE TABLE \"n\" (a INT, b TEXT, PRIMARY KEY (a)) WITHOUT ROWID", "a,b"},
    {"no such column", "CREATE TABLE t (a INT, b INT)", "c", nullptr, nullptr,
     "Die Tabelle hat keine Spalte \"c\"."},
    {"a column of a table constraint is not dropped", "CREATE TABLE t (a INT, b INT, UNIQUE (a, b))", "b", nullptr,
     nullptr, "Die Spalte \"b\" kann nicht entfernt werden: sie ist Teil von \"UNIQUE (a, b)\"."},
    {"nor the only column", "CREATE TABLE t (a INT)", "a", nullptr, nullptr,
     "Die Spalte \"a\" kann nicht entfernt werden: die Tabelle hat keine andere."},
};

} // namespace

TEST(SQLiteAlterTable, TheRebuiltTableTextChangesOneColumnAndKeepsTheRest)
{
    for (const RebuildCase &c : kCases) {
        SCOPED_TRACE(c.what);
        // Fresh for each row, so a list or message left by the row before cannot satisfy a check.
        QStringList columns;
        QString problem;
        // The result writes the new name as "n" in quotes, whether or not the old one was quoted.
        // A null definition must become std::nullopt here: QString::fromUtf8 would turn it into a
        // null string, and so into a definition that is present.
        const std::optional<QString> text =
            KLSQLiteRebuiltTableText(QString::fromUtf8(c.createSql), QStringLiteral("n"), QString::fromUtf8(c.column),
                                     c.definition ? std::optional<QString>(QString::fromUtf8(c.definition)) : std::nullopt,
                                     &columns, &problem);
        // In a refused row columns holds the reason, so the loop moves on before the list is
        // compared.
        if (!c.rebuilt) {
            EXPECT_FALSE(text.has_value());
            EXPECT_EQ(str(problem), c.columns);
            continue;
        }
        // An assertion, because the text is dereferenced next; a failure ends the whole test, and
        // the rows after it do not run.
        ASSERT_TRUE(text.has_value()) << str(problem);
        EXPECT_EQ(str(*text), c.rebuilt);
        // Names are listed without their quotes: "b c" comes back as b c.
        EXPECT_EQ(str(columns.join(u',')), c.columns);
    }
}
