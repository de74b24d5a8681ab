// The shared test for absent row keys.
#include "guidkeys.h"

#include <gtest/gtest.h>

#include <QString>

using namespace kl;

namespace {

TEST(GuidKeys, AbsentKeysAreTheEmptyTextAndTheNoneKeyOnly)
{
    const struct {
        QString key;
        bool set;
    } cases[] = {
        {QString(), false},
        {QStringLiteral(""), false},
        {QStringLiteral("{11111111-1111-1111-1111-111111111111}"), false},
        {QStringLiteral("{00000000-0000-0000-0000-000000000000}"), true},   // the zero key counts as set
        {QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}"), true},
        // No trimming, no case folding, no format check.
        {QStringLiteral("{11111111-1111-1111-1111-111111111111} "), true},
        {QStringLiteral(" {11111111-1111-1111-1111-111111111111}"), true},
        {QStringLiteral("{11111111-1111-1111-1111-11111111111}"), true},
        {QStringLiteral("11111111-1111-1111-1111-111111111111"), true},
        {QStringLiteral("abc"), true},
        {QStringLiteral(" "), true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsGUIDSet(c.key), c.set) << c.key.toStdString();
        EXPECT_EQ(IsGUIDEmpty(c.key), !c.set) << c.key.toStdString();
    }
}

TEST(GuidKeys, NoneKeyHasNoLettersSoItsLowerCaseIsItself)
{
    // Lower-casing the none key changes nothing (digits only): it stays absent.
    const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    EXPECT_EQ(none.toLower(), none);
    EXPECT_TRUE(IsGUIDEmpty(none.toLower()));
    // A none key built from the zero key, as stored data holds it, is recognised.
    QString built = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    built.replace(u'0', u'1');
    EXPECT_TRUE(IsGUIDEmpty(built));
    EXPECT_FALSE(IsGUIDSet(built));
}

} // namespace
