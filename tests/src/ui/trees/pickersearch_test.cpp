// The headless parts of the typed search: number searches, square brackets,
// conditions added to a search and keys that fail the GUID test.
#include "kl_pickersearch.h"

#include <gtest/gtest.h>

using namespace kl;

// The two functions must agree: a text is a number search exactly when its number is zero or more,
// so "#0" counts and -1 stands for everything else. Further hashes are dropped ("#1#2" gives 12)
// and blanks after the hash do no harm, but one before it (" #12") makes the text an ordinary one.
TEST(PickerSearch, NumberSearchesAreAHashThenANumberOfAtLeastZero)
{
    const struct {
        const char *text;
        int number;
    } cases[] = {
        {"#12", 12},   {"#0", 0},     {"# 12", 12},  {"#12 ", 12},   {"##12", 12},  {"#1#2", 12},
        {"#x", -1},    {"#", -1},     {"#-3", -1},   {"12", -1},     {" #12", -1},  {"", -1},
        {"#12a", -1},  {"#99999999999", -1},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(KLPickerSearchNumber(text), c.number) << c.text;
        EXPECT_EQ(KLPickerIsNumberSearch(text), c.number >= 0) << c.text;
    }
}

TEST(PickerSearch, TextAsNumberIsMinusOneForAnythingElse)
{
    EXPECT_EQ(KLPickerTextAsNumber(QStringLiteral(" 1042 ")), 1042);
    EXPECT_EQ(KLPickerTextAsNumber(QStringLiteral("Anna")), -1);
    EXPECT_EQ(KLPickerTextAsNumber(QStringLiteral("#18")), -1);
    // Ten thousand nines overflow an int; the result must be -1, not a wrapped or cut number.
    EXPECT_EQ(KLPickerTextAsNumber(QString(10000, u'9')), -1);
}

TEST(PickerSearch, SquareBracketsAreRemoved)
{
    // Brackets need not come in pairs: the stray "]" after "Bau" goes too.
    EXPECT_EQ(KLPickerRemoveSquareBrackets(QStringLiteral("[1042] Bau]")), QStringLiteral("1042 Bau"));
    EXPECT_EQ(KLPickerRemoveSquareBrackets(QStringLiteral("{a}")), QStringLiteral("{a}"));
}

TEST(PickerSearch, ConditionsAreAddedAndKeysBoundAfterTheGuidTest)
{
    TKLPickerSearch search{QStringLiteral("select user_nr from users u where storniert is null"), {}};
    search.addCondition(QString());
    EXPECT_EQ(search.sql, QStringLiteral("select user_nr from users u where storniert is null"));
    search.addKeyCondition(QStringLiteral("u.user_nr"), QStringLiteral("key"),
                           QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000001}"));
    EXPECT_TRUE(search.valid);
    EXPECT_TRUE(search.sql.contains(QStringLiteral("(u.user_nr = :key)")));
    ASSERT_EQ(search.values.size(), 1);
    EXPECT_EQ(search.values.at(0).first, QStringLiteral("key"));
    // This text fails the GUID test, so it reaches neither the SQL nor the values: the one key
    // bound before stays the only one, and the search is marked invalid.
    search.addKeyCondition(QStringLiteral("u.x"), QStringLiteral("x"), QStringLiteral("1' or '1'='1"));
    EXPECT_FALSE(search.valid);
    EXPECT_EQ(search.values.size(), 1);
    EXPECT_FALSE(search.sql.contains(QStringLiteral("1'")));
    // an invalid search runs no query (there is no connection here)
    EXPECT_TRUE(KLPickerRunSearch(search).isEmpty());
}
