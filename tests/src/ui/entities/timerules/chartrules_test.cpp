// The chart controls without drawing: the fold of small values into
// "Weitere", the sort and the pulled-out first slice, the strip of an SQL-fed
// chart, the palette, value texts, the tool-button column and the file name of
// a saved image.

#include "chartrules.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

using namespace kl;

namespace {

// Holds just the two parts of a chart item that the fold, strip and sort tests compare as lists.
// Colour, extraction and currency are left out and checked separately.
struct TValue {
    QString caption;
    double value = 0;
    // Compares the doubles exactly, without a tolerance. This holds because the values used are
    // whole numbers, halves or quarters, whose sums are exact in binary. A value such as 0.1 in a
    // new case could fail on rounding alone.
    bool operator==(const TValue &other) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TValue. It makes a failed list comparison read like "P50=50".
void PrintTo(const TValue &v, std::ostream *os)
{
    *os << v.caption.toStdString() << '=' << v.value;
}

std::vector<TValue> valuesOf(const TKLChartItems &items)
{
    std::vector<TValue> result;
    for (const TKLChartItem &item : items)
        result.push_back({item.caption, item.value});
    return result;
}

// Values named "P<value>" unless they are all the same.
std::vector<TValue> named(std::initializer_list<double> values)
{
    std::vector<TValue> result;
    // The caption is built from the value, 48.25 giving "P48.25", so a list compared with another
    // one from here also shows whether each caption stayed with its value while items were sorted
    // or dropped.
    for (double v : values)
        result.push_back({QStringLiteral("P%1").arg(v), v});
    return result;
}

// Equal values with distinct captions E1, E2 and so on, for shares that depend on the count alone.
std::vector<TValue> equal(int count, double value)
{
    std::vector<TValue> result;
    for (int i = 0; i < count; ++i)
        result.push_back({QStringLiteral("E%1").arg(i + 1), value});
    return result;
}

// Takes the list by value, so the caller's list stays as it is and the extra entry stands last
// whatever its size.
std::vector<TValue> plus(std::vector<TValue> values, const TValue &last)
{
    values.push_back(last);
    return values;
}

TValue others(double value)
{
    return {QStringLiteral("Weitere"), value};
}

// The cases fill this by position, so the order of the fields matters. A case that leaves out the
// last field expects the first slice to be pulled out by 20.
struct TFoldCase {
    const char *name;
    std::vector<TValue> values;   // in the order the owner adds them
    // In percent of the sum of all values added, not of the largest one. A value exactly at the
    // limit stays.
    double percentage = 2;
    // Compared with the number of values left after the share check. If there are more, maxItems -
    // 1 of them stay and "Weitere" takes the last place; if not, all stay, and a "Weitere" from
    // the share check comes on top, which can make 11 slices with a limit of 10.
    int maxItems = 10;
    std::vector<TValue> expected;
    // the fold sorts on the way and pulls the first slice out; a "Weitere"
    // appended to nothing is not
    int firstExtraction = 20;
};

void PrintTo(const TFoldCase &c, std::ostream *os)
{
    *os << c.name;
}

class ChartFold : public ::testing::TestWithParam<TFoldCase> {};

// Adds the values in the order of the case, folds once and compares the complete result, order
// included. The extraction is checked at both ends, since TValue does not carry it.
TEST_P(ChartFold, KeepsTheLargestValuesAndFoldsTheRestIntoWeitereLast)
{
    const TFoldCase &c = GetParam();
    TKLChartValues chart;
    for (const TValue &v : c.values)
        chart.AddChartValue(v.value, v.caption, 0);
    chart.StripChartValues(c.percentage, c.maxItems);
    EXPECT_EQ(valuesOf(chart.Items()), c.expected);
    // front() and back() below are undefined on an empty container, so the test has to stop here
    // if nothing is left.
    ASSERT_FALSE(chart.Items().empty());
    EXPECT_EQ(chart.Items().front().extraction, c.firstExtraction);
    // With a single item, front and back are the same one, so it must show the first slice's
    // extraction. Otherwise the last slice has to stay in place.
    EXPECT_EQ(chart.Items().back().extraction, chart.Items().size() > 1 ? 0 : c.firstExtraction);
}

// The twelve values 20 to 31 sum to 306, so 2 % is 6.12 and only the count limit folds: 20 + 21 +
// 22 = 63 go into "Weitere". In the case of ten that stay the sum is 124 and the limit 2.48, so 1
// and 0.5 fold by their share. The case names become parts of test names and therefore need to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartFold,
    ::testing::Values(
        // all twelve above 2 %: the 9 largest stay, the 3 smallest go into "Weitere"
        TFoldCase{"TwelveAboveTheShare",
                  named({25, 20, 31, 22, 29, 24, 21, 27, 30, 23, 28, 26}),
                  2, 10,
                  plus(named({31, 30, 29, 28, 27, 26, 25, 24, 23}), others(20 + 21 + 22))},
        // 2 of 100 is exactly the threshold and stays
        TFoldCase{"ValueAtTheThresholdStays", named({48, 2, 50}), 2, 10, named({50, 48, 2})},
        // 1.75 of 100 lies just below it and goes
        TFoldCase{"ValueJustBelowTheThresholdFolds", named({48.25, 1.75, 50}), 2, 10,
                  plus(named({50, 48.25}), others(1.75))},
        // 51 equal values are each 1.96 %: nothing stays but "Weitere"
        TFoldCase{"AllBelowTheShareGiveOnlyWeitere", equal(51, 1), 2, 10, {others(51)}, 0},
        // nothing folded and no more than 10 values: no "Weitere"
        TFoldCase{"TenValuesNoneBelowTheShare", named({5, 10, 6, 9, 7, 8, 12, 11, 14, 13}), 2, 10,
                  named({14, 13, 12, 11, 10, 9, 8, 7, 6, 5})},
        // the count is checked after the share: ten that stay keep their
        // places beside the "Weitere" of the two below the share
        TFoldCase{"TenThatStayAndTwoBelowTheShare",
                  named({10, 10.5, 11, 11.5, 12, 12.5, 13, 13.5, 14, 14.5, 1, 0.5}), 2, 10,
                  plus(named({14.5, 14, 13.5, 13, 12.5, 12, 11.5, 11, 10.5, 10}), others(1.5))},
        // with at most 3 slices 2 values stay beside "Weitere"
        TFoldCase{"MaxItemsThree", named({40, 30, 20, 10}), 2, 3, plus(named({40, 30}), others(30))}),
    [](const ::testing::TestParamInfo<TFoldCase> &info) { return std::string(info.param.name); });

TEST(ChartValues, AddChartValueShortensTheCaptionAndTakesTheFirstPaletteColourForNone)
{
    TKLChartValues chart;
    // Set before the values are added, because the shortened caption is what the item then holds.
    chart.MaxItemTextLength = 10;
    const int first = chart.AddChartValue(3, QStringLiteral("Ein sehr langer Projektname"), 0);
    const int second = chart.AddChartValue(4, QStringLiteral("Kurz"), RGBToColor(1, 2, 3));
    ASSERT_EQ(chart.Items().size(), 2u);
    // AddChartValue returns the index of the new item, counted from 0.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The limit of 10 includes the three dots. Where in the text they stand is left open; only the
    // first letter is fixed.
    EXPECT_EQ(chart.Items()[0].caption.size(), 10);
    EXPECT_TRUE(chart.Items()[0].caption.contains(QStringLiteral("...")));
    EXPECT_TRUE(chart.Items()[0].caption.startsWith(u'E'));
    // A colour of 0 means none was given, so the item gets palette entry 0. The second item below
    // keeps the colour passed in.
    EXPECT_EQ(chart.Items()[0].color, RGBToColor(130, 155, 255));
    EXPECT_EQ(chart.Items()[1].caption, QStringLiteral("Kurz"));
    EXPECT_EQ(chart.Items()[1].color, RGBToColor(1, 2, 3));
}

TEST(ChartValues, SortMovesValueCaptionAndColourButLeavesTheExtractionInPlace)
{
    // 5 and 20 both have to end in an extraction of 20 for the first item and 0 in none: the
    // argument only switches the pull-out on, it is not the distance.
    for (int extractFirst : {5, 20, 0}) {
        SCOPED_TRACE(extractFirst);
        TKLChartValues chart;
        chart.AddChartValue(1, QStringLiteral("klein"), RGBToColor(10, 0, 0));
        chart.AddChartValue(3, QStringLiteral("groß"), RGBToColor(30, 0, 0));
        chart.AddChartValue(2, QStringLiteral("mittel"), RGBToColor(20, 0, 0));
        // Index 2 holds "mittel" now and "klein" after the sort. The 7 still has to be at index 2
        // then, which shows that the extraction belongs to the position and not to the value.
        chart.Items()[2].extraction = 7;
        chart.SortChartValues(extractFirst);
        EXPECT_EQ(valuesOf(chart.Items()),
                  (std::vector<TValue>{{QStringLiteral("groß"), 3}, {QStringLiteral("mittel"), 2},
                                       {QStringLiteral("klein"), 1}}));
        EXPECT_EQ(chart.Items()[0].color, RGBToColor(30, 0, 0));
        EXPECT_EQ(chart.Items()[2].color, RGBToColor(10, 0, 0));
        EXPECT_EQ(chart.Items()[0].extraction, extractFirst > 0 ? 20 : 0);
        EXPECT_EQ(chart.Items()[2].extraction, 7);
    }
}

// The seven values sum to 106, so the limit is 2.12 and the six ones fold into a "Weitere" of 6
// beside the 100. The 50 added afterwards lands behind it, and the sort then gives 100, 50, 6.
TEST(ChartValues, WeitereStandsLastUntilTheNextSort)
{
    TKLChartValues chart;
    for (double v : {100.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0})
        chart.AddChartValue(v, QStringLiteral("P"), 0);
    chart.StripChartValues(2, 10);
    ASSERT_EQ(chart.Items().size(), 2u);
    EXPECT_EQ(chart.Items().back().caption, QStringLiteral("Weitere"));
    chart.AddChartValue(50, QStringLiteral("neu"), 0);
    chart.SortChartValues(20);
    EXPECT_EQ(chart.Items()[1].caption, QStringLiteral("neu"));
    EXPECT_EQ(chart.Items()[2].caption, QStringLiteral("Weitere"));
}

TEST(ChartValues, SetColorsGivesEachItemItsPaletteEntry)
{
    TKLChartValues chart;
    // 33 items are one more than the palette's cycle of 32, so the last one has to get the first
    // colour again. The colour given here is a placeholder that SetColors must overwrite.
    for (int i = 0; i < 33; ++i)
        chart.AddChartValue(1, QStringLiteral("P%1").arg(i), RGBToColor(1, 1, 1));
    chart.SetColors();
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(chart.Items()[size_t(i)].color, KLChartPaletteColor(i % 32)) << i;
}

// ---- palette

TEST(ChartPalette, SeventeenthPointIsTheFirstEntryAtNinetyPercentAndTheThirtyThirdTheFirstAgain)
{
    // The palette has 16 base entries, 0 to 15. Entries 16 to 31 repeat them at 0.9 of the
    // brightness, and from 32 on the cycle starts over: 48 % 32 = 16 gives the seventeenth again.
    const TColor first = RGBToColor(130, 155, 255);
    EXPECT_EQ(KLChartPaletteColor(0), first);
    EXPECT_EQ(KLChartPaletteColor(15), RGBToColor(5, 251, 110));
    // entry 16: brightness (HSV value) 255 -> 229.5 keeps hue and saturation,
    // so every channel is 0.9 of entry 0's
    const TColor seventeenth = KLChartPaletteColor(16);
    EXPECT_EQ(seventeenth, ScaleColorBrightness(first, 0.9));
    // The lowest byte is red, then green, then blue. 0.9 of 130, 155 and 255 is 117, 139.5 and
    // 229.5; the tolerance of 1 leaves the rounding open.
    EXPECT_NEAR(int(seventeenth & 0xFF), 117, 1);
    EXPECT_NEAR(int((seventeenth >> 8) & 0xFF), 139, 1);
    EXPECT_NEAR(int((seventeenth >> 16) & 0xFF), 229, 1);
    EXPECT_EQ(KLChartPaletteColor(31), ScaleColorBrightness(RGBToColor(5, 251, 110), 0.9));
    EXPECT_EQ(KLChartPaletteColor(32), first);
    EXPECT_EQ(KLChartPaletteColor(48), seventeenth);
}

// The free function colours the points by their index alone, so default-made points are enough
// here.
TEST(ChartPalette, DatabaseChartPointsTakeTheirPositionsEntry)
{
    TKLChartItems points(33);
    KLSetChartColors(points);
    EXPECT_EQ(points[16].color, KLChartPaletteColor(16));
    EXPECT_NE(points[16].color, points[0].color);
    EXPECT_EQ(points[32].color, points[0].color);
}

// ---- the SQL-fed chart's strip

struct TPointsCase {
    const char *name;
    std::vector<TValue> points;
    std::vector<TValue> expected;
};

void PrintTo(const TPointsCase &c, std::ostream *os)
{
    *os << c.name;
}

class DBChartStrip : public ::testing::TestWithParam<TPointsCase> {};

// Unlike the fold above, this strip works on the list in place, keeps the given order and adds no
// "Weitere", so what is dropped is gone from the sum. The limit of ten points is not passed in,
// only the share of 2 %.
TEST_P(DBChartStrip, DropsSmallPointsAndKeepsNineOfMoreThanTen)
{
    const TPointsCase &c = GetParam();
    TKLChartItems points;
    for (const TValue &v : c.points)
        points.push_back({v.value, v.caption, 0, 0});
    KLStripDBChartPoints(points, 2);
    EXPECT_EQ(valuesOf(points), c.expected);
}

// In the first case 20 stays although it is the smallest, because it comes second, while 23, 28
// and 26 go as the last three. The ten points of the last case sum to 95, so the limit is 1.9 and
// even the 5 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, DBChartStrip,
    ::testing::Values(
        // not sorted first: the last three of twelve go, whatever their size
        TPointsCase{"TwelvePointsKeepTheFirstNine", named({25, 20, 31, 22, 29, 24, 21, 27, 30, 23, 28, 26}),
                    named({25, 20, 31, 22, 29, 24, 21, 27, 30})},
        TPointsCase{"BelowTheShareGoesWithoutRemainder", named({50, 1.75, 48.25}), named({50, 48.25})},
        TPointsCase{"TenPointsStay", named({5, 6, 7, 8, 9, 10, 11, 12, 13, 14}),
                    named({5, 6, 7, 8, 9, 10, 11, 12, 13, 14})}),
    [](const ::testing::TestParamInfo<TPointsCase> &info) { return std::string(info.param.name); });

// ---- texts and style

TEST(ChartTexts, ValueFormatsOfTimesAndMoney)
{
    // In this format the "h" is plain text after the number, while "m" in the next one stands for
    // money and brings the thousands dot and the currency sign.
    EXPECT_EQ(KLChartValueText(QStringLiteral("%0.2fh"), 12.5), QStringLiteral("12,50h"));
    EXPECT_EQ(KLChartValueText(QStringLiteral("%0.2m"), 1234.5), QStringLiteral("1.234,50 €"));
    EXPECT_EQ(KLChartValueText(QString(), 2.5), QStringLiteral("2,5"));
    // The third argument is the total: 12.5 of 50 gives 25,0 %.
    EXPECT_EQ(KLChartSliceLabel(QStringLiteral("Projekt"), 12.5, 50, QStringLiteral("%0.2fh")),
              QStringLiteral("Projekt: 12,50h (25,0 %)"));
    // A total of 0 must give a share of 0,0 % and not the result of a division by zero.
    EXPECT_EQ(KLChartSliceLabel(QStringLiteral("Leer"), 0, 0, QStringLiteral("%0.2fh")),
              QStringLiteral("Leer: 0,00h (0,0 %)"));
    // The last argument set to false leaves out the caption and its colon, and the share stays.
    EXPECT_EQ(KLChartSliceLabel(QStringLiteral("Projekt"), 12.5, 50, QStringLiteral("%0.2fh"), false),
              QStringLiteral("12,50h (25,0 %)"));
}

// Each amount in its own currency, in German figures.
TEST(ChartTexts, AmountsInTheirOwnCurrency)
{
    // No currency, 0 and 1031 all have to give the euro sign; only the two other numbers change
    // it. The numbers are written in the German way whatever the currency.
    const struct {
        int currency;
        double value;
        const char *text;
    } cases[] = {
        {KLChartNoCurrency, 3105, "3.105,00 €"}, {0, 3105, "3.105,00 €"}, {1031, 3105, "3.105,00 €"},
        {2057, 380, "380,00 £"},                 {2055, 1240.5, "1.240,50 CHF"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLChartValueText(QStringLiteral("%0.2m"), c.value, c.currency), QString::fromUtf8(c.text))
            << c.currency;
    EXPECT_EQ(KLChartSliceLabel(QStringLiteral("London Ltd."), 380, 380, QStringLiteral("%0.2m"), false, 2057),
              QString::fromUtf8("380,00 £ (100,0 %)"));
}

// Amounts of different currencies are never slices of one pie: the pie keeps
// the home currency's (else the currency most slices are in) and names the
// rest; the sums over several currencies are left out too.
TEST(ChartValues, APieComparesAmountsOfOneCurrencyOnly)
{
    struct Value {
        const char *caption;
        double value;
        int currency;
    };
    // Each case lists what is added, the captions that stay and the full text of the note. A value
    // with currency 0 counts as home currency, so it stays beside one with 1031. Without any euros
    // the two values in 2057 outnumber the one in 2055 and stay.
    const struct {
        const char *why;
        std::vector<Value> values;
        QStringList kept;
        const char *note;
    } cases[] = {
        {"one currency: all",
         {{"A", 100, 1031}, {"B", 50, 0}},
         {"A", "B"},
         ""},
        {"pounds beside euros",
         {{"Bauer", 3400, 1031}, {"London", 380, 2057}, {"Café", 686.25, 1031}},
         {"Bauer", "Café"},
         "Nur Beträge in €, nicht verglichen:\n£:\nLondon"},
        {"a sum over several currencies",
         {{"Bauer", 3400, 1031}, {"Müller", 3105, KLChartMixedCurrencies}},
         {"Bauer"},
         "Nur Beträge in €, nicht verglichen:\nUntersch.Währungen:\nMüller"},
        {"no euros: the currency of most slices",
         {{"London", 380, 2057}, {"Zürich", 240, 2055}, {"York", 120, 2057}},
         {"London", "York"},
         "Nur Beträge in £, nicht verglichen:\nCHF:\nZürich"},
        {"hours are no amounts", {{"A", 2, KLChartNoCurrency}, {"B", 1, KLChartNoCurrency}}, {"A", "B"}, ""},
    };
    for (const auto &c : cases) {
        TKLChartValues values;
        for (const Value &v : c.values)
            values.AddChartValue(v.value, QString::fromUtf8(v.caption), 0, v.currency);
        // The items and the note are read after this call, which also folds by share. The kept
        // values are all well above 2 %, so no "Weitere" gets into the expected lists.
        values.StripChartValues(2, 10);
        QStringList kept;
        for (const TKLChartItem &item : values.Items())
            kept << item.caption;
        // QStringList compares in order, so this also fixes the sequence of the slices that stay.
        EXPECT_EQ(kept, c.kept) << c.why;
        EXPECT_EQ(values.CurrencyNote(), QString::fromUtf8(c.note)) << c.why;
    }
}

// A swap while sorting moves the currency with its value.
TEST(ChartValues, SortingKeepsEachValuesCurrency)
{
    TKLChartValues values;
    values.AddChartValue(100, QStringLiteral("Klein"), 0, 2057);
    // The larger value is added second, so the sort has to swap the two; without a swap the test
    // would show nothing about the currency.
    values.AddChartValue(300, QStringLiteral("Groß"), 0, 1031);
    values.SortChartValues(20);
    ASSERT_EQ(values.Items().size(), size_t(2));
    EXPECT_EQ(values.Items()[0].caption, QStringLiteral("Groß"));
    EXPECT_EQ(values.Items()[0].currency, 1031);
    EXPECT_EQ(values.Items()[1].currency, 2057);
}

// The value axis of the SQL-fed charts: nice steps from 0, German figures.
TEST(ChartAxis, TicksInNiceStepsWithGermanFigures)
{
    // The last tick is the first step at or above the top value: 33.25 in steps of 5 ends at 35,
    // while 40 ends at 40 without a further step. A top of 0 still gives an axis, up to 1. All
    // labels of one axis have the same number of decimals, so 0 reads "0,0" when the step is 0.5.
    const struct {
        double top;
        QStringList texts;
    } cases[] = {
        {33.25, {"0", "5", "10", "15", "20", "25", "30", "35"}},
        {40, {"0", "5", "10", "15", "20", "25", "30", "35", "40"}},
        {2.4, {"0,0", "0,5", "1,0", "1,5", "2,0", "2,5"}},
        {100, {"0", "20", "40", "60", "80", "100"}},
        {4200, {"0", "1.000", "2.000", "3.000", "4.000", "5.000"}},
        {0, {"0,0", "0,2", "0,4", "0,6", "0,8", "1,0"}},
    };
    for (const auto &c : cases) {
        QStringList texts;
        for (const TKLChartAxisTick &tick : KLChartAxisTicks(c.top))
            texts << tick.text;
        EXPECT_EQ(texts, c.texts) << c.top;
        // An axis that ended below the top value would cut off the highest point.
        EXPECT_GE(KLChartAxisTicks(c.top).back().value, c.top);
    }
}

// A low axis takes fewer, larger steps, so that its labels stand apart.
TEST(ChartAxis, ALowAxisTakesFewerStepsWhoseLabelsStandApart)
{
    // The number of steps the height allows is an upper limit, and the nice step then often takes
    // fewer: 143 with at most 7 gives steps of 25 and ends at 150 after 6. A height of 106 would
    // hold 8 labels of 13 edge to edge, but 7 are expected, so that they do not touch. A height of
    // 0 falls back to 8 and even a very low axis keeps one step.
    const struct {
        const char *why;
        double axisHeight, labelHeight;
        int intervals;
        double top;
        QStringList texts;
    } cases[] = {
        {"tall: eight steps at most", 400, 13, 8, 143, {"0", "20", "40", "60", "80", "100", "120", "140", "160"}},
        {"a pane beside a list", 106, 13, 7, 143, {"0", "25", "50", "75", "100", "125", "150"}},
        {"low", 60, 13, 4, 143, {"0", "50", "100", "150"}},
        {"very low: one step", 14, 13, 1, 143, {"0", "200"}},
        {"not laid out yet", 0, 13, 8, 33.25, {"0", "5", "10", "15", "20", "25", "30", "35"}},
        {"small values", 45, 13, 3, 2.4, {"0", "1", "2", "3"}},
    };
    for (const auto &c : cases) {
        const int intervals = KLChartAxisIntervalsFor(c.axisHeight, c.labelHeight);
        EXPECT_EQ(intervals, c.intervals) << c.why;
        const std::vector<TKLChartAxisTick> ticks = KLChartAxisTicks(c.top, intervals);
        QStringList texts;
        for (const TKLChartAxisTick &tick : ticks)
            texts << tick.text;
        EXPECT_EQ(texts, c.texts) << c.why;
        EXPECT_GE(ticks.back().value, c.top) << c.why;
        // There is one tick more than there are steps, because 0 has its own. The cast keeps the
        // subtraction signed.
        EXPECT_LE(int(ticks.size()) - 1, intervals) << c.why;
    }
}

// Title visibility follows from the text alone, the other values from the option set. The pie
// takes 0.6 with both options and 0.5 with none.
TEST(ChartStyle, TitleShownWhenNotEmptyLegendAndSizeByTheOptions)
{
    const TKLChartStyle both = KLChartStyleFor({klctShowLegend, klctShow3D}, QStringLiteral("Zeit"));
    EXPECT_TRUE(both.titleVisible);
    EXPECT_TRUE(both.legendVisible);
    EXPECT_TRUE(both.shaded);
    EXPECT_DOUBLE_EQ(both.pieSize, 0.6);
    const TKLChartStyle none = KLChartStyleFor({}, QString());
    EXPECT_FALSE(none.titleVisible);
    EXPECT_FALSE(none.legendVisible);
    EXPECT_FALSE(none.shaded);
    EXPECT_DOUBLE_EQ(none.pieSize, 0.5);
}

// ---- tool buttons

struct TButtonCase {
    const char *name;
    // Filled by position: the kind of chart, the client width, whether the chart is shown, the
    // allowed buttons, whether there is a series, and the number of items.
    TKLChartButtonInput input;
    // tops of close, zoom, print, save, copy; -1 for a hidden button
    std::array<int, 5> tops;
    // Compared for hidden buttons too, so a case has to give the right value even where the top is
    // -1.
    std::array<bool, 5> enabled;
};

void PrintTo(const TButtonCase &c, std::ostream *os)
{
    *os << c.name;
}

class ChartButtons : public ::testing::TestWithParam<TButtonCase> {};

TEST_P(ChartButtons, FormAColumnAtTheRightEdge)
{
    const TButtonCase &c = GetParam();
    const std::vector<TKLChartButtonState> layout = KLChartButtonLayout(c.input);
    // All five entries are returned even when buttons are hidden. The loop below indexes up to 4
    // and relies on it.
    ASSERT_EQ(layout.size(), 5u);
    const TqvklChartButton order[] = {klctbClose, klctbZoom, klctbPrint, klctbSave, klctbClipboard};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layout[i].button, order[i]);
        // 22 for the button and 1 for the gap at the right edge: with a width of 500 the button
        // goes from 477 to 499.
        EXPECT_EQ(layout[i].geometry.left(), c.input.clientWidth - 23);
        EXPECT_EQ(layout[i].geometry.size(), QSize(22, 22));
        EXPECT_EQ(layout[i].visible, c.tops[i] >= 0);
        // The top of a hidden button is left open. Its left edge and size are still checked.
        if (c.tops[i] >= 0) {
            EXPECT_EQ(layout[i].geometry.top(), c.tops[i]);
        }
        EXPECT_EQ(layout[i].enabled, c.enabled[i]);
    }
}

// Called with one argument this removes the close button as well, because of the default. To hide
// zoom alone, pass it twice, as excluding a button a second time changes nothing.
TqvklChartButtons without(TqvklChartButton a, TqvklChartButton b = klctbClose)
{
    TqvklChartButtons s = KLChartAllButtons;
    s.exclude(a);
    s.exclude(b);
    return s;
}

// Visible buttons that follow each other are 22 apart, their own height, so a full column has the
// tops 1, 23, 45, 67 and 89. Visibility and enabling are independent: the hidden chart shows no
// button, yet all five count as enabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartButtons,
    ::testing::Values(
        TButtonCase{"PieAllButtons", {TKLChartKind::Pie, 500, true, KLChartAllButtons, true, 3},
                    {1, 23, 45, 67, 89}, {true, true, true, true, true}},
        // without close the pie's zoom moves up to the top
        TButtonCase{"PieWithoutClose", {TKLChartKind::Pie, 500, true, without(klctbClose), true, 3},
                    {-1, 1, 23, 45, 67}, {true, true, true, true, true}},
        // the database chart's zoom stays below the hidden close button's place
        TButtonCase{"DatabaseWithoutClose", {TKLChartKind::Database, 500, true, without(klctbClose), true, 3},
                    {-1, 23, 45, 67, 89}, {true, true, true, true, true}},
        // its print goes to the top only when zoom is hidden
        TButtonCase{"DatabaseWithoutZoom", {TKLChartKind::Database, 500, true, without(klctbZoom, klctbZoom), true, 3},
                    {1, -1, 1, 23, 45}, {true, true, true, true, true}},
        TButtonCase{"PieWithoutZoomAndClose", {TKLChartKind::Pie, 500, true, without(klctbZoom), true, 3},
                    {-1, -1, 1, 23, 45}, {true, true, true, true, true}},
        // an empty pie: only close can be pressed
        TButtonCase{"PieWithoutItems", {TKLChartKind::Pie, 300, true, KLChartAllButtons, true, 0},
                    {1, 23, 45, 67, 89}, {true, false, false, false, false}},
        // a database chart without series cannot even be closed
        TButtonCase{"DatabaseWithoutSeries", {TKLChartKind::Database, 300, true, KLChartAllButtons, false, 0},
                    {1, 23, 45, 67, 89}, {false, false, false, false, false}},
        TButtonCase{"HiddenChartShowsNoButton", {TKLChartKind::Pie, 300, false, KLChartAllButtons, true, 2},
                    {-1, -1, -1, -1, -1}, {true, true, true, true, true}}),
    [](const ::testing::TestParamInfo<TButtonCase> &info) { return std::string(info.param.name); });

// A narrow chart keeps its legend: below the pie, where it has the width.
TEST(ChartLegend, StandsBelowThePieInATallOrNarrowPaneAndBesideItOtherwise)
{
    // The pairs mark the borders: a square pane of 500 still has the legend at the right, and at a
    // height of 300 it moves below between a width of 400 and 399, although the pane is wider than
    // tall.
    const struct {
        int width, height;
        Qt::Alignment alignment;
    } cases[] = {
        {460, 620, Qt::AlignBottom}, {600, 400, Qt::AlignRight}, {500, 500, Qt::AlignRight},
        {399, 300, Qt::AlignBottom}, {350, 600, Qt::AlignBottom}, {400, 300, Qt::AlignRight},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLChartLegendAlignment(c.width, c.height), c.alignment) << c.width << "x" << c.height;
}

TEST(ChartCommands, TableOfButtonsAndMenu)
{
    const TKLChartCommandInfo *save = KLChartCommand(klccSaveImage);
    // The lookup returns a pointer that is null for an unknown number, so the test stops here
    // before reading through it.
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->caption, QStringLiteral("Speichern unter ..."));
    EXPECT_EQ(save->button, klctbSave);
    // A command has two icon numbers, one for its tool button and one for its menu entry, and they
    // differ.
    EXPECT_EQ(save->buttonIcon, 142);
    EXPECT_EQ(save->menuIcon, 13);
    const TKLChartCommandInfo *zoom = KLChartCommand(klccOpenInWindow);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->caption, QStringLiteral("In eigenem Fenster anzeigen"));
    EXPECT_EQ(zoom->buttonIcon, 18);
    EXPECT_EQ(zoom->menuIcon, 148);
    EXPECT_EQ(KLChartCommand(klccClose)->caption, QStringLiteral("Schließen"));
    // 0 and 6 lie just outside the commands 1 to 5, so both ends of the range are checked.
    EXPECT_EQ(KLChartCommand(0), nullptr);
    EXPECT_EQ(KLChartCommand(6), nullptr);
    EXPECT_EQ(KLChartButtonCommands(), (std::vector<int>{4, 2, 1, 3, 5}));
    // 0 is no command, as checked above; here it parts the menu into the groups 4, 2, 1 with 3,
    // and 5.
    EXPECT_EQ(KLChartMenuCommands(), (std::vector<int>{4, 0, 2, 0, 1, 3, 0, 5}));
}

// ---- saving, printing, own window

TEST(ChartImage, ProposedFileNameFromTheTitle)
{
    EXPECT_EQ(KLChartImageFileName(QString()), QStringLiteral("Kuchendiagramm.png"));
    // A character that is not allowed in a file name becomes a space rather than vanishing, so the
    // colon and the space after it leave two spaces.
    EXPECT_EQ(KLChartImageFileName(QStringLiteral("Zeit: Projekt A/B")), QStringLiteral("Zeit  Projekt A B.png"));
    // the extension is changed, so a dot starts it
    EXPECT_EQ(KLChartImageFileName(QStringLiteral("Umsatz 2.5")), QStringLiteral("Umsatz 2.png"));
    // The trimming has to come after the replacement, because the star and the question mark
    // themselves turn into spaces at the ends.
    EXPECT_EQ(KLChartImageFileName(QStringLiteral(" *Zeit? ")), QStringLiteral("Zeit.png"));
}

TEST(ChartImage, PrintStretchesToThePageWidth)
{
    // The height follows the width in proportion: 300 * 1000 / 400 = 750. In the next case 666.67
    // is cut to 666, not rounded up.
    EXPECT_EQ(KLChartPrintRect(QSize(400, 300), 1000), QRect(0, 0, 1000, 750));
    EXPECT_EQ(KLChartPrintRect(QSize(300, 200), 1000), QRect(0, 0, 1000, 666));
    // An image without a width has no proportion to keep, so the result is an empty rectangle
    // instead of a division by zero.
    EXPECT_EQ(KLChartPrintRect(QSize(0, 200), 1000), QRect());
}

TEST(ChartWindow, PlacedOverTheOwnerWithinTheWorkArea)
{
    // The numbers fit a window of 800 x 600 centred over the owner: 100 + (1200 - 800) / 2 = 300
    // and 50 + (900 - 600) / 2 = 200.
    EXPECT_EQ(KLChartWindowPosition(QPoint(100, 50), QSize(1200, 900), QSize(1920, 1080)), QPoint(300, 200));
    // Centring would give 1700, 850 and run over the edge, so the position is held at 1920 - 800 =
    // 1120 and 1080 - 600 = 480.
    EXPECT_EQ(KLChartWindowPosition(QPoint(1500, 700), QSize(1200, 900), QSize(1920, 1080)), QPoint(1120, 480));
    // The markup of the first text is removed for the window caption. The second text is used only
    // when the first is empty, as the next check shows.
    EXPECT_EQ(KLChartWindowCaption(QStringLiteral("<b>Zeit</b> je Projekt"), QStringLiteral("T")),
              QStringLiteral("Zeit je Projekt"));
    EXPECT_EQ(KLChartWindowCaption(QString(), QStringLiteral("Titel")), QStringLiteral("Titel"));
}

} // namespace
