#pragma once
// Where the nodes of the project items list live: the tree of the list is one
// store (it tells its model of every change), a plain node tree another, so
// the open times, the sums and the deletion are tested without a window.
// Every node carries its TProjectItemRec in `data`; its kind is the record's
// Nodetype.

#include "treerecords_clients.h"
#include "virtualnode.h"

namespace kl {

class TKLProjectItemNodeStore {
public:
    virtual ~TKLProjectItemNodeStore() = default;
    virtual TVirtualNode *root() = 0;
    // Appends a node as the last child of the parent (nullptr: the last root
    // node); the record's `node` is set to it.
    virtual PVirtualNode add(PVirtualNode parent, TProjectItemRec rec) = 0;
    // Inserts a node as the first root node.
    virtual PVirtualNode insertFirst(TProjectItemRec rec) = 0;
    // Moves the node with its children to the end of the new parent's
    // children (nullptr: the root).
    virtual void move(PVirtualNode node, PVirtualNode newParent) = 0;
    // Removes the node with everything below it.
    virtual void remove(PVirtualNode node) = 0;
    virtual void setExpanded(PVirtualNode node, bool expanded) = 0;
};

// A store of its own: nodes held in a plain tree.
class TKLProjectItemNodeTree : public TKLProjectItemNodeStore {
public:
    TVirtualNode *root() override { return &m_root; }
    PVirtualNode add(PVirtualNode parent, TProjectItemRec rec) override;
    PVirtualNode insertFirst(TProjectItemRec rec) override;
    void move(PVirtualNode node, PVirtualNode newParent) override;
    void remove(PVirtualNode node) override;
    void setExpanded(PVirtualNode node, bool expanded) override;
    void clear() { m_root.children.clear(); }

private:
    TVirtualNode m_root;
};

// A node made for the record, not yet in a tree.
std::unique_ptr<TVirtualNode> KLNewProjectItemNode(TProjectItemRec rec);

// The first node of the kind in tree order below the root, or nullptr.
PVirtualNode KLFindProjectItemNodeByType(TVirtualNode &root, TKLProjectItemNodeType kind);

} // namespace kl
