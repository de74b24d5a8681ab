// Text formatting and conversion routines.

#include "textformat.h"

#include "kl_formatsettings.h"

#include <gtest/gtest.h>


#include <cmath>
#include <limits>
#include <vector>

using namespace kl;

namespace {

// Makes the literals below QString values by reading them as UTF-8, which the umlauts, the euro
// sign and the emoji need. With the parentheses it is a function call and not the u8 prefix of a
// literal.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

struct TextCase {
    const char *in;
    const char *expected;
};

// F is deduced from the bare function name, so a function passed here must not be overloaded and
// has to accept a single QString. Default arguments are not filled in when it is called through f.
template <typename F>
void checkTable(const char *name, F f, std::initializer_list<TextCase> cases)
{
    for (const TextCase &c : cases)
        EXPECT_EQ(f(u8(c.in)), u8(c.expected)) << name << "('" << c.in << "')";
}

} // namespace

// --- padding and numbers

TEST(TextFormatTest, PadText)
{
    // The width is an upper limit too, so a longer text is cut at the end in either mode. The last
    // argument chooses the side of the fill: false puts it in front, true behind.
    EXPECT_EQ(PadText(u8("abcdef"), 4, u8("0"), false), u8("abcd"));
    EXPECT_EQ(PadText(u8("abcdef"), 4, u8("0"), true), u8("abcd"));
    EXPECT_EQ(PadText(u8("ab"), 4, u8("0"), false), u8("00ab"));
    EXPECT_EQ(PadText(u8("ab"), 4, u8(" "), true), u8("ab  "));
    // One fill is added per missing character. Two are missing here, so "xy" is added twice and
    // the result has six characters instead of four.
    EXPECT_EQ(PadText(u8("ab"), 4, u8("xy"), true), u8("abxyxy"));   // the fill is added whole
    EXPECT_EQ(PadText(u8("ab"), 4, QString(), true), u8("ab"));
    EXPECT_EQ(PadText(u8("ab"), -1, u8("0"), true), QString());
    EXPECT_EQ(PadLeftText(u8("abcdef"), 4, u8("0")), u8("abcdef"));   // not cut
    EXPECT_EQ(PadLeftText(u8("7"), 3, u8("0")), u8("007"));
}

TEST(TextFormatTest, ZeroPadNumber)
{
    // The minus sign counts towards the width, so -5 in four places has only two zeros. Numbers
    // that are too long are not cut. The smallest qint64 has no positive counterpart, so an
    // implementation that simply negates the value would fail on it.
    struct Case { qint64 value; int width; const char *expected; };
    const Case cases[] = {
        {-5, 4, "-005"}, {7, 3, "007"}, {12345, 3, "12345"}, {0, 2, "00"}, {-5, 1, "-5"},
        {-5, 0, "-5"}, {0, 0, "0"}, {-12, 3, "-12"},
        {std::numeric_limits<qint64>::min(), 0, "-9223372036854775808"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ZeroPadNumber(c.value, c.width), u8(c.expected)) << c.value << " / " << c.width;
        EXPECT_EQ(ZeroPadInt(c.value, c.width), u8(c.expected)) << c.value << " / " << c.width;
    }
}

TEST(TextFormatTest, MinutesToHoursText)
{
    EXPECT_EQ(MinutesToHoursText(605, false), u8("10:05"));
    // The sign stands once in front and the minutes are taken from the absolute value: 75 is 1
    // hour and 15 minutes, so -75 gives "-1:15".
    EXPECT_EQ(MinutesToHoursText(-75, false), u8("-1:15"));
    EXPECT_EQ(MinutesToHoursText(0, false), u8("0:00"));
    EXPECT_EQ(MinutesToHoursText(59, false), u8("0:59"));
    // The smallest int cannot be negated within int. 2147483648 minutes are 35791394 hours, or
    // 2147483640 minutes, and 8 minutes more.
    EXPECT_EQ(MinutesToHoursText(std::numeric_limits<int>::min(), false), u8("-35791394:08"));
    // With true the hours are a decimal number, and the last two arguments are the least and the
    // most decimals: 90 / 60 gives "1,5" and 20 / 60 is rounded to "0,33". The comma comes from
    // the active format settings.
    EXPECT_EQ(MinutesToHoursText(90, true, 1, 2), u8("1,5"));
    EXPECT_EQ(MinutesToHoursText(-90, true, 1, 2), u8("-1,5"));
    EXPECT_EQ(MinutesToHoursText(20, true, 1, 2), u8("0,33"));
    EXPECT_EQ(MinutesToHoursText(60, true, 2, 2), u8("1,00"));
    EXPECT_EQ(MinutesToHoursText(60, true, 1, 3), u8("1,0"));
    EXPECT_EQ(MinutesToHoursText(90, true, 0, 0), u8("2"));   // pattern "0.": no decimals, rounded
}

TEST(TextFormatTest, DecimalFormatPattern)
{
    // The first number gives the fixed places '0', the second extends them with optional places
    // '#'. A maximum below the minimum, as in (3, 1), adds nothing.
    EXPECT_EQ(DecimalFormatPattern(1, 2), u8("0.0#"));
    EXPECT_EQ(DecimalFormatPattern(2, 2), u8("0.00"));
    EXPECT_EQ(DecimalFormatPattern(3, 1), u8("0.000"));
    EXPECT_EQ(DecimalFormatPattern(0, 0), u8("0."));
    EXPECT_EQ(DecimalFormatPattern(12, 30), u8("0.000000000#########"));   // runs of at most 9
}

TEST(TextFormatTest, FloatTexts)
{
    EXPECT_EQ(FloatToDotText(1.5), u8("1.5"));
    EXPECT_EQ(FloatToDotText(-0.25), u8("-0.25"));
    EXPECT_EQ(FloatToDotText(3), u8("3"));
    EXPECT_DOUBLE_EQ(TextToFloatDef(u8(" 1.5 "), -1), 1.5);
    // Point and comma are both accepted as the decimal separator whatever the settings say, but
    // only one of them may occur. A text that cannot be read gives the default.
    EXPECT_DOUBLE_EQ(TextToFloatDef(u8("1,5"), -1), 1.5);
    EXPECT_DOUBLE_EQ(TextToFloatDef(u8("1.234,5"), -1), -1);   // two separators
    EXPECT_DOUBLE_EQ(TextToFloatDef(QString(), 7), 7);
    EXPECT_DOUBLE_EQ(TextToFloatDef(u8("abc"), 7), 7);
    TFormatSettings dot = TFormatSettings::German();
    dot.DecimalSeparator = u'.';
    ScopedFormatSettings scoped(dot);
    // With the point as the configured separator the comma is still understood, and the output
    // below keeps its point.
    EXPECT_DOUBLE_EQ(TextToFloatDef(u8("2,25"), -1), 2.25);
    EXPECT_EQ(FloatToDotText(2.25), u8("2.25"));
}

TEST(TextFormatTest, FormatByteSize)
{
    // The unit is chosen from the exact count before rounding. 1048575 is one byte short of 1 MB,
    // stays in KB and is rounded up to "1024,0 KB". GB is the largest unit, so 5 * 2^40 bytes
    // become "5120,0 GB". Negative counts are written in bytes, however large.
    struct Case { qint64 count; const char *expected; };
    const Case cases[] = {
        {0, "0 Byte"}, {1023, "1023 Byte"}, {-5, "-5 Byte"}, {1024, "1,0 KB"}, {1536, "1,5 KB"},
        {1048575, "1024,0 KB"}, {1048576, "1,0 MB"}, {qint64(1) << 30, "1,0 GB"},
        {qint64(5) << 40, "5120,0 GB"},
        {std::numeric_limits<qint64>::min(), "-9223372036854775808 Byte"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatByteSize(c.count), u8(c.expected)) << c.count;
    EXPECT_EQ(FormatByteSizeInt(2147483647), u8("2,0 GB"));
    EXPECT_EQ(FormatByteSizeInt(1023), u8("1023 Byte"));
    EXPECT_EQ(FormatByteSizeInt(2048), u8("2,0 KB"));
    TFormatSettings dot = TFormatSettings::German();
    dot.DecimalSeparator = u'.';
    ScopedFormatSettings scoped(dot);
    EXPECT_EQ(FormatByteSize(1024), u8("1.0 KB"));
}

TEST(TextFormatTest, IsDateTimeStr)
{
    EXPECT_TRUE(IsDateTimeStr(u8("24.12.2023")));
    EXPECT_TRUE(IsDateTimeStr(u8("24.12.2023 18:30")));
    // The form is right but the day does not exist, so the check must look at the calendar and not
    // only at the pattern.
    EXPECT_FALSE(IsDateTimeStr(u8("31.02.2023")));
    EXPECT_FALSE(IsDateTimeStr(u8("abc")));
    EXPECT_FALSE(IsDateTimeStr(QString()));
}

// --- trimming and stripping

TEST(TextFormatTest, Trimming)
{
    // Only the space counts as a blank here; tabs stay.
    checkTable("TrimBlanks", TrimBlanks, {{"  a b  ", "a b"}, {"\ta\t", "\ta\t"}, {"   ", ""}, {"", ""}});
    checkTable("TrimTrailingBlanks", TrimTrailingBlanks, {{"  a  ", "  a"}, {"a\t ", "a\t"}});
    // Line breaks and spaces are removed from the end in any mixture, until another character is
    // met. A tab is such a character, so "a\t\n" keeps it.
    checkTable("TrimTrailingLineBreaks", TrimTrailingLineBreaks,
               {{"a\r\n \n", "a"}, {"\r\na", "\r\na"}, {"a\t\n", "a\t"}, {"\r\n", ""}});
    checkTable("StripTrailingSlashes", StripTrailingSlashes, {{"C:\\Data/ \\", "C:\\Data"}, {"/", ""}});
    checkTable("StripTrailingSlashesStr", StripTrailingSlashesStr, {{"a/b/ ", "a/b"}, {"", ""}});
    // The whole run of separators and blanks at the end is replaced by one backslash, and even an
    // empty text gets one. AddTrailingBackslash below differs in leaving an empty text empty.
    checkTable("StripTrailingSeparators", StripTrailingSeparators,
               {{"C:\\Data/ ", "C:\\Data\\"}, {"", "\\"}, {"x", "x\\"}, {"\\\\", "\\"}});
    checkTable("AddTrailingBackslash", AddTrailingBackslash,
               {{"", ""}, {"C:\\Data/ ", "C:\\Data\\"}, {"/", "\\"}, {"x", "x\\"}});

    EXPECT_EQ(StripTrailingChar(u8("a;;"), u';'), u8("a"));
    // The blank stops the removal, so only the last ';' goes. StripTrailingChars in the next check
    // also removes blanks and gets down to "a".
    EXPECT_EQ(StripTrailingChar(u8("a; ;"), u';'), u8("a; "));
    EXPECT_EQ(StripTrailingChars(u8("a; ;  "), u';'), u8("a"));
    EXPECT_EQ(StripLeadingChar(u8("00100"), u'0'), u8("100"));
    EXPECT_EQ(StripLeadingChar(u8(" 0"), u'0'), u8(" 0"));
    EXPECT_EQ(TrimLeadingChar(u8("  00 1"), u'0'), u8(" 1"));   // blanks after the characters stay
    EXPECT_EQ(TrimLeadingChar(u8("0 0"), u'0'), u8(" 0"));
}

// --- paths and file names

TEST(TextFormatTest, Paths)
{
    EXPECT_EQ(SlashesToBackslashes(u8("a/b\\c/")), u8("a\\b\\c\\"));
    // The prefix is compared without regard to case, and the slash in the new prefix is turned
    // into a backslash.
    EXPECT_EQ(ReplacePathPrefix(u8("C:\\Old\\x.txt"), u8("c:\\old\\"), u8("D:\\New/")), u8("D:\\New\\x.txt"));
    EXPECT_EQ(ReplacePathPrefix(u8("C:\\Old\\x.txt"), u8("c:\\old\\"), QString()), u8("x.txt"));
    EXPECT_EQ(ReplacePathPrefix(u8("C:\\Other\\x.txt"), u8("C:\\Old\\"), u8("D:\\")), u8("C:\\Other\\x.txt"));
    // The prefix is replaced by nothing, which leaves 300 characters. The result is cut to 255.
    EXPECT_EQ(ReplacePathPrefix(u8("C:\\Old\\") + QString(300, u'x'), u8("C:\\Old\\"), QString()).size(), 255);

    // The limit is met exactly: 5 characters of the folder, 3 dots and 12 for the backslash and
    // file name make 20.
    EXPECT_EQ(ShortenPathText(u8("C:/Daten/Projekte/2023/bericht.pdf"), 20), u8("C:\\Da...\\bericht.pdf"));
    EXPECT_EQ(ShortenPathText(u8("C:/a/b.pdf"), 20), u8("C:\\a\\b.pdf"));
    // The file name is not shortened, so the result has 17 characters although only 5 were
    // allowed. Callers cannot rely on the limit for long names.
    EXPECT_EQ(ShortenPathText(u8("C:\\sehr\\lang\\dateiname.txt"), 5), u8("...\\dateiname.txt"));
}

TEST(TextFormatTest, SafeFileName)
{
    // The second argument keeps a folder part in front of the name, the third also replaces dots.
    EXPECT_EQ(SafeFileName(u8("a:b?c"), false, false), u8("a_b_c"));
    EXPECT_EQ(SafeFileName(u8("x.y"), false, true), u8("x_y"));
    EXPECT_EQ(SafeFileName(u8("x.y"), false, false), u8("x.y"));
    EXPECT_EQ(SafeFileName(u8("C:\\A\\b*c"), true, false), u8("C:\\A\\b_c"));
    // Without a folder part ':' and '\' are replaced like other invalid characters. They stand
    // side by side, and the two underscores are reduced to one.
    EXPECT_EQ(SafeFileName(u8("C:\\A\\b*c"), false, false), u8("C_A_b_c"));
    EXPECT_EQ(SafeFileName(u8("b*c"), true, false), u8("\\b_c"));   // empty folder part becomes '\'
    EXPECT_EQ(SafeFileName(u8("a<>b"), false, false), u8("a_b"));
    // Each round of "__" -> "_" stops at the character it has just put in,
    // so nine underscores lose only two.
    EXPECT_EQ(SafeFileName(u8("a\"*/:<>?\\|b"), false, false), u8("a_______b"));
}

TEST(TextFormatTest, InvalidFileNameChars)
{
    // Positions start at 1, so 0 is free to mean that nothing was found.
    EXPECT_EQ(InvalidFileNameCharPos(u8("a|b:c")), 4);   // ':' is looked for first
    EXPECT_EQ(InvalidFileNameCharPos(u8(".x")), 1);
    EXPECT_EQ(InvalidFileNameCharPos(u8("ok.txt")), 0);
    EXPECT_EQ(InvalidFileNameCharPos(u8("a\\b*c")), 4);  // '*' before '\' in this order
    EXPECT_EQ(InvalidFileNameCharPos(QString()), 0);
    // The text query and the position query go through the characters in different orders. For
    // "a\b*c" one names the backslash and the other gives the position of the asterisk, so the two
    // answers must not be combined.
    EXPECT_EQ(InvalidFileNameCharText(u8("a|b:c")), u8(":"));
    EXPECT_EQ(InvalidFileNameCharText(u8("a\\b*c")), u8("\\"));   // '\' before '*' in this order
    EXPECT_EQ(InvalidFileNameCharText(u8(".x")), u8("\".\" an erster Stelle"));
    EXPECT_EQ(InvalidFileNameCharText(u8("ok.txt")), QString());
}

// --- other conversions

TEST(TextFormatTest, ShortenText)
{
    EXPECT_EQ(ShortenText(u8("abcdefghij"), 8), u8("abcde..."));
    EXPECT_EQ(ShortenText(u8("abcdefghij"), 10), u8("abcdefghij"));
    EXPECT_EQ(ShortenText(u8("abcdefghij"), 3), u8("..."));
    EXPECT_EQ(ShortenText(u8("abcdefghij"), 2), u8(".."));       // never longer than allowed
    EXPECT_EQ(ShortenText(u8("abcdefghij"), -4), QString());
    // The dots count towards the limit. Of the 7 characters left, 2 come from the start and 5 from
    // the end, so the end is favoured; at a limit of 6 nothing remains of the start.
    EXPECT_EQ(ShortenTextMiddle(u8("abcdefghijkl"), 10), u8("ab...hijkl"));
    EXPECT_EQ(ShortenTextMiddle(u8("abcdefghijkl"), 12), u8("abcdefghijkl"));
    EXPECT_EQ(ShortenTextMiddle(u8("abcdefghijkl"), 6), u8("...jkl"));
    EXPECT_EQ(ShortenTextMiddle(u8("abcdefghijkl"), 5), u8("ab..."));   // below 6: cut at the end
    EXPECT_EQ(ShortenTextMiddle(u8("abcdefghijkl"), 0), QString());
}

TEST(TextFormatTest, NormalizePhoneNumber)
{
    EXPECT_EQ(NormalizePhoneNumber(u8("00 3"), false), u8("+3"));
    EXPECT_EQ(NormalizePhoneNumber(u8("+0 7"), true), u8("007"));
    // The zero in brackets is kept like any other digit, while blanks, brackets, slashes, hyphens
    // and letters are dropped. With true the plus sign becomes "00".
    EXPECT_EQ(NormalizePhoneNumber(u8("+49 (0)30 / 123-45 Büro"), false), u8("+4903012345"));
    EXPECT_EQ(NormalizePhoneNumber(u8("+49 (0)30 / 123-45"), true), u8("004903012345"));
    EXPECT_EQ(NormalizePhoneNumber(u8("0049 30"), true), u8("004930"));
    EXPECT_EQ(NormalizePhoneNumber(QString(), true), QString());
}

TEST(TextFormatTest, CharacterFilters)
{
    // Only digits and the configured date separator remain. The slash is dropped here but kept
    // further down, where it is the separator itself.
    EXPECT_EQ(FilterDateChars(u8("1a2.3/4-5")), u8("12.345"));
    // The minus sign and the decimal comma stay and the grouping point goes. With the point as
    // decimal separator the roles are reversed below.
    EXPECT_EQ(FilterNumberChars(u8("-1.234,5 €")), u8("-1234,5"));
    EXPECT_EQ(DigitsOnly(u8("a1٣b2𝟙")), u8("1٣2𝟙"));   // digits of every script
    TFormatSettings other = TFormatSettings::German();
    other.DateSeparator = u'/';
    other.DecimalSeparator = u'.';
    ScopedFormatSettings scoped(other);
    EXPECT_EQ(FilterDateChars(u8("1.2/3")), u8("12/3"));
    EXPECT_EQ(FilterNumberChars(u8("1.2,3")), u8("1.23"));
}

TEST(TextFormatTest, HexTexts)
{
    EXPECT_EQ(TextToHex(u8("AZ\n")), u8("415A0A"));
    // Such texts cannot be turned back, because HexToText reads digits in pairs and would split
    // "10020AC" at the wrong places.
    EXPECT_EQ(TextToHex(u8("ÿĀ€")), u8("FF10020AC"));   // codes above 255: three or four digits
    EXPECT_EQ(TextToHexStr(u8("az")), u8("617A"));
    EXPECT_EQ(HexToText(u8("415a0A")), u8("AZ\n"));
    EXPECT_EQ(HexToText(u8("41F")), u8("A") + QChar(0x0F));   // odd last digit alone
    EXPECT_EQ(HexToText(u8("41GG42")), u8("AB"));            // non-hex pairs give nothing
    // A pair is dropped as a whole if one of its characters is no hex digit, so the valid 4 is not
    // used on its own.
    EXPECT_EQ(HexToText(u8("4G")), QString());
    EXPECT_EQ(HexToText(u8("41X")), u8("A"));
    EXPECT_EQ(HexDecodeStr(u8("4142")), u8("AB"));
    EXPECT_EQ(HexToText(QString()), QString());
}

TEST(TextFormatTest, ReverseAndGuids)
{
    EXPECT_EQ(ReverseText(u8("abc")), u8("cba"));
    EXPECT_EQ(ReverseText(u8("a😀b")), u8("b😀a"));   // surrogate pairs stay whole
    EXPECT_EQ(ReverseText(QString()), QString());

    const QString braced = u8("{12345678-9ABC-DEF0-1234-56789ABCDEF0}");
    EXPECT_EQ(StripGuidBraces(braced, false), u8("12345678-9ABC-DEF0-1234-56789ABCDEF0"));
    EXPECT_EQ(StripGuidBraces(braced, true), u8("123456789ABCDEF0123456789ABCDEF0"));
    // Braces and hyphens are added as needed, and a complete text stays as it is. Texts that do
    // not have the length of a GUID come back unchanged.
    EXPECT_EQ(FormatGuidText(u8("12345678-9ABC-DEF0-1234-56789ABCDEF0")), braced);
    EXPECT_EQ(FormatGuidText(u8("123456789ABCDEF0123456789ABCDEF0")), braced);
    EXPECT_EQ(FormatGuidText(braced), braced);
    EXPECT_EQ(FormatGuidText(braced + u8("xyz")), braced + u8("xyz"));
    EXPECT_EQ(FormatGuidText(u8("abc")), u8("abc"));
}

TEST(TextFormatTest, FuzzNoCrashAndSaneLengths)
{
    // The inputs aim at the edges: an empty text, very long runs of separators and underscores,
    // characters outside the basic plane, and halves of surrogate pairs that stand alone.
    std::vector<QString> inputs{QString(), QString(100000, u'/'), QString(100000, u'_'),
                                QString::fromUtf8("😀/:*?ß"), QString(QChar(0xD800)) + u'x' + QChar(0xDC00)};
    QString binary;
    // Covers each code from 0 to 255, so the zero character and all control characters below 32
    // are included.
    for (int c = 0; c < 256; ++c)
        binary += QChar(char16_t(c));
    inputs.push_back(binary);
    for (const QString &in : inputs) {
        const qsizetype n = in.size();
        EXPECT_LE(TrimBlanks(in).size(), n);
        EXPECT_LE(TrimTrailingLineBreaks(in).size(), n);
        // One more than the input is allowed, for the backslash that is added even when nothing
        // was removed.
        EXPECT_LE(StripTrailingSeparators(in).size(), n + 1);
        EXPECT_LE(SafeFileName(in, true, true).size(), n + 1);
        EXPECT_LE(ShortenText(in, 10).size(), 10);
        EXPECT_LE(ShortenTextMiddle(in, 10).size(), 10);
        // A file name that does not fit is kept whole behind "...\", which adds four characters.
        // The 10 applies to inputs shorter than that.
        EXPECT_LE(ShortenPathText(in, 10).size(), qMax<qsizetype>(n + 4, 10));
        // The factor 2 is reached by a lone plus sign, which becomes "00".
        EXPECT_LE(NormalizePhoneNumber(in, true).size(), 2 * n);
        EXPECT_EQ(ReverseText(ReverseText(in)), in);
        // Only the first 1000 characters are used, since the hex text is at least twice as long.
        EXPECT_EQ(HexToText(TextToHex(in.left(1000))).size() <= 1000, true);
        EXPECT_LE(HexToText(in).size(), n / 2 + 1);
        EXPECT_LE(DigitsOnly(in).size(), n);
        EXPECT_GE(InvalidFileNameCharPos(in), 0);
        EXPECT_LE(InvalidFileNameCharPos(in), qMax<qsizetype>(n, 1));
        (void)InvalidFileNameCharText(in);
        (void)IsDateTimeStr(in);
        (void)TextToFloatDef(in, 0);
        // A complete GUID has 32 digits, 4 hyphens and 2 braces, so a shorter input may grow to 38
        // characters.
        EXPECT_LE(FormatGuidText(in).size(), qMax<qsizetype>(n, 38));
        // The prefix is taken from the input itself, so that it matches and the replacement is
        // really carried out.
        EXPECT_LE(ReplacePathPrefix(in, in.left(3), u8("x")).size(), n + 2);
    }
}
