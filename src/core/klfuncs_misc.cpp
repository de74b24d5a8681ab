/*
 * Whole-number helpers for minutes, lists and colours. A colour is shifted by splitting it into
 * hue, luminance and saturation, moving the luminance and building the colour again;
 * ColorAdjustLuma joins the two conversions, and the style colours and category frames go through
 * it. The resolver slot is the one piece of shared state, read again whenever a style colour is
 * needed. The marks are computed as points here and painted by the caller's canvas.
 */
#include "klfuncs_misc.h"

#include "guidkeys.h"
#include "guidtext.h"
#include "tokens.h"

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

// 240 divides evenly by 6, 3 and 2, so the hue sectors below (40, 80, 120 and 160 units) are exact
// in whole numbers.
constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;
// Hue of a grey (no saturation).
constexpr int kHueUndefined = kHlsMax * 2 / 3;

// Red sits in the lowest byte: $006BB0F1 splits into red 241, green 176 and blue 107.
int redOf(TColor c) { return int(c & 0xFF); }
int greenOf(TColor c) { return int((c >> 8) & 0xFF); }
int blueOf(TColor c) { return int((c >> 16) & 0xFF); }

// Gives one channel, on the 0..240 scale, from its place on the hue circle: rising from n1 to n2
// below 40, n2 up to 120, falling back up to 160, then n1. Adding 20 before dividing by 40 rounds
// to nearest. The wrap corrects one turn only, enough for a hue of 0..240 shifted by a third.
int hueToRgb(int n1, int n2, int hue)
{
    if (hue < 0)
        hue += kHlsMax;
    if (hue > kHlsMax)
        hue -= kHlsMax;
    if (hue < kHlsMax / 6)
        return n1 + (((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6));
    if (hue < kHlsMax / 2)
        return n2;
    if (hue < kHlsMax * 2 / 3)
        return n1 + (((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6));
    return n1;
}

// Clamps before the cast, because a quint8 would turn 256 into 0.
quint8 channel(int value)
{
    return quint8(std::clamp(value, 0, kRgbMax));
}

// Number of fields KLTextInList walks: one more than the field separators.
int countListFields(const QString &list)
{
    // A list without separators still has one field. CR and LF count separately, so "a", CR, LF,
    // "b" gives 3.
    int n = 1;
    for (QChar c : list) {
        const char16_t u = c.unicode();
        if (u == u';' || u == 0 || u == 10 || u == 13)
            ++n;
    }
    return n;
}

} // namespace

// ---- rounding

int KLFulltimestampStep(int mode, int billingUnit)
{
    switch (mode) {
    case 1: return billingUnit;
    case 2: return 5;
    case 3: return 10;
    case 4: return 15;
    case 5: return 30;
    case 6: return 45;
    case 7: return 60;
    case 8: return 6;
    default: return 0;
    }
}

int KLRoundFulltimestampMinutes(int minutes, int mode, int billingUnit, int minRemainder)
{
    // Also keeps a billing unit of 0 away from the % and / below.
    const int step = KLFulltimestampStep(mode, billingUnit);
    if (step <= 0)
        return minutes;
    // C++'s % keeps the sign of the dividend, as the remainder here must.
    if (minutes % step < minRemainder)
        return minutes;
    // Computed in whole numbers, so no floating-point rounding mode is touched
    // (other threads share it).
    const qint64 m = minutes;
    // With step 15 and minimum remainder 3, 17 minutes stay 17 (remainder 2), while 20 leave 5, so
    // the quotient 1 becomes 2 and the result is 30. An exact multiple is not raised.
    qint64 quotient = m / step;
    if (m % step > 0)
        ++quotient;
    return int(quotient * step);
}

// ---- lists

bool KLTextInList(const QString &list, const QString &text)
{
    if (list.isEmpty())
        return false;
    const QString wanted = text.toUpper();
    const int count = countListFields(list);
    for (int i = 1; i <= count; ++i) {
        if (GetCsvField(list, i, u';').toUpper() == wanted)
            return true;
    }
    return false;
}

// ---- HLS

void ColorRGBToHLS(TColor color, int &hue, int &luminance, int &saturation)
{
    const int r = redOf(color), g = greenOf(color), b = blueOf(color);
    const int cMax = std::max({r, g, b});
    const int cMin = std::min({r, g, b});
    luminance = ((cMax + cMin) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    // Greys must leave here: diff is 0 and divides below, and for black or white the saturation
    // divisor would be 0 as well.
    if (cMax == cMin) {
        saturation = 0;
        hue = kHueUndefined;
        return;
    }
    const int sum = cMax + cMin;
    const int diff = cMax - cMin;
    if (luminance <= kHlsMax / 2)
        saturation = (diff * kHlsMax + sum / 2) / sum;
    else
        saturation = (diff * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);
    // Each delta is the channel's distance below the maximum, scaled to 0..40, one sixth of the
    // circle.
    const int rDelta = ((cMax - r) * (kHlsMax / 6) + diff / 2) / diff;
    const int gDelta = ((cMax - g) * (kHlsMax / 6) + diff / 2) / diff;
    const int bDelta = ((cMax - b) * (kHlsMax / 6) + diff / 2) / diff;
    if (r == cMax)
        hue = bDelta - gDelta;
    else if (g == cMax)
        hue = kHlsMax / 3 + rDelta - bDelta;
    else
        hue = 2 * kHlsMax / 3 + gDelta - rDelta;
    // Red with more blue than green lands below 0: magenta (255, 0, 255) gives 0 - 40, which wraps
    // to 200.
    if (hue < 0)
        hue += kHlsMax;
    if (hue > kHlsMax)
        hue -= kHlsMax;
}

TColor ColorHLSToRGB(int hue, int luminance, int saturation)
{
    if (saturation == 0) {
        const quint8 grey = channel(luminance * kRgbMax / kHlsMax);
        return RGBToColor(grey, grey, grey);
    }
    int magic2 = 0;
    if (luminance <= kHlsMax / 2)
        magic2 = (luminance * (kHlsMax + saturation) + kHlsMax / 2) / kHlsMax;
    else
        magic2 = luminance + saturation - (luminance * saturation + kHlsMax / 2) / kHlsMax;
    // The two levels lie evenly around the luminance. Pure red (hue 0, luminance 120, saturation
    // 240) gives 240 and 0, and comes back as 255, 0, 0.
    const int magic1 = 2 * luminance - magic2;
    const auto part = [&](int h) { return (hueToRgb(magic1, magic2, h) * kRgbMax + kHlsMax / 2) / kHlsMax; };
    return RGBToColor(channel(part(hue + kHlsMax / 3)), channel(part(hue)), channel(part(hue - kHlsMax / 3)));
}

TColor ColorAdjustLuma(TColor color, int n)
{
    int h = 0, l = 0, s = 0;
    // Silver raised by 40 goes from luminance 181 to 221 and comes out as grey 234.
    ColorRGBToHLS(ColorToRgb(color), h, l, s);
    return ColorHLSToRGB(h, std::clamp(l + n, 0, kHlsMax), s);
}

// ---- style colours

KL_DEFINE_SLOT(KLStyleColorResolver)

TColor KLStyleSystemColor(TColor color)
{
    const TKLStyleColorResolver resolver = KLStyleColorResolver().get();
    return resolver ? resolver(color) : ColorToRgb(color);
}

TColor KLGetStyleColor(bool useStyleColor, TColor styleColor, TColor baseColor)
{
    if (useStyleColor)
        return KLStyleSystemColor(styleColor);
    const TColor base = baseColor != 0 ? KLStyleSystemColor(baseColor) : KLStyleDefaultBaseColor;
    return ColorAdjustLuma(base, 40);
}

// The two colour parameters stand in the opposite order to KLGetStyleColor; both are TColor, so
// the compiler does not notice a swap.
TColor KLGetStyleColorDefault(bool useStyleColor, TColor baseColor, TColor styleColor)
{
    if (useStyleColor)
        return KLStyleSystemColor(styleColor);
    const TColor base = baseColor == KLStyleReplacedBaseColor ? KLStyleDefaultBaseColor : baseColor;
    return ColorAdjustLuma(base, 40);
}

// ---- marks

void KLDrawCornerMark(TKLMarkCanvas *canvas, const QRect &rect, TColor color)
{
    if (!canvas)
        return;
    // One past the last pixel column, unlike QRect::right(), so right - 1 is the last column
    // inside.
    const int right = rect.x() + rect.width();
    const int top = rect.y();
    canvas->Polygon({QPoint(right - 5, top), QPoint(right - 1, top), QPoint(right - 1, top + 4),
                     QPoint(right - 5, top)},
                    color, color);
}

void KLDrawSideArrow(TKLMarkCanvas *canvas, const QRect &rect, bool left)
{
    if (!canvas)
        return;
    const int right = rect.x() + rect.width();
    const int x = left ? rect.x() + 3 : right - 12 + 3;
    const int m = rect.y() + rect.height() / 2;
    canvas->Polygon({QPoint(x, m), QPoint(x + 6, m), QPoint(x + 3, m + 3), QPoint(x, m)}, KLColorSilver,
                    KLColorSilver);
}

// ---- category images

TKLCategoryImage KLCategoryImageOf(const QString &key, TColor color)
{
    TKLCategoryImage image;
    image.key = key;
    image.color = color;
    const bool noneKey = key == kNoneGuid;
    image.frameColor = noneKey ? KLColorSilver : ColorAdjustLuma(color, -50);
    // When this is false, gradientFrom and gradientTo stay 0, so test it before reading them.
    image.gradient = !noneKey && color != KLColorDefault;
    if (image.gradient) {
        image.gradientFrom = color;
        image.gradientTo = ScaleColorBrightness(color, 0.9);
    }
    return image;
}

} // namespace kl
