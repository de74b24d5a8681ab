#include "kl_dialogicons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace kl {

namespace {

using Painter = std::function<void(QPainter &, int size)>;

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

struct Entry {
    int size;
    Painter paint;
};

const QHash<QString, Entry> &table()
{
    static const QHash<QString, Entry> t = [] {
        QHash<QString, Entry> h;
        h.insert(QStringLiteral("icoquestion"), {32, [](QPainter &p, int s) { roundSign(p, s, QColor(40, 100, 200), QStringLiteral("?")); }});
        h.insert(QStringLiteral("icoinfo"), {32, [](QPainter &p, int s) { roundSign(p, s, QColor(40, 100, 200), QStringLiteral("i")); }});
        h.insert(QStringLiteral("icoerror"), {32, [](QPainter &p, int s) { roundSign(p, s, QColor(210, 40, 30), QStringLiteral("×")); }});
        h.insert(QStringLiteral("icowarning"), {32, warningSign});
        h.insert(QStringLiteral("icosave"), {32, disk});
        h.insert(QStringLiteral("icoshield"), {32, shield});
        h.insert(QStringLiteral("td_shield"), {32, shield});
        h.insert(QStringLiteral("td_arw"), {16, [](QPainter &p, int s) { arrow(p, s, QColor(40, 140, 60)); }});
        h.insert(QStringLiteral("td_arwhot"), {16, [](QPainter &p, int s) { arrow(p, s, QColor(60, 190, 80)); }});
        h.insert(QStringLiteral("td_arwdown"), {16, [](QPainter &p, int s) { arrow(p, s, QColor(20, 100, 40)); }});
        h.insert(QStringLiteral("td_arwdis"), {16, [](QPainter &p, int s) { arrow(p, s, QColor(170, 170, 170)); }});
        h.insert(QStringLiteral("td_exp"), {19, [](QPainter &p, int s) { chevron(p, s, false, QColor(160, 160, 160)); }});
        h.insert(QStringLiteral("td_exphot"), {19, [](QPainter &p, int s) { chevron(p, s, false, QColor(60, 140, 220)); }});
        h.insert(QStringLiteral("td_expdown"), {19, [](QPainter &p, int s) { chevron(p, s, false, QColor(20, 80, 160)); }});
        h.insert(QStringLiteral("td_colp"), {19, [](QPainter &p, int s) { chevron(p, s, true, QColor(160, 160, 160)); }});
        h.insert(QStringLiteral("td_colphot"), {19, [](QPainter &p, int s) { chevron(p, s, true, QColor(60, 140, 220)); }});
        h.insert(QStringLiteral("td_colpdown"), {19, [](QPainter &p, int s) { chevron(p, s, true, QColor(20, 80, 160)); }});
        return h;
    }();
    return t;
}

} // namespace

bool DialogResourceExists(const QString &name)
{
    return table().contains(name.toLower());
}

QPixmap LoadDialogBitmap(const QString &name)
{
    const auto it = table().constFind(name.toLower());
    if (it == table().constEnd())
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(name));
    QPixmap pm(it->size, it->size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    it->paint(p, it->size);
    return pm;
}

QIcon LoadDialogIcon(const QString &name)
{
    return QIcon(LoadDialogBitmap(name));
}

} // namespace kl
