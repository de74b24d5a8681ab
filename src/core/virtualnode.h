#pragma once
// The node of a tree without the tree control: its texts, images, check box,
// expansion and the record of the entity tree. The tree framework keeps its
// nodes so and the headless rules of the entity lists build and walk them,
// so they are tested without a window.

#include "enumset.h"
#include "treenodetypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <any>
#include <memory>
#include <vector>

namespace kl {

// The check state of a node: unchecked, checked and mixed, each normal or
// pressed (the pressed states are what the counts call "disabled").
enum TCheckState : quint8 {
    csUncheckedNormal, csUncheckedPressed, csCheckedNormal, csCheckedPressed, csMixedNormal, csMixedPressed
};
KL_DECLARE_ENUM_COUNT(TCheckState, csMixedPressed)

// Whether a node shows a check box.
enum TCheckType : quint8 { ctNone, ctCheckBox, ctTriStateCheckBox };
KL_DECLARE_ENUM_COUNT(TCheckType, ctTriStateCheckBox)

// One row of a tree. The tree owns its nodes; an entity record keeps a plain
// pointer to its node and the node may hold the record in `data`.
struct TVirtualNode {
    TVirtualNode *parent = nullptr;
    std::vector<std::unique_ptr<TVirtualNode>> children;
    QString key;                 // the record's key (GUID) or any text the tree uses
    int kind = 0;                // the row kind of the entity tree (0: the entity row)
    QStringList texts;           // one text per column (none when made on demand)
    bool textsOnDemand = false;  // the model asks its cellTextHook for the texts
    QList<int> imageIndexes;     // image of the node list per column (-1 or missing: none)
    TCheckState checkState = csUncheckedNormal;
    TCheckType checkType = ctNone;
    bool expanded = false;
    std::any data;               // the entity tree's record

    // The position among the parent's children.
    int index() const
    {
        if (!parent)
            return 0;
        const auto &siblings = parent->children;
        if (position >= 0 && position < int(siblings.size()) && siblings[size_t(position)].get() == this)
            return position;
        for (int i = 0; i < int(siblings.size()); ++i)
            if (siblings[size_t(i)].get() == this)
                return i;
        return -1;
    }
    // Kept by the model: the position when the node was last placed.
    int position = 0;
    int childCount() const { return int(children.size()); }
    bool hasChildren() const { return !children.empty(); }
};

// Whether `node` is `ancestor` or lies below it.
inline bool KLVirtualNodeWithin(const TVirtualNode *node, const TVirtualNode *ancestor)
{
    for (const TVirtualNode *n = node; n; n = n->parent)
        if (n == ancestor)
            return true;
    return false;
}

// Takes the node out of its parent's children (the later siblings move up)
// and hands it over; nullptr for a node without parent.
inline std::unique_ptr<TVirtualNode> KLDetachVirtualNode(TVirtualNode *node)
{
    TVirtualNode *from = node ? node->parent : nullptr;
    const int row = from ? node->index() : -1;
    if (row < 0)
        return nullptr;
    std::unique_ptr<TVirtualNode> owned = std::move(from->children[size_t(row)]);
    from->children.erase(from->children.begin() + row);
    for (int i = row; i < from->childCount(); ++i)
        from->children[size_t(i)]->position = i;
    owned->parent = nullptr;
    return owned;
}

// Appends the node as the last child of the parent.
inline TVirtualNode *KLAppendVirtualNode(TVirtualNode *parent, std::unique_ptr<TVirtualNode> node)
{
    TVirtualNode *raw = node.get();
    raw->parent = parent;
    raw->position = parent->childCount();
    parent->children.push_back(std::move(node));
    return raw;
}

// Moves the node with its children to the end of the new parent's children;
// nothing for a node without parent or a parent within the node.
inline void KLMoveVirtualNode(TVirtualNode *node, TVirtualNode *newParent)
{
    if (!node || !node->parent || !newParent || KLVirtualNodeWithin(newParent, node))
        return;
    KLAppendVirtualNode(newParent, KLDetachVirtualNode(node));
}

// The next node in tree order after the node (depth first, not leaving
// `root`); nullptr after the last.
inline TVirtualNode *KLNextVirtualNode(const TVirtualNode *root, const TVirtualNode *node)
{
    if (!node)
        return nullptr;
    if (node->hasChildren())
        return node->children.front().get();
    for (const TVirtualNode *n = node; n && n != root; n = n->parent) {
        const TVirtualNode *p = n->parent;
        if (!p)
            return nullptr;
        const int i = n->index() + 1;
        if (i < p->childCount())
            return p->children[size_t(i)].get();
    }
    return nullptr;
}

} // namespace kl
