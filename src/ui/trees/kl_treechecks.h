#pragma once
// Check boxes of the tree nodes: counting the six check states over the
// children of a node, deriving a parent's state from its children, the
// geometry of the flat check box drawn in a cell, and the choice of the
// item-polling interval. Plain logic; the tree applies it to its nodes.

#include "klcustomtree.h"

#include <QRect>

#include <functional>
#include <optional>
#include <type_traits>

class QPainter;

namespace kl {

// What a count counts.
enum class TKLCheckCount {
    Checked,           // checked-normal and mixed-normal
    CheckedDisabled,   // checked-pressed and mixed-pressed
    Mixed,             // mixed-normal
    UnChecked,         // unchecked-normal
    UnCheckedDisabled, // unchecked-pressed
};

// Whether a node in the state is counted by the count.
bool KLCheckStateCounts(TKLCheckCount count, TCheckState state);

// How the counts reach the nodes: the child count and the i-th child of a
// node, and a node's check state. Node is the caller's handle (a pointer);
// the tree takes nullptr for its top level.
template <class Node>
struct TKLCheckNodeAccess {
    std::function<int(Node)> childCount;
    std::function<Node(Node, int)> childAt;
    std::function<TCheckState(Node)> state;
};

// Counts the children of a node (not the node itself) of the kind, and with
// `recurse` also the descendants of every child that has children.
template <class Node>
int KLCountCheckStates(TKLCheckCount count, std::type_identity_t<Node> node, bool recurse,
                       const TKLCheckNodeAccess<Node> &access)
{
    int result = 0;
    const int n = access.childCount(node);
    for (int i = 0; i < n; ++i) {
        const Node child = access.childAt(node, i);
        if (KLCheckStateCounts(count, access.state(child)))
            ++result;
        if (recurse && access.childCount(child) > 0)
            result += KLCountCheckStates(count, child, true, access);
    }
    return result;
}

// The counts a parent's derived state is made of.
struct TKLCheckCounts {
    int checked = 0;           // checked-normal and mixed-normal
    int mixed = 0;             // mixed-normal
    int checkedPressed = 0;    // checked-pressed and mixed-pressed
    int unchecked = 0;         // unchecked-normal
    int uncheckedPressed = 0;  // unchecked-pressed
    int children = 0;          // the node's own child count
};

template <class Node>
TKLCheckCounts KLCollectCheckCounts(std::type_identity_t<Node> node, bool recurse,
                                    const TKLCheckNodeAccess<Node> &access)
{
    TKLCheckCounts c;
    c.checked = KLCountCheckStates(TKLCheckCount::Checked, node, recurse, access);
    c.mixed = KLCountCheckStates(TKLCheckCount::Mixed, node, recurse, access);
    c.checkedPressed = KLCountCheckStates(TKLCheckCount::CheckedDisabled, node, recurse, access);
    c.unchecked = KLCountCheckStates(TKLCheckCount::UnChecked, node, recurse, access);
    c.uncheckedPressed = KLCountCheckStates(TKLCheckCount::UnCheckedDisabled, node, recurse, access);
    c.children = access.childCount(node);
    return c;
}

// A parent's state from its children: nothing checked -> unchecked-normal;
// all checked-pressed -> checked-pressed; all unchecked-pressed ->
// unchecked-pressed; not all checked or some mixed -> mixed-normal; else
// checked-normal.
TCheckState KLCheckChildCheckMarks(const TKLCheckCounts &counts);
// The same first three rules, then mixed-normal when some are checked and
// some unchecked, else checked-normal (meant for recursive counts).
TCheckState KLCheckChildCheckMarksForCheckstate(const TKLCheckCounts &counts);

// ---- the flat check box of a cell

struct TKLCheckboxGeometry {
    QRect box;   // the box, outline included
    QRect rest;  // the cell's rectangle for the text after the box (top 0)
};
// The box at the left of the cell (TKLTreeDelegate::CheckboxRect: the cell
// shrunk by 2 on every side, the side its height but at most 14, centred
// vertically); the text starts 2 pixels after the box.
TKLCheckboxGeometry KLCheckboxGeometry(const QRect &cell);
// Draws the box: outlined in the colour darkened by 50 luminance steps on
// white, filled with a top-down gradient to 90 % brightness when checked,
// else with the plain colour. Returns the rectangle for the text.
QRect KLDrawCheckbox(QPainter &painter, const QRect &cell, TColor color, bool checked);

// ---- item polling

inline constexpr int KLCheckItemsIdleInterval = 1000;     // ms, nothing running
inline constexpr int KLCheckItemsRunningInterval = 500;   // ms, an item is running

// One poll step: without the tree, before it is initialised, or without the
// blink option nothing happens (no interval: keep the current one) and
// checkItems is not called; otherwise the interval follows what checkItems
// answers.
std::optional<int> KLCheckItemsPollStep(bool treeThere, bool initialized, bool canBlinkIcon,
                                        const std::function<bool()> &checkItems);

} // namespace kl
