// A typed search run on every test server: values are bound (quotes, LIKE
// wildcards, braces, long and non-BMP text find only what holds them
// literally), a FilterSQL narrows it, and a picker takes a single hit
// without its dialog.
// (The tests that make widgets: pickersearch_uidbtest.cpp.)

#include "pickersearch_dbfixture.h"

#include <gtest/gtest.h>

TEST_F(PickerSearchDbTest, TypedTextIsBoundAndMatchedLiterally)
{
    const struct {
        QString text;
        QStringList keys;
    } cases[] = {
        {QStringLiteral("o'h"), {key(1)}},
        {QStringLiteral("%"), {key(2)}},
        {QStringLiteral("_"), {key(3)}},
        {QStringLiteral("{x}"), {key(4)}},
        {QStringLiteral("bohr"), {key(5), key(6)}},
        {QString(10000, u'x'), {}},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), {}},
        {QStringLiteral("#3"), {key(3)}},
        {QStringLiteral("#8"), {}},
    };
    for (const auto &c : cases) {
        QStringList keys;
        ASSERT_NO_THROW(keys = found(c.text)) << c.text.left(20).toStdString();
        keys.sort();
        EXPECT_EQ(keys, c.keys) << c.text.left(20).toStdString();
    }
    EXPECT_EQ(found(QStringLiteral("bohr"), QStringLiteral("t.nr > 5")), QStringList{key(6)});
    EXPECT_EQ(KLPickerRunSearch(thingSearch(QStringLiteral("bohr")), 1).size(), 1);
    const QList<TKLPickerRow> rows = KLPickerRunSearch(thingSearch(QStringLiteral("o'h")));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0), (TKLPickerRow{key(1), QStringLiteral("O'Hara")}));
}
