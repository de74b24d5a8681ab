// Report data sets without a database: bound rows and their cursor, and
// which statements count as one read-only query.
#include "kl_reportdata.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::report;

TEST(ReportData, BoundRowsAreReadByFieldNameWithoutRegardToCase)
{
    // The field names given here fix the width of a row: three rows follow, one that matches, one
    // too short and one too long.
    TKLBoundDataSet set(QStringLiteral("sqlquery"), {QStringLiteral("client"), QStringLiteral("amount")});
    set.AppendRow({TVariant(QStringLiteral("A")), TVariant(30)});
    set.AppendRow({TVariant(QStringLiteral("B"))});   // a missing trailing value is empty
    set.AppendRow({TVariant(QStringLiteral("C")), TVariant(1), TVariant(99)});   // extra values are dropped
    EXPECT_EQ(set.RecordCount(), 3);
    EXPECT_TRUE(set.HasField(QStringLiteral("CLIENT")));
    EXPECT_FALSE(set.HasField(QStringLiteral("price")));

    TVariant value;
    // Puts the cursor on the first row before anything is read.
    set.First();
    ASSERT_TRUE(set.Value(QStringLiteral("Amount"), value));
    EXPECT_EQ(value.toInt(), 30);
    set.Next();
    ASSERT_TRUE(set.Value(QStringLiteral("amount"), value));
    EXPECT_TRUE(value.isEmpty());
    // Tells an unknown field from an empty one: the missing amount above returns true with an
    // empty value, the unknown name returns false.
    EXPECT_FALSE(set.Value(QStringLiteral("price"), value));
    set.Next();
    // The second step in a row: the first reaches the third and last row, this one goes past it.
    set.Next();
    EXPECT_TRUE(set.Eof());
    // Past the last row a known field reads empty.
    ASSERT_TRUE(set.Value(QStringLiteral("client"), value));
    EXPECT_TRUE(value.isEmpty());
    set.Clear();
    EXPECT_EQ(set.RecordCount(), 0);
    // An emptied set is at its end straight away, without another First().
    EXPECT_TRUE(set.Eof());
}

TEST(ReportData, OnlyOneSelectCountsAsAReportQuery)
{
    struct Case {
        const char *sql;
        bool select;
    };
    // A word like delete counts where it is a statement, also inside a WITH, but not within
    // quotes. One closing semicolon is accepted, a second is not. An unclosed quote or comment is
    // refused, as is a text without any statement. A WITH is judged by its parts and by the
    // statement after them.
    const Case cases[] = {
        {"select * from users", true},
        {"  SELECT shortcut FROM users WHERE users_nr = :nr;  ", true},
        {"-- the users\nselect * from users /* all */", true},
        {"with t as (select 1 as x) select x from t", true},
        {"WITH RECURSIVE t (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM t WHERE n < 3) SELECT n FROM t", true},
        {"(select 1) union (select 2)", true},
        {"select 'delete from users; drop table users' from users", true},
        {"select \"delete\" from users", true},
        {"delete from users", false},
        {"update users set shortcut = 'X'", false},
        {"insert into users (users_nr) select users_nr from users", false},
        {"select * from users; delete from users", false},
        {"select * from users;;", false},
        {"with t as (delete from users returning *) select * from t", false},
        {"with t as (select 1) delete from users", false},
        {"select 'open quote from users", false},
        {"select * from users /* open comment", false},
        {"drop table users", false},
        {"", false},
        {"   ;", false},
    };
    // The query is printed on failure, so the row of the table can be found.
    for (const Case &c : cases)
        EXPECT_EQ(KLReportQueryIsSelect(QString::fromUtf8(c.sql)), c.select) << c.sql;
}
