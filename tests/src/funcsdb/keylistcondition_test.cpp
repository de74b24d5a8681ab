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

} // namespace
} // namespace kl
