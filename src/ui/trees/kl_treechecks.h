#pragma once
// Check boxes of the tree nodes: the six check states, counting them over the
// children of a node, deriving a parent's state from its children, the
// geometry of the flat check box drawn in a cell, and the choice of the
// item-polling interval. Plain logic; the tree applies it to its nodes.

#include <QRect>

#include <functional>
#include <optional>

class QPainter;

namespace kl {

// A node's check state: unchecked, checked or mixed, each normal or pressed.
// Pressed states are the ones the counts call "disabled".
enum TKLCheckState : int {
    csUncheckedNormal = 0,
    csUncheckedPressed = 1,
    csCheckedNormal = 2,
    csCheckedPressed = 3,
    csMixedNormal = 4,
    csMixedPressed = 5,
};

// What a count counts.
enum class TKLCheckCount {
    Checked,           // checked-normal and mixed-normal
    CheckedDisabled,   // checked-pressed and mixed-pressed
    Mixed,             // mixed-normal
    UnChecked,         // unchecked-normal
    UnCheckedDisabled, // unchecked-pressed
};

// Whether a node in the state is counted by the count.
bool KLCheckStateCounts(TKLCheckCount count, TKLCheckState state);

// Counts the children of a node (not the node itself) of the kind, and with
// `recurse` also the descendants of every child that has children. The node
// type is the caller's; children(node) gives a list of its children,
// state(node) a node's check state.
template <class Node, class ChildrenOf, class StateOf>
int KLCountCheckStates(TKLCheckCount count, const Node &node, bool recurse, const ChildrenOf &children,
                       const StateOf &state)
{
    int result = 0;
    for (const auto &child : children(node)) {
        if (KLCheckStateCounts(count, state(child)))
            ++result;
        if (recurse && !children(child).empty())
            result += KLCountCheckStates(count, child, true, children, state);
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

template <class Node, class ChildrenOf, class StateOf>
TKLCheckCounts KLCollectCheckCounts(const Node &node, bool recurse, const ChildrenOf &children, const StateOf &state)
{
    TKLCheckCounts c;
    c.checked = KLCountCheckStates(TKLCheckCount::Checked, node, recurse, children, state);
    c.mixed = KLCountCheckStates(TKLCheckCount::Mixed, node, recurse, children, state);
    c.checkedPressed = KLCountCheckStates(TKLCheckCount::CheckedDisabled, node, recurse, children, state);
    c.unchecked = KLCountCheckStates(TKLCheckCount::UnChecked, node, recurse, children, state);
    c.uncheckedPressed = KLCountCheckStates(TKLCheckCount::UnCheckedDisabled, node, recurse, children, state);
    c.children = int(children(node).size());
    return c;
}

// A parent's state from its children: nothing checked -> unchecked-normal;
// all checked-pressed -> checked-pressed; all unchecked-pressed ->
// unchecked-pressed; not all checked or some mixed -> mixed-normal; else
// checked-normal.
TKLCheckState KLCheckChildCheckMarks(const TKLCheckCounts &counts);
// The same first three rules, then mixed-normal when some are checked and
// some unchecked, else checked-normal (meant for recursive counts).
TKLCheckState KLCheckChildCheckMarksForCheckstate(const TKLCheckCounts &counts);

// ---- the flat check box of a cell

struct TKLCheckboxGeometry {
    QRect box;   // the box, outline included
    QRect rest;  // the cell's rectangle for the text after the box (top 0)
};
// The box at the left of the cell: the cell shrunk by 2 on every side, the box
// side its height but at most 14, centred vertically; the text starts 2 pixels
// after the box.
TKLCheckboxGeometry KLCheckboxGeometry(const QRect &cell);
// Draws the box: outlined in the colour darkened by 50 luminance steps on
// white, filled with a top-down gradient to 90 % brightness when checked,
// else with the plain colour. Returns the rectangle for the text.
QRect KLDrawCheckbox(QPainter &painter, const QRect &cell, unsigned color, bool checked);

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
