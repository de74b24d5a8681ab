#pragma once
// The painter of a tree's cell as the canvas of the cell marks (corner mark,
// side arrow) that the headless rules draw.

#include "kl_colors.h"
#include "klfuncs_misc.h"

#include <QPainter>

namespace kl {

class TKLPainterMarkCanvas : public TKLMarkCanvas {
public:
    explicit TKLPainterMarkCanvas(QPainter &painter) : m_painter(painter) {}
    void Polygon(const QList<QPoint> &points, TColor pen, TColor brush) override
    {
        m_painter.save();
        m_painter.setPen(KLColorFromStored(pen));
        m_painter.setBrush(KLColorFromStored(brush));
        m_painter.drawPolygon(points.constData(), int(points.size()));
        m_painter.restore();
    }

private:
    QPainter &m_painter;
};

} // namespace kl
