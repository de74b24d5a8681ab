#pragma once
// Bitmap and drawing routines shared by the controls, the trees and the
// dialogs: smooth and plain resizing, grey and disabled glyphs, text with a
// shadow, three-slice backgrounds, PNG loading and resizing, gradient fills and
// alpha-blended colour fills.
//
// Bitmaps are QImages: a "24-bit" bitmap is Format_RGB888 (3 bytes a pixel), a
// "32-bit" one Format_ARGB32 or Format_RGB32 (4 bytes). Colours are stored
// colours (red in the low byte, system colours follow the palette).
//
// Painting never throws except where stated: a gradient with fewer than two
// colours and ResizePng of an image that is neither RGB nor RGBA.

#include "kl_exceptions.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cstdint>

namespace kl {

using TColor = quint32;

// A floating-point failure of a drawing routine (a gradient without two colours).
class EMathError : public Exception {
public:
    using Exception::Exception;
};

enum TGradientType { gtNone, gtHorizontal, gtVertical, gtHorizontalStripes, gtVerticalStripes, gtTheme };

// True for the types whose colour varies from left to right (vertical lines).
bool IsHorizontalGradient(TGradientType gradient);

// ---- resampling

// Area-averaging resampler of one row or column: SrcCount pixels (Src holds one
// more, repeating the last) into DstCount pixels of BytesPerPixel bytes.
void ResampleLine(const quint8 *src, int srcCount, quint8 *dst, int dstCount, int bytesPerPixel);

// Every row of src resampled into the row of the same index of dst (dst keeps
// its width; the heights must match). True.
bool SmoothResizeHorizontal(const QImage &src, QImage &dst);
// Every column of src resampled into the column of the same index of dst. True.
bool SmoothResizeVertical(const QImage &src, QImage &dst);
// Horizontal pass into a temporary image of dst's width and src's height, then
// the vertical pass. True when both succeed.
bool SmoothResizeBoth(const QImage &src, QImage &dst);
// dst (whose size is the target) takes src smoothly resized: a copy for the
// same size; a src that is neither 24- nor 32-bit is taken as 32-bit and dst
// gets src's format; one pass when one side keeps its size, else both. True;
// false for an empty source or target.
bool SmoothResizeBitmap(const QImage &src, QImage &dst);
// src drawn stretched over the whole of dst. True.
bool StretchResizeBitmap(const QImage &src, QImage &dst);
bool ResizeBitmap(const QImage &src, QImage &dst, bool stretch);
// bitmap resized to the new size (its format kept); on success it takes the
// result. The success.
bool ResizeBitmapInPlace(QImage &bitmap, int newWidth, int newHeight, bool stretch);

// ---- text with a shadow

// Draws text in shadowColor into rect moved by (offsetX, offsetY), then in
// textColor into rect, with Qt alignment/text flags; the painter's pen and
// background mode are as before afterwards. The height of the drawn text.
int PaintShadowText(QPainter &painter, const QRect &rect, const QString &text, TColor textColor, TColor shadowColor,
                    int offsetX, int offsetY, int flags);
// The same (no platform shadow-text routine on this desktop).
int DrawTextWithShadow(QPainter &painter, const QRect &rect, const QString &text, TColor textColor,
                       TColor shadowColor, int offsetX, int offsetY, int flags);

// ---- grey and disabled glyphs

// The grey value of a pixel: round(0.299 r + 0.587 g + 0.114 b), halves to even.
quint8 GrayscaleOf(quint8 red, quint8 green, quint8 blue);
// The image as a 24-bit image whose every pixel is its grey value.
void ConvertToGrayscale(QImage &bitmap);
// A two-glyph strip: the 24-bit image on the left, its grey copy on the right.
void MakeDisabledGlyph(QImage &bitmap);

// ---- three slices, PNG files and resources

// Draws image's 26-pixel-high slices: left cap (x 0..10) to rect's left 10
// pixels, the middle (x 10..20) stretched between, the right cap (the last 10
// columns) to the right 10 pixels, each over rect's height. Nothing for a null image.
void DrawThreeSliceImage(QPainter &painter, const QRect &rect, const QImage &image);

// Loads the named picture (KLLoadNamedPicture) into image. False for an empty
// or unknown name or a failed load; the image then keeps what it had.
bool LoadPngFromResource(const QString &name, QImage &image);
// The same from a file.
bool LoadPngFromFile(const QString &fileName, QImage &image);

// ---- fills

// One line of a gradient: its offset from the rectangle's left (horizontal
// types) or top edge, and its colour.
struct TGradientLine {
    int offset = 0;
    TColor color = 0;
    bool operator==(const TGradientLine &) const = default;
};
// The lines of a gradient over an extent of `extent` pixels, in drawing order
// (a segment's last line is drawn again as the next one's first). EMathError
// "Es müssen mindestens zwei Farben angegeben werden." for fewer than two
// colours; none for extent <= 0. A segment of no steps ends the list there;
// offsets outside the extent are left out. Stripe types darken every third
// line to 0.8 of its brightness.
QList<TGradientLine> GradientLines(int extent, TGradientType gradient, const QList<TColor> &colors);
// Draws the gradient lines across rect (vertical lines for horizontal types).
void GradientFillRect(QPainter &painter, const QRect &rect, TGradientType gradient, const QList<TColor> &colors);

// rect filled with color at constant opacity alpha/255 (source over).
void BlendColorRect(QPainter &painter, const QRect &rect, TColor color, quint8 alpha);

// The colour with its brightness (HSV value) scaled by factor; a factor that
// would take the value above 255 is limited to 255, a negative one to 0.
TColor ScaleColorBrightnessClamped(TColor color, double factor);

// ---- PNG images

// Bilinear resize in place to newWidth x newHeight. Only RGB and RGBA images;
// any other (palette, grey) raises EInvalidArgument "Only COLOR_RGBALPHA and
// COLOR_RGB formats are supported". A source narrower or lower than 2 pixels
// repeats its pixels; a new size below 1 gives a null image.
void ResizePng(QImage &png, int newWidth, int newHeight);
// bitmap becomes a 16-bit image of width x height filled with backColor, with
// png (when not null) drawn stretched over all of it.
void DrawPngOnBitmap(const QImage &png, QImage &bitmap, TColor backColor, int width, int height);

} // namespace kl
