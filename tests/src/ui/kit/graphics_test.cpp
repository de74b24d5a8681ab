/*
 * Checks the drawing, colour, scaling and PNG helpers by running them on small pictures in memory
 * and comparing pixels, formats and sizes with values worked out by hand. The averaging resampler
 * is also held against a slow reference written here: stepwiseResample does one line, and
 * stepwiseResize runs it over the rows and then over the columns of a picture. Since the reference
 * must match byte for byte, its truncation and its order of passes are part of what is tested. The
 * random pictures come from fixed seeds, so a failure can be repeated.
 */
#include "kl_graphics.h"

#include "conversions.h"

#include <QBuffer>
#include <QPair>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace kl;

namespace {

// A TColor holds red in its lowest byte, the reverse of qRgb: 0x0000FF is red and is expected as
// qRgb(255, 0, 0) below.
constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;

QImage filled(int w, int h, QColor color, QImage::Format format = QImage::Format_RGB32)
{
    // A new QImage has undefined pixels until it is filled.
    QImage image(w, h, format);
    image.fill(color);
    return image;
}

// The red value of each column of row 0 (horizontal gradients) or of each row.
QList<int> redsAlong(const QImage &image, bool horizontal)
{
    // Red alone is enough for the gradients tested here, as their colours are greys with three
    // equal channels.
    QList<int> reds;
    const int n = horizontal ? image.width() : image.height();
    for (int i = 0; i < n; ++i)
        reds.append(qRed(horizontal ? image.pixel(i, 0) : image.pixel(0, i)));
    return reds;
}

QImage paintGradient(int w, int h, TGradientType type, const QList<TColor> &colors)
{
    // The ground colour has a red of 1, which occurs in none of the expected lists, so a line left
    // undrawn shows up as a mismatch.
    QImage image = filled(w, h, QColor(1, 2, 3));
    QPainter painter(&image);
    GradientFillRect(painter, image.rect(), type, colors);
    return image;
}

} // namespace

TEST(GradientFillRect, ColoursAlongTheRectangle)
{
    struct Case {
        int extent;
        TGradientType type;
        QList<TColor> colors;
        QList<int> reds;
    };
    // Channels are cut off, not rounded: halfway between black and white is 127.5 and gives 127,
    // and step 2 of 9 is 56.67 and gives 56. Step 6 of 9 would be 170 exactly but is expected as
    // 169, for the same reason as the 84.
    const Case cases[] = {
        {5, gtHorizontal, {kBlack, kWhite, kBlack}, {0, 127, 255, 127, 0}},
        // t = 3/9 held as a double puts 255 * t just below 85.
        {10, gtHorizontal, {kBlack, kWhite}, {0, 28, 56, 84, 113, 141, 169, 198, 226, 255}},
        {5, gtVertical, {kBlack, kWhite, kBlack}, {0, 127, 255, 127, 0}},
        // gtNone and gtTheme give a plain vertical gradient.
        {3, gtNone, {kBlack, kWhite}, {0, 127, 255}},
    };
    for (const Case &c : cases) {
        const bool horizontal = IsHorizontalGradient(c.type);
        // The extent runs along the gradient and 4 pixels lie across it, so index 3 in the last
        // check is the far edge.
        const QImage image = paintGradient(horizontal ? c.extent : 4, horizontal ? 4 : c.extent, c.type, c.colors);
        EXPECT_EQ(redsAlong(image, horizontal), c.reds) << c.extent << " " << c.type;
        // The colour fills the whole line across the rectangle.
        EXPECT_EQ(qRed(horizontal ? image.pixel(c.extent - 1, 3) : image.pixel(3, c.extent - 1)), c.reds.last());
    }
}

TEST(GradientFillRect, StripesDarkenEveryThirdLine)
{
    // Both colours are the same grey of 200, so the gradient itself changes nothing and the
    // stripes stand alone: columns 0 and 3 drop to 160, four fifths of 200.
    const QImage image = paintGradient(6, 2, gtHorizontalStripes, {0xC8C8C8, 0xC8C8C8});
    EXPECT_EQ(redsAlong(image, true), (QList<int>{160, 200, 200, 160, 200, 200}));
}

TEST(GradientFillRect, OneColourRaisesAndAnEmptyRectangleDrawsNothing)
{
    QImage image = filled(10, 4, Qt::green);
    // QImage shares its data until one side is written to, so this copy keeps the pixels from
    // before the painting.
    const QImage before = image;
    QPainter painter(&image);
    // Caught by hand instead of with EXPECT_THROW, because the message is compared too.
    try {
        GradientFillRect(painter, image.rect(), gtHorizontal, {kBlack});
        FAIL() << "no error";
    } catch (const EMathError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Es müssen mindestens zwei Farben angegeben werden."));
    }
    // The painter is still usable after the exception. The rectangle has a width of 0, and two
    // valid colours make sure that its size is the reason nothing is drawn.
    GradientFillRect(painter, QRect(2, 0, 0, 4), gtHorizontal, {kBlack, kWhite});
    painter.end();
    EXPECT_EQ(image, before);
}

TEST(GradientFillRect, ASegmentOfNoStepsEndsTheDrawing)
{
    // One pixel, two colours: the only segment has no steps.
    EXPECT_TRUE(GradientLines(1, gtHorizontal, {kBlack, kWhite}).isEmpty());
    // Three pixels, four colours: segment length 1, the last segment has no steps.
    const QList<TGradientLine> lines = GradientLines(3, gtHorizontal, {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF});
    // Two segments of one step each give their start and end: red at 0 and green at 1, then green
    // at 1 and blue at 2. Offset 1 therefore appears twice with the same colour, and the white of
    // the last segment does not appear.
    const QList<TGradientLine> expected{{0, 0x0000FF}, {1, 0x00FF00}, {1, 0x00FF00}, {2, 0xFF0000}};
    EXPECT_EQ(lines, expected);
    // Many colours on few pixels: nothing outside the extent, nothing thrown.
    for (const TGradientLine &line : GradientLines(9, gtVertical, {1, 2, 3, 4, 5, 6, 7}))
        EXPECT_TRUE(line.offset >= 0 && line.offset < 9);
    QImage image = filled(1, 1, Qt::green);
    QPainter painter(&image);
    EXPECT_NO_THROW(GradientFillRect(painter, image.rect(), gtHorizontal, {kBlack, kWhite}));
}

TEST(ScaleColorBrightnessClamped, FactorsAboveWhiteStopAtWhite)
{
    const TColor orange = RGBToColor(200, 100, 50);
    // The plain function refuses a factor that leads out of the colour range; the clamped one
    // takes the same factor and stops at the limit.
    EXPECT_THROW(ScaleColorBrightness(orange, 2.0), ERangeError);
    const TColor bright = ScaleColorBrightnessClamped(orange, 2.0);
    // Looks at the red byte alone; what the other channels become is left open here.
    EXPECT_EQ(bright & 0xFF, 255u);
    EXPECT_EQ(ScaleColorBrightnessClamped(kWhite, 1.5), kWhite);
    // A factor that stays within the range gives the same colour in both functions, and a negative
    // one ends at black.
    EXPECT_EQ(ScaleColorBrightnessClamped(orange, 0.5), ScaleColorBrightness(orange, 0.5));
    EXPECT_EQ(ScaleColorBrightnessClamped(orange, -1), kBlack);
}

TEST(Grayscale, WeightsAndRounding)
{
    // Red counts for about 30 percent of the grey, 76 of 255. White must stay 255, so the weights
    // may lose nothing in the sum.
    EXPECT_EQ(GrayscaleOf(255, 0, 0), 76);
    EXPECT_EQ(GrayscaleOf(255, 255, 255), 255);
    QImage image = filled(2, 1, Qt::red, QImage::Format_ARGB32);
    image.setPixel(1, 0, qRgb(255, 255, 255));
    ConvertToGrayscale(image);
    // The conversion replaces the image by one with three bytes per pixel, so a caller loses the
    // alpha channel and must not rely on the former format.
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
    EXPECT_EQ(image.pixel(0, 0), qRgb(76, 76, 76));
    EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));
}

TEST(MakeDisabledGlyph, NormalLeftGreyRight)
{
    QImage image = filled(3, 2, Qt::red);
    MakeDisabledGlyph(image);
    // The picture doubles its width in place: x = 2 is the last column of the normal half, x = 3
    // the first of the grey half, with the 76 that pure red gives.
    ASSERT_EQ(image.size(), QSize(6, 2));
    EXPECT_EQ(image.pixel(2, 1), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(3, 0), qRgb(76, 76, 76));
}

TEST(ResampleLine, AveragesAreas)
{
    // Four pixels and the extra one behind them, which repeats the last and is not part of the
    // count passed. The first two average to 50, the other two to 227.5, cut off to 227.
    const quint8 src[] = {0, 100, 200, 255, 255};
    quint8 dst[2] = {};
    ResampleLine(src, 4, dst, 2, 1);
    EXPECT_EQ(dst[0], 50);
    EXPECT_EQ(dst[1], 227);
    // Enlarging repeats and blends; the extra pixel is never passed.
    const quint8 two[] = {0, 255, 255};
    quint8 four[4] = {};
    ResampleLine(two, 2, four, 4, 1);
    EXPECT_EQ(four[0], 0);
    EXPECT_EQ(four[3], 255);
}

namespace {

// The area averaging written out step by step in extended precision: the
// result the fast resampler must reproduce byte for byte, including the flat
// areas whose exact average is whole but whose extended sum falls just below.
void stepwiseResample(const quint8 *src, int srcCount, quint8 *dst, int dstCount, int bpp)
{
    using real = long double;
    // width is the number of source pixels that go into one target pixel, such as 1.5 for 3 to 2.
    const real scale = real(dstCount) / real(srcCount);
    const real width = 1.0L / scale;
    // need is the part of the current target pixel still to be filled, left the unused share of
    // source pixel i. With 10, 20, 30 shrunk to two pixels, the first takes all of 10 and half of
    // 20, a sum of 20 over 1.5, which gives 13. The second takes the other half of 20 and all of
    // 30, 40 over 1.5, which gives 26.
    real need = width, left = 1.0L;
    std::vector<real> acc(std::size_t(bpp), 0.0L), sample(std::size_t(bpp), 0.0L);
    int i = 0, j = 0, sampled = -1;
    while (j < dstCount) {
        if (i != sampled) {
            // next can be srcCount, so src must hold srcCount + 1 pixels. If rounding leaves a
            // sliver of need after the last pixel, i itself reaches srcCount; the extra pixel then
            // has to repeat the last one to keep the average right.
            const int next = std::min(i + 1, srcCount);
            for (int k = 0; k < bpp; ++k)
                sample[std::size_t(k)] = left * src[i * bpp + k] + (1.0L - left) * src[next * bpp + k];
            sampled = i;
        }
        // The source pixel ends before the target pixel is full: take all that is left of it and
        // go on to the next one.
        if (left < need) {
            for (int k = 0; k < bpp; ++k)
                acc[std::size_t(k)] += sample[std::size_t(k)] * left;
            need -= left;
            left = 1.0L;
            ++i;
        } else {
            for (int k = 0; k < bpp; ++k) {
                acc[std::size_t(k)] += sample[std::size_t(k)] * need;
                // The weights add up to width, so multiplying by scale turns the sum into the
                // average. Truncating makes a sum that falls just short of a whole number one
                // lower, and the fast version has to show the same.
                const real v = acc[std::size_t(k)] * scale;
                dst[j * bpp + k] = quint8(v <= 0 ? 0 : v >= 255 ? 255 : int(std::trunc(v)));
                acc[std::size_t(k)] = 0;
            }
            // The rest of this source pixel goes to the next target pixel. i stays, so the sample
            // is kept; when enlarging, several target pixels are filled from one source pixel this
            // way.
            left -= need;
            need = width;
            ++j;
        }
    }
}

} // namespace

TEST(ResampleLine, MatchesTheStepwiseAveragingForManySizes)
{
    // Lengths that enlarge, shrink, divide evenly and leave remainders; values
    // drawn from a few levels so that runs of equal values (flat areas) are common.
    const QList<QPair<int, int>> sizes{{256, 384}, {384, 256}, {100, 50}, {50, 100}, {7, 3},   {3, 7},
                                       {1, 5},     {5, 1},     {300, 401}, {640, 480}, {17, 1000}, {1000, 17},
                                       {30, 45},   {45, 30},   {99, 100},  {100, 99},  {2, 3},    {3, 2}};
    std::mt19937 random(24);
    for (const int levels : {3, 256}) {
        std::uniform_int_distribution<int> value(0, levels - 1);
        for (const auto &[srcCount, dstCount] : sizes)
            for (const int bpp : {1, 3, 4}) {
                std::vector<quint8> src(std::size_t((srcCount + 1) * bpp));
                // With three levels the bytes are 0, 127 or 254, plus 1 when a second draw is 0.
                // The largest is 2 * 127 + 1 = 255, which still fits a byte.
                for (quint8 &b : src)
                    b = quint8(levels == 256 ? value(random) : value(random) * 127 + (value(random) == 0));
                std::copy_n(src.end() - 2 * bpp, bpp, src.end() - bpp);   // the extra pixel repeats the last
                std::vector<quint8> expected(std::size_t(dstCount * bpp)), actual(expected.size());
                stepwiseResample(src.data(), srcCount, expected.data(), dstCount, bpp);
                ResampleLine(src.data(), srcCount, actual.data(), dstCount, bpp);
                ASSERT_EQ(actual, expected) << srcCount << " -> " << dstCount << ", " << bpp << " bytes, "
                                            << levels << " levels";
            }
    }
}

// Each pass of SmoothResizeBitmap line by line with the stepwise averaging:
// rows first into the target width, then columns into the target height.
QImage stepwiseResize(const QImage &src, QSize target)
{
    // Covers the formats used by the cases below: three bytes for RGB888, four for RGB32 and
    // ARGB32.
    const int bpp = src.format() == QImage::Format_RGB888 ? 3 : 4;
    // The picture between the passes already has the target width but still the source height. Its
    // bytes are truncated, so swapping the passes could change the result.
    QImage rows(target.width(), src.height(), src.format());
    std::vector<quint8> line(std::size_t((src.width() + 1) * bpp));
    for (int y = 0; y < src.height(); ++y) {
        // The row is copied out because the resampler needs the extra pixel behind it, which the
        // next line fills with the last pixel of the row.
        std::copy_n(src.constScanLine(y), src.width() * bpp, line.begin());
        std::copy_n(src.constScanLine(y) + (src.width() - 1) * bpp, bpp, line.begin() + src.width() * bpp);
        stepwiseResample(line.data(), src.width(), rows.scanLine(y), target.width(), bpp);
    }
    QImage out(target, src.format());
    std::vector<quint8> column(std::size_t((src.height() + 1) * bpp)), result(std::size_t(target.height() * bpp));
    for (int x = 0; x < target.width(); ++x) {
        // Runs one step past the last row; std::min then picks the last row again as the extra
        // pixel of the column.
        for (int y = 0; y <= src.height(); ++y)
            std::copy_n(rows.constScanLine(std::min(y, src.height() - 1)) + x * bpp, bpp, column.begin() + y * bpp);
        stepwiseResample(column.data(), src.height(), result.data(), target.height(), bpp);
        for (int y = 0; y < target.height(); ++y)
            std::copy_n(result.data() + y * bpp, bpp, out.scanLine(y) + x * bpp);
    }
    return out;
}

TEST(SmoothResizeBitmap, BothPassesMatchTheStepwiseAveraging)
{
    // The picture of the benchmark, and odd sizes in both formats with flat
    // areas and noise, enlarged and reduced (so that whole blocks of lanes and
    // the lanes left over are both computed).
    std::mt19937 random(7);
    // A level times 85 gives 0, 85, 170 or 255.
    std::uniform_int_distribution<int> level(0, 3), noise(0, 255);
    const struct {
        QSize from, to;
        QImage::Format format;
        bool benchmarkPicture;
    } cases[] = {{{256, 256}, {384, 384}, QImage::Format_RGB32, true},
                 {{37, 23}, {50, 71}, QImage::Format_RGB32, false},
                 {{50, 71}, {37, 23}, QImage::Format_ARGB32, false},
                 {{19, 40}, {57, 17}, QImage::Format_RGB888, false},
                 {{300, 9}, {401, 30}, QImage::Format_RGB888, false}};
    for (const auto &c : cases) {
        QImage src(c.from, c.format);
        // Blocks of 4 by 3 pixels alternate like a chessboard. Where x / 4 + y / 3 is odd, green
        // is a flat 255 and the other channels take few levels; elsewhere each channel is noise.
        // For example x = 5, y = 2 gives 1 + 0 and a level, x = 5, y = 4 gives 1 + 1 and noise.
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x)
                src.setPixel(x, y, c.benchmarkPicture ? qRgb(x, y, (x * y) & 0xFF)
                                   : (x / 4 + y / 3) % 2 ? qRgb(level(random) * 85, 255, level(random) * 85)
                                                         : qRgba(noise(random), noise(random), noise(random), noise(random)));
        QImage dst(c.to, c.format);
        ASSERT_TRUE(SmoothResizeBitmap(src, dst));
        const QImage expected = stepwiseResize(src, c.to);
        // Compared row by row over the pixel bytes, because QImage pads its lines to a multiple of
        // four bytes: 57 RGB888 pixels take 171 of 172 bytes, and the last one is undefined.
        for (int y = 0; y < c.to.height(); ++y)
            ASSERT_EQ(0, std::memcmp(dst.constScanLine(y), expected.constScanLine(y),
                                     std::size_t(c.to.width() * (c.format == QImage::Format_RGB888 ? 3 : 4))))
                << c.from.width() << "x" << c.from.height() << " -> " << c.to.width() << "x" << c.to.height()
                << ", row " << y;
    }
}

TEST(SmoothResizeBitmap, PassesBySize)
{
    // Rows alternating black and white halve into grey rows.
    QImage src(100, 50, QImage::Format_RGB888);
    // Each target row averages one black and one white row to 127.5, cut off to 127. The width
    // stays the same, so the change comes from the height alone.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            src.setPixel(x, y, y % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    QImage dst(100, 25, QImage::Format_RGB888);
    ASSERT_TRUE(SmoothResizeBitmap(src, dst));
    EXPECT_EQ(dst.size(), QSize(100, 25));
    EXPECT_EQ(dst.pixel(7, 3), qRgb(127, 127, 127));
    QImage same(100, 50, QImage::Format_RGB888);
    ASSERT_TRUE(SmoothResizeBitmap(src, same));
    EXPECT_EQ(same, src);
    // An 8-bit source is taken as 32-bit and the target follows it.
    const QImage grey = filled(4, 4, Qt::gray).convertToFormat(QImage::Format_Grayscale8);
    // The target's own size is kept, but its format is replaced, so a caller must not go on using
    // the format it created the target with.
    QImage both(2, 3, QImage::Format_RGB888);
    ASSERT_TRUE(SmoothResizeBitmap(grey, both));
    EXPECT_EQ(both.format(), QImage::Format_ARGB32);
    EXPECT_EQ(both.size(), QSize(2, 3));
    // A flat area has to come out with its exact grey, without losing one to truncation.
    EXPECT_EQ(qGreen(both.pixel(1, 2)), qGreen(grey.pixel(0, 0)));
    QImage inPlace = src;
    ASSERT_TRUE(ResizeBitmapInPlace(inPlace, 50, 10, false));
    EXPECT_EQ(inPlace.size(), QSize(50, 10));
    ASSERT_TRUE(ResizeBitmapInPlace(inPlace, 20, 5, true));
    EXPECT_EQ(inPlace.size(), QSize(20, 5));
}

TEST(ResizePng, BilinearWithRounding)
{
    QImage png(2, 2, QImage::Format_RGB32);
    png.setPixel(0, 0, qRgb(0, 0, 0));
    png.setPixel(1, 0, qRgb(255, 0, 0));
    png.setPixel(0, 1, qRgb(0, 0, 0));
    png.setPixel(1, 1, qRgb(255, 0, 0));
    // The last column lies three quarters of the way, so the full 255 of the right edge is not
    // reached. Both source rows are equal, so the vertical direction adds nothing.
    ResizePng(png, 4, 4);
    ASSERT_EQ(png.size(), QSize(4, 4));
    // fx = x / 4: 0, 0.25, 0.5, 0.75 of the way; 127.5 rounds to even.
    EXPECT_EQ(redsAlong(png, true), (QList<int>{0, 64, 128, 191}));

    QImage rgba(2, 1, QImage::Format_ARGB32);
    rgba.setPixel(0, 0, qRgba(10, 20, 30, 0));
    // With two target columns x = 1 lies halfway, so alpha is half of 200. The colours of both
    // pixels are equal and only alpha varies; the single row also has to serve as its own
    // neighbour.
    rgba.setPixel(1, 0, qRgba(10, 20, 30, 200));
    ResizePng(rgba, 2, 2);
    EXPECT_EQ(rgba.format(), QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(rgba.pixel(1, 0)), 100);
}

TEST(ResizePng, ASourceUnderTwoPixelsRepeatsItsPixels)
{
    QImage column(1, 3, QImage::Format_RGB32);
    column.setPixel(0, 0, qRgb(0, 0, 0));
    column.setPixel(0, 1, qRgb(100, 0, 0));
    column.setPixel(0, 2, qRgb(200, 0, 0));
    // Row y is taken from y * 2 / 6 of the source, so row 3 falls exactly on source row 1 with its
    // 100. The single column has no neighbour to blend with and is repeated.
    ResizePng(column, 3, 6);
    ASSERT_EQ(column.size(), QSize(3, 6));
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(qRed(column.pixel(x, 0)), 0);
        EXPECT_EQ(qRed(column.pixel(x, 3)), 100);
    }
    QImage dot = filled(1, 1, QColor(9, 8, 7));
    ResizePng(dot, 5, 5);
    EXPECT_EQ(dot.pixel(4, 4), qRgb(9, 8, 7));
}

TEST(ResizePng, APalettePngRaises)
{
    QImage palette(4, 4, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
    // Fills with index 1 of the colour table, not with a colour.
    palette.fill(1);
    const QImage before = palette;
    try {
        ResizePng(palette, 8, 8);
        FAIL() << "no error";
    } catch (const EInvalidArgument &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Only COLOR_RGBALPHA and COLOR_RGB formats are supported"));
    }
    // The format is refused before the image is touched, so the caller keeps the picture after the
    // exception.
    EXPECT_EQ(palette, before);
}

TEST(LoadPng, AFailedLoadKeepsTheImage)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("a.png"));
    ASSERT_TRUE(filled(3, 2, Qt::blue).save(good));
    const QString bad = dir.filePath(QStringLiteral("b.png"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The name ends in .png but the content is no picture, so the load fails on the data and not
    // on a missing file. Closing the file writes the buffered bytes out before the load reads
    // them.
    f.write("no picture");
    f.close();

    QImage image;
    ASSERT_TRUE(LoadPngFromFile(good, image));
    EXPECT_EQ(image.size(), QSize(3, 2));
    // The five failing loads below go into the same image, which must still equal this copy at the
    // end.
    const QImage kept = image;
    EXPECT_FALSE(LoadPngFromFile(bad, image));
    EXPECT_FALSE(LoadPngFromFile(dir.filePath(QStringLiteral("missing.png")), image));
    EXPECT_FALSE(LoadPngFromFile(QString(), image));
    EXPECT_FALSE(LoadPngFromResource(QString(), image));
    EXPECT_FALSE(LoadPngFromResource(QStringLiteral("NO_SUCH_RESOURCE"), image));
    EXPECT_EQ(image, kept);
}

TEST(DrawThreeSliceImage, CapsAndStretchedMiddle)
{
    // Three slices of 10 columns each: red, green and blue.
    QImage slices(30, 26, QImage::Format_RGB32);
    slices.fill(Qt::green);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 10; ++x) {
            slices.setPixel(x, y, qRgb(255, 0, 0));
            slices.setPixel(20 + x, y, qRgb(0, 0, 255));
        }
    QImage target = filled(100, 40, Qt::white);
    QPainter painter(&target);
    // The caps keep their 10 columns while the height grows from 26 to 30: x = 9 is the last red
    // column, x = 90 the first blue one, and y = 34 the bottom row of the rectangle. The null
    // picture after it must leave the top strip white.
    DrawThreeSliceImage(painter, QRect(0, 5, 100, 30), slices);
    DrawThreeSliceImage(painter, QRect(0, 0, 100, 5), QImage());
    painter.end();
    EXPECT_EQ(target.pixel(9, 20), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(50, 20), qRgb(0, 255, 0));
    EXPECT_EQ(target.pixel(90, 34), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(50, 2), qRgb(255, 255, 255));
}

TEST(PaintShadowText, ShadowFirstThenTextAndThePainterAsBefore)
{
    QImage image = filled(60, 30, Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    // The pixel search below wants exact colours, and smoothed edges are blends; a large bold
    // stroke has pixels that are fully covered.
    font.setPixelSize(20);
    font.setBold(true);
    painter.setFont(font);
    // Green is neither of the two drawing colours, so a pen that is not put back would be noticed.
    painter.setPen(Qt::green);
    // In opaque mode Qt fills the box behind a text, and the second text would paint over part of
    // the first. The mode must therefore be off while drawing and back on afterwards.
    painter.setBackgroundMode(Qt::OpaqueMode);
    const int height = DrawTextWithShadow(painter, image.rect(), QStringLiteral("I"), kBlack, 0x0000FF, 3, 0,
                                          Qt::AlignLeft | Qt::AlignTop);
    EXPECT_GT(height, 0);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    EXPECT_EQ(painter.backgroundMode(), Qt::OpaqueMode);
    painter.end();
    bool black = false;
    bool red = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            black |= image.pixel(x, y) == qRgb(0, 0, 0);
            red |= image.pixel(x, y) == qRgb(255, 0, 0);
        }
    EXPECT_TRUE(black);
    EXPECT_TRUE(red);
}

TEST(BlendColorRect, ConstantOpacity)
{
    QImage image = filled(4, 4, Qt::white);
    QPainter painter(&image);
    // Black at 128 of 255 over white leaves 127; the tolerance of 1 allows for the rounding of the
    // blend. Column 3 lies outside the rectangle and stays white.
    BlendColorRect(painter, QRect(0, 0, 2, 4), kBlack, 128);
    EXPECT_EQ(painter.opacity(), 1.0);
    painter.end();
    EXPECT_NEAR(qRed(image.pixel(0, 0)), 127, 1);
    EXPECT_EQ(image.pixel(3, 0), qRgb(255, 255, 255));
}

TEST(DrawPngOnBitmap, SixteenBitBackgroundAndStretchedPicture)
{
    QImage bitmap;
    // Even without a picture the bitmap is created in the given size and filled with the
    // background. Pure red and white survive the 16-bit format unchanged, so they can be compared
    // exactly.
    DrawPngOnBitmap(QImage(), bitmap, 0x0000FF, 8, 6);
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB16);
    EXPECT_EQ(bitmap.size(), QSize(8, 6));
    EXPECT_EQ(bitmap.pixel(7, 5), qRgb(255, 0, 0));
    // The picture of 2 by 2 is stretched over the whole bitmap, so its white reaches the far
    // corner and replaces the background there.
    DrawPngOnBitmap(filled(2, 2, Qt::white), bitmap, 0x0000FF, 8, 6);
    EXPECT_EQ(bitmap.pixel(7, 5), qRgb(255, 255, 255));
}
