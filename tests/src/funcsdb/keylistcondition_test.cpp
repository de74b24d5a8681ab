// The key-list condition: only GUID tokens reach the statement, each bound
// under its own name; a list without any key matches no row.

#include "uservisibility.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

const QString kA = QStringLiteral("{0A000000-0000-4000-8000-000000000001}");
const QString kB = QStringLiteral("{0B000000-0000-4000-8000-000000000002}");

struct KeyListCase {
    const char *name;
    QString list;
    QString condition;
    QStringList bound;
};

TEST(KeyListCondition, BindsTheGuidTokensOfTheListAndSkipsTheRest)
{
    const QList<KeyListCase> cases = {
        {"empty list", QString(), QStringLiteral("(1 = 0)"), {}},
        {"only separators", QStringLiteral(";;"), QStringLiteral("(1 = 0)"), {}},
        {"no key at all", QStringLiteral("x;1 or 1=1"), QStringLiteral("(1 = 0)"), {}},
        {"one key", kA, QStringLiteral("a.user_nr in (:mk0)"), {kA}},
        {"keys around a foreign token", kA + QStringLiteral(";x;") + kB, QStringLiteral("a.user_nr in (:mk0, :mk1)"),
         {kA, kB}},
        {"blanks around a key", QStringLiteral(" ") + kB + QStringLiteral(" ;"), QStringLiteral("a.user_nr in (:mk0)"),
         {kB}},
    };
    for (const KeyListCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TKLSQLCondition got = KLKeyListCondition(QStringLiteral("a.user_nr"), c.list, QStringLiteral("mk"));
        EXPECT_EQ(got.condition.toStdString(), c.condition.toStdString());
        ASSERT_EQ(got.params.size(), c.bound.size());
        for (int i = 0; i < c.bound.size(); ++i) {
            EXPECT_EQ(got.params[i].first.toStdString(), QStringLiteral("mk%1").arg(i).toStdString());
            EXPECT_EQ(got.params[i].second.toString().toStdString(), c.bound[i].toStdString());
        }
    }
}

// Firebird takes at most 1,500 values in one IN list: a long list becomes IN
// lists of at most 500 keys joined by OR, in the order of the list, still
// each key bound under its own name.
TEST(KeyListCondition, ALongListIsSplitIntoInListsOfAtMost500KeysJoinedByOr)
{
    const auto keyOf = [](int n) -> QString {
        return QStringLiteral("{0C000000-0000-4000-8000-%1}").arg(n, 12, 10, QLatin1Char('0'));
    };
    const auto names = [](int from, int to) -> QString {
        QStringList out;
        for (int n = from; n < to; ++n)
            out << QStringLiteral(":mk%1").arg(n);
        return QStringLiteral("a.user_nr in (") + out.join(QStringLiteral(", ")) + u')';
    };
    const struct {
        int keys;
        QString condition;
    } cases[] = {
        {500, names(0, 500)},
        {501, u'(' + names(0, 500) + QStringLiteral(" or ") + names(500, 501) + u')'},
        {1201, u'(' + names(0, 500) + QStringLiteral(" or ") + names(500, 1000) + QStringLiteral(" or ") +
                   names(1000, 1201) + u')'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys);
        QStringList list;
        for (int n = 0; n < c.keys; ++n)
            list << keyOf(n);
        list.insert(7, QStringLiteral("kein Schlüssel"));
        const TKLSQLCondition got = KLKeyListCondition(QStringLiteral("a.user_nr"), list, QStringLiteral("mk"));
        EXPECT_EQ(got.condition.toStdString(), c.condition.toStdString());
        ASSERT_EQ(got.params.size(), c.keys);
        EXPECT_EQ(got.params.last().first.toStdString(), QStringLiteral("mk%1").arg(c.keys - 1).toStdString());
        EXPECT_EQ(got.params.last().second.toString().toStdString(), keyOf(c.keys - 1).toStdString());
    }
}

} // namespace
} // namespace kl
