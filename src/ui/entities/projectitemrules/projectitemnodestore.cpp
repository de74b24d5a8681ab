/*
 * Builds list nodes that own their record and keeps them in a plain tree below m_root, which takes
 * the place of a null parent and is itself never returned by the search.
 */
#include "projectitemnodestore.h"

#include "projectitemsums.h"

namespace kl {

std::unique_ptr<TVirtualNode> KLNewProjectItemNode(TProjectItemRec rec)
{
    auto node = std::make_unique<TVirtualNode>();
    node->kind = int(rec.Nodetype);
    node->key = rec.ProjectItem_Nr;
    // Set before the move, so the record in data carries the back pointer; the node lives on the
    // heap, so its address holds when ownership passes on.
    rec.node = node.get();
    node->data = std::move(rec);
    return node;
}

PVirtualNode TKLProjectItemNodeTree::add(PVirtualNode parent, TProjectItemRec rec)
{
    return KLAppendVirtualNode(parent ? parent : &m_root, KLNewProjectItemNode(std::move(rec)));
}

PVirtualNode TKLProjectItemNodeTree::insertFirst(TProjectItemRec rec)
{
    std::unique_ptr<TVirtualNode> node = KLNewProjectItemNode(std::move(rec));
    TVirtualNode *raw = node.get();
    raw->parent = &m_root;
    m_root.children.insert(m_root.children.begin(), std::move(node));
    // Inserting at the front shifts every sibling by one, so all positions are renumbered to match
    // their index.
    for (int i = 0; i < m_root.childCount(); ++i)
        m_root.children[size_t(i)]->position = i;
    return raw;
}

void TKLProjectItemNodeTree::move(PVirtualNode node, PVirtualNode newParent)
{
    KLMoveVirtualNode(node, newParent ? newParent : &m_root);
}

void TKLProjectItemNodeTree::remove(PVirtualNode node)
{
    KLDetachVirtualNode(node);
}

void TKLProjectItemNodeTree::setExpanded(PVirtualNode node, bool expanded)
{
    if (node)
        node->expanded = expanded;
}

namespace {

PVirtualNode findIn(TVirtualNode &node, TKLProjectItemNodeType kind)
{
    for (const auto &child : node.children) {
        const TProjectItemRec *rec = KLProjectItemRecOf(child.get());
        if (rec && rec->Nodetype == kind)
            return child.get();
        // The child itself is tested before its subtree, and a child without a record is still
        // searched below.
        if (PVirtualNode found = findIn(*child, kind))
            return found;
    }
    return nullptr;
}

} // namespace

PVirtualNode KLFindProjectItemNodeByType(TVirtualNode &root, TKLProjectItemNodeType kind)
{
    return findIn(root, kind);
}

} // namespace kl
