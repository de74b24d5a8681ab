/*
 * Decides check states, box geometry and poll intervals from plain values, keeping no state
 * between calls. KLCheckStateCounts sorts single states into counts, and the two derivation
 * functions turn such counts into a parent's state, both starting with commonRules. KLDrawCheckbox
 * paints what KLCheckboxGeometry lays out.
 */
#include "kl_treechecks.h"

#include "kl_colors.h"
#include "kl_graphics.h"
#include "klfuncs_misc.h"

#include <QPainter>

#include <algorithm>

namespace kl {

// The kinds overlap: a mixed-normal child adds to both Checked and Mixed.
bool KLCheckStateCounts(TKLCheckCount count, TKLCheckState state)
{
    switch (count) {
    case TKLCheckCount::Checked:
        return state == csCheckedNormal || state == csMixedNormal;
    case TKLCheckCount::CheckedDisabled:
        return state == csCheckedPressed || state == csMixedPressed;
    case TKLCheckCount::Mixed:
        return state == csMixedNormal;
    case TKLCheckCount::UnChecked:
        return state == csUncheckedNormal;
    case TKLCheckCount::UnCheckedDisabled:
        return state == csUncheckedPressed;
    }
    return false;
}

namespace {

// The rules both derivations start with; nothing when none holds.
std::optional<TKLCheckState> commonRules(const TKLCheckCounts &c)
{
    // Also catches a node without children, whose counts are all 0.
    if (c.checked == 0 && c.checkedPressed == 0 && c.uncheckedPressed == 0)
        return csUncheckedNormal;
    // Two children, both checked-pressed, give 2 == 2 and so checked-pressed; one of two falls
    // through to the caller's rules.
    if (c.checkedPressed > 0 && c.checkedPressed == c.children)
        return csCheckedPressed;
    if (c.uncheckedPressed > 0 && c.uncheckedPressed == c.children)
        return csUncheckedPressed;
    return std::nullopt;
}

} // namespace

TKLCheckState KLCheckChildCheckMarks(const TKLCheckCounts &counts)
{
    if (const auto state = commonRules(counts))
        return *state;
    // The mixed test is needed because mixed children count as checked: two checked and one mixed
    // of three give checked 3, not below 3, yet the parent is mixed.
    if (counts.checked < counts.children || counts.mixed > 0)
        return csMixedNormal;
    return csCheckedNormal;
}

TKLCheckState KLCheckChildCheckMarksForCheckstate(const TKLCheckCounts &counts)
{
    if (const auto state = commonRules(counts))
        return *state;
    // Recursive counts can exceed the child count, so checked is compared with unchecked instead:
    // 5 checked and 1 unchecked give mixed.
    if (counts.checked > 0 && counts.unchecked > 0)
        return csMixedNormal;
    return csCheckedNormal;
}

TKLCheckboxGeometry KLCheckboxGeometry(const QRect &cell)
{
    const int height = cell.height();
    const QRect inner = cell.adjusted(2, 2, -2, -2);
    // A cell 20 high leaves 16, cut to 14, so the box starts 3 below the cell's top; a cell of
    // height 4 or less gives side 0.
    const int side = std::max(0, std::min(inner.height(), 14));
    TKLCheckboxGeometry g;
    g.box = QRect(inner.left(), cell.top() + (height - side) / 2, side, side);
    g.rest = cell;
    g.rest.setTop(0);
    g.rest.setLeft(inner.left() + side + 2);
    return g;
}

QRect KLDrawCheckbox(QPainter &painter, const QRect &cell, unsigned color, bool checked)
{
    const TKLCheckboxGeometry g = KLCheckboxGeometry(cell);
    if (g.box.isEmpty())
        return g.rest;
    painter.save();
    painter.setPen(KLColorFromStored(ColorAdjustLuma(color, -50)));
    painter.setBrush(Qt::white);
    // A one-pixel outline reaches one pixel past its rectangle, so a box of 14 is drawn with 13
    // and its inside is 12.
    painter.drawRect(g.box.adjusted(0, 0, -1, -1));
    const QRect inside = g.box.adjusted(1, 1, -1, -1);
    if (checked)
        GradientFillRect(painter, inside, gtVertical, {color, ScaleColorBrightnessClamped(color, 0.9)});
    else
        BlendColorRect(painter, inside, color, 255);
    painter.restore();
    return g.rest;
}

std::optional<int> KLCheckItemsPollStep(bool treeThere, bool initialized, bool canBlinkIcon,
                                        const std::function<bool()> &checkItems)
{
    // An empty checkItems also ends here, since calling it would throw.
    if (!treeThere || !initialized || !canBlinkIcon || !checkItems)
        return std::nullopt;
    return checkItems() ? KLCheckItemsRunningInterval : KLCheckItemsIdleInterval;
}

} // namespace kl
