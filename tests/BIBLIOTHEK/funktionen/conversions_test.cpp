/*
 * Checks conversions of durations, money amounts, colours, currency symbols, RTF and OLE error
 * codes, mostly by running tables of input and expected result through one function. The loops
 * stream the input or its size into the failure message, so a failing row can be found. Money is
 * compared as scaled integers with four decimals, built from doubles by a small helper. Decimal
 * separators depend on shared format settings, which one test replaces for its own duration. The
 * last test feeds extreme and malformed input and mostly checks limits, not exact results.
 */
#include "conversions.h"

#include "kl_exceptions.h"
#include "kl_formatsettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace kl;

namespace {

// Shortens the tables below. The result is the amount times 10,000 as an integer, so C(-2.5) is
// -25'000; a bare number in a Currency column is already in that scaled form.
Currency C(double amount) { return CurrencyFromDouble(amount); }

} // namespace

// ------------------------------------------------------------------ durations

TEST(ConversionsDuration, TextToMinutes)
{
    // The rule decides what a number without a unit means. With 0 it is hours ("8" gives 480),
    // with -1 minutes ("90" gives 90). With 10, a small number such as 8 stays minutes, while 11
    // and 12 count as hours (660 and 720). A day has 24 hours and a week 7 days, so "1d 4h" is 28
    // * 60 = 1'680. A leading minus applies to the whole text: "-8h 20m" is -(480 + 20). Minutes
    // above 59 are added on: "1:75" is 60 + 75. Unreadable text gives 0.
    const struct {
        const char *text;
        int rule;
        int minutes;
    } cases[] = {
        {"30m", 0, 30},
        {"1,5h", 0, 90},
        {"1.5h", 0, 90},
        {"8h 20m", 0, 500},
        {"2:25", 0, 145},
        {"15 Minuten vorher", 0, 15},
        {"2 Std.", 0, 120},
        {"-1:30", 0, -90},
        {"1d 4h", 0, 1'680},
        {"2w", 0, 20'160},
        {"8", 0, 480},
        {"8", -1, 8},
        {"8", 10, 8},
        {"12", 10, 720},
        {"2 d", 0, 0},             // a blank before a bare unit letter makes the number unreadable
        {"2 h", 0, 120},
        {"2 Stunden", 0, 120},
        {"3 Tage", 0, 4'320},
        {"1 Tag", 0, 1'440},
        {"2 T", 0, 2'880},
        {"1 Woche", 0, 10'080},
        {"2 Wochen", 0, 20'160},
        {"15 min.", 0, 15},
        {"15 min", 0, 0},          // without the dot the word is not folded
        {"  45M  ", 0, 45},
        {"1,5", 0, 90},
        {"36,5", 0, 2'190},
        {"-1,5h", 0, -90},
        {"-8", 0, -480},
        {"-8h 20m", 0, -500},
        {"0:45", 0, 45},
        {"1:5", 0, 65},
        {"1:75", 0, 135},
        {"25h", 0, 1'500},
        {"0,375", 0, 22},          // 22.5 minutes: halves to even
        {"0,125", 0, 8},           // 7.5 minutes: halves to even
        {"4h 1d", 0, 0},           // units are read in the order w, d, h, m
        {"", 0, 0},
        {"abc", 0, 0},
        {"90", -1, 90},
        {"11", 10, 660},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DurationTextToMinutes(QString::fromUtf8(c.text), c.rule), c.minutes)
            << "'" << c.text << "' rule " << c.rule;
}

TEST(ConversionsDuration, HoursAndMinutesApart)
{
    // Start values that differ from the first expected results, so an output the parser does not
    // set would show up.
    int h = -1, m = -1;
    EXPECT_TRUE(ParseDurationText(u"1d 4h"_qs, h, m, 0));
    EXPECT_EQ(h, 28);
    EXPECT_EQ(m, 0);
    EXPECT_TRUE(ParseDurationText(u"1,5h"_qs, h, m, 0));
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 30);
    // Both parts carry the sign, so hours * 60 + minutes gives the total directly: -60 - 30 = -90.
    EXPECT_TRUE(ParseDurationText(u"-1:30"_qs, h, m, 0));
    EXPECT_EQ(h, -1);
    EXPECT_EQ(m, -30);
    EXPECT_TRUE(ParseDurationText(u"36,5"_qs, h, m, 0));
    EXPECT_EQ(h, 36);
    EXPECT_EQ(m, 30);
    // Unreadable text also returns true and sets both outputs to 0. The return value therefore
    // cannot be used to detect bad input.
    EXPECT_TRUE(ParseDurationText(u"nonsense"_qs, h, m, 0));
    EXPECT_EQ(h, 0);
    EXPECT_EQ(m, 0);
}

TEST(ConversionsDuration, DecimalPointSettings)
{
    // Copies the current settings and changes only the separator. The scoped object lives to the
    // end of the test, so all three calls run under it; comma and point are both understood
    // whichever one is set.
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = u'.';
    ScopedFormatSettings s(fs);
    EXPECT_EQ(DurationTextToMinutes(u"1,5h"_qs, 0), 90);
    EXPECT_EQ(DurationTextToMinutes(u"1.5h"_qs, 0), 90);
    EXPECT_EQ(DurationTextToMinutes(u"0.25"_qs, 0), 15);
}

TEST(ConversionsDuration, ShortText)
{
    // The argument is in days, and the two largest fitting units are shown: days and hours, hours
    // and minutes, or minutes and seconds. Smaller units are dropped.
    EXPECT_EQ(DurationToShortText(1.5), u"01d 12h");
    EXPECT_EQ(DurationToShortText(EncodeTime(2, 5, 0)), u"02h:05m");
    EXPECT_EQ(DurationToShortText(EncodeTime(0, 5, 9)), u"05m:09s");
    EXPECT_EQ(DurationToShortText(EncodeTime(1, 0, 0)), u"01h:00m");
    EXPECT_EQ(DurationToShortText(0), u"00m:00s");
    // An hour is 1/24 of a day, which has no exact binary value; the sum must still show as 01h
    // and not slip to 00h. The day count may grow beyond two digits.
    EXPECT_EQ(DurationToShortText(123 + EncodeTime(1, 0, 0).days()), u"123d 01h");
    // Infinity is shown like a zero duration and raises no error.
    EXPECT_EQ(DurationToShortText(std::numeric_limits<double>::infinity()), u"00m:00s");
}

// ------------------------------------------------------------------ rounding

TEST(ConversionsRounding, RoundCurrency)
{
    // Negative decimals round to the left of the point, so -1 means tens and -3 thousands. Halves
    // go away from zero on both sides: 2.345 becomes 2.35 and -2.345 becomes -2.35. From 4
    // decimals on the value is unchanged, as Currency holds no more. Zero is accepted even with -4
    // decimals, which is an error for other amounts.
    const struct {
        int decimals;
        Currency value, expected;
    } cases[] = {
        {2, C(2.345), C(2.35)},
        {2, C(-2.345), C(-2.35)},
        {2, C(2.3449), C(2.34)},
        {-1, C(1'234.5), C(1'230)},
        {-1, C(1'235), C(1'240)},
        {-3, C(1'500), C(2'000)},
        {0, C(-2.5), C(-3)},
        {3, C(1.2345), C(1.235)},
        {4, C(2.3456), C(2.3456)},
        {9, C(2.3456), C(2.3456)},
        {-4, 0, 0},
        {2, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundCurrency(c.decimals, c.value), c.expected) << c.decimals << " / " << c.value;

    // Caught by hand instead of with EXPECT_THROW, because the message text is checked too.
    try {
        RoundCurrency(-4, C(1));
        ADD_FAILURE() << "no error for -4 decimals";
    } catch (const EInvalidArgument &e) {
        EXPECT_EQ(e.message(), u"RoundCurrency(,-4): invalid arg");
    }
    // The largest amount ends in .5807; three decimals would round it up to .5810, which no longer
    // fits in 64 bits.
    EXPECT_THROW(RoundCurrency(3, std::numeric_limits<Currency>::max()), ERangeError);
    // The smallest amount can be rounded to thousands, because here rounding moves towards zero:
    // ...685'477.5808 becomes ...685'000.
    EXPECT_EQ(RoundCurrency(-3, std::numeric_limits<Currency>::min()), -9'223'372'036'850'000'000);
    EXPECT_EQ(CurrencyToDouble(C(2.345)), 2.345);
    EXPECT_EQ(C(-2.5), -25'000);
}

TEST(ConversionsRounding, FloatingValues)
{
    EXPECT_EQ(RoundHalfAwayFromZero(2.5), 3);
    EXPECT_EQ(RoundHalfAwayFromZero(-2.5), -3);
    EXPECT_EQ(RoundHalfAwayFromZero(2.4), 2);
    EXPECT_EQ(RoundHalfAwayFromZero(-2.6), -3);
    EXPECT_EQ(RoundHalfAwayFromZero(0.5), 1);
    EXPECT_EQ(RoundHalfAwayFromZero(0), 0);
    // The number of decimals comes first. 2.25, 1.125 and 15 are exact in binary, so these are
    // true halves and test the rule, not representation error.
    EXPECT_DOUBLE_EQ(RoundToDecimals(1, 2.25), 2.3);
    EXPECT_DOUBLE_EQ(RoundToDecimals(0, -0.5), -1);
    EXPECT_DOUBLE_EQ(RoundToDecimals(-1, 15), 20);
    EXPECT_DOUBLE_EQ(RoundToDecimals(2, 1.125), 1.13);
}

TEST(ConversionsRounding, CompareCurrency)
{
    // Both sides are rounded to two decimals before the comparison, so 1.004 equals 1.00. The
    // result is -1, 0 or 1, not the difference.
    EXPECT_EQ(CompareCurrency(C(1.004), C(1.00)), 0);
    EXPECT_EQ(CompareCurrency(C(1.01), C(1.00)), 1);
    EXPECT_EQ(CompareCurrency(C(1.00), C(1.01)), -1);
    EXPECT_EQ(CompareCurrency(C(1.005), C(1.00)), 1);   // 1.005 rounds to 1.01
    EXPECT_EQ(CompareCurrency(C(-5), C(-5.004)), 0);
}

// ------------------------------------------------------------------ colours

TEST(ConversionsColors, LightenDarkenSwap)
{
    // The amount is added to each channel separately and stops at the limits: 0xF0 + 0x20 would be
    // 0x110 and becomes 0xFF. Darkening stops at 0 in the same way.
    EXPECT_EQ(LightenColor(0x00F0F0F0, 32), 0x00FFFFFFu);
    EXPECT_EQ(DarkenColor(0x00101010, 32), 0u);
    EXPECT_EQ(LightenColor(0x00102030, 16), 0x00203040u);
    EXPECT_EQ(DarkenColor(0x00102030, 16), 0x00001020u);
    EXPECT_EQ(LightenColor(0x80102030, 16), 0x00203040u);   // top byte cleared, not resolved
    // Red sits in the lowest byte and blue in the third, the reverse of the usual RRGGBB notation.
    EXPECT_EQ(RGBToColor(1, 2, 3), 0x00030201u);
    EXPECT_EQ(SwapRedBlue(0x000000FF), 0x00FF0000u);
    EXPECT_EQ(SwapRedBlue(0x00123456), 0x00563412u);
    EXPECT_EQ(SwapRedBlue(0x8000000D), 0x000078D7u);         // highlight resolved first

    // A set top bit marks a system colour, with its index in the low bits. Other values only lose
    // their top byte, as the last line of this test shows.
    EXPECT_EQ(ColorToRgb(0x80000005), 0x00FFFFFFu);          // window
    EXPECT_EQ(ColorToRgb(0x80000008), 0u);                   // window text
    EXPECT_EQ(ColorToRgb(0x8000000F), 0x00F0F0F0u);          // button face
    EXPECT_EQ(ColorToRgb(0x80000063), 0u);                   // unknown system colour: black
    EXPECT_EQ(ColorToRgb(0x01ABCDEF), 0x00ABCDEFu);
}

TEST(ConversionsColors, Brightness)
{
    EXPECT_EQ(ScaleColorBrightness(0x00808080, 0.5), 0x00404040u);
    // Scaled channels are cut off, not rounded: 255 * 0.5 = 127.5 gives 0x7F.
    EXPECT_EQ(ScaleColorBrightness(0x000000FF, 0.5), 0x0000007Fu);
    EXPECT_EQ(ScaleColorBrightness(0x0000FF00, 0.5), 0x00007F00u);
    EXPECT_EQ(ScaleColorBrightness(0x00FF0000, 0.5), 0x007F0000u);
    // Red 200 and green 100 become 100 and 50, so the hue is kept while the brightness halves.
    EXPECT_EQ(ScaleColorBrightness(0x000064C8, 0.5), 0x00003264u);   // hue 30
    EXPECT_EQ(ScaleColorBrightness(0x00000000, 2.0), 0u);
    EXPECT_EQ(ScaleColorBrightness(0x80000005, 0.5), 0x007F7F7Fu);   // window white
    // 240 * 1.2 = 288 exceeds 255 and raises an error; unlike LightenColor, nothing is clamped
    // here.
    EXPECT_THROW(ScaleColorBrightness(0x00F0F0F0, 1.2), ERangeError);
    EXPECT_THROW(ScaleColorBrightness(0x000064C8, -1.0), ERangeError);
    EXPECT_THROW(ScaleColorBrightness(0x00808080, std::nan("")), ERangeError);

    double h = 0, s = 0, v = 0;
    RGBtoHSV(0x00808080, h, s, v);
    // Grey has no hue, which is reported as NaN. NaN never equals itself, hence isnan instead of a
    // comparison. Saturation runs from 0 to 1, and brightness uses the 0 to 255 scale of the
    // channels.
    EXPECT_TRUE(std::isnan(h));
    EXPECT_EQ(s, 0);
    EXPECT_EQ(v, 128);
    RGBtoHSV(0x000000FF, h, s, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(v, 255);
    RGBtoHSV(0x00FF00FF, h, s, v);   // magenta
    EXPECT_EQ(h, 300);

    double r = 0, g = 0, b = 0;
    // The counterpart of the grey case above: saturation 0 requires a NaN hue, so results of
    // RGBtoHSV can be passed straight back. A hue with saturation 0, or NaN with a saturation
    // above 0, is an error.
    HSVtoRGB(std::nan(""), 0, 100, r, g, b);
    EXPECT_EQ(r, 100);
    EXPECT_EQ(g, 100);
    EXPECT_EQ(b, 100);
    HSVtoRGB(360, 1, 200, r, g, b);   // 360 counts as 0
    EXPECT_EQ(r, 200);
    EXPECT_EQ(g, 0);
    try {
        HSVtoRGB(10, 0, 100, r, g, b);
        ADD_FAILURE() << "no error for a grey with a hue";
    } catch (const EInvalidArgument &e) {
        EXPECT_EQ(e.message(), u"HSVtoRGB: S = 0 and H has a value");
    }
    EXPECT_THROW(HSVtoRGB(400, 0.5, 100, r, g, b), EInvalidArgument);
    EXPECT_THROW(HSVtoRGB(std::nan(""), 0.5, 100, r, g, b), EInvalidArgument);
}

// ------------------------------------------------------------------ texts

TEST(ConversionsTexts, LocaleCurrencySymbol)
{
    EXPECT_EQ(LocaleCurrencySymbol(1031), u"€");
    EXPECT_EQ(LocaleCurrencySymbol(2055), u"CHF");
    EXPECT_EQ(LocaleCurrencySymbol(3079), u"€");
    EXPECT_EQ(LocaleCurrencySymbol(1033), u"$");
    EXPECT_EQ(LocaleCurrencySymbol(2057), u"£");
    EXPECT_EQ(LocaleCurrencySymbol(1036), u"€");   // fr-FR through the locale tables
    // Ids that name no locale fall back to the euro sign, so callers always get a symbol to print.
    EXPECT_EQ(LocaleCurrencySymbol(0), u"€");
    EXPECT_EQ(LocaleCurrencySymbol(-1), u"€");
    // Covers many numbers that belong to no locale; each must still give a symbol of one to seven
    // characters.
    for (int id = 1000; id <= 7000; ++id) {
        const QString symbol = LocaleCurrencySymbol(id);
        EXPECT_FALSE(symbol.isEmpty()) << id;
        EXPECT_LE(symbol.size(), 7) << id;
    }
}

TEST(ConversionsTexts, RtfToPlainText)
{
    const struct {
        const char *rtf;
        const char *plain;   // UTF-8
    } cases[] = {
        {"{\\rtf1 Hallo\\par Welt}", "Hallo\r\nWelt"},
        {"kein RTF", "kein RTF"},
        {"{\\rtf1 offen", "{\\rtf1 offen"},                         // braces do not balance
        {"{\\rtf1 a}}{", "{\\rtf1 a}}{"},                           // depth drops below 0
        {"{\\rtf1 Gr\\'fc\\'dfe}", "Grüße"},
        {"{\\rtf1 a\\u1041?b\\u65 c\\u-3913?d}", "aБbAc?d"},
        {"{\\rtf1 a\\tab b\\line c}", "a\tb\r\nc"},
        {"{\\rtf1 a\\~b\\\\c\\{d\\}e\\-f}", "a b\\c{d}e-f"},
        {"{\\rtf1 \\'80 \\'zz}", "€ zz"},
        {"{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\f0 Text}", "Text"},
        {"{\\rtf1{\\*\\generator Riched20 10.0;}Text}", "Text"},
        {"{\\rtf1\\deflang1031{\\fonttbl{\\f0 Calibri;}}\\pard Text}", "Text"},
        {"{\\rtf1 a{\\pict\\wmetafile8\\picw10\\pich10\\picwgoal20\\pichgoal20 0100090000}b}", "ab"},
        {"{\\rtf1 a\r\nb\r\n\\par\r\nc}", "ab\r\nc"},
        {"{\\rtf1 {\\b fett} normal}", "fett normal"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RtfToPlainText(QByteArray(c.rtf)), QString::fromUtf8(c.plain)) << c.rtf;

    // A realistic text of a rich edit control.
    const QByteArray wordpad =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang7 Sehr geehrte Damen und Herren,\\par\r\n"
        "Gr\\'fc\\'dfe\\par\r\n}\r\n";
    // The closing \par leaves a line break at the end of the result; the raw one after the last
    // brace adds nothing.
    EXPECT_EQ(RtfToPlainText(wordpad), QString::fromUtf8("Sehr geehrte Damen und Herren,\r\nGrüße\r\n"));

    // The text form: a text that is no RTF comes back as it is.
    const QString emoji = QString::fromUtf8("Hallo 😀");
    // The emoji has no Windows-1252 byte, so a detour through single bytes would lose it.
    EXPECT_EQ(RtfToPlainText(emoji), emoji);
    // Directly typed characters and \' escapes can be mixed: the dash stays as it is and \'80
    // becomes the euro sign.
    EXPECT_EQ(RtfToPlainText(QString::fromUtf8("{\\rtf1 Grüße – \\'80\\par}")), QString::fromUtf8("Grüße – €\r\n"));
}

TEST(ConversionsTexts, OleErrorTexts)
{
    const EOleException e(u"Zugriff verweigert"_qs, qint32(0x80070005u), u"ADODB.Connection"_qs);
    // The error code appears as a signed decimal and as hex. The number after the facility name is
    // the facility itself, not the low word of the code: 0x8007 without its top bit gives 7.
    EXPECT_EQ(OleExceptionText(e), u"Zugriff verweigert\r\nSource: ADODB.Connection\r\n"
                                   "Error Code: -2147024891 [80070005]\r\nFacility: Win32 Code: 7");
    EXPECT_EQ(HResultFacilityText(qint32(0x80040E14u)), u"Facility: ITF Code: 4");
    EXPECT_EQ(HResultFacilityText(qint32(0x800A0BCDu)), u"Facility: Control Code: 10");
    EXPECT_EQ(HResultFacilityText(qint32(0x89000001u)), u"Facility: MDSI Code: 2304");
    EXPECT_EQ(HResultFacilityText(0), u"Facility: Null Code: 0");
    // A facility without a known name is shown as four hex digits, followed by the same number in
    // decimal: 0x1234 is 4660.
    EXPECT_EQ(HResultFacilityText(qint32(0x12340000u)), u"Facility: 1234 Code: 4660");
    EXPECT_EQ(HResultFacilityText(qint32(0x80AB0001u)), u"Facility: 00AB Code: 171");
}

// ------------------------------------------------------------------ robustness

TEST(ConversionsFuzz, InputsOfAnyKind)
{
    // Separators without numbers, values that overflow an int once weeks or days are turned into
    // hours, and 1e308 hours, which times 60 exceeds the range of a double. The 100'000-character
    // strings would expose costs that grow too fast with length.
    std::vector<QString> inputs = {
        QString(), u" "_qs, u"-"_qs, u":"_qs, u","_qs, u"h"_qs, u"-:"_qs, u"99999999999999999999h"_qs,
        u"2147483647w"_qs, u"-2147483648w 2147483647d"_qs, u"1e308"_qs, u"1e308h"_qs, u"1,5e308"_qs, u"-1,5e308h"_qs, u"-1e308"_qs,
        u"2147483647:99"_qs, u"$7FFFFFFF"_qs, u"0x7fffffff"_qs,
        QString(100'000, u'9'), QString(100'000, u'w'), QString(100'000, u','), QString(100'000, u':'),
        QString(100'000, u' ') + u"5m", u" minuten"_qs.repeated(10'000),
        QString::fromUtf8("😀"), QString::fromUtf8("3😀h 😀m"),
    };
    QString binary;
    for (int c = 0; c < 256; ++c)
        binary += QChar(char16_t(c));
    inputs.push_back(binary);
    QString surrogates;
    surrogates += QChar(char16_t(0xD800));
    surrogates += u"8h 20m";
    surrogates += QChar(char16_t(0xDFFF));
    inputs.push_back(surrogates);

    for (const QString &in : inputs) {
        for (int rule : {0, -1, 10}) {
            int h = 0, m = 0;
            EXPECT_TRUE(ParseDurationText(in, h, m, rule)) << in.size();
            // Minutes must stay below 60 in size even for "2147483647:99". The hours are not
            // checked.
            EXPECT_LT(std::abs(m), 60) << in.size();
            // The result is ignored; the call only has to return without throwing.
            DurationTextToMinutes(in, rule);
        }
    }

    // RTF reader: deep nesting, cut-off escapes and binary bytes.
    QByteArray deep = "{\\rtf1 ";
    // 50'000 nested groups; a reader that called itself once per group could run out of stack.
    deep += QByteArray(50'000, '{') + "x" + QByteArray(50'000, '}') + "}";
    EXPECT_EQ(RtfToPlainText(deep), u"x");
    QByteArray bytes = "{\\rtf1 ";
    // Braces and backslash are left out so the bytes count as text and the outer group stays
    // balanced.
    for (int c = 0; c < 256; ++c)
        if (c != '{' && c != '}' && c != '\\')
            bytes += char(c);
    bytes += "\\'4\\u99999999999999999999\\-}";
    EXPECT_LE(RtfToPlainText(bytes).size(), bytes.size());
    // Cut off in the middle of a word, an escape or a group, plus a text of nothing but
    // backslashes. Only the length of the output is limited.
    for (const QByteArray &odd : {QByteArray("{\\rtf"), QByteArray("{\\rtf}"), QByteArray("{\\rtf\\*}"),
                                  QByteArray("{\\rtf\\'"), QByteArray("{\\rtf1\\par{"), QByteArray(100'000, '\\')}) {
        const QString out = RtfToPlainText(odd);
        // Prints just the first 20 bytes, as one of the inputs is 100'000 characters long.
        EXPECT_LE(out.size(), odd.size() + 2) << odd.left(20).constData();
    }
}
