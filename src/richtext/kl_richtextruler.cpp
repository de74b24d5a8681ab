/*
 * Converts between a paragraph's indents and pixel places on the ruler, keeping no state between
 * calls. KLRulerMarks gives the places KLRulerHit compares a press with, and KLRulerDrag turns the
 * hit mark and a distance into new indents. The drag is computed from the indents passed as start,
 * so dx must be the whole distance from the point where those indents held.
 */
#include "kl_richtextruler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kl {

TKLRulerMarks KLRulerMarks(const TKLRulerIndents &indents, const TKLRulerLayout &layout)
{
    const int origin = layout.margin - layout.scroll;
    TKLRulerMarks m;
    m.left = origin + int(std::lround(indents.left));
    // The first line's indent counts from the left one, so the sum is rounded once: margin 4,
    // scroll 0, left 30 and firstLine -10 put the marks at 34 and 24.
    m.firstLine = origin + int(std::lround(indents.left + indents.firstLine));
    m.right = origin + layout.textWidth - int(std::lround(indents.right));
    return m;
}

TKLRulerMark KLRulerHit(const TKLRulerMarks &marks, int x, int y, int height)
{
    const auto near = [x](int at) { return std::abs(x - at) <= KLRulerMarkReach; };
    const bool upper = y < height / 2;
    if (upper)
        return near(marks.firstLine) ? TKLRulerMark::FirstLine : TKLRulerMark::None;
    // Left is tested before right and wins where both are within reach.
    if (near(marks.left))
        return y >= height - 5 ? TKLRulerMark::Both : TKLRulerMark::Left;
    if (near(marks.right))
        return TKLRulerMark::Right;
    return TKLRulerMark::None;
}

TKLRulerIndents KLRulerDrag(TKLRulerMark mark, const TKLRulerIndents &start, int dx, const TKLRulerLayout &layout)
{
    TKLRulerIndents out = start;
    const double room = std::max(0, layout.textWidth - KLRulerMinTextWidth);
    // the left edge of the text: the left indent or the first line, the further left of the two
    switch (mark) {
    case TKLRulerMark::FirstLine: {
        const double first = std::clamp(start.left + start.firstLine + dx, 0.0, room - start.right);
        out.firstLine = first - start.left;
        break;
    }
    case TKLRulerMark::Left: {
        const double first = start.left + start.firstLine;
        out.left = std::clamp(start.left + dx, 0.0, room - start.right);
        out.firstLine = first - out.left;
        break;
    }
    case TKLRulerMark::Both: {
        const double lowest = std::min(start.left, start.left + start.firstLine);
        const double highest = std::max(start.left, start.left + start.firstLine);
        // Limits the shift by the outermost of the two edges so that their distance stays: with
        // left 30 and firstLine -10, dx -50 becomes -20, which gives left 10 and a first line at
        // 0.
        const double move = std::clamp(double(dx), -lowest, room - start.right - highest);
        out.left = start.left + move;
        break;
    }
    case TKLRulerMark::Right:
        // The right indent grows towards the left, hence minus dx.
        out.right = std::clamp(start.right - dx, 0.0, room - std::max(start.left, start.left + start.firstLine));
        break;
    case TKLRulerMark::None: break;
    }
    return out;
}

QList<TKLRulerTick> KLRulerTicks(const TKLRulerLayout &layout, double pixelsPerCm)
{
    QList<TKLRulerTick> ticks;
    // With a scale of 0 the loop below would never pass the text width.
    if (pixelsPerCm <= 0 || layout.textWidth <= 0)
        return ticks;
    const int origin = layout.margin - layout.scroll;
    for (int half = 1;; ++half) {
        const double at = half * pixelsPerCm / 2;
        if (at > layout.textWidth)
            break;
        TKLRulerTick t;
        t.x = origin + int(std::lround(at));
        t.major = half % 2 == 0;
        if (t.major && at + KLRulerLabelRoom <= layout.textWidth)
            t.label = QString::number(half / 2);
        ticks.append(t);
    }
    return ticks;
}

} // namespace kl
