#include "chartlayout.h"

#include <QtMath>

#include <algorithm>
#include <numeric>

namespace kl {

namespace {

// The point at the distance from the origin in the direction of the angle
// (degrees, 0 at the top, clockwise).
QPointF pieOffset(double angle, double length)
{
    const double rad = qDegreesToRadians(angle);
    return {std::sin(rad) * length, -std::cos(rad) * length};
}

double normalizedAngle(double angle)
{
    angle = std::fmod(angle, 360.0);
    return angle < 0 ? angle + 360.0 : angle;
}

} // namespace

QRectF KLPieLabelRect(QPointF center, double radius, double startAngle, double span, const TKLPieLabel &label,
                      double armFactor)
{
    const double middle = normalizedAngle(startAngle + span / 2);
    // the arm starts a little off the slice's edge, as Qt draws it
    const QPointF armStart = center + pieOffset(middle, (1 + label.explode) * radius + KLPieLabelGap);
    // an arm pointing straight down is bent a little to the side
    double angle = middle;
    if (angle > 170 && angle < 180)
        angle = 170;
    else if (angle > 180 && angle < 190)
        angle = 190;
    const QPointF armEnd = armStart + pieOffset(angle, armFactor * radius);
    QRectF rect(QPointF(), label.text);
    if (angle < 180)
        rect.moveBottomLeft(armEnd);
    else
        rect.moveBottomRight(armEnd);
    return rect;
}

TKLPieLabelLayout KLLayoutPieLabels(const std::vector<TKLPieLabel> &labels, const QRectF &plotArea,
                                    const QRectF &bounds, double pieSize, const std::vector<QRectF> &obstacles)
{
    double total = 0;
    for (const TKLPieLabel &l : labels)
        total += std::max(0.0, l.value);
    std::vector<double> starts, spans;
    double start = 0;
    for (const TKLPieLabel &l : labels) {
        const double span = total > 0 ? std::max(0.0, l.value) * 360.0 / total : 0;
        starts.push_back(start);
        spans.push_back(span);
        start += span;
    }
    // the labels of the large slices are placed first: when room runs out,
    // the smallest are the ones left out
    std::vector<size_t> order(labels.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&labels](size_t a, size_t b) { return labels[a].value > labels[b].value; });
    const QPointF center = plotArea.center();
    const double side = std::min(plotArea.width(), plotArea.height()) / 2;
    // strict: within the bounds; else (the last resort) only clear of the
    // others, Qt then cuts the text at the edge
    const auto place = [&](double size, bool leaveOut, TKLPieLabelLayout &out, bool strict = true) {
        out = TKLPieLabelLayout();
        out.pieSize = size;
        out.armFactor.assign(labels.size(), KLPieArmFactors[0]);
        out.visible.assign(labels.size(), false);
        out.rects.assign(labels.size(), QRectF());
        const double radius = side * size;
        std::vector<QRectF> taken = obstacles;
        for (size_t i : order) {
            bool placed = false;
            for (double arm : KLPieArmFactors) {
                const QRectF r = KLPieLabelRect(center, radius, starts[i], spans[i], labels[i], arm);
                const bool free = std::none_of(taken.begin(), taken.end(),
                                               [&r](const QRectF &o) { return o.intersects(r); });
                if ((!strict || bounds.contains(r)) && free) {
                    out.armFactor[i] = arm;
                    out.visible[i] = true;
                    out.rects[i] = r;
                    taken.push_back(r);
                    placed = true;
                    break;
                }
            }
            if (!placed && !leaveOut)
                return false;
        }
        return true;
    };
    TKLPieLabelLayout layout;
    // the pie shrinks in steps until every label has its place
    const double smallest = std::min(pieSize, KLPieSmallestSize);
    for (double size = pieSize; size >= smallest - 1e-9; size -= 0.05)
        if (place(size, false, layout))
            return layout;
    if (place(smallest, false, layout, false))
        return layout;
    place(smallest, true, layout);
    return layout;
}

TKLLegendLayout KLLayoutLegendRows(const std::vector<double> &entryWidths, double rowWidth, double rowHeight)
{
    TKLLegendLayout layout;
    double x = 0;
    double y = 0;
    for (double w : entryWidths) {
        const double width = std::min(w, rowWidth);
        if (layout.rows == 0) {
            layout.rows = 1;
        } else if (x + width > rowWidth) {
            x = 0;
            y += rowHeight;
            ++layout.rows;
        }
        layout.entries.emplace_back(x, y, width, rowHeight);
        x += width;
    }
    layout.height = layout.rows * rowHeight;
    return layout;
}

} // namespace kl
