// The statement log's form of a statement: the text without its values, so
// that a statement run with other values is the same line.

#include "kl_statementlog.h"

#include <gtest/gtest.h>

using namespace kl;

// A doubled quote stays inside its literal, so 'O''Neil' becomes one '?'. Digits within names such
// as t1 or x_3 stay. A minus after "=", "(" or a comma belongs to the number, while in "a - 1" it
// is an operator and is kept. Lists of values shrink to one entry, so (1, 2, 3) and (1, 2) log
// alike.
TEST(StatementLogNormalised, LeavesOutTheValuesAndKeepsTheNames)
{
    const struct {
        const char *sql;
        const char *logged;
    } cases[] = {
        {"select a from t where k = '{0A1B}'", "select a from t where k = '?'"},
        {"select a from t where n = 'O''Neil' and m = ''", "select a from t where n = '?' and m = '?'"},
        {"update t set x = 12, y = 1.5, z = 2E-3 where k = -7", "update t set x = 0, y = 0, z = 0 where k = 0"},
        {"insert into t (a, b) values (-1, - 2.5)", "insert into t (a, b) values (0)"},
        {"select a - 1, b-2 from t", "select a - 0, b-0 from t"},
        {"select t1.col2, x_3 from tab1 t1", "select t1.col2, x_3 from tab1 t1"},
        {"select a from t where k in ('a', 'b','c') and n in (1, 2, 3)", "select a from t where k in ('?') and n in (0)"},
        {"insert into t (a, b, c) values (?, ?, ?)", "insert into t (a, b, c) values (?)"},
        {"select a\n  from   t\twhere b = :b ", "select a from t where b = :b"},
        {"select 'two\nlines' from t", "select '?' from t"},
    };
    // The message carries the original statement, as the cases have no names.
    for (const auto &c : cases)
        EXPECT_EQ(KLStatementLogNormalised(QString::fromUtf8(c.sql)).toStdString(), c.logged) << c.sql;
}
