// Draws the named pictures of the dialogs and notes into PNG files: the message
// icons (icoQuestion ... icoShield), the task dialog's bitmaps (TD_...) and the
// notes' icons (HINT_ICON_...). Built by the target kl_coredesktop_artwork
// (not part of the default build) and run with the output folder:
//   cmake --build build --target kl_coredesktop_artwork
//   QT_QPA_PLATFORM=offscreen build/src/core/desktop/kl_coredesktop_artwork src/core/desktop/images
// The PNG files and kl_coredesktop.qrc are committed; run it again only when
// the artwork changes.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cstdio>
#include <functional>

namespace {

using Painter = std::function<void(QPainter &, int size)>;

QString g_folder;
bool g_ok = true;

void save(const QString &name, int size, const Painter &draw)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, size);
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
    p.setPen(QPen(fill.darker(140), 1.5));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, s - 3, s - 3));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(s * 2 / 3);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, s, s), Qt::AlignCenter, glyph);
}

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
    p.drawText(QRect(0, s / 5, s, s * 4 / 5), Qt::AlignCenter, QStringLiteral("!"));
}

void shield(QPainter &p, int s)
{
    QPainterPath path;
    path.moveTo(s / 2.0, 1);
    path.lineTo(s - 3, s / 5.0);
    path.cubicTo(s - 3, s * 0.7, s * 0.7, s * 0.9, s / 2.0, s - 1);
    path.cubicTo(s * 0.3, s * 0.9, 3, s * 0.7, 3, s / 5.0);
    path.closeSubpath();
    p.setPen(QPen(QColor(30, 60, 140), 1.5));
    p.setBrush(QColor(60, 110, 200));
    p.drawPath(path);
    p.fillRect(QRectF(s / 2.0, s / 5.0, s / 2.0 - 4, s * 0.35), QColor(250, 200, 40));
}

void disk(QPainter &p, int s)
{
    p.setPen(QPen(QColor(20, 50, 110), 1.5));
    p.setBrush(QColor(50, 100, 190));
    p.drawRoundedRect(QRectF(2, 2, s - 4, s - 4), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.25, 2, s * 0.5, s * 0.35));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(s * 0.22, s * 0.6, s * 0.56, s * 0.38 - 2));
}

void arrow(QPainter &p, int s, const QColor &color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPolygonF head{QPointF(s * 0.5, s * 0.15), QPointF(s - 1.0, s * 0.5), QPointF(s * 0.5, s * 0.85)};
    p.drawPolygon(head);
    p.drawRect(QRectF(1, s * 0.38, s * 0.55, s * 0.24));
}

void chevron(QPainter &p, int s, bool up, const QColor &ring)
{
    p.setPen(QPen(ring, 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
    p.setPen(QPen(QColor(60, 60, 60), 1.6));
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
        p.scale(s / 16.0, s / 16.0);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(11);
        p.setFont(font);
        draw(p);
    });
}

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
    p.drawText(kHintCircle, Qt::AlignCenter, letter);
}

} // namespace

int main(int argc, char **argv)
{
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
    return g_ok ? 0 : 1;
}
