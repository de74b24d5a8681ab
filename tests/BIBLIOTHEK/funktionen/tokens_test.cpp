// Tokens, fields, search and replace, wildcard matching.

#include "tokens.h"

#include "kl_sysutils.h"

#include <gtest/gtest.h>


#include <random>
#include <vector>

using namespace kl;

namespace {

// Runs the text routines of tokens.h against tables of inputs and expected results, and checks the
// wildcard matchers a second time against a slow recursive model kept in the unnamed namespace.
// The model is held to the hand-written table first and then serves as the reference for random
// texts and patterns. A shared set of extreme inputs feeds the fuzz tests, which mostly check
// limits such as sizes and counts instead of exact results. Table texts are UTF-8 literals
// converted with fromUtf8; code units which UTF-8 cannot carry, or which would end a C string, are
// built one by one.
const QChar kQuote(u'"');

// Text with a given code unit sequence (for NUL, CR, LF, surrogates).
QString units(std::initializer_list<char16_t> codes)
{
    QString s;
    // Appending unit by unit keeps a NUL in the middle of the text and leaves lone surrogates as
    // they are; a C string would end at the first NUL.
    for (char16_t c : codes)
        s += QChar(c);
    return s;
}

// The recursive definition of the matcher, on upper-cased texts.
bool refMatch(const QString &t, qsizetype i, const QString &p, qsizetype j, bool starDotStar)
{
    // At j == p.size() this is an empty view, so the comparisons below stay valid when the pattern
    // is used up.
    const QStringView rest = QStringView(p).mid(j);
    // Must come before the end-of-text check: "*" has to accept an empty rest of the text. Only a
    // rest of exactly "*" does so, which is why "a**" fails on "a" (rest "**", text used up) but
    // matches "ab", where the first star takes nothing and the second is then the whole rest.
    if (rest == u"*" || (starDotStar && rest == u"*.*"))
        return true;
    // Also guards the t.at(i) further down, which would be out of range once the text is used up.
    if (i == t.size())
        return j == p.size();
    // The star either takes nothing (j moves on) or takes one character and stays (i moves on).
    // Both branches may be tried at every step, so the cost can grow exponentially and callers
    // should keep the texts short.
    if (j < p.size() && p.at(j) == u'*')
        return refMatch(t, i, p, j + 1, starDotStar) || refMatch(t, i + 1, p, j, starDotStar);
    // '?' stands for exactly one code unit, so a character outside the BMP needs two of them.
    if (j < p.size() && (p.at(j) == u'?' || p.at(j) == t.at(i)))
        return refMatch(t, i + 1, p, j + 1, starDotStar);
    return false;
}

// With starDotStar set this models MatchWildcard, where a remaining "*.*" accepts any rest even
// without a dot; without it, MatchWildcardStr. It does not cut its arguments to 255 characters, so
// compare only shorter ones.
bool refMatchWildcard(const QString &text, const QString &pattern, bool starDotStar)
{
    // Both texts are upper-cased before any index is taken, because the length can change:
    // "straße" has 6 characters, "STRASSE" 7.
    return refMatch(AnsiUpperCase(text), 0, AnsiUpperCase(pattern), 0, starDotStar);
}

// Inputs a fuzz table feeds to every routine.
std::vector<QString> fuzzInputs()
{
    std::vector<QString> v;
    // The null string stands for empty input; several checks branch on isEmpty() for it.
    v.push_back(QString());
    v.push_back(QString(100000, u'a'));
    v.push_back(QString(100000, u';'));
    v.push_back(QString(100000, u'"'));
    QString mixed;
    // Cycles through ten characters, so separators, quotes, wildcards and line breaks keep meeting
    // in the same order for 100000 characters.
    for (int i = 0; i < 100000; ++i)
        mixed += QChar(char16_t(u"a;\"|*?.\r\nB"[i % 10]));
    v.push_back(mixed);
    // Each code unit from 0 to 255 once, which brings in NUL, CR, LF, blank and every ASCII
    // separator and quote.
    QString binary;
    for (int c = 0; c < 256; ++c)
        binary += QChar(char16_t(c));
    v.push_back(binary);
    v.push_back(units({0xD800, u'a', 0xDC00, u';', 0xDBFF}));   // lone surrogates
    v.push_back(QString::fromUtf8("😀;ß;\"😀;x\";Ω*"));        // non-BMP and case changes
    // A single NUL has size 1 and is therefore not empty, although NUL ends a token.
    v.push_back(units({0}));
    return v;
}

} // namespace

// --- tokens and fields

TEST(TokensTest, GetTokenExWithQuoteCharacter)
{
    struct Case { int n; const char *text; const char *expected; };
    // In "a;|b;c|;d" the quote opens token 2, so the separator inside it does not split and the
    // quote pair is dropped: a, b;c, d. Asking for token 4 gives an empty text, not an error.
    const Case cases[] = {
        {2, "a;|b;c|;d", "b;c"},
        {3, "a;|b;c|;d", "d"},
        {4, "a;|b;c|;d", ""},
        {1, "a;|b;c|;d", "a"},
        {0, "a;|b;c|;d", "a"},      // below 1 counts as 1
        {-7, "a;|b;c|;d", "a"},
        {2, "a;", ""},               // separator at the very end: an empty token follows
        {1, "x|y;z", "x|y"},         // quote inside a token has no meaning
        {2, "x|y;z", "z"},
        {1, "|", ""},                // a lone quote becomes empty
        {1, "||", ""},
        {1, "|ab|cd;e", "|ab|cd"},   // begins but does not end with the quote
        {2, "|ab|cd;e", "e"},
        {1, "|a;b", "|a;b"},         // unclosed quote runs to the end
        {2, "|a;b", ""},
        {1, "", ""},
        {5, "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetTokenEx(c.n, QString::fromUtf8(c.text), u';', u'|'), QString::fromUtf8(c.expected))
            << c.n << " of '" << c.text << "'";
}

TEST(TokensTest, EmptyMiddleTokenAndCount)
{
    // Token 3 is empty because two separators meet, token 5 because the text has ended. The
    // results look the same; only CountTokens tells them apart.
    const QString s = QStringLiteral("a;b;;c");
    EXPECT_EQ(GetToken(s, 3, QStringLiteral(";")), QString());
    EXPECT_EQ(GetToken(s, 4, QStringLiteral(";")), QStringLiteral("c"));
    EXPECT_EQ(GetToken(s, 5, QStringLiteral(";")), QString());
    EXPECT_EQ(CountTokens(s, u';'), 4);
    // An empty text has no tokens at all, while any other text has one more than it has token
    // ends: "a;b;;c" has three separators and four tokens.
    EXPECT_EQ(CountTokens(QString(), u';'), 0);
    EXPECT_EQ(CountTokens(QStringLiteral("x"), u';'), 1);
    EXPECT_EQ(CountCsvFields(s, u';'), 4);
}

TEST(TokensTest, LineBreaksAndNulEndTokens)
{
    // CR and LF each end a token on their own, so a CR LF pair leaves an empty token between them
    // and y becomes token 3, not 2.
    const QString s = units({u'x', 13, 10, u'y'});
    EXPECT_EQ(GetToken(s, 1, QStringLiteral(";")), QStringLiteral("x"));
    EXPECT_EQ(GetToken(s, 2, QStringLiteral(";")), QString());
    EXPECT_EQ(GetToken(s, 3, QStringLiteral(";")), QStringLiteral("y"));
    EXPECT_EQ(CountTokens(s, u';'), 3);
    const QString withNul = units({u'a', 0, u'b'});
    EXPECT_EQ(GetTokenEx(2, withNul, u';', kQuote), QStringLiteral("b"));
    EXPECT_EQ(ExtractCsvField(2, withNul, u';'), QStringLiteral("b"));
    EXPECT_EQ(CountTokens(withNul, u';'), 2);
}

TEST(TokensTest, SeparatorIsTakenByItsLowEightBits)
{
    // U+013B has the low byte of ';'; characters above 255 never end a token.
    EXPECT_EQ(GetTokenEx(2, QStringLiteral("a;b"), QChar(0x013B), kQuote), QStringLiteral("b"));
    // Only the separator is reduced to its low byte, 0x3B. The character in the text keeps its
    // full value 0x013B, so the two differ and the text stays one token.
    const QString text = QString::fromUtf8("aĻb");   // U+013B inside the text
    EXPECT_EQ(GetTokenEx(1, text, QChar(0x013B), kQuote), text);
    EXPECT_EQ(CountTokens(text, QChar(0x013B)), 1);
}

TEST(TokensTest, GetTokenKeepsQuotedSeparatorsButCsvDoesNot)
{
    // The same text has different numbering in the two families: c is token 2 for GetToken, which
    // respects the quotes, but field 3 for the CSV routines, which split inside them. Do not mix a
    // number from one with a call to the other.
    const QString s = QStringLiteral("\"a;b\";c");
    EXPECT_EQ(GetToken(s, 1, QStringLiteral(";")), QStringLiteral("a;b"));
    EXPECT_EQ(GetToken(s, 2, QStringLiteral(";")), QStringLiteral("c"));
    EXPECT_EQ(ExtractCsvField(1, s, u';'), QStringLiteral("\"a"));
    EXPECT_EQ(ExtractCsvField(2, s, u';'), QStringLiteral("b\""));
    EXPECT_EQ(GetCsvField(s, 3, u';'), QStringLiteral("c"));
}

TEST(TokensTest, GetTokenWithEmptySeparatorTextGivesWholeText)
{
    // An empty separator text counts as NUL: the whole line is token 1.
    EXPECT_EQ(GetToken(QStringLiteral("a;b c"), 1, QString()), QStringLiteral("a;b c"));
    EXPECT_EQ(GetToken(QStringLiteral("a;b c"), 2, QString()), QString());
    EXPECT_EQ(GetTokenInt(QStringLiteral("42"), 1, QString()), 42);
    // With no separator the whole "4;2" is converted, and that is not a number.
    EXPECT_EQ(GetTokenInt(QStringLiteral("4;2"), 1, QString()), 0);
}

TEST(TokensTest, ExtractCsvFieldTrimsBlanksAndOneQuotePair)
{
    struct Case { int n; const char *text; const char *expected; };
    // Blanks go first and the quotes after them, so "  'x y'  " gives "x y". Single and double
    // quotes both count, without the caller naming one, but the two ends must be the same
    // character.
    const Case cases[] = {
        {2, "1;  'x y'  ;3", "x y"},
        {3, "1;  'x y'  ;3", "3"},
        {4, "1;  'x y'  ;3", ""},
        {1, " \"q\" ", "q"},
        {1, "'", ""},             // a lone quote
        {1, "''x''", "'x'"},      // one pair only
        {1, "'x\"", "'x\""},      // mixed quotes stay
        {1, "\t x \t", "\t x \t"}, // blanks only, not tabs
        {0, "a;b", "a"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExtractCsvField(c.n, QString::fromUtf8(c.text), u';'), QString::fromUtf8(c.expected))
            << c.n << " of '" << c.text << "'";
}

TEST(TokensTest, GetTokenIntConvertsWholeNumbersOnly)
{
    // 0 stands for a token that is no number, for a missing token and for a real zero alike; a
    // caller that must tell them apart has to look at the text itself. A trailing blank is already
    // enough to fail, as "3 " shows below.
    EXPECT_EQ(GetTokenInt(QStringLiteral("10.4.x"), 3, QStringLiteral(".")), 0);
    EXPECT_EQ(GetTokenInt(QStringLiteral("10.4.x"), 2, QStringLiteral(".")), 4);
    EXPECT_EQ(GetTokenInt(QStringLiteral("10.4.x"), 1, QStringLiteral(".")), 10);
    EXPECT_EQ(GetTokenInt(QStringLiteral("10.4.x"), 9, QStringLiteral(".")), 0);
    EXPECT_EQ(GetTokenInt(QStringLiteral("a;-3"), 2, QStringLiteral(";")), -3);
    EXPECT_EQ(GetTokenInt(QStringLiteral("a;3 "), 2, QStringLiteral(";")), 0);
}

TEST(TokensTest, CutFirstField)
{
    // The text is changed in place: the head receives the part before the separator without its
    // quotes, and the text keeps what follows.
    QString text = QStringLiteral("\"Max\";Rest");
    QString head;
    CutFirstField(text, QStringLiteral(";"), head);
    EXPECT_EQ(head, QStringLiteral("Max"));
    EXPECT_EQ(text, QStringLiteral("Rest"));

    CutFirstField(text, QStringLiteral(";"), head);   // not found: all of it
    EXPECT_EQ(head, QStringLiteral("Rest"));
    EXPECT_EQ(text, QString());

    text = QStringLiteral("'a'::b");                  // longer separator: one character skipped
    CutFirstField(text, QStringLiteral("::"), head);
    EXPECT_EQ(head, QStringLiteral("a"));
    EXPECT_EQ(text, QStringLiteral(":b"));

    text = QStringLiteral("a;b");                     // empty separator: never found
    CutFirstField(text, QString(), head);
    EXPECT_EQ(head, QStringLiteral("a;b"));
    EXPECT_EQ(text, QString());

    // An open quote does not shield the separator here. The cut falls at the ';' and the quote is
    // then stripped from the head, whereas GetTokenEx lets an unclosed quote run to the end of the
    // text.
    text = QStringLiteral("\";x");                    // a lone quote as head
    CutFirstField(text, QStringLiteral(";"), head);
    EXPECT_EQ(head, QString());
    EXPECT_EQ(text, QStringLiteral("x"));
}

TEST(TokensTest, CutBefore)
{
    // The separator is skipped at its full length, so "b::c" remains; CutFirstField would leave
    // ":b::c".
    QString text = QStringLiteral("\"a\"::b::c");
    QString head;
    CutBefore(text, QStringLiteral("::"), head);
    EXPECT_EQ(head, QStringLiteral("\"a\""));   // quotes untouched
    EXPECT_EQ(text, QStringLiteral("b::c"));
    // A separator that is not found moves the whole text into the head and empties the text, so a
    // loop that cuts until the text is empty comes to an end.
    CutBefore(text, QStringLiteral("x"), head);
    EXPECT_EQ(head, QStringLiteral("b::c"));
    EXPECT_EQ(text, QString());
    text = QStringLiteral("abc");
    CutBefore(text, QString(), head);
    EXPECT_EQ(head, QStringLiteral("abc"));
    EXPECT_EQ(text, QString());
}

// --- search and replace

TEST(TokensTest, PosFrom)
{
    // Positions count from 1 and 0 means not found. A start below 1 counts as 1, a start beyond
    // the end finds nothing. The result counts from the beginning of the text, not from the start:
    // searching b in "abcabc" from 3 skips the one at 2 and gives 5.
    struct Case { const char *search; const char *text; int start; int expected; };
    const Case cases[] = {
        {"b", "abcabc", 0, 2}, {"b", "abcabc", 1, 2}, {"b", "abcabc", 3, 5},
        {"b", "abcabc", 6, 0}, {"b", "abcabc", 99, 0}, {"", "abc", 1, 0},
        {"c", "abc", 3, 3}, {"bc", "abc", 3, 0}, {"B", "abc", 1, 0}, {"a", "abc", -5, 1},
        {"x", "", 1, 0},
    };
    for (const Case &c : cases) {
        const QString s = QString::fromUtf8(c.search), t = QString::fromUtf8(c.text);
        EXPECT_EQ(PosFrom(s, t, c.start), c.expected) << c.search << " in " << c.text << " from " << c.start;
        EXPECT_EQ(PosFromStr(s, t, c.start), c.expected) << c.search << " in " << c.text;
    }
}

TEST(TokensTest, ReplaceTextNoCaseStopsAtInsertedText)
{
    struct Case { const char *text, *search, *repl, *expected; };
    // In "a____b" the first replacement gives "a___b". The next "__" would begin at the inserted
    // '_', so the work ends there with three underscores. Code that needs every occurrence
    // replaced has to use ReplaceAllNoCase.
    const Case cases[] = {
        {"ABC abc", "b", "X", "AXC aXc"},
        {"aa", "a", "aa", "aaa"},      // the next match begins at the last inserted character
        {"abab", "b", "", "aa"},
        {"bb", "b", "", ""},
        {"bab", "b", "", "a"},
        {"a____b", "__", "_", "a___b"},
        {"Straße STRASSE", "strasse", "X", "Straße X"},   // no length-changing folds
        {"abc", "", "X", "abc"},
        {"", "a", "X", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceTextNoCase(QString::fromUtf8(c.text), QString::fromUtf8(c.search),
                                    QString::fromUtf8(c.repl)),
                  QString::fromUtf8(c.expected))
            << c.text << " / " << c.search << " -> " << c.repl;
}

TEST(TokensTest, ReplaceAllNoCaseAndReplaceAllText)
{
    struct Case { const char *text, *search, *repl, *noCase, *exact; };
    // Inserted text is not searched again, so "aa" with a -> aa gives "aaaa" and stops. Matches
    // are taken from the left without overlap: "aaa" with aa -> b gives "ba". An empty search text
    // changes nothing.
    const Case cases[] = {
        {"aa", "a", "aa", "aaaa", "aaaa"},
        {"ABC abc", "b", "X", "AXC aXc", "ABC aXc"},
        {"aaa", "aa", "b", "ba", "ba"},
        {"x", "", "y", "x", "x"},
        {"äx ÄX", "äx", "-", "- -", "- ÄX"},
        {"ßx ẞX", "ßx", "-", "- ẞX", "- ẞX"},   // ẞ has no simple case pair with ß
        {"", "a", "b", "", ""},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromUtf8(c.text), s = QString::fromUtf8(c.search), r = QString::fromUtf8(c.repl);
        EXPECT_EQ(ReplaceAllNoCase(t, s, r), QString::fromUtf8(c.noCase)) << c.text << " / " << c.search;
        EXPECT_EQ(ReplaceAllText(t, s, r), QString::fromUtf8(c.exact)) << c.text << " / " << c.search;
    }
}

TEST(TokensTest, FirstDifferencePos)
{
    EXPECT_EQ(FirstDifferencePos(QStringLiteral("abc"), QStringLiteral("abd")), 3);
    // Only the common length is compared, so -1 does not mean that the texts are equal: "ab" and
    // "abc" give it too.
    EXPECT_EQ(FirstDifferencePos(QStringLiteral("ab"), QStringLiteral("abc")), -1);
    EXPECT_EQ(FirstDifferencePos(QStringLiteral("xbc"), QStringLiteral("abc")), 1);
    EXPECT_EQ(FirstDifferencePos(QString(), QString()), -1);
    EXPECT_EQ(FirstDifferencePos(QStringLiteral("A"), QStringLiteral("a")), 1);
}

TEST(TokensTest, RemoveAndStrip)
{
    // The set of characters to remove comes first, the text second; swapping them compiles just as
    // well.
    EXPECT_EQ(RemoveChars(QStringLiteral("-/ "), QStringLiteral("01/23-45 6")), QStringLiteral("0123456"));
    EXPECT_EQ(RemoveChars(QString(), QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(RemoveBlanks(QStringLiteral(" a b\tc ")), QStringLiteral("ab\tc"));
    EXPECT_EQ(StripTags(QStringLiteral("<b>fett</b> und <i>x</i>")), QStringLiteral("fett und x"));
    // The removal runs from the first '<' to the next '>', so the second '<' goes with it.
    EXPECT_EQ(StripTags(QStringLiteral("a<<b>c")), QStringLiteral("ac"));
    // A '>' before the first '<' is kept; an unclosed '<' is kept with its rest.
    EXPECT_EQ(StripTags(QStringLiteral("a>b<c>d")), QStringLiteral("a>bd"));
    EXPECT_EQ(StripTags(QStringLiteral("x<y>z<w")), QStringLiteral("xz<w"));
    EXPECT_EQ(StripTags(QStringLiteral("1 < 2")), QStringLiteral("1 < 2"));
    EXPECT_EQ(FirstLineOf(units({u'a', u'b', 13, 10, u'c'})), QStringLiteral("ab"));
    EXPECT_EQ(FirstLineOf(units({u'a', 10, u'c'})), QStringLiteral("a"));
    EXPECT_EQ(FirstLineOf(QStringLiteral("abc")), QStringLiteral("abc"));
}

// --- wildcards

TEST(TokensTest, MatchWildcardTable)
{
    struct Case { const char *text, *pattern; bool general, str; };
    // The two result columns differ only where a "*.*" is left over and the rest of the text has
    // no dot: for "A*.*" on "abc", MatchWildcard accepts "bc" and MatchWildcardStr does not.
    const Case cases[] = {
        {"report.PDF", "*.pdf", true, true},
        {"abc", "a?", false, false},
        {"abc", "*.*", true, false},
        {"abc", "A*.*", true, false},
        {"a.c", "*.*", true, true},
        {"", "", true, true},
        {"", "*", true, true},
        {"", "*.*", true, false},
        {"", "**", false, false},    // used-up text needs a used-up pattern
        {"a", "a*", true, true},
        {"a", "a**", false, false},
        {"ab", "a**", true, true},
        {"a", "", false, false},
        {"abc", "a*c", true, true},
        {"abc", "a*b", false, false},
        {"abc", "???", true, true},
        {"abc", "????", false, false},
        {"aXbXc", "*x*x*", true, true},
        {"straße", "STRASSE", true, true},   // upper case of ß is SS
        {"Ärger", "ä*", true, true},
    };
    for (const Case &c : cases) {
        const QString t = QString::fromUtf8(c.text), p = QString::fromUtf8(c.pattern);
        EXPECT_EQ(MatchWildcard(t, p), c.general) << "'" << c.text << "' ~ '" << c.pattern << "'";
        EXPECT_EQ(MatchWildcardStr(t, p), c.str) << "'" << c.text << "' ~ '" << c.pattern << "'";
        // Holding the model to the same table shows that it is fit to judge the random cases in
        // the next test.
        EXPECT_EQ(refMatchWildcard(t, p, true), c.general) << "reference " << c.text << " ~ " << c.pattern;
        EXPECT_EQ(refMatchWildcard(t, p, false), c.str) << "reference " << c.text << " ~ " << c.pattern;
    }
}

TEST(TokensTest, MatchWildcardAgreesWithRecursiveDefinition)
{
    // The order matters: randomText draws from the first alphabetSize characters, so size 4 leaves
    // out '?' and size 5 includes it.
    const QString alphabet = QStringLiteral("ab.*?");
    // The fixed seed gives the same sequence in every run, so a failing pair can be reproduced.
    std::mt19937 rng(20240611);
    auto randomText = [&](int maxLen, int alphabetSize) {
        QString s;
        // The + 1 makes maxLen itself possible; lengths run from 0, so empty texts and patterns
        // occur too.
        const int len = int(rng() % unsigned(maxLen + 1));
        for (int i = 0; i < len; ++i)
            s += alphabet.at(int(rng() % unsigned(alphabetSize)));
        return s;
    };
    // At most 8 characters of text and 7 of pattern keep the exponential model quick over 5000
    // rounds.
    for (int k = 0; k < 5000; ++k) {
        const QString text = randomText(8, 4);      // texts of a, b, '.' and a literal '*'
        const QString pattern = randomText(7, 5);   // patterns with '*' and '?'
        ASSERT_EQ(MatchWildcard(text, pattern), refMatchWildcard(text, pattern, true))
            << "'" << text.toStdString() << "' ~ '" << pattern.toStdString() << "'";
        ASSERT_EQ(MatchWildcardStr(text, pattern), refMatchWildcard(text, pattern, false))
            << "'" << text.toStdString() << "' ~ '" << pattern.toStdString() << "'";
    }
}

TEST(TokensTest, MatchWildcardWorksOnTheFirst255Characters)
{
    // Text and pattern are cut to 255 characters, so the work stays bounded.
    const QString text = QString(255, u'a') + u'b';
    // The b is character 256 and falls away, so 255 times a matches the whole remaining text, and
    // "*b" below finds no b.
    EXPECT_TRUE(MatchWildcard(text, QString(255, u'a')));
    EXPECT_FALSE(MatchWildcard(text, QStringLiteral("*b")));
    // Here it is the pattern that is cut: its z is character 256, and the 255 question marks cover
    // the text.
    EXPECT_TRUE(MatchWildcard(QString(255, u'x'), QString(255, u'?') + u'z'));
}

// Many stars against a text that never matches: an exponential matcher would
// not finish here (the test's time-out catches it); speed is measured in bench/.
TEST(TokensTest, MatchWildcardWorstCaseFinishes)
{
    const QString text255(255, u'a');
    const QString longText(100000, u'a');
    for (int k = 0; k < 200; ++k) {
        EXPECT_FALSE(MatchWildcard(text255, QStringLiteral("*a*a*a*b")));
        EXPECT_FALSE(MatchWildcardStr(text255, QStringLiteral("*a*a*a*b")));
        EXPECT_FALSE(MatchWildcard(longText, QStringLiteral("*a*a*a*b")));
        // The pattern has 100 + 100 + 1 = 201 characters, fewer than 255, so its final b survives
        // a cut and rules out a match.
        EXPECT_FALSE(MatchWildcardStr(text255, QString(100, u'*') + QString(100, u'a') + u'b'));
    }
}

TEST(TokensTest, MatchesAnyWildcard)
{
    // Blanks around the name and around each pattern are ignored, and so is case. One matching
    // pattern in the list is enough.
    EXPECT_TRUE(MatchesAnyWildcard(QStringLiteral(" Invoice.docx "), QStringLiteral("*.xls;*.doc*")));
    EXPECT_FALSE(MatchesAnyWildcard(QStringLiteral("Invoice.pdf"), QStringLiteral("*.xls;*.doc*")));
    EXPECT_TRUE(MatchesAnyWildcard(QStringLiteral("a.txt"), QStringLiteral(" *.XLS ; *.TXT ")));
    EXPECT_FALSE(MatchesAnyWildcard(QStringLiteral("a.txt"), QString()));
    // An empty list holds no pattern, so not even an empty name matches. "x;" below is different:
    // it has a second, empty token.
    EXPECT_FALSE(MatchesAnyWildcard(QString(), QString()));
    EXPECT_TRUE(MatchesAnyWildcard(QStringLiteral("a;b"), QStringLiteral("x;\"a;b\"")));
    // An empty token matches only an empty text.
    EXPECT_TRUE(MatchesAnyWildcard(QStringLiteral("  "), QStringLiteral("x;")));
    EXPECT_FALSE(MatchesAnyWildcard(QStringLiteral("y"), QStringLiteral("x;")));
    // Tokens past the quote-aware end are empty, as with GetTokenEx.
    EXPECT_TRUE(MatchesAnyWildcard(QString(), QStringLiteral("\"x;y")));
    EXPECT_EQ(GetTokenEx(2, QStringLiteral("\"X;Y"), u';', kQuote), QString());
}

// --- fuzz tables

TEST(TokensTest, FuzzTokenizer)
{
    // By their low eight bits 0xD800 acts as NUL and 0x263A as ':'. The '"' makes separator and
    // quote the same character.
    const QChar seps[] = {u';', u'|', u'"', QChar(0), QChar(0xD800), QChar(0x263A)};
    for (const QString &in : fuzzInputs()) {
        const QString what = QStringLiteral("len %1").arg(in.size());
        for (QChar sep : seps) {
            const int count = CountTokens(in, sep);
            EXPECT_EQ(count == 0, in.isEmpty()) << what.toStdString();
            // Each character ends at most one token. 100000 separators reach the limit of 100001
            // tokens, which is why the numbers below go up to 100001.
            EXPECT_LE(count, in.size() + 1);
            // Holds for inputs with quoted separators as well, so the count can be larger than the
            // number of tokens GetTokenEx sees.
            EXPECT_EQ(CountCsvFields(in, sep), count);
            for (int n : {-1, 0, 1, 2, 3, 1000, 99999, 100001}) {
                EXPECT_LE(GetTokenEx(n, in, sep, kQuote).size(), in.size()) << what.toStdString();
                EXPECT_LE(ExtractCsvField(n, in, sep).size(), in.size()) << what.toStdString();
            }
            EXPECT_LE(GetToken(in, 2, QString(sep)).size(), in.size());
            (void)GetTokenInt(in, 1, QString(sep));
            QString text = in, head;
            CutFirstField(text, QString(sep), head);
            // Separator and quotes may disappear, but nothing may be added or doubled.
            EXPECT_LE(head.size() + text.size(), in.size());
        }
        QString text = in, head;
        // The input is its own separator, the longest one that can still be found.
        CutBefore(text, in, head);
        EXPECT_LE(head.size() + text.size(), in.size());
        EXPECT_EQ(ReplaceAllText(in, QStringLiteral(";"), QStringLiteral(";")), in);
        // Only the size is compared, because a 'Q' in the input comes back as 'q'.
        EXPECT_EQ(ReplaceAllNoCase(in, QStringLiteral("q"), QStringLiteral("q")).size(), in.size());
        // The inserted a matches the search text again, so this also checks that the routine ends
        // on 100000 of them.
        EXPECT_EQ(ReplaceTextNoCase(in, QStringLiteral("A"), QStringLiteral("a")).size(), in.size());
        EXPECT_LE(StripTags(in).size(), in.size());
        EXPECT_LE(FirstLineOf(in).size(), in.size());
        EXPECT_LE(RemoveChars(in, in).size(), 0);
        EXPECT_GE(PosFrom(QStringLiteral("a"), in, 1), 0);
    }
}

TEST(TokensTest, FuzzWildcards)
{
    const std::vector<QString> inputs = fuzzInputs();
    const QString patterns[] = {QString(), QStringLiteral("*"), QStringLiteral("*.*"),
                                QStringLiteral("*a*a*a*b"), QStringLiteral("?*?"),
                                QString::fromUtf8("*😀*"), units({u'*', 0xDC00, u'*'})};
    for (const QString &in : inputs) {
        for (const QString &p : patterns) {
            // "*" matches everything, the empty pattern only the empty text.
            const bool general = MatchWildcard(in, p);
            const bool str = MatchWildcardStr(in, p);
            if (p == u"*") {
                EXPECT_TRUE(general);
                EXPECT_TRUE(str);
            }
            if (p.isEmpty()) {
                EXPECT_EQ(general, in.isEmpty());
            }
            // "*.*" is the only point of difference and is the wider one in MatchWildcard, so a
            // match by the string version implies one by the general version.
            EXPECT_TRUE(general || !str) << "the string unit never matches more";
            (void)MatchesAnyWildcard(in, p);
        }
        // Every input also serves as a pattern, 9 x 9 pairs. The results are dropped; the calls
        // only have to return.
        for (const QString &other : inputs) {
            (void)MatchWildcard(in, other);
            (void)MatchWildcardStr(in, other);
            (void)MatchesAnyWildcard(in, other);
        }
    }
    EXPECT_TRUE(MatchWildcard(QString::fromUtf8("x😀y"), QString::fromUtf8("*😀*")));
    // Matching goes by code units, so a lone low surrogate in the pattern finds the same unit in
    // the text.
    EXPECT_TRUE(MatchWildcard(units({u'a', 0xDC00, u'b'}), units({u'*', 0xDC00, u'*'})));
}

TEST(TokensTest, SplitNameValueCutsAtTheFirstEqualsSign)
{
    struct Case { const char *line; const char *name; const char *value; };
    // Everything after the first '=' belongs to the value, further '=' included. Name and value
    // each lose outer blanks and then one quote pair, while line breaks inside the value stay.
    // Without a '=' the whole line is the name.
    const Case cases[] = {
        {"subject=a=b", "subject", "a=b"},
        {"text=Grüße & mehr", "text", "Grüße & mehr"},
        {"  name = 'quoted = value'  ", "name", "quoted = value"},
        {"\"n\"=\"v\"", "n", "v"},
        {"empty=", "empty", ""},
        {"no separator", "no separator", ""},
        {"=only value", "", "only value"},
        {"multi=line\r\nvalue", "multi", "line\r\nvalue"},
    };
    for (const Case &c : cases) {
        QString name, value;
        SplitNameValue(QString::fromUtf8(c.line), name, value);
        EXPECT_EQ(name, QString::fromUtf8(c.name)) << c.line;
        EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.line;
    }
}
