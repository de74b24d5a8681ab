/*
 * Paints small symbols as vector shapes into a square, transparent QImage of the requested size.
 * KLDrawGlyph prepares image and painter, inkOf turns the look into a set of colours, and
 * drawGlyph picks the shapes for the glyph; KLDrawListGlyph chooses the glyph from a table first.
 * TGlyphPainter supplies the compound shapes that several symbols share, and drawGeneric builds a
 * symbol from a number for entries that have none of their own. All of them work on one QPainter,
 * so shapes drawn later cover earlier ones, and the order of calls within a symbol matters.
 */
#include "kl_iconart.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace kl {

namespace {

// The colours of one look. Outline and paper are fixed values, while fills are computed from a hue
// on request, so a symbol names a hue and need not know the look. The look itself is kept because
// some shapes must pick a contrasting colour when fills are plain black or white.
struct TInk {
    QColor line;   // outlines and strokes
    QColor paper;  // light fills (documents, pages)
    TKLIconLook look;
    // A fill colour of the given hue in this look.
    QColor fill(int hue) const
    {
        // Black and White ignore the hue, so two symbols that differ by hue alone look the same
        // there. The other looks keep the hue and vary saturation and value: Modern is muted,
        // Classic strong, Colored the brightest. The hue goes to QColor::fromHsv unchanged and
        // should lie in 0..359.
        switch (look) {
        case TKLIconLook::Black:
            return QColor(0, 0, 0);
        case TKLIconLook::White:
            return QColor(255, 255, 255);
        case TKLIconLook::Modern:
            return QColor::fromHsv(hue, 110, 150);
        case TKLIconLook::Classic:
            return QColor::fromHsv(hue, 230, 215);
        case TKLIconLook::Colored:
            break;
        }
        return QColor::fromHsv(hue, 255, 240);
    }
};

// Black and White get a paper colour with alpha 0. Filling with it leaves the pixels below as they
// are, so a page is a bare outline there, and a paper area inside a filled body, such as a window
// of a building, merges into the body.
TInk inkOf(TKLIconLook look)
{
    switch (look) {
    case TKLIconLook::Classic:
        return {QColor(0, 0, 0), QColor(255, 255, 255), look};
    case TKLIconLook::Modern:
        return {QColor(64, 64, 64), QColor(245, 245, 245), look};
    case TKLIconLook::Colored:
        return {QColor(40, 60, 90), QColor(255, 255, 255), look};
    case TKLIconLook::Black:
        return {QColor(0, 0, 0), QColor(0, 0, 0, 0), look};
    case TKLIconLook::White:
        return {QColor(255, 255, 255), QColor(0, 0, 0, 0), look};
    }
    // Reached for a look value outside the enumeration: the outline and paper are those of
    // Classic, while fill() falls through to the Colored saturation and value.
    return {QColor(0, 0, 0), QColor(255, 255, 255), look};
}

// Hues in degrees on the HSV circle, meant for TInk::fill, which adds saturation and value. kBrown
// and kOrange are 5 degrees apart, so they come out nearly alike unless the caller applies
// lighter() or darker().
constexpr int kRed = 5;
constexpr int kOrange = 30;
constexpr int kYellow = 50;
constexpr int kGreen = 120;
constexpr int kBlue = 215;
constexpr int kPurple = 280;
constexpr int kBrown = 25;

// Draws in a 16 x 16 box; the painter is scaled to the picture's size.
class TGlyphPainter {
public:
    // Keeps references to both arguments, so the painter and the ink must outlive this object; a
    // temporary TInk must not be passed.
    TGlyphPainter(QPainter &p, const TInk &ink) : p(p), ink(ink) {}

    // The width is in units of the 16-unit box and grows with the picture: 1.2 becomes 2.4 pixels
    // at size 32. Round caps and joins reach half the width beyond the given points, so shapes
    // near the border need that margin.
    void pen(const QColor &c, double w = 1.2) { p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); }
    void noPen() { p.setPen(Qt::NoPen); }
    void brush(const QColor &c) { p.setBrush(c); }
    void noBrush() { p.setBrush(Qt::NoBrush); }

    // A sheet whose top right corner is cut by 3 units: for a rectangle from (3, 1.5) to (13,
    // 14.5) the cut runs from (10, 1.5) to (13, 4.5). The rectangle must be wider and higher than
    // 3.
    void page(const QRectF &r)
    {
        pen(ink.line, 1);
        brush(ink.paper);
        QPolygonF poly;
        poly << r.topLeft() << QPointF(r.right() - 3, r.top()) << QPointF(r.right(), r.top() + 3) << r.bottomRight()
             << r.bottomLeft();
        p.drawPolygon(poly);
    }
    // Text lines for a page drawn before with the same rectangle; n is an upper limit. They start
    // 3 units below the top, 2.5 apart, and one that would come within 1 unit of the bottom is
    // left out. With top 1.5 and bottom 14.5, four lines lie at 4.5, 7, 9.5 and 12; a fifth at
    // 14.5 would be dropped.
    void lines(const QRectF &r, int n)
    {
        pen(ink.line, 1);
        for (int i = 0; i < n; ++i) {
            const double y = r.top() + 3 + i * 2.5;
            if (y < r.bottom() - 1)
                p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
        }
    }
    // Head and shoulders around the centre c, with s scaling all distances but not the pen width.
    // At c = (8, 8) and s = 1 the head spans y 3.2 to 7.8 and the body x 3.5 to 12.5 down to y 13;
    // the curve peaks at y 9.25, which leaves a gap below the head.
    void person(const QPointF &c, double s, int hue)
    {
        pen(ink.line, 1);
        brush(ink.fill(hue));
        p.drawEllipse(QPointF(c.x(), c.y() - 2.5 * s), 2.3 * s, 2.3 * s);
        QPainterPath body;
        body.moveTo(c.x() - 4.5 * s, c.y() + 5 * s);
        body.cubicTo(c.x() - 4.5 * s, c.y(), c.x() + 4.5 * s, c.y(), c.x() + 4.5 * s, c.y() + 5 * s);
        body.closeSubpath();
        p.drawPath(body);
    }
    // The handle starts at 0.7 r on both axes, which is just about on the rim at 45 degrees, and
    // ends at 1.9 r. For r = 4.2 around 6.5 that is 9.44 to 14.48, still inside the box. Except in
    // Black and White the lens is opaque and hides what lies under it, so this is called after the
    // object being searched.
    void magnifier(const QPointF &c, double r)
    {
        pen(ink.line, 1.6);
        brush(ink.look == TKLIconLook::Black || ink.look == TKLIconLook::White ? Qt::transparent
                                                                                  : QColor(200, 225, 255));
        p.drawEllipse(c, r, r);
        p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.9, r * 1.9));
    }
    // The label is inset by 2 units on each side and takes the upper 40% of the height, so the
    // rectangle must be wider than 4 units.
    void disk(const QRectF &r, int hue)
    {
        pen(ink.line, 1);
        brush(ink.fill(hue));
        p.drawRect(r);
        brush(ink.paper);
        p.drawRect(QRectF(r.left() + 2, r.top(), r.width() - 4, r.height() * 0.4));
    }
    void triangleSign(int hue, const QString &mark)
    {
        pen(ink.line, 1);
        brush(ink.fill(hue));
        QPolygonF t;
        t << QPointF(8, 1.5) << QPointF(15, 14.5) << QPointF(1, 14.5);
        p.drawPolygon(t);
        // The text box is centred at y 9.5 instead of 8, because the triangle is wide enough for a
        // mark only in its lower part.
        text(QRectF(1, 4, 14, 11), mark, QColor(0, 0, 0));
    }
    void circleSign(int hue, const QString &mark)
    {
        pen(ink.line, 1);
        brush(ink.fill(hue));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        text(QRectF(1.5, 1.5, 13, 13), mark, Qt::white);
    }
    // The pixel size is 80% of the box height, cut to a whole number, and is scaled by the painter
    // afterwards: a height of 13 gives 10, one of 7 gives 5. The height must be at least 1.25,
    // since a font needs a pixel size above 0. The White look replaces c by black, because its
    // fills are white. The painter's font and pen stay changed.
    void text(const QRectF &r, const QString &t, const QColor &c)
    {
        QFont f = p.font();
        f.setPixelSize(int(r.height() * 0.8));
        f.setBold(true);
        p.setFont(f);
        p.setPen(ink.look == TKLIconLook::White ? QColor(0, 0, 0) : c);
        p.drawText(r, Qt::AlignCenter, t);
    }
    // The caller gives the colour because the cross serves both as a coloured symbol and as a
    // contrasting mark on a filled disc. Round caps add w / 2 at each end: from 3 to 13 with width
    // 3 it covers 1.5 to 14.5.
    void cross(const QRectF &r, const QColor &c, double w)
    {
        pen(c, w);
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    }
    void tick(const QColor &c, double w)
    {
        pen(c, w);
        QPolygonF t;
        t << QPointF(2.5, 8.5) << QPointF(6.5, 12.5) << QPointF(13.5, 3.5);
        p.drawPolyline(t);
    }

    // An office building with windows (the client symbol) in r.
    void building(const QRectF &r)
    {
        pen(ink.line, 1);
        brush(ink.fill(kBrown));
        p.drawRect(r);
        brush(ink.paper);
        // Windows are one unit of a grid of 4.4 by 5.5 units over the rectangle, with a step of
        // 1.6, so they scale with the building. For 11 x 11 at (2.5, 3.5) a window is 2.5 x 2, the
        // columns start at x 4.5 and 8.5 and the rows at y 4.7, 7.9 and 11.1.
        const double w = r.width() / 4.4, h = r.height() / 5.5;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 2; ++col)
                p.drawRect(QRectF(r.left() + w * (0.8 + col * 1.6), r.top() + h * (0.6 + row * 1.6), w, h));
    }
    // An open tray along the bottom.
    void tray()
    {
        pen(ink.line, 1.2);
        noBrush();
        p.drawPolyline(QPolygonF() << QPointF(1.5, 10) << QPointF(1.5, 14.5) << QPointF(14.5, 14.5)
                                   << QPointF(14.5, 10));
    }
    // A small badge in the lower right corner: a filled circle with a mark.
    void badge(int hue, const QString &mark)
    {
        // Belongs after the main symbol, whose lower right corner it covers. The mark's box sits
        // 0.2 units lower than the circle.
        pen(ink.line, 0.8);
        brush(ink.fill(hue));
        p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
        text(QRectF(8.5, 8.7, 7, 7), mark, Qt::white);
    }

    // Public because drawGeneric and drawGlyph also draw on it directly. Pen, brush and font set
    // by a helper remain in force for those direct calls, so after calling a helper, set the pen
    // and brush again before drawing something that needs others.
    QPainter &p;
    const TInk &ink;
};

// The generic symbol: outline by variant % 6, inner mark by variant / 6 % 6,
// hue band by variant / 36.
void drawGeneric(TGlyphPainter &g, int variant)
{
    // The number is read like digits: variant 100 gives shape 4 (hexagon), mark 16 % 6 = 4 (ring)
    // and hue 2 * 36 = 72. The pattern repeats after 360 variants, and after 36 in Black and
    // White, where the hue has no effect. Variant -1 matches no numbered shape or mark and gives a
    // plain rounded square with hue 0.
    const int shape = variant % 6;
    const int mark = (variant / 6) % 6;
    // The % 10 keeps the hue of a non-negative variant within 0 to 324, inside the range fromHsv
    // takes.
    const int hue = ((variant / 36) % 10) * 36;
    QPainter &p = g.p;
    g.pen(g.ink.line, 1);
    g.brush(g.ink.fill(hue));
    const QRectF box(2, 2, 12, 12);
    switch (shape) {
    case 0:
        p.drawEllipse(box);
        break;
    case 1:
        p.drawRect(box);
        break;
    case 2: {
        QPolygonF d;
        d << QPointF(8, 1) << QPointF(15, 8) << QPointF(8, 15) << QPointF(1, 8);
        p.drawPolygon(d);
        break;
    }
    case 3: {
        QPolygonF t;
        t << QPointF(8, 1.5) << QPointF(15, 14) << QPointF(1, 14);
        p.drawPolygon(t);
        break;
    }
    case 4: {
        QPolygonF h;
        for (int i = 0; i < 6; ++i) {
            // The first corner is at angle 0, so the hexagon points left and right and spans x 1.5
            // to 14.5.
            const double a = M_PI / 3 * i;
            h << QPointF(8 + 6.5 * std::cos(a), 8 + 6.5 * std::sin(a));
        }
        p.drawPolygon(h);
        break;
    }
    default:
        p.drawRoundedRect(box, 4, 4);
        break;
    }
    // The mark must stand out from the filled shape, and in the White look that fill is white.
    const QColor markColor = g.ink.look == TKLIconLook::White ? QColor(0, 0, 0) : QColor(255, 255, 255);
    g.pen(markColor, 1.6);
    g.brush(markColor);
    // Mark 0 has no case of its own and leaves the shape blank. The marks are centred on x 8, y 9,
    // slightly below the middle, so that one position also suits the triangle, which is narrow at
    // the top.
    switch (mark) {
    case 1:
        p.drawEllipse(QPointF(8, 9), 1.6, 1.6);
        break;
    case 2:
        p.drawLine(QPointF(5, 9), QPointF(11, 9));
        break;
    case 3:
        p.drawLine(QPointF(8, 6), QPointF(8, 12));
        p.drawLine(QPointF(5, 9), QPointF(11, 9));
        break;
    case 4:
        // Without this the ring would be filled with the mark colour set above and look like a
        // larger version of the dot of mark 1.
        g.noBrush();
        p.drawEllipse(QPointF(8, 9), 2.6, 2.6);
        break;
    case 5:
        p.drawLine(QPointF(5.5, 11.5), QPointF(10.5, 6.5));
        break;
    default:
        break;
    }
}

// Draws one symbol in box coordinates. Generic takes variant as its pattern number and Shield as a
// hue; the day symbols hand it on, and the remaining cases ignore it. A glyph value without a case
// draws nothing, so the picture stays transparent.
void drawGlyph(TGlyphPainter &g, TKLGlyph glyph, int variant)
{
    QPainter &p = g.p;
    const TInk &ink = g.ink;
    switch (glyph) {
    case TKLGlyph::Generic:
        drawGeneric(g, variant);
        return;
    case TKLGlyph::Plus: {
        // darker(130) divides the brightness by 1.3, which sets the outline off from the fill. In
        // the White look this turns 255 into about 196, a light grey edge; black stays black.
        g.pen(ink.fill(kGreen).darker(130), 1);
        g.brush(ink.fill(kGreen));
        QPolygonF plus;
        plus << QPointF(6, 2) << QPointF(10, 2) << QPointF(10, 6) << QPointF(14, 6) << QPointF(14, 10)
             << QPointF(10, 10) << QPointF(10, 14) << QPointF(6, 14) << QPointF(6, 10) << QPointF(2, 10)
             << QPointF(2, 6) << QPointF(6, 6);
        p.drawPolygon(plus);
        return;
    }
    case TKLGlyph::Cross:
        g.cross(QRectF(3, 3, 10, 10), ink.fill(kRed), 3);
        return;
    case TKLGlyph::SmallCross:
        g.cross(QRectF(5, 5, 6, 6), ink.fill(kRed), 2);
        return;
    case TKLGlyph::Pencil: {
        g.pen(ink.line, 1);
        g.brush(ink.fill(kOrange));
        QPolygonF pencil;
        pencil << QPointF(2, 14) << QPointF(3, 10) << QPointF(11, 2) << QPointF(14, 5) << QPointF(6, 13);
        p.drawPolygon(pencil);
        return;
    }
    // Drawn from back to front: the sheet going in, the body, then the sheet coming out, which
    // overlaps the body from y 10.5 to 12.5.
    case TKLGlyph::Printer:
        g.pen(ink.line, 1);
        g.brush(ink.paper);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        g.brush(ink.fill(kBlue).lighter(120));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        g.brush(ink.paper);
        p.drawRect(QRectF(4, 10.5, 8, 4));
        return;
    case TKLGlyph::CheckBox:
        g.pen(ink.line, 1);
        g.brush(ink.paper);
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        g.tick(ink.fill(kGreen).darker(120), 1.8);
        return;
    case TKLGlyph::TextDocument:
        g.page(QRectF(3, 1.5, 10, 13));
        g.lines(QRectF(3, 1.5, 10, 13), 4);
        return;
    case TKLGlyph::Scanner:
        g.page(QRectF(4, 1.5, 8, 7));
        g.pen(ink.line, 1);
        g.brush(ink.fill(kBlue));
        p.drawRect(QRectF(1.5, 8.5, 13, 5));
        g.pen(ink.fill(kGreen), 1);
        p.drawLine(QPointF(3, 11), QPointF(13, 11));
        return;
    case TKLGlyph::Page:
        g.page(QRectF(3, 1.5, 10, 13));
        return;
    case TKLGlyph::Mail:
        g.pen(ink.line, 1);
        g.brush(ink.fill(kYellow).lighter(140));
        p.drawRect(QRectF(1.5, 3.5, 13, 9));
        p.drawPolyline(QPolygonF() << QPointF(1.5, 3.5) << QPointF(8, 9) << QPointF(14.5, 3.5));
        return;
    case TKLGlyph::FindText:
        g.page(QRectF(2, 1.5, 9, 12));
        g.lines(QRectF(2, 1.5, 9, 12), 3);
        // The lens comes last so that it covers the page edge and the text lines behind it.
        g.magnifier(QPointF(10, 9.5), 2.8);
        return;
    case TKLGlyph::SaveInto:
        g.disk(QRectF(1.5, 5.5, 10, 9), kBlue);
        g.pen(ink.fill(kGreen), 2);
        p.drawLine(QPointF(12, 1), QPointF(12, 7));
        p.drawPolyline(QPolygonF() << QPointF(9.5, 4.5) << QPointF(12, 7) << QPointF(14.5, 4.5));
        return;
    case TKLGlyph::Tick:
        g.tick(ink.fill(kGreen), 2.6);
        return;
    case TKLGlyph::Error:
        g.pen(ink.line, 1);
        g.brush(ink.fill(kRed));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        // The cross lies on the red disc, or on a white one in the White look, where it has to be
        // black to be seen.
        g.cross(QRectF(5, 5, 6, 6), ink.look == TKLIconLook::White ? QColor(0, 0, 0) : QColor(255, 255, 255), 2);
        return;
    case TKLGlyph::SaveAs:
        g.disk(QRectF(1.5, 1.5, 11, 11), kBlue);
        g.pen(ink.line, 1);
        g.brush(ink.fill(kOrange));
        p.drawPolygon(QPolygonF() << QPointF(8, 15) << QPointF(8.5, 12.5) << QPointF(13.5, 7.5)
                                  << QPointF(15, 9) << QPointF(10, 14));
        return;
    case TKLGlyph::Play:
        g.pen(ink.fill(kGreen).darker(130), 1);
        g.brush(ink.fill(kGreen));
        p.drawPolygon(QPolygonF() << QPointF(4, 2) << QPointF(14, 8) << QPointF(4, 14));
        return;
    case TKLGlyph::Binoculars:
        g.pen(ink.line, 1);
        g.brush(ink.fill(kPurple));
        p.drawEllipse(QRectF(1, 7, 6.5, 6.5));
        p.drawEllipse(QRectF(8.5, 7, 6.5, 6.5));
        p.drawRect(QRectF(2.5, 3, 3.5, 5));
        p.drawRect(QRectF(10, 3, 3.5, 5));
        p.drawRect(QRectF(6, 5, 4, 3));
        return;
    case TKLGlyph::Calendar:
        g.pen(ink.line, 1);
        g.brush(ink.paper);
        p.drawRect(QRectF(1.5, 2.5, 13, 12));
        g.brush(ink.fill(kRed));
        p.drawRect(QRectF(1.5, 2.5, 13, 3.5));
        // Without an outline the day squares keep their exact 2-unit size and the gaps between
        // them stay open.
        g.noPen();
        g.brush(ink.line);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(3.5 + c * 3.5, 8 + r * 3, 2, 2));
        return;
    case TKLGlyph::Calculator:
        g.pen(ink.line, 1);
        g.brush(ink.fill(kBlue).lighter(150));
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
        g.brush(ink.paper);
        p.drawRect(QRectF(4.5, 3, 7, 3));
        g.noPen();
        g.brush(ink.line);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(4.5 + c * 2.6, 7.5 + r * 2.2, 1.6, 1.4));
        return;
    // Person, User and Woman share one figure and differ by hue, so they cannot be told apart in
    // the Black and White looks.
    case TKLGlyph::Person:
        g.person(QPointF(8, 8), 1.0, kBlue);
        return;
    case TKLGlyph::User:
        g.person(QPointF(8, 8), 1.0, kGreen);
        return;
    case TKLGlyph::Woman:
        g.person(QPointF(8, 8), 1.0, 330);
        return;
    case TKLGlyph::Group:
        g.person(QPointF(5, 8), 0.8, kBlue);
        g.person(QPointF(11, 8), 0.8, kGreen);
        // The third figure stands 2 units lower and is drawn last, so it appears in front of the
        // other two.
        g.person(QPointF(8, 10), 0.8, kOrange);
        return;
    case TKLGlyph::Client:
        g.building(QRectF(2.5, 3.5, 11, 11));
        return;
    // One outline serves both symbols; the hue is the sole difference, and it is lost in Black and
    // White.
    case TKLGlyph::Project:
    case TKLGlyph::Folder:
        g.pen(ink.line, 1);
        g.brush(ink.fill(glyph == TKLGlyph::Project ? kBlue : kYellow));
        p.drawPolygon(QPolygonF() << QPointF(1.5, 3.5) << QPointF(6, 3.5) << QPointF(7.5, 5) << QPointF(14.5, 5)
                                  << QPointF(14.5, 13.5) << QPointF(1.5, 13.5));
        return;
    case TKLGlyph::Document:
        g.page(QRectF(3, 1.5, 10, 13));
        g.lines(QRectF(3, 1.5, 10, 13), 2);
        return;
    case TKLGlyph::Magnifier:
        g.magnifier(QPointF(6.5, 6.5), 4.2);
        return;
    case TKLGlyph::Task:
        g.pen(ink.line, 1);
        g.brush(ink.paper);
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
        g.tick(ink.fill(kGreen), 1.4);
        // tick() has left its own colour and width in the painter, so the outline pen is set again
        // for the line below.
        g.pen(ink.line, 1);
        p.drawLine(QPointF(4, 13), QPointF(12, 13));
        return;
    case TKLGlyph::PlayStopMessage:
        g.pen(ink.line, 1);
        g.brush(ink.fill(kYellow).lighter(130));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 9), 2, 2);
        g.noPen();
        g.brush(ink.fill(kGreen));
        p.drawPolygon(QPolygonF() << QPointF(3.5, 3.5) << QPointF(7.5, 6) << QPointF(3.5, 8.5));
        g.brush(ink.fill(kRed));
        p.drawRect(QRectF(9, 3.5, 4, 5));
        g.pen(ink.line, 1);
        p.drawLine(QPointF(4, 10.5), QPointF(3, 14.5));
        return;
    case TKLGlyph::AddStamp:
        g.pen(ink.line, 1);
        g.brush(ink.fill(kBlue));
        p.drawEllipse(QRectF(1.5, 1.5, 10, 10));
        g.pen(ink.paper, 1.2);
        p.drawLine(QPointF(6.5, 6.5), QPointF(6.5, 3.5));
        p.drawLine(QPointF(6.5, 6.5), QPointF(9, 6.5));
        g.pen(ink.fill(kGreen), 2);
        p.drawLine(QPointF(12, 9), QPointF(12, 15));
        p.drawLine(QPointF(9, 12), QPointF(15, 12));
        return;
    // Both symbols use the same drawing; the magnifier is added on top for RegisterMagnifier. Box
    // and BoxesMagnifier below follow the same scheme.
    case TKLGlyph::RegisterMagnifier:
    case TKLGlyph::Cashier:
        g.pen(ink.line, 1);
        g.brush(ink.fill(kGreen).lighter(130));
        p.drawRect(QRectF(1.5, 7.5, 12, 6));
        g.brush(ink.paper);
        p.drawRect(QRectF(3.5, 3.5, 6, 4));
        if (glyph == TKLGlyph::RegisterMagnifier)
            g.magnifier(QPointF(11.5, 6), 2.6);
        return;
    case TKLGlyph::Box:
    case TKLGlyph::BoxesMagnifier:
        g.pen(ink.line, 1);
        g.brush(ink.fill(kBrown).lighter(130));
        p.drawRect(QRectF(1.5, 8.5, 6, 6));
        p.drawRect(QRectF(7.5, 8.5, 6, 6));
        p.drawRect(QRectF(4.5, 2.5, 6, 6));
        if (glyph == TKLGlyph::BoxesMagnifier)
            g.magnifier(QPointF(11.5, 5), 2.6);
        return;
    case TKLGlyph::IdCard:
        g.pen(ink.line, 1);
        g.brush(ink.fill(kBlue).lighter(160));
        p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 1.5, 1.5);
        g.person(QPointF(5, 8), 0.55, kBlue);
        g.pen(ink.line, 1);
        p.drawLine(QPointF(8.5, 6.5), QPointF(13, 6.5));
        p.drawLine(QPointF(8.5, 9.5), QPointF(13, 9.5));
        return;
    case TKLGlyph::Warning:
        g.triangleSign(kYellow, QStringLiteral("!"));
        return;
    case TKLGlyph::Info:
        g.circleSign(kBlue, QStringLiteral("i"));
        return;
    case TKLGlyph::Bulb:
        g.pen(ink.line, 1);
        g.brush(ink.fill(kYellow));
        p.drawEllipse(QRectF(3.5, 1.5, 9, 9));
        g.brush(QColor(150, 150, 150));
        p.drawRect(QRectF(6, 10.5, 4, 4));
        return;
    case TKLGlyph::Stop: {
        g.pen(ink.line, 1);
        g.brush(ink.fill(kRed));
        QPolygonF o;
        for (int i = 0; i < 8; ++i) {
            // The extra M_PI / 8 turns the octagon by half a step so that it has flat edges at top
            // and bottom; the first corner is at 22.5 degrees, about (14.5, 10.7).
            const double a = M_PI / 4 * i + M_PI / 8;
            o << QPointF(8 + 7 * std::cos(a), 8 + 7 * std::sin(a));
        }
        p.drawPolygon(o);
        g.pen(ink.look == TKLIconLook::White ? QColor(0, 0, 0) : QColor(255, 255, 255), 2);
        p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
        return;
    }
    case TKLGlyph::Forbidden:
        g.pen(ink.fill(kRed), 2);
        g.noBrush();
        p.drawEllipse(QRectF(2, 2, 12, 12));
        p.drawLine(QPointF(4, 12), QPointF(12, 4));
        return;
    case TKLGlyph::Home:
        g.pen(ink.line, 1);
        g.brush(ink.fill(kRed));
        p.drawPolygon(QPolygonF() << QPointF(8, 1.5) << QPointF(15, 8) << QPointF(1, 8));
        g.brush(ink.fill(kYellow).lighter(130));
        p.drawRect(QRectF(3.5, 8, 9, 6.5));
        return;
    case TKLGlyph::Desk:
        g.pen(ink.line, 1);
        g.brush(ink.fill(kBrown));
        p.drawRect(QRectF(1.5, 6.5, 13, 2.5));
        p.drawRect(QRectF(2.5, 9, 2, 5));
        p.drawRect(QRectF(10, 9, 4, 5));
        return;
    case TKLGlyph::Clock:
    case TKLGlyph::Stopwatch:
        g.pen(ink.line, 1);
        g.brush(ink.paper.alpha() ? ink.paper : Qt::transparent);
        // The stopwatch is moved down by 1 unit to make room for the button at y 1. The start of
        // both hands must move with the dial, from y 8 to 9, to stay at its centre.
        p.drawEllipse(QRectF(2, glyph == TKLGlyph::Stopwatch ? 3 : 2, 12, 12));
        p.drawLine(QPointF(8, glyph == TKLGlyph::Stopwatch ? 9 : 8), QPointF(8, 4.5));
        p.drawLine(QPointF(8, glyph == TKLGlyph::Stopwatch ? 9 : 8), QPointF(11, 9));
        if (glyph == TKLGlyph::Stopwatch)
            p.drawLine(QPointF(6.5, 1), QPointF(9.5, 1));
        return;
    case TKLGlyph::Money:
        g.circleSign(kOrange, QStringLiteral("€"));
        return;
    case TKLGlyph::Sum:
        g.text(QRectF(0, 0, 16, 16), QStringLiteral("Σ"), ink.line);
        return;
    case TKLGlyph::Shield: {
        QPainterPath s;
        s.moveTo(8, 1.5);
        s.lineTo(14, 3.5);
        s.cubicTo(14, 10, 11, 13, 8, 15);
        s.cubicTo(5, 13, 2, 10, 2, 3.5);
        s.closeSubpath();
        g.pen(ink.line, 1);
        // Here variant is the hue itself, not a pattern number: 0 fills with red, 120 with green,
        // and a negative value leaves the shield hollow.
        g.brush(variant < 0 ? Qt::transparent : ink.fill(variant));
        p.drawPath(s);
        return;
    }
    // The base and the tip swap between y 5 and y 11, which mirrors the triangle about the middle
    // of the box; the left and right arrows do the same with x.
    case TKLGlyph::ArrowUp:
    case TKLGlyph::ArrowDown: {
        g.noPen();
        g.brush(ink.line);
        const bool up = glyph == TKLGlyph::ArrowUp;
        p.drawPolygon(QPolygonF() << QPointF(3, up ? 11 : 5) << QPointF(13, up ? 11 : 5) << QPointF(8, up ? 5 : 11));
        return;
    }
    case TKLGlyph::ArrowLeft:
    case TKLGlyph::ArrowRight: {
        g.noPen();
        g.brush(ink.line);
        const bool left = glyph == TKLGlyph::ArrowLeft;
        p.drawPolygon(QPolygonF() << QPointF(left ? 11 : 5, 3) << QPointF(left ? 11 : 5, 13)
                                  << QPointF(left ? 5 : 11, 8));
        return;
    }
    case TKLGlyph::Flag:
        g.pen(ink.line, 1.2);
        p.drawLine(QPointF(3.5, 1.5), QPointF(3.5, 14.5));
        g.brush(ink.fill(kRed));
        p.drawPolygon(QPolygonF() << QPointF(3.5, 2) << QPointF(13, 5) << QPointF(3.5, 8.5));
        return;
    case TKLGlyph::Paste:
        g.pen(ink.line, 1);
        g.brush(ink.fill(kBrown).lighter(140));
        p.drawRect(QRectF(1.5, 2.5, 10, 12));
        g.page(QRectF(6, 5.5, 8.5, 9));
        return;
    case TKLGlyph::Copy:
        g.page(QRectF(1.5, 1.5, 8, 10));
        g.page(QRectF(6, 4.5, 8.5, 10));
        return;
    case TKLGlyph::Cut:
        g.pen(ink.line, 1.2);
        g.noBrush();
        p.drawEllipse(QRectF(2, 10, 4, 4));
        p.drawEllipse(QRectF(10, 10, 4, 4));
        p.drawLine(QPointF(5, 10.5), QPointF(11, 1.5));
        p.drawLine(QPointF(11, 10.5), QPointF(5, 1.5));
        return;
    case TKLGlyph::Selection:
        g.pen(ink.line, 1);
        // The pen() helper makes solid lines, so the dashed pen is set on the painter directly.
        p.setPen(QPen(ink.line, 1, Qt::DashLine));
        g.noBrush();
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        return;
    case TKLGlyph::Download:
    case TKLGlyph::UpdateError: {
        // The tray comes first because the arrow's tip, at y 11.5, reaches into it. A failed
        // update uses the same arrow in red and adds a cross at the lower right.
        g.tray();
        const bool failed = glyph == TKLGlyph::UpdateError;
        g.pen(ink.fill(failed ? kRed : kGreen).darker(120), 1);
        g.brush(ink.fill(failed ? kRed : kGreen));
        p.drawPolygon(QPolygonF() << QPointF(6, 1) << QPointF(10, 1) << QPointF(10, 6) << QPointF(13, 6)
                                  << QPointF(8, 11.5) << QPointF(3, 6) << QPointF(6, 6));
        if (failed)
            g.cross(QRectF(10, 10, 5, 5), ink.fill(kRed), 1.8);
        return;
    }
    case TKLGlyph::ReleaseNotes:
        g.page(QRectF(1.5, 1.5, 10, 13));
        g.lines(QRectF(1.5, 1.5, 10, 13), 3);
        g.badge(kBlue, QStringLiteral("i"));
        return;
    case TKLGlyph::OpenRecord:
        g.building(QRectF(1.5, 2.5, 9, 12));
        g.pen(ink.fill(kGreen).darker(120), 1);
        g.brush(ink.fill(kGreen));
        p.drawPolygon(QPolygonF() << QPointF(9, 8) << QPointF(12, 8) << QPointF(12, 5.5) << QPointF(15.5, 10)
                                  << QPointF(12, 14.5) << QPointF(12, 12) << QPointF(9, 12));
        return;
    case TKLGlyph::FindRecord:
        g.building(QRectF(1.5, 1.5, 9, 12));
        g.magnifier(QPointF(10.5, 10), 2.8);
        return;
    case TKLGlyph::NewRecord:
        g.building(QRectF(1.5, 1.5, 9, 12));
        g.badge(kGreen, QStringLiteral("+"));
        return;
    case TKLGlyph::Browse:
        g.pen(ink.line, 1);
        g.brush(ink.fill(kYellow));
        p.drawPolygon(QPolygonF() << QPointF(1.5, 3.5) << QPointF(6, 3.5) << QPointF(7.5, 5) << QPointF(14.5, 5)
                                  << QPointF(14.5, 13.5) << QPointF(1.5, 13.5));
        g.noPen();
        g.brush(ink.line);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(4.5 + i * 3.5, 10), 1.1, 1.1);
        return;
    case TKLGlyph::DayOK:
    case TKLGlyph::DayWarning:
    case TKLGlyph::DayError:
    case TKLGlyph::DayHoliday:
    case TKLGlyph::DaySick:
    case TKLGlyph::DayVacation:
    case TKLGlyph::DaySpecialLeave:
    case TKLGlyph::DayTraining: {
        // Maps each day symbol to the ordinary glyph it is built from. A new one needs a row here
        // as well as a case label above; without the row just the corner square would be drawn.
        // The right-hand side must not name a day symbol that leads back to itself, or the
        // recursion below would not end.
        static const std::pair<TKLGlyph, TKLGlyph> symbols[] = {
            {TKLGlyph::DayOK, TKLGlyph::Tick},         {TKLGlyph::DayWarning, TKLGlyph::Warning},
            {TKLGlyph::DayError, TKLGlyph::Error},     {TKLGlyph::DayHoliday, TKLGlyph::Calendar},
            {TKLGlyph::DaySick, TKLGlyph::Cross},      {TKLGlyph::DayVacation, TKLGlyph::Home},
            {TKLGlyph::DaySpecialLeave, TKLGlyph::Flag}, {TKLGlyph::DayTraining, TKLGlyph::Bulb}};
        for (const auto &[day, symbol] : symbols) {
            if (day != glyph)
                continue;
            // The factor is 13/16, so the symbol fills the upper left 13 units and leaves room at
            // the lower right. save() and restore() keep the smaller scale from affecting the
            // square, which is drawn in full box units.
            p.save();
            p.scale(0.8125, 0.8125);
            drawGlyph(g, symbol, variant);
            p.restore();
        }
        g.pen(ink.line, 0.8);
        g.brush(ink.fill(kBlue));
        p.drawRect(QRectF(11.5, 11.5, 4, 4));
        return;
    }
    }
}

} // namespace

// The size must be positive; for 0 or less QImage is null, nothing can be painted and the null
// image is returned.
QImage KLDrawGlyph(TKLGlyph glyph, int size, TKLIconLook look, int variant)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before the antialiased edges are
    // blended onto it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 24 the factor is 1.5, so the box centre (8, 8) lands on pixel position (12, 12).
    painter.scale(size / 16.0, size / 16.0);
    // A named local, because the glyph painter refers to it until drawing is done.
    const TInk ink = inkOf(look);
    TGlyphPainter g(painter, ink);
    drawGlyph(g, glyph, variant);
    // Ended explicitly so that no painter is active on the image when it is returned; the
    // painter's destructor would run only after the return value is formed.
    painter.end();
    return image;
}

// The index doubles as the variant, so list entries without a symbol of their own still get
// distinct generic pictures, and a Shield in the table takes its index as hue. An index outside
// the table, or an entry marked Generic, ends in the second call.
QImage KLDrawListGlyph(const TKLGlyph *known, int knownCount, int index, int size, TKLIconLook look)
{
    // The range test comes before the access, so known may be null when knownCount is 0.
    if (index >= 0 && index < knownCount && known[index] != TKLGlyph::Generic)
        return KLDrawGlyph(known[index], size, look, index);
    return KLDrawGlyph(TKLGlyph::Generic, size, look, index);
}

} // namespace kl
