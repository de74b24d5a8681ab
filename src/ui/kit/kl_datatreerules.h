#pragma once
// The rules of the tree view with data items that need no window: toggling
// the three-state check boxes down a branch, and the indented text list the
// node texts are loaded from and saved as.

#include "kl_exceptions.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// Check states of a node (its state index).
enum TTreeCheckState : int {
    kltcsNone = 0,       // no check box
    kltcsChecked = 1,
    kltcsUnchecked = 2,
    kltcsGrayed = 3,
};

// The state one toggle gives a node: a forced state (not 0) on a node with a
// check box; else, with tristate toggling, ticked becomes grey; else unticked
// becomes ticked, ticked or grey unticked; no check box stays none.
int ToggledCheckState(int state, int forcedState, bool tristateToggle);

// Toggles the node and, with toggleChilds, every descendant with the node's
// new state as forced state. `Tree` answers state(node), setState(node, s),
// childCount(node) and child(node, i) for a non-null node.
template <class Node, class Tree>
void ToggleNode(const Tree &tree, Node node, int forcedState, bool tristateToggle, bool toggleChilds)
{
    if (!node)
        return;
    const int state = ToggledCheckState(tree.state(node), forcedState, tristateToggle);
    if (state != tree.state(node))
        tree.setState(node, state);
    if (!toggleChilds)
        return;
    for (int i = 0; i < tree.childCount(node); ++i)
        ToggleNode(tree, tree.child(node, i), state, tristateToggle, toggleChilds);
}

// A text list whose levels do not follow ("Invalid TreeNode Level").
class ETreeNodeLevelError : public Exception {
public:
    ETreeNodeLevelError() : Exception(QStringLiteral("Invalid TreeNode Level")) {}
};

// Reads an indented text list: one node per line, its level the number of
// leading tabs or blanks, the rest its text; a line of the single character
// 26 (Ctrl-Z) ends the list. For each node `add` gets the number of the
// earlier node that is its parent (counted from 0 in the order of adding) or
// -1 for the top level, and the text. A line more than one level deeper than
// the node before raises ETreeNodeLevelError; the nodes added before stay.
void ReadTreeItemList(const QStringList &lines, const std::function<void(int parent, const QString &text)> &add);

// One line of the text list: a blank per level, then the text.
QString TreeItemListLine(int level, const QString &text);

} // namespace kl
