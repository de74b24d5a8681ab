#pragma once
// The nodes of the project items tree as the headless rules see them: a node
// store over the tree's model, so every node the rules add, move or remove
// reaches the view.

#include "klcustomtree.h"
#include "projectitemnodestore.h"

namespace kl {

class TKLProjectItemsTreeStore : public TKLProjectItemNodeStore {
public:
    explicit TKLProjectItemsTreeStore(TqvKLCustomTree &tree) : m_tree(tree) {}
    TVirtualNode *root() override { return m_tree.Model()->root(); }
    PVirtualNode add(PVirtualNode parent, TProjectItemRec rec) override
    {
        return fill(m_tree.AddNodeTextsOnDemand(parent, rec.ProjectItem_Nr, int(rec.Nodetype)), std::move(rec));
    }
    PVirtualNode insertFirst(TProjectItemRec rec) override
    {
        return fill(m_tree.InsertNodeTextsOnDemand(nullptr, 0, rec.ProjectItem_Nr, int(rec.Nodetype)), std::move(rec));
    }
    void move(PVirtualNode node, PVirtualNode newParent) override { m_tree.MoveNode(node, newParent); }
    void remove(PVirtualNode node) override { m_tree.DeleteNode(node); }
    void setExpanded(PVirtualNode node, bool expanded) override { m_tree.SetExpanded(node, expanded); }

private:
    static PVirtualNode fill(PVirtualNode node, TProjectItemRec rec)
    {
        rec.node = node;
        node->data = std::move(rec);
        return node;
    }

    TqvKLCustomTree &m_tree;
};

} // namespace kl
