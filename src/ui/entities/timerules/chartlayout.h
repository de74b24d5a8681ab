#pragma once
// Where the texts of a pie go, without drawing: the labels of the slices,
// each at the end of an arm from its slice with the text above the arm's
// underline (on the right of the pie to the right of the arm, on the left to
// its left), placed so that no two overlap and none leaves the chart; and the
// legend below a tall pie, its entries in as many rows as their full captions
// need.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

namespace kl {

// One slice: its value, how far it is moved out (a share of the radius) and
// the size of its label text.
struct TKLPieLabel {
    double value = 0;
    double explode = 0;
    QSizeF text;
};

// The gap Qt leaves between a slice's edge and the start of its label arm.
inline constexpr double KLPieLabelGap = 5;

// The rectangle of the label of the slice from startAngle over span degrees
// (0 at the top, clockwise) of a pie around center, with an arm of
// armFactor * radius.
QRectF KLPieLabelRect(QPointF center, double radius, double startAngle, double span, const TKLPieLabel &label,
                      double armFactor);

// The layout of all labels: the pie's size (a share of the smaller side of
// the plot area, at most the one asked for), each label's arm and whether it
// shows. Every label stays within the bounds and off the obstacles (the tool
// buttons). The labels of larger slices are placed first. When even the
// smallest pie leaves no room within the bounds, the labels only keep clear
// of each other; one that still finds no free place is left out (its slice
// stays in the legend).
struct TKLPieLabelLayout {
    double pieSize = 0;
    std::vector<double> armFactor;
    std::vector<bool> visible;
    std::vector<QRectF> rects;   // where each label goes (empty when left out)
};
// The smallest share the pie shrinks to for its labels.
inline constexpr double KLPieSmallestSize = 0.25;
// The arms tried, shortest first.
inline constexpr double KLPieArmFactors[] = {0.1, 0.22, 0.34, 0.46, 0.6, 0.8, 1.0};
TKLPieLabelLayout KLLayoutPieLabels(const std::vector<TKLPieLabel> &labels, const QRectF &plotArea,
                                    const QRectF &bounds, double pieSize,
                                    const std::vector<QRectF> &obstacles = {});

// The entries of a legend laid out in rows of the given width: each entry
// keeps its whole width (one wider than the row is cut to it); the rows are
// filled from the left.
struct TKLLegendLayout {
    std::vector<QRectF> entries;   // relative to the legend's top left
    int rows = 0;
    double height = 0;
};
TKLLegendLayout KLLayoutLegendRows(const std::vector<double> &entryWidths, double rowWidth, double rowHeight);

} // namespace kl
