// GUID key texts, the nesting wait cursor and the small text helpers.
#include "guidtext.h"
#include "funktionen_testtext.h"

#include "kl_cursor.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>

using namespace kl;
using kl::test::show;

namespace {

// ---------------------------------------------------------------- GUID texts

TEST(GuidText, IdToGuidStringReplacesTheZeros)
{
    // The single digit takes the place of all 32 zeros in the zero GUID, so id 1 gives the text
    // that kNoneGuid also holds.
    EXPECT_EQ(IdToGuidString(1), QStringLiteral("{11111111-1111-1111-1111-111111111111}"));
    EXPECT_EQ(IdToGuidString(1), kNoneGuid);
    EXPECT_EQ(IdToGuidString(0), QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    // A negative id is treated like 0, so no minus sign ever reaches the text.
    EXPECT_EQ(IdToGuidString(-5), kZeroGuid);
    EXPECT_EQ(IdToGuidString(7), QStringLiteral("{77777777-7777-7777-7777-777777777777}"));
    // Ten and more: every zero becomes two digits, longer than a GUID.
    const QString ten = IdToGuidString(10);
    // A normal GUID text has 38 characters: 32 digits, 4 dashes and 2 braces. With id 10 each of
    // the 32 zeros grows by one character, giving 70, and the first group of 8 zeros becomes the
    // 16 characters checked next.
    EXPECT_EQ(ten.size(), 38 + 32);
    EXPECT_TRUE(ten.startsWith(QStringLiteral("{1010101010101010-")));
}

TEST(GuidText, NewGuidStringIsUpperCaseWithBracesAndUnique)
{
    const QString a = NewGuidString();
    const QString b = NewGuidString();
    EXPECT_EQ(a.size(), 38);
    // With false as the second argument the check wants braces and dashes in place, so this also
    // pins the layout of the generated text.
    EXPECT_TRUE(IsValidGUID(a, false)) << show(a);
    EXPECT_EQ(a, a.toUpper());
    EXPECT_TRUE(a.startsWith(u'{') && a.endsWith(u'}'));
    EXPECT_NE(a, b);
}

TEST(GuidText, IsValidGUID)
{
    const QString g = QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}");
    const QString digits = QStringLiteral("A689D2EC0CAE4FA98975FF5AE16184F3");
    const QString dashed = QStringLiteral("A689D2EC-0CAE-4FA9-8975-FF5AE16184F3");
    // With complete set, bare digits and a dashed text without braces pass as well; without it
    // both fail. The GUID must start at the first character, so a leading blank or semicolon
    // fails, while text after the closing brace is ignored. Lower case digits count as valid. An
    // empty text fails in both modes.
    const struct {
        QString text;
        bool complete;
        bool expected;
    } cases[] = {
        {QString(), false, false},
        {QString(), true, false},
        {g, false, true},
        {g.toLower(), false, true},
        {g + QStringLiteral(";{E31BD71F-E187-4C0D-8D6D-4D56C855049E};x"), false, true},
        {g + QStringLiteral(";"), true, true},
        {digits, false, false},
        {digits, true, true},
        {dashed, false, false},
        {dashed, true, true},
        {QString(kNoneGuid.toString()), false, true},
        {QString(kZeroGuid.toString()), false, true},
        {QStringLiteral("{G689D2EC-0CAE-4FA9-8975-FF5AE16184F3}"), false, false},
        {QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F}"), false, false},
        {QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3"), false, false},
        {QStringLiteral("{A689D2EC+0CAE-4FA9-8975-FF5AE16184F3}"), false, false},
        {QStringLiteral(" ") + g, false, false},
        {QStringLiteral("abc"), true, false},
        {QStringLiteral(";") + g, false, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidGUID(c.text, c.complete), c.expected) << show(c.text) << " complete " << c.complete;
}

TEST(GuidText, StripAndCompleteAreInverse)
{
    const QString g = QStringLiteral("{A689D2EC-0CAE-4FA9-8975-FF5AE16184F3}");
    const QString stripped = StripGUIDText(g);
    EXPECT_EQ(stripped, QStringLiteral("A689D2EC0CAE4FA98975FF5AE16184F3"));
    EXPECT_EQ(stripped.size(), 32);
    // Stripping only drops dashes and braces wherever they stand; it does not ask whether the text
    // is a GUID at all.
    EXPECT_EQ(StripGUIDText(QStringLiteral("a-b{c}")), QStringLiteral("abc"));
    // Completing accepts three forms and gives the same result for each: bare digits, dashed
    // without braces, and a text that is already complete, which stays unchanged.
    EXPECT_EQ(CompleteGUIDText(stripped), g);
    EXPECT_EQ(CompleteGUIDText(QStringLiteral("A689D2EC-0CAE-4FA9-8975-FF5AE16184F3")), g);
    EXPECT_EQ(CompleteGUIDText(g), g);
}

// ---------------------------------------------------------------- wait cursor

// Remembers the shape and counts the pointer nudges.
class RecordingCursorHost : public CursorHost {
public:
    TCursor screenCursor() const override { return cursor; }
    // Counting the calls as well as keeping the shape lets a test tell "set again to the same
    // cursor" from "not touched".
    void setScreenCursor(TCursor c) override
    {
        cursor = c;
        ++sets;
    }
    void nudgePointer() override { ++nudges; }
    TCursor cursor = TCursor::crDefault;
    int sets = 0;
    int nudges = 0;
};

class WaitCursor : public ::testing::Test {
protected:
    // The wait cursor level lives outside the fixture, in state shared by all tests. The host goes
    // in before the reset, because a reset with a level left over sets a cursor. The start shape
    // and the zeroed counters come last, so that nothing the reset did shows up in a test's
    // numbers.
    void SetUp() override
    {
        host = std::make_shared<RecordingCursorHost>();
        SetCursorHost(host);
        ResetWaitCursor();
        host->cursor = TCursor::crHandPoint;   // what the screen shows before the first push
        host->sets = host->nudges = 0;
    }
    // The level is cleared while this host is still installed, and only then is the host taken
    // away. The next test therefore starts at level 0.
    void TearDown() override
    {
        ResetWaitCursor();
        SetCursorHost(nullptr);
    }
    std::shared_ptr<RecordingCursorHost> host;
};

TEST_F(WaitCursor, NestedPushesRestoreTheCursorShownBeforeTheFirst)
{
    // The first push saves crHandPoint, which SetUp put on the screen, then shows the hourglass
    // and nudges the pointer once.
    PushWaitCursor();
    EXPECT_EQ(host->cursor, TCursor::crHourGlass);
    EXPECT_EQ(host->nudges, 1);
    PushWaitCursor();
    EXPECT_EQ(WaitCursorLevel(), 2);
    EXPECT_EQ(host->sets, 1);   // the inner push only counts
    // Leaving the inner level must not bring the old cursor back while the outer wait is still
    // running.
    PopWaitCursor();
    EXPECT_EQ(host->cursor, TCursor::crHourGlass);
    EXPECT_EQ(WaitCursorLevel(), 1);
    PopWaitCursor();
    EXPECT_EQ(host->cursor, TCursor::crHandPoint);
    EXPECT_EQ(WaitCursorLevel(), 0);
    // One nudge was already counted after the first push, so the three later calls added just one
    // between them: changes of the inner level do not nudge.
    EXPECT_EQ(host->nudges, 2);
}

TEST_F(WaitCursor, PopWithoutPushDoesNothing)
{
    // An unbalanced pop must not drive the level below 0, or the next push would no longer count
    // as the first one.
    PopWaitCursor();
    EXPECT_EQ(WaitCursorLevel(), 0);
    EXPECT_EQ(host->cursor, TCursor::crHandPoint);
    EXPECT_EQ(host->sets, 0);
    EXPECT_EQ(host->nudges, 0);
    // Nor does a reset without a push.
    ResetWaitCursor();
    EXPECT_EQ(host->sets, 0);
}

TEST_F(WaitCursor, PushAfterSomebodyChangedTheCursorTakesThatOneOver)
{
    PushWaitCursor();
    // Assigning the field directly acts like foreign code that changes the cursor during a wait.
    // The second push finds crArrow instead of the hourglass, so it saves crArrow in place of
    // crHandPoint and sets the hourglass again. The two pops then end at crArrow.
    host->cursor = TCursor::crArrow;
    PushWaitCursor();
    EXPECT_EQ(host->cursor, TCursor::crHourGlass);
    EXPECT_EQ(WaitCursorLevel(), 2);
    PopWaitCursor();
    PopWaitCursor();
    EXPECT_EQ(host->cursor, TCursor::crArrow);
}

TEST_F(WaitCursor, ResetShowsTheDefaultCursorNotTheSavedOne)
{
    PushWaitCursor();
    PushWaitCursor();
    // A single reset drops both levels at once. It shows crDefault although crHandPoint was saved
    // by the first push, and it nudges once, which together with the push makes the 2 below.
    ResetWaitCursor();
    EXPECT_EQ(WaitCursorLevel(), 0);
    EXPECT_EQ(host->cursor, TCursor::crDefault);
    EXPECT_EQ(host->nudges, 2);
    PopWaitCursor();   // no level left: nothing happens
    EXPECT_EQ(host->cursor, TCursor::crDefault);
}

// ---------------------------------------------------------------- text tests

TEST(TextHelpers, IsNumericText)
{
    // The decimal sign is the comma, so "1,5" passes while "1.5" and "1.000" fail. A leading
    // blank, a sign, an exponent and the $ prefix for hexadecimal are accepted. The last entry
    // does not fit into 32 bits and still counts as numeric.
    const struct {
        const char16_t *text;
        bool expected;
    } cases[] = {{u"12", true},   {u"-3", true},  {u" 42", true},   {u"$1F", true}, {u"1,5", true},
                 {u"-0,25", true}, {u"1E3", true}, {u"", false},     {u"abc", false}, {u"1.5", false},
                 {u"1.000", false}, {u"12a", false}, {u"99999999999", true}};
    for (const auto &c : cases)
        EXPECT_EQ(IsNumericText(QString::fromUtf16(c.text)), c.expected) << show(QString::fromUtf16(c.text));
}

TEST(TextHelpers, IsDateTimeTextAndIsTimeTextAgree)
{
    // Both functions get the same table: IsTimeText also accepts a plain date, and IsDateTimeText
    // a plain time. The parts are checked against the calendar and the clock, so 31 February and
    // 25:99 fail although their form is right.
    const struct {
        const char16_t *text;
        bool expected;
    } cases[] = {{u"24.12.2023", true}, {u"24.12.2023 13:45", true}, {u"13:45", true}, {u"31.02.2023", false},
                 {u"abc", false},       {u"", false},                {u"25:99", false}};
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(IsDateTimeText(text), c.expected) << show(text);
        EXPECT_EQ(IsTimeText(text), c.expected) << show(text);
    }
}

TEST(TextHelpers, ContainsAtSign)
{
    EXPECT_TRUE(ContainsAtSign(QStringLiteral("info@example.de")));
    EXPECT_TRUE(ContainsAtSign(QStringLiteral("@")));
    EXPECT_FALSE(ContainsAtSign(QStringLiteral("info(at)example.de")));
    EXPECT_FALSE(ContainsAtSign(QString()));
}

TEST(TextHelpers, RandomDigitStringUsesOneToNine)
{
    // A count of zero or less gives an empty text instead of an error.
    EXPECT_EQ(RandomDigitString(0), QString());
    EXPECT_EQ(RandomDigitString(-3), QString());
    EXPECT_EQ(RandomDigitString(6).size(), 6);
    const QString many = RandomDigitString(9000);
    ASSERT_EQ(many.size(), 9000);
    int counts[10] = {};
    for (QChar c : many) {
        // This has to be an ASSERT: the digit is used as an index into counts on the next line,
        // and a character outside the range could point past its ten slots.
        ASSERT_TRUE(c >= u'1' && c <= u'9') << char(c.unicode());
        ++counts[c.unicode() - u'0'];
    }
    // With even odds about 1000 hits per digit are expected, so a missing digit by pure chance is
    // practically impossible.
    for (int d = 1; d <= 9; ++d)
        EXPECT_GT(counts[d], 0) << d;   // uniform: every digit shows up in 9000 draws
}

TEST(TextHelpers, EscapeAmpersands)
{
    EXPECT_EQ(EscapeAmpersands(QStringLiteral("A & B | C")), QStringLiteral("A && B | C"));
    // Ampersands are doubled one by one, without regard to pairs already there: two become four.
    // Escaping a text twice therefore doubles it twice.
    EXPECT_EQ(EscapeAmpersands(QStringLiteral("&&x&")), QStringLiteral("&&&&x&&"));
    EXPECT_EQ(EscapeAmpersands(QString()), QString());
}

TEST(TextHelpers, CountLinesByChar)
{
    // The result is the number of separators plus one, so a separator at the end opens one more,
    // empty line: two line feeds give 3. An empty text is the exception and gives 0, not 1.
    EXPECT_EQ(CountLinesByChar(QStringLiteral("a\nb\n"), u'\n'), 3);
    EXPECT_EQ(CountLinesByChar(QString(), u'\n'), 0);
    EXPECT_EQ(CountLinesByChar(QStringLiteral("abc"), u'\n'), 1);
    EXPECT_EQ(CountLinesByChar(QStringLiteral("a;b;c"), u';'), 3);
}

TEST(TextHelpers, AppendToStringArray)
{
    QStringList list{QStringLiteral("a")};
    AppendToStringArray(list, QStringLiteral("b"));
    // An empty text is kept as an entry of its own and not skipped.
    AppendToStringArray(list, QString());
    EXPECT_EQ(list, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()}));
}

// ---------------------------------------------------------------- word wrap

QString wrap(const QString &text, int width, int indent = 0, bool indentFirst = false,
             const QString &prefix = QString())
{
    // The old content shows that WrapText replaces the result instead of appending to it, even
    // when the input is empty.
    QString result = QStringLiteral("left over");
    WrapText(text, width, indent, indentFirst, prefix, result);
    return result;
}

TEST(WrapText, Cases)
{
    // A forced break leaves width minus one characters on a line: width 5 gives " abc". The indent
    // uses up width, but the prefix does not: "> aaaa bbbb" has 11 characters at width 10. A lone
    // carriage return in the input comes out as a full line end.
    const struct {
        QString text;
        int width;
        int indent;
        bool indentFirst;
        QString prefix;
        QString expected;
    } cases[] = {
        {QStringLiteral("aaaa bbbb cccc"), 10, 0, false, {}, QStringLiteral("aaaa bbbb\r\ncccc")},
        {QStringLiteral("ab\r\ncd"), 35, 0, false, {}, QStringLiteral("ab\r\ncd")},
        {QStringLiteral("ab\rcd"), 35, 0, false, {}, QStringLiteral("ab\r\ncd")},
        {QStringLiteral("short"), 10, 0, false, {}, QStringLiteral("short")},
        {QString(), 10, 0, false, {}, QString()},
        {QStringLiteral("aaaa bbbb cccc"), 10, 0, false, QStringLiteral("> "), QStringLiteral("> aaaa bbbb\r\n> cccc")},
        {QStringLiteral("aaaa bbbb cccc dd"), 12, 2, true, {}, QStringLiteral("  aaaa bbbb\r\n  cccc dd")},
        {QStringLiteral("aaaa bbbb cccc dd"), 12, 2, false, {}, QStringLiteral("aaaa bbbb\r\n  cccc dd")},
        // A blank at position 1 does not count: the line is forced instead.
        {QStringLiteral(" abcdefghij"), 5, 0, false, {}, QStringLiteral(" abc\r\ndefg\r\nhij")},
        // Widths that leave no room still move on one character per line.
        {QStringLiteral("abc"), 0, 0, false, {}, QStringLiteral("a\r\nb\r\nc")},
        {QStringLiteral("abc"), -4, 0, false, {}, QStringLiteral("a\r\nb\r\nc")},
        {QStringLiteral("ab"), 1, 0, false, {}, QStringLiteral("a\r\nb")},
        {QStringLiteral("abcdef"), 4, 6, true, {}, QStringLiteral("      a\r\n      b\r\n      c\r\n      d\r\n      e\r\n      f")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(wrap(c.text, c.width, c.indent, c.indentFirst, c.prefix), c.expected)
            << show(c.text) << " width " << c.width << " indent " << c.indent << " first " << c.indentFirst;
}

TEST(WrapText, LongWordIsForcedWithoutLosingCharacters)
{
    const QString word = QStringLiteral("abcdefghijklmnopqrstuvwxy");
    ASSERT_EQ(word.size(), 25);
    const QStringList lines = wrap(word, 10).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    // The word has no blank to break at, so width 10 yields forced pieces of 9 characters: 9 + 9 +
    // 7 = 25.
    EXPECT_EQ(lines.at(0).size(), 9);
    EXPECT_EQ(lines.at(1).size(), 9);
    EXPECT_EQ(lines.at(2).size(), 7);
    EXPECT_EQ(lines.join(QString()), word);
}

TEST(WrapText, HangingIndent)
{
    const QString text = QStringLiteral(
        "Die Arbeitszeit wird pro Mitarbeiter und Tag erfasst und monatlich abgerechnet, sobald alle Daten vorliegen.");
    const QStringList lines = wrap(text, 20, 5, false).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    EXPECT_LE(lines.at(0).size(), 20);
    EXPECT_FALSE(lines.at(0).startsWith(u' '));
    // The loop starts at the second line because indentFirst is false and the first line stands at
    // the left edge. Later lines spend 5 of the 20 columns on the indent, which leaves 15 for
    // text.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        EXPECT_TRUE(lines.at(i).startsWith(QStringLiteral("     "))) << show(lines.at(i));
        EXPECT_LE(lines.at(i).size() - 5, 15) << show(lines.at(i));
        EXPECT_NE(lines.at(i).at(5), u' ') << show(lines.at(i));
    }
    // Only the consumed blanks are gone.
    QStringList words;
    for (const QString &line : lines)
        words << line.trimmed();
    // This works because the text has single blanks and no word long enough to be forced apart; a
    // forced break would put a blank inside a word here.
    EXPECT_EQ(words.join(u' '), text);
}

TEST(WrapText, LongTextIsFast)
{
    QString text;
    // The words make 100,000 characters that break at blanks, and the second paragraph is one run
    // of 100,000 without a blank, so both ways of breaking are run on a large input.
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("wort ");
    text += QStringLiteral("\r\n") + QString(100000, u'x');
    QString result;
    WrapText(text, 80, 0, false, QString(), result);
    const QStringList lines = result.split(QStringLiteral("\r\n"));
    for (const QString &line : lines)
        ASSERT_LE(line.size(), 80);
    // remove() changes the string in place, hence the copy. "wort" has no x, so the count covers
    // just the long run.
    EXPECT_EQ(QString(result).remove(QStringLiteral("\r\n")).count(u'x'), 100000);
}

} // namespace
