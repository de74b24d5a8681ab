#include "kl_clock.h"
#include "kl_exceptions.h"
#include "kl_sysutils.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {
const TDateTime kSample = EncodeDateTime(2024, 3, 1, 8, 5, 9, 42);   // a Friday
}

TEST(FormatSettings, GermanDefaults)
{
    const TFormatSettings &fs = FormatSettings();
    EXPECT_EQ(fs.DecimalSeparator, u',');
    EXPECT_EQ(fs.ThousandSeparator, u'.');
    EXPECT_EQ(fs.ShortDateFormat, u"dd.mm.yyyy"_qs);
    EXPECT_EQ(fs.ShortTimeFormat, u"hh:nn"_qs);
    EXPECT_EQ(fs.LongTimeFormat, u"hh:nn:ss"_qs);
    EXPECT_EQ(fs.shortDayName(2), u"Mo"_qs);
    EXPECT_EQ(fs.shortDayName(1), u"So"_qs);
    EXPECT_EQ(fs.longMonthName(3), u"März"_qs);
}

TEST(FormatSettings, ScopedSwapRestores)
{
    TFormatSettings us = TFormatSettings::German();
    us.DecimalSeparator = u'.';
    {
        ScopedFormatSettings swap(us);
        EXPECT_EQ(FormatFixed(1.5, 1), u"1.5"_qs);
    }
    EXPECT_EQ(FormatFixed(1.5, 1), u"1,5"_qs);
}

TEST(DateTimeValue, EpochAndConversions)
{
    EXPECT_EQ(double(EncodeDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(double(EncodeDate(2024, 3, 1)), 45352.0);
    EXPECT_EQ(TDateTime::fromQDate(QDate(2024, 3, 1)), EncodeDate(2024, 3, 1));
    const QDateTime q = kSample.toQDateTime();
    EXPECT_EQ(q.date(), QDate(2024, 3, 1));
    EXPECT_EQ(q.time(), QTime(8, 5, 9, 42));
    EXPECT_EQ(TDateTime::fromQDateTime(q), kSample);
    EXPECT_EQ(DayOfWeek(kSample), 6);   // Friday, Sunday = 1
    // Negative values: date towards zero, time from the absolute fraction.
    const TTimeParts t = DecodeTime(-1.25);
    EXPECT_EQ(t.hour, 6);
    EXPECT_EQ(DecodeDate(-1.25).day, 29);
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0), EConvertError);
}

TEST(DateTimeValue, YearOfIsTheYearOfTheDatePart)
{
    struct Case {
        TDateTime value;
        int year;
    };
    const Case cases[] = {
        {EncodeDateTime(2024, 12, 31, 23, 59, 59, 999), 2024},   // the time part never carries into the next year
        {EncodeDate(2025, 1, 1), 2025},
        {0.0, 1899},
        {-1.25, 1899},                                          // towards zero: 29.12.1899
        {EncodeDate(1900, 1, 1) - 0.5, 1899},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(YearOf(c.value), c.year) << double(c.value);
        EXPECT_EQ(YearOf(c.value), DecodeDate(c.value).year);
    }
}

TEST(Clock, FixedClockPinsNowAndToday)
{
    auto fixed = std::make_shared<FixedClock>(QDateTime(QDate(2026, 7, 1), QTime(22, 30), Qt::UTC));
    ScopedClock pin(fixed);
    // Berlin is UTC+2 in summer: 00:30 on the next day.
    EXPECT_EQ(Today(), EncodeDate(2026, 7, 2));
    EXPECT_EQ(FormatDateTime(u"dd.mm.yyyy hh:nn"_qs, Now()), u"02.07.2026 00:30"_qs);
    fixed->advanceMSecs(3'600'000);
    EXPECT_EQ(FormatDateTime(u"hh:nn"_qs, Now()), u"01:30"_qs);
}

TEST(Numbers, IntegerParsing)
{
    struct Case { QString text; bool ok; qint64 value; };
    const Case cases[] = {
        {u"42"_qs, true, 42},      {u"  -7"_qs, true, -7},   {u"+5"_qs, true, 5},
        {u"$FF"_qs, true, 255},    {u"0x10"_qs, true, 16},   {u"12 "_qs, false, 0},
        {u""_qs, false, 0},        {u"-"_qs, false, 0},      {u"1.5"_qs, false, 0},
        {u"9223372036854775807"_qs, true, 9223372036854775807LL},
        {u"9223372036854775808"_qs, false, 0},
    };
    for (const Case &c : cases) {
        qint64 v = 0;
        EXPECT_EQ(TryStrToInt64(c.text, v), c.ok) << c.text.toStdString();
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text.toStdString();
        }
    }
    int i = 0;
    EXPECT_FALSE(TryStrToInt(u"3000000000"_qs, i));
    EXPECT_EQ(StrToIntDef(u"x"_qs, -1), -1);
    EXPECT_THROW(StrToInt(u"x"_qs), EConvertError);
}

TEST(Numbers, FloatParsingUsesDecimalSeparator)
{
    double v = 0;
    EXPECT_TRUE(TryStrToFloat(u" 1,5 "_qs, v));
    EXPECT_DOUBLE_EQ(v, 1.5);
    EXPECT_TRUE(TryStrToFloat(u"-2,5E3"_qs, v));
    EXPECT_DOUBLE_EQ(v, -2500);
    EXPECT_FALSE(TryStrToFloat(u"1.5"_qs, v));
    EXPECT_FALSE(TryStrToFloat(u"1.000,5"_qs, v));
    EXPECT_FALSE(TryStrToFloat(u""_qs, v));
    EXPECT_FALSE(TryStrToFloat(u"1e"_qs, v));
    EXPECT_THROW(StrToFloat(u"abc"_qs), EConvertError);
}

TEST(Numbers, FloatTexts)
{
    struct Case { double value; QString general; QString fixed2; };
    const Case cases[] = {
        {0, u"0"_qs, u"0,00"_qs},
        {1.5, u"1,5"_qs, u"1,50"_qs},
        {2.345, u"2,345"_qs, u"2,35"_qs},
        {-2.345, u"-2,345"_qs, u"-2,35"_qs},
        {0.125, u"0,125"_qs, u"0,13"_qs},
        {-0.001, u"-0,001"_qs, u"0,00"_qs},
        {1e20, u"1E20"_qs, u"100000000000000000000,00"_qs},
        {0.00001, u"1E-5"_qs, u"0,00"_qs},
        {1.0 / 3.0, u"0,333333333333333"_qs, u"0,33"_qs},
        {999.995, u"999,995"_qs, u"1000,00"_qs},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(FloatToStr(c.value), c.general) << c.value;
        EXPECT_EQ(FormatFixed(c.value, 2), c.fixed2) << c.value;
    }
    EXPECT_EQ(FormatNumber(1234567.891, 2), u"1.234.567,89"_qs);
}

TEST(Numbers, FormatFloatPatterns)
{
    struct Case { QString pattern; double value; QString text; };
    const Case cases[] = {
        {u"0.##"_qs, 1.5, u"1,5"_qs},
        {u"0.##"_qs, 2.0, u"2"_qs},
        {u"0.0#"_qs, 2.0, u"2,0"_qs},
        {u"0.00"_qs, 0.005, u"0,01"_qs},
        {u"#,##0.00"_qs, 1234567.5, u"1.234.567,50"_qs},
        {u"#,##0.00"_qs, -1234.5, u"-1.234,50"_qs},
        {u"0.00 h"_qs, 1.25, u"1,25 h"_qs},
        {u"0;(0);'null'"_qs, -3, u"(3)"_qs},
        {u"0;(0);'null'"_qs, 0, u"null"_qs},
        {u"000"_qs, 7, u"007"_qs},
        {u"0.00E+00"_qs, 12345, u"1,23E+04"_qs},
        {u"#"_qs, 0, u""_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text) << c.pattern.toStdString() << " " << c.value;
}

TEST(DateTexts, FormatLetters)
{
    struct Case { QString format; QString text; };
    const Case cases[] = {
        {u"dd.mm.yyyy"_qs, u"01.03.2024"_qs},
        {u"d.m.yy"_qs, u"1.3.24"_qs},
        {u"ddd dddd"_qs, u"Fr Freitag"_qs},
        {u"mmm mmmm"_qs, u"Mär März"_qs},
        {u"hh:nn:ss.zzz"_qs, u"08:05:09.042"_qs},
        {u"h:mm"_qs, u"8:05"_qs},
        {u"hh:mm:ss"_qs, u"08:05:09"_qs},
        {u"ddddd"_qs, u"01.03.2024"_qs},
        {u"t tt"_qs, u"08:05 08:05:09"_qs},
        {u"c"_qs, u"01.03.2024 08:05:09"_qs},
        {u"yyyy/mm/dd"_qs, u"2024.03.01"_qs},
        {u"'Tag' d"_qs, u"Tag 1"_qs},
        {u"h:nn am/pm"_qs, u"8:05 am"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDateTime(c.format, kSample), c.text) << c.format.toStdString();
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 1)), u"01.03.2024"_qs);
    EXPECT_EQ(TimeToStr(kSample), u"08:05:09"_qs);
}

TEST(DateTexts, Parsing)
{
    auto fixed = std::make_shared<FixedClock>(QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC));
    ScopedClock pin(fixed);
    struct Case { QString text; bool ok; TDateTime value; };
    const Case cases[] = {
        {u"1.3.2024"_qs, true, EncodeDate(2024, 3, 1)},
        {u" 01.03.24 "_qs, true, EncodeDate(2024, 3, 1)},
        {u"1.3.80"_qs, true, EncodeDate(1980, 3, 1)},
        {u"5.4"_qs, true, EncodeDate(2026, 4, 5)},
        {u"31.2.2024"_qs, false, 0},
        {u"1/3/2024"_qs, false, 0},
        {u"1.3.2024 x"_qs, false, 0},
        {u""_qs, false, 0},
    };
    for (const Case &c : cases) {
        TDateTime v;
        EXPECT_EQ(TryStrToDate(c.text, v), c.ok) << c.text.toStdString();
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text.toStdString();
        }
    }
    TDateTime v;
    EXPECT_TRUE(TryStrToDateTime(u"1.3.2024 08:05:09"_qs, v));
    EXPECT_EQ(FormatDateTime(u"c"_qs, v), u"01.03.2024 08:05:09"_qs);
    EXPECT_TRUE(TryStrToDateTime(u"7:30"_qs, v));
    EXPECT_EQ(FormatDateTime(u"hh:nn"_qs, v), u"07:30"_qs);
    EXPECT_TRUE(TryStrToTime(u"7:30 PM"_qs, v));
    EXPECT_EQ(FormatDateTime(u"hh:nn"_qs, v), u"19:30"_qs);
    EXPECT_FALSE(TryStrToTime(u"24:00"_qs, v));
    EXPECT_THROW(StrToDate(u"0.5.24"_qs), EConvertError);
}

TEST(Texts, TrimAndCase)
{
    EXPECT_EQ(Trim(u"\t a b \r\n"_qs), u"a b"_qs);
    EXPECT_EQ(TrimLeft(u"  a "_qs), u"a "_qs);
    EXPECT_EQ(TrimRight(u"  a "_qs), u"  a"_qs);
    EXPECT_EQ(AnsiUpperCase(u"straße äb"_qs), u"STRASSE ÄB"_qs);
    EXPECT_EQ(UpperCase(u"äbc"_qs), u"äBC"_qs);
    EXPECT_EQ(IntToHex(255, 4), u"00FF"_qs);
}
