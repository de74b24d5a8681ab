// Rounding of time-entry minutes, list membership, the HLS luminance
// arithmetic, style colours, the two tree marks and category image colours.

#include "klfuncs_misc.h"

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Passing this id to KLCategoryImageOf gives a silver frame and no gradient, even with a real
// colour beside it; kCat stands for an ordinary category.
const QString kNone = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
const QString kCat = QStringLiteral("{6C1F0E2A-5B3D-4E8F-9A7C-1D2E3F4A5B6C}");

// The mode picks a step and the minutes go up to its next multiple, provided the remainder reaches
// the minimum. With mode 4 and minimum 5, 35 leaves 5 over 30 and becomes 45, while 31 leaves 1
// and stays. In mode 6 the step is 45, so 46 becomes 90. Whole multiples stay put even though
// their remainder 0 reaches a minimum of 0.
TEST(RoundFulltimestampMinutes, ModesStepsAndMinimumRemainder)
{
    struct Case {
        int minutes, mode, unit, minRemainder, expected;
    };
    const Case cases[] = {
        {31, 4, 0, 0, 45},    // full 15: up to the next quarter
        {30, 4, 0, 0, 30},    // already whole
        {31, 4, 0, 5, 31},    // remainder 1 below the minimum 5: unchanged
        {35, 4, 0, 5, 45},    // remainder 5 reaches the minimum
        {31, 1, 60, 0, 60},   // the billing unit
        {31, 1, 0, 0, 31},    // billing unit 0: no step
        {31, 1, -15, 0, 31},  // negative step: unchanged
        {31, 0, 60, 0, 31},   // off
        {31, 9, 60, 0, 31},   // unknown mode
        {-1, 4, 0, 0, -1},    // negative remainder below 0: unchanged
        {-31, 4, 0, -5, -30}, // rounded up towards zero
        {1, 2, 0, 0, 5},   {1, 3, 0, 0, 10}, {1, 5, 0, 0, 30},
        {1, 6, 0, 0, 45},  {46, 6, 0, 0, 90}, {1, 7, 0, 0, 60}, {7, 8, 0, 0, 12},
        {0, 4, 0, 0, 0},
    };
    // The four inputs are streamed into the failure message because a failing row in the loop
    // could not be told apart by its line.
    for (const Case &c : cases)
        EXPECT_EQ(KLRoundFulltimestampMinutes(c.minutes, c.mode, c.unit, c.minRemainder), c.expected)
            << c.minutes << " mode " << c.mode << " unit " << c.unit << " min " << c.minRemainder;
}

TEST(TextInList, FieldsComparedWithoutCase)
{
    EXPECT_TRUE(KLTextInList(QStringLiteral("a;B;c"), QStringLiteral("b")));
    EXPECT_TRUE(KLTextInList(QStringLiteral("a;B;c"), QStringLiteral("C")));
    EXPECT_FALSE(KLTextInList(QStringLiteral("a;B;c"), QStringLiteral("d")));
    EXPECT_FALSE(KLTextInList(QString(), QStringLiteral("b")));
    // A null list has no fields at all, so even an empty text is not found; this differs from the
    // list with an empty middle field below.
    EXPECT_FALSE(KLTextInList(QString(), QString()));
    // The capital umlaut also shows that case is ignored beyond the ASCII letters.
    EXPECT_TRUE(KLTextInList(QStringLiteral("a\r\nÄrger"), QStringLiteral("ärger"))) << "line breaks separate too";
    EXPECT_TRUE(KLTextInList(QStringLiteral("a;;c"), QString())) << "an empty field matches an empty text";
    EXPECT_TRUE(KLTextInList(QStringLiteral(" x ;y"), QStringLiteral("x"))) << "blanks around a field are dropped";
    // Whole fields are compared, so a text that is just part of a field does not count.
    EXPECT_FALSE(KLTextInList(QStringLiteral("ab;cd"), QStringLiteral("b")));
}

// Luminance runs from 0 to 240 here, not to 255, and ColorAdjustLuma adds its second argument on
// that scale. The expected channels below depend on this.
TEST(HlsLuminance, GreysAndRoundTrip)
{
    int h = 0, l = 0, s = 0;
    ColorRGBToHLS(KLColorWhite, h, l, s);
    EXPECT_EQ(l, 240);
    // Saturation 0 marks a grey. The hue is not checked, since a grey has none that means
    // anything.
    EXPECT_EQ(s, 0);
    // Grey channels are luminance x 255 / 240, truncated.
    EXPECT_EQ(ColorAdjustLuma(KLColorWhite, -50), RGBToColor(201, 201, 201));   // 190 x 255 / 240
    // 40 x 255 / 240 is 42.5, so rounding instead of truncating would give 43 and fail here.
    EXPECT_EQ(ColorAdjustLuma(0, 40), RGBToColor(42, 42, 42));                  // 40 x 255 / 240
    EXPECT_EQ(ColorAdjustLuma(KLColorWhite, 10), KLColorWhite) << "held at 240";
    // The luminance of this dark grey is far below 50, so the sum would be negative without the
    // lower bound.
    EXPECT_EQ(ColorAdjustLuma(RGBToColor(10, 10, 10), -50), 0u) << "held at 0";

    // Pure colours survive the round trip.
    for (TColor c : {RGBToColor(255, 0, 0), RGBToColor(0, 255, 0), RGBToColor(0, 0, 255), RGBToColor(255, 255, 0)}) {
        ColorRGBToHLS(c, h, l, s);
        // The HLS scale has fewer steps than the 256 of an RGB channel, so an exact round trip
        // cannot be expected of every colour; these saturated ones have to keep it.
        EXPECT_EQ(ColorHLSToRGB(h, l, s), c) << std::hex << c;
        EXPECT_EQ(ColorAdjustLuma(c, 0), c) << std::hex << c;
    }
}

TEST(StyleColors, LightenedBaseAndStyleColor)
{
    // RGB(241, 176, 107) in HLS: hue 21, luminance 164, saturation 199;
    // luminance 204 gives RGB(249, 219, 185).
    int h = 0, l = 0, s = 0;
    ColorRGBToHLS(KLStyleDefaultBaseColor, h, l, s);
    EXPECT_EQ(h, 21);
    EXPECT_EQ(l, 164);
    EXPECT_EQ(s, 199);
    const TColor lightened = RGBToColor(249, 219, 185);
    // A base of 0 is replaced by the default base, which is then lightened by 40: luminance 164
    // becomes 204.
    EXPECT_EQ(KLGetStyleColor(false, 0, 0), lightened);
    // The default form swaps this marker colour for the default base too, and lightens it in the
    // same way.
    EXPECT_EQ(KLGetStyleColorDefault(false, KLStyleReplacedBaseColor, 0), lightened);
    // White is already at 240, so adding 40 is held at the top and leaves it white.
    EXPECT_EQ(KLGetStyleColorDefault(false, KLColorWhite, 0), KLColorWhite);

    // A system colour as base is resolved through the style; the style colour
    // with the flag.
    const TColor buttonFace = 0x8000000F;
    // With the flag off, the second colour is the base and gets lightened; with the flag on, the
    // first colour is returned resolved but not lightened.
    EXPECT_EQ(KLGetStyleColor(false, 0, buttonFace), ColorAdjustLuma(ColorToRgb(buttonFace), 40));
    EXPECT_EQ(KLGetStyleColor(true, buttonFace, 0), ColorToRgb(buttonFace));

    // An installed style decides.
    const TKLStyleColorResolver saved = KLStyleColorResolver().set([](TColor c) {
        return c == 0x8000000F ? RGBToColor(0, 0, 128) : ColorToRgb(c);
    });
    // The installed resolver now turns the button face into dark blue, so both KLGetStyleColor
    // calls must follow it.
    EXPECT_EQ(KLGetStyleColor(true, buttonFace, 0), RGBToColor(0, 0, 128));
    EXPECT_EQ(KLGetStyleColor(false, 0, buttonFace), ColorAdjustLuma(RGBToColor(0, 0, 128), 40));
    EXPECT_EQ(KLGetStyleColorDefault(false, buttonFace, 0), ColorAdjustLuma(ColorToRgb(buttonFace), 40))
        << "the default form does not ask the style for the base";
    // The resolver is shared by the whole process, so the earlier one goes back. An ASSERT placed
    // between the two set calls would return early and leave the dark blue style to later tests.
    KLStyleColorResolver().set(saved);
}

struct RecordedPolygon {
    QList<QPoint> points;
    TColor pen;
    TColor brush;
};

// Keeps the polygons in drawing order instead of painting them, so that outlines and colours can
// be compared exactly.
class RecordingCanvas : public TKLMarkCanvas {
public:
    void Polygon(const QList<QPoint> &points, TColor pen, TColor brush) override
    {
        polygons.append({points, pen, brush});
    }
    QList<RecordedPolygon> polygons;
};

TEST(TreeMarks, CornerMarkAndSideArrow)
{
    RecordingCanvas canvas;
    // The edges named here are left + width and top + height. QRect's own right() and bottom() are
    // one less, 109 and 35, which matters when the marks are recalculated.
    const QRect cell(10, 20, 100, 16);   // right edge 110, bottom 36
    const TColor red = RGBToColor(255, 0, 0);
    KLDrawCornerMark(&canvas, cell, red);
    KLDrawSideArrow(&canvas, cell, true);
    KLDrawSideArrow(&canvas, cell, false);
    // Drawing without a canvas must simply return; the count of 3 below covers the calls with a
    // canvas.
    KLDrawCornerMark(nullptr, cell, red);
    KLDrawSideArrow(nullptr, cell, true);
    ASSERT_EQ(canvas.polygons.size(), 3);

    const RecordedPolygon &corner = canvas.polygons.at(0);
    // The triangle sits in the top right corner: from 110 - 5 to 110 - 1 along the top, then 4
    // down. The first point is repeated to close the outline.
    EXPECT_EQ(corner.points, (QList<QPoint>{{105, 20}, {109, 20}, {109, 24}, {105, 20}}));
    EXPECT_EQ(corner.pen, red);
    EXPECT_EQ(corner.brush, red);

    // x = left + 3 or right - 12 + 3; m = top + height / 2.
    EXPECT_EQ(canvas.polygons.at(1).points, (QList<QPoint>{{13, 28}, {19, 28}, {16, 31}, {13, 28}}));
    // Here x is 110 - 12 + 3 = 101 and m is 20 + 16 / 2 = 28. The arrow is 6 wide and its tip lies
    // 3 lower, at (104, 31). True draws at the left edge, false at the right.
    EXPECT_EQ(canvas.polygons.at(2).points, (QList<QPoint>{{101, 28}, {107, 28}, {104, 31}, {101, 28}}));
    EXPECT_EQ(canvas.polygons.at(2).pen, KLColorSilver);
    EXPECT_EQ(canvas.polygons.at(2).brush, KLColorSilver);
}

TEST(CategoryImages, FrameAndGradientColours)
{
    const TColor blue = RGBToColor(0, 0, 255);
    const TKLCategoryImage image = KLCategoryImageOf(kCat, blue);
    EXPECT_EQ(image.key, kCat);
    EXPECT_EQ(image.color, blue);
    // Blue has luminance 120, so the frame is the same hue at 70, a darker blue.
    EXPECT_EQ(image.frameColor, ColorAdjustLuma(blue, -50));
    // Without this check the one above would also pass if ColorAdjustLuma returned its input
    // unchanged.
    EXPECT_NE(image.frameColor, blue);
    EXPECT_TRUE(image.gradient);
    EXPECT_EQ(image.gradientFrom, blue);
    EXPECT_EQ(image.gradientTo, ScaleColorBrightness(blue, 0.9));

    const TKLCategoryImage plain = KLCategoryImageOf(kCat, KLColorDefault);
    EXPECT_FALSE(plain.gradient) << "the default colour gets a framed white image";

    const TKLCategoryImage none = KLCategoryImageOf(kNone, blue);
    // The id takes precedence over the colour: blue is passed, yet the frame is silver.
    EXPECT_EQ(none.frameColor, KLColorSilver);
    EXPECT_FALSE(none.gradient);
}

} // namespace
