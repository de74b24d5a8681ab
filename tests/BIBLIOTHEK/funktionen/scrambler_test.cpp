// Settings scramblers, Code64 and the reverse-table decoder.
#include "kl_testsupport.h"
#include "funktionen_testtext.h"
#include "scrambler.h"
#include "uencode64.h"

#include "kl_notifier.h"
#include "textformat.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <memory>
#include <set>

using kl::test::RecordingNotifier;

using namespace kl;
using kl::test::show;

namespace {

QString allCodesBelow256()
{
    QString s;
    for (int c = 0; c < 256; ++c)
        s += QChar(char16_t(c));
    return s;
}

QString printable8Bit()
{
    QString s;
    for (int c = 32; c < 256; ++c)
        s += QChar(char16_t(c));
    return s;
}

QByteArray randomBytes(int n, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = char(gen.bounded(256));
    return b;
}

// Maps a Base64 text (standard alphabet) character by character into another alphabet.
QString mapAlphabet(const QByteArray &base64, QStringView to)
{
    static const QByteArray standard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QString out;
    for (char c : base64)
        out += to[standard.indexOf(c)];
    return out;
}

} // namespace

// ---------------------------------------------------------------- byte scrambler

TEST(ByteScrambler, RoundTripsAndKeepsLengthForEveryKey)
{
    const QString texts[] = {QString(), QStringLiteral("a"), QStringLiteral("Geheim!"),
                             QStringLiteral("Passwort mit Leerzeichen \u00e4\u00f6\u00fc\u00df"),
                             allCodesBelow256().left(255), QString(255, u'x')};
    const quint16 keys[] = {0, 1, kScrambleKeyDefault, 0x8000, 0xFFFF};
    for (const QString &text : texts) {
        for (quint16 key : keys) {
            const QString scrambled = ScrambleBytes(text, key);
            EXPECT_EQ(scrambled.size(), text.size()) << show(text) << " key " << key;
            for (QChar c : scrambled)
                EXPECT_LE(c.unicode(), 255) << show(text) << " key " << key;
            EXPECT_EQ(UnscrambleBytes(scrambled, key), text) << show(text) << " key " << key;
            EXPECT_EQ(UnscrambleText(scrambled, key), text) << show(text) << " key " << key;
        }
    }
}

TEST(ByteScrambler, PinnedValueOfTheFixedConstants)
{
    // Stored settings depend on key, multiplier and addend: this value must never change.
    const QString scrambled = ScrambleBytes(QStringLiteral("Geheim!"), kScrambleKeyDefault);
    const QString expected = QString::fromLatin1("\x7D\x61\x03\xBB\x46\x43\x1C");
    EXPECT_EQ(scrambled, expected);
    EXPECT_NE(ScrambleBytes(QStringLiteral("Geheim!"), kScrambleKeyDefault + 1), expected);
}

TEST(ByteScrambler, StoredAsHexTextAndReadBack)
{
    // How settings passwords are written and read.
    const QString password = QStringLiteral("Kennw\u00f6rt 42!");
    const QString stored = TextToHex(ScrambleBytes(password, kScrambleKeyDefault));
    EXPECT_EQ(stored.size(), 2 * password.size());
    EXPECT_EQ(stored, stored.toUpper());
    EXPECT_EQ(TextToHex(ScrambleBytes(QStringLiteral("Geheim!"), kScrambleKeyDefault)), QStringLiteral("7D6103BB46431C"));
    EXPECT_EQ(UnscrambleBytes(HexToText(stored), kScrambleKeyDefault), password);
}

TEST(ByteScrambler, UsesTheLowEightBitsOfEachCharacter)
{
    EXPECT_EQ(ScrambleBytes(QStringLiteral("\u0141x"), 4711), ScrambleBytes(QStringLiteral("Ax"), 4711));
    EXPECT_EQ(UnscrambleBytes(QStringLiteral("\u0141x"), 4711), UnscrambleBytes(QStringLiteral("Ax"), 4711));
}

TEST(ByteScrambler, UnscrambleTextHasNoLengthLimit)
{
    QString text;
    for (int i = 0; i < 1000; ++i)
        text += QChar(char16_t(i % 256));
    EXPECT_EQ(UnscrambleText(ScrambleBytes(text, kScrambleKeyDefault), kScrambleKeyDefault), text);
    // The byte routines are not cut off at 255 characters either.
    EXPECT_EQ(UnscrambleBytes(ScrambleBytes(text, 12345), 12345), text);
}

TEST(ByteScrambler, ChangeCarriesIntoEveryLaterCharacter)
{
    const QString texts[] = {QStringLiteral("SuperGeheimesPasswort2024"), QString(40, u'a'),
                             QStringLiteral("ftp-upload:kennwort")};
    const quint16 keys[] = {kScrambleKeyDefault, 0, 0xFFFF};
    for (const QString &text : texts) {
        for (quint16 key : keys) {
            for (qsizetype at : {qsizetype(0), qsizetype(3), text.size() - 2}) {
                QString changed = text;
                changed[at] = QChar(char16_t(text.at(at).unicode() ^ 0x01));
                const QString a = ScrambleBytes(text, key);
                const QString b = ScrambleBytes(changed, key);
                EXPECT_EQ(a.left(at), b.left(at)) << show(text) << " at " << at;
                for (qsizetype i = at; i < text.size(); ++i)
                    EXPECT_NE(a.at(i), b.at(i)) << show(text) << " key " << key << " changed at " << at
                                                << ", output " << i;

                // Unscrambling: a changed stored character changes that character and the following ones.
                QString stored = a;
                stored[at] = QChar(char16_t(stored.at(at).unicode() ^ 0x01));
                const QString back = UnscrambleBytes(stored, key);
                EXPECT_EQ(back.left(at), text.left(at));
                for (qsizetype i = at; i < text.size(); ++i)
                    EXPECT_NE(back.at(i), text.at(i)) << show(text) << " key " << key << " stored changed at "
                                                      << at << ", output " << i;
            }
        }
    }
}

// ---------------------------------------------------------------- text scrambler

TEST(TextScrambler, RoundTripsPrintable8BitTexts)
{
    const QString texts[] = {QString(), QStringLiteral("Passwort"), printable8Bit(),
                             QStringLiteral("Zeile 1\r\nZeile 2\tEnde\n"), QStringLiteral("\u00ff\u00fe ~")};
    const QString keys[] = {kScrambleTextKeyDefault.toString(), QStringLiteral("9"), QStringLiteral("\u00ff\u00a0!"),
                            QStringLiteral("a much longer key than most texts")};
    for (const QString &text : texts) {
        for (const QString &key : keys) {
            for (bool encode : {false, true}) {
                const QString stored = ScrambleString(text, key, encode);
                EXPECT_EQ(UnscrambleString(stored, key, encode), text)
                    << show(text) << " key " << show(key) << " encode " << encode;
                if (!encode) {
                    EXPECT_EQ(stored.size(), text.size()) << show(text);
                }
            }
        }
    }
}

TEST(TextScrambler, PinnedValueOfTheDefaultKey)
{
    // Stored settings depend on the default key, the shift range and the Code64 alphabet.
    EXPECT_EQ(ScrambleString(QStringLiteral("Passwort"), kScrambleTextKeyDefault.toString(), true),
              QStringLiteral("K4-rjRctlhG"));
}

TEST(TextScrambler, CharactersBelow32PassThroughBothSteps)
{
    const QString text = QStringLiteral("a\r\nb\tc\x01");
    const QString key = kScrambleTextKeyDefault.toString();
    const QString shifted = ShiftWithKeyText(text, key);
    const QString scrambled = ScrambleString(text, key, false);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).unicode() < 32) {
            EXPECT_EQ(shifted.at(i), text.at(i)) << i;
            EXPECT_EQ(scrambled.at(i), text.at(i)) << i;
        } else {
            EXPECT_GE(scrambled.at(i).unicode(), 32) << i;
        }
    }
    EXPECT_EQ(UnscrambleString(scrambled, key, false), text);
}

TEST(TextScrambler, ShiftWrapsWithinThePrintable8BitRange)
{
    // '!' is one above the blank: a shift by one.
    EXPECT_EQ(ShiftWithKeyText(QStringLiteral("\u00ff"), QStringLiteral("!")), QStringLiteral(" "));
    EXPECT_EQ(UnshiftWithKeyText(QStringLiteral(" "), QStringLiteral("!")), QStringLiteral("\u00ff"));
    EXPECT_EQ(ShiftWithKeyText(QStringLiteral("A"), QStringLiteral(" ")), QStringLiteral("A"));
    // The key repeats and advances with every character, also over those below 32.
    EXPECT_EQ(ShiftWithKeyText(QStringLiteral("   "), QStringLiteral("ab")), QStringLiteral("aba"));
    EXPECT_EQ(ShiftWithKeyText(QStringLiteral("\n "), QStringLiteral("ab")), QStringLiteral("\nb"));
    const QString all = printable8Bit();
    const QString shifted = ShiftWithKeyText(all, QStringLiteral("47113"));
    for (QChar c : shifted) {
        EXPECT_GE(c.unicode(), kShiftFirst);
        EXPECT_LE(c.unicode(), kShiftLast);
    }
    EXPECT_EQ(UnshiftWithKeyText(shifted, QStringLiteral("47113")), all);
}

TEST(TextScrambler, XorIsItsOwnInverseAndKeepsResultsBelow32Out)
{
    EXPECT_EQ(XorWithKeyText(QStringLiteral("A"), QStringLiteral("1")), QStringLiteral("p"));   // 0x41 ^ 0x31
    // '0' ^ '0' would be 0: the character stays.
    EXPECT_EQ(XorWithKeyText(QStringLiteral("0"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(XorWithKeyText(QStringLiteral("\r"), QStringLiteral("x")), QStringLiteral("\r"));
    const QString texts[] = {allCodesBelow256(), QStringLiteral("Kennwort"), QString()};
    for (const QString &text : texts) {
        const QString once = XorWithKeyText(text, QStringLiteral("47113"));
        EXPECT_EQ(once.size(), text.size());
        EXPECT_EQ(XorWithKeyText(once, QStringLiteral("47113")), text) << show(text);
    }
}

TEST(TextScrambler, EmptyKeyLeavesTheTextAlone)
{
    const QString text = QStringLiteral("Kennwort");
    EXPECT_EQ(ShiftWithKeyText(text, QString()), text);
    EXPECT_EQ(XorWithKeyText(text, QString()), text);
    EXPECT_EQ(UnscrambleString(ScrambleString(text, QString(), true), QString(), true), text);
}

// ---------------------------------------------------------------- Code64

TEST(Code64, LengthIsEightBitsPerByteInSixBitCharacters)
{
    EXPECT_EQ(BytesToCode64(QByteArray()), QString());
    EXPECT_EQ(BytesToCode64(QByteArray(1, 'x')).size(), 2);
    EXPECT_EQ(BytesToCode64(QByteArray(3, 'x')).size(), 4);
    for (int n = 0; n <= 20; ++n)
        EXPECT_EQ(BytesToCode64(QByteArray(n, '\xA5')).size(), (8 * n + 5) / 6) << n;
}

TEST(Code64, KnownValues)
{
    EXPECT_EQ(BytesToCode64(QByteArray(1, '\0')), QStringLiteral("00"));
    EXPECT_EQ(BytesToCode64(QByteArray(1, '\xFF')), QStringLiteral("_m"));   // 111111, 11 + 0000
    // "Man" is TWFu in Base64: values 19, 22, 5, 46.
    EXPECT_EQ(BytesToCode64(QByteArrayLiteral("Man")), QStringLiteral("JM5k"));
    EXPECT_EQ(Encode64(QStringLiteral("Man")), QStringLiteral("JM5k"));
}

TEST(Code64, AlphabetIsSafeForXmlJsonAndIni)
{
    ASSERT_EQ(kCode64Alphabet.size(), 64);
    std::set<char16_t> distinct;
    for (QChar c : kCode64Alphabet) {
        EXPECT_GT(c.unicode(), 32);
        EXPECT_LT(c.unicode(), 127);
        EXPECT_FALSE(QStringLiteral("<>&\"'\\;= ").contains(c)) << char(c.unicode());
        distinct.insert(c.unicode());
    }
    EXPECT_EQ(distinct.size(), 64u);
}

TEST(Code64, MatchesBase64BitLayoutAndRoundTrips)
{
    for (int n = 0; n < 40; ++n) {
        const QByteArray bytes = randomBytes(n, 1000 + n);
        const QString code = BytesToCode64(bytes);
        const QByteArray base64 = bytes.toBase64(QByteArray::OmitTrailingEquals);
        EXPECT_EQ(code, mapAlphabet(base64, kCode64Alphabet)) << n;
        EXPECT_EQ(RawBytesToCode64(bytes), code) << n;
        EXPECT_EQ(Code64ToBytes(code), bytes) << n;
        EXPECT_EQ(Code64ToRawBytes(code), bytes) << n;
    }
}

TEST(Code64, CountSelectsTheFirstBytes)
{
    const QByteArray bytes = QByteArrayLiteral("abcdef");
    EXPECT_EQ(BytesToCode64(bytes, 2), BytesToCode64(bytes.left(2)));
    EXPECT_EQ(BytesToCode64(bytes, 0), BytesToCode64(bytes));
    EXPECT_EQ(BytesToCode64(bytes, 99), BytesToCode64(bytes));
    EXPECT_EQ(BytesToCode64(bytes, -1), BytesToCode64(bytes));
}

TEST(Code64, DecodingStopsAtTheFirstCharacterOutsideTheAlphabet)
{
    EXPECT_EQ(Code64ToBytes(u"JM5k JM5k"), QByteArrayLiteral("Man"));
    EXPECT_EQ(Code64ToRawBytes(u"JM5k=JM5k"), QByteArrayLiteral("Man"));
    EXPECT_EQ(Decode64(u"JM5k\u20acJM5k"), QStringLiteral("Man"));
    EXPECT_EQ(Code64ToBytes(u" JM5k"), QByteArray());
    // Leftover bits are dropped: one character is too short for a byte.
    EXPECT_EQ(Code64ToBytes(u"J"), QByteArray());
    EXPECT_EQ(Code64ToBytes(u"JM"), QByteArrayLiteral("M"));
}

TEST(Code64, Encode64RoundTripsEvery8BitCharacter)
{
    const QString text = allCodesBelow256();
    const QString code = Encode64(text);
    EXPECT_EQ(code, BytesToCode64(text.toLatin1()));
    EXPECT_EQ(Decode64(code), text);
    EXPECT_EQ(Encode64(QString()), QString());
    EXPECT_EQ(Decode64(u""), QString());
}

TEST(Code64, Encode64ReportsACharacterAbove255AndKeepsWhatWasEncoded)
{
    auto recorder = std::make_shared<RecordingNotifier>();
    ScopedNotifier scope(recorder);
    // 'A' gives index 16, 'B' index 20; the euro sign (8364) leaves the alphabet at
    // position 3 with 6 bits pending in an accumulator of 2 * 256 + 8364.
    const QString result = Encode64(QStringLiteral("AB\u20acC"));
    ASSERT_EQ(recorder->messages.size(), 1);
    EXPECT_EQ(recorder->messages.at(0).text,
              QStringLiteral("Error in qvfuncs.Encode64\r\rRange check error\r\ri = 3, a = 6, b = 8876, x = 138"));
    EXPECT_EQ(result, QStringLiteral("GK"));
    EXPECT_EQ(result, Encode64(QStringLiteral("AB")).left(2));
    // Every character above 255 is reported, also when its index would happen to fit.
    recorder->messages.clear();
    EXPECT_EQ(Encode64(QStringLiteral("\u0100")), QString());
    EXPECT_EQ(recorder->messages.size(), 1);
}

// ---------------------------------------------------------------- reverse-table decoder

TEST(UEncode64, TablesMapTheirAlphabetsAndNothingElse)
{
    const struct {
        QStringView alphabet;
        const TDecodeTable &table;
    } cases[] = {{kUEncode64StandardAlphabet, StandardDecodeTable()},
                 {kUEncode64UrlAlphabet, UrlDecodeTable()},
                 {kUEncode64CryptAlphabet, CryptDecodeTable()}};
    for (const auto &c : cases) {
        ASSERT_EQ(c.alphabet.size(), 64);
        int members = 0;
        for (int code = 0; code < 256; ++code) {
            const qsizetype pos = c.alphabet.indexOf(QChar(char16_t(code)));
            EXPECT_EQ(c.table[code], pos < 0 ? 255 : pos) << show(c.alphabet.toString()) << " code " << code;
            members += pos >= 0;
        }
        EXPECT_EQ(members, 64);
        EXPECT_EQ(c.table[0], 255);
    }
}

TEST(UEncode64, DecodesLikeBase64)
{
    for (int n : {0, 3, 6, 30, 300}) {
        const QByteArray bytes = randomBytes(n, 77 + n);
        const QByteArray standard = bytes.toBase64();
        EXPECT_EQ(Decode64WithTable(QString::fromLatin1(standard), StandardDecodeTable()), bytes) << n;
        const QByteArray url = bytes.toBase64(QByteArray::Base64UrlEncoding);
        EXPECT_EQ(Decode64WithTable(QString::fromLatin1(url), UrlDecodeTable()), bytes) << n;
        EXPECT_EQ(Decode64WithTable(mapAlphabet(standard, kUEncode64CryptAlphabet), CryptDecodeTable()), bytes) << n;
    }
    EXPECT_EQ(Decode64WithTable(u"TWFu", StandardDecodeTable()), QByteArrayLiteral("Man"));
}

TEST(UEncode64, ShortLastGroupIsFilledAndOutsideCharactersEnterAs255)
{
    // "TWE": p, q, r = 19, 22, 4 and the fill character gives s = 255.
    EXPECT_EQ(Decode64WithTable(u"TWE", StandardDecodeTable()), QByteArray("Ma\x3F", 3));
    EXPECT_EQ(Decode64WithTable(u"!!!!", StandardDecodeTable()), QByteArray(3, '\xFF'));
    EXPECT_EQ(Decode64WithTable(u"\u20ac\u20ac\u20ac\u20ac", StandardDecodeTable()), QByteArray(3, '\xFF'));
    EXPECT_EQ(Decode64WithTable(u"----", UrlDecodeTable()), QByteArray("\xFB\xEF\xBE", 3));
    EXPECT_EQ(Decode64WithTable(u"T", StandardDecodeTable()).size(), 3);
    EXPECT_EQ(Decode64WithTable(u"TWFuT", StandardDecodeTable()).size(), 6);
}

// ---------------------------------------------------------------- hostile input

TEST(ScramblerFuzz, DecodersAndUnscramblersSurviveAnyInput)
{
    auto recorder = std::make_shared<RecordingNotifier>();
    ScopedNotifier scope(recorder);

    QString longValid;
    for (int i = 0; i < 100000; ++i)
        longValid += kCode64Alphabet[i % 64];
    QString binary;
    QRandomGenerator gen(42);
    for (int i = 0; i < 100000; ++i)
        binary += QChar(char16_t(gen.bounded(65536)));
    const QString inputs[] = {QString(),
                              longValid,
                              binary,
                              allCodesBelow256(),
                              QString(QChar(char16_t(0xD800))) + u'a' + QChar(char16_t(0xDC00)),
                              QStringLiteral("\U0001F600\U0001F4A9 Passwort \U0001F600"),
                              QString(100000, u'_')};
    const TDecodeTable *tables[] = {&StandardDecodeTable(), &UrlDecodeTable(), &CryptDecodeTable()};
    for (const QString &in : inputs) {
        const qsizetype n = in.size();
        const std::string label = "input of " + std::to_string(n) + " characters";
        EXPECT_LE(Code64ToBytes(in).size(), n * 6 / 8) << label;
        EXPECT_LE(Code64ToRawBytes(in).size(), n * 6 / 8) << label;
        EXPECT_LE(Decode64(in).size(), n * 6 / 8) << label;
        for (const TDecodeTable *table : tables)
            EXPECT_EQ(Decode64WithTable(in, *table).size(), 3 * ((n + 3) / 4)) << label;
        EXPECT_EQ(UnscrambleBytes(in, kScrambleKeyDefault).size(), n) << label;
        EXPECT_EQ(UnscrambleText(in, kScrambleKeyDefault).size(), n) << label;
        EXPECT_EQ(UnscrambleString(in, kScrambleTextKeyDefault.toString(), false).size(), n) << label;
        EXPECT_LE(UnscrambleString(in, kScrambleTextKeyDefault.toString(), true).size(), n * 6 / 8) << label;
        EXPECT_EQ(UnshiftWithKeyText(in, QStringLiteral("\U0001F600")).size(), n) << label;
        EXPECT_EQ(XorWithKeyText(in, QString(QChar(char16_t(0xD800)))).size(), n) << label;
        // Encoding hostile text is allowed to report, never to crash.
        EXPECT_LE(Encode64(in).size(), (n * 8 + 5) / 6) << label;
    }
}
