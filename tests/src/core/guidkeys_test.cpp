// The shared test for absent row keys, and the key check in front of a
// statement with its log line.
#include "guidkeys.h"

#include "fileutil.h"
#include "kl_testenv.h"

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>

#include <algorithm>

using namespace kl;

namespace {

// Runs IsGUIDSet and IsGUIDEmpty over one table and expects opposite answers from them, so a key
// is either set or absent with no third state. Two texts count as absent: the empty one, whether
// null or "", and the exact 38-character none key made of ones. Anything else counts as set, even
// "abc", so a set key is not yet a well-formed key.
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

// Case changes and digit replacement must not turn the none key into a set one, because the check
// compares exact text and does no folding of its own.
TEST(GuidKeys, NoneKeyHasNoLettersSoItsLowerCaseIsItself)
{
    // Lower-casing the none key changes nothing (digits only): it stays absent.
    const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    EXPECT_EQ(none.toLower(), none);
    EXPECT_TRUE(IsGUIDEmpty(none.toLower()));
    // A none key built from the zero key, as stored data holds it, is recognised.
    QString built = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    // Replaces the 32 zeros and leaves braces and hyphens alone, which gives exactly the none key.
    built.replace(u'0', u'1');
    EXPECT_TRUE(IsGUIDEmpty(built));
    EXPECT_FALSE(IsGUIDSet(built));
}

// Puts each key through KLKeyUsable and both KLBindKey overloads, one for positional and one for
// named parameters, and expects the same verdict from all three. The check is stricter than
// IsGUIDSet: a key with a trailing space counts as set there but is refused here.
TEST(GuidKeys, AKeyIsBoundOnlyAfterItPassedTheCheck)
{
    test::TestHome home;
    const QString key = QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}");
    const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    const QString injected = QStringLiteral("x' or '1'='1");
    // `use` decides about absent keys. The none key passes under NoneKeyToo and is refused without
    // a log line under MustBeSet. The empty text is refused under both, but logged just under
    // NoneKeyToo. Malformed text is refused and logged under both.
    const struct {
        QString key;
        TKLKeyUse use;
        bool usable;
        bool logged;
    } cases[] = {
        {key, TKLKeyUse::NoneKeyToo, true, false},
        {key.toLower(), TKLKeyUse::MustBeSet, true, false},
        {none, TKLKeyUse::NoneKeyToo, true, false},
        {none, TKLKeyUse::MustBeSet, false, false},
        {QString(), TKLKeyUse::MustBeSet, false, false},
        {QString(), TKLKeyUse::NoneKeyToo, false, true},
        {injected, TKLKeyUse::NoneKeyToo, false, true},
        {injected, TKLKeyUse::MustBeSet, false, true},
        {key + u' ', TKLKeyUse::MustBeSet, false, true},
        {key + QStringLiteral(";") + key, TKLKeyUse::NoneKeyToo, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        // The log line quotes the refused text in full, so the expected ending has to be built
        // anew for each key.
        const QString refusal = QStringLiteral("Probe: ungültiger Schlüssel \"%1\"").arg(c.key);
        // Clearing here makes the count at the end of the round belong to this key alone.
        ClearRecentLogLines();
        EXPECT_EQ(KLKeyUsable(c.key, u"Probe", c.use), c.usable);
        // Both lists start with one entry, so the checks below can tell an append from a
        // replacement and see that a refusal leaves the list as it was.
        QVariantList positional{QStringLiteral("before")};
        EXPECT_EQ(KLBindKey(positional, c.key, u"Probe", c.use), c.usable);
        QList<QPair<QString, QVariant>> named{{QStringLiteral("a"), 1}};
        EXPECT_EQ(KLBindKey(named, QStringLiteral("ukey"), c.key, u"Probe", c.use), c.usable);
        if (c.usable) {
            // The key is bound as it was passed in: the lower-case row expects lower-case text
            // here, not an upper-case form.
            EXPECT_EQ(positional, (QVariantList{QStringLiteral("before"), c.key}));
            // Stops the test if the entry is missing, because the next two lines read index 1.
            ASSERT_EQ(named.size(), 2);
            EXPECT_EQ(named[1].first, QStringLiteral("ukey"));
            EXPECT_EQ(named[1].second, QVariant(c.key));
        } else {
            EXPECT_EQ(positional, QVariantList{QStringLiteral("before")});
            EXPECT_EQ(named.size(), 1);
        }
        const QStringList lines = RecentLogLines();
        const qsizetype refusals = std::count_if(lines.begin(), lines.end(),
                                                 [&](const QString &line) { return line.endsWith(refusal); });
        // Three calls were made with this key, and each logs its own refusal, so a logged case
        // gives 3 lines and a silent one 0.
        EXPECT_EQ(refusals, c.logged ? 3 : 0);
    }
}


TEST(GuidKeyUpper, GivesTheKeyInUpperCaseAndAnUpperCaseKeyWithoutACopy)
{
    const QString upper = QString::fromLatin1("{0A1B2C3D-0000-4000-8000-00000000ABCD}");  // on the heap, as keys read from a row
    const QString same = KLGuidKeyUpper(upper);
    EXPECT_EQ(same, upper);
    // Sharing shows that the input came back as it was; equal text alone would also hold for a
    // fresh copy.
    EXPECT_TRUE(same.isSharedWith(upper)) << "an upper-case key is not copied";
    EXPECT_EQ(KLGuidKeyUpper(upper.toLower()), upper);
    // The sharp s becomes two letters, so the result can be longer than the input: 12 characters
    // go in and 13 come out.
    EXPECT_EQ(KLGuidKeyUpper(QStringLiteral("{0a1B2c3D-ß}")), QStringLiteral("{0A1B2C3D-SS}"))
        << "beyond ASCII Qt's rules apply";
    EXPECT_TRUE(KLGuidKeyUpper(QString()).isEmpty());
}

// Compares KLSameKey with Qt's case-insensitive comparison for all 169 ordered pairs of the 13
// texts, so each text also meets itself and both orders are tried. Two empty texts are the same
// key here, unlike in KLSameSetKey.
TEST(SameKey, AnswersAsTheCaseInsensitiveComparison)
{
    const QString kelvin = QStringLiteral("{0A000000-0000-4000-8000-00000000000k}");
    // The bracket rows matter because '[' and '{', like ']' and '}', differ by the same single bit
    // as an upper-case and a lower-case ASCII letter. A comparison that merely masks that bit
    // would wrongly call them equal.
    const QString texts[] = {
        QStringLiteral("{7A000000-0000-4000-8000-000000000155}"),
        QStringLiteral("{7a000000-0000-4000-8000-000000000155}"),
        QStringLiteral("{7A000000-0000-4000-8000-000000000156}"),
        QStringLiteral("{7B000000-0000-4000-8000-000000000155}"),
        QStringLiteral("{7A000000-0000-4000-8000-00000000015}"),
        QStringLiteral("{0A000000-0000-4000-8000-00000000000K}"),
        kelvin,
        QString(kelvin).replace(u'k', QChar(0x212A)),   // KELVIN SIGN folds to 'k'
        QStringLiteral("{0A000000-0000-4000-8000-00000000000\u00e4}"),
        QStringLiteral("{0A000000-0000-4000-8000-00000000000\u00c4}"),
        QStringLiteral("[7A000000-0000-4000-8000-000000000155]"),
        QStringLiteral("{7A000000-0000-4000-8000-000000000155{"),
        QString(),
    };
    for (const QString &a : texts)
        for (const QString &b : texts)
            EXPECT_EQ(KLSameKey(a, b), a.compare(b, Qt::CaseInsensitive) == 0)
                << a.toStdString() << " / " << b.toStdString();
}

// KLSameSetKey is the narrower relation: both keys must be set as well as equal. Two none keys
// have identical text and still do not match, so rows without a key are not taken for the same
// row.
TEST(SameKey, ASetKeyMatchesItselfInAnyCaseAndAnAbsentKeyMatchesNothing)
{
    const QString key = QStringLiteral("{7A000000-0000-4000-8000-00000000ABCD}");
    const QString none = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    struct Case {
        QString a, b;
        bool same;
    };
    const Case cases[] = {
        {key, key, true},
        {key, key.toLower(), true},
        {key.toLower(), key, true},
        {key, QStringLiteral("{7A000000-0000-4000-8000-00000000ABCE}"), false},
        {key, QString(), false},
        {QString(), key, false},
        {QString(), QString(), false},
        {none, none, false},
        {none, QString(), false},
        {key, none, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KLSameSetKey(c.a, c.b), c.same) << c.a.toStdString() << " / " << c.b.toStdString();
        // Reads as an implication: where a match is expected, KLSameKey must agree. The reverse
        // does not hold, as the pair of empty keys shows.
        EXPECT_TRUE(!c.same || KLSameKey(c.a, c.b)) << "a same set key is a same key";
    }
}

} // namespace
