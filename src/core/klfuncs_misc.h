#pragma once
// Small routines of the central helper unit that need neither the database nor
// the settings: rounding the minutes of a time entry by its rounding mode, list
// membership of a text, the colours derived from the active style, the HLS
// luminance arithmetic behind them, the two small marks the trees paint and
// the colours of one category image.

#include "conversions.h"
#include "kl_hook.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

namespace kl {

// ---- colour values the routines below use ($00BBGGRR)

inline constexpr TColor KLColorWhite = 0x00FFFFFF;
inline constexpr TColor KLColorSilver = 0x00C0C0C0;
// The platform's "default colour" marker (no colour chosen).
inline constexpr TColor KLColorDefault = 0x20000000;
// The platform's "no colour" marker.
inline constexpr TColor KLColorNone = 0x1FFFFFFF;
// The base colour the style colours fall back to: RGB(241, 176, 107).
inline constexpr TColor KLStyleDefaultBaseColor = 0x006BB0F1;
// A base colour that stands for the default one in KLGetStyleColorDefault.
inline constexpr TColor KLStyleReplacedBaseColor = 0x0064C7EC;

// ---- rounding of time-entry minutes

// The rounding step of a time entry's rounding mode (fulltimestampmode): 0 off,
// 1 the billing unit, 2..8 full 5, 10, 15, 30, 45, 60 and 6 minutes; any
// other mode 0.
int KLFulltimestampStep(int mode, int billingUnit);
// The minutes rounded up to a whole number of steps of the mode. Unchanged when
// the step is 0 or less, or when the remainder (minutes mod step, with the sign
// of the minutes) is below the minimum remainder.
int KLRoundFulltimestampMinutes(int minutes, int mode, int billingUnit, int minRemainder);

// ---- lists

// True when the text equals, without regard to case, one field of the list
// (fields separated by ";", CR, LF or NUL; blanks around a field and one pair
// of enclosing quotes are dropped). An empty list gives false.
bool KLTextInList(const QString &list, const QString &text);

// ---- HLS luminance (hue, luminance and saturation 0..240, as the platform's
// colour helpers count them)

void ColorRGBToHLS(TColor color, int &hue, int &luminance, int &saturation);
TColor ColorHLSToRGB(int hue, int luminance, int saturation);
// The colour (system colours resolved) with its luminance moved by n units,
// held inside 0..240.
TColor ColorAdjustLuma(TColor color, int n);

// ---- style colours

// Resolves a colour through the active visual style (system colours to RGB).
// Unset: the usual default system colours (ColorToRgb), which serve the
// desktop; tests stand in for another style here.
using TKLStyleColorResolver = std::function<TColor(TColor color)>;
TTestHookSlot<TKLStyleColorResolver> &KLStyleColorResolver();
// The colour as the active style paints it.
TColor KLStyleSystemColor(TColor color);
// With useStyleColor: the style's colour for styleColor. Otherwise the base
// colour (resolved through the style; 0 stands for RGB(241, 176, 107)) with
// its luminance raised by 40.
TColor KLGetStyleColor(bool useStyleColor, TColor styleColor, TColor baseColor);
// As KLGetStyleColor, but a base colour of $0064C7EC means RGB(241, 176, 107)
// and the base colour is not resolved through the style.
TColor KLGetStyleColorDefault(bool useStyleColor, TColor baseColor, TColor styleColor);

// ---- marks painted into tree cells

// What the marks are painted on; the desktop adapts its painter to this.
class TKLMarkCanvas {
public:
    virtual ~TKLMarkCanvas() = default;
    // A filled polygon through the points (the last one closes it).
    virtual void Polygon(const QList<QPoint> &points, TColor pen, TColor brush) = 0;
};

// Rectangle edges count as on the platform: right = x + width, bottom = y + height.
// A small filled triangle in the top-right corner: (right - 5, top),
// (right - 1, top), (right - 1, top + 4). Nothing without canvas.
void KLDrawCornerMark(TKLMarkCanvas *canvas, const QRect &rect, TColor color);
// A silver downward arrow 6 pixels wide and 3 high at the left (left + 3) or
// right (right - 9) edge, vertically centred. Nothing without canvas.
void KLDrawSideArrow(TKLMarkCanvas *canvas, const QRect &rect, bool left);

// ---- category images

// The 16 x 16 image of one category, as colours: a white frame over the whole
// image, one pixel inside it a frame in frameColor, and one pixel further
// inside, when `gradient` is set, a two-colour gradient (direction code 2)
// from gradientFrom to gradientTo; without gradient the inside stays white.
// White is the transparent colour of the image.
struct TKLCategoryImage {
    QString key;              // the category's key
    TColor color = 0;         // its colour as stored
    TColor frameColor = 0;    // the colour darkened by 50 luminance units; silver for the none key
    bool gradient = false;    // false for the default colour and the none key
    TColor gradientFrom = 0;  // the colour
    TColor gradientTo = 0;    // the colour at 90 % brightness
};
// The images of a category list; image index = position in the list.
using TKLCategoryImageList = QList<TKLCategoryImage>;

// The image of a category with this key and colour.
TKLCategoryImage KLCategoryImageOf(const QString &key, TColor color);

} // namespace kl
