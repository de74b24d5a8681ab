// Draws the named pictures of the program into files: the message icons
// (icoQuestion ... icoShield, and icoOK ... icoKeys that callers of the
// message dialogs name), the task dialog's bitmaps (TD_...), the notes'
// icons (HINT_ICON_...), the header bands' icons (PNGINFO, PNGWARNING, PNGHINT
// and their small _S forms), the dialog buttons' glyphs (CSBTN...), the label
// backgrounds (PNGTHEME1 ... PNGTHEME25) and the busy animation
// (gifProgressCircleSticksSmall, a GIF). Built by the target kl_coredesktop_artwork
// (not part of the default build) and run with the output folder:
//   cmake --build build --target kl_coredesktop_artwork
//   QT_QPA_PLATFORM=offscreen build/src/core/desktop/kl_coredesktop_artwork src/core/desktop/images
// The files and kl_coredesktop.qrc are committed; run it again only when
// the artwork changes.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <QFile>
#include <QLinearGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Painter = std::function<void(QPainter &, int size)>;

// Output folder without a closing slash, since the writers add one themselves. main sets it before
// the first picture is drawn.
QString g_folder;
// Set to false by any failed write and never set back, so the remaining pictures are still drawn
// and main can report the failure in its exit code.
bool g_ok = true;

// Common path of the square pictures: a transparent image of size x size pixels is handed to draw
// with the size, then written as a PNG under the given name.
void save(const QString &name, int size, const Painter &draw)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without this fill, whatever the drawing leaves
    // uncovered would be random.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, size);
    // Painting has to be finished before the image is written, and the painter itself lives until
    // the end of the function.
    p.end();
    const QString file = g_folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!image.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        g_ok = false;
    }
}

// ---- message icons and task dialog bitmaps (drawn at their own size s)

void roundSign(QPainter &p, int s, const QColor &fill, const QString &glyph)
{
    // The 1.5 pixel pen reaches 0.75 pixels to either side of its line. With the inset of 1.5, a
    // 32 pixel sign is inked from 0.75 to 31.25 and its outline is not clipped.
    p.setPen(QPen(fill.darker(140), 1.5));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, s - 3, s - 3));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // Integer arithmetic, so the multiplication has to come first: 32 gives 21 and 16 gives 10,
    // whereas 2 / 3 alone would be 0.
    f.setPixelSize(s * 2 / 3);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, s, s), Qt::AlignCenter, glyph);
}

// Matches the signature save expects, so main passes it directly, at 32 and at 16 pixels.
void warningSign(QPainter &p, int s)
{
    QPolygonF tri{QPointF(s / 2.0, 1.5), QPointF(s - 1.5, s - 2.0), QPointF(1.5, s - 2.0)};
    p.setPen(QPen(QColor(180, 120, 0), 1.5));
    p.setBrush(QColor(255, 200, 40));
    p.drawPolygon(tri);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(s / 2);
    p.setFont(f);
    p.setPen(Qt::black);
    // The text box leaves out the top fifth, which moves the mark down to where the triangle is
    // wide: at 32 pixels it starts at y = 6 and is 25 high.
    p.drawText(QRect(0, s / 5, s, s * 4 / 5), Qt::AlignCenter, QStringLiteral("!"));
}

void shield(QPainter &p, int s)
{
    QPainterPath path;
    // The outline runs from the top middle to the right shoulder, down one curve to the tip and up
    // the mirrored curve to the left shoulder; closing it draws the left top edge.
    path.moveTo(s / 2.0, 1);
    path.lineTo(s - 3, s / 5.0);
    path.cubicTo(s - 3, s * 0.7, s * 0.7, s * 0.9, s / 2.0, s - 1);
    path.cubicTo(s * 0.3, s * 0.9, 3, s * 0.7, 3, s / 5.0);
    path.closeSubpath();
    p.setPen(QPen(QColor(30, 60, 140), 1.5));
    p.setBrush(QColor(60, 110, 200));
    p.drawPath(path);
    // A light field right of the centre line, painted after the shield so that it lies on top. At
    // 32 pixels it covers x 16 to 28 and y 6.4 to 17.6.
    p.fillRect(QRectF(s / 2.0, s / 5.0, s / 2.0 - 4, s * 0.35), QColor(250, 200, 40));
}

// Takes a size in pixels, not a factor per grid unit like the button glyphs below; a caller that
// has a factor must convert it first.
void disk(QPainter &p, int s)
{
    p.setPen(QPen(QColor(20, 50, 110), 1.5));
    p.setBrush(QColor(50, 100, 190));
    p.drawRoundedRect(QRectF(2, 2, s - 4, s - 4), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.25, 2, s * 0.5, s * 0.35));
    p.setBrush(QColor(200, 200, 200));
    // The fixed 2 pixels match the inset of the body: at size 16 this field ends at 13.68 and the
    // body at 14, so it stays inside at small sizes too.
    p.drawRect(QRectF(s * 0.22, s * 0.6, s * 0.56, s * 0.38 - 2));
}

void arrow(QPainter &p, int s, const QColor &color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPolygonF head{QPointF(s * 0.5, s * 0.15), QPointF(s - 1.0, s * 0.5), QPointF(s * 0.5, s * 0.85)};
    p.drawPolygon(head);
    // The shaft runs on under the head so that no antialiased seam shows between them: at 16
    // pixels it ends at 9.8 while the head starts at 8.
    p.drawRect(QRectF(1, s * 0.38, s * 0.55, s * 0.24));
}

void chevron(QPainter &p, int s, bool up, const QColor &ring)
{
    p.setPen(QPen(ring, 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
    p.setPen(QPen(QColor(60, 60, 60), 1.6));
    // The angle is placed from the centre in fixed pixels, 4 to each side and 2 up and down. Only
    // the ring follows s, so the proportions suit the 19 pixels main asks for.
    const qreal m = s / 2.0;
    if (up)
        p.drawPolyline(QPolygonF{QPointF(m - 4, m + 2), QPointF(m, m - 2), QPointF(m + 4, m + 2)});
    else
        p.drawPolyline(QPolygonF{QPointF(m - 4, m - 2), QPointF(m, m + 2), QPointF(m + 4, m - 2)});
}

// ---- the notes' icons (drawn on a 16-unit grid, scaled to the size)

void hintIcon(const QString &name, const std::function<void(QPainter &)> &draw)
{
    // Twice the note's 16 pixels, so that a larger DPI still gets a sharp icon.
    save(name, 32, [&](QPainter &p, int s) {
        // After this scaling the callbacks work in units from 0 to 16 whatever the size. Pens and
        // the font grow with it: at 32 pixels a pen of width 1 is 2 pixels wide and the 11 unit
        // font 22 pixels high.
        p.scale(s / 16.0, s / 16.0);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(11);
        p.setFont(font);
        draw(p);
    });
}

// Inset by half a unit, so that an outline one unit wide fills the grid exactly from 0 to 16.
const QRectF kHintCircle(0.5, 0.5, 15, 15);

// A filled shape with a thin outline.
void outlined(QPainter &p, const QPolygonF &shape, const QColor &outline, const QColor &fill)
{
    p.setPen(outline);
    p.setBrush(fill);
    p.drawPolygon(shape);
}

void letterIn(QPainter &p, const QColor &fill, const QString &letter)
{
    p.setPen(fill.darker(130));
    p.setBrush(fill);
    p.drawEllipse(kHintCircle);
    p.setPen(Qt::white);
    // Uses the bold font that hintIcon has set on the painter, so this works as intended only
    // inside a hintIcon callback.
    p.drawText(kHintCircle, Qt::AlignCenter, letter);
}

// ---- the dialog buttons' glyphs (drawn on a 16-unit grid, k pixels a unit)

void check(QPainter &p, double k, const QColor &color)
{
    // Points and pen width are both multiplied by k, so a smaller k shrinks the whole mark. It
    // shrinks towards the origin, not the centre: with 0.7 k it spans x 1.75 to 9.45 units and
    // sits at the upper left.
    p.setPen(QPen(color, 2.5 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{2.5 * k, 8.5 * k}, {6 * k, 12 * k}, {13.5 * k, 3.5 * k}});
}

void cross(QPainter &p, double k, const QColor &color)
{
    // The round caps add half the pen width, 1.25 units, beyond each end, so the cross covers
    // about 2.25 to 13.75.
    p.setPen(QPen(color, 2.5 * k, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5 * k, 3.5 * k), QPointF(12.5 * k, 12.5 * k));
    p.drawLine(QPointF(12.5 * k, 3.5 * k), QPointF(3.5 * k, 12.5 * k));
}

void plus(QPainter &p, double k, const QColor &color)
{
    // Both strokes are 9 units long and cross at (8, 8.5).
    p.setPen(QPen(color, 2.5 * k, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8 * k, 4 * k), QPointF(8 * k, 13 * k));
    p.drawLine(QPointF(3.5 * k, 8.5 * k), QPointF(12.5 * k, 8.5 * k));
}

void page(QPainter &p, double k)
{
    p.setPen(QPen(QColor(90, 90, 90), k));
    p.setBrush(Qt::white);
    // The step from (10, 1) to (13, 4) cuts off the upper right corner like a folded sheet.
    p.drawPolygon(QPolygonF{{3 * k, 1 * k}, {10 * k, 1 * k}, {13 * k, 4 * k}, {13 * k, 15 * k}, {3 * k, 15 * k}});
}

// A triangle pointing left or right, moved by dx units.
void pointer(QPainter &p, double k, double dx, bool left)
{
    // Base and tip are 7 units apart and dx moves both, which lets two pointers be set side by
    // side for the double glyphs.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 80, 160));
    if (left)
        p.drawPolygon(QPolygonF{{(11 + dx) * k, 3 * k}, {(11 + dx) * k, 13 * k}, {(4 + dx) * k, 8 * k}});
    else
        p.drawPolygon(QPolygonF{{(5 + dx) * k, 3 * k}, {(5 + dx) * k, 13 * k}, {(12 + dx) * k, 8 * k}});
}

void pointerUpDown(QPainter &p, double k, bool up)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 80, 160));
    if (up)
        p.drawPolygon(QPolygonF{{3 * k, 11 * k}, {13 * k, 11 * k}, {8 * k, 4 * k}});
    else
        p.drawPolygon(QPolygonF{{3 * k, 5 * k}, {13 * k, 5 * k}, {8 * k, 12 * k}});
}

void magnifier(QPainter &p, double k, double scale, double dx, double dy)
{
    // scale changes the size of the glass and its pens, while dx and dy move it in unscaled units.
    // With scale 0.7 and an offset of 4 the lens lies at 5 to 10.6 and the handle ends at 13.4.
    p.setPen(QPen(QColor(50, 50, 50), 1.5 * k * scale));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF((dx + 1) * k, (dy + 1) * k, 8 * k * scale, 8 * k * scale));
    p.setPen(QPen(QColor(50, 50, 50), 2.5 * k * scale, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF((dx + 1 + 7.5 * scale) * k, (dy + 1 + 7.5 * scale) * k),
               QPointF((dx + 1 + 12 * scale) * k, (dy + 1 + 12 * scale) * k));
}

void printer(QPainter &p, double k)
{
    p.setPen(QPen(QColor(70, 70, 70), k));
    p.setBrush(Qt::white);
    // Drawn from back to front: the sheet going in, the housing, then the sheet coming out, which
    // overlaps the housing from y 10.5 to 12.5 and would be hidden if drawn earlier.
    p.drawRect(QRectF(4.5 * k, 1.5 * k, 7 * k, 5 * k));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(1.5 * k, 6.5 * k, 13 * k, 6 * k));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5 * k, 10.5 * k, 7 * k, 4 * k));
}

void wand(QPainter &p, double k)
{
    p.setPen(QPen(QColor(60, 60, 60), 2 * k, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2 * k, 14 * k), QPointF(10 * k, 6 * k));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 190, 20));
    // A four-pointed star round (12, 4): the corners alternate between 3.5 units from the centre
    // and one unit off in both directions.
    p.drawPolygon(QPolygonF{{12 * k, 0.5 * k}, {13 * k, 3 * k}, {15.5 * k, 4 * k}, {13 * k, 5 * k}, {12 * k, 7.5 * k},
                            {11 * k, 5 * k}, {8.5 * k, 4 * k}, {11 * k, 3 * k}});
}

void circularArrow(QPainter &p, double k, const QColor &color)
{
    p.setPen(QPen(color, 2 * k, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From 90
    // over 270 degrees the arc leaves the upper right quarter open.
    p.drawArc(QRectF(2.5 * k, 2.5 * k, 11 * k, 11 * k), 90 * 16, 270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The head sits on the arc's upper end at (8, 2.5) and points right into the gap, so the arrow
    // reads as turning clockwise.
    p.drawPolygon(QPolygonF{{8 * k, 0}, {12 * k, 2.5 * k}, {8 * k, 5.5 * k}});
}

// A glyph of the 16-unit grid saved at `size` pixels.
void glyph(const QString &name, int size, const std::function<void(QPainter &, double k)> &draw)
{
    // Turns the pixel size into the factor k: 16 pixels give 1 and 32 give 2. One drawing function
    // can so serve a button glyph and a dialog picture.
    save(name, size, [&](QPainter &p, int s) { draw(p, s / 16.0); });
}

// ---- the pictures the callers of the message dialogs name (32 pixels,
// drawn on the 16-unit grid like the glyphs)

// A person's head and shoulders.
void person(QPainter &p, double k, const QColor &color)
{
    p.setPen(QPen(color.darker(150), k * 0.6));
    p.setBrush(color);
    // The figure is centred on x = 7.5, slightly left of the middle; a badge added afterwards
    // covers part of the right shoulder.
    p.drawEllipse(QRectF(4.5 * k, 1 * k, 6 * k, 6 * k));
    QPainterPath body;
    body.moveTo(1.5 * k, 15 * k);
    body.cubicTo(1.5 * k, 9 * k, 4 * k, 8 * k, 7.5 * k, 8 * k);
    body.cubicTo(11 * k, 8 * k, 13.5 * k, 9 * k, 13.5 * k, 15 * k);
    body.closeSubpath();
    p.drawPath(body);
}

// A small round badge at the lower right that carries a second meaning.
void badge(QPainter &p, double k, const QColor &fill, const std::function<void(QPainter &, double k)> &mark)
{
    p.setPen(QPen(fill.darker(140), k * 0.5));
    p.setBrush(fill);
    p.drawEllipse(QRectF(8.5 * k, 8.5 * k, 7 * k, 7 * k));
    // The mark gets the badge's corner as its origin and a smaller unit, so a function made for
    // the 16-unit grid fits the 7-unit circle. With k = 2 a unit of the mark is 0.875 pixels and
    // the circle 14 pixels wide. Restoring the painter keeps the shift from reaching later
    // drawing.
    p.save();
    p.translate(8.5 * k, 8.5 * k);
    mark(p, k * 7 / 16);
    p.restore();
}

void bin(QPainter &p, double k)
{
    p.setPen(QPen(QColor(70, 70, 70), k * 0.7));
    p.setBrush(QColor(190, 195, 200));
    // The body narrows towards the bottom; the lid and its handle follow as separate rectangles on
    // top.
    p.drawPolygon(QPolygonF{{3.5 * k, 4.5 * k}, {12.5 * k, 4.5 * k}, {11.5 * k, 15 * k}, {4.5 * k, 15 * k}});
    p.drawRect(QRectF(2 * k, 2.5 * k, 12 * k, 2 * k));
    p.drawRect(QRectF(6 * k, 1 * k, 4 * k, 1.5 * k));
    p.setPen(QPen(QColor(110, 110, 110), k * 0.8));
    for (const double x : {6.0, 8.0, 10.0})
        p.drawLine(QPointF(x * k, 6.5 * k), QPointF(x * k, 13 * k));
}

void database(QPainter &p, double k)
{
    const QColor body(60, 110, 190), rim(30, 60, 120);
    p.setPen(QPen(rim, k * 0.7));
    p.setBrush(body);
    QPainterPath can;
    can.moveTo(1.5 * k, 3 * k);
    can.lineTo(1.5 * k, 13 * k);
    // arcTo takes whole degrees, unlike drawArc below. Starting at 180 and sweeping 180
    // anticlockwise, it runs from the left side through the bottom to the right side.
    can.arcTo(QRectF(1.5 * k, 11 * k, 11 * k, 4 * k), 180, 180);
    can.lineTo(12.5 * k, 3 * k);
    can.closeSubpath();
    p.drawPath(can);
    p.setBrush(body.lighter(140));
    // Covers the straight upper edge of the path at y = 3 and so has to be drawn after it.
    p.drawEllipse(QRectF(1.5 * k, 1 * k, 11 * k, 4 * k));
    p.setBrush(Qt::NoBrush);
    // The lower half of an ellipse, drawn as a line across the can to suggest stacked disks.
    p.drawArc(QRectF(1.5 * k, 5.5 * k, 11 * k, 4 * k), 180 * 16, 180 * 16);
}

void envelope(QPainter &p, double k)
{
    p.setPen(QPen(QColor(90, 90, 90), k * 0.7));
    p.setBrush(QColor(250, 245, 225));
    p.drawRect(QRectF(1 * k, 3.5 * k, 14 * k, 10 * k));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{1 * k, 3.5 * k}, {8 * k, 9.5 * k}, {15 * k, 3.5 * k}});
    // The two lower folds end at y = 8, right below the flap, whose line passes x = 6 and x = 10
    // at about y = 7.8.
    p.drawLine(QPointF(1 * k, 13.5 * k), QPointF(6 * k, 8 * k));
    p.drawLine(QPointF(15 * k, 13.5 * k), QPointF(10 * k, 8 * k));
}

// A telephone handset, lying from the upper left to the lower right.
void handset(QPainter &p, double k)
{
    const QColor body(60, 60, 70);
    p.setPen(QPen(body.darker(130), k * 0.5));
    p.setBrush(body);
    QPainterPath shape;
    // One closed outline that starts and ends at (2, 3.5): over the earpiece, along the inner
    // curve to the mouthpiece and back along the outer curve.
    shape.moveTo(2 * k, 3.5 * k);
    shape.cubicTo(2 * k, 2 * k, 3 * k, 1 * k, 4.5 * k, 1 * k);
    shape.lineTo(6.5 * k, 3.5 * k);
    shape.lineTo(5 * k, 5.5 * k);
    shape.cubicTo(5.5 * k, 7.5 * k, 8.5 * k, 10.5 * k, 10.5 * k, 11 * k);
    shape.lineTo(12.5 * k, 9.5 * k);
    shape.lineTo(15 * k, 11.5 * k);
    shape.cubicTo(15 * k, 13 * k, 14 * k, 14 * k, 12.5 * k, 14 * k);
    shape.cubicTo(7 * k, 14 * k, 2 * k, 9 * k, 2 * k, 3.5 * k);
    shape.closeSubpath();
    p.drawPath(shape);
}

void clockFace(QPainter &p, double k)
{
    p.setPen(QPen(QColor(50, 50, 50), k));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1 * k, 1 * k, 14 * k, 14 * k));
    for (int hour = 0; hour < 12; hour += 3) {
        // Hour 0 lies at the top and the hours run clockwise because x uses the sine and y the
        // negated cosine. Hour 3 gives 90 degrees and a tick from x 13.5 to 14.5 at y = 8.
        const double angle = hour * M_PI / 6;
        p.drawLine(QPointF((8 + std::sin(angle) * 5.5) * k, (8 - std::cos(angle) * 5.5) * k),
                   QPointF((8 + std::sin(angle) * 6.5) * k, (8 - std::cos(angle) * 6.5) * k));
    }
    p.setPen(QPen(QColor(30, 30, 30), 1.3 * k, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8 * k, 8 * k), QPointF(8 * k, 3.5 * k));
    p.drawLine(QPointF(8 * k, 8 * k), QPointF(11.5 * k, 9.5 * k));
}

// A key: a ring as its bow, a shaft to the lower right and two bits.
void key(QPainter &p, double k, QPointF bow, QColor colour)
{
    // The key is drawn along the x axis round its bow and then turned by 45 degrees, which points
    // the shaft to the lower right as y grows downwards. save and restore let a second key start
    // from the unturned grid.
    p.save();
    p.translate(bow.x() * k, bow.y() * k);
    p.rotate(45);
    p.setPen(QPen(colour.darker(160), 0.8 * k));
    p.setBrush(colour);
    QPainterPath shape;
    shape.addEllipse(QPointF(0, 0), 3.2 * k, 3.2 * k);
    shape.addRect(QRectF(2.6 * k, -0.9 * k, 8.4 * k, 1.8 * k));
    shape.addRect(QRectF(8.4 * k, 0.9 * k, 1.2 * k, 2.0 * k));
    shape.addRect(QRectF(6.2 * k, 0.9 * k, 1.2 * k, 1.4 * k));
    // Shaft and ring overlap from 2.6 to 3.2 units. The default odd-even rule would leave a hole
    // there; the winding rule fills it, and simplified() merges the parts so that no inner
    // outlines are stroked.
    shape.setFillRule(Qt::WindingFill);
    p.drawPath(shape.simplified());
    // The eye of the bow is painted white, not cut out, so it stays white on any background.
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(-0.8 * k, 0), 1.2 * k, 1.2 * k);
    p.restore();
}

void bulb(QPainter &p, double k)
{
    p.setPen(QPen(QColor(170, 130, 0), k * 0.7));
    p.setBrush(QColor(255, 220, 60));
    // The glass ends at y = 10.5, exactly where the base starts; the two lines on the base stand
    // for its thread.
    p.drawEllipse(QRectF(3 * k, 0.5 * k, 10 * k, 10 * k));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(5.5 * k, 10.5 * k, 5 * k, 4.5 * k));
    p.setPen(QPen(QColor(110, 110, 110), k * 0.6));
    p.drawLine(QPointF(5.5 * k, 12 * k), QPointF(10.5 * k, 12 * k));
    p.drawLine(QPointF(5.5 * k, 13.5 * k), QPointF(10.5 * k, 13.5 * k));
}

// Two arrows that chase each other round a circle.
void syncArrows(QPainter &p, double k, const QColor &color)
{
    p.setPen(QPen(color, 2 * k, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(2.5 * k, 2.5 * k, 11 * k, 11 * k);
    // The arcs cover 20 to 160 and 200 to 340 degrees, which leaves a gap of 40 degrees on the
    // left and on the right for the heads.
    p.drawArc(ring, 20 * 16, 140 * 16);
    p.drawArc(ring, 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The heads mirror each other through the centre (8, 8): the left one points down and the
    // right one up, so both arrows turn anticlockwise. Changing a point of one means changing its
    // counterpart, for example (2.7, 9.5) and (13.3, 6.5).
    p.drawPolygon(QPolygonF{{0.5 * k, 6 * k}, {5 * k, 6 * k}, {2.7 * k, 9.5 * k}});
    p.drawPolygon(QPolygonF{{15.5 * k, 10 * k}, {11 * k, 10 * k}, {13.3 * k, 6.5 * k}});
}

void copies(QPainter &p, double k)
{
    // The second pass draws the same sheet 4 units further right and down. Its white fill covers
    // part of the first sheet, which makes it the front one.
    for (const double d : {0.0, 4.0}) {
        p.setPen(QPen(QColor(90, 90, 90), k * 0.7));
        p.setBrush(Qt::white);
        p.drawRect(QRectF((1.5 + d) * k, (1 + d) * k, 8.5 * k, 10.5 * k));
        p.setPen(QPen(QColor(150, 150, 150), k * 0.6));
        for (const double y : {3.5, 5.5, 7.5})
            p.drawLine(QPointF((3 + d) * k, (y + d) * k), QPointF((8.5 + d) * k, (y + d) * k));
    }
}

// A grey switch knob struck through in red: something stops working.
void deactivated(QPainter &p, double k)
{
    p.setPen(QPen(QColor(110, 110, 110), 2 * k, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // From 120 over 300 degrees the ring ends at 60, leaving a gap of 60 degrees at the top
    // through which the upright stroke passes.
    p.drawArc(QRectF(2.5 * k, 2.5 * k, 11 * k, 11 * k), 120 * 16, 300 * 16);
    p.drawLine(QPointF(8 * k, 1.5 * k), QPointF(8 * k, 7.5 * k));
    p.setPen(QPen(QColor(200, 40, 30), 2 * k, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2 * k, 14 * k), QPointF(14 * k, 2 * k));
}

// ---- the label backgrounds

// Theme n: a rounded band, lighter at the top, 30 x 26 pixels in three slices
// of 10 columns (caps and a middle that is stretched). The labels write white
// on the dark themes and black on the light ones.
void themeBackground(int theme)
{
    // Themes whose text is black. The list has to agree with the text colour the labels choose, or
    // their text would lose its contrast.
    static const int lightThemes[] = {4, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    const bool light = std::find(std::begin(lightThemes), std::end(lightThemes), theme) != std::end(lightThemes);
    // Steps of 47 degrees round the colour circle; 47 and 360 share no factor, so the 25 themes
    // get 25 different hues. Theme 1 gives 47, theme 8 gives 376 - 360 = 16.
    const int hue = (theme * 47) % 360;
    const QColor base = light ? QColor::fromHsv(hue, 40, 245) : QColor::fromHsv(hue, 200, 100);
    // Makes its own image because save() draws square pictures only.
    QImage image(30, 26, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 26);
    fill.setColorAt(0, base.lighter(light ? 103 : 120));
    fill.setColorAt(1, base.darker(light ? 106 : 110));
    p.setPen(QPen(base.darker(light ? 125 : 150), 1));
    p.setBrush(fill);
    // The half-pixel offset puts the 1 pixel outline on whole pixels, so it fills the 30 x 26
    // image exactly. The corner radius of 4 stays within the 10-column caps, leaving the middle
    // slice free of curves when it is stretched.
    p.drawRoundedRect(QRectF(0.5, 0.5, 29, 25), 4, 4);
    p.end();
    const QString file = g_folder + QStringLiteral("/PNGTHEME%1.png").arg(theme);
    if (!image.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        g_ok = false;
    }
}

// ---- the busy animation: a GIF of 12 frames, 24 x 24, looping

// Writes the frames as an animated GIF whose colour 0 is transparent. The image
// data is LZW-coded without compression: a clear code after every twelve
// pixels keeps the code width at its start, which every reader accepts.
bool writeGif(const QString &file, const std::vector<QImage> &frames, const std::vector<QRgb> &colors, int delayMs)
{
    QByteArray out("GIF89a");
    // GIF stores 16-bit numbers with the low byte first: 24 is written as 0x18, 0x00.
    const auto word = [&](int v) {
        out.append(char(v & 0xFF));
        out.append(char((v >> 8) & 0xFF));
    };
    // frames must not be empty, and each frame must have the size of the first one: this one size
    // is written for all of them and bounds the pixel loops.
    const int width = frames.front().width(), height = frames.front().height();
    word(width);
    word(height);
    out.append(char(0xF3));   // global colour table of 16 entries, 8 bits a channel
    out.append(char(0));
    out.append(char(0));
    // The table has to hold exactly the 16 entries announced above, so missing colours are filled
    // up with black. Pixel values must stay below 16.
    for (int i = 0; i < 16; ++i) {
        const QRgb c = i < int(colors.size()) ? colors[std::size_t(i)] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end: 3 bytes of header, 11 of name and 5 of loop data make 19.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);   // loop for ever
    for (const QImage &frame : frames) {
        out.append("\x21\xF9\x04\x09", 4);   // restore the background, colour 0 transparent
        // GIF counts the delay in hundredths of a second, so 80 ms becomes 8; anything below a
        // full 10 ms is dropped.
        word(delayMs / 10);
        out.append(char(0));
        out.append(char(0));
        out.append(char(0x2C));
        word(0);
        word(0);
        word(width);
        word(height);
        out.append(char(0));
        // With 4 bits a pixel the codes 0 to 15 are colours, 16 clears the reader's table and 17
        // ends the data, so codes start at 5 bits. The reader adds an entry for each pixel after
        // the first: twelve pixels fill 18 to 28, below the 32 at which codes would grow to 6
        // bits.
        constexpr int minCodeSize = 4, clear = 16, end = 17, codeBits = 5;
        out.append(char(minCodeSize));
        QByteArray data;
        quint32 buffer = 0;
        int bits = 0;
        // Packs codes into bytes from the lowest bit up. After the clear code 16, a pixel of
        // colour 3 makes the buffer 16 + 3 * 32 = 112 with 10 bits; the byte 0x70 goes out and 2
        // bits wait for the next code.
        const auto put = [&](int code) {
            buffer |= quint32(code) << bits;
            bits += codeBits;
            while (bits >= 8) {
                data.append(char(buffer & 0xFF));
                buffer >>= 8;
                bits -= 8;
            }
        };
        int run = 0;
        put(clear);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // Tested before the pixel is written, so no clear code follows the last group.
                if (run == 12) {
                    put(clear);
                    run = 0;
                }
                put(frame.pixelIndex(x, y));
                ++run;
            }
        put(end);
        // The bits left over go out as one last byte, filled up with zeros; without it the end
        // code could be cut off.
        if (bits > 0)
            data.append(char(buffer & 0xFF));
        // The data goes out in blocks that start with a length byte, hence at most 255 bytes each.
        // A 24 x 24 frame makes 576 pixel, 48 clear and one end code, 3125 bits or 391 bytes: one
        // block of 255 and one of 136.
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            out.append(char(block.size()));
            out.append(block);
        }
        // A block of length 0 ends the frame's data.
        out.append(char(0));
    }
    out.append(char(0x3B));
    QFile f(file);
    // A short write counts as a failure too, not only a file that cannot be opened.
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

// Twelve sticks in a ring; each frame the dark one moves on and those behind it fade.
void busyAnimation()
{
    constexpr int sticks = 12, size = 24;
    // Colour 0 is reserved, so the stick of age n uses colour n + 1. With twelve greys the table
    // has 13 entries and fits the 16 that writeGif can store.
    std::vector<QRgb> colors{qRgb(255, 255, 255)};   // 0: transparent
    for (int age = 0; age < sticks; ++age) {
        // The grey gets lighter with age: 60 for age 0, 74 for age 1 and 215 for age 11.
        const int grey = 60 + age * 170 / sticks;
        colors.push_back(qRgb(grey, grey, grey));
    }
    std::vector<QImage> frames;
    for (int frame = 0; frame < sticks; ++frame) {
        QImage drawn(size, size, QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        QPainter p(&drawn);
        p.translate(size / 2.0, size / 2.0);
        for (int i = 0; i < sticks; ++i) {
            // Frames since the stick was the dark one. In frame 3 stick 3 has age 0, stick 2 age 1
            // and stick 4 age 11; adding sticks keeps the left side of % from being negative.
            // After twelve frames of 80 ms the ring has gone round once, so the loop closes
            // without a jump.
            const int age = (frame - i + sticks) % sticks;
            p.setPen(QPen(QColor(colors[std::size_t(1 + age)]), 2.5, Qt::SolidLine, Qt::FlatCap));
            // The quarter turn back puts stick 0 at the top; as y grows downwards, rising angles
            // run clockwise.
            const double angle = i * 2 * M_PI / sticks - M_PI / 2;
            p.drawLine(QPointF(std::cos(angle) * 5, std::sin(angle) * 5),
                       QPointF(std::cos(angle) * 10.5, std::sin(angle) * 10.5));
        }
        // Ends the painting before the pixels are read back below.
        p.end();
        // No partial transparency in a GIF: a pixel is a stick's grey or clear.
        QImage indexed(size, size, QImage::Format_Indexed8);
        // The indexed image needs its colour table before setPixel, which accepts only indexes the
        // table contains.
        indexed.setColorCount(int(colors.size()));
        for (int i = 0; i < int(colors.size()); ++i)
            indexed.setColor(i, colors[std::size_t(i)]);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb px = drawn.pixel(x, y);
                // Stays 0, the transparent colour, for a pixel that is less than half covered;
                // this gives the sticks hard edges.
                int best = 0;
                if (qAlpha(px) >= 128) {
                    const int grey = qRed(px) * 255 / qAlpha(px);
                    int distance = 256;
                    // Starts at 1 so that the entry for transparent pixels is never picked for a
                    // stick.
                    for (int i = 1; i < int(colors.size()); ++i)
                        if (std::abs(qRed(colors[std::size_t(i)]) - grey) < distance) {
                            distance = std::abs(qRed(colors[std::size_t(i)]) - grey);
                            best = i;
                        }
                }
                indexed.setPixel(x, y, uint(best));
            }
        frames.push_back(indexed);
    }
    const QString file = g_folder + QStringLiteral("/gifProgressCircleSticksSmall.gif");
    if (!writeGif(file, frames, colors, 80)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        g_ok = false;
    }
}

} // namespace

// Draws all pictures in one run into the folder given as the first argument, or into the current
// one. The folder is not created here; if it is missing, each write fails with a message and the
// exit code is 1.
int main(int argc, char **argv)
{
    // Has to exist before any text is drawn, because Qt's fonts need the application object.
    QGuiApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    const QColor blue(40, 100, 200);
    save(QStringLiteral("icoQuestion"), 32, [&](QPainter &p, int s) { roundSign(p, s, blue, QStringLiteral("?")); });
    save(QStringLiteral("icoInfo"), 32, [&](QPainter &p, int s) { roundSign(p, s, blue, QStringLiteral("i")); });
    save(QStringLiteral("icoError"), 32,
         [](QPainter &p, int s) { roundSign(p, s, QColor(210, 40, 30), QStringLiteral("×")); });
    save(QStringLiteral("icoWarning"), 32, warningSign);
    save(QStringLiteral("icoSave"), 32, disk);
    save(QStringLiteral("icoShield"), 32, shield);
    save(QStringLiteral("TD_SHIELD"), 32, shield);

    const struct {
        const char *suffix;
        QColor arrow;
        QColor ring;
    } states[] = {{"", QColor(40, 140, 60), QColor(160, 160, 160)},
                  {"HOT", QColor(60, 190, 80), QColor(60, 140, 220)},
                  {"DOWN", QColor(20, 100, 40), QColor(20, 80, 160)}};
    // Three states with three pictures each; the empty suffix belongs to the normal state, so the
    // first pass writes TD_ARW, TD_EXP and TD_COLP. The pictures of a state share its suffix,
    // which makes the names TD_ARWHOT or TD_COLPDOWN.
    for (const auto &state : states) {
        const QString suffix = QString::fromLatin1(state.suffix);
        save(QStringLiteral("TD_ARW") + suffix, 16, [&](QPainter &p, int s) { arrow(p, s, state.arrow); });
        save(QStringLiteral("TD_EXP") + suffix, 19, [&](QPainter &p, int s) { chevron(p, s, false, state.ring); });
        save(QStringLiteral("TD_COLP") + suffix, 19, [&](QPainter &p, int s) { chevron(p, s, true, state.ring); });
    }
    save(QStringLiteral("TD_ARWDIS"), 16, [](QPainter &p, int s) { arrow(p, s, QColor(170, 170, 170)); });

    const QColor hintBlue(33, 110, 200);
    hintIcon(QStringLiteral("HINT_ICON_INFO"), [&](QPainter &p) { letterIn(p, hintBlue, QStringLiteral("i")); });
    hintIcon(QStringLiteral("HINT_ICON_ABOUT"),
             [](QPainter &p) { letterIn(p, QColor(90, 90, 90), QStringLiteral("i")); });
    hintIcon(QStringLiteral("HINT_ICON_QUESTION"), [&](QPainter &p) { letterIn(p, hintBlue, QStringLiteral("?")); });
    hintIcon(QStringLiteral("HINT_ICON_WARNING"), [](QPainter &p) {
        outlined(p, QPolygonF{{8, 0.5}, {15.5, 15}, {0.5, 15}}, QColor(160, 110, 0), QColor(250, 190, 30));
        p.setPen(Qt::black);
        // The text box starts at y = 3 to set the mark into the wider part of the triangle; the
        // font comes from hintIcon.
        p.drawText(QRectF(0, 3, 16, 13), Qt::AlignCenter, QStringLiteral("!"));
    });
    hintIcon(QStringLiteral("HINT_ICON_LIGHTBULB"), [](QPainter &p) {
        p.setPen(QColor(170, 130, 0));
        p.setBrush(QColor(255, 220, 60));
        p.drawEllipse(QRectF(3, 0.5, 10, 10));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(5.5, 10.5, 5, 4.5));
    });
    hintIcon(QStringLiteral("HINT_ICON_HOURGLASS"), [](QPainter &p) {
        // The outline passes (8, 8) twice, which makes two triangles that meet at the waist.
        outlined(p, QPolygonF{{3, 1}, {13, 1}, {8, 8}, {13, 15}, {3, 15}, {8, 8}}, QColor(120, 80, 20),
                 QColor(230, 200, 140));
    });
    hintIcon(QStringLiteral("HINT_ICON_CLOCK"), [](QPainter &p) {
        p.setPen(QColor(60, 60, 60));
        p.setBrush(Qt::white);
        p.drawEllipse(kHintCircle);
        p.drawLine(QPointF(8, 8), QPointF(8, 3.5));
        p.drawLine(QPointF(8, 8), QPointF(11.5, 8));
    });
    // The header bands' icons, large and small.
    const QColor green(30, 150, 60), red(200, 40, 30);
    // Both sizes come from the same drawing functions, called with 32 for the plain name and 16
    // for the _S name; they compute their geometry from the size.
    for (const auto &[suffix, size] : {std::pair{QString(), 32}, std::pair{QStringLiteral("_S"), 16}}) {
        save(QStringLiteral("PNGINFO") + suffix, size,
             [&](QPainter &p, int s) { roundSign(p, s, blue, QStringLiteral("i")); });
        save(QStringLiteral("PNGWARNING") + suffix, size, warningSign);
        save(QStringLiteral("PNGHINT") + suffix, size,
             [&](QPainter &p, int s) { roundSign(p, s, green, QStringLiteral("?")); });
    }

    // The dialog buttons' glyphs.
    const int b = 16;
    glyph(QStringLiteral("CSBTNOK"), b, [&](QPainter &p, double k) { check(p, k, green); });
    glyph(QStringLiteral("CSBTNCANCEL"), b, [&](QPainter &p, double k) { cross(p, k, red); });
    glyph(QStringLiteral("CSBTNCLOSE"), b, [&](QPainter &p, double k) {
        p.setPen(QPen(QColor(90, 90, 90), k));
        p.setBrush(QColor(245, 245, 245));
        p.drawRect(QRectF(1.5 * k, 1.5 * k, 13 * k, 13 * k));
        cross(p, k * 0.75, red);
    });
    // Goes through save() and not glyph(), because disk wants the size in pixels.
    save(QStringLiteral("CSBTNSAVE"), b, disk);
    glyph(QStringLiteral("CSBTNNEW"), b, [&](QPainter &p, double k) {
        page(p, k);
        plus(p, k, green);
    });
    glyph(QStringLiteral("CSBTNDELETE"), b, [&](QPainter &p, double k) {
        page(p, k);
        cross(p, k * 0.8, red);
    });
    save(QStringLiteral("CSBTNHELP"), b, [&](QPainter &p, int s) { roundSign(p, s, blue, QStringLiteral("?")); });
    glyph(QStringLiteral("CSBTNEDIT"), b, [](QPainter &p, double k) {
        p.setPen(QPen(QColor(200, 140, 30), 3 * k, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(4 * k, 12 * k), QPointF(13 * k, 3 * k));
        p.setPen(QPen(QColor(60, 60, 60), 1.5 * k));
        p.drawLine(QPointF(2 * k, 14 * k), QPointF(4 * k, 12 * k));
    });
    glyph(QStringLiteral("CSBTNLEFT"), b, [](QPainter &p, double k) { pointer(p, k, 0, true); });
    glyph(QStringLiteral("CSBTNRIGHT"), b, [](QPainter &p, double k) { pointer(p, k, 0, false); });
    glyph(QStringLiteral("CSBTNUP"), b, [](QPainter &p, double k) { pointerUpDown(p, k, true); });
    glyph(QStringLiteral("CSBTNDOWN"), b, [](QPainter &p, double k) { pointerUpDown(p, k, false); });
    // The offsets of -3 and 3 put the tips at 1 and 7 and the bases at 8 and 14, so the two
    // pointers overlap by one unit and stay inside the grid.
    glyph(QStringLiteral("CSBTNDOUBLELEFT"), b, [](QPainter &p, double k) {
        pointer(p, k, -3, true);
        pointer(p, k, 3, true);
    });
    glyph(QStringLiteral("CSBTNDOUBLERIGHT"), b, [](QPainter &p, double k) {
        pointer(p, k, -3, false);
        pointer(p, k, 3, false);
    });
    glyph(QStringLiteral("CSBTNPRINT"), b, printer);
    glyph(QStringLiteral("CSBTNSEARCH"), b, [](QPainter &p, double k) { magnifier(p, k, 1.0, 1, 1); });
    glyph(QStringLiteral("CSBTNSAVEANDCLOSE"), b, [&](QPainter &p, double k) {
        // Converts the factor back to the pixel size disk works with: k = 1 gives 16. The check
        // mark follows so that it lies on top.
        disk(p, int(16 * k));
        check(p, k * 0.7, green);
    });
    glyph(QStringLiteral("CSBTNPRINTPREVIEW"), b, [](QPainter &p, double k) {
        page(p, k);
        magnifier(p, k, 0.7, 4, 4);
    });
    glyph(QStringLiteral("CSBTNWIZARD"), b, wand);
    glyph(QStringLiteral("CSBTNREFRESH"), b, [&](QPainter &p, double k) { circularArrow(p, k, green); });

    // The pictures the callers of the message dialogs name.
    const int m = 32;
    save(QStringLiteral("icoOK"), m, [&](QPainter &p, int s) { roundSign(p, s, green, QStringLiteral("✓")); });
    glyph(QStringLiteral("icoDelete"), m, [&](QPainter &p, double k) {
        bin(p, k);
        // In badge callbacks j is the badge's own smaller unit and not k, so the mark uses the
        // full 16-unit grid again.
        badge(p, k, red, [](QPainter &q, double j) { cross(q, j, Qt::white); });
    });
    glyph(QStringLiteral("icoDBPatch"), m, [&](QPainter &p, double k) {
        database(p, k);
        badge(p, k, green, [](QPainter &q, double j) { plus(q, j, Qt::white); });
    });
    glyph(QStringLiteral("icoUserInfo"), m, [&](QPainter &p, double k) {
        person(p, k, QColor(90, 140, 210));
        badge(p, k, blue, [](QPainter &q, double j) {
            q.setPen(QPen(Qt::white, 2.2 * j, Qt::SolidLine, Qt::RoundCap));
            // A point drawn with a round cap becomes a disc as wide as the pen, the dot of the "i"
            // above its stroke.
            q.drawPoint(QPointF(8 * j, 4 * j));
            q.drawLine(QPointF(8 * j, 7.5 * j), QPointF(8 * j, 12.5 * j));
        });
    });
    glyph(QStringLiteral("icoUserAdd"), m, [&](QPainter &p, double k) {
        person(p, k, QColor(90, 140, 210));
        badge(p, k, green, [](QPainter &q, double j) { plus(q, j, Qt::white); });
    });
    glyph(QStringLiteral("icoDeactivate"), m, [](QPainter &p, double k) { deactivated(p, k); });
    glyph(QStringLiteral("icoHint"), m, [](QPainter &p, double k) { bulb(p, k); });
    glyph(QStringLiteral("icoUpdate"), m, [&](QPainter &p, double k) { circularArrow(p, k, green); });
    glyph(QStringLiteral("icoSync"), m, [&](QPainter &p, double k) { syncArrows(p, k, blue); });
    glyph(QStringLiteral("icoPrinter"), m, printer);
    glyph(QStringLiteral("icoEmail"), m, [](QPainter &p, double k) { envelope(p, k); });
    glyph(QStringLiteral("icoCopy"), m, [](QPainter &p, double k) { copies(p, k); });
    glyph(QStringLiteral("icoClock"), m, [](QPainter &p, double k) { clockFace(p, k); });
    glyph(QStringLiteral("icoPhone"), m, [](QPainter &p, double k) { handset(p, k); });
    glyph(QStringLiteral("icoKeys"), m, [](QPainter &p, double k) {
        // The grey key comes first, so the yellow one lies over it where they cross.
        key(p, k, QPointF(4.5, 4.5), QColor(190, 190, 200));
        key(p, k, QPointF(3.5, 8.5), QColor(225, 180, 50));
    });

    for (int theme = 1; theme <= 25; ++theme)
        themeBackground(theme);
    busyAnimation();
    // A non-zero exit code tells a calling script that at least one file is missing or stale.
    return g_ok ? 0 : 1;
}
