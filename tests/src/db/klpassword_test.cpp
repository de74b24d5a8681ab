// Password hashes and complexity rules.
#include "klpassword.h"

#include "kl_exceptions.h"

#include <gtest/gtest.h>

#include <QString>

#include <crypt.h>
#include <string.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace kl;

namespace {

// The tests lean on two traits of this text: it is 38 ASCII characters, so 38 bytes in UTF-8,
// which leaves 72 - 38 = 34 bytes for a password behind it, and its hex letters are upper case, so
// toLower() gives a different spelling of the same key.
const QString kAdminKey = QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}");

// bcrypt of raw bytes with a given setting, straight from the crypt library.
QByteArray rawBcrypt(const QByteArray &input, const QByteArray &setting)
{
    // crypt_data runs to many kilobytes, so it lives on the heap rather than on the stack.
    auto data = std::make_unique<crypt_data>();
    // crypt_r needs the structure zeroed before its first use.
    memset(data.get(), 0, sizeof(crypt_data));
    // The setting may be a bare "$2a$04$" plus salt or a whole 60-character hash: bcrypt reads
    // only version, cost and the 22 salt characters from it. Passing a finished hash therefore
    // recomputes it with the same salt, and the result equals that hash exactly when the input
    // matches.
    const char *r = crypt_r(input.constData(), setting.constData(), data.get());
    // The result points into data, which is freed on return, so the text is copied here.
    return r ? QByteArray(r) : QByteArray();
}

// A fresh random salt goes into each hash, so equal passwords cannot be found by comparing stored
// texts; checking one needs VerifyUserPassword.
TEST(PasswordHash, TwoHashesOfTheSameInputDifferAndBothAreBcrypt)
{
    const QString a = HashUserPassword(QStringLiteral("geheim"), kAdminKey);
    const QString b = HashUserPassword(QStringLiteral("geheim"), kAdminKey);
    EXPECT_NE(a, b);
    EXPECT_TRUE(IsBcryptPasswordHash(a)) << a.toStdString();
    EXPECT_TRUE(IsBcryptPasswordHash(b)) << b.toStdString();
    // 7 characters of version and cost, 22 of salt and 31 of digest make 60.
    EXPECT_EQ(a.size(), 60);
    // The cost is padded to two digits, as the format demands: cost 4 must appear as "$2a$04$",
    // not "$2a$4$".
    EXPECT_TRUE(a.startsWith(QStringLiteral("$2a$%1$").arg(KLPasswordHashCost(), 2, 10, QLatin1Char('0'))))
        << a.toStdString();
    EXPECT_TRUE(IsPasswordHash(a));
    QString out;
    // The overload with an output parameter hashes anew, with its own salt, so its result differs
    // from a as well.
    HashUserPassword(QStringLiteral("geheim"), kAdminKey, out);
    EXPECT_TRUE(IsBcryptPasswordHash(out));
    EXPECT_NE(out, a);
}

// Each cost step doubles the work, so the time at a cost is probeMs * 2^(cost - probeCost). The
// choice is the highest cost whose time stays strictly under the target, held within 11 to 31.
TEST(PasswordHash, TheCostIsTheHighestUnderTheTargetAndNeverBelow11)
{
    // 250.0 / 16 is 15.625, which a double holds exactly, and cost 12 is four doublings above the
    // probe at 8. The product is exactly 250, so that row tests the strict comparison and not
    // rounding. A probe of 0 ms stays 0 however often it is doubled, so only the upper limit ends
    // the search.
    const struct {
        int probeCost;
        double probeMs;
        int cost;
    } cases[] = {
        {8, 100.0, 11},          // cost 11 alone takes 800 ms: the minimum all the same
        {8, HUGE_VAL, 11},       // could not be timed
        {8, 30.0, 11},           // 240 ms at 11, 480 at 12
        {8, 10.0, 12},           // 160 ms at 12, 320 at 13
        {8, 250.0 / 16, 11},     // exactly 250 ms at 12 is not under the target
        {8, 1.0, 15},            // 128 ms at 15, 256 at 16
        {10, 1.0, 17},           // another probe: 128 ms at 17
        {8, 0.0, 31},            // as high as bcrypt goes
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLChoosePasswordHashCost(c.probeCost, c.probeMs, 250), c.cost) << c.probeCost << " " << c.probeMs;
    EXPECT_EQ(KLChoosePasswordHashCost(8, 10.0, 1000), 14);   // 640 ms at 14 under a longer target
}

// Both cost setters act beyond the call that makes them, so a test that changes one has to put it
// back or later tests would hash at another cost.
TEST(PasswordHash, APinnedCostIsUsedWithinTheLimitsAndTheMachinesCostIsKept)
{
    // The test programs' own low cost stands aside while the machine is timed.
    KLSetPasswordHashCostForTests(0);
    struct RestoreTestCost {
        // Done in a destructor so that the low cost returns even if the test is left early by an
        // exception; otherwise the tests after it would run at the slow machine cost.
        ~RestoreTestCost() { KLSetPasswordHashCostForTests(KLPasswordHashLowestCost); }
    } restore;
    const int machine = KLPasswordHashCost();
    EXPECT_GE(machine, KLPasswordHashMinimumCost);
    // Two separate timings could land on different costs, so equality here shows that the first
    // result is kept.
    EXPECT_EQ(KLPasswordHashCost(), machine);   // timed once

    // A positive pinned cost is held within 11 to 31: 4 becomes 11 and 40 becomes 31. Zero and
    // negative values unpin, which brings back the cost measured above rather than a new one.
    const struct {
        int pinned;
        int cost;
    } cases[] = {{12, 12}, {4, 11}, {40, 31}, {0, machine}, {-1, machine}};
    for (const auto &c : cases) {
        KLSetPasswordHashCost(c.pinned);
        EXPECT_EQ(KLPasswordHashCost(), c.cost) << c.pinned;
    }
    // New hashes carry the pinned cost, the floor included.
    for (const int pinned : {12, 5}) {
        KLSetPasswordHashCost(pinned);
        const QString hash = HashUserPassword(QStringLiteral("geheim"), kAdminKey);
        // Pinned 5 must give "$2a$11$". No padding is needed here because the number is at least
        // 11.
        EXPECT_TRUE(hash.startsWith(QStringLiteral("$2a$%1$").arg(std::max(pinned, 11)))) << hash.toStdString();
        EXPECT_TRUE(VerifyUserPassword(QStringLiteral("geheim"), kAdminKey, hash));
    }
    KLSetPasswordHashCost(0);
}

TEST(PasswordHash, TheTestProgramsCostStandsInForTheMachinesAndAPinnedCostGoesFirst)
{
    struct Restore {
        ~Restore()
        {
            KLSetPasswordHashCost(0);
            KLSetPasswordHashCostForTests(KLPasswordHashLowestCost);
        }
    } restore;
    // A pinned cost takes precedence, so it must be cleared first or it would hide each test cost
    // set below.
    KLSetPasswordHashCost(0);
    // The test cost has its own lower limit, 4 instead of 11, and shares the upper one: 3 becomes
    // 4, 40 becomes 31, and 7 passes unchanged although a pinned 7 would be raised to 11.
    const struct {
        int test;
        int cost;
    } cases[] = {{4, 4}, {3, 4}, {7, 7}, {40, 31}};
    for (const auto &c : cases) {
        KLSetPasswordHashCostForTests(c.test);
        EXPECT_EQ(KLPasswordHashCost(), c.cost) << c.test;
    }
    KLSetPasswordHashCostForTests(5);
    const QString hash = HashUserPassword(QStringLiteral("geheim"), kAdminKey);
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$2a$05$"))) << hash.toStdString();
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("geheim"), kAdminKey, hash));
    // The test cost is still 5 at this point, so 12 can only come from the pinned value.
    KLSetPasswordHashCost(12);
    EXPECT_EQ(KLPasswordHashCost(), 12);
}

TEST(PasswordHash, HashIsOfTheKeyWrappedPasswordAndVerifies)
{
    const QString lowerKey = kAdminKey.toLower();
    const QString hash = HashUserPassword(QStringLiteral("Passwört 1"), lowerKey);

    // The hashed text is KEY + password + KEY with the key upper-cased.
    const QByteArray salted = (kAdminKey + QStringLiteral("Passwört 1") + kAdminKey).toUtf8();
    // The wrapped text is 38 + 11 + 38 = 87 bytes, as ö takes two in UTF-8, so the cut at 72 keeps
    // the key, the password and 23 bytes of the second key. Using the hash as its own setting
    // repeats its salt, which makes the texts comparable.
    EXPECT_EQ(rawBcrypt(salted.left(72), hash.toLatin1()), hash.toLatin1());

    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("Passwört 1"), lowerKey, hash));
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("Passwört 1"), kAdminKey, hash));   // key case does not matter
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("Passwort 1"), kAdminKey, hash));
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("Passwört 2"), kAdminKey, hash));
    // The key fills the first 38 bytes of the hashed text, so a hash made under one key does not
    // verify under another.
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("Passwört 1"), QStringLiteral("{11111111-1111-1111-1111-111111111111}"), hash));
    EXPECT_FALSE(VerifyUserPassword(QString(), kAdminKey, hash));
}

TEST(PasswordHash, EmptyKeyHashesThePasswordAlone)
{
    const QString hash = HashUserPassword(QStringLiteral("abc"), QString());
    // With an empty key nothing is put around the password, so plain bcrypt of the three bytes
    // must give the same text.
    EXPECT_EQ(rawBcrypt("abc", hash.toLatin1()), hash.toLatin1());
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("abc"), QString(), hash));
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("abcd"), QString(), hash));
    // The empty password hashes too.
    const QString empty = HashUserPassword(QString(), QString());
    EXPECT_TRUE(IsBcryptPasswordHash(empty));
    EXPECT_TRUE(VerifyUserPassword(QString(), QString(), empty));
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral(" "), QString(), empty));
}

TEST(PasswordHash, OnlyTheFirst72BytesCountAndLongInputsDoNotFail)
{
    // bcrypt reads 72 bytes: with a 38-character key before it, 34 bytes of the password.
    const QString longPassword(100000, u'x');
    const QString hash = HashUserPassword(longPassword, kAdminKey);
    EXPECT_TRUE(IsBcryptPasswordHash(hash));
    EXPECT_TRUE(VerifyUserPassword(longPassword, kAdminKey, hash));
    // Key plus 34 characters fill the 72 bytes exactly, so this password and the one of 100000
    // characters hash the same bytes.
    EXPECT_TRUE(VerifyUserPassword(QString(34, u'x'), kAdminKey, hash));
    // With 33 characters one byte is left over, and the opening brace of the second key lands
    // where the hash had an x.
    EXPECT_FALSE(VerifyUserPassword(QString(33, u'x'), kAdminKey, hash));
    // Without a key the full 72 bytes of the password count; cutting equals what
    // bcrypt itself does with a longer input.
    const QByteArray setting = "$2a$04$abcdefghijklmnopqrstuu";
    // The setting is the 7-character prefix plus a 22-character salt, at cost 4 to keep it quick.
    // The equal results justify cutting to 72 bytes before hashing: nothing that bcrypt would have
    // used is lost.
    EXPECT_EQ(rawBcrypt(QByteArray(72, 'y'), setting), rawBcrypt(QByteArray(80, 'y'), setting));
    const QString h2 = HashUserPassword(QString(200, u'y'), QString());
    EXPECT_TRUE(VerifyUserPassword(QString(72, u'y'), QString(), h2));
    // One byte short is enough to fail, because bcrypt also takes in the terminating NUL, which
    // then stands where the 72nd y was.
    EXPECT_FALSE(VerifyUserPassword(QString(71, u'y'), QString(), h2));
}

TEST(PasswordHash, OddInputsGiveAHashOrATypedError)
{
    // Emoji, lone surrogates and all codes 1..255 hash and verify.
    QString binary;
    // Starts at 1 because a NUL is refused, as tested below.
    for (int c = 1; c < 256; ++c)
        binary += QChar(c);
    const QString inputs[] = {
        QStringLiteral("😀🎉"),
        QString(QChar(0xD800)) + QStringLiteral("a") + QChar(0xDC00),
        binary,
    };
    for (const QString &in : inputs) {
        const QString h = HashUserPassword(in, QString());
        EXPECT_TRUE(IsBcryptPasswordHash(h)) << in.size();
        EXPECT_TRUE(VerifyUserPassword(in, QString(), h)) << in.size();
    }
    // A NUL would silently cut the input: refused.
    const QString withNul = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd");
    EXPECT_THROW(HashUserPassword(withNul, kAdminKey), EInvalidArgument);
    // A NUL in the key is refused just like one in the password, since the key is part of the
    // hashed text.
    EXPECT_THROW(HashUserPassword(QStringLiteral("ab"), withNul), EInvalidArgument);
    const QString h = HashUserPassword(QStringLiteral("ab"), QString());
    // Verifying answers false where hashing throws. The hash belongs to "ab", the part before the
    // NUL, so a silent cut would have made this true.
    EXPECT_FALSE(VerifyUserPassword(withNul, QString(), h));
    try {
        HashUserPassword(withNul, kAdminKey);
    } catch (const EInvalidArgument &e) {
        // The error text must not give away any of the password. The block would also pass if
        // nothing were thrown, which the EXPECT_THROW on the same call above rules out.
        EXPECT_FALSE(e.message().contains(QStringLiteral("ab"))) << e.message().toStdString();
    }
}

TEST(PasswordHash, VerifyRefusesEverythingButBcrypt)
{
    // 31 hex digits and a "$" make the 32 characters of the legacy form.
    const QString legacy = QStringLiteral("0123456789abcdef0123456789abcde$");
    // Ensures that the refusal below concerns a recognised legacy hash and not just malformed
    // text.
    ASSERT_TRUE(IsLegacyPasswordHash(legacy));
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("x"), kAdminKey, legacy));
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("x"), kAdminKey, QString()));
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("x"), kAdminKey, QStringLiteral("x")));
    // A well-formed text that is not the hash of the password.
    const QString fake = QStringLiteral("$2a$04$") + QString(53, u'a');
    // 7 + 53 characters give the right form, so it is the comparison of the digest that has to
    // fail here.
    EXPECT_FALSE(VerifyUserPassword(QStringLiteral("x"), kAdminKey, fake));
    // Other bcrypt versions the library knows verify too.
    const QByteArray b2b = rawBcrypt("pw", "$2b$04$abcdefghijklmnopqrstuu");
    // Stops the test here if the crypt library gave no proper $2b$ hash, as the check below would
    // then say nothing about verifying.
    ASSERT_EQ(b2b.size(), 60);
    EXPECT_TRUE(VerifyUserPassword(QStringLiteral("pw"), QString(), QString::fromLatin1(b2b)));
}

TEST(PasswordHash, RecognisesBcryptAndLegacyForms)
{
    // The literal has 54 characters, 2 + 26 + 26, and the cut drops the final z. What remains is
    // the length of salt and digest together, drawn from the bcrypt alphabet.
    const QString body53 = QStringLiteral("./ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").left(53);
    // A bcrypt hash needs version 2a, 2b or 2y, a two-digit cost and exactly 53 characters of its
    // alphabet. The legacy form is exactly 32 characters, each a lower-case hex digit or "$". The
    // differing lengths keep a text from being both.
    const struct {
        QString text;
        bool bcrypt;
        bool legacy;
    } cases[] = {
        {QStringLiteral("$2y$12$") + body53, true, false},
        {QStringLiteral("$2a$10$") + body53, true, false},
        {QStringLiteral("$2b$04$") + body53, true, false},
        {QStringLiteral("$2x$12$") + body53, false, false},            // version 2x is not
        {QStringLiteral("$2A$12$") + body53, false, false},            // case-sensitive
        {QStringLiteral("$2y$1$") + body53 + u'a', false, false},     // 60 chars but one cost digit, 54 after
        {QStringLiteral("$2y$12$") + body53.left(52) + u'!', false, false},
        {QStringLiteral("$2y$12$") + body53 + u'a', false, false},     // 61 characters
        {QStringLiteral("$2y$12$") + body53.left(52), false, false},   // 59 characters
        {QStringLiteral("0123456789abcdef0123456789abcdef"), false, true},
        {QString(32, u'$'), false, true},
        {QStringLiteral("0123456789ABCDEF0123456789ABCDEF"), false, false},   // upper-case hex
        {QStringLiteral("0123456789abcdef0123456789abcde"), false, false},    // 31
        {QStringLiteral("0123456789abcdef0123456789abcdef0"), false, false},  // 33
        {QStringLiteral("0123456789abcdef0123456789abcdeg"), false, false},
        {QString(), false, false},
        {QStringLiteral("414243"), false, false},   // a scrambled password kept as hex text
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsBcryptPasswordHash(c.text), c.bcrypt) << c.text.toStdString();
        EXPECT_EQ(IsLegacyPasswordHash(c.text), c.legacy) << c.text.toStdString();
        EXPECT_EQ(IsPasswordHash(c.text), c.bcrypt || c.legacy) << c.text.toStdString();
        // KLIsPasswordHash must give the same answer as IsPasswordHash for each form.
        EXPECT_EQ(KLIsPasswordHash(c.text), c.bcrypt || c.legacy) << c.text.toStdString();
    }
}

TEST(PasswordRules, CharacterClasses)
{
    // The classes are fixed sets, not the Unicode categories: umlauts count, é and Ω belong to
    // none. One matching character is enough for a class. The pairs of special characters sit at
    // the ends of the four ASCII ranges between digits and letters, where an off-by-one would
    // show.
    const struct {
        QString text;
        bool letter, digit, lower, upper, special;
    } cases[] = {
        {QString(), false, false, false, false, false},
        {QStringLiteral(" "), true, false, false, false, false},          // the blank is a letter, not special
        {QStringLiteral("ß"), true, false, false, false, false},          // ß: letter, neither case
        {QStringLiteral("äöü"), true, false, true, false, false},
        {QStringLiteral("ÄÖÜ"), true, false, false, true, false},
        {QStringLiteral("é"), false, false, false, false, false},         // other codes up to 255 are no letter
        {QStringLiteral("Ω"), false, false, false, false, false},         // nothing above 255
        {QStringLiteral("5"), false, true, false, false, false},
        {QStringLiteral("!/"), false, false, false, false, true},         // 33, 47
        {QStringLiteral(":@"), false, false, false, false, true},         // 58, 64
        {QStringLiteral("[`"), false, false, false, false, true},         // 91, 96
        {QStringLiteral("{~"), false, false, false, false, true},         // 123, 126
        {QString(QChar(127)) + QChar(0xA7), false, false, false, false, false},   // DEL, §
        {QStringLiteral("aZ9#"), true, true, true, true, true},
    };
    for (const auto &c : cases) {
        const std::string in = c.text.toStdString();
        EXPECT_EQ(PasswordHasLetter(c.text), c.letter) << in;
        EXPECT_EQ(PasswordHasDigit(c.text), c.digit) << in;
        EXPECT_EQ(PasswordHasLowerCase(c.text), c.lower) << in;
        EXPECT_EQ(PasswordHasUpperCase(c.text), c.upper) << in;
        EXPECT_EQ(PasswordHasSpecialChar(c.text), c.special) << in;
    }
}

TEST(PasswordRules, ComplexityMessages)
{
    // Kept without the full stop, because the message either ends there or goes on with the
    // minimum length.
    const QString s1 = QStringLiteral("Das Passwort muss Buchstaben und Ziffern beinhalten");
    const QString s2 = QStringLiteral("Das Passwort muss Buchstaben, Ziffern und Sonderzeichen beinhalten");
    const QString s3 =
        QStringLiteral("Das Passwort muss Buchstaben, Ziffern, Sonderzeichen und Groß-/Klein beinhalten");
    // Rule 1 asks for letters and digits, 2 adds special characters, 3 adds both cases. A failed
    // rule is quoted whole, not just the missing part: "abc1!xyz" lacks only an upper-case letter
    // yet gets all of s3. Rule and length are judged separately and joined by "und": "abcdef" with
    // rule 1 and minimum 8 fails both, "abc123" only the length. An empty result means the
    // password is accepted.
    const struct {
        QString password;
        int complexity;
        int minimum;
        QString expected;
    } cases[] = {
        {QString(), 2, 0, s2 + u'.'},                                            // hint text for rule 2
        {QStringLiteral("   123"), 1, 0, QString()},                             // blank counts as letter
        {QStringLiteral("Abc1!xyz"), 3, 0, QString()},
        {QStringLiteral("abc1!xyz"), 3, 0, s3 + u'.'},                           // lower case only
        {QStringLiteral("ABß1!"), 3, 0, s3 + u'.'},                              // ß is no lower-case letter
        {QStringLiteral("ABä1!"), 3, 0, QString()},
        {QStringLiteral("abc123"), 1, 8, QStringLiteral("Das Passwort muss mind. 8 Zeichen lang sein.")},
        {QStringLiteral("abcdef"), 1, 8, s1 + QStringLiteral(" und mind. 8 Zeichen lang sein.")},
        {QString(), 0, 8, QStringLiteral("Das Passwort muss mind. 8 Zeichen lang sein.")},
        {QString(), 3, 6, s3 + QStringLiteral(" und mind. 6 Zeichen lang sein.")},
        {QStringLiteral("abc1"), 1, 4, QString()},                               // exactly the minimum
        {QStringLiteral("abc"), 0, 0, QString()},
        {QStringLiteral("abc"), 7, 0, QString()},                                // unknown rule: none
        {QStringLiteral("abc"), -1, 0, QString()},
        {QStringLiteral("abc"), 0, -5, QString()},                               // never shorter than negative
        {QStringLiteral("abcdef"), 2, 0, s2 + u'.'},
        {QStringLiteral("abc1"), 2, 0, s2 + u'.'},
        {QStringLiteral("abc1%"), 2, 0, QString()},
        {QStringLiteral("😀"), 0, 2, QString()},                                  // two UTF-16 code units
        {QStringLiteral("😀"), 0, 3, QStringLiteral("Das Passwort muss mind. 3 Zeichen lang sein.")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CheckPasswordComplexity(c.password, c.complexity, c.minimum), c.expected)
            << "'" << c.password.toStdString() << "' " << c.complexity << " " << c.minimum;
    }
}

TEST(PasswordRules, ComplexityOnHugeAndBinaryInput)
{
    QString binary;
    // Starts at 0, unlike the loop in the hashing test: the rules take a NUL as an ordinary
    // character, and those after it still count. The digits, letters and special characters that
    // satisfy rule 3 all come later.
    for (int c = 0; c < 256; ++c)
        binary += QChar(c);
    binary += QChar(0xD800);
    EXPECT_EQ(CheckPasswordComplexity(binary, 3, 0), QString());
    const QString huge(100000, u'a');
    // Long enough but without a digit, so only the rule is reported, closed by a full stop.
    EXPECT_EQ(CheckPasswordComplexity(huge, 1, 8),
              QStringLiteral("Das Passwort muss Buchstaben und Ziffern beinhalten."));
    // One more than the length of the text, so the comparison is tested right at its edge.
    EXPECT_EQ(CheckPasswordComplexity(huge, 0, 100001),
              QStringLiteral("Das Passwort muss mind. 100001 Zeichen lang sein."));
}

} // namespace
