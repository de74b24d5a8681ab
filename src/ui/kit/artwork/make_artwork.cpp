// Draws the kit's small pictures (dialog-button glyphs, header-band icons) into
// PNG files: build it against Qt Gui and run it with the output folder, e.g.
//   g++ -std=c++20 -fPIC make_artwork.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_artwork
//   QT_QPA_PLATFORM=offscreen ./make_artwork ../images
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace {

// Pictures are designed on a grid of 16 by 16 units, and draw gets the pixels per unit as its
// factor: 1.0 for size 16, 2.0 for size 32. A shape that multiplies all its coordinates and pen
// widths by it fits both sizes.
void save(const QString &folder, const QString &name, int size, const std::function<void(QPainter &, double)> &draw)
{
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before painting; what the drawing leaves
    // out stays transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, size / 16.0);
    // Ends the painting before the image is written, as the painter is still active on it until
    // then.
    p.end();
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Centres bold text on the whole grid, moved down by half a unit. The font size is cut to whole
// pixels: 11 at size 16, 22 at size 32. Qt substitutes another font where this one is not
// installed.
void symbol(QPainter &p, double k, const QString &text, const QColor &color)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(int(11 * k));
    p.setFont(font);
    p.setPen(color);
    p.drawText(QRectF(0, 0.5 * k, 16 * k, 16 * k), Qt::AlignCenter, text);
}

void circleIcon(QPainter &p, double k, const QColor &fill, const QString &text)
{
    p.setPen(QPen(fill.darker(140), k));
    p.setBrush(fill);
    // The circle runs from 1 to 15 units. Its outline is one unit wide and lies half outside,
    // reaching 0.5 and 15.5, so it is not cut off at the border.
    p.drawEllipse(QRectF(1 * k, 1 * k, 14 * k, 14 * k));
    symbol(p, k, text, Qt::white);
}

// Sets its own text instead of calling symbol, as the mark has to be smaller and lower: its box is
// centred at 9.5 units, where the triangle is about 8.8 units wide.
void warningIcon(QPainter &p, double k)
{
    QPolygonF triangle{{8 * k, 1 * k}, {15 * k, 14.5 * k}, {1 * k, 14.5 * k}};
    p.setPen(QPen(QColor(160, 110, 0), k));
    p.setBrush(QColor(255, 200, 40));
    p.drawPolygon(triangle);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(int(10 * k));
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, 4 * k, 16 * k, 11 * k), Qt::AlignCenter, QStringLiteral("!"));
}

// An arrowhead pointing left or right, moved sideways by dx units. With dx 0 the left one covers 4
// to 11 units and the right one 5 to 12, both 10 units high.
void triangle(QPainter &p, double k, double dx, bool left)
{
    const QColor color(40, 80, 160);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    if (left)
        p.drawPolygon(QPolygonF{{(11 + dx) * k, 3 * k}, {(11 + dx) * k, 13 * k}, {(4 + dx) * k, 8 * k}});
    else
        p.drawPolygon(QPolygonF{{(5 + dx) * k, 3 * k}, {(5 + dx) * k, 13 * k}, {(12 + dx) * k, 8 * k}});
}

// A sheet whose upper right corner is cut off between (10, 1) and (13, 4). Icons that put a sign
// on it must call this first, since it paints an opaque white area.
void page(QPainter &p, double k)
{
    p.setPen(QPen(QColor(90, 90, 90), k));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{{3 * k, 1 * k}, {10 * k, 1 * k}, {13 * k, 4 * k}, {13 * k, 15 * k}, {3 * k, 15 * k}});
}

void floppy(QPainter &p, double k)
{
    p.setPen(QPen(QColor(20, 50, 110), k));
    p.setBrush(QColor(50, 100, 190));
    // With the one-unit pen, an edge at 1.5 covers exactly the pixel from 1 to 2 at size 16, which
    // keeps straight lines sharp. The two lighter areas are painted over this body afterwards.
    p.drawRect(QRectF(1.5 * k, 1.5 * k, 13 * k, 13 * k));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4 * k, 1.5 * k, 8 * k, 5 * k));
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(QRectF(4 * k, 9 * k, 8 * k, 5.5 * k));
}

// Position and pen width both come from k, so a caller that passes a smaller k gets a smaller,
// thinner tick, drawn towards the top left corner.
void check(QPainter &p, double k, const QColor &color)
{
    p.setPen(QPen(color, 2.5 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{2.5 * k, 8.5 * k}, {6 * k, 12 * k}, {13.5 * k, 3.5 * k}});
}

void cross(QPainter &p, double k, const QColor &color)
{
    p.setPen(QPen(color, 2.5 * k, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.5 * k, 3.5 * k), QPointF(12.5 * k, 12.5 * k));
    p.drawLine(QPointF(12.5 * k, 3.5 * k), QPointF(3.5 * k, 12.5 * k));
}

void magnifier(QPainter &p, double k, double s, double dx, double dy)
{
    p.setPen(QPen(QColor(50, 50, 50), 1.5 * k * s));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF((dx + 1) * k, (dy + 1) * k, 8 * k * s, 8 * k * s));
    p.setPen(QPen(QColor(50, 50, 50), 2.5 * k * s, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF((dx + 1 + 7.5 * s) * k, (dy + 1 + 7.5 * s) * k), QPointF((dx + 1 + 12 * s) * k, (dy + 1 + 12 * s) * k));
}

} // namespace

int main(int argc, char **argv)
{
    // Has to exist before text is drawn, because Qt's font handling depends on the application
    // object.
    QGuiApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QColor blue(40, 100, 200), green(30, 150, 60), red(200, 40, 30);
    // The three message icons come in two sizes: 32 pixels under the plain name and 16 with the
    // suffix, such as PNGINFO.png and PNGINFO_S.png. The lambdas may capture by reference, as save
    // runs them before it returns.
    for (const auto &[suffix, size] : {std::pair{QString(), 32}, std::pair{QStringLiteral("_S"), 16}}) {
        save(folder, QStringLiteral("PNGINFO") + suffix, size, [&](QPainter &p, double k) { circleIcon(p, k, blue, QStringLiteral("i")); });
        save(folder, QStringLiteral("PNGWARNING") + suffix, size, [](QPainter &p, double k) { warningIcon(p, k); });
        save(folder, QStringLiteral("PNGHINT") + suffix, size, [&](QPainter &p, double k) { circleIcon(p, k, green, QStringLiteral("?")); });
    }
    // The button glyphs are made in this one size, so their k is 1.
    const int b = 16;
    save(folder, QStringLiteral("CSBTNOK"), b, [&](QPainter &p, double k) { check(p, k, green); });
    save(folder, QStringLiteral("CSBTNCANCEL"), b, [&](QPainter &p, double k) { cross(p, k, red); });
    save(folder, QStringLiteral("CSBTNCLOSE"), b, [&](QPainter &p, double k) {
        p.setPen(QPen(QColor(90, 90, 90), k));
        p.setBrush(QColor(245, 245, 245));
        p.drawRect(QRectF(1.5 * k, 1.5 * k, 13 * k, 13 * k));
        // Three quarters of k bring the arms from 3.5 and 12.5 units to about 2.6 and 9.4, inside
        // the box.
        cross(p, k * 0.75, red);
    });
    save(folder, QStringLiteral("CSBTNSAVE"), b, [](QPainter &p, double k) { floppy(p, k); });
    save(folder, QStringLiteral("CSBTNNEW"), b, [&](QPainter &p, double k) {
        page(p, k);
        symbol(p, k, QStringLiteral("+"), green);
    });
    save(folder, QStringLiteral("CSBTNDELETE"), b, [&](QPainter &p, double k) {
        page(p, k);
        cross(p, k * 0.8, red);
    });
    save(folder, QStringLiteral("CSBTNHELP"), b, [&](QPainter &p, double k) { circleIcon(p, k, blue, QStringLiteral("?")); });
    save(folder, QStringLiteral("CSBTNEDIT"), b, [](QPainter &p, double k) {
        // The thick shaft and the thin dark tip meet at (4, 12). The flat cap ends the shaft
        // there, so it does not run over the tip.
        p.setPen(QPen(QColor(200, 140, 30), 3 * k, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(4 * k, 12 * k), QPointF(13 * k, 3 * k));
        p.setPen(QPen(QColor(60, 60, 60), 1.5 * k));
        p.drawLine(QPointF(2 * k, 14 * k), QPointF(4 * k, 12 * k));
    });
    save(folder, QStringLiteral("CSBTNLEFT"), b, [](QPainter &p, double k) { triangle(p, k, 0, true); });
    save(folder, QStringLiteral("CSBTNRIGHT"), b, [](QPainter &p, double k) { triangle(p, k, 0, false); });
    // Up and down have their own polygons, since triangle only points sideways.
    save(folder, QStringLiteral("CSBTNUP"), b, [](QPainter &p, double k) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 80, 160));
        p.drawPolygon(QPolygonF{{3 * k, 11 * k}, {13 * k, 11 * k}, {8 * k, 4 * k}});
    });
    save(folder, QStringLiteral("CSBTNDOWN"), b, [](QPainter &p, double k) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 80, 160));
        p.drawPolygon(QPolygonF{{3 * k, 5 * k}, {13 * k, 5 * k}, {8 * k, 12 * k}});
    });
    save(folder, QStringLiteral("CSBTNDOUBLELEFT"), b, [](QPainter &p, double k) {
        // The heads cover 1 to 8 and 7 to 14 units. They overlap by one unit and, having one
        // colour and no outline, join into one shape.
        triangle(p, k, -3, true);
        triangle(p, k, 3, true);
    });
    save(folder, QStringLiteral("CSBTNDOUBLERIGHT"), b, [](QPainter &p, double k) {
        triangle(p, k, -3, false);
        triangle(p, k, 3, false);
    });
    save(folder, QStringLiteral("CSBTNPRINT"), b, [](QPainter &p, double k) {
        p.setPen(QPen(QColor(70, 70, 70), k));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5 * k, 1.5 * k, 7 * k, 5 * k));
        p.setBrush(QColor(150, 150, 150));
        p.drawRect(QRectF(1.5 * k, 6.5 * k, 13 * k, 6 * k));
        p.setBrush(Qt::white);
        // Painted last, so that the printed sheet lies over the lower edge of the grey body, which
        // ends at 12.5 units.
        p.drawRect(QRectF(4.5 * k, 10.5 * k, 7 * k, 4 * k));
    });
    save(folder, QStringLiteral("CSBTNSEARCH"), b, [](QPainter &p, double k) { magnifier(p, k, 1.0, 1, 1); });
    save(folder, QStringLiteral("CSBTNSAVEANDCLOSE"), b, [&](QPainter &p, double k) {
        floppy(p, k);
        check(p, k * 0.7, green);
    });
    save(folder, QStringLiteral("CSBTNPRINTPREVIEW"), b, [](QPainter &p, double k) {
        page(p, k);
        magnifier(p, k, 0.7, 4, 4);
    });
    save(folder, QStringLiteral("CSBTNWIZARD"), b, [](QPainter &p, double k) {
        p.setPen(QPen(QColor(60, 60, 60), 2 * k, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(2 * k, 14 * k), QPointF(10 * k, 6 * k));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 190, 20));
        QPainterPath star;
        // The eight corners alternate between tips 3.5 units from the centre (12, 4) and inner
        // corners one unit off it in each direction, which gives a star with four points.
        star.addPolygon(QPolygonF{{12 * k, 0.5 * k}, {13 * k, 3 * k}, {15.5 * k, 4 * k}, {13 * k, 5 * k},
                                  {12 * k, 7.5 * k}, {11 * k, 5 * k}, {8.5 * k, 4 * k}, {11 * k, 3 * k}});
        p.drawPath(star);
    });
    save(folder, QStringLiteral("CSBTNREFRESH"), b, [&](QPainter &p, double k) {
        p.setPen(QPen(green, 2 * k, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
        // starts at the top (90) and runs 270 degrees round by the left, leaving the upper right
        // quarter open for the arrowhead.
        p.drawArc(QRectF(2.5 * k, 2.5 * k, 11 * k, 11 * k), 90 * 16, 270 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawPolygon(QPolygonF{{8 * k, 0 * k}, {12 * k, 2.5 * k}, {8 * k, 5.5 * k}});
    });
    return 0;
}
